// The dining room: what it derives from the plan and the open orders, and the screen over a real
// database: the room chips, a chosen room that empties, the tiles kept across changes, the orders
// at no table, opening a free table, choosing between two orders, take-out and delivery orders, and
// what a waiter sees in a shop without tables.
#include "support/caisse_base_fixture.h"
#include "support/captures.h"
#include "support/reduced_motion.h"
#include "data/local/restaurant_operations.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/actions.h"
#include "features/restaurant/commande.h"
#include "features/restaurant/suivi_envois.h"
#include "features/restaurant/screens/commande_screen.h"
#include "features/restaurant/screens/salle_screen.h"
#include "features/restaurant/widgets/tuile_table.h"
#include "shared/app_button.h"
#include "shared/desktop/fenetre_bureau.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Restaurant::ActionsRestaurant;
using Restaurant::CommandeAvecLignes;
using Restaurant::SalleScreen;
using Restaurant::TuileTable;

// Amounts on the screen are spaced with U+00A0. An ordinary space in an expected string would look
// the same in a failure message and still compare unequal.
const QString nbsp(QChar(0x00A0));

// Builds the expected text of an amount: the ordinary spaces among the digits become no-break
// ones, and one more joins the suffix. f("12 500", "F") has two of them, and without a suffix the
// text ends in FCFA.
QString f(const QString &chiffres, const QString &suffixe = u"FCFA"_s)
{
    return QString(chiffres).replace(u' ', nbsp) + nbsp + suffixe;
}

// The name is the id, so a list of ids also tells which tables are shown.
Local::LocalTableResto table(const QString &id, const QString &zone)
{
    return {.id = id, .boutiqueId = u"b1"_s, .nom = id, .zone = zone};
}

// An order with a single line of 1 x 1000, so a total of 6000 means that six orders were counted.
// The line's id comes from the order's, which keeps lines of different orders apart.
CommandeAvecLignes commande(const QString &id, std::optional<QString> tableId, const QString &type = u"SUR_PLACE"_s)
{
    Local::LocalCommandeTable c;
    c.id = id;
    c.tableId = std::move(tableId);
    c.type = type;
    Local::LocalLigneCommande l;
    l.id = id + u"-1"_s;
    l.commandeId = id;
    l.prixUnitaire = 1000;
    l.quantite = 1;
    return CommandeAvecLignes(c, {l});
}

// Keeps the order of the vector, so comparing the result with a list checks the sequence as well
// as the content.
QStringList ids(const std::vector<CommandeAvecLignes> &commandes)
{
    QStringList liste;
    for (const auto &c : commandes)
        liste << c.id();
    return liste;
}

QStringList ids(const std::vector<Local::LocalTableResto> &tables)
{
    QStringList liste;
    for (const auto &t : tables)
        liste << t.id;
    return liste;
}

