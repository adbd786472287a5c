// The sales history on screen against a fake server: the phone list by day, the desktop table
// with its folding days and its "État" sort, the chips, the filter sheet and its seller choice,
// the empty states and the offline notice. Screenshots at a narrow and a desktop width, with and
// without filters.
#include "features/registre/ligne_vente.h"
#include "features/ventes/historique_filtres.h"
#include "features/ventes/historique_screen.h"

#include "core/calendrier.h"
#include "core/horloge.h"
#include "core/network/dio_provider.h"
#include "core/storage/secure_storage_provider.h"
#include "data/local/app_database_provider.h"
#include "features/auth/auth.h"
#include "shared/amount_text.h"
#include "shared/app_snackbar.h"
#include "shared/desktop/recherche_facettes.h"
#include "shared/desktop/tableau_bureau.h"

#include "support/captures.h"
#include "support/fake_clock.h"
#include "support/fake_date_picker.h"
#include "support/fake_secure_storage.h"
#include "support/fake_server.h"
#include "support/fixtures_coque.h"
#include "support/test_app.h"
#include "support/reduced_motion.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUuid>

using namespace Kovalu;
using namespace Kovalu::Ventes;
using namespace Qt::StringLiterals;
using Kovalu::Testing::FakeServer;
using Kovalu::Testing::waitUntil;
using Kovalu::Testing::toast;
using Kovalu::Testing::visible;
using Models::VenteHistorique;
namespace Desktop = Kovalu::Shared::Desktop;

namespace {

// Local time of a Thursday. The fake clock starts here, so day labels and the last day offered by
// the date picker do not depend on when the tests run.
const QDateTime kMaintenant(QDate(2026, 12, 31), QTime(10, 0));

// Builds the whole screen over fake edges. The window is declared after the container, so even
// without TearDown the widgets would go before the container they hold a reference to.
class HistoriqueScreenTest : public ::testing::Test {
protected:
    Testing::ReducedMotion motion; // fades and slides show their end state at once
    FakeServer serveur;
    std::shared_ptr<Local::AppDatabase> db = std::make_shared<Local::AppDatabase>(
        u"historique_ecran_"_s + QUuid::createUuid().toString(QUuid::Id128));
    std::shared_ptr<Testing::FakeSecureStorage> magasin = std::make_shared<Testing::FakeSecureStorage>();
    std::shared_ptr<Testing::FakeDatePicker> calendrier = std::make_shared<Testing::FakeDatePicker>();
    Testing::FakeClock horloge{kMaintenant};
    // Sales the server returns, read at each request. Fill it before ouvrir(), which triggers the
    // first load.
    QJsonArray ventes;
    std::unique_ptr<State::ProviderContainer> container;
    std::unique_ptr<QWidget> fenetre;
    // Owned by fenetre through Qt's parent link, and null until ouvrir() has run.
    HistoriqueScreen *ecran = nullptr;

