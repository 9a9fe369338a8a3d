/*
 * Answers how many MIDI ports a synthesizer's link offers and what each is called, and builds the
 * label for one port. The count and name queries treat a null synth or a null list as having no
 * ports, so callers get 0 or an empty text. The label is worked out from the whole list passed in.
 */
#include "model/MidiDeviceNames.h"

#include "model/remoteapi/IRemoteSynth.h"

namespace {

std::string NameAt(const std::vector<MidiDeviceDesc>* list, std::int32_t index) {
    if (list == nullptr)
        return std::string();
    // Work on a copy: the link rebuilds its lists when it opens its ports.
    const std::vector<MidiDeviceDesc> devices = *list;
    // Tested against the copy, since the list may have shrunk after the caller asked for its
    // count.
    if (index < 0 || static_cast<std::size_t>(index) >= devices.size())
        return std::string();
    return devices[static_cast<std::size_t>(index)].name;
}

std::int32_t CountOf(const std::vector<MidiDeviceDesc>* list) {
    return list != nullptr ? static_cast<std::int32_t>(list->size()) : 0;
}

} // namespace

std::int32_t GetMidiInDeviceCount(W35807::IRemoteSynth* synth) {
    return synth != nullptr ? CountOf(synth->GetMIDIInDevices()) : 0;
}

std::int32_t GetMidiOutDeviceCount(W35807::IRemoteSynth* synth) {
    return synth != nullptr ? CountOf(synth->GetMIDIOutDevices()) : 0;
}

std::string GetMidiInDeviceName(W35807::IRemoteSynth* synth, std::int32_t index) {
    return synth != nullptr ? NameAt(synth->GetMIDIInDevices(), index) : std::string();
}

std::string GetMidiOutDeviceName(W35807::IRemoteSynth* synth, std::int32_t index) {
    return synth != nullptr ? NameAt(synth->GetMIDIOutDevices(), index) : std::string();
}

std::string MakeUniqueMidiDeviceName(const std::vector<MidiDeviceDesc>& devices,
                                     const MidiDeviceDesc& device) {
    std::int32_t count = 0;
    for (const MidiDeviceDesc& d : devices)
        if (d.kind == device.kind)
            ++count;
    // Counts the ports of the same kind ahead of this one, so the second of three system ports
    // becomes "USB-MIDI #2".
    std::int32_t before = 0;
    for (const MidiDeviceDesc& d : devices) {
        if (d == device) {
            if (d.kind != kMidiDeviceKindSystem)
                return "Unknown";
            std::string name = "USB-MIDI";
            if (count > 1)
                name += " #" + std::to_string(before + 1);
            return name;
        }
        if (d.kind == device.kind)
            ++before;
    }
    return std::string();
}
