// Start-up: the training flag read first, the launch screen until the stored session is known,
// then the routed application in its wrapper chain; the checkout reset on a change of user.
#include "app/app_main.h"
#include "app/app_router.h"
#include "app/ecran_lancement.h"
#include "app/erreur_inattendue.h"
#include "app/kovalu_app.h"
#include "app/mise_a_jour_gate.h"
#include "core/connexions.h"
#include "core/calendrier.h"
#include "core/partage.h"
#include "core/presse_papiers.h"
#include "core/errors/app_exception.h"
#include "core/formation/mode_formation.h"
#include "core/premier_plan.h"
#include "core/storage/secure_storage_provider.h"
#include "features/auth/auth.h"
#include "features/caisse/noyau/caisse_state.h"
#include "framework/async/task.h"
#include "platform/platform.h"
#include "shared/app_snackbar.h"
#include "shared/impression/logo_ticket.h"
#include "shared/theme/app_theme.h"

#include "support/captures.h"
#include "support/fake_app_lifecycle.h"
#include "support/fake_connectivity.h"
#include "support/fake_clipboard.h"
#include "support/fake_date_picker.h"
#include "support/fake_share.h"
#include "support/fake_secure_storage.h"
#include "support/fake_server.h"
#include "support/fixtures_coque.h"
#include "support/test_app.h"
#include "support/qt_warnings.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <QFuture>
#include <QLabel>
#include <QPromise>
#include <QCoroFuture>

using namespace Kovalu;
using namespace Qt::StringLiterals;
using Testing::await;
using Testing::waitUntil;
using Platform::TypeConnexion;

namespace {

// A store whose reads wait until the test opens the gate: the session stays "being restored".
class GatedStorage final : public Platform::SecureStorage {
public:
    // Filled directly by the tests, without passing through the gate.
    Testing::FakeSecureStorage inner;
    QPromise<void> gate;
    QFuture<void> opened;

    // The future is taken once and shared by all reads. Those made before open() wait on it
    // together; those made after it go straight through, since a finished future stays finished.
    GatedStorage()
    {
        gate.start();
        opened = gate.future();
    }
    void open() { gate.finish(); }

    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        co_await opened;
        co_return co_await inner.read(key);
    }
    // Only reads are held back: writes and removals go to the inner store at once.
    QCoro::Task<void> write(QString key, QString value) override { return inner.write(key, value); }
    QCoro::Task<void> remove(QString key) override { return inner.remove(key); }
};

// Writes the stored form of an owner's session with B1 as current shop. Calling it again with the
// default token brings back the same user, which the checkout test relies on.
void signIn(Testing::FakeSecureStorage &storage, const QString &token = u"jwt-1"_s)
{
    storage.values.insert(u"kovalu_jwt"_s, token);
    storage.values.insert(u"kovalu_role"_s, u"OWNER"_s);
    storage.values.insert(u"kovalu_nom"_s, u"Awa Koné"_s);
    storage.values.insert(u"kovalu_boutique_id"_s, u"B1"_s);
}

QString location(App::KovaluApp &app)
{
    return app.container().read(App::appRouterProvider)->location();
}

// appMain installs the application's handler of uncaught failures; the next tests get theirs back.
class KeepUnhandledHandler {
public:
    // Reading the current handler means replacing it: the member's initialiser puts in an empty
    // one and keeps the one returned, and this body puts that one back at once. The destructor
    // does so again after the test. Declare the guard before the application's root, so that the
    // root is destroyed first and the handler restored afterwards.
    KeepUnhandledHandler() { Async::setUnhandledHandler(_before); }
    ~KeepUnhandledHandler() { Async::setUnhandledHandler(_before); }

private:
    Async::ErrorHandler _before = Async::setUnhandledHandler({});
};

// Builds a container without appMain. The training flag is therefore handed over as a plain value,
// and a "mode_formation" entry in the store plays no part in setting it.
std::unique_ptr<State::ProviderContainer> containerOver(std::shared_ptr<Platform::SecureStorage> storage,
                                                        bool formation = false)
{
    return std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
        Core::secureStorageBackendProvider.overrideWithValue(std::move(storage)),
        Core::formationAuDemarrageProvider.overrideWithValue(formation)});
}

} // namespace

