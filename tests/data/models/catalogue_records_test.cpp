// Products, packaging levels, categories and the pulled catalogue.
#include "core/json/json_format_error.h"
#include "data/models/categorie_model.h"
#include "data/models/conditionnement_model.h"
#include "data/models/produit_model.h"
#include "data/models/sync_pull_response.h"

#include <gtest/gtest.h>

#include "support/json_test_helpers.h"

namespace {

using namespace Kovalu::Models;
using Kovalu::Testing::object;

// The fields needed for a product to be read. The marker sits just before the closing brace, so an
// extra fragment must start with a comma. Some rows repeat a key already present, such as
// stock_actuel 12.7 after 4, and rely on the later value being the one kept.
constexpr auto kProduit = R"({"id": "p1", "boutique_id": "b1", "nom": "Riz", "stock_actuel": 4, "stock_alerte": 2 %1})";

QJsonObject produitWith(const char *extra)
{
    // The pointer from constData() stays valid during the call because the temporary byte array
    // lives until the end of the full expression.
    return object(QString::fromLatin1(kProduit).arg(QString::fromUtf8(extra)).toUtf8().constData());
}

TEST(ProduitModel, TolerantFieldsAndDefaults)
{
    // Each row brings its own check because the rows look at different fields.
    struct Case {
        const char *extra;
        std::function<void(const ProduitModel &)> check;
    };
    const Case cases[] = {
        {"", [](const ProduitModel &p) {
             // Absent flags do not share a default: serial tracking is off, but stock tracking is
             // on.
             EXPECT_FALSE(p.gereParSerie);
             EXPECT_TRUE(p.suiviStock);
             EXPECT_EQ(p.prixAchatMoyen, 0);
             EXPECT_TRUE(p.conditionnements.isEmpty());
             EXPECT_FALSE(p.categorieId);
         }},
        {R"(, "suivi_stock": null, "gere_par_serie": null)", [](const ProduitModel &p) {
             // Null is treated like an absent key, so stock tracking stays on and does not turn
             // false.
             EXPECT_TRUE(p.suiviStock);
             EXPECT_FALSE(p.gereParSerie);
         }},
        {R"(, "suivi_stock": "non", "gere_par_serie": " Oui ")", [](const ProduitModel &p) {
             // Flags may arrive as words; " Oui " counts as true, so surrounding spaces and case
             // are ignored.
             EXPECT_FALSE(p.suiviStock);
             EXPECT_TRUE(p.gereParSerie);
         }},
        {R"(, "suivi_stock": 0, "gere_par_serie": 1)", [](const ProduitModel &p) {
             EXPECT_FALSE(p.suiviStock);
             EXPECT_TRUE(p.gereParSerie);
         }},
        {R"(, "prix_achat_moyen": "1500", "prix_vente_suggere": 2000)", [](const ProduitModel &p) {
             // Prices are accepted as numbers or as numeric text.
             EXPECT_EQ(p.prixAchatMoyen, 1500);
             EXPECT_EQ(p.prixVenteSuggere, 2000);
         }},
        {R"(, "prix_achat_moyen": "abc", "prix_grossiste": "", "prix_revendeur": "1750.5")",
         [](const ProduitModel &p) {
             // Unreadable price text does not throw. The purchase price falls back to 0, while the
             // optional wholesale price becomes absent, which keeps "no price" apart from a price
             // of 0.
             EXPECT_EQ(p.prixAchatMoyen, 0);
             EXPECT_FALSE(p.prixGrossiste);
             EXPECT_EQ(p.prixRevendeur, 1750.5);
         }},
        {R"(, "stock_actuel": 12.7, "conditionnements": null, "autre": [1])", [](const ProduitModel &p) {
             // Fractional stock is truncated, not rounded: 12.7 gives 12. A null list of packaging
             // levels reads as empty, and the unknown key is ignored.
             EXPECT_EQ(p.stockActuel, 12);
             EXPECT_TRUE(p.conditionnements.isEmpty());
         }},
    };
    for (const Case &c : cases) {
        // The expectations run inside the lambdas, so without this trace a failure would not say
        // which fragment caused it.
        SCOPED_TRACE(c.extra);
        c.check(ProduitModel::fromJson(produitWith(c.extra)));
    }
}

TEST(ProduitModel, RefusesWrongTypes)
{
    // Stock is stricter than prices: the text "12" is refused for stock_actuel, though "1500" is
    // accepted as a price. One incomplete packaging level is enough to refuse the whole product.
    const char *bad[] = {
        R"(, "stock_actuel": "12")", R"(, "stock_alerte": null)", R"(, "categorie_id": 3)",
        R"(, "conditionnements": {})", R"(, "conditionnements": [1])", R"(, "conditionnements": [{"nom": "Sac"}])",
        R"(, "nom": null)",
    };
    for (const char *extra : bad) {
        EXPECT_THROW(ProduitModel::fromJson(produitWith(extra)), Kovalu::Json::JsonFormatError) << extra;
    }
}

TEST(ProduitModel, WritesEveryKeyAndRoundTrips)
{
    const ProduitModel produit{
        .id = "p1", .boutiqueId = "b1", .nom = "Bière", .prixAchatMoyen = 400, .prixVenteSuggere = 600,
        .stockActuel = 48, .stockAlerte = 12,
        .conditionnements = {ConditionnementModel{.id = "c1", .nom = "Casier", .facteur = 24, .prixVente = 13000,
                                                  .prixGrossiste = 12500}},
    };
    const QJsonObject written = produit.toJson();
    // The full product form writes unset optional fields as null, unlike the creation body tested
    // further down, which leaves several of them out.
    EXPECT_EQ(written, object(R"({"id": "p1", "boutique_id": "b1", "categorie_id": null, "nom": "Bière",
        "prix_achat_moyen": 400, "prix_vente_suggere": 600, "prix_grossiste": null, "prix_revendeur": null,
        "stock_actuel": 48, "stock_alerte": 12, "image_url": null, "code_barre": null, "gere_par_serie": false,
        "suivi_stock": true, "modele_id": null, "variante": null, "unite": null,
        "conditionnements": [{"id": "c1", "nom": "Casier", "facteur": 24, "prix_vente": 13000,
                              "prix_grossiste": 12500, "code_barre": null}]})"));
    EXPECT_EQ(ProduitModel::fromJson(written), produit);
    // An empty list is written as [] and never as null, even for a default-built product.
    EXPECT_EQ(ProduitModel{}.toJson().value(QStringLiteral("conditionnements")), QJsonArray());
}

TEST(ConditionnementModel, LeavesOutAbsentIdAndPricesAndCopiesWithId)
{
    const ConditionnementModel sansId{.nom = "Pack", .facteur = 6, .prixVente = 3500};
    // Three absent fields, two treatments: id and prix_grossiste are left out, while code_barre is
    // written as null.
    EXPECT_EQ(sansId.toJson(), object(R"({"nom": "Pack", "facteur": 6, "prix_vente": 3500, "code_barre": null})"));
    // withId() returns a copy, so sansId keeps no id and can still serve as the reference for the
    // name below.
    const ConditionnementModel avecId = sansId.withId(QStringLiteral("uuid-1"));
    EXPECT_EQ(avecId.id, QStringLiteral("uuid-1"));
    EXPECT_EQ(avecId.withId(QStringLiteral("x")).nom, sansId.nom);
    EXPECT_EQ(ConditionnementModel::fromJson(avecId.toJson()), avecId);
    // The factor is truncated, 6.9 to 6, the price text "3500" is converted, and the unreadable
    // wholesale price "x" becomes absent instead of 0.
    EXPECT_EQ(ConditionnementModel::fromJson(object(R"({"nom": "Pack", "facteur": 6.9, "prix_vente": "3500",
                                                       "prix_grossiste": "x"})")),
              (ConditionnementModel{.nom = "Pack", .facteur = 6, .prixVente = 3500}));
    // Tolerance covers odd values, not missing ones: a level that has just a name is refused.
    EXPECT_THROW(ConditionnementModel::fromJson(object(R"({"nom": "Pack"})")), Kovalu::Json::JsonFormatError);
}

TEST(ProduitRequests, CreateAndUpdateBodies)
{
    const ProduitCreateRequest create{.id = "p1", .boutiqueId = "b1", .nom = "Savon", .prixVenteSuggere = 250,
                                      .stockActuel = 10, .stockAlerte = 3};
    // The unset category is sent as null and the unset purchase price as 0, but the wholesale and
    // reseller prices, image, barcode, model, variant and unit are left out.
    EXPECT_EQ(create.toJson(), object(R"({"id": "p1", "boutique_id": "b1", "categorie_id": null, "nom": "Savon",
        "prix_achat_moyen": 0, "prix_vente_suggere": 250, "stock_actuel": 10, "stock_alerte": 3,
        "gere_par_serie": false, "suivi_stock": true, "conditionnements": []})"));
    const ProduitCreateRequest variant{.id = "p2", .boutiqueId = "b1", .categorieId = "c1", .nom = "Tee-shirt",
                                       .prixGrossiste = 1800, .prixRevendeur = 1900, .imageUrl = "/m/1.jpg",
                                       .codeBarre = "123", .modeleId = "m1", .variante = "XL", .unite = "pièce"};
    const QJsonObject written = variant.toJson();
    // The counterpart of the body above: each of these keys must appear once its field has a
    // value.
    for (const char *key : {"prix_grossiste", "prix_revendeur", "image_url", "code_barre", "modele_id", "variante", "unite"}) {
        EXPECT_TRUE(written.contains(QLatin1String(key))) << key;
    }

    const ProduitUpdateRequest update{.nom = "Savon", .prixVenteSuggere = 300, .stockAlerte = 3};
    // In an update the unset wholesale and reseller prices become 0, while the unset purchase
    // price and stock become null. The packaging list and the conversion factor are absent from
    // the body when not set.
    EXPECT_EQ(update.toJson(), object(R"({"categorie_id": null, "nom": "Savon", "prix_achat_moyen": null,
        "prix_vente_suggere": 300, "prix_grossiste": 0, "prix_revendeur": 0, "stock_actuel": null,
        "stock_alerte": 3, "image_url": null, "code_barre": null, "gere_par_serie": false, "suivi_stock": true,
        "unite": null})"));
    ProduitUpdateRequest withLevels = update;
    // A list that is set but empty differs from one that is unset: it is written as [], whereas
    // the update above has no such key at all.
    withLevels.conditionnements = QList<ConditionnementModel>{};
    withLevels.facteurConversion = 12;
    EXPECT_EQ(withLevels.toJson().value(QStringLiteral("conditionnements")), QJsonArray());
    EXPECT_EQ(withLevels.toJson().value(QStringLiteral("facteur_conversion")), 12);
}

TEST(CategorieModel, ReadWriteAndRequests)
{
    const auto json = object(R"({"id": "c1", "boutique_id": "b1", "nom": "Boissons", "poste": "BAR",
                                 "parent_id": null, "couleur": "#FF8800"})");
    const CategorieModel categorie = CategorieModel::fromJson(json);
    EXPECT_EQ(categorie, (CategorieModel{.id = "c1", .boutiqueId = "b1", .nom = "Boissons", .poste = "BAR",
                                         .couleur = "#FF8800"}));
    // The null parent_id has to be written back as well, so reading and writing gives an identical
    // object.
    EXPECT_EQ(categorie.toJson(), json);
    EXPECT_THROW(CategorieModel::fromJson(object(R"({"id": "c1", "boutique_id": "b1", "nom": "B", "couleur": 5})")),
                 Kovalu::Json::JsonFormatError);

