// The menu picker and the item choice sheet over a real database: the dishes in their order with
// their marks, what a tap adds or says, the waiting badges and the closing button, search and
// category, the side panel following the menu live, the options of a dish within its groups'
// limits, and the sold-out switch that only non-waiters get from a long press.
#include "support/caisse_base_fixture.h"
#include "support/captures.h"
#include "support/glisser_rangee.h"
#include "support/reduced_motion.h"
#include "core/storage/secure_storage_service.h"
#include "data/local/restaurant_operations.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/actions.h"
#include "features/restaurant/commande.h"
#include "features/restaurant/donnees_restaurant.h"
#include "features/restaurant/suivi_envois.h"
#include "features/restaurant/widgets/choix_article.h"
#include "features/restaurant/widgets/choix_menu_vue.h"
#include "shared/app_button.h"
#include "shared/champs.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Restaurant::CommandeAvecLignes;

// Amounts on screen use a non-breaking space, which does not compare equal to an ordinary one.
const QString nbspMenu(QChar(0x00A0));

// Lets a test write an amount with ordinary spaces: "1 500" becomes 1, 500 and FCFA joined by
// non-breaking spaces. The digits must already be grouped by the caller, since nothing is inserted
// between them here.
QString fMenu(const QString &chiffres)
{
    return QString(chiffres).replace(u' ', nbspMenu) + nbspMenu + u"FCFA"_s;
}

// The window that carries the sheet and the sheet's running task live in the fixture, so they
// outlast the helper that opens it. Members go in reverse order, the task before the window it was
// opened on.
class ChoixMenuTest : public CaisseBaseFixture {
protected:
    ReducedMotion motion;
    QWidget hote;
    std::optional<QCoro::Task<void>> feuille;

    ChoixMenuTest()
    {
        // This tracker is reached through a free function and not through the container, so it is
        // emptied before and after each test to keep one from seeing what another left.
        Restaurant::suiviEnvois().vider();
        hote.resize(420, 860);
        hote.show();
    }
    ~ChoixMenuTest() override
    {
        // A destructor's body runs before the members are destroyed, so the dialogs close while
        // their parent window and task still exist.
        fermerLesDialogues();
        Restaurant::suiviEnvois().vider();
    }

    std::shared_ptr<Restaurant::ActionsRestaurant> actions()
    {
        return container->read(Restaurant::actionsRestaurantProvider);
    }
    // Stock tracking is off by default here, so a dish stays sellable whatever its stock unless
    // the test passes suivi true.
    void plat(const QString &id, const QString &nom, double prix, std::optional<QString> categorie = {}, qint64 stock = 10,
              bool suivi = false)
    {
        auto p = Local::LocalProduitsCompanion::insert(id, u"b1"_s, nom);
        p.prixVenteSuggere = prix;
        p.categorieId = categorie;
        p.stockActuel = stock;
        p.suiviStock = suivi;
        p.synced = true;
        await(db()->upsertProduit(p));
    }
    void rayon(const QString &id, const QString &nom)
    {
        std::vector<Local::LocalCategoriesCompanion> rayons{Local::LocalCategoriesCompanion::insert(id, u"b1"_s, nom)};
        await(db()->upsertAllCategories(rayons));
    }
    // The menu of the tests: a dish out of its followed stock, one sold out, one in another category.
    void carte()
    {
        rayon(u"plats"_s, u"Plats"_s);
        rayon(u"boissons"_s, u"Boissons"_s);
        plat(u"poulet"_s, u"Poulet braisé"_s, 4000, u"plats"_s);
        plat(u"attieke"_s, u"Attiéké"_s, 1000, u"plats"_s, 0, true);
        plat(u"bissap"_s, u"Bissap"_s, 500, u"boissons"_s);
        plat(u"alloco"_s, u"Alloco"_s, 1500, u"plats"_s);
        // Alloco is marked through the same action the screen uses. Its stock stays at 10, so what
        // makes it unavailable is the mark alone.
        await(actions()->epuise(u"alloco"_s, true));
    }
    CommandeAvecLignes commande(const QString &id)
    {
        // Reads the order afresh from the database, so the checks compare what was stored and not
        // what the sheet shows. The result is dereferenced unchecked: the id must be that of an
        // existing order, such as one returned by table().
        auto lue = await(db()->lire([id](Local::Requetes &r) { return Local::OperationsRestaurant::getCommandeAvecLignes(r, id); }));
        return CommandeAvecLignes(lue->commande, lue->lignes);
    }
    // Opens an order on table t1 and returns its id. The result is dereferenced directly, so
    // opening must succeed.
    QString table() { return *await(actions()->ouvrir(u"t1"_s)); }
    void ouvrir(const QString &id)
    {
        // The task is kept in feuille because it ends when the sheet closes, which a test can then
        // check with isReady(). Waiting for a first row means that at least one dish must be in
        // the menu beforehand; with an empty one this wait would fail.
        feuille.emplace(Restaurant::ouvrirChoixMenu(*container, &hote, id));
        ASSERT_TRUE(waitUntil([] { return grille() && grille()->model()->rowCount() > 0; }));
    }

