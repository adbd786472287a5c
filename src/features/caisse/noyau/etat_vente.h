#pragma once

// What the sale in progress holds besides its cart, as other features set it: the global
// discount, the customer and the quote being turned into a sale. The tier, the restaurant order and
// the busy flag are in vente_en_cours.h, the exchange credit in avoir_echange.h.
//   container.read(remiseGlobaleProvider.notifier()).set(10.0);
#include "data/local/local_tier.h"
#include "framework/state/state.h"

#include <QString>

#include <optional>

namespace Kovalu::Caisse {

// In percent; screens clamp what they store to 0..100.
extern const State::StateProvider<double> remiseGlobaleProvider;

extern const State::StateProvider<std::optional<Local::LocalTier>> clientSelectionneProvider;

// The quote being turned into a sale: its server identifier, and the reference its banner shows
// as "Devis " + reference.
struct DevisEnCaisse {
    QString id{};
    QString reference{};

    bool operator==(const DevisEnCaisse &) const = default;
};

extern const State::StateProvider<std::optional<DevisEnCaisse>> devisEnCaisseProvider;

} // namespace Kovalu::Caisse
