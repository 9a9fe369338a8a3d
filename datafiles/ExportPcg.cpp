/*
 * Writes a memory image as a PCG file: file header, an enclosing PCG1 chunk, then the fixed DIV1
 * chunk, the INI2 directory, the bank containers and the global record. Write checks the request
 * and turns exceptions into false, while WriteFile lays out the chunks in order from the
 * kContainers table. Checksums are gathered in checksums_ as the banks go out, so the directory
 * and the PCG1 size are first written as placeholders and overwritten at the end. The rows of
 * kDirectory and the entries of kContainers share the checksum indexes and have to be changed
 * together.
 */
#include "datafiles/ExportPcg.h"

#include "datafiles/DataFileTypes.h"
#include "datafiles/PcgFormat.h"
#include "datafiles/StreamIo.h"
#include "model/MemoryImage.h"

#include <cstring>
#include <ios>

namespace {

namespace F = PcgFormat;
namespace L = MemoryImageLayout;

constexpr std::uint32_t kRowSize = 64;
constexpr std::uint32_t kRowCount = 17;
constexpr std::size_t kGlobalChecksum = 12;

// The directory in front of the data. Its rows are fixed: readers do not use
// them, and a few keep sizes and offsets of an older layout (the combination
// and arpeggio pattern rows), which the file carries as they are. Only the
// checksum bytes are filled in per export.
struct DirectoryRow {
    char id[5];
    std::uint32_t bankNumber;
    std::uint32_t size;
    std::uint32_t offset;
    std::uint16_t version;
    int checksum; // index into the export's checksums, or -1 for 0
    std::uint32_t count;
    std::uint32_t entrySize;
    const char* name;
};

// The offsets of the program rows follow the written layout: 28 bytes up to the PCG1 body, 56 for
// DIV1, 1104 for INI2 and 12 for the PRG1 header give 1200, and the chunk and bank headers of Bank
// A, 12 bytes each, give 1224.
const DirectoryRow kDirectory[kRowCount] = {
    {"PRG1", 0, 1369720, 1200, 0, -1, 0, 0, "Programs"},
    {"PBK1", 0, 273932, 1224, 37, 0, 128, 2140, "Bank A"},
    {"PBK1", 1, 273932, 275168, 37, 1, 128, 2140, "Bank B"},
    {"PBK1", 2, 273932, 549112, 37, 2, 128, 2140, "Bank C"},
    {"PBK1", 3, 273932, 823056, 37, 3, 128, 2140, "Bank D"},
    {"PBK1", 4, 273932, 1097000, 37, 4, 128, 2140, "Bank U"},
    {"CMB1", 0, 525384, 1370932, 37, -1, 0, 0, "Combinations"},
    {"CBK1", 0, 175116, 1370956, 37, 5, 128, 1980, "Bank A"},
    {"CBK1", 1, 175116, 1624420, 37, 6, 128, 1980, "Bank B"},
    {"CBK1", 2, 175116, 1877884, 37, 7, 128, 1980, "Bank U"},
    {"DKT1", 0, 418992, 2131336, 37, -1, 0, 0, "Drum Kits"},
    {"DBK1", 0, 279308, 2131360, 37, 8, 32, 8728, "00-31(INT)"},
    {"DBK1", 0x20000, 139660, 2410680, 37, 9, 16, 8728, "32-47(USER)"},
    {"ARP1", 0, 271408, 2550328, 37, -1, 0, 0, "Arp Patterns"},
    {"ABK1", 0, 496812, 2550364, 37, 10, 900, 552, "000-899(INT)"},
    {"ABK1", 0x20000, 70668, 3047188, 37, 11, 128, 552, "900-1027(USER)"},
    {"GLB1", 0, 6012, 3117856, 37, 12, 0, 0, "Global Setting"},
};

// The fixed 44-byte body of the "DIV1" chunk.
const std::uint8_t kDivBody[44] = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x04, 0x00, 0x04, 0x00, 0x00, 0x00, 0x07, 0x00,
    0x03, 0x00, 0x03, 0x00, 0x00, 0x00, 0x03, 0x00, 0x02, 0x00, 0x02, 0x00, 0x00, 0x00, 0x03,
    0x00, 0x02, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x0C, 0x00, 0x00,
};

