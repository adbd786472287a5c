// The order screen over a real database: the send button's words and what a send says, what a
// waiter and a cashier may do, the line rows' buttons, the "Plus" menu's flows (covers, merge,
// move, printed bill), an order that no longer exists, and the two layouts.
#include "core/imprimantes.h"
#include "core/storage/secure_storage_provider.h"
#include "data/local/restaurant_operations.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/actions.h"
#include "features/restaurant/commande.h"
#include "features/restaurant/donnees_restaurant.h"
#include "features/restaurant/suivi_envois.h"
#include "features/restaurant/screens/commande_screen.h"
#include "features/restaurant/widgets/ligne_article.h"
#include "shared/app_button.h"
#include "shared/champs.h"
#include "shared/impression/saved_printer.h"
#include "support/caisse_base_fixture.h"
#include "support/captures.h"
#include "support/fake_printer_transport.h"
#include "support/reduced_motion.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Restaurant::CommandeAvecLignes;

// Builds a line without touching the database. Its commandeId is "c", the id that the test below
// gives its order, and the fields not set here keep their defaults.
Local::LocalLigneCommande ligneEnMemoire(const QString &id, qint64 service, const QString &statut)
{
    Local::LocalLigneCommande l;
    l.id = id;
    l.commandeId = u"c"_s;
    l.nom = id;
    l.prixUnitaire = 1000;
    l.service = service;
    l.statut = statut;
    return l;
}

// Each case builds one order in memory and compares the whole label, so both the wording and the
// count are pinned. In the second case the count is 2 because one starter and one at-once line go
// together, while the two mains wait for a later send.
TEST(LibelleEnvoi, NamesTheNextCourseAndCountsItsLines)
{
    struct Cas {
        const char *nom;
        std::vector<std::pair<qint64, QString>> lignes; // course, status
        QString attendu;
    };
    const QString a = u"A_ENVOYER"_s;
    const std::vector<Cas> cas{
        {"only lines to serve at once", {{0, a}, {0, a}}, u"Envoyer en cuisine (2)"_s},
        {"starters and mains waiting, nothing sent: the starters with the at-once lines",
         {{1, a}, {2, a}, {0, a}, {2, a}},
         u"Envoyer les entrées (2)"_s},
        {"the starters in the kitchen: the mains follow",
         {{1, u"EN_CUISINE"_s}, {2, a}, {2, a}, {2, a}},
         u"Envoyer la suite : les plats (3)"_s},
        {"mains only, nothing sent", {{2, a}, {2, a}}, u"Envoyer en cuisine (2)"_s},
        {"a cancelled starter does not count as under way", {{1, u"ANNULEE"_s}, {3, a}}, u"Envoyer en cuisine (1)"_s},
    };
    for (const auto &k : cas) {
        std::vector<Local::LocalLigneCommande> lignes;
        // The size before the insertion gives the id, so the lines of one case are l0, l1, l2 and
        // never share an id.
        for (const auto &[service, statut] : k.lignes)
            lignes.push_back(ligneEnMemoire(u"l"_s + QString::number(lignes.size()), service, statut));
        Local::LocalCommandeTable c;
        c.id = u"c"_s;
        EXPECT_EQ(Restaurant::libelleEnvoi(CommandeAvecLignes(c, lignes)), k.attendu) << k.nom;
    }
}

// Fixture that opens the screen under a host widget, with a fake printer behind it. A test first
// writes its order with commande() and ligne(), then calls ouvrir(), then finds widgets by object
// name and waits for them to change, since the screen follows the database asynchronously.
class CommandeScreenTest : public CaisseBaseFixture {
protected:
    ReducedMotion motion;
    // Shared with the provider override below, so what the screen prints lands in the object that
    // the tests inspect.
    std::shared_ptr<FakePrinterTransport> transport = std::make_shared<FakePrinterTransport>();
    // Read each time the shop provider is evaluated. A test that changes it must also invalidate
    // the provider, or the earlier value stays in use.
    std::optional<Models::BoutiqueModel> boutique = Models::BoutiqueModel{.id = u"b1"_s, .nom = u"Chez Awa"_s};
    QWidget hote;
    // A QPointer because the screen can close itself, after a merge or a cancellation. It then
    // turns null, which is what those tests wait for.
    QPointer<Restaurant::CommandeScreen> ecran;

