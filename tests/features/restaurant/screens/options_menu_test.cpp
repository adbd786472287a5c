// The menu options editor: the templates it offers, what a group's page starts with and the group
// it gives back, and the screen, which waits for the shop's groups, asks before dropping changes,
// moves cards by dragging and saves the whole list with its outcome.
#include "features/restaurant/donnees_restaurant.h"
#include "features/restaurant/menu.h"
#include "features/restaurant/screens/editeurs_fixture.h"
#include "features/restaurant/screens/options_menu_edition.h"
#include "features/restaurant/screens/options_menu_editeur.h"
#include "features/restaurant/screens/options_menu_screen.h"
#include "framework/async/task.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/fondu.h"
#include "support/fake_uuid_source.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Remote::GroupeOptions;
using Restaurant::EditeurGroupe;
using Restaurant::OptionsMenuScreen;
using Restaurant::SaisieGroupe;

QStringList nomsDe(const QList<GroupeOptions> &groupes)
{
    QStringList n;
    for (const auto &g : groupes)
        n << g.nom;
    return n;
}

// Makes a group whose choices are numbered from 1: groupe("g1", …, 3) holds "g1-o1" to "g1-o3".
// The first choice costs 1500 and the rest are free, which gives tests both a price and a zero to
// look at.
GroupeOptions groupe(const QString &id, const QString &nom, int min, int max, int choix, QStringList plats = {})
{
    GroupeOptions g{.id = id, .nom = nom, .choixMin = min, .choixMax = max, .options = {}, .produitIds = std::move(plats)};
    for (int i = 1; i <= choix; ++i)
        g.options.append({.id = id + u"-o"_s + QString::number(i), .nom = u"Choix "_s + QString::number(i), .prix = i == 1 ? 1500.0 : 0.0});
    return g;
}

TEST(OptionsMenuEdition, TemplatesOfferOnlyNamesNotYetUsed)
{
    FakeUuidSource uuids;
    const auto modeles = Restaurant::modelesOptions(uuids);
    EXPECT_EQ(nomsDe(modeles), (QStringList{u"Cuisson"_s, u"Accompagnement"_s, u"Sauce"_s, u"Suppléments"_s,
                                            u"Formule : entrée au choix"_s, u"Formule : dessert au choix"_s}));
    // One identifier for each of the 6 groups, then one per choice in template order, 26 in all.
    // Adding a choice to a template changes this sum.
    EXPECT_EQ(uuids.drawn(), 6 + 3 + 5 + 4 + 4 + 2 + 2);
    const auto &supplements = modeles[3];
    EXPECT_EQ(supplements.choixMax, 5);
    EXPECT_EQ(supplements.options[0].prix, 200);
    EXPECT_TRUE(supplements.produitIds.isEmpty());

    QList<GroupeOptions> groupes{groupe(u"g"_s, u"Cuisson"_s, 1, 1, 1)};
    EXPECT_EQ(Restaurant::modelesDisponibles(modeles, groupes).size(), 5);
    EXPECT_FALSE(nomsDe(Restaurant::modelesDisponibles(modeles, groupes)).contains(u"Cuisson"_s));
    // Names are compared whole: once the group is renamed, "Cuisson" is free again although the
    // new name begins with it.
    groupes[0].nom = u"Cuisson de la viande"_s;
    EXPECT_EQ(Restaurant::modelesDisponibles(modeles, groupes).size(), 6);
}

