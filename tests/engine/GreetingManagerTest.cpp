/*
 * Drives the greeting manager with a fake clock, a fake scheduler and a scripted source of draws,
 * so that both the moment and the choice of a greeting are fixed. Each test sets the time, the
 * stored switches and the draws first and then calls make(), because the manager picks its first
 * greeting while it is being built. After that, either advancing the scheduler triggers the minute
 * refreshes or the test calls updateGreeting() itself, and the text and the change signals are
 * compared.
 */
#include "Fixture.h"
#include "engine/GreetingManager.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "platform/UserDefaults.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

using namespace vorela;

namespace {

const QTimeZone berlin("Europe/Berlin");

QDateTime local(int hour, int minute, int second = 0, int msec = 0)
{
    return QDateTime(QDate(2026, 6, 15), QTime(hour, minute, second, msec), berlin);
}

class GreetingManagerTest : public vorela::testing::Fixture {
protected:
    GreetingManagerTest()
        : Fixture(local(10, 0), berlin)
    {
    }

    // Draws come from this list in turn (modulo the table's size).
    QList<qsizetype> draws{0};
    int drawn = 0;

    // The draw function takes the next entry of draws, starting over at the end, and reduces it to
    // the size of the table it is asked about. With {2, 4, 1, 3} the fifth draw is 2 again. The
    // list must not be empty, as its size is a divisor. The function keeps a pointer to the
    // fixture, so the manager must not outlive the test.
    std::unique_ptr<GreetingManager> make(std::optional<QString> name = std::nullopt)
    {
        return std::make_unique<GreetingManager>(std::move(name), [this](qsizetype count) {
            return draws.at(drawn++ % draws.size()) % count;
        });
    }

