// The standalone host's VST 2 host core: a base class with one virtual handler
// per audioMaster opcode and the one-entry host-callback table that turns the
// plain audioMaster function pointer of the VST 2 interface into a call on a
// host object.
//
// The audioMaster callback may come from any thread of the plug-in; the
// handlers take no lock. The table entry is claimed and freed atomically, so
// a callback that races with the host's destruction finds either the owner
// or nobody (and then answers 0).
#pragma once

#include <cstdint>

#include "vst2/Vst2.h"

class CVSTHostImpl {
public:
    static constexpr int kCallbackEntries = 1;
    static constexpr std::intptr_t kHostVersion = 2400;

    // Takes the first free entry of the host-callback table; the index stays
    // -1 when every entry is taken (the host then has no callback).
    CVSTHostImpl();
    virtual ~CVSTHostImpl();
    CVSTHostImpl(const CVSTHostImpl&) = delete;
    CVSTHostImpl& operator=(const CVSTHostImpl&) = delete;

    // Calls the handler of the opcode; opcode 5 and every opcode above 48 answer 0.
    virtual std::intptr_t HandleAudioMaster(AEffect* effect, std::int32_t opcode,
                                            std::int32_t index, std::intptr_t value, void* ptr,
                                            float opt);

    // The trampoline of the table entry: forwards all six arguments to the
    // entry's owner, 0 when the entry is free.
    static std::intptr_t AudioMasterTrampoline0(AEffect* effect, std::int32_t opcode,
                                                std::int32_t index, std::intptr_t value, void* ptr,
                                                float opt);

    // The callback to hand to a plug-in: the trampoline of this host's entry,
    // null without an entry.
    audioMasterCallback GetCallback() const;
    int GetCallbackIndex() const { return m_callbackIndex; }

protected:
    // ---- audioMaster handlers, in opcode order (opcode 5 has none) ----------------------
    virtual std::intptr_t Automate(AEffect* effect, std::int32_t index, float value);       // 0
    virtual std::intptr_t GetHostVersion();                                                 // 1
    virtual std::intptr_t GetCurrentId(AEffect* effect);                                    // 2
    virtual std::intptr_t Idle();                                                           // 3
    virtual std::intptr_t PinConnected(std::int32_t pin, std::intptr_t isInput);            // 4
    virtual std::intptr_t WantMidi();                                                       // 6
    virtual std::intptr_t GetTime(std::intptr_t flags);                                     // 7
    virtual std::intptr_t ProcessEvents(VstEvents* events);                                 // 8
    virtual std::intptr_t SetTime(VstTimeInfo* time, std::intptr_t flags);                  // 9
    virtual std::intptr_t TempoAt(std::intptr_t sample);                                    // 10
    virtual std::intptr_t GetNumAutomatableParameters();                                    // 11
    virtual std::intptr_t GetParameterQuantization(std::int32_t index);                     // 12
    virtual std::intptr_t IOChanged();                                                      // 13
    virtual std::intptr_t NeedIdle();                                                       // 14
    virtual std::intptr_t SizeWindow(std::int32_t width, std::intptr_t height);             // 15
    virtual std::intptr_t AnswerSampleRate();                                               // 16
    virtual std::intptr_t AnswerBlockSize();                                                // 17
    virtual std::intptr_t GetInputLatency();                                                // 18
    virtual std::intptr_t GetOutputLatency();                                               // 19
    virtual std::intptr_t GetPreviousPlug(std::int32_t pin);                                // 20
    virtual std::intptr_t GetNextPlug(std::int32_t pin);                                    // 21
    virtual std::intptr_t WillReplaceOrAccumulate();                                        // 22
    virtual std::intptr_t GetCurrentProcessLevel();                                         // 23
    virtual std::intptr_t GetAutomationState();                                             // 24
    virtual std::intptr_t OfflineStart(std::int32_t index, std::intptr_t value, void* ptr); // 25
    virtual std::intptr_t OfflineRead(std::int32_t index, std::intptr_t value, void* ptr);  // 26
    virtual std::intptr_t OfflineWrite(std::int32_t index, std::intptr_t value, void* ptr); // 27
    virtual std::intptr_t OfflineGetCurrentPass();                                          // 28
    virtual std::intptr_t OfflineGetCurrentMetaPass();                                      // 29
    virtual std::intptr_t SetOutputSampleRate(float rate);                                  // 30
    virtual std::intptr_t GetOutputSpeakerArrangement();                                    // 31
    virtual std::intptr_t GetVendorString(char* text);                                      // 32
    virtual std::intptr_t GetProductString(char* text);                                     // 33
    virtual std::intptr_t GetVendorVersion();                                               // 34
    virtual std::intptr_t VendorSpecific(std::int32_t index, std::intptr_t value, void* ptr,
                                         float opt);         // 35
    virtual std::intptr_t SetIcon(void* icon);               // 36
    virtual std::intptr_t CanDo(const char* text);           // 37
    virtual std::intptr_t GetLanguage();                     // 38
    virtual std::intptr_t OpenWindow(void* window);          // 39
    virtual std::intptr_t CloseWindow(void* window);         // 40
    virtual std::intptr_t GetDirectory();                    // 41
    virtual std::intptr_t UpdateDisplay();                   // 42
    virtual std::intptr_t BeginEdit(std::int32_t index);     // 43
    virtual std::intptr_t EndEdit(std::int32_t index);       // 44
    virtual std::intptr_t OpenFileSelector(void* selector);  // 45
    virtual std::intptr_t CloseFileSelector(void* selector); // 46
    virtual std::intptr_t EditFile(void* file);              // 47
    virtual std::intptr_t GetChunkFile(void* path);          // 48

private:
    std::int32_t m_callbackIndex = -1;
};
