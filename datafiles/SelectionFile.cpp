// The selection body ("trx "): the selection record, compressed blocks of the
// chosen banks, songs, drum kits and patterns, then the current sounds, the
// global settings when chosen, the mode byte and the knob state as plain
// bytes. A reader loads only what both the file holds and the caller wants.
#include "datafiles/NativeFile.h"

#include "datafiles/LzhCodec.h"
#include "datafiles/StreamIo.h"
#include "model/MemoryImage.h"

#include <cstring>
#include <vector>

using namespace MemoryImageLayout;

namespace {

constexpr std::uint8_t kAllBanks = 0x80;

// The limits every record must keep, on writing and on reading.
bool WithinLimits(const DataSelection& s) {
    return s.combiCount <= kCombisPerBank && s.seqCount <= kSeqEntryCount &&
           s.progCount <= kProgramsPerBank && s.drumKitCount <= kDrumKitCount &&
           s.favoriteCount <= kFavoriteCount;
}

// A block's stated length must be exactly its header and the compressed
// bytes the header counts. The decoder reads only those, so with any other
// length the reader would carry on from the wrong place: past bytes of what
// follows, or inside the block, and everything after it would load shifted.
bool LengthMatchesHeader(std::uint32_t length, const std::uint8_t* header) {
    std::uint32_t compressed = 0;
    return LzhHeader::Check(header, LzhHeader::kSize, &compressed, nullptr, nullptr) &&
           std::uint64_t(compressed) + LzhHeader::kSize == length;
}

bool BankChosen(std::uint8_t mask, int bank) {
    return (mask & kAllBanks) != 0 || (mask & (1u << bank)) != 0;
}

// Reads a region when wanted, else moves past it; true when it changed.
bool ReadOrSkip(std::istream& in, bool wanted, std::uint8_t* region, std::size_t n) {
    if (wanted)
        return NativeFile::ReadPlainBlock(in, region, n);
    StreamIo::Skip(in, n);
    return false;
}

} // namespace

void NativeFile::WritePackedBlock(std::ostream& out, const std::uint8_t* region, std::size_t n) {
    std::vector<std::uint8_t> block;
    if (!LzhCompress(region, n, block))
        throw std::ios_base::failure("block too large to compress");
    StreamIo::WriteBe32(out, static_cast<std::uint32_t>(block.size()));
    StreamIo::Write(out, block.data(), block.size());
}

bool NativeFile::ReadPackedBlock(std::istream& in, std::uint8_t* region, std::size_t n,
                                 bool& changed) {
    changed = false;
    const std::uint32_t length = StreamIo::ReadBe32(in);
    if (n == 0 || length < LzhHeader::kSize)
        return false;
    // The length comes from the file: take the bytes in pieces, so a length
    // that the stream cannot back up ends in a short read, not in a huge
    // allocation.
    std::vector<std::uint8_t> block;
    constexpr std::size_t kPiece = 1u << 20;
    for (std::size_t have = 0; have < length;) {
        const std::size_t step = std::min<std::size_t>(kPiece, length - have);
        block.resize(have + step);
        StreamIo::ReadExact(in, block.data() + have, step);
        have += step;
    }
    if (!LengthMatchesHeader(length, block.data()))
        return false;
    std::vector<std::uint8_t> buffer(n);
    if (LzhDecompress(block.data(), block.size(), buffer.data(), n) != n)
        return false;
    changed = std::memcmp(buffer.data(), region, n) != 0;
    std::memcpy(region, buffer.data(), n);
    return true;
}

bool NativeFile::SkipPackedBlock(std::istream& in) {
    const std::uint32_t length = StreamIo::ReadBe32(in);
    if (length < LzhHeader::kSize)
        return false;
    std::uint8_t header[LzhHeader::kSize];
    StreamIo::ReadExact(in, header, sizeof header);
    if (!LengthMatchesHeader(length, header))
        return false;
    StreamIo::Skip(in, length - LzhHeader::kSize);
    return true;
}

bool NativeFile::WriteSelectionBody(std::ostream& out, const DataFileTarget& target) {
    const DataSelection& f = target.selection;
    const std::uint8_t* image = target.image;
    if (!WithinLimits(f))
        return false;
    // There is one song bank, chosen by 0 or a value with bit 7 set.
    if (f.seqCount != 0 && f.seqBank != 0 && (f.seqBank & 0x80) == 0)
        return false;

    StreamIo::Write(out, &f, sizeof f);
    for (int b = 0; b < static_cast<int>(kCombiBankCount); ++b)
        if (f.combiCount != 0 && BankChosen(f.combiBanks, b))
            WritePackedBlock(out, image + kCombiBanksOffset + b * kCombiBankSize,
                             std::size_t(f.combiCount) * kCombiSize);
    if (f.seqCount != 0)
        WritePackedBlock(out, image + kSeqEntriesOffset, std::size_t(f.seqCount) * kSeqEntrySize);
    for (int b = 0; b < static_cast<int>(kProgramBankCount); ++b)
        if (f.progCount != 0 && BankChosen(f.progBanks, b))
            WritePackedBlock(out, image + kProgramBanksOffset + b * kProgramBankSize,
                             std::size_t(f.progCount) * kProgramSize);
    if (f.drumKitCount != 0)
        WritePackedBlock(out, image + kDrumKitsOffset, kDrumKitsSize);
    if (f.arpPatternSel != 0)
        WritePackedBlock(out, image + kArpPatternsOffset, kArpPatternsSize);

    StreamIo::Write(out, image + kCurrentCombiOffset, kCombiSize);
    StreamIo::Write(out, image + kCurrentMultiOffset, kMultiSize);
    StreamIo::Write(out, image + kCurrentProgramOffset, kProgramSize);
    StreamIo::Write(out, image + kCurrentCombiRefOffset, kReferenceSize);
    StreamIo::Write(out, image + kCurrentMultiRefOffset, kReferenceSize);
    StreamIo::Write(out, image + kCurrentProgramRefOffset, kReferenceSize);
    StreamIo::Write(out, image + kCurrentFavoriteRefOffset, kReferenceSize);
    if (f.globalSel != 0) {
        StreamIo::Write(out, image + kGlobalOffset, kGlobalSize);
        StreamIo::WriteZeros(out, 2);
    }
    StreamIo::Write(out, image + kModeOffset, 1);
    StreamIo::WriteZeros(out, 3);
    StreamIo::Write(out, target.knobState, kKnobStateSize);
    StreamIo::WriteZeros(out, 4);
    return true;
}

