// The description of one MIDI port as the device list gave it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct MidiDeviceDesc {
    // 1 = a system MIDI device; 0 = no port.
    std::int32_t kind = 0;
    // The device's product name.
    std::string name;
    // For kind 1 exactly one id: the system device index.
    std::vector<std::uint32_t> ids;

    bool operator==(const MidiDeviceDesc& o) const {
        return kind == o.kind && name == o.name && ids == o.ids;
    }
    bool operator!=(const MidiDeviceDesc& o) const { return !(*this == o); }
    // Back to kind 0, no name, no ids.
    void Clear() {
        kind = 0;
        name.clear();
        ids.clear();
    }
};

constexpr std::int32_t kMidiDeviceKindSystem = 1;