    // Unset fields are left out of the creation body, whereas the category record itself writes
    // them as null.
    EXPECT_EQ((CategorieCreateRequest{.boutiqueId = "b1", .nom = "Sucreries"}.toJson()),
              object(R"({"boutique_id": "b1", "nom": "Sucreries"})"));
    EXPECT_EQ((CategorieCreateRequest{.boutiqueId = "b1", .nom = "Jus", .poste = "BAR", .parentId = "c1",
                                      .couleur = "#00AA00"}
                   .toJson()),
              object(R"({"boutique_id": "b1", "nom": "Jus", "poste": "BAR", "parent_id": "c1", "couleur": "#00AA00"})"));
    // An update holds only what was set, so with nothing set the body is an empty object.
    EXPECT_EQ(CategorieUpdateRequest{}.toJson(), QJsonObject());
    // The automatic post is an ordinary text value, "AUTO"; leaving the post unset would drop the
    // key from the body instead.
    EXPECT_EQ((CategorieUpdateRequest{.nom = "Jus", .poste = QString::fromLatin1(CategorieUpdateRequest::kPosteAuto)}
                   .toJson()),
              object(R"({"nom": "Jus", "poste": "AUTO"})"));
}

TEST(SyncPullResponse, ReadsTheCatalogue)
{
    // Mixes clean and awkward values in one pull: a null and an unreadable price, fractional
    // stock, flags given as words, and a null packaging list.
    const auto json = object(R"({"boutique_id": "b1", "server_time": "2024-03-05T14:07:09.123456+00:00",
        "produits": [
            {"id": "p1", "nom": "Riz", "prix_achat_moyen": null, "prix_vente_suggere": "1500", "stock_actuel": 12.9,
             "stock_alerte": 3, "gere_par_serie": " OUI ", "conditionnements": [
                 {"id": "c1", "nom": "Sac", "facteur": 10, "prix_vente": 14000}]},
            {"id": "p2", "nom": "Sel", "prix_achat_moyen": "abc", "prix_vente_suggere": "abc", "stock_actuel": 0,
             "stock_alerte": 0, "suivi_stock": "non", "conditionnements": null}],
        "categories": [{"id": "c1", "nom": "Épicerie", "couleur": "#AA3300"}]})");
    const SyncPullResponse pull = SyncPullResponse::fromJson(json);
    // QTime holds milliseconds, so the fraction .123456 is cut to 123.
    EXPECT_EQ(pull.serverTime, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 123), Qt::UTC));
    ASSERT_EQ(pull.produits.size(), 2);
    const ProduitModelLite &riz = pull.produits[0];
    // Differs from the full product: here an unknown purchase price stays absent instead of
    // becoming 0.
    EXPECT_FALSE(riz.prixAchatMoyen);
    EXPECT_EQ(riz.prixVenteSuggere, 1500);
    EXPECT_EQ(riz.stockActuel, 12);
    EXPECT_TRUE(riz.gereParSerie);
    EXPECT_TRUE(riz.suiviStock);
    EXPECT_EQ(riz.conditionnements, (QList<ConditionnementModel>{{.id = "c1", .nom = "Sac", .facteur = 10, .prixVente = 14000}}));
    const ProduitModelLite &sel = pull.produits[1];
    // The same text "abc" ends differently for the two prices: the purchase price is absent, while
    // the suggested sale price becomes 0.
    EXPECT_FALSE(sel.prixAchatMoyen);
    EXPECT_EQ(sel.prixVenteSuggere, 0);
    EXPECT_FALSE(sel.suiviStock);
    EXPECT_TRUE(sel.conditionnements.isEmpty());
    EXPECT_EQ(pull.categories, (QList<CategorieModelLite>{{.id = "c1", .nom = "Épicerie", .couleur = "#AA3300"}}));
    // Compares records, not JSON: values such as stock 12.9 were already normalised to 12 on
    // reading, so the written text cannot match the input.
    EXPECT_EQ(SyncPullResponse::fromJson(pull.toJson()), pull);

    // Empty lists are a valid pull, and a server time without a fraction and with a Z suffix is
    // accepted.
    const auto empty = SyncPullResponse::fromJson(
        object(R"({"boutique_id": "b1", "produits": [], "categories": [], "server_time": "2024-03-05T14:07:09Z"})"));
    EXPECT_TRUE(empty.produits.isEmpty() && empty.categories.isEmpty());
}

