#include "Win32Kernel.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <fstream>
#include <map>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <linux/futex.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include "ThreadSlice.h"

namespace win32user {
void EndThreadQueue(DWORD thread); // the window layer's queue of an ended thread
}

// ---- critical sections -----------------------------------------------------

void InitializeCriticalSection(CRITICAL_SECTION*) {}
void DeleteCriticalSection(CRITICAL_SECTION*) {}
void EnterCriticalSection(CRITICAL_SECTION* cs) { cs->mutex.lock(); }
void LeaveCriticalSection(CRITICAL_SECTION* cs) { cs->mutex.unlock(); }
BOOL TryEnterCriticalSection(CRITICAL_SECTION* cs) { return cs->mutex.try_lock() ? TRUE : FALSE; }

// ---- last error ------------------------------------------------------------

namespace {
thread_local DWORD tLastError = 0;
}

DWORD GetLastError() { return tLastError; }
void SetLastError(DWORD error) { tLastError = error; }

// ---- kernel objects ------------------------------------------------------
//
// The objects' state is kept under one lock (gKernel). Each wait in progress
// has a condition of its own, and each object lists the waits that are
// waiting on it: signalling an object wakes only the threads that wait on that
// object (a wait on several objects is listed on each of them), never every
// waiting thread of the process.

namespace {

std::mutex gKernel;

// One wait in progress, on the stack of the thread that waits: only that
// thread sleeps on its condition, so it is never destroyed with a sleeper.
struct Waiter {
    std::condition_variable cv;
};

enum class Kind { Event, Mutex, Thread, File };

struct KernelObject {
    Kind kind;
    int refs = 1;  // handles plus, for a thread, the running thread itself
    // event
    bool manualReset = false;
    bool signalled = false;
    // mutex
    DWORD owner = 0;
    int recursion = 0;
    std::string name;
    int lockFd = -1; // held while the name exists in this process
    int ownFd = -1;  // held while a thread of this process owns the mutex
    // file
    int fd = -1;
    // thread
    bool started = false;
    bool finished = false;
    DWORD exitCode = STILL_ACTIVE;
    int priority = THREAD_PRIORITY_NORMAL;
    pid_t tid = 0; // the system's id of the running thread, 0 before it runs
    DWORD threadId = 0;
    // Joined by the first wait that sees the thread finished, so that no
    // thread of ours outlives a wait on it (a library may be unmapped next).
    std::thread thread;
    bool joined = false;
    std::uintptr_t handle = 0; // set by Register
    // The waits listed on the object (each holds a reference to it).
    std::vector<Waiter*> waiters;
    explicit KernelObject(Kind k) : kind(k) {}
    HANDLE Handle() const { return reinterpret_cast<HANDLE>(handle); }
};

// Open objects by handle. Handles are numbers that count up from a value far
// from small integers and are never reused, so a handle kept after its object
// was closed never names a later object (a heap address could).
std::map<std::uintptr_t, KernelObject*> gObjects;
std::uintptr_t gLastHandle = 0x40000;
std::map<std::string, KernelObject*> gNamedMutexes;

// Called with gKernel held: wakes the waits listed on the object, which look
// at their objects again.
void Signal(KernelObject* o) {
    for (Waiter* w : o->waiters) w->cv.notify_one();
}

// Lists a wait on its objects for the lifetime of this guard; made and
// destroyed with gKernel held, while the wait holds references to them.
class WaitListing {
public:
    WaitListing(Waiter& waiter, const std::vector<KernelObject*>& objects)
        : m_waiter(waiter), m_objects(objects) {
        for (KernelObject* o : m_objects) o->waiters.push_back(&m_waiter);
    }
    ~WaitListing() {
        for (KernelObject* o : m_objects)
            o->waiters.erase(std::find(o->waiters.begin(), o->waiters.end(), &m_waiter));
    }
    WaitListing(const WaitListing&) = delete;
    WaitListing& operator=(const WaitListing&) = delete;

private:
    Waiter& m_waiter;
    const std::vector<KernelObject*>& m_objects;
};

KernelObject* Lookup(HANDLE h) {
    auto it = gObjects.find(reinterpret_cast<std::uintptr_t>(h));
    return it == gObjects.end() ? nullptr : it->second;
}

// Called with gKernel held.
void Release(KernelObject* o) {
    if (--o->refs > 0) return;
    if (o->kind == Kind::Mutex && !o->name.empty()) {
        gNamedMutexes.erase(o->name);
        if (o->lockFd >= 0) close(o->lockFd);  // also releases the flock
        if (o->ownFd >= 0) close(o->ownFd);
    }
    if (o->kind == Kind::File && o->fd >= 0) close(o->fd);
    // Nobody waits for it any more: it ends on its own.
    if (o->kind == Kind::Thread && o->thread.joinable()) o->thread.detach();
    gObjects.erase(o->handle);
    delete o;
}

// Called with gKernel held: gives the object its handle.
HANDLE Register(KernelObject* o) {
    gLastHandle += 0x10;
    o->handle = gLastHandle;
    gObjects[o->handle] = o;
    return o->Handle();
}

// Called with gKernel held: true when the object is signalled for the calling
// thread; consumes the signal (auto-reset event, mutex ownership).
bool TryAcquire(KernelObject* o, DWORD tid, bool consume) {
    switch (o->kind) {
    case Kind::Event:
        if (!o->signalled) return false;
        if (consume && !o->manualReset) o->signalled = false;
        return true;
    case Kind::Mutex:
        if (o->recursion > 0 && o->owner != tid) return false;
        // A named mutex is free only when no other process owns it either.
        if (o->recursion == 0 && o->ownFd >= 0) {
            if (flock(o->ownFd, LOCK_EX | LOCK_NB) != 0) return false;
            if (!consume) flock(o->ownFd, LOCK_UN);
        }
        if (consume) {
            o->owner = tid;
            ++o->recursion;
        }
        return true;
    case Kind::Thread:
        return o->finished;
    case Kind::File:
        return true;
    }
    return false;
}

std::string LockDirectory() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return runtime;
    return "/tmp";
}