TEST(VueSalle, SallesCommandesParTableEtComptoir)
{
    // Terrasse comes twice and must be listed once. The empty zone of table 2 counts as a room of
    // its own.
    const std::vector tables{table(u"1"_s, u"Terrasse"_s), table(u"2"_s, u""_s), table(u"3"_s, u"Terrasse"_s)};
    // Order c names a table that is not in the plan, and f is eaten on site but has no table. Both
    // must land in comptoir beside the take-out and the delivery, so that no open order drops out
    // of sight.
    const std::vector commandes{commande(u"a"_s, u"1"_s), commande(u"b"_s, std::nullopt, u"EMPORTER"_s),
                                commande(u"c"_s, u"retiree"_s), commande(u"d"_s, u"1"_s),
                                commande(u"e"_s, std::nullopt, u"LIVRAISON"_s), commande(u"f"_s, std::nullopt)};
    const auto vue = Restaurant::vueSalle(tables, commandes, std::nullopt);
    EXPECT_EQ(vue.salles, (QStringList{u"Terrasse"_s, u""_s}));
    EXPECT_EQ(ids(vue.parTable.value(u"1"_s)), (QStringList{u"a"_s, u"d"_s}));
    EXPECT_EQ(ids(vue.comptoir), (QStringList{u"b"_s, u"c"_s, u"e"_s, u"f"_s}));
    EXPECT_EQ(vue.enCours, 6);
    // Six orders of 1000 each: the total also takes in the four that are at no table.
    EXPECT_EQ(vue.total, 6000);
    EXPECT_EQ(ids(vue.visibles), (QStringList{u"1"_s, u"2"_s, u"3"_s}));

    struct Cas {
        // The room asked for, then the one really applied. A room that no table has, here Bar,
        // gives nullopt and shows every table instead of an empty screen.
        std::optional<QString> choisie;
        std::optional<QString> effective;
        QStringList visibles;
    };
    const std::vector<Cas> cas{
        {u"Terrasse"_s, u"Terrasse"_s, {u"1"_s, u"3"_s}},
        {u""_s, u""_s, {u"2"_s}},
        {u"Bar"_s, std::nullopt, {u"1"_s, u"2"_s, u"3"_s}},
    };
    for (const auto &k : cas) {
        const auto choix = Restaurant::vueSalle(tables, commandes, k.choisie);
        EXPECT_EQ(choix.salle, k.effective) << k.choisie->toStdString();
        EXPECT_EQ(ids(choix.visibles), k.visibles) << k.choisie->toStdString();
        EXPECT_EQ(choix.enCours, 6) << "every room's orders still count";
    }
}

// The column count follows the width but stays within bounds. On the desktop 1000 / 160 is 6.25,
// so 6 columns; 300 would give 1 and is raised to 3, and 3000 would give 18 and is held to 16. The
// phone has the same floor of 3 but stops at 8.
TEST(VueSalle, ColonnesEtQuestionDesCouverts)
{
    struct Cas {
        qreal largeur;
        bool bureau;
        int colonnes;
    };
    for (const auto &k : std::vector<Cas>{{300, false, 3}, {200, false, 3}, {660, false, 6}, {2000, false, 8},
                                          {1000, true, 6}, {300, true, 3}, {3000, true, 16}})
        EXPECT_EQ(Restaurant::colonnesSalle(k.largeur, k.bureau), k.colonnes) << k.largeur << " " << k.bureau;
    // A name made of digits gets "Table" in front, while one with letters stands as it is. An
    // empty name does not count as digits, so the question then starts with its space.
    EXPECT_EQ(Restaurant::questionCouverts(u"12"_s), u"Table 12 : combien de personnes ?"_s);
    EXPECT_EQ(Restaurant::questionCouverts(u"Bar 1"_s), u"Bar 1 : combien de personnes ?"_s);
    EXPECT_EQ(Restaurant::questionCouverts(u""_s), u" : combien de personnes ?"_s);
}

// Tests change the database through the helpers and then look at the visible widgets. The screen
// catches up later by itself, which is why nearly every change is followed by a waitUntil on the
// state it should bring.
class SalleScreenTest : public CaisseBaseFixture {
protected:
    ReducedMotion motion;
    // Null until montrer() is called. The reading helpers below dereference it without a check.
    std::unique_ptr<SalleScreen> ecran;
    int plansOuverts = 0;

    // The record of unsent changes is one instance shared by the whole process, so it is emptied
    // before and after each test. Otherwise the fields noted for one test's orders would still be
    // there in the next.
    SalleScreenTest() { Restaurant::suiviEnvois().vider(); }
    // The body runs before the base class lets go of container, on which the screen was built, so
    // the screen is destroyed here while its container still exists. Dialogs and pages opened from
    // the screen go before it.
    ~SalleScreenTest() override
    {
        fermerLesDialogues();
        fermerPages({u"CommandeScreen"_s, u"PlanSalleScreen"_s});
        ecran.reset();
        Restaurant::suiviEnvois().vider();
    }

