/*
 * Checks the pixel arithmetic of a velocity zone graph without drawing anything. Geometry and Zone
 * build the inputs, and the tests compare heights, stacked boxes and the eight crossfade columns
 * with integer formulas. The divisions truncate, so an expected formula must keep its order of
 * multiplying, adding one and dividing.
 */
#include <gtest/gtest.h>

#include "controls/VeloZoneLayout.h"

namespace {

// A 50 x 175 graph of four zones: B = 169, Ha = 163, R = 128, columns 10 wide.
VeloZoneGeometry Geometry(int mode) {
    return {175, 0, 127, 10, 127, 0, mode};
}

VeloZoneInput Zone(int bottom, int xfade = 0, int curve = 0, int follow = 0, bool marked = true) {
    return {1, bottom, xfade, curve, follow, marked};
}

TEST(VeloZoneLayout, HeightsOfVelocities) {
    const VeloZoneGeometry g = Geometry(1);
    EXPECT_EQ(VeloZoneHeight(g, 127), (128 * 163 * 2 + 1) / 256); // the whole area
    EXPECT_EQ(VeloZoneHeight(g, 0), 1);
    EXPECT_EQ(VeloZoneHeight(g, 63), (64 * 163 * 2 + 1) / 256);
    // Velocities outside 0..127 take the height of the nearest end: 500 counts as 127 (163 pixels)
    // and -5 as 0 (1 pixel).
    EXPECT_EQ(VeloZoneHeight(g, 500), VeloZoneHeight(g, 127));
    EXPECT_EQ(VeloZoneHeight(g, -5), 1);
}

TEST(VeloZoneLayout, StackedZonesAndHiddenFollowers) {
    const VeloZoneGeometry g = Geometry(1);
    const int b = 169;
    std::vector<VeloZoneInput> zones = {Zone(96), Zone(64), Zone(32), Zone(1)};
    VeloZoneLayout l = ComputeVeloZoneLayout(g, zones);
    EXPECT_EQ(l.yTop, b - 163);
    int top = l.yTop;
    for (int i = 0; i < 4; ++i) {
        // A zone ends where the next one starts: velocity 96 has height 31623 / 256 = 123, so y is
        // 170 - 123 = 47, which is also the top of zone 1.
        const int y = b + 1 - VeloZoneHeight(g, zones[i].bottom);
        EXPECT_EQ(l.zones[i].left, 6 + 10 * i);
        EXPECT_EQ(l.zones[i].top, top) << i;
        EXPECT_EQ(l.zones[i].bottom, y) << i;
        top = y;
    }
    // A follower that is not marked keeps its column empty and does not lower the top.
    zones[1] = Zone(64, 0, 0, 1, false);
    l = ComputeVeloZoneLayout(g, zones);
    EXPECT_EQ(l.zones[1].top, b);
    EXPECT_EQ(l.zones[1].bottom, b);
    EXPECT_EQ(l.zones[2].top, l.zones[0].bottom);
    // Single-zone mode: every zone reaches down to velocity 1.
    l = ComputeVeloZoneLayout(Geometry(2), {Zone(96), Zone(64)});
    EXPECT_EQ(l.zones[0].bottom, b + 1 - VeloZoneHeight(g, 1));
}

TEST(VeloZoneLayout, RampColumns) {
    const VeloZoneGeometry g = Geometry(1);
    const VeloZoneBox box{6, 10, 100};
    const int ha = 163, r = 128, yb = 93;
    const int d = (ha * 20 * 2 + 1) / (2 * r);
    VeloZoneColumns c = ComputeVeloZoneColumns(g, Zone(64, 20, 0), box);
    for (int k = 0; k < 4; ++k) {
        // With d = 25, e runs 25, 16, 8, 0 from the outer column inwards, so upper is 68, 77, 85,
        // 93 and lower is 94, 85, 77, 69.
        const int e = ((6 - 2 * k) * ha * 20 + 1) / (6 * r);
        EXPECT_EQ(c.upper[k], yb - e);
        EXPECT_EQ(c.lower[k], yb + e - d + 1);
        EXPECT_EQ(c.upper[7 - k], c.upper[k]);
        EXPECT_EQ(c.lower[7 - k], c.lower[k]);
    }
    c = ComputeVeloZoneColumns(g, Zone(64, 20, 1), box);
    EXPECT_EQ(c.upper[0], yb - (2 * ha * 9 * 20 + 1) / (32 * r));
    EXPECT_EQ(c.upper[3], yb);
    c = ComputeVeloZoneColumns(g, Zone(64, 20, 2), box);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(c.lower[k], yb - d + 1);
    // Single-zone mode has no crossfade.
    c = ComputeVeloZoneColumns(Geometry(2), Zone(64, 20, 0), box);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(c.upper[k], yb);
        EXPECT_EQ(c.lower[k], yb + 1);
    }
}

} // namespace
