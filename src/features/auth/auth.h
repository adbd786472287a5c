#pragma once

// Who is signed in on this device. The state is loading while the stored session is read back
// from the secure store at start, then the `SessionUser` (a stored token with role and name) or
// nobody, or an error when the store cannot be read (nobody signed in either).
//   const auto auth = ref.watch(authStateProvider);        // AsyncValue<std::optional<SessionUser>>
//   co_await container.read(authStateProvider.notifier()).loginPin(telephone, code);
// Every sign-in, registration and recovery command sets the state to loading, then to the user
// (and writes what a later start, the welcome screen and the till lock need into the secure
// store), or to an error whose message the screen shows; none of them throws. Tokens and PIN
// hashes never go to a log. The till lock and its top-bar button come with it (app_lock_gate.h).
#include "features/auth/app_lock_gate.h"

#include "data/models/session_user.h"
#include "features/auth/boutique_courante.h"
#include "data/models/token_response.h"
#include "framework/state/state.h"

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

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
inline const State::Provider<AvantFinDeSession> avantFinDeSessionProvider{
    [](State::Ref &) -> AvantFinDeSession { return [](State::ProviderContainer &) -> QCoro::Task<void> { co_return; }; },
    {.name = QStringLiteral("avantFinDeSession")}};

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
inline const State::Provider<CrochetsFinDeSession> crochetsFinDeSessionProvider{
    [](State::Ref &) { return CrochetsFinDeSession{}; }, {.name = QStringLiteral("crochetsFinDeSession")}};

// The current shop, waited for while it is resolved (a failed resolution reaches the caller);
// nothing without one. `boutiqueRequise` is for work that cannot go on without one: it fails with
// `Core::UnknownException` "Aucune boutique sélectionnée".
QCoro::Task<std::optional<QString>> attendreBoutiqueCourante(State::ProviderContainer &container);
QCoro::Task<QString> boutiqueRequise(State::ProviderContainer &container);

inline const State::AsyncNotifierProvider<AuthNotifier> authStateProvider{{.name = QStringLiteral("authState")}};

// The sign-in method ("pin", "email" or "google") to offer again after the session expired;
// cleared by every successful sign-in.
inline const State::StateProvider<std::optional<QString>> sessionExpiredProvider{
    [](State::Ref &) { return std::optional<QString>(); }, {.name = QStringLiteral("sessionExpired")}};

} // namespace Kovalu::Auth
