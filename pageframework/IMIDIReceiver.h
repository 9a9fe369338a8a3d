// Receiver of the MIDI messages that the editor shows (the on-screen keyboard,
// wheels and MIDI activity of the pages). Called on the editor's idle thread.
#pragma once

#include <cstdint>

class IMIDIReceiver {
public:
    virtual ~IMIDIReceiver() = default;
    virtual void OnMIDIMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) = 0;
};
