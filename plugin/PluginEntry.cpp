// The library's entry points: the exported VST 2 entry "main" and the load
// and unload steps. Nothing else leaves the library (see the version script).
#include "W35807Vst.h"
#include "base/HfcRuntime.h"
#include "win32/Win32Kernel.h"

// The C symbol "main" with the VST 2 signature; the label keeps the
// compiler's rules for a program's main out of it.
extern "C" __attribute__((visibility("default"))) AEffect*
DruvePluginMain(audioMasterCallback audioMaster) __asm__("main");

extern "C" AEffect* DruvePluginMain(audioMasterCallback audioMaster) {
    // The process locale belongs to the host: it is left alone, and every
    // number the plug-in reads or writes is formatted without it.
    if (!audioMaster)
        return nullptr;
    if (audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
        return nullptr;
    return CreatePlugin(audioMaster);
}

namespace {

__attribute__((constructor)) void LibraryAttach() {
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<const char*>(&LibraryAttach), &self);
    HfcOnLibraryAttach(self);
}

__attribute__((destructor)) void LibraryDetach() {
    HfcOnLibraryDetach();
}

} // namespace