TEST(OptionsMenuEdition, APageStartsFromTheGroup)
{
    int n = 0;
    // A counter instead of random identifiers, so the row created for a blank page can be compared
    // exactly.
    const auto nouvelId = [&n] { return u"neuf-"_s + QString::number(++n); };
    const SaisieGroupe neuf = Restaurant::saisieDe(std::nullopt, nouvelId);
    EXPECT_EQ(neuf.options, (QList<Restaurant::SaisieOption>{{u"neuf-1"_s, u""_s, u""_s}}));
    EXPECT_FALSE(neuf.id);
    EXPECT_FALSE(neuf.obligatoire);
    EXPECT_FALSE(neuf.plusieurs);
    // The maximum starts at 2 even while a single choice is allowed, so it already holds a usable
    // value if several choices are then switched on.
    EXPECT_EQ(neuf.max, 2);

    struct Cas {
        const char *nom;
        GroupeOptions groupe;
        bool obligatoire;
        bool plusieurs;
        int max;
        int lignes;
    };
    // A minimum of 1 makes the group required and a maximum above 1 allows several choices. With a
    // maximum of 1 the page holds 2 instead, as a blank page does, while 3 and 20 are kept as they
    // are.
    const std::vector<Cas> cas{
        {"one choice at most, none required", groupe(u"a"_s, u"Sauce"_s, 0, 1, 3), false, false, 2, 3},
        {"up to three", groupe(u"b"_s, u"Extras"_s, 1, 3, 3), true, true, 3, 3},
        {"the server's 20 stays 20", groupe(u"c"_s, u"Buffet"_s, 0, 20, 20), false, true, 20, 20},
        {"saved without choices gets an empty row", groupe(u"d"_s, u"Vide"_s, 0, 1, 0), false, false, 2, 1},
    };
    for (const Cas &c : cas) {
        const SaisieGroupe s = Restaurant::saisieDe(c.groupe, nouvelId);
        EXPECT_EQ(s.obligatoire, c.obligatoire) << c.nom;
        EXPECT_EQ(s.plusieurs, c.plusieurs) << c.nom;
        EXPECT_EQ(s.max, c.max) << c.nom;
        EXPECT_EQ(s.options.size(), c.lignes) << c.nom;
    }
    const SaisieGroupe avecPrix = Restaurant::saisieDe(groupe(u"e"_s, u"Prix"_s, 0, 1, 2), nouvelId);
    // The price becomes the text of the field: 1500 without decimals, and 0 as an empty field
    // rather than "0".
    EXPECT_EQ(avecPrix.options[0].prix, u"1500"_s);
    EXPECT_EQ(avecPrix.options[1].prix, u""_s);
}

