// The scale copy of command 32: a scale of one of 26 types into a user octave
// scale of the global block, or into the all-notes scale.
#pragma once

#include <cstdint>

#include "remote/EditTypes.h"

namespace RemoteEdit {

// type 0 equal temperament, 1 pure major, 2 pure minor (both in key 0 to 11),
// 3 to 8 the preset scales, 9 the stretch tuning, 10 to 25 user scale type -
// 10; target 0 to 15 a user scale, 16 the all-notes scale. The stretch tuning
// only goes into the all-notes scale and replaces all of it; into an octave
// scale it changes nothing (Unchanged). Every other type into the all-notes
// scale writes its 12 offsets and repeats them over all 128 notes. Refused for
// arguments out of range. The command refreshes the global section in every
// case that is not refused and sends nothing.
EditOutcome CopyScale(ByteSpan global, std::int32_t type, std::int32_t key, std::int32_t target);

// Offset of note n (0 to 11) of a pure scale in a key: ((note offset - key
// offset) x 128) / 330, divided toward zero.
std::int8_t PureScaleOffset(bool minor, std::int32_t note, std::int32_t key);

} // namespace RemoteEdit
