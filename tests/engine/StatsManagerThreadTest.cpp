/*
 * Checks, with a running event loop and the thread pool, that a recorded session comes back to the
 * thread that owns the manager: the list is republished, and the answer callback and the unlock
 * notification both run there. The helper turns the asynchronous publication into a blocking wait,
 * so the test waits for the initial load, records, then waits for one reload before it asserts.
 */
#include "RecordingServices.h"
#include "engine/StatsManager.h"

#include <QEventLoop>
#include <QTimer>

using namespace vorela;
using vorela::testing::RecordingNotificationService;
using vorela::testing::TestEnvironment;

namespace {

// Runs the event loop until `stats` has published `count` more loads, or gives up after 10 s.
bool waitForPublications(StatsManager& stats, int count)
{
    QEventLoop loop;
    int seen = 0;
    const auto connection = QObject::connect(&stats, &StatsManager::statsPublished, &loop, [&] {
        if (++seen == count)
            loop.quit();
    });
    // The loop is the context object, so a timeout still pending when the publications arrive dies
    // with it.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    return seen == count;
}

TEST(StatsManagerThreadTest, ARecordingOnTheThreadPoolPublishesItsResultsOnTheMainThread)
{
    TestEnvironment env;
    UserDefaults defaults(env.file(QStringLiteral("defaults.json")));
    ScopedUserDefaults scopedDefaults(defaults);
    DatabaseManager database(env.file(QStringLiteral("vorela_timer.sqlite")));
    RecordingNotificationService notifications;
    {
        StatsManager stats(database);
        stats.setNotificationService(&notifications);
        ASSERT_TRUE(waitForPublications(stats, 1));

        const QString id = stats.startSession(TimerMode::focus);
        bool saved = false;
        QThread* answeredOn = nullptr;
        stats.recordSession(id, 1500, true, TimerMode::focus, [&](bool ok) {
            saved = ok;
            answeredOn = QThread::currentThread();
        });
        ASSERT_TRUE(waitForPublications(stats, 1));

        EXPECT_TRUE(saved);
        EXPECT_EQ(answeredOn, QThread::currentThread());
        EXPECT_EQ(stats.sessions().size(), 1);
        EXPECT_EQ(stats.todayFocusSessionCount(), 1);
        EXPECT_TRUE(stats.isSessionListCurrent());
        ASSERT_EQ(notifications.unlocks.size(), 1);
        EXPECT_EQ(notifications.unlockThreads[0], QThread::currentThread());
    }
    // The manager has left its scope; the pool is drained while the database and defaults still
    // exist.
    ThreadPoolQueue::waitForIdle();
}

} // namespace
