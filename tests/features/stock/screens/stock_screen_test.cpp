// The stock list on screen over providers the test sets: the empty catalogue, the no-result
// panel, the filter panel and the facets, grouping and collapsing, the views and their columns,
// the selection with its bar and the table's check boxes, the tools menu, and a restaurant's
// dishes marked sold out.
#include "support/caisse_base_fixture.h"
#include "features/restaurant/restaurant.h"
#include "features/activite/activite.h"
#include "features/restaurant/actions.h"
#include "features/stock/inventaire.h"
#include "features/stock/mouvements_stock.h"
#include "features/stock/screens/stock_screen.h"
#include "features/stock/stock.h"
#include "shared/desktop/tableau_bureau.h"
#include "shared/etats.h"
#include "support/captures.h"
#include "support/fixtures_coque.h"
#include "support/reduced_motion.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Models::Activite::Fonction;
using Models::Activite::Metier;
using Stock::StockFilter;
using Stock::StockScreen;

// Same defaults as a plain tracked product, plus a selling price, which the screen shows.
Local::LocalProduit produit(const QString &id, const QString &nom, qint64 stock, qint64 alerte = 5,
                            std::optional<QString> categorie = std::nullopt, bool suivi = true, double prix = 1000)
{
    Local::LocalProduit p;
    p.id = id;
    p.boutiqueId = u"b1"_s;
    p.nom = nom;
    p.prixVenteSuggere = prix;
    p.stockActuel = stock;
    p.stockAlerte = alerte;
    p.categorieId = std::move(categorie);
    p.suiviStock = suivi;
    return p;
}

