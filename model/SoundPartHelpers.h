// Small lookups shared by the combination, the multi and their timbres and
// tracks: the programs that parts refer to, drum kits and their keys.
// Every read of model bytes holds the memory-image lock just for the copy.
#pragma once

#include <cstdint>

class IHostProxy;
namespace W35807 {
class ISection;
class ISoundSection;
} // namespace W35807

namespace SoundParts {

// Instrument bank (0-4, 6-16) and number of a part's program row value
// (bank position x 128 + number); false for a position above 15.
bool ProgramIndexToBank(std::int32_t index, std::int32_t& bank, std::int32_t& number);

// The 2140 bytes of the program a part's program row refers to: the current
// program when the reference names it, else the stored program; null when
// there is none.
const std::uint8_t* ReferencedProgram(IHostProxy* host, std::int32_t index);

// Program kind (0 single, 1 double, 2 drums) of a program record; -1 for null.
std::int32_t ProgramKind(const std::uint8_t* program);

// The kit a drum program plays, decoded from its own bytes (the current
// program buffer is never touched); null when it is not a drum program or the
// kit number addresses nothing.
const std::uint8_t* KitOfDrumProgram(IHostProxy* host, const std::uint8_t* program);

// Effect bus (0 to 15) of a key of a kit; 0 outside keys 0 to 127.
std::int32_t DrumKeyBus(const std::uint8_t* kit, std::int32_t key);

// The kit of an owner's drum track: null while the track is off (the switch
// row answers anything but 0) or when the 16th part plays no drum program with
// a kit of number 0-47 or 144-152.
// The program row is read from the part that owns it.
const std::uint8_t* DrumTrackKit(IHostProxy* host, W35807::ISoundSection* owner,
                                 std::int32_t switchId, std::int32_t programId);

// When the program of row programId exists and is not a drum program, writes
// the first stored drum program there (notified, not sent).
void EnsureDrumProgram(IHostProxy* host, W35807::ISoundSection* owner, std::int32_t programId);

} // namespace SoundParts
