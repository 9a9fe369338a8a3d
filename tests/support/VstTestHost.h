// A VST 2 host for tests: loads a plug-in library with dlopen, finds its
// exported "main" and drives the plug-in through main, the record's dispatcher
// and its process, parameter and event entries only, as a real host does. It
// answers the plug-in's audioMaster calls with a product string and versions
// the test chooses, and records what the plug-in sends it.
//
// One host is active at a time in a process (the audioMaster entry finds it
// through a global); hosts are used from one test thread.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "vst2/Vst2.h"

namespace druve_test {

class VstTestHost {
public:
    VstTestHost();
    ~VstTestHost();
    VstTestHost(const VstTestHost&) = delete;
    VstTestHost& operator=(const VstTestHost&) = delete;

    // What the host answers.
    std::string productString = "DRUVE Test Host";
    std::string vendorString = "Test";
    std::int32_t vendorVersion = 1000;
    std::intptr_t masterVersion = 2400;

    // dlopen; false (with the loader's message in Error()) when it fails or the
    // library has no "main".
    bool Load(const std::string& path);
    // A plug-in linked into the test: its entry function stands for the
    // library's "main". False for a null entry.
    bool UseEntry(VstPluginMainProc entry);
    // dlclose; every instance must be closed before.
    void Unload();
    const std::string& Error() const { return m_error; }
    bool IsLoaded() const { return m_library != nullptr || m_main != nullptr; }

    // Calls main; the record or null.
    AEffect* Instantiate();
    // The host's start sequence: sample rate, block size, open, switch on.
    void Start(AEffect* effect, float sampleRate = 44100.0f, std::int32_t blockSize = 441);
    // Switch off and effClose; effect is invalid afterwards.
    void Close(AEffect* effect);

    std::intptr_t Dispatch(AEffect* effect, std::int32_t opcode, std::int32_t index = 0,
                           std::intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f);
    std::string DispatchText(AEffect* effect, std::int32_t opcode, std::int32_t index = 0,
                             std::intptr_t value = 0);
    // One audio block of silence in, the outputs kept for the test.
    void ProcessBlock(AEffect* effect, std::int32_t frames);
    // Short MIDI events through effProcessEvents: {status, data1, data2, deltaFrames}.
    struct ShortEvent {
        std::uint8_t status, data1, data2;
        std::int32_t deltaFrames;
    };
    std::intptr_t SendEvents(AEffect* effect, const std::vector<ShortEvent>& events);

    // What the plug-in sent.
    struct Received {
        std::int32_t opcode;
        std::int32_t index;
        std::intptr_t value;
        float opt;
    };
    std::vector<Received> Calls() const;
    int CountCalls(std::int32_t opcode) const;
    std::vector<VstMidiEvent> ReceivedMidi() const;
    std::vector<float> output[2];

private:
    static std::intptr_t Master(AEffect* effect, std::int32_t opcode, std::int32_t index,
                                std::intptr_t value, void* ptr, float opt);
    std::intptr_t Answer(std::int32_t opcode, std::int32_t index, std::intptr_t value, void* ptr,
                         float opt);

    void* m_library = nullptr;
    VstPluginMainProc m_main = nullptr;
    std::string m_error;
    mutable std::mutex m_lock;
    std::vector<Received> m_calls;
    std::vector<VstMidiEvent> m_midi;
};

} // namespace druve_test
