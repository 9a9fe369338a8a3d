// Private: the loader below LoadDataFile's staging of the image. LoadDataFile
// runs it through an ImageStage and commits only a complete result; the fuzz
// targets and the working-copy load run it straight on one image, so each
// input costs what its own bytes cost to read.
#pragma once

#include "datafiles/DataFileTypes.h"
#include "datafiles/ModifiedFlags.h"

#include <istream>

class ImageStage;

namespace DataFileLoad {

// Tries the native reader, then the VST chunk reader, then PCG, on the stream
// from where it stands. Without a stage it writes straight into target.image
// and, on a failure, leaves in the image and the flags what was read before
// it. With one, target.image is not used: what the file holds goes into the
// stage (target.image is pointed at its copy for bodies read in place), and
// the caller commits the stage once the load has succeeded. Throws on every
// failure; on success target.type holds the type found and the stream stands
// at its start again. Changes the stream's exception mask.
void LoadInto(std::istream& in, DataFileTarget& target, ModifiedFlags& flags,
              ImageStage* stage = nullptr);

} // namespace DataFileLoad
