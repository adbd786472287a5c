/*
 * Runs the application's router and shell in a real window and checks which page, tabs and address
 * a user ends up with, how back behaves, and that a page refusing to close stays. The fixture
 * makes the route guard watch etatTest, so etat() changes the user or the shop's activity and the
 * guard reacts. Tests then move with go(), push(), ouvrirPage() or handleBack(), and read the
 * outcome through ecran(), onglets() and the router's location. Pages opened with ouvrirPage() lie
 * over the shell and leave the location as it was, so the page and the address are checked
 * separately.
 */
#include "app/app_router.h"
#include "app/barre_menus_bureau.h"
#include "app/barre_onglets.h"
#include "app/crochets_compte.h"
#include "app/menu_lateral.h"
#include "app/shell_screen.h"
#include "features/boutiques/boutiques.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/dialogue.h"
#include "shared/impression/printer_config_screen.h"
#include "shared/navigation.h"
#include "shared/theme/motion.h"
#include "support/captures.h"
#include "support/crochets.h"
#include "support/fixtures_coque.h"
#include "support/test_app.h"
#include "features/boutiques/boutiques_screen.h"
#include "features/arrivages/commande_detail_screen.h"
#include "features/arrivages/nouvelle_commande_screen.h"
#include "features/settings/reglages/settings_screen.h"
#include "features/users/users_screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStackedWidget>
#include <QDir>
#include <QTest>
#include <QToolButton>

#include <functional>

#include <gtest/gtest.h>

namespace Kovalu::App {
namespace {

using namespace Testing::Coque;

// The one value the tests change to drive the guard. Its default has no user, which the guard
// treats as signed out.
const State::StateProvider<EtatGarde> etatTest{[](State::Ref &) { return EtatGarde{}; }};

class Navigation : public ::testing::Test {
protected:
    // The guard's provider watches etatTest instead of returning a fixed value, so it is computed
    // again after each change. The parameter lets a derived fixture add overrides, which has to
    // happen here because the container is built in this list.
    explicit Navigation(std::vector<State::Override> autres = {})
        : _container(avec({etatGardeProvider.overrideWith([](State::Ref &ref) { return ref.watch(etatTest); }),
                           clientVers(_serveur),
                           crochetsCompteProvider.overrideWithValue(
                               CrochetsCompte{.deconnecter = [this](QWidget *) { ++_deconnexions; }})},
                          std::move(autres)))
    {
    }

    // Static because it runs in the initialiser list, before the container exists.
    static std::vector<State::Override> avec(std::vector<State::Override> overrides, std::vector<State::Override> autres)
    {
        for (auto &o : autres)
            overrides.push_back(std::move(o));
        return overrides;
    }

    // Without margins the router's view is as wide as the window, so resizing the window sets the
    // width the pages see: 1280 gives the desktop layout, and the tests use 420 for the narrow
    // one.
    void SetUp() override
    {
        _router = creerRouteurApp(_container);
        _fenetre.setLayout(new QVBoxLayout);
        _fenetre.layout()->setContentsMargins(0, 0, 0, 0);
        _fenetre.layout()->addWidget(_router->view());
        _fenetre.resize(1280, 720);
        _fenetre.show();
    }

    // Processes events after the change so that a redirection by the guard has taken place before
    // the caller asserts.
    void etat(EtatGarde e)
    {
        _container.read(etatTest.notifier()).set(std::move(e));
        QCoreApplication::processEvents();
    }

    // Searched anew at each call, so no pointer to a former shell is kept. Null when the view
    // holds no shell: a test that uses the result directly must first set a state and an address
    // that show one.
    ShellScreen *coque() const { return _router->view()->findChild<ShellScreen *>(); }

    // The page may exist without being shown, so finding it is not enough.
    bool question() const
    {
        const auto *page = _router->view()->findChild<QWidget *>(QStringLiteral("QuestionMetierScreen"));
        return page && page->isVisibleTo(&_fenetre);
    }

    // Empty without a visible shell, and also while the question about the activity is shown, even
    // if a shell lies behind it.
    QStringList onglets() const
    {
        QStringList l;
        if (auto *c = coque(); c && c->isVisibleTo(&_fenetre) && !question())
            for (const auto &o : c->onglets())
                l << o.libelle;
        return l;
    }

    // The question comes first because it takes the place of the other pages. Then the shell's
    // current page is preferred to the router's, since only the shell knows the pages opened over
    // it. The result is the objectName, so a page made by a test must set one to be recognised.
    QString ecran() const
    {
        if (question())
            return QStringLiteral("QuestionMetierScreen");
        auto *page = coque() && coque()->isVisibleTo(&_fenetre) ? coque()->pageCourante() : _router->currentPage();
        return page ? page->objectName() : QString();
    }

