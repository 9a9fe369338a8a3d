#include <gtest/gtest.h>

#include "controls/KeyTrackCurve.h"

namespace {

struct V {
    int key, level;
};

void ExpectSegment(const KeyTrackCurve& c, int i, V start, V end) {
    EXPECT_EQ(c.start[i].key, start.key) << "segment " << i;
    EXPECT_EQ(c.start[i].level, start.level) << "segment " << i;
    EXPECT_EQ(c.end[i].key, end.key) << "segment " << i;
    EXPECT_EQ(c.end[i].level, end.level) << "segment " << i;
}

TEST(KeyTrackCurve, AllSlopesZeroIsFlatThroughTheCenter) {
    KeyTrackCurve c;
    const int32_t keys[3] = {36, 60, 84};
    const int32_t slopes[4] = {0, 0, 0, 0};
    ComputeKeyTrackCurve(c, keys, slopes, 0);
    ExpectSegment(c, 0, {0, 0}, {36, 0});
    ExpectSegment(c, 1, {36, 0}, {60, 0});
    ExpectSegment(c, 2, {60, 0}, {60, 0});
    ExpectSegment(c, 3, {60, 0}, {84, 0});
    ExpectSegment(c, 4, {84, 0}, {127, 0});
}

TEST(KeyTrackCurve, SlopesAndLimits) {
    KeyTrackCurve c;
    const int32_t keys[3] = {36, 60, 84};
    // Inner slopes 30: 24 keys x 30 / 60 = 12; outer slopes 60: one level per key.
    const int32_t slopes[4] = {60, 30, 30, 60};
    ComputeKeyTrackCurve(c, keys, slopes, 0);
    ExpectSegment(c, 1, {36, 12}, {60, 0});
    ExpectSegment(c, 0, {0, 48}, {36, 12});
    ExpectSegment(c, 3, {60, 0}, {84, 12});
    // 12 + 43 = 55.
    ExpectSegment(c, 4, {84, 12}, {127, 55});

    // A steep inner slope is cut at level 99: 99 keys' worth at 99 per 60 keys.
    const int32_t steep[4] = {0, 99, 99, 99};
    const int32_t wide[3] = {0, 64, 127};
    ComputeKeyTrackCurve(c, wide, steep, 0);
    // f = 64 x 99 / 60 = 105 > 99: start at key 64 - 60 x 99 / 99 = 4, level 99.
    ExpectSegment(c, 1, {4, 99}, {64, 0});
    // h = 63 x 99 / 60 = 103 > 99: end at key 64 + 60 = 124, level 99.
    ExpectSegment(c, 3, {64, 0}, {124, 99});
    // The high outer segment starts at (127, 103): moved along its line to 99.
    ExpectSegment(c, 4, {127 + (99 - 103) * 60 / 99, 99}, {127 + (99 - 103) * 60 / 99, 99});
}

TEST(KeyTrackCurve, VerticalJumpsLeaveTheOuterSegmentAsItWas) {
    KeyTrackCurve c;
    const int32_t keys[3] = {36, 60, 84};
    const int32_t flat[4] = {0, 0, 0, 0};
    ComputeKeyTrackCurve(c, keys, flat, 0);
    const int32_t jump[4] = {50, 100, -100, 50};
    ComputeKeyTrackCurve(c, keys, jump, 0);
    ExpectSegment(c, 1, {60, 0}, {60, 100});
    ExpectSegment(c, 0, {0, 0}, {36, 0}); // unchanged from before
    ExpectSegment(c, 3, {60, 0}, {60, -100});
    ExpectSegment(c, 4, {84, 0}, {127, 0});
    // An outer jump goes straight up at the break key from the inner segment's level.
    const int32_t outerJump[4] = {-100, 30, 30, 100};
    ComputeKeyTrackCurve(c, keys, outerJump, 0);
    ExpectSegment(c, 0, {36, 12}, {36, -100});
    ExpectSegment(c, 4, {84, 12}, {84, 100});
}

TEST(KeyTrackCurve, SteepDivisorsOfVariantTwo) {
    const struct {
        int slope, variant, divisor;
    } cases[] = {{-99, 2, 2},  {-98, 2, 4}, {-97, 2, 6},  {-96, 2, 9},
                 {-95, 2, 13}, {50, 2, 13}, {-97, 0, 60}, {-97, 1, 60}};
    for (const auto& c : cases) {
        EXPECT_EQ(KeyTrackSlopeDivisor(c.slope, c.variant), c.divisor) << c.slope;
    }
}

} // namespace
