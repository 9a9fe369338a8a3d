// The host closes the plug-in while the user's edits wait on a MIDI port that
// has stopped taking bytes (an interface or server that hangs): the plug-in
// gives the waiting edits up and effClose returns. How long effClose takes
// there is a figure of bench_plugin_close; the bound here only guards a hang.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "EditorTestHost.h"
#include "base/CHfcUiLock.h"
#include "editor/BackgroundLayer.h"
#include "editor/MainScreenControlId.h"
#include "model/SoundStateHelpers.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "plugin/W35807Vst.h"
#include "plugin/W35807VstEditor.h"
#include "winmm/WinMMLoopback.h"

namespace {

using Clock = std::chrono::steady_clock;

AEffect* Entry(audioMasterCallback master) {
    if (!master || master(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
        return nullptr;
    return CreatePlugin(master);
}

class PluginCloseStuckPort : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.Start(&Entry));
        ASSERT_TRUE(host_.OpenEditor());
        auto* plugin = dynamic_cast<W35807Vst*>(static_cast<AudioEffect*>(host_.Effect()->object));
        ASSERT_NE(plugin, nullptr);
        synth_ = plugin->GetRemoteSynth();
        ASSERT_TRUE(host_.IdleUntil([&] {
            if (!synth_ || !synth_->IsConnected() || synth_->IsBusy() ||
                plugin->IsConnectionRunning())
                return false;
            CHfcUiLock ui;
            BackgroundLayer* root = Root();
            return root && !root->IsModeSyncPending() && !root->IsDirty();
        }));
    }
    void TearDown() override { host_.Stop(); }

    BackgroundLayer* Root() { return host_.Root(); }
    // The user turns the tempo knob down by a drag over it.
    void TurnTheTempoKnob(int pixels) { ASSERT_TRUE(host_.DragControl(kIdTempoKnob, 0, pixels)); }
    // Parameter changes the instrument received.
    std::size_t EditsReceived() {
        std::size_t n = 0;
        for (const auto& m : host_.instrument.Received())
            n += m.size() > 6 && m[0] == 0xF0 && m[6] == 0x41;
        return n;
    }

    druve_test::EditorTestHost host_;
    W35807::IRemoteSynth* synth_ = nullptr;
};

// The user turns the tempo knob and the host picks programs while the port
// takes nothing: the second turn's edit is stuck in the port, the host's
// program changes wait behind it, and the editor's thread waits for its
// edit. The host closes the plug-in with the editor still open.
TEST_F(PluginCloseStuckPort, EffCloseEndsWhileEditsWaitOnAPortThatTakesNothing) {
    // While the port works, a turn of the knob reaches the instrument.
    const std::int32_t tempo = GetTempo(synth_);
    const std::size_t edits = EditsReceived();
    TurnTheTempoKnob(20);
    ASSERT_TRUE(host_.IdleUntil([&] { return GetTempo(synth_) != tempo; }))
        << "the turn changed nothing";
    ASSERT_TRUE(host_.IdleUntil([&] { return EditsReceived() > edits; })) << "no edit was sent";
    const std::int32_t turned = GetTempo(synth_);

    // From here the port takes nothing: no byte sent after this reaches the
    // instrument, and the close aborts the send that waits in it.
    WinMMLoopback::SetStalled(host_.instrument.OutputToken(), true);
    const std::size_t received = host_.instrument.Received().size();
    TurnTheTempoKnob(20);
    ASSERT_TRUE(host_.IdleUntil([&] { return GetTempo(synth_) != turned; }))
        << "the second turn changed nothing";
    for (int program = 1; program <= 4; ++program)
        host_.host.Dispatch(host_.Effect(), effSetProgram, 0, program);

    ::testing::internal::CaptureStderr();
    const Clock::time_point start = Clock::now();
    host_.StopWithEditorOpen();
    const auto took = Clock::now() - start;
    const std::string log = ::testing::internal::GetCapturedStderr();
    // A hang guard: effClose ends on its own bound, far below this.
    EXPECT_LT(took, std::chrono::seconds(60))
        << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    // Nothing more reached the instrument; what waited is counted.
    EXPECT_EQ(host_.instrument.Received().size(), received);
    EXPECT_NE(log.find("waiting for the instrument were dropped as its MIDI link closed"),
              std::string::npos)
        << log;
}

} // namespace
