/*
 * Checks that the stored records survive the way into JSON and back, and that bad values are
 * refused in both directions. The sample functions make filled-in records; readBack sends a record
 * through bytes, while written stops at the object so that a test can look at a key, or spoil one
 * before it calls fromJson. Reading is all or nothing: a missing required key or a value of the
 * wrong kind fails the whole record, and with it the list or outer record that holds it.
 */
#include "model/Records.h"

#include "platform/Format.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vorela;

namespace {

// Fixed to UTC, so that the moments don't depend on the zone of the machine that runs the tests.
QDateTime utc(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms), QTimeZone::utc());
}

// toJson gives an empty optional when a member can't be written. Here that counts as a test
// failure, and the caller goes on with an empty object.
template <typename T>
QJsonObject written(const T& value)
{
    const std::optional<QJsonObject> object = value.toJson();
    EXPECT_TRUE(object);
    return object.value_or(QJsonObject());
}

// The checks in here don't end the calling test, so the result can be empty and the caller has to
// test it with ASSERT_TRUE before use. If encoding fails, empty bytes are decoded, which fails in
// turn.
template <typename T>
std::optional<T> readBack(const T& value)
{
    const std::optional<QByteArray> bytes = encodeJson(value);
    EXPECT_TRUE(bytes);
    QString error;
    std::optional<T> read = decodeJson<T>(bytes.value_or(QByteArray()), &error);
    EXPECT_TRUE(read) << error.toStdString();
    return read;
}

// The id is new on each call, so a test that compares ids has to keep the record it made. It is
// text here, while Achievement holds a QUuid. The 250 milliseconds and the emoji show whether
// fractions of a second and text outside ASCII survive.
FocusSession sampleSession()
{
    return FocusSession{
        .id = uuidString(QUuid::createUuid()),
        .startedAt = utc(2026, 3, 29, 8, 0, 0, 250),
        .endedAt = utc(2026, 3, 29, 8, 25),
        .duration = 1500,
        .completed = true,
        .mode = TimerMode::shortBreak,
        .notes = QStringLiteral("draft ✍️"),
    };
}

// The target of 5.5 would give away a writer or reader that cuts the number down to a whole one.
Achievement sampleAchievement()
{
    return Achievement{
        .id = QUuid::createUuid(),
        .title = QStringLiteral("Early Bird"),
        .description = QStringLiteral("Complete a session before 8 AM"),
        .icon = QStringLiteral("🌅"),
        .type = AchievementType::earlyBird,
        .progress = 3.0,
        .target = 5.5,
        .unlocked = true,
        .unlockedDate = utc(2026, 1, 2, 3, 4, 5),
    };
}

// The timestamp is the zero point of the moments in JSON, so a test can expect a plain 0 for it.
NotificationBanner sampleBanner()
{
    return NotificationBanner::make(NotificationBannerType::achievementUnlocked, QStringLiteral("🏆 Unlocked"),
                                    QStringLiteral("Early Bird"), utc(2001, 1, 1), false,
                                    QStringLiteral("View"), QStringLiteral("view_achievements"));
}

} // namespace

TEST(ModelFocusSessionJson, RoundTripsEveryMember)
{
    const FocusSession s = sampleSession();
    const auto read = readBack(s);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->id, s.id);
    EXPECT_EQ(read->startedAt, s.startedAt);
    EXPECT_EQ(read->endedAt, s.endedAt);
    EXPECT_EQ(read->duration, 1500);
    EXPECT_TRUE(read->completed);
    EXPECT_EQ(read->mode, TimerMode::shortBreak);
    EXPECT_EQ(read->notes, s.notes);
    // The mode goes out under its name and not as a number, which makes the name a part of the
    // stored format.
    EXPECT_EQ(written(s)["mode"], QJsonValue(QStringLiteral("shortBreak")));
}

TEST(ModelFocusSessionJson, AbsentOptionalsAreLeftOutAndNullReadsAsAbsent)
{
    FocusSession s = sampleSession();
    s.endedAt.reset();
    s.notes.reset();
    QJsonObject object = written(s);
    EXPECT_FALSE(object.contains("endedAt"));
    EXPECT_FALSE(object.contains("notes"));

    // The writer leaves the keys out, but a null in their place has to read the same way.
    object.insert("endedAt", QJsonValue::Null);
    object.insert("notes", QJsonValue::Null);
    const auto read = FocusSession::fromJson(object);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->endedAt);
    EXPECT_FALSE(read->notes);
}

