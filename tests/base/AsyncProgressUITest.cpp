// The progress dialog: its layout, the bar arithmetic, Cancel, the owner, and
// the modal loop ended from another thread or by a quit request.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

#include "base/AsyncProgressUIWin32.h"
#include "base/IAsyncDispatch.h"
#include "support/JoinedThread.h"
#include "win32/Win32.h"

namespace {

using AsyncProgressUIWIN32::CAsyncProgressUIWin32;

struct CancelCounter : IAsyncProgressHandler {
    int count = 0;
    void OnCancel() override { ++count; }
};

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

struct Dialog {
    std::unique_ptr<CAsyncProgressUIWin32> ui{
        static_cast<CAsyncProgressUIWin32*>(CreateAsyncProgressUI())};
    HWND hwnd() { return ui->DialogWindow(); }
    int BarPos() { return static_cast<int>(SendMessageA(GetDlgItem(hwnd(), 129), PBM_GETPOS, 0, 0)); }
    std::string Status() {
        char text[256];
        GetDlgItemTextA(hwnd(), 128, text, sizeof text);
        return text;
    }
};

TEST(ProgressDialog, TemplateHoldsStatusBarAndCancel) {
    DialogTemplate t = CAsyncProgressUIWin32::BuildTemplate(std::string(200, 'c').c_str(), false);
    EXPECT_EQ(t.style, 0x80C800C8u);
    EXPECT_EQ(t.exStyle, WS_EX_TOPMOST);
    EXPECT_EQ(t.title.size(), 127u);
    ASSERT_EQ(t.items.size(), 3u);
    EXPECT_EQ(t.items[0].id, 128);
    EXPECT_EQ(t.items[1].className, "msctls_progress32");
    EXPECT_EQ(t.items[2].id, IDCANCEL);
    EXPECT_EQ(t.items[2].title, "Cancel");
    EXPECT_EQ(t.items[2].style, 0x50010001u | WS_DISABLED);
    EXPECT_EQ(CAsyncProgressUIWin32::BuildTemplate("x", true).items[2].style, 0x50010001u);
}

TEST(ProgressDialog, BarPositionAndStatusLine) {
    Dialog d;
    ASSERT_TRUE(d.ui->Create(nullptr, "Receiving", true, nullptr));
    ASSERT_NE(d.hwnd(), nullptr);
    EXPECT_EQ(ActiveProgressWindow.load(), d.hwnd());

    d.ui->SetProgress("Receiving...", 1024, 512);
    Pump();
    EXPECT_EQ(d.BarPos(), 512);
    EXPECT_EQ(d.Status(), "Receiving...");

    d.ui->SetProgress("", 0, 5);
    Pump();
    EXPECT_EQ(d.BarPos(), 0);
    EXPECT_EQ(d.Status(), "");

    const struct {
        int total, done, expected;
    } cases[] = {{1024, 1024, 1024}, {3, 1, 341}, {100, 50, 512}, {1024, 0, 0}};
    for (const auto& c : cases) {
        d.ui->SetProgress("x", c.total, c.done);
        Pump();
        EXPECT_EQ(d.BarPos(), c.expected) << c.total << "/" << c.done;
    }
    // The same text again leaves the line's text alone.
    SetDlgItemTextA(d.hwnd(), 128, "x");
    d.ui->SetProgress("x", 2, 1);
    Pump();
    EXPECT_EQ(d.Status(), "x");

    EXPECT_TRUE(d.ui->SetTitle("Sending"));
    char title[32];
    GetWindowTextA(d.hwnd(), title, sizeof title);
    EXPECT_STREQ(title, "Sending");
    d.ui->Close();
    EXPECT_EQ(ActiveProgressWindow.load(), nullptr);
    EXPECT_FALSE(d.ui->IsOpen());
    EXPECT_FALSE(d.ui->SetTitle("closed"));
    EXPECT_FALSE(d.ui->EnableCancel(true));
    d.ui->SetProgress("closed", 1, 1);  // does nothing
}

TEST(ProgressDialog, CancelReachesTheHandlerOnce) {
    Dialog d;
    CancelCounter cancel;
    ASSERT_TRUE(d.ui->Create(nullptr, "Sending", true, &cancel));
    Win32Test::PressKey(d.hwnd(), VK_ESCAPE);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        if (!IsDialogMessageA(d.hwnd(), &msg)) DispatchMessageA(&msg);
    EXPECT_EQ(cancel.count, 1);
    Win32Test::ClickButton(GetDlgItem(d.hwnd(), IDCANCEL));
    EXPECT_EQ(cancel.count, 2);

    // With cancel disabled the button is greyed and does nothing, but the close box still cancels.
    ASSERT_TRUE(d.ui->EnableCancel(false));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d.hwnd(), IDCANCEL)));
    Win32Test::ClickButton(GetDlgItem(d.hwnd(), IDCANCEL));
    EXPECT_EQ(cancel.count, 2);
    Win32Test::PressCloseBox(d.hwnd());
    Pump();
    EXPECT_EQ(cancel.count, 3);
}

