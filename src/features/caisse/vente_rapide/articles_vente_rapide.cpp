/*
 * Carries the basket's quantities into the product rows, animates each change and paints the rows.
 * setQuantites stores the new quantity at once and starts an animation kept by product id; its
 * ticks emit dataChanged, and the paint that follows asks the model how far the change has gone,
 * to blend the frame and roll the counter. The rectangles of the two buttons come from one pair of
 * methods, used both to draw them and to tell what a point falls on, so a change of layout there
 * moves the drawing and the hit areas together. Those methods take the whole row rectangle, gaps
 * included, while the painting methods receive the card already cut out of it.
 */
#include "features/caisse/vente_rapide/articles_vente_rapide.h"

#include "shared/amount_text.h"
#include "shared/animations.h"
#include "shared/appui.h"
#include "shared/icone.h"
#include "shared/images/produit_vignette.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/motion.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

namespace {

constexpr qreal kRayonCarte = 16;
constexpr qreal kHauteurPrix = 30;
constexpr qreal kHauteurNom = 38;
constexpr qreal kMarge = 8;
constexpr qreal kBoutonCompact = 28;
constexpr qreal kBouton = 34;
constexpr qreal kBoutonSeul = 36;
constexpr qreal kLargeurSelecteur = 116;
constexpr qreal kVignetteLigne = 52;

QColor vert() { return Theme::couleur(Theme::Couleurs::vert); }

// The icon follows the button's size: a 28 button gets a glyph of about 16, a 36 one of about 21.
// leger swaps the colours, green on pale green instead of white on green.
void boutonRond(QPainter *p, const QRectF &zone, char16_t icone, bool leger)
{
    QPainterPath rond;
    rond.addEllipse(zone);
    p->fillPath(rond, leger ? Theme::couleur(Theme::Couleurs::vertPale) : vert());
    p->setPen(leger ? vert() : Theme::couleur(Theme::Couleurs::blanc));
    p->setFont(Theme::iconFont(zone.height() * 0.58));
    p->drawText(zone, Qt::AlignCenter, QString(QChar(icone)));
}

// Straight interpolation of each channel, alpha included: t = 0 gives de, t = 1 gives vers.
QColor melange(const QColor &de, const QColor &vers, qreal t)
{
    return QColor::fromRgbF(float(de.redF() + (vers.redF() - de.redF()) * t), float(de.greenF() + (vers.greenF() - de.greenF()) * t),
                            float(de.blueF() + (vers.blueF() - de.blueF()) * t), float(de.alphaF() + (vers.alphaF() - de.alphaF()) * t));
}

// How much of the basket's look the frame has: 0 out of it, 1 in it, in between while it changes.
qreal partAuPanier(const Article &a, const std::optional<ModeleArticles::Transition> &transition)
{
    // The row already holds its new quantity while it animates, so the target is read from the
    // article and only the origin comes from the transition.
    const qreal vers = a.quantite > 0 ? 1 : 0;
    if (!transition)
        return vers;
    // Only being in or out of the basket counts. From 0 to 1 the share goes from 0 to 1; from 2 to
    // 3 both ends are 1 and the frame stays green throughout.
    const qreal de = transition->avant > 0 ? 1 : 0;
    return de + (vers - de) * Theme::AppMotion::standard().valueForProgress(transition->t);
}

// The light-grey frame on white, or the green 1.5 one on light green once in the basket.
void cadreCarte(QPainter *p, const QRectF &cadre, qreal auPanier)
{
    QPainterPath fond;
    // Inset by half of the widest pen, 1.5, so that the stroke stays inside the card at every
    // stage.
    fond.addRoundedRect(cadre.adjusted(0.75, 0.75, -0.75, -0.75), kRayonCarte, kRayonCarte);
    p->fillPath(fond, melange(Theme::couleur(Theme::Couleurs::blanc), Theme::couleur(Theme::Couleurs::vertPale), auPanier));
    // The pen thickens with the colour: 1.0 outside the basket, 1.25 at half share, 1.5 in it.
    p->setPen(QPen(melange(Theme::couleur(Theme::Couleurs::bordure), vert(), auPanier), 1.0 + 0.5 * auPanier));
    p->drawPath(fond);
}

} // namespace

QString libelleIndisponible(bool restaurant)
{
    return restaurant ? u"Pas disponible"_s : u"Plus en stock"_s;
}

