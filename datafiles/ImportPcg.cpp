/*
 * Reads a PCG file into a memory image and can tell from the first 28 bytes whether a stream looks
 * like one. Read turns exceptions into false and a text in error_; ReadChecked checks the headers
 * and walks the chunks of PCG1, handing bank containers to ReadBankChunks and the global record to
 * ReadGlobal. StoreBank decides whether a bank fits the image and converts records of the related
 * product first. Sizes that do not fit end the import, while banks of an unexpected version,
 * number or record size are passed over. Records go straight into the image, flagged only when
 * StoreRecord found a difference.
 */
#include "datafiles/ImportPcg.h"

#include "datafiles/PcgFormat.h"
#include "datafiles/StreamIo.h"
#include "model/MemoryImage.h"

#include <cstring>
#include <ios>

namespace {

namespace F = PcgFormat;
namespace L = MemoryImageLayout;

const char* const kIllegalSize = "[Import PCG] illegal size";
const char* const kUnknownFormat = "[Import PCG] unknown format";
const char* const kUnknownProduct = "[Import PCG] unknown product ID";
const char* const kUnknownVersion = "[Import PCG] unknown version number";
const char* const kUnknownPcgVersion = "[Import PCG] unknown PCG version number";
const char* const kIllegalParameterSize = "[Import PCG] illegal parameter size";

struct ChunkHeader {
    char id[5] = {};
    std::uint32_t size = 0;
    std::uint32_t version = 0;

    bool Is(const char* name) const { return std::memcmp(id, name, 4) == 0; }
};

ChunkHeader ReadChunkHeader(std::istream& in) {
    std::uint8_t b[F::kChunkHeaderSize];
    StreamIo::ReadExact(in, b, sizeof b);
    ChunkHeader h;
    std::memcpy(h.id, b, 4);
    h.size = StreamIo::GetBe32(b + 4);
    h.version = std::uint32_t(b[8]) << 8 | b[9];
    return h;
}

std::uint64_t Tell(std::istream& in) {
    const std::istream::pos_type pos = in.tellg();
    if (pos == std::istream::pos_type(-1))
        throw std::ios_base::failure("stream position unknown");
    return static_cast<std::uint64_t>(static_cast<std::streamoff>(pos));
}

// Every position sought lies inside the stream: the reader checks each size
// against what its parent has left before it moves.
void SeekTo(std::istream& in, std::uint64_t pos) {
    in.seekg(static_cast<std::streamoff>(pos), std::ios_base::beg);
    if (!in)
        throw std::ios_base::failure("seek failed");
}

void Fail(const char* message) {
    throw ImportPcgError(message);
}

// Which records of the image a bank chunk fills, once it is accepted.
struct BankTarget {
    std::uint32_t regionOffset = 0; // image offset of the first record of the region
    std::uint32_t recordSize = 0;
    // Entry i of the chunk fills record first + i. Programs and combinations have one region per
    // bank and start at 0, while kits and patterns share one region for both of their banks.
    std::uint32_t first = 0;       // record of entry 0
    std::uint32_t recordCount = 0; // records in the region
};

// First drum kit of a bank number: 0 for the internal bank, 32 + 16 n for the
// user banks 0x20000 + n (only n = 0 lies inside the 48 kits); false drops it.
bool FirstDrumKit(std::uint32_t bankNumber, std::uint32_t& first) {
    if (bankNumber == 0) {
        first = 0;
        return true;
    }
    if (bankNumber >= F::kUserBankNumber && bankNumber <= F::kUserBankNumber + 6) {
        // Bank 0x20000 gives 32. Bank 0x20001 gives 48, which is past the last kit, so StoreBank
        // drops it by comparing `first` with the record count.
        first = F::kFirstUserDrumKit + 16 * (bankNumber - F::kUserBankNumber);
        return true;
    }
    return false;
}

bool FirstArpPattern(std::uint32_t bankNumber, std::uint32_t& first) {
    if (bankNumber == 0) {
        first = 0;
        return true;
    }
    if (bankNumber == F::kUserBankNumber) {
        first = F::kFirstUserArpPattern;
        return true;
    }
    return false;
}

} // namespace

