/*
 * Loads a plug-in library, validates what its entry returns and forwards calls to its dispatcher.
 * LoadModule and UnloadModule share the effect record, the module handle and the opened flag; a
 * load starts by unloading, and a failed one ends the same way. Dispatch is the one path into the
 * plug-in's dispatcher, and its null check lets the small wrappers be called at any time.
 */
#include "CVSTPlugin.h"

#include "genericerror.h"
#include "win32/Win32Kernel.h"

namespace {
constexpr std::int32_t kIdentifyAnswer = VstFourCharCode('N', 'v', 'E', 'f');
}

CVSTPlugin::~CVSTPlugin() {
    UnloadModule();
}

std::intptr_t CVSTPlugin::Dispatch(std::int32_t opcode, std::int32_t index, std::intptr_t value,
                                   void* ptr, float opt) {
    if (!m_effect || !m_effect->dispatcher)
        return 0;
    return m_effect->dispatcher(m_effect, opcode, index, value, ptr, opt);
}

std::intptr_t CVSTPlugin::Open() {
    return Dispatch(effOpen);
}
std::intptr_t CVSTPlugin::SetSampleRate(float rate) {
    return Dispatch(effSetSampleRate, 0, 0, nullptr, rate);
}
std::intptr_t CVSTPlugin::SetBlockSize(std::int32_t size) {
    return Dispatch(effSetBlockSize, 0, size);
}
std::intptr_t CVSTPlugin::Identify() {
    return Dispatch(effIdentify);
}

void CVSTPlugin::UnloadModule() {
    // effClose goes first: Dispatch needs m_effect still set, and the dispatcher it calls is code
    // inside the library that FreeLibrary may unmap.
    if (m_opened)
        Dispatch(effClose);
    m_effect = nullptr;
    m_opened = false;
    if (m_module)
        FreeLibrary(m_module);
    m_module = nullptr;
}

bool CVSTPlugin::LoadModule(audioMasterCallback audioMaster, const char* path,
                            const char* entryName, float sampleRate, std::int32_t blockSize) {
    // Runs before the argument check, so even a call refused for its arguments drops the plug-in
    // loaded earlier.
    UnloadModule();
    if (!path || !*path || !audioMaster)
        return false;
    // The failure texts say where loading stopped; they never leave here.
    try {
        m_module = LoadLibraryExA(path, nullptr, 0);
        if (!m_module)
            throw genericerror("LoadLibrary");
        auto entry = reinterpret_cast<VstPluginMainProc>(
            GetProcAddress(m_module, entryName ? entryName : ""));
        if (!entry)
            throw genericerror("effectmain missing");
        m_effect = entry(audioMaster);
        if (!m_effect)
            throw genericerror("effectmain returns null");
        if (!m_effect->dispatcher)
            throw genericerror("dispatcher missing");
        if (m_effect->magic != kEffectMagic)
            throw genericerror("invalid magic code");
        if (Identify() != kIdentifyAnswer)
            throw genericerror("invalid idetify code");
        // The answers of these three calls are not looked at; once Identify has matched, only an
        // exception makes the load fail.
        SetSampleRate(sampleRate);
        SetBlockSize(blockSize);
        Open();
        m_opened = true;
    } catch (...) {
        UnloadModule(); // the flag is not set yet: no effClose, the library is freed
    }
    // The catch path has set m_effect to null by now, so the pointer alone tells success from
    // failure.
    return m_effect != nullptr;
}
