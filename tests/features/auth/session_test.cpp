// The signed-in session: restore at start, the three ways a sign-in ends and what each writes,
// the failures, Google sign-in and the name change. Against a loopback server and the file store.
#include "core/connexion_google.h"
#include "core/errors/app_exception.h"
#include "core/network/api_client.h"
#include "core/network/dio_provider.h"
#include "core/storage/secure_storage_provider.h"
#include "core/utils/pin_hasher.h"
#include "features/auth/auth.h"
#include "platform/secure_storage_file.h"

#include "support/fake_google_sign_in.h"
#include "support/fake_secure_storage.h"
#include "support/fake_server.h"
#include "support/fixtures_coque.h"
#include "support/temp_dir.h"
#include "support/test_app.h"
#include "support/qt_warnings.h"

#include <gtest/gtest.h>

#include <QJsonObject>

using namespace Kovalu;
using namespace Qt::StringLiterals;
using Testing::await;
using Testing::FakeServer;

namespace {

using Etat = State::AsyncValue<std::optional<Models::SessionUser>>;

// The file store, with a switch to refuse writes like a full disk.
class MagasinFichier final : public Platform::SecureStorage {
public:
    explicit MagasinFichier(const QString &chemin) : fichier(chemin) {}
    Platform::FileSecureStorage fichier;
    // Affects writes only. Reads and removals still reach the file, so a test can look at what was
    // stored after a refusal.
    bool refuserEcritures = false;
    QCoro::Task<std::optional<QString>> read(QString key) override { return fichier.read(std::move(key)); }
    QCoro::Task<void> write(QString key, QString value) override
    {
        // This is a plain function and not a coroutine, so the exception leaves the call itself,
        // before there is a task to await. A caller that awaits the call within one expression
        // sees no difference.
        if (refuserEcritures)
            throw Platform::SecureStorageError("disque plein");
        return fichier.write(std::move(key), std::move(value));
    }
    QCoro::Task<void> remove(QString key) override { return fichier.remove(std::move(key)); }
};

// Builds the server's answer to a successful sign-in. An option left empty leaves its key out
// altogether instead of sending null; by default there is a shop but neither e-mail nor post.
QJsonObject jeton(std::optional<QString> boutique = u"b1"_s, std::optional<QString> email = std::nullopt,
                  std::optional<QString> poste = std::nullopt)
{
    QJsonObject reponse{{"access_token", "h.eyJzdWIiOiJ1MSJ9.s"}, {"role", "OWNER"}, {"nom", "Awa Koné"}};
    if (boutique)
        reponse.insert("boutique_id", *boutique);
    if (email)
        reponse.insert("email", *email);
    if (poste)
        reponse.insert("poste", *poste);
    return reponse;
}

class SessionTest : public ::testing::Test {
protected:
    // First member, so it is destroyed last: the store keeps its file in this folder.
    Testing::TempDir dossier;
    std::shared_ptr<MagasinFichier> magasin = std::make_shared<MagasinFichier>(dossier.filePath(u"coffre.dat"_s));
    std::shared_ptr<Testing::FakeGoogleSignIn> google = std::make_shared<Testing::FakeGoogleSignIn>();
    FakeServer server;
    // Must stay below the store, the Google fake and the server: its initialiser calls
    // nouveauConteneur, which uses them, and members are built in the order of declaration.
    std::unique_ptr<State::ProviderContainer> container = nouveauConteneur();

