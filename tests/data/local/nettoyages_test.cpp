// Sign-out, forgetting a shop, training mode, and giving up an element that keeps failing.
#include "base_locale.h"

#include "data/local/catalogue_operations.h"
#include "data/local/nettoyages.h"
#include "data/local/restaurant_operations.h"
#include "data/local/tables.h"
#include "data/local/tiers_operations.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Kovalu::Local;
using Kovalu::Testing::BaseLocale;
using Kovalu::Testing::TempDir;

namespace {

class NettoyagesTest : public testing::Test {
protected:
    NettoyagesTest() : base(dossier.filePath(u"kovalu.db"_qs)) {}

    // The filter is pasted into the SQL as a condition; its default, 1, is true for every row and
    // counts the whole table.
    qint64 compter(const QString &table, const QString &filtre = u"1"_qs)
    {
        return base.entier(u"SELECT COUNT(*) AS n FROM "_qs + table + u" WHERE "_qs + filtre);
    }
    // Each product comes with one packaging, c- followed by its id, so the tests can check that
    // packagings follow their product when it is kept or removed.
    void produit(const QString &id, bool synced, const QString &boutique = u"b1"_qs, qint64 stock = 10)
    {
        auto p = LocalProduitsCompanion::insert(id, boutique, u"Savon "_qs + id);
        p.synced = synced;
        p.stockActuel = stock;
        base.r().upsertProduit(p);
        OperationsCatalogue::remplacerConditionnements(
            base.r(), id, {LocalConditionnementsCompanion::insert(u"c-"_qs + id, boutique, id, u"Carton"_qs, 12)});
    }
    // Writes the sale and its one line straight into their tables, so that the test chooses synced
    // itself.
    void vente(const QString &id, bool synced, std::optional<QString> devis = std::nullopt, const QString &boutique = u"b1"_qs)
    {
        auto v = LocalVentesCompanion::insert(id, boutique, u"ESPECES"_qs);
        v.synced = synced;
        v.devisId = devis;
        base.r().insertVente(v);
        base.r().insertLigneVente(LocalLignesVenteCompanion::insert(id, 100));
    }

