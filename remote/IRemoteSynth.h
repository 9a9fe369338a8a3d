// The instrument model as the rest of the library sees it. Its one
// implementation is the remote synthesizer, which also implements IHostProxy;
// sections that need it view their host object through this interface.
//
// This declaration holds the operations the data model calls so far; the
// remote synthesizer brings the rest.
#pragma once

#include <cstdint>
#include <vector>

#include "midi/MidiDeviceDesc.h"

class IStringConverter;

namespace W35807 {

class IBankList;
class ISection;
class ISoundSection;
class IGlobalArraySection;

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

    // The editor mode: 0 combination, 2 program, 4 sequencer, 8 favorite.
    virtual std::uint8_t GetMode() = 0;
    // Kinds 0 and 1 the combination section, 2 program play, 3 program edit,
    // 4 multi; null for any other kind.
    virtual ISoundSection* GetSoundSection(std::int32_t kind) = 0;
    // As GetSoundSection, but kinds 2 and 3 both give the program play section.
    virtual ISoundSection* GetPlaySection(std::int32_t kind) = 0;
    // The global section; never null once the synthesizer is built.
    virtual ISection* GetGlobalSection() = 0;
    // The favorite section; never null once the synthesizer is built.
    virtual IGlobalArraySection* GetFavoriteSection() = 0;
    // Kinds 0 and 1 the combination banks, 2 and 3 the program banks, 4 the
    // song list; null for any other kind.
    virtual IBankList* GetBankList(std::int32_t kind) = 0;
    // Kinds 0 and 1 the combination category lists, 2 and 3 the program
    // category lists; null for any other kind.
    virtual IBankList* GetCategoryList(std::int32_t kind) = 0;
    // Copies the three status bytes {0, 0, clock source} to out; answers out.
    virtual std::uint8_t* GetStatusBytes(std::uint8_t* out) = 0;
    // The MIDI link's current input and output port lists.
    virtual std::vector<MidiDeviceDesc>* GetMIDIInDevices() = 0;
    virtual std::vector<MidiDeviceDesc>* GetMIDIOutDevices() = 0;
    // Tells the observers that the current sound changed (notification 8).
    virtual void NotifyCurrentSound() = 0;
    // The drum kit list: the 48 user kits, then the GM kits.
    virtual IStringConverter* GetDrumKitNameConverter() = 0;
};

}  // namespace W35807
