// Conversion of the related instrument's records into this instrument's
// layout, for the PCG reader.
#include "datafiles/ImportPcg.h"

#include "datafiles/PcgFormat.h"
#include "datafiles/RelatedTables.h"
#include "model/MemoryImage.h"

#include <cstring>

namespace {

namespace F = PcgFormat;
namespace L = MemoryImageLayout;
namespace T = RelatedTables;

const char* const kRelatedSizeError = "[Import PCG] bravanta: invalid data size";
const char* const kRelatedCombiSizeError = "[Import PCG] Bravanta: invalid data size";
const char* const kTargetSizeError = "[Import PCG] DRUVE: invalid data size";

// Builds a record from its field map. The runs must cover the target without
// gaps and use the source up to its last byte; otherwise the map itself is
// wrong and the conversion fails with the messages given.
std::vector<std::uint8_t> ApplyFieldMap(const std::vector<std::uint8_t>& source,
                                        const T::FieldMap& map, std::size_t targetSize,
                                        const char* sourceError) {
    std::vector<std::uint8_t> target(targetSize, 0);
    // Doubles as the place where the next run must start, so one comparison catches both a gap and
    // an overlap between target runs.
    std::size_t written = 0; // target bytes filled so far
    std::size_t used = 0;    // source bytes passed so far, the unused ones included
    for (std::size_t i = 0; i < map.count; ++i) {
        const T::FieldRun& run = map.runs[i];
        if (run.targetAt != written || written + run.length > targetSize)
            throw ImportPcgError(kTargetSizeError);
        if (run.sourceAt == T::kFromBlock) {
            if (run.block != nullptr)
                std::memcpy(target.data() + written, run.block, run.length);
        } else {
            const std::size_t at = static_cast<std::size_t>(run.sourceAt);
            // A run may skip source bytes but not go back. In the program map one run ends at 654
            // and the next starts at 658, which passes; a start of 650 would throw.
            if (at < used || at + run.length > source.size())
                throw ImportPcgError(sourceError);
            std::memcpy(target.data() + written, source.data() + at, run.length);
            used = at + run.length;
        }
        written += run.length;
    }
    // The last source run has to end exactly at the record's end, as 736 + 760 = 1496 does for
    // programs, so bytes can be dropped between runs but not after the last.
    if (used != source.size())
        throw ImportPcgError(sourceError);
    if (written != targetSize)
        throw ImportPcgError(kTargetSizeError);
    return target;
}

// Both indexes are cut to 0 to 7, so no byte can leave the table; bits 3 and 4 are dropped.
// Program byte 0x66 is main 6, sub 3 and becomes 3.
std::uint8_t MapCategory(const std::uint8_t (&map)[8][8], std::uint8_t old) {
    return map[old & 0x07][old >> 5];
}

// Bits 2 to 4: the related instrument's resolutions sit two steps lower.
void ShiftArpResolution(std::uint8_t& b) {
    // The sum can reach 9, so it is masked again before it goes back, or it would spill into bit
    // 5. 0x0D holds resolution 3, which becomes 5 and gives 0x15.
    const unsigned resolution = ((b >> 2) & 0x07) + 2;
    b = static_cast<std::uint8_t>((b & ~0x1Cu) | ((resolution & 0x07) << 2));
}

// Sample references: type byte at offset 1, 16-bit little-endian number at 2.
std::uint16_t GetNumber(const std::uint8_t* ref) {
    return static_cast<std::uint16_t>(ref[2] | ref[3] << 8);
}

void SetReference(std::uint8_t* ref, std::uint8_t type, std::int32_t number) {
    ref[1] = type;
    ref[2] = static_cast<std::uint8_t>(number);
    ref[3] = static_cast<std::uint8_t>(number >> 8);
}

// Answers -1 past the end as well, so callers treat a number outside the map like an entry without
// a counterpart.
template <std::size_t N> std::int32_t Lookup(const std::int32_t (&map)[N], std::uint32_t number) {
    return number < N ? map[number] : -1;
}

// Rewrites the reference in place. A mono or stereo reference keeps its type, and one without a
// valid target ends at number 0; an unknown type becomes mono 0.
void MapMultisample(std::uint8_t* ref) {
    const std::uint8_t type = ref[1];
    const std::uint16_t number = GetNumber(ref);
    if (type == 0) {
        const std::int32_t v = Lookup(T::kMonoMultisampleMap, number);
        if (v >= 0 && v < T::kMonoMultisampleCount) {
            SetReference(ref, 0, v);
            return;
        }
    } else if (type == 1) {
        const std::int32_t v = Lookup(T::kStereoMultisampleMap, number);
        if (v >= 0 && v < T::kStereoMultisampleCount) {
            SetReference(ref, 1, v);
            return;
        }
    }
    SetReference(ref, type == 1 ? 1 : 0, 0);
}

void MapDrumSample(std::uint8_t* ref) {
    const std::uint8_t type = ref[1];
    const std::uint16_t number = GetNumber(ref);
    if (type == 0) {
        const std::int32_t v = Lookup(T::kMonoDrumSampleMap, number);
        if (v >= 0 && v < T::kMonoDrumSampleCount) {
            SetReference(ref, 0, v);
            return;
        }
    } else if (type == 1 && number < sizeof T::kStereoDrumSampleMap / sizeof(std::int32_t)) {
        // Indexed directly, after the bound check above, because Lookup's -1 would read as mono
        // sample 1 here.
        const std::int32_t v = T::kStereoDrumSampleMap[number];
        // A stereo sample may turn into a mono one, so the type byte changes as well: entry -5
        // gives type 0, number 5.
        if (v < 0 && -v < T::kMonoDrumSampleCount) {
            SetReference(ref, 0, -v);
            return;
        }
        if (v >= 0 && v < T::kStereoDrumSampleCount) {
            SetReference(ref, 1, v);
            return;
        }
    }
    // Keeps only the low bit of the type, so the result is mono or stereo whatever came in: 2
    // becomes 0, 3 becomes 1.
    SetReference(ref, type & 1, 0);
}

std::uint8_t DrumCategory(const std::uint8_t* slot0) {
    // The cast turns 0xFFFF into -1, which the first row takes in. Stereo number 12 passes the
    // rows ending at -1, 3 and 10 and stops at 18, category 4; stereo 30 passes every row and gets
    // the default.
    const std::int32_t number = static_cast<std::int16_t>(GetNumber(slot0));
    const bool stereo = slot0[1] == 1;
    const T::DrumCategoryRow* rows = stereo ? T::kStereoDrumCategories : T::kMonoDrumCategories;
    const std::size_t count = stereo ? T::kStereoDrumCategoryCount : T::kMonoDrumCategoryCount;
    for (std::size_t i = 0; i < count; ++i)
        if (number <= rows[i].last)
            return rows[i].category;
    return T::kDefaultDrumCategory;
}

// Program layout (this instrument).
constexpr std::size_t kInsertEffects[] = {88, 164, 240, 316, 392};
constexpr std::size_t kMasterEffects[] = {468, 536};
constexpr std::uint8_t kLastEffectType = 134;
constexpr std::uint8_t kOutputOff = 7;
constexpr std::size_t kProgramArpByte = 1246;
constexpr std::size_t kOscModeByte = 1288;
constexpr std::uint8_t kOscModeDrums = 2;
constexpr std::size_t kBusSelectByte = 1295;
constexpr std::uint8_t kBusOff = 12;
constexpr std::size_t kProgramCategoryByte = 1298;
constexpr std::size_t kOscillators = 1380;
constexpr std::size_t kOscillatorSize = 380;
constexpr std::size_t kMultisampleRefSize = 8;

// Combination layout.
constexpr std::size_t kCombiArpBytes[] = {1246, 1258};
constexpr std::size_t kCombiCategoryByte = 1268;
constexpr std::size_t kTimbres = 1276;
constexpr std::size_t kTimbreSize = 44;
constexpr std::size_t kTimbreCount = 16;
constexpr std::uint8_t kBankU = 4;

// Drum kit layout.
constexpr std::size_t kKeys = 24;
constexpr std::size_t kKeySize = 68;
constexpr std::size_t kKeyCount = 128;
// Four slots take bytes 0 to 47 of a key, clear of the category at byte 66.
constexpr std::size_t kDrumSlotSize = 12;
constexpr std::size_t kKeyCategoryByte = 66;

// Global layout.
constexpr std::size_t kFootSwitchByte = 6;
constexpr std::size_t kFootPedalByte = 7;
constexpr std::size_t kRelatedFootSwitchByte = 7;
constexpr std::size_t kRelatedFootPedalByte = 8;

} // namespace

