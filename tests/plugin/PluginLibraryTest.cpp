// The built plug-in library, loaded with dlopen and driven through "main" and
// the record only, as a host drives it.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "ProcessThreads.h"
#include "VstTestHost.h"
#include "XvfbServer.h"

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define DRUVE_TSAN 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define DRUVE_TSAN 1
#endif

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using druve_test::VstTestHost;

// The plug-in's own threads: every thread it starts carries a name that
// begins with "druve-" (the host's threads and the test's are not counted).
int PluginThreads(const char* prefix = "druve-") {
    return druve_test::ThreadsStartingWith(prefix);
}

// A joined thread may still be on its way out of the system for a moment
// (longer on a loaded machine): the count is given up to ten seconds to settle.
int PluginThreadsSettled(int expected, const char* prefix = "druve-") {
    int n = PluginThreads(prefix);
    for (int i = 0; i < 1000 && n != expected; ++i) {
        usleep(10000);
        n = PluginThreads(prefix);
    }
    return n;
}

// True while the library file is mapped into the process.
bool LibraryMapped() {
    const char* path = DRUVE_PLUGIN_PATH;
    const char* name = std::strrchr(path, '/');
    name = name ? name + 1 : path;
    bool found = false;
    if (FILE* f = std::fopen("/proc/self/maps", "r")) {
        char line[4096];
        while (!found && std::fgets(line, sizeof line, f))
            found = std::strstr(line, name) != nullptr;
        std::fclose(f);
    }
    return found;
}

class PluginLibrary : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.Load(DRUVE_PLUGIN_PATH)) << host.Error(); }
    VstTestHost host;
};

TEST_F(PluginLibrary, RecordAndIdentity) {
    AEffect* e = host.Instantiate();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->magic, kEffectMagic);
    EXPECT_EQ(e->numPrograms, 128);
    EXPECT_EQ(e->numParams, 8);
    EXPECT_EQ(e->numInputs, 0);
    EXPECT_EQ(e->numOutputs, 2);
    EXPECT_EQ(e->flags, effFlagsHasEditor | effFlagsIsSynth | effFlagsCanMono |
                            effFlagsCanReplacing | effFlagsProgramChunks);
    EXPECT_EQ(e->uniqueID, VstFourCharCode('P', 'D', 'R', 'V'));
    EXPECT_NE(e->processReplacing, nullptr);
    host.Start(e);
    EXPECT_EQ(host.DispatchText(e, effGetEffectName), "DRUVE Plug-In Editor");
    EXPECT_EQ(host.DispatchText(e, effGetVendorString), "PELK");
    EXPECT_EQ(host.DispatchText(e, effGetProductString), "DRUVE Plug-In Editor");
    EXPECT_EQ(host.Dispatch(e, effGetVendorVersion), 0x01010000);
    EXPECT_EQ(host.Dispatch(e, effGetPlugCategory), kPlugCategSynth);
    EXPECT_EQ(host.Dispatch(e, effGetVstVersion), 2400);
    EXPECT_EQ(host.Dispatch(e, effIdentify), VstFourCharCode('N', 'v', 'E', 'f'));
    char can[] = "receiveVstMidiEvent";
    char prefix[] = "receiveVstMidi";
    char longer[] = "receiveVstMidiEvents";
    EXPECT_EQ(host.Dispatch(e, effCanDo, 0, 0, can), 1);
    EXPECT_EQ(host.Dispatch(e, effCanDo, 0, 0, prefix), 0);
    EXPECT_EQ(host.Dispatch(e, effCanDo, 0, 0, longer), 0);
    EXPECT_EQ(host.Dispatch(e, effCanDo, 0, 0, nullptr), 0);
    VstPinProperties pin{};
    EXPECT_EQ(host.Dispatch(e, effGetOutputProperties, 1, 0, &pin), 1);
    EXPECT_EQ(host.Dispatch(e, effGetOutputProperties, 2, 0, &pin), 0);
    EXPECT_EQ(host.Dispatch(e, effGetInputProperties, 0, 0, &pin), 0);
    // The editor's rectangle is the background image's.
    ERect* rect = nullptr;
    EXPECT_EQ(host.Dispatch(e, effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->bottom, 600);
    EXPECT_EQ(rect->right, 822);
    // Switching on asked the host for MIDI.
    EXPECT_EQ(host.CountCalls(audioMasterWantMidi), 1);
    host.Close(e);
}