std::string LockFileName(const std::string& name, const char* prefix = "druve-mutex-") {
    std::string out = prefix + std::to_string(getuid()) + "-";
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

}  // namespace

BOOL CloseHandle(HANDLE h) {
    std::lock_guard<std::mutex> lock(gKernel);
    KernelObject* o = Lookup(h);
    if (!o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    Release(o);
    return TRUE;
}

HANDLE DuplicateHandle(HANDLE h) {
    std::lock_guard<std::mutex> lock(gKernel);
    KernelObject* o = Lookup(h);
    if (!o) return nullptr;
    ++o->refs;
    return o->Handle();
}

HANDLE CreateEventA(void*, BOOL manualReset, BOOL initialState, const char*) {
    auto* o = new KernelObject(Kind::Event);
    o->manualReset = manualReset != FALSE;
    o->signalled = initialState != FALSE;
    std::lock_guard<std::mutex> lock(gKernel);
    SetLastError(ERROR_SUCCESS);
    return Register(o);
}

BOOL SetEvent(HANDLE h) {
    std::lock_guard<std::mutex> lock(gKernel);
    KernelObject* o = Lookup(h);
    if (!o || o->kind != Kind::Event) return FALSE;
    o->signalled = true;
    Signal(o);
    return TRUE;
}

BOOL ResetEvent(HANDLE h) {
    std::lock_guard<std::mutex> lock(gKernel);
    KernelObject* o = Lookup(h);
    if (!o || o->kind != Kind::Event) return FALSE;
    o->signalled = false;
    return TRUE;
}

HANDLE CreateMutexA(void*, BOOL initialOwner, const char* name) {
    std::lock_guard<std::mutex> lock(gKernel);
    const DWORD tid = GetCurrentThreadId();
    if (name && *name) {
        auto it = gNamedMutexes.find(name);
        if (it != gNamedMutexes.end()) {
            ++it->second->refs;
            SetLastError(ERROR_ALREADY_EXISTS);
            return it->second->Handle();
        }
    }
    auto* o = new KernelObject(Kind::Mutex);
    bool existed = false;
    if (name && *name) {
        o->name = name;
        const std::string path = LockDirectory() + "/" + LockFileName(name);
        o->lockFd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (o->lockFd >= 0 && flock(o->lockFd, LOCK_EX | LOCK_NB) != 0) {
            // Another process holds the name.
            existed = true;
            close(o->lockFd);
            o->lockFd = -1;
        }
        // Ownership across processes: a second lock file, locked while a
        // thread of this process owns the mutex.
        const std::string ownPath = LockDirectory() + "/" + LockFileName(name, "druve-mutexown-");
        o->ownFd = open(ownPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        gNamedMutexes[o->name] = o;
    }
    if (initialOwner && !existed && (o->ownFd < 0 || flock(o->ownFd, LOCK_EX | LOCK_NB) == 0)) {
        o->owner = tid;
        o->recursion = 1;
    }
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return Register(o);
}

BOOL ReleaseMutex(HANDLE h) {
    std::lock_guard<std::mutex> lock(gKernel);
    KernelObject* o = Lookup(h);
    if (!o || o->kind != Kind::Mutex || o->recursion == 0 || o->owner != GetCurrentThreadId())
        return FALSE;
    if (--o->recursion == 0) {
        o->owner = 0;
        if (o->ownFd >= 0) flock(o->ownFd, LOCK_UN);
        Signal(o);
    }
    return TRUE;
}

namespace {

// Called with gKernel held (through lock) after a wait succeeded: the finished
// threads among the signalled objects are joined before the wait returns. A
// thread another waiter is joining is waited for until that join is done.
void JoinFinished(std::unique_lock<std::mutex>& lock, const std::vector<KernelObject*>& objects,
                  DWORD index, bool all) {
    const std::thread::id self = std::this_thread::get_id();
    for (DWORD i = 0; i < objects.size(); ++i) {
        if (!all && i != index) continue;
        KernelObject* o = objects[i];
        if (o->kind != Kind::Thread || !o->finished || o->joined) continue;
        if (o->thread.joinable() && o->thread.get_id() != self) {
            std::thread t = std::move(o->thread);
            lock.unlock();
            t.join();
            lock.lock();
            o->joined = true;
            Signal(o);
        } else if (!o->thread.joinable()) {
            Waiter waiter;
            const std::vector<KernelObject*> joining{o};
            WaitListing listed(waiter, joining);
            waiter.cv.wait(lock, [o] { return o->joined; });
        }
    }
}

}  // namespace

namespace {

// A wait that work handed to the waiting thread's message queue also ends:
// keyed by that queue, poked by whoever hands it work. Listed under gKernel.
struct MessageWait {
    const void* queue = nullptr;
    bool poked = false;
    Waiter* waiter = nullptr; // while the wait sleeps
};
std::vector<MessageWait*> gMessageWaits;
std::atomic<int> gMessageWaitCount{0};

// The wait itself; with `message`, a poke ends it too (WAIT_OBJECT_0 + count).
DWORD WaitObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms,
                  MessageWait* message) {
    const DWORD tid = GetCurrentThreadId();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::unique_lock<std::mutex> lock(gKernel);
    std::vector<KernelObject*> objects;
    for (DWORD i = 0; i < count; ++i) {
        KernelObject* o = Lookup(handles[i]);
        if (!o) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        objects.push_back(o);
    }
    // Hold a reference so that a handle closed by another thread while we wait
    // does not free the object under us.
    for (KernelObject* o : objects) ++o->refs;
    // Another process releasing a named mutex sends no signal here: such
    // waits look again every few milliseconds.
    const bool poll = std::any_of(objects.begin(), objects.end(),
                                  [](KernelObject* o) { return o->ownFd >= 0; });
    DWORD result = WAIT_TIMEOUT;
    // Listed on the objects while it sleeps; off them before they are released.
    {
        Waiter waiter;
        WaitListing listed(waiter, objects);
        if (message) message->waiter = &waiter;
        for (;;) {
            if (waitAll) {
                bool all = std::all_of(objects.begin(), objects.end(),
                                       [&](KernelObject* o) { return TryAcquire(o, tid, false); });
                if (all) {
                    for (KernelObject* o : objects) TryAcquire(o, tid, true);
                    result = WAIT_OBJECT_0;
                    break;
                }
            } else {
                bool done = false;
                for (DWORD i = 0; i < objects.size(); ++i) {
                    if (TryAcquire(objects[i], tid, true)) {
                        result = WAIT_OBJECT_0 + i;
                        done = true;
                        break;
                    }
                }
                if (done) break;
            }
            if (message && message->poked) {
                result = WAIT_OBJECT_0 + count;
                break;
            }
            const auto now = std::chrono::steady_clock::now();
            if (ms != INFINITE && now >= deadline) break;
            if (poll) {
                const auto next = now + std::chrono::milliseconds(5);
                waiter.cv.wait_until(lock, ms == INFINITE ? next : std::min(next, deadline));
            } else if (ms == INFINITE) {
                waiter.cv.wait(lock);
            } else {
                waiter.cv.wait_until(lock, deadline);
            }
        }
    }
    if (message) message->waiter = nullptr;
    if (result != WAIT_TIMEOUT && result != WAIT_OBJECT_0 + count)
        JoinFinished(lock, objects, waitAll ? count : result - WAIT_OBJECT_0, waitAll);
    for (KernelObject* o : objects) Release(o);
    return result;
}

}  // namespace

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms) {
    return WaitObjects(count, handles, waitAll, ms, nullptr);
}

