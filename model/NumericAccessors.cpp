/*
 * Translates between bit fields packed in a byte buffer and plain 32-bit integers. Each accessor
 * class fixes a word size, a byte order and a coding; most of them delegate the bit work to a
 * NumericField built from the lowest and highest bit number. Get reads the field and decodes it,
 * while Set encodes the value, writes it and returns what Get then finds, so the caller learns the
 * value as stored. Accessors hold no buffer: the caller passes buffer and offset each time and
 * must make sure that the bytes exist, since only a null buffer is caught, with a result of 0.
 */
#include "model/NumericAccessors.h"

namespace {

// Four bytes are a separate case because shifting a 32-bit value by 32 is undefined. One byte
// gives 0xFF, three give 0xFFFFFF.
std::uint32_t WordWidthMask(int bytes) {
    return bytes >= 4 ? 0xFFFFFFFFu : ((1u << (8 * bytes)) - 1u);
}

// Two's complement of the field's width: v = (f XOR s) - s and back,
// computed in unsigned arithmetic so that a 32-bit field wraps cleanly.
std::int32_t DecodeSigned(std::uint32_t f, std::int32_t sign) {
    // For a four-bit field s is 8: f = 13 gives 13 XOR 8 = 5, then 5 - 8 = -3, while f = 3 gives
    // 11 - 8 = 3. A sign of 0 leaves f as it is.
    const std::uint32_t s = static_cast<std::uint32_t>(sign);
    return static_cast<std::int32_t>((f ^ s) - s);
}

// The inverse of DecodeSigned: with s = 8, -3 becomes 5 and then 13. Bits above the field may
// remain set in the result; NumericField::Write cuts them off.
std::uint32_t EncodeSigned(std::int32_t v, std::int32_t sign) {
    const std::uint32_t s = static_cast<std::uint32_t>(sign);
    return (static_cast<std::uint32_t>(v) + s) ^ s;
}

// Moves a value to unsigned with its bit pattern kept, so that adding and shifting negative values
// is well defined.
std::uint32_t Raw(std::int32_t v) { return static_cast<std::uint32_t>(v); }

} // namespace

IAccessor::~IAccessor() = default;
IAccessorI::~IAccessorI() = default;
IAccessorS::~IAccessorS() = default;

// For these accessors the index is the value itself, so both index methods simply pass through Get
// and Set.
std::int32_t IAccessorI::GetIndex(const std::uint8_t* buffer, std::uint32_t offset) const {
    return Get(buffer, offset);
}

std::int32_t IAccessorI::SetIndex(std::uint8_t* buffer, std::uint32_t offset,
                                  std::int32_t index) const {
    return Set(buffer, offset, index);
}

// Bits lsb to msb, both included, make up the mask: 4 and 6 give 128 - 16 = 0x70. The sum is done
// in 64 bits because a top bit of 31 needs 1 << 32. A reversed range or an lsb of 32 or more
// leaves the mask 0, so reads give 0 and writes change nothing.
NumericField::NumericField(std::uint16_t lsb, std::uint16_t msb) : mask(0), shift(lsb) {
    if (msb >= lsb && lsb < 32) {
        const unsigned top = msb > 31 ? 31u : msb;
        const std::uint64_t bits = (std::uint64_t(1) << (top + 1)) - (std::uint64_t(1) << lsb);
        mask = static_cast<std::uint32_t>(bits);
    }
}

// Builds the word byte by byte, which makes the result independent of the machine's byte order and
// of alignment. Bit numbers refer to this assembled word: the bytes 0x12 0x34 form 0x1234 in
// big-endian order and 0x3412 in little-endian order.
template <int Bytes, bool BigEndian>
std::uint32_t NumericField::Read(const std::uint8_t* buffer, std::uint32_t offset) const {
    std::uint32_t word = 0;
    for (int i = 0; i < Bytes; ++i) {
        const int significance = BigEndian ? (Bytes - 1 - i) : i;
        word |= static_cast<std::uint32_t>(buffer[offset + i]) << (8 * significance);
    }
    // A shift of 32 or more would be undefined, so it is answered with 0 before shifting.
    return shift >= 32 ? 0 : (word & mask) >> shift;
}