bool NativeFile::ReadSelectionBody(std::istream& in, std::int32_t version, DataFileTarget& target,
                                   ModifiedFlags& flags) {
    std::uint8_t* image = target.image;
    const DataSelection w = target.selection; // what the caller wants
    DataSelection f;                          // what the file holds
    StreamIo::ReadExact(in, &f, sizeof f);
    target.selection = f;
    if (!WithinLimits(f))
        return false;

    bool changed = false;
    for (int b = 0; b < static_cast<int>(kCombiBankCount); ++b) {
        if (f.combiCount == 0 || !BankChosen(f.combiBanks, b))
            continue;
        if (!BankChosen(w.combiBanks, b)) {
            if (!SkipPackedBlock(in))
                return false;
            continue;
        }
        if (!ReadPackedBlock(in, image + kCombiBanksOffset + b * kCombiBankSize,
                             std::size_t(f.combiCount) * kCombiSize, changed))
            return false;
        if (changed)
            flags.MarkCombiBank(b);
    }
    if (f.seqCount != 0) {
        if (w.seqCount == 0) {
            if (!SkipPackedBlock(in))
                return false;
        } else {
            if (!ReadPackedBlock(in, image + kSeqEntriesOffset,
                                 std::size_t(f.seqCount) * kSeqEntrySize, changed))
                return false;
            if (changed)
                flags.MarkSeq(0);
        }
    }
    for (int b = 0; b < static_cast<int>(kProgramBankCount); ++b) {
        if (f.progCount == 0 || !BankChosen(f.progBanks, b))
            continue;
        if (!BankChosen(w.progBanks, b)) {
            if (!SkipPackedBlock(in))
                return false;
            continue;
        }
        if (!ReadPackedBlock(in, image + kProgramBanksOffset + b * kProgramBankSize,
                             std::size_t(f.progCount) * kProgramSize, changed))
            return false;
        if (changed)
            flags.MarkProgramBank(b);
    }
    if (f.drumKitCount != 0) {
        if (w.drumKitCount == 0) {
            if (!SkipPackedBlock(in))
                return false;
        } else {
            if (!ReadPackedBlock(in, image + kDrumKitsOffset, kDrumKitsSize, changed))
                return false;
            if (changed)
                flags.drumKits = 1;
        }
    }
    if (f.arpPatternSel != 0) {
        if (w.arpPatternSel == 0) {
            if (!SkipPackedBlock(in))
                return false;
        } else {
            if (!ReadPackedBlock(in, image + kArpPatternsOffset, kArpPatternsSize, changed))
                return false;
            if (changed)
                flags.arpPatterns = 1;
        }
    }

    // The current sounds need a count in both records; their file order is
    // kept whichever of them are read.
    const bool combi = f.combiCount != 0 && w.combiCount != 0;
    const bool multi = f.seqCount != 0 && w.seqCount != 0;
    const bool program = f.progCount != 0 && w.progCount != 0;
    const bool favorite = f.favoriteCount != 0 && w.favoriteCount != 0;
    bool current = false;
    current |= ReadOrSkip(in, combi, image + kCurrentCombiOffset, kCombiSize);
    current |= ReadOrSkip(in, multi, image + kCurrentMultiOffset, kMultiSize);
    current |= ReadOrSkip(in, program, image + kCurrentProgramOffset, kProgramSize);
    current |= ReadOrSkip(in, combi, image + kCurrentCombiRefOffset, kReferenceSize);
    current |= ReadOrSkip(in, multi, image + kCurrentMultiRefOffset, kReferenceSize);
    current |= ReadOrSkip(in, program, image + kCurrentProgramRefOffset, kReferenceSize);
    current |= ReadOrSkip(in, favorite, image + kCurrentFavoriteRefOffset, kReferenceSize);

    // Global settings the file holds are read whatever the caller wants.
    if (f.globalSel != 0) {
        if (ReadPlainBlock(in, image + kGlobalOffset, kGlobalSize))
            flags.global = 1;
        StreamIo::Skip(in, 2);
    }
    current |= ReadPlainBlock(in, image + kModeOffset, 1);
    StreamIo::Skip(in, 3);
    if (version >= 1) {
        std::uint8_t state[kKnobStateSize];
        StreamIo::ReadExact(in, state, sizeof state);
        current |= std::memcmp(state, target.knobState, sizeof state) != 0;
        std::memcpy(target.knobState, state, sizeof state);
    }
    if (current)
        flags.current = 1;
    return true;
}
