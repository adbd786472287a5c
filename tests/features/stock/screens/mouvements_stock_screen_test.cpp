// The stock movements journal: its day groups and labels, the narrow list and the desktop table
// with its folding days, the marks of the movements to send, and the pull when it opens.
#include "core/utils/dates_fr.h"
#include "data/local/tables.h"
#include "support/caisse_base_fixture.h"
#include "features/stock/journal_mouvements.h"
#include "features/stock/screens/mouvements_stock_screen.h"
#include "features/stock/stock.h"
#include "shared/desktop/tableau_bureau.h"
#include "shared/fondu.h"
#include "shared/theme/colors.h"
#include "support/captures.h"
#include "support/reduced_motion.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

// Builds a movement that differs only in what the grouping and display tests look at; shop,
// product and author are fixed. The reason is decoded as UTF-8 because callers pass accented text,
// while the type codes are plain ASCII. Designated initialisers must follow the field order of the
// struct.
Local::LocalMouvementsStockData mouvement(const QString &id, const char *type, const char *motif, const QDateTime &date,
                                          qint64 quantite = 2, bool synced = true)
{
    return {.id = id, .boutiqueId = u"b1"_s, .produitId = u"p1"_s, .produitNom = u"Riz parfumé 5 kg"_s,
            .typeMouvement = QString::fromLatin1(type), .quantite = quantite, .motif = QString::fromUtf8(motif),
            .auteurNom = u"Awa"_s, .dateMouvement = date, .synced = synced};
}

// The reference day is an argument, so the labels don't depend on the real date. After today and
// yesterday, a day of the same year gets its weekday and no year, and a day of another year gets
// the year and no weekday. 1 January 2025 still counts as this year, whereas 31 December 2024 does
// not.
TEST(JournalMouvements, DayLabelsInFrench)
{
    const QDate aujourdhui(2025, 6, 10);
    const std::vector<std::pair<QDate, const char *>> cas{
        {QDate(2025, 6, 10), "Aujourd'hui"}, {QDate(2025, 6, 9), "Hier"},        {QDate(2025, 6, 3), "Mardi 3 juin"},
        {QDate(2025, 1, 1), "Mercredi 1 janvier"}, {QDate(2024, 6, 3), "3 juin 2024"}, {QDate(2024, 12, 31), "31 décembre 2024"},
    };
    for (const auto &[jour, attendu] : cas)
        EXPECT_EQ(Core::libelleJour(jour, aujourdhui), QString::fromUtf8(attendu)) << attendu;
    EXPECT_EQ(Stock::nombreVentes(1), u"1 vente"_s);
    EXPECT_EQ(Stock::nombreVentes(2), u"2 ventes"_s);
    // French uses the singular for zero, so only counts from 2 up take the plural.
    EXPECT_EQ(Stock::nombreVentes(0), u"0 vente"_s);
}

// Movements and daily sales are merged by date: 10 June has both, 9 June only sales, 8 June only a
// movement. Neither input is sorted newest first, so the order checked here comes from the
// grouping.
TEST(JournalMouvements, GroupsByLocalDayNewestFirstWithTheDaysOfSalesOnly)
{
    // Noon leaves room on both sides, so taking off an hour stays within the same local day.
    const QDateTime midi(QDate(2025, 6, 10), QTime(12, 0));
    const auto groupes = Stock::groupesParJour(
        {mouvement(u"a"_s, "ENTREE", "Livraison", midi.addSecs(-3600)), mouvement(u"b"_s, "SORTIE", "Casse", midi),
         mouvement(u"c"_s, "ENTREE", "Inventaire", midi.addDays(-2))},
        {{QDate(2025, 6, 9), {.articles = 4, .ventes = 1}}, {QDate(2025, 6, 10), {.articles = 7, .ventes = 3}}});
    ASSERT_EQ(groupes.size(), 3u);
    EXPECT_EQ(groupes[0].jour, QDate(2025, 6, 10));
    // A day's sales count as one line however many there were: 2 movements + 1 sales line = 3. The
    // 3 sales of that day are not what is counted.
    EXPECT_EQ(groupes[0].nombre(), 3);
    EXPECT_EQ(groupes[0].mouvements.front().id, u"b"_s) << "newest first";
    EXPECT_EQ(groupes[1].jour, QDate(2025, 6, 9));
    EXPECT_TRUE(groupes[1].mouvements.empty());
    EXPECT_EQ(groupes[1].nombre(), 1);
    EXPECT_EQ(groupes[2].jour, QDate(2025, 6, 8));
    // A day without sales has no sales value at all, rather than one holding zeros.
    EXPECT_FALSE(groupes[2].ventes);
}