// The fields below are the screen's data source. The overrides read them each time a provider is
// built, so a test either fills them before ouvrir() or changes them, invalidates the provider
// concerned and calls tourner().
class StockScreenTest : public CaisseBaseFixture {
protected:
    ReducedMotion motion; // fades and slides show their end state at once
    StockScreenTest()
    {
        // A virtual call made while the base class is being constructed can't reach this class's
        // overrides(). The container is therefore dropped and built again here, where the call
        // does resolve to the version below.
        container.reset();
        container = std::make_unique<State::ProviderContainer>(overrides());
        // Sign-in state loads asynchronously; waiting for it here lets each test start from a
        // settled state.
        waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });
    }
    // Dialogs go first, then the screen, while the container is still alive: it belongs to the
    // base class and is destroyed after this body, and the screen was built on a reference to it.
    ~StockScreenTest() override
    {
        fermerLesDialogues();
        ecran.reset();
    }

    std::vector<State::Override> overrides() override
    {
        // The base fixture's overrides are kept and these are added after them.
        auto liste = CaisseBaseFixture::overrides();
        // The stream gives a single emission, a copy of the products at that moment. Changing the
        // field later shows nothing until the provider is invalidated and this function runs
        // again.
        liste.push_back(Catalogue::stockProvider.overrideWith(
            [this](State::Ref &) { return Async::Stream<Local::ListeProduits>::just(Local::ListeProduits(produits)); }));
        liste.push_back(Catalogue::categoriesProvider.overrideWith(
            [this](State::Ref &) -> QCoro::Task<std::vector<Local::LocalCategory>> { co_return categories; }));
        liste.push_back(Catalogue::conditionnementsProvider.overrideWith(
            [this](State::Ref &) { return Async::Stream<Catalogue::ConditionnementsParProduit>::just(conditionnements); }));
        liste.push_back(Activite::activiteActiveProvider.overrideWith([this](State::Ref &) { return activite; }));
        liste.push_back(Stock::inventairesAValiderProvider.overrideWith([this](State::Ref &) { return inventaires; }));
        liste.push_back(Stock::mouvementsRecentsCountProvider.overrideWith([this](State::Ref &) { return mouvements; }));
        // Stands in for the product form. It notes which product was asked for, or "nouveau" when
        // none was given, and answers false without opening a window, so tests can check the taps
        // from the list of ids.
        liste.push_back(Stock::produitFormProvider.overrideWith([this](State::Ref &) -> Stock::OuvreurFormulaireProduit {
            return [this](QWidget *, State::ProviderContainer &, Stock::OptionsFormulaireProduit o) -> QCoro::Task<bool> {
                formulaires << (o.produit ? o.produit->id : u"nouveau"_s);
                co_return false;
            };
        }));
        // The restaurant's option editor and the starter catalogues below are replaced by
        // counters: a test sees that they were asked for without showing them.
        liste.push_back(Stock::ouvrirOptionsMenuProvider.overrideWithValue(
            Stock::OuvreurOptionsMenu([this](QWidget *, State::ProviderContainer &) -> QCoro::Task<void> {
                ++editeursOptions;
                co_return;
            })));
        liste.push_back(Activite::catalogueMetierProvider.overrideWithValue(Activite::OuvreurCatalogueMetier(
            [this](QWidget *, State::ProviderContainer &) -> QCoro::Task<void> {
                ++catalogues;
                co_return;
            })));
        return liste;
    }

    // Appends to the field alone. Once a screen is open, categoriesProvider must be invalidated
    // for the new rayon to appear.
    void rayon(const QString &id, const QString &nom, std::optional<QString> parent = std::nullopt)
    {
        categories.push_back({.id = id, .boutiqueId = u"b1"_s, .nom = nom, .parentId = std::move(parent)});
    }
    // The shop of most tests and of the screenshots.
    void boutique()
    {
        rayon(u"boissons"_s, u"Boissons"_s);
        rayon(u"jus"_s, u"Jus"_s, u"boissons"_s);
        rayon(u"hygiene"_s, u"Hygiène"_s);
        // Tests change these by position: 0 beer, 1 bissap, 2 coffee, 3 cola, 4 credit, 5 soap.
        // Bissap is the one sold out, since the credit is untracked, and the beer, at its alert of
        // 5, is the one running low. Coffee and credit have no category, so "Sans rayon" exists.
        produits = {produit(u"biere"_s, u"Bière Flag 65 cl"_s, 5, 5, u"boissons"_s, true, 700),
                    produit(u"bissap"_s, u"Bissap glacé"_s, 0, 3, u"jus"_s, true, 300),
                    produit(u"cafe"_s, u"Café crème"_s, 40, 5, std::nullopt, true, 500),
                    produit(u"coca"_s, u"Coca-Cola 33 cl"_s, 48, 5, u"boissons"_s, true, 500),
                    produit(u"credit"_s, u"Crédit Orange 1000"_s, 0, 0, std::nullopt, false, 1000),
                    produit(u"savon"_s, u"Savon Marseille"_s, 27, 6, u"hygiene"_s, true, 500)};
        produits[5].unite = u"Pièce"_s;
        // The soap is also sold in cartons of 12. Its stock of 27 then reads as 2 cartons and 3
        // pieces, since 2 × 12 + 3 = 27.
        conditionnements.insert(u"savon"_s, {{.id = u"c"_s, .boutiqueId = u"b1"_s, .produitId = u"savon"_s,
                                              .nom = u"Carton"_s, .facteur = 12, .prixVente = 5500}});
    }

    // The size is set before show(), so the first layout is already the one for that width. On a
    // second call the new screen is built before the old one is released by the assignment.
    StockScreen &ouvrir(int largeur, int hauteur = 800)
    {
        ecran = std::make_unique<StockScreen>(*container);
        ecran->resize(largeur, hauteur);
        ecran->show();
        // The screen starts out loading; its contents are worth reading after it has left that
        // state and pending work has run out.
        waitUntil([this] { return ecran->affichage() != StockScreen::Affichage::chargement; });
        EXPECT_TRUE(waitUntilIdle());
        return *ecran;
    }
    void tourner() { EXPECT_TRUE(waitUntilIdle()); }
    // Gathers the labels' texts, then the buttons', skipping widgets hidden inside the screen. The
    // order is by kind of widget, not by place, so tests look for a text in it and don't compare
    // the whole list.
    QStringList textes() const
    {
        QStringList t;
        for (auto *l : ecran->findChildren<QLabel *>())
            if (l->isVisibleTo(ecran.get()))
                t << l->text();
        for (auto *b : ecran->findChildren<QPushButton *>())
            if (b->isVisibleTo(ecran.get()))
                t << b->text();
        return t;
    }
    // The rows of the narrow list's model in display order, headers marked with "# ". Products
    // inside a collapsed group have no row and so don't appear.
    QStringList noms() const
    {
        QStringList n;
        const auto *m = ecran->modele();
        for (int i = 0; i < m->size(); ++i)
            n << (m->estGroupe(i) ? u"# "_s + m->groupe(i).titre : m->produit(i).id);
        return n;
    }
    // Gives -1 when the product has no row, whether filtered out or in a collapsed group.
    int ligneDe(const QString &id) const
    {
        const auto *m = ecran->modele();
        for (int i = 0; i < m->size(); ++i)
            if (!m->estGroupe(i) && m->produit(i).id == id)
                return i;
        return -1;
    }
    // Calls the screen's handler directly, with no mouse event. The product must have a row at
    // that moment, as ligneDe() is passed on unchecked.
    void clic(const QString &id, Stock::VueProduits::Zone zone = Stock::VueProduits::Zone::ligne)
    {
        ecran->toucher(ligneDe(id), zone);
        tourner();
    }
    // The old text is cleared first, then the new one is typed key by key, so the search passes
    // through each prefix as it would for a user.
    void taper(const QString &texte)
    {
        ecran->recherche()->controleur()->clear();
        QTest::keyClicks(ecran->recherche()->controleur(), texte);
        tourner();
    }

    std::vector<Local::LocalProduit> produits;
    std::vector<Local::LocalCategory> categories;
    Catalogue::ConditionnementsParProduit conditionnements;
    // A shop with the inventory feature. Tests that need another trade replace this before
    // opening, or invalidate activiteActiveProvider afterwards.
    Models::Activite::ActiviteBoutique activite = Coque::activite(Metier::boutique, {Fonction::inventaire});
    int inventaires = 0;
    int mouvements = 0;
    // Ids in the order the form was asked for; an empty list proves that a tap opened no form.
    QStringList formulaires;
    int catalogues = 0; // starter catalogues opened
    int editeursOptions = 0; // restaurant option editors opened
    std::unique_ptr<StockScreen> ecran;
};

