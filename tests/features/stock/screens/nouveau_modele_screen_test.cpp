// The new-model screen over the application's providers: its checks, its chips and counts, and
// the variants it creates through the product service.
#include "support/caisse_base_fixture.h"
#include "features/stock/screens/nouveau_modele_screen.h"
#include "features/stock/stock.h"
#include "features/stock/type_produit.h"
#include "features/stock/widgets/categorie_selector.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

// Returns an empty string when there is no toast or no message label, so it can be polled inside
// waitUntil before the toast has appeared.
QString texteToast()
{
    QWidget *toast = Shared::AppSnackbar::courant();
    auto *label = toast ? toast->findChild<QLabel *>(u"messageToast"_s) : nullptr;
    return label ? label->text() : QString();
}

// Tests open the screen with optional starting values and act on its chips by their visible text.
// Chips are looked up again for each action instead of being kept, because a choice can rebuild
// them.
class NouveauModeleScreenTest : public CaisseBaseFixture {
protected:
    ~NouveauModeleScreenTest() override { Shared::AppSnackbar::masquer(); }

    std::unique_ptr<Stock::NouveauModeleScreen> ouvrir(Stock::EntreeNouveauModele entree = {})
    {
        auto ecran = std::make_unique<Stock::NouveauModeleScreen>(*container, std::move(entree));
        ecran->resize(420, 900);
        ecran->show();
        return ecran;
    }
    // The chip of that text, among the chosen or the quick ones.
    static QToolButton *puce(QWidget *ecran, const QString &texte)
    {
        // Only visible buttons count, so the screen must already be shown, as ouvrir does. A
        // hidden button with the same text is passed over.
        for (auto *b : ecran->findChildren<QToolButton *>()) {
            if (b->text() == texte && b->isVisible())
                return b;
        }
        return nullptr;
    }
    // Waits for the screen to settle after the click, so the next lookup sees the updated chips. A
    // failed ASSERT leaves only this helper, and the calling test carries on.
    static void cliquer(QWidget *ecran, const QString &texte)
    {
        QToolButton *b = puce(ecran, texte);
        ASSERT_TRUE(b) << texte.toStdString();
        b->click();
        ASSERT_TRUE(waitUntilIdle());
    }
};

// The button stays enabled while fields are missing, and each click reports just the first
// problem: name, then sale price, then variants. Each wait looks for a different message, so the
// toast of the previous step can't satisfy it.
TEST_F(NouveauModeleScreenTest, TheChecksComeInOrderAndTheButtonSaysWhatIsMissing)
{
    auto ecran = ouvrir();
    auto *bouton = ecran->boutonCreer();
    EXPECT_EQ(bouton->text(), u"Ajoutez les tailles ou couleurs"_s);
    EXPECT_TRUE(bouton->isEnabled());
    bouton->click();
    EXPECT_TRUE(waitUntil([] { return texteToast() == u"Donnez un nom au modèle."_s; }));
    ecran->champNom()->champ()->setText(u"T-shirt"_s);
    bouton->click();
    EXPECT_TRUE(waitUntil([] { return texteToast() == u"Indiquez le prix de vente."_s; }));
    ecran->champPrixVente()->champ()->setText(u"3500"_s);
    bouton->click();
    EXPECT_TRUE(waitUntil([] { return texteToast() == u"Ajoutez au moins deux tailles ou couleurs."_s; }));
    EXPECT_TRUE(await(db()->getProduitsByBoutique(u"b1"_s)).empty());
}

// Starting on the "Pointure" axis offers the sizes 38 to 44 in place of clothing sizes such as XL.
TEST_F(NouveauModeleScreenTest, ShoesStartOnShoeSizesWithTheGivenName)
{
    auto ecran = ouvrir({.nom = u"Basket"_s, .premierAxe = u"Pointure"_s});
    EXPECT_EQ(ecran->champNom()->text(), u"Basket"_s);
    for (const char *pointure : {"38", "39", "40", "41", "42", "43", "44"})
        EXPECT_TRUE(puce(ecran.get(), QString::fromLatin1(pointure))) << pointure;
    EXPECT_FALSE(puce(ecran.get(), u"XL"_s));
}

