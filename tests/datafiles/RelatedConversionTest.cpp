/*
 * Feeds hand-built and random records of a related instrument to the ImportPcg converters and
 * checks the bytes they produce. Four converters return a new record, which is empty when the
 * source has the wrong size; the global one merges into a record the caller already holds. Random
 * sources show which ranges are copied to which offsets, while tables that set one field at a time
 * pin down the value maps. The size of a returned record is asserted before its bytes are read,
 * since the helpers index and compare without bounds checks.
 */
#include "datafiles/ImportPcg.h"

#include "CodecTestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using Record = std::vector<std::uint8_t>;

// Offsets of the related instrument's program fields, by their place in
// this instrument's record.
constexpr std::size_t kSrcProgramArp = 630;      // target 1246
// This field, the bus and the category move by 648 bytes, the arpeggiator byte above by only 616:
// the converted record has 32 default bytes more between them, at 1256 to 1287.
constexpr std::size_t kSrcOscMode = 640;         // target 1288
constexpr std::size_t kSrcBusSelect = 647;       // target 1295
constexpr std::size_t kSrcProgramCategory = 650; // target 1298
// Two oscillators of 380 bytes start here and fill the record to its end: 736 + 2 * 380 = 1496,
// and 1380 + 2 * 380 = 2140. The shift drops from 648 to 644 because two groups of four source
// bytes each give way to two zeros.
constexpr std::size_t kSrcOscillators = 736;     // target 1380

// A reference keeps its number low byte first in bytes 2 and 3, behind the type in byte 1: 0x0E,
// 0x01 reads as 0x010E = 270.
std::uint16_t Number(const Record& r, std::size_t ref) {
    return static_cast<std::uint16_t>(r[ref + 2] | r[ref + 3] << 8);
}

// Byte 0 of the reference is left alone, so a test can fill it separately and check that it is
// carried over.
void SetRef(Record& r, std::size_t ref, std::uint8_t type, std::uint16_t number) {
    r[ref + 1] = type;
    r[ref + 2] = static_cast<std::uint8_t>(number);
    r[ref + 3] = static_cast<std::uint8_t>(number >> 8);
}

bool Same(const Record& a, std::size_t aAt, const Record& b, std::size_t bAt, std::size_t n) {
    return std::memcmp(a.data() + aAt, b.data() + bAt, n) == 0;
}

} // namespace

// The refused sizes are one byte off or those of a converted record, so converting a program,
// combination or pattern twice gives nothing. Drum kits have 8728 bytes on both sides, so their
// size cannot tell the two apart.
TEST(RelatedConversion, WrongSizesGiveNoRecord) {
    EXPECT_TRUE(ImportPcg::ConvertProgramRecord(Record(1495)).empty());
    EXPECT_TRUE(ImportPcg::ConvertProgramRecord(Record(1497)).empty());
    EXPECT_TRUE(ImportPcg::ConvertProgramRecord(Record(2140)).empty());
    EXPECT_TRUE(ImportPcg::ConvertCombiRecord(Record(1367)).empty());
    EXPECT_TRUE(ImportPcg::ConvertCombiRecord(Record(1980)).empty());
    EXPECT_TRUE(ImportPcg::ConvertDrumKitRecord(Record(8727)).empty());
    EXPECT_TRUE(ImportPcg::ConvertArpPatternRecord(Record(552)).empty());
    EXPECT_EQ(ImportPcg::ConvertProgramRecord(Record(1496)).size(), 2140u);
    EXPECT_EQ(ImportPcg::ConvertCombiRecord(Record(1368)).size(), 1980u);
    EXPECT_EQ(ImportPcg::ConvertDrumKitRecord(Record(8728)).size(), 8728u);
}

