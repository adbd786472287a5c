#pragma once

// A product as the product calls answer it (creation, edit), with its packaging levels.
// Amounts are read tolerantly and never fail; identifiers, the name and the stock figures are
// required. A product without "suivi_stock" has its stock counted.
#include <optional>

#include <QJsonObject>
#include <QList>
#include <QString>

#include "data/models/conditionnement_model.h"

namespace Kovalu::Models {

struct ProduitModel {
    QString id{};
    QString boutiqueId{};
    std::optional<QString> categorieId{};
    QString nom{};
    double prixAchatMoyen = 0;
    double prixVenteSuggere = 0;
    std::optional<double> prixGrossiste{};
    std::optional<double> prixRevendeur{};
    int stockActuel = 0;
    int stockAlerte = 0;
    std::optional<QString> imageUrl{};
    std::optional<QString> codeBarre{};
    bool gereParSerie = false;
    bool suiviStock = true;
    std::optional<QString> modeleId{};
    std::optional<QString> variante{};
    std::optional<QString> unite{};
    QList<ConditionnementModel> conditionnements{};

    // Throws Json::JsonFormatError.
    static ProduitModel fromJson(const QJsonObject &object);
    QJsonObject toJson() const;

    bool operator==(const ProduitModel &) const = default;
};

// Body of POST "/produits/". The id is chosen on the device.
struct ProduitCreateRequest {
    QString id{};
    QString boutiqueId{};
    std::optional<QString> categorieId{};   // null when absent
    QString nom{};
    double prixAchatMoyen = 0;
    double prixVenteSuggere = 0;
    std::optional<double> prixGrossiste{};  // "left out": the key is written only when set
    std::optional<double> prixRevendeur{};  // left out
    int stockActuel = 0;
    int stockAlerte = 0;
    std::optional<QString> imageUrl{};      // left out
    std::optional<QString> codeBarre{};     // left out
    bool gereParSerie = false;
    bool suiviStock = true;
    std::optional<QString> modeleId{};      // left out
    std::optional<QString> variante{};      // left out
    std::optional<QString> unite{};         // left out
    QList<ConditionnementModel> conditionnements{};

    QJsonObject toJson() const;
    bool operator==(const ProduitCreateRequest &) const = default;
};

// Body of PATCH "/produits/<id>". Every key is written, absent values as null, except
// "conditionnements" and "facteur_conversion", left out when absent. The product client then
// drops the null keys other than those that clear a value.
struct ProduitUpdateRequest {
    std::optional<QString> categorieId{};
    QString nom{};
    std::optional<double> prixAchatMoyen{}; // given only when it changed
    double prixVenteSuggere = 0;
    double prixGrossiste = 0;
    double prixRevendeur = 0;
    std::optional<int> stockActuel{};
    int stockAlerte = 0;
    std::optional<QString> imageUrl{};
    std::optional<QString> codeBarre{};
    bool gereParSerie = false;
    bool suiviStock = true;
    std::optional<QString> unite{};
    std::optional<QList<ConditionnementModel>> conditionnements{}; // the full new set
    // New base units in one former unit, when a product first gets a smaller base unit.
    std::optional<int> facteurConversion{};

    QJsonObject toJson() const;
    bool operator==(const ProduitUpdateRequest &) const = default;
};

} // namespace Kovalu::Models
