// Where a program's drum track settings go when the program's drum track is
// copied into a combination or multi: onto the timbre or track that plays the
// drum track.
#pragma once

#include "remote/ByteMap.h"

namespace RemoteEdit {

// From the program's 16 bytes of drum track program settings (record byte
// 1256) to the 44-byte timbre.
extern const ByteMap kDrumTrackSettingsToTimbre;

} // namespace RemoteEdit
