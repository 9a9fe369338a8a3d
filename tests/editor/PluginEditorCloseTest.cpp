// The host closes the editor while the user has a dialog up: a file dialog, a
// question, or a transfer's progress dialog, all opened from the page menu.
// effEditClose returns at once; the dialog and the question are cancelled, so
// nothing chosen in them runs afterwards, and the transfer is cancelled as its
// own Cancel button would.
//
// Should the close wait for the user all the same, the user acts after a
// minute (answers the dialog, presses Cancel): the test then fails on what
// that late answer did, instead of hanging. The minute is far above any slow
// close; how long effEditClose takes is a figure of bench_editor_close.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "EditorTestHost.h"
#include "base/CHfcUiLock.h"
#include "base/IAsyncProgressUI.h"
#include "editor/BackgroundLayer.h"
#include "editor/MainScreenControlId.h"
#include "hfc/CHfcControl.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "plugin/W35807Vst.h"
#include "plugin/W35807VstEditor.h"
#include "win32/Win32CommDlg.h"
#include "win32/Win32User.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kUserAnswersAfter = std::chrono::seconds(60);

AEffect* Entry(audioMasterCallback master) {
    if (!master || master(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
        return nullptr;
    return CreatePlugin(master);
}

class PluginEditorClose : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = ::testing::TempDir() + "editor_close_" + std::to_string(::getpid());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        ASSERT_TRUE(host_.Start(&Entry));
        ASSERT_TRUE(host_.OpenEditor());
        auto* plugin = dynamic_cast<W35807Vst*>(static_cast<AudioEffect*>(host_.Effect()->object));
        ASSERT_NE(plugin, nullptr);
        synth_ = plugin->GetRemoteSynth();
        ASSERT_TRUE(host_.IdleUntil(
            [&] { return synth_ && synth_->IsConnected() && !synth_->IsBusy(); }));
        ASSERT_TRUE(host_.IdleUntil([&] {
            CHfcUiLock ui;
            BackgroundLayer* root = Root();
            return root && !root->IsModeSyncPending() && !root->IsDirty();
        }));
        // The synchronization that follows the connection has ended: no
        // progress dialog, and the instrument is asked nothing for a while.
        // Bounded generously: under the race detector on a loaded machine the
        // synchronisation takes minutes.
        bool quiet = false;
        for (int round = 0; round < 480 && !quiet; ++round) {
            const std::size_t seen = host_.instrument.Received().size();
            IdleFor(std::chrono::milliseconds(500));
            quiet = ActiveProgressWindow.load() == nullptr &&
                    host_.instrument.Received().size() == seen;
        }
        ASSERT_TRUE(quiet) << "the synchronization never ended";
    }
    void TearDown() override {
        Win32Test::SetMenuHook(nullptr);
        Win32Test::SetFileDialogHook(nullptr);
        host_.instrument.SetByteRate(0);
        host_.Stop();
        std::filesystem::remove_all(dir_);
    }

    BackgroundLayer* Root() {
        W35807VstEditor* editor = host_.Editor();
        return editor ? dynamic_cast<BackgroundLayer*>(editor->GetRootScreen()) : nullptr;
    }

    // Opens the page menu by its button and chooses the item whose label
    // begins with the text; the labels shown are kept.
    void ChooseFromPageMenu(const std::string& label) {
        Win32Test::SetMenuHook([this, label](const std::vector<Win32Test::MenuItemView>& items,
                                             POINT) -> UINT {
            std::lock_guard<std::mutex> lock(mutex_);
            menuShown_ = true;
            for (const auto& item : items) {
                menuLabels_.push_back(item.label);
                if (!item.separator && !item.grayed && item.label.rfind(label, 0) == 0)
                    return item.id;
            }
            return 0;
        });
        int x = 0, y = 0;
        {
            CHfcUiLock ui;
            CHfcControl* button = Root() ? Root()->FindControl(kIdPageMenuButton, 0) : nullptr;
            ASSERT_NE(button, nullptr);
            x = (button->GetRect().left + button->GetRect().right) / 2;
            y = (button->GetRect().top + button->GetRect().bottom) / 2;
        }
        // Data that still comes in after the connection shows a progress
        // dialog, which disables the editor for a moment: the user clicks again.
        for (int attempt = 0; attempt < 5 && !menuShown_.load(); ++attempt) {
            host_.Click(x, y);
            host_.IdleUntil([&] { return menuShown_.load(); });
        }
    }

    // The messages the instrument received from the index on, as text.
    std::string ReceivedFrom(std::size_t first) {
        const auto all = host_.instrument.Received();
        std::string text;
        for (std::size_t i = first; i < all.size(); ++i) {
            text += "[";
            for (std::size_t b = 0; b < all[i].size() && b < 8; ++b) {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%02X ", all[i][b]);
                text += hex;
            }
            text += "] ";
        }
        return text;
    }
    // Dump requests the instrument received from the index on.
    std::size_t DumpRequestsFrom(std::size_t first) {
        const auto all = host_.instrument.Received();
        std::size_t n = 0;
        for (std::size_t i = first; i < all.size(); ++i)
            n += all[i].size() > 6 && all[i][0] == 0xF0 && all[i][6] == 0x72;
        return n;
    }

    // effEditClose, timed.
    double CloseEditorMs() {
        const auto start = Clock::now();
        host_.CloseEditor();
        const double ms =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::printf("effEditClose returned after %.1f ms\n", ms);
        return ms;
    }

    // Host idle calls for a while (a look for what should not happen).
    void IdleFor(std::chrono::milliseconds span) {
        const auto end = Clock::now() + span;
        while (Clock::now() < end) {
            host_.Idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::string MenuLabels() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::string all;
        for (const auto& l : menuLabels_)
            all += "[" + l + "] ";
        return all;
    }

    druve_test::EditorTestHost host_;
    W35807::IRemoteSynth* synth_ = nullptr;
    std::string dir_;
    std::mutex mutex_;
    std::vector<std::string> menuLabels_;
    std::atomic<bool> closed_{false};
    std::atomic<bool> menuShown_{false};
};

TEST_F(PluginEditorClose, ASaveDialogIsCancelledAndNothingIsSaved) {
    const std::string late = dir_ + "/Late.DRVall";
    std::atomic<bool> shown{false}, answered{false};
    Clock::time_point first{};
    Win32Test::SetFileDialogHook([&](const Win32Test::FileDialogView&) {
        if (!shown.exchange(true))
            first = Clock::now();
        if (!closed_.load() && Clock::now() - first < kUserAnswersAfter)
            return Win32Test::FileDialogAnswer{Win32Test::FileDialogAnswer::Kind::Wait, "", 0};
        answered = true;
        return Win32Test::FileDialogAnswer{Win32Test::FileDialogAnswer::Kind::Choose, late, 0};
    });
    ChooseFromPageMenu("Save...");
    ASSERT_TRUE(host_.IdleUntil([&] { return shown.load(); })) << MenuLabels();

    CloseEditorMs();
    closed_ = true;
    EXPECT_FALSE(answered.load()) << "the close waited for the dialog's answer";
    EXPECT_FALSE(std::filesystem::exists(late)) << "the save chosen late ran after the close";
    EXPECT_EQ(host_.Editor()->GetRootScreen(), nullptr);
}

TEST_F(PluginEditorClose, AQuestionIsAnsweredCancelAndItsCommandNeverRuns) {
    std::atomic<bool> shown{false}, answered{false};
    std::string question;
    Clock::time_point first{};
    Win32Test::SetMessageBoxHook([&](HWND, const std::string& text, const std::string&, UINT) {
        if (!shown.exchange(true)) {
            first = Clock::now();
            std::lock_guard<std::mutex> lock(mutex_);
            question = text;
        }
        if (!closed_.load() && Clock::now() - first < kUserAnswersAfter)
            return Win32Test::kMessageBoxPending;
        answered = true;
        return IDOK;
    });
    ChooseFromPageMenu("Receive All...");
    ASSERT_TRUE(host_.IdleUntil([&] { return shown.load(); })) << MenuLabels();
    const std::size_t before = host_.instrument.Received().size();

    CloseEditorMs();
    closed_ = true;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        EXPECT_EQ(question.back(), '?') << question;
    }
    EXPECT_FALSE(answered.load()) << "the close waited for the question's answer";
    // The transfer asked for never starts: the instrument is asked for no
    // dump.
    IdleFor(std::chrono::milliseconds(300));
    EXPECT_EQ(DumpRequestsFrom(before), 0u) << ReceivedFrom(before);
    EXPECT_FALSE(synth_->IsBusy());
}

