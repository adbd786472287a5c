/*
 * Rings the kitchen bell through the audio player and keeps its on/off switch in secure storage.
 * The two halves do not call each other: jouer() does not look at the switch, so reading
 * sonCuisineProvider first is left to whoever rings.
 */
#include "features/restaurant/restaurant.h"

#include "core/retours_sensoriels.h"
#include "core/storage/secure_storage_provider.h"
#include "core/storage/secure_storage_service.h"

namespace Kovalu::Restaurant {

Sonnerie::Sonnerie(std::shared_ptr<Platform::AudioPlayer> audio, std::function<bool()> disponible)
    : _audio(std::move(audio)), _disponible(std::move(disponible))
{
    // The lambda copies the member because the parameter has been moved from and is null by now.
    // The copy also keeps the player alive as long as the check itself.
    if (!_disponible)
        _disponible = [audio = _audio] { return audio && audio->sonDisponible(); };
}

bool Sonnerie::jouer()
{
    if (!_audio)
        return false;
    // When sound is unavailable the play call is skipped, yet the impact below still happens and
    // does not count in the result.
    const bool joue = _disponible() && _audio->jouer(QString::fromLatin1(kSonNouveauBon));
    _audio->impactFort();
    return joue;
}

const State::Provider<std::shared_ptr<Sonnerie>> sonnerieProvider{
    [](State::Ref &ref) { return std::make_shared<Sonnerie>(ref.watch(Core::audioPlayerProvider)); },
    {.name = QStringLiteral("sonnerie")}};

QCoro::Task<bool> SonCuisine::build()
{
    auto store = ref().read(Core::secureStorageProvider);
    try {
        auto lecture = store->getSonCuisine();
        const bool son = co_await std::move(lecture);
        co_return son;
    } catch (const Async::Cancelled &) {
        // Without this rethrow a cancelled read would come out as a switch that is on.
        throw;
    } catch (...) {
        co_return true;
    }
}

QCoro::Task<void> SonCuisine::changer(bool son)
{
    setState(State::AsyncValue<bool>::data(son));
    auto store = ref().container().read(Core::secureStorageProvider);
    try {
        auto ecriture = store->saveSonCuisine(son);
        co_await std::move(ecriture);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        // The switch holds for this run all the same.
    }
}

const State::AsyncNotifierProvider<SonCuisine> sonCuisineProvider{{.name = QStringLiteral("sonCuisine")}};

} // namespace Kovalu::Restaurant
