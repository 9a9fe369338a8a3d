// The twelve drum instruments (tone rows) of a drum track with their
// instrument groups, the drum track's program and kit, and the search of a
// kit for the keys of one group.
#pragma once

#include <cstdint>

#include "model/SoundRef.h"

namespace W35807 {
class IRemoteSynth;
}

struct DrumInstrumentCategory {
    const char* name;
    std::int32_t group;
};

constexpr int kDrumInstrumentCount = 12;
extern const DrumInstrumentCategory DrumInstrumentCategories[kDrumInstrumentCount];

// The keys of one group in a kit; 0xFF in a key field means none.
struct DrumKeyRange {
    std::int32_t group;
    std::uint8_t first;
    std::uint8_t last;
    std::uint8_t nearest;
};

// Row i of the table; null outside 0-11.
const DrumInstrumentCategory* GetDrumInstrumentCategory(std::int32_t i);
// The group of row i; -1 outside 0-11.
std::int32_t GetDrumInstrumentGroup(std::int32_t i);
// The drum track's program in mode 0 (timbre 16), 2 (parameter 0x0900, only
// when the program bank list has it) or 4 (track 16); {255, 255} when the
// drum track is off, in other modes or without the section.
SoundRef GetDrumTrackProgram(W35807::IRemoteSynth* synth, std::int32_t mode);
// The kit of the drum track's program: a user kit of the memory image or a
// built-in GM kit; null when the program is missing or not a drum program,
// or its kit number is not 0-47 or 144-152.
const std::uint8_t* GetToneRowKit(W35807::IRemoteSynth* synth, std::int32_t mode);
// The first and last assigned keys of the group in the kit and, when key is
// 0 or more, the one nearest to key (a tie goes to the higher key).
DrumKeyRange FindDrumGroupKeys(const std::uint8_t* kit, std::int32_t group, std::int32_t key);