// One bank chunk: `count` records of the image from `imageOffset` on.
struct BankPlan {
    char id[5];
    std::uint32_t count;
    std::uint32_t entrySize;
    std::uint32_t bankNumber;
    std::uint32_t imageOffset;
};

struct ContainerPlan {
    char id[5];
    std::uint16_t version;
    BankPlan banks[5];
    std::size_t bankCount;
    // Slot of the first bank's checksum; bank b uses firstChecksum + b, which must be the index
    // its directory row names. CMB1 starts at 5, so its Bank U lands in slot 7.
    std::size_t firstChecksum;
};

constexpr std::uint32_t ProgramBank(std::uint32_t b) {
    return L::kProgramBanksOffset + L::kProgramBankSize * b;
}
constexpr std::uint32_t CombiBank(std::uint32_t b) {
    return L::kCombiBanksOffset + L::kCombiBankSize * b;
}

// PRG1 carries version 0 while the other containers carry kVersionThis; ImportPcg::StoreBank drops
// banks whose container version differs from this. The drum kits and the patterns are each one run
// in the image, cut in two at the first user entry: 48 kits split into 32 and 16.
const ContainerPlan kContainers[4] = {
    {"PRG1",
     0,
     {{"PBK1", 128, L::kProgramSize, 0, ProgramBank(0)},
      {"PBK1", 128, L::kProgramSize, 1, ProgramBank(1)},
      {"PBK1", 128, L::kProgramSize, 2, ProgramBank(2)},
      {"PBK1", 128, L::kProgramSize, 3, ProgramBank(3)},
      {"PBK1", 128, L::kProgramSize, 4, ProgramBank(4)}},
     5,
     0},
    {"CMB1",
     F::kVersionThis,
     {{"CBK1", 128, L::kCombiSize, 0, CombiBank(0)},
      {"CBK1", 128, L::kCombiSize, 1, CombiBank(1)},
      {"CBK1", 128, L::kCombiSize, 2, CombiBank(2)}},
     3,
     5},
    {"DKT1",
     F::kVersionThis,
     {{"DBK1", F::kFirstUserDrumKit, L::kDrumKitSize, 0, L::kDrumKitsOffset},
      {"DBK1", L::kDrumKitCount - F::kFirstUserDrumKit, L::kDrumKitSize, F::kUserBankNumber,
       L::kDrumKitsOffset + L::kDrumKitSize* F::kFirstUserDrumKit}},
     2,
     8},
    {"ARP1",
     F::kVersionThis,
     {{"ABK1", F::kFirstUserArpPattern, L::kArpPatternSize, 0, L::kArpPatternsOffset},
      {"ABK1", L::kArpPatternCount - F::kFirstUserArpPattern, L::kArpPatternSize,
       F::kUserBankNumber, L::kArpPatternsOffset + L::kArpPatternSize* F::kFirstUserArpPattern}},
     2,
     10},
};

// Size field of a bank chunk, without its own 12-byte chunk header: 12 + 128 x 2140 = 273,932 for
// a program bank.
std::uint32_t BankBodySize(const BankPlan& bank) {
    return F::kBankHeaderSize + bank.count * bank.entrySize;
}

void PutBankHeader(std::uint8_t* b, const BankPlan& bank) {
    StreamIo::PutBe32(b, bank.count);
    StreamIo::PutBe32(b + 4, bank.entrySize);
    StreamIo::PutBe32(b + 8, bank.bankNumber);
}

