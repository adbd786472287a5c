// Sold-out dishes over a real database: marking and unmarking in the current shop, live, and
// nothing without a shop.
#include "support/caisse_base_fixture.h"
#include "features/catalogue/catalogue.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/actions.h"

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

// Marks go in through the restaurant action or the catalogue and come back out through the
// provider, so a test sees what the database holds, not what a call returned. A pass starts when
// the test moves the clock.
class EpuisesTest : public CaisseBaseFixture {
protected:
    std::optional<QSet<QString>> epuises()
    {
        // An empty optional means the provider has no value yet, which is not the same as an empty
        // set; the first wait of a test relies on that difference.
        const auto v = container->read(Catalogue::epuisesProvider);
        return v.hasValue() ? std::optional(*v.valueOrNull()) : std::nullopt;
    }
    void epuise(const QString &id, bool oui) { await(container->read(Restaurant::actionsRestaurantProvider)->epuise(id, oui)); }
    // The passes run once the synchronisation's wait after a change is over.
    int synchronisations(int attendues)
    {
        // The clock moves before the wait, since a pass asked for by a change stays pending until
        // the delay is over. The wait's result is dropped: a missing pass shows as a lower count
        // in the caller's comparison.
        horloge.advance(std::chrono::milliseconds(Restaurant::RestaurantSync::kDebounceMs));
        auto sync = container->read(Restaurant::restaurantSyncProvider);
        waitUntil([&] { return sync->passes() >= attendues; });
        return sync->passes();
    }
};

TEST_F(EpuisesTest, AMarkShowsLiveAndAsksForASynchronisation)
{
    auto suivi = container->listen(Catalogue::epuisesProvider, [](const auto &) {});
    ASSERT_TRUE(waitUntil([this] { return epuises().has_value(); }));
    EXPECT_TRUE(epuises()->isEmpty());

    epuise(u"attieke"_s, true);
    // An optional without a value never equals a set, so this condition needs no has_value() check
    // of its own.
    ASSERT_TRUE(waitUntil([this] { return epuises() == QSet<QString>{u"attieke"_s}; }));
    EXPECT_EQ(synchronisations(1), 1);
    const auto enAttente = await(db()->getEpuisesNonSync(u"b1"_s));
    ASSERT_EQ(enAttente.size(), 1u) << "written unsynchronised";

    epuise(u"attieke"_s, false);
    EXPECT_TRUE(waitUntil([this] { return epuises() && epuises()->isEmpty(); })) << "available again";
    EXPECT_EQ(synchronisations(2), 2);
}

TEST_F(EpuisesTest, AMarkMadeOutsideTheRestaurantIsSentSoonWhileTheLoopRuns)
{
    // The stock list marks through the catalogue alone; the loop of the shell notices the change.
    auto sync = container->read(Restaurant::restaurantSyncProvider);
    container->read(Restaurant::restaurantBoucleProvider);
    ASSERT_TRUE(waitUntil([&] { return sync->passes() >= 1 && epuises().has_value(); })) << "a pass at once";
    // Taken after the first pass, so that the last check counts from here whatever the loop has
    // already run.
    const int avant = sync->passes();
    EXPECT_TRUE(await(Catalogue::marquerEpuise(*container, u"attieke"_s, true)));
    ASSERT_TRUE(waitUntil([this] { return epuises() == QSet<QString>{u"attieke"_s}; }));
    EXPECT_EQ(synchronisations(avant + 1), avant + 1) << "a pass once the wait after a change is over";
}

TEST_F(EpuisesTest, NothingWithoutACurrentShop)
{
    // The store is emptied before the container is rebuilt, so the new one starts without a shop
    // to read.
    storage->values.clear();
    container = std::make_unique<State::ProviderContainer>(overrides());
    auto suivi = container->listen(Catalogue::epuisesProvider, [](const auto &) {});
    ASSERT_TRUE(waitUntil([this] { return epuises().has_value(); }));
    EXPECT_TRUE(epuises()->isEmpty());
    epuise(u"attieke"_s, true);
    // With zero expected the wait is met at once: the check is that moving the clock past the
    // delay started no pass.
    EXPECT_EQ(synchronisations(0), 0);
    EXPECT_TRUE(await(db()->getEpuisesNonSync(u"b1"_s)).empty());
}

} // namespace
} // namespace Kovalu::Testing
