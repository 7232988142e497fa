/*
 * Checks that observers of the log get each line whole, whichever thread wrote it, until they are
 * removed.
 */
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace vorela;

TEST(Log, ObserversSeeWholeLinesFromAnyThread)
{
    vorela::testing::LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i)
                Log::line(QStringLiteral("✅ thread %1 line %2").arg(t).arg(i));
        });
    // The threads have to end before the count, or some of the 4 times 50 lines could still be
    // missing.
    for (auto& thread : threads)
        thread.join();
    const QStringList lines = capture.lines();
    ASSERT_EQ(lines.size(), 200);
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(capture.startingWith(QStringLiteral("✅ thread %1 ").arg(t)).size(), 50);
}

TEST(Log, StopsReportingToARemovedObserver)
{
    QStringList seen;
    // The observer holds a reference to seen, so it has to be removed before seen goes away.
    const int id = Log::addObserver([&](const QString& line) { seen.append(line); });
    Log::line(QStringLiteral("🔄 first"));
    Log::removeObserver(id);
    Log::line(QStringLiteral("🔄 second"));
    EXPECT_EQ(seen, QStringList{QStringLiteral("🔄 first")});
}
