/*
 * Builds PCG files byte by byte with the pcgfixture helpers and checks what ImportPcg does with
 * them: the message for a damaged file, which banks and records reach the image and in what form,
 * and which marks are set. ReadInto() runs the reader directly on an image, so it also shows
 * partial results; LoadDataFile() takes the route of a real load, where a failure must leave image
 * and flags alone. The tests that use LoadDataFile() call InstallPcgFiles() first. Most tests are
 * tables of cases, with images from MakeImage() whose seed fixes their contents, so the expected
 * image is made from the same seed and patched.
 */
#include "datafiles/DataFileIO.h"
#include "datafiles/ImportPcg.h"
#include "datafiles/PcgFiles.h"

#include "ImageFixture.h"
#include "PcgFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>

using namespace pcgfixture;
namespace L = MemoryImageLayout;

namespace {

struct ReadResult {
    bool ok = false;
    // Must be empty after a successful read and hold the reader's message after a failed one.
    std::string error;
    ModifiedFlags flags;
};

// Reads straight into the caller's image, so records stored before an error remain there. The
// marks go into the returned flags, which start out unset for each call.
ReadResult ReadInto(std::vector<std::uint8_t>& image, const std::string& bytes) {
    ReadResult r;
    std::istringstream in(bytes, std::ios_base::binary);
    ImportPcg reader(image.data(), r.flags);
    r.ok = reader.Read(in);
    r.error = reader.Error();
    return r;
}

// Compares the bank lists with those of a fresh ModifiedFlags, so the check does not depend on how
// many banks there are. It also covers marks for parts that a PCG file does not carry, such as
// seq.
bool NoMarks(const ModifiedFlags& f) {
    const ModifiedFlags none;
    return f.programBanks == none.programBanks && f.combiBanks == none.combiBanks &&
           f.seq == none.seq && f.drumKits == 0 && f.global == 0 && f.arpPatterns == 0 &&
           f.current == 0;
}

// Twelve bytes, a bare header with an id the reader passes over. It is the smallest content that
// makes a "PCG1" acceptable, since an empty one is refused.
const std::string kEmptyChunk = Chunk("XYZ1", 0, "");

// Takes the size field apart from the body, so that a test can make "PCG1" claim more or fewer
// bytes than follow it.
std::string WithPcg1(std::uint8_t product, std::uint16_t version, const std::string& body,
                     std::uint32_t sizeField) {
    return FileHeader(product) + Chunk("PCG1", version, body, sizeField);
}

} // namespace