TEST_F(StockScreenTest, EmptyCatalogueOnDesktopAndNarrow)
{
    ouvrir(1280);
    EXPECT_EQ(ecran->affichage(), StockScreen::Affichage::catalogueVide);
    ASSERT_TRUE(ecran->panneau());
    EXPECT_EQ(ecran->panneau()->boutonAction(), nullptr) << "no \"Nouveau\" on an empty catalogue";
    EXPECT_TRUE(ecran->menu());
    EXPECT_FALSE(ecran->boutonFlottant());
    const QStringList t = textes();
    for (const char *attendu : {"Pas encore de produits", "Nom et prix suffisent pour vendre.", "Ajouter un produit",
                                "Choisir dans une liste toute prête", "Importer depuis Odoo ou Excel"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(attendu))) << attendu;
    capture(*ecran, u"stock_vide_bureau"_s);

    activite = Coque::activite(Metier::restaurant);
    // The provider has already been read by the desktop screen, so without this the narrow one
    // would still get the shop's activity.
    container->invalidate(Activite::activiteActiveProvider);
    ouvrir(420);
    ASSERT_TRUE(ecran->boutonFlottant());
    // The button exists but is hidden, which is why its presence is asserted before its
    // visibility.
    EXPECT_FALSE(ecran->boutonFlottant()->isVisible()) << "no floating button without products";
    EXPECT_EQ(ecran->titre(), u"Menu"_s);
    EXPECT_TRUE(textes().contains(u"Ajouter un produit"_s)) << "the empty state keeps its text in a restaurant";
}

TEST_F(StockScreenTest, TheEmptyCataloguesReadyMadeListOpensTheStarterCatalogues)
{
    ouvrir(420);
    QPushButton *liste = nullptr;
    // The button has no accessor on the screen, so it is found by its text.
    for (auto *b : ecran->findChildren<QPushButton *>())
        if (b->text() == u"Choisir dans une liste toute prête"_s)
            liste = b;
    ASSERT_TRUE(liste);
    QTest::mouseClick(liste, Qt::LeftButton);
    // The click starts a coroutine, hence a wait for the counter instead of a direct check.
    EXPECT_TRUE(waitUntil([&] { return catalogues == 1; }));
}

TEST_F(StockScreenTest, RestaurantTitleAndFloatingButton)
{
    boutique();
    activite = Coque::activite(Metier::restaurant);
    ouvrir(420);
    EXPECT_EQ(ecran->titre(), u"Menu"_s);
    ASSERT_TRUE(ecran->boutonFlottant());
    EXPECT_TRUE(ecran->boutonFlottant()->isVisible());
    EXPECT_EQ(ecran->boutonFlottant()->text(), u"Ajouter un plat"_s);
    // Selection hides it.
    ecran->commencerChoix(u"cafe"_s);
    // The button reappears in no step here: the selection is still running when the test ends.
    EXPECT_FALSE(ecran->boutonFlottant()->isVisible());
}

TEST_F(StockScreenTest, SearchQuickFiltersAndTheNoResultPanel)
{
    boutique();
    ouvrir(420);
    taper(u"cafe   "_s);
    // The blanks after "cafe" don't count, and the header is "Sans rayon" because the coffee has
    // no category.
    EXPECT_EQ(noms(), (QStringList{u"# Sans rayon"_s, u"cafe"_s}));
    taper(u"  zzz  "_s);
    EXPECT_TRUE(ecran->resultat().visibles.empty());
    ASSERT_TRUE(ecran->aucunResultat());
    EXPECT_TRUE(textes().contains(u"Aucun produit ne s’appelle « zzz »"_s));
    ecran->effacerRecherche();
    EXPECT_EQ(ecran->recherche()->controleur()->text(), QString());
    // All six products again, the effect of an empty search and not just of an empty field.
    EXPECT_EQ(ecran->resultat().visibles.size(), 6u);

    // The chips: counts over the whole list; tapping the current one goes back to all.
    auto puces = ecran->filtresRapides()->puces();
    ASSERT_EQ(puces.size(), 3);
    // Bissap alone is sold out and the beer alone is running low; the credit, at 0 but untracked,
    // is in neither count.
    EXPECT_EQ(puces[1]->accessibleName(), u"1 Finis"_s);
    EXPECT_EQ(puces[2]->accessibleName(), u"1 Bientôt finis"_s);
    puces[1]->click();
    EXPECT_EQ(ecran->criteres().filtre, StockFilter::ruptures);
    // Tapping the active chip a second time clears it, so the filter goes from sold out back to
    // all.
    ecran->filtresRapides()->puces()[1]->click();
    EXPECT_EQ(ecran->criteres().filtre, StockFilter::tous);
    ecran->filtresRapides()->puces()[2]->click();
    EXPECT_EQ(noms(), (QStringList{u"# Boissons"_s, u"biere"_s}));
    // The same chips follow the current filter and a new emission's counts.
    EXPECT_EQ(ecran->filtresRapides()->puces(), puces);
    EXPECT_EQ(puces[2]->objectName(), u"PuceCourante"_s);
    EXPECT_EQ(puces[1]->objectName(), u"Puce"_s);
    // The cola at position 3 sells out and joins bissap, taking the count from 1 to 2. The chips
    // held since the start are read again: a screen that rebuilt them would leave these pointers
    // stale.
    produits[3].stockActuel = 0;
    container->invalidate(Catalogue::stockProvider);
    tourner();
    EXPECT_EQ(puces[1]->accessibleName(), u"2 Finis"_s);
    EXPECT_EQ(puces[0]->accessibleName(), u"6 produits"_s);
    // Back to 48, so that the steps below start from the original stocks.
    produits[3].stockActuel = 48;
    container->invalidate(Catalogue::stockProvider);
    tourner();

    // A filter that keeps nothing, and "Voir tous les produits".
    ecran->setRayon(u"hygiene"_s);
    EXPECT_TRUE(textes().contains(u"Aucun produit bientôt fini"_s));
    ecran->toutAfficher();
    EXPECT_EQ(ecran->criteres().filtre, StockFilter::tous);
    EXPECT_FALSE(ecran->criteres().rayon);
    EXPECT_TRUE(ecran->criteres().regrouper) << "grouping stays";
}

