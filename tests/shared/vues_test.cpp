/*
 * Builds the shared screens and widgets offscreen from a test's point of view: each is placed in a
 * page of a chosen width, its events are run, then its layout, text or state is checked and often
 * captured as an image. Many checks sit on both sides of a width limit, because the same widget
 * changes shape between phone and desktop. The fixture owns the pages and fixes theme and motion;
 * helper functions build the sample product list. Callbacks write into local variables, which is
 * how a test sees that a click went through.
 */
#include "shared/applications/grille_applications.h"
#include "shared/desktop/ecran_grand_titre.h"
#include "shared/desktop/elements_liste.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/desktop/panneau_controle.h"
#include "shared/desktop/panneau_filtres.h"
#include "shared/desktop/recherche_facettes.h"
#include "shared/desktop/roue_outils.h"
#include "shared/desktop/tableau_bureau.h"
#include "shared/dialogue.h"
#include "shared/forms/feuille_formulaire.h"
#include "shared/forms/fiche_bureau.h"
#include "shared/forms/historique.h"
#include "shared/forms/onglets_feuille.h"
#include "shared/navigation.h"
#include "shared/images/image_picker_field.h"
#include "shared/images/produit_vignette.h"
#include "shared/scanner/barcode_scanner_screen.h"
#include "shared/theme/app_theme.h"
#include "shared/theme/colors.h"
#include "shared/theme/motion.h"
#include "support/captures.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Shared;
using namespace Kovalu::Shared::Desktop;
using namespace Kovalu::Shared::Forms;

namespace {

// The two usual page widths. A desktop page of 1280 leaves 1248 to a control panel, so it still
// falls short of the single-row layout checked in ControlPanelRows.
constexpr int kEtroit = 420;
constexpr int kBureau = 1280;

// The theme is set once for the suite since it belongs to the application, while the motion
// override is set and lifted around each test. TearDown also runs after a failed assertion, so the
// override does not leak into the next test.
class Vues : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Theme::AppTheme::light(*qApp); }
    void SetUp() override { Theme::AppMotion::forcerReduit(true); }
    void TearDown() override { Theme::AppMotion::forcerReduit(std::nullopt); }

    // A top-level page of the given size holding `contenu`; it lives until the end of the test.
    QWidget *page(QWidget *contenu, int largeur, int hauteur)
    {
        // The vector owns the page and the layout makes the content its child, so a test creates
        // content with new and does not delete it. Pages go with the fixture, after the locals of
        // the test body.
        auto &p = *_pages.emplace_back(std::make_unique<QWidget>());
        p.setAutoFillBackground(true);
        QPalette pal = p.palette();
        pal.setColor(QPalette::Window, Theme::couleur(Theme::Couleurs::fondPage));
        p.setPalette(pal);
        auto *colonne = new QVBoxLayout(&p);
        colonne->setContentsMargins(0, 0, 0, 0);
        colonne->addWidget(contenu);
        p.resize(largeur, hauteur);
        p.show();
        // Showing and resizing can post further layout requests while the first pass runs; the
        // second pass handles those, so sizes read afterwards are settled.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return &p;
    }

    std::vector<std::unique_ptr<QWidget>> _pages;
};

// Positions in this list are the column numbers used elsewhere: 1 is the department, hidden when
// the table is narrower than 1000, and 3 is the price, where the totals go.
QList<Colonne> colonnesProduits()
{
    return {{.titre = "Produit", .flex = 4},
            {.titre = "Rayon", .flex = 2, .largeurMin = 1000},
            {.titre = "Stock", .flex = 1, .aDroite = true},
            {.titre = "Prix", .flex = 2, .aDroite = true}};
}

