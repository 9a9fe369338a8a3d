// The arithmetic of the rotary controls, kept apart from the controls so it
// can be checked as numbers: where a pointer lies on a knob's arc, how far it
// turned between two positions, which frame of a strip shows a value, and the
// step alignment of the vertical drags.
//
// Angles run counter-clockwise from the positive x axis with y pointing up,
// in radians. Positions are in control pixels (y pointing down), w and h the
// control's size.
#pragma once

// The arc a knob turns over: it starts at `start` and sweeps `sweep` (negative
// is clockwise); the gap the arc leaves is split in two halves of `gapHalf`
// on either side of it.
struct HfcKnobArc {
    double start = 0.0;
    double sweep = 0.0;
    double gapHalf = 0.0;
    double scale = 0.0; // 1 / sweep; 0 for an arc of no length

    static HfcKnobArc FromRadians(double start, double sweep);
    static HfcKnobArc FromDegrees(double start, double sweep);
};

// The arc of the continuous knob: from the lower left (246 degrees) clockwise
// over 312 degrees, leaving a 48-degree gap centred on the bottom.
HfcKnobArc HfcContinuousKnobArc();

// Where the pointer lies on the arc, 0.0 at the start to 1.0 at the end. In
// the gap the half next to the start gives the start's end of the range and
// the half next to the end the other.
double HfcKnobAbsoluteFraction(const HfcKnobArc& arc, int x, int y, int w, int h);

// How far the pointer turned around the control's centre from (x0, y0) to
// (x1, y1), in radians, positive clockwise; the sense of the turn decides
// which way round a crossing of the top counts.
double HfcKnobRelativeTurn(int x0, int y0, int x1, int y1, int w, int h);

// The value change of a continuous knob for a turn: a 300-degree turn covers
// the whole range.
int HfcKnobTurnDelta(int minimum, int maximum, double turn);

// The fraction change of a select knob for a turn: half the turn, and a third
// of that for arcs of more than 90 degrees clockwise.
double HfcSelectKnobTurnFraction(const HfcKnobArc& arc, double turn);

// The position of p that a fraction of the arc selects, limited to 0 .. p - 1.
int HfcSelectKnobPosition(double fraction, int positions);

// The frame of a knob strip that shows a value. Proportional mapping
// (mapping 0) scales the value by the maximum; the range mapping divides the
// range into `frames` equal parts. Never below 0; a maximum of 0, a strip of
// one frame or an empty range show frame 0.
int HfcKnobFrame(int value, int minimum, int maximum, int frames, int mapping);

// The range mapping of a strip whose first half covers minimum .. middle and
// whose second half covers the rest.
int HfcNonLinearKnobFrame(int value, int minimum, int maximum, int middle, int frames);

// The range mapping of a wheel strip; an empty range shows frame 0.
int HfcWheelFrame(int value, int minimum, int maximum, int frames);

// One step of a vertical value drag from lastY to y: with Shift (`fine`) one
// unit per pixel, else `step` units per pixel, an accumulator off the step
// grid first moving to the grid so that the first step lands on the next
// multiple in the direction of the movement. Up increases. Answers the new
// accumulator, which is not limited to any range.
int HfcLinearDragAccumulate(int accumulator, int lastY, int y, int step, bool fine);
