// Private to the MIDI layer: the table of open input ports that buffer
// hand-backs are checked against.
#pragma once

#include "WinMM.h"

class MidiInPortEntry {
public:
    virtual ~MidiInPortEntry() = default;
    // Queues a prepared buffer for the port's next long message.
    virtual MMRESULT AddBuffer(MIDIHDR* header) = 0;
};

void WinMMRegisterInput(HMIDIIN handle, MidiInPortEntry* port);
void WinMMUnregisterInput(HMIDIIN handle);