// Sample rows in two groups, each a header row followed by its products. The totals are typed by
// hand and must follow the prices: 500 + 350 + 900 = 1750 and 17500 + 1600 = 19100, which add up
// to the 20850 of the table footer.
QList<LigneTableau> lignesProduits()
{
    struct P {
        const char *nom;
        const char *rayon;
        int stock;
        double prix;
    };
    const P boissons[] = {{"Coca-Cola 33 cl", "Boissons", 48, 500}, {"Eau minérale Awa 1,5 L", "Boissons", 0, 350},
                          {"Bière Flag 65 cl", "Boissons", 12, 900}};
    const P epicerie[] = {{"Riz parfumé 25 kg", "Épicerie", 7, 17500}, {"Huile Dinor 1 L", "Épicerie", 3, 1600}};
    QList<LigneTableau> lignes;
    // The products parameter is generic so that it binds to the array itself, whatever its length;
    // std::size then gives 3 for the drinks and 2 for the groceries.
    auto ajouter = [&](const QString &groupe, const auto &produits, double total) {
        lignes.append(LigneTableau::groupe(groupe, int(std::size(produits)), true, {{3, Cellule::montant(total, true)}}, 4));
        for (const P &p : produits) {
            LigneTableau l;
            l.id = QString::fromUtf8(p.nom);
            Cellule stock(QString::number(p.stock));
            // A product with none left carries a tag beside its zero, here the mineral water.
            if (p.stock == 0)
                stock.etiquette = TexteEtiquette{"Fini", Theme::couleur(Theme::Couleurs::erreur), Theme::couleur(Theme::Couleurs::erreurPale)};
            l.cellules = {Cellule(QString::fromUtf8(p.nom)), Cellule(QString::fromUtf8(p.rayon)), stock, Cellule::montant(p.prix)};
            // Raw values in the same order as the cells. Stock and price stay numbers: compared as
            // text, 12 would come before 7.
            l.valeursTri = {QString::fromUtf8(p.nom), QString::fromUtf8(p.rayon), p.stock, p.prix};
            // Picks out one row, the beer, so that captures show a selected line.
            l.selectionnee = p.stock == 12;
            lignes.append(l);
        }
    };
    ajouter("Boissons", boissons, 1750);
    ajouter("Épicerie", epicerie, 19100);
    return lignes;
}

// Builds a full list screen and hands back the panel and table through the two pointers. The host
// has no parent yet; once given to page() it is owned there, and both pointers stay valid as long
// as that page.
QWidget *ecranListe(TableauBureau **tableau, PanneauControle **panneau)
{
    auto *hote = new QWidget;
    auto *colonne = new QVBoxLayout(hote);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    auto *recherche = new RechercheFacettes({.indication = "Chercher un produit", .facettes = {{"Finis", 0xE14B, [] {}}},
                                             .onFiltres = [] {}});
    auto *outils = new RoueOutils({entreeOutil(1, 0xF0C5, "Compter le stock", "Vérifier ce qui reste", {.compte = 2})},
                                  [](const QVariant &) {}, true);
    *panneau = new PanneauControle({.fil = {{"Stock", [] {}}, {"Produits", {}}},
                                    .onAction = [] {},
                                    .outils = outils,
                                    .recherche = recherche,
                                    .resume = QStringLiteral("5 produits · 2 rayons"),
                                    .complement = new SelecteurVue(TypeVue::liste)});
    *tableau = new TableauBureau(colonnesProduits());
    (*tableau)->setLignes(lignesProduits(), PiedTableau{.valeurs = {{3, Cellule::montant(20850)}}});
    colonne->addWidget(*panneau);
    // The stretch gives the table the height that the panel leaves.
    colonne->addWidget(*tableau, 1);
    return hote;
}

} // namespace

TEST_F(Vues, ListScreenAtBothWidths)
{
    TableauBureau *tableau = nullptr;
    PanneauControle *panneau = nullptr;
    QWidget *bureau = page(ecranListe(&tableau, &panneau), kBureau, 560);
    EXPECT_EQ(panneau->disposition(), PanneauControle::Disposition::deuxLignes); // 1248 inside the padding
    EXPECT_TRUE(tableau->colonnesVisibles().contains(1));
    Testing::capture(*bureau, "kit2_liste_bureau");

    // The second call overwrites both pointers, so from here they mean the narrow screen. The
    // desktop one stays alive in the fixture.
    QWidget *etroit = page(ecranListe(&tableau, &panneau), kEtroit, 640);
    EXPECT_EQ(panneau->disposition(), PanneauControle::Disposition::etroit);
    EXPECT_FALSE(tableau->colonnesVisibles().contains(1));
    // The shape is changed on the live table, without setting its rows again, and events must run
    // before the capture or it could show the old layout.
    tableau->setForme(FormeTableau::listeEtroite);
    QCoreApplication::processEvents();
    Testing::capture(*etroit, "kit2_liste_etroite");
    tableau->setForme(FormeTableau::cartes);
    QCoreApplication::processEvents();
    Testing::capture(*etroit, "kit2_liste_cartes");
}

