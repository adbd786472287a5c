#pragma once

// A shop's receipt settings kept in step with the server's copy: the local row waits for upload
// while `synced` is false, and the server's copy is written only over a row that does not wait.
// Both writes are conditional on the row still being as it was read, so an edit made while a
// request was in flight is neither marked sent nor overwritten: it leaves with the next push.
//   const int envoyes = co_await repository->push(boutiqueId); // 0 or 1
//   co_await repository->pull(boutiqueId);
#include "data/local/app_database_provider.h"
#include "data/remote/recu_config_api.h"
#include "framework/state/state.h"

#include <QCoroTask>

#include <memory>

namespace Kovalu::Sync {

class RecuConfigRepository {
public:
    // Works on `base`, the database it was made with, even after a change of mode.
    RecuConfigRepository(std::shared_ptr<Local::AppDatabase> base, std::shared_ptr<Remote::RecuConfigApi> api);

    // 0 when the shop's settings do not wait; otherwise sends them and answers 1. Failures are
    // `AppException` kinds.
    QCoro::Task<int> push(QString boutiqueId);
    // Stores the server's copy as synchronised unless the local row waits for upload.
    QCoro::Task<void> pull(QString boutiqueId);

private:
    std::shared_ptr<Local::AppDatabase> _base;
    std::shared_ptr<Remote::RecuConfigApi> _api;
};

inline const State::Provider<std::shared_ptr<RecuConfigRepository>> recuConfigRepositoryProvider{
    [](State::Ref &ref) {
        return std::make_shared<RecuConfigRepository>(ref.watch(Local::appDatabaseProvider),
                                                      ref.watch(Remote::recuConfigApiProvider));
    },
    {.name = QStringLiteral("recuConfigRepository")}};

} // namespace Kovalu::Sync
