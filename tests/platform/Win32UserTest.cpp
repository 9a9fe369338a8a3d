// Windows and message queues of the platform layer.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "support/JoinedThread.h"
#include "win32/Win32.h"
#include "win32/Win32MsgWait.h"

namespace {

std::vector<UINT> gSeen;
DWORD gLastThread = 0;

LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg >= WM_USER || msg == WM_TIMER) {
        gSeen.push_back(msg == WM_TIMER ? 0x10000 + static_cast<UINT>(wParam) : msg);
        gLastThread = GetCurrentThreadId();
        return static_cast<LRESULT>(wParam) + 1;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class Win32User : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA wc{};
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = "Recording";
        RegisterClassA(&wc);
        hwnd_ =
            CreateWindowExA(0, "Recording", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        gSeen.clear();
    }
    void TearDown() override {
        DestroyWindow(hwnd_);
        UnregisterClassA("Recording", nullptr);
    }
    HWND hwnd_ = nullptr;
};

TEST_F(Win32User, PostedMessagesArriveInOrderBeforeQuit) {
    PostQuitMessage(5);
    PostMessageA(hwnd_, WM_USER + 1, 0, 0);
    PostMessageA(hwnd_, WM_USER + 2, 0, 0);
    MSG msg;
    std::vector<UINT> order;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        order.push_back(msg.message);
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(msg.wParam, 5u);
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)); // the quit was taken
}

TEST_F(Win32User, SendFromAnotherThreadRunsOnTheWindowsThread) {
    std::atomic<LRESULT> result{0};
    druve_test::JoinedThread sender([&] { result = SendMessageA(hwnd_, WM_USER + 7, 41, 0); });
    while (result.load() == 0) {
        WaitMessageTimeout(100);
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); // services sent messages
    }
    sender.join();
    EXPECT_EQ(result.load(), 42);
    EXPECT_EQ(gLastThread, GetCurrentThreadId());
}

// A thread waiting for another one to end runs what that one sends it as it
// comes, and the wait answers the end; posted messages neither end the wait
// nor leave the queue.
TEST_F(Win32User, MsgWaitRunsSentMessagesUntilTheObjectIsSignalled) {
    PostMessageA(hwnd_, WM_USER + 1, 0, 0);
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 0, QS_SENDMESSAGE),
              static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 0, 0), WAIT_FAILED);

    struct Sends {
        HWND to;
        LRESULT answers[2];
    } sends{hwnd_, {0, 0}};
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](void* p) -> DWORD {
            auto* s = static_cast<Sends*>(p);
            s->answers[0] = SendMessageA(s->to, WM_USER + 7, 1, 0);
            s->answers[1] = SendMessageA(s->to, WM_USER + 7, 2, 0);
            return 0;
        },
        &sends, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    int woken = 0;
    DWORD result;
    // A wait that never ends fails after half a minute instead of hanging.
    while ((result = MsgWaitForMultipleObjects(1, &thread, FALSE, 30000, QS_SENDMESSAGE)) ==
           WAIT_OBJECT_0 + 1) {
        ASSERT_LT(++woken, 3) << "woken without a message sent";
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); // runs the sent message
    }
    EXPECT_EQ(result, WAIT_OBJECT_0);
    EXPECT_GE(woken, 1);
    EXPECT_EQ(sends.answers[0], 2);
    EXPECT_EQ(sends.answers[1], 3);
    CloseHandle(thread);

    SetEvent(event);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, INFINITE, QS_SENDMESSAGE),
              WAIT_OBJECT_0);
    CloseHandle(event);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
}

// A window whose thread has ended (an idle thread stopped at exit before its
// windows went): a message sent to it answers 0 at once, and one already
// waiting when the thread ends is answered 0 too, instead of waiting forever.
TEST_F(Win32User, SendToAWindowWhoseThreadEndedAnswersAtOnce) {
    HWND orphan = nullptr;
    std::atomic<bool> sent{false};
    std::atomic<LRESULT> waiting{-1};
    druve_test::JoinedThread owner([&] {
        orphan = CreateWindowExA(0, "Recording", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                                 nullptr);
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); // the thread has its queue
    });
    owner.join();
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(SendMessageA(orphan, WM_USER + 7, 41, 0), 0);

    // A sender already waiting when the owner ends.
    HWND second = nullptr;
    std::atomic<bool> made{false}, release{false};
    druve_test::JoinedThread owner2([&] {
        second = CreateWindowExA(0, "Recording", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                                 nullptr);
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
        made = true;
        while (!release.load())
            std::this_thread::yield(); // never serves its queue
    });
    while (!made.load())
        std::this_thread::yield();
    druve_test::JoinedThread sender([&] {
        sent = true;
        waiting = SendMessageA(second, WM_USER + 7, 41, 0);
    });
    while (!sent.load())
        std::this_thread::yield();
    release = true;
    owner2.join();
    sender.join();
    EXPECT_EQ(waiting.load(), 0);
    DestroyWindow(orphan);
    DestroyWindow(second);
}

// Timer tests run on the manual clock: a timer is due exactly when the test
// has moved the clock past its period, whatever the machine's load.
class Win32UserTimers : public Win32User {
protected:
    void SetUp() override {
        Win32User::SetUp();
        Win32Test::UseManualClock(true);
    }
    void TearDown() override {
        Win32Test::UseManualClock(false);
        Win32User::TearDown();
    }
    void DispatchAll() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
};