// Every malformed file gives its message, in the order the header fields are
// checked, and a load through the data-file entry point leaves the image as
// it was.
TEST(ImportPcg, DamagedFilesGiveTheirMessage) {
    // 16 + 12 + 12 = 40 bytes. The reader needs at least 28, the file header and the "PCG1"
    // header, so a cut at 27 is the longest file that is refused for its length alone.
    const std::string valid = File(kThis, kEmptyChunk);
    const std::string illegalSize = "[Import PCG] illegal size";
    const std::string unknownFormat = "[Import PCG] unknown format";
    const std::string unknownProduct = "[Import PCG] unknown product ID";
    const std::string unknownVersion = "[Import PCG] unknown version number";
    const std::string unknownPcgVersion = "[Import PCG] unknown PCG version number";
    const std::string badSize = "[Import PCG] illegal parameter size";
    const std::string pcg1 = Chunk("PCG1", 0, kEmptyChunk);
    // Rows named "x before y" break two fields at once, and the message shows which is checked
    // first: magic, then product, byte 5 and version; for "PCG1" itself, size before version. The
    // size rows sit close to the limit: "PCG1" claims 13 bytes where 12 follow, and 11 bytes left
    // over are one short of a chunk header. In the row past 32 bits the product of count and entry
    // size wraps to 0, which would fit into the 4 bytes present if it were computed in 32 bits.
    const struct {
        const char* name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"27 bytes", valid.substr(0, 27), illegalSize},
        {"empty PCG1", File(kThis, ""), badSize},
        {"magic", FileHeader(kThis, 0, 2, 1, "PELX") + pcg1, unknownFormat},
        {"magic before product", FileHeader(0x95, 0, 2, 1, "PELX") + pcg1, unknownFormat},
        {"product", FileHeader(0x95) + pcg1, unknownProduct},
        {"product before byte 5", FileHeader(0x95, 1) + pcg1, unknownProduct},
        {"byte 5", FileHeader(kThis, 1) + pcg1, unknownFormat},
        {"byte 5 before version", FileHeader(kThis, 1, 3, 1) + pcg1, unknownFormat},
        {"version 2.0", FileHeader(kThis, 0, 2, 0) + pcg1, unknownVersion},
        {"version 1.1", FileHeader(kRelated, 0, 1, 1) + pcg1, unknownVersion},
        {"first chunk", FileHeader(kThis) + Chunk("PCG2", 0, kEmptyChunk), unknownFormat},
        {"PCG1 past the end", WithPcg1(kThis, 0, kEmptyChunk, 13), badSize},
        {"size before PCG1 version", WithPcg1(kThis, 1, kEmptyChunk, 13), badSize},
        {"PCG1 version", WithPcg1(kThis, 1, kEmptyChunk, 12), unknownPcgVersion},
        {"chunk larger than PCG1", File(kThis, Chunk("XYZ1", 0, "abc", 4)), badSize},
        {"5 bytes left in PCG1", File(kThis, kEmptyChunk + "12345"), badSize},
        {"11 bytes left in PCG1", File(kThis, kEmptyChunk + "12345678901"), badSize},
        {"empty container", File(kThis, Chunk("PRG1", 0, "")), badSize},
        {"bank without bank header", File(kThis, Chunk("PRG1", 0, Chunk("PBK1", 37, "short"))),
         badSize},
        // 0x10000 x 0x10000 is 0 in 32 bits.
        {"count x size past 32 bits",
         File(kThis, Chunk("PRG1", 0, Chunk("PBK1", 37, BankHeader(0x10000, 0x10000, 0) + "abcd"))),
         badSize},
        {"entries past the chunk",
         File(kThis,
              Chunk("PRG1", 0, Chunk("PBK1", 37, BankHeader(2, 2140, 0) + Entries(1, 2140, 1)))),
         badSize},
        {"bank larger than its container",
         File(kThis, Chunk("PRG1", 0, Chunk("PBK1", 37, BankHeader(0, 0, 0), 20))), badSize},
        {"3 bytes left in a container",
         File(kThis, Chunk("PRG1", 0, Bank("PBK1", 37, 0, 0, 0, 0) + "xyz")), badSize},
        {"foreign chunk in a container is read as a bank",
         File(kThis, Chunk("CMB1", 37, Chunk("PBK1", 37, "abcd"))), badSize},
        {"container larger than PCG1",
         File(kRelated, Chunk("DKT1", 0, Bank("DBK1", 36, 0, 0, 0, 0), 100)), badSize},
    };
    InstallPcgFiles();
    // One image serves all cases. None of them may store anything, so it has to stay equal to
    // `before` from the first case to the last.
    std::vector<std::uint8_t> image = imagefixture::MakeImage(3);
    const std::vector<std::uint8_t> before = image;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The direct read gives access to the message, which is compared here; the load below
        // reports only success or failure.
        const ReadResult r = ReadInto(image, c.bytes);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, c.message);

        // The type starts as 0 and is left for the loader to find from the file's contents.
        DataFileTarget target = imagefixture::Target(image, 0);
        ModifiedFlags flags;
        std::istringstream in(c.bytes, std::ios_base::binary);
        EXPECT_FALSE(LoadDataFile(in, 0, target, flags));
        EXPECT_TRUE(NoMarks(flags));
        // Covers the direct read as well as the load, since both were given this image. A bank
        // whose entries run past its chunk must therefore be refused before its first entry is
        // stored.
        EXPECT_TRUE(image == before);
    }
}

