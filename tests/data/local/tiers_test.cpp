// Balances of customers and suppliers: credit sales, capped payments, settlement with the
// server's answer and the merge of the server's list.
#include "base_locale.h"

#include "data/local/caisse_operations.h"
#include "data/local/tiers_operations.h"

#include <gtest/gtest.h>

using namespace Kovalu::Local;
using Kovalu::Testing::BaseLocale;
using Kovalu::Testing::TempDir;

namespace {

// Every account, sale and payment of these tests belongs to this one shop, so the reads made by
// shop see all the rows a test wrote.
const QString kBoutiqueTiers = u"b1"_qs;

// Each test gets its own database file, and the helpers write through the same Requetes that the
// assertions read, so a test can seed rows and check balances without any other setup. Ids can
// therefore be reused from one test to the next.
class TiersTest : public testing::Test {
protected:
    TiersTest() : base(dossier.filePath(u"kovalu.db"_qs)) {}

    // The account is written as already synchronised unless told otherwise; the merge test passes
    // false to get one the server has never seen.
    void client(const QString &id, double solde, bool synced = true)
    {
        auto c = LocalTiersCompanion::insert(id, kBoutiqueTiers, u"Awa"_qs, u"CLIENT"_qs);
        c.soldeDu = solde;
        c.synced = synced;
        OperationsTiers::upsertTier(base.r(), c);
    }
    // The part owed is the total less the deposit, so 1000 with a deposit of 1000 is a credit sale
    // that adds no debt.
    void venteCredit(const QString &id, const QString &tier, double total, double acompte)
    {
        auto v = LocalVentesCompanion::insert(id, kBoutiqueTiers, u"CREDIT"_qs);
        v.tierId = std::optional(tier);
        v.montantTotal = total;
        v.montantAcompte = acompte;
        base.r().insertVente(v);
    }
    // Hands back the payment as it was retained, which may be less than the amount asked, or
    // nothing when there was nothing to settle.
    std::optional<LocalPaiementTier> payer(const QString &id, const QString &tier, double montant)
    {
        return OperationsTiers::enregistrerPaiementTier(base.r(),
                                              LocalPaiementsTiersCompanion::insert(id, kBoutiqueTiers, tier, montant, u"ESPECES"_qs));
    }
    // The account must exist: the result of the read is dereferenced without a check.
    double solde(const QString &id) { return OperationsTiers::getTier(base.r(), id)->soldeDu; }

