// The local effects of a return the server accepted, over a real database: the drawer share in
// the open session, the goods back in stock at their pack's factor, sold serial units available
// again, all in one transaction and once per return.
#include "support/caisse_base_fixture.h"
#include "features/ventes/retour_stock.h"

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Models::LigneVenteHistorique;
using Models::RetourHistorique;
using Models::RetourLigneHistorique;
using Models::VenteHistorique;

// Each test starts from the same sale and the same two products, biscuit with 10 in stock and tel
// with 0, so every expected stock below can be worked out from these figures.
class RetourStockTest : public CaisseBaseFixture {
protected:
    RetourStockTest()
    {
        // Offline, the catalogue pull that follows does nothing: only the local effects are seen.
        reseau->emettre({Platform::TypeConnexion::aucune});
        produitLocal(u"biscuit"_s, 10);
        produitLocal(u"tel"_s, 0, true, true);
        vente.id = u"srv-v1"_s;
        vente.boutiqueId = u"b1"_s;
        vente.modePaiement = u"ESPECES"_s;
        vente.montantTotal = 30000;
        // Each line takes a different path when it comes back: a pack of 12, a unit that is sold,
        // a unit that is already available, and a line with no product at all.
        vente.lignes = {
            LigneVenteHistorique{.id = u"l-pack"_s, .produitId = u"biscuit"_s, .quantite = 3, .facteur = 12},
            LigneVenteHistorique{.id = u"l-vendu"_s, .produitId = u"tel"_s, .quantite = 1, .numeroSerie = u"IMEI-1"_s},
            LigneVenteHistorique{.id = u"l-dispo"_s, .produitId = u"tel"_s, .quantite = 1, .numeroSerie = u"IMEI-2"_s},
            LigneVenteHistorique{.id = u"l-sans"_s, .quantite = 1},
        };
        unite(u"u1"_s, u"IMEI-1"_s, u"VENDU"_s);
        unite(u"u2"_s, u"IMEI-2"_s, u"DISPONIBLE"_s);
    }

    void unite(const QString &id, const QString &numero, const QString &statut)
    {
        auto u = Local::LocalProduitUnitesCompanion::insert(id, u"b1"_s, u"tel"_s, numero);
        u.statut = statut;
        // Only a sold unit points to a local sale, so a test can see that link cleared when the
        // unit comes back.
        u.venteIdLocal = statut == u"VENDU" ? std::optional<QString>(u"v-local"_s) : std::nullopt;
        u.synced = true;
        await(db()->upsertUnite(u));
    }
    std::optional<Local::LocalProduitUnite> uniteDe(const QString &numero)
    {
        return await(db()->getUniteBySerie(u"b1"_s, numero));
    }
    double rembourse()
    {
        const auto s = await(db()->getSessionOuverte(u"b1"_s));
        // A missing session and a session without refunds both read as 0, so a zero here does not
        // prove that a session is open.
        return s && s->remboursementsEspeces ? *s->remboursementsEspeces : 0;
    }
    RetourHistorique retour(const QString &id, QList<RetourLigneHistorique> lignes, double rendu)
    {
        return {.id = id, .montant = rendu, .montantRendu = rendu, .lignes = std::move(lignes)};
    }
    Ventes::RetourStockService &service() { return *container->read(Ventes::retourStockProvider); }

    VenteHistorique vente;
};

TEST_F(RetourStockTest, PacksComeBackInBaseUnitsAndSoldUnitsComeBackAvailable)
{
    ouvrirSession();
    // The first three lines match lines of the sale that have a product. The last three must
    // change nothing: one has no product, one names a line the sale does not have, and one has a
    // quantity of zero. None of them may make the whole return fail.
    const auto r = retour(u"r1"_s,
                          {{.ligneVenteId = u"l-pack"_s, .quantite = 2},
                           {.ligneVenteId = u"l-vendu"_s, .quantite = 1},
                           {.ligneVenteId = u"l-dispo"_s, .quantite = 1},
                           {.ligneVenteId = u"l-sans"_s, .quantite = 1},
                           {.ligneVenteId = u"inconnue"_s, .quantite = 4},
                           {.ligneVenteId = u"l-pack"_s, .quantite = 0}},
                          2500);
    vente.retours = {r};
    EXPECT_TRUE(await(service().appliquerRetour(vente, r)));

    // Two packs at a factor of 12 give 24 base units, on top of the 10 already there.
    EXPECT_EQ(stock(u"biscuit"_s), 10 + 24);
    // IMEI-1 goes from sold to available and adds one. IMEI-2 was available before the return, so
    // counting it again would give 2.
    EXPECT_EQ(stock(u"tel"_s), 1) << "only the sold unit counts again";
    const auto vendue = uniteDe(u"IMEI-1"_s);
    ASSERT_TRUE(vendue);
    EXPECT_EQ(vendue->statut, u"DISPONIBLE"_s);
    EXPECT_EQ(vendue->venteIdLocal, std::nullopt);
    EXPECT_TRUE(vendue->synced) << "the server applied the return itself";
    EXPECT_EQ(uniteDe(u"IMEI-2"_s)->statut, u"DISPONIBLE"_s);
    EXPECT_DOUBLE_EQ(rembourse(), 2500);
}

TEST_F(RetourStockTest, TheSameReturnIsAppliedOnceAndAFailedOneLeavesNothingAndCanBeRetried)
{
    ouvrirSession();
    const auto r = retour(u"r-panne"_s, {{.ligneVenteId = u"l-pack"_s, .quantite = 1}}, 1000);
    vente.retours = {r};
    // The trigger aborts any update of the stock column, which makes the return fail partway
    // through its work in the database.
    auto piege = db()->executer([](Local::Requetes &q) {
        q.connexion().executeScript(u"CREATE TRIGGER panne BEFORE UPDATE OF stock_actuel ON local_produits "
                           "BEGIN SELECT RAISE(ABORT, 'disque plein'); END"_qs);
    });
    await(std::move(piege));
    EXPECT_ANY_THROW(await(service().appliquerRetour(vente, r)));
    EXPECT_DOUBLE_EQ(rembourse(), 0) << "the drawer note went with the stock";
    EXPECT_EQ(stock(u"biscuit"_s), 10);

    auto retrait = db()->executer([](Local::Requetes &q) { q.connexion().executeScript(u"DROP TRIGGER panne"_qs); });
    await(std::move(retrait));
    // The failed attempt must not have marked the return as applied, or this call would give
    // false. The second call does give false and adds nothing: the stock stays at 10 + 12 and the
    // refund at 1000.
    EXPECT_TRUE(await(service().appliquerRetour(vente, r)));
    EXPECT_FALSE(await(service().appliquerRetour(vente, r)));
    EXPECT_DOUBLE_EQ(rembourse(), 1000);
    EXPECT_EQ(stock(u"biscuit"_s), 22);
}

TEST_F(RetourStockTest, WithoutAnOpenSessionTheGoodsStillComeBack)
{
    // No session is opened here, so there is no drawer to note the 1000 in. The call still reports
    // success, and one pack brings the stock from 10 to 22.
    const auto r = retour(u"r-sans-caisse"_s, {{.ligneVenteId = u"l-pack"_s, .quantite = 1}}, 1000);
    EXPECT_TRUE(await(service().appliquerRetour(vente, r)));
    EXPECT_EQ(stock(u"biscuit"_s), 22);
}

} // namespace
} // namespace Kovalu::Testing