// Replaces only the bits under the mask and keeps the neighbours in the same bytes. With mask 0x70
// and shift 4, writing 5 over 0x8F gives 0xDF. A value too large for the field loses its upper
// bits instead of spilling over: 9 becomes 0x90, of which the mask keeps 0x10, so it reads back as
// 1.
template <int Bytes, bool BigEndian>
void NumericField::Write(std::uint8_t* buffer, std::uint32_t offset, std::uint32_t f) const {
    const std::uint32_t encoded = shift >= 32 ? 0 : (f & WordWidthMask(Bytes)) << shift;
    for (int i = 0; i < Bytes; ++i) {
        // Must match the byte order in Read, or a value written would not read back the same.
        const int significance = BigEndian ? (Bytes - 1 - i) : i;
        const std::uint8_t maskByte = static_cast<std::uint8_t>(mask >> (8 * significance));
        const std::uint8_t newByte = static_cast<std::uint8_t>(encoded >> (8 * significance));
        std::uint8_t& b = buffer[offset + i];
        b = static_cast<std::uint8_t>((b & ~maskByte) | (newByte & maskByte));
    }
}

// The weight of the field's top bit, which DecodeSigned and EncodeSigned use as sign: bits 2 to 5
// give 1 << 3 = 8. A reversed range or one wider than 32 bits gives 0, which turns the sign coding
// off.
std::int32_t SignValue(std::uint16_t lsb, std::uint16_t msb) {
    if (msb < lsb || msb - lsb > 31)
        return 0;
    return static_cast<std::int32_t>(std::uint32_t(1) << (msb - lsb));
}

// Most classes differ only in word layout and coding: these macros spell the
// shared constructor, destructor and null-buffer guards.
#define DRUVE_FIELD_CTOR(Name)                                                                  \
    Name::Name(std::uint8_t, std::uint16_t lsb, std::uint16_t msb) : m_field(lsb, msb) {}       \
    Name::~Name() = default;

// Like the macro above, but also works out the sign weight once, from the same bit range as the
// field.
#define DRUVE_SIGNED_CTOR(Name)                                                                 \
    Name::Name(std::uint8_t, std::uint16_t lsb, std::uint16_t msb)                              \
        : m_field(lsb, msb), m_sign(SignValue(lsb, msb)) {}                                     \
    Name::~Name() = default;

// --- kind 2
DRUVE_FIELD_CTOR(CAccessorUBF8)
std::int32_t CAccessorUBF8::Get(const std::uint8_t* buffer, std::uint32_t offset) const {
    if (buffer == nullptr)
        return 0;
    return static_cast<std::int32_t>(m_field.Read<1, false>(buffer, offset));
}
std::int32_t CAccessorUBF8::Set(std::uint8_t* buffer, std::uint32_t offset, std::int32_t v) const {
    if (buffer == nullptr)
        return 0;
    m_field.Write<1, false>(buffer, offset, Raw(v));
    // Reading back shows what the field could hold: 300 in a full eight-bit field is stored, and
    // returned, as 44.
    return Get(buffer, offset);
}

// --- kind 3
DRUVE_FIELD_CTOR(CAccessorUBF8SF2)
std::int32_t CAccessorUBF8SF2::Get(const std::uint8_t* buffer, std::uint32_t offset) const {
    if (buffer == nullptr)
        return 0;
    // The field holds steps of four counted from zero, the value counts from one: 12 reads as 4,
    // and so do 13 to 15.
    return static_cast<std::int32_t>(m_field.Read<1, false>(buffer, offset) >> 2) + 1;
}
std::int32_t CAccessorUBF8SF2::Set(std::uint8_t* buffer, std::uint32_t offset,
                                   std::int32_t v) const {
    if (buffer == nullptr)
        return 0;
    // Writes the two lowest field bits as zero, so setting 4 stores 12 even where 13 stood before.
    // A value of 0 wraps round: a full eight-bit field gets 0xFC and reads back as 64.
    m_field.Write<1, false>(buffer, offset, (Raw(v) - 1u) << 2);
    return Get(buffer, offset);
}