TEST_F(StockScreenTest, FilterPanelSectionsAndFacets)
{
    boutique();
    ouvrir(1280);
    auto titres = [&] {
        QStringList t;
        for (const auto &s : ecran->sectionsFiltres())
            t << s.titre;
        return t;
    };
    EXPECT_EQ(titres(), (QStringList{u"Filtres"_s, u"Rayon"_s, u"Regrouper par"_s}));
    auto sections = ecran->sectionsFiltres();
    QStringList rayons;
    for (const auto &o : sections[1].options)
        rayons << o.libelle;
    // Rayons come in tree order with their path, and "Sans rayon" is offered last because the
    // coffee and the credit have no known category.
    EXPECT_EQ(rayons, (QStringList{u"Boissons"_s, u"Boissons › Jus"_s, u"Hygiène"_s, u"Sans rayon"_s}));
    // "Finis" twice returns to all; "Finis" then "Bientôt finis" ends on running low.
    sections[0].options[0].onTap();
    EXPECT_EQ(ecran->criteres().filtre, StockFilter::ruptures);
    // The sections are asked for again after each tap, since the copy taken earlier was made for
    // the criteria of that moment.
    ecran->sectionsFiltres()[0].options[0].onTap();
    EXPECT_EQ(ecran->criteres().filtre, StockFilter::tous);
    ecran->sectionsFiltres()[0].options[0].onTap();
    ecran->sectionsFiltres()[0].options[1].onTap();
    EXPECT_EQ(ecran->criteres().filtre, StockFilter::alertes);

    // Facets follow; removing "Par rayon" turns grouping off.
    auto libelles = [&] {
        QStringList l;
        for (const auto &f : ecran->facettes())
            l << f.libelle;
        return l;
    };
    EXPECT_EQ(libelles(), (QStringList{u"Bientôt finis"_s, u"Par rayon"_s}));
    // The badge follows the facets: "Bientôt finis" and "Par rayon" make 2, so the default
    // grouping counts as well.
    EXPECT_EQ(ecran->recherche()->badge(), u"2"_s);
    ecran->facettes()[1].onRetirer();
    EXPECT_FALSE(ecran->criteres().regrouper);
    EXPECT_EQ(libelles(), (QStringList{u"Bientôt finis"_s}));
    ecran->sectionsFiltres()[2].options[0].onTap(); // back through the panel
    EXPECT_TRUE(ecran->criteres().regrouper);
    // A rayon: its facet, and no "Par rayon" while it is set; reset keeps search and grouping.
    ecran->sectionsFiltres()[1].options[0].onTap();
    EXPECT_EQ(libelles(), (QStringList{u"Bientôt finis"_s, u"Boissons"_s}));
    taper(u"bi"_s);
    // Clears the stock filter and the rayon but leaves the typed "bi", unlike effacerRecherche(),
    // which is about the text.
    ecran->reinitialiserFiltres();
    EXPECT_EQ(ecran->criteres().filtre, StockFilter::tous);
    EXPECT_FALSE(ecran->criteres().rayon);
    EXPECT_EQ(ecran->criteres().recherche, u"bi"_s);
    EXPECT_TRUE(ecran->criteres().regrouper);
    // A rayon no longer among the categories reads "Sans rayon".
    ecran->setRayon(u"disparu"_s);
    EXPECT_EQ(libelles(), (QStringList{u"Sans rayon"_s}));
}

TEST_F(StockScreenTest, PanelWithoutCategoriesOrWithoutProductsOutsideThem)
{
    produits = {produit(u"a"_s, u"Riz"_s, 3), produit(u"b"_s, u"Sucre"_s, 0)};
    ouvrir(1280);
    // Without categories the sections for the rayon and the grouping have nothing to offer, so the
    // stock filter's section is the only one.
    ASSERT_EQ(ecran->sectionsFiltres().size(), 1);
    EXPECT_TRUE(ecran->facettes().isEmpty()) << "no \"Par rayon\" without categories";
    EXPECT_FALSE(ecran->resultat().groupe);

    // The first screen is dropped before the data changes; the next one then reads the invalidated
    // providers afresh.
    ecran.reset();
    rayon(u"alim"_s, u"Alimentaire"_s);
    for (auto &p : produits)
        p.categorieId = u"alim"_s;
    // Both providers are invalidated because both fields changed: the products now name "alim" and
    // the category list now holds it.
    container->invalidate(Catalogue::stockProvider);
    container->invalidate(Catalogue::categoriesProvider);
    ouvrir(1280);
    const auto sections = ecran->sectionsFiltres();
    ASSERT_EQ(sections.size(), 3);
    ASSERT_EQ(sections[1].options.size(), 1) << "no \"Sans rayon\" when every product has a known category";
    EXPECT_EQ(sections[1].options[0].libelle, u"Alimentaire"_s);
}

