// The arithmetic of the rotary controls and the wheel, as numbers: where a
// pointer lies on an arc, turns between two points, frames of a strip, select
// positions and the step alignment of vertical drags.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "hfc/HfcKnobMath.h"
#include "hfc/HfcKnobMode.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A 41 x 41 control: the centre is (20, 20).
TEST(KnobMath, ContinuousKnobFractionAroundTheArc) {
    const HfcKnobArc arc = HfcContinuousKnobArc();
    EXPECT_NEAR(arc.gapHalf, 24.0 * kPi / 180.0, 1e-9);
    struct Case {
        int x, y;
        double fraction;
        const char* where;
    } cases[] = {
        {20, 0, 156.0 / 312.0, "straight above"},
        {40, 20, 1.0 - 66.0 / 312.0, "right"},
        {0, 20, 1.0 - 246.0 / 312.0, "left"},
        {12, 38, 0.0, "just past the start, in the gap"},
        {10, 39, 0.0, "just before the start"},
        {17, 40, 0.0, "left half of the gap"},
        {20, 40, 0.0, "straight below"},
        {20, 21, 0.0, "straight below, next to the centre"},
        {23, 40, 1.0, "right half of the gap"},
        {28, 38, 1.0, "just before the end, in the gap"},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(HfcKnobAbsoluteFraction(arc, c.x, c.y, 41, 41), c.fraction, 0.015) << c.where;
    // The gap answers the ends exactly, and the arc stays within them.
    EXPECT_EQ(HfcKnobAbsoluteFraction(arc, 20, 40, 41, 41), 0.0);
    EXPECT_EQ(HfcKnobAbsoluteFraction(arc, 23, 40, 41, 41), 1.0);
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 41; ++x) {
            const double f = HfcKnobAbsoluteFraction(arc, x, y, 41, 41);
            ASSERT_GE(f, 0.0) << x << "," << y;
            ASSERT_LE(f, 1.0) << x << "," << y;
        }
}

TEST(KnobMath, SelectArcsWithAndWithoutLength) {
    // No length (start and sweep 0): the upper half is the end, the rest the
    // start, the positive x axis included.
    const HfcKnobArc none = HfcKnobArc::FromDegrees(0.0, 0.0);
    EXPECT_EQ(none.scale, 0.0);
    struct Case {
        int x, y;
        int position;
    } noneCases[] = {{20, 0, 11}, {0, 20, 11}, {39, 10, 11}, {40, 20, 0}, {20, 40, 0}, {5, 30, 0}};
    for (const Case& c : noneCases)
        EXPECT_EQ(HfcSelectKnobPosition(HfcKnobAbsoluteFraction(none, c.x, c.y, 41, 41), 12),
                  c.position)
            << c.x << "," << c.y;

    // Counter-clockwise over the upper half.
    const HfcKnobArc upper = HfcKnobArc::FromDegrees(0.0, 180.0);
    EXPECT_NEAR(HfcKnobAbsoluteFraction(upper, 40, 20, 41, 41), 0.0, 1e-9);
    EXPECT_NEAR(HfcKnobAbsoluteFraction(upper, 20, 0, 41, 41), 0.5, 1e-9);
    EXPECT_NEAR(HfcKnobAbsoluteFraction(upper, 0, 20, 41, 41), 1.0, 1e-9);
    EXPECT_EQ(HfcKnobAbsoluteFraction(upper, 5, 30, 41, 41), 1.0);  // gap next to the end
    EXPECT_EQ(HfcKnobAbsoluteFraction(upper, 35, 30, 41, 41), 0.0); // gap next to the start
}

TEST(KnobMath, RelativeTurnIsClockwisePositiveAcrossTheTop) {
    struct Case {
        int x0, y0, x1, y1;
        double degrees;
    } cases[] = {
        {20, 0, 40, 20, 90.0},                            // top to right
        {40, 20, 20, 0, -90.0},                           // back
        {30, 40, 10, 40, 53.13},                          // along the bottom, clockwise
        {10, 40, 30, 40, -53.13}, {10, 0, 30, 0, 53.13},  // across the top, clockwise
        {30, 0, 10, 0, -53.13},   {0, 20, 40, 20, 180.0}, // half a turn through the top
    };
    for (const Case& c : cases)
        EXPECT_NEAR(HfcKnobRelativeTurn(c.x0, c.y0, c.x1, c.y1, 40, 40) * 180.0 / kPi, c.degrees,
                    0.01)
            << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;

    // 300 degrees cover the range; a quarter turn of 0 .. 127 is 38 steps.
    EXPECT_EQ(HfcKnobTurnDelta(0, 127, kPi / 2), 38);
    EXPECT_EQ(HfcKnobTurnDelta(0, 127, -kPi / 2), -38);
    EXPECT_EQ(HfcKnobTurnDelta(0, 10, 0.05), 0);
    // Select knobs: half the turn, a third of that on arcs beyond 90 degrees
    // clockwise.
    EXPECT_DOUBLE_EQ(HfcSelectKnobTurnFraction(HfcKnobArc::FromDegrees(0, 0), 1.0), 0.5);
    EXPECT_DOUBLE_EQ(HfcSelectKnobTurnFraction(HfcKnobArc::FromDegrees(225, -45), 1.0), 0.5);
    EXPECT_DOUBLE_EQ(HfcSelectKnobTurnFraction(HfcKnobArc::FromDegrees(225, -270), 1.0),
                     0.5 * 0.333);
}

