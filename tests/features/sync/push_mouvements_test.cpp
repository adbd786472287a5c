// The push of stock movements and quote conversions against the contract server: which call takes
// an entry, the identifier another movement holds, the server's warnings, and conversions the
// server finds gone or refuses.
#include "sync_fixture.h"

#include "features/sync/push_mouvements.h"
#include "features/sync/sync_regles.h"

using namespace Kovalu;
using namespace Kovalu::Testing;
using Panne = ContractServer::Panne;

namespace {

// Adds a way to compare when two records left, which the order tests need: the rank is that of the
// request, so records sent together share the same one.
class PushMouvementsTest : public SyncFixture {
protected:
    // The position of each movement's push among the requests, and of the sale's.
    std::map<QString, qsizetype> rangs()
    {
        std::map<QString, qsizetype> rang;
        const auto requetes = serveur.requetes(QStringLiteral("POST"), QStringLiteral("/sync/push"));
        for (qsizetype i = 0; i < requetes.size(); ++i) {
            const QJsonObject corps = requetes[i].json().toObject();
            for (const char *liste : {"ventes", "mouvements_stock"}) {
                for (const auto &e : corps.value(QLatin1String(liste)).toArray())
                    rang.emplace(e.toObject().value("id_local_smartphone").toString(), i);
            }
        }
        return rang;
    }
};

// Midnight, so that the offsets below read as times of day: 9 * 3600 + 1800 is 09:30.
const QDateTime kJour(QDate(2025, 3, 9), QTime(0, 0));

// The sale of riz is at 09:30. Only a priced entry of the same product dated after it has to
// follow it: apres, at 10:00. The entry at 09:00, the one without a price and the one for savon
// may go first. The exit goes after the sales although it is dated 01:00.
TEST_F(PushMouvementsTest, UneEntreeAuPrixDateeApresUneVenteEnAttentePartApresLesVentes)
{
    produitLocal(QStringLiteral("riz"), 10);
    produitLocal(QStringLiteral("savon"), 40);
    vendre({.id = "vente", .date = kJour.addSecs(9 * 3600 + 1800)});
    // The purchase price travels inside the reason text of the local movement; the push takes it
    // out and sends it as prix_achat_unitaire, as checked below.
    const QString prix = Sync::motifAvecPrixAchat(QStringLiteral("Réception fournisseur"), 1500);
    mouvementLocal(QStringLiteral("apres"), QStringLiteral("riz"), QStringLiteral("ENTREE"), 5, kJour.addSecs(10 * 3600), prix);
    mouvementLocal(QStringLiteral("avant"), QStringLiteral("riz"), QStringLiteral("ENTREE"), 5, kJour.addSecs(9 * 3600), prix);
    mouvementLocal(QStringLiteral("sans-prix"), QStringLiteral("riz"), QStringLiteral("ENTREE"), 5, kJour.addSecs(11 * 3600));
    mouvementLocal(QStringLiteral("autre-produit"), QStringLiteral("savon"), QStringLiteral("ENTREE"), 5, kJour.addSecs(11 * 3600), prix);
    mouvementLocal(QStringLiteral("sortie"), QStringLiteral("riz"), QStringLiteral("SORTIE"), 1, kJour.addSecs(3600));

    // One sale and five movements.
    EXPECT_EQ(push(), 6);
    auto rang = rangs();
    for (const char *entree : {"avant", "sans-prix", "autre-produit"})
        EXPECT_LT(rang[QString::fromLatin1(entree)], rang[u"vente"_qs]) << entree;
    for (const char *apres : {"apres", "sortie"})
        EXPECT_GT(rang[QString::fromLatin1(apres)], rang[u"vente"_qs]) << apres;
    EXPECT_EQ(rang[u"avant"_qs], rang[u"sans-prix"_qs]) << "one request per call";

    std::map<QString, QJsonObject> recus;
    for (const auto &m : serveur.mouvements())
        recus[m.recue.value("id_local_smartphone").toString()] = m.recue;
    EXPECT_EQ(recus[u"apres"_qs].value("prix_achat_unitaire").toDouble(), 1500);
    // Without a price the key is left out, not sent as 0, which could be read as a real purchase
    // price.
    EXPECT_FALSE(recus[u"sans-prix"_qs].contains("prix_achat_unitaire"));
    EXPECT_FALSE(recus[u"sortie"_qs].contains("prix_achat_unitaire"));
    EXPECT_TRUE(recus[u"sortie"_qs].value("unite").isNull());
    // The sale takes 1, the three entries of riz add 15 and the exit takes 1, which leaves 23. The
    // entry for savon does not touch this stock.
    EXPECT_EQ(serveur.produit(QStringLiteral("riz"))->stockActuel, 10 - 1 + 15 - 1);
    EXPECT_EQ(enAttente(), 0);
}

// The sales step postponed (a 500): the sale that the priced entry follows has not left, so the
// entry waits too, and leaves in the pass that sends the sale, after it. The server never
// averages the new price over a stock that still holds goods already sold.
TEST_F(PushMouvementsTest, UneEntreeAuPrixAttendLaVenteQuiLaPrecedeQuandLesVentesSontReportees)
{
    produitLocal(QStringLiteral("riz"), 10);
    vendre({.id = "vente", .date = kJour.addSecs(9 * 3600 + 1800)});
    mouvementLocal(QStringLiteral("entree"), QStringLiteral("riz"), QStringLiteral("ENTREE"), 5, kJour.addSecs(10 * 3600),
                   Sync::motifAvecPrixAchat(QStringLiteral("Réception fournisseur"), 1500));
    // The fault serves one request, the sale's, which is the first to reach this path. The entry
    // must not slip through afterwards in the same pass.
    serveur.programmer(QStringLiteral("POST"), QStringLiteral("/sync/push"), Panne::refus(500));

    EXPECT_EQ(push(), 0);
    EXPECT_TRUE(serveur.mouvements().isEmpty());
    EXPECT_EQ(push(), 2);
    auto rang = rangs();
    EXPECT_GT(rang[u"entree"_qs], rang[u"vente"_qs]);
    EXPECT_EQ(enAttente(), 0);
}

// A sale the server refuses waits with an incident: it does not hold the entry back for good.
TEST_F(PushMouvementsTest, UneVenteRefuseeNeRetientPasLEntreeAuPrix)
{
    produitLocal(QStringLiteral("riz"), 10);
    vendre({.id = "vente", .date = kJour.addSecs(9 * 3600 + 1800)});
    mouvementLocal(QStringLiteral("entree"), QStringLiteral("riz"), QStringLiteral("ENTREE"), 5, kJour.addSecs(10 * 3600),
                   Sync::motifAvecPrixAchat(QStringLiteral("Réception fournisseur"), 1500));
    serveur.refuserVente(QStringLiteral("vente"), QStringLiteral("Prix inférieur au coût"));

    // The entry alone is counted. A refused sale may wait for a long time, until someone deals
    // with it, so only a postponed one holds the entry back.
    EXPECT_EQ(push(), 1);
    EXPECT_TRUE(incident(QStringLiteral("vente:vente")));
    ASSERT_EQ(serveur.mouvements().size(), 1);
    EXPECT_EQ(serveur.mouvements().front().recue.value("id_local_smartphone").toString(), "entree");
}

// The server does not know the product, so neither movement is sent, and neither gets an incident
// of its own: the cause is already told once. When the product is taken, one pass sends all three.
TEST_F(PushMouvementsTest, LeMouvementDUnProduitEnAttenteNePartPas)
{
    serveur.programmer(QStringLiteral("POST"), QStringLiteral("/produits/"), Panne::refus(422, QStringLiteral("Nom trop long.")));
    produitNouveau(QStringLiteral("neuf"), 0);
    mouvementLocal(QStringLiteral("entree"), QStringLiteral("neuf"), QStringLiteral("ENTREE"), 5, kJour.addSecs(9 * 3600));
    mouvementLocal(QStringLiteral("sortie"), QStringLiteral("neuf"), QStringLiteral("SORTIE"), 1, kJour.addSecs(10 * 3600));

    EXPECT_EQ(push(), 0);
    EXPECT_TRUE(serveur.requetes(QStringLiteral("POST"), QStringLiteral("/sync/push")).isEmpty());
    EXPECT_EQ(incidents().size(), 1u) << "the product's incident only";
    EXPECT_EQ(push(), 3);
}

// Another movement holds the identifier on the server: this one takes a new identifier without
// incident and leaves under it at the next pass; the others of the request are taken meanwhile.
TEST_F(PushMouvementsTest, UnIdentifiantDejaPrisDonneUnNouvelIdentifiant)
{
    produitLocal(QStringLiteral("riz"), 10);
    // The server's m1 is an exit of 3 while the local one is an entry of 5. The contents differ,
    // so this is no repeat of a movement already taken, and treating it as one would lose the
    // entry.
    serveur.ajouterMouvementPousse(QStringLiteral("b1"), {{"id_local_smartphone", "m1"}, {"produit_id", "riz"},
                                                          {"type_mouvement", "SORTIE"}, {"quantite", 3}});
    mouvementLocal(QStringLiteral("m1"), QStringLiteral("riz"), QStringLiteral("ENTREE"), 5, kJour.addSecs(9 * 3600));
    mouvementLocal(QStringLiteral("m2"), QStringLiteral("riz"), QStringLiteral("ENTREE"), 2, kJour.addSecs(10 * 3600));

    EXPECT_EQ(push(), 1);
    EXPECT_TRUE(incidents().empty());
    QString nouveau;
    for (const auto &m : mouvementsLocaux()) {
        EXPECT_NE(m.id, "m1");
        // The renamed movement is the one that is not m2. It must still be unsynced, since it has
        // not left under its new identifier yet.
        if (m.id != u"m2") {
            nouveau = m.id;
            EXPECT_FALSE(m.synced);
        }
    }
    ASSERT_FALSE(nouveau.isEmpty());

    EXPECT_EQ(push(), 1);
    EXPECT_EQ(enAttente(), 0);
    // The server's own m1, then m2, then the entry under its new identifier: nothing was replaced
    // or lost.
    EXPECT_EQ(serveur.mouvements().size(), 3);
    EXPECT_EQ(serveur.mouvements().last().recue.value("id_local_smartphone").toString(), nouveau);
    EXPECT_TRUE(incidents().empty());
}

TEST_F(PushMouvementsTest, UnAvertissementDuServeurLaisseUneNoteEtUnRefusUnIncident)
{
    // Taking 12 from a stock of 10 gives -2. The server accepts it with a warning, so the movement
    // counts and leaves only an informative note, while the refused one stays behind with a
    // blocking incident.
    produitLocal(QStringLiteral("riz"), 10);
    mouvementLocal(QStringLiteral("casse"), QStringLiteral("riz"), QStringLiteral("SORTIE"), 12, kJour.addSecs(9 * 3600));
    mouvementLocal(QStringLiteral("refuse"), QStringLiteral("riz"), QStringLiteral("SORTIE"), 1, kJour.addSecs(10 * 3600));
    serveur.refuserVente(QStringLiteral("refuse"), QStringLiteral("Type de mouvement inconnu."));

    EXPECT_EQ(push(), 1);
    const auto avis = incident(QStringLiteral("mouvement:casse"));
    ASSERT_TRUE(avis);
    EXPECT_TRUE(avis->informatif);
    EXPECT_EQ(avis->libelle, "Un mouvement de stock");
    EXPECT_EQ(avis->message, "Le stock de « riz » devient négatif (-2).");
    const auto refus = incident(QStringLiteral("mouvement:refuse"));
    ASSERT_TRUE(refus);
    EXPECT_FALSE(refus->informatif);
    EXPECT_EQ(refus->libelle, "Le mouvement de stock « riz »");
    EXPECT_EQ(refus->message, "Type de mouvement inconnu.");
}

// A movement the server breaks on (a 500) postpones the step once, then the others go through
// one by one and it becomes an incident after failing alone again.
TEST_F(PushMouvementsTest, UnMouvementSurLequelLeServeurPlanteNeBloquePasLesAutres)
{
    produitLocal(QStringLiteral("riz"), 10);
    mouvementLocal(QStringLiteral("casse"), QStringLiteral("riz"), QStringLiteral("SORTIE"), 1, kJour.addSecs(9 * 3600));
    mouvementLocal(QStringLiteral("perte"), QStringLiteral("riz"), QStringLiteral("SORTIE"), 2, kJour.addSecs(10 * 3600));
    // Unlike a programmed fault, this one strikes each time the movement is sent, whether in a
    // group or alone.
    serveur.planterSur(QStringLiteral("casse"));

    // The first pass sends both together, fails and returns 0. The second sends them one by one:
    // perte is taken and casse fails alone, still without an incident. The third sees casse fail
    // alone again and reports it.
    EXPECT_EQ(push(), 0);
    EXPECT_EQ(push(), 1);
    ASSERT_EQ(serveur.mouvements().size(), 1);
    EXPECT_EQ(serveur.mouvements().front().recue.value("id_local_smartphone").toString(), "perte");
    EXPECT_TRUE(incidents().empty());
    EXPECT_EQ(push(), 0);
    const auto panne = incident(QStringLiteral("mouvement:casse"));
    ASSERT_TRUE(panne);
    EXPECT_EQ(panne->libelle, "Le mouvement de stock « riz »");
    EXPECT_FALSE(panne->informatif);
}

TEST_F(PushMouvementsTest, LesConversionsDeDevisFaitesDisparuesOuRefusees)
{
    serveur.ajouterDevis({.id = "d-ok", .boutiqueId = "b1"});
    serveur.ajouterDevis({.id = "d-annule", .boutiqueId = "b1", .statut = "ANNULE"});
    // d-ok can be converted, d-annule is cancelled on the server and d-parti was never added
    // there. The link to the quote is written straight into the sale's row.
    for (const auto &[vente, devis] : {std::pair{"v-ok", "d-ok"}, std::pair{"v-annule", "d-annule"}, std::pair{"v-parti", "d-parti"}}) {
        vendre({.id = QString::fromLatin1(vente), .date = QDateTime(QDate(2025, 3, 5), QTime(14, 7))});
        await(db()->executer([vente, devis](Local::Requetes &r) {
            r.connexion().execute(u"UPDATE local_ventes SET devis_id = ? WHERE id_local = ?"_qs,
                                  {QString::fromLatin1(devis), QString::fromLatin1(vente)});
        }));
    }

    // Three sales and the one conversion that succeeded. The other two are not counted but no
    // longer wait either: the cancelled quote leaves a notice and the missing one leaves nothing.
    EXPECT_EQ(push(), 3 + 1);
    EXPECT_EQ(serveur.devis(QStringLiteral("d-ok"))->statut, "CONVERTI");
    EXPECT_EQ(serveur.devis(QStringLiteral("d-ok"))->venteIdLocal, "v-ok");
    EXPECT_TRUE(await(db()->getConversionsDevisEnAttente(QStringLiteral("b1"))).empty());
    const auto liste = incidents();
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste.front().cle, "devis:v-annule");
    EXPECT_TRUE(liste.front().informatif);
    EXPECT_EQ(liste.front().libelle, "Le devis encaissé le 05/03 14:07");
    EXPECT_EQ(liste.front().message, "Ce devis a été annulé.");
}

// A refusal other than a cancelled quote keeps the conversion waiting, without an incident. The
// sale itself was taken, so the first pass counts 1 for it and the second counts 1 for the
// conversion alone.
TEST_F(PushMouvementsTest, UneConversionRefuseeAutrementAttendSansIncident)
{
    serveur.ajouterDevis({.id = "d-ok", .boutiqueId = "b1"});
    vendre({.id = "v-ok"});
    await(db()->executer([](Local::Requetes &r) {
        r.connexion().execute(u"UPDATE local_ventes SET devis_id = 'd-ok' WHERE id_local = 'v-ok'"_qs, {});
    }));
    serveur.programmer(QStringLiteral("POST"), QStringLiteral("/devis/d-ok/convertir"), Panne::refus(422, QStringLiteral("Montant différent.")));
    EXPECT_EQ(push(), 1);
    EXPECT_EQ(await(db()->getConversionsDevisEnAttente(QStringLiteral("b1"))).size(), 1u);
    EXPECT_TRUE(incidents().empty());
    EXPECT_EQ(push(), 1);
    EXPECT_TRUE(await(db()->getConversionsDevisEnAttente(QStringLiteral("b1"))).empty());
}

} // namespace
