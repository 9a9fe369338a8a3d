/*
 * Checks the accessors that read and write packed numbers and texts inside raw byte buffers, and
 * the cache that shares them. CreateAccessor chooses an accessor from a parameter type, a kind, a
 * bit range and a list spec, and the tests then use it through IAccessorI for numbers or
 * IAccessorS for texts. Each call brings its own buffer and offset, so one accessor can serve many
 * buffers. List types wrap a numeric accessor and add positions in the list, while text accessors
 * stay outside the cache.
 */
#include "model/AccessorCache.h"
#include "model/CAccessorMapped.h"
#include "model/NumericAccessors.h"
#include "model/ParamInfo.h"
#include "model/TextAccessors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The cast gives null both when the factory refuses and when it makes something other than a
// number accessor, so one pointer check covers both.
IAccessorI* Numeric(AccessorCache& cache, std::int32_t kind, int lsb, int msb,
                    std::int32_t type = kParamNumber, const char* spec = "") {
    IAccessor* a = CreateAccessor(cache, 0, type, kind, static_cast<std::uint16_t>(lsb),
                                  static_cast<std::uint16_t>(msb), spec);
    return dynamic_cast<IAccessorI*>(a);
}

// One read or write of a field placed at offset 1 of a buffer, so that the
// bytes around it show that nothing outside the field is touched.
struct FieldCase {
    std::int32_t kind;
    // Both ends are included and count from the lowest bit of the word once its bytes are put in
    // order. Bits 4..11 of big-endian 0xABCD hold 0xBC, so writing 0x12 there gives 0xA12D. Kind
    // 24 covers 15 bits although its rows give 0..0.
    int lsb, msb;
    Bytes before;      // the field's bytes before the call
    bool write;        // Set(value) when true, Get otherwise
    std::int32_t value;
    // For a write this is the value the field reads as afterwards, not the argument: 8 written to
    // the signed bits 0..3 answers -8.
    std::int32_t answer;
    Bytes after;       // the field's bytes after the call
};

