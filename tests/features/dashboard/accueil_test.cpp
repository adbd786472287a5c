// The home page: which home each user gets, the owner's figures (offline banner, ticket, what to
// watch, one card per shop), the failure state and the trends section.
#include "features/dashboard/accueil_patron.h"
#include "features/dashboard/donnees/tableau_de_bord.h"
#include "features/dashboard/ecran_accueil.h"

#include "core/errors/app_exception.h"
#include "core/formation/mode_formation.h"
#include "core/horloge.h"
#include "features/auth/auth.h"
#include "features/activite/activite.h"
#include "shared/etats.h"
#include "shared/ticket.h"

#include "support/captures.h"
#include "support/fake_clock.h"
#include "support/fixtures_coque.h"
#include "support/reduced_motion.h"
#include "support/session_fixe.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QLabel>
#include <QScrollArea>
#include <QTest>

using namespace Kovalu;
using namespace Kovalu::Dashboard;
using namespace Qt::StringLiterals;
using Models::Activite::ActiviteBoutique;
using Models::Activite::Fonction;
using Models::Activite::Metier;
using Testing::Coque::activite;
using Testing::Coque::gerant;
using Testing::Coque::patron;

namespace {

// Builds one shop in the shape the consolidated figures carry it. The id goes through fromLatin1,
// so keep it ASCII; the name goes through fromUtf8 and may have accents. The defaults describe a
// shop with nothing to watch: no stock-out, no low stock, no debt.
QJsonObject boutique(const char *id, const char *nom, double ca, double marge, int ruptures = 0, int alertes = 0,
                     double dettes = 0)
{
    return QJsonObject{{u"boutique_id"_s, QString::fromLatin1(id)},
                       {u"boutique_nom"_s, QString::fromUtf8(nom)},
                       {u"chiffre_affaires"_s, ca},
                       {u"marge_nette"_s, marge},
                       {u"nb_ventes"_s, 3},
                       {u"stock"_s, QJsonObject{{u"nb_ruptures"_s, ruptures}, {u"nb_alertes"_s, alertes}}},
                       {u"dettes"_s, QJsonObject{{u"total_dettes"_s, dettes}}}};
}

// The total sales stay at 250000 whatever shops are passed, and the total margin is its own
// argument, never a sum. A test can therefore set a total that disagrees with its shops, such as a
// loss of 1500 over shops whose margins add up to 12000.
QJsonObject consolide(QJsonArray boutiques, double marge = 12000)
{
    return QJsonObject{{u"ca_total"_s, 250000}, {u"marge_totale"_s, marge}, {u"nb_ventes_total"_s, 42},
                       {u"boutiques"_s, boutiques}};
}

// A null root or a missing label gives "<absent>", so the result of findChild can be passed
// straight in and a missing row fails as a readable text difference instead of a crash.
QString texte(QWidget *racine, const QString &nom)
{
    auto *l = racine ? racine->findChild<QLabel *>(nom) : nullptr;
    return l ? l->text() : u"<absent>"_s;
}

// Reads the colour from the label's palette. The root must exist, as it is used without a check; a
// missing label gives an invalid QColor, which equals no theme colour.
QColor couleur(QWidget *racine, const QString &nom)
{
    auto *l = racine->findChild<QLabel *>(nom);
    return l ? l->palette().color(QPalette::WindowText) : QColor();
}

// Keeps only the labels that would show if the root were shown, in the order findChildren returns
// them, so comparing lists also checks the order on the page. A null name matches every label,
// which the failure test uses to search all the texts of the error.
QStringList textes(QWidget *racine, const QString &nom)
{
    QStringList t;
    for (auto *l : racine->findChildren<QLabel *>(nom))
        if (l->isVisibleTo(racine))
            t << l->text();
    return t;
}

} // namespace