// Gives an empty vector for a source of the wrong size, while a mismatch in the field map throws.
// The value changes after the map use offsets of the new layout, so they have to follow it.
std::vector<std::uint8_t> ImportPcg::ConvertProgramRecord(const std::vector<std::uint8_t>& source) {
    if (source.size() != F::kRelatedProgramSize)
        return {};
    std::vector<std::uint8_t> r =
        ApplyFieldMap(source, T::kProgramFieldMap, L::kProgramSize, kRelatedSizeError);

    r[kProgramCategoryByte] = MapCategory(T::kProgramCategoryMap, r[kProgramCategoryByte]);
    ShiftArpResolution(r[kProgramArpByte]);
    // Effect types this instrument lacks become "No Effect"; an insert
    // effect's output other than L/R is switched off.
    for (std::size_t slot : kInsertEffects) {
        if (r[slot] > kLastEffectType)
            r[slot] = 0;
        // The low four bits hold the output; the upper four are kept, so 0x32 becomes 0x37 and
        // 0x30 stays.
        if ((r[slot + 5] & 0x0F) != 0)
            r[slot + 5] = static_cast<std::uint8_t>((r[slot + 5] & 0xF0) | kOutputOff);
    }
    for (std::size_t slot : kMasterEffects)
        if (r[slot] > kLastEffectType)
            r[slot] = 0;
    // Bus select: L/R and IFX1 to IFX5 stay, the rest becomes Off.
    if ((r[kBusSelectByte] & 0x1F) > 5)
        r[kBusSelectByte] = static_cast<std::uint8_t>((r[kBusSelectByte] & 0xE0) | kBusOff);
    // In Drums mode oscillator 0's first reference names the drum kit, not a
    // multisample, and stays.
    const bool drums = (r[kOscModeByte] & 0x07) == kOscModeDrums;
    for (std::size_t k = 0; k < 2; ++k)
        for (std::size_t j = 0; j < 4; ++j) {
            // Just this one of the eight references is left out; the other seven are still mapped
            // in Drums mode.
            if (drums && k == 0 && j == 0)
                continue;
            MapMultisample(r.data() + kOscillators + kOscillatorSize * k + kMultisampleRefSize * j);
        }
    return r;
}