namespace win32user {

DWORD WaitObjectsOrWork(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms,
                        const void* queue, const std::function<bool()>& hasWork) {
    MessageWait wait;
    wait.queue = queue;
    {
        std::lock_guard<std::mutex> lock(gKernel);
        gMessageWaits.push_back(&wait);
        ++gMessageWaitCount;
    }
    // Listed before the queue is looked at: work handed over after the look
    // pokes the wait, work handed over before it is seen here. A poke for
    // something else (a posted message) only makes the wait look again.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    DWORD result = WAIT_TIMEOUT;
    for (;;) {
        if (hasWork()) {
            result = WAIT_OBJECT_0 + count;
            break;
        }
        DWORD left = ms;
        if (ms != INFINITE) {
            const auto now = std::chrono::steady_clock::now();
            left = now >= deadline ? 0
                                   : static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                            deadline - now)
                                                            .count());
        }
        result = WaitObjects(count, handles, waitAll, left, &wait);
        if (result != WAIT_OBJECT_0 + count) break;
        std::lock_guard<std::mutex> lock(gKernel);
        wait.poked = false;
    }
    std::lock_guard<std::mutex> lock(gKernel);
    gMessageWaits.erase(std::find(gMessageWaits.begin(), gMessageWaits.end(), &wait));
    --gMessageWaitCount;
    return result;
}

