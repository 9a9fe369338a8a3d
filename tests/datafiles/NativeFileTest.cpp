/*
 * Saves parts of a memory image to a stream, loads them into another image and checks which bytes
 * and which modification marks change. Most of the checks go through SaveDataFile or the fixture's
 * Save and then LoadDataFile, with a DataFileTarget that ties together the image, type, index,
 * selection and knob state. The rest call the NativeFile header and plain block functions
 * directly, with headers patched byte by byte or streams cut short. Two rules run through the
 * tests: a load marks only what really differed, and a refused save or load leaves its output or
 * image as it was.
 */
#include "datafiles/NativeFile.h"
#include "datafiles/DataFileIO.h"
#include "datafiles/DataFileKinds.h"
#include "datafiles/FileIoError.h"

#include "ImageFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <vector>

using namespace imagefixture;
namespace L = MemoryImageLayout;

namespace {

// A byte range of the memory image, counted from the start of the image.
struct Region {
    std::uint32_t offset;
    std::uint32_t size;
};

// Returns a one-element vector so that it can stand directly as the regions of a test case; code
// that gathers several banks takes element 0.
std::vector<Region> ProgramBank(int b) {
    return {{L::kProgramBanksOffset + b * L::kProgramBankSize, L::kProgramBankSize}};
}
std::vector<Region> CombiBank(int b) {
    return {{L::kCombiBanksOffset + b * L::kCombiBankSize, L::kCombiBankSize}};
}

// Bytes outside the regions are the same in a and b.
bool SameOutside(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                 const std::vector<Region>& regions) {
    // One marker per image byte, so regions may touch or overlap. Each region must lie within a,
    // and b must be at least as long as a.
    std::vector<std::uint8_t> inside(a.size());
    for (const Region& r : regions)
        for (std::uint32_t i = 0; i < r.size; ++i)
            inside[r.offset + i] = 1;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!inside[i] && a[i] != b[i])
            return false;
    return true;
}

// The marks a load is expected to set. The vectors list bank numbers, and a bank that isn't listed
// is expected to be clear.
struct Marks {
    std::vector<int> programBanks;
    std::vector<int> combiBanks;
    bool seq, drumKits, global, arpPatterns, current;
};

// Checks clear marks as strictly as set ones: with programBanks = {2}, bank 2 must be marked and
// the other 15 must not.
void ExpectMarks(const ModifiedFlags& f, const Marks& m) {
    for (int b = 0; b < 16; ++b)
        EXPECT_EQ(f.programBanks[b], std::find(m.programBanks.begin(), m.programBanks.end(), b) !=
                                         m.programBanks.end())
            << "program bank " << b;
    for (int b = 0; b < 3; ++b)
        EXPECT_EQ(f.combiBanks[b],
                  std::find(m.combiBanks.begin(), m.combiBanks.end(), b) != m.combiBanks.end())
            << "combi bank " << b;
    EXPECT_EQ(f.seq[0], m.seq);
    EXPECT_EQ(f.drumKits != 0, m.drumKits);
    EXPECT_EQ(f.global != 0, m.global);
    EXPECT_EQ(f.arpPatterns != 0, m.arpPatterns);
    EXPECT_EQ(f.current != 0, m.current);
}

bool NoMarks(const ModifiedFlags& f) {
    for (bool b : f.programBanks)
        if (b)
            return false;
    for (bool b : f.combiBanks)
        if (b)
            return false;
    return !f.seq[0] && !f.drumKits && !f.global && !f.arpPatterns && !f.current;
}

} // namespace

