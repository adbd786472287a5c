/*
 * Builds the shared database for the current mode, gives it the application's clock before anyone
 * receives it, and closes it on disposal.
 */
#include "data/local/app_database_provider.h"

#include "core/formation/mode_formation.h"
#include "core/horloge.h"

namespace Kovalu::Local {

const State::Provider<std::shared_ptr<AppDatabase>> appDatabaseProvider{
    [](State::Ref &ref) {
        // Watched, unlike the clock, so a mode change rebuilds the database.
        const bool formation = ref.watch(Core::modeFormationProvider);
        auto db = formation ? std::shared_ptr<AppDatabase>(AppDatabase::formation()) : std::make_shared<AppDatabase>();
        db->setHorloge(ref.read(Core::horlogeProvider));
        ref.onDispose([db] { db->close(); });
        return db;
    },
    {.name = QStringLiteral("appDatabase")}};

} // namespace Kovalu::Local
