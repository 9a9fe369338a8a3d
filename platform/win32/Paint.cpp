// Invalidation and WM_PAINT: every window keeps one update rectangle.
#include <algorithm>

#include "Display.h"
#include "UserInternal.h"

using namespace win32user;

namespace {

// The smallest rectangle holding both, so it can cover ground neither had: {0,0,10,10} and
// {20,5,30,8} give {0,0,30,10}.
RECT Union(const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// With gWindows held. Answers the thread to wake, 0 for none.
DWORD InvalidateLocked(Window* w, const RECT* rect, bool erase) {
    const LONG width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
    RECT r{0, 0, width, height};
    if (rect) {
        // Clip to the window's own area: in a 100 by 50 window {-5,10,200,20} becomes
        // {0,10,100,20}. A rectangle that is empty after this leaves the window untouched and
        // wakes nobody.
        r = RECT{std::max<LONG>(rect->left, 0), std::max<LONG>(rect->top, 0),
                 std::min(rect->right, width), std::min(rect->bottom, height)};
        if (r.right <= r.left || r.bottom <= r.top)
            return 0;
    }
    // The old update rectangle counts only while invalid is set. ValidateRect leaves its numbers
    // in place, so they must not be merged in afterwards.
    w->update = w->invalid ? Union(w->update, r) : r;
    w->invalid = true;
    // An erase request sticks: a later call without one does not cancel it.
    w->erase = w->erase || erase;
    return w->thread;
}

void WakeThread(DWORD thread) {
    if (thread)
        Wake(QueueOf(thread));
}

} // namespace

namespace win32user {

// Builds WM_PAINT from the window state, not from a queued message. Nothing is cleared here, so
// the same window is found again until it is validated.
bool TakePaint(ThreadQueue&, MSG* out, HWND hwnd, UINT lo, UINT hi) {
    const DWORD me = GetCurrentThreadId();
    std::lock_guard<std::mutex> lock(gWindows);
    for (HWND h : gOrder) {
        Window* w = Find(h);
        if (!w || w->thread != me || !w->invalid || !VisibleInTree(w))
            continue;
        MSG m{h, WM_PAINT, 0, 0, static_cast<DWORD>(NowMs()), {}};
        if (!Matches(m, hwnd, lo, hi))
            continue;
        *out = m;
        return true;
    }
    return false;
}

void InvalidateTree(HWND root, const RECT& rootRect) {
    std::vector<DWORD> threads;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        for (HWND h : gOrder) {
            Window* w = Find(h);
            if (!w || RootOf(h) != root || !VisibleInTree(w))
                continue;
            const POINT o = OffsetInRoot(w);
            // Shift into the window's own coordinates: a child at (30,40) in the root turns
            // {50,50,80,90} into {20,10,50,50}.
            RECT local{rootRect.left - o.x, rootRect.top - o.y, rootRect.right - o.x,
                       rootRect.bottom - o.y};
            if (DWORD t = InvalidateLocked(w, &local, true))
                threads.push_back(t);
        }
    }
    // Wake after gWindows is released, since a woken thread needs that lock in TakePaint.
    for (DWORD t : threads)
        WakeThread(t);
}

} // namespace win32user

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (!hwnd)
        return TRUE;
    DWORD thread;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        if (!w)
            return FALSE;
        thread = InvalidateLocked(w, rect, erase != FALSE);
    }
    WakeThread(thread);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT*) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    w->invalid = false;
    w->erase = false;
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    bool invalid;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        if (!w)
            return FALSE;
        invalid = w->invalid && VisibleInTree(w);
    }
    // Sent with the lock dropped: the window procedure may call functions such as ValidateRect,
    // which take gWindows, and one thread cannot lock it twice.
    if (invalid)
        SendMessageA(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, void*, UINT flags) {
    if (!IsWindow(hwnd))
        return FALSE;
    std::vector<HWND> windows{hwnd};
    if (flags & RDW_ALLCHILDREN) {
        std::lock_guard<std::mutex> lock(gWindows);
        for (HWND h : gOrder) {
            // Climbs the parent chain, so grandchildren and deeper windows are collected too.
            for (Window* w = Find(h); w && w->parent; w = Find(w->parent)) {
                if (w->parent == hwnd) {
                    windows.push_back(h);
                    break;
                }
            }
        }
    }
    if (flags & RDW_INVALIDATE) {
        // The rectangle is in hwnd's coordinates, so the descendants are invalidated whole
        // instead.
        for (HWND h : windows)
            InvalidateRect(h, h == hwnd ? rect : nullptr, (flags & RDW_ERASE) ? TRUE : FALSE);
    }
    if (flags & RDW_UPDATENOW) {
        for (HWND h : windows)
            UpdateWindow(h);
    }
    return TRUE;
}
