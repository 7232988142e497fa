/*
 * Checks the number formatting and the rules behind the quote settings: the interval slider, the
 * coverage card, the tips and the categories. The slider tests cover both directions, from a
 * pointer position to minutes and from minutes back to the fill and thumb. Fractional minutes are
 * kept for drawing but truncated for presets and the rotation period. Much of each table is edge
 * input, such as NaN, infinity, zero width and values outside the range.
 */
#include "DesignTokens.h"
#include "KitRules.h"
#include "QuoteSettingsRules.h"
#include "SettingsFormat.h"
#include "Symbols.h"
#include "engine/ModelText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using namespace vorela;
using namespace vorela::quoterules;

namespace {

// NaN fails every ordered comparison, so a plain pair of bounds checks does not catch it; the
// tables below fix what each function returns for it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(SettingsFormatTime, MinutesUnderAnHourElseHoursAndMinutes)
{
    // Hours are not rolled over into days, and negative minutes stay in the minutes form. The
    // largest qint64 still splits exactly into hours and a remainder of 7.
    const std::pair<qint64, const char*> cases[] = {
        {0, "0m"},       {45, "45m"},        {59, "59m"},          {60, "1h 0m"},
        {125, "2h 5m"},  {1439, "23h 59m"},  {6000, "100h 0m"},    {-5, "-5m"},
        {std::numeric_limits<qint64>::max(), "153722867280912930h 7m"},
    };
    for (const auto& [minutes, text] : cases)
        EXPECT_EQ(settingsformat::formatTime(minutes), QString::fromLatin1(text)) << minutes;
}

// Finite values beyond int saturate at its limits, while NaN and both infinities give 0.
// Converting any of these straight to int would be undefined behaviour.
TEST(SettingsFormatWholeNumber, TruncatesTowardZeroAndGuardsWhatIsNotFinite)
{
    const struct {
        double value;
        int expected;
    } cases[] = {
        {7.99, 7}, {-7.99, -7}, {0.5, 0}, {60, 60}, {kNaN, 0}, {kInf, 0}, {-kInf, 0},
        {1e12, INT_MAX}, {-1e12, INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(settingsformat::wholeNumber(c.value), c.expected);
    }
}

// The interval is 1 + 59 * x / width held to 1..60, so x = 100 on a width of 400 gives 1 + 14.75 =
// 15.75. With no width the sign of x decides, and 0 / 0 ends at 60 just as a NaN position does.
TEST(QuoteIntervalSlider, PositionGivesTheIntervalFromOneToSixty)
{
    const struct {
        const char* what;
        double x;
        double width;
        double expected;
    } cases[] = {
        {"leading edge", 0, 400, 1},
        {"left of the track", -30, 400, 1},
        {"middle", 200, 400, 30.5},
        {"a quarter", 100, 400, 15.75},
        {"trailing edge", 400, 400, 60},
        {"right of the track", 900, 400, 60},
        {"not a number", kNaN, 400, 60},
        {"a track of no width, on it", 0, 0, 60},
        {"a track of no width, left of it", -1, 0, 1},
        {"a track of no width, right of it", 1, 0, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(intervalFromPosition(c.x, c.width), c.expected);
    }
}

// The fill covers (interval - 1) / 59 of the track. The thumb is 20 wide and takes the same share
// of the remaining width: at 30.5 on 400 that is half of 380, or 190. Neither goes below 0, and an
// interval or width that is not finite gives 0 for both.
TEST(QuoteIntervalSlider, FillAndThumbFollowTheIntervalWithinTheTrack)
{
    const struct {
        double interval;
        double width;
        double fill;
        double thumb;
    } cases[] = {
        {1, 400, 0, 0},
        {60, 400, 400, 380},      // the thumb's trailing edge meets the track's end
        {30.5, 400, 200, 190},
        {0, 400, 0, 0},           // below the range: held at the leading edge
        {120, 400, 400, 390},     // above it: the fill stops at the end, the thumb at W - 10
        {kNaN, 400, 0, 0},
        {kInf, 400, 0, 0},
        {30, 0, 0, 0},
        {30, 8, 8 * 29.0 / 59, 0}, // narrower than the thumb: the thumb stays at the leading edge
        {30, kNaN, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " on " << c.width);
        EXPECT_DOUBLE_EQ(fillWidth(c.interval, c.width), c.fill);
        EXPECT_DOUBLE_EQ(thumbOffset(c.interval, c.width), c.thumb);
    }
}

// The interval is truncated before it is matched, so 15.99 still selects 15 but 29.999 counts as
// 29 and selects nothing. A result of 0 means no preset.
TEST(QuoteIntervalSlider, APresetIsSelectedByTheWholeMinutes)
{
    EXPECT_EQ(presets(), (QList<int>{5, 10, 15, 30}));
    const struct {
        double interval;
        int preset;
    } cases[] = {
        {5, 5}, {15, 15}, {15.99, 15}, {16, 0}, {30.5, 30}, {29.999, 0}, {1, 0}, {60, 0},
        {kNaN, 0}, {kInf, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        EXPECT_EQ(selectedPreset(c.interval), c.preset);
    }
}

TEST(QuoteIntervalSlider, WholeMinutesAndTheRotationPeriod)
{
    EXPECT_EQ(wholeMinutes(7.6), 7);
    EXPECT_EQ(wholeMinutes(kNaN), 0);
    // Truncation comes before the conversion to seconds: 7.6 minutes become 7 * 60 = 420, not 456.
    EXPECT_EQ(rotationSeconds(7.6), 420.0);
    EXPECT_EQ(rotationSeconds(15), 900.0);
    EXPECT_EQ(rotationSeconds(60), 3600.0);
    EXPECT_EQ(rotationSeconds(1e12), double(qint64(INT_MAX) * 60)); // formed without overflow
}

// The percentage is truncated, so 3 of 8 is 37 rather than 38, and it may pass 100. The fraction
// stops at 1 because it fills a bar. A total of zero or less gives 0 for both.
TEST(QuoteStatsCard, CoverageIsAWholePercentageAndZeroWithoutCategories)
{
    const struct {
        int selected;
        int total;
        int percent;
        double fraction;
    } cases[] = {
        {3, 8, 37, 0.375}, {0, 8, 0, 0}, {8, 8, 100, 1}, {1, 3, 33, 1.0 / 3}, {2, 3, 66, 2.0 / 3},
        {0, 0, 0, 0}, {3, 0, 0, 0}, {3, -8, 0, 0},
        {12, 8, 150, 1},          // more than there are: the bar stays full
        {INT_MAX, 1, INT_MAX, 1}, // no overflow on the way to a whole number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected << " of " << c.total);
        EXPECT_EQ(coveragePercent(c.selected, c.total), c.percent);
        EXPECT_DOUBLE_EQ(coverageFraction(c.selected, c.total), c.fraction);
    }
}

// The name tip needs both a name and its switch, and the categories tip at least three selected.
TEST(QuoteTips, EachTipIsMetByItsOwnSetting)
{
    EXPECT_TRUE(nameTipCompleted(QStringLiteral("Ana"), true));
    EXPECT_FALSE(nameTipCompleted(QStringLiteral("Ana"), false));
    EXPECT_FALSE(nameTipCompleted(QString(), true));

    EXPECT_FALSE(categoriesTipCompleted(0));
    EXPECT_FALSE(categoriesTipCompleted(2));
    EXPECT_TRUE(categoriesTipCompleted(3));
    EXPECT_TRUE(categoriesTipCompleted(8));

    // The range is 5 to 10 with both ends included, tested on the untruncated minutes: 10.4 fails
    // although its whole minutes are 10.
    const struct {
        double minutes;
        bool met;
    } intervals[] = {
        {4.99, false}, {5, true}, {7.6, true}, {10, true}, {10.4, false}, {10.5, false}, {kNaN, false},
    };
    for (const auto& c : intervals) {
        SCOPED_TRACE(c.minutes);
        EXPECT_EQ(intervalTipCompleted(c.minutes), c.met);
    }
}

TEST(QuoteCategories, EachHasANameAKnownSymbolAndAColour)
{
    const QList<QuoteCategory> all = ModelText::quoteCategories();
    // Stops the test on a wrong count, since the name list below expects exactly these eight in
    // this order.
    ASSERT_EQ(all.size(), 8);
    QStringList names;
    for (QuoteCategory category : all) {
        names << categoryDisplayName(category);
        SCOPED_TRACE(categoryIcon(category).toStdString());
        EXPECT_TRUE(kit::isKnownSymbol(categoryIcon(category)));
    }
    EXPECT_EQ(names, (QStringList{"Motivation", "Focus", "Productivity", "Wellness", "Success", "Creativity",
                                  "Leadership", "Wisdom"}));
    EXPECT_EQ(categoryIcon(QuoteCategory::productivity), QStringLiteral("chart.line.uptrend.xyaxis"));
    EXPECT_EQ(categoryColor(QuoteCategory::motivation), DesignTokens::accentRed());
    EXPECT_EQ(categoryColor(QuoteCategory::leadership), DesignTokens::accentCyan());
    EXPECT_EQ(categoryColor(QuoteCategory::wisdom), kit::withOpacity(DesignTokens::accentPurple(), 0.8));
}

} // namespace
