// The standalone program's first transfer as a user meets it on an X server
// without a window manager: the program finds the simulated instrument on a
// JACK server of the test's own and receives its data under the progress
// dialog. The dialog opens (on the plug-in's connection thread) before the
// program's window is shown; once both are on the screen, the dialog must lie
// above the program's window, marked as belonging to it, for as long as it
// shows. A message box the program shows meanwhile (a client late for its
// JACK cycle can lose a message of the connection, and the program then
// asks whether to rescan the MIDI devices or to try again) is answered OK,
// as the user would.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "ProgramUnderTest.h"
#include "SimulatedInstrument.h"
#include "support/JackDummyServer.h"

namespace {

using Clock = std::chrono::steady_clock;

using druve_test::kDialogClass;
constexpr const char* kDialogCaption = druve_test::kProgramCaption;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Windows of the program that close go while the test looks at them.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// The root's children from bottom to top: the program's window, the progress
// dialog (mapped ones only), and where each lies (-1: not shown).
struct Stacking {
    Window main = 0, dialog = 0;
    int mainAt = -1, dialogAt = -1;
};

Stacking ReadStacking(Display* dpy) {
    Stacking s;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count))
        return s;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes wa;
        if (!XGetWindowAttributes(dpy, children[i], &wa) || wa.map_state != IsViewable)
            continue;
        XClassHint hint{};
        if (!XGetClassHint(dpy, children[i], &hint))
            continue;
        const std::string cls = hint.res_class ? hint.res_class : "";
        XFree(hint.res_name);
        XFree(hint.res_class);
        if (cls == druve_test::kProgramWindowClass) {
            s.main = children[i];
            s.mainAt = static_cast<int>(i);
        } else if (cls == kDialogClass) {
            char* name = nullptr;
            if (XFetchName(dpy, children[i], &name) && name) {
                if (std::string(name) == kDialogCaption) {
                    s.dialog = children[i];
                    s.dialogAt = static_cast<int>(i);
                }
                XFree(name);
            }
        }
    }
    if (children)
        XFree(children);
    return s;
}

TEST(StandaloneProgramStacking, TheFirstTransfersProgressDialogLiesAboveTheProgramsWindow) {
    druve_test::ProgramXvfb x;
    if (!x.Start())
        GTEST_SKIP() << "Xvfb is not installed: the standalone program's X11 test is skipped";
    // At most 23 characters: clients of this JACK abort on a server name of 24.
    druve_test::JackDummyServer server("druve_stack_" + std::to_string(getpid()));
    if (!server.Start())
        GTEST_SKIP() << "jackd (dummy driver) could not be started here";
    Display* dpy = XOpenDisplay(x.Name().c_str());
    ASSERT_NE(dpy, nullptr);
    XErrorHandler previous = XSetErrorHandler(IgnoreXError);

    // The instrument on JACK ports named so that the program finds it by itself.
    SimulatedInstrument instrument;
    ASSERT_TRUE(instrument.AttachSystemPorts(WinMMSystemPeer::Api::Jack, "PELK Simulated "));
    const std::string errors =
        ::testing::TempDir() + "program_stacking_stderr_" + std::to_string(getpid()) + ".txt";
    const pid_t program = druve_test::StartProgram(x.Name(), errors);

    // Both windows on the screen: the program's window and the dialog of the
    // transfer that runs. The bound only guards against a hang.
    Stacking s;
    bool sawDialog = false, above = false;
    std::set<Window> answered;
    const auto end = Clock::now() + std::chrono::seconds(120);
    while (Clock::now() < end && druve_test::Running(program)) {
        druve_test::AnswerBoxesWithOk(dpy, answered);
        s = ReadStacking(dpy);
        sawDialog = sawDialog || s.dialog != 0;
        if (s.main && s.dialog && s.dialogAt > s.mainAt) {
            above = true;
            break;
        }
        if (sawDialog && !s.dialog)
            break; // the transfer ended with the dialog never above
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Window transientFor = 0;
    if (s.dialog)
        XGetTransientForHint(dpy, s.dialog, &transientFor);
    // The dialog stays above for the rest of the transfer, until it closes.
    bool stayed = true;
    int looks = 0;
    while (above && Clock::now() < end && druve_test::Running(program)) {
        druve_test::AnswerBoxesWithOk(dpy, answered);
        const Stacking now = ReadStacking(dpy);
        if (!now.dialog)
            break;
        ++looks;
        if (now.main && now.dialogAt < now.mainAt) {
            stayed = false;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (above)
        std::printf("the dialog lay above the program's window, and at %d looks after\n", looks);

    druve_test::CloseAsWindowManager(dpy, s.main);
    const int status = druve_test::WaitExitOrKill(program, 60);
    const std::string said = ReadFile(errors);
    EXPECT_TRUE(sawDialog) << "no progress dialog was shown; the program said:\n" << said;
    EXPECT_TRUE(above) << "the progress dialog lay under the program's window";
    EXPECT_EQ(transientFor, s.main) << "the dialog is not marked as the program window's";
    EXPECT_TRUE(stayed) << "the program's window went over the dialog";
    EXPECT_EQ(status, 0) << said;
    unlink(errors.c_str());
    XSetErrorHandler(previous);
    XCloseDisplay(dpy);
}

} // namespace
