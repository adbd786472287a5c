// The warehouse home: its buttons as the shop's features allow, its stock figures, and the exit
// chooser that leads to the stock-exit dialog.
#include "features/dashboard/accueil_entrepot.h"

#include "core/horloge.h"
#include "features/arrivages/arrivages.h"
#include "features/auth/auth.h"
#include "features/activite/activite.h"
#include "features/catalogue/catalogue.h"
#include "shared/dialogue.h"

#include "support/captures.h"
#include "support/fake_clock.h"
#include "support/reduced_motion.h"
#include "support/session_fixe.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include "support/print_to.h"

using namespace Kovalu;
using namespace Kovalu::Dashboard;
using namespace Qt::StringLiterals;
using Models::Activite::ActiviteBoutique;
using Models::Activite::Fonction;
using Models::Activite::Metier;

namespace {

// A Tuesday, which matters for "this week": a transfer six days old falls in the previous calendar
// week and is still counted.
const QDateTime kMaintenant(QDate(2025, 6, 10), QTime(10, 0), Qt::UTC);

// The name doubles as id, so names must differ within a test. By default the product is tracked,
// with an alert at 5 and a purchase price of 100.
Local::LocalProduit produit(const QString &nom, qint64 stock, qint64 alerte = 5, bool suivi = true, double achat = 100)
{
    Local::LocalProduit p;
    p.id = nom;
    p.boutiqueId = u"b1"_s;
    p.nom = nom;
    p.stockActuel = stock;
    p.stockAlerte = alerte;
    p.suiviStock = suivi;
    p.prixAchatMoyen = achat;
    return p;
}

// The age is counted in days back from kMaintenant, and the id joins source and age, so two
// transfers differing in either stay distinct.
Remote::Transfert transfert(const QString &source, qint64 ilYaJours)
{
    Remote::Transfert t;
    t.id = source + QString::number(ilYaJours);
    t.sourceBoutiqueId = source;
    t.dateTransfert = kMaintenant.addDays(-ilYaJours);
    return t;
}

Remote::CommandeFournisseur commande(const char *statut)
{
    Remote::CommandeFournisseur c;
    c.statut = QString::fromLatin1(statut);
    return c;
}

ActiviteBoutique entrepot(QList<Fonction> fonctions = {})
{
    return ActiviteBoutique(true, Metier::entrepot, std::move(fonctions));
}

// Flattens each line to "label = value", so one list comparison covers the lines present, their
// order and their text.
QStringList decrire(const std::vector<LigneEntrepot> &lignes)
{
    QStringList texte;
    for (const auto &l : lignes)
        texte << l.libelle + u" = "_s + l.valeur;
    return texte;
}

} // namespace