// One size and two colours give 1 × 2 = 2 variants. The name is passed with spaces around it, and
// the created products show it trimmed.
TEST_F(NouveauModeleScreenTest, ItCreatesEveryCombinationWithItsCountAndCloses)
{
    serveur.ajouterCategorie(u"b1"_s, {.id = u"c1"_s, .nom = u"Habits"_s});
    auto ecran = ouvrir({.nom = u" T-shirt "_s, .categorieId = u"c1"_s});
    // The spy has to exist before the creation starts, because it only counts signals emitted
    // after it was connected.
    QSignalSpy termine(ecran.get(), &Stock::NouveauModeleScreen::termine);
    ecran->champPrixVente()->champ()->setText(u"3500"_s);
    ecran->champPrixAchat()->champ()->setText(u"2000"_s);
    cliquer(ecran.get(), u"S"_s);
    cliquer(ecran.get(), u"Noir"_s);
    cliquer(ecran.get(), u"Blanc"_s);
    EXPECT_EQ(ecran->boutonCreer()->text(), u"Créer 2 variantes"_s);
    // Finds the first visible plus button afresh at each use. It belongs to "S · Noir", the first
    // combination chosen, so two clicks bring that count to 2 and leave "S · Blanc" at 0.
    auto plus = [&] {
        for (auto *b : ecran->findChildren<QToolButton *>()) {
            if (b->toolTip() == u"Un de plus"_s && b->isVisible())
                return b;
        }
        return static_cast<QToolButton *>(nullptr);
    };
    ASSERT_TRUE(plus());
    plus()->click();
    ASSERT_TRUE(waitUntilIdle());
    plus()->click();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(ecran->etat().compte(u"S · Noir"_s), 2);
    // The image is saved only when this environment variable is set; otherwise the step does
    // nothing.
    if (const char *dossier = std::getenv("KOVALU_SCREENSHOTS"))
        ecran->grab().save(QString::fromLocal8Bit(dossier) + u"/nouveau_modele.png"_s);

    ecran->boutonCreer()->click();
    ASSERT_TRUE(waitUntil([&] { return termine.count() == 1; }, 10s));
    EXPECT_TRUE(waitUntil([] { return texteToast() == u"2 variantes créées."_s; }));
    auto produits = await(db()->getProduitsByBoutique(u"b1"_s));
    ASSERT_EQ(produits.size(), 2u);
    // Descending order by name puts "Noir" before "Blanc", so the indexes below don't depend on
    // the order in which the database returns the rows.
    std::sort(produits.begin(), produits.end(), [](const auto &a, const auto &b) { return a.nom > b.nom; });
    EXPECT_EQ(produits[0].nom, u"T-shirt — S · Noir"_s);
    EXPECT_EQ(produits[0].stockActuel, 2);
    EXPECT_EQ(produits[1].nom, u"T-shirt — S · Blanc"_s);
    EXPECT_EQ(produits[1].stockActuel, 0);
    for (const auto &p : produits) {
        EXPECT_EQ(p.categorieId, u"c1"_s);
        EXPECT_EQ(p.prixAchatMoyen, 2000.0);
        EXPECT_EQ(p.prixVenteSuggere, 3500.0);
    }
}

// The rayon is chosen as in the product form: its full path shown, the sheet's choice kept.
TEST_F(NouveauModeleScreenTest, TheRayonIsChosenThroughTheCategorySelector)
{
    serveur.ajouterCategorie(u"b1"_s, {.id = u"c1"_s, .nom = u"Habits"_s});
    serveur.ajouterCategorie(u"b1"_s, {.id = u"c2"_s, .nom = u"T-shirts"_s, .parentId = u"c1"_s});
    auto ecran = ouvrir({.nom = u"T-shirt"_s, .categorieId = u"c1"_s});
    Stock::CategorieSelectorField *rayon = ecran->rayon();
    ASSERT_TRUE(rayon);
    // The field can show the name only once the categories have arrived from the server, hence the
    // wait.
    ASSERT_TRUE(waitUntil([&] { return rayon->texte() == u"Habits"_s; })) << rayon->texte().toStdString();
    QStringList offerts;
    // The outer optional says whether a choice was made, and the QVariant inside carries the
    // chosen id. The opener reads this variable by reference, so assigning it again changes the
    // answer of the next opening.
    std::optional<QVariant> reponse = QVariant(u"c2"_s);
    rayon->setOuvreur([&](QWidget *, Stock::OptionsSelecteurCategorie options) -> QCoro::Task<std::optional<QVariant>> {
        for (const auto &c : options.categories)
            offerts << c.id;
        co_return reponse;
    });
    await(rayon->ouvrirSelecteur());
    // Checked after the first opening only, because the opener appends to this list each time it
    // runs.
    EXPECT_EQ(offerts, (QStringList{u"c1"_s, u"c2"_s}));
    EXPECT_EQ(ecran->etat().categorieId(), std::optional(u"c2"_s));
    EXPECT_TRUE(rayon->texte().contains(u"T-shirts"_s)) << rayon->texte().toStdString();
    reponse = QVariant(QString()); // the no-category line
    await(rayon->ouvrirSelecteur());
    // Choosing no category is stored as an absent id, not as an empty string.
    EXPECT_EQ(ecran->etat().categorieId(), std::nullopt);
    EXPECT_EQ(rayon->texte(), u"Sans rayon"_s);
}

} // namespace
} // namespace Kovalu::Testing