QVariant ModeleArticles::data(const QModelIndex &index, int role) const
{
    // A row beyond the end gives an empty value instead of reaching row() out of range.
    if (!index.isValid() || index.row() >= size())
        return {};
    const Article &a = row(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return a.produit.nom;
    // Says aloud what the card shows: the name, then the price, or the reason why it cannot be
    // sold.
    case Qt::AccessibleTextRole:
        return a.produit.nom + u", "_s +
               (a.disponible ? Shared::AmountText::format(a.prix, true) : libelleIndisponible(a.restaurant));
    default:
        return {};
    }
}

void ModeleArticles::setQuantites(const QHash<QString, int> &quantites)
{
    for (int i = 0; i < size(); ++i) {
        Article &a = storedRow(i);
        // A product missing from the hash reads as 0, so a line taken out of the basket brings its
        // row back to zero without being listed.
        const int quantite = quantites.value(a.produit.id);
        if (a.quantite == quantite)
            continue;
        // The old quantity is kept before it is overwritten: animer needs it as the starting
        // point.
        const int avant = a.quantite;
        a.quantite = quantite;
        // Started before the signal, so that the repaint it causes finds the transition and does
        // not flash the final look first.
        animer(i, avant);
        emit dataChanged(index(i), index(i));
    }
}

// Keeps at most one running animation a product. If a row going from 1 to 2 is changed to 3 on the
// way, the first animation is dropped and the new one starts with avant = 2.
void ModeleArticles::animer(int ligne, int avant)
{
    const QString id = row(ligne).produit.id;
    if (auto ancienne = _transitions.find(id); ancienne != _transitions.end()) {
        // A change caught mid-way starts again from the quantity it had reached.
        delete ancienne->animation;
        _transitions.erase(ancienne);
    }
    // Tested after the old transition is removed: with no duration nothing is registered,
    // transition() answers nullopt and the row is painted in its final state.
    const int duree = Theme::AppMotion::duree(150);
    if (duree <= 0)
        return;
    auto *animation = new QVariantAnimation(this);
    animation->setDuration(duree);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    // A persistent index follows the product when rows move and turns invalid when its row goes. A
    // plain row number could repaint another product.
    const QPersistentModelIndex cible(index(ligne));
    connect(animation, &QVariantAnimation::valueChanged, this, [this, cible] {
        if (cible.isValid())
            emit dataChanged(cible, cible);
    });
    // The entry is erased before the last dataChanged, so that the closing repaint sees a settled
    // row. The pointer comparison spares an entry that a newer animation has taken under the same
    // id, and deleteLater is used because the animation is still emitting its own signal here.
    connect(animation, &QVariantAnimation::finished, this, [this, id, animation, cible] {
        if (auto fin = _transitions.find(id); fin != _transitions.end() && fin->animation == animation)
            _transitions.erase(fin);
        animation->deleteLater();
        if (cible.isValid())
            emit dataChanged(cible, cible);
    });
    // Registered before start(), so that a value change signalled from there on already finds its
    // entry.
    _transitions.insert(id, {.avant = avant, .animation = animation, .index = cible});
    animation->start();
}

// Looked up by product id and not by row, so a transition stays with its product when the list is
// filtered or sorted again. The empty test spares the lookup while nothing moves.
std::optional<ModeleArticles::Transition> ModeleArticles::transition(int ligne) const
{
    if (ligne < 0 || ligne >= size() || _transitions.isEmpty())
        return std::nullopt;
    const auto trouvee = _transitions.constFind(row(ligne).produit.id);
    if (trouvee == _transitions.cend())
        return std::nullopt;
    // t is the plain linear progress; partAuPanier puts the motion curve on it.
    return Transition{.avant = trouvee->avant, .t = trouvee->animation->currentValue().toReal()};
}

// The same size for every row, whatever the article: the one given to setCase.
QSize DelegueArticle::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return _case;
}

// The gap lies on the right and bottom of the row's room only. In the grid the default 164 × 208
// leaves a card of 152 × 196; in the list only the height loses 8.
QRectF DelegueArticle::carte(const QRectF &rect) const
{
    if (_liste)
        return rect.adjusted(0, 0, 0, -kEcartListe);
    return rect.adjusted(0, 0, -kEcartGrille, -kEcartGrille);
}

