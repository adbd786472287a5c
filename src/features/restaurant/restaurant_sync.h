#pragma once

// The restaurant's side of the checkout: which table order is being cashed in, and the release of
// an order whose cash-in was given up. While the restaurant service loads an order into the
// checkout it raises its loading flag, and a change of the checkout's order then releases nothing.
//   sync->setChargementEnCaisse(true); … load the lines and the order … sync->setChargementEnCaisse(false);
// This holds the releases asked for; telling the server, the reservations themselves and the
// restaurant's synchronisation loop come with the restaurant service.
#include "framework/state/state.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace Kovalu::Restaurant {

// The order held by the checkout: its identifier and the table's label (may be empty), shown
// before ": encaissez pour libérer la table.".
struct CommandeEnCaisse {
    QString commandeId{};
    QString libelle{};

    bool operator==(const CommandeEnCaisse &) const = default;
};

class RestaurantSync {
public:
    // Gives up the order's cash-in reservation; never fails and nobody waits for it.
    void libererEncaissement(const QString &commandeId);
    // The releases asked for so far, oldest first.
    const QStringList &liberationsDemandees() const { return _liberations; }

    bool chargementEnCaisse() const { return _chargement; }
    void setChargementEnCaisse(bool enCours) { _chargement = enCours; }

private:
    QStringList _liberations;
    bool _chargement = false;
};

// The fields of each table order changed on this device since the server last accepted it, so
// that a send carries only those; with nothing noted, an order is sent whole. One record for the
// whole process (`suiviEnvois()`), forgotten when the session ends.
class SuiviEnvois {
public:
    void noterChangement(const QString &commandeId, const QString &champ);
    // None when nothing was noted since the last accepted send.
    std::optional<QSet<QString>> champsChanges(const QString &commandeId) const;
    void envoiAccepte(const QString &commandeId) { _changes.remove(commandeId); }
    void vider() { _changes.clear(); }

private:
    QHash<QString, QSet<QString>> _changes;
};

SuiviEnvois &suiviEnvois();

inline const State::Provider<std::shared_ptr<RestaurantSync>> restaurantSyncProvider{
    [](State::Ref &) { return std::make_shared<RestaurantSync>(); }, {.name = QStringLiteral("restaurantSync")}};

} // namespace Kovalu::Restaurant
