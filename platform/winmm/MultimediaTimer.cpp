// Multimedia timers: one thread per timer, ticking on the monotonic clock.
//
// A tick thread sleeps on its stop word with the kernel's futex wait, to an
// absolute deadline: one system call a tick. A condition variable would take
// two (the mutex it reacquires after a timed-out wait is left marked
// contended, so the next unlock calls into the kernel as well), and the
// standalone program's 10 ms tick is most of what it does while idle.
#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "WinMM.h"

namespace {

struct MmTimer {
    // 0 while the timer runs, 1 once it is killed; the futex word.
    std::atomic<std::int32_t> stop{0};
    std::thread thread;
};
static_assert(sizeof(std::atomic<std::int32_t>) == sizeof(std::int32_t),
              "the stop word is waited on as a plain 32-bit futex");

std::mutex gTimersLock;
std::map<UINT, std::shared_ptr<MmTimer>> gTimers;
UINT gNextTimerId = 1;

// SYS_futex takes the kernel's timespec of the native word size; a build with
// 64-bit time on a 32-bit machine would need futex_time64 instead.
static_assert(sizeof(timespec) == 2 * sizeof(long), "the futex wait's timespec is two longs");

timespec Later(timespec t, std::int64_t ns) {
    t.tv_nsec += static_cast<long>(ns % 1000000000);
    t.tv_sec += static_cast<time_t>(ns / 1000000000);
    if (t.tv_nsec >= 1000000000L) {
        t.tv_nsec -= 1000000000L;
        ++t.tv_sec;
    }
    return t;
}

bool Before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Sleeps until the monotonic clock reaches due or the timer is killed;
// answers whether it was killed.
bool WaitUntilOrStopped(MmTimer& timer, const timespec& due) {
    for (;;) {
        if (timer.stop.load(std::memory_order_acquire) != 0)
            return true;
        // Without FUTEX_CLOCK_REALTIME the absolute deadline is on the
        // monotonic clock.
        const long r = syscall(SYS_futex, reinterpret_cast<std::int32_t*>(&timer.stop),
                               FUTEX_WAIT_BITSET | FUTEX_PRIVATE_FLAG, 0, &due, nullptr,
                               FUTEX_BITSET_MATCH_ANY);
        if (r == -1 && errno == ETIMEDOUT)
            return timer.stop.load(std::memory_order_acquire) != 0;
        if (r == -1 && errno != EINTR && errno != EAGAIN) {
            // A system without the futex wait (a sandbox refusing it): sleep
            // to the deadline instead of spinning; a kill then waits for the
            // tick.
            while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {
            }
            return timer.stop.load(std::memory_order_acquire) != 0;
        }
        // Woken, interrupted, or the word was already 1: look again.
    }
}

} // namespace

UINT timeSetEvent(UINT delay, UINT, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags) {
    if (!callback || delay == 0)
        return 0;
    auto timer = std::make_shared<MmTimer>();
    std::lock_guard<std::mutex> lock(gTimersLock);
    const UINT id = gNextTimerId++;
    const bool periodic = (flags & TIME_PERIODIC) != 0;
    try {
        timer->thread = std::thread([timer, id, delay, callback, user, periodic] {
            const std::int64_t period = static_cast<std::int64_t>(delay) * 1000000;
            timespec due{};
            clock_gettime(CLOCK_MONOTONIC, &due);
            due = Later(due, period);
            for (;;) {
                if (WaitUntilOrStopped(*timer, due))
                    return;
                callback(id, 0, user, 0, 0);
                if (!periodic)
                    return;
                due = Later(due, period);
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                if (Before(Later(due, period), now))
                    due = now; // far behind (a suspended machine): no burst of ticks
            }
        });
    } catch (...) {
        return 0;
    }
    gTimers[id] = timer;
    return id;
}

MMRESULT timeKillEvent(UINT timerId) {
    std::shared_ptr<MmTimer> timer;
    {
        std::lock_guard<std::mutex> lock(gTimersLock);
        auto it = gTimers.find(timerId);
        if (it == gTimers.end())
            return TIMERR_NOCANDO;
        timer = it->second;
        gTimers.erase(it);
    }
    timer->stop.store(1, std::memory_order_release);
    syscall(SYS_futex, reinterpret_cast<std::int32_t*>(&timer->stop),
            FUTEX_WAKE | FUTEX_PRIVATE_FLAG, INT32_MAX, nullptr, nullptr, 0);
    if (timer->thread.get_id() == std::this_thread::get_id())
        timer->thread.detach(); // killed from its own tick: it ends when the tick returns
    else
        timer->thread.join();
    return TIMERR_NOERROR;
}
