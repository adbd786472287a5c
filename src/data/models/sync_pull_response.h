#pragma once

// The answer of GET "/sync/pull": one shop's catalogue in a light form, products with their
// packaging levels and categories. One bad product or category makes the whole answer unreadable
// (Json::JsonFormatError), so a pull never applies half a catalogue.
#include <optional>

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "data/models/conditionnement_model.h"

namespace Kovalu::Models {

struct ProduitModelLite {
    QString id{};
    QString nom{};
    std::optional<double> prixAchatMoyen{}; // none: keep the device's own average price
    double prixVenteSuggere = 0;
    std::optional<double> prixGrossiste{};
    std::optional<double> prixRevendeur{};
    int stockActuel = 0;
    int stockAlerte = 0;
    std::optional<QString> categorieId{};
    std::optional<QString> imageUrl{};
    std::optional<QString> codeBarre{};
    bool gereParSerie = false;
    bool suiviStock = true;
    std::optional<QString> modeleId{};
    std::optional<QString> variante{};
    std::optional<QString> unite{};
    QList<ConditionnementModel> conditionnements{};

    static ProduitModelLite fromJson(const QJsonObject &object);
    QJsonObject toJson() const;

    bool operator==(const ProduitModelLite &) const = default;
};

struct CategorieModelLite {
    QString id{};
    QString nom{};
    std::optional<QString> poste{};
    std::optional<QString> parentId{};
    std::optional<QString> couleur{};

    static CategorieModelLite fromJson(const QJsonObject &object);
    QJsonObject toJson() const;

    bool operator==(const CategorieModelLite &) const = default;
};

struct SyncPullResponse {
    QString boutiqueId{};
    QList<ProduitModelLite> produits{};
    QList<CategorieModelLite> categories{};
    QDateTime serverTime{};

    // Throws Json::JsonFormatError.
    static SyncPullResponse fromJson(const QJsonObject &object);
    QJsonObject toJson() const;

    bool operator==(const SyncPullResponse &) const = default;
};

} // namespace Kovalu::Models
