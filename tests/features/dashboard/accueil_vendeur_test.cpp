// The seller's home and the closing reminder: when the reminder shows and how it says since when,
// the drawer's figures from the session's report (or the float without one), the closed till,
// the failure state, the taps, and the refresh that reads the session's figures again.
#include "features/dashboard/accueil_vendeur.h"
#include "features/dashboard/pieces_accueil.h"
#include "features/dashboard/donnees/tableau_de_bord.h"
#include "features/dashboard/ecran_accueil.h"

#include "core/errors/app_exception.h"
#include "core/formation/mode_formation.h"
#include "core/horloge.h"
#include "features/auth/auth.h"
#include "features/sessions/sessions.h"
#include "features/activite/activite.h"
#include "shared/amount_text.h"
#include "shared/etats.h"

#include "support/captures.h"
#include "support/fake_clock.h"
#include "support/fixtures_coque.h"
#include "support/reduced_motion.h"
#include "support/session_fixe.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QScrollArea>
#include <QShortcut>
#include <QTest>

using namespace Kovalu;
using namespace Kovalu::Dashboard;
using namespace Qt::StringLiterals;
using Models::Activite::ActiviteBoutique;
using Models::Activite::Metier;
using Testing::Coque::activite;
using Testing::Coque::gerant;
using Testing::Coque::patron;

namespace {

// Day first, then month; the year is always 2025, so the case that crosses into 2026 builds its
// date by hand.
QDateTime le(int jour, int mois, int heure, int minute)
{
    return QDateTime(QDate(2025, mois, jour), QTime(heure, minute));
}

// Accepts a null root, so a missing row reads as "<absent>" instead of crashing the test.
QString texteVendeur(QWidget *racine, const QString &nom)
{
    auto *l = racine ? racine->findChild<QLabel *>(nom) : nullptr;
    return l ? l->text() : u"<absent>"_s;
}

// False for a widget that is missing as well as for one that is hidden, so a negative check
// accepts both. The root itself must exist.
bool montre(QWidget *racine, const QString &nom)
{
    auto *w = racine->findChild<QWidget *>(nom);
    return w && w->isVisibleTo(racine);
}

// Clicks the centre of the widget. A missing target records a fatal failure, but ASSERT only
// leaves this helper: the calling test goes on to its next line.
void cliquer(QWidget *cible)
{
    ASSERT_TRUE(cible);
    QTest::mouseClick(cible, Qt::LeftButton, {}, cible->rect().center());
}

} // namespace

// On the day of opening, the reminder starts at 19h00 exactly; once the session dates from an
// earlier day, it shows at any hour. The wording has three forms: the hour alone for today, "hier
// à" for the day before, and the date for anything older.
TEST(RappelFermeture, RegleEtFormulation)
{
    // Hours are not padded but minutes are, as in "8h05". The last row shows that 31 December is
    // still "hier" on 1 January, so the day is not compared within one month or year.
    const struct {
        const char *cas;
        QDateTime ouverture;
        QDateTime maintenant;
        bool rappel;
        const char *depuis;
    } cas[] = {
        {"ouverte ce matin, 18h59", le(5, 3, 8, 5), le(5, 3, 18, 59), false, "depuis 8h05"},
        {"ouverte ce matin, 19h00", le(5, 3, 8, 5), le(5, 3, 19, 0), true, "depuis 8h05"},
        {"ouverte hier soir, 7h00", le(4, 3, 18, 30), le(5, 3, 7, 0), true, "depuis hier à 18h30"},
        {"23h50, regardée après minuit", le(4, 3, 23, 50), le(5, 3, 0, 10), true, "depuis hier à 23h50"},
        {"le 3 vue le 5", le(3, 3, 9, 0), le(5, 3, 10, 0), true, "depuis le 03/03 à 9h00"},
        // Calendar days, not periods of 24 hours: 26 hours across two midnights.
        {"deux minuits en 26 heures", le(3, 3, 23, 0), le(5, 3, 1, 0), true, "depuis le 03/03 à 23h00"},
        {"moins de 24 heures mais hier", le(4, 3, 8, 0), le(5, 3, 7, 59), true, "depuis hier à 8h00"},
        {"fin d'année", le(31, 12, 20, 15), QDateTime(QDate(2026, 1, 1), QTime(9, 0)), true, "depuis hier à 20h15"},
    };
    for (const auto &c : cas) {
        EXPECT_EQ(rappelerFermeture(c.ouverture, c.maintenant), c.rappel) << c.cas;
        // The wording is checked even where no reminder is due, since it does not depend on the
        // 19h00 limit.
        EXPECT_EQ(depuisQuand(c.ouverture, c.maintenant), QString::fromUtf8(c.depuis)) << c.cas;
    }
}

