// Dialogs built from in-memory templates, and their keyboard handling.
#include <strings.h>

#include <atomic>

#include "ControlPaint.h"
#include "UserInternal.h"

namespace win32user {

namespace {
// Builds a dialog window and its items from a template, routes the dialog's messages through the
// caller's procedure, and turns Escape and Enter into commands. Drawing and font measurement go
// through this one table pointer; while it is null the paint calls do nothing and fixed units are
// used. Window records are read under gWindows, which is released before any procedure is called
// or message sent.
std::atomic<const ControlPainter*> gPainter{nullptr};
} // namespace

void SetControlPainter(const ControlPainter* painter) {
    // The release store pairs with the acquire loads below, so a thread that sees the pointer also
    // sees the filled table.
    gPainter.store(painter, std::memory_order_release);
}

// Without a painter the dialog units follow a common 8-point sans face.
BaseUnits DialogBaseUnits() {
    const ControlPainter* p = gPainter.load(std::memory_order_acquire);
    return p ? p->baseUnits() : BaseUnits{7, 13};
}

void PaintDialogFace(HWND dialog) {
    if (const ControlPainter* p = gPainter.load(std::memory_order_acquire))
        p->dialogFace(dialog);
}

void PaintStatic(HWND hwnd) {
    if (const ControlPainter* p = gPainter.load(std::memory_order_acquire))
        p->staticText(hwnd);
}

void PaintButton(HWND hwnd) {
    if (const ControlPainter* p = gPainter.load(std::memory_order_acquire))
        p->button(hwnd);
}

void PaintProgress(HWND hwnd) {
    if (const ControlPainter* p = gPainter.load(std::memory_order_acquire))
        p->progress(hwnd);
}

// The dialog class: the dialog procedure sees every message first; what it
// leaves (answers FALSE) gets the default handling.
LRESULT DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Copied under the lock and called without it, because the procedure will itself call
    // functions that take the lock.
    DLGPROC proc;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        proc = w ? w->dlgProc : nullptr;
    }
    if (proc && msg != WM_NCCREATE) {
        if (proc(hwnd, msg, wParam, lParam)) {
            // WM_INITDIALOG answers TRUE directly. For other messages a nonzero answer only means
            // "handled"; the result the sender gets is what the procedure stored in
            // DWLP_MSGRESULT.
            if (msg == WM_INITDIALOG)
                return TRUE;
            return GetWindowLongPtrA(hwnd, DWLP_MSGRESULT);
        }
    }
    switch (msg) {
    case WM_NCCREATE:
        return TRUE;
    case WM_CLOSE:
        // Closing does not destroy the dialog; it posts the same command as Cancel, and the
        // procedure decides what follows.
        PostMessageA(hwnd, WM_COMMAND, IDCANCEL, 0);
        return 0;
    case WM_PAINT: {
        // The face first, then the items on it: they repaint after the dialog.
        PaintDialogFace(hwnd);
        // The items are gathered first and invalidated after the lock is released.
        std::vector<HWND> items;
        {
            std::lock_guard<std::mutex> lock(gWindows);
            for (HWND h : gOrder) {
                Window* w = Find(h);
                if (w && w->parent == hwnd)
                    items.push_back(h);
            }
        }
        for (HWND item : items)
            InvalidateRect(item, nullptr, FALSE);
        return 0;
    }
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace win32user

using namespace win32user;

namespace {

// Climbs the parent chain, so a window nested deeper counts as well; the parent itself does not.
bool IsChildOf(HWND child, HWND parent) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(child);
    while (w && w->parent) {
        if (w->parent == parent)
            return true;
        w = Find(w->parent);
    }
    return false;
}

// Template coordinates are dialog units: a quarter of the font's average
// character width across, an eighth of its height down.
int UnitsToPixelsX(int units) {
    // Multiplying before dividing keeps the precision: 50 units at a base of 7 are 350 / 4 = 87
    // pixels, where 7 / 4 first would give 50.
    return units * DialogBaseUnits().x / 4;
}
int UnitsToPixelsY(int units) {
    return units * DialogBaseUnits().y / 8;
}

} // namespace

