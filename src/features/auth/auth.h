#pragma once

// Who is signed in on this device. The state is loading while the stored session is read back
// from the secure store at start, then the `SessionUser` (a stored token with role and name) or
// nobody, or an error when the store cannot be read (nobody signed in either).
//   const auto auth = ref.watch(authStateProvider);        // AsyncValue<std::optional<SessionUser>>
//   co_await container.read(authStateProvider.notifier()).loginPin(telephone, code);
// Every sign-in, registration and recovery command sets the state to loading, then to the user
// (and writes what a later start, the welcome screen and the till lock need into the secure
// store), or to an error whose message the screen shows; none of them throws. Tokens and PIN
// hashes never go to a log. The shop the user works in comes with it, and so do, for the
// application and the checkout, the till lock, the deliberate sign-out and the sign-in screens.
//   const auto boutique = ref.watch(currentBoutiqueIdProvider);   // AsyncValue<optional<QString>>
#include "data/models/boutique_model.h"
#include "data/models/session_user.h"
#include "data/models/token_response.h"
#include "framework/router/route.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class QWidget;

namespace Kovalu::Router {
class Router;
}

namespace Kovalu::Auth {

struct InscriptionEmail {
    QString nom{};
    QString email{};
    QString motDePasse{};
    std::optional<QString> telephone{};
    std::optional<QString> codeParrainage{};
    std::optional<QString> connuPar{}; // how the user heard of the product
};

struct InscriptionTelephone {
    QString telephone{};
    QString nom{};
    QString nomBoutique{};
    QString metier{}; // may be empty
    QString codePin{};
    std::optional<QString> codeOtp{};
    QString codeParrainage{}; // may be empty
    std::optional<QString> connuPar{};
};

class AuthNotifier : public State::AsyncNotifier<std::optional<Models::SessionUser>> {
public:
    static constexpr std::chrono::milliseconds kDelaiEnvoiDeconnexion{15'000};

    QCoro::Task<std::optional<Models::SessionUser>> build() override;

    QCoro::Task<void> loginEmail(QString email, QString motDePasse);
    QCoro::Task<void> loginPin(QString telephone, QString codePin);
    // The platform's account chooser, then the server; closing the chooser leaves the state as it was.
    QCoro::Task<void> loginWithGoogle(std::optional<QString> codeParrainage = std::nullopt);
    // `register` itself is a C++ keyword.
    QCoro::Task<void> register_(InscriptionEmail inscription);
    QCoro::Task<void> registerTelephone(InscriptionTelephone inscription);
    QCoro::Task<void> recupererCodePin(QString codeOtp, QString nouveauCodePin, QString telephone);
    QCoro::Task<void> reinitialiserMotDePasse(QString email, QString code, QString nouveauMotDePasse);
    // After the profile was saved on the server: the new name, stored with the token the store
    // holds now; the token held in memory stays. Nothing without a user; a store failure reaches
    // the caller and changes nothing.
    QCoro::Task<void> updateNom(QString nom);

    // The user asked to sign out: ends training mode, pushes what waits for at most
    // `kDelaiEnvoiDeconnexion` (a late push goes on by itself), deletes the cached dashboards and
    // the local rows already sent (when nothing waits for upload), signs out of Google, deletes
    // the session keys and forgets the restaurant's record of sent changes, then signs the user
    // out. Only a failure to end training mode or to delete the keys ends it, with that failure
    // and the user still signed in; the others are logged and the next step runs.
    QCoro::Task<void> logout();

    // Nothing when nobody is signed in; otherwise ends training mode, remembers the sign-in method
    // to offer again, deletes the session keys and the local rows already sent (when nothing waits
    // for upload) and signs the user out. Safe to call repeatedly.
    QCoro::Task<void> onSessionExpired();

    // The message for a refusal of the platform's Google sign-in, from its code and message.
    static QString messageErreurGoogle(const QString &code, const std::optional<QString> &message);
    // Trimmed and in capitals; nothing when blank.
    static std::optional<QString> codeParrainageNormalise(const std::optional<QString> &code);

private:
    // Runs one command: loading, then `etapes`; any failure becomes the error state.
    QCoro::Task<void> executer(std::function<QCoro::Task<void>()> etapes);
    QCoro::Task<void> ouvrirSessionEmail(Models::TokenResponse reponse, QString emailSaisi, bool avecEmail);
    QCoro::Task<void> ouvrirSessionPin(Models::TokenResponse reponse, QString telephone, QString codePin);
    QCoro::Task<void> ouvrirSessionGoogle(Models::TokenResponse reponse);
    void connecte(Models::SessionUser utilisateur);
    static QCoro::Task<void> oublierDonneesEnvoyees(State::ProviderContainer &container);
};

// What must end before an expired session is signed out (training mode, whose service sits
// above this feature); the application puts it in place at start-up. Nothing by default.
using AvantFinDeSession = std::function<QCoro::Task<void>(State::ProviderContainer &)>;
extern const State::Provider<AvantFinDeSession> avantFinDeSessionProvider;

// What ending a session asks of the features above this one; the application fills it at
// start-up. Nothing by default.
struct CrochetsFinDeSession {
    // The push of the records waiting for upload (logout waits for it, within its bound).
    std::function<QCoro::Task<void>(State::ProviderContainer &)> envoyerEnAttente = [](State::ProviderContainer &) -> QCoro::Task<void> {
        co_return;
    };
    std::function<void()> effacerCacheTableauDeBord = [] {};
    // The restaurant's record of the order changes already sent.
    std::function<void()> oublierEnvoisRestaurant = [] {};
};
extern const State::Provider<CrochetsFinDeSession> crochetsFinDeSessionProvider;

// The current shop, waited for while it is resolved (a failed resolution reaches the caller);
// nothing without one. `boutiqueRequise` is for work that cannot go on without one: it fails with
// `Core::UnknownException` "Aucune boutique sélectionnée".
QCoro::Task<std::optional<QString>> attendreBoutiqueCourante(State::ProviderContainer &container);
QCoro::Task<QString> boutiqueRequise(State::ProviderContainer &container);

extern const State::AsyncNotifierProvider<AuthNotifier> authStateProvider;

// The sign-in method ("pin", "email" or "google") to offer again after the session expired;
// cleared by every successful sign-in.
extern const State::StateProvider<std::optional<QString>> sessionExpiredProvider;

// The shop the user works in, which scopes nearly every list, query, sale and request. An owner
// works in the stored active shop, else the shop remembered for their account on this device,
// else the session's, else the first the server lists (written as the active shop); staff work in
// the shop remembered for their account, else the session's. A remembered shop is checked against
// the server in the background and replaced when the server no longer lists it.
//   const auto boutique = ref.watch(currentBoutiqueIdProvider);   // AsyncValue<optional<QString>>
//   co_await choisirBoutiqueActive(container, boutiqueId);        // every watcher recomputes
// An owner with nothing stored and the server out of reach has no shop until the network comes
// back; resolution then runs again by itself.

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

// The till lock around the routed pages: while the lock is on, it covers `page` (which it takes)
// with the lock screen, and the pages beneath take neither clicks nor keys. It reports the
// application's background and foreground to the lock.
QWidget *verrouAutour(State::ProviderContainer &container, Router::Router &router, QWidget *page);
// Locks by hand; without a stored code, says how to choose one (from `contexte`, when still shown).
QCoro::Task<> verrouillerLaCaisse(QWidget *contexte, State::ProviderContainer &container);
// The lock's icon button for top bars.
QWidget *boutonVerrouiller(State::ProviderContainer &container, QWidget *parent = nullptr);

// The menus' sign-out: asks first, then shows a dialog that cannot be closed while the last sales
// are sent; the router then shows the welcome screen. One runs at a time in the whole application.
// A failure of the sign-out closes the waiting dialog and reaches the caller.
QCoro::Task<void> deconnecterAvecConfirmation(QWidget *contexte, State::ProviderContainer &container);

// The sign-in, registration and recovery screens of the route table.
QWidget *ecranBienvenue(State::ProviderContainer &container, const Router::RouteState &etat);
QWidget *ecranConnexion(State::ProviderContainer &container, const Router::RouteState &etat);
QWidget *ecranConnexionPin(State::ProviderContainer &container, const Router::RouteState &etat);
QWidget *ecranInscription(State::ProviderContainer &container, const Router::RouteState &etat);
QWidget *ecranInscriptionEmail(State::ProviderContainer &container, const Router::RouteState &etat);
QWidget *ecranMotDePasseOublie(State::ProviderContainer &container, const Router::RouteState &etat);
QWidget *ecranCodeOublie(State::ProviderContainer &container, const Router::RouteState &etat);

} // namespace Kovalu::Auth
