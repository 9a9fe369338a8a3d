/*
 * Builds the preset pattern records once, on the first call, and hands out a pointer into the
 * static table.
 */
#include "model/PresetArpPatterns.h"

#include <array>
#include <cstring>

namespace {

const char* const kNames[kPresetArpPatternCount] = {"UP", "DOWN", "ALT1", "ALT2", "RANDOM"};

using PatternTable = std::array<std::uint8_t, kPresetArpPatternCount * kArpPatternRecordSize>;

// Each preset is its blank-padded name followed by zero bytes.
PatternTable Build() {
    PatternTable table{};
    for (int p = 0; p < kPresetArpPatternCount; ++p) {
        std::uint8_t* record = table.data() + p * kArpPatternRecordSize;
        // The 24 blanks go in first, so UP keeps 22 of them; strlen leaves the terminator out.
        std::memset(record, ' ', 24);
        std::memcpy(record, kNames[p], std::strlen(kNames[p]));
    }
    return table;
}

} // namespace

const std::uint8_t* GetPresetArpPatterns() {
    static const PatternTable table = Build();
    return table.data();
}
