// The categories screen as a shopkeeper sees it: the tree with its counts, "Sans rayon" by the one
// rule of the whole application, the products sheet, both layouts and the deletion decided by the
// server.
#include "features/catalogue/catalogue_providers.h"
#include "features/stock/screens/categories_ecrans_fixture.h"
#include "shared/amount_text.h"
#include "shared/desktop/panneau_controle.h"
#include "shared/etats.h"
#include "shared/theme/couleurs_rayons.h"
#include "features/stock/screens/categories_screen.h"

#include <QMenu>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Models::CategorieModelLite;
using Models::ProduitModelLite;
using Stock::CategoriesScreen;
using Stock::LigneRayon;

// Checks the categories list first as plain data, then as a live screen. The LignesRayons tests
// build rows with rayon and produit and pass them straight to the functions that count and sort,
// without a database. The CategoriesScreenTest cases load a shop with boutique or magasin, then
// ecran puts the screen in a window and records it in _ecran. rangee finds rows there by object
// name, and detail and menu build on it, so ecran has to run before any of them.
Local::LocalCategory rayon(const QString &id, const QString &nom, std::optional<QString> parent = std::nullopt,
                           std::optional<QString> couleur = std::nullopt)
{
    return {.id = id, .boutiqueId = u"b1"_s, .nom = nom, .poste = std::nullopt, .parentId = std::move(parent),
            .couleur = std::move(couleur)};
}

// The name doubles as the id, so names have to differ within a list. Tracking is on by default,
// which makes a stock of 0 count as sold out unless suivi is false.
Local::LocalProduit produit(const QString &nom, std::optional<QString> categorie, qint64 stock, bool suivi = true)
{
    Local::LocalProduit p;
    p.id = nom;
    p.boutiqueId = u"b1"_s;
    p.nom = nom;
    p.categorieId = std::move(categorie);
    p.stockActuel = stock;
    p.suiviStock = suivi;
    return p;
}

// One small shop covers the counting rules together: totals that include sub-rayons, untracked
// stock, a category that does not exist, and colours that can or cannot be read.
TEST(LignesRayons, EachRowCountsItsOwnAndItsSubRayonsProductsAndTheUnknownOnesGoUnderSansRayon)
{
    const std::vector<Local::LocalCategory> categories{rayon(u"boissons"_s, u"Boissons"_s),
                                                       rayon(u"jus"_s, u"Jus"_s, u"boissons"_s),
                                                       rayon(u"hygiene"_s, u"Hygiène"_s, std::nullopt, u"#1f5fa8 "_s),
                                                       rayon(u"papeterie"_s, u"Papeterie"_s, std::nullopt, u"Bleu"_s)};
    // Piles points to supprime, an id that is not among the categories, and must join Sel and Vide
    // under Sans rayon instead of dropping out of the counts.
    const std::vector<Local::LocalProduit> produits{
        produit(u"Coca"_s, u"boissons"_s, 0),        produit(u"Bissap"_s, u"jus"_s, 3),
        produit(u"Savon"_s, u"hygiene"_s, 0, false), produit(u"Piles"_s, u"supprime"_s, 0),
        produit(u"Sel"_s, std::nullopt, 4),          produit(u"Vide"_s, u""_s, 2),
    };
    // The categories go through enOrdreDArbre first; the expected rows, their depths and their
    // paths all follow that order.
    const auto lignes = Stock::lignesRayons(Catalogue::enOrdreDArbre(categories), produits);

    struct Attendu {
        QString libelle;
        int profondeur;
        QString detail;
        int finis;
    };
    // Boissons counts Coca and, through Jus, Bissap: 2 products, 1 of them finished since Coca is
    // at 0 and Bissap at 3. Sans rayon has 3 products with only Piles at 0.
    const std::vector<Attendu> attendus{
        {u"Boissons"_s, 0, u"1 sous-rayon · 2 produits"_s, 1},
        {u"Jus"_s, 1, u"1 produit"_s, 0},
        {u"Hygiène"_s, 0, u"1 produit"_s, 0}, // not tracked at 0: not sold out
        {u"Papeterie"_s, 0, u"Aucun produit"_s, 0},
        {u"Sans rayon"_s, 0, u"3 produits"_s, 1},
    };
    // Stops the test on a mismatch, because the loop uses the same index in both lists.
    ASSERT_EQ(lignes.size(), attendus.size());
    for (size_t i = 0; i < lignes.size(); ++i) {
        // Names the row in any failure message, since the checks in the loop are the same for
        // each.
        SCOPED_TRACE(attendus[i].libelle.toStdString());
        EXPECT_EQ(lignes[i].libelle, attendus[i].libelle);
        EXPECT_EQ(lignes[i].profondeur, attendus[i].profondeur);
        EXPECT_EQ(Stock::detailRayon(lignes[i]), attendus[i].detail);
        EXPECT_EQ(lignes[i].finis, attendus[i].finis);
    }
    EXPECT_EQ(lignes[1].chemin, u"Boissons › Jus"_s);
    // The last row stands for no real category, so it has neither a category nor a colour to show.
    EXPECT_FALSE(lignes.back().categorie);
    EXPECT_FALSE(lignes.back().couleur);
    // A stored colour in lower case with a blank is read; a colour name falls back to the id's.
    EXPECT_EQ(lignes[2].couleur->rgb(), QColor(0x1F5FA8).rgb());
    EXPECT_EQ(lignes[3].couleur->rgb(), Theme::couleurDeSecours(u"papeterie"_s).rgb());
    // One of each reads in the singular, several in the plural.
    EXPECT_EQ(Stock::resumeRayons(1, 1), u"1 rayon · 1 produit"_s);
    EXPECT_EQ(Stock::resumeRayons(4, 6), u"4 rayons · 6 produits"_s);
}