    // With no poste nothing is stored, and the tests then see a cashier's rights. A given poste
    // has to be in the storage before the container exists and the authentication state is first
    // read.
    explicit CommandeScreenTest(std::optional<QString> poste = std::nullopt)
    {
        if (poste)
            storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kPoste), *poste);
        // The tracker is reached through a free function and not through the container, so a new
        // container does not reset it. It is emptied here and in the destructor so that one test's
        // sends do not show up in the next.
        Restaurant::suiviEnvois().vider();
        transport->imprimantes = {{.nom = u"POS-58"_s, .libelle = u"POS-58"_s}};
        // A virtual call made in a constructor stops at the class being built, so this uses the
        // overrides() below even when a derived fixture is under construction. The transport and
        // the shop are already initialised, being members of this class.
        container = std::make_unique<State::ProviderContainer>(overrides());
        // The role must be known before a screen opens, otherwise the first checks could run while
        // authentication is still loading.
        waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });
        // This width gives the narrow layout. Tests of the desktop layout resize the host to 1280
        // by 800.
        hote.resize(420, 860);
        hote.show();
    }
    ~CommandeScreenTest() override
    {
        // The dialogs go first, then the screen, while the container it refers to is still alive.
        // If the screen has already closed itself the pointer is null and the delete does nothing.
        // Deleting it here also takes it out of the host's children before the host is destroyed.
        fermerLesDialogues();
        delete ecran.data();
        Restaurant::suiviEnvois().vider();
    }
    std::vector<State::Override> overrides() override
    {
        // Starts from the base fixture's list and adds to it, so the base overrides remain in
        // force.
        auto liste = CaisseBaseFixture::overrides();
        liste.push_back(Core::printerTransportProvider.overrideWithValue(std::shared_ptr<Platform::PrinterTransport>(transport)));
        // The lambda captures the fixture and not a copy of the shop, which is what lets a test
        // empty the shop later and see the change.
        liste.push_back(Auth::boutiqueInfoProvider.overrideWith([this](State::Ref &) -> QCoro::Task<std::optional<Models::BoutiqueModel>> {
            co_return boutique;
        }));
        return liste;
    }

    std::shared_ptr<Restaurant::ActionsRestaurant> actions() { return container->read(Restaurant::actionsRestaurantProvider); }
    // Saves a table plan from names alone. The ids are not chosen here, so tests get them back
    // through tableId().
    void tables(const QStringList &noms)
    {
        QList<Restaurant::ActionsRestaurant::TableSaisie> saisies;
        for (const auto &nom : noms)
            saisies << Restaurant::ActionsRestaurant::TableSaisie{.nom = nom};
        await(actions()->enregistrerTables(saisies));
    }
    // Gives an empty string when no table has that name.
    QString tableId(const QString &nom)
    {
        for (const auto &t : await(db()->getTablesResto(u"b1"_s)))
            if (t.nom == nom)
                return t.id;
        return {};
    }
    // Opens an order through the real action, then applies the given fields to the stored row. The
    // default table "t1" is in no plan, and nullopt makes an order without a table. The result of
    // ouvrir() is dereferenced unchecked, so opening must succeed.
    QString commande(std::optional<QString> table = u"t1"_s, Local::LocalCommandesTableCompanion c = {})
    {
        const QString id = *await(actions()->ouvrir(table));
        await(db()->modifierCommande(id, c));
        return id;
    }
    // Writes the line straight into the database instead of going through the actions, so a test
    // can start from any state, such as already in the kitchen or partly paid. The unit price is
    // 1500 throughout, which the expected totals rely on.
    QString ligne(const QString &commandeId, const QString &nom, qint64 quantite = 1, qint64 service = 0,
                  const QString &statut = u"A_ENVOYER"_s, qint64 payee = 0)
    {
        const QString id = uuids->next();
        auto l = Local::LocalLignesCommandeCompanion::insert(id, commandeId, nom, 1500, horloge.now());
        l.quantite = quantite;
        l.service = service;
        l.statut = statut;
        l.quantitePayee = payee;
        await(db()->ajouterLigne(l));
        return id;
    }
    // Looks among the lines of commandeCourante, so it has to be called after ouvrir(). A line of
    // another order gives nullopt.
    std::optional<Local::LocalLigneCommande> ligneStockee(const QString &id)
    {
        for (const auto &l : await(db()->getLignesCommande(commandeCourante)))
            if (l.id == id)
                return l;
        return std::nullopt;
    }
    // Records the order, shows the screen and waits for a title, the sign that the order has
    // loaded. An unknown order keeps its title empty and would fail here. The assertion leaves
    // this helper but not the calling test.
    void ouvrir(const QString &id)
    {
        commandeCourante = id;
        ecran = new Restaurant::CommandeScreen(*container, id, &hote);
        ecran->resize(hote.size());
        ecran->show();
        ASSERT_TRUE(waitUntil([this] { return ecran->findChild<QLabel *>(u"titreCommande"_s)->text() != QString(); }));
    }
    // Goes through all the widgets of that name and type and returns the first one not hidden
    // within the screen, because a widget may exist and be hidden. Null therefore means absent or
    // hidden, and the tests use it for both.
    template <typename W = QWidget>
    W *el(const QString &nom) const
    {
        for (auto *w : ecran->findChildren<W *>(nom))
            if (w->isVisibleTo(ecran))
                return w;
        return nullptr;
    }
    // Tries a label before a button and gives an empty string when neither is showing, so it can
    // be polled in waitUntil() without a null check.
    QString texte(const QString &nom) const
    {
        if (auto *l = el<QLabel>(nom))
            return l->text();
        if (auto *b = el<QAbstractButton>(nom))
            return b->text();
        return {};
    }
    // Finds a row by its accessible name, here the dish's name. Tests look the row up again after
    // a change instead of keeping the pointer, since the list may redraw its rows.
    Restaurant::LigneArticle *rangee(const QString &nom) const
    {
        for (auto *r : ecran->findChildren<Restaurant::LigneArticle *>(u"ligneArticle"_s))
            if (r->isVisibleTo(ecran) && r->accessibleName() == nom)
                return r;
        return nullptr;
    }
    // Uses isVisible() where el() uses isVisibleTo(), so the window itself must be shown. The
    // constructor shows the host for that reason.
    template <typename W = QWidget>
    static W *dans(QWidget *parent, const QString &nom)
    {
        for (auto *w : parent->findChildren<W *>(nom))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    // The labels of a menu as it opens now.
    static QStringList entrees(QMenu *menu)
    {
        // Emitting the signal by hand lets the entries be brought up to date without opening a
        // popup. Reading the actions without it could give the entries of an earlier state.
        emit menu->aboutToShow();
        QStringList libelles;
        for (auto *a : menu->actions())
            libelles << a->text();
        return libelles;
    }
    // Picks the entry by its data key and not by its label. "offrir" for example triggers both
    // "Offrir" and "Ne plus offrir", depending on the line's state.
    static void choisirEntree(QMenu *menu, const QString &cle)
    {
        emit menu->aboutToShow();
        for (auto *a : menu->actions())
            if (a->data().toString() == cle)
                return a->trigger();
        FAIL() << "no entry " << cle.toStdString();
    }
    QMenu *menuPlus() const { return ecran->findChild<QMenu *>(u"menuPlus"_s); }
    // Null when the row shows no menu button, as for a waiter. entrees() and choisirEntree() do
    // not check for null, so they must be given a row that has one.
    static QMenu *menuLigne(Restaurant::LigneArticle *r)
    {
        auto *b = dans<QToolButton>(r, u"menuLigne"_s);
        return b ? b->menu() : nullptr;
    }
    // Types into the open text dialog and validates it.
    static void repondre(const QString &reponse)
    {
        ASSERT_TRUE(waitUntil([] { return visible<QLineEdit>(u"saisie"_s) != nullptr; }));
        auto *champ = visible<QLineEdit>(u"saisie"_s);
        // The field may be prefilled with the current value, so it is emptied first. insert()
        // respects a validator on the field, as typing does, whereas setText() would bypass it.
        champ->clear();
        champ->insert(reponse);
        visible<QAbstractButton>(u"valider"_s)->click();
    }
    // Searches the top-level windows, since a sheet need not be a child of the screen. The title
    // is matched on the accessible name, the detail being a separate label inside the button. Null
    // while no such choice is shown.
    static QPushButton *choixSurLaFeuille(const QString &titre)
    {
        for (QWidget *fenetre : QApplication::topLevelWidgets())
            for (auto *b : fenetre->findChildren<QPushButton *>(u"choix"_s))
                if (b->isVisible() && b->accessibleName() == titre)
                    return b;
        return nullptr;
    }
    // Latin-1 maps each byte to one character, so printer control bytes cannot spoil the decoding
    // and plain ASCII text stays searchable.
    QStringList imprime() const
    {
        QStringList t;
        for (const auto &e : transport->envois)
            t << QString::fromLatin1(e.octets);
        return t;
    }
    // Saves a printer matching the one the fake transport lists. Its key "windows:POS-58" is also
    // the one used to make that printer fail, so the two must stay the same.
    void avecImprimante()
    {
        auto store = container->read(Core::secureStorageProvider);
        await(Shared::Impression::PrinterSettingsStorage(store, false)
                  .save(Shared::Impression::SavedPrinter{u"POS-58"_s, u"windows:POS-58"_s}));
    }

    // Set by ouvrir() and read by ligneStockee().
    QString commandeCourante;
};

