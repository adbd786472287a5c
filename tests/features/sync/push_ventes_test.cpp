// The push of sales against the contract server: batches, refusals, outages, lost answers,
// hold-backs, and sales edited while their push was in flight.
#include "sync_fixture.h"

#include "features/sync/push_ventes.h"

using namespace Kovalu;
using namespace Kovalu::Testing;

namespace {

class PushVentesTest : public SyncFixture {};

TEST_F(PushVentesTest, QuaranteCinqVentesPartentParVingtLesPlusAnciennesDAbord)
{
    const QDateTime debut(QDate(2025, 3, 9), QTime(8, 0));
    QStringList attendues;
    for (int i = 0; i < 45; ++i)
        attendues << QStringLiteral("v%1").arg(i, 2, 10, QLatin1Char('0'));
    for (int i = 44; i >= 0; --i) // recorded in the reverse order of their dates
        vendre({.id = attendues[i], .date = debut.addSecs(60 * i)});

    EXPECT_EQ(push(), 45);
    EXPECT_EQ(lotsRecus(), (QList<QStringList>{attendues.mid(0, 20), attendues.mid(20, 20), attendues.mid(40)}));
    EXPECT_EQ(serveur.ventes().size(), 45);
    const auto v = venteLocale(QStringLiteral("v07"));
    EXPECT_TRUE(v->synced);
    EXPECT_EQ(v->serverVenteId, serveur.vente(QStringLiteral("v07"))->venteId);
    EXPECT_EQ(v->numero, 8);
    EXPECT_EQ(enAttente(), 0);
    EXPECT_EQ(push(), 0);
    EXPECT_EQ(lotsRecus().size(), 3) << "nothing waiting: no request";
}

TEST_F(PushVentesTest, UnLotRefuseRepartVenteParVenteEtSeulesLesVentesRefuseesDevienentDesIncidents)
{
    for (int i = 0; i < 5; ++i)
        vendre({.id = QStringLiteral("v%1").arg(i), .date = QDateTime(QDate(2025, 3, 5), QTime(14, 7 + i))});
    serveur.refuserVente(QStringLiteral("v1"), QStringLiteral("Prix inférieur au coût"));
    serveur.refuserVente(QStringLiteral("v3"), QStringLiteral("Vente en double"));

    EXPECT_EQ(push(), 3);
    EXPECT_EQ(lotsRecus(), (QList<QStringList>{{"v0", "v1", "v2", "v3", "v4"}, {"v0"}, {"v1"}, {"v2"}, {"v3"}, {"v4"}}));
    const auto liste = incidents();
    ASSERT_EQ(liste.size(), 2u);
    std::map<QString, Local::IncidentSync> parCle;
    for (const auto &incident : liste)
        parCle[incident.cle] = incident;
    EXPECT_EQ(parCle["vente:v1"].libelle, "Vente du 05/03 14:08 (500 F)");
    EXPECT_EQ(parCle["vente:v1"].message, "Prix inférieur au coût");
    EXPECT_EQ(parCle["vente:v3"].message, "Vente en double");
    EXPECT_FALSE(parCle["vente:v3"].informatif);
    EXPECT_FALSE(venteLocale(QStringLiteral("v1"))->synced);
    EXPECT_TRUE(venteLocale(QStringLiteral("v4"))->synced);

    // Corrected on the server: the next pass takes it and lifts its incident.
    serveur.accepterVente(QStringLiteral("v1"));
    EXPECT_EQ(push(), 1);
    EXPECT_EQ(incidents().size(), 1u);
    EXPECT_EQ(incidents().front().cle, "vente:v3");
}

// A server that is down refuses nothing: one request, the step waits, no incident, all next pass.
TEST_F(PushVentesTest, UnServeurEnPanneNeFaitNiIncidentNiTempeteDeRequetes)
{
    const QList<ContractServer::Panne> pannes{
        ContractServer::Panne::refus(500), ContractServer::Panne::refus(500, QStringLiteral("Traceback: KeyError")),
        ContractServer::Panne::refus(503), ContractServer::Panne::refus(503, QStringLiteral("Maintenance jusqu’à 14 h")),
        ContractServer::Panne::refus(429)};
    int n = 0;
    for (const auto &panne : pannes) {
        serveur.http().clearRequests();
        for (int i = 0; i < 30; ++i)
            vendre({.id = QStringLiteral("p%1-v%2").arg(n).arg(i), .date = QDateTime(QDate(2025, 3, 9), QTime(9, i))});
        serveur.programmer(QStringLiteral("POST"), QStringLiteral("/sync/push"), panne);
        EXPECT_EQ(push(), 0) << panne.statut;
        EXPECT_EQ(lotsRecus().size(), 1) << panne.statut;
        EXPECT_TRUE(incidents().empty()) << panne.statut;
        EXPECT_EQ(enAttente(), 30);
        EXPECT_EQ(push(), 30) << panne.statut;
        EXPECT_EQ(enAttente(), 0);
        ++n;
    }
    EXPECT_EQ(serveur.ventes().size(), 30 * pannes.size());
}

// One sale the server breaks on (a 500 for it alone) looks like an outage once; the same batch
// failing in the next pass is sent sale by sale, the others arrive, and the sale that still fails
// alone in a further pass becomes an incident naming it.
TEST_F(PushVentesTest, UneVenteSurLaquelleLeServeurPlanteNeBloquePasLesAutres)
{
    for (int i = 0; i < 4; ++i)
        vendre({.id = QStringLiteral("v%1").arg(i), .date = QDateTime(QDate(2025, 3, 5), QTime(14, 7 + i))});
    serveur.planterSur(QStringLiteral("v2"));

    EXPECT_EQ(push(), 0) << "a first server error postpones the step";
    EXPECT_EQ(lotsRecus().size(), 1);
    EXPECT_TRUE(incidents().empty());

    EXPECT_EQ(push(), 3);
    EXPECT_EQ(lotsRecus().mid(1), (QList<QStringList>{{"v0", "v1", "v2", "v3"}, {"v0"}, {"v1"}, {"v2"}, {"v3"}}));
    for (const char *id : {"v0", "v1", "v3"})
        EXPECT_TRUE(venteLocale(QString::fromLatin1(id))->synced) << id;
    EXPECT_FALSE(venteLocale(QStringLiteral("v2"))->synced);
    EXPECT_TRUE(incidents().empty()) << "one failure alone may still be the server's";

    EXPECT_EQ(push(), 0);
    EXPECT_EQ(lotsRecus().size(), 7) << "the sale alone, no batch first";
    const auto panne = incident(QStringLiteral("vente:v2"));
    ASSERT_TRUE(panne);
    EXPECT_EQ(panne->libelle, "Vente du 05/03 14:09 (500 F)");
    EXPECT_FALSE(panne->message.isEmpty());
    EXPECT_EQ(incidents().size(), 1u);

    serveur.accepterVente(QStringLiteral("v2"));
    EXPECT_EQ(push(), 1);
    EXPECT_TRUE(incidents().empty());
    EXPECT_EQ(serveur.ventes().size(), 4);
}

// A server down for every sale, pass after pass: split or not, nothing goes through, so it is an
// outage and no sale is blamed.
TEST_F(PushVentesTest, UnServeurEnPanneDurableNAccuseAucuneVente)
{
    for (int i = 0; i < 3; ++i) {
        vendre({.id = QStringLiteral("v%1").arg(i), .date = QDateTime(QDate(2025, 3, 5), QTime(14, 7 + i))});
        serveur.planterSur(QStringLiteral("v%1").arg(i));
    }
    for (int passe = 0; passe < 4; ++passe) {
        EXPECT_EQ(push(), 0);
        EXPECT_TRUE(incidents().empty()) << passe;
    }
    EXPECT_EQ(enAttente(), 3);
    for (int i = 0; i < 3; ++i)
        serveur.accepterVente(QStringLiteral("v%1").arg(i));
    EXPECT_EQ(push(), 3);
    EXPECT_TRUE(incidents().empty());
}

// The local identifier is the idempotency key: an answer lost after the server applied the push,
// by a dropped connection or a time-out, leaves one server sale and the device with its number.
TEST_F(PushVentesTest, UneReponsePerdueNeDoublePasLaVente)
{
    delais.receive = 400ms;
    container = std::make_unique<State::ProviderContainer>(overrides());
    const QList<ContractServer::Panne> pannes{ContractServer::Panne::reponsePerdue(),
                                              ContractServer::Panne::enRetard(900ms)};
    int n = 0;
    for (const auto &panne : pannes) {
        const QString id = QStringLiteral("v%1").arg(n++);
        vendre({.id = id});
        serveur.programmer(QStringLiteral("POST"), QStringLiteral("/sync/push"), panne);
        EXPECT_EQ(push(), 0);
        ASSERT_TRUE(serveur.vente(id)) << "applied before the answer was lost";
        EXPECT_FALSE(venteLocale(id)->synced);

        EXPECT_EQ(push(), 1);
        const auto locale = venteLocale(id);
        EXPECT_TRUE(locale->synced);
        EXPECT_EQ(locale->serverVenteId, serveur.vente(id)->venteId);
        EXPECT_EQ(locale->numero, serveur.vente(id)->numero);
    }
    EXPECT_EQ(serveur.ventes().size(), 2);
    EXPECT_TRUE(incidents().empty());
}

TEST_F(PushVentesTest, UneVenteAttendSansIncidentCeQuElleNomme)
{
    produitServeur(QStringLiteral("b1"), QStringLiteral("tel"), 3);
    serveur.ajouterUnite({.id = "u-srv", .boutiqueId = "b1", .produitId = "tel", .numeroSerie = "IMEI-1", .statut = "DISPONIBLE"});
    serveur.ajouterSession(QStringLiteral("b1"), QStringLiteral("s-srv"));
    clientLocal(QStringLiteral("t-nouveau"), QStringLiteral("Koffi"));
    clientLocal(QStringLiteral("t-refuse"), QString()); // the server refuses a customer without name
    await(db()->upsertUnite(Local::LocalProduitUnitesCompanion::insert("u-local", "b1", "tel", "IMEI-2")));
    await(db()->upsertSession(Local::LocalSessionsCompanion::insert("s-local", "b1", "Awa")));
    // The server is down for the unit and the session: both stay waiting this pass.
    serveur.programmer(QStringLiteral("POST"), QStringLiteral("/produit-unites/"), ContractServer::Panne::refus(503));
    serveur.programmer(QStringLiteral("POST"), QStringLiteral("/sessions/ouvrir"), ContractServer::Panne::refus(503));

    vendre({.id = "credit-nouveau", .mode = "CREDIT", .tier = "t-nouveau"});   // leaves once "clients" sent Koffi
    vendre({.id = "credit-refuse", .mode = "CREDIT", .tier = "t-refuse"});     // waits for its customer
    vendre({.id = "comptant-nouveau", .tier = "t-nouveau"});
    vendre({.id = "comptant-refuse", .tier = "t-refuse"}); // cash: does not wait, so the server refuses it
    vendre({.id = "imei-envoye", .lignes = {{"tel", 1, "IMEI-1"}}});
    vendre({.id = "imei-attente", .lignes = {{"tel", 1, "IMEI-2"}}});          // its unit is not sent yet
    vendre({.id = "caisse-serveur", .session = "s-srv"});
    vendre({.id = "caisse-attente", .session = "s-local"});                    // its session is not sent yet

    EXPECT_EQ(push(), 1 + 4);
    const QStringList parties{"credit-nouveau", "comptant-nouveau", "imei-envoye", "caisse-serveur"};
    for (const QString &id : parties)
        EXPECT_TRUE(serveur.vente(id)) << id.toStdString();
    for (const QString &id : {u"credit-refuse"_qs, u"comptant-refuse"_qs, u"imei-attente"_qs, u"caisse-attente"_qs}) {
        EXPECT_FALSE(serveur.vente(id)) << id.toStdString();
        EXPECT_FALSE(venteLocale(id)->synced);
    }
    QStringList cles;
    for (const auto &incident : incidents())
        cles << incident.cle + u' ' + incident.message;
    cles.sort();
    EXPECT_EQ(cles, (QStringList{"client:t-refuse Le nom est obligatoire. Corrigez sa fiche.",
                                 "vente:comptant-refuse Client inconnu : t-refuse"}));
    EXPECT_EQ(lotsRecus().size(), 1 + 5) << "the batch, then each of its five sales alone";
}

// A sale changed while its push was in flight is not marked: its new content leaves next pass.
TEST_F(PushVentesTest, UneVenteModifieePendantSonEnvoiResteEnAttente)
{
    vendre({.id = "v1"});
    vendre({.id = "v2"});
    serveur.programmer(QStringLiteral("POST"), QStringLiteral("/sync/push"), ContractServer::Panne::enRetard(300ms));
    auto envoi = sync()->pushPending();
    waitUntil([&] { return !lotsRecus().isEmpty(); });
    await(db()->executer([](Local::Requetes &r) {
        Local::LocalVentesCompanion c;
        c.montantTotal = 450.0;
        r.mettreAJour(Local::Tables::localVentes(), c.colonnes(), u"id_local = 'v2'"_qs, {});
    }));
    EXPECT_EQ(await(std::move(envoi)), 2);
    EXPECT_TRUE(venteLocale(QStringLiteral("v1"))->synced);
    EXPECT_FALSE(venteLocale(QStringLiteral("v2"))->synced);

    EXPECT_EQ(push(), 1);
    EXPECT_TRUE(venteLocale(QStringLiteral("v2"))->synced);
    EXPECT_EQ(serveur.ventes().size(), 2);
}

// The checkout converts a quote online and pushes its sale at once: the conversion clears the
// quote link while the push is in flight. The link is not sent, so the sale the server took is
// still the one sent: marked by that push, and nothing leaves again.
TEST_F(PushVentesTest, UnDevisConvertiPendantLEnvoiDeSaVenteNEmpechePasSonMarquage)
{
    vendre({.id = "v1"});
    await(db()->executer([](Local::Requetes &r) {
        Local::LocalVentesCompanion c;
        c.devisId = std::optional(u"devis-1"_qs);
        r.mettreAJour(Local::Tables::localVentes(), c.colonnes(), u"id_local = 'v1'"_qs, {});
    }));
    serveur.programmer(QStringLiteral("POST"), QStringLiteral("/sync/push"), ContractServer::Panne::enRetard(300ms));
    auto envoi = sync()->pushPending();
    waitUntil([&] { return !lotsRecus().isEmpty(); });
    await(db()->executer([](Local::Requetes &r) { r.marquerDevisConverti(u"v1"_qs); }));
    EXPECT_EQ(await(std::move(envoi)), 1);
    const auto vente = venteLocale(QStringLiteral("v1"));
    EXPECT_TRUE(vente->synced);
    EXPECT_EQ(vente->serverVenteId, serveur.vente(QStringLiteral("v1"))->venteId);

    EXPECT_EQ(push(), 0);
    EXPECT_EQ(lotsRecus().size(), 1);
    EXPECT_EQ(serveur.ventes().size(), 1);
    EXPECT_EQ(enAttente(), 0);
}

TEST(VenteIn, UneVenteSansOptionEnvoieSeulementLesClesToujoursPresentes)
{
    Local::LocalVente vente;
    vente.idLocal = QStringLiteral("v1");
    vente.boutiqueId = QStringLiteral("b1");
    vente.modePaiement = QStringLiteral("ESPECES");
    vente.montantTotal = 1500;
    vente.dateVente = QDateTime(QDate(2025, 3, 9), QTime(8, 30), Qt::UTC);
    vente.numero = 12;
    vente.serverVenteId = QStringLiteral("srv");
    vente.devisId = QStringLiteral("d1");
    Local::LocalLignesVenteData ligne;
    ligne.id = 7;
    ligne.produitId = QStringLiteral("riz");
    ligne.quantite = 3;
    ligne.prixVenduReel = 500;
    ligne.margeCalculee = 120;
    Local::LocalLignesVenteData libre;
    libre.quantite = 1;
    libre.prixVenduReel = 0;

    const QJsonObject json = Sync::venteIn(vente, {ligne, libre}).toJson();
    EXPECT_EQ(json, QJsonDocument::fromJson(R"({
        "id_local_smartphone": "v1", "session_id": null, "tier_id": null, "date_vente": "2025-03-09T08:30:00.000Z",
        "mode_paiement": "ESPECES", "montant_acompte": 0,
        "lignes": [
            {"produit_id": "riz", "quantite": 3, "prix_vendu_reel": 500, "lot_id": null, "lot_nom": null,
             "numero_serie": null, "facteur": 1, "unite": null},
            {"produit_id": null, "quantite": 1, "prix_vendu_reel": 0, "lot_id": null, "lot_nom": null,
             "numero_serie": null, "facteur": 1, "unite": null}]})")
                        .object());
}

