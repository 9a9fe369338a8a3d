#pragma once
// The filter graph's point geometry, drag arithmetic and the magnitude
// response of the instrument's filter model, apart from drawing.
#include <cstdint>
#include <vector>

#include "controls/GraphPoint.h"

struct FilterGeometry {
    int32_t width;   // W
    int32_t height;  // H
    int32_t boxSize; // s
    int32_t minimum;
    int32_t maximum;
    float k;
};

// The drawn position of a point: time across, level up.
GraphPosition FilterPointPosition(const FilterGeometry& g, const GraphPoint& point);

// True when the mouse (relative to the control rectangle's corner) lies in the
// open box s + 10 wide around the drawn position.
bool FilterHitTest(const FilterGeometry& g, const GraphPosition& position, int32_t mx, int32_t my);

// One mouse move of a filter point drag: the elapsed factor scales the
// vertical direction only. Returns true when the wanted point changed.
bool FilterDragMove(const FilterGeometry& g, GraphDrag& drag, int32_t mx, int32_t my, bool shift,
                    double elapsedFactor, GraphPoint& out);

// The coefficients of the filter model for a cutoff (clamped to 0..99),
// resonance and type (0 low pass, 1 high pass, 2 band pass, 3 band reject;
// others have a zero numerator and draw nothing).
struct FilterCoefficients {
    double g, F, q, A, B;
    double a1, a2;
    double b0, b1, b2;
};
FilterCoefficients ComputeFilterCoefficients(int cutoff, int resonance, int type);

// What one response column draws, relative to the control rectangle's left
// and top: a 4-pixel fill line from (x, y) down to (x, bottom) in the fill
// colour, then a 0.5-pixel curve line from the previous position to (x, y).
struct FilterStroke {
    float x, y;
    float fromX, fromY;
    float bottom;
};

struct FilterResponse {
    FilterCoefficients c;
    std::vector<double> levels; // L per column (dB-like, natural logarithm)
    std::vector<FilterStroke> strokes;
};

// The response over the W columns of a graph W x H: frequencies swept as
// 1000^(i / (W - 1)), columns below -90 are breaks.
FilterResponse ComputeFilterResponse(int width, int height, int cutoff, int resonance, int type);

// A plain four-pole low pass at a 31,250 Hz rate, for graphs without a model
// of their own: four equal one-pole stages from a per-cutoff coefficient row
// with a resonance feedback of resonance x 3.9 / 99, in dB at the frequencies
// 440 x 2^((k - 290) / 60) Hz for k = 0, 5, 10, ... below 10 W (column
// k / 10), up to 15,625 Hz. Columns below -90 dB are breaks.
struct FourPoleRow {
    float b;  // stage gain 1 - p
    float a;  // stage feedback -p
    float fc; // the cutoff frequency in Hz
};
const FourPoleRow& FourPoleCoefficients(int cutoff);
FilterResponse ComputeFourPoleResponse(int width, int height, int cutoff, int resonance);
