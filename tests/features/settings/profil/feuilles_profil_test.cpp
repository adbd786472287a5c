// The profile and secret code sheets against the contract fake: what a save sends for an unchanged
// or a new number (proof by code or by password, the SMS step when the server asks for it), the
// sheet without a readable profile, and the new code that the server takes and the lock then opens.
#include "core/storage/secure_storage_provider.h"
#include "core/utils/pin_hasher.h"
#include "features/auth/auth.h"
#include "features/settings/profil/feuilles_profil.h"
#include "features/users/users.h"
#include "framework/async/task.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"

#include "support/captures.h"
#include "support/contract_server.h"
#include "support/contract_server_inscription.h"
#include "support/fake_secure_storage.h"
#include "support/fixtures_coque.h"
#include "support/reduced_motion.h"
#include "support/session_fixe.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <atomic>

using namespace Kovalu;
using namespace Qt::StringLiterals;
using Testing::ContractServer;
using Testing::waitUntil;

namespace {

// The server and the store live as long as the test, while the container and the window are
// rebuilt by each demarrer. Table tests therefore call demarrer and TearDown in a loop and reset
// by hand whatever the server or the store kept from the previous case.
class FeuillesProfilTest : public ::testing::Test {
protected:
    ContractServer serveur;
    // Initialised from serveur, so it has to stay declared after it. It gives the tests the SMS
    // codes issued by the fake server.
    Testing::ComptesInscription &inscription = Testing::servirInscriptionEtRecuperation(serveur);
    std::shared_ptr<Testing::FakeSecureStorage> magasin = std::make_shared<Testing::FakeSecureStorage>();
    Testing::ReducedMotion motion;
    std::unique_ptr<State::ProviderContainer> container;
    // The window over which the sheets open.
    std::unique_ptr<QWidget> fenetre;
    // True once the shop is on the server, which outlives a start, so that a second demarrer does
    // not add it again.
    bool boutique = false;

    // The tests change the code, the password or the number here before demarrer, which registers
    // the result on the server. The token stays the one of the first sign-in, so comparing the
    // stored token with it shows whether a save renewed it.
    ContractServer::Utilisateur moi{.id = u"u1"_s, .nom = u"Awa Koné"_s, .role = u"OWNER"_s, .jeton = u"jeton-awa"_s,
                                    .boutiques = {u"b1"_s}, .telephone = u"0701020304"_s, .codePin = u"1111"_s};

    // Table tests also call this by hand at the end of each case, and the framework calls it once
    // more at the end, so it must bear being run twice. The sheets are closed before the window
    // they opened over is destroyed.
    void TearDown() override
    {
        Shared::AppSnackbar::masquer();
        Testing::fermerLesDialogues();
        fenetre.reset();
    }

    // "/users/me" answers 503 while `profilEnPanne` holds, then the profile again.
    std::shared_ptr<std::atomic<bool>> profilEnPanne = std::make_shared<std::atomic<bool>>(false);
    // Called before demarrer, so that the very first load of the profile fails.
    void mettreLeProfilEnPanne()
    {
        profilEnPanne->store(true);
        // The handler keeps its own reference to the flag and reads it at each request, so the
        // test can bring the profile back without registering the route again.
        serveur.http().on(u"GET"_s, ContractServer::api(u"/users/me"_s), [this, panne = profilEnPanne](const Testing::FakeServer::Request &) {
            if (panne->load())
                return Testing::FakeServer::json(503, QJsonObject{{"detail", "Service indisponible."}});
            return Testing::FakeServer::json(200, ContractServer::profilJson(moi));
        });
    }

