/*
 * Lays out the cart as a scrolling column where cards are placed for the rows crossing the
 * viewport. mesurer() asks the source for the data of all lines and fills _donnees, _hauteurs and
 * _hauts; disposer() reads those arrays, sets the scroll range and ties a card to each row in
 * view. A new line count or a resize runs both in that order, while plain scrolling runs
 * disposer() alone. Finished cards that leave the view wait in _libres for the next row that needs
 * one.
 */
#include "features/caisse/panier/liste_cartes.h"

#include "shared/animations.h"
#include "shared/theme/motion.h"

#include <QEvent>
#include <QLayout>
#include <QScrollBar>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

ListeCartes::ListeCartes(State::ProviderContainer &container, bool tactile, Source source, QWidget *parent)
    : QAbstractScrollArea(parent), _container(container), _tactile(tactile), _source(std::move(source)),
      _mesure(new CarteArticle(container, tactile, this))
{
    setObjectName(u"listeCartes"_s);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    _mesure->hide();
    verticalScrollBar()->setSingleStep(24);
}

// Fills the hidden _mesure card and remembers the height per key. The cache holds for one width,
// since another width wraps names differently. A viewport 360 wide gives cards of 360 - 24 = 336;
// below 144 they stay at 120.
int ListeCartes::hauteurMesuree(const Donnees &d)
{
    const int largeur = std::max(120, viewport()->width() - 2 * kMarge);
    if (largeur != _largeurCache) {
        _cacheHauteurs.clear();
        _largeurCache = largeur;
    }
    // What changes a card's height: the name's wrapping, the optional rows, the kind of actions.
    const PanierItem &l = d.ligne;
    // The separator keeps the name apart from four 0/1 flags: a line "Savon" with a discount and
    // nothing else gives Savon, the separator, then 0010. Anything new that alters a card's height
    // must join this key, or a card would be given the height of another kind.
    const QString cle = l.nom + u'\x1f' + QChar(u'0' + int(l.dansUnLot())) + QChar(u'0' + int(d.affichage.depasse.has_value()))
                        + QChar(u'0' + int(l.remise > 0)) + QChar(u'0' + int(l.estSerialise()));
    if (const auto trouve = _cacheHauteurs.constFind(cle); trouve != _cacheHauteurs.cend())
        return *trouve;
    _mesure->afficher(l, 0, false, d.affichage, d.actions);
    _mesure->setFixedWidth(largeur);
    // Hidden, its layout follows the rows just shown or hidden only once asked again.
    _mesure->layout()->invalidate();
    _mesure->layout()->activate();
    const int h = std::max(_mesure->hasHeightForWidth() ? _mesure->heightForWidth(largeur) : 0, _mesure->sizeHint().height());
    _cacheHauteurs.insert(cle, h);
    return h;
}

void ListeCartes::mesurer()
{
    _donnees.clear();
    _donnees.reserve(size_t(_nombre));
    _hauteurs.assign(size_t(_nombre), 0);
    _hauts.assign(size_t(_nombre), 0);
    for (int i = 0; i < _nombre; ++i)
        _donnees.push_back(_source(i));
    // Cards of 80 and 100 get tops 12 and 12 + 80 + 8 = 100, and hauteurContenu() then gives 100 +
    // 100 + 12 = 212.
    int y = kMarge;
    for (int i = 0; i < _nombre; ++i) {
        int h = hauteurMesuree(_donnees[size_t(i)]);
        // A row still opening counts at its own size hint, not its full height, so the rows below
        // follow it down.
        if (const auto s = _slots.constFind(i); s != _slots.cend() && s->entree->progression() < 1)
            h = s->entree->sizeHint().height();
        _hauteurs[size_t(i)] = h;
        _hauts[size_t(i)] = y;
        y += h + kEspacement;
    }
}

int ListeCartes::hauteurContenu() const
{
    // back() on an empty vector is undefined, hence the early return.
    if (_nombre == 0)
        return 2 * kMarge;
    return _hauts.back() + _hauteurs.back() + kMarge;
}

QSize ListeCartes::sizeHint() const
{
    return {360, hauteurContenu()};
}

