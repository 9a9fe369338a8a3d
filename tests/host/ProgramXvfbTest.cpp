// The standalone program on an X server of the test's own (Xvfb): it starts,
// shows its window at the editor's size, a second copy only activates the
// first and exits, and the window manager's close (WM_DELETE_WINDOW) ends the
// program cleanly with exit code 0. A lost X connection ends it too, and the
// next start is not blocked by it.
#include <gtest/gtest.h>

#include "ProgramUnderTest.h"

// Xlib after GoogleTest: its macros would clash with GoogleTest's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <string>
#include <strings.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using druve_test::CloseAsWindowManager;
using druve_test::StartProgram;
using druve_test::WaitExit;
using druve_test::WaitExitOrKill;
using druve_test::WaitForEditorChild;
using druve_test::WaitForMappedWindow;
using Xvfb = druve_test::ProgramXvfb;

int FindWindows(Display* dpy, Window* first) {
    return druve_test::FindProgramWindows(dpy, first);
}

TEST(StandaloneProgram, StartsShowsItsWindowAllowsOneCopyAndClosesCleanly) {
    Xvfb server;
    if (!server.Start())
        GTEST_SKIP() << "Xvfb is not installed: the standalone program's X11 test is skipped";
    Display* dpy = XOpenDisplay(server.Name().c_str());
    ASSERT_NE(dpy, nullptr);

    const pid_t first = StartProgram(server.Name());
    Window window = 0;
    ASSERT_TRUE(WaitForMappedWindow(dpy, &window, 60)) << "the program shows no window";
    XWindowAttributes wa;
    ASSERT_TRUE(XGetWindowAttributes(dpy, window, &wa));
    // The window takes the size of the plug-in's editor.
    EXPECT_EQ(wa.width, 822);
    EXPECT_EQ(wa.height, 600);
    // The plug-in's editor lives inside it: a child window of the editor's
    // size, made by the plug-in's own connection once the program opened it.
    EXPECT_TRUE(WaitForEditorChild(dpy, window, 30)) << "the plug-in's editor is not in the window";
    char* name = nullptr;
    ASSERT_TRUE(XFetchName(dpy, window, &name));
    EXPECT_STREQ(name, "DRUVE Editor");
    XFree(name);
    // The desktop gets the program's big and small icons (_NET_WM_ICON:
    // width, height and pixels of each, largest first).
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        ASSERT_EQ(XGetWindowProperty(dpy, window, XInternAtom(dpy, "_NET_WM_ICON", False), 0,
                                     1 << 16, False, XA_CARDINAL, &type, &format, &count, &after,
                                     &data),
                  Success);
        ASSERT_NE(data, nullptr) << "the window has no icon";
        EXPECT_EQ(format, 32);
        const long* values = reinterpret_cast<const long*>(data);
        std::vector<std::pair<long, long>> sizes;
        for (unsigned long i = 0; i + 1 < count;) {
            sizes.push_back({values[i], values[i + 1]});
            i += 2 + static_cast<unsigned long>(values[i] * values[i + 1]);
        }
        XFree(data);
        EXPECT_EQ(sizes, (std::vector<std::pair<long, long>>{{32, 32}, {16, 16}}));
    }
    // The window cannot be resized: its minimum and maximum sizes are its size.
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(dpy, window, &hints, &supplied));
    EXPECT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize));
    EXPECT_EQ(hints.max_width, 822);
    EXPECT_EQ(hints.min_height, 600);

    // A second copy finds the first, brings it forward and ends without a window.
    const pid_t second = StartProgram(server.Name());
    EXPECT_EQ(WaitExit(second, 30), 0);
    EXPECT_EQ(FindWindows(dpy, nullptr), 1);
    EXPECT_EQ(WaitExit(first, 0), -1) << "the first copy still runs";

    // The window manager's close.
    CloseAsWindowManager(dpy, window);
    const int status = WaitExit(first, 30);
    if (status == -1) {
        kill(first, SIGKILL);
        waitpid(first, nullptr, 0);
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(FindWindows(dpy, nullptr), 0);
    XCloseDisplay(dpy);
}

// The window's pixels as a PNG file; false when they cannot be had.
bool SaveWindowPng(Display* dpy, Window window, int width, int height, const std::string& path) {
    XImage* image = XGetImage(dpy, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            unsigned char* out = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            out[0] = static_cast<unsigned char>(p >> 16);
            out[1] = static_cast<unsigned char>(p >> 8);
            out[2] = static_cast<unsigned char>(p);
        }
    XDestroyImage(image);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_RGB;
    const bool ok =
        png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), width * 3, nullptr) != 0;
    png_image_free(&png);
    return ok;
}

