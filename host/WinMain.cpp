// The standalone program's entry: one main window at a time, its message
// loop, and a clean end. The command line is ignored.
#include "CMainWindow.h"
#include "win32/Win32.h"

namespace {

int WinMain(HINSTANCE instance, int showCommand) {
    _Module.Init(instance);
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), 0x7};
    InitCommonControlsEx(&controls);
    CMessageLoop loop;
    _Module.AddMessageLoop(&loop);
    {
        CMainWindow window;
        if (HWND hwnd = window.CreateSingleInstance()) {
            ShowWindow(hwnd, showCommand);
            RedrawWindow(hwnd, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
            loop.Run();
        }
        _Module.RemoveMessageLoop();
    }
    _Module.Term();
    return 0;
}

} // namespace

int main() {
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<const char*>(&main),
                       &self);
    return WinMain(self, SW_SHOWNORMAL);
}
