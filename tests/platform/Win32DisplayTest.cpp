// Windows on the memory display: input routed as a user gives it, painting,
// and pixels put on windows read back.
#include <gtest/gtest.h>

#include <png.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/TestWatchdog.h"
#include "win32/Win32.h"
#include "win32/Win32MsgWait.h"

namespace {

struct Seen {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Seen& o) const {
        return hwnd == o.hwnd && msg == o.msg && wParam == o.wParam && lParam == o.lParam;
    }
};
std::vector<Seen> gSeen;
// Messages a window procedure got on another thread than its window's.
std::atomic<int> gOffThread{0};

bool Recorded(UINT msg) {
    switch (msg) {
    case WM_PAINT:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_CAPTURECHANGED:
    case WM_MOUSEWHEEL:
    case WM_SIZE:
    case WM_TIMER:
        return true;
    default:
        return (msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK) || msg >= WM_USER;
    }
}

LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId())
        ++gOffThread;
    if (Recorded(msg))
        gSeen.push_back(Seen{hwnd, msg, wParam, lParam});
    if (msg == WM_MOUSEWHEEL)
        return 0;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LPARAM Pt(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

class MemoryDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Win32Test::UseMemoryDisplay());
        ASSERT_FALSE(Win32Test::DisplayIsX11());
        Register("Plain", 0);
        Register("Clicks", CS_DBLCLKS);
        // A top-level window at (100, 50) of 300 x 200 with a child at (40, 30) of 100 x 80.
        top_ = CreateWindowExA(0, "Clicks", "top", WS_OVERLAPPED | WS_VISIBLE, 100, 50, 300, 200,
                               nullptr, nullptr, nullptr, nullptr);
        child_ = CreateWindowExA(0, "Clicks", "", WS_CHILD | WS_VISIBLE, 40, 30, 100, 80, top_,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(child_, nullptr);
        Pump();
        gSeen.clear();
    }
    void TearDown() override {
        ReleaseCapture();
        DestroyWindow(top_);
        UnregisterClassA("Plain", nullptr);
        UnregisterClassA("Clicks", nullptr);
        Win32Test::UseManualClock(false);
        for (UINT vk : {VK_SHIFT, VK_CONTROL, UINT('A')})
            if (GetAsyncKeyState(static_cast<int>(vk)))
                Win32Test::KeyUp(vk);
        Pump();
    }
    static void Register(const char* name, UINT style) {
        WNDCLASSA wc{};
        wc.style = style;
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = name;
        RegisterClassA(&wc);
    }
    static void Pump() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    static std::vector<Seen> Take(UINT lo = 0, UINT hi = 0xFFFF) {
        Pump();
        std::vector<Seen> out;
        for (const Seen& s : gSeen)
            if (s.msg >= lo && s.msg <= hi)
                out.push_back(s);
        gSeen.clear();
        return out;
    }
    // Runs fn on a thread of its own while this thread serves its queue, as
    // the windows' message loop does.
    static void OnAnotherThread(std::function<void()> fn) {
        HANDLE thread = CreateThread(
            nullptr, 0,
            [](void* p) -> DWORD {
                (*static_cast<std::function<void()>*>(p))();
                return 0;
            },
            &fn, 0, nullptr);
        ASSERT_NE(thread, nullptr);
        DWORD result;
        while ((result = MsgWaitForMultipleObjects(1, &thread, FALSE, 60000, QS_SENDMESSAGE)) ==
               WAIT_OBJECT_0 + 1) {
            MSG msg;
            PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); // runs what was sent
        }
        if (result != WAIT_OBJECT_0) // the thread still uses fn: no way on from here
            druve_test::TestWatchdog::Fail("the other thread's call has not returned");
        CloseHandle(thread);
    }
    HWND top_ = nullptr, child_ = nullptr;
};