// Same fixture with the waiter's role, passed up to the base constructor so that it is stored
// before authentication is read.
class CommandeScreenServeur : public CommandeScreenTest {
protected:
    CommandeScreenServeur() : CommandeScreenTest(u"SERVEUR"_s) {}
};

TEST_F(CommandeScreenTest, SendingSaysHowManyLinesWentAndMovesThemToTheKitchen)
{
    const QString id = commande();
    ligne(id, u"Poulet"_s);
    ouvrir(id);
    EXPECT_EQ(texte(u"titreCommande"_s), u"Table"_s) << "a table no longer on the plan";
    ASSERT_TRUE(waitUntil([&] { return texte(u"envoyerEnCuisine"_s) == u"Envoyer en cuisine (1)"_s; }));
    el<QAbstractButton>(u"envoyerEnCuisine"_s)->click();
    ASSERT_TRUE(waitUntil([] { return toast() == u"1 article envoyé en cuisine"_s; }));
    // Both conditions are awaited together: the line must have appeared in its new section and
    // left the old one, not be seen halfway.
    ASSERT_TRUE(waitUntil([&] { return el(u"section_EN_CUISINE"_s) && !el(u"section_A_ENVOYER"_s); }));
    EXPECT_EQ(el(u"envoyerEnCuisine"_s), nullptr) << "nothing left to send";

    // Added while the screen is open, which shows that the button follows the database without a
    // reopening. The two lines also exercise the plural wording.
    ligne(id, u"Bissap"_s);
    ligne(id, u"Attiéké"_s);
    ASSERT_TRUE(waitUntil([&] { return texte(u"envoyerEnCuisine"_s) == u"Envoyer en cuisine (2)"_s; }));
    el<QAbstractButton>(u"envoyerEnCuisine"_s)->click();
    ASSERT_TRUE(waitUntil([] { return toast() == u"2 articles envoyés en cuisine"_s; }));
}

