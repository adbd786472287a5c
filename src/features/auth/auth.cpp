/*
 * Keeps the signed-in user as an asynchronous state and moves it between loading, data and error.
 * Password and PIN flows put their server call into a closure given to executer(), which shows
 * loading and turns failures into an error state; Google sign-in does this itself because giving
 * up must restore the earlier state. On success an ouvrirSession method writes the session to
 * secure storage first and publishes the user through connecte() last. onSessionExpired() and
 * logout() go the other way, clearing the storage before the state becomes nullopt. After a wait,
 * the state is set only if the stop token taken beforehand has not been stopped.
 */
#include "features/auth/auth.h"

#include "build_config.h"
#include "core/connexion_google.h"
#include "core/errors/app_exception.h"
#include "core/errors/server_error.h"
#include "core/horloge.h"
#include "core/storage/secure_storage_provider.h"
#include "core/utils/pin_hasher.h"
#include "core/utils/telephone.h"
#include "data/local/app_database_provider.h"
#include "data/local/nettoyages.h"
#include "data/remote/auth_api.h"
#include "framework/async/task.h"
#include "framework/async/timeout.h"
#include "framework/http/http_error.h"

#include <QDebug>
#include <QRegularExpression>

namespace Kovalu::Auth {

// Restores the session from secure storage at start. A store without a session, or one lacking the
// token, role or name, gives nullopt; the shop, email and post may be absent.
QCoro::Task<std::optional<Models::SessionUser>> AuthNotifier::build()
{
    auto store = ref().read(Core::secureStorageProvider);
    try {
        const bool aUneSession = co_await store->hasSession();
        if (!aUneSession)
            co_return std::nullopt;
        // Awaited one by one into locals: g++ 12 destroys temporaries twice when co_await sits in
        // a braced initialiser.
        auto token = co_await store->getToken();
        auto role = co_await store->getRole();
        auto nom = co_await store->getNom();
        auto boutiqueId = co_await store->getBoutiqueId();
        auto email = co_await store->getEmail();
        auto poste = co_await store->getPoste();
        // Keys without a role or a name are left for a later sign-in to complete.
        if (!token || !role || !nom)
            co_return std::nullopt;
        Models::SessionUser user;
        user.token = *token;
        user.role = *role;
        user.nom = *nom;
        user.boutiqueId = std::move(boutiqueId);
        user.email = std::move(email);
        user.poste = std::move(poste);
        co_return user;
    } catch (const std::exception &error) {
        // Nobody counts as signed in; the keys stay for a start that can read them.
        qWarning().noquote() << "Session illisible :" << error.what();
        // Rethrown rather than turned into nullopt, which would look like an ordinary signed-out
        // start.
        throw;
    }
}

// Turns a Google failure into a text for the user by looking for a numeric status. For example, a
// message containing "ApiException: 10" gives the "not authorised" text, while an unlisted status
// such as 8 ends up in the general text as "(8)".
QString AuthNotifier::messageErreurGoogle(const QString &code, const std::optional<QString> &message)
{
    static const QRegularExpression kStatut(QStringLiteral(R"(ApiException:\s*(\d+))"));
    // Code and message are joined because the status may stand in either.
    const QString texte = code + u' ' + message.value_or(QString());
    const auto trouve = kStatut.match(texte);
    const QString statut = trouve.hasMatch() ? trouve.captured(1) : QString();
    if (statut == u"10")
        return QStringLiteral("Connexion Google refusée : cette version de l'application n'est pas autorisée par Google (code 10).");
    if (statut == u"7")
        return QStringLiteral("Pas de connexion internet. Réessayez.");
    if (statut == u"12500")
        return QStringLiteral("Connexion Google impossible : mettez à jour les services Google Play puis réessayez (code 12500).");
    if (statut == u"12501")
        return QStringLiteral("Connexion Google annulée.");
    // The plain code counts only when no number was found; without a number, any other code is
    // quoted in the last text.
    if (statut.isEmpty() && code == u"network_error")
        return QStringLiteral("Pas de connexion internet. Réessayez.");
    return QStringLiteral("Connexion Google impossible (%1).").arg(statut.isEmpty() ? code : statut);
}

// Trims and upper-cases the referral code: " ab12 " becomes "AB12". A missing code and one made of
// spaces both become nullopt, so the request carries no blank code.
std::optional<QString> AuthNotifier::codeParrainageNormalise(const std::optional<QString> &code)
{
    const QString texte = code.value_or(QString()).trimmed().toUpper();
    if (texte.isEmpty())
        return std::nullopt;
    return texte;
}

// Runs the steps of a sign-in and reports failure through the state instead of throwing,
// cancellation excepted. The closure is taken by value for a reason: a coroutine lambda reads its
// captures from the closure object, which must therefore live until the steps have finished.
QCoro::Task<void> AuthNotifier::executer(std::function<QCoro::Task<void>()> etapes)
{
    const auto stop = stopToken();
    setState(State::AsyncValue<std::optional<Models::SessionUser>>::loading());
    std::exception_ptr echec;
    try {
        co_await etapes();
        // Nothing to set on success: the steps have already published the user, or kept quiet
        // because they were stopped.
        co_return;
    } catch (const Http::Error &erreur) {
        try {
            // raise() throws the mapped exception, so that the inner catch can keep it with its
            // concrete type for the state.
            Core::mapDioError(erreur).raise();
        } catch (...) {
            echec = std::current_exception();
        }
    } catch (const Async::Cancelled &) {
        // Must stand before the general catch, or a cancelled sign-in would be shown as a failure.
        throw;
    } catch (...) {
        // A malformed answer or a store that refused to write, even after the server said yes.
        qWarning().noquote() << "Connexion interrompue :" << Async::describe(std::current_exception());
        echec = std::make_exception_ptr(Core::UnknownException(QStringLiteral("Quelque chose n’a pas marché. Réessayez.")));
    }
    if (!stop.stopRequested())
        setState(State::AsyncValue<std::optional<Models::SessionUser>>::error(echec));
}

// The expiry mark is cleared first, so whoever reacts to the new user no longer finds the old
// notice.
void AuthNotifier::connecte(Models::SessionUser utilisateur)
{
    ref().read(sessionExpiredProvider.notifier()).set(std::nullopt);
    setState(State::AsyncValue<std::optional<Models::SessionUser>>::data(std::move(utilisateur)));
}

// Stores and publishes a session opened by email. The address typed is always kept as the last
// email, while the server's address joins the session only with avecEmail: loginEmail() and
// register_() pass false, reinitialiserMotDePasse() passes true.
QCoro::Task<void> AuthNotifier::ouvrirSessionEmail(Models::TokenResponse r, QString emailSaisi, bool avecEmail)
{
    const auto stop = stopToken();
    auto store = ref().read(Core::secureStorageProvider);
    const std::optional<QString> email = avecEmail ? r.email : std::nullopt;
    co_await store->saveSession(r.boutiqueId, r.nom, r.poste, r.role, r.accessToken, email);
    co_await store->saveLastLoginMethod(QStringLiteral("email"));
    co_await store->saveDernierNom(r.nom);
    co_await store->saveLastEmail(emailSaisi);
    // A stop skips only the publishing. The session is already written by then, so a later build()
    // can restore it.
    if (stop.stopRequested())
        co_return;
    connecte({.token = r.accessToken, .role = r.role, .nom = r.nom, .boutiqueId = r.boutiqueId, .email = email,
              .poste = r.poste});
}

// Stores and publishes a session opened by phone and PIN. Called only after the server has
// answered, so the hash saved here belongs to a PIN it has accepted.
QCoro::Task<void> AuthNotifier::ouvrirSessionPin(Models::TokenResponse r, QString telephone, QString codePin)
{
    const auto stop = stopToken();
    auto store = ref().read(Core::secureStorageProvider);
    co_await store->saveSession(r.boutiqueId, r.nom, r.poste, r.role, r.accessToken);
    // A number that telephoneCi() cannot normalise is kept as typed, without its outer spaces.
    co_await store->saveTelephone(Core::telephoneCi(telephone).value_or(telephone.trimmed()));
    co_await store->savePinHash(Core::PinHasher::hash(codePin));
    co_await store->saveLastLoginMethod(QStringLiteral("pin"));
    co_await store->saveDernierNom(r.nom);
    if (stop.stopRequested())
        co_return;
    connecte({.token = r.accessToken, .role = r.role, .nom = r.nom, .boutiqueId = r.boutiqueId, .poste = r.poste});
}

QCoro::Task<void> AuthNotifier::ouvrirSessionGoogle(Models::TokenResponse r)
{
    const auto stop = stopToken();
    auto store = ref().read(Core::secureStorageProvider);
    co_await store->saveSession(r.boutiqueId, r.nom, r.poste, r.role, r.accessToken, r.email);
    co_await store->saveLastLoginMethod(QStringLiteral("google"));
    co_await store->saveDernierNom(r.nom);
    // Without an address from the server, the last email already stored is left alone.
    if (r.email && !r.email->isEmpty())
        co_await store->saveLastEmail(*r.email);
    if (stop.stopRequested())
        co_return;
    connecte({.token = r.accessToken, .role = r.role, .nom = r.nom, .boutiqueId = r.boutiqueId, .email = r.email,
              .poste = r.poste});
}

QCoro::Task<void> AuthNotifier::loginEmail(QString email, QString motDePasse)
{
    auto api = ref().read(Remote::authApiProvider);
    // Arguments are captured by copy because the steps use them again after the server's answer,
    // here to store the typed address.
    std::function<QCoro::Task<void>()> etapes = [this, api, email, motDePasse]() -> QCoro::Task<void> {
        // Built before the co_await: g++ 12 mishandles a braced initialiser inside one.
        const Models::LoginRequest requete{.email = email, .motDePasse = motDePasse};
        auto reponse = co_await api->login(requete);
        co_await ouvrirSessionEmail(std::move(reponse), email, false);
    };
    co_await executer(std::move(etapes));
}

QCoro::Task<void> AuthNotifier::loginPin(QString telephone, QString codePin)
{
    auto api = ref().read(Remote::authApiProvider);
    std::function<QCoro::Task<void>()> etapes = [this, api, telephone, codePin]() -> QCoro::Task<void> {
        const Models::LoginPinRequest requete{.telephone = telephone, .codePin = codePin};
        auto reponse = co_await api->loginPin(requete);
        // The phone and PIN go along because the session step stores them locally; it takes
        // neither from the server's answer.
        co_await ouvrirSessionPin(std::move(reponse), telephone, codePin);
    };
    co_await executer(std::move(etapes));
}

QCoro::Task<void> AuthNotifier::register_(InscriptionEmail inscription)
{
    auto api = ref().read(Remote::authApiProvider);
    std::function<QCoro::Task<void>()> etapes = [this, api, inscription]() -> QCoro::Task<void> {
        // Built as a named local for the same reason as in loginEmail(), then moved into the call.
        Models::RegisterRequest requete{.nom = inscription.nom,
                                        .email = inscription.email,
                                        .motDePasse = inscription.motDePasse,
                                        .telephone = inscription.telephone,
                                        .codeParrainage = codeParrainageNormalise(inscription.codeParrainage),
                                        .connuPar = inscription.connuPar};
        auto reponse = co_await api->register_(std::move(requete));
        co_await ouvrirSessionEmail(std::move(reponse), inscription.email, false);
    };
    co_await executer(std::move(etapes));
}

QCoro::Task<void> AuthNotifier::registerTelephone(InscriptionTelephone inscription)
{
    auto api = ref().read(Remote::authApiProvider);
    std::function<QCoro::Task<void>()> etapes = [this, api, inscription]() -> QCoro::Task<void> {
        Remote::RegisterTelephoneRequest requete{.telephone = inscription.telephone,
                                                 .codeOtp = inscription.codeOtp,
                                                 .nom = inscription.nom,
                                                 .nomBoutique = inscription.nomBoutique,
                                                 .typeCommerce = inscription.metier,
                                                 .codePin = inscription.codePin,
                                                 .codeParrainage = codeParrainageNormalise(inscription.codeParrainage),
                                                 .connuPar = inscription.connuPar};
        auto reponse = co_await api->registerTelephone(std::move(requete));
        // The new account is signed in directly, with the phone and PIN from the form, and needs
        // no separate login.
        co_await ouvrirSessionPin(std::move(reponse), inscription.telephone, inscription.codePin);
    };
    co_await executer(std::move(etapes));
}

// Changes the PIN by one-time code and signs in with it; the hash of the new PIN is the one saved
// on the device.
QCoro::Task<void> AuthNotifier::recupererCodePin(QString codeOtp, QString nouveauCodePin, QString telephone)
{
    auto api = ref().read(Remote::authApiProvider);
    std::function<QCoro::Task<void>()> etapes = [this, api, codeOtp, nouveauCodePin, telephone]() -> QCoro::Task<void> {
        auto reponse = co_await api->recupererCodePin(codeOtp, nouveauCodePin, telephone);
        co_await ouvrirSessionPin(std::move(reponse), telephone, nouveauCodePin);
    };
    co_await executer(std::move(etapes));
}

QCoro::Task<void> AuthNotifier::reinitialiserMotDePasse(QString email, QString code, QString nouveauMotDePasse)
{
    auto api = ref().read(Remote::authApiProvider);
    std::function<QCoro::Task<void>()> etapes = [this, api, email, code, nouveauMotDePasse]() -> QCoro::Task<void> {
        // The code is passed before the email, the reverse of this method's own parameters. Both
        // are QString, so a swap would still compile.
        auto reponse = co_await api->reinitialiserMotDePasse(code, email, nouveauMotDePasse);
        co_await ouvrirSessionEmail(std::move(reponse), email, true);
    };
    co_await executer(std::move(etapes));
}

// Signs in through the device's Google account, then trades its ID token for a session of the
// server. It does not use executer(), as it needs the earlier state back when the user gives up
// and has its own error texts.
QCoro::Task<void> AuthNotifier::loginWithGoogle(std::optional<QString> codeParrainage)
{
    const auto stop = stopToken();
    // Read before loading replaces the state, since this is what a sign-in given up goes back to.
    const auto garde = state().valueOrNull();
    const std::optional<Models::SessionUser> tenu = garde ? *garde : std::nullopt;
    auto api = ref().read(Remote::authApiProvider);
    auto google = ref().read(Core::googleSignInProvider);
    setState(State::AsyncValue<std::optional<Models::SessionUser>>::loading());

    std::exception_ptr echec;
    try {
        // Ends in the general catch below, so a device without Google sign-in shows the same text
        // as an unexpected failure.
        if (!google)
            throw std::runtime_error("aucune connexion Google sur cet appareil");
        Platform::GoogleSignInOptions options;
        options.serverClientId = QString::fromUtf8(BuildConfig::kGoogleServerClientId);
        const auto compte = co_await google->signIn(options);
        if (stop.stopRequested())
            co_return;
        // No account means the user gave up, which is no error: someone signed out returns to
        // data(nullopt), someone signed in keeps their session.
        if (!compte) {
            setState(State::AsyncValue<std::optional<Models::SessionUser>>::data(tenu));
            co_return;
        }
        if (!compte->idToken || compte->idToken->isEmpty()) {
            // Nothing is thrown here; the failure is only noted and reaches the state through the
            // last lines of the method.
            echec = std::make_exception_ptr(Core::UnknownException(QStringLiteral("Google n'a pas fourni de token.")));
        } else {
            auto reponse = co_await api->loginGoogle(*compte->idToken, codeParrainageNormalise(codeParrainage));
            // Checked before anything is written, so an answer that comes after a stop leaves the
            // storage untouched, unlike in the flows run by executer().
            if (stop.stopRequested())
                co_return;
            co_await ouvrirSessionGoogle(std::move(reponse));
            co_return;
        }
    } catch (const Platform::GoogleSignInError &erreur) {
        qWarning().noquote() << "Connexion Google refusée :" << erreur.code() << erreur.message().value_or(QString());
        echec = std::make_exception_ptr(Core::UnknownException(messageErreurGoogle(erreur.code(), erreur.message())));
    } catch (const Http::Error &erreur) {
        try {
            Core::mapDioError(erreur).raise();
        } catch (...) {
            echec = std::current_exception();
        }
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        qWarning().noquote() << "Connexion Google impossible :" << Async::describe(std::current_exception());
        echec = std::make_exception_ptr(Core::UnknownException(QStringLiteral("Connexion Google impossible.")));
    }
    if (!stop.stopRequested())
        setState(State::AsyncValue<std::optional<Models::SessionUser>>::error(echec));
}

// Renames the signed-in user on the device, in storage first and then in the state. It does
// nothing when nobody is signed in, and shows no loading state meanwhile.
QCoro::Task<void> AuthNotifier::updateNom(QString nom)
{
    const auto courant = state().valueOrNull();
    if (!courant || !*courant)
        co_return;
    const Models::SessionUser utilisateur = **courant;
    const auto stop = stopToken();
    auto store = ref().read(Core::secureStorageProvider);
    const auto stocke = co_await store->getToken();
    // saveSession() rewrites the token too, so the stored one is preferred: the copy in memory may
    // be older. It serves only when the store has none or an empty one.
    const QString jeton = stocke && !stocke->isEmpty() ? *stocke : utilisateur.token;
    co_await store->saveSession(utilisateur.boutiqueId, nom, utilisateur.poste, utilisateur.role, jeton, utilisateur.email);
    co_await store->saveDernierNom(nom);
    if (stop.stopRequested())
        co_return;
    setState(State::AsyncValue<std::optional<Models::SessionUser>>::data(utilisateur.withNom(nom)));
}

QCoro::Task<void> AuthNotifier::oublierDonneesEnvoyees(State::ProviderContainer &container)
{
    // The next user of the device sees nothing of this one's sent work; unsent work is never
    // deleted, so the rows stay as long as anything of any shop waits for upload.
    try {
        auto db = container.read(Local::appDatabaseProvider);
        // Counted inside the try, as is the opening of the database: a failure in either keeps the
        // rows. With 3 elements waiting nothing is deleted, not even rows already sent; with 0 the
        // synchronised data is emptied.
        const qint64 enAttente = co_await db->nombreElementsEnAttente();
        if (enAttente == 0)
            co_await db->executer([](Local::Requetes &r) { Local::Nettoyages::viderDonneesSynchronisees(r); });
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        // Logged and not passed on, so a cleaning that fails does not stop the sign-out that asked
        // for it.
        qWarning().noquote() << "Données envoyées gardées :" << Async::describe(std::current_exception());
    }
}

// Ends a session that is no longer valid and remembers how the user signed in. Once the state
// holds nullopt, a further call returns at once.
QCoro::Task<void> AuthNotifier::onSessionExpired()
{
    const auto current = state().valueOrNull();
    if (!current || !current->has_value())
        co_return;
    // Copied before the waits, for the fallback that guesses the sign-in method.
    const auto role = (*current)->role;
    const auto stop = stopToken();
    auto &container = ref().container();
    auto store = container.read(Core::secureStorageProvider);

    try {
        const auto avantFin = container.read(avantFinDeSessionProvider);
        co_await avantFin(container);
    } catch (const std::exception &error) {
        // Unlike in logout(), a failure here does not stop the exit: the session is over in any
        // case.
        qWarning().noquote() << "Fin de formation impossible :" << error.what();
    }
    std::optional<QString> methode;
    try {
        methode = co_await store->getLastLoginMethod();
    } catch (const std::exception &) {
    }
    // Reached when no method was stored or reading it failed. A manager gets "pin", any other role
    // "email".
    if (!methode)
        methode = role == QLatin1String(Models::SessionUser::kRoleManager) ? QStringLiteral("pin") : QStringLiteral("email");
    if (stop.stopRequested())
        co_return;
    // Set before the state changes, so that whoever reacts to the sign-out can already read the
    // method to offer.
    container.read(sessionExpiredProvider.notifier()).set(methode);
    co_await store->clearSession();
    co_await oublierDonneesEnvoyees(container);
    if (stop.stopRequested())
        co_return;
    container.read(crochetsFinDeSessionProvider).oublierEnvoisRestaurant();
    setState(State::AsyncValue<std::optional<Models::SessionUser>>::data(std::nullopt));
}

// Signs out on request. The order matters: waiting work is pushed while the session still exists,
// sent data is cleaned after that push, and the session is cleared only then. A stop noticed
// between two steps leaves the later ones undone.
QCoro::Task<void> AuthNotifier::logout()
{
    const auto stop = stopToken();
    auto &container = ref().container();
    auto store = container.read(Core::secureStorageProvider);
    auto google = container.read(Core::googleSignInProvider);
    auto horloge = container.read(Core::horlogeProvider);
    const auto crochets = container.read(crochetsFinDeSessionProvider);

    // Not caught: signed out in training mode, the next user would sell into the practice file.
    const auto finDeFormation = container.read(avantFinDeSessionProvider);
    co_await finDeFormation(container);
    if (stop.stopRequested())
        co_return;

    // Only the wait is bounded: a late push goes on in the engine, whose pass stops before its
    // next request once the session is gone.
    try {
        auto envoi = crochets.envoyerEnAttente(container);
        // Running out of time raises an exception that ends in the general catch below, so a slow
        // or absent network delays the sign-out but does not prevent it.
        co_await Async::withTimeout(std::move(envoi), kDelaiEnvoiDeconnexion, *horloge);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        qDebug().noquote() << "Envoi avant déconnexion reporté :" << Async::describe(std::current_exception());
    }
    if (stop.stopRequested())
        co_return;
    crochets.effacerCacheTableauDeBord();
    // Follows the push so that rows just sent no longer count as waiting. If the push ran out of
    // time with work left, the count is not 0 and everything stays.
    co_await oublierDonneesEnvoyees(container);
    // The Google service may be absent, and a failure to leave it is only logged: the till's own
    // session must still be closed.
    if (google) {
        try {
            co_await google->signOut();
        } catch (const Async::Cancelled &) {
            throw;
        } catch (...) {
            qDebug().noquote() << "Déconnexion Google impossible :" << Async::describe(std::current_exception());
        }
    }
    if (stop.stopRequested())
        co_return;
    co_await store->clearSession();
    if (stop.stopRequested())
        co_return;
    crochets.oublierEnvoisRestaurant();
    // A sign-out that was asked for must not be presented as an expired session.
    container.read(sessionExpiredProvider.notifier()).set(std::nullopt);
    setState(State::AsyncValue<std::optional<Models::SessionUser>>::data(std::nullopt));
}

} // namespace Kovalu::Auth

namespace Kovalu::Auth {

// The default hook finishes at once, so both exits can await it without asking whether a real one
// was put in its place.
const State::Provider<AvantFinDeSession> avantFinDeSessionProvider{
    [](State::Ref &) -> AvantFinDeSession { return [](State::ProviderContainer &) -> QCoro::Task<void> { co_return; }; },
    {.name = QStringLiteral("avantFinDeSession")}};

const State::Provider<CrochetsFinDeSession> crochetsFinDeSessionProvider{
    [](State::Ref &) { return CrochetsFinDeSession{}; }, {.name = QStringLiteral("crochetsFinDeSession")}};

const State::AsyncNotifierProvider<AuthNotifier> authStateProvider{{.name = QStringLiteral("authState")}};

// Empty unless a session has expired; then it names the sign-in method, such as "pin" or "email".
// onSessionExpired() fills it, and connecte() and logout() empty it again.
const State::StateProvider<std::optional<QString>> sessionExpiredProvider{
    [](State::Ref &) { return std::optional<QString>(); }, {.name = QStringLiteral("sessionExpired")}};

} // namespace Kovalu::Auth
