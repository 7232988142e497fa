/*
 * Checks that AnalyticsService turns calls into events, keeps a limited list of them and stores
 * that list as a JSON array in the user defaults. A track call only queues its event; the event
 * joins the list and the store when the queue runs, so the tests call scheduler.runPending()
 * before they look. The fixture supplies the defaults, clock, scheduler and log that a service
 * made without arguments picks up. The last tests cover AnalyticsEvent alone, its stored names and
 * the reading of its JSON form.
 */
#include "Fixture.h"
#include "model/Json.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/Scheduler.h"
#include "platform/UserDefaults.h"
#include "services/AnalyticsService.h"

#include <QCoreApplication>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <thread>

using namespace vorela;
using EventType = AnalyticsEvent::EventType;

namespace {

const QString kKey = QStringLiteral("analytics_events");

// Tests make the service in their own body, after the fixture is set up, so that it finds the
// fixture's store in place and whatever the test has already put there.
class AnalyticsServiceTest : public vorela::testing::Fixture {
protected:
    // Wednesday 2026-03-04, 14:05 in Berlin (13:05 UTC).
    AnalyticsServiceTest()
        : Fixture(QDateTime(QDate(2026, 3, 4), QTime(13, 5), QTimeZone::utc()), QTimeZone("Europe/Berlin"))
    {
    }

