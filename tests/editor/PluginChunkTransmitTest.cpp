// A saved bank chunk handed back to the plug-in linked into the test, with the
// simulated instrument on loopback ports: as a host restores a session (a
// fresh instance, switched on, then the chunk, then the connection sends it)
// and into an instance that is connected already. What the host reads (the
// chunk, the automation parameters) and what the model says (mode, current
// sound, knobs) stays the saved state during the transmit and after it, and
// the instrument ends up holding it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "PluginChunkFixture.h"

namespace {

using namespace MemoryImageLayout;
using chunk_test::PluginChunkTransmit;

// What a timer of the host's thread runs.
std::function<void()> gProbe;

LRESULT ProbeWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER && gProbe)
        gProbe();
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND ProbeWindow() {
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &ProbeWindowProc;
        wc.lpszClassName = "ChunkTransmitProbe";
        registered = RegisterClassA(&wc) != 0;
    }
    return CreateWindowExA(0, "ChunkTransmitProbe", nullptr, 0, 0, 0, 1, 1, nullptr, nullptr,
                           nullptr, nullptr);
}

TEST_F(PluginChunkTransmit, ARestoredSessionStandsWhileTheConnectionSendsIt) {
    SaveSession();
    // Another instance, in a host's order: switched on, then the chunk, and
    // the connection sends it.
    ASSERT_TRUE(host_.RestartWithChunk(savedChunk_, true));
    EXPECT_TRUE(Synth()->GetTransmitOnConnect());
    ExpectSaved(Look(true), "right after effSetChunk");
    WatchTheTransmit("during the connection's transmit");
}

TEST_F(PluginChunkTransmit, AChunkHandedToAConnectedInstanceStandsWhileItIsSent) {
    SaveSession();
    // The state moves on; then the host restores the saved one.
    host_.host.Dispatch(Effect(), effSetProgram, 0, 3);
    Effect()->setParameter(Effect(), 0, 0.8f);
    ASSERT_TRUE(WaitFor([&] { return Settled(); }));
    host_.instrument.HoldReplyTo(0x75, 0x01);
    // The transmit runs inside the host's call: the state is looked at from
    // a timer of the host's thread, which the transmit's own modal loop runs
    // while the held reply leaves the call waiting.
    bool checked = false;
    gProbe = [&] {
        if (checked || !host_.instrument.WaitForHeldReply(0))
            return;
        // The reply is let go before the look, which takes about a second
        // under the race detector, as long as the reply's time-out: the
        // exchange cannot end before this handler returns to its loop, so
        // the look still sees the state in the middle of the transmit.
        host_.instrument.ReleaseReplies();
        ExpectSaved(Look(true), "during the transmit");
        checked = true;
    };
    HWND window = ProbeWindow();
    ASSERT_NE(window, nullptr);
    SetTimer(window, 1, 20, nullptr);
    EXPECT_EQ(host_.host.Dispatch(Effect(), effSetChunk, 0,
                                  static_cast<std::intptr_t>(savedChunk_.size()),
                                  savedChunk_.data()),
              1);
    DestroyWindow(window);
    gProbe = nullptr;
    EXPECT_TRUE(checked) << "the transmit was not looked at while it ran";
    ExpectSaved(Look(true), "right after effSetChunk");
    ASSERT_TRUE(WaitFor([&] { return Settled(); }));
    ExpectSaved(Look(true), "later");
    ExpectInstrumentHoldsIt();
}

} // namespace

namespace {

// The transmit of a chunk handed in while connected shows the progress
// dialog in the host's call, and its Cancel ends the call: the model stays
// as loaded, nothing more goes to the instrument, and the knobs, which
// follow a complete transmit only, are not sent.
TEST_F(PluginChunkTransmit, CancelEndsTheTransmitOfAChunkWithTheModelAsLoaded) {
    SaveSession();
    host_.host.Dispatch(Effect(), effSetProgram, 0, 3);
    Effect()->setParameter(Effect(), 0, 0.8f);
    ASSERT_TRUE(WaitFor([&] { return Settled(); }));
    host_.instrument.HoldReplyTo(0x75, 0x01);
    std::size_t heldAt = 0;
    std::string status;
    bool shown = false;
    gProbe = [&] {
        if (heldAt != 0 || !host_.instrument.WaitForHeldReply(0))
            return;
        heldAt = host_.instrument.Received().size();
        HWND dialog = FindWindowA("#32770", "DRUVE Plug-In Editor");
        shown = dialog && IsWindowVisible(dialog);
        char text[256] = {};
        if (dialog)
            GetDlgItemTextA(dialog, 128, text, sizeof text);
        status = text;
        if (dialog)
            Win32Test::ClickButton(GetDlgItem(dialog, IDCANCEL));
        host_.instrument.ReleaseReplies();
    };
    HWND window = ProbeWindow();
    ASSERT_NE(window, nullptr);
    SetTimer(window, 1, 20, nullptr);
    // The chunk was taken by the model, not sent: the host hears that the
    // restore did not complete.
    EXPECT_EQ(host_.host.Dispatch(Effect(), effSetChunk, 0,
                                  static_cast<std::intptr_t>(savedChunk_.size()),
                                  savedChunk_.data()),
              0);
    DestroyWindow(window);
    gProbe = nullptr;
    ASSERT_NE(heldAt, 0u) << "the transmit did not reach the current combination";
    EXPECT_TRUE(shown) << "no progress dialog in view";
    EXPECT_NE(status.find("Transmitting..."), std::string::npos) << status;
    EXPECT_FALSE(Synth()->GetRemoteMIDI()->IsProgressOpen());
    ExpectSaved(Look(true), "after the Cancel");
    // After the Cancel no further data went out, and not the knobs.
    const auto received = host_.instrument.Received();
    for (std::size_t i = heldAt; i < received.size(); ++i) {
        const auto& m = received[i];
        EXPECT_FALSE(m.size() > 7 && m[0] == 0xF0 && (m[6] == 0x73 || m[6] == 0x75))
            << "a dump went out after the Cancel";
    }
    EXPECT_EQ(LastControlChange(74), 102);
}

} // namespace
