// The single-thread worker: work in order on its own thread, results and failures back on the
// caller's thread, an event loop there for the objects that need one.
#include "framework/async/worker.h"
#include "support/test_app.h"

#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <numeric>
#include <semaphore>

using namespace Kovalu::Async;
using Kovalu::Testing::await;
using Kovalu::Testing::waitUntil;

namespace {

// Drives a worker from the test's thread and checks on which thread, and in which order, each
// piece of work runs. Work goes in with post, run or runThen, and results come back by awaiting
// the returned tasks. Plain vectors filled on the worker are read here only after awaiting work
// queued behind the last write; what is read while the worker may still be busy is atomic.
// Destroying the worker is part of two tests, so what its work refers to is declared outside the
// worker's scope.
class RefusTravail : public std::runtime_error {
public:
    RefusTravail() : std::runtime_error("refusé") {}
};

TEST(AsyncWorker, RunsWorkInOrderOnItsThreadAndResumesTheCallerOnItsOwn)
{
    Worker worker(QStringLiteral("essai"));
    QThread *const ui = QThread::currentThread();
    std::vector<int> order; // written on the worker only
    std::vector<Task<int>> tasks;
    for (int i = 0; i < 200; ++i) {
        // Mixes both ways in, so the order is checked across them: 0, 3, 6 are posted, 1, 2, 4, 5
        // are run.
        if (i % 3 == 0)
            worker.post([&order, i] { order.push_back(i); });
        else
            tasks.push_back(worker.run([&order, &worker, i] {
                EXPECT_TRUE(worker.isCurrentThread());
                order.push_back(i);
                return i * 2;
            }));
    }
    auto collect = [](std::vector<Task<int>> &all, QThread *ui) -> Task<std::vector<int>> {
        std::vector<int> results;
        for (auto &task : all) {
            results.push_back(co_await std::move(task));
            EXPECT_EQ(QThread::currentThread(), ui);
        }
        co_return results;
    };
    // The last item, 199, is a run and not a post, so once its result is here the worker has
    // finished writing to order.
    const std::vector<int> results = await(collect(tasks, ui));
    std::vector<int> expected(200);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(order, expected);
    ASSERT_EQ(results.size(), tasks.size());
    // Item 0 was posted and has no result; the first one comes from item 1, hence 2.
    EXPECT_EQ(results.front(), 2);
    EXPECT_EQ(results.back(), 199 * 2);
    EXPECT_FALSE(worker.isCurrentThread());
}

TEST(AsyncWorker, AFailureReachesTheAwaitingCallerAndTheWorkerGoesOn)
{
    Worker worker;
    EXPECT_THROW(await(worker.run([]() -> int { throw RefusTravail(); })), RefusTravail);
    EXPECT_THROW(await(worker.run([] { throw std::logic_error("vide"); })), std::logic_error);
    // Same worker as the two failures above: its thread must have survived them.
    EXPECT_EQ(await(worker.run([] { return QStringLiteral("encore"); })), QStringLiteral("encore"));
}

TEST(AsyncWorker, FollowUpWorkRunsAfterTheResultIsSentAndBeforeLaterWork)
{
    Worker worker;
    // Released only after the first result has arrived. Were that result held back until the
    // follow-up ended, the follow-up would give up after 5 s and fail the test instead of hanging
    // it.
    std::binary_semaphore callerResumed(0);
    std::vector<QString> steps; // worker thread only
    auto first = worker.runThen([&] { steps.push_back(QStringLiteral("travail")); },
                                [&] {
                                    // The caller is free to go on while this runs.
                                    EXPECT_TRUE(callerResumed.try_acquire_for(std::chrono::seconds(5)));
                                    steps.push_back(QStringLiteral("ensuite"));
                                });
    // Queued before the follow-up is let go, so it is already waiting when it has to be overtaken.
    auto second = worker.run([&] { steps.push_back(QStringLiteral("suivant")); });
    await(std::move(first));
    callerResumed.release();
    await(std::move(second));
    EXPECT_EQ(steps, (std::vector<QString>{QStringLiteral("travail"), QStringLiteral("ensuite"), QStringLiteral("suivant")}));
}

// Records the thread its destructor runs on.
class Trace : public QObject {
public:
    Trace(QObject *parent, std::atomic<QThread *> &destroyedOn) : QObject(parent), _destroyedOn(destroyedOn) {}
    ~Trace() override { _destroyedOn = QThread::currentThread(); }

private:
    std::atomic<QThread *> &_destroyedOn;
};

TEST(AsyncWorker, ATimerFiresOnTheWorkerAndItsObjectsEndThere)
{
    std::atomic<QThread *> firedOn = nullptr;
    std::atomic<int> ticks = 0;
    std::atomic<QThread *> destroyedOn = nullptr;
    QThread *workerThread = nullptr;
    {
        Worker worker;
        // The timer is created inside the work because a QTimer belongs to the thread that makes
        // it, and its parent must live on that same thread.
        workerThread = await(worker.run([&] {
            auto *timer = new QTimer(worker.context());
            // With the timer as context object the lambda runs on the timer's thread. The pointer
            // is captured by value, since the local variable is gone by the first tick.
            QObject::connect(timer, &QTimer::timeout, timer, [&, timer] {
                firedOn = QThread::currentThread();
                // Stopping at 3 keeps the count there for the polling test. firedOn is stored
                // before the count goes up, so whoever sees 3 also sees the thread.
                if (++ticks == 3)
                    timer->stop();
            });
            timer->start(5);
            // Not leaked: the parent deletes it.
            new Trace(worker.context(), destroyedOn);
            return QThread::currentThread();
        }));
        ASSERT_TRUE(waitUntil([&] { return ticks == 3; }));
        EXPECT_EQ(firedOn.load(), workerThread);
        // The timer's objects are the worker's until it ends, and go with it on its thread.
        EXPECT_EQ(destroyedOn.load(), nullptr);
    }
    // The pointer is only compared here, not followed, as the worker has already ended.
    EXPECT_EQ(destroyedOn.load(), workerThread);
}

TEST(AsyncWorker, DestructionRunsTheWorkAlreadyGiven)
{
    std::atomic<int> done = 0;
    {
        Worker worker;
        for (int i = 0; i < 50; ++i)
            worker.post([&] {
                // Fifty items of at least 100 µs take 5 ms or more, far longer than posting them,
                // so the destructor should find work still queued.
                QThread::usleep(100);
                ++done;
            });
    }
    EXPECT_EQ(done.load(), 50);
}

} // namespace
