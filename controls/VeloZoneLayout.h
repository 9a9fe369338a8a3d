#pragma once
// The layout of the velocity zone graph (zone columns and their crossfade
// ramps), computed in integers apart from drawing.
#include <cstdint>
#include <vector>

struct VeloZoneInput {
    int32_t on;     // 0 = off
    int32_t bottom; // the zone's bottom velocity
    int32_t xfade;  // crossfade depth in velocity steps
    int32_t curve;  // 0 straight, 1 curved, 2 and above none
    int32_t follow; // 1: hidden while not marked
    bool marked;
};

struct VeloZoneGeometry {
    int32_t height; // control height
    int32_t minimum;
    int32_t maximum;
    int32_t columnWidth;
    int32_t globalTop;    // read from zone 0
    int32_t globalBottom; // read from zone 0
    int32_t mode;         // read from zone 0: 2 = single-zone mode

    int32_t Bottom() const { return height - 6; }           // B
    int32_t AreaHeight() const { return Bottom() - 6; }     // Ha
    int32_t Range() const { return maximum - minimum + 1; } // R
};

// The height in pixels that a velocity takes: at least 1.
int32_t VeloZoneHeight(const VeloZoneGeometry& g, int32_t velocity);

struct VeloZoneBox {
    int32_t left;
    int32_t top;
    int32_t bottom;
};

struct VeloZoneLayout {
    int32_t yTop;
    int32_t yBottom;
    std::vector<VeloZoneBox> zones;
};

VeloZoneLayout ComputeVeloZoneLayout(const VeloZoneGeometry& g,
                                     const std::vector<VeloZoneInput>& zones);

// The upper and lower ends of a zone's eight ramp columns (relative to the
// control's top, before the column is drawn).
struct VeloZoneColumns {
    int32_t upper[8];
    int32_t lower[8];
};

VeloZoneColumns ComputeVeloZoneColumns(const VeloZoneGeometry& g, const VeloZoneInput& zone,
                                       const VeloZoneBox& box);

// The column colours, from the outer edge to the middle and back.
extern const uint32_t kVeloZoneColumnColours[8];
