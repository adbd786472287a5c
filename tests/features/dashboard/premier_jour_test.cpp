// "Mon premier jour" over a real database and a faked secure store: the steps a shop's local data
// ticks, the card that goes once all four are done or once dismissed for that shop, and step 1
// ticking as soon as the starter catalogue closes.
#include "support/caisse_base_fixture.h"
#include "features/caisse/caisse_fixture.h"
#include "features/dashboard/premier_jour.h"
#include "features/activite/activite.h"
#include "support/captures.h"
#include "support/reduced_motion.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Dashboard::CartePremierJour;

class PremierJourTest : public CaisseBaseFixture {
protected:
    ReducedMotion motion;
    std::optional<QString> boutique = u"b1"_s;
    int ouvertures = 0; // of the starter catalogue
    std::unique_ptr<QWidget> page;
    QPointer<CartePremierJour> carte;

    // The base built its container before this class's overrides existed.
    PremierJourTest() { recommencer(); }

    std::vector<State::Override> overrides() override
    {
        auto liste = CaisseBaseFixture::overrides();
        liste.push_back(Auth::currentBoutiqueIdProvider.overrideWith(
            [this](State::Ref &) -> QCoro::Task<std::optional<QString>> { co_return std::optional<QString>(boutique); }));
        // The page puts one product in, as a shop ticking its catalogue does.
        liste.push_back(Activite::catalogueMetierProvider.overrideWithValue(Activite::OuvreurCatalogueMetier(
            [this](QWidget *, State::ProviderContainer &) -> QCoro::Task<void> {
                ++ouvertures;
                auto p = Local::LocalProduitsCompanion::insert(u"riz"_s, u"b1"_s, u"Riz"_s);
                auto ecriture = db()->upsertProduit(p);
                co_await std::move(ecriture);
            })));
        return liste;
    }

    void recommencer()
    {
        carte.clear();
        page.reset();
        container.reset();
        container = std::make_unique<State::ProviderContainer>(overrides());
    }

    // A card as the home page shows it, once its facts are read (or found absent).
    CartePremierJour *montrer()
    {
        // The previous card gone and its facts disposed, as when the home page is left.
        carte.clear();
        page.reset();
        EXPECT_TRUE(waitUntilIdle());
        page = std::make_unique<QWidget>();
        page->resize(420, 520);
        auto *colonne = new QVBoxLayout(page.get());
        auto *c = new CartePremierJour(*container, page.get());
        colonne->addWidget(c);
        colonne->addStretch();
        page->show();
        carte = c;
        EXPECT_TRUE(waitUntil([&] { return container->read(Dashboard::premierJourProvider).hasValue(); }));
        EXPECT_TRUE(waitUntilIdle());
        return c;
    }

    QString compte() const { return carte->findChild<QLabel *>(u"compte"_s)->text(); }
    QList<int> etapesFaites() const
    {
        QList<int> faites;
        for (int i = 1; i <= 4; ++i) {
            auto *b = carte->findChild<QPushButton *>(u"etape_%1"_s.arg(i));
            const bool barre = b->findChild<QLabel *>(u"libelle"_s)->font().strikeOut();
            EXPECT_EQ(barre, b->property("fait").toBool()) << "step " << i;
            EXPECT_EQ(barre, b->testAttribute(Qt::WA_TransparentForMouseEvents)) << "step " << i;
            if (barre)
                faites << i;
        }
        return faites;
    }
    void fermerLesSessions()
    {
        // Through the till's own closing, so that the server knows it too and a new opening is taken.
        await(container->read(Sessions::sessionNotifierProvider.notifier()).fermer(0));
    }
};

TEST_F(PremierJourTest, EachStepTicksFromTheShopsOwnDataAndTheCardGoesOnceAllFourAreDone)
{
    // Another shop's product counts for nothing here.
    auto ailleurs = Local::LocalProduitsCompanion::insert(u"autre"_s, u"b2"_s, u"Autre"_s);
    await(db()->upsertProduit(ailleurs));
    montrer();
    ASSERT_TRUE(carte->isVisible());
    EXPECT_EQ(compte(), u"0/4"_s);
    EXPECT_EQ(etapesFaites(), QList<int>());

    produitLocal(u"riz"_s, 10);
    ouvrirSession();
    montrer();
    EXPECT_EQ(compte(), u"2/4"_s);
    EXPECT_EQ(etapesFaites(), (QList<int>{1, 2}));
    capture(*page, u"carte_premier_jour_2_sur_4"_s);

    // A closed session is a session too: steps 2 and 4.
    fermerLesSessions();
    montrer();
    EXPECT_EQ(compte(), u"3/4"_s);
    EXPECT_EQ(etapesFaites(), (QList<int>{1, 2, 4}));

    ouvrirSession();
    panier({Caisse::simple("riz", 1000)});
    ASSERT_TRUE(vendre(u"ESPECES"_s));
    montrer();
    EXPECT_FALSE(carte->isVisible());
    EXPECT_FALSE(container->read(Dashboard::premierJourProvider).requireValue()->masque);
}