// Local rows come from ecrire and the daily sales from a server answer set by ventesServeur. Tests
// prepare both before ouvrir, since the screen loads as it opens. The fixed clock makes labels
// such as "Hier" predictable.
class MouvementsStockScreenTest : public CaisseBaseFixture {
protected:
    ReducedMotion motion; // fades and slides show their end state at once
    MouvementsStockScreenTest()
    {
        // The clock's day is the day the fixture's movements are made on.
        horloge.setNow(QDateTime(QDate(2025, 6, 10), QTime(15, 0)));
        // Gives the sales request an empty answer by default; tests that need sales register their
        // own before opening the screen.
        ventesServeur({});
    }
    void ventesServeur(QJsonArray jours)
    {
        serveur.http().on(u"GET"_s, ContractServer::api(u"/mouvements-stock/ventes-par-jour"_s),
                          [jours](const FakeServer::Request &) { return FakeServer::json(200, jours); });
    }
    // Inserts the row directly, without going through the recording of a movement, so the id, the
    // date and above all the synced flag stay exactly as the test gave them.
    void ecrire(const Local::LocalMouvementsStockData &m)
    {
        auto ecriture = db()->executer([c = m.toCompanion()](Local::Requetes &r) {
            r.inserer(Local::Tables::localMouvementsStock(), c.colonnes());
        });
        await(std::move(ecriture));
    }
    std::unique_ptr<Stock::MouvementsStockScreen> ouvrir(int largeur)
    {
        auto ecran = std::make_unique<Stock::MouvementsStockScreen>(*container);
        ecran->resize(largeur, 800);
        ecran->show();
        // The content arrives through a cross-fade. Waiting for its key and for the end of the
        // transition avoids reading labels while the previous view is still being replaced.
        waitUntil([&] { return ecran->fondu()->cle() == u"contenu" && !ecran->fondu()->enTransition(); });
        EXPECT_TRUE(waitUntilIdle());
        return ecran;
    }
    // Collects label texts by object name in the order of the widget tree, which is what lets
    // tests compare whole lists and so check the display order. Hidden labels are included,
    // because findChildren does not look at visibility.
    static QStringList textes(QWidget *ecran, const QString &nom)
    {
        QStringList liste;
        for (auto *l : ecran->findChildren<QLabel *>(nom))
            liste.append(l->text());
        return liste;
    }
    QDateTime aujourdhui(int heure, int minute = 0) const { return QDateTime(QDate(2025, 6, 10), QTime(heure, minute)); }
};

TEST_F(MouvementsStockScreenTest, NothingAtAllShowsTheEmptyBlock)
{
    auto ecran = ouvrir(420);
    EXPECT_EQ(ecran->objectName(), u"MouvementsStockScreen"_s);
    EXPECT_TRUE(ecran->groupes().empty());
    // A null name puts no filter on the search, so this returns the text of every label on the
    // screen.
    const QStringList tous = textes(ecran.get(), QString());
    EXPECT_TRUE(tous.contains(u"Aucune entrée ni sortie"_s));
    EXPECT_TRUE(tous.contains(u"Livraisons, ventes, casse et périmés s’afficheront ici."_s));
}

TEST_F(MouvementsStockScreenTest, DaysWithOnlySalesShowTheirSalesLinesNewestFirst)
{
    // The server sends the older day first, and the screen must still show 9 June above 8 June.
    // With the clock on 10 June, the first becomes "Hier".
    ventesServeur({QJsonObject{{"date", "2025-06-08"}, {"nb_articles", 3}, {"nb_ventes", 1}},
                   QJsonObject{{"date", "2025-06-09"}, {"nb_articles", 9}, {"nb_ventes", 2}}});
    auto ecran = ouvrir(420);
    ASSERT_TRUE(waitUntil([&] { return textes(ecran.get(), u"titreJour"_s).size() == 2; }));
    EXPECT_EQ(textes(ecran.get(), u"titreJour"_s), (QStringList{u"Hier"_s, u"Dimanche 8 juin"_s}));
    EXPECT_EQ(textes(ecran.get(), u"nombreVentes"_s),
              (QStringList{u"2 ventes · voir les ventes"_s, u"1 vente · voir les ventes"_s}));
}