TEST(KnobMath, SelectPositions) {
    struct Case {
        double fraction;
        int positions, position;
    } cases[] = {
        {0.0, 12, 0},  {-0.3, 12, 0}, {0.5, 12, 5}, {0.51, 12, 6}, {1.0, 12, 11},
        {2.0, 12, 11}, {1.0, 1, 0},   {0.7, 0, 0},  {1.0, 2, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HfcSelectKnobPosition(c.fraction, c.positions), c.position)
            << c.fraction << " of " << c.positions;
    EXPECT_EQ(HfcSelectKnobPosition(std::numeric_limits<double>::quiet_NaN(), 12), 0);
}

TEST(KnobMath, FramesOfAStrip) {
    struct Case {
        int value, minimum, maximum, frames, mapping, frame;
    } cases[] = {
        // Proportional: scaled by the maximum.
        {0, 0, 127, 128, 0, 0},
        {64, 0, 127, 128, 0, 64},
        {127, 0, 127, 128, 0, 127},
        // A maximum of 0 or a strip of one frame shows frame 0.
        {0, 0, 0, 128, 0, 0},
        {5, -10, 0, 128, 0, 0},
        {64, 0, 127, 1, 0, 0},
        {64, 0, 127, 0, 0, 0},
        // Range mapping: equal parts of the range.
        {40, 40, 300, 127, 1, 0},
        {300, 40, 300, 127, 1, 126},
        {-64, -64, 63, 128, 1, 0},
        {63, -64, 63, 128, 1, 127},
        {0, 1, 0, 128, 1, 0}, // an empty range
    };
    for (const Case& c : cases)
        EXPECT_EQ(HfcKnobFrame(c.value, c.minimum, c.maximum, c.frames, c.mapping), c.frame)
            << c.value << " in " << c.minimum << ".." << c.maximum << " over " << c.frames
            << " mapping " << c.mapping;

    // The tempo knob: 40 .. 300 around 120 over 127 frames.
    struct NonLinear {
        int value, frame;
    } tempo[] = {{40, 0}, {80, 31}, {119, 61}, {120, 63}, {210, 94}, {300, 125}};
    for (const NonLinear& c : tempo)
        EXPECT_EQ(HfcNonLinearKnobFrame(c.value, 40, 300, 120, 127), c.frame) << c.value;

    // The wheels: 0 .. 1270 over 128 frames.
    EXPECT_EQ(HfcWheelFrame(0, 0, 1270, 128), 0);
    EXPECT_EQ(HfcWheelFrame(640, 0, 1270, 128), 64);
    EXPECT_EQ(HfcWheelFrame(1270, 0, 1270, 128), 127);
}

TEST(KnobMath, LinearDragStepsLandOnTheGrid) {
    struct Case {
        int accumulator, lastY, y, step;
        bool fine;
        int result;
    } cases[] = {
        {7, 100, 99, 5, false, 10},
        {7, 100, 101, 5, false, 5},
        {7, 100, 99, 5, true, 8},
        {7, 100, 101, 5, true, 6},
        {10, 100, 97, 5, false, 25},   // on the grid already
        {10, 100, 100, 5, false, 10},  // no movement
        {645, 50, 49, 10, false, 650}, // the pitch wheel
        {645, 50, 51, 10, false, 640},
        {-7, 100, 99, 5, false, -5}, // below zero the grid holds the same way
        {-7, 100, 101, 5, false, -10},
        {-10, 100, 101, 5, false, -15},
        {7, 100, 90, 0, false, 7}, // no step, no movement
    };
    for (const Case& c : cases)
        EXPECT_EQ(HfcLinearDragAccumulate(c.accumulator, c.lastY, c.y, c.step, c.fine), c.result)
            << c.accumulator << " from " << c.lastY << " to " << c.y << " step " << c.step;
}

TEST(KnobMath, TheKnobModeIsLinearUntilSet) {
    EXPECT_EQ(HfcGetKnobMode(), kHfcKnobLinear);
    HfcSetKnobMode(kHfcKnobCircular);
    EXPECT_EQ(HfcGetKnobMode(), kHfcKnobCircular);
    HfcSetKnobMode(kHfcKnobLinear);
}

} // namespace