// Target bytes 620 to 1235 are defaults: 44 bytes, then 60, then 64 steps of 8, after which source
// byte 620 continues at 1236. The effects at 88 to 599 and the bytes 1246, 1295 and 1298 are not
// compared here, because their values may be remapped.
TEST(RelatedConversion, ProgramFieldMapAndDefaultBlocks) {
    const Record src = codectest::Random(1496, 1);
    const Record r = ImportPcg::ConvertProgramRecord(src);
    ASSERT_EQ(r.size(), 2140u);
    EXPECT_TRUE(Same(r, 0, src, 0, 88)); // name and what precedes the effects
    EXPECT_TRUE(Same(r, 600, src, 600, 20));
    EXPECT_TRUE(Same(r, 1236, src, 620, 10)); // up to the arpeggiator byte
    EXPECT_TRUE(Same(r, 1247, src, 631, 9));
    EXPECT_TRUE(Same(r, 1289, src, 641, 6));
    EXPECT_TRUE(Same(r, 1299, src, 651, 3));
    EXPECT_TRUE(Same(r, 1304, src, 658, 6));
    EXPECT_TRUE(Same(r, 1312, src, 668, 68));             // source 668 to 735
    // The first 32 bytes of an oscillator are four references of 8 bytes, which are renumbered and
    // so need not equal the source.
    EXPECT_TRUE(Same(r, 1380 + 32, src, 736 + 32, 348));  // oscillator 0 past its references
    EXPECT_TRUE(Same(r, 1760 + 32, src, 1116 + 32, 348)); // oscillator 1
    for (std::size_t at : {1302, 1303, 1310, 1311})
        EXPECT_EQ(r[at], 0) << at;

    const std::uint8_t p[44] = {0x7F, 0,    0,    0, 0,    0, 0, 0,    0, 0,    0, 0,    0,    0, 0,
                                0,    0x7F, 0x40, 0, 0x28, 0, 0, 0,    0, 0,    0, 0,    0,    0, 0,
                                0,    0,    0,    0, 0,    0, 0, 0x7F, 0, 0x7F, 0, 0x09, 0x10, 0};
    EXPECT_EQ(std::memcmp(r.data() + 620, p, 44), 0);
    const std::uint8_t qHead[60] = {
        0,    0, 0,    0,    0,    0x20, 0,    0,    0x05, 0,    0x0C, 0x03, 0x50, 0x81, 0,
        0x7F, 0, 0x7F, 0x01, 0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
        0,    0, 0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0x30,
        0x10, 0, 0,    0xB0, 0xB2, 0xB4, 0xB6, 0xBA, 0xBD, 0xBF, 0xB5, 0xBB, 0xCC, 0xCB, 0xEB};
    EXPECT_EQ(std::memcmp(r.data() + 664, qHead, 60), 0);
    // Byte 4 is 1 in steps 0, 4, 8 and 12 and 0 in the other sixty.
    for (std::size_t step = 0; step < 64; ++step) {
        const std::uint8_t expected[8] = {
            0, 0x32, 0x64, 0, std::uint8_t(step % 4 == 0 && step <= 12), 0, 0, 0};
        EXPECT_EQ(std::memcmp(r.data() + 724 + 8 * step, expected, 8), 0) << step;
    }
    // Two halves of 16 bytes that differ only in their bytes 7, 10 and 11. They go in between
    // source bytes 639 and 640, which land at 1255 and 1288.
    const std::uint8_t rBlock[32] = {0, 0, 1, 2, 3, 4, 5, 0, 0, 0, 0,    0, 0x7F, 0, 0, 0,
                                     0, 0, 1, 2, 3, 4, 5, 1, 0, 0, 0x39, 3, 0x7F, 0, 0, 0};
    EXPECT_EQ(std::memcmp(r.data() + 1256, rBlock, 32), 0);

    // Source bytes 654 to 657 and 664 to 667 are not used.
    Record changed = src;
    // XOR with a nonzero value changes each byte whatever the random source held, so an equal
    // result proves that none of them reaches the output.
    for (std::size_t at : {654, 655, 656, 657, 664, 665, 666, 667})
        changed[at] ^= 0x5A;
    EXPECT_EQ(ImportPcg::ConvertProgramRecord(changed), r);
}