// The input is given in reverse, so passing takes a real sort. By code, A is 65, B is 66 and e is
// 101, which puts eau last.
TEST(LignesRayons, TheProductsSheetListsNamesInCharacterCodeOrder)
{
    const auto tries = Stock::produitsParNom({produit(u"eau"_s, std::nullopt, 1), produit(u"Bière"_s, std::nullopt, 1),
                                              produit(u"Attiéké"_s, std::nullopt, 1)});
    QStringList noms;
    for (const auto &p : tries)
        noms << p.nom;
    EXPECT_EQ(noms, (QStringList{u"Attiéké"_s, u"Bière"_s, u"eau"_s}));
}

// Adds to the fixture the screen itself and the gestures on its rows.
class CategoriesScreenTest : public CategoriesEcransFixture {
protected:
    CategoriesScreen &ecran(int largeur)
    {
        QWidget &f = fenetreDe(largeur);
        // The window is the screen's parent and so owns it; the next fenetreDe replaces the window
        // and deletes this screen with it.
        auto *e = new CategoriesScreen(*container, &f);
        auto *colonne = new QVBoxLayout(&f);
        colonne->setContentsMargins(0, 0, 0, 0);
        colonne->addWidget(e);
        _ecran = e;
        // Waits before returning, so that the rows a test looks for come from loaded data.
        attendreLaBase();
        return *e;
    }
    QWidget *rangee(const QString &nom) const
    {
        // Hidden widgets of the same name are skipped. Null therefore means the row is not shown,
        // which tests use both to check absence and to wait for a row to go.
        for (auto *w : _ecran->findChildren<QWidget *>(nom))
            if (w->isVisibleTo(_ecran))
                return w;
        return nullptr;
    }
    QString detail(const QString &rangee)
    {
        // The parameter hides the method of the same name, hence this->.
        QWidget *r = this->rangee(rangee);
        if (!r)
            return {};
        // The two labels are joined with nothing between them, because the separator belongs to
        // the second: "2 produits" and " · 1 fini" give "2 produits · 1 fini". A row without
        // sold-out products gives the first part alone.
        return textes(r, u"detailRayon"_s).join(QString()) + textes(r, u"finisRayon"_s).join(QString());
    }
    void menu(const QString &rangee, const QString &choix)
    {
        auto *options = this->rangee(rangee)->findChild<QToolButton *>(u"optionsRayon"_s);
        ASSERT_TRUE(options);
        // The action is found by its data, not its label, and triggered without opening the menu,
        // so no popup has to be driven.
        for (QAction *a : options->menu()->actions())
            if (a->data().toString() == choix)
                a->trigger();
    }
    // Answers the question that is open; the dialogue has to be there already, so menu is called
    // first.
    void confirmer()
    {
        Shared::Dialogue *d = dialogueOuvert();
        ASSERT_TRUE(d);
        QTest::mouseClick(d->findChild<QPushButton *>(u"confirmer"_s), Qt::LeftButton);
    }

