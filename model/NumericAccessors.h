// The numeric accessor classes, one per storage kind 2 to 28 (AccessorKind).
//
// Every class is made from (variant, lsb, msb). The variant byte only keys the
// accessor cache; no class reads it. The field's word is assembled from the
// bytes at offset, offset+1, ... in the class's byte order; the raw field value
// is f = (word AND mask) >> lsb, and the class's coding turns f into the value
// and back. Writes change only the mask bits of each byte of the word.
#pragma once

#include "model/IAccessor.h"

#include <atomic>
#include <cstdint>

// The bit range of a numeric field and the word arithmetic the classes share.
struct NumericField {
    NumericField(std::uint16_t lsb, std::uint16_t msb);

    // Raw field value of a word of Bytes bytes, big- or little-endian.
    template <int Bytes, bool BigEndian>
    std::uint32_t Read(const std::uint8_t* buffer, std::uint32_t offset) const;
    // Writes the raw value f (cut to the word's width, then shifted) into the
    // mask bits of the word's bytes.
    template <int Bytes, bool BigEndian>
    void Write(std::uint8_t* buffer, std::uint32_t offset, std::uint32_t f) const;

    std::uint32_t mask;  // bits lsb..msb of the word (0 when msb < lsb)
    std::uint32_t shift; // lsb
};

// 2^(msb - lsb): the sign bit's value in the two's-complement classes.
std::int32_t SignValue(std::uint16_t lsb, std::uint16_t msb);

#define DRUVE_NUMERIC_ACCESSOR_CALLS(Name)                                                      \
    Name(std::uint8_t variant, std::uint16_t lsb, std::uint16_t msb);                           \
    ~Name() override;                                                                           \
    std::int32_t Get(const std::uint8_t* buffer, std::uint32_t offset) const override;          \
    std::int32_t Set(std::uint8_t* buffer, std::uint32_t offset, std::int32_t value) const override;

// Kind 2: one byte, v = f.
class CAccessorUBF8 : public IAccessorI {
public:
    DRUVE_NUMERIC_ACCESSOR_CALLS(CAccessorUBF8)
protected:
    NumericField m_field;
};

// Kind 3: one byte, v = (f >> 2) + 1; the two lowest bits are written as 0.
class CAccessorUBF8SF2 : public IAccessorI {
public:
    DRUVE_NUMERIC_ACCESSOR_CALLS(CAccessorUBF8SF2)
private:
    NumericField m_field;
};

// Kind 4: as kind 2, and every write is repeated into the byte at offset + 264.
class CAccessorUBF8DP : public CAccessorUBF8 {
public:
    DRUVE_NUMERIC_ACCESSOR_CALLS(CAccessorUBF8DP)
private:
    std::int32_t m_distance;
};

// Kind 5: as kind 2, and every write is repeated into the byte at offset - 264
// (skipped when the offset is below 264, which would lie before the buffer).
class CAccessorUBF8DM : public CAccessorUBF8 {
public:
    DRUVE_NUMERIC_ACCESSOR_CALLS(CAccessorUBF8DM)
private:
    std::int32_t m_distance;
};

// Kind 6: combination timbre status; raw 2 and 3 both read 2, 2 is never written.
class CAccessorCMBSTS : public IAccessorI {
public:
    DRUVE_NUMERIC_ACCESSOR_CALLS(CAccessorCMBSTS)
private:
    NumericField m_field;
};

// Kind 7: one byte, two's complement of msb - lsb + 1 bits.
class CAccessorSBF8 : public IAccessorI {
public:
    DRUVE_NUMERIC_ACCESSOR_CALLS(CAccessorSBF8)
private:
    NumericField m_field;
    std::int32_t m_sign;
};

// Kind 8: one byte stored with an offset of 64.
class CAccessorSBF8C64 : public IAccessorI {
public:
    DRUVE_NUMERIC_ACCESSOR_CALLS(CAccessorSBF8C64)
private:
    NumericField m_field;
    std::int32_t m_centre;
};

// Kind 9: one byte stored with an offset of 2.
class CAccessorSBF8C2 : public IAccessorI {
public:
    DRUVE_NUMERIC_ACCESSOR_CALLS(CAccessorSBF8C2)
private:
    NumericField m_field;
    std::int32_t m_centre;
};

// Kind 10: effect-bus switch; any non-zero raw value reads 1, 1 writes 7.
class CAccessorUBF8FXBUS1 : public IAccessorI {
public:
    DRUVE_NUMERIC_ACCESSOR_CALLS(CAccessorUBF8FXBUS1)
private:
    NumericField m_field;
};

// Kind 11: effect-bus select; raw values above 5 read 6 ("Off"), 6 writes 12.
class CAccessorUBF8FXBUS2 : public IAccessorI {
public:
    DRUVE_NUMERIC_ACCESSOR_CALLS(CAccessorUBF8FXBUS2)
private:
    NumericField m_field;
};

// Kind 12: effect-bus select with drum kit; raw values above 6 read 7, 7 writes 13.
class CAccessorUBF8FXBUS3 : public IAccessorI {
public:
    DRUVE_NUMERIC_ACCESSOR_CALLS(CAccessorUBF8FXBUS3)
private:
    NumericField m_field;
};

