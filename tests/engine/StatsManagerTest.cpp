/*
 * Follows a session through StatsManager: startSession notes a start time, recordSession hands the
 * save to a background queue, and the results come back through the scheduler as achievement
 * progress, unlock notices and reloaded statistics. Until settle() has let both run, a test sees
 * the state from before the recording. The tests share one database, settings store, clock and log
 * through the fixture, and they force failures by dropping tables. Many expectations read the log,
 * so it is cleared after the setup whose lines must not be counted.
 */
#include "RecordingServices.h"
#include "engine/SettingsManager.h"
#include "engine/StatsManager.h"

#include <QMetaProperty>

#include <QSignalSpy>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using namespace vorela;
using vorela::testing::DatabaseFixture;
using vorela::testing::RecordingNotificationService;

namespace {

// Adds helpers for recording sessions and for reading achievements and log lines to the database
// fixture. Managers are built inside the tests, so settings and rows can be stored before the
// manager reads them.
class StatsManagerTest : public DatabaseFixture {
protected:
    // Opens a session the way the timer does and hands it over for recording right away.
    QString record(StatsManager& stats, qint64 duration, bool completed = true, TimerMode mode = TimerMode::focus)
    {
        // The session has to be started first, because recording looks up the start time noted
        // under its identifier. The recording is merely queued on return; callers settle before
        // they look at its effects.
        const QString id = stats.startSession(mode);
        stats.recordSession(id, duration, completed, mode);
        return id;
    }

    // Looks achievements up by title, because their identifiers are made anew whenever the
    // defaults are created. The result is a copy, so it does not follow later progress.
    static std::optional<Achievement> find(const QList<Achievement>& list, const QString& title)
    {
        for (const Achievement& a : list) {
            if (a.title == title)
                return a;
        }
        return std::nullopt;
    }

    static double progressOf(const StatsManager& stats, const char* title)
    {
        const std::optional<Achievement> a = find(stats.achievementList(), QString::fromUtf8(title));
        // Not a number equals nothing, so a misspelt or missing title makes the caller's
        // comparison fail instead of passing for a progress of 0.
        return a ? a->progress : std::numeric_limits<double>::quiet_NaN();
    }

    // Lines in the order given, each after the previous one.
    void expectInOrder(const QStringList& expected)
    {
        const QStringList lines = log.lines();
        // The search goes on one line past the last match, so other lines may lie in between and
        // an expected line given twice must occur twice. A missing line leaves the position alone,
        // and the lines after it are still looked for.
        qsizetype from = 0;
        for (const QString& line : expected) {
            const qsizetype at = lines.indexOf(line, from);
            EXPECT_GE(at, 0) << "missing or out of order: " << line.toStdString() << "\n"
                             << lines.join('\n').toStdString();
            if (at >= 0)
                from = at + 1;
        }
    }

    // Nothing is open: a recording finds no start time.
    void expectNoSessionOpen(StatsManager& stats)
    {
        // Without clearing first, the same message from an earlier recording would satisfy the
        // check.
        log.clear();
        stats.recordSession(QStringLiteral("probe"), 1, true, TimerMode::focus);
        settle();
        EXPECT_TRUE(log.contains(QStringLiteral("❌ No start time found for session completion")));
    }

    // Recording `id` saves it with the start noted for it; the session is then closed.
    void expectRecordedOnlyOnce(StatsManager& stats, const QString& id, const QDateTime& start,
                                TimerMode mode = TimerMode::focus)
    {
        // The callback writes to this local variable, so the work has to be settled before the
        // function returns. It starts as false, which makes a callback that never comes count as a
        // failure.
        bool saved = false;
        stats.recordSession(id, 1500, true, mode, [&](bool ok) { saved = ok; });
        settle();
        EXPECT_TRUE(saved);
        const QList<FocusSession> stored = database.getSessions(StatsPeriod::all);
        const auto it = std::find_if(stored.begin(), stored.end(), [&](const FocusSession& s) { return s.id == id; });
        // Guards the dereference below. In a helper an ASSERT leaves just the helper, so the
        // calling test goes on after a failure here.
        ASSERT_NE(it, stored.end());
        EXPECT_EQ(it->startedAt, start);
        expectNoSessionOpen(stats);
    }

