#pragma once
// One cycle of an LFO waveform as signed 8-bit samples, with the shape curve
// that bends sample values. The LFO graph draws its preview from it.
#include <cstdint>
#include <vector>

class LfoWaveTable {
public:
    // Builds the samples of `waveform` (0..20; above 20 counts as 20, below 0
    // as 0) for `amplitude` over `sampleCount` samples (one more for the
    // random waveforms from 12 up), and the shape curve for `shape`.
    LfoWaveTable(int waveform, int amplitude, int sampleCount, int shape);

    // Mode 0, or mode 1 with shape 0, sets the straight curve; mode 1 with a
    // non-zero shape (|shape| < 198) bends it; other modes change nothing.
    void SetShape(int mode, int shape);

    // The sample at `position`, wrapped into the table by whole cycles.
    int8_t GetSample(int position) const;
    // The curve's value for a sample value (as a signed byte), the index
    // limited to the curve.
    int8_t GetCurveValue(int value) const;

    int SampleCount() const { return static_cast<int>(samples_.size()); }
    int CurveLength() const { return static_cast<int>(curve_.size()); }

private:
    std::vector<int8_t> samples_;
    std::vector<int8_t> curve_;
};

// The value of sample i of a waveform's generator before it is limited to a
// signed byte; n is the table's sample count.
int LfoGeneratorValue(int waveform, int i, int amplitude, int n);
