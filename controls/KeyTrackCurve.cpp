/*
 * Builds the curve outwards from the center key, where the level is 0. An inner segment that does
 * not jump gives the level at its break key, and the outer segment continues from that level, so
 * the inner one is worked out first. Divisions truncate toward zero, and sloped segments that pass
 * 99 or -99 are cut near the crossing.
 */
#include "controls/KeyTrackCurve.h"

#include <algorithm>

namespace {

// A jump is stored as a vertical line that ends at the slope's own value, so it reaches 100, one
// past the limit of sloped segments.
bool IsJump(int32_t slope) {
    return slope == 100 || slope == -100;
}

} // namespace

int32_t KeyTrackSlopeDivisor(int32_t slope, int32_t variant) {
    if (variant != 2)
        return 60;
    switch (slope) {
    case -99:
        return 2;
    case -98:
        return 4;
    case -97:
        return 6;
    case -96:
        return 9;
    default:
        return 13;
    }
}

void ComputeKeyTrackCurve(KeyTrackCurve& c, const int32_t keys[3], const int32_t slopes[4],
                          int32_t variant) {
    const int32_t k0 = keys[0], k1 = keys[1], k2 = keys[2];
    const int32_t s0 = slopes[0], s1 = slopes[1], s2 = slopes[2], s3 = slopes[3];

    c.start[2] = c.end[2] = {k1, 0};

    // Low inner segment, and the low outer one unless the inner one jumps.
    if (IsJump(s1)) {
        c.start[1] = {k1, 0};
        c.end[1] = {k1, s1};
    } else {
        const int32_t d1 = KeyTrackSlopeDivisor(s1, variant);
        const int32_t e = k0;
        // The level at k0: k0 = 30, k1 = 60, slope 50 and divisor 60 give 30 * 50 / 60 = 25.
        const int32_t f = (k1 - k0) * s1 / d1;
        c.start[1] = {k0, f};
        c.end[1] = {k1, 0};
        if (s1 != 0 && (f > 99 || f < -99)) {
            const int32_t limit = f > 99 ? 99 : -99;
            const int32_t run = d1 * limit / s1;
            // The level is worked back from the truncated run: slope 50 and divisor 13 give run 25
            // and level 96, not 99.
            c.start[1] = {k1 - run, s1 * run / d1};
        }
        if (IsJump(s0)) {
            c.start[0] = {e, std::clamp(f, -99, 99)};
            c.end[0] = {e, s0};
        } else {
            const int32_t d0 = KeyTrackSlopeDivisor(s0, variant);
            c.start[0] = {0, f + s0 * e / d0};
            c.end[0] = {e, f};
            for (KeyTrackVertex* v : {&c.start[0], &c.end[0]}) {
                // A zero slope is skipped because the crossing divides by it.
                if (s0 == 0 || (v->level <= 99 && v->level >= -99))
                    continue;
                // With e = 40, f = 60, slope 99 and divisor 60, key 0 would lie at 126, so the
                // start moves to key 40 - 39 * 60 / 99 = 17.
                const int32_t limit = v->level > 99 ? 99 : -99;
                *v = {e - (limit - f) * d0 / s0, limit};
            }
        }
    }

    // High inner segment, and the high outer one unless the inner one jumps.
    if (IsJump(s2)) {
        c.start[3] = {k1, 0};
        c.end[3] = {k1, s2};
    } else {
        const int32_t d2 = KeyTrackSlopeDivisor(s2, variant);
        const int32_t g = k2;
        const int32_t h = (k2 - k1) * s2 / d2;
        c.start[3] = {k1, 0};
        c.end[3] = {k2, h};
        if (s2 != 0 && (h > 99 || h < -99)) {
            const int32_t limit = h > 99 ? 99 : -99;
            c.end[3] = {k1 + d2 * limit / s2, limit};
        }
        if (IsJump(s3)) {
            c.start[4] = {k2, std::clamp(h, -99, 99)};
            c.end[4] = {k2, s3};
        } else {
            const int32_t d3 = KeyTrackSlopeDivisor(s3, variant);
            c.start[4] = {g, h};
            c.end[4] = {127, h + s3 * (127 - g) / d3};
            for (KeyTrackVertex* v : {&c.start[4], &c.end[4]}) {
                if (s3 == 0 || (v->level <= 99 && v->level >= -99))
                    continue;
                const int32_t limit = v->level > 99 ? 99 : -99;
                *v = {g + (limit - h) * d3 / s3, limit};
            }
        }
    }
}
