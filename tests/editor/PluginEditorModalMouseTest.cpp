// A question that a control's press brings up, in the plug-in's editor on the
// memory display, connected to the simulated instrument: the Global page's
// Dump button, clicked as a user clicks it. The press brings up "Dump Global
// Setting" and the user lets the button go while the question is up. The
// question takes the mouse: while it is up the button holds no capture and
// shows no press; OK dumps once; a later click elsewhere (the Program mode
// switch) is an ordinary click that asks nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "EditorNavigation.h"
#include "EditorTestHost.h"
#include "base/CHfcUiLock.h"
#include "base/IAsyncProgressUI.h"
#include "controls/CTabControl.h"
#include "controls/ITabPage.h"
#include "editor/BackgroundLayer.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcMouse.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/global/GlobalPageLayerBase.h"
#include "plugin/W35807Vst.h"
#include "plugin/W35807VstEditor.h"
#include "win32/Win32.h"

namespace {

// Mode switches: 0 Combination, 1 SEQ, 2 Program, 3 Global.
constexpr int kProgramSwitch = 2, kGlobalSwitch = 3;

AEffect* Entry(audioMasterCallback master) {
    if (!master || master(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
        return nullptr;
    return CreatePlugin(master);
}

class PluginEditorModalMouse : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.Start(&Entry));
        ASSERT_TRUE(host_.OpenEditor());
        auto* plugin = dynamic_cast<W35807Vst*>(static_cast<AudioEffect*>(host_.Effect()->object));
        ASSERT_NE(plugin, nullptr);
        synth_ = plugin->GetRemoteSynth();
        ASSERT_TRUE(host_.IdleUntil([&] {
            if (!synth_ || !synth_->IsConnected() || synth_->IsBusy())
                return false;
            CHfcUiLock ui;
            BackgroundLayer* root = Root();
            return root && !root->IsModeSyncPending() && root->GetCurrentModeSwitchIndex() != -1;
        }));
        // The synchronization that follows the connection has ended: its
        // progress dialogs disable the editor while they show. Bounded
        // generously (minutes under the race detector on a loaded machine).
        bool quiet = false;
        for (int round = 0; round < 480 && !quiet; ++round) {
            const std::size_t seen = host_.instrument.Received().size();
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
            host_.IdleUntil([&] { return std::chrono::steady_clock::now() >= end; });
            quiet = ActiveProgressWindow.load() == nullptr &&
                    host_.instrument.Received().size() == seen;
        }
        ASSERT_TRUE(quiet) << "the synchronization never ended";
    }
    void TearDown() override {
        Win32Test::SetMessageBoxHook(nullptr);
        host_.Stop();
    }

    BackgroundLayer* Root() {
        W35807VstEditor* editor = host_.Editor();
        return editor ? dynamic_cast<BackgroundLayer*>(editor->GetRootScreen()) : nullptr;
    }
    HWND EditorWindow() { return host_.Editor()->GetHwnd(); }

    // The editor takes input: no progress dialog disables it. The instrument's
    // data that still comes in now and then shows one for a moment; a click
    // that meets it is lost, and the user clicks again.
    void UntilEditorTakesInput() {
        host_.IdleUntil([&] {
            return ActiveProgressWindow.load() == nullptr && IsWindowEnabled(EditorWindow());
        });
    }
    // Clicks until done answers true, a few times at most.
    bool ClickUntil(int x, int y, const std::function<bool()>& done) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            UntilEditorTakesInput();
            host_.Click(x, y);
            if (host_.IdleUntil(done, 20))
                return true;
        }
        return false;
    }

    bool ChooseMode(int index) { return druve_test::ChooseMode(Root(), index, Clicker()); }
    bool ChoosePage(int mode, int index) {
        return druve_test::ChoosePage(Root(), mode, index, Clicker());
    }
    druve_test::ClickUntil Clicker() {
        return [this](int x, int y, const std::function<bool()>& done) {
            return ClickUntil(x, y, done);
        };
    }
    int GlobalDumps() { return druve_test::GlobalDumps(host_.instrument.Received()); }

    druve_test::EditorTestHost host_;
    W35807::IRemoteSynth* synth_ = nullptr;
};