// Several kinds store a code instead of the value. Kind 3 writes 3 as (3 - 1) << 2 = 8. Kind 15
// keeps 0 as 0 but writes 1 as 135, and reads 100 as 100 - 134 = -34. Some values have two raw
// forms: kind 11 reads 6 and 12 both as 6 but writes 12, so reading a value and writing it back
// can change the byte. Kind 24 joins 7 low bits with the second byte: 300 = 2 * 128 + 44 becomes
// 0x2C, 0x02.
const FieldCase kFieldCases[] = {
    // kind 2: bits 4..7 of 0xA5; unmasked bits kept, oversized values cut
    {kAccessorUBF8, 4, 7, {0xA5}, false, 0, 10, {0xA5}},
    {kAccessorUBF8, 4, 7, {0xA5}, true, 3, 3, {0x35}},
    {kAccessorUBF8, 4, 7, {0xA5}, true, 31, 15, {0xF5}},
    {kAccessorUBF8, 0, 7, {0x00}, true, 300, 44, {0x2C}},
    {kAccessorUBF8, 5, 4, {0xFF}, true, 7, 0, {0xFF}}, // msb below lsb: empty mask
    // kind 3: v = (f >> 2) + 1
    {kAccessorUBF8SF2, 0, 7, {0x00}, false, 0, 1, {0x00}},
    {kAccessorUBF8SF2, 0, 7, {0x07}, false, 0, 2, {0x07}},
    {kAccessorUBF8SF2, 0, 7, {0x00}, true, 3, 3, {0x08}},
    // kind 6: raw 2 and 3 both read 2
    {kAccessorCMBSTS, 0, 7, {0}, false, 0, 0, {0}},
    {kAccessorCMBSTS, 0, 7, {1}, false, 0, 1, {1}},
    {kAccessorCMBSTS, 0, 7, {2}, false, 0, 2, {2}},
    {kAccessorCMBSTS, 0, 7, {3}, false, 0, 2, {3}},
    {kAccessorCMBSTS, 0, 7, {4}, false, 0, 3, {4}},
    {kAccessorCMBSTS, 0, 7, {0}, true, 2, 2, {3}},
    {kAccessorCMBSTS, 0, 7, {0}, true, 1, 1, {1}},
    // kind 7: two's complement of the field's width
    {kAccessorSBF8, 0, 7, {0xFF}, false, 0, -1, {0xFF}},
    {kAccessorSBF8, 0, 7, {0x00}, true, -64, -64, {0xC0}},
    {kAccessorSBF8, 0, 3, {0xAF}, false, 0, -1, {0xAF}},
    {kAccessorSBF8, 0, 3, {0xA0}, true, 8, -8, {0xA8}},
    {kAccessorSBF8, 4, 7, {0x0C}, true, -2, -2, {0xEC}},
    // kinds 8 and 9: centred
    {kAccessorSBF8C64, 0, 7, {0x00}, false, 0, -64, {0x00}},
    {kAccessorSBF8C64, 0, 7, {0x00}, true, 10, 10, {74}},
    {kAccessorSBF8C2, 0, 7, {0x00}, true, -2, -2, {0x00}},
    {kAccessorSBF8C2, 0, 7, {0x05}, false, 0, 3, {0x05}},
    // kinds 10 to 12: effect-bus codings
    {kAccessorUBF8FXBUS1, 0, 7, {7}, false, 0, 1, {7}},
    {kAccessorUBF8FXBUS1, 0, 7, {3}, false, 0, 1, {3}},
    {kAccessorUBF8FXBUS1, 0, 7, {0}, true, 1, 1, {7}},
    {kAccessorUBF8FXBUS1, 0, 7, {7}, true, 0, 0, {0}},
    {kAccessorUBF8FXBUS2, 0, 7, {12}, false, 0, 6, {12}},
    {kAccessorUBF8FXBUS2, 0, 7, {6}, false, 0, 6, {6}},
    {kAccessorUBF8FXBUS2, 0, 7, {5}, false, 0, 5, {5}},
    {kAccessorUBF8FXBUS2, 0, 7, {0}, true, 6, 6, {12}},
    {kAccessorUBF8FXBUS3, 0, 7, {13}, false, 0, 7, {13}},
    {kAccessorUBF8FXBUS3, 0, 7, {0}, true, 7, 7, {13}},
    {kAccessorUBF8FXBUS3, 0, 7, {0}, true, 6, 6, {6}},
    // kinds 13 and 14
    {kAccessorUBF8FOOTSW, 0, 7, {23}, false, 0, 0, {23}},
    {kAccessorUBF8FOOTSW, 0, 7, {22}, false, 0, 22, {22}},
    {kAccessorUBF8FOOTPEDAL, 0, 7, {28}, false, 0, 0, {28}},
    {kAccessorUBF8FOOTPEDAL, 0, 7, {27}, false, 0, 27, {27}},
    // kinds 15 and 16: master effect types
    {kAccessorUBF8MFX1TYPE, 0, 7, {0}, false, 0, 0, {0}},
    {kAccessorUBF8MFX1TYPE, 0, 7, {135}, false, 0, 1, {135}},
    {kAccessorUBF8MFX1TYPE, 0, 7, {100}, false, 0, -34, {100}},
    {kAccessorUBF8MFX1TYPE, 0, 7, {0}, true, 1, 1, {135}},
    {kAccessorUBF8MFX1TYPE, 0, 7, {9}, true, 0, 0, {0}},
    {kAccessorUBF8MFX2TYPE, 0, 7, {139}, false, 0, 1, {139}},
    {kAccessorUBF8MFX2TYPE, 0, 7, {0}, true, 2, 2, {140}},
    // kind 17 with the drum-kit flag clear: every raw value reads as itself
    {kAccessorU16SampleNumWithDKIT, 0, 15, {0x90, 0x00}, false, 0, 144, {0x90, 0x00}},
    {kAccessorU16SampleNumWithDKIT, 0, 15, {0x00, 0x00}, true, 300, 300, {0x2C, 0x01}},
    // kinds 18 to 23: big-endian words
    {kAccessorUBF16B, 0, 15, {0x12, 0x34}, false, 0, 0x1234, {0x12, 0x34}},
    {kAccessorUBF16B, 4, 11, {0xAB, 0xCD}, true, 0x12, 0x12, {0xA1, 0x2D}},
    {kAccessorSBF16B, 0, 15, {0xFF, 0xFE}, false, 0, -2, {0xFF, 0xFE}},
    {kAccessorSBF16B, 0, 15, {0x00, 0x00}, true, -300, -300, {0xFE, 0xD4}},
    {kAccessorUBF24B, 0, 23, {0x01, 0x02, 0x03}, false, 0, 0x010203, {0x01, 0x02, 0x03}},
    {kAccessorUBF24B, 0, 23, {0, 0, 0}, true, 0xABCDEF, 0xABCDEF, {0xAB, 0xCD, 0xEF}},
    {kAccessorUBF32B, 0, 31, {0xFF, 0xFF, 0xFF, 0xFE}, false, 0, -2, {0xFF, 0xFF, 0xFF, 0xFE}},
    {kAccessorUBF32B, 0, 31, {0, 0, 0, 0}, true, 0x01020304, 0x01020304, {1, 2, 3, 4}},
    {kAccessorUBF32BSF4, 0, 31, {0x00, 0x00, 0x01, 0x23}, false, 0, 0x12, {0x00, 0x00, 0x01, 0x23}},
    {kAccessorUBF32BSF4, 0, 31, {0x00, 0x00, 0x01, 0x23}, true, 0x12, 0x12, {0x00, 0x00, 0x01, 0x20}},
    {kAccessorSBF32B, 0, 31, {0xFF, 0xFF, 0xFF, 0xFF}, false, 0, -1, {0xFF, 0xFF, 0xFF, 0xFF}},
    {kAccessorSBF32B, 0, 31, {0, 0, 0, 0}, true, -2147483647 - 1, -2147483647 - 1, {0x80, 0, 0, 0}},
    {kAccessorSBF32B, 8, 23, {0xAA, 0x00, 0x00, 0xBB}, true, -1, -1, {0xAA, 0xFF, 0xFF, 0xBB}},
    // kind 24: program number with bank; bit 7 of the first byte is cleared
    {kAccessorBNKPGM, 0, 0, {0x85, 0x02}, false, 0, 261, {0x85, 0x02}},
    {kAccessorBNKPGM, 0, 0, {0xFF, 0xFF}, true, 300, 300, {0x2C, 0x02}},
    {kAccessorBNKPGM, 0, 0, {0x00, 0x00}, true, -1, 32767, {0x7F, 0xFF}},
    // kinds 25 to 28: little-endian words
    {kAccessorUBF16L, 0, 15, {0x34, 0x12}, false, 0, 0x1234, {0x34, 0x12}},
    {kAccessorUBF16L, 0, 9, {0x00, 0xFC}, true, 0x3FF, 0x3FF, {0xFF, 0xFF}},
    {kAccessorUBF16L, 0, 9, {0xFF, 0xFF}, true, 0, 0, {0x00, 0xFC}},
    {kAccessorSBF16L, 0, 15, {0xD4, 0xFE}, false, 0, -300, {0xD4, 0xFE}},
    {kAccessorSBF16L, 2, 9, {0x03, 0xF0}, true, -1, -1, {0xFF, 0xF3}},
    {kAccessorUBF24L, 0, 23, {0x03, 0x02, 0x01}, false, 0, 0x010203, {0x03, 0x02, 0x01}},
    {kAccessorUBF24L, 0, 23, {0, 0, 0}, true, 0x1000000, 0, {0, 0, 0}}, // cut to 24 bits
    {kAccessorSBF24L, 0, 23, {0xFF, 0xFF, 0xFF}, false, 0, -1, {0xFF, 0xFF, 0xFF}},
    {kAccessorSBF24L, 0, 23, {0, 0, 0}, true, -8388608, -8388608, {0x00, 0x00, 0x80}},
    {kAccessorSBF24L, 0, 23, {0, 0, 0}, true, 8388607, 8388607, {0xFF, 0xFF, 0x7F}},
};