    QString localTime() const { return clock.toLocal(clock.now()).toString(QStringLiteral("HH:mm:ss.zzz")); }
};

struct PeriodCase {
    int hour;
    int minute;
    const char* period;
    const char* greeting;
};

void PrintTo(const PeriodCase& c, std::ostream* os)
{
    *os << c.hour << ':' << c.minute;
}

class GreetingPeriodTest : public GreetingManagerTest, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(GreetingPeriodTest, HourGivesThePartOfTheDay)
{
    const PeriodCase c = GetParam();
    // Set to the last millisecond of the minute: 11:59:59.999 must still be morning, so rounding
    // up to the next minute would fail.
    clock.setNow(local(c.hour, c.minute, 59, 999));
    auto greetings = make();
    EXPECT_EQ(greetings->currentGreeting(), QLatin1String(c.greeting));
}

INSTANTIATE_TEST_SUITE_P(Boundaries, GreetingPeriodTest,
                         ::testing::Values(PeriodCase{11, 59, "morning", "Good morning"},
                                           PeriodCase{12, 0, "afternoon", "Good afternoon"},
                                           PeriodCase{16, 59, "afternoon", "Good afternoon"},
                                           PeriodCase{17, 0, "evening", "Good evening"},
                                           PeriodCase{23, 59, "evening", "Good evening"},
                                           PeriodCase{0, 0, "morning", "Good morning"}),
                         [](const ::testing::TestParamInfo<PeriodCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the time is written without a colon: 11:59 becomes 719
                             // minutes, then "At11h59".
                             const int minute = info.param.hour * 60 + info.param.minute;
                             return "At" + std::to_string(minute / 60) + "h" + std::to_string(minute % 60);
                         });

TEST_F(GreetingManagerTest, RefreshesAtEveryWholeMinuteFromTheNextOne)
{
    clock.setNow(local(10, 15, 42));
    auto greetings = make();
    QSignalSpy published(greetings.get(), &GreetingManager::currentGreetingChanged);
    QStringList times;
    QObject::connect(greetings.get(), &GreetingManager::currentGreetingChanged, greetings.get(),
            [&] { times.append(localTime().left(8)); });
    scheduler.advance(17.9);
    EXPECT_EQ(published.count(), 0);
    // The clock stands at 10:15:59.9, so this runs to 10:19:00.1 and takes in four whole minutes.
    // The draw is 0 each time and the text stays the same, yet with rotation on every refresh
    // still sends the signal.
    scheduler.advance(0.2 + 3 * 60);
    EXPECT_EQ(times, (QStringList{"10:16:00", "10:17:00", "10:18:00", "10:19:00"}));
}

TEST_F(GreetingManagerTest, NoonRefreshNeverShowsAMorningGreeting)
{
    // Rotation on: every refresh picks anew, so look at each one around noon.
    clock.setNow(local(11, 58, 30, 400));
    draws = {0};
    auto greetings = make();
    QStringList seen;
    QObject::connect(greetings.get(), &GreetingManager::currentGreetingChanged, greetings.get(),
            [&] { seen.append(localTime().left(5) + QLatin1Char(' ') + greetings->currentGreeting()); });
    // Runs from 11:58:30.4 to 12:01:00.4. A refresh that came slightly before noon would record a
    // second "11:59 Good morning" instead of the afternoon greeting at 12:00.
    scheduler.advance(150);
    EXPECT_EQ(seen, (QStringList{"11:59 Good morning", "12:00 Good afternoon", "12:01 Good afternoon"}));
}

TEST_F(GreetingManagerTest, FixedGreetingStaysUntilThePartOfTheDayChanges)
{
    defaults.setBool(QStringLiteral("showDynamicGreetings"), false);
    clock.setNow(local(11, 30));
    // Different draws make a new pick visible as a different text; with the same draw throughout,
    // a needless pick could go unnoticed.
    draws = {2, 4, 1, 3};
    auto greetings = make();
    ASSERT_EQ(greetings->currentGreeting(), QStringLiteral("Ready to conquer today"));
    QSignalSpy published(greetings.get(), &GreetingManager::currentGreetingChanged);
    scheduler.advance(29 * 60 + 59); // every refresh up to 11:59:59
    EXPECT_EQ(published.count(), 0);
    scheduler.advance(1.01); // the refresh at 12:00
    EXPECT_EQ(greetings->currentGreeting(), QStringLiteral("Keep the momentum going"));
    greetings->updateGreeting(true); // a forced update picks again within the same part
    EXPECT_EQ(greetings->currentGreeting(), QStringLiteral("Hope you're crushing it"));
}

TEST_F(GreetingManagerTest, GreetingsOffEmptiesOnceAndBackOnPicksAgain)
{
    defaults.setBool(QStringLiteral("showDynamicGreetings"), false);
    auto greetings = make();
    ASSERT_FALSE(greetings->currentGreeting().isEmpty());
    QSignalSpy published(greetings.get(), &GreetingManager::currentGreetingChanged);

    defaults.setBool(QStringLiteral("showGreetings"), false);
    greetings->updateGreeting(false);
    greetings->updateGreeting(false);
    // Forcing asks for a new pick but must not override the switch that turns greetings off.
    greetings->updateGreeting(true);
    EXPECT_EQ(greetings->currentGreeting(), QString());
    EXPECT_EQ(published.count(), 1); // already empty: nothing assigned

    defaults.setBool(QStringLiteral("showGreetings"), true);
    greetings->updateGreeting(false); // same part of the day, but the greeting is empty
    EXPECT_EQ(greetings->currentGreeting(), QStringLiteral("Good morning"));
}

// Only a stored boolean can turn a switch off. Were the text "false" and the number 0 read as
// truth values, the greeting would be empty and the rotation would stop.
TEST_F(GreetingManagerTest, SwitchesThatAreNotFlagsCountAsOn)
{
    defaults.setString(QStringLiteral("showGreetings"), QStringLiteral("false"));
    defaults.setInteger(QStringLiteral("showDynamicGreetings"), 0);
    auto greetings = make();
    EXPECT_EQ(greetings->currentGreeting(), QStringLiteral("Good morning"));
    QSignalSpy published(greetings.get(), &GreetingManager::currentGreetingChanged);
    greetings->updateGreeting(false); // rotation is on, so it picks again
    // The draw gives the same text again, so the signal is what shows that a new pick was made.
    EXPECT_EQ(published.count(), 1);
}

TEST_F(GreetingManagerTest, NameIsTrimmedAndBlankNamesAddNothing)
{
    struct Case {
        std::optional<QString> name;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("Ana"), QStringLiteral("Good morning, Ana")},
        {QStringLiteral("  Ana \n"), QStringLiteral("Good morning, Ana")},
        {QStringLiteral(" \t "), QStringLiteral("Good morning")},
        {QString(), QStringLiteral("Good morning")},
        {std::nullopt, QStringLiteral("Good morning")},
    };
    auto greetings = make();
    // One manager serves all the cases, so the blank and missing names also show that the "Ana"
    // set before them is dropped.
    for (const Case& c : cases) {
        greetings->setUserName(c.name);
        greetings->updateGreeting(true);
        EXPECT_EQ(greetings->currentGreeting(), c.expected);
    }
}

TEST_F(GreetingManagerTest, DestroyedManagerLeavesNoWakeUp)
{
    auto greetings = make();
    // The one task is the refresh at the next whole minute. Left behind after the manager is gone,
    // it would call into a destroyed object.
    EXPECT_EQ(scheduler.pendingCount(), 1);
    greetings.reset();
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

} // namespace
