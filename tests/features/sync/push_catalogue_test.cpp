// The push of products, serial units and unit deletions against the contract server: refused
// barcodes and categories dropped, the starting stock, units adopted or removed on a known serial
// number, and deletions the server finds gone or keeps.
#include "sync_fixture.h"

#include "data/local/catalogue_operations.h"
#include "features/sync/push_catalogue.h"

using namespace Kovalu;
using namespace Kovalu::Testing;
using Panne = ContractServer::Panne;

namespace {

// Adds serial units to SyncFixture: one helper writes a unit that still has to be pushed, the
// other reads back what a product has left on the device, sold units included.
class PushCatalogueTest : public SyncFixture {
protected:
    void uniteLocale(const QString &id, const QString &produit, const QString &serie, bool vendue = false)
    {
        auto unite = Local::LocalProduitUnitesCompanion::insert(id, QStringLiteral("b1"), produit, serie);
        unite.statut = vendue ? QStringLiteral("VENDU") : QStringLiteral("DISPONIBLE");
        unite.dateCreation = QDateTime(QDate(2025, 3, 9), QTime(8, 0));
        // An unsynced row is what the push looks for; a unit marked as synced would be taken for
        // one the server already has.
        unite.synced = false;
        await(db()->upsertUnite(unite));
    }
    std::vector<Local::LocalProduitUnite> unitesLocales(const QString &produit)
    {
        return await(db()->executer([produit](Local::Requetes &r) { return r.getToutesUnitesByProduit(produit); }));
    }
};

// The server holds barcode 6001 on another product and knows cat-epicerie but not cat-perdue. A
// refusal costs a product only the field at fault, then it is sent again, so an optional detail
// does not keep it, or the units and sales that depend on it, waiting.
TEST_F(PushCatalogueTest, UnCodeBarrePrisEtUneCategorieInconnueSontRetiresUneFoisChacun)
{
    serveur.ajouterProduit(QStringLiteral("b1"), {.id = "biscuit", .nom = "Biscuit", .codeBarre = "6001"});
    serveur.ajouterCategorie(QStringLiteral("b1"), {.id = "cat-epicerie", .nom = "Épicerie"});
    produitNouveau(QStringLiteral("code-pris"), 5, QStringLiteral("6001"), QStringLiteral("cat-epicerie"));
    produitNouveau(QStringLiteral("les-deux"), 5, QStringLiteral("6001"), QStringLiteral("cat-perdue"));

    EXPECT_EQ(push(), 2);
    // The first product takes two requests: refused for its barcode, then taken. The second takes
    // three: refused for its barcode, refused for its category, then taken without either. More
    // than that would mean a field was dropped twice.
    EXPECT_EQ(serveur.requetes(QStringLiteral("POST"), QStringLiteral("/produits/")).size(), 2 + 3);
    const auto codePris = serveur.produit(QStringLiteral("code-pris"));
    ASSERT_TRUE(codePris);
    EXPECT_FALSE(codePris->codeBarre);
    EXPECT_EQ(codePris->categorieId, "cat-epicerie");
    EXPECT_FALSE(produitLu(QStringLiteral("code-pris"))->codeBarre) << "cleared here too";
    EXPECT_EQ(produitLu(QStringLiteral("code-pris"))->categorieId, "cat-epicerie");
    const auto lesDeux = produitLu(QStringLiteral("les-deux"));
    EXPECT_TRUE(lesDeux->synced);
    EXPECT_FALSE(lesDeux->codeBarre);
    EXPECT_FALSE(lesDeux->categorieId);
    EXPECT_TRUE(incidents().empty());
}

// A refusal that dropping the barcode or category cannot cure is not retried within the pass. The
// product waits with an incident, and its unit is not even sent, since the server does not know
// the product it belongs to.
TEST_F(PushCatalogueTest, UnProduitRefuseDevientUnIncidentEtSesUnitesAttendent)
{
    serveur.programmer(QStringLiteral("POST"), QStringLiteral("/produits/"), Panne::refus(422, QStringLiteral("Prix de vente manquant.")));
    produitNouveau(QStringLiteral("tel-neuf"), 1);
    uniteLocale(QStringLiteral("u1"), QStringLiteral("tel-neuf"), QStringLiteral("IMEI-9"));

    EXPECT_EQ(push(), 0);
    const auto liste = incidents();
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste.front().cle, "produit:tel-neuf");
    EXPECT_EQ(liste.front().libelle, "Le produit « tel-neuf »");
    EXPECT_EQ(liste.front().message, "Prix de vente manquant.");
    EXPECT_TRUE(serveur.requetes(QStringLiteral("POST"), QStringLiteral("/produit-unites/")).isEmpty());

