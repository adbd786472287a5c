// The shop performance screen: its title, its period kept from one shop to the next, what it
// reads of a shop row (leniently) and what it says when the shop or the figures are missing.
#include "features/dashboard/dashboard.h"
#include "features/dashboard/donnees/tableau_de_bord.h"
#include "features/dashboard/performance_boutique.h"

#include "features/auth/auth.h"
#include "shared/champs.h"
#include "shared/etats.h"
#include "shared/ticket.h"

#include "support/captures.h"
#include "support/reduced_motion.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QTest>
#include <QVariantMap>
#include "support/print_to.h"

using namespace Kovalu;
using namespace Kovalu::Dashboard;
using namespace Qt::StringLiterals;

namespace {

// Text that isn't valid JSON gives an empty object rather than an error, so a typing mistake in a
// case looks like missing sections.
QJsonObject ligne(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Flattens the cash ticket into "label = value" lines, in the order of its rows, so one comparison
// checks the texts, their order and the absence of any extra row. The ticket has to exist: it is
// dereferenced unchecked.
QStringList caisse(QWidget *corps)
{
    QStringList lignes;
    for (auto *l : corps->findChild<QWidget *>(u"perf-caisse"_s)->findChildren<Shared::LigneTicket *>())
        lignes << l->libelle() + u" = "_s + l->valeur();
    return lignes;
}

QString textePerformance(QWidget *racine, const char *nom)
{
    auto *l = racine->findChild<QLabel *>(QString::fromLatin1(nom));
    return l ? l->text() : u"<absent>"_s;
}

} // namespace

TEST(CorpsPerformance, LectureDeLaLigneDeBoutique)
{
    const QString moins = u"\u2212"_s;
    // In the first case `sorties` is present, so it wins even at 0 and the 900 of `depenses` is
    // ignored; in the second it is absent and `depenses` is used. The split into cash and Mobile
    // Money shows only when both have an amount. The average needs at least one sale, hence none
    // in the second and fourth cases. Numbers are accepted as text, and unreadable text counts as
    // 0.
    const struct {
        const char *cas;
        const char *json;
        QStringList caisse;
        const char *ventes;
        bool moyenne;
    } cas[] = {
        {"espèces seules, sorties gagnent sur dépenses",
         R"({"chiffre_affaires":50000,"nb_ventes":4,"caisse":{"recettes_ventes":5000,"recettes_especes":5000,"recettes_mobile":0,"sorties":0,"depenses":900,"solde_net":5000}})",
         {u"Encaissé = +5\u00A0000\u00A0F"_s, u"Sorti de la caisse = 0\u00A0F"_s, u"Reste = 5\u00A0000\u00A0F"_s},
         "4", true},
        {"les deux modes, dettes remboursées, dépenses d'un ancien serveur",
         R"({"nb_ventes":0,"caisse":{"recettes_ventes":8000,"recettes_especes":5000,"recettes_mobile":3000,"dettes_encaissees":2000,"depenses":1500,"solde_net":-700}})",
         {u"Encaissé = +8\u00A0000\u00A0F"_s, u"   dont espèces = 5\u00A0000\u00A0F"_s, u"   dont Mobile Money = 3\u00A0000\u00A0F"_s,
          u"Dettes remboursées = +2\u00A0000\u00A0F"_s, u"Sorti de la caisse = "_s + moins + u"1\u00A0500\u00A0F"_s,
          u"Reste = -700\u00A0F"_s},
         "0", false},
        {"nombres en textes, 3.0 et texte illisible",
         R"({"chiffre_affaires":"12500.5","nb_ventes":3.0,"caisse":{"recettes_ventes":"12500","sorties":"abc","solde_net":"x"}})",
         {u"Encaissé = +12\u00A0500\u00A0F"_s, u"Sorti de la caisse = 0\u00A0F"_s, u"Reste = 0\u00A0F"_s},
         "3", true},
        {"sections absentes", R"({})",
         {u"Encaissé = +0\u00A0F"_s, u"Sorti de la caisse = 0\u00A0F"_s, u"Reste = 0\u00A0F"_s}, "0", false},
    };
    for (const auto &c : cas) {
        // The body comes back without a parent, so the test owns it and frees it at the end of
        // each turn.
        std::unique_ptr<QWidget> corps(corpsPerformance(ligne(c.json), u"ce mois"_s));
        EXPECT_EQ(caisse(corps.get()), c.caisse) << c.cas;
        EXPECT_EQ(textePerformance(corps.get(), "perf-ventes"), QString::fromLatin1(c.ventes)) << c.cas;
        EXPECT_EQ(bool(corps->findChild<QLabel *>(u"perf-moyenne"_s)), c.moyenne) << c.cas;
        EXPECT_EQ(textePerformance(corps.get(), "perf-vendu-titre"), u"Vendu ce mois"_s) << c.cas;
    }
    // 12 500.5 / 3 = 4 166.83, rounded to the nearest franc: 4 167.
    std::unique_ptr<QWidget> moyenne(corpsPerformance(ligne(R"({"chiffre_affaires":"12500.5","nb_ventes":3.0})"), {}));
    EXPECT_EQ(textePerformance(moyenne.get(), "perf-moyenne"), u"4\u00A0167\u00A0F"_s);
}

TEST(CorpsPerformance, CouleursDesChiffresQuiAlertent)
{
    // The colour is read from each label's palette, so nothing has to be shown or painted. A
    // negative profit turns amber; the positive one below stays white.
    std::unique_ptr<QWidget> corps(corpsPerformance(
        ligne(R"({"marge_nette":-300,"caisse":{"sorties":100,"solde_net":-50},"stock":{"nb_ruptures":1,"nb_alertes":0},"dettes":{"total_dettes":2000}})"),
        {}));
    const auto couleur = [&](const char *nom) {
        return corps->findChild<QLabel *>(QString::fromLatin1(nom))->palette().color(QPalette::WindowText);
    };
    EXPECT_EQ(couleur("perf-benefice"), Theme::couleur(Theme::Couleurs::ambre));
    std::unique_ptr<QWidget> positif(corpsPerformance(ligne(R"({"marge_nette":300})"), {}));
    EXPECT_EQ(positif->findChild<QLabel *>(u"perf-benefice"_s)->palette().color(QPalette::WindowText),
              Theme::couleur(Theme::Couleurs::blanc));
}

// Opens the real screen on canned figures: the override answers in place of the usual source and
// notes each period it is asked for. Members are destroyed in reverse order, so the screen goes
// before the container it uses, and the container before the figures and the list its lambda
// reaches through `this`. Keep them declared in this order.
class PerformanceTest : public ::testing::Test {
protected:
    Testing::ReducedMotion motion;
    // A test may change or reset this between two openings; the override reads it on each call,
    // and no value stands for an account without access to the figures.
    std::optional<QJsonObject> chiffres = ligne(R"({"boutiques":[{"boutique_id":"b1","boutique_nom":"Chez Awa","chiffre_affaires":90000,"nb_ventes":9}]})");
    QStringList periodes;
    std::unique_ptr<State::ProviderContainer> container = std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
        dashboardConsolideProvider.overrideWith([this](State::Ref &, QString periode) -> QCoro::Task<std::optional<QJsonObject>> {
            periodes << periode;
            std::optional<QJsonObject> copie = chiffres; // a member would be moved out
            co_return copie;
        }),
    });
    std::unique_ptr<QWidget> ecran;

    // Replaces the screen in place, so a reference returned earlier dangles as soon as this is
    // called again. `extra` is what the route carries besides the shop's id.
    QWidget &ouvrir(const QString &id, std::any extra = {})
    {
        Router::RouteState etat;
        etat.params.insert(u"id"_s, id);
        etat.extra = std::move(extra);
        ecran.reset(ecranPerformanceBoutique(*container, etat));
        ecran->resize(500, 900);
        ecran->show();
        // The figures arrive asynchronously. Either outcome ends the wait, the body or the empty
        // state, so the same helper serves shops that are found and those that aren't.
        Testing::waitUntil([this] {
            return ecran->findChild<QWidget *>(u"PerformanceBody"_s) || ecran->findChild<Shared::EtatVide *>();
        });
        return *ecran;
    }
};