// One waiting line and one sent line are put side by side, because the row's menu depends on the
// status. Removal with a reason is offered for the sent one alone.
TEST_F(CommandeScreenTest, ACashierOffersRemovesAndCancelsAfterTheKitchen)
{
    const QString id = commande();
    ligne(id, u"Poulet"_s);
    const QString biere = ligne(id, u"Bière"_s, 1, 0, u"EN_CUISINE"_s);
    ouvrir(id);
    ASSERT_TRUE(waitUntil([&] { return rangee(u"Poulet"_s) && rangee(u"Bière"_s); }));
    EXPECT_NE(el(u"encaisser"_s), nullptr);
    EXPECT_EQ(texte(u"encaisser"_s), u"Encaisser"_s);
    EXPECT_EQ(entrees(menuLigne(rangee(u"Poulet"_s))), QStringList{u"Offrir"_s});
    EXPECT_EQ(entrees(menuLigne(rangee(u"Bière"_s))), (QStringList{u"Offrir"_s, u"Retirer (avec motif)"_s}));
    EXPECT_TRUE(entrees(menuPlus()).contains(u"Annuler la commande"_s)) << "the cashier cancels after the kitchen";

    // A reason of spaces changes nothing; a reason offers the line, taken back without a dialog.
    choisirEntree(menuLigne(rangee(u"Poulet"_s)), u"offrir"_s);
    repondre(u"   "_s);
    // Nothing visible is expected to change, so there is no condition to wait for. Letting the
    // database settle gives an unwanted write the time to show before the check.
    attendreLaBase();
    EXPECT_NE(dans(rangee(u"Poulet"_s), u"montantLigne"_s), nullptr);
    choisirEntree(menuLigne(rangee(u"Poulet"_s)), u"offrir"_s);
    repondre(u"Anniversaire"_s);
    // The row is tested for null inside the wait because it may be missing for a moment while the
    // list redraws.
    ASSERT_TRUE(waitUntil([&] { return rangee(u"Poulet"_s) && dans(rangee(u"Poulet"_s), u"offertLigne"_s); }));
    EXPECT_EQ(entrees(menuLigne(rangee(u"Poulet"_s))), QStringList{u"Ne plus offrir"_s});
    choisirEntree(menuLigne(rangee(u"Poulet"_s)), u"offrir"_s);
    EXPECT_EQ(visible<QLineEdit>(u"saisie"_s), nullptr) << "no dialog to take an offer back";
    ASSERT_TRUE(waitUntil([&] { return rangee(u"Poulet"_s) && dans(rangee(u"Poulet"_s), u"montantLigne"_s); }));

    // Removing a sent line asks for a reason; a blank one cancels silently.
    choisirEntree(menuLigne(rangee(u"Bière"_s)), u"retirer"_s);
    repondre(u" "_s);
    attendreLaBase();
    EXPECT_NE(rangee(u"Bière"_s), nullptr);
    choisirEntree(menuLigne(rangee(u"Bière"_s)), u"retirer"_s);
    repondre(u"Client parti"_s);
    ASSERT_TRUE(waitUntil([&] { return rangee(u"Bière"_s) == nullptr; }));
    // The row leaves the screen but the line stays stored, with its status and the reason for its
    // removal.
    EXPECT_EQ(ligneStockee(biere)->statut, u"ANNULEE"_s);
    EXPECT_EQ(ligneStockee(biere)->motif, u"Client parti"_s);
}

// The cancel entry is read twice on the same order, before and after the send, so what changes the
// answer is the line's passage to the kitchen and not the role.
TEST_F(CommandeScreenServeur, AWaiterNeitherCashesInNorOffersAndCancelsOnlyBeforeTheKitchen)
{
    const QString id = commande();
    ligne(id, u"Poulet"_s);
    ouvrir(id);
    ASSERT_TRUE(waitUntil([&] { return rangee(u"Poulet"_s) != nullptr; }));
    EXPECT_EQ(el(u"encaisser"_s), nullptr);
    EXPECT_EQ(dans<QToolButton>(rangee(u"Poulet"_s), u"menuLigne"_s), nullptr);
    EXPECT_TRUE(entrees(menuPlus()).contains(u"Annuler la commande"_s));
    el<QAbstractButton>(u"envoyerEnCuisine"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return el(u"section_EN_CUISINE"_s) != nullptr; }));
    EXPECT_FALSE(entrees(menuPlus()).contains(u"Annuler la commande"_s));
}

