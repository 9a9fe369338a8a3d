#include "AsyncDispatchWin32.h"

#include <algorithm>
#include <mutex>
#include <new>

#include "CHfcUiLock.h"
#include "HfcRuntime.h"
#include "win32/Win32Kernel.h"
#include "win32/Win32User.h"

IAsyncDispatchHandler::~IAsyncDispatchHandler() = default;

namespace AsyncDispatchWIN32 {

// The queue lock as a lockable: every use of the queue lock goes through it
// (std::lock_guard, or std::unique_lock where the condition variable waits).
class CAsyncDispatchWin32::QueueLock {
public:
    explicit QueueLock(CRITICAL_SECTION* cs) : m_cs(cs) {}
    void lock() { EnterCriticalSection(m_cs); }
    void unlock() { LeaveCriticalSection(m_cs); }

private:
    CRITICAL_SECTION* m_cs;
};

namespace {
constexpr const char* kClassName = "AsyncDispatch";
constexpr UINT kMsgRunQueue = WM_USER;
constexpr UINT kMsgMidiBuffer = WM_USER + 1;

// Touched only by constructors and destructors, which run on UI threads; the
// mutex covers the case of two UI threads.
std::mutex gClassMutex;
int gDispatcherCount = 0;
}  // namespace

CAsyncDispatchWin32::CAsyncDispatchWin32() {
    InitializeCriticalSection(&m_queueLock);
    {
        std::lock_guard<std::mutex> lock(gClassMutex);
        if (++gDispatcherCount == 1) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = &CAsyncDispatchWin32::WindowProc;
            wc.cbWndExtra = sizeof(void*);
            wc.hInstance = HfcGetInstance();
            wc.lpszClassName = kClassName;
            RegisterClassA(&wc);
        }
    }
    m_ownerThread = GetCurrentThreadId();
    // The handle reaches m_hwnd through WM_NCCREATE; a failed creation leaves
    // the dispatcher without a window.
    CreateWindowExA(WS_EX_TOOLWINDOW, kClassName, nullptr, 0, 0, 0, 0, 0, nullptr, nullptr,
                    HfcGetInstance(), this);
}

CAsyncDispatchWin32::~CAsyncDispatchWin32() {
    if (HWND hwnd = m_hwnd.load()) DestroyWindow(hwnd);
    {
        std::lock_guard<std::mutex> lock(gClassMutex);
        if (--gDispatcherCount == 0) UnregisterClassA(kClassName, HfcGetInstance());
    }
    {
        QueueLock queueLock(&m_queueLock);
        std::lock_guard<QueueLock> lock(queueLock);
        m_queue.clear();
        m_timers.clear();
    }
    DeleteCriticalSection(&m_queueLock);
}

bool CAsyncDispatchWin32::CreateTimer(IAsyncDispatchHandler* handler, DWORD* timerId) {
    QueueLock queueLock(&m_queueLock);
    std::lock_guard<QueueLock> lock(queueLock);
    DWORD id = kFirstTimerId;
    for (const auto& entry : m_timers) {
        if (entry.first != id) break;
        ++id;
    }
    if (id >= kFirstTimerId + kTimerIdCount) return false;
    m_timers[id] = TimerEntry{handler, 0};
    if (timerId) *timerId = id;
    return true;
}

bool CAsyncDispatchWin32::SetTimer(DWORD timerId, int milliseconds) {
    QueueLock queueLock(&m_queueLock);
    std::lock_guard<QueueLock> lock(queueLock);
    auto it = m_timers.find(timerId);
    if (it == m_timers.end()) return false;
    HWND hwnd = m_hwnd.load();
    if (!hwnd) return false;  // no window: the timer could never run
    if (milliseconds < 1) {
        KillTimer(hwnd, timerId);
        it->second.interval = 0;
    } else {
        ::SetTimer(hwnd, timerId, static_cast<UINT>(milliseconds), nullptr);
        it->second.interval = milliseconds;
    }
    return true;
}

bool CAsyncDispatchWin32::DestroyTimer(DWORD timerId) {
    QueueLock queueLock(&m_queueLock);
    std::lock_guard<QueueLock> lock(queueLock);
    auto it = m_timers.find(timerId);
    if (it == m_timers.end()) return false;
    if (it->second.interval != 0) {
        if (HWND hwnd = m_hwnd.load()) KillTimer(hwnd, timerId);
    }
    m_timers.erase(it);
    return true;
}

