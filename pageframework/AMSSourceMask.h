// Which AMS sources may be chosen for each modulation-source parameter of a
// program: per parameter, 51 flags, flag i being 1 when the source at list
// position i may be chosen. Constant data made at compile time.
#pragma once

#include <array>
#include <cstdint>

struct AMSSourceMaskEntry {
    int sectionKind;
    int paramId;
    const std::uint8_t* flags; // kAMSSourceCount entries
};

constexpr int kAMSSourceCount = 51;
constexpr int kAMSSourceMaskEntryCount = 104;

// All entries (the program edit section, kind 3, in every one).
extern const std::array<AMSSourceMaskEntry, kAMSSourceMaskEntryCount> AMSSourceMaskTable;

// The entry of a parameter of the program edit section (kind 3); null for
// any other kind and for a parameter without an entry.
const AMSSourceMaskEntry* FindAMSSourceMask(int sectionKind, int paramId);
