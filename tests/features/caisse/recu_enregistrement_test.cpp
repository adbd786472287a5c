// The receipt and the record of one sale agree: for each way of paying, a sale recorded through
// the notifier on a real database file, and the summary the receipt prints from it.
#include "support/caisse_base_fixture.h"

#include "shared/modes_paiement.h"

using namespace Kovalu;
using namespace Kovalu::Caisse;
using namespace Kovalu::Testing;
using namespace Kovalu::Testing::Caisse;
using namespace Qt::StringLiterals;

namespace {

// The constructor opens the session first and then stores riz, the product that the baskets of the
// table sell.
class RecuEtEnregistrement : public CaisseBaseFixture {
protected:
    RecuEtEnregistrement()
    {
        ouvrirSession();
        produitLocal(u"riz"_s, 500);
    }
};

TEST_F(RecuEtEnregistrement, TheReceiptShowsTheAmountsTheSaleWasStoredWith)
{
    struct Cas {
        const char *nom;
        QList<PanierItem> panier;
        // A percentage of the basket. In the case at 12.5, the lines make 3 × 333 + 125 = 1 124,
        // the discount 140.5, and the 983.5 left is stored as 984, so 1 000 given returns 16.
        double remise;
        bool client;
        // A voucher is taken off before the cash is counted: 7 350 - 3 000 leaves 4 350, and 5 000
        // given returns 650. A voucher of 3 000 on a sale of 2 000 returns the 1 000 left over as
        // change.
        double avoir;
        // Three points are worth 7.5 F: 7 350 - 7.5 = 7 342.5, which the sale rounds to 7 343.
        double pointsUtilises; // of 2.5 F each: a reward that is not a whole number of francs
        QString mode;
        OptionsVente options;
        // what the receipt must show
        double total, recu, monnaie, acompte, reste;
    };
    // An amount received of 0 means nothing was typed, and the receipt then shows no change. A
    // deposit above the total is cut down to it: 6 000 on a sale of 5 000 counts as 5 000 and
    // leaves no debt.
    const std::vector<Cas> cas = {
        {"espèces avec monnaie", {simple("riz", 7350)}, 0, false, 0, 0, u"ESPECES"_s, {.especes = 10000},
         7350, 10000, 2650, 0, 0},
        {"espèces justes, rien tapé", {simple("riz", 7350)}, 0, false, 0, 0, u"ESPECES"_s, {}, 7350, 0, 0, 0, 0},
        {"téléphone", {simple("riz", 7000)}, 0, false, 0, 0, u"MOBILE_MONEY"_s, {.telephone = 7000}, 7000, 7000, 0, 0, 0},
        {"mixte avec monnaie", {simple("riz", 7000)}, 0, false, 0, 0, u"MIXTE"_s, {.especes = 10000, .telephone = 2000},
         7000, 12000, 5000, 0, 0},
        {"crédit sans acompte", {simple("riz", 5000)}, 0, true, 0, 0, u"CREDIT"_s, {}, 5000, 0, 0, 0, 5000},
        {"crédit avec acompte", {simple("riz", 2500, 2)}, 0, true, 0, 0, u"CREDIT"_s,
         {.acompte = 2000, .modeAcompte = u"ESPECES"_s}, 5000, 0, 0, 2000, 3000},
        {"crédit, acompte mixte au-delà du total", {simple("riz", 5000)}, 0, true, 0, 0, u"CREDIT"_s,
         {.acompte = 6000, .modeAcompte = u"MIXTE"_s, .especesAcompte = 4000}, 5000, 0, 0, 5000, 0},
        {"bon d'échange d'une partie", {simple("riz", 7350)}, 0, false, 3000, 0, u"ESPECES"_s, {.especes = 5000},
         7350, 5000, 650, 0, 0},
        {"bon d'échange de tout", {simple("riz", 2000)}, 0, false, 3000, 0, u"ESPECES"_s, {}, 2000, 0, 1000, 0, 0},
        {"remise qui ne tombe pas juste", {simple("riz", 333, 3), simple("riz", 125)}, 12.5, false, 0, 0, u"ESPECES"_s,
         {.especes = 1000}, 984, 1000, 16, 0, 0},
        {"récompense en fraction de franc", {simple("riz", 7350)}, 0, true, 0, 3, u"ESPECES"_s, {.especes = 7343},
         7343, 7343, 0, 0, 0},
    };
    int n = 0;
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // A new customer for each case (c1, c2, ...) keeps the debt of an earlier credit sale out
        // of the balance compared below.
        const QString tierId = u"c%1"_s.arg(++n);
        const Local::LocalTier client = clientLocal(tierId, u"Awa"_s, 0, 10);
        panier(c.panier);
        // The discount, the customer and the voucher are set in every case, even to zero or
        // nothing, so that no case inherits them from the one before.
        container->read(remiseGlobaleProvider.notifier()).set(c.remise);
        choisirClient(c.client ? std::optional(client) : std::nullopt);
        container->read(avoirEchangeProvider.notifier())
            .set(c.avoir > 0 ? std::optional(AvoirEchange{.montant = c.avoir, .venteNumero = u"12"_s}) : std::nullopt);
        OptionsVente options = c.options;
        if (c.pointsUtilises > 0)
            options.recompense = Tiers::RecompenseFidelite{.type = u"POINTS"_s,
                                                           .montant = c.pointsUtilises * 2.5,
                                                           .libelle = u"points"_s,
                                                           .points = qint64(c.pointsUtilises)};
        ASSERT_TRUE(vendre(c.mode, options));
        ASSERT_TRUE(caisse().derniersMontants());

        VenteResume recu;
        // The receipt is filled from the amounts the notifier kept, not from the stored row;
        // comparing the two afterwards therefore compares two separate paths.
        recu.poserMontants(*caisse().derniersMontants());
        const auto vente = venteLocale(caisse().derniereVenteId().value_or(QString()));
        ASSERT_TRUE(vente);

        // The receipt as the customer reads it.
        EXPECT_DOUBLE_EQ(recu.total, c.total);
        EXPECT_DOUBLE_EQ(recu.montantRecu, c.recu);
        EXPECT_DOUBLE_EQ(recu.monnaie, c.monnaie);
        EXPECT_DOUBLE_EQ(recu.acompte, c.acompte);
        EXPECT_DOUBLE_EQ(recu.resteACredit(), c.reste);
        EXPECT_DOUBLE_EQ(recu.avoir, c.avoir);

        // The same sale as the database holds it.
        EXPECT_DOUBLE_EQ(vente->montantTotal, recu.total);
        EXPECT_EQ(vente->modePaiement, recu.modePaiement);
        EXPECT_DOUBLE_EQ(vente->montantAcompte, recu.acompte);
        // The discount and its rounding have to be carried by the lines themselves, so that they
        // add up to 984 and not to 983.5.
        double lignes = 0;
        for (const auto &l : lignesDe(vente->idLocal))
            lignes += l.prixVenduReel * l.quantite;
        EXPECT_DOUBLE_EQ(lignes, recu.total) << "the stored lines";
        EXPECT_DOUBLE_EQ(await(db()->getTier(tierId))->soldeDu, recu.resteACredit()) << "the customer's debt";
        const Shared::VentilationVente parts =
            Shared::ventilerVente(vente->modePaiement, vente->modeAcompte, vente->montantEspeces, vente->montantAcompte,
                                  vente->montantTotal);
        EXPECT_DOUBLE_EQ(parts.credit, recu.resteACredit());
        EXPECT_DOUBLE_EQ(parts.especes + parts.mobile + parts.credit, recu.total);
        // The split adds up to the total of the sale, voucher included. With the 3 000 voucher it
        // gives 7 350 while only 4 350 of cash stayed, and with nothing typed there is no amount
        // to compare, so both situations are left out.
        if (recu.montantRecu > 0 && recu.avoir == 0)
            EXPECT_DOUBLE_EQ(parts.especes + parts.mobile, recu.montantRecu - recu.monnaie) << "what stayed in the till";
        EXPECT_DOUBLE_EQ(recu.montantPaye(),
                         c.mode == u"CREDIT"_s ? parts.especes + parts.mobile : std::max(0.0, recu.total - recu.avoir));
    }
}

} // namespace
