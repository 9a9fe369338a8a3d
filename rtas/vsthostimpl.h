// The adaptor's VST 2 host core: a base class with one virtual handler per
// audioMaster opcode, a table of 32 trampolines that turn the plain
// audioMaster function pointer of the VST 2 interface into a call on an
// instance, the module loader with its checks, and one-line senders for the
// dispatcher opcodes the adaptor uses.
//
// The audioMaster callback may come from any thread of the module; the
// handlers take no lock. The trampoline table is claimed and released with
// atomic operations, so an instance can be built or destroyed while another
// instance's module calls its host.
#pragma once

#include <cstdint>
#include <string>

#include "VstPluginHolder.h"
#include "vst2/Vst2.h"

class vsthostimpl {
public:
    static constexpr int kCallbackSlots = 32;
    static constexpr std::intptr_t kHostVersion = 2300;

    // Claims the first free slot of the trampoline table (index -1 when all
    // 32 are taken: the instance then has no callback and loads nothing).
    vsthostimpl();
    virtual ~vsthostimpl();
    vsthostimpl(const vsthostimpl&) = delete;
    vsthostimpl& operator=(const vsthostimpl&) = delete;

    // Calls the handler of the opcode; opcode 5 and every opcode above 48 answer 0.
    virtual std::intptr_t HandleAudioMaster(AEffect* effect, std::int32_t opcode,
                                            std::int32_t index, std::intptr_t value, void* ptr,
                                            float opt);

    // The trampoline of this instance's slot; null without a slot.
    audioMasterCallback GetCallback() const;
    int GetCallbackIndex() const { return m_callbackIndex; }

    // ---- loader ------------------------------------------------------------------------
    // Loads the library at path, calls its entry with the callback, checks the
    // record it answers and the effect record it leads to. Sends nothing
    // beyond effIdentify: the caller sets rate and block size and opens the
    // module. Answers whether the holder now holds an effect record; on any
    // failure the library is freed without a call into the record that failed.
    static bool LoadModule(VstPluginHolder& holder, audioMasterCallback callback, const char* path,
                           const char* entryName);
    // effClose to a held record, then the library is freed. Safe when empty.
    static void UnloadModule(VstPluginHolder& holder);

    // ---- senders: each does nothing and answers 0 (or empty) without a
    // record, a dispatcher or the function it needs -------------------------------------
    static std::intptr_t Open(VstPluginHolder& holder);
    static std::intptr_t Close(VstPluginHolder& holder); // also clears the record
    static std::intptr_t SetSampleRate(VstPluginHolder& holder, float rate);
    static std::intptr_t SetBlockSize(VstPluginHolder& holder, std::int32_t size);
    static std::intptr_t MainsChanged(VstPluginHolder& holder, bool on);
    // True and the rectangle when the module answers one.
    static bool EditGetRect(VstPluginHolder& holder, ERect* rect);
    static bool EditOpen(VstPluginHolder& holder, void* window);
    static std::intptr_t EditClose(VstPluginHolder& holder);
    static std::intptr_t EditIdle(VstPluginHolder& holder);
    static std::intptr_t Identify(VstPluginHolder& holder);
    // index 0 the bank, 1 the program. Answers the byte count and sets data.
    static std::intptr_t GetChunk(VstPluginHolder& holder, std::int32_t index, void** data);
    static std::intptr_t SetChunk(VstPluginHolder& holder, std::int32_t index, const void* data,
                                  std::intptr_t size);
    static bool CanBeAutomated(VstPluginHolder& holder, std::int32_t index);
    static std::intptr_t ConnectInput(VstPluginHolder& holder, std::int32_t pin, bool connected);
    static std::intptr_t ConnectOutput(VstPluginHolder& holder, std::int32_t pin, bool connected);
    static std::string GetParameterName(VstPluginHolder& holder, std::int32_t index);
    static std::string GetEffectName(VstPluginHolder& holder);
    static std::intptr_t VendorSpecific(VstPluginHolder& holder, std::int32_t index,
                                        std::intptr_t value, void* ptr, float opt);
    static float GetParameter(VstPluginHolder& holder, std::int32_t index);
    static void SetParameter(VstPluginHolder& holder, std::int32_t index, float value);
    static void ProcessReplacing(VstPluginHolder& holder, float** inputs, float** outputs,
                                 std::int32_t frames);
    static std::int32_t NumParams(const VstPluginHolder& holder);
    static std::int32_t NumInputs(const VstPluginHolder& holder);
    static std::int32_t NumOutputs(const VstPluginHolder& holder);

    // One MIDI event (status, data 1, data 2), or one system-exclusive
    // message (F0 ... F7), through effProcessEvents. Built on the stack: safe
    // on the audio thread.
    static std::intptr_t SendMidiEvent(VstPluginHolder& holder, std::int32_t deltaFrames,
                                       std::uint8_t status, std::uint8_t data1, std::uint8_t data2);
    static std::intptr_t SendSysexEvent(VstPluginHolder& holder, std::int32_t deltaFrames,
                                        const std::uint8_t* data, std::int32_t length);

protected:
    // ---- audioMaster handlers, in opcode order (opcode 5 has none) ---------------------
    virtual std::intptr_t Automate(AEffect* effect, std::int32_t index, float value);       // 0
    virtual std::intptr_t GetHostVersion();                                                 // 1
    virtual std::intptr_t GetCurrentId(AEffect* effect);                                    // 2
    virtual std::intptr_t HostIdle();                                                       // 3
    virtual std::intptr_t PinConnected(std::int32_t pin, std::intptr_t isInput);            // 4
    virtual std::intptr_t WantMidi();                                                       // 6
    virtual std::intptr_t GetTimeInfo(std::intptr_t flags);                                 // 7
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
    virtual std::intptr_t VendorSpecificRequest(std::int32_t index, std::intptr_t value, void* ptr,
                                                float opt);  // 35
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
    template <int K>
    static std::intptr_t AudioMasterTrampoline(AEffect* effect, std::int32_t opcode,
                                               std::int32_t index, std::intptr_t value, void* ptr,
                                               float opt);
    static const audioMasterCallback kTrampolines[kCallbackSlots];

    int m_callbackIndex = -1;
};