// Adds the bytes modulo 256, so 0xF0 and 0x20 give 0x10. Passing an earlier result as `sum`
// continues it, which joins the bank header and the entries into one checksum.
std::uint8_t Sum(const std::uint8_t* data, std::size_t n, std::uint8_t sum = 0) {
    for (std::size_t i = 0; i < n; ++i)
        sum = static_cast<std::uint8_t>(sum + data[i]);
    return sum;
}

// `size` counts the body behind these 12 bytes, not the header itself. The multi-byte fields are
// big-endian.
void WriteChunkHeader(std::ostream& out, const char* id, std::uint32_t size, std::uint16_t version,
                      std::uint8_t classByte, std::uint8_t checksum) {
    std::uint8_t h[F::kChunkHeaderSize];
    std::memcpy(h, id, 4);
    StreamIo::PutBe32(h + 4, size);
    h[8] = static_cast<std::uint8_t>(version >> 8);
    h[9] = static_cast<std::uint8_t>(version);
    h[10] = classByte;
    h[11] = checksum;
    StreamIo::Write(out, h, sizeof h);
}

void WriteDirectory(std::ostream& out, const std::uint8_t (&checksums)[13]) {
    std::uint8_t rows[kRowCount][kRowSize] = {};
    for (std::uint32_t i = 0; i < kRowCount; ++i) {
        const DirectoryRow& d = kDirectory[i];
        std::uint8_t* r = rows[i];
        std::memcpy(r, d.id, 4);
        StreamIo::PutBe32(r + 4, d.bankNumber);
        StreamIo::PutBe32(r + 8, 20);
        StreamIo::PutBe32(r + 12, d.size);
        StreamIo::PutBe32(r + 16, d.offset);
        r[20] = static_cast<std::uint8_t>(d.version >> 8);
        r[21] = static_cast<std::uint8_t>(d.version);
        // Container rows have -1 and get 0. On the first pass the other rows are 0 too, as no
        // checksum is known yet.
        r[22] = d.checksum < 0 ? 0 : checksums[d.checksum];
        StreamIo::PutBe32(r + 32, d.count);
        StreamIo::PutBe32(r + 36, d.entrySize);
        StreamIo::PutBe32(r + 40, d.bankNumber);
        // strncpy pads with zeros up to 20 bytes, which ends exactly at the row's 64th byte; a
        // longer name would be cut without a terminator.
        std::strncpy(reinterpret_cast<char*>(r + 44), d.name, 20);
    }
    StreamIo::Write(out, rows, sizeof rows);
}

std::streamoff Position(std::ostream& out) {
    const std::ostream::pos_type pos = out.tellp();
    if (pos == std::ostream::pos_type(-1))
        throw std::ios_base::failure("stream position unknown");
    return static_cast<std::streamoff>(pos);
}

void SeekTo(std::ostream& out, std::streamoff pos) {
    out.seekp(pos, std::ios_base::beg);
    if (!out)
        throw std::ios_base::failure("seek failed");
}

} // namespace

ExportPcg::ExportPcg(const std::uint8_t* image, std::ostream& out)
    : image_(image), out_(out), productId_(F::kProductThis) {}

bool ExportPcg::Write(std::int32_t type) {
    if (image_ == nullptr || type != kDataFilePcg ||
        !(programs_ || combis_ || drumKits_ || arpPatterns_ || global_))
        return false;
    try {
        std::memset(checksums_, 0, sizeof checksums_);
        WriteFile();
        // A failed write or seek is a failed export, whether or not the
        // stream throws on it.
        return static_cast<bool>(out_);
    } catch (...) {
        return false;
    }
}

