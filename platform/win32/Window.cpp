// Windows: creation and destruction, their fields, geometry and relations.
#include <algorithm>
#include <cstring>
#include <vector>

#include "Display.h"
#include "UserInternal.h"
#include "Win32Icon.h"

using namespace win32user;

namespace win32user {

// The top-level window a window lies in (itself for a top-level one); with
// gWindows held.
HWND TopLevelOf(HWND hwnd) {
    Window* w = Find(hwnd);
    // Climbs at most 64 parents, so a loop in the parent links still ends. A parent handle that is
    // no longer in the table makes w null, and the answer is then nullptr rather than the last
    // window found.
    for (int guard = 0; w && w->parent && guard < 64; ++guard)
        w = Find(w->parent);
    return w ? w->handle : nullptr;
}

// Raises the surfaces of the visible windows whose owner lies in root's tree. The handles are
// gathered under gWindows and the display is called after it is released. gOrder holds windows in
// order of creation, so a later dialog is raised after an earlier one.
void RaiseOwnedWindows(HWND root) {
    std::vector<HWND> owned;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        for (HWND h : gOrder) {
            Window* w = Find(h);
            if (w && !w->destroying && w->native && w->owner && (w->style & WS_VISIBLE) &&
                TopLevelOf(w->owner) == root)
                owned.push_back(h);
        }
    }
    Display& display = TheDisplay();
    for (HWND h : owned)
        display.RaiseSurface(h);
}

// Gives a window its display surface if it needs one and has none; calling it again is harmless.
// It works in rounds: copy the fields under gWindows, call the display without the lock, then look
// the window up again by handle, since a Window pointer must not be kept across an unlocked
// stretch. Callers must not hold gWindows, which is not recursive, and must read native afterwards
// to learn whether it worked.
void EnsureNative(HWND hwnd) {
    RECT rect;
    std::string title;
    DWORD thread, style;
    std::uintptr_t foreign;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        // An ordinary child has no surface of its own and lives in its root's. A child of another
        // client's window is the exception: its parent field is empty, foreignParent is set, and
        // it is treated as a root here.
        if (!w || w->native || w->parent || ((w->style & WS_CHILD) && !w->foreignParent))
            return;
        rect = w->rect;
        title = w->text;
        thread = w->thread;
        style = w->style;
        foreign = w->foreignParent;
    }
    std::string className;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        if (Window* w = Find(hwnd))
            className = w->className;
    }
    Display& display = TheDisplay();
    // On failure native stays false and nothing has been counted, so a later call tries again. The
    // last argument is true for a style with WS_THICKFRAME.
    if (!display.CreateSurface(hwnd, foreign, rect, title, (style & WS_THICKFRAME) != 0))
        return;
    if (!foreign)
        display.SetClassName(hwnd, className);
    // Its owner, when that has a surface; and the windows it owns that got
    // theirs first (a dialog shown before its owner's window).
    HWND ownerRoot = nullptr;
    std::vector<HWND> ownedEarlier;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        if (Window* w = Find(hwnd); w && w->owner)
            ownerRoot = TopLevelOf(w->owner);
        // Looks for the opposite relation: windows with a surface whose owner lies in hwnd.
        // ChangeOwner and this function could not link them while hwnd had no surface, so the link
        // is made now and they are raised above the new surface.
        for (HWND h : gOrder) {
            Window* o = Find(h);
            if (o && h != hwnd && !o->destroying && o->native && o->owner &&
                TopLevelOf(o->owner) == hwnd)
                ownedEarlier.push_back(h);
        }
    }
    if (ownerRoot)
        display.SetSurfaceOwner(hwnd, ownerRoot);
    for (HWND h : ownedEarlier) {
        display.SetSurfaceOwner(h, hwnd);
        display.RaiseSurface(h);
    }
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        // The window can be destroyed while the lock is free. DestroyOne then saw native as false
        // and left the surface alone, so it has to be dropped here, before anything is counted.
        if (!w) {
            display.DestroySurface(hwnd);
            return;
        }
        // From here on DestroyOne takes the surface down and lowers nativeRoots, so this flag and
        // the count below belong together.
        w->native = true;
    }
    if (!foreign)
        ApplyIcons(hwnd);
    // The count goes to the queue of the window's own thread, which need not be the calling one;
    // DestroyOne subtracts from the same queue.
    ThreadQueue& q = QueueOf(thread);
    std::lock_guard<std::mutex> lock(q.m);
    ++q.nativeRoots;
}

} // namespace win32user

