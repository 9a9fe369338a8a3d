/*
 * Keeps an in-memory model of the Win32 window manager: classes, windows, per-thread message
 * queues, timers, a few controls, dialogs and message boxes, with nothing drawn. A window belongs
 * to the thread that created it; messages sent or posted to it go through that thread's queue, and
 * GetOrPeek hands them out. Call then looks up the window's procedure, and what that leaves ends
 * in DefWindowProcA. gWindows guards the class and window tables, while each queue has its own
 * mutex. The mutexes here are never nested: each block lets go of one before the next is taken,
 * and code that calls a window procedure holds none.
 */
#include "Win32User.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <strings.h>
#include <unordered_map>

#include "Win32Kernel.h"

namespace {

using Clock = std::chrono::steady_clock;

// A registered class. CreateWindowExA copies the procedure and the name into the window, so
// windows that exist already do not depend on this entry any more.
struct ClassInfo {
    WNDCLASSA wc{};
    std::string name;
    HINSTANCE instance = nullptr;
};

// One window, control or dialog. The fields for dialogs and progress bars sit in every window and
// keep their defaults where the class does not use them.
struct Window {
    HWND handle = nullptr;
    std::string className;
    WNDPROC proc = nullptr;
    // The only record of whether the window is visible or disabled: ShowWindow, EnableWindow and
    // SetWindowPos flip WS_VISIBLE and WS_DISABLED in here.
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;  // child windows
    HWND owner = nullptr;   // owned top-level windows
    HINSTANCE instance = nullptr;
    std::string text;
    // Set from the menu argument at creation, and only for child windows; GetDlgItem searches by
    // it and ButtonProc reports it.
    int id = 0;
    // The position exactly as given at creation or by SetWindowPos, stored as edges rather than as
    // a size; it is not translated between parent and screen coordinates.
    RECT rect{};
    // The class's extra bytes, kept as pointer-sized slots; the window long calls turn a byte
    // offset into a slot index.
    std::vector<LONG_PTR> extra;
    LONG_PTR userData = 0;
    std::map<std::string, HANDLE> props;
    // The creating thread, fixed for the window's life. It decides whose queue receives the
    // window's messages and timers, and whether SendMessageA may call the procedure directly.
    DWORD thread = 0;
    // Set once by DestroyOne, so that a procedure that destroys its own window again while
    // handling WM_DESTROY does not start a second teardown.
    bool destroying = false;
    // dialogs
    DLGPROC dlgProc = nullptr;
    // What a dialog procedure stores under DWLP_MSGRESULT; DialogProc passes it on as the
    // message's result when the procedure answers TRUE.
    LONG_PTR msgResult = 0;
    // progress bars
    int rangeLow = 0, rangeHigh = 100, pos = 0;
};

// A repeating timer. No WM_TIMER is ever queued for it: TakeMessage makes one up when the due time
// has passed.
struct Timer {
    UINT interval = 0;
    Clock::time_point due;
};

// A message sent from one thread to another. It lives on the stack of the sender inside
// SendMessageA, which may not return before done is set.
struct SentMessage {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result = 0;
    // Written and read under the mutex of the sender's queue, not that of the receiver's.
    bool done = false;
    struct ThreadQueue* sender = nullptr;
};

// Everything one thread waits for, plus its active, focus and capture windows. The mutex guards
// all the fields; other threads add work under it and then call Wake.
struct ThreadQueue {
    std::mutex m;
    std::condition_variable cv;
    std::deque<MSG> posted;
    // Pointers to messages that the waiting senders own; served before anything posted.
    std::deque<SentMessage*> sent;
    // Keyed by window and timer id, so the same id on two windows means two timers.
    std::map<std::pair<HWND, UINT_PTR>, Timer> timers;
    // A flag rather than a queued message, so that WM_QUIT comes out only after the posted
    // messages.
    bool quit = false;
    int quitCode = 0;
    HWND active = nullptr;
    HWND focus = nullptr;
    HWND capture = nullptr;
};

// gWindows guards the window table and the fields of every window. Window
// procedures are never called with it held.
std::mutex gWindows;
// Owns the windows. A handle is a plain number looked up here, so a stale one is simply not found.
std::unordered_map<HWND, std::unique_ptr<Window>> gTable;
// Also decides which control wins when several match, as in GetDlgItem.
std::vector<HWND> gOrder;  // creation order, for enumeration
std::map<std::string, ClassInfo> gClasses;  // key: lower-case name
// Grows by 4 for each window and is never wound back, so the handle of a destroyed window does not
// come to mean a later one.
std::uintptr_t gNextHandle = 0x10010;

// Guards only the table below, not the queues in it.
std::mutex gQueues;
// Entries are never removed, and each queue is allocated on its own, so a reference from QueueOf
// stays good when the table grows.
std::unordered_map<DWORD, std::unique_ptr<ThreadQueue>> gQueueTable;

// Guards the hook variable only; the hook itself runs without it.
std::mutex gHookMutex;
Win32Test::MessageBoxHook gMessageBoxHook;

// Makes the key for gClasses, so class names compare without regard to case; null becomes the
// empty string.
std::string Lower(const char* s) {
    std::string out = s ? s : "";
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Creates the queue on first use, whichever thread asks. A message can therefore be posted to a
// thread that has not yet looked for messages, and waits there.
ThreadQueue& QueueOf(DWORD thread) {
    std::lock_guard<std::mutex> lock(gQueues);
    auto& q = gQueueTable[thread];
    if (!q) q = std::make_unique<ThreadQueue>();
    return *q;
}

// Caches the pointer per thread, so that gQueues is taken only on a thread's first call.
ThreadQueue& MyQueue() {
    thread_local ThreadQueue* mine = nullptr;
    if (!mine) mine = &QueueOf(GetCurrentThreadId());
    return *mine;
}

// The pointer is good only as long as gWindows stays held: once it is released, another thread may
// destroy the window.
Window* Find(HWND hwnd) {  // with gWindows held
    auto it = gTable.find(hwnd);
    return it == gTable.end() ? nullptr : it->second.get();
}

LRESULT StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ProgressProc(HWND, UINT, WPARAM, LPARAM);
LRESULT DialogProc(HWND, UINT, WPARAM, LPARAM);

void RegisterBuiltIn(const char* name, WNDPROC proc) {
    ClassInfo info;
    info.wc.lpfnWndProc = proc;
    info.name = name;
    gClasses[Lower(name)] = info;
}

// Adds the four classes together, so finding "static" is enough to know that the others were added
// too. Registering, looking up a class and creating a window all call it first.
void EnsureBuiltInClasses() {  // with gWindows held
    if (gClasses.count("static")) return;
    RegisterBuiltIn("static", StaticProc);
    RegisterBuiltIn("button", ButtonProc);
    RegisterBuiltIn("msctls_progress32", ProgressProc);
    RegisterBuiltIn("#32770", DialogProc);
}

// Runs the window's procedure on the calling thread; choosing the right thread is up to the
// caller. Only the procedure pointer is read under gWindows, because procedures call back into
// functions that take this mutex, which is not recursive. A window that is gone answers 0.
LRESULT Call(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        if (!w) return 0;
        proc = w->proc;
    }
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

// Answers 0 for an unknown handle, null included; callers use this as their test that the window
// exists.
DWORD ThreadOf(HWND hwnd) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    return w ? w->thread : 0;
}

// Wakes all waiters, since one condition variable serves message waits and SendMessageA's wait for
// a reply alike. Each waiter checks its own condition again.
void Wake(ThreadQueue& q) { q.cv.notify_all(); }

// Runs the messages sent to this thread by other threads. Called with q.m held;
// releases it around every call.
void RunSentMessages(ThreadQueue& q, std::unique_lock<std::mutex>& lock) {
    // The queue is read afresh on every round, because the procedure just run may have served or
    // received further messages while the lock was open.
    while (!q.sent.empty()) {
        SentMessage* s = q.sent.front();
        q.sent.pop_front();
        lock.unlock();
        LRESULT r = Call(s->hwnd, s->msg, s->wParam, s->lParam);
        // Copied out first: as soon as done is set and the lock released, the sender may return
        // and its SentMessage is gone, so s must not be touched after that.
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

// The window filter accepts that one handle only, not its children. A range of 0 to 0 lets every
// message number through; otherwise both ends count as inside.
bool Matches(const MSG& m, HWND hwnd, UINT lo, UINT hi) {
    if (hwnd && m.hwnd != hwnd) return false;
    if (lo == 0 && hi == 0) return true;
    return m.message >= lo && m.message <= hi;
}

// Takes the next message for the calling thread: posted messages first, then
// WM_QUIT, then the due timer that has waited longest, so that a timer whose
// handler outlasts its period cannot keep the others from firing. Answers
// false when there is none. q.m is held.
bool TakeMessage(ThreadQueue& q, MSG* out, HWND hwnd, UINT lo, UINT hi, bool remove) {
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        if (!Matches(*it, hwnd, lo, hi)) continue;
        *out = *it;
        // Erasing ends the loop at once, so the invalidated iterator is not used again. Without
        // removal the message stays and the next call finds it again.
        if (remove) q.posted.erase(it);
        return true;
    }
    // Reached only when no posted message passes the filter. A wait for one particular window does
    // not see WM_QUIT, while the number range is not consulted for it. Taking it clears the flag,
    // so each PostQuitMessage is reported once.
    if (q.quit && !hwnd) {
        *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, timeGetTime(), {}};
        if (remove) q.quit = false;
        return true;
    }
    const auto now = Clock::now();
    Timer* oldest = nullptr;
    for (auto& [key, t] : q.timers) {
        // Skips timers not yet due and those due no earlier than the best so far. With due times
        // of 90 and 70 at time 100, the timer due at 70 wins, whatever the map order.
        if (t.due > now || (oldest && t.due >= oldest->due)) continue;
        MSG m{key.first, WM_TIMER, key.second, 0, timeGetTime(), {}};
        if (!Matches(m, hwnd, lo, hi)) continue;
        *out = m;
        oldest = &t;
    }
    if (!oldest) return false;
    // Counted from now, not from the old due time, so missed periods are not made up. A 10 ms
    // timer due at 100 and taken at 125 fires once and is next due at 135. A peek without removal
    // leaves it due.
    if (remove) oldest->due = now + std::chrono::milliseconds(oldest->interval);
    return true;
}

// The earliest due time among the timers that the filter lets through (all of
// them by default); a timer the filter leaves out cannot end a wait.
Clock::time_point NextTimer(ThreadQueue& q, HWND hwnd = nullptr, UINT lo = 0, UINT hi = 0) {
    // The maximum stands for "no timer"; GetOrPeek then waits without a deadline.
    auto next = Clock::time_point::max();
    for (auto& [key, t] : q.timers) {
        if (Matches(MSG{key.first, WM_TIMER, key.second, 0, 0, {}}, hwnd, lo, hi))
            next = std::min(next, t.due);
    }
    return next;
}

// The common core of GetMessageA, which waits, and PeekMessageA, which does not. Messages sent by
// other threads are served on each round, even when only peeking, so a thread that polls still
// answers its senders.
bool GetOrPeek(MSG* msg, HWND hwnd, UINT lo, UINT hi, UINT flags, bool wait) {
    ThreadQueue& q = MyQueue();
    std::unique_lock<std::mutex> lock(q.m);
    for (;;) {
        RunSentMessages(q, lock);
        if (TakeMessage(q, msg, hwnd, lo, hi, (flags & PM_REMOVE) != 0)) return true;
        if (!wait) return false;
        // Worked out again on each round, since a wake-up may mean that a timer was added or
        // changed. No notification comes when a timer falls due, so the wait itself has to end
        // then.
        const auto next = NextTimer(q, hwnd, lo, hi);
        if (next == Clock::time_point::max())
            q.cv.wait(lock);
        else
            q.cv.wait_until(lock, next);
    }
}

void DestroyOne(HWND hwnd);

}  // namespace

