#pragma once

// The restaurant's side of the checkout: which table order is being cashed in, and the release of
// an order whose cash-in was given up. While the restaurant service loads an order into the
// checkout it raises its loading flag, and a change of the checkout's order then releases nothing.
//   sync->setChargementEnCaisse(true); … load the lines and the order … sync->setChargementEnCaisse(false);
// This holds the releases asked for; telling the server, the reservations themselves and the
// restaurant's synchronisation loop come with the restaurant service.
#include "framework/state/state.h"

#include <QString>
#include <QStringList>

#include <memory>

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
    // The order's cash-in ended with a sale: its reservation is dropped without telling the
    // server, so that clearing the order from the checkout releases nothing.
    void encaissementTermine(const QString &commandeId);
    // Asks for a restaurant synchronisation soon (the loop comes with the restaurant service).
    void bientot() { ++_synchronisationsDemandees; }
    // The releases asked for so far, oldest first.
    const QStringList &liberationsDemandees() const { return _liberations; }
    const QStringList &encaissementsTermines() const { return _termines; }
    int synchronisationsDemandees() const { return _synchronisationsDemandees; }

    bool chargementEnCaisse() const { return _chargement; }
    void setChargementEnCaisse(bool enCours) { _chargement = enCours; }

private:
    QStringList _liberations;
    QStringList _termines;
    int _synchronisationsDemandees = 0;
    bool _chargement = false;
};

inline const State::Provider<std::shared_ptr<RestaurantSync>> restaurantSyncProvider{
    [](State::Ref &) { return std::make_shared<RestaurantSync>(); }, {.name = QStringLiteral("restaurantSync")}};

} // namespace Kovalu::Restaurant
