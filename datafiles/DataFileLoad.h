// Private: the loader below LoadDataFile's copy of the image. LoadDataFile
// runs it on a private copy and commits only a complete result; the fuzz
// targets run it straight on one image they keep, so each input costs what
// its own bytes cost to read, not a copy of the whole image.
#pragma once

#include "datafiles/DataFileTypes.h"
#include "datafiles/ModifiedFlags.h"

#include <istream>

namespace DataFileLoad {

// Tries the native reader, then the VST chunk reader, then PCG, on the stream
// from where it stands, writing straight into target.image. Throws on every
// failure and leaves in the image and the flags what was read before it; on
// success target.type holds the type found and the stream stands at its start
// again. Changes the stream's exception mask.
void LoadInto(std::istream& in, DataFileTarget& target, ModifiedFlags& flags);

} // namespace DataFileLoad
