// The till lock: the start-up decision, the background rule, the waits between tries and the
// sign-out at the tenth, a till that cannot be checked staying shut, and the gate on screen.
#include "core/horloge.h"
#include "core/premier_plan.h"
#include "core/storage/secure_storage_provider.h"
#include "core/utils/pin_hasher.h"
#include "features/auth/app_lock.h"
#include "features/auth/app_lock_gate.h"
#include "features/auth/auth.h"
#include "framework/router/router.h"
#include "shared/app_snackbar.h"
#include "shared/clavier_pin.h"

#include "support/captures.h"
#include "support/fake_app_lifecycle.h"
#include "support/fake_clock.h"
#include "support/fake_secure_storage.h"
#include "support/fixtures_coque.h"
#include "support/test_app.h"
#include "support/qt_warnings.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace Kovalu;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Testing::await;

namespace {

const QString kHash = u"kovalu_pin_hash"_s;
// The saved state is three fields joined by bars: 1 for locked or 0 for open, the number of failed
// tries, and the end of the wait in milliseconds since the epoch, 0 when there is none.
const QString kVerrou = u"kovalu_verrou"_s;

class Verrou : public ::testing::Test {
protected:
    // Shared with the container, so a test can change or remove a value after the start and the
    // lock meets the change at its next access.
    std::shared_ptr<Testing::FakeSecureStorage> magasin = std::make_shared<Testing::FakeSecureStorage>();
    Testing::FakeClock horloge;
    std::shared_ptr<Testing::FakeAppLifecycle> cycle = std::make_shared<Testing::FakeAppLifecycle>();
    Testing::FakeServer serveur;
    // Declared after the clock and the server, hence destroyed before them: the container holds a
    // plain pointer to that clock.
    std::unique_ptr<State::ProviderContainer> container;

    // Only writes to the store, so it must run before demarrer(). Without an etat the key stays
    // absent, which is a different case from a saved "0|0|0"; without a code the hash is absent
    // too.
    void session(const char *role, bool avecCode = true, std::optional<QString> etat = std::nullopt)
    {
        magasin->values[u"kovalu_jwt"_s] = u"jeton"_s;
        magasin->values[u"kovalu_role"_s] = QString::fromLatin1(role);
        magasin->values[u"kovalu_nom"_s] = u"Yao Kouassi"_s;
        // 2468 is the right code throughout these tests; 0000, 1111 and 1234 are wrong ones.
        if (avecCode)
            magasin->values[kHash] = Core::PinHasher::hash(u"2468"_s);
        if (etat)
            magasin->values[kVerrou] = *etat;
    }

    // Starts the application's state: the session is read back, then the lock decides.
    void demarrer()
    {
        // The clock is a member of the fixture, so its shared pointer gets a deleter that does
        // nothing; a normal one would delete a member. Calling demarrer() again replaces the
        // previous container, as a restart would.
        container = std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
            Core::secureStorageBackendProvider.overrideWithValue(magasin),
            Core::horlogeProvider.overrideWithValue(std::shared_ptr<Async::Clock>(&horloge, [](Async::Clock *) {})),
            Core::appLifecycleProvider.overrideWithValue(cycle),
            Testing::Coque::clientVers(serveur),
        });
        // The role comes with the session, and the lock's decision depends on it, so the lock is
        // not read while the session is still loading.
        Testing::waitUntil([&] { return !container->read(Auth::authStateProvider).isLoading(); });
        // Read for its effect, the value being dropped; reposer() then runs what is queued before
        // a test looks at the state.
        container->read(Auth::appLockProvider);
        reposer();
    }
    // Handling one event can queue another, hence several rounds. It lets no fixed time pass, so
    // work that may take longer is awaited with waitUntil.
    void reposer()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    Auth::AppLockNotifier &verrou() { return container->read(Auth::appLockProvider.notifier()); }
    bool verrouille() { return container->read(Auth::appLockProvider); }
    // Signed out is a loaded state whose optional is empty, so both levels are checked; a session
    // still loading or in error counts as not connected.
    bool connecte()
    {
        const auto &etat = container->read(Auth::authStateProvider);
        return etat.hasValue() && etat.valueOrNull()->has_value();
    }
};