TEST_F(Vues, ControlPanelRows)
{
    // A fresh panel for each width, since a page takes its content over.
    auto panneauAvecRecherche = [] {
        return new PanneauControle({.fil = {{"Produits", {}}}, .onAction = [] {},
                                    .recherche = new RechercheFacettes({.indication = "Chercher"})});
    };
    auto *deux = panneauAvecRecherche();
    // The 32 makes up for the panel's side padding, so the inner width is 1279, one pixel short of
    // the single-row layout; the next page has exactly 1280.
    page(deux, 1279 + 32, 200);
    EXPECT_EQ(deux->disposition(), PanneauControle::Disposition::deuxLignes);
    // Two rows of 48 and 40 with a gap of 8, inside 8 above and 9 below: 113 in all. With one row
    // the gap and the 40 go away, leaving 65.
    EXPECT_EQ(deux->sizeHint().height(), 8 + 48 + 8 + 40 + 9);
    auto *une = panneauAvecRecherche();
    page(une, 1280 + 32, 200);
    EXPECT_EQ(une->disposition(), PanneauControle::Disposition::uneLigne);
    EXPECT_EQ(une->sizeHint().height(), 8 + 48 + 9);

    // On a narrow page, a lone breadcrumb entry with no action does not earn a top row, even with
    // a summary present. Two entries do, since there is then somewhere to go back to.
    auto *seul = new PanneauControle({.fil = {{"Clients", {}}}, .resume = QStringLiteral("12 clients")});
    page(seul, kEtroit, 200);
    EXPECT_FALSE(seul->ligneDuHaut());
    auto *deuxEntrees = new PanneauControle({.fil = {{"Clients", [] {}}, {"Awa Koné", [] {}}}});
    page(deuxEntrees, kEtroit, 200);
    EXPECT_TRUE(deuxEntrees->ligneDuHaut());
    EXPECT_TRUE(deuxEntrees->fil()->isVisible());
}

TEST_F(Vues, BreadcrumbLastEntryIsNeverALink)
{
    int ouvertures = 0;
    FilAriane fil({{"Stock", [&] { ++ouvertures; }}, {"Rayons", {}}, {"Boissons", [&] { ++ouvertures; }}});
    // Three entries give two links: the last becomes the title and its callback is left unused.
    // The assertion stops the test here because at() would abort on a shorter list.
    ASSERT_EQ(fil.liens().size(), 2);
    EXPECT_EQ(fil.titre()->text(), "Boissons");
    fil.liens().at(1)->click(); // looks like a link, does nothing
    fil.liens().at(0)->click();
    // Clicking both links counts one opening, from "Stock"; the empty callback of "Rayons" is
    // tolerated.
    EXPECT_EQ(ouvertures, 1);
}

TEST_F(Vues, ToolsMenuEntries)
{
    QList<QVariant> choisis;
    RoueOutils roue({entreeOutil(QStringLiteral("inventaire"), 0xF0C5, "Compter le stock", "…", {.compte = 3}),
                     separateurOutil(),
                     entreeOutil(QStringLiteral("importer"), 0xE2C6, "Importer", "…", {.actif = false}),
                     entreeOutil(QStringLiteral("actualiser"), 0xE5D5, "Actualiser", "Recharger la liste")},
                    [&](const QVariant &v) { choisis << v; });
    // The result tells whether the entry could be chosen. A disabled one returns false and does
    // not reach the callback, hence the single recorded choice at the end.
    EXPECT_TRUE(roue.choisir(QStringLiteral("inventaire")));
    EXPECT_FALSE(roue.choisir(QStringLiteral("importer")));
    // The menu comes back as a plain pointer with no other owner here, so the test deletes it.
    std::unique_ptr<QMenu> menu(roue.construireMenu());
    QStringList badges;
    for (QAction *a : menu->actions()) {
        // The separator is not a widget action and is skipped: four menu actions give three
        // badges. An entry without a count gives an empty text, whether its badge is absent or
        // blank.
        if (auto *wa = qobject_cast<QWidgetAction *>(a)) {
            auto *badge = wa->defaultWidget()->findChild<QLabel *>("CompteOutil");
            badges << (badge ? badge->text() : QString());
        }
    }
    EXPECT_EQ(badges, (QStringList{"3", "", ""}));
    // The separator counts in this index, so 2 is "Importer".
    EXPECT_FALSE(menu->actions().at(2)->isEnabled());
    EXPECT_EQ(choisis, QList<QVariant>{QStringLiteral("inventaire")});
}

