/*
 * Turns the connectivity object's change signal into a stream of connection lists.
 */
#include "core/connexions.h"

namespace Kovalu::Core {

using Platform::Connectivity;
using Platform::TypeConnexion;

const State::Provider<std::shared_ptr<Connectivity>> connectivityProvider{
    [](State::Ref &) -> std::shared_ptr<Connectivity> { return std::make_shared<Platform::SystemConnectivity>(); },
    {.name = QStringLiteral("connectivity")}};

const State::StreamProvider<QList<TypeConnexion>> connexionsProvider{
    [](State::Ref &ref) {
        auto connectivite = ref.watch(connectivityProvider);
        return Async::Stream<QList<TypeConnexion>>([connectivite](Async::Emitter<QList<TypeConnexion>> out) {
            // Connected before the first list goes out, so a change raised while that list is
            // being handled is not missed.
            auto suivi = QObject::connect(connectivite.get(), &Connectivity::connexionsChanged, connectivite.get(),
                                          [out](const QList<TypeConnexion> &liste) { out.value(liste); });
            out.value(connectivite->connexions());
            // Ends the signal connection when the stream is dropped; the captured pointer keeps
            // the sender alive until then.
            return std::function<void()>([connectivite, suivi] { QObject::disconnect(suivi); });
        });
    },
    {.name = QStringLiteral("connexions")}};

} // namespace Kovalu::Core
