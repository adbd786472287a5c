// The triggers of a signed-in user's synchronisation, on a clock and a network the test drives.
#include "sync_fixture.h"

using namespace Kovalu;
using namespace Kovalu::Testing;
using Platform::TypeConnexion;

namespace {

class DeclencheursTest : public SyncFixture {
protected:
    // The subscription goes into a member so that the triggers outlive this function. A failed
    // ASSERT here leaves only this helper, not the test that called it.
    void demarrer()
    {
        _suivi = container->listen(Sync::syncInitProvider, [](const auto &) {});
        ASSERT_TRUE(waitUntil([this] { return container->read(Sync::syncInitProvider).hasValue(); }));
    }
    // Counts requests since the server was created, so the figures in a test add up: the pull made
    // at start is already 1.
    qsizetype pulls() { return serveur.requetes(QStringLiteral("GET"), QStringLiteral("/sync/pull")).size(); }
    qsizetype pushs() { return serveur.requetes(QStringLiteral("POST"), QStringLiteral("/sync/push")).size(); }
    // Lets launched work reach the server: the passes handed to the engine end, then the pull that
    // follows a push is handed in and ends too.
    void laisserFaire()
    {
        for (int tour = 0; tour < 2; ++tour) {
            // The empty job takes its turn in the engine, so waiting for it means waiting for the
            // passes ahead of it.
            await(container->read(Sync::syncServiceProvider)->exclusif([]() -> QCoro::Task<int> { co_return 0; }));
            ASSERT_TRUE(waitUntilIdle());
        }
    }

    // As a member of the derived class it is destroyed before the fixture's container, so the
    // subscription never outlives what it listens to.
    State::Subscription _suivi;
};

TEST_F(DeclencheursTest, UneSynchronisationCompleteAuDemarrage)
{
    // Recorded before the start so that the first synchronisation has something to send; with
    // nothing waiting there would be no push to count.
    vendre({.id = "v1"});
    demarrer();
    EXPECT_TRUE(*container->read(Sync::syncInitProvider).valueOrNull());
    EXPECT_EQ(pushs(), 1);
    EXPECT_EQ(pulls(), 1);
}

TEST_F(DeclencheursTest, SansUtilisateurRienNeDemarre)
{
    deconnecter();
    vendre({.id = "v1"});
    demarrer();
    // The provider does settle, but on false. With no timer pending, neither the network change
    // nor two full periods can start anything below.
    EXPECT_FALSE(*container->read(Sync::syncInitProvider).valueOrNull());
    EXPECT_EQ(horloge.pendingTimers(), 0);
    reseau->emettre({TypeConnexion::ethernet});
    horloge.advance(Sync::SyncService::kPeriodeEnvoi * 2);
    laisserFaire();
    EXPECT_TRUE(serveur.requetes().isEmpty());
}

TEST_F(DeclencheursTest, LeRetourDuReseauAttendDeuxSecondesApresLeDernierChangement)
{
    demarrer();
    ASSERT_EQ(pulls(), 1);

    reseau->emettre({TypeConnexion::aucune});
    horloge.advance(3s);
    laisserFaire();
    EXPECT_EQ(pulls(), 1) << "no connection: nothing to start";

    // The change happens at 0 s and the repeat at 1 s. The pull comes at 2 s; had the repeat
    // restarted the wait, it would come at 3 s.
    reseau->emettre({TypeConnexion::mobile});
    horloge.advance(1s);
    reseau->emettre({TypeConnexion::mobile}); // a repeat is no change
    horloge.advance(1s);
    ASSERT_TRUE(waitUntil([this] { return pulls() == 2; }));
    laisserFaire();
    EXPECT_EQ(pulls(), 2) << "2 s after the change, the repeat did not restart the wait";

    reseau->emettre({TypeConnexion::wifi});
    horloge.advance(1s);
    // A different set of connections is a real change, so the wait starts again at 1 s. At 1 + 1.9
    // = 2.9 s nothing has left; the last 100 ms bring it to 3 s and the pull starts.
    reseau->emettre({TypeConnexion::wifi, TypeConnexion::mobile});
    horloge.advance(1900ms);
    laisserFaire();
    EXPECT_EQ(pulls(), 2);
    horloge.advance(100ms);
    ASSERT_TRUE(waitUntil([this] { return pulls() == 3; }));
    laisserFaire();
    EXPECT_EQ(pulls(), 3) << "one synchronisation, 2 s after the second change";
    // Lets more time pass to show that the first, replaced wait does not fire late.
    horloge.advance(10s);
    laisserFaire();
    EXPECT_EQ(pulls(), 3);
}

TEST_F(DeclencheursTest, ToutesLesDeuxMinutesUnEnvoiSiQuelqueChoseAttend)
{
    demarrer();
    horloge.advance(Sync::SyncService::kPeriodeEnvoi);
    laisserFaire();
    EXPECT_EQ(pushs(), 0) << "nothing waits: no request";
    EXPECT_EQ(pulls(), 1);

    vendre({.id = "v1"});
    horloge.advance(Sync::SyncService::kPeriodeEnvoi);
    ASSERT_TRUE(waitUntil([this] { return enAttente() == 0; }));
    EXPECT_EQ(pushs(), 1);
    EXPECT_EQ(pulls(), 1) << "the tick pushes, it does not pull";

    // A lone receipt setting waiting is enough.
    auto recu = Local::LocalRecuConfigsCompanion::insert(QStringLiteral("b1"));
    // Marks the row as still to be sent. No new sale is added, so the tick has to find this
    // setting by itself.
    recu.synced = false;
    await(db()->upsertRecuConfig(recu));
    horloge.advance(Sync::SyncService::kPeriodeEnvoi);
    ASSERT_TRUE(waitUntil([this] { return await(db()->getRecuConfig(QStringLiteral("b1")))->synced; }));
    EXPECT_TRUE(serveur.recuConfig(QStringLiteral("b1")));
}

TEST_F(DeclencheursTest, UnChangementDUtilisateurRemplaceLesDeclencheurs)
{
    demarrer();
    // The single timer is the periodic tick. The network change then adds the two-second wait,
    // which makes two.
    EXPECT_EQ(horloge.pendingTimers(), 1);
    reseau->emettre({TypeConnexion::ethernet});
    EXPECT_EQ(horloge.pendingTimers(), 2);

    serveur.ajouterCompte(QStringLiteral("jwt-koffi"), {"b1"});
    connecter(QStringLiteral("jwt-koffi"));
    // The first pull was made at start and the second belongs to the new account. The clock has
    // not moved, so neither the tick nor the network wait can have caused it.
    ASSERT_TRUE(waitUntil([this] { return pulls() == 2; }));
    EXPECT_EQ(horloge.pendingTimers(), 1) << "the old wait and tick are gone, a new tick runs";

    deconnecter();
    EXPECT_EQ(horloge.pendingTimers(), 0);
    // Three periods without a user: a tick that had survived the sign-out would show up here.
    horloge.advance(Sync::SyncService::kPeriodeEnvoi * 3);
    laisserFaire();
    EXPECT_EQ(pulls(), 2);
}

} // namespace