// Checks the bare rule, without a screen. Training mode outranks the owner's role, and a warehouse
// outranks both roles. An activity not known yet is treated like a shop, so the owner gets the
// usual page. The flag is true only in the rows that give the owner's body.
TEST(ChoixAccueil, SelonRoleFormationEtMetier)
{
    using Corps = ChoixAccueil::Corps;
    const struct {
        const char *cas;
        std::optional<Models::SessionUser> utilisateur;
        bool formation;
        ActiviteBoutique activite;
        ChoixAccueil attendu;
    } cas[] = {
        {"personne", std::nullopt, false, activite(Metier::boutique), {Corps::aucun, false}},
        {"patron", patron(), false, activite(Metier::boutique), {Corps::patron, true}},
        {"patron en formation", patron(), true, activite(Metier::boutique), {Corps::vendeur, false}},
        {"gérant", gerant(), false, activite(Metier::boutique), {Corps::vendeur, false}},
        {"patron d'entrepôt", patron(), false, activite(Metier::entrepot), {Corps::entrepot, false}},
        {"gérant d'entrepôt", gerant(), false, activite(Metier::entrepot), {Corps::entrepot, false}},
        {"activité pas encore connue", patron(), false, ActiviteBoutique::inconnue(), {Corps::patron, true}},
    };
    for (const auto &c : cas)
        EXPECT_EQ(choisirAccueil(c.utilisateur, c.formation, c.activite), c.attendu) << c.cas;
}

TEST(TextesAccueil, DatesEtComptes)
{
    // The day has no leading zero and the year is left out: 2025-06-01 gives "Dimanche 1 juin".
    EXPECT_EQ(dateDuJour(QDate(2025, 6, 1)), u"Dimanche 1 juin"_s);
    EXPECT_EQ(dateDuJour(QDate(2025, 12, 25)), u"Jeudi 25 décembre"_s);
    EXPECT_EQ(dateDuJour(QDate(2026, 8, 3)), u"Lundi 3 août"_s);
    // The cache date, unlike the page's date, pads day, month and minutes to two digits: 5 March
    // at 14:07 becomes "05/03 à 14h07".
    EXPECT_EQ(formatDateCache(QDateTime(QDate(2025, 3, 5), QTime(14, 7))), u"05/03 à 14h07"_s);
    // Zero is written as a word, one takes the singular and three the plural.
    EXPECT_EQ(nbProduits(0), u"Aucun"_s);
    EXPECT_EQ(nbProduits(1), u"1 produit"_s);
    EXPECT_EQ(nbProduits(3), u"3 produits"_s);
}

// The fields hold what the overridden providers will answer. A test changes them, then calls
// ouvrir() to build a container and a screen that read them. The order of declaration matters:
// members are destroyed in reverse, so the window goes before the container its screen refers to,
// and the container before the clock it only borrows.
class AccueilTest : public ::testing::Test {
protected:
    Testing::ReducedMotion motion;
    // The container receives this clock through a shared_ptr with an empty deleter, so the fixture
    // stays its owner. 1 June 2025 is the Sunday that the date tests expect.
    Testing::FakeClock horloge{QDateTime(QDate(2025, 6, 1), QTime(10, 0))};
    std::optional<Models::SessionUser> utilisateur = patron();
    bool formation = false;
    ActiviteBoutique profil = activite(Metier::boutique);
    QJsonObject chiffres = consolide({boutique("b1", "Chez Awa", 250000, 12000)});
    // Empty by default, so a page opened without setting it receives no trends.
    std::optional<Tendances> tendances;
    // Counts each read of the consolidated figures, failed ones included.
    int appels = 0;
    bool enPanne = false;
    std::unique_ptr<State::ProviderContainer> container;
    std::unique_ptr<QWidget> fenetre;

    // The window is closed here explicitly, while the container, the clock and the fields captured
    // by the providers are all still alive.
    ~AccueilTest() override
    {
        Testing::fermerLesDialogues();
        fenetre.reset();
    }

