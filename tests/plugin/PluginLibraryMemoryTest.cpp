// The built plug-in library loaded and unloaded again and again in one
// process, as a host that scans and instantiates plug-ins does: dlopen, main,
// switch on, (the editor opened in a window of the host's, painted and
// closed), switch off, effClose, dlclose. What a round takes must come back:
// over the second half of twenty rounds the process may grow by less than
// 256 KB a round, and after dlclose nothing of the plug-in's own libraries
// stays mapped.
//
// Memory is measured, never time: the resident size (where no sanitizer
// keeps freed memory back; the test runs with one allocator arena, so that
// memory freed by a round's threads is not kept in arenas of their own) and
// the bytes the allocator hands out.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ProcessMemory.h"
#include "VstTestHost.h"
#include "XvfbServer.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using druve_test::AllocatedBytes;
using druve_test::GrowthPerRound;
using druve_test::MappedFiles;
using druve_test::ResidentBytes;
using druve_test::VstTestHost;

constexpr int kRounds = 20;
constexpr long kAllowedGrowthPerRound = 256 * 1024;

std::string PluginFileName() {
    const char* name = std::strrchr(DRUVE_PLUGIN_PATH, '/');
    return name ? name + 1 : DRUVE_PLUGIN_PATH;
}

// A top-level window of the host's on the test's X server, which the editor
// is opened in.
class HostWindow {
public:
    explicit HostWindow(const std::string& display) : m_x(XOpenDisplay(display.c_str())) {
        if (!m_x)
            return;
        m_window =
            XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), 0, 0, 900, 700, 0, 0, 0x00808080);
        XMapWindow(m_x, m_window);
        XSync(m_x, False);
    }
    ~HostWindow() {
        if (!m_x)
            return;
        XDestroyWindow(m_x, m_window);
        XCloseDisplay(m_x);
    }
    bool Made() const { return m_x != nullptr; }
    void* Id() const { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(m_window)); }

    // The editor's window inside this one, or 0.
    ::Window Embedded() {
        ::Window root, up, *children = nullptr;
        unsigned n = 0;
        XQueryTree(m_x, m_window, &root, &up, &children, &n);
        const ::Window w = n == 1 ? children[0] : 0;
        if (children)
            XFree(children);
        return w;
    }
    // True once the editor's window shows something other than the host's
    // grey or black.
    bool Painted() {
        const ::Window w = Embedded();
        XImage* img = w ? XGetImage(m_x, w, 5, 5, 1, 1, AllPlanes, ZPixmap) : nullptr;
        if (!img)
            return false;
        const unsigned long p = XGetPixel(img, 0, 0) & 0xFFFFFFu;
        XDestroyImage(img);
        return p != 0x808080 && p != 0;
    }

private:
    ::Display* m_x;
    ::Window m_window = 0;
};

struct Figures {
    std::vector<long> resident, allocated;
};

int gRoundsWithBackEnd = 0; // rounds that had the system MIDI back end loaded

// One host round: load, instantiate, switch on, the editor if a window is
// given, switch off, close, unload.
void Round(HostWindow* window) {
    VstTestHost host;
    ASSERT_TRUE(host.Load(DRUVE_PLUGIN_PATH)) << host.Error();
    AEffect* e = host.Instantiate();
    ASSERT_NE(e, nullptr);
    host.Start(e);
    host.Dispatch(e, effIdle);
    if (window) {
        ERect* rect = nullptr;
        EXPECT_EQ(host.Dispatch(e, effEditGetRect, 0, 0, &rect), 1);
        EXPECT_EQ(host.Dispatch(e, effEditOpen, 0, 0, window->Id()), 1);
        bool painted = false;
        for (int i = 0; i < 3000 && !painted; ++i) {
            host.Dispatch(e, effEditIdle);
            painted = window->Painted();
            if (!painted)
                usleep(10000);
        }
        EXPECT_TRUE(painted) << "the editor did not paint";
        // The connection's search lists the system's MIDI ports, which loads
        // their library: the round waits for it (five seconds at most).
        bool backEnd = false;
        for (int i = 0; i < 500 && !backEnd; ++i) {
            host.Dispatch(e, effEditIdle);
            backEnd = !MappedFiles({"libdruve-system-midi.so"}).empty();
            if (!backEnd)
                usleep(10000);
        }
        gRoundsWithBackEnd += backEnd;
        host.Dispatch(e, effEditClose);
        for (int i = 0; i < 1000 && window->Embedded() != 0; ++i) {
            host.Dispatch(e, effEditIdle);
            usleep(10000);
        }
        EXPECT_EQ(window->Embedded(), 0u) << "the editor window outlived effEditClose";
    }
    if (!window)
        gRoundsWithBackEnd += !MappedFiles({"libdruve-system-midi.so"}).empty();
    host.Close(e);
    host.Unload();
}

