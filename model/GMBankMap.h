// How the built-in GM program banks are made. Bank "GM" holds the 128 GM
// programs; the variation banks g(1) to g(9) hold, for each program number,
// that number's variation programs and, in every other slot, a placeholder (a
// copy of the GM program whose name begins with '*'); bank g(d) holds the GM
// drum kit programs.
#pragma once

#include <cstdint>

constexpr int kGMVariationBankCount = 9;
constexpr int kGMProgramsPerBank = 128;
constexpr int kGMVariationProgramCount = 128;
constexpr int kGMDrumKitProgramCount = 9;
// A map byte with bit 7 set marks a placeholder slot.
constexpr std::uint8_t kGMPlaceholder = 0xFF;

// 9 x 128 bytes, bank g(1) first: for each slot of a variation bank, the index
// of its program in the GM variation data (0-127), or kGMPlaceholder.
const std::uint8_t* GetGMVariationMap();
// 128 bytes: for each slot of bank g(d), the GM drum kit program (0-8).
const std::uint8_t* GetGMDrumBankMap();
