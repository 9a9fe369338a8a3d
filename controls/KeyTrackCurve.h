#pragma once
// The keyboard-tracking curve: five segments over the 128 keys around a
// center key, computed in integers apart from drawing.
#include <cstdint>

struct KeyTrackVertex {
    int32_t key;
    int32_t level;
};

// Segments in drawing order: 0 low outer, 1 low inner, 2 center, 3 high
// inner, 4 high outer. A vertical jump (slope -100 or 100) of an inner
// segment leaves the outer segment on its side as it was, so the curve is
// recomputed in place.
struct KeyTrackCurve {
    KeyTrackVertex start[5]{};
    KeyTrackVertex end[5]{};
};

// The divisor of a slope: 60, or in variant 2 the steep table
// (-99: 2, -98: 4, -97: 6, -96: 9, any other: 13).
int32_t KeyTrackSlopeDivisor(int32_t slope, int32_t variant);

// Recomputes the curve from the low break key k0, center key k1 and high
// break key k2 and the slopes s0 (low outer), s1 (low inner), s2 (high inner),
// s3 (high outer).
void ComputeKeyTrackCurve(KeyTrackCurve& curve, const int32_t keys[3], const int32_t slopes[4],
                          int32_t variant);