    // Managers are given a pointer to this object. As a fixture member it outlives the managers
    // that tests hold as local variables.
    RecordingNotificationService notifications;
};

TEST_F(StatsManagerTest, AFreshStoreGetsTheEightDefaultsAndTheFirstLoadPublishesLater)
{
    StatsManager stats(database);
    // The achievements are there as soon as the constructor returns, but the sessions are not:
    // loading stays true until the queued first load has been settled.
    EXPECT_TRUE(stats.isLoading());
    QStringList titles;
    for (const Achievement& a : stats.achievementList()) {
        titles.append(a.title);
        EXPECT_EQ(a.progress, 0.0);
        EXPECT_FALSE(a.unlocked);
        EXPECT_FALSE(a.unlockedDate.has_value());
    }
    // The list is sorted by title, unlike the log below, where First Focus is created before
    // Century Club. Rows must not be addressed by their position in defaultAchievements.
    EXPECT_EQ(titles, (QStringList{"Century Club", "Consistency Champion", "First Focus", "Focus Master",
                                   "Marathon Focus", "Perfect Week", "Streak Starter", "Time Keeper"}));
    expectInOrder({QStringLiteral("🔄 Initializing default achievements..."),
                   QStringLiteral("✅ Created achievement: First Focus"),
                   QStringLiteral("✅ Created achievement: Century Club"),
                   QStringLiteral("🏆 Loaded 8 achievements from database"),
                   QStringLiteral("✅ Default achievements initialization complete"),
                   QStringLiteral("📊 Stats Manager initialized")});

    settle();
    EXPECT_FALSE(stats.isLoading());
    EXPECT_TRUE(log.contains(QStringLiteral("📊 Stats updated: 0 sessions, 0 day streak")));
    EXPECT_EQ(stats.chartData().size(), 8); // the week's buckets

    // A second start finds the rows and stores nothing more.
    log.clear();
    StatsManager again(database);
    EXPECT_EQ(again.achievementList().size(), 8);
    EXPECT_TRUE(log.contains(QStringLiteral("🏆 Loaded 8 achievements from database")));
    EXPECT_FALSE(log.contains(QStringLiteral("🔄 Initializing default achievements...")));
    settle();
}

TEST_F(StatsManagerTest, TheDefaultsCarryTheirExactTextsIconsAndTargets)
{
    const QList<Achievement> defaults = StatsManager::defaultAchievements();
    ASSERT_EQ(defaults.size(), 8);
    // Targets for focus time are in minutes, so 2 hours is 120 and 10 hours is 600; for the other
    // types they count sessions or days.
    const struct {
        const char* title;
        const char* description;
        std::u16string icon;
        AchievementType type;
        double target;
    } expected[] = {
        {"First Focus", "Complete your first focus session", u"\U0001F3AF", AchievementType::sessionsCompleted, 1},
        {"Focus Master", "Complete 10 focus sessions", u"\U0001F3C6", AchievementType::sessionsCompleted, 10},
        {"Time Keeper", "Focus for 2 hours total", u"\u23F0", AchievementType::totalFocusTime, 120},
        {"Streak Starter", "Maintain a 3-day focus streak", u"\U0001F525", AchievementType::streak, 3},
        {"Perfect Week", "Focus every day for a week", u"\U0001F31F", AchievementType::perfectWeek, 7},
        {"Marathon Focus", "Focus for 10 hours total", u"\U0001F3C3\u200D\u2642\uFE0F",
         AchievementType::totalFocusTime, 600},
        {"Consistency Champion", "Maintain a 30-day focus streak", u"\U0001F451", AchievementType::streak, 30},
        {"Century Club", "Complete 100 focus sessions", u"\U0001F4AF", AchievementType::sessionsCompleted, 100},
    };
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(defaults[i].title, QString::fromUtf8(expected[i].title));
        EXPECT_EQ(defaults[i].description, QString::fromUtf8(expected[i].description));
        // The icons are compared as UTF-16 text. The one for Marathon Focus is a sequence of a
        // runner, a joiner, a sign and a variation selector, and leaving out any of them shows a
        // different picture.
        EXPECT_EQ(defaults[i].icon, QString::fromStdU16String(expected[i].icon)) << expected[i].title;
        EXPECT_EQ(defaults[i].type, expected[i].type);
        EXPECT_EQ(defaults[i].target, expected[i].target);
        EXPECT_FALSE(defaults[i].id.isNull());
    }
    EXPECT_NE(defaults[0].id, StatsManager::defaultAchievements()[0].id); // new identifiers each time
}

TEST_F(StatsManagerTest, AFailedAchievementsReadStoresNoDefaults)
{
    // With the table gone the read fails, which is not the same as reading no rows. Taking the
    // failure for a fresh store would start creating the defaults over achievements that may still
    // exist.
    execute(QStringLiteral("DROP TABLE achievements"));
    StatsManager stats(database);
    EXPECT_TRUE(stats.achievementList().isEmpty());
    EXPECT_FALSE(log.contains(QStringLiteral("🔄 Initializing default achievements...")));
    EXPECT_TRUE(log.startingWith(QStringLiteral("🏆 Loaded ")).isEmpty()); // nothing was loaded
    EXPECT_EQ(log.startingWith(QStringLiteral("❌ Failed to get achievements: ")).size(), 1);
    settle();
}

