// The system back end (ALSA sequencer and JACK ports through RtMidi) lives in
// a library of its own, loaded on first use: a host that only scans or loads
// the plug-in never maps RtMidi, JACK or ALSA. The library hands out one table
// of entry points; the devices it lists are used through their interfaces.
#pragma once

#include <memory>
#include <vector>

#include "WinMMPorts.h"

namespace winmm_detail {

// Raised whenever the table or the device interfaces change shape, so that a
// library of another build is refused rather than called.
constexpr int kSystemBackEndVersion = 3;

struct SystemBackEnd {
    int version;
    void (*appendInputs)(std::vector<std::shared_ptr<InputDevice>>& list);
    void (*appendOutputs)(std::vector<std::shared_ptr<OutputDevice>>& list);
    // Keeps the JACK client library from printing to the host's terminal.
    void (*silence)();
    // Lets go of what the listings keep between calls (the JACK client with
    // its threads and descriptors, the sequencer's listing objects); the next
    // listing makes them again. Open ports are not touched.
    void (*releaseListings)();
    // Called just before the library is unloaded, when no user of the MIDI
    // ports is left: frees what the library keeps for its life and answers
    // true, or answers false and frees nothing while a device it made, a port
    // or a request to the MIDI server still runs its code (the library then
    // stays loaded).
    bool (*unload)();
};

// The library's file name. A binary of the build tree loads it from the tree's
// "druve" folder; an installed one from "druve" beside its own folder (the
// plug-in in lib/vst, the adaptor in lib/rtas) or from lib/druve above it (the
// program in bin).
constexpr char kSystemBackEndLibrary[] = "libdruve-system-midi.so";
// The C symbol of the entry that answers the table.
constexpr char kSystemBackEndEntry[] = "DruveSystemMidiBackEnd";

} // namespace winmm_detail
