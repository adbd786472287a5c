// The whole application through its real router and wrapper chain against the contract fake:
// a signed-out start on the welcome screen, sign-in by telephone and code to the dashboard, the
// till lock after a minute in the background, and an expired session back to the code screen.
#include "app/app_router.h"
#include "app/kovalu_app.h"
#include "core/formation/mode_formation.h"
#include "core/horloge.h"
#include "core/network/dio_provider.h"
#include "core/premier_plan.h"
#include "core/storage/secure_storage_provider.h"
#include "features/auth/app_lock.h"
#include "features/auth/app_lock_gate.h"
#include "features/auth/auth.h"
#include "shared/app_snackbar.h"
#include "shared/clavier_pin.h"

#include "support/captures.h"
#include "support/contract_server.h"
#include "support/contract_server_inscription.h"
#include "support/crochets.h"
#include "support/fake_app_lifecycle.h"
#include "support/fake_clock.h"
#include "support/fake_secure_storage.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>

using namespace Kovalu;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Testing::waitUntil;

namespace {

// Runs the complete application against an in-process fake server and follows one staff account
// from first launch to an expired session, then starts the application a second time with a saved
// session. The fixture owns the server, the secure store, the foreground signal and the clock, and
// passes them to the application as provider overrides, so a test steers the program from outside
// while its own router and pages react. Seeds for the store must be written before demarrer(),
// which builds the application. After that, checks poll with waitUntil, because replies and route
// changes arrive through the event loop.
class ParcoursConnexion : public ::testing::Test {
protected:
    Testing::ContractServer serveur;
    std::shared_ptr<Testing::FakeSecureStorage> magasin = std::make_shared<Testing::FakeSecureStorage>();
    std::shared_ptr<Testing::FakeAppLifecycle> cycle = std::make_shared<Testing::FakeAppLifecycle>();
    Testing::FakeClock horloge{QDateTime::currentDateTimeUtc()};
    // Declared last so that it is destroyed first: the application's container holds a bare
    // pointer to horloge and talks to serveur, and both must outlive it.
    std::unique_ptr<App::KovaluApp> app;

    ParcoursConnexion()
    {
        // The number and code registered here are what the sign-in handler below compares against,
        // through codePin.
        Testing::servirInscriptionEtRecuperation(serveur).ajouterCompteTelephone(u"0701020304"_s, u"2468"_s, u"Yao Kouassi"_s,
                                                                               u"MANAGER"_s);
        // Sign-in by code, as the fake's sign-in routes answer it.
        serveur.http().on(u"POST"_s, Testing::ContractServer::api(u"/auth/login-pin"_s), [this](const Testing::FakeServer::Request &r) {
            const auto corps = r.json().toObject();
            if (Testing::servirInscriptionEtRecuperation(serveur).codePin(corps.value("telephone").toString()) !=
                corps.value("code_pin").toString())
                return Testing::FakeServer::json(401, QJsonObject{{"detail", "Numéro ou code incorrect."}});
            // The token becomes known to the server only once the code has matched. A test that
            // skips sign-in has to register it itself.
            serveur.ajouterCompte(u"jeton-yao"_s, {u"b1"_s});
            return Testing::FakeServer::json(
                200, QJsonObject{{"access_token", "jeton-yao"}, {"role", "MANAGER"}, {"nom", "Yao Kouassi"}, {"boutique_id", "b1"}});
        });
        // The id must equal the boutique_id returned at sign-in and the one listed for the
        // account, here b1 in all three places.
        serveur.ajouterBoutique(u"b1"_s, u"Chez Awa"_s);
    }

    // The current toast is reached through static functions, so one left open could satisfy the
    // next test's wait for courant().
    void TearDown() override { Shared::AppSnackbar::masquer(); }

    // A failed assertion in here returns from this helper only; the test body carries on after the
    // call.
    void demarrer()
    {
        const QString adresse = serveur.baseUrl().toString() + u"/api/v1"_s;
        // The store and the lifecycle are shared with the application, so a later change such as
        // setForeground() reaches it and its writes can be read back. The clock is a plain member,
        // hence the empty deleter: the shared pointer must not free it.
        auto container = std::make_unique<State::ProviderContainer>(Testing::avecCrochets({
            Core::secureStorageBackendProvider.overrideWithValue(magasin),
            Core::formationAuDemarrageProvider.overrideWithValue(false),
            Core::appLifecycleProvider.overrideWithValue(cycle),
            Core::horlogeProvider.overrideWithValue(std::shared_ptr<Async::Clock>(&horloge, [](Async::Clock *) {})),
            // The application's client, with its expired-session step, at the fake's address.
            Core::dioProvider.overrideWith([adresse](State::Ref &ref) { return Core::clientServeur(ref, adresse); }),
        }));
        app = std::make_unique<App::KovaluApp>(std::move(container));
        app->resize(1000, 700);
        app->show();
        ASSERT_TRUE(waitUntil([&] { return app->estRoutee(); }));
    }

