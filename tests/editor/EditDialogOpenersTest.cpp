// The rename, reset, swap, arpeggio step and key setup dialogs opened
// through the root screen's openers on a recording synthesizer: each draws
// on the dialog skin and OK sends its command with the arguments chosen.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "browsers/ActionDialogBase.h"
#include "browsers/DialogTestHost.h"
#include "editor/BackgroundLayer.h"
#include "editor/ModalLayer.h"
#include "vst2/AudioEffectX.h"

namespace {

using druve_test::PageTestHost;
using druve_test::RecordingSynth;
using Command = RecordingSynth::Command;

// Answers 0 to whatever the plug-in asks of its host, so the plug-in object can exist without a
// real one.
std::intptr_t SilentMaster(AEffect*, std::int32_t, std::int32_t, std::intptr_t, void*, float) {
    return 0;
}

class QuietPlugin : public AudioEffectX {
public:
    QuietPlugin() : AudioEffectX(&SilentMaster, 1, 1) {}
    void processReplacing(float**, float**, std::int32_t) override {}
};

// The root screen with the Global tab's page set by the test (the rename
// title follows it).
class Root : public BackgroundLayer {
public:
    using BackgroundLayer::BackgroundLayer;
    int GetGlobalTabPage() override { return globalPage; }
    // Holds -1 until the test stores a page here; it is set to 4 before the first opener runs.
    int globalPage = -1;
};

class EditDialogOpeners : public ::testing::Test {
protected:
    // The order matters: the host's window must exist before the root layer is created on it, and
    // the synthesizer before its raw pointer goes to the root screen.
    void SetUp() override {
        host_.withScreenLayer = false;
        ASSERT_TRUE(host_.Start());
        synth_ = std::make_unique<RecordingSynth>();
        // A message box is answered OK at once instead of waiting for a user, and its text is kept
        // so that the test can tell that one appeared.
        Win32Test::SetMessageBoxHook(
            [this](HWND, const std::string& text, const std::string&, unsigned) {
                boxes_.push_back(text);
                return IDOK;
            });
        CHfcUiLock ui;
        root_ = std::make_unique<Root>(&plugin_, synth_.get());
        ASSERT_TRUE(root_->CreateLayer(host_.Window()));
        root_->Show(false);
        root_->SetDirty(true);
    }
    // Takes things down against the order of SetUp: the root screen goes first because it was
    // given the synthesizer's pointer, and the host that owns the window stops last. The lock
    // covers the root's destruction alone and is released before the messages are pumped.
    void TearDown() override {
        {
            CHfcUiLock ui;
            root_.reset();
        }
        // The hook captured this fixture, so it has to be removed before the fixture is destroyed.
        Win32Test::SetMessageBoxHook(nullptr);
        synth_.reset();
        host_.Pump();
        host_.Stop();
    }
    // Null both when no modal layer is up and when the page it hosts is not an action dialog.
    ActionDialogBase* Hosted() {
        ModalLayer* modal = root_->GetModalLayer();
        return modal ? dynamic_cast<ActionDialogBase*>(modal->GetHostedPage()) : nullptr;
    }

