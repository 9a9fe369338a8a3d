#include "CHfcUiLock.h"

#include <condition_variable>
#include <mutex>

#include "win32/Win32Kernel.h"
#include "win32/Win32User.h"

namespace {

// The number of the calling thread's hold; 0 when it holds none.
thread_local unsigned long long tHeldStep = 0;

// A recursive lock whose levels can all be let go at once by a modal loop.
struct UiLock {
    std::mutex m;
    std::condition_variable cv;
    DWORD owner = 0;
    int depth = 0;
    unsigned long long steps = 0;

    void Acquire(int levels) {
        const DWORD me = GetCurrentThreadId();
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return depth == 0 || owner == me; });
        if (depth == 0)
            tHeldStep = ++steps;
        owner = me;
        depth += levels;
    }
    int ReleaseLevels(bool all) {
        const DWORD me = GetCurrentThreadId();
        std::lock_guard<std::mutex> lock(m);
        if (depth == 0 || owner != me) return 0;
        const int released = all ? depth : 1;
        depth -= released;
        if (depth == 0) {
            owner = 0;
            tHeldStep = 0;
            cv.notify_all();
        }
        return released;
    }
};

UiLock& TheLock() {
    static UiLock lock;
    return lock;
}

// The window layer's modal loops (menus, message boxes, file dialogs) let go
// of the guard while they wait for input.
[[maybe_unused]] const bool gModalLoopsKnowTheGuard =
    (SetModalWaitLock(&CHfcUiLock::Suspend, &CHfcUiLock::Resume), true);

}  // namespace

CHfcUiLock::CHfcUiLock() { TheLock().Acquire(1); }
CHfcUiLock::~CHfcUiLock() { TheLock().ReleaseLevels(false); }

int CHfcUiLock::Suspend() { return TheLock().ReleaseLevels(true); }

void CHfcUiLock::Resume(int depth) {
    if (depth > 0) TheLock().Acquire(depth);
}

unsigned long long CHfcUiLock::HeldStep() { return tHeldStep; }

bool CHfcUiLock::IsHeld() {
    UiLock& l = TheLock();
    std::lock_guard<std::mutex> lock(l.m);
    return l.depth > 0 && l.owner == GetCurrentThreadId();
}

int CHfcUiLock::HeldLevels() {
    UiLock& l = TheLock();
    std::lock_guard<std::mutex> lock(l.m);
    return l.owner == GetCurrentThreadId() ? l.depth : 0;
}