// For each type, saves from image a and loads into the different image b. The listed regions must
// then equal a, everything else must still equal the old b, and exactly the listed marks must be
// set.
TEST(NativeFile, EverySixteenTypesRoundTrips) {
    // The favorite that index 70 of type 16 ends up at: 70 - 64 = 6.
    const std::uint32_t favorite6 = L::kFavoritesOffset + 6 * L::kFavoriteSize;
    const std::uint32_t state = L::kCurrentStateOffset;
    struct Case {
        std::int32_t type;
        std::int32_t index;
        // The size field leaves out the first 8 bytes of the file, so it is the payload plus 28:
        // 24 header bytes and 4 bytes at the end. One program bank is 273948 - 28 = 273920 bytes,
        // and five of them give 5 * 273920 + 28 = 1369628, the value for type 3.
        std::uint32_t sizeField; // 0: not checked
        std::vector<Region> regions;
        Marks marks;
        bool knobs;
    };
    std::vector<Region> programBanks, combiBanks;
    for (int b = 0; b < 5; ++b)
        programBanks.push_back(ProgramBank(b)[0]);
    for (int b = 0; b < 3; ++b)
        combiBanks.push_back(CombiBank(b)[0]);
    // Types 1 and 2 cover the image except its last byte, which therefore has to keep the value it
    // had in b. Types 8, 9, 10 and 16 also carry an 8-byte reference from the current state, at 0,
    // 8, 16 and 24. Pattern indexes start at 5, so index 700 of type 15 is entry 695. Type 16
    // marks global and not current, although it writes into the current state too.
    const std::vector<Case> cases = {
        {1,
         0,
         3382578,
         {{0, L::kSize - 1}},
         {{0, 1, 2, 3, 4}, {0, 1, 2}, true, true, true, true, true},
         true},
        {2,
         0,
         0,
         {{0, L::kSize - 1}},
         {{0, 1, 2, 3, 4}, {0, 1, 2}, true, true, true, true, true},
         true},
        {3,
         0,
         1369628,
         programBanks,
         {{0, 1, 2, 3, 4}, {}, false, false, false, false, false},
         false},
        {4, 0, 760348, combiBanks, {{}, {0, 1, 2}, false, false, false, false, false}, false},
        {5,
         0,
         253980,
         {{L::kSeqEntriesOffset, L::kSeqEntriesSize}},
         {{}, {}, true, false, false, false, false},
         false},
        {6, 2, 273948, ProgramBank(2), {{2}, {}, false, false, false, false, false}, false},
        {7, 1, 253468, CombiBank(1), {{}, {1}, false, false, false, false, false}, false},
        {8,
         0,
         2176,
         {{L::kCurrentProgramOffset, L::kProgramSize}, {state, 8}},
         {{}, {}, false, false, false, false, true},
         false},
        {9,
         0,
         2016,
         {{L::kCurrentCombiOffset, L::kCombiSize}, {state + 8, 8}},
         {{}, {}, false, false, false, false, true},
         false},
        {10,
         0,
         2016,
         {{L::kCurrentMultiOffset, L::kMultiSize}, {state + 16, 8}},
         {{}, {}, false, false, false, false, true},
         false},
        {11,
         0,
         418972,
         {{L::kDrumKitsOffset, L::kDrumKitsSize}},
         {{}, {}, false, true, false, false, false},
         false},
        {12,
         0,
         567484,
         {{L::kArpPatternsOffset, L::kArpPatternsSize}},
         {{}, {}, false, false, false, true, false},
         false},
        {13,
         0,
         1052,
         {{L::kFavoritesOffset, L::kFavoritesSize}},
         {{}, {}, false, false, true, false, false},
         false},
        {14,
         13,
         8756,
         {{L::kDrumKitsOffset + 13 * L::kDrumKitSize, L::kDrumKitSize}},
         {{}, {}, false, true, false, false, false},
         false},
        {15,
         700,
         580,
         {{L::kArpPatternsOffset + 695 * L::kArpPatternSize, L::kArpPatternSize}},
         {{}, {}, false, false, false, true, false},
         false},
        {16,
         70,
         52,
         {{favorite6, 16}, {state + 24, 8}},
         {{}, {}, false, false, true, false, false},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        std::vector<std::uint8_t> a = MakeImage(1);
        // Make the references differ from those of the image loaded into.
        a[state + 1] = 99;
        a[state + 9] = 98;
        a[state + 17] = 5;
        a[state + 25] = 97;
        a[L::kModeOffset] = 4;
        DataFileTarget source = Target(a, c.type, c.index);
        // Type 2 is expected to carry the same regions and marks as type 1, so this selection has
        // to cover everything.
        source.selection = Selection({0x80, 0, 128, 0xFF, 128, 0x80, 0, 128, 48, 1, 1, 64});
        const std::string file = Save(source);
        ASSERT_FALSE(file.empty());
        EXPECT_EQ(Be32(file, 4), file.size() - 8);
        if (c.sizeField) {
            EXPECT_EQ(Be32(file, 4), c.sizeField);
        }
        EXPECT_EQ(Be32(file, 8), 1u);
        EXPECT_EQ(file.substr(16, 4), "PDRV");
        EXPECT_EQ(file.substr(0, 4), FindDataFileKind(c.type)->tag);

        std::vector<std::uint8_t> b = MakeImage(2);
        const std::vector<std::uint8_t> before = b;
        // Type 0 leaves the kind open; the loader finds it from the tag and stores it in
        // target.type, as checked below.
        DataFileTarget target = Target(b, 0, c.index);
        // A filler unlike the source's knob state, so that the check below can tell a state that
        // was loaded from one left alone.
        std::memset(target.knobState, 0x11, sizeof target.knobState);
        target.selection = source.selection;
        ModifiedFlags flags;
        std::istringstream in(file, std::ios_base::binary);
        ASSERT_TRUE(LoadDataFile(in, 0, target, flags));
        EXPECT_EQ(target.type, c.type);
        // The loader has read the stream but leaves it at position 0.
        EXPECT_EQ(in.tellg(), 0);
        // Compares with a as it is after the save, because saving type 5 can itself change the
        // image by storing the current multi in a song entry.
        for (const Region& r : c.regions)
            EXPECT_TRUE(Equal(a, b, r.offset, r.size)) << "region at " << r.offset;
        EXPECT_TRUE(SameOutside(b, before, c.regions));
        ExpectMarks(flags, c.marks);
        EXPECT_EQ(std::memcmp(target.knobState, source.knobState, kKnobStateSize) == 0, c.knobs);

        // Loading the same file again changes nothing and marks nothing.
        ModifiedFlags again;
        std::istringstream in2(file, std::ios_base::binary);
        ASSERT_TRUE(LoadDataFile(in2, 0, target, again));
        EXPECT_TRUE(NoMarks(again));
    }
}

TEST(NativeFile, HeaderReaderRefusals) {
    std::vector<std::uint8_t> image = MakeImage(3);
    const std::string all = Save(Target(image, kDataFileAll));
    // The header is the first 32 bytes. The cases below patch a copy of it, one property at a
    // time.
    const std::string header = all.substr(0, 32);
    auto read = [](const std::string& bytes, std::int32_t* type = nullptr) {
        std::istringstream in(bytes, std::ios_base::binary);
        std::int32_t t = -1, p = -1, v = -1;
        const bool ok = NativeFile::ReadHeader(in, &t, &p, &v);
        if (type)
            *type = t;
        // This also runs for the headers that are refused, so ReadHeader has to deliver 0x96
        // whether or not it returns true.
        EXPECT_EQ(p, 0x96);
        return ok;
    };
    EXPECT_TRUE(read(header));
    // One byte short of a full header.
    EXPECT_FALSE(read(header.substr(0, 31)));
    std::string s = header;
    // Byte 19 is the last letter of "PDRV", which sits at 16 to 19.
    s[19] = 'X';
    EXPECT_FALSE(read(s)) << "no PDRV";
    s = header;
    s[3] = 'z';
    EXPECT_FALSE(read(s)) << "unknown tag";
    // The size field against the minimum, signed.
    s = header;
    // One below the smallest size accepted for an all-data file. A real save writes 3382578, two
    // above that minimum.
    PutBe32(s, 4, 3382575);
    EXPECT_FALSE(read(s));
    PutBe32(s, 4, 3382576);
    EXPECT_TRUE(read(s));
    // Read as unsigned this would be far above the minimum; as a signed number it is negative and
    // has to fail.
    PutBe32(s, 4, 0x80000000u);
    EXPECT_FALSE(read(s)) << "negative size";
    // A selection header has no minimum.
    s = header;
    // An 'x' as third letter turns the all-data tag into the one for type 2, for which even size 0
    // passes.
    s[2] = 'x';
    PutBe32(s, 4, 0);
    std::int32_t type = 0;
    EXPECT_TRUE(read(s, &type));
    EXPECT_EQ(type, 2);
    // The bank letter comes out for bank files only.
    s = header;
    // Turns the tag into that of a program bank file, type 6, whose bank letter is at byte 24. The
    // size field can stay, as the all-data size is large enough here. The read lambda doesn't ask
    // for the letter, so ReadHeader is called directly.
    s[2] = 'p';
    s[3] = 'b';
    s[24] = 'C';
    std::istringstream in(s, std::ios_base::binary);
    std::uint8_t letter = 0;
    std::int32_t t = 0, p = 0, v = 0;
    EXPECT_TRUE(NativeFile::ReadHeader(in, &t, &p, &v, &letter));
    EXPECT_EQ(t, 6);
    EXPECT_EQ(letter, 'C');
    EXPECT_EQ(v, 1);
}

TEST(NativeFile, AllDataKnobStateNeedsVersionOne) {
    std::vector<std::uint8_t> a = MakeImage(4);
    const DataFileTarget source = Target(a, kDataFileAll);
    std::string file = Save(source);
    // The version is patched at byte 8 of the same file. Version 0 still loads, but the knob state
    // keeps its 0x22 filler; 7 is treated like 1, so the rule is a lower bound and not an exact
    // match.
    for (std::uint32_t version : {0u, 1u, 7u}) {
        SCOPED_TRACE(version);
        PutBe32(file, 8, version);
        std::vector<std::uint8_t> b = MakeImage(5);
        DataFileTarget target = Target(b, 0);
        std::memset(target.knobState, 0x22, kKnobStateSize);
        ModifiedFlags flags;
        std::istringstream in(file, std::ios_base::binary);
        ASSERT_TRUE(LoadDataFile(in, 0, target, flags));
        EXPECT_EQ(std::memcmp(target.knobState, source.knobState, kKnobStateSize) == 0,
                  version >= 1);
    }
}

TEST(NativeFile, OneChangedByteMarksOneBank) {
    std::vector<std::uint8_t> image = MakeImage(6);
    const std::string file = Save(Target(image, kDataFileAllProgram));
    std::vector<std::uint8_t> b = image;
    // Flipping all bits guarantees a difference. The file holds all five program banks, yet only
    // the bank where a byte really changes may be marked.
    b[L::kProgramBanksOffset + 2 * L::kProgramBankSize + 1000] ^= 0xFF; // bank C differs
    DataFileTarget target = Target(b, 0);
    ModifiedFlags flags;
    std::istringstream in(file, std::ios_base::binary);
    ASSERT_TRUE(LoadDataFile(in, 0, target, flags));
    ExpectMarks(flags, {{2}, {}, false, false, false, false, false});
    // The load has put the flipped byte back.
    EXPECT_TRUE(b == image);
}

// Saving all songs also writes to the image: the current multi is copied over the first 1980 bytes
// of its song's entry, here song 5, and the remaining 4 of the 1984 bytes keep their values.
TEST(NativeFile, SavingAllSongsStoresTheCurrentMulti) {
    std::vector<std::uint8_t> image = MakeImage(7);
    const std::uint32_t song5 = L::kSeqEntriesOffset + 5 * L::kSeqEntrySize;
    // The two must differ beforehand, or the comparison after the save would prove nothing.
    ASSERT_NE(std::memcmp(image.data() + song5, image.data() + L::kCurrentMultiOffset, 1980), 0);
    const std::uint8_t flagBytes[4] = {image[song5 + 1980], image[song5 + 1981],
                                       image[song5 + 1982], image[song5 + 1983]};
    const std::string first = Save(Target(image, kDataFileAllSeq));
    EXPECT_EQ(std::memcmp(image.data() + song5, image.data() + L::kCurrentMultiOffset, 1980), 0);
    EXPECT_EQ(std::memcmp(image.data() + song5 + 1980, flagBytes, 4), 0);
    // Song 5 starts at 32 + 5 * 1984 = 9952 in the file, so the file holds the updated entry and
    // not the old one.
    EXPECT_EQ(first.compare(32 + 5 * 1984, 1980,
                            reinterpret_cast<const char*>(image.data() + L::kCurrentMultiOffset),
                            1980),
              0);
    // A second save finds the song already up to date and gives the same bytes.
    EXPECT_EQ(Save(Target(image, kDataFileAllSeq)), first);

    // A song number beyond the 128 entries is refused, and nothing changes.
    image[L::kCurrentMultiRefOffset + 1] = 128;
    const std::vector<std::uint8_t> before = image;
    bool ok = true;
    Save(Target(image, kDataFileAllSeq), &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(image == before);
}

TEST(NativeFile, BankSavesFollowTheCurrentBank) {
    std::vector<std::uint8_t> image = MakeImage(8);
    // Program bank: bank C is current; the caller passes it as index.
    std::string file = Save(Target(image, kDataFileProgramBank, 2));
    // 32 header bytes, the bank, and 4 bytes at the end.
    ASSERT_EQ(file.size(), 32u + L::kProgramBankSize + 4);
    EXPECT_EQ(file[24], 'C');
    EXPECT_EQ(file.compare(32, L::kProgramBankSize,
                           reinterpret_cast<const char*>(image.data() + L::kProgramBanksOffset +
                                                         2 * L::kProgramBankSize),
                           L::kProgramBankSize),
              0);
    // Bank U is written 'U', combination bank U likewise.
    image[L::kCurrentProgramRefOffset] = 4;
    EXPECT_EQ(Save(Target(image, kDataFileProgramBank, 4))[24], 'U');
    image[L::kCurrentCombiRefOffset] = 2;
    EXPECT_EQ(Save(Target(image, kDataFileCombiBank, 2))[24], 'U');
    image[L::kCurrentCombiRefOffset] = 0;
    EXPECT_EQ(Save(Target(image, kDataFileCombiBank, 0))[24], 'A');

    // A current program or combination outside the user banks cannot be
    // saved as a bank: the save fails and writes nothing.
    struct Refusal {
        std::int32_t type;
        std::int32_t index;
        std::uint32_t bankByte;
        std::uint8_t value;
    };
    // The first three cases have a valid index and a bad reference: 5 is the first value past
    // program banks 0 to 4, and 3 the first past combination banks 0 to 2. The last three have a
    // valid reference and a bad index. Either one alone has to stop the save.
    for (const Refusal& r : {Refusal{6, 0, L::kCurrentProgramRefOffset, 5},
                             Refusal{6, 0, L::kCurrentProgramRefOffset, 0xFF},
                             Refusal{7, 0, L::kCurrentCombiRefOffset, 3},
                             Refusal{6, 5, L::kCurrentProgramRefOffset, 0},
                             Refusal{6, -1, L::kCurrentProgramRefOffset, 0},
                             Refusal{7, 3, L::kCurrentCombiRefOffset, 0}}) {
        std::vector<std::uint8_t> img = MakeImage(8);
        img[r.bankByte] = r.value;
        std::ostringstream out;
        EXPECT_FALSE(SaveDataFile(out, 0, Target(img, r.type, r.index)))
            << r.type << " " << r.index << " " << int(r.value);
        // Not even a header may come out, so the check has to happen before the first write.
        EXPECT_TRUE(out.str().empty());
    }
}

// Patterns take indexes 5 to 1032, which is 1028 entries, and drum kits 0 to 47. Each limit is
// tried on both sides. A favorite index is reduced instead of refused, so 70 and -1 both succeed.
TEST(NativeFile, IndexLimitsOfSingleItems) {
    std::vector<std::uint8_t> image = MakeImage(9);
    struct Case {
        std::int32_t type;
        std::int32_t index;
        bool ok;
    };
    for (const Case& c :
         {Case{15, 4, false}, Case{15, 5, true}, Case{15, 1032, true}, Case{15, 1033, false},
          Case{15, -1, false}, Case{14, 0, true}, Case{14, 47, true}, Case{14, 48, false},
          Case{14, -1, false}, Case{16, 70, true}, Case{16, -1, true}}) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.index));
        std::ostringstream out;
        EXPECT_EQ(SaveDataFile(out, 0, Target(image, c.type, c.index)), c.ok);
        EXPECT_EQ(out.str().empty(), !c.ok);
    }
    // The readers check the index the same way, whatever the file holds.
    const std::string pattern = Save(Target(image, kDataFileArpPattern, 5));
    const std::string kit = Save(Target(image, kDataFileDrumKit, 0));
    // The index that counts is the one in the target, not the one the file was saved from: pattern
    // 5 loads into 1032, and kit 0 into 47.
    for (auto [file, index, ok] : {std::tuple{pattern, 4, false}, std::tuple{pattern, 1033, false},
                                   std::tuple{pattern, 1032, true}, std::tuple{kit, 48, false},
                                   std::tuple{kit, -3, false}, std::tuple{kit, 47, true}}) {
        std::vector<std::uint8_t> b = MakeImage(10);
        const std::vector<std::uint8_t> before = b;
        DataFileTarget target = Target(b, 0, index);
        ModifiedFlags flags;
        std::istringstream in(file, std::ios_base::binary);
        EXPECT_EQ(LoadDataFile(in, 0, target, flags), ok) << index;
        if (!ok) {
            // The index has to be checked before anything is copied into the image.
            EXPECT_TRUE(b == before);
        }
    }
    // Favorite 70 is favorite 6.
    const std::string fav = Save(Target(image, kDataFileFavorite, 70));
    // The payload starts at byte 32, and favorite 6 lies 6 * 16 = 96 bytes into the favorites.
    EXPECT_EQ(fav.compare(32, 16,
                          reinterpret_cast<const char*>(image.data() + L::kFavoritesOffset + 96),
                          16),
              0);
}

