// Waiting for an asynchronous provider to settle.
#include "framework/async/task.h"
#include "framework/state/await_value.h"
#include "framework/state/state.h"

#include "support/test_app.h"

#include <gtest/gtest.h>

#include <QCoroTimer>

#include <stdexcept>

using namespace Kovalu;
using Testing::await;

namespace {

const State::StateProvider<int> source{[](State::Ref &) { return 0; }};

// Settles 20 ms after each change of the source; fails on a negative one.
const State::FutureProvider<int> lent{[](State::Ref &ref) -> QCoro::Task<int> {
    const int valeur = ref.watch(source);
    co_await QCoro::sleepFor(std::chrono::milliseconds(20));
    if (valeur < 0)
        throw std::runtime_error("négatif");
    co_return valeur * 10;
}};

const State::FutureProvider<int> immediat{[](State::Ref &) -> QCoro::Task<int> { co_return 7; }};

} // namespace

TEST(AwaitValue, GivesTheSettledValueOrItsFailure)
{
    State::ProviderContainer container;
    EXPECT_EQ(await(State::awaitValue(container, immediat)), 7);
    EXPECT_EQ(await(State::awaitValue(container, lent)), 0);

    // A reload that is still running: the new value, not the one kept while loading.
    container.read(source.notifier()).set(4);
    EXPECT_TRUE(container.read(lent).isLoading());
    EXPECT_EQ(await(State::awaitValue(container, lent)), 40);

    container.read(source.notifier()).set(-1);
    EXPECT_THROW(await(State::awaitValue(container, lent)), std::runtime_error);
}

TEST(AwaitValue, NeverTouchesAContainerThatWent)
{
    bool fini = false;
    auto attente = [](State::ProviderContainer &c, bool &fini) -> QCoro::Task<void> {
        co_await State::awaitValue(c, lent);
        fini = true;
    };
    {
        State::ProviderContainer container;
        container.read(source.notifier()).set(3);
        Async::launch(attente(container, fini));
    }
    // The same computation started after it: once it has settled, the first would have too.
    State::ProviderContainer temoin;
    temoin.read(source.notifier()).set(3);
    EXPECT_EQ(await(State::awaitValue(temoin, lent)), 30);
    ASSERT_TRUE(Testing::waitUntilIdle());
    EXPECT_FALSE(fini);
}
