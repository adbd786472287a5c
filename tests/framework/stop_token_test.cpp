// The one cancellation mechanism: a token checked between steps, fired by a source, by the
// lifetime of a widget or a notifier, by the rebuild of a provider.
#include "framework/async/task.h"
#include "framework/state/state.h"
#include "support/fake_clock.h"
#include "support/test_app.h"

#include <QLabel>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

using namespace Kovalu;
using namespace Kovalu::Async;
using Kovalu::Testing::FakeClock;
using Kovalu::Testing::waitUntil;

namespace {

// An ordinary failure, derived from std::exception, to set against a cancellation, which is not.
class RefusArret : public std::runtime_error {
public:
    RefusArret() : std::runtime_error("refusé") {}
};

// Collects the errors that no one handles for as long as it lives, then puts the earlier handler
// back. The handler holds `this`, so the object has to stay where it was constructed.
struct CatchUnhandledArret {
    std::vector<QString> seen;
    ErrorHandler previous;
    CatchUnhandledArret()
    {
        // Installing a handler returns the one it replaces, which the destructor needs.
        previous = setUnhandledHandler([this](std::exception_ptr e) { seen.push_back(describe(e)); });
    }
    ~CatchUnhandledArret() { setUnhandledHandler(previous); }
};

TEST(StopToken, ATaskStopsBetweenItsStepsAndEndsQuietly)
{
    struct Case {
        const char *name;
        int stopAfter;   // steps done when the stop comes; -1: never
        bool wakeEarly;  // the wait itself takes the token, so the step in progress ends at once
        int stepsDone;
    };
    const std::vector<Case> cases = {
        {"never stopped", -1, false, 4},
        {"stopped after two steps", 2, false, 2},
        {"stopped before the first step", 0, false, 0},
        {"stopped during a wait that takes the token", 2, true, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CatchUnhandledArret unhandled;
        FakeClock clock;
        StopSource source;
        int steps = 0;
        bool ended = false;
        // The captures belong to the lambda and not to the coroutine's frame, so `work` has to
        // outlive the task it starts.
        auto work = [&](StopToken stop) -> Task<> {
            // An empty token leaves the wait deaf to the stop: it then runs its full ten seconds,
            // and the check after it ends the task.
            const StopToken waitToken = c.wakeEarly ? stop : StopToken();
            for (int i = 0; i < 4; ++i) {
                co_await delay(std::chrono::seconds(10), waitToken, clock);
                // Checked before the step is counted. With a stop after two steps, the third wait
                // still ends, but this throws and `steps` stays at 2.
                stop.throwIfStopped();
                ++steps;
            }
            ended = true;
        };
        launch(work(source.token()), source.token());
        for (int i = 0; i < 4; ++i) {
            if (i == c.stopAfter) {
                source.requestStop();
                if (c.wakeEarly) {
                    // The timer has to go before the clock is advanced, which shows that the stop
                    // ended the wait and not the passing of time.
                    ASSERT_TRUE(waitUntil([&] { return clock.pendingTimers() == 0; }))
                        << "the wait ended without time passing";
                }
            }
            clock.advance(std::chrono::seconds(10));
        }
        EXPECT_EQ(steps, c.stepsDone);
        EXPECT_EQ(ended, c.stopAfter < 0);
        EXPECT_TRUE(unhandled.seen.empty());
    }
}

TEST(StopToken, IsThreadSafeAndAStopFromAnotherThreadWakesTheTaskOnItsOwnThread)
{
    StopSource source;
    QThread *wokenOn = nullptr;
    bool stopped = false;
    auto work = [&](StopToken stop) -> Task<> {
        try {
            // An hour on the real clock: within the test, nothing but the stop can end this wait.
            co_await delay(std::chrono::hours(1), stop);
        } catch (const Cancelled &) {
            stopped = true;
            wokenOn = QThread::currentThread();
        }
    };
    launch(work(source.token()));
    // The thread works on its own copy of the source, which shares the stop state with the token.
    // After the join the request is already made, and the wake-up is then picked up by the event
    // loop of this thread.
    std::thread([source]() mutable { source.requestStop(); }).join();
    ASSERT_TRUE(waitUntil([&] { return stopped; }));
    EXPECT_EQ(wokenOn, QThread::currentThread());
}

TEST(StopToken, CancelledPassesThroughACatchOfStdExceptionAndLaunchDropsFailuresAfterTheStop)
{
    CatchUnhandledArret unhandled;
    StopSource source;
    source.requestStop();
    bool caughtAsFailure = false;
    auto screenTask = [&](StopToken stop) -> Task<> {
        try {
            // The source is already stopped, so this throws Cancelled. It does not derive from
            // std::exception, and the handler below lets it through.
            stop.throwIfStopped();
        } catch (const std::exception &) {
            caughtAsFailure = true; // would show an error on a screen that is gone
        }
        co_return;
    };
    // The unreachable co_return makes the lambda a coroutine. Without it the exception would leave
    // the call itself instead of ending a task.
    auto failsAfterStop = [](StopToken) -> Task<> { throw RefusArret(); co_return; };
    launch(screenTask(source.token()));
    launch(failsAfterStop(source.token()), source.token()); // an aborted request, say: nobody's news
    // An empty token is never stopped, so the same failure counts as a real one here and is the
    // only one reported.
    launch(failsAfterStop({}), StopToken());                // not stopped: reported
    EXPECT_FALSE(caughtAsFailure);
    ASSERT_EQ(unhandled.seen.size(), 1u);
    EXPECT_TRUE(unhandled.seen[0].endsWith(": refusé"));
}

// A screen that loads in steps, with its lifetime as a member.
class LoadingScreen : public QLabel {
public:
    explicit LoadingScreen(Async::Clock &clock) : _clock(clock) {}
    // The task gets all it needs as arguments: the token, a guarded pointer to the screen, the
    // clock and the flag. It holds no plain `this`.
    void start(bool &touchedAfter) { launch(load(_lifetime.token(), this, _clock, touchedAfter)); }

private:
    // Static: after a `co_await` the screen is reached only through `screen`, once the token is checked.
    static Task<> load(StopToken stop, QPointer<LoadingScreen> screen, Async::Clock &clock, bool &touchedAfter)
    {
        // Reaching a line that uses the screen while it is gone sets `touchedAfter` instead.
        try {
            co_await delay(std::chrono::seconds(30), stop, clock);
            // A stopped task leaves here or in the wait above. Cancelled passes the handler below,
            // so a closed screen does not get the error text.
            stop.throwIfStopped();
            if (!screen) {
                touchedAfter = true;
                co_return;
            }
            screen->setText(QStringLiteral("chargé"));
        } catch (const std::exception &) {
            if (!screen) {
                touchedAfter = true;
                co_return;
            }
            screen->setText(QStringLiteral("erreur"));
        }
    }

    Async::Clock &_clock;
    // Destroying the screen destroys this member, and that fires the token the task holds.
    Lifetime _lifetime;
};

TEST(StopToken, AWidgetDestroyedMidTaskStopsItAndNothingTouchesTheWidgetAfter)
{
    CatchUnhandledArret unhandled;
    FakeClock clock;
    bool touchedAfter = false;
    // The screen that stays open is the control: its text shows that the same task does reach the
    // screen when nothing stops it.
    auto *kept = new LoadingScreen(clock);
    auto *closed = new LoadingScreen(clock);
    kept->start(touchedAfter);
    closed->start(touchedAfter);
    delete closed;
    QCoreApplication::processEvents(); // the stop reaches the task here
    clock.advance(std::chrono::seconds(30));
    EXPECT_EQ(kept->text(), "chargé");
    EXPECT_FALSE(touchedAfter);
    EXPECT_TRUE(unhandled.seen.empty());
    delete kept;
}

inline const State::StateProvider<int> shopProvider{[](State::Ref &) { return 1; }};

TEST(StopToken, AProviderBuildIsStoppedByItsRebuildAndItsDisposal)
{
    std::vector<StopToken> builds;
    const State::FutureProvider<int> nameProvider{[&](State::Ref &ref) -> Task<int> {
        const int shop = ref.watch(shopProvider);
        // Each build keeps its own token, so the test can tell the stopped run from the current
        // one.
        builds.push_back(ref.stopToken());
        co_return shop;
    }};
    {
        State::ProviderContainer container;
        auto sub = container.listen(nameProvider, [](const auto &) {});
        ASSERT_EQ(builds.size(), 1u);
        EXPECT_FALSE(builds[0].stopRequested());
        container.read(shopProvider.notifier()).set(2);
        // The rebuild has happened by the time `set` returns, since the provider is listened to;
        // no event loop turn is needed.
        ASSERT_EQ(builds.size(), 2u);
        EXPECT_TRUE(builds[0].stopRequested());
        EXPECT_FALSE(builds[1].stopRequested());
    }
    // The container went at the end of the block and stopped the last build with it, although that
    // build had already returned its value.
    EXPECT_TRUE(builds[1].stopRequested());
}

class Catalogue : public State::AsyncNotifier<int> {
public:
    Task<int> build() override { co_return 0; }
    StopToken token() const { return stopToken(); }
};
inline const State::AsyncNotifierProvider<Catalogue> catalogueProvider;

TEST(StopToken, ANotifierStopsItsCommandsWhenItIsDestroyed)
{
    // Declared outside the block so that it can still be asked once the container and its notifier
    // are gone.
    StopToken token;
    {
        State::ProviderContainer container;
        token = container.read(catalogueProvider.notifier()).token();
        container.invalidate(catalogueProvider); // a rebuild keeps the notifier and its commands
        // Nobody listens to the provider, so this read makes sure the rebuild takes place before
        // the token is checked.
        container.read(catalogueProvider);
        EXPECT_FALSE(token.stopRequested());
    }
    EXPECT_TRUE(token.stopRequested());
}

} // namespace