// With a code, a seller starts locked whatever was saved, while the owner gets back the saved
// flag. Without a code nothing locks, even with a saved 1, since nobody could open the till again.
TEST_F(Verrou, LeDemarrageDecideParLeRoleLeCodeEtLEtatEnregistre)
{
    struct Cas {
        const char *nom;
        const char *role;
        bool avecCode;
        std::optional<QString> etat;
        bool verrouille;
        int echecs;
    };
    // "0|2|0" leaves the owner's till open but keeps the 2 failures. "1|3" lacks the third field
    // and is dropped whole, so the owner starts open and the seller locked by role, both with 0
    // failures. In "1|x|0" only the count is lost: it reads as 0 and the till stays locked.
    const Cas cas[] = {
        {"vendeur avec code, état « ouvert »", "MANAGER", true, u"0|0|0"_s, true, 0},
        {"vendeur avec code, rien d'enregistré", "MANAGER", true, std::nullopt, true, 0},
        {"patron avec code, état « ouvert »", "OWNER", true, u"0|2|0"_s, false, 2},
        {"patron avec code, fermé à l'arrêt", "OWNER", true, u"1|0|0"_s, true, 0},
        {"vendeur sans code", "MANAGER", false, u"1|0|0"_s, false, 0},
        {"patron, état à deux champs ignoré", "OWNER", true, u"1|3"_s, false, 0},
        {"vendeur, état à deux champs ignoré", "MANAGER", true, u"1|3"_s, true, 0},
        {"compte d'échecs illisible", "OWNER", true, u"1|x|0"_s, true, 0},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        // A new store for each row, so no hash or state from the row before can decide this one.
        magasin = std::make_shared<Testing::FakeSecureStorage>();
        session(c.role, c.avecCode, c.etat);
        demarrer();
        EXPECT_EQ(verrouille(), c.verrouille);
        EXPECT_EQ(verrou().echecs(), c.echecs);
    }
}

// verrouiller() answers whether it locked. It looks for the code at the time of the call, which is
// why a hash written to the store after the start is enough for the third call to succeed.
TEST_F(Verrou, SansCodeLeVerrouManuelRefuseEtAvecCodeIlFerme)
{
    session("OWNER", false);
    demarrer();
    EXPECT_FALSE(await(verrou().verrouiller()));
    EXPECT_FALSE(verrouille());
    magasin->values[kHash] = u""_s; // an empty hash is no code either
    EXPECT_FALSE(await(verrou().verrouiller()));

    magasin->values[kHash] = Core::PinHasher::hash(u"2468"_s);
    EXPECT_TRUE(await(verrou().verrouiller()));
    EXPECT_TRUE(verrouille());
    // The saved text is compared only after pending events have run, as the write may end after
    // the state has changed.
    reposer();
    EXPECT_EQ(magasin->values.value(kVerrou), u"1|0|0"_s);
    EXPECT_TRUE(await(verrou().unlock(u"2468"_s)));
    reposer();
    EXPECT_EQ(magasin->values.value(kVerrou), u"0|0|0"_s);
}

// The limit is strict: 60 000 ms away leaves the till open and 60 001 ms locks it.
TEST_F(Verrou, PlusDeSoixanteSecondesEnArrierePlanFermentLaCaisseDUnVendeur)
{
    session("MANAGER", true, u"1|0|0"_s);
    demarrer();
    // A seller with a code starts locked, so the till must be opened before a lock caused by the
    // absence can be seen.
    ASSERT_TRUE(await(verrou().unlock(u"2468"_s)));

    verrou().onAppPaused();
    horloge.advance(60s);
    await(verrou().onAppResumed());
    EXPECT_FALSE(verrouille()) << "exactement 60 s ne ferme pas";

    verrou().onAppPaused();
    horloge.advance(60001ms);
    await(verrou().onAppResumed());
    EXPECT_TRUE(verrouille());

    // One period away locks at most once; a resume without a pause counts nothing.
    ASSERT_TRUE(await(verrou().unlock(u"2468"_s)));
    // No onAppPaused() comes before this, and the earlier pause was used up by its own resume, so
    // the 120 s have no starting point.
    horloge.advance(120s);
    await(verrou().onAppResumed());
    EXPECT_FALSE(verrouille());
}

