// Reading a period's sessions with its summary and chart against a bare SQLite loop over the
// same rows, and recording one session, on real files of 1k, 10k and 100k sessions spread over
// five years; recording one completed focus period with the achievements' update, on histories
// of those sizes that end in a streak of the same length; SQLite's page cache after the
// statistics' loads over five years of periods.

#include "storage/DatabaseManager.h"

#include "engine/StatsManager.h"
#include "platform/BackgroundQueue.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/Scheduler.h"
#include "platform/UserDefaults.h"

#include <QTemporaryDir>
#include <QTimeZone>
#include <QUuid>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace vorela;

namespace {

FakeClock& benchClock()
{
    static FakeClock* clock = new FakeClock(
        QDateTime(QDate(2026, 3, 10), QTime(15, 0), QTimeZone("Europe/Berlin")), QTimeZone("Europe/Berlin"));
    return *clock;
}

// The store logs every operation; keep those lines out of the report while the loop runs.
class QuietStdout {
public:
    QuietStdout()
    {
        std::fflush(stdout);
        m_saved = dup(STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~QuietStdout()
    {
        std::fflush(stdout);
        dup2(m_saved, STDOUT_FILENO);
        close(m_saved);
    }

private:
    int m_saved = -1;
};

struct Store {
    QTemporaryDir dir;
    std::unique_ptr<DatabaseManager> db;
};

// One file per size, filled once: focus periods with a break after each, evenly over the last
// five years.
DatabaseManager& storeWith(int sessions)
{
    static std::map<int, std::unique_ptr<Store>> stores;
    std::unique_ptr<Store>& store = stores[sessions];
    if (store)
        return *store->db;
    QuietStdout quiet;
    store = std::make_unique<Store>();
    store->db = std::make_unique<DatabaseManager>(store->dir.filePath(QStringLiteral("vorela_timer.sqlite")));
    const DateRange range = dateRange(StatsPeriod::all, benchClock());
    const qint64 first = range.start.toSecsSinceEpoch() + 60;
    const qint64 span = range.end.toSecsSinceEpoch() - 60 - first;
    DatabaseConnection& connection = store->db->connection();
    connection.performSync([&] {
        connection.execute(QStringLiteral("BEGIN"));
        Statement insert = connection.prepare(
            QStringLiteral("INSERT INTO focus_sessions (id, started_at, ended_at, duration, completed, mode, notes) "
                           "VALUES (?, ?, ?, ?, ?, ?, NULL)"));
        for (int i = 0; i < sessions; ++i) {
            const qint64 start = first + span * i / sessions;
            const bool isFocus = i % 3 != 2;
            const qint64 duration = isFocus ? 1500 : (i % 12 == 11 ? 900 : 300);
            const QByteArray id = uuidString(QUuid::createUuid()).toUtf8();
            const char* mode = isFocus ? "focus" : (duration == 900 ? "longBreak" : "shortBreak");
            sqlite3_bind_text(insert.get(), 1, id.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert.get(), 2, start);
            sqlite3_bind_int64(insert.get(), 3, start + duration);
            sqlite3_bind_int64(insert.get(), 4, duration);
            sqlite3_bind_int(insert.get(), 5, i % 10 != 0);
            sqlite3_bind_text(insert.get(), 6, mode, -1, SQLITE_STATIC);
            sqlite3_step(insert.get());
            sqlite3_reset(insert.get());
        }
        insert.finalize();
        connection.execute(QStringLiteral("COMMIT"));
    });
    return *store->db;
}

const int kSizes[] = {1000, 10000, 100000};

// (a) What the statistics manager does per load of the all period.
void BM_SessionsSummaryChart(benchmark::State& state)
{
    DatabaseManager& db = storeWith(int(state.range(0)));
    QuietStdout quiet;
    qsizetype read = 0;
    for (auto _ : state) {
        const QList<FocusSession> sessions = db.getSessions(StatsPeriod::all);
        const StatsSummary summary = db.summary(sessions);
        const QList<ChartData> chart = db.chartData(sessions, StatsPeriod::all);
        benchmark::DoNotOptimize(summary);
        benchmark::DoNotOptimize(chart.data());
        read = sessions.size();
    }
    state.counters["rows"] = double(read);
}

// (d) SQLite's page cache over five years of periods (50k): one round of the statistics'
// loads (day, week, month, all) with the cache bounded as the store opens it, and with the
// 10000 pages it was given before; the cache's bytes in use after the round.
void BM_StatisticsPageCache(benchmark::State& state)
{
    DatabaseManager& db = storeWith(50000);
    DatabaseConnection& connection = db.connection();
    const bool before = state.range(0) == 1;
    QuietStdout quiet;
    connection.performSync([&] {
        connection.execute(before ? QStringLiteral("PRAGMA cache_size = 10000") : QStringLiteral("PRAGMA cache_size = -2048"));
        sqlite3_db_release_memory(connection.handle());
    });
    qsizetype read = 0;
    for (auto _ : state) {
        read = 0;
        for (StatsPeriod period : {StatsPeriod::day, StatsPeriod::week, StatsPeriod::month, StatsPeriod::all}) {
            const QList<FocusSession> sessions = db.getSessions(period);
            const StatsSummary summary = db.summary(sessions);
            const QList<ChartData> chart = db.chartData(sessions, period);
            benchmark::DoNotOptimize(summary);
            benchmark::DoNotOptimize(chart.data());
            read += sessions.size();
        }
    }
    // Where the rest of the statistics' memory goes: the all period's rows, held as a list.
    const size_t heapBefore = mallinfo2().uordblks;
    const QList<FocusSession> all = db.getSessions(StatsPeriod::all);
    state.counters["list_MB"] = (double(mallinfo2().uordblks) - double(heapBefore)) / 1e6;
    int used = 0, highest = 0;
    connection.performSync([&] {
        sqlite3_db_status(connection.handle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
        connection.execute(QStringLiteral("PRAGMA cache_size = -2048"));
        sqlite3_db_release_memory(connection.handle());
    });
    state.counters["rows"] = double(read);
    state.counters["cache_MB"] = used / 1e6;
    state.SetLabel(before ? "10000 pages" : "bounded");
}

struct PlainSession {
    std::string id;
    sqlite3_int64 startedAt = 0;
    sqlite3_int64 endedAt = 0;
    bool hasEnd = false;
    sqlite3_int64 duration = 0;
    sqlite3_int64 completed = 0;
    std::string mode;
    std::string notes;
    bool hasNotes = false;
};

// (a) baseline: the same statement on the same connection, rows into plain structs.
void BM_BareSqliteLoop(benchmark::State& state)
{
    DatabaseManager& db = storeWith(int(state.range(0)));
    DatabaseConnection& connection = db.connection();
    std::size_t read = 0;
    for (auto _ : state) {
        const DateRange range = dateRange(StatsPeriod::all);
        std::vector<PlainSession> rows = connection.performSync([&] {
            std::vector<PlainSession> out;
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(connection.handle(),
                "    SELECT * FROM focus_sessions \n    WHERE started_at BETWEEN ? AND ? \n"
                "    ORDER BY started_at DESC",
                -1, &statement, nullptr);
            sqlite3_bind_int64(statement, 1, range.start.toSecsSinceEpoch());
            sqlite3_bind_int64(statement, 2, range.end.toSecsSinceEpoch());
            while (sqlite3_step(statement) == SQLITE_ROW) {
                PlainSession s;
                s.id = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                s.startedAt = sqlite3_column_int64(statement, 1);
                s.hasEnd = sqlite3_column_type(statement, 2) == SQLITE_INTEGER;
                s.endedAt = sqlite3_column_int64(statement, 2);
                s.duration = sqlite3_column_int64(statement, 3);
                s.completed = sqlite3_column_int64(statement, 4);
                s.mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 5));
                s.hasNotes = sqlite3_column_type(statement, 6) == SQLITE_TEXT;
                if (s.hasNotes)
                    s.notes = reinterpret_cast<const char*>(sqlite3_column_text(statement, 6));
                out.push_back(std::move(s));
            }
            sqlite3_finalize(statement);
            return out;
        });
        benchmark::DoNotOptimize(rows.data());
        read = rows.size();
    }
    state.counters["rows"] = double(read);
}

// (b) Recording one finished period: the insert and the completion update, in WAL mode.
void BM_SaveAndCompleteSession(benchmark::State& state)
{
    DatabaseManager& db = storeWith(int(state.range(0)));
    QuietStdout quiet;
    FakeClock& clock = benchClock();
    for (auto _ : state) {
        const FocusSession session {.id = uuidString(QUuid::createUuid()),
            .startedAt = clock.now().addSecs(-1500),
            .endedAt = clock.now(),
            .duration = 1500,
            .completed = true,
            .mode = TimerMode::focus};
        const bool ok = db.saveSession(session) && db.updateSessionCompletion(session.id, true);
        if (!ok)
            state.SkipWithError("save failed");
    }
}

// A history of `sessions` rows whose current streak is `streakDays` long, whatever its size:
// each of the last `streakDays` days holds four periods (two completed focus periods, an
// unfinished one and a break), the day before them none, and the rest lie evenly over the five
// years before that day.
DatabaseManager& streakStoreWith(int sessions, int streakDays)
{
    static std::map<std::pair<int, int>, std::unique_ptr<Store>> stores;
    std::unique_ptr<Store>& store = stores[{sessions, streakDays}];
    if (store)
        return *store->db;
    QuietStdout quiet;
    store = std::make_unique<Store>();
    store->db = std::make_unique<DatabaseManager>(store->dir.filePath(QStringLiteral("vorela_timer.sqlite")));
    const FakeClock& clock = benchClock();
    const QDate today = clock.today();
    struct Row {
        qint64 start;
        qint64 duration;
        bool completed;
        const char* mode;
    };
    std::vector<Row> rows;
    for (int day = 1; day <= streakDays; ++day) {
        const QDate date = today.addDays(-day);
        const auto at = [&](int hour) { return QDateTime(date, QTime(hour, 0), clock.timeZone()).toSecsSinceEpoch(); };
        rows.push_back({at(9), 1500, true, "focus"});
        rows.push_back({at(10), 300, true, "shortBreak"});
        rows.push_back({at(11), 700, false, "focus"});
        rows.push_back({at(14), 1500, true, "focus"});
    }
    const qint64 first = dateRange(StatsPeriod::all, clock).start.toSecsSinceEpoch() + 60;
    const qint64 last = clock.startOfDay(today.addDays(-streakDays - 1)).toSecsSinceEpoch() - 60;
    const int older = std::max<int>(0, sessions - int(rows.size()));
    for (int i = 0; i < older; ++i) {
        const bool isFocus = i % 3 != 2;
        rows.push_back({first + (last - first) * i / std::max(older, 1), isFocus ? 1500 : 300, i % 10 != 0,
                        isFocus ? "focus" : "shortBreak"});
    }
    DatabaseConnection& connection = store->db->connection();
    connection.performSync([&] {
        connection.execute(QStringLiteral("BEGIN"));
        Statement insert = connection.prepare(
            QStringLiteral("INSERT INTO focus_sessions (id, started_at, ended_at, duration, completed, mode, notes) "
                           "VALUES (?, ?, ?, ?, ?, ?, NULL)"));
        for (const Row& row : rows) {
            const QByteArray id = uuidString(QUuid::createUuid()).toUtf8();
            sqlite3_bind_text(insert.get(), 1, id.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert.get(), 2, row.start);
            sqlite3_bind_int64(insert.get(), 3, row.start + row.duration);
            sqlite3_bind_int64(insert.get(), 4, row.duration);
            sqlite3_bind_int(insert.get(), 5, row.completed);
            sqlite3_bind_text(insert.get(), 6, row.mode, -1, SQLITE_STATIC);
            sqlite3_step(insert.get());
            sqlite3_reset(insert.get());
        }
        insert.finalize();
        connection.execute(QStringLiteral("COMMIT"));
    });
    return *store->db;
}

// (c) Recording one completed focus period as the engine does it in the background: the
// insert, the completion mark and the achievements' update with the streak. The publication
// on the main thread and the reload that follows are left out of the figure, and the row is
// removed again, so that every recording finds the same history.
void BM_RecordFocusPeriod(benchmark::State& state)
{
    DatabaseManager& db = streakStoreWith(int(state.range(0)), int(state.range(1)));
    QuietStdout quiet;
    UserDefaults defaults{QString()};
    ScopedUserDefaults scopedDefaults(defaults);
    FakeScheduler scheduler;
    ScopedScheduler scopedScheduler(scheduler);
    ManualBackgroundQueue queue;
    ScopedBackgroundQueue scopedQueue(queue);
    const auto settle = [&] {
        while (queue.runAll() > 0)
            scheduler.runPending();
        scheduler.runPending();
    };
    StatsManager stats(db);
    settle();
    qint64 streak = 0;
    for (auto _ : state) {
        const QString id = stats.startSession(TimerMode::focus);
        stats.recordSession(id, 1500, true, TimerMode::focus);
        queue.runNext();
        state.PauseTiming();
        settle();
        db.connection().performSync([&] {
            db.connection().execute(QStringLiteral("DELETE FROM focus_sessions WHERE id = '%1'").arg(id));
        });
        state.ResumeTiming();
    }
    for (const Achievement& a : stats.achievementList()) {
        if (a.type == AchievementType::streak)
            streak = qint64(a.progress);
    }
    state.counters["streak"] = double(streak);
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (int n : kSizes)
        b->Arg(n);
}

// Prints each read figure beside its baseline once all have run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the run.
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Iteration && run.counters.count("cache_MB"))
                m_runs[run.run_name.str()] = {run.GetAdjustedRealTime(), double(run.counters.at("cache_MB")),
                                              double(run.counters.at("list_MB"))};
            if (run.run_type == Run::RT_Iteration && !m_medians.count(run.run_name.str())) {
                m_times[run.run_name.str()] = run.GetAdjustedRealTime();
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                m_times[run.run_name.str()] = run.GetAdjustedRealTime();
                m_medians.insert(run.run_name.str());
            }
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (int n : kSizes) {
            const auto facade = m_times.find(QStringLiteral("BM_SessionsSummaryChart/%1").arg(n).toStdString());
            const auto bare = m_times.find(QStringLiteral("BM_BareSqliteLoop/%1").arg(n).toStdString());
            if (facade != m_times.end() && bare != m_times.end() && bare->second > 0)
                std::printf("%6d sessions: getSessions+summary+chartData %.2f ms, bare loop %.2f ms, ratio %.2fx\n", n,
                    facade->second, bare->second, facade->second / bare->second);
        }
        const auto bounded = m_runs.find("BM_StatisticsPageCache/0");
        const auto unbounded = m_runs.find("BM_StatisticsPageCache/1");
        if (bounded != m_runs.end() && unbounded != m_runs.end() && unbounded->second.time > 0
            && unbounded->second.cache > 0)
            std::printf("statistics over 50k periods, page cache bounded / 10000 pages: cache %.1f MB / %.1f MB "
                        "(%.2fx), a round of loads %.1f ms / %.1f ms (%.2fx); the all period's list of rows "
                        "holds %.1f MB while it is read\n",
                bounded->second.cache, unbounded->second.cache, bounded->second.cache / unbounded->second.cache,
                bounded->second.time, unbounded->second.time, bounded->second.time / unbounded->second.time,
                bounded->second.list);
        const auto small = m_times.find("BM_RecordFocusPeriod/1000/30");
        const auto large = m_times.find("BM_RecordFocusPeriod/100000/30");
        if (small != m_times.end() && large != m_times.end() && small->second > 0)
            std::printf("recording, 30-day streak: 1k sessions %.0f us, 100k sessions %.0f us, ratio %.2fx "
                        "(goal: at most 1.50x and under 2000 us)\n",
                small->second, large->second, large->second / small->second);
    }

private:
    std::map<std::string, double> m_times;
    struct CacheRun {
        double time, cache, list;
    };
    std::map<std::string, CacheRun> m_runs;
    std::set<std::string> m_medians;
};

} // namespace

BENCHMARK(BM_BareSqliteLoop)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SessionsSummaryChart)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAndCompleteSession)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatisticsPageCache)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// A 30-day streak at each size; then a year-long one, whose walk is the longest a user is
// likely to have.
BENCHMARK(BM_RecordFocusPeriod)
    ->Args({1000, 30})
    ->Args({10000, 30})
    ->Args({100000, 30})
    ->Args({100000, 365})
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    ScopedClock scoped(benchClock());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
