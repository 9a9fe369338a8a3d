// Kernel objects of the platform layer: events, named mutexes (also across
// processes), threads and waits.
#include <gtest/gtest.h>

#include <csignal>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "win32/ThreadSlice.h"
#include "win32/Win32.h"

namespace {

TEST(Win32Kernel, EventsWaitAndReset) {
    HANDLE autoReset = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HANDLE manual = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(autoReset, 10), WAIT_TIMEOUT);
    SetEvent(autoReset);
    EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_TIMEOUT); // consumed
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0); // stays set
    ResetEvent(manual);
    HANDLE both[2] = {autoReset, manual};
    SetEvent(manual);
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0 + 1);
    CloseHandle(autoReset);
    CloseHandle(manual);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_FAILED);
    EXPECT_FALSE(CloseHandle(manual));
}

// A handle kept after its object was closed must never name a later object,
// whatever address the later object gets: every kind is refused by the stale
// handle, and no handle value is ever handed out twice.
TEST(Win32Kernel, StaleHandlesNeverNameANewObject) {
    std::set<HANDLE> seen;
    for (int round = 0; round < 200; ++round) {
        HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        HANDLE mutex = CreateMutexA(nullptr, FALSE, nullptr);
        ASSERT_TRUE(seen.insert(event).second) << "event handle reused in round " << round;
        ASSERT_TRUE(seen.insert(mutex).second) << "mutex handle reused in round " << round;
        CloseHandle(event);
        CloseHandle(mutex);
    }
    HANDLE stale = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    CloseHandle(stale);
    HANDLE fresh = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    EXPECT_NE(fresh, stale);
    EXPECT_FALSE(SetEvent(stale));
    EXPECT_EQ(WaitForSingleObject(stale, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForSingleObject(fresh, 0), WAIT_TIMEOUT); // the stale SetEvent missed it
    EXPECT_FALSE(CloseHandle(stale));
    EXPECT_TRUE(CloseHandle(fresh));
}

TEST(Win32Kernel, ThreadsRunSignalAndReportTheirExitCode) {
    static std::atomic<int> ran;
    ran = 0; // static for the capture-less thread body; reset for repeated runs
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    struct Args {
        HANDLE go;
    } args{go};
    DWORD id = 0;
    HANDLE t = CreateThread(
        nullptr, 0,
        [](void* p) -> DWORD {
            WaitForSingleObject(static_cast<Args*>(p)->go, INFINITE);
            ++ran;
            return 42;
        },
        &args, 0, &id);
    ASSERT_NE(t, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, GetCurrentThreadId());
    EXPECT_EQ(WaitForSingleObject(t, 10), WAIT_TIMEOUT);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(t, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    SetEvent(go);
    EXPECT_EQ(WaitForSingleObject(t, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeThread(t, &code));
    EXPECT_EQ(code, 42u);
    EXPECT_EQ(ran.load(), 1);
    CloseHandle(t);
    CloseHandle(go);
}

// A time-critical thread asks the scheduler for the shortest slice and timers
// without slack, from its start when the priority is set while it is held,
// and at once when set while it runs; back at normal it has the scheduler's
// own slice and its default slack again. A thread reads its own priority
// back. Kernels that report no slice have only the slack checked.
// The calling thread's slice as the scheduler reports it.
std::uint64_t OwnSlice() {
    thread_slice::SchedAttr attr{};
    syscall(SYS_sched_getattr, 0, &attr, static_cast<unsigned>(sizeof attr), 0u);
    return attr.runtime;
}

long OwnSlack() {
    return prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
}

TEST(Win32Kernel, ATimeCriticalThreadRunsOnAShortSliceWithExactTimers) {
    struct Seen {
        std::uint64_t atStart = 0, raised = 0, lowered = 0;
        long slackAtStart = 0, slackLowered = 0, slackRaised = 0;
        int ownAtStart = 0, ownRaised = 0;
    } seen;
    const std::uint64_t normal = OwnSlice();
    const long normalSlack = OwnSlack();
    ASSERT_GT(normalSlack, 1);

    HANDLE t = CreateThread(
        nullptr, 0,
        [](void* p) -> DWORD {
            Seen& seen = *static_cast<Seen*>(p);
            seen.atStart = OwnSlice();
            seen.slackAtStart = OwnSlack();
            seen.ownAtStart = GetThreadPriority(GetCurrentThread());
            SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL);
            seen.lowered = OwnSlice();
            seen.slackLowered = OwnSlack();
            SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
            seen.raised = OwnSlice();
            seen.slackRaised = OwnSlack();
            seen.ownRaised = GetThreadPriority(GetCurrentThread());
            return 0;
        },
        &seen, CREATE_SUSPENDED, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(SetThreadPriority(t, THREAD_PRIORITY_TIME_CRITICAL));
    ResumeThread(t);
    EXPECT_EQ(WaitForSingleObject(t, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(GetThreadPriority(t), THREAD_PRIORITY_TIME_CRITICAL);
    CloseHandle(t);

    EXPECT_EQ(seen.ownAtStart, THREAD_PRIORITY_TIME_CRITICAL);
    EXPECT_EQ(seen.ownRaised, THREAD_PRIORITY_HIGHEST);
    EXPECT_EQ(seen.slackAtStart, 1);
    EXPECT_EQ(seen.slackLowered, normalSlack);
    EXPECT_EQ(seen.slackRaised, 1);
    EXPECT_EQ(OwnSlack(), normalSlack) << "the calling thread keeps its own";
    if (normal == 0)
        GTEST_SKIP() << "this kernel reports no slice";
    EXPECT_EQ(seen.atStart, thread_slice::kShortSliceNs);
    EXPECT_EQ(seen.lowered, normal);
    EXPECT_EQ(seen.raised, thread_slice::kShortSliceNs);
    EXPECT_EQ(OwnSlice(), normal) << "the calling thread keeps its own";
}

// Waits on different objects run side by side: each signal reaches the wait
// on its own object (also when that wait is on several objects), no signal is
// lost or taken by another wait, and a wait on all of several threads returns
// once every one has ended.
TEST(Win32Kernel, EachSignalReachesTheWaitsOnItsObject) {
    constexpr int kThreads = 4, kRounds = 200;
    struct Worker {
        HANDLE ping, ack, stop;
        int pings = 0;
    };
    HANDLE stop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    Worker workers[kThreads];
    HANDLE threads[kThreads];
    for (int i = 0; i < kThreads; ++i) {
        workers[i] = Worker{CreateEventA(nullptr, FALSE, FALSE, nullptr),
                            CreateEventA(nullptr, FALSE, FALSE, nullptr), stop};
        threads[i] = CreateThread(
            nullptr, 0,
            [](void* p) -> DWORD {
                auto* w = static_cast<Worker*>(p);
                const HANDLE either[2] = {w->ping, w->stop};
                while (WaitForMultipleObjects(2, either, FALSE, INFINITE) == WAIT_OBJECT_0) {
                    ++w->pings;
                    SetEvent(w->ack);
                }
                return 0;
            },
            &workers[i], 0, nullptr);
        ASSERT_NE(threads[i], nullptr);
    }
    for (int round = 0; round < kRounds; ++round) {
        for (Worker& w : workers)
            SetEvent(w.ping);
        for (Worker& w : workers)
            ASSERT_EQ(WaitForSingleObject(w.ack, INFINITE), WAIT_OBJECT_0);
    }
    SetEvent(stop);
    EXPECT_EQ(WaitForMultipleObjects(kThreads, threads, TRUE, INFINITE), WAIT_OBJECT_0);
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(workers[i].pings, kRounds);
        CloseHandle(threads[i]);
        CloseHandle(workers[i].ping);
        CloseHandle(workers[i].ack);
    }
    CloseHandle(stop);
}

// A thread created suspended starts when resumed, and every wait on it
// returns once it has ended (one of them joins it, the others wait for that).
TEST(Win32Kernel, SeveralWaitsOnOneThreadAllReturnWhenItEnds) {
    HANDLE worker = CreateThread(
        nullptr, 0, [](void*) -> DWORD { return 7; }, nullptr, CREATE_SUSPENDED, nullptr);
    ASSERT_NE(worker, nullptr);
    struct Watch {
        HANDLE worker;
        DWORD result = WAIT_FAILED;
    } watches[3];
    HANDLE watchers[3];
    for (int i = 0; i < 3; ++i) {
        watches[i].worker = worker;
        watchers[i] = CreateThread(
            nullptr, 0,
            [](void* p) -> DWORD {
                auto* w = static_cast<Watch*>(p);
                w->result = WaitForSingleObject(w->worker, INFINITE);
                return 0;
            },
            &watches[i], 0, nullptr);
        ASSERT_NE(watchers[i], nullptr);
    }
    EXPECT_EQ(WaitForSingleObject(worker, 0), WAIT_TIMEOUT); // not started yet
    EXPECT_EQ(ResumeThread(worker), 1u);
    EXPECT_EQ(WaitForMultipleObjects(3, watchers, TRUE, INFINITE), WAIT_OBJECT_0);
    for (const Watch& w : watches)
        EXPECT_EQ(w.result, WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(worker, &code));
    EXPECT_EQ(code, 7u);
    for (HANDLE h : watchers)
        CloseHandle(h);
    CloseHandle(worker);
}

TEST(Win32Kernel, NamedMutexIsSeenByASecondInstanceAndProcess) {
    const std::string name = "Global\\W35807-test:" + std::to_string(getpid());
    HANDLE first = CreateMutexA(nullptr, FALSE, name.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    HANDLE second = CreateMutexA(nullptr, FALSE, name.c_str());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));

    // A second process sees the name taken. The child first closes the handles
    // it inherited, so that it can learn of the name only from the lock file.
    pid_t child = fork();
    if (child == 0) {
        CloseHandle(second);
        CloseHandle(first);
        HANDLE h = CreateMutexA(nullptr, FALSE, name.c_str());
        _exit(h && GetLastError() == static_cast<DWORD>(ERROR_ALREADY_EXISTS) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    CloseHandle(second);
    CloseHandle(first);
    // Once the last handle is closed the name is free again.
    HANDLE again = CreateMutexA(nullptr, FALSE, name.c_str());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    CloseHandle(again);
}

// A process that dies holding the name (killed, or hung and then killed)
// leaves nothing behind that blocks the next start.
TEST(Win32Kernel, ANamedMutexOfAKilledProcessIsFree) {
    const std::string name = "MainFrame:killed-test:" + std::to_string(getpid());
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    if (child == 0) {
        HANDLE h = CreateMutexA(nullptr, FALSE, name.c_str());
        char c = h && WaitForSingleObject(h, 0) == WAIT_OBJECT_0 ? 'o' : 'x';
        if (write(ready[1], &c, 1) != 1)
            _exit(1);
        for (;;)
            pause();
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'o');
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    HANDLE m = CreateMutexA(nullptr, FALSE, name.c_str());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(ReleaseMutex(m));
    CloseHandle(m);
    close(ready[0]);
    close(ready[1]);
}

TEST(Win32Kernel, NamedMutexOwnershipBlocksOtherProcesses) {
    const std::string name = "MainFrame:owner-test:" + std::to_string(getpid());
    HANDLE m = CreateMutexA(nullptr, FALSE, name.c_str());
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);
    // Child exit codes: 0 it timed out while we owned the mutex and then got
    // it once we released it; 1 it got it too early; 2 never.
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    pid_t child = fork();
    if (child == 0) {
        CloseHandle(m);
        HANDLE h = CreateMutexA(nullptr, FALSE, name.c_str());
        const DWORD first = WaitForSingleObject(h, 100);
        char c = 'r';
        if (write(ready[1], &c, 1) != 1 || read(go[0], &c, 1) != 1)
            _exit(3);
        if (first != WAIT_TIMEOUT)
            _exit(1);
        // Free by now: the wait's bound only guards against a hang.
        _exit(WaitForSingleObject(h, 60000) == WAIT_OBJECT_0 ? 0 : 2);
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_TRUE(ReleaseMutex(m));
    ASSERT_EQ(write(go[1], "g", 1), 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The child ended owning it: the ownership is free again here.
    EXPECT_EQ(WaitForSingleObject(m, 60000), WAIT_OBJECT_0);
    EXPECT_TRUE(ReleaseMutex(m));
    CloseHandle(m);
    for (int fd : {ready[0], ready[1], go[0], go[1]})
        close(fd);
}

TEST(Win32Kernel, MutexOwnershipIsPerThread) {
    HANDLE m = CreateMutexA(nullptr, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0); // recursive for the owner
    std::atomic<DWORD> other{0};
    std::pair<HANDLE, std::atomic<DWORD>*> args(m, &other);
    HANDLE t = CreateThread(
        nullptr, 0,
        [](void* p) -> DWORD {
            auto* a = static_cast<std::pair<HANDLE, std::atomic<DWORD>*>*>(p);
            a->second->store(WaitForSingleObject(a->first, 0));
            return 0;
        },
        &args, 0, nullptr);
    WaitForSingleObject(t, INFINITE);
    CloseHandle(t);
    EXPECT_EQ(other.load(), WAIT_TIMEOUT);
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_FALSE(ReleaseMutex(m));
    CloseHandle(m);
}

TEST(Win32Kernel, ModulePathOfThisProgram) {
    char path[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(nullptr, path, sizeof path), 0u);
    EXPECT_NE(std::string(path).find("platform_win32_test"), std::string::npos);
    HMODULE self = nullptr;
    ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                   reinterpret_cast<const char*>(&GetModuleFileNameA), &self));
    char small[5];
    EXPECT_EQ(GetModuleFileNameA(self, small, sizeof small), 4u); // truncated, terminated
    EXPECT_EQ(small[4], '\0');
}

} // namespace

namespace {

TEST(Win32Kernel, FilesAreWrittenFlushedAndReplacedAtomically) {
    char dir[] = "/tmp/druve-files-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string target = std::string(dir) + "/data.bin";
    const std::string temp = std::string(dir) + "/data.tmp";
    {
        HANDLE old = CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(old, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(old, "old", 3, &written, nullptr));
        CloseHandle(old);
    }
    HANDLE file = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, "new data", 8, &written, nullptr));
    EXPECT_EQ(written, 8u);
    EXPECT_TRUE(FlushFileBuffers(file));
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_FALSE(WriteFile(file, "x", 1, &written, nullptr));   // closed
    EXPECT_FALSE(MoveFileExA(temp.c_str(), target.c_str(), 0)); // exists, not replaced
    EXPECT_TRUE(MoveFileExA(temp.c_str(), target.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    std::ifstream in(target, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "new data");
    EXPECT_EQ(CreateFileA((std::string(dir) + "/missing/x").c_str(), GENERIC_WRITE, 0, nullptr,
                          CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_TRUE(DeleteFileA(target.c_str()));
    rmdir(dir);
}

// Page memory for large blocks: zeroed and page-aligned, back to the system
// at VirtualFree; only the one way of asking and of freeing is offered.
TEST(Win32Kernel, PageMemoryIsZeroedAlignedAndReleased) {
    const long page = sysconf(_SC_PAGESIZE);
    for (std::size_t size : {std::size_t{1}, std::size_t(page), std::size_t(3 * page + 5)}) {
        SCOPED_TRACE(size);
        auto* block = static_cast<unsigned char*>(
            VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % static_cast<std::uintptr_t>(page), 0u);
        for (std::size_t i = 0; i < size; ++i)
            ASSERT_EQ(block[i], 0);
        block[size - 1] = 1;
        EXPECT_FALSE(VirtualFree(block, size, MEM_RELEASE)); // the size must be 0
        EXPECT_TRUE(VirtualFree(block, 0, MEM_RELEASE));
    }
    int here = 0;
    EXPECT_EQ(VirtualAlloc(&here, 16, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE), nullptr);
    EXPECT_EQ(VirtualAlloc(nullptr, 0, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE), nullptr);
    EXPECT_EQ(VirtualAlloc(nullptr, 16, MEM_COMMIT, PAGE_READWRITE), nullptr);
    EXPECT_EQ(VirtualAlloc(nullptr, std::size_t(-1), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE),
              nullptr);
    EXPECT_FALSE(VirtualFree(nullptr, 0, MEM_RELEASE));
}

} // namespace
