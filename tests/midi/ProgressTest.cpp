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
    ProgressWithUI::Exchange e(p);
    ASSERT_EQ(p.Restart(e, ProgressWithUI::kPending), ProgressWithUI::kPending);
    p.Finish(kRemoteOk);
    p.Finish(kRemoteTimeOut);
    EXPECT_EQ(e.Result(), kRemoteOk);
    EXPECT_EQ(WaitForSingleObject(e.Event(), 0),
              WAIT_OBJECT_0); // no modal loop: the exchange's event ends the wait

    p.Finish(kRemoteCancelled); // a cancel after a completion replaces it
    EXPECT_EQ(e.Result(), kRemoteCancelled);

    ProgressWithUI::Exchange next(p);
    p.Restart(next, ProgressWithUI::kPending);
    EXPECT_FALSE(p.IsCancelled());
    p.OnCancel();
    EXPECT_TRUE(p.IsCancelled());
    p.Finish(kRemoteOk); // a completion after Cancel is ignored
    EXPECT_EQ(next.Result(), kRemoteCancelled);
    // While the cancel holds, an exchange starts cancelled.
    ProgressWithUI::Exchange refused(p);
    EXPECT_EQ(p.Restart(refused, ProgressWithUI::kPending), kRemoteCancelled);
    // Opening the dialog clears the cancel flag.
    ASSERT_TRUE(p.Open(nullptr));
    EXPECT_FALSE(p.IsCancelled());
}

TEST_F(Progress, TheTimeOutCountsFromTheLastSignOfProgress) {
    p.SetTimeout(10000);
    gNow = 100000;
    p.Touch();
    ProgressWithUI::Exchange e(p);
    p.Restart(e, ProgressWithUI::kPending);
    p.BeginLoopWait(e, ProgressWithUI::kTimerPeriodMs);
    // A piece every 5 s for a minute: never expires.
    for (int i = 0; i < 12; ++i) {
        gNow += 5000;
        p.OnTimer(p.TimerId());
        ASSERT_EQ(e.Result(), ProgressWithUI::kPending) << i;
        p.Touch();
    }
    gNow += 9999;
    p.OnTimer(p.TimerId());
    EXPECT_EQ(e.Result(), ProgressWithUI::kPending);
    p.OnTimer(p.TimerId() + 1); // another timer's id is ignored
    gNow += 1;
    p.OnTimer(p.TimerId() + 1);
    EXPECT_EQ(e.Result(), ProgressWithUI::kPending);
    p.OnTimer(p.TimerId());
    EXPECT_EQ(e.Result(), kRemoteTimeOut);
    p.EndLoopWait(e);
}

TEST_F(Progress, AClockBehindTheLastActivityRestartsTheCount) {
    p.SetTimeout(100);
    gNow = 1000;
    p.Touch();
    ProgressWithUI::Exchange e(p);
    p.Restart(e, ProgressWithUI::kPending);
    p.BeginLoopWait(e, ProgressWithUI::kTimerPeriodMs);
    gNow = 500; // as after the millisecond counter wrapped
    p.OnTimer(p.TimerId());
    EXPECT_EQ(e.Result(), ProgressWithUI::kPending);
    EXPECT_EQ(p.LastActivity(), 490u);
    gNow = 590;
    p.OnTimer(p.TimerId());
    EXPECT_EQ(e.Result(), kRemoteTimeOut);
    p.EndLoopWait(e);
}

TEST_F(Progress, AResultFromAnotherThreadEndsTheModalLoop) {
    ASSERT_TRUE(p.Open(nullptr));
    ProgressWithUI::Exchange e(p);
    p.Restart(e, ProgressWithUI::kPending);
    p.BeginLoopWait(e, ProgressWithUI::kTimerPeriodMs);
    std::thread finisher([this] {
        Sleep(20);
        p.Finish(kRemoteOk);
    });
    EXPECT_TRUE(p.Dialog()->RunModalLoop());
    finisher.join();
    p.EndLoopWait(e);
    EXPECT_EQ(e.Result(), kRemoteOk);
}

// Each exchange keeps its own result: one that ended keeps it however many
// exchanges begin after it while its record lives; one still pending when
// another begins was cut short and answers failed; a late end for it, or
// for one whose record has gone, reaches nothing.
TEST_F(Progress, EachExchangeKeepsItsOwnResult) {
    ProgressWithUI::Exchange first(p), second(p), third(p);
    p.Restart(first, ProgressWithUI::kPending);
    p.FinishTagged(kRemoteOk, first.Tag());
    p.Restart(second, ProgressWithUI::kPending);
    EXPECT_EQ(WaitForSingleObject(second.Event(), 0), WAIT_TIMEOUT);
    p.Restart(third, kRemoteOk); // begins while the second is still pending
    EXPECT_EQ(WaitForSingleObject(second.Event(), 0), WAIT_OBJECT_0); // its wait ends
    p.FinishTagged(kRemoteTimeOut, second.Tag()); // too late: the third's result stays
    for (int i = 0; i < 20; ++i) {
        ProgressWithUI::Exchange later(p);
        p.Restart(later, ProgressWithUI::kPending);
        p.Finish(kRemoteTimeOut);
    }
    p.Finish(kRemoteCancelled); // no exchange runs: nothing to end
    EXPECT_EQ(first.Result(), kRemoteOk);
    EXPECT_EQ(second.Result(), kRemoteFailed);
    EXPECT_EQ(third.Result(), kRemoteOk);
}

// The time-out timer belongs to the wait that armed it: left running by a
// wait whose exchange another has followed, it times out nothing; the end of
// that wait leaves the next wait's timer alone, and that timer times out its
// own exchange.
TEST_F(Progress, TheTimerTimesOutOnlyTheExchangeWhoseWaitArmedIt) {
    p.SetTimeout(100);
    gNow = 1000;
    p.Touch();
    ProgressWithUI::Exchange earlier(p), later(p);
    p.Restart(earlier, ProgressWithUI::kPending);
    p.BeginLoopWait(earlier, ProgressWithUI::kTimerPeriodMs);
    p.Finish(kRemoteFailed); // as Close ends it inside its loop
    p.Restart(later, ProgressWithUI::kPending);
    gNow = 2000;
    p.OnTimer(p.TimerId());
    EXPECT_EQ(later.Result(), ProgressWithUI::kPending);
    p.BeginLoopWait(later, ProgressWithUI::kTimerPeriodMs);
    p.EndLoopWait(earlier);
    p.OnTimer(p.TimerId());
    EXPECT_EQ(later.Result(), kRemoteTimeOut);
    EXPECT_EQ(earlier.Result(), kRemoteFailed);
    p.EndLoopWait(later);
}

TEST(EditorName, ByHost) {
    EXPECT_STREQ(GetEditorName(true), "DRUVE Editor");
    EXPECT_STREQ(GetEditorName(false), "DRUVE Plug-In Editor");
    EXPECT_EQ(FormatText("%u %%", 42u), "42 %");
    EXPECT_EQ(FormatText("%s", std::string(400, 'x').c_str()).size(), 255u);
}

} // namespace
