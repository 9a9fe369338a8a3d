// Activation, keyboard focus and mouse capture, kept per thread.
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

HWND SetFocus(HWND hwnd) {
    ThreadQueue& q = MyQueue();
    std::lock_guard<std::mutex> lock(q.m);
    HWND old = q.focus;
    q.focus = hwnd;
    return old;
}

HWND GetCapture() {
    ThreadQueue& q = MyQueue();
    std::lock_guard<std::mutex> lock(q.m);
    return q.capture;
}

HWND SetCapture(HWND hwnd) {
    ThreadQueue& q = MyQueue();
    std::lock_guard<std::mutex> lock(q.m);
    HWND old = q.capture;
    q.capture = hwnd;
    return old;
}

BOOL ReleaseCapture() {
    ThreadQueue& q = MyQueue();
    std::lock_guard<std::mutex> lock(q.m);
    q.capture = nullptr;
    return TRUE;
}

BOOL EndMenu() {
    return TRUE;
}
