// The converter of list rows (types 6, 7, 8). It speaks list positions
// 0..n-1; the row's mapped accessor turns them into field values.
#pragma once

#include "model/IStringConverter.h"

#include <string>
#include <vector>

class CStringConverterEnum : public IStringConverter {
public:
    // Reads the texts of a list spec (see ParseEnumSpec).
    explicit CStringConverterEnum(const char* spec);
    ~CStringConverterEnum() override;

    // The position's long and short texts; the empty display text outside the list.
    std::string ToString(int position) const override;
    // The first position whose long text matches best: equal (5), equal
    // ignoring case (4), one a prefix of the other (3), the same ignoring case
    // (2). Position 0 when nothing matches. Short texts are not compared.
    int FromString(const char* text) const override;
    // {0, n - 1}; {0, -1} for an empty list.
    ConverterRange GetRange() const override;

private:
    std::vector<std::string> m_longTexts;
    std::vector<std::string> m_shortTexts;
};
