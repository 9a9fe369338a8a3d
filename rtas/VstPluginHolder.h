// One loaded VST 2 module: its library and its effect record. Both belong to
// the module; vsthostimpl::LoadModule fills the holder and UnloadModule
// empties it.
#pragma once

#include "vst2/Vst2.h"
#include "win32/Win32Types.h"

struct VstPluginHolder {
    AEffect* effect = nullptr; // none while nothing is loaded
    HMODULE module = nullptr;
};
