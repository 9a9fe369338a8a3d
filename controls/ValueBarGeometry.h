// The arithmetic of the horizontal value bar: where the origin lies on the
// bar, which part of the bar a value fills, and which value a click at a bar
// pixel means. Integer arithmetic throughout, divisions truncating towards
// zero, so that the pixels match the skins the bars were drawn for.
#pragma once

// The filled part of a bar: `width` pixels from `start`, both measured from
// the bar's left end.
struct ValueBarFill {
    int start = 0;
    int width = 0;
    bool operator==(const ValueBarFill& o) const { return start == o.start && width == o.width; }
};

// The origin's pixel offset from the bar's left end: (origin - minimum) x
// barWidth / (maximum - minimum), 0 for an empty range.
int ValueBarOriginOffset(int minimum, int maximum, int origin, int barWidth);

// Whether the origin counts as lying at the bar's left end (minimum >= origin):
// the bar then grows to the right only and shows no mark at the origin.
inline bool ValueBarOriginAtLeft(int minimum, int origin) {
    return minimum >= origin;
}

// The part of a bar of `barWidth` pixels that `value` fills. A value equal to
// the origin is a 1-pixel mark at the origin (nothing when the origin is at
// the left); values above grow to the right of it and values below to the
// left, the origin pixel included. A value outside the range is drawn as the
// nearest end of the range; a reversed range fills nothing.
ValueBarFill ValueBarFillFor(int value, int minimum, int maximum, int origin, int barWidth);

// The value under a click `x` pixels right of the bar's left end:
// minimum + (maximum - minimum + 1) x x / barWidth. 0 <= x < barWidth gives a
// value within the range; a bar without width answers the minimum.
int ValueBarValueAt(int x, int minimum, int maximum, int barWidth);
