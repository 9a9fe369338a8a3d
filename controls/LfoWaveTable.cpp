/*
 * Fills one table with a waveform cycle and a second one with a curve that remaps sample values.
 * The constructor runs the generator for each index, limits the result to a signed byte, then
 * sizes and shapes the curve. A reader takes a sample with GetSample and can pass it through
 * GetCurveValue. SetShape rewrites the curve alone, so the samples stay as built.
 */
#include "controls/LfoWaveTable.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Rounds half away from zero, then truncates.
int RoundHalfAway(double v) {
    return static_cast<int>(v > 0 ? v + 0.5 : (v < 0 ? v - 0.5 : v));
}

// The value of the first band whose end lies above i, or `after` past them all.
int Banded(int i, const int* ends, const int* values, int count, int after) {
    for (int b = 0; b < count; ++b) {
        if (i < ends[b])
            return values[b];
    }
    return after;
}

// Piecewise linear through (X_j * m / 60, Y_j * a / 30); the first segment
// whose end lies above i, the last one when none does.
int PiecewiseLinear(int i, int a, int m, const int* xs, const int* ys, int points) {
    if (i >= m)
        return a * ys[points - 1] / 30;
    int j = points - 1;
    for (int s = 1; s < points; ++s) {
        if (i < xs[s] * m / 60) {
            j = s;
            break;
        }
    }
    const int x0 = xs[j - 1] * m / 60;
    const int x1 = xs[j] * m / 60;
    const int y0 = a * ys[j - 1] / 30;
    const int y1 = a * ys[j] / 30;
    // In a short table two breakpoints can fall on the same sample, which would make the division
    // below one by zero.
    if (x1 == x0)
        return y0;
    // With a = 60 and m = 140, sample 10 of waveform 15 lies between (0, 26) and (23, -22), which
    // gives 26 - 480 / 23 = 6.
    return y0 + (y1 - y0) * (i - x0) / (x1 - x0);
}

} // namespace

int LfoGeneratorValue(int w, int i, int a, int n) {
    // The random shapes scale to n - 1, so in the stepped ones the last sample lies past the final
    // band and takes the `after` value.
    const int m = n - 1;
    switch (w) {
    case 0: // Triangle
        // The amplitude plays no part here: the slope is one per sample, so 140 samples peak at 35
        // and -35.
        if (i < n / 4)
            return i;
        if (i < 3 * n / 4)
            return RoundHalfAway(n * 0.5 - i);
        return i - n;
    case 1: // Saw
        // With n = 140 and a = 60 this falls from 30 at the first sample to -30 at the last.
        return (n - i) * a / n - a / 2;
    case 2: // Square
        return i < n / 2 ? a / 2 : -(a / 2);
    case 3: // Sine
        return RoundHalfAway(std::sin(2 * kPi * i / n) * (a >> 1));
    case 4: { // Guitar
        // The outer sine's argument sweeps from 0 towards pi, ever faster, so its square makes a
        // single hump that peaks at a / 2 two thirds through the cycle.
        const double s = std::sin((1 - std::cos(kPi * i / n * 0.5)) * kPi);
        double v = s * s * (a >> 1);
        if (v > 0)
            v += 0.5;
        return static_cast<int>(v);
    }
    case 5: { // Exponential Triangle
        const int h = n >> 1;
        const int x = i >= h ? i - n : i;
        // The arc starts at -a / 2 and comes to a point at a / 2 in mid-cycle. The max is needed
        // for odd n, where the second half starts at x = -(h + 1) and the difference turns
        // negative.
        const double r = std::sqrt(std::max(0.0, double(h) * h - double(x) * x));
        return RoundHalfAway((h * 0.5 - r) * a / h);
    }
    case 6: { // Exponential Saw Down
        const double r = std::sqrt(std::max(0.0, double(n) * n - double(i - n) * (i - n)));
        return RoundHalfAway((n * 0.5 - r) * a / n);
    }
    case 7: { // Exponential Saw Up
        // The i + 1 brings the root to 0 on the last sample, which then reaches a / 2.
        const double r = std::sqrt(std::max(0.0, double(n) * n - double(i + 1) * (i + 1)));
        return RoundHalfAway((n * 0.5 - r) * a / n);
    }
    case 8: { // Step Triangle-4
        const int ends[] = {n >> 2, n >> 1, (3 * n) >> 2};
        const int values[] = {-(a >> 1), 0, a >> 1};
        // The fourth quarter has no band of its own and takes the 0 passed as `after`.
        return Banded(i, ends, values, 3, 0);
    }
    case 9: { // Step Triangle-6
        const int ends[] = {n / 6, n / 3, n >> 1, 2 * n / 3, 5 * n / 6, n};
        const int values[] = {-(a >> 1), a / -6, a / 6, a >> 1, a / 6, a / -6};
        return Banded(i, ends, values, 6, a / -6);
    }
    case 10: { // Step Saw-4
        const int ends[] = {n >> 2, n >> 1, (3 * n) >> 2, n};
        const int values[] = {a >> 1, a / 6, a / -6, -(a >> 1)};
        return Banded(i, ends, values, 4, -(a >> 1));
    }
    case 11: { // Step Saw-6
        const int ends[] = {n / 6, n / 3, n >> 1, 2 * n / 3, 5 * n / 6, n};
        // The steps are evenly spaced: a = 60 gives 30, 18, 6, -6, -18, -30.
        const int values[] = {a >> 1, 3 * a / 10, a / 10, -a / 10, -3 * a / 10, -(a >> 1)};
        return Banded(i, ends, values, 6, -(a >> 1));
    }
    case 12: { // Random1(S/H)
        const int ends[] = {m / 6, m / 3, m >> 1, 2 * m / 3, 5 * m / 6, m};
        // The levels are fixed thirtieths of a, so each build gives the same wave: a = 60 gives
        // 14, 30, -6, -20, 24, -30, then 8 for the last sample.
        const int values[] = {a * 7 / 30,   a * 15 / 30, a * -3 / 30,
                              a * -10 / 30, a * 12 / 30, a * -15 / 30};
        return Banded(i, ends, values, 6, a * 4 / 30);
    }
    case 13: { // Random2(S/H)
        const int at[] = {5, 17, 20, 29, 36, 40, 50, 57, 60};
        const int ys[] = {7, -3, 15, 6, 10, -10, 10, 3, 15};
        int ends[9], values[9];
        for (int b = 0; b < 9; ++b) {
            ends[b] = m * at[b] / 60;
            values[b] = a * ys[b] / 30;
        }
        return Banded(i, ends, values, 9, a * -5 / 30);
    }
    case 14: { // Random3(S/H)
        const int v = a >> 1;
        const int at[] = {5, 17, 20, 29, 50, 57, 60};
        const int values[] = {v, -v, v, -v, v, -v, v};
        int ends[7];
        for (int b = 0; b < 7; ++b)
            ends[b] = m * at[b] / 60;
        return Banded(i, ends, values, 7, -v);
    }
    case 15: { // Random4(Continuous)
        static const int xs[] = {0, 10, 20, 30, 40, 50, 60};
        static const int ys[] = {13, -11, -1, -5, 6, 8, -2};
        return PiecewiseLinear(i, a, m, xs, ys, 7);
    }
    case 16: { // Random5(Continuous)
        static const int xs[] = {0, 5, 10, 25, 33, 37, 43, 50, 54, 60};
        static const int ys[] = {7, 15, -14, 9, 6, -12, 4, -3, 15, -8};
        return PiecewiseLinear(i, a, m, xs, ys, 10);
    }
    case 17: { // Random6(Continuous)
        static const int xs[] = {0, 5, 17, 20, 29, 50, 57, 60};
        static const int ys[] = {15, -15, 15, -15, 15, -15, 15, -15};
        return PiecewiseLinear(i, a, m, xs, ys, 8);
    }
    case 18:
        return i < n / 2 ? a / 2 : 0;
    case 19:
        // Rises from about -a / 2 to a / 2 at mid-cycle, then falls back.
        return i < n / 2 ? (i - n / 4) * a * 2 / n : (3 * n / 4 - i) * a * 2 / n;
    // Waveform 20 ends up here too and gives a flat line.
    default:
        return 0;
    }
}

