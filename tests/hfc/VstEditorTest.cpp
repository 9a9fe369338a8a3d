// The VST editor window on the memory display, inside a top-level window the
// test makes in place of the host's window.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "FrameworkFixture.h"
#include "base/CHfcUiLock.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcVstEditor.h"
#include "hfc/HfcOle.h"
#include "win32/Win32Gdi.h"

namespace {

using hfctest::Log;
using hfctest::Pump;
using hfctest::RecControl;
using hfctest::RecLayer;

// Services the queue until the condition holds; a minute guards against a
// hang (the idle thread runs on the real clock).
bool PumpUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        Pump();
        std::this_thread::yield();
        WaitMessageTimeout(2);
    }
    return true;
}

class TestEditor : public CHfcVstEditor {
public:
    TestEditor() : CHfcVstEditor(nullptr) {
        HfcRect r;
        r.Set(0, 0, 200, 150);
        SetBounds(r);
    }
    // The idle thread calls OnIdle: it ends before this part of the object.
    ~TestEditor() override { close(); }
    void OnIdle() override {
        idleThread.store(GetCurrentThreadId());
        ++idleSteps;
        std::function<void()> task;
        std::promise<void>* done = nullptr;
        {
            std::lock_guard<std::mutex> lock(taskLock_);
            task.swap(task_);
            std::swap(done, done_);
        }
        if (task) {
            task();
            done->set_value();
        }
    }
    // Runs fn on the thread that owns the window, in an idle step that comes
    // after the messages queued before the call have been dispatched (each
    // step follows a round of the thread's messages: the second step is past
    // one whole round). Waits for it.
    void OnWindowThread(const std::function<void()>& fn) {
        for (int round = 0; round < 2; ++round) {
            std::promise<void> done;
            {
                std::lock_guard<std::mutex> lock(taskLock_);
                task_ = round == 1 ? fn : [] {};
                done_ = &done;
            }
            // The window's thread may send to the host's window, which
            // belongs to this thread: its messages are served meanwhile.
            std::future<void> ready = done.get_future();
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (ready.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
                ASSERT_LT(std::chrono::steady_clock::now(), end);
                Pump();
            }
        }
    }
    void Settle() { OnWindowThread([] {}); }
    std::atomic<DWORD> idleThread{0};
    std::atomic<int> idleSteps{0};

private:
    std::mutex taskLock_;
    std::function<void()> task_;
    std::promise<void>* done_ = nullptr;
};

// Holds the capture and answers false to every raw event.
class CaptureHolder : public CHfcMouseListener {
public:
    bool OnCaptureReleased(CHfcMouse*) override {
        ++released;
        return false;
    }
    int released = 0;
};

class FocusListener : public CHfcKeyFocusListener {
public:
    void OnKeyFocusKilled(CHfcKeyFocus*) override { ++killed; }
    int killed = 0;
};

class VstEditor : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Win32Test::UseMemoryDisplay());
        Win32Test::UseManualClock(true);
        parent_ = CreateWindowExA(0, "Static", "host", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300,
                                  nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
        Win32Test::SetDisplayFocus(parent_, true);
        Log().clear();
    }
    void TearDown() override {
        // The editor lets go of the layers it lists before they are deleted.
        editor_.reset();
        layers_.clear();
        if (parent_ && IsWindow(parent_))
            DestroyWindow(parent_);
        Pump();
        Win32Test::UseManualClock(false);
    }
    TestEditor* OpenEditor() {
        editor_ = std::make_unique<TestEditor>();
        EXPECT_TRUE(editor_->open(parent_));
        Pump();
        return editor_.get();
    }
    RecLayer* AddLayer(CHfcWindow* window, int x, int y, int w, int h) {
        auto* layer = new RecLayer("layer");
        EXPECT_TRUE(layer->Create(x, y, w, h, window));
        layer->Show(true);
        layers_.emplace_back(layer);
        return layer;
    }

    HWND parent_ = nullptr;
    std::unique_ptr<TestEditor> editor_;
    struct LayerDeleter {
        void operator()(CHfcWindowLayer* l) const {
            l->Destroy();
            delete l;
        }
    };
    std::vector<std::unique_ptr<CHfcWindowLayer, LayerDeleter>> layers_;
};

