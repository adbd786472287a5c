// The merge of the server's catalogue, the barcodes already given and the revision counter of
// restaurant orders.
#include "base_locale.h"

#include "data/local/catalogue_operations.h"
#include "data/local/restaurant_operations.h"
#include "data/local/tables.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Kovalu::Local;
using Kovalu::Testing::BaseLocale;
using Kovalu::Testing::TempDir;

namespace {

// Checks how the server's catalogue is merged into a device that may still hold unsent work. Most
// tests seed local rows, call a merge and read the tables back; names starting with "Local" or
// "Serveur" show which copy won. Others pin the set of known barcodes, the size of the merge's
// deletes and its rollback on failure. The last one follows the revision numbers that keep a
// restaurant order waiting when it changes while being sent.
class CatalogueTest : public testing::Test {
protected:
    CatalogueTest() : base(dossier.filePath(u"kovalu.db"_qs)) {}

    LocalProduitsCompanion duServeur(const QString &id, qint64 stock)
    {
        auto p = LocalProduitsCompanion::insert(id, u"b1"_qs, u"Serveur "_qs + id);
        p.synced = true;
        p.stockActuel = stock;
        return p;
    }
    // Searches shop b1 only, so a product of another shop also gives nullopt.
    std::optional<LocalProduit> produit(const QString &id)
    {
        for (const auto &p : base.r().getProduitsByBoutique(u"b1"_qs)) {
            if (p.id == id)
                return p;
        }
        return std::nullopt;
    }

