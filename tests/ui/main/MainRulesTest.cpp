/*
 * Checks the arithmetic behind the main window: sizes that scale with the window, the scale that
 * fits a box into a circle, the colours of the timer modes, and the figures shown as statistics.
 * Size cases name one of three formulas by Kind; size() calls the matching Sizing function and
 * SizingTest compares the result exactly. The groups of cases then run that one test body over
 * different layouts and over extents that are zero, negative or not finite. The functions are
 * called statically with plain values, so no window or timer is needed.
 */
#include "MainRules.h"
#include "Sizing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

using namespace vorela;

namespace {

// atLeast is the larger of floor and factor · extent, atMost the smaller of cap and factor ·
// extent, and capped applies both bounds. The field a formula does not use is 0 in the tables.
enum class Kind { atLeast, capped, atMost };

struct SizeCase {
    const char* what;
    Kind kind;
    double floor; // unused by atMost
    double cap;   // unused by atLeast
    double factor;
    double extent;
    double expected;
};

void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.what << " at " << c.extent;
}

double size(const SizeCase& c)
{
    switch (c.kind) {
    case Kind::atLeast:
        return Sizing::atLeast(c.floor, c.factor, c.extent);
    case Kind::capped:
        return Sizing::capped(c.floor, c.cap, c.factor, c.extent);
    case Kind::atMost:
        return Sizing::atMost(c.cap, c.factor, c.extent);
    }
    // Reached only by a value outside Kind. NaN compares unequal to everything, itself included,
    // so such a case fails instead of passing by chance.
    return NAN;
}

// The scale is the circle's diameter over the box's diagonal, and never more than 1, so a box is
// not enlarged. A box of 240 by 320 has a diagonal of 400; with a diameter of 200 the scale is
// 0.5. An empty box, a radius of 0 and sizes that are not finite give 1, which leaves the box as
// it is.
TEST(SizingFitInCircle, ShrinksABoxUntilItsCornersAreInsideTheCircle)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        double width, height, radius, expected;
    } cases[] = {
        {"fits already", 60, 80, 100, 1.0},
        {"corners on the circle", 120, 160, 100, 1.0},
        {"twice too wide a diagonal", 240, 320, 100, 0.5},
        {"a flat box", 400, 0, 100, 0.5},
        {"no box", 0, 0, 100, 1.0},
        {"no circle", 240, 320, 0, 1.0},
        {"a size that is no number", NAN, 320, 100, 1.0},
        {"an endless circle", 240, 320, inf, 1.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Sizing::fitInCircle(c.width, c.height, c.radius), c.expected) << c.what;
}

class SizingTest : public ::testing::TestWithParam<SizeCase> {};

// Exact equality: the sizes land on whole pixels where the layout expects them.
TEST_P(SizingTest, GivesTheLayoutsWorkedSizes)
{
    EXPECT_EQ(size(GetParam()), GetParam().expected);
}

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// At 800 most sizes rest on their floor, as 0.28 · 800 = 224 is below 240; the time text is
// already between its bounds with 88. At 1500 the factors take over, and the time text stops at
// its cap because 0.11 · 1500 = 165 exceeds 120.
INSTANTIATE_TEST_SUITE_P(
    FullLayout, SizingTest,
    ::testing::Values(SizeCase{"ring", Kind::atLeast, 240, 0, 0.28, 800, 240},
                      SizeCase{"ring line", Kind::atLeast, 6, 0, 0.006, 800, 6},
                      SizeCase{"time text", Kind::capped, 72, 120, 0.11, 800, 88},
                      SizeCase{"control", Kind::atLeast, 56, 0, 0.06, 800, 56},
                      SizeCase{"pill text", Kind::atLeast, 14, 0, 0.016, 800, 14},
                      SizeCase{"ring", Kind::atLeast, 240, 0, 0.28, 1500, 420},
                      SizeCase{"ring line", Kind::atLeast, 6, 0, 0.006, 1500, 9},
                      SizeCase{"time text", Kind::capped, 72, 120, 0.11, 1500, 120},
                      SizeCase{"control", Kind::atLeast, 56, 0, 0.06, 1500, 90},
                      SizeCase{"pill text", Kind::atLeast, 14, 0, 0.016, 1500, 24}));