TEST_F(VstEditor, EditorsShareOneWindowClassAndTheLastReleasesIt) {
    ASSERT_EQ(CHfcVstEditor::GetEditorCount(), 0);
    auto first = std::make_unique<TestEditor>();
    const std::string name = CHfcVstEditor::GetEditorClassName();
    EXPECT_EQ(name.rfind("HfcVstEditorClass_", 0), 0u) << name;
    EXPECT_EQ(name.size(), std::string("HfcVstEditorClass_").size() + 8);
    auto second = std::make_unique<TestEditor>();
    EXPECT_EQ(CHfcVstEditor::GetEditorCount(), 2);
    EXPECT_EQ(CHfcVstEditor::GetEditorClassName(), name);
    WNDCLASSA wc{};
    first.reset();
    EXPECT_TRUE(GetClassInfoA(HfcGetInstance(), name.c_str(), &wc));
    EXPECT_EQ(wc.style & CS_DBLCLKS, CS_DBLCLKS);
    second.reset();
    EXPECT_EQ(CHfcVstEditor::GetEditorCount(), 0);
    EXPECT_FALSE(GetClassInfoA(HfcGetInstance(), name.c_str(), &wc));
    EXPECT_STREQ(CHfcVstEditor::GetEditorClassName(), "");
}

TEST_F(VstEditor, GetRectAnswersTheBounds) {
    struct Case {
        HfcRect bounds;
        ERect expected;
    };
    HfcRect a, b;
    a.Set(0, 0, 1024, 768);
    b.Set(10, 20, 832, 620);
    const Case cases[] = {{a, {0, 0, 768, 1024}}, {b, {20, 10, 620, 832}}};
    TestEditor editor;
    for (const Case& c : cases) {
        editor.SetBounds(c.bounds);
        ERect* rect = nullptr;
        EXPECT_TRUE(editor.getRect(&rect));
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->top, c.expected.top);
        EXPECT_EQ(rect->left, c.expected.left);
        EXPECT_EQ(rect->bottom, c.expected.bottom);
        EXPECT_EQ(rect->right, c.expected.right);
    }
}

TEST_F(VstEditor, OpenMakesAChildWindowWithARootLayerAndCloseUndoesIt) {
    const std::size_t windows = Win32Test::WindowCount();
    ASSERT_TRUE(HfcOleInit()); // as the plug-in's editor does for file drops
    TestEditor* editor = OpenEditor();
    EXPECT_NE(editor->GetDropTarget(), nullptr);
    HWND hwnd = editor->GetHwnd();
    ASSERT_NE(hwnd, nullptr);
    EXPECT_TRUE(editor->isOpen());
    EXPECT_EQ(GetParent(hwnd), parent_);
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 150);
    ASSERT_NE(editor->GetRootLayer(), nullptr);
    EXPECT_EQ(editor->GetRootLayer()->GetWidth(), 200);
    EXPECT_EQ(editor->GetRootLayer()->GetHeight(), 150);
    EXPECT_FALSE(editor->GetRootLayer()->IsVisible());
    EXPECT_NE(HfcGetMouse(), nullptr);
    EXPECT_NE(HfcGetKey(), nullptr);
    editor->close();
    EXPECT_EQ(editor->GetDropTarget(), nullptr);
    HfcOleUninit();
    EXPECT_FALSE(editor->isOpen());
    EXPECT_EQ(editor->GetHwnd(), nullptr);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(editor->GetRootLayer(), nullptr);
    EXPECT_EQ(HfcGetMouse(), nullptr);
    EXPECT_EQ(HfcGetKey(), nullptr);
    EXPECT_EQ(Win32Test::WindowCount(), windows);
    editor->close(); // a second close finds nothing to do
}

TEST_F(VstEditor, OneIdleThreadPerOpeningAndCloseJoinsIt) {
    TestEditor* editor = OpenEditor();
    // Open starts the thread already, for hosts that never send idle.
    const DWORD first = editor->GetIdleThreadId();
    ASSERT_NE(first, 0u);
    editor->idle();
    editor->idle();
    EXPECT_EQ(editor->GetIdleThreadId(), first);
    ASSERT_TRUE(PumpUntil([&] { return editor->idleSteps.load() >= 2; }));
    EXPECT_EQ(editor->idleThread.load(), first);
    EXPECT_NE(first, GetCurrentThreadId());

    editor->close();
    EXPECT_EQ(editor->GetIdleThreadId(), 0u);
    // Joined: no step runs after close.
    const int steps = editor->idleSteps.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(editor->idleSteps.load(), steps);

    EXPECT_TRUE(editor->open(parent_));
    editor->idle();
    const DWORD second = editor->GetIdleThreadId();
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first);
    ASSERT_TRUE(PumpUntil([&] { return editor->idleThread.load() == second; }));
    editor->close();
}