TEST_F(Vues, FiltersPanelRedrawsWithoutClosing)
{
    // A section takes 240, with the count held between 1 and 4: none still gives 240, and seven
    // give the same 960 as four.
    EXPECT_EQ(largeurPanneauFiltres(0), 240);
    EXPECT_EQ(largeurPanneauFiltres(1), 240);
    EXPECT_EQ(largeurPanneauFiltres(3), 720);
    EXPECT_EQ(largeurPanneauFiltres(4), 960);
    EXPECT_EQ(largeurPanneauFiltres(7), 960);

    QString rayon = "Boissons";
    bool finis = true;
    // A function rather than a list, because the panel calls it again after a change. It reads
    // rayon and finis by reference, so each call gives the current ticks.
    auto sections = [&] {
        QList<SectionFiltre> s;
        s.append({"Filtres", 0xEF4F, {{"Finis", finis, [&] { finis = !finis; }, 4}}, false});
        SectionFiltre r{"Rayon", 0xE72C, {}, true};
        // The name is captured by value: the loop variable is gone by the time the option is
        // touched.
        for (const QString nom : {"Boissons", "Épicerie", "Sans rayon"})
            r.options.append({nom, rayon == nom, [&, nom] { rayon = nom; }, std::nullopt});
        s.append(r);
        return s;
    };
    // Lives on the stack although page() makes it a child of the page. This works because it is
    // destroyed at the end of the test body, before the fixture's pages, and so detaches itself
    // first.
    PanneauFiltres panneau([&] { rayon.clear(); finis = false; }, sections, true);
    page(&panneau, 600, 400);
    Testing::capture(*panneau.window(), "kit2_filtres");
    // Section 1, option 1, both counted from 0: "Épicerie" under "Rayon".
    panneau.toucherOption(1, 1);
    EXPECT_EQ(rayon, "Épicerie");
    // Collects the labels of the chosen rows, passing over those in a hidden row.
    auto choisies = [&] {
        QStringList l;
        for (QLabel *x : panneau.findChildren<QLabel *>("Choisie"))
            if (!x->parentWidget()->isHidden() && !panneau.findChildren<QWidget *>().isEmpty())
                l << x->text();
        return l;
    };
    QCoreApplication::processEvents(); // the old rows leave
    // processEvents alone does not deliver these deletions here, and findChildren would still find
    // the labels of the previous drawing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(choisies(), (QStringList{"Finis", "Épicerie"}));
    // Runs the first callback given to the panel, then redraws. An empty rayon matches no option,
    // not even "Sans rayon", so nothing stays ticked and the panel remains open.
    panneau.toutEffacer();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(choisies().isEmpty());
    EXPECT_TRUE(panneau.isVisible());
}

TEST_F(Vues, ApplicationGridAtBothWidths)
{
    const auto tuiles = Applications::applicationsPour(
        Models::Activite::ActiviteBoutique::depuis(QStringList{"credits", "inventaire", "arrivages", "transferts", "devis"}, "BOUTIQUE"),
        true);
    // The margins leave 868 of 900 here and 328 of 360 below, for six and four columns. The count
    // is read after page() because it depends on the width the grid receives.
    auto *g = new Applications::GrilleApplications(tuiles, {});
    auto *hote = new QWidget;
    auto *l = new QVBoxLayout(hote);
    l->setContentsMargins(16, 16, 16, 16);
    l->addWidget(g);
    l->addStretch();
    Testing::capture(*page(hote, 900, 480), "kit2_applications_bureau");
    EXPECT_EQ(g->colonnes(), 6);
    auto *g2 = new Applications::GrilleApplications(tuiles, {});
    auto *hote2 = new QWidget;
    auto *l2 = new QVBoxLayout(hote2);
    l2->setContentsMargins(16, 16, 16, 16);
    l2->addWidget(g2);
    l2->addStretch();
    Testing::capture(*page(hote2, 360, 720), "kit2_applications_etroit");
    EXPECT_EQ(g2->colonnes(), 4);
}