TEST(NumericAccessors, ReadAndWriteTheirFields) {
    // One cache serves the whole table, so rows with the same kind and bits share an accessor, and
    // an earlier row must leave nothing behind in it.
    AccessorCache cache;
    for (const FieldCase& c : kFieldCases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " bits " << c.lsb << ".." << c.msb
                                        << (c.write ? " Set " : " Get ") << c.value);
        IAccessorI* accessor = Numeric(cache, c.kind, c.lsb, c.msb);
        ASSERT_NE(nullptr, accessor);
        Bytes buffer(c.before.size() + 2, 0x5A);
        std::memcpy(buffer.data() + 1, c.before.data(), c.before.size());
        const std::int32_t answer =
            c.write ? accessor->Set(buffer.data(), 1, c.value) : accessor->Get(buffer.data(), 1);
        EXPECT_EQ(c.answer, answer);
        EXPECT_EQ(c.after, Bytes(buffer.begin() + 1, buffer.end() - 1));
        EXPECT_EQ(0x5A, buffer.front());
        EXPECT_EQ(0x5A, buffer.back());
        // A null buffer reads as 0 for each kind in the table, even where a raw 0 means something
        // else, such as -64 for kind 8.
        EXPECT_EQ(0, accessor->Get(nullptr, 0));
        // GetIndex and SetIndex of a plain accessor are Get and Set.
        EXPECT_EQ(accessor->Get(buffer.data(), 1), accessor->GetIndex(buffer.data(), 1));
    }
}

