// A saved bank chunk handed back to the plug-in linked into the test, with the
// simulated instrument on loopback ports: as a host restores a session (a
// fresh instance, switched on, then the chunk, then the connection sends it)
// and into an instance that is connected already. What the host reads (the
// chunk, the automation parameters) and what the model says (mode, current
// sound, knobs) stays the saved state during the transmit and after it, and
// the instrument ends up holding it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PluginChunkFixture.h"
#include "base/CHfcUiLock.h"
#include "editor/BackgroundLayer.h"
#include "editor/MainScreenControlId.h"
#include "hfc/CHfcControl.h"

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

namespace {

// One transfer at a time holds the link, whichever thread starts it: a bank
// chunk the host restores while another transfer runs returns at once, its
// data in the model (for the next connection), and the running transfer
// goes on to its end. The other transfer is the editor's Transmit All,
// picked from the page menu (it runs on the editor's own thread), or the
// transmit of the same chunk restored on a host worker thread at the same
// moment. The instrument holds back its answer to the transmit's current
// combination until one of the two calls has returned: the one that found
// the link taken does not wait for the other. Afterwards every call has
// returned, the instrument holds the chunk's state and the link answers.
class ChunkBesideATransfer : public PluginChunkTransmit {
protected:
    // editorTransmitAll: the other transfer is the editor's Transmit All,
    // else the same chunk's transmit on a host worker thread.
    void RestoreWhileAnotherTransferRuns(bool editorTransmitAll);
};

void ChunkBesideATransfer::RestoreWhileAnotherTransferRuns(bool editorTransmitAll) {
    {
        SaveSession();
        if (!editorTransmitAll) {
            // The state moves on, so that the chunk's transmit changes the
            // instrument's memory.
            host_.host.Dispatch(Effect(), effSetProgram, 0, 3);
            Effect()->setParameter(Effect(), 0, 0.8f);
            ASSERT_TRUE(WaitFor([&] { return Settled(); }));
        }
        W35807::CRemoteSynthImpl* synth = Synth();
        std::mutex boxesLock;
        std::vector<std::string> boxes;
        Win32Test::SetMessageBoxHook([&](HWND, const std::string& text, const std::string&, UINT) {
            std::lock_guard<std::mutex> lock(boxesLock);
            boxes.push_back(text);
            return IDOK;
        });
        Win32Test::SetMenuHook(
            [](const std::vector<Win32Test::MenuItemView>& items, POINT) -> UINT {
                for (const Win32Test::MenuItemView& item : items)
                    if (item.id == 1013 && !item.grayed)
                        return item.id;
                return 0;
            });
        // The page menu's button, for the editor's Transmit All.
        int x = 0, y = 0;
        if (editorTransmitAll) {
            ASSERT_TRUE(host_.OpenEditor());
            CHfcUiLock ui;
            CHfcControl* button =
                host_.Root() ? host_.Root()->FindControl(kIdPageMenuButton, 0) : nullptr;
            ASSERT_NE(button, nullptr);
            x = (button->GetRect().left + button->GetRect().right) / 2;
            y = (button->GetRect().top + button->GetRect().bottom) / 2;
        }
        host_.instrument.HoldReplyTo(0x75, 0x01);

        std::atomic<int> returned{0};
        std::atomic<bool> released{false}, returnedFirst{false};
        auto restore = [&] {
            const std::intptr_t r = host_.host.Dispatch(
                Effect(), effSetChunk, 0, static_cast<std::intptr_t>(savedChunk_.size()),
                savedChunk_.data());
            EXPECT_EQ(r, 1) << "the chunk did not load";
            if (!released.load())
                returnedFirst = true;
            ++returned;
        };
        // Lets the held answer go once the transfer waits for it and a call
        // has returned, or after a bound far beyond a call that does not
        // wait (one that waits then ends with the transfer, too late).
        std::thread releaser([&] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!(returned.load() > 0 && host_.instrument.WaitForHeldReply(0)) &&
                   returned.load() < 2 && std::chrono::steady_clock::now() < until)
                Sleep(5);
            released = true;
            host_.instrument.ReleaseReplies();
        });
        std::thread worker;
        if (editorTransmitAll) {
            host_.Click(x, y);
            const bool running = WaitFor([&] { return host_.instrument.WaitForHeldReply(0); });
            EXPECT_TRUE(running) << "the editor's Transmit All sent no current combination";
            if (running)
                restore();
        } else {
            std::atomic<bool> go{false};
            worker = std::thread([&] {
                while (!go.load())
                    Sleep(0);
                restore();
            });
            go = true;
            restore();
        }
        if (worker.joinable())
            worker.join();
        releaser.join();
        EXPECT_TRUE(returnedFirst) << "the chunk's call waited for the other transfer";
        ASSERT_TRUE(WaitFor([&] { return !synth->IsTransferring(); }))
            << "the running transfer did not end";
        {
            std::lock_guard<std::mutex> lock(boxesLock);
            const std::vector<std::string> asked = editorTransmitAll
                                                       ? std::vector<std::string>{"Transmit All?"}
                                                       : std::vector<std::string>{};
            EXPECT_EQ(boxes, asked) << "the running transfer failed";
        }
        Win32Test::SetMenuHook(nullptr);
        Win32Test::SetMessageBoxHook(
            [](HWND, const std::string&, const std::string&, UINT) { return IDOK; });
        if (editorTransmitAll)
            host_.CloseEditor();
        // The chunk's sounds are the model's, and wait for the next
        // connection with its knob state.
        const chunk_test::Snapshot now = Look(true);
        EXPECT_EQ(now.chunk.currentProgram, saved_.chunk.currentProgram);
        EXPECT_EQ(now.mode, saved_.mode);
        EXPECT_TRUE(synth->GetTransmitOnConnect());
        ExpectInstrumentHoldsIt();
        EXPECT_EQ(synth->GetRemoteMIDI()->RequestMode(), kRemoteOk) << "the link does not answer";
    }
}

TEST_F(ChunkBesideATransfer, TheEditorsTransmitAllWhileTheHostRestoresABankChunk) {
    RestoreWhileAnotherTransferRuns(true);
}

TEST_F(ChunkBesideATransfer, ChunksRestoredOnTwoHostThreadsAtOnce) {
    RestoreWhileAnotherTransferRuns(false);
}

} // namespace