    // Must stay declared before `base`, which opens its file in this folder and has to close
    // before the folder goes.
    TempDir dossier;
    BaseLocale base;
};

TEST_F(CatalogueTest, laFusionGardeToutCeQuiNaPasEncoreEteEnvoye)
{
    // Every product gets two packaging levels, so a later count of 2 means the local levels were
    // kept, 1 that the server's replaced them, and 0 that they were removed.
    auto local = [&](const QString &id, bool synced, qint64 stock) {
        auto p = LocalProduitsCompanion::insert(id, u"b1"_qs, u"Local "_qs + id);
        p.synced = synced;
        p.stockActuel = stock;
        base.r().upsertProduit(p);
        OperationsCatalogue::remplacerConditionnements(base.r(), id,
                                             {LocalConditionnementsCompanion::insert(u"c1-"_qs + id, u"b1"_qs, id, u"Pack"_qs, 6),
                                              LocalConditionnementsCompanion::insert(u"c2-"_qs + id, u"b1"_qs, id, u"Carton"_qs, 24)});
    };
    local(u"nouveauLocal"_qs, false, 4);   // created here, not yet accepted
    local(u"editeEnAttente"_qs, false, 6); // edited here, its upload not answered: the server's copy waits
    local(u"disparu"_qs, true, 9);         // the server no longer has it
    local(u"venteEnAttente"_qs, true, 7);  // not sent back, but an unsent sale of it waits
    local(u"stockEnAttente"_qs, true, 3);  // sent back, with a stock movement waiting
    local(u"recu"_qs, true, 1);
    local(u"uniteEnAttente"_qs, true, 1); // a serial unit added here waits
    base.r().upsertUnite(LocalProduitUnitesCompanion::insert(u"uAttente"_qs, u"b1"_qs, u"uniteEnAttente"_qs, u"S1"_qs));
    // Already sent, so nothing holds it back: it must go together with its product.
    auto envoyee = LocalProduitUnitesCompanion::insert(u"uEnvoyee"_qs, u"b1"_qs, u"disparu"_qs, u"S2"_qs);
    envoyee.synced = true;
    base.r().upsertUnite(envoyee);
    // Absent from the server's list below, so the merge must drop it and leave only "cat".
    OperationsCatalogue::upsertAllCategories(base.r(), {LocalCategoriesCompanion::insert(u"vieille"_qs, u"b1"_qs, u"Ancienne"_qs)});
    // No quantity is set, so the line sells one unit: recording the sale takes the stock of this
    // product from 7 to 6.
    auto ligne = LocalLignesVenteCompanion::insert(QString(), 500);
    ligne.produitId = std::optional(u"venteEnAttente"_qs);
    base.r().enregistrerVente(LocalVentesCompanion::insert(u"v1"_qs, u"b1"_qs, u"ESPECES"_qs), {ligne});
    // Written straight into the table, so the product's own stock stays at 3 and the movement is
    // only waiting work.
    base.r().inserer(Tables::localMouvementsStock(),
                     LocalMouvementsStockCompanion::insert(u"m1"_qs, u"b1"_qs, u"stockEnAttente"_qs, u"ENTREE"_qs, 5,
                                                           u"Arrivage"_qs, u"Awa"_qs).colonnes());
    // A movement of a product this device has not received yet: it starts from the server's stock plus it.
    base.r().inserer(Tables::localMouvementsStock(),
                     LocalMouvementsStockCompanion::insert(u"m2"_qs, u"b1"_qs, u"nouveauServeur"_qs, u"SORTIE"_qs, 2,
                                                           u"Casse"_qs, u"Awa"_qs).colonnes());

    auto niveau = LocalConditionnementsCompanion::insert(u"srv-c"_qs, u"b1"_qs, u"recu"_qs, u"Casier"_qs, 12);
    // A level for a product whose local edit still waits: it must be ignored along with the
    // server's copy of the product.
    auto niveauEdite = LocalConditionnementsCompanion::insert(u"srv-e"_qs, u"b1"_qs, u"editeEnAttente"_qs, u"Sac"_qs, 50);
    // The server leaves out nouveauLocal, disparu, venteEnAttente and uniteEnAttente. Only disparu
    // has nothing waiting, so it is the only one to be removed.
    OperationsCatalogue::appliquerCatalogueServeur(base.r(), u"b1"_qs,
                                         {LocalCategoriesCompanion::insert(u"cat"_qs, u"b1"_qs, u"Boissons"_qs)}, {niveau, niveauEdite},
                                         {duServeur(u"recu"_qs, 20), duServeur(u"stockEnAttente"_qs, 50),
                                          duServeur(u"editeEnAttente"_qs, 99),
                                          duServeur(u"inconnu"_qs, 5),
                                          duServeur(u"nouveauServeur"_qs, 30)});

    EXPECT_FALSE(produit(u"disparu"_qs));
    EXPECT_TRUE(produit(u"nouveauLocal"_qs));
    EXPECT_EQ(produit(u"editeEnAttente"_qs)->nom, u"Local editeEnAttente"_qs);
    EXPECT_EQ(produit(u"editeEnAttente"_qs)->stockActuel, 6);
    EXPECT_FALSE(produit(u"editeEnAttente"_qs)->synced);
    EXPECT_EQ(OperationsCatalogue::getConditionnementsDuProduit(base.r(), u"editeEnAttente"_qs).size(), 2u);
    // Marked as synced and absent from the server's list, it stays only because of its waiting
    // unit.
    EXPECT_TRUE(produit(u"uniteEnAttente"_qs));
    EXPECT_EQ(produit(u"venteEnAttente"_qs)->stockActuel, 6);
    // The stock is held back alone: it stays 3 instead of the server's 50, while the name checked
    // next is already the server's.
    EXPECT_EQ(produit(u"stockEnAttente"_qs)->stockActuel, 3);
    EXPECT_EQ(produit(u"stockEnAttente"_qs)->nom, u"Serveur stockEnAttente"_qs);
    EXPECT_EQ(produit(u"recu"_qs)->stockActuel, 20);
    EXPECT_EQ(produit(u"inconnu"_qs)->stockActuel, 5);
    // The server's 30 less the 2 units of the waiting SORTIE movement.
    EXPECT_EQ(produit(u"nouveauServeur"_qs)->stockActuel, 28);
    EXPECT_EQ(OperationsCatalogue::getConditionnementsDuProduit(base.r(), u"recu"_qs).size(), 1u);
    // The server sent this product without levels, so its two local ones go even though its stock
    // is kept.
    EXPECT_TRUE(OperationsCatalogue::getConditionnementsDuProduit(base.r(), u"stockEnAttente"_qs).empty());
    EXPECT_EQ(OperationsCatalogue::getConditionnementsDuProduit(base.r(), u"venteEnAttente"_qs).size(), 2u);
    EXPECT_TRUE(OperationsCatalogue::getConditionnementsDuProduit(base.r(), u"disparu"_qs).empty());
    EXPECT_EQ(base.entier(u"SELECT COUNT(*) AS n FROM local_produit_unites WHERE id = 'uAttente'"_qs), 1);
    // With the previous check, this proves that the only unit left is uAttente, and so that
    // uEnvoyee was deleted.
    EXPECT_EQ(base.entier(u"SELECT COUNT(*) AS n FROM local_produit_unites"_qs), 1);
    const auto categories = OperationsCatalogue::getCategoriesByBoutique(base.r(), u"b1"_qs);
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0].id, u"cat"_qs);
}

