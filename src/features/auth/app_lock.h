#pragma once

// The till lock: while it is on, the whole application hides behind the code screen until the
// signed-in person types their 4-digit code again (checked against the hash the last code sign-in
// stored). Staff accounts with a stored code start locked and lock after more than 60 s in the
// background; anyone with a code may lock by hand. From the fifth wrong code each try waits,
// doubling the wait; the tenth signs the user out. The state survives a restart, under
// `kovalu_verrou` as "locked|failures|next try in epoch ms".
//   const bool verrouille = ref.watch(appLockProvider);
//   co_await container.read(appLockProvider.notifier()).unlock(code);
#include "data/models/session_user.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QDateTime>

#include <chrono>
#include <memory>
#include <optional>

namespace Kovalu::Auth {

struct AppLockPolicy {
    static constexpr std::chrono::milliseconds kDelaiFond{60'000};
    // Only staff, only with a stored code, only after strictly more than 60 s away.
    static bool shouldLock(std::chrono::milliseconds fond, bool hashPresent, std::chrono::milliseconds maintenant,
                           const Models::SessionUser &user);
};

class AppLockNotifier : public State::Notifier<bool> {
public:
    static constexpr int kEssaisAvantAttente = 5;
    static constexpr int kEssaisAvantDeconnexion = 10;

    ~AppLockNotifier() override { *_vivant = false; }
    bool build() override;

    void onAppPaused();
    QCoro::Task<void> onAppResumed();
    // False, with nothing changed, when no code is stored.
    QCoro::Task<bool> verrouiller();
    // True when the till is open again.
    QCoro::Task<bool> unlock(QString code);

    // Whole seconds before the next try may be made, rounded up; 0 when none is pending.
    int secondesAvantEssai() const;
    int echecs() const { return _echecs; }
    // The last refused try found no code to check against (missing or unreadable): the till
    // stays shut and only signing out opens it.
    bool codeIntrouvable() const { return _codeIntrouvable; }

    // The wait that follows the `echecs`th wrong code (none below five).
    static std::chrono::seconds attenteApres(int echecs);

private:
    QCoro::Task<void> verrouillerAuDemarrage(Models::SessionUser user);
    QCoro::Task<std::optional<QString>> lirePinHash();
    void poser(bool verrouille);
    void enregistrer();
    void fixerProchainEssai(std::optional<std::chrono::milliseconds> attente);

    std::optional<std::chrono::milliseconds> _fond; // monotonic instant of going to the background
    int _echecs = 0;
    // Held on both clocks: the wall one is what a restart reads back, the monotonic one what this
    // run enforces, so that setting the machine's clock forward skips nothing.
    std::optional<QDateTime> _prochainEssai;
    std::optional<std::chrono::milliseconds> _prochainEssaiMonotone;
    bool _demarrageTraite = false;
    bool _premiereNotification = true;
    bool _codeIntrouvable = false;
    // Lowered with the notifier: a store read still running finds it gone.
    std::shared_ptr<bool> _vivant = std::make_shared<bool>(true);
};

extern const State::NotifierProvider<AppLockNotifier> appLockProvider;

} // namespace Kovalu::Auth