TEST_F(MemoryDisplay, ClicksReachTheWindowUnderThePointInItsClientCoordinates) {
    struct Case {
        int x, y;  // in the top-level window's client area
        UINT held; // key held during the click
        bool onChild;
        int cx, cy; // expected client point
        WPARAM mk;  // expected modifier bits on the button down
    } cases[] = {
        {10, 10, 0, false, 10, 10, MK_LBUTTON},
        {40, 30, 0, true, 0, 0, MK_LBUTTON}, // the child's corner is its own
        {139, 109, VK_SHIFT, true, 99, 79, MK_LBUTTON | MK_SHIFT},
        {140, 109, VK_CONTROL, false, 140, 109, MK_LBUTTON | MK_CONTROL},
    };
    for (const Case& c : cases) {
        if (c.held)
            Win32Test::KeyDown(c.held);
        Win32Test::Click(top_, c.x, c.y);
        if (c.held)
            Win32Test::KeyUp(c.held);
        const HWND target = c.onChild ? child_ : top_;
        const std::vector<Seen> seen = Take(WM_MOUSEMOVE, WM_MBUTTONDBLCLK);
        ASSERT_EQ(seen.size(), 2u) << c.x << "," << c.y;
        EXPECT_EQ(seen[0], (Seen{target, WM_LBUTTONDOWN, c.mk, Pt(c.cx, c.cy)})) << c.x;
        EXPECT_EQ(seen[1], (Seen{target, WM_LBUTTONUP, c.mk & ~MK_LBUTTON, Pt(c.cx, c.cy)}));
        Win32Test::UseManualClock(true);
        Win32Test::AdvanceClock(1000); // no double click with the next case
    }
    // Right and middle buttons, and a hidden child lets clicks through to its parent.
    Win32Test::Click(child_, 5, 6, Win32Test::Button::Right);
    Win32Test::Click(child_, 5, 6, Win32Test::Button::Middle);
    ShowWindow(child_, SW_HIDE);
    Win32Test::MouseDown(top_, 50, 40);
    EXPECT_EQ(Take(WM_MOUSEMOVE, WM_MBUTTONDBLCLK),
              (std::vector<Seen>{{child_, WM_RBUTTONDOWN, MK_RBUTTON, Pt(5, 6)},
                                 {child_, WM_RBUTTONUP, 0, Pt(5, 6)},
                                 {child_, WM_MBUTTONDOWN, MK_MBUTTON, Pt(5, 6)},
                                 {child_, WM_MBUTTONUP, 0, Pt(5, 6)},
                                 {top_, WM_LBUTTONDOWN, MK_LBUTTON, Pt(50, 40)}}));
    Win32Test::MouseUp(top_, 50, 40);
}

// A window disabled under a modal box or dialog, and every window inside it,
// get no mouse or key input until enabled again; the button and key state
// still follows the user.
TEST_F(MemoryDisplay, DisabledWindowsAndTheirChildrenGetNoInput) {
    SetFocus(child_);
    Take();
    EnableWindow(top_, FALSE);
    Win32Test::Click(top_, 10, 10);
    Win32Test::Click(child_, 5, 6);
    Win32Test::MouseMove(child_, 7, 8);
    Win32Test::Wheel(child_, 5, 6, 120);
    Win32Test::KeyDown('A');
    EXPECT_NE(GetAsyncKeyState('A'), 0);
    Win32Test::KeyUp('A');
    for (const Seen& s : Take()) {
        const bool input = (s.msg >= WM_KEYDOWN && s.msg <= WM_CHAR) ||
                           (s.msg >= WM_MOUSEMOVE && s.msg <= WM_MBUTTONDBLCLK) ||
                           s.msg == WM_MOUSEWHEEL;
        EXPECT_FALSE(input) << std::hex << s.msg;
    }

    EnableWindow(top_, TRUE);
    Win32Test::UseManualClock(true);
    Win32Test::AdvanceClock(1000);
    Win32Test::Click(child_, 5, 6);
    EXPECT_EQ(Take(WM_MOUSEMOVE, WM_MBUTTONDBLCLK),
              (std::vector<Seen>{{child_, WM_LBUTTONDOWN, MK_LBUTTON, Pt(5, 6)},
                                 {child_, WM_LBUTTONUP, 0, Pt(5, 6)}}));
}

TEST_F(MemoryDisplay, DoubleClicksNeedTheClassStyleATimeLimitAndTheSamePlace) {
    Win32Test::UseManualClock(true);
    HWND plain = CreateWindowExA(0, "Plain", "", WS_CHILD | WS_VISIBLE, 200, 0, 50, 50, top_,
                                 nullptr, nullptr, nullptr);
    struct Step {
        bool plain; // the child of a class without CS_DBLCLKS
        DWORD wait; // ms since the previous press
        int dx;     // pixels from the first point
        UINT expected;
    } steps[] = {
        {false, 0, 0, WM_LBUTTONDOWN},   {false, 500, 2, WM_LBUTTONDBLCLK}, // at the limits
        {false, 100, 0, WM_LBUTTONDOWN}, // a third press starts anew
        {false, 501, 0, WM_LBUTTONDOWN}, // too late
        {false, 100, 3, WM_LBUTTONDOWN}, // too far
        {true, 1000, 0, WM_LBUTTONDOWN}, {true, 100, 0, WM_LBUTTONDOWN}, // no CS_DBLCLKS
    };
    for (const Step& s : steps) {
        Win32Test::AdvanceClock(s.wait);
        const HWND w = s.plain ? plain : child_;
        Win32Test::Click(w, 10 + s.dx, 10);
        const std::vector<Seen> seen = Take(WM_LBUTTONDOWN, WM_LBUTTONDBLCLK);
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].msg, s.expected) << s.wait << " " << s.dx;
        EXPECT_EQ(seen[0].hwnd, w);
    }
}

