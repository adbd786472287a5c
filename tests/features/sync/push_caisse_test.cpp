// The push of cash sessions, expenses and customer payments against the contract server: a day's
// session in one pass, a session met on the server (another till's, or this one's after a lost
// answer), expenses refused one by one, and the answers a payment can get.
#include "sync_fixture.h"
#include "data/local/sessions_caisse.h"
#include "features/sessions/rapport/session_rapport.h"
#include "features/sync/sync_regles.h"

using namespace Kovalu;
using namespace Kovalu::Testing;
using Panne = ContractServer::Panne;

namespace {

// Adds nothing to SyncFixture: it names the suite and is the base of the two parameterised classes
// below, which get the same contract server, local database and helpers through it.
class PushCaisseTest : public SyncFixture {};

// The labels expected below show "09/03 08:00" for a session created without an opening time, so
// positive offsets from this constant fall after that opening. Moving it would also change the
// "10/03 08:00" expected for the session opened one day later.
const QDateTime kMatin(QDate(2025, 3, 9), QTime(8, 0));

// The count given with .compte makes the local session a closed one, so a single pass has both its
// opening and its close to send. The opening goes first because the sales and the expense name the
// session; the close goes last because it must not overtake the records it counts.
TEST_F(PushCaisseTest, UneCaisseDeLaJourneeHorsLignePartEnUnePasseDansLOrdre)
{
    sessionLocale({.id = "s1", .compte = 35000});
    vendre({.id = "v1", .date = kMatin.addSecs(3600), .session = "s1"});
    vendre({.id = "v2", .date = kMatin.addSecs(7200), .session = "s1"});
    depenseLocale("d1", QStringLiteral("s1"));

    // The opening, two sales, one expense and the close make 5, yet only four requests leave: both
    // sales share the first /sync/push and the expense takes the second.
    EXPECT_EQ(push(), 1 + 2 + 1 + 1);
    EXPECT_EQ(chemins(), (QStringList{"POST /sessions/ouvrir", "POST /sync/push", "POST /sync/push", "POST /sessions/s1/fermer"}));
    const auto serveurSession = serveur.session(QStringLiteral("s1"));
    ASSERT_TRUE(serveurSession);
    EXPECT_EQ(serveurSession->statut, "FERME");
    EXPECT_EQ(serveurSession->montantFinalDeclare, 35000);
    EXPECT_EQ(serveurSession->utilisateurNom, "Awa");
    EXPECT_EQ(serveur.ventes().size(), 2);
    ASSERT_EQ(serveur.depenses().size(), 1);
    EXPECT_EQ(serveur.depenses().front().recue.value("type_transaction").toString(), "SORTIE_DEPENSE");
    EXPECT_TRUE(sessionLocaleLue(QStringLiteral("s1"))->synced);
    EXPECT_TRUE(depenseLue(QStringLiteral("d1"))->synced);
    EXPECT_EQ(enAttente(), 0);
    EXPECT_TRUE(incidents().empty());
}

// A session without .compte is still open: only its opening is sent, and it is marked synced once
// that is taken. Closing it later has to make it wait again, or the close would never leave.
TEST_F(PushCaisseTest, UneCaisseOuverteEstMarqueeApresSonOuvertureEtSaFermetureSuit)
{
    sessionLocale({.id = "s1"});
    vendre({.id = "v1", .session = "s1"});
    EXPECT_EQ(push(), 2);
    EXPECT_TRUE(sessionLocaleLue(QStringLiteral("s1"))->synced);
    EXPECT_EQ(serveur.session(QStringLiteral("s1"))->statut, "OUVERT");

    // Closed by the user later: only the close is new; the opening is answered as taken.
    serveur.http().clearRequests();
    sessionLocale({.id = "s1", .compte = 12000});
    EXPECT_EQ(push(), 1 + 1);
    // Zero means something here only because the recorded requests were cleared: the first pass
    // had already sent v1 through this path, and a synced sale must not leave again with the
    // close.
    EXPECT_EQ(serveur.requetes(QStringLiteral("POST"), QStringLiteral("/sync/push")).size(), 0);
    EXPECT_EQ(serveur.session(QStringLiteral("s1"))->statut, "FERME");
    EXPECT_EQ(serveur.session(QStringLiteral("s1"))->fermetures, 1);
    EXPECT_EQ(serveur.sessions().size(), 1);
    EXPECT_TRUE(sessionLocaleLue(QStringLiteral("s1"))->synced);
}

// Another till of the shop has a session open on the server: this one's records join it and
// leave in the same pass, and the notice says whose session it was and what was counted here.
TEST_F(PushCaisseTest, UneAutreCaisseOuverteSurLeServeurRecoitLesEnregistrements)
{
    // It belongs to b1, the shop of this device, which is why the opening of s1 meets a conflict.
    // Its cashier and its float of 10 000 differ from those of s1, so the notice checked below
    // shows which session each value comes from.
    serveur.ajouterSession({.id = "s-koffi", .boutiqueId = "b1", .utilisateurNom = "Koffi", .montantInitial = 10000});
    clientCommun(QStringLiteral("t-awa"), QStringLiteral("Awa"), 8000);
    sessionLocale({.id = "s1", .compte = 35000, .remboursements = 1500});
    vendre({.id = "v1", .session = "s1"});
    depenseLocale("d1", QStringLiteral("s1"));
    paiementLocal(QStringLiteral("p1"), QStringLiteral("t-awa"), 3000, kMatin.addSecs(4000), QStringLiteral("s1"));

    EXPECT_EQ(push(), 3) << "the sale, the expense and the payment; the session is not counted";
    // The records were written with s1. Their session_id is replaced before they leave, since s1
    // does not exist on the server.
    EXPECT_EQ(serveur.vente(QStringLiteral("v1"))->recue.value("session_id").toString(), "s-koffi");
    EXPECT_EQ(serveur.depenses().front().recue.value("session_id").toString(), "s-koffi");
    EXPECT_EQ(serveur.paiements().front().recue.value("session_id").toString(), "s-koffi");
    EXPECT_TRUE(serveur.requetes(QStringLiteral("POST"), QStringLiteral("/sessions/s1/fermer")).isEmpty());
    EXPECT_FALSE(serveur.session(QStringLiteral("s1")));

    const auto locale = sessionLocaleLue(QStringLiteral("s1"));
    EXPECT_EQ(locale->statut, "FERME");
    // s1 counts as synced although the server never held it: its records have moved, so nothing is
    // left to send for it, and the pass ends with nothing waiting.
    EXPECT_TRUE(locale->synced);
    // The cash refunds leave s1 and reappear on s-koffi below, so the 1 500 is held by one session
    // only and cannot be counted in both.
    EXPECT_FALSE(locale->remboursementsEspeces);
    // The test never created this session on the device: the push stored a local copy of the
    // server's, so the sale moved to s-koffi still points at a session that exists here.
    const auto rattachee = sessionLocaleLue(QStringLiteral("s-koffi"));
    ASSERT_TRUE(rattachee);
    EXPECT_TRUE(rattachee->synced);
    EXPECT_EQ(rattachee->utilisateurNom, "Koffi");
    EXPECT_EQ(rattachee->remboursementsEspeces, 1500);
    EXPECT_EQ(venteLocale(QStringLiteral("v1"))->sessionId, "s-koffi");

    const auto avis = incident(QStringLiteral("session:s1"));
    ASSERT_TRUE(avis);
    EXPECT_TRUE(avis->informatif);
    // The float in the label is the 5 000 of s1, not the 10 000 of Koffi's session. The message
    // below gives the count because no close of s1 is sent to carry those 35 000 to the server.
    EXPECT_EQ(avis->libelle, "La caisse ouverte le 09/03 08:00 par Awa (fond 5 000 F)");
    EXPECT_EQ(avis->message, "une autre caisse était déjà ouverte sur le serveur par Koffi. Ses ventes et dépenses y ont "
                             "été rattachées. Comptage déclaré : 35 000 F.");
    EXPECT_EQ(enAttente(), 0);
}

// A session the server took whose answer was lost: whether the server answers the repeat as
// taken or refuses it with 409 naming this very session (or no open session once its close was
// taken too), the session goes on and closes once, its records once, and no incident is left.
struct CasReponsePerdue {
    const char *nom;
    const char *perdue; // the request whose answer is lost
    bool conflitALaRepetition; // the server refuses the repeated opening with 409
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be shown as raw bytes.
void PrintTo(const CasReponsePerdue &c, std::ostream *os)
{
    *os << c.nom;
}

// The fixture already brings in ::testing::Test, so only WithParamInterface is added for
// GetParam(); deriving from TestWithParam as well would give the class a second Test base.
class ReponsePerdueCaisseTest : public PushCaisseTest, public ::testing::WithParamInterface<CasReponsePerdue> {};

TEST_P(ReponsePerdueCaisseTest, LaCaisseNeResteJamaisBloquee)
{
    const auto &cas = GetParam();
    sessionLocale({.id = "s1", .compte = 20000});
    vendre({.id = "v1", .session = "s1"});
    serveur.programmer(QStringLiteral("POST"), QString::fromLatin1(cas.perdue), Panne::reponsePerdue());
    // In the two cases that lose the answer to the close, the opening and the sale had already
    // been taken, and the pass still returns 0.
    EXPECT_EQ(push(), 0) << "an interrupted shop is not counted";
    ASSERT_TRUE(serveur.session(QStringLiteral("s1"))) << "taken before the answer was lost";
    EXPECT_FALSE(sessionLocaleLue(QStringLiteral("s1"))->synced);

    // The fault above served one request, so this one meets the repeated opening. In the last case
    // the first pass had the opening, the sale and the close all taken: no session is open when
    // the 409 arrives, and s1 must be recognised as already closed.
    if (cas.conflitALaRepetition)
        serveur.programmer(QStringLiteral("POST"), QStringLiteral("/sessions/ouvrir"),
                           Panne::refus(409, QStringLiteral("Une session de caisse est déjà ouverte pour cette boutique.")));
    push();
    EXPECT_EQ(enAttente(), 0);
    EXPECT_TRUE(incidents().empty());
    EXPECT_EQ(serveur.session(QStringLiteral("s1"))->statut, "FERME");
    EXPECT_EQ(serveur.session(QStringLiteral("s1"))->fermetures, 1);
    EXPECT_EQ(serveur.ventes().size(), 1);
    EXPECT_EQ(serveur.vente(QStringLiteral("v1"))->recue.value("session_id").toString(), "s1");
}

// Test names may hold only letters, digits and underscores, so the index gives cas0 to cas3 and
// the readable name is left to PrintTo.
INSTANTIATE_TEST_SUITE_P(Caisse, ReponsePerdueCaisseTest,
                         ::testing::Values(CasReponsePerdue{"ouverture, répétition prise", "/sessions/ouvrir", false},
                                           CasReponsePerdue{"ouverture, répétition en conflit", "/sessions/ouvrir", true},
                                           CasReponsePerdue{"fermeture, répétition prise", "/sessions/s1/fermer", false},
                                           CasReponsePerdue{"fermeture, répétition en conflit", "/sessions/s1/fermer", true}),
                         [](const auto &info) { return "cas" + std::to_string(info.index); });

// The status is the same 409 as for a session met on the server, but here the server holds neither
// s1 nor another open till. There is nothing to join or resume, so the refusal becomes a blocking
// incident in the server's own words.
TEST_F(PushCaisseTest, UneOuvertureEnConflitSansAutreCaisseResteUnIncident)
{
    sessionLocale({.id = "s1"});
    vendre({.id = "v1", .session = "s1"});
    serveur.programmer(QStringLiteral("POST"), QStringLiteral("/sessions/ouvrir"),
                       Panne::refus(409, QStringLiteral("Ouverture refusée : journée clôturée.")));
    EXPECT_EQ(push(), 0);
    const auto bloquant = incident(QStringLiteral("session:s1"));
    ASSERT_TRUE(bloquant);
    EXPECT_FALSE(bloquant->informatif);
    EXPECT_EQ(bloquant->libelle, "La caisse ouverte le 09/03 08:00");
    EXPECT_EQ(bloquant->message, "Ouverture refusée : journée clôturée.");
    EXPECT_FALSE(serveur.vente(QStringLiteral("v1"))) << "its sales wait for it";
}

TEST_F(PushCaisseTest, UneFermetureEnConflitEstFaiteEtUnRefusDevientUnIncident)
{
    serveur.ajouterSession(QStringLiteral("b1"), QStringLiteral("s1")); // closed there already
    sessionLocale({.id = "s1", .compte = 20000});
    sessionLocale({.id = "s2", .ouverture = kMatin.addDays(1), .compte = 18000});
    serveur.programmer(QStringLiteral("POST"), QStringLiteral("/sessions/s1/fermer"),
                       Panne::refus(409, QStringLiteral("Session déjà fermée.")));
    serveur.programmer(QStringLiteral("POST"), QStringLiteral("/sessions/s2/fermer"),
                       Panne::refus(422, QStringLiteral("Montant déclaré invalide.")));
    // Both openings count, that of s1 being answered as taken, and so does the close of s1: its
    // 409 means the till is closed already, which is the result wanted. The 422 on the close of s2
    // does not count and leaves s2 waiting.
    EXPECT_EQ(push(), 1 + 1 + 1);
    EXPECT_TRUE(sessionLocaleLue(QStringLiteral("s1"))->synced);
    EXPECT_FALSE(sessionLocaleLue(QStringLiteral("s2"))->synced);
    const auto liste = incidents();
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste.front().cle, "session:s2");
    EXPECT_EQ(liste.front().libelle, "La fermeture de la caisse du 10/03 08:00");
    EXPECT_EQ(liste.front().message, "Montant déclaré invalide.");