TEST_F(PluginLibrary, StandaloneHostIsRecognised) {
    host.productString = "DRUVE Editor";
    AEffect* e = host.Instantiate();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(host.DispatchText(e, effGetProductString), "DRUVE Editor");
    host.Close(e);
}

TEST_F(PluginLibrary, HostVersionZeroIsRefused) {
    host.masterVersion = 0;
    EXPECT_EQ(host.Instantiate(), nullptr);
    host.masterVersion = 2400;
    AEffect* e = host.Instantiate();
    ASSERT_NE(e, nullptr);
    host.Close(e);
}

TEST_F(PluginLibrary, OneInstancePerMachine) {
    AEffect* first = host.Instantiate();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(host.Instantiate(), nullptr);
    host.Close(first);
    AEffect* again = host.Instantiate();
    ASSERT_NE(again, nullptr);
    host.Close(again);
}

TEST_F(PluginLibrary, MainLeavesTheLocaleAndCloseJoinsItsThreads) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    AEffect* e = host.Instantiate();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
    // A host's scan starts no thread; switching the plug-in on does.
    EXPECT_EQ(PluginThreads(), 0);
    host.Start(e);
    EXPECT_EQ(PluginThreads("druve-midi"), 1);
    host.ProcessBlock(e, 441);
    host.Close(e);
    EXPECT_EQ(PluginThreadsSettled(0), 0);
    // The library unloads and loads again.
    host.Unload();
    ASSERT_TRUE(host.Load(DRUVE_PLUGIN_PATH)) << host.Error();
    AEffect* again = host.Instantiate();
    ASSERT_NE(again, nullptr);
    host.Close(again);
    EXPECT_EQ(PluginThreadsSettled(0), 0);
}

TEST_F(PluginLibrary, EditorOpensIdlesClosesAndEndsWithThePlugin) {
    AEffect* e = host.Instantiate();
    ASSERT_NE(e, nullptr);
    host.Start(e);
    host.Dispatch(e, effIdle); // the connect event has run
    ERect* rect = nullptr;
    ASSERT_EQ(host.Dispatch(e, effEditGetRect, 0, 0, &rect), 1);
    // No display here: a parent the plug-in cannot reach opens no editor.
    // effEditOpen says so, and the idle calls and the close that a host may
    // still send start nothing.
    void* parent = reinterpret_cast<void*>(std::uintptr_t{0x1234});
    EXPECT_EQ(host.Dispatch(e, effEditOpen, 0, 0, parent), 0);
    for (int i = 0; i < 3; ++i)
        host.Dispatch(e, effEditIdle);
    EXPECT_EQ(PluginThreadsSettled(0, "druve-idle"), 0) << "an idle thread without a window";
    host.Dispatch(e, effEditClose);
    // Asked again and left so: effClose ends the plug-in with nothing left.
    EXPECT_EQ(host.Dispatch(e, effEditOpen, 0, 0, parent), 0);
    host.Dispatch(e, effEditIdle);
    host.Dispatch(e, effIdle);
    host.Close(e);
    EXPECT_EQ(PluginThreadsSettled(0), 0);
}

// A host that scans and loads the plug-in again and again: each round leaves
// no thread, no descriptor and no mapping of the library behind.
TEST_F(PluginLibrary, LoadOpenCloseAndUnloadFiftyTimes) {
    host.Unload();
    ASSERT_FALSE(LibraryMapped());
    int fds = -1;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(host.Load(DRUVE_PLUGIN_PATH)) << host.Error();
        AEffect* e = host.Instantiate();
        ASSERT_NE(e, nullptr);
        host.Start(e);
        host.ProcessBlock(e, 64);
        host.Dispatch(e, effIdle);
        host.Close(e);
        EXPECT_EQ(PluginThreadsSettled(0), 0) << "a plug-in thread outlived effClose";
        host.Unload();
        EXPECT_FALSE(LibraryMapped()) << "dlclose left the library mapped";
        // The first round may open what the process keeps for good (the
        // locale's files, the X and sequencer libraries' own): count from then.
        if (round == 0)
            fds = druve_test::OpenDescriptors();
        else
            EXPECT_EQ(druve_test::OpenDescriptors(), fds);
    }
    ASSERT_TRUE(host.Load(DRUVE_PLUGIN_PATH)) << host.Error();
}

