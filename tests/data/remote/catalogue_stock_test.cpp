/*
 * Checks the product, category, serial-numbered unit and stock movement clients against a fake
 * server. The body tests centre on the difference between leaving a key out, which leaves the
 * value alone, and sending null, which clears it. The paging tests count the requests made and
 * compare the records gathered with the "complete" flag. The remaining tests fix which failures
 * come through as raw HTTP errors and which are mapped to application exceptions, and how strictly
 * answers are read.
 */
#include "remote_fixture.h"

#include "core/errors/app_exception.h"
#include "core/errors/server_error.h"
#include "core/json/json_format_error.h"
#include "data/remote/categories_api.h"
#include "data/remote/mouvements_stock_api.h"
#include "data/remote/produit_unites_api.h"
#include "data/remote/produits_api.h"

using namespace Kovalu;
using namespace Kovalu::Remote;
using Kovalu::Testing::await;

namespace {

const QJsonObject kProduit{{"id", "p1"}, {"boutique_id", "b1"}, {"nom", "Savon"}, {"stock_actuel", 4},
                           {"stock_alerte", 1}, {"prix_vente_suggere", 500}, {"prix_achat_moyen", 300}};
const QJsonObject kCategorie{{"id", "c1"}, {"boutique_id", "b1"}, {"nom", "Boissons"}};

// The index goes into both the id and the serial number, so records from different pages never
// look alike.
QJsonObject unite(int i)
{
    return {{"id", QStringLiteral("u%1").arg(i)}, {"boutique_id", "b1"}, {"produit_id", "p1"},
            {"numero_serie", QStringLiteral("IMEI%1").arg(i)}, {"statut", "DISPONIBLE"}};
}

QJsonObject mouvement(int i)
{
    return {{"id", QStringLiteral("m%1").arg(i)}, {"type_mouvement", "ENTREE"}, {"quantite", 3},
            {"date_mouvement", "2025-03-09T08:00:00Z"}};
}

class RemoteCatalogueTest : public Testing::RemoteTest {
protected:
    ProduitsApi produits{http};
    CategoriesApi categories{http};
    ProduitUnitesApi unites{http};
    MouvementsStockApi mouvements{http};