TEST_F(Vues, WindowFrameSizesAndClosing)
{
    int fermetures = 0;
    auto *court = new QLabel("Nom du produit");
    FenetreBureau fenetre({.titre = "Nouveau produit", .contenu = court, .largeur = 1040,
                           .onFermer = [&] { ++fermetures; }});
    // The wanted 1040 does not fit a 900 screen, so the width drops to 860, leaving 40 in total at
    // the sides. The height follows the short content instead of filling the screen.
    EXPECT_EQ(fenetre.tailleSur(QSize(900, 800)).width(), 860);
    EXPECT_LT(fenetre.tailleSur(QSize(900, 800)).height(), 300);
    EXPECT_FALSE(fenetre.aUnPied());
    fenetre.boutonFermer()->click();
    EXPECT_EQ(fermetures, 1);
    // click() on a disabled button does nothing, so the count of closings stays at 1.
    fenetre.setFermable(false);
    EXPECT_FALSE(fenetre.boutonFermer()->isEnabled());
    fenetre.boutonFermer()->click();
    EXPECT_EQ(fermetures, 1);

    auto *long_ = new QWidget;
    long_->setMinimumHeight(2000);
    FenetreBureau haute({.titre = "Long", .contenu = long_, .largeur = 560});
    // The content asks for 2000 but the frame stops at 648, nine tenths of the 720 screen; the
    // rest has to scroll.
    EXPECT_EQ(haute.tailleSur(QSize(1280, 720)).height(), 648);

    // The frame over a desktop window, with its footer.
    auto *fond = new QWidget;
    QWidget *ecran = page(fond, kBureau, 720);
    auto *formulaire = new QWidget;
    auto *f = new QVBoxLayout(formulaire);
    // Three rows of 44 fit easily under that height limit, which the scroll bar check below relies
    // on.
    for (const char *champ : {"Nom", "Prix de vente", "Code-barres"}) {
        auto *l = new QLabel(champ);
        l->setMinimumHeight(44);
        f->addWidget(l);
    }
    bool appuye = false;
    auto *ajouter = new BoutonFenetre({.libelle = "Ajouter", .onPressed = [&] { appuye = true; }, .principal = true, .enCours = true});
    auto *autre = new BoutonFenetre({.libelle = "Ajouter et en créer un autre", .icone = 0xE145});
    // It was given no onPressed, and that is what disables it. The other button has one and stays
    // enabled even while busy.
    EXPECT_FALSE(autre->isEnabled());
    auto *cadre = new FenetreBureau({.titre = "Nouveau produit", .contenu = formulaire, .actions = {autre, ajouter}, .largeur = 560});
    Dialogue *dialogue = creerDialogueFenetre(cadre, fond);
    dialogue->show();
    // Both passes are needed before reading the width or the scroll bar, as in page().
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ajouter->click();
    EXPECT_TRUE(appuye); // busy does not disable by itself
    EXPECT_TRUE(cadre->aUnPied());
    EXPECT_EQ(cadre->width(), 560);
    EXPECT_FALSE(cadre->corps()->verticalScrollBar()->isVisible()); // a short form scrolls not
    QTest::keyClick(dialogue, Qt::Key_Escape);                     // nor closes by itself
    EXPECT_TRUE(dialogue->isVisible());
    Testing::capture(*dialogue, "kit2_fenetre_bureau"); // the dialog layer is its own window over the screen
    // The dialog was created from the inner widget but is attached to the window that holds it.
    EXPECT_EQ(dialogue->parentWidget(), ecran);
}

