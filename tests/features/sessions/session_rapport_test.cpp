// The drawer arithmetic of a cash session and its printed report.
#include "features/sessions/rapport/session_rapport.h"

#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Sessions;
using namespace Qt::StringLiterals;

namespace {

// Checks how a cash session's sales, expenses and customer or supplier payments are turned into
// drawer figures, and how those figures are printed on a 32-column ticket. Small builders make
// rows tagged with a session id, Journee gathers them into one fixed morning, and its rapport()
// passes them to calculerRapport. The figures are then asserted directly, overlaid with a server
// summary through avecTiroirServeur, or turned into text by buildRapportLines. Many expected
// numbers derive from the Journee rows and from the opening float of 10000 in session(), so
// changing either one shifts expectations throughout the tests.
const QDateTime kOuverture = QDateTime(QDate(2026, 3, 12), QTime(8, 5), Qt::UTC);

// An empty declare means that nobody has counted the drawer. The session also carries 300 of cash
// refunds by default, which ends up in the money that went out; tests that want none must reset
// that field.
Local::LocalSession session(std::optional<double> declare = std::nullopt)
{
    Local::LocalSession s;
    s.id = u"s1"_s;
    s.boutiqueId = u"b1"_s;
    s.utilisateurNom = u"Awa"_s;
    s.dateOuverture = kOuverture;
    s.montantInitial = 10000;
    s.montantFinalDeclare = declare;
    s.remboursementsEspeces = 300;
    return s;
}

Local::LocalVente vente(const QString &session, const QString &mode, double total)
{
    Local::LocalVente v;
    // A fresh id per row keeps two sales with the same amount distinct.
    v.idLocal = QUuid::createUuid().toString();
    v.boutiqueId = u"b1"_s;
    v.sessionId = session;
    v.modePaiement = mode;
    v.montantTotal = total;
    return v;
}

Local::LocalPaiementTier paiement(const QString &session, const QString &type, const QString &mode, double montant)
{
    Local::LocalPaiementTier p;
    p.id = QUuid::createUuid().toString();
    p.boutiqueId = u"b1"_s;
    p.tierId = u"t1"_s;
    p.typeTiers = type;
    p.montant = montant;
    p.modePaiement = mode;
    p.sessionId = session;
    return p;
}

Local::LocalDepense depense(const QString &session, double montant)
{
    Local::LocalDepense d;
    d.idLocal = QUuid::createUuid().toString();
    d.boutiqueId = u"b1"_s;
    d.sessionId = session;
    d.montant = montant;
    d.motif = u"Sortie de caisse"_s;
    return d;
}

// The worked example of a busy morning, with a few rows of another session mixed in.
struct Journee {
    // These lists mix sessions on purpose, because calculerRapport receives them unfiltered and
    // has to keep the rows whose sessionId matches the session.
    std::vector<Local::LocalVente> ventes;
    std::vector<Local::LocalDepense> depenses;
    std::vector<Local::LocalPaiementTier> paiements;

    Journee()
    {
        ventes.push_back(vente(u"s1"_s, u"ESPECES"_s, 5000));
        auto mixte = vente(u"s1"_s, u"MIXTE"_s, 8000);
        // Of the 8000, 3000 is cash and the remaining 5000 counts as paid by phone, under the
        // operator set on the next line.
        mixte.montantEspeces = 3000;
        mixte.operateurMobile = u"WAVE"_s;
        ventes.push_back(mixte);
        auto credit = vente(u"s1"_s, u"CREDIT"_s, 6000);
        // The deposit of 2000 is cash and goes into the drawer, so 4000 of the 6000 stays as
        // credit.
        credit.montantAcompte = 2000;
        credit.modeAcompte = u"ESPECES"_s;
        ventes.push_back(credit);
        // If this row of another session leaked in, cash sales would read 100000 instead of 10000.
        ventes.push_back(vente(u"autre"_s, u"ESPECES"_s, 90000));
        depenses.push_back(depense(u"s1"_s, 700));
        depenses.push_back(depense(u"autre"_s, 4000));
        paiements.push_back(paiement(u"s1"_s, u"CLIENT"_s, u"ESPECES"_s, 1500));
        paiements.push_back(paiement(u"s1"_s, u"FOURNISSEUR"_s, u"ESPECES"_s, 1000));
        paiements.push_back(paiement(u"autre"_s, u"CLIENT"_s, u"ESPECES"_s, 8000));
    }