// The ten minutes are far over the seller's limit, so only the role can explain that the till
// stays open.
TEST_F(Verrou, LArrierePlanNeFermeJamaisLaCaisseDuPatron)
{
    session("OWNER");
    demarrer();
    verrou().onAppPaused();
    horloge.advance(10min);
    await(verrou().onAppResumed());
    EXPECT_FALSE(verrouille());
}

TEST_F(Verrou, LesAttentesDoublentDuCinquiemeAuNeuviemeEchec)
{
    // From the fifth failure the wait is 30 s, doubled for each further one: the ninth gives 30 x
    // 2 x 2 x 2 x 2 = 480 s. The tenth has no wait to test, as it signs out.
    EXPECT_EQ(Auth::AppLockNotifier::attenteApres(4), 0s);
    EXPECT_EQ(Auth::AppLockNotifier::attenteApres(5), 30s);
    EXPECT_EQ(Auth::AppLockNotifier::attenteApres(6), 60s);
    EXPECT_EQ(Auth::AppLockNotifier::attenteApres(7), 120s);
    EXPECT_EQ(Auth::AppLockNotifier::attenteApres(8), 240s);
    EXPECT_EQ(Auth::AppLockNotifier::attenteApres(9), 480s);

    session("MANAGER");
    demarrer();
    // The first four failures start no wait, so these tries can follow each other without moving
    // the clock.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(await(verrou().unlock(u"0000"_s)));
        EXPECT_EQ(verrou().secondesAvantEssai(), 0) << i;
    }
    EXPECT_FALSE(await(verrou().unlock(u"0000"_s)));
    EXPECT_EQ(verrou().echecs(), 5);
    // The count shown is the whole seconds left plus one, so a full 30 s reads 31. Under one whole
    // second it is 0, and 0 means a try is accepted.
    EXPECT_EQ(verrou().secondesAvantEssai(), 31);
    horloge.advance(29200ms); // 0.8 s left
    EXPECT_EQ(verrou().secondesAvantEssai(), 0);
    // …which is no wait: the next try is taken, and counted.
    EXPECT_FALSE(await(verrou().unlock(u"0000"_s)));
    EXPECT_EQ(verrou().echecs(), 6);
    // The sixth failure started a 60 s wait. Moving 57.6 s on leaves 2.4 s, that is 2 whole
    // seconds plus one.
    horloge.advance(60s - 2400ms); // 2.4 s left
    EXPECT_EQ(verrou().secondesAvantEssai(), 3);
}