    // Boissons › Jus, Hygiène; a product in each, one whose category this device never had.
    void magasin()
    {
        // Bière is given no stock and counts as sold out, while Attiéké at 0 is untracked and does
        // not. Piles has no category and is what makes the Sans rayon row appear.
        boutique({CategorieModelLite{.id = u"boissons"_s, .nom = u"Boissons"_s, .couleur = u"#B45309"_s},
                  CategorieModelLite{.id = u"jus"_s, .nom = u"Jus"_s, .parentId = u"boissons"_s},
                  CategorieModelLite{.id = u"hygiene"_s, .nom = u"Hygiène"_s, .couleur = u"#1f5fa8 "_s}},
                 {ProduitModelLite{.id = u"p1"_s, .nom = u"eau"_s, .prixVenteSuggere = 300, .stockActuel = 8, .categorieId = u"jus"_s},
                  ProduitModelLite{.id = u"p2"_s, .nom = u"Bière"_s, .prixVenteSuggere = 1500, .categorieId = u"jus"_s},
                  ProduitModelLite{.id = u"p3"_s, .nom = u"Attiéké"_s, .prixVenteSuggere = 500, .stockActuel = 0,
                                   .categorieId = u"boissons"_s, .suiviStock = false},
                  ProduitModelLite{.id = u"p4"_s, .nom = u"Savon"_s, .prixVenteSuggere = 250, .stockActuel = 12,
                                   .categorieId = u"hygiene"_s},
                  ProduitModelLite{.id = u"p5"_s, .nom = u"Piles"_s, .prixVenteSuggere = 1000, .stockActuel = 3}});
    }

    // Turns null when the window that owns the screen is replaced or destroyed.
    QPointer<CategoriesScreen> _ecran;
};

TEST_F(CategoriesScreenTest, WithoutCategoriesTheEmptyStateShowsEvenWithProducts)
{
    // Five products without a category would be enough for a Sans rayon row; with no rayon at all,
    // the empty state has to take its place.
    boutique({}, {ProduitModelLite{.id = u"a"_s, .nom = u"A"_s}, ProduitModelLite{.id = u"b"_s, .nom = u"B"_s},
                  ProduitModelLite{.id = u"c"_s, .nom = u"C"_s}, ProduitModelLite{.id = u"d"_s, .nom = u"D"_s},
                  ProduitModelLite{.id = u"e"_s, .nom = u"E"_s}});
    auto &e = ecran(kEtroit);
    auto *vide = e.findChild<Shared::EtatVide *>(u"aucunRayon"_s);
    ASSERT_TRUE(vide);
    EXPECT_EQ(textes(vide, u"titre"_s), QStringList{u"Pas encore de rayons"_s});
    EXPECT_FALSE(rangee(u"sansRayon"_s));
    EXPECT_FALSE(e.findChild<QWidget *>(u"ajouterRayonFlottant"_s)->isVisible());
    capture(*fenetre, u"rayons_vide_etroit"_s);
}

// The same shop is shown at 420 and at 1280, and the counts must not depend on the layout; only
// the place of the summary and of the add button changes.
TEST_F(CategoriesScreenTest, BothLayoutsShowTheTreeWithItsCountsAndTheSummary)
{
    magasin();
    for (const int largeur : {kEtroit, kBureau}) {
        SCOPED_TRACE(largeur);
        auto &e = ecran(largeur);
        ASSERT_TRUE(rangee(u"rayon-boissons"_s));
        // Attiéké directly, eau and Bière through Jus: 3 products. Only Bière counts as finished.
        EXPECT_EQ(detail(u"rayon-boissons"_s), u"1 sous-rayon · 3 produits · 1 fini"_s);
        EXPECT_EQ(detail(u"rayon-jus"_s), u"2 produits · 1 fini"_s);
        EXPECT_EQ(detail(u"sansRayon"_s), u"1 produit"_s);
        const bool bureau = largeur == kBureau;
        auto *panneau = e.findChild<Shared::Desktop::PanneauControle *>();
        // The control panel exists only in the wide layout, so its presence tells which of the two
        // was built.
        EXPECT_EQ(panneau != nullptr, bureau);
        if (bureau)
            EXPECT_TRUE(textes(panneau).contains(u"3 rayons · 5 produits"_s));
        else
            EXPECT_EQ(textes(&e, u"resumeRayons"_s), QStringList{u"3 rayons · 5 produits"_s});
        EXPECT_EQ(e.findChild<QWidget *>(u"ajouterRayonFlottant"_s)->isVisible(), !bureau);
        capture(*fenetre, bureau ? u"rayons_bureau"_s : u"rayons_etroit"_s);
    }
}

