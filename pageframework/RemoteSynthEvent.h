// One queued notification of the remote synthesizer or of a section.
#pragma once

#include <cstdint>

enum RemoteSynthEventType : std::int32_t {
    kEventConnectionChanged = 0,
    kEventNotification5 = 1,
    kEventMasterVolume = 2,
    kEventModeChanged = 3,
    kEventCurrentSound = 4,
    kEventDataChanged = 5,
    kEventBrowseState = 6,
    kEventHandler7 = 7,
    kEventNotification12 = 8,
    kEventCommandStart = 9,
    kEventCommandEnd = 10,
    kEventSequencerRunning = 11,
    kEventRealtimeControl = 12,
    kEventSectionChanged = 13,
    kEventParamInfoChanged = 14,
    kEventParamValueChanged = 15,
};

struct RemoteSynthEvent {
    std::int32_t type = 0;
    // The synthesizer for types 0 to 12, the section for 13 to 15.
    void* sender = nullptr;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;

    bool operator==(const RemoteSynthEvent& o) const {
        return type == o.type && sender == o.sender && a == o.a && b == o.b && c == o.c;
    }
};