    // Opens a fresh page from the current fields and waits until a body or an error is there. Each
    // call destroys the page before it, so a reference returned earlier must not be used again.
    // The result of the wait is not checked: the tests look for the widgets they need.
    QWidget &ouvrir(int largeur = 500)
    {
        // The old screen holds a reference to the old container, so it has to go before the next
        // line replaces that container.
        fenetre.reset();
        container = std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
            Auth::authStateProvider.overrideWith([this] { return std::make_unique<Testing::SessionFixe>(utilisateur); }),
            Core::modeFormationProvider.overrideWithValue(formation),
            Activite::activiteActiveProvider.overrideWith([this](State::Ref &) { return profil; }),
            dashboardConsolideProvider.overrideWith(
                [this](State::Ref &, QString) -> QCoro::Task<std::optional<QJsonObject>> {
                    ++appels;
                    // The flag is read at each fetch, not when the page opens, so a test can mend
                    // or break the source under a page already shown.
                    if (enPanne)
                        throw Core::NetworkException();
                    QJsonObject copie = chiffres; // a member would be moved out
                    co_return copie;
                }),
            tendancesProvider.overrideWith([this](State::Ref &, QString) -> QCoro::Task<std::optional<Tendances>> {
                std::optional<Tendances> copie = tendances;
                co_return copie;
            }),
            Core::horlogeProvider.overrideWithValue(std::shared_ptr<Async::Clock>(&horloge, [](auto *) {})),
        });
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(largeur, 900);
        // The window is the parent and deletes the screen with itself; nothing else has to free
        // it.
        auto *ecran = new DashboardScreen(*container, {}, fenetre.get());
        // The window has no layout, so the screen is given the window's size by hand.
        ecran->setGeometry(0, 0, largeur, 900);
        fenetre->show();
        Testing::waitUntil([ecran] {
            return ecran->findChild<QWidget *>(u"CorpsPatron"_s) || ecran->findChild<QWidget *>(u"AccueilVendeur"_s)
                || ecran->findChild<QWidget *>(u"AccueilEntrepot"_s) || ecran->findChild<Shared::EtatErreur *>();
        });
        return *ecran;
    }
};

// Checks the same choice on the real screen, one fresh page per row. The period selector must be
// absent, not merely hidden, wherever the owner's body is not shown.
TEST_F(AccueilTest, ChaqueUtilisateurSonAccueil)
{
    const struct {
        const char *cas;
        std::optional<Models::SessionUser> utilisateur;
        bool formation;
        Metier metier;
        const char *corps;
        bool selecteur;
    } cas[] = {
        {"patron", patron(), false, Metier::boutique, "CorpsPatron", true},
        {"patron en formation", patron(), true, Metier::boutique, "AccueilVendeur", false},
        {"gérant", gerant(), false, Metier::boutique, "AccueilVendeur", false},
        {"patron d'entrepôt", patron(), false, Metier::entrepot, "AccueilEntrepot", false},
    };
    for (const auto &c : cas) {
        // The fields must be set before ouvrir(): the training flag, for one, is copied into the
        // container when it is built.
        utilisateur = c.utilisateur;
        formation = c.formation;
        profil = activite(c.metier);
        QWidget &ecran = ouvrir();
        EXPECT_TRUE(ecran.findChild<QWidget *>(QString::fromLatin1(c.corps))) << c.cas;
        EXPECT_EQ(bool(ecran.findChild<QWidget *>(u"selecteur-periode"_s)), c.selecteur) << c.cas;
        EXPECT_EQ(texte(&ecran, u"accueil-date"_s), u"Dimanche 1 juin"_s) << c.cas;
        EXPECT_EQ(texte(&ecran, u"accueil-bonjour"_s), u"Bonjour "_s + c.utilisateur->nom) << c.cas;
    }
}