// ---- classes ---------------------------------------------------------------------

ATOM RegisterClassA(const WNDCLASSA* wc) {
    // Classes are keyed by name alone: a second registration of the same name fails even if it
    // comes from another instance, and the built-in names are taken from the start.
    if (!wc || !wc->lpszClassName) return 0;
    std::lock_guard<std::mutex> lock(gWindows);
    EnsureBuiltInClasses();
    const std::string key = Lower(wc->lpszClassName);
    if (gClasses.count(key)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    ClassInfo info;
    info.wc = *wc;
    info.name = wc->lpszClassName;
    info.wc.lpszClassName = nullptr;  // the name is kept by the entry itself
    info.instance = wc->hInstance;
    gClasses[key] = info;
    // Counts up under gWindows, and only for registrations that succeed.
    static ATOM next = 0xC000;
    return next++;
}

// Does not look for windows of the class; those that exist carry their own copy of the procedure
// and go on working.
BOOL UnregisterClassA(const char* className, HINSTANCE) {
    std::lock_guard<std::mutex> lock(gWindows);
    const std::string key = Lower(className);
    if (!gClasses.count(key)) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    gClasses.erase(key);
    return TRUE;
}

BOOL GetClassInfoA(HINSTANCE, const char* className, WNDCLASSA* wc) {
    std::lock_guard<std::mutex> lock(gWindows);
    EnsureBuiltInClasses();
    auto it = gClasses.find(Lower(className));
    if (it == gClasses.end()) return FALSE;
    if (wc) {
        *wc = it->second.wc;
        // Points into the class entry, so the name is valid only until the class is unregistered.
        wc->lpszClassName = it->second.name.c_str();
    }
    return TRUE;
}

// ---- windows ---------------------------------------------------------------------

HWND CreateWindowExA(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
    HWND hwnd;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        EnsureBuiltInClasses();
        auto it = gClasses.find(Lower(className));
        if (it == gClasses.end()) {
            SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
            return nullptr;
        }
        // A parent that is given must exist, be it a true parent or only an owner; null is
        // allowed.
        if (parent && !Find(parent)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        auto w = std::make_unique<Window>();
        hwnd = reinterpret_cast<HWND>(gNextHandle);
        gNextHandle += 4;
        w->handle = hwnd;
        w->className = it->second.name;
        w->proc = it->second.wc.lpfnWndProc;
        w->style = style;
        w->exStyle = exStyle;
        // The same argument means two things: for a child window it is the parent, and the menu
        // argument carries the control id; for any other window it is the owner, and the menu is
        // not stored.
        if (style & WS_CHILD) {
            w->parent = parent;
            w->id = static_cast<int>(reinterpret_cast<std::intptr_t>(menu));
        } else {
            w->owner = parent;
        }
        w->instance = instance;
        w->text = title ? title : "";
        w->rect = RECT{x, y, x + width, y + height};
        // Rounds down and adds one slot, so a remainder has room and there is at least one. With
        // 8-byte slots, 20 extra bytes give 20 / 8 + 1 = 3 slots, and 0 bytes give 1.
        w->extra.assign(static_cast<std::size_t>(std::max(0, it->second.wc.cbWndExtra)) /
                                sizeof(LONG_PTR) + 1,
                        0);
        w->thread = GetCurrentThreadId();
        // The window enters the table before WM_NCCREATE is sent, because Call looks it up there
        // and the procedure may already use its handle.
        gTable[hwnd] = std::move(w);
        gOrder.push_back(hwnd);
    }
    CREATESTRUCTA cs{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style),
                     title, className, exStyle};
    // The procedure can refuse the window by answering 0 to WM_NCCREATE or -1 to WM_CREATE.
    // DestroyWindow then takes it out again, along with any children it has made by then.
    if (!Call(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
        Call(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if ((style & WS_VISIBLE) && !(style & WS_CHILD)) {
        MyQueue().active = hwnd;
    }
    return hwnd;
}

namespace {

// Tears down a window with its children and owned windows. The window sees WM_DESTROY while they
// still exist and WM_NCDESTROY after they are gone; only then does it leave the table.
void DestroyOne(HWND hwnd) {
    std::vector<HWND> children;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        if (!w || w->destroying) return;
        w->destroying = true;
        // Collected first and destroyed later, since the recursion changes gOrder and calls
        // procedures, which must not happen under gWindows. A child that is already gone by its
        // turn is skipped by the check above.
        for (HWND h : gOrder) {
            Window* c = Find(h);
            if (c && (c->parent == hwnd || c->owner == hwnd)) children.push_back(h);
        }
    }
    Call(hwnd, WM_DESTROY, 0, 0);
    for (HWND c : children) DestroyOne(c);
    Call(hwnd, WM_NCDESTROY, 0, 0);
    DWORD thread;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        // The entry is sure to be there still: only DestroyOne erases windows, and the destroying
        // flag turns away every nested call for this one.
        thread = Find(hwnd)->thread;
        gTable.erase(hwnd);
        gOrder.erase(std::remove(gOrder.begin(), gOrder.end(), hwnd), gOrder.end());
    }
    // The queue of the window's own thread, which need not be the calling one. gWindows has been
    // released by now.
    ThreadQueue& q = QueueOf(thread);
    std::lock_guard<std::mutex> lock(q.m);
    for (auto it = q.timers.begin(); it != q.timers.end();) {
        it = it->first.first == hwnd ? q.timers.erase(it) : std::next(it);
    }
    // Messages still posted to the window would reach nobody.
    q.posted.erase(std::remove_if(q.posted.begin(), q.posted.end(),
                                  [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
                   q.posted.end());
    if (q.active == hwnd) q.active = nullptr;
    if (q.focus == hwnd) q.focus = nullptr;
    if (q.capture == hwnd) q.capture = nullptr;
}

}  // namespace

// Answers FALSE for an unknown handle, so a second call after the window is gone does no harm.
BOOL DestroyWindow(HWND hwnd) {
    if (!IsWindow(hwnd)) return FALSE;
    DestroyOne(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    std::lock_guard<std::mutex> lock(gWindows);
    return Find(hwnd) != nullptr;
}

// The end of the line for messages that a procedure does not handle. The text messages work on the
// window's stored text here, so a class that passes them on gets working captions for nothing.
LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCCREATE:
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of the command are reserved for the system and masked off: 0xF063
        // still counts as SC_CLOSE, 0xF060. The close goes out as WM_CLOSE, so the procedure can
        // refuse it.
        if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageA(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_SETTEXT: {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        return TRUE;
    }
    case WM_GETTEXT: {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        char* out = reinterpret_cast<char*>(lParam);
        if (!w || !out || wParam == 0) return 0;
        // wParam is the buffer size with the terminator included. For the text "Hello" and a size
        // of 4, three characters are copied and 3 is returned.
        const std::size_t n = std::min<std::size_t>(w->text.size(), wParam - 1);
        std::memcpy(out, w->text.data(), n);
        out[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        return w ? static_cast<LRESULT>(w->text.size()) : 0;
    }
    default:
        return 0;
    }
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

// Negative indexes name fixed fields and the others are byte offsets into the extra slots. Unknown
// windows, indexes and offsets all answer 0, which cannot be told from a stored 0.
LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWLP_USERDATA: return w->userData;
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_ID: return w->id;
    default: break;
    }
    if (index >= 0) {
        // Comes before the extra slots, so in a window with a dialog procedure this offset means
        // the message result and not a slot.
        if (w->dlgProc && index == DWLP_MSGRESULT) return w->msgResult;
        // Byte offset to slot: with 8-byte slots, offsets 8 to 15 all reach slot 1.
        const std::size_t slot = static_cast<std::size_t>(index) / sizeof(LONG_PTR);
        if (slot < w->extra.size()) return w->extra[slot];
    }
    return 0;
}

// Answers the previous value and follows the same index rules as GetWindowLongPtrA. Changing a
// style here only stores the bits: no message is sent and the active window stays as it is.
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    if (!w) return 0;
    LONG_PTR old = 0;
    switch (index) {
    case GWLP_USERDATA: old = w->userData; w->userData = value; return old;
    case GWL_STYLE: old = static_cast<LONG_PTR>(w->style); w->style = static_cast<DWORD>(value); return old;
    case GWL_EXSTYLE: old = static_cast<LONG_PTR>(w->exStyle); w->exStyle = static_cast<DWORD>(value); return old;
    case GWLP_ID: old = w->id; w->id = static_cast<int>(value); return old;
    default: break;
    }
    if (index >= 0) {
        if (w->dlgProc && index == DWLP_MSGRESULT) {
            old = w->msgResult;
            w->msgResult = value;
            return old;
        }
        const std::size_t slot = static_cast<std::size_t>(index) / sizeof(LONG_PTR);
        if (slot < w->extra.size()) {
            old = w->extra[slot];
            w->extra[slot] = value;
        }
    }
    return old;
}

// Replaces an earlier value of the same name; names are case-sensitive here, unlike class names.
// The handle is only stored: destroying the window drops the entry without closing it.
BOOL SetPropA(HWND hwnd, const char* name, HANDLE data) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    if (!w || !name) return FALSE;
    w->props[name] = data;
    return TRUE;
}

HANDLE GetPropA(HWND hwnd, const char* name) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    if (!w || !name) return nullptr;
    auto it = w->props.find(name);
    return it == w->props.end() ? nullptr : it->second;
}

