// The till's product grid, its category chips and the level chooser.
#include "caisse_screen_fixture.h"

#include "core/utils/texte.h"
#include "features/caisse/catalogue/choix_niveau.h"
#include "features/caisse/catalogue/puces_categories.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Kovalu::Caisse::CatalogueGrid;
using Affichage = Kovalu::Caisse::CatalogueGrid::Affichage;

// Drives the grid inside the real screen, so a search typed in the field or a category set in its
// provider takes its usual path to the tiles. The helpers find tiles by name, which keeps the
// tests free of their order.
class CatalogueGridTest : public CaisseScreenFixture {
protected:
    CatalogueGrid *grille() { return ecran->grille(); }
    // Goes through the visible field and not straight to the grid, then leaves a few turns for the
    // filter to reach the tiles.
    void chercher(const QString &texte)
    {
        ecran->champRecherche()->setText(texte);
        tourner(4);
    }
    // Writes the provider without going through the chips; `std::nullopt` means every category.
    void choisir(std::optional<QString> categorie)
    {
        container->read(Kovalu::Caisse::categorieChoisieProvider.notifier()).set(categorie);
        tourner(4);
    }
    // Tile names in order ("Montant libre" for the free-amount tile).
    QStringList tuiles()
    {
        QStringList noms;
        for (int i = 0; i < grille()->modele()->size(); ++i)
            noms << grille()->modele()->data(grille()->modele()->index(i), Qt::DisplayRole).toString();
        return noms;
    }
    Kovalu::Caisse::ApercuTuile tuile(const QString &nom)
    {
        const int i = ligne(nom);
        if (i < 0)
            ADD_FAILURE() << nom.toStdString();
        return grille()->modele()->apercu(i);
    }
    // The row of the first tile showing this name, or -1 when there is none, which the tests also
    // use to prove that a product has left the grid. Rows count the free-amount tile, so with
    // products the first one is at 1 or beyond.
    int ligne(const QString &nom)
    {
        for (int i = 0; i < grille()->modele()->size(); ++i)
            if (grille()->modele()->apercu(i).affiche.nom == nom)
                return i;
        return -1;
    }
};

TEST_F(CatalogueGridTest, PanneauxEtLequelGagne)
{
    // `boutiqueType()` is left out on purpose of the case: the shop has no product, and neither
    // filter set below may replace the ready panel with a "nothing found" one.
    ouvrir();
    // No product at all: the ready panel, even with a search or a category.
    EXPECT_EQ(grille()->affichage(), Affichage::caissePrete);
    chercher(u"riz"_s);
    choisir(u"boissons"_s);
    EXPECT_EQ(grille()->titrePanneau(), u"Votre caisse est prête"_s);
    EXPECT_EQ(grille()->boutonsPanneau(),
              (QStringList{u"Vendre un montant"_s, u"Mettre mes produits"_s, u"Ajouter un produit à la main"_s}));

    // The panel's buttons share one object name, so the right one is told by its text. The pointer
    // stays null if it isn't there.
    Shared::AppButton *mettre = nullptr;
    for (auto *b : grille()->findChildren<Shared::AppButton *>(u"action"_s))
        if (b->text() == u"Mettre mes produits"_s)
            mettre = b;
    ASSERT_TRUE(mettre);
    QTest::mouseClick(mettre, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return catalogues == 1; })) << "the starter catalogues open";
}

