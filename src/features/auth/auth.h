#pragma once

// Who is signed in. The state is loading while the stored session is read back from the secure
// store at start, then the `SessionUser` (a stored token with role and name) or nobody.
//   const auto auth = ref.watch(authStateProvider);        // AsyncValue<std::optional<SessionUser>>
//   co_await ref.read(authStateProvider.notifier()).onSessionExpired();
// Sign-in, sign-out and the till lock arrive with the accounts screens; this holds what the
// application core needs of them.
#include "data/models/session_user.h"
#include "framework/state/state.h"

#include <QCoroTask>

#include <functional>

#include <optional>

namespace Kovalu::Auth {

class AuthNotifier : public State::AsyncNotifier<std::optional<Models::SessionUser>> {
public:
    QCoro::Task<std::optional<Models::SessionUser>> build() override;

    // Nothing when nobody is signed in; otherwise ends training mode, remembers the sign-in method
    // to offer again, deletes the session keys and the local rows already sent (when nothing waits
    // for upload) and signs the user out. Safe to call repeatedly.
    QCoro::Task<void> onSessionExpired();

private:
    static QCoro::Task<void> oublierDonneesEnvoyees(State::ProviderContainer &container);
};

// What must end before an expired session is signed out (training mode, whose service sits
// above this feature); the application puts it in place at start-up. Nothing by default.
using AvantFinDeSession = std::function<QCoro::Task<void>(State::ProviderContainer &)>;
inline const State::Provider<AvantFinDeSession> avantFinDeSessionProvider{
    [](State::Ref &) -> AvantFinDeSession { return [](State::ProviderContainer &) -> QCoro::Task<void> { co_return; }; },
    {.name = QStringLiteral("avantFinDeSession")}};

inline const State::AsyncNotifierProvider<AuthNotifier> authStateProvider{{.name = QStringLiteral("authState")}};

// The sign-in method ("pin", "email" or "google") to offer again after the session expired.
inline const State::StateProvider<std::optional<QString>> sessionExpiredProvider{
    [](State::Ref &) { return std::optional<QString>(); }, {.name = QStringLiteral("sessionExpired")}};

// The shop the user works in, or nothing; loading while the stored session is read back.
extern const State::FutureProvider<std::optional<QString>> currentBoutiqueIdProvider;

} // namespace Kovalu::Auth