TEST(SyncPullResponse, LightProductDefaultsAndTolerantFields)
{
    struct Case {
        const char *extra;
        double venteSuggere;
        std::optional<double> achatMoyen;
        bool serie;
        bool suivi;
    };
    // Covers further flag spellings: "Yes" and "TRUE" are true, "0" and "Non " with a trailing
    // space are false, and the number 2 counts as true. An empty purchase price is absent, not 0.
    const Case cases[] = {
        {"", 0, std::nullopt, false, true},
        {R"(, "prix_vente_suggere": null, "prix_achat_moyen": null, "gere_par_serie": null, "suivi_stock": null)",
         0, std::nullopt, false, true},
        {R"(, "prix_vente_suggere": 1500, "prix_achat_moyen": "1200", "suivi_stock": 0, "gere_par_serie": "Yes")",
         1500, 1200.0, true, false},
        {R"(, "prix_vente_suggere": "1500.5", "prix_achat_moyen": "", "suivi_stock": "Non ", "gere_par_serie": "0")",
         1500.5, std::nullopt, false, false},
        {R"(, "suivi_stock": "TRUE", "gere_par_serie": 2)", 0, std::nullopt, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.extra);
        const ProduitModelLite p = ProduitModelLite::fromJson(produitWith(c.extra));
        EXPECT_EQ(p.prixVenteSuggere, c.venteSuggere);
        EXPECT_EQ(p.prixAchatMoyen, c.achatMoyen);
        EXPECT_EQ(p.gereParSerie, c.serie);
        EXPECT_EQ(p.suiviStock, c.suivi);
    }
}