// The editor's window in a host's window (its only child), or 0.
::Window EditorIn(Display* x, ::Window parent) {
    ::Window root, up, *children = nullptr;
    unsigned n = 0;
    XQueryTree(x, parent, &root, &up, &children, &n);
    const ::Window w = n == 1 ? children[0] : 0;
    if (children)
        XFree(children);
    return w;
}

// A pixel of the editor's window in a host's window (0: none to read).
unsigned long EditorPixel(Display* x, ::Window parent, int px, int py) {
    const ::Window w = EditorIn(x, parent);
    XImage* img = w ? XGetImage(x, w, px, py, 1, 1, AllPlanes, ZPixmap) : nullptr;
    if (!img)
        return 0;
    const unsigned long p = XGetPixel(img, 0, 0) & 0xFFFFFFu;
    XDestroyImage(img);
    return p;
}

// Runs a host on an Xvfb of the test's own, in a child process (see below):
// the host answers what went wrong, nothing when all went well.
void ExpectHostOnXvfb(std::string (*runHost)(const std::string& display)) {
    // The display's watchdog thread runs already: the child starts afresh
    // instead of forking a process with threads (which the race detector
    // refuses).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    druve_test::XvfbServer server;
    if (!server.Start())
        GTEST_SKIP() << "Xvfb is not installed: the X11 editor test is skipped";
    const std::string display = server.Name();
    EXPECT_EXIT(
        {
            setenv("DISPLAY", display.c_str(), 1);
            const std::string error = runHost(display);
            std::fprintf(stderr, "%s\n", error.empty() ? "host done" : error.c_str());
            std::fflush(stderr);
            _exit(error.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "host done");
}

// The editor inside a window of another X11 client, as a Linux host embeds it.
// The plug-in runs in a child process that ends without unloading anything:
// a library that threads have used stays mapped until the process ends, and
// its X connection must not outlive the test's X server. The test program
// runs this test in a process of its own (see the CMake file), since the
// plug-in's window layer picks its display once per load of the library.
std::string EmbedInForeignWindow(const std::string& display) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return "cannot reach the X server";
    const ::Window parent =
        XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 900, 700, 0, 0, 0x00808080);
    XMapWindow(x, parent);
    XSync(x, False);
    auto embedded = [&] { return EditorIn(x, parent); };
    std::string error;
    // The host's own X error handler: the plug-in's errors never reach it,
    // and it is the process's handler all along.
    const XErrorHandler hostHandler = [](Display*, XErrorEvent*) { return 0; };
    XSetErrorHandler(hostHandler);
    const int fdsBefore = druve_test::OpenDescriptors();
    VstTestHost host;
    if (!host.Load(DRUVE_PLUGIN_PATH))
        return "load: " + host.Error();
    AEffect* e = host.Instantiate();
    if (!e)
        return "main answered no plug-in";
    host.Start(e);
    ERect* rect = nullptr;
    if (host.Dispatch(e, effEditGetRect, 0, 0, &rect) != 1 || !rect)
        error += "no editor rectangle; ";
    void* id = reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent));
    if (host.Dispatch(e, effEditOpen, 0, 0, id) != 1)
        error += "effEditOpen answered 0; ";
    // The host's idle calls service the plug-in's queue, where the X events
    // arrive; the picture comes from the editor's own thread.
    bool painted = false;
    for (int i = 0; i < 500 && !painted; ++i) {
        host.Dispatch(e, effEditIdle);
        const unsigned long p = EditorPixel(x, parent, 5, 5);
        painted = embedded() != 0 && p != 0x808080 && p != 0;
        usleep(10000);
    }
    if (!painted)
        error += "the editor did not paint in the host's window; ";
    XWindowAttributes a{};
    if (const ::Window w = embedded())
        XGetWindowAttributes(x, w, &a);
    if (a.width != 822 || a.height != 600)
        error += "the editor window is " + std::to_string(a.width) + " x " +
                 std::to_string(a.height) + "; ";
    host.Dispatch(e, effEditClose);
    XSync(x, False);
    for (int i = 0; i < 200 && embedded() != 0; ++i) {
        host.Dispatch(e, effEditIdle);
        usleep(10000);
    }
    if (embedded() != 0)
        error += "the editor window outlived effEditClose; ";
    if (XSetErrorHandler(hostHandler) != hostHandler)
        error += "the plug-in replaced the process's X error handler; ";
    host.Close(e);
    // After the last instance's effClose, before any unload: no connection of
    // the plug-in's to the server (nor any other descriptor) is left.
    if (druve_test::OpenDescriptors() != fdsBefore)
        error += "effClose left " + std::to_string(druve_test::OpenDescriptors() - fdsBefore) +
                 " descriptors open; ";
    host.Unload();
    XDestroyWindow(x, parent);
    XCloseDisplay(x);
    return error;
}

