// Multimedia timers: one thread per timer, ticking on the monotonic clock.
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "WinMM.h"

namespace {

struct MmTimer {
    std::mutex m;
    std::condition_variable cv;
    bool stop = false;
    std::thread thread;
};

std::mutex gTimersLock;
std::map<UINT, std::shared_ptr<MmTimer>> gTimers;
UINT gNextTimerId = 1;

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
            const auto period = std::chrono::milliseconds(delay);
            auto due = std::chrono::steady_clock::now() + period;
            std::unique_lock<std::mutex> lock(timer->m);
            for (;;) {
                if (timer->cv.wait_until(lock, due, [&] { return timer->stop; }))
                    return;
                lock.unlock();
                callback(id, 0, user, 0, 0);
                lock.lock();
                if (!periodic)
                    return;
                due += period;
                const auto now = std::chrono::steady_clock::now();
                if (due + period < now)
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
    {
        std::lock_guard<std::mutex> lock(timer->m);
        timer->stop = true;
    }
    timer->cv.notify_all();
    if (timer->thread.get_id() == std::this_thread::get_id())
        timer->thread.detach(); // killed from its own tick: it ends when the tick returns
    else
        timer->thread.join();
    return TIMERR_NOERROR;
}
