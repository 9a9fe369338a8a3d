// The two port interfaces the link reaches the instrument through, and the
// callback that receives input.
#pragma once

#include <cstdint>
#include <vector>

#include "midi/MidiDeviceDesc.h"
#include "winmm/WinMM.h"

class IMIDIIn;

// Receiver of an input port. Called on the port's driver thread: must not block
// it for long, and must give buffers back from another thread.
class IMIDIInCallback {
public:
    virtual ~IMIDIInCallback() = default;
    // One short message; time in microseconds on the base timeGetTime() x 1000.
    virtual void OnShortMessage(IMIDIIn* port, std::int64_t timeUs, const std::uint8_t* bytes,
                                std::uint32_t length) = 0;
    // The contents of one filled system-exclusive buffer (a message may span buffers).
    virtual void OnLongMessage(IMIDIIn* port, std::int64_t timeUs, const std::uint8_t* data,
                               std::uint32_t count) = 0;
    // The buffer is the receiver's to give back to the driver with midiInAddBuffer.
    virtual void OnBufferDone(IMIDIIn* port, HMIDIIN handle, MIDIHDR* header) = 0;
};

class IMIDIIn {
public:
    virtual ~IMIDIIn() = default;
    // The list becomes one entry per input device: {1, product name, {index}}.
    virtual void Enumerate(std::vector<MidiDeviceDesc>& list) = 0;
    // Opens the device only while the description still matches it.
    virtual bool Open(const MidiDeviceDesc* desc, IMIDIInCallback* receiver,
                      std::uint32_t bufferCount, std::uint32_t bufferSize) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() = 0;
};

class IMIDIOut {
public:
    virtual ~IMIDIOut() = default;
    virtual void Enumerate(std::vector<MidiDeviceDesc>& list) = 0;
    virtual bool Open(const MidiDeviceDesc* desc, std::uint32_t bufferCount,
                      std::uint32_t bufferSize) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() = 0;
    // Does not block; false when closed or refused.
    virtual bool SendShort(const std::uint8_t* bytes, std::uint32_t length) = 0;
    // Blocks until the driver is done with the bytes or the time-out passes
    // (false). INFINITE waits without limit.
    virtual bool SendLong(const std::uint8_t* data, std::uint32_t length,
                          std::uint32_t timeoutMs) = 0;
    // Cuts short what the port is sending (a SendLong or SendShort then
    // fails) and gives back every buffer the driver holds; the port stays open.
    virtual void Abort() = 0;
};

// New, closed ports; null when memory runs out. While any port object exists the
// timer resolution is raised to its finest.
IMIDIIn* CreateMIDIInMM();
IMIDIOut* CreateMIDIOutMM();
