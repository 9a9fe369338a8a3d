/*
 * Keeps the library's module handle and settles at load time whether a debug console is wanted. A
 * static initializer finds the module's own path, derives the ini path from it and stores the
 * switch in a constant. The attach and detach steps act on that constant, so an edit of the ini
 * file counts only from the next load.
 */
#include "HfcRuntime.h"

#include <atomic>
#include <cstdio>

#include "win32/Win32Kernel.h"

namespace {

std::atomic<HINSTANCE> gInstance{nullptr};

int ReadOwnTraceSwitch() {
    HMODULE self = nullptr;
    // The address of a function in this module identifies the module, as gInstance is not set this
    // early. No reference is taken, so none has to be released.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<const char*>(&HfcReadTraceSwitch), &self))
        return 0;
    char path[MAX_PATH + 1];
    if (GetModuleFileNameA(self, path, MAX_PATH + 1) == 0) return 0;
    return HfcReadTraceSwitch(path);
}

// Read by a static initializer, before the library's entry runs.
const int gTraceSwitch = ReadOwnTraceSwitch();

}  // namespace

void HfcSetInstance(HINSTANCE instance) { gInstance = instance; }
HINSTANCE HfcGetInstance() { return gInstance; }

DWORD HfcGetTime() { return timeGetTime(); }

void HfcTrace(const char*, ...) {}

std::string HfcIniPathFor(const std::string& modulePath) {
    const std::size_t slash = modulePath.rfind('/');
    const std::size_t dot = modulePath.rfind('.');
    // A dot before the last slash belongs to a directory: "a.b/c" gives "a.b/c.ini", while
    // "a/c.dll" gives "a/c.ini".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        return modulePath.substr(0, dot) + ".ini";
    return modulePath + ".ini";
}

int HfcReadTraceSwitch(const std::string& modulePath) {
    const std::string ini = HfcIniPathFor(modulePath);
    return static_cast<int>(GetPrivateProfileIntA("TRACE", "enable", 0, ini.c_str()));
}

int HfcGetTraceSwitch() { return gTraceSwitch; }

void HfcOpenConsole() { std::setvbuf(stdout, nullptr, _IONBF, 0); }

void HfcCloseConsole() { std::fflush(stdout); }

void HfcOnLibraryAttach(HINSTANCE instance) {
    HfcSetInstance(instance);
    if (HfcGetTraceSwitch() == 2) {
        HfcOpenConsole();
        std::printf("DRUVEEditorPlugin\n");
    }
}

void HfcOnLibraryDetach() {
    if (HfcGetTraceSwitch() == 2) HfcCloseConsole();
}
