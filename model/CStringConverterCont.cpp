/*
 * Converts numbers to display text and back by way of a list of segments, each parsed from one
 * line of the spec. The converter asks its segments in spec order and the first that fits wins, so
 * the order of the lines matters. A segment either stands for one value with a fixed text, or maps
 * its raw range linearly onto a display range and prints formulas of the result. FromString runs
 * the linear map backwards but does not invert the formulas: a typed number is taken as the
 * display value v.
 */
#include "model/CStringConverterCont.h"

#include "model/ConverterText.h"
#include "model/FormulaEvaluator.h"
#include "model/NumberText.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// This is 2^23 - 1. Below 2^23 a float can still represent halves, which the rounding in
// RoundToInt needs.
constexpr std::int32_t kSinglePrecisionLimit = 8388607;

// "min~max" or a lone "value" as integers in base 0; answers how many were read.
int ScanIntRange(const char* field, std::int32_t* first, std::int32_t* second) {
    const char* end = nullptr;
    // "0~127" answers 2, while "5" and "5~" answer 1 and leave second untouched, so the caller's
    // defaults survive.
    const std::int32_t a = ReadInt32Base0(field, &end);
    if (end == field)
        return 0;
    *first = a;
    if (*end != '~')
        return 1;
    const char* start = end + 1;
    const std::int32_t b = ReadInt32Base0(start, &end);
    if (end == start)
        return 1;
    *second = b;
    return 2;
}

// "min~max" or a lone "value" as single-precision floats.
int ScanFloatRange(const char* field, float* first, float* second) {
    float a = 0;
    const std::size_t n = ReadDecimalFloat(field, &a);
    if (n == 0)
        return 0;
    *first = a;
    if (field[n] != '~')
        return 1;
    float b = 0;
    if (ReadDecimalFloat(field + n + 1, &b) == 0)
        return 1;
    *second = b;
    return 2;
}

// Folds ASCII letters only, independent of the locale. n must not exceed either length, and n = 0
// counts as equal.
bool EqualIgnoringCase(const char* a, const char* b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// Rounds half away from zero and answers true when the result is an int.
template <typename T> bool RoundToInt(T raw, std::int64_t* out) {
    if (raw >= 0)
        raw += T(0.5);
    else
        raw -= T(0.5);
    // Checked before the cast, because converting a floating value that does not fit is undefined.
    // The negated form also turns NaN away. For halves, 2.5 becomes 3 and -2.5 becomes -3.
    if (!(raw > T(-2147483649.0) && raw < T(2147483648.0)))
        return false;
    *out = static_cast<std::int64_t>(raw);
    return true;
}

} // namespace

// The number of tab-separated fields decides their meaning: the last of up to three is the format,
// the first of several is the raw range, and the middle one of three is the display range. An
// unreadable range keeps its default.
ContSegment::ContSegment(int rowMinimum, int rowMaximum, const std::string& line)
    : rawMinimum(rowMinimum),
      rawMaximum(rowMaximum),
      displayMinimum(static_cast<float>(rowMinimum)),
      displayMaximum(static_cast<float>(rowMaximum)) {
    const std::vector<std::string> fields = SplitString(line.c_str(), '\t');
    if (fields.empty())
        return;
    std::string formatPart;
    if (fields.size() == 1) {
        formatPart = fields[0];
    } else {
        std::int32_t a = rawMinimum, b = rawMaximum;
        const int raws = ScanIntRange(fields[0].c_str(), &a, &b);
        if (raws >= 1) {
            rawMinimum = a;
            // A lone value closes the range on itself, which is what makes the segment fixed: "-1"
            // gives -1 to -1.
            rawMaximum = (raws == 2) ? b : a;
        }
        if (fields.size() == 2) {
            formatPart = fields[1];
            displayMinimum = static_cast<float>(rawMinimum);
            displayMaximum = static_cast<float>(rawMaximum);
        } else {
            float x = displayMinimum, y = displayMaximum;
            const int displays = ScanFloatRange(fields[1].c_str(), &x, &y);
            if (displays >= 1) {
                displayMinimum = x;
                displayMaximum = (displays == 2) ? y : x;
            }
            formatPart = fields[2];
        }
    }
    // Commas separate the format from its formulas, so neither a format, a fixed text nor a
    // formula can contain one.
    std::vector<std::string> pieces = SplitString(formatPart.c_str(), ',');
    if (!pieces.empty()) {
        format = pieces[0];
        expressions.assign(pieces.begin() + 1, pieces.end());
    }
}

ContSegment::~ContSegment() = default;

bool ContSegment::WideRange() const {
    return rawMinimum < -kSinglePrecisionLimit || rawMaximum > kSinglePrecisionLimit;
}

bool ContSegment::Maps() const {
    // Unequal display limits are required because FromString divides by their difference.
    return !expressions.empty() && displayMinimum != displayMaximum;
}

