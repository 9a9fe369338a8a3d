/*
 * Reads and writes data files made of a fixed header and a body of raw memory image regions, whose
 * order depends on the target type. ReadHeader identifies the type; ReadBody then passes the
 * regions to a RegionReader, which in the in-place case compares each with the image, overwrites
 * it and marks what changed. WriteHeader and WriteBody produce the same layout from the image. The
 * regions handled here carry no tags or lengths, so the order of reads and writes must stay in
 * step. SizeFieldPatch fills in a size field once the end of the data is known.
 */
#include "datafiles/NativeFile.h"
#include "datafiles/ScratchBuffer.h"

#include "datafiles/DataFileKinds.h"
#include "datafiles/StreamIo.h"
#include "model/MemoryImage.h"

#include <cstring>
#include <limits>
#include <vector>

using namespace MemoryImageLayout;

namespace {

constexpr char kProductTag[4] = {'P', 'D', 'R', 'V'};
// ReadBody expects the knob state in an all-data file from version 1 on, so this value and the
// knob state that WriteBody appends belong together.
constexpr std::uint32_t kWrittenVersion = 1;
constexpr std::size_t kTrailingZeros = 4; // every body of types 1 to 16 ends with them

// The native type whose header a type writes: chunk types carry the tag of
// their payload.
std::int32_t NativeTypeOf(std::int32_t type) {
    switch (type) {
    case kDataFileVstBank:
        return kDataFileSelection;
    case kDataFileVstProgram:
        return kDataFileProgram;
    case kDataFileVstCombi:
        return kDataFileCombi;
    case kDataFileVstSeq:
        return kDataFileSeq;
    case kDataFileVstFavorite:
        return kDataFileFavorite;
    default:
        // Types 1 to 16 stand for themselves; a value outside that range with no case above gives
        // 0, which WriteHeader passes on to the kind lookup.
        return (type >= 1 && type <= 16) ? type : 0;
    }
}

// Bank letters: 'A' plus the bank index, the last bank written 'U'.
std::uint8_t BankLetter(std::int32_t index, std::int32_t lastIndex) {
    // With a last index of 15, index 0 gives 'A', 14 gives 'O', and 15 gives 'U' instead of 'P'.
    return index == lastIndex ? 'U' : static_cast<std::uint8_t>('A' + index);
}

bool InRange(std::int64_t v, std::int64_t lo, std::int64_t hi) {
    return v >= lo && v <= hi;
}

std::uint32_t FavoriteOffset(std::int32_t index) {
    // The mask wraps the index into 0 to 63, so 64 addresses entry 0 again; callers pass the index
    // without a range test.
    return kFavoritesOffset + static_cast<std::uint32_t>(index & 63) * kFavoriteSize;
}

// Reads the 128-byte knob state into the target; true when it differed.
bool ReadKnobState(std::istream& in, DataFileTarget& target) {
    std::uint8_t state[kKnobStateSize];
    // The bytes go to a local array first, so a read that throws leaves the target's state
    // untouched.
    StreamIo::ReadExact(in, state, sizeof state);
    const bool changed = std::memcmp(state, target.knobState, sizeof state) != 0;
    std::memcpy(target.knobState, state, sizeof state);
    return changed;
}

void WriteRegion(std::ostream& out, const std::uint8_t* image, std::uint32_t offset,
                 std::uint32_t size) {
    StreamIo::Write(out, image + offset, size);
}

} // namespace