    PageTestHost host_;
    QuietPlugin plugin_;
    std::unique_ptr<RecordingSynth> synth_;
    std::unique_ptr<Root> root_;
    std::vector<std::string> boxes_;
};

TEST_F(EditDialogOpeners, EachOpenerDrawsItsDialogAndOkSendsItsCommand) {
    using Set = std::function<void(ActionDialogBase&)>;
    // Setting the value and reporting the change are two separate calls here, made by hand in
    // place of a mouse action. If the control is missing, the assertion leaves this lambda alone
    // and the test goes on.
    auto pick = [](int id, int value) {
        return [id, value](ActionDialogBase& d) {
            CHfcControl* c = d.FindControl(id, 0);
            ASSERT_NE(c, nullptr);
            c->SetValue(value);
            d.OnControlValueChanged(c, value);
        };
    };
    auto type = [](int id, const char* text) {
        return [id, text](ActionDialogBase& d) {
            CHfcControl* c = d.FindControl(id, 0);
            ASSERT_NE(c, nullptr);
            d.OnControlTextCommitted(c, const_cast<char*>(text));
        };
    };
    struct Row {
        const char* file;
        std::function<void(BackgroundLayer&)> open;
        std::vector<Set> inputs;
        // Typed step numbers count from one and are sent from zero: in the copy step row "1", "4"
        // and "9" in controls 0, 1 and 2 become 0, 3 and 8. Keys are sent as note numbers with
        // twelve to the octave, so C2 is 36, D2 is 38 and C4 is 60.
        Command expect;
    } rows[] = {
        {"druve_open_rename",
         [](BackgroundLayer& r) { r.OpenRenameBrowser(0); },
         {type(0, "New Kit")},
         {35, 0, 0, 0, 0}},
        {"druve_open_reset_cc",
         [](BackgroundLayer& r) { r.OpenResetCCAssignBrowser(); },
         {pick(0, 1)},
         {33, 1, 0, 0, 0}},
        {"druve_open_swap_ifx",
         [](BackgroundLayer& r) { r.OpenSwapIFXBrowser(); },
         {pick(1012, 0), pick(1013, 3)},
         {17, 0, 3, 0, 0}},
        {"druve_open_initialize_steps",
         [](BackgroundLayer& r) { r.OpenInitializeStepsBrowser(); },
         {pick(0, 1)},
         {44, 1, 0, 0, 0}},
        {"druve_open_copy_step",
         [](BackgroundLayer& r) { r.OpenCopyStepBrowser(); },
         {type(1, "4"), type(0, "1"), type(2, "9")},
         {45, 0, 3, 8, 0}},
        {"druve_open_rotate_steps",
         [](BackgroundLayer& r) { r.OpenRotateStepsBrowser(); },
         {pick(0, 1)},
         {48, 1, 0, 0, 0}},
        {"druve_open_copy_key_setup",
         [](BackgroundLayer& r) { r.OpenCopyKeySetupBrowser(); },
         {type(1, "D2"), type(0, "C2"), type(2, "C4")},
         {38, 36, 38, 60, 0}},
        {"druve_open_swap_key_setup",
         [](BackgroundLayer& r) { r.OpenSwapKeySetupBrowser(); },
         {type(0, "C2"), type(1, "D2")},
         {39, 36, 38, 0, 0}},
    };
    {
        CHfcUiLock ui;
        synth_->SetGlobal(0x80000207u, 0);
        synth_->SetGlobal(0x80000208u, 0);
        W35807::IGlobalArraySection* kits = synth_->GetDrumKitSection();
        ASSERT_NE(kits, nullptr);
        kits->SelectIndex(0);
    }
    root_->globalPage = 4; // the Drum Kit page
    host_.Tick();          // the first mode sync after opening closes any browser
    // The rows share one root screen, so a row must leave no dialog behind for the next; the last
    // check of the loop makes sure of it.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        // Cleared for each row, so the count of one below belongs to this row's OK.
        synth_->commands.clear();
        boxes_.clear();
        {
            CHfcUiLock ui;
            row.open(*root_);
        }
        ActionDialogBase* d = Hosted();
        ASSERT_NE(d, nullptr);
        {
            CHfcUiLock ui;
            for (const Set& input : row.inputs)
                input(*d);
        }
        host_.Tick();
        EXPECT_FALSE(host_.Screenshot(row.file).empty());
        // OK, on the window as a user presses it.
        const HfcRect rect = d->GetRect();
        Win32Test::AdvanceClock(2000);
        // The point is relative to the dialog's corner: a dialog at 100, 50 is clicked at 260,
        // 443.
        Win32Test::Click(host_.Hwnd(), rect.left + 160, rect.top + 393);
        host_.Pump();
        host_.Tick(); // the idle step closes the finished dialog
        // Stops the test on a wrong count, since the next line reads the first command.
        ASSERT_EQ(synth_->commands.size(), 1u);
        EXPECT_EQ(synth_->commands[0], row.expect);
        EXPECT_TRUE(boxes_.empty());
        EXPECT_EQ(root_->GetModalLayer(), nullptr);
    }
}

} // namespace