    static QListView *grille() { return visible<QListView>(u"grilleMenu"_s); }
    // Turns the tiles into short texts that a test can compare in one go: a sold-out dish reads
    // "Alloco (Pas dispo)", a dish with three waiting units "Bissap [3]". The default view is
    // looked up again at every call, so a polling wait sees the current list, and a null view
    // gives an empty list.
    static QStringList tuiles(QListView *vue = grille())
    {
        QStringList noms;
        for (int i = 0; vue && i < vue->model()->rowCount(); ++i) {
            const QModelIndex index = vue->model()->index(i, 0);
            QString nom = index.data().toString();
            if (index.data(Restaurant::ModeleMenu::roleIndisponible).toBool())
                nom += u" (Pas dispo)"_s;
            if (const int attente = index.data(Restaurant::ModeleMenu::roleAttente).toInt())
                nom += u" ["_s + QString::number(attente) + u']';
            noms << nom;
        }
        return noms;
    }
    // Finds a tile by its bare name, without the marks that tuiles() adds. An absent dish gives an
    // invalid index, which the callers check before clicking.
    static QModelIndex tuile(const QString &nom, QListView *vue = grille())
    {
        for (int i = 0; vue && i < vue->model()->rowCount(); ++i)
            if (vue->model()->index(i, 0).data().toString() == nom)
                return vue->model()->index(i, 0);
        return {};
    }
    static void toucher(const QString &nom, QListView *vue = grille())
    {
        const QModelIndex index = tuile(nom, vue);
        ASSERT_TRUE(index.isValid()) << nom.toStdString();
        // An item view receives its mouse events on its viewport, and visualRect() is in viewport
        // coordinates, so the click goes there and not to the view itself.
        QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, vue->visualRect(index).center());
    }
    static void appuyerLongtemps(const QString &nom, QListView *vue = grille())
    {
        const QModelIndex index = tuile(nom, vue);
        ASSERT_TRUE(index.isValid()) << nom.toStdString();
        const QPoint centre = vue->visualRect(index).center();
        // The button is held down until the item sheet shows and is released after that. The press
        // thus lasts as long as the long press needs, with no fixed delay to keep in step.
        QTest::mousePress(vue->viewport(), Qt::LeftButton, {}, centre);
        ASSERT_TRUE(waitUntil([] { return visible(u"choixArticle"_s) != nullptr; }));
        QTest::mouseRelease(vue->viewport(), Qt::LeftButton, {}, centre);
    }
    static void cliquer(const QString &nom)
    {
        auto *bouton = visible<QAbstractButton>(nom);
        ASSERT_NE(bouton, nullptr) << nom.toStdString();
        // click() does nothing on a disabled button, so a test that depends on the effect must
        // check the state or the result afterwards.
        bouton->click();
    }
    // Looks for a button first, then for a label of that name. When neither is visible it returns
    // an empty text, so it can be polled before the widget exists.
    static QString texteDe(const QString &nom)
    {
        if (auto *b = visible<QAbstractButton>(nom))
            return b->text();
        auto *l = visible<QLabel>(nom);
        return l ? l->text() : QString();
    }
    // A missing button and a disabled one both give false; the tests that expect false also read
    // the button's text, which tells the two apart.
    static bool actif(const QString &nom)
    {
        auto *b = visible<QAbstractButton>(nom);
        return b && b->isEnabled();
    }
    qint64 enAttente(const QString &id)
    {
        // Adds up the stored quantities that wait for the kitchen, independently of the count the
        // picker displays.
        qint64 n = 0;
        const CommandeAvecLignes lue = commande(id);
        for (const auto &l : lue.lignes())
            if (l.statut == u"A_ENVOYER"_s)
                n += l.quantite;
        return n;
    }
};

