// A host for plug-ins built on the RTAS kit stand-in, driving them as an RTAS
// host would: it opens a plug-in library through the kit's exports (or works
// with the adaptor linked into the test), answers the kit's questions about
// format, ports and MIDI, and records what the plug-in tells it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "rtas/IKitHost.h"
#include "rtas/KitEntryPoints.h"

// The host's drawing port: its native window and origin.
struct KitPort {
    HWND window = nullptr;
    std::int16_t v = 0;
    std::int16_t h = 0;
};

class TestKitHost : public IKitHost {
public:
    TestKitHost();
    ~TestKitHost() override;

    // ---- a plug-in library through its exports -----------------------------------------
    // dlopen of the library; false when it or one of its exports is missing.
    bool LoadLibrary(const std::string& path);
    ComponentResult OpenPlugIn(std::int32_t argument = kKitOpenArgument);
    // NewPlugIn; the group stays the library's.
    ComponentResult NewPlugIn(CProcessGroupInterface** group);
    ComponentResult ClosePlugIn();
    void UnloadLibrary();
    bool IsLoaded() const { return m_library != nullptr; }

    // For a plug-in linked into the test: the kit reports to this host.
    void Attach();
    void Detach();

    // ---- what the host tells the process -------------------------------------------------
    double sampleRate = 44100.0;
    std::int32_t inputChannels = 2;
    std::int32_t outputChannels = 2;
    bool hasSampleCount = true;
    std::uint32_t sampleCount = 0;
    bool connected = true;
    bool acceptMidiClientVersion2 = true;
    bool acceptMidiClientVersion1 = true;
    std::vector<std::uint8_t> midiPackets;                 // 14 bytes apart
    double tempo = 0.0;                                    // 0: the host says nothing
    std::int32_t meterNumerator = 0, meterDenominator = 0; // 0: nothing

    // Adds a packet of the current block.
    void AddMidiPacket(std::int32_t frameOffset, const std::vector<std::uint8_t>& bytes);

    // ---- what the plug-in told the host ---------------------------------------------------
    std::vector<std::string> events; // "touch 1", "automate 1 5", "release 1", "changed 1 5"
    std::vector<std::vector<std::uint8_t>> tokens;
    std::map<CEffectProcess*, std::uint32_t> midiNodes;
    std::vector<std::string> midiNodeNames;

    // ---- IKitHost -----------------------------------------------------------------------------
    double SampleRate(CEffectProcess* process) override;
    void NumChannels(CEffectProcess* process, std::int32_t* inputs, std::int32_t* outputs) override;
    bool SampleCount(CEffectProcess* process, std::uint32_t* count) override;
    void ControlValueChanged(CEffectProcess* process, std::int32_t control,
                             std::int32_t value) override;
    ComponentResult TouchControl(CEffectProcess* process, std::int32_t control) override;
    void AutomateControl(CEffectProcess* process, std::int32_t control,
                         std::int32_t value) override;
    ComponentResult ReleaseControl(CEffectProcess* process, std::int32_t control) override;
    bool IsConnected(CEffectProcess* process) override;
    ComponentResult DispatchToken(const void* token, std::size_t size) override;
    HWND PortNativeWindow(GrafPtr port) override;
    void PortOrigin(GrafPtr port, std::int16_t* v, std::int16_t* h) override;
    bool RegisterDirectMidiClient(CEffectProcess* process, std::int32_t version) override;
    std::uint32_t CreateMidiInputNode(CEffectProcess* process, const char* name,
                                      std::uint16_t channelMask) override;
    ComponentResult QueryMidiNode(CEffectProcess* process) override;
    const std::uint8_t* MidiPackets(CEffectProcess* process, std::int32_t* count) override;
    void MidiTempo(CEffectProcess* process, double* tempo) override;
    void MidiMeter(CEffectProcess* process, std::int32_t* numerator,
                   std::int32_t* denominator) override;

private:
    void* m_library = nullptr;
    WinPlugInOpenProc m_open = nullptr;
    NewPlugInProc m_new = nullptr;
    WinPlugInCloseProc m_close = nullptr;
    std::uint32_t m_nextNode = 1;
};