TEST_F(Vues, AppBarAndLargeTitle)
{
    bool retour = false;
    // Without a navigation container, the bar asks its own callbacks. Being able to go back takes
    // precedence; otherwise it shows the applications button, unless that is switched off.
    auto *barre = new BarreApp({.titre = "Produits", .peutRevenir = [] { return true; }, .revenir = [&] { retour = true; }});
    page(barre, kEtroit, 56);
    EXPECT_EQ(barre->boutonDeTete(), BarreApp::Bouton::retour);
    EXPECT_EQ(barre->height(), 56);
    auto *sans = new BarreApp({.titre = "Caisse", .sansApplications = true});
    page(sans, kEtroit, 56);
    EXPECT_EQ(sans->boutonDeTete(), BarreApp::Bouton::aucun);
    auto *apps = new BarreApp({.titre = "Caisse"});
    page(apps, kEtroit, 56);
    EXPECT_EQ(apps->boutonDeTete(), BarreApp::Bouton::applications);
    auto *bureau = new BarreApp({.titre = "Produits"});
    page(bureau, kBureau, 200);
    // At desktop width the bar folds to nothing, even in a page 200 high.
    EXPECT_EQ(bureau->height(), 0);

    // Through the application's navigation: "Retour" on a page pushed over another, which goes
    // back from that page; otherwise "Applications", which goes to the home.
    QStringList allees;
    // Read when the callback runs, not when it is built: setting it later is what turns a page
    // into a pushed one.
    QWidget *poussee = nullptr;
    QList<QWidget *> retours;
    // Replaces the real navigation with one that records calls, so no route has to exist.
    State::ProviderContainer navigation({navigationProvider.overrideWithValue(Navigation{
        .allerA = [&](QWidget *, const QString &route) { allees << route; },
        .peutRevenir = [&](QWidget *contexte) { return poussee && poussee->isAncestorOf(contexte); },
        .revenir = [&](QWidget *contexte) { retours << contexte; }})});
    // The assertion returns from this lambda alone, not from the test, and it requires a lambda
    // that returns nothing.
    const auto cliquerTete = [](BarreApp *b) {
        auto *tete = b->findChild<QToolButton *>("TeteBarre");
        ASSERT_NE(tete, nullptr);
        QTest::mouseClick(tete, Qt::LeftButton);
    };
    auto *haut = new BarreApp({.titre = "Clients", .navigation = &navigation});
    page(haut, kEtroit, 56);
    EXPECT_EQ(haut->boutonDeTete(), BarreApp::Bouton::applications);
    EXPECT_EQ(haut->findChild<QToolButton *>("TeteBarre")->toolTip(), "Applications");
    cliquerTete(haut);
    EXPECT_EQ(allees, QStringList{"/dashboard"});
    // Built before its page is pushed, as a screen builds its bar: it looks again once shown.
    auto *fiche = new BarreApp({.titre = "Crédits", .navigation = &navigation});
    auto *conteneur = new QWidget;
    (new QVBoxLayout(conteneur))->addWidget(fiche);
    EXPECT_EQ(fiche->boutonDeTete(), BarreApp::Bouton::applications);
    // Must come before page(), since showing the bar is what makes it ask again whether it can go
    // back.
    poussee = conteneur;
    page(conteneur, kEtroit, 56);
    EXPECT_EQ(fiche->boutonDeTete(), BarreApp::Bouton::retour);
    EXPECT_EQ(fiche->findChild<QToolButton *>("TeteBarre")->toolTip(), "Retour");
    cliquerTete(fiche);
    // The bar passes itself as the context, which lets the navigation find the page that contains
    // it. The unchanged route count shows that going back did not also go home.
    EXPECT_EQ(retours, QList<QWidget *>{fiche});
    EXPECT_EQ(allees.size(), 1);

    // The title fades over 16 pixels, from 36 to 52: at 44 it is (44 - 36) / 16 = 0.5, and outside
    // that range it is held at 0 or 1.
    const std::pair<qreal, qreal> progressions[] = {{0, 0}, {36, 0}, {44, 0.5}, {52, 1}, {300, 1}};
    for (const auto &[decalage, attendue] : progressions)
        EXPECT_DOUBLE_EQ(EcranGrandTitre::progressionPour(decalage), attendue) << decalage;

    auto *corps = new QWidget;
    auto *c = new QVBoxLayout(corps);
    auto *interne = new QScrollArea;
    auto *long_ = new QWidget;
    long_->setMinimumHeight(3000);
    interne->setWidget(long_);
    // Much shorter than its 3000 of content, so this inner list has a scroll range of its own. The
    // twenty labels after it do the same for the outer area; a scroll bar would otherwise clamp
    // the values set below.
    interne->setFixedHeight(200);
    c->addWidget(interne);
    for (int i = 0; i < 20; ++i)
        c->addWidget(new QLabel(QStringLiteral("Vente %1").arg(i)));
    auto *ecran = new EcranGrandTitre({.titre = "Historique", .enTete = new GrandTitre("Historique"), .corps = corps});
    QWidget *p = page(ecran, kEtroit, 600);
    EXPECT_TRUE(ecran->barreVisible());
    Testing::capture(*p, "kit2_grand_titre_haut");
    interne->verticalScrollBar()->setValue(500); // a list inside the body does not move the title
    EXPECT_EQ(ecran->progression(), 0);
    ecran->defilement()->verticalScrollBar()->setValue(44);
    EXPECT_DOUBLE_EQ(ecran->progression(), 0.5);
    EXPECT_FALSE(ecran->ligneDeBarre());
    // The line under the bar is absent at 44, halfway through the fade, and present at 60, past
    // its end. Going back to 40 must remove it again.
    ecran->defilement()->verticalScrollBar()->setValue(60);
    EXPECT_TRUE(ecran->ligneDeBarre());
    Testing::capture(*p, "kit2_grand_titre_defile");
    ecran->defilement()->verticalScrollBar()->setValue(40);
    EXPECT_FALSE(ecran->ligneDeBarre());
}

