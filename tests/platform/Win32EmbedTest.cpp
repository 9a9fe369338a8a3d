// A window of ours inside a window of another client, as a host embeds the
// editor: it shows what is blitted into it and gets clicks and keys. On X11 the
// test starts its own Xvfb, makes the parent with plain Xlib, reads pixels
// back with XGetImage and sends input with XSendEvent and, where installed,
// xdotool. With DRUVE_TEST_DISPLAY=memory the same scenario runs on the memory
// display, inside a top-level window of ours.
#include <gtest/gtest.h>

#include "support/JoinedThread.h"
#include "support/MessagePump.h"
#include "support/XUserConnection.h"
#include "support/XdndSource.h"
#include "support/XvfbServer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "win32/Win32.h"

namespace {

constexpr int kW = 160, kH = 120; // the embedded window

std::uint32_t Pattern(int x, int y) {
    return 0xFF000000u | static_cast<std::uint32_t>(x * 3 % 256) << 16 |
           static_cast<std::uint32_t>(y * 2 % 256) << 8 | static_cast<std::uint32_t>((x + y) % 256);
}

struct Seen {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Seen> gSeen;
int gPaints = 0;

// Paints the pattern at every WM_PAINT, through a DIB section and BitBlt.
LRESULT EmbeddedProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        BITMAPINFO bi{};
        bi.bmiHeader =
            BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kW, -kH, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HDC mem = CreateCompatibleDC(dc);
        HBITMAP dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        auto* px = static_cast<std::uint32_t*>(bits);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                px[y * kW + x] = Pattern(x, y);
        HGDIOBJ old = SelectObject(mem, dib);
        BitBlt(dc, 0, 0, kW, kH, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteObject(dib);
        DeleteDC(mem);
        EndPaint(hwnd, &ps);
        ++gPaints;
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
        gSeen.push_back(Seen{msg, wParam, lParam});
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

// Services the queue until the condition holds; half a minute guards against a hang.
bool PumpUntil(const std::function<bool()>& done) {
    return druve_test::PumpMessagesUntil(done, 30000);
}

bool Has(UINT msg, WPARAM wParam) {
    for (const Seen& s : gSeen)
        if (s.msg == msg && s.wParam == wParam)
            return true;
    return false;
}

const Seen* Find(UINT msg) {
    for (const Seen& s : gSeen)
        if (s.msg == msg)
            return &s;
    return nullptr;
}

bool MemoryMode() {
    const char* v = std::getenv("DRUVE_TEST_DISPLAY");
    return v && std::strcmp(v, "memory") == 0;
}

// An Xvfb of our own; DRUVE_TEST_NO_SHM leaves shared memory out, for the
// plain image path. Start() also points DISPLAY at it.
class Xvfb {
public:
    Xvfb() : server_(Options()) {}
    bool Start() {
        if (!server_.Start())
            return false;
        setenv("DISPLAY", server_.Name().c_str(), 1);
        return true;
    }
    const std::string& Name() const { return server_.Name(); }

private:
    static druve_test::XvfbServer::Options Options() {
        druve_test::XvfbServer::Options o;
        o.withoutShm = std::getenv("DRUVE_TEST_NO_SHM") != nullptr;
        return o;
    }
    druve_test::XvfbServer server_;
};

class Embedding : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (MemoryMode()) {
            Win32Test::UseMemoryDisplay();
            return;
        }
        server_ = new Xvfb;
        if (!server_->Start()) {
            delete server_;
            server_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        Win32Test::CloseDisplay(); // before its server goes
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        if (!MemoryMode() && !server_)
            GTEST_SKIP() << "Xvfb is not installed: the X11 embedding test is skipped";
        WNDCLASSA wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = EmbeddedProc;
        wc.lpszClassName = "Embedded";
        ASSERT_NE(RegisterClassA(&wc), 0);
        gSeen.clear();
        gPaints = 0;
    }
    void TearDown() override {
        if (x_) {
            if (parent_)
                XDestroyWindow(x_, parent_);
            XCloseDisplay(x_);
        }
        UnregisterClassA("Embedded", nullptr);
    }

    // The window of another client that stands for the host's container.
    HWND MakeParent() {
        if (MemoryMode()) {
            return CreateWindowExA(0, "Static", "host", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300,
                                   nullptr, nullptr, nullptr, nullptr);
        }
        x_ = XOpenDisplay(server_->Name().c_str());
        if (!x_)
            return nullptr;
        parent_ = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 400, 300, 0, 0, 0x00808080);
        XMapWindow(x_, parent_);
        XSync(x_, False);
        return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(parent_));
    }

