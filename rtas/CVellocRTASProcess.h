// One instance of the adaptor in the host: loads the configured VST module
// through the host core and passes it the host's MIDI as VST events.
//
// What stands here is the process's life (construction, loading and opening
// the module, mains on, and mains off and unloading at the end) and its MIDI
// handlers; the controls, audio, transport, state chunk and editor view build
// on it.
#pragma once

#include <cstdint>

#include "MidiParse.h"
#include "VstChildWindow.h"
#include "VstPluginHolder.h"
#include "rtas/CEffectProcess.h"
#include "vsthostimpl.h"

class CVellocRTASProcess : public CEffectProcessMIDI,
                           public CEffectProcessRTAS,
                           public MidiParse,
                           public vsthostimpl {
public:
    // The block size announced to the module.
    static constexpr std::int32_t kBlockSize = 32;
    // The chunk registration value of the adaptor's state chunk.
    static constexpr std::int32_t kChunkRegistration = -152;

    CVellocRTASProcess();
    ~CVellocRTASProcess() override;

    void InitializeVstEffect() override;
    void HandleMIDI() override;

    bool HasModule() const { return m_plugin.effect != nullptr; }
    VstPluginHolder& Plugin() { return m_plugin; }

protected:
    bool OnMidiRealtime(std::uint8_t status) override;
    bool OnMidiSysex(const std::uint8_t* message, int length) override;
    bool OnMidiNoteOff(const std::uint8_t* message) override;
    bool OnMidiNoteOn(const std::uint8_t* message) override;
    bool OnMidiPolyPressure(const std::uint8_t* message) override;
    bool OnMidiControlChange(const std::uint8_t* message) override;
    bool OnMidiProgramChange(const std::uint8_t* message) override;
    bool OnMidiChannelPressure(const std::uint8_t* message) override;
    bool OnMidiPitchBend(const std::uint8_t* message) override;

    // The sample-frame offset within the block of the MIDI being parsed.
    std::int32_t m_midiEventOffset = 0;

private:
    bool SendThree(const std::uint8_t* message);

    VstPluginHolder m_plugin;
    VstChildWindow m_childWindow;
};