void PokeWorkWaits(const void* queue) {
    if (gMessageWaitCount.load() == 0) return;
    std::lock_guard<std::mutex> lock(gKernel);
    for (MessageWait* w : gMessageWaits) {
        if (w->queue != queue) continue;
        w->poked = true;
        if (w->waiter) w->waiter->cv.notify_one();
    }
}

}  // namespace win32user

DWORD WaitForSingleObject(HANDLE h, DWORD ms) { return WaitForMultipleObjects(1, &h, FALSE, ms); }

// ---- threads ---------------------------------------------------------------

namespace {
std::atomic<DWORD> gNextThreadId{1};
thread_local DWORD tThreadId = 0;
thread_local int tPriority = THREAD_PRIORITY_NORMAL; // the calling thread's own
int gPseudoThread;
}  // namespace

DWORD GetCurrentThreadId() {
    if (tThreadId == 0) tThreadId = gNextThreadId++;
    return tThreadId;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

HANDLE GetCurrentThread() { return &gPseudoThread; }

namespace {

// tid 0 is the calling thread.
void ApplyThreadPriority(pid_t tid, int priority) {
    thread_slice::Request(tid, priority >= THREAD_PRIORITY_HIGHEST);
}

} // namespace

HANDLE CreateThread(void*, std::size_t, LPTHREAD_START_ROUTINE start, void* parameter, DWORD flags,
                    DWORD* threadId) {
    auto* o = new KernelObject(Kind::Thread);
    o->refs = 2;  // the handle and the running thread
    o->started = (flags & CREATE_SUSPENDED) == 0;
    o->threadId = gNextThreadId++;
    std::lock_guard<std::mutex> lock(gKernel);
    HANDLE handle = Register(o);
    try {
        // The body touches the object only under gKernel, so it cannot see
        // the thread member before it is set here.
        o->thread = std::thread([o, start, parameter]() {
            tThreadId = o->threadId;
            int priority = THREAD_PRIORITY_NORMAL;
            {
                std::unique_lock<std::mutex> lock(gKernel);
                Waiter waiter;
                const std::vector<KernelObject*> self{o};
                WaitListing listed(waiter, self);
                waiter.cv.wait(lock, [o] { return o->started; });
                o->tid = static_cast<pid_t>(syscall(SYS_gettid));
                priority = o->priority;
                tPriority = priority;
            }
            if (priority != THREAD_PRIORITY_NORMAL)
                ApplyThreadPriority(0, priority);
            DWORD code = start(parameter);
            win32user::EndThreadQueue(o->threadId);
            std::lock_guard<std::mutex> lock(gKernel);
            o->exitCode = code;
            o->finished = true;
            Signal(o);
            Release(o);
        });
        pthread_setname_np(o->thread.native_handle(), "druve-thread");
    } catch (...) {
        o->refs = 1;
        Release(o);
        return nullptr;
    }
    if (threadId) *threadId = o->threadId;
    return handle;
}

BOOL SetThreadDescriptionA(HANDLE h, const char* name) {
    if (!name) return FALSE;
    char shortName[16] = {};
    std::strncpy(shortName, name, sizeof shortName - 1);
    if (h == &gPseudoThread) return pthread_setname_np(pthread_self(), shortName) == 0 ? TRUE : FALSE;
    std::lock_guard<std::mutex> lock(gKernel);
    KernelObject* o = Lookup(h);
    if (!o || o->kind != Kind::Thread || !o->thread.joinable()) return FALSE;
    return pthread_setname_np(o->thread.native_handle(), shortName) == 0 ? TRUE : FALSE;
}

// ---- exit steps ----------------------------------------------------------------

extern "C" int __cxa_atexit(void (*)(void*), void*, void*);
extern "C" void* __dso_handle;

// The step is tied to this library's handle: exit runs it with the static
// destructors (in reverse order of registration), and dlclose runs it before
// the library's code goes.
BOOL RegisterExitStep(void (*step)(void*), void* argument) {
    return step && __cxa_atexit(step, argument, &__dso_handle) == 0 ? TRUE : FALSE;
}

// ---- page memory -------------------------------------------------------------

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCheckedHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kCheckedHeap = true;
#else
constexpr bool kCheckedHeap = false;
#endif
#else
constexpr bool kCheckedHeap = false;
#endif

std::size_t PageSize() {
    static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return page;
}

} // namespace

