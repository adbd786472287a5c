// The synchronisation's pure rules and texts, as tables of cases.
#include "features/sync/sync_regles.h"

#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Sync;

namespace {

// Has no explicit zone, so it is local time and the expected texts can quote 09/03 09:05. Other
// dates are written as seconds before or after it.
const QDateTime k0905 = QDateTime(QDate(2025, 3, 9), QTime(9, 5));

// The total is fixed at 5000, which the credit cases rely on: a deposit of 5000 leaves nothing
// owed, one of 1000 leaves 4000. Deposit and upload flag keep the type's defaults until a test
// sets them.
Local::LocalVente vente(QString mode, std::optional<QString> tier = std::nullopt, std::optional<QString> session = std::nullopt)
{
    Local::LocalVente v;
    v.idLocal = QStringLiteral("v1");
    v.modePaiement = std::move(mode);
    v.tierId = std::move(tier);
    v.sessionId = std::move(session);
    v.montantTotal = 5000;
    v.dateVente = k0905;
    return v;
}

Local::LocalLignesVenteData ligne(std::optional<QString> produit, std::optional<QString> serie = std::nullopt)
{
    Local::LocalLignesVenteData l;
    l.produitId = std::move(produit);
    l.numeroSerie = std::move(serie);
    return l;
}

// Name and date are fixed because the expected texts quote them. The type decides the wording:
// CLIENT gives a payment from the customer, FOURNISSEUR one made to the supplier.
Local::LocalPaiementTier paiement(double montant, QString type = QStringLiteral("CLIENT"))
{
    Local::LocalPaiementTier p;
    p.id = QStringLiteral("pay1");
    p.tierId = QStringLiteral("t1");
    p.tierNom = QStringLiteral("Awa");
    p.typeTiers = std::move(type);
    p.montant = montant;
    p.datePaiement = k0905;
    return p;
}

TEST(ReglesSync, MontantCourt)
{
    // Halves round away from zero on both sides: 2.5 gives 3 and -2.5 gives -3. Sign and grouping
    // follow the rounded value, so -0.4 shows no minus and 999999.5 gains a second separator.
    const std::vector<std::pair<double, const char *>> cas{
        {12500.4, "12 500 F"}, {999, "999 F"},     {-1500, "-1 500 F"}, {0.5, "1 F"},     {1234567, "1 234 567 F"},
        {-0.4, "0 F"},         {0, "0 F"},         {2.5, "3 F"},        {-2.5, "-3 F"},   {1000, "1 000 F"},
        {999999.5, "1 000 000 F"}};
    for (const auto &[montant, attendu] : cas)
        EXPECT_EQ(montantCourt(montant), QString::fromUtf8(attendu)) << montant;
}

TEST(ReglesSync, DatesEtPluriels)
{
    // The same instant is given in local time and in UTC, and both must read 14:07, so dateCourte
    // has to convert to local time before it formats.
    const QDateTime local(QDate(2024, 3, 5), QTime(14, 7));
    EXPECT_EQ(dateCourte(local), "05/03 14:07");
    EXPECT_EQ(dateCourte(local.toUTC()), "05/03 14:07");
    EXPECT_EQ(dateCourte(QDateTime(QDate(2024, 12, 25), QTime(0, 0))), "25/12 00:00");

    const std::vector<std::tuple<qint64, const char *, const char *>> cas{
        {0, "élément", "0 élément"}, {1, "élément", "1 élément"}, {2, "élément", "2 éléments"},
        {12, "élément", "12 éléments"}, {2, "autre élément", "2 autre éléments"}};
    for (const auto &[n, mot, attendu] : cas)
        EXPECT_EQ(pluriel(n, QString::fromUtf8(mot)), QString::fromUtf8(attendu));
}

TEST(ReglesSync, PrixDAchatDansLeMotif)
{
    // The price travels inside the free text of the reason and prixAchatDuMotif reads it back, so
    // the writer and the reader must change together.
    EXPECT_EQ(motifAvecPrixAchat("Arrivage", 1500), "Arrivage · prix d’achat 1 500 F l’unité");
    // The price comes back as written, in whole francs: 1234567.4 returns 1234567. Straight and
    // curly apostrophes are both accepted. When the typed reason already ends in such a phrase,
    // the suffix added last wins, 1500 and not 9. A price of -200 yields none.
    const std::vector<std::pair<QString, std::optional<double>>> cas{
        {motifAvecPrixAchat("Arrivage", 1500), 1500},
        {motifAvecPrixAchat("", 1234567.4), 1234567},
        {"Arrivage · prix d'achat 1 500 F l'unité", 1500},
        {"Arrivage du lundi", std::nullopt},
        // Only the suffix at the very end carries a price: a phrase typed anywhere else is no price.
        {"prix d’achat 750 F", std::nullopt},
        {"Casse · prix d’achat 750 F l’unité au lieu de 500", std::nullopt},
        {motifAvecPrixAchat("Livraison · prix d’achat 9 F l’unité", 1500), 1500},
        {motifAvecPrixAchat("Livraison · 2 cartons", 500), 500},
        {"Prix d’achat 1 500 F", std::nullopt},
        {"prix d’achat F", std::nullopt},
        {motifAvecPrixAchat("Retour", -200), std::nullopt},
    };
    for (const auto &[motif, prix] : cas)
        EXPECT_EQ(prixAchatDuMotif(motif), prix) << motif.toStdString();

    // Typed text must not pass for a recorded price. The word prix becomes coût when the phrase
    // follows it, even in capitals or with stray spaces, so the second reason, which has the form
    // of a real suffix, no longer reads as a price of 9.
    const std::vector<std::pair<QString, QString>> saisis{
        {"Livraison", "Livraison"},
        {"Retour · prix d’achat 9 F l’unité", "Retour · coût d’achat 9 F l’unité"},
        {"PRIX D'ACHAT 9 F", "coût d’achat 9 F"},
        {"prix  d’ achat", "coût  d’achat"},
    };
    for (const auto &[saisi, neutre] : saisis) {
        EXPECT_EQ(motifSansPrixAchat(saisi), neutre);
        EXPECT_EQ(prixAchatDuMotif(motifSansPrixAchat(saisi)), std::nullopt);
    }
}

TEST(ReglesSync, UneVenteAttendCeQuElleNomme)
{
    // Lists what the server does not have yet. Identifiers absent from it, such as p1, t1 or s1,
    // hold nothing back.
    const EnAttenteServeur attente{.produits = {"p-attente"}, .numerosSerie = {"IMEI-9"}, .tiers = {"t-attente"},
                                   .sessions = {"s-attente"}};
    struct Cas {
        Local::LocalVente vente;
        std::vector<Local::LocalLignesVenteData> lignes;
        std::optional<QString> raison;
    };
    // Only the first reason found is returned: customer, then the lines in their order, then the
    // cash session. Within a line the product comes before the serial number, yet an earlier line
    // wins over a later one: IMEI-9 on the first line is named before p-attente on the second. The
    // session holds back cash sales too.
    const std::vector<Cas> cas{
        {vente("ESPECES"), {ligne("p1"), ligne(std::nullopt)}, std::nullopt},
        {vente("ESPECES", "t-attente"), {ligne("p1")}, std::nullopt}, // cash: the customer does not hold it
        {vente("CREDIT", "t-attente", "s-attente"), {ligne("p-attente")}, "client pas encore envoyé"},
        {vente("CREDIT", "t1"), {ligne("p1")}, std::nullopt},
        {vente("MIXTE"), {ligne("p1", "IMEI-9"), ligne("p-attente")}, "IMEI IMEI-9 pas encore envoyé"},
        {vente("MIXTE"), {ligne("p-attente", "IMEI-9")}, "produit pas encore envoyé"},
        {vente("ESPECES", std::nullopt, "s-attente"), {ligne("p1", "IMEI-1")}, "caisse pas encore enregistrée sur le serveur"},
        {vente("ESPECES", std::nullopt, "s1"), {}, std::nullopt},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(venteBloquee(c.lignes, attente, c.vente), c.raison) << c.vente.modePaiement.toStdString();
}

TEST(ReglesSync, UnPaiementAttendLaVenteACreditQuIlSuit)
{
    auto credit = [](QString tier, QDateTime date, double acompte, bool synced = false) {
        auto v = vente("CREDIT", tier);
        v.dateVente = date;
        v.montantAcompte = acompte;
        v.synced = synced;
        return v;
    };
    // Keeps, per customer, the date of the earliest credit sale that is unsent and still owes
    // something. For t1 the sale of 08:55 is skipped because its deposit covers the total, which
    // leaves 09:05 ahead of 09:15.
    const auto premieres = premieresVentesACreditEnAttente({
        credit("t1", k0905.addSecs(600), 0),
        credit("t1", k0905, 1000),
        credit("t1", k0905.addSecs(-600), 5000),    // paid in full by its deposit
        credit("t2", k0905.addSecs(-900), 0, true), // already sent
        vente("ESPECES", "t3"),
    });
    EXPECT_EQ(premieres, (QHash<QString, QDateTime>{{"t1", k0905}}));

    const EnAttenteServeur attente{.tiers = {"t-attente"}, .sessions = {"s-attente"}};
    auto p = [](QString tier, QDateTime date, std::optional<QString> session = std::nullopt) {
        auto pay = paiement(1000);
        pay.tierId = tier;
        pay.datePaiement = date;
        pay.sessionId = session;
        return pay;
    };
    const QHash<QString, QDateTime> ventes{{"t1", k0905}, {"t-attente", k0905}};
    // A payment waits when it is dated at or after the customer's first waiting credit sale: one
    // second earlier passes, the same instant is held. An unsent customer or credit sale is named
    // before an unsent session.
    const std::vector<std::pair<Local::LocalPaiementTier, std::optional<QString>>> cas{
        {p("t1", k0905.addSecs(-1)), std::nullopt},
        {p("t1", k0905), "vente à crédit pas encore envoyée"},
        {p("t1", k0905.addSecs(60), "s-attente"), "vente à crédit pas encore envoyée"},
        {p("t-attente", k0905.addSecs(-60), "s-attente"), "client pas encore envoyé"},
        {p("t2", k0905, "s-attente"), "caisse pas encore enregistrée sur le serveur"},
        {p("t2", k0905, "s1"), std::nullopt},
    };
    for (const auto &[pay, raison] : cas)
        EXPECT_EQ(paiementTierBloque(pay, ventes, attente), raison) << pay.tierId.toStdString();
}

TEST(ReglesSync, TextesDesPaiements)
{
    EXPECT_EQ(libellePaiementTier(paiement(5000)), "Le paiement de Awa du 09/03 09:05 (5 000 F)");
    EXPECT_EQ(libellePaiementTier(paiement(12500, "FOURNISSEUR")), "Le versement à Awa du 09/03 09:05 (12 500 F)");

    // Paid 5000 and deducted 3000 leaves 2000 to hand back to a customer; for a supplier the gap
    // is to be recovered instead. A gap of 0.6 is passed over and a gap of 1 is reported. Without
    // an amount from the server there is no notice.
    const std::vector<std::tuple<Local::LocalPaiementTier, std::optional<double>, std::optional<QString>>> cas{
        {paiement(5000), 3000,
         "le compte devait moins sur le serveur : seuls 3 000 F ont été déduits. Rendez 2 000 F au client, ou notez-les."},
        {paiement(5000, "FOURNISSEUR"), 4000,
         "le compte devait moins sur le serveur : seuls 4 000 F ont été déduits. Récupérez 1 000 F auprès du fournisseur, ou notez-les."},
        {paiement(5000), 4999.4, std::nullopt},
        {paiement(5000), 4999.0, "le compte devait moins sur le serveur : seuls 4 999 F ont été déduits. Rendez 1 F au client, ou notez-les."},
        {paiement(5000), 5000, std::nullopt},
        {paiement(5000), std::nullopt, std::nullopt},
    };
    for (const auto &[pay, applique, avis] : cas)
        EXPECT_EQ(avisPaiementPlafonne(pay, applique), avis) << applique.value_or(-1);
}

TEST(ReglesSync, MessageDuBilan)
{
    auto incident = [](QString libelle, bool informatif) {
        return Local::IncidentSync{.libelle = libelle, .message = QStringLiteral("refusée"), .informatif = informatif};
    };
    const QString horsLigne = QStringLiteral("Pas d'internet. Vos ventes sont gardées dans le téléphone et partiront toutes seules");
    struct Cas {
        BilanSync bilan;
        QString message;
    };
    // The first state that applies sets the message: offline, then an incident that is not
    // informative, then the counts, then up to date. Informative incidents are neither named nor
    // counted: of A, B, C and D with B informative, A is named and 2 others remain.
    const std::vector<Cas> cas{
        {{.horsLigne = true, .enAttente = 3}, horsLigne + " (3 éléments gardés)."},
        {{.horsLigne = true, .enAttente = 1}, horsLigne + " (1 élément gardé)."},
        {{.horsLigne = true}, horsLigne + "."},
        {{.horsLigne = true, .enAttente = 2, .incidents = {incident("Vente", false)}}, horsLigne + " (2 éléments gardés)."},
        {{.envoyes = 4, .enAttente = 2, .incidents = {incident("Note", true), incident("Vente du 09/03 09:05 (5 000 F)", false)}},
         "N'a pas pu partir — Vente du 09/03 09:05 (5 000 F) : refusée"},
        {{.incidents = {incident("A", false), incident("B", true), incident("C", false), incident("D", false)}},
         "N'a pas pu partir — A : refusée (+ 2 autre éléments)"},
        {{.incidents = {incident("A", false), incident("B", false)}}, "N'a pas pu partir — A : refusée (+ 1 autre élément)"},
        {{.envoyes = 2, .enAttente = 5},
         "2 éléments envoyés. 5 éléments encore dans le téléphone : nouvel essai tout seul dans quelques minutes."},
        {{.enAttente = 1}, "1 élément encore dans le téléphone : nouvel essai tout seul dans quelques minutes."},
        {{}, "Tout est à jour."},
        {{.incidents = {incident("Note", true)}}, "Tout est à jour."},
        {{.envoyes = 2, .incidents = {incident("Note", true)}}, "2 éléments envoyés."},
        {{.envoyes = 1}, "1 élément envoyé."},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(messageBilanSync(c.bilan), c.message) << c.message.toStdString();
}

} // namespace
