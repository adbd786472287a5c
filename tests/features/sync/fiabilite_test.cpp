// Every kind of record of a day offline, pushed while the link or the server fails on one request:
// an answer lost after the server did the work leaves one record there and the rows marked here,
// a server error postpones its step and the pass goes on, and the kinds that end a pass end it.
#include "sync_fixture.h"

using namespace Kovalu;
using namespace Kovalu::Testing;
using Panne = ContractServer::Panne;

namespace {

// One failure to play: the method and path pick the request, panne says how it fails. The texts
// are bare pointers, so whoever fills a case must keep them alive.
struct Cas {
    const char *nom;
    const char *methode;
    const char *chemin;
    Panne panne;
    // Which of the matching requests fails, counted from 1. It matters for /sync/push, which a
    // pass calls several times.
    int rang = 1;
};

// GoogleTest finds this function by the type's namespace and prints the name of the failing case
// instead of its raw bytes.
void PrintTo(const Cas &c, std::ostream *os)
{
    *os << c.nom;
}

class FiabiliteTest : public SyncFixture, public ::testing::WithParamInterface<Cas> {
protected:
    FiabiliteTest()
    {
        // Answers delayed by 900 ms must exceed the reading limit, so it is cut to 500 ms. The
        // container is then built again, so that its overrides are made with the new delay.
        delais.receive = 500ms;
        container = std::make_unique<State::ProviderContainer>(overrides());
    }

    // Records at least one item for each step of a pass, so that any of the requests listed in
    // cas() really takes place. The amounts chosen here are the ones verifierEtatFinal adds up.
    void journee()
    {
        const QDateTime matin(QDate(2025, 3, 9), QTime(8, 0));
        produitServeur(QStringLiteral("b1"), QStringLiteral("tel"), 2);
        produitLocal(QStringLiteral("riz"), 10);
        produitLocal(QStringLiteral("savon"), 40);
        produitLocal(QStringLiteral("tel"), 2);
        serveur.ajouterUnite({.id = "u-vieux", .boutiqueId = "b1", .produitId = "tel", .numeroSerie = "IMEI-OLD", .statut = "DISPONIBLE"});
        auto vieux = Local::LocalProduitUnitesCompanion::insert("u-vieux", "b1", "tel", "IMEI-OLD");
        // This unit is already on the server, so it is marked as sent here; only its deletion is
        // left to push.
        vieux.synced = true;
        await(db()->upsertUnite(vieux));
        // The request to delete is built from the row, so it has to come before the row itself is
        // removed.
        await(db()->demanderSuppressionUnite(*await(db()->getUniteBySerie("b1", "IMEI-OLD"))));
        await(db()->deleteUnite(QStringLiteral("u-vieux"))); // gone here at once, as the catalogue does
        serveur.ajouterDevis({.id = "d1", .boutiqueId = "b1"});
        clientCommun(QStringLiteral("t-awa"), QStringLiteral("Awa"), 5000);

        produitNouveau(QStringLiteral("neuf"), 3);
        auto unite = Local::LocalProduitUnitesCompanion::insert("u-neuf", "b1", "tel", "IMEI-NEW");
        unite.synced = false;
        await(db()->upsertUnite(unite));
        mouvementLocal(QStringLiteral("m-entree"), QStringLiteral("riz"), QStringLiteral("ENTREE"), 5, matin);
        mouvementLocal(QStringLiteral("m-sortie"), QStringLiteral("savon"), QStringLiteral("SORTIE"), 2, matin.addSecs(600));
        // The session opens at 08:00 and the sale attached to it is at 08:20. Its sale and its
        // expense are sent between opening and closing.
        sessionLocale({.id = "s1", .ouverture = matin, .compte = 20000});
        vendre({.id = "v-caisse", .date = matin.addSecs(1200), .session = "s1"});
        depenseLocale(QStringLiteral("d-caisse"), QStringLiteral("s1"));
        vendre({.id = "v-devis", .date = matin.addSecs(1800)});
        // Ties the sale to the quote directly in the table, so that a conversion is waiting as
        // well as the sale.
        await(db()->executer([](Local::Requetes &r) {
            r.connexion().execute(u"UPDATE local_ventes SET devis_id = 'd1' WHERE id_local = 'v-devis'"_qs, {});
        }));
        paiementLocal(QStringLiteral("p1"), QStringLiteral("t-awa"), 2000, matin.addSecs(2400));
        // With no session, this expense leaves in the last step and not with those of the till.
        depenseLocale(QStringLiteral("d-seule"), std::nullopt, 500, QStringLiteral("Eau"));
    }