TEST_F(CatalogueGridTest, FiltresRechercheEtPanneaux)
{
    boutiqueType();
    ouvrir();
    EXPECT_EQ(grille()->affichage(), Affichage::grille);
    EXPECT_EQ(tuiles().first(), u"Montant libre"_s);
    EXPECT_EQ(tuiles().size(), 1 + 8); // two variants in one tile

    // Capitals and accents find the plain lower-case word.
    chercher(u"  BIÈRE "_s);
    EXPECT_EQ(tuiles(), QStringList{u"Bière Flag 65 cl"_s});
    chercher(u"biere"_s);
    EXPECT_EQ(tuiles(), QStringList{u"Bière Flag 65 cl"_s});

    chercher(u"pomme"_s);
    EXPECT_EQ(grille()->affichage(), Affichage::aucunNom);
    EXPECT_EQ(grille()->titrePanneau(), u"Aucun produit ne s\u2019appelle « pomme »"_s);
    EXPECT_EQ(grille()->boutonsPanneau(), (QStringList{u"Effacer la recherche"_s, u"Ajouter « pomme »"_s}));
    // The hint about the chosen category makes sense only when one is chosen, so it is absent here
    // and appears once "habits" is set.
    EXPECT_FALSE(grille()->findChild<QLabel *>(u"message"_s));
    choisir(u"habits"_s);
    EXPECT_EQ(grille()->findChild<QLabel *>(u"message"_s)->text(), u"La recherche ne regarde que le rayon choisi."_s);
    // "Effacer la recherche" empties the field too.
    for (auto *b : grille()->findChildren<Shared::AppButton *>(u"action"_s))
        if (b->text() == u"Effacer la recherche"_s)
            b->click();
    tourner(4);
    EXPECT_EQ(ecran->champRecherche()->text(), QString());
    // Only the search was cleared. The category still applies, so its single tile comes back and
    // not the whole grid.
    EXPECT_EQ(tuiles(), QStringList{u"Pagne wax"_s});

    // Spaces only filter nothing; an empty branch says so.
    chercher(u"   "_s);
    choisir(u"inconnu"_s);
    EXPECT_EQ(grille()->titrePanneau(), u"Rien dans ce rayon"_s);
    choisir(std::nullopt);
    EXPECT_EQ(grille()->affichage(), Affichage::grille);

    // A product whose category is no longer the shop's is under "Sans rayon".
    choisir(Kovalu::Caisse::kSansCategorie);
    EXPECT_EQ(tuiles(), (QStringList{u"Crédit téléphone"_s, u"Sucre en morceaux"_s}));
    // A parent category shows its children's products.
    choisir(u"boissons"_s);
    EXPECT_EQ(tuiles(), (QStringList{u"Bière Flag 65 cl"_s, u"Coca-Cola 33 cl"_s, u"Jus de bissap"_s, u"Jus de gingembre"_s}));
}

TEST_F(CatalogueGridTest, TuilesModelesPrixEtStock)
{
    boutiqueType();
    // Two variants at the same price, against the fabric whose variants cost 5000 and 6000. "dès"
    // belongs only to a model whose prices differ, and the price shown is then the lowest.
    produit({.id = u"tshirt-s"_s, .nom = u"T-shirt — S"_s, .prixVenteSuggere = 2000, .stockActuel = 1, .modeleId = u"tshirt"_s, .variante = u"S"_s});
    produit({.id = u"tshirt-m"_s, .nom = u"T-shirt — M"_s, .prixVenteSuggere = 2000, .stockActuel = 1, .modeleId = u"tshirt"_s, .variante = u"M"_s});
    ouvrir();
    const auto pagne = tuile(u"Pagne wax"_s);
    EXPECT_EQ(pagne.prefixe, u"dès "_s);
    EXPECT_EQ(pagne.affiche.prixVenteSuggere, 5000);
    EXPECT_EQ(pagne.legende, u"2 choix"_s);
    EXPECT_EQ(tuile(u"T-shirt"_s).prefixe, QString());

    // Only one variant left by the search: a plain tile with its own name and price.
    chercher(u"— l"_s);
    EXPECT_EQ(tuiles(), QStringList{u"Pagne wax — L"_s});
    EXPECT_EQ(tuile(u"Pagne wax — L"_s).affiche.prixVenteSuggere, 6000);
    chercher(QString());

    EXPECT_EQ(tuile(u"Bière Flag 65 cl"_s).prefixe, u"dès "_s);
    EXPECT_EQ(tuile(u"Bière Flag 65 cl"_s).legende, u"Casier · Pack · Bouteille"_s);
    EXPECT_TRUE(tuile(u"Jus de gingembre"_s).fini);
    // Out of stock and low are exclusive: a finished product is not marked low as well.
    EXPECT_FALSE(tuile(u"Jus de gingembre"_s).bas);
    EXPECT_TRUE(tuile(u"Jus de bissap"_s).bas);
    EXPECT_FALSE(tuile(u"Coca-Cola 33 cl"_s).bas);
    EXPECT_FALSE(tuile(u"Crédit téléphone"_s).fini);

    // Wholesale: its price where there is one, else the normal one.
    Kovalu::Caisse::choisirTarif(*container, Kovalu::Catalogue::Tarif::grossiste);
    tourner(4);
    EXPECT_EQ(tuile(u"Bière Flag 65 cl"_s).affiche.prixVenteSuggere, 600);
    EXPECT_EQ(tuile(u"Coca-Cola 33 cl"_s).affiche.prixVenteSuggere, 500);
}

