#pragma once

// The current shop's receipt settings as every reader watches them (receipt header, document
// header, settings screens). Follows the shop's row, so a pull or an edit elsewhere shows at once;
// commands return once the local write is done and ask for an upload without waiting for it.
//   const auto reglages = ref.watch(receiptConfigProvider);              // AsyncValue<ReceiptConfig>
//   co_await container.read(receiptConfigProvider.notifier()).save(modifies);
#include "data/models/receipt_config.h"
#include "framework/state/state.h"

#include <QCoroTask>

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

} // namespace Kovalu::Sync
