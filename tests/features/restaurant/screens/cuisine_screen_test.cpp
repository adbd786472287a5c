// The kitchen screen over a real database: which slips it shows and in what order, when the bell
// rings (and when it must not), the grid's columns, the post chips and the bell switch, and the
// kitchen hand's bar without a way back.
#include "support/caisse_base_fixture.h"
#include "support/captures.h"
#include "support/fake_audio_player.h"
#include "support/reduced_motion.h"
#include "core/errors/app_exception.h"
#include "core/retours_sensoriels.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/actions.h"
#include "features/restaurant/commande.h"
#include "features/restaurant/commandes.h"
#include "features/restaurant/donnees_restaurant.h"
#include "features/restaurant/screens/cuisine_sonnerie.h"
#include "features/restaurant/screens/cuisine_screen.h"
#include "features/restaurant/widgets/bon_cuisine.h"

#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Restaurant::BonCuisine;
using Restaurant::CuisineScreen;
using Restaurant::GrilleBons;

// Each test fills the database through commande() and ligne(), opens the screen with ouvrir(),
// then reads the slips through titres() or montre(). The container comes from reconstruire(), with
// a fake audio player whose counters stand for the bell.
class CuisineScreenTest : public CaisseBaseFixture {
protected:
    ReducedMotion motion;
    std::shared_ptr<FakeAudioPlayer> audio = std::make_shared<FakeAudioPlayer>();
    std::unique_ptr<CuisineScreen> ecran;
    // Read by overrides() while the container is being built, so setting it has an effect only if
    // reconstruire() is called afterwards.
    bool listeEnPanne = false;

    // During the base constructor a virtual call does not reach this class, so the container made
    // there lacks the fake player. Here the call to overrides() resolves to the version below.
    CuisineScreenTest() { reconstruire(); }
    ~CuisineScreenTest() override { ecran.reset(); }

