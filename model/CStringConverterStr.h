// The converter of text rows (type 4). The text itself is read through the
// row's text accessor; this converter only reads a text as a number.
#pragma once

#include "model/IStringConverter.h"

class CStringConverterStr : public IStringConverter {
public:
    ~CStringConverterStr() override;
    // The value printed as a decimal integer, long and short alike.
    std::string ToString(int value) const override;
    // The text read as an integer (strtol base 0; 0 without a number; a null
    // text reads as the empty text).
    int FromString(const char* text) const override;
    // {0, 0}.
    ConverterRange GetRange() const override;
};
