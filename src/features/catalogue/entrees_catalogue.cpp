#include "features/catalogue/entrees_catalogue.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Kovalu::Catalogue {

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

std::vector<EntreeCatalogue> regrouperCatalogue(std::span<const Local::LocalProduit> produits)
{
    QHash<QString, int> parModele;
    for (const auto &p : produits) {
        if (p.modeleId)
            ++parModele[*p.modeleId];
    }
    std::vector<std::vector<Local::LocalProduit>> groupes;
    QHash<QString, size_t> placeDuModele;
    for (const auto &p : produits) {
        if (p.modeleId && parModele.value(*p.modeleId) > 1) {
            const auto place = placeDuModele.constFind(*p.modeleId);
            if (place != placeDuModele.cend()) {
                groupes[*place].push_back(p);
                continue;
            }
            placeDuModele.insert(*p.modeleId, groupes.size());
        }
        groupes.push_back({p});
    }
    std::vector<EntreeCatalogue> entrees;
    entrees.reserve(groupes.size());
    for (auto &g : groupes)
        entrees.emplace_back(std::move(g));
    return entrees;
}

} // namespace Kovalu::Catalogue