    EXPECT_EQ(push(), 1 + 1) << "opened again (taken) and closed";
    EXPECT_TRUE(incidents().empty());
}

TEST_F(PushCaisseTest, DixDepensesDontUneRefuseePartentUneParUne)
{
    // The comparison converts to 0 or 1, so d0 to d8 cost 1 000 and d9 costs 1000 + 1000 = 2 000.
    // Its own amount and category let the incident's label be tied to that one expense.
    for (int i = 0; i < 10; ++i)
        depenseLocale(QStringLiteral("d%1").arg(i), std::nullopt, 1000 + 1000 * (i == 9),
                      i == 9 ? QStringLiteral("Carburant") : QStringLiteral("Sachets"), kMatin.addSecs(60 * i));
    // The refusal is matched on the record's local id, whatever its kind, so it serves for an
    // expense too. It lasts until accepterVente, unlike a programmed fault, which serves one
    // request.
    serveur.refuserVente(QStringLiteral("d9"), QStringLiteral("Catégorie de dépense inconnue."));

    EXPECT_EQ(push(), 9);
    // One request with all ten fails because of d9, then ten requests carry one expense each. That
    // isolates the refused one: nine are taken and a single incident is left.
    EXPECT_EQ(serveur.requetes(QStringLiteral("POST"), QStringLiteral("/sync/push")).size(), 1 + 10);
    EXPECT_EQ(serveur.depenses().size(), 9);
    const auto refusee = incident(QStringLiteral("depense:d9"));
    ASSERT_TRUE(refusee);
    EXPECT_EQ(refusee->libelle, "La dépense « Carburant » (2 000 F)");
    EXPECT_EQ(refusee->message, "Catégorie de dépense inconnue.");
    EXPECT_EQ(incidents().size(), 1u);
    EXPECT_FALSE(depenseLue(QStringLiteral("d9"))->synced);

    serveur.accepterVente(QStringLiteral("d9"));
    EXPECT_EQ(push(), 1);
    EXPECT_TRUE(incidents().empty());
}

TEST_F(PushCaisseTest, UnPaiementAttendLaVenteACreditQuiLePrecede)
{
    clientCommun(QStringLiteral("t-awa"), QStringLiteral("Awa"), 1000);
    const QDateTime vente = kMatin.addSecs(3600);
    vendre({.id = "credit", .date = vente, .mode = "CREDIT", .tier = "t-awa"});
    serveur.refuserVente(QStringLiteral("credit"), QStringLiteral("Serveur occupé"));
    // With the sale at 09:00, the three payments are dated 08:59, 09:00 and 09:01. An equal time
    // counts as following the sale, so only the first leaves while the sale is refused.
    paiementLocal(QStringLiteral("avant"), QStringLiteral("t-awa"), 500, vente.addSecs(-60));
    paiementLocal(QStringLiteral("meme-heure"), QStringLiteral("t-awa"), 200, vente);
    paiementLocal(QStringLiteral("apres"), QStringLiteral("t-awa"), 500, vente.addSecs(60));

    EXPECT_EQ(push(), 1);
    EXPECT_TRUE(paiementLu(QStringLiteral("avant"))->synced);
    EXPECT_FALSE(paiementLu(QStringLiteral("meme-heure"))->synced);
    EXPECT_FALSE(paiementLu(QStringLiteral("apres"))->synced);
    EXPECT_EQ(serveur.requetes(QStringLiteral("POST"), QStringLiteral("/tiers/t-awa/paiement")).size(), 1);

    serveur.accepterVente(QStringLiteral("credit"));
    EXPECT_EQ(push(), 1 + 2);
    // The debt goes from 1 000 to 500, back to 1 000 with the 500 sold on credit, then to 800 and
    // 300. Had the last two payments gone before the sale, the one of 500 would have met a debt of
    // only 300 and been capped.
    EXPECT_EQ(serveur.client(QStringLiteral("t-awa"))->soldeDu, 1000 - 500 + 500 - 200 - 500);
    EXPECT_EQ(enAttente(), 0);
    EXPECT_TRUE(incidents().empty());
}

// A customer payment of the session answered 5xx postpones the session's step: the close waits
// for the payment it counts, and the pass still reports the opening, sales and expense it sent.
TEST_F(PushCaisseTest, UneEtapeDesCaissesReporteeCompteCeQuiEstParti)
{
    clientCommun(QStringLiteral("t-awa"), QStringLiteral("Awa"), 9000);
    sessionLocale({.id = "s1", .compte = 35000});
    for (int i = 1; i <= 30; ++i)
        vendre({.id = QStringLiteral("v%1").arg(i), .date = kMatin.addSecs(60 * i), .session = "s1"});
    depenseLocale("d1", QStringLiteral("s1"));
    paiementLocal(QStringLiteral("p1"), QStringLiteral("t-awa"), 4000, kMatin.addSecs(7200), QStringLiteral("s1"));
    serveur.programmer(QStringLiteral("POST"), QStringLiteral("/tiers/t-awa/paiement"), Panne::refus(503));

    // A 503 postpones the step without discarding its count: 1 + 30 + 1 = 32, where a lost answer
    // makes the whole pass return 0.
    EXPECT_EQ(push(), 1 + 30 + 1) << "the opening, the sales and the expense left";
    EXPECT_EQ(serveur.ventes().size(), 30);
    EXPECT_EQ(serveur.session(QStringLiteral("s1"))->statut, "OUVERT") << "not closed before its payment";
    EXPECT_TRUE(serveur.requetes(QStringLiteral("POST"), QStringLiteral("/sessions/s1/fermer")).isEmpty());
    EXPECT_FALSE(paiementLu(QStringLiteral("p1"))->synced);

    EXPECT_EQ(push(), 1 + 1 + 1) << "the opening answered as taken, the payment, then the close";
    EXPECT_EQ(serveur.session(QStringLiteral("s1"))->statut, "FERME");
    EXPECT_EQ(enAttente(), 0);
}

// What the server answers a payment, and what stays on the device.
struct CasPaiement {
    const char *nom;
    double soldeServeur;
    double montant;
    // The answer forced on the payment request; when empty, the contract server decides from the
    // balance it holds.
    std::optional<Panne> panne;
    bool compte;
    // The amount left in the local row, which drops to what the server really deducted.
    double montantFinal;
    std::optional<QString> avis; // the informative notice left
};

void PrintTo(const CasPaiement &c, std::ostream *os)
{
    *os << c.nom;
}

class ReponsePaiementTest : public PushCaisseTest, public ::testing::WithParamInterface<CasPaiement> {};

TEST_P(ReponsePaiementTest, LePaiementSuitLaReponseDuServeur)
{
    const auto &cas = GetParam();
    clientCommun(QStringLiteral("t-awa"), QStringLiteral("Awa"), cas.soldeServeur);
    paiementLocal(QStringLiteral("p1"), QStringLiteral("t-awa"), cas.montant, QDateTime(QDate(2025, 3, 5), QTime(14, 7)));
    if (cas.panne)
        serveur.programmer(QStringLiteral("POST"), QStringLiteral("/tiers/t-awa/paiement"), *cas.panne);

    EXPECT_EQ(push(), cas.compte ? 1 : 0);
    const auto paiement = paiementLu(QStringLiteral("p1"));
    // Each case ends synced, even the payment refused for lack of debt: it is settled with an
    // amount of 0 and a notice instead of being sent again.
    EXPECT_TRUE(paiement->synced);
    EXPECT_DOUBLE_EQ(paiement->montant, cas.montantFinal);
    const auto liste = incidents();
    if (!cas.avis) {
        EXPECT_TRUE(liste.empty());
        return;
    }
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste.front().cle, "paiement:p1");
    EXPECT_TRUE(liste.front().informatif);
    // The label quotes the amount first entered, not the one kept: in the capped case it says 5
    // 000 F while the row now holds 3 000.
    EXPECT_EQ(liste.front().libelle, QStringLiteral("Le paiement de Awa du 05/03 14:07 (%1)").arg(Sync::montantCourt(cas.montant)));
    EXPECT_EQ(liste.front().message, *cas.avis);
}