// A new emission of the list that changed only stocks keeps the tiles in place and paints the new
// figures; one that moves a product to another category filters again.
TEST_F(CatalogueGridTest, UneNouvelleEmissionMontreLesNouveauxChiffres)
{
    boutiqueType();
    ouvrir();
    const auto produitsEmis = [this] { return container->read(Catalogue::stockProvider).sharedValue(); };
    // Keeps the old list alive, so the new one can't be given the same address and a different
    // pointer proves that a new list was emitted.
    const auto avant = produitsEmis();
    EXPECT_FALSE(tuile(u"Coca-Cola 33 cl"_s).fini);
    EXPECT_EQ(tuile(u"Pagne wax"_s).affiche.stockActuel, 6);

    await(db()->ajusterStockProduit(u"coca"_s, -48));
    await(db()->ajusterStockProduit(u"pagne-m"_s, -4));
    // The two stock changes are written one after the other, so a first new list may carry only
    // one of them. The wait asks for both figures: the drink at its end and the model at 6 - 4 =
    // 2.
    waitUntil([&] {
        return produitsEmis() != avant && tuile(u"Coca-Cola 33 cl"_s).fini && tuile(u"Pagne wax"_s).affiche.stockActuel == 2;
    });
    EXPECT_TRUE(tuile(u"Coca-Cola 33 cl"_s).fini);
    EXPECT_EQ(tuile(u"Pagne wax"_s).affiche.stockActuel, 2) << "a model's tile sums its variants again";

    // Within one category, a product moved out of it leaves, one moved in arrives.
    choisir(u"boissons"_s);
    EXPECT_NE(ligne(u"Coca-Cola 33 cl"_s), -1);
    EXPECT_EQ(ligne(u"Sucre en morceaux"_s), -1);
    // Starts from the row as the list has it and changes only the category, so the upsert writes
    // back the other columns as they were. The assertion leaves this lambda, not the test.
    const auto deplacer = [this](const QString &id, const QString &categorie) {
        const auto &liste = *container->read(Catalogue::stockProvider).valueOrNull();
        const auto p = std::find_if(liste.begin(), liste.end(), [&](const Local::LocalProduit &x) { return x.id == id; });
        ASSERT_NE(p, liste.end());
        auto ligne = p->toCompanion();
        ligne.categorieId = std::optional(categorie);
        await(db()->upsertProduit(ligne));
    };
    // One product leaves the category as another enters it, so the number of tiles ends up the
    // same. Only looking for each name shows that the filter ran again.
    deplacer(u"coca"_s, u"habits"_s);
    deplacer(u"sucre"_s, u"boissons"_s);
    waitUntil([&] { return ligne(u"Coca-Cola 33 cl"_s) == -1 && ligne(u"Sucre en morceaux"_s) != -1; });
    EXPECT_EQ(ligne(u"Coca-Cola 33 cl"_s), -1);
    EXPECT_NE(ligne(u"Sucre en morceaux"_s), -1);
}

