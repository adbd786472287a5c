#pragma once

// The current shop's receipt settings as every reader watches them (receipt header, document
// header, settings screens). Follows the shop's row, so a pull or an edit elsewhere shows at once;
// commands return once the local write is done and ask for an upload without waiting for it.
//   const auto reglages = ref.watch(receiptConfigProvider);              // AsyncValue<ReceiptConfig>
//   co_await container.read(receiptConfigProvider.notifier()).save(modifies);
#include "data/models/receipt_config.h"
#include "framework/async/clock.h"
#include "framework/state/state.h"
#include "shared/documents/entete_boutique.h"

#include <QCoroTask>

#include <functional>

namespace Kovalu::Sync {

class ReceiptConfigNotifier : public State::AsyncNotifier<Models::ReceiptConfig> {
public:
    QCoro::Task<Models::ReceiptConfig> build() override;

    // No current shop: nothing changes. A database failure propagates and leaves the state.
    QCoro::Task<void> save(Models::ReceiptConfig reglages);
    // The defaults with the current brand colours kept; saved when a shop is current.
    QCoro::Task<void> reset();
};

inline const State::AsyncNotifierProvider<ReceiptConfigNotifier> receiptConfigProvider{
    {.name = QStringLiteral("receiptConfig")}};

// The current shop's header as documents print it, from what the receipt settings and the shop
// record hold now (the default settings while they load, no record while it loads); never waits.
//   const auto entete = enteteBoutique(container);
Shared::Documents::EnteteBoutique enteteBoutique(State::ProviderContainer &container);

// Gives a document's header the shop's current brand colours and logo source just before the PDF
// is made, so that a header built elsewhere (a sale summary carries no colours) is tinted like the
// shop's documents. Settings or shop record that do not come within 3 s count as absent; without a
// container the header is given back unchanged.
//   const MarqueBoutique marque = marqueBoutique(&container);   // when the sheet opens
//   const auto entete = co_await marque(donnees.boutique);
using MarqueBoutique = std::function<QCoro::Task<Shared::Documents::EnteteBoutique>(Shared::Documents::EnteteBoutique)>;
MarqueBoutique marqueBoutique(State::ProviderContainer *container, Async::Clock &horloge = Async::systemClock());

} // namespace Kovalu::Sync