// Reads the 28 bytes from where the stream stands and does not move it back, so the caller has to
// restore the position, and on a short stream the state bits as well. `code` becomes 4 for this
// instrument and 2 for the related one and is left alone on false. The PCG1 size is not checked
// here; ReadChecked does that.
bool SniffPcg(std::istream& in, int& code) {
    try {
        char b[F::kMinimumSize];
        in.read(b, F::kFileHeaderSize);
        if (in.gcount() != F::kFileHeaderSize)
            return false;
        in.read(b + F::kFileHeaderSize, F::kChunkHeaderSize);
        if (in.gcount() != F::kChunkHeaderSize)
            return false;
        const std::uint8_t* u = reinterpret_cast<const std::uint8_t*>(b);
        if (std::memcmp(b, "PELK", 4) != 0 || u[5] != 0 || std::memcmp(b + 16, "PCG1", 4) != 0 ||
            u[24] != 0 || u[25] != 0)
            return false;
        if (u[6] != F::kVersionMajor || u[7] != F::kVersionMinor)
            return false;
        if (u[4] == F::kProductThis)
            code = 4;
        else if (u[4] == F::kProductRelated)
            code = 2;
        else
            return false;
        return true;
    } catch (...) {
        return false;
    }
}

ImportPcg::ImportPcg(std::uint8_t* image, ModifiedFlags& flags) : image_(image), flags_(flags) {}

// A failure does not undo anything: records stored before the faulty chunk stay in the image with
// their flags set, so a caller that needs all or nothing has to pass a copy.
bool ImportPcg::Read(std::istream& in) {
    error_.clear();
    if (image_ == nullptr) {
        error_ = "no memory image";
        return false;
    }
    try {
        ReadChecked(in);
        return true;
    } catch (const std::exception& e) {
        error_ = e.what();
    } catch (...) {
        error_ = "unknown exception";
    }
    if (error_.empty())
        error_ = "failed";
    return false;
}

void ImportPcg::ReadChecked(std::istream& in) {
    // The file starts where the stream stands (it may be part of a larger
    // stream) and runs to the stream's end.
    in.clear();
    // The state bits had to be cleared first: after a short read, tellg would report -1 and the
    // import would fail here.
    const std::uint64_t start = Tell(in);
    in.seekg(0, std::ios_base::end);
    if (!in)
        throw std::ios_base::failure("seek failed");
    const std::uint64_t end = Tell(in);
    SeekTo(in, start);
    const std::uint64_t length = end - start;
    if (length < F::kMinimumSize)
        Fail(kIllegalSize);

    std::uint8_t header[F::kFileHeaderSize];
    StreamIo::ReadExact(in, header, sizeof header);
    if (std::memcmp(header, "PELK", 4) != 0)
        Fail(kUnknownFormat);
    productId_ = header[4];
    if (productId_ != F::kProductThis && productId_ != F::kProductRelated)
        Fail(kUnknownProduct);
    if (header[5] != 0)
        Fail(kUnknownFormat);
    if (header[6] != F::kVersionMajor || header[7] != F::kVersionMinor)
        Fail(kUnknownVersion);

    const ChunkHeader pcg = ReadChunkHeader(in);
    if (!pcg.Is("PCG1"))
        Fail(kUnknownFormat);
    // A smaller size is accepted and the bytes behind PCG1 are ignored; a larger one would run
    // past the stream's end. The subtraction cannot wrap, because length is at least 28.
    if (pcg.size > length - F::kMinimumSize)
        Fail(kIllegalParameterSize);
    if (pcg.version != 0)
        Fail(kUnknownPcgVersion);

    // Walk the chunks of "PCG1"; `left` counts its body bytes not yet read,
    // so every chunk is checked against what is left of its parent.
    std::uint64_t left = pcg.size;
    do {
        if (left < F::kChunkHeaderSize)
            Fail(kIllegalParameterSize);
        const ChunkHeader chunk = ReadChunkHeader(in);
        left -= F::kChunkHeaderSize;
        if (chunk.size > left)
            Fail(kIllegalParameterSize);
        if (chunk.Is("PRG1") || chunk.Is("CMB1") || chunk.Is("DKT1") || chunk.Is("ARP1"))
            ReadBankChunks(in, chunk.size, chunk.id, chunk.version);
        else if (chunk.Is("GLB1"))
            ReadGlobal(in, chunk.size, chunk.version);
        else
            SeekTo(in, Tell(in) + chunk.size);
        // Both handlers leave the stream at the end of the chunk, as the skip does, so the
        // position and `left` stay in step.
        left -= chunk.size;
    } while (left > 0);
}

