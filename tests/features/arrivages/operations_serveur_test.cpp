// The stock operations the server decides: the keys' lifetime (one per operation until its
// success, all forgotten when the user or the shop changes), the local echo of what the server
// recorded, and the stock a reception brought.
#include "features/arrivages/arrivages.h"
#include "support/caisse_base_fixture.h"
#include "features/arrivages/operations_serveur.h"

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Arrivages::ChangementsStock;
using Remote::CommandeFournisseur;
using Remote::LigneCommande;

TEST(ClesOperations, OneKeyPerOperationUntilItsSuccess)
{
    // Built on its own, without the container, so nothing but the calls below can forget a key.
    Arrivages::ClesOperations cles(std::make_shared<FakeUuidSource>());
    const QString c1 = Arrivages::operationReception(u"c1"_s);
    const QString premiere = cles.cle(c1);
    EXPECT_EQ(cles.cle(c1), premiere) << "a retry, even with other counts, is the same operation";
    const QString autre = cles.cle(Arrivages::operationReception(u"c2"_s));
    EXPECT_NE(autre, premiere) << "another order has its own";
    // Ending an operation returns the key it used and forgets it, which is why the next cle() for
    // the same order draws another one.
    EXPECT_EQ(cles.terminee(c1), premiere);
    const QString suivante = cles.cle(c1);
    EXPECT_NE(suivante, premiere) << "after a success, the next reception is a new operation";
    // No key was ever drawn for this operation, so there is none to return.
    EXPECT_EQ(cles.terminee(u"transfert:b9"_s), std::nullopt);
    EXPECT_EQ(cles.cle(c1), suivante) << "ending an unknown operation leaves the others";
    EXPECT_EQ(cles.cle(Arrivages::operationReception(u"c2"_s)), autre);
    // The name holds only the kind and the id given, so two sendings pending under the same id
    // would share one key.
    EXPECT_EQ(Arrivages::operationTransfert(u"b1"_s), u"transfert:b1"_s);
}