TEST(StartUp, ReadsTheTrainingFlagAndTakesAnyFailureAsOff)
{
    // Only the exact text "1" turns training on. Words such as "true" or "oui" count as off, as do
    // an empty value and a missing key, the last written as nullopt.
    const std::vector<std::pair<std::optional<QString>, bool>> cases = {
        {u"1"_s, true}, {u"0"_s, false}, {u"true"_s, false}, {u"oui"_s, false}, {u""_s, false}, {std::nullopt, false}};
    for (const auto &[stored, expected] : cases) {
        auto storage = std::make_shared<Testing::FakeSecureStorage>();
        if (stored)
            storage->values.insert(u"mode_formation"_s, *stored);
        EXPECT_EQ(await(Core::lireModeFormationAuDemarrage(storage)), expected) << stored.value_or(u"absent"_s).toStdString();
    }
    auto unreadable = std::make_shared<Testing::FakeSecureStorage>();
    // The stored value would mean on, so a false result can only come from the failed read being
    // taken as off.
    unreadable->values.insert(u"mode_formation"_s, u"1"_s);
    unreadable->failReads = true;
    EXPECT_FALSE(await(Core::lireModeFormationAuDemarrage(unreadable)));
    // Having no store at all is accepted too, and also means off.
    EXPECT_FALSE(await(Core::lireModeFormationAuDemarrage(nullptr)));
}

TEST(StartUp, ShowsTheLaunchScreenUntilTheSessionIsKnownThenTheRoutedRoot)
{
    // The gate is closed, so the session cannot be restored before the test says so, however many
    // events are processed.
    auto storage = std::make_shared<GatedStorage>();
    signIn(storage->inner);
    App::KovaluApp app(containerOver(storage));
    app.resize(1000, 640);
    app.show();
    auto *lancement = app.findChild<App::EcranLancement *>();
    ASSERT_NE(lancement, nullptr);
    Testing::capture(app, u"ecran_lancement"_s);
    // Lets the launch screen paint, which leaves the unread session as the one thing still holding
    // back the routed root.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The splash has drawn its frame; the session is still being read.
    EXPECT_FALSE(app.estRoutee());
    EXPECT_TRUE(lancement->isVisible());

    storage->open();
    ASSERT_TRUE(waitUntil([&] { return app.estRoutee(); }));
    EXPECT_FALSE(lancement->isVisible());
    EXPECT_EQ(location(app), QString::fromLatin1(App::Chemins::kAccueil));
    // The wrapper chain, from outside in.
    auto *bandeau = app.findChild<QWidget *>(u"bandeau-formation"_s);
    // The banner is part of the chain even with training off; it is hidden, not absent.
    ASSERT_NE(bandeau, nullptr);
    EXPECT_FALSE(bandeau->isVisible());
    auto *gate = app.findChild<QWidget *>(u"app-lock-gate"_s);
    ASSERT_NE(gate, nullptr);
    // The search starts from the lock gate, not from the application: it proves that the routed
    // page sits inside the gate.
    EXPECT_NE(gate->findChild<QWidget *>(u"DashboardScreen"_s), nullptr);
    Testing::capture(app, u"racine_caisse"_s);
}

