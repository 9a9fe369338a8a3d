// The MIDI byte-stream parser on arbitrary host MIDI, cut into calls of
// Parse at the places the input's first byte chooses. Every delivered message
// is checked against what its kind must look like.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "MidiParse.h"

namespace {

// Overrides the parser's handlers so that each delivery is tested on the spot. They answer true,
// but the harness looks only at the checks, not at what Parse returns.
class CheckingParser : public MidiParse {
protected:
    bool OnMidiRealtime(std::uint8_t status) override {
        Check(status >= 0xF8);
        return true;
    }
    bool OnMidiSysex(const std::uint8_t* message, int length) override {
        Check(length >= 2 && length <= kBufferSize && message[0] == 0xF0 &&
              message[length - 1] == 0xF7);
        // Between F0 and F7 there may be data bytes only: a real-time byte has to be delivered
        // apart, and another status byte has to end the message.
        for (int i = 1; i < length - 1; ++i)
            Check(message[i] < 0x80);
        return true;
    }
    bool OnMidiNoteOff(const std::uint8_t* m) override { return Channel(m, 0x80, 3); }
    bool OnMidiNoteOn(const std::uint8_t* m) override { return Channel(m, 0x90, 3); }
    bool OnMidiPolyPressure(const std::uint8_t* m) override { return Channel(m, 0xA0, 3); }
    bool OnMidiControlChange(const std::uint8_t* m) override { return Channel(m, 0xB0, 3); }
    bool OnMidiProgramChange(const std::uint8_t* m) override { return Channel(m, 0xC0, 2); }
    bool OnMidiChannelPressure(const std::uint8_t* m) override { return Channel(m, 0xD0, 2); }
    bool OnMidiPitchBend(const std::uint8_t* m) override { return Channel(m, 0xE0, 3); }
    bool OnMidiQuarterFrame(const std::uint8_t* m) override { return Common(m, 0xF1, 2); }
    bool OnMidiSongPosition(const std::uint8_t* m) override { return Common(m, 0xF2, 3); }
    bool OnMidiSongSelect(const std::uint8_t* m) override { return Common(m, 0xF3, 2); }
    bool OnMidiTuneRequest(const std::uint8_t* m) override { return Common(m, 0xF6, 1); }

private:
    // Aborting makes a broken rule show up as a crash, which the fuzzer records with its input.
    static void Check(bool ok) {
        if (!ok)
            std::abort();
    }
    // Compares the high four bits only, as the channel in the low four may be anything.
    static bool Channel(const std::uint8_t* m, std::uint8_t kind, int length) {
        Check((m[0] & 0xF0) == kind);
        for (int i = 1; i < length; ++i)
            Check(m[i] < 0x80);
        return true;
    }
    static bool Common(const std::uint8_t* m, std::uint8_t status, int length) {
        Check(m[0] == status);
        for (int i = 1; i < length; ++i)
            Check(m[i] < 0x80);
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The slice is 1 to 64 bytes long, so the count fits the 16-bit parameter. A first byte of 66
    // gives 1 + 2 = 3, and eight MIDI bytes are then fed as 3, 3 and 2.
    const std::size_t slice = 1 + data[0] % 64;
    // One parser serves all slices of an input, so messages cut between calls are tested; a new
    // one per input keeps runs repeatable.
    CheckingParser parser;
    for (std::size_t at = 1; at < size; at += slice) {
        const std::size_t n = size - at < slice ? size - at : slice;
        parser.Parse(data + at, static_cast<std::int16_t>(n));
    }
    return 0;
}
