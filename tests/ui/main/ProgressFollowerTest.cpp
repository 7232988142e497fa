/*
 * Tests how the drawn progress follows its target: a change too small to see, or as large as a
 * regular tick, lands at once, and a larger one eases over a duration. The decision is checked as
 * a table on the static function eases(), the movement on a real follower. Animation time comes
 * from a driver that the tests step by hand, so values part of the way through can be checked. The
 * rest covers a new target during an easing, animations switched off and progress outside its
 * range.
 */
#include "Motion.h"
#include "ProgressFollower.h"

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>

using namespace vorela;

namespace {

// Animation time that moves only when the test says so.
class ManualAnimationDriver : public QAnimationDriver {
public:
    // Installing replaces the source of animation time for the whole thread, so the destructor has
    // to take it out again.
    ManualAnimationDriver() { install(); }
    ~ManualAnimationDriver() override { uninstall(); }

    // Moves in frames of at most 10 milliseconds, the last one taking what is left: 25 becomes 10,
    // 10 and 5.
    void advanceBy(int msecs)
    {
        QCoreApplication::processEvents(); // animations start on the next turn of the loop
        for (int step = 0; step < msecs; step += 10) {
            // Raised before advance(), which makes the animations read elapsed().
            m_elapsed += std::min(10, msecs - step);
            advance();
        }
    }
    qint64 elapsed() const override { return m_elapsed; }

private:
    qint64 m_elapsed = 0;
};

// The ring at its smallest: 240 across with 6-pixel lines.
const double ringExtent = std::numbers::pi * 234;

// from and to are shares of the whole progress, and extent is its length in pixels. regularStep is
// the size of one tick, or 0 when there is none; duration is in seconds.
struct DecisionCase {
    const char* what;
    double from, to, extent, regularStep;
    bool animationsEnabled;
    double duration;
    bool eases;
};

void PrintTo(const DecisionCase& c, std::ostream* os)
{
    *os << c.what;
}

class ProgressFollowerDecision : public ::testing::TestWithParam<DecisionCase> {};

// The change times the extent gives the distance on screen, and the rows at 1.9 and 2.1 pixels
// close in on the limit.
TEST_P(ProgressFollowerDecision, EasesOnlyChangesThatShow)
{
    const DecisionCase& c = GetParam();
    EXPECT_EQ(ProgressFollower::eases(c.from, c.to, c.extent, ProgressFollower::defaultJumpPixels, c.regularStep,
                                      c.duration, c.animationsEnabled),
              c.eases);
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// On the small ring, about 735 pixels round, a second of 25 minutes moves half a pixel and lands.
// On the large one, about 1291 round, a sixtieth moves some 21.5 pixels: it lands when it is
// announced as the regular step, and eases without that or when two ticks come together.
// Switched-off animations, no duration, and an extent of zero or NaN each rule out easing, however
// far the change goes.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgressFollowerDecision,
    ::testing::Values(
        DecisionCase{"a second of a 25-minute period on the small ring", 0.3, 0.3 + 1.0 / 1500, ringExtent, 0, true,
                     1, false},
        DecisionCase{"1.9 pixels", 0.3, 0.3 + 1.9 / ringExtent, ringExtent, 0, true, 1, false},
        DecisionCase{"2.1 pixels", 0.3, 0.3 + 2.1 / ringExtent, ringExtent, 0, true, 1, true},
        DecisionCase{"a reset", 0.4, 0, ringExtent, 1.0 / 1500, true, 1, true},
        DecisionCase{"a completion back to the start", 1, 0, ringExtent, 1.0 / 300, true, 1, true},
        DecisionCase{"a second of a 25-minute period across a 600-pixel bar", 0.5, 0.5 + 1.0 / 1500, 600, 0, true, 1,
                     false},
        DecisionCase{"a second of a 5-minute break across a 600-pixel bar, as a tick", 0.5, 0.5 + 1.0 / 300, 600,
                     1.0 / 300, true, 1, false},
        DecisionCase{"a second of a 1-minute break on the large ring, as a tick", 0.5, 0.5 + 1.0 / 60,
                     std::numbers::pi * 411, 1.0 / 60, true, 1, false},
        DecisionCase{"the same step without the tick", 0.5, 0.5 + 1.0 / 60, std::numbers::pi * 411, 0, true, 1, true},
        DecisionCase{"two ticks at once", 0.5, 0.5 + 2.0 / 60, std::numbers::pi * 411, 1.0 / 60, true, 1, true},
        DecisionCase{"animations off", 0.4, 0, ringExtent, 0, false, 1, false},
        DecisionCase{"no duration", 0.4, 0, ringExtent, 0, true, 0, false},
        DecisionCase{"before layout", 0.4, 0, 0, 0, true, 1, false},
        DecisionCase{"an extent that is no number", 0.4, 0, nan, 0, true, 1, false}));

class ProgressFollowerTest : public ::testing::Test {
protected:
    // Sets the extent first, so that the later changes have a length to be measured by.
    ProgressFollowerTest()
    {
        follower.setExtent(ringExtent);
        follower.setTarget(0.5);
    }
    // The motion setting is shared by the whole process; a test that turns it off must not leave
    // it so for the next.
    ~ProgressFollowerTest() override { Motion::instance()->setAnimationsEnabled(true); }

