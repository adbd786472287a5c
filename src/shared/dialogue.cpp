/*
 * Runs a modal layer from its opening to its result. Showing it sizes the layer to the parent
 * window, places the card, puts a scrim inside that window and starts the fades; input on the
 * layer then drags the card or dismisses the dialog. Closing goes through done(), which settles
 * the result before the base class ends the dialog, and the waiting coroutine then reads that
 * result and deletes the dialog. The scrim belongs to the window, not to the dialog, so each way
 * out has to remove it or hand it over.
 */
#include "shared/dialogue.h"

#include "framework/ui/lifetime_of.h"
#include "shared/page_modale.h"
#include "shared/theme/colors.h"
#include "shared/theme/motion.h"

#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace Kovalu::Shared {

using Theme::AppMotion;

CarteDialogue::CarteDialogue(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground, false);
}

void CarteDialogue::setRayons(qreal haut, qreal bas)
{
    _haut = haut;
    _bas = bas;
    update();
}

void CarteDialogue::setFond(const QColor &fond)
{
    _fond = fond;
    update();
}

// Traces the outline clockwise from the left edge. Qt counts arc angles counter-clockwise from
// three o'clock, hence the sweeps of -90; with a top radius of 20, the first arc lies in a 40 by
// 40 box and runs from (0, 20) to (20, 0).
void CarteDialogue::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QPainterPath forme;
    forme.moveTo(r.left(), r.top() + _haut);
    forme.arcTo(QRectF(r.left(), r.top(), 2 * _haut, 2 * _haut), 180, -90);
    forme.lineTo(r.right() - _haut, r.top());
    forme.arcTo(QRectF(r.right() - 2 * _haut, r.top(), 2 * _haut, 2 * _haut), 90, -90);
    forme.lineTo(r.right(), r.bottom() - _bas);
    forme.arcTo(QRectF(r.right() - 2 * _bas, r.bottom() - 2 * _bas, 2 * _bas, 2 * _bas), 0, -90);
    forme.lineTo(r.left() + _bas, r.bottom());
    forme.arcTo(QRectF(r.left(), r.bottom() - 2 * _bas, 2 * _bas, 2 * _bas), 270, -90);
    forme.closeSubpath();
    painter.fillPath(forme, _fond);
}

