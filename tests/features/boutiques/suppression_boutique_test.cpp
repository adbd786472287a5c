// The shop deletion page against the contract fake and a real database: the phrase and its
// paste guard, the proof asked from the profile, a refusal that changes nothing, and what the
// device does once the server took the deletion.
#include "core/connexions.h"
#include "core/storage/secure_storage_provider.h"
#include "data/local/app_database_provider.h"
#include "data/local/local_vente.h"
#include "features/auth/auth.h"
#include "features/boutiques/boutiques.h"
#include "features/boutiques/suppression_boutique.h"
#include "features/users/users.h"
#include "framework/state/await_value.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"

#include "support/captures.h"
#include "support/contract_server.h"
#include "support/contract_server_boutiques.h"
#include "support/fake_connectivity.h"
#include "support/fake_secure_storage.h"
#include "support/fixtures_coque.h"
#include "support/reduced_motion.h"
#include "support/test_app.h"
#include "features/boutiques/boutiques_screen.h"
#include "support/session_fixe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QUuid>

using namespace Kovalu;
using namespace Qt::StringLiterals;
using Testing::ContractServer;
using Testing::waitUntil;

namespace {

// These tests run the shop deletion page with an in-process contract server, a faked secure
// storage and a real local database. The first test checks the phrase matcher alone; the others go
// through the fixture, whose ouvrir() builds the provider container, the window and the screen. A
// test that changes the user or the profile flag does so before ouvrir(), then types, clicks and
// waits. Leaving the page adds a route to the fixture's list, and that is the sign that a deletion
// has finished. Server requests, stored session values and pending sales are then compared.
TEST(PhraseSuppression, ToleranteALaCasseAuxAccentsEtAuxEspacesSeulement)
{
    // The third text shows what is forgiven: runs of spaces, a tab, and trailing dots mixed with
    // spaces all fall away. Other punctuation does not, so " !" fails, and "?." fails too because
    // the question mark remains once the dot is gone.
    struct Cas {
        QString texte;
        bool correcte;
    } cas[] = {
        {u"je confirme supprimer ma boutique"_s, true},
        {u"JE CONFIRME SUPPRIMER MA BOUTIQUE."_s, true},
        {u"   Je  confirme   supprimer ma\tboutique ..  . "_s, true},
        {u"Je confirme supprimer ma boutiqu"_s, false},
        {u"Je confirme supprimer ma boutique !"_s, false},
        {u"Je confirme supprimer ma boutique ?."_s, false},
        {u"Jé cönfirme sûpprimer mà boutïque"_s, true},
        {u"JÉ CONFIRME SUPPRIMER MA BOUTIQUE"_s, true},
        // Letters outside the table stay as they are.
        {u"Je confirme supprimer ma boutiqœ"_s, false},
        {u"Je confirme supprimer ma boutiquÿ"_s, false},
        {QString(), false},
    };
    for (const auto &c : cas)
        EXPECT_EQ(Boutiques::phraseSuppressionCorrecte(c.texte), c.correcte) << c.texte.toStdString();
}

using Testing::SessionFixe;

class SuppressionTest : public ::testing::Test {
protected:
    // The page shows its end state at once, as the captures want it.
    Testing::ReducedMotion motion;
    ContractServer serveur;
    std::shared_ptr<Testing::FakeSecureStorage> magasin = std::make_shared<Testing::FakeSecureStorage>();
    // Kept behind a pointer because the overrides depend on what the test set beforehand; it is
    // empty until ouvrir() runs.
    std::unique_ptr<State::ProviderContainer> container;
    std::unique_ptr<QWidget> fenetre;
    // Owned by fenetre through the Qt parent link, so it must not be used once the window is
    // reset.
    Boutiques::SuppressionBoutiqueScreen *ecran = nullptr;
    // Filled by the navigation override in place of a real page change. A test waits for it to
    // become non-empty to know that the deletion went through.
    QStringList routes;
    // Set it before ouvrir(), which reads it once while building the overrides.
    bool profilInconnu = false;

    // Starts with b1 only; ouvrir() appends the further shops. PIN and password can be changed
    // until ouvrir() hands the user to the server.
    ContractServer::Utilisateur patron{.id = u"patron"_s, .nom = u"Awa Koné"_s, .role = u"OWNER"_s, .jeton = u"jeton-patron"_s,
                                       .boutiques = {u"b1"_s}, .codePin = u"1111"_s};