TEST(SyncPullResponse, OneBadRecordFailsTheWholePull)
{
    // Each row breaks one thing in an otherwise valid pull. A null categories list is refused,
    // although a null packaging list inside a product is accepted. The row without stock_alerte
    // and the one with a numeric id show that a single bad product is not skipped: the call throws
    // and no partial catalogue is returned.
    const char *bad[] = {
        R"({"boutique_id": "b1", "produits": [], "categories": []})",
        R"({"boutique_id": "b1", "produits": {}, "categories": [], "server_time": "2024-03-05T14:07:09Z"})",
        R"({"boutique_id": "b1", "produits": [], "categories": null, "server_time": "2024-03-05T14:07:09Z"})",
        R"({"boutique_id": "b1", "produits": [], "categories": [], "server_time": "maintenant"})",
        R"({"boutique_id": "b1", "produits": [{"id": "p", "nom": "n", "stock_actuel": 1}], "categories": [],
            "server_time": "2024-03-05T14:07:09Z"})",
        R"({"boutique_id": "b1", "produits": [{"id": 7, "nom": "n", "stock_actuel": 1, "stock_alerte": 1}],
            "categories": [], "server_time": "2024-03-05T14:07:09Z"})",
        R"({"boutique_id": "b1", "produits": [], "categories": [{"id": "c", "nom": "n", "parent_id": 1}],
            "server_time": "2024-03-05T14:07:09Z"})",
    };
    for (const char *json : bad) {
        EXPECT_THROW(SyncPullResponse::fromJson(object(json)), Kovalu::Json::JsonFormatError) << json;
    }
}

} // namespace