TEST(PluginLibraryX11, EditorEmbedsInTheHostWindowAndPaints) {
    ExpectHostOnXvfb(EmbedInForeignWindow);
}

// Under the race detector an opening takes well over a second on two cores:
// fewer openings keep that run within the test program's time limit.
#ifdef DRUVE_TSAN
constexpr int kFreshWindowOpenings = 25;
#else
constexpr int kFreshWindowOpenings = 200;
#endif

// A host that makes a fresh window for each opening of the editor: the window
// is mapped right after effEditOpen, the host waits for the editor's picture
// in it, then calls effEditClose and destroys its window (and the editor's
// window with it, whenever the plug-in has not destroyed that yet). Every
// opening must find the host's new window, answer 1 and draw: errors that the
// plug-in's connection meets about the windows of earlier openings belong to
// those. One instance; no MIDI server.
std::string OpenInFreshHostWindows(const std::string& display) {
    const int openings = kFreshWindowOpenings;
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return "cannot reach the X server";
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    VstTestHost host;
    if (!host.Load(DRUVE_PLUGIN_PATH))
        return "load: " + host.Error();
    AEffect* e = host.Instantiate();
    if (!e)
        return "main answered no plug-in";
    host.Start(e);
    ERect* rect = nullptr;
    host.Dispatch(e, effEditGetRect, 0, 0, &rect);
    int refused = 0, blank = 0;
    std::string first;
    for (int i = 0; i < openings; ++i) {
        const ::Window parent =
            XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 900, 700, 0, 0, 0x00808080);
        XSync(x, False);
        void* id = reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent));
        const bool opened = host.Dispatch(e, effEditOpen, 0, 0, id) == 1;
        XMapWindow(x, parent);
        XSync(x, False);
        bool painted = false;
        // Generous: the picture comes within a few idle calls on an idle
        // machine; the limit only ends a run that would never get it.
        for (int wait = 0; opened && wait < 5000 && !painted; ++wait) {
            host.Dispatch(e, effEditIdle);
            const unsigned long p = EditorPixel(x, parent, 5, 5);
            painted = p != 0x808080 && p != 0;
            if (!painted)
                usleep(2000);
        }
        if (!opened || !painted) {
            ++(opened ? blank : refused);
            if (first.empty())
                first = "first at opening " + std::to_string(i + 1) + "; ";
        }
        host.Dispatch(e, effEditClose);
        XDestroyWindow(x, parent);
        XSync(x, False);
    }
    host.Close(e);
    host.Unload();
    XCloseDisplay(x);
    std::fprintf(stderr, "%d of %d openings answered 0, %d opened without a picture\n", refused,
                 openings, blank);
    if (refused == 0 && blank == 0)
        return "";
    return std::to_string(refused) + " openings answered 0, " + std::to_string(blank) +
           " did not draw; " + first;
}

TEST(PluginLibraryX11, EditorOpensInAFreshHostWindowEveryTime) {
    ExpectHostOnXvfb(OpenInFreshHostWindows);
}

extern "C" void __lsan_disable() __attribute__((weak));

