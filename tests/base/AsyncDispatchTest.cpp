// The dispatcher: immediate and queued calls, cross-thread order, timers, and
// what happens to calls and buffers at the end of its life.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "base/AsyncDispatchWin32.h"
#include "base/CHfcUiLock.h"
#include "support/JoinedThread.h"
#include "win32/Win32.h"
#include "winmm/WinMM.h"

namespace {

struct Recorder : IAsyncDispatchHandler {
    std::vector<DWORD> calls;
    std::vector<DWORD> timers;
    std::vector<DWORD> threads;
    IAsyncDispatch* repost = nullptr;
    void OnTimer(DWORD id) override { timers.push_back(id); }
    void OnAsyncDispatch(DWORD code, DWORD argument) override {
        calls.push_back(code * 1000 + argument);
        threads.push_back(GetCurrentThreadId());
        if (repost && code == 9) repost->Dispatch(this, 10, 0, true);
    }
};

// Services the calling thread's queue until nothing is left; answers how many
// messages were dispatched.
int Pump() {
    int n = 0;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageA(&msg);
        ++n;
    }
    return n;
}

TEST(AsyncDispatch, ImmediateAndForcedCallsOnTheOwnerThread) {
    std::unique_ptr<IAsyncDispatch> d(CreateAsyncDispatch());
    Recorder r;
    d->Dispatch(&r, 1, 2, false);
    ASSERT_EQ(r.calls.size(), 1u);  // ran before Dispatch returned
    d->Dispatch(&r, 3, 4, true);
    EXPECT_EQ(r.calls.size(), 1u);  // waits for the message loop
    Pump();
    EXPECT_EQ(r.calls, (std::vector<DWORD>{1002, 3004}));
}

TEST(AsyncDispatch, CallsFromAnotherThreadRunInOrderInOnePass) {
    std::unique_ptr<IAsyncDispatch> d(CreateAsyncDispatch());
    Recorder r;
    r.repost = d.get();
    std::thread([&] {
        d->Dispatch(&r, 7, 1, false);
        d->Dispatch(&r, 7, 2, false);
        d->Dispatch(&r, 9, 3, false);
    }).join();
    EXPECT_TRUE(r.calls.empty());
    // The first message runs all three (and the call the third one posts); the
    // later messages find the queue empty.
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    DispatchMessageA(&msg);
    EXPECT_EQ(r.calls, (std::vector<DWORD>{7001, 7002, 9003, 10000}));
    Pump();
    EXPECT_EQ(r.calls.size(), 4u);
    for (DWORD t : r.threads) EXPECT_EQ(t, GetCurrentThreadId());
}

TEST(AsyncDispatch, TimerIdsAreHandedOutLowestFirst) {
    std::unique_ptr<IAsyncDispatch> d(CreateAsyncDispatch());
    Recorder r;
    DWORD a = 0, b = 0, c = 0;
    ASSERT_TRUE(d->CreateTimer(&r, &a));
    ASSERT_TRUE(d->CreateTimer(&r, &b));
    EXPECT_EQ(a, 128u);
    EXPECT_EQ(b, 129u);
    EXPECT_TRUE(d->DestroyTimer(128));
    ASSERT_TRUE(d->CreateTimer(&r, &c));
    EXPECT_EQ(c, 128u);
    for (DWORD i = 2; i < 1024; ++i) {
        DWORD id = 0;
        ASSERT_TRUE(d->CreateTimer(&r, &id));
        EXPECT_EQ(id, 128 + i);
    }
    DWORD refused = 4242;
    EXPECT_FALSE(d->CreateTimer(&r, &refused));  // the 1025th
    EXPECT_EQ(refused, 4242u);
    EXPECT_FALSE(d->SetTimer(5000, 10));
    EXPECT_FALSE(d->DestroyTimer(5000));
}

