// Builders for the rows of the effect tables. Every builder is constexpr, so the
// tables are constant data, complete before any code runs.
//
// A table is, in row order, both the parameter table of an effect slot and the
// layout of the effect's edit page: row 0 the page frame (minimum = the page's
// columns), row 1 the title, then frames, captions, headings, spacers, column
// breaks (all with id -1) and the parameter rows.
#pragma once

#include "model/ParamInfo.h"

#include <cstdint>

// A frame behind the rows that follow: `columns` wide, `rows` row positions high,
// in frame style `style`. Row 0 of every table is FxFrame(page columns, 1, 0).
constexpr ParamInfo FxFrame(std::int32_t columns, std::int32_t rows, std::uint32_t style) {
    return {"",      "",   -1, kParamFrame, 0,  0,       0,       0,      0,
            columns, rows, 0,  style,       "", nullptr, nullptr, nullptr};
}

// The effect's name, one column wide.
constexpr ParamInfo FxTitle(const char* name) {
    return {name, "", -1, kParamNone, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", nullptr, nullptr, nullptr};
}

// The effect's name, two columns wide (names too long for one column).
constexpr ParamInfo FxLongTitle(const char* name) {
    return {name, "", -1, kParamTitle, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", nullptr, nullptr, nullptr};
}

// A text in the caption style.
constexpr ParamInfo FxCaption(const char* text) {
    return {text, "", -1, kParamCaption, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", nullptr, nullptr, nullptr};
}

// A heading such as "[Compressor]" that opens one effect's rows in a chain.
constexpr ParamInfo FxHeading(const char* text) {
    return {text, "", -1, kParamNone, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", nullptr, nullptr, nullptr};
}

// A parameter of the 64-byte block. `id` is the parameter's number within the effect;
// the field is bits lsb..msb of the 1-, 2- or 3-byte little-endian word at `offset`
// that the storage kind `kind` reads (2, 7: one byte; 25, 26: 16 bits; 27, 28: 24 bits;
// 7, 26 and 28 are two's complement). For list rows minimum..maximum are the list
// positions. `rowDefault` is the origin of the row's value bar, not the block's default.
constexpr ParamInfo FxParam(std::int32_t id, const char* label, const char* unit,
                            std::uint32_t offset, std::uint16_t lsb, std::uint16_t msb,
                            std::int32_t kind, ParamType type, std::int32_t minimum,
                            std::int32_t maximum, const char* spec, std::int32_t rowDefault) {
    return {label,   unit,    id, type, kind, offset,  lsb,     msb,    rowDefault,
            minimum, maximum, 0,  0,    spec, nullptr, nullptr, nullptr};
}
