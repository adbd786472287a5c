/*
 * Turns a product and its packaging rows into sale levels, and resolves a packaging barcode to one
 * of them. Both emballageDuCode overloads share emballageParmi, which finds a packaging by its
 * code and then takes the level from niveauxDeVente, so a code can yield only a level that this
 * function offers.
 */
#include "features/catalogue/niveaux_vente.h"

#include <algorithm>

namespace Kovalu::Catalogue {

bool vendAuDetail(const Local::LocalProduit &produit, std::span<const Local::LocalConditionnement> conditionnements)
{
    return produit.unite.has_value() && !conditionnements.empty();
}

std::vector<NiveauVente> niveauxDeVente(const Local::LocalProduit &produit,
                                        std::span<const Local::LocalConditionnement> conditionnements)
{
    if (!vendAuDetail(produit, conditionnements))
        return {};
    std::vector<const Local::LocalConditionnement *> tries;
    tries.reserve(conditionnements.size());
    for (const auto &conditionnement : conditionnements)
        tries.push_back(&conditionnement);
    // Sorting pointers leaves the caller's rows uncopied and in place; the stable sort keeps
    // packagings of equal factor in their given order.
    std::stable_sort(tries.begin(), tries.end(), [](const auto *a, const auto *b) { return a->facteur < b->facteur; });

    std::vector<NiveauVente> niveaux;
    niveaux.reserve(tries.size() + 1);
    niveaux.push_back({.nom = *produit.unite,
                       .prix = produit.prixVenteSuggere,
                       .prixGrossiste = produit.prixGrossiste,
                       .prixRevendeur = produit.prixRevendeur});
    for (const auto *conditionnement : tries) {
        // A packaging of one unit or less adds no level: factors 12, 1 and 6 give the base unit,
        // then 6, then 12.
        if (conditionnement->facteur <= 1)
            continue;
        niveaux.push_back({.id = conditionnement->id,
                           .nom = conditionnement->nom,
                           .facteur = int(conditionnement->facteur),
                           .prix = conditionnement->prixVente,
                           .prixGrossiste = conditionnement->prixGrossiste,
                           .prixRevendeur = conditionnement->prixRevendeur});
    }
    return niveaux;
}

namespace {

template <typename Produits>
std::optional<EmballageTrouve> emballageParmi(const QString &code, const Produits &produits,
                                              const ConditionnementsParProduit &conditionnements)
{
    const QString cle = code.trimmed().toLower();
    // Packagings without a barcode compare as an empty string below, so a blank code must stop
    // here or it would match one of them.
    if (cle.isEmpty())
        return std::nullopt;
    for (const auto &produit : produits) {
        const auto liste = conditionnements.constFind(produit.id);
        if (liste == conditionnements.constEnd())
            continue;
        for (const auto &conditionnement : *liste) {
            if (conditionnement.codeBarre.value_or(QString()).trimmed().toLower() != cle)
                continue;
            // A matching packaging may have no level, when its factor is 1 or less or the product
            // has no unit; the search then goes on with the next packaging.
            for (auto &niveau : niveauxDeVente(produit, *liste)) {
                if (niveau.id == conditionnement.id)
                    return EmballageTrouve{std::move(niveau), produit};
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<EmballageTrouve> emballageDuCode(const QString &code, std::span<const Local::LocalProduit> produits,
                                               const ConditionnementsParProduit &conditionnements)
{
    return emballageParmi(code, produits, conditionnements);
}

std::optional<EmballageTrouve> emballageDuCode(const QString &code, const Local::ListeProduits &produits,
                                               const ConditionnementsParProduit &conditionnements)
{
    return emballageParmi(code, produits, conditionnements);
}

} // namespace Kovalu::Catalogue
