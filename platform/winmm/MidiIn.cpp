#include "WinMM.h"
#include "WinMMPorts.h"

#include <mutex>
#include <unordered_map>

namespace {
std::mutex gPortsMutex;
std::unordered_map<HMIDIIN, MidiInPortEntry*>& Ports() {
    static std::unordered_map<HMIDIIN, MidiInPortEntry*> ports;
    return ports;
}
}  // namespace

void WinMMRegisterInput(HMIDIIN handle, MidiInPortEntry* port) {
    std::lock_guard<std::mutex> lock(gPortsMutex);
    Ports()[handle] = port;
}

void WinMMUnregisterInput(HMIDIIN handle) {
    std::lock_guard<std::mutex> lock(gPortsMutex);
    Ports().erase(handle);
}

MMRESULT midiInAddBuffer(HMIDIIN handle, MIDIHDR* header, UINT headerSize) {
    if (!header || headerSize < sizeof(MIDIHDR)) return MMSYSERR_INVALPARAM;
    std::lock_guard<std::mutex> lock(gPortsMutex);
    auto it = Ports().find(handle);
    if (it == Ports().end()) return MMSYSERR_INVALHANDLE;
    return it->second->AddBuffer(header);
}