TEST_F(Verrou, UnEtatRestaureAvecUneAttenteRefuseSansCompterPuisLeHuitiemeEchecAttend240s)
{
    // The third field is a point in time and not a duration, so a restart during a wait resumes it
    // with what is left.
    const qint64 dans100s = horloge.now().addSecs(100).toMSecsSinceEpoch();
    session("OWNER", true, u"1|7|%1"_s.arg(dans100s));
    demarrer();
    ASSERT_TRUE(verrouille());
    EXPECT_EQ(verrou().echecs(), 7);
    EXPECT_EQ(verrou().secondesAvantEssai(), 101);
    // The wait is checked before the code counts: the right code is refused, and the failures stay
    // at 7.
    EXPECT_FALSE(await(verrou().unlock(u"2468"_s))) << "même le bon code attend";
    EXPECT_EQ(verrou().echecs(), 7);

    // Setting the machine's clock forward skips nothing while the application runs.
    horloge.setNow(horloge.now().addSecs(3600));
    // The hour added is far more than the 100 s left, yet the wait holds: a running wait follows
    // the time that advance() moves, not the date.
    EXPECT_GT(verrou().secondesAvantEssai(), 0);
    EXPECT_FALSE(await(verrou().unlock(u"0000"_s)));
    EXPECT_EQ(verrou().echecs(), 7);

    // Now the 100 s have really gone by, so the next wrong code is taken as the eighth failure and
    // starts 240 s.
    horloge.advance(100s);
    EXPECT_FALSE(await(verrou().unlock(u"0000"_s)));
    EXPECT_EQ(verrou().echecs(), 8);
    EXPECT_EQ(verrou().secondesAvantEssai(), 241);
    reposer();
    // The saved end is counted from the date as it stands now, one hour ahead included, because a
    // later start can only compare it with the date.
    EXPECT_EQ(magasin->values.value(kVerrou),
              u"1|8|%1"_s.arg(horloge.now().addSecs(240).toMSecsSinceEpoch()));
}

TEST_F(Verrou, UneAttenteEnregistreeTresLointaineEstRameneeALaPlusLongue)
{
    // A date 30 days off, as a clock set back could leave, would shut the till for a month. It is
    // cut to 480 s, which reads 481.
    session("OWNER", true, u"1|9|%1"_s.arg(horloge.now().addDays(30).toMSecsSinceEpoch()));
    demarrer();
    EXPECT_EQ(verrou().secondesAvantEssai(), 481);
}

TEST_F(Verrou, LeDixiemeMauvaisCodeDeconnecteEtRemetLeCompteAZero)
{
    // Nine failures and no wait running, so the very next wrong code is accepted as the tenth.
    session("MANAGER", true, u"1|9|0"_s);
    demarrer();
    ASSERT_TRUE(verrouille());
    ASSERT_TRUE(connecte());
    EXPECT_FALSE(await(verrou().unlock(u"0000"_s)));
    // The sign-out goes on after unlock() has answered, so the session and the store are looked at
    // once it has settled.
    reposer();
    EXPECT_FALSE(connecte());
    EXPECT_FALSE(verrouille());
    EXPECT_EQ(verrou().echecs(), 0);
    EXPECT_EQ(verrou().secondesAvantEssai(), 0);
    // Both keys leave the store with the session: the next start finds neither the old code nor
    // the old count.
    EXPECT_FALSE(magasin->values.contains(kVerrou));
    EXPECT_FALSE(magasin->values.contains(kHash));
    // Signed out on purpose: the welcome screen, not an expiry's sign-in screen.
    EXPECT_FALSE(container->read(Auth::sessionExpiredProvider).has_value());
}

// A code that cannot be found is neither a wrong code nor a reason to open: the till stays shut,
// the count does not move, and codeIntrouvable() tells the two refusals apart.
TEST_F(Verrou, UneCaisseFermeeDontLeCodeEstIntrouvableResteFermee)
{
    // Declared first so that it is in place for the unlock() calls below, which log this warning.
    const Kovalu::Testing::ExpectedQtWarning avertissementIllisible(QStringLiteral("Code de la caisse illisible"));
    session("MANAGER", true, u"1|2|0"_s);
    demarrer();
    ASSERT_TRUE(verrouille());
    // Removed only after the start, because a till that starts without a hash does not lock at
    // all.
    magasin->values.remove(kHash);
    EXPECT_FALSE(await(verrou().unlock(u"1234"_s)));
    EXPECT_TRUE(verrouille());
    EXPECT_TRUE(verrou().codeIntrouvable());
    EXPECT_EQ(verrou().echecs(), 2) << "the try is not counted";

    magasin->values[kHash] = Core::PinHasher::hash(u"2468"_s);
    // Here the hash is present and right but the read fails; the outcome must be the same as for a
    // missing hash.
    magasin->failReads = true;
    EXPECT_FALSE(await(verrou().unlock(u"2468"_s)));
    EXPECT_TRUE(verrouille());
    EXPECT_TRUE(verrou().codeIntrouvable());
    // With no wait in either case, the second argument alone must change the text, so the person
    // is not told that a good code is wrong.
    EXPECT_NE(Auth::LockScreen::messageRefus(0, true), Auth::LockScreen::messageRefus(0, false));

    magasin->failReads = false;
    // Once the store answers again the same code opens the till, with no restart, and the mark is
    // cleared.
    EXPECT_TRUE(await(verrou().unlock(u"2468"_s)));
    EXPECT_FALSE(verrou().codeIntrouvable());
}