// The defaults describe a quiet morning: a seller, a session opened at 8h05, the clock at 10h00,
// so no reminder. Tests change the fields and then call ouvrir(). Reverse destruction keeps the
// borrowed clock and the captured fields alive longer than the container and the window.
class AccueilVendeurTest : public ::testing::Test {
protected:
    Testing::ReducedMotion motion;
    Testing::FakeClock horloge{le(5, 3, 10, 0)};
    std::optional<Models::SessionUser> utilisateur = gerant();
    std::optional<Local::LocalSession> session = ouverte(le(5, 3, 8, 5));
    // The ticket should show 50000 - 5000 = 45000. The drawer's 37000 is simply given: float and
    // sales less returns and phone payments would make 25000 + 50000 - 5000 - 20000 = 50000, so a
    // page that worked it out that way would fail.
    std::optional<Sessions::SessionRapport> rapport = figures(50000, 5000, 12, 20000, 37000);
    // The session and the owner's figures fail separately, which lets a test break one while the
    // other still loads.
    bool sessionEnPanne = false;
    bool chiffresEnPanne = false;
    // Counts the reads of the session's detail, even those that find nothing.
    int lecturesDetail = 0;
    // Collects the routes asked for by taps, in order; it is not cleared when a page is reopened.
    QStringList routes;
    std::unique_ptr<State::ProviderContainer> container;
    std::unique_ptr<QWidget> fenetre;

    // Dialogs and window go first, while the container behind the screen still exists.
    ~AccueilVendeurTest() override
    {
        Testing::fermerLesDialogues();
        fenetre.reset();
    }

    // The detail provider compares its argument with this id. The float of 25000 is what the
    // drawer falls back on when there is no report.
    static Local::LocalSession ouverte(const QDateTime &quand)
    {
        Local::LocalSession s;
        s.id = u"s1"_s;
        s.boutiqueId = u"b1"_s;
        s.dateOuverture = quand;
        s.montantInitial = 25000;
        return s;
    }

    // Takes three amounts of the same type around a count, so the order matters: sales, returns,
    // number of sales, phone payments, expected drawer.
    static Sessions::SessionRapport figures(double ventes, double retours, int nb, double mobile, double theorique)
    {
        Sessions::SessionRapport r;
        r.totalVentes = ventes;
        r.retours = retours;
        r.nbVentes = nb;
        r.ventesMobile = mobile;
        r.theorique = theorique;
        return r;
    }