TEST_F(StatsManagerTest, TheFirstRecordedFocusPeriodMovesAndUnlocksTheRightAchievements)
{
    StatsManager stats(database);
    stats.setNotificationService(&notifications);
    // The first load is finished and the log emptied here, so that the ordered lines below and the
    // count of unlock messages belong to the recording alone.
    settle();
    log.clear();
    const QString id = record(stats, 1500);
    settle();

    // One period of 1500 seconds adds 1 to the session counts and 1500 / 60 = 25 minutes to the
    // time totals. Of all targets just First Focus, with 1, is reached. Perfect Week stays at 0
    // because a recording reports nothing to it.
    EXPECT_EQ(progressOf(stats, "First Focus"), 1.0);
    EXPECT_EQ(progressOf(stats, "Focus Master"), 1.0);
    EXPECT_EQ(progressOf(stats, "Century Club"), 1.0);
    EXPECT_EQ(progressOf(stats, "Time Keeper"), 25.0);
    EXPECT_EQ(progressOf(stats, "Marathon Focus"), 25.0);
    // The period being recorded counts for the streak.
    EXPECT_EQ(progressOf(stats, "Streak Starter"), 1.0);
    EXPECT_EQ(progressOf(stats, "Consistency Champion"), 1.0);
    EXPECT_EQ(progressOf(stats, "Perfect Week"), 0.0);
    const std::optional<Achievement> first = find(stats.achievementList(), QStringLiteral("First Focus"));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->unlocked);
    EXPECT_EQ(first->unlockedDate, clock.now());

    ASSERT_EQ(notifications.unlocks.size(), 1);
    EXPECT_EQ(notifications.unlocks[0].title, QStringLiteral("First Focus"));
    EXPECT_TRUE(notifications.unlocks[0].unlocked);
    EXPECT_EQ(log.count(QStringLiteral("🎉 Achievement unlocked: First Focus")), 1);

    // The order shows the chain: the session is saved before progress moves, and the statistics
    // are reloaded last. Within the progress part the time totals come first, then the session
    // counts, then the streaks.
    expectInOrder({QStringLiteral("✅ Session saved: %1 (focus, 1500s)").arg(id),
                   QStringLiteral("💾 Session saved: ✅ - FOCUS, completed: true"),
                   QStringLiteral("✅ Session completion updated: %1 -> true").arg(id),
                   QStringLiteral("✅ Updated achievement: Marathon Focus - Progress: 25.0/600.0"),
                   QStringLiteral("✅ Updated achievement: Time Keeper - Progress: 25.0/120.0"),
                   QStringLiteral("✅ Updated achievement: Century Club - Progress: 1.0/100.0"),
                   QStringLiteral("🎉 Achievement unlocked: First Focus"),
                   QStringLiteral("✅ Updated achievement: First Focus - Progress: 1.0/1.0"),
                   QStringLiteral("✅ Updated achievement: Streak Starter - Progress: 1.0/3.0"),
                   QStringLiteral("📊 Achievement progress updated for completed focus session"),
                   QStringLiteral("📊 Stats updated: 1 sessions, 1 day streak")});

    // Stored, so a new run sees the same.
    StatsManager reopened(database);
    EXPECT_EQ(progressOf(reopened, "Time Keeper"), 25.0);
    EXPECT_TRUE(find(reopened.achievementList(), QStringLiteral("First Focus"))->unlocked);
    settle();
}

// The views hold the achievements as a list model: a recording redraws the rows it changed.
TEST_F(StatsManagerTest, ARecordedPeriodChangesOnlyTheRowsOfTheAchievementsItMoved)
{
    StatsManager stats(database);
    // The first load has to end before the spies are attached, or its signals would be mixed with
    // those of the recording.
    settle();
    AchievementListModel* model = stats.achievements();
    ASSERT_EQ(model->count(), 8);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    record(stats, 1500);
    settle();
    QStringList redrawn;
    // The first argument of dataChanged is the top left index of the changed range. Reading just
    // its row means that every changed achievement has to announce itself with a signal of its
    // own.
    for (const QList<QVariant>& args : changed)
        redrawn.append(model->get(args.at(0).value<QModelIndex>().row()).title);
    // Sorting makes the comparison independent of the order in which the rows were updated. A row
    // announced twice would still show up as a repeated title.
    redrawn.sort();
    EXPECT_EQ(redrawn, (QStringList{"Century Club", "Consistency Champion", "First Focus", "Focus Master",
                                    "Marathon Focus", "Streak Starter", "Time Keeper"})); // not Perfect Week
    // A reset, or removing and inserting rows, would give the same data but make the views rebuild
    // their items.
    EXPECT_EQ(reset.count() + inserted.count() + removed.count(), 0);
    EXPECT_EQ(stats.property("achievements").value<AchievementListModel*>(), model);
}

