/*
 * Builds the two lookup tables for the GM banks at compile time and hands out pointers to them.
 * The variation table is derived from the per-program counts, the drum table from slot ranges, so
 * a change to either source reshapes its table with no other edit.
 */
#include "model/GMBankMap.h"

#include <array>

namespace {

// How many variation programs each GM program number has; they fill banks
// g(1) to g(n) of that number, in order. 128 in all.
constexpr std::uint8_t kVariationCounts[kGMProgramsPerBank] = {
    2, 1, 1, 1, 3, 4, 3, 1, 0, 0, 0, 1, 1, 0, 2, 0, 3, 2, 0, 2, 1, 1, 0, 0, 3, 3, 1, 2, 3, 1, 2, 1,
    0, 1, 0, 0, 0, 0, 4, 3, 1, 0, 0, 0, 0, 0, 1, 0, 2, 0, 1, 0, 1, 1, 1, 3, 1, 2, 0, 1, 1, 1, 3, 2,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 4, 0, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0,
    0, 0, 1, 0, 0, 0, 2, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 0, 2, 1, 5, 3, 5, 9, 5, 3,
};

// The drum kit program of each slot of bank g(d).
constexpr std::uint8_t DrumKitOf(int p) {
    // Slots 0 to 7 and everything from 64 up use kit 0. Below that each kit fills eight slots,
    // except that 24 alone is kit 3 and 25 to 31 are kit 4.
    if (p < 8 || p >= 64)
        return 0;
    if (p < 16)
        return 1;
    if (p < 24)
        return 2;
    if (p == 24)
        return 3;
    if (p < 32)
        return 4;
    if (p < 40)
        return 5;
    if (p < 48)
        return 6;
    if (p < 56)
        return 7;
    return 8;
}

struct VariationMap {
    std::uint8_t bytes[kGMVariationBankCount * kGMProgramsPerBank]{};
};

constexpr VariationMap BuildVariationMap() {
    VariationMap map{};
    int next = 0;
    for (int p = 0; p < kGMProgramsPerBank; ++p) {
        for (int k = 0; k < kGMVariationBankCount; ++k) {
            // Program 0 has two variations, so bytes 0 and 128 get indices 0 and 1; program 1 then
            // starts at index 2. A count above the number of banks would lose indices.
            const bool own = k < kVariationCounts[p];
            map.bytes[k * kGMProgramsPerBank + p] =
                own ? static_cast<std::uint8_t>(next + k) : kGMPlaceholder;
        }
        next += kVariationCounts[p];
    }
    return map;
}

struct DrumMap {
    std::uint8_t bytes[kGMProgramsPerBank]{};
};

constexpr DrumMap BuildDrumMap() {
    DrumMap map{};
    for (int p = 0; p < kGMProgramsPerBank; ++p)
        map.bytes[p] = DrumKitOf(p);
    return map;
}

constexpr int CountVariations() {
    int total = 0;
    for (std::uint8_t n : kVariationCounts)
        total += n;
    return total;
}
// Also keeps every index at 127 or below, clear of the placeholder bit.
static_assert(CountVariations() == kGMVariationProgramCount,
              "every variation program has one slot");

constexpr VariationMap kVariationMap = BuildVariationMap();
constexpr DrumMap kDrumMap = BuildDrumMap();

} // namespace

const std::uint8_t* GetGMVariationMap() {
    return kVariationMap.bytes;
}
const std::uint8_t* GetGMDrumBankMap() {
    return kDrumMap.bytes;
}
