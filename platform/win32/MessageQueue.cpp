// Posted and sent messages, and the loops that read them.
#include <algorithm>

#include "UserInternal.h"

using namespace win32user;

namespace {

// releases it around every call.
void RunSentMessages(ThreadQueue& q, std::unique_lock<std::mutex>& lock) {
    while (!q.sent.empty()) {
        SentMessage* s = q.sent.front();
        q.sent.pop_front();
        lock.unlock();
        LRESULT r = Call(s->hwnd, s->msg, s->wParam, s->lParam);
        ThreadQueue* sender = s->sender;
        {
            std::lock_guard<std::mutex> senderLock(sender->m);
            s->result = r;
            s->done = true;
        }
        Wake(*sender);
        lock.lock();
    }
}

// Takes the next message for the calling thread: posted messages first, then
// WM_QUIT, then the due timer that has waited longest (TakeTimer). Answers
// false when there is none. q.m is held.
bool TakeMessage(ThreadQueue& q, MSG* out, HWND hwnd, UINT lo, UINT hi, bool remove) {
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        if (!Matches(*it, hwnd, lo, hi))
            continue;
        *out = *it;
        if (remove)
            q.posted.erase(it);
        return true;
    }
    if (q.quit && !hwnd) {
        *out = MSG{
            nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, static_cast<DWORD>(NowMs()), {}};
        if (remove)
            q.quit = false;
        return true;
    }
    return TakeTimer(q, out, hwnd, lo, hi, remove);
}

bool GetOrPeek(MSG* msg, HWND hwnd, UINT lo, UINT hi, UINT flags, bool wait) {
    ThreadQueue& q = MyQueue();
    std::unique_lock<std::mutex> lock(q.m);
    for (;;) {
        RunSentMessages(q, lock);
        if (TakeMessage(q, msg, hwnd, lo, hi, (flags & PM_REMOVE) != 0))
            return true;
        if (!wait)
            return false;
        BlockOnQueue(q, lock, NextTimer(q, hwnd, lo, hi), INFINITE);
    }
}

} // namespace

namespace win32user {

void BlockOnQueue(ThreadQueue& q, std::unique_lock<std::mutex>& lock, std::uint64_t timerDue,
                  DWORD timeout) {
    ++q.waits;
    using std::chrono::milliseconds;
    const auto start = std::chrono::steady_clock::now();
    auto until = std::chrono::steady_clock::time_point::max();
    if (timeout != INFINITE)
        until = start + milliseconds(timeout);
    // On the manual clock only AdvanceClock makes a timer due, and it wakes every queue.
    if (timerDue != kNever && !ManualClock()) {
        const std::uint64_t now = NowMs();
        until = std::min(until, start + milliseconds(timerDue > now ? timerDue - now : 0));
    }
    if (until == std::chrono::steady_clock::time_point::max())
        q.cv.wait(lock);
    else
        q.cv.wait_until(lock, until);
}

} // namespace win32user

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!hwnd)
        return PostThreadMessageA(GetCurrentThreadId(), msg, wParam, lParam);
    const DWORD thread = ThreadOf(hwnd);
    if (!thread) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    ThreadQueue& q = QueueOf(thread);
    {
        std::lock_guard<std::mutex> lock(q.m);
        q.posted.push_back(MSG{hwnd, msg, wParam, lParam, static_cast<DWORD>(NowMs()), {}});
    }
    Wake(q);
    return TRUE;
}

BOOL PostThreadMessageA(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
    ThreadQueue& q = QueueOf(threadId);
    {
        std::lock_guard<std::mutex> lock(q.m);
        q.posted.push_back(MSG{nullptr, msg, wParam, lParam, static_cast<DWORD>(NowMs()), {}});
    }
    Wake(q);
    return TRUE;
}

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const DWORD thread = ThreadOf(hwnd);
    if (!thread)
        return 0;
    if (thread == GetCurrentThreadId())
        return Call(hwnd, msg, wParam, lParam);
    ThreadQueue& mine = MyQueue();
    SentMessage s{hwnd, msg, wParam, lParam};
    s.sender = &mine;
    ThreadQueue& target = QueueOf(thread);
    {
        std::lock_guard<std::mutex> lock(target.m);
        target.sent.push_back(&s);
    }
    Wake(target);
    // While waiting, serve messages sent to this thread, so two threads that
    // send to each other do not deadlock.
    std::unique_lock<std::mutex> lock(mine.m);
    while (!s.done) {
        RunSentMessages(mine, lock);
        if (!s.done)
            mine.cv.wait(lock);
    }
    return s.result;
}

void PostQuitMessage(int exitCode) {
    ThreadQueue& q = MyQueue();
    {
        std::lock_guard<std::mutex> lock(q.m);
        q.quit = true;
        q.quitCode = exitCode;
    }
    Wake(q);
}

BOOL GetMessageA(MSG* msg, HWND hwnd, UINT lo, UINT hi) {
    GetOrPeek(msg, hwnd, lo, hi, PM_REMOVE, true);
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT lo, UINT hi, UINT flags) {
    return GetOrPeek(msg, hwnd, lo, hi, flags, false) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG*) {
    return FALSE;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg || !msg->hwnd)
        return 0;
    return Call(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL WaitMessageTimeout(DWORD ms) {
    ThreadQueue& q = MyQueue();
    std::unique_lock<std::mutex> lock(q.m);
    RunSentMessages(q, lock);
    auto ready = [&] {
        return !q.posted.empty() || !q.sent.empty() || q.quit || NextTimer(q) <= NowMs();
    };
    if (ready())
        return TRUE;
    BlockOnQueue(q, lock, NextTimer(q), ms);
    return ready() ? TRUE : FALSE;
}
