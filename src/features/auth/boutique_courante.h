#pragma once

// The shop the user works in, which scopes nearly every list, query, sale and request. An owner
// works in the stored active shop, else the shop remembered for their account on this device,
// else the session's, else the first the server lists (written as the active shop); staff work in
// the shop remembered for their account, else the session's. A remembered shop is checked against
// the server in the background and replaced when the server no longer lists it.
//   const auto boutique = ref.watch(currentBoutiqueIdProvider);   // AsyncValue<optional<QString>>
//   co_await choisirBoutiqueActive(container, boutiqueId);        // every watcher recomputes
// An owner with nothing stored and the server out of reach has no shop until the network comes
// back; resolution then runs again by itself.
#include "data/models/boutique_model.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace Kovalu::Auth {

// Nothing while nobody is signed in; loading while the stored session is read back.
extern const State::FutureProvider<std::optional<QString>> currentBoutiqueIdProvider;

// For a stream provider of the current shop's rows: silent while the shop is being worked out,
// `T{}` without one, else `suivre(boutiqueId)`; the provider recomputes when the shop changes.
//   return Auth::fluxDeLaBoutique<std::vector<LocalTier>>(ref, [&](const QString &b) { return base->watchTiers(b); });
template <typename T, typename Suivre>
Async::Stream<T> fluxDeLaBoutique(State::Ref &ref, Suivre &&suivre)
{
    const auto boutique = ref.watch(currentBoutiqueIdProvider);
    if (boutique.isLoading() && !boutique.hasValue())
        return Async::Stream<T>::never();
    if (!boutique.hasValue() || !*boutique.valueOrNull())
        return Async::Stream<T>::just({});
    return suivre(**boutique.valueOrNull());
}

// The shops the server lists for the signed-in account, in its order; none without a user.
// Failures are the provider's error (screens show their error view).
extern const State::FutureProvider<QList<Models::BoutiqueModel>> mesBoutiquesProvider;

// The current shop's record from the server list, or nothing (no current shop, or not listed).
extern const State::FutureProvider<std::optional<Models::BoutiqueModel>> boutiqueInfoProvider;

// Makes `boutiqueId` the current shop of the signed-in account and recomputes the current shop;
// nothing without a user. A failed write reaches the caller and changes nothing.
QCoro::Task<void> choisirBoutiqueActive(State::ProviderContainer &container, QString boutiqueId);

} // namespace Kovalu::Auth
