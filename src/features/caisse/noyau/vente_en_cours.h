#pragma once

// The sale in progress at the till, as application-wide providers that live as long as the
// container: the cart (panier_notifier.h), the tier (tarif.h), the exchange credit
// (avoir_echange.h), and here the global discount, the customer, the quote and the restaurant
// order being cashed in, and the busy flag of the recording. `reinitialiserCaisse` puts all of
// them back to their starting values.
//   choisirTarif(container, Stock::Tarif::grossiste);   // reprices the cart
#include "data/local/local_tier.h"
#include "features/caisse/noyau/tarif.h"
#include "features/restaurant/restaurant.h"
#include "framework/state/state.h"

#include <QString>

#include <optional>

namespace Kovalu::Caisse {

// In percent; screens clamp what they store to 0..100.
inline const State::StateProvider<double> remiseGlobaleProvider{[](State::Ref &) { return 0.0; },
                                                               {.name = QStringLiteral("remiseGlobale")}};

inline const State::StateProvider<std::optional<Local::LocalTier>> clientSelectionneProvider{
    [](State::Ref &) { return std::optional<Local::LocalTier>(); }, {.name = QStringLiteral("clientSelectionne")}};

// The quote being turned into a sale: its server identifier, and the reference its banner shows
// as "Devis " + reference.
struct DevisEnCaisse {
    QString id{};
    QString reference{};

    bool operator==(const DevisEnCaisse &) const = default;
};

inline const State::StateProvider<std::optional<DevisEnCaisse>> devisEnCaisseProvider{
    [](State::Ref &) { return std::optional<DevisEnCaisse>(); }, {.name = QStringLiteral("devisEnCaisse")}};

// True while a sale is being recorded.
inline const State::StateProvider<bool> caisseLoadingProvider{[](State::Ref &) { return false; },
                                                             {.name = QStringLiteral("caisseLoading")}};

// The restaurant order being cashed in. It clears itself when the cart empties; leaving an order
// (for another one or for none) gives up its cash-in reservation, except while the restaurant
// service is itself loading an order into the checkout.
class CommandeEnCaisseNotifier : public State::Notifier<std::optional<Restaurant::CommandeEnCaisse>> {
public:
    std::optional<Restaurant::CommandeEnCaisse> build() override;
    void set(std::optional<Restaurant::CommandeEnCaisse> commande);
};

inline const State::NotifierProvider<CommandeEnCaisseNotifier> commandeEnCaisseProvider{
    {.name = QStringLiteral("commandeEnCaisse")}};

// Makes `tarif` the tier of the sale and reprices the cart; the tier already chosen changes nothing.
void choisirTarif(State::ProviderContainer &container, Stock::Tarif tarif);

} // namespace Kovalu::Caisse