    void SetUp() override
    {
        // The query is ignored: the same sales come back whatever the filters. Tests with filters
        // therefore check the filter state and the display, not a narrowed list.
        serveur.on(u"GET"_s, u"/api/v1/ventes/"_s, [this](const FakeServer::Request &) {
            return FakeServer::json(200, QJsonObject{{"total", ventes.size()}, {"ventes", ventes}});
        });
        // The totals fail in each test of this class, so the summary on screen has to be computed
        // from the listed sales.
        serveur.on(u"GET"_s, u"/api/v1/ventes/totaux"_s, [](const FakeServer::Request &) {
            return FakeServer::json(500, QJsonObject{});
        });
        // The clock is a member of the fixture, so its shared_ptr gets a deleter that does
        // nothing; the usual one would delete an object that was not made with new.
        container = std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
            Core::secureStorageBackendProvider.overrideWithValue(magasin),
            Testing::Coque::clientVers(serveur),
            Local::appDatabaseProvider.overrideWithValue(db),
            Auth::currentBoutiqueIdProvider.overrideWithValue(std::optional<QString>(u"b1"_s)),
            Core::horlogeProvider.overrideWithValue(std::shared_ptr<Async::Clock>(&horloge, [](auto *) {})),
            Core::datePickerProvider.overrideWithValue(calendrier),
        });
    }

    // Toasts and dialogs are closed while the window still exists, and the window goes before the
    // container, which its widgets still use. After the reset, ecran points to nothing valid.
    void TearDown() override
    {
        Shared::AppSnackbar::masquer();
        Testing::fermerLesDialogues();
        fenetre.reset();
    }

    // Takes local times and sends them in UTC, as a server would, so the screen has to convert
    // them back before it can group by day.
    static QJsonObject vente(const QString &id, const QDateTime &date, double montant, QJsonObject plus = {})
    {
        QJsonObject v{{"id", id}, {"boutique_id", "b1"}, {"date_vente", date.toUTC().toString(Qt::ISODate)},
                      {"montant_total", montant}, {"mode_paiement", "ESPECES"},
                      {"lignes", QJsonArray{QJsonObject{{"id", id + u"-1"_s}, {"produit_nom", "Riz"}, {"quantite", 1},
                                                        {"prix_vendu_reel", montant}}}}};
        // The extra fields come last and replace defaults of the same name: passing a
        // mode_paiement of CREDIT overrides ESPECES instead of adding a second key.
        for (auto it = plus.begin(); it != plus.end(); ++it)
            v.insert(it.key(), it.value());
        return v;
    }

    // An unsent sale of this morning, on this device.
    void vendreLocale()
    {
        auto v = Local::LocalVentesCompanion::insert(u"local-1"_s, u"b1"_s, u"ESPECES"_s);
        v.dateVente = QDateTime(QDate(2026, 12, 31), QTime(6, 0));
        v.montantTotal = 800.0;
        auto l = Local::LocalLignesVenteCompanion::insert(QString(), 800);
        l.quantite = 1;
        Testing::await(db->enregistrerVente(v, {l}));
    }

    // The width selects the layout: the tests use 420 for the phone list and 1400 for the desktop
    // table. It returns void because the ASSERT macros need that.
    void ouvrir(int largeur)
    {
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(largeur, 900);
        auto *disposition = new QVBoxLayout(fenetre.get());
        disposition->setContentsMargins(0, 0, 0, 0);
        ecran = new HistoriqueScreen(*container, fenetre.get());
        disposition->addWidget(ecran);
        fenetre->show();
        ASSERT_TRUE(waitUntil([&] { return charge(); }));
        ASSERT_TRUE(Testing::waitUntilIdle()); // the list is drawn on the turn after its data
    }
    // An error counts as loaded too, otherwise a failing list would make the wait run until its
    // timeout. The list widget is also required, because data alone does not mean the screen has
    // been built.
    bool charge() const
    {
        const auto etat = container->read(ventesHistoriqueProvider(filtres()));
        return !etat.isLoading() && (etat.hasValue() || etat.hasError()) && ecran->findChild<QWidget *>(u"listeVentes"_s);
    }
    FiltresVentes filtres() const { return container->read(filtresVentesProvider); }
    // Sets the filters directly, without the widgets, then waits for the new list. It needs an
    // open screen, since charge() looks inside ecran. Pointers to the table should be fetched
    // again afterwards.
    void poser(const FiltresVentes &f)
    {
        container->read(filtresVentesProvider.notifier()).set(f);
        ASSERT_TRUE(waitUntil([&] { return charge(); }));
        ASSERT_TRUE(Testing::waitUntilIdle());
    }
    // Hidden labels are skipped, as a widget can stay in the tree without being shown. Visibility
    // is asked relative to the screen, so it does not depend on the state of the window around it.
    QStringList textes(const QString &nom) const
    {
        QStringList liste;
        for (auto *l : ecran->findChildren<QLabel *>(nom))
            if (l->isVisibleTo(ecran))
                liste << l->text();
        return liste;
    }
};