TEST_F(StatsManagerTest, QmlReadsTheSummaryAsATypedRecord)
{
    storeSession(localTime(0, 8));
    storeSession(localTime(-1, 8), 600, false);
    StatsManager stats(database);
    settle();
    // Reading a field takes a pointer into this variant, so it has to stay alive as long as the
    // lambda is used.
    const QVariant summary = stats.property("summary");
    const auto field = [&](const char* name) {
        const QMetaProperty property =
            StatsSummary::staticMetaObject.property(StatsSummary::staticMetaObject.indexOfProperty(name));
        EXPECT_FALSE(property.isWritable()) << name;
        return property.readOnGadget(summary.constData());
    };
    EXPECT_EQ(field("totalSessions").toLongLong(), 2);
    EXPECT_EQ(field("totalFocusTime").toLongLong(), stats.summary().totalFocusTime);
    EXPECT_EQ(field("currentStreak").toLongLong(), stats.summary().currentStreak);
    // Makes the streak comparison above meaningful: a field that could not be read would convert
    // to 0 and match a streak of 0.
    EXPECT_GT(stats.summary().currentStreak, 0);
    EXPECT_EQ(field("bestStreak").toLongLong(), stats.summary().bestStreak);
    // One of the two stored sessions was completed, so the rate is 1 / 2, given as 50 and not as
    // 0.5.
    EXPECT_DOUBLE_EQ(field("completionRate").toDouble(), 50.0);
    EXPECT_EQ(field("averageSessionLength").toLongLong(), stats.summary().averageSessionLength);
}

TEST_F(StatsManagerTest, UnlocksReachTheGivenServiceOnlyOnTheMainThreadAfterTheBackgroundWork)
{
    StatsManager stats(database);
    stats.setNotificationService(&notifications);
    settle();
    record(stats, 1500);
    // Queue and scheduler are run one after the other instead of through settle(), which opens the
    // moment between them. The background part is done by then, but neither the list nor the
    // service may show the unlock yet.
    queue.runAll(); // the background part only
    EXPECT_TRUE(notifications.unlocks.isEmpty());
    EXPECT_FALSE(find(stats.achievementList(), QStringLiteral("First Focus"))->unlocked);
    scheduler.runPending();
    ASSERT_EQ(notifications.unlocks.size(), 1);
    EXPECT_EQ(notifications.unlockThreads[0], QThread::currentThread());
    EXPECT_TRUE(find(stats.achievementList(), QStringLiteral("First Focus"))->unlocked);
    settle();
}

TEST_F(StatsManagerTest, WithoutANotificationServiceAnUnlockIsOnlyLogged)
{
    StatsManager stats(database);
    settle();
    // No service has been set, so the unlock has nobody to tell. Progress, the unlocked state and
    // the log line must come about all the same.
    record(stats, 1500);
    settle();
    EXPECT_TRUE(find(stats.achievementList(), QStringLiteral("First Focus"))->unlocked);
    EXPECT_TRUE(log.contains(QStringLiteral("🎉 Achievement unlocked: First Focus")));
}

TEST_F(StatsManagerTest, FocusTimeAddsUpInUnroundedMinutesAndUnlocksAtItsTarget)
{
    StatsManager stats(database);
    stats.setNotificationService(&notifications);
    settle();
    // Four periods make 100 minutes, short of the target of 120; the fifth makes 125 and unlocks.
    // The next one lasts 1530 seconds, which is 25.5 minutes, and the total of 150.5 shows that
    // the half minute is neither rounded nor cut.
    for (int i = 0; i < 4; ++i) {
        record(stats, 1500);
        settle();
    }
    EXPECT_FALSE(find(stats.achievementList(), QStringLiteral("Time Keeper"))->unlocked);
    record(stats, 1500);
    settle();
    EXPECT_EQ(progressOf(stats, "Time Keeper"), 125.0);
    EXPECT_TRUE(find(stats.achievementList(), QStringLiteral("Time Keeper"))->unlocked);
    record(stats, 1530);
    settle();
    EXPECT_EQ(progressOf(stats, "Time Keeper"), 150.5);
    EXPECT_TRUE(log.contains(QStringLiteral("✅ Updated achievement: Time Keeper - Progress: 150.5/120.0")));
    // Each unlock is reported once, however far progress goes past the target.
    QStringList unlocked;
    for (const Achievement& a : notifications.unlocks)
        unlocked.append(a.title);
    EXPECT_EQ(unlocked, (QStringList{"First Focus", "Time Keeper"}));
}

// Days are relative to the test clock, 0 for today and negative for earlier ones. The name becomes
// part of the test's name, so it must be unique and made of letters, digits and underscores.
struct StreakCase {
    const char* name;
    QList<std::pair<int, int>> days; // (days from today, hour) of completed focus sessions
    qint64 expected;
};

class StreakRuleTest : public StatsManagerTest, public ::testing::WithParamInterface<StreakCase> {};

TEST_P(StreakRuleTest, ConsecutiveDaysEndingTodayWithACompletedFocusPeriod)
{
    QList<FocusSession> sessions;
    for (const auto& [day, hour] : GetParam().days) {
        FocusSession s;
        s.startedAt = localTime(day, hour);
        s.completed = true;
        s.mode = TimerMode::focus;
        sessions.append(s);
    }
    // Breaks and unfinished periods never count, even on days that would close a gap.
    FocusSession shortBreak;
    shortBreak.startedAt = localTime(-2, 12);
    shortBreak.completed = true;
    shortBreak.mode = TimerMode::shortBreak;
    FocusSession unfinished;
    unfinished.startedAt = localTime(-2, 13);
    unfinished.completed = false;
    sessions << shortBreak << unfinished;
    EXPECT_EQ(StatsManager::focusStreak(sessions, clock), GetParam().expected);
}

