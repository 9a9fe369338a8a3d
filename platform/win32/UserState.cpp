// The window table, the class table and the per-thread queues.
#include <cctype>
#include <pthread.h>
#include <unistd.h>

#include "UserInternal.h"

namespace win32user {

std::mutex gWindows;
std::unordered_map<HWND, std::unique_ptr<Window>> gTable;
std::vector<HWND> gOrder;
std::map<std::string, ClassInfo> gClasses;
// Window handles lie above every X11 resource id (those stay below 2^29), so a
// parent handle the table does not know can be taken for an X11 window id.
std::uintptr_t gNextHandle = 0x40000010;

namespace {
std::mutex gQueues;
std::unordered_map<DWORD, std::unique_ptr<ThreadQueue>> gQueueTable;

void RegisterBuiltIn(const char* name, WNDPROC proc) {
    ClassInfo info;
    info.wc.lpfnWndProc = proc;
    info.name = name;
    gClasses[Lower(name)] = info;
}
} // namespace

std::string Lower(const char* s) {
    std::string out = s ? s : "";
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

ThreadQueue& QueueOf(DWORD thread) {
    std::lock_guard<std::mutex> lock(gQueues);
    auto& q = gQueueTable[thread];
    if (!q)
        q = std::make_unique<ThreadQueue>();
    return *q;
}

namespace {

// Marks the thread's queue ended when the thread ends, and answers 0 to the
// messages still waiting to be sent to it: a window can outlive the thread
// that made it (an idle thread stopped at exit), and its senders must not
// wait forever. A thread key rather than a thread_local object: a thread's
// pending thread_local destructors would keep the plug-in library mapped
// after the host unloads it.
void EndQueue(void* queue) {
    auto* q = static_cast<ThreadQueue*>(queue);
    std::deque<SentMessage*> pending;
    {
        std::lock_guard<std::mutex> lock(q->m);
        q->ended = true;
        pending.swap(q->sent);
    }
    for (SentMessage* s : pending) {
        ThreadQueue* sender = s->sender;
        {
            std::lock_guard<std::mutex> senderLock(sender->m);
            s->result = 0;
            s->done = true;
        }
        Wake(*sender);
    }
}

struct QueueEndKey {
    pthread_key_t key{};
    bool made = pthread_key_create(&key, &EndQueue) == 0;
    // At unload: no thread of ours runs any more, and the key must not call
    // into code that is gone.
    ~QueueEndKey() {
        if (made)
            pthread_key_delete(key);
    }
} gQueueEnd;

} // namespace

ThreadQueue& MyQueue() {
    thread_local ThreadQueue* mine = nullptr;
    if (!mine) {
        mine = &QueueOf(GetCurrentThreadId());
        {
            // A new thread may have the id of one that ended.
            std::lock_guard<std::mutex> lock(mine->m);
            mine->ended = false;
        }
        if (gQueueEnd.made)
            pthread_setspecific(gQueueEnd.key, mine);
    }
    return *mine;
}

Window* Find(HWND hwnd) { // with gWindows held
    auto it = gTable.find(hwnd);
    return it == gTable.end() ? nullptr : it->second.get();
}

void EnsureBuiltInClasses() { // with gWindows held
    if (gClasses.count("static"))
        return;
    RegisterBuiltIn("static", StaticProc);
    RegisterBuiltIn("button", ButtonProc);
    RegisterBuiltIn("msctls_progress32", ProgressProc);
    RegisterBuiltIn("#32770", DialogProc);
    RegisterBuiltIn("edit", StaticProc);
}

LRESULT Call(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        if (!w)
            return 0;
        proc = w->proc;
    }
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

DWORD ThreadOf(HWND hwnd) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    return w ? w->thread : 0;
}

void Wake(ThreadQueue& q) {
    q.cv.notify_all();
    // Written under the queue's lock: the descriptor is closed when its
    // thread ends, and its number may be reused at once.
    {
        std::lock_guard<std::mutex> lock(q.m);
        if (q.wakeFd >= 0) {
            const std::uint64_t one = 1;
            [[maybe_unused]] ssize_t n = write(q.wakeFd, &one, sizeof one);
        }
    }
    PokeWorkWaits(&q);
}

void EndThreadQueue(DWORD thread) {
    std::unique_ptr<ThreadQueue>* q;
    {
        std::lock_guard<std::mutex> lock(gQueues);
        auto it = gQueueTable.find(thread);
        if (it == gQueueTable.end())
            return;
        q = &it->second;
    }
    std::lock_guard<std::mutex> lock((*q)->m);
    if ((*q)->wakeFd >= 0) {
        close((*q)->wakeFd);
        (*q)->wakeFd = -1;
    }
}

void WakeAllQueues() {
    std::lock_guard<std::mutex> lock(gQueues);
    for (auto& [thread, q] : gQueueTable) {
        // Taking the queue's lock orders the wake after a waiter's last check.
        { std::lock_guard<std::mutex> queueLock(q->m); }
        Wake(*q);
    }
}

bool Matches(const MSG& m, HWND hwnd, UINT lo, UINT hi) {
    if (hwnd && m.hwnd != hwnd)
        return false;
    if (lo == 0 && hi == 0)
        return true;
    return m.message >= lo && m.message <= hi;
}

} // namespace win32user