// Walks the bank chunks of one container. `left` is unsigned, so each header is checked to fit
// before its 12 bytes are subtracted: ahead of the loop for the first chunk, at the bottom of the
// loop for the rest. A container without a bank is therefore an error.
void ImportPcg::ReadBankChunks(std::istream& in, std::uint64_t size, const char* containerId,
                               std::uint32_t containerVersion) {
    const std::uint64_t end = Tell(in) + size;
    std::uint64_t left = size;
    if (left < F::kChunkHeaderSize)
        Fail(kIllegalParameterSize);
    static const char* const kBankIds[][2] = {
        {"PRG1", "PBK1"}, {"CMB1", "CBK1"}, {"DKT1", "DBK1"}, {"ARP1", "ABK1"}};
    const char* bankId = nullptr;
    for (const auto& pair : kBankIds)
        if (std::memcmp(pair[0], containerId, 4) == 0)
            bankId = pair[1];

    do {
        const ChunkHeader chunk = ReadChunkHeader(in);
        left -= F::kChunkHeaderSize;
        if (chunk.size > left)
            Fail(kIllegalParameterSize);
        if (chunk.size < F::kBankHeaderSize || left < F::kBankHeaderSize)
            Fail(kIllegalParameterSize);
        std::uint8_t bank[F::kBankHeaderSize];
        StreamIo::ReadExact(in, bank, sizeof bank);
        const std::uint32_t count = StreamIo::GetBe32(bank);
        const std::uint32_t entrySize = StreamIo::GetBe32(bank + 4);
        const std::uint32_t bankNumber = StreamIo::GetBe32(bank + 8);
        // Both factors are 32-bit, so the product is exact in 64 bits.
        const std::uint64_t entryBytes = std::uint64_t(count) * entrySize;
        // The entries may end before the chunk does but not after it. A bank of 128 entries of
        // 2140 bytes needs 273,920, just what a chunk of 273,932 leaves behind its 12-byte bank
        // header.
        if (entryBytes > left - F::kBankHeaderSize || entryBytes > chunk.size - F::kBankHeaderSize)
            Fail(kIllegalParameterSize);

        const std::uint64_t entriesStart = Tell(in);
        if (bankId != nullptr && chunk.Is(bankId))
            StoreBank(in, bankId, containerVersion, chunk.version, count, entrySize, bankNumber);
        // StoreBank may have read none, some or all of the entries, so the next chunk is found
        // from the saved start.
        SeekTo(in, entriesStart + (chunk.size - F::kBankHeaderSize));

        left -= chunk.size;
        if (left > 0 && left < F::kChunkHeaderSize)
            Fail(kIllegalParameterSize);
    } while (left > 0);
    SeekTo(in, end);
}

