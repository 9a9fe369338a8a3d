// The layout of a drum kit (8728 bytes) and of a user arpeggio pattern (552
// bytes), as the kit and pattern commands edit them.
#pragma once

#include <cstdint>

#include "model/MemoryImage.h"

namespace DrumKitLayout {

constexpr std::uint32_t kKitSize = MemoryImageLayout::kDrumKitSize; // 8728
constexpr std::int32_t kUserKitCount =
    MemoryImageLayout::kDrumKitCount; // 0-31 bank 0, 32-47 bank 1
constexpr std::int32_t kBank1FirstKit = 32;
constexpr std::int32_t kLastSourceKit = 56; // 48 to 56 the built-in GM kits
constexpr std::uint32_t kKeysOffset = 24;   // after the 24-byte name
constexpr std::uint32_t kKeySize = 68;
constexpr std::int32_t kKeyCount = 128;
constexpr std::uint32_t kKeyBusByte = 61; // bits 0-3: the key's effect bus

} // namespace DrumKitLayout

namespace ArpPatternLayout {

constexpr std::uint32_t kPatternSize = MemoryImageLayout::kArpPatternSize; // 552
constexpr std::int32_t kFirstUserPattern =
    MemoryImageLayout::kFirstArpPatternNumber; // 0 to 4 are the instrument's presets
constexpr std::int32_t kLastUserPattern = MemoryImageLayout::kLastArpPatternNumber;
constexpr std::uint32_t kLengthByte = 25; // 1 to 64 steps
constexpr std::uint32_t kStepsOffset = 40;
constexpr std::uint32_t kStepSize = 8;
constexpr std::int32_t kStepCount = 64;

// Within a step: pitch offset, gate, velocity, byte 3, the twelve tone
// switches as a 16-bit little-endian word, and two bytes the commands keep.
constexpr std::uint32_t kStepEditedSize = 6;
// The blank step: pitch 0, gate 50, velocity 64, byte 3 0, no tones.
constexpr std::uint8_t kBlankStep[kStepEditedSize] = {0, 50, 64, 0, 0, 0};
constexpr std::uint16_t kAllTones = 0x0FFF;

} // namespace ArpPatternLayout