    // The state that every case must end in, whatever failed on the way. The exact counts catch a
    // record sent twice as well as one lost.
    void verifierEtatFinal()
    {
        EXPECT_EQ(enAttente(), 0);
        EXPECT_TRUE(incidents().empty());
        // Conversions are asked for separately, in addition to the general count of waiting
        // records.
        EXPECT_TRUE(await(db()->getConversionsDevisEnAttente(QStringLiteral("b1"))).empty());
        EXPECT_TRUE(serveur.produit(QStringLiteral("neuf")));
        QStringList unites;
        for (const auto &u : serveur.unites())
            unites << u.numeroSerie;
        // One list proves two things: the old unit was deleted on the server and the new one was
        // created once.
        EXPECT_EQ(unites, QStringList{"IMEI-NEW"});
        EXPECT_EQ(serveur.ventes().size(), 2);
        EXPECT_EQ(serveur.depenses().size(), 2);
        EXPECT_EQ(serveur.mouvements().size(), 2);
        EXPECT_EQ(serveur.paiements().size(), 1);
        // The debt was 5000 and one payment of 2000 leaves 3000. Applied twice, it would leave
        // 1000.
        EXPECT_EQ(serveur.client(QStringLiteral("t-awa"))->soldeDu, 3000);
        EXPECT_EQ(serveur.sessions().size(), 1);
        // Closing is counted on the server, so a closing repeated after a lost answer would show
        // here even with a single session.
        EXPECT_EQ(serveur.session(QStringLiteral("s1"))->fermetures, 1);
        EXPECT_EQ(serveur.devis(QStringLiteral("d1"))->statut, "CONVERTI");
        // Started at 10, plus the entry of 5, less 2 for the two sales. A movement replayed would
        // shift the figure.
        EXPECT_EQ(serveur.produit(QStringLiteral("riz"))->stockActuel, 10 + 5 - 2);
        EXPECT_EQ(serveur.produit(QStringLiteral("savon"))->stockActuel, 40 - 2);
        EXPECT_EQ(serveur.produit(QStringLiteral("neuf"))->stockActuel, 3);
        const auto unitesLocales = await(db()->executer([](Local::Requetes &r) { return r.getUnitesByBoutique(u"b1"_qs); }));
        ASSERT_EQ(unitesLocales.size(), 1u);
        // The unit was recorded here as u-neuf; whatever identifier the server holds, the local
        // row must carry the same one, with no second row left behind.
        EXPECT_EQ(unitesLocales.front().id, serveur.unites().front().id) << "under the server's identifier";
    }
};

TEST_P(FiabiliteTest, ChaqueEnregistrementArriveUneFois)
{
    const Cas &cas = GetParam();
    journee();
    // Set once the day is recorded and just before the push, so that nothing in the preparation
    // can use up the failure.
    serveur.programmer(QString::fromLatin1(cas.methode), QString::fromLatin1(cas.chemin), cas.panne, cas.rang);
    push();

    const QString visee = QString::fromLatin1(cas.methode) + u' ' + QString::fromLatin1(cas.chemin);
    const QStringList premiere = chemins();
    // A lost or late answer is not a status, so it ends the pass, and so does a 401. A 500 or a
    // 503 is a status other than 401: the pass goes on to its last step.
    const bool interrompt = cas.panne.genre != Panne::Genre::Statut || cas.panne.statut == 401;
    if (interrompt) {
        ASSERT_FALSE(premiere.isEmpty());
        EXPECT_EQ(premiere.last(), visee) << "the pass ends at the failing request: " << premiere.join(u", ").toStdString();
    } else {
        EXPECT_TRUE(incidents().empty()) << "a server error is no refusal of the record";
        EXPECT_EQ(premiere.last(), "POST /sync/push") << "the later steps ran: the expenses last";
    }
    // Up to four more passes are allowed, stopping as soon as nothing waits. The failure was set
    // for one request only, so these passes meet a working server.
    for (int passe = 0; passe < 4 && enAttente() > 0; ++passe) {
        // After a 401 the token may be gone from storage. Without signing in again, the remaining
        // records would have no session to leave under.
        if (!storage->values.contains(QString::fromLatin1(Core::SecureStorageService::kJwt)))
            connecter(QString::fromLatin1(kJeton));
        push();
    }
    verifierEtatFinal();
}

std::vector<Cas> cas()
{
    // Each request of the pass, in its order; "/sync/push" carries the entries, the session's
    // sale, its expense, the remaining sale, the other movements and the remaining expenses.
    const std::vector<std::tuple<const char *, const char *, const char *, int>> requetes{
        {"produit", "POST", "/produits/", 1},
        {"unité", "POST", "/produit-unites/", 1},
        {"suppression d'unité", "DELETE", "/produit-unites/u-vieux", 1},
        {"entrées", "POST", "/sync/push", 1},
        {"ouverture de caisse", "POST", "/sessions/ouvrir", 1},
        {"vente de la caisse", "POST", "/sync/push", 2},
        {"dépense de la caisse", "POST", "/sync/push", 3},
        {"fermeture de caisse", "POST", "/sessions/s1/fermer", 1},
        {"vente", "POST", "/sync/push", 4},
        {"paiement", "POST", "/tiers/t-awa/paiement", 1},
        {"conversion de devis", "POST", "/devis/d1/convertir", 1},
        {"mouvements", "POST", "/sync/push", 5},
        {"dépense", "POST", "/sync/push", 6},
    };
    std::vector<Cas> liste;
    // The cases keep only c_str() pointers, so the strings must outlive this function: the
    // generated tests run long after it returns.
    static std::vector<std::string> noms;
    // Room is made beforehand because a reallocation would move the strings and leave earlier
    // pointers dangling, above all for short texts stored inside the object. The 13 requests add 2
    // names each, 26 in all, and 13 × 3 + 4 = 43 places are reserved.
    noms.reserve(requetes.size() * 3 + 4);
    for (const auto &[nom, methode, chemin, rang] : requetes) {
        // Each request is tried in both ways: with an answer lost, which ends the pass, and with a
        // 500, which only postpones the step.
        noms.push_back(std::string(nom) + ", réponse perdue");
        liste.push_back({noms.back().c_str(), methode, chemin, Panne::reponsePerdue(), rang});
        noms.push_back(std::string(nom) + ", erreur 500");
        liste.push_back({noms.back().c_str(), methode, chemin, Panne::refus(500), rang});
    }
    // 900 ms is beyond the 500 ms limit set in the fixture, so the client gives up before the
    // answer comes.
    liste.push_back({"ouverture après le délai", "POST", "/sessions/ouvrir", Panne::enRetard(900ms)});
    liste.push_back({"paiement après le délai", "POST", "/tiers/t-awa/paiement", Panne::enRetard(900ms)});
    liste.push_back({"produit, session expirée", "POST", "/produits/", Panne::refus(401)});
    liste.push_back({"fermeture, compte désactivé", "POST", "/sessions/s1/fermer", Panne::refus(401, QStringLiteral("Compte désactivé"))});
    // Rank 5 is the batch of remaining movements. As a 503 does not end the pass, the expenses of
    // rank 6 must still leave after it.
    liste.push_back({"maintenance des mouvements", "POST", "/sync/push", Panne::refus(503, QStringLiteral("Maintenance")), 5});
    return liste;
}

// GoogleTest accepts only letters, digits and underscores in these names, while the cases have
// spaces, commas and accents. The index is used instead, such as cas0, and PrintTo supplies the
// readable name.
INSTANTIATE_TEST_SUITE_P(Pannes, FiabiliteTest, ::testing::ValuesIn(cas()),
                         [](const ::testing::TestParamInfo<Cas> &info) { return "cas" + std::to_string(info.index); });

} // namespace