std::vector<std::uint8_t> ImportPcg::ConvertCombiRecord(const std::vector<std::uint8_t>& source) {
    if (source.size() != F::kRelatedCombiSize)
        return {};
    std::vector<std::uint8_t> r =
        ApplyFieldMap(source, T::kCombiFieldMap, L::kCombiSize, kRelatedCombiSizeError);
    for (std::size_t at : kCombiArpBytes)
        ShiftArpResolution(r[at]);
    r[kCombiCategoryByte] = MapCategory(T::kCombiCategoryMap, r[kCombiCategoryByte]);
    // The related programs are stored in bank U, so timbres follow them there.
    for (std::size_t t = 0; t < kTimbreCount; ++t) {
        // The bank is byte 1 of a timbre. Values 0 to 3 become 4; 4 and above are left alone.
        std::uint8_t& bank = r[kTimbres + kTimbreSize * t + 1];
        if (bank <= 3)
            bank = kBankU;
    }
    return r;
}

std::vector<std::uint8_t> ImportPcg::ConvertDrumKitRecord(const std::vector<std::uint8_t>& source) {
    if (source.size() != F::kRelatedDrumKitSize)
        return {};
    std::vector<std::uint8_t> r = source;
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        std::uint8_t* key = r.data() + kKeys + kKeySize * i;
        // Has to be worked out before the loop below renumbers slot 0, because the category rows
        // are in the old numbers.
        const std::uint8_t category = DrumCategory(key);
        for (std::size_t j = 0; j < 4; ++j)
            MapDrumSample(key + kDrumSlotSize * j);
        key[kKeyCategoryByte] = category;
    }
    return r;
}

std::vector<std::uint8_t>
ImportPcg::ConvertArpPatternRecord(const std::vector<std::uint8_t>& source) {
    if (source.size() != F::kRelatedArpPatternSize)
        return {};
    // Bytes past the source's 424 stay zero; the copy needs kArpPatternSize to be no less than
    // that.
    std::vector<std::uint8_t> r(L::kArpPatternSize, 0);
    std::memcpy(r.data(), source.data(), source.size());
    return r;
}

// Merges into a record the caller already holds, where the other converters return a new one:
// bytes that no run or map below touches keep their values, and a wrong size on either side leaves
// the record unchanged.
void ImportPcg::ConvertGlobalRecord(const std::vector<std::uint8_t>& source,
                                    std::vector<std::uint8_t>& record) {
    if (source.size() != F::kRelatedGlobalSize || record.size() != L::kGlobalSize)
        return;
    for (std::size_t i = 0; i < T::kGlobalRunCount; ++i) {
        const T::GlobalRun& run = T::kGlobalRuns[i];
        std::memcpy(record.data() + run.targetAt, source.data() + run.sourceAt, run.length);
    }
    const std::uint8_t sw = source[kRelatedFootSwitchByte];
    // Each table entry is one byte, so sizeof is the number of entries. Switch value 16 becomes
    // 18; 30 and above become 0.
    record[kFootSwitchByte] = sw < sizeof T::kFootSwitchMap ? T::kFootSwitchMap[sw] : 0;
    const std::uint8_t pedal = source[kRelatedFootPedalByte];
    record[kFootPedalByte] = pedal < sizeof T::kFootPedalMap ? T::kFootPedalMap[pedal] : 0;
}