    TempDir dossier;
    BaseLocale base;
};

TEST_F(NettoyagesTest, laDeconnexionNeGardeQueCeQuiAttend)
{
    produit(u"pAttente"_qs, false);
    produit(u"pEnvoye"_qs, true);
    vente(u"vAttente"_qs, false);
    vente(u"vEnvoyee"_qs, true);
    // Already sent, yet expected to survive the sign-out because it carries a devisId; vEnvoyee,
    // sent without one, is not.
    vente(u"vDevis"_qs, true, u"devis1"_qs);
    OperationsCatalogue::upsertAllCategories(base.r(), {LocalCategoriesCompanion::insert(u"cat"_qs, u"b1"_qs, u"Boissons"_qs)});
    auto recu = LocalRecuConfigsCompanion::insert(u"b1"_qs);
    // Even marked as sent, the receipt settings must still be there after the sign-out.
    recu.synced = true;
    OperationsCatalogue::upsertRecuConfig(base.r(), recu);
    // This count refers to pEnvoye, which the sign-out removes; the count itself must stay.
    OperationsCatalogue::enregistrerComptage(base.r(), LocalComptagesInventaireCompanion::insert(u"b1"_qs, u"pEnvoye"_qs, u"inv"_qs, 3, 4));
    // One informative incident and one that is not: a single incident must be left afterwards.
    base.r().signalerIncident(u"b1"_qs, u"x"_qs, u"L"_qs, u"M"_qs, u"mouvement"_qs, true, QDateTime::currentDateTime());
    base.r().signalerIncident(u"b1"_qs, u"vAttente"_qs, u"L"_qs, u"M"_qs, u"vente"_qs, false, QDateTime::currentDateTime());

    // A synchronised order with a line still waiting, and one whose lines are all sent.
    const QDateTime t = QDateTime::currentDateTime();
    for (const QString &c : {u"cAttente"_qs, u"cFinie"_qs}) {
        OperationsRestaurant::ouvrirCommande(base.r(), LocalCommandesTableCompanion::insert(c, u"b1"_qs, t));
        // The order is confirmed before its line is added, so in both orders the line starts out
        // waiting. Only l-cFinie is confirmed further down, which is the sole difference between
        // the two.
        OperationsRestaurant::confirmerEnvoiCommande(base.r(), c, 1);
        OperationsRestaurant::ajouterLigne(base.r(), LocalLignesCommandeCompanion::insert(u"l-"_qs + c, c, u"Attiéké"_qs, 1500, t));
    }
    OperationsRestaurant::confirmerEnvoiLigne(base.r(), u"l-cFinie"_qs, 1);

    Nettoyages::viderDonneesSynchronisees(base.r());

    EXPECT_EQ(compter(u"local_produits"_qs), 1);
    EXPECT_EQ(compter(u"local_conditionnements"_qs), 1);
    // Together with the total above, this shows that the one packaging left is that of the product
    // still waiting, and not just any one.
    EXPECT_EQ(compter(u"local_conditionnements"_qs, u"produit_id = 'pAttente'"_qs), 1);
    EXPECT_EQ(compter(u"local_ventes"_qs, u"id_local IN ('vAttente', 'vDevis')"_qs), 2);
    EXPECT_EQ(compter(u"local_ventes"_qs), 2);
    // One line for each of the two sales kept; the line of vEnvoyee must go with its sale.
    EXPECT_EQ(compter(u"local_lignes_vente"_qs), 2);
    EXPECT_EQ(compter(u"local_categories"_qs), 0);
    EXPECT_EQ(compter(u"local_recu_configs"_qs), 1);
    EXPECT_EQ(compter(u"local_comptages_inventaire"_qs), 1);
    EXPECT_EQ(compter(u"local_sync_incidents"_qs), 1);
    // The waiting line keeps its order, so that both are uploaded again.
    EXPECT_EQ(compter(u"local_commandes_table"_qs), 1);
    EXPECT_EQ(compter(u"local_commandes_table"_qs, u"id = 'cAttente'"_qs), 1);
    EXPECT_EQ(compter(u"local_lignes_commande"_qs), 1);
    // The order was confirmed, so it is its waiting line that puts it back in the list to send.
    EXPECT_EQ(OperationsRestaurant::commandesAEnvoyer(base.r(), u"b1"_qs), QStringList{u"cAttente"_qs});
}

TEST_F(NettoyagesTest, oublierUneBoutiqueLaisseLesAutres)
{
    produit(u"p1"_qs, false, u"b1"_qs);
    produit(u"p2"_qs, true, u"b2"_qs);
    vente(u"v1"_qs, false, {}, u"b1"_qs);
    vente(u"v2"_qs, true, {}, u"b2"_qs);
    // Unlike the sign-out, this also removes what was never sent: p1 and v1 are both waiting and
    // go all the same.
    Nettoyages::oublierBoutique(base.r(), u"b1"_qs);
    EXPECT_EQ(compter(u"local_produits"_qs), 1);
    EXPECT_EQ(compter(u"local_produits"_qs, u"boutique_id = 'b2'"_qs), 1);
    EXPECT_EQ(compter(u"local_conditionnements"_qs, u"boutique_id = 'b2'"_qs), 1);
    EXPECT_EQ(compter(u"local_conditionnements"_qs), 1);
    EXPECT_EQ(compter(u"local_lignes_vente"_qs), 1);
    // The lines are followed through their sale: v1's line goes with v1, and v2's stays.
    EXPECT_EQ(compter(u"local_lignes_vente"_qs, u"vente_id_local = 'v2'"_qs), 1);
}

QByteArray contenuNettoye(const QString &chemin)
{
    QFile f(chemin);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

TEST_F(NettoyagesTest, laFormationPartDuneCopieDuCatalogueEtNeToucheJamaisLeVraiFichier)
{
    produit(u"p1"_qs, true);
    vente(u"v1"_qs, false);
    auto t = LocalTiersCompanion::insert(u"t"_qs, u"b1"_qs, u"Awa"_qs, u"CLIENT"_qs);
    // The debt and the opening balance start equal, so the copy can be seen to treat them
    // differently.
    t.soldeDu = 4500.0;
    t.soldeInitial = 4500.0;
    t.fidelitePoints = qint64(12);
    OperationsTiers::upsertTier(base.r(), t);
    const QString vrai = dossier.filePath(u"kovalu.db"_qs);
    // Taken once the real file has all its data and before training starts, for the comparison at
    // the end.
    const QByteArray avant = contenuNettoye(vrai);

    {
        BaseLocale formation(dossier.filePath(u"kovalu_formation.db"_qs));
        // The destination comes first and the source second; swapped, the call would be writing to
        // the real data.
        Nettoyages::copierCatalogueDepuis(formation.r(), base.r());
        const auto tier = *OperationsTiers::getTier(formation.r(), u"t"_qs);
        // A customer arrives in training owing nothing, while the opening balance and the loyalty
        // points are carried over.
        EXPECT_DOUBLE_EQ(tier.soldeDu, 0.0);
        EXPECT_DOUBLE_EQ(tier.soldeInitial, 4500.0);
        EXPECT_EQ(tier.fidelitePoints, 12);
        EXPECT_EQ(formation.entier(u"SELECT COUNT(*) AS n FROM local_produits"_qs), 1);
        EXPECT_EQ(formation.entier(u"SELECT COUNT(*) AS n FROM local_conditionnements"_qs), 1);
        // The waiting sale v1 belongs to the real shop and must not follow the catalogue into
        // training.
        EXPECT_EQ(formation.entier(u"SELECT COUNT(*) AS n FROM local_ventes"_qs), 0);
        const auto produits = formation.r().getProduitsByBoutique(u"b1"_qs);
        // Whole products are compared, not only their number, so a column left out of the copy
        // shows up as soon as its value differs.
        EXPECT_EQ(produits, base.r().getProduitsByBoutique(u"b1"_qs));

        // Practice happens, then training mode ends.
        OperationsTiers::ajouterDetteTier(formation.r(), u"t"_qs, 1000);
        // Called twice because erasing a file that is already empty must work too.
        Nettoyages::toutEffacer(formation.r());
        Nettoyages::toutEffacer(formation.r());
        // The sum runs over schemaComplet, so a table added to the schema enters this check by
        // itself.
        qint64 lignes = 0;
        for (const Kovalu::Sql::Table *table : Tables::schemaComplet())
            lignes += formation.entier(u"SELECT COUNT(*) AS n FROM "_qs + table->name);
        EXPECT_EQ(lignes, 0);
    }
    // The training database is closed by the end of its block, and the 1000 of debt added there
    // must not have reached the real file, neither in its bytes nor in the 4500 read just after.
    EXPECT_EQ(contenuNettoye(vrai), avant);
    EXPECT_DOUBLE_EQ(OperationsTiers::getTier(base.r(), u"t"_qs)->soldeDu, 4500.0);
}

// Builds the incident in memory only. A test that needs a row in local_sync_incidents calls
// signalerIncident as well.
IncidentSync incident(const QString &type, const QString &id, bool informatif = false)
{
    return {.cle = type + u':' + id, .boutiqueId = u"b1"_qs, .type = type, .elementId = id, .libelle = u"L"_qs,
            .message = u"M"_qs, .tentatives = 1, .informatif = informatif, .derniereTentative = QDateTime::currentDateTime()};
}

TEST_F(NettoyagesTest, abandonnerUneVenteRendAuClientCeQuElleAPris)
{
    auto t = LocalTiersCompanion::insert(u"t"_qs, u"b1"_qs, u"Awa"_qs, u"CLIENT"_qs);
    // The debt of 7000 includes the unpaid part of the sale below: 10000 less the deposit of 4000
    // is 6000. Giving it up must leave 7000 - 6000 = 1000.
    t.soldeDu = 7000.0;
    OperationsTiers::upsertTier(base.r(), t);
    produit(u"tel"_qs, true, u"b1"_qs, 0);
    base.r().upsertUnite(LocalProduitUnitesCompanion::insert(u"u"_qs, u"b1"_qs, u"tel"_qs, u"IMEI1"_qs));
    auto v = LocalVentesCompanion::insert(u"v"_qs, u"b1"_qs, u"CREDIT"_qs);
    v.tierId = std::optional(u"t"_qs);
    v.montantTotal = 10000.0;
    v.montantAcompte = 4000.0;
    // With this loyalty mark on the sale, giving it up must also credit purchases: the customer
    // starts with no fideliteAchats set and ends with 5, the number passed to abandonnerElement.
    v.fidelite = std::optional(u"CARTE"_qs);
    base.r().insertVente(v);
    base.r().insertLigneVente(LocalLignesVenteCompanion::insert(u"v"_qs, 10000));
    // Ties the unit to the sale, so that the test can check it becomes DISPONIBLE again and loses
    // its link once the sale is gone.
    base.r().marquerUniteVendue(u"u"_qs, u"v"_qs);
    base.r().signalerIncident(u"b1"_qs, u"v"_qs, u"L"_qs, u"M"_qs, u"vente"_qs, false, QDateTime::currentDateTime());

    EXPECT_TRUE(Nettoyages::abandonnerElement(base.r(), incident(u"vente"_qs, u"v"_qs), 5));
    const auto tier = *OperationsTiers::getTier(base.r(), u"t"_qs);
    EXPECT_DOUBLE_EQ(tier.soldeDu, 1000);
    EXPECT_EQ(tier.fideliteAchats, 5);
    EXPECT_EQ(compter(u"local_ventes"_qs), 0);
    EXPECT_EQ(compter(u"local_lignes_vente"_qs), 0);
    EXPECT_EQ(compter(u"local_produit_unites"_qs, u"statut = 'DISPONIBLE' AND vente_id_local IS NULL"_qs), 1);
    EXPECT_EQ(compter(u"local_sync_incidents"_qs), 0);
}

TEST_F(NettoyagesTest, abandonnerUneVenteDejaSynchroniseeNeRetireQueLIncident)
{
    auto t = LocalTiersCompanion::insert(u"t"_qs, u"b1"_qs, u"Awa"_qs, u"CLIENT"_qs);
    // The debt equals the total of the sale, so a refund made by mistake would bring it to 0.
    t.soldeDu = 6000.0;
    OperationsTiers::upsertTier(base.r(), t);
    produit(u"tel"_qs, true, u"b1"_qs, 0);
    base.r().upsertUnite(LocalProduitUnitesCompanion::insert(u"u"_qs, u"b1"_qs, u"tel"_qs, u"IMEI1"_qs));
    auto v = LocalVentesCompanion::insert(u"v"_qs, u"b1"_qs, u"CREDIT"_qs);
    v.tierId = std::optional(u"t"_qs);
    v.montantTotal = 6000.0;
    // This flag is what changes the outcome: the server already has the sale, so the debt, the
    // line and the sold unit must all stay as they are.
    v.synced = true;
    base.r().insertVente(v);
    base.r().insertLigneVente(LocalLignesVenteCompanion::insert(u"v"_qs, 6000));
    base.r().marquerUniteVendue(u"u"_qs, u"v"_qs);

    // The call still returns true although it leaves the sale in place: true means that the
    // incident was dealt with, not that something was deleted.
    EXPECT_TRUE(Nettoyages::abandonnerElement(base.r(), incident(u"vente"_qs, u"v"_qs), 5));
    EXPECT_DOUBLE_EQ(OperationsTiers::getTier(base.r(), u"t"_qs)->soldeDu, 6000);
    EXPECT_EQ(compter(u"local_lignes_vente"_qs), 1);
    EXPECT_EQ(compter(u"local_produit_unites"_qs, u"statut = 'VENDU'"_qs), 1);
}

TEST_F(NettoyagesTest, abandonnerUnProduitEmporteSesUnitesMouvementsEtConditionnements)
{
    produit(u"p"_qs, false);
    // A product already sent, given up in the same way, to show that it keeps its row and its
    // packaging.
    produit(u"envoye"_qs, true);
    base.r().upsertUnite(LocalProduitUnitesCompanion::insert(u"u"_qs, u"b1"_qs, u"p"_qs, u"S1"_qs));
    // The movement is written and its 5 units applied to the stock of p; it has to disappear with
    // the product, as does the unit u.
    base.r().appliquerMouvementStock(
        LocalMouvementsStockCompanion::insert(u"m"_qs, u"b1"_qs, u"p"_qs, u"ENTREE"_qs, 5, u"Achat"_qs, u"Awa"_qs), u"p"_qs, 5);
    EXPECT_TRUE(Nettoyages::abandonnerElement(base.r(), incident(u"produit"_qs, u"p"_qs), 0));
    EXPECT_TRUE(Nettoyages::abandonnerElement(base.r(), incident(u"produit"_qs, u"envoye"_qs), 0));
    EXPECT_EQ(compter(u"local_produits"_qs), 1);
    EXPECT_EQ(compter(u"local_conditionnements"_qs), 1);
    EXPECT_EQ(compter(u"local_conditionnements"_qs, u"produit_id = 'envoye'"_qs), 1);
    EXPECT_EQ(compter(u"local_produit_unites"_qs), 0);
    EXPECT_EQ(compter(u"local_mouvements_stock"_qs), 0);
}

TEST_F(NettoyagesTest, abandonnerUneUniteUnMouvementOuUneSuppression)
{
    produit(u"tel"_qs, true, u"b1"_qs, 2);
    base.r().upsertUnite(LocalProduitUnitesCompanion::insert(u"u"_qs, u"b1"_qs, u"tel"_qs, u"S1"_qs));
    auto vendue = LocalProduitUnitesCompanion::insert(u"uv"_qs, u"b1"_qs, u"tel"_qs, u"S2"_qs);
    vendue.statut = u"VENDU"_qs;
    base.r().upsertUnite(vendue);
    EXPECT_TRUE(Nettoyages::abandonnerElement(base.r(), incident(u"unite"_qs, u"u"_qs), 0));
    EXPECT_TRUE(Nettoyages::abandonnerElement(base.r(), incident(u"unite"_qs, u"uv"_qs), 0));
    // Two units are given up but the stock only falls from 2 to 1: the one already VENDU must not
    // be taken off a second time.
    EXPECT_EQ(base.r().getProduitsByBoutique(u"b1"_qs).front().stockActuel, 1);
    EXPECT_EQ(compter(u"local_produit_unites"_qs), 0);

    base.r().signalerIncident(u"b1"_qs, u"d"_qs, u"L"_qs, u"M"_qs, u"depense"_qs, false, QDateTime::currentDateTime());
    // Kinds of element that cannot be given up: an expense, an informative incident, a session and
    // a table order. Each call must return false.
    for (const IncidentSync &refuse : {incident(u"depense"_qs, u"d"_qs), incident(u"mouvement"_qs, u"m"_qs, true),
                                        incident(u"session"_qs, u"s"_qs), incident(u"commande_table"_qs, u"c"_qs)})
        EXPECT_FALSE(Nettoyages::abandonnerElement(base.r(), refuse, 0)) << refuse.type.toStdString();
    // The refused expense keeps its incident, so a refusal leaves the user's list as it was.
    EXPECT_EQ(compter(u"local_sync_incidents"_qs), 1);
}

} // namespace