    // A new container plays the part of a restarted app: the state held in memory is gone and the
    // stored keys remain. With a store given, that one takes the place of the file store.
    std::unique_ptr<State::ProviderContainer> nouveauConteneur(std::shared_ptr<Platform::SecureStorage> store = {})
    {
        return std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
            Core::secureStorageBackendProvider.overrideWithValue(store ? store : magasin),
            Testing::Coque::clientVers(server),
            Core::googleSignInProvider.overrideWithValue(google),
        });
    }

    // Body and status are captured by value, so the caller's variables may go out of scope. Tests
    // call this again for the same path and count on the newest answer being the one served.
    void repond(const QString &chemin, const QJsonValue &corps, int statut = 200)
    {
        server.on(u"POST"_s, u"/api/v1"_s + chemin, [corps, statut](const FakeServer::Request &) {
            return FakeServer::json(statut, corps);
        });
    }
    // Body of the last POST to that path. With no request it is an empty object, so that a
    // comparison fails with a readable difference instead of reading the end of an empty list.
    QJsonObject corps(const QString &chemin)
    {
        const auto requetes = server.requests(u"POST"_s, u"/api/v1"_s + chemin);
        return requetes.isEmpty() ? QJsonObject() : requetes.last().json().toObject();
    }

    // Reads from the current container, so do not keep the reference once a test has replaced the
    // container.
    Auth::AuthNotifier &auth() { return container->read(Auth::authStateProvider.notifier()); }
    Etat etat() { return container->read(Auth::authStateProvider); }
    // Nothing here can mean signed out, still loading or failed; a loading state counts as no user
    // even if it carries an earlier value. Tests that must tell these cases apart look at etat()
    // as well.
    std::optional<Models::SessionUser> utilisateur()
    {
        const auto e = etat();
        return e.hasValue() && !e.isLoading() ? *e.valueOrNull() : std::nullopt;
    }
    // The error is held as an exception pointer, so it has to be rethrown to learn its type. Empty
    // means no error, and "?" means something other than an AppException, which no expected
    // message equals.
    QString messageDErreur()
    {
        const auto e = etat();
        if (!e.hasError())
            return {};
        try {
            std::rethrow_exception(e.error());
        } catch (const Core::AppException &erreur) {
            return erreur.message();
        } catch (...) {
            return u"?"_s;
        }
    }
    // Reads the file store directly, not through the container. A test that passes its own store
    // to nouveauConteneur has to look into that store instead.
    std::optional<QString> cle(const char *nom) { return await(magasin->read(QString::fromLatin1(nom))); }
    void ecrire(const char *nom, const QString &valeur) { await(magasin->write(QString::fromLatin1(nom), valeur)); }
    // Waits until the stored session has been restored. Call it after creating a container and
    // before any command, or the restore may still be running when the test acts.
    void demarrer() { Testing::waitUntil([&] { return !etat().isLoading(); }); }
};

// Every message logged while it lives, passed on to the handler before it.
class JournalNote {
public:
    // Only one may live at a time: a second one would save noter as the handler before it, and
    // noter would then call itself without end.
    JournalNote() { precedent() = qInstallMessageHandler(&JournalNote::noter); }
    ~JournalNote() { qInstallMessageHandler(precedent()); }
    static QStringList &messages()
    {
        // Static because Qt's handler is a bare function pointer that carries no object. The list
        // therefore outlives the JournalNote and has to be cleared by the test that uses it.
        static QStringList liste;
        return liste;
    }

private:
    static QtMessageHandler &precedent()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void noter(QtMsgType type, const QMessageLogContext &contexte, const QString &message)
    {
        // Recorded first, then passed on, so that the handler installed earlier goes on receiving
        // the messages.
        messages() << message;
        precedent()(type, contexte, message);
    }
};

} // namespace