    // The order matters: the screen was built on a reference to the container, so the window goes
    // first. Resetting the container then runs the dispose callback that closes the database.
    ~SuppressionTest() override
    {
        Shared::AppSnackbar::masquer();
        fenetre.reset();
        container.reset();
        // What the closed database and the deleted widgets still had queued runs before the next test.
        Testing::waitUntilIdle();
    }

    void ouvrir(int boutiques, int largeur = 1100)
    {
        // With boutiques = 2 this gives b1 "Boutique A" and b2 "Boutique B". The user already
        // lists b1, so only the later ids are appended, which avoids a duplicate.
        for (int i = 1; i <= boutiques; ++i) {
            serveur.ajouterBoutique(u"b%1"_s.arg(i), u"Boutique %1"_s.arg(QChar(u'A' + i - 1)));
            if (i > 1)
                patron.boutiques << u"b%1"_s.arg(i);
        }
        serveur.ajouterUtilisateur(patron);
        // The same token and role as in the session object below, so that code reading the storage
        // and code reading the auth provider see one and the same user.
        magasin->values[u"kovalu_jwt"_s] = patron.jeton;
        magasin->values[u"kovalu_role"_s] = patron.role;
        magasin->values[u"kovalu_boutique_id"_s] = u"b1"_s;
        const Models::SessionUser session{.token = patron.jeton, .role = patron.role, .nom = patron.nom, .boutiqueId = u"b1"_s};
        // Counts across all tests of the process: the names run suppression_1, suppression_2 and
        // so on, so no test opens the database of an earlier one.
        static int numero = 0;
        const QString nomBase = u"suppression_%1"_s.arg(++numero);
        // A pointer to the fixture's list, copied into the nested lambdas. It stays valid because
        // the list is a member and the container is reset before members are destroyed.
        auto *routes = &this->routes;
        std::vector<State::Override> overrides{
            Core::secureStorageBackendProvider.overrideWithValue(magasin),
            Core::connectivityProvider.overrideWithValue(std::make_shared<Testing::FakeConnectivity>()),
            Testing::Coque::clientVers(serveur.http()),
            Auth::authStateProvider.overrideWith([session] { return std::make_unique<SessionFixe>(session); }),
            Local::appDatabaseProvider.overrideWith([nomBase](State::Ref &ref) {
                auto base = std::make_shared<Local::AppDatabase>(nomBase);
                // The callback holds its own reference, so the database is still alive when the
                // container is disposed and close() is called.
                ref.onDispose([base] { base->close(); });
                return base;
            }),
            Boutiques::navigationBoutiquesProvider.overrideWithValue(Boutiques::NavigationBoutiques{
                .ouvrirPage = {},
                .allerA = [routes](QWidget *) { return std::function<void(const QString &)>([routes](const QString &r) { *routes << r; }); },
            }),
        };
        // The profile load completes here, but without a value; this is neither a pending load nor
        // an error, so the wait further down still ends.
        if (profilInconnu)
            overrides.push_back(Users::myProfileProvider.overrideWith(
                [](State::Ref &) -> QCoro::Task<std::optional<Remote::UserProfile>> { co_return std::nullopt; }));
        container = std::make_unique<State::ProviderContainer>(std::move(overrides));
        // The shop switched to after the deletion must be resolved from the first.
        ASSERT_EQ(Testing::await(State::awaitValue(*container, Auth::currentBoutiqueIdProvider)), std::optional(u"b1"_s));
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(largeur, 800);
        // The third argument is true when this is the user's only shop: ouvrir(1) gives the page
        // that empties the shop, ouvrir(2) the one that removes it.
        ecran = new Boutiques::SuppressionBoutiqueScreen(*container, Models::BoutiqueModel{.id = u"b1"_s, .nom = u"Boutique A"_s},
                                                         boutiques < 2, fenetre.get());
        ecran->resize(fenetre->size());
        fenetre->show();
        // The proof field depends on the profile, so no test may look at the page before it has
        // loaded. The events processed next let the page take the result in.
        waitUntil([&] { return !container->read(Users::myProfileProvider).isLoading(); });
        QCoreApplication::processEvents();
    }

