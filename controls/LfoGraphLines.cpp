/*
 * Reads the table once into raw and shaped values, then places them around the rectangle's middle
 * with positive values upward. The shaped line is read through the phase offset; the random pair
 * is built without it, and keeps its old contents when not wanted.
 */
#include "controls/LfoGraphLines.h"

namespace {

int Wrap(int index) {
    int k = index % kLfoGraphPoints;
    return k < 0 ? k + kLfoGraphPoints : k;
}

} // namespace

int LfoPhaseOffset(int phaseValue) {
    // A value of 36 gives 25200 / 360 = 70, half of the 140 samples.
    return phaseValue * 700 / 360;
}

void ComputeLfoGraphLines(const LfoWaveTable& table, int waveform, int phaseValue, int phaseOffset,
                          int left, int top, int bottom, LfoGraphLines& out) {
    const int half = (bottom - top) / 2;
    const int x0 = left + 1;
    for (int i = 0; i < kLfoGraphPoints; ++i) {
        out.raw[i] = table.GetSample(i);
        out.shaped[i] = table.GetCurveValue(out.raw[i]);
    }
    // The random waveforms ignore the phase.
    const int offset = waveform >= 12 ? 0 : phaseOffset;
    for (int i = 0; i < kLfoGraphPoints; ++i) {
        out.rawLine[i] = {x0 + i, top + half - out.raw[i]};
        out.shapedLine[i] = {x0 + i, top + half - out.shaped[Wrap(offset + i)]};
    }
    out.randomPair = phaseValue == kLfoRandomPhase && waveform < 12;
    if (out.randomPair) {
        for (int j = 0; j < kLfoGraphPoints; ++j) {
            // Both shifts wrap around the cycle: j = 130 lands on 5 to the right, and j = 5 on 130
            // to the left.
            const int right = Wrap(j + 15);
            const int leftIndex = Wrap(j - 15);
            out.rightShifted[right] = {x0 + right, top + half - out.shaped[j]};
            out.leftShifted[leftIndex] = {x0 + leftIndex, top + half - out.shaped[j]};
        }
    }
}
