// Finding a top-level window by its class, across processes on X11, and
// bringing one to the front: what a single-instance program needs.
#include <strings.h>

#include <cstdlib>

#include "Display.h"
#include "UserInternal.h"

using namespace win32user;

// Looks for a window among this process's own first, under the gWindows lock, and only then asks
// the X11 display about other clients. The handle FindWindowA answers for a foreign window is the
// display's own identifier cast to HWND, so SetForegroundWindow and IsIconic take a non-null
// handle they do not know for such an identifier and pass it to the display.
HWND FindWindowA(const char* className, const char* title) {
    if (!className || !*className)
        return nullptr;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        for (HWND h : gOrder) {
            Window* w = Find(h);
            if (w && !w->destroying && !(w->style & WS_CHILD) && !w->foreignParent &&
                strcasecmp(w->className.c_str(), className) == 0 &&
                (!title || strcasecmp(w->text.c_str(), title) == 0))
                return h;
        }
    }
    if (title)
        return nullptr; // titles of other clients are not looked at
    Display* display = DisplayIfChosen();
    // With no display chosen yet, one is asked for only when DISPLAY is set; without it the search
    // ends with null.
    if (!display && std::getenv("DISPLAY"))
        display = &TheDisplay();
    if (!display || !display->IsX11())
        return nullptr;
    return reinterpret_cast<HWND>(display->FindForeignTopLevel(className));
}

BOOL SetForegroundWindow(HWND hwnd) {
    if (!IsWindow(hwnd)) {
        const auto id = reinterpret_cast<std::uintptr_t>(hwnd);
        Display* display = DisplayIfChosen();
        return id && display && display->ActivateForeign(id) ? TRUE : FALSE;
    }
    if (IsIconic(hwnd))
        ShowWindow(hwnd, SW_RESTORE);
    SetActiveWindow(hwnd);
    bool native;
    {
        // The flag is copied out so that FocusSurface runs with the lock released.
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        native = w && w->native;
    }
    if (native)
        TheDisplay().FocusSurface(hwnd);
    return TRUE;
}

BOOL IsIconic(HWND hwnd) {
    {
        std::lock_guard<std::mutex> lock(gWindows);
        if (Window* w = Find(hwnd))
            return w->minimized ? TRUE : FALSE;
    }
    Display* display = DisplayIfChosen();
    const auto id = reinterpret_cast<std::uintptr_t>(hwnd);
    return id && display && display->IsForeignIconic(id) ? TRUE : FALSE;
}