// The chain has to reach today: sessions from yesterday alone give 0. A day counts once however
// many sessions it has, and a missing yesterday ends the chain at 1. The last row gives days -1,
// 0, -3 and -2 in that order and still expects 4, so the input needs no sorting.
INSTANTIATE_TEST_SUITE_P(
    Table, StreakRuleTest,
    ::testing::Values(StreakCase{"Empty", {}, 0}, StreakCase{"OnlyEarlierDays", {{-1, 9}, {-3, 9}}, 0},
                      StreakCase{"TodayOnly", {{0, 9}}, 1},
                      StreakCase{"TwoDaysRunning", {{0, 9}, {-1, 9}}, 2},
                      StreakCase{"ThreeDaysRunning", {{0, 9}, {-1, 9}, {-2, 9}}, 3},
                      StreakCase{"TwoTodayOneYesterday", {{0, 9}, {0, 8}, {-1, 9}}, 2},
                      StreakCase{"OneTodayTwoYesterday", {{0, 9}, {-1, 9}, {-1, 8}}, 2},
                      StreakCase{"GapDay", {{0, 9}, {-2, 9}, {-3, 9}}, 1},
                      StreakCase{"UnorderedInput", {{-1, 23}, {0, 0}, {-3, 1}, {-2, 0}}, 4}),
    [](const ::testing::TestParamInfo<StreakCase>& info) { return std::string(info.param.name); });

TEST_F(StatsManagerTest, TheStreakCountsCalendarDaysAcrossADaylightSavingChange)
{
    // Berlin moves to summer time in the night to 2026-03-29: that day has 23 hours.
    clock.setNow(QDateTime(QDate(2026, 3, 30), QTime(9, 0), clock.timeZone()));
    QList<FocusSession> sessions;
    // Going back 24 hours from 00:30 on the 30th leads to 23:30 on the 28th and misses the 29th.
    // Stepping by calendar date counts all four days. The sessions leave their mode unset and
    // still count, so a new FocusSession starts as a focus period.
    for (int day : {27, 28, 29, 30}) {
        FocusSession s;
        s.startedAt = QDateTime(QDate(2026, 3, day), QTime(0, 30), clock.timeZone());
        s.completed = true;
        sessions.append(s);
    }
    EXPECT_EQ(StatsManager::focusStreak(sessions, clock), 4);
}

TEST_F(StatsManagerTest, TheStreakAchievementsUseTheStoredHistoryNotTheDisplayPeriod)
{
    // With the period set to a day the loaded sessions hold today alone. A streak worked out from
    // them would be 1 after the recording, while the stored history gives 3: today, yesterday and
    // the day before.
    defaults.setString(QStringLiteral("displayPeriod"), QStringLiteral("day"));
    storeSession(localTime(-2, 9));
    storeSession(localTime(-1, 9));
    storeSession(localTime(-1, 15));
    storeSession(localTime(-1, 16), 300, true, TimerMode::longBreak);
    StatsManager stats(database);
    stats.setNotificationService(&notifications);
    settle();
    ASSERT_TRUE(stats.sessions().isEmpty()); // nothing today yet
    record(stats, 1500);
    settle();
    EXPECT_EQ(progressOf(stats, "Streak Starter"), 3.0);
    EXPECT_EQ(progressOf(stats, "Consistency Champion"), 3.0);
    EXPECT_TRUE(find(stats.achievementList(), QStringLiteral("Streak Starter"))->unlocked);
    // A second period the same day keeps the streak where it is.
    record(stats, 1500);
    // A streak replaces the earlier progress instead of adding to it, so the second recording
    // leaves 3 and does not make 4 or 6.
    settle();
    EXPECT_EQ(progressOf(stats, "Streak Starter"), 3.0);
    EXPECT_EQ(stats.sessions().size(), 2);
}

TEST_F(StatsManagerTest, RecordingWithoutAStartTimeSavesNothing)
{
    StatsManager stats(database);
    settle();
    log.clear();
    // Both variables start with the opposite of what is expected, so the checks hold only if the
    // callback really ran and reported false.
    bool answered = false;
    bool saved = true;
    stats.recordSession(QStringLiteral("orphan"), 1500, true, TimerMode::focus, [&](bool ok) {
        answered = true;
        saved = ok;
    });
    settle();
    EXPECT_TRUE(log.contains(QStringLiteral("❌ No start time found for session completion")));
    EXPECT_TRUE(answered);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(database.getSessions(StatsPeriod::all).isEmpty());
    EXPECT_TRUE(log.startingWith(QStringLiteral("📊 Stats updated: ")).isEmpty());
}

