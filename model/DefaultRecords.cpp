/*
 * Hands out the constant default records and copies them into a fresh memory image. Sound records
 * come from the included byte tables, the others from the section classes that own them.
 * InitDefaultBlocks fills the stored items first and the edit buffers after them, because the
 * multi buffer is a copy of the finished song 0.
 */
#include "model/DefaultRecords.h"

#include <cstdint>
#include <cstring>

#include "model/CArpPatSectionImpl.h"
#include "model/CDrumKitSectionImpl.h"
#include "model/CFavoriteSectionImpl.h"
#include "model/CGlobalSectionImpl.h"
#include "model/MemoryImage.h"

namespace {

using namespace MemoryImageLayout;

// Blanks the 24 name bytes first, so a shorter name leaves no rest of an older one. Longer names
// would run into the fields behind.
void SetName(std::uint8_t* record, const char* name) {
    std::memset(record, ' ', 24);
    std::memcpy(record, name, std::strlen(name));
}

// The three sound records as the builders make them, kept as constant bytes
// so that no parameter table is touched to make the initial image.
#include "model/DefaultRecordBytes.inc"

} // namespace

const std::uint8_t* GetInitProgRecord() {
    return kInitProgBytes;
}

const std::uint8_t* GetInitCombiRecord() {
    return kInitCombiBytes;
}

const std::uint8_t* GetDefaultMultiRecord() {
    return kDefaultMultiBytes;
}

const std::uint8_t* GetDefaultGlobalBlock() {
    return CGlobalSectionImpl::DefaultBlock();
}
const std::uint8_t* GetDefaultDrumKitRecord() {
    return CDrumKitSectionImpl::DefaultRecord();
}
const std::uint8_t* GetDefaultArpPatternRecord() {
    return CArpPatSectionImpl::DefaultRecord();
}
const std::uint8_t* GetDefaultFavoriteEntry() {
    return W35807::CFavoriteSectionImpl::DefaultEntry();
}

// The image must be a writable block of the full layout size, as nothing is checked here.
int InitDefaultBlocks(std::uint8_t* image) {
    std::memcpy(image + kGlobalOffset, GetDefaultGlobalBlock(), kGlobalSize);
    for (std::uint32_t k = 0; k < kDrumKitCount; ++k) {
        std::uint8_t* kit = image + kDrumKitsOffset + kDrumKitSize * k;
        std::memcpy(kit, GetDefaultDrumKitRecord(), kDrumKitSize);
        // The three digits follow the seven letters of "Drumkit": kit 57 ends in "057".
        kit[7] = static_cast<std::uint8_t>('0' + k / 100);
        kit[8] = static_cast<std::uint8_t>('0' + k / 10 % 10);
        kit[9] = static_cast<std::uint8_t>('0' + k % 10);
    }
    for (std::uint32_t p = 0; p < kArpPatternCount; ++p) {
        std::uint8_t* pattern = image + kArpPatternsOffset + kArpPatternSize * p;
        std::memcpy(pattern, GetDefaultArpPatternRecord(), kArpPatternSize);
        // Four digits follow the eleven letters of "ArpeggioPat", so pattern 7 ends in "0007".
        pattern[11] = static_cast<std::uint8_t>('0' + p / 1000);
        pattern[12] = static_cast<std::uint8_t>('0' + p / 100 % 10);
        pattern[13] = static_cast<std::uint8_t>('0' + p / 10 % 10);
        pattern[14] = static_cast<std::uint8_t>('0' + p % 10);
    }
    // The banks lie back to back, so a single index runs through all of them.
    for (std::uint32_t i = 0; i < kProgramBankCount * kProgramsPerBank; ++i)
        std::memcpy(image + kProgramBanksOffset + kProgramSize * i, GetInitProgRecord(),
                    kProgramSize);
    for (std::uint32_t i = 0; i < kCombiBankCount * kCombisPerBank; ++i)
        std::memcpy(image + kCombiBanksOffset + kCombiSize * i, GetInitCombiRecord(), kCombiSize);
    // Songs: the multi record, then the empty flag (song 0 is in use); the
    // three bytes after the flag are kept.
    for (std::uint32_t s = 0; s < kSeqEntryCount; ++s) {
        std::uint8_t* entry = image + kSeqEntriesOffset + kSeqEntrySize * s;
        std::memcpy(entry, GetDefaultMultiRecord(), kMultiSize);
        entry[kMultiSize] = s == 0 ? 0 : 1;
    }
    // An entry starts with its multi record, whose first 24 bytes are the name. The other songs
    // keep their blank names.
    SetName(image + kSeqEntriesOffset, "NEW SONG");
    std::memcpy(image + kCurrentProgramOffset, GetInitProgRecord(), kProgramSize);
    std::memcpy(image + kCurrentCombiOffset, GetInitCombiRecord(), kCombiSize);
    // Copied from song 0 and not from the default record, so the buffer has the name "NEW SONG"
    // too; it must stay after the SetName call.
    std::memcpy(image + kCurrentMultiOffset, image + kSeqEntriesOffset, kMultiSize);
    std::memset(image + kCurrentStateOffset, 0, 32);
    // Set after the clearing above, which would otherwise wipe the mode again. 2 is program mode.
    image[kModeOffset] = 2;
    return 0;
}