TEST_F(ChoixMenuTest, TheSheetAddsWhatATapChoosesAndCountsWhatWaits)
{
    carte();
    const QString id = table();
    ouvrir(id);
    EXPECT_EQ(tuiles(), (QStringList{u"Attiéké (Pas dispo)"_s, u"Bissap"_s, u"Poulet braisé"_s, u"Alloco (Pas dispo)"_s}))
        << "out of stock in its name order, sold out last";
    EXPECT_EQ(texteDe(u"boutonTermine"_s), u"Fermer"_s);

    toucher(u"Attiéké"_s);
    EXPECT_EQ(toast(), u"Attiéké n’est plus en stock."_s);
    toucher(u"Alloco"_s);
    EXPECT_EQ(toast(), u"Alloco n’est pas disponible. Appui long pour le remettre."_s);
    // An addition might still be on its way to the database, so pending work is waited for before
    // checking that no line exists.
    attendreLaBase();
    EXPECT_TRUE(commande(id).lignes().empty()) << "nothing added";

    toucher(u"Bissap"_s);
    ASSERT_TRUE(waitUntil([] { return texteDe(u"boutonTermine"_s) == u"Terminé · 1 article à envoyer"_s; }));
    // Two quick taps land both, then one more as a main course: 2 + 1 on one badge.
    toucher(u"Bissap"_s);
    // The chosen course applies to the taps that follow. The two earlier taps merge into one line
    // of 2 for service 0, and the third makes a separate line of 1 for service 2, although the
    // dish is the same.
    cliquer(u"servir_2"_s);
    toucher(u"Bissap"_s);
    ASSERT_TRUE(waitUntil([] { return texteDe(u"boutonTermine"_s) == u"Terminé · 3 articles à envoyer"_s; }));
    EXPECT_EQ(tuiles().at(1), u"Bissap [3]"_s);
    const auto lignes = commande(id).lignes();
    ASSERT_EQ(lignes.size(), 2u);
    EXPECT_EQ(lignes[0].quantite, 2);
    EXPECT_EQ(lignes[0].service, 0);
    EXPECT_EQ(lignes[1].quantite, 1);
    EXPECT_EQ(lignes[1].service, 2);
    capture(*grille()->window(), u"choix_menu_feuille"_s);

    // A sent line no longer counts.
    await(actions()->statut({lignes[0].id}, u"EN_CUISINE"_s));
    // Of the 3 units, the line of 2 has gone to the kitchen, so 1 is left to send.
    ASSERT_TRUE(waitUntil([] { return texteDe(u"boutonTermine"_s) == u"Terminé · 1 article à envoyer"_s; }));

    // Search without accents and in capitals; a category keeps only its own dishes.
    QTest::keyClicks(visible<QLineEdit>(u"rechercheMenu"_s), u"ATTIEKE"_s);
    ASSERT_TRUE(waitUntil([] { return tuiles() == QStringList{u"Attiéké (Pas dispo)"_s}; }));
    // The search is emptied before a category is chosen because the two combine: "ATTIEKE" within
    // the drinks would show nothing.
    visible<QLineEdit>(u"rechercheMenu"_s)->clear();
    cliquer(u"categorie_boissons"_s);
    // The badge counts the remaining main-course unit and stays on the tile while the list is
    // filtered.
    ASSERT_TRUE(waitUntil([] { return tuiles() == QStringList{u"Bissap [1]"_s}; }));
    cliquer(u"categorie_tout"_s);
    ASSERT_TRUE(waitUntil([] { return tuiles().size() == 4; }));

    // A long press opens the sold-out dish's sheet with its settings.
    appuyerLongtemps(u"Alloco"_s);
    ASSERT_NE(visible(u"interrupteurEpuise"_s), nullptr);
    EXPECT_TRUE(visible<QAbstractButton>(u"interrupteurEpuise"_s)->isChecked());
    EXPECT_EQ(texteDe(u"boutonAjouterArticle"_s), u"Pas disponible"_s);
    EXPECT_FALSE(actif(u"boutonAjouterArticle"_s));
    // The switch was on, so this click makes the dish available again. The sheet stays open and
    // its button turns from a refusal into the price.
    cliquer(u"interrupteurEpuise"_s);
    ASSERT_TRUE(waitUntil([] { return texteDe(u"boutonAjouterArticle"_s) == u"Ajouter · "_s + fMenu(u"1 500"_s); }));
    EXPECT_TRUE(actif(u"boutonAjouterArticle"_s));
    ASSERT_TRUE(waitUntil([] { return tuiles().at(0) == u"Alloco"_s; })) << "available again, back in its name order";
    cliquer(u"boutonAjouterArticle"_s);
    // Adding closes the item sheet alone; the menu underneath is still open and is closed by its
    // own button.
    ASSERT_TRUE(waitUntil([] { return visible(u"choixArticle"_s) == nullptr; }));

    cliquer(u"boutonTermine"_s);
    ASSERT_TRUE(waitUntil([&] { return feuille->isReady(); }));
    // One Bissap for service 2 and the Alloco just added are waiting; the two sent Bissap are not
    // counted.
    EXPECT_EQ(enAttente(id), 2);
}

