// The standalone program and the simulated instrument program against a JACK
// server that stops answering (SIGSTOP stands for a server stuck on a client
// that died without closing): closing the program's window takes the window
// away at once and ends the program within a few seconds, saying that the
// MIDI server did not answer; the simulated instrument program ends within a
// few seconds of Ctrl+C and takes the server it started with it.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ProgramUnderTest.h"
#include "SimulatedInstrument.h"
#include "support/JackDummyServer.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Windows of the program that closes go while the test looks at them.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// True while a top-level window of the program's class is mapped.
bool ProgramWindowShown(Display* dpy) {
    Window window = 0;
    XWindowAttributes wa;
    return druve_test::FindProgramWindows(dpy, &window) > 0 &&
           XGetWindowAttributes(dpy, window, &wa) && wa.map_state == IsViewable;
}

// How far the program's connection to the instrument got.
enum class Progress {
    Reached,  // as far as the case needs
    GaveUp,   // its search ended without finding the instrument
    NotThere, // neither, within the bound that only guards against a hang
};

// Waits for the program's connection: until the instrument has heard
// `requests` messages since `heardBefore` (the identity request, then the
// requests for the data), or with `connected`, until the program's ports
// stay connected to the instrument's once its progress dialog has gone, and
// the instrument, having answered, has heard nothing for a while.
// A client late for its JACK cycle can lose one of the connection's
// messages. The program then asks whether to rescan the MIDI devices, or
// whether to try a failed transfer again, and the test answers OK as the
// user would. Its first search (no ports saved yet) asks nothing when it
// finds no instrument: the progress dialog goes and the program's ports are
// not connected, and the user starts the program again (GaveUp).
Progress WaitForConnection(Display* dpy, SimulatedInstrument& instrument, pid_t program,
                           std::size_t heardBefore, std::size_t requests, bool connected,
                           std::set<Window>& answered) {
    const auto end = Clock::now() + std::chrono::seconds(120);
    std::size_t heard = 0, sent = 0;
    bool sawDialog = false;
    Clock::time_point lastChange = Clock::now();
    while (Clock::now() < end && druve_test::Running(program)) {
        druve_test::AnswerBoxesWithOk(dpy, answered);
        const std::size_t h = instrument.Received().size();
        const std::size_t s = instrument.RepliesSent();
        if (h != heard || s != sent) {
            heard = h;
            sent = s;
            lastChange = Clock::now();
        }
        const bool dialog = druve_test::ProgressDialogShown(dpy);
        sawDialog = sawDialog || dialog;
        if (!connected && heard >= heardBefore + requests)
            return Progress::Reached;
        if (sawDialog && !dialog) {
            const bool ports = druve_test::ProgramConnectedTo(instrument.LinkInputName());
            if (connected && ports && sent > 0 && SecondsSince(lastChange) >= 2.0)
                return Progress::Reached;
            if (!ports && !druve_test::ProgressDialogShown(dpy))
                return Progress::GaveUp;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return Progress::NotThere;
}

// When the server stops answering: before the program starts (its search for
// the instrument meets it), while the program receives the instrument's data,
// and once it is connected and idle.
enum class Freeze { BeforeStart, WhileReceiving, WhenConnected };

class ProgramOnSilentServer : public ::testing::TestWithParam<Freeze> {};

TEST_P(ProgramOnSilentServer, ClosingTakesTheWindowAwayAndEndsTheProgramWithinSeconds) {
    const Freeze when = GetParam();
    druve_test::ProgramXvfb x;
    if (!x.Start())
        GTEST_SKIP() << "Xvfb is not installed: the standalone program's X11 test is skipped";
    // At most 23 characters: clients of this JACK abort on a server name of
    // exactly 24.
    druve_test::JackDummyServer server("druve_host_jack_" + std::to_string(getpid()));
    if (!server.Start())
        GTEST_SKIP() << "jackd (dummy driver) could not be started here";
    Display* dpy = XOpenDisplay(x.Name().c_str());
    ASSERT_NE(dpy, nullptr);
    XErrorHandler previous = XSetErrorHandler(IgnoreXError);

    // The instrument on two JACK ports of its own, named so that the program
    // finds it by itself.
    SimulatedInstrument instrument;
    ASSERT_TRUE(instrument.AttachSystemPorts(WinMMSystemPeer::Api::Jack, "PELK Simulated "));
    if (when == Freeze::BeforeStart)
        server.Freeze(true);
    const std::string errors =
        ::testing::TempDir() + "program_jack_stderr_" + std::to_string(getpid()) + ".txt";
    pid_t program = -1;
    Window window = 0;
    bool ready = false;
    const char* notReady = "the program shows no window";
    std::set<Window> answered;
    // A program whose search found nothing is closed and started again, a
    // few times at most.
    for (int start = 0; start < 3; ++start) {
        notReady = "the program shows no window";
        const std::size_t heardBefore = instrument.Received().size();
        program = druve_test::StartProgram(x.Name(), errors);
        ready = druve_test::WaitForMappedWindow(dpy, &window, 60) &&
                druve_test::WaitForEditorChild(dpy, window, 30);
        if (!ready || when == Freeze::BeforeStart)
            break;
        // The identity request, then the requests for the data; or the whole
        // connection.
        const bool whole = when == Freeze::WhenConnected;
        notReady = whole ? "the program did not connect to the instrument"
                         : "the program did not ask the instrument for its data";
        const Progress progress =
            WaitForConnection(dpy, instrument, program, heardBefore, 3, whole, answered);
        ready = progress == Progress::Reached;
        if (progress != Progress::GaveUp)
            break;
        std::printf("the program's search did not find the instrument: it is started again\n");
        druve_test::CloseAsWindowManager(dpy, window);
        druve_test::WaitExitOrKill(program, 60);
        program = -1;
    }
    // What the program says from here on is what the silent server made it
    // say: before, a slow server may have left it to say the same about a
    // port its connection closed.
    std::size_t saidBeforeSilence = 0;
    if (ready && when != Freeze::BeforeStart) {
        saidBeforeSilence = ReadFile(errors).size();
        server.Freeze(true);
    }
    if (!ready) {
        if (program > 0)
            druve_test::WaitExitOrKill(program, 0);
        server.Freeze(false);
        XSetErrorHandler(previous);
        XCloseDisplay(dpy);
        FAIL() << notReady << "; it said:\n" << ReadFile(errors);
    }

    // The program's threads meet the silent server for a moment, as they
    // would when the server hung some time before the user closes.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_TRUE(ProgramWindowShown(dpy)) << "the window went before the close";
    const Clock::time_point closing = Clock::now();
    druve_test::CloseAsWindowManager(dpy, window);
    double hidden = -1.0;
    while (hidden < 0.0 && SecondsSince(closing) < 30.0) {
        if (!ProgramWindowShown(dpy))
            hidden = SecondsSince(closing);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Killed past the bound, which only guards a hang: the frozen server
    // never lets a program that waits for it end by itself.
    const int status = druve_test::WaitExitOrKill(program, 60);
    const double ended = status == -1 ? -1.0 : SecondsSince(closing);
    server.Freeze(false);
    const std::string said = ReadFile(errors);
    std::printf("window hidden after %.2f s, program ended after %.2f s\n", hidden, ended);

    // A hang guard: the window goes at once, while the program may still
    // wait for the server; how soon is the figure printed above.
    EXPECT_GE(hidden, 0.0) << "the window still shows 30 s after the close";
    // A request the program made just before the close may be waited for
    // 5 s, then every close is given up at once: it ends while the server
    // is still frozen, which a program that waited for the server never does.
    EXPECT_EQ(status, 0) << "-1: the program's end waited for the server; it said:\n" << said;
    EXPECT_NE(said.find("the MIDI server did not answer", saidBeforeSilence), std::string::npos)
        << said;
    unlink(errors.c_str());
    XSetErrorHandler(previous);
    XCloseDisplay(dpy);
}

INSTANTIATE_TEST_SUITE_P(SilentMidiServer, ProgramOnSilentServer,
                         ::testing::Values(Freeze::BeforeStart, Freeze::WhileReceiving,
                                           Freeze::WhenConnected),
                         [](const ::testing::TestParamInfo<Freeze>& info) {
                             switch (info.param) {
                             case Freeze::BeforeStart:
                                 return "FrozenBeforeStart";
                             case Freeze::WhileReceiving:
                                 return "FrozenWhileReceiving";
                             default:
                                 return "FrozenWhenConnected";
                             }
                         });

// The processes whose parent is pid and whose name is name.
std::vector<pid_t> ChildrenNamed(pid_t pid, const std::string& name) {
    std::vector<pid_t> found;
    DIR* dir = opendir("/proc");
    if (!dir)
        return found;
    while (dirent* entry = readdir(dir)) {
        const pid_t child = static_cast<pid_t>(std::atoi(entry->d_name));
        if (child <= 0)
            continue;
        // "pid (name) state ppid ..."
        const std::string stat = ReadFile("/proc/" + std::to_string(child) + "/stat");
        const std::size_t open = stat.find('('), close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        int parent = 0;
        char state = 0;
        if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) == 2 &&
            parent == pid && stat.substr(open + 1, close - open - 1) == name)
            found.push_back(child);
    }
    closedir(dir);
    return found;
}

// Processes whose command line holds the word (a server's name).
int ProcessesNaming(const std::string& word) {
    int found = 0;
    DIR* dir = opendir("/proc");
    if (!dir)
        return 0;
    while (dirent* entry = readdir(dir)) {
        if (std::atoi(entry->d_name) <= 0)
            continue;
        std::string line = ReadFile(std::string("/proc/") + entry->d_name + "/cmdline");
        for (char& c : line)
            if (c == '\0')
                c = ' ';
        if (line.find(" " + word + " ") != std::string::npos)
            ++found;
    }
    closedir(dir);
    return found;
}

// The simulated instrument program starts a JACK server of its own when none
// runs under the name it is given; that server stops answering, and a Ctrl+C
// still ends the program within a few seconds (the run script kills it after
// eight), the server stopped.
TEST(SilentMidiServer, TheSimulatedInstrumentProgramEndsAndStopsItsServer) {
    if (access("/usr/bin/jackd", X_OK) != 0)
        GTEST_SKIP() << "jackd is not installed";
    druve_test::TestWatchdog::Arm();
    const std::string name = "druve_sim_stop_" + std::to_string(getpid()); // see above: < 24
    const std::string log = ::testing::TempDir() + name + ".txt";
    const pid_t parent = getpid();
    const pid_t sim = fork();
    if (sim == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
        setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        execl(DRUVE_SIMULATED_INSTRUMENT_PATH, DRUVE_SIMULATED_INSTRUMENT_PATH,
              static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(sim, 0);
    bool ready = false;
    for (const auto end = Clock::now() + std::chrono::seconds(60);
         !ready && Clock::now() < end && druve_test::Running(sim);) {
        ready = ReadFile(log).find("answers on") != std::string::npos;
        if (!ready)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const std::vector<pid_t> servers = ChildrenNamed(sim, "jackd");
    if (!ready || servers.size() != 1) {
        for (pid_t s : servers)
            kill(s, SIGKILL);
        druve_test::WaitExitOrKill(sim, 0);
        FAIL() << "the simulated instrument did not come up on a server of its own; it said:\n"
               << ReadFile(log);
    }

    kill(servers[0], SIGSTOP);
    const Clock::time_point stopping = Clock::now();
    kill(sim, SIGINT);
    // The bound only guards a hang: its server stopped, an instrument that
    // waited for it would never end.
    const int status = druve_test::WaitExit(sim, 60);
    const double ended = status == -1 ? -1.0 : SecondsSince(stopping);
    if (status == -1) {
        kill(servers[0], SIGKILL);
        druve_test::WaitExitOrKill(sim, 0);
    }
    // The server it started again to free the name's entry in the registry
    // of servers has stopped too.
    int left = ProcessesNaming(name);
    for (int i = 0; i < 100 && left != 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        left = ProcessesNaming(name);
    }
    const std::string said = ReadFile(log);
    std::printf("the simulated instrument ended %.2f s after Ctrl+C\n", ended);
    EXPECT_EQ(status, 0) << "-1: it did not end while its server was stopped; it said:\n" << said;
    EXPECT_EQ(kill(servers[0], 0), -1) << "its server still runs";
    EXPECT_EQ(left, 0) << "a server of its name still runs";
    unlink(log.c_str());
}

} // namespace
