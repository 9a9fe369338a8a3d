/*
 * Turns memory images into PCG files with ExportPcg, checks the bytes at fixed offsets, and reads
 * the files back to see that the same image data returns. Layout tests go through Export(), which
 * hands the file over as a string; kHeaders then says where each chunk header must stand, and
 * kChecksummed pairs a chunk that has a checksum with its directory row. These tables, kFileSize
 * and the literal offsets in the tests describe one layout, so a change to a record size or count
 * moves everything behind it and they must be changed together. FullBuffer plays an output that
 * stops accepting bytes or cannot seek, and the last test goes through real files on disk.
 */
#include "datafiles/DataFileIO.h"
#include "datafiles/ExportPcg.h"
#include "datafiles/ImportPcg.h"
#include "datafiles/PcgFiles.h"

#include "ImageFixture.h"
#include "PcgFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>

namespace L = MemoryImageLayout;
namespace fs = std::filesystem;

namespace {

// 16 bytes of file header, 12 of "PCG1" header and the 3123840 bytes of its body. The last chunk
// agrees: 3117844 + 12 + 6012 = 3123868.
constexpr std::size_t kFileSize = 3123868;

// Without `ok` the result of Write is dropped, so a caller that passes none has to notice a failed
// export from the string itself, for instance by its size.
std::string Export(const std::vector<std::uint8_t>& image, bool* ok = nullptr) {
    std::stringstream out(std::ios_base::in | std::ios_base::out | std::ios_base::binary);
    ExportPcg writer(image.data(), out);
    const bool r = writer.Write(kDataFilePcg);
    if (ok)
        *ok = r;
    return out.str();
}

// Reads a big-endian number out of the file. The function of the same name in pcgfixture goes the
// other way, from number to bytes.
std::uint32_t Be32(const std::string& s, std::size_t at) {
    return imagefixture::Be32(s, at);
}

// The cast matters where char is signed: a byte such as 0x96 would otherwise turn negative and
// fail against an unsigned expectation.
std::uint8_t Byte(const std::string& s, std::size_t at) {
    return static_cast<std::uint8_t>(s[at]);
}

// The chunk headers of the file, by offset: id, body size, version, class,
// checksum.
struct Header {
    std::size_t at;
    const char* id;
    // Counts the body alone, without the 12 header bytes: "DIV1" at 28 with 44 bytes puts the next
    // header at 28 + 12 + 44 = 84.
    std::uint32_t size;
    std::uint16_t version;
    // 4 on chunks that hold other chunks, 1 on banks, 0 on the rest.
    std::uint8_t classByte;
};

// The first chunk inside a container starts right behind the container's 12-byte header, so "PRG1"
// at 1188 has its first bank at 1200. A bank body is a 12-byte bank header plus its records, 12 +
// 128 x 2140 = 273932, and a container's size is the sum of its banks with their headers, 5 x
// 273944 = 1369720.
const Header kHeaders[] = {
    {16, "PCG1", 3123840, 0, 4},      {28, "DIV1", 44, 0, 0},
    {84, "INI2", 1092, 1, 0},         {1188, "PRG1", 1369720, 0, 4},
    {1200, "PBK1", 273932, 37, 1},    {275144, "PBK1", 273932, 37, 1},
    {549088, "PBK1", 273932, 37, 1},  {823032, "PBK1", 273932, 37, 1},
    {1096976, "PBK1", 273932, 37, 1}, {1370920, "CMB1", 760392, 37, 4},
    {1370932, "CBK1", 253452, 37, 1}, {1624396, "CBK1", 253452, 37, 1},
    {1877860, "CBK1", 253452, 37, 1}, {2131324, "DKT1", 418992, 37, 4},
    {2131336, "DBK1", 279308, 37, 1}, {2410656, "DBK1", 139660, 37, 1},
    {2550328, "ARP1", 567504, 37, 4}, {2550340, "ABK1", 505644, 37, 1},
    {3055996, "ABK1", 61836, 37, 1},  {3117844, "GLB1", 6012, 37, 0},
};

// Checksummed chunks: header offset and directory row.
const struct {
    // The checksum is byte 11 of this header and is repeated at byte 22 of the directory row.
    std::size_t header;
    int row;
} kChecksummed[] = {
    {1200, 1},     {275144, 2},   {549088, 3},   {823032, 4},   {1096976, 5},
    {1370932, 7},  {1624396, 8},  {1877860, 9},  {2131336, 11}, {2410656, 12},
    {2550340, 14}, {3055996, 15}, {3117844, 16},
};

// The "INI2" body starts at 96 with a 4-byte row count, so row 0 is at 100. 17 rows of 64 bytes
// end at 1188, exactly where "PRG1" begins.
std::size_t Row(int row) {
    return 100 + 64 * static_cast<std::size_t>(row);
}

// A stream buffer that takes `limit` bytes and then refuses every write.
class FullBuffer : public std::streambuf {
public:
    explicit FullBuffer(std::size_t limit) : limit_(limit) {}

protected:
    // No put area is ever set, so the stream hands over every character through here and the limit
    // is exact to the byte.
    int_type overflow(int_type c) override {
        if (written_ >= limit_ || traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::eof();
        ++written_;
        return c;
    }
    // Answers only the question where the stream stands, so tellp works. Every real move is
    // refused, here and by the base class's seekpos, which fails by default.
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override {
        if (dir == std::ios_base::cur && off == 0)
            return pos_type(off_type(written_));
        return pos_type(off_type(-1));
    }

private:
    std::size_t limit_;
    std::size_t written_ = 0;
};

} // namespace

TEST(ExportPcg, AllZeroImageLayoutAndChecksums) {
    // With zero records only the bank header adds to a checksum, which makes the expected sums
    // easy to work out by hand.
    const std::vector<std::uint8_t> image(L::kSize, 0);
    bool ok = false;
    const std::string file = Export(image, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(file.size(), kFileSize);

    // The explicit length is needed because the literal contains zero bytes; without it the string
    // would end after 0x96.
    const std::string prefix("PELK\x96\x00\x02\x01\x00\x01\x00\x00\x00\x00\x00\x00"
                             "PCG1\x00\x2F\xAA\x80\x00\x00\x04\x00",
                             28);
    // The file header, then "PCG1" with its size 0x2FAA80 = 3123840, version 0, class 4 and
    // checksum 0.
    EXPECT_EQ(file.substr(0, 28), prefix);

    for (const Header& h : kHeaders) {
        SCOPED_TRACE(h.id);
        EXPECT_EQ(file.substr(h.at, 4), h.id);
        EXPECT_EQ(Be32(file, h.at + 4), h.size);
        EXPECT_EQ(Byte(file, h.at + 8) << 8 | Byte(file, h.at + 9), h.version);
        EXPECT_EQ(Byte(file, h.at + 10), h.classByte);
    }
    // Program banks 0-4, combination banks, drum kit banks, arpeggio banks,
    // global record: in the chunk headers and in the directory rows.
    const std::uint8_t sums[] = {228, 229, 230, 231, 232, 67, 68, 69, 90, 76, 193, 156, 0};
    for (std::size_t i = 0; i < std::size(kChecksummed); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Byte(file, kChecksummed[i].header + 11), sums[i]);
        EXPECT_EQ(Byte(file, Row(kChecksummed[i].row) + 22), sums[i]);
    }
    // Unchecksummed headers carry 0.
    for (std::size_t at : {16, 28, 84, 1188, 1370920, 2131324, 2550328})
        EXPECT_EQ(Byte(file, at + 11), 0);

    EXPECT_EQ(Be32(file, 96), 17u); // directory rows
    const std::uint8_t div[44] = {0, 0, 0, 0, 0, 0x0F, 0, 4, 0, 4, 0, 0,    0, 7, 0,
                                  3, 0, 3, 0, 0, 0,    3, 0, 2, 0, 2, 0,    0, 0, 3,
                                  0, 2, 0, 2, 0, 0,    0, 0, 0, 1, 0, 0x0C, 0, 0};
    EXPECT_EQ(file.substr(40, 44), std::string(reinterpret_cast<const char*>(div), 44));
}

// The directory is fixed, down to the rows that no longer match the chunks.
TEST(ExportPcg, DirectoryRows) {
    const std::string file = Export(std::vector<std::uint8_t>(L::kSize, 0));
    // Bank rows give the offset of the first record, 24 bytes past the chunk header: 1096976 + 24
    // = 1097000. Some values differ from the chunks on purpose: row 14 says 900 patterns where the
    // chunk holds 916, and row 9 says 175116 bytes where the chunk has 253452.
    const struct {
        int row;
        const char* id;
        std::uint32_t bank, size, offset;
        std::uint16_t version;
        std::uint32_t count, entrySize;
        const char* name;
    } rows[] = {
        {0, "PRG1", 0, 1369720, 1200, 0, 0, 0, "Programs"},
        {5, "PBK1", 4, 273932, 1097000, 37, 128, 2140, "Bank U"},
        {6, "CMB1", 0, 525384, 1370932, 37, 0, 0, "Combinations"},
        {9, "CBK1", 2, 175116, 1877884, 37, 128, 1980, "Bank U"},
        {12, "DBK1", 0x20000, 139660, 2410680, 37, 16, 8728, "32-47(USER)"},
        {13, "ARP1", 0, 271408, 2550328, 37, 0, 0, "Arp Patterns"},
        {14, "ABK1", 0, 496812, 2550364, 37, 900, 552, "000-899(INT)"},
        {15, "ABK1", 0x20000, 70668, 3047188, 37, 128, 552, "900-1027(USER)"},
        {16, "GLB1", 0, 6012, 3117856, 37, 0, 0, "Global Setting"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        const std::size_t at = Row(r.row);
        EXPECT_EQ(file.substr(at, 4), r.id);
        EXPECT_EQ(Be32(file, at + 4), r.bank);
        EXPECT_EQ(Be32(file, at + 8), 20u);
        EXPECT_EQ(Be32(file, at + 12), r.size);
        EXPECT_EQ(Be32(file, at + 16), r.offset);
        EXPECT_EQ(Byte(file, at + 20) << 8 | Byte(file, at + 21), r.version);
        // The nine bytes between the checksum at 22 and the count at 32 are zero. Byte 22 is left
        // out here because it is the one part of a row that follows the image.
        EXPECT_EQ(file.substr(at + 23, 9), std::string(9, '\0'));
        EXPECT_EQ(Be32(file, at + 32), r.count);
        EXPECT_EQ(Be32(file, at + 36), r.entrySize);
        EXPECT_EQ(Be32(file, at + 40), r.bank);
        std::string name(r.name);
        // Names fill a 20-byte field padded with zeros, so the padding is compared as well.
        name.resize(20, '\0');
        EXPECT_EQ(file.substr(at + 44, 20), name);
    }
}

TEST(ExportPcg, ChecksumsFollowTheImage) {
    std::vector<std::uint8_t> image = imagefixture::MakeImage(11);
    const std::string file = Export(image);
    ASSERT_EQ(file.size(), kFileSize);
    for (const auto& c : kChecksummed) {
        SCOPED_TRACE(c.row);
        const std::uint32_t size = Be32(file, c.header + 4);
        // The sum covers the whole body, bank header included, but not the chunk header that
        // stores it.
        const std::uint8_t sum = pcgfixture::Sum(file.substr(c.header + 12, size));
        EXPECT_EQ(Byte(file, c.header + 11), sum);
        EXPECT_EQ(Byte(file, Row(c.row) + 22), sum);
    }
    // The global record opens the image and is the body of the last chunk, copied without
    // conversion.
    EXPECT_EQ(std::memcmp(file.data() + 3117856, image.data(), L::kGlobalSize), 0);
}

// An exported file read back gives the same model; read over the image it
// came from, it changes nothing and marks nothing.
TEST(ExportPcg, ExportThenImportGivesTheSameModel) {
    const std::vector<std::uint8_t> source = imagefixture::MakeImage(12);
    const std::string file = Export(source);

    // A different seed gives the target other contents. That is needed for the marks below, since
    // records equal to those already present mark nothing.
    std::vector<std::uint8_t> other = imagefixture::MakeImage(13);
    const std::vector<std::uint8_t> otherBefore = other;
    ModifiedFlags flags;
    std::istringstream in(file, std::ios_base::binary);
    ASSERT_TRUE(ImportPcg(other.data(), flags).Read(in));
    // Everything a PCG file carries comes over; the rest stays.
    const std::uint32_t carried = L::kSeqEntriesOffset;
    EXPECT_EQ(std::memcmp(other.data(), source.data(), carried), 0);
    EXPECT_EQ(std::memcmp(other.data() + carried, otherBefore.data() + carried, L::kSize - carried),
              0);
    EXPECT_EQ(flags.programBanks,
              std::vector<bool>({true, true, true, true, true, false, false, false, false, false,
                                 false, false, false, false, false, false}));
    EXPECT_EQ(flags.combiBanks, std::vector<bool>({true, true, true}));
    EXPECT_EQ(flags.drumKits, 1);
    EXPECT_EQ(flags.arpPatterns, 1);
    EXPECT_EQ(flags.global, 1);

    std::vector<std::uint8_t> same = source;
    ModifiedFlags none;
    std::istringstream again(file, std::ios_base::binary);
    ASSERT_TRUE(ImportPcg(same.data(), none).Read(again));
    EXPECT_TRUE(same == source);
    EXPECT_EQ(none.programBanks, ModifiedFlags().programBanks);
    EXPECT_EQ(none.combiBanks, ModifiedFlags().combiBanks);
    EXPECT_EQ(none.drumKits + none.arpPatterns + none.global, 0);
}

TEST(ExportPcg, RefusesOtherTypesAndReportsFailedWrites) {
    const std::vector<std::uint8_t> image(L::kSize, 0);
    // None of these is the PCG type, and a refusal has to come before the first byte is written.
    for (std::int32_t type : {0, 1, 17, 21, 23}) {
        SCOPED_TRACE(type);
        std::ostringstream out(std::ios_base::binary);
        EXPECT_FALSE(ExportPcg(image.data(), out).Write(type));
        EXPECT_TRUE(out.str().empty());
    }
    std::ostringstream out(std::ios_base::binary);
    EXPECT_FALSE(ExportPcg(nullptr, out).Write(kDataFilePcg));
    EXPECT_TRUE(out.str().empty());

    // A stream that fills up part way, and one that cannot seek back.
    for (std::size_t limit : {std::size_t(10), std::size_t(500000), kFileSize}) {
        SCOPED_TRACE(limit);
        // Limit 10 fails inside the file header and 500000 inside the second program bank.
        // kFileSize has room for every byte of the file, so there the failure comes from the
        // refused seek.
        FullBuffer buffer(limit);
        std::ostream stream(&buffer);
        EXPECT_FALSE(ExportPcg(image.data(), stream).Write(kDataFilePcg));
    }
}

// Saved to disk through the data-file entry point, the file replaces the old
// one only when complete, and loads back as this instrument's PCG data.
TEST(ExportPcg, SavesAndLoadsThroughTheDataFileEntryPoints) {
    InstallPcgFiles();
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char dirTemplate[] = "/tmp/druve_pcg_XXXXXX";
    const fs::path dir = mkdtemp(dirTemplate);
    const std::string path = (dir / "all.PCG").string();
    std::vector<std::uint8_t> image = imagefixture::MakeImage(14);
    ASSERT_TRUE(SaveDataFileAtomically(path, 0, imagefixture::Target(image, kDataFilePcg)));
    EXPECT_EQ(fs::file_size(path), kFileSize);

    std::int32_t type = 0, product = 0;
    EXPECT_TRUE(SniffDataFile(path, &type, &product));
    EXPECT_EQ(type, kDataFilePcg);
    EXPECT_EQ(product, 0x96);

    std::vector<std::uint8_t> loaded = imagefixture::MakeImage(15);
    DataFileTarget target = imagefixture::Target(loaded, 0);
    ModifiedFlags flags;
    std::ifstream in(path, std::ios_base::binary);
    ASSERT_TRUE(LoadDataFile(in, 0, target, flags));
    EXPECT_EQ(target.type, kDataFilePcg);
    EXPECT_EQ(std::memcmp(loaded.data(), image.data(), L::kSeqEntriesOffset), 0);

    // The related instrument's files are import only.
    EXPECT_FALSE(
        SaveDataFileAtomically(path, 0, imagefixture::Target(loaded, kDataFilePcgRelated)));
    EXPECT_EQ(fs::file_size(path), kFileSize);
    std::error_code ec;
    // One entry means that only all.PCG is there: neither the save nor the refused one left a
    // temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir, ec);
}
