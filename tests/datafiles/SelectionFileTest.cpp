/*
 * Saves selection files from a memory image, loads them, whole or damaged, into a different image
 * and compares the two. A file is a 32-byte header, a 12-byte selection record, the packed blocks
 * that record chooses, and then plain data that ends with the mode byte, the knob state and zeros.
 * On loading, the wanted selection decides which stored sounds reach the image, and the modified
 * flags report what was replaced. A load that fails must leave the image exactly as it was.
 */
#include "datafiles/DataFileIO.h"
#include "datafiles/LzhCodec.h"
#include "datafiles/NativeFile.h"

#include "ImageFixture.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace imagefixture;
namespace L = MemoryImageLayout;

namespace {

std::string SaveSelection(std::vector<std::uint8_t>& image, const DataSelection& s,
                          bool* ok = nullptr) {
    DataFileTarget t = Target(image, kDataFileSelection);
    t.selection = s;
    return Save(t, ok);
}

// Walks the packed blocks after the record and hands out each block's
// uncompressed size; returns the offset after the last one.
std::size_t PackedSizes(const std::string& file, std::size_t count,
                        std::vector<std::uint32_t>& sizes) {
    // The first block starts at 44. Each one is a big-endian length followed by that many bytes,
    // so the next begins at at + 4 + length.
    std::size_t at = 32 + 12;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t length = Be32(file, at);
        std::uint32_t compressed = 0, uncompressed = 0;
        // EXPECT is used because gtest's ASSERT macros need a function that returns void; a bad
        // block is reported and the walk goes on.
        EXPECT_TRUE(LzhHeader::Check(reinterpret_cast<const std::uint8_t*>(file.data()) + at + 4,
                                     length, &compressed, &uncompressed, nullptr));
        // The stated length covers the block's own 16-byte header as well as the compressed data.
        EXPECT_EQ(compressed + 16, length);
        sizes.push_back(uncompressed);
        at += 4 + length;
    }
    return at;
}

// The wanted selection goes in through the target. If out is given, it receives the target after
// the call, even after a failure, so a test can look at the type, record and knob state.
bool Load(const std::string& file, std::vector<std::uint8_t>& image, const DataSelection& want,
          ModifiedFlags& flags, DataFileTarget* out = nullptr) {
    DataFileTarget t = Target(image, 0);
    t.selection = want;
    std::istringstream in(file, std::ios_base::binary);
    const bool ok = LoadDataFile(in, 0, t, flags);
    if (out)
        *out = t;
    return ok;
}

} // namespace

TEST(SelectionFile, EmptyRecordGivesTheSmallestBody) {
    std::vector<std::uint8_t> image = MakeImage(20);
    const std::string file = SaveSelection(image, DataSelection{});
    // The body is 12 bytes of record, 6132 of current sounds and references, then 1 + 3 + 128 + 4,
    // which makes 6280. The length at offset 4 leaves out the first eight bytes: 6312 - 8 = 6304.
    ASSERT_EQ(file.size(), 32u + 6280u);
    EXPECT_EQ(Be32(file, 4), 6304u);
    EXPECT_EQ(file.substr(0, 4), "trx ");
    // Record, current combination, multi, program, the four references, mode
    // byte, three zeros, knob state, four zeros.
    std::size_t at = 32 + 12;
    // The pairs stand in file order and the position moves on by each size, so one misplaced part
    // also upsets the comparisons after it.
    for (auto [offset, size] :
         {std::pair{L::kCurrentCombiOffset, L::kCombiSize},
          std::pair{L::kCurrentMultiOffset, L::kMultiSize},
          std::pair{L::kCurrentProgramOffset, L::kProgramSize},
          std::pair{L::kCurrentCombiRefOffset, 8u}, std::pair{L::kCurrentMultiRefOffset, 8u},
          std::pair{L::kCurrentProgramRefOffset, 8u}, std::pair{L::kCurrentFavoriteRefOffset, 8u},
          std::pair{L::kModeOffset, 1u}}) {
        EXPECT_EQ(
            file.compare(at, size, reinterpret_cast<const char*>(image.data() + offset), size), 0)
            << offset;
        at += size;
    }
    EXPECT_EQ(file.substr(at, 3), std::string(3, '\0'));
    const DataFileTarget t = Target(image, 0);
    EXPECT_EQ(file.compare(at + 3, 128, reinterpret_cast<const char*>(t.knobState), 128), 0);
    // The offset is the 3 zeros plus the 128 knob bytes. Taking the rest of the file also proves
    // that nothing follows the four zeros.
    EXPECT_EQ(file.substr(at + 131), std::string(4, '\0'));
}