// Two things decide whether a line appears: the shop's features and the role for the purchase
// value, and whether the data has arrived.
TEST(LignesEntrepot, ChiffresSelonProduitsFonctionsEtRole)
{
    // One product for each situation: pile exactly at its alert, riz out of stock, sucre well
    // above, and sac untracked, with a price that would show up in the total if it were counted.
    const std::vector<Local::LocalProduit> produits{produit(u"pile"_s, 5, 5), produit(u"riz"_s, 0, 5),
                                                   produit(u"sucre"_s, 10, 5, true, 250), produit(u"sac"_s, 3, 5, false, 999)};
    // The transfers and orders are filled in even for a shop without those features, which proves
    // that the features hide the lines and not a lack of data. Of the transfers only the first
    // counts: the second left from b2 and the third is eight days old.
    const auto avec = [&](ActiviteBoutique activite, bool proprietaire) {
        DonneesEntrepot d{.produits = produits, .proprietaire = proprietaire, .activite = std::move(activite),
                          .transferts = QList<Remote::Transfert>{transfert(u"b1"_s, 6), transfert(u"b2"_s, 1),
                                                                 transfert(u"b1"_s, 8)},
                          .commandes = QList<Remote::CommandeFournisseur>{commande("EN_COURS"), commande("PARTIELLE"),
                                                                           commande("RECUE")},
                          .boutiqueId = u"b1"_s, .maintenant = kMaintenant};
        return d;
    };
    // Tracked products alone count, hence 2 of 3. Pile is soon finished because 5 is not above its
    // alert of 5, while riz at 0 is already out and not counted there. The value is 5 × 100 + 0 ×
    // 100 + 10 × 250 = 3000. Orders in progress and partly received make 2; the received one is
    // left out. A list not yet loaded hides its line, while a loaded list with nothing to count
    // says "Rien" or "Aucune".
    const struct {
        const char *cas;
        DonneesEntrepot donnees;
        QStringList attendu;
    } cas[] = {
        {"sans fonctions, employé", avec(entrepot(), false),
         {u"Produits en stock = 2 sur 3"_s, u"Bientôt finis = 1 produit"_s}},
        {"patron, tout", avec(entrepot({Fonction::arrivages, Fonction::transferts}), true),
         {u"Produits en stock = 2 sur 3"_s, u"Bientôt finis = 1 produit"_s, u"Valeur au prix d’achat = 3\u00A0000\u00A0F"_s,
          u"Envoyé cette semaine = 1 envoi"_s, u"Commandes à recevoir = 2"_s}},
        {"aucun produit suivi", DonneesEntrepot{.produits = {produit(u"sac"_s, 3, 5, false)}, .activite = entrepot()},
         {u"Produits en stock = 0 sur 0"_s}},
        {"transferts et commandes en chargement",
         DonneesEntrepot{.activite = entrepot({Fonction::arrivages, Fonction::transferts}), .maintenant = kMaintenant},
         {u"Produits en stock = 0 sur 0"_s}},
        {"rien envoyé, rien à recevoir",
         DonneesEntrepot{.activite = entrepot({Fonction::arrivages, Fonction::transferts}),
                         .transferts = QList<Remote::Transfert>{transfert(u"b2"_s, 1)},
                         .commandes = QList<Remote::CommandeFournisseur>{commande("RECUE")}, .boutiqueId = u"b1"_s,
                         .maintenant = kMaintenant},
         {u"Produits en stock = 0 sur 0"_s, u"Envoyé cette semaine = Rien"_s, u"Commandes à recevoir = Aucune"_s}},
    };
    for (const auto &c : cas)
        EXPECT_EQ(decrire(lignesEntrepot(c.donnees)), c.attendu) << c.cas;
}

// The list is cut to sixty in the order received and sorted afterwards, so the sixty shown are not
// the first sixty by name.
TEST(CandidatsSortie, SoixanteAuPlusTriesApresLaLimite)
{
    std::vector<Local::LocalProduit> produits;
    // Added from 60 down to 1, so only a real sort can put 01 first. The numbers are padded to two
    // digits to make text order match number order.
    for (int i = 60; i >= 1; --i)
        produits.push_back(produit(u"Article %1"_s.arg(i, 2, 10, QChar(u'0')), 3));
    produits.push_back(produit(u"Aaa dernier"_s, 3)); // the 61st: cut by the limit although it sorts first
    produits.push_back(produit(u"Café moulu"_s, 0));
    auto serie = produit(u"Téléphone"_s, 2);
    serie.gereParSerie = true;
    produits.push_back(serie);
    produits.push_back(produit(u"Cafe sans suivi"_s, 4, 5, false));
    produits.push_back(produit(u"Café grain"_s, 4));

    const auto tous = candidatsSortie(produits, {});
    ASSERT_EQ(tous.size(), 60u);
    EXPECT_EQ(tous.front().nom, u"Article 01"_s);
    EXPECT_EQ(tous.back().nom, u"Article 60"_s);

    // The search ignores outer spaces, case and accents, so "  CAFE" finds "Café grain". The other
    // two matching names are left out, one for having no stock, the other for not being tracked.
    const auto cafe = candidatsSortie(produits, u"  CAFE"_s);
    ASSERT_EQ(cafe.size(), 1u);
    EXPECT_EQ(cafe.front().nom, u"Café grain"_s);
    EXPECT_EQ(candidatsSortie(produits, u"dernier"_s).size(), 1u) << "typing narrows the set before the limit";
}