TEST_F(StockScreenTest, SelectionBarToggleAllHiddenChosenAndBack)
{
    boutique();
    ouvrir(480);
    // "Modifier plusieurs" with nothing chosen.
    ecran->ouvrirOutil(Stock::Outil::modifierPlusieurs);
    ASSERT_TRUE(ecran->barreChoix());
    EXPECT_EQ(ecran->barreChoix()->compte()->text(), u"Touchez les produits"_s);
    EXPECT_FALSE(ecran->barreChoix()->boutonModifier()->isEnabled());
    // In selection the row toggles; the stock chip does nothing else.
    clic(u"biere"_s, Stock::VueProduits::Zone::finDeLigne);
    // The touch lands on the stock chip at the end of the row, but while choosing it counts as a
    // touch on the row.
    EXPECT_EQ(ecran->choisis(), (QSet<QString>{u"biere"_s}));
    EXPECT_TRUE(formulaires.isEmpty());
    EXPECT_EQ(ecran->barreChoix()->compte()->text(), u"1 choisi"_s);
    EXPECT_TRUE(ecran->barreChoix()->boutonModifier()->isEnabled());
    clic(u"biere"_s);
    EXPECT_TRUE(ecran->choisis().isEmpty());
    // The selection was started from the menu, so it doesn't depend on the set holding anything.
    // The table's check boxes behave differently: there the last un-tick ends it.
    EXPECT_TRUE(ecran->enChoix()) << "un-choosing the last one keeps the selection";

    // "Tout choisir" over three visible products with one chosen, then again.
    ecran->setRayon(u"boissons"_s);
    clic(u"coca"_s);
    // The soap is outside the "boissons" filter, so it is chosen by id and not through a row.
    ecran->basculer(u"savon"_s); // chosen outside the filter
    ASSERT_EQ(ecran->resultat().visibles.size(), 3u);
    EXPECT_EQ(ecran->barreChoix()->boutonTout()->text(), u"Tout choisir (3)"_s);
    // The visible products are the beer, bissap and the cola. The cola was already chosen, so the
    // button adds two, and with the soap the set reaches four.
    ecran->barreChoix()->boutonTout()->click();
    EXPECT_EQ(ecran->choisis().size(), 4);
    EXPECT_EQ(ecran->barreChoix()->boutonTout()->text(), u"Tout enlever"_s);
    // The same button gets a shorter label on a narrow window; going from 480 to 400 wide crosses
    // the limit of 440.
    ecran->resize(400, 800);
    tourner();
    EXPECT_EQ(ecran->barreChoix()->boutonTout()->text(), u"Aucun"_s) << "under 440 wide";
    // Un-choosing works on the visible products, so the soap, which the filter hides, stays
    // chosen.
    ecran->barreChoix()->boutonTout()->click();
    EXPECT_EQ(ecran->choisis(), (QSet<QString>{u"savon"_s}));
    // Chosen products hidden by the search are still edited, in list order.
    ecran->basculer(u"biere"_s);
    taper(u"savon"_s);
    // The beer is chosen but hidden by the search for "savon". Editing goes over the whole product
    // list, so it comes first, as it does there, although it was chosen last.
    QStringList choisis;
    for (const auto &p : ecran->produitsChoisis())
        choisis << p.id;
    EXPECT_EQ(choisis, (QStringList{u"biere"_s, u"savon"_s}));
    EXPECT_EQ(ecran->barreChoix()->compte()->text(), u"2 choisis"_s);
    // A search that lists nothing: no toggle-all button, the count stays.
    taper(u"zzz"_s);
    // With no row listed there is nothing to toggle, and the accessor returns null. The two chosen
    // products are kept all the same.
    EXPECT_EQ(ecran->barreChoix()->boutonTout(), nullptr);
    EXPECT_EQ(ecran->barreChoix()->compte()->text(), u"2 choisis"_s);
    // Back ends the selection and stays.
    EXPECT_TRUE(ecran->retour());
    EXPECT_FALSE(ecran->enChoix());
    EXPECT_FALSE(ecran->barreChoix());
    // The first call used up the selection and returned true; with nothing left to close, the
    // second returns false, leaving the step back to the caller.
    EXPECT_FALSE(ecran->retour());
}

TEST_F(StockScreenTest, TapsOpenTheFormOrStartTheSelection)
{
    boutique();
    ouvrir(420);
    clic(u"coca"_s);
    EXPECT_EQ(formulaires, (QStringList{u"coca"_s}));
    // A long press chooses the product.
    auto *vue = ecran->vueProduits();
    // The row's rectangle comes from the view, so the press lands on the coffee whatever the
    // height of the rows above.
    const QRect zone = vue->zoneLigne(ligneDe(u"cafe"_s));
    // Press and release are sent apart. The wait between them lets the event loop run until the
    // hold is recognised; a mouseClick() would be an ordinary tap and open the form.
    QTest::mousePress(vue, Qt::LeftButton, {}, zone.center());
    ASSERT_TRUE(waitUntil([&] { return ecran->modeChoix(); })) << "held long enough";
    QTest::mouseRelease(vue, Qt::LeftButton, {}, zone.center());
    EXPECT_TRUE(ecran->modeChoix());
    EXPECT_EQ(ecran->choisis(), (QSet<QString>{u"cafe"_s}));
    // The single entry is the cola from the first tap.
    EXPECT_EQ(formulaires.size(), 1) << "the long press opens nothing";
    ecran->finirChoix();
    // Tapping a group header collapses it.
    ecran->toucher(0, Stock::VueProduits::Zone::ligne);
    EXPECT_TRUE(ecran->criteres().replies.contains(u"Boissons"_s));
}

