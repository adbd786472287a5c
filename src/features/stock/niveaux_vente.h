#pragma once

// A product's sale levels: its base unit, then each packaging that holds more than one base unit,
// by increasing factor. The checkout sells at a level, stock dialogs and orders count in one, and
// a packaging barcode finds its level. Pure functions over the local rows: no storage, no state.
//   const auto niveaux = niveauxDeVente(produit, conditionnements.value(produit.id));
//   if (auto trouve = emballageDuCode(code, produits, conditionnements)) panier.addProduit(trouve->produit, trouve->niveau);
// A product is sold by retail only when it has a base unit and at least one packaging row.
#include "data/local/local_conditionnement.h"
#include "data/local/local_produit.h"
#include "features/stock/prix_article.h"

#include <QHash>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace Kovalu::Stock {

struct NiveauVente {
    std::optional<QString> id{}; // the packaging; absent for the base unit
    QString nom{};               // the product's unit for the base level, else the packaging's name
    int facteur = 1;             // base units in one item of the level
    double prix = 0.0;
    std::optional<double> prixGrossiste{};
    std::optional<double> prixRevendeur{};

    PrixArticle prixArticle() const { return {prix, prixGrossiste, prixRevendeur}; }
    bool operator==(const NiveauVente &) const = default;
};

// A shop's packagings grouped by product identifier, each list in stored order.
using ConditionnementsParProduit = QHash<QString, std::vector<Local::LocalConditionnement>>;

// A unit (even a blank one) and at least one packaging.
bool vendAuDetail(const Local::LocalProduit &produit, std::span<const Local::LocalConditionnement> conditionnements);

// Empty unless sold by retail; otherwise the base level then the packagings of factor above 1,
// smallest factor first (equal factors in no defined order).
std::vector<NiveauVente> niveauxDeVente(const Local::LocalProduit &produit,
                                        std::span<const Local::LocalConditionnement> conditionnements);

struct EmballageTrouve {
    NiveauVente niveau;
    Local::LocalProduit produit;
};

// The sale level whose packaging barcode is `code` (trimmed, any case), searching the products in
// their order; a packaging that is not a sale level of its product is passed over. Only packaging
// barcodes count: a product's own barcode is the caller's to look up. A blank code finds nothing.
std::optional<EmballageTrouve> emballageDuCode(const QString &code, std::span<const Local::LocalProduit> produits,
                                               const ConditionnementsParProduit &conditionnements);

} // namespace Kovalu::Stock
