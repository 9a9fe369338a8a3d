// The value bar's arithmetic as numbers: the origin's place on the bar, the
// part a value fills, and the value a click at a bar pixel means.
#include <gtest/gtest.h>

#include <climits>

#include "controls/ValueBarGeometry.h"

namespace {

struct FillCase {
    const char* what;
    int min, max, origin, width, value;
    ValueBarFill fill;
};

TEST(ValueBarGeometry, FillsFromTheOriginTowardsTheValue) {
    const FillCase cases[] = {
        // 0..127 from the left end, 63 pixels.
        {"0 fills nothing", 0, 127, 0, 63, 0, {0, 0}},
        {"1 fills a pixel", 0, 127, 0, 63, 1, {0, 1}},
        {"64 fills half", 0, 127, 0, 63, 64, {0, 32}},
        {"127 fills the bar", 0, 127, 0, 63, 127, {0, 63}},
        // -64..64 around the centre pixel 31.
        {"0 marks the centre", -64, 64, 0, 63, 0, {31, 1}},
        {"1 fills the centre and the next", -64, 64, 0, 63, 1, {31, 2}},
        {"2 grows right", -64, 64, 0, 63, 2, {31, 2}},
        {"64 to the right end", -64, 64, 0, 63, 64, {31, 32}},
        {"-1 grows left with the centre", -64, 64, 0, 63, -1, {30, 2}},
        {"-64 from the left end to the centre", -64, 64, 0, 63, -64, {0, 32}},
        // An origin at the minimum below 0: the bar grows to the right.
        {"-12 at the left", -12, 0, -12, 63, -12, {0, 0}},
        {"-6 half", -12, 0, -12, 63, -6, {0, 32}},
        {"0 full", -12, 0, -12, 63, 0, {0, 63}},
        // An origin of its own inside an asymmetric range.
        {"origin 0 in -24..100", -24, 100, 0, 121, 0, {23, 1}},
        {"100 in -24..100", -24, 100, 0, 121, 100, {23, 98}},
        {"-24 in -24..100", -24, 100, 0, 121, -24, {0, 24}},
        // An empty range has its origin at the left.
        {"empty range", 5, 5, 5, 63, 5, {0, 0}},
        // A value outside the range (not set yet) is drawn at the nearest end.
        {"below the range", 1, 10, 1, 63, 0, {0, 0}},
        {"above the range", 1, 10, 1, 63, 99, {0, 63}},
        {"reversed range", 10, 1, 1, 63, 5, {0, 0}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ValueBarFillFor(c.value, c.min, c.max, c.origin, c.width), c.fill)
            << "start " << ValueBarFillFor(c.value, c.min, c.max, c.origin, c.width).start
            << " width " << ValueBarFillFor(c.value, c.min, c.max, c.origin, c.width).width;
    }
}

TEST(ValueBarGeometry, OriginOffsetAndSide) {
    EXPECT_EQ(ValueBarOriginOffset(0, 127, 0, 63), 0);
    EXPECT_EQ(ValueBarOriginOffset(-64, 64, 0, 63), 31);
    EXPECT_EQ(ValueBarOriginOffset(-64, 63, 0, 121), 60);
    EXPECT_EQ(ValueBarOriginOffset(7, 7, 7, 63), 0);
    // Wide ranges do not overflow.
    EXPECT_EQ(ValueBarOriginOffset(INT_MIN / 2, INT_MAX / 2, 0, 121), 60);
    EXPECT_TRUE(ValueBarOriginAtLeft(0, 0));
    EXPECT_TRUE(ValueBarOriginAtLeft(-12, -12));
    EXPECT_FALSE(ValueBarOriginAtLeft(-64, 0));
}

TEST(ValueBarGeometry, EveryValueOfASymmetricBarStaysOnTheBar) {
    for (int v = -64; v <= 64; ++v) {
        const ValueBarFill f = ValueBarFillFor(v, -64, 64, 0, 63);
        EXPECT_GE(f.start, 0) << v;
        EXPECT_LE(f.start + f.width, 63) << v;
        // The centre pixel is always part of the fill.
        EXPECT_LE(f.start, 31) << v;
        EXPECT_GT(f.start + f.width, 31) << v;
    }
}

TEST(ValueBarGeometry, ClickedPixelsGiveValuesInTheRange) {
    struct Case {
        int x, min, max, width, value;
    } cases[] = {
        {0, 0, 127, 63, 0},    {62, 0, 127, 63, 125}, {31, 0, 127, 63, 62},
        {0, -64, 64, 63, -64}, {62, -64, 64, 63, 62}, {31, -64, 64, 63, -1},
        {0, 3, 3, 63, 3},      {62, 3, 3, 63, 3},     {5, 0, 127, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueBarValueAt(c.x, c.min, c.max, c.width), c.value) << c.x << " " << c.min;
    for (int x = 0; x < 63; ++x) {
        const int v = ValueBarValueAt(x, -64, 64, 63);
        EXPECT_GE(v, -64);
        EXPECT_LE(v, 64);
    }
}

} // namespace
