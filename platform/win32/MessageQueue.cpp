// Posted and sent messages, and the loops that read them. A thread that owns
// windows with a display surface also reads the display's events here, and
// waits on the display's connection as well as on its queue.
#include <algorithm>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "Display.h"
#include "UserInternal.h"
#include "Win32MsgWait.h"

using namespace win32user;

namespace {

// Runs the messages sent to this thread by other threads. Called with q.m held;
// releases it around every call.
void RunSentMessages(ThreadQueue& q, std::unique_lock<std::mutex>& lock) {
    while (!q.sent.empty()) {
        SentMessage* s = q.sent.front();
        q.sent.pop_front();
        lock.unlock();
        LRESULT r = 0;
        if (s->work)
            (*s->work)();
        else
            r = Call(s->hwnd, s->msg, s->wParam, s->lParam);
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
    if (TakePaint(q, out, hwnd, lo, hi))
        return true;
    return TakeTimer(q, out, hwnd, lo, hi, remove);
}

// Reads the display's events when this thread owns a surface; q.m is held and
// released around the read, which delivers into the queues.
void PumpDisplay(ThreadQueue& q, std::unique_lock<std::mutex>& lock) {
    if (q.nativeRoots == 0)
        return;
    Display* display = DisplayIfChosen();
    if (!display)
        return;
    lock.unlock();
    display->Pump();
    lock.lock();
    q.displayQuiet = true;
}

// Whether the display need not be read now: its connection was last found
// quiet and nothing has touched it since (this thread or another on the same
// connection). Reading an empty connection costs system calls, and an idle
// loop would make them at every timer tick. q.m is held and released around
// the display's own lock, as PumpDisplay does.
bool DisplayStillQuiet(ThreadQueue& q, std::unique_lock<std::mutex>& lock) {
    if (q.nativeRoots == 0)
        return true;
    Display* display = DisplayIfChosen();
    if (!display)
        return true;
    if (!q.displayQuiet)
        return false;
    lock.unlock();
    const bool untouched = display->Untouched();
    lock.lock();
    return untouched;
}

bool GetOrPeek(MSG* msg, HWND hwnd, UINT lo, UINT hi, UINT flags, bool wait) {
    ThreadQueue& q = MyQueue();
    std::unique_lock<std::mutex> lock(q.m);
    // A peek always reads the display: loops that only peek between steps of
    // their work must see input. A get reads it unless it is still quiet; a
    // get that hands out a message without having read or waited on the
    // display makes the next one read it, so a stream of posted messages
    // cannot hold input back.
    bool looked = false;
    for (;;) {
        if (!wait || !DisplayStillQuiet(q, lock)) {
            PumpDisplay(q, lock);
            looked = true;
        }
        RunPending(q, lock);
        if (TakeMessage(q, msg, hwnd, lo, hi, (flags & PM_REMOVE) != 0)) {
            if (!looked)
                q.displayQuiet = false;
            return true;
        }
        if (!wait)
            return false;
        BlockOnQueue(q, lock, NextTimer(q, hwnd, lo, hi), INFINITE);
        looked = true;
    }
}

} // namespace

namespace win32user {

void RunPending(ThreadQueue& q, std::unique_lock<std::mutex>& lock) {
    while (!q.tasks.empty() || !q.sent.empty()) {
        while (!q.tasks.empty()) {
            std::function<void()> task = std::move(q.tasks.front());
            q.tasks.pop_front();
            lock.unlock();
            task();
            lock.lock();
        }
        RunSentMessages(q, lock);
    }
}

void RunOnOwner(HWND hwnd, std::function<void()> fn) {
    const DWORD thread = ThreadOf(hwnd);
    if (!thread)
        return;
    ThreadQueue& q = QueueOf(thread);
    {
        std::lock_guard<std::mutex> lock(q.m);
        q.tasks.push_back(std::move(fn));
    }
    Wake(q);
}

void PostInput(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, DWORD time, POINT pt) {
    const DWORD thread = ThreadOf(hwnd);
    if (!thread)
        return;
    ThreadQueue& q = QueueOf(thread);
    {
        std::lock_guard<std::mutex> lock(q.m);
        q.posted.push_back(MSG{hwnd, msg, wParam, lParam, time, pt});
    }
    Wake(q);
}

void BlockOnQueue(ThreadQueue& q, std::unique_lock<std::mutex>& lock, std::uint64_t timerDue,
                  DWORD timeout) {
    ++q.waits;
    Display* display = q.nativeRoots > 0 ? DisplayIfChosen() : nullptr;
    const int displayFd = display ? display->EventFd() : -1;
    if (displayFd >= 0) {
        if (q.wakeFd < 0)
            q.wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        // Wait on the display's connection and on the queue's eventfd, which
        // Wake writes to: a wake after the unlock below is never missed.
        int ms = timeout == INFINITE ? -1 : static_cast<int>(std::min<DWORD>(timeout, 1u << 30));
        if (timerDue != kNever && !ManualClock()) {
            const std::uint64_t now = NowMs();
            const int untilTimer =
                timerDue > now ? static_cast<int>(std::min<std::uint64_t>(timerDue - now, 1u << 30))
                               : 0;
            ms = ms < 0 ? untilTimer : std::min(ms, untilTimer);
        }
        pollfd fds[2] = {{displayFd, POLLIN, 0}, {q.wakeFd, POLLIN, 0}};
        const int wakeFd = q.wakeFd;
        const bool quiet = q.displayQuiet;
        lock.unlock();
        // Events already buffered would not wake poll: pumped first unless
        // nothing can have buffered any since the connection was quiet.
        if (!quiet || !display->Untouched())
            display->Pump();
        const int ready = poll(fds, 2, ms);
        // One read takes all the wakes an eventfd has counted.
        if (ready > 0 && (fds[1].revents & POLLIN)) {
            std::uint64_t drained;
            (void)!read(wakeFd, &drained, sizeof drained);
        }
        lock.lock();
        q.displayQuiet = ready >= 0 && fds[0].revents == 0;
        return;
    }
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

namespace {

// Hands a message to another thread and waits until that thread has run it.
LRESULT SendAndWait(DWORD thread, SentMessage& s) {
    ThreadQueue& mine = MyQueue();
    s.sender = &mine;
    ThreadQueue& target = QueueOf(thread);
    {
        std::lock_guard<std::mutex> lock(target.m);
        if (target.ended)
            return 0;
        target.sent.push_back(&s);
    }
    Wake(target);
    // While waiting, serve messages sent to this thread, so two threads that
    // send to each other do not deadlock; the UI entry guard is let go as a
    // modal loop lets go of it, for the target's procedure takes it too.
    const int levels = ModalWaitRelease();
    {
        std::unique_lock<std::mutex> lock(mine.m);
        while (!s.done) {
            RunSentMessages(mine, lock);
            if (!s.done)
                mine.cv.wait(lock);
        }
    }
    ModalWaitResume(levels);
    return s.result;
}

} // namespace

namespace win32user {

void RunOnThreadAndWait(DWORD thread, const std::function<void()>& work) {
    if (!thread)
        return;
    if (thread == GetCurrentThreadId()) {
        work();
        return;
    }
    SentMessage s{nullptr, 0, 0, 0};
    s.work = &work;
    SendAndWait(thread, s);
}

} // namespace win32user

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const DWORD thread = ThreadOf(hwnd);
    if (!thread)
        return 0;
    if (thread == GetCurrentThreadId())
        return Call(hwnd, msg, wParam, lParam);
    SentMessage s{hwnd, msg, wParam, lParam};
    return SendAndWait(thread, s);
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

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms,
                                DWORD wakeMask) {
    if (wakeMask != QS_SENDMESSAGE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    ThreadQueue& q = MyQueue();
    return WaitObjectsOrWork(count, handles, waitAll, ms, &q, [&q] {
        std::lock_guard<std::mutex> lock(q.m);
        return !q.sent.empty() || !q.tasks.empty();
    });
}

BOOL WaitMessageTimeout(DWORD ms) {
    ThreadQueue& q = MyQueue();
    std::unique_lock<std::mutex> lock(q.m);
    // Not read while still quiet: the wait below wakes when it has something,
    // and a caller handed TRUE peeks, which reads it.
    if (!DisplayStillQuiet(q, lock))
        PumpDisplay(q, lock);
    RunPending(q, lock);
    MSG paint;
    auto ready = [&] {
        return !q.posted.empty() || !q.sent.empty() || !q.tasks.empty() || q.quit ||
               NextTimer(q) <= NowMs() || TakePaint(q, &paint, nullptr, 0, 0);
    };
    if (ready())
        return TRUE;
    BlockOnQueue(q, lock, NextTimer(q), ms);
    return ready() ? TRUE : FALSE;
}