TEST_F(CatalogueGridTest, ToucherEtAppuiLong)
{
    boutiqueType();
    ouvrir();
    // Two touches of one tile make one line of two, not two lines, and the tile shows that count.
    grille()->toucher(ligne(u"Crédit téléphone"_s));
    grille()->toucher(ligne(u"Crédit téléphone"_s));
    tourner(4);
    ASSERT_EQ(lignes().size(), 1);
    EXPECT_EQ(lignes()[0].quantite, 2);
    EXPECT_EQ(tuile(u"Crédit téléphone"_s).auTicket, 2);

    // Reset because the touches above may have made clicks of their own; from here one click
    // stands for one unit taken off.
    audio->clics = 0;
    grille()->appuiLong(ligne(u"Crédit téléphone"_s));
    tourner(4);
    EXPECT_EQ(lignes()[0].quantite, 1);
    EXPECT_EQ(audio->clics, 1);
    // Not on the ticket, or only in a lot: nothing, no haptic.
    grille()->appuiLong(ligne(u"Coca-Cola 33 cl"_s));
    // The product is on the ticket, but only as part of a lot. Taking a unit off would break the
    // grouped price, so the cart and the click count both stay as they are.
    panier({{.produitId = u"coca"_s, .nom = u"Coca"_s, .prixUnitaire = 500, .lotId = u"l1"_s, .lotNom = u"Lot"_s, .lotPrixTotal = 900}});
    tourner(4);
    grille()->appuiLong(ligne(u"Coca-Cola 33 cl"_s));
    EXPECT_EQ(lignes().size(), 1);
    EXPECT_EQ(audio->clics, 1);

    // An exhausted product offers to sell it anyway.
    panier({});
    // With no stock left, the touch asks first; the line comes only from the answer.
    grille()->toucher(ligne(u"Jus de gingembre"_s));
    auto *quandMeme = bouton(u"Vendre quand même"_s);
    ASSERT_TRUE(quandMeme);
    quandMeme->click();
    waitUntil([&] { tourner(); return !lignes().isEmpty(); });
    EXPECT_EQ(lignes()[0].produitId, u"gingembre"_s);
}

// "Ajouter une quantité" on an exhausted product records an entry through the movement dialog;
// a serial product gets its numbers in the product form instead.
TEST_F(CatalogueGridTest, PlusDeStockOuvreLeMouvementOuLeFormulaire)
{
    boutiqueType();
    produit({.id = u"itel"_s, .nom = u"Itel A70"_s, .prixVenteSuggere = 60000, .stockActuel = 0,
             .categorieId = u"tel"_s, .gereParSerie = true});
    ouvrir();
    // For each row just one of the two records may fill: the movement for a product counted by
    // quantity, the form for one counted by serial number.
    const struct {
        const char *tuile;
        const char *bouton;
        QStringList mouvements;
        int formulaires;
    } cas[] = {
        {"Jus de gingembre", "Ajouter une quantité", {u"gingembre ENTREE"_s}, 0},
        {"Itel A70", "Ajouter le numéro IMEI", {}, 1},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.tuile);
        // Both are emptied for each row, or what the first row recorded would end the second row's
        // wait at once.
        mouvements.clear();
        formulaires.clear();
        grille()->toucher(ligne(QString::fromUtf8(c.tuile)));
        auto *ajouter = bouton(QString::fromUtf8(c.bouton));
        ASSERT_TRUE(ajouter);
        ajouter->click();
        // Stops on either outcome, so a wrong path shows up in the comparisons below instead of as
        // a timeout.
        waitUntil([&] {
            tourner();
            return !mouvements.isEmpty() || !formulaires.isEmpty();
        });
        EXPECT_EQ(mouvements, c.mouvements);
        EXPECT_EQ(formulaires.size(), c.formulaires);
        // Restocking is not selling: the product isn't put in the cart along the way.
        EXPECT_TRUE(lignes().isEmpty());
    }
}

// A press shrinks the pressed tile only, and the release springs it back and adds the product.
TEST_F(CatalogueGridTest, LaTuileAppuyeeRetrecitPuisRevient)
{
    boutiqueType();
    ouvrir();
    const int coca = ligne(u"Coca-Cola 33 cl"_s);
    const int biere = ligne(u"Bière Flag 65 cl"_s);
    // `visualRect` gives viewport coordinates and a list view receives its mouse events there, so
    // the press and the release go to the viewport and not to the view.
    QWidget *zone = grille()->vue()->viewport();
    const QPoint centre = grille()->vue()->visualRect(grille()->modele()->index(coca)).center();
    QTest::mousePress(zone, Qt::LeftButton, {}, centre);
    // The tile shrinks over time, hence a threshold to wait for instead of a final size. The
    // neighbour is compared with exactly 1.0, as it must not move at all.
    waitUntil([&] { tourner(); return grille()->echelleTuile(coca) < 0.98; }, 2s);
    EXPECT_LT(grille()->echelleTuile(coca), 0.98);
    EXPECT_EQ(grille()->echelleTuile(biere), 1.0);
    QTest::mouseRelease(zone, Qt::LeftButton, {}, centre);
    waitUntil([&] { tourner(); return grille()->echelleTuile(coca) > 0.999; }, 2s);
    EXPECT_GT(grille()->echelleTuile(coca), 0.999);
    ASSERT_EQ(lignes().size(), 1);
    EXPECT_EQ(lignes()[0].produitId, u"coca"_s);
}

