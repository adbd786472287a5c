/*
 * Drives the desktop table, the facet search box and the view selector through their public calls
 * and through real mouse and key events. Most table tests follow one path: rows go in with
 * setLignes, trier or setRecherche reorders or narrows them, and the ids read back from the table
 * tell what is on screen and in which order. The drawing tests capture the table's viewport or a
 * small page to an image and measure ink in it, so they depend on fonts and layout. Geometry is
 * read after show() and a turn of the event loop, because rows and chips get their places there.
 */
#include "shared/amount_text.h"
#include "shared/desktop/elements_liste.h"
#include "shared/desktop/recherche_facettes.h"
#include "shared/desktop/tableau_bureau.h"
#include "shared/desktop/tri_lignes.h"
#include "shared/libelle_montant.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"
#include "support/captures.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace Kovalu::Shared::Desktop;

namespace {

// Each value serves twice: its text becomes the cell and the variant itself becomes the sort value
// at the same index. So {"Coca", 500} shows "500" yet sorts on the number 500, and a null QVariant
// gives an empty cell with an absent sort value.
LigneTableau ligne(const QString &id, QVariantList valeurs)
{
    LigneTableau l;
    l.id = id;
    for (const QVariant &v : valeurs)
        l.cellules.append(Cellule(v.toString()));
    // Comes after the loop, since the move takes the list the cell texts are read from.
    l.valeursTri = std::move(valeurs);
    return l;
}

QStringList idsDe(const QList<LigneTableau> &lignes)
{
    QStringList l;
    for (const LigneTableau &x : lignes)
        l << x.id.toString();
    return l;
}

// Reads the rows as displayed, after search and sort. Group headers and the foot are rows too, so
// their ids ("g1", "pied") appear in the expected lists.
QStringList idsDe(const TableauBureau &t)
{
    QStringList l;
    for (const QVariant &v : t.idsAffiches())
        l << v.toString();
    return l;
}

// Widths of the blank columns between the inked ones of `zone`, left to right.
QList<int> blancsEntreEncre(const QImage &image, const QRect &zone)
{
    QList<int> blancs;
    // -1 means that no blank is open; otherwise this is the x where the current blank began.
    int debutBlanc = -1;
    bool encre = false;
    for (int x = zone.left(); x <= zone.right(); ++x) {
        bool colonne = false;
        // One pixel darker than grey 170 is enough to ink a column, so the scan down stops at the
        // first one.
        for (int y = zone.top(); y <= zone.bottom() && !colonne; ++y)
            colonne = qGray(image.pixel(x, y)) < 170;
        // A blank is recorded when ink closes it, which leaves out the margins on both sides. With
        // ink at x 3, 4 and 8, the blank opens at 5 and closes at 8, which records 3.
        if (colonne && encre && debutBlanc >= 0)
            blancs.append(x - debutBlanc);
        if (colonne) {
            encre = true;
            debutBlanc = -1;
        } else if (encre && debutBlanc < 0) {
            debutBlanc = x;
        }
    }
    return blancs;
}

// The untitled third column gives the tests a header that cannot be sorted. The name's flex of 3
// stands beside a price column that counts for 1.
const QList<Colonne> kColonnesTableau = {{.titre = "Nom", .flex = 3}, {.titre = "Prix", .aDroite = true}, {.titre = ""}};

} // namespace

