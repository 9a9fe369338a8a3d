// The converter of numeric rows (types 5, 9, 10), built from a spec of
// segment lines separated by line feeds. A line is one of
//   format,expr...                       raw and display range = the row's range
//   rawMin~rawMax<TAB>format,expr...     display range = raw range
//   value<TAB>long|short                 a fixed text for one value
//   rawMin~rawMax<TAB>dispMin~dispMax<TAB>format,expr...
// The display value v maps the raw range linearly onto the display range; the
// format is printed with one formula (see FormulaEvaluator.h) per conversion.
#pragma once

#include "model/IStringConverter.h"

#include <cstdint>
#include <string>
#include <vector>

// One line of a numeric spec.
class ContSegment {
public:
    // Parses a line; rowMinimum and rowMaximum are the defaults of both ranges.
    ContSegment(int rowMinimum, int rowMaximum, const std::string& line);
    ~ContSegment();

    // One raw value and a fixed text.
    bool IsFixed() const { return rawMinimum == rawMaximum; }
    bool Holds(int value) const { return rawMinimum <= value && value <= rawMaximum; }
    // The display text of a value the segment holds.
    std::string ToString(int value) const;
    // True and *value set when the segment accepts the text.
    bool FromString(const char* text, int* value) const;

    std::int32_t rawMinimum;
    std::int32_t rawMaximum;
    float displayMinimum;
    float displayMaximum;
    std::string format;
    std::vector<std::string> expressions;

private:
    // Raw ranges beyond +-8388607 are mapped and evaluated in double precision.
    bool WideRange() const;
    bool Maps() const;
};

class CStringConverterCont : public IStringConverter {
public:
    CStringConverterCont(int minimum, int maximum, const char* spec);
    ~CStringConverterCont() override;

    // The first segment that holds the value prints it; a value outside every
    // segment prints as a decimal integer.
    std::string ToString(int value) const override;
    // The first segment that accepts the text gives the value; otherwise the
    // text read as an integer (strtol base 0), not limited to the range.
    int FromString(const char* text) const override;
    // The row's range widened by every segment's raw range.
    ConverterRange GetRange() const override;

private:
    std::vector<ContSegment> m_segments;
    ConverterRange m_range;
};
