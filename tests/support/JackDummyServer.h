#pragma once
// jackd with the dummy driver on a server name of the test's own, so that a
// server the user runs is left alone. Start() also makes it this process's
// default server; it answers false when jackd is not installed or does not
// come up. A server name is not enough to keep another run of the suite
// (another build tree or checkout) away: clients of one name on two servers
// share a socket name in /dev/shm. A test program that starts one is
// registered with OWN_SERVERS (cmake/DruveTesting.cmake), which runs it with
// a /dev/shm of its own.
// A synchronous server waits for every client's cycle before the next one
// (up to the client time-out below): a client late for its cycle delays the
// server rather than losing what it wrote. The default is JACK's own
// asynchronous mode, as a user's server usually runs.
// DRUVE_JACK_LOG names a file for the server's output (else it is dropped).
// Starting it also starts the program's watchdog (TestWatchdog.h); the server
// ends with the program, however that ends. Its entry in JACK's registry of
// servers goes with it, also when it had to be killed.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/TestWatchdog.h"

namespace druve_test {

class JackDummyServer {
public:
    explicit JackDummyServer(std::string name, bool synchronous = false)
        : m_name(std::move(name)), m_synchronous(synchronous) {}
    JackDummyServer(const JackDummyServer&) = delete;
    JackDummyServer& operator=(const JackDummyServer&) = delete;

    const std::string& Name() const { return m_name; }

    bool Start() {
        if (access("/usr/bin/jackd", X_OK) != 0)
            return false;
        setenv("JACK_DEFAULT_SERVER", m_name.c_str(), 1);
        setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
        TestWatchdog::Arm();
        return Launch() && WaitReady();
    }

    // Stops the server as a signal would (SIGSTOP), or lets it go on: a
    // stopped server takes requests but never answers them.
    void Freeze(bool frozen) {
        if (m_pid > 0)
            kill(m_pid, frozen ? SIGSTOP : SIGCONT);
    }

    ~JackDummyServer() {
        Freeze(false);
        if (m_pid <= 0)
            return;
        if (!Stop()) {
            // A server that had to be killed (one whose client died without
            // closing may not stop when asked) keeps its entry in JACK's
            // registry of servers, which holds at most 8 for the whole
            // machine, until a server of the same name starts: one is
            // started and stopped again for that.
            if (Launch()) {
                WaitReady();
                if (m_pid > 0 && !Stop())
                    std::fprintf(stderr,
                                 "The JACK server \"%s\" did not stop; its entry in "
                                 "JACK's registry of servers stays.\n",
                                 m_name.c_str());
            }
        }
        // The server does not remove the semaphores of clients still open when
        // it stops; every name in /dev/shm carrying this server's name is ours.
        if (DIR* dir = opendir("/dev/shm")) {
            while (dirent* entry = readdir(dir)) {
                const std::string file = entry->d_name;
                if (file.find(m_name + "_") != std::string::npos)
                    unlink(("/dev/shm/" + file).c_str());
            }
            closedir(dir);
        }
    }

private:
    bool Launch() {
        const pid_t parent = getpid();
        m_pid = fork();
        if (m_pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent)
                _exit(127);
            const char* log = getenv("DRUVE_JACK_LOG");
            int out = open(log ? log : "/dev/null", O_WRONLY | O_CREAT | O_APPEND, 0644);
            dup2(out, 1);
            dup2(out, 2);
            // A generous client time-out: under the sanitizers clients are slow.
            const char* argv[] = {"jackd", "--no-realtime", "-t", "5000",  "-n", m_name.c_str(),
                                  "-d",    "dummy",         "-r", "48000", "-p", "1024",
                                  nullptr, nullptr};
            if (m_synchronous) {
                std::copy_backward(argv + 1, argv + 12, argv + 13);
                argv[1] = "--sync";
            }
            execv("/usr/bin/jackd", const_cast<char* const*>(argv));
            _exit(127);
        }
        if (m_pid < 0)
            return false;
        TestWatchdog::AddChild(m_pid);
        return true;
    }

    // Ready once a client can see the server. Asked from another process
    // (a failed attempt in this one can leave the client library unusable),
    // which may take ten seconds at most; a minute in all, however many
    // attempts a loaded machine gets through in it.
    bool WaitReady() {
        const std::string probe = "timeout -k 2 10 jack_lsp -s " + m_name + " >/dev/null 2>&1";
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end) {
            int status;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                TestWatchdog::RemoveChild(m_pid);
                m_pid = -1;
                return false;
            }
            if (std::system(probe.c_str()) == 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // Asks the server to stop and waits five seconds for it; true when it
    // did, else it is killed.
    bool Stop() {
        const pid_t pid = m_pid;
        m_pid = -1;
        TestWatchdog::RemoveChild(pid);
        kill(pid, SIGTERM);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            if (waitpid(pid, nullptr, WNOHANG) == pid)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return false;
    }

    std::string m_name;
    bool m_synchronous;
    pid_t m_pid = -1;
};

} // namespace druve_test
