#pragma once

// The synchronisation engine as the rest of the application sees it. Until the engine lands it
// has nothing to send: no feature writes records waiting for upload yet, so a push completes at
// once and the start-up work of a signed-in user only logs that it ran.
//   co_await ref.read(syncServiceProvider)->pushPending();
#include "framework/state/state.h"

#include <QCoroTask>

#include <memory>

namespace Kovalu::Sync {

class SyncService {
public:
    virtual ~SyncService() = default;
    // Sends every record waiting for upload, all shops together; may fail.
    virtual QCoro::Task<void> pushPending();
};

inline const State::Provider<std::shared_ptr<SyncService>> syncServiceProvider{
    [](State::Ref &) { return std::make_shared<SyncService>(); }, {.name = QStringLiteral("syncService")}};

// The start-up work of the signed-in user (first full synchronisation); watched while a user is
// signed in, it follows the signed-in user by itself.
extern const State::FutureProvider<bool> syncInitProvider;

} // namespace Kovalu::Sync