namespace {

// A handle that names no window of ours: an X11 window of another client, when
// the display knows one by that id.
std::uintptr_t ForeignId(HWND hwnd) {
    const auto id = reinterpret_cast<std::uintptr_t>(hwnd);
    // Null and values from 0x20000000 up are turned down without asking the display, so the handle
    // of GetDesktopWindow, 0x40000004, is not taken for a foreign window.
    if (!id || id >= 0x20000000u)
        return 0;
    return TheDisplay().ForeignWindowExists(id) ? id : 0;
}

// The window's area in its parent's client area, invalidated there (a child
// that moves, hides or shows leaves a gap that the parent paints).
void InvalidateInParent(HWND hwnd) {
    HWND parent;
    RECT r;
    {
        // Parent and rectangle are copied out first because InvalidateRect is called with the lock
        // released. A window without a parent in the table has no area to invalidate, and nothing
        // happens.
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        if (!w || !w->parent)
            return;
        parent = w->parent;
        r = w->rect;
    }
    InvalidateRect(parent, &r, TRUE);
}

} // namespace

// Creates a window in three stages: the record goes into gTable and gOrder under the lock, the
// procedure hears WM_NCCREATE and WM_CREATE without it, and then a surface is made if the window
// needs one now. The procedure may call back into this API or destroy the window, so the later
// stages look it up again by handle.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
    HWND hwnd;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        EnsureBuiltInClasses();
        // Class names are matched without regard to case, through their lowered form; className in
        // the window keeps the spelling of the registered class.
        auto it = gClasses.find(Lower(className));
        if (it == gClasses.end()) {
            SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
            return nullptr;
        }
        std::uintptr_t foreign = 0;
        // A parent that is not in the table is accepted just for WS_CHILD, and then only if the
        // display knows it as another client's window. As an owner such a handle fails with
        // ERROR_INVALID_WINDOW_HANDLE.
        if (parent && !Find(parent)) {
            // The display is asked without the table's lock.
            gWindows.unlock();
            foreign = (style & WS_CHILD) ? ForeignId(parent) : 0;
            // The lock must be taken again before any return below, since the lock_guard unlocks
            // the mutex when the scope ends.
            gWindows.lock();
            if (!foreign) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return nullptr;
            }
            it = gClasses.find(Lower(className)); // the table may have changed meanwhile
            if (it == gClasses.end()) {
                SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
                return nullptr;
            }
        }
        auto w = std::make_unique<Window>();
        hwnd = reinterpret_cast<HWND>(gNextHandle);
        gNextHandle += 4;
        w->handle = hwnd;
        w->className = it->second.name;
        // The class's procedure and style are copied into the window, so replacing the procedure
        // with GWLP_WNDPROC affects this window and not others of its class.
        w->proc = it->second.wc.lpfnWndProc;
        w->style = style;
        w->exStyle = exStyle;
        w->classStyle = it->second.wc.style;
        // The parent argument ends up in one of three fields: foreignParent for another client's
        // window, parent for a child, owner for a top-level window. For both kinds of child the
        // menu argument carries the control's id instead of a menu.
        if (foreign) {
            w->foreignParent = foreign;
            w->id = static_cast<int>(reinterpret_cast<std::intptr_t>(menu));
        } else if (style & WS_CHILD) {
            w->parent = parent;
            w->id = static_cast<int>(reinterpret_cast<std::intptr_t>(menu));
        } else {
            w->owner = parent;
        }
        w->instance = instance;
        w->text = title ? title : "";
        w->rect = RECT{x, y, x + width, y + height};
        // Extra bytes are kept as whole LONG_PTR slots, rounded down plus one, so there is at
        // least one slot. With 8-byte slots, 20 bytes give 20 / 8 + 1 = 3 slots; a negative count
        // is taken as 0 and gives 1.
        w->extra.assign(
            static_cast<std::size_t>(std::max(0, it->second.wc.cbWndExtra)) / sizeof(LONG_PTR) + 1,
            0);
        // The creating thread owns the window from now on: its queue holds the window's focus,
        // timers and posted messages.
        w->thread = GetCurrentThreadId();
        gTable[hwnd] = std::move(w);
        gOrder.push_back(hwnd);
    }
    // The structure's order differs from the parameters' order: height comes before width and y
    // before x. It lives on this stack frame, so a procedure must not keep the pointer after the
    // two creation messages.
    CREATESTRUCTA cs{
        param, instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
        title, className, exStyle};
    // A zero answer to WM_NCCREATE skips WM_CREATE. Either refusal goes through DestroyWindow, so
    // the procedure still hears WM_DESTROY and WM_NCDESTROY and can release what it has set up; if
    // a handler already destroyed the window, that call does nothing.
    if (!Call(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
        Call(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!IsWindow(hwnd))
        return nullptr; // destroyed by its own creation handlers
    if ((style & WS_VISIBLE) && !(style & WS_CHILD)) {
        ThreadQueue& q = MyQueue();
        std::lock_guard<std::mutex> lock(q.m);
        q.active = hwnd;
    }
    bool foreignChild;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        foreignChild = Find(hwnd)->foreignParent != 0;
    }
    // A hidden top-level window waits for ShowWindow or GetX11WindowId to get its surface. A child
    // of a foreign window gets it at once, even hidden, but is shown just when it has WS_VISIBLE.
    if (foreignChild || ((style & WS_VISIBLE) && !(style & WS_CHILD))) {
        EnsureNative(hwnd);
        bool native = false;
        {
            std::lock_guard<std::mutex> lock(gWindows);
            Window* w = Find(hwnd);
            native = w && w->native;
        }
        if ((style & WS_VISIBLE) && native)
            TheDisplay().ShowSurface(hwnd, true);
    }
    if (style & WS_VISIBLE)
        InvalidateRect(hwnd, nullptr, TRUE);
    return hwnd;
}