// Kind 13: foot switch assignment; raw values from 23 read 0.
class CAccessorUBF8FOOTSW : public IAccessorI {
public:
    DRUVE_NUMERIC_ACCESSOR_CALLS(CAccessorUBF8FOOTSW)
private:
    NumericField m_field;
};

// Kind 14: foot pedal assignment; raw values from 28 read 0.
class CAccessorUBF8FOOTPEDAL : public IAccessorI {
public:
    DRUVE_NUMERIC_ACCESSOR_CALLS(CAccessorUBF8FOOTPEDAL)
private:
    NumericField m_field;
};

// Kind 15: master effect 1 type stored with an offset of 134 (0 stays 0).
class CAccessorUBF8MFX1TYPE : public IAccessorI {
public:
    DRUVE_NUMERIC_ACCESSOR_CALLS(CAccessorUBF8MFX1TYPE)
private:
    NumericField m_field;
};

// Kind 16: master effect 2 type stored with an offset of 138 (0 stays 0).
class CAccessorUBF8MFX2TYPE : public IAccessorI {
public:
    DRUVE_NUMERIC_ACCESSOR_CALLS(CAccessorUBF8MFX2TYPE)
private:
    NumericField m_field;
};

// Kind 17: 16-bit little-endian multisample number, or drum kit number while
// the drum-kit flag is set: drum kits above 47 are stored from 144 on.
class CAcccessorU16SampleNumWithDKIT : public IAccessorI {
public:
    DRUVE_NUMERIC_ACCESSOR_CALLS(CAcccessorU16SampleNumWithDKIT)
    // The flag is shared by every row that uses this accessor; the oscillator
    // section sets it each time before it hands out its multisample row.
    void SetDrumKitMode(bool drumKit);

    // Drum kit numbers as the instrument stores and transmits them: user kits
    // 0-47 as they are, the GM kits 48-56 as 144-152; codes 48-143 read as
    // (code & 15) | 32.
    static std::int32_t DecodeDrumKit(std::int32_t code);
    static std::int32_t EncodeDrumKit(std::int32_t kit);

private:
    NumericField m_field;
    std::atomic<bool> m_drumKit;
};

// Kind 18: 16-bit big-endian, unsigned.
class CAccessorUBF16B : public IAccessorI {
public:
    DRUVE_NUMERIC_ACCESSOR_CALLS(CAccessorUBF16B)
private:
    NumericField m_field;
};

// Kind 19: 16-bit big-endian, two's complement.
class CAccessorSBF16B : public IAccessorI {
public:
    DRUVE_NUMERIC_ACCESSOR_CALLS(CAccessorSBF16B)
private:
    NumericField m_field;
    std::int32_t m_sign;
};

// Kind 20: 24-bit big-endian, unsigned.
class CAccessorUBF24B : public IAccessorI {
public:
    DRUVE_NUMERIC_ACCESSOR_CALLS(CAccessorUBF24B)
private:
    NumericField m_field;
};

// Kind 21: 32-bit big-endian, unsigned (answered as its 32 bits).
class CAccessorUBF32B : public IAccessorI {
public:
    DRUVE_NUMERIC_ACCESSOR_CALLS(CAccessorUBF32B)
private:
    NumericField m_field;
};

// Kind 22: 32-bit big-endian, v = f >> 4; the four lowest bits are written as 0.
class CAccessorUBF32BSF4 : public IAccessorI {
public:
    DRUVE_NUMERIC_ACCESSOR_CALLS(CAccessorUBF32BSF4)
private:
    NumericField m_field;
};

// Kind 23: 32-bit big-endian, two's complement.
class CAccessorSBF32B : public IAccessorI {
public:
    DRUVE_NUMERIC_ACCESSOR_CALLS(CAccessorSBF32B)
private:
    NumericField m_field;
    std::int32_t m_sign;
};

// Kind 24: program number with bank in two bytes: the low seven bits in the
// first byte (bit 7 cleared), the rest in the second. Both bytes are written
// whole; lsb and msb are not used.
class CAccessorBNKPGM : public IAccessorI {
public:
    DRUVE_NUMERIC_ACCESSOR_CALLS(CAccessorBNKPGM)
};

// Kind 25: 16-bit little-endian, unsigned.
class CAccessorUBF16L : public IAccessorI {
public:
    DRUVE_NUMERIC_ACCESSOR_CALLS(CAccessorUBF16L)
private:
    NumericField m_field;
};

// Kind 26: 16-bit little-endian, two's complement.
class CAccessorSBF16L : public IAccessorI {
public:
    DRUVE_NUMERIC_ACCESSOR_CALLS(CAccessorSBF16L)
private:
    NumericField m_field;
    std::int32_t m_sign;
};

// Kind 27: 24-bit little-endian, unsigned.
class CAccessorUBF24L : public IAccessorI {
public:
    DRUVE_NUMERIC_ACCESSOR_CALLS(CAccessorUBF24L)
private:
    NumericField m_field;
};

// Kind 28: 24-bit little-endian, two's complement.
class CAccessorSBF24L : public IAccessorI {
public:
    DRUVE_NUMERIC_ACCESSOR_CALLS(CAccessorSBF24L)
private:
    NumericField m_field;
    std::int32_t m_sign;
};

#undef DRUVE_NUMERIC_ACCESSOR_CALLS
