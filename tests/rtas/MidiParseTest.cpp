// The MIDI byte-stream parser: byte sequences, fed in one or more calls, and
// the messages delivered from them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "MidiParse.h"

namespace {

// Writes every delivered message as "kind XX XX ..." and answers `answer`.
class RecordingParser : public MidiParse {
public:
    std::vector<std::string> messages;
    // Returned by every handler, so a test can switch it to see what Parse passes on.
    bool answer = true;

protected:
    bool OnMidiRealtime(std::uint8_t status) override { return Record("rt", &status, 1); }
    bool OnMidiSysex(const std::uint8_t* m, int length) override {
        // Bytes are listed only for messages of up to four bytes; longer ones show just their
        // total length, as in "sysex302", which keeps the expected texts short.
        return Record("sysex" + std::to_string(length), m, length <= 4 ? length : 0);
    }
    bool OnMidiNoteOff(const std::uint8_t* m) override { return Record("off", m, 3); }
    bool OnMidiNoteOn(const std::uint8_t* m) override { return Record("on", m, 3); }
    bool OnMidiPolyPressure(const std::uint8_t* m) override { return Record("poly", m, 3); }
    bool OnMidiControlChange(const std::uint8_t* m) override { return Record("cc", m, 3); }
    bool OnMidiProgramChange(const std::uint8_t* m) override { return Record("pc", m, 2); }
    bool OnMidiChannelPressure(const std::uint8_t* m) override { return Record("at", m, 2); }
    bool OnMidiPitchBend(const std::uint8_t* m) override { return Record("bend", m, 3); }
    bool OnMidiQuarterFrame(const std::uint8_t* m) override { return Record("mtc", m, 2); }
    bool OnMidiSongPosition(const std::uint8_t* m) override { return Record("spp", m, 3); }
    bool OnMidiSongSelect(const std::uint8_t* m) override { return Record("song", m, 2); }
    bool OnMidiTuneRequest(const std::uint8_t* m) override { return Record("tune", m, 1); }

private:
    // All handlers end here, so the list holds the messages in the order of delivery, whatever
    // their kind. Here n is the number of bytes to print, which for long system-exclusive messages
    // is 0.
    bool Record(const std::string& kind, const std::uint8_t* m, int n) {
        std::string text = kind;
        for (int i = 0; i < n; ++i) {
            // Room for a space, two hex digits and the terminator.
            char hex[4];
            std::snprintf(hex, sizeof hex, " %02X", m[i]);
            text += hex;
        }
        messages.push_back(text);
        return answer;
    }
};

using Bytes = std::vector<std::uint8_t>;

// Builds a message of dataBytes + 1 bytes, or + 2 with its end byte. The mask keeps each data byte
// below 0x80, since a higher one would be read as a status byte.
Bytes Sysex(int dataBytes, bool terminated) {
    Bytes b{0xF0};
    for (int i = 0; i < dataBytes; ++i)
        b.push_back(static_cast<std::uint8_t>(i & 0x7F));
    if (terminated)
        b.push_back(0xF7);
    return b;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct Case {
    const char* name;
    std::vector<Bytes> calls; // one Parse call each
    std::vector<std::string> expected;
};

TEST(MidiParse, DeliversWholeMessagesFromByteStreams) {
    // The system-exclusive limit is tested on both sides: 511 data bytes plus start and end arrive
    // as 513 bytes, while with 512 the message is dropped and the bytes up to its end are
    // swallowed. The 3 after the end byte is ignored too, because no running status is left, and
    // the next note on is read normally.
    const std::vector<Case> cases = {
        {"running status", {{0x90, 60, 64, 62, 64}}, {"on 90 3C 40", "on 90 3E 40"}},
        {"real time between data bytes", {{0x90, 60, 0xF8, 64}}, {"rt F8", "on 90 3C 40"}},
        {"real time keeps running status",
         {{0x90, 60, 64, 0xFE, 61, 0}},
         {"on 90 3C 40", "rt FE", "on 90 3D 00"}},
        {"message over two calls", {{0x80, 60}, {0}}, {"off 80 3C 00"}},
        {"two-byte messages", {{0xC3, 5, 6, 0xD1, 100}}, {"pc C3 05", "pc C3 06", "at D1 64"}},
        {"controller, pressure, bend",
         {{0xB0, 7, 100, 0xA2, 60, 10, 0xE5, 0, 64}},
         {"cc B0 07 64", "poly A2 3C 0A", "bend E5 00 40"}},
        {"new status drops a partial message", {{0x90, 60, 0xB0, 1, 2}}, {"cc B0 01 02"}},
        {"data without any status is ignored", {{1, 2, 3, 0x90, 60, 64}}, {"on 90 3C 40"}},
        {"sysex split over two calls", {{0xF0, 0x42, 0x30}, {0x00, 0xF7}}, {"sysex5"}},
        {"sysex of 511 data bytes is delivered", {Sysex(511, true)}, {"sysex513"}},
        {"sysex of 512 data bytes is dropped, the rest ignored",
         {Concat({Sysex(512, false), {1, 2, 0xF7, 3}}), {0x90, 60, 64}},
         {"on 90 3C 40"}},
        {"sysex clears running status",
         {{0x90, 60, 64, 0xF0, 1, 0xF7, 62, 64}},
         {"on 90 3C 40", "sysex3 F0 01 F7"}},
        {"real time inside sysex", {{0xF0, 1, 0xF8, 2, 0xF7}}, {"rt F8", "sysex4 F0 01 02 F7"}},
        {"tune request alone", {{0xF6}}, {"tune F6"}},
        {"system common messages",
         {{0xF1, 0x21, 0xF2, 0x10, 0x20, 0xF3, 7}},
         {"mtc F1 21", "spp F2 10 20", "song F3 07"}},
        {"system common clears running status",
         {{0x90, 60, 64, 0xF3, 1, 62, 64}},
         {"on 90 3C 40", "song F3 01"}},
        {"undefined and stray end bytes drop",
         {{0xF4, 1, 0xF5, 2, 0xF7, 3, 0xC0, 4}},
         {"pc C0 04"}},
        {"nothing", {{}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new parser for each case, since running status and partial messages survive from one
        // call to the next and would leak into the following case.
        RecordingParser parser;
        for (const Bytes& call : c.calls)
            parser.Parse(call.data(), static_cast<std::int16_t>(call.size()));
        EXPECT_EQ(parser.messages, c.expected);
    }
}

TEST(MidiParse, AnswersTheLastHandlersAnswer) {
    RecordingParser parser;
    const Bytes noteOn{0x90, 60, 64};
    EXPECT_TRUE(parser.Parse(noteOn.data(), 3));
    parser.answer = false;
    // The message is delivered again all the same; false is just the handler's answer handed
    // through.
    EXPECT_FALSE(parser.Parse(noteOn.data(), 3));
    parser.answer = true;
    // Two bytes of a three-byte message complete nothing, so the result is false even though the
    // handlers would now answer true.
    const Bytes partial{0x90, 60};
    EXPECT_FALSE(parser.Parse(partial.data(), 2)) << "no handler called";
    EXPECT_FALSE(parser.Parse(partial.data(), 0));
    EXPECT_FALSE(parser.Parse(partial.data(), -5));
    EXPECT_FALSE(parser.Parse(nullptr, 3));
    // Only the two complete notes were recorded; the partial, empty, negative-length and null
    // calls added none.
    EXPECT_EQ(parser.messages.size(), 2u);
}

TEST(MidiParse, DefaultHandlersAnswerFalse) {
    MidiParse parser;
    // Holds a channel message, a real-time byte and a tune request, so three different default
    // handlers are reached.
    const Bytes bytes{0x90, 60, 64, 0xF8, 0xF6};
    EXPECT_FALSE(parser.Parse(bytes.data(), static_cast<std::int16_t>(bytes.size())));
}

TEST(MidiParse, LongSysexSpreadOverManyCallsArrivesWhole) {
    RecordingParser parser;
    const Bytes message = Sysex(300, true);
    // The 302 bytes make 43 calls of seven and a last one with a single byte, so the end byte
    // arrives on its own. The parser has to keep the collected bytes itself across all calls.
    for (std::size_t at = 0; at < message.size(); at += 7) {
        const std::size_t n = std::min<std::size_t>(7, message.size() - at);
        parser.Parse(message.data() + at, static_cast<std::int16_t>(n));
    }
    EXPECT_EQ(parser.messages, std::vector<std::string>{"sysex302"});
}

} // namespace