TEST(AsyncDispatch, TimersFireOnTheOwnerThreadAndStop) {
    auto* d = static_cast<AsyncDispatchWIN32::CAsyncDispatchWin32*>(CreateAsyncDispatch());
    Recorder r;
    DWORD id = 0;
    ASSERT_TRUE(d->CreateTimer(&r, &id));
    ASSERT_TRUE(d->SetTimer(id, 5));
    // A minute only guards against a hang; the timer fires within milliseconds.
    const DWORD start = GetTickCount();
    while (r.timers.size() < 2 && GetTickCount() - start < 60000) {
        WaitMessageTimeout(10);
        Pump();
    }
    ASSERT_GE(r.timers.size(), 2u);
    EXPECT_EQ(r.timers[0], id);
    // Stopped, the window timer is gone, but the id stays reserved.
    ASSERT_TRUE(d->SetTimer(id, 0));
    EXPECT_FALSE(KillTimer(d->Window(), id)); // nothing left to fire
    EXPECT_TRUE(d->SetTimer(id, 0));
    DWORD next = 0;
    ASSERT_TRUE(d->CreateTimer(&r, &next));
    EXPECT_NE(next, id);
    delete d;
}

TEST(AsyncDispatch, TimerMessageAfterDestroyCallsNothing) {
    auto* d = static_cast<AsyncDispatchWIN32::CAsyncDispatchWin32*>(CreateAsyncDispatch());
    Recorder r;
    DWORD id = 0;
    ASSERT_TRUE(d->CreateTimer(&r, &id));
    PostMessageA(d->Window(), WM_TIMER, id, 0);  // already on its way
    ASSERT_TRUE(d->DestroyTimer(id));
    Pump();
    EXPECT_TRUE(r.timers.empty());
    delete d;
}

TEST(AsyncDispatch, QueuedCallsAreDroppedWithTheDispatcher) {
    Recorder r;
    {
        std::unique_ptr<IAsyncDispatch> d(CreateAsyncDispatch());
        d->Dispatch(&r, 1, 1, true);
        std::thread([&] { d->Dispatch(&r, 2, 2, false); }).join();
    }
    Pump();
    EXPECT_TRUE(r.calls.empty());
}

TEST(AsyncDispatch, DispatchersShareOneWindowClass) {
    WNDCLASSA wc{};
    EXPECT_FALSE(GetClassInfoA(nullptr, "AsyncDispatch", &wc));
    auto* first = CreateAsyncDispatch();
    auto* second = CreateAsyncDispatch();
    EXPECT_TRUE(GetClassInfoA(nullptr, "AsyncDispatch", &wc));
    delete first;
    EXPECT_TRUE(GetClassInfoA(nullptr, "AsyncDispatch", &wc));
    delete second;
    EXPECT_FALSE(GetClassInfoA(nullptr, "AsyncDispatch", &wc));
}

TEST(AsyncDispatch, WithoutAWindowTimersCannotStart) {
    // Take the class name so the dispatcher's window cannot be created.
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "AsyncDispatch";
    ASSERT_NE(RegisterClassA(&wc), 0);
    // The dispatcher registers nothing new (the name is taken); its window uses
    // the foreign class, whose procedure never hands the handle over.
    auto* d = static_cast<AsyncDispatchWIN32::CAsyncDispatchWin32*>(CreateAsyncDispatch());
    EXPECT_EQ(d->Window(), nullptr);
    Recorder r;
    DWORD id = 0;
    ASSERT_TRUE(d->CreateTimer(&r, &id));
    EXPECT_FALSE(d->SetTimer(id, 10));
    d->Dispatch(&r, 1, 0, false);  // immediate calls still run
    EXPECT_EQ(r.calls.size(), 1u);
    delete d;
    UnregisterClassA("AsyncDispatch", nullptr);
}

TEST(AsyncDispatch, BuffersForPortsThatAreNotOpenAreDropped) {
    std::unique_ptr<IAsyncDispatch> d(CreateAsyncDispatch());
    MIDIHDR header{};
    header.dwFlags = MHDR_PREPARED | MHDR_DONE;
    d->PostMIDIBuffer(reinterpret_cast<HMIDIIN>(0xdead), &header);
    Pump();
    EXPECT_EQ(header.dwFlags, MHDR_PREPARED | MHDR_DONE);  // untouched
}