// Some sizes follow the width of 1000 and others the height of 700, and mixing them up changes the
// result: the factor 0.008 gives 8 for the gap between icon and title, but only 5.6, raised to the
// floor of 6, for the spacing.
INSTANTIATE_TEST_SUITE_P(
    StatCardAt1000x700, SizingTest,
    ::testing::Values(SizeCase{"icon", Kind::atLeast, 12, 0, 0.014, 1000, 14},
                      SizeCase{"title", Kind::atLeast, 11, 0, 0.013, 1000, 13},
                      SizeCase{"value", Kind::atLeast, 18, 0, 0.022, 1000, 22},
                      SizeCase{"subtitle", Kind::atLeast, 10, 0, 0.012, 1000, 12},
                      SizeCase{"horizontal padding", Kind::atLeast, 12, 0, 0.015, 1000, 15},
                      SizeCase{"vertical padding", Kind::atLeast, 8, 0, 0.01, 700, 8},
                      SizeCase{"spacing", Kind::atLeast, 6, 0, 0.008, 700, 6},
                      SizeCase{"icon to title", Kind::atLeast, 6, 0, 0.008, 1000, 8},
                      SizeCase{"radius", Kind::atLeast, 8, 0, 0.01, 1000, 10}));

// At 320 the caps decide all three sizes, for example 0.25 · 320 = 80 held to 60. Only the
// narrower panel exercises the factor, with 0.25 · 200 = 50.
INSTANTIATE_TEST_SUITE_P(
    CompactAt320, SizingTest,
    ::testing::Values(SizeCase{"time", Kind::atMost, 0, 60, 0.25, 320, 60},
                      SizeCase{"clock", Kind::atMost, 0, 48, 0.2, 320, 48},
                      SizeCase{"date", Kind::atMost, 0, 12, 0.08, 320, 12},
                      SizeCase{"time in a narrower panel", Kind::atMost, 0, 60, 0.25, 200, 50}));

// A layout that has not measured yet (0, NaN) or reports nonsense stays at the floor, or at 0
// for a size with only a cap; it never grows without bound.
INSTANTIATE_TEST_SUITE_P(
    UnusableExtents, SizingTest,
    ::testing::Values(SizeCase{"ring before layout", Kind::atLeast, 240, 0, 0.28, 0, 240},
                      SizeCase{"ring at NaN", Kind::atLeast, 240, 0, 0.28, nan, 240},
                      SizeCase{"ring at infinity", Kind::atLeast, 240, 0, 0.28, inf, 240},
                      SizeCase{"ring at a negative width", Kind::atLeast, 240, 0, 0.28, -900, 240},
                      SizeCase{"time at NaN", Kind::capped, 72, 120, 0.11, nan, 72},
                      SizeCase{"time at infinity", Kind::capped, 72, 120, 0.11, inf, 72},
                      SizeCase{"compact time at NaN", Kind::atMost, 0, 60, 0.25, nan, 0},
                      SizeCase{"compact time at a negative width", Kind::atMost, 0, 60, 0.25, -320, 0}));

TEST(Sizing, SizesSitOnTheIntendedPixelNotJustBelowIt)
{
    // 0.29 · 100 is 28.999999999999996 in doubles; an integer font size would read 28.
    EXPECT_EQ(int(Sizing::atLeast(10, 0.29, 100)), 29);
    EXPECT_EQ(Sizing::atLeast(1, 0.0012, 2500), 3.0);
    // Fractions the layout asks for stay.
    EXPECT_DOUBLE_EQ(Sizing::atLeast(0.5, 0.0006, 1000), 0.6);
    // Only a product that misses a whole number by rounding error may be moved onto it. 7.007 is a
    // real fraction close to 7 and has to stay, so widening that tolerance too far would break
    // this line.
    EXPECT_DOUBLE_EQ(Sizing::atLeast(6, 0.007, 1001), 7.007);
}