// On a phone the sheet's categories are one row wider than the screen: it scrolls by wheel and by
// a drag begun on a chip, which then filters nothing; a tap still filters.
TEST_F(ChoixMenuTest, TheCategoryRowScrollsByWheelAndDrag)
{
    carte();
    // Two more categories with long names make the row overflow a window 420 wide, and their two
    // dishes bring the menu from 4 to 6.
    rayon(u"desserts"_s, u"Desserts et glaces maison"_s);
    rayon(u"vins"_s, u"Vins et spiritueux"_s);
    plat(u"degue"_s, u"Dêguê"_s, 700, u"desserts"_s);
    plat(u"rouge"_s, u"Vin rouge"_s, 6000, u"vins"_s);
    ouvrir(table());
    auto *rangee = visible<QScrollArea>(u"bandeCategories"_s);
    ASSERT_NE(rangee, nullptr);
    auto *boissons = visible<QAbstractButton>(u"categorie_boissons"_s);
    ASSERT_NE(boissons, nullptr);
    // The scroll range depends on the layout, so pending events are let through before it is read.
    ASSERT_TRUE(waitUntilIdle());
    // The drag is expected to end at 110. With a shorter range the scroll bar would stop at its
    // maximum and the positions below could not be reached.
    ASSERT_GE(rangee->horizontalScrollBar()->maximum(), 110) << "the row is wider than the sheet";

    // The drag starts on the drinks chip and adds to the wheel's movement: 60 after the notch,
    // then 50 more to reach 110.
    const DefilementObserve vu = glisserRangee(rangee, boissons);
    EXPECT_EQ(vu.apresMolette, 60) << "a notch down moves the row left";
    EXPECT_EQ(vu.apresGlisser, 110) << "the row follows the pointer";
    attendreLaBase();
    EXPECT_EQ(tuiles().size(), 6) << "a drag filters nothing";

    // Real mouse events are sent here because click() would bypass the press and release handling
    // that has to tell a tap from a drag.
    QTest::mouseClick(visible<QAbstractButton>(u"categorie_desserts"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return tuiles() == QStringList{u"Dêguê"_s}; })) << "a tap does";
}