    EXPECT_EQ(push(), 2) << "the product, then its unit";
    EXPECT_TRUE(incidents().empty());
    EXPECT_EQ(serveur.unites().size(), 1);
}

// The starting stock leaves out the waiting changes, which reach the server on their own: once
// they have, the server holds what the device holds. Never below 0.
TEST_F(PushCatalogueTest, LeStockDeDepartLaisseDeCoteLesChangementsEnAttente)
{
    // Three sales of 2 bring the local stock from 10 to 4. The creation adds those 6 back and
    // sends 10, and the sales then take the server down to 4. Sending 4 would make the server
    // subtract them twice and end at -2.
    produitNouveau(QStringLiteral("vendu"), 10);
    for (int i = 0; i < 3; ++i)
        vendre({.id = QStringLiteral("v%1").arg(i), .lignes = {{"vendu", 2}}});
    // The waiting entry of 6 brings -2 to 4 on the device. Leaving it out gives 4 - 6 = -2, which
    // is sent as 0.
    produitNouveau(QStringLiteral("survendu"), -2);
    mouvementLocal(QStringLiteral("m1"), QStringLiteral("survendu"), QStringLiteral("ENTREE"), 6, QDateTime(QDate(2025, 3, 9), QTime(9, 0)));

    ASSERT_EQ(produitLu(QStringLiteral("vendu"))->stockActuel, 4);
    ASSERT_EQ(produitLu(QStringLiteral("survendu"))->stockActuel, 4);
    push();
    std::map<QString, int> departs;
    for (const auto &r : serveur.requetes(QStringLiteral("POST"), QStringLiteral("/produits/"))) {
        const QJsonObject corps = r.json().toObject();
        departs[corps.value("id").toString()] = corps.value("stock_actuel").toInt();
    }
    EXPECT_EQ(departs[u"vendu"_qs], 10);
    EXPECT_EQ(departs[u"survendu"_qs], 0) << "4 less the waiting entry of 6, not -2";
    EXPECT_EQ(serveur.produit(QStringLiteral("vendu"))->stockActuel, 4);
    EXPECT_EQ(enAttente(), 0);
}

TEST_F(PushCatalogueTest, LaDemandeDeCreationPorteLeProduitEtSesNiveaux)
{
    auto p = Local::LocalProduitsCompanion::insert(QStringLiteral("eau"), QStringLiteral("b1"), QStringLiteral("Eau 1,5 L"));
    p.prixAchatMoyen = 250.0;
    p.prixVenteSuggere = 400.0;
    p.prixGrossiste = std::optional(350.0);
    p.stockActuel = 24;
    p.stockAlerte = 6;
    p.unite = std::optional(u"bouteille"_qs);
    p.synced = false;
    await(db()->upsertProduit(p));
    std::vector<Local::LocalConditionnementsCompanion> niveaux;
    // The levels are written with the larger factor first, so the order checked below, pack (6)
    // before carton (12), must come from the push and not from the order of insertion.
    for (const auto &[id, facteur, prix] : {std::tuple{"carton", 12, 4500.0}, std::tuple{"pack", 6, 2300.0}}) {
        Local::LocalConditionnementsCompanion c;
        c.id = QString::fromLatin1(id);
        c.boutiqueId = QStringLiteral("b1");
        c.produitId = QStringLiteral("eau");
        c.nom = QString::fromLatin1(id);
        c.facteur = qint64(facteur);
        c.prixVente = prix;
        niveaux.push_back(c);
    }
    await(db()->remplacerConditionnements(QStringLiteral("eau"), niveaux));

    EXPECT_EQ(push(), 1);
    const auto requetes = serveur.requetes(QStringLiteral("POST"), QStringLiteral("/produits/"));
    // A single request creates the product and its levels together.
    ASSERT_EQ(requetes.size(), 1);
    const QJsonObject corps = requetes.front().json().toObject();
    QStringList cles = corps.keys();
    cles.sort();
    // The exact set of keys is fixed here. A product without a barcode leaves code_barre out
    // altogether, whereas a missing category is sent as null. The levels differ from the product:
    // each sent level checked below keeps its code_barre key although none was given.
    EXPECT_EQ(cles, (QStringList{"boutique_id", "categorie_id", "conditionnements", "gere_par_serie", "id", "nom",
                                 "prix_achat_moyen", "prix_grossiste", "prix_vente_suggere", "stock_actuel", "stock_alerte",
                                 "suivi_stock", "unite"}));
    EXPECT_TRUE(corps.value("categorie_id").isNull());
    EXPECT_EQ(corps.value("prix_grossiste").toDouble(), 350);
    EXPECT_EQ(corps.value("unite").toString(), "bouteille");
    const QJsonArray envoyes = corps.value("conditionnements").toArray();
    ASSERT_EQ(envoyes.size(), 2);
    EXPECT_EQ(envoyes[0].toObject().value("id").toString(), "pack") << "by increasing factor";
    EXPECT_EQ(envoyes[0].toObject().value("facteur").toInt(), 6);
    EXPECT_TRUE(envoyes[0].toObject().contains("code_barre"));
    EXPECT_EQ(envoyes[1].toObject().value("prix_vente").toDouble(), 4500);
}