TEST(ModelFocusSessionJson, WrongKindsFailEvenForOptionalMembers)
{
    struct Case {
        const char* key;
        QJsonValue value;
    };
    // An optional member may be missing or null, but a value that is there must be of the right
    // kind. 1500.5 fails because duration is a whole number here, unlike the durations of
    // SessionConfiguration, and null fails for startedAt because that member is required.
    const Case cases[] = {
        {"endedAt", QJsonValue(QStringLiteral("2026-03-29"))},
        {"notes", QJsonValue(5)},
        {"mode", QJsonValue(QStringLiteral("pause"))},
        {"mode", QJsonValue(0)},
        {"id", QJsonValue(7)},
        {"duration", QJsonValue(1500.5)},
        {"completed", QJsonValue(QStringLiteral("true"))},
        {"startedAt", QJsonValue(QJsonValue::Null)},
    };
    for (const Case& c : cases) {
        QJsonObject object = written(sampleSession());
        object.insert(QString::fromUtf8(c.key), c.value);
        QString error;
        EXPECT_FALSE(FocusSession::fromJson(object, &error)) << c.key;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.key))) << error.toStdString();
    }
}

TEST(ModelFocusSessionJson, InvalidDateCannotBeWritten)
{
    FocusSession s = sampleSession();
    // A default QDateTime is invalid and has no number of seconds to write, so the whole record is
    // refused.
    s.startedAt = QDateTime();
    EXPECT_FALSE(s.toJson());
}

TEST(ModelAchievementJson, RoundTripKeepsIdAndWritesItUpperCase)
{
    const Achievement a = sampleAchievement();
    const auto read = readBack(a);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->id, a.id);
    EXPECT_EQ(read->title, a.title);
    EXPECT_EQ(read->description, a.description);
    EXPECT_EQ(read->icon, a.icon);
    EXPECT_EQ(read->type, AchievementType::earlyBird);
    EXPECT_EQ(read->progress, 3.0);
    EXPECT_EQ(read->target, 5.5);
    EXPECT_TRUE(read->unlocked);
    EXPECT_EQ(read->unlockedDate, a.unlockedDate);

    const QString id = written(a)["id"].toString();
    // 32 hex digits and 4 hyphens make 36 characters; the braces that QUuid::toString adds by
    // default would make it 38.
    EXPECT_EQ(id.size(), 36);
    EXPECT_EQ(id, id.toUpper());
}

TEST(ModelAchievementJson, TypeAndIdAreCheckedStrictly)
{
    QJsonObject object = written(sampleAchievement());
    // An unknown name fails the record and doesn't fall back to some default type.
    object.insert("type", QStringLiteral("streaks"));
    EXPECT_FALSE(Achievement::fromJson(object));

    object = written(sampleAchievement());
    object.insert("id", object["id"].toString().toLower());
    EXPECT_TRUE(Achievement::fromJson(object)) << "either letter case reads";
    // In turn a UUID in braces, one without its hyphens, and a text that is no UUID at all.
    // QUuid::fromString alone would take the first, so the reader has to be stricter than that.
    for (const QString& bad : {QStringLiteral("{") + uuidString(QUuid::createUuid()) + QStringLiteral("}"),
                               uuidString(QUuid::createUuid()).remove('-'), QStringLiteral("not-a-uuid")}) {
        object.insert("id", bad);
        EXPECT_FALSE(Achievement::fromJson(object)) << bad.toStdString();
    }
}

TEST(ModelAchievementJson, WithoutUnlockedDateReadsUndated)
{
    // The sample is unlocked, so this is an unlocked achievement without a date. It still reads:
    // the reader doesn't ask for the two to agree.
    QJsonObject object = written(sampleAchievement());
    object.remove("unlockedDate");
    const auto read = Achievement::fromJson(object);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->unlockedDate);
}

TEST(ModelAchievementJson, NonFiniteProgressCannotBeWritten)
{
    Achievement a = sampleAchievement();
    a.progress = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(a.toJson());
    EXPECT_FALSE(encodeJson(a));
}

