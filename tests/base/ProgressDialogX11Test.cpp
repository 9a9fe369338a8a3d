// The progress dialog on a real X server (an Xvfb of the test's own): its
// window shows the caption, the status text, the bar and Cancel, is written
// to a PNG, and a click on Cancel sent through the server reaches the handler.
// Skipped where Xvfb is not installed.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/AsyncProgressUIWin32.h"
#include "support/MessagePump.h"
#include "support/XUserConnection.h"
#include "support/XvfbSuite.h"
#include "win32/Win32.h"

namespace {

using AsyncProgressUIWIN32::CAsyncProgressUIWin32;

constexpr const char* kCaption = "DRUVE Plug-In Editor";

struct CancelCounter : IAsyncProgressHandler {
    int count = 0;
    void OnCancel() override { ++count; }
};

// Services the queue until the condition holds; the limit only guards
// against a hang.
bool PumpUntil(const std::function<bool()>& done) {
    return druve_test::PumpMessagesUntil(done, 60000);
}

class ProgressDialogX11 : public druve_test::XvfbSuite {
protected:
    void SetUp() override {
        if (!server_)
            GTEST_SKIP() << "Xvfb is not installed";
        x_ = druve_test::OpenUserConnection(server_->Name());
        ASSERT_NE(x_, nullptr);
    }
    void TearDown() override { druve_test::CloseUserConnection(x_); }

    // The window's pixels as the server shows them, 0xRRGGBB each.
    std::vector<std::uint32_t> Grab(::Window w, int width, int height) {
        std::vector<std::uint32_t> px;
        XImage* img = XGetImage(x_, w, 0, 0, width, height, AllPlanes, ZPixmap);
        if (!img)
            return px;
        px.resize(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                px[static_cast<std::size_t>(y) * width + x] =
                    static_cast<std::uint32_t>(XGetPixel(img, x, y)) & 0xFFFFFF;
        XDestroyImage(img);
        return px;
    }

    void SendClick(::Window w, int x, int y) {
        for (bool press : {true, false}) {
            XEvent ev{};
            ev.xbutton.type = press ? ButtonPress : ButtonRelease;
            ev.xbutton.window = w;
            ev.xbutton.root = DefaultRootWindow(x_);
            ev.xbutton.x = x;
            ev.xbutton.y = y;
            ev.xbutton.button = Button1;
            ev.xbutton.same_screen = True;
            ev.xbutton.time = press ? 1000 : 1010;
            XSendEvent(x_, w, True, press ? ButtonPressMask : ButtonReleaseMask, &ev);
        }
        XFlush(x_);
    }

    ::Display* x_ = nullptr;
};

// A place of an item in the dialog's client area.
RECT ItemRect(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    RECT r{};
    GetClientRect(item, &r);
    POINT at{0, 0}, origin{0, 0};
    ClientToScreen(item, &at);
    ClientToScreen(dialog, &origin);
    const LONG dx = at.x - origin.x, dy = at.y - origin.y;
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

TEST_F(ProgressDialogX11, ShowsTextBarAndCancelAndTheClickCancels) {
    ASSERT_TRUE(Win32Test::DisplayIsX11());
    std::unique_ptr<CAsyncProgressUIWin32> ui(
        static_cast<CAsyncProgressUIWin32*>(CreateAsyncProgressUI()));
    CancelCounter cancel;
    ASSERT_TRUE(ui->Create(nullptr, kCaption, true, &cancel));
    ui->SetProgress("Receiving...\n50 %", 1024, 512);
    HWND dialog = ui->DialogWindow();
    RECT client{};
    GetClientRect(dialog, &client);
    const RECT bar = ItemRect(dialog, 129), button = ItemRect(dialog, IDCANCEL),
               status = ItemRect(dialog, 128);

    ::Window w = 0;
    ASSERT_TRUE(PumpUntil([&] { return (w = druve_test::FindTopLevel(x_, kCaption)) != 0; }));
    std::vector<std::uint32_t> px;
    const int width = client.right, height = client.bottom;
    auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y) * width + x]; };
    // Drawn once the bar's left half is filled and its right half is not.
    const int barY = (bar.top + bar.bottom) / 2;
    ASSERT_TRUE(PumpUntil([&] {
        px = Grab(w, width, height);
        return !px.empty() && at(bar.left + (bar.right - bar.left) / 4, barY) == 0x06B025 &&
               at(bar.right - (bar.right - bar.left) / 4, barY) != 0x06B025;
    }));

