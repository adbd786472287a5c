/*
 * Loads the list-or-grid choice when the provider is built, and on a change publishes the new
 * value before writing it, so the display switches without waiting for the store.
 */
#include "features/caisse/vente_rapide/vente_en_liste.h"

#include "core/storage/secure_storage_provider.h"
#include "core/storage/secure_storage_service.h"

namespace Kovalu::Caisse {

QCoro::Task<bool> VenteEnListe::build()
{
    auto store = ref().read(Core::secureStorageProvider);
    try {
        auto lecture = store->getVenteEnListe();
        const bool liste = co_await std::move(lecture);
        co_return liste;
    } catch (const Async::Cancelled &) {
        // Rethrown ahead of the catch-all, which would otherwise turn a cancellation into an
        // ordinary answer of false.
        throw;
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<void> VenteEnListe::changer(bool liste)
{
    setState(State::AsyncValue<bool>::data(liste));
    auto store = ref().container().read(Core::secureStorageProvider);
    try {
        auto ecriture = store->saveVenteEnListe(liste);
        co_await std::move(ecriture);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        // The display holds for this run all the same.
    }
}

const State::AsyncNotifierProvider<VenteEnListe> venteEnListeProvider{{.name = QStringLiteral("venteEnListe")}};

} // namespace Kovalu::Caisse