    // Replaces the page and the container, then waits for an open drawer, a closed till, an error
    // or the owner's body. References from an earlier call are dead after this one.
    QWidget &ouvrir(int largeur = 500)
    {
        // Must come before the container is replaced, because the old screen still refers to it.
        fenetre.reset();
        container = std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
            Auth::authStateProvider.overrideWith([this] { return std::make_unique<Testing::SessionFixe>(utilisateur); }),
            Core::modeFormationProvider.overrideWithValue(false),
            Activite::activiteActiveProvider.overrideWith([](State::Ref &) { return activite(Metier::boutique); }),
            Sessions::sessionActiveProvider.overrideWith(
                [this](State::Ref &) -> QCoro::Task<std::optional<Local::LocalSession>> {
                    if (sessionEnPanne)
                        throw Core::NetworkException();
                    // The provider hands out a copy, so the fixture's session is still there when
                    // a refresh reads it again.
                    std::optional<Local::LocalSession> copie = session;
                    co_return copie;
                }),
            Sessions::sessionDetailProvider.overrideWith(
                [this](State::Ref &, QString id) -> QCoro::Task<std::optional<Sessions::SessionDetail>> {
                    ++lecturesDetail;
                    std::optional<Sessions::SessionDetail> detail;
                    // A detail is returned only for the current session and only with a report.
                    // Resetting the report therefore imitates a session whose detail cannot be
                    // found, while the session itself stays open.
                    if (session && rapport && id == session->id)
                        detail = Sessions::SessionDetail{.session = *session, .rapport = *rapport, .ventes = {}, .depenses = {}, .nomsTiers = {}};
                    co_return detail;
                }),
            dashboardConsolideProvider.overrideWith([this](State::Ref &, QString) -> QCoro::Task<std::optional<QJsonObject>> {
                if (chiffresEnPanne)
                    throw Core::NetworkException();
                // The owner's page only needs valid figures here, so an empty list of shops is
                // enough.
                co_return QJsonObject{{u"ca_total"_s, 1000}, {u"boutiques"_s, QJsonArray{}}};
            }),
            tendancesProvider.overrideWith([](State::Ref &, QString) -> QCoro::Task<std::optional<Tendances>> {
                co_return std::nullopt;
            }),
            Core::horlogeProvider.overrideWithValue(std::shared_ptr<Async::Clock>(&horloge, [](auto *) {})),
        });
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(largeur, 900);
        // Navigation is replaced by a recorder: a tap adds its route to the list and the page
        // stays open.
        auto *ecran = new DashboardScreen(*container, {.allerA = [this](const QString &r) { routes << r; }}, fenetre.get());
        ecran->setGeometry(0, 0, largeur, 900);
        fenetre->show();
        Testing::waitUntil([ecran] {
            return ecran->findChild<QWidget *>(u"CaisseDuVendeur"_s) || ecran->findChild<QWidget *>(u"caisse-fermee"_s)
                || ecran->findChild<Shared::EtatErreur *>() || ecran->findChild<QWidget *>(u"CorpsPatron"_s);
        });
        // The session's figures are read once the drawer shows.
        Testing::waitUntilIdle();
        return *ecran;
    }

    // Returns -1 when the ticket is missing, because 0 is a real amount here, shown when the
    // session has no report.
    static double montantTicket(QWidget &ecran)
    {
        auto *m = ecran.findChild<Shared::AmountText *>(u"ticket-montant"_s);
        return m ? m->montant() : -1;
    }
};