// Pins the order of two prepared values: text ignores case, accents and outer spaces, numbers
// compare by value across int and double, and an absent value comes after any present one it is
// paired with here.
TEST(TriLignes, ComparesValuesByKind)
{
    const QDateTime t1(QDate(2026, 1, 2), QTime(10, 0), Qt::UTC);
    struct Cas {
        QVariant a;
        QVariant b;
        int signe;
    };
    // 2 against 10 tells numbers from text, as "10" would come before "2" in text. The last pair
    // mixes kinds, so "10" meets "9" as text and comes first.
    const Cas cas[] = {
        {QString("Zoé"), QString("zoe"), 0},     {QString(" ZOE "), QString("zoé"), 0},
        {QString("Zoé"), QString("Zola"), -1},   {2, 10, -1},
        {2, 2.5, -1},                            {3.0, 3, 0},
        {t1, t1.addSecs(1), -1},                 {false, true, -1},
        {QVariant(), 5, 1},                      {5, QVariant(), -1},
        {QVariant(), QVariant(), 0},             {QString("10"), 9, -1}, // mixed kinds: text forms
    };
    for (const Cas &c : cas) {
        const int r = comparerValeursPreparees(preparerValeurTri(c.a), preparerValeurTri(c.b));
        // Reduces the result to -1, 0 or 1, because a comparison promises a sign and not a size: 7
        // becomes 1 and -3 becomes -1.
        EXPECT_EQ((r > 0) - (r < 0), c.signe) << c.a.toString().toStdString() << " / " << c.b.toString().toStdString();
    }
}

TEST(TriLignes, SortsWithinGroupsKeepingAbsentLastAndTiesInOrder)
{
    // The two priced drinks tie at 500 and the water has no price, so one list checks ties, absent
    // values and group borders together.
    const QList<LigneTableau> lignes = {
        LigneTableau::groupe("Boissons", 3, true, {}, 3, "g1"),
        ligne("coca", {"Coca", 500}),
        ligne("eau", {"Eau", QVariant()}),
        ligne("fanta", {"Fanta", 500}),
        LigneTableau::groupe("Riz", 2, true, {}, 3, "g2"),
        ligne("riz25", {"Riz 25 kg", 15000}),
        ligne("riz5", {"Riz 5 kg", 3500}),
    };
    TableauBureau t(kColonnesTableau);
    t.setLignes(lignes);
    // Ascending: rows move inside their own group, and the headers g1 and g2 hold their places.
    t.trier(1);
    EXPECT_EQ(idsDe(t), (QStringList{"g1", "coca", "fanta", "eau", "g2", "riz5", "riz25"}));
    // Descending turns the prices round, yet "eau" stays last: an absent price is not treated as
    // the smallest or largest value. The tied pair keeps its order instead of being reversed.
    t.trier(1);
    EXPECT_EQ(idsDe(t), (QStringList{"g1", "coca", "fanta", "eau", "g2", "riz25", "riz5"}));
    t.trier(0);
    // The second call on the same column makes the name sort descending. Names compare as text,
    // where "Riz 25 kg" is before "Riz 5 kg" because 2 is before 5, so descending puts riz5 first.
    t.trier(0);
    EXPECT_EQ(idsDe(t), (QStringList{"g1", "fanta", "eau", "coca", "g2", "riz5", "riz25"}));
}

// Repeated calls on one column go through three states: ascending, descending, then no sort.
TEST(TableauBureau, SortCycleAndSortableColumns)
{
    TableauBureau t(kColonnesTableau);
    t.setLignes({ligne("b", {"Bissap", 300}), ligne("a", {"Attiéké", 500}), ligne("c", {"Café", 300})});
    EXPECT_EQ(t.triables(), (QSet<int>{0, 1}));
    EXPECT_FALSE(t.enTete()->triable(2)); // empty title
    // Bissap and Café tie at 300 and stay in the order given, ahead of 500.
    t.trier(1);
    EXPECT_EQ(idsDe(t), (QStringList{"b", "c", "a"}));
    t.trier(1);
    EXPECT_EQ(idsDe(t), (QStringList{"a", "b", "c"})); // descending, equal prices keep the screen's order
    // The third call drops the sort, and the rows return to the order setLignes received, b, a, c,
    // not to the last one displayed.
    t.trier(1);
    EXPECT_FALSE(t.colonneTri());
    EXPECT_EQ(idsDe(t), (QStringList{"b", "a", "c"}));
    t.trier(1);
    // Leaves column 1 descending, so that the next call shows the direction is not carried over to
    // another column.
    t.trier(1);
    t.trier(0); // another column after a descending sort starts ascending
    EXPECT_TRUE(t.croissant());
    EXPECT_EQ(idsDe(t), (QStringList{"a", "b", "c"}));

    // New rows keep the chosen sort; a column without values is not sortable nor sorted.
    t.setLignes({ligne("z", {"Zoé"}), ligne("y", {"Yassa"})});
    // The name sort chosen before outlives the new rows: Yassa comes before Zoé although it was
    // given second.
    EXPECT_EQ(idsDe(t), (QStringList{"y", "z"}));
    t.trier(1);
    t.setLignes({ligne("z", {"Zoé"}), ligne("y", {"Yassa"})});
    EXPECT_FALSE(t.triables().contains(1));
    // These rows have one value each, so column 1 has nothing to sort on. The table ends without
    // any sort and shows z before y, as given, rather than falling back on the earlier name sort.
    EXPECT_FALSE(t.colonneTri());
    EXPECT_EQ(idsDe(t), (QStringList{"z", "y"}));
}

