// Transfer progress: the bar arithmetic, the result rules (the first result
// stays, Cancel always wins) and the sliding time-out, on an injected clock.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "midi/MidiClock.h"
#include "midi/ProgressWithUI.h"
#include "win32/Win32.h"

namespace {

std::atomic<DWORD> gNow{0};
DWORD FakeNow() {
    return gNow.load();
}

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

std::string StatusText() {
    char text[256] = {};
    GetDlgItemTextA(ActiveProgressWindow.load(), 128, text, sizeof text);
    return text;
}

int BarPosition() {
    return static_cast<int>(
        SendMessageA(GetDlgItem(ActiveProgressWindow.load(), 129), PBM_GETPOS, 0, 0));
}

class Progress : public ::testing::Test {
protected:
    void SetUp() override { MidiClock::SetSource(&FakeNow); }
    void TearDown() override {
        p.Close();
        Pump();
        MidiClock::SetSource(nullptr);
    }
    ProgressWithUI p;
};

TEST_F(Progress, BarAndPercentage) {
    ASSERT_TRUE(p.Open(nullptr));
    struct Case {
        std::uint32_t range, span, offset, total, done;
        const char* detail;
        int position;
        const char* text;
    } cases[] = {
        {1024, 1024, 0, 1024, 512, nullptr, 512, "Receiving...\n50 %"},
        {1024, 1024, 0, 0, 0, nullptr, 0, "Receiving...\n0 %"}, // total 0 counts as 1
        {1000, 1000, 0, 2459, 1229, nullptr, 510, "Receiving...\n49 %"},
        {1000, 1000, 0, 2459, 2459, nullptr, 1024, "Receiving...\n100 %"},
        {1000, 1000, 0, 2459, 4000, nullptr, 1665, "Receiving...\n100 %"}, // never above 100 %
        {2000, 1000, 1000, 10, 5, nullptr, 768, "Receiving...\n75 %"}, // second half of two steps
        {1024, 1024, 0, 1024, 256, "Program A001", 256, "Receiving...\nProgram A001"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(p.SetProgress("Receiving...", c.range, c.span, c.offset));
        p.SetProgressPercentText(c.total, c.done, c.detail);
        Pump();
        EXPECT_EQ(StatusText(), c.text) << c.done;
        EXPECT_EQ(BarPosition(), std::min(c.position, 1024)) << c.done;
    }
    // No title: "Transferring...".
    ASSERT_TRUE(p.SetProgress(nullptr, 0, 0, 0));
    Pump();
    EXPECT_EQ(StatusText(), "Transferring...\n");
}

TEST_F(Progress, ClosedDialogTakesNoUpdates) {
    EXPECT_FALSE(p.SetProgress("x", 1, 1, 0));
    p.SetProgressPercentText(10, 5, nullptr); // nothing to update, nothing breaks
    ASSERT_TRUE(p.Open(nullptr));
    EXPECT_FALSE(p.Open(nullptr)); // already open
    EXPECT_TRUE(p.IsOpen());
    p.Close();
    EXPECT_FALSE(p.IsOpen());
}

TEST_F(Progress, TheFirstResultStaysAndCancelAlwaysWins) {
    p.SetResult(ProgressWithUI::kPending);
    p.Finish(kRemoteOk);
    p.Finish(kRemoteTimeOut);
    EXPECT_EQ(p.Result(), kRemoteOk);
    EXPECT_EQ(WaitForSingleObject(p.DoneEvent(), 0),
              WAIT_OBJECT_0); // no modal loop: the event ends the wait

    p.Finish(kRemoteCancelled); // a cancel after a completion replaces it
    EXPECT_EQ(p.Result(), kRemoteCancelled);

    p.SetResult(ProgressWithUI::kPending);
    EXPECT_FALSE(p.IsCancelled());
    p.OnCancel();
    EXPECT_TRUE(p.IsCancelled());
    p.Finish(kRemoteOk); // a completion after Cancel is ignored
    EXPECT_EQ(p.Result(), kRemoteCancelled);
    // Opening the dialog clears the cancel flag.
    ASSERT_TRUE(p.Open(nullptr));
    EXPECT_FALSE(p.IsCancelled());
}

TEST_F(Progress, TheTimeOutCountsFromTheLastSignOfProgress) {
    p.SetTimeout(10000);
    gNow = 100000;
    p.Touch();
    p.SetResult(ProgressWithUI::kPending);
    // A piece every 5 s for a minute: never expires.
    for (int i = 0; i < 12; ++i) {
        gNow += 5000;
        p.OnTimer(p.TimerId());
        ASSERT_EQ(p.Result(), ProgressWithUI::kPending) << i;
        p.Touch();
    }
    gNow += 9999;
    p.OnTimer(p.TimerId());
    EXPECT_EQ(p.Result(), ProgressWithUI::kPending);
    p.OnTimer(p.TimerId() + 1); // another timer's id is ignored
    gNow += 1;
    p.OnTimer(p.TimerId() + 1);
    EXPECT_EQ(p.Result(), ProgressWithUI::kPending);
    p.OnTimer(p.TimerId());
    EXPECT_EQ(p.Result(), kRemoteTimeOut);
}

TEST_F(Progress, AClockBehindTheLastActivityRestartsTheCount) {
    p.SetTimeout(100);
    gNow = 1000;
    p.Touch();
    p.SetResult(ProgressWithUI::kPending);
    gNow = 500; // as after the millisecond counter wrapped
    p.OnTimer(p.TimerId());
    EXPECT_EQ(p.Result(), ProgressWithUI::kPending);
    EXPECT_EQ(p.LastActivity(), 490u);
    gNow = 590;
    p.OnTimer(p.TimerId());
    EXPECT_EQ(p.Result(), kRemoteTimeOut);
}

TEST_F(Progress, AResultFromAnotherThreadEndsTheModalLoop) {
    ASSERT_TRUE(p.Open(nullptr));
    p.SetResult(ProgressWithUI::kPending);
    p.SetModalLoop(true);
    std::thread finisher([this] {
        Sleep(20);
        p.Finish(kRemoteOk);
    });
    EXPECT_TRUE(p.Dialog()->RunModalLoop());
    finisher.join();
    EXPECT_EQ(p.Result(), kRemoteOk);
}

// Each exchange keeps its own result: once another has begun, the one before
// answers what it ended with, one still pending then answers failed, and so
// does one whose record has gone (eight exchanges on).
TEST_F(Progress, EachExchangeKeepsItsOwnResult) {
    std::uint32_t first, second, third;
    p.Restart(ProgressWithUI::kPending, &first);
    p.FinishTagged(kRemoteOk, first);
    p.Restart(ProgressWithUI::kPending, &second);
    p.Restart(kRemoteOk, &third); // begins while the second is still pending
    EXPECT_EQ(p.ResultOf(first), kRemoteOk);
    EXPECT_EQ(p.ResultOf(second), kRemoteFailed);
    EXPECT_EQ(p.ResultOf(third), kRemoteOk);
    p.FinishTagged(kRemoteTimeOut, second); // too late: the third's result stays
    EXPECT_EQ(p.ResultOf(third), kRemoteOk);
    for (int i = 0; i < 8; ++i) {
        std::uint32_t later;
        p.Restart(kRemoteOk, &later);
    }
    EXPECT_EQ(p.ResultOf(first), kRemoteFailed);
}

// The time-out timer belongs to the wait that armed it: left running by a
// wait whose exchange another has followed, it times out nothing; the end of
// that wait leaves the next wait's timer alone, and that timer times out its
// own exchange.
TEST_F(Progress, TheTimerTimesOutOnlyTheExchangeWhoseWaitArmedIt) {
    p.SetTimeout(100);
    gNow = 1000;
    p.Touch();
    std::uint32_t earlier, later;
    p.Restart(ProgressWithUI::kPending, &earlier);
    p.SetTimerFor(earlier, ProgressWithUI::kTimerPeriodMs);
    p.Restart(ProgressWithUI::kPending, &later);
    gNow = 2000;
    p.OnTimer(p.TimerId());
    EXPECT_EQ(p.ResultOf(later), ProgressWithUI::kPending);
    p.SetTimerFor(later, ProgressWithUI::kTimerPeriodMs);
    p.EndWaitOf(earlier);
    p.OnTimer(p.TimerId());
    EXPECT_EQ(p.ResultOf(later), kRemoteTimeOut);
    p.EndWaitOf(later);
}

TEST(EditorName, ByHost) {
    EXPECT_STREQ(GetEditorName(true), "DRUVE Editor");
    EXPECT_STREQ(GetEditorName(false), "DRUVE Plug-In Editor");
    EXPECT_EQ(FormatText("%u %%", 42u), "42 %");
    EXPECT_EQ(FormatText("%s", std::string(400, 'x').c_str()).size(), 255u);
}

} // namespace