// Reminder and ticket title follow different rules. At 19h00 on the day of opening the reminder
// appears but the title still says "Vendu aujourd'hui"; only a session from an earlier day changes
// the title to "Vendu depuis".
TEST_F(AccueilVendeurTest, LeRappelSelonLHeureEtLeJourDOuverture)
{
    const struct {
        const char *cas;
        QDateTime ouverture;
        QDateTime maintenant;
        const char *rappel; // empty: none
        const char *titre;
    } cas[] = {
        {"18h59", le(5, 3, 8, 5), le(5, 3, 18, 59), "", "Vendu aujourd'hui"},
        {"19h00", le(5, 3, 8, 5), le(5, 3, 19, 0),
         "Elle est ouverte depuis 8h05. Comptez l’argent du tiroir avant de partir.", "Vendu aujourd'hui"},
        {"hier soir", le(4, 3, 18, 30), le(5, 3, 7, 0),
         "Elle est ouverte depuis hier à 18h30. Comptez l’argent du tiroir avant de partir.",
         "Vendu depuis hier à 18h30"},
        {"avant-hier", le(3, 3, 9, 0), le(5, 3, 10, 0),
         "Elle est ouverte depuis le 03/03 à 9h00. Comptez l’argent du tiroir avant de partir.",
         "Vendu depuis le 03/03 à 9h00"},
    };
    for (const auto &c : cas) {
        session = ouverte(c.ouverture);
        // Set before opening, so that the page's first drawing already uses this hour.
        horloge.setNow(c.maintenant);
        QWidget &ecran = ouvrir(1280);
        const QString attendu = QString::fromUtf8(c.rappel);
        EXPECT_EQ(montre(&ecran, u"rappel-fermeture"_s), !attendu.isEmpty()) << c.cas;
        if (!attendu.isEmpty()) {
            EXPECT_EQ(texteVendeur(&ecran, u"rappel-titre"_s), u"Pensez à fermer la caisse"_s) << c.cas;
            EXPECT_EQ(texteVendeur(&ecran, u"rappel-texte"_s), attendu) << c.cas;
        }
        EXPECT_EQ(texteVendeur(&ecran, u"ticket-titre"_s), QString::fromUtf8(c.titre)) << c.cas;
    }
    // The window still holds the last row of the table, so the capture shows the session opened
    // two days earlier.
    Testing::capture(*fenetre, u"accueil_vendeur_rappel_1280"_s);
}

TEST_F(AccueilVendeurTest, LesChiffresDuRapportOuLeFondDeCaisse)
{
    QWidget &avec = ouvrir();
    EXPECT_DOUBLE_EQ(montantTicket(avec), 45000) << "sales less the returns";
    EXPECT_EQ(texteVendeur(&avec, u"ticket-ventes"_s), u"12"_s);
    // The sign is the typographic minus U+2212, not a hyphen, and the spaces inside the amount do
    // not break.
    EXPECT_EQ(texteVendeur(&avec, u"ticket-retours"_s), u"\u2212 5\u00A0000\u00A0F"_s);
    // The seller's ticket has no profit line at all.
    EXPECT_FALSE(avec.findChild<QWidget *>(u"ticket-benefice"_s));
    EXPECT_EQ(texteVendeur(avec.findChild<QWidget *>(u"ligne-telephone"_s), u"valeur"_s), u"20\u00A0000\u00A0F"_s);
    auto *tiroir = avec.findChild<QWidget *>(u"ligne-tiroir"_s);
    EXPECT_EQ(texteVendeur(tiroir, u"libelle"_s), u"Dans le tiroir"_s);
    EXPECT_EQ(texteVendeur(tiroir, u"valeur"_s), u"37\u00A0000\u00A0F"_s);
    EXPECT_FALSE(montre(&avec, u"rappel-fermeture"_s));
    Testing::capture(*fenetre, u"accueil_vendeur_500"_s);

    // The session is not in the local database: nothing sold yet, the float in the drawer.
    rapport.reset();
    QWidget &sans = ouvrir(1280);
    // Without a report the ticket shows zero, not a missing amount, and the line for returns is
    // left out.
    EXPECT_DOUBLE_EQ(montantTicket(sans), 0);
    EXPECT_EQ(texteVendeur(&sans, u"ticket-ventes"_s), u"0"_s);
    EXPECT_FALSE(sans.findChild<QWidget *>(u"ticket-retours"_s));
    EXPECT_EQ(texteVendeur(sans.findChild<QWidget *>(u"ligne-telephone"_s), u"valeur"_s), u"0\u00A0F"_s);
    EXPECT_EQ(texteVendeur(sans.findChild<QWidget *>(u"ligne-tiroir"_s), u"valeur"_s), u"25\u00A0000\u00A0F"_s);
}