TEST_F(CommandeScreenTest, TheLineRowsButtonsFollowTheLinesState)
{
    const QString id = commande();
    const QString seul = ligne(id, u"Poulet"_s, 1);
    ligne(id, u"Eau"_s, 999);
    ligne(id, u"Garba"_s, 2, 2);
    ligne(id, u"Foutou"_s, 1, 2, u"EN_CUISINE"_s);
    ouvrir(id);
    ASSERT_TRUE(waitUntil([&] { return rangee(u"Foutou"_s) != nullptr; }));

    EXPECT_FALSE(dans<QToolButton>(rangee(u"Eau"_s), u"unDePlus"_s)->isEnabled()) << "999 is the most";
    EXPECT_TRUE(dans<QToolButton>(rangee(u"Poulet"_s), u"unDePlus"_s)->isEnabled());
    // A waiting line shows its course chip, open, and the note hint; a sent one neither opens.
    EXPECT_EQ(dans<QToolButton>(rangee(u"Garba"_s), u"momentLigne"_s)->text(), u"Plat"_s);
    EXPECT_TRUE(dans<QToolButton>(rangee(u"Garba"_s), u"momentLigne"_s)->isEnabled());
    EXPECT_EQ(dans<QLabel>(rangee(u"Garba"_s), u"noteLigne"_s)->text(), u"Ajouter une note"_s);
    EXPECT_FALSE(dans<QToolButton>(rangee(u"Foutou"_s), u"momentLigne"_s)->isEnabled());
    EXPECT_EQ(dans(rangee(u"Foutou"_s), u"noteLigne"_s), nullptr);
    // Clicks the same block that opens the note dialog on a waiting line, so the missing dialog
    // comes from the line's status.
    QTest::mouseClick(dans(rangee(u"Foutou"_s), u"blocTexte"_s), Qt::LeftButton);
    EXPECT_EQ(visible<QLineEdit>(u"saisie"_s), nullptr) << "a sent line's note no longer opens";

    // Two quick taps before the list redraws both count.
    auto *plus = dans<QToolButton>(rangee(u"Garba"_s), u"unDePlus"_s);
    // No event is processed between the two clicks, so the second one finds the row still showing
    // 2. If each click added one to the quantity displayed, both would ask for 3, but the expected
    // result is 4.
    plus->click();
    dans<QToolButton>(rangee(u"Garba"_s), u"unDePlus"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return dans<QLabel>(rangee(u"Garba"_s), u"titreLigne"_s)->text() == u"4 × Garba"_s; }));
    // The label may be ahead of the stored row, so the writes are left to finish before the
    // quantity is read back.
    attendreLaBase();
    for (const auto &l : await(db()->getLignesCommande(id)))
        if (l.nom == u"Garba"_s)
            EXPECT_EQ(l.quantite, 4);

    // One less at 1 cancels the line at once, without asking.
    dans<QToolButton>(rangee(u"Poulet"_s), u"unDeMoins"_s)->click();
    EXPECT_EQ(visible(u"confirmer"_s), nullptr);
    ASSERT_TRUE(waitUntil([&] { return rangee(u"Poulet"_s) == nullptr; }));
    EXPECT_EQ(ligneStockee(seul)->statut, u"ANNULEE"_s);
}

TEST_F(CommandeScreenTest, AWaitingLinesNoteAndCourseChangeFromItsRow)
{
    const QString id = commande();
    const QString garba = ligne(id, u"Garba"_s, 1, 2);
    ouvrir(id);
    ASSERT_TRUE(waitUntil([&] { return rangee(u"Garba"_s) != nullptr; }));
    QTest::mouseClick(dans(rangee(u"Garba"_s), u"blocTexte"_s), Qt::LeftButton);
    repondre(u"Sans piment"_s);
    ASSERT_TRUE(waitUntil([&] { return dans<QLabel>(rangee(u"Garba"_s), u"noteLigne"_s)->text() == u"Sans piment"_s; }));

    dans<QToolButton>(rangee(u"Garba"_s), u"momentLigne"_s)->click();
    ASSERT_TRUE(waitUntil([] { return visible(u"feuilleMoment"_s) != nullptr; }));
    // The line was created with course 2, so that choice must be the one announced as chosen when
    // the sheet opens.
    EXPECT_EQ(visible<QPushButton>(u"moment_2"_s)->accessibleDescription(), u"choisi"_s);
    visible<QPushButton>(u"moment_3"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return dans<QToolButton>(rangee(u"Garba"_s), u"momentLigne"_s)->text() == u"Dessert"_s; }));

    // An empty note clears it.
    QTest::mouseClick(dans(rangee(u"Garba"_s), u"blocTexte"_s), Qt::LeftButton);
    repondre(u""_s);
    // Waits on the stored note, because the row of a waiting line without a note shows the hint
    // text and not an empty label.
    ASSERT_TRUE(waitUntil([&] { return ligneStockee(garba)->note.isEmpty(); }));
}

TEST_F(CommandeScreenTest, CoversAreTakenFrom0To99)
{
    Local::LocalCommandesTableCompanion c;
    // Starting from 4 makes both outcomes distinguishable: 100 must leave the 4 in place, while 0
    // is accepted and removes the covers from the subtitle.
    c.couverts = 4;
    const QString id = commande(u"t1"_s, c);
    ligne(id, u"Poulet"_s);
    ouvrir(id);
    ASSERT_TRUE(waitUntil([&] { return texte(u"sousTitreCommande"_s).startsWith(u"4 couverts"_s); }));
    choisirEntree(menuPlus(), u"couverts"_s);
    repondre(u"100"_s);
    attendreLaBase();
    EXPECT_TRUE(texte(u"sousTitreCommande"_s).startsWith(u"4 couverts"_s)) << "100 is ignored";
    choisirEntree(menuPlus(), u"couverts"_s);
    repondre(u"0"_s);
    ASSERT_TRUE(waitUntil([&] { return !texte(u"sousTitreCommande"_s).contains(u"couvert"_s); }));
}