LfoWaveTable::LfoWaveTable(int waveform, int amplitude, int sampleCount, int shape) {
    const int w = std::clamp(waveform, 0, 20);
    // At least one sample must exist, because GetSample divides by the count.
    const int count = std::max(1, w >= 12 ? sampleCount + 1 : sampleCount);
    samples_.resize(count);
    for (int i = 0; i < count; ++i) {
        samples_[i] =
            static_cast<int8_t>(std::clamp(LfoGeneratorValue(w, i, amplitude, count), -127, 127));
    }
    // SetShape takes its length from the curve, so the resize has to come first.
    curve_.resize(std::max(1, amplitude + 1));
    SetShape(shape == 0 ? 0 : 1, shape);
}

void LfoWaveTable::SetShape(int mode, int shape) {
    const int length = CurveLength();
    const int h = (length - 1) / 2;
    if (mode == 0 || (mode == 1 && shape == 0)) {
        for (int i = 0; i < length; ++i)
            curve_[i] = static_cast<int8_t>(i - h);
        return;
    }
    // With h at 0 the bend below would divide by zero.
    if (mode != 1 || h == 0)
        return;
    const int s = std::abs(shape);
    // At 198 the divisor 198 - s becomes zero, and beyond it the sign would flip, so the curve is
    // left as it is.
    if (s >= 198)
        return;
    const int d = shape > 0 ? 1 : -1;
    for (int i = 0; i < length; ++i) {
        // The ends stay near -h and h while the middle is lifted: length 61 and s = 99 give 60 -
        // 15 - 30 = 15 at i = 30, where the straight curve has 0.
        const double bent =
            (198.0 * i - s * (double(i) / h + double(i) * i) / (length - 1)) / (198 - s) - h;
        const int v = std::clamp(RoundHalfAway(d * bent), -128, 127);
        // A negative shape negates the value and fills from the far end, which turns the curve
        // about its center: shape -99 gives -15 in the middle.
        curve_[d > 0 ? i : length - 1 - i] = static_cast<int8_t>(v);
    }
}

int8_t LfoWaveTable::GetSample(int position) const {
    const int count = SampleCount();
    // The remainder keeps the sign of the position, so -1 needs the count added to reach the last
    // sample.
    int p = position % count;
    if (p < 0)
        p += count;
    return samples_[p];
}

int8_t LfoWaveTable::GetCurveValue(int value) const {
    const int length = CurveLength();
    // With length 61 the value 0 reads index 30, and 40 would read 70 but is held at the last
    // index, 60.
    const int index =
        std::clamp(static_cast<int>(static_cast<int8_t>(value)) + length / 2, 0, length - 1);
    return curve_[index];
}
