// Window timers: WM_TIMER on the window's thread, at most one pending per timer.
#include <algorithm>

#include "UserInternal.h"

namespace win32user {

// The due timer that has waited longest, so that a timer whose handler
// outlasts its period cannot keep the others from firing.
bool TakeTimer(ThreadQueue& q, MSG* out, HWND hwnd, UINT lo, UINT hi, bool remove) {
    const std::uint64_t now = NowMs();
    Timer* oldest = nullptr;
    for (auto& [key, t] : q.timers) {
        if (t.due > now || (oldest && t.due >= oldest->due))
            continue;
        MSG m{key.first, WM_TIMER, key.second, 0, static_cast<DWORD>(now), {}};
        if (!Matches(m, hwnd, lo, hi))
            continue;
        *out = m;
        oldest = &t;
    }
    if (!oldest)
        return false;
    if (remove)
        oldest->due = now + oldest->interval;
    return true;
}

// The earliest due time among the timers that the filter lets through (all of
// them by default); a timer the filter leaves out cannot end a wait.
std::uint64_t NextTimer(ThreadQueue& q, HWND hwnd, UINT lo, UINT hi) {
    std::uint64_t next = kNever;
    for (auto& [key, t] : q.timers) {
        if (Matches(MSG{key.first, WM_TIMER, key.second, 0, 0, {}}, hwnd, lo, hi))
            next = std::min(next, t.due);
    }
    return next;
}

} // namespace win32user

using namespace win32user;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT ms, TIMERPROC) {
    const DWORD thread = ThreadOf(hwnd);
    if (!thread)
        return 0;
    ThreadQueue& q = QueueOf(thread);
    {
        std::lock_guard<std::mutex> lock(q.m);
        Timer& t = q.timers[{hwnd, id}];
        t.interval = std::max<UINT>(ms, 1);
        t.due = NowMs() + t.interval;
    }
    Wake(q);
    return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    const DWORD thread = ThreadOf(hwnd);
    if (!thread)
        return FALSE;
    ThreadQueue& q = QueueOf(thread);
    std::lock_guard<std::mutex> lock(q.m);
    return q.timers.erase({hwnd, id}) ? TRUE : FALSE;
}