// Starts at 23:59:30 and advances 40 seconds, which lands at 00:00:10 on 2 June. The open page
// must change its date by itself and keep its body.
TEST_F(AccueilTest, LaDateChangeAMinuit)
{
    horloge.setNow(QDateTime(QDate(2025, 6, 1), QTime(23, 59, 30)));
    QWidget &ecran = ouvrir();
    EXPECT_EQ(texte(&ecran, u"accueil-date"_s), u"Dimanche 1 juin"_s);
    horloge.advance(std::chrono::seconds(40));
    // The label is polled because the new date need not be drawn by the time advance() returns.
    ASSERT_TRUE(Testing::waitUntil([&] { return texte(&ecran, u"accueil-date"_s) == u"Lundi 2 juin"_s; }));
    EXPECT_TRUE(ecran.findChild<QWidget *>(u"CorpsPatron"_s));
}

TEST_F(AccueilTest, UneBoutiqueOuTroisEtCeQuIlFautSurveiller)
{
    // First page: one shop without the credit function. Its title is in the singular, and there is
    // no note saying that the figures cover all shops.
    QWidget &une = ouvrir();
    EXPECT_EQ(textes(&une, u"section-titre"_s),
              (QStringList{u"Applications"_s, u"À surveiller"_s, u"Votre boutique"_s}));
    EXPECT_TRUE(textes(&une, u"section-note"_s).isEmpty());
    EXPECT_FALSE(une.findChild<QWidget *>(u"ligne-on-vous-doit"_s)) << "no credit sales, no debt";
    EXPECT_EQ(texte(une.findChild<QWidget *>(u"ligne-bientot-finis"_s), u"valeur"_s), u"Aucun"_s);
    EXPECT_EQ(couleur(une.findChild<QWidget *>(u"ligne-bientot-finis"_s), u"valeur"_s), Theme::couleur(Theme::Couleurs::encre));
    // With no stock-out and no low stock, the shop's card has no pills at all, rather than pills
    // showing zero.
    EXPECT_FALSE(une.findChild<QWidget *>(u"boutique-pastilles"_s));
    EXPECT_TRUE(une.findChild<QWidget *>(u"CartePremierJour"_s));
    EXPECT_EQ(texte(&une, u"ticket-titre"_s), u"Vendu ce mois"_s);

    // The rows to watch add up the shops: 1 + 0 + 0 finished, 3 + 0 + 0 nearly finished, 0 + 15000
    // + 0 owed. The second shop makes a loss and the third has no name, to cover the red profit
    // and the dash.
    chiffres = consolide({boutique("b1", "Chez Awa", 100000, 8000, 1, 3),
                          boutique("b2", "Awa Plateau", 90000, -2500, 0, 0, 15000), boutique("b3", "", 60000, 6500)},
                         -1500);
    // Selling on credit is what brings in the debt row; the first page, without it, must not have
    // one.
    profil = activite(Metier::boutique, {Fonction::credits});
    QWidget &trois = ouvrir(1280);
    EXPECT_EQ(textes(&trois, u"section-titre"_s),
              (QStringList{u"Applications"_s, u"À surveiller"_s, u"Vos 3 boutiques"_s}));
    EXPECT_EQ(textes(&trois, u"section-note"_s), QStringList{u"Toutes boutiques"_s});
    auto *doit = trois.findChild<QWidget *>(u"ligne-on-vous-doit"_s);
    ASSERT_TRUE(doit);
    // The amount uses no-break spaces, both between the thousands and before the F, so a plain
    // space here would not match.
    EXPECT_EQ(texte(doit, u"valeur"_s), u"15\u00A0000\u00A0F"_s);
    EXPECT_EQ(texte(trois.findChild<QWidget *>(u"ligne-bientot-finis"_s), u"valeur"_s), u"3 produits"_s);
    EXPECT_EQ(texte(trois.findChild<QWidget *>(u"ligne-finis"_s), u"valeur"_s), u"1 produit"_s);
    EXPECT_EQ(couleur(trois.findChild<QWidget *>(u"ligne-finis"_s), u"valeur"_s), Theme::couleur(Theme::Couleurs::erreur));
    EXPECT_EQ(textes(&trois, u"boutique-nom"_s), (QStringList{u"Chez Awa"_s, u"Awa Plateau"_s, u"—"_s}));

    const auto cartes = trois.findChildren<QWidget *>(u"carte-boutique"_s);
    // Stops the test before the cards are indexed below; they are expected in the order of the
    // JSON.
    ASSERT_EQ(cartes.size(), 3);
    QStringList pastilles;
    for (auto *p : cartes[0]->findChildren<Shared::EtatPastille *>())
        pastilles << p->findChildren<QLabel *>().last()->text(); // after the icon
    EXPECT_EQ(pastilles, (QStringList{u"1 fini"_s, u"3 bientôt finis"_s}));
    // A shop's loss is red and its gain green, but the negative total on the ticket, -1500, is
    // amber.
    EXPECT_EQ(couleur(cartes[1], u"boutique-benefice"_s), Theme::couleur(Theme::Couleurs::erreur));
    EXPECT_EQ(couleur(cartes[0], u"boutique-benefice"_s), Theme::couleur(Theme::Couleurs::vert));
    EXPECT_EQ(couleur(&trois, u"ticket-benefice"_s), Theme::couleur(Theme::Couleurs::ambre));
    Testing::capture(*fenetre, u"accueil_patron_1280"_s);

    // With credit sales but nothing owed, the row stays and says "Rien", unlike the first page
    // where it is missing.
    profil = activite(Metier::boutique, {Fonction::credits});
    chiffres = consolide({boutique("b1", "Chez Awa", 1000, 100)});
    QWidget &rien = ouvrir();
    EXPECT_EQ(texte(rien.findChild<QWidget *>(u"ligne-on-vous-doit"_s), u"valeur"_s), u"Rien"_s);
    Testing::capture(*fenetre, u"accueil_patron_500"_s);
}

