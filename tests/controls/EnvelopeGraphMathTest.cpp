#include <gtest/gtest.h>

#include "controls/EnvelopeGraphMath.h"

namespace {

const EnvelopeGeometry kLarge{140, 65, 11, 6, 0, 198, 10.0f};

TEST(EnvelopeGraphMath, PositionsOfFullTimes) {
    GraphPoint points[6];
    for (int i = 0; i < 6; ++i)
        points[i] = {i, i == 0 ? 0 : 198, 198};
    GraphPosition pos[6];
    ComputeEnvelopePositions(kLarge, points, pos);
    const int xs[6] = {5, 30, 55, 80, 105, 130};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pos[i].x, xs[i]) << i;
    EXPECT_EQ(pos[0].y, 65 - 11 + 5); // level 0 at H - s + s/2
    EXPECT_EQ(pos[1].y, 5);           // the maximum at the top line s/2
    points[2].level = 99;
    ComputeEnvelopePositions(kLarge, points, pos);
    EXPECT_EQ(pos[2].y, 54 - 99 * 54 / 198 + 5);
}

TEST(EnvelopeGraphMath, HitTestTakesTheLastGrabbableBoxHoldingTheMouse) {
    GraphPosition pos[6] = {{5, 60}, {30, 5}, {33, 5}, {80, 30}, {105, 30}, {130, 30}};
    const uint8_t grab[6] = {1, 1, 1, 1, 0, 1};
    // Box of a point: open interval of s + 6 = 17 pixels starting s/2 + 3 = 8 before it.
    EXPECT_EQ(EnvelopeHitTest(kLarge, pos, grab, 31, 5), 2); // 1 and 2 overlap
    EXPECT_EQ(EnvelopeHitTest(kLarge, pos, grab, 23, 5), 1);
    EXPECT_EQ(EnvelopeHitTest(kLarge, pos, grab, 22, 5), -2);   // edge is outside
    EXPECT_EQ(EnvelopeHitTest(kLarge, pos, grab, 105, 30), -2); // grab flag 0
    EXPECT_EQ(EnvelopeHitTest(kLarge, pos, grab, 80, 39), -2);
    EXPECT_EQ(EnvelopeHitTest(kLarge, pos, grab, 80, 38), 3);
}

TEST(EnvelopeGraphMath, ShiftDragStepsOncePerTwentyPixelsAfterTheFirstTen) {
    GraphDrag drag;
    BeginGraphDrag(drag, {1, 100, 50}, 198, 11, 10.0f, 0, 0);
    GraphPoint out{};
    std::vector<int> reportedAt;
    for (int x = 1; x <= 50; ++x) {
        // However slowly the mouse moves, the elapsed factor plays no part.
        if (EnvelopeDragMove(kLarge, drag, x, 0, true, 0.03125, out))
            reportedAt.push_back(x);
    }
    EXPECT_EQ(reportedAt, (std::vector<int>{10, 30, 50}));
    EXPECT_EQ(out.time, 53);
    EXPECT_EQ(out.level, 100);
}

TEST(EnvelopeGraphMath, DragClampsAndReportsOnlyChanges) {
    GraphDrag drag;
    BeginGraphDrag(drag, {2, 190, 190}, 198, 11, 10.0f, 0, 0);
    GraphPoint out{};
    EXPECT_TRUE(EnvelopeDragMove(kLarge, drag, 500, -500, false, 1.0, out));
    EXPECT_EQ(out.time, 198);
    EXPECT_EQ(out.level, 198);
    EXPECT_FALSE(EnvelopeDragMove(kLarge, drag, 600, -600, false, 1.0, out));
    EXPECT_TRUE(EnvelopeDragMove(kLarge, drag, -5000, 5000, false, 1.0, out));
    EXPECT_EQ(out.time, 0);
    EXPECT_EQ(out.level, 0);
    EXPECT_EQ(out.index, 2);
}

TEST(EnvelopeGraphMath, NormalDragScalesByRangeAndHalvesASlowFactor) {
    // One pixel at factor 1.0: k * range / step = 10 * 199 / 25 = 79.6 units, 7.96 steps.
    GraphDrag a;
    BeginGraphDrag(a, {1, 0, 0}, 198, 11, 10.0f, 0, 0);
    GraphPoint out{};
    EnvelopeDragMove(kLarge, a, 1, 0, false, 1.0, out);
    EXPECT_EQ(out.time, 8); // (0.5 * 10 + 79.6) / 10 = 8.46
    // A factor below 1 is halved: 0.5 -> 0.25 of the same move.
    GraphDrag b;
    BeginGraphDrag(b, {1, 0, 0}, 198, 11, 10.0f, 0, 0);
    EnvelopeDragMove(kLarge, b, 1, 0, false, 0.5, out);
    EXPECT_EQ(out.time, 2); // (5 + 19.9) / 10 = 2.49
}

} // namespace