    // The folder is declared before the base because members are built in this order and destroyed
    // in reverse: the path exists when the database opens, and the connection closes before the
    // folder object goes.
    TempDir dossier;
    BaseLocale base;
};

// A payment never takes more than what is owed: 5000 paid on 3000 keeps 3000 and leaves 0, while
// 1000 on 3000 leaves 2000.
TEST_F(TiersTest, unPaiementEstPlafonneAuSolde)
{
    struct Cas {
        double solde;
        double paye;
        std::optional<double> retenu;
        double apres;
    };
    // The last three rows owe nothing that can be paid: zero, a negative balance, and 0.004, which
    // is less than a cent. No payment is made and the balance stays as it was, not reset to zero.
    const Cas cas[] = {{3000, 5000, 3000, 0}, {3000, 1000, 1000, 2000}, {0, 1000, std::nullopt, 0},
                       {-50, 1000, std::nullopt, -50}, {0.004, 1000, std::nullopt, 0.004}};
    int n = 0;
    for (const Cas &c : cas) {
        // A new account for each row keeps the balances apart, as all the rows share one database.
        const QString id = u"t"_qs + QString::number(n++);
        client(id, c.solde);
        const auto paiement = payer(u"p"_qs + id, id, c.paye);
        // This stops the test on a mismatch, because the block below dereferences the expected
        // amount as soon as a payment exists.
        ASSERT_EQ(paiement.has_value(), c.retenu.has_value()) << c.solde;
        if (paiement) {
            EXPECT_DOUBLE_EQ(paiement->montant, *c.retenu);
            EXPECT_DOUBLE_EQ(paiement->soldeApres, c.apres);
            EXPECT_EQ(paiement->tierNom, u"Awa"_qs);
            EXPECT_FALSE(paiement->synced);
        }
        EXPECT_DOUBLE_EQ(solde(id), c.apres);
    }
    EXPECT_FALSE(payer(u"px"_qs, u"inconnu"_qs, 100).has_value());
    // Only the first two rows of the table produced a payment; the three refused ones and the
    // unknown account left no row behind.
    EXPECT_EQ(base.entier(u"SELECT COUNT(*) AS n FROM local_paiements_tiers"_qs), 2);
}

// 1000 + 0.333 is stored as 1000.33, the rounding being done on the stored balance.
TEST_F(TiersTest, uneVenteACreditAugmenteLaDetteArrondieADeuxDecimales)
{
    client(u"t"_qs, 1000);
    OperationsTiers::ajouterDetteTier(base.r(), u"t"_qs, 0.333);
    EXPECT_DOUBLE_EQ(solde(u"t"_qs), 1000.33);
    // Neither a negative nor a zero amount touches the balance; applying -20 would have given
    // 980.33.
    OperationsTiers::ajouterDetteTier(base.r(), u"t"_qs, -20);
    OperationsTiers::ajouterDetteTier(base.r(), u"t"_qs, 0);
    EXPECT_DOUBLE_EQ(solde(u"t"_qs), 1000.33);
}

// The local balance is the server's, plus the unpaid part of waiting credit sales, less waiting
// payments, and not below zero. With 10000 + (6000 - 1000) = 15000, a payment of 2000 gives 13000,
// one of 12000 gives 3000, and one of 20000 gives 0 instead of -5000.
TEST_F(TiersTest, leSoldeLocalSuitLeServeurEtCeQuiAttend)
{
    struct Cas {
        double paiementEnAttente;
        double attendu;
    };
    // Server 10000, a waiting credit sale of 6000 with a deposit of 1000.
    for (const Cas &c : {Cas{2000, 13000}, Cas{12000, 3000}, Cas{20000, 0}}) {
        // A base for each case, since the same ids t, v and p are written every time.
        TempDir d;
        BaseLocale b(d.filePath(u"k.db"_qs));
        auto t = LocalTiersCompanion::insert(u"t"_qs, kBoutiqueTiers, u"Awa"_qs, u"CLIENT"_qs);
        // The starting balance is far above the payments so that none is capped. From 10000, the
        // payment of 12000 would be retained as 10000 and the result would be 5000, not 3000.
        t.soldeDu = 100000.0;
        OperationsTiers::upsertTier(b.r(), t);
        auto v = LocalVentesCompanion::insert(u"v"_qs, kBoutiqueTiers, u"CREDIT"_qs);
        v.tierId = std::optional(u"t"_qs);
        v.montantTotal = 6000.0;
        v.montantAcompte = 1000.0;
        b.r().insertVente(v);
        OperationsTiers::enregistrerPaiementTier(
            b.r(), LocalPaiementsTiersCompanion::insert(u"p"_qs, kBoutiqueTiers, u"t"_qs, c.paiementEnAttente, u"ESPECES"_qs));
        EXPECT_DOUBLE_EQ(OperationsTiers::soldeLocalDepuisServeur(b.r(), kBoutiqueTiers, u"t"_qs, 10000), c.attendu);

        auto serveur = LocalTiersCompanion::insert(u"t"_qs, kBoutiqueTiers, u"Awa"_qs, u"CLIENT"_qs);
        serveur.soldeDu = 10000.0;
        serveur.synced = true;
        // The merge must store the same figure as the direct calculation above, not the raw 10000
        // it receives.
        OperationsTiers::appliquerTiersServeur(b.r(), kBoutiqueTiers, {serveur}, std::nullopt, true);
        EXPECT_DOUBLE_EQ(OperationsTiers::getTier(b.r(), u"t"_qs)->soldeDu, c.attendu);
    }
}

// Once confirmed, a payment takes the amount the server applied and the account takes the server's
// balance: the local 5000 - 2000 = 3000 becomes 5000 - 1500 = 3500.
TEST_F(TiersTest, unPaiementConfirmeNestPlusCompteEnAttente)
{
    client(u"t"_qs, 5000);
    payer(u"p"_qs, u"t"_qs, 2000);
    // The server applied 1500 of it and now counts a balance of 3500.
    OperationsTiers::confirmerPaiementTier(base.r(), u"p"_qs, 1500.0, 3500.0);
    const auto paiements = OperationsTiers::getPaiementsTier(base.r(), u"t"_qs);
    ASSERT_EQ(paiements.size(), 1u);
    EXPECT_TRUE(paiements[0].synced);
    EXPECT_DOUBLE_EQ(paiements[0].montant, 1500);
    EXPECT_DOUBLE_EQ(solde(u"t"_qs), 3500);
    EXPECT_TRUE(OperationsTiers::getPaiementsTiersNonSync(base.r(), kBoutiqueTiers).empty());

    // Confirming an unknown payment changes nothing: the balance of 0 passed with it must not
    // reach the account.
    OperationsTiers::confirmerPaiementTier(base.r(), u"absent"_qs, 1.0, 0.0);
    EXPECT_DOUBLE_EQ(solde(u"t"_qs), 3500);

    // An abandoned payment no longer counts among the waiting differences, otherwise the 1000
    // would be taken off the next server balance as well.
    payer(u"p2"_qs, u"t"_qs, 1000);
    OperationsTiers::abandonnerPaiementTier(base.r(), u"p2"_qs);
    EXPECT_TRUE(OperationsTiers::ecartsSoldeEnAttente(base.r(), kBoutiqueTiers).isEmpty());
}

// An account is removed only when it is synchronised, of the type asked for, missing from the list
// and without any waiting sale or payment. Here that leaves supprimeServeur alone to go.
TEST_F(TiersTest, laFusionDuServeurNePerdRienQuiAttend)
{
    // Local rows, then the server's list, then what must remain.
    client(u"nonEnvoye"_qs, 0, false);       // created here, unknown to the server
    client(u"supprimeServeur"_qs, 0);        // synchronised, gone from the server
    client(u"venteEnAttente"_qs, 0);         // gone from the server, but a sale of it waits
    client(u"paiementEnAttente"_qs, 500);    // gone from the server, but a payment of it waits
    client(u"plusRecentServeur"_qs, 0);      // the server has newer values
    {
        // This supplier is missing from the list too, but the merge below is asked for CLIENT only
        // and must not touch another type.
        auto f = LocalTiersCompanion::insert(u"fournisseur"_qs, kBoutiqueTiers, u"Grossiste"_qs, u"FOURNISSEUR"_qs);
        OperationsTiers::upsertTier(base.r(), f);
    }
    // A cash sale adds no debt, so what holds the account back is the waiting sale itself and not
    // an amount owed.
    auto v = LocalVentesCompanion::insert(u"v"_qs, kBoutiqueTiers, u"ESPECES"_qs);
    v.tierId = std::optional(u"venteEnAttente"_qs);
    base.r().insertVente(v);
    // The account needs its balance of 500 for this: on a zero balance no payment would be
    // recorded, and nothing would be waiting.
    payer(u"p"_qs, u"paiementEnAttente"_qs, 200);
    {
        // Writes loyalty points on an account absent from the list, to see below that the merge
        // leaves its content alone as well as its row.
        auto fidele = LocalTiersCompanion::insert(u"venteEnAttente"_qs, kBoutiqueTiers, u"Awa"_qs, u"CLIENT"_qs);
        fidele.fidelitePoints = qint64(40);
        OperationsTiers::upsertTier(base.r(), fidele);
    }

    auto recu = [](const QString &id, const QString &nom, std::optional<QString> telephone) {
        auto c = LocalTiersCompanion::insert(id, kBoutiqueTiers, nom, u"CLIENT"_qs);
        c.telephone = telephone;
        c.soldeDu = 100.0;
        c.fideliteAchats = qint64(7);
        c.fidelitePoints = qint64(9);
        c.synced = true;
        return c;
    };
    OperationsTiers::appliquerTiersServeur(base.r(), kBoutiqueTiers,
                                 {recu(u"plusRecentServeur"_qs, u"Awa K."_qs, std::nullopt),
                                  recu(u"inconnuLocalement"_qs, u"Moussa"_qs, u"0700000000"_qs)},
                                 u"CLIENT"_qs, true);

    QStringList restants;
    for (const LocalTier &t : OperationsTiers::getTiersByBoutique(base.r(), kBoutiqueTiers))
        restants << t.id;
    // Sorted so that the order of the query does not matter; the expected names are in
    // alphabetical order.
    restants.sort();
    EXPECT_EQ(restants, (QStringList{u"fournisseur"_qs, u"inconnuLocalement"_qs, u"nonEnvoye"_qs,
                                     u"paiementEnAttente"_qs, u"plusRecentServeur"_qs, u"venteEnAttente"_qs}));
    const auto recent = *OperationsTiers::getTier(base.r(), u"plusRecentServeur"_qs);
    EXPECT_EQ(recent.nom, u"Awa K."_qs);
    EXPECT_EQ(recent.fideliteAchats, 7);
    EXPECT_EQ(OperationsTiers::getTier(base.r(), u"venteEnAttente"_qs)->fidelitePoints, 40);
    EXPECT_EQ(OperationsTiers::getTier(base.r(), u"inconnuLocalement"_qs)->telephone, u"0700000000"_qs);
}

// When an account changes id, its payments follow it with amount, balance after payment and sent
// state unchanged.
TEST_F(TiersTest, rattacherLesPaiementsNeChangeQueLeurCompte)
{
    client(u"local"_qs, 5000, false);
    client(u"autre"_qs, 5000);
    payer(u"p1"_qs, u"local"_qs, 1000);
    payer(u"p2"_qs, u"local"_qs, 500);
    payer(u"p3"_qs, u"autre"_qs, 700);
    // p2 is confirmed without an amount or a balance, so the two payments to move differ in their
    // sent state while the balance stays as the payments left it.
    OperationsTiers::confirmerPaiementTier(base.r(), u"p2"_qs, std::nullopt, std::nullopt);
    const auto avant = OperationsTiers::getPaiementsTier(base.r(), u"local"_qs);

    struct Cas {
        const char *ancien;
        const char *nouveau;
        qint64 changes;
    };
    // The order of the rows counts: the first moves p1 and p2, the second repeats it and finds
    // nothing left, the third names an account without payments.
    const Cas cas[] = {{"local", "serveur", 2}, {"local", "serveur", 0}, {"inconnu", "serveur", 0}};
    for (const Cas &c : cas)
        EXPECT_EQ(OperationsTiers::rattacherPaiementsTier(base.r(), QString::fromLatin1(c.ancien), QString::fromLatin1(c.nouveau)),
                  c.changes)
            << c.ancien;

    EXPECT_TRUE(OperationsTiers::getPaiementsTier(base.r(), u"local"_qs).empty());
    const auto apres = OperationsTiers::getPaiementsTier(base.r(), u"serveur"_qs);
    // The loop reads both lists by the same index, so unequal sizes must stop the test here.
    ASSERT_EQ(apres.size(), avant.size());
    for (size_t i = 0; i < apres.size(); ++i) {
        SCOPED_TRACE(apres[i].id.toStdString());
        LocalPaiementTier attendu = avant[i];
        attendu.tierId = u"serveur"_qs;
        EXPECT_EQ(apres[i], attendu) << "only the account changes, the sent state included";
    }
    EXPECT_EQ(OperationsTiers::getPaiementsTier(base.r(), u"autre"_qs).size(), 1u);
    // 5000 - 1000 - 500 = 3500: the old account keeps its reduced balance although its payments
    // now belong to another.
    EXPECT_DOUBLE_EQ(solde(u"local"_qs), 3500) << "balances are left to the merge";
}

// An empty telephone passed to modifierTier means erase it, not leave it as it was.
TEST_F(TiersTest, effacerLeTelephoneDunClientLeMetANull)
{
    auto c = LocalTiersCompanion::insert(u"t"_qs, kBoutiqueTiers, u"Awa"_qs, u"CLIENT"_qs);
    c.telephone = std::optional(u"0701020304"_qs);
    OperationsTiers::upsertTier(base.r(), c);
    OperationsTiers::modifierTier(base.r(), u"t"_qs, u"Awa Koné"_qs, std::nullopt);
    const auto tier = *OperationsTiers::getTier(base.r(), u"t"_qs);
    EXPECT_EQ(tier.nom, u"Awa Koné"_qs);
    EXPECT_EQ(tier.telephone, std::nullopt);
    EXPECT_TRUE(tier.synced);
}

// A waiting credit sale counts even when its deposit covers it. Here 1000 - 1000 = 0, so there is
// no difference in balance to report, yet tierADetteEnAttente still answers true; the two calls
// cannot replace each other.
TEST_F(TiersTest, uneDetteEnAttenteBloqueLaSuppression)
{
    client(u"t"_qs, 0);
    EXPECT_FALSE(OperationsTiers::tierADetteEnAttente(base.r(), u"t"_qs));
    venteCredit(u"v"_qs, u"t"_qs, 1000, 1000);
    EXPECT_TRUE(OperationsTiers::tierADetteEnAttente(base.r(), u"t"_qs));
    EXPECT_TRUE(OperationsTiers::ecartsSoldeEnAttente(base.r(), kBoutiqueTiers).isEmpty());
}

} // namespace
