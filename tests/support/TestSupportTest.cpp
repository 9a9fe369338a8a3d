// The watchdog of the test programs that run servers of their own: a test
// that cannot finish, or an X error that reaches the process's handler, ends
// the program at once with a message naming the test, and the servers it
// started go with it. And the connections that stand for other clients: a
// window that goes while they look at it costs them a failed request, not
// the program.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/TestWatchdog.h"
#include "support/XUserConnection.h"
#include "support/XvfbServer.h"

namespace {

using druve_test::TestWatchdog;

class Watchdog : public ::testing::Test {
protected:
    // The program under test runs again from the start (a forked copy would
    // share this one's servers and watchdog).
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // A file that the program under test writes a process id to; named in the
    // environment, which the program (this one run again) inherits.
    static std::string PidFile() {
        if (const char* v = std::getenv("DRUVE_WATCHDOG_PID_FILE"))
            return v;
        const std::string path = "/tmp/druve_watchdog_" + std::to_string(getpid());
        setenv("DRUVE_WATCHDOG_PID_FILE", path.c_str(), 1);
        return path;
    }
    static pid_t ReadPid(const std::string& path) {
        std::ifstream in(path);
        long pid = 0;
        in >> pid;
        std::remove(path.c_str());
        return static_cast<pid_t>(pid);
    }
    static bool Alive(pid_t pid) { return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM); }
};

// A stand-in server: a child that would run for a minute.
pid_t StartChild(const std::string& pidFile) {
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/sleep", "sleep", "60", static_cast<char*>(nullptr));
        _exit(127);
    }
    TestWatchdog::AddChild(pid);
    std::ofstream(pidFile) << pid;
    return pid;
}

TEST_F(Watchdog, AHangingTestEndsTheProgramWithItsNameAndItsServers) {
    const std::string pidFile = PidFile();
    EXPECT_EXIT(
        {
            setenv("DRUVE_TEST_TIME_LIMIT", "1", 1);
            TestWatchdog::Arm();
            StartChild(pidFile);
            sleep(60); // a wait that never ends
        },
        ::testing::ExitedWithCode(1),
        "Watchdog\\.AHangingTestEndsTheProgramWithItsNameAndItsServers: not finished within 1 s; "
        "the test program ends here");
    const pid_t child = ReadPid(pidFile);
    EXPECT_GT(child, 0);
    EXPECT_FALSE(Alive(child));
}

// An X error that no handler of the test's own takes: Xlib's default would
// call exit() with the program's threads still running.
TEST_F(Watchdog, AnXErrorThatReachesTheProcessHandlerEndsTheProgramAtOnce) {
    if (access("/usr/bin/Xvfb", X_OK) != 0)
        GTEST_SKIP() << "Xvfb is not installed";
    const std::string pidFile = PidFile();
    EXPECT_EXIT(
        {
            druve_test::XvfbServer server;
            if (!server.Start())
                _exit(2);
            std::ofstream(pidFile) << server.Pid();
            ::Display* d = XOpenDisplay(server.Name().c_str());
            if (!d)
                _exit(3);
            XMapWindow(d, 0x3FFFFF); // no such window
            XSync(d, False);
            _exit(4);
        },
        ::testing::ExitedWithCode(1),
        "Watchdog\\.AnXErrorThatReachesTheProcessHandlerEndsTheProgramAtOnce: X error 3 of "
        "request 8\\.0 on resource 0x3fffff reached the process's X error handler; the test "
        "program ends here");
    const pid_t server = ReadPid(pidFile);
    EXPECT_GT(server, 0);
    EXPECT_FALSE(Alive(server));
}

// A window of the program goes between the user's listing of the windows and
// the look at its name: the look fails on the user's connection alone, which
// goes on working. The same look on a plain connection ends the program.
TEST(UserConnection, AWindowThatWentWhileTheUserLooksCostsAFailedRequestOnly) {
    // The program under test runs again from the start, with a server of its
    // own (a forked copy would end this one's server).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    druve_test::XvfbServer server;
    if (!server.Start())
        GTEST_SKIP() << "Xvfb is not installed";
    ::Display* program = XOpenDisplay(server.Name().c_str());
    ASSERT_NE(program, nullptr);
    const ::Window menu =
        XCreateSimpleWindow(program, DefaultRootWindow(program), 0, 0, 10, 10, 0, 0, 0);
    XStoreName(program, menu, "Menu");
    XSync(program, False);

    ::Display* user = druve_test::OpenUserConnection(server.Name());
    ASSERT_NE(user, nullptr);
    char* name = nullptr;
    ASSERT_TRUE(XFetchName(user, menu, &name));
    EXPECT_STREQ(name, "Menu");
    XFree(name);
    EXPECT_EQ(druve_test::TakeUserConnectionError(user), 0);

    XDestroyWindow(program, menu);
    XSync(program, False);
    name = nullptr;
    EXPECT_FALSE(XFetchName(user, menu, &name));
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(druve_test::TakeUserConnectionError(user), BadWindow);
    XMapWindow(user, menu); // an error that comes with the events
    EXPECT_EQ(druve_test::TakeUserConnectionError(user), BadWindow);
    XWindowAttributes wa;
    EXPECT_TRUE(XGetWindowAttributes(user, DefaultRootWindow(user), &wa));
    EXPECT_EQ(druve_test::TakeUserConnectionError(user), 0);
    druve_test::CloseUserConnection(user);

    EXPECT_EXIT(
        {
            ::Display* plain = XOpenDisplay(server.Name().c_str());
            char* gone = nullptr;
            XFetchName(plain, menu, &gone);
            _exit(0);
        },
        ::testing::ExitedWithCode(1), "reached the process's X error handler");
    XCloseDisplay(program);
}

} // namespace
