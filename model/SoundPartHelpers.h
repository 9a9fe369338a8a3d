// Small lookups of the timbres and tracks: the program a part refers to, its
// kind, its drum kit and the effect buses of the kit's keys. Every read of
// model bytes holds the memory-image lock just for the copy.
#pragma once

#include <cstdint>

class IHostProxy;

namespace SoundParts {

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

// Whether at least one of the kit's 128 keys plays through the bus; false
// without a kit.
bool KitUsesBus(const std::uint8_t* kit, std::int32_t bus);

} // namespace SoundParts
