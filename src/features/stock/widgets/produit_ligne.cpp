/*
 * Turns a product of the stock list into a row of the desktop table, with its cells and sort
 * values. Columns, cells and sort values are matched by position, so the three lists here and the
 * ColonneStock enum must keep the same order and length. A group's row takes a separate path and
 * never reads a product.
 */
#include "features/stock/widgets/produit_ligne.h"

#include "features/stock/etat_stock.h"
#include "shared/images/produit_vignette.h"
#include "shared/theme/colors.h"

using namespace Qt::StringLiterals;

namespace Kovalu::Stock {

namespace {

using namespace Theme::Couleurs;
using Shared::Desktop::Cellule;
using Shared::Desktop::Colonne;
using Shared::Desktop::LigneTableau;
using Shared::Desktop::TexteEtiquette;

} // namespace

QList<Colonne> colonnesStock(std::function<QWidget *()> caseTout)
{
    return {
        {.flex = 1, .largeur = 48, .enTete = std::move(caseTout)},
        {.flex = 1, .largeur = 48},
        {.titre = u"Produit"_s, .flex = 5},
        {.titre = u"Rayon"_s, .flex = 3, .largeurMin = 1200},
        {.titre = u"Prix de vente"_s, .flex = 2, .aDroite = true},
        {.titre = u"Coût"_s, .flex = 2, .aDroite = true},
        {.titre = u"Stock"_s, .flex = 2, .aDroite = true},
        {.titre = u"État"_s, .flex = 2},
    };
}

ElementTableauStock elementProduit(Local::LocalProduit produit)
{
    ElementTableauStock e;
    // The id is read before the product is moved into its one-item list. The revision stays 0, so
    // comparing two such rows falls back on comparing the products themselves.
    e.cle = produit.id;
    e.liste = std::make_shared<const Local::ListeProduits>(std::vector<Local::LocalProduit>{std::move(produit)});
    e.position = 0;
    return e;
}

int rangEtat(const Local::LocalProduit &produit)
{
    // Takes the enumerator's own number as the rank, so the order of EtatStock's values is what
    // sorts the state column.
    return int(Catalogue::etatStock(produit));
}

LigneTableau ligneProduitTableau(const ElementTableauStock &e)
{
    // Must come before produit(): a group need not have a list, and its position may still be -1.
    if (e.groupe)
        return LigneTableau::groupe(e.cle, e.nombre, e.ouvert, {}, 8, e.cle);
    const auto &p = e.produit();
    const Catalogue::EtatStock etat = Catalogue::etatStock(p);
    LigneTableau l;
    l.id = p.id;
    l.selectionnee = e.choisi;
    l.motsCles = p.codeBarre.value_or(QString());

    Cellule choix(e.choisi ? u"\u2611"_s : u"\u2610"_s);
    choix.couleur = QColor::fromRgba(e.choisi ? vert : encreLegere);
    Cellule vignette;
    vignette.vignette = Shared::Desktop::VignetteCellule{
        .vignette = {.nom = p.nom,
                     .teinte = Shared::Images::teinteDepuis(p.categorieId.value_or(QString())),
                     .grise = etat == Catalogue::EtatStock::fini || (e.restaurant && e.epuise),
                     .ratioIcone = 0.5,
                     .couleurRayon = e.couleurRayon},
        .photo = e.photo,
        .cote = 32};
    Cellule nom(p.nom);
    nom.gras = true;
    Cellule rayon(e.rayon);
    rayon.couleur = QColor::fromRgba(encreDouce);
    // An average cost of 0 or less counts as unknown: a dash in the cell and an empty sort value
    // below, so it is not sorted as a price of 0.
    Cellule cout = p.prixAchatMoyen > 0 ? Cellule::montant(p.prixAchatMoyen, true) : Cellule(u"—"_s);
    if (p.prixAchatMoyen <= 0)
        cout.couleur = QColor::fromRgba(encreDouce);
    Cellule stock;
    if (p.suiviStock) {
        stock = Cellule(e.stockLisible);
        stock.gras = true;
        stock.chiffres = true;
        // Zero or negative stock is red whatever the state says; otherwise amber when running low
        // and plain ink for the rest.
        stock.couleur = QColor::fromRgba(p.stockActuel <= 0 ? erreur : etat == Catalogue::EtatStock::bientotFini ? ambreFonce : encre);
    } else {
        stock = Cellule(u"—"_s);
        stock.couleur = QColor::fromRgba(encreDouce);
    }
    Cellule etatCellule;
    // Tracking wins over the restaurant's switch, as in finDeLigne: only an untracked dish shows
    // its availability.
    if (e.restaurant && !p.suiviStock) {
        etatCellule.etiquette = TexteEtiquette{libelleDisponibilite(e.epuise),
                                               QColor::fromRgba(e.epuise ? erreur : vert),
                                               QColor::fromRgba(e.epuise ? erreurPale : vertPale)};
    } else {
        const CouleursEtat ce = couleursEtat(etat);
        etatCellule.etiquette = TexteEtiquette{libelleEtat(etat), ce.texte, ce.fond};
    }
    l.cellules = {choix, vignette, nom, rayon, Cellule::montant(p.prixVenteSuggere, true), cout, stock, etatCellule};
    // The sort values are raw, not the displayed text: the stock sorts on its count in base units,
    // so 9 comes before 10. The check box and thumbnail columns have none.
    l.valeursTri = {QVariant(), QVariant(), p.nom, e.rayon, p.prixVenteSuggere,
                    p.prixAchatMoyen > 0 ? QVariant(p.prixAchatMoyen) : QVariant(),
                    p.suiviStock ? QVariant(p.stockActuel) : QVariant(), rangEtat(p)};
    return l;
}

} // namespace Kovalu::Stock
