// The built-in controls: static text, push buttons and progress bars. As
// children (the items of a dialog) they paint themselves; a top-level window
// of these classes stays a plain window.
#include <algorithm>

#include "ControlPaint.h"
#include "UserInternal.h"

namespace win32user {

namespace {

// Window procedures for the three control classes, which keep their state in the shared Window
// record. Each handler changes or copies that state under gWindows, lets the lock go, and only
// then repaints or sends messages, since those calls can come back into code that takes the same
// lock. For a button, mouse and keyboard input sets the pressed flag, and a completed click goes
// to the parent as WM_COMMAND. Painting is handed to the installed painter, and only for child
// windows.
bool IsChildControl(HWND hwnd) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    return w && w->parent && (w->style & WS_CHILD);
}

// What changes a control's look repaints it.
LRESULT DefaultAndRepaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The default handling goes first, so that the repaint shows what it has changed.
    const LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
    InvalidateRect(hwnd, nullptr, FALSE);
    return r;
}

bool SetPressed(HWND hwnd, bool pressed) {
    bool changed;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        if (!w)
            return false;
        // Only a real change repaints, so mouse moves that stay on the same side of the button's
        // edge cost no drawing.
        changed = w->pressed != pressed;
        w->pressed = pressed;
    }
    if (changed)
        InvalidateRect(hwnd, nullptr, FALSE);
    return true;
}

bool Inside(HWND hwnd, LPARAM lParam) {
    RECT r{};
    GetClientRect(hwnd, &r);
    // Under capture the mouse can be left of or above the button, so the halves are read as
    // signed: 0xFFFB is -5, not 65531, and counts as outside.
    const int x = static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam)));
    const int y = static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lParam)));
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The parent hears BN_CLICKED, unless the button is disabled.
void Clicked(HWND hwnd) {
    HWND parent;
    int id;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        if (!w || (w->style & WS_DISABLED))
            return;
        parent = w->parent;
        id = w->id;
    }
    // The parent's handler may do anything here, even destroy the button, so only the copied
    // values are used.
    if (parent)
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                     reinterpret_cast<LPARAM>(hwnd));
}

} // namespace

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        if (!IsChildControl(hwnd))
            break;
        PaintStatic(hwnd);
        return 0;
    case WM_SETTEXT:
    case WM_ENABLE:
        return DefaultAndRepaint(hwnd, msg, wParam, lParam);
    default:
        break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case BM_CLICK:
        Clicked(hwnd);
        return 0;
    case WM_PAINT:
        if (!IsChildControl(hwnd))
            break;
        PaintButton(hwnd);
        return 0;
    case WM_SETTEXT:
    case WM_ENABLE:
        // A button disabled while held down must not come back pressed when it is enabled again.
        if (msg == WM_ENABLE && !wParam)
            SetPressed(hwnd, false);
        return DefaultAndRepaint(hwnd, msg, wParam, lParam);
    // The mouse presses the button in and clicks it when it is let go over it;
    // moving off and back shows it out and in again.
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click; taking it as a plain press lets
    // fast clicking count every time.
    case WM_LBUTTONDBLCLK:
        if (!IsWindowEnabled(hwnd))
            return 0;
        // Capture keeps moves and the release coming to this button after the pointer has left it,
        // and GetCapture then tells whether a press is in progress.
        SetCapture(hwnd);
        SetPressed(hwnd, true);
        return 0;
    case WM_MOUSEMOVE:
        if (GetCapture() == hwnd)
            SetPressed(hwnd, Inside(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == hwnd) {
            // The click is decided first but sent last, once the button is drawn out and the
            // capture released, so the parent's handler finds the mouse free.
            const bool click = Inside(hwnd, lParam);
            SetPressed(hwnd, false);
            ReleaseCapture();
            if (click)
                Clicked(hwnd);
        }
        return 0;
    // Losing the capture to another window ends the press without a click.
    case WM_CAPTURECHANGED:
        SetPressed(hwnd, false);
        return 0;
    // Space clicks the button that has the keyboard focus.
    case WM_KEYDOWN:
        if (wParam == VK_SPACE)
            SetPressed(hwnd, true);
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE) {
            SetPressed(hwnd, false);
            Clicked(hwnd);
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT ProgressProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        if (!IsChildControl(hwnd))
            return DefWindowProcA(hwnd, msg, wParam, lParam);
        PaintProgress(hwnd);
        return 0;
    }
    if (msg != PBM_SETRANGE && msg != PBM_SETPOS && msg != PBM_GETPOS && msg != PBM_GETRANGE)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    LRESULT result = 0;
    bool changed = false;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        if (!w)
            return 0;
        switch (msg) {
        case PBM_SETRANGE: {
            // The answer is the former range, low in the low word and high in the high word, so it
            // is packed before the new one is stored.
            result =
                MAKELPARAM(static_cast<WORD>(w->rangeLow), static_cast<WORD>(w->rangeHigh));
            w->rangeLow = LOWORD(static_cast<DWORD_PTR>(lParam));
            w->rangeHigh = HIWORD(static_cast<DWORD_PTR>(lParam));
            // Keeps the position within the new range: 80 becomes 50 when the range shrinks to 0
            // to 50.
            w->pos = std::clamp(w->pos, w->rangeLow, w->rangeHigh);
            changed = true;
            break;
        }
        case PBM_SETPOS: {
            // The answer is the former position. With a range of 0 to 100, setting 150 stores 100,
            // and setting 150 again changes nothing and repaints nothing.
            result = w->pos;
            const int pos = std::clamp(static_cast<int>(wParam), w->rangeLow, w->rangeHigh);
            changed = pos != w->pos;
            w->pos = pos;
            break;
        }
        case PBM_GETPOS:
            result = w->pos;
            break;
        case PBM_GETRANGE:
            // A nonzero wParam asks for the low limit, zero for the high one.
            result = wParam ? w->rangeLow : w->rangeHigh;
            break;
        default:
            break;
        }
    }
    if (changed)
        InvalidateRect(hwnd, nullptr, FALSE);
    return result;
}

} // namespace win32user