INSTANTIATE_TEST_SUITE_P(
    Paiements, ReponsePaiementTest,
    ::testing::Values(
        CasPaiement{"pris en entier", 8000, 5000, std::nullopt, true, 5000, std::nullopt},
        CasPaiement{"plafonné", 3000, 5000, std::nullopt, true, 3000,
                    QStringLiteral("le compte devait moins sur le serveur : seuls 3 000 F ont été déduits. Rendez 2 000 F "
                                   "au client, ou notez-les.")},
        CasPaiement{"plafonné de moins d'un franc", 3000, 3000.5, std::nullopt, true, 3000, std::nullopt},
        CasPaiement{"déjà enregistré", 8000, 5000, Panne::refus(409, QStringLiteral("Paiement déjà enregistré.")), true, 5000,
                    std::nullopt},
        CasPaiement{"pas de solde dû", 0, 5000, std::nullopt, false, 0,
                    QStringLiteral("refusé : ce compte n'avait plus de dette sur le serveur. Il n'est pas compté ; vérifiez "
                                   "l'argent reçu avec le client.")}),
    [](const auto &info) { return "cas" + std::to_string(info.index); });

// Unlike the missing debt above, a 422 leaves the payment unsynced with a blocking incident, and
// the next pass sends it again. The FOURNISSEUR type also turns the label into "Le versement à".
TEST_F(PushCaisseTest, UnPaiementRefuseResteEnAttenteAvecSonIncident)
{
    clientCommun(QStringLiteral("f-sika"), QStringLiteral("Sika"), 9000, QStringLiteral("FOURNISSEUR"));
    paiementLocal(QStringLiteral("p1"), QStringLiteral("f-sika"), 4000, QDateTime(QDate(2025, 3, 5), QTime(14, 7)));
    serveur.programmer(QStringLiteral("POST"), QStringLiteral("/tiers/f-sika/paiement"),
                       Panne::refus(422, QStringLiteral("Mode de paiement inconnu.")));
    EXPECT_EQ(push(), 0);
    const auto refus = incident(QStringLiteral("paiement:p1"));
    ASSERT_TRUE(refus);
    EXPECT_FALSE(refus->informatif);
    EXPECT_EQ(refus->libelle, "Le versement à Sika du 05/03 14:07 (4 000 F)");
    EXPECT_EQ(refus->message, "Mode de paiement inconnu.");
    EXPECT_FALSE(paiementLu(QStringLiteral("p1"))->synced);
    EXPECT_EQ(push(), 1);
    EXPECT_TRUE(incidents().empty());
}

