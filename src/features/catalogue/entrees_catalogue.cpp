/*
 * Builds the catalogue's entries from a list of products and answers for an entry as a whole: its
 * name, lowest price, price uniformity and total stock. Both regrouperCatalogue overloads go
 * through grouperParModele, which works on positions alone and is told how to read a product's
 * model. One overload returns these groups of positions, the other copies the products into
 * EntreeCatalogue objects. Order follows the input throughout.
 */
#include "features/catalogue/catalogue.h"

#include <QHash>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace Kovalu::Catalogue {

// Removes the ending only when it matches the variant exactly: "Robe — Rouge" with variant "Rouge"
// gives "Robe", while a name without that ending is returned whole.
QString nomModele(const Local::LocalProduit &produit)
{
    if (produit.variante) {
        const QString fin = u" \u2014 "_s + *produit.variante;
        if (produit.nom.endsWith(fin))
            return produit.nom.left(produit.nom.size() - fin.size());
    }
    return produit.nom;
}

QString EntreeCatalogue::nom() const
{
    return estModele() ? nomModele(representant()) : representant().nom;
}

double EntreeCatalogue::prixMin() const
{
    double minimum = representant().prixVenteSuggere;
    for (const auto &p : _produits)
        minimum = std::min(minimum, p.prixVenteSuggere);
    return minimum;
}

// Compares the doubles exactly, without tolerance; an entry of one product gives true.
bool EntreeCatalogue::prixUnique() const
{
    const double premier = representant().prixVenteSuggere;
    return std::all_of(_produits.begin(), _produits.end(),
                       [premier](const Local::LocalProduit &p) { return p.prixVenteSuggere == premier; });
}

qint64 EntreeCatalogue::stockTotal() const
{
    qint64 total = 0;
    for (const auto &p : _produits)
        total += p.stockActuel;
    return total;
}

namespace {

// Each model gives one group where its first product stands, a model of one product in the list
// stays a product; `modeleDe(i)` is the model of the product at position i.
template <typename ModeleDe>
std::vector<std::vector<int>> grouperParModele(std::span<const int> positions, ModeleDe modeleDe)
{
    // Counting comes first because the first product of a model must already know whether another
    // follows. For models A, none, B, A at positions 0 to 3, the groups are {0, 3}, {1}, {2}.
    QHash<QString, int> parModele;
    for (int i : positions) {
        if (const std::optional<QString> &m = modeleDe(i))
            ++parModele[*m];
    }
    std::vector<std::vector<int>> groupes;
    groupes.reserve(positions.size());
    QHash<QString, size_t> placeDuModele;
    for (int i : positions) {
        const std::optional<QString> &m = modeleDe(i);
        if (m && parModele.value(*m) > 1) {
            const auto place = placeDuModele.constFind(*m);
            if (place != placeDuModele.cend()) {
                groupes[*place].push_back(i);
                continue;
            }
            // Stores the index the group is about to take, so it must run before the push_back
            // below.
            placeDuModele.insert(*m, groupes.size());
        }
        groupes.push_back({i});
    }
    return groupes;
}

} // namespace

std::vector<std::vector<int>> regrouperCatalogue(const Local::ListeProduits &produits, std::span<const int> positions)
{
    // The positions must be valid indexes of `produits`; the groups hold these same positions.
    return grouperParModele(positions, [&](int i) -> const std::optional<QString> & { return produits[size_t(i)].modeleId; });
}

std::vector<EntreeCatalogue> regrouperCatalogue(std::span<const Local::LocalProduit> produits)
{
    std::vector<int> toutes(produits.size());
    std::iota(toutes.begin(), toutes.end(), 0);
    const auto groupes =
        grouperParModele(toutes, [&](int i) -> const std::optional<QString> & { return produits[size_t(i)].modeleId; });
    std::vector<EntreeCatalogue> entrees;
    entrees.reserve(groupes.size());
    for (const std::vector<int> &groupe : groupes) {
        std::vector<Local::LocalProduit> membres;
        membres.reserve(groupe.size());
        for (int i : groupe)
            membres.push_back(produits[size_t(i)]);
        entrees.emplace_back(std::move(membres));
    }
    return entrees;
}

} // namespace Kovalu::Catalogue