    // Builds a new session on each call, so one Journee can be reported with several declared
    // amounts, and a test may alter the lists beforehand.
    SessionRapport rapport(std::optional<double> declare = std::nullopt) const
    {
        return calculerRapport(session(declare), ventes, depenses, paiements);
    }
};

TEST(SessionRapport, LeTiroirDUneMatineeChargeeEtSonEcart)
{
    const SessionRapport r = Journee().rapport(19000);
    EXPECT_EQ(r.nbVentes, 3);
    // Cash from all three sales: 5000 paid outright, 3000 from the mixed sale and 2000 of deposit.
    EXPECT_DOUBLE_EQ(r.ventesEspeces, 10000);
    EXPECT_DOUBLE_EQ(r.ventesMobile, 5000);
    EXPECT_DOUBLE_EQ(r.ventesCredit, 4000);
    EXPECT_DOUBLE_EQ(r.totalVentes, 19000);
    // The operator gets the phone part of the mixed sale, not its full 8000.
    EXPECT_EQ(r.ventesParOperateur, (std::vector<std::pair<QString, double>>{{u"WAVE"_s, 5000}}));
    EXPECT_DOUBLE_EQ(r.encaissementsClients, 1500);
    EXPECT_DOUBLE_EQ(r.entrees, 1500);
    EXPECT_DOUBLE_EQ(r.remboursementsEspeces, 300);
    // Expense 700, supplier paid in cash 1000 and refunds 300.
    EXPECT_DOUBLE_EQ(r.sorties, 2000);
    // Float 10000 + cash sales 10000 + money in 1500 - money out 2000.
    EXPECT_DOUBLE_EQ(r.theorique, 19500);
    ASSERT_TRUE(r.ecart);
    // Declared minus expected, 19000 - 19500, so a negative value means cash is missing.
    EXPECT_DOUBLE_EQ(*r.ecart, -500);
    EXPECT_FALSE(r.tiroirServeur);
    EXPECT_EQ(r.retours, 0);
}

TEST(SessionRapport, PaiementsParTelephoneEtSessionSansComptage)
{
    Journee j;
    j.paiements.push_back(paiement(u"s1"_s, u"CLIENT"_s, u"MOBILE_MONEY"_s, 2500));
    j.paiements.push_back(paiement(u"s1"_s, u"FOURNISSEUR"_s, u"MOBILE_MONEY"_s, 4000));
    // No declared amount is passed here, which is why the difference is expected to be empty
    // rather than zero.
    const SessionRapport r = j.rapport();
    EXPECT_DOUBLE_EQ(r.encaissementsClients, 4000); // "Crédits reçus" counts every mode
    EXPECT_DOUBLE_EQ(r.encaissementsClientsEspeces, 1500);
    EXPECT_DOUBLE_EQ(r.sorties, 2000);              // a supplier paid by phone leaves the drawer alone
    EXPECT_DOUBLE_EQ(r.theorique, 19500);
    EXPECT_FALSE(r.ecart);

    auto sansRemboursement = session();
    // An absent refund amount counts as nothing: 700 + 1000 leaves 1700.
    sansRemboursement.remboursementsEspeces.reset();
    EXPECT_DOUBLE_EQ(calculerRapport(sansRemboursement, j.ventes, j.depenses, j.paiements).sorties, 1700);
}

TEST(SessionRapport, LeTiroirDuServeurGardeLeDetailLocal)
{
    const SessionRapport local = Journee().rapport(19000);
    Models::SessionResumeModel resume;
    // The summary's numbers differ from the local ones (5 sales against 3, 12000 in cash against
    // 10000), so each assertion shows which side a field came from.
    resume.nbVentes = 5;
    resume.totalVentesEspeces = 12000;
    resume.totalVentesAutres = 9000;
    resume.totalRetours = 400;
    resume.totalEntrees = 1800;
    resume.totalSorties = 2600;
    resume.montantTheorique = 21200;
    resume.ecart = -2200;
    const SessionRapport r = avecTiroirServeur(local, resume);
    EXPECT_TRUE(r.tiroirServeur);
    EXPECT_EQ(r.nbVentes, 5);
    // The sum of the server's two sales totals, 12000 + 9000, and not the local 19000.
    EXPECT_DOUBLE_EQ(r.totalVentes, 21000);
    EXPECT_DOUBLE_EQ(r.ventesEspeces, 12000);
    EXPECT_DOUBLE_EQ(r.entrees, 1800);
    EXPECT_DOUBLE_EQ(r.sorties, 2600);
    EXPECT_DOUBLE_EQ(r.theorique, 21200);
    EXPECT_EQ(r.ecart, -2200);
    EXPECT_DOUBLE_EQ(r.retours, 400);
    // From here on, the fields are ones the summary is not given: they must survive the overlay
    // unchanged.
    EXPECT_EQ(r.session, local.session);
    EXPECT_DOUBLE_EQ(r.ventesMobile, local.ventesMobile);
    EXPECT_DOUBLE_EQ(r.ventesCredit, local.ventesCredit);
    EXPECT_EQ(r.ventesParOperateur, local.ventesParOperateur);
    EXPECT_DOUBLE_EQ(r.encaissementsClients, local.encaissementsClients);
    EXPECT_DOUBLE_EQ(r.remboursementsEspeces, local.remboursementsEspeces);
}

// Pads the gap between label and value to make 32 columns. The two texts together must not exceed
// 32 characters, since nothing is cut here.
QString lg(const QString &gauche, const QString &droite)
{
    return gauche + QString(32 - gauche.size() - droite.size(), u' ') + droite;
}

TEST(RapportImprime, LesVingtTroisLignes)
{
    Journee j;
    auto ferme = session(19000);
    ferme.dateFermeture = kOuverture.addSecs(9 * 3600);
    const SessionRapport r = calculerRapport(ferme, j.ventes, j.depenses, j.paiements);
    // The expected times go through the same local conversion as the ticket is expected to use, so
    // the test does not depend on the machine's time zone.
    const QString ouverture = kOuverture.toLocalTime().toString(u"dd/MM/yyyy HH:mm"_s);
    const QString fermeture = ferme.dateFermeture->toLocalTime().toString(u"dd/MM/yyyy HH:mm"_s);
    const QString nom20 = u"Boutique Chez Aminat"_s;
    // The six spaces expected before the name hold for exactly 20 characters: (32 - 20) / 2.
    ASSERT_EQ(nom20.size(), 20);
    const QStringList attendu{
        u"      "_s + nom20,
        u"       RAPPORT DE CAISSE"_s,
        QString(),
        lg(u"Ouverte par"_s, u"Awa"_s),
        lg(u"Ouverture"_s, ouverture),
        lg(u"Fermeture"_s, fermeture),
        QString(32, u'-'),
        lg(u"Nb ventes"_s, u"3"_s),
        lg(u"Ventes especes"_s, u"10 000 F"_s),
        lg(u"Par telephone"_s, u"5 000 F"_s),
        lg(u"Ventes a credit"_s, u"4 000 F"_s),
        lg(u"Total ventes"_s, u"19 000 F"_s),
        lg(u"Credits recus"_s, u"1 500 F"_s),
        lg(u"Entrees"_s, u"1 500 F"_s),
        lg(u"Argent sorti"_s, u"2 000 F"_s),
        lg(u" dont rendu clients"_s, u"300 F"_s),
        QString(32, u'-'),
        lg(u"Monnaie du matin"_s, u"10 000 F"_s),
        lg(u"Il doit y avoir"_s, u"19 500 F"_s),
        lg(u"Vous avez compte"_s, u"19 000 F"_s),
        QString(32, u'='),
        lg(u"IL MANQUE"_s, u"500 F"_s),
        QString(32, u'='),
    };
    EXPECT_EQ(buildRapportLines(r, nom20), attendu);
    // The first three lines are skipped because the centred ones have no padding on the right and
    // the third is empty.
    for (const QString &ligne : attendu.mid(3))
        EXPECT_EQ(ligne.size(), 32) << ligne.toStdString();
}

TEST(RapportImprime, LignesConditionnelles)
{
    // Open, nothing declared, no customer payment nor refund: lines 6, 13, 14, 16, 20 and 22 go.
    Journee calme;
    calme.paiements.clear();
    auto ouverte = session();
    ouverte.remboursementsEspeces.reset();
    const QStringList lignes = buildRapportLines(
        calculerRapport(ouverte, calme.ventes, calme.depenses, calme.paiements), u"Kiosque"_s);
    EXPECT_EQ(lignes.size(), 23 - 6);
    for (const QString &absent : {u"Fermeture"_s, u"Credits recus"_s, u"Entrees"_s, u" dont rendu"_s,
                                  u"Vous avez compte"_s, u"IL MANQUE"_s, u"EN TROP"_s, u"CAISSE JUSTE"_s})
        EXPECT_FALSE(lignes.join(u'\n').contains(absent)) << absent.toStdString();
    // With no declared amount there is no verdict line, so the two rules that normally frame it
    // end up next to each other.
    EXPECT_EQ(lignes.last(), QString(32, u'='));
    EXPECT_EQ(lignes.at(lignes.size() - 2), QString(32, u'='));

    // The server's drawer hides the local refunds; the difference is worded by the sign it prints with.
    const struct {
        double declare;
        QString ligne;
    } ecarts[] = {{19500, lg(u"CAISSE JUSTE"_s, u"0 F"_s)},
                  {19500.4, lg(u"CAISSE JUSTE"_s, u"0 F"_s)},
                  {19499.6, lg(u"CAISSE JUSTE"_s, u"0 F"_s)},
                  {19500.5, lg(u"EN TROP"_s, u"1 F"_s)},
                  {19499.5, lg(u"CAISSE JUSTE"_s, u"0 F"_s)}, // "Vous avez compte 19 500 F"
                  {20750, lg(u"EN TROP"_s, u"1 250 F"_s)},
                  {19000, lg(u"IL MANQUE"_s, u"500 F"_s)}};
    // Each amount is rounded before subtracting. For 19499.5 the count prints as 19500, equal to
    // the expected 19500, so the verdict is zero; rounding the raw difference of -0.5 could give
    // another answer.
    for (const auto &cas : ecarts) {
        const QStringList l = buildRapportLines(Journee().rapport(cas.declare), u"K"_s);
        // The verdict sits just before the closing rule, hence the second line from the end.
        EXPECT_EQ(l.at(l.size() - 2), cas.ligne) << cas.declare;
    }
    Models::SessionResumeModel resume;
    resume.totalVentesEspeces = 10000;
    resume.totalVentesAutres = 9000;
    resume.totalSorties = 2000;
    resume.montantTheorique = 19500;
    resume.ecart = 0;
    const QStringList serveur = buildRapportLines(avecTiroirServeur(Journee().rapport(19500), resume), u"K"_s);
    EXPECT_FALSE(serveur.join(u'\n').contains(u"dont rendu"_s));
}

// Cents in the drawer: the difference is worded on the two amounts the ticket prints above it.
TEST(RapportImprime, LEcartSeLitSurLesChiffresImprimes)
{
    Journee journee;
    // The first expense has to be the one of session s1; altering the other session's row would
    // leave the expected amount at 19500.
    journee.depenses.front().montant = 699.6; // 19 500,40 F expected: "Il doit y avoir 19 500 F"
    const struct {
        double declare;
        QString compte;
        QString ecart;
    } cas[] = {{19500.6, u"19 501 F"_s, lg(u"EN TROP"_s, u"1 F"_s)},
               {19500.2, u"19 500 F"_s, lg(u"CAISSE JUSTE"_s, u"0 F"_s)},
               {19499.4, u"19 499 F"_s, lg(u"IL MANQUE"_s, u"1 F"_s)}};
    for (const auto &c : cas) {
        const QStringList l = buildRapportLines(journee.rapport(c.declare), u"K"_s);
        EXPECT_TRUE(l.contains(lg(u"Il doit y avoir"_s, u"19 500 F"_s))) << l.join(u'\n').toStdString();
        EXPECT_TRUE(l.contains(lg(u"Vous avez compte"_s, c.compte))) << c.declare;
        EXPECT_EQ(l.at(l.size() - 2), c.ecart) << c.declare;
    }
}

TEST(RapportImprime, NomDeLaBoutiqueCentre)
{
    const struct {
        QString nom;
        int espaces;
    } noms[] = {{QString(20, u'A'), 6}, {QString(31, u'B'), 0}, {QString(30, u'C'), 1}, {QString(40, u'D'), 0}};
    for (const auto &cas : noms) {
        const QString premiere = buildRapportLines(Journee().rapport(), cas.nom).first();
        EXPECT_EQ(premiere, QString(cas.espaces, u' ') + cas.nom) << cas.nom.size();
    }
}

} // namespace