// The address checker's runtime, when the process has one though this file is
// not instrumented (a fuzzer instruments only the code it drives): its leak
// check reads the heap for pointers, not blocks mapped here.
extern "C" void __asan_init() __attribute__((weak));

namespace {

bool CheckedHeap() {
    return kCheckedHeap || __asan_init != nullptr;
}

} // namespace

// A mapped block starts one page early: that page holds the mapping's length,
// which VirtualFree needs and is not given.
void* VirtualAlloc(void* address, std::size_t size, DWORD allocationType, DWORD protect) {
    if (address || size == 0 || allocationType != (MEM_COMMIT | MEM_RESERVE) ||
        protect != PAGE_READWRITE)
        return nullptr;
    const std::size_t page = PageSize();
    if (size > SIZE_MAX - 2 * page)
        return nullptr;
    const std::size_t rounded = (size + page - 1) / page * page;
    if (CheckedHeap()) {
        void* block = std::aligned_alloc(page, rounded);
        if (block)
            std::memset(block, 0, rounded);
        return block;
    }
    const std::size_t length = rounded + page;
    void* mapped =
        mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    *static_cast<std::size_t*>(mapped) = length;
    return static_cast<char*>(mapped) + page;
}

BOOL VirtualFree(void* address, std::size_t size, DWORD freeType) {
    if (!address || size != 0 || freeType != MEM_RELEASE)
        return FALSE;
    if (CheckedHeap()) {
        std::free(address);
        return TRUE;
    }
    char* mapped = static_cast<char*>(address) - PageSize();
    return munmap(mapped, *reinterpret_cast<std::size_t*>(mapped)) == 0 ? TRUE : FALSE;
}

// ---- waiting on an address ----------------------------------------------------

BOOL WaitOnAddress(volatile void* address, void* compare, std::size_t size, DWORD ms) {
    if (!address || !compare || size != sizeof(std::uint32_t)) return FALSE;
    std::uint32_t expected;
    std::memcpy(&expected, compare, sizeof expected);
    timespec timeout{};
    timespec* limit = nullptr;
    if (ms != INFINITE) {
        timeout.tv_sec = static_cast<time_t>(ms / 1000);
        timeout.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
        limit = &timeout;
    }
    const long r = syscall(SYS_futex, const_cast<void*>(address), FUTEX_WAIT_PRIVATE, expected,
                           limit, nullptr, 0);
    return (r == -1 && errno == ETIMEDOUT) ? FALSE : TRUE;
}

