/*
 * Paints a product straight onto a QPainter, as a list row or as a grid card, from an
 * ApercuProduit whose product pointer must be set and stay alive during the call. finDeLigne
 * decides what stands at the right end of a row and zoneFinDeLigne where; the row's painter uses
 * both, so a click tested against that zone matches what is drawn. The text left of it gets the
 * width that remains. The small helpers at the top change the painter's font, pen or brush without
 * putting them back, so the two painters wrap their use in save and restore.
 */
#include "features/stock/widgets/produit_card.h"

#include "features/stock/etat_stock.h"
#include "shared/amount_text.h"
#include "shared/desktop/elements_liste.h"
#include "shared/icone.h"
#include "shared/images/produit_vignette.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QPainter>

#include <cmath>

using namespace Qt::StringLiterals;

namespace Kovalu::Stock {

namespace {

using namespace Theme::Couleurs;

QColor c(QRgb rgb)
{
    // fromRgba keeps the alpha of the value; the plain QColor constructor from a QRgb would drop
    // it.
    return QColor::fromRgba(rgb);
}

QString chiffres(qint64 n)
{
    // The cast to double is exact up to 2^53, far above a stock count.
    return Shared::AmountText::chiffres(double(n));
}

void texte(QPainter &p, const QRectF &zone, const QString &t, const QFont &f, const QColor &couleur,
           int alignement = Qt::AlignLeft | Qt::AlignVCenter)
{
    p.setFont(f);
    p.setPen(couleur);
    // Cut with an ellipsis at the zone's width rounded down, so a zone exactly as wide as a
    // fractional text width could still cut it.
    p.drawText(zone, alignement, QFontMetrics(f).elidedText(t, Qt::ElideRight, int(zone.width())));
}

void peindreInterrupteur(QPainter &p, const QRectF &zone, bool allume)
{
    // The track is 36 by 20, centred across the zone at its top. The knob has a radius of 8 and
    // its centre is 10 from the track's end, which leaves a rim of 2 around it.
    const QRectF piste(zone.center().x() - 18, zone.top(), 36, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(allume ? c(vert) : c(interrupteurEteint));
    p.drawRoundedRect(piste, 10, 10);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(allume ? piste.right() - 10 : piste.left() + 10, piste.center().y()), 8, 8);
}

Shared::Images::Vignette vignetteProduit(const ApercuProduit &a, bool grise)
{
    return {.nom = a.produit->nom,
            .teinte = Shared::Images::teinteDepuis(a.produit->categorieId.value_or(QString())),
            .grise = grise,
            .ratioIcone = 0.5,
            .couleurRayon = a.couleurRayon};
}

} // namespace

FinDeLigne finDeLigne(const ApercuProduit &a)
{
    // Tracking comes first: a restaurant's tracked product shows its stock chip, not the switch.
    if (a.produit->suiviStock)
        return FinDeLigne::puceStock;
    return a.restaurant ? FinDeLigne::disponibilite : FinDeLigne::sansStock;
}

QString lignePrix(const ApercuProduit &a)
{
    const QString prix = Shared::AmountText::format(a.produit->prixVenteSuggere, true);
    return a.unite.isEmpty() ? prix : prix + u' ' + a.unite;
}

QString libelleDisponibilite(bool epuise)
{
    return epuise ? u"Pas disponible"_s : u"Disponible"_s;
}

QString texteEtiquetteCarte(const Local::LocalProduit &produit)
{
    // The default branch serves a product running low as well as one well in stock: both show the
    // count.
    switch (Catalogue::etatStock(produit)) {
    case Catalogue::EtatStock::sansSuivi:
        return u"Sans stock"_s;
    case Catalogue::EtatStock::fini:
        return u"Fini"_s;
    default:
        return QString::number(produit.stockActuel) + u" en stock"_s;
    }
}

QRectF zoneFinDeLigne(const QRectF &zone, const ApercuProduit &a)
{
    // The three shapes end 12 before the row's right edge and are centred on its height. The chip
    // grows with its figures but never goes below 76: figures 20 wide give 60, so 76; figures 50
    // wide give 90. The font measured here must stay the one the chip is painted with.
    switch (finDeLigne(a)) {
    case FinDeLigne::puceStock: {
        const qreal largeur = std::max<qreal>(76, QFontMetrics(Theme::textFontPx(15, QFont::Bold))
                                                           .horizontalAdvance(chiffres(a.produit->stockActuel)) + 40);
        return QRectF(zone.right() - 12 - largeur, zone.center().y() - 25, largeur, 50);
    }
    case FinDeLigne::sansStock:
        return QRectF(zone.right() - 12 - 84, zone.center().y() - 12, 84, 24);
    case FinDeLigne::disponibilite:
        return QRectF(zone.right() - 12 - 96, zone.center().y() - 22, 96, 44);
    }
    return {};
}

void peindreProduitCard(QPainter &p, const QRectF &zone, const ApercuProduit &a, const QPixmap &photo, bool dernier)
{
    const auto &produit = *a.produit;
    const Catalogue::EtatStock etat = Catalogue::etatStock(produit);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    Shared::Desktop::peindreElementFeuilleListe(p, zone, kRetraitFeuille, dernier);
    // The last pixel row is left out so that the divider painted just before stays visible.
    if (a.choisi.value_or(false))
        p.fillRect(zone.adjusted(0, 0, 0, -1), c(vertPale));
    // Whether choisi holds a value decides if there is a check box, its value only if the box is
    // ticked. The text therefore starts 72 from the left without a selection (16 + 44 + 12) and 96
    // with one (8 + 24 + 8 + 44 + 12), even on an unticked row.
    qreal x = zone.left() + (a.choisi ? 8 : 16);
    if (a.choisi) {
        Shared::Desktop::peindreCaseChoix(p, QRectF(x, zone.center().y() - 12, 24, 24), *a.choisi);
        x += 24 + 8;
    }
    const bool grise = etat == Catalogue::EtatStock::fini || (a.restaurant && a.epuise);
    Shared::Images::peindreVignette(p, QRectF(x, zone.center().y() - 22, 44, 44), Shared::Images::kArrondiVignette,
                                    vignetteProduit(a, grise), photo);
    x += 44 + 12;
    const QRectF fin = zoneFinDeLigne(zone, a);
    // For a row 400 wide from 0 with "Sans stock", the zone starts at 304, so the text gets 304 -
    // 12 - 72 = 220.
    const qreal largeurTexte = fin.left() - 12 - x;
    const QFont fNom = Theme::textFontPx(14, QFont::DemiBold);
    const QFont fPrix = Theme::textFontPx(13);
    const int hNom = QFontMetrics(fNom).height();
    const int hPrix = QFontMetrics(fPrix).height();
    // The name on up to two lines, then the price and the levels line.
    const QRectF boiteNom(x, 0, largeurTexte, hNom * 2);
    // Wrapped on words at the text width; a name needing three lines or more counts as two, since
    // the second is cut below.
    const QRect utile = QFontMetrics(fNom).boundingRect(boiteNom.toRect(), Qt::TextWordWrap, produit.nom);
    const int lignesNom = utile.height() > hNom ? 2 : 1;
    const int lignes = lignesNom + 1 + (a.stockNiveaux.isEmpty() ? 0 : 1);
    // Centres the whole block of text: with a name line of 17 and two lower lines of 16, the total
    // is 49 and the block starts 24.5 above the middle.
    qreal y = zone.center().y() - (lignesNom * hNom + (lignes - lignesNom) * hPrix) / 2.0;
    p.setFont(fNom);
    p.setPen(c(encre));
    if (lignesNom == 1) {
        p.drawText(QRectF(x, y, largeurTexte, hNom), Qt::AlignLeft | Qt::AlignVCenter, produit.nom);
    } else {
        // Two lines at most, the second cut with an ellipsis.
        QFontMetrics m(fNom);
        QString reste = produit.nom;
        int coupe = reste.size();
        // Steps back one word at a time until the start fits: "Savon de Marseille" is tried at 18
        // characters, then 8 ("Savon de"), then 5. Without an earlier space it drops one
        // character, so a long single word is split. The cut shrinks on each pass, which ends the
        // loop.
        while (coupe > 0 && m.horizontalAdvance(reste.left(coupe)) > largeurTexte)
            coupe = reste.lastIndexOf(u' ', coupe - 1) > 0 ? reste.lastIndexOf(u' ', coupe - 1) : coupe - 1;
        p.drawText(QRectF(x, y, largeurTexte, hNom), Qt::AlignLeft | Qt::AlignVCenter, reste.left(coupe));
        p.drawText(QRectF(x, y + hNom, largeurTexte, hNom), Qt::AlignLeft | Qt::AlignVCenter,
                   m.elidedText(reste.mid(coupe).trimmed(), Qt::ElideRight, int(largeurTexte)));
    }
    y += lignesNom * hNom;
    texte(p, QRectF(x, y, largeurTexte, hPrix), lignePrix(a), fPrix, c(encreDouce));
    y += hPrix;
    if (!a.stockNiveaux.isEmpty())
        texte(p, QRectF(x, y, largeurTexte, hPrix), a.stockNiveaux, fPrix, c(encreDouce));

    switch (finDeLigne(a)) {
    case FinDeLigne::sansStock:
        texte(p, fin, u"Sans stock"_s, Theme::textFontPx(13), c(encreDouce), Qt::AlignRight | Qt::AlignVCenter);
        break;
    case FinDeLigne::disponibilite: {
        peindreInterrupteur(p, QRectF(fin.left(), fin.top() + 2, fin.width(), 20), !a.epuise);
        const QFont f = Theme::textFontPx(12, a.epuise ? QFont::DemiBold : QFont::Normal);
        texte(p, QRectF(fin.left(), fin.top() + 24, fin.width(), 18), libelleDisponibilite(a.epuise), f,
              a.epuise ? c(erreur) : c(encreDouce), Qt::AlignHCenter | Qt::AlignVCenter);
        break;
    }
    case FinDeLigne::puceStock: {
        const CouleursEtat couleurs = couleursEtat(etat);
        p.setPen(Qt::NoPen);
        p.setBrush(couleurs.fond);
        p.drawRoundedRect(fin, 12, 12);
        const QFont fChiffre = Theme::textFontPx(15, QFont::Bold);
        const QString n = chiffres(produit.stockActuel);
        const qreal ln = QFontMetrics(fChiffre).horizontalAdvance(n);
        // Figures and icon are centred as one group, counted as the figures' width plus 18. The
        // figures' box is 2 wider than they are, so that rounding its width down in texte does not
        // cut them.
        const qreal debut = fin.center().x() - (ln + 18) / 2;
        texte(p, QRectF(debut, fin.top() + 4, ln + 2, 24), n, fChiffre, couleurs.texte);
        p.setFont(Theme::iconFont(14));
        p.drawText(QRectF(debut + ln + 4, fin.top() + 4, 16, 24), Qt::AlignCenter,
                   QString(QChar(produit.gereParSerie ? Shared::Icones::portable : Shared::Icones::produits)));
        texte(p, QRectF(fin.left(), fin.top() + 27, fin.width(), 18), libelleEtat(etat), Theme::textFontPx(11.5, QFont::DemiBold),
              couleurs.texte, Qt::AlignHCenter | Qt::AlignVCenter);
        break;
    }
    }
    p.restore();
}

int hauteurCarteProduit(qreal echelleTexte)
{
    // Only the 86 follows the text scale: 122 at 1.0, and 143.5 rounded up to 144 at 1.25.
    return int(std::ceil(86 * echelleTexte + 24 + 8 + 4));
}

void peindreCarteProduit(QPainter &p, const QRectF &zone, const ApercuProduit &a, const QPixmap &photo)
{
    const auto &produit = *a.produit;
    const Catalogue::EtatStock etat = Catalogue::etatStock(produit);
    // One layout serves the card, the thumbnail and the foot, so they cannot drift apart.
    const auto places = Shared::Desktop::placesCarteKanban(zone, produit.nom, a.choisi.has_value(),
                                                          QSizeF(kVignetteCarte, kVignetteCarte), kHauteurPiedCarte);
    Shared::Desktop::peindreCarteKanban(p, zone, places, produit.nom, a.choisi);
    Shared::Images::peindreVignette(p, places.vignette, Shared::Images::kArrondiVignette,
                                    vignetteProduit(a, etat == Catalogue::EtatStock::fini), photo);
    // The foot: the amount, in full where it fits beside the tag, else in its short form; the tag.
    const CouleursEtat couleurs = couleursEtat(etat);
    const QString tag = texteEtiquetteCarte(produit);
    const qreal lt = Shared::Desktop::tailleEtiquette(tag).width();
    const QFont fPrix = Theme::textFontPx(15, QFont::Bold);
    const QString plein = Shared::AmountText::format(produit.prixVenteSuggere);
    // The tag takes its width first and the amount gets the rest less a gap of 8: a foot of 180
    // with a tag of 70 leaves 102. A short form still too wide is cut by texte.
    const qreal place = places.pied.width() - lt - 8;
    const QString montant = QFontMetrics(fPrix).horizontalAdvance(plein) <= place
                                ? plein
                                : Shared::AmountText::format(produit.prixVenteSuggere, true);
    p.save();
    texte(p, QRectF(places.pied.left(), places.pied.top(), place, places.pied.height()), montant, fPrix, c(encre));
    p.restore();
    Shared::Desktop::peindreEtiquette(p, places.pied, tag, couleurs.texte, couleurs.fond, true);
}

} // namespace Kovalu::Stock