// A sale of a product made offline waits for that product, which the server first answers 503:
// the close waits with it, so the server never closes the till on fewer sales than its report
// counted, nor takes a sale into a till already closed.
TEST_F(PushCaisseTest, LaFermetureAttendLaVenteRetenueParSonProduit)
{
    sessionLocale({.id = "s1", .compte = 5900});
    produitNouveau(QStringLiteral("bissap"), 5);
    // Only bissap is new to the server, but a sale leaves whole, so one waiting product holds back
    // the riz line as well.
    vendre({.id = "v1", .date = kMatin.addSecs(3600), .lignes = {{"bissap"}, {"riz"}}, .session = "s1"});
    depenseLocale("d1", QStringLiteral("s1"), 100);
    serveur.programmer(QStringLiteral("POST"), QStringLiteral("/produits/"), Panne::refus(503));

    push();
    ASSERT_TRUE(serveur.session(QStringLiteral("s1")));
    EXPECT_EQ(serveur.session(QStringLiteral("s1"))->statut, "OUVERT") << "the close waits for the sale";
    EXPECT_TRUE(serveur.ventes().isEmpty());
    EXPECT_FALSE(sessionLocaleLue(QStringLiteral("s1"))->synced);
    EXPECT_FALSE(incident(QStringLiteral("session:s1")));

    serveur.http().clearRequests();
    push();
    const QStringList apres = chemins();
    ASSERT_TRUE(apres.contains("POST /sessions/s1/fermer")) << apres.join(u", ").toStdString();
    EXPECT_LT(apres.indexOf("POST /sync/push"), apres.indexOf("POST /sessions/s1/fermer")) << apres.join(u", ").toStdString();
    EXPECT_EQ(apres.count("POST /sessions/s1/fermer"), 1);
    const auto fermee = serveur.session(QStringLiteral("s1"));
    EXPECT_EQ(fermee->statut, "FERME");
    EXPECT_EQ(fermee->fermetures, 1);

    // The server's closed session against the closing report of this device.
    const auto session = *sessionLocaleLue(QStringLiteral("s1"));
    EXPECT_TRUE(session.synced);
    const auto [ventes, depenses] = await(db()->executer([](Local::Requetes &r) {
        return std::pair(Local::OperationsCaisse::getVentesSession(r, QStringLiteral("s1")),
                         Local::OperationsCaisse::getDepensesSession(r, QStringLiteral("s1")));
    }));
    const Sessions::SessionRapport rapport = Sessions::calculerRapport(session, ventes, depenses, {});
    double ventesServeur = 0;
    int nbVentesServeur = 0;
    // The totals are rebuilt from the records the server received, filtered by session, so a sale
    // missing or attached elsewhere would show as a gap with the device's report.
    for (const auto &v : serveur.ventes()) {
        if (v.recue.value(QStringLiteral("session_id")).toString() == u"s1") {
            ventesServeur += ContractServer::totalVente(v.recue);
            ++nbVentesServeur;
        }
    }
    double sortiesServeur = 0;
    for (const auto &d : serveur.depenses()) {
        if (d.recue.value(QStringLiteral("session_id")).toString() == u"s1")
            sortiesServeur += d.recue.value(QStringLiteral("montant")).toDouble();
    }
    EXPECT_EQ(nbVentesServeur, rapport.nbVentes);
    EXPECT_EQ(ventesServeur, rapport.totalVentes);
    EXPECT_EQ(sortiesServeur, rapport.sorties);
    // The cash expected is the float plus the sales less the expenses. This test gives s1 no
    // refund and no customer payment, so no other term is needed.
    EXPECT_EQ(fermee->montantInitial + ventesServeur - sortiesServeur, rapport.theorique);
    EXPECT_EQ(fermee->montantFinalDeclare, 5900);
    EXPECT_EQ(enAttente(), 0);
}

} // namespace