    // Our X11 window inside the parent (its only child).
    ::Window OurXWindow() {
        ::Window root, parent, *children = nullptr;
        unsigned n = 0;
        XQueryTree(x_, parent_, &root, &parent, &children, &n);
        const ::Window w = n == 1 ? children[0] : 0;
        if (children)
            XFree(children);
        return w;
    }

    std::uint32_t PixelOnScreen(HWND hwnd, int x, int y) {
        if (MemoryMode())
            return Win32Test::PixelAt(hwnd, x, y);
        XImage* img = XGetImage(x_, OurXWindow(), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!img)
            return 0;
        const std::uint32_t p = static_cast<std::uint32_t>(XGetPixel(img, 0, 0)) | 0xFF000000u;
        XDestroyImage(img);
        return p;
    }

    void SendButton(HWND hwnd, int x, int y, bool press, unsigned state) {
        if (MemoryMode()) {
            if (state & ShiftMask)
                press ? Win32Test::KeyDown(VK_SHIFT) : void();
            press ? Win32Test::MouseDown(hwnd, x, y) : Win32Test::MouseUp(hwnd, x, y);
            if (state & ShiftMask && !press)
                Win32Test::KeyUp(VK_SHIFT);
            return;
        }
        XEvent ev{};
        ev.xbutton.type = press ? ButtonPress : ButtonRelease;
        ev.xbutton.window = OurXWindow();
        ev.xbutton.root = DefaultRootWindow(x_);
        ev.xbutton.x = x;
        ev.xbutton.y = y;
        ev.xbutton.x_root = x + 20; // the child lies at (20, 10) of a parent at (0, 0)
        ev.xbutton.y_root = y + 10;
        ev.xbutton.button = Button1;
        ev.xbutton.state = state;
        ev.xbutton.same_screen = True;
        ev.xbutton.time = press ? 1000 : 1010;
        XSendEvent(x_, ev.xbutton.window, True, press ? ButtonPressMask : ButtonReleaseMask, &ev);
        XFlush(x_);
    }

    void SendKey(KeySym sym, bool press) {
        if (MemoryMode()) {
            press ? Win32Test::KeyDown(static_cast<UINT>(std::toupper(static_cast<int>(sym))))
                  : Win32Test::KeyUp(static_cast<UINT>(std::toupper(static_cast<int>(sym))));
            return;
        }
        XEvent ev{};
        ev.xkey.type = press ? KeyPress : KeyRelease;
        ev.xkey.window = OurXWindow();
        ev.xkey.root = DefaultRootWindow(x_);
        ev.xkey.keycode = XKeysymToKeycode(x_, sym);
        ev.xkey.same_screen = True;
        XSendEvent(x_, ev.xkey.window, True, press ? KeyPressMask : KeyReleaseMask, &ev);
        XFlush(x_);
    }