void WakeByAddressSingle(void* address) {
    syscall(SYS_futex, address, FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}

void WakeByAddressAll(void* address) {
    syscall(SYS_futex, address, FUTEX_WAKE_PRIVATE, INT32_MAX, nullptr, nullptr, 0);
}

DWORD ResumeThread(HANDLE h) {
    std::lock_guard<std::mutex> lock(gKernel);
    KernelObject* o = Lookup(h);
    if (!o || o->kind != Kind::Thread) return static_cast<DWORD>(-1);
    DWORD previous = o->started ? 0 : 1;
    o->started = true;
    Signal(o);
    return previous;
}

BOOL SetThreadPriority(HANDLE h, int priority) {
    // The priority is recorded so callers can read it back; a thread that
    // runs already takes its scheduling at once, one that has not yet run
    // when it starts.
    pid_t tid = 0;
    if (h == &gPseudoThread) {
        tPriority = priority;
    } else {
        std::lock_guard<std::mutex> lock(gKernel);
        KernelObject* o = Lookup(h);
        if (!o || o->kind != Kind::Thread)
            return FALSE;
        o->priority = priority;
        if (o->finished)
            return TRUE;
        tid = o->tid;
        if (tid == 0)
            return TRUE; // taken when it starts
    }
    ApplyThreadPriority(tid, priority);
    return TRUE;
}

int GetThreadPriority(HANDLE h) {
    if (h == &gPseudoThread)
        return tPriority;
    std::lock_guard<std::mutex> lock(gKernel);
    KernelObject* o = Lookup(h);
    return (o && o->kind == Kind::Thread) ? o->priority : THREAD_PRIORITY_NORMAL;
}

BOOL GetExitCodeThread(HANDLE h, DWORD* exitCode) {
    std::lock_guard<std::mutex> lock(gKernel);
    KernelObject* o = Lookup(h);
    if (!o || o->kind != Kind::Thread || !exitCode) return FALSE;
    *exitCode = o->exitCode;
    return TRUE;
}

// ---- time --------------------------------------------------------------------

void Sleep(DWORD ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

DWORD timeGetTime() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const std::uint64_t ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u + ts.tv_nsec / 1000000;
    return static_cast<DWORD>(ms);
}

DWORD GetTickCount() { return timeGetTime(); }
unsigned timeBeginPeriod(unsigned) { return 0; }
unsigned timeEndPeriod(unsigned) { return 0; }

// ---- modules -----------------------------------------------------------------

BOOL GetModuleHandleExA(DWORD flags, const char* name, HMODULE* module) {
    if (!module) return FALSE;
    *module = nullptr;
    if ((flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) == 0) return FALSE;
    Dl_info info{};
    if (dladdr(name, &info) == 0 || !info.dli_fbase) return FALSE;
    *module = static_cast<HMODULE>(info.dli_fbase);
    return TRUE;
}

DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    std::string path;
    if (!module) {
        char exe[4096];
        ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        if (n <= 0) return 0;
        path.assign(exe, static_cast<std::size_t>(n));
    } else {
        Dl_info info{};
        if (dladdr(module, &info) == 0 || !info.dli_fname) return 0;
        char* full = realpath(info.dli_fname, nullptr);
        path = full ? full : info.dli_fname;
        std::free(full);
    }
    const DWORD n = std::min<DWORD>(static_cast<DWORD>(path.size()), size - 1);
    std::memcpy(buffer, path.data(), n);
    buffer[n] = '\0';
    return n;
}

// ---- files ---------------------------------------------------------------------

namespace {
int FileDescriptor(HANDLE h) {
    std::lock_guard<std::mutex> lock(gKernel);
    KernelObject* o = Lookup(h);
    return (o && o->kind == Kind::File) ? o->fd : -1;
}
}  // namespace