TEST(TableauBureau, HeaderTapSortsAndCustomHeadersDoNot)
{
    QList<Colonne> colonnes = kColonnesTableau;
    // The column has a title and its rows have values, so the custom header widget is the one
    // thing that keeps it from being sortable.
    colonnes[2] = {.titre = "Choix", .largeur = 48, .enTete = [] { return new QWidget; }};
    TableauBureau t(colonnes);
    t.resize(800, 400);
    t.setLignes({ligne("b", {"B", 2, true}), ligne("a", {"A", 1, false})});
    t.show();
    // The header needs its final geometry before the clicks, which aim at fixed points.
    QCoreApplication::processEvents();
    EXPECT_FALSE(t.enTete()->triable(2));
    // Spies on the header, while the row order checked below shows that the table acts on its
    // signal.
    QSignalSpy tris(t.enTete(), &EnTeteColonnes::trier);
    QTest::mouseClick(t.enTete(), Qt::LeftButton, {}, QPoint(30, 20));
    EXPECT_EQ(tris.size(), 1);
    EXPECT_EQ(idsDe(t), (QStringList{"a", "b"}));
    // The last column is 48 px wide in a table of 800, so x = 790 falls inside its custom header.
    // The count must stay at 1.
    QTest::mouseClick(t.enTete(), Qt::LeftButton, {}, QPoint(790, 20));
    EXPECT_EQ(tris.size(), 1);
}

TEST(TableauBureau, NarrowRowsDropSecondaryColumnsKeepingTheirSort)
{
    QList<Colonne> colonnes = kColonnesTableau;
    // The price column needs 1200 px, so the two widths tried below sit on either side of the
    // limit: 1199 drops it and 1200 keeps it.
    colonnes[1].largeurMin = 1200;
    const auto etroites = dispositionColonnes(colonnes, 1199);
    EXPECT_EQ(etroites.size(), 2);
    EXPECT_EQ(dispositionColonnes(colonnes, 1200).size(), 3);
    // With the price column gone, flex 3 and flex 1 share the width: 1199 * 3 / 4 = 899.25. The
    // freed space goes to the columns that remain.
    EXPECT_DOUBLE_EQ(etroites.at(0).largeur, 1199 * 3 / 4.0);

    TableauBureau t(colonnes);
    t.setLignes({ligne("b", {"B", 2}), ligne("a", {"A", 1})});
    // Sorts before the table is narrowed, so that the sorted column is then the one that
    // disappears.
    t.trier(1);
    t.resize(1000, 300);
    t.show();
    QCoreApplication::processEvents();
    // Column numbers refer to the full list, not to the visible ones: the untitled column is still
    // 2 once the price is hidden, and the sort still names column 1.
    EXPECT_FALSE(t.colonnesVisibles().contains(1));
    EXPECT_EQ(t.colonneTri(), 1);
    EXPECT_EQ(idsDe(t), (QStringList{"a", "b"}));
}

