// The cash that leaves the drawer when a sale's money is given back, and its note in the open
// cash session when a sale is cancelled.
#include "features/ventes/ventes.h"

#include "support/test_app.h"

#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Ventes;
using Kovalu::Testing::await;
using namespace Qt::StringLiterals;

// Checks how much cash a refund takes out of the drawer, first as plain arithmetic over a table of
// cases, then through a local database. The second test opens a session for one shop and passes
// the same return to noterAnnulationDansCaisse for three variants of the sale. The result is the
// id of the session that was noted, or nullopt when there is nothing to note.
TEST(CaisseRetours, DrawerShareOfARefund)
{
    struct Cas {
        const char *nom;
        std::optional<QString> modeAcompte;
        QString mode;
        std::optional<double> especes;
        double rendu, acompte, total, dejaRendu, attendu;
    };
    // A mixed sale gives back its cash share: 4000 of 10000 was cash, so a refund of 2500 takes
    // 1000 from the drawer, and a total of 0 gives 0. On credit, the deposit's mode decides. With
    // 1000 in cash out of a 3000 deposit, a refund of 4000 expects 2000, which equals 1000 for the
    // deposit plus the 1000 beyond it.
    const std::vector<Cas> cas = {
        {"espèces arrondies", {}, u"ESPECES"_s, {}, 1234.567, 0, 2000, 0, 1234.57},
        {"mixte", {}, u"MIXTE"_s, 4000, 2500, 0, 10000, 0, 1000},
        {"mixte sans total", {}, u"MIXTE"_s, 4000, 2500, 0, 0, 0, 0},
        {"crédit, acompte en espèces", u"ESPECES"_s, u"CREDIT"_s, {}, 2000, 3000, 10000, 0, 2000},
        {"crédit, acompte par téléphone", u"MOBILE_MONEY"_s, u"CREDIT"_s, {}, 2000, 3000, 10000, 0, 0},
        {"crédit, acompte en partie en espèces", u"MIXTE"_s, u"CREDIT"_s, 1000, 4000, 3000, 10000, 0, 2000},
        {"crédit après un retour", u"ESPECES"_s, u"CREDIT"_s, {}, 1000, 3000, 10000, 2500, 1000},
        {"téléphone", {}, u"MOBILE_MONEY"_s, {}, 5000, 0, 5000, 0, 0},
        {"rien rendu", {}, u"ESPECES"_s, {}, 0, 0, 5000, 0, 0},
    };
    for (const Cas &c : cas)
        EXPECT_DOUBLE_EQ(partTiroirRetour(c.modeAcompte, c.mode, c.especes, c.rendu, c.acompte, c.total, c.dejaRendu),
                         c.attendu)
            << c.nom;
    // Without montantRendu the refund is the amount less the debt reduction, 5000 - 3000 = 2000; a
    // recorded montantRendu wins over that sum.
    EXPECT_DOUBLE_EQ(renduDuRetour({.montant = 5000, .montantDetteReduite = 3000}), 2000);
    EXPECT_DOUBLE_EQ(renduDuRetour({.montant = 5000, .montantDetteReduite = 3000, .montantRendu = 1200}), 1200);
    EXPECT_DOUBLE_EQ(renduDuRetour({.montant = 5000}), 5000);
}

TEST(CaisseRetours, CancellationIsNotedInTheOpenSessionOfTheSalesShop)
{
    Local::AppDatabase db(u"caisse_retours_test"_s);
    auto session = Local::LocalSessionsCompanion::insert(u"s1"_s, u"b1"_s, u"Awa"_s);
    session.statut = u"OUVERT"_s;
    session.dateOuverture = QDateTime(QDate(2024, 3, 15), QTime(8, 0), Qt::UTC);
    await(db.upsertSession(session));

    Local::LocalVente vente;
    vente.idLocal = u"v1"_s;
    vente.boutiqueId = u"b1"_s;
    vente.modePaiement = u"CREDIT"_s;
    vente.montantTotal = 10000;
    vente.montantAcompte = 3000;
    vente.modeAcompte = u"ESPECES"_s;
    const Models::RetourHistorique retour{.id = u"r1"_s, .montant = 10000, .montantDetteReduite = 7000, .montantRendu = 3000};
    EXPECT_EQ(await(noterAnnulationDansCaisse(db, vente, retour)), u"s1"_s);
    vente.modePaiement = u"MOBILE_MONEY"_s;
    EXPECT_EQ(await(noterAnnulationDansCaisse(db, vente, retour)), std::nullopt) << "nothing left the drawer";
    // Read after the second call, so 3000 also shows that the mobile money sale added nothing,
    // although its modeAcompte still says cash.
    const auto ouverte = await(db.getSessionOuverte(u"b1"_s));
    ASSERT_TRUE(ouverte);
    EXPECT_EQ(ouverte->remboursementsEspeces, 3000);
    vente.boutiqueId = u"b2"_s;
    vente.modePaiement = u"ESPECES"_s;
    EXPECT_EQ(await(noterAnnulationDansCaisse(db, vente, retour)), std::nullopt) << "no session open in that shop";
}