TEST(ProgressDialog, OwnerIsDisabledWhileOpenAndASecondCreateIsRefused) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "EditorWindowForTest";
    RegisterClassA(&wc);
    HWND editor = CreateWindowExA(0, "EditorWindowForTest", "editor", WS_VISIBLE, 0, 0, 10, 10,
                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(editor, nullptr);
    SetActiveWindow(editor);
    {
        Dialog d;
        ASSERT_TRUE(d.ui->Create(nullptr, "Writing", true, nullptr));
        EXPECT_FALSE(IsWindowEnabled(editor));
        EXPECT_EQ(GetWindow(d.hwnd(), GW_OWNER), editor);
        EXPECT_FALSE(d.ui->Create(nullptr, "again", true, nullptr));
        d.ui->Close();
        EXPECT_TRUE(IsWindowEnabled(editor));
        EXPECT_EQ(GetActiveWindow(), editor);
    }
    DestroyWindow(editor);
    UnregisterClassA("EditorWindowForTest", nullptr);
}

TEST(ProgressDialog, EndLoopFromAnotherThreadEndsTheModalLoop) {
    Dialog d;
    ASSERT_TRUE(d.ui->Create(nullptr, "Synchronizing...", true, nullptr));
    EXPECT_FALSE(Dialog().ui->RunModalLoop());  // no dialog open there

    // Calls posted to a dispatcher of this thread keep running inside the loop.
    struct Handler : IAsyncDispatchHandler {
        std::atomic<int> calls{0};
        HANDLE ran = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        ~Handler() override { CloseHandle(ran); }
        void OnTimer(DWORD) override {}
        void OnAsyncDispatch(DWORD, DWORD) override {
            ++calls;
            SetEvent(ran);
        }
    } handler;
    std::unique_ptr<IAsyncDispatch> dispatch(CreateAsyncDispatch());
    druve_test::JoinedThread worker([&] {
        dispatch->Dispatch(&handler, 1, 0, false);
        d.ui->SetProgress("Receiving...", 1024, 256);
        // The call runs inside the loop; the time-out only guards against a hang.
        WaitForSingleObject(handler.ran, 60000);
        d.ui->EndLoop();
    });
    EXPECT_TRUE(d.ui->RunModalLoop());
    worker.join();
    EXPECT_EQ(handler.calls.load(), 1);
    EXPECT_EQ(d.BarPos(), 256);
    d.ui->Close();
}

// A quit (the thread that runs the transfer is asked to end) ends the loop
// as the Cancel button does, and the thread's own loop still sees it.
TEST(ProgressDialog, QuitCancelsEndsTheLoopAndIsPostedAgain) {
    Dialog d;
    CancelCounter cancels;
    ASSERT_TRUE(d.ui->Create(nullptr, "Receiving", true, &cancels));
    PostQuitMessage(3);
    EXPECT_TRUE(d.ui->RunModalLoop());
    EXPECT_EQ(cancels.count, 1);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
    d.ui->Close();
}

TEST(ProgressDialog, ClosingFromInsideTheLoopEndsIt) {
    Dialog d;
    ASSERT_TRUE(d.ui->Create(nullptr, "Receiving", true, nullptr));
    struct Closer : IAsyncDispatchHandler {
        IAsyncProgressUI* ui;
        void OnTimer(DWORD) override {}
        void OnAsyncDispatch(DWORD, DWORD) override { ui->Close(); }
    } closer;
    closer.ui = d.ui.get();
    std::unique_ptr<IAsyncDispatch> dispatch(CreateAsyncDispatch());
    dispatch->Dispatch(&closer, 0, 0, true);
    EXPECT_TRUE(d.ui->RunModalLoop());
    EXPECT_FALSE(d.ui->IsOpen());
}