// Follows one table through search, sort, clicks and emptying. The steps build on each other, so
// their order matters.
TEST(TableauBureau, SearchGroupsTotalsAndEmptyState)
{
    TableauBureau t(kColonnesTableau);
    LigneTableau coca = ligne("coca", {"Coca-Cola 33 cl", 500});
    // Keywords are searched without being shown in a cell: "5449" below finds this row by the
    // start of its code.
    coca.motsCles = "5449000000996";
    t.setLignes({LigneTableau::groupe("Boissons", 2, true, {{1, Cellule("1 000")}}, 3, "g"), coca,
                 ligne("eau", {"Eau Awa", 300})},
                PiedTableau{.valeurs = {{1, Cellule("800")}}});
    // The search ignores case. The group header and the foot stay although neither holds the word.
    t.setRecherche("COCA");
    EXPECT_EQ(idsDe(t), (QStringList{"g", "coca", "pied"}));
    t.setRecherche("5449");
    EXPECT_EQ(idsDe(t), (QStringList{"g", "coca", "pied"}));
    t.setRecherche("eau awa");
    EXPECT_EQ(idsDe(t), (QStringList{"g", "eau", "pied"}));
    // Brings both products back before the sort, which must then place 300 ahead of 500 between
    // the header and the foot.
    t.setRecherche("");
    t.trier(1);
    EXPECT_EQ(idsDe(t), (QStringList{"g", "eau", "coca", "pied"}));

    QSignalSpy groupes(&t, &TableauBureau::groupeTouche);
    QSignalSpy lignes(&t, &TableauBureau::ligneTouchee);
    t.resize(600, 400);
    t.show();
    QCoreApplication::processEvents();
    // Row 0 of the filtered model is the group header, and row 1 is "eau" because of the price
    // sort above. Positions come from the view, so the clicks do not rely on row heights.
    const QRect premiere = t.vue()->visualRect(t.filtre()->index(0, 0));
    QTest::mouseClick(t.vue()->viewport(), Qt::LeftButton, {}, premiere.center());
    const QRect deuxieme = t.vue()->visualRect(t.filtre()->index(1, 0));
    QTest::mouseClick(t.vue()->viewport(), Qt::LeftButton, {}, deuxieme.center());
    // Asserted rather than expected, since first() on an empty spy has nothing to read.
    ASSERT_EQ(groupes.size(), 1);
    EXPECT_EQ(groupes.first().first().toString(), "g");
    ASSERT_EQ(lignes.size(), 1);
    EXPECT_EQ(lignes.first().first().toString(), "eau");

    auto *vide = new QWidget;
    t.setVide(vide);
    t.setLignes({}, PiedTableau{});
    // isVisible() is true only if the parents are shown too, so this check needs the table to be
    // on screen already.
    EXPECT_TRUE(vide->isVisible());
    // Without an empty-state widget, a table with no rows still shows its foot as its one row.
    TableauBureau sansVide(kColonnesTableau);
    sansVide.setLignes({}, PiedTableau{});
    EXPECT_EQ(idsDe(sansVide), QStringList{"pied"});
}

TEST(RechercheFacettes, ChipsBadgeAndClearButton)
{
    int filtres = 0;
    int retraits = 0;
    // The counters are declared before the widget because its actions hold references to them.
    RechercheFacettes r({.indication = "Chercher un produit", .onFiltres = [&] { ++filtres; }});
    r.resize(600, 48);
    r.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(r.badge(), "");
    EXPECT_EQ(r.controleur()->placeholderText(), "Chercher un produit");
    // The second facet has no remove action, yet it counts in the badge like the first.
    r.setFacettes({{"Finis", 0xE14B, [&] { ++retraits; }}, {"Rayon : Boissons", 0xE72C, {}}});
    EXPECT_EQ(r.badge(), "2");
    // The hint makes room once there are chips.
    EXPECT_TRUE(r.controleur()->placeholderText().isEmpty());
    // Finds the remove cross by its accessible name, which is built from the facet's label, so
    // this checks the name a screen reader gets as well.
    auto boutons = r.findChildren<QToolButton *>();
    for (QToolButton *b : boutons)
        if (b->accessibleName() == "Retirer le filtre Finis")
            b->click();
    EXPECT_EQ(retraits, 1);
    r.boutonFiltres()->click();
    EXPECT_EQ(filtres, 1);

    QSignalSpy textes(&r, &RechercheFacettes::texteChange);
    // isHidden() reads the button's own state, whatever its parents' visibility.
    EXPECT_TRUE(r.boutonEffacer()->isHidden());
    QTest::keyClicks(r.controleur(), "riz");
    EXPECT_FALSE(r.boutonEffacer()->isHidden());
    // Typing has already sent changes; dropping them leaves the single one that the clear button
    // must send.
    textes.clear();
    r.boutonEffacer()->click();
    ASSERT_EQ(textes.size(), 1);
    EXPECT_EQ(textes.first().first().toString(), "");
    EXPECT_TRUE(r.boutonEffacer()->isHidden());
}