// Every provider the home reads is replaced by fixed data, so the tests need no server or
// database. The values are read through the fixture, so a test changes activite before calling
// ouvrir.
class AccueilEntrepotTest : public ::testing::Test {
protected:
    Testing::ReducedMotion motion;
    // The container receives it through a shared pointer that deletes nothing, so the fixture
    // remains its owner and it must be declared before the container.
    Testing::FakeClock horloge{kMaintenant};
    ActiviteBoutique activite = entrepot({Fonction::arrivages, Fonction::transferts});
    std::vector<Local::LocalProduit> produits{produit(u"Riz 25 kg"_s, 40), produit(u"Huile 5 l"_s, 3)};
    std::unique_ptr<State::ProviderContainer> container;
    std::unique_ptr<QWidget> fenetre;
    QStringList allees;

    // Dialogs and window go first, while the container behind them still exists.
    ~AccueilEntrepotTest() override
    {
        Testing::fermerLesDialogues();
        fenetre.reset();
    }

    // The home belongs to fenetre, and each call builds a new window, so a reference from an
    // earlier call must not be used after the next one.
    AccueilEntrepot &ouvrir(int largeur)
    {
        container = std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
            Auth::authStateProvider.overrideWith([] {
                return std::make_unique<Testing::SessionFixe>(
                    Models::SessionUser{.token = u"t"_s, .role = u"OWNER"_s, .nom = u"Awa"_s, .boutiqueId = u"b1"_s});
            }),
            Auth::currentBoutiqueIdProvider.overrideWith(
                [](State::Ref &) -> QCoro::Task<std::optional<QString>> { co_return u"b1"_s; }),
            Activite::activiteActiveProvider.overrideWith([this](State::Ref &) { return activite; }),
            Catalogue::stockProvider.overrideWith(
                [this](State::Ref &) { return Async::Stream<Local::ListeProduits>::just(Local::ListeProduits(produits)); }),
            Catalogue::conditionnementsProvider.overrideWith(
                [](State::Ref &) { return Async::Stream<Catalogue::ConditionnementsParProduit>::just({}); }),
            Arrivages::transfertsProvider.overrideWith([](State::Ref &) -> QCoro::Task<QList<Remote::Transfert>> {
                // One transfer from the session's own shop, two days old, which gives "1 envoi" on
                // the tile.
                co_return QList<Remote::Transfert>{transfert(u"b1"_s, 2)};
            }),
            Arrivages::commandesProvider.overrideWith(
                [](State::Ref &) -> QCoro::Task<QList<Remote::CommandeFournisseur>> {
                    co_return QList<Remote::CommandeFournisseur>{commande("EN_COURS")};
                }),
            Core::horlogeProvider.overrideWithValue(std::shared_ptr<Async::Clock>(&horloge, [](auto *) {})),
        });
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(largeur, 800);
        auto *accueil = new AccueilEntrepot(*container, fenetre.get());
        accueil->setGeometry(0, 0, largeur, 800);
        fenetre->show();
        return *accueil;
    }

    // The names keep the order in which they are found, so the comparisons check the order of the
    // buttons as well as which are present.
    QStringList boutons(QWidget &accueil)
    {
        QStringList noms;
        for (auto *b : accueil.findChildren<GrosBouton *>())
            noms << b->objectName();
        return noms;
    }
};

