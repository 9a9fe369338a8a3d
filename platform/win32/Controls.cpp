// The built-in controls: static text, push buttons and progress bars.
#include <algorithm>

#include "UserInternal.h"

namespace win32user {

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == BM_CLICK) {
        HWND parent;
        int id;
        {
            std::lock_guard<std::mutex> lock(gWindows);
            Window* w = Find(hwnd);
            if (!w || (w->style & WS_DISABLED))
                return 0;
            parent = w->parent;
            id = w->id;
        }
        if (parent)
            SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                         reinterpret_cast<LPARAM>(hwnd));
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT ProgressProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != PBM_SETRANGE && msg != PBM_SETPOS && msg != PBM_GETPOS && msg != PBM_GETRANGE)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    switch (msg) {
    case PBM_SETRANGE: {
        LRESULT old = MAKELPARAM(static_cast<WORD>(w->rangeLow), static_cast<WORD>(w->rangeHigh));
        w->rangeLow = LOWORD(static_cast<DWORD_PTR>(lParam));
        w->rangeHigh = HIWORD(static_cast<DWORD_PTR>(lParam));
        w->pos = std::clamp(w->pos, w->rangeLow, w->rangeHigh);
        return old;
    }
    case PBM_SETPOS: {
        LRESULT old = w->pos;
        w->pos = std::clamp(static_cast<int>(wParam), w->rangeLow, w->rangeHigh);
        return old;
    }
    case PBM_GETPOS:
        return w->pos;
    case PBM_GETRANGE:
        return wParam ? w->rangeLow : w->rangeHigh;
    default:
        return 0;
    }
}

} // namespace win32user
