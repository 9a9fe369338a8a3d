#pragma once
// An X server of the test's own (Xvfb) on a display number it picks itself,
// for the tests that run real X11 windows. Start() answers false when Xvfb is
// not installed or does not get ready within 20 s; the test then skips.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>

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
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0",
                  options_.screen, "-nolisten", "tcp",
                  options_.withoutShm ? "-extension" : static_cast<char*>(nullptr), "MIT-SHM",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its display number and then a newline once it is
        // ready; the pipe stays open until the newline has come, since a server
        // whose second write fails gives up.
        std::string number;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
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
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    // The display name (":N") once started.
    const std::string& Name() const { return name_; }

private:
    Options options_;
    pid_t pid_ = -1;
    std::string name_;
};

} // namespace druve_test