TEST_F(StatsManagerTest, AFailedSaveStopsTheRecordingAndKeepsTheSession)
{
    StatsManager stats(database);
    settle();
    // Dropping the table after the first load makes the save itself fail. Progress and reload come
    // after the save, so neither may leave a line in the log.
    execute(QStringLiteral("DROP TABLE focus_sessions"));
    log.clear();
    const QDateTime opened = clock.now();
    const QString id = record(stats, 1500);
    settle();
    EXPECT_TRUE(log.contains(QStringLiteral("💾 Session saved: ❌ - FOCUS, completed: true")));
    EXPECT_TRUE(log.startingWith(QStringLiteral("✅ Updated achievement: ")).isEmpty());
    EXPECT_TRUE(log.startingWith(QStringLiteral("📊 Stats updated: ")).isEmpty());
    EXPECT_EQ(progressOf(stats, "First Focus"), 0.0);

    // The session is kept: once the store works again, recording it again saves it with the
    // time it was opened, and only then is it cleared.
    DatabaseManager repaired(env.file(QStringLiteral("vorela_timer.sqlite"))); // creates the table anew
    // Moving the clock separates the time of opening from the time of the second attempt. Without
    // it, a manager that noted a new start time would pass as well.
    clock.advance(60);
    expectRecordedOnlyOnce(stats, id, opened);
}

TEST_F(StatsManagerTest, WorkHandedOverByAManagerThatIsGoneDoesNothing)
{
    // Two pieces of work are waiting in the queue when the manager is destroyed: the first load
    // and the recording. Both run later in settle() and have to notice that their owner is gone
    // before they touch it.
    auto stats = std::make_unique<StatsManager>(database); // its first load is still waiting
    bool saved = true;
    stats->recordSession(stats->startSession(TimerMode::focus), 1500, true, TimerMode::focus,
                         [&](bool ok) { saved = ok; });
    stats.reset();
    log.clear();
    settle();
    EXPECT_TRUE(log.contains(QStringLiteral("❌ No start time found for session completion")));
    // The callback is still called, with false. A caller waiting for the answer gets one even
    // though the manager no longer exists.
    EXPECT_FALSE(saved);
    EXPECT_TRUE(log.startingWith(QStringLiteral("✅ Retrieved ")).isEmpty()); // the load read nothing
    EXPECT_TRUE(database.getSessions(StatsPeriod::all).isEmpty());
}

TEST_F(StatsManagerTest, ABreakOrUnfinishedPeriodIsSavedWithoutMovingAchievements)
{
    StatsManager stats(database);
    settle();
    // The two sessions miss the condition in different ways: the break is completed but no focus
    // period, the other is a focus period but not completed. Both are open at once before
    // settling, and each is saved with its own start.
    record(stats, 300, true, TimerMode::shortBreak);
    record(stats, 900, false, TimerMode::focus);
    settle();
    EXPECT_EQ(database.getSessions(StatsPeriod::all).size(), 2);
    EXPECT_FALSE(log.contains(QStringLiteral("📊 Achievement progress updated for completed focus session")));
    EXPECT_EQ(progressOf(stats, "First Focus"), 0.0);
    expectNoSessionOpen(stats); // each recording cleared the session it saved
}

TEST_F(StatsManagerTest, AFailedAchievementSaveKeepsTheEntryAndReportsNoUnlock)
{
    StatsManager stats(database);
    stats.setNotificationService(&notifications);
    settle();
    // Just the achievements table goes, so the session can still be saved while storing progress
    // fails. An unlock that was not stored must not be announced: the next start would find it
    // locked and announce it again.
    execute(QStringLiteral("DROP TABLE achievements"));
    log.clear();
    record(stats, 1500);
    settle();
    EXPECT_GE(log.count(QStringLiteral("❌ Failed to update achievement: First Focus")), 1);
    EXPECT_FALSE(log.contains(QStringLiteral("🎉 Achievement unlocked: First Focus")));
    EXPECT_TRUE(notifications.unlocks.isEmpty());
    EXPECT_FALSE(find(stats.achievementList(), QStringLiteral("First Focus"))->unlocked);
    EXPECT_EQ(progressOf(stats, "First Focus"), 0.0);
    // A failed achievement does not end the recording; the reload of the statistics still follows.
    EXPECT_EQ(stats.sessions().size(), 1); // the session itself was saved and reloaded
}

TEST_F(StatsManagerTest, OnlyTheRecordedSessionIsClearedAfterItsRecording)
{
    StatsManager stats(database);
    settle();
    const QString recorded = record(stats, 1500);
    // The second session starts a minute later, so the two start times differ and saving the wrong
    // one would be noticed.
    clock.advance(60);
    const QString next = stats.startSession(TimerMode::shortBreak);
    const QDateTime nextStart = clock.now();
    // The recording of the first session is finished here and clears its start time. If it cleared
    // whatever is open, the second session would lose its start and could not be recorded below.
    settle(); // the first recording ends while the next session is open
    EXPECT_NE(recorded, next);

    clock.advance(300);
    expectRecordedOnlyOnce(stats, next, nextStart, TimerMode::shortBreak);
}