TEST_F(ChoixMenuTest, TheSidePanelFollowsTheMenuLive)
{
    const QString id = table();
    QWidget bureau;
    bureau.resize(1280, 720);
    // The panel is a child of bureau, which deletes it, so it needs no cleanup. It is created
    // before any dish exists in order to show the empty menu's message first.
    auto *volet = new Restaurant::ChoixMenuVolet(*container, id, &bureau);
    volet->setGeometry(820, 0, 460, 720);
    bureau.show();
    ASSERT_TRUE(waitUntil([] { return texteDe(u"videMenu"_s) == u"Ajoutez d'abord vos plats et boissons dans Menu."_s; }));
    EXPECT_EQ(visible(u"boutonTermine"_s), nullptr) << "the panel stays open";

    carte();
    // The view is taken from the panel and handed to each helper, in place of the default lookup
    // by name.
    QListView *vue = volet->choix()->grille();
    ASSERT_TRUE(waitUntil([&] { return tuiles(vue).size() == 4; }));
    // Sold out on another device: at the end, without a tap here.
    await(actions()->epuise(u"bissap"_s, true));
    // Before the change the third tile was Poulet braisé. Alloco moves up to that place once
    // Bissap joins the sold-out dishes behind it, so this wait ends when the new order has
    // arrived.
    ASSERT_TRUE(waitUntil([&] { return tuiles(vue).at(2) == u"Alloco (Pas dispo)"_s; }));
    EXPECT_EQ(tuiles(vue).at(3), u"Bissap (Pas dispo)"_s) << "sold-out dishes in name order, after the others";
    toucher(u"Poulet braisé"_s, vue);
    ASSERT_TRUE(waitUntil([&] { return tuiles(vue).at(1) == u"Poulet braisé [1]"_s; }));
    capture(bureau, u"choix_menu_volet"_s);

    QTest::keyClicks(visible<QLineEdit>(u"rechercheMenu"_s), u"pizza"_s);
    // A search without a match has its own message, distinct from that of a menu with no dishes at
    // all.
    ASSERT_TRUE(waitUntil([] { return texteDe(u"videMenu"_s) == u"Rien ne correspond."_s; }));
}