TEST_F(SessionTest, RestoresOnlyATokenWithRoleAndName)
{
    // Announces the warning caused by the unreadable store at the end of the test.
    const Kovalu::Testing::ExpectedQtWarning avertissementIllisible(QStringLiteral("Session illisible"));
    struct Cas {
        const char *nom;
        QMap<QString, QString> cles;
        bool connecte;
    };
    const QMap<QString, QString> complet = {{u"kovalu_jwt"_s, u"t"_s},         {u"kovalu_role"_s, u"MANAGER"_s},
                                            {u"kovalu_nom"_s, u"Yao"_s},       {u"kovalu_boutique_id"_s, u"b2"_s},
                                            {u"kovalu_email"_s, u"y@k.ci"_s}, {u"kovalu_poste"_s, u"SERVEUR"_s}};
    // Together with avec, makes a copy of the complete session with one key changed, so a refused
    // case differs from a restorable one in that key alone.
    auto sans = [&](const QString &cle) {
        auto cles = complet;
        cles.remove(cle);
        return cles;
    };
    auto avec = [&](const QString &cle, const QString &valeur) {
        auto cles = complet;
        cles.insert(cle, valeur);
        return cles;
    };
    // Token, role and name are required; shop, e-mail and post may be missing. An empty token
    // counts as no token.
    const std::vector<Cas> cas = {
        {"session complète", complet, true},
        {"sans boutique, e-mail ni poste", {{u"kovalu_jwt"_s, u"t"_s}, {u"kovalu_role"_s, u"OWNER"_s}, {u"kovalu_nom"_s, u"A"_s}}, true},
        {"jeton sans rôle", sans(u"kovalu_role"_s), false},
        {"jeton sans nom", sans(u"kovalu_nom"_s), false},
        {"jeton vide", avec(u"kovalu_jwt"_s, u""_s), false},
        {"rien", {}, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        auto store = std::make_shared<Testing::FakeSecureStorage>();
        store->values = c.cles;
        container = nouveauConteneur(store);
        demarrer();
        // An incomplete session means signed out, not failed. The error state is kept for a store
        // that cannot be read, tested at the end.
        EXPECT_FALSE(etat().hasError());
        EXPECT_EQ(utilisateur().has_value(), c.connecte);
        EXPECT_EQ(store->values, c.cles) << "nothing is deleted";
        EXPECT_EQ(store->removeCount, 0);
    }
    auto store = std::make_shared<Testing::FakeSecureStorage>();
    store->values = complet;
    container = nouveauConteneur(store);
    demarrer();
    // The six values are all different, so a key that landed in the wrong field would show.
    EXPECT_EQ(utilisateur(), (Models::SessionUser{.token = u"t"_s, .role = u"MANAGER"_s, .nom = u"Yao"_s,
                                                  .boutiqueId = u"b2"_s, .email = u"y@k.ci"_s, .poste = u"SERVEUR"_s}));

    // The values are still the complete session and only reading fails, so the error cannot come
    // from a missing key. A new container is needed because the restore has already run in the old
    // one.
    store->failReads = true;
    container = nouveauConteneur(store);
    demarrer();
    EXPECT_TRUE(etat().hasError()) << "an unreadable store is an error: nobody signed in";
    EXPECT_FALSE(utilisateur().has_value());
}

TEST_F(SessionTest, EachWayASignInEndsWritesItsKeys)
{
    // One row for each way of signing in. The checks shared by them all stand in the loop; a row
    // holds only what sets that way apart.
    struct Cas {
        const char *nom;
        const char *chemin;
        QJsonObject reponse;
        std::function<QCoro::Task<void>(Auth::AuthNotifier &)> commande;
        // Keys that are not listed are not checked for that row, unless the loop checks them for
        // all rows.
        QMap<QString, std::optional<QString>> cles; // expected stored values; nothing: absent
        // Kept apart from the stored e-mail because the two can differ: after a sign-in by e-mail
        // the held user has none, while the older stored address stays.
        std::optional<QString> emailDeLUtilisateur;
        QString methode;
    };
    // Marks a key that must not exist at all, which is not the same as an empty string: the last
    // row expects one of those.
    const std::optional<QString> absent;
    const std::vector<Cas> cas = {
        {"e-mail", "/auth/login", jeton(u"b1"_s, u"serveur@k.ci"_s),
         [](auto &a) { return a.loginEmail(u"awa@k.ci"_s, u"secret"_s); },
         {{u"kovalu_email"_s, u"ancien@k.ci"_s}, {u"kovalu_last_email"_s, u"awa@k.ci"_s}, {u"kovalu_telephone"_s, absent},
          {u"kovalu_pin_hash"_s, absent}, {u"kovalu_boutique_id"_s, u"b1"_s}},
         absent, u"email"_s},
        {"inscription par e-mail", "/auth/register", jeton(std::nullopt),
         [](auto &a) { return a.register_({.nom = u"Awa"_s, .email = u"neuve@k.ci"_s, .motDePasse = u"pw"_s}); },
         {{u"kovalu_email"_s, u"ancien@k.ci"_s}, {u"kovalu_last_email"_s, u"neuve@k.ci"_s},
          {u"kovalu_boutique_id"_s, u"ancienne"_s}, {u"kovalu_pin_hash"_s, absent}},
         absent, u"email"_s},
        {"nouveau mot de passe", "/auth/reinitialiser-mot-de-passe", jeton(u"b1"_s, u"serveur@k.ci"_s),
         [](auto &a) { return a.reinitialiserMotDePasse(u"tape@k.ci"_s, u"123456"_s, u"neuf"_s); },
         {{u"kovalu_email"_s, u"serveur@k.ci"_s}, {u"kovalu_last_email"_s, u"tape@k.ci"_s}, {u"kovalu_pin_hash"_s, absent}},
         u"serveur@k.ci"_s, u"email"_s},
        {"code", "/auth/login-pin", jeton(u"b1"_s, u"serveur@k.ci"_s, u"CUISINE"_s),
         [](auto &a) { return a.loginPin(u"+225 07.01.02.03.04"_s, u"1234"_s); },
         {{u"kovalu_email"_s, u"ancien@k.ci"_s}, {u"kovalu_last_email"_s, u"ancien@k.ci"_s},
          {u"kovalu_telephone"_s, u"0701020304"_s}, {u"kovalu_poste"_s, u"CUISINE"_s}},
         absent, u"pin"_s},
        {"inscription par téléphone", "/auth/register-telephone", jeton(),
         [](auto &a) {
             // Not a full number, so it only loses its outer spaces and keeps the inner one. In
             // the row before, +225 07.01.02.03.04 is brought to the ten digits 0701020304.
             return a.registerTelephone({.telephone = u" 12 34 "_s, .nom = u"Awa"_s, .nomBoutique = u"Chez Awa"_s,
                                         .codePin = u"1234"_s});
         },
         {{u"kovalu_telephone"_s, u"12 34"_s}, {u"kovalu_last_email"_s, u"ancien@k.ci"_s}}, absent, u"pin"_s},
        {"code oublié", "/auth/telephone/recuperer", jeton(),
         [](auto &a) { return a.recupererCodePin(u"999999"_s, u"1234"_s, u"0501020304"_s); },
         {{u"kovalu_telephone"_s, u"0501020304"_s}}, absent, u"pin"_s},
        {"Google", "/auth/oauth/google", jeton(u"b1"_s, u"g@gmail.com"_s),
         [](auto &a) { return a.loginWithGoogle(); },
         {{u"kovalu_email"_s, u"g@gmail.com"_s}, {u"kovalu_last_email"_s, u"g@gmail.com"_s}, {u"kovalu_pin_hash"_s, absent},
          {u"kovalu_telephone"_s, absent}},
         u"g@gmail.com"_s, u"google"_s},
        {"Google sans e-mail", "/auth/oauth/google", jeton(u"b1"_s, u""_s),
         [](auto &a) { return a.loginWithGoogle(); },
         {{u"kovalu_email"_s, u""_s}, {u"kovalu_last_email"_s, u"ancien@k.ci"_s}}, u""_s, u"google"_s},
    };
    // Serves both Google rows. In the second, the account has an address but the server's answer
    // has an empty one: what is stored is the empty one, so the answer decides, and the last
    // e-mail keeps its old value.
    google->compte = Platform::GoogleAccount{.email = u"g@gmail.com"_s, .idToken = u"google-id"_s};
    JournalNote journal;
    // The list is static, so messages from an earlier test could still be in it.
    JournalNote::messages().clear();
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // Without this, keys written by the row before could satisfy the checks of the next one.
        QFile::remove(dossier.filePath(u"coffre.dat"_s));
        container = nouveauConteneur();
        // Traces of an earlier session, written before the restore. Without a token they sign
        // nobody in, but they let the checks tell a key that was kept from one that was replaced
        // or deleted.
        ecrire("kovalu_email", u"ancien@k.ci"_s);
        ecrire("kovalu_last_email", u"ancien@k.ci"_s);
        ecrire("kovalu_boutique_id", u"ancienne"_s);
        ecrire("kovalu_poste", u"SERVEUR"_s);
        demarrer();
        // Raised by hand so that the check further down can prove a successful sign-in lowers it
        // again.
        container->read(Auth::sessionExpiredProvider.notifier()).set(u"pin"_s);
        repond(QString::fromLatin1(c.chemin), c.reponse);

        await(c.commande(auth()));
        ASSERT_FALSE(etat().hasError()) << messageDErreur().toStdString();
        // The expected values go through the same parser as the app's, so an option missing from
        // the answer is missing on both sides of the comparison.
        const auto reponse = Models::TokenResponse::fromJson(c.reponse);
        EXPECT_EQ(utilisateur(), (Models::SessionUser{.token = reponse.accessToken, .role = u"OWNER"_s, .nom = u"Awa Koné"_s,
                                                      .boutiqueId = reponse.boutiqueId, .email = c.emailDeLUtilisateur,
                                                      .poste = reponse.poste}));
        // From here to the post, these keys are written whichever way the sign-in ended.
        EXPECT_EQ(cle("kovalu_jwt"), reponse.accessToken);
        EXPECT_EQ(cle("kovalu_role"), u"OWNER"_s);
        EXPECT_EQ(cle("kovalu_nom"), u"Awa Koné"_s);
        EXPECT_EQ(cle("kovalu_dernier_nom"), u"Awa Koné"_s);
        EXPECT_EQ(cle("kovalu_last_login_method"), c.methode);
        // The post differs from the shop here: SERVEUR was stored beforehand, and an answer
        // without a post must remove it.
        EXPECT_EQ(cle("kovalu_poste"), reponse.poste) << "the post of the answer, or none";
        for (auto it = c.cles.begin(); it != c.cles.end(); ++it)
            EXPECT_EQ(await(magasin->read(it.key())), it.value()) << it.key().toStdString();
        // The three ways that end with method pin all use the code 1234. The hash is checked with
        // verify because it changes from one sign-in to the next and cannot be compared with a
        // fixed text.
        if (c.methode == u"pin") {
            EXPECT_TRUE(Core::PinHasher::verify(u"1234"_s, cle("kovalu_pin_hash").value_or(QString())));
        }
        EXPECT_EQ(container->read(Auth::sessionExpiredProvider), std::nullopt);
        // Neither the token nor the code's hash may appear in the log. The list grows from row to
        // row, so later rows search the earlier messages too.
        for (const QString &message : JournalNote::messages()) {
            EXPECT_FALSE(message.contains(reponse.accessToken)) << message.toStdString();
            if (const auto hash = cle("kovalu_pin_hash")) {
                EXPECT_FALSE(message.contains(*hash)) << message.toStdString();
            }
        }
    }
}

