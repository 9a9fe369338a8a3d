// The default records and the initial memory image: names and numbering,
// songs, edit buffers, a few fields read back through the tables, and a
// checksum of the whole image so that any change to a default shows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/CCombiPlaySectionImpl.h"
#include "model/CMultiSectionImpl.h"
#include "model/CProgEditOSCSectionImpl.h"
#include "model/CProgPlaySectionImpl.h"
#include "model/CTimbreStdSectionImpl.h"
#include "model/DefaultRecordBuilders.h"
#include "model/DefaultRecords.h"
#include "model/IAccessor.h"
#include "model/MemoryImage.h"
#include "model/ParamTableCache.h"

namespace {

using namespace MemoryImageLayout;

// The length is given by the caller because the name fields are padded with spaces to a fixed
// width and need no terminating zero.
std::string Text(const std::uint8_t* p, std::size_t n) {
    return std::string(reinterpret_cast<const char*>(p), n);
}

// A field's raw value through the row of a table.
std::int32_t Field(const ParamTableDesc& desc, const std::uint8_t* bytes, std::int32_t id) {
    // Looks the id up in the bound table of variant 0, then lets the row's accessor extract the
    // value at the row's offset. The offset counts from the start of the block the table
    // describes, so the caller must pass that block's first byte. Only rows with an integer
    // accessor can be read this way.
    const ParamTable* table = ParamTableCache::Get(&desc, 0);
    const std::int32_t index = table->FindIndex(id);
    // An unknown id gives a number far outside the values expected in these tests, so the
    // comparison fails instead of the row lookup running with a negative index.
    if (index < 0)
        return -100000;
    const ParamInfo& row = table->rows[static_cast<std::size_t>(index)];
    return dynamic_cast<IAccessorI*>(row.accessor)->Get(bytes, row.offset);
}

// Each byte is mixed in before the multiplication, which wraps modulo 2^64, so the result depends
// on the order of the bytes as well as on their values.
std::uint64_t Fnv1a(const std::uint8_t* p, std::size_t n) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < n; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

class InitialImage : public ::testing::Test {
protected:
    // The fill is neither 0 nor a value the tests expect from a default, so a byte that
    // InitDefaultBlocks leaves alone can be told from one it sets to zero.
    std::vector<std::uint8_t> image = std::vector<std::uint8_t>(kSize, 0xAA);
    void SetUp() override { ASSERT_EQ(InitDefaultBlocks(image.data()), 0); }
    const std::uint8_t* At(std::uint32_t offset) const { return image.data() + offset; }
};

TEST_F(InitialImage, KitsAndPatternsAreNumbered) {
    const struct {
        std::uint32_t offset;
        const char* name;
    } kNames[] = {
        {kDrumKitsOffset, "Drumkit000"},
        {kDrumKitsOffset + 7 * kDrumKitSize, "Drumkit007"},
        {kDrumKitsOffset + 47 * kDrumKitSize, "Drumkit047"},
        {kArpPatternsOffset, "ArpeggioPat0000"},
        {kArpPatternsOffset + 1027 * kArpPatternSize, "ArpeggioPat1027"},
    };
    for (const auto& c : kNames) {
        const std::string name = c.name;
        // Names fill 24 bytes: "Drumkit007" has 10 characters and is followed by 14 spaces.
        EXPECT_EQ(Text(At(c.offset), 24), name + std::string(24 - name.size(), ' ')) << c.name;
    }
    // The rest of each record is the default record's.
    EXPECT_EQ(std::memcmp(At(kDrumKitsOffset + 7 * kDrumKitSize) + 24,
                          GetDefaultDrumKitRecord() + 24, kDrumKitSize - 24),
              0);
    // Keys are 68 bytes each after the 24-byte name, so key 36 starts at 24 + 2448 = 2472 and the
    // byte read is 2520 of the kit.
    EXPECT_EQ(At(kDrumKitsOffset + 24 + 68 * 36)[48], 1); // bottom velocity of layer 1
    const std::uint8_t* pattern = At(kArpPatternsOffset + 1027 * kArpPatternSize);
    EXPECT_EQ(pattern[25], 8);
    EXPECT_EQ(pattern[28], 60);
    // Entries of eight bytes start at byte 40, so entry 63 starts at 40 + 504 = 544 and these
    // checks read bytes 545 and 546.
    EXPECT_EQ(pattern[40 + 8 * 63 + 1], 50);
    EXPECT_EQ(pattern[40 + 8 * 63 + 2], 64);
}

TEST_F(InitialImage, SongsAndEditBuffers) {
    const std::uint8_t* song0 = At(kSeqEntriesOffset);
    EXPECT_EQ(Text(song0, 24), "NEW SONG" + std::string(16, ' '));
    // The byte right after the multi record is a flag: 0 for the named first song, 1 for the blank
    // ones checked in the loop.
    EXPECT_EQ(song0[kMultiSize], 0);
    for (std::uint32_t s = 1; s < kSeqEntryCount; ++s) {
        const std::uint8_t* song = At(kSeqEntriesOffset + kSeqEntrySize * s);
        ASSERT_EQ(Text(song, 24), std::string(24, ' ')) << s;
        ASSERT_EQ(song[kMultiSize], 1) << s;
        ASSERT_EQ(song[kMultiSize + 1], 0xAA) << s; // the bytes after the flag are kept
    }
    // The current multi starts as a copy of song 0, while the current program and combination
    // start as copies of the init records.
    EXPECT_EQ(std::memcmp(At(kCurrentMultiOffset), song0, kMultiSize), 0);
    EXPECT_EQ(std::memcmp(At(kCurrentProgramOffset), GetInitProgRecord(), kProgramSize), 0);
    EXPECT_EQ(std::memcmp(At(kCurrentCombiOffset), GetInitCombiRecord(), kCombiSize), 0);
    EXPECT_EQ(std::memcmp(At(kProgramBanksOffset + 639 * kProgramSize), GetInitProgRecord(),
                          kProgramSize),
              0);
    EXPECT_EQ(
        std::memcmp(At(kCombiBanksOffset + 383 * kCombiSize), GetInitCombiRecord(), kCombiSize), 0);
    for (std::uint32_t i = 0; i < 32; ++i)
        ASSERT_EQ(At(kCurrentStateOffset)[i], 0) << i;
    // Only one byte is written for the mode; the next one must still hold the fill.
    EXPECT_EQ(image[kModeOffset], 2);
    EXPECT_EQ(image[kModeOffset + 1], 0xAA);
}

TEST_F(InitialImage, InitProgIsASingleProgramWithoutEffects) {
    const std::uint8_t* prog = GetInitProgRecord();
    EXPECT_EQ(Text(prog, 24), "InitProg" + std::string(16, ' '));
    EXPECT_EQ(prog[1288] & 7, 0);
    // These five blocks lie 76 bytes apart and the two after them 68 apart. The loops include
    // index 64, so 65 bytes of each block must be zero.
    for (std::uint32_t slot : {24u, 100u, 176u, 252u, 328u}) {
        for (std::uint32_t i = 0; i <= 64; ++i)
            ASSERT_EQ(prog[slot + i], 0) << slot << "+" << i;
    }
    for (std::uint32_t slot : {404u, 472u}) {
        for (std::uint32_t i = 0; i <= 64; ++i)
            ASSERT_EQ(prog[slot + i], 0) << slot << "+" << i;
    }
    const struct {
        std::int32_t id;
        std::int32_t value;
    } kPlay[] = {{0x0600, 12000}, {0x0800, 441}, {0x0900, 441}, {0x0704, 128}, {0x0502, 48},
                 {0x0518, 107},   {0x051A, 100}, {0x051B, 1},   {0x051E, 0},   {0x0A2E, 4}};
    for (const auto& c : kPlay)
        EXPECT_EQ(Field(CProgPlaySectionImpl::kTable, prog, c.id), c.value) << std::hex << c.id;
    const struct {
        std::int32_t id;
        std::int32_t value;
    } kOsc[] = {{0x0100, -99}, {0x1203, -50}, {0x2200, 41},
                {0x2206, 50},  {0x0D07, 17},  {0x1D07, 17}};
    // Oscillator rows count their offsets from byte 1288 of the program, so the pointer is moved
    // there first. The play table above takes the start of the record.
    for (const auto& c : kOsc)
        EXPECT_EQ(Field(CProgEditOSCSectionImpl::kTable, prog + 1288, c.id), c.value)
            << std::hex << c.id;
    // The same stride of eight as in the arpeggio patterns: 725 + 504 = 1229, with the same value
    // 50 in entry 63.
    EXPECT_EQ(prog[725 + 8 * 63], 50);
    EXPECT_EQ(prog[661], 9);
}

TEST_F(InitialImage, CombinationAndMultiParts) {
    const std::uint8_t* combi = GetInitCombiRecord();
    const std::uint8_t* multi = GetDefaultMultiRecord();
    EXPECT_EQ(Text(combi, 24), "InitCombi" + std::string(15, ' '));
    EXPECT_EQ(Field(CombiParamTable, combi, 0x0200), 12000);
    EXPECT_EQ(Field(CombiParamTable, combi, 0x0404), 128);
    EXPECT_EQ(Field(CombiParamTable, combi, 0x050B), 9); // the row over byte 661 keeps its value
    EXPECT_EQ(Field(MultiParamTable, multi, 0x040C), 16);
    EXPECT_EQ(Field(MultiParamTable, multi, 0x0100), 12000);
    // Combination and multi both keep sixteen parts of 44 bytes from byte 1276. Part 15 starts at
    // 1276 + 660 = 1936 and ends just before 1980.
    for (std::int32_t t = 0; t < 16; ++t) {
        const std::uint8_t* timbre = combi + 1276 + 44 * t;
        const std::uint8_t* track = multi + 1276 + 44 * t;
        // Row 0x0004 holds the part's own index, so it is the one row here that differs for every
        // part.
        EXPECT_EQ(Field(TimbreParamTable, timbre, 0x0004), t);
        EXPECT_EQ(Field(TimbreParamTable, timbre, 0x0003), 1);
        EXPECT_EQ(Field(TrackParamTable, track, 0x0003), 2);
        // The same row id is read through two tables because timbres and tracks have different
        // defaults: 1 against 2 here, and -25 against 2 for row 0x000E.
        EXPECT_EQ(Field(TimbreParamTable, timbre, 0x000E), -25);
        EXPECT_EQ(Field(TrackParamTable, track, 0x000E), 2);
        EXPECT_EQ(timbre[26], 255);
        // Only the last part has 441 in its first row; the other fifteen have 0.
        EXPECT_EQ(Field(TimbreParamTable, timbre, 0x0000), t == 15 ? 441 : 0);
    }
}

TEST_F(InitialImage, GlobalBlock) {
    EXPECT_EQ(Text(At(334), 24), "User 0" + std::string(18, ' '));
    // The names are 24 bytes apart, so entry 191 starts at 334 + 4584 = 4918. The number in a name
    // is not the entry's index: this one reads "User 7".
    EXPECT_EQ(Text(At(334 + 24 * 191), 24), "User 7" + std::string(18, ' '));
    for (std::uint32_t k = 0; k < 64; ++k) {
        ASSERT_EQ(std::memcmp(At(kFavoritesOffset + 16 * k), GetDefaultFavoriteEntry(), 16), 0)
            << k;
    }
    EXPECT_EQ(image[5970], 129);
    EXPECT_EQ(image[6000], 12);
}

TEST_F(InitialImage, WholeImageChecksum) {
    // The buffer starts as zeros, unlike the fixture's image, so bytes the initialisation does not
    // write enter the checksum as 0. Another fill would give another checksum.
    std::vector<std::uint8_t> zeroed(kSize, 0);
    InitDefaultBlocks(zeroed.data());
    // Pinned: any change to a default record or to the image layout changes it.
    EXPECT_EQ(Fnv1a(zeroed.data(), zeroed.size()), 0xc3326633b1a307ebull);
    // A second run rewrites the same regions identically.
    std::vector<std::uint8_t> again = zeroed;
    // The copy already holds the defaults, so this shows that the result does not depend on what
    // the written regions held before.
    InitDefaultBlocks(again.data());
    EXPECT_EQ(again, zeroed);
}

} // namespace