struct ColorCase {
    TimerMode mode;
    double red, green, blue;
};

class ModeColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ModeColorTest, IsTheModesOpaqueSrgbColour)
{
    const ColorCase& c = GetParam();
    const QColor color = MainRules::modeColor(c.mode);
    // redF and its siblings convert from other colour models, so the channel checks alone would
    // also accept a colour stored as HSV.
    EXPECT_EQ(color.spec(), QColor::Rgb);
    // The tolerance allows for QColor's 16-bit channels, whose steps are about 0.000015, but not
    // for 8-bit ones: 0.5 stored as 128 of 255 is off by about 0.002.
    EXPECT_NEAR(color.redF(), c.red, 1e-4);
    EXPECT_NEAR(color.greenF(), c.green, 1e-4);
    EXPECT_NEAR(color.blueF(), c.blue, 1e-4);
    EXPECT_EQ(color.alpha(), 255);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeColorTest,
                         ::testing::Values(ColorCase{TimerMode::focus, 0.5, 0.3, 0.9},
                                           ColorCase{TimerMode::shortBreak, 0.9, 0.5, 0.7},
                                           ColorCase{TimerMode::longBreak, 0.3, 0.6, 0.9}));

struct StatsCase {
    qint64 today, streak, minutes;
    bool shows;
};

class HasStatsToShowTest : public ::testing::TestWithParam<StatsCase> {};

// Any one of the three is enough. The minutes count from 60 because below that totalHoursText
// would still show "0h"; 59 minutes alone therefore show nothing.
TEST_P(HasStatsToShowTest, NeedsAPeriodTodayAStreakOrAnHour)
{
    const StatsCase& c = GetParam();
    EXPECT_EQ(MainRules::hasStatsToShow(c.today, c.streak, c.minutes), c.shows)
        << c.today << " today, streak " << c.streak << ", " << c.minutes << " min";
}

INSTANTIATE_TEST_SUITE_P(Table, HasStatsToShowTest,
                         ::testing::Values(StatsCase{0, 0, 0, false}, StatsCase{0, 0, 59, false},
                                           StatsCase{0, 0, 60, true}, StatsCase{0, 0, 125, true},
                                           StatsCase{1, 0, 0, true}, StatsCase{0, 1, 0, true},
                                           StatsCase{3, 2, 200, true}));

// Integer division by four: 13 periods make 3 cycles, and the one left over is not shown as a part
// of a cycle.
TEST(MainRules, CyclesAreWholeGroupsOfFour)
{
    for (const auto& [today, cycles] : {std::pair<qint64, qint64>{0, 0}, {3, 0}, {4, 1}, {7, 1}, {8, 2}, {13, 3}})
        EXPECT_EQ(MainRules::cycles(today), cycles) << today;
}

// Minutes are divided by 60 and the rest is dropped, not rounded: 125 minutes read "2h", and 59
// still read "0h". Hours are not carried into days, so 6000 minutes read "100h".
TEST(MainRules, TotalHoursDropTheRemainder)
{
    EXPECT_EQ(MainRules::totalHoursText(0), QStringLiteral("0h"));
    EXPECT_EQ(MainRules::totalHoursText(59), QStringLiteral("0h"));
    EXPECT_EQ(MainRules::totalHoursText(60), QStringLiteral("1h"));
    EXPECT_EQ(MainRules::totalHoursText(125), QStringLiteral("2h"));
    EXPECT_EQ(MainRules::totalHoursText(6000), QStringLiteral("100h"));
}

} // namespace