    // The base built its container before this class's overrides existed.
    void reconstruire()
    {
        // The screen was built on the container and must go before it.
        ecran.reset();
        container.reset();
        container = std::make_unique<State::ProviderContainer>(overrides());
        // The session loads asynchronously. Waiting here means that a screen opened next finds the
        // post of the signed-in person already known.
        waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });
    }
    std::vector<State::Override> overrides() override
    {
        auto liste = CaisseBaseFixture::overrides();
        liste.push_back(Core::audioPlayerProvider.overrideWithValue(std::shared_ptr<Platform::AudioPlayer>(audio)));
        if (listeEnPanne)
            liste.push_back(Restaurant::commandesEnCuisineProvider.overrideWith([](State::Ref &) {
                // Replaces the list of kitchen orders by a stream that fails as soon as it is
                // listened to, without ever giving a value.
                return Async::Stream<std::vector<Restaurant::CommandeAvecLignes>>([](auto sortie) {
                    sortie.error(std::make_exception_ptr(Core::UnknownException(u"Base illisible."_s)));
                    return std::function<void()>([] {});
                });
            }));
        return liste;
    }

    // Opens an order in shop b1, the one tables() fills. Without a table its slip is titled just
    // "Table".
    QString commande(std::optional<QString> tableId = std::nullopt, const QString &serveur = u"Koffi"_s)
    {
        const QString id = uuids->next();
        auto c = Local::LocalCommandesTableCompanion::insert(id, u"b1"_s, horloge.now());
        c.tableId = tableId;
        c.serveurNom = serveur;
        await(db()->ouvrirCommande(c));
        return id;
    }
    // The defaults describe a kitchen dish sent this very minute, so a test names only what
    // differs. Designated initializers must follow the order of these fields.
    struct Ligne {
        QString nom = u"Poulet braisé"_s;
        QString statut = u"EN_CUISINE"_s;
        QString poste = u"CUISINE"_s;
        // Minutes before now; none: never sent.
        std::optional<int> envoyeeIlYA = 0;
        int creeeIlYA = 0;
        qint64 service = 0;
        QString note{};
    };
    // Inserts the line directly in the database, turning the minutes into times counted back from
    // the test clock. Any clock change a test makes beforehand therefore shifts them too.
    QString ligne(const QString &commandeId, Ligne l)
    {
        const QString id = uuids->next();
        auto c = Local::LocalLignesCommandeCompanion::insert(id, commandeId, l.nom, 3000,
                                                            horloge.now().addSecs(-60 * l.creeeIlYA));
        c.statut = l.statut;
        c.poste = l.poste;
        c.service = l.service;
        c.note = l.note;
        c.imprimee = true;
        // With no value the sending time stays unset, and the slip has to count from the creation
        // time instead.
        if (l.envoyeeIlYA)
            c.envoyeeLe = std::optional<QDateTime>(horloge.now().addSecs(-60 * *l.envoyeeIlYA));
        await(db()->ajouterLigne(c));
        return id;
    }
    // Opens the screen and returns once the list has settled. The ASSERT leaves this method only,
    // not the test that called it.
    void ouvrir(int largeur = 420, int hauteur = 800)
    {
        ecran = std::make_unique<CuisineScreen>(*container);
        ecran->resize(largeur, hauteur);
        ecran->show();
        attendreLaBase();
        // An error counts as settled too; otherwise the test of the unreadable list would fail
        // here before looking at the screen.
        ASSERT_TRUE(waitUntil([this] {
            const auto &liste = container->read(Restaurant::commandesEnCuisineProvider);
            return liste.hasValue() || liste.hasError();
        }));
        attendreLaBase();
    }
    bool texteMontre(const QString &texte) const
    {
        const auto labels = ecran->findChildren<QLabel *>();
        return std::any_of(labels.begin(), labels.end(), [&](QLabel *l) { return l->text() == texte && l->isVisibleTo(ecran.get()); });
    }
    // Null when the grid does not exist, which the error state relies on; callers that cannot be
    // sure must check.
    GrilleBons *grille() const { return ecran->findChild<GrilleBons *>(u"grilleBons"_s); }
    // A missing grid, a hidden one and one without slips all give an empty list.
    QStringList titres() const
    {
        QStringList liste;
        if (auto *g = grille(); g && g->isVisibleTo(ecran.get()))
            for (BonCuisine *bon : g->bons())
                liste << bon->findChild<QLabel *>(u"titreBon"_s)->text();
        return liste;
    }
    // Polls for the exact titles in the exact order, letting the database finish at each try,
    // since a change reaches the screen some time after it is written.
    bool montre(const QStringList &attendus)
    {
        return waitUntil([&] {
            attendreLaBase();
            return titres() == attendus;
        });
    }
    QToolButton *bouton(const QString &nom) const { return ecran->findChild<QToolButton *>(nom); }
    // The two names cover both forms of title: "1" is shown as "Table 1", while "Terrasse" is
    // shown as it stands.
    void tables()
    {
        await(db()->remplacerTablesResto(u"b1"_s,
                                         {Local::LocalTableResto{.id = u"t1"_s, .boutiqueId = u"b1"_s, .nom = u"1"_s},
                                          Local::LocalTableResto{.id = u"t2"_s, .boutiqueId = u"b1"_s, .nom = u"Terrasse"_s}},
                                         true));
    }
};

// Four orders, of which two may show under the kitchen filter. The one whose only line is ready
// and the one whose only line is still to be sent have nothing cooking, so they get no slip.
TEST_F(CuisineScreenTest, SlipsComeOldestFirstWithTheLinesOfThePostInTheKitchenOrReady)
{
    tables();
    const QString recente = commande(u"t1"_s);
    ligne(recente, {.envoyeeIlYA = 2});
    const QString ancienne = commande(u"t2"_s);
    // Never sent: counts from its creation, 9 minutes ago, before the other's 5.
    ligne(ancienne, {.envoyeeIlYA = std::nullopt, .creeeIlYA = 9});
    ligne(ancienne, {.nom = u"Bissap"_s, .poste = u"BAR"_s, .envoyeeIlYA = 12});
    const QString prete = commande();
    ligne(prete, {.statut = u"PRETE"_s});
    const QString attente = commande();
    ligne(attente, {.statut = u"A_ENVOYER"_s});

    ouvrir();
    // The terrace's kitchen line has waited 9 minutes against 2 for table 1, so it leads although
    // its order was entered second.
    ASSERT_TRUE(montre({u"Terrasse"_s, u"Table 1"_s}));
    auto *premier = grille()->bons().first();
    EXPECT_EQ(premier->findChild<QLabel *>(u"attenteBon"_s)->text(), u"9 min"_s);
    EXPECT_EQ(premier->donnees()->lignes.size(), 1u) << "the bar line is not the kitchen's";
    EXPECT_EQ(premier->findChild<QLabel *>(u"serveurBon"_s)->text(), u"Koffi"_s);

    // With every post shown, the terrace slip gains its bar line, sent 12 minutes ago. The wait is
    // that of the oldest line shown, so it goes from 9 to 12 minutes.
    bouton(u"puceTout"_s)->click();
    ASSERT_TRUE(montre({u"Terrasse"_s, u"Table 1"_s}));
    EXPECT_EQ(grille()->bons().first()->findChild<QLabel *>(u"attenteBon"_s)->text(), u"12 min"_s);
    EXPECT_EQ(grille()->bons().first()->donnees()->lignes.size(), 2u);

    // Table 1 has no line for the bar and its slip disappears.
    bouton(u"puceBar"_s)->click();
    ASSERT_TRUE(montre({u"Terrasse"_s}));
}