// A screen gives its facets again on every change: the same chips stay, and a remove cross calls
// the action given last; other facets make other chips.
TEST(RechercheFacettes, FacetsGivenAgainKeepTheirChipsAndTheNewestActions)
{
    QStringList appels;
    RechercheFacettes r({.indication = "Chercher", .onFiltres = [] {}});
    r.show();
    // Returns right after the click: the action may remove chips, and the list being walked could
    // then hold pointers to buttons that are gone.
    auto retirer = [&](const QString &libelle) {
        for (QToolButton *b : r.findChildren<QToolButton *>())
            if (b->accessibleName() == "Retirer le filtre " + libelle)
                return b->click(), true;
        return false;
    };
    r.setFacettes({{"Finis", 0xE14B, [&] { appels << "ancienne"; }}});
    // Keeps the chip pointers themselves, so the later comparison tells the same widget from a new
    // one that looks alike.
    const auto puces = r.findChildren<QWidget *>("Facette");
    ASSERT_EQ(puces.size(), 1);
    r.setFacettes({{"Finis", 0xE14B, [&] {
                        appels << "nouvelle";
                        // The chip goes away while its own button is still handling the click, so
                        // the widget has to survive until the click returns.
                        r.setFacettes({}); // an action that takes its own chip away
                    }}});
    EXPECT_EQ(r.findChildren<QWidget *>("Facette"), puces) << "the same chip";
    EXPECT_TRUE(retirer("Finis"));
    EXPECT_EQ(appels, QStringList{"nouvelle"});
    // Chips are counted after a turn of the event loop, which gives their removal time to finish.
    QCoreApplication::processEvents();
    EXPECT_TRUE(r.findChildren<QWidget *>("Facette").isEmpty());
    EXPECT_EQ(r.badge(), "");
    // After the row has been emptied, a new label must get a working chip with its own action.
    r.setFacettes({{"Bientôt finis", 0xE14B, [&] { appels << "autre"; }}});
    EXPECT_TRUE(retirer("Bientôt finis"));
    EXPECT_EQ(appels, (QStringList{"nouvelle", "autre"}));
}

TEST(SelecteurVue, ReportsEveryPress)
{
    SelecteurVue s(TypeVue::liste);
    QList<TypeVue> recues;
    QObject::connect(&s, &SelecteurVue::change, [&](TypeVue v) { recues << v; });
    // The list view is already current, yet pressing it is still reported. A screen must therefore
    // accept a change to the view it has.
    s.bouton(TypeVue::liste)->click();
    s.bouton(TypeVue::cartes)->click();
    EXPECT_EQ(recues, (QList<TypeVue>{TypeVue::liste, TypeVue::cartes}));
    EXPECT_EQ(s.vue(), TypeVue::cartes);
}

