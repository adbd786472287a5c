// The engine's spine: one pass at a time, the order of the shops, the two failure policies and the
// binding of a pass to the session and the database it started with.
#include "sync_fixture.h"

using namespace Kovalu;
using namespace Kovalu::Testing;

namespace {

class MoteurTest : public SyncFixture {
protected:
    // Three shops of the owner's business on the server, of which the account sees `visibles`.
    void troisBoutiques(const QStringList &visibles)
    {
        serveur.ajouterBoutique(QStringLiteral("b2"), QStringLiteral("Awa 2"));
        serveur.ajouterBoutique(QStringLiteral("b3"), QStringLiteral("Awa 3"));
        serveur.ajouterCompte(QString::fromLatin1(kJeton), visibles);
        for (const char *b : {"b2", "b3"})
            produitServeur(QString::fromLatin1(b), QStringLiteral("riz"), 10);
    }
    QStringList boutiquesPoussees()
    {
        QStringList boutiques;
        for (const auto &r : serveur.requetes()) {
            const QString b = r.method == u"GET" ? r.query.queryItemValue(QStringLiteral("boutique_id"))
                                                 : r.json().toObject().value(QStringLiteral("boutique_id")).toString();
            if (r.method != u"GET" && !b.isEmpty() && (boutiques.isEmpty() || boutiques.last() != b))
                boutiques << b;
        }
        return boutiques;
    }
};

TEST_F(MoteurTest, RienEnAttenteRienNEstDemande)
{
    EXPECT_EQ(push(), 0);
    EXPECT_TRUE(requetesDuMoteur().isEmpty());
}

TEST_F(MoteurTest, HorsLigneOuEnFormationRienNePart)
{
    vendre({.id = "v1"});
    reseau->emettre({Platform::TypeConnexion::aucune});
    EXPECT_EQ(push(), 0);
    reseau->emettre({Platform::TypeConnexion::wifi});

    // Training answers 0 at once, even while a real push is running.
    serveur.programmer(QStringLiteral("POST"), QStringLiteral("/sync/push"), ContractServer::Panne::enRetard(300ms));
    auto reelle = sync()->pushPending();
    waitUntil([&] { return !lotsRecus().isEmpty(); });
    container->read(Core::modeFormationProvider.notifier()).set(true);
    auto enFormation = sync()->pushPending();
    EXPECT_TRUE(enFormation.isReady());
    EXPECT_EQ(await(std::move(enFormation)), 0);
    await(std::move(reelle));
    EXPECT_EQ(requetesDuMoteur().size(), 1);
}

// The tick, the push after a sale and the network's return at once: one runner, and a call made
// during a pass gives exactly one more pass, covering everything recorded meanwhile.
TEST_F(MoteurTest, UnePasseALaFoisEtUneSeuleDePlus)
{
    vendre({.id = "v1"});
    serveur.programmer(QStringLiteral("POST"), QStringLiteral("/sync/push"), ContractServer::Panne::enRetard(300ms));
    auto premier = sync()->pushPending();
    waitUntil([&] { return !lotsRecus().isEmpty(); });
    vendre({.id = "v2"});
    auto deuxieme = sync()->pushPending();
    auto troisieme = sync()->pushPending();
    auto catalogue = sync()->syncComplete();
    EXPECT_EQ(await(std::move(premier)), 1) << "the first caller waited for its own pass only";
    EXPECT_EQ(await(std::move(deuxieme)), 2) << "a caller that joined waited for both passes";
    EXPECT_EQ(await(std::move(troisieme)), 2);
    await(std::move(catalogue));
    EXPECT_EQ(lotsRecus(), (QList<QStringList>{{"v1"}, {"v2"}}));
    EXPECT_EQ(serveur.requetes(QStringLiteral("GET"), QStringLiteral("/sync/pull")).size(), 1);
    EXPECT_EQ(enAttente(), 0);
}

// A network failure in the sales step of the second shop ends the pass: the first shop counts,
// what the second shop's earlier steps sent stays marked, and the third is not visited.
TEST_F(MoteurTest, UneCoupureArreteLaPasseEtLesBoutiquesSuivantesAttendent)
{
    troisBoutiques({"b1", "b2", "b3"});
    vendre({.id = "v-b1"});
    clientLocal(QStringLiteral("t-b2"), QStringLiteral("Koffi"), std::nullopt, QStringLiteral("b2"));
    vendre({.id = "v-b2", .boutique = "b2"});
    clientLocal(QStringLiteral("t-b3"), QStringLiteral("Aya"), std::nullopt, QStringLiteral("b3"));
    vendre({.id = "v-b3", .boutique = "b3"});
    serveur.programmer(QStringLiteral("POST"), QStringLiteral("/sync/push"), ContractServer::Panne::reponsePerdue(), 2);

    EXPECT_EQ(push(), 1);
    EXPECT_EQ(boutiquesPoussees(), (QStringList{"b1", "b2"}));
    EXPECT_TRUE(await(db()->getTier(QStringLiteral("t-b2")))->synced);
    EXPECT_FALSE(await(db()->getTier(QStringLiteral("t-b3")))->synced);
    EXPECT_FALSE(venteLocale(QStringLiteral("v-b2"))->synced);

    EXPECT_EQ(push(), 3) << "the sale of b2 answered as already taken, then b3";
    EXPECT_EQ(enAttente(), 0);
    EXPECT_EQ(serveur.ventes().size(), 3);
}

// A failure the step does not handle postpones that step only; the later steps still run.
TEST_F(MoteurTest, UneEtapeEnEchecEstReporteeEtLesSuivantesTournent)
{
    vendre({.id = "v1"});
    auto recu = Local::LocalRecuConfigsCompanion::insert(QStringLiteral("b1"));
    recu.nomBoutique = QStringLiteral("Chez Awa");
    recu.synced = false;
    await(db()->upsertRecuConfig(recu));
    serveur.programmer(QStringLiteral("POST"), QStringLiteral("/sync/push"), ContractServer::Panne::refus(500));

    EXPECT_EQ(push(), 1);
    EXPECT_EQ(serveur.recuConfig(QStringLiteral("b1"))->value("nom_boutique").toString(), "Chez Awa");
    EXPECT_TRUE(await(db()->getRecuConfig(QStringLiteral("b1")))->synced);
    EXPECT_FALSE(venteLocale(QStringLiteral("v1"))->synced);
    EXPECT_EQ(push(), 1);
}

TEST_F(MoteurTest, LeProprietairePousseSesAutresBoutiquesApresLaCourante)
{
    troisBoutiques({"b1", "b2"}); // b3 is not this owner's
    vendre({.id = "v-b3", .boutique = "b3"});
    vendre({.id = "v-b2", .boutique = "b2"});
    vendre({.id = "v-b1"});
    EXPECT_EQ(push(), 2);
    EXPECT_EQ(boutiquesPoussees(), (QStringList{"b1", "b2"}));
    EXPECT_FALSE(venteLocale(QStringLiteral("v-b3"))->synced);
}

TEST_F(MoteurTest, UnGerantNePoussePasLesAutresBoutiques)
{
    troisBoutiques({"b1", "b2", "b3"});
    connecter(QString::fromLatin1(kJeton), QStringLiteral("MANAGER"));
    vendre({.id = "v-b2", .boutique = "b2"});
    vendre({.id = "v-b3", .boutique = "b3"});
    vendre({.id = "v-b1"});
    EXPECT_EQ(push(), 1);
    EXPECT_EQ(boutiquesPoussees(), QStringList{"b1"});
    EXPECT_TRUE(serveur.requetes(QStringLiteral("GET"), QStringLiteral("/boutiques/")).isEmpty());
}

// A pass belongs to the session it started with: after a sign-out or a change of user, the
// answer already on its way is written, and no further request leaves, least of all with the
// next user's token.
TEST_F(MoteurTest, UnePasseSArreteQuandLaSessionChange)
{
    serveur.ajouterCompte(QStringLiteral("jwt-koffi"), {"b1"});
    for (bool autreUtilisateur : {false, true}) {
        serveur.http().clearRequests();
        const QString prefixe = autreUtilisateur ? QStringLiteral("k") : QStringLiteral("d");
        for (int i = 0; i < 25; ++i)
            vendre({.id = prefixe + QString::number(i), .date = QDateTime(QDate(2025, 3, 9), QTime(9, i))});
        serveur.programmer(QStringLiteral("POST"), QStringLiteral("/sync/push"), ContractServer::Panne::enRetard(300ms));
        auto envoi = sync()->pushPending();
        waitUntil([&] { return !lotsRecus().isEmpty(); });
        if (autreUtilisateur)
            connecter(QStringLiteral("jwt-koffi"));
        else
            deconnecter();
        EXPECT_EQ(await(std::move(envoi)), 0) << "interrupted: the shop is not counted";
        EXPECT_EQ(lotsRecus().size(), 1);
        EXPECT_EQ(await(db()->executer([](Local::Requetes &r) { return r.nombreVentesEnAttente(u"b1"_qs); })), 5)
            << "the answer to the batch in flight was applied";
        for (const auto &r : requetesDuMoteur())
            EXPECT_EQ(r.header(QStringLiteral("Authorization")), QStringLiteral("Bearer jwt-awa"));
        connecter(QString::fromLatin1(kJeton));
        EXPECT_EQ(push(), 5);
    }
}

// A switch of training mode during a pass: nothing more leaves, and nothing is written into the
// training file. The database of the pass is closed by the switch, so the answer in flight is
// lost; the resend after the switch back is answered as already taken, with the same number.
TEST_F(MoteurTest, UnePasseSArreteAuPassageEnFormation)
{
    // Followed, as the desktop bar follows it: the switch closes the real file at once.
    auto suivi = container->listen(Local::appDatabaseProvider, [](const auto &) {});
    for (int i = 0; i < 25; ++i)
        vendre({.id = QStringLiteral("v%1").arg(i), .date = QDateTime(QDate(2025, 3, 9), QTime(9, i))});
    serveur.programmer(QStringLiteral("POST"), QStringLiteral("/sync/push"), ContractServer::Panne::enRetard(300ms));
    auto envoi = sync()->pushPending();
    waitUntil([&] { return !lotsRecus().isEmpty(); });
    container->read(Core::modeFormationProvider.notifier()).set(true);
    EXPECT_EQ(await(std::move(envoi)), 0);
    EXPECT_EQ(lotsRecus().size(), 1);
    EXPECT_EQ(enAttente(), 0) << "the training file got nothing";

    container->read(Core::modeFormationProvider.notifier()).set(false);
    EXPECT_EQ(push(), 25);
    EXPECT_EQ(serveur.ventes().size(), 25);
    const auto v0 = venteLocale(QStringLiteral("v0"));
    EXPECT_EQ(v0->numero, serveur.vente(QStringLiteral("v0"))->numero);
    EXPECT_TRUE(incidents().empty());
}

} // namespace