    // Before the follower, so the driver is still installed when the follower is destroyed.
    ManualAnimationDriver driver;
    ProgressFollower follower;
};

TEST_F(ProgressFollowerTest, TheFirstValueIsShownAsItStands)
{
    EXPECT_EQ(follower.value(), 0.5);
    EXPECT_FALSE(follower.animating());
}

TEST_F(ProgressFollowerTest, ATickLandsAtOnceAndLeavesNothingRunning)
{
    QSignalSpy values(&follower, &ProgressFollower::valueChanged);
    QSignalSpy animating(&follower, &ProgressFollower::animatingChanged);
    for (int second = 1; second <= 3; ++second) {
        follower.setTarget(0.5 + second / 1500.0);
        EXPECT_EQ(follower.value(), 0.5 + second / 1500.0);
        EXPECT_FALSE(follower.animating());
    }
    // Gives a stray animation a full second to show itself; the count stays at one change per
    // tick.
    driver.advanceBy(1000);
    EXPECT_EQ(values.count(), 3);
    EXPECT_EQ(animating.count(), 0);
}

TEST_F(ProgressFollowerTest, AResetEasesInAndOutOverTheDurationThenStops)
{
    QSignalSpy animating(&follower, &ProgressFollower::animatingChanged);
    follower.setTarget(0);
    EXPECT_TRUE(follower.animating());
    // No animation time has passed yet, so the value still stands at its start.
    EXPECT_EQ(follower.value(), 0.5);

    driver.advanceBy(100);
    const double early = follower.value();
    // A steady movement would be at exactly 0.45 after a tenth of the time.
    EXPECT_GT(early, 0.45); // slow out of the start
    driver.advanceBy(400);
    EXPECT_NEAR(follower.value(), 0.25, 0.02); // halfway in time, halfway in value
    // Brings the total to 1020 milliseconds, past the one-second duration, so the value is exactly
    // the target.
    driver.advanceBy(520);
    EXPECT_EQ(follower.value(), 0.0);
    EXPECT_FALSE(follower.animating());
    // Once for the start and once for the end.
    EXPECT_EQ(animating.count(), 2);
}

TEST_F(ProgressFollowerTest, AChangeDuringAnEasingContinuesFromWhereItStands)
{
    follower.setTarget(0);
    driver.advanceBy(500);
    const double midway = follower.value();
    follower.setTarget(1.0 / 1500); // the next period's first tick
    EXPECT_TRUE(follower.animating());
    // The new target must not make the drawn value jump, neither back to the start nor on to the
    // old target.
    EXPECT_EQ(follower.value(), midway);
    // Long enough for a whole duration counted from the new target.
    driver.advanceBy(1100);
    EXPECT_EQ(follower.value(), 1.0 / 1500);
    EXPECT_FALSE(follower.animating());
}

TEST_F(ProgressFollowerTest, WithAnimationsOffEveryChangeLandsAtOnce)
{
    follower.setTarget(0.1);
    ASSERT_TRUE(follower.animating());
    // Switching animations off ends a running easing at its target instead of leaving it halfway.
    Motion::instance()->setAnimationsEnabled(false);
    EXPECT_FALSE(follower.animating());
    EXPECT_EQ(follower.value(), 0.1);
    follower.setTarget(0.9);
    EXPECT_FALSE(follower.animating());
    EXPECT_EQ(follower.value(), 0.9);
}

TEST_F(ProgressFollowerTest, ProgressOutsideZeroToOneDrawsAsItsNearestEnd)
{
    // Without animations each value can be read right after it is set.
    Motion::instance()->setAnimationsEnabled(false);
    follower.setTarget(1.7);
    EXPECT_EQ(follower.value(), 1.0);
    follower.setTarget(-0.2);
    EXPECT_EQ(follower.value(), 0.0);
    // NaN has no nearest end; it draws as zero.
    follower.setTarget(nan);
    EXPECT_EQ(follower.value(), 0.0);
}

} // namespace