TEST_F(StatsManagerTest, WhenLoadsOverlapOnlyTheNewestPublishes)
{
    storeSession(localTime(0, 8));
    storeSession(localTime(-20, 8));
    StatsManager stats(database);
    settle();
    int publications = 0;
    QObject::connect(&stats, &StatsManager::sessionsChanged, [&] { ++publications; });
    log.clear();

    // The two loads give different results, two sessions for the whole history and one for the
    // day, so the final count tells which of them was published.
    stats.loadStats(StatsPeriod::all);
    stats.loadStats(StatsPeriod::day);
    queue.runNext(); // the older load finishes first...
    scheduler.runPending();
    EXPECT_EQ(publications, 0); // ...and is not shown: the day was asked for last
    // Loading stays true after the older load has ended, because the newer one is still waiting.
    // Clearing the flag here would show the views a finished state with old data.
    EXPECT_TRUE(stats.isLoading());
    settle();
    EXPECT_EQ(publications, 1);
    EXPECT_FALSE(stats.isLoading());
    EXPECT_EQ(stats.sessions().size(), 1);
    EXPECT_EQ(log.startingWith(QStringLiteral("📊 Stats updated: ")),
              QStringList{QStringLiteral("📊 Stats updated: 1 sessions, 1 day streak")});
}

TEST_F(StatsManagerTest, TheDisplayPeriodDecidesWhichSessionsAreLoaded)
{
    storeSession(localTime(0, 8));
    storeSession(localTime(-3, 8));
    storeSession(localTime(-400, 8));
    // Six years back lies outside even the period "all", which therefore has a limit: it finds
    // three of the four sessions, including the one from 400 days ago.
    storeSession(localTime(-365 * 6, 8));
    const struct {
        const char* period;
        qsizetype count;
    } cases[] = {{"day", 1}, {"week", 2}, {"month", 2}, {"all", 3}};
    for (const auto& c : cases) {
        defaults.setString(QStringLiteral("displayPeriod"), QString::fromLatin1(c.period));
        // The display period is read when the manager is built, so every row stores its period
        // first and then makes a new manager.
        StatsManager stats(database);
        settle();
        EXPECT_EQ(stats.sessions().size(), c.count) << c.period;
    }
}

TEST_F(StatsManagerTest, TodaysSessionsAreThoseThatStartedToday)
{
    // The day offset counts from the clock's current date. This moves the clock into the next day,
    // and from then on 0 means that new day and -1 the one before midnight.
    clock.setNow(localTime(1, 0, 20)); // twenty past midnight
    storeSession(localTime(-1, 23, 50));                // yesterday, ran past midnight
    storeSession(localTime(0, 0, 5), 300);              // today
    storeSession(localTime(0, 0, 10), 300, false);      // today, unfinished
    storeSession(localTime(0, 0, 12), 60, true, TimerMode::shortBreak);
    StatsManager stats(database);
    settle();
    // The start alone decides, so the session from 23:50 is left out. The other three belong to
    // today, but the focus count is 1 because the unfinished period and the break do not qualify.
    EXPECT_EQ(stats.todaySessions().size(), 3);
    EXPECT_EQ(stats.todayFocusSessionCount(), 1);
}

TEST_F(StatsManagerTest, StreakText)
{
    const struct {
        int todayAndBefore;
        const char* text;
    } cases[] = {{0, "Start your streak!"}, {1, "1 day streak"}, {2, "2 day streak"}, {12, "12 day streak"}};
    for (const auto& c : cases) {
        // The database is shared by all rows, so sessions of the previous row are removed before
        // the new chain is stored.
        execute(QStringLiteral("DELETE FROM focus_sessions"));
        for (int day = 0; day < c.todayAndBefore; ++day)
            storeSession(localTime(-day, 9));
        // The longest row stores twelve days in a line, more than a week can hold.
        defaults.setString(QStringLiteral("displayPeriod"), QStringLiteral("month"));
        StatsManager stats(database);
        settle();
        EXPECT_EQ(stats.streakText(), QString::fromUtf8(c.text));
    }
}

TEST_F(StatsManagerTest, TheVolumeForwarderTruncatesClampsAndIgnoresNonNumbers)
{
    StatsManager stats(database);
    // Fractions are cut towards zero, so 99.99 gives 99 and -0.5 gives 0, and the result is
    // limited to 0 to 100. The limits have to be applied before the conversion, because turning
    // infinity or 1e300 into an integer is undefined in C++.
    const struct {
        double given;
        qint64 stored;
    } cases[] = {{99.99, 99},
                 {100.5, 100},
                 {-0.5, 0},
                 {42.9, 42},
                 {-3, 0},
                 {150, 100},
                 {std::numeric_limits<double>::infinity(), 100},
                 {-std::numeric_limits<double>::infinity(), 0},
                 {1e300, 100}};
    for (const auto& c : cases) {
        stats.updateSoundVolume(c.given);
        EXPECT_EQ(defaults.objectForKey(QStringLiteral("soundVolume")), UserDefaults::Value(c.stored)) << c.given;
        EXPECT_EQ(stats.settingsManager()->soundVolume(), c.stored);
    }
    // The last row left the volume at 100. Not a number compares false with both limits and would
    // slip past them, so it has to be turned away separately, leaving the volume unchanged.
    stats.updateSoundVolume(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(stats.settingsManager()->soundVolume(), 100);
    settle();
}

TEST_F(StatsManagerTest, TheSoundForwarderTakesOnlyExactNames)
{
    StatsManager stats(database);
    // The wrong capital letter makes this an unknown name. It is ignored completely: the default
    // stays selected and nothing is written.
    stats.updateSelectedSound(QStringLiteral("GameShow"));
    EXPECT_EQ(stats.settingsManager()->selectedSound(), SoundOption::sparkle);
    EXPECT_FALSE(defaults.contains(QStringLiteral("selectedSound")));
    stats.updateSelectedSound(QStringLiteral("gameShow"));
    EXPECT_EQ(stats.settingsManager()->selectedSound(), SoundOption::gameShow);
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("selectedSound")), QStringLiteral("gameShow"));
    settle();
}