// Hands the stored handle back, so that the caller can release what it stands for.
HANDLE RemovePropA(HWND hwnd, const char* name) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    if (!w || !name) return nullptr;
    auto it = w->props.find(name);
    if (it == w->props.end()) return nullptr;
    HANDLE h = it->second;
    w->props.erase(it);
    return h;
}

// Goes through WM_SETTEXT rather than writing the field, so the window's procedure sees the
// change, on its own thread.
BOOL SetWindowTextA(HWND hwnd, const char* text) {
    if (!IsWindow(hwnd)) return FALSE;
    return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextA(HWND hwnd, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // Leaves an empty string behind when the window is gone or its procedure does not fill the
    // buffer.
    buffer[0] = '\0';
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(size),
                                         reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd) {
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// Answers whether the window was visible before, not whether the call succeeded.
BOOL ShowWindow(HWND hwnd, int command) {
    bool wasVisible, topLevel;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        wasVisible = (w->style & WS_VISIBLE) != 0;
        topLevel = (w->style & WS_CHILD) == 0;
        if (command == SW_HIDE)
            w->style &= ~WS_VISIBLE;
        else
            w->style |= WS_VISIBLE;
    }
    // Only top-level windows can become active, and only in the calling thread's queue. Commands
    // other than SW_HIDE, SW_SHOW and SW_SHOWNORMAL make the window visible without activating it.
    if (topLevel) {
        ThreadQueue& q = MyQueue();
        std::lock_guard<std::mutex> lock(q.m);
        if (command == SW_HIDE && q.active == hwnd) q.active = nullptr;
        if (command == SW_SHOW || command == SW_SHOWNORMAL) q.active = hwnd;
    }
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    return w && (w->style & WS_VISIBLE) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    bool wasDisabled;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        wasDisabled = (w->style & WS_DISABLED) != 0;
        if (enable)
            w->style &= ~WS_DISABLED;
        else
            w->style |= WS_DISABLED;
    }
    // True only when the state really changes: disabled and now enabled, or enabled and now
    // disabled. Repeating the current state sends no WM_ENABLE.
    if (wasDisabled == (enable != FALSE)) SendMessageA(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags) {
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        // A move has to carry the size along because the rectangle holds edges: {10, 10, 110, 60}
        // moved to 30, 20 becomes {30, 20, 130, 70}. The size step below then builds on the new
        // corner.
        if (!(flags & SWP_NOMOVE)) {
            const LONG width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
            w->rect = RECT{x, y, x + width, y + height};
        }
        if (!(flags & SWP_NOSIZE)) {
            w->rect.right = w->rect.left + cx;
            w->rect.bottom = w->rect.top + cy;
        }
        if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
        if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    }
    // Called after the block above has released gWindows, since SetActiveWindow takes that mutex
    // itself.
    if ((flags & SWP_SHOWWINDOW) && !(flags & SWP_NOACTIVATE)) SetActiveWindow(hwnd);
    return TRUE;
}