TEST(AsyncDispatch, DroppingAHandlerForgetsItsCallsAndTimers) {
    auto* d = static_cast<AsyncDispatchWIN32::CAsyncDispatchWin32*>(CreateAsyncDispatch());
    Recorder gone, stays;
    DWORD goneTimer = 0, staysTimer = 0;
    ASSERT_TRUE(d->CreateTimer(&gone, &goneTimer));
    ASSERT_TRUE(d->CreateTimer(&stays, &staysTimer));
    ASSERT_TRUE(d->SetTimer(goneTimer, 1));
    std::thread([&] {
        d->Dispatch(&gone, 1, 1, false);
        d->Dispatch(&stays, 2, 2, false);
        d->Dispatch(&gone, 3, 3, false);
    }).join();
    PostMessageA(d->Window(), WM_TIMER, goneTimer, 0); // already on its way
    d->DropHandler(&gone);
    Pump();
    EXPECT_TRUE(gone.calls.empty());
    EXPECT_TRUE(gone.timers.empty());
    EXPECT_EQ(stays.calls, (std::vector<DWORD>{2002}));
    EXPECT_FALSE(d->SetTimer(goneTimer, 1)); // destroyed, its id free again
    DWORD next = 0;
    ASSERT_TRUE(d->CreateTimer(&stays, &next));
    EXPECT_EQ(next, goneTimer);
    EXPECT_TRUE(d->SetTimer(staysTimer, 0)); // the other handler's timer is kept
    d->DropHandler(nullptr);
    delete d;
}

// Dropped from another thread while its call runs on the owner thread, the
// handler is waited for: after DropHandler returns it may be freed.
TEST(AsyncDispatch, DroppingFromAnotherThreadWaitsForTheRunningCall) {
    std::unique_ptr<IAsyncDispatch> d(CreateAsyncDispatch());
    HANDLE entered = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> dropped{false};
    std::atomic<bool> droppedWhileRunning{false};
    struct Slow : IAsyncDispatchHandler {
        HANDLE entered;
        std::atomic<bool>* dropped;
        std::atomic<bool>* droppedWhileRunning;
        void OnTimer(DWORD) override {}
        void OnAsyncDispatch(DWORD, DWORD) override {
            SetEvent(entered);
            Sleep(50); // room for the other thread to reach DropHandler
            if (dropped->load())
                *droppedWhileRunning = true;
        }
    } slow;
    slow.entered = entered;
    slow.dropped = &dropped;
    slow.droppedWhileRunning = &droppedWhileRunning;
    d->Dispatch(&slow, 1, 0, true);
    druve_test::JoinedThread dropper([&] {
        ASSERT_EQ(WaitForSingleObject(entered, 60000), WAIT_OBJECT_0); // hang guard only
        d->DropHandler(&slow);
        dropped = true;
    });
    Pump();
    dropper.join();
    EXPECT_TRUE(dropped.load());
    EXPECT_FALSE(droppedWhileRunning.load());
    CloseHandle(entered);
}

// Each delivery holds the UI lock; a thread that holds the UI lock while it
// drops a handler whose delivery waits for that lock lets go of it instead of
// waiting forever.
TEST(AsyncDispatch, DeliveriesHoldTheUiLockAndDroppersLetGoOfIt) {
    std::unique_ptr<IAsyncDispatch> d(CreateAsyncDispatch());
    struct Checker : IAsyncDispatchHandler {
        std::atomic<int> runs{0};
        std::atomic<bool> heldEveryTime{true};
        void OnTimer(DWORD) override {}
        void OnAsyncDispatch(DWORD, DWORD) override {
            ++runs;
            if (!CHfcUiLock::IsHeld())
                heldEveryTime = false;
        }
    } checker;
    d->Dispatch(&checker, 1, 0, false);
    EXPECT_EQ(checker.runs.load(), 1);

    HANDLE locked = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    d->Dispatch(&checker, 2, 0, true);
    druve_test::JoinedThread dropper([&] {
        CHfcUiLock ui;
        SetEvent(locked);
        Sleep(50); // room for the delivery to start and wait for the lock
        d->DropHandler(&checker);
        EXPECT_TRUE(CHfcUiLock::IsHeld()); // taken back after the wait
    });
    ASSERT_EQ(WaitForSingleObject(locked, 60000), WAIT_OBJECT_0); // hang guard only
    Pump();
    dropper.join();
    EXPECT_TRUE(checker.heldEveryTime.load());
    EXPECT_LE(checker.runs.load(), 2);
    CloseHandle(locked);
}

}  // namespace