bool NativeFile::ReadHeader(std::istream& in, std::int32_t* type, std::int32_t* productId,
                            std::int32_t* version, std::uint8_t* bankLetter) {
    // The outputs get defaults before anything is read, so after a failure they hold 0 and this
    // product's id, not stale values. Each pointer may be null. The product id is the same on
    // success and failure, so it says nothing about the file.
    if (type)
        *type = 0;
    if (version)
        *version = 0;
    if (productId)
        *productId = kProductIdThis;
    if (bankLetter)
        *bankLetter = 0;

    // Layout used here: kind tag at 0, big-endian size at 4, big-endian version at 8, product tag
    // at 16, bank letter at 24.
    std::uint8_t h[kHeaderSize];
    in.read(reinterpret_cast<char*>(h), sizeof h);
    // A stream shorter than the header gives false, and the short read leaves the stream's failbit
    // set.
    if (in.gcount() != static_cast<std::streamsize>(sizeof h))
        return false;
    if (std::memcmp(h + 16, kProductTag, 4) != 0)
        return false;
    const DataFileKind* kind = FindDataFileKindByTag(reinterpret_cast<const char*>(h));
    if (kind == nullptr)
        return false;
    // The size field is compared as a signed number.
    const auto size = static_cast<std::int32_t>(StreamIo::GetBe32(h + 4));
    // A size field of FF FF FF FF counts as -1 and fails a minimum of 0 or more; kinds without a
    // minimum accept any value.
    if (kind->hasMinimum && size < kind->minimumSize)
        return false;
    // Only the two bank kinds carry a letter; for the others the caller sees the default 0.
    if (bankLetter && (kind->type == kDataFileProgramBank || kind->type == kDataFileCombiBank))
        *bankLetter = h[24];
    if (type)
        *type = kind->type;
    if (version)
        *version = static_cast<std::int32_t>(StreamIo::GetBe32(h + 8));
    return true;
}

// Replaces n bytes at region with the next n from the stream and returns whether any of them
// differed. With n of 0 nothing is read and nothing counts as changed.
bool NativeFile::ReadPlainBlock(std::istream& in, std::uint8_t* region, std::size_t n) {
    if (n == 0)
        return false;
    std::streambuf* source = in.rdbuf();
    // in_avail is only an estimate: it can be 0 or -1, or cover just what is buffered, even when
    // more data follows. A low value therefore does not mean failure; it only selects the path
    // that reads the whole region first.
    const std::streamsize available = source ? source->in_avail() : 0;
    if (available > 0 && static_cast<std::size_t>(available) >= n) {
        // The stream promises n more bytes: the region is read over in runs
        // through a buffer that stays in the cache, compared and copied as
        // each run arrives.
        constexpr std::size_t kRun = 64 * 1024;
        ScratchBuffer buffer(n < kRun ? n : kRun);
        std::uint8_t* run = buffer.data();
        bool changed = false;
        for (std::size_t done = 0; done < n;) {
            // For n of 150000 the steps are 65536, 65536 and 18928 bytes.
            const std::size_t step = n - done < kRun ? n - done : kRun;
            StreamIo::ReadExact(in, run, step);
            // The compare must come before the copy, which makes both sides equal. Once a
            // difference is found, later runs skip the compare but are still copied.
            changed = changed || std::memcmp(run, region + done, step) != 0;
            std::memcpy(region + done, run, step);
            done += step;
        }
        return changed;
    }
    // Otherwise the region is read whole before it is touched, so that a
    // stream that ends early leaves it as it was.
    ScratchBuffer buffer(n);
    StreamIo::ReadExact(in, buffer.data(), n);
    const bool changed = std::memcmp(buffer.data(), region, n) != 0;
    std::memcpy(region, buffer.data(), n);
    return changed;
}

void RegionMark::Apply(ModifiedFlags& flags) const {
    // The index matters only to the program bank, combi bank and song kinds, whose methods throw
    // when it is out of range; the other kinds set one flag for a whole group.
    switch (kind) {
    case kProgramBank:
        flags.MarkProgramBank(index);
        break;
    case kCombiBank:
        flags.MarkCombiBank(index);
        break;
    case kSeq:
        flags.MarkSeq(index);
        break;
    case kDrumKits:
        flags.drumKits = 1;
        break;
    case kArpPatterns:
        flags.arpPatterns = 1;
        break;
    case kGlobal:
        flags.global = 1;
        break;
    case kCurrent:
        flags.current = 1;
        break;
    }
}