namespace {

// Destroys one window and, by recursion, its children and the windows it owns on the calling
// thread. The order is WM_DESTROY to the window, then the children in full, then WM_NCDESTROY, and
// the record goes last, so that handlers can still use the handle. No lock is held while a
// procedure runs.
void DestroyOne(HWND hwnd) {
    std::vector<HWND> children;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        // The flag stops re-entry: a handler that calls DestroyWindow on the same window during
        // WM_DESTROY returns here instead of starting over. A child in the list that its parent's
        // handler has already destroyed ends here too.
        if (!w || w->destroying)
            return;
        w->destroying = true;
        const DWORD self = GetCurrentThreadId();
        // The list is a snapshot taken before WM_DESTROY is sent, because handlers can change
        // gOrder while they run.
        for (HWND h : gOrder) {
            Window* c = Find(h);
            if (!c)
                continue;
            if (c->parent == hwnd) {
                children.push_back(h);
            } else if (c->owner == hwnd) {
                // An owned window of another thread is that thread's to
                // destroy: destroying it here would run its procedure on
                // this thread, which deadlocks when that procedure waits for
                // its own thread while its thread waits for this one (a
                // progress dialog of the connection, owned by the editor).
                // It outlives its owner, unowned.
                if (c->thread != self)
                    c->owner = nullptr;
                else
                    children.push_back(h);
            }
        }
    }
    if (GetCapture() == hwnd)
        ReleaseCapture(); // the holder hears WM_CAPTURECHANGED while it still exists
    Call(hwnd, WM_DESTROY, 0, 0);
    for (HWND c : children)
        DestroyOne(c);
    Call(hwnd, WM_NCDESTROY, 0, 0);
    DWORD thread;
    bool native;
    {
        // Thread and native are read just before the record goes, since a handler may have given
        // the window a surface in the meantime. The record is still there, as the destroying flag
        // keeps a nested call from erasing it.
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        thread = w->thread;
        native = w->native;
        gTable.erase(hwnd);
        gOrder.erase(std::remove(gOrder.begin(), gOrder.end(), hwnd), gOrder.end());
    }
    if (native)
        TheDisplay().DestroySurface(hwnd);
    ForgetDropTarget(hwnd);
    // What the owning thread's queue still holds of the handle is cleared, so that no timer,
    // posted message, focus, activation or capture refers to a window that is gone.
    ThreadQueue& q = QueueOf(thread);
    std::lock_guard<std::mutex> lock(q.m);
    if (native)
        --q.nativeRoots;
    if (q.lostFocus == hwnd)
        q.lostFocus = nullptr;
    for (auto it = q.timers.begin(); it != q.timers.end();) {
        // Timers are keyed by a pair whose first part is the window. erase returns the next entry,
        // which keeps the loop valid while it removes.
        it = it->first.first == hwnd ? q.timers.erase(it) : std::next(it);
    }
    // Messages still posted to the window would reach nobody.
    q.posted.erase(std::remove_if(q.posted.begin(), q.posted.end(),
                                  [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
                   q.posted.end());
    if (q.active == hwnd)
        q.active = nullptr;
    if (q.focus == hwnd)
        q.focus = nullptr;
    if (q.capture == hwnd)
        q.capture = nullptr;
}

} // namespace

BOOL DestroyWindow(HWND hwnd) {
    if (!IsWindow(hwnd))
        return FALSE;
    DestroyOne(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    std::lock_guard<std::mutex> lock(gWindows);
    return Find(hwnd) != nullptr;
}

// The default answers, which also do the real work behind the text and icon functions:
// SetWindowTextA and GetWindowTextA send messages, and these cases read or write the Window. Locks
// are kept to short scopes because the calls that follow can take gWindows again.
LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCCREATE:
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_PAINT:
        // Marking the window as painted ends the request; without it an unhandled WM_PAINT would
        // leave the area invalid.
        ValidateRect(hwnd, nullptr);
        return 0;
    case WM_MOUSEWHEEL: {
        // Unhandled wheel turns go up to the parent.
        HWND parent;
        {
            std::lock_guard<std::mutex> lock(gWindows);
            Window* w = Find(hwnd);
            parent = w ? w->parent : nullptr;
        }
        return parent ? SendMessageA(parent, msg, wParam, lParam) : 0;
    }
    case WM_CANCELMODE:
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of the command are masked off before comparing: 0xF063 becomes 0xF060,
        // which is SC_CLOSE. The close goes out as WM_CLOSE, so that the window's own procedure
        // can refuse it.
        if ((wParam & 0xFFF0) == SC_CLOSE)
            SendMessageA(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_SETTEXT: {
        // The text is copied before the lock is taken, and a null pointer means an empty title.
        // The copy also serves the display call after the lock is released.
        std::string text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        bool native;
        {
            std::lock_guard<std::mutex> lock(gWindows);
            Window* w = Find(hwnd);
            if (!w)
                return FALSE;
            w->text = text;
            native = w->native;
        }
        if (native)
            TheDisplay().SetTitle(hwnd, text);
        return TRUE;
    }
    case WM_SETICON: {
        HICON previous;
        {
            std::lock_guard<std::mutex> lock(gWindows);
            Window* w = Find(hwnd);
            if (!w)
                return 0;
            // Any wParam other than ICON_BIG selects the small icon. The icon replaced is returned
            // to the sender and is not freed here.
            HICON& slot = wParam == ICON_BIG ? w->bigIcon : w->smallIcon;
            previous = slot;
            slot = reinterpret_cast<HICON>(lParam);
        }
        ApplyIcons(hwnd);
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_GETICON: {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        if (!w)
            return 0;
        return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? w->bigIcon : w->smallIcon);
    }
    case WM_GETTEXT: {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        char* out = reinterpret_cast<char*>(lParam);
        if (!w || !out || wParam == 0)
            return 0;
        // wParam is the buffer size with room for the terminator. For the text Hello and a size of
        // 4, n is min(5, 3) = 3, so the buffer gets Hel and a zero byte and the answer is 3.
        const std::size_t n = std::min<std::size_t>(w->text.size(), wParam - 1);
        std::memcpy(out, w->text.data(), n);
        out[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        return w ? static_cast<LRESULT>(w->text.size()) : 0;
    }
    default:
        return 0;
    }
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

// Named fields have negative indexes; from 0 up an index is a byte offset into the extra slots. An
// unknown window or index gives 0, which cannot be told from a stored 0.
LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWLP_USERDATA:
        return w->userData;
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_STYLE:
        return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_ID:
        return w->id;
    case GWLP_HWNDPARENT:
        // This answers the owner field; a child's parent is read through GetParent or GetAncestor.
        return reinterpret_cast<LONG_PTR>(w->owner);
    default:
        break;
    }
    if (index >= 0) {
        // DWLP_MSGRESULT is offset 0, so in a window with a dialog procedure it stands for the
        // message result and hides the first extra slot.
        if (w->dlgProc && index == DWLP_MSGRESULT)
            return w->msgResult;
        // The byte offset is divided down to a slot: with 8-byte slots, offset 8 is slot 1 and
        // offset 12 is slot 1 as well. An offset past the end is ignored.
        const std::size_t slot = static_cast<std::size_t>(index) / sizeof(LONG_PTR);
        if (slot < w->extra.size())
            return w->extra[slot];
    }
    return 0;
}

namespace {

// A new owner for a top-level window: from then on it is kept above the
// owner's window (a dialog opened before the window it belongs to existed).
LONG_PTR ChangeOwner(HWND hwnd, HWND owner) {
    HWND old = nullptr, ownerRoot = nullptr;
    bool native = false;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        // Children cannot be given an owner, and a window cannot own itself. These refusals return
        // 0, as does a window that had no owner before.
        if (!w || w->parent || (w->style & WS_CHILD) || owner == hwnd)
            return 0;
        old = w->owner;
        // An owner that is not in the table is stored as null, so null or a stale handle removes
        // the relation.
        w->owner = Find(owner) ? owner : nullptr;
        native = w->native;
        ownerRoot = w->owner ? TopLevelOf(w->owner) : nullptr;
    }
    // The display is told at once only if the window already has a surface; otherwise EnsureNative
    // makes the link when it creates one. The root is compared with hwnd because an owner may lie
    // inside the window itself, and a surface must not be its own owner.
    if (native && ownerRoot && ownerRoot != hwnd) {
        Display& display = TheDisplay();
        display.SetSurfaceOwner(hwnd, ownerRoot);
        display.RaiseSurface(hwnd);
    }
    return reinterpret_cast<LONG_PTR>(old);
}

} // namespace

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    // Handled before the lock is taken, since ChangeOwner takes gWindows itself and the mutex is
    // not recursive.
    if (index == GWLP_HWNDPARENT)
        return ChangeOwner(hwnd, reinterpret_cast<HWND>(value));
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    LONG_PTR old = 0;
    switch (index) {
    case GWLP_USERDATA:
        old = w->userData;
        w->userData = value;
        return old;
    case GWLP_WNDPROC: // subclassing: the procedure answered is the one replaced
        old = reinterpret_cast<LONG_PTR>(w->proc);
        w->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWL_STYLE:
        old = static_cast<LONG_PTR>(w->style);
        // Just the stored bits change here. Surfaces are shown and hidden through ShowWindow and
        // SetWindowPos.
        w->style = static_cast<DWORD>(value);
        return old;
    case GWL_EXSTYLE:
        old = static_cast<LONG_PTR>(w->exStyle);
        w->exStyle = static_cast<DWORD>(value);
        return old;
    case GWLP_ID:
        old = w->id;
        w->id = static_cast<int>(value);
        return old;
    default:
        break;
    }
    if (index >= 0) {
        if (w->dlgProc && index == DWLP_MSGRESULT) {
            old = w->msgResult;
            w->msgResult = value;
            return old;
        }
        const std::size_t slot = static_cast<std::size_t>(index) / sizeof(LONG_PTR);
        if (slot < w->extra.size()) {
            old = w->extra[slot];
            w->extra[slot] = value;
        }
    }
    return old;
}

