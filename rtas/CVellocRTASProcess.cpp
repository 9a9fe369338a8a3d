#include "CVellocRTASProcess.h"

#include <string>

#include "VstAdaptorConfig.h"
#include "win32/Win32User.h"

namespace {
constexpr UINT kMessageBoxSystemModal = 0x00001000;
}

CVellocRTASProcess::CVellocRTASProcess() {
    const VstAdaptorConfig& config = AdaptorConfig();
    DefineChunk(config.typeID, config.displayName.c_str(), kChunkRegistration);
    ConfigureMIDI(1, 0xFFFF, 0);
}

CVellocRTASProcess::~CVellocRTASProcess() {
    if (m_plugin.effect) {
        MainsChanged(m_plugin, false);
        UnloadModule(m_plugin);
    }
}

void CVellocRTASProcess::InitializeVstEffect() {
    const VstAdaptorConfig& config = AdaptorConfig();
    if (!LoadModule(m_plugin, GetCallback(), config.modulePath.c_str(), "main")) {
        const std::string text = "Failed to activate this VST module\n\n" + config.displayName;
        MessageBoxA(nullptr, text.c_str(), "", kMessageBoxSystemModal);
        return;
    }
    SetSampleRate(m_plugin, static_cast<float>(static_cast<std::int32_t>(GetSampleRate())));
    SetBlockSize(m_plugin, kBlockSize);
    Open(m_plugin);
    MainsChanged(m_plugin, true);
}

// MIDI comes from the node while rendering, not through the kit's MIDI call.
void CVellocRTASProcess::HandleMIDI() {}

bool CVellocRTASProcess::SendThree(const std::uint8_t* message) {
    SendMidiEvent(m_plugin, m_midiEventOffset, message[0], message[1], message[2]);
    return true;
}

bool CVellocRTASProcess::OnMidiRealtime(std::uint8_t status) {
    SendMidiEvent(m_plugin, m_midiEventOffset, status, 0, 0);
    return true;
}

bool CVellocRTASProcess::OnMidiSysex(const std::uint8_t* message, int length) {
    SendSysexEvent(m_plugin, m_midiEventOffset, message, length);
    return true;
}

bool CVellocRTASProcess::OnMidiNoteOff(const std::uint8_t* message) {
    return SendThree(message);
}
bool CVellocRTASProcess::OnMidiNoteOn(const std::uint8_t* message) {
    return SendThree(message);
}
bool CVellocRTASProcess::OnMidiPolyPressure(const std::uint8_t* message) {
    return SendThree(message);
}
bool CVellocRTASProcess::OnMidiControlChange(const std::uint8_t* message) {
    return SendThree(message);
}
bool CVellocRTASProcess::OnMidiPitchBend(const std::uint8_t* message) {
    return SendThree(message);
}

bool CVellocRTASProcess::OnMidiProgramChange(const std::uint8_t* message) {
    SendMidiEvent(m_plugin, m_midiEventOffset, message[0], message[1], 0);
    return true;
}

bool CVellocRTASProcess::OnMidiChannelPressure(const std::uint8_t* message) {
    SendMidiEvent(m_plugin, m_midiEventOffset, message[0], message[1], 0);
    return true;
}