// The desktop table holds its rows across searches and filters and only keeps some: after each
// step it shows the narrow list's rows, group counts included, and a product's new stock.
TEST_F(StockScreenTest, DesktopTableShowsTheListsRowsAcrossFiltersAndEmissions)
{
    boutique();
    ouvrir(1280);
    auto *tableau = ecran->tableau();
    ASSERT_TRUE(tableau);
    // Reads the table as shown: the filter holds the kept rows, so each is mapped back to its
    // source row for the contents. The count of a group is asked of the filter, as it depends on
    // which products are kept.
    auto lignesTableau = [&] {
        QStringList n;
        const auto *filtre = tableau->filtre();
        const auto *modele = static_cast<const Shared::Desktop::ModeleTableau *>(filtre->sourceModel());
        for (int i = 0; i < filtre->rowCount(); ++i) {
            const int source = filtre->mapToSource(filtre->index(i, 0)).row();
            const auto &l = modele->ligne(source);
            n << (l.genre == Shared::Desktop::LigneTableau::Genre::groupe
                      ? u"# %1 (%2)"_s.arg(l.titre).arg(filtre->nombreDe(source))
                      : l.id.toString());
        }
        return n;
    };
    // The expected rows, written in the same form from the narrow list's model, which the screen
    // keeps up to date behind the table as well.
    auto lignesListe = [&] {
        QStringList n;
        const auto *m = ecran->modele();
        for (int i = 0; i < m->size(); ++i)
            n << (m->estGroupe(i) ? u"# %1 (%2)"_s.arg(m->groupe(i).titre).arg(m->groupe(i).nombre) : m->produit(i).id);
        return n;
    };
    // Changes the fixture's products, then has the provider emit them and waits for the table to
    // follow.
    auto emettre = [&](auto changer) {
        changer(produits);
        container->invalidate(Catalogue::stockProvider);
        tourner();
    };
    // Each step starts from the state the one before left, so the order matters. The cola drops to
    // 2 in the fifth step and the beer to 0, then 9, later on. Once "ail" is inserted at the
    // front, position 2 is bissap, and that is the product removed two steps on.
    const std::vector<std::pair<const char *, std::function<void()>>> etapes{
        {"search", [&] { ecran->setRecherche(u"co"_s); }},
        {"search widened", [&] { ecran->setRecherche(u"c"_s); }},
        {"search and running low", [&] { ecran->setFiltre(Stock::StockFilter::alertes); }},
        {"running low", [&] { ecran->setRecherche(QString()); }},
        {"a product runs low", [&] { emettre([](auto &p) { p[3].stockActuel = 2; }); }},
        {"sold out", [&] { ecran->setFiltre(Stock::StockFilter::ruptures); }},
        {"every product", [&] { ecran->setFiltre(Stock::StockFilter::tous); }},
        {"a rayon", [&] { ecran->setRayon(u"boissons"_s); }},
        {"a rayon searched", [&] { ecran->setRecherche(u"bi"_s); }},
        {"a product of the rayon sells out", [&] { emettre([](auto &p) { p[0].stockActuel = 0; }); }},
        {"another rayon", [&] { ecran->setRayon(u"hygiene"_s); }},
        {"the products without a rayon", [&] { ecran->setRayon(Stock::kSansCategorieStock); }},
        {"no rayon", [&] { ecran->setRayon(std::nullopt); }},
        {"ungrouped", [&] { ecran->setRegrouper(false); }},
        {"ungrouped, a product's stock changes", [&] { emettre([](auto &p) { p[0].stockActuel = 9; }); }},
        {"grouped again", [&] { ecran->setRegrouper(true); }},
        {"a group collapsed", [&] { ecran->basculerGroupe(u"Boissons"_s); }},
        {"a product added", [&] { emettre([](auto &p) { p.insert(p.begin(), produit(u"ail"_s, u"Ail"_s, 3, 5)); }); }},
        {"a product gone", [&] { emettre([](auto &p) { p.erase(p.begin() + 2); }); }},
        {"the group opened", [&] { ecran->basculerGroupe(u"Boissons"_s); }},
        {"nothing found", [&] { ecran->setRecherche(u"zzz"_s); }},
    };
    for (const auto &[nom, faire] : etapes) {
        // Comparing after every step, not just at the end, names the transition that left the
        // table and the list apart.
        faire();
        EXPECT_EQ(lignesTableau(), lignesListe()) << nom;
    }
    EXPECT_EQ(tableau->lignesAffichees(), 0);
    ecran->setRecherche(u"coca"_s);
    // From nothing found straight to one product. The group's count must be 1, the cola, and not
    // the number of products the rayon holds.
    ASSERT_EQ(lignesTableau(), QStringList{u"# Boissons (1)"_s} + QStringList{u"coca"_s});
    const auto *filtre = tableau->filtre();
    const auto *modele = static_cast<const Shared::Desktop::ModeleTableau *>(filtre->sourceModel());
    // Row 0 is the header and row 1 the cola, mapped to its source row to read its cells.
    const auto &coca = modele->ligne(filtre->mapToSource(filtre->index(1, 0)).row());
    // The 2 was set many steps earlier, while other filters were on. Hidden rows must have taken
    // it in too, and later emissions must not have brought back 48.
    EXPECT_EQ(coca.cellules.at(Stock::colStock).texte, Catalogue::stockLisible(2, {})) << "the stock of the last emission";
}