TEST_F(MemoryDisplay, TheCaptureHolderGetsEveryMouseMessageUntilItLosesTheCapture) {
    HWND other = CreateWindowExA(0, "Plain", "", WS_CHILD | WS_VISIBLE, 200, 100, 50, 50, top_,
                                 nullptr, nullptr, nullptr);
    EXPECT_EQ(SetCapture(child_), nullptr);
    EXPECT_EQ(GetCapture(), child_);
    Win32Test::Drag(top_, 10, 10, 250, 150); // from outside the child, over the other window
    std::vector<Seen> seen = Take(WM_MOUSEMOVE, WM_MBUTTONDBLCLK);
    ASSERT_GE(seen.size(), 3u);
    for (const Seen& s : seen)
        EXPECT_EQ(s.hwnd, child_);
    EXPECT_EQ(seen.front(), (Seen{child_, WM_LBUTTONDOWN, MK_LBUTTON, Pt(-30, -20)}));
    EXPECT_EQ(seen.back(), (Seen{child_, WM_LBUTTONUP, 0, Pt(210, 120)}));
    EXPECT_EQ(SetCapture(child_), child_); // taking it again tells nobody
    EXPECT_TRUE(Take(WM_CAPTURECHANGED, WM_CAPTURECHANGED).empty());

    // Another window takes it; then it is released; then the system breaks it.
    EXPECT_EQ(SetCapture(other), child_);
    EXPECT_TRUE(ReleaseCapture());
    SetCapture(child_);
    Win32Test::BreakCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    SetCapture(other);
    DestroyWindow(other); // a holder that goes away hears of it first
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Take(WM_CAPTURECHANGED, WM_CAPTURECHANGED),
              (std::vector<Seen>{{child_, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(other)},
                                 {other, WM_CAPTURECHANGED, 0, 0},
                                 {child_, WM_CAPTURECHANGED, 0, 0},
                                 {other, WM_CAPTURECHANGED, 0, 0}}));
    Win32Test::Click(top_, 10, 10);
    EXPECT_EQ(Take(WM_LBUTTONDOWN, WM_LBUTTONDOWN)[0].hwnd, top_);
}

