// The module's editor in the host's plug-in view: opened, moved and closed by
// the port, its idle, the module's resize requests and the token the host
// engine gets for them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AdaptorTestModule.h"
#include "CVellocRTASProcess.h"
#include "CVellocRTASView.h"
#include "TestKitHost.h"
#include "TestVstProbe.h"

namespace {

using adaptor_test::ModuleCallsHost;

// Each test builds its process with Start() and drives it through AttachEditor. The results are
// read from the probe's recorded calls, the child window's placement and the tokens the host
// collects. The probe's records and settings are static, so SetUp clears them before each test.
class Editor : public ::testing::Test {
protected:
    void SetUp() override {
        TestVstProbe::ResetConfig();
        TestVstProbe::Clear();
        host.Attach();
        WNDCLASSA wc{};
        wc.lpfnWndProc = &DefWindowProcA;
        wc.lpszClassName = "rtas_test_host_window";
        RegisterClassA(&wc);
        hostWindow = CreateWindowExA(0, "rtas_test_host_window", "host", WS_OVERLAPPED, 0, 0, 800,
                                     600, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hostWindow, nullptr);
        // The first number is the vertical origin and the second the horizontal, in the order of a
        // Rect. The child window sits at the negated origin, so this port puts it at x -20, y -10.
        port = KitPort{hostWindow, 10, 20};
    }
    void TearDown() override {
        // The view and the process go first, while the parent window and the host still exist. The
        // registration count must be back at zero by then.
        view.reset();
        process.reset();
        EXPECT_EQ(VstChildWindow::RegistrationCount(), 0);
        // The window goes before its class, because Windows refuses to unregister a class that
        // still has windows.
        DestroyWindow(hostWindow);
        UnregisterClassA("rtas_test_host_window", nullptr);
        host.Detach();
        TestVstProbe::ResetConfig();
    }
    // Loading the module makes dispatcher calls of its own. They are cleared at the end, so a test
    // counts only what it causes itself.
    CVellocRTASProcess& Start() {
        process = std::make_unique<CVellocRTASProcess>(config);
        process->InitializeVstEffect();
        EXPECT_TRUE(process->HasModule());
        TestVstProbe::Clear();
        return *process;
    }
    // Needs Start() first, since it reads through process. The order is x, y, width, height,
    // whereas the Rect checks list top, left, bottom, right: an editor 400 wide and 300 high ends
    // in 400, 300 here and in 300, 400 there.
    std::vector<int> Placement() const {
        int x = 0, y = 0, w = 0, h = 0;
        process->ChildWindow().GetPlacement(&x, &y, &w, &h);
        return {x, y, w, h};
    }
    // One entry for each opening of the editor: the window handle the module was given, or 0 when
    // there was none.
    static std::vector<std::intptr_t> EditorOpens() {
        std::vector<std::intptr_t> windows;
        for (const auto& c : TestVstProbe::CallsOf("editopen"))
            windows.push_back(c.value);
        return windows;
    }
    static int Count(std::int32_t opcode) {
        int n = 0;
        for (std::int32_t o : TestVstProbe::DispatcherOpcodes())
            n += o == opcode;
        return n;
    }

    TestKitHost host;
    VstAdaptorConfig config = adaptor_test::MakeConfig();
    HWND hostWindow = nullptr;
    KitPort port;
    std::unique_ptr<CVellocRTASProcess> process;
    std::unique_ptr<CCustomView> view;
};

TEST_F(Editor, TheViewHasTheEditorsSize) {
    CVellocRTASProcess& p = Start();
    // Starts at ones so that the zeros expected for top and left prove they were written.
    Rect rect{1, 1, 1, 1};
    p.GetEditorSize(&rect);
    EXPECT_EQ((std::vector<int>{rect.top, rect.left, rect.bottom, rect.right}),
              (std::vector<int>{0, 0, 300, 400}));
    view.reset(p.CreateEditorView());
    ASSERT_NE(dynamic_cast<CVellocRTASView*>(view.get()), nullptr);
    view->GetRect(&rect);
    EXPECT_EQ((std::vector<int>{rect.top, rect.left, rect.bottom, rect.right}),
              (std::vector<int>{0, 0, 300, 400}));
}

TEST_F(Editor, ThePortOpensMovesAndClosesTheEditor) {
    CVellocRTASProcess& p = Start();
    p.AttachEditor(&port);
    HWND first = p.ChildWindow().GetHandle();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetParent(first), hostWindow);
    EXPECT_EQ(Placement(), (std::vector<int>{-20, -10, 400, 300}));
    EXPECT_EQ(EditorOpens(), std::vector<std::intptr_t>{reinterpret_cast<std::intptr_t>(first)});

    // A second port only moves the window.
    KitPort second{hostWindow, 5, 6};
    p.AttachEditor(&second);
    EXPECT_EQ(p.ChildWindow().GetHandle(), first);
    EXPECT_EQ(Placement(), (std::vector<int>{-6, -5, 400, 300}));
    EXPECT_EQ(EditorOpens().size(), 1u);

    // No port: the editor closes and the window goes.
    p.AttachEditor(nullptr);
    EXPECT_EQ(Count(effEditClose), 1);
    EXPECT_EQ(p.ChildWindow().GetHandle(), nullptr);
    EXPECT_FALSE(IsWindow(first));

