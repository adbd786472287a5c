// The floor plan editor: the rooms and numbers of the copy it edits, and the screen, which waits
// for the shop's tables before anything can be changed or saved, and whose save replaces the whole
// plan, reports a failure and keeps the edits.
#include "features/restaurant/donnees_restaurant.h"
#include "features/restaurant/screens/plan_salle_edition.h"
#include "features/restaurant/screens/plan_salle_screen.h"
#include "shared/app_button.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/fondu.h"
#include "features/restaurant/screens/editeurs_fixture.h"
#include "shared/app_snackbar.h"

#include <QLabel>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Restaurant::PlanSalleEdition;
using Restaurant::PlanSalleScreen;

// Builds loaded rows from name and zone pairs. The id comes from the name, so names must differ
// within one call for ids to differ. The position is the size of the list before the row goes in:
// 0, 1, 2 and so on.
std::vector<Local::LocalTableResto> enSalle(const QList<QPair<QString, QString>> &tables)
{
    std::vector<Local::LocalTableResto> lignes;
    for (const auto &[nom, zone] : tables)
        lignes.push_back({.id = u"t-"_s + nom, .boutiqueId = u"b1"_s, .nom = nom, .zone = zone,
                          .ordre = qint64(lignes.size()), .synced = true});
    return lignes;
}

// Names of the tables of one room, in plan order. The room is compared exactly, case included, and
// an empty string picks the tables without a room.
QStringList noms(const PlanSalleEdition &plan, const QString &salle)
{
    QStringList n;
    for (const auto &t : plan.tables())
        if (t.salle == salle)
            n << t.nom;
    return n;
}

TEST(PlanSalleEdition, NewTablesFollowTheGreatestNumberOfAnyRoom)
{
    // 5 stands before 4 and a sixth table is named "Bar 1", so the rules can be told apart.
    // Following the greatest number gives 6, following the last number gives 5, and following the
    // count gives 7.
    PlanSalleEdition plan(enSalle({{u"1"_s, u"Salle A"_s}, {u"2"_s, u"Salle A"_s}, {u"3"_s, u"Salle A"_s},
                                   {u"5"_s, u"Salle A"_s}, {u"4"_s, u"Salle A"_s}, {u"Bar 1"_s, u"Bar"_s}}));
    EXPECT_EQ(plan.ajouter(3, u"Terrasse"_s), 3);
    EXPECT_EQ(noms(plan, u"Terrasse"_s), (QStringList{u"6"_s, u"7"_s, u"8"_s}));
    // A table added here has no id yet. The failed save test below counts one drawn uuid per new
    // table, so ids are given at save time.
    EXPECT_FALSE(plan.tables().last().id);
    // Rooms come in order of first appearance among the tables, not sorted by name.
    EXPECT_EQ(plan.salles(), (QStringList{u"Salle A"_s, u"Bar"_s, u"Terrasse"_s}));

    // The expected names are compared for each case except the request for 250, which has its own
    // branch and ignores them.
    struct Cas {
        const char *nom;
        std::vector<Local::LocalTableResto> tables;
        int demande;
        QStringList attendus;
    };
    // "Bar 1" does not count as a number, so numbering starts at 1. For "-4", one more than the
    // greatest would be -3, but the start stays at 1.
    const std::vector<Cas> cas{
        {"no numbered table starts at 1", enSalle({{u"Bar 1"_s, u""_s}}), 2, {u"1"_s, u"2"_s}},
        {"a negative name never lowers the start", enSalle({{u"-4"_s, u""_s}}), 1, {u"1"_s}},
        {"250 is held to 100", {}, 250, {}},
        {"0 adds nothing", {}, 0, {}},
    };
    for (const Cas &c : cas) {
        PlanSalleEdition p(c.tables);
        // Added tables go to the end of the plan, so those from this index on are the new ones.
        const int avant = int(p.tables().size());
        const int ajoutees = p.ajouter(c.demande, QString());
        if (c.demande == 250) {
            EXPECT_EQ(ajoutees, 100) << c.nom;
            EXPECT_EQ(p.tables().last().nom, u"100"_s) << c.nom;
            continue;
        }
        QStringList nouveaux;
        for (int i = avant; i < p.tables().size(); ++i)
            nouveaux << p.tables()[i].nom;
        EXPECT_EQ(nouveaux, c.attendus) << c.nom;
    }
    EXPECT_EQ(PlanSalleEdition::nombreSaisi(std::nullopt), 0);
    EXPECT_EQ(PlanSalleEdition::nombreSaisi(u"abc"_s), 0);
    // The typed number is too large for a 32-bit int. It comes back as 101, just over the limit of
    // 100 that ajouter applies, instead of becoming 0 like text that is no number.
    EXPECT_EQ(PlanSalleEdition::nombreSaisi(u"99999999999999"_s), 101);
}

