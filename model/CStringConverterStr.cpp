/*
 * Converts a number to decimal text and back, and also defines the destructor of the
 * IStringConverter interface.
 */
#include "model/CStringConverterStr.h"

#include "model/ConverterText.h"
#include "model/NumberText.h"

#include <string>

IStringConverter::~IStringConverter() = default;

CStringConverterStr::~CStringConverterStr() = default;

std::string CStringConverterStr::ToString(int value) const {
    const std::string text = std::to_string(value);
    return MakeDisplayString(text.c_str(), nullptr);
}

int CStringConverterStr::FromString(const char* text) const {
    // Base 0 lets the prefix choose the radix: "0x10" reads as 16 and "010" as 8.
    return ReadInt32Base0(text != nullptr ? text : "");
}

ConverterRange CStringConverterStr::GetRange() const { return {0, 0}; }
