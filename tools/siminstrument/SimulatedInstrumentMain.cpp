// druve-simulated-instrument: the tests' simulated instrument as a small
// program, for trying the editor without an instrument. It puts the instrument
// on two MIDI ports of its own, on the JACK server (starting a JACK server with
// the dummy driver when none runs, and stopping it again at the end) or on the
// ALSA sequencer (--alsa), and answers the editor until Ctrl+C.
//
// It ends within a few seconds of SIGINT or SIGTERM whatever its clients did:
// a client that died without closing can leave the server waiting for it, and
// then neither the ports' close nor the server's own stop returns; past a
// deadline the server is stopped harder and the program ends without waiting.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "SimulatedInstrument.h"
#include "SimulatedInstrumentDemo.h"
#include "win32/Win32.h"
#include "win32/Win32Registry.h"

namespace {

using Clock = std::chrono::steady_clock;

volatile sig_atomic_t gStop = 0;
// The server this program started (0: none), for the second signal's hard stop.
volatile sig_atomic_t gServer = 0;

void OnSignal(int) {
    if (gStop) {
        // A second Ctrl+C ends at once.
        if (gServer > 0)
            kill(static_cast<pid_t>(gServer), SIGKILL);
        _exit(130);
    }
    gStop = 1;
}

// Waits up to timeout for the child to end; true when it ended (and was reaped).
bool WaitChild(pid_t pid, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        const pid_t r = waitpid(pid, nullptr, WNOHANG);
        if (r == pid || (r < 0 && errno == ECHILD))
            return true;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Runs a program with fixed arguments (no shell), its output discarded;
// answers its exit status, -1 when it could not run or did not end within
// the time-out (a server that no longer answers can keep a client waiting).
int Run(const char* path, const char* const argv[], std::chrono::milliseconds timeout) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execv(path, const_cast<char* const*>(argv));
        _exit(127);
    }
    if (pid < 0)
        return -1;
    const auto deadline = Clock::now() + timeout;
    int status = 0;
    for (;;) {
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid)
            break;
        if (r < 0 || Clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether a JACK server answers, asked from another process: a failed
// connection attempt in this one could leave the client library unusable.
bool JackServerRuns() {
    const char* const argv[] = {"jack_lsp", nullptr};
    return Run("/usr/bin/jack_lsp", argv, std::chrono::seconds(5)) == 0;
}

std::string ServerName() {
    const char* name = getenv("JACK_DEFAULT_SERVER");
    return name && *name ? name : "default";
}

// The dummy driver has no clock of the sound card to keep: in synchronous
// mode (--sync) each cycle waits for every client to finish, with a long
// client time-out, so a busy machine makes the cycles late instead of
// dropping the MIDI a late client carries. The server takes the name in
// JACK_DEFAULT_SERVER when it is set, as the clients do. A Ctrl+C while it
// comes up gives up waiting for it, unless it is started while stopping.
pid_t StartJackServer(bool whileStopping = false) {
    const std::string name = ServerName();
    const pid_t pid = fork();
    if (pid == 0) {
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        // Its own process group: a Ctrl+C in the terminal reaches this
        // program, which stops the server in its turn, after its clients.
        setpgid(0, 0);
        setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
        execl("/usr/bin/jackd", "jackd", "--no-realtime", "--sync", "-t", "10000", "-n",
              name.c_str(), "-d", "dummy", "-r", "48000", "-p", "1024",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    for (int i = 0; pid > 0 && i < 200 && (whileStopping || !gStop); ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return -1;
        if (JackServerRuns())
            return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (pid > 0) {
        kill(pid, SIGTERM);
        if (!WaitChild(pid, std::chrono::seconds(1))) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    return -1;
}

// Asks the server to stop; answers whether it did (it takes a fraction of
// a second), else kills it.
bool TerminateServer(pid_t pid) {
    kill(pid, SIGTERM);
    if (WaitChild(pid, std::chrono::milliseconds(750)))
        return true;
    kill(pid, SIGKILL);
    WaitChild(pid, std::chrono::seconds(1));
    return false;
}

// Stops the server this program started. A server that stops by itself
// frees its entry in JACK's registry of servers, which holds at most 8 for
// the whole machine. A killed one (a server waiting on a client that died
// without closing does not stop when asked) leaves its entry until a server
// of the same name starts: one is started and stopped again for that.
void StopJackServer(pid_t pid) {
    if (pid <= 0)
        return;
    if (!TerminateServer(pid)) {
        std::fprintf(stderr,
                     "The JACK server \"%s\" did not stop and was killed; it is started and "
                     "stopped once more to free its entry in JACK's registry of servers.\n",
                     ServerName().c_str());
        const pid_t again = StartJackServer(true);
        if (again > 0 && !TerminateServer(again))
            std::fprintf(stderr, "The JACK server \"%s\" did not stop again.\n",
                         ServerName().c_str());
    }
    // The server does not remove the semaphores of clients still open when
    // it stops; every name in /dev/shm that carries this server's name is its.
    const std::string tag = "jack_sem." + std::to_string(getuid()) + "_" + ServerName() + "_";
    if (DIR* dir = opendir("/dev/shm")) {
        while (dirent* entry = readdir(dir)) {
            const std::string file = entry->d_name;
            if (file.find(tag) != std::string::npos)
                unlink(("/dev/shm/" + file).c_str());
        }
        closedir(dir);
    }
}

} // namespace

int main(int argc, char** argv) {
    bool alsa = false;
    bool pattern = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--alsa") == 0) {
            alsa = true;
        } else if (std::strcmp(argv[i], "--jack") == 0) {
            alsa = false;
        } else if (std::strcmp(argv[i], "--pattern") == 0) {
            pattern = true;
        } else {
            std::fprintf(stderr,
                         "usage: %s [--jack | --alsa] [--pattern]\n"
                         "  --pattern  memory filled with a byte pattern instead of sounds\n",
                         argv[0]);
            return 2;
        }
    }
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    if (alsa && access("/dev/snd/seq", R_OK | W_OK) != 0) {
        const int error = errno;
        if (error == ENOENT)
            std::fprintf(stderr, "The ALSA MIDI ports cannot be made: this machine has no ALSA "
                                 "sequencer (/dev/snd/seq).\n");
        else
            std::fprintf(stderr,
                         "The ALSA MIDI ports cannot be made: the ALSA sequencer (/dev/snd/seq) "
                         "cannot be opened: %s.\n",
                         std::strerror(error));
        std::fprintf(stderr, "Load its kernel module (sudo modprobe snd-seq) and give this user "
                             "access to it, or run without --alsa to use JACK.\n");
        return 1;
    }
    pid_t jackd = -1;
    if (!alsa && !JackServerRuns()) {
        std::printf("No JACK server \"%s\" runs: starting one with the dummy driver.\n",
                    ServerName().c_str());
        std::fflush(stdout);
        jackd = StartJackServer();
        if (jackd < 0) {
            std::fprintf(stderr, "The JACK server \"%s\" could not be started.\n",
                         ServerName().c_str());
            return 1;
        }
        gServer = jackd;
    }
    int result = 0;
    // The data model that applies the editor's parameter changes keeps its
    // own settings, in a folder of its own: the editor's are left alone.
    char settings[] = "/tmp/druve-simulated-instrument-XXXXXX";
    const bool ownSettings = mkdtemp(settings) != nullptr;
    Win32SetRegistryRoot(ownSettings ? settings : nullptr);
    auto edits = std::make_unique<druve_test::DemoEditApplier>();
    auto instrument = std::make_unique<SimulatedInstrument>();
    if (!pattern)
        druve_test::FillDemoMemory(*instrument);
    if (edits->Ready())
        edits->Attach(*instrument);
    const auto api = alsa ? WinMMSystemPeer::Api::Alsa : WinMMSystemPeer::Api::Jack;
    if (!instrument->AttachSystemPorts(api, "PELK Simulated ")) {
        std::fprintf(stderr, "The %s MIDI ports could not be made.\n", alsa ? "ALSA" : "JACK");
        result = 1;
    } else {
        std::printf("The simulated instrument answers on \"%s\" (to the editor) and \"%s\" "
                    "(from the editor); the editor finds it there by itself. Ctrl+C ends.\n",
                    instrument->LinkInputName().c_str(), instrument->LinkOutputName().c_str());
        std::fflush(stdout);
        while (!gStop) {
            // The model's notifications, which nobody listens to.
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&msg);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    // Closing the ports talks to the server; a server stuck on a dead client
    // does not answer. Past a deadline the server is stopped first (which
    // ends the wait), and should the close still not return the program ends
    // without it.
    std::mutex mutex;
    std::condition_variable closedCv;
    bool closed = false;
    std::thread closer([&] {
        instrument.reset();
        std::lock_guard<std::mutex> lock(mutex);
        closed = true;
        closedCv.notify_all();
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (!closedCv.wait_for(lock, std::chrono::seconds(1), [&] { return closed; })) {
            lock.unlock();
            std::fprintf(stderr, "The JACK server does not answer (a client ended without "
                                 "closing?): it is stopped first.\n");
            StopJackServer(jackd);
            jackd = -1;
            lock.lock();
            if (!closedCv.wait_for(lock, std::chrono::milliseconds(500), [&] { return closed; })) {
                std::fflush(stdout);
                std::fflush(stderr);
                if (ownSettings)
                    std::system(("rm -rf '" + std::string(settings) + "'").c_str());
                _exit(result);
            }
        }
    }
    closer.join();
    edits.reset();
    StopJackServer(jackd);
    if (ownSettings)
        std::system(("rm -rf '" + std::string(settings) + "'").c_str());
    return result;
}