void CAsyncDispatchWin32::DropHandler(IAsyncDispatchHandler* handler) {
    if (!handler)
        return;
    QueueLock queueLock(&m_queueLock);
    std::unique_lock<QueueLock> lock(queueLock);
    m_queue.erase(std::remove_if(m_queue.begin(), m_queue.end(),
                                 [handler](const AsyncCall& c) { return c.handler == handler; }),
                  m_queue.end());
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        if (it->second.handler != handler) {
            ++it;
            continue;
        }
        if (it->second.interval != 0) {
            if (HWND hwnd = m_hwnd.load())
                KillTimer(hwnd, it->first);
        }
        it = m_timers.erase(it);
    }
    if (GetCurrentThreadId() == m_ownerThread)
        return;
    auto done = [&] {
        return std::find(m_running.begin(), m_running.end(), handler) == m_running.end();
    };
    if (done())
        return;
    // The running delivery holds or awaits the UI lock, which this thread may
    // hold: it lets go of it while waiting and takes it back only once the
    // queue lock is released (the UI lock always comes first).
    lock.unlock();
    const int depth = CHfcUiLock::Suspend();
    lock.lock();
    m_runningDone.wait(lock, done);
    lock.unlock();
    CHfcUiLock::Resume(depth);
}

template <typename Call>
void CAsyncDispatchWin32::RunListed(std::unique_lock<QueueLock>& lock,
                                    IAsyncDispatchHandler* handler, Call call) {
    m_running.push_back(handler);
    lock.unlock();
    {
        // Each delivery is a UI entry: notifications never overlap input,
        // window procedures or the editor's idle step.
        CHfcUiLock ui;
        call();
    }
    lock.lock();
    // The innermost entry is this call's: calls nest, they never interleave.
    m_running.pop_back();
    m_runningDone.notify_all();
}

void CAsyncDispatchWin32::Dispatch(IAsyncDispatchHandler* handler, DWORD code, DWORD argument,
                                   bool force) {
    if (!force && GetCurrentThreadId() == m_ownerThread) {
        QueueLock queueLock(&m_queueLock);
        std::unique_lock<QueueLock> lock(queueLock);
        RunListed(lock, handler, [&] { handler->OnAsyncDispatch(code, argument); });
        return;
    }
    {
        QueueLock queueLock(&m_queueLock);
        std::lock_guard<QueueLock> lock(queueLock);
        m_queue.push_back(AsyncCall{handler, code, argument});
    }
    if (HWND hwnd = m_hwnd.load()) PostMessageA(hwnd, kMsgRunQueue, 0, 0);
}

void CAsyncDispatchWin32::PostMIDIBuffer(HMIDIIN input, MIDIHDR* header) {
    if (HWND hwnd = m_hwnd.load())
        PostMessageA(hwnd, kMsgMidiBuffer, reinterpret_cast<WPARAM>(input),
                     reinterpret_cast<LPARAM>(header));
}

void CAsyncDispatchWin32::RunQueue() {
    // The lock is held for one removal at a time, never while a call runs, so
    // a call may post further calls; they run in this same pass.
    QueueLock queueLock(&m_queueLock);
    std::unique_lock<QueueLock> lock(queueLock);
    while (!m_queue.empty()) {
        const AsyncCall call = m_queue.front();
        m_queue.pop_front();
        RunListed(lock, call.handler,
                  [&] { call.handler->OnAsyncDispatch(call.code, call.argument); });
    }
}

void CAsyncDispatchWin32::RunTimer(DWORD timerId) {
    // A timer destroyed while its message was on the way is ignored.
    QueueLock queueLock(&m_queueLock);
    std::unique_lock<QueueLock> lock(queueLock);
    auto it = m_timers.find(timerId);
    if (it == m_timers.end())
        return;
    IAsyncDispatchHandler* handler = it->second.handler;
    RunListed(lock, handler, [&] { handler->OnTimer(timerId); });
}

LRESULT CAsyncDispatchWin32::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        auto* self = static_cast<CAsyncDispatchWin32*>(cs->lpCreateParams);
        SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(self));
        self->m_hwnd = hwnd;
        return TRUE;
    }
    auto* self = reinterpret_cast<CAsyncDispatchWin32*>(GetWindowLongPtrA(hwnd, 0));
    if (!self) return DefWindowProcA(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_NCDESTROY:
        self->m_hwnd = nullptr;
        return 0;
    case WM_TIMER:
        self->RunTimer(static_cast<DWORD>(wParam));
        return 0;
    case kMsgRunQueue:
        self->RunQueue();
        return 0;
    case kMsgMidiBuffer:
        // The port table checks the handle: a port closed meanwhile drops the
        // buffer instead of touching freed memory.
        midiInAddBuffer(reinterpret_cast<HMIDIIN>(wParam), reinterpret_cast<MIDIHDR*>(lParam),
                        sizeof(MIDIHDR));
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace AsyncDispatchWIN32

IAsyncDispatch* CreateAsyncDispatch() {
    return new (std::nothrow) AsyncDispatchWIN32::CAsyncDispatchWin32();
}