TEST(SelectionFile, EverythingChosenWritesEveryBlock) {
    std::vector<std::uint8_t> image = MakeImage(21);
    const std::string file = SaveSelection(image, SelectAll());
    std::vector<std::uint32_t> sizes;
    const std::size_t after = PackedSizes(file, 11, sizes);
    // Sizes are count times record size: 128 * 1980 = 253440 for a combination bank, 128 * 2140 =
    // 273920 for a program bank and 48 * 8728 = 418944 for the drum kits.
    const std::vector<std::uint32_t> expected = {253440, 253440, 253440, 253952, 273920, 273920,
                                                 273920, 273920, 273920, 418944, 567456};
    EXPECT_EQ(sizes, expected);
    // Plain current parts, no global settings, mode, zeros, knobs, zeros.
    EXPECT_EQ(file.size() - after, 6132u + 1 + 3 + 128 + 4);

    std::vector<std::uint8_t> b = MakeImage(22);
    // A marker: the file's favorite count is 0, so the load must not overwrite the current
    // favorite.
    b[L::kCurrentFavoriteRefOffset] = 77;
    ModifiedFlags flags;
    DataFileTarget t;
    ASSERT_TRUE(Load(file, b, SelectAll(), flags, &t));
    EXPECT_EQ(t.type, kDataFileSelection);
    EXPECT_EQ(std::memcmp(&t.selection, file.data() + 32, 12), 0);
    // Everything but the global settings and the current favorite (count 0).
    EXPECT_TRUE(
        Equal(b, image, L::kDrumKitsOffset, L::kCurrentFavoriteRefOffset - L::kDrumKitsOffset));
    EXPECT_FALSE(Equal(b, image, L::kGlobalOffset, L::kGlobalSize));
    EXPECT_EQ(b[L::kCurrentFavoriteRefOffset], 77);
    EXPECT_TRUE(Equal(b, image, L::kModeOffset, 1));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(flags.programBanks[i]);
    EXPECT_TRUE(flags.combiBanks[0] && flags.combiBanks[1] && flags.combiBanks[2] && flags.seq[0]);
    EXPECT_TRUE(flags.drumKits && flags.arpPatterns && flags.current);
    EXPECT_FALSE(flags.global);
}

TEST(SelectionFile, CountsAboveTheirLimitsAreRefused) {
    std::vector<std::uint8_t> image = MakeImage(23);
    const std::string good = SaveSelection(image, DataSelection{});
    struct Case {
        // Index into the 12-byte record. The struct has the same layout in memory as in the file,
        // so one index serves for both the writer's and the reader's check.
        int byte;
        std::uint8_t value;
        bool ok;
    };
    // The largest accepted counts are 128 for bytes 2, 4 and 7, 48 for byte 8 and 64 for byte 11.
    // The last two cases show that high values in bytes 1 and 9 do not fail a save.
    for (const Case& c :
         {Case{2, 129, false}, Case{4, 129, false}, Case{7, 129, false}, Case{8, 49, false},
          Case{11, 65, false}, Case{2, 128, true}, Case{8, 48, true}, Case{11, 64, true},
          Case{1, 0xFF, true}, Case{9, 0x7F, true}}) {
        SCOPED_TRACE("byte " + std::to_string(c.byte) + " = " + std::to_string(c.value));
        DataSelection s{};
        reinterpret_cast<std::uint8_t*>(&s)[c.byte] = c.value;
        if (c.byte == 2)
            s.combiBanks = 1;
        bool ok = false;
        SaveSelection(image, s, &ok);
        EXPECT_EQ(ok, c.ok);
        // The reader refuses the same record in a file, and the image stays.
        std::string file = good;
        // The file was saved with no bank chosen, so a count above its limit is refused even where
        // it would select nothing.
        file[32 + c.byte] = static_cast<char>(c.value);
        std::vector<std::uint8_t> b = MakeImage(24);
        const std::vector<std::uint8_t> before = b;
        ModifiedFlags flags;
        // Accepted values are not read back: with 48 in byte 8, for example, the record would
        // announce a block that this file does not hold.
        if (!c.ok) {
            EXPECT_FALSE(Load(file, b, SelectAll(), flags));
            EXPECT_TRUE(b == before);
        }
    }
    // A SEQ bank selector other than 0 or bit 7 set names no bank.
    DataSelection s{};
    s.seqCount = 1;
    s.seqBank = 3;
    // Starts as true, so the false expected below has to come from the save.
    bool ok = true;
    SaveSelection(image, s, &ok);
    EXPECT_FALSE(ok);
    s.seqBank = 0;
    SaveSelection(image, s, &ok);
    EXPECT_TRUE(ok);
}