TEST_F(SessionTest, TwoCodeSignInsStoreTwoHashesThatBothVerify)
{
    repond(u"/auth/login-pin"_s, jeton());
    demarrer();
    await(auth().loginPin(u"0701020304"_s, u"4321"_s));
    const auto premier = cle("kovalu_pin_hash");
    await(auth().loginPin(u"0701020304"_s, u"4321"_s));
    const auto second = cle("kovalu_pin_hash");
    ASSERT_TRUE(premier && second);
    // Equal hashes would reveal that the same code was used twice. Since they differ, a code can
    // only be checked through verify, never by hashing it again and comparing.
    EXPECT_NE(*premier, *second);
    EXPECT_TRUE(Core::PinHasher::verify(u"4321"_s, *premier));
    EXPECT_TRUE(Core::PinHasher::verify(u"4321"_s, *second));
    EXPECT_FALSE(Core::PinHasher::verify(u"1234"_s, *second));
    // The server gets the code as typed; the hash is for the device's own store.
    EXPECT_EQ(corps(u"/auth/login-pin"_s), (QJsonObject{{"telephone", "0701020304"}, {"code_pin", "4321"}}));
}

TEST_F(SessionTest, ReferralCodesAreTrimmedAndInCapitals)
{
    repond(u"/auth/register"_s, jeton());
    repond(u"/auth/register-telephone"_s, jeton());
    demarrer();
    // "  kov12 " is sent as KOV12. The missing phone number is sent as an explicit null, whereas
    // the sign-up by phone leaves absent options out of the body.
    await(auth().register_({.nom = u"Awa"_s, .email = u"a@k.ci"_s, .motDePasse = u"pw"_s, .codeParrainage = u"  kov12 "_s,
                            .connuPar = u"radio"_s}));
    EXPECT_EQ(corps(u"/auth/register"_s),
              (QJsonObject{{"nom", "Awa"}, {"email", "a@k.ci"}, {"mot_de_passe", "pw"}, {"telephone", QJsonValue::Null},
                           {"code_parrainage", "KOV12"}, {"connu_par", "radio"}}));
    // A referral code made of spaces is empty once trimmed, and its key is then left out instead
    // of being sent as an empty string.
    await(auth().registerTelephone({.telephone = u"0701020304"_s, .nom = u"Awa"_s, .nomBoutique = u"Chez Awa"_s,
                                    .metier = u"BOUTIQUE"_s, .codePin = u"1234"_s, .codeOtp = u"654321"_s,
                                    .codeParrainage = u"   "_s}));
    EXPECT_EQ(corps(u"/auth/register-telephone"_s),
              (QJsonObject{{"telephone", "0701020304"}, {"code_otp", "654321"}, {"nom", "Awa"}, {"nom_boutique", "Chez Awa"},
                           {"type_commerce", "BOUTIQUE"}, {"code_pin", "1234"}}));
    EXPECT_EQ(Auth::AuthNotifier::codeParrainageNormalise(std::nullopt), std::nullopt);
}

