// An owned top-level window (a progress dialog over the program's window)
// stays over its owner when another client raises the owner, as a second
// copy of the program does when it brings the first one's window to the
// front; a window manager is told whose window it is. On an Xvfb of its own,
// without a window manager.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "support/MessagePump.h"
#include "support/XvfbSuite.h"
#include "win32/Win32.h"

namespace {

LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Services the queue until the condition holds; ten seconds guard against a hang.
bool PumpUntil(const std::function<bool()>& done) {
    return druve_test::PumpMessagesUntil(done, 30000);
}

class OwnedWindow : public druve_test::XvfbSuite {
protected:
    void SetUp() override {
        if (!server_)
            GTEST_SKIP() << "Xvfb is not installed";
        WNDCLASSA wc{};
        wc.lpfnWndProc = PlainProc;
        wc.lpszClassName = "Plain";
        ASSERT_NE(RegisterClassA(&wc), 0);
        x_ = XOpenDisplay(server_->Name().c_str());
        ASSERT_NE(x_, nullptr);
    }
    void TearDown() override {
        if (x_)
            XCloseDisplay(x_);
        UnregisterClassA("Plain", nullptr);
    }
    // Position of a window among the root's children, bottom first (-1: not there).
    int StackIndex(::Window w) {
        ::Window root, parent, *children = nullptr;
        unsigned n = 0;
        XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &n);
        int index = -1;
        for (unsigned i = 0; i < n; ++i)
            if (children[i] == w)
                index = static_cast<int>(i);
        if (children)
            XFree(children);
        return index;
    }

    ::Display* x_ = nullptr;
};

TEST_F(OwnedWindow, StaysOverItsOwnerWhenAnotherClientRaisesTheOwner) {
    HWND main = CreateWindowExA(0, "Plain", "main", WS_OVERLAPPED | WS_CAPTION, 0, 0, 400, 300,
                                nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(main, nullptr);
    // Owned through a child of the main window, as the editor's dialogs are,
    // and shown before the main window is.
    HWND child = CreateWindowExA(0, "Plain", "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, main,
                                 nullptr, nullptr, nullptr);
    HWND dialog = CreateWindowExA(0, "Plain", "progress", WS_POPUP | WS_CAPTION | WS_VISIBLE, 50,
                                  50, 200, 80, child, nullptr, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return GetX11WindowId(dialog) != 0; }));
    ShowWindow(main, SW_SHOW);
    const ::Window mainX = static_cast<::Window>(GetX11WindowId(main));
    const ::Window dialogX = static_cast<::Window>(GetX11WindowId(dialog));
    ASSERT_NE(mainX, 0u);
    ASSERT_NE(dialogX, 0u);
    ASSERT_TRUE(PumpUntil([&] {
        XSync(x_, False);
        return StackIndex(mainX) >= 0 && StackIndex(dialogX) > StackIndex(mainX);
    }));

    // A window manager would keep it over the window it belongs to.
    ::Window transientFor = 0;
    ASSERT_TRUE(XGetTransientForHint(x_, dialogX, &transientFor));
    EXPECT_EQ(transientFor, mainX);

    // Another client raises the main window, twice (the second time it is
    // on top already when the first raise was answered).
    for (int i = 0; i < 2; ++i) {
        XMapRaised(x_, mainX);
        XSync(x_, False);
        EXPECT_TRUE(PumpUntil([&] {
            XSync(x_, False);
            return StackIndex(dialogX) > StackIndex(mainX);
        })) << "the dialog stays under the raised main window (" << i << ")";
    }

    // Unowned windows are left where the other client put them.
    HWND other = CreateWindowExA(0, "Plain", "other", WS_OVERLAPPED | WS_VISIBLE, 100, 100, 100,
                                 100, nullptr, nullptr, nullptr, nullptr);
    const ::Window otherX = static_cast<::Window>(GetX11WindowId(other));
    ASSERT_TRUE(PumpUntil([&] {
        XSync(x_, False);
        return StackIndex(otherX) > StackIndex(dialogX);
    }));
    XMapRaised(x_, mainX);
    XSync(x_, False);
    EXPECT_TRUE(PumpUntil([&] {
        XSync(x_, False);
        return StackIndex(dialogX) > StackIndex(mainX) && StackIndex(mainX) > StackIndex(otherX);
    }));

    DestroyWindow(other);
    DestroyWindow(dialog);
    DestroyWindow(main);
}