TEST_F(Vues, RecordPageAtBothWidths)
{
    // Builds a whole record page and returns the tabs and sheet through the pointers, since both
    // end up inside the page. Tabs receive functions that make their content, not ready widgets.
    auto construire = [](OngletsFeuille **onglets, FeuilleFormulaire **sortie) {
        QList<QWidget *> champs;
        for (const auto &[libelle, valeur] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"Téléphone", "+225 07 08 09 10 11"}, {"Adresse", "Cocody, Abidjan"}, {"Plafond", "50 000 F"},
                 {"Dette", "12 500 F"}, {"Depuis", "03/02/2025"}})
            champs << new ChampLecture(libelle, new QLabel(valeur));
        *onglets = new OngletsFeuille({{"Achats", [] { return new QLabel("3 achats à crédit"); }},
                                       {"Paiements", [] { return new QLabel("2 paiements"); }}});
        auto *feuille = new FeuilleFormulaire(
            {.titre = "Awa Koné",
             .surtitre = "Client",
             .avatar = new Shared::Images::ProduitVignette({.nom = "Awa Koné", .taille = 56}),
             .boutons = {new BoutonIntelligent({.icone = 0xE8CC, .valeur = "3", .libelle = "Achats", .onTap = [] {}}),
                         new BoutonIntelligent({.icone = 0xEF63, .valeur = "2", .libelle = "Paiements", .onTap = [] {}})},
             .champs = champs,
             .onglets = *onglets});
        *sortie = feuille;
        auto *barre = new BarreActions({new QPushButton("Encaisser un paiement"), new QPushButton("Relancer")},
                                       new BarreStatut({"Doit", "Soldé"}, 0));
        auto *historique = new Historique(
            "Historique",
            {{.auteur = "Awa", .date = "12 mars 2026 14:05", .texte = "Paiement de 5 000 F", .detail = "Reste 12 500 F",
              .icone = 0xEF63, .couleur = QColor(0x1B6B2F)},
             {.auteur = "", .date = "10 mars 2026 09:12", .texte = "Vente à crédit de 17 500 F", .icone = 0xE8CC,
              .couleur = QColor(0xF5A623)}},
            "Aucun paiement ni vente à crédit pour l’instant.");
        return new FicheBureau(barre, feuille, historique);
    };
    OngletsFeuille *onglets = nullptr;
    FeuilleFormulaire *feuille = nullptr;
    auto *large = construire(&onglets, &feuille);
    QWidget *p = page(large, 1400, 800);
    EXPECT_TRUE(large->deuxVolets());
    // Stops here if the sheet has no two-column block, as the next line dereferences it.
    ASSERT_TRUE(feuille->champsDeuxColonnes());
    // Five fields fill the first column before the second, which gets the smaller share: three,
    // then two.
    EXPECT_EQ(feuille->champsDeuxColonnes()->colonneDesChamps(), (QList<int>{0, 0, 0, 1, 1}));
    Testing::capture(*p, "kit2_fiche_bureau");
    // 1400 is the narrowest page with two panes; one pixel less and the history no longer sits
    // beside the sheet.
    p->resize(1399, 800);
    QCoreApplication::processEvents();
    EXPECT_FALSE(large->deuxVolets());

    // A tab number out of range is brought back to the nearest tab: of two tabs, 7 opens the last
    // and -2 the first.
    onglets->ouvrir(7);
    EXPECT_EQ(onglets->affiche(), 1);
    onglets->ouvrir(-2);
    EXPECT_EQ(onglets->affiche(), 0);

    // Both pointers now refer to the narrow record, so the check below concerns that sheet and not
    // the desktop one.
    auto *etroite = construire(&onglets, &feuille);
    Testing::capture(*page(etroite, kEtroit, 900), "kit2_fiche_etroite");
    EXPECT_FALSE(feuille->champsDeuxColonnes()); // one column off the desktop layout
}

