// Tasks: background work, failures across co_await, launched tasks, owners stopping their tasks, streams.
#include "framework/async/stream.h"
#include "framework/async/task.h"
#include "support/test_app.h"

#include <QThread>
#include <gtest/gtest.h>

using namespace Kovalu::Async;
using Kovalu::Testing::await;
using Kovalu::Testing::waitUntil;

namespace {

// Checks where values and failures of tasks and streams end up, on the event loop of the test's
// own thread. Tasks are awaited through a nested loop or launched and then polled for with
// waitUntil, so their lambdas and the variables these capture must outlive the suspended
// coroutines. RefusTache is the failure the tests recognise again after it has crossed a
// coroutine, a handler or a stream. Emitter and subscription are driven directly by the stream
// tests, without timers.
class RefusTache : public std::runtime_error {
public:
    RefusTache() : std::runtime_error("refusé") {}
};

// The failure of a task, awaited without letting it escape the nested event loop (which would never end).
template <typename T>
std::exception_ptr echecDe(Task<T> task)
{
    // Stays null when the task succeeds, which is how a test tells success from failure.
    std::exception_ptr failure;
    // The task travels as a parameter, so the wrapper's own frame owns it across the suspension.
    // The failure goes out by reference, as the wrapper itself returns nothing.
    await([](Task<T> t, std::exception_ptr &out) -> Task<> {
        try {
            co_await std::move(t);
        } catch (...) {
            out = std::current_exception();
        }
    }(std::move(task), failure));
    return failure;
}

// Replaces the unhandled handler for one test and records what reaches it.
struct CatchUnhandled {
    std::vector<QString> seen;
    ErrorHandler previous;
    CatchUnhandled()
    {
        // The handler captures this object, so it has to be taken out before the object goes; the
        // destructor does that by putting the previous one back.
        previous = setUnhandledHandler([this](std::exception_ptr e) { seen.push_back(describe(e)); });
    }
    ~CatchUnhandled() { setUnhandledHandler(previous); }
};

TEST(Async, BackgroundWorkRunsOffTheUiThreadAndItsFailureCrossesCoAwait)
{
    // Taken here and captured, because currentThread() called inside the background work would
    // name the thread doing that work.
    auto *ui = QThread::currentThread();
    auto work = [ui]() -> Task<bool> {
        const bool elsewhere = co_await runInBackground([ui] { return QThread::currentThread() != ui; });
        EXPECT_EQ(QThread::currentThread(), ui); // resumed on the UI thread
        co_return elsewhere;
    };
    EXPECT_TRUE(await(work()));
    EXPECT_THROW(std::rethrow_exception(echecDe(runInBackground([] { throw RefusTache(); }))), RefusTache);
    // The same failure through a task with a result; the line above covers the one without.
    EXPECT_THROW(std::rethrow_exception(echecDe(runInBackground([]() -> int { throw RefusTache(); }))), RefusTache);
    EXPECT_FALSE(echecDe(runInBackground([] {})));
}

TEST(Async, LaunchedFailuresGoToTheirHandlerOrToTheUnhandledOne)
{
    CatchUnhandled unhandled;
    auto failing = []() -> Task<> {
        co_await delay(std::chrono::milliseconds(1));
        throw RefusTache();
    };
    // Four launches, two unhandled reports: the first failure goes to its own handler, the second
    // has none, the third handler throws in its turn, and Cancelled is reported nowhere.
    std::exception_ptr handled;
    launch(failing(), [&](std::exception_ptr e) { handled = e; });
    launch(failing());
    launch(failing(), [](std::exception_ptr) { throw std::logic_error("le gestionnaire a échoué"); });
    // This closure dies at the end of the statement while its coroutine still waits, which is fine
    // only because it captures nothing.
    launch([]() -> Task<> { // a quiet end
        co_await delay(std::chrono::milliseconds(0));
        throw Cancelled();
    }());
    ASSERT_TRUE(waitUntil([&] { return handled && unhandled.seen.size() == 2; }));
    EXPECT_THROW(std::rethrow_exception(handled), RefusTache);
    // Either order is accepted, as the two reports come from separate 1 ms delays.
    EXPECT_TRUE(unhandled.seen[0].endsWith(": refusé") || unhandled.seen[1].endsWith(": refusé"));
    EXPECT_TRUE(unhandled.seen[0].contains("le gestionnaire a échoué")
                || unhandled.seen[1].contains("le gestionnaire a échoué"));
}

TEST(Async, ALifetimeStopsTheTasksOfItsOwner)
{
    CatchUnhandled unhandled;
    auto owner = std::make_unique<Lifetime>();
    bool ranOn = false;
    bool finished = false;
    auto work = [&](StopToken stop) -> Task<> {
        // This delay knows nothing of the stop and runs its full 5 ms; throwIfStopped() then keeps
        // ranOn false. The next task hands its token to the delay instead.
        co_await delay(std::chrono::milliseconds(5));
        stop.throwIfStopped();
        ranOn = true;
    };
    auto waiting = [&](StopToken stop) -> Task<> {
        co_await delay(std::chrono::milliseconds(5), stop);
        ranOn = true;
    };
    auto last = [&]() -> Task<> {
        // Without a token, and longer than the 5 ms of the others: once this one is done, they
        // have had their time to go wrong.
        co_await delay(std::chrono::milliseconds(20));
        finished = true;
    };
    launch(work(owner->token()));
    launch(waiting(owner->token()));
    launch(last());
    // No event loop has turned since the launches, so both tasks are still in their delay when the
    // owner goes.
    owner.reset();
    ASSERT_TRUE(waitUntil([&] { return finished; }));
    EXPECT_FALSE(ranOn);
    EXPECT_TRUE(unhandled.seen.empty());
}

class Emitting : public QObject {
    Q_OBJECT
signals:
    // Declared in a .cpp file, so its body comes from the moc file included at the end.
    void changed(int value);
};

TEST(Stream, FollowsASignalUntilCancelledAndEachListenStartsAfresh)
{
    Emitting source;
    auto stream = Stream<int>::fromSignal(&source, &Emitting::changed);
    std::vector<int> first, second;
    auto a = stream.listen([&](const int &v) { first.push_back(v); });
    {
        auto b = stream.listen([&](const int &v) { second.push_back(v); });
        emit source.changed(1);
    } // b cancelled by its destruction
    emit source.changed(2);
    a.cancel();
    emit source.changed(3);
    EXPECT_EQ(first, (std::vector<int>{1, 2}));
    EXPECT_EQ(second, (std::vector<int>{1}));

    std::optional<Emitter<int>> late;
    std::exception_ptr failure;
    int values = 0;
    Stream<int> manual([&](Emitter<int> out) {
        late = out;
        // Stopping this source does nothing, and the emitter kept in late outlives the
        // subscription: the value sent after the cancel has to be dropped by the emitter itself.
        return std::function<void()>([] {});
    });
    auto sub = manual.listen([&](const int &) { ++values; }, [&](std::exception_ptr e) { failure = e; });
    late->value(1);
    late->error(std::make_exception_ptr(RefusTache()));
    sub.cancel();
    late->value(2); // after the cancel: dropped
    EXPECT_EQ(values, 1);
    EXPECT_TRUE(failure);
    EXPECT_FALSE(late->active());
}

TEST(Stream, MapTransformsValuesPassesErrorsAndStopsItsSource)
{
    std::optional<Emitter<int>> source;
    bool stopped = false;
    Stream<int> numbers([&](Emitter<int> out) {
        source = out;
        return std::function<void()>([&] { stopped = true; });
    });
    std::vector<QString> seen;
    std::exception_ptr failure;
    // The mapped stream is a temporary gone after this statement, yet values sent later must still
    // get through: 1 arrives as "10", 2 as "20".
    auto sub = numbers.map([](const int &n) { return QString::number(n * 10); })
                   .listen([&](const QString &v) { seen.push_back(v); }, [&](std::exception_ptr e) { failure = e; });
    source->value(1);
    source->value(2);
    source->error(std::make_exception_ptr(RefusTache()));
    // Cancelling the mapped subscription has to reach the stop function that the original source
    // returned.
    sub.cancel();
    EXPECT_EQ(seen, (std::vector<QString>{u"10"_qs, u"20"_qs}));
    EXPECT_TRUE(failure);
    EXPECT_TRUE(stopped);
}

} // namespace

#include "async_test.moc"