TEST(NativeFile, WriteHeaderForChunkTypesUsesTheInnerTag) {
    std::vector<std::uint8_t> image = MakeImage(11);
    struct Case {
        std::int32_t type;
        const char* tag;
    };
    for (const Case& c : {Case{17, "trx "}, Case{18, "trp "}, Case{19, "trc "}, Case{20, "trm "},
                          Case{24, "trf "}}) {
        std::ostringstream out;
        ASSERT_TRUE(NativeFile::WriteHeader(out, Target(image, c.type)));
        std::string header = out.str();
        EXPECT_EQ(header.substr(0, 4), c.tag);
        // Sets a size of 1048576 so that the header passes the reader's minimum for these kinds.
        PutBe32(header, 4, 0x100000);
        std::istringstream in(header);
        std::int32_t t = 0, p = 0, v = 0;
        EXPECT_TRUE(NativeFile::ReadHeader(in, &t, &p, &v));
        // Reading the header back gives the type that belongs to the tag, which is looked up here
        // and not assumed to be c.type.
        EXPECT_EQ(t, FindDataFileKindByTag(c.tag)->type);
    }
    // Types on either side of the accepted ones; a refusal leaves the stream empty.
    for (std::int32_t type : {0, 21, 22, 23, 25, -1}) {
        std::ostringstream out;
        EXPECT_FALSE(NativeFile::WriteHeader(out, Target(image, type)));
        EXPECT_TRUE(out.str().empty());
    }
}