// Plain numbers pin the values behind the kind constants, so renumbering a kind fails here.
// type_info cannot be copied, which is why each row holds a reference.
TEST(NumericAccessors, KindsMakeTheirClasses) {
    struct {
        std::int32_t kind;
        const std::type_info& type;
    } const kinds[] = {
        {2, typeid(CAccessorUBF8)},          {3, typeid(CAccessorUBF8SF2)},
        {4, typeid(CAccessorUBF8DP)},        {5, typeid(CAccessorUBF8DM)},
        {6, typeid(CAccessorCMBSTS)},        {7, typeid(CAccessorSBF8)},
        {8, typeid(CAccessorSBF8C64)},       {9, typeid(CAccessorSBF8C2)},
        {10, typeid(CAccessorUBF8FXBUS1)},   {11, typeid(CAccessorUBF8FXBUS2)},
        {12, typeid(CAccessorUBF8FXBUS3)},   {13, typeid(CAccessorUBF8FOOTSW)},
        {14, typeid(CAccessorUBF8FOOTPEDAL)}, {15, typeid(CAccessorUBF8MFX1TYPE)},
        {16, typeid(CAccessorUBF8MFX2TYPE)}, {17, typeid(CAcccessorU16SampleNumWithDKIT)},
        {18, typeid(CAccessorUBF16B)},       {19, typeid(CAccessorSBF16B)},
        {20, typeid(CAccessorUBF24B)},       {21, typeid(CAccessorUBF32B)},
        {22, typeid(CAccessorUBF32BSF4)},    {23, typeid(CAccessorSBF32B)},
        {24, typeid(CAccessorBNKPGM)},       {25, typeid(CAccessorUBF16L)},
        {26, typeid(CAccessorSBF16L)},       {27, typeid(CAccessorUBF24L)},
        {28, typeid(CAccessorSBF24L)},
    };
    AccessorCache cache;
    for (const auto& k : kinds) {
        // These three types give the bare class. typeid looks at the object's real class, so a
        // wrapper or a derived class would not pass.
        for (std::int32_t type : {kParamNumber, kParamPiecewise, kParamNumber2}) {
            IAccessor* a = CreateAccessor(cache, 0, type, k.kind, 0, 7, "");
            ASSERT_NE(nullptr, a) << k.kind;
            EXPECT_EQ(k.type, typeid(*a)) << k.kind;
        }
        IAccessor* mapped = CreateAccessor(cache, 0, kParamSelector, k.kind, 0, 7, "Off\nOn");
        // Kinds 20 and 24 have no list form, and the factory answers null for them instead of
        // falling back to the bare accessor.
        if (k.kind == kAccessorUBF24B || k.kind == kAccessorBNKPGM) {
            EXPECT_EQ(nullptr, mapped) << k.kind;
        } else {
            ASSERT_NE(nullptr, mapped) << k.kind;
            EXPECT_NE(nullptr, dynamic_cast<const IAccessorI*>(mapped));
            EXPECT_NE(k.type, typeid(*mapped)) << k.kind; // the mapped wrapper
        }
    }
    // Taken once the accepted kinds are cached, so growth after this could come from the refused
    // calls alone.
    const std::size_t cached = cache.Size();
    for (std::int32_t kind : {0, 1, 29, 30, 31, 34, -1})
        EXPECT_EQ(nullptr, CreateAccessor(cache, 0, kParamNumber, kind, 0, 7, "")) << kind;
    for (std::int32_t type : {0, 1, 2, 3, 11, -1})
        EXPECT_EQ(nullptr, CreateAccessor(cache, 0, type, kAccessorUBF8, 0, 7, "")) << type;
    EXPECT_EQ(cached, cache.Size()); // refused kinds and types cache nothing
}

