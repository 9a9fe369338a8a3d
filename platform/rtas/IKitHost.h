// What the kit asks of the RTAS host engine on the plug-in's behalf. A host
// (the test kit host here) implements it and hands it to NewPlugIn; the kit
// keeps it for the life of the plug-in. Calls come on the thread that made
// the kit call (the host's main thread, or its audio thread while rendering).
#pragma once

#include <cstddef>
#include <cstdint>

#include "RtasKitTypes.h"
#include "win32/Win32Types.h"

class CEffectProcess;

class IKitHost {
public:
    virtual ~IKitHost() = default;

    // The process's audio format: sample rate and the main stem's channels.
    virtual double SampleRate(CEffectProcess* process) = 0;
    virtual void NumChannels(CEffectProcess* process, std::int32_t* inputs,
                             std::int32_t* outputs) = 0;
    // The host's sample counter for the process; false when it keeps none.
    virtual bool SampleCount(CEffectProcess* process, std::uint32_t* count) = 0;

    // Controls: the host learns of a value change (control numbers from 1).
    virtual void ControlValueChanged(CEffectProcess* process, std::int32_t control,
                                     std::int32_t value) = 0;
    // Automation gestures: touch, the value as automation, release.
    virtual ComponentResult TouchControl(CEffectProcess* process, std::int32_t control) = 0;
    virtual void AutomateControl(CEffectProcess* process, std::int32_t control,
                                 std::int32_t value) = 0;
    virtual ComponentResult ReleaseControl(CEffectProcess* process, std::int32_t control) = 0;
    // Whether the host listens to the process's automation at all.
    virtual bool IsConnected(CEffectProcess* process) = 0;

    // DAE: a dispatch token, handed over whole.
    virtual ComponentResult DispatchToken(const void* token, std::size_t size) = 0;

    // DigiExt: the native window of a port, and the port's origin (v, h).
    virtual HWND PortNativeWindow(GrafPtr port) = 0;
    virtual void PortOrigin(GrafPtr port, std::int16_t* v, std::int16_t* h) = 0;

    // DAE direct MIDI: a client of the given version can be registered.
    virtual bool RegisterDirectMidiClient(CEffectProcess* process, std::int32_t version) = 0;
    // Creates the process's MIDI input node; answers its id, 0 on failure.
    virtual std::uint32_t CreateMidiInputNode(CEffectProcess* process, const char* name,
                                              std::uint16_t channelMask) = 0;
    // The node's query: 0 once the node is ready.
    virtual ComponentResult QueryMidiNode(CEffectProcess* process) = 0;
    // The node's packets of the current block: count packets 14 bytes apart
    // (frame offset in bytes 0-3, byte count in 4-5, MIDI bytes from byte 8).
    virtual const std::uint8_t* MidiPackets(CEffectProcess* process, std::int32_t* count) = 0;
    // Tempo in beats per minute and meter; each leaves its arguments alone
    // when the host has nothing to say.
    virtual void MidiTempo(CEffectProcess* process, double* tempo) = 0;
    virtual void MidiMeter(CEffectProcess* process, std::int32_t* numerator,
                           std::int32_t* denominator) = 0;
};
