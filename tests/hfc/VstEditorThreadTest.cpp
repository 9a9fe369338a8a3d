// The editor's idle thread against the window thread's input: both reach the
// same layers and controls, each inside the UI lock. Built for the
// ThreadSanitizer run too.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "FrameworkFixture.h"
#include "base/CHfcUiLock.h"
#include "hfc/CHfcVstEditor.h"

namespace {

using hfctest::Log;
using hfctest::Pump;
using hfctest::RecControl;
using hfctest::RecLayer;

// Each idle step recomposes the layer and reads what the window thread's
// clicks left in the shared log.
class BusyEditor : public CHfcVstEditor {
public:
    BusyEditor() : CHfcVstEditor(nullptr) {
        HfcRect r;
        r.Set(0, 0, 160, 120);
        SetBounds(r);
    }
    // The idle thread calls OnIdle: it ends before this part of the object.
    ~BusyEditor() override { close(); }
    void OnIdle() override {
        if (layer) {
            layer->InvalidateAll(false);
            control->SetDirty(true);
        }
        seen.store(Log().size());
        FlushDirtyRects();
        ++steps;
    }
    CHfcWindowLayer* layer = nullptr;
    CHfcControl* control = nullptr;
    std::atomic<std::size_t> seen{0};
    std::atomic<int> steps{0};
};

TEST(VstEditorThreads, IdleStepsAndWindowInputShareTheLayers) {
    ASSERT_TRUE(Win32Test::UseMemoryDisplay());
    HWND parent = CreateWindowExA(0, "Static", "host", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200,
                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    auto editor = std::make_unique<BusyEditor>();
    ASSERT_TRUE(editor->open(parent));
    auto* layer = new RecLayer("layer");
    auto* control = new RecControl("control");
    {
        CHfcUiLock ui;
        ASSERT_TRUE(layer->Create(0, 0, 160, 120, editor.get()));
        layer->Show(true);
        control->Create(10, 10, 50, 30, 1);
        control->Show(false);
        control->Enable(false);
        layer->AddControl(control, false);
        editor->layer = layer;
        editor->control = control;
    }
    Log().clear();
    HWND hwnd = editor->GetHwnd();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int i = 0; i < 200 && std::chrono::steady_clock::now() < end; ++i) {
        Win32Test::MouseMove(hwnd, 20 + i % 100, 20);
        Win32Test::Click(hwnd, 20, 20);
        Win32Test::Click(hwnd, 120, 90);
        Pump();
        if (i % 20 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(17)); // let idle steps in
    }
    const auto wait = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (editor->steps.load() < 3 && std::chrono::steady_clock::now() < wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(editor->steps.load(), 3);
    // Close joins the thread in the middle of its work.
    editor->close();
    const int steps = editor->steps.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_EQ(editor->steps.load(), steps);
    {
        CHfcUiLock ui;
        EXPECT_FALSE(Log().empty());
        EXPECT_LE(editor->seen.load(), Log().size());
    }
    layer->RemoveControl(control, false);
    delete control;
    layer->Destroy();
    delete layer;
    editor.reset();
    DestroyWindow(parent);
    Pump();
}

// An idle step that takes its time, holding the UI lock as every step does.
class SlowStepEditor : public CHfcVstEditor {
public:
    SlowStepEditor() : CHfcVstEditor(nullptr) {
        HfcRect r;
        r.Set(0, 0, 160, 120);
        SetBounds(r);
    }
    ~SlowStepEditor() override { close(); }
    void OnIdle() override {
        if (stepsToHold.load() <= 0)
            return;
        --stepsToHold;
        inStep = true;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!release.load() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        inStep = false;
    }
    std::atomic<int> stepsToHold{0};
    std::atomic<bool> inStep{false};
    std::atomic<bool> release{false};
};

// A host calls effEditIdle 30 to 50 times a second on its UI thread: while
// the idle thread runs, the call returns at once, even in the middle of a
// step that holds the UI lock.
TEST(VstEditorThreads, TheHostsIdleCallNeverWaitsForAStep) {
    ASSERT_TRUE(Win32Test::UseMemoryDisplay());
    HWND parent = CreateWindowExA(0, "Static", "host", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200,
                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    auto editor = std::make_unique<SlowStepEditor>();
    ASSERT_TRUE(editor->open(parent));
    // The next step holds the lock (open itself waits for a step's lock).
    editor->stepsToHold = 1;
    CHfcVstEditor::WakeIdleThreads();
    const auto wait = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!editor->inStep.load() && std::chrono::steady_clock::now() < wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(editor->inStep.load()) << "no idle step came";
    for (int i = 0; i < 3; ++i)
        editor->idle();
    EXPECT_TRUE(editor->inStep.load()) << "the idle calls waited for the step to end";
    editor->release = true;
    editor->close();
    editor.reset();
    DestroyWindow(parent);
    Pump();
}

} // namespace
