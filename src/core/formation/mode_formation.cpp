/*
 * Loads the saved training flag at start-up and supplies the providers that carry it onward. The
 * state provider takes its first value from the start-up provider, which is false unless
 * overridden.
 */
#include "core/formation/mode_formation.h"

#include "core/storage/secure_storage_service.h"

namespace Kovalu::Core {

QCoro::Task<bool> lireModeFormationAuDemarrage(std::shared_ptr<Platform::SecureStorage> storage)
{
    try {
        if (!storage)
            co_return false;
        SecureStorageService service(std::move(storage));
        co_return co_await service.getModeFormation();
    } catch (const Async::Cancelled &) {
        // Cancellation says nothing about the flag, so it must reach the awaiting caller; the
        // catch-all below would turn it into false.
        throw;
    } catch (...) {
        co_return false;
    }
}

} // namespace Kovalu::Core

namespace Kovalu::Core {

const State::Provider<bool> formationAuDemarrageProvider{[](State::Ref &) { return false; },
                                                         {.name = QStringLiteral("formationAuDemarrage")}};

const State::StateProvider<bool> modeFormationProvider{
    [](State::Ref &ref) { return ref.read(formationAuDemarrageProvider); }, {.name = QStringLiteral("modeFormation")}};

} // namespace Kovalu::Core