TEST_F(HistoriqueScreenTest, PhoneListByDayWithItsSummaryAndChips)
{
    // Four sales over three days: 00:10 today and 23:50 yesterday lie twenty minutes apart on
    // either side of midnight, one sale is returned and one is partly refunded.
    ventes = {vente(u"a"_s, QDateTime(QDate(2026, 12, 31), QTime(0, 10)), 1500),
              vente(u"h"_s, QDateTime(QDate(2026, 12, 30), QTime(23, 50)), 2000, {{"mode_paiement", "CREDIT"}}),
              vente(u"r"_s, QDateTime(QDate(2026, 12, 30), QTime(9, 0)), 7000, {{"statut", "RETOURNEE"}}),
              vente(u"v"_s, QDateTime(QDate(2026, 12, 23), QTime(9, 0)), 1000, {{"montant_rembourse", 400}})};
    ouvrir(420);
    EXPECT_EQ(textes(u"jour"_s), (QStringList{u"Aujourd'hui"_s, u"Hier"_s, u"Mercredi 23 décembre"_s}));
    // Yesterday shows 2000 because the returned 7000 is left out, and the 23rd shows 1000 - 400 =
    // 600. The summary is then 1500 + 2000 + 600 = 4100 for three sales.
    EXPECT_EQ(textes(u"totalJour"_s), (QStringList{Shared::AmountText::format(1500, true),
                                                 Shared::AmountText::format(2000, true),
                                                 Shared::AmountText::format(600, true)}));
    EXPECT_EQ(textes(u"nombreVentes"_s), (QStringList{u"3 ventes"_s})) << "totals refused: the listed sales";
    EXPECT_EQ(textes(u"totalEncaisse"_s), (QStringList{Shared::AmountText::format(4100)}));
    // The returned sale is missing from the count and the amounts but keeps its tile, hence four
    // tiles against "3 ventes".
    int tuiles = 0;
    for (auto *t : ecran->findChildren<Registre::VenteTile *>())
        tuiles += t->isVisibleTo(ecran) ? 1 : 0;
    EXPECT_EQ(tuiles, 4);
    auto *effacer = ecran->findChild<QPushButton *>(u"effacerFiltresTitre"_s);
    EXPECT_FALSE(effacer->isVisibleTo(ecran));
    ASSERT_TRUE(Testing::waitUntilIdle());
    Testing::capture(*fenetre, u"historique_etroit"_s);

    auto *especes = ecran->findChild<QPushButton *>(u"puce_ESPECES"_s);
    QTest::mouseClick(especes, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return charge(); }));
    EXPECT_EQ(filtres().modePaiement, u"ESPECES"_s);
    EXPECT_TRUE(especes->isChecked());
    EXPECT_TRUE(effacer->isVisibleTo(ecran));
    // The second click goes to the same button, so the chip must have survived the reload that the
    // first click started.
    QTest::mouseClick(especes, Qt::LeftButton);
    EXPECT_EQ(filtres().modePaiement, std::nullopt) << "tapping the chosen mode clears it";

    // The filter is read straight after typing, with no wait: the field passes its text on at
    // once. Clearing it must give no value rather than an empty string, so that the filters equal
    // the default ones again.
    QTest::keyClicks(ecran->champRecherche(), u"Awa"_s);
    EXPECT_EQ(filtres().search, u"Awa"_s);
    ecran->champRecherche()->clear();
    EXPECT_EQ(filtres().search, std::nullopt) << "an empty text is no search";
}

// An empty list has two messages, one for a shop without sales and one for filters that match
// nothing. Including returns is enough for the second, although the clear button in the title
// stays hidden.
TEST_F(HistoriqueScreenTest, EmptyStatesAndTheReturnsOption)
{
    ouvrir(420);
    const auto titres = [&] {
        QStringList t;
        for (auto *l : ecran->findChildren<QLabel *>())
            if (l->isVisibleTo(ecran))
                t << l->text();
        return t;
    };
    EXPECT_TRUE(waitUntil([&] { return titres().contains(u"Aucune vente pour l’instant"_s); })) << "the list fades to its empty state";
    poser({.includeRetours = true});
    EXPECT_FALSE(ecran->findChild<QPushButton *>(u"effacerFiltresTitre"_s)->isVisibleTo(ecran))
        << "the returns option alone is not an active filter";
    EXPECT_TRUE(waitUntil([&] { return titres().contains(u"Aucune vente pour ces filtres"_s); })) << "the list fades to its empty state";
    EXPECT_TRUE(ecran->findChild<QPushButton *>(u"puce_filtres"_s)->isChecked());
    ASSERT_TRUE(Testing::waitUntilIdle());
    Testing::capture(*fenetre, u"historique_etroit_vide_filtres"_s);
    QPushButton *action = nullptr;
    // This button is found by its text and visibility, not by an object name. The click must also
    // reset the returns option, which the title button does not count as a filter.
    for (auto *b : ecran->findChildren<QPushButton *>())
        if (b->text() == u"Effacer les filtres" && b->isVisibleTo(ecran))
            action = b;
    ASSERT_TRUE(action);
    QTest::mouseClick(action, Qt::LeftButton);
    EXPECT_EQ(filtres(), FiltresVentes{});
}

