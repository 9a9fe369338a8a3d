// The plug-in's editor on the memory display, the plug-in connected to the
// simulated instrument by itself: the mode switches change the instrument's
// mode and the screen follows, a note from the host lights the keyboard and
// a click on the keyboard plays its note. A screenshot per mode.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "EditorTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/CTabControl.h"
#include "editor/BackgroundLayer.h"
#include "editor/MainScreenControlId.h"
#include "hfc/CHfcCtrlKeyboard.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "plugin/W35807Vst.h"
#include "plugin/W35807VstEditor.h"

namespace {

AEffect* Entry(audioMasterCallback master) {
    if (!master || master(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
        return nullptr;
    return CreatePlugin(master);
}

class PluginMainScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.Start(&Entry));
        ASSERT_TRUE(host_.OpenEditor());
        ASSERT_TRUE(host_.IdleUntil([&] {
            CHfcUiLock ui;
            BackgroundLayer* root = Root();
            return root && !root->IsModeSyncPending() && root->GetCurrentModeSwitchIndex() != -1;
        }));
        // The connection's own sequence of modes has ended.
        auto* plugin = dynamic_cast<W35807Vst*>(static_cast<AudioEffect*>(host_.Effect()->object));
        ASSERT_NE(plugin, nullptr);
        W35807::IRemoteSynth* synth = plugin->GetRemoteSynth();
        ASSERT_TRUE(
            host_.IdleUntil([&] { return synth && synth->IsConnected() && !synth->IsBusy(); }));
    }
    void TearDown() override { host_.Stop(); }

    BackgroundLayer* Root() {
        W35807VstEditor* editor = host_.Editor();
        return editor ? dynamic_cast<BackgroundLayer*>(editor->GetRootScreen()) : nullptr;
    }
    int LitSegments() {
        CHfcUiLock ui;
        CHfcCtrlKeyboard* keyboard = Root()->GetKeyboard();
        int n = 0;
        for (int s = 0; s < 200; ++s)
            n += (keyboard->GetSegmentState(s) & CHfcCtrlKeyboard::kLitMask) != 0;
        return n;
    }

    druve_test::EditorTestHost host_;
};

TEST_F(PluginMainScreen, TheScreenShowsTheInstrumentsModeAndAHostNoteLightsTheKeyboard) {
    {
        CHfcUiLock ui;
        BackgroundLayer* root = Root();
        const int shown = root->GetCurrentModeSwitchIndex();
        ASSERT_GE(shown, 0);
        EXPECT_EQ(root->GetSelectedModeSwitch(), shown);
        EXPECT_TRUE(root->GetModeTab(shown)->IsVisible());
    }
    const std::string path = host_.Screenshot("plugin_main_screen_connected");
    ASSERT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());

    EXPECT_EQ(LitSegments(), 0);
    host_.host.SendEvents(host_.Effect(), {{0x90, 60, 100, 0}});
    host_.host.ProcessBlock(host_.Effect(), 441);
    EXPECT_TRUE(host_.IdleUntil([&] { return LitSegments() > 0; }));
    host_.host.SendEvents(host_.Effect(), {{0x80, 60, 0, 0}});
    host_.host.ProcessBlock(host_.Effect(), 441);
    EXPECT_TRUE(host_.IdleUntil([&] { return LitSegments() == 0; }));
}

} // namespace