// Waiting work is read inside the merge: a product deleted on the server stays while one of its
// sales waits, and its stock stays the device's; once the sale is taken the server's figures win.
// A new internal code must not be one a till already scans, a product's or a packaging's.
TEST_F(CatalogueTest, lesCodesConnusSontCeuxDesProduitsEtDeLeursConditionnements)
{
    auto savon = LocalProduitsCompanion::insert(u"savon"_qs, u"b1"_qs, u"Savon"_qs);
    savon.codeBarre = std::optional(u"2000000000015"_qs);
    base.r().upsertProduit(savon);
    // Belongs to another shop: the known codes span all the shops in the file, as
    // `codesBarreConnus` takes no shop.
    base.r().upsertProduit(LocalProduitsCompanion::insert(u"riz"_qs, u"b2"_qs, u"Riz"_qs));
    auto carton = LocalConditionnementsCompanion::insert(u"c1"_qs, u"b1"_qs, u"savon"_qs, u"Carton"_qs, 12);
    carton.codeBarre = std::optional(u"2000000000022"_qs);
    auto sac = LocalConditionnementsCompanion::insert(u"c2"_qs, u"b2"_qs, u"riz"_qs, u"Sac"_qs, 25);
    sac.codeBarre = std::optional(u"2000000000039"_qs);
    // The second level has no barcode and must not add an entry, since the set below holds exactly
    // three codes.
    OperationsCatalogue::remplacerConditionnements(base.r(), u"savon"_qs,
                                                   {carton, LocalConditionnementsCompanion::insert(u"c3"_qs, u"b1"_qs, u"savon"_qs, u"Pack"_qs, 6)});
    OperationsCatalogue::remplacerConditionnements(base.r(), u"riz"_qs, {sac});
    const QSet<QString> attendus{u"2000000000015"_qs, u"2000000000022"_qs, u"2000000000039"_qs};
    EXPECT_EQ(OperationsCatalogue::codesBarreConnus(base.r()), attendus);
}

TEST_F(CatalogueTest, laFusionSuitLesVentesEnAttenteDuMomentOuElleSApplique)
{
    base.r().upsertProduit(duServeur(u"riz"_qs, 10));
    base.r().upsertProduit(duServeur(u"savon"_qs, 4));
    auto ligne = [](const QString &produit, qint64 quantite) {
        auto l = LocalLignesVenteCompanion::insert(QString(), 500);
        l.produitId = std::optional(produit);
        l.quantite = quantite;
        return l;
    };
    // Recording a sale lowers the stock at once: riz goes from 10 to 8 and savon, in the next
    // sale, from 4 to 3.
    base.r().enregistrerVente(LocalVentesCompanion::insert(u"v1"_qs, u"b1"_qs, u"ESPECES"_qs), {ligne(u"riz"_qs, 2)});
    base.r().enregistrerVente(LocalVentesCompanion::insert(u"v2"_qs, u"b1"_qs, u"ESPECES"_qs), {ligne(u"savon"_qs, 1)});
    ASSERT_EQ(produit(u"riz"_qs)->stockActuel, 8);

    // The server's 10 does not count v1 yet, so taking it as it is would give back the 2 units
    // sold. The list also lacks savon, which v2 keeps alive.
    OperationsCatalogue::appliquerCatalogueServeur(base.r(), u"b1"_qs, {}, {}, {duServeur(u"riz"_qs, 10)});
    EXPECT_EQ(produit(u"riz"_qs)->stockActuel, 8);
    ASSERT_TRUE(produit(u"savon"_qs));
    EXPECT_EQ(produit(u"savon"_qs)->stockActuel, 3);

    // From here no sale waits. The server's 8 already includes v1, so taking the 2 units off again
    // would wrongly give 6, and nothing protects savon any longer.
    base.r().marquerVenteSync(u"v1"_qs, u"srv-1"_qs, 1);
    base.r().marquerVenteSync(u"v2"_qs, u"srv-2"_qs, 2);
    OperationsCatalogue::appliquerCatalogueServeur(base.r(), u"b1"_qs, {}, {}, {duServeur(u"riz"_qs, 8)});
    EXPECT_EQ(produit(u"riz"_qs)->stockActuel, 8);
    EXPECT_FALSE(produit(u"savon"_qs));
}

