// Where the blocks that the copy and swap commands move lie inside a program
// (2140 bytes), combination or multi record (1980 bytes each). Offsets count
// from the start of the record and are the instrument's own layout: they are
// a format, so never change one without the instrument changing it.
#pragma once

#include <cstdint>

#include "model/MemoryImage.h"

namespace SoundBlockLayout {

constexpr std::uint32_t kProgramSize = MemoryImageLayout::kProgramSize;   // 2140
constexpr std::uint32_t kCombiSize = MemoryImageLayout::kCombiSize;       // 1980
constexpr std::uint32_t kMultiSize = MemoryImageLayout::kMultiSize;       // 1980
constexpr std::uint32_t kSeqEntrySize = MemoryImageLayout::kSeqEntrySize; // 1984
constexpr std::uint32_t kNameSize = 24;

// ---- effect slots (every record) ----------------------------------------------
constexpr std::uint32_t kInsertEffectsOffset = 24; // IFX1 to IFX5, 76 bytes each
constexpr std::uint32_t kInsertEffectsEnd = 404;
constexpr std::uint32_t kMasterEffectsOffset = 404; // MFX1, then MFX2 at 472
// The end of what command 20 takes with the master effects (both slots and
// the bytes that follow them).
constexpr std::uint32_t kMasterEffectsAreaEnd = 556;

// ---- blocks shared by every record --------------------------------------------
constexpr std::uint32_t kDrumTrackOffset = 652;
constexpr std::uint32_t kDrumTrackSize = 12;
constexpr std::uint32_t kStepSeqOffset = 664;
constexpr std::uint32_t kStepSeqSize = 572;
constexpr std::uint32_t kTempoOffset = 1236; // 16-bit little-endian, 1/100 BPM
constexpr std::uint32_t kArpCommonOffset = 1240;
constexpr std::uint32_t kArpCommonSize = 4;
constexpr std::uint32_t kArpOffset = 1244; // the program's arpeggiator; arpeggiator A
constexpr std::uint32_t kArpSize = 12;
// Tempo, common, A and B: what a whole arpeggiator copy between combinations
// and songs moves.
constexpr std::uint32_t kArpWholeOffset = 1236;
constexpr std::uint32_t kArpWholeSize = 32;

// ---- program record ---------------------------------------------------------------
constexpr std::uint32_t kDrumTrackProgramSettingsOffset = 1256;
constexpr std::uint32_t kDrumTrackProgramSettingsSize = 16;
constexpr std::uint32_t kDrumTrackProgramNumberByte = 1266;
constexpr std::uint32_t kDrumTrackProgramBankByte = 1267;
constexpr std::uint32_t kStepSeqProgramSettingsOffset = 1272;
constexpr std::uint32_t kStepSeqProgramSettingsSize = 16;
constexpr std::uint32_t kProgramKindByte = 1288;      // bits 0-2: 0 single, 1 double, 2 drums
constexpr std::uint32_t kProgramBusSelectByte = 1295; // bits 0-4
constexpr std::uint32_t kProgramCategoryByte = 1298;  // bits 0-4
constexpr std::uint8_t kDoubleProgramKind = 1;
constexpr std::uint8_t kDrumsCategory = 10;
constexpr std::uint32_t kPitchEgOffset = 1312;
constexpr std::uint32_t kPitchEgSize = 28;
constexpr std::uint32_t kCommonLfoOffset = 1340;
constexpr std::uint32_t kCommonLfoSize = 24;
constexpr std::uint32_t kOscillatorOffsets[2] = {1380, 1760};
constexpr std::uint32_t kOscillatorSize = 380;

// Inside an oscillator.
constexpr std::uint32_t kOscLfoOffsets[2] = {48, 76};
constexpr std::uint32_t kOscLfoSize = 28;
constexpr std::uint32_t kOscFilterEgOffset = 216;
constexpr std::uint32_t kOscAmpEgOffset = 280;
constexpr std::uint32_t kOscEgSize = 36;

// ---- combination and multi records ------------------------------------------------
constexpr std::uint32_t kArpBOffset = 1256;
constexpr std::uint32_t kStepSeqSourceByte = 1270; // bit 5: no timbre settings
constexpr std::uint8_t kStepSeqSourceBit = 0x20;
constexpr std::uint32_t kPartsOffset = 1276; // 16 timbres or tracks of 44 bytes
constexpr std::uint32_t kPartSize = 44;
constexpr std::uint32_t kPartCount = 16;
constexpr std::uint32_t kStepSeqTimbreSettingsOffset = 1936;
constexpr std::uint32_t kStepSeqTimbreSettingsSize = 44;

// Inside a timbre or track.
constexpr std::uint32_t kPartProgramNumberByte = 0;
constexpr std::uint32_t kPartProgramBankByte = 1;
constexpr std::uint32_t kPartChannelByte = 2; // bits 0-4; 16 the global channel
constexpr std::uint8_t kPartChannelMask = 0x1F;
constexpr std::uint8_t kGlobalChannel = 16;
constexpr std::uint32_t kPartBusSelectByte = 22; // bits 0-4
constexpr std::uint32_t kPartSwitchByte = 27;    // bit 7
constexpr std::uint32_t kPartArpUseByte = 28;    // bit 5 arpeggiator A, bit 6 arpeggiator B
constexpr std::uint8_t kPartUsesArpA = 0x20;
constexpr std::uint8_t kPartUsesArpB = 0x40;

// The drum track's own channel and the byte a multi sets to 16 when a
// program's drum track is copied into it.
constexpr std::uint32_t kDrumTrackChannelByte = 661;
constexpr std::uint32_t kDrumTrackMultiByte = 662;

// ---- sequencer entry ------------------------------------------------------------------
constexpr std::uint32_t kSeqEmptyFlagByte = MemoryImageLayout::kSeqEmptyFlagByte;
constexpr std::uint32_t kSeqTrackByte = MemoryImageLayout::kSeqTrackByte;

// ---- current song block ---------------------------------------------------------------
// Byte 1 holds, in its low five bits, the channel a timbre on the global
// channel takes when a combination becomes the song.
constexpr std::uint32_t kSongBlockChannelByte = 1;

} // namespace SoundBlockLayout