TEST_F(CatalogueGridTest, MontantLibre)
{
    boutiqueType();
    ouvrir();
    // Row 0 is the free-amount tile, ahead of the products.
    grille()->toucher(0);
    auto *montant = dansDialogue<Shared::MontantField>(u"montant"_s);
    ASSERT_TRUE(montant);
    auto *ajouter = dialogueOuvert()->findChild<Shared::AppButton *>(u"ajouter"_s);
    EXPECT_FALSE(ajouter->isEnabled());
    // Zero is no more an amount than an empty field: the button stays disabled in both cases.
    QTest::keyClicks(montant, u"0"_s);
    EXPECT_FALSE(ajouter->isEnabled());
    montant->clear();
    QTest::keyClicks(montant, u"1500"_s);
    EXPECT_TRUE(ajouter->isEnabled());
    EXPECT_EQ(ajouter->text(), u"Ajouter 1\u00A0500\u00A0F"_s);
    ajouter->click();
    tourner(6);
    ASSERT_EQ(lignes().size(), 1);
    EXPECT_EQ(lignes()[0].nom, u"Autre article"_s);
    EXPECT_EQ(lignes()[0].prixUnitaire, 1500);
}

TEST(CatalogueGrille, Colonnes)
{
    // 680 is a window of 1000 less the 320 ticket that the screen test checks at that width, and
    // it takes four columns; 864 takes five. With the flag off, 599 gives three columns and 700
    // gives four.
    EXPECT_EQ(Kovalu::Caisse::colonnesGrille(864, true, 1280), 5);
    EXPECT_EQ(Kovalu::Caisse::colonnesGrille(680, true, 1000), 4);
    EXPECT_EQ(Kovalu::Caisse::colonnesGrille(599, false, 599), 3);
    EXPECT_EQ(Kovalu::Caisse::colonnesGrille(700, false, 700), 4);
}

// A new emission of the list keeps the index only while every name is where it was.
TEST(CatalogueGrille, MemesPlaces)
{
    const auto produit = [](const char *id, const char *nom, qint64 stock = 5) {
        Local::LocalProduit p;
        p.id = QString::fromUtf8(id);
        p.nom = QString::fromUtf8(nom);
        p.stockActuel = stock;
        p.categorieId = u"a"_s;
        return p;
    };
    const std::vector<Local::LocalProduit> base{produit("r", "Riz"), produit("s", "Savon")};
    // `changer` alters a fresh copy of the two products. Only what decides a tile's place or name
    // counts: id, name, model, category, number and order. Stock and price may change freely.
    struct Cas {
        const char *nom;
        std::function<void(std::vector<Local::LocalProduit> &)> changer;
        bool memes;
    };
    const std::vector<Cas> cas{
        {"unchanged", [](auto &) {}, true},
        {"stock and price", [](auto &l) { l[1].stockActuel = 0; l[0].prixVenteSuggere = 900; }, true},
        {"renamed", [](auto &l) { l[1].nom = u"Savon noir"_s; }, false},
        {"other product in the place", [](auto &l) { l[1].id = u"t"_s; }, false},
        {"joins a model", [](auto &l) { l[0].modeleId = u"m"_s; }, false},
        {"other category", [](auto &l) { l[0].categorieId = u"b"_s; }, false},
        {"no category", [](auto &l) { l[0].categorieId.reset(); }, false},
        {"one more", [&](auto &l) { l.push_back(produit("u", "Sucre")); }, false},
        {"one less", [](auto &l) { l.pop_back(); }, false},
        {"reordered", [](auto &l) { std::swap(l[0], l[1]); }, false},
    };
    for (const Cas &c : cas) {
        auto apres = base;
        c.changer(apres);
        EXPECT_EQ(Kovalu::Caisse::memesPlaces(Local::ListeProduits(base), Local::ListeProduits(apres)), c.memes) << c.nom;
    }
}