TEST_F(CommandeScreenTest, MergingOffersTheOtherOpenOrdersTakeAwayIncluded)
{
    const QString id = commande();
    ligne(id, u"Poulet"_s);
    ouvrir(id);
    choisirEntree(menuPlus(), u"fusionner"_s);
    // With this order alone there is nothing to merge with, so a message replaces the sheet.
    ASSERT_TRUE(waitUntil([] { return toast() == u"Aucune autre table en cours."_s; }));
    EXPECT_EQ(visible(u"feuilleChoix"_s), nullptr);

    Local::LocalCommandesTableCompanion nom;
    nom.nomClient = std::optional<QString>(u"Koffi"_s);
    const QString emporter = commande(std::nullopt, nom);
    ligne(emporter, u"Garba"_s, 2);
    // Waits until both orders are known with their lines. An order seen before its line would
    // still have a total of zero, and the sheet would show the wrong amount.
    ASSERT_TRUE(waitUntil([&] {
        const auto &v = container->read(Restaurant::commandesEnCoursProvider).valueOrNull();
        return v && v->size() == 2 && (v->front().sousTotal() > 0 && v->back().sousTotal() > 0);
    }));
    choisirEntree(menuPlus(), u"fusionner"_s);
    ASSERT_TRUE(waitUntil([] { return choixSurLaFeuille(u"À emporter · Koffi"_s) != nullptr; }));
    // Two Garba at 1500 make 3000. The expected text uses no-break spaces, so ordinary spaces
    // would not match.
    EXPECT_EQ(dans<QLabel>(choixSurLaFeuille(u"À emporter · Koffi"_s), u"detailChoix"_s)->text(),
              u"3\u00A0000\u00A0FCFA"_s);
    choixSurLaFeuille(u"À emporter · Koffi"_s)->click();
    ASSERT_TRUE(waitUntil([] { return visible(u"confirmer"_s) != nullptr; }));
    // The title gives the direction: the open order joins the chosen one. That is why it is this
    // screen that closes afterwards.
    EXPECT_EQ(visible<QLabel>(u"titre"_s)->text(), u"Table rejoint À emporter · Koffi ?"_s);
    visible<QAbstractButton>(u"confirmer"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return ecran.isNull(); })) << "the merged order's screen closes";
}

TEST_F(CommandeScreenTest, MovingOffersTheUnpaidLinesAndSaysHowManyMoved)
{
    tables({u"1"_s, u"2"_s});
    const QString id = commande(tableId(u"1"_s));
    ligne(id, u"Poulet"_s);
    // Two ordered and one already paid: this line must be left out of the choice entirely, not
    // offered for its unpaid remainder.
    ligne(id, u"Bissap"_s, 2, 0, u"EN_CUISINE"_s, 1);
    ouvrir(id);
    ASSERT_TRUE(waitUntil([&] { return texte(u"titreCommande"_s) == u"Table 1"_s; })) << texte(u"titreCommande"_s).toStdString();
    choisirEntree(menuPlus(), u"deplacer"_s);
    ASSERT_TRUE(waitUntil([] { return visible(u"choixArticlesADeplacer"_s) != nullptr; }));
    auto *feuille = visible(u"choixArticlesADeplacer"_s);
    const auto cases = feuille->findChildren<QCheckBox *>(u"articleADeplacer"_s);
    ASSERT_EQ(cases.size(), 1) << "a line partly paid stays";
    EXPECT_EQ(cases.front()->text(), u"1 × Poulet\nÀ envoyer"_s);
    auto *bouton = dans<Shared::AppButton>(feuille, u"choisirLaTable"_s);
    // The button counts the ticked lines and stays disabled at 0, so the table sheet cannot be
    // reached with nothing to move.
    EXPECT_EQ(bouton->text(), u"Choisir la table (0)"_s);
    EXPECT_FALSE(bouton->isEnabled());
    cases.front()->click();
    EXPECT_EQ(bouton->text(), u"Choisir la table (1)"_s);
    bouton->click();
    ASSERT_TRUE(waitUntil([] { return choixSurLaFeuille(u"2"_s) != nullptr; }));
    EXPECT_EQ(choixSurLaFeuille(u"1"_s), nullptr) << "not the order's own table";
    choixSurLaFeuille(u"2"_s)->click();
    ASSERT_TRUE(waitUntil([] { return toast() == u"1 article déplacé"_s; }));
    ASSERT_TRUE(waitUntil([&] { return rangee(u"Poulet"_s) == nullptr; }));
}

TEST_F(CommandeScreenTest, TheBillCarriesTheShopsNameOrKovalu)
{
    avecImprimante();
    const QString id = commande();
    ligne(id, u"Poulet"_s);
    ouvrir(id);
    // This first read starts the loading, and the wait that follows makes sure the shop's name is
    // available before the bill is printed.
    container->read(Auth::boutiqueInfoProvider);
    ASSERT_TRUE(waitUntil([&] { return container->read(Auth::boutiqueInfoProvider).hasValue(); }));
    choisirEntree(menuPlus(), u"imprimer"_s);
    ASSERT_TRUE(waitUntil([&] { return transport->envois.size() == 1; }));
    EXPECT_TRUE(imprime().front().contains(u"Chez Awa"_s));

    // An absent shop is still a loaded value, so hasValue() becomes true with an empty optional
    // inside. The bill then has to fall back on the name "Kovalu".
    boutique.reset();
    container->invalidate(Auth::boutiqueInfoProvider);
    ASSERT_TRUE(waitUntil([&] { return container->read(Auth::boutiqueInfoProvider).hasValue(); }));
    choisirEntree(menuPlus(), u"imprimer"_s);
    ASSERT_TRUE(waitUntil([&] { return transport->envois.size() == 2; }));
    EXPECT_TRUE(imprime().back().contains(u"Kovalu"_s));

    // Unreachable: said after the menu's print, not after "Addition", which prints silently.
    transport->codes.insert(u"windows:POS-58"_s, 2);
    el<QAbstractButton>(u"addition"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return el(u"addition"_s) == nullptr; })) << "the bill is asked for";
    // The absence of a message proves something only once the pending work is over, so the test
    // waits for idleness before reading the toast.
    EXPECT_TRUE(waitUntilIdle());
    EXPECT_NE(toast(), u"Imprimante injoignable. Allumez-la ou réglez-la dans Réglages."_s);
    choisirEntree(menuPlus(), u"imprimer"_s);
    ASSERT_TRUE(waitUntil([] { return toast() == u"Imprimante injoignable. Allumez-la ou réglez-la dans Réglages."_s; }));
}