TEST_F(StockScreenTest, DesktopTableColumnsCollapsedGroupsAndCheckBoxes)
{
    boutique();
    ouvrir(420);
    // Collapsed in the narrow list, collapsed in the table: the same label.
    ecran->basculerGroupe(u"Sans rayon"_s);
    EXPECT_FALSE(noms().contains(u"cafe"_s));
    // The same screen goes from the narrow list to the table. The collapsed titles live in the
    // criteria, which the two share, so the group arrives already collapsed.
    ecran->resize(1280, 800);
    tourner();
    auto *tableau = ecran->tableau();
    ASSERT_TRUE(tableau);
    EXPECT_TRUE(ecran->criteres().replies.contains(u"Sans rayon"_s));
    EXPECT_FALSE(tableau->idsAffiches().contains(u"cafe"_s));
    EXPECT_TRUE(tableau->idsAffiches().contains(u"biere"_s));
    EXPECT_TRUE(tableau->colonnesVisibles().contains(Stock::colRayon)) << "1280 wide";
    // The stock cell's hover text of a product sold by the carton.
    EXPECT_EQ(ecran->infobulleStockTableau(u"savon"_s), u"2 cartons + 3 pièces — ajouter ou retirer"_s);
    EXPECT_EQ(ecran->infobulleStockTableau(u"coca"_s), u"Ajouter ou retirer"_s);
    capture(*ecran, u"stock_tableau_groupe"_s);
    // The rayon column needs a window 1200 wide or more, and 1100 is just below.
    ecran->resize(1100, 800);
    tourner();
    EXPECT_FALSE(ecran->tableau()->colonnesVisibles().contains(Stock::colRayon)) << "under 1200";

    // A row's check box outside selection chooses it and so shows the bar; un-ticking ends it.
    ecran->toucherTableau(u"coca"_s, Stock::colChoix);
    EXPECT_TRUE(ecran->enChoix());
    EXPECT_FALSE(ecran->modeChoix());
    ASSERT_TRUE(ecran->barreChoix());
    capture(*ecran, u"stock_tableau_choix"_s);
    ecran->toucherTableau(u"coca"_s, Stock::colChoix);
    EXPECT_FALSE(ecran->enChoix());
    EXPECT_FALSE(ecran->barreChoix());
    // The stock cell of a tracked product opens the movement dialog, not the form.
    ecran->toucherTableau(u"coca"_s, Stock::colStock);
    // The list of forms is still empty after the stock cell, so the one entry checked below can
    // come from the product cell alone.
    EXPECT_TRUE(formulaires.isEmpty());
    ecran->toucherTableau(u"coca"_s, Stock::colProduit);
    EXPECT_EQ(formulaires, (QStringList{u"coca"_s}));
}

TEST_F(StockScreenTest, CardColumnsFollowTheWindowWidth)
{
    // Widths on both sides of the changes: 600 still gives 2 columns and 700 gives 3, which holds
    // up to 1000. They aren't in increasing order, as each answer depends on the width alone.
    const std::vector<std::pair<int, int>> cas{{500, 2}, {700, 3}, {1000, 3}, {1600, 5}, {2800, 8}, {900, 3}, {600, 2}};
    for (auto [largeur, colonnes] : cas)
        EXPECT_EQ(Stock::VueProduits::colonnesPour(largeur), colonnes) << largeur;
    boutique();
    ouvrir(1000);
    ecran->setVue(Shared::Desktop::TypeVue::cartes);
    tourner();
    // The view inside a window 1000 wide must agree with the static calculation for that width.
    EXPECT_EQ(ecran->vueProduits()->colonnes(), 3);
    EXPECT_TRUE(ecran->vueProduits()->isVisible());
}

TEST_F(StockScreenTest, ToolsMenuEntriesBadgesAndDot)
{
    // Writes the menu as text: a separator as a dash, and a count in brackets when it is above 0.
    // An entry with nothing waiting therefore shows its bare title.
    auto titres = [](const QList<Shared::Desktop::EntreeOutil> &entrees) {
        QStringList t;
        for (const auto &e : entrees)
            t << (e.separateur ? u"—"_s : e.titre + (e.compte > 0 ? u" ["_s + QString::number(e.compte) + u']' : QString()));
        return t;
    };
    // A restaurant without the inventory feature, 2 inventories waiting, 1 movement.
    const auto resto = Coque::activite(Metier::restaurant);
    // Two inventories are waiting, but without the inventory feature there is no "Compter le
    // stock" entry to carry them, so the 2 appears nowhere.
    EXPECT_EQ(titres(Stock::entreesOutils(2, 1, resto)),
              (QStringList{u"Options et suppléments"_s, u"Modifier plusieurs plats"_s, u"Entrées et sorties [1]"_s, u"Rayons"_s,
                           u"Importer"_s, u"—"_s, u"Actualiser"_s}));
    // The dot follows the entries: inventories don't light it when their entry is absent, whereas
    // a single recent movement does.
    EXPECT_FALSE(Stock::pastilleOutils(2, 0, resto));
    EXPECT_TRUE(Stock::pastilleOutils(0, 1, resto));
    const auto tout = Coque::activite(Metier::boutique, {Fonction::inventaire, Fonction::arrivages, Fonction::transferts});
    // With the three features on, the counting, arrivals and other shops' entries appear. The zero
    // for movements leaves "Entrées et sorties" without brackets.
    EXPECT_EQ(titres(Stock::entreesOutils(3, 0, tout)),
              (QStringList{u"Modifier plusieurs produits"_s, u"Compter le stock [3]"_s, u"Entrées et sorties"_s, u"Rayons"_s,
                           u"Arrivages"_s, u"Autres boutiques"_s, u"Importer"_s, u"—"_s, u"Actualiser"_s}));
    EXPECT_TRUE(Stock::pastilleOutils(3, 0, tout));
    // The same three inventories as above, in a shop without the feature: the trade isn't what
    // decides, the feature is.
    EXPECT_FALSE(Stock::pastilleOutils(3, 0, Coque::activite(Metier::boutique)));

    // The screen's menu, "Options et suppléments" opening the restaurant's editor the application
    // hands over, and "Importer" opening the import.
    boutique();
    // Set before the screen opens. The inventories stay at 0, so the dot on the menu can come from
    // this movement alone.
    mouvements = 1;
    ouvrir(1280);
    ASSERT_TRUE(ecran->menu());
    EXPECT_TRUE(ecran->menu()->pastille());
    ecran->ouvrirOutil(Stock::Outil::options);
    EXPECT_TRUE(waitUntil([this] { return editeursOptions == 1; }));
    ecran->ouvrirOutil(Stock::Outil::importer);
    // The import is looked for by object name among all the application's widgets, since it need
    // not be a child of the stock screen, and it may take a few turns of the event loop to open.
    ASSERT_TRUE(waitUntil([] {
        for (QWidget *w : QApplication::allWidgets())
            if (w->objectName() == u"ImportScreen"_s)
                return true;
        return false;
    }));
}