    // Reopening makes a new window and opens the editor again.
    p.AttachEditor(&port);
    // Only tested for null, not compared with the first handle, because Windows may reuse a handle
    // value.
    ASSERT_NE(p.ChildWindow().GetHandle(), nullptr);
    EXPECT_EQ(EditorOpens().size(), 2u);
    p.AttachEditor(nullptr);
}

TEST_F(Editor, AWindowThatCannotBeMadeStillOpensTheEditorWithoutOne) {
    CVellocRTASProcess& p = Start();
    HWND gone = CreateWindowExA(0, "rtas_test_host_window", "gone", WS_OVERLAPPED, 0, 0, 10, 10,
                                nullptr, nullptr, nullptr, nullptr);
    // The handle is now stale, so a child window cannot be created under it.
    DestroyWindow(gone);
    KitPort dead{gone, 0, 0};
    p.AttachEditor(&dead);
    EXPECT_EQ(p.ChildWindow().GetHandle(), nullptr);
    EXPECT_EQ(EditorOpens(), std::vector<std::intptr_t>{0});
    p.AttachEditor(nullptr);
}

TEST_F(Editor, IdleReachesTheEditorOnlyWhileItIsOpen) {
    CVellocRTASProcess& p = Start();
    // With the editor closed the answer is noErr and the module is not called.
    EXPECT_EQ(p.IdleEditor(), noErr);
    EXPECT_EQ(Count(effEditIdle), 0);
    p.AttachEditor(&port);
    EXPECT_EQ(p.IdleEditor(), 7) << "the module's answer";
    EXPECT_EQ(Count(effEditIdle), 1);
    p.AttachEditor(nullptr);
    EXPECT_EQ(p.IdleEditor(), noErr);
    EXPECT_EQ(Count(effEditIdle), 1);
}

TEST_F(Editor, AResizeKeepsTheViewsCornerAndTheWindowsPlace) {
    CVellocRTASProcess& p = Start();
    view.reset(p.CreateEditorView());
    // Top 10 and left 20 stay fixed. A request for 400 by 300 then gives bottom 10 + 300 = 310 and
    // right 20 + 400 = 420.
    view->SetRect(Rect{10, 20, 50, 60});
    p.AttachEditor(&port);
    EXPECT_EQ(ModuleCallsHost(audioMasterSizeWindow, 400, 300), 1);
    Rect rect{};
    view->GetRect(&rect);
    EXPECT_EQ((std::vector<int>{rect.top, rect.left, rect.bottom, rect.right}),
              (std::vector<int>{10, 20, 310, 420}));
    EXPECT_EQ(Placement(), (std::vector<int>{-20, -10, 400, 300}));
    // The first request matched the current size. This one differs, so it shows the window growing
    // while x and y stay where the port put them.
    ModuleCallsHost(audioMasterSizeWindow, 640, 480);
    EXPECT_EQ(Placement(), (std::vector<int>{-20, -10, 640, 480}));
    view->InvalidateRect(0, 0, 10, 10);
    p.AttachEditor(nullptr);
}

TEST_F(Editor, TheHostEngineGetsTheResizeToken) {
    CVellocRTASProcess& p = Start();
    // No view or port is attached here: the token goes out even with the editor closed.
    ModuleCallsHost(audioMasterSizeWindow, 400, 300);
    ASSERT_EQ(host.tokens.size(), 1u);
    const std::uint32_t id = p.GetHostEngineID();
    const auto le = [](std::uint32_t v) {
        return std::vector<std::uint8_t>{
            static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    };
    std::vector<std::uint8_t> expected;
    for (std::uint32_t word :
         {id, KitFourCC("SETV"), KitFourCC("WNRS"), KitFourCC("DGDN"), KitFourCC("Proc"), id}) {
        const auto bytes = le(word);
        expected.insert(expected.end(), bytes.begin(), bytes.end());
    }
    // The six words fill bytes 0 to 23. The rest is zero up to the full 38 bytes, except byte 36,
    // which holds 38.
    expected.resize(38, 0);
    expected[36] = 38;
    EXPECT_EQ(host.tokens[0], expected);
    EXPECT_EQ(host.tokens[0][4], 'V') << "'SETV' as a little-endian word";
}

TEST_F(Editor, AModuleMayResizeWhileItsEditorOpens) {
    TestVstProbe::Config().sizeOnOpen = 1;
    TestVstProbe::Config().sizeWidth = 500;
    TestVstProbe::Config().sizeHeight = 200;
    CVellocRTASProcess& p = Start();
    view.reset(p.CreateEditorView());
    // The module asks for its size during the open, before AttachEditor returns. Its 500 by 200
    // must replace the usual 400 by 300 in both the window and the view.
    p.AttachEditor(&port);
    EXPECT_EQ(Placement(), (std::vector<int>{-20, -10, 500, 200}));
    Rect rect{};
    view->GetRect(&rect);
    EXPECT_EQ(rect.right, 500);
    EXPECT_EQ(rect.bottom, 200);
    p.AttachEditor(nullptr);
}

TEST_F(Editor, AViewThatOutlivesItsProcessFindsNoWindow) {
    CVellocRTASProcess& p = Start();
    view.reset(p.CreateEditorView());
    p.AttachEditor(&port);
    process.reset(); // the editor window goes with the process
    // Nothing is compared afterwards: the test passes if the call returns with the process already
    // destroyed.
    view->InvalidateRect(0, 0, 100, 100);
}

} // namespace
