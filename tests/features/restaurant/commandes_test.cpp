// The restaurant's orders through the database worker: opening notes what must be sent, the live
// lists follow every change, a send confirmed after an edit leaves the edit to send, and a
// server copy's payments are never sent back.
#include "support/caisse_base_fixture.h"
#include "features/restaurant/commandes.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/commande.h"
#include "features/restaurant/suivi_envois.h"

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

// Checks how an order's changes reach the server and what stays to be sent afterwards.
// suiviEnvois() outlives a single test and remembers which fields changed and which lines moved,
// so the fixture empties it before and after each one. A send has a fixed order: commandesAEnvoyer
// lists the waiting orders, preparer freezes one with its notes, confirmerEnvoi updates the
// database and envoye drops the notes that went out. The tests step in between these calls, edit
// rows and look at what the next send contains.
class CommandesTest : public CaisseBaseFixture {
protected:
    CommandesTest() { Restaurant::suiviEnvois().vider(); }
    ~CommandesTest() override { Restaurant::suiviEnvois().vider(); }

    void ouvrir(const QString &id)
    {
        auto c = Local::LocalCommandesTableCompanion::insert(id, u"b1"_s, QDateTime::currentDateTime());
        c.tableId = std::optional(u"t1"_s);
        await(Restaurant::ouvrirCommande(db(), c));
    }
    void ajouter(const QString &id, const QString &commandeId)
    {
        auto l = Local::LocalLignesCommandeCompanion::insert(id, commandeId, u"Garba"_s, 1500,
                                                             QDateTime::currentDateTime());
        await(db()->ajouterLigne(l));
    }
};

TEST_F(CommandesTest, AnOrderOpensNotedAndTheListsFollowIt)
{
    // Unset until the first emission, so the waits can tell "nothing received yet" from "an empty
    // list received". Declared before the subscription, whose callback writes to it by reference.
    std::optional<std::vector<Restaurant::CommandeAvecLignes>> enCours;
    auto suivi = Restaurant::watchCommandesEnCours(*db(), u"b1"_s).listen([&](const auto &v) { enCours = v; }, {});
    ASSERT_TRUE(waitUntil([&] { return enCours && enCours->empty(); }));

    ouvrir(u"c1"_s);
    // ouvrir sets just the table, yet couverts and nom_client are noted too.
    EXPECT_EQ(Restaurant::suiviEnvois().champsChanges(u"c1"_s),
              (QSet<QString>{u"table"_s, u"couverts"_s, u"nom_client"_s, u"statut"_s}));
    ASSERT_TRUE(waitUntil([&] { return enCours && enCours->size() == 1; }));
    EXPECT_TRUE(enCours->front().lignes().empty());
    EXPECT_EQ(enCours->front().commande().rev, 1);

    ajouter(u"l1"_s, u"c1"_s);
    ASSERT_TRUE(waitUntil([&] { return enCours && enCours->size() == 1 && enCours->front().lignes().size() == 1; }));
    EXPECT_DOUBLE_EQ(enCours->front().total(), 1500);

    await(Restaurant::changerStatutCommande(db(), u"c1"_s, u"PAYEE"_s, u"v1"_s));
    EXPECT_TRUE(waitUntil([&] { return enCours && enCours->empty(); }));
}

TEST_F(CommandesTest, AnEditDuringTheSendIsSentByTheNextPass)
{
    ouvrir(u"c1"_s);
    ajouter(u"l1"_s, u"c1"_s);
    const auto aEnvoyer = await(Restaurant::commandesAEnvoyer(db(), u"b1"_s));
    ASSERT_EQ(aEnvoyer.size(), 1u);
    const auto envoi = Restaurant::suiviEnvois().preparer(aEnvoyer.front(), true);

    // While the server works on it, the guests change and the line's quantity too.
    auto couverts = Local::LocalCommandesTableCompanion{};
    couverts.couverts = qint64(5);
    await(db()->modifierCommande(u"c1"_s, couverts));
    // couverts was already noted at the opening and belongs to envoi. This second note, made after
    // preparer, is the one that must survive envoye(envoi).
    Restaurant::suiviEnvois().noter(u"c1"_s, u"couverts"_s);
    await(db()->modifierLigneEnAttente(u"l1"_s, qint64(2), std::nullopt, std::nullopt));

    // envoi still holds the old guests and quantity, so confirming it must not mark the newer
    // values as sent.
    await(Restaurant::confirmerEnvoi(db(), envoi));
    Restaurant::suiviEnvois().envoye(envoi);

    const auto ensuite = await(Restaurant::commandesAEnvoyer(db(), u"b1"_s));
    ASSERT_EQ(ensuite.size(), 1u) << "still waiting";
    const auto suivant = Restaurant::suiviEnvois().preparer(ensuite.front(), true);
    EXPECT_EQ(suivant.commande.couverts, 5);
    EXPECT_TRUE(suivant.envoie(u"couverts"_s));
    // The table went out with the first send and has not changed since.
    EXPECT_FALSE(suivant.envoie(u"table"_s));
    ASSERT_EQ(suivant.lignes.size(), 1);
    EXPECT_EQ(suivant.lignes.front().quantite, 2);
    EXPECT_FALSE(suivant.lignes.front().synced);

    await(Restaurant::confirmerEnvoi(db(), suivant));
    // Nothing changed after suivant was prepared, so confirming it empties the waiting list, even
    // without a call to envoye.
    EXPECT_TRUE(await(Restaurant::commandesAEnvoyer(db(), u"b1"_s)).empty());
}

TEST_F(CommandesTest, MovedLinesGoWithTheTargetMarkedAsMoved)
{
    ouvrir(u"source"_s);
    ouvrir(u"cible"_s);
    ajouter(u"l1"_s, u"source"_s);
    await(Restaurant::rattacherCommande(db(), u"source"_s, u"cible"_s));

    const auto aEnvoyer = await(Restaurant::commandesAEnvoyer(db(), u"b1"_s));
    ASSERT_EQ(aEnvoyer.size(), 1u) << "the emptied order is never sent";
    EXPECT_EQ(aEnvoyer.front().id(), u"cible"_s);
    const auto envoi = Restaurant::suiviEnvois().preparer(aEnvoyer.front(), true);
    EXPECT_TRUE(envoi.lignesDeplacees.contains(u"l1"_s));

    Restaurant::suiviEnvois().envoye(envoi);
    // The same snapshot is prepared again and the mark is gone: it lives in suiviEnvois(), not in
    // the order that was read.
    EXPECT_TRUE(Restaurant::suiviEnvois().preparer(aEnvoyer.front(), true).lignesDeplacees.isEmpty());
}

TEST_F(CommandesTest, TheServersPaymentsAreNeverSentBack)
{
    const QJsonObject serveur{{"id", "c9"},
                              {"statut", "ADDITION"},
                              {"paiements", QJsonArray{QJsonObject{{"id", "p1"}, {"montant", 2000}}}}};
    await(Restaurant::fusionnerCommandeServeur(db(), u"b1"_s, serveur));
    const auto commande = await(db()->getCommande(u"c9"_s));
    ASSERT_TRUE(commande);
    const Restaurant::CommandeAvecLignes lue(*commande, {});
    EXPECT_DOUBLE_EQ(lue.dejaPaye(), 2000);
    // The 2000 counts as paid when read here, but p1 came from the server and so stays out of the
    // send.
    EXPECT_TRUE(Restaurant::suiviEnvois().preparer(lue, true).paiements().isEmpty());
}

} // namespace
} // namespace Kovalu::Testing