    QLineEdit *phrase() const { return ecran->findChild<Shared::AppTextField *>(u"phrase"_s)->champ(); }
    // Returns the wrapper, whose own champ() gives the line edit to type into. An unknown object
    // name yields null.
    Shared::AppTextField *champ(const char *nom) const { return ecran->findChild<Shared::AppTextField *>(QString::fromLatin1(nom)); }
    QPushButton *bouton() const { return ecran->findChild<QPushButton *>(u"supprimer"_s); }
    QLabel *label(const char *nom) const { return ecran->findChild<QLabel *>(QString::fromLatin1(nom)); }
    // Sends one key event per character, which the paste guard lets through. A whole phrase given
    // to insert() would be refused.
    void taper(const QString &texte) { QTest::keyClicks(phrase(), texte); }

    std::shared_ptr<Local::AppDatabase> db() { return container->read(Local::appDatabaseProvider); }
    // Writes straight into the local database and returns once the row is in. The fresh UUID lets
    // two sales of the same shop coexist.
    void venteEnAttente(const QString &boutique)
    {
        auto v = Local::LocalVentesCompanion::insert(QUuid::createUuid().toString(QUuid::WithoutBraces), boutique, u"ESPECES"_s);
        v.montantTotal = 1500.0;
        Testing::await(db()->insertVente(v));
    }
    qint64 enAttente(const QString &boutique) { return Testing::await(db()->nombreElementsEnAttente(QStringList{boutique})); }
    // Filters on the end of the path, so the shop id in the middle does not matter, and keeps the
    // order in which the server lists its requests.
    QList<Testing::FakeServer::Request> suppressions() const
    {
        QList<Testing::FakeServer::Request> liste;
        for (const auto &r : serveur.requetes())
            if (r.path.endsWith(u"/supprimer"))
                liste << r;
        return liste;
    }
};

// insert() delivers its text in a single edit, as a paste does. Eleven characters at once leave
// the field empty and show the notice; two are accepted and hide it again, and typing then
// continues after that "Je".
TEST_F(SuppressionTest, UnCollageEstRefuseDeuxLettresAUnCoupPassent)
{
    ouvrir(2);
    phrase()->insert(u"Je confirme"_s);
    EXPECT_EQ(phrase()->text(), QString());
    EXPECT_TRUE(label("collageBloque")->isVisibleTo(ecran));
    phrase()->insert(u"Je"_s);
    EXPECT_EQ(phrase()->text(), u"Je"_s);
    EXPECT_FALSE(label("collageBloque")->isVisibleTo(ecran));
    taper(u" confirme supprimer ma boutique"_s);
    EXPECT_TRUE(ecran->findChild<QWidget *>(u"phraseJuste"_s)->isVisibleTo(ecran));
    // The code still missing.
    EXPECT_FALSE(bouton()->isEnabled());
    // The letter is dropped, leaving three digits, and the button stays off. Typing "45" next adds
    // only the 4, since the field stops at four digits.
    QTest::keyClicks(champ("code")->champ(), u"12a3"_s);
    EXPECT_EQ(champ("code")->text(), u"123"_s);
    EXPECT_FALSE(bouton()->isEnabled());
    QTest::keyClicks(champ("code")->champ(), u"45"_s);
    EXPECT_EQ(champ("code")->text(), u"1234"_s);
    EXPECT_TRUE(bouton()->isEnabled());
    ASSERT_TRUE(Testing::waitUntilIdle());
    Testing::capture(*fenetre, u"suppression_bureau"_s);
}

// What the profile says decides the proof, and the request carries exactly that.
struct CasPreuve {
    // Also becomes the suffix of the test name, so it must be unique and hold only letters, digits
    // or underscores.
    const char *nom;
    std::optional<QString> code;
    std::optional<QString> motDePasse;
    QString libelle; // the proof field's label; empty: no proof asked
    QString saisie;
    // The expected body without the confirmation phrase, which the test adds itself because it is
    // the same in each case.
    QJsonObject attendu;
};

class PreuveTest : public SuppressionTest, public ::testing::WithParamInterface<CasPreuve> {};

// A PIN takes precedence: the first case has both a PIN and a password, and only the code field
// may show. With neither, no field shows and the phrase alone enables the button.
TEST_P(PreuveTest, LaPreuveSuitLeProfil)
{
    const CasPreuve &c = GetParam();
    patron.codePin = c.code;
    patron.motDePasse = c.motDePasse;
    ouvrir(2);
    const bool demandee = !c.libelle.isEmpty();
    EXPECT_EQ(champ("code")->isVisibleTo(ecran), demandee && c.code);
    EXPECT_EQ(champ("motDePasse")->isVisibleTo(ecran), demandee && !c.code);
    if (demandee) {
        // The field may hold several labels, so one match among them is enough.
        bool libelle = false;
        for (auto *l : champ(c.code ? "code" : "motDePasse")->findChildren<QLabel *>())
            libelle = libelle || l->text() == c.libelle;
        EXPECT_TRUE(libelle);
    }
    taper(u"je confirme supprimer ma boutique"_s);
    if (demandee) {
        EXPECT_FALSE(bouton()->isEnabled());
        auto *preuve = champ(c.code ? "code" : "motDePasse");
        ASSERT_TRUE(preuve->isVisibleTo(ecran));
        QTest::keyClicks(preuve->champ(), c.saisie);
    }
    ASSERT_TRUE(bouton()->isEnabled());
    QTest::mouseClick(bouton(), Qt::LeftButton);
    // Waiting for the route rather than the request means the server's answer has been handled
    // too. The count of one then shows that the click sent a single deletion.
    ASSERT_TRUE(waitUntil([&] { return !routes.isEmpty(); }));
    ASSERT_EQ(suppressions().size(), 1);
    // The whole object is compared, so an extra key fails as much as a missing one: the code case
    // must send code_pin and confirmation, and no mot_de_passe.
    QJsonObject attendu = c.attendu;
    attendu.insert("confirmation", "je confirme supprimer ma boutique");
    EXPECT_EQ(suppressions().at(0).json().toObject(), attendu);
}

// The last case still sends mot_de_passe, as an empty string, although the page asked for nothing.
INSTANTIATE_TEST_SUITE_P(
    Profils, PreuveTest,
    ::testing::Values(CasPreuve{"code", u"1111"_s, u"secret"_s, u"Votre code secret"_s, u"1111"_s, {{"code_pin", "1111"}}},
                      CasPreuve{"motDePasse", std::nullopt, u"secret"_s, u"Votre mot de passe"_s, u"secret"_s,
                                {{"mot_de_passe", "secret"}}},
                      CasPreuve{"rien", std::nullopt, std::nullopt, QString(), QString(), {{"mot_de_passe", ""}}}),
    [](const auto &info) { return std::string(info.param.nom); });

// The server account has a password and no PIN, yet the code field is the one shown: without a
// profile the page cannot know this and falls back to the code.
TEST_F(SuppressionTest, ProfilInconnuUnCodeEstDemande)
{
    profilInconnu = true;
    patron.codePin.reset();
    patron.motDePasse = u"secret"_s;
    ouvrir(2);
    EXPECT_TRUE(champ("code")->isVisibleTo(ecran));
    EXPECT_FALSE(champ("motDePasse")->isVisibleTo(ecran));
}

// 9999 is well formed, so the button enables and the refusal comes from the server, whose user has
// 1111. The typed phrase, the token and the pending sale must all survive, so that the user can
// correct the code and try again.
TEST_F(SuppressionTest, UnRefusNeChangeRien)
{
    ouvrir(2);
    venteEnAttente(u"b1"_s);
    taper(u"Je confirme supprimer ma boutique"_s);
    QTest::keyClicks(champ("code")->champ(), u"9999"_s);
    QTest::mouseClick(bouton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return label("erreur")->isVisibleTo(ecran); }));
    EXPECT_EQ(label("erreur")->text(), u"Code secret incorrect."_s);
    EXPECT_EQ(phrase()->text(), u"Je confirme supprimer ma boutique"_s);
    EXPECT_TRUE(bouton()->isEnabled());
    EXPECT_EQ(magasin->values.value(u"kovalu_jwt"_s), u"jeton-patron"_s);
    EXPECT_EQ(enAttente(u"b1"_s), 1);
    EXPECT_TRUE(routes.isEmpty());
}