HANDLE CreateFileA(const char* path, DWORD access, DWORD, void*, DWORD disposition, DWORD, HANDLE) {
    if (!path || access != GENERIC_WRITE || disposition != CREATE_ALWAYS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetLastError(errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    auto* o = new KernelObject(Kind::File);
    o->fd = fd;
    std::lock_guard<std::mutex> lock(gKernel);
    SetLastError(ERROR_SUCCESS);
    return Register(o);
}

BOOL WriteFile(HANDLE file, const void* data, DWORD size, DWORD* written, void*) {
    if (written) *written = 0;
    const int fd = FileDescriptor(file);
    if (fd < 0 || (size && !data)) return FALSE;
    const auto* p = static_cast<const char*>(data);
    DWORD done = 0;
    while (done < size) {
        const ssize_t n = write(fd, p + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            SetLastError(ERROR_WRITE_FAULT);
            if (written) *written = done;
            return FALSE;
        }
        done += static_cast<DWORD>(n);
    }
    if (written) *written = done;
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE file) {
    const int fd = FileDescriptor(file);
    return fd >= 0 && fsync(fd) == 0 ? TRUE : FALSE;
}

DWORD GetFileAttributesA(const char* path) {
    struct stat st {};
    if (!path || stat(path, &st) != 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    if (S_ISDIR(st.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
    // The owner's write bit is the file's own read-only mark, which holds
    // even for a process that could write anyway (the super-user).
    if (!(st.st_mode & S_IWUSR) || access(path, W_OK) != 0) return FILE_ATTRIBUTE_READONLY;
    return FILE_ATTRIBUTE_NORMAL;
}

BOOL MoveFileExA(const char* from, const char* to, DWORD flags) {
    if (!from || !to) return FALSE;
    struct stat existing {};
    if (lstat(to, &existing) == 0) {
        if (!(flags & MOVEFILE_REPLACE_EXISTING)) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        }
        if (!S_ISLNK(existing.st_mode) && (GetFileAttributesA(to) & FILE_ATTRIBUTE_READONLY)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
    }
    if (rename(from, to) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (flags & MOVEFILE_WRITE_THROUGH) {
        // The new name is durable once the folder holding it is synced.
        std::string folder = to;
        const std::size_t slash = folder.rfind('/');
        folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : folder.substr(0, slash));
        const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            fsync(dir);
            close(dir);
        }
    }
    return TRUE;
}

BOOL DeleteFileA(const char* path) { return path && unlink(path) == 0 ? TRUE : FALSE; }

// ---- private profiles ---------------------------------------------------------

namespace {

std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

bool SameText(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

bool FindProfileValue(const char* section, const char* key, const char* path, std::string& value) {
    if (!section || !key || !path) return false;
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        const std::string t = Trim(line);
        if (t.empty() || t[0] == ';') continue;
        if (t.front() == '[') {
            const std::size_t close = t.find(']');
            inSection = close != std::string::npos && SameText(Trim(t.substr(1, close - 1)), section);
            continue;
        }
        if (!inSection) continue;
        const std::size_t eq = t.find('=');
        if (eq == std::string::npos) continue;
        if (SameText(Trim(t.substr(0, eq)), key)) {
            value = Trim(t.substr(eq + 1));
            return true;
        }
    }
    return false;
}

}  // namespace

UINT GetPrivateProfileIntA(const char* section, const char* key, int defaultValue, const char* path) {
    std::string value;
    if (!FindProfileValue(section, key, path, value)) return static_cast<UINT>(defaultValue);
    return static_cast<UINT>(std::strtol(value.c_str(), nullptr, 10));
}

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue,
                               char* buffer, DWORD size, const char* path) {
    if (!buffer || size == 0) return 0;
    std::string value;
    if (!FindProfileValue(section, key, path, value)) value = defaultValue ? defaultValue : "";
    const DWORD n = std::min<DWORD>(static_cast<DWORD>(value.size()), size - 1);
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return n;
}

// ---- dynamic libraries -------------------------------------------------------------

HMODULE LoadLibraryExA(const char* path, HANDLE, DWORD) {
    if (!path || !std::strchr(path, '/')) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    return static_cast<HMODULE>(dlopen(path, RTLD_NOW | RTLD_LOCAL));
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
    if (!module || !name)
        return nullptr;
    void* symbol = dlsym(module, name);
    FARPROC proc = nullptr;
    static_assert(sizeof proc == sizeof symbol);
    std::memcpy(&proc, &symbol, sizeof proc);
    return proc;
}

BOOL FreeLibrary(HMODULE module) {
    return module && dlclose(module) == 0 ? TRUE : FALSE;
}