// The gate over a small routed application.
class Portail : public Verrou {
protected:
    std::unique_ptr<Router::Router> routeur;
    // Declared after the router, so destroyed before it: the gate inside goes while the router and
    // the container it was built on still exist.
    QWidget fenetre;
    Auth::AppLockGate *gate = nullptr;
    // Set when the router builds page /b, and owned by that page; it stands for whatever lies
    // under the lock screen.
    QLineEdit *champDessous = nullptr;

    // Needs demarrer() first, as it dereferences the container. Page /b is pushed over /a so that
    // a back press slipping past the gate would show as a change of location.
    void monter(int largeur = 1100)
    {
        Router::RouterConfig config;
        config.routes.emplace_back(Router::Route{.path = u"/a"_s, .builder = [](const Router::RouteState &) {
                                                     return new QLabel(u"A"_s);
                                                 }});
        config.routes.emplace_back(Router::Route{.path = u"/b"_s, .builder = [this](const Router::RouteState &) {
                                                     auto *page = new QWidget;
                                                     page->setObjectName(u"pageB"_s);
                                                     champDessous = new QLineEdit(page);
                                                     new QVBoxLayout(page);
                                                     page->layout()->addWidget(champDessous);
                                                     return page;
                                                 }});
        config.initialLocation = u"/a"_s;
        routeur = std::make_unique<Router::Router>(std::move(config));
        routeur->push(u"/b"_s);
        gate = new Auth::AppLockGate(*container, *routeur, routeur->view());
        auto *layout = new QVBoxLayout(&fenetre);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(gate);
        fenetre.resize(largeur, 720);
        fenetre.show();
        // Keyboard focus is only given inside an active window, and the focus checks depend on it.
        fenetre.activateWindow();
        reposer();
    }
    // The current toast is reached through a static call, so one left behind could satisfy the
    // next test's wait for a toast.
    void TearDown() override { Shared::AppSnackbar::masquer(); }
};

TEST_F(Portail, FermeeElleCouvreTout_LeRetourNeFaitRienEtLesPagesDessousSontHorsDAtteinte)
{
    session("MANAGER");
    demarrer();
    monter();
    ASSERT_TRUE(gate->verrouille());
    auto *ecran = gate->ecranVerrou();
    ASSERT_NE(ecran, nullptr);
    EXPECT_TRUE(ecran->isVisible());
    EXPECT_EQ(ecran->findChild<QLabel *>(u"titre"_s)->text(), u"Bonjour Yao"_s);
    EXPECT_EQ(ecran->findChild<QLabel *>(u"consigne"_s)->text(), u"Saisissez votre code pour ouvrir la caisse"_s);
    Testing::capture(fenetre, u"verrou_bureau"_s);

    // True means the press was handled, so nothing further acts on it; the location below proves
    // that the page did not change either.
    EXPECT_TRUE(routeur->handleBack()) << "the gate takes the press";
    QTest::keyClick(ecran->clavier(), Qt::Key_Escape);
    reposer();
    EXPECT_EQ(routeur->location(), u"/b"_s);
    // The pages under a shut gate are disabled, and Qt gives no focus to a disabled widget, so
    // typing cannot reach this field.
    champDessous->setFocus();
    EXPECT_FALSE(champDessous->hasFocus());
    EXPECT_TRUE(ecran->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == ecran);

    // A wrong code, then the right one typed on the keyboard.
    QTest::keyClicks(ecran->clavier(), u"1111"_s);
    ASSERT_TRUE(Testing::waitUntil([] { return Shared::AppSnackbar::courant() != nullptr; }));
    EXPECT_EQ(Shared::AppSnackbar::courant()->findChild<QLabel *>(u"messageToast"_s)->text(), u"Code incorrect. Réessayez."_s);
    // The second code is typed only once the keypad has finished with the first, so its four
    // digits are taken as a code of their own.
    ASSERT_TRUE(Testing::waitUntil([&] { return !ecran->clavier()->busy(); }));
    QTest::keyClicks(ecran->clavier(), u"2468"_s);
    // No button is pressed: the fourth digit is what submits the code.
    ASSERT_TRUE(Testing::waitUntil([&] { return !gate->verrouille(); }));
    reposer();
    EXPECT_TRUE(champDessous->isEnabled());
    routeur->handleBack();
    reposer();
    EXPECT_EQ(routeur->location(), u"/a"_s) << "open again, back works as before";
}