TEST_F(MouvementsStockScreenTest, TheNarrowListMarksKindsAndWhatWaitsForUpload)
{
    ecrire(mouvement(u"m1"_s, "ENTREE", "Retour client", aujourdhui(9), 1, false));
    ecrire(mouvement(u"m2"_s, "SORTIE", "Casse", aujourdhui(10), 3));
    ecrire(mouvement(u"m3"_s, "ENTREE", "Livraison fournisseur", aujourdhui(11), 12));
    ventesServeur({QJsonObject{{"date", "2025-06-10"}, {"nb_articles", 5}, {"nb_ventes", 2}}});
    auto ecran = ouvrir(420);
    ASSERT_TRUE(waitUntil([&] { return textes(ecran.get(), u"quantite"_s).size() == 3; }));
    EXPECT_EQ(textes(ecran.get(), u"titreJour"_s), QStringList{u"Aujourd'hui"_s});
    // Rows were written from 9:00 to 11:00 and come out latest first, so index 1 below is the exit
    // m2 and index 2 is the return m1. The minus is the U+2212 sign, not a hyphen.
    EXPECT_EQ(textes(ecran.get(), u"quantite"_s), (QStringList{u"+12"_s, u"\u22123"_s, u"+1"_s}));
    const auto quantites = ecran->findChildren<QLabel *>(u"quantite"_s);
    EXPECT_TRUE(quantites[1]->styleSheet().contains(Theme::couleur(Theme::Couleurs::erreur).name()));
    EXPECT_TRUE(quantites[2]->styleSheet().contains(Theme::couleur(Theme::Couleurs::ambre).name()));
    EXPECT_EQ(textes(ecran.get(), u"aEnvoyer"_s), QStringList{u"À envoyer"_s}) << "only the unsent one";
    capture(*ecran, u"journal_etroit"_s);
}

TEST_F(MouvementsStockScreenTest, TheDesktopTableCountsFoldsAndDropsItsAuthorColumnWhenNarrow)
{
    ecrire(mouvement(u"m1"_s, "ENTREE", "Retour client", aujourdhui(9), 1, false));
    ecrire(mouvement(u"m2"_s, "SORTIE", "Casse", aujourdhui(10), 3));
    ecrire(mouvement(u"m3"_s, "ENTREE", "Livraison fournisseur · prix d’achat 500 F l’unité", aujourdhui(11), 12));
    ecrire(mouvement(u"m4"_s, "SORTIE", "Périmé", aujourdhui(9).addDays(-370), 1));
    ventesServeur({QJsonObject{{"date", "2025-06-10"}, {"nb_articles", 5}, {"nb_ventes", 2}}});
    auto ecran = ouvrir(1300);
    // The 7 rows are 5 for 10 June (its group row, 3 movements, 1 sales line) and 2 for the older
    // day (its group row and 1 movement). Folding the first day hides 4 of them and leaves 3.
    ASSERT_TRUE(waitUntil([&] { return ecran->tableau() && ecran->tableau()->lignesAffichees() == 7; }));
    auto *t = ecran->tableau();
    ASSERT_EQ(ecran->groupes().size(), 2u);
    EXPECT_EQ(ecran->groupes()[0].nombre(), 4);
    EXPECT_TRUE(t->colonnesVisibles().contains(3)) << "Par";
    capture(*ecran, u"journal_bureau"_s);

    // The index and its rectangle are looked up at each call, since folding changes the rows.
    // visualRect gives viewport coordinates, so the click has to go to the viewport and not to the
    // view.
    const auto toucherPremier = [t] {
        const QModelIndex groupe = t->vue()->model()->index(0, 0);
        QTest::mouseClick(t->vue()->viewport(), Qt::LeftButton, {}, t->vue()->visualRect(groupe).center());
    };
    toucherPremier();
    EXPECT_TRUE(ecran->joursReplies().contains(QDate(2025, 6, 10)));
    EXPECT_EQ(t->lignesAffichees(), 3) << "its group row, then last year's day";
    toucherPremier();
    EXPECT_EQ(t->lignesAffichees(), 7);

    // The author column is shown at a width of 1300 and gone at 1000. Events are processed before
    // the check so that the resize has taken effect.
    ecran->resize(1000, 800);
    QCoreApplication::processEvents();
    EXPECT_FALSE(t->colonnesVisibles().contains(3));
    capture(*ecran, u"journal_bureau_1000"_s);
}

// The movement exists only on the server, so its "+6" can only appear through the pull started by
// opening the screen. Once pulled it counts as synchronised and carries no "À envoyer" mark.
TEST_F(MouvementsStockScreenTest, OpeningPullsTheShopsMovementsAndShowsThemSynchronised)
{
    serveur.ajouterMouvement(u"b1"_s, QJsonObject{{"id", "srv-m1"}, {"produit_id", "p1"}, {"produit_nom", "Huile 1 L"},
                                                  {"type_mouvement", "ENTREE"}, {"quantite", 6}, {"motif", "Livraison"},
                                                  {"auteur_nom", "Koffi"}, {"date_mouvement", "2025-06-10T08:00:00Z"}});
    auto ecran = ouvrir(420);
    ASSERT_TRUE(waitUntil([&] { return textes(ecran.get(), u"quantite"_s) == QStringList{u"+6"_s}; }));
    EXPECT_FALSE(serveur.requetes(u"GET"_s, u"/mouvements-stock/"_s).isEmpty());
    EXPECT_TRUE(textes(ecran.get(), u"aEnvoyer"_s).isEmpty());
}

} // namespace
} // namespace Kovalu::Testing
