// The seam through which the PCG reader and writer join the loader, saver and
// sniffers. Until they are installed, no stream is recognised as PCG and a
// PCG save fails.
#pragma once

#include "datafiles/ModifiedFlags.h"

#include <cstdint>
#include <istream>
#include <ostream>

struct PcgHooks {
    // Whether the stream, from its position, starts a PCG file: true with
    // code 4 for this instrument, 2 for the related instrument. May leave the
    // stream anywhere.
    bool (*sniff)(std::istream& in, int& code);
    // Reads the stream, from its current position to its end, as one PCG
    // file into the image, marking what changed. No exception leaves it.
    bool (*import)(std::istream& in, std::uint8_t* image, ModifiedFlags& flags);
    // Writes the image as a PCG file of data type 22 into an empty stream.
    bool (*exportPcg)(std::ostream& out, std::uint8_t* image, std::int32_t type);
};

// Installs the hooks (or removes them with null). Call at start-up, before any
// load or save; the hooks must stay valid while installed.
void SetPcgHooks(const PcgHooks* hooks);
const PcgHooks* GetPcgHooks();
