// Private: the tables that turn the related instrument's records into this
// instrument's layout (RelatedConversion.cpp). Field maps, default blocks and
// value maps live in RelatedRecordTables.cpp; the sample maps, which pair the
// two instruments' ROM samples, in RelatedSampleMaps.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

namespace RelatedTables {

// One run of target bytes: copied from the source at `sourceAt`, or, when
// `sourceAt` is kFromBlock, from `block` (zeros when `block` is null). The
// rows of a map follow each other without gaps in both records; source bytes
// between two rows are not used.
constexpr std::int32_t kFromBlock = -1;
struct FieldRun {
    std::uint16_t targetAt;
    std::uint16_t length;
    std::int32_t sourceAt;
    const std::uint8_t* block;
};

struct FieldMap {
    const FieldRun* runs;
    std::size_t count;
};

extern const FieldMap kProgramFieldMap; // 1496 -> 2140 bytes
extern const FieldMap kCombiFieldMap;   // 1368 -> 1980 bytes

// A category byte holds the main category in bits 0-2 (related) and the
// sub-category in bits 5-7; indexed [main][sub], the value is the new byte.
extern const std::uint8_t kProgramCategoryMap[8][8];
extern const std::uint8_t kCombiCategoryMap[8][8];

// Foot controller assignments of the global record; values past the end of
// a map become 0.
extern const std::uint8_t kFootSwitchMap[30];
extern const std::uint8_t kFootPedalMap[27];

// The runs of the related global record merged into this instrument's one.
struct GlobalRun {
    std::uint16_t targetAt;
    std::uint16_t length;
    std::uint16_t sourceAt;
};
extern const GlobalRun kGlobalRuns[];
extern const std::size_t kGlobalRunCount;

// Drum instrument category of a key, chosen by the number of its first
// sample before renumbering (signed 16-bit): the first row whose `last` is at
// least the number gives it.
struct DrumCategoryRow {
    std::int32_t last;
    std::uint8_t category; // 0 Kick, 1 Snare, 2 H.H, 3 Ride/Crash, 4 Tom, 5 Perc, 6 SFX
};
extern const DrumCategoryRow kStereoDrumCategories[]; // slot 0 stereo
extern const std::size_t kStereoDrumCategoryCount;
extern const DrumCategoryRow kMonoDrumCategories[]; // any other type
extern const std::size_t kMonoDrumCategoryCount;
constexpr std::uint8_t kDefaultDrumCategory = 0; // Kick, past the last row

// Sample maps, indexed by the related instrument's sample number. A negative
// entry of a mono map means no counterpart. In the stereo drum-sample map a
// negative entry -v means this instrument's mono drum sample v.
extern const std::int32_t kMonoMultisampleMap[360];
extern const std::int32_t kStereoMultisampleMap[1];
extern const std::int32_t kMonoDrumSampleMap[484];
extern const std::int32_t kStereoDrumSampleMap[24];

// This instrument's sample numbering: references at or past these are invalid.
constexpr std::int32_t kMonoMultisampleCount = 421;
constexpr std::int32_t kStereoMultisampleCount = 6;
constexpr std::int32_t kMonoDrumSampleCount = 890;
constexpr std::int32_t kStereoDrumSampleCount = 49;

} // namespace RelatedTables
