// Windows: creation and destruction, their fields, geometry and relations.
#include <algorithm>
#include <cstring>

#include "UserInternal.h"

using namespace win32user;

HWND CreateWindowExA(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
    HWND hwnd;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        EnsureBuiltInClasses();
        auto it = gClasses.find(Lower(className));
        if (it == gClasses.end()) {
            SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
            return nullptr;
        }
        if (parent && !Find(parent)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        auto w = std::make_unique<Window>();
        hwnd = reinterpret_cast<HWND>(gNextHandle);
        gNextHandle += 4;
        w->handle = hwnd;
        w->className = it->second.name;
        w->proc = it->second.wc.lpfnWndProc;
        w->style = style;
        w->exStyle = exStyle;
        if (style & WS_CHILD) {
            w->parent = parent;
            w->id = static_cast<int>(reinterpret_cast<std::intptr_t>(menu));
        } else {
            w->owner = parent;
        }
        w->instance = instance;
        w->text = title ? title : "";
        w->rect = RECT{x, y, x + width, y + height};
        w->extra.assign(
            static_cast<std::size_t>(std::max(0, it->second.wc.cbWndExtra)) / sizeof(LONG_PTR) + 1,
            0);
        w->thread = GetCurrentThreadId();
        gTable[hwnd] = std::move(w);
        gOrder.push_back(hwnd);
    }
    CREATESTRUCTA cs{
        param, instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
        title, className, exStyle};
    if (!Call(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
        Call(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if ((style & WS_VISIBLE) && !(style & WS_CHILD)) {
        MyQueue().active = hwnd;
    }
    return hwnd;
}

namespace {

void DestroyOne(HWND hwnd) {
    std::vector<HWND> children;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        if (!w || w->destroying)
            return;
        w->destroying = true;
        for (HWND h : gOrder) {
            Window* c = Find(h);
            if (c && (c->parent == hwnd || c->owner == hwnd))
                children.push_back(h);
        }
    }
    Call(hwnd, WM_DESTROY, 0, 0);
    for (HWND c : children)
        DestroyOne(c);
    Call(hwnd, WM_NCDESTROY, 0, 0);
    DWORD thread;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        thread = Find(hwnd)->thread;
        gTable.erase(hwnd);
        gOrder.erase(std::remove(gOrder.begin(), gOrder.end(), hwnd), gOrder.end());
    }
    ThreadQueue& q = QueueOf(thread);
    std::lock_guard<std::mutex> lock(q.m);
    for (auto it = q.timers.begin(); it != q.timers.end();) {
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

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCCREATE:
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE)
            SendMessageA(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_SETTEXT: {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        if (!w)
            return FALSE;
        w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        return TRUE;
    }
    case WM_GETTEXT: {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        char* out = reinterpret_cast<char*>(lParam);
        if (!w || !out || wParam == 0)
            return 0;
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

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWLP_USERDATA:
        return w->userData;
    case GWL_STYLE:
        return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_ID:
        return w->id;
    default:
        break;
    }
    if (index >= 0) {
        if (w->dlgProc && index == DWLP_MSGRESULT)
            return w->msgResult;
        const std::size_t slot = static_cast<std::size_t>(index) / sizeof(LONG_PTR);
        if (slot < w->extra.size())
            return w->extra[slot];
    }
    return 0;
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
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
    case GWL_STYLE:
        old = static_cast<LONG_PTR>(w->style);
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
    return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextA(HWND hwnd, char* buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    buffer[0] = '\0';
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(size),
                                         reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd) {
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL ShowWindow(HWND hwnd, int command) {
    bool wasVisible, topLevel;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        if (!w)
            return FALSE;
        wasVisible = (w->style & WS_VISIBLE) != 0;
        topLevel = (w->style & WS_CHILD) == 0;
        if (command == SW_HIDE)
            w->style &= ~WS_VISIBLE;
        else
            w->style |= WS_VISIBLE;
    }
    if (topLevel) {
        ThreadQueue& q = MyQueue();
        std::lock_guard<std::mutex> lock(q.m);
        if (command == SW_HIDE && q.active == hwnd)
            q.active = nullptr;
        if (command == SW_SHOW || command == SW_SHOWNORMAL)
            q.active = hwnd;
    }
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
    if (wasDisabled == (enable != FALSE))
        SendMessageA(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags) {
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        if (!w)
            return FALSE;
        if (!(flags & SWP_NOMOVE)) {
            const LONG width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
            w->rect = RECT{x, y, x + width, y + height};
        }
        if (!(flags & SWP_NOSIZE)) {
            w->rect.right = w->rect.left + cx;
            w->rect.bottom = w->rect.top + cy;
        }
        if (flags & SWP_HIDEWINDOW)
            w->style &= ~WS_VISIBLE;
        if (flags & SWP_SHOWWINDOW)
            w->style |= WS_VISIBLE;
    }
    if ((flags & SWP_SHOWWINDOW) && !(flags & SWP_NOACTIVATE))
        SetActiveWindow(hwnd);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT*, void*, UINT) {
    return IsWindow(hwnd);
}
BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) {
    return hwnd == nullptr || IsWindow(hwnd);
}
BOOL UpdateWindow(HWND hwnd) {
    return IsWindow(hwnd);
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = w->rect;
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    return TRUE;
}

HWND GetParent(HWND hwnd) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    if (!w)
        return nullptr;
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
        while (w->parent && Find(w->parent))
            w = Find(w->parent);
        return w->handle;
    case GA_ROOTOWNER:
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
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10004));
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
    if (processId)
        *processId = GetCurrentProcessId();
    return ThreadOf(hwnd);
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam) {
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
        if (IsWindow(h) && !proc(h, lParam))
            return FALSE;
    }
    return TRUE;
}
