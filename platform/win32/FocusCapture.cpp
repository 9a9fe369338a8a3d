// Activation, keyboard focus and mouse capture, kept per thread.
#include "Display.h"
#include "UserInternal.h"

using namespace win32user;

HWND GetActiveWindow() {
    ThreadQueue& q = MyQueue();
    std::lock_guard<std::mutex> lock(q.m);
    return q.active;
}

HWND SetActiveWindow(HWND hwnd) {
    if (hwnd && !IsWindow(hwnd))
        return nullptr;
    ThreadQueue& q = MyQueue();
    std::lock_guard<std::mutex> lock(q.m);
    HWND old = q.active;
    q.active = hwnd;
    return old;
}

HWND GetFocus() {
    ThreadQueue& q = MyQueue();
    std::lock_guard<std::mutex> lock(q.m);
    return q.focus;
}

namespace {

// The root of a window when it has a display surface, else null.
HWND NativeRoot(HWND hwnd) {
    std::lock_guard<std::mutex> lock(gWindows);
    HWND root = RootOf(hwnd);
    Window* w = Find(root);
    return w && w->native ? root : nullptr;
}

} // namespace

HWND SetFocus(HWND hwnd) {
    if (hwnd && !IsWindow(hwnd))
        return nullptr;
    ThreadQueue& q = MyQueue();
    HWND old;
    {
        std::lock_guard<std::mutex> lock(q.m);
        old = q.focus;
        if (old == hwnd)
            return old;
        q.focus = hwnd;
        q.lostFocus = nullptr;
    }
    if (old && IsWindow(old))
        SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd) {
        if (HWND root = NativeRoot(hwnd))
            TheDisplay().FocusSurface(root);
        SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    }
    return old;
}

HWND GetCapture() {
    ThreadQueue& q = MyQueue();
    std::lock_guard<std::mutex> lock(q.m);
    return q.capture;
}

HWND SetCapture(HWND hwnd) {
    if (!IsWindow(hwnd))
        return nullptr;
    ThreadQueue& q = MyQueue();
    HWND old;
    {
        std::lock_guard<std::mutex> lock(q.m);
        old = q.capture;
        q.capture = hwnd;
    }
    if (old == hwnd)
        return old;
    HWND oldRoot = old ? NativeRoot(old) : nullptr, newRoot = NativeRoot(hwnd);
    if (oldRoot && oldRoot != newRoot)
        TheDisplay().GrabPointer(oldRoot, false);
    if (newRoot)
        TheDisplay().GrabPointer(newRoot, true);
    if (old && IsWindow(old))
        SendMessageA(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

BOOL ReleaseCapture() {
    ThreadQueue& q = MyQueue();
    HWND old;
    {
        std::lock_guard<std::mutex> lock(q.m);
        old = q.capture;
        q.capture = nullptr;
    }
    if (!old)
        return TRUE;
    if (HWND root = NativeRoot(old))
        TheDisplay().GrabPointer(root, false);
    if (IsWindow(old))
        SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

namespace win32user {

bool CaptureWithin(HWND hwnd) {
    const HWND capture = GetCapture();
    if (!capture)
        return false;
    std::lock_guard<std::mutex> lock(gWindows);
    for (Window* w = Find(capture); w; w = w->parent ? Find(w->parent) : nullptr)
        if (w->handle == hwnd)
            return true;
    return false;
}

void EndModesOfDisabledWindow(HWND hwnd) {
    // The capture is the state of the thread that took it, and its holder
    // hears of its end on that thread, which also owns the pointer grab: a
    // window disabled from another thread (a progress dialog opened by a
    // transfer disables the editor's window) has its capture released on its
    // own thread, and the caller waits for that as for a sent message, so
    // that the window takes no input with a capture still held when the call
    // returns.
    const DWORD owner = ThreadOf(hwnd);
    RunOnThreadAndWait(owner, [hwnd] {
        SendMessageA(hwnd, WM_CANCELMODE, 0, 0);
        if (CaptureWithin(hwnd))
            ReleaseCapture();
    });
    // A capture the calling thread itself holds in the window.
    if (owner != GetCurrentThreadId() && CaptureWithin(hwnd))
        ReleaseCapture();
}

void EndCaptureForModalLoop() {
    if (GetCapture())
        ReleaseCapture();
}

} // namespace win32user