TEST(OptionsMenuEdition, ValidatingGivesTheGroupOrSaysWhatIsMissing)
{
    FakeUuidSource uuids;
    const auto nouvelId = [&uuids] { return uuids.next(); };
    const GroupeOptions supplements = Restaurant::modelesOptions(uuids)[3];
    // The result is either the finished group or the message to show, so the tests first ask which
    // of the two it holds.
    const auto valide = [&](const SaisieGroupe &s) { return Restaurant::validerGroupe(s, nouvelId); };

    // The template validated unchanged holds 4 choices, so its 5 becomes 4; it keeps its identifier.
    const auto resultat = valide(Restaurant::saisieDe(supplements, nouvelId));
    ASSERT_TRUE(std::holds_alternative<GroupeOptions>(resultat));
    EXPECT_EQ(std::get<GroupeOptions>(resultat).choixMax, 4);
    EXPECT_EQ(std::get<GroupeOptions>(resultat).id, supplements.id);
    // The choices survive the trip through the page unchanged, prices included, although a price
    // is held as text in between.
    EXPECT_EQ(std::get<GroupeOptions>(resultat).options, supplements.options);

    const auto ligne = [](const QString &nom, const QString &prix = {}) { return Restaurant::SaisieOption{u"o-"_s + nom, nom, prix}; };
    struct Cas {
        const char *nom;
        SaisieGroupe saisie;
        std::optional<int> choixMax; // none: refused
        QList<double> prix{};
    };
    // Traced by row: "Piment" and a blank leave one choice, so the maximum of 5 drops to 1. With a
    // single choice allowed, the 9 is ignored and gives 1. In the price row five choices remain
    // and the maximum stays 2; only " 1500 " counts, once trimmed, while the decimal comma, the
    // letters, the negative and the infinite value become 0.
    const std::vector<Cas> cas{
        {"several allowed, one named choice", {.nom = u"Sauce"_s, .plusieurs = true, .max = 5, .options = {ligne(u"Piment"_s), ligne(u" "_s)}}, 1, {0}},
        {"one choice only", {.nom = u"Cuisson"_s, .plusieurs = false, .max = 9, .options = {ligne(u"A"_s), ligne(u"B"_s)}}, 1, {0, 0}},
        {"blank name", {.nom = u"   "_s, .options = {ligne(u"A"_s)}}, std::nullopt},
        {"only blank choices", {.nom = u"Sauce"_s, .options = {ligne(u""_s), ligne(u"  "_s)}}, std::nullopt},
        {"prices read as numbers or count as 0",
         {.nom = u"Extras"_s, .plusieurs = true, .max = 2,
          .options = {ligne(u"A"_s, u"12,5"_s), ligne(u"B"_s, u"abc"_s), ligne(u"C"_s, u" 1500 "_s), ligne(u"D"_s, u"-300"_s), ligne(u"E"_s, u"inf"_s)}},
         2, {0, 0, 1500, 0, 0}},
    };
    for (const Cas &c : cas) {
        const auto r = valide(c.saisie);
        if (!c.choixMax) {
            ASSERT_TRUE(std::holds_alternative<QString>(r)) << c.nom;
            EXPECT_EQ(std::get<QString>(r), u"Donnez un nom et au moins un choix."_s) << c.nom;
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<GroupeOptions>(r)) << c.nom;
        const auto &g = std::get<GroupeOptions>(r);
        EXPECT_EQ(g.choixMax, *c.choixMax) << c.nom;
        QList<double> prix;
        for (const auto &o : g.options)
            prix << o.prix;
        EXPECT_EQ(prix, c.prix) << c.nom;
        EXPECT_EQ(g.nom, c.saisie.nom.trimmed()) << c.nom;
    }
}

TEST(OptionsMenuEdition, MovingFollowsTheDropPosition)
{
    // The target is a gap in the list as it stands before the move, from 0 (before the first) to 4
    // (after the last).
    const QList<GroupeOptions> depart{groupe(u"1"_s, u"A"_s, 0, 1, 1), groupe(u"2"_s, u"B"_s, 0, 1, 1),
                                      groupe(u"3"_s, u"C"_s, 0, 1, 1), groupe(u"4"_s, u"D"_s, 0, 1, 1)};
    struct Cas {
        int de, vers;
        QStringList ordre;
    };
    // Moving 0 to gap 3 puts A just before D. Once A is taken out, that gap is index 2, so a move
    // downwards has to allow for the shift; a move upwards, 3 to 0, does not.
    for (const Cas &c : std::vector<Cas>{{0, 3, {u"B"_s, u"C"_s, u"A"_s, u"D"_s}},
                                         {3, 0, {u"D"_s, u"A"_s, u"B"_s, u"C"_s}},
                                         {1, 1, {u"A"_s, u"B"_s, u"C"_s, u"D"_s}},
                                         {0, 4, {u"B"_s, u"C"_s, u"D"_s, u"A"_s}}}) {
        QList<GroupeOptions> g = depart;
        Restaurant::deplacerGroupe(g, c.de, c.vers);
        EXPECT_EQ(nomsDe(g), c.ordre) << c.de << " → " << c.vers;
    }
}