TEST(StockRecu, CountsWhatEachLineGainedInBaseUnits)
{
    // The ordered quantity is fixed at 10 because the gain depends only on the received counts and
    // the factor.
    const auto ligne = [](const char *id, std::optional<QString> produit, int recue, int facteur = 1) {
        return LigneCommande{.id = QString::fromLatin1(id), .produitId = std::move(produit), .quantiteCommandee = 10,
                             .quantiteRecue = recue, .facteur = facteur};
    };
    // An order before and after a reception, with the stock changes expected between the two, in
    // base units per product.
    struct Cas {
        const char *nom;
        QList<LigneCommande> avant;
        QList<LigneCommande> apres;
        ChangementsStock attendu;
    };
    // Each line gives (received after - received before) × factor: (5 - 2) × 12 = 36. Lines are
    // matched by their id, and those of one product are summed: 3 loose units and 2 more packs of
    // 6 make 3 + 12 = 15. A line without a product has no stock to change.
    const std::vector<Cas> cas{
        {"2 to 5 cartons of 12", {ligne("l1", u"riz"_s, 2, 12)}, {ligne("l1", u"riz"_s, 5, 12)}, {{u"riz"_s, 36}}},
        {"a line that did not move gives nothing", {ligne("l1", u"riz"_s, 2, 12), ligne("l2", u"sel"_s, 1)},
         {ligne("l1", u"riz"_s, 2, 12), ligne("l2", u"sel"_s, 4)}, {{u"sel"_s, 3}}},
        {"a line the order did not have counts from 0", {}, {ligne("l9", u"riz"_s, 3)}, {{u"riz"_s, 3}}},
        {"two levels of one product add up", {ligne("l1", u"eau"_s, 0), ligne("l2", u"eau"_s, 1, 6)},
         {ligne("l1", u"eau"_s, 3), ligne("l2", u"eau"_s, 3, 6)}, {{u"eau"_s, 15}}},
        {"a product gone is passed over", {ligne("l1", std::nullopt, 0)}, {ligne("l1", std::nullopt, 4)}, {}},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(Arrivages::stockRecu({.lignes = c.avant}, {.lignes = c.apres}), c.attendu) << c.nom;
}

TEST(StockRecu, AReceptionTheServerRecordedOtherwiseIsToldWithWhatItHolds)
{
    // Rice comes in sacks of 25 and had 2 of 5 received. Salt has no level and had none.
    const CommandeFournisseur avant{.lignes = {{.id = u"l1"_s, .produitId = u"riz"_s, .produitNom = u"Riz"_s, .quantiteCommandee = 5,
                                                .quantiteRecue = 2, .conditionnementNom = u"Sac"_s, .facteur = 25},
                                               {.id = u"l2"_s, .produitId = u"sel"_s, .produitNom = u"Sel"_s, .quantiteCommandee = 4}}};
    CommandeFournisseur apres = avant;
    apres.lignes[0].quantiteRecue = 5;
    // The counts sent are in the line's own level: 3 sacks sent, and the server's count went from
    // 2 to 5.
    EXPECT_TRUE(Arrivages::receptionDifferente(avant, apres, {{u"l1"_s, 3}, {u"l2"_s, 0}}).isEmpty()) << "as sent";
    // For rice 1 was sent and 3 recorded, so the 3 is told. For salt 2 were sent and none
    // recorded: it is left out, because the list holds what the server has, not what it lacks.
    const QStringList autre = Arrivages::receptionDifferente(avant, apres, {{u"l1"_s, 1}, {u"l2"_s, 2}});
    EXPECT_EQ(autre, QStringList{u"3 × Riz (sac de 25)"_s});
    EXPECT_EQ(Arrivages::messageOperationAnterieure(u"une réception précédente de cette commande"_s, autre),
              u"Le serveur avait déjà enregistré une réception précédente de cette commande : 3 × Riz (sac de 25). "
              u"Le stock suit ce qu’il a enregistré."_s);
}

// Three local products that differ only in how their stock is kept: riz is tracked, tel is tracked
// by serial number, libre is not tracked at all.
class OperationsServeurTest : public CaisseBaseFixture {
protected:
    OperationsServeurTest()
    {
        reseau->emettre({Platform::TypeConnexion::aucune});
        produitLocal(u"riz"_s, 10);
        produitLocal(u"tel"_s, 2, true, true);
        produitLocal(u"libre"_s, 7, false);
    }
    // The product must exist, since the result is dereferenced unchecked.
    bool synchronise(const QString &id) { return await(db()->getProduit(id))->synced; }
    // The container's own keys, the ones that follow the signed-in user and the current shop.
    Arrivages::ClesOperations &cles() { return *container->read(Arrivages::clesOperationsProvider); }
};

TEST_F(OperationsServeurTest, TheEchoAddsToTrackedProductsOnlyAndLeavesThemAsSynchronisedAsTheyWere)
{
    // The product fantome is not in the database: it is passed over without failing the others.
    // Rice goes to 10 + 36 = 46.
    await(Arrivages::appliquerStockConfirme(*db(), {{u"riz"_s, 36}, {u"tel"_s, 3}, {u"libre"_s, 2}, {u"fantome"_s, 5}}));
    EXPECT_EQ(stock(u"riz"_s), 46);
    EXPECT_EQ(stock(u"tel"_s), 2) << "a serial-tracked stock moves with its units only";
    EXPECT_EQ(stock(u"libre"_s), 7);
    // The added stock is already the server's, so the product must not turn into a local change
    // waiting to be sent.
    EXPECT_TRUE(synchronise(u"riz"_s));
    // 4 cartons of 6 sent away.
    await(Arrivages::appliquerStockConfirme(*db(), {{u"riz"_s, -24}, {u"riz"_s, 0}}));
    // 46 - 24 = 22. The same product may come twice in one list, and its entry of 0 changes
    // nothing.
    EXPECT_EQ(stock(u"riz"_s), 22);
}

TEST_F(OperationsServeurTest, NoChangeOpensNoTransaction)
{
    // With the database closed any transaction throws, so an empty list that passes proves none
    // was opened.
    db()->close();
    EXPECT_NO_THROW(await(Arrivages::appliquerStockConfirme(*db(), {})));
    EXPECT_ANY_THROW(await(Arrivages::appliquerStockConfirme(*db(), {{u"riz"_s, 1}}))) << "a closed database refuses any transaction";
}

TEST_F(OperationsServeurTest, KeysAreForgottenWhenTheShopOrTheUserChangesAndOnlyThen)
{
    const QString reception = Arrivages::operationReception(u"c1"_s);
    const QString premiere = cles().cle(reception);
    // The check of the current shop, the one thing that could still move it, has come back.
    attendreLeServeur();
    EXPECT_EQ(cles().cle(reception), premiere) << "the same user and shop keep it";

    // The server must know the shop and allow it to this user's token before the user can move to
    // it.
    serveur.ajouterBoutique(u"b2"_s, u"Dépôt"_s);
    serveur.autoriserBoutique(QString::fromLatin1(kJeton), u"b2"_s);
    await(Auth::choisirBoutiqueActive(*container, u"b2"_s));
    // The provider reloads after the change. Waiting for b2 itself avoids reading the old shop or
    // a loading state.
    ASSERT_TRUE(waitUntil([&] {
        const auto b = container->read(Auth::currentBoutiqueIdProvider);
        return !b.isLoading() && b.valueOrNull() && *b.valueOrNull() == u"b2"_s;
    }));
    // Asked through contient(), because cle() would draw a new key and hide that the old one was
    // gone.
    EXPECT_FALSE(cles().contient(reception)) << "another shop";
    // Also gives the sign-out below a key to forget.
    const QString dansB2 = cles().cle(reception);
    EXPECT_NE(dansB2, premiere);

    await(container->read(Auth::authStateProvider.notifier()).onSessionExpired());
    // Signed out is a loaded state whose value is empty, which is not the same as a state without
    // a value.
    ASSERT_TRUE(waitUntil([&] {
        const auto a = container->read(Auth::authStateProvider);
        return !a.isLoading() && a.hasValue() && !*a.valueOrNull();
    }));
    EXPECT_FALSE(cles().contient(reception)) << "nobody signed in";
}

} // namespace
} // namespace Kovalu::Testing