// A serial number the server knows on the same product: the device takes the server's unit,
// whether the server answers the creation as taken or refuses it as a conflict. Sold here stays sold.
class UniteConnueTest : public PushCatalogueTest, public ::testing::WithParamInterface<bool> {};

// The unit exists twice under one serial number: u-srv for sale on the server, u-loc sold on the
// device. One row must remain, with the server's id so that both sides name the same unit, and
// with the local VENDU, or a phone already sold would be offered again.
TEST_P(UniteConnueTest, LUniteDuMemeProduitEstAdopteeEtResteVendue)
{
    produitServeur(QStringLiteral("b1"), QStringLiteral("tel"), 2);
    produitLocal(QStringLiteral("tel"), 2);
    serveur.ajouterUnite({.id = "u-srv", .boutiqueId = "b1", .produitId = "tel", .numeroSerie = "IMEI-5", .statut = "DISPONIBLE"});
    uniteLocale(QStringLiteral("u-loc"), QStringLiteral("tel"), QStringLiteral("IMEI-5"), true);
    // With false the contract server answers the creation itself; with true the 409 is forced, and
    // the push has to find the unit that holds the number. Both ways count as 1.
    if (GetParam())
        serveur.programmer(QStringLiteral("POST"), QStringLiteral("/produit-unites/"),
                           Panne::refus(409, QStringLiteral("Ce numéro de série est déjà enregistré.")));

    EXPECT_EQ(push(), 1);
    const auto unites = unitesLocales(QStringLiteral("tel"));
    ASSERT_EQ(unites.size(), 1u);
    EXPECT_EQ(unites.front().id, "u-srv");
    EXPECT_EQ(unites.front().statut, "VENDU");
    EXPECT_TRUE(unites.front().synced);
    EXPECT_EQ(serveur.unites().size(), 1);
    EXPECT_TRUE(incidents().empty());
}

INSTANTIATE_TEST_SUITE_P(Unites, UniteConnueTest, ::testing::Bool());

// Here the server has both serial numbers on riz, not on tel, so its units cannot be adopted. The
// local rows are removed, each with a notice, and nothing is counted or left waiting.
TEST_F(PushCatalogueTest, UnNumeroDUnAutreProduitRetireLUniteDeCeTelephone)
{
    produitServeur(QStringLiteral("b1"), QStringLiteral("tel"), 2);
    produitLocal(QStringLiteral("tel"), 2);
    serveur.ajouterUnite({.id = "u-a", .boutiqueId = "b1", .produitId = "riz", .numeroSerie = "IMEI-7", .statut = "DISPONIBLE"});
    serveur.ajouterUnite({.id = "u-b", .boutiqueId = "b1", .produitId = "riz", .numeroSerie = "IMEI-8", .statut = "DISPONIBLE"});
    uniteLocale(QStringLiteral("u-dispo"), QStringLiteral("tel"), QStringLiteral("IMEI-7"));
    uniteLocale(QStringLiteral("u-vendue"), QStringLiteral("tel"), QStringLiteral("IMEI-8"), true);

    EXPECT_EQ(push(), 0);
    EXPECT_TRUE(unitesLocales(QStringLiteral("tel")).empty());
    // The sold unit had already left the stock when it was sold, so removing its row must not
    // lower the stock again: 2 - 1 = 1, not 0.
    EXPECT_EQ(produitLu(QStringLiteral("tel"))->stockActuel, 2 - 1) << "only the unit that was for sale";
    const auto avis = incident(QStringLiteral("unite:u-dispo"));
    ASSERT_TRUE(avis);
    EXPECT_TRUE(avis->informatif);
    EXPECT_EQ(avis->libelle, "L'IMEI IMEI-7");
    EXPECT_EQ(avis->message, "ce numéro est déjà enregistré sur un autre produit : il a été retiré de ce téléphone.");
    EXPECT_TRUE(incident(QStringLiteral("unite:u-vendue")));
    EXPECT_EQ(enAttente(), 0);
}