// A dialog shown with no owner, before the program's window existed, given
// that window as its owner afterwards: from then on it stays over it.
TEST_F(OwnedWindow, GivenAnOwnerLaterItStaysOverThatOwner) {
    HWND dialog = CreateWindowExA(0, "Plain", "progress", WS_POPUP | WS_CAPTION | WS_VISIBLE, 50,
                                  50, 200, 80, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return GetX11WindowId(dialog) != 0; }));
    HWND main = CreateWindowExA(0, "Plain", "main", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0, 0,
                                400, 300, nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowExA(0, "Plain", "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, main,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    const ::Window dialogX = static_cast<::Window>(GetX11WindowId(dialog));
    ASSERT_TRUE(PumpUntil([&] { return GetX11WindowId(main) != 0; }));
    const ::Window mainX = static_cast<::Window>(GetX11WindowId(main));
    // Unowned, it is left under the window that came later.
    ASSERT_TRUE(PumpUntil([&] {
        XSync(x_, False);
        return StackIndex(dialogX) >= 0 && StackIndex(mainX) > StackIndex(dialogX);
    }));

    // Owned through a child of the main window, as the editor's window is.
    EXPECT_EQ(SetWindowLongPtrA(dialog, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(child)), 0);
    EXPECT_EQ(GetWindowLongPtrA(dialog, GWLP_HWNDPARENT), reinterpret_cast<LONG_PTR>(child));
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), child);
    EXPECT_TRUE(PumpUntil([&] {
        XSync(x_, False);
        return StackIndex(dialogX) > StackIndex(mainX);
    })) << "the dialog is raised over its new owner";
    ::Window transientFor = 0;
    ASSERT_TRUE(XGetTransientForHint(x_, dialogX, &transientFor));
    EXPECT_EQ(transientFor, mainX);
    XMapRaised(x_, mainX);
    XSync(x_, False);
    EXPECT_TRUE(PumpUntil([&] {
        XSync(x_, False);
        return StackIndex(dialogX) > StackIndex(mainX);
    })) << "the dialog stays under the raised main window";

    // A child window has no owner to change.
    EXPECT_EQ(SetWindowLongPtrA(child, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(dialog)), 0);
    EXPECT_EQ(GetParent(child), main);

    DestroyWindow(dialog);
    DestroyWindow(main);
}

// The same for our window inside a window of another client (the editor in
// a host's window) and a dialog owned by it: the host raising its window
// does not hide the dialog.
TEST_F(OwnedWindow, OwnedThroughAWindowOfAnotherClientStaysOverThatClientsWindow) {
    const ::Window host =
        XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 400, 300, 0, 0, 0x00808080);
    XMapWindow(x_, host);
    XSync(x_, False);
    // The dialog shows before the editor it belongs to does.
    HWND editor = CreateWindowExA(0, "Plain", "", WS_CHILD, 0, 0, 400, 300,
                                  reinterpret_cast<HWND>(static_cast<std::uintptr_t>(host)),
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(editor, nullptr);
    HWND dialog = CreateWindowExA(0, "Plain", "progress", WS_POPUP | WS_CAPTION | WS_VISIBLE, 50,
                                  50, 200, 80, editor, nullptr, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return GetX11WindowId(dialog) != 0; }));
    ShowWindow(editor, SW_SHOW);
    const ::Window dialogX = static_cast<::Window>(GetX11WindowId(dialog));
    ASSERT_TRUE(PumpUntil([&] {
        XSync(x_, False);
        return StackIndex(dialogX) > StackIndex(host);
    }));
    ::Window transientFor = 0;
    ASSERT_TRUE(XGetTransientForHint(x_, dialogX, &transientFor));
    EXPECT_EQ(transientFor, host);

    // Raised by another client, and unmapped and mapped raised again (as a
    // window that shows after its dialog).
    XMapRaised(x_, host);
    XSync(x_, False);
    EXPECT_TRUE(PumpUntil([&] {
        XSync(x_, False);
        return StackIndex(dialogX) > StackIndex(host);
    })) << "the dialog stays under the host's raised window";
    XUnmapWindow(x_, host);
    XMapRaised(x_, host);
    XSync(x_, False);
    EXPECT_TRUE(PumpUntil([&] {
        XSync(x_, False);
        return StackIndex(dialogX) > StackIndex(host);
    })) << "the dialog stays under the host's window mapped again";

    DestroyWindow(dialog);
    DestroyWindow(editor);
    XDestroyWindow(x_, host);
    XSync(x_, False);
}

} // namespace
