#include <gtest/gtest.h>

#include "controls/ZoneSlopeBarMath.h"

namespace {

ZoneSlopeState Bar(int zb, int zt, int bse, int tss) {
    return {0, 127, 0, 128, 10.0f, zb, zt, bse, tss};
}

TEST(ZoneSlopeBarMath, PressPicksTheEdge) {
    const struct {
        ZoneSlopeState bar;
        int mx;
        int code, value;
    } cases[] = {
        {Bar(0, 127, 0, 127), 64, kZoneTop, 64},        // nearer the top half
        {Bar(0, 127, 0, 127), 62, kZoneBottom, 62},     // below the middle 63
        {Bar(20, 100, 40, 80), 77, kTopSlopeStart, 77}, // within 3 pixels
        {Bar(20, 100, 40, 80), 76, kZoneTop, 76},       // 4 pixels is not close
        {Bar(20, 100, 40, 80), 43, kBottomSlopeEnd, 43},
        {Bar(20, 100, 40, 80), 36, kZoneBottom, 36}, // far from every edge, below the middle
        {Bar(20, 100, 40, 80), 98, kZoneTop, 98},
        {Bar(20, 100, 20, 80), 21, kZoneBottom, 21}, // the zone edge wins over the slope
        {Bar(20, 100, 40, 80), 300, kZoneTop, 127},  // clamped value
    };
    for (const auto& c : cases) {
        ZoneSlopeDrag drag;
        int value = -1;
        ZoneSlopePress(c.bar, c.mx, drag, value);
        EXPECT_EQ(drag.code, c.code) << c.mx;
        EXPECT_EQ(value, c.value) << c.mx;
    }
}

TEST(ZoneSlopeBarMath, ShiftDragIsATenthOfAValuePerPixel) {
    const ZoneSlopeState bar = Bar(0, 127, 0, 127);
    ZoneSlopeDrag drag;
    int value = 0;
    ZoneSlopePress(bar, 64, drag, value);
    std::vector<int> reportedAt;
    for (int x = 65; x <= 90; ++x) {
        if (ZoneSlopeMove(bar, drag, x, true, 0.1, value))
            reportedAt.push_back(x - 64);
    }
    EXPECT_EQ(reportedAt, (std::vector<int>{5, 15, 25}));
    EXPECT_EQ(value, 67);
    // No movement reports nothing; values are not clamped while dragging.
    EXPECT_FALSE(ZoneSlopeMove(bar, drag, 90, false, 1.0, value));
    EXPECT_TRUE(ZoneSlopeMove(bar, drag, 200, false, 1.0, value));
    EXPECT_EQ(value, 67 + 110);
}

} // namespace
