/*
 * Checks the JSON layer of the model from the bottom up: moments, whole numbers, the parsing of
 * documents, and then SessionConfiguration as a record that puts them to use. The record tests
 * either go through bytes with encodeJson and decodeJson, or start from the object that
 * validConfiguration gives and change one key of it. A failure is expected as an empty optional,
 * in several tests together with an error text that tells the cause. The tests share no state, so
 * their order doesn't matter.
 */
#include "model/Json.h"
#include "model/SessionConfiguration.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vorela;

namespace {

// A text that doesn't parse is reported as a test failure but doesn't end the test. The caller
// goes on with an empty object, so no empty optional is dereferenced.
QJsonObject parse(const char* text)
{
    const auto object = parseJsonObject(QByteArray(text));
    EXPECT_TRUE(object) << text;
    return object.value_or(QJsonObject());
}

// Holds all six keys with values the reader accepts, so that a test which spoils one key knows
// that this key caused the failure. The fraction in 300.5 is allowed for a duration but wouldn't
// be for sessionsUntilLongBreak.
QJsonObject validConfiguration()
{
    return parse(R"({"focusDuration":1500,"shortBreakDuration":300.5,"longBreakDuration":900,)"
                 R"("sessionsUntilLongBreak":4,"autoStartBreaks":true,"autoStartPomodoros":false})");
}

} // namespace

TEST(ModelJsonMoments, CountFromTheStartOf2001)
{
    EXPECT_EQ(secondsSinceReferenceDate(QDateTime(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc())), 0.0);
    // From 1970 to 2001 there are 31 years, 8 of them leap years: 11323 days of 86400 seconds make
    // 978307200, negative because the moment is earlier.
    EXPECT_EQ(secondsSinceReferenceDate(QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc())), -978307200.0);
    // Berlin is one hour ahead of UTC in January, so this is half a second past midnight UTC; the
    // milliseconds survive as the fraction.
    EXPECT_EQ(secondsSinceReferenceDate(QDateTime(QDate(2001, 1, 1), QTime(1, 0, 0, 500), QTimeZone("Europe/Berlin"))),
              0.5);
    EXPECT_FALSE(secondsSinceReferenceDate(QDateTime()));

    EXPECT_EQ(dateFromSecondsSinceReferenceDate(-978307200.0), QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc()));
    EXPECT_EQ(dateFromSecondsSinceReferenceDate(1.25)->toMSecsSinceEpoch(), 978307201250);
    // The last two values are finite but far beyond a 64-bit count of milliseconds, so a check for
    // infinity and NaN alone wouldn't be enough.
    for (double bad : {std::numeric_limits<double>::infinity(), std::nan(""), 1e300, -1e300})
        EXPECT_FALSE(dateFromSecondsSinceReferenceDate(bad)) << bad;
}

TEST(ModelJsonNumbers, IntegersMustBeWholeAndFit64Bits)
{
    // "e" is the largest qint64 and "f" is one more. As doubles both would be 9223372036854775808,
    // so integers of this size must not pass through a double if the two are to be told apart.
    const QJsonObject o = parse(R"({"a":5,"b":5.0,"c":2.5,"d":"4","e":9223372036854775807,)"
                                R"("f":9223372036854775808,"g":-9223372036854775808,"h":1e3,"i":true})");
    EXPECT_EQ(jsonInteger(o["a"]), 5);
    // The value decides, not the spelling: 5.0 here and 1e3 below are whole numbers.
    EXPECT_EQ(jsonInteger(o["b"]), 5);
    EXPECT_FALSE(jsonInteger(o["c"]));
    EXPECT_FALSE(jsonInteger(o["d"]));
    EXPECT_EQ(jsonInteger(o["e"]), std::numeric_limits<qint64>::max());
    EXPECT_FALSE(jsonInteger(o["f"]));
    EXPECT_EQ(jsonInteger(o["g"]), std::numeric_limits<qint64>::min());
    EXPECT_EQ(jsonInteger(o["h"]), 1000);
    EXPECT_FALSE(jsonInteger(o["i"]));
}

