// The layer's own message boxes and file dialog on a real X server with no
// window manager (an Xvfb of the test's own): a box shows the icon its kind
// asks for, and a box or the file dialog takes the keyboard when it maps, so
// that keys typed through the server (xdotool, as a user types) reach it, and
// gives the keyboard back to the window that had it when it closes. Skipped
// where Xvfb or xdotool is missing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "support/JoinedThread.h"
#include "support/XvfbSuite.h"
#include "win32/Win32.h"
#include "win32/Win32CommDlg.h"

// Last: Xlib's macros (Status, None, ...) would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr const char* kXdotool = "/usr/bin/xdotool";

class X11ModalWindows : public druve_test::XvfbSuite {
protected:
    void SetUp() override {
        if (!server_)
            GTEST_SKIP() << "Xvfb is not installed";
        if (access(kXdotool, X_OK) != 0)
            GTEST_SKIP() << "xdotool is not installed";
        x_ = XOpenDisplay(server_->Name().c_str());
        ASSERT_NE(x_, nullptr);
        // The window that has the keyboard before a dialog opens, as a
        // host's window has it.
        host_ = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 200, 150, 0, 0, 0x808080);
        XSelectInput(x_, host_, KeyPressMask);
        XMapWindow(x_, host_);
        XSync(x_, False);
        ASSERT_TRUE(WaitFor([&] {
            XWindowAttributes wa{};
            return XGetWindowAttributes(x_, host_, &wa) && wa.map_state == IsViewable;
        }));
        XSetInputFocus(x_, host_, RevertToParent, CurrentTime);
        XSync(x_, False);
        ASSERT_EQ(Focus(), host_);
    }
    void TearDown() override {
        if (!x_)
            return;
        XDestroyWindow(x_, host_);
        XCloseDisplay(x_);
    }

    static bool WaitFor(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    // A mapped top-level window with that title, or 0.
    ::Window Viewable(const std::string& title) {
        ::Window root, parent, *children = nullptr, found = 0;
        unsigned n = 0;
        XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &n);
        for (unsigned i = 0; i < n && !found; ++i) {
            char* name = nullptr;
            XWindowAttributes wa{};
            if (XFetchName(x_, children[i], &name) && name) {
                if (title == name && XGetWindowAttributes(x_, children[i], &wa) &&
                    wa.map_state == IsViewable)
                    found = children[i];
                XFree(name);
            }
        }
        if (children)
            XFree(children);
        return found;
    }
    ::Window Focus() {
        ::Window w = 0;
        int revert = 0;
        XGetInputFocus(x_, &w, &revert);
        return w;
    }
    // 0xRRGGBB as the server shows it.
    std::uint32_t Pixel(::Window w, int x, int y) {
        XImage* img = XGetImage(x_, w, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!img)
            return 0xFFFFFFFFu;
        const auto p = static_cast<std::uint32_t>(XGetPixel(img, 0, 0)) & 0xFFFFFFu;
        XDestroyImage(img);
        return p;
    }
    // Keys through the server's input path, to whichever window has the focus.
    static void Xdotool(const std::string& args) {
        const std::string cmd = std::string(kXdotool) + " " + args;
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }

    ::Display* x_ = nullptr;
    ::Window host_ = 0;
};

TEST_F(X11ModalWindows, BoxesShowTheIconOfTheirKindAndTakeTheKeyboard) {
    struct Case {
        const char* caption;
        UINT type;
        int answer;
        // A point of the icon's body and its colour, a point of its mark and
        // its colour (the body-free box shows its face at both).
        int bx, by;
        std::uint32_t body;
        int mx, my;
        std::uint32_t mark;
    };
    const Case cases[] = {
        {"Error box", MB_OK | MB_ICONSTOP, IDOK, 32, 24, 0xD0302A, 32, 36, 0xFFFFFF},
        {"Question box", MB_YESNO | MB_ICONQUESTION, IDYES, 32, 24, 0x2D6CC0, 32, 39, 0xFFFFFF},
        {"Warning box", MB_OK | MB_ICONEXCLAMATION, IDOK, 24, 46, 0xF2B418, 32, 32, 0x000000},
        {"Plain box", MB_OK, IDOK, 32, 24, 0xF0F0F0, 32, 36, 0xF0F0F0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        std::atomic<int> answer{-1};
        druve_test::JoinedThread user(
            [&] { answer = MessageBoxA(nullptr, "Something happened", c.caption, c.type); });
        ::Window box = 0;
        EXPECT_TRUE(WaitFor([&] { return (box = Viewable(c.caption)) != 0; }));
        EXPECT_TRUE(WaitFor([&] { return box && Focus() == box; }));
        EXPECT_TRUE(WaitFor([&] { return box && Pixel(box, c.bx, c.by) == c.body; }))
            << std::hex << Pixel(box, c.bx, c.by);
        EXPECT_EQ(Pixel(box, c.mx, c.my), c.mark) << std::hex << Pixel(box, c.mx, c.my);
        // Return, typed to the focused window, answers the first button.
        Xdotool("key Return");
        if (!WaitFor([&] { return answer.load() != -1; }) && box) {
            // The key went elsewhere: Escape sent to the box itself ends the case.
            XEvent ev{};
            ev.xkey.type = KeyPress;
            ev.xkey.window = box;
            ev.xkey.root = DefaultRootWindow(x_);
            ev.xkey.keycode = XKeysymToKeycode(x_, XStringToKeysym("Return"));
            ev.xkey.same_screen = True;
            XSendEvent(x_, box, False, KeyPressMask, &ev);
            XSync(x_, False);
        }
        user.join();
        EXPECT_EQ(answer.load(), c.answer);
        EXPECT_TRUE(WaitFor([&] { return Focus() == host_; })) << Focus();
    }
}

TEST_F(X11ModalWindows, TheFileDialogTakesTheKeyboardSoThatANameCanBeTyped) {
    char dir[] = "/tmp/druve-x11-dialog-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    char file[MAX_PATH] = "";
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFilter = "Texts\0*.txt\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = dir;
    ofn.lpstrTitle = "Save a text";
    std::atomic<int> saved{-1};
    druve_test::JoinedThread user([&] { saved = GetSaveFileNameA(&ofn) ? 1 : 0; });
    ::Window dialog = 0;
    EXPECT_TRUE(WaitFor([&] { return (dialog = Viewable("Save a text")) != 0; }));
    EXPECT_TRUE(WaitFor([&] { return dialog && Focus() == dialog; }));
    Xdotool("type --delay 5 typed.txt");
    Xdotool("key Return");
    if (!WaitFor([&] { return saved.load() != -1; }) && dialog) {
        // The keys went elsewhere: Escape sent to the dialog ends the test.
        XEvent ev{};
        ev.xkey.type = KeyPress;
        ev.xkey.window = dialog;
        ev.xkey.root = DefaultRootWindow(x_);
        ev.xkey.keycode = XKeysymToKeycode(x_, XStringToKeysym("Escape"));
        ev.xkey.same_screen = True;
        XSendEvent(x_, dialog, False, KeyPressMask, &ev);
        XSync(x_, False);
    }
    user.join();
    EXPECT_EQ(saved.load(), 1);
    EXPECT_EQ(std::string(file), std::string(dir) + "/typed.txt");
    EXPECT_TRUE(WaitFor([&] { return Focus() == host_; })) << Focus();
    rmdir(dir);
}

} // namespace
