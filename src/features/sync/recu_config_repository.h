#pragma once

// A shop's receipt settings kept in step with the server's copy: the local row waits for upload
// while `synced` is false, and the server's copy is written only over a row that does not wait.
// Both writes are conditional on the row still being as it was read, so an edit made while a
// request was in flight is neither marked sent nor overwritten: it leaves with the next push.
// Earlier versions kept one copy on the device in the secure store: the first shop read without a
// row takes it over, and the key goes.
//   const ReceiptConfig reglages = co_await repository->load(boutiqueId); // defaults: no row written
//   co_await repository->save(boutiqueId, reglages);                     // waits for upload
//   const int envoyes = co_await repository->push(boutiqueId);          // 0 or 1
//   co_await repository->pull(boutiqueId);
#include "core/storage/secure_storage_provider.h"
#include "data/local/app_database_provider.h"
#include "data/models/receipt_config.h"
#include "data/remote/recu_config_api.h"
#include "framework/async/stream.h"
#include "framework/state/state.h"

#include <QCoroTask>

#include <memory>

namespace Kovalu::Sync {

class RecuConfigRepository {
public:
    // Works on `base`, the database it was made with, even after a change of mode.
    RecuConfigRepository(std::shared_ptr<Local::AppDatabase> base, std::shared_ptr<Remote::RecuConfigApi> api,
                         std::shared_ptr<Core::SecureStorageService> store = {});

    // The shop's row; else the device's old copy, moved into an unsynced row; else the defaults.
    QCoro::Task<Models::ReceiptConfig> load(QString boutiqueId);
    // Writes the nine fields, dated now and waiting for upload. Database failures propagate.
    QCoro::Task<void> save(QString boutiqueId, Models::ReceiptConfig reglages);
    // The shop's settings after each change of its row; none while there is no row.
    Async::Stream<std::optional<Models::ReceiptConfig>> watch(QString boutiqueId);

    // 0 when the shop's settings do not wait; otherwise sends them and answers 1. Failures are
    // `AppException` kinds.
    QCoro::Task<int> push(QString boutiqueId);
    // Stores the server's copy as synchronised unless the local row waits for upload.
    QCoro::Task<void> pull(QString boutiqueId);

private:
    std::shared_ptr<Local::AppDatabase> _base;
    std::shared_ptr<Remote::RecuConfigApi> _api;
    std::shared_ptr<Core::SecureStorageService> _store;
};

extern const State::Provider<std::shared_ptr<RecuConfigRepository>> recuConfigRepositoryProvider;

} // namespace Kovalu::Sync
