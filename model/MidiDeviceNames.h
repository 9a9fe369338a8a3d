// The MIDI ports of the synthesizer's link and the labels under which the
// editor shows and saves them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "midi/MidiDeviceDesc.h"

namespace W35807 {
class IRemoteSynth;
}

std::int32_t GetMidiInDeviceCount(W35807::IRemoteSynth* synth);
std::int32_t GetMidiOutDeviceCount(W35807::IRemoteSynth* synth);
// The device name of port `index`; "" outside the list.
std::string GetMidiInDeviceName(W35807::IRemoteSynth* synth, std::int32_t index);
std::string GetMidiOutDeviceName(W35807::IRemoteSynth* synth, std::int32_t index);
// The label of a port of the list: "USB-MIDI" for a system port, followed by
// " #n" (its place among the list's system ports, from 1) when the list has
// more than one; "Unknown" for another kind; "" when the port is not in the
// list.
std::string MakeUniqueMidiDeviceName(const std::vector<MidiDeviceDesc>& devices,
                                     const MidiDeviceDesc& device);