TEST(IndexRecherche, UneNouvelleListeGardeLIndexSeulementAvecLesMemesNoms)
{
    // The name serves as the id too, so a renamed product is also another product here. Each call
    // returns a new list, which lets the test tell lists apart by address.
    auto liste = [](const QStringList &noms, qint64 stock) {
        auto produits = std::make_shared<std::vector<Local::LocalProduit>>();
        for (const QString &nom : noms) {
            Local::LocalProduit p;
            p.id = nom;
            p.nom = nom;
            p.stockActuel = stock;
            produits->push_back(std::move(p));
        }
        return std::make_shared<const Local::ListeProduits>(std::move(*produits));
    };
    using Kovalu::Caisse::IndexRecherche;
    IndexRecherche index(liste({u"Riz"_s, u"Savon"_s}, 5));

    const auto vendue = liste({u"Riz"_s, u"Savon"_s}, 4);
    // The old index is moved from and replaced by the result. Its names can serve again because
    // only the stock changed, but its rows must come from the new list, or the grid would go on
    // showing a stock of 5.
    index = IndexRecherche::apres(std::move(index), vendue);
    EXPECT_EQ(&index.produits(), vendue.get()) << "the rows are the new list's";
    EXPECT_EQ(index.chercher(u"sav"_s), std::vector<int>{1});

    struct Cas {
        const char *nom;
        QStringList noms;
        QString cherche;
        std::vector<int> attendu;
    };
    // The figures are positions in the new list: after the reorder "riz" is at 1 where it was at
    // 0, and a renamed product must no longer answer to its old name.
    const std::vector<Cas> cas{
        {"renamed", {u"Riz"_s, u"Sucre"_s}, u"savon"_s, {}},
        {"renamed, new name", {u"Riz"_s, u"Sucre"_s}, u"sucre"_s, {1}},
        {"one more", {u"Riz"_s, u"Savon"_s, u"Savon noir"_s}, u"savon"_s, {1, 2}},
        {"reordered", {u"Savon"_s, u"Riz"_s}, u"riz"_s, {1}},
        {"emptied", {}, u"riz"_s, {}},
    };
    for (const Cas &c : cas) {
        // Built anew for each row because `apres` takes it by move.
        IndexRecherche depart(liste({u"Riz"_s, u"Savon"_s}, 5));
        const IndexRecherche suite = IndexRecherche::apres(std::move(depart), liste(c.noms, 5));
        EXPECT_EQ(suite.chercher(c.cherche), c.attendu) << c.nom;
        // Beyond the one search, every stored name must match its product, which catches an index
        // that is right for the searched word only.
        for (int i = 0; i < int(c.noms.size()); ++i)
            EXPECT_EQ(suite.nomNormalise(i), Core::normaliserTexte(c.noms[i])) << c.nom;
    }
}

// ---- Chips ----

QList<Shared::Categorie> arbre()
{
    QList<Shared::Categorie> c{{.id = u"a"_s, .nom = u"Alimentation"_s},
                               {.id = u"b"_s, .nom = u"Boissons"_s},
                               {.id = u"b1"_s, .nom = u"Jus"_s, .parentId = u"b"_s},
                               {.id = u"b2"_s, .nom = u"Sodas"_s, .parentId = u"b"_s},
                               {.id = u"b11"_s, .nom = u"Frais"_s, .parentId = u"b1"_s}};
    return c;
}

// With `seulementChoisies` it keeps only the selected chips, so one comparison shows both which is
// selected and that no other is.
QStringList libelles(const std::vector<Kovalu::Caisse::Puce> &puces, bool seulementChoisies = false)
{
    QStringList l;
    for (const auto &p : puces)
        if (!seulementChoisies || p.choisie)
            l << p.libelle;
    return l;
}

