// The dispatcher over a hidden window of the class "AsyncDispatch".
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "IAsyncDispatch.h"
#include "win32/Win32Types.h"

namespace AsyncDispatchWIN32 {

class CAsyncDispatchWin32 : public IAsyncDispatch {
public:
    static constexpr DWORD kFirstTimerId = 128;
    static constexpr DWORD kTimerIdCount = 1024;

    CAsyncDispatchWin32();
    ~CAsyncDispatchWin32() override;

    bool CreateTimer(IAsyncDispatchHandler* handler, DWORD* timerId) override;
    bool SetTimer(DWORD timerId, int milliseconds) override;
    bool DestroyTimer(DWORD timerId) override;
    void Dispatch(IAsyncDispatchHandler* handler, DWORD code, DWORD argument, bool force) override;
    void PostMIDIBuffer(HMIDIIN input, MIDIHDR* header) override;
    void DropHandler(IAsyncDispatchHandler* handler) override;

    HWND Window() const { return m_hwnd; }

private:
    struct TimerEntry {
        IAsyncDispatchHandler* handler;
        int interval;  // 0 while stopped
    };
    struct AsyncCall {
        IAsyncDispatchHandler* handler;
        DWORD code;
        DWORD argument;
    };

    static LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void RunQueue();
    void RunTimer(DWORD timerId);
    // Calls the handler on the owner thread, listed as running meanwhile so
    // that DropHandler on another thread can wait for it. Entered with the
    // queue lock held; it is left while the call runs and held again after.
    class QueueLock;
    template <typename Call>
    void RunListed(std::unique_lock<QueueLock>& lock, IAsyncDispatchHandler* handler, Call call);

    DWORD m_ownerThread;
    std::atomic<HWND> m_hwnd{nullptr};
    // The queue lock guards the timer map, the queue and the running list. It
    // is never held while a handler runs.
    CRITICAL_SECTION m_queueLock;
    std::map<DWORD, TimerEntry> m_timers;
    std::deque<AsyncCall> m_queue;
    // Handlers whose call or timer runs on the owner thread now, innermost
    // last (a call can run another handler's immediate call).
    std::vector<IAsyncDispatchHandler*> m_running;
    std::condition_variable_any m_runningDone;
};

}  // namespace AsyncDispatchWIN32