// --- kinds 4 and 5: the same bits go to a second byte 264 bytes away.
CAccessorUBF8DP::CAccessorUBF8DP(std::uint8_t variant, std::uint16_t lsb, std::uint16_t msb)
    : CAccessorUBF8(variant, lsb, msb), m_distance(264) {}
CAccessorUBF8DP::~CAccessorUBF8DP() = default;
// Only the byte at offset is read; the second copy is not consulted or compared.
std::int32_t CAccessorUBF8DP::Get(const std::uint8_t* buffer, std::uint32_t offset) const {
    return CAccessorUBF8::Get(buffer, offset);
}
// The buffer must reach at least to offset + 264, because the second write is made without a range
// check.
std::int32_t CAccessorUBF8DP::Set(std::uint8_t* buffer, std::uint32_t offset,
                                  std::int32_t v) const {
    if (buffer == nullptr)
        return 0;
    m_field.Write<1, false>(buffer, offset, Raw(v));
    m_field.Write<1, false>(buffer, offset + static_cast<std::uint32_t>(m_distance), Raw(v));
    return Get(buffer, offset);
}

CAccessorUBF8DM::CAccessorUBF8DM(std::uint8_t variant, std::uint16_t lsb, std::uint16_t msb)
    : CAccessorUBF8(variant, lsb, msb), m_distance(-264) {}
CAccessorUBF8DM::~CAccessorUBF8DM() = default;
std::int32_t CAccessorUBF8DM::Get(const std::uint8_t* buffer, std::uint32_t offset) const {
    return CAccessorUBF8::Get(buffer, offset);
}
std::int32_t CAccessorUBF8DM::Set(std::uint8_t* buffer, std::uint32_t offset,
                                  std::int32_t v) const {
    if (buffer == nullptr)
        return 0;
    m_field.Write<1, false>(buffer, offset, Raw(v));
    const std::uint32_t distance = static_cast<std::uint32_t>(-m_distance);
    // Near the start of the buffer there is no byte 264 places back, and the unsigned subtraction
    // would wrap to a huge offset. So offset 300 also writes byte 36, while offset 100 writes only
    // itself.
    if (offset >= distance)
        m_field.Write<1, false>(buffer, offset - distance, Raw(v));
    return Get(buffer, offset);
}

// --- kind 6
DRUVE_FIELD_CTOR(CAccessorCMBSTS)
std::int32_t CAccessorCMBSTS::Get(const std::uint8_t* buffer, std::uint32_t offset) const {
    if (buffer == nullptr)
        return 0;
    const std::int32_t f = static_cast<std::int32_t>(m_field.Read<1, false>(buffer, offset));
    // Field codes 2 and 3 both read as 2, and higher codes move down by one to close the gap.
    return f >= 3 ? f - 1 : f;
}
std::int32_t CAccessorCMBSTS::Set(std::uint8_t* buffer, std::uint32_t offset,
                                  std::int32_t v) const {
    if (buffer == nullptr)
        return 0;
    // Skips code 2: setting 1 stores 1, setting 2 stores 3. Setting the value just read can
    // therefore change a stored 2 into 3, though it reads the same.
    m_field.Write<1, false>(buffer, offset, v >= 2 ? Raw(v) + 1u : Raw(v));
    return Get(buffer, offset);
}

// --- kind 7
DRUVE_SIGNED_CTOR(CAccessorSBF8)
std::int32_t CAccessorSBF8::Get(const std::uint8_t* buffer, std::uint32_t offset) const {
    if (buffer == nullptr)
        return 0;
    return DecodeSigned(m_field.Read<1, false>(buffer, offset), m_sign);
}
std::int32_t CAccessorSBF8::Set(std::uint8_t* buffer, std::uint32_t offset, std::int32_t v) const {
    if (buffer == nullptr)
        return 0;
    m_field.Write<1, false>(buffer, offset, EncodeSigned(v, m_sign));
    return Get(buffer, offset);
}