// What takes the mouse from a capture holder besides another SetCapture: a
// modal step that starts (a message box, a popup menu) and the holder's
// window or an ancestor being disabled. The holder hears WM_CAPTURECHANGED
// once, and a release that comes afterwards finds nobody holding the mouse.
// Disabling a window that does not hold the capture leaves it alone.
TEST_F(MemoryDisplay, AModalStepOrADisabledWindowTakesTheCaptureFromItsHolder) {
    HWND other = CreateWindowExA(0, "Plain", "", WS_CHILD | WS_VISIBLE, 200, 100, 50, 50, top_,
                                 nullptr, nullptr, nullptr);
    HWND captureUnderStep = nullptr;
    Win32Test::SetMessageBoxHook([&](HWND, const std::string&, const std::string&, UINT) {
        captureUnderStep = GetCapture();
        return IDOK;
    });
    Win32Test::SetMenuHook([&](const std::vector<Win32Test::MenuItemView>&, POINT) -> UINT {
        captureUnderStep = GetCapture();
        return 0;
    });
    HMENU menu = CreatePopupMenu();
    struct Case {
        const char* what;
        std::function<void()> step;
        bool takes;
    };
    const Case cases[] = {
        {"a message box", [&] { MessageBoxA(top_, "question", "caption", MB_OKCANCEL); }, true},
        {"a popup menu", [&] { TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, top_, nullptr); },
         true},
        {"the holder disabled", [&] { EnableWindow(child_, FALSE); }, true},
        {"its parent disabled", [&] { EnableWindow(top_, FALSE); }, true},
        {"another window disabled", [&] { EnableWindow(other, FALSE); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCapture(child_);
        gSeen.clear();
        // What the box or the menu saw as it came up; the others see nothing.
        captureUnderStep = nullptr;
        c.step();
        EnableWindow(child_, TRUE);
        EnableWindow(top_, TRUE);
        EnableWindow(other, TRUE);
        if (c.takes) {
            EXPECT_EQ(GetCapture(), nullptr);
            EXPECT_EQ(captureUnderStep, nullptr);
            EXPECT_EQ(Take(WM_CAPTURECHANGED, WM_CAPTURECHANGED),
                      (std::vector<Seen>{{child_, WM_CAPTURECHANGED, 0, 0}}));
        } else {
            EXPECT_EQ(GetCapture(), child_);
            EXPECT_TRUE(Take(WM_CAPTURECHANGED, WM_CAPTURECHANGED).empty());
        }
        ReleaseCapture();
    }
    DestroyMenu(menu);
    Win32Test::SetMessageBoxHook(nullptr);
    Win32Test::SetMenuHook(nullptr);
}

// The same when the window is disabled by another thread than the one that
// owns it and holds the capture (a progress dialog opened by a transfer
// disables the editor's window): the capture and the pointer grab go before
// the call returns, the holder hears it once on its own thread, the press's
// release, which comes while the window is disabled, neither reaches the
// holder nor starts a click elsewhere, and the next click goes where it is
// clicked.
TEST_F(MemoryDisplay, AWindowDisabledFromAnotherThreadTakesTheCaptureFromItsHolder) {
    HWND other = CreateWindowExA(0, "Plain", "", WS_CHILD | WS_VISIBLE, 200, 100, 50, 50, top_,
                                 nullptr, nullptr, nullptr);
    Win32Test::UseManualClock(true);
    for (HWND disabled : {top_, child_}) {
        SCOPED_TRACE(disabled == top_ ? "the holder's parent" : "the holder");
        Win32Test::AdvanceClock(1000); // no double click with the last round
        // A press on the child, which takes the capture as a control does.
        Win32Test::MouseDown(child_, 5, 6);
        Pump();
        SetCapture(child_);
        ASSERT_TRUE(Win32Test::PointerGrabbed(top_));
        gSeen.clear();
        gOffThread = 0;

        OnAnotherThread([disabled] { EnableWindow(disabled, FALSE); });
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_FALSE(Win32Test::PointerGrabbed(top_));
        Win32Test::MouseUp(child_, 5, 6);
        OnAnotherThread([disabled] { EnableWindow(disabled, TRUE); });
        Win32Test::Click(other, 10, 10);

        const std::vector<Seen> seen = Take();
        EXPECT_EQ(gOffThread, 0);
        std::vector<Seen> captureChanges, clicks, onHolder;
        for (const Seen& s : seen) {
            if (s.msg == WM_CAPTURECHANGED)
                captureChanges.push_back(s);
            else if (s.msg == WM_LBUTTONDOWN || s.msg == WM_LBUTTONDBLCLK)
                clicks.push_back(s);
            else if (s.hwnd == child_ && s.msg >= WM_MOUSEMOVE && s.msg <= WM_MBUTTONDBLCLK)
                onHolder.push_back(s);
        }
        EXPECT_EQ(captureChanges, (std::vector<Seen>{{child_, WM_CAPTURECHANGED, 0, 0}}));
        EXPECT_TRUE(onHolder.empty());
        EXPECT_EQ(clicks, (std::vector<Seen>{{other, WM_LBUTTONDOWN, MK_LBUTTON, Pt(10, 10)}}));
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(MemoryDisplay, KeysGoToTheFocusWindowWithTheRepeatBitAndTheirCharacters) {
    EXPECT_EQ(SetFocus(child_), nullptr);
    EXPECT_EQ(Take(WM_SETFOCUS, WM_KILLFOCUS), (std::vector<Seen>{{child_, WM_SETFOCUS, 0, 0}}));
    Win32Test::KeyDown('A');
    Win32Test::KeyDown('A'); // held: the auto-repeat
    Win32Test::KeyUp('A');
    Win32Test::KeyDown(VK_SHIFT);
    EXPECT_NE(GetAsyncKeyState(VK_SHIFT), 0);
    Win32Test::KeyDown('B');
    Win32Test::KeyUp('B');
    Win32Test::KeyUp(VK_SHIFT);
    Win32Test::KeyDown(VK_LEFT);
    Win32Test::KeyUp(VK_LEFT);
    Win32Test::TypeText("%.");
    const LPARAM first = 1, repeat = 1 | KF_REPEAT_BIT, up = 1 | KF_REPEAT_BIT | KF_UP_BIT;
    EXPECT_EQ(Take(WM_KEYDOWN, WM_CHAR), (std::vector<Seen>{{child_, WM_KEYDOWN, 'A', first},
                                                            {child_, WM_CHAR, 'a', first},
                                                            {child_, WM_KEYDOWN, 'A', repeat},
                                                            {child_, WM_CHAR, 'a', repeat},
                                                            {child_, WM_KEYUP, 'A', up},
                                                            {child_, WM_KEYDOWN, VK_SHIFT, first},
                                                            {child_, WM_KEYDOWN, 'B', first},
                                                            {child_, WM_CHAR, 'B', first},
                                                            {child_, WM_KEYUP, 'B', up},
                                                            {child_, WM_KEYUP, VK_SHIFT, up},
                                                            {child_, WM_KEYDOWN, VK_LEFT, first},
                                                            {child_, WM_KEYUP, VK_LEFT, up},
                                                            {child_, WM_CHAR, '%', 1},
                                                            {child_, WM_CHAR, '.', 1}}));
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);

    // The display takes the keyboard away and gives it back; SetFocus moves it.
    Win32Test::SetDisplayFocus(top_, false);
    Pump();
    EXPECT_EQ(GetFocus(), nullptr);
    Win32Test::SetDisplayFocus(top_, true);
    Pump();
    EXPECT_EQ(GetFocus(), child_);
    SetFocus(top_);
    EXPECT_EQ(Take(WM_SETFOCUS, WM_KILLFOCUS),
              (std::vector<Seen>{{child_, WM_KILLFOCUS, 0, 0},
                                 {child_, WM_SETFOCUS, 0, 0},
                                 {child_, WM_KILLFOCUS, reinterpret_cast<WPARAM>(top_), 0},
                                 {top_, WM_SETFOCUS, reinterpret_cast<WPARAM>(child_), 0}}));
}

TEST_F(MemoryDisplay, TheWheelCarriesScreenPointAndDeltaAndClimbsToTheParent) {
    Win32Test::KeyDown(VK_CONTROL);
    Win32Test::Wheel(child_, 5, 6, -WHEEL_DELTA);
    Win32Test::KeyUp(VK_CONTROL);
    // Screen point: top-level at (100, 50), child at (40, 30) in it.
    const WPARAM w = MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-WHEEL_DELTA));
    const std::vector<Seen> seen = Take(WM_MOUSEWHEEL, WM_MOUSEWHEEL);
    ASSERT_EQ(seen.size(), 1u); // the recording procedure consumes it
    EXPECT_EQ(seen[0], (Seen{child_, WM_MOUSEWHEEL, w, Pt(145, 86)}));
    EXPECT_EQ(static_cast<short>(HIWORD(seen[0].wParam)), -WHEEL_DELTA);

    HWND plainParent = CreateWindowExA(0, "Plain", "", WS_CHILD | WS_VISIBLE, 0, 0, 30, 30, top_,
                                       nullptr, nullptr, nullptr);
    SetWindowLongPtrA(plainParent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcA));
    HWND inner = CreateWindowExA(0, "Plain", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, plainParent,
                                 nullptr, nullptr, nullptr);
    SetWindowLongPtrA(inner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcA));
    Win32Test::Wheel(inner, 1, 1, WHEEL_DELTA);
    const std::vector<Seen> climbed = Take(WM_MOUSEWHEEL, WM_MOUSEWHEEL);
    ASSERT_EQ(climbed.size(), 1u);
    EXPECT_EQ(climbed[0].hwnd, top_);
}