TEST_F(SessionTest, FailuresBecomeTheErrorStateWithTheirMessage)
{
    // The failures below log this warning, which has to be announced before the first of them.
    const Kovalu::Testing::ExpectedQtWarning avertissementInterrompue(QStringLiteral("Connexion interrompue"));
    demarrer();
    struct Cas {
        const char *nom;
        std::function<void()> preparer;
        QString message;
        // Checked beside the message because two rows share the same general sentence, and code
        // that reacts to a failure goes by the kind and not by the text.
        Core::AppException::Kind genre;
    };
    // The first two rows both answer 401: the detail "Compte désactivé" alone turns the second
    // into its own kind with its own message, while another detail is shown as received. A 200
    // answer without a token is a failure too, of the unknown kind.
    const std::vector<Cas> cas = {
        {"refus du serveur", [&] { repond(u"/auth/login"_s, QJsonObject{{"detail", "Mot de passe incorrect."}}, 401); },
         u"Mot de passe incorrect."_s, Core::AppException::Kind::Unauthorized},
        {"compte désactivé", [&] { repond(u"/auth/login"_s, QJsonObject{{"detail", "Compte désactivé"}}, 401); },
         Core::AppException::defaultMessage(Core::AppException::Kind::AccountDisabled), Core::AppException::Kind::AccountDisabled},
        {"serveur en panne", [&] { repond(u"/auth/login"_s, QJsonObject{}, 500); },
         u"Kovalu ne répond pas pour le moment. Réessayez plus tard."_s, Core::AppException::Kind::Server},
        {"réponse sans jeton", [&] { repond(u"/auth/login"_s, QJsonObject{{"role", "OWNER"}, {"nom", "A"}}); },
         u"Quelque chose n’a pas marché. Réessayez."_s, Core::AppException::Kind::Unknown},
        {"coffre qui refuse d'écrire",
         [&] {
             // The server accepts and the device cannot save. The result must be an error, not a
             // user who would be gone at the next start.
             repond(u"/auth/login"_s, jeton());
             magasin->refuserEcritures = true;
         },
         u"Quelque chose n’a pas marché. Réessayez."_s, Core::AppException::Kind::Unknown},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // Reset before preparer and not after it, or it would undo the refusal that the last row
        // switches on.
        magasin->refuserEcritures = false;
        c.preparer();
        await(auth().loginEmail(u"a@k.ci"_s, u"pw"_s));
        ASSERT_TRUE(etat().hasError());
        EXPECT_EQ(messageDErreur(), c.message);
        // There is no catch for other types on purpose: an error that is not an AppException
        // escapes and fails the test.
        try {
            std::rethrow_exception(etat().error());
        } catch (const Core::AppException &erreur) {
            EXPECT_EQ(erreur.kind(), c.genre);
        }
        EXPECT_FALSE(utilisateur().has_value());
    }

    // Nobody listening on the port: the offline message.
    magasin->refuserEcritures = false;
    // Opening a server and closing it again gives an address where nothing listens any more. The
    // address must be read before the reset.
    auto ferme = std::make_unique<FakeServer>();
    const auto adresse = ferme->url(u"/api/v1"_s).toString();
    ferme.reset();
    // Replaces the HTTP client itself, since the usual override points to the server that is still
    // running. The address is captured by value and so stays valid for as long as the container
    // needs it.
    container = std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
        Core::secureStorageBackendProvider.overrideWithValue(magasin),
        Core::dioProvider.overrideWith([adresse](State::Ref &ref) {
            return Core::ApiClient::create(ref.watch(Core::secureStorageProvider), [] { return false; },
                                           []() -> QCoro::Task<void> { co_return; }, adresse);
        }),
    });
    demarrer();
    await(auth().loginPin(u"0701020304"_s, u"1234"_s));
    EXPECT_EQ(messageDErreur(), u"Vérifiez votre connexion internet."_s);
    // The code's hash is stored only after the server has accepted the code.
    EXPECT_EQ(cle("kovalu_pin_hash"), std::nullopt);
}