TEST(TableauBureau, TheLastRowScrollsUpTo48AboveTheBottom)
{
    TableauBureau t(kColonnesTableau);
    QList<LigneTableau> lignes;
    // Thirty rows are far more than 400 px can hold, so the table has to scroll.
    for (int i = 0; i < 30; ++i)
        lignes.append(ligne(QString::number(i), {QStringLiteral("Produit %1").arg(i), i}));
    t.setLignes(lignes);
    t.resize(800, 400);
    t.show();
    QCoreApplication::processEvents();
    QScrollBar *barre = t.vue()->verticalScrollBar();
    barre->setValue(barre->maximum());
    QCoreApplication::processEvents();
    const QModelIndex derniere = t.vue()->model()->index(29, 0);
    // bottom() is the last pixel inside the rectangle, hence the extra 1. In a viewport 400 px
    // high, a bottom of 351 leaves the pixels 352 to 399 free, which is 48.
    EXPECT_EQ(t.vue()->viewport()->height() - t.vue()->visualRect(derniere).bottom() - 1, 48);

    t.setLignes({ligne("seule", {"Seule", 1})}); // fits: no scrolling at all
    QCoreApplication::processEvents();
    // The room under the last row must not by itself make a short list scroll.
    EXPECT_EQ(barre->maximum(), 0);
}

// The figures' face gives every space a digit's width: an amount drawn in it whole reads "1  000  F"
// where the till shows "1 000 F". The gap a separator adds, measured on screen against the same
// figures without it, must stay within a normal space.
TEST(TableauBureau, AmountGapsAreNoWiderThanANormalSpace)
{
    const QChar etroit(0x202F);
    TableauBureau t({{.titre = "Montant", .flex = 1}});
    // The same figures with no separator, marked as figures so that they are drawn in the same
    // face as the amount above.
    Cellule sansEspace(QStringLiteral("1000"));
    sansEspace.chiffres = true;
    LigneTableau montant = ligne("a", {});
    montant.cellules = {Cellule::montant(1000, true)};
    LigneTableau serre = ligne("b", {});
    serre.cellules = {sansEspace};
    t.setLignes({montant, serre});
    t.resize(400, 200);
    t.show();
    // Captures the viewport and not the whole table, because visualRect() gives viewport
    // coordinates and can then be used on the image as it is.
    const QImage table = Kovalu::Testing::capture(*t.vue()->viewport(), "montant_tableau").toImage();
    // Trims the row's edges, so that ink there is not taken for a digit.
    const auto zone = [&](int rang) {
        return t.vue()->visualRect(t.filtre()->index(rang, 0)).adjusted(4, 12, -4, -12);
    };

    auto label = [](const QString &texte) {
        auto *l = new Kovalu::Shared::LibelleMontant(texte);
        Kovalu::Theme::appliquerStyle(l, Kovalu::Theme::Styles::chiffresGrand());
        l->setStyleSheet("background: white");
        l->setAutoFillBackground(true);
        return l;
    };
    QWidget page;
    page.setStyleSheet("background: white");
    auto *total = label(QStringLiteral("1") + etroit + QStringLiteral("000"));
    auto *sansGroupe = label(QStringLiteral("1000"));
    // The page takes ownership of both labels, which were created without a parent. They are added
    // before it is shown and so appear with it.
    total->setParent(&page);
    sansGroupe->setParent(&page);
    total->setGeometry(0, 0, 300, 60);
    sansGroupe->setGeometry(0, 60, 300, 60);
    page.resize(300, 120);
    page.show();
    const QImage totaux = Kovalu::Testing::capture(page, "total_encaisse").toImage();

    // Holds its image by reference; both images live until the end of the test. The size is the
    // one at which a normal space is measured.
    struct Cas {
        const char *nom;
        const QImage &image;
        QRect avecEspace;
        QRect sansEspace;
        qreal taille;
    };
    const Cas cas[] = {
        {"desktop table cell", table, zone(0), zone(1), 14},
        {"history total", totaux, QRect(0, 8, 300, 44), QRect(0, 68, 300, 44), 34},
    };
    for (const Cas &c : cas) {
        const QList<int> avec = blancsEntreEncre(c.image, c.avecEspace);
        const QList<int> sans = blancsEntreEncre(c.image, c.sansEspace);
        ASSERT_FALSE(avec.isEmpty()) << c.nom;
        ASSERT_FALSE(sans.isEmpty()) << c.nom;
        // Subtracting the gap of the plain "1000" cancels the blank that the two digits leave
        // around themselves. A gap of 8 px against 3 means that the separator adds 5.
        const int ajout = avec.first() - sans.first(); // between the "1" and the first "0"
        const qreal espace = QFontMetricsF(Kovalu::Theme::textFontPx(c.taille)).horizontalAdvance(u' ');
        // A separator that adds nothing would pass the upper limit, so the lower one is checked
        // too. The extra pixel above allows for counting in whole pixels.
        EXPECT_GT(ajout, 0) << c.nom;
        EXPECT_LE(ajout, espace + 1) << c.nom << ": the separator adds " << ajout << " px, a space is " << espace;
    }
}