// The home is a tab kept alive while the till is used: shown again, its card reads the facts again.
TEST_F(PremierJourTest, TheCardOfAHomeKeptAliveReadsAgainWhenItsPageIsShownAgain)
{
    produitLocal(u"riz"_s, 10);
    montrer();
    EXPECT_EQ(compte(), u"1/4"_s);
    EXPECT_TRUE(waitUntilIdle());
    EXPECT_EQ(compte(), u"1/4"_s) << "shown by its own reading: no second one";

    page->hide();
    ouvrirSession();
    panier({Caisse::simple("riz", 1000)});
    ASSERT_TRUE(vendre(u"ESPECES"_s));
    EXPECT_TRUE(waitUntilIdle());
    page->show();
    EXPECT_TRUE(waitUntil([&] { return compte() == u"3/4"_s; })) << compte().toStdString();
    EXPECT_EQ(etapesFaites(), (QList<int>{1, 2, 3}));

    fermerLesSessions();
    page->hide();
    page->show();
    EXPECT_TRUE(waitUntil([&] { return !carte->isVisible(); })) << "all four done";
}

// Its page left before the first reading was in: the facts read then are read again on return.
TEST_F(PremierJourTest, ACardWhosePageWasLeftBeforeItsFirstReadingReadsAgainOnReturn)
{
    page = std::make_unique<QWidget>();
    auto *colonne = new QVBoxLayout(page.get());
    carte = new CartePremierJour(*container, page.get());
    colonne->addWidget(carte);
    page->show();
    page->hide();
    EXPECT_TRUE(waitUntil([&] { return container->read(Dashboard::premierJourProvider).hasValue(); }));
    EXPECT_TRUE(waitUntilIdle());
    produitLocal(u"riz"_s, 10);
    page->show();
    EXPECT_TRUE(waitUntil([&] { return carte->isVisible() && compte() == u"1/4"_s; }));
}

TEST_F(PremierJourTest, ADismissalHidesTheCardOfItsShopOnlyAndAnUnreadableFlagShowsIt)
{
    struct Cas {
        const char *nom;
        std::optional<QString> cle;
        QString valeur;
        bool lectureEnPanne;
        bool visible;
    };
    const std::vector<Cas> cas{
        {"nothing stored", std::nullopt, {}, false, true},
        {"another shop dismissed", u"kovalu_premier_jour_masque_b2"_s, u"1"_s, false, true},
        {"a value other than 1", u"kovalu_premier_jour_masque_b1"_s, u"oui"_s, false, true},
        {"dismissed here", u"kovalu_premier_jour_masque_b1"_s, u"1"_s, false, false},
        {"unreadable store", u"kovalu_premier_jour_masque_b1"_s, u"1"_s, true, true},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        storage->values.remove(u"kovalu_premier_jour_masque_b1"_s);
        storage->values.remove(u"kovalu_premier_jour_masque_b2"_s);
        if (c.cle)
            storage->values[*c.cle] = c.valeur;
        storage->failReads = c.lectureEnPanne;
        recommencer();
        montrer();
        EXPECT_EQ(carte->isVisible(), c.visible);
    }
    storage->failReads = false;
    storage->values.remove(u"kovalu_premier_jour_masque_b1"_s);
    storage->values.remove(u"kovalu_premier_jour_masque_b2"_s);
    const auto avant = storage->values;

    recommencer();
    montrer();
    ASSERT_TRUE(carte->isVisible());
    QTest::mouseClick(carte->findChild<QPushButton *>(u"masquer"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !carte->isVisible(); }));
    auto attendu = avant;
    attendu.insert(u"kovalu_premier_jour_masque_b1"_s, u"1"_s);
    EXPECT_EQ(storage->values, attendu);

    // The other shop's card stays.
    boutique = u"b2"_s;
    recommencer();
    montrer();
    EXPECT_TRUE(carte->isVisible());
}

TEST_F(PremierJourTest, WithoutAShopTheCardTakesNoRoomAndDismissingWritesNothing)
{
    boutique.reset();
    recommencer();
    montrer();
    EXPECT_FALSE(container->read(Dashboard::premierJourProvider).requireValue().has_value());
    EXPECT_FALSE(carte->isVisible());
    EXPECT_FALSE(carte->isVisibleTo(page.get()));
    const auto avant = storage->values;
    await(Dashboard::masquerPremierJour(*container));
    EXPECT_EQ(storage->values, avant);
}

TEST_F(PremierJourTest, StepOneTicksOnceTheCatalogueClosesAndTheOtherStepsLeadToTheirPages)
{
    montrer();
    QStringList routes;
    carte->allerA = [&](const QString &route) { routes << route; };
    for (int i : {2, 3, 4})
        QTest::mouseClick(carte->findChild<QPushButton *>(u"etape_%1"_s.arg(i)), Qt::LeftButton);
    EXPECT_EQ(routes, (QStringList{u"/sessions"_s, u"/caisse"_s, u"/sessions"_s}));

    QTest::mouseClick(carte->findChild<QPushButton *>(u"etape_1"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return carte->findChild<QLabel *>(u"compte"_s) && compte() == u"1/4"_s; }));
    EXPECT_EQ(ouvertures, 1);
    EXPECT_EQ(etapesFaites(), QList<int>{1});
    // A done step cannot be tapped again.
    QTest::mouseClick(carte->findChild<QPushButton *>(u"etape_1"_s), Qt::LeftButton);
    EXPECT_TRUE(waitUntilIdle());
    EXPECT_EQ(ouvertures, 1);
}

} // namespace
} // namespace Kovalu::Testing
