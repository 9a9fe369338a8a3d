// Turns a stream of MIDI bytes into complete messages and hands each to a
// handler. Running status, real-time bytes between the bytes of a message and
// system-exclusive messages spread over several calls are all understood; the
// state carries over from one call of Parse to the next.
#pragma once

#include <cstdint>

class MidiParse {
public:
    // The longest system-exclusive message delivered, F0 and F7 included.
    static constexpr int kBufferSize = 513;

    MidiParse();
    virtual ~MidiParse();

    // Feeds count bytes in order. Answers what the last handler called
    // answered, false when none was called. A count of 0 or less does nothing.
    bool Parse(const std::uint8_t* bytes, std::int16_t count);

protected:
    // One handler per kind of message; each gets the whole message and answers
    // false unless overridden. They run inside Parse, on its caller's thread.
    virtual bool OnMidiRealtime(std::uint8_t status);
    virtual bool OnMidiSysex(const std::uint8_t* message, int length); // F0 ... F7
    virtual bool OnMidiNoteOff(const std::uint8_t* message);           // 3 bytes
    virtual bool OnMidiNoteOn(const std::uint8_t* message);            // 3 bytes
    virtual bool OnMidiPolyPressure(const std::uint8_t* message);      // 3 bytes
    virtual bool OnMidiControlChange(const std::uint8_t* message);     // 3 bytes
    virtual bool OnMidiProgramChange(const std::uint8_t* message);     // 2 bytes
    virtual bool OnMidiChannelPressure(const std::uint8_t* message);   // 2 bytes
    virtual bool OnMidiPitchBend(const std::uint8_t* message);         // 3 bytes
    virtual bool OnMidiQuarterFrame(const std::uint8_t* message);      // 2 bytes
    virtual bool OnMidiSongPosition(const std::uint8_t* message);      // 3 bytes
    virtual bool OnMidiSongSelect(const std::uint8_t* message);        // 2 bytes
    virtual bool OnMidiTuneRequest(const std::uint8_t* message);       // 1 byte

private:
    // Looks at the message assembled so far and delivers it once it is whole.
    // Sets called and answer when a handler ran.
    void Dispatch(bool& called, bool& answer);

    std::uint8_t m_runningStatus = 0; // 0x80..0xEF, 0 when none
    std::uint8_t m_buffer[kBufferSize] = {};
    std::int16_t m_count = 0; // bytes in the buffer, 0 when nothing is being assembled
};
