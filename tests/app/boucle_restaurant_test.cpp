// The restaurant's loop from the shell: it starts the first time a restaurant's shell is shown and
// keeps its rhythm (every 4 s and at each return to the foreground) after a switch to a shop of
// another trade.
#include "app/app_router.h"
#include "app/shell_screen.h"
#include "core/horloge.h"
#include "core/premier_plan.h"
#include "features/restaurant/restaurant.h"
#include "support/fake_app_lifecycle.h"
#include "support/fake_clock.h"
#include "support/fixtures_coque.h"
#include "support/test_app.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace Kovalu::App {
namespace {

using namespace Testing::Coque;

const State::StateProvider<EtatGarde> etatBoucle{[](State::Ref &) { return EtatGarde{}; }};

TEST(BoucleRestaurant, StartsWithARestaurantsShellAndKeepsRunningInAnotherTrade)
{
    Testing::FakeServer serveur;
    Testing::FakeClock horloge;
    auto cycle = std::make_shared<Testing::FakeAppLifecycle>();
    State::ProviderContainer container({
        etatGardeProvider.overrideWith([](State::Ref &ref) { return ref.watch(etatBoucle); }),
        clientVers(serveur),
        Core::horlogeProvider.overrideWithValue(std::shared_ptr<Async::Clock>(&horloge, [](Async::Clock *) {})),
        Core::appLifecycleProvider.overrideWithValue(std::shared_ptr<Platform::AppLifecycle>(cycle)),
    });
    auto router = creerRouteurApp(container);
    QWidget fenetre;
    fenetre.setLayout(new QVBoxLayout);
    fenetre.layout()->addWidget(router->view());
    fenetre.resize(1280, 720);
    fenetre.show();
    auto sync = container.read(Restaurant::restaurantSyncProvider);

    container.read(etatBoucle.notifier()).set({.utilisateur = patron(), .activite = activite(Metier::boutique)});
    router->go(QStringLiteral("/dashboard"));
    QCoreApplication::processEvents();
    EXPECT_EQ(sync->passes(), 0) << "a shop's shell does not start it";

    container.read(etatBoucle.notifier()).set({.utilisateur = patron(), .activite = activite(Metier::restaurant)});
    router->go(QStringLiteral("/caisse"));
    ASSERT_TRUE(Testing::waitUntil([&] { return sync->passes() == 1; })) << "a pass at once";

    container.read(etatBoucle.notifier()).set({.utilisateur = patron(), .activite = activite(Metier::boutique)});
    router->go(QStringLiteral("/dashboard"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(Testing::waitUntilIdle());
    horloge.advance(std::chrono::seconds(4));
    EXPECT_TRUE(Testing::waitUntil([&] { return sync->passes() == 2; })) << "every 4 s, in another trade too";
    cycle->setForeground(false);
    cycle->setForeground(true);
    EXPECT_TRUE(Testing::waitUntil([&] { return sync->passes() == 3; })) << "at the return to the foreground";

    // What the loop has to tell the user is shown once by the shell, then cleared.
    const QString message = QStringLiteral("Articles ajoutés à la commande en cours de la table.");
    container.read(Restaurant::restaurantMessageProvider.notifier()).set(message);
    EXPECT_TRUE(Testing::waitUntil([&] { return Testing::toast() == message; }));
    EXPECT_TRUE(Testing::waitUntil([&] { return !container.read(Restaurant::restaurantMessageProvider).has_value(); }));
}

} // namespace
} // namespace Kovalu::App