TEST(NumericAccessors, DoubleWritesReachTheTwinByte) {
    AccessorCache cache;
    // The twin lies 264 bytes away, above the field for kind 4 and below it for kind 5: 10 pairs
    // with 274, and 300 with 36. Set is given no buffer length, so a kind 4 write needs a buffer
    // of at least offset + 265 bytes.
    Bytes buffer(600, 0);
    IAccessorI* plus = Numeric(cache, kAccessorUBF8DP, 0, 3);
    EXPECT_EQ(9, plus->Set(buffer.data(), 10, 9));
    EXPECT_EQ(9, buffer[10]);
    EXPECT_EQ(9, buffer[274]);
    buffer[274] = 0xF0;
    EXPECT_EQ(5, plus->Set(buffer.data(), 10, 5));
    EXPECT_EQ(0xF5, buffer[274]); // same mask in the twin byte

    IAccessorI* minus = Numeric(cache, kAccessorUBF8DM, 0, 7);
    EXPECT_EQ(77, minus->Set(buffer.data(), 300, 77));
    EXPECT_EQ(77, buffer[36]);
    // An offset below 264 has no twin inside the buffer: only the field is written.
    Bytes small(8, 0);
    EXPECT_EQ(3, minus->Set(small.data(), 2, 3));
    EXPECT_EQ(Bytes({0, 0, 3, 0, 0, 0, 0, 0}), small);
}

// The drum-kit mode is state on the accessor, and CreateAccessor takes no mode. Switching it
// therefore changes what everyone sharing that cached accessor reads.
TEST(NumericAccessors, DrumKitNumbers) {
    AccessorCache cache;
    auto* accessor = dynamic_cast<CAcccessorU16SampleNumWithDKIT*>(
        Numeric(cache, kAccessorU16SampleNumWithDKIT, 0, 15));
    ASSERT_NE(nullptr, accessor);
    accessor->SetDrumKitMode(true);
    const struct {
        std::uint16_t raw;
        std::int32_t value;
    } reads[] = {{47, 47}, {48, 32}, {63, 47}, {143, 47}, {144, 48}, {200, 104}, {0, 0}};
    // With the mode on, raw 48, 63 and 143 fold back to 32, 47 and 47, while 144 and 200 read 96
    // lower.
    for (const auto& r : reads) {
        std::uint8_t b[2] = {static_cast<std::uint8_t>(r.raw), static_cast<std::uint8_t>(r.raw >> 8)};
        EXPECT_EQ(r.value, accessor->Get(b, 0)) << r.raw;
    }
    std::uint8_t b[2] = {0, 0};
    // 48 has to be stored as 144, because a raw 48 reads as 32. Of the three raw values above that
    // read 47, the next write picks 47 itself.
    EXPECT_EQ(48, accessor->Set(b, 0, 48));
    EXPECT_EQ(144, b[0]);
    EXPECT_EQ(47, accessor->Set(b, 0, 47));
    EXPECT_EQ(47, b[0]);
    accessor->SetDrumKitMode(false);
    b[0] = 48;
    EXPECT_EQ(48, accessor->Get(b, 0));
}