TEST(ImportPcg, WellFormedEdgesSucceed) {
    std::vector<std::uint8_t> image = imagefixture::MakeImage(3);
    const std::vector<std::uint8_t> before = image;
    // Files at the edge of what is valid, none of which has anything to store. In the last row one
    // entry of 4 bytes stands in 8 bytes of data: entries may take up less than the chunk holds,
    // but not more. That bank is then dropped without an error.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"last chunk ends PCG1", File(kThis, kEmptyChunk)},
        {"bytes after PCG1 are ignored", File(kRelated, kEmptyChunk) + "PELK trailing bytes"},
        {"unknown chunks are passed over",
         File(kThis,
              Chunk("DIV1", 0, std::string(44, 'x')) + Chunk("INI2", 1, std::string(100, 'y')))},
        {"empty bank", File(kThis, Chunk("PRG1", 0, Bank("PBK1", 37, 0, 2140, 0, 0)))},
        {"bank of entries smaller than the chunk",
         File(kThis, Chunk("ARP1", 37, Chunk("ABK1", 37, BankHeader(1, 4, 9) + "abcdefgh")))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult r = ReadInto(image, c.bytes);
        // The reader's message is added to the failure output, which tells at once which check
        // refused the file.
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_TRUE(r.error.empty());
        EXPECT_TRUE(NoMarks(r.flags));
        EXPECT_TRUE(image == before);
    }
}