// A host that exits with the editor open: exit() destroys the library's static
// objects while nothing closed the plug-in. The editor's idle thread must be
// gone before they are (the sanitizers see a late one; the child's exit code
// shows it).
void OpenEditorAndExit(void* parent, bool reachable = true) {
    // What the host never closed is not a leak of the plug-in's.
    if (__lsan_disable)
        __lsan_disable();
    VstTestHost* host = new VstTestHost(); // left for exit, as a host would
    if (!host->Load(DRUVE_PLUGIN_PATH))
        _exit(2);
    AEffect* e = host->Instantiate();
    if (!e)
        _exit(3);
    host->Start(e);
    ERect* rect = nullptr;
    host->Dispatch(e, effEditGetRect, 0, 0, &rect);
    if (host->Dispatch(e, effEditOpen, 0, 0, parent) != (reachable ? 1 : 0))
        _exit(4);
    for (int i = 0; i < 5; ++i) {
        host->Dispatch(e, effEditIdle);
        usleep(5000);
    }
    if (PluginThreads("druve-idle") != (reachable ? 1 : 0))
        _exit(5);
    std::exit(0);
}

// Without a display the host's window cannot be reached: the opening fails
// and the exit that follows finds nothing of the editor's running.
TEST(PluginLibraryExit, ExitAfterAnOpeningThatFoundNoWindow) {
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EXIT(OpenEditorAndExit(reinterpret_cast<void*>(std::uintptr_t{0x1234}), false),
                    ::testing::ExitedWithCode(0), "");
    }
}