unsigned long WindowPixel(Display* dpy, Window window, int x, int y) {
    XImage* image = XGetImage(dpy, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const unsigned long p = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return p;
}

// The program shows the plug-in's root screen: its fixed controls are drawn
// (the Combination mode switch lit beside the Program switch), and the test
// keeps a PNG of the window.
TEST(StandaloneProgram, ShowsTheEditorsRootScreen) {
    Xvfb server;
    if (!server.Start())
        GTEST_SKIP() << "Xvfb is not installed: the standalone program's X11 test is skipped";
    Display* dpy = XOpenDisplay(server.Name().c_str());
    ASSERT_NE(dpy, nullptr);
    const pid_t program = StartProgram(server.Name());
    Window window = 0;
    ASSERT_TRUE(WaitForMappedWindow(dpy, &window, 60)) << "the program shows no window";
    ASSERT_TRUE(WaitForEditorChild(dpy, window, 30)) << "the plug-in's editor is not in the window";
    // Lit Combination switch (181, 25) against the unlit Program switch (149, 25).
    bool drawn = false;
    for (int i = 0; i < 600 && !drawn; ++i) {
        const unsigned long lit = WindowPixel(dpy, window, 194, 35);
        const unsigned long unlit = WindowPixel(dpy, window, 162, 35);
        drawn = lit != unlit && lit != 0 && unlit != 0;
        if (!drawn)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(drawn) << "the root screen's controls were not drawn";
    const std::string path = ::testing::TempDir() + "standalone_root_screen.png";
    EXPECT_TRUE(SaveWindowPng(dpy, window, 822, 600, path));
    std::printf("screenshot: %s\n", path.c_str());

    CloseAsWindowManager(dpy, window);
    const int status = WaitExit(program, 30);
    if (status == -1) {
        kill(program, SIGKILL);
        waitpid(program, nullptr, 0);
    }
    EXPECT_EQ(status, 0);
    XCloseDisplay(dpy);
}

// Windows of a program that just lost its connection go while the test looks
// at them: their errors are expected, not fatal.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// The X server ends the program's connection, as `xdotool windowkill` or a
// window manager's kill does: the program ends (it never hangs in its exit),
// and a new copy starts, shows its window and closes normally.
TEST(StandaloneProgram, ALostConnectionEndsTheProgramAndTheNextStartRuns) {
    Xvfb server;
    if (!server.Start())
        GTEST_SKIP() << "Xvfb is not installed: the standalone program's X11 test is skipped";
    Display* dpy = XOpenDisplay(server.Name().c_str());
    ASSERT_NE(dpy, nullptr);

    XErrorHandler previous = XSetErrorHandler(IgnoreXError);
    const pid_t first = StartProgram(server.Name());
    Window window = 0;
    if (!WaitForMappedWindow(dpy, &window, 60)) {
        WaitExitOrKill(first, 0);
        FAIL() << "the program shows no window";
    }
    XKillClient(dpy, window);
    XSync(dpy, False);
    EXPECT_EQ(WaitExitOrKill(first, 30), 0) << "-1: the program hangs after losing its connection";

    const pid_t next = StartProgram(server.Name());
    window = 0;
    const bool shown = WaitForMappedWindow(dpy, &window, 60);
    EXPECT_TRUE(shown) << "the next start shows no window";
    CloseAsWindowManager(dpy, window);
    EXPECT_EQ(WaitExitOrKill(next, shown ? 30 : 0), shown ? 0 : -1);
    XSetErrorHandler(previous);
    XCloseDisplay(dpy);
}

// The X server itself goes away under the program.
TEST(StandaloneProgram, AServerThatGoesEndsTheProgram) {
    auto server = std::make_unique<Xvfb>();
    if (!server->Start())
        GTEST_SKIP() << "Xvfb is not installed: the standalone program's X11 test is skipped";
    Display* dpy = XOpenDisplay(server->Name().c_str());
    ASSERT_NE(dpy, nullptr);
    const pid_t pid = StartProgram(server->Name());
    Window window = 0;
    const bool shown = WaitForMappedWindow(dpy, &window, 60);
    XCloseDisplay(dpy);
    server.reset();
    EXPECT_TRUE(shown) << "the program shows no window";
    EXPECT_EQ(WaitExitOrKill(pid, 30), 0) << "-1: the program hangs after its server went";
}

} // namespace