// The scrim over the window a dialog stands over, drawn inside that window: a translucent top-level
// window shows black where no compositor blends it (a plain X11 desktop).
class VoileFenetre final : public QWidget {
public:
    VoileFenetre(QWidget *fenetre, QColor couleur) : QWidget(fenetre), _couleur(couleur)
    {
        setObjectName(QStringLiteral("voileDialogue"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(fenetre->rect());
        // The window's events are watched because a child widget neither follows its parent's size
        // nor stays above siblings added later.
        fenetre->installEventFilter(this);
        raise();
        show();
    }

    void setOpacite(qreal opacite)
    {
        _opacite = opacite;
        update();
    }

protected:
    bool eventFilter(QObject *objet, QEvent *event) override
    {
        if (objet == parentWidget() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (objet == parentWidget() && event->type() == QEvent::ChildAdded)
            raise();
        // The event is only observed: returning true would keep the window from handling its own
        // resize.
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setOpacity(_opacite);
        painter.fillRect(rect(), _couleur);
    }

private:
    QColor _couleur;
    qreal _opacite = 1;
};

Dialogue::Dialogue(QWidget *contexte, OptionsDialogue options, Placement placement)
    : QDialog(contexte ? contexte->window() : nullptr,
              Qt::Dialog | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      _options(options), _placement(placement), _carte(new CarteDialogue(this))
{
    // Over a window, the layer draws that window (dimmed by the scrim inside it) rather than let a
    // compositor blend it; with none to draw, it stays see-through.
    if (parentWidget())
        parentWidget()->installEventFilter(this);
    else
        setAttribute(Qt::WA_TranslucentBackground);
    // The modality is chosen before setModal(true), which would pick application modality if none
    // were set yet.
    setWindowModality(parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    setModal(true);
    auto *disposition = new QVBoxLayout(_carte);
    disposition->setContentsMargins(0, 0, 0, 0);
}

// The builder receives the dialog so that its widgets can close it. Adding the content to the
// layout makes the card its parent and owner; a null result leaves the card empty.
void Dialogue::construire(const ConstructeurContenu &constructeur)
{
    _contenu = constructeur(*this);
    if (_contenu)
        _carte->layout()->addWidget(_contenu);
}

// The scrim is a child of the window and would outlive the dialog if it were not removed here. The
// guarded pointer covers the window having deleted it first.
Dialogue::~Dialogue()
{
    retirerVoile();
}

// Hidden at once, deleted later: whoever deletes the window's children may hold it in its list.
void Dialogue::retirerVoile()
{
    if (!_voile)
        return;
    _voile->hide();
    _voile->deleteLater();
    _voile.clear();
}

QColor Dialogue::couleurVoile() const
{
    return _options.barrierColor.value_or(Theme::couleur(Theme::Couleurs::voile));
}

// Ties the scrim to the animation that fades the dialog's window, so both share one curve. The
// pointer is tested at each step because the scrim can be removed or handed over in the middle of
// a fade.
void Dialogue::fondreVoile(QVariantAnimation *fondu)
{
    connect(fondu, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        if (_voile)
            _voile->setOpacite(v.toReal());
    });
}

bool Dialogue::eventFilter(QObject *objet, QEvent *event)
{
    // What the window shows changed: so does the layer that draws it.
    if (objet == parentWidget() && event->type() == QEvent::UpdateRequest && isVisible())
        update();
    return QDialog::eventFilter(objet, event);
}

void Dialogue::hideEvent(QHideEvent *event)
{
    retirerVoile();
    QDialog::hideEvent(event);
}

// The value is stored first because accept() leads to done(), which keeps it for Accepted and
// clears it for any other code.
void Dialogue::fermerAvec(const QVariant &valeur)
{
    _resultat = valeur;
    accept();
}

void Dialogue::done(int code)
{
    // A dismissal that arrives while the dialog fades out (the Enter a line edit lets through to
    // the dialog's default button, a tap on the scrim) must not take back the value it closed with.
    if (_fermeture)
        return;
    // Nothing sets this back to false, so an instance closes only once.
    _fermeture = true;
    if (code != Accepted)
        _resultat.reset();
    const int duree = AppMotion::duree(200);
    // With animations off, or when the dialog is not on screen, there is nothing to fade and it
    // ends immediately.
    if (duree == 0 || !isVisible()) {
        QDialog::done(code);
        return;
    }
    if (QWidget *fenetre = parentWidget()) {
        // The window takes the user's next click at once (a tab tapped as the dialog fades would
        // be lost to it): the dialog leaves now, and what fades out is a picture of its card,
        // drawn in the window and transparent to the mouse, with the scrim.
        auto *image = new QLabel(fenetre);
        image->setObjectName(QStringLiteral("sortieDialogue"));
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        image->setPixmap(_carte->grab());
        // The card's position goes through global coordinates because the dialog and the window
        // are separate top-level widgets.
        image->setGeometry(QRect(fenetre->mapFromGlobal(_carte->mapToGlobal(QPoint(0, 0))), _carte->size()));
        image->show();
        // Adding the picture to the window makes the scrim raise itself, so the picture has to be
        // raised afterwards to stay above it.
        image->raise();
        auto *opacite = new QGraphicsOpacityEffect(image);
        image->setGraphicsEffect(opacite);
        // The scrim changes hands before QDialog::done() hides the dialog: hideEvent() removes
        // whatever _voile still points to, which would cut the fade short. From here the
        // animation's finished handler deletes it.
        const QPointer<VoileFenetre> voile = _voile;
        _voile.clear();
        // The animation and both connections depend on the picture, not on the dialog, which may
        // be deleted while the fade is still running.
        auto *fondu = new QVariantAnimation(image);
        fondu->setDuration(duree);
        fondu->setStartValue(1.0);
        fondu->setEndValue(0.0);
        fondu->setEasingCurve(AppMotion::accelerating());
        connect(fondu, &QVariantAnimation::valueChanged, image, [opacite, voile](const QVariant &v) {
            opacite->setOpacity(v.toReal());
            if (voile)
                voile->setOpacite(v.toReal());
        });
        connect(fondu, &QAbstractAnimation::finished, image, [image, voile] {
            if (voile) {
                voile->hide();
                voile->deleteLater();
            }
            image->deleteLater();
        });
        fondu->start(QAbstractAnimation::DeleteWhenStopped);
        QDialog::done(code);
        return;
    }
    auto *fondu = new QPropertyAnimation(this, "windowOpacity", this);
    fondu->setDuration(duree);
    // No start value is given, so the fade begins at the current opacity, which is below 1 when
    // the dialog closes during its fade in.
    fondu->setEndValue(0.0);
    fondu->setEasingCurve(AppMotion::accelerating());
    fondreVoile(fondu);
    // Without a window there is no picture to leave behind, so the dialog itself fades, and it
    // finishes only when the animation ends.
    connect(fondu, &QAbstractAnimation::finished, this, [this, code] { QDialog::done(code); });
    fondu->start(QAbstractAnimation::DeleteWhenStopped);
}

void Dialogue::setLargeurs(int minimum, int maximum)
{
    _largeurMin = minimum;
    _largeurMax = maximum;
}

void Dialogue::setMargesFenetre(int horizontal, int vertical)
{
    _margeH = horizontal;
    _margeV = vertical;
}

void Dialogue::setHauteurMaxRelative(qreal fraction)
{
    _hauteurMax = fraction;
}

// The heights are fractions of the layer's height, and `minimum` must not exceed `maximum`, as
// std::clamp requires. Once a height is set, placer() stops measuring the content and a drag
// resizes the card instead of moving it.
void Dialogue::setHauteursGlissees(qreal initiale, qreal minimum, qreal maximum)
{
    _hauteurMin = minimum;
    _hauteurMaxGlissee = maximum;
    _hauteurGlissee = std::clamp(initiale, minimum, maximum);
}

void Dialogue::showEvent(QShowEvent *event)
{
    // The layer covers the window it stands over, as the scrim of an in-window dialog would.
    if (QWidget *fenetre = parentWidget() ? parentWidget()->window() : nullptr)
        setGeometry(QRect(fenetre->mapToGlobal(QPoint(0, 0)), fenetre->size()));
    else if (QScreen *ecran = QGuiApplication::primaryScreen())
        setGeometry(ecran->availableGeometry());
    // The card is placed before the animations are set up, because the slide of a bottom card ends
    // at the position found here.
    placer();
    if (parentWidget() && !_voile)
        _voile = new VoileFenetre(parentWidget(), couleurVoile());
    QDialog::showEvent(event);
    const int duree = AppMotion::duree(250);
    if (duree == 0)
        return;
    setWindowOpacity(0);
    if (_voile)
        _voile->setOpacite(0);
    auto *fondu = new QPropertyAnimation(this, "windowOpacity", this);
    fondu->setDuration(duree);
    fondu->setStartValue(0.0);
    fondu->setEndValue(1.0);
    fondu->setEasingCurve(AppMotion::easeOutCubic());
    fondreVoile(fondu);
    fondu->start(QAbstractAnimation::DeleteWhenStopped);
    if (_placement == Placement::Bas) {
        auto *monte = new QPropertyAnimation(_carte, "pos", this);
        monte->setDuration(duree);
        // The slide starts with the card's top at the layer's bottom edge, just out of sight.
        monte->setStartValue(QPoint(_carte->x(), height()));
        monte->setEndValue(_carte->pos());
        monte->setEasingCurve(AppMotion::easeOutCubic());
        monte->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void Dialogue::resizeEvent(QResizeEvent *)
{
    placer();
}

// Width is settled before height, since wrapped content grows taller as it narrows. For a centred
// card the limits apply in the order minimum, maximum, window margins, so the last one wins: in a
// layer 1000 wide with margins of 20, a hint of 700 and a maximum of 560 give a width of 560 at x
// = 220. A bottom card takes the full width.
void Dialogue::placer()
{
    const QSize voulu = _carte->sizeHint();
    const int hauteurDispo = std::min(height() - 2 * _margeV, int(height() * _hauteurMax));
    if (_placement == Placement::Bas) {
        const int largeur = width();
        const int hauteurContenu = _carte->hasHeightForWidth() ? _carte->heightForWidth(largeur) : voulu.height();
        const int hauteur = _hauteurGlissee ? int(height() * *_hauteurGlissee)
                                            : std::min(hauteurContenu, int(height() * _hauteurMax));
        _carte->setGeometry(0, height() - hauteur, largeur, hauteur);
        return;
    }
    int largeur = voulu.width();
    if (_largeurMin > 0)
        largeur = std::max(largeur, _largeurMin);
    if (_largeurMax > 0)
        largeur = std::min(largeur, _largeurMax);
    largeur = std::min(largeur, width() - 2 * _margeH);
    const int hauteurContenu = _carte->hasHeightForWidth() ? _carte->heightForWidth(largeur) : voulu.height();
    // The card's minimum height can override its content's height, but the space available in the
    // layer has the last word.
    const int hauteur = std::min(std::max(hauteurContenu, _carte->minimumSizeHint().height()), hauteurDispo);
    _carte->setGeometry((width() - largeur) / 2, (height() - hauteur) / 2, largeur, hauteur);
}

void Dialogue::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (QWidget *fenetre = parentWidget()) {
        // The scrim is one of the window's children, so this call also draws the dimming. The
        // dialog is a window of its own and is not drawn with them, which keeps the painting from
        // recursing.
        fenetre->render(&painter, QPoint(), event->region(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        if (!_voile)
            painter.fillRect(rect(), couleurVoile());
        return;
    }
    painter.fillRect(rect(), couleurVoile());
}

void Dialogue::mousePressEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    if (!_carte->geometry().contains(p.toPoint())) {
        if (_options.barrierDismissible)
            reject();
        return;
    }
    // Only the top 32 pixels of a bottom card start a drag. The distance from the card's top to
    // the pointer is kept so that the card does not jump under it.
    if (_glissementAutorise && _placement == Placement::Bas && p.y() - _carte->y() < 32) {
        _glisse = p;
        _priseY = p.y() - _carte->y();
    }
}

void Dialogue::mouseMoveEvent(QMouseEvent *event)
{
    if (!_glisse)
        return;
    if (_hauteurGlissee && height() > 0) {
        const qreal haut = event->position().y() - _priseY;
        // In a layer 800 high, a card held 10 below its top with the pointer at 310 has its top at
        // 300 and takes (800 - 300) / 800 = 0.625 of the height, before clamping.
        _hauteurGlissee = std::clamp((height() - haut) / height(), _hauteurMin, _hauteurMaxGlissee);
        placer();
        return;
    }
    // A card of content height only moves down; an upward drag leaves it resting on the bottom
    // edge.
    const int ecart = std::max(0, int(event->position().y() - _glisse->y()));
    _carte->move(_carte->x(), height() - _carte->height() + ecart);
}

void Dialogue::mouseReleaseEvent(QMouseEvent *event)
{
    if (!_glisse)
        return;
    const qreal ecart = event->position().y() - _glisse->y();
    _glisse.reset();
    if (_hauteurGlissee) {
        // Clamping makes the height land exactly on the minimum. The downward movement is also
        // required, so that a plain click on a card already at its minimum does not close it.
        if (*_hauteurGlissee <= _hauteurMin && ecart > 0 && _options.barrierDismissible)
            reject();
        return;
    }
    // A card 300 high closes once dragged down more than 100; otherwise placer() puts it back.
    if (ecart > _carte->height() / 3.0 && _options.barrierDismissible)
        reject();
    else
        placer();
}

void Dialogue::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        if (_options.barrierDismissible)
            reject();
        // Escape stops here even when dismissal is not allowed, because QDialog's own handler
        // would reject the dialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QCoro::Task<std::optional<QVariant>> executerDialogue(Dialogue *dialogue)
{
    // Not qCoro(dialogue, &QDialog::finished): a dialog deleted first (with its window, by its
    // caller) would take the resumption with it and leave this frame waiting for good.
    const Ui::LifetimeOf vie(dialogue);
    const Async::StopToken stop = vie.token();
    dialogue->open();
    auto fin = attendreFin(dialogue);
    co_await std::move(fin);
    // This test comes before any further use of `dialogue`, which may no longer exist at this
    // point.
    if (stop.stopRequested())
        co_return std::nullopt;
    // The result is copied out before deletion is scheduled. The dialog is disposed of here, so a
    // caller must not use it after the wait.
    const auto resultat = dialogue->resultat();
    dialogue->deleteLater();
    co_return resultat;
}

QCoro::Task<std::optional<QVariant>> afficherDialogue(QWidget *contexte, ConstructeurContenu constructeur,
                                                      OptionsDialogue options)
{
    auto *dialogue = new Dialogue(contexte, options);
    dialogue->construire(constructeur);
    co_return co_await executerDialogue(dialogue);
}

} // namespace Kovalu::Shared

#include "moc_dialogue.cpp"