TEST_F(PushCatalogueTest, LesSuppressionsFaitesDisparuesOuRefusees)
{
    produitServeur(QStringLiteral("b1"), QStringLiteral("tel"), 2);
    produitLocal(QStringLiteral("tel"), 2);
    serveur.ajouterUnite({.id = "u-ok", .boutiqueId = "b1", .produitId = "tel", .numeroSerie = "IMEI-1", .statut = "DISPONIBLE"});
    serveur.ajouterUnite({.id = "u-vendue", .boutiqueId = "b1", .produitId = "tel", .numeroSerie = "IMEI-2", .statut = "VENDU"});
    // The third unit, u-partie, exists only on the device, so its deletion meets a server that no
    // longer has it. The rows are marked synced to keep them from being pushed as new units; only
    // their deletion is to leave.
    for (const auto &[id, serie] : {std::pair{"u-ok", "IMEI-1"}, std::pair{"u-vendue", "IMEI-2"}, std::pair{"u-partie", "IMEI-3"}}) {
        auto unite = Local::LocalProduitUnitesCompanion::insert(QString::fromLatin1(id), "b1", "tel", QString::fromLatin1(serie));
        unite.synced = true;
        await(db()->upsertUnite(unite));
        await(db()->demanderSuppressionUnite(*await(db()->getUniteBySerie("b1", QString::fromLatin1(serie)))));
    }

    // Only u-ok counts as deleted. The sold unit and the missing one add nothing to the count, yet
    // their requests are closed too, as the empty list below shows: neither would end differently
    // if asked again.
    EXPECT_EQ(push(), 1);
    EXPECT_TRUE(await(db()->getUnitesASupprimer(QStringLiteral("b1"))).empty());
    QStringList restantes;
    for (const auto &u : serveur.unites())
        restantes << u.id;
    EXPECT_EQ(restantes, QStringList{"u-vendue"});
    const auto liste = incidents();
    ASSERT_EQ(liste.size(), 1u) << "the unit gone already leaves nothing";
    EXPECT_EQ(liste.front().cle, "suppression_unite:u-vendue");
    EXPECT_TRUE(liste.front().informatif);
    EXPECT_EQ(liste.front().libelle, "La suppression de l'IMEI IMEI-2");
    EXPECT_EQ(liste.front().message, "Cette unité a été vendue : elle reste enregistrée.");
}

// A 403 is not final, unlike the refusal for a sold unit: the request stays in the list and the
// incident is a blocking one. The server does not hold u-1, so without the programmed answer the
// deletion would be settled as already done.
TEST_F(PushCatalogueTest, UneSuppressionEnPanneResteDemandee)
{
    auto unite = Local::LocalProduitUnitesCompanion::insert("u-1", "b1", "riz", "IMEI-1");
    unite.synced = true;
    await(db()->upsertUnite(unite));
    await(db()->demanderSuppressionUnite(*await(db()->getUniteBySerie("b1", "IMEI-1"))));
    serveur.programmer(QStringLiteral("DELETE"), QStringLiteral("/produit-unites/u-1"), Panne::refus(403, QStringLiteral("Réservé au gérant.")));

    EXPECT_EQ(push(), 0);
    EXPECT_EQ(await(db()->getUnitesASupprimer(QStringLiteral("b1"))).size(), 1u);
    const auto refus = incident(QStringLiteral("suppression_unite:u-1"));
    ASSERT_TRUE(refus);
    EXPECT_FALSE(refus->informatif);
    EXPECT_EQ(refus->message, "Réservé au gérant.");
}

} // namespace