class OptionsMenuScreenTest : public EditeursFixture {
protected:
    void groupesEnBase(const QList<GroupeOptions> &groupes)
    {
        std::vector<Local::LocalGroupeOptions> lignes;
        // The size of the list so far serves as the order number, so groups are stored as 0, 1, 2
        // in the order given.
        for (const auto &g : groupes)
            lignes.push_back(Restaurant::groupeVersLocal(g, u"b1"_s, qint64(lignes.size()), true));
        await(db()->remplacerGroupesOptions(u"b1"_s, lignes, true));
    }
    // Turns the stored rows back into groups, so a test can compare what was saved with what it
    // built.
    QList<GroupeOptions> lusEnBase()
    {
        QList<GroupeOptions> g;
        for (const auto &l : await(db()->getGroupesOptions(u"b1"_s)))
            g << Restaurant::groupeDepuisLocal(l);
        return g;
    }
    OptionsMenuScreen *ouvrir(int largeur = 420)
    {
        auto *ecran = montrer(new OptionsMenuScreen(*container), largeur);
        // The screen ignores edits until its groups have arrived, so a test that acts on it
        // straight after opening needs this wait.
        EXPECT_TRUE(waitUntil([ecran] { return ecran->charge(); }));
        return ecran;
    }
    static QStringList cartes(OptionsMenuScreen *ecran)
    {
        QStringList n;
        for (auto *c : visibles(ecran, u"carteGroupe"_s))
            n << c->property("groupe").toString();
        return n;
    }
    // Finds a card by the group name it carries as a property, and gives null when no visible card
    // has it.
    static QWidget *carte(OptionsMenuScreen *ecran, const QString &nom)
    {
        for (auto *c : visibles(ecran, u"carteGroupe"_s))
            if (c->property("groupe").toString() == nom)
                return c;
        return nullptr;
    }
    // The outcome of the wait is not reported: if no editor opens, the caller gets null.
    static EditeurGroupe *editeurOuvert(OptionsMenuScreen *ecran)
    {
        waitUntil([ecran] { return ecran->editeur() && ecran->editeur()->isVisible(); });
        return ecran->editeur();
    }
    // Sends the event straight to the widget, with a position in that widget's own coordinates
    // even when it lies outside it. `boutons` is what is still held after the event, hence none on
    // release.
    static void souris(QWidget *w, QEvent::Type type, QPoint ou, Qt::MouseButtons boutons)
    {
        QMouseEvent e(type, QPointF(ou), QPointF(w->mapToGlobal(ou)), Qt::LeftButton, boutons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
};

TEST_F(OptionsMenuScreenTest, NothingCanBeChangedOrSavedBeforeTheGroupsArrive)
{
    groupesEnBase({groupe(u"g1"_s, u"Cuisson"_s, 1, 1, 3)});
    Tenue<QList<GroupeOptions>> tenue;
    // The lambda copies the `Tenue`, but its emitter sits behind a shared pointer, so the later
    // emettre() reaches the screen's stream. The container is rebuilt before the screen is made,
    // because the screen is given a reference to it.
    reconstruire({Restaurant::groupesOptionsProvider.overrideWith([tenue](State::Ref &) { return tenue.flux(); })});
    auto *ecran = montrer(new OptionsMenuScreen(*container));
    ASSERT_TRUE(waitUntil([ecran] { return ecran->fondu()->cle() == u"chargement"_s; }));
    // None of the three calls may act while loading. Saving is the dangerous one: the screen has
    // no groups yet, and writing that empty list would wipe the stored group.
    ecran->ajouterModele();
    ecran->editer(std::nullopt);
    ecran->enregistrer();
    // Leaves the database time to finish, so a write started by mistake would show in the count
    // below.
    attendreLaBase();
    EXPECT_TRUE(dialogues().isEmpty());
    EXPECT_FALSE(ecran->editeur());
    EXPECT_FALSE(visible(ecran, u"ajouter"_s));
    EXPECT_EQ(lusEnBase().size(), 1);

    tenue.emettre({groupe(u"g1"_s, u"Cuisson"_s, 1, 1, 3)});
    ASSERT_TRUE(waitUntil([ecran] { return ecran->charge(); }));
    EXPECT_EQ(cartes(ecran), QStringList{u"Cuisson"_s});
    EXPECT_TRUE(visible(ecran, u"ajouter"_s));
    // Nothing changed yet: leaving asks nothing, and there is nothing to save.
    EXPECT_FALSE(ecran->retour());
    EXPECT_FALSE(visible(ecran, u"enregistrer"_s));
}

TEST_F(OptionsMenuScreenTest, FromATemplateOrFromScratch)
{
    produitLocal(u"garba"_s, 5);
    produitLocal(u"alloco"_s, 5);
    auto *ecran = ouvrir();
    EXPECT_TRUE(visible(ecran, u"videOptions"_s));
    EXPECT_FALSE(visible(ecran, u"ajouter"_s));
    capture(*fenetre, u"restaurant_options_vide_etroit"_s);

    ecran->ajouterModele();
    // The six templates and "Partir de zéro". After one template is used, the same list has six
    // lines.
    EXPECT_EQ(lignes(u"modele"_s, "modele").size(), 7);
    ASSERT_TRUE(choisir(u"modele"_s, "modele", u"Suppléments"_s));
    EditeurGroupe *editeur = editeurOuvert(ecran);
    ASSERT_TRUE(editeur);
    EXPECT_EQ(editeur->findChild<QLabel *>(u"titreEditeur"_s)->text(), u"Modifier"_s);
    EXPECT_FALSE(editeur->findChild<QCheckBox *>(u"obligatoire"_s)->isChecked());
    EXPECT_TRUE(editeur->findChild<QCheckBox *>(u"plusieurs"_s)->isChecked());
    // The page shows the template's own maximum of 5 although it has four rows; it is cut to 4
    // only when the page is validated, as checked below.
    EXPECT_EQ(editeur->findChild<QSlider *>(u"maxChoix"_s)->value(), 5);
    EXPECT_EQ(editeur->findChild<QLabel *>(u"sousTitrePlusieurs"_s)->text(), u"Jusqu’à 5 choix"_s);
    EXPECT_EQ(visibles(editeur, u"ligneChoix"_s).size(), 4);
    EXPECT_EQ(editeur->findChild<QLabel *>(u"titrePlats"_s)->text(), u"Proposé avec ces plats (0)"_s);
    // The dishes arrive after the page has opened, so their boxes are waited for.
    ASSERT_TRUE(waitUntil([editeur] { return visibles(editeur, u"plat"_s).size() == 2; }));
    // The dishes in name order; ticking one counts it.
    EXPECT_EQ(visibles<QCheckBox>(editeur, u"plat"_s).first()->property("produitId").toString(), u"alloco"_s);
    // In name order "alloco" comes before "garba", so the last box is garba, the identifier
    // expected in the group below.
    visibles<QCheckBox>(editeur, u"plat"_s).last()->click();
    EXPECT_EQ(editeur->findChild<QLabel *>(u"titrePlats"_s)->text(), u"Proposé avec ces plats (1)"_s);
    capture(*fenetre, u"restaurant_options_editeur_etroit"_s);
    editeur->findChild<QAbstractButton *>(u"ok"_s)->click();
    ASSERT_TRUE(waitUntil([ecran] { return !ecran->editeur(); }));
    // Validating the page puts the group in the screen's list only; nothing has been saved, which
    // is why the screen counts as modified.
    ASSERT_EQ(ecran->groupes().size(), 1);
    EXPECT_EQ(ecran->groupes()[0].choixMax, 4);
    EXPECT_EQ(ecran->groupes()[0].produitIds, QStringList{u"garba"_s});
    EXPECT_TRUE(ecran->modifie());
    EXPECT_TRUE(visible(ecran, u"enregistrer"_s));
    capture(*fenetre, u"restaurant_options_etroit"_s);

    // Its name is taken now; "Partir de zéro" gives a blank page with one empty row.
    ecran->ajouterModele();
    EXPECT_FALSE(lignes(u"modele"_s, "modele").contains(u"Suppléments"_s));
    EXPECT_EQ(lignes(u"modele"_s, "modele").size(), 6);
    ASSERT_TRUE(choisir(u"modele"_s, "modele", u"Partir de zéro"_s));
    editeur = editeurOuvert(ecran);
    EXPECT_EQ(editeur->findChild<QLabel *>(u"titreEditeur"_s)->text(), u"Nouveau groupe"_s);
    EXPECT_EQ(visibles(editeur, u"ligneChoix"_s).size(), 1);
    EXPECT_FALSE(visible(editeur, u"maxChoix"_s));
    EXPECT_EQ(editeur->findChild<QLabel *>(u"sousTitrePlusieurs"_s)->text(), u"Un seul choix (cuisson, accompagnement)"_s);
    editeur->findChild<QAbstractButton *>(u"ok"_s)->click();
    EXPECT_EQ(toast(), u"Donnez un nom et au moins un choix."_s);
    // The refused page stays open, and it is the same editor object, so what was typed is not
    // lost.
    EXPECT_EQ(ecran->editeur(), editeur);
    // Back leaves the page without a result.
    EXPECT_TRUE(ecran->retour());
    ASSERT_TRUE(waitUntil([ecran] { return !ecran->editeur(); }));
    EXPECT_EQ(ecran->groupes().size(), 1);
}

TEST_F(OptionsMenuScreenTest, AGroupOfTwentyOpensAtTwentyAndSavesUnchanged)
{
    // Twenty choices, so cutting the maximum to the number of choices leaves 20 and the group must
    // come back identical.
    const GroupeOptions buffet = groupe(u"g20"_s, u"Buffet"_s, 0, 20, 20);
    groupesEnBase({buffet, groupe(u"g2"_s, u"Cuisson"_s, 1, 1, 3)});
    auto *ecran = ouvrir(1100);
    ecran->editer(ecran->groupes()[0]);
    EditeurGroupe *editeur = editeurOuvert(ecran);
    ASSERT_TRUE(editeur);
    capture(*fenetre, u"restaurant_options_editeur_bureau"_s);
    EXPECT_EQ(editeur->findChild<QSlider *>(u"maxChoix"_s)->value(), 20);
    EXPECT_EQ(editeur->findChild<QLabel *>(u"valeurMax"_s)->text(), u"20"_s);
    editeur->findChild<QAbstractButton *>(u"ok"_s)->click();
    ASSERT_TRUE(waitUntil([ecran] { return !ecran->editeur(); }));
    ecran->enregistrer();
    // The message marks the end of the save; reading the database earlier could still find the old
    // rows.
    ASSERT_TRUE(waitUntil([] { return toast() == u"Options enregistrées"_s; }));
    const auto enBase = lusEnBase();
    ASSERT_EQ(enBase.size(), 2);
    EXPECT_EQ(enBase[0], buffet);
}

TEST_F(OptionsMenuScreenTest, LeavingWithChangesAsksFirst)
{
    groupesEnBase({groupe(u"a"_s, u"A"_s, 0, 1, 1), groupe(u"b"_s, u"B"_s, 0, 1, 1), groupe(u"c"_s, u"C"_s, 0, 1, 1)});
    // At this width the screen uses its desktop buttons, which have names of their own.
    auto *ecran = ouvrir(1100);
    EXPECT_TRUE(visible(ecran, u"ajouterBureau"_s));
    EXPECT_FALSE(visible(ecran, u"enregistrerBureau"_s));

    // The first card dragged below the third.
    QWidget *premiere = carte(ecran, u"A"_s);
    QWidget *troisieme = carte(ecran, u"C"_s);
    const QPoint depart(20, premiere->height() / 2);
    // The whole drag is sent to the first card, so the target is expressed in that card's
    // coordinates. Two pixels above the bottom edge of the third card means a drop after C, which
    // gives B, C, A.
    const QPoint arrivee = premiere->mapFromGlobal(troisieme->mapToGlobal(QPoint(20, troisieme->height() - 2)));
    souris(premiere, QEvent::MouseButtonPress, depart, Qt::LeftButton);
    souris(premiere, QEvent::MouseMove, depart + QPoint(0, 30), Qt::LeftButton);
    souris(premiere, QEvent::MouseMove, arrivee, Qt::LeftButton);
    souris(premiere, QEvent::MouseButtonRelease, arrivee, Qt::NoButton);
    ASSERT_TRUE(waitUntil([ecran] { return cartes(ecran) == QStringList{u"B"_s, u"C"_s, u"A"_s}; }));
    EXPECT_TRUE(ecran->modifie());
    EXPECT_TRUE(visible(ecran, u"enregistrerBureau"_s));
    capture(*fenetre, u"restaurant_options_bureau"_s);

    bool termine = false;
    QObject::connect(ecran, &OptionsMenuScreen::termine, ecran, [&termine] { termine = true; });
    // True here means that leaving is held back by the question; the actual end is announced by
    // the signal connected above.
    EXPECT_TRUE(ecran->retour());
    Shared::Dialogue *question = dialogue();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->findChild<QLabel *>(u"titre"_s)->text(), u"Quitter sans enregistrer ?"_s);
    question->findChild<QPushButton *>(u"annuler"_s)->click();
    // The answer is handled after the click, so a wrongly sent signal is given time to arrive
    // before it is ruled out.
    waitUntilIdle();
    EXPECT_FALSE(termine);
    EXPECT_TRUE(ecran->retour());
    dialogue()->findChild<QPushButton *>(u"confirmer"_s)->click();
    ASSERT_TRUE(waitUntil([&termine] { return termine; }));
    // Leaving drops the move: the database still has the order from before the drag.
    EXPECT_EQ(nomsDe(lusEnBase()), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
}

TEST_F(OptionsMenuScreenTest, AFailedSaveSaysSoAndKeepsTheEdits)
{
    groupesEnBase({groupe(u"a"_s, u"A"_s, 0, 1, 1), groupe(u"b"_s, u"B"_s, 0, 1, 1)});
    auto *ecran = ouvrir();
    carte(ecran, u"A"_s)->findChild<QAbstractButton *>(u"retirerGroupe"_s)->click();
    ASSERT_TRUE(waitUntil([ecran] { return cartes(ecran) == QStringList{u"B"_s}; }));
    // Saving after a removal deletes rows, and this SQLite trigger aborts the deletion, so a real
    // database error reaches the screen instead of a simulated one.
    await(db()->executer([](Local::Requetes &r) {
        r.connexion().executeScript(
            u"CREATE TRIGGER refus BEFORE DELETE ON local_groupes_options BEGIN SELECT RAISE(ABORT, 'disque plein'); END;"_s);
    }));
    bool termine = false;
    QObject::connect(ecran, &OptionsMenuScreen::termine, ecran, [&termine] { termine = true; });
    auto *enregistrer = ecran->findChild<Shared::AppButton *>(u"enregistrer"_s);
    enregistrer->click();
    // Checked right after the click, before the event loop runs again: the button must block a
    // second save at once, and it is released once the failure is known.
    EXPECT_FALSE(enregistrer->isEnabled());
    ASSERT_TRUE(waitUntil([] { return !toast().isEmpty(); }));
    EXPECT_EQ(toast(), u"Les options n’ont pas pu être enregistrées sur cet appareil. Réessayez."_s);
    EXPECT_FALSE(termine);
    EXPECT_TRUE(enregistrer->isEnabled());
    EXPECT_TRUE(ecran->modifie());
    // The aborted save left both groups in place, while the screen still holds the removal for
    // another try.
    EXPECT_EQ(lusEnBase().size(), 2);

    await(db()->executer([](Local::Requetes &r) { r.connexion().executeScript(u"DROP TRIGGER refus;"_s); }));
    // Clears the failure message, so the text read after the second save belongs to that save.
    Shared::AppSnackbar::masquer();
    enregistrer->click();
    ASSERT_TRUE(waitUntil([&termine] { return termine; }));
    EXPECT_EQ(toast(), u"Options enregistrées"_s);
    EXPECT_EQ(nomsDe(lusEnBase()), QStringList{u"B"_s});
}

TEST_F(OptionsMenuScreenTest, TheFullPageOpenerAsksBeforeEscapeDropsChanges)
{
    groupesEnBase({groupe(u"a"_s, u"A"_s, 0, 1, 1)});
    fenetre = std::make_unique<QWidget>();
    fenetre->resize(420, 820);
    fenetre->show();
    bool ferme = false;
    // The values are passed as parameters because a coroutine keeps its parameters in its own
    // frame, whereas captures live in the lambda object. `ferme` is a reference to the test's
    // variable and turns true only once the awaited page has closed.
    auto ouvrirPage = [](QWidget *contexte, State::ProviderContainer &c, bool &ferme) -> QCoro::Task<void> {
        co_await Restaurant::ouvrirOptionsMenu(contexte, c);
        ferme = true;
    };
    // Started without waiting: the page stays open until someone leaves it, and the test has to go
    // on to do that itself.
    Async::launch(ouvrirPage(fenetre.get(), *container, ferme));
    OptionsMenuScreen *ecran = nullptr;
    ASSERT_TRUE(waitUntil([&ecran] {
        // The opener gives no pointer to its screen, so it is looked up among the visible widgets.
        // The namespace is spelled out because the fixture has its own visible(), which would hide
        // this one.
        ecran = Testing::visible<OptionsMenuScreen>(u"OptionsMenuScreen"_s);
        return ecran && ecran->charge();
    }));
    carte(ecran, u"A"_s)->findChild<QAbstractButton *>(u"retirerGroupe"_s)->click();
    ASSERT_TRUE(waitUntil([ecran] { return ecran->modifie(); }));
    QTest::keyClick(ecran->window(), Qt::Key_Escape);
    Shared::Dialogue *question = dialogue();
    ASSERT_TRUE(question);
    // The question is open and the opener is still waiting: Escape alone must not close the page.
    EXPECT_FALSE(ferme);
    bool termine = false;
    // Connected before the click, so the signal cannot be missed if it is sent during it.
    QObject::connect(ecran, &OptionsMenuScreen::termine, ecran, [&termine] { termine = true; });
    question->findChild<QPushButton *>(u"confirmer"_s)->click();
    EXPECT_TRUE(waitUntil([&termine] { return termine; }));
    EXPECT_TRUE(waitUntil([&ferme] { return ferme; }));
    EXPECT_EQ(lusEnBase().size(), 1);
}

TEST_F(OptionsMenuScreenTest, WithoutAShopTheSaveFailsAndTheScreenStays)
{
    // With no shop the groups still finish loading, as an empty list, so the screen can be edited
    // and the failure comes only at the save.
    reconstruire({Auth::currentBoutiqueIdProvider.overrideWithValue(std::nullopt)});
    auto *ecran = ouvrir();
    // A group that is not in the list yet is added when its page is validated, hence the single
    // group expected at the end.
    ecran->editer(groupe(u"n"_s, u"Sauce"_s, 0, 1, 2));
    editeurOuvert(ecran)->findChild<QAbstractButton *>(u"ok"_s)->click();
    ASSERT_TRUE(waitUntil([ecran] { return !ecran->editeur(); }));
    ecran->enregistrer();
    ASSERT_TRUE(waitUntil([] { return !toast().isEmpty(); }));
    EXPECT_EQ(toast(), u"Aucune boutique sélectionnée."_s);
    // As after a database error, the edits stay on the screen and still count as unsaved.
    EXPECT_TRUE(ecran->modifie());
    EXPECT_EQ(ecran->groupes().size(), 1);
}

} // namespace
} // namespace Kovalu::Testing
