/*
 * Keeps the till lock as the notifier's boolean state, together with the count of wrong codes and
 * the instant of the next allowed try. The first settled session decides whether to lock at
 * startup; later locks come from a long absence or by hand, and unlock() is the way back with a
 * code. poser() changes the state and saves all three values, while fixerProchainEssai() leaves
 * saving to its caller. Store reads suspend, so each path that uses members after one first checks
 * its own copy of _vivant.
 */
#include "features/auth/app_lock.h"

#include "core/horloge.h"
#include "core/storage/secure_storage_provider.h"
#include "core/utils/pin_hasher.h"
#include "features/auth/auth.h"
#include "features/auth/deconnexion.h"
#include "framework/async/task.h"
#include "framework/ui/next_turn.h"

#include <QCoreApplication>
#include <QDebug>
#include <QStringList>

namespace Kovalu::Auth {

using std::chrono::milliseconds;

namespace {

using EtatSession = State::AsyncValue<std::optional<Models::SessionUser>>;

// Loading, failed without a value and signed out all give none. A reload gives none even if an
// earlier user is still held, so callers that must tell it from a sign-out test isLoading()
// themselves.
std::optional<Models::SessionUser> utilisateurDe(const EtatSession &etat)
{
    if (etat.isLoading() || !etat.hasValue())
        return std::nullopt;
    return *etat.valueOrNull();
}

} // namespace

// Both instants come from the monotonic clock. Exactly 60 000 ms away does not lock; 60 001 ms
// does.
bool AppLockPolicy::shouldLock(milliseconds fond, bool hashPresent, milliseconds maintenant, const Models::SessionUser &user)
{
    return user.isManager() && hashPresent && maintenant - fond > kDelaiFond;
}

// The fifth failure gives 30 × 1 = 30 s, the sixth 60 s, the ninth 30 × 16 = 480 s. Callers here
// pass at most 9, since the tenth signs out, which keeps the shift small.
std::chrono::seconds AppLockNotifier::attenteApres(int echecs)
{
    if (echecs < kEssaisAvantAttente)
        return std::chrono::seconds(0);
    return std::chrono::seconds(30) * (1 << (echecs - kEssaisAvantAttente));
}

bool AppLockNotifier::build()
{
    ref().listen(
        authStateProvider,
        [this](const EtatSession &etat) {
            // With fireImmediately the first call runs inside build(), before there is a state to
            // read; this flag stops the test below from reaching state(). The sign-out branch uses
            // setState() and not poser(), which would write the saved entry again.
            const bool premiere = std::exchange(_premiereNotification, false);
            const auto user = utilisateurDe(etat);
            // A sign-out lifts the lock; what it wrote is gone with the session keys.
            if (!premiere && !etat.isLoading() && !user && state())
                setState(false);
            // Startup is decided once, by the first session that is not loading, even if nobody is
            // signed in. Someone who signs in afterwards has just identified themselves and is not
            // locked out at once.
            if (_demarrageTraite || etat.isLoading())
                return;
            _demarrageTraite = true;
            // After this build: the decision may set the state at once. The notifier is not a
            // QObject: the application carries the call, the flag says whether the notifier is still there.
            if (user)
                Ui::onNextTurn(QCoreApplication::instance(), [this, vivant = _vivant, user = *user] {
                    if (*vivant)
                        Async::launch(verrouillerAuDemarrage(user));
                });
        },
        {.fireImmediately = true});
    return false;
}

// A missing, empty or unreadable hash all come back as none. The locking paths then leave the till
// as it is, while unlock() refuses to open a locked one.
QCoro::Task<std::optional<QString>> AppLockNotifier::lirePinHash()
{
    auto store = ref().read(Core::secureStorageProvider);
    try {
        auto hash = co_await store->getPinHash();
        if (hash && hash->isEmpty())
            co_return std::nullopt;
        co_return hash;
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        qWarning().noquote() << "Code de la caisse illisible :" << Async::describe(std::current_exception());
        co_return std::nullopt;
    }
}

QCoro::Task<void> AppLockNotifier::verrouillerAuDemarrage(Models::SessionUser user)
{
    // A local copy, because after a co_await the notifier may be destroyed and reading _vivant
    // through it would be invalid.
    const auto vivant = _vivant;
    const auto hash = co_await lirePinHash();
    if (!*vivant || !hash)
        co_return;
    auto store = ref().read(Core::secureStorageProvider);
    std::optional<QString> sauve;
    try {
        sauve = co_await store->getEtatVerrou();
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
    }
    if (!*vivant)
        co_return;
    if (sauve) {
        const QStringList champs = sauve->split(u'|');
        // Any other number of fields is ignored as a whole. "1|2|0" restores a locked till with
        // two failures and no wait.
        if (champs.size() == 3) {
            bool ok = false;
            const int echecs = champs[1].toInt(&ok);
            // Restored before any poser() below, which saves the count again and would otherwise
            // overwrite it with zero.
            _echecs = ok && echecs >= 0 ? echecs : 0;
            const qint64 epoque = champs[2].toLongLong(&ok);
            _prochainEssai.reset();
            _prochainEssaiMonotone.reset();
            // enregistrer() writes 0 when no wait is pending.
            if (ok && epoque >= 1) {
                auto horloge = ref().read(Core::horlogeProvider);
                const auto prochain = QDateTime::fromMSecsSinceEpoch(epoque, Qt::UTC);
                _prochainEssai = prochain;
                // A wait read back is never longer than the longest one there is: a clock that was
                // set far ahead when it was written must not shut the till for days.
                const milliseconds reste = std::clamp(milliseconds(horloge->now().msecsTo(prochain)), milliseconds(0),
                                                      milliseconds(attenteApres(kEssaisAvantDeconnexion - 1)));
                // Monotonic time means nothing across a restart, so the wait is rebuilt from the
                // wall clock: 40 s left become monotonic now + 40 s, and an instant already past
                // gives 0.
                _prochainEssaiMonotone = horloge->monotonic() + reste;
            }
            // A till saved as locked comes back locked for any user with a code; one saved as open
            // locks again only for staff, below.
            if (champs[0] == u"1") {
                poser(true);
                co_return;
            }
        }
    }
    if (user.isManager())
        poser(true);
}

void AppLockNotifier::onAppPaused()
{
    _fond = ref().read(Core::horlogeProvider)->monotonic();
}

QCoro::Task<void> AppLockNotifier::onAppResumed()
{
    // Taken and cleared in one step, so a second resume without a pause between them does nothing.
    const auto fond = std::exchange(_fond, std::nullopt);
    if (!fond)
        co_return;
    const auto user = utilisateurDe(ref().read(authStateProvider));
    if (!user || !user->isManager())
        co_return;
    const auto vivant = _vivant;
    const auto hash = co_await lirePinHash();
    if (!*vivant)
        co_return;
    const auto maintenant = ref().read(Core::horlogeProvider)->monotonic();
    if (AppLockPolicy::shouldLock(*fond, hash.has_value(), maintenant, *user))
        poser(true);
}

// Without a hash it refuses, since no code could open the till again.
QCoro::Task<bool> AppLockNotifier::verrouiller()
{
    const auto vivant = _vivant;
    const auto hash = co_await lirePinHash();
    if (!*vivant || !hash)
        co_return false;
    poser(true);
    co_return true;
}

// Measured on the monotonic clock: 29 400 ms left give 29 + 1 = 30.
int AppLockNotifier::secondesAvantEssai() const
{
    if (!_prochainEssaiMonotone)
        return 0;
    const milliseconds reste = *_prochainEssaiMonotone - ref().read(Core::horlogeProvider)->monotonic();
    if (reste < std::chrono::seconds(1))
        return 0;
    return int(std::chrono::duration_cast<std::chrono::seconds>(reste).count()) + 1;
}

void AppLockNotifier::fixerProchainEssai(std::optional<milliseconds> attente)
{
    if (!attente) {
        _prochainEssai.reset();
        _prochainEssaiMonotone.reset();
        return;
    }
    auto horloge = ref().read(Core::horlogeProvider);
    _prochainEssai = horloge->now().addMSecs(attente->count());
    _prochainEssaiMonotone = horloge->monotonic() + *attente;
}

QCoro::Task<bool> AppLockNotifier::unlock(QString code)
{
    _codeIntrouvable = false;
    // A try made during the wait is refused before the code is looked at, so it does not count as
    // a failure.
    if (secondesAvantEssai() > 0)
        co_return false;
    const auto vivant = _vivant;
    const auto hash = co_await lirePinHash();
    if (!*vivant)
        co_return false;
    if (!hash) {
        // Nothing to check the code against: the till stays shut rather than opening to any code.
        if (!state())
            co_return true;
        _codeIntrouvable = true;
        co_return false;
    }
    if (!Core::PinHasher::verify(code, *hash)) {
        // The fourth failure is only saved, the fifth also starts a 30 s wait, and the tenth skips
        // both and signs out.
        ++_echecs;
        if (_echecs < kEssaisAvantDeconnexion) {
            const auto attente = attenteApres(_echecs);
            fixerProchainEssai(attente > std::chrono::seconds(0) ? std::optional<milliseconds>(attente) : std::nullopt);
            enregistrer();
            co_return false;
        }
        _echecs = 0;
        fixerProchainEssai(std::nullopt);
        // Signing out may destroy this notifier, so the container is fetched first and no member
        // is used after the wait. The lock itself is lifted by the listener in build().
        auto &container = ref().container();
        co_await seDeconnecter(container);
        co_return false;
    }
    // Cleared before poser(), which then saves "0|0|0".
    _echecs = 0;
    fixerProchainEssai(std::nullopt);
    poser(false);
    co_return true;
}

void AppLockNotifier::poser(bool verrouille)
{
    setState(verrouille);
    enregistrer();
}

// The text is composed before the write starts, so later changes cannot alter it. The write is not
// awaited; if it fails, the lock still holds for this run.
void AppLockNotifier::enregistrer()
{
    const QString texte = QStringLiteral("%1|%2|%3")
                              .arg(state() ? QStringLiteral("1") : QStringLiteral("0"))
                              .arg(_echecs)
                              .arg(_prochainEssai ? _prochainEssai->toMSecsSinceEpoch() : 0);
    auto store = ref().read(Core::secureStorageProvider);
    // The store and text are parameters, not captures: a coroutine copies its parameters into its
    // frame, whereas captures would die with this temporary lambda at the first suspension.
    Async::launch([](std::shared_ptr<Core::SecureStorageService> store, QString texte) -> QCoro::Task<> {
        try {
            co_await store->saveEtatVerrou(texte);
        } catch (const Async::Cancelled &) {
            throw;
        } catch (...) {
            qWarning().noquote() << "État du verrou non enregistré :" << Async::describe(std::current_exception());
        }
    }(store, texte));
}

} // namespace Kovalu::Auth

namespace Kovalu::Auth {

const State::NotifierProvider<AppLockNotifier> appLockProvider{{.name = QStringLiteral("appLock")}};

} // namespace Kovalu::Auth
