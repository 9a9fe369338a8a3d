#pragma once
// The polylines of the LFO graph's preview, computed from a wave table apart
// from any drawing so they can be checked as numbers.
#include <array>
#include <cstdint>

#include "controls/LfoWaveTable.h"

constexpr int kLfoGraphPoints = 140;
// The start-phase value that stands for a random phase.
constexpr int kLfoRandomPhase = 37;

struct LfoGraphPoint {
    int32_t x;
    int32_t y;
};

struct LfoGraphLines {
    std::array<int8_t, kLfoGraphPoints> raw{};    // generator samples
    std::array<int8_t, kLfoGraphPoints> shaped{}; // samples through the shape curve
    std::array<LfoGraphPoint, kLfoGraphPoints> rawLine{};
    std::array<LfoGraphPoint, kLfoGraphPoints> shapedLine{}; // shifted by the phase
    // Random phase: the shaped wave shifted 15 samples right and left.
    std::array<LfoGraphPoint, kLfoGraphPoints> rightShifted{};
    std::array<LfoGraphPoint, kLfoGraphPoints> leftShifted{};
    bool randomPair = false; // the two shifted lines are drawn instead of the shaped one
};

// The phase offset in samples of a start-phase value (-36..36 in 5-degree
// steps, 37 random): phase x 700 / 360, truncated toward zero.
int LfoPhaseOffset(int phaseValue);

// Fills the lines for a control rectangle (left, top, bottom).
void ComputeLfoGraphLines(const LfoWaveTable& table, int waveform, int phaseValue, int phaseOffset,
                          int left, int top, int bottom, LfoGraphLines& out);
