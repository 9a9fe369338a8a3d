// The VST editor window embedded in a window of another X11 client, as a host
// embeds it: the test starts its own Xvfb, makes the host's window with plain
// Xlib and reads the screen back with XGetImage. Skipped where Xvfb is absent.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "base/CHfcUiLock.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcVstEditor.h"
#include "hfc/CHfcWindowLayer.h"
#include "support/XvfbSuite.h"
#include "win32/Win32.h"

// Last: Xlib's macros (Status, None, ...) would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "support/XUserConnection.h"

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kGray = 0xFF404040u;

class TestEditor : public CHfcVstEditor {
public:
    TestEditor() : CHfcVstEditor(nullptr) {
        HfcRect r;
        r.Set(0, 0, 240, 160);
        SetBounds(r);
    }
    // The idle thread calls OnIdle: it ends before this part of the object.
    ~TestEditor() override { close(); }
    void OnIdle() override {
        idleThread.store(GetCurrentThreadId());
        // A message box run from an idle step, as a handler runs a file
        // dialog or a load under its progress dialog: the step waits for it.
        if (boxWanted.exchange(false)) {
            boxAnswer.store(MessageBoxA(nullptr, "Busy", "Modal step", MB_OK));
        }
    }
    std::atomic<DWORD> idleThread{0};
    std::atomic<bool> boxWanted{false};
    std::atomic<int> boxAnswer{-1};
};

class VstEditorX11 : public druve_test::XvfbSuite {
protected:
    void SetUp() override {
        if (!server_)
            GTEST_SKIP() << "Xvfb is not installed: the X11 editor test is skipped";
        x_ = XOpenDisplay(server_->Name().c_str());
        ASSERT_NE(x_, nullptr);
        host_ = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 400, 300, 0, 0, 0x00808080);
        XMapWindow(x_, host_);
        XSync(x_, False);
    }
    void TearDown() override {
        if (!x_)
            return;
        XDestroyWindow(x_, host_);
        XCloseDisplay(x_);
    }

    // Our window inside the host's (its only child).
    ::Window Embedded() {
        ::Window root, parent, *children = nullptr;
        unsigned n = 0;
        XQueryTree(x_, host_, &root, &parent, &children, &n);
        const ::Window w = n == 1 ? children[0] : 0;
        if (children)
            XFree(children);
        return w;
    }
    std::uint32_t ScreenPixel(int x, int y) {
        const ::Window w = Embedded();
        if (!w)
            return 0;
        XImage* img = XGetImage(x_, w, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!img)
            return 0;
        const std::uint32_t p = static_cast<std::uint32_t>(XGetPixel(img, 0, 0)) | 0xFF000000u;
        XDestroyImage(img);
        return p;
    }
    // Services this thread's queue (the X events arrive through it) until the
    // condition holds; a minute guards against a hang (a busy machine may keep
    // the idle thread from running for seconds).
    static bool PumpUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&msg);
            WaitMessageTimeout(10);
        }
        return true;
    }
    // Waits, servicing no queue of this thread, until the condition holds.
    static bool WaitFor(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // Paints over our window from the host's connection: only a repaint of
    // ours brings the picture back.
    void PaintOver() {
        GC gc = XCreateGC(x_, Embedded(), 0, nullptr);
        XSetForeground(x_, gc, kGray & 0xFFFFFFu);
        XFillRectangle(x_, Embedded(), gc, 0, 0, 240, 160);
        XFreeGC(x_, gc);
        XSync(x_, False);
    }
    void HideAndShowHost() {
        XUnmapWindow(x_, host_);
        XSync(x_, False);
        XMapWindow(x_, host_);
        XSync(x_, False);
    }
    void* HostHandle() const { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(host_)); }
    static void Fill(CHfcVstEditor* editor, std::uint32_t argb) {
        CHfcUiLock ui; // the idle thread copies the same picture
        CHfcOffscreenContext* root = editor->GetRootLayer()->GetOffscreen();
        root->SetBrushColor(argb);
        root->FillRect(0, 0, 240, 160);
    }

    Display* x_ = nullptr;
    ::Window host_ = 0;
};