    // Waits for the menu's window (the override-redirect child of the root) and
    // clicks its second line, as the user would, on a connection of its own
    // (windows of ours may go while it looks).
    void ChooseSecondMenuLine() {
        ::Display* d = druve_test::OpenUserConnection(server_->Name());
        ASSERT_NE(d, nullptr);
        ::Window menuWindow = 0;
        // The bound only guards against a hang: the menu may come late on a busy machine.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!menuWindow && std::chrono::steady_clock::now() < end) {
            ::Window root, parent, *children = nullptr;
            unsigned n = 0;
            XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n);
            for (unsigned c = 0; c < n; ++c) {
                XWindowAttributes wa;
                if (XGetWindowAttributes(d, children[c], &wa) && wa.override_redirect &&
                    wa.map_state == IsViewable)
                    menuWindow = children[c];
            }
            if (children)
                XFree(children);
            if (!menuWindow)
                usleep(10000);
        }
        ASSERT_NE(menuWindow, 0u);
        XWindowAttributes wa{};
        XGetWindowAttributes(d, menuWindow, &wa);
        const int lineY = wa.height / 3 + wa.height / 6; // the middle of three lines
        for (int type : {MotionNotify, ButtonPress, ButtonRelease}) {
            XEvent ev{};
            ev.type = type;
            ev.xbutton.window = menuWindow;
            ev.xbutton.x = 20;
            ev.xbutton.y = lineY;
            ev.xbutton.button = Button1;
            ev.xbutton.same_screen = True;
            XSendEvent(d, menuWindow, False,
                       type == MotionNotify  ? PointerMotionMask
                       : type == ButtonPress ? ButtonPressMask
                                             : ButtonReleaseMask,
                       &ev);
        }
        druve_test::CloseUserConnection(d);
    }

    // Waits for the top-level window with that title, then presses a key in it
    // or clicks the n-th of its buttons (a row at the bottom right, 80 x 24
    // with 10 between), on a connection of its own.
    void AnswerBox(const char* title, KeySym key, int button, const std::function<void()>& found) {
        ::Display* d = druve_test::OpenUserConnection(server_->Name());
        ASSERT_NE(d, nullptr);
        ::Window box = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!box && std::chrono::steady_clock::now() < end) {
            ::Window root, parent, *children = nullptr;
            unsigned n = 0;
            XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n);
            for (unsigned c = 0; c < n && !box; ++c) {
                char* name = nullptr;
                XWindowAttributes wa;
                if (XFetchName(d, children[c], &name) && name) {
                    if (std::strcmp(name, title) == 0 &&
                        XGetWindowAttributes(d, children[c], &wa) && wa.map_state == IsViewable)
                        box = children[c];
                    XFree(name);
                }
            }
            if (children)
                XFree(children);
            if (!box)
                usleep(10000);
        }
        ASSERT_NE(box, 0u);
        found();
        usleep(50000); // mapped and drawn
        XWindowAttributes wa{};
        XGetWindowAttributes(d, box, &wa);
        if (button < 0) {
            XEvent ev{};
            ev.xkey.type = KeyPress;
            ev.xkey.window = box;
            ev.xkey.keycode = XKeysymToKeycode(d, key);
            ev.xkey.same_screen = True;
            XSendEvent(d, box, False, KeyPressMask, &ev);
        } else {
            // Two buttons: the second ends 10 from the right edge.
            const int x = wa.width - 10 - 40 - (1 - button) * 90;
            const int y = wa.height - 12 - 12;
            for (int type : {ButtonPress, ButtonRelease}) {
                XEvent ev{};
                ev.xbutton.type = type;
                ev.xbutton.window = box;
                ev.xbutton.x = x;
                ev.xbutton.y = y;
                ev.xbutton.button = Button1;
                ev.xbutton.same_screen = True;
                XSendEvent(d, box, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
                           &ev);
            }
        }
        druve_test::CloseUserConnection(d);
    }

    static Xvfb* server_;
    ::Display* x_ = nullptr;
    ::Window parent_ = 0;
};

Xvfb* Embedding::server_ = nullptr;