TEST_F(VstEditor, IdleWithoutAnOpenEditorStartsNoThread) {
    TestEditor editor;
    editor.idle();
    editor.idle();
    EXPECT_EQ(editor.GetIdleThreadId(), 0u);
    // Nor after the editor was open and closed again.
    EXPECT_TRUE(editor.open(parent_));
    ASSERT_NE(editor.GetIdleThreadId(), 0u);
    editor.close();
    editor.idle();
    EXPECT_EQ(editor.GetIdleThreadId(), 0u);
}

TEST_F(VstEditor, AClickOnNoControlTakesTheKeyboardAndAConsumedClickDoesNot) {
    TestEditor* editor = OpenEditor();
    RecLayer* layer = AddLayer(editor, 0, 0, 200, 150);
    layer->answer = false;
    auto control = std::make_unique<RecControl>("control");
    control->Create(10, 10, 40, 20, 1);
    control->Show(false);
    control->Enable(false);
    layer->AddControl(control.get(), false);
    HWND hwnd = editor->GetHwnd();
    CHfcKeyListener* self = editor;

    // The window belongs to the editor's idle thread, which runs its input.
    Win32Test::Click(hwnd, 20, 15);
    editor->Settle();
    EXPECT_NE(HfcGetKey()->GetOwner(), self);
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().front().who, "control");

    // In-place editing holds the key focus; a click beside the control ends it.
    FocusListener editing;
    editor->SetKeyFocus(&editing);
    Win32Test::AdvanceClock(2000);
    Win32Test::Click(hwnd, 150, 100);
    HWND focus = nullptr;
    editor->OnWindowThread([&] { focus = GetFocus(); });
    EXPECT_EQ(HfcGetKey()->GetOwner(), self);
    EXPECT_EQ(focus, hwnd);
    EXPECT_EQ(editing.killed, 1);
    EXPECT_FALSE(editor->HasKeyFocus(&editing));

    // A later consumed click leaves the owner as it is.
    HfcGetKey()->KillFocus();
    Win32Test::AdvanceClock(2000);
    Win32Test::Click(hwnd, 20, 15);
    editor->Settle();
    EXPECT_EQ(HfcGetKey()->GetOwner(), nullptr);
    layer->RemoveControl(control.get(), false);
}

TEST_F(VstEditor, ClosingGivesUpTheSharedKeyboardItOwns) {
    // Another user of the keyboard state (a second editor) keeps it alive.
    ASSERT_TRUE(HfcAcquireKey());
    TestEditor* editor = OpenEditor();
    AddLayer(editor, 0, 0, 200, 150)->answer = false;
    CHfcKeyListener* self = editor;
    Win32Test::Click(editor->GetHwnd(), 150, 100);
    editor->Settle();
    ASSERT_EQ(HfcGetKey()->GetOwner(), self);
    editor->close();
    EXPECT_EQ(HfcGetKey()->GetOwner(), nullptr);
    HfcReleaseKey();
}

TEST_F(VstEditor, AButtonUpNobodyConsumesReleasesTheCapture) {
    TestEditor* editor = OpenEditor();
    HWND hwnd = editor->GetHwnd();
    CaptureHolder holder;
    HWND capture = nullptr;
    editor->OnWindowThread([&] {
        HfcGetMouse()->SetCapture(&holder, hwnd);
        capture = GetCapture();
    });
    EXPECT_EQ(capture, hwnd);
    Win32Test::MouseDown(hwnd, 30, 30, Win32Test::Button::Right);
    Win32Test::MouseUp(hwnd, 30, 30, Win32Test::Button::Right);
    editor->OnWindowThread([&] { capture = GetCapture(); });
    EXPECT_EQ(holder.released, 1);
    EXPECT_EQ(HfcGetMouse()->GetCaptureHolder(), nullptr);
    EXPECT_EQ(capture, nullptr);
}