TEST_F(AccueilTest, ChiffresDuFichierEtPanne)
{
    // This key marks the figures as coming from the saved file and brings up the offline banner.
    // The seconds are dropped: 14:07:31 shows as 14h07.
    chiffres.insert(u"_cache_du"_s, u"2025-03-05T14:07:31"_s);
    QWidget &horsLigne = ouvrir();
    EXPECT_EQ(texte(&horsLigne, u"hors-ligne-texte"_s), u"Pas d’internet — chiffres du 05/03 à 14h07"_s);

    chiffres.remove(u"_cache_du"_s);
    // The page now opens on a NetworkException, which must become a sentence for the user and not
    // a technical message.
    enPanne = true;
    QWidget &panne = ouvrir();
    auto *erreur = panne.findChild<Shared::EtatErreur *>();
    ASSERT_TRUE(erreur);
    EXPECT_TRUE(textes(erreur, {}).contains(u"Les chiffres n’ont pas pu s’afficher"_s));
    EXPECT_TRUE(textes(erreur, {}).contains(u"Vérifiez votre connexion internet."_s));
    // The same page is kept from here on. The provider reads the flag again on retry, so there is
    // no need to reopen.
    enPanne = false;
    // Taken before the click, so that the final comparison proves the figures were fetched again.
    const int avant = appels;
    for (auto *bouton : erreur->findChildren<QAbstractButton *>())
        if (bouton->text().contains(u"Réessayer"_s))
            QTest::mouseClick(bouton, Qt::LeftButton);
    ASSERT_TRUE(Testing::waitUntil([&] { return panne.findChild<QWidget *>(u"CorpsPatron"_s); }));
    EXPECT_GT(appels, avant);
}