// --- kinds 8 and 9
CAccessorSBF8C64::CAccessorSBF8C64(std::uint8_t, std::uint16_t lsb, std::uint16_t msb)
    : m_field(lsb, msb), m_centre(64) {}
CAccessorSBF8C64::~CAccessorSBF8C64() = default;
std::int32_t CAccessorSBF8C64::Get(const std::uint8_t* buffer, std::uint32_t offset) const {
    if (buffer == nullptr)
        return 0;
    // The field is unsigned with 64 standing for zero, so a seven-bit field covers -64 to 63.
    return static_cast<std::int32_t>(m_field.Read<1, false>(buffer, offset)) - m_centre;
}
std::int32_t CAccessorSBF8C64::Set(std::uint8_t* buffer, std::uint32_t offset,
                                   std::int32_t v) const {
    if (buffer == nullptr)
        return 0;
    // Adding in unsigned arithmetic avoids signed overflow: -10 is stored as 54.
    m_field.Write<1, false>(buffer, offset, Raw(v) + Raw(m_centre));
    return Get(buffer, offset);
}

CAccessorSBF8C2::CAccessorSBF8C2(std::uint8_t, std::uint16_t lsb, std::uint16_t msb)
    : m_field(lsb, msb), m_centre(2) {}
CAccessorSBF8C2::~CAccessorSBF8C2() = default;
std::int32_t CAccessorSBF8C2::Get(const std::uint8_t* buffer, std::uint32_t offset) const {
    if (buffer == nullptr)
        return 0;
    // The same scheme with 2 as the zero point: a stored 0 reads as -2, and setting -1 stores 1.
    return static_cast<std::int32_t>(m_field.Read<1, false>(buffer, offset)) - m_centre;
}
std::int32_t CAccessorSBF8C2::Set(std::uint8_t* buffer, std::uint32_t offset,
                                  std::int32_t v) const {
    if (buffer == nullptr)
        return 0;
    m_field.Write<1, false>(buffer, offset, Raw(v) + Raw(m_centre));
    return Get(buffer, offset);
}

// --- kinds 10 to 16: one-byte codings with a threshold or an offset.
#define DRUVE_BYTE_CODING(Name, GetExpr, SetExpr)                                               \
    DRUVE_FIELD_CTOR(Name)                                                                      \
    std::int32_t Name::Get(const std::uint8_t* buffer, std::uint32_t offset) const {            \
        if (buffer == nullptr)                                                                  \
            return 0;                                                                           \
        const std::int32_t f = static_cast<std::int32_t>(m_field.Read<1, false>(buffer, offset)); \
        return (GetExpr);                                                                       \
    }                                                                                           \
    std::int32_t Name::Set(std::uint8_t* buffer, std::uint32_t offset, std::int32_t v) const {  \
        if (buffer == nullptr)                                                                  \
            return 0;                                                                           \
        m_field.Write<1, false>(buffer, offset, Raw(SetExpr));                                  \
        return Get(buffer, offset);                                                             \
    }

// GetExpr sees the raw field as f, SetExpr the new value as v. In the first three, the codes above
// a limit merge into one value that is written back as one fixed code: for CAccessorUBF8FXBUS2, 6
// and up read as 6, and setting 6 stores 12. The next two store v unchanged but read codes from 23
// or 28 upwards as 0. The last two shift positive numbers and keep 0 as 0: setting 1 stores 135 or
// 139.
DRUVE_BYTE_CODING(CAccessorUBF8FXBUS1, f != 0 ? 1 : 0, v != 0 ? 7 : 0)
DRUVE_BYTE_CODING(CAccessorUBF8FXBUS2, f > 5 ? 6 : f, v > 5 ? 12 : v)
DRUVE_BYTE_CODING(CAccessorUBF8FXBUS3, f > 6 ? 7 : f, v > 6 ? 13 : v)
DRUVE_BYTE_CODING(CAccessorUBF8FOOTSW, f >= 23 ? 0 : f, v)
DRUVE_BYTE_CODING(CAccessorUBF8FOOTPEDAL, f >= 28 ? 0 : f, v)
DRUVE_BYTE_CODING(CAccessorUBF8MFX1TYPE, f > 0 ? f - 134 : 0,
                  v > 0 ? static_cast<std::int32_t>(Raw(v) + 134u) : v)
