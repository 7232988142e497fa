/*
 * Pins the exact text that numbers, counted units and UUIDs are written as, and what the UUID
 * parser takes back. Most tests run a table of inputs through one function and name the failing
 * input in the message. Where a value can be read back, the tests also check the round trip. The
 * last test switches to a locale with a decimal comma, because fixed-point output has to keep its
 * point there.
 */
#include "platform/Format.h"

#include "CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

using namespace vorela;

// The text is the shortest that reads back to the same double: 0.1 stays "0.1", while
// 0.30000000000000004 needs all its 17 digits to differ from 0.3. A whole number gains ".0", as in
// "25.0", but an exponent form such as "1e+20" does not. Small values turn to an exponent between
// 1e-4 and 1e-5, and the exponent has at least two digits.
TEST(FormatDouble, ShortestRoundTripWithFractionalPart)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {25, "25.0"},
        {25.5, "25.5"},
        {590.8, "590.8"},
        {0.1, "0.1"},
        {0, "0.0"},
        {-3, "-3.0"},
        {1500, "1500.0"},
        {0.30000000000000004, "0.30000000000000004"},
        {1e-4, "0.0001"},
        {1e-5, "1e-05"},
        {1e20, "1e+20"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDouble(c.value).toStdString(), c.text) << c.value;
    EXPECT_EQ(formatDouble(std::nan("")), QStringLiteral("nan"));
}

// Exact equality is meant here, since one lost digit would give a neighbouring double. The values
// include thirds, which have no finite binary form, 2^53 - 1, and 5e-324, the smallest positive
// double.
TEST(FormatDouble, ReadsBackToTheSameValue)
{
    for (double v : {1.0 / 3.0, 2.0 / 3.0, 123456.789, 9007199254740991.0, 5e-324})
        EXPECT_EQ(formatDouble(v).toDouble(), v) << formatDouble(v).toStdString();
}

// The singular depends on the whole number and not on its last digit, so 21 and 101 take the
// plural. Zero and -1 do as well.
TEST(CountWithUnit, SingularForExactlyOnePluralOtherwise)
{
    const struct {
        qint64 count;
        const char* withUnit;
        const char* dayUnit;
    } cases[] = {
        {1, "1 minute", "day"}, {0, "0 minutes", "days"}, {2, "2 minutes", "days"},
        {11, "11 minutes", "days"}, {21, "21 minutes", "days"}, {101, "101 minutes", "days"},
        {-1, "-1 minutes", "days"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(countWithUnit(c.count, QStringLiteral("minute"), QStringLiteral("minutes")),
                  QString::fromUtf8(c.withUnit))
            << c.count;
        // unitFor gives the word without the number but has to follow the same rule, so both run
        // over the same counts.
        EXPECT_EQ(unitFor(c.count, QStringLiteral("day"), QStringLiteral("days")), QString::fromUtf8(c.dayUnit))
            << c.count;
    }
}

// QUuid's own text is lower case and in braces, so both must be changed on the way out.
TEST(Uuid, WrittenAsUpperCaseCanonicalText)
{
    const QUuid uuid = QUuid::fromString(QStringLiteral("{6f9619ff-8b86-d011-b42d-00cf4fc964ff}"));
    EXPECT_EQ(uuidString(uuid), QStringLiteral("6F9619FF-8B86-D011-B42D-00CF4FC964FF"));
}

// The form is 36 characters: hex groups of 8, 4, 4, 4 and 12 with hyphens between. Lower-case
// digits are accepted too.
TEST(Uuid, ParserAcceptsOnlyTheCanonicalForm)
{
    const QString good = QStringLiteral("6F9619FF-8B86-D011-B42D-00CF4FC964FF");
    ASSERT_TRUE(parseUuid(good));
    EXPECT_EQ(uuidString(*parseUuid(good)), good);
    EXPECT_TRUE(parseUuid(good.toLower()));
    // The nil UUID is a valid result, so a caller must test whether there is a value and not
    // whether the UUID is null.
    EXPECT_TRUE(parseUuid(QStringLiteral("00000000-0000-0000-0000-000000000000")));

    // These near misses cover braces, a leading space, 35 and 37 characters, and a digit that
    // isn't hex. One lacks a hyphen but is padded to 36 characters, and one has a plus sign for a
    // hyphen, so checking the length alone or skipping the separators would let them through.
    const char* bad[] = {
        "{6F9619FF-8B86-D011-B42D-00CF4FC964FF}",
        " 6F9619FF-8B86-D011-B42D-00CF4FC964FF",
        "6F9619FF-8B86-D011-B42D-00CF4FC964F",
        "6F9619FF-8B86-D011-B42D-00CF4FC964FFF",
        "6F9619FF8B86-D011-B42D-00CF4FC964FF0",
        "6F9619FF-8B86-D011-B42D-00CF4FC964FG",
        "6F9619FF-8B86+D011-B42D-00CF4FC964FF",
        "",
    };
    for (const char* text : bad)
        EXPECT_FALSE(parseUuid(QString::fromLatin1(text))) << text;
}

// The rounding has to match printf, but the decimal sign must not follow the C locale as printf's
// does. The locale object has to live until the last comparison.
TEST(FormatFixed, RoundsAsPrintfAndAlwaysWritesAPoint)
{
    const vorela::testing::CommaDecimalLocale german;
    if (!german.available())
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    // This control shows that the comma locale is really in force; without it the points found
    // below would prove nothing.
    char printed[32];
    std::snprintf(printed, sizeof printed, "%.1f", 2.5);
    ASSERT_STREQ(printed, "2,5") << "the C library writes commas under this locale";

    // Other edges: 99.96 carries into a new digit and becomes "100.0", -0.04 rounds to zero but
    // keeps its sign, and 1234567.891 gets no thousands separators.
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {200.0 / 3.0, 1, "66.7"},
        {0, 1, "0.0"},
        {100, 1, "100.0"},
        {6.25, 1, "6.2"}, // an exact tie goes to the even digit
        {6.35, 1, "6.3"}, // 6.35 is a little less in binary
        {99.96, 1, "100.0"},
        {-0.04, 1, "-0.0"},
        {1234567.891, 2, "1234567.89"},
        {2.5, 0, "2"},
        {std::nan(""), 1, "nan"},
        {-std::numeric_limits<double>::infinity(), 1, "-inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFixed(c.value, c.decimals).toStdString(), c.text) << c.value;
}