// The same missing session gives two displays: a card with a button to open the till for the
// seller, a row reading "Caisse", "Fermée" for the owner.
TEST_F(AccueilVendeurTest, CaisseFermeeSurLesDeuxAccueils)
{
    session.reset();
    horloge.setNow(le(5, 3, 21, 0)); // late, but no drawer to close
    QWidget &vendeur = ouvrir();
    ASSERT_TRUE(montre(&vendeur, u"caisse-fermee"_s));
    EXPECT_EQ(texteVendeur(&vendeur, u"caisse-fermee-titre"_s), u"La caisse est fermée"_s);
    // The drawer's widget must not exist, since there is no session whose figures it could show.
    EXPECT_FALSE(vendeur.findChild<QWidget *>(u"CaisseDuVendeur"_s));
    EXPECT_FALSE(montre(&vendeur, u"rappel-fermeture"_s));
    Testing::capture(*fenetre, u"accueil_vendeur_ferme_500"_s);

    utilisateur = patron();
    QWidget &proprietaire = ouvrir(1280);
    auto *tiroir = proprietaire.findChild<QWidget *>(u"ligne-tiroir"_s);
    ASSERT_TRUE(tiroir);
    // The row keeps its object name but changes its label: "Dans le tiroir" becomes "Caisse" when
    // no session is open.
    EXPECT_EQ(texteVendeur(tiroir, u"libelle"_s), u"Caisse"_s);
    EXPECT_EQ(texteVendeur(tiroir, u"valeur"_s), u"Fermée"_s);
    EXPECT_FALSE(montre(&proprietaire, u"rappel-fermeture"_s));

    // The owner's home reminds too, and shows the drawer.
    session = ouverte(le(4, 3, 18, 30));
    QWidget &rappel = ouvrir(1280);
    EXPECT_TRUE(montre(&rappel, u"rappel-fermeture"_s));
    // The report was never reset in this test, so reopening a session brings back its 37000.
    EXPECT_EQ(texteVendeur(rappel.findChild<QWidget *>(u"ligne-tiroir"_s), u"valeur"_s), u"37\u00A0000\u00A0F"_s);
}

TEST_F(AccueilVendeurTest, LesTapsMenentALaCaisseEtAuxVentes)
{
    // After 19h00, because the reminder's own button is one of the things to tap.
    horloge.setNow(le(5, 3, 19, 30));
    QWidget &ecran = ouvrir();
    cliquer(ecran.findChild<QWidget *>(u"rappel-aller"_s));
    // The click lands on the label inside the row, not on the row itself: the whole row must
    // answer, whatever child is under the finger.
    cliquer(ecran.findChild<QWidget *>(u"ligne-tiroir"_s)->findChild<QWidget *>(u"libelle"_s));
    cliquer(ecran.findChild<QWidget *>(u"ligne-telephone"_s));
    // The reminder and the drawer both lead to the till, the phone payments to the sales history.
    EXPECT_EQ(routes, (QStringList{u"/sessions"_s, u"/sessions"_s, u"/historique"_s}));

    session.reset();
    // Drops the three earlier routes; otherwise the single tap below would be compared with four
    // entries.
    routes.clear();
    QWidget &fermee = ouvrir();
    cliquer(fermee.findChild<QWidget *>(u"caisse-fermee-ouvrir"_s));
    EXPECT_EQ(routes, QStringList{u"/sessions"_s});
}

// Fails the session, checks the message, then retries in the same page. The provider reads the
// flag at each call, so clearing it is enough for the next attempt to succeed.
TEST_F(AccueilVendeurTest, PanneDeLaCaisseEtReessai)
{
    sessionEnPanne = true;
    QWidget &ecran = ouvrir();
    auto *erreur = ecran.findChild<Shared::EtatErreur *>();
    ASSERT_TRUE(erreur);
    QStringList textes;
    for (auto *l : erreur->findChildren<QLabel *>())
        textes << l->text();
    EXPECT_TRUE(textes.contains(u"Votre caisse n’a pas pu s’afficher"_s)) << textes.join(u" | "_s).toStdString();
    EXPECT_TRUE(textes.contains(u"Vérifiez votre connexion internet."_s));

    sessionEnPanne = false;
    for (auto *bouton : erreur->findChildren<QAbstractButton *>())
        if (bouton->text().contains(u"Réessayer"_s))
            QTest::mouseClick(bouton, Qt::LeftButton);
    ASSERT_TRUE(Testing::waitUntil([&] { return ecran.findChild<QWidget *>(u"CaisseDuVendeur"_s); }));
    // The drawer can appear before its figures, as the detail is a second read that needs the
    // session's id; hence another wait for 45000.
    EXPECT_TRUE(Testing::waitUntil([&] { return montantTicket(ecran) == 45000; }));
}