TEST(PluginLibraryX11, ExitWithTheEditorOpenInAHostWindow) {
    // The display's watchdog thread runs already: the child starts afresh
    // instead of forking a process with threads (which the race detector
    // refuses).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    druve_test::XvfbServer server;
    if (!server.Start())
        GTEST_SKIP() << "Xvfb is not installed: the X11 exit test is skipped";
    const std::string display = server.Name();
    EXPECT_EXIT(
        {
            setenv("DISPLAY", display.c_str(), 1);
            Display* x = XOpenDisplay(display.c_str());
            if (!x)
                _exit(6);
            const ::Window parent =
                XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 900, 700, 0, 0, 0);
            XMapWindow(x, parent);
            XSync(x, False);
            OpenEditorAndExit(reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent)));
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(PluginLibrary, ProgramsParametersAndAudio) {
    AEffect* e = host.Instantiate();
    ASSERT_NE(e, nullptr);
    host.Start(e);
    const std::string name = host.DispatchText(e, effGetProgramName);
    EXPECT_LE(name.size(), 24u);
    char indexed[64] = "";
    EXPECT_EQ(host.Dispatch(e, effGetProgramNameIndexed, 5, 0, indexed), 1);
    EXPECT_LE(std::strlen(indexed), 24u);
    const std::intptr_t program = host.Dispatch(e, effGetProgram);
    // A program beyond the declared 128 never reaches the plug-in.
    host.Dispatch(e, effSetProgram, 0, 300);
    EXPECT_EQ(host.Dispatch(e, effGetProgram), program);
    for (int i = 0; i < 8; ++i) {
        const std::string label = host.DispatchText(e, effGetParamName, i);
        EXPECT_FALSE(label.empty()) << i;
        EXPECT_LE(label.size(), 16u);
        const float v = e->getParameter(e, i);
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    e->setParameter(e, 2, 0.25f);
    host.SendEvents(e, {{0x90, 60, 100, 0}, {0xFA, 0, 0, 10}, {0x80, 60, 0, 20}});
    for (int block = 0; block < 3; ++block)
        host.ProcessBlock(e, 441);
    for (int i = 0; i < 441; ++i) {
        ASSERT_EQ(host.output[0][static_cast<std::size_t>(i)], 0.0f);
        ASSERT_EQ(host.output[1][static_cast<std::size_t>(i)], 0.0f);
    }
    host.Close(e);
}

// The bank chunk once the model holds still: effGetChunk answers the model as
// it stands, and the connection, which runs on the plug-in's own thread after
// effOpen, fills the model with the initial data while it starts.
std::intptr_t SettledChunk(druve_test::VstTestHost& host, AEffect* e, void** data) {
    std::vector<unsigned char> previous;
    std::intptr_t size = 0;
    for (int round = 0; round < 1000; ++round) {
        size = host.Dispatch(e, effGetChunk, 0, 0, data);
        if (size <= 0 || !*data)
            return size;
        const auto* bytes = static_cast<const unsigned char*>(*data);
        if (previous.size() == static_cast<std::size_t>(size) &&
            std::memcmp(previous.data(), bytes, previous.size()) == 0)
            return size;
        previous.assign(bytes, bytes + size);
        host.Dispatch(e, effIdle);
        usleep(20000);
    }
    return size;
}

TEST_F(PluginLibrary, ChunksThroughTheDispatcher) {
    AEffect* e = host.Instantiate();
    ASSERT_NE(e, nullptr);
    host.Start(e);
    void* data = nullptr;
    const std::intptr_t size = SettledChunk(host, e, &data);
    unsigned char damaged[16] = {0xDE, 0xAD, 0xBE, 0xEF};
    if (size == 0) {
        // Saving is not built into the synthesizer yet: no chunk, and no
        // pointer to stale bytes.
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(host.Dispatch(e, effSetChunk, 0, sizeof damaged, damaged), 0);
        host.Close(e);
        GTEST_SKIP() << "the remote synthesizer does not save and load chunks yet";
    }
    ASSERT_NE(data, nullptr);
    const std::vector<unsigned char> bank(static_cast<unsigned char*>(data),
                                          static_cast<unsigned char*>(data) + size);
    EXPECT_EQ(host.Dispatch(e, effSetChunk, 0, sizeof damaged, damaged), 0);
    // The damaged chunk changed nothing: the model saves as before.
    void* after = nullptr;
    ASSERT_EQ(host.Dispatch(e, effGetChunk, 0, 0, &after), size);
    EXPECT_EQ(std::memcmp(after, bank.data(), bank.size()), 0);
    host.Close(e);
    // Into another instance and back out, unchanged.
    auto roundTrip = [&](const std::vector<unsigned char>& chunk) {
        AEffect* other = host.Instantiate();
        EXPECT_NE(other, nullptr);
        if (!other)
            return std::vector<unsigned char>{};
        host.Start(other);
        EXPECT_EQ(host.Dispatch(other, effSetChunk, 0, static_cast<std::intptr_t>(chunk.size()),
                                const_cast<unsigned char*>(chunk.data())),
                  1);
        void* restored = nullptr;
        const std::intptr_t restoredSize = host.Dispatch(other, effGetChunk, 0, 0, &restored);
        std::vector<unsigned char> saved;
        if (restored && restoredSize > 0)
            saved.assign(static_cast<unsigned char*>(restored),
                         static_cast<unsigned char*>(restored) + restoredSize);
        host.Close(other);
        return saved;
    };
    EXPECT_EQ(roundTrip(bank), bank);
}

std::vector<unsigned char> TakeChunk(druve_test::VstTestHost& host, AEffect* e, bool isPreset) {
    void* data = nullptr;
    const std::intptr_t size = host.Dispatch(e, effGetChunk, isPreset ? 1 : 0, 0, &data);
    if (size <= 0 || !data)
        return {};
    const auto* bytes = static_cast<const unsigned char*>(data);
    return std::vector<unsigned char>(bytes, bytes + size);
}

// The first differing byte of two chunks, for the failure message.
std::string FirstDifference(const std::vector<unsigned char>& expected,
                            const std::vector<unsigned char>& actual) {
    if (expected.size() != actual.size())
        return "size " + std::to_string(expected.size()) + " became " +
               std::to_string(actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] != actual[i]) {
            char text[64];
            std::snprintf(text, sizeof text, "offset %zu: %02x became %02x", i, expected[i],
                          actual[i]);
            return text;
        }
    }
    return "equal";
}

// One round of what a host keeps calling while nothing is edited.
void HostRound(druve_test::VstTestHost& host, AEffect* e) {
    host.Dispatch(e, effIdle);
    host.Dispatch(e, effEditIdle);
    host.ProcessBlock(e, 441);
}

