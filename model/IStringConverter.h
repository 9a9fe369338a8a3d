// Turns a parameter's values into display texts and typed texts back into
// values. Converters hold no mutable state once made, so any thread may call
// them; those built from spec text are shared and owned by StringConverterCache.
#pragma once

#include <string>

struct ConverterRange {
    int minimum;
    int maximum;
};

class IStringConverter {
public:
    virtual ~IStringConverter();
    // The display text of a value: long text, NUL, short text, NUL (see
    // MakeDisplayString). Controls with little room show the short text.
    virtual std::string ToString(int value) const = 0;
    // The value of a text. Never fails: each class has its fallback.
    virtual int FromString(const char* text) const = 0;
    // The values the converter knows.
    virtual ConverterRange GetRange() const = 0;
};
