// The quick sale's product area apart from its widgets: columns, availability, shelves, and the
// filtered, ordered products.
#include "features/caisse/vente_rapide/vente_rapide_catalogue.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {
namespace {

// The name doubles as the id, so a sold-out set or an expected list can be written with names. The
// default stock of 5 makes a product available unless a test says otherwise, and no shelf is given
// by default.
Local::LocalProduit produit(const QString &nom, std::optional<QString> rayon = std::nullopt, qint64 stock = 5,
                            std::optional<QString> code = std::nullopt)
{
    Local::LocalProduit p;
    p.id = nom;
    p.nom = nom;
    p.categorieId = std::move(rayon);
    p.stockActuel = stock;
    p.codeBarre = std::move(code);
    return p;
}

Shared::Categorie rayon(const QString &id, std::optional<QString> parent = std::nullopt)
{
    return Shared::Categorie{.id = id, .nom = id, .parentId = std::move(parent)};
}

// The order is kept, so comparing the result with a list checks the sorting as well as the filter.
QStringList noms(const std::vector<Local::LocalProduit> &produits)
{
    QStringList n;
    for (const Local::LocalProduit &p : produits)
        n << p.nom;
    return n;
}

TEST(CatalogueVenteRapide, GridColumns)
{
    struct Cas {
        int largeur;
        bool bureau;
        int colonnes;
    };
    // Both layouts are tried at their ends: 3 columns at the narrowest widths, then 8 at 2000 in
    // the narrow layout and 14 at 3000 on a desktop. The desktop pair 1000 and 1004 sits on either
    // side of a step, from 5 to 6 columns, so a small change to the spacing or the rounding shows
    // up here.
    const std::vector<Cas> cas{
        {500, false, 3}, {1000, false, 7}, {200, false, 3}, {2000, false, 8},
        {1000, true, 5}, {3000, true, 14}, {300, true, 3}, {1004, true, 6},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(colonnesGrille(c.largeur, c.bureau), c.colonnes) << c.largeur << (c.bureau ? " desktop" : " narrow");
}

TEST(CatalogueVenteRapide, Availability)
{
    Local::LocalProduit vide = produit(u"Téléphone"_s, std::nullopt, 0);
    // Each variant is a copy of the product at 0 with one flag changed, so a different answer can
    // come from that flag alone.
    Local::LocalProduit serie = vide;
    serie.gereParSerie = true;
    Local::LocalProduit libre = vide;
    libre.suiviStock = false;
    const Local::LocalProduit garba = produit(u"Garba"_s);
    struct Cas {
        const char *nom;
        Local::LocalProduit produit;
        bool restaurant;
        QSet<QString> epuises;
        bool attendu;
    };
    // The sold-out set counts in a restaurant and is ignored elsewhere: the same Garba, with 5 in
    // stock and marked sold out, is refused in the first case and offered in the second.
    const std::vector<Cas> cas{
        {"in stock", garba, false, {}, true},
        {"tracked at 0", vide, false, {}, false},
        {"tracked at 0, sold by serial number", serie, false, {}, true},
        {"not tracked at 0", libre, false, {}, true},
        {"sold out in a restaurant", garba, true, {u"Garba"_s}, false},
        {"a sold-out mark outside restaurants", garba, false, {u"Garba"_s}, true},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(disponible(c.produit, c.restaurant, c.epuises), c.attendu) << c.nom;
}

TEST(CatalogueVenteRapide, ShelvesShownAndAppliedSelection)
{
    // Desserts holds no product and must stay hidden. Boissons has none of its own and is shown
    // thanks to Bissap, which sits in its sub-shelf Jus. Eau belongs to no shelf.
    const QList<Shared::Categorie> categories{rayon(u"Boissons"_s), rayon(u"Jus"_s, u"Boissons"_s), rayon(u"Plats"_s),
                                              rayon(u"Desserts"_s)};
    const std::vector<Local::LocalProduit> produits{produit(u"Bissap"_s, u"Jus"_s), produit(u"Garba"_s, u"Plats"_s),
                                                    produit(u"Eau"_s)};
    QStringList ids;
    for (const Shared::Categorie &r : rayonsAffiches(Local::ListeProduits(produits), categories))
        ids << r.id;
    EXPECT_EQ(ids, (QStringList{u"Boissons"_s, u"Jus"_s, u"Plats"_s})) << "a parent shows through its sub-shelf";

    // The last product of the chosen shelf was deleted: every product shows again.
    const std::vector<Local::LocalProduit> sansPlat{produit(u"Bissap"_s, u"Jus"_s), produit(u"Eau"_s)};
    // Without Garba the shelf Plats has no product left and drops out of the shown shelves, while
    // Boissons stays through Jus.
    const auto rayons = rayonsAffiches(Local::ListeProduits(sansPlat), categories);
    EXPECT_EQ(rayonApplique(u"Plats"_s, rayons), std::nullopt);
    EXPECT_EQ(rayonApplique(u"Boissons"_s, rayons), u"Boissons"_s);
    // A selection that no longer applies becomes nullopt, which filters nothing, so even Eau,
    // which has no shelf, is listed. Filtering on the stale "Plats" would give an empty grid.
    EXPECT_EQ(noms(produitsAffiches(Local::ListeProduits(sansPlat), rayonApplique(u"Plats"_s, rayons), {}, {.categories = categories})),
              (QStringList{u"Bissap"_s, u"Eau"_s}));
}

TEST(CatalogueVenteRapide, FilterAndOrder)
{
    const QList<Shared::Categorie> categories{rayon(u"Boissons"_s), rayon(u"Jus"_s, u"Boissons"_s), rayon(u"Plats"_s)};
    // Coca, at stock 0, is the one unavailable product outside a restaurant, so it comes after
    // Garba although its name sorts before it.
    const std::vector<Local::LocalProduit> produits{
        produit(u"Garba"_s, u"Plats"_s), produit(u"ALLOCO"_s, u"Plats"_s), produit(u"Bissap"_s, u"Jus"_s),
        produit(u"Coca"_s, u"Boissons"_s, 0, u"5449000000996"_s), produit(u"Attiéké"_s, u"Plats"_s, 5, u"1234"_s),
    };
    struct Cas {
        const char *nom;
        std::optional<QString> rayon;
        QString recherche;
        bool restaurant;
        QSet<QString> epuises;
        QStringList attendu;
    };
    // The search text is trimmed and ignores case: " allo " finds ALLOCO. Digits are matched
    // against the barcode, and "5449" picks Coca but not Attiéké, whose code is 1234. In the last
    // case ALLOCO would come first by name, and its sold-out mark moves it behind Garba.
    const std::vector<Cas> cas{
        {"all: unavailable last, then by name", std::nullopt, {}, false, {},
         {u"ALLOCO"_s, u"Attiéké"_s, u"Bissap"_s, u"Garba"_s, u"Coca"_s}},
        {"a shelf takes its sub-shelves", u"Boissons"_s, {}, false, {}, {u"Bissap"_s, u"Coca"_s}},
        {"lower case finds capitals", std::nullopt, u" allo "_s, false, {}, {u"ALLOCO"_s}},
        {"digits find a barcode", std::nullopt, u"5449"_s, false, {}, {u"Coca"_s}},
        {"search within a shelf", u"Plats"_s, u"a"_s, false, {}, {u"ALLOCO"_s, u"Attiéké"_s, u"Garba"_s}},
        {"sold out sorts last in a restaurant", u"Plats"_s, {}, true, {u"ALLOCO"_s},
         {u"Attiéké"_s, u"Garba"_s, u"ALLOCO"_s}},
    };
    for (const Cas &c : cas) {
        const ContexteCatalogue contexte{.restaurant = c.restaurant, .epuises = c.epuises, .categories = categories};
        EXPECT_EQ(noms(produitsAffiches(Local::ListeProduits(produits), c.rayon, c.recherche, contexte)), c.attendu) << c.nom;
    }
}

} // namespace
} // namespace Kovalu::Caisse
