// The home charts: what they say about the chosen day and hour, how they are laid out, and what
// they paint (bar heights, the average line, the ring's colours), read back from rendered images.
#include "features/dashboard/graphiques/anneau.h"
#include "features/dashboard/graphiques/barres.h"
#include "features/dashboard/graphiques/graphiques_accueil.h"

#include "shared/modes_paiement.h"
#include "shared/theme/colors.h"
#include "shared/theme/couleurs_rayons.h"

#include "support/captures.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QTest>

#include <numbers>
#include "support/print_to.h"

using namespace Kovalu;
using namespace Kovalu::Dashboard;
using namespace Qt::StringLiterals;

namespace {

namespace Couleurs = Theme::Couleurs;

// One entry per pair (amount, number of sales), on consecutive days that end on `dernier`. The
// offset i - n + 1 puts the oldest day at index 0: with 7 values ending on 1 June, index 0 is 6
// days earlier, 26 May, and index 6 is 1 June itself. An empty list gives no day.
std::vector<JourVentes> jours(const QDate &dernier, std::vector<std::pair<double, int>> valeurs)
{
    std::vector<JourVentes> resultat;
    const int n = int(valeurs.size());
    for (int i = 0; i < n; ++i)
        resultat.push_back({dernier.addDays(i - n + 1).startOfDay(), valeurs[size_t(i)].first, valeurs[size_t(i)].second});
    return resultat;
}

// The order cash, telephone, credit matters: the ring gives a share the colour of its position,
// not of its label.
std::vector<Part> paiements(double especes, double mobile, double credit)
{
    return {{u"Espèces"_s, especes}, {u"Par téléphone"_s, mobile}, {u"À crédit"_s, credit}};
}

// A week from Monday 26 May to Sunday 1 June 2025.
Tendances semaine()
{
    Tendances t;
    t.jours = jours(QDate(2025, 6, 1), {{1000, 1}, {0, 0}, {3000, 2}, {500, 1}, {0, 0}, {2000, 3}, {4000, 5}});
    // The totals agree with the days above: the amounts add up to 10 500 and the sales to 12.
    // Against 8 400 before, that is 25 % more, the figure several tests expect; a change to one
    // day has to be carried over here.
    t.caPeriode = 10500;
    t.caPrecedent = 8400;
    t.nbVentesPeriode = 12;
    t.nbVentesPrecedent = 10;
    t.paiements = paiements(0, 0, 0);
    return t;
}

// A missing label gives a text no card shows, so the comparison fails with a readable message
// instead of dereferencing null.
QString texte(QWidget *racine, const char *nom)
{
    auto *l = racine->findChild<QLabel *>(QString::fromLatin1(nom));
    return l ? l->text() : u"<absent>"_s;
}

Barres *barresDe(QWidget *carte)
{
    return carte->findChild<Barres *>();
}

// The assertion needs the bar's child object to exist. Being inside a helper, it leaves only this
// function when it fails: the calling test goes on, without the click.
void toucherBarre(Barres *barres, int index)
{
    ASSERT_TRUE(barres->findChild<QObject *>(u"barre-%1"_s.arg(index)));
    // Low in the column, under the bar itself: a press anywhere in the column chooses it.
    QTest::mouseClick(barres, Qt::LeftButton, {}, QPoint(int(barres->colonne(index).center().x()), barres->height() - 2));
}

// Shown at `largeur`, as tall as it asks to be.
void montrer(QWidget &w, int largeur)
{
    // Two passes: the width is applied and laid out first, then the height is read from sizeHint,
    // so that it takes account of any text wrapped at that width.
    w.resize(largeur, 400);
    w.show();
    QApplication::processEvents();
    w.resize(largeur, w.sizeHint().height());
    QApplication::processEvents();
}

// Only DrawChildren is passed, which leaves out the window background. What the widget doesn't
// paint itself stays transparent, so tests can tell a painted pixel from an untouched one.
QImage rendu(QWidget &w)
{
    QImage image(w.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    w.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

} // namespace

TEST(Pourcent, EntierDesDixSinonUneDecimale)
{
    // The sign is dropped: -12.6 gives 13, the direction being left to the caller. The number of
    // decimals is chosen before rounding: 9.96 is under 10, so it keeps one decimal and reads
    // 10,0, while 10 itself reads 10. Halves go up: 3.25 gives 3,3 and 10.5 gives 11.
    const struct {
        double valeur;
        const char *texte;
    } cas[] = {{12.6, "13"}, {-12.6, "13"}, {3.25, "3,3"}, {0, "0,0"}, {9.96, "10,0"}, {10, "10"}, {9.5, "9,5"}, {10.5, "11"}};
    for (const auto &c : cas)
        EXPECT_EQ(pourcent(c.valeur), QString::fromUtf8(c.texte)) << c.valeur;
}

TEST(PlageHeures, HeuresMontreesEtPointe)
{
    // Spreads a few (hour, count) pairs over the 24 hours of a day, the others staying at 0.
    const auto heures = [](std::initializer_list<std::pair<int, int>> comptes) {
        std::array<int, 24> h{};
        for (const auto &[heure, n] : comptes)
            h[size_t(heure)] = n;
        return h;
    };
    // The expected values are the first hour shown, the last one and the busiest. The range is 8
    // to 20 at least, and sales at 6 and 22 widen it at both ends. Three hours tied at 4 sales
    // give the earliest, 9. With no sale at all, the busiest hour falls back on the first one
    // shown, 8.
    const struct {
        const char *cas;
        std::array<int, 24> heures;
        PlageHeures attendu;
    } cas[] = {
        {"entre 10 et 14", heures({{10, 2}, {12, 5}, {14, 1}}), {8, 20, 12}},
        {"6 et 22", heures({{6, 1}, {22, 3}}), {6, 22, 22}},
        {"égalité : la plus tôt", heures({{9, 4}, {11, 4}, {17, 4}}), {8, 20, 9}},
        {"rien", heures({}), {8, 20, 8}},
    };
    for (const auto &c : cas)
        EXPECT_EQ(plageHeures(c.heures), c.attendu) << c.cas;
}

TEST(LibelleJour, InitialesSurUneSemaineRepersTousLesSeptJoursSurUnMois)
{
    // Seven days ending on a Sunday start on a Monday, hence the initials from L to D.
    const auto semaine = jours(QDate(2025, 6, 1), std::vector<std::pair<double, int>>(7));
    QStringList initiales;
    for (int i = 0; i < 7; ++i)
        initiales << libelleJour(semaine, i);
    EXPECT_EQ(initiales.join(u' '), u"L M M J V S D"_s);

    // Index 0 is 26 November and index 29 is 25 December. The marks go back in steps of seven from
    // the last day, which has none itself: 29 - 7 = 22 is 18/12, then 15, 8 and 1. The other days
    // give an empty text.
    const auto mois = jours(QDate(2025, 12, 25), std::vector<std::pair<double, int>>(30));
    QStringList reperes;
    for (int i = 0; i < 30; ++i)
        if (!libelleJour(mois, i).isEmpty())
            reperes << u"%1:%2"_s.arg(i).arg(libelleJour(mois, i));
    EXPECT_EQ(reperes.join(u' '), u"1:27/11 8:4/12 15:11/12 22:18/12"_s);
}

// The card opens on the last day, index 6, with its 4 000 F. The average divides the period's
// total by the number of days, those without a sale included: 10 500 / 7 = 1 500.
TEST(CarteJours, LeJourChoisiSeDecritEtPasseEnAmbre)
{
    Tendances t = semaine();
    GraphiquesAccueil graphiques(t, u"mois"_s);
    montrer(graphiques, 500);
    auto *carte = graphiques.findChild<QWidget *>(u"graphique-jours"_s);
    ASSERT_TRUE(carte);
    EXPECT_EQ(texte(carte, "jours-titre"), u"Ventes des 7 derniers jours"_s);
    EXPECT_EQ(texte(carte, "jours-date"), u"Aujourd’hui"_s);
    EXPECT_EQ(texte(carte, "jours-montant"), u"4\u00A0000\u00A0F"_s);
    EXPECT_EQ(texte(carte, "jours-evolution"), u"<b>25\u00A0% de plus </b>que le mois dernier"_s);
    EXPECT_EQ(texte(carte, "jours-moyenne"), u"Moyenne : 1\u00A0500\u00A0F par jour"_s);
    Testing::capture(graphiques, u"graphiques_semaine_500"_s);

    Barres *barres = barresDe(carte);
    const struct {
        int barre;
        const char *date;
        const char *ventes;
    } cas[] = {{0, "Lundi 26", "1 vente"}, {1, "Mardi 27", "aucune vente"}, {5, "Samedi 31", "3 ventes"}};
    // A click has to reach both sides: the card's labels, and the selection held in the bars' own
    // options, which decides the highlight.
    for (const auto &c : cas) {
        toucherBarre(barres, c.barre);
        EXPECT_EQ(texte(carte, "jours-date"), QString::fromUtf8(c.date)) << c.barre;
        EXPECT_EQ(texte(carte, "jours-ventes"), QString::fromUtf8(c.ventes)) << c.barre;
        EXPECT_EQ(barres->options().selection, c.barre);
    }
    // Bar 6 was the one chosen on opening, so checking it shows that the highlight moves away from
    // the old bar as well as onto the new one. Bar 0 has an amount above 0, so its middle lies
    // well inside the painted area.
    toucherBarre(barres, 0);
    const QImage image = rendu(*barres);
    const QPointF milieu0 = barres->barre(0).center();
    const QPointF milieu6 = barres->barre(6).center();
    EXPECT_EQ(QColor(image.pixel(milieu0.toPoint())), Theme::couleur(Couleurs::ambre));
    EXPECT_NE(QColor(image.pixel(milieu6.toPoint())), Theme::couleur(Couleurs::ambre));

    // A new record of the same period keeps the day chosen; a shorter one clamps it.
    t.jours[0].nbVentes = 2;
    graphiques.setTendances(t, u"mois"_s);
    EXPECT_EQ(texte(carte, "jours-ventes"), u"2 ventes"_s);
    // With no day left there is no index to clamp the choice to, so the card has to hide the
    // description rather than read an entry of an empty list.
    t.jours.resize(0);
    graphiques.setTendances(t, u"mois"_s);
    // isVisibleTo tells whether the label would show if the card did, so the answer doesn't depend
    // on the window being on screen.
    EXPECT_FALSE(carte->findChild<QLabel *>(u"jours-date"_s)->isVisibleTo(carte));
}

TEST(CarteJours, SurUnMoisLaDateCourteEtSansEvolutionPasDeComparaison)
{
    Tendances t;
    // Thirty equal days, the last one on 25 December, so index 28 is Wednesday 24. Over a month a
    // weekday name alone would be ambiguous, hence the short date expected below. No previous
    // takings are given, so there is nothing to compare with and the change has to be hidden.
    t.jours = jours(QDate(2025, 12, 25), std::vector<std::pair<double, int>>(30, {1000, 1}));
    t.caPeriode = 30000;
    t.paiements = paiements(0, 0, 0);
    GraphiquesAccueil graphiques(t, u"semaine"_s);
    montrer(graphiques, 1280);
    auto *carte = graphiques.findChild<QWidget *>(u"graphique-jours"_s);
    EXPECT_EQ(texte(carte, "jours-titre"), u"Ventes des 30 derniers jours"_s);
    EXPECT_FALSE(carte->findChild<QLabel *>(u"jours-evolution"_s)->isVisibleTo(carte));
    toucherBarre(barresDe(carte), 28);
    EXPECT_EQ(texte(carte, "jours-date"), u"Mer. 24 déc."_s);
    Testing::capture(graphiques, u"graphiques_mois_1280"_s);
}

TEST(Barres, HauteursLigneMoyenneEtJoursANul)
{
    const QColor vert = Theme::couleur(Couleurs::vert);
    // Heights are in proportion to the largest value: 50 out of 100 over 130 pixels gives 65, and
    // 100 gives the full 130. A value of 0 still gets 2 pixels, so the day stays visible. The
    // average of 50 follows the same scale and lands at 65 too.
    Barres barres({.valeurs = {0, 50, 100}, .couleur = [vert](int, double, double) { return vert; },
                   .hauteurGraphique = 130, .moyenne = 50});
    barres.resize(300, barres.sizeHint().height());
    EXPECT_EQ(barres.barre(0).height(), 2);
    EXPECT_EQ(barres.barre(1).height(), 65);
    EXPECT_EQ(barres.barre(2).height(), 130);
    ASSERT_TRUE(barres.hauteurMoyenne());
    EXPECT_EQ(*barres.hauteurMoyenne(), 65);
    QImage image = rendu(barres);
    // Inside the tallest bar above the line, and the line's own row outside every bar.
    EXPECT_EQ(QColor(image.pixel(250, 30)), vert);
    EXPECT_EQ(QColor(image.pixel(250, 130 - 70)), vert);
    // The top left corner is above the first bar, only 2 pixels high at the bottom, so nothing is
    // painted there and it can stand for the background.
    const QRgb fond = image.pixel(0, 0);
    EXPECT_EQ(image.pixel(50, 40), fond) << "above the empty first bar";
    const QColor ligne(image.pixel(50, 65));
    EXPECT_NEAR(ligne.red(), 0xFF, 8);
    EXPECT_NEAR(ligne.green(), 0xC3, 8);
    EXPECT_NEAR(ligne.blue(), 0x5A, 30);
    EXPECT_EQ(image.pixel(50, 67), fond) << "2 high";
    EXPECT_EQ(image.pixel(50, 62), fond);

    // All values at 0 leave no maximum to scale by. The bars must keep their 2 pixels instead of a
    // height born of a division by zero, and an average of 0 draws no line.
    barres.setOptions({.valeurs = {0, 0, 0}, .couleur = [vert](int, double, double) { return vert; },
                       .hauteurGraphique = 130, .moyenne = 0});
    EXPECT_FALSE(barres.hauteurMoyenne());
    image = rendu(barres);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(barres.barre(i).height(), 2) << i;
        EXPECT_EQ(image.pixel(barres.barre(i).center().toPoint() + QPoint(0, -10)), fond) << i;
        EXPECT_EQ(QColor(image.pixel(barres.barre(i).center().toPoint())), vert) << i;
    }

    // The keyboard moves the choice along the bars.
    int choisi = -1;
    // These options replace the earlier ones entirely: fields not named go back to their defaults,
    // the average included. From bar 1, the left arrow asks for bar 0, and End asks for the last
    // one, 2, wherever the choice stood.
    barres.setOptions({.valeurs = {1, 2, 3}, .selection = 1, .surChoix = [&](int i) { choisi = i; }});
    QTest::keyClick(&barres, Qt::Key_Left);
    EXPECT_EQ(choisi, 0);
    QTest::keyClick(&barres, Qt::Key_End);
    EXPECT_EQ(choisi, 2);
}

// Until an hour is touched, the text names the busiest one; afterwards it describes the hour
// chosen. Bars start at 8 h, so a bar's index is its hour minus 8: bar 2 is 10 h, bar 4 is 12 h,
// the peak, and bar 6 is 14 h.
TEST(CarteHeures, LaPointeSaufHeureChoisie)
{
    Tendances t = semaine();
    t.heures[10] = 2;
    t.heures[12] = 5;
    t.heures[14] = 1;
    GraphiquesAccueil graphiques(t, u"mois"_s);
    montrer(graphiques, 500);
    auto *carte = graphiques.findChild<QWidget *>(u"graphique-heures"_s);
    ASSERT_TRUE(carte);
    EXPECT_EQ(texte(carte, "heures-texte"), u"Le plus de clients : <b>12 h – 13 h</b>"_s);
    Barres *barres = barresDe(carte);
    EXPECT_EQ(barres->options().valeurs.size(), 13u) << "8 h to 20 h";
    toucherBarre(barres, 2);
    EXPECT_EQ(texte(carte, "heures-texte"), u"<b>10 h – 11 h</b> : 2 ventes"_s);
    toucherBarre(barres, 6);
    EXPECT_EQ(texte(carte, "heures-texte"), u"<b>14 h – 15 h</b> : 1 vente"_s);
    // The peak stays amber whichever hour is chosen.
    const QImage image = rendu(*barres);
    EXPECT_EQ(QColor(image.pixel(barres->barre(4).center().toPoint())), Theme::couleur(Couleurs::ambre));
    EXPECT_NE(QColor(image.pixel(barres->barre(6).center().toPoint())), Theme::couleur(Couleurs::ambre));
}

TEST(Anneau, PartsEcartsEtCouleurs)
{
    const std::vector<QColor> couleurs{Theme::couleur(Couleurs::vert), Theme::couleur(0xFF1F5FA8),
                                       Theme::couleur(Couleurs::ambreFonce)};
    // Angles start at three o'clock and grow clockwise, so -π/2 is twelve o'clock. Two equal
    // shares take π each, and 0.02 is taken off both ends of an arc: it starts 0.02 later and
    // spans π - 0.04. The share at 0 yields no arc at all.
    const auto deux = Anneau::arcs({30000, 30000, 0}, couleurs);
    ASSERT_EQ(deux.size(), 2u);
    EXPECT_NEAR(deux[0].debut, -std::numbers::pi / 2 + 0.02, 1e-9);
    EXPECT_NEAR(deux[0].etendue, std::numbers::pi - 0.04, 1e-9);
    EXPECT_NEAR(deux[1].debut, std::numbers::pi / 2 + 0.02, 1e-9);
    // Here the only arc left comes from index 1. It must keep the second colour, although it is
    // first in the result, and it has no gap since it has no neighbour.
    const auto une = Anneau::arcs({0, 500, 0}, couleurs);
    ASSERT_EQ(une.size(), 1u);
    EXPECT_NEAR(une[0].etendue, 2 * std::numbers::pi, 1e-9) << "a single share closes the ring";
    EXPECT_EQ(une[0].couleur, couleurs[1]) << "the colour of its position";
    EXPECT_TRUE(Anneau::arcs({0, 0, 0}, couleurs).empty());

    Anneau anneau({30000, 30000, 0}, couleurs);
    // The centre is at 58, so the points 50 away from it fall in the middle of the stroke. At that
    // radius a gap of 0.02 on either side of six o'clock is about 2 pixels wide: the pixel
    // straight below the centre is in it, and (67, 107), some 9 pixels to the right, is already in
    // the first arc.
    anneau.resize(116, 116);
    const QImage image = rendu(anneau);
    // Cash from twelve o'clock to six on the right, the telephone on the left, mid-stroke (radius 50).
    EXPECT_EQ(QColor(image.pixel(58 + 50, 58)), couleurs[0]);
    EXPECT_EQ(QColor(image.pixel(58 - 50, 58)), couleurs[1]);
    EXPECT_EQ(image.pixel(58, 58), image.pixel(0, 0)) << "the ring's hole";
    EXPECT_EQ(QColor(image.pixel(58, 58 + 50)), QColor::fromRgba(Anneau::kVide)) << "the gap at six o'clock";
    EXPECT_EQ(QColor(image.pixel(67, 107)), couleurs[0]) << "just before six o'clock";
}

TEST(GraphiquesAccueil, CartesSelonLeurContenu)
{
    Tendances t = semaine();
    EXPECT_FALSE(GraphiquesAccueil(t, u"mois"_s).findChild<QWidget *>(u"graphique-paiements"_s)) << "all three at 0";

    t.paiements = paiements(30000, 30000, 0);
    // Three ways to get a colour: "Autres rayons" has a fixed one, "Boissons" has none of its own
    // and falls back on one worked out from its name, and "Riz" brings its own. The rows keep this
    // order, which the checks on the tracks rely on.
    t.rayons = {{u"Autres rayons"_s, 1000}, {u"Boissons"_s, 3000}, {u"Riz"_s, 2000, QColor(0x123456)}};
    // Quantities 0, 1 and 3 cover the French plural, which starts at 2: "0 vendu" and "1 vendu",
    // but "3 vendus".
    t.produits = {{u"Savon"_s, 500, std::nullopt, 0}, {u"Riz 5 kg"_s, 3000, std::nullopt, 1}, {u"Sucre"_s, 900, std::nullopt, 3}};
    t.nbVentesPeriode = 0;
    t.caPeriode = 0;
    t.nbVentesPrecedent = 0;
    GraphiquesAccueil graphiques(t, u"mois"_s);
    montrer(graphiques, 500);
    QApplication::processEvents();

    auto *paie = graphiques.findChild<QWidget *>(u"graphique-paiements"_s);
    ASSERT_TRUE(paie);
    EXPECT_EQ(texte(paie, "anneau-part"), u"50\u202F%"_s);
    EXPECT_EQ(texte(paie, "anneau-libelle"), u"espèces"_s);
    {
        // Parts of both signs that sum to next to nothing: no share past every number.
        Tendances presqueRien = t;
        // The two large parts cancel out and the sum is 1e-300. Dividing 1e300 by it would
        // overflow to infinity, so the card has to show 0 % instead.
        presqueRien.paiements = paiements(1e300, -1e300, 1e-300);
        GraphiquesAccueil autres(presqueRien, u"mois"_s);
        EXPECT_EQ(texte(autres.findChild<QWidget *>(u"graphique-paiements"_s), "anneau-part"), u"0\u202F%"_s);
    }

    auto *rayons = graphiques.findChild<QWidget *>(u"graphique-rayons"_s);
    ASSERT_TRUE(rayons);
    const auto pistes = rayons->findChildren<QWidget *>(u"piste"_s);
    ASSERT_EQ(pistes.size(), 3);
    // Two pixels from the left edge, the point is within the filled part of even the shortest bar,
    // so it gives the fill's colour and not the track's.
    const auto remplissage = [](QWidget *piste) { return QColor(rendu(*piste).pixel(2, 5)); };
    EXPECT_EQ(remplissage(pistes[0]), Theme::couleur(Couleurs::encreLegere));
    EXPECT_EQ(remplissage(pistes[1]), Theme::couleurDeSecours(u"Boissons"_s));
    EXPECT_EQ(remplissage(pistes[2]), QColor(0x123456));

    auto *produits = graphiques.findChild<QWidget *>(u"graphique-produits"_s);
    ASSERT_TRUE(produits);
    QStringList sousTitres;
    for (auto *l : produits->findChildren<QLabel *>(u"sous-titre"_s))
        sousTitres << l->text();
    EXPECT_EQ(sousTitres, (QStringList{u"0 vendu"_s, u"1 vendu"_s, u"3 vendus"_s}));

    // No sale in either period: no average basket and no change on the figures.
    auto *panier = graphiques.findChild<QWidget *>(u"chiffre-panier"_s);
    EXPECT_EQ(texte(panier, "valeur"), u"—"_s);
    EXPECT_FALSE(panier->findChild<QLabel *>(u"variation"_s));
    Testing::capture(graphiques, u"graphiques_cartes_500"_s);
}

// The average basket is 10 500 / 12 = 875. The best day is the one with the highest amount, Sunday
// 1 June with 4 000, and its amount goes in the note.
TEST(GraphiquesAccueil, ChiffresEtMeilleurJour)
{
    Tendances t = semaine();
    t.nbVentesPrecedent = 0;
    GraphiquesAccueil graphiques(t, u"mois"_s);
    auto *panier = graphiques.findChild<QWidget *>(u"chiffre-panier"_s);
    EXPECT_EQ(texte(panier, "valeur"), u"875\u00A0F"_s);
    EXPECT_FALSE(panier->findChild<QLabel *>(u"variation"_s)) << "nothing sold before";
    auto *meilleur = graphiques.findChild<QWidget *>(u"chiffre-meilleur-jour"_s);
    EXPECT_EQ(texte(meilleur, "valeur"), u"Dimanche"_s);
    EXPECT_EQ(texte(meilleur, "note"), u"4\u00A0000\u00A0F"_s);

    t.nbVentesPrecedent = 16; // 8 400 / 16 = 525 before, 875 now
    graphiques.setTendances(t, u"mois"_s);
    auto *ventes = graphiques.findChild<QWidget *>(u"chiffre-ventes"_s);
    EXPECT_EQ(texte(ventes, "variation"), u"25\u00A0%"_s);
    // The card is looked up again after a change of figures, so the test doesn't count on the
    // earlier widget still being there. (875 - 525) / 525 is 66.7 %, shown as 67.
    panier = graphiques.findChild<QWidget *>(u"chiffre-panier"_s);
    EXPECT_EQ(texte(panier, "variation"), u"67\u00A0%"_s);

    // This is the smallest positive double: divided by 16 sales it rounds to 0, so the basket
    // before is 0 even though neither the takings nor the sales are. Testing those two alone for
    // zero wouldn't prevent the division.
    t.caPrecedent = 5e-324; // sales before, worth next to nothing: no change, never +∞ %
    graphiques.setTendances(t, u"mois"_s);
    panier = graphiques.findChild<QWidget *>(u"chiffre-panier"_s);
    EXPECT_FALSE(panier->findChild<QLabel *>(u"variation"_s));
}

// The two widths sit on either side of the threshold: at 719 the cards are stacked at full width,
// at 720 they go in pairs. No product is given, so the departments' card is the odd one out and
// must not stretch over the whole row.
TEST(GraphiquesAccueil, DeuxCartesParRangeeDesSeptCentVingt)
{
    Tendances t = semaine();
    t.heures[12] = 3;
    t.paiements = paiements(1000, 0, 0);
    t.rayons = {{u"Boissons"_s, 3000}};
    for (const int largeur : {719, 720}) {
        GraphiquesAccueil graphiques(t, u"mois"_s);
        montrer(graphiques, largeur);
        auto *heures = graphiques.findChild<QWidget *>(u"graphique-heures"_s);
        auto *paie = graphiques.findChild<QWidget *>(u"graphique-paiements"_s);
        auto *rayons = graphiques.findChild<QWidget *>(u"graphique-rayons"_s);
        if (largeur == 720) {
            EXPECT_EQ(heures->y(), paie->y());
            EXPECT_EQ(heures->width(), paie->width());
            EXPECT_EQ(rayons->x(), heures->x()) << "alone on its row, in the left half";
            EXPECT_EQ(rayons->width(), heures->width());
            Testing::capture(graphiques, u"graphiques_720"_s);
        } else {
            EXPECT_LT(heures->y(), paie->y());
            EXPECT_EQ(paie->width(), largeur);
        }
    }
}