    // The screenshot, to look at.
    const std::string path = ::testing::TempDir() + "druve_progress_dialog_x11.png";
    {
        std::vector<std::uint32_t> bgra(px.size());
        for (std::size_t i = 0; i < px.size(); ++i)
            bgra[i] = px[i] | 0xFF000000u;
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(width);
        image.height = static_cast<png_uint_32>(height);
        image.format = PNG_FORMAT_BGRA;
        ASSERT_TRUE(
            png_image_write_to_file(&image, path.c_str(), 0, bgra.data(), width * 4, nullptr));
        png_image_free(&image);
        std::printf("screenshot: %s\n", path.c_str());
    }

    // Text on the status line and the button's label; the face around them.
    auto dark = [&](const RECT& r) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if ((at(x, y) & 0xFF) < 0x60)
                    ++n;
        return n;
    };
    EXPECT_GT(dark(status), 20);
    EXPECT_GT(dark(RECT{button.left + 3, button.top + 3, button.right - 3, button.bottom - 3}), 10);
    EXPECT_EQ(at(2, height - 2), 0xF0F0F0u);

    // A click on Cancel, through the server.
    SendClick(w, (button.left + button.right) / 2, (button.top + button.bottom) / 2);
    EXPECT_TRUE(PumpUntil([&] { return cancel.count == 1; }));
    ui->Close();
}

// Opened before the program's window existed (no owner), the dialog is given
// that window when it opens: it goes over it, disables it until it closes,
// and stays over it when another client raises it.
TEST_F(ProgressDialogX11, GivenItsOwnerLaterStaysOverIt) {
    ASSERT_TRUE(Win32Test::DisplayIsX11());
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "LaterOwner";
    ASSERT_NE(RegisterClassA(&wc), 0);
    std::unique_ptr<CAsyncProgressUIWin32> ui(
        static_cast<CAsyncProgressUIWin32*>(CreateAsyncProgressUI()));
    CancelCounter cancel;
    ASSERT_TRUE(ui->Create(nullptr, kCaption, true, &cancel));
    HWND dialog = ui->DialogWindow();
    ASSERT_EQ(GetWindow(dialog, GW_OWNER), nullptr);
    HWND main = CreateWindowExA(0, "LaterOwner", "later owner", WS_OVERLAPPED | WS_VISIBLE, 0, 0,
                                300, 200, nullptr, nullptr, nullptr, nullptr);
    HWND editor = CreateWindowExA(0, "LaterOwner", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, main,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(editor, nullptr);
    ::Window dialogX = 0, mainX = 0;
    auto index = [&](::Window w) {
        ::Window root, parent, *children = nullptr;
        unsigned n = 0;
        XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &n);
        int at = -1;
        for (unsigned i = 0; i < n; ++i)
            if (children[i] == w)
                at = static_cast<int>(i);
        if (children)
            XFree(children);
        return at;
    };
    ASSERT_TRUE(PumpUntil([&] {
        dialogX = druve_test::FindTopLevel(x_, kCaption);
        mainX = druve_test::FindTopLevel(x_, "later owner");
        return dialogX && mainX && index(mainX) > index(dialogX);
    }));

    ui->SetOwner(editor);
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), main);
    EXPECT_FALSE(IsWindowEnabled(main));
    EXPECT_TRUE(PumpUntil([&] {
        XSync(x_, False);
        return index(dialogX) > index(mainX);
    })) << "the dialog goes over its owner";
    XMapRaised(x_, mainX);
    XSync(x_, False);
    EXPECT_TRUE(PumpUntil([&] {
        XSync(x_, False);
        return index(dialogX) > index(mainX);
    })) << "the dialog stays over its raised owner";

    ui->Close();
    EXPECT_TRUE(IsWindowEnabled(main));
    DestroyWindow(main);
    UnregisterClassA("LaterOwner", nullptr);
}

} // namespace