TEST_F(PerformanceTest, TitreEtPeriodeGardeeDUneBoutiqueALAutre)
{
    // The title comes from the route's extra, not from the figures. Without an extra, or with a
    // map that lacks `nom`, the generic title is used, even though the figures do name shop b1.
    EXPECT_EQ(textePerformance(&ouvrir(u"b1"_s), "perf-titre"), u"Ma boutique"_s);
    EXPECT_EQ(textePerformance(&ouvrir(u"b1"_s, QVariantMap{{u"autre"_s, 1}}), "perf-titre"), u"Ma boutique"_s);
    QWidget &awa = ouvrir(u"b1"_s, QVariantMap{{u"nom"_s, u"Chez Awa"_s}});
    EXPECT_EQ(textePerformance(&awa, "perf-titre"), u"Chez Awa"_s);
    Testing::capture(awa, u"performance_boutique_500"_s);

    auto *selecteur = awa.findChild<Shared::SelecteurPilule *>(u"perf-periode"_s);
    EXPECT_EQ(selecteur->indexSelectionne(), 2);
    // The middle of the selector is its second choice, the week, so the index goes from 2 to 1 and
    // the figures are requested for "semaine".
    QTest::mouseClick(selecteur, Qt::LeftButton, {}, QPoint(selecteur->width() / 2, selecteur->height() / 2));
    EXPECT_TRUE(Testing::waitUntil([&] { return textePerformance(&awa, "perf-vendu-titre") == u"Vendu cette semaine"_s; }));
    EXPECT_TRUE(periodes.contains(u"semaine"_s));

    // A new screen on the same container opens on the week straight away: the period chosen lives
    // in the container, not in the screen that was just destroyed.
    QWidget &autre = ouvrir(u"b1"_s);
    EXPECT_EQ(autre.findChild<Shared::SelecteurPilule *>(u"perf-periode"_s)->indexSelectionne(), 1);
    EXPECT_TRUE(Testing::waitUntil([&] { return textePerformance(&autre, "perf-vendu-titre") == u"Vendu cette semaine"_s; }));
    ecran->resize(1280, 900);
    Testing::capture(*ecran, u"performance_boutique_1280"_s);
}

