#pragma once

// What the product form sends once its fields pass their checks: the typed texts read as numbers
// and, for a product sold by the unit, turned into the single unit's figures (stock counted in
// top packagings multiplied by their size, a top packaging's cost divided by it, the packagings
// to store, the conversion factor of a product that gets levels for the first time).
//   const ValeursEnvoi v = valeursEnvoi(saisie, produit, detail, *uuids);
//   co_await produits.createProduit(v.nom, v.stock, v.alerte, v.prixAchat.value_or(0), v.prixVente, optionsCreation(v, saisie));
#include "data/local/local_produit.h"
#include "features/catalogue/catalogue.h"
#include "features/stock/saisie_detail.h"

#include <optional>

namespace Kovalu::Stock {

// The form's fields as typed.
struct SaisieProduit {
    QString nom{};
    QString achat{};
    QString vente{};
    double prixGrossiste = 0; // the main tier fields, 0 when empty
    double prixRevendeur = 0;
    QString stock{};
    QString alerte{};
    QString codeBarre{};
    bool gereParSerie = false;
    bool suiviStock = true;
    std::optional<QString> categorieId{};
    QString achatInitial{};  // the purchase text as the form first showed it
    QString alerteInitial{};
};

struct ValeursEnvoi {
    QString nom;
    qint64 stock = 0;
    qint64 alerte = 5;
    std::optional<double> prixAchat; // for an edited product: none leaves it unchanged
    double prixVente = 0;
    double prixGrossiste = 0;
    double prixRevendeur = 0;
    std::optional<QString> unite;
    std::optional<QList<Models::ConditionnementModel>> emballages; // none: leave the stored levels alone
    std::optional<int> facteurConversion;
    std::optional<QString> codeBarre;
    bool detail = false; // sold by the unit
};

// A money amount as entry text: empty for none or 0, whole amounts without decimals.
QString montantEntier(std::optional<double> montant);

// Retail applies when the entry is on, the stock is counted and the product has no serial numbers.
bool detailApplique(const SaisieDetail &detail, const SaisieProduit &saisie);

ValeursEnvoi valeursEnvoi(const SaisieProduit &saisie, const std::optional<Local::LocalProduit> &produit,
                          const SaisieDetail &detail, Core::UuidSource &uuids);

Catalogue::OptionsProduit optionsCreation(const ValeursEnvoi &valeurs, const SaisieProduit &saisie, std::optional<QString> imageUrl);
Catalogue::ModificationProduit modification(const ValeursEnvoi &valeurs, const SaisieProduit &saisie, const Local::LocalProduit &produit,
                                 std::optional<QString> imageUrl);

} // namespace Kovalu::Stock
