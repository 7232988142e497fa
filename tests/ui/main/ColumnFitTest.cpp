#include "ColumnFit.h"

#include <gtest/gtest.h>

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

} // namespace