TEST_F(Portail, SansNomLeTitreEstCaisseVerrouilleeEtLaFenetreEtroiteAussi)
{
    session("MANAGER");
    // A name made only of spaces counts as no name; otherwise the greeting would end in nothing.
    magasin->values[u"kovalu_nom"_s] = u"  "_s;
    demarrer();
    monter(400);
    ASSERT_TRUE(gate->verrouille());
    EXPECT_EQ(gate->ecranVerrou()->findChild<QLabel *>(u"titre"_s)->text(), u"Caisse verrouillée"_s);
    Testing::capture(fenetre, u"verrou_etroit"_s);
}

TEST_F(Portail, LArrierePlanSignaleParLeCycleDeVieFermeLaCaisse)
{
    session("MANAGER", true, u"0|0|0"_s);
    demarrer();
    // The saved "0|0|0" does not keep a seller's till open at the start, so it is opened here
    // first.
    ASSERT_TRUE(await(verrou().unlock(u"2468"_s)));
    monter();
    // Goes through the life cycle object instead of calling onAppPaused(), which checks that the
    // two are connected.
    cycle->setForeground(false);
    horloge.advance(61s);
    cycle->setForeground(true);
    ASSERT_TRUE(Testing::waitUntil([&] { return gate->verrouille(); }));
    EXPECT_TRUE(gate->ecranVerrou()->isVisible());
}

TEST_F(Portail, SeDeconnecterDemandeConfirmationPuisDeconnecte)
{
    session("MANAGER");
    demarrer();
    monter();
    auto *bouton = gate->ecranVerrou()->findChild<QAbstractButton *>(u"deconnexion"_s);
    ASSERT_NE(bouton, nullptr);
    EXPECT_EQ(bouton->text(), u"Se déconnecter"_s);
    bouton->click();
    QWidget *question = nullptr;
    // The question is a window of its own and not a child of the gate, so it is searched among the
    // top-level windows and recognised by its confirm button.
    ASSERT_TRUE(Testing::waitUntil([&] {
        for (auto *w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(w) && w->isVisible() && w->findChild<QAbstractButton *>(u"confirmer"_s))
                question = w;
        return question != nullptr;
    }));
    EXPECT_EQ(question->findChild<QLabel *>(u"titre"_s)->text(), u"Se déconnecter ?"_s);
    EXPECT_EQ(question->findChild<QLabel *>(u"message"_s)->text(),
              u"Vous devrez vous reconnecter avec votre numéro et votre code. Les ventes pas encore envoyées restent sur "
              u"ce téléphone."_s);
    Testing::capture(*question, u"verrou_deconnexion"_s);
    question->findChild<QAbstractButton *>(u"confirmer"_s)->click();
    ASSERT_TRUE(Testing::waitUntil([&] { return !connecte(); }));
    // The gate follows the session, so its opening is awaited separately, after the sign-out.
    ASSERT_TRUE(Testing::waitUntil([&] { return !gate->verrouille(); }));
}

} // namespace
