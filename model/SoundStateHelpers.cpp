/*
 * Handles tempo, drum-track and arpeggiator state along two routes. For the current mode, a table
 * maps the mode to parameter ids, and values go through the section that GetPlaySection gives for
 * it. For favorites, the current entry leads to a stored sound, whose bytes are read directly at
 * fixed offsets. The caller's section pointer is cleared before the first early return, so it ends
 * up either null or the current mode's section.
 */
#include "model/SoundStateHelpers.h"

#include <algorithm>
#include <cstring>

#include "model/ISection.h"
#include "model/ISound.h"
#include "model/MemoryImageLock.h"
#include "model/SoundReferences.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace {

constexpr std::int32_t kFavoriteMode = 8;
// Offsets into the stored sound's bytes; the same ones serve whether the favorite names a
// combination or a program.
constexpr std::uint32_t kTempoOffset = 1236;
constexpr std::uint32_t kDrumTrackByte = 655;
constexpr std::uint8_t kDrumTrackBit = 0x10;
constexpr std::uint32_t kArpeggiatorByte = 1240;
constexpr std::uint8_t kArpeggiatorBit = 0x01;

struct ModeParams {
    std::int32_t tempo;
    std::int32_t drumTrackSwitch;
    std::int32_t drumPattern;
};

// By mode: -1 where the mode has no such parameter.
ModeParams ParamsOf(std::int32_t mode) {
    switch (mode) {
    case 0:
        return {0x200, 0x50A, 0x501};
    // Modes 1 and 3 share the tempo id of modes 0 and 2 but have no drum-track ids, so each field
    // needs its own test for -1.
    case 1:
        return {0x200, -1, -1};
    case 2:
        return {0x600, 0x20A, 0x201};
    case 3:
        return {0x600, -1, -1};
    case 4:
        return {0x2301, 0x40A, 0x401};
    default:
        return {-1, -1, -1};
    }
}

// The current favorite's sound and entry; null sound when either is missing.
W35807::ISound* FavoriteSound(W35807::IRemoteSynth* synth, std::uint8_t* firstByte,
                              bool* hasEntry) {
    *hasEntry = false;
    W35807::IGlobalArraySection* favorites =
        synth != nullptr ? synth->GetFavoriteSection() : nullptr;
    const std::uint8_t* entry = favorites != nullptr ? favorites->GetCurrentEntry() : nullptr;
    if (entry == nullptr)
        return nullptr;
    *hasEntry = true;
    {
        MemoryImageGuard guard(MemoryImageLock());
        *firstByte = entry[0];
    }
    return FindFavoriteSound(synth, entry, true);
}

bool FavoriteBit(W35807::IRemoteSynth* synth, std::uint32_t offset, std::uint8_t bit) {
    std::uint8_t external = 0;
    bool hasEntry = false;
    W35807::ISound* sound = FavoriteSound(synth, &external, &hasEntry);
    if (sound == nullptr || external != 0)
        return false;
    std::uint8_t b = 0;
    return sound->Read(&b, offset, 1) == 1 && (b & bit) != 0;
}

} // namespace

std::int32_t GetTempoParamId(W35807::IRemoteSynth* synth, W35807::ISection** section) {
    if (section != nullptr)
        *section = nullptr;
    if (synth == nullptr)
        return -1;
    const std::int32_t mode = synth->GetMode();
    // ParamsOf would give -1 for this mode as well; leaving early also keeps the section null.
    if (mode == kFavoriteMode)
        return -1;
    if (section != nullptr)
        *section = synth->GetPlaySection(mode);
    // The id depends on the mode alone, so it can be valid while the section is null; callers must
    // check both.
    return ParamsOf(mode).tempo;
}

std::int32_t GetTempo(W35807::IRemoteSynth* synth) {
    W35807::ISection* section = nullptr;
    const std::int32_t id = GetTempoParamId(synth, &section);
    if (id < 0 || section == nullptr)
        return -1;
    return section->GetValue(id);
}

void SetTempo(W35807::IRemoteSynth* synth, std::int32_t tempo) {
    W35807::ISection* section = nullptr;
    const std::int32_t id = GetTempoParamId(synth, &section);
    if (id < 0 || section == nullptr)
        return;
    section->SetValue(id, std::max(std::min(tempo, kMaxTempo), kMinTempo));
}

std::int32_t GetFavoriteTempo(W35807::IRemoteSynth* synth) {
    std::uint8_t external = 0;
    bool hasEntry = false;
    W35807::ISound* sound = FavoriteSound(synth, &external, &hasEntry);
    // Must be tested before the sound, because a null sound alone does not tell a missing entry
    // from an entry whose sound is missing.
    if (!hasEntry)
        return kMinTempo;
    std::uint8_t bytes[2] = {};
    if (sound == nullptr || sound->Read(bytes, kTempoOffset, 2) != 2)
        return 8000;
    // Low byte first: 0xE0, 0x2E gives 224 + 46 * 256 = 12000, which is 120 beats per minute. The
    // stored value is not limited to the tempo range here.
    return bytes[0] | (bytes[1] << 8);
}

std::int32_t GetDrumTrackSwitchParam(W35807::IRemoteSynth* synth, W35807::ISection** section) {
    if (section != nullptr)
        *section = nullptr;
    if (synth == nullptr)
        return -1;
    const std::int32_t mode = synth->GetMode();
    W35807::ISection* play = synth->GetPlaySection(mode);
    if (section != nullptr)
        *section = play;
    const std::int32_t id = ParamsOf(mode).drumTrackSwitch;
    // Unlike GetTempoParamId, withholds the id when there is no play section, so a non-negative
    // result means the section is there too.
    return play != nullptr ? id : -1;
}

bool IsDrumPatternSelected(W35807::IRemoteSynth* synth, W35807::ISection** section) {
    if (section != nullptr)
        *section = nullptr;
    if (synth == nullptr)
        return true;
    const std::int32_t mode = synth->GetMode();
    W35807::ISection* play = synth->GetPlaySection(mode);
    if (section != nullptr)
        *section = play;
    const std::int32_t id = ParamsOf(mode).drumPattern;
    // Comes before the section test, so a mode without a pattern parameter answers true even when
    // its section is null.
    if (id < 0)
        return true;
    return play != nullptr && play->GetValue(id) != 0;
}

bool IsFavoriteDrumTrackOn(W35807::IRemoteSynth* synth) {
    return FavoriteBit(synth, kDrumTrackByte, kDrumTrackBit);
}

bool IsFavoriteArpeggiatorOn(W35807::IRemoteSynth* synth) {
    return FavoriteBit(synth, kArpeggiatorByte, kArpeggiatorBit);
}

bool IsSynthStatusActive(W35807::IRemoteSynth* synth) {
    if (synth == nullptr)
        return false;
    std::uint8_t status[3] = {};
    synth->GetStatusBytes(status);
    return status[2] == 1 || status[2] == 2;
}
