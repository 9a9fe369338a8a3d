// The dispatcher over a hidden window of the class "AsyncDispatch".
#pragma once

#include <atomic>
#include <deque>
#include <map>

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

    DWORD m_ownerThread;
    std::atomic<HWND> m_hwnd{nullptr};
    std::map<DWORD, TimerEntry> m_timers;  // owner thread only
    CRITICAL_SECTION m_queueLock;
    std::deque<AsyncCall> m_queue;  // under m_queueLock
};

}  // namespace AsyncDispatchWIN32