TEST_F(MemoryDisplay, CoordinatesConvertThroughTheWindowTree) {
    POINT p{1, 2};
    EXPECT_TRUE(ClientToScreen(child_, &p));
    EXPECT_EQ(p.x, 141);
    EXPECT_EQ(p.y, 82);
    EXPECT_TRUE(ScreenToClient(top_, &p));
    EXPECT_EQ(p.x, 41);
    EXPECT_EQ(p.y, 32);
    RECT r;
    EXPECT_TRUE(GetWindowRect(child_, &r));
    EXPECT_EQ(r.left, 140);
    EXPECT_EQ(r.top, 80);
    EXPECT_EQ(r.right, 240);
    EXPECT_EQ(r.bottom, 160);
    EXPECT_TRUE(AdjustWindowRectEx(&r, WS_CAPTION, FALSE, 0));
    EXPECT_EQ(r.right - r.left, 100); // no frame of our own
}

TEST_F(MemoryDisplay, InvalidatedWindowsGetOnePaintForTheUnionAfterPostedMessages) {
    EXPECT_TRUE(Take(WM_PAINT, WM_PAINT).empty()); // shown and painted in SetUp
    RECT a{10, 10, 20, 20}, b{15, 5, 30, 12};
    InvalidateRect(child_, &a, FALSE);
    InvalidateRect(child_, &b, FALSE);
    PostMessageA(child_, WM_USER, 0, 0);
    SetTimer(child_, 1, 1, nullptr);
    Sleep(2);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_PAINT);
    EXPECT_EQ(msg.hwnd, child_);
    PAINTSTRUCT ps;
    ASSERT_NE(BeginPaint(child_, &ps), nullptr);
    EXPECT_EQ(ps.rcPaint.left, 10);
    EXPECT_EQ(ps.rcPaint.top, 5);
    EXPECT_EQ(ps.rcPaint.right, 30);
    EXPECT_EQ(ps.rcPaint.bottom, 20);
    EndPaint(child_, &ps);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_TIMER); // validated: no second paint
    KillTimer(child_, 1);

    // A hidden window keeps its update area and is painted when shown.
    ShowWindow(child_, SW_HIDE);
    Take();
    InvalidateRect(child_, nullptr, TRUE);
    EXPECT_FALSE(PeekMessageA(&msg, child_, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    ShowWindow(child_, SW_SHOW);
    EXPECT_EQ(Take(WM_PAINT, WM_PAINT), (std::vector<Seen>{{child_, WM_PAINT, 0, 0}}));
    // A top-level window first shown by SetWindowPos gets a surface too.
    HWND later = CreateWindowExA(0, "Plain", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
    SetWindowPos(later, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    EXPECT_TRUE(IsWindowVisible(later));
    HDC dc = GetDC(later);
    BITMAPINFO bi{};
    bi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 1, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP one = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    *static_cast<std::uint32_t*>(bits) = 0xFF123456u;
    HGDIOBJ old = SelectObject(mem, one);
    BitBlt(dc, 3, 4, 1, 1, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(one);
    DeleteDC(mem);
    ReleaseDC(later, dc);
    EXPECT_EQ(Win32Test::PixelAt(later, 3, 4), 0xFF123456u);
    DestroyWindow(later);
    Take();

    // A new size is announced and repainted.
    SetWindowPos(child_, nullptr, 0, 0, 60, 70, SWP_NOMOVE | SWP_NOZORDER);
    const std::vector<Seen> sized = Take(WM_SIZE, WM_SIZE);
    ASSERT_EQ(sized.size(), 1u);
    EXPECT_EQ(sized[0].lParam, Pt(60, 70));
    // From another thread the resize does not wait for this one: WM_SIZE comes
    // with this thread's next look at its queue.
    std::thread other([this] { SetWindowPos(child_, nullptr, 0, 0, 61, 71, SWP_NOMOVE); });
    other.join();
    EXPECT_EQ(Take(WM_SIZE, WM_SIZE),
              (std::vector<Seen>{{child_, WM_SIZE, SIZE_RESTORED, Pt(61, 71)}}));
}

TEST_F(MemoryDisplay, ABlitShowsItsPixelsExactlyInsideTheWindowOnly) {
    constexpr int W = 120, H = 50;
    BITMAPINFO bi{};
    bi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), W, -H, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    auto* px = static_cast<std::uint32_t*>(bits);
    auto pattern = [](int x, int y) {
        return static_cast<std::uint32_t>(0x80000000u | (x * 2) << 16 | (y * 5) << 8 | (x ^ y));
    };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            px[y * W + x] = pattern(x, y);
    HGDIOBJ old = SelectObject(mem, dib);
    EXPECT_FALSE(DeleteObject(dib)); // still selected
    HDC dc = GetDC(child_);
    // To (10, 20) of the 100 x 80 child, from (3, 4) of the source: cut at the child's edge.
    EXPECT_TRUE(BitBlt(dc, 10, 20, W, H, mem, 3, 4, SRCCOPY));
    ReleaseDC(child_, dc);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 100; ++x) {
            const bool inside = x >= 10 && y >= 20 && x - 10 < W - 3 && y - 20 < H - 4;
            ASSERT_EQ(Win32Test::PixelAt(child_, x, y), inside ? pattern(x - 7, y - 16) : 0u)
                << x << "," << y;
        }
    }
    // Nothing spilled into the parent beside the child.
    EXPECT_EQ(Win32Test::PixelAt(top_, 140, 60), 0u);
    EXPECT_EQ(Win32Test::PixelAt(top_, 139, 60), pattern(92, 14));

    const std::string path = ::testing::TempDir() + "druve_blit.png";
    ASSERT_TRUE(Win32Test::SaveScreenshot(child_, path));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> read(image.width * image.height);
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, read.data(), 0, nullptr));
    EXPECT_EQ(image.width, 100u);
    EXPECT_EQ(image.height, 80u);
    EXPECT_EQ(read[30 * 100 + 50], pattern(43, 14));
    std::remove(path.c_str());

    SelectObject(mem, old);
    EXPECT_TRUE(DeleteObject(dib));
    EXPECT_TRUE(DeleteDC(mem));
}