TEST(ModelChartDataJson, RoundTripKeepsId)
{
    // 23:00 UTC on the 28th is midnight of the 29th in a zone one hour ahead, so day and date
    // belong together although the UTC date is a day earlier. A day worked out from the UTC date
    // would come back as the 28th.
    const ChartData c{.id = QUuid::createUuid(), .day = QStringLiteral("Mar 29"), .focusMinutes = 75, .sessions = 3,
                      .date = utc(2026, 3, 28, 23)};
    const auto read = readBack(c);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->id, c.id);
    EXPECT_EQ(read->day, c.day);
    EXPECT_EQ(read->focusMinutes, 75);
    EXPECT_EQ(read->sessions, 3);
    EXPECT_EQ(read->date, c.date);
}

TEST(ModelStatsSummaryJson, RoundTripsAndRefusesANonFiniteRate)
{
    // The figures agree with each other: 9 of 10 sessions are 90 percent, and 250 over 10 sessions
    // is 25.
    const StatsSummary s{.totalSessions = 10, .totalFocusTime = 250, .completedSessions = 9, .completionRate = 90.0,
                         .averageSessionLength = 25, .currentStreak = 2, .bestStreak = 7, .totalTasksCompleted = 0};
    const auto read = readBack(s);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->totalSessions, 10);
    EXPECT_EQ(read->totalFocusTime, 250);
    EXPECT_EQ(read->completedSessions, 9);
    EXPECT_EQ(read->completionRate, 90.0);
    EXPECT_EQ(read->averageSessionLength, 25);
    EXPECT_EQ(read->currentStreak, 2);
    EXPECT_EQ(read->bestStreak, 7);

    StatsSummary bad = s;
    bad.completionRate = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(bad.toJson());
}

// The id is written but not taken back, since reading gives the banner a new one. A banner
// therefore can't be matched by id with the copy read from its JSON.
TEST(ModelNotificationBannerJson, ReadBackGetsANewIdAndKeepsTheRest)
{
    const NotificationBanner b = sampleBanner();
    const QJsonObject object = written(b);
    EXPECT_EQ(object["id"].toString(), uuidString(b.id));
    EXPECT_EQ(object["timestamp"], QJsonValue(0));
    // The stored name isn't the enumerator's: achievementUnlocked in the code is
    // achievement_unlocked in JSON.
    EXPECT_EQ(object["type"], QJsonValue(QStringLiteral("achievement_unlocked")));

    const auto read = readBack(b);
    ASSERT_TRUE(read);
    EXPECT_NE(read->id, b.id);
    EXPECT_FALSE(read->id.isNull());
    EXPECT_EQ(read->type, b.type);
    EXPECT_EQ(read->title, b.title);
    EXPECT_EQ(read->message, b.message);
    EXPECT_EQ(read->timestamp, b.timestamp);
    EXPECT_EQ(read->isRead, b.isRead);
    EXPECT_EQ(read->actionText, b.actionText);
    EXPECT_EQ(read->actionIdentifier, b.actionIdentifier);
}

TEST(ModelNotificationBannerJson, EveryBannerMadeHasItsOwnId)
{
    // Both ways to get a banner, make and the default constructor, have to draw a new id each
    // time.
    EXPECT_NE(sampleBanner().id, sampleBanner().id);
    EXPECT_NE(NotificationBanner().id, NotificationBanner().id);
}

TEST(ModelNotificationBannerJson, HistoryReadsAllOrNothing)
{
    QList<NotificationBanner> history{sampleBanner(), sampleBanner(), sampleBanner()};
    // The second and third banners are made different, so a list that came back in another order
    // would be noticed.
    history[1].isRead = true;
    history[2].actionText.reset();
    const std::optional<QByteArray> bytes = encodeJsonArray(history);
    ASSERT_TRUE(bytes);
    const auto read = decodeJsonArray<NotificationBanner>(*bytes);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 3);
    EXPECT_TRUE((*read)[1].isRead);
    EXPECT_FALSE((*read)[2].actionText);

    QJsonArray array = *toJsonArray(history);
    // toObject gives a copy, so the changed object has to be put back into the array to count.
    QJsonObject broken = array[1].toObject();
    broken.remove("title");
    array[1] = broken;
    QString error;
    EXPECT_FALSE(fromJsonArray<NotificationBanner>(array, &error));
    // The index counts from 0, so the second banner is element 1. The error of the banner itself
    // follows after it.
    EXPECT_EQ(error, "element 1: \"title\": missing");

    array = *toJsonArray(history);
    // A number among the objects fails the list as well; it isn't skipped.
    array.append(5);
    EXPECT_FALSE(fromJsonArray<NotificationBanner>(array));

    history[0].timestamp = QDateTime();
    EXPECT_FALSE(encodeJsonArray(history)) << "one unwritable banner fails the whole list";
}