TEST_F(AccueilVendeurTest, LeRappelResteAuDessusDesPannes)
{
    horloge.setNow(le(5, 3, 19, 30));
    QWidget &vendeur = ouvrir();
    // The reminder must be seen before the failure is set, as the page can only keep it from a
    // session it has already read.
    ASSERT_TRUE(montre(&vendeur, u"rappel-fermeture"_s));
    // The session then fails to reload: the error shows under the reminder of the last session read.
    sessionEnPanne = true;
    // Refreshes within the same page. Calling ouvrir() instead would build a new container, with
    // no earlier session to remember.
    QTest::mouseClick(vendeur.findChild<QAbstractButton *>(u"accueil-actualiser"_s), Qt::LeftButton);
    ASSERT_TRUE(Testing::waitUntil([&] { return vendeur.findChild<Shared::EtatErreur *>(); }));
    EXPECT_TRUE(Testing::waitUntil([&] { return montre(&vendeur, u"rappel-fermeture"_s); }));

    // The failure is now the other way round: the session loads but the owner's figures do not.
    sessionEnPanne = false;
    chiffresEnPanne = true;
    utilisateur = patron();
    QWidget &proprietaire = ouvrir();
    ASSERT_TRUE(proprietaire.findChild<Shared::EtatErreur *>());
    // The session arrives after the failed figures.
    EXPECT_TRUE(Testing::waitUntil([&] { return montre(&proprietaire, u"rappel-fermeture"_s); }));
}

// Runs for the seller and then the owner. The session stays the same and only its report changes,
// so the new drawer amount can appear only if the detail itself is read again.
TEST_F(AccueilVendeurTest, ActualiserRelitLesChiffresDeLaSession)
{
    for (const auto &qui : {gerant(), patron()}) {
        utilisateur = qui;
        // The previous pass left the second report in place, so the first one is restored before
        // the page opens.
        rapport = figures(50000, 5000, 12, 20000, 37000);
        QWidget &ecran = ouvrir();
        // Looks the row up at each call, because a refresh may rebuild it and a pointer kept from
        // before could be stale. While it is missing, the text reads "<absent>" and the wait goes
        // on.
        const auto tiroir = [&ecran] { return ecran.findChild<QWidget *>(u"ligne-tiroir"_s); };
        ASSERT_TRUE(Testing::waitUntil([&] { return texteVendeur(tiroir(), u"valeur"_s) == u"37\u00A0000\u00A0F"_s; })) << qui.role.toStdString();
        // Read once the first figures are shown, so that only reads made after the click count.
        const int avant = lecturesDetail;

        rapport = figures(60000, 0, 13, 20000, 47000);
        auto *bouton = ecran.findChild<QAbstractButton *>(u"accueil-actualiser"_s);
        ASSERT_TRUE(bouton) << qui.role.toStdString();
        QTest::mouseClick(bouton, Qt::LeftButton);
        EXPECT_TRUE(Testing::waitUntil([&] { return texteVendeur(tiroir(), u"valeur"_s) == u"47\u00A0000\u00A0F"_s; }))
            << qui.role.toStdString();
        // Confirms that the amount came from another read of the detail.
        EXPECT_GT(lecturesDetail, avant);
    }
}
