// The instrument's built-in sample name tables: the forms of their records
// and the tables themselves. The tables are constant data, one family per
// source file; the names are 24 characters, blank-padded.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr std::size_t kRomNameLength = 24;

// A stereo sample: drum samples of the drum kits, multisamples of the
// program oscillators.
struct RomStereoSampleRecord {
    const char* name;   // 24 characters
    std::int32_t value; // how many start offsets the sample offers
    std::uint8_t flag;  // not 0: the sample cannot be reversed
    std::uint8_t reserved[3];
};

// A mono drum sample of the drum kits.
struct RomMonoDrumSampleRecord {
    std::int16_t waveIndex; // index into the wave records; negative for none
    std::uint8_t reserved;
    std::uint8_t value; // how many start offsets the sample offers
    char name[kRomNameLength];
    std::uint8_t more[4];
};

// A mono multisample of the program oscillators: a run of wave-list entries.
struct RomMonoMultisampleRecord {
    std::uint16_t firstWaveListEntry;
    std::uint8_t waveListEntryCount;
    std::uint8_t value;
    char name[kRomNameLength];
};

// One entry of a multisample's wave list; a negative index ends the list.
struct RomWaveListEntry {
    std::int16_t waveIndex;
    std::uint8_t more[18];
};

// One wave; bit 0 of byte 7 is its flag (the wave cannot be reversed).
struct RomWaveRecord {
    std::uint8_t bytes[64];
};

static_assert(sizeof(RomMonoDrumSampleRecord) == 32, "mono drum sample record size");
static_assert(sizeof(RomMonoMultisampleRecord) == 28, "mono multisample record size");
static_assert(sizeof(RomWaveListEntry) == 20, "wave list entry size");
static_assert(sizeof(RomWaveRecord) == 64, "wave record size");

constexpr int kRomStereoDrumSampleCount = 49;
constexpr int kRomStereoMultisampleCount = 6;
constexpr int kRomMonoDrumSampleCount = 890;
constexpr int kRomMonoMultisampleCount = 421;
extern const int kRomWaveListEntryCount;
extern const int kRomWaveRecordCount;

extern const RomStereoSampleRecord kRomStereoDrumSamples[kRomStereoDrumSampleCount];
extern const RomStereoSampleRecord kRomStereoMultisamples[kRomStereoMultisampleCount];
extern const RomMonoDrumSampleRecord kRomMonoDrumSamples[kRomMonoDrumSampleCount];
extern const RomMonoMultisampleRecord kRomMonoMultisamples[kRomMonoMultisampleCount];
extern const RomWaveListEntry kRomWaveListEntries[];
extern const RomWaveRecord kRomWaveRecords[];

// Builders for the data files: names are blank-padded (or cut) to 24
// characters.
namespace rom_detail {
template <std::size_t N>
constexpr void CopyName(char (&to)[kRomNameLength], const char (&from)[N]) {
    std::size_t i = 0;
    for (; i < kRomNameLength && i + 1 < N; ++i)
        to[i] = from[i];
    for (; i < kRomNameLength; ++i)
        to[i] = ' ';
}
} // namespace rom_detail

template <std::size_t N>
constexpr RomMonoDrumSampleRecord MonoDrumSample(std::int16_t waveIndex, std::uint8_t value,
                                                 const char (&name)[N]) {
    RomMonoDrumSampleRecord r{};
    r.waveIndex = waveIndex;
    r.value = value;
    rom_detail::CopyName(r.name, name);
    return r;
}

template <std::size_t N>
constexpr RomMonoMultisampleRecord MonoMultisample(std::uint16_t firstEntry,
                                                   std::uint8_t entryCount, std::uint8_t value,
                                                   const char (&name)[N]) {
    RomMonoMultisampleRecord r{};
    r.firstWaveListEntry = firstEntry;
    r.waveListEntryCount = entryCount;
    r.value = value;
    rom_detail::CopyName(r.name, name);
    return r;
}
