#include "ColumnFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>

using namespace vorela;

namespace {

struct FitCase {
    const char* what;
    double room, fixed, flexible, flexibleFloor;
    SpacerLengths spacers;
    ColumnFit expected;
};

void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.what;
}

class ColumnFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(ColumnFitTest, SharesTheColumn)
{
    const FitCase& c = GetParam();
    const ColumnFit fit = fitColumn(c.room, c.fixed, c.flexible, c.flexibleFloor, c.spacers);
    EXPECT_DOUBLE_EQ(fit.top, c.expected.top);
    EXPECT_DOUBLE_EQ(fit.flexible, c.expected.flexible);
    EXPECT_DOUBLE_EQ(fit.bottom, c.expected.bottom);
}

// The full layout's spacers: at least 60 above and 80 below, down to 32 when short of room.
constexpr SpacerLengths spacers{60, 80, 32};
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnFitTest,
    ::testing::Values(
        // 200 to spare: the stack sits in the middle.
        FitCase{"room to spare", 700, 200, 300, 150, spacers, {100, 300, 100}},
        // 150 to spare: each spacer keeps its minimum, the upper one takes what is over.
        FitCase{"just above both minimums", 650, 200, 300, 150, spacers, {70, 300, 80}},
        FitCase{"exactly both minimums", 640, 200, 300, 150, spacers, {60, 300, 80}},
        // 70 to spare: the spacers shrink alike (0.5 of each), and the ring keeps its size.
        FitCase{"spacers give way first", 570, 200, 300, 150, spacers, {32, 300, 38}},
        FitCase{"spacers at their floor", 564, 200, 300, 150, spacers, {32, 300, 32}},
        // 40 missing past the floors: the flexible part gives it.
        FitCase{"then the flexible part", 524, 200, 300, 150, spacers, {32, 260, 32}},
        // The part stops at its floor; the spacers give the rest, to 0.
        FitCase{"then the spacers again", 382, 200, 300, 150, spacers, {16, 150, 16}},
        FitCase{"overflow", 300, 200, 300, 150, spacers, {0, 150, 0}},
        // A floor above what the part wants is the part's size.
        FitCase{"floor above the wanted size", 500, 200, 300, 400, spacers, {0, 300, 0}},
        // A spacer whose minimum is below the floor never grows to the floor.
        FitCase{"minimum below the floor", 560, 200, 300, 150, {10, 80, 32}, {10, 300, 50}},
        FitCase{"nothing measured yet", nan, nan, inf, -5, {nan, -1, inf}, {0, 0, 0}}));

struct ClearCase {
    const char* what;
    double room;
    double topAtLeast;
    ColumnFit expected;
};

void PrintTo(const ClearCase& c, std::ostream* os)
{
    *os << c.what;
}

class ColumnFitBelowTest : public ::testing::TestWithParam<ClearCase> {};

// The stack of the timer face: 200 of parts and three gaps of 32 (296 in all), a ring of 300
// that may shrink to 150; the gaps may go down to 8.
constexpr double kParts = 200 + 3 * 32;
constexpr TopClearance clearance(double topAtLeast)
{
    return {topAtLeast, 3, 32, 8};
}

TEST_P(ColumnFitBelowTest, MakesTheClearanceBelowTheTopOfTheStack)
{
    const ClearCase& c = GetParam();
    const ColumnFit fit = fitColumnBelow(c.room, kParts, 300, 150, spacers, clearance(c.topAtLeast));
    EXPECT_DOUBLE_EQ(fit.top, c.expected.top);
    EXPECT_DOUBLE_EQ(fit.flexible, c.expected.flexible);
    EXPECT_DOUBLE_EQ(fit.bottom, c.expected.bottom);
    EXPECT_DOUBLE_EQ(fit.gap, c.expected.gap);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnFitBelowTest,
    ::testing::Values(
        // The column of fitColumn already clears it.
        ClearCase{"cleared already", 796, 100, {100, 300, 100, 32}},
        // 140 spare: 60 above and 80 below.
        ClearCase{"no clearance", 736, 0, {60, 300, 80, 32}},
        // 20 more above come from the lower spacer alone.
        ClearCase{"the lower spacer gives", 736, 80, {80, 300, 60, 32}},
        // The lower spacer stops at the floor (32, top 108); then it and the gaps give 24 (of 24
        // and 3 x 24 above the gaps' floor of 8): a quarter of each.
        ClearCase{"then the gaps with it", 736, 132, {132, 300, 26, 26}},
        ClearCase{"down to the gaps' floor", 736, 204, {204, 300, 8, 8}},
        // Then the ring, down to its floor; what is still missing stays uncleared.
        ClearCase{"then the ring", 736, 254, {254, 250, 8, 8}},
        ClearCase{"uncleared past the ring's floor", 736, 500, {354, 150, 8, 8}},
        ClearCase{"nothing measured yet", nan, nan, {0, 150, 0, 32}}));

// Over a sweep of rooms and clearances: the flexible part keeps the size fitColumn gives it
// while the spacer and the gaps can make the clearance; the column never grows past its room;
// the top clears what it can.
TEST(ColumnFitBelow, KeepsTheFlexiblePartWhileTheSpacesBelowCanGiveTheClearance)
{
    for (double room = 350; room <= 1000; room += 7) {
        for (double topAtLeast = 0; topAtLeast <= 160; topAtLeast += 5) {
            SCOPED_TRACE(::testing::Message() << "room " << room << ", top at least " << topAtLeast);
            const ColumnFit plain = fitColumn(room, kParts, 300, 150, spacers);
            const ColumnFit fit = fitColumnBelow(room, kParts, 300, 150, spacers, clearance(topAtLeast));
            const double used = [](const ColumnFit& f) { return f.top + f.flexible + f.bottom + 200 + 3 * f.gap; }(fit);
            const double plainUsed = plain.top + plain.flexible + plain.bottom + kParts;
            EXPECT_NEAR(used, plainUsed, 1e-9);
            EXPECT_GE(fit.gap, 8 - 1e-9);
            EXPECT_GE(fit.bottom, 0);
            const double below = plain.bottom - std::min(plain.bottom, 8.0) + 3 * (32 - 8);
            if (topAtLeast <= plain.top + below + 1e-9) {
                EXPECT_DOUBLE_EQ(fit.flexible, plain.flexible);
                EXPECT_NEAR(fit.top, std::max(plain.top, topAtLeast), 1e-9);
            } else {
                EXPECT_LE(fit.flexible, plain.flexible);
                EXPECT_GE(fit.flexible, std::min(150.0, plain.flexible));
            }
        }
    }
}

} // namespace