TEST_F(CatalogueTest, uneListeDUnitesIncompleteNeSupprimeRien)
{
    // The same reception is played twice, and only `complete` differs: a missing unit proves a
    // deletion only when the list is complete.
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        // Both rounds share one database, so the units left by the first must go before the
        // second.
        base.e().execute(u"DELETE FROM local_produit_unites"_qs, {});
        for (const QString &id : {u"u1"_qs, u"u2"_qs}) {
            auto u = LocalProduitUnitesCompanion::insert(id, u"b1"_qs, u"p"_qs, u"S-"_qs + id);
            // Marked as sent, so that waiting work cannot be what keeps u2 when the list is
            // incomplete.
            u.synced = true;
            base.r().upsertUnite(u);
        }
        auto recue = LocalProduitUnitesCompanion::insert(u"u1"_qs, u"b1"_qs, u"p"_qs, u"S-u1"_qs);
        auto nouvelle = LocalProduitUnitesCompanion::insert(u"u3"_qs, u"b1"_qs, u"p"_qs, u"S-u3"_qs);
        base.r().appliquerUnitesServeur(u"b1"_qs, {recue, nouvelle}, complete);
        QStringList ids;
        for (const LocalProduitUnite &u : base.r().getUnitesByBoutique(u"b1"_qs))
            ids << u.id;
        ids.sort();
        // u2 is the one missing from the reception: it goes in the complete round and stays in the
        // other, while u3 is added in both.
        EXPECT_EQ(ids, complete ? (QStringList{u"u1"_qs, u"u3"_qs}) : (QStringList{u"u1"_qs, u"u2"_qs, u"u3"_qs}));
    }
}

// The statements that the connection runs while the journal lives.
class JournalInstructions {
public:
    // SQLite keeps `this` as the callback's context, so the object must stay at the same address
    // while it listens. A connection has a single trace hook: a second journal on it would replace
    // the first.
    explicit JournalInstructions(sqlite3 *db) : _db(db) { sqlite3_trace_v2(_db, SQLITE_TRACE_STMT, &noter, this); }
    // Removes the hook, or the connection would go on calling `noter` with a destroyed object.
    ~JournalInstructions() { sqlite3_trace_v2(_db, 0, nullptr, nullptr); }
    // For each statement starting with `debut`, in order, its number of bound values.
    QList<int> valeurs(const QString &debut) const
    {
        // `sqlite3_sql` gives the text with its placeholders unfilled, so counting the question
        // marks counts the values. This holds as long as each value has its own plain `?` and no
        // literal in the statement contains one.
        QList<int> nombres;
        for (const QString &sql : _instructions)
            if (sql.startsWith(debut))
                nombres << int(sql.count(u'?'));
        return nombres;
    }

private:
    // Static because SQLite calls it through a plain C function pointer; the object comes back
    // through `moi`, and for this event `instruction` is the prepared statement.
    static int noter(unsigned, void *moi, void *instruction, void *)
    {
        static_cast<JournalInstructions *>(moi)->_instructions
            << QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(instruction)));
        return 0;
    }
    // Borrowed from the connection, which must outlive the journal.
    sqlite3 *_db;
    QStringList _instructions;
};

TEST_F(CatalogueTest, uneFusionRetireParTranchesDe500Identifiants)
{
    // Two full slices and a partial one: 500 + 500 + 201 = 1201, so both the limit and the
    // remainder are tested.
    constexpr int kNombre = 1201;
    // One transaction for the 3603 rows spares a commit for each of them.
    base.e().transaction([&](Kovalu::Sql::Connection &) {
        for (int i = 0; i < kNombre; ++i) {
            const QString id = u"retire"_qs + QString::number(i);
            auto p = LocalProduitsCompanion::insert(id, u"b1"_qs, id);
            p.synced = true;
            base.r().upsertProduit(p);
            auto u = LocalProduitUnitesCompanion::insert(u"u"_qs + id, u"b1"_qs, id, u"S"_qs + id);
            u.synced = true;
            base.r().upsertUnite(u);
            base.r().upsert(Tables::localConditionnements(),
                            LocalConditionnementsCompanion::insert(u"c"_qs + id, u"b1"_qs, id, u"Pack"_qs, 6).colonnes());
        }
    });
    // None of these ids matches a "retire" product, so all 1201 old products have to be removed
    // while 1201 new ones arrive.
    std::vector<LocalProduitsCompanion> recus;
    for (int i = 0; i < kNombre; ++i)
        recus.push_back(duServeur(u"recu"_qs + QString::number(i), 1));

    // Created after the seeding, so that it records only the statements of the merge.
    JournalInstructions journal(base.e().handle());
    OperationsCatalogue::appliquerCatalogueServeur(base.r(), u"b1"_qs, {}, {}, recus);

    // The levels of the received products, then the products that the server no longer has, each
    // with their units and levels.
    EXPECT_EQ(journal.valeurs(u"DELETE FROM local_produits"_qs), (QList<int>{500, 500, 201}));
    EXPECT_EQ(journal.valeurs(u"DELETE FROM local_produit_unites"_qs), (QList<int>{500, 500, 201}));
    EXPECT_EQ(journal.valeurs(u"DELETE FROM local_conditionnements"_qs), (QList<int>{500, 500, 201, 500, 500, 201}));
    EXPECT_EQ(base.entier(u"SELECT COUNT(*) AS n FROM local_produits WHERE id LIKE 'retire%'"_qs), 0);
    EXPECT_EQ(base.entier(u"SELECT COUNT(*) AS n FROM local_produits WHERE id LIKE 'recu%'"_qs), kNombre);
    EXPECT_EQ(base.entier(u"SELECT COUNT(*) AS n FROM local_produit_unites"_qs), 0);
    EXPECT_EQ(base.entier(u"SELECT COUNT(*) AS n FROM local_conditionnements"_qs), 0);
}