    // Gives nothing when the key is missing or holds a value that is not data. It reads the store
    // afresh on each call, so it shows what was saved and not what the service has in memory.
    std::optional<QJsonArray> stored()
    {
        std::optional<QByteArray> bytes = defaults.dataForKey(kKey);
        return bytes ? parseJsonArray(*bytes) : std::nullopt;
    }
};

TEST_F(AnalyticsServiceTest, TheApplicationsServiceUsesTheStandardStoreAndItsLimit)
{
    AnalyticsService service;
    // Compares addresses: the service must work on the fixture's store itself.
    EXPECT_EQ(&service.userDefaults(), &defaults);
    EXPECT_EQ(service.eventsKey(), kKey);
    EXPECT_EQ(service.maxStoredEvents(), 1000);
    EXPECT_TRUE(service.events().isEmpty());
}

TEST_F(AnalyticsServiceTest, ASessionStartRecordsModeHourAndWeekdayFromSunday)
{
    struct Case {
        QDate localDate;
        int localHour;
        const char* dayOfWeek;
    };
    // Days count from Sunday as 1 to Saturday as 7, whereas QDate::dayOfWeek() starts with Monday
    // as 1. The hour and day are local: 00:05 on Sunday in Berlin is still 23:05 on Saturday in
    // UTC, which would give "7" and 23 in place of "1" and 0.
    const Case cases[] = {
        {QDate(2026, 3, 4), 14, "4"}, // Wednesday
        {QDate(2026, 3, 1), 0, "1"}, // Sunday, just after midnight
        {QDate(2026, 3, 7), 23, "7"}, // Saturday
        {QDate(2026, 3, 2), 9, "2"}, // Monday
    };
    AnalyticsService service;
    for (const Case& c : cases) {
        // The clock is set before the call, since the event takes its time, hour and weekday from
        // it.
        clock.setNow(QDateTime(c.localDate, QTime(c.localHour, 5), QTimeZone("Europe/Berlin")));
        service.trackSessionStart(TimerMode::shortBreak);
        scheduler.runPending();
        const AnalyticsEvent& event = service.events().last();
        SCOPED_TRACE(c.localDate.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(event.type, EventType::sessionStart);
        EXPECT_EQ(event.timestamp, clock.now());
        EXPECT_EQ(event.data.value(QStringLiteral("mode")), QStringLiteral("shortBreak"));
        // The hour is plain text without a leading zero, so 9 gives "9" and midnight gives "0".
        EXPECT_EQ(event.data.value(QStringLiteral("hour")), QString::number(c.localHour));
        EXPECT_EQ(event.data.value(QStringLiteral("day_of_week")), QLatin1String(c.dayOfWeek));
        // Mode, hour and weekday are the whole of the data; a further key would fail here.
        EXPECT_EQ(event.data.size(), 3);
    }
}

TEST_F(AnalyticsServiceTest, ASettingChangeRecordsTheValuesPlainText)
{
    struct Case {
        QString setting;
        QVariant value;
        QString text;
    };
    // The text follows the type of the value: both integer types print without a point, a double
    // keeps one even when whole, so 25.0 gives "25.0", and a bool becomes a word.
    // QString::number(25.0) would give "25".
    const Case cases[] = {
        {QStringLiteral("duration_focus"), QVariant(qint64(30)), QStringLiteral("30")},
        {QStringLiteral("duration_shortBreak"), QVariant(5), QStringLiteral("5")},
        {QStringLiteral("timerMode"), QVariant(QStringLiteral("longBreak")), QStringLiteral("longBreak")},
        {QStringLiteral("soundEnabled"), QVariant(false), QStringLiteral("false")},
        {QStringLiteral("volume"), QVariant(25.0), QStringLiteral("25.0")},
    };
    AnalyticsService service;
    for (const Case& c : cases) {
        service.trackSettingsChanged(c.setting, c.value);
        scheduler.runPending();
        const AnalyticsEvent& event = service.events().last();
        EXPECT_EQ(event.type, EventType::settingsChanged);
        EXPECT_EQ(event.data.value(QStringLiteral("setting")), c.setting);
        EXPECT_EQ(event.data.value(QStringLiteral("value")), c.text) << c.setting.toStdString();
    }
}

TEST_F(AnalyticsServiceTest, TrackingJoinsTheListLaterOnTheMainQueue)
{
    AnalyticsService service;
    service.trackSessionStart(TimerMode::focus);
    EXPECT_TRUE(service.events().isEmpty());
    // Until the queue runs, neither the list in memory nor the store knows of the event.
    EXPECT_FALSE(defaults.contains(kKey));
    scheduler.runPending();
    EXPECT_EQ(service.events().size(), 1);
    // An ASSERT, because the next line looks into the optional, which must not be empty.
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->size(), 1);
}

TEST_F(AnalyticsServiceTest, ReportsFromAnotherThreadArriveOnTheMainThread)
{
    AnalyticsService service;
    std::thread worker([&] { service.trackSettingsChanged(QStringLiteral("timerMode"), QStringLiteral("focus")); });
    // After join() the call has surely returned, so an empty list below means that the event is
    // waiting for the main thread and not that the worker is slow.
    worker.join();
    EXPECT_TRUE(service.events().isEmpty());
    // A report from another thread arrives through Qt's event loop, so it is processEvents() that
    // delivers it here and not scheduler.runPending().
    QCoreApplication::processEvents();
    ASSERT_EQ(service.events().size(), 1);
    EXPECT_EQ(service.events().first().data.value(QStringLiteral("value")), QStringLiteral("focus"));
}

TEST_F(AnalyticsServiceTest, BeyondTheLimitTheOldestEventGoes)
{
    // With room for three, the values 1 to 4 leave 2, 3 and 4. All four are queued before the
    // queue runs once, so the limit must hold within a single run, in the store as well as in
    // memory.
    AnalyticsService service(defaults, kKey, 3);
    for (int minutes = 1; minutes <= 4; ++minutes)
        service.trackSettingsChanged(QStringLiteral("duration_focus"), minutes);
    scheduler.runPending();
    ASSERT_EQ(service.events().size(), 3);
    EXPECT_EQ(service.events().first().data.value(QStringLiteral("value")), QStringLiteral("2"));
    EXPECT_EQ(service.events().last().data.value(QStringLiteral("value")), QStringLiteral("4"));
    EXPECT_EQ(stored()->size(), 3);
}

TEST_F(AnalyticsServiceTest, TheStoredFormReadsBackInANewService)
{
    {
        AnalyticsService service;
        service.trackSessionStart(TimerMode::longBreak);
        scheduler.runPending();
    }
    const QJsonObject object = stored()->first().toObject();
    // keys() returns the names sorted, so this order says nothing about the order of writing.
    EXPECT_EQ(object.keys(), (QStringList{"data", "id", "timestamp", "type"}));
    EXPECT_EQ(object.value("type").toString(), QStringLiteral("session_start"));
    // 2026-03-04 13:05 UTC in seconds since 2001-01-01 UTC.
    EXPECT_DOUBLE_EQ(object.value("timestamp").toDouble(), double(clock.now().toSecsSinceEpoch() - 978307200));
    EXPECT_TRUE(parseUuid(object.value("id").toString()).has_value());
    EXPECT_EQ(object.value("data").toObject().value("mode").toString(), QStringLiteral("longBreak"));

    defaults.reload();
    AnalyticsService again;
    // A new service has the stored events as soon as it is constructed. The next event is added to
    // them, which makes two in the store, and does not replace them.
    ASSERT_EQ(again.events().size(), 1);
    EXPECT_EQ(again.events().first().data.value(QStringLiteral("mode")), QStringLiteral("longBreak"));
    again.trackSessionStart(TimerMode::focus);
    scheduler.runPending();
    EXPECT_EQ(stored()->size(), 2);
}

TEST_F(AnalyticsServiceTest, AnUnreadableStoredLogStartsEmptyWithOneLine)
{
    // Two kinds of damage: data that is not JSON, and a value of another kind under the same key,
    // for which dataForKey() gives nothing.
    const QVariant values[] = {QVariant(QByteArray("{not json")), QVariant(QStringLiteral("text"))};
    for (const QVariant& value : values) {
        if (value.typeId() == QMetaType::QByteArray)
            defaults.setData(kKey, value.toByteArray());
        else
            defaults.setString(kKey, value.toString());
        // Cleared for each value, so that exactly one error line is counted for this service
        // alone.
        log.clear();
        AnalyticsService service;
        EXPECT_TRUE(service.events().isEmpty());
        EXPECT_EQ(log.startingWith(QStringLiteral("📊 Error loading analytics events: ")).size(), 1);
        // A failed load does not block later tracking: the first new event replaces the unreadable
        // value with an array of one.
        service.trackSessionStart(TimerMode::focus);
        scheduler.runPending();
        EXPECT_EQ(stored()->size(), 1);
    }
}

TEST(AnalyticsEventTest, EventTypesByStoredNameOnly)
{
    // The rows must stand in the order of allTypes(), because the loop compares the two by
    // position. The names are what stored logs contain, so changing one makes events already
    // stored under it unreadable.
    const std::pair<EventType, const char*> names[] = {
        {EventType::sessionStart, "session_start"},
        {EventType::sessionComplete, "session_complete"},
        {EventType::sessionSkipped, "session_skipped"},
        {EventType::achievementUnlocked, "achievement_unlocked"},
        {EventType::settingsChanged, "settings_changed"},
        {EventType::appLaunched, "app_launched"},
        {EventType::appClosed, "app_closed"},
        {EventType::modeChanged, "mode_changed"},
    };
    // Equal sizes are required first, since the loop uses one index for both lists.
    ASSERT_EQ(AnalyticsEvent::allTypes().size(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(AnalyticsEvent::allTypes()[i], names[i].first);
        EXPECT_EQ(AnalyticsEvent::storedName(names[i].first), QLatin1String(names[i].second));
        EXPECT_EQ(AnalyticsEvent::typeFromStoredName(QString::fromLatin1(names[i].second)), names[i].first);
        // A type hashes like its stored name, not like the number of its enumerator.
        EXPECT_EQ(qHash(names[i].first), qHash(QString::fromLatin1(names[i].second)));
    }
    // The enumerator's spelling is refused; only the stored name with its underscore counts.
    EXPECT_FALSE(AnalyticsEvent::typeFromStoredName(u"sessionStart"));
    EXPECT_FALSE(AnalyticsEvent::typeFromStoredName(u""));
}

TEST(AnalyticsEventTest, ReadingNeedsEveryKeyAndAKnownType)
{
    // Holds the four needed keys and one unknown key, which reading must ignore.
    const QJsonObject good{
        {"id", "6F9619FF-8B86-D011-B42D-00CF4FC964FF"},
        {"timestamp", 1.5},
        {"type", "settings_changed"},
        {"data", QJsonObject{{"setting", "timerMode"}}},
        {"extra", 3},
    };
    std::optional<AnalyticsEvent> event = AnalyticsEvent::fromJson(good);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->type, EventType::settingsChanged);
    // Time stamps are seconds since 2001-01-01 UTC, which lies 978307200 s after 1970. So 1.5
    // becomes 978307201.5 s, or 978307201500 ms, with the half second kept.
    EXPECT_EQ(event->timestamp, QDateTime::fromMSecsSinceEpoch(978307201500LL, QTimeZone::utc()));
    EXPECT_EQ(event->data.value("setting"), QStringLiteral("timerMode"));

    // Each needed key is taken out in turn from a fresh copy of the good object, and the error
    // text must name the one that is missing. The calls further down show that the error argument
    // may be left out.
    for (const char* key : {"id", "timestamp", "type", "data"}) {
        QJsonObject missing = good;
        missing.remove(QLatin1String(key));
        QString error;
        EXPECT_FALSE(AnalyticsEvent::fromJson(missing, &error)) << key;
        EXPECT_TRUE(error.contains(QLatin1String(key))) << error.toStdString();
    }
    QJsonObject unknown = good;
    unknown["type"] = "sessionStart";
    EXPECT_FALSE(AnalyticsEvent::fromJson(unknown));
    // Values inside data must be text. The number 30 makes the whole event fail; it is neither
    // converted nor skipped.
    QJsonObject notText = good;
    notText["data"] = QJsonObject{{"value", 30}};
    EXPECT_FALSE(AnalyticsEvent::fromJson(notText));
}

} // namespace
