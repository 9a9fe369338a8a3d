/*
 * Checks the whole-number heights of the LFO wave table and the screen lines made from it. Tables
 * are built with amplitude 70 and 140 steps, so the heights expected here lie between -35 and 35.
 * Samples and waveform clamping come first, then the shape curve that bends one height into
 * another, and last ComputeLfoGraphLines, which turns a table, a phase and a rectangle into
 * points.
 */
#include <gtest/gtest.h>

#include "controls/LfoGraphLines.h"
#include "controls/LfoWaveTable.h"

namespace {

// The heights pair by index with the positions in the test's `at` array, so both must keep the
// same order.
struct SampleCase {
    int waveform;
    int samples[6]; // at 0, 17, 35, 70, 105, 139
};

TEST(LfoWaveTable, SamplesOfTheDrawnWaveforms) {
    const int at[6] = {0, 17, 35, 70, 105, 139};
    // Division truncates: the saw at sample 17 is (140 - 17) x 70 / 140 = 61, and 61 - 35 = 26.
    const SampleCase cases[] = {
        {0, {0, 17, 35, 0, -35, -1}},       // triangle
        {3, {0, 24, 35, 0, -35, -2}},       // sine
        {5, {-35, -33, -26, 35, -26, -35}}, // exponential triangle
        {2, {35, 35, 35, -35, -35, -35}},   // square
        {1, {35, 26, 17, 0, -18, -35}},     // saw: (n - i) a / n - a / 2
        {20, {0, 0, 0, 0, 0, 0}},
    };
    for (const SampleCase& c : cases) {
        LfoWaveTable table(c.waveform, 70, 140, 0);
        EXPECT_EQ(table.SampleCount(), c.waveform >= 12 ? 141 : 140);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(table.GetSample(at[k]), c.samples[k])
                << "waveform " << c.waveform << " sample " << at[k];
        }
    }
}

TEST(LfoWaveTable, RandomWaveformsHaveOneMoreSampleAndStepAtTheirThresholds) {
    // m = 140 for 141 samples: Random1 holds 7a/30 below m/6 = 23, 15a/30 below 46, and
    // 4a/30 at the last sample.
    LfoWaveTable r1(12, 70, 140, 0);
    EXPECT_EQ(r1.SampleCount(), 141);
    // Multiplying first matters: 70 x 7 / 30 is 16, while 7 / 30 alone is 0 in integers. Samples
    // 22 and 23 straddle the first step, from 16 to 35.
    EXPECT_EQ(r1.GetSample(0), 70 * 7 / 30);
    EXPECT_EQ(r1.GetSample(22), 70 * 7 / 30);
    EXPECT_EQ(r1.GetSample(23), 70 * 15 / 30);
    EXPECT_EQ(r1.GetSample(139), 70 * -15 / 30);
    EXPECT_EQ(r1.GetSample(140), 70 * 4 / 30);
    // Random4 is piecewise linear: at X = 10 (sample 23) it reaches -11a/30; halfway
    // between 0 and 23 it lies halfway between 13a/30 and -11a/30.
    LfoWaveTable r4(15, 70, 140, 0);
    EXPECT_EQ(r4.GetSample(0), 70 * 13 / 30);
    EXPECT_EQ(r4.GetSample(23), 70 * -11 / 30);
    EXPECT_EQ(r4.GetSample(140), 70 * -2 / 30);
    const int y0 = 70 * 13 / 30, y1 = 70 * -11 / 30;
    // With y0 = 30 and y1 = -25, -55 x 11 / 23 truncates to -26, so the height is 4.
    EXPECT_EQ(r4.GetSample(11), y0 + (y1 - y0) * 11 / 23);
}

TEST(LfoWaveTable, WaveformIndexOutsideTheTableIsClamped) {
    LfoWaveTable above(25, 70, 140, 0), twenty(20, 70, 140, 0);
    LfoWaveTable below(-3, 70, 140, 0), triangle(0, 70, 140, 0);
    for (int i = 0; i < 141; ++i)
        EXPECT_EQ(above.GetSample(i), twenty.GetSample(i));
    for (int i = 0; i < 140; ++i)
        EXPECT_EQ(below.GetSample(i), triangle.GetSample(i));
}

