#pragma once

// The answer of POST "/sync/push": one result per sale, expense and movement the server took or
// already had, named by the device identifier sent, and the stock alerts it raised. A missing or
// null list is empty; any malformed result makes the whole answer unreadable (Json::JsonFormatError),
// so the engine keeps every local row waiting rather than marking some of them sent.
#include <optional>

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace Kovalu::Models {

struct RecuLigne {
    QString nom{};
    int quantite = 0;
    double prixUnitaire = 0;
    double totalLigne = 0;

    static RecuLigne fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
    bool operator==(const RecuLigne &) const = default;
};

struct RecuOut {
    QString venteId{};
    QString numero{}; // text here, unlike VentePushResult::numero
    QString boutiqueNom{};
    QDateTime dateVente{};
    QString modePaiement{};
    QList<RecuLigne> lignes{};
    double montantTotal = 0;
    std::optional<QString> clientNom{};

    static RecuOut fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
    bool operator==(const RecuOut &) const = default;
};

struct VentePushResult {
    QString idLocal{};
    QString venteId{};
    std::optional<int> numero{};
    bool dejaSynchronisee = false;
    bool signaleProprietaire = false;
    std::optional<QString> avertissement{};
    std::optional<RecuOut> recu{};

    static VentePushResult fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
    bool operator==(const VentePushResult &) const = default;
};

struct DepensePushResult {
    QString idLocal{};
    std::optional<QString> transactionId{};
    bool dejaSynchronisee = false;

    static DepensePushResult fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
    bool operator==(const DepensePushResult &) const = default;
};

struct MouvementStockPushResult {
    QString idLocal{};
    QString mouvementId{};
    bool dejaSynchronise = false; // key "deja_synchronise", without the final "e" of sales
    std::optional<int> stockActuel{};
    std::optional<QString> avertissement{}; // becomes an informative incident

    static MouvementStockPushResult fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
    bool operator==(const MouvementStockPushResult &) const = default;
};

struct AlerteStockItem {
    QString produitId{};
    QString nom{};
    int stockActuel = 0;
    int stockAlerte = 0;
    bool enRupture = false;

    static AlerteStockItem fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
    bool operator==(const AlerteStockItem &) const = default;
};

struct SyncPushResponse {
    QList<VentePushResult> ventes{};
    QList<DepensePushResult> depenses{};
    QList<MouvementStockPushResult> mouvementsStock{};
    QList<AlerteStockItem> alertesStock{};

    // Throws Json::JsonFormatError.
    static SyncPushResponse fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
    bool operator==(const SyncPushResponse &) const = default;
};

} // namespace Kovalu::Models