TEST_F(SessionTest, GoogleCancelKeepsTheStateAndRefusalsGetTheirMessage)
{
    const Kovalu::Testing::ExpectedQtWarning avertissementImpossible(QStringLiteral("Connexion Google impossible"));
    const Kovalu::Testing::ExpectedQtWarning avertissementRefusee(QStringLiteral("Connexion Google refusée"));
    demarrer();
    // Closing the chooser: signed out stays signed out, without error.
    google->compte.reset();
    // No account and no failure is how the fake reports a closed chooser.
    await(auth().loginWithGoogle());
    EXPECT_FALSE(etat().hasError());
    EXPECT_FALSE(etat().isLoading());
    EXPECT_FALSE(utilisateur().has_value());
    // The chooser was really opened, with the e-mail scope alone, and the check below shows that
    // nothing was sent to the server afterwards.
    ASSERT_EQ(google->demandes.size(), 1);
    EXPECT_EQ(google->demandes[0].scopes, QStringList{u"email"_s});
    EXPECT_FALSE(google->demandes[0].forceCodeForRefreshToken);
    EXPECT_TRUE(server.requests().isEmpty());

    // An account without an ID token leaves nothing to send to the server, so this is an error and
    // not a cancellation.
    google->compte = Platform::GoogleAccount{.email = u"g@gmail.com"_s};
    await(auth().loginWithGoogle());
    EXPECT_EQ(messageDErreur(), u"Google n'a pas fourni de token."_s);

    google->compte.reset();
    // Status 12501 in the message means a cancellation even though the code says sign_in_failed.
    // Unlike the closed chooser above, it arrives as an exception and does end in the error state,
    // with its message.
    google->echec = Platform::GoogleSignInError(u"sign_in_failed"_s, u"com.google.android.gms.common.api.ApiException: 12501: "_s);
    await(auth().loginWithGoogle());
    EXPECT_EQ(messageDErreur(), u"Connexion Google annulée."_s);

    // Signed in, a cancelled chooser keeps the user.
    google->echec.reset();
    google->compte = Platform::GoogleAccount{.email = u"g@gmail.com"_s, .idToken = u"google-id"_s};
    repond(u"/auth/oauth/google"_s, jeton(u"b1"_s, u"g@gmail.com"_s));
    // The referral code is trimmed and put in capitals here as in the two sign-ups: " parrain " is
    // sent as PARRAIN.
    await(auth().loginWithGoogle(u" parrain "_s));
    EXPECT_EQ(corps(u"/auth/oauth/google"_s), (QJsonObject{{"id_token", "google-id"}, {"code_parrainage", "PARRAIN"}}));
    // The whole user is kept for comparison, so a cancelled chooser that altered a single field
    // would be noticed.
    const auto connecte = utilisateur();
    ASSERT_TRUE(connecte.has_value());
    google->compte.reset();
    await(auth().loginWithGoogle());
    EXPECT_EQ(utilisateur(), connecte);

    // The server refuses the Google token: the mapped message.
    google->compte = Platform::GoogleAccount{.email = u"g@gmail.com"_s, .idToken = u"google-id"_s};
    repond(u"/auth/oauth/google"_s, QJsonObject{{"detail", "Jeton Google invalide."}}, 401);
    await(auth().loginWithGoogle());
    EXPECT_EQ(messageDErreur(), u"Jeton Google invalide."_s);

    // A device without Google sign-in.
    container = std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
        Core::secureStorageBackendProvider.overrideWithValue(magasin), Testing::Coque::clientVers(server)});
    demarrer();
    await(auth().loginWithGoogle());
    EXPECT_EQ(messageDErreur(), u"Connexion Google impossible."_s);
}

