// The layer's clock, and the manual clock tests switch to.
#include <atomic>

#include "UserInternal.h"

namespace win32user {

namespace {
std::atomic<bool> gManual{false};
std::atomic<std::uint64_t> gManualNow{0};

std::uint64_t MonotonicMs() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}
} // namespace

std::uint64_t NowMs() {
    return gManual ? gManualNow.load() : MonotonicMs();
}

bool ManualClock() {
    return gManual;
}

} // namespace win32user

namespace Win32Test {

void UseManualClock(bool manual) {
    // Seeds only on the switch from real to manual, so a repeated call keeps what AdvanceClock
    // added; seeding before the flag is set keeps NowMs() from answering the initial 0.
    if (manual && !win32user::gManual)
        win32user::gManualNow = win32user::MonotonicMs();
    win32user::gManual = manual;
    win32user::WakeAllQueues();
}

void AdvanceClock(DWORD milliseconds) {
    win32user::gManualNow += milliseconds;
    // Timers fall due by NowMs(), so threads blocked on their queues must wake to compare against
    // the new time.
    win32user::WakeAllQueues();
}

// Answers for the calling thread's own queue only.
std::size_t QueueWaits() {
    win32user::ThreadQueue& q = win32user::MyQueue();
    std::lock_guard<std::mutex> lock(q.m);
    return q.waits;
}

} // namespace Win32Test
