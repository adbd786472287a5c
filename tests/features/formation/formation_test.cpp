// Training mode: the switch between the real and the training database, the stored flag, the
// banner, and the end of training on an expired session.
#include "core/errors/app_exception.h"
#include "core/formation/mode_formation.h"
#include "core/horloge.h"
#include "core/storage/secure_storage_provider.h"
#include "data/local/app_database_provider.h"
#include "data/local/local_tier.h"
#include "data/local/migrations.h"
#include "data/local/nettoyages.h"
#include "data/local/tiers_operations.h"
#include "features/auth/auth.h"
#include "features/formation/bandeau_formation.h"
#include "features/formation/formation.h"
#include "features/sync/sync.h"

#include "support/captures.h"
#include "support/crochets.h"
#include "support/fake_clock.h"
#include "support/fake_secure_storage.h"
#include "support/test_app.h"
#include "support/qt_warnings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>

using namespace Kovalu;
using namespace Qt::StringLiterals;
using Testing::await;
using Testing::waitUntil;

namespace {

// Stands for a shop without network: the attempt is counted before it fails, so a test can tell a
// failed push from one never tried.
class FailingSync final : public Sync::SyncService {
public:
    explicit FailingSync(State::ProviderContainer &container) : Sync::SyncService(container) {}
    int calls = 0;
    QCoro::Task<int> pushPending() override
    {
        ++calls;
        // The co_return after it is never reached but makes the function a coroutine: the
        // exception is kept in the task and comes out where the task is awaited, not at the call
        // itself.
        throw std::runtime_error("offline");
        co_return 0;
    }
};

class FormationTest : public ::testing::Test {
protected:
    // Both files start absent; the application creates them at the current schema.
    void SetUp() override
    {
        const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        // The container is a member, hence built before SetUp runs. Nothing may read its database
        // before this loop, or a file would be removed while open.
        for (const auto *nom : {"kovalu.db", "kovalu_formation.db"}) {
            const QString chemin = documents.filePath(QString::fromLatin1(nom));
            QFile::remove(chemin);
        }
    }

    // The order of these members matters: the sync service is built on "autre" and the container
    // takes both store and service. Destruction runs the other way, so the container goes first.
    std::shared_ptr<Testing::FakeSecureStorage> storage = std::make_shared<Testing::FakeSecureStorage>();
    State::ProviderContainer autre; // the stand-in's own, never read
    std::shared_ptr<FailingSync> sync = std::make_shared<FailingSync>(autre);
    State::ProviderContainer container{{
        Core::secureStorageBackendProvider.overrideWithValue(storage),
        Sync::syncServiceProvider.overrideWithValue(sync),
    }};

    Formation::FormationService &service() { return *container.read(Formation::formationServiceProvider); }
    // Read anew at each call, so the answer follows the mode: the real base or the training one. A
    // test that needs one particular base must keep the pointer.
    std::shared_ptr<Local::AppDatabase> db() { return container.read(Local::appDatabaseProvider); }
    bool enFormation() { return container.read(Core::modeFormationProvider); }

    // The base is an argument so that the same helper can write to the real file or the training
    // file, whatever the current mode.
    void ajouterClient(Local::AppDatabase &base, const QString &id, double solde)
    {
        auto tier = Local::LocalTiersCompanion::insert(id, u"B1"_s, u"Awa"_s, u"CLIENT"_s);
        tier.soldeDu = solde;
        // The row is captured by value, so the work handed to the base does not depend on this
        // function's local variable.
        await(base.executer([tier](Local::Requetes &r) { Local::OperationsTiers::upsertTier(r, tier); }));
    }
    std::optional<Local::LocalTier> client(Local::AppDatabase &base, const QString &id)
    {
        return await(base.executer([id](Local::Requetes &r) { return Local::OperationsTiers::getTier(r, id); }));
    }
};

} // namespace