TEST_F(CommandeScreenTest, ADeliveryShowsItsAddressAndItsDetailsChangeThroughTheSheet)
{
    // No phone or address is given, so the screen has to show its placeholder and leave out the
    // call button.
    Local::LocalCommandesTableCompanion c;
    c.type = u"LIVRAISON"_s;
    c.nomClient = std::optional<QString>(u"Awa"_s);
    const QString id = commande(std::nullopt, c);
    ligne(id, u"Poulet"_s);
    ouvrir(id);
    ASSERT_TRUE(waitUntil([&] { return texte(u"titreCommande"_s) == u"Livraison · Awa"_s; }))
        << texte(u"titreCommande"_s).toStdString();
    EXPECT_EQ(texte(u"adresseLivraison"_s), u"Adresse non précisée"_s);
    EXPECT_EQ(el(u"appelerClient"_s), nullptr) << "no number, no call";
    const QStringList menu = entrees(menuPlus());
    EXPECT_TRUE(menu.contains(u"Modifier la livraison"_s));
    EXPECT_FALSE(menu.contains(u"Changer de table"_s));
    EXPECT_FALSE(menu.contains(u"Réunir avec une autre table"_s));

    // Dismissed, nothing changes; filled in, the order takes the details.
    choisirEntree(menuPlus(), u"livraison"_s);
    ASSERT_TRUE(waitUntil([] { return visible(u"ficheLivraison"_s) != nullptr; }));
    // The sheet's field and the screen's label share the name "adresseLivraison". The type tells
    // them apart: a text field is asked for here, while texte() looks for a label on the screen.
    EXPECT_EQ(visible<Shared::AppTextField>(u"adresseLivraison"_s)->text(), u""_s);
    fermerLesDialogues();
    attendreLaBase();
    EXPECT_EQ(texte(u"adresseLivraison"_s), u"Adresse non précisée"_s);
    choisirEntree(menuPlus(), u"livraison"_s);
    ASSERT_TRUE(waitUntil([] { return visible(u"ficheLivraison"_s) != nullptr; }));
    visible<Shared::AppTextField>(u"telephoneClient"_s)->champ()->insert(u"07 00 00 00 00"_s);
    visible<Shared::AppTextField>(u"adresseLivraison"_s)->champ()->insert(u"Riviera 2"_s);
    visible<QAbstractButton>(u"validerLivraison"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return texte(u"adresseLivraison"_s) == u"Riviera 2"_s; }));
    ASSERT_TRUE(waitUntil([&] { return el(u"appelerClient"_s) != nullptr; }));
    EXPECT_TRUE(texte(u"appelerClient"_s).endsWith(u" 07 00 00 00 00"_s));
}

TEST_F(CommandeScreenTest, ChangingTableListsTheOthersAndCancellingClosesTheScreen)
{
    tables({u"1"_s, u"Terrasse"_s, u"3"_s});
    // The second save passes the ids created by the first, so it updates the same tables. It is
    // there to give "Terrasse" a zone, which tables() cannot set.
    await(actions()->enregistrerTables({{.id = tableId(u"1"_s), .nom = u"1"_s},
                                        {.id = tableId(u"Terrasse"_s), .nom = u"Terrasse"_s, .zone = u"Dehors"_s},
                                        {.id = tableId(u"3"_s), .nom = u"3"_s}}));
    const QString id = commande(tableId(u"1"_s));
    // An order with a line on table 3 is what makes it "Occupée" in the list, against "Libre" for
    // "Terrasse".
    ligne(commande(tableId(u"3"_s)), u"Eau"_s);
    ligne(id, u"Poulet"_s);
    ouvrir(id);
    choisirEntree(menuPlus(), u"table"_s);
    ASSERT_TRUE(waitUntil([] { return choixSurLaFeuille(u"Terrasse"_s) != nullptr; }));
    EXPECT_EQ(choixSurLaFeuille(u"1"_s), nullptr);
    EXPECT_EQ(dans<QLabel>(choixSurLaFeuille(u"Terrasse"_s), u"detailChoix"_s)->text(), u"Libre · Dehors"_s);
    EXPECT_EQ(dans<QLabel>(choixSurLaFeuille(u"3"_s), u"detailChoix"_s)->text(), u"Occupée"_s);
    choixSurLaFeuille(u"Terrasse"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return texte(u"titreCommande"_s) == u"Terrasse"_s; }));

    choisirEntree(menuPlus(), u"annuler"_s);
    ASSERT_TRUE(waitUntil([] { return visible(u"confirmer"_s) != nullptr; }));
    // "annuler" names two things: the menu entry's key, and in the dialog the button that backs
    // out. The button's label therefore speaks of keeping the order.
    EXPECT_EQ(visible<QAbstractButton>(u"annuler"_s)->text(), u"Garder la commande"_s);
    visible<QAbstractButton>(u"confirmer"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return ecran.isNull(); }));
    // Cancelling closes the screen but keeps the order in the database under a new status.
    EXPECT_EQ(await(db()->getCommande(id))->statut, u"ANNULEE"_s);
}