    // Starts from the current values of moi. The default width is that of a desktop window; a
    // narrow one is passed to see the sheet as on a phone.
    void demarrer(int largeur = 1100)
    {
        if (!boutique) {
            serveur.ajouterBoutique(u"b1"_s, u"Boutique A"_s);
            boutique = true;
        }
        // Done at every start, so that the server works with the number and the proofs of the
        // current case.
        serveur.enregistrerUtilisateur(moi);
        // A save in a previous case may have left a renewed token and a new name in the store, so
        // they are put back to those of moi.
        magasin->values[u"kovalu_jwt"_s] = moi.jeton;
        magasin->values[u"kovalu_role"_s] = moi.role;
        magasin->values[u"kovalu_nom"_s] = moi.nom;
        // Captured by value in the override below, because the provider may build the session
        // after this function has returned.
        const Models::SessionUser session{.token = moi.jeton, .role = moi.role, .nom = moi.nom, .boutiqueId = u"b1"_s};
        container = std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
            Core::secureStorageBackendProvider.overrideWithValue(magasin),
            Testing::Coque::clientVers(serveur.http()),
            Auth::authStateProvider.overrideWith([session] { return std::make_unique<Testing::SessionFixe>(session); }),
        });
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(largeur, 800);
        fenetre->show();
    }

    // Searches every visible top-level window, since a sheet may be shown in a window of its own.
    // Null means that no such sheet is open, and the tests wait for it to know that a save has
    // closed the sheet.
    template <typename W>
    static W *ouverte()
    {
        for (auto *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                if (auto *f = w->findChild<W *>())
                    return f;
        return nullptr;
    }

    // The returned pointer belongs to the open sheet: once a save has closed it, it must not be
    // used.
    Settings::FeuilleProfil *ouvrirProfil()
    {
        // Started without being awaited, so that the test keeps control and can act on the sheet
        // while it is open.
        Async::launch(Settings::ouvrirProfil(fenetre.get(), *container));
        // The sheet exists before it is ready, so finding it is not enough: the save button shows
        // once loading is over, with or without a profile.
        EXPECT_TRUE(waitUntil([] {
            auto *f = ouverte<Settings::FeuilleProfil>();
            return f && f->findChild<QPushButton *>(u"enregistrer"_s)->isVisibleTo(f);
        }));
        return ouverte<Settings::FeuilleProfil>();
    }

    Settings::FeuilleCodeSecret *ouvrirCode()
    {
        // The sheet reads the profile as the settings screen keeps it loaded.
        waitUntil([&] { return container->read(Users::myProfileProvider).hasValue(); });
        Async::launch(Settings::ouvrirCodeSecret(fenetre.get(), *container));
        EXPECT_TRUE(waitUntil([] { return ouverte<Settings::FeuilleCodeSecret>() != nullptr; }));
        return ouverte<Settings::FeuilleCodeSecret>();
    }

    // Finds a hidden field as well, so this says nothing about what the user sees; montre does.
    // The name has to exist in the sheet, as the result is used unchecked.
    static Shared::AppTextField *champ(QWidget *f, const QString &nom) { return f->findChild<Shared::AppTextField *>(nom); }
    // Sets the text from code, which also works on a disabled or hidden field. The test without a
    // profile counts on that.
    static void saisir(QWidget *f, const QString &nom, const QString &texte) { champ(f, nom)->champ()->setText(texte); }
    static bool montre(QWidget *f, const QString &nom) { return champ(f, nom)->isVisibleTo(f); }
    // The message counts only while its label is shown, so an empty result means that no error is
    // on display.
    static QString erreur(QWidget *f)
    {
        auto *e = f->findChild<QLabel *>(u"erreurFeuille"_s);
        return e->isVisibleTo(f) ? e->text() : QString();
    }
    // Once the button is laid out: a button still without its size takes no click.
    static void cliquer(QWidget *f, const QString &bouton)
    {
        auto *b = f->findChild<QPushButton *>(bouton);
        waitUntil([&] { return b->isVisible() && !b->size().isEmpty(); });
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Every body sent to this route since the log was last cleared, in the order of sending, so
    // one comparison checks both their number and their content.
    QList<QJsonObject> corps(const QString &methode, const QString &chemin) const
    {
        QList<QJsonObject> liste;
        for (const auto &r : serveur.requetes(methode, chemin))
            liste << r.json().toObject();
        return liste;
    }
};

// The account's secrets decide which proof is asked for, and only when the number changes. A code
// takes precedence, then a password. Each case saves, waits for the sheet to close and compares
// the whole body sent.
TEST_F(FeuillesProfilTest, WhatASaveSendsForTheNumber)
{
    struct Cas {
        const char *nom;
        std::optional<QString> codePin;
        std::optional<QString> motDePasse;
        QString telephone;
        // Empty when no proof field is expected in the sheet.
        QString preuve;
        QJsonObject attendu;
    };
    const Cas cas[] = {
        // Unchanged: the number still goes, without any proof.
        {"inchange", u"1111"_s, {}, u"0701020304"_s, {}, {{"nom", "Awa K."}, {"telephone", "0701020304"}}},
        {"code", u"1111"_s, {}, u"0709090909"_s, u"1111"_s,
         {{"nom", "Awa K."}, {"telephone", "0709090909"}, {"code_pin_actuel", "1111"}}},
        {"mot de passe", {}, u"secret"_s, u"0709090909"_s, u"secret"_s,
         {{"nom", "Awa K."}, {"telephone", "0709090909"}, {"ancien_mot_de_passe", "secret"}}},
        // Neither: no field is shown, and the empty proof goes as it is.
        {"ni l'un ni l'autre", {}, {}, u"0709090909"_s, {},
         {{"nom", "Awa K."}, {"telephone", "0709090909"}, {"ancien_mot_de_passe", ""}}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        moi.codePin = c.codePin;
        moi.motDePasse = c.motDePasse;
        // The previous case changed the number on the server, so each one begins again from the
        // old number.
        moi.telephone = u"0701020304"_s;
        demarrer();
        auto *f = ouvrirProfil();
        ASSERT_TRUE(f);
        EXPECT_EQ(champ(f, u"nom"_s)->text(), u"Awa Koné"_s);
        // The spaces around the name are trimmed: " Awa K. " is sent and stored as "Awa K.".
        saisir(f, u"nom"_s, u" Awa K. "_s);
        saisir(f, u"telephone"_s, c.telephone);
        // In the first case the account has a code but the number is unchanged, so the field stays
        // hidden. In the second, the same account with a new number shows it.
        EXPECT_EQ(montre(f, u"codeActuel"_s), c.codePin.has_value() && !c.preuve.isEmpty());
        EXPECT_EQ(montre(f, u"motDePasseActuel"_s), !c.codePin && c.motDePasse && !c.preuve.isEmpty());
        if (!c.preuve.isEmpty())
            saisir(f, c.codePin ? u"codeActuel"_s : u"motDePasseActuel"_s, c.preuve);
        EXPECT_FALSE(montre(f, u"codeSms"_s));
        cliquer(f, u"enregistrer"_s);
        // A closed sheet is the sign of success; if it stays open, its own error message is
        // printed.
        ASSERT_TRUE(waitUntil([&] { return ouverte<Settings::FeuilleProfil>() == nullptr; })) << erreur(f).toStdString();
        EXPECT_EQ(Testing::toast(), u"Profil mis à jour."_s);
        const auto envoyes = corps(u"PATCH"_s, u"/users/me"_s);
        ASSERT_EQ(envoyes.size(), 1);
        EXPECT_EQ(envoyes.first(), c.attendu);
        EXPECT_TRUE(serveur.requetes(u"POST"_s, u"/auth/telephone/demander-code"_s).isEmpty());
        // The renewed token is the one the next request carries.
        for (const auto &u : serveur.utilisateurs()) {
            // The token is read from the server's copy of the user, because moi still holds the
            // one from before the save.
            if (u.id == moi.id) {
                EXPECT_EQ(magasin->values.value(u"kovalu_jwt"_s), u.jeton);
            }
        }
        // Shows that the token was really renewed; without this, the comparison above would also
        // hold for one that never changed.
        EXPECT_NE(magasin->values.value(u"kovalu_jwt"_s), moi.jeton);
        EXPECT_EQ(magasin->values.value(u"kovalu_nom"_s), u"Awa K."_s);
        // Closes the window before the next case opens its own, and the log is emptied so that
        // counts start again from zero.
        TearDown();
        serveur.http().clearRequests();
    }
}

// Saving takes two presses: the first asks for the SMS code and shows its field, the second sends
// the profile with that code.
TEST_F(FeuillesProfilTest, ANewNumberAsksForTheSmsCodeWhenTheServerWantsIt)
{
    // Set before the sheet opens, because the sheet reads the server's options while it loads.
    serveur.exigerVerificationTelephone(true);
    demarrer(420);
    auto *f = ouvrirProfil();
    ASSERT_TRUE(f);
    saisir(f, u"telephone"_s, u"0709090909"_s);
    saisir(f, u"codeActuel"_s, u"1111"_s);
    cliquer(f, u"enregistrer"_s);

    ASSERT_TRUE(waitUntil([&] { return montre(f, u"codeSms"_s); }));
    bool libelle = false;
    // The field may hold several labels, so all of them are searched for the expected text.
    for (auto *l : champ(f, u"codeSms"_s)->findChildren<QLabel *>())
        libelle = libelle || l->text() == u"Code reçu par SMS"_s;
    EXPECT_TRUE(libelle);
    EXPECT_EQ(corps(u"POST"_s, u"/auth/telephone/demander-code"_s),
              (QList<QJsonObject>{{{"telephone", "0709090909"}, {"but", "inscription"}}}));
    // Nothing about the profile leaves before the SMS code is typed.
    EXPECT_TRUE(serveur.requetes(u"PATCH"_s, u"/users/me"_s).isEmpty());
    EXPECT_EQ(Testing::toast(), u"Code envoyé par SMS au 0709090909."_s);
    Testing::capture(*f->window(), u"profil-code-sms-etroit"_s);

    // Five digits: the length is checked in the sheet, so the error is there as soon as the click
    // returns and no request is made.
    saisir(f, u"codeSms"_s, u"12345"_s);
    cliquer(f, u"enregistrer"_s);
    EXPECT_EQ(erreur(f), u"Tapez le code à 6 chiffres reçu par SMS."_s);
    EXPECT_TRUE(serveur.requetes(u"PATCH"_s, u"/users/me"_s).isEmpty());

    // The fake server issued this code for the new number; value() throws if none was sent to it.
    const QString code = inscription.dernierCodeSms(u"0709090909"_s).value();
    saisir(f, u"codeSms"_s, code);
    cliquer(f, u"enregistrer"_s);
    ASSERT_TRUE(waitUntil([&] { return ouverte<Settings::FeuilleProfil>() == nullptr; }));
    const auto envoyes = corps(u"PATCH"_s, u"/users/me"_s);
    ASSERT_EQ(envoyes.size(), 1);
    // The SMS code does not replace the proof: the current code and "code_otp" go together. The
    // name was not touched and goes too.
    EXPECT_EQ(envoyes.first(), (QJsonObject{{"nom", "Awa Koné"}, {"telephone", "0709090909"}, {"code_pin_actuel", "1111"}, {"code_otp", code}}));
    EXPECT_EQ(serveur.utilisateurs().first().telephone, u"0709090909"_s);
}

TEST_F(FeuillesProfilTest, ChangingTheNumberAgainAsksANewCodeAndARefusalStaysInTheSheet)
{
    serveur.exigerVerificationTelephone(true);
    demarrer();
    auto *f = ouvrirProfil();
    ASSERT_TRUE(f);
    saisir(f, u"telephone"_s, u"0709090909"_s);
    saisir(f, u"codeActuel"_s, u"1111"_s);
    cliquer(f, u"enregistrer"_s);
    ASSERT_TRUE(waitUntil([&] { return montre(f, u"codeSms"_s); }));
    // A code is tied to the number it was sent to, so changing the number hides the field and the
    // next save asks for another code.
    saisir(f, u"telephone"_s, u"0708080808"_s);
    EXPECT_FALSE(montre(f, u"codeSms"_s));
    cliquer(f, u"enregistrer"_s);
    // Two requests in all: one for 0709090909 and one for 0708080808.
    ASSERT_TRUE(waitUntil([&] { return corps(u"POST"_s, u"/auth/telephone/demander-code"_s).size() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return montre(f, u"codeSms"_s); }));

    // Picks a code that is certainly wrong: "000000", or "111111" if the server happened to issue
    // "000000".
    saisir(f, u"codeSms"_s, u"000000"_s == inscription.dernierCodeSms(u"0708080808"_s) ? u"111111"_s : u"000000"_s);
    cliquer(f, u"enregistrer"_s);
    ASSERT_TRUE(waitUntil([&] { return !erreur(f).isEmpty(); }));
    EXPECT_EQ(erreur(f), u"Code incorrect ou expiré."_s);
    // After the refusal the sheet keeps what was typed, the token is unchanged and the button can
    // be pressed again.
    EXPECT_EQ(champ(f, u"telephone"_s)->text(), u"0708080808"_s);
    EXPECT_EQ(magasin->values.value(u"kovalu_jwt"_s), moi.jeton);
    EXPECT_TRUE(f->findChild<QPushButton *>(u"enregistrer"_s)->isEnabled());
}

// The sheet waits only a limited time for the options. Past it, it opens as if no SMS step were
// required and leaves the decision to the server.
TEST_F(FeuillesProfilTest, UnansweredOptionsMeanNoSmsStep)
{
    inscription.exigerVerification(true);
    // Held back until releaseHeld, so the sheet sees neither an answer nor an error.
    serveur.http().on(u"GET"_s, ContractServer::api(u"/auth/telephone/options"_s), [](const Testing::FakeServer::Request &) {
        return Testing::FakeServer::held(Testing::FakeServer::json(200, QJsonObject{{"verification", true}}));
    });
    demarrer();
    Async::launch(Settings::ouvrirProfil(fenetre.get(), *container));
    // The wait has to outlast the sheet's own delay; the four extra seconds leave room for a slow
    // machine.
    ASSERT_TRUE(waitUntil(
        [] {
            auto *f = ouverte<Settings::FeuilleProfil>();
            return f && f->findChild<QPushButton *>(u"enregistrer"_s)->isVisibleTo(f);
        },
        Settings::FeuilleProfil::kDelaiOptions + std::chrono::seconds(4)));
    auto *f = ouverte<Settings::FeuilleProfil>();
    saisir(f, u"telephone"_s, u"0709090909"_s);
    saisir(f, u"codeActuel"_s, u"1111"_s);
    // The late answer says that verification is required, yet it must not bring the SMS step into
    // a sheet that is already open.
    serveur.http().releaseHeld();
    // The server refuses the number without its SMS code: the sheet sent it at once, without one.
    cliquer(f, u"enregistrer"_s);
    ASSERT_TRUE(waitUntil([&] { return !erreur(f).isEmpty(); }));
    EXPECT_EQ(erreur(f), u"Code incorrect ou expiré."_s);
    EXPECT_TRUE(serveur.requetes(u"POST"_s, u"/auth/telephone/demander-code"_s).isEmpty());
    EXPECT_FALSE(corps(u"PATCH"_s, u"/users/me"_s).value(0).contains("code_otp"));
}

// Spaces alone count as an empty name. The check is made in the sheet, so the message is there
// without waiting and nothing is sent.
TEST_F(FeuillesProfilTest, AnEmptyNameIsRefusedBeforeAnything)
{
    demarrer();
    auto *f = ouvrirProfil();
    ASSERT_TRUE(f);
    saisir(f, u"nom"_s, u"   "_s);
    cliquer(f, u"enregistrer"_s);
    EXPECT_EQ(erreur(f), u"Indiquez votre nom."_s);
    EXPECT_TRUE(serveur.requetes(u"PATCH"_s, u"/users/me"_s).isEmpty());
}

TEST_F(FeuillesProfilTest, WithoutAProfileTheNumberCannotBeChanged)
{
    // Has to come before demarrer, so that the sheet opens on a profile that cannot be read.
    mettreLeProfilEnPanne();
    demarrer();
    auto *f = ouvrirProfil();
    ASSERT_TRUE(f);
    // The name comes from the session; the sign-in identifier stays out of reach.
    EXPECT_EQ(champ(f, u"nom"_s)->text(), u"Awa Koné"_s);
    EXPECT_FALSE(champ(f, u"telephone"_s)->isEnabled());
    auto *indisponible = f->findChild<QLabel *>(u"profilIndisponible"_s);
    EXPECT_TRUE(indisponible->isVisibleTo(f));
    EXPECT_EQ(indisponible->text(), u"Profil indisponible. Réessayez."_s);
    Testing::capture(*f->window(), u"profil-indisponible"_s);

    // The field is disabled, but setText still fills it. This makes sure that the number is left
    // out of the request even when the field holds another one: the body below has only the name.
    saisir(f, u"telephone"_s, u"0709090909"_s);
    saisir(f, u"nom"_s, u"Awa"_s);
    cliquer(f, u"enregistrer"_s);
    ASSERT_TRUE(waitUntil([&] { return ouverte<Settings::FeuilleProfil>() == nullptr; }));
    EXPECT_EQ(corps(u"PATCH"_s, u"/users/me"_s), (QList<QJsonObject>{{{"nom", "Awa"}}}));
}

// The same open sheet recovers: "reessayer" loads the profile again, fills in the number, enables
// its field and hides the warning.
TEST_F(FeuillesProfilTest, ARetryLoadsTheProfileOnceTheServerAnswers)
{
    mettreLeProfilEnPanne();
    demarrer();
    auto *f = ouvrirProfil();
    ASSERT_TRUE(f);
    EXPECT_FALSE(champ(f, u"telephone"_s)->isEnabled());
    profilEnPanne->store(false);
    cliquer(f, u"reessayer"_s);
    ASSERT_TRUE(waitUntil([&] { return champ(f, u"telephone"_s)->isEnabled(); }));
    EXPECT_EQ(champ(f, u"telephone"_s)->text(), u"0701020304"_s);
    EXPECT_FALSE(f->findChild<QLabel *>(u"profilIndisponible"_s)->isVisibleTo(f));
}

// The first three cases are stopped in the sheet, without any request. The last passes those
// checks and is refused by the server.
TEST_F(FeuillesProfilTest, TheCodeSheetChecksBeforeSending)
{
    struct Cas {
        const char *nom;
        std::optional<QString> codePin;
        std::optional<QString> motDePasse;
        QString code;
        QString preuve;
        QString message;
    };
    // The order of the checks shows in the first case: "123" comes without a proof too, but the
    // length is reported first.
    const Cas cas[] = {
        {"3 chiffres d'abord", u"1111"_s, {}, u"123"_s, {}, u"Le code doit contenir 4 chiffres."_s},
        {"code actuel manquant", u"1111"_s, {}, u"2468"_s, {}, u"Tapez d'abord votre code actuel."_s},
        {"mot de passe manquant", {}, u"secret"_s, u"2468"_s, {}, u"Tapez d'abord votre mot de passe actuel."_s},
        {"refus du serveur", u"1111"_s, {}, u"2468"_s, u"9999"_s, u"Code actuel incorrect."_s},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        moi.codePin = c.codePin;
        moi.motDePasse = c.motDePasse;
        // The store outlives each start, so the hash is removed to make the check below speak for
        // this case alone.
        magasin->values.remove(u"kovalu_pin_hash"_s);
        demarrer();
        auto *f = ouvrirCode();
        ASSERT_TRUE(f);
        saisir(f, u"code"_s, c.code);
        if (!c.preuve.isEmpty())
            saisir(f, c.codePin ? u"codeActuel"_s : u"motDePasseActuel"_s, c.preuve);
        cliquer(f, u"enregistrerCode"_s);
        ASSERT_TRUE(waitUntil([&] { return !erreur(f).isEmpty(); }));
        EXPECT_EQ(erreur(f), c.message);
        // Only the case that gives a proof reaches the server, so it alone counts one request.
        EXPECT_EQ(serveur.requetes(u"PUT"_s, u"/users/me/pin"_s).size(), c.preuve.isEmpty() ? 0 : 1);
        // The hash is what the lock checks. Writing it for a code the server refused would leave
        // the device and the account with different codes.
        EXPECT_FALSE(magasin->values.contains(u"kovalu_pin_hash"_s));
        // Typing again clears the message.
        saisir(f, u"code"_s, u"24"_s);
        EXPECT_TRUE(erreur(f).isEmpty());
        TearDown();
        serveur.http().clearRequests();
    }
}

// The new code is sent with the proof the account has, and its hash is stored on the device when
// the server has accepted it.
TEST_F(FeuillesProfilTest, TheNewCodeOpensTheLockOnceTheServerTookIt)
{
    struct Cas {
        const char *nom;
        std::optional<QString> codePin;
        std::optional<QString> motDePasse;
        QString preuve;
        QJsonObject attendu;
    };
    // An account with neither secret sends the new code alone: the proof key is absent, whereas
    // the profile sheet sends an empty "ancien_mot_de_passe" in that case.
    const Cas cas[] = {
        {"par code", u"1111"_s, {}, u"1111"_s, {{"code_pin", "2468"}, {"code_pin_actuel", "1111"}}},
        {"par mot de passe", {}, u"secret"_s, u"secret"_s, {{"code_pin", "2468"}, {"mot_de_passe_actuel", "secret"}}},
        {"sans rien", {}, {}, {}, {{"code_pin", "2468"}}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        moi.codePin = c.codePin;
        moi.motDePasse = c.motDePasse;
        demarrer();
        auto *f = ouvrirCode();
        ASSERT_TRUE(f);
        // The block that holds the proof fields; it is hidden as a whole when the account has
        // nothing to prove.
        auto *preuve = f->findChild<QWidget *>(u"preuve"_s);
        EXPECT_EQ(preuve->isVisibleTo(f), !c.preuve.isEmpty());
        // Each field says what it is for, and the typing starts in the first one.
        EXPECT_EQ(champ(f, u"code"_s)->findChild<QLabel *>()->text(), u"Nouveau code"_s);
        // The first field is the proof when there is one, otherwise the new code.
        QWidget *premier = c.preuve.isEmpty() ? champ(f, u"code"_s)->champ()
                                              : champ(f, c.codePin ? u"codeActuel"_s : u"motDePasseActuel"_s)->champ();
        // Focus may arrive a little after the sheet opens, so it is polled; on failure the name of
        // the widget that has it is printed.
        EXPECT_TRUE(waitUntil([&] { return premier->hasFocus(); })) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        if (!c.preuve.isEmpty())
            saisir(f, c.codePin ? u"codeActuel"_s : u"motDePasseActuel"_s, c.preuve);
        saisir(f, u"code"_s, u"2468"_s);
        if (c.codePin)
            Testing::capture(*f->window(), u"code-secret-bureau"_s);
        cliquer(f, u"enregistrerCode"_s);
        ASSERT_TRUE(waitUntil([&] { return ouverte<Settings::FeuilleCodeSecret>() == nullptr; })) << erreur(f).toStdString();
        EXPECT_EQ(Testing::toast(), u"Code secret mis à jour."_s);
        EXPECT_EQ(corps(u"PUT"_s, u"/users/me/pin"_s), (QList<QJsonObject>{c.attendu}));
        // The store holds a hash, not the code, so it is checked with verify rather than compared
        // with "2468".
        const QString empreinte = magasin->values.value(u"kovalu_pin_hash"_s);
        EXPECT_TRUE(Core::PinHasher::verify(u"2468"_s, empreinte));
        // The former code must no longer open the lock.
        EXPECT_FALSE(Core::PinHasher::verify(u"1111"_s, empreinte));
        TearDown();
        serveur.http().clearRequests();
    }
}

} // namespace