// Nothing is painted, so the three redraw calls only answer whether the window exists;
// InvalidateRect accepts null as well, which in Win32 means all windows.
BOOL RedrawWindow(HWND hwnd, const RECT*, void*, UINT) { return IsWindow(hwnd); }
BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) { return hwnd == nullptr || IsWindow(hwnd); }
BOOL UpdateWindow(HWND hwnd) { return IsWindow(hwnd); }

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    if (!w || !rect) return FALSE;
    *rect = w->rect;
    return TRUE;
}

// Windows have no frame here: the client area is the whole window, moved to the origin.
BOOL GetClientRect(HWND hwnd, RECT* rect) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    if (!w || !rect) return FALSE;
    *rect = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    return TRUE;
}

// Answers the owner for a top-level window; GetAncestor with GA_PARENT gives the true parent only.
HWND GetParent(HWND hwnd) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    if (!w) return nullptr;
    return w->parent ? w->parent : w->owner;
}

HWND GetWindow(HWND hwnd, UINT command) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    if (!w || command != GW_OWNER) return nullptr;
    return w->owner;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    if (!w) return nullptr;
    switch (flags) {
    case GA_PARENT:
        return w->parent;
    // Climbs parent links only, so it stops at the top-level window; GA_ROOTOWNER below goes on
    // through owners as well. Both stop at a link whose window is gone.
    case GA_ROOT:
        while (w->parent && Find(w->parent)) w = Find(w->parent);
        return w->handle;
    case GA_ROOTOWNER:
        while (true) {
            HWND next = w->parent ? w->parent : w->owner;
            if (!next || !Find(next)) return w->handle;
            w = Find(next);
        }
    default:
        return nullptr;
    }
}