TEST_F(VstEditor, RecompositionsReachTheScreenAtOnceAndPaintsAtTheNextIdleStep) {
    TestEditor* editor = OpenEditor();
    HWND hwnd = editor->GetHwnd();
    CHfcOffscreenContext* root = editor->GetRootLayer()->GetOffscreen();
    // The first picture after opening has been put down.
    ASSERT_TRUE(PumpUntil([&] { return !editor->IsRepaintRequested(); }));
    // A recomposition of one rectangle is copied at once.
    {
        CHfcUiLock ui; // keeps the idle thread out meanwhile
        root->SetBrushColor(0xFFFF0000u);
        root->FillRect(0, 0, 200, 150);
        HfcRect r;
        r.Set(10, 10, 30, 30);
        editor->InvalidateRect(&r);
        EXPECT_EQ(Win32Test::PixelAt(hwnd, 15, 15), 0xFFFF0000u);
        EXPECT_NE(Win32Test::PixelAt(hwnd, 100, 100), 0xFFFF0000u);
    }

    // WM_PAINT, run by the window's own (idle) thread, asks for the whole
    // picture, which its next idle step copies.
    InvalidateRect(hwnd, nullptr, FALSE);
    editor->Settle();
    CHfcUiLock ui; // the step that copied has ended
    EXPECT_FALSE(editor->IsRepaintRequested());
    EXPECT_EQ(Win32Test::PixelAt(hwnd, 100, 100), 0xFFFF0000u);
    EXPECT_EQ(Win32Test::PixelAt(hwnd, 199, 149), 0xFFFF0000u);
}

TEST_F(VstEditor, SetClientSizeResizesTheHostWindowByTheChange) {
    TestEditor* editor = OpenEditor();
    ASSERT_TRUE(editor->SetClientSize(250, 180, true));
    RECT parent{}, own{};
    GetClientRect(parent_, &parent);
    GetClientRect(editor->GetHwnd(), &own);
    EXPECT_EQ(parent.right, 450);
    EXPECT_EQ(parent.bottom, 330);
    EXPECT_EQ(own.right, 250);
    EXPECT_EQ(own.bottom, 180);
    EXPECT_EQ(editor->GetBounds().right, 250);
    EXPECT_EQ(editor->GetBounds().bottom, 180);
    EXPECT_EQ(editor->GetRootLayer()->GetWidth(), 250);
    EXPECT_EQ(editor->GetRootLayer()->GetHeight(), 180);
    editor->close();
    EXPECT_FALSE(editor->SetClientSize(300, 200, true));
}

TEST_F(VstEditor, AParentThatCannotBeUsedOpensNoEditor) {
    editor_ = std::make_unique<TestEditor>();
    // No window of this process and no display client has that id: the
    // opening says so, and what a host may still send starts nothing.
    EXPECT_FALSE(editor_->open(reinterpret_cast<void*>(std::uintptr_t{0x1234})));
    EXPECT_EQ(editor_->GetHwnd(), nullptr);
    EXPECT_EQ(editor_->GetRootLayer(), nullptr);
    EXPECT_EQ(HfcGetMouse(), nullptr);
    editor_->idle();
    for (int i = 0; i < 10; ++i) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(editor_->idleSteps.load(), 0) << "an idle thread without a window";
    editor_->InvalidateRect(nullptr);
    editor_->close();
    EXPECT_EQ(HfcGetMouse(), nullptr);
}

TEST_F(VstEditor, TheHostWindowGoingFirstLeavesNoDanglingHandle) {
    TestEditor* editor = OpenEditor();
    HWND hwnd = editor->GetHwnd();
    DestroyWindow(parent_);
    parent_ = nullptr;
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(editor->GetHwnd(), nullptr);
    editor->close();
    EXPECT_EQ(editor->GetRootLayer(), nullptr);
}

TEST_F(VstEditor, KnobModeIsProcessWide) {
    TestEditor a, b;
    EXPECT_EQ(CHfcVstEditor::GetKnobMode(), CHfcVstEditor::kKnobModeLinear);
    EXPECT_FALSE(a.setKnobMode(0));
    EXPECT_EQ(CHfcVstEditor::GetKnobMode(), 0);
    EXPECT_FALSE(b.setKnobMode(2));
    EXPECT_EQ(CHfcVstEditor::GetKnobMode(), 2);
}

} // namespace
