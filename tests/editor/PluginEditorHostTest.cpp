// The plug-in linked into the test and driven as a host drives it, its editor
// opened on the memory display: the editor shows the root screen and builds a
// new one when it is opened again.
#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <string>

#include "EditorTestHost.h"
#include "base/CHfcUiLock.h"
#include "editor/BackgroundLayer.h"
#include "editor/IEditorMidiOut.h"
#include "editor/MainScreenControlId.h"
#include "editor/TempoLedTimer.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "plugin/W35807Vst.h"
#include "plugin/W35807VstEditor.h"

namespace {

AEffect* Entry(audioMasterCallback master) {
    if (!master || master(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
        return nullptr;
    return CreatePlugin(master);
}

// Threads of this process with that name.
int Threads(const std::string& name) {
    int count = 0;
    DIR* dir = opendir("/proc/self/task");
    if (!dir)
        return -1;
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
        std::string line;
        std::getline(comm, line);
        count += line == name ? 1 : 0;
    }
    closedir(dir);
    return count;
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
    EXPECT_EQ(Threads(TempoLedTimer::kThreadName), 1);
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
    EXPECT_EQ(Threads(TempoLedTimer::kThreadName), 0) << "the LED thread was joined";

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
    EXPECT_EQ(Threads(TempoLedTimer::kThreadName), 1);
    host_.CloseEditor();
}

TEST_F(PluginEditorHost, TheScreenFindsThePluginsPathToTheInstrument) {
    // All-sound-off and the keyboard queue their notes through it.
    auto* plugin = static_cast<AudioEffect*>(host_.Effect()->object);
    EXPECT_NE(dynamic_cast<IEditorMidiOut*>(plugin), nullptr);
}

} // namespace