TEST_F(CuisineScreenTest, TheBellRingsOnlyForANewKitchenLineOfThePost)
{
    const QString id = commande();
    const QString riz = ligne(id, {.nom = u"Riz gras"_s});
    ouvrir();
    ASSERT_TRUE(montre({u"Table"_s}));
    EXPECT_EQ(audio->sonneries(), 0) << "the lines present at opening never ring";
    // The screen opens on the kitchen filter, which the cases below take as their starting point.
    EXPECT_EQ(ecran->poste(), std::optional<QString>(u"CUISINE"_s));

    struct Cas {
        const char *quoi;
        std::function<void()> faire;
        int sonneries;
    };
    // The cases run in this order on one screen and build on each other. The beer entered under
    // the kitchen filter is already known when the bar is shown, so switching must not ring for
    // it. From "every post" on, no filter is left to explain a silence.
    const std::vector<Cas> cas{
        {"a new kitchen line", [&] { ligne(id, {.nom = u"Alloco"_s}); }, 1},
        {"a bar line under the kitchen filter", [&] { ligne(id, {.nom = u"Bière"_s, .poste = u"BAR"_s}); }, 0},
        {"switching to the bar", [&] { bouton(u"puceBar"_s)->click(); }, 0},
        {"switching to every post", [&] { bouton(u"puceTout"_s)->click(); }, 0},
        {"a line to be sent", [&] { ligne(id, {.statut = u"A_ENVOYER"_s}); }, 0},
        {"a line going ready", [&] { await(container->read(Restaurant::actionsRestaurantProvider)->statut({riz}, u"PRETE"_s)); }, 0},
        {"a second new line", [&] { ligne(id, {.nom = u"Garba"_s}); }, 1},
    };
    for (const Cas &c : cas) {
        // The counter runs over the whole test, so each case is judged on the difference it makes.
        const int avant = audio->sonneries();
        c.faire();
        attendreLaBase();
        // Delivers events still queued, so that a ring about to happen is counted in this case and
        // not in the next.
        QCoreApplication::processEvents();
        EXPECT_EQ(audio->sonneries() - avant, c.sonneries) << c.quoi;
    }
    EXPECT_EQ(audio->impacts, audio->sonneries()) << "each ring ends with the heavy impact";
}