namespace {

// Writes each region into the image as soon as it has been read.
class InPlaceRegions : public RegionReader {
public:
    InPlaceRegions(std::uint8_t* image, ModifiedFlags& flags) : m_image(image), m_flags(flags) {}
    void Read(std::istream& in, std::uint32_t offset, std::uint32_t size,
              RegionMark mark) override {
        // Data identical to what the image already holds sets no mark, so the caller has nothing
        // to transmit for it.
        if (NativeFile::ReadPlainBlock(in, m_image + offset, size))
            mark.Apply(m_flags);
    }

private:
    // Neither the image nor the flags are owned; both must outlive this reader.
    std::uint8_t* m_image;
    ModifiedFlags& m_flags;
};

} // namespace

bool NativeFile::ReadBody(std::istream& in, std::int32_t version, DataFileTarget& target,
                          ModifiedFlags& flags) {
    // Refused here because the in-place reader computes its region addresses from this pointer.
    if (target.image == nullptr)
        return false;
    InPlaceRegions regions(target.image, flags);
    return ReadBody(in, version, target, flags, regions);
}

// Walks the regions of the target's type in file order and hands each one, with its offset, size
// and mark, to the reader, which decides what becomes of the bytes. An unknown type or an index
// outside its range gives false before anything is read.
bool NativeFile::ReadBody(std::istream& in, std::int32_t version, DataFileTarget& target,
                          ModifiedFlags& flags, RegionReader& regions) {
    auto read = [&](std::uint32_t offset, std::uint32_t size, RegionMark mark) {
        regions.Read(in, offset, size, mark);
    };
    auto readProgramBank = [&](int b) {
        read(kProgramBanksOffset + b * kProgramBankSize, kProgramBankSize,
             {RegionMark::kProgramBank, b});
    };
    auto readCombiBank = [&](int b) {
        read(kCombiBanksOffset + b * kCombiBankSize, kCombiBankSize, {RegionMark::kCombiBank, b});
    };
    const RegionMark current{RegionMark::kCurrent};
    const RegionMark global{RegionMark::kGlobal};
    const RegionMark drumKits{RegionMark::kDrumKits};
    const RegionMark arpPatterns{RegionMark::kArpPatterns};
    // All song entries share one mark, matching the single element that the seq vector has by
    // default.
    const RegionMark seq{RegionMark::kSeq, 0};
    const std::int32_t index = target.index;

    switch (target.type) {
    case kDataFileAll:
        // Banks are read one at a time so that each gets its own mark, while WriteBody writes the
        // whole area in one run. The two agree as long as the area size equals the bank count
        // times the bank size.
        for (int b = 0; b < static_cast<int>(kCombiBankCount); ++b)
            readCombiBank(b);
        read(kSeqEntriesOffset, kSeqEntriesSize, seq);
        for (int b = 0; b < static_cast<int>(kProgramBankCount); ++b)
            readProgramBank(b);
        read(kDrumKitsOffset, kDrumKitsSize, drumKits);
        read(kArpPatternsOffset, kArpPatternsSize, arpPatterns);
        read(kCurrentCombiOffset, kCombiSize, current);
        read(kCurrentMultiOffset, kMultiSize, current);
        read(kCurrentProgramOffset, kProgramSize, current);
        read(kCurrentCombiRefOffset, kReferenceSize, current);
        read(kCurrentMultiRefOffset, kReferenceSize, current);
        read(kCurrentProgramRefOffset, kReferenceSize, current);
        read(kCurrentFavoriteRefOffset, kReferenceSize, current);
        read(kGlobalOffset, kGlobalSize, global);
        // These two bytes and the three after the mode byte are padding that WriteBody fills with
        // zeros; skipping them keeps the following reads in position.
        StreamIo::Skip(in, 2);
        read(kModeOffset, 1, current);
        StreamIo::Skip(in, 3);
        // The version is tested first, so below version 1 no knob bytes are read and the target
        // keeps its state. The knob state lives outside the image, so it bypasses the region
        // reader and sets its flag directly.
        if (version >= 1 && ReadKnobState(in, target))
            flags.current = 1;
        // The trailing zeros that WriteBody appends are left unread in the stream.
        return true;
    case kDataFileSelection:
        // A selection bypasses the region reader and works on the target itself, so the image is
        // required here even when the caller supplies its own reader.
        if (target.image == nullptr)
            return false;
        return ReadSelectionBody(in, version, target, flags);
    case kDataFileAllProgram:
        for (int b = 0; b < static_cast<int>(kProgramBankCount); ++b)
            readProgramBank(b);
        return true;
    case kDataFileAllCombi:
        for (int b = 0; b < static_cast<int>(kCombiBankCount); ++b)
            readCombiBank(b);
        return true;
    case kDataFileAllSeq:
        read(kSeqEntriesOffset, kSeqEntriesSize, seq);
        return true;
    case kDataFileProgramBank:
        // The destination comes from target.index; the bank letter in the header is not consulted
        // here.
        if (!InRange(index, 0, kProgramBankCount - 1))
            return false;
        readProgramBank(index);
        return true;
    case kDataFileCombiBank:
        if (!InRange(index, 0, kCombiBankCount - 1))
            return false;
        readCombiBank(index);
        return true;
    case kDataFileProgram:
        // A single program goes to the current program buffer, not into a bank, and its reference
        // follows in the order WriteBody uses.
        read(kCurrentProgramOffset, kProgramSize, current);
        read(kCurrentProgramRefOffset, kReferenceSize, current);
        return true;
    case kDataFileCombi:
        read(kCurrentCombiOffset, kCombiSize, current);
        read(kCurrentCombiRefOffset, kReferenceSize, current);
        return true;
    case kDataFileSeq:
        // Only the current multi is replaced; the song entries stay as they are.
        read(kCurrentMultiOffset, kMultiSize, current);
        read(kCurrentMultiRefOffset, kReferenceSize, current);
        return true;
    case kDataFileAllDrumKit:
        read(kDrumKitsOffset, kDrumKitsSize, drumKits);
        return true;
    case kDataFileAllArpPattern:
        read(kArpPatternsOffset, kArpPatternsSize, arpPatterns);
        return true;
    case kDataFileAllFavorites:
        read(kFavoritesOffset, kFavoritesSize, global);
        return true;
    case kDataFileDrumKit:
        if (!InRange(index, 0, kDrumKitCount - 1))
            return false;
        read(kDrumKitsOffset + index * kDrumKitSize, kDrumKitSize, drumKits);
        return true;
    case kDataFileArpPattern:
        if (!InRange(index, kFirstArpPatternNumber, kLastArpPatternNumber))
            return false;
        // Pattern numbers start at kFirstArpPatternNumber but the image area starts at slot 0, so
        // the first number must map to the start of the area.
        read(kArpPatternsOffset + (index - kFirstArpPatternNumber) * kArpPatternSize,
             kArpPatternSize, arpPatterns);
        return true;
    case kDataFileFavorite:
        // The favorite reference is marked as global here, together with the favorite, whereas the
        // all-data body marks the same bytes as current.
        read(FavoriteOffset(index), kFavoriteSize, global);
        read(kCurrentFavoriteRefOffset, kReferenceSize, global);
        return true;
    default:
        return false;
    }
}