// Empty when there is nothing to take away. An unavailable article has no buttons in the list, but
// in the grid it keeps them while it is in the basket.
QRectF DelegueArticle::boutonMoins(const QRectF &rect, const Article &a) const
{
    if (a.quantite <= 0 || (_liste && !a.disponible))
        return {};
    const QRectF c = carte(rect);
    if (_liste) {
        // The selector is 116 × 36, set 12 from the card's right edge. With that edge at 400 it
        // starts at 272 and the minus button covers 273 to 307, which leaves a rim of 1 around it.
        const QRectF selecteur(c.right() - 12 - kLargeurSelecteur, c.center().y() - 18, kLargeurSelecteur, 36);
        return {selecteur.left() + 1, selecteur.center().y() - kBouton / 2, kBouton, kBouton};
    }
    // Centres the 28 button in the 30 high price strip, so 1 below the top of the strip.
    // boutonPlus uses the same formula, which keeps both on one line.
    const qreal y = c.bottom() - kMarge - kHauteurPrix + (kHauteurPrix - kBoutonCompact) / 2;
    return {c.left() + kMarge, y, kBoutonCompact, kBoutonCompact};
}

QRectF DelegueArticle::boutonPlus(const QRectF &rect, const Article &a) const
{
    const QRectF c = carte(rect);
    if (_liste) {
        if (!a.disponible)
            return {};
        // Outside the basket the list shows one larger add button in place of the selector.
        if (a.quantite <= 0)
            return {c.right() - 12 - kBoutonSeul, c.center().y() - kBoutonSeul / 2, kBoutonSeul, kBoutonSeul};
        // Mirror of the minus button: with the card's right edge at 400 it covers 353 to 387,
        // leaving 46 between the two for the number.
        return {c.right() - 12 - 1 - kBouton, c.center().y() - kBouton / 2, kBouton, kBouton};
    }
    // A tile outside the basket has no button at all: partie then answers carte wherever the point
    // is.
    if (a.quantite <= 0)
        return {};
    const qreal y = c.bottom() - kMarge - kHauteurPrix + (kHauteurPrix - kBoutonCompact) / 2;
    return {c.right() - kMarge - kBoutonCompact, y, kBoutonCompact, kBoutonCompact};
}

// An empty rectangle contains no point, so a button that is not shown cannot be hit. What is left,
// the gap around the card included, counts as the card. The rectangle must be the whole row's, in
// the same coordinates as the point.
DelegueArticle::Partie DelegueArticle::partie(const QRectF &rect, const Article &a, const QPointF &point) const
{
    if (boutonMoins(rect, a).contains(point))
        return Partie::moins;
    if (boutonPlus(rect, a).contains(point))
        return Partie::plus;
    return Partie::carte;
}

QString DelegueArticle::infoBulle(Partie partie, const Article &a)
{
    switch (partie) {
    case Partie::moins:
        // At 1 the next press empties the line, hence the other word; peindreSelecteur changes its
        // icon on the same condition.
        return a.quantite == 1 ? u"Enlever"_s : u"Un de moins"_s;
    case Partie::plus:
        return u"Un de plus"_s;
    case Partie::carte:
        break;
    }
    return {};
}

void DelegueArticle::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The cast is unchecked: the view must use a ModeleArticles directly, not a proxy model placed
    // over it.
    const auto *modele = static_cast<const ModeleArticles *>(index.model());
    const Article &a = modele->row(index.row());
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // Set on the painter before anything is drawn, so it fades the whole card, photo and texts
    // included, until restore().
    if (!a.disponible)
        p->setOpacity(0.55);
    const QRectF cadre = carte(option.rect);
    // Without a scale function the row is painted at its natural size. The button rectangles used
    // by partie do not take the scale into account.
    const Shared::Appui::Echelle echelle(*p, cadre, _echelle ? _echelle(index) : 1.0);
    const auto transition = modele->transition(index.row());
    if (_liste)
        peindreLigne(p, cadre, a, transition, option.widget);
    else
        peindreTuile(p, cadre, a, transition, option.widget);
    p->restore();
}

void DelegueArticle::peindreVignette(QPainter *p, const QRectF &zone, qreal rayon, qreal ratioIcone, const Article &a,
                                     const QWidget *vue) const
{
    // The tint comes from the category, so products of one category share it; a product without a
    // category takes it from its own id.
    Shared::Images::peindreVignette(*p, zone, rayon,
                                    {.nom = a.produit.nom,
                                     .teinte = Shared::Images::teinteDepuis(a.produit.categorieId.value_or(a.produit.id)),
                                     .grise = !a.disponible,
                                     .ratioIcone = ratioIcone,
                                     .couleurRayon = a.couleur},
                                    _photos.photo(a.photo, vue));
}

