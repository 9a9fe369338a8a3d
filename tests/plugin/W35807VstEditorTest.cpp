// The plug-in's editor object on the memory display: its set-up, the editor
// FIFO drained by the idle step into the root screen, the root screen's life
// with the window, and the plug-in's MIDI echo reaching the FIFO.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "FakeHostProxy.h"
#include "base/CHfcUiLock.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcWindowLayer.h"
#include "hfc/ImageCache.h"
#include "pageframework/IMIDIReceiver.h"
#include "pageframework/QJLayerBase.h"
#include "plugin/W35807Vst.h"
#include "plugin/W35807VstEditor.h"
#include "win32/Win32.h"

namespace {

// Stands in for the remote synthesizer and logs sink calls instead of acting on them. Removals go
// into their own list and never shrink the first, so a second removal of the same sink would show
// up as an extra entry.
class SinkSynth : public druve_test::FakeHostProxy {
public:
    bool AddSink(W35807::IRemoteSynthSink* s) override {
        sinks.push_back(s);
        return true;
    }
    bool RemoveSink(W35807::IRemoteSynthSink* s) override {
        removed.push_back(s);
        return true;
    }
    std::vector<W35807::IRemoteSynthSink*> sinks, removed;
};

// One message as the screen received it. The step number ties it to the idle call that delivered
// it, so equal numbers mean one drain.
struct Shown {
    int step;
    std::uint8_t status, data1, data2;
};

class TestEditor;

// The root screen as far as the idle step sees it: a receiver of the MIDI
// messages drained from the FIFO.
class ReceiverScreen : public CHfcWindowLayer, public IMIDIReceiver {
public:
    explicit ReceiverScreen(TestEditor* editor) : editor_(editor) {}
    void OnMIDIMessage(std::uint8_t s, std::uint8_t d1, std::uint8_t d2) override;

private:
    TestEditor* editor_;
};

class TestEditor : public W35807VstEditor {
public:
    explicit TestEditor(W35807::IRemoteSynth* synth) : W35807VstEditor(nullptr, synth) {}
    // Releasing here, not only in the base destructor, runs the release while the counters, the
    // message list and the overrides of this class still exist. Once the base destructor starts,
    // virtual calls no longer reach them.
    ~TestEditor() override { FinalRelease(); }
    void OnIdle() override {
        // Counted before the base step drains the FIFO, so messages delivered by the first step
        // carry 1, not 0.
        ++steps; // under the UI lock, as the receiver reads it
        W35807VstEditor::OnIdle();
    }
    // Returns a copy taken under the UI lock, so a test can walk the result while idle steps go on
    // appending to the original.
    std::vector<Shown> Received() {
        CHfcUiLock ui;
        return shown;
    }
    int steps = 0;
    int screensMade = 0;
    std::vector<Shown> shown;

protected:
    CHfcWindowLayer* MakeRootScreen() override {
        ++screensMade;
        return new ReceiverScreen(this);
    }
};

// The record is kept in the editor rather than in the screen, so it outlives a screen that is
// deleted on close.
void ReceiverScreen::OnMIDIMessage(std::uint8_t s, std::uint8_t d1, std::uint8_t d2) {
    editor_->shown.push_back({editor_->steps, s, d1, d2});
}

// Polls until the condition holds or about 60 seconds have passed. It also dispatches the calling
// thread's window messages, since windows made on this thread get theirs only there. Don't call it
// with the UI lock held: the idle step needs that lock, so the awaited change could not happen.
// Conditions take the lock themselves and drop it between polls.
bool WaitFor(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class PluginEditor : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Win32Test::UseMemoryDisplay());
        ASSERT_TRUE(AcquireImageCache());
        parent_ = CreateWindowExA(0, "Static", "host", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 900, 700,
                                  nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
        editor_ = std::make_unique<TestEditor>(&synth_);
        ASSERT_TRUE(editor_->Initialize());
    }
    void TearDown() override {
        // The editor goes first, while its parent window, the image cache and the fake synthesizer
        // it unregisters from are still there.
        editor_.reset();
        // Still null if set-up stopped early, because gtest runs the tear-down even after a fatal
        // failure there.
        if (parent_)
            DestroyWindow(parent_);
        ReleaseImageCache();
    }

    SinkSynth synth_;
    HWND parent_ = nullptr;
    std::unique_ptr<TestEditor> editor_;
};