BOOL SetPropA(HWND hwnd, const char* name, HANDLE data) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    if (!w || !name)
        return FALSE;
    // Setting a name that exists replaces its value. The map holds the bare handle, and neither
    // RemovePropA nor the replacement frees what it refers to.
    w->props[name] = data;
    return TRUE;
}

HANDLE GetPropA(HWND hwnd, const char* name) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    if (!w || !name)
        return nullptr;
    auto it = w->props.find(name);
    return it == w->props.end() ? nullptr : it->second;
}

HANDLE RemovePropA(HWND hwnd, const char* name) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    if (!w || !name)
        return nullptr;
    auto it = w->props.find(name);
    if (it == w->props.end())
        return nullptr;
    HANDLE h = it->second;
    w->props.erase(it);
    return h;
}

BOOL SetWindowTextA(HWND hwnd, const char* text) {
    if (!IsWindow(hwnd))
        return FALSE;
    // The text goes through the window's procedure rather than straight into the field, so a
    // subclass can see or change it; DefWindowProcA stores it.
    return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextA(HWND hwnd, char* buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    // Emptied first, so that the caller has a valid string even when the window is unknown or its
    // procedure does not answer WM_GETTEXT.
    buffer[0] = '\0';
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(size),
                                         reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd) {
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// Updates the style and minimized flags first, then brings activation and surface in line with
// them. The result tells whether the window was visible before, not whether the call succeeded.
BOOL ShowWindow(HWND hwnd, int command) {
    bool wasVisible, topLevel, wasMinimized;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        if (!w)
            return FALSE;
        wasVisible = (w->style & WS_VISIBLE) != 0;
        // A child of a foreign window has its own surface, so it is shown and hidden like a
        // top-level window.
        topLevel = (w->style & WS_CHILD) == 0 || w->foreignParent;
        // Any command but SW_HIDE makes the window visible, SW_MINIMIZE included: a hidden window
        // that is minimized first has its surface shown and is then iconified below.
        if (command == SW_HIDE)
            w->style &= ~WS_VISIBLE;
        else
            w->style |= WS_VISIBLE;
        wasMinimized = w->minimized;
        if (command == SW_MINIMIZE)
            w->minimized = true;
        else if (command == SW_RESTORE || command == SW_SHOWNORMAL)
            w->minimized = false;
    }
    const bool show = command != SW_HIDE;
    if (topLevel) {
        {
            ThreadQueue& q = MyQueue();
            std::lock_guard<std::mutex> lock(q.m);
            if (!show && q.active == hwnd)
                q.active = nullptr;
            // Activation is the calling thread's and changes for SW_SHOW and SW_SHOWNORMAL alone;
            // SW_SHOWNA, which SetWindowPos uses, leaves it as it is.
            if (command == SW_SHOW || command == SW_SHOWNORMAL)
                q.active = hwnd;
        }
        if (show)
            EnsureNative(hwnd);
        bool native;
        {
            std::lock_guard<std::mutex> lock(gWindows);
            Window* w = Find(hwnd);
            native = w && w->native;
        }
        // The display is called just on a change, so showing a visible window again does not reach
        // it. The same holds for iconifying, which compares with the earlier minimized state.
        if (native && show != wasVisible)
            TheDisplay().ShowSurface(hwnd, show);
        if (native && command == SW_MINIMIZE && !wasMinimized)
            TheDisplay().IconifySurface(hwnd, true);
        else if (native && wasMinimized && (command == SW_RESTORE || command == SW_SHOWNORMAL))
            TheDisplay().IconifySurface(hwnd, false);
    } else if (!show && wasVisible) {
        InvalidateInParent(hwnd); // what the child covered shows again
    }
    if (show && !wasVisible)
        InvalidateRect(hwnd, nullptr, TRUE);
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    return w && (w->style & WS_VISIBLE) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    bool wasDisabled;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        if (!w)
            return FALSE;
        wasDisabled = (w->style & WS_DISABLED) != 0;
        if (enable)
            w->style &= ~WS_DISABLED;
        else
            w->style |= WS_DISABLED;
    }
    // True when the state really changes, as one side means disabled and the other enabled.
    // Disabling an enabled window compares false with false and goes on; enabling an enabled one
    // compares false with true and sends nothing.
    if (wasDisabled == (enable != FALSE)) {
        if (!enable) {
            // A disabled window takes no mouse input: its modes end, and a
            // capture held in it (by it or a child) is released, so that its
            // holder ends what the press began and the button's release,
            // which the window will not hear, is not waited for. A modal
            // box or dialog disables its owner this way as it opens.
            EndModesOfDisabledWindow(hwnd);
        }
        SendMessageA(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    }
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

// Moves, resizes, shows or hides in one call. The window to be placed after is not used, so the
// stacking order does not change through it.
BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags) {
    if (!IsWindow(hwnd)) {
        // A window of another client (a host's container) can be resized.
        const std::uintptr_t foreign = ForeignId(hwnd);
        if (!foreign || (flags & SWP_NOSIZE))
            return FALSE;
        return TheDisplay().ResizeForeign(foreign, cx, cy) ? TRUE : FALSE;
    }
    // Called before the rectangle changes to invalidate the area the child leaves, and again after
    // it for the area it now covers.
    InvalidateInParent(hwnd);
    bool resized = false, native = false;
    RECT rect;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        if (!w)
            return FALSE;
        const RECT old = w->rect;
        // A move keeps the size and a resize keeps the top left corner. From {10, 10, 110, 60}, a
        // move to 30, 40 gives {30, 40, 130, 90}, and a size of 50 by 20 then gives {30, 40, 80,
        // 60}. Negative sizes become 0.
        if (!(flags & SWP_NOMOVE)) {
            const LONG width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
            w->rect = RECT{x, y, x + width, y + height};
        }
        if (!(flags & SWP_NOSIZE)) {
            w->rect.right = w->rect.left + std::max(cx, 0);
            w->rect.bottom = w->rect.top + std::max(cy, 0);
        }
        resized = old.right - old.left != w->rect.right - w->rect.left ||
                  old.bottom - old.top != w->rect.bottom - w->rect.top;
        native = w->native;
        rect = w->rect;
    }
    if (native)
        TheDisplay().MoveSurface(hwnd, rect);
    // WM_SIZE goes out on a real change of size alone, after the new rectangle is stored, so that
    // a handler calling GetClientRect sees the new size. Width is in the low 16 bits and height in
    // the high ones.
    if (resized) {
        const LPARAM size = MAKELPARAM(static_cast<WORD>(rect.right - rect.left),
                                       static_cast<WORD>(rect.bottom - rect.top));
        // From another thread WM_SIZE goes through the window's queue, so that
        // no caller waits for the window's thread (which may be waiting for it).
        if (ThreadOf(hwnd) == GetCurrentThreadId())
            SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, size);
        else
            RunOnOwner(hwnd, [hwnd, size] { SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, size); });
    }
    InvalidateInParent(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
    // Showing goes the way ShowWindow goes (a surface on first show); hiding
    // leaves the activation as it is.
    if (flags & SWP_HIDEWINDOW) {
        bool was, nativeNow, child;
        {
            std::lock_guard<std::mutex> lock(gWindows);
            Window* w = Find(hwnd);
            was = w && (w->style & WS_VISIBLE);
            nativeNow = w && w->native;
            child = w && w->parent;
            if (w)
                w->style &= ~WS_VISIBLE;
        }
        if (was && nativeNow)
            TheDisplay().ShowSurface(hwnd, false);
        else if (was && child)
            InvalidateInParent(hwnd);
    }
    // SW_SHOWNA shows without activating; activation follows separately, unless SWP_NOACTIVATE is
    // given.
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(hwnd, SW_SHOWNA);
    if ((flags & SWP_SHOWWINDOW) && !(flags & SWP_NOACTIVATE))
        SetActiveWindow(hwnd);
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    RECT client;
    // Windows have no frame area of their own here, so the window rectangle is the client area
    // moved to its screen position; AdjustWindowRectEx leaves its rectangle unchanged for the same
    // reason.
    if (!rect || !GetClientRect(hwnd, &client))
        return FALSE;
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    *rect = RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
    return TRUE;
}