TEST_F(CatalogueTest, uneFusionEnEchecNeChangeRien)
{
    base.r().upsertProduit(duServeur(u"p"_qs, 8));
    // Built empty instead of through `insert`, so it lacks the required name and cannot be
    // written.
    auto invalide = LocalProduitsCompanion{};
    invalide.id = u"sansNom"_qs;
    // q comes before the invalid row, and p is absent from the list. Without one transaction
    // around the whole merge, q could stay behind or p be lost.
    EXPECT_THROW(OperationsCatalogue::appliquerCatalogueServeur(base.r(), u"b1"_qs, {}, {}, {duServeur(u"q"_qs, 1), invalide}),
                 std::exception);
    ASSERT_TRUE(produit(u"p"_qs));
    EXPECT_FALSE(produit(u"q"_qs));
}

TEST_F(CatalogueTest, uneCommandeModifieePendantLEnvoiResteEnAttente)
{
    const QDateTime t = QDateTime::currentDateTime();
    OperationsRestaurant::ouvrirCommande(base.r(), LocalCommandesTableCompanion::insert(u"c"_qs, u"b1"_qs, t));
    EXPECT_EQ(OperationsRestaurant::getCommande(base.r(), u"c"_qs)->rev, 1);
    LocalCommandesTableCompanion couverts;
    // Only this field is set, so the change leaves the order's other columns alone.
    couverts.couverts = qint64(4);
    // Each call raises the revision even when the value is the same: 1 on opening, then 2 and 3.
    OperationsRestaurant::modifierCommande(base.r(), u"c"_qs, couverts);
    OperationsRestaurant::modifierCommande(base.r(), u"c"_qs, couverts);
    const auto commande = *OperationsRestaurant::getCommande(base.r(), u"c"_qs);
    EXPECT_EQ(commande.rev, 3);
    EXPECT_FALSE(commande.synced);
    // The sender confirms the revision it sent. The order has moved on to 3, so confirming 2 is
    // refused and the order keeps waiting; accepting it would leave the last change unsent.
    EXPECT_FALSE(OperationsRestaurant::confirmerEnvoiCommande(base.r(), u"c"_qs, 2));
    EXPECT_FALSE(OperationsRestaurant::getCommande(base.r(), u"c"_qs)->synced);
    EXPECT_TRUE(OperationsRestaurant::confirmerEnvoiCommande(base.r(), u"c"_qs, 3));
    EXPECT_TRUE(OperationsRestaurant::getCommande(base.r(), u"c"_qs)->synced);

    OperationsRestaurant::ajouterLigne(base.r(), LocalLignesCommandeCompanion::insert(u"l"_qs, u"c"_qs, u"Garba"_qs, 1000, t));
    // Returns the number of lines changed. A nullopt leaves its field alone, so the quantity stays
    // 1, and the note is stored without its outer spaces.
    EXPECT_EQ(OperationsRestaurant::modifierLigneEnAttente(base.r(), u"l"_qs, std::nullopt, u" sans piment "_qs, std::nullopt), 1);
    auto ligne = OperationsRestaurant::getLignesCommande(base.r(), u"c"_qs).front();
    EXPECT_EQ(ligne.rev, 2);
    EXPECT_EQ(ligne.quantite, 1);
    EXPECT_EQ(ligne.note, u"sans piment"_qs);
    // The order was confirmed above, so it is the line added and changed since then that puts it
    // back in the list.
    EXPECT_EQ(OperationsRestaurant::commandesAEnvoyer(base.r(), u"b1"_qs), QStringList{u"c"_qs});
}

} // namespace
