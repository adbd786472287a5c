#pragma once

// The rest of the sale in progress at the till, as application-wide providers that live as long
// as the container: the tier (tarif.h), and here the restaurant order being cashed in and the busy
// flag of the recording; the cart, the customer, the global discount, the quote and the exchange
// credit are in panier_notifier.h, etat_vente.h and avoir_echange.h. `reinitialiserCaisse`
// (caisse_state.h) puts all of them back to their starting values.
//   choisirTarif(container, Catalogue::Tarif::grossiste);   // reprices the cart
#include "features/caisse/noyau/tarif.h"
#include "features/restaurant/restaurant.h"
#include "framework/state/state.h"

#include <optional>

namespace Kovalu::Caisse {

// True while a sale is being recorded.
extern const State::StateProvider<bool> caisseLoadingProvider;

// The restaurant order being cashed in. It clears itself when the cart empties; leaving an order
// (for another one or for none) gives up its cash-in reservation, except while the restaurant
// service is itself loading an order into the checkout.
class CommandeEnCaisseNotifier : public State::Notifier<std::optional<Restaurant::CommandeEnCaisse>> {
public:
    std::optional<Restaurant::CommandeEnCaisse> build() override;
    void set(std::optional<Restaurant::CommandeEnCaisse> commande);
};

extern const State::NotifierProvider<CommandeEnCaisseNotifier> commandeEnCaisseProvider;

// A code the quick sale hands over to the full checkout, which takes it (and clears it) once shown:
// a serial unit or a packaging barcode, which only the full checkout sells.
extern const State::StateProvider<std::optional<QString>> codeRemisProvider;

// Makes `tarif` the tier of the sale and reprices the cart; the tier already chosen changes nothing.
void choisirTarif(State::ProviderContainer &container, Catalogue::Tarif tarif);

} // namespace Kovalu::Caisse
