#pragma once

// The maker's supplies shop under "/shop/": the catalogue of printers, paper rolls and
// accessories, and the recording of an order. Unguarded: failures reach the caller as the raw
// Http::Error (the shop screen shows the server's message on a 422).
//   const auto produits = co_await shop.getProduits();
//   co_await shop.createCommande(boutiqueId, u"Awa"_s, idLocal, lignes);
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/network/dio_provider.h"
#include "data/remote/server_link.h"

namespace Kovalu::Remote {

struct ShopApiProduit {
    QString id{};
    QString nom{};
    QString description{};
    QString tagline{}; // a short selling line
    double prix = 0;
    std::optional<double> ancienPrix{}; // the price before a reduction
    QString categorie = QStringLiteral("ACCESSOIRES");
    QString icone = QStringLiteral("print");
    QStringList specs{};
    int stock = 0;
    bool isNew = false;
    bool isPopulaire = false;
    std::optional<QString> imageUrl{};

    // Throws Json::JsonFormatError for a "stock" that is not an integer.
    static ShopApiProduit fromJson(const QJsonObject &objet);
    bool operator==(const ShopApiProduit &) const = default;
};

class ShopApi {
public:
    explicit ShopApi(std::shared_ptr<Http::HttpClient> http) : _link(std::move(http)) {}

    // Active products only; an answer without a body gives none.
    QCoro::Task<QList<ShopApiProduit>> getProduits() const;
    // The lines go unchanged; the answer object, empty when the answer has no body.
    QCoro::Task<QJsonObject> createCommande(std::optional<QString> boutiqueId, QString clientNom, QString idLocal,
                                            QJsonArray lignes) const;

    static QJsonObject corpsCommande(const std::optional<QString> &boutiqueId, const QString &clientNom,
                                     const QString &idLocal, const QJsonArray &lignes);

private:
    ServerLink _link;
};

extern const State::Provider<std::shared_ptr<ShopApi>> shopApiProvider;

} // namespace Kovalu::Remote
