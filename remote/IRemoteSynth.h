// The instrument model as the rest of the library sees it. Its one
// implementation is the remote synthesizer, which also implements IHostProxy;
// sections that need it view their host object through this interface.
//
// This declaration holds the operations the data model calls so far; the
// remote synthesizer brings the rest.
#pragma once

#include <cstdint>

namespace W35807 {

class IRemoteSynth {
public:
    virtual ~IRemoteSynth() = default;
    // Reports a real-time knob to the observers (and so to the host as
    // automation): notification 16 with (id << 16) | (value & 0xFFFF).
    virtual void NotifyRealtimeControl(std::int32_t id, std::int32_t value) = 0;
    // Passes the switch to the plug-in's real-time MIDI sink, when one is registered.
    virtual void SetMidiOutToHost(bool on) = 0;
    // Makes the MIDI link ignore program changes of the sequencer tracks.
    virtual void SetIgnoreTrackProgramChanges(bool on) = 0;
};

}  // namespace W35807