void DelegueArticle::peindreSelecteur(QPainter *p, const QRectF &moins, const QRectF &plus, const Article &a) const
{
    // The pill is derived from the two buttons with a rim of 1, so it fits both layouts: 116 × 36
    // in the list, 138 × 30 in a default tile.
    const QRectF pilule = moins.united(plus).adjusted(-1, -1, 1, 1);
    QPainterPath fond;
    fond.addRoundedRect(pilule, pilule.height() / 2, pilule.height() / 2);
    p->fillPath(fond, Theme::couleur(Theme::Couleurs::blanc));
    boutonRond(p, moins, a.quantite == 1 ? Shared::Icones::supprimer : Shared::Icones::retirer, true);
    boutonRond(p, plus, Shared::Icones::ajouter, false);
    p->setPen(Theme::couleur(Theme::Couleurs::encre));
    p->setFont(Theme::textFont(15, QFont::Bold));
    p->drawText(QRectF(moins.right(), pilule.top(), plus.left() - moins.right(), pilule.height()), Qt::AlignCenter,
                QString::number(a.quantite));
}

void DelegueArticle::peindreTuile(QPainter *p, const QRectF &cadre, const Article &a,
                                  const std::optional<ModeleArticles::Transition> &transition, const QWidget *vue) const
{
    cadreCarte(p, cadre, partAuPanier(a, transition));
    // The picture takes the height left by the name, the price and the margins: 110.5 in a 196
    // high card. The floor of 24 keeps it from vanishing or turning negative in a very low card.
    const QRectF image(cadre.left() + 1.5, cadre.top() + 1.5, cadre.width() - 3,
                       std::max(24.0, cadre.height() - kHauteurNom - kHauteurPrix - 2 * kMarge - 1.5));
    peindreVignette(p, image, kRayonCarte - 1.5, 0.36, a, vue);
    // The shelf's colour is a band of 4 over the foot of the picture, so it has to be drawn after
    // it.
    if (a.couleur)
        p->fillRect(QRectF(image.left(), image.bottom() - 4, image.width(), 4), *a.couleur);
    if (a.quantite > 0) {
        // The counter badge, 4 from the top right corner.
        const QString n = QString::number(a.quantite);
        const QFont f = Theme::textFont(13, QFont::Bold);
        // Up to two narrow digits the badge is a 26 circle; a number 20 wide stretches it to 34.
        const qreal l = std::max(26.0, QFontMetricsF(f).horizontalAdvance(n) + 14);
        const QRectF pastille(image.right() - 4 - l, image.top() + 4, l, 26);
        QPainterPath forme;
        forme.addRoundedRect(pastille, 13, 13);
        p->fillPath(forme, vert());
        p->setPen(QPen(Theme::couleur(Theme::Couleurs::blanc), 2));
        p->drawPath(forme);
        // The number rolls from the one it had, as the kit's animated counter does.
        const bool roule = transition && transition->avant > 0;
        // Coming from 0 there is no earlier number to roll from, so 0 to 1 shows 1 at once, while
        // 2 to 3 passes 2 and the progress.
        Shared::CompteurAnime::peindre(*p, pastille, f, Theme::couleur(Theme::Couleurs::blanc), a.quantite,
                                       roule ? transition->avant : a.quantite, roule ? transition->t : 1.0);
    }
    if (!a.disponible) {
        const QString texte = libelleIndisponible(a.restaurant);
        const QFont f = Theme::textFont(11, QFont::Bold);
        // Its lower edge stops 4 above the foot of the picture, just on top of the shelf's band.
        const QRectF etiquette(image.left() + 4, image.bottom() - 4 - 22, QFontMetricsF(f).horizontalAdvance(texte) + 14, 22);
        QPainterPath forme;
        forme.addRoundedRect(etiquette, 8, 8);
        p->fillPath(forme, Theme::couleur(Theme::Couleurs::blanc));
        p->setPen(Theme::couleur(Theme::Couleurs::erreur));
        p->setFont(f);
        p->drawText(etiquette, Qt::AlignCenter, texte);
    }
    const QRectF nom(cadre.left() + kMarge, image.bottom() + 6, cadre.width() - 2 * kMarge, kHauteurNom);
    const QFont fNom = Theme::textFont(13, QFont::DemiBold);
    p->setFont(fNom);
    p->setPen(Theme::couleur(Theme::Couleurs::encre));
    // Two lines at most, the second cut with an ellipsis.
    const QFontMetricsF m(fNom);
    QString premiere = a.produit.nom;
    QString seconde;
    if (m.horizontalAdvance(premiere) > nom.width()) {
        int coupe = premiere.size();
        // Shortens the first line one character at a time until it fits, and stops at one
        // character so that the line is not left empty in a very narrow tile.
        while (coupe > 1 && m.horizontalAdvance(premiere.left(coupe)) > nom.width())
            --coupe;
        // Looks one character past the cut, so that a word ending exactly there stays whole. In
        // "Riz parfumé 5 kg" cut at 11, the space at 11 is found and "Riz parfumé" is kept;
        // without the extra character the cut would fall back to 3. A long first word without a
        // space is cut in the middle.
        const int espace = premiere.left(coupe + 1).lastIndexOf(u' ');
        if (espace > 0)
            coupe = espace;
        seconde = m.elidedText(premiere.mid(coupe).trimmed(), Qt::ElideRight, nom.width());
        premiere = premiere.left(coupe);
    }
    p->drawText(QRectF(nom.left(), nom.top(), nom.width(), nom.height() / 2), Qt::AlignLeft | Qt::AlignVCenter, premiere);
    if (!seconde.isEmpty())
        p->drawText(QRectF(nom.left(), nom.center().y(), nom.width(), nom.height() / 2), Qt::AlignLeft | Qt::AlignVCenter, seconde);
    const QRectF prix(cadre.left() + kMarge, cadre.bottom() - kMarge - kHauteurPrix, cadre.width() - 2 * kMarge, kHauteurPrix);
    if (a.quantite > 0) {
        // cadre is already the card and the two methods cut the gap off again, so it is added back
        // first. Without this the buttons would be drawn 12 away from where partie expects them.
        peindreSelecteur(p, boutonMoins(cadre.adjusted(0, 0, kEcartGrille, kEcartGrille), a),
                         boutonPlus(cadre.adjusted(0, 0, kEcartGrille, kEcartGrille), a), a);
    } else {
        p->setFont(Theme::textFont(15, QFont::Bold));
        p->setPen(Theme::couleur(Theme::Couleurs::encre));
        p->drawText(prix, Qt::AlignLeft | Qt::AlignVCenter, Shared::AmountText::format(a.prix, true));
    }
}

