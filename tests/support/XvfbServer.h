#pragma once
// An X server of the test's own (Xvfb) on a display number it picks itself,
// for the tests that run real X11 windows. Start() answers false when Xvfb is
// not installed or does not get ready within a minute (a bound that only
// guards against a hang: a loaded machine starts it late); the test then skips.
//
// Starting it also starts the program's watchdog (TestWatchdog.h), and an X
// error that reaches the process's handler ends the program at once with a
// message naming the test: the same end as Xlib's default handler, which
// calls exit() while the program's threads still run.
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/TestWatchdog.h"

namespace druve_test {

class XvfbServer {
public:
    struct Options {
        const char* screen = "640x480x24";
        bool withoutShm = false; // leave the shared-memory extension out
    };

    XvfbServer() = default;
    explicit XvfbServer(Options options) : options_(options) {}
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool Start() {
        if (access("/usr/bin/Xvfb", X_OK) != 0)
            return false;
        TestWatchdog::Arm();
        FailOnProcessXErrors();
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            // The server ends with the test program, however that ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent)
                _exit(127);
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            // No reset when the last client goes: a test that closes every
            // connection would otherwise race the next one's connect
            // against the server's reset (the connect is refused).
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0",
                  options_.screen, "-noreset", "-nolisten", "tcp",
                  options_.withoutShm ? "-extension" : static_cast<char*>(nullptr), "MIT-SHM",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid_ < 0) {
            close(fds[0]);
            return false;
        }
        TestWatchdog::AddChild(pid_);
        // The server writes its display number and then a newline once it is
        // ready; the pipe stays open until the newline has come, since a server
        // whose second write fails gives up.
        std::string number;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
            pollfd ready{fds[0], POLLIN, 0};
            const int polled = poll(&ready, 1, 500);
            if (polled < 0 && errno != EINTR)
                break;
            if (polled != 1)
                continue;
            char buf[16];
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n == 0 || (n < 0 && errno != EINTR))
                break; // the server ended
            if (n > 0)
                number.append(buf, static_cast<std::size_t>(n));
        }
        close(fds[0]);
        if (number.find('\n') == std::string::npos || number[0] < '0' || number[0] > '9')
            return false;
        name_ = ":" + std::to_string(std::atoi(number.c_str()));
        return true;
    }

    ~XvfbServer() {
        if (pid_ > 0) {
            TestWatchdog::RemoveChild(pid_);
            TestWatchdog::EndChildren({pid_});
        }
    }

    // The display name (":N") once started.
    const std::string& Name() const { return name_; }
    pid_t Pid() const { return pid_; }

private:
    // Xlib's error event as its handler gets it (its header clashes with the
    // window layer's names, which many of these tests include).
    struct XError {
        int type;
        void* display;
        unsigned long resourceid;
        unsigned long serial;
        unsigned char error_code, request_code, minor_code;
    };
    using ErrorHandler = int (*)(void*, XError*);
    using IOErrorHandler = int (*)(void*);

    // The process-wide handlers are looked up at run time: not every program
    // that starts a server links Xlib itself (the window layer does).
    static void FailOnProcessXErrors() {
        using SetError = ErrorHandler (*)(ErrorHandler);
        using SetIOError = IOErrorHandler (*)(IOErrorHandler);
        static const bool done = [] {
            if (auto set = reinterpret_cast<SetError>(dlsym(RTLD_DEFAULT, "XSetErrorHandler")))
                set(OnXError);
            if (auto set = reinterpret_cast<SetIOError>(dlsym(RTLD_DEFAULT, "XSetIOErrorHandler")))
                set(OnXIOError);
            return true;
        }();
        (void)done;
    }
    static int OnXError(void*, XError* e) {
        TestWatchdog::Fail("X error " + std::to_string(e->error_code) + " of request " +
                           std::to_string(e->request_code) + "." + std::to_string(e->minor_code) +
                           " on resource " + Hex(e->resourceid) +
                           " reached the process's X error handler");
    }
    static std::string Hex(unsigned long v) {
        char text[24];
        std::snprintf(text, sizeof text, "0x%lx", v);
        return text;
    }
    static int OnXIOError(void*) {
        TestWatchdog::Fail("an X connection was lost (the process's X I/O error handler)");
    }

    Options options_;
    pid_t pid_ = -1;
    std::string name_;
};

} // namespace druve_test