// One sale waits for the shop being deleted and two for the other, so the counts tell apart what
// is dropped with b1 and what must still reach the server for b2.
TEST_F(SuppressionTest, ApresLaSuppressionLAppareilSuit)
{
    ouvrir(2);
    venteEnAttente(u"b1"_s);
    venteEnAttente(u"b2"_s);
    venteEnAttente(u"b2"_s);
    EXPECT_EQ(bouton()->text(), u"Supprimer définitivement"_s);
    taper(u"Je confirme supprimer ma boutique"_s);
    QTest::keyClicks(champ("code")->champ(), u"1111"_s);
    QTest::mouseClick(bouton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !routes.isEmpty(); }));
    EXPECT_EQ(routes, QStringList{u"/dashboard"_s});
    // Read right after the route appears, with no further wait, so the new token must be stored
    // before the page is left.
    const QString jeton = magasin->values.value(u"kovalu_jwt"_s);
    EXPECT_TRUE(jeton.startsWith(u"jeton-patron-apres-suppression"_s)) << jeton.toStdString();
    EXPECT_EQ(enAttente(u"b1"_s), 0);
    // The other shop's work stays the device's: the pass after the deletion sends it, then pulls.
    EXPECT_EQ(enAttente(u"b2"_s), 0);
    // An empty queue alone would also result from wiping b2's sales. Finding both on the server
    // proves they were sent.
    int ventesB2 = 0;
    for (const auto &v : serveur.ventes())
        ventesB2 += v.boutiqueId == u"b2"_s ? 1 : 0;
    EXPECT_EQ(ventesB2, 2);
    EXPECT_EQ(magasin->values.value(u"kovalu_boutique_id"_s), u"b2"_s);
    // The catalogue pulled again, for the new shop and with the new token.
    ASSERT_TRUE(waitUntil([&] { return !serveur.requetes(u"GET"_s, u"/sync/pull"_s).isEmpty(); }));
    // The last pull is the one that counts, and its header must carry the replacement token, not
    // the one the session began with.
    const auto tirage = serveur.requetes(u"GET"_s, u"/sync/pull"_s).last();
    EXPECT_EQ(tirage.query.queryItemValue(u"boutique_id"_s), u"b2"_s);
    EXPECT_EQ(tirage.header(u"Authorization"_s), u"Bearer "_s + jeton);
    ASSERT_TRUE(waitUntil([&] { return Shared::AppSnackbar::courant() != nullptr; }));
    bool message = false;
    for (auto *l : Shared::AppSnackbar::courant()->findChildren<QLabel *>())
        message = message || l->text() == u"« Boutique A » est supprimée."_s;
    EXPECT_TRUE(message);
}