// One field of a program at a time: effect types and outputs, the
// arpeggiator resolution, the bus, the category.
TEST(RelatedConversion, ProgramValueMaps) {
    // Insert effects start at 88 and lie 76 bytes apart, with the output in byte 5: effect 2 has
    // it at 88 + 76 + 5 = 169. The two master effects start at 468 and 536. Type 134 is the last
    // one kept. Of the output byte only the low four bits are mapped, so 0x33 gives 0x37.
    const struct {
        const char* name;
        std::size_t source; // byte set in the related record
        std::uint8_t value;
        std::size_t target; // byte checked in the converted record
        // Packed fields change without touching their neighbours. The resolution is bits 2 to 4,
        // where 6, 7 and 0 become 0, 1 and 2: 0x9B gives 0x83. The bus is the low five bits: 0xE6
        // holds bus 6 and gives 0xEC, bus 12. The category is looked up from bits 0 to 2 and bits
        // 5 to 7 together: 0x61, that is 1/3, gives 5.
        std::uint8_t expected;
    } cases[] = {
        {"insert effect 1 type 135", 88, 135, 88, 0},
        {"insert effect 1 type 134", 88, 134, 88, 134},
        {"insert effect 5 type 255", 392, 255, 392, 0},
        {"insert effect 2 output 3", 169, 0x33, 169, 0x37},
        {"insert effect 2 output L/R", 169, 0x30, 169, 0x30},
        {"insert effect 4 output Off", 321, 0x07, 321, 0x07},
        {"insert effect 3 output 15", 245, 0x0F, 245, 0x07},
        {"master effect 2 type 135", 536, 135, 536, 0},
        {"master effect 1 type 60", 468, 60, 468, 60},
        {"arpeggiator resolution 6", kSrcProgramArp, 6 << 2 | 0x83, 1246, 0 << 2 | 0x83},
        {"arpeggiator resolution 7", kSrcProgramArp, 7 << 2, 1246, 1 << 2},
        {"arpeggiator resolution 0", kSrcProgramArp, 0x60, 1246, 2 << 2 | 0x60},
        {"bus IFX5", kSrcBusSelect, 0x45, 1295, 0x45},
        {"bus 6", kSrcBusSelect, 0xE6, 1295, 0xEC},
        {"bus 31", kSrcBusSelect, 0x1F, 1295, 0x0C},
        {"category 1/3", kSrcProgramCategory, 3 << 5 | 1, 1298, 5},
        {"category 6/3", kSrcProgramCategory, 3 << 5 | 6, 1298, 3},
        {"category 5/1", kSrcProgramCategory, 1 << 5 | 5, 1298, 11},
        {"category bits 3 and 4 ignored", kSrcProgramCategory, 0x19, 1298, 4},
        {"category 7/7", kSrcProgramCategory, 0xFF, 1298, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All other bytes are zero, so the field set here is the only input that varies between
        // cases.
        Record src(1496, 0);
        src[c.source] = c.value;
        const Record r = ImportPcg::ConvertProgramRecord(src);
        ASSERT_EQ(r.size(), 2140u);
        EXPECT_EQ(r[c.target], c.expected);
    }
}

TEST(RelatedConversion, ProgramMultisampleReferences) {
    const struct {
        const char* name;
        // Only the low three bits count: 0x0A & 7 = 2, the drum mode. There, slot 0 of oscillator
        // 0 names a drum kit instead of a multisample, so its type and number pass unchanged while
        // the other slots still go through the map.
        std::uint8_t mode; // oscillator mode byte
        std::size_t osc, slot;
        std::uint8_t type;
        std::uint16_t number;
        // A number without a counterpart falls back to 0 instead of being kept: 270 is a hole
        // inside the mono map, 360 the first number past its end. The unknown type 5 becomes type
        // 0 as well.
        std::uint8_t wantType;
        std::uint16_t wantNumber;
    } cases[] = {
        {"mono 270 has no counterpart", 0, 0, 0, 0, 270, 0, 0},
        {"mono 0", 0, 0, 0, 0, 0, 0, 9},
        {"mono 3", 0, 1, 3, 0, 3, 0, 17},
        {"mono 353", 0, 0, 2, 0, 353, 0, 414},
        {"mono 359", 0, 1, 0, 0, 359, 0, 420},
        {"mono 360 is past the map", 0, 0, 1, 0, 360, 0, 0},
        {"mono 0xFFFF", 0, 0, 1, 0, 0xFFFF, 0, 0},
        {"stereo 0", 0, 0, 0, 1, 0, 1, 0},
        {"stereo 1", 0, 0, 0, 1, 1, 1, 0},
        {"type 5", 0, 1, 1, 5, 7, 0, 0},
        {"drums: the kit stays", 2, 0, 0, 0, 270, 0, 270},
        {"drums: mode bits 0 to 2", 0x0A, 0, 0, 7, 1234, 7, 1234},
        {"drums: slot 1 is mapped", 2, 0, 1, 0, 0, 0, 9},
        {"drums: oscillator 1 is mapped", 2, 1, 0, 0, 0, 0, 9},
        {"double: slot 0 is mapped", 1, 0, 0, 0, 1, 0, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Record src(1496, 0);
        src[kSrcOscMode] = c.mode;
        // The offset inside the oscillators is the same on both sides. Oscillator 1, slot 3 gives
        // 380 + 24 = 404, read at 736 + 404 = 1140 and written at 1380 + 404 = 1784.
        const std::size_t ref = 380 * c.osc + 8 * c.slot;
        SetRef(src, kSrcOscillators + ref, c.type, c.number);
        src[kSrcOscillators + ref] = 0x5C; // the byte before the type stays
        const Record r = ImportPcg::ConvertProgramRecord(src);
        ASSERT_EQ(r.size(), 2140u);
        EXPECT_EQ(r[1380 + ref], 0x5C);
        EXPECT_EQ(r[1380 + ref + 1], c.wantType);
        EXPECT_EQ(Number(r, 1380 + ref), c.wantNumber);
    }
}

// Here 616 bytes are inserted at 620 and the source bytes 660 to 663 are dropped, so the fields
// between move by 616, but the 16 blocks of 44 bytes from 664 on move by 612.
TEST(RelatedConversion, Combination) {
    Record src = codectest::Random(1368, 2);
    src[88] = 200;            // effect types are kept
    src[630] = 6 << 2;        // arpeggiator A resolution
    src[642] = 7 << 2 | 0xE3; // arpeggiator B resolution
    src[652] = 3 << 5 | 1;    // category 1/3
    const std::uint8_t banks[16] = {0, 1, 2, 3, 4, 5, 200, 0, 3, 4, 9, 1, 2, 0, 0, 4};
    for (std::size_t t = 0; t < 16; ++t)
        src[664 + 44 * t + 1] = banks[t];
    const Record r = ImportPcg::ConvertCombiRecord(src);
    ASSERT_EQ(r.size(), 1980u);

    EXPECT_TRUE(Same(r, 0, src, 0, 620));
    EXPECT_EQ(r[1246], 0 << 2);
    EXPECT_EQ(r[1258], 1 << 2 | 0xE3);
    EXPECT_EQ(r[1268], 4); // the program map would give 5
    EXPECT_TRUE(Same(r, 1247, src, 631, 11));
    EXPECT_TRUE(Same(r, 1259, src, 643, 9));
    EXPECT_TRUE(Same(r, 1269, src, 653, 7));
    for (std::size_t t = 0; t < 16; ++t) {
        SCOPED_TRACE(t);
        // Banks 0 to 3 all become 4; larger values stay as they are, even 200.
        const std::uint8_t want = banks[t] <= 3 ? 4 : banks[t];
        EXPECT_EQ(r[1276 + 44 * t + 1], want);
        EXPECT_EQ(r[1276 + 44 * t], src[664 + 44 * t]);
        EXPECT_TRUE(Same(r, 1276 + 44 * t + 2, src, 664 + 44 * t + 2, 42));
    }
    // The combination's default head differs from the program's in three bytes.
    EXPECT_EQ(r[664 + 8], 0x00);
    // The program's head has 0x05, 0x03 and 0x81 at offsets 8, 11 and 13. The 0x50 and 0x7F below
    // are common to both and would expose a shifted block.
    EXPECT_EQ(r[664 + 11], 0x11);
    EXPECT_EQ(r[664 + 13], 0x80);
    EXPECT_EQ(r[664 + 12], 0x50);
    EXPECT_EQ(r[620], 0x7F);

    Record changed = src;
    for (std::size_t at : {660, 661, 662, 663})
        changed[at] ^= 0xA5;
    EXPECT_EQ(ImportPcg::ConvertCombiRecord(changed), r);
}

// A stereo sample with an entry becomes a mono one: 1/5 turns into 0/143. Without an entry the
// number becomes 0 and, in these cases, the type keeps its low bit: 3 gives 1 and 2 gives 0.
TEST(RelatedConversion, DrumKitSamples) {
    const struct {
        const char* name;
        std::uint8_t type;
        std::uint16_t number;
        std::uint8_t wantType;
        std::uint16_t wantNumber;
    } cases[] = {
        {"stereo 5", 1, 5, 0, 143},
        {"stereo 0", 1, 0, 0, 7},
        {"stereo 19", 1, 19, 0, 495},
        {"stereo 23", 1, 23, 0, 327},
        {"stereo 24 has no entry", 1, 24, 1, 0},
        {"type 3", 3, 9, 1, 0},
        {"type 2", 2, 9, 0, 0},
        {"mono 0", 0, 0, 0, 7},
        {"mono 8", 0, 8, 0, 0},
        {"mono 13", 0, 13, 0, 5},
        {"mono 351", 0, 351, 0, 889},
        {"mono 401 has no counterpart", 0, 401, 0, 0},
        {"mono 484 is past the map", 0, 484, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same sample in slot 0 of key 0 and slot 3 of key 127.
        Record src = codectest::Random(8728, 3);
        // A kit is a 24-byte head and 128 keys of 68 bytes, with samples 12 bytes apart. The
        // second offset is 24 + 8636 + 36 = 8696, so both ends of the key range are covered.
        const std::size_t first = 24, last = 24 + 68 * 127 + 12 * 3;
        SetRef(src, first, c.type, c.number);
        SetRef(src, last, c.type, c.number);
        const Record r = ImportPcg::ConvertDrumKitRecord(src);
        ASSERT_EQ(r.size(), 8728u);
        for (std::size_t ref : {first, last}) {
            EXPECT_EQ(r[ref + 1], c.wantType);
            EXPECT_EQ(Number(r, ref), c.wantNumber);
            EXPECT_EQ(r[ref], src[ref]);
            EXPECT_TRUE(Same(r, ref + 4, src, ref + 4, 8));
        }
        EXPECT_TRUE(Same(r, 0, src, 0, 24));
    }
}

// A key's category comes from its first sample before renumbering.
TEST(RelatedConversion, DrumKitCategories) {
    // Neighbouring numbers such as 10 and 11 sit on either side of a range border. Only type 1
    // uses the stereo ranges: 3/200 gets category 2 from the mono range 178 to 227, although the
    // sample itself is converted to type 1.
    const struct {
        std::uint8_t type;
        std::uint16_t number;
        std::uint8_t category;
    } cases[] = {
        {1, 0, 0},   {1, 3, 0},   {1, 4, 1},   {1, 5, 1},      {1, 10, 1},     {1, 11, 4},
        {1, 18, 4},  {1, 19, 3},  {1, 22, 3},  {1, 23, 5},     {1, 24, 0},     {1, 0xFFFF, 0},
        {0, 0, 0},   {0, 56, 0},  {0, 57, 1},  {0, 141, 1},    {0, 142, 4},    {0, 177, 4},
        {0, 178, 2}, {0, 227, 2}, {0, 228, 3}, {0, 251, 3},    {0, 252, 5},    {0, 388, 5},
        {0, 389, 6}, {0, 482, 6}, {0, 483, 0}, {0, 0x7FFF, 0}, {0, 0x8000, 0}, {0, 0xFFFF, 0},
        {2, 100, 1}, {3, 200, 2}, {9, 400, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << "/" << c.number);
        // The filler 0xEE is no expected category, so byte 66 must have been written, while byte
        // 67 shows that the write stops there.
        Record src(8728, 0xEE);
        const std::size_t key = 24 + 68 * 77;
        SetRef(src, key, c.type, c.number);
        const Record r = ImportPcg::ConvertDrumKitRecord(src);
        ASSERT_EQ(r.size(), 8728u);
        EXPECT_EQ(r[key + 66], c.category);
        EXPECT_EQ(r[key + 67], 0xEE);
    }
}

TEST(RelatedConversion, ArpPatternGrowsWithZeros) {
    const Record src = codectest::Random(424, 4);
    const Record r = ImportPcg::ConvertArpPatternRecord(src);
    ASSERT_EQ(r.size(), 552u);
    EXPECT_TRUE(Same(r, 0, src, 0, 424));
    // The search returns the end only if none of the 128 added bytes, 424 to 551, is nonzero.
    EXPECT_EQ(r.end(),
              std::find_if(r.begin() + 424, r.end(), [](std::uint8_t b) { return b != 0; }));
}

TEST(RelatedConversion, GlobalRecordMerge) {
    const Record src = codectest::Random(8392, 5);
    const Record before = codectest::Random(6012, 6);
    Record r = before;
    ImportPcg::ConvertGlobalRecord(src, r);
    const struct {
        // The last five pieces are contiguous in the source, 5136 to 8388, but land in separate
        // places in the target: 5136 + 48 = 5184, where the next piece begins.
        std::size_t at, length, from;
    } copied[] = {{0, 4, 0},         {8, 5, 9},          {14, 48, 5136}, {206, 128, 5184},
                  {334, 1536, 5312}, {2638, 1536, 6848}, {5968, 5, 8384}};
    Record expected = before;
    for (const auto& c : copied) {
        EXPECT_TRUE(Same(r, c.at, src, c.from, c.length)) << c.at;
        std::memcpy(expected.data() + c.at, src.data() + c.from, c.length);
    }
    // Foot switch and pedal assignments are renumbered, not copied, so these two bytes are taken
    // from the result here and checked by the table below.
    expected[6] = r[6];
    expected[7] = r[7];
    EXPECT_EQ(r, expected); // everything else keeps its value

    const struct {
        // The byte lands one place lower in the target. Assignments without a counterpart become
        // 0, and the two maps differ: 14 becomes 15 for the switch but stays 14 for the pedal.
        std::size_t byte; // 7 foot switch, 8 foot pedal
        std::uint8_t related, want;
    } feet[] = {
        {7, 0, 0},   {7, 11, 11}, {7, 12, 0},  {7, 13, 14}, {7, 14, 15}, {7, 15, 0},
        {7, 16, 18}, {7, 17, 19}, {7, 18, 20}, {7, 19, 0},  {7, 29, 0},  {7, 30, 0},
        {7, 40, 0},  {7, 255, 0}, {8, 0, 0},   {8, 14, 14}, {8, 15, 0},  {8, 23, 0},
        {8, 24, 15}, {8, 25, 16}, {8, 26, 17}, {8, 27, 0},  {8, 200, 0},
    };
    for (const auto& f : feet) {
        SCOPED_TRACE(testing::Message() << f.byte << ": " << int(f.related));
        Record s = src;
        s[f.byte] = f.related;
        Record g = before;
        ImportPcg::ConvertGlobalRecord(s, g);
        EXPECT_EQ(g[f.byte - 1], f.want);
    }

    // A source of the wrong size must leave the target alone; the filler 1 would make a partial
    // copy visible.
    for (std::size_t size : {8391, 8393, 0}) {
        Record g = before;
        ImportPcg::ConvertGlobalRecord(Record(size, 1), g);
        EXPECT_EQ(g, before) << size;
    }
    // A target one byte short is left unchanged too, so the merge never writes past its end.
    Record shortRecord(6011, 3);
    ImportPcg::ConvertGlobalRecord(src, shortRecord);
    EXPECT_EQ(shortRecord, Record(6011, 3));
}
