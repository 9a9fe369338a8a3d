// The nine built-in GM drum kits, 8728 bytes each in the drum kit layout
// (24-character name, then 128 key blocks of 68 bytes), one after another.
#pragma once

#include <cstdint>

constexpr int kGMDrumKitCount = 9;
constexpr std::uint32_t kGMDrumKitSize = 8728;

// The first kit; the table is constant and lives as long as the process.
const std::uint8_t* GetGMDrumKits();