TEST_F(PluginEditorModalMouse, TheDumpQuestionTakesTheMouseFromTheButtonThatOpenedIt) {
    ASSERT_TRUE(ChooseMode(kGlobalSwitch));
    // The first Global page with the dump button, chosen by its tab.
    const int wanted = druve_test::FirstDumpPage(Root(), kGlobalSwitch);
    ASSERT_GE(wanted, 0) << "no Global page has the dump button";
    ASSERT_TRUE(ChoosePage(kGlobalSwitch, wanted));
    GlobalPageLayerBase* page = nullptr;
    CHfcCtrlSwitch* dump = nullptr;
    int x = 0, y = 0;
    {
        CHfcUiLock ui;
        ITabPage* current = Root()->GetModeTab(kGlobalSwitch)->GetCurrentPage();
        page = dynamic_cast<GlobalPageLayerBase*>(current->GetTabPageLayer());
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->HasDumpSwitch());
        dump = dynamic_cast<CHfcCtrlSwitch*>(page->FindControl(page->GetDumpSwitchId(), 0));
        ASSERT_NE(dump, nullptr);
        // Control rectangles are the page's; input is in the editor's.
        const HfcRect p = page->GetRect(), d = dump->GetRect();
        x = p.left + (d.left + d.right) / 2;
        y = p.top + (d.top + d.bottom) / 2;
    }

    // Asked on the thread that runs the editor's input.
    struct UnderTheQuestion {
        HWND capture;
        bool holder, pressed;
    };
    std::mutex lock;
    std::vector<std::string> questions;
    std::vector<UnderTheQuestion> seen;
    const HWND editor = EditorWindow();
    Win32Test::SetMessageBoxHook([&](HWND, const std::string& text, const std::string&, UINT) {
        UnderTheQuestion now{};
        {
            CHfcUiLock ui;
            CHfcMouse* mouse = HfcGetMouse();
            now = {GetCapture(), mouse && mouse->GetCaptureHolder(), dump->IsPressed()};
        }
        {
            std::lock_guard<std::mutex> guard(lock);
            questions.push_back(text);
            seen.push_back(now);
        }
        // The user lets the button go while the question is up, then
        // answers it.
        Win32Test::MouseUp(editor, x, y);
        return IDOK;
    });
    const int dumpsBefore = GlobalDumps();
    auto asked = [&] {
        std::lock_guard<std::mutex> guard(lock);
        return !questions.empty();
    };
    for (int attempt = 0; attempt < 3 && !asked(); ++attempt) {
        UntilEditorTakesInput();
        Win32Test::MouseDown(editor, x, y);
        if (!host_.IdleUntil(asked, 20))
            Win32Test::MouseUp(editor, x, y); // the press was lost
    }
    ASSERT_TRUE(asked()) << "the press asked nothing";
    EXPECT_TRUE(host_.IdleUntil([&] { return GlobalDumps() == dumpsBefore + 1; }))
        << "OK sent no global block";
    {
        std::lock_guard<std::mutex> guard(lock);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(questions[0], "Dump Global Setting");
        EXPECT_EQ(seen[0].capture, nullptr) << "the button kept the capture under the question";
        EXPECT_FALSE(seen[0].holder) << "the button still held the mouse under the question";
        EXPECT_FALSE(seen[0].pressed) << "the button still showed its press";
    }

    // A later click elsewhere reaches its own control: the mode changes, and
    // nothing is asked again.
    EXPECT_TRUE(ChooseMode(kProgramSwitch)) << "the later click did not reach the mode switch";
    std::lock_guard<std::mutex> guard(lock);
    EXPECT_EQ(questions.size(), 1u) << "a later click opened the question again";
    EXPECT_EQ(GlobalDumps(), dumpsBefore + 1);
}

} // namespace