TEST(MessageErreurGoogle, StatusesFirstThenTheCode)
{
    // The status is the number after "ApiException:", with or without spaces before it. It wins
    // over the code: network_error with status 10 gives the refusal, not the network message.
    // Without a number, as in "ApiException: abc", the code decides. The status may also stand in
    // the code itself, and an unknown one such as 8 is shown in brackets.
    const std::vector<std::tuple<const char *, std::optional<QString>, QString>> cas = {
        {"sign_in_failed", u"ApiException: 10: "_s,
         u"Connexion Google refusée : cette version de l'application n'est pas autorisée par Google (code 10)."_s},
        {"sign_in_failed", u"com.google.android.gms.common.api.ApiException:7"_s, u"Pas de connexion internet. Réessayez."_s},
        {"sign_in_failed", u"ApiException:   12500"_s,
         u"Connexion Google impossible : mettez à jour les services Google Play puis réessayez (code 12500)."_s},
        {"sign_in_failed", u"ApiException: 12501"_s, u"Connexion Google annulée."_s},
        {"network_error", u"ApiException: 10"_s,
         u"Connexion Google refusée : cette version de l'application n'est pas autorisée par Google (code 10)."_s},
        {"network_error", std::nullopt, u"Pas de connexion internet. Réessayez."_s},
        {"network_error", u"timeout"_s, u"Pas de connexion internet. Réessayez."_s},
        {"sign_in_failed", u"ApiException: 8"_s, u"Connexion Google impossible (8)."_s},
        {"sign_in_failed", std::nullopt, u"Connexion Google impossible (sign_in_failed)."_s},
        {"ApiException: 12501", std::nullopt, u"Connexion Google annulée."_s},
        {"sign_in_canceled", u"ApiException: abc"_s, u"Connexion Google impossible (sign_in_canceled)."_s},
    };
    for (const auto &[code, message, attendu] : cas)
        EXPECT_EQ(Auth::AuthNotifier::messageErreurGoogle(QString::fromLatin1(code), message), attendu) << code;
}