    // As a waiter ("SERVEUR") or a kitchen hand: the session is read again with that post.
    void commePoste(const QString &poste)
    {
        // The old container goes first, so that the new one reads the session again from the
        // changed storage. A screen built on the old container must already be gone when this is
        // called.
        container.reset();
        storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kPoste), poste);
        container = std::make_unique<State::ProviderContainer>(overrides());
        ASSERT_TRUE(waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); }));
    }

    // Read from the container at each call and not kept in a member, because commePoste() replaces
    // the container.
    std::shared_ptr<ActionsRestaurant> actions() { return container->read(Restaurant::actionsRestaurantProvider); }
    // The id is "t" plus the name, so table 1 is t1. Saving a plan with the same names again
    // therefore addresses the same tables, which is how a test moves a table to another room.
    void plan(const QList<std::pair<QString, QString>> &tables)
    {
        QList<ActionsRestaurant::TableSaisie> saisie;
        for (const auto &[nom, zone] : tables)
            saisie.append({.id = u"t"_s + nom, .nom = nom, .zone = zone});
        await(actions()->enregistrerTables(saisie));
    }
    // Returns the id of the new order. The result is dereferenced at once, so this is only for
    // openings expected to succeed.
    QString ouvrir(std::optional<QString> tableId, int couverts = 0)
    {
        return *await(actions()->ouvrir(std::move(tableId), couverts));
    }
    // Writes the line straight to the database, so a test can give it a kitchen status without
    // going through a send. The quantity keeps its default.
    void ligne(const QString &commandeId, double prix, const QString &statut = u"A_ENVOYER"_s)
    {
        auto l = Local::LocalLignesCommandeCompanion::insert(uuids->next(), commandeId, u"Garba"_s, prix, horloge.now());
        l.statut = statut;
        await(db()->ajouterLigne(l));
    }
    // Reads the order back from the database, so the checks bear on what was stored and not on
    // what a page shows. The order must exist.
    CommandeAvecLignes lue(const QString &id)
    {
        auto c = await(db()->lire([id](Local::Requetes &r) { return Local::OperationsRestaurant::getCommandeAvecLignes(r, id); }));
        return CommandeAvecLignes(c->commande, c->lignes);
    }
    // The default size gives the narrow phone layout; a test that wants the desktop one passes a
    // wider size.
    void montrer(QSize taille = {420, 860})
    {
        // Stands in for the plan editor: it counts the openings and returns a bare page. The
        // object name is what lets fermerPages() find that page when the test ends.
        ecran = std::make_unique<SalleScreen>(*container, SalleScreen::Options{.planSalle = [this] {
                                                  ++plansOuverts;
                                                  auto *page = new QWidget;
                                                  page->setObjectName(u"PlanSalleScreen"_s);
                                                  return page;
                                              }});
        ecran->resize(taille);
        ecran->show();
        attendreLaBase();
    }

    // The visible tiles in reading order. findChildren follows the object tree, not the layout, so
    // they are sorted by y and then x. Tiles hidden by the choice of a room are left out, since
    // the screen keeps them.
    QList<TuileTable *> tuiles() const
    {
        QList<TuileTable *> liste;
        for (auto *t : ecran->findChildren<TuileTable *>())
            if (t->isVisibleTo(ecran.get()))
                liste << t;
        std::sort(liste.begin(), liste.end(), [](TuileTable *a, TuileTable *b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        return liste;
    }
    QStringList libelles() const
    {
        QStringList textes;
        for (auto *t : tuiles())
            textes << t->nom() + u": "_s + t->vue().libelle;
        return textes;
    }
    // Null when no visible tile has this name. The tests use the result directly, so they first
    // wait until the tile shows.
    TuileTable *tuile(const QString &nom) const
    {
        for (auto *t : tuiles())
            if (t->nom() == nom)
                return t;
        return nullptr;
    }
    // Puts the checked chip in brackets, as in "[Toutes]", so a single comparison covers the
    // chips, their order and the selection.
    QStringList puces() const
    {
        QStringList textes;
        for (auto *p : ecran->findChildren<QToolButton *>(u"puceSalle"_s))
            if (p->isVisibleTo(ecran.get()))
                textes << (p->isChecked() ? u"["_s + p->text() + u"]"_s : p->text());
        return textes;
    }
    // A missing label, a hidden one and an empty one all give an empty string.
    QString texte(const QString &nom) const
    {
        auto *label = ecran->findChild<QLabel *>(nom);
        return label && label->isVisibleTo(ecran.get()) ? label->text() : QString();
    }
    // Each row as "title | subtitle". Unlike the tiles, the rows are not sorted by position: they
    // come in the order of the object tree.
    QStringList comptoir() const
    {
        QStringList lignes;
        for (auto *l : ecran->findChildren<Restaurant::LigneEmporter *>())
            if (l->isVisibleTo(ecran.get()))
                lignes << l->vue().titre + u" | "_s + l->vue().sousTitre;
        return lignes;
    }
    // Deleting a page deletes the windows it owns, which may come later in the list.
    static void fermerPages(const QStringList &noms)
    {
        QList<QPointer<QWidget>> pages;
        for (QWidget *page : QApplication::topLevelWidgets())
            if (noms.contains(page->objectName()))
                pages << page;
        // A page already deleted along with its owner has left a null pointer here, and delete
        // does nothing on null.
        for (const QPointer<QWidget> &page : pages)
            delete page.data();
    }
    // The id of the first visible order page, or an empty string when there is none. Tests wait
    // for it to become non-empty, so a page from an earlier case must be closed first or the wait
    // would end at once on the old order.
    static QString commandeOuverte()
    {
        for (QWidget *page : QApplication::topLevelWidgets())
            if (auto *c = dynamic_cast<Restaurant::CommandeScreen *>(page); c && c->isVisible())
                return c->commandeId();
        return {};
    }
    // Sends a real mouse click to the middle of the widget, so the widget must exist and be laid
    // out.
    static void cliquer(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
};

TEST_F(SalleScreenTest, LesPucesDesSallesEtUneSalleQuiSeVide)
{
    plan({{u"1"_s, u"Salle A"_s}, {u"2"_s, u"Salle A"_s}});
    montrer();
    ASSERT_TRUE(waitUntil([&] { return tuiles().size() == 2; }));
    EXPECT_TRUE(puces().isEmpty()) << "one room: no chips";

    // Table 1 changes room, table 2 loses its room and table 3 is new. One named room plus tables
    // without a room is enough for chips, and the empty zone reads "Sans salle".
    plan({{u"1"_s, u"Terrasse"_s}, {u"2"_s, u""_s}, {u"3"_s, u"Terrasse"_s}});
    ASSERT_TRUE(waitUntil([&] { return tuiles().size() == 3; }));
    EXPECT_EQ(puces(), (QStringList{u"[Toutes]"_s, u"Terrasse"_s, u"Sans salle"_s}));
    // Counted once the third tile exists. From here on the plan keeps the same three tables, so
    // the number must not move.
    const int crees = ecran->elementsCrees();

    // Index 1 is Terrasse, after "Toutes", as the list of chips above has just shown.
    cliquer(ecran->findChildren<QToolButton *>(u"puceSalle"_s).at(1));
    ASSERT_TRUE(waitUntil([&] { return tuiles().size() == 2; }));
    EXPECT_EQ(libelles(), (QStringList{u"1: Libre"_s, u"3: Libre"_s}));
    EXPECT_EQ(puces(), (QStringList{u"Toutes"_s, u"[Terrasse]"_s, u"Sans salle"_s}));
    capture(*ecran, u"salle_terrasse"_s);

    // On another device the terrace's tables went to a new room: every table shows again.
    plan({{u"1"_s, u"Bar"_s}, {u"2"_s, u""_s}, {u"3"_s, u"Bar"_s}});
    ASSERT_TRUE(waitUntil([&] { return tuiles().size() == 3; }));
    // The chosen room no longer exists, so the view falls back to all tables and "Toutes" is
    // checked again, as with Bar in the VueSalle test.
    EXPECT_EQ(puces(), (QStringList{u"[Toutes]"_s, u"Bar"_s, u"Sans salle"_s}));
    EXPECT_EQ(ecran->elementsCrees(), crees) << "the tiles of the same tables are kept";
}

TEST_F(SalleScreenTest, EtatsDesTuilesEtCommandesSansTable)
{
    plan({{u"1"_s, u""_s}, {u"2"_s, u""_s}, {u"3"_s, u""_s}, {u"4"_s, u""_s}});
    // Two orders share table 1. Its tile adds them up: 2 + 3 covers and 5000 + 7500 = 12 500, and
    // a single ready line in either order marks the table as ready.
    const QString a = ouvrir(u"t1"_s, 2);
    ligne(a, 5000);
    const QString b = ouvrir(u"t1"_s, 3);
    ligne(b, 7500, u"PRETE"_s);
    // Zero covers means that nobody counted, so the tile of table 2 shows the amount alone.
    const QString c = ouvrir(u"t2"_s, 0);
    ligne(c, 7500);
    // Once the bill is asked for, the tile says "Addition" in place of covers and amount.
    const QString d = ouvrir(u"t3"_s, 1);
    await(actions()->demanderAddition(lue(d)));
    // This id is not in the plan, so the order has no tile. It must appear as a row below, titled
    // as a table removed from the plan.
    const QString retiree = ouvrir(u"ailleurs"_s, 2);
    ligne(retiree, 2000, u"EN_CUISINE"_s);
    montrer();
    ASSERT_TRUE(waitUntil([&] { return comptoir().size() == 1; }));
    EXPECT_EQ(libelles(), (QStringList{u"1: 5 couv. · "_s + f(u"12 500"_s, u"F"_s), u"2: "_s + f(u"7 500"_s, u"F"_s),
                                       u"3: Addition"_s, u"4: Libre"_s}));
    EXPECT_TRUE(tuile(u"1"_s)->vue().pret);
    EXPECT_FALSE(tuile(u"2"_s)->vue().pret);
    EXPECT_EQ(tuile(u"1"_s)->accessibleName(), u"Table 1, 5 couv. · "_s + f(u"12 500"_s, u"F"_s));
    // Orders are counted, not occupied tables: two on table 1, one each on tables 2 and 3, and the
    // one without a tile. 5000 + 7500 + 7500 + 0 + 2000 = 22 000.
    EXPECT_EQ(texte(u"resumeSalle"_s), u"5 en cours · "_s + f(u"22 000"_s));
    EXPECT_EQ(texte(u"titreComptoir"_s), u"À emporter"_s);
    EXPECT_EQ(comptoir(), (QStringList{u"Table retirée du plan | En cuisine"_s}));

    // A new line on one table repaints its tile; no tile or row is made again.
    const int crees = ecran->elementsCrees();
    // The line arrives ready, so the tile's ready mark flips and tells the wait that the change
    // has reached the screen. The amount goes from 7500 to 8000.
    ligne(c, 500, u"PRETE"_s);
    ASSERT_TRUE(waitUntil([&] { return tuile(u"2"_s)->vue().pret; }));
    EXPECT_EQ(tuile(u"2"_s)->vue().libelle, f(u"8 000"_s, u"F"_s));
    EXPECT_EQ(ecran->elementsCrees(), crees);
    capture(*ecran, u"salle_etroite"_s);
}

TEST_F(SalleScreenTest, UneTableLibreSOuvreApresLesCouverts)
{
    plan({{u"12"_s, u""_s}, {u"Bar 1"_s, u""_s}});
    montrer();
    ASSERT_TRUE(waitUntil([&] { return tuiles().size() == 2; }));

    // bouton is the object name of the answer to press in the sheet, and couverts is what the
    // stored order must then hold.
    struct Cas {
        QString table;
        QString question;
        QString bouton;
        qint64 couverts;
    };
    // The two cases cover both wordings of the question and both kinds of answer: a number of
    // people, and no count at all, which is stored as 0.
    for (const Cas &k : std::vector<Cas>{{u"12"_s, u"Table 12 : combien de personnes ?"_s, u"couverts4"_s, 4},
                                         {u"Bar 1"_s, u"Bar 1 : combien de personnes ?"_s, u"sansCompter"_s, 0}}) {
        cliquer(tuile(k.table));
        ASSERT_TRUE(waitUntil([] { return visible(u"feuilleCouverts"_s) != nullptr; }));
        EXPECT_EQ(visible<QLabel>(u"questionCouverts"_s)->text(), k.question);
        capture(*visible(u"feuilleCouverts"_s)->window(), u"salle_couverts"_s);
        visible<QPushButton>(k.bouton)->click();
        ASSERT_TRUE(waitUntil([] { return !commandeOuverte().isEmpty(); })) << k.table.toStdString();
        const CommandeAvecLignes ouverte = lue(commandeOuverte());
        EXPECT_EQ(ouverte.commande().tableId, u"t"_s + k.table);
        EXPECT_EQ(ouverte.commande().couverts, k.couverts);
        // Closed so that the next case waits for its own page and does not find this one.
        fermerPages({u"CommandeScreen"_s});
    }
    // The wait is on Bar 1 because it was opened last; table 12 was opened in the case before it.
    ASSERT_TRUE(waitUntil([&] { return tuile(u"Bar 1"_s)->vue().etat == Restaurant::EtatTable::occupee; }));
    EXPECT_EQ(tuile(u"Bar 1"_s)->vue().libelle, f(u"0"_s, u"F"_s)) << "no covers: the amount alone";
    EXPECT_EQ(tuile(u"12"_s)->vue().libelle, u"4 couv. · "_s + f(u"0"_s, u"F"_s));
}

TEST_F(SalleScreenTest, DeuxCommandesSurUneTableDemandentLaquelle)
{
    plan({{u"1"_s, u""_s}});
    const QString premiere = ouvrir(u"t1"_s, 2);
    ligne(premiere, 5000);
    const QString seconde = ouvrir(u"t1"_s, 3);
    ligne(seconde, 7500);
    // The lambda is called on the spot to fill the change. The second order gets 10 percent off,
    // so its choice must read 7500 - 750 = 6750.
    await(db()->modifierCommande(seconde, [] {
        Local::LocalCommandesTableCompanion c;
        c.remiseType = std::optional<QString>(u"POURCENT"_s);
        c.remiseValeur = 10;
        return c;
    }()));
    montrer();
    // A tile can show as free before the orders have been read, so its state is awaited too. The
    // size is tested first because front() needs a non-empty list.
    ASSERT_TRUE(waitUntil([&] { return tuiles().size() == 1 && tuiles().front()->vue().etat == Restaurant::EtatTable::occupee; }));
    cliquer(tuiles().front());
    ASSERT_TRUE(waitUntil([] { return visible(u"feuilleCommandes"_s) != nullptr; }));
    const auto choix = visible(u"feuilleCommandes"_s)->findChildren<QPushButton *>(u"choixCommande"_s);
    ASSERT_EQ(choix.size(), 2);
    capture(*choix.at(0)->window(), u"salle_choix_commande"_s);
    QStringList textes;
    for (auto *c : choix)
        textes << c->findChild<QLabel *>(u"titre"_s)->text() + u" | "_s + c->findChild<QLabel *>(u"montant"_s)->text();
    // Both titles are the same here, so the amount, discount included, is what tells the two
    // orders apart.
    EXPECT_EQ(textes, (QStringList{u"Commande de Awa | "_s + f(u"5 000"_s), u"Commande de Awa | "_s + f(u"6 750"_s)}));
    // The second choice is taken on purpose: a screen that simply opened the first order would
    // fail the last check.
    choix.at(1)->click();
    ASSERT_TRUE(waitUntil([] { return !commandeOuverte().isEmpty(); }));
    EXPECT_EQ(commandeOuverte(), seconde);
}

TEST_F(SalleScreenTest, AEmporterEtLivraison)
{
    montrer();
    struct Cas {
        QString saisie;
        std::optional<QString> nom;
    };
    // A name made only of spaces is stored as no name. Otherwise the outer spaces are trimmed and
    // the inner one stays.
    for (const Cas &k : std::vector<Cas>{{u"   "_s, std::nullopt}, {u"  Awa Koné "_s, u"Awa Koné"_s}}) {
        ecran->findChild<Shared::AppButton *>(u"emporterFlottant"_s)->click();
        ASSERT_TRUE(waitUntil([] { return visible<QLineEdit>(u"saisie"_s) != nullptr; }));
        visible<QLineEdit>(u"saisie"_s)->setText(k.saisie);
        visible<QPushButton>(u"valider"_s)->click();
        ASSERT_TRUE(waitUntil([] { return !commandeOuverte().isEmpty(); }));
        const CommandeAvecLignes ouverte = lue(commandeOuverte());
        EXPECT_EQ(ouverte.commande().type, u"EMPORTER"_s);
        EXPECT_EQ(ouverte.commande().nomClient, k.nom) << k.saisie.toStdString();
        EXPECT_EQ(ouverte.commande().tableId, std::nullopt);
        fermerPages({u"CommandeScreen"_s});
    }

    // Called directly on the screen, without going through a form. The empty name must be stored
    // as nullopt, not as an empty string.
    await(ecran->ouvrirLivraison({.adresse = u"Rue 12, Cocody"_s, .nom = u""_s, .telephone = u"0707070707"_s}));
    ASSERT_TRUE(waitUntil([] { return !commandeOuverte().isEmpty(); }));
    const auto livraison = lue(commandeOuverte()).commande();
    EXPECT_EQ(livraison.type, u"LIVRAISON"_s);
    EXPECT_EQ(livraison.nomClient, std::nullopt);
    EXPECT_EQ(livraison.adresseLivraison, u"Rue 12, Cocody"_s);
    EXPECT_EQ(livraison.telephoneClient, u"0707070707"_s);

    ASSERT_TRUE(waitUntil([&] { return comptoir().size() == 3; }));
    // The heading mentions deliveries because one is in the list; with none, as in the tile states
    // test, it reads "À emporter" alone.
    EXPECT_EQ(texte(u"titreComptoir"_s), u"À emporter et livraisons"_s);
    // None of the orders has a line, and they still read "À envoyer". A take-out without a name
    // says "Sans nom", whereas a delivery is titled "Livraison" and adds its address.
    EXPECT_EQ(comptoir(), (QStringList{u"Sans nom | À envoyer"_s, u"Awa Koné | À envoyer"_s,
                                       u"Livraison | À envoyer · Rue 12, Cocody"_s}));
}

TEST_F(SalleScreenTest, UneCommandeQuiNePeutSEcrireLeDit)
{
    montrer();
    // Closing the database under a screen already shown makes the write fail. The call must still
    // come to an end, show the message and open no order page.
    db()->close();
    await(ecran->ouvrirLivraison({.adresse = u"Rue 12"_s, .nom = u"Awa"_s, .telephone = u"0707070707"_s}));
    EXPECT_EQ(toast(), u"La commande n’a pas pu être enregistrée sur ce téléphone. Réessayez."_s);
    EXPECT_TRUE(commandeOuverte().isEmpty());
}

TEST_F(SalleScreenTest, UneBoutiqueSansTables)
{
    struct Cas {
        std::optional<QString> poste;
        QString message;
        bool ajouter;
    };
    // The case without a post runs first, on the fixture's own session, because commePoste() is
    // never undone within the test.
    for (const Cas &k : std::vector<Cas>{
             {std::nullopt, u"Ajoutez vos tables une fois : elles apparaissent ensuite sur tous les téléphones de la boutique."_s, true},
             {u"SERVEUR"_s, u"Le patron ajoute les tables depuis son téléphone."_s, false}}) {
        if (k.poste)
            commePoste(*k.poste);
        montrer();
        ASSERT_TRUE(waitUntil([&] { return ecran->findChild<QWidget *>(u"videSalle"_s) != nullptr; }));
        auto *vide = ecran->findChild<QWidget *>(u"videSalle"_s);
        ASSERT_TRUE(vide->isVisibleTo(ecran.get()));
        QStringList textes;
        for (auto *l : vide->findChildren<QLabel *>())
            textes << l->text();
        EXPECT_TRUE(textes.contains(u"Préparez votre salle"_s));
        EXPECT_TRUE(textes.contains(k.message)) << textes.join(u" / "_s).toStdString();
        // For a waiter the button may be missing or merely hidden; both pass.
        auto *action = vide->findChild<QPushButton *>();
        EXPECT_EQ(action != nullptr && action->isVisibleTo(vide), k.ajouter);
        EXPECT_EQ(ecran->findChild<QToolButton *>(u"modifierTables"_s), nullptr) << "no tables, nothing to edit";
        // Take-out and delivery need no table, so their buttons stay for both posts.
        EXPECT_TRUE(ecran->findChild<QWidget *>(u"livraisonFlottant"_s)->isVisibleTo(ecran.get()));
        EXPECT_TRUE(ecran->findChild<QWidget *>(u"emporterFlottant"_s)->isVisibleTo(ecran.get()));
        if (k.ajouter) {
            action->click();
            EXPECT_EQ(plansOuverts, 1);
        }
        // The next case replaces the container through commePoste(), so the screen built on it has
        // to go first.
        ecran.reset();
    }
}

TEST_F(SalleScreenTest, LeBureauMetSesBoutonsDansLaBarre)
{
    // Nine tables, so that five columns leave a second row to check. They lie in two rooms, but
    // with no room chosen all nine show.
    plan({{u"1"_s, u"Salle"_s}, {u"2"_s, u"Salle"_s}, {u"3"_s, u"Salle"_s}, {u"4"_s, u"Salle"_s}, {u"5"_s, u"Salle"_s},
          {u"6"_s, u"Salle"_s}, {u"7"_s, u"Salle"_s}, {u"8"_s, u"Terrasse"_s}, {u"9"_s, u"Terrasse"_s}});
    const QString emporter = *await(actions()->ouvrir(std::nullopt, 0, u"Koffi"_s));
    ligne(emporter, 3000);
    const QString table = ouvrir(u"t2"_s, 4);
    ligne(table, 12000, u"EN_CUISINE"_s);
    montrer({1280, 800});
    ASSERT_TRUE(waitUntil([&] { return tuiles().size() == 9; }));
    EXPECT_NE(ecran->findChild<Shared::Desktop::BoutonFenetre *>(u"livraison"_s), nullptr);
    EXPECT_NE(ecran->findChild<Shared::Desktop::BoutonFenetre *>(u"aEmporter"_s), nullptr);
    // The box of floating buttons still exists on the desktop, only hidden: the bar has its own
    // two buttons for the same actions.
    EXPECT_FALSE(ecran->findChild<QWidget *>(u"boutonsFlottants"_s)->isVisibleTo(ecran.get()));
    auto *modifier = ecran->findChild<QToolButton *>(u"modifierTables"_s);
    ASSERT_NE(modifier, nullptr);
    EXPECT_EQ(modifier->toolTip(), u"Modifier les tables"_s);
    modifier->click();
    EXPECT_EQ(plansOuverts, 1);
    // 960 of reading width less the margins: 928 / 160 gives 5 columns.
    const auto liste = tuiles();
    // The fifth tile is on the first row and the sixth is below it, which fixes the count at
    // exactly five.
    EXPECT_EQ(liste.at(4)->y(), liste.at(0)->y());
    EXPECT_GT(liste.at(5)->y(), liste.at(0)->y());
    // Sizes are whole pixels, so the ratio can only be met approximately. The cast keeps the
    // division from being done on integers.
    EXPECT_NEAR(double(liste.at(0)->width()) / liste.at(0)->height(), TuileTable::kRapport, 0.02);
    capture(*ecran, u"salle_bureau"_s);
}

} // namespace
} // namespace Kovalu::Testing
