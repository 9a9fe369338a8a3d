// The parameter row: where one parameter's bits lie in the instrument's memory,
// which id the instrument knows it by, how it is shown and its range. Every
// parameter table and every effect page layout is an array of them.
//
// This header is a leaf: the constant tables (here and in fxtables/) include it
// and nothing more, so the tables stay pure data.
#pragma once

#include <cstdint>

class IAccessor;
class IStringConverter;

// The values of ParamInfo::type.
enum ParamType : std::int32_t {
    kParamNone = 0,       // title, heading, spacer or column break ("\n")
    kParamCaption = 1,    // layout caption
    kParamTitle = 2,      // layout title
    kParamFrame = 3,      // layout frame: minimum = columns, maximum = rows, flags = style
    kParamText = 4,       // text parameter
    kParamNumber = 5,     // number
    kParamSelector = 6,   // selector list
    kParamPopup = 7,      // pop-up list
    kParamSwitch = 8,     // switch list
    kParamPiecewise = 9,  // number with piecewise display
    kParamNumber2 = 10,   // number (no table uses it)
};

// The values of ParamInfo::kind: which accessor reads the row's bits. Kinds
// 2 to 28 are numeric fields (one byte, or 16, 24 or 32 bits in the byte order
// named: B big-endian, L little-endian; U unsigned, S signed); 1 and 31 to 33
// are fixed-length texts.
enum AccessorKind : std::int32_t {
    kAccessorNone = 0,
    kAccessorStr16 = 1,
    kAccessorUBF8 = 2,
    kAccessorUBF8SF2 = 3,
    kAccessorUBF8DP = 4,
    kAccessorUBF8DM = 5,
    kAccessorCMBSTS = 6,
    kAccessorSBF8 = 7,
    kAccessorSBF8C64 = 8,
    kAccessorSBF8C2 = 9,
    kAccessorUBF8FXBUS1 = 10,
    kAccessorUBF8FXBUS2 = 11,
    kAccessorUBF8FXBUS3 = 12,
    kAccessorUBF8FOOTSW = 13,
    kAccessorUBF8FOOTPEDAL = 14,
    kAccessorUBF8MFX1TYPE = 15,
    kAccessorUBF8MFX2TYPE = 16,
    kAccessorU16SampleNumWithDKIT = 17,
    kAccessorUBF16B = 18,
    kAccessorSBF16B = 19,
    kAccessorUBF24B = 20,
    kAccessorUBF32B = 21,
    kAccessorUBF32BSF4 = 22,
    kAccessorSBF32B = 23,
    kAccessorBNKPGM = 24,
    kAccessorUBF16L = 25,
    kAccessorSBF16L = 26,
    kAccessorUBF24L = 27,
    kAccessorSBF24L = 28,
    kAccessorStr24 = 31,
    kAccessorStrVZ32 = 32,
    kAccessorStrV256 = 33,
};

// The bits of ParamInfo::flags.
enum ParamFlags : std::uint32_t {
    kParamReadOnly = 0x1,
    kParamReadOnly2 = 0x2,
    kParamHidden = 0x4,
    kParamSectionBytes = 0x10,     // the section supplies the row's bytes
    kParamDrumKitList = 0x20,      // the drum kit section supplies list and bytes
    kParamGlobalObject = 0x40,     // the global section supplies the byte from the object
    kParamTypedNote = 0x100,       // note-name list that also takes typed numbers
    kParamTypedFromOne = 0x200,    // with 0x100: typed numbers count from 1
    kParamSideBuffer = 0x400,      // program play side buffer
    kParamBusSwitch = 0x1000,      // effect-bus switch (kind 10)
    kParamBusSelect = 0x2000,      // effect-bus select (kind 11)
    kParamBusSelectDKit = 0x4000,  // effect-bus select with drum-kit position (kind 12)
};

struct ParamInfo {
    const char* label;         // never null
    const char* unit;          // null or a unit text
    std::int32_t id;           // relative to the section's id base; -1: no value
    std::int32_t type;         // ParamType
    std::int32_t kind;         // storage kind (AccessorKind); 0 for rows without a value
    std::uint32_t offset;      // byte offset from the start of the section's buffer
    std::uint16_t lsb;         // lowest bit of the field
    std::uint16_t msb;         // highest bit of the field, inclusive
    std::int32_t defaultValue; // the row's own default
    std::int32_t minimum;      // replaced at binding by the converter's range
    std::int32_t maximum;
    std::int32_t currentDefault;  // filled by the section when it hands the row out
    std::uint32_t flags;       // ParamFlags; frame style for a frame row
    const char* spec;          // display spec, never null (may be empty)
    IAccessor* accessor;       // bound at run time
    IStringConverter* converter;
    std::uint8_t* buffer;      // set on every copy a section hands out

    // Binds the row in place: shared accessor and converter for the variant,
    // range from the converter, current default = default; a type-0 row gets
    // id -1 and the read-only bit.
    void Bind(std::uint8_t variant);
    // The accessor Bind gives the row for the variant, shared through the
    // accessor cache; the row is left as it is and no converter is made.
    IAccessor* BoundAccessor(std::uint8_t variant) const;
};

// Re-encoding of the effect-bus rows (the flags say which list a row has):
// the "Off" position of each list is 1, 6 or 7 in the editor and 7, 12 or 13
// on the wire. Values of other rows pass unchanged.
std::int32_t EncodeBus(std::uint32_t flags, std::int32_t value);
std::int32_t DecodeBus(std::uint32_t flags, std::int32_t value);

// A constant table: rows and their count (at least 1; only the low 32 bits are read).
struct ParamTableDesc {
    const ParamInfo* rows;
    std::uint64_t count;
};