bool NativeFile::WriteHeader(std::ostream& out, const DataFileTarget& target) {
    const std::int32_t native = NativeTypeOf(target.type);
    const DataFileKind* kind = FindDataFileKind(native);
    if (kind == nullptr)
        return false;
    // Zero-filled, so the size field at offset 4 goes out as 0. A SizeFieldPatch constructed at
    // the start of the header can fill it in after the body is written.
    std::uint8_t h[kHeaderSize] = {};
    if (native == kDataFileProgramBank) {
        if (!InRange(target.index, 0, kProgramBankCount - 1))
            return false;
        // The letter follows target.index, while WriteBody takes the bank from the current
        // program's reference in the image; they agree only if the caller sets the index to that
        // bank.
        h[24] = BankLetter(target.index, kProgramBankCount - 1);
    } else if (native == kDataFileCombiBank) {
        if (!InRange(target.index, 0, kCombiBankCount - 1))
            return false;
        h[24] = BankLetter(target.index, kCombiBankCount - 1);
    }
    std::memcpy(h, kind->tag, 4);
    StreamIo::PutBe32(h + 8, kWrittenVersion);
    std::memcpy(h + 16, kProductTag, 4);
    StreamIo::Write(out, h, sizeof h);
    return true;
}

// Sends regions straight from the image in the order ReadBody expects. Apart from the selection
// types, whatever can give false is checked before the first write, so a refusal leaves no partial
// body behind.
bool NativeFile::WriteBody(std::ostream& out, const DataFileTarget& target) {
    std::uint8_t* image = target.image;
    if (image == nullptr)
        return false;
    auto write = [&](std::uint32_t offset, std::uint32_t size) {
        WriteRegion(out, image, offset, size);
    };
    // Used for a single drum kit, arp pattern or favorite; the bank cases take their number from
    // the image instead.
    const std::int32_t index = target.index;

    switch (target.type) {
    case kDataFileAll:
        write(kCombiBanksOffset, kCombiBanksSize);
        write(kSeqEntriesOffset, kSeqEntriesSize);
        write(kProgramBanksOffset, kProgramBanksSize);
        write(kDrumKitsOffset, kDrumKitsSize);
        write(kArpPatternsOffset, kArpPatternsSize);
        write(kCurrentCombiOffset, kCombiSize);
        write(kCurrentMultiOffset, kMultiSize);
        write(kCurrentProgramOffset, kProgramSize);
        write(kCurrentCombiRefOffset, kReferenceSize);
        write(kCurrentMultiRefOffset, kReferenceSize);
        write(kCurrentProgramRefOffset, kReferenceSize);
        write(kCurrentFavoriteRefOffset, kReferenceSize);
        write(kGlobalOffset, kGlobalSize);
        StreamIo::WriteZeros(out, 2);
        write(kModeOffset, 1);
        StreamIo::WriteZeros(out, 3);
        StreamIo::Write(out, target.knobState, kKnobStateSize);
        break;
    case kDataFileSelection:
    case kDataFileVstBank:
        // Returns directly, so the trailing zeros written at the end of this method are not added
        // for selections.
        return WriteSelectionBody(out, target);
    case kDataFileAllProgram:
        write(kProgramBanksOffset, kProgramBanksSize);
        break;
    case kDataFileAllCombi:
        write(kCombiBanksOffset, kCombiBanksSize);
        break;
    case kDataFileAllSeq:
        // The current multi goes back into its song entry first, so the file
        // holds the song as it is being edited.
        if (!StoreCurrentMulti(image))
            return false;
        // The store has changed the image itself by now; a song number out of range ends the call
        // before any byte is written.
        write(kSeqEntriesOffset, kSeqEntriesSize);
        break;
    case kDataFileProgramBank: {
        // The bank written is the current program's; a current program outside
        // the user banks cannot be saved as a bank.
        const std::uint32_t bank = image[kCurrentProgramRefOffset];
        // The first byte of the reference is the bank number; being unsigned, it needs only the
        // upper bound test.
        if (bank >= kProgramBankCount)
            return false;
        write(kProgramBanksOffset + bank * kProgramBankSize, kProgramBankSize);
        break;
    }
    case kDataFileCombiBank: {
        const std::uint32_t bank = image[kCurrentCombiRefOffset];
        if (bank >= kCombiBankCount)
            return false;
        write(kCombiBanksOffset + bank * kCombiBankSize, kCombiBankSize);
        break;
    }
    case kDataFileProgram:
    case kDataFileVstProgram:
        // A chunk type has the same body as its native type, and NativeTypeOf gives it the
        // matching header tag.
        write(kCurrentProgramOffset, kProgramSize);
        write(kCurrentProgramRefOffset, kReferenceSize);
        break;
    case kDataFileCombi:
    case kDataFileVstCombi:
        write(kCurrentCombiOffset, kCombiSize);
        write(kCurrentCombiRefOffset, kReferenceSize);
        break;
    case kDataFileSeq:
    case kDataFileVstSeq:
        write(kCurrentMultiOffset, kMultiSize);
        write(kCurrentMultiRefOffset, kReferenceSize);
        break;
    case kDataFileAllDrumKit:
        write(kDrumKitsOffset, kDrumKitsSize);
        break;
    case kDataFileAllArpPattern:
        write(kArpPatternsOffset, kArpPatternsSize);
        break;
    case kDataFileAllFavorites:
        write(kFavoritesOffset, kFavoritesSize);
        break;
    case kDataFileDrumKit:
        if (!InRange(index, 0, kDrumKitCount - 1))
            return false;
        write(kDrumKitsOffset + index * kDrumKitSize, kDrumKitSize);
        break;
    case kDataFileArpPattern:
        if (!InRange(index, kFirstArpPatternNumber, kLastArpPatternNumber))
            return false;
        write(kArpPatternsOffset + (index - kFirstArpPatternNumber) * kArpPatternSize,
              kArpPatternSize);
        break;
    case kDataFileFavorite:
    case kDataFileVstFavorite:
        write(FavoriteOffset(index), kFavoriteSize);
        // This is the current reference, whichever favorite the index selected.
        write(kCurrentFavoriteRefOffset, kReferenceSize);
        break;
    default:
        return false;
    }
    StreamIo::WriteZeros(out, kTrailingZeros);
    return true;
}