TEST_F(SessionTest, ANewNameIsStoredWithTheStoredTokenAndTheHeldTokenStays)
{
    demarrer();
    // Nobody is signed in yet, so the call must write nothing; a name stored without a session
    // would be a stray key.
    await(auth().updateNom(u"Personne"_s));
    EXPECT_EQ(cle("kovalu_nom"), std::nullopt) << "nothing without a user";

    repond(u"/auth/login"_s, jeton(u"b1"_s, std::nullopt, u"SERVEUR"_s));
    await(auth().loginEmail(u"a@k.ci"_s, u"pw"_s));
    const auto avant = utilisateur();
    ASSERT_TRUE(avant.has_value());
    ecrire("kovalu_jwt", u"jeton-plus-recent"_s); // the profile call stored a new one
    // The held user has no e-mail while the store now has one. Writing the held session back whole
    // would lose this address as well as the newer token.
    ecrire("kovalu_email", u"profil@k.ci"_s);

    await(auth().updateNom(u"Awa K."_s));
    // Expected result: the held user with nothing but the name changed. The held token stays the
    // older one even though the store has a newer one.
    auto attendu = *avant;
    attendu.nom = u"Awa K."_s;
    EXPECT_EQ(utilisateur(), attendu);
    EXPECT_EQ(utilisateur()->token, avant->token);
    // The newer stored token must survive the change of name; putting the held one back would
    // return the device to an older token at the next start.
    EXPECT_EQ(cle("kovalu_jwt"), u"jeton-plus-recent"_s);
    EXPECT_EQ(cle("kovalu_nom"), u"Awa K."_s);
    EXPECT_EQ(cle("kovalu_dernier_nom"), u"Awa K."_s);
    EXPECT_EQ(cle("kovalu_poste"), u"SERVEUR"_s);
    EXPECT_EQ(cle("kovalu_email"), u"profil@k.ci"_s) << "the held user has no e-mail: the stored one stays";
}