    void capture(const QString &nom) { Testing::capture(_fenetre, nom); }

    // The order of these members matters: the container's overrides use the server while it is
    // being built, and destruction runs backwards, so the router goes before the window, the
    // container and the server it works with.
    Testing::FakeServer _serveur;
    // Raised by the sign-out hook, which does nothing else: the user stays signed in after it.
    int _deconnexions = 0;
    State::ProviderContainer _container;
    QWidget _fenetre;
    std::unique_ptr<Router::Router> _router;
};

TEST_F(Navigation, ChaqueCasMeneALaBonnePageAvecLesBonsOnglets)
{
    // adresse is what is asked for and location what the guard makes of it, without the query:
    // "/stock/commandes/nouvelle?fournisseur=f1" is expected as "/stock/commandes/nouvelle".
    struct Cas {
        const char *nom;
        EtatGarde etat;
        const char *adresse;
        const char *location;
        const char *ecran;
        QStringList onglets;
    };
    // A shop's tabs with Fonction::credits on. Shop cases without it expect the same list minus
    // "Crédits", while a missing or still unknown activity shows all five.
    const QStringList boutique{"Accueil", "Vendre", "Historique", "Crédits", "Produits"};
    // A restaurant's home is the till: "/dashboard" leads to "/caisse" unless "?tableau=1" asks
    // for the dashboard itself.
    const auto restaurant = activite(Metier::restaurant, {Fonction::tables});
    const std::vector<Cas> cas = {
        {"déconnecté", {}, "/caisse", "/bienvenue", "BienvenueScreen", {}},
        {"session expirée après un code", {.sessionExpiree = "pin"}, "/stock", "/login-pin", "LoginPinScreen", {}},
        {"session expirée après un e-mail", {.sessionExpiree = "email"}, "/", "/login", "LoginScreen", {}},
        {"page publique", {}, "/mot-de-passe-oublie", "/mot-de-passe-oublie", "MotDePasseOublieScreen", {}},
        {"connecté sur la connexion", {.utilisateur = patron(), .activite = activite(Metier::boutique, {Fonction::credits})},
         "/login", "/dashboard", "DashboardScreen", boutique},
        {"adresse par défaut", {.utilisateur = patron(), .activite = activite(Metier::boutique, {Fonction::credits})},
         "/", "/dashboard", "DashboardScreen", boutique},
        {"nouvelle commande, pas la commande « nouvelle »",
         {.utilisateur = gerant(), .activite = activite(Metier::boutique, {Fonction::arrivages})},
         "/stock/commandes/nouvelle?fournisseur=f1", "/stock/commandes/nouvelle", "NouvelleCommandeScreen",
         {"Accueil", "Vendre", "Historique", "Produits"}},
        {"détail d'une commande", {.utilisateur = gerant(), .activite = activite(Metier::entrepot, {Fonction::arrivages})},
         "/stock/commandes/12", "/stock/commandes/12", "CommandeDetailScreen", {"Accueil", "Recevoir", "Stock"}},
        {"détail d'une caisse", {.utilisateur = gerant(), .activite = activite(Metier::boutique)},
         "/sessions/details/s9", "/sessions/details/s9", "SessionDetailScreen", {"Accueil", "Vendre", "Historique", "Produits"}},
        {"restaurant : caisse d'abord", {.utilisateur = patron(), .activite = restaurant}, "/dashboard", "/caisse",
         "CaisseScreen", {"Vendre", "Salle", "Commandes", "Historique", "Menu"}},
        {"restaurant : tableau demandé", {.utilisateur = patron(), .activite = restaurant}, "/dashboard?tableau=1",
         "/dashboard", "DashboardScreen", {"Vendre", "Salle", "Commandes", "Historique", "Menu"}},
        {"cuisine", {.utilisateur = avecPoste("CUISINE"), .activite = restaurant}, "/stock", "/cuisine", "CuisineScreen",
         {"Cuisine"}},
        {"serveur", {.utilisateur = avecPoste("SERVEUR"), .activite = restaurant}, "/caisse", "/salle", "SalleScreen",
         {"Salle", "Commandes", "Cuisine"}},
        {"entrepôt sans caisse", {.utilisateur = patron(), .activite = activite(Metier::entrepot)}, "/caisse",
         "/dashboard", "DashboardScreen", {"Accueil", "Stock"}},
        {"devis éteints", {.utilisateur = patron(), .activite = activite(Metier::depot)}, "/devis/d1", "/dashboard",
         "DashboardScreen", {"Accueil", "Vendre", "Historique", "Clients", "Stock"}},
        {"patron sans métier : la question", {.utilisateur = patron(), .activite = ActiviteBoutique::sansMetier()},
         "/dashboard", "/dashboard", "QuestionMetierScreen", {}},
        {"gérant sans métier : le cadre", {.utilisateur = gerant(), .activite = ActiviteBoutique::sansMetier()},
         "/dashboard", "/dashboard", "DashboardScreen", boutique},
        {"patron d'un profil pas encore connu : le cadre", {.utilisateur = patron(), .activite = ActiviteBoutique::inconnue()},
         "/dashboard", "/dashboard", "DashboardScreen", boutique},
    };
    for (const auto &c : cas) {
        // The state is set before the address, because the guard judges the address for the user
        // present at that moment. The cases share one router, so each starts from the page the
        // previous one left.
        etat(c.etat);
        _router->go(QString::fromUtf8(c.adresse));
        QCoreApplication::processEvents();
        EXPECT_EQ(_router->current().location, QString::fromUtf8(c.location)) << c.nom;
        EXPECT_EQ(ecran(), QString::fromUtf8(c.ecran)) << c.nom;
        EXPECT_EQ(onglets(), c.onglets) << c.nom;
    }
}

TEST_F(Navigation, LesGardesSuiventLesChangementsDEtat)
{
    etat({.utilisateur = patron(), .activite = activite(Metier::boutique, {Fonction::transferts})});
    _router->go("/stock/transferts");
    EXPECT_EQ(_router->current().location, "/stock/transferts");
    // The page is open when its function is withdrawn. No navigation follows, so the guard must
    // act on the change of state alone.
    etat({.utilisateur = patron(), .activite = activite(Metier::boutique)});
    EXPECT_EQ(_router->current().location, "/dashboard");

    _router->go("/caisse");
    // The kind of expired session picks the page: "pin" leads to the code, while "email" leads to
    // "/login" in the table above.
    etat({.sessionExpiree = "pin"});
    EXPECT_EQ(_router->current().location, "/login-pin");
    etat({.utilisateur = gerant(), .activite = activite(Metier::restaurant)});
    EXPECT_EQ(_router->current().location, "/caisse") << "a sign-in leaves the public page for the restaurant's home";
}

TEST_F(Navigation, LaToucheRetourNeQuittePasLaQuestionDuMetier)
{
    etat({.utilisateur = patron(), .activite = ActiviteBoutique::sansMetier()});
    _router->go("/dashboard");
    ASSERT_TRUE(Testing::waitUntil([&] { return question(); }));
    auto *page = _router->view()->findChild<QWidget *>(QStringLiteral("QuestionMetierScreen"));
    // The same page goes through several steps, so its title tells which one is shown.
    const auto titre = [page] {
        auto *label = page->findChild<QLabel *>(QStringLiteral("titre"));
        return label ? label->text() : QString();
    };
    ASSERT_TRUE(Testing::waitUntilIdle());
    // A shop with no declared type is a shop: "Continuer" asks what it sells.
    auto *continuer = page->findChild<QPushButton *>(QStringLiteral("continuer"));
    ASSERT_TRUE(continuer);
    QTest::mouseClick(continuer, Qt::LeftButton, {}, continuer->rect().center());
    EXPECT_EQ(titre(), QStringLiteral("Vous vendez quoi ?"));
    // The first back goes from the second step to the first. The next one has no earlier step to
    // go to, yet still reports true: it was consumed and the question stays.
    EXPECT_TRUE(_router->handleBack());
    EXPECT_EQ(titre(), QStringLiteral("Que faites-vous ?"));
    EXPECT_TRUE(_router->handleBack());
    QCoreApplication::processEvents();
    EXPECT_TRUE(question());
    EXPECT_EQ(titre(), QStringLiteral("Que faites-vous ?"));
    // On a tab's home page back would open a dialog about quitting. A dialog is a window of its
    // own, hence the search among the top-level widgets.
    for (auto *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QDialog *>(w) && w->isVisible()) << "nothing asks to quit";
}

TEST_F(Navigation, RetourFermeLeMenuRevientALAccueilPuisDemandeDeQuitter)
{
    _fenetre.resize(420, 800);
    etat({.utilisateur = gerant(), .activite = activite(Metier::boutique, {Fonction::credits})});
    _router->go("/stock");
    capture("coque_etroite_stock");
    coque()->ouvrirMenu();
    ASSERT_TRUE(coque()->menuOuvert());
    capture("coque_etroite_menu");
    EXPECT_TRUE(_router->handleBack());
    EXPECT_FALSE(coque()->menuOuvert());
    // Kept to show that closing the menu used up the whole back and did not also change the page.
    const QString apresMenu = _router->current().location;
    EXPECT_EQ(apresMenu, "/stock");

    // "/stock" was reached by a go, with no page below it, so back leads to the home.
    EXPECT_TRUE(_router->handleBack());
    EXPECT_EQ(_router->current().location, "/dashboard");

    // A page pushed over another of the shell's pages goes back to that page, not to the home.
    _router->go("/tiers");
    _router->push("/tiers/relances");
    EXPECT_TRUE(_router->handleBack());
    EXPECT_EQ(_router->current().location, "/tiers");
    // Also reached by a go, but this address is a child of "/sessions": back climbs to the parent
    // first and to the home after that.
    _router->go("/sessions/historique");
    EXPECT_TRUE(_router->handleBack());
    EXPECT_EQ(_router->current().location, "/sessions");
    EXPECT_TRUE(_router->handleBack());
    EXPECT_EQ(_router->current().location, "/dashboard");

    bool quitte = false;
    // Replaces the real way of quitting, which would end the test program, and must be set before
    // the back that may lead to it.
    coque()->quitter = [&] { quitte = true; };
    EXPECT_TRUE(_router->handleBack());
    Shared::Dialogue *question = nullptr;
    // Waits because the dialog need not be visible yet when handleBack() returns.
    ASSERT_TRUE(Testing::waitUntil([&] {
        for (auto *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<Shared::Dialogue *>(w); d && d->isVisible())
                question = d;
        return question != nullptr;
    }));
    EXPECT_FALSE(quitte);
    // Refusing must neither call the hook nor move away from the home.
    question->reject();
    QCoreApplication::processEvents();
    EXPECT_FALSE(quitte);
    EXPECT_EQ(_router->current().location, "/dashboard");
}

// A page's top bar on a narrow window, through the navigation the application fills: on a page
// opened over the shell "Retour", which closes it and gives the tabs back; on a tab's page
// "Applications", which goes to the home.
TEST_F(Navigation, LaBarreDUnePagePousseeRevientEtCelleDUnOngletVaAuxApplications)
{
    _fenetre.resize(420, 800);
    etat({.utilisateur = patron(), .activite = activite(Metier::boutique, {Fonction::credits})});
    _router->go("/stock");
    // Holds the navigation hooks the bars use. They receive its address, so it is declared before
    // them and stays alive for the whole test.
    State::ProviderContainer crochets(Testing::avecCrochets({}));
    auto *onglets = coque()->findChild<BarreOnglets *>();
    ASSERT_TRUE(onglets && onglets->isVisible());
    // The leading button has one name whatever its role, so boutonDeTete() is what tells "Retour"
    // from "Applications".
    const auto tete = [](Shared::Desktop::BarreApp *barre) { return barre->findChild<QToolButton *>("TeteBarre"); };

    // A bare widget is enough: the shell and ecran() need only its name, and the bar finds out
    // from its surroundings where it stands.
    auto *fiche = new QWidget;
    fiche->setObjectName("FicheTierScreen");
    auto *barre = new Shared::Desktop::BarreApp({.titre = "Crédits", .navigation = &crochets});
    (new QVBoxLayout(fiche))->addWidget(barre);
    coque()->ouvrirPage(fiche);
    ASSERT_EQ(ecran(), "FicheTierScreen");
    EXPECT_FALSE(onglets->isVisible());
    EXPECT_EQ(barre->boutonDeTete(), Shared::Desktop::BarreApp::Bouton::retour);
    ASSERT_NE(tete(barre), nullptr);
    QTest::mouseClick(tete(barre), Qt::LeftButton);
    // The button's effect is waited for, since the page need not be gone as soon as the click
    // returns.
    EXPECT_TRUE(Testing::waitUntil([&] { return ecran() == "StockScreen"; }));
    EXPECT_TRUE(onglets->isVisible());
    EXPECT_EQ(_router->current().location, "/stock");

    // A page that closes itself (its breadcrumb) gives the tabs back too.
    auto *seule = new QWidget;
    coque()->ouvrirPage(seule);
    EXPECT_FALSE(onglets->isVisible());
    // Deleted directly and not through the shell, which must notice by itself that the page is
    // gone and show the tabs again.
    delete seule;
    EXPECT_TRUE(onglets->isVisible());

    // Its parent is the tab's own page, not one opened over the shell, and this is what turns the
    // leading button into "Applications".
    auto *surOnglet = new Shared::Desktop::BarreApp({.titre = "Produits", .navigation = &crochets}, _router->currentPage());
    // A child added to a widget that is already visible stays hidden until it is shown.
    surOnglet->show();
    EXPECT_EQ(surOnglet->boutonDeTete(), Shared::Desktop::BarreApp::Bouton::applications);
    QTest::mouseClick(tete(surOnglet), Qt::LeftButton);
    EXPECT_TRUE(Testing::waitUntil([&] { return _router->current().location == "/dashboard"; }));
}

// The pages' own navigation as the application fills it, for the pages that build their top bar.
class NavigationDesPages : public Navigation {
protected:
    // Each hook hands over to the application's function of the same name, so a page's button
    // takes the real path through the router and the shell.
    NavigationDesPages()
        : Navigation({Shared::navigationProvider.overrideWithValue(Shared::Navigation{
              .allerA = [](QWidget *contexte, const QString &route) { allerA(contexte, route); },
              .peutRevenir = [](QWidget *contexte) { return peutRevenir(contexte); },
              .revenir = [](QWidget *contexte) { revenir(contexte); },
          })})
    {
    }