// GetIndex answers a position in the spec's list, Get the value in the field. A line such as
// "1\tOn" gives its value before the tab and its label after it.
TEST(MappedAccessors, SpeakListPositions) {
    AccessorCache cache;
    Bytes b = {0};
    IAccessorI* onOff = Numeric(cache, kAccessorUBF8, 0, 7, kParamSwitch, "0\tOff\n1\tOn");
    b[0] = 1;
    EXPECT_EQ(1, onOff->GetIndex(b.data(), 0));
    EXPECT_EQ(1, onOff->Get(b.data(), 0)); // Get still answers the field value
    // A value missing from the list answers 0, just as the first line does, so the answer alone
    // cannot tell the two apart.
    b[0] = 5;
    EXPECT_EQ(0, onOff->GetIndex(b.data(), 0)); // not in the list
    EXPECT_EQ(1, onOff->SetIndex(b.data(), 0, 1));
    EXPECT_EQ(1, b[0]);
    EXPECT_EQ(0, onOff->SetIndex(b.data(), 0, 7)); // outside the list writes 0
    EXPECT_EQ(0, b[0]);
    EXPECT_EQ(0, onOff->SetIndex(b.data(), 0, -1));

    // Two codings stack here: raw 12 reads as value 6, and value 6 stands at position 6. Writing
    // goes back through both and stores 12.
    IAccessorI* bus = Numeric(cache, kAccessorUBF8FXBUS2, 0, 7, kParamPopup,
                              "0\tL/R\n1\tIFX1\n2\tIFX2\n3\tIFX3\n4\tIFX4\n5\tIFX5\n6\tOff");
    b[0] = 12;
    EXPECT_EQ(6, bus->GetIndex(b.data(), 0));
    b[0] = 0;
    EXPECT_EQ(6, bus->SetIndex(b.data(), 0, 6));
    EXPECT_EQ(12, b[0]);

    // A value held twice answers its first position; values counted on from
    // the previous line.
    IAccessorI* twice = Numeric(cache, kAccessorSBF8, 0, 7, kParamSelector, "-1\tA\nB\n0\tC\n5\tD");
    // B has no number of its own and takes -1 + 1 = 0, then C gives 0 again, so the list holds 0
    // twice. Values() is reached through the exact wrapper class.
    const auto* mapped = dynamic_cast<const CAccessorMapped<CAccessorSBF8>*>(twice);
    ASSERT_NE(nullptr, mapped);
    EXPECT_EQ(std::vector<std::int32_t>({-1, 0, 0, 5}), mapped->Values());
    b[0] = 0;
    EXPECT_EQ(1, twice->GetIndex(b.data(), 0));
    // Position 2 stores the value 0, and the answer is the first position holding 0, so 1 comes
    // back, not 2. Position 0 holds -1, stored as 0xFF.
    EXPECT_EQ(1, twice->SetIndex(b.data(), 0, 2));
    EXPECT_EQ(0, twice->SetIndex(b.data(), 0, 0));
    EXPECT_EQ(0xFF, b[0]);
}

