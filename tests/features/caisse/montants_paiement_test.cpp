// The money of a payment without any widget: each way of paying, the exchange credit, the deposit,
// and a cart's total with its discount and loyalty reward carried by the stored lines.
#include "caisse_fixture.h"
#include "features/caisse/noyau/montants_paiement.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace Kovalu;
using namespace Kovalu::Caisse;
using namespace Kovalu::Testing::Caisse;
using namespace Qt::StringLiterals;

namespace {

// Expected amounts for one payment. manque goes negative when more is handed over than is due, and
// monnaie is the change. especesStockees has a value just for a mixed payment or a mixed deposit,
// and modeAcompte just when a deposit is really taken. pris is what the sale brings in: the
// deposit for a credit sale, the amount due otherwise.
struct Attendu {
    double du, paye, manque, monnaie, acompte, reste;
    std::optional<double> especesStockees;
    std::optional<QString> modeAcompte;
    double pris;
};

TEST(MontantsPaiement, EachWayOfPayingGivesItsAmounts)
{
    // The inputs of montantsPaiement beside the amounts it must give; avoir is deducted from total
    // before anything else.
    struct Cas {
        const char *nom;
        double total, avoir;
        Reglement reglement;
        Attendu attendu;
    };
    const QString especes = u"ESPECES"_s, mobile = u"MOBILE_MONEY"_s, mixte = u"MIXTE"_s, credit = u"CREDIT"_s;
    // Change comes out of the cash part alone. With 10000 in cash and 2000 by phone for 7000, the
    // excess is 5000, and the stored cash is 10000 − 5000 = 5000. With 1000 and 9000 the excess is
    // 3000, but the change stops at 1000 and the stored cash is 0. A deposit is held between 0 and
    // the total, so 7000 on 5000 counts as 5000 and −300 as none.
    const std::vector<Cas> cas = {
        {"espèces avec monnaie", 7350, 0, {.mode = especes, .especes = 10000},
         {7350, 10000, -2650, 2650, 0, 0, std::nullopt, std::nullopt, 7350}},
        {"espèces justes", 7350, 0, {.mode = especes, .especes = 7350}, {7350, 7350, 0, 0, 0, 0, {}, {}, 7350}},
        {"rien tapé : le montant exact", 7350, 0, {.mode = especes}, {7350, 0, 0, 0, 0, 0, {}, {}, 7350}},
        {"espèces insuffisantes", 7350, 0, {.mode = especes, .especes = 5000}, {7350, 5000, 2350, 0, 0, 0, {}, {}, 7350}},
        {"téléphone : pas de monnaie", 7000, 0, {.mode = mobile, .especes = 20000, .telephone = 9000},
         {7000, 9000, -2000, 0, 0, 0, {}, {}, 7000}},
        {"mixte juste", 7000, 0, {.mode = mixte, .especes = 3000, .telephone = 4000}, {7000, 7000, 0, 0, 0, 0, 3000, {}, 7000}},
        {"mixte avec monnaie", 7000, 0, {.mode = mixte, .especes = 10000, .telephone = 2000},
         {7000, 12000, -5000, 5000, 0, 0, 5000, {}, 7000}},
        {"mixte : la monnaie ne dépasse pas les espèces", 7000, 0, {.mode = mixte, .especes = 1000, .telephone = 9000},
         {7000, 10000, -3000, 1000, 0, 0, 0, {}, 7000}},
        {"mixte : les deux parts sont à taper", 7000, 0, {.mode = mixte}, {7000, 0, 7000, 0, 0, 0, 0, {}, 7000}},
        {"crédit sans acompte", 5000, 0, {.mode = credit, .especes = 10000, .modeAcompte = especes},
         {5000, 0, 0, 0, 0, 5000, {}, {}, 0}},
        {"crédit avec acompte", 5000, 0, {.mode = credit, .acompte = 2000, .modeAcompte = mobile},
         {5000, 0, 0, 0, 2000, 3000, {}, mobile, 2000}},
        {"acompte au-delà du total", 5000, 0, {.mode = credit, .acompte = 7000, .modeAcompte = especes},
         {5000, 0, 0, 0, 5000, 0, {}, especes, 5000}},
        {"acompte négatif", 5000, 0, {.mode = credit, .acompte = -300, .modeAcompte = especes},
         {5000, 0, 0, 0, 0, 5000, {}, {}, 0}},
        {"acompte mixte", 5000, 0, {.mode = credit, .acompte = 2000, .modeAcompte = mixte, .especesAcompte = 1500},
         {5000, 0, 0, 0, 2000, 3000, 1500, mixte, 2000}},
        {"acompte mixte : les espèces bornées à l'acompte", 5000, 0,
         {.mode = credit, .acompte = 2000, .modeAcompte = mixte, .especesAcompte = 2600},
         {5000, 0, 0, 0, 2000, 3000, 2000, mixte, 2000}},
        {"un acompte hors crédit ne compte pas", 5000, 0, {.mode = especes, .acompte = 2000, .modeAcompte = mobile},
         {5000, 0, 0, 0, 0, 0, {}, {}, 5000}},
        {"bon d'échange d'une partie", 7350, 3000, {.mode = especes, .especes = 5000},
         {4350, 5000, -650, 650, 0, 0, {}, {}, 4350}},
        {"bon d'échange égal au total", 2000, 2000, {.mode = especes}, {0, 0, 0, 0, 0, 0, {}, {}, 0}},
        {"bon d'échange au-delà : rendu en espèces", 2000, 3000, {.mode = especes}, {0, 0, 0, 1000, 0, 0, {}, {}, 0}},
        {"un autre code ne fait rien entrer", 4000, 0, {.mode = u"CHEQUE"_s, .especes = 5000},
         {4000, 0, 0, 0, 0, 0, {}, {}, 4000}},
    };
    for (const Cas &c : cas) {
        // Names the row in a failure message, since the rows share the same assertions.
        SCOPED_TRACE(c.nom);
        const MontantsPaiement m = montantsPaiement(c.total, c.avoir, c.reglement);
        EXPECT_EQ(m.mode, c.reglement.mode);
        EXPECT_DOUBLE_EQ(m.total, c.total);
        EXPECT_DOUBLE_EQ(m.avoir, c.avoir);
        EXPECT_DOUBLE_EQ(m.du, c.attendu.du);
        EXPECT_DOUBLE_EQ(m.paye, c.attendu.paye);
        EXPECT_DOUBLE_EQ(m.manque, c.attendu.manque);
        EXPECT_DOUBLE_EQ(m.monnaie, c.attendu.monnaie);
        EXPECT_DOUBLE_EQ(m.acompte, c.attendu.acompte);
        EXPECT_DOUBLE_EQ(m.resteACredit, c.attendu.reste);
        // An empty optional and 0 are different results here: an empty mixed payment stores 0,
        // while plain cash stores no share.
        EXPECT_EQ(m.especesStockees, c.attendu.especesStockees);
        EXPECT_EQ(m.modeAcompte, c.attendu.modeAcompte);
        EXPECT_DOUBLE_EQ(m.pris, c.attendu.pris);
        // The receipt's own reading of a stored sale agrees with the computation.
        EXPECT_DOUBLE_EQ(montantPris(m.mode, m.total, m.avoir, m.acompte), m.pris);
        EXPECT_DOUBLE_EQ(resteDuACredit(m.mode, m.total, m.acompte), m.resteACredit);
    }
}

TEST(MontantsPaiement, TheCartsLinesAddUpToTheTotalWithTheDiscountAndTheReward)
{
    // remise is a percentage and recompense an amount in francs. fidelite is the part of the
    // reward really used, which the cart's value caps: 20000 asked on 10000 gives 10000.
    struct Cas {
        const char *nom;
        QList<PanierItem> panier;
        double remise, recompense;
        double sousTotal, fidelite, total;
    };
    // The discount applies before the reward: 10000 less 10 % is 9000, less 1000 is 8000. Rounding
    // to whole francs comes at the total, so 1124 less 12.5 % is 983.5 and becomes 984, and 7350 −
    // 7.5 = 7342.5 becomes 7343. The two lines of lot l1 both carry its price of 1000, yet it
    // counts once: 1000 + 250 = 1250.
    const std::vector<Cas> cas = {
        {"sans remise", {simple("riz", 1000, 2), simple("huile", 1350)}, 0, 0, 3350, 0, 3350},
        {"remise globale", {simple("riz", 1000, 2)}, 10, 0, 2000, 0, 1800},
        {"remise qui ne tombe pas juste", {simple("riz", 333, 3), simple("sel", 125)}, 12.5, 0, 1124, 0, 984},
        {"remise de ligne", {simple("riz", 999, 1, 15)}, 0, 0, 849.15, 0, 849},
        {"récompense", {simple("riz", 5000, 2)}, 0, 500, 10000, 500, 9500},
        {"récompense et remise", {simple("riz", 5000, 2)}, 10, 1000, 10000, 1000, 8000},
        {"récompense au-delà du panier", {simple("riz", 5000, 2)}, 0, 20000, 10000, 10000, 0},
        {"récompense en fraction de franc", {simple("riz", 7350)}, 0, 7.5, 7350, 7.5, 7343},
        {"lot", {dansLot(simple("a", 600), "l1", 1000), dansLot(simple("b", 600), "l1", 1000), simple("c", 250)}, 0, 0,
         1250, 0, 1250},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        const MontantsVente v = montantsVente(c.panier, c.remise, c.recompense, 0, {.mode = u"ESPECES"_s});
        // The subtotal keeps its fraction, as in 999 less 15 % = 849.15, so it is compared with a
        // small tolerance.
        EXPECT_NEAR(v.sousTotal, c.sousTotal, 1e-9);
        EXPECT_DOUBLE_EQ(v.remiseGlobale, c.remise);
        EXPECT_DOUBLE_EQ(v.fidelite, c.fidelite);
        EXPECT_DOUBLE_EQ(v.paiement.total, c.total);
        // Rebuilds the total from unit price times quantity. Any discount or reward must therefore
        // already be spread into the line prices, with nothing left over from rounding.
        const double somme = std::accumulate(v.lignes.begin(), v.lignes.end(), 0.0,
                                             [](double s, const LigneAEnregistrer &l) { return s + l.prix * l.quantite; });
        EXPECT_DOUBLE_EQ(somme, v.paiement.total) << "the stored lines carry the whole total";
        // Splitting an amount over several units must not leave a fractional unit price. For 333 ×
        // 3 and 125, whole prices still have to add up to 984.
        for (const LigneAEnregistrer &l : v.lignes)
            EXPECT_EQ(l.prix, std::trunc(l.prix)) << "whole francs";
    }
}

TEST(MontantsPaiement, TheExchangeCreditAndTheWayOfPayingApplyToTheCartsTotal)
{
    // The reward lowers the total and the exchange credit lowers what is due: 10000 − 500 = 9500,
    // then 9500 − 4000 = 5500. Handing over 10000 gives 4500 back.
    const MontantsVente v = montantsVente(QList<PanierItem>{simple("riz", 5000, 2)}, 0, 500, 4000,
                                          {.mode = u"ESPECES"_s, .especes = 10000});
    EXPECT_DOUBLE_EQ(v.paiement.total, 9500);
    EXPECT_DOUBLE_EQ(v.paiement.du, 5500);
    EXPECT_DOUBLE_EQ(v.paiement.monnaie, 4500);
    // Compares the whole result, so the cart path and the direct call must agree on the fields not
    // checked above too.
    EXPECT_EQ(v.paiement, montantsPaiement(9500, 4000, {.mode = u"ESPECES"_s, .especes = 10000}));
}

} // namespace