// The table mixes day headings and sales in one list of rows, so the row numbers below count both.
TEST_F(HistoriqueScreenTest, DesktopTableFoldsDaysAndSortsByState)
{
    // Today has one sale for each state: ordinary, flagged and returned from the server, and an
    // unsent one from this device. Yesterday has a single sale, which gives the day that is folded
    // later.
    ventes = {vente(u"ordinaire"_s, QDateTime(QDate(2026, 12, 31), QTime(9, 0)), 1000),
              vente(u"signalee"_s, QDateTime(QDate(2026, 12, 31), QTime(8, 0)), 1000, {{"signale_proprietaire", true}}),
              vente(u"rendue"_s, QDateTime(QDate(2026, 12, 31), QTime(7, 0)), 5000, {{"statut", "RETOURNEE"}}),
              vente(u"hier"_s, QDateTime(QDate(2026, 12, 30), QTime(7, 0)), 3000, {{"caissier_id", "u1"}, {"caissier_nom", "Yao"}})};
    vendreLocale();
    ouvrir(1400);
    auto *tableau = ecran->tableau();
    ASSERT_TRUE(tableau);
    // The view shows a filtering proxy; the rows with their headings are in the model behind it.
    // The cast relies on that source being a ModeleTableau.
    const auto &modele = *static_cast<Desktop::ModeleTableau *>(tableau->filtre()->sourceModel());
    // Two headings, four server sales and one local sale make seven rows. Today's heading counts
    // four sales but adds up only three: 1000 + 1000 + 800 = 2800.
    ASSERT_EQ(modele.nombreLignes(), 7);
    EXPECT_EQ(modele.ligne(0).titre, u"Aujourd'hui"_s);
    EXPECT_EQ(modele.ligne(0).nombre, 4) << "the returned sale is counted";
    EXPECT_EQ(modele.ligne(0).cellules.value(6).texte, Desktop::Cellule::montant(2800, true).texte)
        << "but not totalled";
    ASSERT_TRUE(Testing::waitUntilIdle());
    Testing::capture(*fenetre, u"historique_bureau"_s);

    // Sorting by state puts the returned sale first, then the unsent, the flagged and the ordinary
    // one. Position 0 is the heading of today, so mid(1, 4) takes its four sales and shows that
    // sorting stays within the day.
    tableau->trier(7);
    EXPECT_EQ(tableau->idsAffiches().mid(1, 4),
              (QVariantList{u"rendue"_s, u"local-1"_s, u"signalee"_s, u"ordinaire"_s}));

    // The signal is emitted directly, as a click on the heading would do. Folded days are
    // remembered by their label.
    emit tableau->groupeTouche(u"Hier"_s, 0);
    EXPECT_TRUE(ecran->joursFermes().contains(u"Hier"_s));
    // The fake server ignores these filters, so yesterday's sale is still returned and its day can
    // be looked at again.
    poser({.modePaiement = u"ESPECES"_s, .dateDebut = QDate(2026, 12, 1), .caissierId = u"u1"_s,
           .caissierNom = u"Yao"_s});
    // The table and its model are fetched again, because a new list may have replaced them.
    ASSERT_TRUE(ecran->tableau());
    const auto &apres = *static_cast<Desktop::ModeleTableau *>(ecran->tableau()->filtre()->sourceModel());
    // The last row is the heading itself: a folded day adds no sale rows to the model after it.
    const int dernier = apres.nombreLignes() - 1;
    EXPECT_EQ(apres.ligne(dernier).titre, u"Hier"_s);
    EXPECT_FALSE(apres.ligne(dernier).ouvert) << "a folded day stays folded while the filters change";
    EXPECT_EQ(ecran->facettes()->nombreFacettes(), 2);
    ASSERT_TRUE(Testing::waitUntilIdle());
    Testing::capture(*fenetre, u"historique_bureau_filtres"_s);
}

