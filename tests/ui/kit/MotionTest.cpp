/*
 * Checks how spring parameters become the overshoot and duration of an ordinary easing curve, and
 * that a single shared switch governs animation. The spring tests call static functions and depend
 * on nothing else. The switch test changes the process-wide Motion object and therefore has to put
 * its setting back.
 */
#include "Motion.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

using vorela::Motion;

namespace {

// Peak of Qt's OutBack curve with overshoot s, found by sampling.
double outBackPeak(double s)
{
    // The loop leaves out the curve's final + 1, so the result is the height above the end value:
    // 0.1 means ten per cent past it. With s = 0 the curve never passes its end and the peak stays
    // 0.
    double peak = 0;
    for (int i = 0; i <= 10000; ++i) {
        const double t = i / 10000.0 - 1;
        peak = std::max(peak, (s + 1) * t * t * t + s * t * t);
    }
    return peak;
}

TEST(KitMotion, OvershootMatchesTheSpringsPeak)
{
    // The peaks agree with exp(-πd / √(1 - d²)) for damping d: 0.6 gives exp(-2.356) = 0.0948.
    // From damping 1 upwards a spring does not overshoot.
    const struct {
        double damping;
        double peak;
    } cases[] = {
        {0.6, 0.0948}, {0.7, 0.0460}, {0.8, 0.0152},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Motion::springPeakFraction(c.damping), c.peak, 1e-3) << c.damping;
        EXPECT_NEAR(outBackPeak(Motion::springOvershoot(c.damping)), c.peak, 1e-3) << c.damping;
    }
    EXPECT_EQ(Motion::springOvershoot(1.0), 0);
    EXPECT_EQ(Motion::springOvershoot(1.5), 0);
}

TEST(KitMotion, DurationsFollowResponseAndDamping)
{
    // A stiffer spring (shorter response) settles sooner; more damping settles sooner.
    EXPECT_LT(Motion::springDuration(0.2, 0.8), Motion::springDuration(0.4, 0.8));
    EXPECT_LT(Motion::springDuration(0.3, 0.7), Motion::springDuration(0.3, 0.6));
    // The response is in seconds and the result in milliseconds. A response of 0 gives 0 and is
    // not raised to the lower bound checked below.
    EXPECT_EQ(Motion::springDuration(0.3, 1.0), 300);
    EXPECT_EQ(Motion::springDuration(0, 0.6), 0);
    EXPECT_GE(Motion::springDuration(0.3, 0.0), 50);
    EXPECT_LE(Motion::springDuration(5.0, 0.1), 2000);
    EXPECT_EQ(Motion::easeDuration(0.2), 200);
    EXPECT_EQ(Motion::easeDuration(-1), 0);
}

TEST(KitMotion, OneSwitchTurnsAnimationOff)
{
    Motion* motion = Motion::instance();
    EXPECT_EQ(Motion::create(nullptr, nullptr), motion);
    const bool before = motion->animationsEnabled();
    QSignalSpy changed(motion, &Motion::animationsEnabledChanged);
    motion->setAnimationsEnabled(!before);
    motion->setAnimationsEnabled(!before);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(motion->animationsEnabled(), !before);
    // The object outlives this test, so later tests would otherwise run with the switch flipped.
    motion->setAnimationsEnabled(before);
}

} // namespace
