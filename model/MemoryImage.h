// Layout of the memory image: the editor's copy of the instrument's memory,
// one contiguous block of bytes in the instrument's own layout. The regions
// follow each other without gaps in the order below. Data files, state chunks
// and dumps copy these regions byte for byte, so the offsets are a file format:
// never reorder or resize them.
#pragma once

#include <cstdint>

namespace MemoryImageLayout {

// The whole image.
constexpr std::uint32_t kSize = 3382418;

// Global settings; the 64 favorites of 16 bytes lie inside them.
constexpr std::uint32_t kGlobalOffset = 0;
constexpr std::uint32_t kGlobalSize = 6012;
constexpr std::uint32_t kFavoritesOffsetInGlobal = 4944;
constexpr std::uint32_t kFavoritesOffset = kGlobalOffset + kFavoritesOffsetInGlobal;
constexpr std::uint32_t kFavoriteSize = 16;
constexpr std::uint32_t kFavoriteCount = 64;
constexpr std::uint32_t kFavoritesSize = kFavoriteSize * kFavoriteCount;

// User drum kits 0 to 47.
constexpr std::uint32_t kDrumKitsOffset = 6012;
constexpr std::uint32_t kDrumKitSize = 8728;
constexpr std::uint32_t kDrumKitCount = 48;
constexpr std::uint32_t kDrumKitsSize = kDrumKitSize * kDrumKitCount;

// User arpeggio patterns; pattern number p (5 to 1032) is record p - 5.
constexpr std::uint32_t kArpPatternsOffset = 424956;
constexpr std::uint32_t kArpPatternSize = 552;
constexpr std::uint32_t kArpPatternCount = 1028;
constexpr std::uint32_t kFirstArpPatternNumber = 5;
constexpr std::uint32_t kLastArpPatternNumber = kFirstArpPatternNumber + kArpPatternCount - 1;
constexpr std::uint32_t kArpPatternsSize = kArpPatternSize * kArpPatternCount;

// Program banks A, B, C, D, U (0 to 4), 128 programs each.
constexpr std::uint32_t kProgramBanksOffset = 992412;
constexpr std::uint32_t kProgramSize = 2140;
constexpr std::uint32_t kProgramsPerBank = 128;
constexpr std::uint32_t kProgramBankCount = 5;
constexpr std::uint32_t kProgramBankSize = kProgramSize * kProgramsPerBank;
constexpr std::uint32_t kProgramBanksSize = kProgramBankSize * kProgramBankCount;

// Combination banks A, B, U (0 to 2), 128 combinations each.
constexpr std::uint32_t kCombiBanksOffset = 2362012;
constexpr std::uint32_t kCombiSize = 1980;
constexpr std::uint32_t kCombisPerBank = 128;
constexpr std::uint32_t kCombiBankCount = 3;
constexpr std::uint32_t kCombiBankSize = kCombiSize * kCombisPerBank;
constexpr std::uint32_t kCombiBanksSize = kCombiBankSize * kCombiBankCount;

// Sequencer entries (songs): the 1980-byte multi record, then the empty flag,
// the current track (low four bits) and two reserved bytes.
constexpr std::uint32_t kSeqEntriesOffset = 3122332;
constexpr std::uint32_t kMultiSize = 1980;
constexpr std::uint32_t kSeqEntrySize = 1984;
constexpr std::uint32_t kSeqEmptyFlagByte = kMultiSize; // not 0: the entry holds no song
constexpr std::uint32_t kSeqTrackByte = kMultiSize + 1; // bits 0-3: the entry's current track
constexpr std::uint32_t kSeqEntryCount = 128;
constexpr std::uint32_t kSeqEntriesSize = kSeqEntrySize * kSeqEntryCount;

// Edit buffers.
constexpr std::uint32_t kCurrentProgramOffset = 3376284;
constexpr std::uint32_t kCurrentCombiOffset = 3378424;
constexpr std::uint32_t kCurrentMultiOffset = 3380404;

// The current-state block: four 8-byte references, the mode byte and one
// spare byte.
constexpr std::uint32_t kCurrentStateOffset = 3382384;
constexpr std::uint32_t kCurrentStateSize = 34;
constexpr std::uint32_t kReferenceSize = 8;
constexpr std::uint32_t kCurrentProgramRefOffset = 3382384; // byte 0: the program's bank
constexpr std::uint32_t kCurrentCombiRefOffset = 3382392;   // byte 0: the combination's bank
constexpr std::uint32_t kCurrentMultiRefOffset = 3382400;   // byte 1: the current song number
constexpr std::uint32_t kCurrentFavoriteRefOffset = 3382408;
constexpr std::uint32_t kModeOffset = 3382416; // the instrument's mode (SynthMode)

static_assert(kDrumKitsOffset == kGlobalOffset + kGlobalSize);
static_assert(kArpPatternsOffset == kDrumKitsOffset + kDrumKitsSize);
static_assert(kProgramBanksOffset == kArpPatternsOffset + kArpPatternsSize);
static_assert(kCombiBanksOffset == kProgramBanksOffset + kProgramBanksSize);
static_assert(kSeqEntriesOffset == kCombiBanksOffset + kCombiBanksSize);
static_assert(kCurrentProgramOffset == kSeqEntriesOffset + kSeqEntriesSize);
static_assert(kCurrentCombiOffset == kCurrentProgramOffset + kProgramSize);
static_assert(kCurrentMultiOffset == kCurrentCombiOffset + kCombiSize);
static_assert(kCurrentStateOffset == kCurrentMultiOffset + kMultiSize);
static_assert(kCurrentCombiRefOffset == kCurrentProgramRefOffset + kReferenceSize);
static_assert(kCurrentMultiRefOffset == kCurrentCombiRefOffset + kReferenceSize);
static_assert(kCurrentFavoriteRefOffset == kCurrentMultiRefOffset + kReferenceSize);
static_assert(kModeOffset == kCurrentFavoriteRefOffset + kReferenceSize);
static_assert(kSize == kCurrentStateOffset + kCurrentStateSize);
static_assert(kFavoritesOffsetInGlobal + kFavoritesSize <= kGlobalSize);

} // namespace MemoryImageLayout