TEST_F(CommandeScreenTest, AnOrderThatNoLongerExistsSaysSo)
{
    // Built by hand because ouvrir() waits for a title, which stays empty for an unknown order.
    ecran = new Restaurant::CommandeScreen(*container, u"disparue"_s, &hote);
    ecran->show();
    ASSERT_TRUE(waitUntil([&] { return el(u"commandeIntrouvable"_s) != nullptr; }));
    EXPECT_TRUE(ecran->findChild<QLabel *>(u"titreCommande"_s)->text().isEmpty());
}

TEST_F(CommandeScreenTest, NarrowAndDesktopLayouts)
{
    Local::LocalCommandesTableCompanion c;
    c.couverts = 2;
    // The lines below come to 4 articles at 1500, so 6000. With this payment of 1000 taken off,
    // 5000 remains, the figure expected both in the paid summary and on the cash button.
    c.paiementsJson = Remote::PaiementPartiel::ecrire({{.id = u"p1"_s, .montant = 1000, .libelle = u"Une part"_s}});
    const QString id = commande(u"t1"_s, c);
    ligne(id, u"Poulet braisé"_s, 2, 2);
    ligne(id, u"Bissap"_s, 1, 0, u"PRETE"_s);
    ligne(id, u"Alloco"_s, 1, 1, u"EN_CUISINE"_s);
    ouvrir(id);
    ASSERT_TRUE(waitUntil([&] { return rangee(u"Alloco"_s) != nullptr; }));
    EXPECT_NE(el(u"ajouter"_s), nullptr);
    EXPECT_EQ(el(u"ChoixMenuVolet"_s), nullptr);
    EXPECT_EQ(texte(u"dejaPaye"_s), u"Déjà payé 1\u00A0000\u00A0FCFA · reste 5\u00A0000\u00A0FCFA"_s);
    EXPECT_EQ(texte(u"encaisser"_s), u"Reste 5\u00A0000\u00A0F"_s);
    EXPECT_FALSE(entrees(menuPlus()).contains(u"Annuler la commande"_s)) << "a payment was taken";
    capture(hote, u"commande_etroite"_s);

    hote.resize(1280, 800);
    // The host has no layout that would carry the screen along, so both must be resized for the
    // desktop layout to appear.
    ecran->resize(hote.size());
    ASSERT_TRUE(waitUntil([&] { return el(u"ChoixMenuVolet"_s) != nullptr; }));
    EXPECT_EQ(el(u"ajouter"_s), nullptr);
    EXPECT_EQ(el(u"colonneCommande"_s)->width(), 358);
    capture(hote, u"commande_bureau"_s);

    // Acts on the ready line: its section must empty into the served one.
    el<QAbstractButton>(u"toutEstServi"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return el(u"section_SERVIE"_s) && !el(u"section_PRETE"_s); }));
}

TEST_F(CommandeScreenTest, ADishTappedInTheDesktopMenuShowsInTheTicket)
{
    auto poulet = Local::LocalProduitsCompanion::insert(u"poulet"_s, u"b1"_s, u"Poulet braisé"_s);
    poulet.prixVenteSuggere = 4000;
    poulet.suiviStock = false;
    poulet.synced = true;
    await(db()->upsertProduit(poulet));
    const QString id = commande();
    // Comes before ouvrir(), which gives the screen the host's size, so the desktop layout with
    // its menu is there from the start.
    hote.resize(1280, 800);
    ouvrir(id);
    ASSERT_TRUE(waitUntil([&] {
        auto *vue = el<QListView>(u"grilleMenu"_s);
        return vue && vue->model()->rowCount() > 0;
    }));
    auto *vue = el<QListView>(u"grilleMenu"_s);
    const QModelIndex plat = vue->model()->index(0, 0);
    ASSERT_EQ(plat.data().toString(), u"Poulet braisé"_s);
    // An item view receives its mouse events on the viewport, and visualRect() is in the
    // viewport's coordinates. The two taps follow each other without a wait, so the second must
    // add to the line of the first even if that one is not displayed yet.
    QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, vue->visualRect(plat).center());
    QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, vue->visualRect(plat).center());

    ASSERT_TRUE(waitUntil([&] {
        auto *r = rangee(u"Poulet braisé"_s);
        auto *titre = r ? dans<QLabel>(r, u"titreLigne"_s) : nullptr;
        return titre && titre->text() == u"2 × Poulet braisé"_s;
    }));
    // The ticket's text alone could hide two stored lines grouped on display, so the database is
    // checked as well: one line with quantity 2.
    const auto lignes = await(db()->getLignesCommande(id));
    ASSERT_EQ(lignes.size(), 1u) << "two taps on one dish, one line";
    EXPECT_EQ(lignes.front().quantite, 2);
    capture(hote, u"commande_bureau_ajout"_s);
}

} // namespace
} // namespace Kovalu::Testing