TEST_F(MemoryDisplay, TheSixSystemCursors) {
    const char* names[] = {IDC_ARROW, IDC_IBEAM, IDC_CROSS, IDC_WAIT, IDC_HAND, IDC_SIZEWE};
    for (const char* name : names) {
        HCURSOR c = LoadCursorA(nullptr, name);
        ASSERT_NE(c, nullptr);
        SetCursor(c);
        EXPECT_EQ(Win32Test::CurrentCursor(), reinterpret_cast<std::uintptr_t>(name));
    }
    EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(32600)), nullptr);
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}

TEST_F(MemoryDisplay, PopupMenusKeepTheirItemsAndAnswerWhatTheScriptChooses) {
    HMENU menu = CreatePopupMenu();
    ASSERT_NE(menu, nullptr);
    MENUINFO mi{sizeof(MENUINFO), MIM_MENUDATA, 0, 0, nullptr, 0, 0x1234};
    EXPECT_TRUE(SetMenuInfo(menu, &mi));
    struct {
        const char* text;
        UINT type, state, id;
    } items[] = {{"Copy", MFT_STRING, 0, 1},
                 {"&Paste", MFT_STRING, 0, 2},
                 {"A&&B", MFT_STRING, MFS_CHECKED, 3},
                 {"", MFT_SEPARATOR, 0, 0},
                 {"Gone", MFT_STRING, MFS_GRAYED, 5}};
    for (const auto& it : items) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
        info.fType = it.type;
        info.fState = it.state;
        info.wID = it.id;
        info.dwTypeData = const_cast<char*>(it.text);
        ASSERT_TRUE(InsertMenuItemA(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, &info));
    }
    EXPECT_EQ(GetMenuItemCount(menu), 5);

    std::vector<Win32Test::MenuItemView> shown;
    POINT at{};
    UINT answer = 2;
    Win32Test::SetMenuHook([&](const std::vector<Win32Test::MenuItemView>& v, POINT p) {
        shown = v;
        at = p;
        return answer;
    });
    POINT p{10, 20};
    ClientToScreen(child_, &p);
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, p.x, p.y, 0, child_, nullptr), 2);
    EXPECT_EQ(at.x, 150);
    EXPECT_EQ(at.y, 100);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[1].label, "Paste");
    EXPECT_EQ(shown[2].label, "A&B");
    EXPECT_TRUE(shown[2].checked);
    EXPECT_TRUE(shown[3].separator);
    EXPECT_TRUE(shown[4].grayed);
    answer = 5; // grayed: cannot be chosen
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, 0, 0, 0, child_, nullptr), 0);

    // Enabling the item through its state makes it choosable; deleting one shifts the rest.
    MENUITEMINFOA state{};
    state.cbSize = sizeof state;
    state.fMask = MIIM_STATE;
    ASSERT_TRUE(GetMenuItemInfoA(menu, 4, TRUE, &state));
    EXPECT_EQ(state.fState, MFS_GRAYED);
    state.fState &= ~MFS_GRAYED;
    ASSERT_TRUE(SetMenuItemInfoA(menu, 4, TRUE, &state));
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, 0, 0, 0, child_, nullptr), 5);
    EXPECT_TRUE(DeleteMenu(menu, 0, MF_BYPOSITION));
    EXPECT_FALSE(DeleteMenu(menu, 9, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(menu), 4);
    Win32Test::SetMenuHook(nullptr);
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, 0, 0, 0, child_, nullptr), 0);
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(DestroyMenu(menu));
    EXPECT_EQ(GetMenuItemCount(menu), -1);
}