// A stream that hands out its bytes one call at a time and never says how
// many are left, as a pipe or a socket would.
class TrickleBuffer : public std::streambuf {
public:
    explicit TrickleBuffer(std::string bytes) : m_bytes(std::move(bytes)) {}

protected:
    // Makes a get area of one character, so the stream has to come back here for each byte.
    int_type underflow() override {
        if (m_next >= m_bytes.size())
            return traits_type::eof();
        m_current = m_bytes[m_next++];
        setg(&m_current, &m_current, &m_current + 1);
        // to_int_type keeps a 0xFF byte apart from the end-of-file value, which a plain conversion
        // from a signed char would not.
        return traits_type::to_int_type(m_current);
    }
    // 0 means that nothing is known about how much is left. Seeking isn't overridden either, and
    // the default in std::streambuf fails, so a reader can't find the length that way.
    std::streamsize showmanyc() override { return 0; }

private:
    std::string m_bytes;
    std::size_t m_next = 0;
    // The get area points at this member, so the byte has to live as long as the buffer.
    char m_current = 0;
};

// Regions longer than one read run, from a stream that says how much it holds
// (read in runs) and from one that does not (read whole first): a difference
// in any run is reported, and a stream that ends early leaves the region as
// it was whichever way it is read.
TEST(NativeFile, PlainBlocksOfEverySize) {
    struct Case {
        const char* what;
        std::size_t size, differAt; // differAt == size: the same bytes
        bool trickle;
    };
    // With runs of 65536 bytes, 150000 splits into 65536, 65536 and 18928, so byte 149999 is the
    // last of the third run. Size 65537 leaves a single byte for its second run, and that is the
    // byte that differs.
    const Case cases[] = {
        {"same bytes, several runs", 150000, 150000, false},
        {"last byte of the third run", 150000, 149999, false},
        {"first byte", 150000, 0, false},
        {"one byte past a run", 65537, 65536, false},
        {"same bytes, no size known", 9000, 9000, true},
        {"last byte, no size known", 9000, 8999, true},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> region(c.size);
        for (std::size_t i = 0; i < c.size; ++i)
            region[i] = static_cast<std::uint8_t>(i * 31);
        std::string bytes(region.begin(), region.end());
        if (c.differAt < c.size)
            bytes[c.differAt] = static_cast<char>(bytes[c.differAt] ^ 0x40);
        const std::vector<std::uint8_t> expected(bytes.begin(), bytes.end());
        TrickleBuffer trickle(bytes);
        std::istringstream memory(bytes);
        std::istream trickling(&trickle);
        std::istream& in = c.trickle ? trickling : memory;
        // The result says whether the region changed, not whether the read worked; a failed read
        // throws.
        EXPECT_EQ(NativeFile::ReadPlainBlock(in, region.data(), c.size), c.differAt < c.size)
            << c.what;
        EXPECT_EQ(region, expected) << c.what;
    }
    for (bool trickle : {false, true}) {
        std::vector<std::uint8_t> region(9000, 7);
        // One byte fewer than the region needs. The 0x01 bytes differ from the region's 7s, so a
        // partial copy would be seen below.
        const std::string bytes(8999, '\x01');
        TrickleBuffer slow(bytes);
        std::istringstream memory(bytes);
        std::istream slowStream(&slow);
        std::istream& in = trickle ? slowStream : memory;
        EXPECT_THROW(NativeFile::ReadPlainBlock(in, region.data(), region.size()),
                     std::ios_base::failure);
        EXPECT_EQ(region, std::vector<std::uint8_t>(9000, 7)) << trickle;
    }
}