namespace {

// The longest run of inked pixels along one pixel row of `zone`.
int plusLongTrait(const QImage &image, const QRect &zone)
{
    int meilleur = 0;
    for (int y = zone.top(); y <= zone.bottom(); ++y) {
        // Starts again on each pixel row, so runs on different rows are never joined.
        int suite = 0;
        for (int x = zone.left(); x <= zone.right(); ++x) {
            // A lighter pixel ends the run: two inked pixels, a gap and three more give 3, not 5.
            suite = qGray(image.pixel(x, y)) < 200 ? suite + 1 : 0;
            meilleur = std::max(meilleur, suite);
        }
    }
    return meilleur;
}

} // namespace

// A struck cell carries one line across its whole text, digit groups and their gaps included;
// glyphs alone never ink a row that long.
TEST(TableauBureau, AStruckCellIsCrossedFromEndToEnd)
{
    // Equal flex puts the border between the two columns at half the row, where the measured zones
    // are split below.
    TableauBureau t({{.titre = "Article", .flex = 1}, {.titre = "Montant", .flex = 1, .aDroite = true}});
    // Builds two rows that differ in the struck flag alone, so a long run in the second can be put
    // down to the line.
    const auto rangee = [](const QString &id, bool barre) {
        LigneTableau l = ligne(id, {});
        Cellule texte(QStringLiteral("Riz parfumé"));
        Cellule montant = Cellule::montant(125000, true);
        texte.barre = montant.barre = barre;
        l.cellules = {texte, montant};
        return l;
    };
    t.setLignes({rangee("simple", false), rangee("barree", true)});
    t.resize(600, 200);
    t.show();
    const QImage image = Kovalu::Testing::capture(*t.vue()->viewport(), "cellules_barrees").toImage();
    // Drops 8 px above and below, since a line along the row's edge would count as a long run.
    const QRect rangee0 = t.vue()->visualRect(t.filtre()->index(0, 0)).adjusted(0, 8, 0, -8);
    const QRect rangee1 = t.vue()->visualRect(t.filtre()->index(1, 0)).adjusted(0, 8, 0, -8);
    const int moitie = rangee0.width() / 2;
    const QFont chiffres = Kovalu::Theme::monoFontPx(14);
    const struct {
        const char *nom;
        QRect simple;
        QRect barree;
        qreal largeur;
    } cas[] = {
        {"text", rangee0.adjusted(0, 0, -moitie, 0), rangee1.adjusted(0, 0, -moitie, 0),
         QFontMetricsF(Kovalu::Theme::textFontPx(14)).horizontalAdvance(QStringLiteral("Riz parfumé"))},
        {"amount", rangee0.adjusted(moitie, 0, 0, 0), rangee1.adjusted(moitie, 0, 0, 0),
         Kovalu::Shared::AmountText::largeur(Cellule::montant(125000, true).texte, chiffres)},
    };
    for (const auto &c : cas) {
        // The limits are far apart on purpose. For a text 84 px wide, the plain cell must stay
        // under 28 and the struck one reach 82, so small font differences do not matter.
        EXPECT_LT(plusLongTrait(image, c.simple), c.largeur / 3) << c.nom;
        EXPECT_GE(plusLongTrait(image, c.barree), c.largeur - 2) << c.nom;
    }
}