// A fixed handle below the first one that gNextHandle gives out. It is never in the window table,
// so IsWindow answers FALSE for it.
HWND GetDesktopWindow() { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10004)); }

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
    if (processId) *processId = GetCurrentProcessId();
    return ThreadOf(hwnd);
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam) {
    // A snapshot, so the callback runs without gWindows and may create or destroy windows. Those
    // destroyed on the way are skipped, and those created on the way are not visited.
    std::vector<HWND> list;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        for (HWND h : gOrder) {
            Window* w = Find(h);
            if (w && w->thread == threadId && !(w->style & WS_CHILD)) list.push_back(h);
        }
    }
    for (HWND h : list) {
        if (IsWindow(h) && !proc(h, lParam)) return FALSE;
    }
    return TRUE;
}

HWND GetActiveWindow() {
    ThreadQueue& q = MyQueue();
    std::lock_guard<std::mutex> lock(q.m);
    return q.active;
}

// Sets the calling thread's active window and sends no activation messages. Null clears it; an
// unknown handle changes nothing.
HWND SetActiveWindow(HWND hwnd) {
    if (hwnd && !IsWindow(hwnd)) return nullptr;
    ThreadQueue& q = MyQueue();
    std::lock_guard<std::mutex> lock(q.m);
    HWND old = q.active;
    q.active = hwnd;
    return old;
}