namespace {

// The records are written through accessors made for single rows; each must be
// the very accessor the bound table's row holds, or a field would be written
// with another width or bit range than the sections read it with.
TEST(DefaultRecordWriters, RowAccessorsAreTheBoundTablesOwn) {
    const struct {
        const char* name;
        const ParamTableDesc* desc;
    } kTables[] = {
        {"program", &CProgPlaySectionImpl::kTable},
        {"oscillator", &CProgEditOSCSectionImpl::kTable},
        {"combination", &CombiParamTable},
        {"timbre", &TimbreParamTable},
        {"multi", &MultiParamTable},
        {"track", &TrackParamTable},
    };
    for (const auto& t : kTables) {
        const ParamTable* bound = ParamTableCache::Get(t.desc, 0);
        // The counts must agree before the loop, which uses one index for both the descriptor's
        // rows and the bound rows.
        ASSERT_EQ(bound->Count(), t.desc->count) << t.name;
        // The comparison is between pointers, so an equal but separate accessor object would fail
        // as well.
        for (std::size_t i = 0; i < bound->Count(); ++i)
            ASSERT_EQ(t.desc->rows[i].BoundAccessor(0), bound->Row(i).accessor)
                << t.name << " row " << i;
    }
}

// The records handed out are constant bytes written by tools/recgen; a table
// or builder change that alters a record needs them written again
// (the target regenerate_default_records).
TEST(DefaultRecordWriters, ConstantRecordsAreWhatTheBuildersMake) {
    // The builders run while this array is filled, so each entry pairs a freshly built record with
    // the constant one and the size both must have.
    const struct {
        const char* name;
        std::vector<std::uint8_t> built;
        const std::uint8_t* constant;
        std::size_t size;
    } kRecords[] = {
        {"InitProg", BuildInitProg(), GetInitProgRecord(), kProgramSize},
        {"InitCombi", BuildInitCombi(), GetInitCombiRecord(), kCombiSize},
        {"multi", BuildDefaultMulti(), GetDefaultMultiRecord(), kMultiSize},
    };
    for (const auto& r : kRecords) {
        // A wrong size ends the test here, before the constant record is compared over that many
        // bytes.
        ASSERT_EQ(r.built.size(), r.size) << r.name;
        EXPECT_EQ(r.built, std::vector<std::uint8_t>(r.constant, r.constant + r.size)) << r.name;
    }
}

} // namespace