Figures Rounds(HostWindow* window) {
    gRoundsWithBackEnd = 0;
    Figures f;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        Round(window);
        if (::testing::Test::HasFatalFailure())
            break;
        f.resident.push_back(ResidentBytes());
        f.allocated.push_back(AllocatedBytes());
    }
    return f;
}

void Report(const char* what, const Figures& f) {
    std::printf("%s: resident %.1f MB after the first round, %.1f MB after the last\n", what,
                f.resident.front() / 1048576.0, f.resident.back() / 1048576.0);
    std::printf("%s: growth a round over the second half: resident %ld bytes, "
                "allocated %ld bytes\n",
                what, GrowthPerRound(f.resident), GrowthPerRound(f.allocated));
    std::printf("%s: rounds with the system MIDI back end loaded: %d\n", what, gRoundsWithBackEnd);
    std::printf("%s: resident after each round (KB):", what);
    for (long r : f.resident)
        std::printf(" %ld", r / 1024);
    std::printf("\n");
}

void ExpectReturned(const Figures& f) {
    ASSERT_EQ(f.resident.size(), static_cast<std::size_t>(kRounds));
    EXPECT_LT(GrowthPerRound(f.allocated), kAllowedGrowthPerRound)
        << "the allocator's bytes in use grow with every round";
    if (!druve_test::UnderSanitizer()) {
        EXPECT_LT(GrowthPerRound(f.resident), kAllowedGrowthPerRound)
            << "the resident size grows with every round";
    }
}

// Nothing of the plug-in's own stays mapped: the library, the system MIDI
// back end it loads, and the MIDI library that one pulled in. The JACK client
// library stays once used (it allocates at every load and never frees), and
// so does the ALSA library once the sequencer was used (it keeps the
// system's configuration for its life).
void ExpectUnmapped() {
    std::vector<std::string> names = {PluginFileName(), "libdruve-system-midi.so", "librtmidi.so"};
    if (access("/dev/snd/seq", R_OK | W_OK) != 0)
        names.push_back("libasound.so");
    const std::vector<std::string> left = MappedFiles(names);
    std::string list;
    for (const std::string& path : left)
        list += path + "\n";
    EXPECT_TRUE(left.empty()) << "still mapped after dlclose:\n" << list;
}

TEST(PluginLibraryMemory, LoadSwitchOnCloseUnloadReturnsItsMemory) {
    const Figures f = Rounds(nullptr);
    Report("without the editor", f);
    ExpectReturned(f);
    ExpectUnmapped();
}

TEST(PluginLibraryMemory, WithTheEditorReturnsItsMemory) {
    druve_test::XvfbServer server;
    if (!server.Start())
        GTEST_SKIP() << "Xvfb is not installed: the rounds with the editor are skipped";
    setenv("DISPLAY", server.Name().c_str(), 1);
    {
        HostWindow window(server.Name());
        ASSERT_TRUE(window.Made());
        const Figures f = Rounds(&window);
        Report("with the editor", f);
        ExpectReturned(f);
        EXPECT_GT(gRoundsWithBackEnd, 0) << "no round loaded the system MIDI back end";
        ExpectUnmapped();
    }
    unsetenv("DISPLAY");
}

} // namespace
