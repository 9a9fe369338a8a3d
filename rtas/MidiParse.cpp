/*
 * Assembles MIDI messages one byte at a time. Parse sends real-time bytes straight to their
 * handler, lets an F7 close an open system-exclusive message, and stores the other bytes it
 * accepts in the buffer. After each stored byte Dispatch checks whether the message announced by
 * the first buffer byte is complete. Delivery empties the buffer but leaves the running status, so
 * later data bytes can start another message of the same kind.
 */
#include "MidiParse.h"

MidiParse::MidiParse() = default;
MidiParse::~MidiParse() = default;

bool MidiParse::OnMidiRealtime(std::uint8_t) {
    return false;
}
bool MidiParse::OnMidiSysex(const std::uint8_t*, int) {
    return false;
}
bool MidiParse::OnMidiNoteOff(const std::uint8_t*) {
    return false;
}
bool MidiParse::OnMidiNoteOn(const std::uint8_t*) {
    return false;
}
bool MidiParse::OnMidiPolyPressure(const std::uint8_t*) {
    return false;
}
bool MidiParse::OnMidiControlChange(const std::uint8_t*) {
    return false;
}
bool MidiParse::OnMidiProgramChange(const std::uint8_t*) {
    return false;
}
bool MidiParse::OnMidiChannelPressure(const std::uint8_t*) {
    return false;
}
bool MidiParse::OnMidiPitchBend(const std::uint8_t*) {
    return false;
}
bool MidiParse::OnMidiQuarterFrame(const std::uint8_t*) {
    return false;
}
bool MidiParse::OnMidiSongPosition(const std::uint8_t*) {
    return false;
}
bool MidiParse::OnMidiSongSelect(const std::uint8_t*) {
    return false;
}
bool MidiParse::OnMidiTuneRequest(const std::uint8_t*) {
    return false;
}

bool MidiParse::Parse(const std::uint8_t* bytes, std::int16_t count) {
    bool called = false;
    bool answer = false;
    if (!bytes || count <= 0)
        return false;
    for (std::int16_t i = 0; i < count; ++i) {
        const std::uint8_t b = bytes[i];
        if (b >= 0xF8) {
            // Real-time bytes may fall between the bytes of any message; they
            // leave the message being assembled and the running status alone.
            answer = OnMidiRealtime(b);
            called = true;
            continue;
        }
        // Dispatch leaves at most 512 bytes of an open message in the buffer, so the closing F7
        // fits as the 513th.
        if (b == 0xF7 && m_count > 0 && m_buffer[0] == 0xF0) {
            m_buffer[m_count++] = b;
            answer = OnMidiSysex(m_buffer, m_count);
            called = true;
            m_count = 0;
            continue;
        }
        // A status byte drops an incomplete message without calling a handler. Channel statuses
        // (80 to EF) become the running status; the others clear it, so data bytes left over after
        // a system message are skipped.
        if (b & 0x80) {
            m_runningStatus = b <= 0xEF ? b : 0;
            m_buffer[0] = b;
            m_count = 1;
        } else {
            if (m_runningStatus == 0 && m_count == 0)
                continue;
            // With running status, 90 3C 40 delivers a note-on and empties the buffer; a following
            // 3E 40 becomes 90 3E 40 and is delivered as a second one.
            if (m_count == 0)
                m_buffer[m_count++] = m_runningStatus;
            m_buffer[m_count++] = b;
        }
        Dispatch(called, answer);
    }
    return called && answer;
}

void MidiParse::Dispatch(bool& called, bool& answer) {
    if (m_count == 0)
        return;
    const std::uint8_t status = m_buffer[0];
    // The handler gets the parser's own buffer, which later bytes overwrite, so one that needs the
    // message afterwards must copy it.
    auto deliver = [&](bool (MidiParse::*handler)(const std::uint8_t*)) {
        answer = (this->*handler)(m_buffer);
        called = true;
        m_count = 0;
    };
    // The low four bits of a channel status hold the channel, so the high four select the kind. F0
    // to F7 go on to the second switch, which needs the whole byte.
    switch (status & 0xF0) {
    case 0x80:
        if (m_count >= 3)
            deliver(&MidiParse::OnMidiNoteOff);
        return;
    case 0x90:
        if (m_count >= 3)
            deliver(&MidiParse::OnMidiNoteOn);
        return;
    case 0xA0:
        if (m_count >= 3)
            deliver(&MidiParse::OnMidiPolyPressure);
        return;
    case 0xB0:
        if (m_count >= 3)
            deliver(&MidiParse::OnMidiControlChange);
        return;
    case 0xC0:
        if (m_count >= 2)
            deliver(&MidiParse::OnMidiProgramChange);
        return;
    case 0xD0:
        if (m_count >= 2)
            deliver(&MidiParse::OnMidiChannelPressure);
        return;
    case 0xE0:
        if (m_count >= 3)
            deliver(&MidiParse::OnMidiPitchBend);
        return;
    default:
        break;
    }
    switch (status) {
    case 0xF0:
        // One byte more than fits with its F7 drops the message; the data
        // bytes after it are ignored up to the next status byte.
        if (m_count > kBufferSize - 1)
            m_count = 0;
        return;
    case 0xF1:
        if (m_count >= 2)
            deliver(&MidiParse::OnMidiQuarterFrame);
        return;
    case 0xF2:
        if (m_count >= 3)
            deliver(&MidiParse::OnMidiSongPosition);
        return;
    case 0xF3:
        if (m_count >= 2)
            deliver(&MidiParse::OnMidiSongSelect);
        return;
    case 0xF6:
        // This message has no data bytes, so it is whole once its status arrives.
        deliver(&MidiParse::OnMidiTuneRequest);
        return;
    default: // F4, F5 and an F7 that ends no system-exclusive message
        m_count = 0;
        return;
    }
}