TEST(PlanSalleEdition, RoomsLiveByTheirNameOnly)
{
    // Salle A has tables on both sides of Bar's, and table 4 has no room, so the merge below can
    // show that plan order survives.
    PlanSalleEdition plan(enSalle({{u"1"_s, u"Salle A"_s}, {u"2"_s, u"Bar"_s}, {u"3"_s, u"Salle A"_s}, {u"4"_s, u""_s}}));
    // A name that exists in another case gives the existing room and adds none.
    EXPECT_EQ(plan.nouvelleSalle(u"  salle a "_s), u"Salle A"_s);
    EXPECT_TRUE(plan.sallesNouvelles().isEmpty());
    EXPECT_EQ(plan.nouvelleSalle(u"   "_s), std::nullopt);
    EXPECT_EQ(plan.nouvelleSalle(u" Terrasse "_s), u"Terrasse"_s);
    // A room made here exists before it has a table. The plan keeps it in sallesNouvelles, since
    // no table carries its name yet.
    EXPECT_EQ(plan.nbTables(u"Terrasse"_s), 0);

    // Renaming Salle A to Bar merges the two rooms.
    plan.renommerSalle(u"Salle A"_s, u"Bar"_s);
    // The merge rewrites the room of tables 1 and 3 and moves nothing: 2, already in Bar, stays
    // between them.
    EXPECT_EQ(noms(plan, u"Bar"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(plan.salles(), (QStringList{u"Bar"_s, u"Terrasse"_s}));
    // A room with tables cannot be removed; an empty new one can, and is never saved anyway.
    plan.retirerSalle(u"Bar"_s);
    EXPECT_EQ(plan.nbTables(u"Bar"_s), 3);
    plan.renommerSalle(u"Terrasse"_s, u"Jardin"_s);
    // Renaming an empty new room has no table to rewrite, so the new name must replace the old one
    // in the list of new rooms.
    EXPECT_EQ(plan.sallesNouvelles(), QStringList{u"Jardin"_s});
    plan.retirerSalle(u"Jardin"_s);
    EXPECT_EQ(plan.salles(), QStringList{u"Bar"_s});

    // "Sans salle" heads the tables without a room only when rooms exist.
    EXPECT_TRUE(plan.titreSansSalle());
    PlanSalleEdition seules(enSalle({{u"1"_s, u""_s}, {u"2"_s, u""_s}}));
    // Having tables without a room and needing a heading for them are two questions: here the
    // first is true and the second false.
    EXPECT_TRUE(seules.aTableSansSalle());
    EXPECT_FALSE(seules.titreSansSalle());
    // One new room is enough to bring the heading, even with no table in it.
    seules.nouvelleSalle(u"Étage"_s);
    EXPECT_TRUE(seules.titreSansSalle());

    // Tables are renamed by index. A blank name leaves the old one, and other names are trimmed.
    plan.renommer(0, u"   "_s);
    plan.renommer(1, u" Chef "_s);
    EXPECT_EQ(plan.tables()[0].nom, u"1"_s);
    EXPECT_EQ(plan.tables()[1].nom, u"Chef"_s);
}

class PlanSalleScreenTest : public EditeursFixture {
protected:
    // Opens the screen and waits until its tables are loaded, since nothing can be edited before.
    // It uses EXPECT because ASSERT cannot be used in a function that returns a value. The default
    // width shows the narrow layout, 1100 the desktop one.
    PlanSalleScreen *ouvrir(int largeur = 420)
    {
        auto *ecran = montrer(new PlanSalleScreen(*container), largeur);
        EXPECT_TRUE(waitUntil([ecran] { return ecran->charge(); }));
        return ecran;
    }
    static QStringList cartes(PlanSalleScreen *ecran)
    {
        QStringList n;
        for (auto *c : visibles(ecran, u"carteTable"_s))
            n << c->property("table").toString();
        return n;
    }
    static QStringList titres(PlanSalleScreen *ecran)
    {
        QStringList n;
        for (auto *l : visibles<QLabel>(ecran, u"titreSection"_s))
            n << l->text();
        return n;
    }
    // Finds a button by its object name inside the card of the named table. It gives null when no
    // visible card has that name, so callers wait for the card first where it may not be there
    // yet. With duplicate names the first card wins.
    static QAbstractButton *dansCarte(PlanSalleScreen *ecran, const QString &table, const QString &bouton)
    {
        for (auto *c : visibles(ecran, u"carteTable"_s))
            if (c->property("table").toString() == table)
                return c->findChild<QAbstractButton *>(bouton);
        return nullptr;
    }
    // Matches the room property and not the text, because the chip's text also holds the table
    // count, as in "Étage · 0".
    static QAbstractButton *puceSalle(PlanSalleScreen *ecran, const QString &salle)
    {
        for (auto *b : visibles<QAbstractButton>(ecran, u"salle"_s))
            if (b->property("salle").toString() == salle)
                return b;
        return nullptr;
    }
};

TEST_F(PlanSalleScreenTest, NothingCanBeChangedOrSavedBeforeTheTablesArrive)
{
    table(u"t1"_s, u"1"_s, u"Salle"_s, 0);
    // The provider is replaced by a stream the test controls, so the screen stays in its loading
    // state until emettre is called. The row in the database above is what a premature save could
    // lose.
    Tenue<std::vector<Local::LocalTableResto>> tenue;
    reconstruire({Restaurant::tablesRestoProvider.overrideWith([tenue](State::Ref &) { return tenue.flux(); })});
    auto *ecran = montrer(new PlanSalleScreen(*container));
    ASSERT_TRUE(waitUntil([ecran] { return ecran->fondu()->cle() == u"chargement"_s; }));
    auto *enregistrer = ecran->findChild<Shared::AppButton *>(u"enregistrer"_s);
    EXPECT_FALSE(enregistrer->isEnabled());
    // Called directly, because a click on the disabled button would not reach the method and its
    // own guard would go untested.
    ecran->enregistrer();
    attendreLaBase();
    // The shop's plan is still whole: an empty copy saved here would have deleted it everywhere.
    EXPECT_EQ(tablesEnBase().size(), 1u);
    EXPECT_TRUE(visibles(ecran, u"ajouterTables"_s).isEmpty());

    tenue.emettre(enSalle({{u"1"_s, u"Salle"_s}, {u"2"_s, u"Salle"_s}}));
    ASSERT_TRUE(waitUntil([ecran] { return ecran->charge(); }));
    EXPECT_TRUE(enregistrer->isEnabled());
    EXPECT_EQ(cartes(ecran), (QStringList{u"1"_s, u"2"_s}));
    // Read once: a later change from another device does not reach the open editor.
    tenue.emettre(enSalle({{u"9"_s, u"Salle"_s}}));
    // Gives the second emission time to reach the screen. Without the wait, the unchanged cards
    // would prove nothing.
    waitUntilIdle();
    EXPECT_EQ(cartes(ecran), (QStringList{u"1"_s, u"2"_s}));
}

TEST_F(PlanSalleScreenTest, AddingRenamingAndMovingTablesThenSaving)
{
    for (int i = 1; i <= 5; ++i)
        table(u"a"_s + QString::number(i), QString::number(i), u"Salle A"_s, i);
    table(u"b1"_s, u"Bar 1"_s, u"Bar"_s, 6);
    auto *ecran = ouvrir();
    EXPECT_EQ(titres(ecran), (QStringList{u"Salles"_s, u"Salle A"_s, u"Bar"_s}));

    // 0 or a cancel asks for no room.
    ecran->findChild<QAbstractButton *>(u"ajouterTables"_s)->click();
    // repondre answers the open dialog and returns its title, so one line both replies and checks
    // which dialog was shown.
    EXPECT_EQ(repondre(u"0"_s), u"Combien de tables ?"_s);
    ecran->findChild<QAbstractButton *>(u"ajouterTables"_s)->click();
    repondre(std::nullopt);
    EXPECT_TRUE(waitUntilIdle());
    EXPECT_TRUE(dialogues().isEmpty());

    // 3 tables in a new room Terrasse, created from the room sheet.
    ecran->findChild<QAbstractButton *>(u"ajouterTables"_s)->click();
    repondre(u"3"_s);
    EXPECT_EQ(lignes(u"ligneSalle"_s, "salle"), (QStringList{u"Salle A"_s, u"Bar"_s, u"Sans salle"_s, u"Nouvelle salle…"_s}));
    ASSERT_TRUE(choisir(u"ligneSalle"_s, "salle", u"Nouvelle salle…"_s));
    EXPECT_EQ(repondre(u"Terrasse"_s), u"Nouvelle salle"_s);
    // 6 loaded tables and 3 new ones make 9. The new ones are 6, 7 and 8, since 5 is the greatest
    // number and "Bar 1" does not count.
    ASSERT_TRUE(waitUntil([ecran] { return cartes(ecran).size() == 9; }));
    EXPECT_EQ(titres(ecran), (QStringList{u"Salles"_s, u"Salle A"_s, u"Bar"_s, u"Terrasse"_s}));

    // "terrasse" from the chip adds no room; table 6 goes to no room; Salle A renamed Bar merges.
    ecran->findChild<QAbstractButton *>(u"nouvelleSalle"_s)->click();
    repondre(u"terrasse"_s);
    dansCarte(ecran, u"6"_s, u"changerSalle"_s)->click();
    ASSERT_TRUE(choisir(u"ligneSalle"_s, "salle", u"Sans salle"_s));
    puceSalle(ecran, u"Salle A"_s)->click();
    EXPECT_EQ(repondre(u"Bar"_s), u"Renommer la salle"_s);
    ASSERT_TRUE(waitUntil([ecran] { return titres(ecran).contains(u"Sans salle"_s); }));
    EXPECT_EQ(titres(ecran), (QStringList{u"Salles"_s, u"Bar"_s, u"Terrasse"_s, u"Sans salle"_s}));
    dansCarte(ecran, u"Bar 1"_s, u"nomTable"_s)->click();
    EXPECT_EQ(repondre(u" Comptoir "_s), u"Nom de la table"_s);
    dansCarte(ecran, u"8"_s, u"retirerTable"_s)->click();
    ASSERT_TRUE(waitUntil([ecran] { return cartes(ecran).size() == 8; }));
    capture(*fenetre, u"restaurant_plan_salle_etroit"_s);

    bool termine = false;
    // Connected before the click so that the signal cannot be missed.
    QObject::connect(ecran, &PlanSalleScreen::termine, ecran, [&termine] { termine = true; });
    ecran->findChild<Shared::AppButton *>(u"enregistrer"_s)->click();
    ASSERT_TRUE(waitUntil([&termine] { return termine; }));
    EXPECT_EQ(toast(), u"8 tables enregistrées"_s);
    QStringList enBase;
    for (const auto &t : tablesEnBase())
        enBase << t.zone + u':' + t.nom;
    // Rows come back in plan order, not in the order of the headings: 6 comes before 7 although
    // "Sans salle" is the last section on screen. A table without a room is stored with an empty
    // zone, hence ":6".
    EXPECT_EQ(enBase, (QStringList{u"Bar:1"_s, u"Bar:2"_s, u"Bar:3"_s, u"Bar:4"_s, u"Bar:5"_s, u"Bar:Comptoir"_s,
                                   u":6"_s, u"Terrasse:7"_s}));
    // The saved rows are marked as not yet synced.
    EXPECT_FALSE(tablesEnBase().front().synced);
}

TEST_F(PlanSalleScreenTest, RemovingEveryTableAndSavingLeavesNone)
{
    table(u"t1"_s, u"1"_s, u"Salle"_s, 0);
    table(u"t2"_s, u"2"_s, u""_s, 1);
    auto *ecran = ouvrir(1100);
    EXPECT_TRUE(visible(ecran, u"enregistrerBureau"_s));
    EXPECT_FALSE(visible(ecran, u"enregistrer"_s));
    dansCarte(ecran, u"1"_s, u"retirerTable"_s)->click();
    ASSERT_TRUE(waitUntil([ecran] { return cartes(ecran) == QStringList{u"2"_s}; }));
    // Without rooms the lone table has no "Sans salle" heading; the emptied room shows its delete mark.
    EXPECT_EQ(titres(ecran), QStringList{u"Salles"_s});
    dansCarte(ecran, u"2"_s, u"retirerTable"_s)->click();
    ASSERT_TRUE(waitUntil([ecran] { return cartes(ecran).isEmpty(); }));

    // A room made here holds no table: only it has a delete mark, and it goes at once.
    ecran->findChild<QAbstractButton *>(u"nouvelleSalle"_s)->click();
    repondre(u"Étage"_s);
    ASSERT_TRUE(waitUntil([ecran] { return puceSalle(ecran, u"Étage"_s) != nullptr; }));
    EXPECT_EQ(puceSalle(ecran, u"Étage"_s)->text(), u"Étage · 0"_s);
    // Salle lost its last table above and must not leave a delete mark of its own, so exactly one
    // is expected.
    ASSERT_EQ(visibles(ecran, u"retirerSalle"_s).size(), 1);
    visibles<QAbstractButton>(ecran, u"retirerSalle"_s).first()->click();
    ASSERT_TRUE(waitUntil([ecran] { return puceSalle(ecran, u"Étage"_s) == nullptr; }));
    // Salle is gone too, although nobody removed it: a loaded room lasts as long as a table
    // carries its name.
    EXPECT_TRUE(ecran->plan().salles().isEmpty());
    capture(*fenetre, u"restaurant_plan_salle_bureau"_s);
    // An empty plan is a valid save once the tables have loaded. The first screen test checks the
    // opposite case, where the copy is empty because nothing has arrived.
    ecran->enregistrer();
    ASSERT_TRUE(waitUntil([] { return !toast().isEmpty(); }));
    EXPECT_EQ(toast(), u"0 table enregistrée"_s);
    EXPECT_TRUE(tablesEnBase().empty());
}

TEST_F(PlanSalleScreenTest, AFailedSaveSaysSoKeepsTheEditsAndCanBeTriedAgain)
{
    table(u"t1"_s, u"1"_s, u"Salle"_s, 0);
    auto *ecran = ouvrir();
    ecran->findChild<QAbstractButton *>(u"ajouterTables"_s)->click();
    repondre(u"2"_s);
    ASSERT_TRUE(choisir(u"ligneSalle"_s, "salle", u"Salle"_s));
    ASSERT_TRUE(waitUntil([ecran] { return ecran->plan().tables().size() == 3; }));

    // The trigger makes each insert into the table fail, so the save breaks while writing.
    await(db()->executer([](Local::Requetes &r) {
        r.connexion().executeScript(
            u"CREATE TRIGGER refus BEFORE INSERT ON local_tables_resto BEGIN SELECT RAISE(ABORT, 'disque plein'); END;"_s);
    }));
    bool termine = false;
    QObject::connect(ecran, &PlanSalleScreen::termine, ecran, [&termine] { termine = true; });
    auto *enregistrer = ecran->findChild<Shared::AppButton *>(u"enregistrer"_s);
    // Counts the uuids drawn from here on. The two new tables take one each and the loaded one
    // keeps its id, so the expected 2 would be exceeded if the second call below also ran a save.
    const int tires = uuids->drawn();
    enregistrer->click();
    // A second tap while saving does nothing.
    EXPECT_FALSE(enregistrer->isEnabled());
    // Goes around the disabled button to check that the method itself refuses to run twice.
    ecran->enregistrer();
    ASSERT_TRUE(waitUntil([] { return !toast().isEmpty(); }));
    EXPECT_EQ(toast(), u"Les tables n’ont pas pu être enregistrées sur cet appareil. Réessayez."_s);
    EXPECT_EQ(uuids->drawn() - tires, 2);
    EXPECT_FALSE(termine);
    EXPECT_TRUE(enregistrer->isEnabled());
    EXPECT_EQ(ecran->plan().tables().size(), 3);
    // The old row is still there and the two new ones are not, so a failed save leaves the stored
    // plan as it was.
    EXPECT_EQ(tablesEnBase().size(), 1u);

    await(db()->executer([](Local::Requetes &r) { r.connexion().executeScript(u"DROP TRIGGER refus;"_s); }));
    // Clears the failure message, so the toast read after the retry can only come from the retry.
    Shared::AppSnackbar::masquer();
    enregistrer->click();
    ASSERT_TRUE(waitUntil([&termine] { return termine; }));
    EXPECT_EQ(toast(), u"3 tables enregistrées"_s);
    EXPECT_EQ(tablesEnBase().size(), 3u);
}

TEST_F(PlanSalleScreenTest, WithoutAShopTheSaveFailsAndTheScreenStays)
{
    // With no current shop the screen still loads, with an empty plan, and can be edited. The
    // missing shop shows up at save time.
    reconstruire({Auth::currentBoutiqueIdProvider.overrideWithValue(std::nullopt)});
    auto *ecran = ouvrir();
    ecran->findChild<QAbstractButton *>(u"ajouterTables"_s)->click();
    repondre(u"1"_s);
    ASSERT_TRUE(choisir(u"ligneSalle"_s, "salle", u"Sans salle"_s));
    ASSERT_TRUE(waitUntil([ecran] { return ecran->plan().tables().size() == 1; }));
    bool termine = false;
    QObject::connect(ecran, &PlanSalleScreen::termine, ecran, [&termine] { termine = true; });
    ecran->enregistrer();
    ASSERT_TRUE(waitUntil([] { return !toast().isEmpty(); }));
    EXPECT_EQ(toast(), u"Aucune boutique sélectionnée."_s);
    EXPECT_FALSE(termine);
    // The saving state must be cleared after this failure too, or later saves would be ignored.
    EXPECT_FALSE(ecran->enregistrement());
    EXPECT_EQ(ecran->plan().tables().size(), 1);
}

} // namespace
} // namespace Kovalu::Testing