// Which banks are stored, where, and what they mark.
TEST(ImportPcg, BanksAreAcceptedOrDropped) {
    using Convert = std::function<std::vector<std::uint8_t>(const std::vector<std::uint8_t>&)>;
    // For this instrument's own files, where the record in the file is already in the form the
    // image uses.
    const Convert asIs = [](const std::vector<std::uint8_t>& v) { return v; };
    // Expected records of related files come from the reader's own converters. This test therefore
    // shows that they are applied to the right entries and stored in the right place, not what
    // they do to the single bytes.
    const Convert program = ImportPcg::ConvertProgramRecord;
    const Convert combi = ImportPcg::ConvertCombiRecord;
    const Convert kit = ImportPcg::ConvertDrumKitRecord;
    const Convert pattern = ImportPcg::ConvertArpPatternRecord;
    // The number of the user bank in drum kit and pattern containers. It selects the second part
    // of the area: kits from 32 on, patterns from 916 on.
    const std::uint32_t user = 0x20000;
    // Must be the seed of every bank in the table, because the expected records are generated
    // again from it. Byte 2 of entry 1 is 2 x 7 + 1 x 13 + 5 = 32, and no two entries of a bank of
    // 128 are alike, so a record in the wrong slot shows up.
    const std::uint8_t kSeed = 5;
    auto progBank = [](std::uint32_t b) {
        return L::kProgramBanksOffset + L::kProgramBankSize * b;
    };
    auto combiBank = [](std::uint32_t b) { return L::kCombiBanksOffset + L::kCombiBankSize * b; };

    // A bank is stored only if container id and version, bank id and version, entry size and bank
    // number all fit the product; most dropped rows spoil one of these. A dropped bank is not an
    // error and does not end the reading: in "second of two banks" bank 9 is dropped and bank 4
    // behind it is stored. Banks longer than their area are cut: 20 user kits from kit 32 on leave
    // room for 16, and 128 user patterns from 916 on for 112, up to 1027.
    const struct {
        const char* name;
        std::uint8_t product;
        std::string chunks;
        std::uint32_t offset; // image offset of the first record stored
        // Size in the image, which is also the distance between records there. For a related file
        // it can differ from entrySize: a program has 1496 bytes in the file and 2140 in the
        // image.
        std::uint32_t recordSize;
        std::uint32_t records;    // records stored (0: the image stays as it was)
        std::uint32_t entrySize;  // size of an entry in the file
        std::uint32_t firstEntry; // the entry that lands in the first record
        Convert convert;
        // Banks of the image, not of the file: bank 0 of a related file is stored in program bank
        // 4 or combination bank 2, and that bank is marked.
        int programBank, combiBank; // marked bank or -1
        bool kits, patterns;
    } cases[] = {
        {"program bank C", kThis, Chunk("PRG1", 0, Bank("PBK1", 37, 128, 2140, 2, kSeed)),
         progBank(2), 2140, 128, 2140, 0, asIs, 2, -1, false, false},
        {"program bank 5", kThis, Chunk("PRG1", 0, Bank("PBK1", 37, 2, 2140, 5, kSeed)), 0, 0, 0, 0,
         0, asIs, -1, -1, false, false},
        {"program entry size", kThis, Chunk("PRG1", 0, Bank("PBK1", 37, 2, 2139, 0, kSeed)), 0, 0,
         0, 0, 0, asIs, -1, -1, false, false},
        {"program bank version", kThis, Chunk("PRG1", 0, Bank("PBK1", 36, 2, 2140, 0, kSeed)), 0, 0,
         0, 0, 0, asIs, -1, -1, false, false},
        {"program container version", kThis, Chunk("PRG1", 37, Bank("PBK1", 37, 2, 2140, 0, kSeed)),
         0, 0, 0, 0, 0, asIs, -1, -1, false, false},
        {"program bank in the combination container", kThis,
         Chunk("CMB1", 37, Bank("PBK1", 37, 2, 2140, 0, kSeed)), 0, 0, 0, 0, 0, asIs, -1, -1, false,
         false},
        {"second of two banks", kThis,
         Chunk("PRG1", 0,
               Bank("PBK1", 37, 1, 2140, 9, kSeed) + Bank("PBK1", 37, 1, 2140, 4, kSeed)),
         progBank(4), 2140, 1, 2140, 0, asIs, 4, -1, false, false},
        {"combination bank B", kThis, Chunk("CMB1", 37, Bank("CBK1", 37, 3, 1980, 1, kSeed)),
         combiBank(1), 1980, 3, 1980, 0, asIs, -1, 1, false, false},
        {"combination container version 0", kThis,
         Chunk("CMB1", 0, Bank("CBK1", 37, 3, 1980, 1, kSeed)), 0, 0, 0, 0, 0, asIs, -1, -1, false,
         false},
        {"combination bank 3", kThis, Chunk("CMB1", 37, Bank("CBK1", 37, 3, 1980, 3, kSeed)), 0, 0,
         0, 0, 0, asIs, -1, -1, false, false},
        {"internal kits", kThis, Chunk("DKT1", 37, Bank("DBK1", 37, 2, 8728, 0, kSeed)),
         L::kDrumKitsOffset, 8728, 2, 8728, 0, asIs, -1, -1, true, false},
        {"user kits stop at kit 47", kThis,
         Chunk("DKT1", 37, Bank("DBK1", 37, 20, 8728, user, kSeed)), L::kDrumKitsOffset + 32 * 8728,
         8728, 16, 8728, 0, asIs, -1, -1, true, false},
        {"kit bank 0x20001", kThis, Chunk("DKT1", 37, Bank("DBK1", 37, 2, 8728, user + 1, kSeed)),
         0, 0, 0, 0, 0, asIs, -1, -1, false, false},
        {"kit bank 7", kThis, Chunk("DKT1", 37, Bank("DBK1", 37, 2, 8728, 7, kSeed)), 0, 0, 0, 0, 0,
         asIs, -1, -1, false, false},
        {"user patterns stop at 1027", kThis,
         Chunk("ARP1", 37, Bank("ABK1", 37, 128, 552, user, kSeed)),
         L::kArpPatternsOffset + 916 * 552, 552, 112, 552, 0, asIs, -1, -1, false, true},
        {"pattern bank 1", kThis, Chunk("ARP1", 37, Bank("ABK1", 37, 2, 552, 1, kSeed)), 0, 0, 0, 0,
         0, asIs, -1, -1, false, false},
        {"related program bank 0 goes to U", kRelated,
         Chunk("PRG1", 0, Bank("PBK1", 36, 3, 1496, 0, kSeed)), progBank(4), 2140, 3, 1496, 0,
         program, 4, -1, false, false},
        {"related program bank 1", kRelated, Chunk("PRG1", 0, Bank("PBK1", 36, 3, 1496, 1, kSeed)),
         0, 0, 0, 0, 0, asIs, -1, -1, false, false},
        {"related program of this size", kRelated,
         Chunk("PRG1", 0, Bank("PBK1", 36, 3, 2140, 0, kSeed)), 0, 0, 0, 0, 0, asIs, -1, -1, false,
         false},
        {"this instrument's program versions in a related file", kRelated,
         Chunk("PRG1", 0, Bank("PBK1", 37, 3, 1496, 0, kSeed)), 0, 0, 0, 0, 0, asIs, -1, -1, false,
         false},
        {"related combinations go to U", kRelated,
         Chunk("CMB1", 0, Bank("CBK1", 36, 2, 1368, 0, kSeed)), combiBank(2), 1980, 2, 1368, 0,
         combi, -1, 2, false, false},
        {"related combination container version 37", kRelated,
         Chunk("CMB1", 37, Bank("CBK1", 36, 2, 1368, 0, kSeed)), 0, 0, 0, 0, 0, asIs, -1, -1, false,
         false},
        {"related user kit", kRelated, Chunk("DKT1", 0, Bank("DBK1", 36, 1, 8728, user, kSeed)),
         L::kDrumKitsOffset + 32 * 8728, 8728, 1, 8728, 0, kit, -1, -1, true, false},
        {"related patterns", kRelated, Chunk("ARP1", 0, Bank("ABK1", 36, 3, 424, 0, kSeed)),
         L::kArpPatternsOffset, 552, 3, 424, 0, pattern, -1, -1, false, true},
        {"related patterns of this size", kRelated,
         Chunk("ARP1", 0, Bank("ABK1", 36, 3, 552, 0, kSeed)), 0, 0, 0, 0, 0, asIs, -1, -1, false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh image for each case, since stored records would otherwise be found equal by a
        // later case and leave no mark.
        std::vector<std::uint8_t> image = imagefixture::MakeImage(4);
        std::vector<std::uint8_t> expected = image;
        // Puts the records where they should land. For the related program bank, entry 2 grows
        // from 1496 to 2140 bytes and goes to progBank(4) + 2 x 2140. With no records the loop
        // does nothing and the expected image stays as it was.
        for (std::uint32_t i = 0; i < c.records; ++i) {
            const std::vector<std::uint8_t> record =
                c.convert(Bytes(Entry(c.entrySize, c.firstEntry + i, kSeed)));
            ASSERT_EQ(record.size(), c.recordSize);
            std::memcpy(expected.data() + c.offset + c.recordSize * i, record.data(),
                        record.size());
        }
        const ReadResult r = ReadInto(image, File(c.product, c.chunks));
        // Holds for the dropped banks too, as these files are well formed.
        ASSERT_TRUE(r.ok) << r.error;
        // Compares the whole image, so a record written outside its bank is noticed as well.
        EXPECT_TRUE(image == expected);
        // Built by the same Mark calls on a fresh object, so the comparison needs no knowledge of
        // how the lists are laid out.
        ModifiedFlags marks;
        if (c.programBank >= 0)
            marks.MarkProgramBank(c.programBank);
        if (c.combiBank >= 0)
            marks.MarkCombiBank(c.combiBank);
        marks.drumKits = c.kits;
        marks.arpPatterns = c.patterns;
        EXPECT_EQ(r.flags.programBanks, marks.programBanks);
        EXPECT_EQ(r.flags.combiBanks, marks.combiBanks);
        EXPECT_EQ(r.flags.drumKits, marks.drumKits);
        EXPECT_EQ(r.flags.arpPatterns, marks.arpPatterns);
        EXPECT_EQ(r.flags.global, 0);

        // The same file again finds every record equal: no byte, no mark.
        const ReadResult again = ReadInto(image, File(c.product, c.chunks));
        ASSERT_TRUE(again.ok);
        EXPECT_TRUE(NoMarks(again.flags));
        EXPECT_TRUE(image == expected);
    }
}

TEST(ImportPcg, GlobalRecordByProductAndVersion) {
    const std::string ours = Entries(1, 6012, 21);
    const std::string related = Entries(1, 8392, 22);
    std::vector<std::uint8_t> mergedRecord;
    {
        // The conversion of a related global record starts from the record already in the image
        // and changes it. The seed must therefore be the one used for the image in the loop below,
        // or the expected record would rest on other contents.
        const std::vector<std::uint8_t> image = imagefixture::MakeImage(5);
        mergedRecord.assign(image.begin(), image.begin() + 6012);
        ImportPcg::ConvertGlobalRecord(Bytes(related), mergedRecord);
    }
    // Product, version and size must all fit: 37 with 6012 bytes for this instrument, 36 with 8392
    // for the related one. Any other combination here leaves the record alone while the read still
    // succeeds.
    const struct {
        const char* name;
        std::uint8_t product;
        std::string chunks;
        std::vector<std::uint8_t> record; // empty: the global record stays
    } cases[] = {
        {"this instrument", kThis, Chunk("GLB1", 37, ours), Bytes(ours)},
        {"this instrument, version 36", kThis, Chunk("GLB1", 36, ours), {}},
        {"this instrument, 6011 bytes", kThis, Chunk("GLB1", 37, ours.substr(1)), {}},
        {"related", kRelated, Chunk("GLB1", 36, related), mergedRecord},
        {"related, version 37", kRelated, Chunk("GLB1", 37, related), {}},
        {"related, 8391 bytes", kRelated, Chunk("GLB1", 36, related.substr(1)), {}},
        {"related, this instrument's record", kRelated, Chunk("GLB1", 36, ours), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> image = imagefixture::MakeImage(5);
        std::vector<std::uint8_t> expected = image;
        // The global record lies at the start of the image, so no offset is added.
        if (!c.record.empty())
            std::memcpy(expected.data(), c.record.data(), c.record.size());
        // A chunk after the global record shows that reading went on behind it.
        const ReadResult r = ReadInto(
            image, File(c.product, c.chunks + Chunk("PRG1", 0, Bank("PBK1", 37, 0, 0, 0, 0))));
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_TRUE(image == expected);
        EXPECT_EQ(r.flags.global, c.record.empty() ? 0 : 1);
    }
}

// Records stored before a failure stay in the reader's image; the loader
// works on a copy, so the caller's image and flags see nothing of them.
TEST(ImportPcg, FailureLaterInTheFileLeavesTheModelUnchanged) {
    InstallPcgFiles();
    // The bank is complete and gets stored. The 7 bytes behind it are too few for a 12-byte chunk
    // header, so the error comes only after 128 programs have been written.
    const std::string bytes =
        File(kThis, Chunk("PRG1", 0, Bank("PBK1", 37, 128, 2140, 0, 1)) + "damaged");
    std::vector<std::uint8_t> image = imagefixture::MakeImage(6);
    const std::vector<std::uint8_t> before = image;

    DataFileTarget target = imagefixture::Target(image, 0);
    ModifiedFlags flags;
    std::istringstream in(bytes, std::ios_base::binary);
    EXPECT_FALSE(LoadDataFile(in, 0, target, flags));
    EXPECT_TRUE(image == before);
    EXPECT_TRUE(NoMarks(flags));

    // Has to come after the checks of the load, because this read does change the image.
    const ReadResult direct = ReadInto(image, bytes);
    EXPECT_FALSE(direct.ok);
    EXPECT_EQ(direct.error, "[Import PCG] illegal parameter size");
    // The mark and the first program of bank 0 are both there although the read failed. A caller
    // that uses the reader directly must discard image and flags itself after an error.
    EXPECT_TRUE(direct.flags.programBanks[0]);
    EXPECT_EQ(std::memcmp(image.data() + L::kProgramBanksOffset, Entries(1, 2140, 1).data(), 2140),
              0);
}

TEST(ImportPcg, LoadsThroughTheDataFileEntryPoint) {
    InstallPcgFiles();
    const struct {
        std::uint8_t product;
        std::int32_t type;
    } cases[] = {{kThis, kDataFilePcg}, {kRelated, kDataFilePcgRelated}};
    // The same content in the form of each product: container version 37, bank version 37 and
    // 552-byte patterns, or 0, 36 and 424.
    for (const auto& c : cases) {
        const std::string bytes =
            File(c.product, Chunk("ARP1", c.product == kThis ? 37 : 0,
                                  Bank("ABK1", c.product == kThis ? 37 : 36, 1,
                                       c.product == kThis ? 552 : 424, 0, 3)));
        std::vector<std::uint8_t> image = imagefixture::MakeImage(7);
        DataFileTarget target = imagefixture::Target(image, 0);
        ModifiedFlags flags;
        std::istringstream in(bytes, std::ios_base::binary);
        ASSERT_TRUE(LoadDataFile(in, 0, target, flags));
        EXPECT_EQ(target.type, c.type);
        EXPECT_EQ(flags.arpPatterns, 1);
        // 424 bytes can be compared for both products. A generated byte depends on its position
        // and not on the entry size, so the longer entry starts with the same bytes, and a related
        // pattern keeps them at the front when it is converted.
        EXPECT_EQ(std::memcmp(image.data() + L::kArpPatternsOffset, Entries(1, 424, 3).data(), 424),
                  0);

        std::int32_t type = 0, product = 0;
        // A second stream over the same bytes, so that sniffing does not depend on where the load
        // left the first one. Both have to agree on the type.
        std::istringstream sniff(bytes, std::ios_base::binary);
        EXPECT_TRUE(SniffDataStream(sniff, &type, &product));
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(product, c.product);
    }
}

// A file need not start the stream: a caller may hand in a stream that stands
// on a file inside a larger one. Every kind loads from where the stream
// stands and leaves it there again.
TEST(ImportPcg, LoadsFromWhereTheStreamStands) {
    InstallPcgFiles();
    std::vector<std::uint8_t> source = imagefixture::MakeImage(8);
    // The 37 bytes in front make any offset counted from the start of the stream point to the
    // wrong place; the trailer does the same for a length taken up to the stream's end.
    const std::string prefix(37, 'x');
    const std::string trailer(11, 'y');
    const struct {
        const char* name;
        std::string file;
        std::int32_t type;
    } cases[] = {
        {"PCG", File(kThis, Chunk("ARP1", 37, Bank("ABK1", 37, 2, 552, 0, 4))), kDataFilePcg},
        {"related PCG", File(kRelated, Chunk("ARP1", 0, Bank("ABK1", 36, 2, 424, 0, 4))),
         kDataFilePcgRelated},
        {"native", imagefixture::Save(imagefixture::Target(source, kDataFileProgram)),
         kDataFileProgram},
        {"chunk", imagefixture::Save(imagefixture::Target(source, kDataFileVstProgram)),
         kDataFileProgram},
    };
    // The row "chunk" is saved as kDataFileVstProgram but loads as kDataFileProgram, which is why
    // its expected type differs from the one it was saved with.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.file.empty());
        std::vector<std::uint8_t> image = imagefixture::MakeImage(9);
        DataFileTarget target = imagefixture::Target(image, 0);
        ModifiedFlags flags;
        std::istringstream in(prefix + c.file + trailer, std::ios_base::binary);
        in.seekg(static_cast<std::streamoff>(prefix.size()));
        ASSERT_TRUE(LoadDataFile(in, 0, target, flags));
        EXPECT_EQ(target.type, c.type);
        // Back at byte 37, so that a caller can go on from the position it chose.
        EXPECT_EQ(in.tellg(), std::streampos(prefix.size()));
        // The two program files fill the current program, which is compared with the image they
        // were saved from. The PCG files hold patterns and are checked there.
        if (c.type == kDataFileProgram) {
            EXPECT_TRUE(
                imagefixture::Equal(image, source, L::kCurrentProgramOffset, L::kProgramSize));
        } else {
            EXPECT_EQ(flags.arpPatterns, 1);
            EXPECT_EQ(std::memcmp(image.data() + L::kArpPatternsOffset,
                                  Entries(1, c.type == kDataFilePcg ? 552 : 424, 4).data(), 424),
                      0);
        }
    }

    // The reader itself counts the file's length from where it starts, so a
    // "PCG1" that reaches past the end is refused by the size check, however
    // much lies before it.
    const std::string chunks = Chunk("ARP1", 37, Bank("ABK1", 37, 1, 552, 0, 5));
    // The chunks take 12 + 12 + 12 + 552 = 588 bytes and "PCG1" claims 608. The file then needs 28
    // + 608 = 636 bytes but has 616. With the prefix counted in there would be 653 and the size
    // would seem to fit, so only a length measured from the starting position refuses it.
    const std::string tooLong = WithPcg1(kThis, 0, chunks, std::uint32_t(chunks.size() + 20));
    std::vector<std::uint8_t> image = imagefixture::MakeImage(10);
    ModifiedFlags flags;
    std::istringstream in(prefix + tooLong, std::ios_base::binary);
    in.seekg(static_cast<std::streamoff>(prefix.size()));
    ImportPcg reader(image.data(), flags);
    EXPECT_FALSE(reader.Read(in));
    EXPECT_EQ(reader.Error(), "[Import PCG] illegal parameter size");
}

TEST(SniffPcg, RecognisesBothProducts) {
    // The body plays no part in recognition: a "PCG1" without content is accepted here, while the
    // reader refuses it.
    const std::string body = kEmptyChunk;
    // Every row that is refused spoils a single field or cuts the file short. Version 256 sets
    // only the high byte of the "PCG1" version, which shows that a check of the low byte alone is
    // not enough.
    const struct {
        const char* name;
        std::string bytes;
        bool ok;
        int code;
    } cases[] = {
        {"this instrument", File(kThis, body), true, 4},
        {"related instrument", File(kRelated, body), true, 2},
        {"28 bytes are enough", File(kRelated, ""), true, 2},
        {"20 bytes", File(kThis, body).substr(0, 20), false, -1},
        {"27 bytes", File(kThis, body).substr(0, 27), false, -1},
        {"other product", FileHeader(0x95) + Chunk("PCG1", 0, body), false, -1},
        {"version 2.2", FileHeader(kThis, 0, 2, 2) + Chunk("PCG1", 0, body), false, -1},
        {"byte 5", FileHeader(kThis, 1) + Chunk("PCG1", 0, body), false, -1},
        {"magic", FileHeader(kThis, 0, 2, 1, "PELL") + Chunk("PCG1", 0, body), false, -1},
        {"first chunk", FileHeader(kThis) + Chunk("PCG0", 0, body), false, -1},
        {"PCG1 version", FileHeader(kThis) + Chunk("PCG1", 256, body), false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.bytes, std::ios_base::binary);
        // Starts at a value that neither product yields, so the comparison below shows that a
        // refused file leaves no code behind.
        int code = -1;
        EXPECT_EQ(SniffPcg(in, code), c.ok);
        EXPECT_EQ(code, c.code);
    }
}