DRUVE_BYTE_CODING(CAccessorUBF8MFX2TYPE, f > 0 ? f - 138 : 0,
                  v > 0 ? static_cast<std::int32_t>(Raw(v) + 138u) : v)

#undef DRUVE_BYTE_CODING

// --- kind 17
CAcccessorU16SampleNumWithDKIT::CAcccessorU16SampleNumWithDKIT(std::uint8_t, std::uint16_t lsb,
                                                               std::uint16_t msb)
    : m_field(lsb, msb), m_drumKit(false) {}
CAcccessorU16SampleNumWithDKIT::~CAcccessorU16SampleNumWithDKIT() = default;
// Changes only how later calls interpret the field; numbers already in a buffer are not converted.
// Relaxed order is enough for the atomicity of the flag but orders no other data between threads.
void CAcccessorU16SampleNumWithDKIT::SetDrumKitMode(bool drumKit) {
    m_drumKit.store(drumKit, std::memory_order_relaxed);
}
std::int32_t CAcccessorU16SampleNumWithDKIT::Get(const std::uint8_t* buffer,
                                                 std::uint32_t offset) const {
    if (buffer == nullptr)
        return 0;
    const std::int32_t f = static_cast<std::int32_t>(m_field.Read<2, false>(buffer, offset));
    return m_drumKit.load(std::memory_order_relaxed) ? DecodeDrumKit(f) : f;
}
std::int32_t CAcccessorU16SampleNumWithDKIT::Set(std::uint8_t* buffer, std::uint32_t offset,
                                                 std::int32_t v) const {
    if (buffer == nullptr)
        return 0;
    const bool drumKit = m_drumKit.load(std::memory_order_relaxed);
    m_field.Write<2, false>(buffer, offset, Raw(drumKit ? EncodeDrumKit(v) : v));
    return Get(buffer, offset);
}
// Codes up to 47 stand for themselves, and codes from 144 move down to follow them, so 144 is 48.
// Those between fold onto 32 to 47 by their low four bits: 60 gives 12 | 32 = 44.
std::int32_t CAcccessorU16SampleNumWithDKIT::DecodeDrumKit(std::int32_t code) {
    if (code <= 47)
        return code;
    if (code >= 144)
        return code - 96;
    return (code & 15) | 32;
}
// Leaves out the folded codes 48 to 143: 47 stays 47 and 48 becomes 144. Decoding a folded code
// and encoding it again thus stores a different number, 44 for 60.
std::int32_t CAcccessorU16SampleNumWithDKIT::EncodeDrumKit(std::int32_t kit) {
    return kit > 47 ? kit + 96 : kit;
}

// --- kinds 18 to 23, 25 to 28: plain and signed multi-byte words.
#define DRUVE_UNSIGNED_WORD(Name, Bytes, Big)                                                   \
    DRUVE_FIELD_CTOR(Name)                                                                      \
    std::int32_t Name::Get(const std::uint8_t* buffer, std::uint32_t offset) const {            \
        if (buffer == nullptr)                                                                  \
            return 0;                                                                           \
        return static_cast<std::int32_t>(m_field.Read<Bytes, Big>(buffer, offset));             \
    }                                                                                           \
    std::int32_t Name::Set(std::uint8_t* buffer, std::uint32_t offset, std::int32_t v) const {  \
        if (buffer == nullptr)                                                                  \
            return 0;                                                                           \
        m_field.Write<Bytes, Big>(buffer, offset, Raw(v));                                      \
        return Get(buffer, offset);                                                             \
    }