TEST_F(Vues, FormPiecesEdgeCases)
{
    QList<QWidget *> cinq;
    for (int i = 0; i < 5; ++i)
        cinq << new ChampLecture(QStringLiteral("Champ %1").arg(i), new QLabel("valeur"));
    auto *champs = new ChampsDeuxColonnes(cinq);
    page(champs, 720, 300);
    EXPECT_EQ(champs->colonnes(), 2);
    // The page was not kept in a variable, so it is reached through window(). Two columns need
    // 720, and 719 falls back to one.
    champs->window()->resize(719, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(champs->colonnes(), 1);
    // A single field stays in one column however wide the page is.
    auto *seul = new ChampsDeuxColonnes({new ChampLecture("Nom", new QLabel("Awa"))});
    page(seul, 1000, 100);
    EXPECT_EQ(seul->colonnes(), 1);

    // The flags mark the first and last step. A step that is both has no neighbour and stays a
    // plain rectangle.
    const QPolygonF un = BarreStatut::forme(100, 32, true, true);
    EXPECT_EQ(un, QPolygonF({{0, 0}, {100, 0}, {100, 32}, {0, 32}}));
    // The right side ends in a point 10 deep at half height, 16 of 32. The last step has a
    // matching notch on its left, so the point of one fits into the next.
    const QPolygonF premier = BarreStatut::forme(100, 32, true, false);
    EXPECT_EQ(premier, QPolygonF({{0, 0}, {90, 0}, {100, 16}, {90, 32}, {0, 32}}));
    const QPolygonF dernier = BarreStatut::forme(100, 32, false, true);
    EXPECT_EQ(dernier, QPolygonF({{0, 0}, {100, 0}, {100, 32}, {0, 32}, {10, 16}}));

    Historique vide("Historique", {}, "Aucun paiement ni vente à crédit pour l’instant.");
    ASSERT_TRUE(vide.findChild<QLabel *>("MessageVide"));
    EXPECT_EQ(vide.findChild<QLabel *>("MessageVide")->text(), "Aucun paiement ni vente à crédit pour l’instant.");
    // An entry without an author starts straight with its date; otherwise two spaces separate the
    // two. These widgets are read without being shown in a page.
    Historique deux("Historique", {{.auteur = "", .date = "10 mars"}, {.auteur = "Awa", .date = "11 mars"}}, "");
    EXPECT_EQ(deux.premieresLignes(), (QStringList{"10 mars", "Awa  11 mars"}));

    FeuilleFormulaire sansBoutons({.titre = "Fournisseur"});
    EXPECT_FALSE(sansBoutons.aBandeDeBoutons());
}

TEST_F(Vues, ThumbnailsPickerAndScanner)
{
    auto *hote = new QWidget;
    auto *l = new QHBoxLayout(hote);
    l->setContentsMargins(16, 16, 16, 16);
    // Five tinted thumbnails, then a greyed one: six in all, found again below in the order they
    // were added.
    for (const auto &[nom, teinte] : std::initializer_list<std::pair<const char *, int>>{
             {"Samsung A05", 3}, {"Coca 33 cl", 1}, {"Riz parfumé 25 kg", 2}, {"Savon", 4}, {"Objet", 3}})
        l->addWidget(new Shared::Images::ProduitVignette({.nom = nom, .teinte = teinte, .taille = 64}));
    l->addWidget(new Shared::Images::ProduitVignette({.nom = "Coca", .taille = 64, .grise = true}));
    l->addWidget(new Shared::Images::ImagePickerField({.cote = 104}));
    l->addStretch();
    Testing::capture(*page(hote, 720, 140), "kit2_vignettes");
    const auto vignettes = hote->findChildren<Shared::Images::ProduitVignette *>();
    ASSERT_EQ(vignettes.size(), 6);
    for (auto *v : vignettes) {
        // Adds the product name to any failure in this loop, which otherwise would not say which
        // tile is wrong.
        SCOPED_TRACE(v->options().nom.toStdString());
        EXPECT_EQ(v->size(), QSize(64, 64));
        EXPECT_FALSE(v->photoAffichee()) << "no photo: the tile and its icon";
        // What the tile shows in its centre is its icon's colour on its background.
        const QImage tuile = v->grab().toImage();
        // Sampled 3 pixels from the left edge at half height, away from both the corners and the
        // icon, so it reads plain background.
        EXPECT_EQ(tuile.pixelColor(3, 32), v->couleurs().fond);
    }
    EXPECT_NE(vignettes[0]->icone(), vignettes[1]->icone()) << "a phone and a glass";
    EXPECT_EQ(vignettes[5]->couleurs(), Shared::Images::couleursVignette("Coca", 0, true, std::nullopt)) << "greyed";
    EXPECT_NE(vignettes[5]->couleurs(), vignettes[1]->couleurs());
    auto *choix = hote->findChild<Shared::Images::ImagePickerField *>();
    ASSERT_TRUE(choix);
    EXPECT_EQ(choix->affichage(), Shared::Images::ImagePickerField::Affichage::placeholder);

    auto *scanner = new Scanner::BarcodeScannerScreen("Scanner le code du produit", nullptr, false);
    auto *cadre = page(scanner, kEtroit, 720);
    Testing::capture(*cadre, "kit2_scanner");
    // Searches again at each call, because the failure page shows other labels. Visibility is
    // judged relative to the page, so labels of a hidden view are left out.
    const auto visibles = [&] {
        QStringList textes;
        for (auto *l : scanner->findChildren<QLabel *>())
            if (l->isVisibleTo(cadre) && !l->text().isEmpty())
                textes << l->text();
        return textes;
    };
    EXPECT_TRUE(visibles().contains("Scanner le code du produit")) << visibles().join(u'|').toStdString();
    EXPECT_EQ(scanner->titreErreur(), "") << "the camera view, not the failure page";

    // Reports the failure directly, so the result does not depend on the cameras of the machine
    // running the test.
    scanner->afficherEchec(Scanner::CameraScanner::Echec::aucuneCamera);
    QCoreApplication::processEvents();
    Testing::capture(*cadre, "kit2_scanner_sans_camera");
    EXPECT_EQ(scanner->titreErreur(), "Aucune caméra n’est branchée sur cet ordinateur.");
    EXPECT_TRUE(visibles().contains("Tapez le code ci-dessous, ou cherchez le produit par son nom."));
    auto *champ = scanner->findChild<QLineEdit *>();
    ASSERT_TRUE(champ);
    EXPECT_TRUE(champ->isVisibleTo(cadre)) << "the code can be typed instead";
}