    // Answers pages of `total` records built by `record`, honouring "offset" and "limit".
    void pages(const QString &chemin, int total, std::function<QJsonObject(int)> record)
    {
        // The handler runs after pages() has returned, so it holds its own copies of total and
        // record; references would dangle.
        server.on("GET", api(chemin), [total, record](const Testing::FakeServer::Request &r) {
            // A missing parameter converts to 0, so a request without "limit" would get an empty
            // page.
            const int offset = r.query.queryItemValue("offset").toInt();
            const int limit = r.query.queryItemValue("limit").toInt();
            QJsonArray page;
            // With 2500 records, offset 2000 and limit 1000 the loop runs from 2000 to 2499 and
            // gives a short page of 500. An offset at or past the total gives an empty page.
            for (int i = offset; i < std::min(total, offset + limit); ++i) {
                page.append(record(i));
            }
            return Testing::FakeServer::json(200, page);
        });
    }
};

// An update sends null for four unset fields: category, image, barcode and unit. Other unset
// fields are left out, so a caller who omits one of those four clears it on the server instead of
// keeping it.
TEST_F(RemoteCatalogueTest, ProductUpdateKeepsOnlyTheNullsThatClearAValue)
{
    repond("PATCH", "/produits/p1", kProduit);
    Models::ProduitUpdateRequest modification{.nom = "Savon", .prixVenteSuggere = 550, .stockAlerte = 2};
    await(produits.updateProduit("p1", modification));
    const QJsonObject envoye = corps();
    EXPECT_TRUE(envoye.value("code_barre").isNull() && envoye.contains("code_barre"));
    for (const char *cle : {"categorie_id", "image_url", "code_barre", "unite"}) {
        EXPECT_TRUE(envoye.contains(cle)) << cle;
    }
    for (const char *cle : {"stock_actuel", "prix_achat_moyen", "conditionnements", "facteur_conversion"}) {
        EXPECT_FALSE(envoye.contains(cle)) << cle;
    }
    EXPECT_EQ(envoye.value("nom"), "Savon");
    EXPECT_EQ(envoye.value("stock_alerte"), 2);

    // The current stock is left out even when the caller sets it, so this call cannot change a
    // quantity. The body builder is static and can be checked without a request.
    modification.stockActuel = 99;
    EXPECT_FALSE(ProduitsApi::corpsModification(modification).contains("stock_actuel"));
}

// The flag changerCategorie decides whether the category is sent at all. With the flag and no
// categorieId the key goes out as null, which removes the category; with "c2" it goes out as "c2";
// without the flag there is no key.
TEST_F(RemoteCatalogueTest, BulkEditBodies)
{
    const QList<std::pair<ModificationGroupee, QJsonObject>> cas{
        {{.boutiqueId = "b1", .ids = {"p1", "p2"}, .prixVenteSuggere = 750},
         {{"boutique_id", "b1"}, {"ids", QJsonArray{"p1", "p2"}}, {"prix_vente_suggere", 750}}},
        {{.boutiqueId = "b1", .changerCategorie = true, .ids = {"p1"}},
         {{"boutique_id", "b1"}, {"ids", QJsonArray{"p1"}}, {"categorie_id", QJsonValue::Null}}},
        {{.boutiqueId = "b1", .categorieId = "c2", .changerCategorie = true, .ids = {"p1"}, .prixAchatMoyen = 12.5,
          .stockAlerte = 3},
         {{"boutique_id", "b1"}, {"ids", QJsonArray{"p1"}}, {"prix_achat_moyen", 12.5}, {"stock_alerte", 3},
          {"categorie_id", "c2"}}},
    };
    for (const auto &[modification, attendu] : cas) {
        server.clearRequests();
        // The call returns the "introuvables" list of the answer, here "p9", which was not among
        // the ids sent.
        repond("POST", "/produits/modifier-plusieurs", QJsonObject{{"introuvables", QJsonArray{"p9"}}});
        EXPECT_EQ(await(produits.modifierPlusieurs(modification)), QStringList{"p9"});
        EXPECT_EQ(corps(), attendu);
    }
    // An answer without the "introuvables" key means an empty list, not a reading error.
    repond("POST", "/produits/modifier-plusieurs", QJsonObject{});
    EXPECT_TRUE(await(produits.modifierPlusieurs({.boutiqueId = "b1"})).isEmpty());
}

// Creating a product and listing movements give mapped exceptions, while deleting a product and
// listing categories let the HTTP error through. A caller therefore has to catch a different type
// depending on the call.
TEST_F(RemoteCatalogueTest, ProductFailuresAreMappedExceptDeletion)
{
    repond("POST", "/produits/", QJsonObject{{"detail", "Code-barres déjà utilisé"}}, 409);
    try {
        await(produits.createProduit({.id = "p1", .boutiqueId = "b1", .nom = "Savon"}));
        FAIL();
    } catch (const Core::ConflictException &conflit) {
        EXPECT_EQ(conflit.message(), "Code-barres déjà utilisé");
    }
    repond("DELETE", "/produits/p1", QJsonObject{{"detail", "Not Found"}}, 404);
    EXPECT_THROW(await(produits.deleteProduit("p1")), Http::Error);
    repond("GET", "/mouvements-stock/", QJsonObject{}, 503);
    EXPECT_THROW(await(mouvements.lister("b1", 0)), Core::ServerException);
    repond("GET", "/categories/", QJsonObject{}, 500);
    EXPECT_THROW(await(categories.listCategories("b1")), Http::Error);
}

TEST_F(RemoteCatalogueTest, CategoryUpdateAddsParentAndColourOnlyWhenAsked)
{
    // For the colour and the parent, the boolean says whether to send the key and the optional
    // says with which value. An optional alone could not tell "leave as it is" from "clear": the
    // second row moves the category to no parent and sends null, while the first row sends neither
    // key.
    struct Cas {
        Models::CategorieUpdateRequest requete;
        bool changerCouleur;
        std::optional<QString> couleur;
        bool deplacer;
        std::optional<QString> parent;
        QJsonObject attendu;
    };
    const QList<Cas> cas{
        {{.nom = "Jus"}, false, std::nullopt, false, std::nullopt, {{"nom", "Jus"}}},
        {{}, false, std::nullopt, true, std::nullopt, {{"parent_id", QJsonValue::Null}}},
        {{}, true, "#FF0000", false, std::nullopt, {{"couleur", "#FF0000"}}},
        {{.poste = "BAR"}, true, std::nullopt, true, "c0",
         {{"poste", "BAR"}, {"parent_id", "c0"}, {"couleur", QJsonValue::Null}}},
        {{}, false, std::nullopt, false, std::nullopt, {}},
    };
    for (const Cas &c : cas) {
        server.clearRequests();
        repond("PATCH", "/categories/c1", kCategorie);
        await(categories.updateCategorie("c1", c.requete, c.changerCouleur, c.couleur, c.deplacer, c.parent));
        EXPECT_EQ(corps(), c.attendu);
    }
    server.clearRequests();
    repond("GET", "/categories/", QJsonArray{kCategorie});
    EXPECT_EQ(await(categories.listCategories("b1")).size(), 1);
    EXPECT_EQ(ordreQuery(), QStringList{"boutique_id=b1"});
}

TEST_F(RemoteCatalogueTest, UnitCalls)
{
    // The serial number contains a space and a slash and has to come back unchanged from the
    // query.
    repond("GET", "/produit-unites/scan", unite(1));
    EXPECT_EQ(await(unites.scanSerie("b1", "IMEI 1/2")).produitId, "p1");
    EXPECT_EQ(seule().query.queryItemValue("numero_serie"), "IMEI 1/2");
    EXPECT_EQ(ordreQuery(), (QStringList{"boutique_id=b1", "numero_serie=IMEI 1/2"}));

    server.clearRequests();
    repond("POST", "/produit-unites/", unite(1));
    // The serial number comes before the product in the arguments, and both are strings, so the
    // body check is what catches a swap.
    await(unites.createUnite("b1", "IMEI1", "p1"));
    EXPECT_EQ(corps(), (QJsonObject{{"boutique_id", "b1"}, {"produit_id", "p1"}, {"numero_serie", "IMEI1"}}));

    server.clearRequests();
    repond("POST", "/produit-unites/", QJsonObject{{"detail", "Numéro déjà connu"}}, 409);
    // Unlike product creation, a conflict here stays an HTTP error with its status 409.
    try {
        await(unites.createUnite("b1", "IMEI1", "p1"));
        FAIL();
    } catch (const Http::Error &echec) {
        EXPECT_EQ(echec.status(), 409);
    }
}

TEST_F(RemoteCatalogueTest, UnitPagesOf1000UntilAShortPage)
{
    // A full page cannot show that it is the last one, so exactly 1000 records cost a second
    // request, which comes back empty. With 999 the first page is already short and one request is
    // enough; 2500 takes pages of 1000, 1000 and 500.
    for (const auto &[total, requetes] : QList<std::pair<int, int>>{{0, 1}, {999, 1}, {1000, 2}, {2500, 3}}) {
        SCOPED_TRACE(total);
        server.clearRequests();
        pages("/produit-unites/", total, unite);
        const auto liste = await(unites.listToutesUnites("b1"));
        EXPECT_EQ(liste.elements.size(), total);
        EXPECT_TRUE(liste.complete);
        const auto recues = server.requests();
        ASSERT_EQ(recues.size(), requetes);
        for (int i = 0; i < recues.size(); ++i) {
            EXPECT_EQ(recues[i].query.queryItemValue("limit"), "1000");
            EXPECT_EQ(recues[i].query.queryItemValue("offset"), QString::number(i * 1000));
        }
    }
    // After the row with 2500 records the latest request is the third one, hence offset 2000.
    EXPECT_EQ(ordreQuery(), (QStringList{"boutique_id=b1", "limit=1000", "offset=2000"}));
}

TEST_F(RemoteCatalogueTest, MovementPagesStopAfterTenOrAShortPage)
{
    // Pages hold 200 records. 400 records need a third, empty page to end the reading, whereas
    // 5000 stop at the tenth request with 10 × 200 = 2000 read and the list marked incomplete.
    for (const auto &[total, requetes, lus] : QList<std::tuple<int, int, int>>{{150, 1, 150}, {400, 3, 400}, {5000, 10, 2000}}) {
        SCOPED_TRACE(total);
        server.clearRequests();
        pages("/mouvements-stock/", total, mouvement);
        const auto liste = await(mouvements.listerRecents("b1"));
        EXPECT_EQ(liste.elements.size(), lus);
        EXPECT_EQ(liste.complete, total < 2000);
        EXPECT_EQ(server.requests().size(), requetes);
        EXPECT_EQ(server.requests().last().query.queryItemValue("limit"), "200");
    }
}

// Since each page is full, the short-page rule alone would never end this reading. The second
// answer adds nothing new, so the client stops after two requests, keeps the first 1000 records
// and reports the list as incomplete.
TEST_F(RemoteCatalogueTest, ServerIgnoringTheOffsetEndsThePaging)
{
    // Always the same full page, whatever the offset.
    server.on("GET", api("/produit-unites/"), [](const Testing::FakeServer::Request &) {
        QJsonArray page;
        for (int i = 0; i < ProduitUnitesApi::kTaillePage; ++i) {
            page.append(unite(i));
        }
        return Testing::FakeServer::json(200, page);
    });
    const auto liste = await(unites.listToutesUnites("b1"));
    EXPECT_EQ(liste.elements.size(), 1000);
    EXPECT_FALSE(liste.complete);
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(RemoteCatalogueTest, MovementReader)
{
    const MouvementStockDistant lu = MouvementStockDistant::fromJson(mouvement(1));
    EXPECT_EQ(lu.quantite, 3);
    // Missing texts read as empty strings, while a missing product id stays an empty optional.
    EXPECT_EQ(lu.motif, "");
    EXPECT_EQ(lu.produitNom, "");
    EXPECT_FALSE(lu.produitId.has_value());
    EXPECT_EQ(lu.dateMouvement, QDateTime(QDate(2025, 3, 9), QTime(8, 0), Qt::UTC));

    // One movement whose quantity is written as a real, even a whole one, fails its whole page.
    const QByteArray kPremier = R"({"id":"m0","type_mouvement":"SORTIE","quantite":2,"date_mouvement":"2025-03-09T08:00:00Z"})";
    // The pages are raw text because a QJsonObject gives no control over how a number is spelled.
    // The refused rows cover a fraction, a space before the colon, an exponent and a key with an
    // escaped letter, which is still "quantite" in JSON. The accepted row has a real number under
    // another key and a look-alike inside a string, so a plain text search for the key would
    // wrongly refuse it.
    const QList<std::pair<QByteArray, bool>> pagesEcrites{
        {R"({"id":"m1","type_mouvement":"SORTIE","quantite":3.5,"date_mouvement":"2025-03-09T08:00:00Z"})", true},
        {R"({"id":"m1","type_mouvement":"SORTIE","quantite" : 3.0,"date_mouvement":"2025-03-09T08:00:00Z"})", true},
        {R"({"id":"m1","type_mouvement":"SORTIE","quantite":3E0,"date_mouvement":"2025-03-09T08:00:00Z"})", true},
        {R"({"id":"m1","type_mouvement":"SORTIE","quanti\u0074e":-1.0,"date_mouvement":"2025-03-09T08:00:00Z"})", true},
        {R"({"id":"m1","type_mouvement":"SORTIE","quantite":-3,"motif":"quantite\":3.0","prix":1.5,
             "date_mouvement":"2025-03-09T08:00:00Z"})", false},
    };
    for (const auto &[ecrit, refuse] : pagesEcrites) {
        SCOPED_TRACE(ecrit.toStdString());
        const QByteArray page = "[" + kPremier + "," + ecrit + "]";
        server.on("GET", api("/mouvements-stock/"), [page](const Testing::FakeServer::Request &) {
            return Testing::FakeServer::text(200, page, "application/json");
        });
        if (refuse)
            EXPECT_THROW(await(mouvements.lister("b1", 0)), Kovalu::Json::JsonFormatError);
        else
            EXPECT_EQ(await(mouvements.lister("b1", 0)).value(1).quantite, -3);
    }
    // Removes one required key at a time, so each of the four is shown to be required on its own.
    for (const char *cle : {"id", "type_mouvement", "quantite", "date_mouvement"}) {
        QJsonObject sans = mouvement(1);
        sans.remove(cle);
        EXPECT_THROW(MouvementStockDistant::fromJson(sans), Kovalu::Json::JsonFormatError) << cle;
    }
    QJsonObject texte = mouvement(1);
    texte.insert("quantite", "3");
    EXPECT_THROW(MouvementStockDistant::fromJson(texte), Kovalu::Json::JsonFormatError);
}

} // namespace

