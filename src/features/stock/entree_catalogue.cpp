/*
 * Turns the flat product list into grid entries in two passes: the first gathers variants by
 * `modeleId`, the second walks the list again and emits entries in its order. An entry holds
 * either a product or variants, and its getters try `_produit` first. They read the variants
 * without checking for emptiness, so an entry without a product must hold at least one variant.
 */
#include "features/stock/entree_catalogue.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace Kovalu::Stock {

EntreeCatalogue EntreeCatalogue::produit(Local::LocalProduit produit)
{
    EntreeCatalogue entree;
    entree._produit = std::move(produit);
    return entree;
}

EntreeCatalogue EntreeCatalogue::modele(std::vector<Local::LocalProduit> variantes)
{
    EntreeCatalogue entree;
    entree._variantes = std::move(variantes);
    return entree;
}

const Local::LocalProduit &EntreeCatalogue::representant() const
{
    return _produit ? *_produit : _variantes.front();
}

QString EntreeCatalogue::nom() const
{
    return _produit ? _produit->nom : nomModele(_variantes.front());
}

double EntreeCatalogue::prixMin() const
{
    if (_produit)
        return _produit->prixVenteSuggere;
    const auto moins = std::min_element(_variantes.begin(), _variantes.end(), [](const auto &a, const auto &b) {
        return a.prixVenteSuggere < b.prixVenteSuggere;
    });
    return moins->prixVenteSuggere;
}

bool EntreeCatalogue::prixUnique() const
{
    if (_produit)
        return true;
    const double premier = _variantes.front().prixVenteSuggere;
    // The comparison is exact: 10 and 10.001 already make the price not unique.
    return std::all_of(_variantes.begin(), _variantes.end(), [premier](const auto &v) { return v.prixVenteSuggere == premier; });
}

qint64 EntreeCatalogue::stockTotal() const
{
    if (_produit)
        return _produit->stockActuel;
    qint64 total = 0;
    for (const auto &v : _variantes)
        total += v.stockActuel;
    return total;
}

std::vector<EntreeCatalogue> regrouperCatalogue(const std::vector<Local::LocalProduit> &produits)
{
    // A QHash keeps no order, so it serves only to count and fetch variants; the order of the
    // result comes from the second pass.
    QHash<QString, std::vector<Local::LocalProduit>> parModele;
    for (const Local::LocalProduit &p : produits) {
        if (p.modeleId)
            parModele[*p.modeleId].push_back(p);
    }
    std::vector<EntreeCatalogue> entrees;
    entrees.reserve(produits.size());
    QSet<QString> places;
    for (const Local::LocalProduit &p : produits) {
        // Counts only the variants present in `produits`. With A (m1), B, C (m1) and D (m2), the
        // result is m1 holding A and C, then B, then D as a plain product.
        if (!p.modeleId || parModele.value(*p.modeleId).size() < 2) {
            entrees.push_back(EntreeCatalogue::produit(p));
            continue;
        }
        // The model's other variants give nothing more: they stand in its entry.
        if (places.contains(*p.modeleId))
            continue;
        places.insert(*p.modeleId);
        entrees.push_back(EntreeCatalogue::modele(parModele.value(*p.modeleId)));
    }
    return entrees;
}

QString nomModele(const Local::LocalProduit &produit)
{
    if (!produit.variante)
        return produit.nom;
    // The separator must match exactly: "Polo — M" with the variant "M" gives "Polo", but "Polo -
    // M" keeps its whole name.
    const QString fin = QStringLiteral(" — ") + *produit.variante;
    if (produit.nom.endsWith(fin))
        return produit.nom.chopped(fin.size());
    return produit.nom;
}

} // namespace Kovalu::Stock
