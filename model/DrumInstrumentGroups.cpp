/*
 * Finds the program that the drum track plays, follows it to its drum kit, and searches the kit's
 * key records for the keys of an instrument group. GetToneRowKit joins the first two steps, and
 * its result, null included, can go straight into FindDrumGroupKeys. The twelve instruments share
 * seven groups, 0 to 6, so two instruments such as "Snare 1" and "Snare 2" lead to the same keys.
 */
#include "model/DrumInstrumentGroups.h"

#include "model/ISection.h"
#include "model/MemoryImageLock.h"
#include "model/SoundReferences.h"
#include "model/remoteapi/IRemoteSynth.h"

const DrumInstrumentCategory DrumInstrumentCategories[kDrumInstrumentCount] = {
    {"Kick", 0}, {"Snare 1", 1}, {"Snare 2", 1}, {"H.H Close", 2}, {"H.H Open", 2}, {"Crash", 3},
    {"Ride", 3}, {"Tom L", 4},   {"Tom H", 4},   {"Perc 1", 5},    {"Perc 2", 5},   {"SFX", 6},
};

namespace {
// In key record k of a kit: the assign switch (bit 0) at 89 + 68k, the
// instrument group right after it.
constexpr std::uint32_t kKeySwitchOffset = 89;
constexpr std::uint32_t kKeyRecordSize = 68;
// Outside the key range 0 to 127, so it can't be mistaken for a found key.
constexpr std::uint8_t kNoKey = 0xFF;

// A program row packs bank and number as bank * 128 + number: 441 gives bank 3, number 57.
SoundRef SplitProgram(std::int32_t value) {
    return {static_cast<std::uint8_t>(value / 128), static_cast<std::uint8_t>(value % 128)};
}

// The 16th part's program row belongs to that part, not to the owner's own
// table, so it is read from the section that owns the id.
std::int32_t PartValue(W35807::ISoundSection* owner, std::int32_t id) {
    W35807::ISection* part = owner->FindSubSection(id, nullptr);
    return part != nullptr ? part->GetValue(id) : 0;
}
} // namespace

const DrumInstrumentCategory* GetDrumInstrumentCategory(std::int32_t i) {
    return i >= 0 && i < kDrumInstrumentCount ? &DrumInstrumentCategories[i] : nullptr;
}

std::int32_t GetDrumInstrumentGroup(std::int32_t i) {
    return i >= 0 && i < kDrumInstrumentCount ? DrumInstrumentCategories[i].group : -1;
}

SoundRef GetDrumTrackProgram(W35807::IRemoteSynth* synth, std::int32_t mode) {
    if (synth == nullptr)
        return kNoSoundRef;
    W35807::ISoundSection* section = synth->GetSoundSection(mode);
    if (section == nullptr)
        return kNoSoundRef;
    switch (mode) {
    case 0:
        // A value other than 0 in this row means that no drum track program is reported; the
        // multi's row 0x000B works the same way.
        if (section->GetValue(0x010E) != 0)
            return kNoSoundRef;
        return SplitProgram(PartValue(section, 0x1800));
    case 2: {
        const std::int32_t value = section->GetValue(0x0900);
        const std::int32_t bank = (value >> 7) & 0x1FF;
        const std::int32_t number = value & 0x7F;
        // Only this mode checks that the sound can be found before it answers.
        if (FindStoredSound(synth, 2, bank, number) == nullptr)
            return kNoSoundRef;
        return {static_cast<std::uint8_t>(bank), static_cast<std::uint8_t>(number)};
    }
    case 4:
        if (section->GetValue(0x000B) != 0)
            return kNoSoundRef;
        return SplitProgram(PartValue(section, 0x1700));
    default:
        return kNoSoundRef;
    }
}

const std::uint8_t* GetToneRowKit(W35807::IRemoteSynth* synth, std::int32_t mode) {
    const SoundRef ref = GetDrumTrackProgram(synth, mode);
    if (ref == kNoSoundRef)
        return nullptr;
    return FindProgramDrumKit(synth, ref.bank, ref.number);
}

// Returns the first and last key assigned to the group and the one nearest to the given key. A
// negative key asks for the range alone and leaves nearest at kNoKey, as does a group without
// keys.
DrumKeyRange FindDrumGroupKeys(const std::uint8_t* kit, std::int32_t group, std::int32_t key) {
    DrumKeyRange range{group, kNoKey, kNoKey, kNoKey};
    if (kit == nullptr)
        return range;
    std::int32_t below = -1;
    std::int32_t above = -1;
    bool exact = false;
    {
        // Held for the whole scan so that the records are read as one state; the choice below
        // needs only local values.
        MemoryImageGuard guard(MemoryImageLock());
        for (std::int32_t k = 0; k < 128; ++k) {
            const std::uint8_t* record =
                kit + kKeySwitchOffset + static_cast<std::size_t>(k) * kKeyRecordSize;
            if ((record[0] & 0x01) == 0 || record[1] != group)
                continue;
            if (range.first == kNoKey)
                range.first = static_cast<std::uint8_t>(k);
            range.last = static_cast<std::uint8_t>(k);
            // The scan can't stop at an exact match, because the last key of the group may still
            // follow.
            if (key < 0 || exact)
                continue;
            if (k == key) {
                exact = true;
                range.nearest = static_cast<std::uint8_t>(k);
            } else if (k < key) {
                // Keys rise, so the latest one below is the closest, while above keeps only the
                // first one met.
                below = k;
            } else if (above == -1) {
                above = k;
            }
        }
    }
    if (key >= 0 && !exact) {
        if (below >= 0 && above < 0)
            range.nearest = static_cast<std::uint8_t>(below);
        else if (above >= 0 && below < 0)
            range.nearest = static_cast<std::uint8_t>(above);
        else if (below >= 0 && above >= 0)
            range.nearest = static_cast<std::uint8_t>(above - key > key - below ? below : above);
    }
    return range;
}