TEST_F(VstEditorX11, OpensInTheHostWindowAndRepaintsFromItsIdleThread) {
    auto editor = std::make_unique<TestEditor>();
    ASSERT_TRUE(editor->open(reinterpret_cast<void*>(static_cast<std::uintptr_t>(host_))));
    ASSERT_NE(editor->GetHwnd(), nullptr);
    ASSERT_NE(editor->GetRootLayer(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Embedded() != 0; }));
    XWindowAttributes a{};
    XGetWindowAttributes(x_, Embedded(), &a);
    EXPECT_EQ(a.width, 240);
    EXPECT_EQ(a.height, 160);

    // An exposure asks for the whole picture. The window's first one may
    // come before the picture is filled: the host shows its window again.
    Fill(editor.get(), kRed);
    HideAndShowHost();
    ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(120, 80) == kRed; }))
        << std::hex << ScreenPixel(120, 80);

    // A repaint request alone, with no queue serviced, is met by the idle thread.
    Fill(editor.get(), kBlue);
    editor->RequestRepaint();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ScreenPixel(239, 159) != kBlue && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(ScreenPixel(239, 159), kBlue);
    EXPECT_NE(editor->idleThread.load(), 0u);
    EXPECT_NE(editor->idleThread.load(), GetCurrentThreadId());

    editor->close();
    XSync(x_, False);
    EXPECT_TRUE(PumpUntil([&] { return Embedded() == 0; }));
}

// A host makes its editor calls on threads other than the one that loaded
// the plug-in, and no thread of the host runs our message loop: the editor's
// own thread reads the display and repaints what the host's window exposes.
TEST_F(VstEditorX11, EditorCalledFromOtherThreadsRepaintsWhenTheHostHidesAndShowsIt) {
    auto editor = std::make_unique<TestEditor>();
    std::thread([&] {
        ASSERT_TRUE(editor->open(HostHandle()));
        editor->idle();
    }).join();
    ASSERT_NE(editor->GetHwnd(), nullptr);
    Fill(editor.get(), kRed);
    editor->RequestRepaint();
    ASSERT_TRUE(WaitFor([&] { return ScreenPixel(120, 80) == kRed; }))
        << std::hex << ScreenPixel(120, 80);

    for (int round = 0; round < 2; ++round) {
        PaintOver();
        ASSERT_EQ(ScreenPixel(120, 80), kGray);
        HideAndShowHost();
        EXPECT_TRUE(WaitFor([&] { return ScreenPixel(120, 80) == kRed; }))
            << "round " << round << ": " << std::hex << ScreenPixel(120, 80);
        EXPECT_EQ(ScreenPixel(239, 159), kRed);
    }

    std::thread([&] {
        editor->idle();
        editor->close();
    }).join();
    XSync(x_, False);
    EXPECT_TRUE(WaitFor([&] { return Embedded() == 0; }));
}

// The host maps its window only some time after open: the first picture went
// to a window nobody could see, and the exposure at mapping brings it.
TEST_F(VstEditorX11, HostWindowMappedAfterOpenIsPainted) {
    XUnmapWindow(x_, host_);
    XSync(x_, False);
    auto editor = std::make_unique<TestEditor>();
    std::thread([&] { ASSERT_TRUE(editor->open(HostHandle())); }).join();
    ASSERT_NE(editor->GetRootLayer(), nullptr);
    Fill(editor.get(), kRed);
    editor->RequestRepaint();
    // The idle thread has copied the picture into the unmapped window.
    ASSERT_TRUE(WaitFor([&] { return !editor->IsRepaintRequested(); }));
    {
        CHfcUiLock ui; // the step that took the request has ended
    }
    XMapWindow(x_, host_);
    XSync(x_, False);
    EXPECT_TRUE(WaitFor([&] { return ScreenPixel(120, 80) == kRed; }))
        << std::hex << ScreenPixel(120, 80);
    std::thread([&] { editor->close(); }).join();
}

// A host that opens and closes the editor again and again from its own
// thread, its window mapped before the opening or only after it: every
// opening that answers true has made its window in the host's, and it draws.
TEST_F(VstEditorX11, EveryOpeningThatAnswersTrueHasItsWindowAndDraws) {
    auto editor = std::make_unique<TestEditor>();
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const bool mapLate = round % 2 == 1;
        if (mapLate) {
            XUnmapWindow(x_, host_);
            XSync(x_, False);
        }
        ASSERT_TRUE(editor->open(HostHandle()));
        ASSERT_NE(editor->GetHwnd(), nullptr);
        ASSERT_NE(Embedded(), 0u) << "no window in the host's";
        if (mapLate) {
            XMapWindow(x_, host_);
            XSync(x_, False);
        }
        const std::uint32_t colour = round % 3 == 0 ? kRed : kBlue;
        Fill(editor.get(), colour);
        editor->RequestRepaint();
        ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(120, 80) == colour; }))
            << std::hex << ScreenPixel(120, 80);
        editor->close();
        XSync(x_, False);
        ASSERT_TRUE(PumpUntil([&] { return Embedded() == 0; }));
    }
}

