// The history of closed sessions and a session's detail with its printing, on a real database
// file, the contract server and the ticket printer service over a scripted transport.
#include "core/imprimantes.h"
#include "core/storage/secure_storage_provider.h"
#include "features/sessions/ecrans/historique_sessions.h"
#include "features/sessions/sorties/sortie_sheet.h"
#include "framework/state/await_value.h"
#include "shared/app_snackbar.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/etats.h"
#include "shared/impression/saved_printer.h"
#include "support/caisse_base_fixture.h"
#include "support/captures.h"
#include "support/fake_printer_transport.h"
#include "support/reduced_motion.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

// A session that is marked closed and synced, even when `fermeture` is absent. Tests that need
// another state change the fields of the copy they receive.
Local::LocalSession session(const QString &id, QDateTime ouverture, std::optional<QDateTime> fermeture)
{
    return {.id = id, .boutiqueId = u"b1"_s, .utilisateurNom = u"Awa"_s, .dateOuverture = std::move(ouverture),
            .dateFermeture = std::move(fermeture), .statut = u"FERME"_s, .synced = true};
}

TEST(GrouperParMois, LesMoisSuiventLaSessionLaPlusRecenteEtAdditionnentLeursTotaux)
{
    const auto jour = [](int annee, int mois, int j) { return QDateTime(QDate(annee, mois, j), QTime(8, 0)); };
    // Listed from the newest to the oldest, with March in two different years, so that grouping by
    // month number alone would merge them and fail.
    const std::vector<Local::LocalSession> sessions{session(u"a"_s, jour(2026, 3, 20), std::nullopt),
                                                    session(u"b"_s, jour(2026, 3, 2), std::nullopt),
                                                    session(u"c"_s, jour(2025, 3, 30), std::nullopt),
                                                    session(u"d"_s, jour(2025, 3, 1), std::nullopt)};
    // "c" is left out on purpose: March 2025 must come to 0 + 400, while March 2026 adds 1000 and
    // 2500.
    const QHash<QString, double> totaux{{u"a"_s, 1000}, {u"b"_s, 2500}, {u"d"_s, 400}};

    const auto mois = Sessions::grouperParMois(sessions, totaux);

    ASSERT_EQ(mois.size(), 2u);
    EXPECT_EQ(mois[0].libelle, u"Mars 2026"_s);
    EXPECT_EQ(mois[0].total, 3500);
    ASSERT_EQ(mois[0].sessions.size(), 2u);
    EXPECT_EQ(mois[0].sessions[0].id, u"a"_s);
    EXPECT_EQ(mois[1].libelle, u"Mars 2025"_s);
    EXPECT_EQ(mois[1].total, 400) << "a session without a total counts 0";
}

class HistoriqueEtDetail : public CaisseBaseFixture {
protected:
    HistoriqueEtDetail()
    {
        // While a base constructor runs, a virtual call reaches the base's own `overrides()`.
        // Building the container here uses the version below, with the printer transport, which is
        // already initialised when this body starts.
        container = std::make_unique<State::ProviderContainer>(overrides());
        waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });
        fenetre.resize(420, 800);
    }
    ~HistoriqueEtDetail() override { fermerLesDialogues(); }

    // Extends the fixture's list. The cast gives the provider its interface type, while the tests
    // keep `transport` to script the printer and read what was sent to it.
    std::vector<State::Override> overrides() override
    {
        auto liste = CaisseBaseFixture::overrides();
        liste.push_back(Core::printerTransportProvider.overrideWithValue(std::shared_ptr<Platform::PrinterTransport>(transport)));
        return liste;
    }

    void stocker(const Local::LocalSession &s)
    {
        await(db()->upsertSession(s.toCompanion()));
    }

    // Writes an unsent sale of a fixed 2000 straight into the database, so that the totals can be
    // worked out from the number of sales.
    void vente(const QString &id, const QString &session, const QString &mode, QDateTime quand,
               std::optional<QString> tier = std::nullopt)
    {
        auto v = Local::LocalVentesCompanion::insert(id, u"b1"_s, mode);
        v.sessionId = std::optional(session);
        v.montantTotal = 2000;
        v.dateVente = quand;
        v.tierId = tier;
        v.synced = false;
        await(db()->transaction([v](Local::Requetes &r) { r.insertVente(v); }));
    }

    // Writes an unsent cash-out of a fixed 500; the tests vary its time and its reason.
    void depense(const QString &id, const QString &session, QDateTime quand, const QString &motif)
    {
        auto d = Local::LocalDepensesCompanion::insert(id, u"b1"_s, 500, motif);
        d.sessionId = std::optional(session);
        d.dateTransaction = quand;
        d.synced = false;
        await(db()->insertDepense(d));
    }

    template <typename W>
    W *montrer(W *ecran)
    {
        // `setParent` leaves a widget hidden, and the window's `show()` then shows it along with
        // itself. Called when the window is already visible, this helper would leave the screen
        // hidden.
        ecran->setParent(&fenetre);
        ecran->setGeometry(0, 0, fenetre.width(), fenetre.height());
        fenetre.show();
        return ecran;
    }

    // Collects the texts of the labels with this name. A null name matches every label, which
    // tests use to look for a sentence anywhere on the screen.
    static QStringList textes(QWidget *w, const QString &nom)
    {
        QStringList liste;
        for (auto *l : w->findChildren<QLabel *>(nom))
            liste << l->text();
        return liste;
    }

    ReducedMotion sansAnimation;
    std::shared_ptr<FakePrinterTransport> transport = std::make_shared<FakePrinterTransport>();
    QWidget fenetre;
};