// Stores as much of one bank as fits the image. The stream stands at entry 0 on entry; every early
// return leaves the bank out quietly, without reading from it, and the caller moves on.
void ImportPcg::StoreBank(std::istream& in, const char* bankId, std::uint32_t containerVersion,
                          std::uint32_t bankVersion, std::uint32_t count, std::uint32_t entrySize,
                          std::uint32_t bankNumber) {
    const bool related = productId_ == F::kProductRelated;
    // Container and bank chunk versions a bank of this product must carry.
    const std::uint32_t wantBank = related ? F::kVersionRelated : F::kVersionThis;
    if (bankVersion != wantBank)
        return;

    enum Kind { kProgram, kCombi, kDrumKit, kArpPattern } kind;
    BankTarget target;
    std::uint32_t wantContainer = 0;
    std::uint32_t sourceSize = 0;
    if (std::memcmp(bankId, "PBK1", 4) == 0) {
        if (!programs_)
            return;
        kind = kProgram;
        // Program containers carry version 0 for both products; the other containers of this
        // instrument carry kVersionThis.
        wantContainer = 0;
        if (related) {
            if (bankNumber != 0)
                return;
            // Replaced in the parameter itself, since both the image offset below and the flag set
            // after storing are taken from it.
            bankNumber = 4; // the related instrument's programs go to bank U
            sourceSize = F::kRelatedProgramSize;
        } else {
            if (bankNumber >= L::kProgramBankCount)
                return;
            sourceSize = L::kProgramSize;
        }
        target = {L::kProgramBanksOffset + L::kProgramBankSize * bankNumber, L::kProgramSize, 0,
                  L::kProgramsPerBank};
    } else if (std::memcmp(bankId, "CBK1", 4) == 0) {
        if (!combis_)
            return;
        kind = kCombi;
        wantContainer = related ? 0 : F::kVersionThis;
        if (related) {
            if (bankNumber != 0)
                return;
            bankNumber = 2; // and its combinations to bank U
            sourceSize = F::kRelatedCombiSize;
        } else {
            if (bankNumber >= L::kCombiBankCount)
                return;
            sourceSize = L::kCombiSize;
        }
        target = {L::kCombiBanksOffset + L::kCombiBankSize * bankNumber, L::kCombiSize, 0,
                  L::kCombisPerBank};
    } else if (std::memcmp(bankId, "DBK1", 4) == 0) {
        if (!drumKits_)
            return;
        kind = kDrumKit;
        wantContainer = related ? 0 : F::kVersionThis;
        sourceSize = related ? F::kRelatedDrumKitSize : L::kDrumKitSize;
        std::uint32_t first = 0;
        if (!FirstDrumKit(bankNumber, first))
            return;
        target = {L::kDrumKitsOffset, L::kDrumKitSize, first, L::kDrumKitCount};
    } else if (std::memcmp(bankId, "ABK1", 4) == 0) {
        if (!arpPatterns_)
            return;
        kind = kArpPattern;
        wantContainer = related ? 0 : F::kVersionThis;
        sourceSize = related ? F::kRelatedArpPatternSize : L::kArpPatternSize;
        std::uint32_t first = 0;
        if (!FirstArpPattern(bankNumber, first))
            return;
        target = {L::kArpPatternsOffset, L::kArpPatternSize, first, L::kArpPatternCount};
    } else {
        return;
    }
    if (containerVersion != wantContainer)
        return;
    // An entry of another size is never stored: this instrument's banks must
    // carry its record size, and a related record of another size gives no
    // converted record.
    if (entrySize != sourceSize || target.first >= target.recordCount)
        return;

    // Entries past the region's last record are not stored (nor read).
    const std::uint64_t room = target.recordCount - target.first;
    // Forty kits sent to bank 0x20000 have room for 48 - 32 = 16, so 16 are read and stored.
    const std::uint32_t stored = static_cast<std::uint32_t>(count < room ? count : room);
    // The buffer is bounded: entrySize was matched against a known record size above, so a huge
    // size field does not reach this allocation.
    std::vector<std::uint8_t> entry(entrySize);
    for (std::uint32_t i = 0; i < stored; ++i) {
        StreamIo::ReadExact(in, entry.data(), entry.size());
        std::vector<std::uint8_t> converted;
        const std::vector<std::uint8_t>* record = &entry;
        if (related) {
            switch (kind) {
            case kProgram:
                converted = ConvertProgramRecord(entry);
                break;
            case kCombi:
                converted = ConvertCombiRecord(entry);
                break;
            case kDrumKit:
                converted = ConvertDrumKitRecord(entry);
                break;
            case kArpPattern:
                converted = ConvertArpPatternRecord(entry);
                break;
            }
            record = &converted;
        }
        // Guards the copy into the image: a conversion result of another length is left out on its
        // own, and the next entry is still handled.
        if (record->size() != target.recordSize)
            continue;
        // Entry 3 of the user kit bank becomes record 32 + 3 = 35, which is 35 x 8728 = 305,480
        // bytes into the kits.
        const std::uint32_t offset = target.regionOffset + target.recordSize * (target.first + i);
        // An identical record sets no flag, so importing data the image already holds marks
        // nothing.
        if (!StoreRecord(offset, *record))
            continue;
        switch (kind) {
        case kProgram:
            flags_.MarkProgramBank(static_cast<int>(bankNumber));
            break;
        case kCombi:
            flags_.MarkCombiBank(static_cast<int>(bankNumber));
            break;
        case kDrumKit:
            flags_.drumKits = 1;
            break;
        case kArpPattern:
            flags_.arpPatterns = 1;
            break;
        }
    }
}

// Takes the global record only when product, version and size agree; otherwise `record` stays
// empty and the size test below keeps it out of the image.
void ImportPcg::ReadGlobal(std::istream& in, std::uint64_t size, std::uint32_t version) {
    const std::uint64_t start = Tell(in);
    if (global_) {
        std::vector<std::uint8_t> record;
        if (productId_ == F::kProductThis && version == F::kVersionThis && size == L::kGlobalSize) {
            record.resize(L::kGlobalSize);
            StreamIo::ReadExact(in, record.data(), record.size());
        } else if (productId_ == F::kProductRelated && version == F::kVersionRelated &&
                   size == F::kRelatedGlobalSize) {
            // Only a record of the related size converts; any other size
            // would leave the current record as it is, so it is not read.
            std::vector<std::uint8_t> source(size);
            StreamIo::ReadExact(in, source.data(), source.size());
            // The conversion works on a copy of the current record, so the image is not touched
            // before StoreRecord compares, and what the conversion leaves alone keeps its present
            // value.
            record.assign(image_ + L::kGlobalOffset, image_ + L::kGlobalOffset + L::kGlobalSize);
            ConvertGlobalRecord(source, record);
        }
        if (record.size() == L::kGlobalSize && StoreRecord(L::kGlobalOffset, record))
            flags_.global = 1;
    }
    SeekTo(in, start + size);
}

// Says whether the image changed, which decides the flags. The range is not checked here, so the
// caller must pass an offset and length inside the image.
bool ImportPcg::StoreRecord(std::uint32_t offset, const std::vector<std::uint8_t>& record) {
    std::uint8_t* at = image_ + offset;
    if (std::memcmp(at, record.data(), record.size()) == 0)
        return false;
    std::memcpy(at, record.data(), record.size());
    return true;
}
