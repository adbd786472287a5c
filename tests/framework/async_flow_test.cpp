// Flows of tasks: one run at a time with re-runs (SingleFlight), one after another (SerialChain),
// the first of a task and a time-out (withTimeout), all on a clock the test moves by hand.
#include "framework/async/serial_chain.h"
#include "framework/async/single_flight.h"
#include "framework/async/timeout.h"
#include "support/fake_clock.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

using namespace Kovalu::Async;
using Kovalu::Testing::await;
using Kovalu::Testing::FakeClock;
using Kovalu::Testing::waitUntil;

namespace {

class Refused : public std::runtime_error {
public:
    Refused() : std::runtime_error("refusé") {}
};

template <typename T>
std::exception_ptr failureOf(Task<T> task)
{
    try {
        await(std::move(task));
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

bool isRefused(std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const Refused &) {
        return true;
    } catch (...) {
    }
    return false;
}

// A push of pending records whose runs the test ends one by one. Run k returns 10 k + the records
// it saw at its start, so a result tells which run produced it and what that run covered.
struct Pusher {
    int pending = 0;
    int runs = 0;
    int failing = 0; // the run that fails, 0 for none
    std::vector<Completion<>> gates;
    SingleFlight<int> flight{[this] { return pushOnce(); }};

    Task<int> pushOnce()
    {
        const int run = ++runs;
        const int seen = pending;
        Completion<> gate;
        gates.push_back(gate);
        co_await gate;
        if (run == failing)
            throw Refused();
        co_return 10 * run + seen;
    }
    Task<int> call()
    {
        ++pending;
        return flight.run();
    }
    void endRun(int run) { gates.at(run - 1).setValue(); }
};

TEST(SingleFlight, CallsDuringARunShareOneReRunAndEachCallerGetsTheRunCoveringItsCall)
{
    struct Case {
        const char *name;
        int failing;
        std::optional<int> first;  // the caller that started run 1
        std::optional<int> during; // the two callers during run 1, served by run 2
    };
    const std::vector<Case> cases = {
        {"no failure", 0, 11, 23},
        {"the first run fails", 1, std::nullopt, 23},
        {"the re-run fails", 2, 11, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Pusher pusher;
        pusher.failing = c.failing;
        auto first = pusher.call();
        auto second = pusher.call();
        auto third = pusher.call();
        EXPECT_EQ(pusher.runs, 1);
        EXPECT_TRUE(pusher.flight.running());

        pusher.endRun(1);
        EXPECT_EQ(pusher.runs, 2); // the re-run started as soon as the first ended
        if (c.first)
            EXPECT_EQ(await(std::move(first)), *c.first);
        else
            EXPECT_TRUE(isRefused(failureOf(std::move(first))));

        pusher.endRun(2);
        if (c.during) {
            EXPECT_EQ(await(std::move(second)), *c.during);
            EXPECT_EQ(await(std::move(third)), *c.during);
        } else {
            EXPECT_TRUE(isRefused(failureOf(std::move(second))));
            EXPECT_TRUE(isRefused(failureOf(std::move(third))));
        }
        EXPECT_EQ(pusher.runs, 2) << "exactly one re-run";
        EXPECT_FALSE(pusher.flight.running());

        // After the runs ended (failed or not), a call starts a fresh run.
        auto later = pusher.call();
        EXPECT_EQ(pusher.runs, 3);
        pusher.endRun(3);
        EXPECT_EQ(await(std::move(later)), 34);
    }
}

TEST(SingleFlight, ACallerResumedByARunJoinsTheNextRunInsteadOfStartingAParallelOne)
{
    int runs = 0;
    int overlapping = 0;
    int active = 0;
    std::vector<Completion<>> gates;
    SingleFlight<> flight{[&]() -> Task<> {
        ++runs;
        overlapping = std::max(overlapping, ++active);
        Completion<> gate;
        gates.push_back(gate);
        co_await gate;
        --active;
    }};
    std::optional<Task<>> again;
    auto chained = [&]() -> Task<> {
        co_await flight.run();
        again.emplace(flight.run()); // called from inside the end of run 1
    };
    auto first = chained();
    gates.at(0).setValue();
    ASSERT_TRUE(again);
    EXPECT_EQ(runs, 2);
    gates.at(1).setValue();
    await(std::move(*again));
    await(std::move(first));
    EXPECT_EQ(overlapping, 1);
}

TEST(SerialChain, TasksRunInCallOrderAndAFailureOnlyReachesItsOwnCaller)
{
    struct Case {
        const char *name;
        std::set<int> failing;
    };
    const std::vector<Case> cases = {{"no failure", {}}, {"the second fails", {1}}, {"the first and last fail", {0, 3}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SerialChain chain;
        QStringList log;
        std::vector<Completion<>> gates(4);
        auto job = [&](int n) {
            return [&, n]() -> Task<int> {
                log << QStringLiteral("début %1").arg(n);
                co_await gates[n];
                log << QStringLiteral("fin %1").arg(n);
                if (c.failing.contains(n))
                    throw Refused();
                co_return n * 100;
            };
        };
        // Jobs 1 and 3 are ready at once; 0 and 2 wait for the test. Job 3 is asked for while 2 runs.
        gates[1].setValue();
        gates[3].setValue();
        std::vector<Task<int>> calls;
        calls.push_back(chain.run(job(0)));
        calls.push_back(chain.run(job(1)));
        calls.push_back(chain.run(job(2)));
        EXPECT_EQ(log, QStringList{"début 0"});
        gates[0].setValue();
        EXPECT_EQ(log, (QStringList{"début 0", "fin 0", "début 1", "fin 1", "début 2"}));
        calls.push_back(chain.run(job(3)));
        EXPECT_EQ(log.size(), 5) << "job 3 waits for job 2";
        gates[2].setValue();
        EXPECT_EQ(log, (QStringList{"début 0", "fin 0", "début 1", "fin 1", "début 2", "fin 2", "début 3", "fin 3"}));
        for (int n = 0; n < 4; ++n) {
            if (c.failing.contains(n))
                EXPECT_TRUE(isRefused(failureOf(std::move(calls[n])))) << n;
            else
                EXPECT_EQ(await(std::move(calls[n])), n * 100) << n;
        }
    }
}

TEST(FakeClock, ATwoMinuteTimerFiresWhenTheTestAdvancesTheClock)
{
    FakeClock clock;
    const auto start = clock.now();
    bool expired = false;
    auto wait = [&]() -> Task<> {
        co_await delay(std::chrono::seconds(120), {}, clock);
        expired = true;
    };
    bool dropped = false;
    auto cancelled = clock.singleShot(std::chrono::seconds(60), [&] { dropped = true; });
    cancelled.cancel();

    launch(wait());
    clock.advance(std::chrono::milliseconds(119'999));
    EXPECT_FALSE(expired);
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(expired);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(start.secsTo(clock.now()), 120);
    EXPECT_EQ(clock.monotonic(), std::chrono::seconds(120));
    EXPECT_EQ(clock.pendingTimers(), 0);

    // A jump of the wall clock moves no timer.
    auto timer = clock.singleShot(std::chrono::seconds(10), [&] { expired = false; });
    clock.setNow(clock.now().addDays(1));
    EXPECT_TRUE(expired);
    clock.advance(std::chrono::seconds(10));
    EXPECT_FALSE(expired);
}

TEST(WithTimeout, GivesTheFirstOfTheTaskAndTheTimeOut)
{
    enum class Expect { Value, Timeout, Fallback, Failure };
    struct Case {
        const char *name;
        std::chrono::seconds work; // how long the task takes
        bool fails;
        bool withFallback;
        Expect expect;
    };
    const std::vector<Case> cases = {
        {"the task first", std::chrono::seconds(10), false, false, Expect::Value},
        {"the time-out first", std::chrono::seconds(300), false, false, Expect::Timeout},
        {"the time-out first, with a value instead", std::chrono::seconds(300), false, true, Expect::Fallback},
        {"the task fails first", std::chrono::seconds(10), true, false, Expect::Failure},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clock;
        bool sawStop = false;
        auto work = [&](StopToken stop) -> Task<int> {
            try {
                co_await delay(c.work, stop, clock);
            } catch (const Cancelled &) {
                sawStop = true;
                throw;
            }
            if (c.fails)
                throw Refused();
            co_return 7;
        };
        auto task = c.withFallback ? withTimeout(work, std::chrono::seconds(120), -1, clock)
                                   : withTimeout(work, std::chrono::seconds(120), clock);
        clock.advance(std::chrono::seconds(120));
        switch (c.expect) {
        case Expect::Value:
            EXPECT_EQ(await(std::move(task)), 7);
            break;
        case Expect::Fallback:
            EXPECT_EQ(await(std::move(task)), -1);
            break;
        case Expect::Timeout:
            EXPECT_THROW(await(std::move(task)), TimeoutError);
            break;
        case Expect::Failure:
            EXPECT_TRUE(isRefused(failureOf(std::move(task))));
            break;
        }
        const bool timedOut = c.expect == Expect::Timeout || c.expect == Expect::Fallback;
        // The stop reaches the task on the next turn of the event loop, never inside the timer.
        EXPECT_EQ(waitUntil([&] { return sawStop; }, std::chrono::milliseconds(timedOut ? 5000 : 50)), timedOut);
        EXPECT_EQ(clock.pendingTimers(), 0);
    }
}

TEST(WithTimeout, ATaskThatCannotBeStoppedIsLeftToFinishAndItsResultDropped)
{
    FakeClock clock;
    Completion<int> slow;
    auto waiting = [](Completion<int> c) -> Task<int> { co_return co_await c; };
    auto task = withTimeout(waiting(slow), std::chrono::seconds(5), clock);
    clock.advance(std::chrono::seconds(5));
    EXPECT_THROW(await(std::move(task)), TimeoutError);
    slow.setValue(3); // nobody is left to take it, and nothing breaks
}

} // namespace