TEST_F(CuisineScreenTest, WithTheSoundOffNothingRingsAndTurningItOnRingsOnce)
{
    // Stored before the screen opens, so the bell starts switched off.
    storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kSonCuisine), u"0"_s);
    const QString id = commande();
    ligne(id, {});
    ouvrir();
    ASSERT_TRUE(montre({u"Table"_s}));
    ASSERT_TRUE(waitUntil([this] { return container->read(Restaurant::sonCuisineProvider).hasValue(); }));
    // The tooltip names what a click would do, so the offer to restore the bell means that it is
    // off. Without this wait the new line could arrive before the setting was applied.
    ASSERT_TRUE(waitUntil([this] { return bouton(u"sonCuisine"_s)->toolTip() == u"Remettre la sonnerie"_s; }));

    ligne(id, {.nom = u"Alloco"_s});
    attendreLaBase();
    QCoreApplication::processEvents();
    EXPECT_EQ(audio->sonneries(), 0);

    // The ring is expected as soon as the click returns, with no wait, whereas the stored setting
    // is polled because it is written later.
    bouton(u"sonCuisine"_s)->click();
    EXPECT_EQ(audio->sonneries(), 1);
    EXPECT_EQ(bouton(u"sonCuisine"_s)->toolTip(), u"Couper la sonnerie"_s);
    ASSERT_TRUE(waitUntil([this] { return storage->values.value(u"kovalu_son_cuisine"_s) == u"1"_s; }));

    bouton(u"sonCuisine"_s)->click();
    EXPECT_EQ(audio->sonneries(), 1) << "turning it off does not ring";
    ASSERT_TRUE(waitUntil([this] { return storage->values.value(u"kovalu_son_cuisine"_s) == u"0"_s; }));
}

// A slip stays as long as one of its lines is cooking. With two lines, the first change to ready
// must keep the card and the second must remove it.
TEST_F(CuisineScreenTest, AReadyLineKeepsItsSlipWhileAnotherCooksAndTheLastOneEmptiesTheScreen)
{
    const QString id = commande();
    const QString riz = ligne(id, {.nom = u"Riz gras"_s});
    const QString alloco = ligne(id, {.nom = u"Alloco"_s});
    ouvrir();
    ASSERT_TRUE(montre({u"Table"_s}));
    BonCuisine *bon = grille()->bons().first();

    await(container->read(Restaurant::actionsRestaurantProvider)->statut({riz}, u"PRETE"_s));
    ASSERT_TRUE(waitUntil([&] {
        attendreLaBase();
        // The first line is the rice, entered first; the card held since the opening must receive
        // its new status.
        return bon->donnees()->lignes.front().statut == u"PRETE"_s;
    }));
    EXPECT_EQ(grille()->bons(), QList<BonCuisine *>{bon}) << "the same card, kept";
    EXPECT_EQ(audio->sonneries(), 0);

    await(container->read(Restaurant::actionsRestaurantProvider)->statut({alloco}, u"PRETE"_s));
    ASSERT_TRUE(waitUntil([this] {
        attendreLaBase();
        // Either a grid that is gone or one that is hidden will do. The card pointer taken above
        // must not be used from here on.
        return !grille() || !grille()->isVisibleTo(ecran.get());
    }));
    EXPECT_TRUE(texteMontre(u"Rien à préparer"_s));
    capture(*ecran, u"cuisine_vide"_s);
}

// The line was sent 19 minutes before the clock's time, then 40 s pass: 19 min 40 s reads as 19.
// Another 30 s makes 20 min 10 s, which reads as 20 and counts as late.
TEST_F(CuisineScreenTest, TheWaitingTimeMovesOnWithTheClockAndTurnsLate)
{
    const QString id = commande();
    ligne(id, {.envoyeeIlYA = 19});
    horloge.advance(std::chrono::seconds(40));
    ouvrir();
    ASSERT_TRUE(montre({u"Table"_s}));
    BonCuisine *bon = grille()->bons().first();
    EXPECT_EQ(bon->findChild<QLabel *>(u"attenteBon"_s)->text(), u"19 min"_s);
    EXPECT_FALSE(bon->enRetard());

    // Nothing changes in the database and nothing is polled after this: advancing the clock alone
    // must refresh the text and the late mark before it returns.
    horloge.advance(std::chrono::seconds(30));
    EXPECT_EQ(bon->findChild<QLabel *>(u"attenteBon"_s)->text(), u"20 min"_s);
    EXPECT_TRUE(bon->enRetard());
}

TEST_F(CuisineScreenTest, AListThatCannotBeReadShowsTheErrorState)
{
    // The flag comes first, then the new container, then the screen; in another order the screen
    // would read the real list.
    listeEnPanne = true;
    reconstruire();
    ouvrir();
    ASSERT_TRUE(waitUntil([this] { return texteMontre(u"Base illisible."_s); }));
    // The grid must not exist at all here, which is stricter than being hidden.
    EXPECT_EQ(grille(), nullptr);
    EXPECT_EQ(audio->sonneries(), 0);
}

