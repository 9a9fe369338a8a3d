// The plug-in linked into the test and driven as a host drives it, its editor
// opened on the memory display: the editor shows the root screen and builds a
// new one when it is opened again.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>
#include <string>

#include "EditorTestHost.h"
#include "ProcessThreads.h"
#include "base/CHfcUiLock.h"
#include "editor/BackgroundLayer.h"
#include "editor/IEditorMidiOut.h"
#include "editor/MainScreenControlId.h"
#include "editor/TempoLedTimer.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "plugin/W35807Vst.h"
#include "plugin/W35807VstEditor.h"
#include "remote/CRemoteSynthImpl.h"

namespace {

AEffect* Entry(audioMasterCallback master) {
    if (!master || master(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
        return nullptr;
    return CreatePlugin(master);
}

class PluginEditorHost : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host_.Start(&Entry)); }
    void TearDown() override { host_.Stop(); }

    BackgroundLayer* Root() {
        W35807VstEditor* editor = host_.Editor();
        return editor ? dynamic_cast<BackgroundLayer*>(editor->GetRootScreen()) : nullptr;
    }
    // The screen exists and its first paint is done.
    bool Painted() {
        CHfcUiLock ui;
        BackgroundLayer* root = Root();
        return root && !root->IsDirty() && !root->IsModeSyncPending();
    }

    druve_test::EditorTestHost host_;
};

TEST_F(PluginEditorHost, TheEditorShowsTheRootScreenAndReopeningBuildsANewOne) {
    ASSERT_TRUE(host_.OpenEditor());
    ASSERT_TRUE(host_.IdleUntil([&] { return Painted(); }));
    {
        CHfcUiLock ui;
        BackgroundLayer* root = Root();
        for (int id : {kIdModeCombination, kIdSoundNumber, kIdSoundName, kIdCategoryName,
                       kIdTempoField, kIdTempoLed, kIdTempoKnob, kIdCategoryKnob, kIdKeyboard,
                       kIdLogo, kIdBigBrowserButton, kIdPageMenuButton, kIdTimbreGroup})
            EXPECT_NE(root->FindControl(id, 0), nullptr) << id;
        EXPECT_NE(root->FindControl(kIdWheel, 1), nullptr);
        std::vector<CHfcControl*> children;
        root->GetControls(children);
        EXPECT_EQ(children.size(), 42u);
        EXPECT_EQ(root->GetProductName(), "DRUVE Plug-In Editor");
        // The editor keeps the screen as its parameter listener.
        ASSERT_EQ(host_.Editor()->GetParamListeners().size(), 1u);
        EXPECT_EQ(host_.Editor()->GetParamListeners()[0], static_cast<CParamListener*>(root));
    }
    EXPECT_EQ(druve_test::ThreadsNamed(TempoLedTimer::kThreadName), 1);
    // The connection's sequence of modes has ended: each mode change shows
    // another tab, whose page takes the focus.
    {
        auto* plugin = dynamic_cast<W35807Vst*>(static_cast<AudioEffect*>(host_.Effect()->object));
        ASSERT_NE(plugin, nullptr);
        W35807::IRemoteSynth* synth = plugin->GetRemoteSynth();
        ASSERT_TRUE(
            host_.IdleUntil([&] { return synth && synth->IsConnected() && !synth->IsBusy(); }));
        ASSERT_TRUE(host_.IdleUntil([&] { return Painted(); }));
    }
    // Input through the editor's window, run by the editor's own thread: a
    // double click on the number field starts its editing. The synthesizer's
    // progress dialogs, owned by the editor's window, take the focus (and end
    // the editing) while data still comes in after the connection: the user
    // then double-clicks again.
    auto editing = [&] {
        CHfcUiLock ui;
        auto* field = dynamic_cast<CHfcCtrlCharEditText*>(Root()->FindControl(kIdSoundNumber, 0));
        return field && field->IsEditing();
    };
    bool edited = false;
    for (int attempt = 0; attempt < 5 && !edited; ++attempt) {
        host_.Click(270, 35);
        host_.Click(270, 35);
        edited = host_.IdleUntil(editing);
        for (int i = 0; edited && i < 20; ++i) {
            host_.Idle();
            edited = editing();
        }
    }
    EXPECT_TRUE(edited);
    const std::string path = host_.Screenshot("plugin_editor_root_screen");
    ASSERT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());

    host_.CloseEditor();
    EXPECT_EQ(host_.Editor()->GetRootScreen(), nullptr);
    EXPECT_TRUE(host_.Editor()->GetParamListeners().empty());
    EXPECT_EQ(druve_test::ThreadsNamed(TempoLedTimer::kThreadName), 0)
        << "the LED thread was joined";

    ASSERT_TRUE(host_.OpenEditor());
    ASSERT_TRUE(host_.IdleUntil([&] { return Painted(); }));
    {
        CHfcUiLock ui;
        BackgroundLayer* root = Root();
        std::vector<CHfcControl*> children;
        root->GetControls(children);
        EXPECT_EQ(children.size(), 42u);
        // The switch of the instrument's mode.
        EXPECT_EQ(root->GetSelectedModeSwitch(), root->GetCurrentModeSwitchIndex());
    }
    EXPECT_EQ(druve_test::ThreadsNamed(TempoLedTimer::kThreadName), 1);
    host_.CloseEditor();
}