std::string ContSegment::ToString(int value) const {
    // Handled before the mapping, where the equal raw limits would make span zero.
    if (IsFixed()) {
        const std::vector<std::string> texts = SplitString(format.c_str(), '|');
        const std::string longText = texts.size() > 0 ? texts[0] : std::string();
        const std::string shortText = texts.size() > 1 ? texts[1] : std::string();
        return MakeDisplayString(longText.c_str(), shortText.c_str());
    }
    if (!Maps())
        return MakeDisplayString("", nullptr);
    // Starts at zero, so a formula that cannot be evaluated prints as 0 and the format still gets
    // one number per formula.
    std::vector<double> results(expressions.size(), 0.0);
    // 64 bits, since the difference of two 32-bit values can overflow 32 bits. With raw 0~127 and
    // display 0~100, the value 64 gives v = 64 * 100 / 127, about 50.39.
    const std::int64_t steps = static_cast<std::int64_t>(value) - rawMinimum;
    const std::int64_t span = static_cast<std::int64_t>(rawMaximum) - rawMinimum;
    if (WideRange()) {
        const double v = static_cast<double>(steps) *
                             (static_cast<double>(displayMaximum) - displayMinimum) /
                             static_cast<double>(span) +
                         displayMinimum;
        for (std::size_t i = 0; i < expressions.size(); ++i) {
            double r = 0;
            if (EvaluateFormulaDouble(expressions[i].c_str(), v, &r))
                results[i] = r;
        }
    } else {
        const float v = static_cast<float>(steps) * (displayMaximum - displayMinimum) /
                            static_cast<float>(span) +
                        displayMinimum;
        for (std::size_t i = 0; i < expressions.size(); ++i) {
            float r = 0;
            if (EvaluateFormulaFloat(expressions[i].c_str(), v, &r))
                results[i] = r;
        }
    }
    const std::string text = FormatFloatText(format.c_str(), results.data(), results.size());
    return MakeDisplayString(text.c_str(), nullptr);
}

bool ContSegment::FromString(const char* text, int* value) const {
    if (text == nullptr)
        text = "";
    if (IsFixed()) {
        const std::string longText = GetSeparatedField(format.c_str(), 0, '|');
        const std::size_t typedLength = std::char_traits<char>::length(text);
        // Only the shorter length is compared, so "al" is accepted for "All", and so is an empty
        // text.
        const std::size_t n = std::min(typedLength, longText.size());
        if (!EqualIgnoringCase(text, longText.c_str(), n))
            return false;
        *value = rawMinimum;
        return true;
    }
    if (!Maps())
        return false;
    double x = 0;
    if (ReadDecimalDouble(text, &x) == 0)
        return false;
    const std::int64_t span = static_cast<std::int64_t>(rawMaximum) - rawMinimum;
    std::int64_t raw = 0;
    if (WideRange()) {
        const double r = static_cast<double>(span) * (x - static_cast<double>(displayMinimum)) /
                             (static_cast<double>(displayMaximum) - displayMinimum) +
                         static_cast<double>(rawMinimum);
        if (!RoundToInt(r, &raw))
            return false;
    } else {
        // The inverse of the map in ToString: with raw 0~127 and display 0~100, typing 50 gives
        // 63.5, which rounds to 64.
        const float r = static_cast<float>(span) * (static_cast<float>(x) - displayMinimum) /
                            (displayMaximum - displayMinimum) +
                        static_cast<float>(rawMinimum);
        if (!RoundToInt(r, &raw))
            return false;
    }
    // Refusing a value outside the segment lets the converter try the next one.
    if (raw < rawMinimum || raw > rawMaximum)
        return false;
    *value = static_cast<int>(raw);
    return true;
}

CStringConverterCont::CStringConverterCont(int minimum, int maximum, const char* spec)
    : m_range{minimum, maximum} {
    for (const std::string& line : SplitString(spec, '\n')) {
        m_segments.emplace_back(minimum, maximum, line);
        m_range.minimum = std::min(m_range.minimum, m_segments.back().rawMinimum);
        m_range.maximum = std::max(m_range.maximum, m_segments.back().rawMaximum);
    }
}

CStringConverterCont::~CStringConverterCont() = default;

std::string CStringConverterCont::ToString(int value) const {
    for (const ContSegment& segment : m_segments) {
        if (segment.Holds(value))
            return segment.ToString(value);
    }
    const std::string text = std::to_string(value);
    return MakeDisplayString(text.c_str(), nullptr);
}

int CStringConverterCont::FromString(const char* text) const {
    int value = 0;
    for (const ContSegment& segment : m_segments) {
        if (segment.FromString(text, &value))
            return value;
    }
    // Reached when each segment has refused: with "0~127" as the only segment, 200 is still
    // returned as 200.
    return ReadInt32Base0(text != nullptr ? text : "");
}

ConverterRange CStringConverterCont::GetRange() const { return m_range; }
