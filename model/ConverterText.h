// The text routines of the display-spec language: splitting, list parsing,
// variant selection and the two-part display text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The pieces between separators, in order. Every separator met adds the piece
// before it, so leading and doubled separators give empty pieces, but a
// separator at the very end adds no empty piece. An empty or null text gives
// no pieces.
std::vector<std::string> SplitString(const char* text, char separator);

// Piece number index (from 0) of the text split as by SplitString; empty when
// the text is null or has fewer pieces.
std::string GetSeparatedField(const char* text, int index, char separator);

// Reads a list spec: lines separated by line feeds, each "value<TAB>text" or
// just "text" (value = previous value + 1, starting at 0); a text is
// "long|short", an empty short text taking the long one. Clears and fills each
// vector given; null vectors are skipped.
void ParseEnumSpec(const char* spec, std::vector<std::int32_t>* values,
                   std::vector<std::string>* longTexts, std::vector<std::string>* shortTexts);

// The display text: the long text, a NUL, the short text and a NUL, in one
// string (size includes both NULs). A null or empty short text is the long
// text; a null long text is empty. Both are read as C strings.
std::string MakeDisplayString(const char* longText, const char* shortText);

// A spec may hold per-variant specs separated by form feeds, as pairs
// "number\fspec\f...". A spec without a form feed is answered whole; otherwise
// the text of the first pair whose number (strtoul base 0, compared as a byte)
// equals the variant, or the empty spec when none does.
std::string SelectVariantSpec(const char* spec, std::uint8_t variant);
