#pragma once
// A time limit for a test program that runs servers of its own (an X server,
// a JACK server): a test that cannot finish (a window that never comes, a
// reply that never arrives, a server that stops answering) ends the program
// with a message naming it, well within the test runner's own limit, instead
// of being killed by that limit with nothing said. The servers the program
// started go with it.
//
// Each test, and each stretch between tests (a suite's set-up and tear-down,
// the end of the program), may take 450 s; the whole program 870 s, within
// the test runner's own 900 s. Both only guard against a hang: far above what
// a test takes on a loaded machine under the sanitizers.
// DRUVE_TEST_TIME_LIMIT sets the first limit in seconds.
//
// Fail() ends the program the same way at once: for an error that must stop
// the run (Xlib's default reaction to an X error is exit(), which runs the
// static destructors while other threads still use what they destroy).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace druve_test {

class TestWatchdog {
public:
    using Clock = std::chrono::steady_clock;

    // Starts the watchdog; later calls do nothing.
    static void Arm() {
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.armed)
            return;
        s.armed = true;
        s.programStart = Clock::now() - ProcessAge();
        s.stretchStart = Clock::now();
        if (const char* v = std::getenv("DRUVE_TEST_TIME_LIMIT"); v && std::atoi(v) > 0)
            s.perTest = std::chrono::seconds(std::atoi(v));
        if (const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info())
            s.current = Name(*t);
        ::testing::UnitTest::GetInstance()->listeners().Append(new Listener);
        std::thread([] { Watch(); }).detach();
    }

    // A server process the program started: it ends with the program,
    // whichever way the program ends.
    static void AddChild(pid_t pid) {
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.children.push_back(pid);
    }
    static void RemoveChild(pid_t pid) {
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.children.erase(std::remove(s.children.begin(), s.children.end(), pid), s.children.end());
    }

    // Ends the program at once with the message, naming the test that runs,
    // and the servers it started with it. No destructor runs.
    [[noreturn]] static void Fail(const std::string& why) {
        State& s = TheState();
        std::string where;
        std::vector<pid_t> children;
        // The thread that hangs may hold the lock: the message goes out
        // without it then.
        std::unique_lock<std::mutex> lock(s.mutex, std::try_to_lock);
        if (lock.owns_lock()) {
            where = s.current;
            children = s.children;
        }
        // What the test runner printed so far, unless the stream is taken by
        // the thread that hangs.
        if (ftrylockfile(stdout) == 0) {
            fflush_unlocked(stdout);
            funlockfile(stdout);
        }
        const std::string line = "\n[  FATAL   ] " +
                                 (where.empty() ? std::string() : where + ": ") + why +
                                 "; the test program ends here\n";
        ssize_t written = write(STDERR_FILENO, line.data(), line.size());
        (void)written;
        EndChildren(children);
        // The exit system call itself: a sanitizer's _exit first finishes its
        // own bookkeeping, which waits for runtime locks that the hanging
        // threads may hold (seen with the race detector), and the program
        // would then hang until the test runner's timeout after all.
        syscall(SYS_exit_group, 1);
        _exit(1);
    }

    // Asks the servers to stop (so that they clean up after themselves) and
    // ends those that have not stopped within five seconds.
    static void EndChildren(const std::vector<pid_t>& children) {
        for (pid_t child : children)
            kill(child, SIGTERM);
        const Clock::time_point end = Clock::now() + std::chrono::seconds(5);
        std::vector<pid_t> left = children;
        while (!left.empty() && Clock::now() < end) {
            left.erase(std::remove_if(left.begin(), left.end(),
                                      [](pid_t c) { return waitpid(c, nullptr, WNOHANG) != 0; }),
                       left.end());
            if (!left.empty())
                usleep(20000);
        }
        for (pid_t child : left) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }

private:
    struct State {
        std::mutex mutex;
        bool armed = false;
        Clock::time_point programStart, stretchStart;
        std::chrono::seconds perTest{450}, whole{870};
        std::string current = "before the first test";
        std::vector<pid_t> children;
    };
    static State& TheState() {
        static State* s = new State; // never destroyed: the watch outlives static destructors
        return *s;
    }

    static std::string Name(const ::testing::TestInfo& t) {
        return std::string(t.test_suite_name()) + "." + t.name();
    }

    // How long the process has run (the test runner's limit counts from its start).
    static Clock::duration ProcessAge() {
        std::ifstream stat("/proc/self/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const std::size_t close = text.rfind(')');
        std::ifstream uptimeFile("/proc/uptime");
        double uptime = 0;
        if (close == std::string::npos || !(uptimeFile >> uptime))
            return Clock::duration::zero();
        // Field 22 (start time in clock ticks) is the 20th after the name.
        const char* p = text.c_str() + close + 1;
        unsigned long long ticks = 0;
        for (int field = 3; field <= 22 && *p; ++field) {
            while (*p == ' ')
                ++p;
            if (field == 22)
                ticks = std::strtoull(p, nullptr, 10);
            while (*p && *p != ' ')
                ++p;
        }
        const double age = uptime - static_cast<double>(ticks) / sysconf(_SC_CLK_TCK);
        if (age <= 0 || age > 3600)
            return Clock::duration::zero();
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(age));
    }

    class Listener : public ::testing::EmptyTestEventListener {
        void OnTestStart(const ::testing::TestInfo& t) override { Enter(Name(t)); }
        void OnTestEnd(const ::testing::TestInfo& t) override { Enter("after " + Name(t)); }
        void OnTestProgramEnd(const ::testing::UnitTest&) override {
            Enter("the end of the program");
        }
        static void Enter(std::string stretch) {
            State& s = TheState();
            std::lock_guard<std::mutex> lock(s.mutex);
            s.current = std::move(stretch);
            s.stretchStart = Clock::now();
        }
    };

    static void Watch() {
        State& s = TheState();
        for (;;) {
            Clock::time_point stretchEnd, programEnd;
            {
                std::lock_guard<std::mutex> lock(s.mutex);
                stretchEnd = s.stretchStart + s.perTest;
                programEnd = s.programStart + s.whole;
            }
            const Clock::time_point now = Clock::now();
            if (now >= programEnd)
                Fail("the program has not finished within " + Seconds(s.whole) +
                     " (the test runner's limit is near)");
            if (now >= stretchEnd)
                Fail("not finished within " + Seconds(s.perTest));
            std::this_thread::sleep_until(std::min(stretchEnd, programEnd));
        }
    }

    static std::string Seconds(std::chrono::seconds s) { return std::to_string(s.count()) + " s"; }
};

} // namespace druve_test
