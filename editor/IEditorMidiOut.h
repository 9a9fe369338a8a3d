// The plug-in's path from the editor to the instrument: messages queued for
// the plug-in's MIDI thread, which sends them in order. The plug-in object
// implements it; the root screen finds it by a cast of the plug-in it was
// given, so the editor needs nothing of the plug-in's own code.
#pragma once

#include <cstdint>

class IEditorMidiOut {
public:
    virtual ~IEditorMidiOut() = default;
    // Queues one short message; callable from the editor's threads. Nothing
    // is queued while the plug-in is bypassed or has no queue.
    virtual void SendMidiToSynth(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) = 0;
};
