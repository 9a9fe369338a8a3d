/*
 * Supplies the filter graph's point geometry, drag arithmetic and response curves. Cutoff and
 * resonance become coefficients, which are evaluated at rising frequencies to give a list of
 * levels and the strokes that draw the curve. One path serves a two-pole filter with selectable
 * type, the other a four-stage filter with feedback whose coefficients come from a shared table.
 * Both scale levels to height in the same way.
 */
#include "controls/FilterGraphMath.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
}

GraphPosition FilterPointPosition(const FilterGeometry& g, const GraphPoint& point) {
    const int32_t s = g.boxSize;
    const uint32_t maximum = static_cast<uint32_t>(g.maximum);
    if (!maximum)
        return {s / 2, s / 2 + (g.height - s)};
    const uint32_t x =
        static_cast<uint32_t>(point.time) * static_cast<uint32_t>(g.width - s) / maximum;
    const uint32_t y =
        static_cast<uint32_t>(point.level) * static_cast<uint32_t>(g.height - s) / maximum;
    // With a box of 6 in a 106 by 56 graph and maximum 99, time and level 99 give (103, 3), and
    // both at 0 give (3, 53).
    return {s / 2 + static_cast<int32_t>(x), s / 2 + (g.height - s) - static_cast<int32_t>(y)};
}

bool FilterHitTest(const FilterGeometry& g, const GraphPosition& position, int32_t mx, int32_t my) {
    const int32_t s = g.boxSize;
    const int32_t left = position.x - (s / 2 + 5);
    const int32_t top = position.y - (s / 2 + 5);
    return left < mx && mx < left + s + 10 && top < my && my < top + s + 10;
}

bool FilterDragMove(const FilterGeometry& g, GraphDrag& drag, int32_t mx, int32_t my, bool shift,
                    double elapsedFactor, GraphPoint& out) {
    const float dx = static_cast<float>(mx - drag.lastX);
    const float dy = static_cast<float>(my - drag.lastY);
    float f = static_cast<float>(elapsedFactor);
    float horizontal, vertical;
    if (shift) {
        f = 1.0f;
        // Here k is a factor, so half a value step is added per pixel: with k = 10 each pixel adds
        // 5 units.
        horizontal = 0.5f * dx * g.k;
        vertical = 0.5f * dy * g.k;
    } else {
        const float range = static_cast<float>(g.maximum - g.minimum + 1);
        const int32_t ws = g.width - g.boxSize;
        const int32_t hs = g.height - g.boxSize;
        horizontal = ws ? range * dx * g.k / ws : 0.0f;
        vertical = hs ? range * dy * g.k / hs : 0.0f;
    }
    drag.horizontal += horizontal;
    drag.vertical += f * vertical;
    return FinishGraphDragMove(drag, g.minimum, g.maximum, g.boxSize, g.k, mx, my, out);
}

FilterCoefficients ComputeFilterCoefficients(int cutoff, int resonance, int type) {
    // Zeroed so that the cases below set only the terms they need. An unknown type keeps a zero
    // numerator and therefore draws nothing.
    FilterCoefficients c{};
    const double cut = std::clamp(cutoff, 0, 99);
    const double res = resonance;
    // The factor 0.010101010101 is 1/99, so the full cutoff range spans ten doublings. The cap at
    // 1 takes hold from cutoff 95 upwards.
    c.g = std::min(1.0, std::pow(2.0, (cut * 0.010101010101 - 0.3) * 10) * 0.010901041666666667);
    c.F = std::min(1.0, std::sin(c.g * kPi / 2) / 0.92);
    // Falls from 1 at resonance 0 to 0.0332 at 99, so it stays above zero over that range.
    // Resonance is not clamped here, unlike cutoff.
    c.q = 1 - res * 0.010101010101 * 0.9668;
    const double q2 = c.q * c.q;
    c.A = 0.42 * (1 - q2 * c.F) * (1 - q2 * c.F) + 0.5;
    c.B = 2 * c.A * c.F;
    c.a1 = 2 * c.A * q2 * c.B - 2 + c.B * c.B;
    c.a2 = 1 - 2 * c.A * q2 * c.B;
    switch (type) {
    case 0:
        // Low pass. At zero frequency the denominator 1 + a1 + a2 also comes to B * B, so the gain
        // there is 1.
        c.b0 = c.B * c.B;
        break;
    case 1:
        // High pass: the numerator is zero at zero frequency, as 1 - 2 + 1 shows.
        c.b0 = 1;
        c.b1 = -2;
        c.b2 = 1;
        break;
    case 2:
        c.b0 = c.B;
        c.b1 = -c.B;
        break;
    // Notch: the numerator vanishes where cos(w) = 1 - B * B / 2.
    case 3:
        c.b0 = 1;
        c.b1 = c.B * c.B - 2;
        c.b2 = 1;
        break;
    default:
        break;
    }
    return c;
}