// A session known before the first frame still leaves the launch screen up for that frame.
TEST(StartUp, WaitsForTheFirstFrameEvenWhenTheSessionIsKnownAtOnce)
{
    // An empty store: the session is soon known, and it is that nobody is signed in.
    auto storage = std::make_shared<Testing::FakeSecureStorage>();
    App::KovaluApp app(containerOver(storage));
    ASSERT_TRUE(waitUntil([&] { return !app.container().read(Auth::authStateProvider).isLoading(); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(app.estRoutee()); // nothing drawn yet: the window was never shown
    app.resize(800, 600);
    app.show();
    ASSERT_TRUE(waitUntil([&] { return app.estRoutee(); }));
    // With no stored session the first page is the welcome page, not the home page.
    EXPECT_EQ(location(app), QString::fromLatin1(App::Chemins::kBienvenue));
}

TEST(StartUp, StoredTrainingFlagStartsInTrainingModeWithTheBanner)
{
    auto storage = std::make_shared<Testing::FakeSecureStorage>();
    signIn(*storage);
    storage->values.insert(u"mode_formation"_s, u"1"_s);

    Platform::Registry platform;
    platform.secureStorage = storage;
    KeepUnhandledHandler keep;
    // Unlike containerOver, appMain is given only the store and has to find the training flag
    // there itself.
    std::unique_ptr<QWidget> root(appMain(platform, {u"--ignored"_s}));
    // The cast to a reference throws if the root is of another type, so the test fails here rather
    // than on a null pointer later.
    auto &app = dynamic_cast<App::KovaluApp &>(*root);
    // Already true before the window is shown: the flag is settled during start-up and not by a
    // later update.
    EXPECT_TRUE(app.container().read(Core::modeFormationProvider));
    app.resize(1000, 640);
    app.show();
    ASSERT_TRUE(waitUntil([&] { return app.estRoutee(); }));
    auto *bandeau = app.findChild<QWidget *>(u"bandeau-formation"_s);
    ASSERT_NE(bandeau, nullptr);
    EXPECT_TRUE(bandeau->isVisible());
    Testing::capture(app, u"racine_formation"_s);
}

TEST(StartUp, ChangeOfSignedInTokenResetsTheCheckout)
{
    int resets = 0;
    // The list is global and the callback refers to a local counter, so it is removed at the end
    // of the test. Left in place, it would be called by later tests with a reference to a variable
    // that no longer exists.
    Caisse::etatVenteEnCours().push_back([&resets](State::ProviderContainer &) { ++resets; });
    auto storage = std::make_shared<Testing::FakeSecureStorage>();
    signIn(*storage);
    {
        // The block destroys the application before the callback is removed from the list.
        App::KovaluApp app(containerOver(storage));
        app.show();
        ASSERT_TRUE(waitUntil([&] { return app.estRoutee(); }));
        EXPECT_EQ(resets, 0); // the first value is not a change

        await(app.container().read(Auth::authStateProvider.notifier()).onSessionExpired());
        // An owner's expired session offers the e-mail sign-in again.
        ASSERT_TRUE(waitUntil([&] { return location(app) == u"/login"_s; }));
        // Going from a token to none is one change.
        EXPECT_EQ(resets, 1);

        // The store is filled before the provider is invalidated, because the rebuilt session is
        // read from it.
        signIn(*storage); // the same user again
        app.container().invalidate(Auth::authStateProvider);
        ASSERT_TRUE(waitUntil([&] { return location(app) == QString::fromLatin1(App::Chemins::kAccueil); }));
        // Going from none back to a token counts as well, even though the token is the same as the
        // first: what matters is the change from the previous state, not the user's identity.
        EXPECT_EQ(resets, 2);
    }
    Caisse::etatVenteEnCours().pop_back();
}

// Start-up dresses the application in its theme and gives every uncaught task failure a voice.
TEST(StartUp, AppliesTheThemeAndShowsUnexpectedErrors)
{
    const Kovalu::Testing::ExpectedQtWarning avertissementInattendue(QStringLiteral("Erreur inattendue"));
    // The style sheet belongs to the whole process. Clearing it first makes sure the comparison
    // below sees the one set by this start-up, not one left by an earlier test.
    qApp->setStyleSheet(QString());
    auto storage = std::make_shared<Testing::FakeSecureStorage>();
    Platform::Registry platform;
    platform.secureStorage = storage;
    KeepUnhandledHandler keep;
    Testing::FakeServer server; // the update gate asks for the version at start
    std::unique_ptr<QWidget> root(appMainWith(platform, {Testing::Coque::clientVers(server)}));
    EXPECT_EQ(qApp->styleSheet(), Theme::AppTheme::feuilleDeStyle());
    root->resize(900, 600);
    root->show();

    struct Case {
        const char *name;
        std::function<void()> fail;
    };
    // Three kinds of failure with the same expected message: a standard exception, the
    // application's own, and a bare int, which a handler for std::exception alone would miss.
    const std::vector<Case> cases = {
        {"programming error", [] { throw std::logic_error("index hors limites"); }},
        {"application failure nobody caught", [] { throw Core::NetworkException(); }},
        {"failure that is not a std::exception", [] { throw 42; }},
    };
    for (const auto &c : cases) {
        // The previous case's message must go first, or the wait below would be met at once by it.
        Shared::AppSnackbar::masquer();
        QCoreApplication::processEvents();
        // The function is a parameter and not a capture, so the coroutine keeps its own copy while
        // it is suspended.
        auto task = [](std::function<void()> fail) -> QCoro::Task<void> {
            const std::chrono::milliseconds pause{1};
            // The pause makes the task fail after launch has returned. No caller is left on the
            // stack to catch the exception, so only the installed handler can report it.
            co_await Async::delay(pause);
            fail();
        };
        Async::launch(task(c.fail));
        ASSERT_TRUE(waitUntil([] { return Shared::AppSnackbar::courant() != nullptr; })) << c.name;
        auto *message = Shared::AppSnackbar::courant()->findChild<QLabel *>(u"messageToast"_s);
        ASSERT_NE(message, nullptr) << c.name;
        EXPECT_EQ(message->text(), u"Erreur inattendue"_s) << c.name;
        // The message must appear in the application's own window, not in a separate one.
        EXPECT_EQ(Shared::AppSnackbar::courant()->window(), root.get()) << c.name;
    }
    // Hides the last message before its window is destroyed with the root.
    Shared::AppSnackbar::masquer();
}

// Start-up hands the host's plug-ins to the providers every layer reads: what the registry's
// connectivity and lifecycle report reaches the container and the update gate.
TEST(StartUp, TheRegistrysPlugInsReplaceTheSystemsOnes)
{
    Testing::FakeServer server;
    server.on("GET", "/api/v1/app/version", [](const auto &) {
        return Testing::FakeServer::json(200, QJsonObject{{"version_min", "1.0.0"}, {"version_recente", "1.0.0"}});
    });
    Platform::Registry platform;
    platform.secureStorage = std::make_shared<Testing::FakeSecureStorage>();
    // The connection type starts as mobile, a known value to check before the change to none
    // below.
    auto reseau = std::make_shared<Testing::FakeConnectivity>(QList{TypeConnexion::mobile});
    auto cycle = std::make_shared<Testing::FakeAppLifecycle>();
    platform.connectivity = reseau;
    platform.appLifecycle = cycle;
    KeepUnhandledHandler keep;
    std::unique_ptr<QWidget> root(appMainWith(platform, {Testing::Coque::clientVers(server)}));
    auto &app = dynamic_cast<App::KovaluApp &>(*root);
    auto &container = app.container();

    // These compare pointers: the providers must hand out the very objects placed in the registry,
    // not equivalents.
    EXPECT_EQ(container.read(Core::connectivityProvider), reseau);
    EXPECT_EQ(container.read(Core::appLifecycleProvider), cycle);
    // The connection state arrives asynchronously, so the first value is awaited before it is
    // read.
    ASSERT_TRUE(waitUntil([&] { return container.read(Core::connexionsProvider).hasValue(); }));
    EXPECT_EQ(*container.read(Core::connexionsProvider).valueOrNull(), QList{TypeConnexion::mobile});
    // The initial value could have been read once and kept; a change sent afterwards proves that
    // the container keeps listening.
    reseau->emettre({TypeConnexion::aucune});
    ASSERT_TRUE(waitUntil([&] {
        return container.read(Core::connexionsProvider).valueOrNull() == QList{TypeConnexion::aucune};
    }));

    app.resize(1000, 640);
    app.show();
    ASSERT_TRUE(waitUntil([&] { return app.estRoutee(); }));
    ASSERT_NE(app.findChild<App::MiseAJourGate *>(), nullptr);
    // Counts the version requests the server has received so far, so each check by the gate adds
    // one.
    const auto verifications = [&] { return server.requests("GET", "/api/v1/app/version").size(); };
    // The check made at start has to arrive before the lifecycle moves. Otherwise a count of 2
    // could not be put down to the return to the foreground.
    ASSERT_TRUE(waitUntil([&] { return verifications() == 1; }));
    // Goes to the background and back, since only a change of state can count as a return.
    cycle->setForeground(false);
    cycle->setForeground(true);
    EXPECT_TRUE(waitUntil([&] { return verifications() == 2; })) << "the gate follows the registry's lifecycle";
}

// The host's share sheet and date picker reach the providers; the thermal ticket's logo is
// fetched by the one image download of documents.
TEST(StartUp, ShareDatePickerAndTheTicketLogosDownload)
{
    Testing::FakeServer server;
    server.on("GET", "/api/v1/app/version", [](const auto &) {
        return Testing::FakeServer::json(200, QJsonObject{{"version_min", "1.0.0"}, {"version_recente", "1.0.0"}});
    });
    // Builds a real PNG in memory, so that the downloaded bytes can be decoded as an image and no
    // file is needed on disk.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    QByteArray logo;
    QBuffer tampon(&logo);
    // The buffer has to be open for writing before the image is saved into it.
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    server.on("GET", "/logo-demarrage.png", [logo](const auto &) { return Testing::FakeServer::text(200, logo, "image/png"); });

    Platform::Registry platform;
    platform.secureStorage = std::make_shared<Testing::FakeSecureStorage>();
    auto partage = std::make_shared<Testing::FakeShare>();
    auto calendrier = std::make_shared<Testing::FakeDatePicker>();
    platform.share = partage;
    platform.datePicker = calendrier;
    auto presse = std::make_shared<Testing::FakeClipboard>();
    platform.clipboard = presse;
    KeepUnhandledHandler keep;
    std::unique_ptr<QWidget> root(appMainWith(platform, {Testing::Coque::clientVers(server)}));
    auto &container = dynamic_cast<App::KovaluApp &>(*root).container();
    // As with the other plug-ins, the providers must give back the same objects as the registry.
    EXPECT_EQ(container.read(Core::shareProvider), partage);
    EXPECT_EQ(container.read(Core::datePickerProvider), calendrier);
    EXPECT_EQ(container.read(Core::clipboardProvider), presse);

    // The logo is requested by its address alone, with no container or client passed in, while the
    // started application is still alive.
    const auto raster = Testing::await(Shared::Impression::LogoTicket::raster(server.url(QStringLiteral("/logo-demarrage.png")).toString()));
    EXPECT_TRUE(raster);
    // One request on the test's own server shows that the image was really downloaded from it, and
    // only once.
    EXPECT_EQ(server.requests("GET", "/logo-demarrage.png").size(), 1);
}