void ExportPcg::WriteFile() {
    const std::streamoff start = Position(out_);
    const std::uint8_t header[F::kFileHeaderSize] = {
        'P', 'E', 'L', 'K', productId_, 0, F::kVersionMajor, F::kVersionMinor, 0, 1,
        0,   0,   0,   0,   0,          0};
    StreamIo::Write(out_, header, sizeof header);
    const std::streamoff afterHeader = Position(out_);
    WriteChunkHeader(out_, "PCG1", 0, 0, F::kClassContainer, 0);

    WriteChunkHeader(out_, "DIV1", sizeof kDivBody, 0, F::kClassPlain, 0);
    StreamIo::Write(out_, kDivBody, sizeof kDivBody);
    const std::streamoff afterDiv = Position(out_);
    WriteChunkHeader(out_, "INI2", 4 + kRowCount * kRowSize, 1, F::kClassPlain, 0);
    StreamIo::WriteBe32(out_, kRowCount);
    WriteDirectory(out_, checksums_);

    const bool switches[4] = {programs_, combis_, drumKits_, arpPatterns_};
    for (std::size_t c = 0; c < 4; ++c) {
        if (!switches[c])
            continue;
        const ContainerPlan& container = kContainers[c];
        // The container's size is needed before its banks are written, so it is summed from the
        // plan: five program banks of 12 + 273,932 bytes give 1,369,720.
        std::uint32_t containerSize = 0;
        for (std::size_t b = 0; b < container.bankCount; ++b)
            containerSize += F::kChunkHeaderSize + BankBodySize(container.banks[b]);
        WriteChunkHeader(out_, container.id, containerSize, container.version, F::kClassContainer,
                         0);
        for (std::size_t b = 0; b < container.bankCount; ++b) {
            const BankPlan& bank = container.banks[b];
            std::uint8_t bankHeader[F::kBankHeaderSize];
            PutBankHeader(bankHeader, bank);
            const std::uint8_t* entries = image_ + bank.imageOffset;
            const std::size_t entryBytes = std::size_t(bank.count) * bank.entrySize;
            // The checksum covers the 12-byte bank header and the entries but not the chunk
            // header, which holds the checksum. It is taken from the image before writing, so only
            // the directory has to be revisited.
            const std::uint8_t sum = Sum(entries, entryBytes, Sum(bankHeader, sizeof bankHeader));
            checksums_[container.firstChecksum + b] = sum;
            WriteChunkHeader(out_, bank.id, BankBodySize(bank), F::kVersionThis, F::kClassBank,
                             sum);
            StreamIo::Write(out_, bankHeader, sizeof bankHeader);
            StreamIo::Write(out_, entries, entryBytes);
        }
    }

    if (global_) {
        const std::uint8_t* record = image_ + L::kGlobalOffset;
        const std::uint8_t sum = Sum(record, L::kGlobalSize);
        checksums_[kGlobalChecksum] = sum;
        WriteChunkHeader(out_, "GLB1", L::kGlobalSize, F::kVersionThis, F::kClassPlain, sum);
        StreamIo::Write(out_, record, L::kGlobalSize);
    }

    // Now that the checksums are known: the directory again, then the size
    // of "PCG1", which covers everything after its header.
    SeekTo(out_, afterDiv + F::kChunkHeaderSize + 4);
    // The position is now behind the INI2 header and the row count, offset 100 in a file that
    // starts at 0, so only the rows are overwritten.
    WriteDirectory(out_, checksums_);
    // The rewrite left the position inside the file, and the size needs the stream's end. Older
    // bytes behind the new file would be counted too, which is why the stream has to start empty.
    out_.seekp(0, std::ios_base::end);
    if (!out_)
        throw std::ios_base::failure("seek failed");
    const std::streamoff end = Position(out_);
    SeekTo(out_, afterHeader);
    // Everything but the 28 bytes of file header and PCG1 header counts: 3,123,868 - 28 =
    // 3,123,840 for the whole file. The stream is left standing behind the PCG1 header, not at its
    // end.
    WriteChunkHeader(out_, "PCG1", static_cast<std::uint32_t>(end - start - F::kMinimumSize), 0,
                     F::kClassContainer, 0);
}
