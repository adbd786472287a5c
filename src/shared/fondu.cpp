/*
 * Cross-fades from one child widget to the next, with a single 0-to-1 animation driving both
 * opacities. A new key starts a fade, while the current key swaps the content in place. At most
 * two contents are held, one entering and one leaving, and the one leaving is deleted when the
 * fade ends or when another key replaces it sooner.
 */
#include "shared/fondu.h"

#include "shared/theme/motion.h"

#include <QGraphicsOpacityEffect>

namespace Kovalu::Shared {

using Theme::AppMotion;

namespace {
// Reuses the effect across ticks. Any graphics effect of another kind on the widget is replaced,
// and Qt deletes it.
void opacite(QWidget *enfant, qreal valeur)
{
    if (!enfant)
        return;
    auto *effet = qobject_cast<QGraphicsOpacityEffect *>(enfant->graphicsEffect());
    if (!effet) {
        effet = new QGraphicsOpacityEffect(enfant);
        enfant->setGraphicsEffect(effet);
    }
    effet->setOpacity(valeur);
}
} // namespace

FonduEnchaine::FonduEnchaine(QWidget *parent) : QWidget(parent)
{
    _animation.setStartValue(0.0);
    _animation.setEndValue(1.0);
    connect(&_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { appliquer(v.toReal()); });
    connect(&_animation, &QVariantAnimation::finished, this, &FonduEnchaine::terminer);
}

void FonduEnchaine::afficher(const QString &cle, QWidget *contenu)
{
    // The content already shown only takes the new key; going on would delete the very widget
    // being passed.
    if (contenu == _entrant) {
        _cle = cle;
        return;
    }
    if (contenu && contenu == _sortant) {
        // Coming back before it has faded out: it must not be deleted with the fade.
        _sortant = nullptr;
    }
    if (contenu) {
        contenu->setParent(this);
        placer(contenu);
    }
    if (cle == _cle) {
        // In place: the new content takes the old one's look, mid-fade included.
        if (_entrant && contenu && enTransition())
            opacite(contenu, AppMotion::easeOutCubic().valueForProgress(_animation.currentValue().toReal()));
        delete _entrant.data();
        _entrant = contenu;
        if (contenu)
            contenu->show();
        updateGeometry();
        return;
    }
    _cle = cle;
    // Stopping midway does not emit finished, so terminer() does not run and the leaving content
    // is deleted here. With A fading to B when C arrives, A is deleted, B leaves and C enters.
    _animation.stop();
    delete _sortant.data();
    _sortant = _entrant;
    _entrant = contenu;
    if (contenu)
        contenu->show();
    updateGeometry();
    const int duree = AppMotion::duree(200);
    // With nothing to fade from, as for the first content, or with a duration of 0, it settles at
    // once.
    if (duree == 0 || !_sortant) {
        terminer();
        return;
    }
    _sortant->raise();
    if (_entrant)
        _entrant->raise(); // the new content fades in above the old one
    _animation.setDuration(duree);
    appliquer(0);
    _animation.start();
}

// The two run in opposite directions: at t = 0.25 the entering curve is read at 0.25 and the
// leaving one at 0.75.
void FonduEnchaine::appliquer(qreal t)
{
    opacite(_entrant, AppMotion::easeOutCubic().valueForProgress(t));
    opacite(_sortant, AppMotion::accelerating().valueForProgress(1 - t));
}

void FonduEnchaine::terminer()
{
    delete _sortant.data();
    _sortant = nullptr;
    // Effects cost a layer per paint: the settled content goes without one.
    if (_entrant)
        _entrant->setGraphicsEffect(nullptr);
}

void FonduEnchaine::placer(QWidget *enfant)
{
    enfant->setGeometry(rect());
}

// Contents have no layout, so both are resized by hand, even mid-fade.
void FonduEnchaine::resizeEvent(QResizeEvent *)
{
    for (QWidget *enfant : {_entrant.data(), _sortant.data()}) {
        if (enfant)
            placer(enfant);
    }
}

// Only the entering content counts, which is why afficher() calls updateGeometry() whenever it
// changes.
QSize FonduEnchaine::sizeHint() const
{
    return _entrant ? _entrant->sizeHint() : QSize(0, 0);
}

QSize FonduEnchaine::minimumSizeHint() const
{
    return _entrant ? _entrant->minimumSizeHint() : QSize(0, 0);
}

} // namespace Kovalu::Shared

#include "moc_fondu.cpp"
