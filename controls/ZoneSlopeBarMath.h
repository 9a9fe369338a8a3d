#pragma once
// The press and drag arithmetic of the zone and slope bar, apart from drawing.
#include <cstdint>

// Report codes of the bar's four edges.
enum ZoneSlopeCode : int32_t {
    kZoneBottom = 0,
    kZoneTop = 1,
    kBottomSlopeEnd = 2,
    kTopSlopeStart = 3,
};

struct ZoneSlopeState {
    int32_t minimum;
    int32_t maximum;
    int32_t barX;
    int32_t barWidth;
    float k;
    int32_t zoneBottom;
    int32_t zoneTop;
    int32_t bottomSlopeEnd;
    int32_t topSlopeStart;

    // The width of one value's cell and a value's x inside the bar.
    float CellWidth() const { return static_cast<float>(barWidth) / (maximum - minimum + 1); }
    int32_t BarX(int32_t value) const { return static_cast<int32_t>(CellWidth() * value); }
};

struct ZoneSlopeDrag {
    int32_t code = -1; // the grabbed edge, -1 none
    int32_t lastX = 0;
    int32_t lastValue = 0;
    float accumulator = 0;
};

// A press at control x `mx` inside the bar: grabs the edge within 4 pixels
// (zone top, zone bottom, top slope start, bottom slope end, in that order),
// else the nearer zone edge, and starts the drag. `value` is the pressed value
// that the grabbed edge jumps to.
void ZoneSlopePress(const ZoneSlopeState& s, int32_t mx, ZoneSlopeDrag& drag, int32_t& value);

// A move while an edge is grabbed; true with the new value when it changed.
// The value is not clamped: the page clamps it when it writes the parameter.
bool ZoneSlopeMove(const ZoneSlopeState& s, ZoneSlopeDrag& drag, int32_t mx, bool shift,
                   double elapsedFactor, int32_t& value);