TEST_F(CuisineScreenTest, TheGridHasOneColumnPer320OfWidthFromOneToFour)
{
    struct Cas {
        int largeur;
        int colonnes;
        double ratio;
    };
    // The width is divided by 320 and held between 1 and 4: 300 gives 0, raised to 1; 700 gives 2;
    // 1400 gives 4; 2000 gives 6, lowered to 4. A single column has cards wider than tall (1.25),
    // several columns have cards taller than wide (0.85).
    for (const Cas c : {Cas{300, 1, 1.25}, Cas{700, 2, 0.85}, Cas{1400, 4, 0.85}, Cas{2000, 4, 0.85}}) {
        EXPECT_EQ(Restaurant::colonnesBons(c.largeur), c.colonnes) << c.largeur;
        EXPECT_DOUBLE_EQ(Restaurant::ratioBons(c.colonnes), c.ratio) << c.largeur;
    }

    tables();
    const QString tardive = commande(u"t1"_s);
    ligne(tardive, {.nom = u"Poisson braisé"_s, .envoyeeIlYA = 25, .service = 2, .note = u"Bien cuit"_s});
    ligne(tardive, {.nom = u"Attiéké"_s, .statut = u"PRETE"_s, .envoyeeIlYA = 25});
    ligne(commande(u"t2"_s), {.nom = u"Salade"_s, .envoyeeIlYA = 12, .service = 1});
    // These four waited 6, 5, 4 and 3 minutes. With the orders at 25 and 12 minutes that makes six
    // slips, enough to fill a row of four and start a second.
    for (int i = 0; i < 4; ++i)
        ligne(commande(), {.envoyeeIlYA = 6 - i});
    ouvrir(1400, 900);
    ASSERT_TRUE(waitUntil([this] {
        attendreLaBase();
        return grille() && grille()->bons().size() == 6;
    }));
    const auto bons = grille()->bons();
    EXPECT_EQ(bons[0]->y(), bons[3]->y());
    EXPECT_LT(bons[0]->y(), bons[4]->y()) << "the fifth card starts the second row";
    // The tolerance absorbs the rounding of sizes to whole pixels.
    EXPECT_NEAR(double(bons[0]->width()) / bons[0]->height(), 0.85, 0.02);
    capture(*ecran, u"cuisine_bureau"_s);

    // At 360 wide one column remains. The cards taken before the resize are read again after it,
    // so the grid must lay out the same cards anew; equal x positions show that they are stacked.
    ecran->resize(360, 800);
    QCoreApplication::processEvents();
    ASSERT_TRUE(waitUntil([&] { return bons[0]->x() == bons[1]->x(); }));
    EXPECT_NEAR(double(bons[0]->width()) / bons[0]->height(), 1.25, 0.02);
    capture(*ecran, u"cuisine_etroit"_s);
}

// The arrow needs two conditions: a page below, as told by the function given to setPeutRevenir,
// and a person whose post is not the kitchen.
TEST_F(CuisineScreenTest, OnlyStaffOtherThanTheKitchenGetABackArrowWhenAPageLiesBelow)
{
    ouvrir();
    ecran->setPeutRevenir([] { return true; });
    EXPECT_TRUE(bouton(u"retourCuisine"_s)->isVisibleTo(ecran.get()));
    ecran->setPeutRevenir([] { return false; });
    EXPECT_FALSE(bouton(u"retourCuisine"_s)->isVisibleTo(ecran.get()));

    // The post is stored before the container is rebuilt because the session is loaded again at
    // that moment. reconstruire() also destroys the screen, hence the second ouvrir().
    storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kPoste), u"CUISINE"_s);
    reconstruire();
    ouvrir();
    ecran->setPeutRevenir([] { return true; });
    EXPECT_FALSE(bouton(u"retourCuisine"_s)->isVisibleTo(ecran.get()));
    // Confirms that the session really carries the kitchen post, so that the hidden arrow is not
    // explained by something else.
    EXPECT_EQ(container->read(Auth::authStateProvider).valueOrNull()->value().poste, std::optional<QString>(u"CUISINE"_s));
}

} // namespace
} // namespace Kovalu::Testing
