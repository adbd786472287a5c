// What the screens follow of the synchronisation, and the manual synchronisation's summary.
#include "sync_fixture.h"
#include "features/sync/etat_synchro_provider.h"

using namespace Kovalu;
using namespace Kovalu::Testing;

namespace {

class EtatSynchroTest : public SyncFixture {
protected:
    template <typename P>
    auto valeur(const P &provider)
    {
        // A provider that is reloading may still hold its previous value, so having a value is not
        // enough: loading must be over too. The return type drops the reference, so callers get a
        // copy that later changes do not touch.
        waitUntil([&] { return container->read(provider).hasValue() && !container->read(provider).isLoading(); });
        return *container->read(provider).valueOrNull();
    }
    // A change of session reaches the provider a few turns of the event loop later: until then it
    // still shows the old value, settled. Waits for the expected one, then shows what it holds.
    template <typename P, typename V>
    auto devient(const P &provider, const V &attendu)
    {
        waitUntil([&] {
            const auto &etat = container->read(provider);
            // The loading check comes first, so a value that matches but is still being refreshed
            // does not end the wait.
            return !etat.isLoading() && etat.hasValue() && *etat.valueOrNull() == attendu;
        });
        return valeur(provider);
    }
};

TEST_F(EtatSynchroTest, LesBoutiquesAccessibles)
{
    serveur.ajouterBoutique(QStringLiteral("b2"), QStringLiteral("Awa 2"));
    // The account has both shops on the server, so what narrows the set later is the role or the
    // failure, not the account.
    serveur.ajouterCompte(QString::fromLatin1(kJeton), {"b1", "b2"});
    auto suivi = container->listen(Sync::boutiquesAccessiblesProvider, [](const auto &) {});
    EXPECT_EQ(valeur(Sync::boutiquesAccessiblesProvider), (QSet<QString>{"b1", "b2"}));
    // Same token, other role: a manager sees only their own shop, though the account still lists
    // two.
    connecter(QString::fromLatin1(kJeton), QStringLiteral("MANAGER"));
    EXPECT_EQ(devient(Sync::boutiquesAccessiblesProvider, QSet<QString>{"b1"}), QSet<QString>{"b1"});
    // The rank picks which matching request is refused, so the first three requests for the list
    // all get a 503.
    for (int rang = 1; rang <= 3; ++rang) // the current shop's check asks for the list too
        serveur.programmer(QStringLiteral("GET"), QStringLiteral("/boutiques/"), ContractServer::Panne::refus(503), rang);
    connecter(QString::fromLatin1(kJeton)); // the owner's list failed: their own shop stays
    EXPECT_EQ(valeur(Sync::boutiquesAccessiblesProvider), QSet<QString>{"b1"});
    deconnecter();
    EXPECT_TRUE(devient(Sync::boutiquesAccessiblesProvider, QSet<QString>()).isEmpty());
}

TEST_F(EtatSynchroTest, LesCompteursSuiventLaBaseEtTombentAZeroHorsSession)
{
    // The tuple keeps the three subscriptions alive to the end of the test, so the counters are
    // followed and not just read once.
    auto suivis = std::make_tuple(container->listen(Sync::elementsEnAttenteProvider, [](const auto &) {}),
                                  container->listen(Sync::ventesEnAttenteProvider, [](const auto &) {}),
                                  container->listen(Sync::incidentsSyncProvider, [](const auto &) {}));
    EXPECT_EQ(valeur(Sync::elementsEnAttenteProvider), 0);
    vendre({.id = "v1"});
    vendre({.id = "v2"});
    // A customer counts among the waiting elements but not among the sales: 2 + 1 = 3 elements, 2
    // sales.
    clientLocal(QStringLiteral("t1"), QStringLiteral("Koffi"));
    EXPECT_TRUE(waitUntil([&] { return valeur(Sync::elementsEnAttenteProvider) == 3; }));
    EXPECT_TRUE(waitUntil([&] { return valeur(Sync::ventesEnAttenteProvider) == 2; }));

    // Of the three records only v2 is refused. It stays in both counts and adds one incident,
    // whose key joins the kind of record and its identifier.
    serveur.refuserVente(QStringLiteral("v2"), QStringLiteral("Vente refusée"));
    push();
    EXPECT_TRUE(waitUntil([&] { return valeur(Sync::elementsEnAttenteProvider) == 1; }));
    EXPECT_TRUE(waitUntil([&] { return valeur(Sync::ventesEnAttenteProvider) == 1; }));
    EXPECT_TRUE(waitUntil([&] { return valeur(Sync::incidentsSyncProvider).size() == 1; }));
    EXPECT_EQ(valeur(Sync::incidentsSyncProvider).front().cle, "vente:v2");

    // v2 was still waiting and nothing has been sent since, so the counters reach zero because the
    // session ended, not because the work was done.
    deconnecter();
    EXPECT_TRUE(waitUntil([&] { return valeur(Sync::elementsEnAttenteProvider) == 0; }));
    EXPECT_TRUE(waitUntil([&] { return valeur(Sync::incidentsSyncProvider).empty(); }));
    EXPECT_TRUE(waitUntil([&] { return valeur(Sync::ventesEnAttenteProvider) == 0; }));
}

TEST_F(EtatSynchroTest, LeBilanDeLEnvoiManuel)
{
    for (const char *id : {"v1", "v2", "v3"})
        vendre({.id = id});
    // Offline, the summary is returned without any request, push or pull, and the three sales stay
    // counted as waiting.
    reseau->emettre({Platform::TypeConnexion::aucune});
    auto bilan = await(sync()->synchroniserMaintenant());
    EXPECT_TRUE(bilan.horsLigne);
    EXPECT_EQ(bilan.enAttente, 3);
    EXPECT_EQ(Sync::messageBilanSync(bilan),
              "Pas d'internet. Vos ventes sont gardées dans le téléphone et partiront toutes seules (3 éléments gardés).");
    EXPECT_TRUE(lotsRecus().isEmpty());
    EXPECT_TRUE(serveur.requetes(QStringLiteral("GET"), QStringLiteral("/sync/pull")).isEmpty());

    reseau->emettre({Platform::TypeConnexion::wifi});
    // One refusal does not hold back the others: 3 sales, 1 refused, so 2 sent and 1 waiting.
    serveur.refuserVente(QStringLiteral("v3"), QStringLiteral("Prix inférieur au coût"));
    bilan = await(sync()->synchroniserMaintenant());
    EXPECT_FALSE(bilan.horsLigne);
    EXPECT_EQ(bilan.envoyes, 2);
    EXPECT_EQ(bilan.enAttente, 1);
    // A refusal takes the place of the count of sent records in the message, so the user reads
    // which sale is stuck and why.
    EXPECT_EQ(Sync::messageBilanSync(bilan), "N'a pas pu partir — Vente du 09/03 09:00 (500 F) : Prix inférieur au coût");
    // This single pull belongs to the online attempt, as the offline one made none.
    EXPECT_EQ(serveur.requetes(QStringLiteral("GET"), QStringLiteral("/sync/pull")).size(), 1);

    // With the refusal lifted, the same sale leaves on the next attempt. The summary starts afresh
    // each time: 1 sent, not 3 in total, hence the singular.
    serveur.accepterVente(QStringLiteral("v3"));
    bilan = await(sync()->synchroniserMaintenant());
    EXPECT_EQ(Sync::messageBilanSync(bilan), "1 élément envoyé.");
}

// "Envoyer maintenant" pressed while a pass is sending: the bilan counts the records of that pass
// and of the one more pass it asked for, not the extra pass alone.
TEST_F(EtatSynchroTest, LEnvoiManuelPendantUnePasseCompteToutCeQuIlAAttendu)
{
    vendre({.id = "v1"});
    // The late answer keeps the first pass open long enough for the manual one to be asked for
    // while it runs.
    serveur.programmer(QStringLiteral("POST"), QStringLiteral("/sync/push"), ContractServer::Panne::enRetard(300ms));
    auto enCours = sync()->pushPending();
    // The first batch must have reached the server before v2 is recorded; otherwise both sales
    // could leave together and there would be no second pass to count.
    waitUntil([&] { return !lotsRecus().isEmpty(); });
    vendre({.id = "v2"});
    const auto bilan = await(sync()->synchroniserMaintenant());
    // The first pass is awaited to its end before the checks. The task is moved because it is
    // handed over, not copied.
    await(std::move(enCours));
    // One record from the pass already running and one from the extra pass: 1 + 1 = 2. The batches
    // checked below confirm that each sale left once.
    EXPECT_EQ(bilan.envoyes, 2);
    EXPECT_EQ(Sync::messageBilanSync(bilan), "2 éléments envoyés.");
    EXPECT_EQ(lotsRecus(), (QList<QStringList>{{"v1"}, {"v2"}}));
}

} // namespace