    QString location() { return app->container().read(App::appRouterProvider)->location(); }
    // Read again on each call, since the current page changes with the route; a pointer kept from
    // before a navigation may be stale.
    QWidget *page() { return app->container().read(App::appRouterProvider)->currentPage(); }
    QAbstractButton *bouton(const QString &texte)
    {
        // The text must match in full, and isVisible() is false when any ancestor is hidden, so a
        // button on a page that is not showing is passed over. Returns null when nothing matches.
        for (auto *b : app->findChildren<QAbstractButton *>())
            if (b->text() == texte && b->isVisible())
                return b;
        return nullptr;
    }
    Shared::ClavierPin *clavierVisible()
    {
        // The sign-in page and the till lock both take their code on this kind of keypad;
        // visibility decides which one receives the digits.
        for (auto *c : app->findChildren<Shared::ClavierPin *>())
            if (c->isVisible())
                return c;
        return nullptr;
    }
    void taper(const QString &code)
    {
        auto *clavier = clavierVisible();
        ASSERT_NE(clavier, nullptr);
        // Digits go in one at a time, so 2468 makes four calls. No confirm key follows: the
        // callers expect the last digit to submit the code.
        for (const QChar c : code)
            clavier->taper(QString(c));
    }
};

// One continuous journey: each stage starts from the state the previous one left, so the order of
// the blocks matters.
TEST_F(ParcoursConnexion, DeLAccueilAuTableauDeBordPuisLeVerrouEtLExpiration)
{
    demarrer();
    EXPECT_EQ(location(), u"/bienvenue"_s);
    Testing::capture(*app, u"parcours_bienvenue"_s);

    bouton(u"J'ai déjà une boutique"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return location() == u"/login"; }));
    // The object name sits on a wrapping widget, so the line edit is looked up inside it. The
    // number is typed with spaces although the account was registered without them.
    auto *telephone = page()->findChild<QWidget *>(u"telephone"_s)->findChild<QLineEdit *>();
    telephone->setText(u"07 01 02 03 04"_s);
    taper(u"2468"_s);
    ASSERT_TRUE(waitUntil([&] { return location() == u"/dashboard"; }));
    EXPECT_EQ(magasin->values.value(u"kovalu_last_login_method"_s), u"pin"_s);
    // Signed in during this run: the start-up lock is not taken again.
    auto *gate = app->findChild<Auth::AppLockGate *>();
    ASSERT_NE(gate, nullptr);
    EXPECT_FALSE(gate->verrouille());

    // A minute and a little more in the background locks a staff account; its code opens it.
    cycle->setForeground(false);
    // The clock moves between leaving and returning, so the application sees 61 seconds away, just
    // over the minute. Advancing it before or after the pair would show no absence at all.
    horloge.advance(61s);
    cycle->setForeground(true);
    ASSERT_TRUE(waitUntil([&] { return gate->verrouille(); }));
    Testing::capture(*app, u"parcours_verrou"_s);
    taper(u"2468"_s);
    ASSERT_TRUE(waitUntil([&] { return !gate->verrouille(); }));
    // The lock covers the page without navigating, so the route is still the one from before.
    EXPECT_EQ(location(), u"/dashboard"_s);

    // The server no longer knows the session: back to the code screen, with its message.
    serveur.programmer(u"GET"_s, u"/users/me"_s, Testing::ContractServer::Panne::refus(401, u"Session expirée."_s));
    // The request must use the container's own client, because that is the one carrying the
    // expired-session step.
    auto dio = app->container().read(Core::dioProvider);
    try {
        // The refused request may end in an exception, which would fail the test if it escaped.
        // What counts is the route and the message checked next.
        Testing::await(dio->get(u"/users/me"_s));
    } catch (...) {
    }
    ASSERT_TRUE(waitUntil([&] { return location() == u"/login-pin"; }));
    ASSERT_TRUE(waitUntil([&] { return Shared::AppSnackbar::courant() != nullptr; }));
    EXPECT_EQ(Shared::AppSnackbar::courant()->findChild<QLabel *>(u"messageToast"_s)->text(),
              u"Pour votre sécurité, entrez de nouveau votre code."_s);
    Testing::capture(*app, u"parcours_expiration"_s);
}

// Counterpart of the journey above: here the session comes from the store and not from a sign-in
// during the run, so the lock is taken at start-up.
TEST_F(ParcoursConnexion, UnVendeurAvecUnCodeEnregistreDemarreVerrouille)
{
    magasin->values[u"kovalu_jwt"_s] = u"jeton-yao"_s;
    magasin->values[u"kovalu_role"_s] = u"MANAGER"_s;
    magasin->values[u"kovalu_nom"_s] = u"Yao Kouassi"_s;
    magasin->values[u"kovalu_boutique_id"_s] = u"b1"_s;
    magasin->values[u"kovalu_pin_hash"_s] = u"x"_s; // a hash that no code matches
    serveur.ajouterCompte(u"jeton-yao"_s, {u"b1"_s});
    demarrer();
    auto *gate = app->findChild<Auth::AppLockGate *>();
    ASSERT_TRUE(waitUntil([&] { return gate->verrouille(); }));
    taper(u"2468"_s);
    // The toast shows that the code has been checked and refused. Testing the lock straight after
    // typing could pass before any check had finished.
    ASSERT_TRUE(waitUntil([&] { return Shared::AppSnackbar::courant() != nullptr; }));
    EXPECT_TRUE(gate->verrouille());
    // Escape reaches the router, which the lock takes: nothing beneath moves.
    EXPECT_TRUE(app->container().read(App::appRouterProvider)->handleBack());
    EXPECT_TRUE(gate->verrouille());
}

} // namespace