HWND CreateDialogIndirectParamA(HINSTANCE instance, const DialogTemplate* t, HWND owner,
                                DLGPROC proc, LPARAM initParam) {
    if (!t)
        return nullptr;
    // A popup dialog's position is taken from its owner's client area.
    POINT at{UnitsToPixelsX(t->x), UnitsToPixelsY(t->y)};
    if (owner && IsWindow(owner) && !(t->style & WS_CHILD))
        ClientToScreen(owner, &at);
    // WS_VISIBLE is held back so that the dialog appears only once its items exist and
    // WM_INITDIALOG has set them up.
    HWND dialog = CreateWindowExA(t->exStyle, "#32770", t->title.c_str(), t->style & ~WS_VISIBLE,
                                  at.x, at.y, UnitsToPixelsX(t->cx), UnitsToPixelsY(t->cy), owner,
                                  nullptr, instance, nullptr);
    if (!dialog)
        return nullptr;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        // The procedure is stored only after creation, so messages sent while the window is being
        // created get the default handling.
        Find(dialog)->dlgProc = proc;
    }
    for (const DialogItemTemplate& item : t->items) {
        HWND c = CreateWindowExA(item.exStyle, item.className.c_str(), item.title.c_str(),
                                 item.style | WS_CHILD, UnitsToPixelsX(item.x),
                                 UnitsToPixelsY(item.y), UnitsToPixelsX(item.cx),
                                 UnitsToPixelsY(item.cy), dialog,
                                 reinterpret_cast<HMENU>(static_cast<std::intptr_t>(item.id)),
                                 instance, nullptr);
        // One item that cannot be created fails the whole dialog; no half-built one is handed out.
        if (!c) {
            DestroyWindow(dialog);
            return nullptr;
        }
    }
    SendMessageA(dialog, WM_INITDIALOG, 0, initParam);
    // The procedure may have destroyed the dialog while handling WM_INITDIALOG; the handle must
    // not be used then.
    if (!IsWindow(dialog))
        return nullptr;
    if (t->style & WS_VISIBLE)
        ShowWindow(dialog, SW_SHOWNORMAL);
    return dialog;
}

// Looks at direct children only; where two share an id, the first in gOrder is found.
HWND GetDlgItem(HWND dialog, int id) {
    std::lock_guard<std::mutex> lock(gWindows);
    for (HWND h : gOrder) {
        Window* w = Find(h);
        if (w && w->parent == dialog && w->id == id)
            return h;
    }
    return nullptr;
}

BOOL SetDlgItemTextA(HWND dialog, int id, const char* text) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowTextA(item, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, char* buffer, int size) {
    HWND item = GetDlgItem(dialog, id);
    if (!item) {
        // A missing item leaves an empty string, so the caller never reads an unset buffer.
        if (buffer && size > 0)
            buffer[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowTextA(item, buffer, size));
}

int GetDlgCtrlID(HWND hwnd) {
    return static_cast<int>(GetWindowLongPtrA(hwnd, GWLP_ID));
}

// TRUE means the message has been dealt with, including dispatched, so the caller must not
// dispatch it again.
BOOL IsDialogMessageA(HWND dialog, MSG* msg) {
    if (!msg || !dialog || !IsWindow(dialog))
        return FALSE;
    if (msg->hwnd != dialog && !IsChildOf(msg->hwnd, dialog))
        return FALSE;
    if (msg->message == WM_KEYDOWN) {
        if (msg->wParam == VK_ESCAPE) {
            // The lParam is 0 here, whereas a clicked button passes its own handle.
            SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
            return TRUE;
        }
        if (msg->wParam == VK_RETURN) {
            // Enter presses the default push button, or OK when there is none.
            int id = IDOK;
            bool enabled = true;
            {
                std::lock_guard<std::mutex> lock(gWindows);
                for (HWND h : gOrder) {
                    Window* w = Find(h);
                    if (w && w->parent == dialog &&
                        strcasecmp(w->className.c_str(), "button") == 0 &&
                        (w->style & 0x0F) == BS_DEFPUSHBUTTON) {
                        id = w->id;
                        // A disabled default button swallows Enter: no command is sent, not even
                        // IDOK, and the key goes no further.
                        enabled = !(w->style & WS_DISABLED);
                        break;
                    }
                }
            }
            if (enabled)
                SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(id), 0);
            return TRUE;
        }
    }
    DispatchMessageA(msg);
    return TRUE;
}

// Nothing is registered here; the answer only tells whether a structure was passed.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
    return init ? TRUE : FALSE;
}
