// The five built-in arpeggio patterns "UP", "DOWN", "ALT1", "ALT2" and
// "RANDOM": 552-byte pattern records, one after another.
#pragma once

#include <cstdint>

constexpr int kPresetArpPatternCount = 5;
constexpr std::uint32_t kArpPatternRecordSize = 552;

// The first record; constant, lives as long as the process.
const std::uint8_t* GetPresetArpPatterns();
