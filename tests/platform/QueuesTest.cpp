/*
 * Checks the queues: a SerialQueue hands back the result of a block, a ManualBackgroundQueue holds
 * work until the test runs it, and a ThreadPoolQueue runs it off the main thread.
 */
#include "platform/BackgroundQueue.h"
#include "platform/Scheduler.h"
#include "platform/SerialQueue.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace vorela;

TEST(SerialQueue, RunsOneBlockAtATimeAndReturnsItsResult)
{
    SerialQueue queue;
    // Plain variables without a lock of their own: the queue alone keeps the 8 threads with 500
    // blocks each from losing a step towards 4000.
    int inside = 0;
    int maxInside = 0;
    long long total = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                queue.sync([&] {
                    ++inside;
                    maxInside = std::max(maxInside, inside);
                    total += 1;
                    --inside;
                });
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(maxInside, 1);
    EXPECT_EQ(total, 4000);
    EXPECT_EQ(queue.sync([] { return 42; }), 42);
}

TEST(ManualBackgroundQueue, HoldsWorkUntilRun)
{
    ManualBackgroundQueue queue;
    std::vector<int> ran;
    queue.async([&] {
        ran.push_back(1);
        // Added while the first block runs, so it lines up behind the second. runAll then runs
        // both and returns 2.
        queue.async([&] { ran.push_back(3); });
    });
    queue.async([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(queue.pendingCount(), 2);
    EXPECT_TRUE(queue.runNext());
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_EQ(queue.runAll(), 2);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(queue.runNext());
}

TEST(ThreadPoolQueue, RunsOffTheMainThreadAndPostsBack)
{
    ThreadPoolQueue queue;
    QObject context;
    QThread* workThread = nullptr;
    QThread* resultThread = nullptr;
    std::atomic<bool> done{false};
    queue.async([&] {
        workThread = QThread::currentThread();
        Scheduler::current().post(&context, [&] {
            resultThread = QThread::currentThread();
            done = true;
        });
    });
    QElapsedTimer guard;
    guard.start();
    // The posted block runs in the event loop of the main thread, so the wait has to process
    // events. Just sleeping would end at the limit of 5 seconds with done still false.
    while (!done && guard.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(done);
    EXPECT_NE(workThread, QCoreApplication::instance()->thread());
    EXPECT_EQ(resultThread, QCoreApplication::instance()->thread());
}