TEST_F(PluginEditor, InitializeSizesAndRegistersAndTheFinalReleaseUndoesIt) {
    EXPECT_EQ(editor_->GetPaintMode(), 1);
    EXPECT_EQ(editor_->GetBounds().Width(), 822);
    EXPECT_EQ(editor_->GetBounds().Height(), 600);
    ASSERT_EQ(synth_.sinks.size(), 1u);
    EXPECT_EQ(synth_.sinks[0], static_cast<W35807::IRemoteSynthSink*>(editor_.get()));
    EXPECT_TRUE(editor_->PushMidi(0x90, 60, 100));
    editor_->FinalRelease();
    // The repeated call must not unregister again, hence the single removal expected below. The
    // destructor adds one more call during tear-down.
    editor_->FinalRelease();
    EXPECT_EQ(synth_.removed.size(), 1u);
    EXPECT_FALSE(editor_->PushMidi(0x90, 60, 100)); // the FIFO is gone
}

TEST_F(PluginEditor, TenQueuedMessagesReachTheScreenInOneIdleStepInOrder) {
    ASSERT_TRUE(editor_->open(parent_));
    ASSERT_NE(editor_->GetRootScreen(), nullptr);
    {
        CHfcUiLock ui; // no idle step runs between the pushes
        for (std::uint8_t i = 0; i < 10; ++i)
            ASSERT_TRUE(editor_->PushMidi(0x90, static_cast<std::uint8_t>(60 + i), 100));
    }
    ASSERT_TRUE(WaitFor([&] { return editor_->Received().size() == 10; }));
    const std::vector<Shown> shown = editor_->Received();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The same step number throughout proves a single drain; a step that took one message at a
        // time would give ten different numbers.
        EXPECT_EQ(shown[i].step, shown[0].step);
        EXPECT_EQ(shown[i].status, 0x90);
        EXPECT_EQ(shown[i].data1, 60 + i);
        EXPECT_EQ(shown[i].data2, 100);
    }
    EXPECT_EQ(editor_->QueuedMidi(), 0u);
    editor_->close();
}

TEST_F(PluginEditor, ReopeningBuildsANewScreenThatShowsWhatTheFifoHeld) {
    ASSERT_TRUE(editor_->open(parent_));
    CHfcWindowLayer* first = editor_->GetRootScreen();
    ASSERT_NE(first, nullptr);
    editor_->close();
    EXPECT_EQ(editor_->GetRootScreen(), nullptr);
    EXPECT_EQ(editor_->GetLayerCount(), 0);
    EXPECT_EQ(editor_->GetRootLayer(), nullptr);
    // Closed: the FIFO keeps 1024 messages and drops the rest.
    int accepted = 0;
    // With no screen open nothing drains, so pushes 0 to 1023 fit and the last six are refused.
    // The data byte wraps at 128 to stay a valid MIDI value.
    for (int i = 0; i < 1030; ++i)
        accepted += editor_->PushMidi(0xB0, static_cast<std::uint8_t>(i % 128), 1) ? 1 : 0;
    EXPECT_EQ(accepted, 1024);
    ASSERT_TRUE(editor_->open(parent_));
    EXPECT_EQ(editor_->screensMade, 2);
    ASSERT_TRUE(WaitFor([&] { return editor_->Received().size() == 1024; }));
    const std::vector<Shown> shown = editor_->Received();
    // Tells which messages were dropped: had the oldest been overwritten, the first value would be
    // 6 instead of 0.
    for (std::size_t i = 0; i < shown.size(); ++i)
        ASSERT_EQ(shown[i].data1, i % 128) << i;
    editor_->close();
}

// Marks its own deletion.
class FlagLayer : public CHfcWindowLayer {
public:
    // The flag must outlive the layer, whose destructor writes through this pointer.
    explicit FlagLayer(bool* deleted) : deleted_(deleted) {}
    ~FlagLayer() override { *deleted_ = true; }

private:
    bool* deleted_;
};

// Counts its ticks in a log shared with the other layers of a test.
class TickedLayer : public QJLayerBase {
public:
    TickedLayer(std::vector<int>* log, int name) : log_(log), name_(name) {}
    void Idle(int elapsed) override {
        log_->push_back(name_);
        // A negative elapsed time puts an extra entry in the log, which breaks the 1, 3 pattern
        // the test checks.
        if (elapsed < 0)
            log_->push_back(-1000);
    }

private:
    std::vector<int>* log_;
    int name_;
};