TEST(SelectionFile, UnwantedBlocksAreSkipped) {
    std::vector<std::uint8_t> image = MakeImage(25);
    // Banks A and C, ten programs each.
    const std::string file =
        SaveSelection(image, Selection({0, 0, 0, 0, 0, 0x05, 0, 10, 0, 0, 0, 0}));
    std::vector<std::uint8_t> b = MakeImage(26);
    const std::vector<std::uint8_t> before = b;
    ModifiedFlags flags;
    // The wanted count only has to be nonzero. Asking for 1 program of bank C still brings in the
    // 10 the file holds, and bank A's block is stepped over.
    ASSERT_TRUE(Load(file, b, Selection({0, 0, 0, 0, 0, 0x04, 0, 1, 0, 0, 0, 0}), flags));
    const std::uint32_t bankA = L::kProgramBanksOffset;
    const std::uint32_t bankC = L::kProgramBanksOffset + 2 * L::kProgramBankSize;
    EXPECT_TRUE(Equal(b, before, bankA, L::kProgramBankSize));
    EXPECT_TRUE(Equal(b, image, bankC, 10 * L::kProgramSize));
    // The block covers only the first 10 of 128 programs; the other 118 keep their old contents.
    EXPECT_TRUE(Equal(b, before, bankC + 10 * L::kProgramSize, 118 * L::kProgramSize));
    EXPECT_FALSE(flags.programBanks[0]);
    EXPECT_TRUE(flags.programBanks[2]);
    // The current program is read (counts in both records), the other
    // current sounds are not.
    EXPECT_TRUE(Equal(b, image, L::kCurrentProgramOffset, L::kProgramSize));
    EXPECT_TRUE(Equal(b, before, L::kCurrentCombiOffset, L::kCombiSize));
    EXPECT_TRUE(Equal(b, before, L::kCurrentMultiRefOffset, 8));
}

TEST(SelectionFile, NothingWantedStillLoadsGlobalModeAndKnobs) {
    std::vector<std::uint8_t> image = MakeImage(27);
    DataSelection s = SelectAll();
    s.globalSel = 1;
    s.favoriteCount = 64;
    const std::string file = SaveSelection(image, s);
    std::vector<std::uint8_t> b = MakeImage(28);
    b[L::kModeOffset] = 0;
    std::vector<std::uint8_t> expected = MakeImage(28);
    // Only the global settings and the mode are replaced in a fresh copy of the target image, so
    // comparing whole images also catches a stray write elsewhere.
    std::memcpy(expected.data() + L::kGlobalOffset, image.data() + L::kGlobalOffset,
                L::kGlobalSize);
    expected[L::kModeOffset] = image[L::kModeOffset];
    ModifiedFlags flags;
    DataFileTarget t;
    // Global settings, mode and knob state do not depend on the wanted selection. The 64 favorites
    // do: the file has them, but they must not be loaded.
    ASSERT_TRUE(Load(file, b, DataSelection{}, flags, &t));
    EXPECT_TRUE(b == expected);
    EXPECT_TRUE(flags.global && flags.current);
    EXPECT_FALSE(flags.drumKits || flags.arpPatterns || flags.seq[0]);
    EXPECT_EQ(std::memcmp(t.knobState, Target(image, 0).knobState, 128), 0);

    // Version 0: the knob state is not read.
    std::string v0 = file;
    // Header bytes 8 to 11 hold the version, high byte first.
    PutBe32(v0, 8, 0);
    std::vector<std::uint8_t> c = MakeImage(28);
    DataFileTarget target = Target(c, 0);
    // A filler that is still there after the load shows that the knob state was left alone.
    std::memset(target.knobState, 0x33, 128);
    std::istringstream in(v0, std::ios_base::binary);
    ModifiedFlags f2;
    ASSERT_TRUE(LoadDataFile(in, 0, target, f2));
    EXPECT_EQ(target.knobState[0], 0x33);
}