TEST_F(StockScreenTest, RestaurantDishSoldOutIsDimmedAndTheSwitchClearsTheMark)
{
    activite = Coque::activite(Metier::restaurant);
    // The garba is untracked, so its stock of 0 says nothing about whether it is sold out: that
    // comes from the mark set below. The beer is an ordinary tracked product beside it.
    produits = {produit(u"garba"_s, u"Garba"_s, 0, 0, std::nullopt, false, 1000),
                produit(u"biere"_s, u"Bière"_s, 10, 5, std::nullopt, true, 700)};
    // The mark is stored before the screen opens, and awaited, so the dish is already sold out
    // when the rows are first built.
    await(container->read(Restaurant::actionsRestaurantProvider)->epuise(u"garba"_s, true));
    ouvrir(420);
    // The mark reaches the row through its own asynchronous path and may come after the products,
    // so the row is polled.
    ASSERT_TRUE(waitUntil([&] { return ecran->apercu(ligneDe(u"garba"_s)).epuise; }));
    const Stock::ApercuProduit a = ecran->apercu(ligneDe(u"garba"_s));
    EXPECT_EQ(Stock::finDeLigne(a), Stock::FinDeLigne::disponibilite);
    capture(*ecran, u"stock_restaurant_etroit"_s);
    // In selection the switch does nothing.
    ecran->ouvrirOutil(Stock::Outil::modifierPlusieurs);
    // The touch falls on the switch, but the selection takes it. The mark must still be there once
    // all pending work has run, or the touch got through.
    clic(u"garba"_s, Stock::VueProduits::Zone::finDeLigne);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(ecran->apercu(ligneDe(u"garba"_s)).epuise);
    ecran->finirChoix();
    // The same touch outside the selection makes the dish available again; the empty list of forms
    // then shows that neither touch opened the product.
    clic(u"garba"_s, Stock::VueProduits::Zone::finDeLigne);
    EXPECT_TRUE(waitUntil([&] { return !ecran->apercu(ligneDe(u"garba"_s)).epuise; }));
    EXPECT_TRUE(formulaires.isEmpty());
}

TEST_F(StockScreenTest, Screenshots)
{
    boutique();
    // Fourteen more products, x00 to x13, for a list long enough to fill the window. Stocks go up
    // by 3 from 0, so "Article 0" is sold out, "Article 1" at 3 is running low and "Article 2" at
    // 6 is above its alert of 5.
    for (int i = 0; i < 14; ++i)
        produits.push_back(produit(u"x%1"_s.arg(i, 2, 10, QChar(u'0')), u"Article %1"_s.arg(i), i * 3, 5,
                                   i % 3 == 0 ? std::optional(u"hygiene"_s) : std::optional(u"boissons"_s)));
    // The real provider gives the products in name order, so the added ones are sorted in. The
    // positions given for the shop above no longer hold after this.
    std::sort(produits.begin(), produits.end(), [](const auto &a, const auto &b) { return a.nom < b.nom; });
    ouvrir(420, 900);
    capture(*ecran, u"stock_liste_etroit_groupe"_s);
    ecran->setRegrouper(false);
    capture(*ecran, u"stock_liste_etroit"_s);
    ecran->commencerChoix(u"savon"_s);
    ecran->basculer(u"coca"_s);
    capture(*ecran, u"stock_liste_etroit_choix"_s);
    ecran->finirChoix();
    ecran->setRegrouper(true);
    // From here the cards, first narrow, then at 1400 wide after the resize. The view and grouping
    // are set on the same screen, so each capture builds on the state before it.
    ecran->setVue(Shared::Desktop::TypeVue::cartes);
    capture(*ecran, u"stock_cartes_etroit"_s);
    ecran->resize(1400, 900);
    tourner();
    capture(*ecran, u"stock_cartes_bureau_groupe"_s);
    ecran->commencerChoix(u"savon"_s);
    capture(*ecran, u"stock_cartes_bureau_choix"_s);
    ecran->finirChoix();
    // Back to the list view, which at this width is the desktop table.
    ecran->setVue(Shared::Desktop::TypeVue::liste);
    tourner();
    capture(*ecran, u"stock_tableau_bureau_groupe"_s);
    ecran->setRegrouper(false);
    capture(*ecran, u"stock_tableau_bureau"_s);
    // Ungrouped and unfiltered, the table has one row for each product: the shop's 6 and the 14
    // added, 20 in all, with no headers counted.
    EXPECT_EQ(ecran->tableau()->lignesAffichees(), int(produits.size()));
}

} // namespace
} // namespace Kovalu::Testing