namespace {

// The screen position of a window's client origin.
bool ScreenOrigin(HWND hwnd, POINT* out) {
    HWND root;
    POINT offset;
    RECT rootRect;
    bool native;
    {
        // Root, offset and rectangle are read under one lock so that they fit together; the
        // display is asked for the surface's real position after it is released.
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        if (!w)
            return false;
        root = RootOf(hwnd);
        offset = OffsetInRoot(w);
        Window* r = Find(root);
        rootRect = r->rect;
        native = r->native;
    }
    // A root without a surface stands where its rectangle says.
    const POINT o = native ? TheDisplay().Origin(root) : POINT{rootRect.left, rootRect.top};
    *out = POINT{o.x + offset.x, o.y + offset.y};
    return true;
}

} // namespace

// Answers the X11 window of the root that hwnd lies in, since a child has none of its own. It
// returns 0 for an unknown handle or when no surface could be made.
std::uintptr_t GetX11WindowId(HWND hwnd) {
    HWND root;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        if (!Find(hwnd))
            return 0;
        root = RootOf(hwnd);
    }
    // A window not yet shown gets its surface now, still unmapped.
    EnsureNative(root);
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* r = Find(root);
        if (!r || !r->native)
            return 0;
    }
    return TheDisplay().NativeWindow(root);
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
    POINT o;
    if (!point || !ScreenOrigin(hwnd, &o))
        return FALSE;
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
    POINT o;
    if (!point || !ScreenOrigin(hwnd, &o))
        return FALSE;
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD, BOOL, DWORD) {
    return rect ? TRUE : FALSE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    if (!rect)
        return FALSE;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        // Our own windows answer from the table, with the origin always 0, 0. Other handles are
        // tried as another client's window, after the lock is released.
        if (Window* w = Find(hwnd)) {
            *rect = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
            return TRUE;
        }
    }
    const std::uintptr_t foreign = ForeignId(hwnd);
    return foreign && TheDisplay().ForeignClientRect(foreign, rect) ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    if (!w)
        return nullptr;
    // A foreign parent comes first, as its X11 id in the form of a handle that is not in the
    // table; then the parent, and for a top-level window the owner.
    if (w->foreignParent)
        return reinterpret_cast<HWND>(w->foreignParent);
    return w->parent ? w->parent : w->owner;
}