TEST_F(HistoriqueEtDetail, LHistoriqueMontreLesHeuresEtLesTotauxEtResteHorsLigne)
{
    const QDateTime t0 = QDateTime(QDate(2026, 3, 2), QTime(8, 12));
    // 41 280 seconds are 11 h 28, so this till runs from 08:12 to 19:40. The next one, 30 days
    // earlier, falls on 31 January and has no closing time, so just its start is shown.
    stocker(session(u"s1"_s, t0, t0.addSecs(41'280)));
    stocker(session(u"s2"_s, t0.addDays(-30), std::nullopt));
    vente(u"v1"_s, u"s1"_s, u"ESPECES"_s, t0.addSecs(600));

    auto *ecran = montrer(new Sessions::SessionHistoryScreen(*container));
    ASSERT_TRUE(waitUntil([&] { return textes(ecran, u"heures"_s).size() == 2; }));
    EXPECT_EQ(textes(ecran, u"heures"_s), (QStringList{u"08:12 → 19:40"_s, u"08:12"_s}));
    // The totals may arrive after the hours, hence a wait of their own. s1 has one sale of 2000;
    // s2 has none and shows 0 instead of a blank.
    EXPECT_TRUE(waitUntil([&] { return textes(ecran, u"total"_s) == QStringList({u"2\u202F000\u00A0F"_s, u"0\u00A0F"_s}); }))
        << textes(ecran, u"total"_s).join(u'|').toStdString();
    EXPECT_EQ(textes(ecran, u"libelleMois"_s), (QStringList{u"Mars 2026"_s, u"Janvier 2026"_s}));
    EXPECT_EQ(textes(ecran, u"jourSemaine"_s).at(0), u"Lun"_s);
    capture(fenetre, u"historique_caisses_etroit"_s);

    // Besides the cut connection, the next request for the sessions would lose its answer, so the
    // refresh by F5 can bring nothing new. The list must still come from the database.
    reseau->emettre({Platform::TypeConnexion::aucune});
    serveur.programmer(u"GET"_s, u"/sessions/"_s, ContractServer::Panne::reponsePerdue());
    QTest::keyClick(ecran, Qt::Key_F5);
    attendreLeServeur();
    EXPECT_TRUE(waitUntil([&] { return textes(ecran, u"heures"_s).size() == 2; })) << "offline, the list stays";
}

// The evening's till, closed on this device a moment ago, heads the list above the days before:
// the owner rereads its count the same evening.
TEST_F(HistoriqueEtDetail, LaCaisseFermeeCeSoirEstEnTeteDeLHistorique)
{
    // Opened at 18:00 and closed at 02:00 the next day: a till may run past midnight and its hours
    // are still shown in that order.
    stocker(session(u"hier"_s, QDateTime(QDate(2026, 3, 2), QTime(18, 0)), QDateTime(QDate(2026, 3, 3), QTime(2, 0))));
    // The clock is set before the opening and again before the closing, because the 08:00 and
    // 19:30 expected below come from it.
    horloge.setNow(QDateTime(QDate(2026, 3, 3), QTime(8, 0)));
    ouvrirSession();
    horloge.setNow(QDateTime(QDate(2026, 3, 3), QTime(19, 30)));
    ASSERT_TRUE(await(container->read(Sessions::sessionNotifierProvider.notifier()).fermer(10000)));
    attendreLaSynchro();

    auto *ecran = montrer(new Sessions::SessionHistoryScreen(*container));
    ASSERT_TRUE(waitUntil([&] { return textes(ecran, u"heures"_s).size() == 2; }))
        << textes(ecran, u"heures"_s).join(u'|').toStdString();
    EXPECT_EQ(textes(ecran, u"heures"_s), (QStringList{u"08:00 → 19:30"_s, u"18:00 → 02:00"_s}));
    // The empty state must not remain beside a filled list.
    EXPECT_FALSE(ecran->findChild<Shared::EtatVide *>());
}

TEST_F(HistoriqueEtDetail, SansCaisseFermeeLEtatVide)
{
    auto *ecran = montrer(new Sessions::SessionHistoryScreen(*container));
    ASSERT_TRUE(waitUntil([&] { return ecran->findChild<Shared::EtatVide *>() != nullptr; }));
    EXPECT_TRUE(textes(ecran, QString()).contains(u"Aucune caisse fermée pour l’instant"_s));
}

TEST_F(HistoriqueEtDetail, LeDetailMontreLEtatLesVentesEtLesSortiesDansLeurOrdre)
{
    const QDateTime t0 = QDateTime(QDate(2026, 3, 2), QTime(8, 0));
    // The helper returns a closed session, so it is reopened here; the detail has to handle a till
    // still in use as well.
    auto s = session(u"s1"_s, t0, std::nullopt);
    s.statut = u"OUVERT"_s;
    s.synced = false;
    stocker(s);
    vente(u"v1"_s, u"s1"_s, u"MIXTE"_s, t0.addSecs(60));
    vente(u"v2"_s, u"s1"_s, u"BON_ACHAT"_s, t0.addSecs(120));
    // Inserted at 5, 15 and 10 minutes, so neither the insertion order nor its reverse gives the
    // expected list: Sachets, Pain, Taxi, the latest first.
    depense(u"d1"_s, u"s1"_s, t0.addSecs(300), u"Taxi"_s);
    depense(u"d2"_s, u"s1"_s, t0.addSecs(900), u"Sachets"_s);
    depense(u"d3"_s, u"s1"_s, t0.addSecs(600), u"Pain"_s);

    auto *ecran = montrer(new Sessions::SessionDetailScreen(*container, u"s1"_s));
    ASSERT_TRUE(waitUntil([&] { return ecran->findChild<QWidget *>(u"etatSession"_s) != nullptr; }));
    EXPECT_EQ(ecran->findChild<QWidget *>(u"etatSession"_s)->accessibleName(), u"Ouverte"_s);
    EXPECT_EQ(textes(ecran, u"titreEcran"_s), QStringList{u"Fermeture de caisse"_s});
    // The sale paid with BON_ACHAT is the later one and is shown as "Espèces"; MIXTE becomes
    // "Espèces + téléphone".
    EXPECT_EQ(textes(ecran, u"mode"_s), (QStringList{u"Espèces"_s, u"Espèces + téléphone"_s})) << "newest sale first";
    QStringList sorties;
    for (auto *tuile : ecran->findChildren<Sessions::DepenseTile *>())
        sorties << tuile->titre();
    EXPECT_EQ(sorties, (QStringList{u"Sachets"_s, u"Pain"_s, u"Taxi"_s}));
    EXPECT_EQ(textes(ecran, u"nombreSorties"_s), QStringList{u"3"_s});
    capture(fenetre, u"detail_caisse_etroit"_s);
}

// An id with no row in the database leads to a message for the seller and not to an endless
// loading state.
TEST_F(HistoriqueEtDetail, UneCaisseAbsenteDeCeTelephone)
{
    auto *ecran = montrer(new Sessions::SessionDetailScreen(*container, u"s-inconnue"_s));
    ASSERT_TRUE(waitUntil([&] { return ecran->findChild<Shared::EtatVide *>() != nullptr; }));
    EXPECT_TRUE(textes(ecran, QString()).contains(u"Cette caisse n'est plus sur ce téléphone"_s));
}

TEST_F(HistoriqueEtDetail, ImprimerLeRapportSelonLImprimante)
{
    const QDateTime t0 = QDateTime(QDate(2026, 3, 2), QTime(8, 0));
    auto s = session(u"s1"_s, t0, t0.addSecs(3600));
    s.synced = false;
    s.montantInitial = 10000;
    s.montantFinalDeclare = 10000;
    stocker(s);
    // The printer is present on the machine, but none has been saved as the one to use, which is
    // enough for the first attempt to fail.
    transport->imprimantes = {{.liaison = Platform::LiaisonWindows::spouleur, .nom = u"POS-58"_s, .libelle = u"POS-58"_s}};
    auto *ecran = montrer(new Sessions::SessionDetailScreen(*container, u"s1"_s));
    ASSERT_TRUE(waitUntil([&] { return ecran->boutonImprimer() != nullptr; }));
    EXPECT_EQ(ecran->findChild<QWidget *>(u"etatSession"_s)->accessibleName(), u"Fermée"_s);

    ecran->boutonImprimer()->click();
    ASSERT_TRUE(waitUntil([&] { return !toast().isEmpty(); }));
    EXPECT_EQ(toast(), u"Imprimante injoignable. Allumez-la ou choisissez-la dans Paramètres."_s);
    EXPECT_TRUE(ecran->boutonImprimer()->isEnabled());
    // Nothing may have been sent. The message is then hidden so that the next wait on a toast
    // cannot be satisfied by this one.
    EXPECT_TRUE(transport->envois.isEmpty());
    Shared::AppSnackbar::masquer();

    // The shop's record is still on its way: the report is headed with the application's name.
    serveur.programmer(u"GET"_s, u"/boutiques/"_s, ContractServer::Panne::reponseRetenue());
    // Listening starts the request for the shop, and keeping the subscription in a variable holds
    // it for the rest of the test. The wait below makes sure that the answer is really being held
    // before anything is printed.
    auto suiviBoutique = container->listen(Auth::boutiqueInfoProvider, [](const auto &) {});
    ASSERT_TRUE(waitUntil([&] { return serveur.retenues() == 1; }));
    // Saves the printer under the same key that the failure code uses further down, so that both
    // refer to one device.
    await(Shared::Impression::PrinterSettingsStorage(container->read(Core::secureStorageProvider), false)
              .save({u"POS-58"_s, u"windows:POS-58"_s}));
    ecran->boutonImprimer()->click();
    ASSERT_TRUE(waitUntil([&] { return transport->envois.size() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return toast() == u"Rapport envoyé à l'imprimante."_s; })) << toast().toStdString();
    EXPECT_TRUE(transport->envois.at(0).octets.contains("Kovalu"));
    EXPECT_TRUE(transport->envois.at(0).octets.contains("RAPPORT DE CAISSE"));
    Shared::AppSnackbar::masquer();

    // Once the shop's record has arrived, the same button prints its name at the head of the
    // second report.
    serveur.liberer();
    await(State::awaitValue(*container, Auth::boutiqueInfoProvider));
    ecran->boutonImprimer()->click();
    ASSERT_TRUE(waitUntil([&] { return transport->envois.size() == 2; }));
    EXPECT_TRUE(transport->envois.at(1).octets.contains("Chez Awa"));
    // Waited for before hiding: a success toast arriving late would otherwise end the next wait
    // with the wrong message.
    ASSERT_TRUE(waitUntil([&] { return toast() == u"Rapport envoyé à l'imprimante."_s; }));
    Shared::AppSnackbar::masquer();

    // Makes the transport fail for this printer. The seller then gets a message different from the
    // one for a printer that cannot be reached, and the button becomes usable again.
    transport->codes[u"windows:POS-58"_s] = 2;
    ecran->boutonImprimer()->click();
    ASSERT_TRUE(waitUntil([&] { return !toast().isEmpty(); }));
    EXPECT_EQ(toast(), u"Échec de l'impression. Vérifiez l'imprimante et réessayez."_s);
    EXPECT_TRUE(waitUntil([&] { return ecran->boutonImprimer()->isEnabled(); }));
}

} // namespace
} // namespace Kovalu::Testing