TEST(AccessorCache, SharesOneAccessorPerKey) {
    AccessorCache cache;
    IAccessor* a = CreateAccessor(cache, 0, kParamNumber, kAccessorUBF8, 0, 6, "%.0f,v");
    // For a number type the spec text is not part of the key, so a later call with another text
    // gets the accessor made first.
    EXPECT_EQ(a, CreateAccessor(cache, 0, kParamNumber, kAccessorUBF8, 0, 6, "other spec"));
    EXPECT_NE(a, CreateAccessor(cache, 1, kParamNumber, kAccessorUBF8, 0, 6, ""));
    EXPECT_NE(a, CreateAccessor(cache, 0, kParamPiecewise, kAccessorUBF8, 0, 6, ""));
    EXPECT_NE(a, CreateAccessor(cache, 0, kParamNumber, kAccessorSBF8, 0, 6, ""));
    EXPECT_NE(a, CreateAccessor(cache, 0, kParamNumber, kAccessorUBF8, 1, 6, ""));
    EXPECT_NE(a, CreateAccessor(cache, 0, kParamNumber, kAccessorUBF8, 0, 7, ""));
    IAccessor* list = CreateAccessor(cache, 0, kParamSwitch, kAccessorUBF8, 0, 6, "Off\nOn");
    // Labels do not count either: both texts give the values 0 and 1. A third line or other values
    // make a new accessor.
    EXPECT_EQ(list, CreateAccessor(cache, 0, kParamSwitch, kAccessorUBF8, 0, 6, "0\tNo\n1\tYes"));
    EXPECT_NE(list, CreateAccessor(cache, 0, kParamSwitch, kAccessorUBF8, 0, 6, "Off\nOn\nAuto"));
    EXPECT_NE(list, CreateAccessor(cache, 0, kParamSwitch, kAccessorUBF8, 0, 6, "1\tOff\n2\tOn"));
    // Six number accessors and three lists. The count also shows that the unequal results were
    // real accessors, since a null would pass EXPECT_NE too.
    EXPECT_EQ(9u, cache.Size());

    // The keys differ in their lists alone, and the shorter one sorts first. If neither were less,
    // an ordered lookup would take them for the same key.
    AccessorKey shorter{0, 6, 2, 0, 7, {0, 1}};
    AccessorKey longer{0, 6, 2, 0, 7, {0, 1, 2}};
    EXPECT_TRUE(shorter < longer);
    EXPECT_FALSE(longer < shorter);

    // Text accessors are process-wide singletons, not cache entries.
    IAccessor* name = CreateAccessor(cache, 0, kParamText, kAccessorStr24, 0, 0, "");
    EXPECT_EQ(name, CreateAccessor(cache, 7, kParamText, kAccessorStr24, 3, 9, "x"));
    EXPECT_NE(name, CreateAccessor(cache, 0, kParamText, kAccessorStr16, 0, 0, ""));
    EXPECT_EQ(nullptr, CreateAccessor(cache, 0, kParamText, kAccessorUBF8, 0, 7, ""));
    EXPECT_EQ(9u, cache.Size());

    // A list spec text seen before gives its accessor again, but only for the
    // same field: the text alone never decides.
    EXPECT_EQ(list, CreateAccessor(cache, 0, kParamSwitch, kAccessorUBF8, 0, 6, "Off\nOn"));
    EXPECT_NE(list, CreateAccessor(cache, 1, kParamSwitch, kAccessorUBF8, 0, 6, "Off\nOn"));
    EXPECT_NE(list, CreateAccessor(cache, 0, kParamPopup, kAccessorUBF8, 0, 6, "Off\nOn"));
    EXPECT_NE(list, CreateAccessor(cache, 0, kParamSwitch, kAccessorSBF8, 0, 6, "Off\nOn"));
    EXPECT_NE(list, CreateAccessor(cache, 0, kParamSwitch, kAccessorUBF8, 1, 6, "Off\nOn"));
    EXPECT_NE(list, CreateAccessor(cache, 0, kParamSwitch, kAccessorUBF8, 0, 7, "Off\nOn"));
    EXPECT_EQ(nullptr, CreateAccessor(cache, 0, kParamSwitch, kAccessorUBF24B, 0, 6, "Off\nOn"));
    // Five new keys since the last count; the repeated call and the refused kind 20 add nothing.
    EXPECT_EQ(14u, cache.Size());
}

// The answer expected from the blank-padded names and the file names: the text twice, each time
// followed by a NUL. '\0' has to be a char here, as appending the literal "\0" would add nothing.
std::string Display(const std::string& text) { return text + '\0' + text + '\0'; }

// The cache ends with this function, but the pointer stays good because text accessors are not
// kept in it.
IAccessorS* Text(std::int32_t kind) {
    AccessorCache cache;
    return dynamic_cast<IAccessorS*>(CreateAccessor(cache, 0, kParamText, kind, 0, 0, ""));
}