TEST(PucesCategories, RangeesEtTaps)
{
    std::optional<QString> choix;
    // The chips don't hold the choice: a tap calls this and the rows change only when they are
    // built again. Several taps below can therefore be tried on the same `r`.
    auto choisir = [&](std::optional<QString> v) { choix = v; };
    // With no category there is nothing to filter by, so even the flag that adds "Sans rayon"
    // further down gives no chip.
    EXPECT_TRUE(Kovalu::Caisse::rangeesPuces({}, std::nullopt, {}, true, choisir).premiere.empty());
    auto r = Kovalu::Caisse::rangeesPuces(arbre(), std::nullopt, {}, false, choisir);
    EXPECT_EQ(libelles(r.premiere), (QStringList{u"Tout"_s, u"Alimentation"_s, u"Boissons"_s}));
    EXPECT_EQ(libelles(r.premiere, true), QStringList{u"Tout"_s});
    EXPECT_TRUE(r.seconde.empty());

    // A leaf at depth three: its parent's back chip, its siblings, the root kept selected.
    r = Kovalu::Caisse::rangeesPuces(arbre(), u"b11"_s, {}, true, choisir);
    EXPECT_EQ(libelles(r.premiere, true), QStringList{u"Boissons"_s});
    EXPECT_EQ(libelles(r.seconde), (QStringList{u"\u2039 Jus"_s, u"Frais"_s}));
    EXPECT_EQ(libelles(r.premiere).last(), u"Sans rayon"_s);
    r.seconde[1].action(); // the selected leaf again: up to its parent
    EXPECT_EQ(choix, u"b1"_s);
    r.premiere[2].action(); // its top-level ancestor
    EXPECT_EQ(choix, u"b"_s);
    r = Kovalu::Caisse::rangeesPuces(arbre(), u"b"_s, {}, false, choisir);
    r.premiere[2].action(); // the selected top level: everything
    EXPECT_EQ(choix, std::nullopt);
    // The children of a top-level category, with no back chip: there is no parent to return to but
    // "Tout".
    EXPECT_EQ(libelles(r.seconde), (QStringList{u"Jus"_s, u"Sodas"_s}));

    // A chosen id that is no category any more: nothing selected, no second row.
    r = Kovalu::Caisse::rangeesPuces(arbre(), u"parti"_s, {}, false, choisir);
    EXPECT_TRUE(libelles(r.premiere, true).isEmpty());
    EXPECT_TRUE(r.seconde.empty());
}

TEST(PucesCategories, RepliSurDeuxLignes)
{
    // Twenty chips of 100: 8 fit on two lines of 440 (4 a line).
    const std::vector<int> largeurs(20, 100);
    EXPECT_EQ(Kovalu::Caisse::tiennent(largeurs, 440, 0), 8);
    std::vector<bool> choisies(20, false);
    // The toggle's width is asked for through a callback, since its label depends on how many
    // chips are hidden. A constant 100 keeps the sums simple.
    auto bascule = [](int) { return 100; };
    auto r = Kovalu::Caisse::replier(largeurs, choisies, 440, false, bascule);
    // The toggle takes one of the eight places, which leaves seven chips, and 20 - 7 = 13 go into
    // its label.
    EXPECT_EQ(r.indices.size(), 7u);
    EXPECT_EQ(r.bascule, u"+ 13 autres"_s);
    choisies[14] = true;
    r = Kovalu::Caisse::replier(largeurs, choisies, 440, false, bascule);
    // The selected chip is past the seventh, so it takes the last place shown: the current choice
    // is never folded out of sight.
    EXPECT_EQ(r.indices.back(), 14);
    EXPECT_EQ(Kovalu::Caisse::replier(largeurs, choisies, 440, true, bascule).bascule, u"Moins"_s);
    // Fits: no toggle at all.
    EXPECT_FALSE(Kovalu::Caisse::replier(std::vector<int>(8, 100), std::vector<bool>(8, false), 440, false, bascule).bascule);
    // One chip wider than everything still shows.
    EXPECT_EQ(Kovalu::Caisse::replier({900, 50}, {false, false}, 440, false, bascule).indices, std::vector<int>{0});
    // Larger text, wider chips.
    const Kovalu::Caisse::Puce p{.libelle = u"Boissons fraîches"_s, .couleur = QColor(Qt::red)};
    EXPECT_GT(Kovalu::Caisse::largeurPuce(p, 1.2), Kovalu::Caisse::largeurPuce(p, 1.0));
    // Same label with and without a colour, so the difference is the room taken by the coloured
    // mark alone.
    EXPECT_EQ(Kovalu::Caisse::largeurPuce(p) - Kovalu::Caisse::largeurPuce({.libelle = p.libelle}), 16);
}