TEST(ModelJsonDocuments, OutOfRangeNumbersAndWrongDocumentKindsFail)
{
    QString error;
    // 1e400 is above the largest double, about 1.8e308, and fails the document instead of turning
    // into infinity.
    EXPECT_FALSE(parseJsonObject(R"({"a":1e400})", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(parseJsonObject("[]", &error));
    EXPECT_EQ(error, "not a JSON object");
    EXPECT_FALSE(parseJsonArray("{}", &error));
    EXPECT_FALSE(parseJsonArray("", &error));
}

TEST(ModelSessionConfigurationJson, RoundTrips)
{
    // All members but autoStartPomodoros differ from their defaults, so one that the reader
    // skipped couldn't pass by keeping its default.
    const SessionConfiguration original{
        .focusDuration = 1499.75,
        .shortBreakDuration = 60,
        .longBreakDuration = 1e6,
        .sessionsUntilLongBreak = 3,
        .autoStartBreaks = true,
        .autoStartPomodoros = false,
    };
    const std::optional<QByteArray> bytes = encodeJson(original);
    ASSERT_TRUE(bytes);
    const std::optional<SessionConfiguration> read = decodeJson<SessionConfiguration>(*bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->focusDuration, 1499.75);
    EXPECT_EQ(read->shortBreakDuration, 60);
    EXPECT_EQ(read->longBreakDuration, 1e6);
    EXPECT_EQ(read->sessionsUntilLongBreak, 3);
    EXPECT_TRUE(read->autoStartBreaks);
    EXPECT_FALSE(read->autoStartPomodoros);

    // Integers go out without a fraction, flags as JSON booleans.
    const QJsonObject written = *original.toJson();
    EXPECT_EQ(written.size(), 6);
    EXPECT_TRUE(bytes->contains("\"sessionsUntilLongBreak\":3"));
    EXPECT_TRUE(written["autoStartBreaks"].isBool());
}

TEST(ModelSessionConfigurationJson, DefaultsAreTheTimersDefaults)
{
    const SessionConfiguration c;
    EXPECT_EQ(c.focusDuration, 1500);
    EXPECT_EQ(c.shortBreakDuration, 300);
    EXPECT_EQ(c.longBreakDuration, 900);
    EXPECT_EQ(c.sessionsUntilLongBreak, 4);
    EXPECT_FALSE(c.autoStartBreaks);
    EXPECT_FALSE(c.autoStartPomodoros);
}

TEST(ModelSessionConfigurationJson, NonFiniteDurationCannotBeWritten)
{
    // JSON has no notation for infinity or NaN. The writer has to refuse the whole record, and
    // encodeJson has to pass the refusal on.
    for (double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), std::nan("")}) {
        SessionConfiguration c;
        c.longBreakDuration = bad;
        EXPECT_FALSE(c.toJson()) << bad;
        EXPECT_FALSE(encodeJson(c)) << bad;
    }
}

TEST(ModelSessionConfigurationJson, ReadingFailsAsAWhole)
{
    struct Case {
        const char* key;
        QJsonValue value; // Undefined removes the key
        const char* why;
    };
    // Kinds aren't converted into each other: the text "4" is no number and 1 is no flag.
    const Case cases[] = {
        {"autoStartPomodoros", QJsonValue(QJsonValue::Undefined), "missing"},
        {"focusDuration", QJsonValue(QJsonValue::Null), "null"},
        {"focusDuration", QJsonValue(QStringLiteral("1500")), "not a number"},
        {"sessionsUntilLongBreak", QJsonValue(2.5), "not a whole number"},
        {"sessionsUntilLongBreak", QJsonValue(QStringLiteral("4")), "not a whole number"},
        {"autoStartBreaks", QJsonValue(1), "not true or false"},
    };
    for (const Case& c : cases) {
        // A fresh object for each case keeps one spoiled key from carrying over into the next.
        QJsonObject object = validConfiguration();
        if (c.value.isUndefined())
            object.remove(QString::fromUtf8(c.key));
        else
            object.insert(QString::fromUtf8(c.key), c.value);
        QString error;
        EXPECT_FALSE(SessionConfiguration::fromJson(object, &error)) << c.key;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.key)) && error.contains(QString::fromUtf8(c.why)))
            << c.key << ": " << error.toStdString();
    }
}

TEST(ModelSessionConfigurationJson, UnknownKeysAreIgnored)
{
    QJsonObject object = validConfiguration();
    object.insert(QStringLiteral("theme"), QStringLiteral("dark"));
    const auto c = SessionConfiguration::fromJson(object);
    ASSERT_TRUE(c);
    // 300.5 comes from validConfiguration and isn't the default of 300, which shows that the known
    // keys were read in spite of the extra one.
    EXPECT_EQ(c->shortBreakDuration, 300.5);
    EXPECT_TRUE(c->autoStartBreaks);
}

TEST(ModelSessionConfigurationJson, BytesThatAreNotAnObjectFail)
{
    QString error;
    EXPECT_FALSE(decodeJson<SessionConfiguration>("not json", &error));
    EXPECT_TRUE(error.startsWith("not JSON")) << error.toStdString();
    EXPECT_FALSE(decodeJson<SessionConfiguration>("[1,2]", &error));
}