TEST_F(FormationTest, StartCopiesTheCatalogueIntoTheTrainingFileAndEndErasesIt)
{
    ajouterClient(*db(), u"t1"_s, 4500.0);
    EXPECT_TRUE(db()->cheminFichier().endsWith(u"/kovalu.db"_s));

    await(service().commencer());
    EXPECT_EQ(sync->calls, 1); // a failing push does not stop training
    EXPECT_TRUE(enFormation());
    EXPECT_EQ(storage->values.value(u"mode_formation"_s), u"1"_s);
    // Kept to be compared after the second start.
    auto formation = db();
    EXPECT_TRUE(formation->cheminFichier().endsWith(u"/kovalu_formation.db"_s));
    ASSERT_TRUE(client(*formation, u"t1"_s).has_value());
    // The customer is copied but not the debt: 4500 in the real base becomes 0 in training.
    EXPECT_DOUBLE_EQ(client(*formation, u"t1"_s)->soldeDu, 0.0);
    // A row that exists only in the training file; it must appear neither in the real base nor in
    // the training file once training ends.
    ajouterClient(*formation, u"exercice"_s, 100.0);

    await(service().commencer()); // already on: nothing happens
    EXPECT_EQ(sync->calls, 1);
    // The same object, so the second call neither reopened the base nor copied the catalogue over
    // the practice data.
    EXPECT_EQ(db(), formation);

    await(service().terminer());
    EXPECT_FALSE(enFormation());
    // The flag is written as "0", not removed.
    EXPECT_EQ(storage->values.value(u"mode_formation"_s), u"0"_s);
    auto reelle = db();
    EXPECT_TRUE(reelle->cheminFichier().endsWith(u"/kovalu.db"_s));
    EXPECT_DOUBLE_EQ(client(*reelle, u"t1"_s)->soldeDu, 4500.0);
    EXPECT_FALSE(client(*reelle, u"exercice"_s).has_value());

    // Opened directly, because the container is back on the real file and no longer gives access
    // to this one.
    auto trainingFile = Local::AppDatabase::formation();
    EXPECT_FALSE(client(*trainingFile, u"t1"_s).has_value()); // practice data erased
    trainingFile->close();

    // Comparing the number of writes catches a second "0" over the first, which the stored value
    // alone would not show.
    const int writes = storage->writeCount;
    await(service().terminer()); // already off: nothing happens
    EXPECT_EQ(storage->writeCount, writes);
}

// A push that never ends (a server that accepts the connection and says nothing).
class SyncSansFin final : public Sync::SyncService {
public:
    // The clock is kept by reference and has to outlive every push started here.
    SyncSansFin(State::ProviderContainer &container, Async::Clock &horloge) : Sync::SyncService(container), _horloge(horloge) {}
    QCoro::Task<int> pushPending() override
    {
        // A day of the given clock, far beyond the ten seconds the test advances, and no real time
        // at all since that clock moves only by hand.
        co_await Async::delay(std::chrono::hours(24), {}, _horloge);
        co_return 0;
    }

private:
    Async::Clock &_horloge;
};