// Receiving and sending appear only with their features; taking out and stock are there without
// any.
TEST_F(AccueilEntrepotTest, BoutonsSelonFonctionsEtColonnesSelonLargeur)
{
    activite = entrepot();
    auto &sans = ouvrir(500);
    EXPECT_EQ(boutons(sans), (QStringList{u"entrepot-sortir"_s, u"entrepot-stock"_s}));

    activite = entrepot({Fonction::arrivages, Fonction::transferts});
    auto &accueil = ouvrir(1000);
    // The tiles depend on asynchronous data, so they come after the window is shown and have to be
    // waited for.
    ASSERT_TRUE(Testing::waitUntil([&] { return accueil.findChild<QWidget *>(u"entrepot-commandes"_s); }));
    ASSERT_TRUE(Testing::waitUntil([&] { return accueil.findChild<QWidget *>(u"entrepot-envoye"_s); }));
    EXPECT_EQ(boutons(accueil),
              (QStringList{u"entrepot-recevoir"_s, u"entrepot-envoyer"_s, u"entrepot-sortir"_s, u"entrepot-stock"_s}));
    EXPECT_TRUE(accueil.findChild<GrosBouton *>(u"entrepot-envoyer"_s)->enAvant());
    EXPECT_EQ(accueil.findChild<QWidget *>(u"entrepot-envoye"_s)->findChild<QLabel *>(u"valeur"_s)->text(), u"1 envoi"_s);

    auto *grille = accueil.findChild<GrilleBoutons *>();
    // Read again after each resize, because the positions change with the number of columns.
    const auto rangs = [&] {
        QList<int> y;
        for (auto *b : accueil.findChildren<GrosBouton *>())
            y << b->y();
        return y;
    };
    // Just below the limit: two columns, so the first two buttons share a row and the third starts
    // a lower one. The matching height is passed by hand since the grid is resized directly.
    grille->resize(719, grille->heightForWidth(719));
    EXPECT_EQ(grille->colonnes(), 2);
    EXPECT_EQ(rangs()[0], rangs()[1]);
    EXPECT_GT(rangs()[2], rangs()[1]);
    // From 720 on, the four buttons fit in one row, all at the top.
    grille->resize(720, grille->heightForWidth(720));
    EXPECT_EQ(grille->colonnes(), 4);
    EXPECT_EQ(rangs(), (QList<int>{0, 0, 0, 0}));
    // (720 - 36) / 4 = 171 wide, and 171 / 1.2 = 142.5, which rounds to 143.
    EXPECT_EQ(grille->heightForWidth(720), int(std::round((720 - 36) / 4.0 / 1.2)));
}

// Closing the chooser without picking a product must end the action there, with no stock-exit
// dialog.
TEST_F(AccueilEntrepotTest, LeChoixFermeSansProduitNOuvreRien)
{
    auto &accueil = ouvrir(500);
    QTest::mouseClick(accueil.findChild<GrosBouton *>(u"entrepot-sortir"_s), Qt::LeftButton);
    ASSERT_TRUE(Testing::waitUntil([] { return Testing::visible(u"ChoixProduit"_s); }));
    auto *choix = Testing::visible(u"ChoixProduit"_s);
    QStringList noms;
    // The rows come sorted by name: Huile is first although the fixture lists Riz before it.
    for (auto *ligne : choix->findChildren<QWidget *>(u"sortir-produit"_s))
        noms << ligne->findChild<QLabel *>(u"nom"_s)->text() + u" : "_s + ligne->findChild<QLabel *>(u"stock"_s)->text();
    EXPECT_EQ(noms, (QStringList{u"Huile 5 l : 3 en stock"_s, u"Riz 25 kg : 40 en stock"_s}));
    Testing::capture(*choix->window(), u"entrepot_sortir_500"_s);
    // No product matches this text, so the empty message must replace the rows.
    QTest::keyClicks(choix->findChild<QWidget *>(u"sortir-recherche"_s), u"zzz"_s);
    EXPECT_TRUE(choix->findChild<QLabel *>(u"sortir-vide"_s));

    // The chooser is content placed inside a dialog; its window is what has to be closed.
    auto *dialogue = qobject_cast<Shared::Dialogue *>(choix->window());
    ASSERT_TRUE(dialogue);
    dialogue->reject();
    ASSERT_TRUE(Testing::waitUntil([] { return !Testing::visible(u"ChoixProduit"_s); }));
    // Idle first, so that a dialog opened late would be there for the next check to see.
    EXPECT_TRUE(Testing::waitUntilIdle());
    EXPECT_FALSE(Testing::visible(u"MouvementStockDialog"_s));
}

TEST_F(AccueilEntrepotTest, CapturesAuxDeuxLargeurs)
{
    for (const int largeur : {500, 1280}) {
        auto &accueil = ouvrir(largeur);
        // The orders tile arrives asynchronously, and waiting for it keeps the picture from being
        // taken while figures are still missing.
        ASSERT_TRUE(Testing::waitUntil([&] { return accueil.findChild<QWidget *>(u"entrepot-commandes"_s); }));
        Testing::capture(*fenetre, u"entrepot_%1"_s.arg(largeur));
    }
}