TEST(NativeFile, PlainBlockAndMarks) {
    std::uint8_t region[4] = {1, 2, 3, 4};
    std::istringstream same(std::string("\x01\x02\x03\x04", 4));
    EXPECT_FALSE(NativeFile::ReadPlainBlock(same, region, 4));
    std::istringstream other(std::string("\x01\x02\x03\x05", 4));
    EXPECT_TRUE(NativeFile::ReadPlainBlock(other, region, 4));
    EXPECT_EQ(region[3], 5);
    std::istringstream empty("");
    // Zero bytes from an empty stream count as no change and don't throw.
    EXPECT_FALSE(NativeFile::ReadPlainBlock(empty, region, 0));
    std::istringstream shortStream(std::string("\x09\x09", 2));
    EXPECT_THROW(NativeFile::ReadPlainBlock(shortStream, region, 4), std::ios_base::failure);
    // The two bytes that could be read were 9, so a 1 here shows that they never reached the
    // region.
    EXPECT_EQ(region[0], 1);

    ModifiedFlags flags;
    // The highest index each kind accepts; one more is refused for combination banks and songs
    // below.
    flags.MarkProgramBank(15);
    flags.MarkCombiBank(2);
    flags.MarkSeq(0);
    EXPECT_TRUE(flags.programBanks[15] && flags.combiBanks[2] && flags.seq[0]);
    // Caught by hand because the message is checked too. FAIL ends the test if nothing is thrown.
    try {
        flags.MarkCombiBank(3);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid vector<bool> subscript");
    }
    EXPECT_THROW(flags.MarkSeq(1), std::out_of_range);
    EXPECT_THROW(flags.MarkProgramBank(-1), std::out_of_range);

    const W35807::fileioerror error("unknown format");
    // Throwing by value may copy an exception, so the text has to survive a copy.
    const W35807::fileioerror copy = error;
    EXPECT_STREQ(copy.what(), "unknown format");
}
