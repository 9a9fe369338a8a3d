// Locale-independent number reading and printing used by the converters and
// the formula evaluator. The plug-in runs under the user's locale, so nothing
// here goes through the C library's locale-aware float routines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Reads a decimal floating number at text: leading white space, an optional
// sign, digits with an optional decimal point (at least one digit), and an
// optional exponent ('e' or 'E', optional sign, digits). No "inf", "nan" or
// hexadecimal forms. Answers the count of characters consumed (white space
// included), 0 when no number starts there; *value is then left alone.
// Magnitudes beyond double's range read as +-HUGE_VAL or +-0.
std::size_t ReadDecimalDouble(const char* text, double* value);

// The same, converted once, correctly rounded, to single precision.
std::size_t ReadDecimalFloat(const char* text, float* value);

// Reads an integer like strtol in base 0 (white space, sign, "0x" hexadecimal,
// leading-0 octal) and clamps it to the 32-bit range, as a 32-bit long would.
// *end (when given) points after the number, or at text when there is none.
// A null text reads as 0.
std::int32_t ReadInt32Base0(const char* text, const char** end = nullptr);

// Prints a format with floating arguments into at most 127 characters, as a
// 128-character printf buffer would hold. Supported directives: "%%" and the
// floating conversions %f and %F with flags "-+ #0", width and precision.
// Numbers are printed from their exact binary value, and a value exactly
// halfway between two printable values is rounded away from zero. A '%' that
// ends the format prints nothing; any other directive is copied as it stands.
// A conversion without a matching argument prints 0.
std::string FormatFloatText(const char* format, const double* args, std::size_t count);