TEST_F(AccueilTest, TendancesSeulementAvecDesVentes)
{
    Tendances t;
    // Days and payment kinds are present but every amount is zero: having data is not enough,
    // there must be sales.
    t.jours = {{QDate(2025, 5, 31).startOfDay(), 0, 0}, {QDate(2025, 6, 1).startOfDay(), 0, 0}};
    t.paiements = {{u"Espèces"_s, 0}, {u"Par téléphone"_s, 0}, {u"À crédit"_s, 0}};
    tendances = t;
    QWidget &sansVente = ouvrir();
    auto *section = sansVente.findChild<QWidget *>(u"section-tendances"_s);
    ASSERT_TRUE(section);
    // The section exists but stays hidden, which is why visibility is tested and not presence.
    EXPECT_FALSE(section->isVisibleTo(&sansVente));

    // A single day with sales is enough to show the section.
    t.jours[0].ca = 5000;
    tendances = t;
    QWidget &avec = ouvrir();
    section = avec.findChild<QWidget *>(u"section-tendances"_s);
    // The trends come from their own provider and may arrive after the body that ouvrir() waited
    // for.
    ASSERT_TRUE(Testing::waitUntil([&] { return section->isVisibleTo(&avec); }));
    EXPECT_TRUE(section->findChild<QWidget *>(u"graphique-jours"_s));

    // The whole page as it scrolls, at both widths.
    t.heures[11] = 4;
    t.paiements[0].ca = 5000;
    tendances = t;
    for (const int largeur : {500, 1280}) {
        QWidget &page = ouvrir(largeur);
        auto *contenu = page.findChild<QScrollArea *>()->widget();
        ASSERT_TRUE(Testing::waitUntil([&] { return contenu->findChild<QWidget *>(u"graphique-heures"_s); }));
        // Gives the content its full wanted height, so the capture holds the whole page and not
        // just the part in the viewport.
        contenu->resize(contenu->width(), contenu->sizeHint().height());
        Testing::capture(*contenu, u"accueil_page_%1"_s.arg(largeur));
    }
}

// What comes after the figures (the trends) makes the page taller: the page grows and scrolls,
// it does not squeeze its sections into the height it had before.
TEST_F(AccueilTest, LaPageGranditAvecCeQuiArriveApresLesChiffres)
{
    QWidget &page = ouvrir(1280);
    auto *contenu = page.findChild<QScrollArea *>()->widget();
    // Lets the page settle without trends first; otherwise they could arrive during the first
    // layout and the growth would not be tested.
    ASSERT_TRUE(Testing::waitUntilIdle());
    Tendances t;
    t.jours = {{QDate(2025, 5, 31).startOfDay(), 5000, 1}, {QDate(2025, 6, 1).startOfDay(), 0, 0}};
    t.heures[11] = 4;
    t.paiements = {{u"Espèces"_s, 5000}, {u"Par téléphone"_s, 0}, {u"À crédit"_s, 0}};
    tendances = t;
    // Every period is invalidated, so the test does not depend on which one the page has selected.
    // The provider then reads the trends set just above.
    for (const QString &periode : {u"jour"_s, u"semaine"_s, u"mois"_s})
        container->invalidate(tendancesProvider(periode));
    ASSERT_TRUE(Testing::waitUntil([&] { return contenu->findChild<QWidget *>(u"graphique-heures"_s); }));
    auto *section = contenu->findChild<QWidget *>(u"section-tendances"_s);
    ASSERT_TRUE(section);
    // Both heights are checked: a section squeezed below its minimum and a page that did not grow
    // are two separate failures. The layout follows the data, hence the wait.
    ASSERT_TRUE(Testing::waitUntil([&] {
        return section->isVisibleTo(contenu) && section->height() >= section->minimumSizeHint().height()
               && contenu->height() >= contenu->minimumSizeHint().height();
    })) << "the trends section is " << section->height() << " px high for " << section->minimumSizeHint().height()
        << " needed; the page " << contenu->height() << " for " << contenu->minimumSizeHint().height();
}