HWND GetFocus() {
    ThreadQueue& q = MyQueue();
    std::lock_guard<std::mutex> lock(q.m);
    return q.focus;
}

// Stores the handle as given and sends no focus messages; DestroyOne clears it when the window
// goes.
HWND SetFocus(HWND hwnd) {
    ThreadQueue& q = MyQueue();
    std::lock_guard<std::mutex> lock(q.m);
    HWND old = q.focus;
    q.focus = hwnd;
    return old;
}

HWND GetCapture() {
    ThreadQueue& q = MyQueue();
    std::lock_guard<std::mutex> lock(q.m);
    return q.capture;
}

HWND SetCapture(HWND hwnd) {
    ThreadQueue& q = MyQueue();
    std::lock_guard<std::mutex> lock(q.m);
    HWND old = q.capture;
    q.capture = hwnd;
    return old;
}

BOOL ReleaseCapture() {
    ThreadQueue& q = MyQueue();
    std::lock_guard<std::mutex> lock(q.m);
    q.capture = nullptr;
    return TRUE;
}

BOOL EndMenu() { return TRUE; }

// ---- messages ----------------------------------------------------------------------

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Without a window this becomes a thread message. DispatchMessageA drops those, so the message
    // loop has to handle them itself.
    if (!hwnd) return PostThreadMessageA(GetCurrentThreadId(), msg, wParam, lParam);
    const DWORD thread = ThreadOf(hwnd);
    if (!thread) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    ThreadQueue& q = QueueOf(thread);
    {
        std::lock_guard<std::mutex> lock(q.m);
        q.posted.push_back(MSG{hwnd, msg, wParam, lParam, timeGetTime(), {}});
    }
    Wake(q);
    return TRUE;
}

BOOL PostThreadMessageA(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
    ThreadQueue& q = QueueOf(threadId);
    {
        std::lock_guard<std::mutex> lock(q.m);
        q.posted.push_back(MSG{nullptr, msg, wParam, lParam, timeGetTime(), {}});
    }
    Wake(q);
    return TRUE;
}

