// One loaded VST 2 plug-in: its library, its effect record and whether effOpen
// was sent. The effect record belongs to the plug-in library; the holder ends
// it with effClose and then frees the library. Used on the host's UI thread.
#pragma once

#include <cstdint>

#include "vst2/Vst2.h"
#include "win32/Win32Types.h"

class CVSTPlugin {
public:
    CVSTPlugin() = default;
    ~CVSTPlugin(); // unloads
    CVSTPlugin(const CVSTPlugin&) = delete;
    CVSTPlugin& operator=(const CVSTPlugin&) = delete;

    // Loads the library at `path` (a full path), calls its entry `entryName`
    // with `audioMaster`, checks the record (dispatcher, magic, effIdentify),
    // then sends effSetSampleRate, effSetBlockSize and effOpen. Answers true
    // when the plug-in is loaded, validated and opened; on any failure nothing
    // of the plug-in stays loaded and no effClose is sent.
    bool LoadModule(audioMasterCallback audioMaster, const char* path, const char* entryName,
                    float sampleRate, std::int32_t blockSize);
    // effClose when opened, then frees the library. Safe when nothing is loaded.
    void UnloadModule();

    // Dispatcher calls: each does nothing and answers 0 without an effect
    // record or a dispatcher.
    std::intptr_t Dispatch(std::int32_t opcode, std::int32_t index = 0, std::intptr_t value = 0,
                           void* ptr = nullptr, float opt = 0.0f);
    std::intptr_t Open();
    std::intptr_t SetSampleRate(float rate);
    std::intptr_t SetBlockSize(std::int32_t size);
    std::intptr_t Identify();

    AEffect* GetEffect() const { return m_effect; }
    HMODULE GetModule() const { return m_module; }
    bool IsOpened() const { return m_opened; }

private:
    AEffect* m_effect = nullptr;
    HMODULE m_module = nullptr;
    bool m_opened = false;
};
