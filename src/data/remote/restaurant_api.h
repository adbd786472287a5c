#pragma once

// The restaurant data that the devices of one restaurant share under "/restaurant": table orders
// with their lines, payments and discounts, the tables, the menu's option groups and sold-out
// marks (the MenuApi part), the day's journal, and the reservation of an order's cash-in by one
// device. Guarded: failures arrive as Core::AppException kinds, which the restaurant's
// synchronisation reacts to (forbidden: send again cautiously; conflict; not found).
//   const QJsonObject serveur = co_await restaurant.envoyerCommande(boutiqueId, envoi);
//   const ChangementsCommandes page = co_await restaurant.changements(boutiqueId, depuis);
//   const MenuServeur menu = co_await restaurant.menu(boutiqueId);
// Money goes out as text with two decimals, instants as UTC ISO-8601.
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/network/dio_provider.h"
#include "data/remote/envoi_commande.h"
#include "data/remote/groupe_options.h"
#include "data/remote/server_link.h"

namespace Kovalu::Remote {

struct MenuServeur {
    QList<GroupeOptions> groupes{};
    QStringList epuises{}; // products marked sold out

    // A group that cannot be read is left out (and logged); throws Json::JsonFormatError when
    // "groupes" or "epuises" is not a list.
    static MenuServeur fromJson(const QJsonObject &objet);
    bool operator==(const MenuServeur &) const = default;
};

// One page of order changes.
struct ChangementsCommandes {
    QString maintenant{}; // the server's present instant: the next "depuis"
    QList<QJsonObject> commandes{};
    bool suite = false; // more changes wait: ask again at once

    // Throws Json::JsonFormatError when "maintenant" is not a text or "commandes" not a list.
    static ChangementsCommandes fromJson(const QJsonObject &objet);
    bool operator==(const ChangementsCommandes &) const = default;
};

// The menu's operations; every RestaurantApi has them.
class MenuApi {
public:
    explicit MenuApi(std::shared_ptr<Http::HttpClient> http) : _link(std::move(http)) {}

    QCoro::Task<MenuServeur> menu(QString boutiqueId) const;
    QCoro::Task<MenuServeur> enregistrerGroupes(QString boutiqueId, QList<GroupeOptions> groupes) const;
    QCoro::Task<MenuServeur> marquerEpuise(QString boutiqueId, QString produitId, bool epuise) const;
    // The entries of that local day.
    QCoro::Task<QList<QJsonObject>> journal(QString boutiqueId, QDate jour) const;

    static QJsonObject corpsGroupes(const QString &boutiqueId, const QList<GroupeOptions> &groupes);

protected:
    ServerLink _link;
};

class RestaurantApi : public MenuApi {
public:
    using MenuApi::MenuApi;

    // The order as the server now holds it, unchanged.
    QCoro::Task<QJsonObject> envoyerCommande(QString boutiqueId, EnvoiCommande envoi) const;
    // Without a previous visit, every order the server keeps.
    QCoro::Task<ChangementsCommandes> changements(QString boutiqueId, std::optional<QString> depuis = std::nullopt) const;
    // Takes the order's cash-in for this device, or gives it back with `liberer`. A reservation
    // held by another device comes back as the conflict kind.
    QCoro::Task<void> reserverEncaissement(QString boutiqueId, QString commandeId, QString jeton,
                                           bool liberer = false) const;
    QCoro::Task<QList<QJsonObject>> tables(QString boutiqueId) const;
    QCoro::Task<QList<QJsonObject>> enregistrerTables(QString boutiqueId, QList<TableEnvoyee> tables) const;

    static QJsonObject corpsCommande(const QString &boutiqueId, const EnvoiCommande &envoi);
    static QJsonObject corpsTables(const QString &boutiqueId, const QList<TableEnvoyee> &tables);
};

extern const State::Provider<std::shared_ptr<RestaurantApi>> restaurantApiProvider;

} // namespace Kovalu::Remote