// A reopened session: the host restores the saved state into a new instance,
// which sends it to the instrument as it connects. An editor opened while
// that transfer runs opens at once, paints its screen and the transfer's
// progress stays in view; after the transfer the screen follows the
// instrument.
TEST_F(PluginEditorHost, AnEditorOpenedWhileTheSavedStateIsSentOpensAtOnceAndShowsTheProgress) {
    auto plugin = [&] {
        return dynamic_cast<W35807Vst*>(static_cast<AudioEffect*>(host_.Effect()->object));
    };
    auto settled = [&] {
        W35807::IRemoteSynth* synth = plugin()->GetRemoteSynth();
        return synth && synth->IsConnected() && !synth->IsBusy() &&
               !plugin()->IsConnectionRunning();
    };
    auto waitFor = [&](const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            host_.Idle();
            Sleep(5);
        }
        return true;
    };
    ASSERT_TRUE(waitFor(settled));
    void* data = nullptr;
    const std::intptr_t size = host_.host.Dispatch(host_.Effect(), effGetChunk, 0, 0, &data);
    ASSERT_GT(size, 0);
    const std::vector<std::uint8_t> chunk(static_cast<std::uint8_t*>(data),
                                          static_cast<std::uint8_t*>(data) + size);
    // The instrument takes its time over every message: the transfer lasts.
    host_.instrument.SetReplyDelayMs(40);
    ASSERT_TRUE(host_.RestartWithChunk(chunk));
    W35807::IRemoteSynth* synth = nullptr;
    ASSERT_TRUE(waitFor([&] {
        synth = plugin()->GetRemoteSynth();
        auto* impl = dynamic_cast<W35807::CRemoteSynthImpl*>(synth);
        return impl && impl->IsBusy() && impl->GetRemoteMIDI()->IsProgressOpen();
    })) << "the saved state was not sent";
    const std::size_t before = host_.instrument.Received().size();

    ASSERT_TRUE(host_.OpenEditor());
    ASSERT_NE(host_.Editor()->GetHwnd(), nullptr);
    EXPECT_TRUE(synth->IsBusy()) << "the opening waited for the transfer to end";
    // The screen is built and painted while the transfer goes on, and the
    // transfer's progress shows.
    EXPECT_TRUE(waitFor([&] { return Painted() || !synth->IsBusy(); }));
    EXPECT_TRUE(synth->IsBusy()) << "the screen waited for the transfer to end";
    // The transfer goes on with the editor open; the screen may be painted
    // within one of the transfer's own pauses, before its next message.
    EXPECT_TRUE(
        waitFor([&] { return host_.instrument.Received().size() > before || !synth->IsBusy(); }));
    EXPECT_GT(host_.instrument.Received().size(), before) << "the transfer stood still";
    HWND progress = FindWindowA("#32770", "DRUVE Plug-In Editor");
    EXPECT_TRUE(progress && IsWindowVisible(progress)) << "no progress in view";
    const std::string path = host_.Screenshot("plugin_editor_during_transfer");
    EXPECT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());

    host_.instrument.SetReplyDelayMs(0);
    ASSERT_TRUE(waitFor(settled)) << "the transfer did not end";
    EXPECT_TRUE(waitFor([&] { return Painted(); }));
    CHfcUiLock ui;
    ASSERT_NE(Root(), nullptr);
    EXPECT_EQ(Root()->GetCurrentModeSwitchIndex(), Root()->GetSelectedModeSwitch());
}

TEST_F(PluginEditorHost, TheScreenFindsThePluginsPathToTheInstrument) {
    // All-sound-off and the keyboard queue their notes through it.
    auto* plugin = static_cast<AudioEffect*>(host_.Effect()->object);
    EXPECT_NE(dynamic_cast<IEditorMidiOut*>(plugin), nullptr);
}

} // namespace
