// Recording windows, layers and controls for the window framework's tests, on
// the memory display.
#pragma once

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/HfcRuntime.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControl.h"
#include "hfc/CHfcControlListener.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcKey.h"
#include "hfc/CHfcKeyFocus.h"
#include "hfc/CHfcMouse.h"
#include "hfc/CHfcWindow.h"
#include "hfc/CHfcWindowLayer.h"
#include "win32/Win32.h"
#include "support/XvfbServer.h"

namespace hfctest {

// One event as seen by a recorder: who, what, where.
struct Event {
    std::string who;
    std::string what;
    int x = 0;
    int y = 0;
    int mod = 0;
    bool operator==(const Event& o) const {
        return who == o.who && what == o.what && x == o.x && y == o.y && mod == o.mod;
    }
};
// gtest finds this by argument-dependent lookup and prints failed comparisons with it; a click on
// "a" at 5,6 reads a.LButtonDown(5,6,0).
inline std::ostream& operator<<(std::ostream& os, const Event& e) {
    return os << e.who << "." << e.what << "(" << e.x << "," << e.y << "," << e.mod << ")";
}

// An inline function has one static across all translation units, so layers and controls append to
// a single list and their relative order can be checked.
inline std::vector<Event>& Log() {
    static std::vector<Event> log;
    return log;
}

// HFC_RECORD(LButtonDown) defines OnLButtonDown and logs the text "LButtonDown". The class using
// it has to declare name and answer; answer is read at each call, so a test can change it midway.
#define HFC_RECORD(Name)                                                                           \
    bool On##Name(CHfcMouse*, int x, int y, int mod) override {                                    \
        Log().push_back({name, #Name, x, y, mod});                                                 \
        return answer;                                                                             \
    }

class RecControl : public CHfcControl {
public:
    explicit RecControl(std::string n) : name(std::move(n)) {}
    HFC_RECORD(LButtonDown)
    HFC_RECORD(LButtonUp)
    HFC_RECORD(LButtonDblClk)
    HFC_RECORD(RButtonDown)
    HFC_RECORD(MouseMove)
    bool OnMouseWheel(CHfcMouse*, int x, int y, int, int delta, int) override {
        // The delta goes into the mod field: a turn of -120 is logged with mod -120, and the two
        // unnamed integers are dropped.
        Log().push_back({name, "Wheel", x, y, delta});
        return answer;
    }
    bool OnCaptureReleased(CHfcMouse*) override {
        Log().push_back({name, "CaptureReleased", 0, 0, 0});
        return false;
    }
    // dragAnswer is separate from answer, so a control can take clicks and still refuse a drag.
    bool OnDragEnter(CHfcDragContext*, HfcDragData*, int x, int y, int, int*) override {
        Log().push_back({name, "DragEnter", x, y, 0});
        return dragAnswer;
    }
    bool OnDragOver(CHfcDragContext*, HfcDragData*, int x, int y, int, int*) override {
        Log().push_back({name, "DragOver", x, y, 0});
        return dragAnswer;
    }
    bool OnDragLeave(CHfcDragContext*) override {
        Log().push_back({name, "DragLeave", 0, 0, 0});
        return false;
    }
    bool OnDrop(CHfcDragContext*, HfcDragData*, int x, int y, int, int*) override {
        Log().push_back({name, "Drop", x, y, 0});
        return dragAnswer;
    }
    void Draw(CHfcDrawContext* context) override {
        ++draws;
        CHfcControl::Draw(context);
    }
    void DrawHidden(CHfcDrawContext*) override { ++hiddenDraws; }
    void OnEnable(bool) override { ++enables; }

    std::string name;
    bool answer = true;
    bool dragAnswer = true;
    int draws = 0;
    int hiddenDraws = 0;
    int enables = 0;
};

class RecLayer : public CHfcWindowLayer {
public:
    explicit RecLayer(std::string n) : name(std::move(n)) {}
    HFC_RECORD(LButtonDown)
    HFC_RECORD(LButtonUp)
    HFC_RECORD(RButtonDown)
    HFC_RECORD(MouseMove)
    bool OnDragEnter(CHfcDragContext*, HfcDragData*, int x, int y, int, int*) override {
        Log().push_back({name, "DragEnter", x, y, 0});
        return false;
    }
    bool OnDragLeave(CHfcDragContext*) override {
        Log().push_back({name, "DragLeave", 0, 0, 0});
        return false;
    }
    bool OnDrop(CHfcDragContext*, HfcDragData*, int x, int y, int, int*) override {
        Log().push_back({name, "Drop", x, y, 0});
        return false;
    }
    bool OnDestroy() override { return allowDestroy; }

    std::string name;
    bool answer = true;
    bool allowDestroy = true;
};
#undef HFC_RECORD

// A framework window that remembers what it was asked to invalidate and owns
// the layers it is given.
class TestWindow : public CHfcWindow {
public:
    void InvalidateRect(const HfcRect* rect) override {
        // A null rect is stored as a default HfcRect, so the list gains one entry per call either
        // way.
        HfcRect r;
        if (rect)
            r = *rect;
        invalidated.push_back(r);
        CHfcWindow::InvalidateRect(rect);
    }
    // Rounds to the nearest step, halves up: 324 gives 349 / 50 * 50 = 300, and 325 gives 350.
    void OnSizing(int* w, int* h) override {
        // Snaps the client to multiples of 50.
        *w = (*w + 25) / 50 * 50;
        *h = (*h + 25) / 50 * 50;
    }
    // Integer division truncates toward zero: 57 becomes 50, and -7 becomes 0 rather than -10.
    void OnMoving(int* x, int* y) override {
        // Snaps the position to multiples of 10.
        *x = *x / 10 * 10;
        *y = *y / 10 * 10;
    }
    std::vector<HfcRect> invalidated;
};

// Returns once the queue is empty instead of waiting. The null handle takes messages for every
// window of this thread, including those posted while the loop runs.
inline void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

// The pixel of an offscreen picture as 0xAARRGGBB.
inline std::uint32_t PixelOf(CHfcOffscreenContext* context, int x, int y) {
    CHfcBmp* bmp = context->GetBitmap();
    auto* row = static_cast<std::uint8_t*>(bmp->LockBits());
    // Stays 0 when the bits cannot be locked, which looks the same as a transparent black pixel.
    // On a little-endian machine the bytes 30 20 10 FF read back as 0xFF102030.
    std::uint32_t v = 0;
    if (row)
        std::memcpy(&v, row + y * bmp->GetStride() + x * 4, 4);
    bmp->UnlockBits();
    return v;
}

// With DRUVE_TEST_DISPLAY=x11 the tests run on an X server of their own;
// otherwise on the memory display.
inline bool X11Mode() {
    const char* v = std::getenv("DRUVE_TEST_DISPLAY");
    return v && std::strcmp(v, "x11") == 0;
}

// An Xvfb of the suite's own; Start() also points DISPLAY at it.
class Xvfb {
public:
    bool Start() {
        if (!server_.Start())
            return false;
        setenv("DISPLAY", server_.Name().c_str(), 1);
        return true;
    }

private:
    druve_test::XvfbServer server_;
};

// A top-level framework window of 300 x 200 client pixels, with the mouse and
// keyboard state acquired.
class FrameworkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!X11Mode())
            return;
        server() = std::make_unique<Xvfb>();
        // The empty pointer tells SetUp that the start failed, and each test is then skipped
        // rather than failed.
        if (!server()->Start())
            server().reset();
    }
    static void TearDownTestSuite() {
        if (!X11Mode())
            return;
        Win32Test::CloseDisplay(); // before its server goes
        server().reset();
    }
    static std::unique_ptr<Xvfb>& server() {
        static std::unique_ptr<Xvfb> s;
        return s;
    }

    void SetUp() override {
        if (X11Mode()) {
            // GTEST_SKIP returns from SetUp here with window_ still null, so TearDown leaves early
            // too.
            if (!server())
                GTEST_SKIP() << "Xvfb is not installed: the X11 run is skipped";
            ASSERT_TRUE(Win32Test::DisplayIsX11() || Win32Test::WindowCount() == 0);
        } else {
            ASSERT_TRUE(Win32Test::UseMemoryDisplay());
        }
        // Double-click timing then depends on Later() and not on how fast the machine runs.
        Win32Test::UseManualClock(true);
        ASSERT_TRUE(HfcAcquireMouse());
        ASSERT_TRUE(HfcAcquireKey());
        window_ = new TestWindow();
        atom_ = window_->RegisterWindowClass();
        ASSERT_NE(atom_, 0);
        // Starts as the wanted client area and is grown to the outer size. Left and top turn
        // negative, hence the subtractions below: a 3-pixel border would give -3 to 303, a width
        // of 306.
        RECT r{0, 0, 300, 200};
        AdjustWindowRectEx(&r, kStyle, FALSE, 0);
        // The class name has to match the one given to UnregisterClassA in TearDown. window_
        // travels as the creation parameter, and the GetHwnd() check below confirms that object
        // and handle were joined.
        hwnd_ = CreateWindowExA(0, "CHfcWindow", "framework", kStyle, 100, 50, r.right - r.left,
                                r.bottom - r.top, nullptr, nullptr, HfcGetInstance(), window_);
        ASSERT_NE(hwnd_, nullptr);
        ASSERT_EQ(window_->GetHwnd(), hwnd_);
        Win32Test::SetDisplayFocus(hwnd_, true);
        // Delivers what creation and focus have queued before the records are cleared, so a test
        // starts from an empty log.
        Pump();
        Log().clear();
        window_->invalidated.clear();
    }
    void TearDown() override {
        if (!window_)
            return; // skipped
        if (hwnd_)
            DestroyWindow(hwnd_);
        // Messages left over from the destruction are dispatched while the window object still
        // exists, which is why the delete comes later.
        Pump();
        // A modifier that a failed test left down could alter the next test's input. Bit 0x8000
        // means the key is down now.
        for (UINT vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
            if (GetAsyncKeyState(static_cast<int>(vk)) & 0x8000)
                Win32Test::KeyUp(vk);
        delete window_;
        UnregisterClassA("CHfcWindow", HfcGetInstance());
        HfcReleaseKey();
        HfcReleaseMouse();
        // The clock is set on the class, not on one control, so a test's own clock would carry
        // over into the next test.
        CHfcControl::SetClock(nullptr);
        Win32Test::UseManualClock(false);
    }
    // Far enough after the last click that the next is not a double click.
    static void Later() { Win32Test::AdvanceClock(2000); }
    // A shown layer of the window.
    template <class L = RecLayer> L* AddLayer(const char* name, int x, int y, int w, int h) {
        auto* layer = new L(name);
        // EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns a pointer.
        EXPECT_TRUE(layer->Create(x, y, w, h, window_));
        layer->Show(true);
        // The fixture owns the layer from here on; the returned pointer is borrowed and the test
        // must not delete it.
        owned_.emplace_back(layer);
        return layer;
    }
    RecControl* AddControl(CHfcWindowLayer* layer, const char* name, int x, int y, int w, int h) {
        auto* control = new RecControl(name);
        control->Create(x, y, w, h, 1);
        control->Show(false);
        control->Enable(false);
        layer->AddControl(control, false);
        controls_.emplace_back(control);
        return control;
    }

    // Used for both AdjustWindowRectEx and CreateWindowExA: with differing styles the client area
    // could miss 300 x 200.
    static constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE;
    TestWindow* window_ = nullptr;
    HWND hwnd_ = nullptr;
    ATOM atom_ = 0;
    // Controls go before the layers that hold them, layers before the window.
    struct LayerDeleter {
        void operator()(CHfcWindowLayer* l) const { delete l; }
    };
    std::vector<std::unique_ptr<CHfcWindowLayer, LayerDeleter>> owned_;
    // Members are destroyed in reverse order of declaration, so this has to stay below owned_.
    std::vector<std::unique_ptr<RecControl>> controls_;

public:
    ~FrameworkTest() override = default;
};

} // namespace hfctest