// Opens the sheet of a sub-rayon, then that of its parent, to compare the products each one holds.
TEST_F(CategoriesScreenTest, ARowOpensItsProductsByNameWithTheFullPathAsTitle)
{
    magasin();
    ecran(kEtroit);
    // The click lands near the row's left edge rather than its centre, as the row also contains an
    // options button.
    QTest::mouseClick(rangee(u"rayon-jus"_s), Qt::LeftButton, {}, QPoint(40, 20));
    Shared::Dialogue *d = dialogueOuvert();
    ASSERT_TRUE(d);
    auto *feuille = d->findChild<Stock::ProduitsRayonSheet *>();
    ASSERT_TRUE(feuille);
    EXPECT_EQ(textes(feuille, u"titreFeuille"_s), QStringList{u"Boissons › Jus"_s});
    EXPECT_EQ(textes(feuille, u"nombreProduits"_s), QStringList{u"2 produits"_s});
    const auto *modele = feuille->modele();
    ASSERT_EQ(modele->rowCount(), 2);
    EXPECT_EQ(modele->index(0).data().toString(), u"Bière"_s);
    EXPECT_EQ(modele->index(1).data().toString(), u"eau"_s);
    // The expected text comes from the same formatter as the application, so this checks the
    // amount and not the way it is written.
    EXPECT_EQ(modele->index(0).data(Stock::ModeleProduitsRayon::PrixRole).toString(), Shared::AmountText::format(1500, true));
    // The height is optional, so it has to be present before it is read on the next line.
    ASSERT_TRUE(d->hauteurGlissee());
    EXPECT_NEAR(*d->hauteurGlissee(), 0.6, 0.01) << "the sheet opens at 60 % of the height";
    ASSERT_TRUE(waitUntilIdle());
    capture(*feuille->window(), u"rayons_feuille_produits_etroit"_s);
    // Closed before the next click, so that dialogueOuvert returns the parent's sheet and not this
    // one.
    fermer(d);

    // The parent's sheet holds its sub-rayon's products too; an untracked product at 0 is among them.
    QTest::mouseClick(rangee(u"rayon-boissons"_s), Qt::LeftButton, {}, QPoint(40, 20));
    d = dialogueOuvert();
    feuille = d->findChild<Stock::ProduitsRayonSheet *>();
    ASSERT_EQ(feuille->modele()->rowCount(), 3);
    EXPECT_EQ(feuille->modele()->index(0).data().toString(), u"Attiéké"_s);
    EXPECT_EQ(feuille->modele()->index(0).data(Stock::ModeleProduitsRayon::StockRole).toLongLong(), 0);
}

// The same deletion is tried twice, first with the line cut and then with it working, to show that
// the row leaves only once the server has accepted.
TEST_F(CategoriesScreenTest, ADeletionOfflineKeepsTheRowAndOneAcceptedMovesItsProductsUnderSansRayon)
{
    magasin();
    ecran(kBureau);
    // Drops two DELETE requests, the first send and its resend, so the second confirmation finds
    // the server answering again.
    coupure(u"DELETE"_s, u"/categories/hygiene"_s);
    menu(u"rayon-hygiene"_s, u"supprimer"_s);
    Shared::Dialogue *question = dialogueOuvert();
    ASSERT_TRUE(question);
    EXPECT_EQ(textes(question, u"titre"_s), QStringList{u"Supprimer « Hygiène » ?"_s});
    EXPECT_EQ(textes(question, u"message"_s),
              QStringList{u"Les produits de ce rayon sont gardés : ils passent dans « Sans rayon »."_s});
    confirmer();
    // The toast is waited for, because the failure arrives some time after the click.
    ASSERT_TRUE(waitUntil([] { return message() == u"Vérifiez votre connexion internet."_s; })) << message().toStdString();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(rangee(u"rayon-hygiene"_s));
    // The row must survive in the database too, not just on the screen.
    EXPECT_TRUE(rayonLocal(u"hygiene"_s));

    menu(u"rayon-hygiene"_s, u"supprimer"_s);
    confirmer();
    ASSERT_TRUE(waitUntil([] { return message() == u"« Hygiène » supprimé."_s; })) << message().toStdString();
    ASSERT_TRUE(waitUntil([&] { return !rangee(u"rayon-hygiene"_s) && rangee(u"sansRayon"_s); }));
    // Piles was there already and Savon joins it, which makes 2.
    EXPECT_EQ(detail(u"sansRayon"_s), u"2 produits"_s) << "its product is without category at once";
    EXPECT_TRUE(rangee(u"rayon-boissons"_s));
    // The product's own row still names hygiene. It appears under Sans rayon because that id no
    // longer matches a rayon, by the same rule as Piles in the first test.
    EXPECT_EQ(local(u"p4"_s).categorieId, u"hygiene"_s);
}

TEST_F(CategoriesScreenTest, CancellingTheQuestionDeletesNothing)
{
    magasin();
    ecran(kEtroit);
    menu(u"rayon-jus"_s, u"supprimer"_s);
    Shared::Dialogue *d = dialogueOuvert();
    ASSERT_TRUE(d);
    QTest::mouseClick(d->findChild<QPushButton *>(u"annuler"_s), Qt::LeftButton);
    waitUntil([] { return aucunDialogue(); });
    // Idle is awaited after the dialogue has gone, so that a DELETE sent late would be recorded
    // before the check for none.
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(serveur.requetes(u"DELETE"_s, u"/categories/jus"_s).isEmpty());
}

} // namespace
} // namespace Kovalu::Testing