// ---- Level chooser ----

TEST(ChoixNiveau, OrdreStockEtPrixDuTarif)
{
    Local::LocalProduit biere{.id = u"b"_s, .nom = u"Bière"_s, .stockActuel = 50, .unite = u"Bouteille"_s};
    // Given from the smallest level to the largest, while the rows are expected the other way
    // round: `l[0]` is the crate. The zero wholesale price of the pack stands for none.
    const std::vector<Catalogue::NiveauVente> niveaux{
        {.nom = u"Bouteille"_s, .facteur = 1, .prix = 700, .prixGrossiste = 650},
        {.id = u"pack"_s, .nom = u"Pack"_s, .facteur = 6, .prix = 4000, .prixGrossiste = 0},
        {.id = u"casier"_s, .nom = u"Casier"_s, .facteur = 24, .prix = 15000, .prixGrossiste = 14000}};
    auto l = Kovalu::Caisse::lignesNiveau(biere, Kovalu::Catalogue::Tarif::normal, niveaux);
    ASSERT_EQ(l.size(), 3u);
    // Stock is counted in bottles and shown in whole levels, the remainder dropped: 50 / 24 gives
    // 2 and 50 / 6 gives 8.
    EXPECT_EQ(l[0].ligneDetail(), u"24 bouteilles · 2 en stock"_s);
    EXPECT_EQ(l[1].ligneDetail(), u"6 bouteilles · 8 en stock"_s);
    EXPECT_EQ(l[2].ligneDetail(), u"À l\u2019unité · 50 en stock"_s);
    EXPECT_EQ(l[0].prix, 15000);

    // Five bottles make neither a crate nor a pack, so only the single bottle is still available.
    biere.stockActuel = 5;
    l = Kovalu::Caisse::lignesNiveau(biere, Kovalu::Catalogue::Tarif::grossiste, niveaux);
    EXPECT_EQ(l[0].ligneDetail(), u"24 bouteilles · plus assez en stock"_s);
    EXPECT_TRUE(l[1].manque());
    EXPECT_EQ(l[2].ligneDetail(), u"À l\u2019unité · 5 en stock"_s);
    EXPECT_EQ(l[0].prix, 14000);
    EXPECT_EQ(l[1].prix, 4000); // no wholesale price: the normal one
    // A stock below zero leaves every level short, the single bottle included.
    biere.stockActuel = -3;
    for (const auto &ligne : Kovalu::Caisse::lignesNiveau(biere, Kovalu::Catalogue::Tarif::normal, niveaux))
        EXPECT_TRUE(ligne.manque());

    // The stock is still -3 here: once tracking is off it must be ignored, with no count in the
    // text and no stock label in the view.
    biere.suiviStock = false;
    l = Kovalu::Caisse::lignesNiveau(biere, Kovalu::Catalogue::Tarif::normal, niveaux);
    EXPECT_EQ(l[0].ligneDetail(), u"24 bouteilles"_s);
    Kovalu::Caisse::ChoixNiveau vue(biere, Kovalu::Catalogue::Tarif::grossiste, niveaux, [](const Catalogue::NiveauVente &) {});
    EXPECT_FALSE(vue.findChild<QLabel *>(u"enStock"_s));
    EXPECT_EQ(vue.findChild<QLabel *>(u"tarif"_s)->text(), u"Prix grossiste"_s);
    Kovalu::Caisse::ChoixNiveau normal(biere, Kovalu::Catalogue::Tarif::normal, niveaux, [](const Catalogue::NiveauVente &) {});
    // The price list is named only when it isn't the normal one.
    EXPECT_FALSE(normal.findChild<QLabel *>(u"tarif"_s));
}

} // namespace
} // namespace Kovalu::Testing