TEST(LfoWaveTable, ShapeCurve) {
    LfoWaveTable table(0, 70, 140, 0);
    ASSERT_EQ(table.CurveLength(), 71);
    const int entries[5] = {0, 17, 35, 53, 70};
    const int straight[5] = {-35, -18, 0, 18, 35};
    // The curve for -99 is the one for 99 turned about its centre: entry 17 is -5 here and entry
    // 53 is 5 below. Both ends stay fixed.
    const int positive[5] = {-35, -5, 17, 31, 35};
    const int negative[5] = {-35, -31, -17, 5, 35};
    // GetCurveValue reads entry v + 35.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(table.GetCurveValue(entries[k] - 35), straight[k]);
    table.SetShape(1, 99);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(table.GetCurveValue(entries[k] - 35), positive[k]);
    table.SetShape(1, -99);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(table.GetCurveValue(entries[k] - 35), negative[k]);
    table.SetShape(2, 50); // other modes change nothing
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(table.GetCurveValue(entries[k] - 35), negative[k]);
    // Values beyond the curve read its ends; sample positions wrap by whole cycles.
    EXPECT_EQ(table.GetCurveValue(100), 35);
    EXPECT_EQ(table.GetCurveValue(-100), -35);
    EXPECT_EQ(table.GetSample(-1), table.GetSample(139));
    EXPECT_EQ(table.GetSample(140 + 17), table.GetSample(17));
}

TEST(LfoGraphLines, PhaseShiftsTheShapedLineAndRandomWaveformsIgnoreIt) {
    // The values fit phase x 70 / 36 cut toward zero: 37 gives 71.9, so 71, and -1 gives -1.9, so
    // -1.
    EXPECT_EQ(LfoPhaseOffset(36), 70);
    EXPECT_EQ(LfoPhaseOffset(-36), -70);
    EXPECT_EQ(LfoPhaseOffset(37), 71);
    EXPECT_EQ(LfoPhaseOffset(-1), -1);

    LfoWaveTable triangle(0, 70, 140, 0);
    LfoGraphLines plus, minus;
    ComputeLfoGraphLines(triangle, 0, 36, LfoPhaseOffset(36), 10, 20, 97, plus);
    ComputeLfoGraphLines(triangle, 0, -36, LfoPhaseOffset(-36), 10, 20, 97, minus);
    const int half = (97 - 20) / 2;
    for (int i = 0; i < kLfoGraphPoints; ++i) {
        // Points start one pixel right of the left edge, and heights are subtracted from the
        // middle row 20 + 38 = 58, so height 35 lands on y = 23.
        EXPECT_EQ(plus.rawLine[i].x, 11 + i);
        EXPECT_EQ(plus.rawLine[i].y, 20 + half - triangle.GetSample(i));
        // Half a cycle either way gives the same picture.
        EXPECT_EQ(plus.shapedLine[i].y, 20 + half - triangle.GetSample((i + 70) % 140));
        EXPECT_EQ(minus.shapedLine[i].y, plus.shapedLine[i].y);
    }
    EXPECT_FALSE(plus.randomPair);

    LfoGraphLines randomPhase;
    // One past 36, the phase yields two lines shifted 15 samples each way: sample 0 sits at index
    // 15 in one and at 125 in the other, since 125 + 15 wraps to 0.
    ComputeLfoGraphLines(triangle, 0, 37, LfoPhaseOffset(37), 10, 20, 97, randomPhase);
    EXPECT_TRUE(randomPhase.randomPair);
    EXPECT_EQ(randomPhase.rightShifted[15].y, 20 + half - triangle.GetSample(0));
    EXPECT_EQ(randomPhase.leftShifted[125].y, 20 + half - triangle.GetSample(0));

    LfoWaveTable random1(12, 70, 140, 0);
    LfoGraphLines r;
    ComputeLfoGraphLines(random1, 12, 37, LfoPhaseOffset(37), 10, 20, 97, r);
    EXPECT_FALSE(r.randomPair);
    for (int i = 0; i < kLfoGraphPoints; ++i) {
        EXPECT_EQ(r.shapedLine[i].y, 20 + half - random1.GetSample(i));
    }
}

} // namespace