ListeCartes::Slot ListeCartes::nouveauSlot(bool animer, int index)
{
    auto *carte = new CarteArticle(_container, _tactile);
    auto *entree = new Shared::EntreeLigne(carte, animer, viewport());
    if (animer) {
        connect(entree, &Shared::EntreeLigne::quandFini, this, [this, index] { emit entreeFinie(index); });
        // Each frame of the opening moves the rows below it.
        auto *suivi = new QVariantAnimation(entree);
        // The animated value is ignored: this animation is a frame clock. As a child of entree it
        // dies with the row.
        suivi->setDuration(Theme::AppMotion::duree(200) + 16);
        suivi->setStartValue(0.0);
        suivi->setEndValue(1.0);
        connect(suivi, &QVariantAnimation::valueChanged, this, [this] {
            if (!_enDisposition) {
                mesurer();
                disposer();
            }
        });
        suivi->start(QAbstractAnimation::DeleteWhenStopped);
    }
    return {entree, carte};
}

void ListeCartes::disposer()
{
    // setRange() may clamp the scroll value and so call scrollContentsBy(); the flag keeps that
    // from starting a second layout inside this one. The value is read after the range is set for
    // the same reason.
    _enDisposition = true;
    const int total = hauteurContenu();
    QScrollBar *barre = verticalScrollBar();
    barre->setPageStep(viewport()->height());
    barre->setRange(0, std::max(0, total - viewport()->height()));
    const int haut = barre->value();
    const int bas = haut + viewport()->height();
    // The rows in view: the first whose bottom is below the top, up to the first below the bottom.
    const int premier = std::max(0, int(std::upper_bound(_hauts.begin(), _hauts.end(), haut) - _hauts.begin()) - 1);
    // With tops 12 and 100, haut 50 and bas 200, upper_bound gives 1, so premier is 0 and the loop
    // stops at dernier 2, one past the last row in view.
    int dernier = premier;
    while (dernier < _nombre && _hauts[size_t(dernier)] < bas)
        ++dernier;

    // Rows that left the view give their cards back.
    for (auto it = _slots.begin(); it != _slots.end();) {
        if (it.key() < premier || it.key() >= dernier) {
            it->entree->hide();
            // A row still opening is not reused, as its animation belongs to the line it was made
            // for. It is deleted later, not at once, because this code may be running from that
            // row's own animation.
            if (it->entree->progression() >= 1)
                _libres.push_back(*it);
            else
                it->entree->deleteLater();
            it = _slots.erase(it);
        } else {
            ++it;
        }
    }
    const int largeur = std::max(120, viewport()->width() - 2 * kMarge);
    for (int i = premier; i < dernier; ++i) {
        auto s = _slots.find(i);
        if (s == _slots.end()) {
            Slot slot;
            // The request is spent on the first slot created at that index, so later passes do not
            // replay the opening.
            if (i == _nouvelle) {
                slot = nouveauSlot(true, i);
                _nouvelle = -1;
            } else if (!_libres.empty()) {
                slot = _libres.back();
                _libres.pop_back();
            } else {
                slot = nouveauSlot(false, i);
            }
            s = _slots.insert(i, slot);
        }
        const Donnees &d = _donnees[size_t(i)];
        // Refilled on every pass, since a card taken from _libres still shows another line.
        s->carte->afficher(d.ligne, i, d.choisie, d.affichage, d.actions);
        s->entree->setGeometry(kMarge, _hauts[size_t(i)] - haut, largeur, _hauteurs[size_t(i)]);
        s->entree->show();
    }
    _enDisposition = false;
}

void ListeCartes::actualiser(int nombre)
{
    _nombre = nombre;
    mesurer();
    disposer();
    updateGeometry();
}

CarteArticle *ListeCartes::carte(int index) const
{
    const auto s = _slots.constFind(index);
    return s == _slots.cend() ? nullptr : s->carte;
}

void ListeCartes::allerALaFin(bool doucement)
{
    QScrollBar *barre = verticalScrollBar();
    // A finished animation deletes itself and the QPointer turns null, so this stops one that is
    // still running.
    if (_defilement)
        _defilement->stop();
    if (!doucement || Theme::AppMotion::reduit()) {
        barre->setValue(barre->maximum());
        return;
    }
    auto *animation = new QPropertyAnimation(barre, "value", this);
    animation->setDuration(150);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(barre->value());
    animation->setEndValue(barre->maximum());
    _defilement = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ListeCartes::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    mesurer();
    disposer();
}

void ListeCartes::scrollContentsBy(int, int)
{
    if (!_enDisposition)
        disposer();
}

} // namespace Kovalu::Caisse

#include "moc_liste_cartes.cpp"