TEST(TextAccessors, BlankPaddedNames) {
    IAccessorS* name = Text(kAccessorStr24);
    ASSERT_NE(nullptr, name);
    Bytes b(26, 0xEE);
    // The NUL ends the reading, so the 0xEE bytes behind it do not show; 19 blanks fill the five
    // letters up to 24.
    std::memcpy(b.data() + 1, "Piano\0", 6);
    EXPECT_EQ(Display("Piano" + std::string(19, ' ')), name->Get(b.data(), 1));

    // An empty text blanks the whole name, unlike the port and file names below, where it leaves
    // the field as it was.
    EXPECT_EQ(Display(std::string(24, ' ')), name->Set(b.data(), 1, ""));
    EXPECT_EQ(Bytes(24, ' '), Bytes(b.begin() + 1, b.end() - 1));
    EXPECT_EQ(0xEE, b.front());
    EXPECT_EQ(0xEE, b.back());

    const char* thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
    // Thirty characters are cut to 24, ending in X, and no terminator is stored after them.
    EXPECT_EQ(Display(std::string(thirty, 24)), name->Set(b.data(), 1, thirty));
    EXPECT_EQ(std::string(thirty, 24), std::string(b.begin() + 1, b.end() - 1));
    EXPECT_EQ(0xEE, b.back());

    // Reading stops at the first byte outside 32..127.
    std::memcpy(b.data() + 1, "Bass\x80Lead", 9);
    // 0x80 is 128, one past the range. "Lead" and the rest of the earlier text are still in the
    // field but do not show.
    EXPECT_EQ(Display("Bass" + std::string(20, ' ')), name->Get(b.data(), 1));

    IAccessorS* short16 = Text(kAccessorStr16);
    ASSERT_NE(nullptr, short16);
    Bytes s(16, 'x');
    EXPECT_EQ(Display("Kit" + std::string(13, ' ')), short16->Set(s.data(), 0, "Kit"));
}

TEST(TextAccessors, PortNamesAndFileNames) {
    IAccessorS* port = Text(kAccessorStrVZ32);
    ASSERT_NE(nullptr, port);
    Bytes b(32, 0);
    std::memcpy(b.data(), "Port", 4);
    EXPECT_EQ("Port", port->Get(b.data(), 0));
    // The answer is empty although the field still holds "Port", so it does not tell what is
    // stored.
    EXPECT_EQ("", port->Set(b.data(), 0, ""));
    EXPECT_EQ('P', b[0]); // the empty text writes nothing
    // Blanks laid down first make the NUL padding visible, up to the last byte.
    b.assign(32, ' ');
    EXPECT_EQ("USB In", port->Set(b.data(), 0, "USB In"));
    EXPECT_EQ(Bytes({'U', 'S', 'B', ' ', 'I', 'n', 0, 0}), Bytes(b.begin(), b.begin() + 8));
    EXPECT_EQ(0, b[31]);
    std::memcpy(b.data() + 6, "  \0 ", 4);
    EXPECT_EQ("USB In", port->Get(b.data(), 0)); // trailing blanks and NULs trimmed

    IAccessorS* file = Text(kAccessorStrV256);
    ASSERT_NE(nullptr, file);
    Bytes f(256, 0);
    const std::string path = "/home/user/all.DRVall";
    EXPECT_EQ(Display(path), file->Set(f.data(), 0, path.c_str()));
    // The file name is padded with blanks instead, and Get takes them off again.
    EXPECT_EQ(' ', f[255]);
    EXPECT_EQ(Display(path), file->Get(f.data(), 0));
    EXPECT_EQ(Display(""), file->Set(f.data(), 0, ""));
    EXPECT_EQ('/', f[0]);
    f.assign(256, 0);
    std::memcpy(f.data(), "abc", 3); // NULs are not trimmed; the text ends at the first
    EXPECT_EQ(Display("abc"), file->Get(f.data(), 0));
}

} // namespace