TEST_F(PluginEditorClose, ARunningTransferIsCancelledAsByItsCancelButton) {
    Win32Test::SetMessageBoxHook(
        [](HWND, const std::string&, const std::string&, UINT) { return IDOK; });
    // The dumps come slowly: the transfer would take many minutes.
    host_.instrument.SetByteRate(2000);
    ChooseFromPageMenu("Receive All...");
    ASSERT_TRUE(host_.IdleUntil([&] { return ActiveProgressWindow.load() != nullptr; }))
        << MenuLabels();

    // The user's Cancel, pressed after ten seconds should the close wait.
    std::atomic<bool> pressed{false};
    std::thread user([&] {
        const auto start = Clock::now();
        while (!closed_.load() && Clock::now() - start < kUserAnswersAfter)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (closed_.load())
            return;
        if (HWND dialog = ActiveProgressWindow.load()) {
            pressed = true;
            Win32Test::ClickButton(GetDlgItem(dialog, IDCANCEL));
        }
    });
    CloseEditorMs();
    closed_ = true;
    user.join();
    EXPECT_FALSE(pressed.load()) << "the close waited for the transfer";
    EXPECT_FALSE(synth_->IsBusy());
    // The transfer asks the instrument for nothing more.
    const std::size_t after = host_.instrument.Received().size();
    host_.instrument.SetByteRate(0);
    IdleFor(std::chrono::milliseconds(300));
    EXPECT_EQ(DumpRequestsFrom(after), 0u) << ReceivedFrom(after);
}

} // namespace