TEST(ModelAppSettingsJson, RoundTripsEveryMember)
{
    AppSettings s;
    s.sessionConfiguration.focusDuration = 3000;
    s.soundVolume = 35;
    s.selectedSound = SoundOption::gameShow;
    s.theme = AppTheme::automatic;
    // The repeated wisdom shows that the categories are kept as a list, with order and repeats,
    // and not as a set.
    s.selectedQuoteCategories = {QuoteCategory::wisdom, QuoteCategory::wisdom, QuoteCategory::focus};
    s.displayPeriod = StatsPeriod::all;
    s.visualizationType = VisualizationType::area;
    s.minimizeToTray = true;
    s.enableEncouragementMessages = false;

    const QJsonObject object = written(s);
    // Counts the top-level keys, with the nested sessionConfiguration as one of them. A key added
    // to the settings makes this fail until the number is changed.
    EXPECT_EQ(object.size(), 36);
    // This name differs too: automatic is stored as auto.
    EXPECT_EQ(object["theme"], QJsonValue(QStringLiteral("auto")));

    const auto read = AppSettings::fromJson(object);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->sessionConfiguration.focusDuration, 3000);
    EXPECT_EQ(read->soundVolume, 35);
    EXPECT_EQ(read->selectedSound, SoundOption::gameShow);
    EXPECT_EQ(read->theme, AppTheme::automatic);
    EXPECT_EQ(read->selectedQuoteCategories, s.selectedQuoteCategories);
    EXPECT_EQ(read->displayPeriod, StatsPeriod::all);
    EXPECT_EQ(read->visualizationType, VisualizationType::area);
    EXPECT_TRUE(read->minimizeToTray);
    EXPECT_FALSE(read->enableEncouragementMessages);
    // Not set above, so it has to come back with its default, which is true.
    EXPECT_TRUE(read->showGreetings);
}

TEST(ModelAppSettingsJson, EveryKeyIsRequiredAndNestedFailuresFailTheWhole)
{
    const QJsonObject valid = written(AppSettings());
    // The keys come from what the writer produced, so a key added later is covered here without a
    // change. A missing key isn't filled in from the defaults.
    for (const QString& key : valid.keys()) {
        QJsonObject object = valid;
        object.remove(key);
        EXPECT_FALSE(AppSettings::fromJson(object)) << key.toStdString();
    }

    QJsonObject object = valid;
    QJsonObject configuration = object["sessionConfiguration"].toObject();
    configuration.remove("autoStartBreaks");
    object["sessionConfiguration"] = configuration;
    QString error;
    EXPECT_FALSE(AppSettings::fromJson(object, &error));
    // The error names the key inside the nested record, so the cause isn't lost on the way out.
    EXPECT_TRUE(error.contains("autoStartBreaks")) << error.toStdString();

    object = valid;
    // One unknown category fails the settings here, whereas storedChoices, which reads a single
    // preference, drops the unknown name and keeps the rest.
    object["selectedQuoteCategories"] = QJsonArray{QStringLiteral("focus"), QStringLiteral("stoicism")};
    EXPECT_FALSE(AppSettings::fromJson(object));

    AppSettings unwritable;
    // A value that can't be written fails the outer record even when it sits one level down.
    unwritable.sessionConfiguration.focusDuration = std::nan("");
    EXPECT_FALSE(unwritable.toJson());
}

// The maps use the names known from JSON and also leave absent values out, but endedAt has to
// convert to a date, which the seconds used in JSON wouldn't.
TEST(ModelRecordMaps, UseStoredNamesAndLeaveAbsentValuesOut)
{
    FocusSession s = sampleSession();
    s.notes.reset();
    const QVariantMap map = s.toVariantMap();
    EXPECT_EQ(map.value("mode").toString(), "shortBreak");
    EXPECT_EQ(map.value("endedAt").toDateTime(), *s.endedAt);
    EXPECT_FALSE(map.contains("notes"));

    const Achievement a = sampleAchievement();
    EXPECT_EQ(a.toVariantMap().value("id").toString(), uuidString(a.id));
    EXPECT_EQ(a.toVariantMap().value("type").toString(), "earlyBird");
}