// Uses the sign weight from the constructor in both directions, so the sign bit is the top bit of
// the field, not of the word.
#define DRUVE_SIGNED_WORD(Name, Bytes, Big)                                                     \
    DRUVE_SIGNED_CTOR(Name)                                                                     \
    std::int32_t Name::Get(const std::uint8_t* buffer, std::uint32_t offset) const {            \
        if (buffer == nullptr)                                                                  \
            return 0;                                                                           \
        return DecodeSigned(m_field.Read<Bytes, Big>(buffer, offset), m_sign);                  \
    }                                                                                           \
    std::int32_t Name::Set(std::uint8_t* buffer, std::uint32_t offset, std::int32_t v) const {  \
        if (buffer == nullptr)                                                                  \
            return 0;                                                                           \
        m_field.Write<Bytes, Big>(buffer, offset, EncodeSigned(v, m_sign));                     \
        return Get(buffer, offset);                                                             \
    }

// The number is the word size in bytes, and true puts the most significant byte first. Results are
// 32-bit signed, so a full-width CAccessorUBF32B field with its top bit set comes out negative.
DRUVE_UNSIGNED_WORD(CAccessorUBF16B, 2, true)
DRUVE_SIGNED_WORD(CAccessorSBF16B, 2, true)
DRUVE_UNSIGNED_WORD(CAccessorUBF24B, 3, true)
DRUVE_UNSIGNED_WORD(CAccessorUBF32B, 4, true)
DRUVE_SIGNED_WORD(CAccessorSBF32B, 4, true)
DRUVE_UNSIGNED_WORD(CAccessorUBF16L, 2, false)
DRUVE_SIGNED_WORD(CAccessorSBF16L, 2, false)
DRUVE_UNSIGNED_WORD(CAccessorUBF24L, 3, false)
DRUVE_SIGNED_WORD(CAccessorSBF24L, 3, false)

#undef DRUVE_UNSIGNED_WORD
#undef DRUVE_SIGNED_WORD

// --- kind 22
DRUVE_FIELD_CTOR(CAccessorUBF32BSF4)
std::int32_t CAccessorUBF32BSF4::Get(const std::uint8_t* buffer, std::uint32_t offset) const {
    if (buffer == nullptr)
        return 0;
    // The value counts units of 16 within the field; its four lowest bits are dropped on reading.
    return static_cast<std::int32_t>(m_field.Read<4, true>(buffer, offset) >> 4);
}
std::int32_t CAccessorUBF32BSF4::Set(std::uint8_t* buffer, std::uint32_t offset,
                                     std::int32_t v) const {
    if (buffer == nullptr)
        return 0;
    // Clears those four bits and loses the top four of v: 0x123 is written as 0x1230, and
    // 0x12345678 reads back as 0x2345678 from a full-width field.
    m_field.Write<4, true>(buffer, offset, Raw(v) << 4);
    return Get(buffer, offset);
}

// --- kind 24
CAccessorBNKPGM::CAccessorBNKPGM(std::uint8_t, std::uint16_t, std::uint16_t) {}
CAccessorBNKPGM::~CAccessorBNKPGM() = default;
std::int32_t CAccessorBNKPGM::Get(const std::uint8_t* buffer, std::uint32_t offset) const {
    if (buffer == nullptr)
        return 0;
    // The first byte gives the low seven bits and the second all eight of its bits above them, so
    // results run from 0 to 32767.
    return (static_cast<std::int32_t>(buffer[offset + 1]) << 7) | (buffer[offset] & 0x7F);
}
std::int32_t CAccessorBNKPGM::Set(std::uint8_t* buffer, std::uint32_t offset,
                                  std::int32_t v) const {
    if (buffer == nullptr)
        return 0;
    // Both bytes are replaced whole, without a mask, and the top bit of the first is cleared.
    // Setting 300 stores 44 and 2, which read back as 2 * 128 + 44.
    buffer[offset] = static_cast<std::uint8_t>(v & 0x7F);
    buffer[offset + 1] = static_cast<std::uint8_t>(v >> 7); // arithmetic shift, low 8 bits
    return Get(buffer, offset);
}

#undef DRUVE_FIELD_CTOR
#undef DRUVE_SIGNED_CTOR