TEST(VenteIn, UneVenteComplete)
{
    Local::LocalVente vente;
    vente.idLocal = QStringLiteral("v2");
    vente.sessionId = QStringLiteral("s1");
    vente.tierId = QStringLiteral("t1");
    vente.modePaiement = QStringLiteral("CREDIT");
    vente.dateVente = QDateTime(QDate(2025, 3, 9), QTime(9, 0), Qt::OffsetFromUTC, 3600);
    vente.fidelite = QStringLiteral("POINTS");
    vente.fidelitePoints = 40;
    vente.montantAcompte = 2000;
    vente.modeAcompte = QStringLiteral("MOBILE_MONEY");
    vente.montantEspeces = 500;
    vente.operateurMobile = QStringLiteral("WAVE");
    vente.datePromesse = QDateTime(QDate(2025, 3, 20), QTime(0, 0));
    vente.numeroCommande = 4;
    vente.service = QStringLiteral("LIVRAISON");
    vente.livraison = QStringLiteral("Cocody");
    vente.tarif = QStringLiteral("GROSSISTE");
    Local::LocalLignesVenteData ligne;
    ligne.produitId = QStringLiteral("biere");
    ligne.quantite = 2;
    ligne.prixVenduReel = 7200;
    ligne.lotId = QStringLiteral("l1");
    ligne.lotNom = QStringLiteral("Fête");
    ligne.numeroSerie = QStringLiteral("IMEI-1");
    ligne.conditionnementId = QStringLiteral("c24");
    ligne.conditionnementNom = QStringLiteral("Casier");
    ligne.facteur = 24;
    ligne.unite = QStringLiteral("bouteille");

    const QJsonObject json = Sync::venteIn(vente, {ligne}).toJson();
    EXPECT_EQ(json, QJsonDocument::fromJson(R"({
        "id_local_smartphone": "v2", "session_id": "s1", "tier_id": "t1", "date_vente": "2025-03-09T08:00:00.000Z",
        "mode_paiement": "CREDIT", "fidelite": "POINTS", "fidelite_points": 40, "montant_acompte": 2000,
        "mode_acompte": "MOBILE_MONEY", "montant_especes": 500, "operateur_mobile": "WAVE",
        "date_promesse": "2025-03-20", "numero_commande": 4, "service": "LIVRAISON", "livraison": "Cocody",
        "tarif": "GROSSISTE",
        "lignes": [{"produit_id": "biere", "quantite": 2, "prix_vendu_reel": 7200, "lot_id": "l1", "lot_nom": "Fête",
                    "numero_serie": "IMEI-1", "conditionnement_id": "c24", "conditionnement_nom": "Casier",
                    "facteur": 24, "unite": "bouteille"}]})")
                        .object());
}

} // namespace