// A drop target that reads the files of every drag event and answers copy.
class RecordingDropTarget final : public IDropTarget {
public:
    HRESULT QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    HRESULT DragEnter(IDataObject* data, DWORD keys, POINTL pt, DWORD* effect) override {
        events.push_back("enter");
        Read(data, keys, pt);
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT DragOver(DWORD, POINTL, DWORD* effect) override {
        events.push_back("over");
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT DragLeave() override {
        events.push_back("leave");
        return S_OK;
    }
    HRESULT Drop(IDataObject* data, DWORD keys, POINTL pt, DWORD* effect) override {
        events.push_back("drop");
        Read(data, keys, pt);
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }
    void Read(IDataObject* data, DWORD k, POINTL pt) {
        keys = k;
        point = pt;
        files.clear();
        IEnumFORMATETC* formats = nullptr;
        ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
        FORMATETC f;
        ULONG got = 0;
        ASSERT_EQ(formats->Next(1, &f, &got), S_OK);
        EXPECT_EQ(f.cfFormat, CF_HDROP);
        EXPECT_EQ(formats->Next(1, &f, &got), S_FALSE);
        formats->Release();
        FORMATETC want{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        ASSERT_EQ(data->GetData(&want, &medium), S_OK);
        // The locked address serves as the HDROP, as it does for the shell's lists.
        HDROP list = static_cast<HDROP>(GlobalLock(medium.hGlobal));
        const UINT n = DragQueryFileA(list, 0xFFFFFFFFu, nullptr, 0);
        for (UINT i = 0; i < n; ++i) {
            char path[1024];
            const UINT len = DragQueryFileA(list, i, path, sizeof path);
            EXPECT_EQ(len, DragQueryFileA(list, i, nullptr, 0));
            files.emplace_back(path);
        }
        GlobalUnlock(medium.hGlobal);
        ReleaseStgMedium(&medium);
        FORMATETC text{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        EXPECT_EQ(data->GetData(&text, &medium), DV_E_FORMATETC);
    }
    ULONG refs = 0;
    std::vector<std::string> events, files;
    DWORD keys = 0;
    POINTL point{};
};

TEST_F(MemoryDisplay, DroppedFilesReachTheNearestRegisteredTarget) {
    RecordingDropTarget target;
    EXPECT_EQ(RegisterDragDrop(child_, &target), CO_E_NOTINITIALIZED);
    EXPECT_EQ(OleInitialize(nullptr), S_OK);
    EXPECT_EQ(OleInitialize(nullptr), S_FALSE);
    ASSERT_EQ(RegisterDragDrop(child_, &target), S_OK);
    EXPECT_EQ(target.refs, 1u);
    EXPECT_EQ(RegisterDragDrop(child_, &target), DRAGDROP_E_ALREADYREGISTERED);
    void* helper = &target;
    EXPECT_EQ(CoCreateInstance(CLSID_DragDropHelper, nullptr, CLSCTX_INPROC_SERVER,
                               IID_IDropTargetHelper, &helper),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(helper, nullptr);

    // Onto a window inside the registered child, with Ctrl held.
    HWND inner = CreateWindowExA(0, "Plain", "", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, child_,
                                 nullptr, nullptr, nullptr);
    const std::vector<std::string> paths{"/tmp/a.DRVall", "/home/user/b c.DRVpr", "/x"};
    Win32Test::KeyDown(VK_CONTROL);
    EXPECT_EQ(Win32Test::DropFiles(inner, 5, 6, paths), DROPEFFECT_COPY);
    Win32Test::KeyUp(VK_CONTROL);
    EXPECT_EQ(target.events, (std::vector<std::string>{"enter", "over", "drop"}));
    EXPECT_EQ(target.files, paths);
    EXPECT_TRUE(target.keys & MK_CONTROL);
    EXPECT_EQ(target.point.x, 155); // 100 + 40 + 10 + 5
    EXPECT_EQ(target.point.y, 96);  // 50 + 30 + 10 + 6

    target.events.clear();
    Win32Test::DropFiles(child_, 1, 1, {"/y"}, false);
    EXPECT_EQ(target.events, (std::vector<std::string>{"enter", "over", "leave"}));
    EXPECT_EQ(Win32Test::DropFiles(top_, 1, 1, {"/z"}), DROPEFFECT_NONE); // nobody there

    EXPECT_EQ(RevokeDragDrop(child_), S_OK);
    EXPECT_EQ(target.refs, 0u);
    EXPECT_EQ(RevokeDragDrop(child_), DRAGDROP_E_NOTREGISTERED);
    // A window that goes releases its registration.
    ASSERT_EQ(RegisterDragDrop(inner, &target), S_OK);
    DestroyWindow(inner);
    EXPECT_EQ(target.refs, 0u);
    OleUninitialize();
    OleUninitialize();
}

TEST(DragQueryFile, CountsCopiesAndCutsPathsWithoutReadingPastTheList) {
    // A list whose last path lacks its zero: the count stops before it.
    const char paths[] = "one\0two\0thr";
    HGLOBAL h = GlobalAlloc(GHND, sizeof(DROPFILES) + sizeof paths - 1);
    auto* bytes = static_cast<char*>(GlobalLock(h));
    DROPFILES header{sizeof(DROPFILES), POINT{0, 0}, FALSE, FALSE};
    std::memcpy(bytes, &header, sizeof header);
    std::memcpy(bytes + sizeof header, "one\0two\0thr", sizeof paths - 1);
    GlobalUnlock(h);
    HDROP drop = reinterpret_cast<HDROP>(h); // the handle serves too
    EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0), 2u);
    char small[3];
    EXPECT_EQ(DragQueryFileA(drop, 1, small, sizeof small), 2u);
    EXPECT_STREQ(small, "tw");
    EXPECT_EQ(DragQueryFileA(drop, 2, small, sizeof small), 0u);
    EXPECT_EQ(DragQueryFileA(nullptr, 0, small, sizeof small), 0u);
    EXPECT_EQ(GlobalFree(h), nullptr);
    EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0), 0u); // freed: names nothing
    EXPECT_EQ(GlobalLock(h), nullptr);
}

} // namespace