// With a single shop nothing is left to switch to, so b1 must remain the stored shop after the
// deletion, and both the button and the final message speak of emptying it.
TEST_F(SuppressionTest, LaSeuleBoutiqueEstVideeEtResteCourante)
{
    ouvrir(1, 420);
    EXPECT_EQ(bouton()->text(), u"Tout effacer définitivement"_s);
    EXPECT_TRUE(label("suite")->text().startsWith(u"C’est votre seule boutique : elle restera, vide, sous le même nom."_s));
    taper(u"Je confirme supprimer ma boutique"_s);
    QTest::keyClicks(champ("code")->champ(), u"1111"_s);
    // The capture is taken before the click, while the filled form is still on screen and no work
    // is pending.
    ASSERT_TRUE(Testing::waitUntilIdle());
    Testing::capture(*fenetre, u"suppression_etroite"_s);
    QTest::mouseClick(bouton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !routes.isEmpty(); }));
    EXPECT_EQ(magasin->values.value(u"kovalu_boutique_id"_s), u"b1"_s);
    ASSERT_TRUE(waitUntil([&] { return Shared::AppSnackbar::courant() != nullptr; }));
    bool message = false;
    for (auto *l : Shared::AppSnackbar::courant()->findChildren<QLabel *>())
        message = message || l->text() == u"« Boutique A » est vide : vous repartez de zéro."_s;
    EXPECT_TRUE(message);
}

} // namespace