TEST_F(FormationTest, APushThatNeverEndsHoldsTheStartForTenSecondsOfTheClockOnly)
{
    // Declared before the container so that it is destroyed after it: the container and the
    // pending push both refer to this clock.
    Testing::FakeClock horloge;
    // The clock lives on the stack, so its shared_ptr gets a deleter that does nothing; the
    // default one would delete an object it does not own.
    State::ProviderContainer local{{
        Core::secureStorageBackendProvider.overrideWithValue(storage),
        Sync::syncServiceProvider.overrideWithValue(std::shared_ptr<Sync::SyncService>(std::make_shared<SyncSansFin>(autre, horloge))),
        Core::horlogeProvider.overrideWithValue(std::shared_ptr<Async::Clock>(&horloge, [](Async::Clock *) {})),
    }};
    bool fini = false;
    // The lambda captures nothing and takes references as parameters. Captures would live in the
    // temporary closure, gone at the end of this statement while the coroutine is still suspended;
    // parameters are kept in its frame.
    Async::launch([](State::ProviderContainer &c, bool &fini) -> QCoro::Task<void> {
        co_await c.read(Formation::formationServiceProvider)->commencer();
        fini = true;
    }(local, fini));
    // Lets the start reach its wait before the clock moves, so that the ten seconds are counted
    // from zero.
    QCoreApplication::processEvents();
    // One millisecond short of the limit: the start is still waiting and the mode is still off.
    horloge.advance(std::chrono::milliseconds(9'999));
    QCoreApplication::processEvents();
    EXPECT_FALSE(fini);
    EXPECT_FALSE(local.read(Core::modeFormationProvider));

    // The total is now 10,000 ms. Training begins although the push has not finished, and it never
    // does in this test.
    horloge.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(waitUntil([&] { return fini; }));
    EXPECT_TRUE(local.read(Core::modeFormationProvider));
}

TEST_F(FormationTest, FailedFlagWriteLeavesTrainingOff)
{
    // The flag is what a restart goes by. If it cannot be stored, the mode and the base must both
    // stay on the real side, or the next start would disagree with this one.
    storage->failWrites = true;
    EXPECT_THROW(await(service().commencer()), Core::UnknownException);
    EXPECT_FALSE(enFormation());
    EXPECT_TRUE(db()->cheminFichier().endsWith(u"/kovalu.db"_s));
}

TEST_F(FormationTest, BannerAsksBeforeEndingTraining)
{
    await(service().commencer());
    Formation::BandeauFormation banner(container, new QWidget);
    banner.resize(900, 400);
    // isVisible is false as long as a parent is hidden, so the banner has to be shown before any
    // visibility is checked.
    banner.show();
    auto *bandeau = banner.bandeau();
    // The same label is read again after each click: the question replaces the text in place.
    auto *texte = bandeau->findChildren<QLabel *>().last();
    auto bouton = [&](const char *nom) { return bandeau->findChild<QPushButton *>(QString::fromLatin1(nom)); };
    EXPECT_TRUE(bandeau->isVisible());
    EXPECT_EQ(texte->text(), u"Formation : ventes pour de faux, rien n’est compté"_s);
    EXPECT_FALSE(bouton("terminer-formation-oui")->isVisible());

    // The first click only asks. It swaps this button for the yes and no buttons and leaves
    // training on.
    bouton("terminer-formation")->click();
    EXPECT_EQ(texte->text(), u"Tout effacer et revenir aux vraies ventes ?"_s);
    EXPECT_TRUE(bouton("terminer-formation-oui")->isVisible());
    EXPECT_TRUE(bouton("terminer-formation-non")->isVisible());
    EXPECT_FALSE(bouton("terminer-formation")->isVisible());
    Testing::capture(banner, u"bandeau_confirmation"_s);

    // Refusing brings the first text back and keeps the mode, so the question can be asked again
    // below.
    bouton("terminer-formation-non")->click();
    EXPECT_EQ(texte->text(), u"Formation : ventes pour de faux, rien n’est compté"_s);
    EXPECT_TRUE(enFormation());

    bouton("terminer-formation")->click();
    bouton("terminer-formation-oui")->click();
    // Ending training is asynchronous: the click returns before the mode has changed, and the
    // banner disappears in response to it, hence two waits.
    ASSERT_TRUE(waitUntil([&] { return !enFormation(); }));
    ASSERT_TRUE(waitUntil([&] { return !bandeau->isVisible(); }));
    EXPECT_EQ(storage->values.value(u"mode_formation"_s), u"0"_s);
}

TEST_F(FormationTest, ExpiredSessionEndsTrainingAndForgetsTheSession)
{
    // Role, stored login method, and the method offered after expiry. With nothing stored, MANAGER
    // gets "pin" and OWNER "email"; a stored "google" comes back unchanged.
    const std::vector<std::tuple<const char *, std::optional<QString>, QString>> cases = {
        {"MANAGER", std::nullopt, u"pin"_s},
        {"OWNER", std::nullopt, u"email"_s},
        {"OWNER", u"google"_s, u"google"_s},
    };
    for (const auto &[role, stored, expected] : cases) {
        State::ProviderContainer local{Testing::avecCrochets({Core::secureStorageBackendProvider.overrideWithValue(storage),
                                                              Sync::syncServiceProvider.overrideWithValue(sync)})};
        // The store is shared by all cases. Without this, the flag and the login method of one
        // case would carry over into the next.
        storage->values.clear();
        storage->values.insert(u"kovalu_jwt"_s, u"jwt"_s);
        storage->values.insert(u"kovalu_role"_s, QString::fromLatin1(role));
        storage->values.insert(u"kovalu_nom"_s, u"Koffi"_s);
        storage->values.insert(u"kovalu_pin_hash"_s, u"sel:empreinte"_s);
        if (stored)
            storage->values.insert(u"kovalu_last_login_method"_s, *stored);
        // Training must be on beforehand, or finding it off after the expiry would prove nothing.
        await(local.read(Formation::formationServiceProvider)->commencer());
        ASSERT_TRUE(waitUntil([&] { return local.read(Auth::authStateProvider).hasValue(); }));
        // A value alone is not enough, since it may be an empty optional, which means nobody
        // signed in. The expiry would then do nothing.
        ASSERT_TRUE(local.read(Auth::authStateProvider).valueOrNull()->has_value());

        auto &auth = local.read(Auth::authStateProvider.notifier());
        await(auth.onSessionExpired());
        EXPECT_FALSE(local.read(Auth::authStateProvider).valueOrNull()->has_value()) << role;
        EXPECT_EQ(local.read(Auth::sessionExpiredProvider), expected) << role;
        EXPECT_FALSE(local.read(Core::modeFormationProvider)) << role;
        EXPECT_FALSE(storage->values.contains(u"kovalu_jwt"_s));
        EXPECT_FALSE(storage->values.contains(u"kovalu_pin_hash"_s));

        // The session is already empty, so the repeated call must not replace the login method
        // found by the first.
        await(auth.onSessionExpired()); // nobody signed in: nothing happens
        EXPECT_EQ(local.read(Auth::sessionExpiredProvider), expected);
    }
}

// A training file that cannot take the copy leaves everything as it was, and says so.
TEST_F(FormationTest, FailedCopyLeavesTrainingOffAndTheFlagUnchanged)
{
    // Set up before the start that raises the warning, and in place until the test ends.
    const Kovalu::Testing::ExpectedQtWarning avertissementCopie(QStringLiteral("Copie du catalogue de formation impossible"));
    // Stored explicitly, so that the check at the end tells an untouched flag from a removed one.
    storage->values.insert(u"mode_formation"_s, u"0"_s);
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    {
        // 8192 bytes of "x" are no database, so the copy has something to fail on. The block
        // closes the file before the start opens it.
        QFile fichier(documents.filePath(u"kovalu_formation.db"_s));
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fichier.write(QByteArray(8192, 'x'));
    }
    ajouterClient(*db(), u"t1"_s, 4500.0);
    // Taken just before the attempt: a flag set to "1" and then put back to "0" would still show
    // in the count.
    const int writes = storage->writeCount;

    try {
        // Only an UnknownException is accepted; a raw database error would escape the catch and
        // fail the test.
        await(service().commencer());
        FAIL() << "the copy into a damaged file succeeded";
    } catch (const Core::UnknownException &error) {
        EXPECT_EQ(error.message(),
                  u"Le mode formation n’a pas pu démarrer : la copie du catalogue a échoué. Réessayez."_s);
    }
    EXPECT_FALSE(enFormation());
    EXPECT_EQ(storage->writeCount, writes);
    EXPECT_EQ(storage->values.value(u"mode_formation"_s), u"0"_s);
    EXPECT_TRUE(db()->cheminFichier().endsWith(u"/kovalu.db"_s));
    EXPECT_DOUBLE_EQ(client(*db(), u"t1"_s)->soldeDu, 4500.0);
}

// A restart with the stored flag on works on the training file again, practice data included.
TEST_F(FormationTest, RestartInTrainingModeKeepsThePracticeData)
{
    await(service().commencer());
    ajouterClient(*db(), u"exercice"_s, 100.0);

    // Reads the flag from the store as a starting application does, and hands the result to a
    // second container that shares nothing else with the first but the files.
    const bool auDemarrage = await(Core::lireModeFormationAuDemarrage(storage));
    ASSERT_TRUE(auDemarrage);
    State::ProviderContainer redemarre{{Core::secureStorageBackendProvider.overrideWithValue(storage),
                                        Core::formationAuDemarrageProvider.overrideWithValue(auDemarrage)}};
    auto base = redemarre.read(Local::appDatabaseProvider);
    EXPECT_TRUE(redemarre.read(Core::modeFormationProvider));
    EXPECT_TRUE(base->cheminFichier().endsWith(u"/kovalu_formation.db"_s));
    // The practice row is still there, so opening in training mode neither erases the file nor
    // copies the catalogue again.
    EXPECT_TRUE(client(*base, u"exercice"_s).has_value());
}

// An expired session forgets the rows already sent, but never while anything waits for upload.
TEST_F(FormationTest, ExpiredSessionForgetsSentRowsOnlyWhenNothingWaits)
{
    const std::vector<std::pair<bool, bool>> cases = {{false, false}, {true, true}}; // waiting row, sent row kept
    for (const auto &[enAttente, garde] : cases) {
        State::ProviderContainer local{{Core::secureStorageBackendProvider.overrideWithValue(storage),
                                        Sync::syncServiceProvider.overrideWithValue(sync)}};
        storage->values.clear();
        storage->values.insert(u"kovalu_jwt"_s, u"jwt"_s);
        storage->values.insert(u"kovalu_role"_s, u"OWNER"_s);
        storage->values.insert(u"kovalu_nom"_s, u"Koffi"_s);
        // Training is off in this container, so this is the real base. It is kept to look at the
        // rows after the session has gone.
        auto base = local.read(Local::appDatabaseProvider);
        // Both cases work on the same file, which must be emptied so that each starts with its own
        // rows only.
        await(base->executer([](Local::Requetes &r) { Local::Nettoyages::toutEffacer(r); }));
        ajouterClient(*base, u"envoye"_s, 0.0);
        if (enAttente) // a serial unit whose deletion the server has not heard of yet
            await(base->executer([](Local::Requetes &r) {
                r.connexion().execute(u"INSERT INTO local_unites_a_supprimer (id, boutique_id, produit_id, numero_serie) "
                                       "VALUES (?, ?, ?, ?)"_s,
                                       {u"u1"_s, u"B1"_s, u"p1"_s, u"SN-1"_s});
            }));
        ASSERT_TRUE(waitUntil([&] { return local.read(Auth::authStateProvider).hasValue(); }));

        await(local.read(Auth::authStateProvider.notifier()).onSessionExpired());
        EXPECT_FALSE(local.read(Auth::authStateProvider).valueOrNull()->has_value());
        // In the second case a single waiting deletion, in another table, is enough to keep the
        // customer row too: the clean-up happens entirely or not at all.
        EXPECT_EQ(client(*base, u"envoye"_s).has_value(), garde) << "waiting row: " << enAttente;
        // The waiting row itself survives the expiry, and can still be sent after the next
        // sign-in.
        EXPECT_EQ(await(base->nombreElementsEnAttente()), enAttente ? 1 : 0);
    }
}