// Goes through the filter sheet in one session, from the period to the flag, the full reset and
// the seller. Each step starts from the state left by the one before, so their order matters.
TEST_F(HistoriqueScreenTest, FilterSheetAndSellerChoice)
{
    // Seller u1 appears under two names. He must be offered once, with the name from the later
    // entry "Yao K.", and a choice has to go by id, not by name.
    ventes = {vente(u"a"_s, kMaintenant.addSecs(-3600), 1000, {{"caissier_id", "u1"}, {"caissier_nom", "Yao"}}),
              vente(u"b"_s, kMaintenant.addSecs(-7200), 1000, {{"caissier_id", "u2"}, {"caissier_nom", "Awa"}}),
              vente(u"c"_s, kMaintenant.addSecs(-9000), 1000, {{"caissier_id", "u1"}, {"caissier_nom", "Yao K."}})};
    // The screen does not exist yet, so the check for null applies and an empty list of sales must
    // give no sellers.
    EXPECT_EQ(vendeursDe(ecran ? ecran->ventesAffichees() : QList<VenteHistorique>{}).size(), 0);
    ouvrir(420);
    EXPECT_EQ(vendeursDe(ecran->ventesAffichees()),
              (QList<std::pair<QString, QString>>{{u"u1"_s, u"Yao K."_s}, {u"u2"_s, u"Awa"_s}}));
    // Returns the result of the wait so the caller can assert it. It is used twice, because
    // choosing a seller closes the sheet.
    const auto ouvrirFeuille = [&] {
        QTest::mouseClick(ecran->findChild<QPushButton *>(u"puce_filtres"_s), Qt::LeftButton);
        return waitUntil([&] { return visible(u"feuilleFiltresVentes"_s) != nullptr; });
    };
    ASSERT_TRUE(ouvrirFeuille());
    ASSERT_TRUE(Testing::waitUntilIdle());
    Testing::capture(*visible(u"feuilleFiltresVentes"_s)->window(), u"historique_feuille_filtres"_s);

    // The period: between 1 January 2024 and today.
    calendrier->reponse = QDate(2026, 12, 2);
    // The fake picker answers at once with the prepared date and records what it was asked. With
    // no start date chosen yet, the picker opens on today.
    QTest::mouseClick(visible<QPushButton>(u"dateDebut"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return filtres().dateDebut.has_value(); }));
    EXPECT_EQ(calendrier->demandes.last(),
              (Platform::DatePickerOptions{.initial = QDate(2026, 12, 31), .first = QDate(2024, 1, 1), .last = QDate(2026, 12, 31)}));
    // The button is looked up again at each try and may be missing for a moment, since the sheet
    // can be rebuilt when the filters change.
    ASSERT_TRUE(waitUntil([&] { auto *w = visible<QPushButton>(u"dateDebut"_s); return w && w->text() == u"Du 02 déc. 2026"_s; }));
    // An empty answer stands for a cancelled picker. As no change is expected there is nothing to
    // wait for, so the test lets the event loop settle before it checks.
    calendrier->reponse.reset();
    QTest::mouseClick(visible<QPushButton>(u"dateFin"_s), Qt::LeftButton);
    ASSERT_TRUE(Testing::waitUntilIdle());
    EXPECT_EQ(filtres().dateFin, std::nullopt) << "a cancelled picker changes nothing";
    QTest::mouseClick(visible<QToolButton>(u"effacerDateDebut"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !filtres().dateDebut; }));

    // The flag, twice.
    QTest::mouseClick(visible<QPushButton>(u"aVerifier"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return filtres().signaleSeulement; }));
    // Waits until the sheet itself shows the new value, not just the filter state, so that the
    // second click lands on an up-to-date line.
    ASSERT_TRUE(waitUntil([&] { return visible<QLabel>(u"valeur"_s) && visible<QLabel>(u"valeur"_s)->text() == u"Oui"_s; }));
    QTest::mouseClick(visible<QPushButton>(u"aVerifier"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !filtres().signaleSeulement; }));

    // Clearing everything empties the search and keeps the sheet open.
    ecran->champRecherche()->setText(u"Awa"_s);
    // Two kinds of filter are set, the typed search and an option of the sheet, so the reset has
    // to cover both, including the text in the field.
    QTest::mouseClick(visible<QPushButton>(u"retours"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return filtres().includeRetours; }));
    QTest::mouseClick(visible<QPushButton>(u"effacerFiltres"_s), Qt::LeftButton);
    EXPECT_EQ(filtres(), FiltresVentes{});
    EXPECT_TRUE(ecran->champRecherche()->text().isEmpty());
    // The list follows the cleared filters: the seller choice below reads the sales it shows.
    ASSERT_TRUE(waitUntil([&] { return charge(); }));
    ASSERT_TRUE(Testing::waitUntilIdle());
    EXPECT_TRUE(visible(u"feuilleFiltresVentes"_s));

    // The seller line closes the sheet and asks among the sellers shown.
    QTest::mouseClick(visible<QPushButton>(u"vendeur"_s), Qt::LeftButton);
    // The choice is awaited first; by then the sheet must be gone, so the two are never open
    // together.
    ASSERT_TRUE(waitUntil([&] { return visible(u"choixVendeur"_s) != nullptr; }));
    EXPECT_FALSE(visible(u"feuilleFiltresVentes"_s));
    QTest::mouseClick(visible<QPushButton>(u"vendeur_u2"_s), Qt::LeftButton);
    // The id and the name are set together: the id selects the sales, and the name is what the
    // offline notice and the filters can display.
    ASSERT_TRUE(waitUntil([&] { return filtres().caissierId == u"u2"_s; }));
    EXPECT_EQ(filtres().caissierNom, u"Awa"_s);
    ASSERT_TRUE(waitUntil([&] { return charge(); }));
    // The choice must have closed before the sheet is opened again, or the next click could meet a
    // dialog still on screen.
    ASSERT_TRUE(waitUntil([&] { return !visible(u"choixVendeur"_s); }));
    ASSERT_TRUE(ouvrirFeuille());
    ASSERT_TRUE(waitUntil([&] { return visible<QToolButton>(u"effacerVendeur"_s) != nullptr; }));
    QTest::mouseClick(visible<QToolButton>(u"effacerVendeur"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !filtres().caissierId; }));
    // Removing the seller clears the name as well; left alone, it would keep these filters from
    // equalling the default ones.
    EXPECT_EQ(filtres().caissierNom, std::nullopt);
}