TEST_F(PerformanceTest, BoutiqueDisparueOuPersonneConnecte)
{
    // The figures list only b1, so b9 is a shop missing from an answer that did arrive, unlike the
    // second half, where there is no answer to search.
    QWidget &disparue = ouvrir(u"b9"_s);
    QStringList textes;
    for (auto *l : disparue.findChild<Shared::EtatVide *>()->findChildren<QLabel *>())
        textes << l->text();
    EXPECT_TRUE(textes.contains(u"Cette boutique n’existe plus"_s)) << textes.join(u'|').toStdString();
    EXPECT_TRUE(textes.contains(u"Elle a peut-être été supprimée."_s));

    chiffres.reset();
    // The first opening already fetched the month, the default period. Without this, the container
    // could serve that answer again and the override would not be asked for the new, empty one.
    container->invalidate(dashboardConsolideProvider(u"mois"_s));
    QWidget &personne = ouvrir(u"b1"_s);
    textes.clear();
    // ouvrir also returns when the body shows up, so this waits for the empty state itself before
    // its labels are read.
    ASSERT_TRUE(Testing::waitUntil([&] { return personne.findChild<Shared::EtatVide *>(); }));
    for (auto *l : personne.findChild<Shared::EtatVide *>()->findChildren<QLabel *>())
        textes << l->text();
    EXPECT_TRUE(textes.contains(u"Seul le patron voit ces chiffres."_s)) << textes.join(u'|').toStdString();
}