TEST_F(PluginEditor, TheIdleStepTicksVisiblePageLayersInListOrder) {
    ASSERT_TRUE(editor_->open(parent_));
    std::vector<int> log;
    {
        CHfcUiLock ui;
        for (int name : {1, 2, 3}) {
            auto* layer = new TickedLayer(&log, name);
            ASSERT_TRUE(layer->Create(10 * name, 10, 50, 50, editor_.get()));
            // Layers 1 and 3 are the ones made visible: Show reveals a layer even with false as
            // its argument, and a layer without the call stays hidden.
            if (name != 2)
                layer->Show(false);
        }
    }
    ASSERT_TRUE(WaitFor([&] {
        CHfcUiLock ui;
        // Six entries are three rounds of two visible layers. The lock is needed because the idle
        // step appends to the same vector.
        return log.size() >= 6;
    }));
    editor_->close(); // deletes the layers: no tick after this
    // Reads the log in pairs, one per idle step; the bound keeps the second index inside the
    // vector.
    for (std::size_t i = 0; i + 1 < log.size(); i += 2) {
        EXPECT_EQ(log[i], 1) << i; // the hidden layer 2 is never ticked
        EXPECT_EQ(log[i + 1], 3) << i;
    }
}

TEST_F(PluginEditor, ClosingDeletesEveryLayerStillListed) {
    ASSERT_TRUE(editor_->open(parent_));
    bool deleted = false;
    {
        CHfcUiLock ui;
        auto* extra = new FlagLayer(&deleted);
        ASSERT_TRUE(extra->Create(100, 100, 50, 50, editor_.get()));
        extra->Show(false);
    }
    EXPECT_EQ(editor_->GetLayerCount(), 3); // composition, screen, extra
    // The test never deletes the extra layer itself: creating it on the editor hands it over, and
    // closing destroys it.
    editor_->close();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(editor_->GetLayerCount(), 0);
}

TEST_F(PluginEditor, TheScreenShowsTheBackgroundOnceOpened) {
    // Replaces the fixture's editor, whose override supplies a bare receiver screen, with a plain
    // one that builds its own root screen.
    editor_.reset();
    W35807VstEditor editor(nullptr, &synth_);
    ASSERT_TRUE(editor.Initialize());
    ASSERT_TRUE(editor.open(parent_));
    HWND hwnd = editor.GetHwnd();
    ASSERT_NE(hwnd, nullptr);
    // The background's top-left pixel, as the screen layer was painted.
    std::uint32_t expected = 0;
    {
        CHfcUiLock ui;
        CHfcBmp* background = GetImageCache()->GetImage("Background_Base");
        ASSERT_NE(background, nullptr);
        auto* row = static_cast<const std::uint8_t*>(background->LockBits());
        ASSERT_NE(row, nullptr);
        // Skips five rows by the stride, then five pixels of four bytes, which is 20 bytes into
        // the row, to match the window pixel at 5, 5 compared below.
        std::memcpy(&expected, row + 5 * background->GetStride() + 5 * 4, 4);
        background->UnlockBits();
    }
    EXPECT_TRUE(WaitFor([&] { return Win32Test::PixelAt(hwnd, 5, 5) == expected; }))
        << std::hex << Win32Test::PixelAt(hwnd, 5, 5) << " " << expected;
    editor.close();
}

// ---- through the plug-in ----------------------------------------------------------------

std::intptr_t Master(AEffect*, std::int32_t opcode, std::int32_t, std::intptr_t, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

W35807::IRemoteSynth* MakeSynth(AudioEffectX*) {
    return new SinkSynth();
}

TEST(PluginEditorObject, ThePluginsMidiEchoesGoToTheEditorFifo) {
    ASSERT_TRUE(Win32Test::UseMemoryDisplay());
    W35807Vst vst(Master, MakeSynth);
    ASSERT_TRUE(vst.Init());
    W35807VstEditor* editor = vst.GetEditorObject();
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(vst.getAeffect()->flags & effFlagsHasEditor, 0);
    const std::uint8_t note[3] = {0x92, 64, 80};
    // The editor isn't open yet, so no idle step can take the message and the count of one is
    // stable.
    vst.OnRealtimeMidi(0, note, 3);
    EXPECT_EQ(editor->QueuedMidi(), 1u);
    // The host leaves the editor open: the plug-in's end closes it and joins
    // its idle thread before the synthesizer goes.
    EXPECT_TRUE(editor->open(nullptr));
    EXPECT_NE(editor->GetIdleThreadId(), 0u);
}

} // namespace