HWND GetWindow(HWND hwnd, UINT command) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    if (!w || command != GW_OWNER)
        return nullptr;
    return w->owner;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    if (!w)
        return nullptr;
    switch (flags) {
    case GA_PARENT:
        return w->parent;
    case GA_ROOT:
        // Stops at the last window still in the table, so a stale parent handle gives the topmost
        // window found, not null.
        while (w->parent && Find(w->parent))
            w = Find(w->parent);
        return w->handle;
    case GA_ROOTOWNER:
        // Climbs through parents and owners alike: for a button in a dialog owned by a main window
        // it goes from button to dialog to main window, where GA_ROOT stops at the dialog.
        while (true) {
            HWND next = w->parent ? w->parent : w->owner;
            if (!next || !Find(next))
                return w->handle;
            w = Find(next);
        }
    default:
        return nullptr;
    }
}

HWND GetDesktopWindow() {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x40000004));
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
    // The id is that of this process whatever the handle names; the thread is the part that
    // depends on hwnd.
    if (processId)
        *processId = GetCurrentProcessId();
    return ThreadOf(hwnd);
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam) {
    // The callback runs without the lock, over a copied list, so it may create or destroy windows.
    // Those destroyed on the way are skipped by the IsWindow check, and those created meanwhile
    // are not visited.
    std::vector<HWND> list;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        for (HWND h : gOrder) {
            Window* w = Find(h);
            if (w && w->thread == threadId && !(w->style & WS_CHILD))
                list.push_back(h);
        }
    }
    for (HWND h : list) {
        // A zero answer from the callback ends the walk and makes the result FALSE; a thread
        // without windows gives TRUE.
        if (IsWindow(h) && !proc(h, lParam))
            return FALSE;
    }
    return TRUE;
}
