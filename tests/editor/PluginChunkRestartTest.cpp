// A host restores a saved session into the plug-in while its connection is
// still sending a restored session to the instrument over a slow port: the
// connection is given up with a dump half sent, its link closes, and the same
// link object opens again for a new connection that sends the chunk. The
// link then answers as before, a user's edit reaches the instrument, and the
// host's close ends. The bounds on the restore and the close only guard a
// hang; bench_plugin_close reports how long the restore and a close take.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "PluginChunkFixture.h"
#include "base/CHfcUiLock.h"
#include "editor/BackgroundLayer.h"
#include "editor/MainScreenControlId.h"
#include "model/SoundStateHelpers.h"
#include "plugin/W35807VstEditor.h"
#include "winmm/WinMMLoopback.h"

namespace {

using Clock = std::chrono::steady_clock;

// The link's messages, by their function byte (F0 42 3g 00 01 16 function).
constexpr std::uint8_t kParameterChange = 0x41;
constexpr std::uint8_t kModeRequest = 0x12;

class PluginChunkRestart : public chunk_test::PluginChunkTransmit {
protected:
    BackgroundLayer* Root() { return host_.Root(); }
    // The user turns the tempo knob down by a drag over it.
    void TurnTheTempoKnob(int pixels) { ASSERT_TRUE(host_.DragControl(kIdTempoKnob, 0, pixels)); }
    // How many of the messages the instrument received, from index from on,
    // match.
    template <class Match> std::size_t CountReceived(std::size_t from, Match match) {
        const auto received = host_.instrument.Received();
        std::size_t n = 0;
        for (std::size_t i = from; i < received.size(); ++i)
            n += match(received[i]);
        return n;
    }
    static bool IsFunction(const std::vector<std::uint8_t>& m, std::uint8_t function) {
        return m.size() > 7 && m[0] == 0xF0 && m[1] == 0x42 && m[6] == function;
    }
    static bool IsIdentityRequest(const std::vector<std::uint8_t>& m) {
        return m == std::vector<std::uint8_t>{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
    }
};

// The saved session goes into a fresh instance, whose connection sends it to
// the instrument. While the first dump (the global block, about 6.9 kB)
// leaves on a port that takes 1,000 bytes a second, the host hands the chunk
// in again: the plug-in gives its connection up, closes the link and
// connects again with the same link object.
TEST_F(PluginChunkRestart, AChunkRestoredWhileADumpLeavesRestartsTheConnection) {
    SaveSession();
    const int port = host_.instrument.OutputToken();
    const std::size_t before = host_.instrument.Received().size();
    // The connection's sweep of the modes ends with an edit in mode 8 and
    // the change back; then its transmit asks for the mode and, once it has
    // the answer, sends the global block. As the instrument takes that edit
    // it holds its answer to the next mode request, the transmit's, until
    // the test knows where the transmit is.
    std::atomic<bool> swept{false};
    host_.instrument.SetEditApplier(
        [&](const std::vector<std::uint8_t>& m, std::vector<std::uint8_t>&) {
            if (IsFunction(m, kParameterChange) && m[7] == 0x08 && !swept.exchange(true))
                host_.instrument.HoldReplyTo(kModeRequest, 0);
        });
    ASSERT_TRUE(host_.RestartWithChunk(savedChunk_, true));
    ASSERT_TRUE(host_.OpenEditor());
    ASSERT_TRUE(host_.IdleUntil([&] { return host_.instrument.WaitForHeldReply(0); }))
        << (swept ? "the transmit did not ask for the mode"
                  : "the connection did not sweep the modes");
    // The port takes nothing while the test looks: the global block waits in
    // it, none of it arrived.
    WinMMLoopback::SetStalled(port, true);
    WinMMLoopback::SetByteRate(port, 1000);
    host_.instrument.ReleaseReplies();
    // A moment for the link to reach the port with the block's first piece
    // of 1,024 bytes (should it take longer, the restore comes before it
    // leaves: the connection is given up all the same).
    const Clock::time_point into = Clock::now() + std::chrono::milliseconds(300);
    host_.IdleUntil([&] { return Clock::now() >= into; });
    W35807::IRemoteMIDI* link = Synth()->GetRemoteMIDI();
    ASSERT_TRUE(Synth()->IsConnected());
    ASSERT_TRUE(Plugin()->IsConnectionRunning());
    ASSERT_EQ(
        CountReceived(before, [](const std::vector<std::uint8_t>& m) { return m.size() > 1000; }),
        0u)
        << "the global block had left already";

    // The port takes bytes again, the block's 6.9 kB on the wire for seven
    // seconds, and the host hands the chunk in at once: the link closes
    // while that piece is still on the wire (the sender looks whether its
    // message was given up only between pieces).
    WinMMLoopback::SetStalled(port, false);
    const std::size_t atRestore = host_.instrument.Received().size();
    const Clock::time_point restore = Clock::now();
    EXPECT_EQ(host_.host.Dispatch(Effect(), effSetChunk, 0,
                                  static_cast<std::intptr_t>(savedChunk_.size()),
                                  savedChunk_.data()),
              1);
    // The host's thread waits for the connection to give up and the link to
    // close, both bounded on their own; this bound only guards a hang.
    const auto restoreTook = Clock::now() - restore;
    EXPECT_LT(restoreTook, std::chrono::seconds(60))
        << std::chrono::duration_cast<std::chrono::milliseconds>(restoreTook).count() << " ms";
    WinMMLoopback::SetByteRate(port, 0);

    // The new connection identifies the instrument on the same link object
    // and sends the whole session.
    ASSERT_TRUE(WaitFor([&] { return Settled(); })) << "the new connection did not end";
    EXPECT_EQ(Synth()->GetRemoteMIDI(), link);
    EXPECT_GT(CountReceived(atRestore, IsIdentityRequest), 0u) << "the connection did not restart";
    ExpectSaved(Look(true), "after the new connection");
    ExpectInstrumentHoldsIt();

    // A turn of the tempo knob reaches the instrument.
    ASSERT_TRUE(host_.IdleUntil([&] {
        CHfcUiLock ui;
        BackgroundLayer* root = Root();
        return root && !root->IsModeSyncPending() && !root->IsDirty();
    }));
    const std::int32_t tempo = GetTempo(Synth());
    const std::size_t edits = host_.instrument.Received().size();
    TurnTheTempoKnob(20);
    EXPECT_TRUE(host_.IdleUntil([&] { return GetTempo(Synth()) != tempo; }))
        << "the turn changed nothing";
    EXPECT_TRUE(host_.IdleUntil([&] {
        return CountReceived(edits, [](const std::vector<std::uint8_t>& m) {
                   return IsFunction(m, kParameterChange);
               }) > 0;
    })) << "the edit did not reach the instrument";

    // The host closes the plug-in; the bound only guards a hang.
    const Clock::time_point start = Clock::now();
    host_.Stop();
    const auto took = Clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(60))
        << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
}

} // namespace
