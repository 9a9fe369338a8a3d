// Receive All from the page menu while the Global Arpeggio Pattern page is
// open, in the plug-in with its editor on the memory display and the
// simulated instrument answering: the page selects its pattern again on every
// data-change notice, and that selection is a parameter change which reaches
// the link from the host's UI thread while the transfer runs on the editor's
// thread. The transfer must end without any question, every time.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "EditorTestHost.h"
#include "base/CHfcUiLock.h"
#include "base/IAsyncProgressUI.h"
#include "controls/CTabControl.h"
#include "controls/ITabPage.h"
#include "editor/BackgroundLayer.h"
#include "editor/MainScreenControlId.h"
#include "hfc/CHfcControl.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcWindowLayer.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/global/GlobalArpeggioPatternLayer.h"
#include "pageframework/CTabPageLayer.h"
#include "plugin/W35807Vst.h"
#include "plugin/W35807VstEditor.h"
#include "win32/Win32User.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kGlobalSwitch = 3;
constexpr int kArpeggioPatternPage = 5;
constexpr int kRuns = 20;

AEffect* Entry(audioMasterCallback master) {
    if (!master || master(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
        return nullptr;
    return CreatePlugin(master);
}

class ReceiveAllArpPage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.Start(&Entry));
        // The notes of the connection are read and closed, as the host's own
        // hook does; from the first Receive All on every question is
        // recorded, the command's confirmation answered OK and anything else
        // Cancel.
        Win32Test::SetMessageBoxHook([this](HWND, const std::string& text, const std::string&,
                                            UINT) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!recording_)
                return IDOK;
            if (text == "Receive All?") {
                ++confirmations_;
                return IDOK;
            }
            questions_.push_back(text);
            return IDCANCEL;
        });
        ASSERT_TRUE(host_.OpenEditor());
        auto* plugin = dynamic_cast<W35807Vst*>(static_cast<AudioEffect*>(host_.Effect()->object));
        ASSERT_NE(plugin, nullptr);
        synth_ = plugin->GetRemoteSynth();
        ASSERT_TRUE(host_.IdleUntil(
            [&] { return synth_ && synth_->IsConnected() && !synth_->IsBusy(); }, 600));
        ASSERT_TRUE(host_.IdleUntil([&] {
            CHfcUiLock ui;
            BackgroundLayer* root = Root();
            return root && !root->IsModeSyncPending() && root->GetCurrentModeSwitchIndex() != -1;
        }));
        ASSERT_TRUE(WaitQuiet()) << "the synchronization never ended";
    }
    void TearDown() override {
        Win32Test::SetMenuHook(nullptr);
        host_.Stop();
        Win32Test::SetMessageBoxHook(nullptr);
    }

    BackgroundLayer* Root() {
        W35807VstEditor* editor = host_.Editor();
        return editor ? dynamic_cast<BackgroundLayer*>(editor->GetRootScreen()) : nullptr;
    }

    // No progress dialog, the synthesizer idle and the instrument asked
    // nothing for half a second. Bounded generously: under the race detector
    // a synchronization takes minutes.
    bool WaitQuiet() {
        for (int round = 0; round < 480; ++round) {
            const std::size_t seen = host_.instrument.Received().size();
            IdleFor(std::chrono::milliseconds(500));
            if (ActiveProgressWindow.load() == nullptr && !synth_->IsBusy() &&
                host_.instrument.Received().size() == seen)
                return true;
        }
        return false;
    }
    void IdleFor(std::chrono::milliseconds span) {
        const auto end = Clock::now() + span;
        while (Clock::now() < end) {
            host_.Idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // The middle of a control in editor coordinates.
    void ClickControl(CHfcControl* control) {
        int x = 0, y = 0;
        {
            CHfcUiLock ui;
            const HfcRect& r = control->GetRect();
            x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
            if (CHfcWindowLayer* layer = control->GetLayer()) {
                x += layer->GetRect().left;
                y += layer->GetRect().top;
            }
        }
        host_.Click(x, y);
    }

    // The Global mode switch, then the Arpeggio Pattern tab of its strip
    // (paging on with the strip's right arrow where it pages).
    void OpenArpeggioPatternPage() {
        CHfcControl* modeSwitch = nullptr;
        {
            CHfcUiLock ui;
            modeSwitch = Root()->GetModeSwitch(kGlobalSwitch);
        }
        ASSERT_NE(modeSwitch, nullptr);
        ClickControl(modeSwitch);
        ASSERT_TRUE(host_.IdleUntil([&] {
            CHfcUiLock ui;
            CTabControl* tab = Root()->GetModeTab(kGlobalSwitch);
            return Root()->GetSelectedModeSwitch() == kGlobalSwitch && tab && tab->IsVisible() &&
                   synth_->GetSynthMode() == 6;
        }));
        for (int guard = 0; guard < 8; ++guard) {
            int x = 0, y = 0;
            {
                CHfcUiLock ui;
                CTabControl* tab = Root()->GetModeTab(kGlobalSwitch);
                if (tab->GetCurrent() == kArpeggioPatternPage)
                    break;
                const int per = tab->IsPaging() ? tab->GetPerGroup() : tab->GetPageCount();
                const int first = tab->IsPaging() ? tab->GetGroup() * per : 0;
                int ox = 0, oy = 0;
                if (CHfcWindowLayer* layer = tab->GetLayer())
                    ox = layer->GetRect().left, oy = layer->GetRect().top;
                if (kArpeggioPatternPage >= first && kArpeggioPatternPage < first + per) {
                    const HfcRect& r = tab->GetRect();
                    const int w = tab->GetTabWidth(), h = tab->GetTabHeight();
                    x = ox + r.left + (kArpeggioPatternPage - first) * (w + tab->GetGap()) + w / 2;
                    y = oy + r.top + h / 2;
                } else {
                    HfcRect box;
                    ASSERT_TRUE(tab->GetRightArrowBox(box));
                    x = ox + (box.left + box.right) / 2, y = oy + (box.top + box.bottom) / 2;
                }
            }
            host_.Click(x, y);
            IdleFor(std::chrono::milliseconds(100));
        }
        ASSERT_TRUE(host_.IdleUntil([&] {
            CHfcUiLock ui;
            ITabPage* page = Root()->GetModeTab(kGlobalSwitch)->GetCurrentPage();
            auto* layer =
                page ? dynamic_cast<GlobalArpeggioPatternLayer*>(page->GetTabPageLayer()) : nullptr;
            return layer && layer->IsVisible();
        })) << "the Arpeggio Pattern page did not open";
    }

    // Opens the page menu by its button and chooses the item with the label.
    bool ChooseFromPageMenu(const std::string& label) {
        std::atomic<bool> chosen{false};
        Win32Test::SetMenuHook([&](const std::vector<Win32Test::MenuItemView>& items, POINT) {
            for (const auto& item : items)
                if (!item.separator && !item.grayed && item.label == label) {
                    chosen = true;
                    return item.id;
                }
            return 0u;
        });
        CHfcControl* button = nullptr;
        {
            CHfcUiLock ui;
            button = Root()->FindControl(kIdPageMenuButton, 0);
        }
        if (!button)
            return false;
        ClickControl(button);
        const bool shown = host_.IdleUntil([&] { return chosen.load(); }, 30);
        Win32Test::SetMenuHook(nullptr);
        return shown;
    }

    std::vector<std::string> Questions() {
        std::lock_guard<std::mutex> lock(mutex_);
        return questions_;
    }
    int Confirmations() {
        std::lock_guard<std::mutex> lock(mutex_);
        return confirmations_;
    }

    druve_test::EditorTestHost host_;
    W35807::IRemoteSynth* synth_ = nullptr;
    std::mutex mutex_;
    std::vector<std::string> questions_;
    int confirmations_ = 0;
    bool recording_ = false;
};

TEST_F(ReceiveAllArpPage, TwentyReceiveAllsEndWithoutAQuestion) {
    OpenArpeggioPatternPage();
    if (HasFatalFailure())
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        recording_ = true;
    }
    for (int run = 0; run < kRuns; ++run) {
        const std::size_t before = host_.instrument.Received().size();
        ASSERT_TRUE(ChooseFromPageMenu("Receive All...")) << "run " << run;
        ASSERT_TRUE(host_.IdleUntil([&] { return Confirmations() == run + 1; }))
            << "run " << run << ": " << ::testing::PrintToString(Questions());
        ASSERT_TRUE(WaitQuiet()) << "run " << run;
        ASSERT_EQ(Questions(), std::vector<std::string>{}) << "run " << run;
        // The transfer asked for the data; the page's selections again, one
        // per data-change notice, changed nothing and sent nothing.
        const auto received = host_.instrument.Received();
        std::size_t dumpRequests = 0, parameterChanges = 0;
        for (std::size_t i = before; i < received.size(); ++i) {
            const bool ours = received[i].size() > 6 && received[i][0] == 0xF0;
            dumpRequests += ours && received[i][6] == 0x72;
            parameterChanges += ours && received[i][6] == 0x41;
        }
        EXPECT_GT(dumpRequests, 10u) << "run " << run;
        EXPECT_EQ(parameterChanges, 0u) << "run " << run;
    }
}

} // namespace