// Reading is lenient on counts and strict on shape: 7.9 is cut to 7, the text "3" reads as 3, and
// a missing count is 0. Of a date with a time only the day is kept.
TEST_F(RemoteCatalogueTest, SalesPerDayAreReadDayByDayAndAnyOtherShapeFails)
{
    repond("GET", "/mouvements-stock/ventes-par-jour",
           QJsonArray{QJsonObject{{"date", "2025-03-09"}, {"nb_articles", 7.9}, {"nb_ventes", "3"}},
                      QJsonObject{{"date", "2025-03-08T10:00:00"}, {"nb_articles", 2}}});
    const auto jours = await(mouvements.ventesParJour("b1"));
    EXPECT_EQ(seule().query.queryItemValue("boutique_id"), "b1");
    ASSERT_EQ(jours.size(), 2);
    EXPECT_EQ(jours[0], (VentesJourDistant{.jour = QDate(2025, 3, 9), .articles = 7, .ventes = 3}));
    EXPECT_EQ(jours[1], (VentesJourDistant{.jour = QDate(2025, 3, 8), .articles = 2, .ventes = 0}));

    // An empty answer means no sales, not an unreadable one.
    repondVide("GET", "/mouvements-stock/ventes-par-jour");
    EXPECT_TRUE(await(mouvements.ventesParJour("b1")).isEmpty());

    // The refused shapes are an object instead of a list, an entry that is not an object, and a
    // date that cannot be read. Inside this loop corps is the answer value and hides the corps()
    // helper used elsewhere.
    for (const QJsonValue &corps : {QJsonValue(QJsonObject{{"date", "2025-03-09"}}), QJsonValue(QJsonArray{1}),
                                    QJsonValue(QJsonArray{QJsonObject{{"date", "hier"}}})}) {
        repond("GET", "/mouvements-stock/ventes-par-jour", corps);
        EXPECT_THROW(await(mouvements.ventesParJour("b1")), Json::JsonFormatError);
    }
    repond("GET", "/mouvements-stock/ventes-par-jour", QJsonObject{}, 503);
    EXPECT_THROW(await(mouvements.ventesParJour("b1")), Core::AppException);
}