// A cell's tooltip shows over that cell only, in every row; a cell without one shows none.
TEST(TableauBureau, ACellsTooltipShowsOverItsCell)
{
    TableauBureau t({{.titre = "Articles", .flex = 1}, {.titre = "Montant", .flex = 1, .aDroite = true}});
    LigneTableau l = ligne("a", {});
    Cellule articles(QStringLiteral("2 × Riz parfumé, 1 × Huile Dinor, 3 × Savon"));
    articles.infobulle = articles.texte;
    l.cellules = {articles, Cellule::montant(4200, true)};
    t.setLignes({l});
    t.resize(600, 200);
    t.show();
    QCoreApplication::processEvents();
    const QModelIndex index = t.filtre()->index(0, 0);
    // Only the rectangle is filled in, which the delegate needs to work out the column under the
    // pointer.
    QStyleOptionViewItem option;
    option.rect = t.vue()->visualRect(index);
    // Hands the delegate a tooltip event directly, with no real hovering or delay, and returns
    // whether it was handled.
    const auto survoler = [&](int x) {
        const QPoint point(x, option.rect.center().y());
        QHelpEvent bulle(QEvent::ToolTip, point, t.vue()->viewport()->mapToGlobal(point));
        return t.vue()->itemDelegate()->helpEvent(&bulle, t.vue(), option, index);
    };
    // The row is split in halves, so 40 px from the left is over the articles and 40 px from the
    // right is over the amount.
    EXPECT_TRUE(survoler(option.rect.left() + 40));
    EXPECT_EQ(QToolTip::text(), articles.texte);
    EXPECT_FALSE(survoler(option.rect.right() - 40)) << "the amount has no tooltip";
    // The tooltip belongs to the whole application and would otherwise stay up after this test.
    QToolTip::hideText();
}

// When the chips need more than their share of the box, their names give way, and when even
// their shortest names do not fit, the strip ends after the last whole chip: a remove cross is
// either wholly in sight or scrolled away, never cut.
TEST(RechercheFacettes, NoRemoveCrossIsCutWhenTheBandRunsOut)
{
    RechercheFacettes r({.indication = "Chercher", .onFiltres = [] {}});
    r.setFacettes({{"Du 01/03/2026 au 31/03/2026", 0xE14B, [] {}},
                   {"Caissier : Awa Koné-Traoré", 0xE7FD, [] {}},
                   {"Avec les articles rapportés", 0xE72C, [] {}}});
    r.show();
    // The number of crosses that must be wholly in sight at each width. 900 and 600 px show all
    // three; below that the strip gives up whole chips.
    const struct {
        int largeur;
        int vues;
    } cas[] = {{900, 3}, {600, 3}, {420, 2}, {300, 1}};
    for (const auto &c : cas) {
        r.resize(c.largeur, 48);
        QCoreApplication::processEvents();
        int vues = 0;
        for (QToolButton *b : r.findChildren<QToolButton *>()) {
            // The search box has other tool buttons, such as the filter and clear ones, which are
            // not in the strip.
            if (!b->accessibleName().startsWith("Retirer le filtre"))
                continue;
            QWidget *bande = b->parentWidget();
            // Climbs to the scroll area, whose viewport is the window through which the chips are
            // seen.
            while (bande && !qobject_cast<QScrollArea *>(bande))
                bande = bande->parentWidget();
            ASSERT_NE(bande, nullptr);
            const QRect fenetre = static_cast<QScrollArea *>(bande)->viewport()->rect();
            // Mapping to the viewport takes the scroll position into account, so a chip scrolled
            // away falls outside the window's rectangle.
            const QRect place(b->mapTo(static_cast<QScrollArea *>(bande)->viewport(), QPoint(0, 0)), b->size());
            // Wholly inside or wholly outside both pass; a partial overlap is a cut cross.
            EXPECT_TRUE(fenetre.contains(place) || !fenetre.intersects(place))
                << c.largeur << " px, cut: " << b->accessibleName().toStdString();
            vues += fenetre.contains(place) ? 1 : 0;
        }
        EXPECT_EQ(vues, c.vues) << c.largeur << " px";
    }
}
