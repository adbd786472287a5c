// The plain-queue thread: jobs one at a time in the order given, from any thread, results and
// failures back on the caller's thread, the jobs already given run before it ends.
#include "framework/async/job_thread.h"
#include "support/test_app.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <numeric>
#include <semaphore>
#include <thread>

using namespace Kovalu::Async;
using Kovalu::Testing::await;

namespace {

TEST(AsyncJobThread, RunsJobsInOrderOnItsThreadAndHandsBackResultsAndFailures)
{
    JobThread jobs(QStringLiteral("essai"));
    QThread *const ui = QThread::currentThread();
    std::vector<int> order; // written on the job thread only
    std::vector<Task<int>> tasks;
    for (int i = 0; i < 300; ++i) {
        if (i % 3 == 0)
            jobs.post([&order, i] { order.push_back(i); });
        else
            tasks.push_back(jobs.run([&order, &jobs, i]() -> int {
                EXPECT_TRUE(jobs.isCurrentThread());
                order.push_back(i);
                if (i % 7 == 0)
                    throw std::invalid_argument("refusé");
                return i * 2;
            }));
    }
    auto collect = [](std::vector<Task<int>> &all, QThread *ui) -> Task<std::vector<int>> {
        std::vector<int> results;
        for (auto &task : all) {
            try {
                results.push_back(co_await std::move(task));
            } catch (const std::invalid_argument &) {
                results.push_back(-1);
            }
            EXPECT_EQ(QThread::currentThread(), ui);
        }
        co_return results;
    };
    const std::vector<int> results = await(collect(tasks, ui));
    std::vector<int> expectedOrder(300), expectedResults;
    std::iota(expectedOrder.begin(), expectedOrder.end(), 0);
    for (int i = 0; i < 300; ++i)
        if (i % 3 != 0)
            expectedResults.push_back(i % 7 == 0 ? -1 : i * 2);
    EXPECT_EQ(order, expectedOrder);
    EXPECT_EQ(results, expectedResults);
    EXPECT_FALSE(jobs.isCurrentThread());
}

TEST(AsyncJobThread, ABurstFromTwoThreadsRunsOneJobAtATimeInEachPostersOrder)
{
    constexpr int kParPosteur = 20'000;
    JobThread jobs(QStringLiteral("essai"));
    std::atomic<int> running = 0;
    std::atomic<bool> overlapped = false;
    std::vector<std::pair<int, int>> seen; // job thread only
    auto poster = [&](int who) {
        for (int i = 0; i < kParPosteur; ++i)
            jobs.post([&, who, i] {
                if (running.fetch_add(1) != 0)
                    overlapped = true;
                seen.emplace_back(who, i);
                running.fetch_sub(1);
            });
    };
    std::thread a(poster, 0), b(poster, 1);
    a.join();
    b.join();
    const auto taken = await(jobs.run([&] { return std::exchange(seen, {}); }));
    EXPECT_FALSE(overlapped.load());
    ASSERT_EQ(taken.size(), 2u * kParPosteur);
    int next[2] = {0, 0};
    for (const auto &[who, i] : taken) {
        ASSERT_EQ(i, next[who]) << "posteur " << who;
        ++next[who];
    }
}

TEST(AsyncJobThread, FollowUpWorkRunsAfterTheResultIsSentAndBeforeLaterJobs)
{
    JobThread jobs(QStringLiteral("essai"));
    std::binary_semaphore callerResumed(0);
    std::vector<QString> steps; // job thread only
    auto first = jobs.runThen([&] { steps.push_back(QStringLiteral("travail")); },
                              [&] {
                                  EXPECT_TRUE(callerResumed.try_acquire_for(std::chrono::seconds(5)));
                                  steps.push_back(QStringLiteral("ensuite"));
                              });
    auto second = jobs.run([&] { steps.push_back(QStringLiteral("suivant")); });
    await(std::move(first));
    callerResumed.release();
    await(std::move(second));
    EXPECT_EQ(steps, (std::vector<QString>{QStringLiteral("travail"), QStringLiteral("ensuite"), QStringLiteral("suivant")}));
}

// The caller waits in its event loop, not in a block: a job that needs that loop to go on gets it.
TEST(AsyncJobThread, AJobWaitingForItsCallersEventLoopStillFinishes)
{
    JobThread jobs(QStringLiteral("essai"));
    std::binary_semaphore fromTheLoop(0);
    QTimer::singleShot(std::chrono::milliseconds(1), [&] { fromTheLoop.release(); });
    const bool released = await(jobs.run([&] { return fromTheLoop.try_acquire_for(std::chrono::seconds(30)); }));
    EXPECT_TRUE(released);
}

Task<> waitForTheSlowJob(JobThread &jobs, std::binary_semaphore &release, std::atomic<bool> &ran, std::atomic<bool> &resumed)
{
    co_await jobs.run([&] {
        release.acquire();
        ran = true;
    });
    resumed = true;
}

// A thread with an event loop hands a job over and ends before the job is done (a worker that
// quits): the job finishes afterwards and nothing is resumed on, or posted to, what the ended
// thread held. The thread has fully ended, thread-local objects gone, before the job goes on.
TEST(AsyncJobThread, AJobWhoseCallersThreadHasEndedFinishesWithoutResumingIt)
{
    JobThread jobs(QStringLiteral("essai"));
    std::binary_semaphore release(0);
    std::atomic<bool> ran = false, resumed = false;
    std::thread worker([&] {
        QEventLoop loop;
        Kovalu::Async::launch(waitForTheSlowJob(jobs, release, ran, resumed));
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
    });
    worker.join();
    release.release();
    await(jobs.run([] {})); // after the slow job and whatever it did for its caller
    EXPECT_TRUE(ran.load());
    EXPECT_FALSE(resumed.load());
}

TEST(AsyncJobThread, DestructionRunsTheJobsStillQueued)
{
    std::atomic<int> done = 0;
    std::binary_semaphore release(0);
    {
        JobThread jobs(QStringLiteral("essai"));
        // The thread is held in the first job while the others queue up behind it.
        jobs.post([&] { release.acquire(); });
        for (int i = 0; i < 50; ++i)
            jobs.post([&] { ++done; });
        release.release();
    }
    EXPECT_EQ(done.load(), 50);
}

} // namespace