// A chunk handed to the plug-in stands: effGetChunk gives back the bytes
// handed in right after effSetChunk, and again once everything the load set
// off has run (its notifications reach the host as updateDisplay) while the
// host goes on calling idle and audio. (A setProgram is a selection, which
// reloads the program and resets its knobs; the hosts that call it after a
// chunk have it skipped by the host table.)
void ExpectChunkStands(druve_test::VstTestHost& host, AEffect* e,
                       const std::vector<unsigned char>& chunk, std::int32_t program) {
    const int displays = host.CountCalls(audioMasterUpdateDisplay);
    ASSERT_EQ(host.Dispatch(e, effSetChunk, 0, static_cast<std::intptr_t>(chunk.size()),
                            const_cast<unsigned char*>(chunk.data())),
              1);
    std::vector<unsigned char> now = TakeChunk(host, e, false);
    EXPECT_TRUE(now == chunk) << "right after effSetChunk: " << FirstDifference(chunk, now);
    EXPECT_EQ(host.Dispatch(e, effGetProgram), program);
    for (int round = 0; round < 6000 && host.CountCalls(audioMasterUpdateDisplay) == displays;
         ++round) {
        HostRound(host, e);
        usleep(10000);
    }
    ASSERT_GT(host.CountCalls(audioMasterUpdateDisplay), displays)
        << "the load's notifications never reached the host";
    // Each save compresses the whole model: ten rounds cover about a second.
    for (int round = 0; round < 10; ++round) {
        HostRound(host, e);
        now = TakeChunk(host, e, false);
        ASSERT_TRUE(now == chunk) << "round " << round
                                  << " after effSetChunk: " << FirstDifference(chunk, now);
        usleep(20000);
    }
    EXPECT_EQ(host.Dispatch(e, effGetProgram), program);
}

TEST_F(PluginLibrary, BankChunkRoundTripsByteForByte) {
    AEffect* e = host.Instantiate();
    ASSERT_NE(e, nullptr);
    host.Start(e);
    void* data = nullptr;
    ASSERT_GT(SettledChunk(host, e, &data), 0);
    // The host selects program B005 on the global channel (1): a current
    // program that no model reset would choose. A selection that comes while
    // the plug-in is busy with a transfer is dropped: it is sent again each
    // second until the plug-in reports it.
    for (int round = 0; round < 6000 && host.Dispatch(e, effGetProgram) != 5; ++round) {
        if (round % 100 == 0)
            host.SendEvents(e, {{0xB0, 0, 0, 0}, {0xB0, 32, 1, 0}, {0xC0, 5, 0, 0}});
        HostRound(host, e);
        usleep(10000);
    }
    ASSERT_EQ(host.Dispatch(e, effGetProgram), 5);
    // A knob moved by automation after the program change (which resets the
    // knobs) is part of the state too. A selection sent again while the
    // plug-in was busy may still be on its way and reset the knobs once more
    // (on a loaded machine it came between the move and the save): the knob
    // is moved again until it is still in place after the save.
    float knob = 0.0f;
    std::vector<unsigned char> bank;
    for (int attempt = 0; attempt < 50; ++attempt) {
        e->setParameter(e, 2, 0.25f);
        knob = e->getParameter(e, 2);
        bank = TakeChunk(host, e, false);
        HostRound(host, e);
        if (e->getParameter(e, 2) == knob)
            break;
    }
    ASSERT_EQ(e->getParameter(e, 2), knob);
    ASSERT_FALSE(bank.empty());
    {
        SCOPED_TRACE("handed back to the instance that saved it");
        ExpectChunkStands(host, e, bank, 5);
    }
    host.Close(e);
    // As a host reopens a session: a fresh instance, switched on, gets the
    // chunk at once, while its own start (the search for the instrument) may
    // still run.
    AEffect* reopened = host.Instantiate();
    ASSERT_NE(reopened, nullptr);
    host.Start(reopened);
    {
        SCOPED_TRACE("handed to a fresh instance");
        ExpectChunkStands(host, reopened, bank, 5);
    }
    EXPECT_EQ(reopened->getParameter(reopened, 2), knob);
    host.Close(reopened);
}

} // namespace
