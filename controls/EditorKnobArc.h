// The meter arithmetic of the editor's knobs, apart from their drawing so it
// can be checked as numbers. Angles are radians in the drawing context's pie
// convention (counter-clockwise from the x axis with y up, sweeps clockwise on
// screen). A meter turns from its start angle (the minimum) towards smaller
// angles and ends at its end angle (the maximum).
#pragma once

#include <cstdint>

struct KnobMeterGeometry {
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    float start = 0.0f; // the angle of the minimum
    float end = 0.0f;   // the angle of the maximum; end < start
    float markerHalfWidth = 0.0f;
};

// An arc of the meter from `from` (nearer the start) down to `to`.
struct KnobArc {
    float from = 0.0f;
    float to = 0.0f;
};

// One pie in the five-argument form: a start and a clockwise sweep.
struct KnobPie {
    float start = 0.0f;
    float sweep = 0.0f;
};

// The angle of a value: start + (value - minimum) x (end - start) / range.
// An empty range (maximum = minimum) puts every value at the start.
float KnobMeterAngle(const KnobMeterGeometry& g, std::int64_t value);

// An arc narrower than two marker half-widths grows around its middle to
// exactly that width, so even the smallest arc stays visible.
KnobArc KnobWidenArc(KnobArc arc, float halfWidth);

// The lit arc of the page knob: from the origin's angle to the angle of
// value + 1 (the value's whole step is lit) above the origin, from the
// value's angle to the origin's below it; widened to the marker. False for an
// empty range, whose whole meter stays lit.
bool PageKnobLitArc(const KnobMeterGeometry& g, int origin, int value, KnobArc* arc);

// The value arc of the editor knob's own drawing: between the angles of the
// origin and the value (not the value's whole step), widened to the marker.
// False for an empty range, which draws no arc.
bool EditorKnobValueArc(const KnobMeterGeometry& g, int origin, int value, KnobArc* arc);

// The two pies that mask the meter outside an arc: from the meter's start
// down to the arc, and from the arc down to the meter's end.
void KnobMaskPies(const KnobMeterGeometry& g, const KnobArc& arc, KnobPie pies[2]);

// The editor knob's reference arc, between a reference value and the value,
// and the mark on the reference's own step. False when the value equals the
// reference or the range is not positive: nothing is drawn then.
bool EditorKnobReferenceArc(const KnobMeterGeometry& g, int origin, int reference, int value,
                            KnobPie* arc, KnobPie* mark);