// The dialog drawn by the window layer: sized from its template's dialog
// units, with the status text, the bar and a Cancel button that the mouse
// presses.
TEST(ProgressDialog, DrawnFromDialogUnitsWithACancelButtonTheMouseClicks) {
    Dialog d;
    CancelCounter cancel;
    ASSERT_TRUE(d.ui->Create(nullptr, "DRUVE Plug-In Editor", true, &cancel));
    d.ui->SetProgress("Receiving...\n25 %", 1024, 256);
    Pump();

    // Every item keeps the place the template gives it in dialog units.
    const DialogTemplate t = CAsyncProgressUIWin32::BuildTemplate("x", true);
    RECT client{};
    GetClientRect(d.hwnd(), &client);
    EXPECT_GT(client.right, t.cx);  // units are not pixels
    EXPECT_GT(client.bottom, t.cy);
    for (const DialogItemTemplate& item : t.items) {
        HWND h = GetDlgItem(d.hwnd(), item.id);
        RECT r{};
        GetClientRect(h, &r);
        POINT at{0, 0};
        ClientToScreen(h, &at);
        POINT origin{0, 0};
        ClientToScreen(d.hwnd(), &origin);
        EXPECT_NEAR(at.x - origin.x, client.right * item.x / t.cx, 2) << item.id;
        EXPECT_NEAR(at.y - origin.y, client.bottom * item.y / t.cy, 2) << item.id;
        EXPECT_NEAR(r.right, client.right * item.cx / t.cx, 2) << item.id;
        EXPECT_NEAR(r.bottom, client.bottom * item.cy / t.cy, 2) << item.id;
    }

    HWND bar = GetDlgItem(d.hwnd(), 129), button = GetDlgItem(d.hwnd(), IDCANCEL),
         status = GetDlgItem(d.hwnd(), 128);
    RECT br{}, cr{}, sr{};
    GetClientRect(bar, &br);
    GetClientRect(button, &cr);
    GetClientRect(status, &sr);
    const std::string path = ::testing::TempDir() + "druve_progress_dialog.png";
    ASSERT_TRUE(Win32Test::SaveScreenshot(d.hwnd(), path));
    std::printf("screenshot: %s\n", path.c_str());

    // A quarter of the bar is filled; the face shows around the items.
    const std::uint32_t fill = Win32Test::PixelAt(bar, br.right / 8, br.bottom / 2);
    const std::uint32_t trough = Win32Test::PixelAt(bar, br.right * 7 / 8, br.bottom / 2);
    EXPECT_EQ(fill & 0xFFFFFF, 0x06B025u);
    EXPECT_NE(trough & 0xFFFFFF, fill & 0xFFFFFF);
    EXPECT_EQ(Win32Test::PixelAt(d.hwnd(), 2, client.bottom - 2) & 0xFFFFFF, 0xF0F0F0u);
    // Ink of the text on the status line and on the button.
    auto inked = [](HWND h, const RECT& r) {
        int dark = 0;
        for (int y = 0; y < r.bottom; ++y)
            for (int x = 0; x < r.right; ++x)
                if ((Win32Test::PixelAt(h, x, y) & 0xFF) < 0x60) ++dark;
        return dark;
    };
    EXPECT_GT(inked(status, sr), 20);
    EXPECT_GT(inked(button, cr), 10);

    // A click on Cancel reaches the handler; a press dragged off the button
    // and let go elsewhere does not.
    Win32Test::Click(button, cr.right / 2, cr.bottom / 2);
    Pump();
    EXPECT_EQ(cancel.count, 1);
    Win32Test::MouseDown(button, cr.right / 2, cr.bottom / 2);
    Pump();
    const std::uint32_t pressed = Win32Test::PixelAt(button, cr.right / 2, 3);
    Win32Test::MouseMove(button, cr.right + 20, cr.bottom / 2);
    Pump();
    EXPECT_NE(Win32Test::PixelAt(button, cr.right / 2, 3), pressed);  // shown out again
    Win32Test::MouseUp(button, cr.right + 20, cr.bottom / 2);
    Pump();
    EXPECT_EQ(cancel.count, 1);

    // Disabled, it is greyed and clicks do nothing.
    const std::uint32_t enabledBorder = Win32Test::PixelAt(button, 0, cr.bottom / 2);
    ASSERT_TRUE(d.ui->EnableCancel(false));
    Pump();
    EXPECT_NE(Win32Test::PixelAt(button, 0, cr.bottom / 2), enabledBorder);
    Win32Test::Click(button, cr.right / 2, cr.bottom / 2);
    Pump();
    EXPECT_EQ(cancel.count, 1);
    d.ui->Close();
}

}  // namespace