// On the window's own thread this is a plain call that overtakes everything posted. To another
// thread it blocks, without a time limit, until that thread looks for messages and has run the
// procedure.
LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const DWORD thread = ThreadOf(hwnd);
    if (!thread) return 0;
    if (thread == GetCurrentThreadId()) return Call(hwnd, msg, wParam, lParam);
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
    // done is checked again after serving others, because the reply may have come while the lock
    // was open. Waiting then would miss its wake-up.
    while (!s.done) {
        RunSentMessages(mine, lock);
        if (!s.done) mine.cv.wait(lock);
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
    // Waits until there is a message, so msg is always filled in when it is read below.
    GetOrPeek(msg, hwnd, lo, hi, PM_REMOVE, true);
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT lo, UINT hi, UINT flags) {
    return GetOrPeek(msg, hwnd, lo, hi, flags, false) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg || !msg->hwnd) return 0;
    return Call(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// Waits for something to do without taking it: TRUE means that a look at the queue is worthwhile,
// FALSE that the time ran out. Messages already sent by other threads are run first and do not
// count.
BOOL WaitMessageTimeout(DWORD ms) {
    ThreadQueue& q = MyQueue();
    std::unique_lock<std::mutex> lock(q.m);
    RunSentMessages(q, lock);
    auto ready = [&] {
        return !q.posted.empty() || !q.sent.empty() || q.quit || NextTimer(q) <= Clock::now();
    };
    if (ready()) return TRUE;
    auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    // A due timer notifies nobody, so the wait ends at the earliest one and the final check then
    // finds it ready.
    deadline = std::min(deadline, NextTimer(q));
    q.cv.wait_until(lock, deadline, ready);
    return ready() ? TRUE : FALSE;
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT ms, TIMERPROC) {
    const DWORD thread = ThreadOf(hwnd);
    if (!thread) return 0;
    ThreadQueue& q = QueueOf(thread);
    {
        std::lock_guard<std::mutex> lock(q.m);
        // Setting an id that the window already uses restarts that timer with the new period
        // instead of adding a second one.
        Timer& t = q.timers[{hwnd, id}];
        // At least 1 ms, since with a period of 0 the timer would be due again the moment it was
        // taken.
        t.interval = std::max<UINT>(ms, 1);
        t.due = Clock::now() + std::chrono::milliseconds(t.interval);
    }
    // The thread may be asleep until a later timer, or with no deadline at all; waking it makes
    // GetOrPeek work out its deadline again.
    Wake(q);
    return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    const DWORD thread = ThreadOf(hwnd);
    if (!thread) return FALSE;
    ThreadQueue& q = QueueOf(thread);
    std::lock_guard<std::mutex> lock(q.m);
    // Since WM_TIMER is made only when it is taken, no message of the timer remains queued after
    // this.
    return q.timers.erase({hwnd, id}) ? TRUE : FALSE;
}

// ---- controls ---------------------------------------------------------------------

namespace {

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Turns BM_CLICK into WM_COMMAND for the parent, with the id in the low word and BN_CLICKED in the
// high one. A disabled button swallows the click, and one without a parent tells nobody.
LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == BM_CLICK) {
        HWND parent;
        int id;
        {
            std::lock_guard<std::mutex> lock(gWindows);
            Window* w = Find(hwnd);
            if (!w || (w->style & WS_DISABLED)) return 0;
            parent = w->parent;
            id = w->id;
        }
        if (parent)
            SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                         reinterpret_cast<LPARAM>(hwnd));
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT ProgressProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Everything else leaves before gWindows is taken, because DefWindowProcA locks it too.
    if (msg != PBM_SETRANGE && msg != PBM_SETPOS && msg != PBM_GETPOS && msg != PBM_GETRANGE)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    if (!w) return 0;
    switch (msg) {
    case PBM_SETRANGE: {
        LRESULT old = MAKELPARAM(static_cast<WORD>(w->rangeLow), static_cast<WORD>(w->rangeHigh));
        w->rangeLow = LOWORD(static_cast<DWORD_PTR>(lParam));
        w->rangeHigh = HIWORD(static_cast<DWORD_PTR>(lParam));
        // Keeps the position inside the new range: a position of 80 becomes 50 when the range
        // changes to 0 to 50.
        w->pos = std::clamp(w->pos, w->rangeLow, w->rangeHigh);
        return old;
    }
    case PBM_SETPOS: {
        LRESULT old = w->pos;
        w->pos = std::clamp(static_cast<int>(wParam), w->rangeLow, w->rangeHigh);
        return old;
    }
    case PBM_GETPOS:
        return w->pos;
    case PBM_GETRANGE:
        return wParam ? w->rangeLow : w->rangeHigh;
    default:
        return 0;
    }
}

// The dialog class: the dialog procedure sees every message first; what it
// leaves (answers FALSE) gets the default handling.
LRESULT DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    DLGPROC proc;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        proc = w ? w->dlgProc : nullptr;
    }
    // The dialog procedure is attached only after CreateWindowExA has returned, so it does not see
    // the dialog's own WM_CREATE; its first special message is WM_INITDIALOG.
    if (proc && msg != WM_NCCREATE) {
        if (proc(hwnd, msg, wParam, lParam)) {
            if (msg == WM_INITDIALOG) return TRUE;
            // TRUE from a dialog procedure only means "handled". The result for the sender is what
            // it stored under DWLP_MSGRESULT, or 0 if it has destroyed the dialog meanwhile.
            return GetWindowLongPtrA(hwnd, DWLP_MSGRESULT);
        }
    }
    switch (msg) {
    case WM_NCCREATE:
        return TRUE;
    case WM_CLOSE:
        // Closing is turned into a press of Cancel, so the dialog procedure decides how the dialog
        // ends; nothing is destroyed here.
        PostMessageA(hwnd, WM_COMMAND, IDCANCEL, 0);
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

// Follows parent links to any depth but not owners, and a window does not count as its own child.
bool IsChildOf(HWND child, HWND parent) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(child);
    while (w && w->parent) {
        if (w->parent == parent) return true;
        w = Find(w->parent);
    }
    return false;
}

}  // namespace