// A window that cannot be made (the host's window is gone) is no opening:
// the editor answers false and is closed again.
TEST_F(VstEditorX11, AnOpeningWithoutAWindowAnswersFalse) {
    const ::Window gone = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(x_, gone);
    XSync(x_, False);
    auto editor = std::make_unique<TestEditor>();
    EXPECT_FALSE(editor->open(reinterpret_cast<void*>(static_cast<std::uintptr_t>(gone))));
    EXPECT_EQ(editor->GetHwnd(), nullptr);
    // Closed again: the next opening in a real window makes its window.
    ASSERT_TRUE(editor->open(HostHandle()));
    EXPECT_NE(editor->GetHwnd(), nullptr);
    editor->close();
}

// The server ends our connection (a user's xkill on the editor): the host
// goes on, the editor's window is gone, and the host's close finds nothing
// left to wait for.
TEST_F(VstEditorX11, ALostConnectionClosesTheEditorWindowAndTheHostGoesOn) {
    auto editor = std::make_unique<TestEditor>();
    std::thread([&] { ASSERT_TRUE(editor->open(HostHandle())); }).join();
    ASSERT_TRUE(WaitFor([&] { return Embedded() != 0; }));
    XKillClient(x_, Embedded());
    XSync(x_, False);
    EXPECT_TRUE(WaitFor([&] {
        CHfcUiLock ui; // the window's thread clears it
        return editor->GetHwnd() == nullptr;
    }));
    std::thread([&] { editor->close(); }).join();
    editor.reset();
    // The next user of the display opens a new connection.
    Win32Test::CloseDisplay();
}

// Under a modal loop that an idle step runs, the idle step that copies the
// picture waits for the loop: what the host or a closed menu uncovers is put
// back by the paint the loop dispatches, not left stale until the loop ends.
TEST_F(VstEditorX11, ExposureUnderAModalLoopOfTheIdleThreadIsRepaintedAtOnce) {
    auto editor = std::make_unique<TestEditor>();
    std::thread([&] { ASSERT_TRUE(editor->open(HostHandle())); }).join();
    ASSERT_NE(editor->GetHwnd(), nullptr);
    Fill(editor.get(), kRed);
    editor->RequestRepaint();
    ASSERT_TRUE(WaitFor([&] { return ScreenPixel(120, 80) == kRed; }))
        << std::hex << ScreenPixel(120, 80);

    editor->boxWanted.store(true);
    ::Window box = 0;
    ASSERT_TRUE(WaitFor([&] {
        box = druve_test::FindTopLevel(x_, "Modal step");
        XWindowAttributes wa{};
        return box && XGetWindowAttributes(x_, box, &wa) && wa.map_state == IsViewable;
    }));
    PaintOver();
    ASSERT_EQ(ScreenPixel(120, 80), kGray);
    HideAndShowHost();
    EXPECT_TRUE(WaitFor([&] { return ScreenPixel(120, 80) == kRed; }))
        << std::hex << ScreenPixel(120, 80);
    EXPECT_EQ(ScreenPixel(239, 159), kRed);
    EXPECT_EQ(editor->boxAnswer.load(), -1) << "the box is still open";

    // Return answers the box; the idle step goes on.
    XEvent ev{};
    ev.xkey.type = KeyPress;
    ev.xkey.window = box;
    ev.xkey.root = DefaultRootWindow(x_);
    ev.xkey.keycode = XKeysymToKeycode(x_, XStringToKeysym("Return"));
    ev.xkey.same_screen = True;
    XSendEvent(x_, box, False, KeyPressMask, &ev);
    XSync(x_, False);
    EXPECT_TRUE(WaitFor([&] { return editor->boxAnswer.load() == IDOK; }));
    std::thread([&] { editor->close(); }).join();
}

} // namespace