void DelegueArticle::peindreLigne(QPainter *p, const QRectF &cadre, const Article &a,
                                  const std::optional<ModeleArticles::Transition> &transition, const QWidget *vue) const
{
    cadreCarte(p, cadre, partAuPanier(a, transition));
    const QRectF vignette(cadre.left() + 12, cadre.center().y() - kVignetteLigne / 2, kVignetteLigne, kVignetteLigne);
    peindreVignette(p, vignette, 12, 0.45, a, vue);
    // Gives back the gap that carte removes, so that the drawn buttons match the ones partie
    // tests.
    const QRectF entier = cadre.adjusted(0, 0, 0, kEcartListe);
    const QRectF plus = boutonPlus(entier, a);
    // Where the texts must stop. With the card's right edge at 400: 388 when unavailable, 260
    // before the selector, 340 before the single add button.
    const qreal fin = !a.disponible ? cadre.right() - 12 : (a.quantite > 0 ? cadre.right() - 24 - kLargeurSelecteur
                                                                             : plus.left() - 12);
    const QRectF texte(vignette.right() + 12, cadre.top() + 10, fin - vignette.right() - 12, cadre.height() - 20);
    const QFont fNom = Theme::textFont(14, QFont::DemiBold);
    p->setFont(fNom);
    p->setPen(Theme::couleur(Theme::Couleurs::encre));
    p->drawText(QRectF(texte.left(), texte.top(), texte.width(), texte.height() * 0.55), Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetricsF(fNom).elidedText(a.produit.nom, Qt::ElideRight, texte.width()));
    const QRectF dessous(texte.left(), texte.top() + texte.height() * 0.55, texte.width(), texte.height() * 0.45);
    if (a.disponible) {
        p->setFont(Theme::textFont(13));
        p->setPen(Theme::couleur(Theme::Couleurs::encreDouce));
        p->drawText(dessous, Qt::AlignLeft | Qt::AlignVCenter, Shared::AmountText::format(a.prix, true));
    } else {
        p->setFont(Theme::textFont(13, QFont::DemiBold));
        p->setPen(Theme::couleur(Theme::Couleurs::erreur));
        // The row ends here without buttons, as boutonMoins and boutonPlus return empty rectangles
        // for it in the list.
        p->drawText(dessous, Qt::AlignLeft | Qt::AlignVCenter, libelleIndisponible(a.restaurant));
        return;
    }
    if (a.quantite <= 0)
        boutonRond(p, plus, Shared::Icones::ajouter, false);
    else
        peindreSelecteur(p, boutonMoins(entier, a), plus, a);
}

} // namespace Kovalu::Caisse

#include "moc_articles_vente_rapide.cpp"