TEST_F(ChoixMenuTest, TheItemSheetKeepsEachGroupWithinItsLimits)
{
    plat(u"brochette"_s, u"Brochette"_s, 2500);
    // A minimum of 1 makes the cooking choice compulsory, and a maximum of 1 makes it exclusive.
    // The extras below can be left out or taken up to three, and there Riz and Salade carry no
    // price, so choosing them leaves the amount unchanged.
    Remote::GroupeOptions cuisson{.id = u"g1"_s, .nom = u"Cuisson"_s, .choixMin = 1, .choixMax = 1,
                                  .options = {{.id = u"o1"_s, .nom = u"Saignant"_s}, {.id = u"o2"_s, .nom = u"À point"_s}},
                                  .produitIds = {u"brochette"_s}};
    Remote::GroupeOptions extras{.id = u"g2"_s, .nom = u"Extras"_s, .choixMin = 0, .choixMax = 3,
                                 .options = {{.id = u"o3"_s, .nom = u"Frites"_s, .prix = 500},
                                             {.id = u"o4"_s, .nom = u"Riz"_s},
                                             {.id = u"o5"_s, .nom = u"Alloco"_s, .prix = 300},
                                             {.id = u"o6"_s, .nom = u"Salade"_s}},
                                 .produitIds = {u"brochette"_s}};
    await(actions()->enregistrerGroupes(QList{cuisson, extras}));
    const QString id = table();
    ouvrir(id);
    // The tile must know that the dish has options before it is tapped, since a dish without any
    // is added directly and opens no sheet.
    ASSERT_TRUE(waitUntil([] { return tuile(u"Brochette"_s).data(Restaurant::ModeleMenu::roleOptions).toBool(); }));

    toucher(u"Brochette"_s);
    ASSERT_TRUE(waitUntil([] { return visible(u"choixArticle"_s) != nullptr; }));
    EXPECT_EQ(visible(u"interrupteurEpuise"_s), nullptr) << "a plain tap opens no settings";
    // While a compulsory group is unfilled, the button names it and stays disabled.
    EXPECT_EQ(texteDe(u"boutonAjouterArticle"_s), u"Choisir : cuisson"_s);
    EXPECT_FALSE(actif(u"boutonAjouterArticle"_s));
    EXPECT_EQ(texteDe(u"option_o3"_s), u"Frites +500"_s);

    cliquer(u"option_o1"_s);
    cliquer(u"option_o2"_s);
    EXPECT_FALSE(visible<QAbstractButton>(u"option_o1"_s)->isChecked()) << "one choice at most: replaced";
    // Four extras are clicked for three places. Unlike the exclusive group, which swaps its
    // choice, this one ignores the click that goes over the limit.
    for (const QString o : {u"option_o3"_s, u"option_o4"_s, u"option_o5"_s, u"option_o6"_s})
        cliquer(o);
    EXPECT_FALSE(visible<QAbstractButton>(u"option_o6"_s)->isChecked()) << "three at most";
    // 2500 for the dish, 500 for Frites and 300 for Alloco make 3300.
    EXPECT_EQ(texteDe(u"boutonAjouterArticle"_s), u"Ajouter · "_s + fMenu(u"3 300"_s));

    // The quantity starts at 1, its lower limit.
    EXPECT_FALSE(actif(u"unDeMoins"_s));
    cliquer(u"unDePlus"_s);
    EXPECT_EQ(texteDe(u"boutonAjouterArticle"_s), u"Ajouter · "_s + fMenu(u"6 600"_s));
    // The quantity is already 2, so these 997 clicks bring it to 999, the upper limit. The second
    // loop makes 997 clicks down and ends at 2 again.
    for (int i = 2; i < 999; ++i)
        cliquer(u"unDePlus"_s);
    EXPECT_EQ(texteDe(u"quantiteArticle"_s), u"999"_s);
    EXPECT_FALSE(actif(u"unDePlus"_s));
    for (int i = 999; i > 2; --i)
        cliquer(u"unDeMoins"_s);
    cliquer(u"moment_2"_s);
    auto *note = visible<Shared::AppTextField>(u"noteCuisine"_s);
    ASSERT_NE(note, nullptr);
    QTest::keyClicks(note->champ(), u"Bien chaud"_s);
    capture(*visible(u"choixArticle"_s)->window(), u"choix_article"_s);

    cliquer(u"boutonAjouterArticle"_s);
    ASSERT_TRUE(waitUntil([] { return visible(u"choixArticle"_s) == nullptr; }));
    const auto lignes = commande(id).lignes();
    ASSERT_EQ(lignes.size(), 1u);
    EXPECT_EQ(lignes[0].quantite, 2);
    // The unit price includes the chosen options but not the quantity: 3300 for one, 6600 for the
    // line.
    EXPECT_DOUBLE_EQ(lignes[0].prixUnitaire, 3300);
    EXPECT_EQ(lignes[0].service, 2);
    EXPECT_EQ(lignes[0].note, u"Bien chaud"_s);
    // The replaced Saignant and the refused Salade are absent, and the cooking choice comes before
    // the extras.
    EXPECT_EQ(Restaurant::texteOptions(lignes[0].optionsJson), u"À point, Frites, Riz, Alloco"_s);
}

TEST_F(ChoixMenuTest, AWaiterGetsNoSoldOutSwitch)
{
    // The order matters: the old container goes first, the waiter's post is then stored, and the
    // new container is built last so that its session starts from that value.
    container.reset();
    storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kPoste), u"SERVEUR"_s);
    container = std::make_unique<State::ProviderContainer>(overrides());
    // The session loads asynchronously. Opening the sheet earlier would test it before the user's
    // post is known.
    ASSERT_TRUE(waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); }));
    plat(u"poulet"_s, u"Poulet braisé"_s, 4000);
    const QString id = table();
    ouvrir(id);
    appuyerLongtemps(u"Poulet braisé"_s);
    // The long press still opens the sheet, which appuyerLongtemps has checked, and the dish can
    // still be added; the switch is what a waiter lacks.
    EXPECT_EQ(visible(u"interrupteurEpuise"_s), nullptr);
    EXPECT_EQ(texteDe(u"boutonAjouterArticle"_s), u"Ajouter · "_s + fMenu(u"4 000"_s));
}

} // namespace
} // namespace Kovalu::Testing