// Offline, the flag filter cannot be applied, so the unflagged local sale stays listed and the
// notice names the filter.
TEST_F(HistoriqueScreenTest, NoSellerInTheSalesShownAndTheOfflineNotice)
{
    vendreLocale();
    serveur.on(u"GET"_s, u"/api/v1/ventes/"_s, [](const FakeServer::Request &) { return FakeServer::dropped(); });
    // Set directly and before opening, so the first load already uses it; poser() would need the
    // screen to exist.
    container->read(filtresVentesProvider.notifier()).set({.signaleSeulement = true});
    ouvrir(1400);
    auto *avis = ecran->findChild<QWidget *>(u"avisHorsLigne"_s);
    ASSERT_TRUE(avis);
    EXPECT_EQ(avis->findChild<QLabel *>(u"texte"_s)->text(),
              u"Hors connexion : seules les ventes de cet appareil sont listées. Non appliqué sans internet : "
              "« À vérifier »."_s);
    EXPECT_EQ(ecran->ventesAffichees().size(), 1);
    ASSERT_TRUE(Testing::waitUntilIdle());
    Testing::capture(*fenetre, u"historique_bureau_hors_ligne"_s);
    // The local sale was recorded without a seller, so there is nobody to choose. The call must
    // finish by itself with a message, since no dialog is there for the test to answer.
    Testing::await(choisirVendeur(ecran, *container, ecran->ventesAffichees()));
    EXPECT_TRUE(toast().contains(u"Aucun vendeur trouvé dans les ventes affichées"_s));
    EXPECT_FALSE(visible(u"choixVendeur"_s));
}

} // namespace