TEST_F(Win32UserTimers, TimersFireUntilKilledAndDieWithTheirWindow) {
    ASSERT_EQ(SetTimer(hwnd_, 3, 5, nullptr), 3u);
    Win32Test::AdvanceClock(4);
    DispatchAll();
    EXPECT_TRUE(gSeen.empty()); // not due yet
    Win32Test::AdvanceClock(1);
    DispatchAll();
    EXPECT_EQ(gSeen, (std::vector<UINT>{0x10003u}));
    Win32Test::AdvanceClock(50); // ten periods late: still one message
    DispatchAll();
    EXPECT_EQ(gSeen, (std::vector<UINT>{0x10003u, 0x10003u}));
    EXPECT_TRUE(KillTimer(hwnd_, 3));
    EXPECT_FALSE(KillTimer(hwnd_, 3));
    gSeen.clear();
    Win32Test::AdvanceClock(15);
    DispatchAll();
    EXPECT_TRUE(gSeen.empty());
}

// A timer whose handler outlasts its period is due again at once; the other
// timers of the thread must still get their turn.
TEST_F(Win32UserTimers, ASlowTimerDoesNotStarveTheOthers) {
    static int slowTicks, otherTicks;
    slowTicks = otherTicks = 0;
    WNDCLASSA wc{};
    wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (msg != WM_TIMER)
            return DefWindowProcA(hwnd, msg, wParam, lParam);
        if (wParam == 1) {
            ++slowTicks;
            Win32Test::AdvanceClock(4); // the handler takes four periods
        } else {
            ++otherTicks;
        }
        return 0;
    };
    wc.lpszClassName = "SlowTimers";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND hwnd =
        CreateWindowExA(0, "SlowTimers", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    SetTimer(hwnd, 1, 1, nullptr);
    SetTimer(hwnd, 2, 10, nullptr);
    Win32Test::AdvanceClock(1);
    MSG msg;
    for (int i = 0; i < 20 && otherTicks == 0 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
        DispatchMessageA(&msg);
    EXPECT_GT(slowTicks, 0);
    EXPECT_EQ(otherTicks, 1);
    EXPECT_LE(slowTicks, 4); // the other timer got its turn as soon as it was due
    DestroyWindow(hwnd);
    UnregisterClassA("SlowTimers", nullptr);
}

// A due timer that the filter leaves out cannot end the wait: GetMessageA
// sleeps until a message it takes arrives instead of spinning.
TEST_F(Win32UserTimers, FilteredWaitSleepsPastTimersItLeavesOut) {
    ASSERT_NE(SetTimer(hwnd_, 9, 1, nullptr), 0u);
    Win32Test::AdvanceClock(5); // due, and stays due: nobody takes it
    std::atomic<bool> waiting{false};
    druve_test::JoinedThread poster([&] {
        // Posting only once the main thread blocks proves the wait ended on the post.
        while (!waiting)
            std::this_thread::yield();
        Sleep(20);
        PostMessageA(hwnd_, WM_USER + 3, 0, 0);
    });
    const std::size_t before = Win32Test::QueueWaits();
    waiting = true;
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, WM_USER, WM_USER + 10));
    const std::size_t blocked = Win32Test::QueueWaits() - before;
    poster.join();
    EXPECT_EQ(msg.message, WM_USER + 3);
    EXPECT_LE(blocked, 3u); // a spinning wait blocks thousands of times
    KillTimer(hwnd_, 9);
}

TEST_F(Win32User, DestroyedWindowsLoseTheirMessagesAndHandles) {
    HWND other =
        CreateWindowExA(0, "Recording", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    PostMessageA(other, WM_USER, 0, 0);
    SetTimer(other, 1, 1, nullptr);
    DestroyWindow(other);
    EXPECT_FALSE(IsWindow(other));
    EXPECT_FALSE(PostMessageA(other, WM_USER, 0, 0));
    Sleep(5); // the timer would be due by now
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    EXPECT_TRUE(gSeen.empty());
}

TEST_F(Win32User, AnOwnedWindowOfAnotherThreadOutlivesItsOwnerUnowned) {
    HWND owned = nullptr;
    std::atomic<bool> made{false}, ownerGone{false};
    std::atomic<DWORD> destroyedOn{0};
    druve_test::JoinedThread other(
        [&] {
            owned = CreateWindowExA(0, "Recording", "", WS_POPUP, 0, 0, 10, 10, hwnd_, nullptr,
                                    nullptr, nullptr);
            made = true;
            while (!ownerGone.load())
                std::this_thread::yield();
            // Still this thread's window, owned by nobody; destroyed here.
            if (IsWindow(owned) && GetWindow(owned, GW_OWNER) == nullptr) {
                DestroyWindow(owned);
                destroyedOn = GetCurrentThreadId();
            }
        },
        [&] { ownerGone = true; });
    while (!made.load())
        std::this_thread::yield();
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), hwnd_);
    DestroyWindow(hwnd_);
    hwnd_ = nullptr;
    EXPECT_TRUE(IsWindow(owned));
    ownerGone = true;
    other.join();
    EXPECT_NE(destroyedOn.load(), 0u);
    EXPECT_FALSE(IsWindow(owned));
}

TEST_F(Win32User, PropertiesAndExtraMemory) {
    EXPECT_TRUE(SetPropA(hwnd_, "inst", reinterpret_cast<HANDLE>(0x55)));
    EXPECT_EQ(GetPropA(hwnd_, "inst"), reinterpret_cast<HANDLE>(0x55));
    EXPECT_EQ(RemovePropA(hwnd_, "inst"), reinterpret_cast<HANDLE>(0x55));
    EXPECT_EQ(GetPropA(hwnd_, "inst"), nullptr);
    EXPECT_TRUE(SetWindowTextA(hwnd_, "title"));
    char text[3];
    EXPECT_EQ(GetWindowTextA(hwnd_, text, sizeof text), 2);
    EXPECT_STREQ(text, "ti");
}

} // namespace