    // Chooses the page as ecran() does, then looks for a visible button with the right tooltip.
    // Null means that no way back is offered, and a missing page gives the same answer through the
    // empty list.
    QToolButton *retour() const
    {
        auto *page = coque() && coque()->isVisibleTo(&_fenetre) ? coque()->pageCourante() : _router->currentPage();
        // Its own bar's, or a BarreApp's leading button.
        for (auto *bouton : page ? page->findChildren<QToolButton *>() : QList<QToolButton *>{})
            if ((bouton->objectName() == "BoutonRetour" || bouton->objectName() == "TeteBarre") &&
                bouton->toolTip() == "Retour" && bouton->isVisibleTo(&_fenetre))
                return bouton;
        return nullptr;
    }
};

// A page pushed over another that builds its own top bar leads it, on a narrow window, with
// "Retour", which goes back to the page below; reached by a go, or on a desktop-width window, none.
TEST_F(NavigationDesPages, UnePagePousseeAvecSaPropreBarreRevientALaPageDessous)
{
    // The page goes to dessous, pushes poussee over it, and ecran names the page that must then be
    // in front.
    struct Cas {
        const char *dessous;
        const char *poussee;
        const char *ecran;
    };
    const std::vector<Cas> cas = {
        {"/sessions", "/sessions/historique", "SessionHistoryScreen"},
        {"/sessions/historique", "/sessions/details/s9", "SessionDetailScreen"},
        {"/tiers", "/tiers/relances", "RelancesScreen"},
        {"/stock", "/stock/inventaires", "InventairesScreen"},
        {"/stock/inventaires", "/stock/inventaires/i1", "InventaireDetailScreen"},
        {"/stock", "/stock/mouvements", "MouvementsStockScreen"},
        {"/stock", "/stock/modele/nouveau", "NouveauModeleScreen"},
        {"/stock", "/categories", "CategoriesScreen"},
        {"/stock", "/stock/commandes", "CommandesScreen"},
        {"/stock/commandes", "/stock/commandes/nouvelle", "NouvelleCommandeScreen"},
        {"/stock/commandes", "/stock/commandes/c1", "CommandeDetailScreen"},
        {"/stock", "/stock/transferts", "TransfertsScreen"},
        {"/stock/transferts", "/stock/transferts/nouveau", "NouveauTransfertScreen"},
        {"/devis", "/devis/d1", "DevisDetailScreen"},
        {"/dashboard", "/dashboard/boutique/b1", "BoutiquePerformanceScreen"},
    };
    _fenetre.resize(420, 800);
    // All the functions these addresses need are on. With one missing the guard would send the
    // page elsewhere, as it does for "/stock/transferts" in an earlier test.
    etat({.utilisateur = patron(),
          .activite = activite(Metier::boutique, {Fonction::credits, Fonction::inventaire, Fonction::arrivages,
                                                  Fonction::transferts, Fonction::devis, Fonction::taillesCouleurs})});
    for (const auto &c : cas) {
        SCOPED_TRACE(c.poussee);
        _router->go(c.dessous);
        // Read back from the router, so the comparison uses the address the guard settled on.
        const QString dessous = _router->current().location;
        _router->push(c.poussee);
        ASSERT_EQ(ecran(), c.ecran);
        // A page may add its button after it is shown, hence the wait before the pointer is used.
        ASSERT_TRUE(Testing::waitUntil([&] { return retour() != nullptr; }));
        EXPECT_EQ(retour()->toolTip(), "Retour");
        QTest::mouseClick(retour(), Qt::LeftButton);
        EXPECT_TRUE(Testing::waitUntil([&] { return _router->current().location == dessous; }));
    }

    // Pages pushed over the shell's own pages.
    const std::vector<std::pair<const char *, std::function<QWidget *()>>> pages = {
        {"UsersScreen", [this] { return new Users::UsersScreen(_container); }},
        {"BoutiquesScreen", [this] { return new Boutiques::BoutiquesScreen(_container); }},
        {"printerConfigScreen", [this] { return Shared::Impression::PrinterConfigScreen::pourCadre(_container, false); }},
    };
    for (const auto &[nom, page] : pages) {
        SCOPED_TRACE(nom);
        _router->go("/stock");
        coque()->ouvrirPage(page());
        ASSERT_EQ(ecran(), nom);
        ASSERT_TRUE(Testing::waitUntil([&] { return retour() != nullptr; }));
        QTest::mouseClick(retour(), Qt::LeftButton);
        EXPECT_TRUE(Testing::waitUntil([&] { return ecran() == "StockScreen"; }));
    }

    // The same address as in the table, but reached without a page below, so there is nothing for
    // a button to return to.
    _router->go("/tiers/relances");
    ASSERT_EQ(ecran(), "RelancesScreen");
    EXPECT_EQ(retour(), nullptr) << "reached by a go";
    _router->go("/stock/commandes");
    ASSERT_EQ(ecran(), "CommandesScreen");
    EXPECT_EQ(retour(), nullptr) << "reached by a go";

    _router->go("/tiers");
    _router->push("/tiers/relances");
    ASSERT_TRUE(Testing::waitUntil([&] { return retour() != nullptr; }));
    // The page stays open while the window widens, so the button must follow the width and not
    // just the state at opening.
    _fenetre.resize(1280, 720);
    EXPECT_TRUE(Testing::waitUntil([&] { return retour() == nullptr; })) << "desktop width";
}

// The application's router and its shell change pages through the page transition: a child
// route and a page opened over the shell slide in on a narrow window, and slide out going back.
TEST_F(Navigation, LesPagesDuRouteurEtDeLaCoqueGlissent)
{
    // Turns reduced motion off for this test, since without an animation there would be nothing to
    // detect. The last line gives the choice back.
    Theme::AppMotion::forcerReduit(false);
    _fenetre.resize(420, 800);
    etat({.utilisateur = patron(), .activite = activite(Metier::boutique, {Fonction::credits})});
    _router->go("/sessions");
    // A slide shows as a label lying on the stack with an animation that moves this very label.
    const auto glisse = [](QWidget *pile) {
        // Direct children only: the router's stack lies inside the shell's, and a deeper search
        // would take a slide of the inner one for a slide of the outer one.
        auto *dessus = pile->findChild<QLabel *>("clicheDessus", Qt::FindDirectChildrenOnly);
        auto *mouvement = dessus ? dessus->findChild<QPropertyAnimation *>() : nullptr;
        return mouvement && mouvement->targetObject() == dessus;
    };
    _router->go("/sessions/historique");
    // The page's parent is the router's stack, which slides between routes. The parent of that
    // stack, taken below, is the shell's, which slides for pages opened over it.
    auto *pages = qobject_cast<QStackedWidget *>(_router->currentPage()->parentWidget());
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(glisse(pages));

    auto *zone = qobject_cast<QStackedWidget *>(pages->parentWidget());
    ASSERT_NE(zone, nullptr);
    auto *equipe = new QWidget;
    equipe->setObjectName("UsersScreen");
    coque()->ouvrirPage(equipe);
    EXPECT_EQ(ecran(), "UsersScreen");
    EXPECT_TRUE(glisse(zone));
    // Called without waiting for the first slide to end, so going back must also work on a page
    // that is still coming in.
    EXPECT_TRUE(_router->handleBack());
    EXPECT_NE(ecran(), "UsersScreen");
    EXPECT_TRUE(glisse(zone)) << "going back slides it out";
    Theme::AppMotion::forcerReduit(std::nullopt);
}

// The shop screens' navigation as the application fills it: the deletion page over the shell,
// then, once the shop is gone, every page closed and the dashboard shown.
TEST_F(Navigation, LaSuppressionDeBoutiqueSOuvreSurLaCoqueEtRameneAuTableauDeBord)
{
    etat({.utilisateur = patron(), .activite = activite(Metier::restaurant, {Fonction::tables, Fonction::arrivages})});
    _router->go("/stock/commandes/4");
    State::ProviderContainer crochets(Testing::avecCrochets({}));
    const auto navigation = crochets.read(Boutiques::navigationBoutiquesProvider);
    ASSERT_TRUE(navigation.ouvrirPage && navigation.allerA);
    auto *boutiques = new QWidget;
    boutiques->setObjectName("BoutiquesScreen");
    // Two pages are now stacked over the shell, the list of shops and the deletion page. The
    // return to the dashboard has to close both.
    coque()->ouvrirPage(boutiques, {.depuisMenu = true});
    auto *suppression = new QWidget;
    suppression->setObjectName("SuppressionBoutiqueScreen");
    // The first argument tells the hook where the request comes from, so it can find the shell to
    // open the page in.
    navigation.ouvrirPage(boutiques, suppression);
    EXPECT_EQ(ecran(), "SuppressionBoutiqueScreen");
    // The hook takes the page and returns the function that navigates. It is obtained while the
    // page still exists and is called afterwards.
    const auto allerA = navigation.allerA(suppression);
    allerA("/dashboard");
    QCoreApplication::processEvents();
    // The home this user's route guard gives for "/dashboard".
    EXPECT_NE(_router->current().location, "/stock/commandes/4");
    EXPECT_NE(ecran(), "SuppressionBoutiqueScreen");
    EXPECT_NE(ecran(), "BoutiquesScreen");
}

TEST_F(Navigation, LeMenuOuvreSesPagesAuDessusDeLaCoqueSansLesEmpiler)
{
    etat({.utilisateur = patron(), .activite = activite(Metier::restaurant, {Fonction::tables, Fonction::arrivages})});
    _router->go("/stock/commandes/4");
    capture("coque_bureau_restaurant");
    auto *barre = coque()->findChild<BarreMenusBureau *>();
    ASSERT_TRUE(barre && barre->isVisible());
    auto *equipe = new QWidget;
    equipe->setObjectName("UsersScreen");
    auto *activitePage = new QWidget;
    activitePage->setObjectName("MonActiviteScreen");
    // Both pages are opened as from the menu, so the second takes the place of the first. Had they
    // been stacked, the single back below would show "UsersScreen".
    coque()->ouvrirPage(equipe, {.depuisMenu = true});
    coque()->ouvrirPage(activitePage, {.depuisMenu = true});
    EXPECT_EQ(ecran(), "MonActiviteScreen");
    EXPECT_TRUE(_router->handleBack());
    QCoreApplication::processEvents();
    EXPECT_EQ(ecran(), "CommandeDetailScreen") << "only the second page was left over the shell";

    barre->ouvrirPlus();
    QWidget *panneau = nullptr;
    ASSERT_TRUE(Testing::waitUntil([&] {
        for (auto *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"PanneauPlus" && w->isVisible())
                panneau = w;
        return panneau != nullptr;
    }));
    Testing::capture(*panneau, QStringLiteral("coque_bureau_panneau_plus"));
    // The panel is a window of its own, so it is closed here to keep it out of later searches
    // among the top-level widgets.
    panneau->close();
}

// A page that must first finish its work (an import running) refuses to be closed.
class Occupee : public QWidget {
public:
    // The name is what ecran() returns, so a test can see that this page is still in front.
    explicit Occupee(const QString &nom) { setObjectName(nom); }
    // Starts out refusing. A test sets it to false to let the page go.
    bool occupee = true;

protected:
    // When the event is not accepted, close() returns false and the widget stays open. This works
    // only if the page is asked through close(): deleting it would bypass the refusal.
    void closeEvent(QCloseEvent *event) override { event->setAccepted(!occupee); }
};

// Whichever way out is taken, such a page opened over the shell stays until it lets itself go;
// then the same way out works.
TEST_F(Navigation, UnePageQuiRefuseDePartirResteQuelQueSoitLeChemin)
{
    etat({.utilisateur = patron(), .activite = activite(Metier::restaurant, {Fonction::tables, Fonction::arrivages})});
    // sortie is run twice, first against a page that refuses and then against the same page once
    // it gives in. ensuite is the page expected after the second run.
    struct Cas {
        const char *nom;
        std::function<void(ShellScreen *)> sortie;
        const char *ensuite;
    };
    const std::vector<Cas> cas{
        {"back", [this](ShellScreen *) { EXPECT_TRUE(_router->handleBack()); }, "CommandeDetailScreen"},
        {"a menu entry or a tab going elsewhere", [](ShellScreen *c) { c->allerA(QStringLiteral("/settings")); },
         "SettingsScreen"},
        {"a page opened from the menu",
         [](ShellScreen *c) {
             // Created inside the function because the way out is taken twice, and each attempt
             // needs a page of its own.
             auto *equipe = new QWidget;
             equipe->setObjectName("UsersScreen");
             c->ouvrirPage(equipe, {.depuisMenu = true});
         },
         "UsersScreen"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        _router->go("/stock/commandes/4");
        QCoreApplication::processEvents();
        auto *page = new Occupee("ImportScreen");
        coque()->ouvrirPage(page, {.depuisMenu = true});
        c.sortie(coque());
        QCoreApplication::processEvents();
        EXPECT_EQ(ecran(), "ImportScreen");
        // The address must not move either: a router that had already left would no longer match
        // the page on screen.
        EXPECT_EQ(_router->current().location, "/stock/commandes/4");
        // From here the page accepts, and the same way out must succeed, which shows that the
        // refusal left nothing blocked.
        page->occupee = false;
        c.sortie(coque());
        QCoreApplication::processEvents();
        EXPECT_EQ(ecran(), c.ensuite);
        coque()->allerA(QStringLiteral("/stock/commandes/4"));
        QCoreApplication::processEvents();
    }
}

// Signing out closes the whole shell: from the side menu too, it waits for such a page.
TEST_F(Navigation, LaDeconnexionAttendUnePageQuiRefuseDePartir)
{
    etat({.utilisateur = patron(), .activite = activite(Metier::boutique, {Fonction::arrivages})});
    _router->go("/stock/commandes/4");
    auto *page = new Occupee("ImportScreen");
    coque()->ouvrirPage(page, {.depuisMenu = true});
    // Opens the menu each time, because a refused sign-out closes it as well.
    const auto seDeconnecter = [this] {
        coque()->ouvrirMenu();
        QAbstractButton *sortir = nullptr;
        // The button counts only once it is visible, so the wait also covers the opening of the
        // menu.
        EXPECT_TRUE(Testing::waitUntil([&] {
            for (auto *b : coque()->findChildren<QAbstractButton *>())
                if (b->text() == u"Se déconnecter" && b->isVisible())
                    sortir = b;
            return sortir != nullptr;
        }));
        // A failed EXPECT does not leave the function, so the pointer can still be null here.
        if (sortir)
            sortir->click();
    };
    seDeconnecter();
    // The page is asked before the hook is called: its refusal stops the sign-out, and the menu
    // closes to show the page that holds it back.
    EXPECT_EQ(_deconnexions, 0);
    EXPECT_FALSE(coque()->menuOuvert());
    EXPECT_EQ(ecran(), "ImportScreen");
    page->occupee = false;
    seDeconnecter();
    // Exactly one: the refused attempt was dropped, not kept and carried out once the page gave
    // in.
    EXPECT_EQ(_deconnexions, 1);
}

// In the desktop settings the page runs in the side pane: neither another settings row nor a menu
// entry going elsewhere (which closes the settings) takes it away while it refuses.
TEST_F(Navigation, LesReglagesGardentUnePageQuiRefuseDePartir)
{
    etat({.utilisateur = patron(), .activite = activite(Metier::boutique, {Fonction::arrivages})});
    _router->go("/settings");
    QCoreApplication::processEvents();
    auto *reglages = _router->view()->findChild<Settings::SettingsScreen *>();
    ASSERT_TRUE(reglages);
    auto *page = new Occupee("ImportScreen");
    // montrer() takes a name and a function that builds the page, and its return value tells
    // whether the pane changed. The test keeps its own pointer so it can release the page later.
    reglages->panneau()->montrer(QStringLiteral("ImportScreen"), [page] { return page; });

    // Leaving the settings would close the pane along with its page, so the refusal has to reach
    // from the pane up to the shell's navigation.
    coque()->allerA(QStringLiteral("/stock/commandes/4"));
    QCoreApplication::processEvents();
    EXPECT_EQ(_router->current().location, "/settings");
    EXPECT_FALSE(reglages->panneau()->montrer(QStringLiteral("UsersScreen"), [] { return new QWidget; }));
    // Compares the widget itself, so a new page under the same name would not pass.
    EXPECT_EQ(reglages->panneau()->currentWidget(), page);

    page->occupee = false;
    // Once the page gives in, the pane can change, and its new content no longer holds back the
    // navigation that follows.
    EXPECT_TRUE(reglages->panneau()->montrer(QStringLiteral("UsersScreen"), [] { return new QWidget; }));
    coque()->allerA(QStringLiteral("/stock/commandes/4"));
    QCoreApplication::processEvents();
    EXPECT_EQ(ecran(), "CommandeDetailScreen");
}

} // namespace
} // namespace Kovalu::App
