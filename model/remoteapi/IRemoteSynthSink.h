// The observers of the remote synthesizer and the codes it fans out to them.
// Every change in the synthesizer, on whatever thread it happens, is posted to
// the synthesizer's own dispatcher as a code with one 32-bit argument and
// reaches the observers on the UI thread.
#pragma once

#include <cstdint>

#include "model/SoundRef.h"

namespace W35807 {

class IRemoteSynth;

// The notification codes and how their argument is packed.
enum SynthNotification : std::uint32_t {
    // A change on the instrument while a browse preview runs (internal):
    // selector << 16 | a << 8 | b; selector 0 mode change (b the mode),
    // selector 1 program change to {a, b}.
    kSynthBrowseInterrupt = 1,
    // Starts the current-program request timer (internal; nothing posts it).
    kSynthRequestCurrentProgram = 2,
    // Selects the sound {a, b} of a << 8 | b (internal; nothing posts it).
    kSynthSelectSound = 3,
    // connected (low byte not 0) + 256 x attempted.
    kSynthConnectionChanged = 4,
    // flag (low byte) + 256 x byte 1 + 65536 x byte 2 (nothing posts it).
    kSynthNotification5 = 5,
    kSynthMasterVolume = 6,      // volume 0 to 16383
    kSynthModeChanged = 7,       // the synth mode
    kSynthCurrentSound = 8,      // bank << 8 | number
    kSynthDataChanged = 9,       // kind << 16 | bank << 8 | index; 255 means all
    kSynthBrowseState = 10,      // browsing (0 or 1)
    kSynthMIDI = 11,             // message bytes from byte 0 on, the length in byte 3
    kSynthNotification12 = 12,   // nothing posts it
    kSynthCommandStart = 13,     // 0
    kSynthCommandEnd = 14,       // the command's result byte
    kSynthSequencerRunning = 15, // running (0 or 1)
    kSynthRealtimeControl = 16,  // parameter id << 16 | value
};

// Observer of the synthesizer. Called on the UI thread only, with the
// synthesizer's observer lock held: an observer must not add or remove
// observers from inside a call, nor block on a thread that posts to the
// synthesizer. Registered by pointer, never owned; an observer removes itself
// before it is destroyed.
class IRemoteSynthSink {
public:
    virtual ~IRemoteSynthSink() = default;
    // Code 4.
    virtual void OnConnectionChanged(IRemoteSynth* synth, bool connected, bool attempted) = 0;
    // Code 5: three bytes {flag (0 or 1), byte 1, byte 2}.
    virtual void OnNotification5(IRemoteSynth* synth, const std::uint8_t* bytes) = 0;
    // Code 6: 0 to 16383.
    virtual void OnMasterVolumeChanged(IRemoteSynth* synth, std::int32_t volume) = 0;
    // Code 7: the synth mode.
    virtual void OnModeChanged(IRemoteSynth* synth, std::int32_t mode) = 0;
    // Code 8.
    virtual void OnCurrentSoundChanged(IRemoteSynth* synth, const SoundRef* sound) = 0;
    // Code 9: kind 2 programs, 0 combinations, 4 sequencer entries, 8
    // favorites, 10 arpeggio patterns; 255 in a field means every bank or entry.
    virtual void OnDataChanged(IRemoteSynth* synth, std::int32_t kind, const SoundRef* item) = 0;
    // Code 10.
    virtual void OnBrowseStateChanged(IRemoteSynth* synth, bool browsing) = 0;
    // Code 12.
    virtual void OnNotification12(IRemoteSynth* synth, std::int32_t value) = 0;
    // Codes 13 and 14: a page command starts and ends.
    virtual void OnCommandStart(IRemoteSynth* synth) = 0;
    virtual void OnCommandEnd(IRemoteSynth* synth, bool result) = 0;
    // Code 15: the instrument's sequencer started or stopped.
    virtual void OnSequencerRunning(IRemoteSynth* synth, bool running) = 0;
    // Code 16: a real-time knob moved: parameter id << 16 | value.
    virtual void OnRealtimeControlChanged(IRemoteSynth* synth, std::int32_t packed) = 0;
};

// Observer of the short messages the instrument sends (code 11); same rules
// as IRemoteSynthSink.
class IRemoteSynthMIDISink {
public:
    virtual ~IRemoteSynthMIDISink() = default;
    // message: four bytes, the message (2 or 3 bytes) from byte 0 on and its
    // length in byte 3; length repeats byte 3.
    virtual void OnSynthMIDI(IRemoteSynth* synth, const std::uint8_t* message,
                             std::int32_t length) = 0;
};

// The plug-in object's real-time path to the host. OnRealtimeMidi is called
// directly on the MIDI link's input thread, without any lock of the
// synthesizer: it must not block.
class IRTMIDISink {
public:
    virtual ~IRTMIDISink() = default;
    virtual void OnRealtimeMidi(std::int64_t timeUs, const std::uint8_t* bytes,
                                std::uint32_t length) = 0;
    virtual void SetMidiOutToHost(bool on) = 0;
    virtual void SetValue(std::int32_t value) = 0;
};

} // namespace W35807