// Records the files of a drop.
class FileDropTarget final : public IDropTarget {
public:
    HRESULT QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    HRESULT DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) override {
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT DragOver(DWORD, POINTL, DWORD* effect) override {
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT DragLeave() override { return S_OK; }
    HRESULT Drop(IDataObject* data, DWORD, POINTL pt, DWORD* effect) override {
        FORMATETC want{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        if (data->GetData(&want, &medium) == S_OK) {
            HDROP list = static_cast<HDROP>(GlobalLock(medium.hGlobal));
            const UINT n = DragQueryFileA(list, 0xFFFFFFFFu, nullptr, 0);
            for (UINT i = 0; i < n; ++i) {
                char path[1024];
                DragQueryFileA(list, i, path, sizeof path);
                files.emplace_back(path);
            }
            GlobalUnlock(medium.hGlobal);
            ReleaseStgMedium(&medium);
        }
        point = pt;
        dropped = true;
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }
    ULONG refs = 0;
    bool dropped = false;
    std::vector<std::string> files;
    POINTL point{};
};

// The host destroys its container, and our window with it, and we destroy
// ours before reading the news: the error the server answers stays with our
// connection; none reaches the process's X error handler, whose default ends
// the host.
int gProcessErrors = 0;
int CountProcessError(Display*, XErrorEvent*) {
    ++gProcessErrors;
    return 0;
}

TEST_F(Embedding, AWindowGoneWithItsParentIsDestroyedWithoutAnErrorInTheHost) {
    if (MemoryMode())
        GTEST_SKIP() << "X11 only";
    HWND host = MakeParent();
    ASSERT_NE(host, nullptr);
    HWND editor = CreateWindowExA(0, "Embedded", "", WS_CHILD | WS_VISIBLE, 20, 10, kW, kH, host,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(OurXWindow(), 0u);
    const XErrorHandler previous = XSetErrorHandler(CountProcessError);
    gProcessErrors = 0;
    XDestroyWindow(x_, parent_);
    XSync(x_, False);
    parent_ = 0;
    // No message pumped: our side has not seen the destruction yet.
    EXPECT_TRUE(DestroyWindow(editor));
    // A round trip on our connection brings the server's answer in.
    RECT gone;
    EXPECT_FALSE(GetClientRect(host, &gone));
    XSetErrorHandler(previous);
    EXPECT_EQ(gProcessErrors, 0);
}

// An error of an earlier request of ours (a move of a window the host has
// just destroyed, and ours with it) arrives while a later call waits for the
// server: it belongs to that request, and each call that checks for errors
// still succeeds.
TEST_F(Embedding, ALateErrorOfAnEarlierRequestFailsNoLaterCall) {
    if (MemoryMode())
        GTEST_SKIP() << "X11 only";
    HWND host = MakeParent();
    ASSERT_NE(host, nullptr);
    // The host's window as a window manager and another copy of a program
    // see it: a class to be found by, and minimised.
    XClassHint hint{const_cast<char*>("druvehost"), const_cast<char*>("DruveTestHost")};
    XSetClassHint(x_, parent_, &hint);
    const Atom wmState = XInternAtom(x_, "WM_STATE", False);
    const long iconic[2] = {IconicState, 0};
    XChangeProperty(x_, parent_, wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(iconic), 2);
    XSync(x_, False);
    HWND editor = CreateWindowExA(0, "Embedded", "", WS_CHILD | WS_VISIBLE, 20, 10, kW, kH, host,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(editor, nullptr);
    const XErrorHandler previous = XSetErrorHandler(CountProcessError);
    gProcessErrors = 0;

    // A window of ours in another window of the host's, which the host
    // destroys; our side moves it before it has read the news, and the
    // server's answer is left unread.
    auto requestThatFails = [&]() -> HWND {
        const ::Window doomed =
            XCreateSimpleWindow(x_, DefaultRootWindow(x_), 500, 0, 200, 200, 0, 0, 0);
        XMapWindow(x_, doomed);
        XSync(x_, False);
        HWND child = CreateWindowExA(0, "Embedded", "", WS_CHILD | WS_VISIBLE, 0, 0, kW, kH,
                                     reinterpret_cast<HWND>(static_cast<std::uintptr_t>(doomed)),
                                     nullptr, nullptr, nullptr);
        XDestroyWindow(x_, doomed);
        XSync(x_, False);
        if (child)
            SetWindowPos(child, nullptr, 5, 5, kW, kH, SWP_NOZORDER);
        return child;
    };

    struct Call {
        const char* name;
        std::function<bool()> succeeds;
    };
    const std::vector<Call> calls = {
        {"a child window made in the host's window",
         [&] {
             HWND w = CreateWindowExA(0, "Embedded", "", WS_CHILD, 0, 0, kW, kH, host, nullptr,
                                      nullptr, nullptr);
             return w && DestroyWindow(w);
         }},
        {"a top-level window made",
         [&] {
             HWND w = CreateWindowExA(0, "Embedded", "top", WS_OVERLAPPED, 0, 0, kW, kH, nullptr,
                                      nullptr, nullptr, nullptr);
             const bool made = w && GetX11WindowId(w) != 0; // its X window, made now
             return w && DestroyWindow(w) && made;
         }},
        {"a top-level window owned through the editor belongs to the host's window",
         [&] {
             HWND w = CreateWindowExA(0, "Embedded", "owned", WS_OVERLAPPED, 0, 0, kW, kH, editor,
                                      nullptr, nullptr, nullptr);
             ::Window transientFor = 0;
             const ::Window ours = w ? static_cast<::Window>(GetX11WindowId(w)) : 0;
             const bool ok =
                 ours && XGetTransientForHint(x_, ours, &transientFor) && transientFor == parent_;
             return w && DestroyWindow(w) && ok;
         }},
        {"the size of the host's window read",
         [&] {
             RECT r{};
             return GetClientRect(host, &r) && r.right == 400 && r.bottom == 300;
         }},
        {"the host's window resized",
         [&] { return SetWindowPos(host, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER); }},
        {"the host's window found by its class",
         [&] { return FindWindowA("DruveTestHost", nullptr) == host; }},
        {"the host's window brought to the front", [&] { return SetForegroundWindow(host); }},
        {"the host's window seen minimised", [&] { return IsIconic(host); }},
    };
    for (const Call& call : calls) {
        SCOPED_TRACE(call.name);
        EXPECT_TRUE(call.succeeds()) << "without an error pending";
        HWND child = requestThatFails();
        ASSERT_NE(child, nullptr);
        EXPECT_TRUE(call.succeeds()) << "with an error of an earlier request pending";
        // The layer reads the news: our window went with its parent.
        ASSERT_TRUE(PumpUntil([&] { return !IsWindow(child); }));
    }
    XSetErrorHandler(previous);
    EXPECT_EQ(gProcessErrors, 0);
}

TEST_F(Embedding, AChildOfAForeignWindowShowsItsBlitAndGetsClicksAndKeys) {
    EXPECT_EQ(Win32Test::DisplayIsX11(), !MemoryMode());
    HWND host = MakeParent();
    ASSERT_NE(host, nullptr);
    HWND editor = CreateWindowExA(0, "Embedded", "", WS_CHILD | WS_VISIBLE, 20, 10, kW, kH, host,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(GetParent(editor), host);
    if (!MemoryMode()) {
        ASSERT_NE(OurXWindow(), 0u);
        RECT hostRect;
        ASSERT_TRUE(GetClientRect(host, &hostRect)); // a foreign window's size is known
        EXPECT_EQ(hostRect.right, 400);
    }

    // Shown and exposed: painted, and the pixels on screen are the pattern.
    ASSERT_TRUE(PumpUntil([] { return gPaints > 0; }));
    ASSERT_TRUE(PumpUntil(
        [&] { return PixelOnScreen(editor, kW - 1, kH - 1) == Pattern(kW - 1, kH - 1); }));
    for (int y = 0; y < kH; y += 7)
        for (int x = 0; x < kW; x += 5)
            ASSERT_EQ(PixelOnScreen(editor, x, y), Pattern(x, y)) << x << "," << y;

    // A click with Shift held arrives in client coordinates with MK_SHIFT.
    SendButton(editor, 30, 40, true, ShiftMask);
    SendButton(editor, 30, 40, false, ShiftMask);
    ASSERT_TRUE(PumpUntil([] { return Find(WM_LBUTTONUP) != nullptr; }));
    const Seen* down = Find(WM_LBUTTONDOWN);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->wParam, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(down->lParam, MAKELPARAM(30, 40));

    // Another thread repaints straight to the window while this one reads
    // input, as the editor's idle thread does.
    std::atomic<bool> painted{false};
    druve_test::JoinedThread painter([editor, &painted] {
        for (int i = 0; i < 20; ++i) {
            HDC dc = GetDC(editor);
            BITMAPINFO bi{};
            bi.bmiHeader =
                BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 8, -8, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
            void* bits = nullptr;
            HDC mem = CreateCompatibleDC(dc);
            HBITMAP dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
            std::fill_n(static_cast<std::uint32_t*>(bits), 64,
                        0xFF00FF00u | static_cast<std::uint32_t>(i));
            HGDIOBJ old = SelectObject(mem, dib);
            BitBlt(dc, 100, 100, 8, 8, mem, 0, 0, SRCCOPY);
            SelectObject(mem, old);
            DeleteObject(dib);
            DeleteDC(mem);
            ReleaseDC(editor, dc);
        }
        painted = true;
    });
    const bool done = PumpUntil([&] { return painted.load(); });
    painter.join();
    ASSERT_TRUE(done);
    ASSERT_TRUE(PumpUntil([&] { return PixelOnScreen(editor, 104, 104) == 0xFF00FF13u; }));
    EXPECT_EQ(PixelOnScreen(editor, 99, 99), Pattern(99, 99));

    // A key goes to the focus window with its character.
    SetFocus(editor);
    SendKey(XK_a, true);
    SendKey(XK_a, false);
    ASSERT_TRUE(PumpUntil([] { return Find(WM_KEYUP) != nullptr; }));
    EXPECT_TRUE(Has(WM_KEYDOWN, 'A'));
    EXPECT_TRUE(Has(WM_CHAR, 'a'));

    // Real input through the server, where xdotool is installed.
    if (!MemoryMode() && access("/usr/bin/xdotool", X_OK) == 0) {
        gSeen.clear();
        const std::string cmd = "DISPLAY=" + server_->Name() +
                                " /usr/bin/xdotool mousemove --window " +
                                std::to_string(OurXWindow()) + " 50 60 click 1 key b";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        ASSERT_TRUE(PumpUntil([] { return Find(WM_LBUTTONUP) && Has(WM_CHAR, 'b'); }));
        EXPECT_EQ(Find(WM_LBUTTONDOWN)->lParam, MAKELPARAM(50, 60));
    }

    // A popup menu at a point of the window: on X11 a window of the layer's own
    // that the pointer chooses from, on the memory display the script.
    HMENU menu = CreatePopupMenu();
    const char* labels[] = {"One", "Two", "Three"};
    for (UINT i = 0; i < 3; ++i) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_STRING;
        info.wID = 10 + i;
        info.dwTypeData = const_cast<char*>(labels[i]);
        InsertMenuItemA(menu, i, TRUE, &info);
    }
    Win32Test::SetMenuHook([](const std::vector<Win32Test::MenuItemView>&, POINT) { return 11u; });
    druve_test::JoinedThread chooser;
    if (!MemoryMode())
        chooser = druve_test::JoinedThread([this] { ChooseSecondMenuLine(); });
    POINT at{5, 5};
    ClientToScreen(editor, &at);
    const BOOL chosen =
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, 0, editor, nullptr);
    if (chooser.joinable())
        chooser.join();
    EXPECT_EQ(chosen, 11);
    DestroyMenu(menu);
    Win32Test::SetMenuHook(nullptr);

    // Message boxes: on X11 windows of the layer's own, answered here with
    // Escape and with a click on the second button; their owner is disabled
    // while they are open.
    if (!MemoryMode()) {
        bool ownerEnabled = true;
        druve_test::JoinedThread user([&] {
            AnswerBox("Question", XK_Escape, -1,
                      [&] { ownerEnabled = IsWindowEnabled(editor) != FALSE; });
            AnswerBox("Really?", 0, 1, [] {});
        });
        const int first =
            MessageBoxA(editor, "Load the file?\nIt replaces the sounds.", "Question", MB_OKCANCEL);
        const int second = MessageBoxA(editor, "Really?", "Really?", MB_YESNO | MB_ICONQUESTION);
        user.join();
        EXPECT_EQ(first, IDCANCEL);
        EXPECT_EQ(second, IDNO);
        EXPECT_FALSE(ownerEnabled);
        EXPECT_TRUE(IsWindowEnabled(editor));
    }

    // Files dragged from a file manager onto the window reach its drop target.
    OleInitialize(nullptr);
    FileDropTarget dropTarget;
    ASSERT_EQ(RegisterDragDrop(editor, &dropTarget), S_OK);
    const std::vector<std::string> files{"/tmp/My Sounds.DRVall", "/tmp/b.DRVpr"};
    if (MemoryMode()) {
        EXPECT_EQ(Win32Test::DropFiles(editor, 30, 40, files), DROPEFFECT_COPY);
    } else {
        bool accepted = false;
        druve_test::JoinedThread manager([&] {
            accepted =
                druve_test::DragFilesWithXdnd(server_->Name(), OurXWindow(), 50, 50,
                                              "# two files\r\nfile:///tmp/My%20Sounds.DRVall\r\n"
                                              "file://localhost/tmp/b.DRVpr\r\nhttp://x/y\r\n");
        });
        const bool done = PumpUntil([&] { return dropTarget.dropped; });
        manager.join();
        ASSERT_TRUE(done);
        EXPECT_TRUE(accepted);
    }
    EXPECT_EQ(dropTarget.files, files);
    EXPECT_EQ(dropTarget.point.x, 50);
    EXPECT_EQ(dropTarget.point.y, 50);
    RevokeDragDrop(editor);
    OleUninitialize();

    // The host destroys its container: our window goes with it.
    if (MemoryMode()) {
        DestroyWindow(host);
    } else {
        XDestroyWindow(x_, parent_);
        XSync(x_, False);
        parent_ = 0;
    }
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(editor); }));
    EXPECT_EQ(Win32Test::WindowCount(), 0u);
}

} // namespace