TEST(SelectionFile, DamagedBlockFailsTheWholeLoad) {
    std::vector<std::uint8_t> image = MakeImage(29);
    const std::string file =
        SaveSelection(image, Selection({0x01, 0, 128, 0, 0, 0x01, 0, 128, 0, 0, 0, 0}));
    // Second block (program bank A) gets a wrong CRC; the first block, loaded
    // before it, must not stay in the image either.
    std::vector<std::uint32_t> sizes;
    PackedSizes(file, 1, sizes);
    // The first block's length is at 44, so the second block's length field starts at 48 plus that
    // value. Its header follows four bytes later, with the magic at 0, the uncompressed size at 8
    // and the CRC at 12.
    const std::size_t second = 32 + 12 + 4 + Be32(file, 44);
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::vector<Case> cases;
    std::string crc = file;
    crc[second + 4 + 12] ^= 1;
    cases.push_back({"crc", crc});
    std::string magic = file;
    magic[second + 4] = 'Q';
    cases.push_back({"magic", magic});
    std::string bigger = file;
    bigger[second + 4 + 8] = static_cast<char>(bigger[second + 4 + 8] + 1); // uncompressed size + 1
    cases.push_back({"size", bigger});
    std::string huge = file;
    // So close to the 32-bit limit that an end offset computed in 32 bits would wrap around to a
    // small number and seem to fit.
    PutBe32(huge, second, 0xFFFFFFF0u); // block length past the end of the file
    cases.push_back({"length", huge});
    std::string tiny = file;
    PutBe32(tiny, second, 3);
    cases.push_back({"length below a header", tiny});
    cases.push_back({"cut", file.substr(0, second + 100)});
    for (const Case& c : cases) {
        std::vector<std::uint8_t> b = MakeImage(30);
        const std::vector<std::uint8_t> before = b;
        ModifiedFlags flags;
        EXPECT_FALSE(Load(c.bytes, b, SelectAll(), flags)) << c.what;
        EXPECT_TRUE(b == before) << c.what;
        // The flags are held to the same rule: the first block is intact, yet its bank must not be
        // reported as modified.
        EXPECT_FALSE(flags.combiBanks[0]) << c.what;
    }
}

TEST(SelectionFile, BlockLengthThatDisagreesWithItsHeaderIsRefused) {
    // A block length overstated by a few bytes still holds the whole
    // compressed block, and the 4 zero bytes at the end of the body keep the
    // stream long enough: everything after the block would load shifted.
    // The stated length must be the block's own, whether the block is read
    // or skipped.
    std::vector<std::uint8_t> image = MakeImage(31);
    const std::string file =
        SaveSelection(image, Selection({0x01, 0, 2, 0, 0, 0x01, 0, 3, 0, 0, 1, 0}));
    std::vector<std::uint32_t> sizes;
    const std::size_t end = PackedSizes(file, 2, sizes);
    const std::size_t last = 32 + 12 + 4 + Be32(file, 44); // program bank A, the last block
    ASSERT_LT(last, end);
    const std::uint32_t length = Be32(file, last);
    struct Want {
        const char* what;
        DataSelection selection;
    };
    // The second selection asks for combinations only, so the damaged program block is passed over
    // instead of unpacked.
    const Want wants[] = {{"read", SelectAll()},
                          {"skipped", Selection({0x01, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0})}};
    for (const Want& want : wants) {
        // The largest overstatement, 4, is as long as the zeros that end the body. With -1 the
        // unsigned addition wraps around and gives length - 1.
        for (const int delta : {-1, 1, 2, 3, 4}) {
            std::string damaged = file;
            PutBe32(damaged, last, length + delta);
            std::vector<std::uint8_t> b = MakeImage(32);
            const std::vector<std::uint8_t> before = b;
            ModifiedFlags flags;
            EXPECT_FALSE(Load(damaged, b, want.selection, flags))
                << want.what << ", length " << delta;
            EXPECT_TRUE(b == before) << want.what << ", length " << delta;
        }
        // The file as written loads.
        std::vector<std::uint8_t> b = MakeImage(32);
        ModifiedFlags flags;
        EXPECT_TRUE(Load(file, b, want.selection, flags)) << want.what;
        // The global settings are stored behind the last packed block, so they match only if the
        // reader left that block at the right position.
        EXPECT_TRUE(Equal(b, image, L::kGlobalOffset, L::kGlobalSize)) << want.what;
    }
}