FilterResponse ComputeFilterResponse(int width, int height, int cutoff, int resonance, int type) {
    FilterResponse r;
    r.c = ComputeFilterCoefficients(cutoff, resonance, type);
    // A width of 1 would divide by zero in the exponent below. The coefficients are already filled
    // in at this point, but levels and strokes stay empty.
    if (width < 2 || height < 1)
        return r;
    const FilterCoefficients& c = r.c;
    const double fnScale = static_cast<double>(0.0005f);
    bool seenVisible = false;
    bool previousBreak = false;
    float prevX = 0, prevY = 0;
    for (int i = 0; i < width; ++i) {
        // Runs from 1 to 1000 in equal ratios, so fn goes from 0.0005 to 0.5 of the sample rate,
        // the highest frequency a sampled filter can represent.
        const double m = std::pow(1000.0, static_cast<double>(i) / (width - 1));
        const double fn = m * fnScale;
        const double w = 2 * kPi * fn;
        const double nr = c.b0 + c.b1 * std::cos(w) + c.b2 * std::cos(2 * w);
        const double ni = c.b1 * std::sin(w) + c.b2 * std::sin(2 * w);
        const double dr = 1 + c.a1 * std::cos(w) + c.a2 * std::cos(2 * w);
        const double di = c.a1 * std::sin(w) + c.a2 * std::sin(2 * w);
        // Uses the natural logarithm: halving the power lowers the level by about 6.9. Equal
        // numerator and denominator give 0.
        const double level = 10 * std::log((nr * nr + ni * ni) / (dr * dr + di * di));
        r.levels.push_back(level);
        // The three decades take 60 pixels in a wide graph and 36 in a narrow one, whatever the
        // exact width.
        const float x = width > 50 ? static_cast<float>(20 * (std::log10(width * fn) + 1.6))
                                   : static_cast<float>(12 * (std::log10(width * fn) + 2.05));
        // Level 0 sits at 60 percent of the height. With height 100, level 20 gives y = 50.
        const float y = static_cast<float>(0.6 * height - 0.005 * height * level);
        // A zero numerator gives -inf: every column is then a break.
        if (!(level >= -90)) {
            previousBreak = true;
            continue;
        }
        // The first visible column only sets the previous point, as there is nothing yet to join
        // it to.
        if (seenVisible) {
            // After a gap the stroke starts at its own point, so no line is drawn across the
            // hidden columns.
            if (previousBreak) {
                prevX = x;
                prevY = y;
            }
            if (2 < y && y < height + 1 && 2 < x && x < width - 1) {
                r.strokes.push_back({x, y, prevX, prevY, static_cast<float>(height + 1)});
            }
        }
        seenVisible = true;
        previousBreak = false;
        // Updated even when the stroke was clipped, so the next one starts from the curve's true
        // neighbour.
        prevX = x;
        prevY = y;
    }
    return r;
}

namespace {

constexpr double kFourPoleRate = 31250.0;

// One row per cutoff from 0 to 99. At zero frequency a stage's gain is (1 - p) / (1 - p) = 1, so
// cutoff does not change the level of the lowest tones.
struct FourPoleTable {
    FourPoleRow rows[100];
    FourPoleTable() {
        // Cutoffs spread evenly in pitch from 20 Hz to 15 kHz.
        for (int c = 0; c < 100; ++c) {
            const double fc = 20.0 * std::pow(750.0, c / 99.0);
            const double p = std::exp(-2 * kPi * fc / kFourPoleRate);
            rows[c] = {static_cast<float>(1 - p), static_cast<float>(-p), static_cast<float>(fc)};
        }
    }
};

} // namespace

const FourPoleRow& FourPoleCoefficients(int cutoff) {
    // Built on the first call and then kept, so the returned reference stays valid and later calls
    // cost only an index.
    static const FourPoleTable table;
    return table.rows[std::clamp(cutoff, 0, 99)];
}

FilterResponse ComputeFourPoleResponse(int width, int height, int cutoff, int resonance) {
    FilterResponse r{};
    if (width < 2 || height < 1)
        return r;
    const FourPoleRow& row = FourPoleCoefficients(cutoff);
    // Resonance 99 gives 3.9. Feedback also lowers the low end: near zero frequency the gain is 1
    // / (1 + 3.9), about -13.8 dB.
    const double feedback = resonance * 3.9 / 99;
    bool seenVisible = false;
    bool previousBreak = false;
    float prevX = 0, prevY = 0;
    // k counts tenths of a pixel, so there are two samples per pixel.
    for (int k = 0; k < 10 * width; k += 5) {
        // An octave takes 6 pixels and 440 Hz falls at x = 29. The frequency passes half the rate
        // at k = 600, so wider graphs stop at x = 59.5 and get no more than 120 levels.
        const double f = 440.0 * std::pow(2.0, (k - 290) / 60.0);
        if (f > kFourPoleRate / 2)
            break;
        const double w = 2 * kPi * f / kFourPoleRate;
        // One stage: b / (1 + a e^-jw); four in a row: its fourth power.
        const double dr = 1 + row.a * std::cos(w), di = -row.a * std::sin(w);
        const double den2 = dr * dr + di * di;
        double hr = row.b * dr / den2, hi = -row.b * di / den2;
        double h4r = 1, h4i = 0;
        for (int stage = 0; stage < 4; ++stage) {
            // Held in a temporary because the next line still needs the old real part.
            const double nr = h4r * hr - h4i * hi;
            h4i = h4r * hi + h4i * hr;
            h4r = nr;
        }
        // With feedback: H4 / (1 + r H4).
        const double qr = 1 + feedback * h4r, qi = feedback * h4i;
        const double magnitude2 = (h4r * h4r + h4i * h4i) / (qr * qr + qi * qi);
        // Base 10 here, so these levels are decibels and halving the power lowers them by about 3.
        const double level = 10 * std::log10(magnitude2);
        r.levels.push_back(level);
        const float x = static_cast<float>(k) / 10.0f;
        const float y = static_cast<float>(0.6 * height - 0.005 * height * level);
        // Written as a negated comparison so that a level that is not a number also counts as a
        // gap.
        if (!(level >= -90)) {
            previousBreak = true;
            continue;
        }
        if (seenVisible) {
            if (previousBreak) {
                prevX = x;
                prevY = y;
            }
            if (2 < y && y < height + 1 && 2 < x && x < width - 1)
                r.strokes.push_back({x, y, prevX, prevY, static_cast<float>(height + 1)});
        }
        seenVisible = true;
        previousBreak = false;
        prevX = x;
        prevY = y;
    }
    return r;
}