HWND CreateDialogIndirectParamA(HINSTANCE instance, const DialogTemplate* t, HWND owner, DLGPROC proc,
                                LPARAM initParam) {
    if (!t) return nullptr;
    // Created hidden even if the template asks for a visible dialog, so that it shows only after
    // WM_INITDIALOG has filled it in.
    HWND dialog = CreateWindowExA(t->exStyle, "#32770", t->title.c_str(), t->style & ~WS_VISIBLE,
                                  t->x, t->y, t->cx, t->cy, owner, nullptr, instance, nullptr);
    if (!dialog) return nullptr;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        // Set before the controls are made, so that the dialog procedure can receive messages from
        // them. If a control then fails, it sees WM_DESTROY without ever having seen
        // WM_INITDIALOG.
        Find(dialog)->dlgProc = proc;
    }
    for (const DialogItemTemplate& item : t->items) {
        HWND c = CreateWindowExA(item.exStyle, item.className.c_str(), item.title.c_str(),
                                 item.style | WS_CHILD, item.x, item.y, item.cx, item.cy, dialog,
                                 reinterpret_cast<HMENU>(static_cast<std::intptr_t>(item.id)),
                                 instance, nullptr);
        if (!c) {
            // Takes the controls made so far along with the dialog, so a failure leaves no windows
            // behind.
            DestroyWindow(dialog);
            return nullptr;
        }
    }
    SendMessageA(dialog, WM_INITDIALOG, 0, initParam);
    // The dialog procedure may have destroyed the dialog while handling WM_INITDIALOG.
    if (!IsWindow(dialog)) return nullptr;
    if (t->style & WS_VISIBLE) ShowWindow(dialog, SW_SHOWNORMAL);
    return dialog;
}

// Looks at direct children only; if several share an id, the one created first is found.
HWND GetDlgItem(HWND dialog, int id) {
    std::lock_guard<std::mutex> lock(gWindows);
    for (HWND h : gOrder) {
        Window* w = Find(h);
        if (w && w->parent == dialog && w->id == id) return h;
    }
    return nullptr;
}

BOOL SetDlgItemTextA(HWND dialog, int id, const char* text) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowTextA(item, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, char* buffer, int size) {
    HWND item = GetDlgItem(dialog, id);
    if (!item) {
        if (buffer && size > 0) buffer[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowTextA(item, buffer, size));
}

int GetDlgCtrlID(HWND hwnd) { return static_cast<int>(GetWindowLongPtrA(hwnd, GWLP_ID)); }

// TRUE means that the message has been dealt with, dispatching included, so the loop must not
// dispatch it again. Messages for windows outside the dialog are left to the caller.
BOOL IsDialogMessageA(HWND dialog, MSG* msg) {
    if (!msg || !dialog || !IsWindow(dialog)) return FALSE;
    if (msg->hwnd != dialog && !IsChildOf(msg->hwnd, dialog)) return FALSE;
    if (msg->message == WM_KEYDOWN) {
        if (msg->wParam == VK_ESCAPE) {
            SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
            return TRUE;
        }
        if (msg->wParam == VK_RETURN) {
            // Enter presses the default push button, or OK when there is none.
            int id = IDOK;
            bool enabled = true;
            {
                std::lock_guard<std::mutex> lock(gWindows);
                for (HWND h : gOrder) {
                    Window* w = Find(h);
                    // The low four bits of a button's style hold its type. The search ends at the
                    // first default button, even a disabled one.
                    if (w && w->parent == dialog && strcasecmp(w->className.c_str(), "button") == 0 &&
                        (w->style & 0x0F) == BS_DEFPUSHBUTTON) {
                        id = w->id;
                        enabled = !(w->style & WS_DISABLED);
                        break;
                    }
                }
            }
            // With a disabled default button, Enter does nothing, yet the key still counts as
            // handled and does not fall back to OK.
            if (enabled) SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(id), 0);
            return TRUE;
        }
    }
    DispatchMessageA(msg);
    return TRUE;
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) { return init ? TRUE : FALSE; }

// ---- message boxes ---------------------------------------------------------------------

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
    Win32Test::MessageBoxHook hook;
    {
        std::lock_guard<std::mutex> lock(gHookMutex);
        // Copied so that the hook runs without the mutex: it may itself show a message box or
        // install another hook.
        hook = gMessageBoxHook;
    }
    if (hook) return hook(owner, text ? text : "", caption ? caption : "", type);
    std::fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
    // With no hook there is nobody to answer; 0 is none of the button ids.
    return 0;
}

namespace Win32Test {

void SetMessageBoxHook(MessageBoxHook hook) {
    std::lock_guard<std::mutex> lock(gHookMutex);
    gMessageBoxHook = std::move(hook);
}

// Sent, so the parent has handled the resulting WM_COMMAND by the time this returns.
void ClickButton(HWND button) { SendMessageA(button, BM_CLICK, 0, 0); }

// Posted, so it takes effect only when the window's thread runs its message loop, where
// IsDialogMessageA can see the key.
void PressKey(HWND hwnd, UINT virtualKey) { PostMessageA(hwnd, WM_KEYDOWN, virtualKey, 0); }

void PressCloseBox(HWND hwnd) { PostMessageA(hwnd, WM_CLOSE, 0, 0); }

// Counts every window, controls included, not just the top-level ones.
std::size_t WindowCount() {
    std::lock_guard<std::mutex> lock(gWindows);
    return gTable.size();
}

}  // namespace Win32Test
