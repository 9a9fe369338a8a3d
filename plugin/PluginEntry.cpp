// The library's entry points: the exported VST 2 entry "main" and the load
// and unload steps. Nothing else leaves the library (see the version script).
#include "W35807Vst.h"
#include "base/HfcRuntime.h"
#include "editor/BackgroundLayer.h"
#include "fxtables/PackedEffectTables.h"
#include "hfc/PageLayoutTable.h"
#include "win32/Win32Kernel.h"
#include "winmm/WinMM.h"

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

// The unload step: what the library builds once and keeps for the whole
// process (tables, layouts, the system MIDI ports' library) goes when the
// library is unloaded. Registered when the library is loaded, before any of
// those is built, so that it runs after the destructors of the static
// objects made later. Not when an instance is still open (a host that exits
// without closing it): its objects and threads may still read them, and the
// process ends anyway.
void ReleaseLibraryCaches(void*) {
    if (W35807Vst::InstancesAlive() != 0)
        return;
    BackgroundLayer::ReleaseRetiredDialogOwners();
    ReleasePageLayouts();
    ReleaseEffectTables();
    UnloadMidiDeviceBackEnd();
    // The allocator's free memory is the host's as much as ours: it is not
    // trimmed from here (a trim gives back pages that a host may still read
    // after freeing them, turning its harmless fault into a crash). What the
    // instances' threads freed is reused by the next instance.
}

__attribute__((constructor)) void LibraryAttach() {
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<const char*>(&LibraryAttach), &self);
    HfcOnLibraryAttach(self);
    RegisterExitStep(&ReleaseLibraryCaches, nullptr);
}

__attribute__((destructor)) void LibraryDetach() {
    HfcOnLibraryDetach();
}

} // namespace