bool NativeFile::StoreCurrentMulti(std::uint8_t* image) {
    // The second byte of the multi's reference holds the song number.
    const std::uint32_t song = image[kCurrentMultiRefOffset + 1];
    if (song >= kSeqEntryCount)
        return false;
    // Entries lie kSeqEntrySize apart but only kMultiSize bytes are copied, so anything an entry
    // holds beyond that stays as it was.
    std::memmove(image + kSeqEntriesOffset + song * kSeqEntrySize, image + kCurrentMultiOffset,
                 kMultiSize);
    return true;
}

// Must be constructed while the stream stands at the first byte of the block to be patched. On a
// failed stream tellp gives -1, which Run rejects.
SizeFieldPatch::SizeFieldPatch(std::ostream& out) : out_(out), start_(out.tellp()) {}

void SizeFieldPatch::Run() {
    const std::streamoff end = out_.tellp();
    // The size excludes the tag and the size field, 8 bytes together: a block from 100 to 1132
    // stores 1024 at position 104. A block too short to hold them, or too long for 32 bits, throws
    // before the stream position moves.
    if (start_ < 0 || end < start_ + 8 ||
        end - start_ - 8 > std::streamoff(std::numeric_limits<std::uint32_t>::max()))
        throw std::ios_base::failure("size field out of range");
    out_.seekp(start_ + 4);
    StreamIo::WriteBe32(out_, static_cast<std::uint32_t>(end - start_ - 8));
    // Goes back to the end so that later output follows the block instead of overwriting what
    // comes after the size field.
    out_.seekp(end);
    // Stream errors persist, so this one test covers both seeks and the write between them.
    if (!out_)
        throw std::ios_base::failure("seek failed");
}