TEST_F(StatsManagerTest, StartingASessionHandsOutAnIdentifierAndNotesTheTime)
{
    StatsManager stats(database);
    const QString first = stats.startSession(TimerMode::focus);
    // The five seconds between the two starts make their times differ, so the session recorded
    // below shows which of them was noted for it.
    clock.advance(5);
    const QString second = stats.startSession(TimerMode::longBreak);
    const QDateTime secondStart = clock.now();
    EXPECT_TRUE(parseUuid(second).has_value());
    // The identifier is handed out in upper case. It is used as plain text for looking up and
    // storing the session, where case matters.
    EXPECT_EQ(second, second.toUpper());
    EXPECT_NE(first, second);
    EXPECT_TRUE(log.contains(QStringLiteral("📱 Started LONG BREAK session: ") + second));
    settle();
    // The later start is the one noted: it becomes the start of the recorded session.
    clock.advance(900);
    expectRecordedOnlyOnce(stats, second, secondStart, TimerMode::longBreak);
}

TEST_F(StatsManagerTest, TheDebugListingWritesOneLinePerAchievement)
{
    // The table is dropped before the manager is built, which leaves it without achievements and
    // creates no defaults either. The listing then has its heading and a total of 0.
    execute(QStringLiteral("DROP TABLE achievements"));
    StatsManager empty(database);
    log.clear();
    empty.printAchievementsDebugInfo();
    EXPECT_EQ(log.lines(), (QStringList{QStringLiteral("🏆 Achievements Debug Info:"),
                                        QStringLiteral("   Total achievements: 0")}));
    settle();
}

TEST_F(StatsManagerTest, TheDebugListingShowsProgressAndLockState)
{
    StatsManager stats(database);
    settle();
    record(stats, 1500);
    settle();
    log.clear();
    stats.printAchievementsDebugInfo();
    const QStringList lines = log.lines();
    // Two heading lines and one line for each of the eight achievements. The assertion also guards
    // the access to the second line.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[1], QStringLiteral("   Total achievements: 8"));
    EXPECT_TRUE(lines.contains(QStringLiteral("   🎯 First Focus: 1.0/1.0 ✅ UNLOCKED")));
    EXPECT_TRUE(lines.contains(QStringLiteral("   ⏰ Time Keeper: 25.0/120.0 🔒 Locked")));
}

TEST_F(StatsManagerTest, ProgressRulesForTypesNothingReports)
{
    // Achievements of the other types, as an older or newer version might have stored them.
    const struct {
        AchievementType type;
        double start;
        double value;
        double expected;
    } cases[] = {{AchievementType::perfectWeek, 3, 2, 3},   {AchievementType::perfectMonth, 3, 5, 5},
                 {AchievementType::earlyBird, 1, 0, 1},     {AchievementType::nightOwl, 0, 4, 4},
                 {AchievementType::weekendWarrior, 2, 2, 2}, {AchievementType::consistency, 9, 2, 2},
                 {AchievementType::marathon, 1.5, 2, 3.5}};
    for (const auto& c : cases) {
        EXPECT_EQ(StatsManager::progressAfter(c.type, c.start, c.value), c.expected) << storedName(c.type).toStdString();
    }
    // The reported kinds follow their rules too, and a value that is no number changes nothing.
    EXPECT_EQ(StatsManager::progressAfter(AchievementType::totalFocusTime, 25, 25.5), 50.5);
    // A streak can go down: a broken one has to replace 5 by 2.
    EXPECT_EQ(StatsManager::progressAfter(AchievementType::streak, 5, 2), 2);
    EXPECT_EQ(StatsManager::progressAfter(AchievementType::marathon, 3.5, std::numeric_limits<double>::quiet_NaN()), 3.5);
    // Infinity is refused like not a number. Added once, it would remain in the stored progress
    // for good, since no later value could bring it back.
    EXPECT_EQ(StatsManager::progressAfter(AchievementType::sessionsCompleted, 1,
                                          std::numeric_limits<double>::infinity()),
              1);
}

} // namespace
