// druve-simulated-instrument: the tests' simulated instrument as a small
// program, for trying the editor without an instrument. It puts the instrument
// on two MIDI ports of its own, on the JACK server (starting a JACK server with
// the dummy driver when none runs, and stopping it again at the end) or on the
// ALSA sequencer (--alsa), and answers the editor until Ctrl+C.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "SimulatedInstrument.h"

namespace {

volatile sig_atomic_t gStop = 0;
void OnSignal(int) {
    gStop = 1;
}

// Runs a program with fixed arguments (no shell), its output discarded;
// answers its exit status, -1 when it could not run.
int Run(const char* path, const char* const argv[]) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execv(path, const_cast<char* const*>(argv));
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Whether a JACK server answers, asked from another process: a failed
// connection attempt in this one could leave the client library unusable.
bool JackServerRuns() {
    const char* const argv[] = {"jack_lsp", nullptr};
    return Run("/usr/bin/jack_lsp", argv) == 0;
}

// The dummy driver has no clock of the sound card to keep: in synchronous
// mode (--sync) each cycle waits for every client to finish, with a long
// client time-out, so a busy machine makes the cycles late instead of
// dropping the MIDI a late client carries. The server takes the name in
// JACK_DEFAULT_SERVER when it is set, as the clients do.
pid_t StartJackServer() {
    const pid_t pid = fork();
    if (pid == 0) {
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
        const char* name = getenv("JACK_DEFAULT_SERVER");
        if (name && *name)
            execl("/usr/bin/jackd", "jackd", "--no-realtime", "--sync", "-t", "10000", "-n", name,
                  "-d", "dummy", "-r", "48000", "-p", "1024", static_cast<char*>(nullptr));
        else
            execl("/usr/bin/jackd", "jackd", "--no-realtime", "--sync", "-t", "10000", "-d",
                  "dummy", "-r", "48000", "-p", "1024", static_cast<char*>(nullptr));
        _exit(127);
    }
    for (int i = 0; pid > 0 && i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return -1;
        if (JackServerRuns())
            return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    bool alsa = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--alsa") == 0) {
            alsa = true;
        } else if (std::strcmp(argv[i], "--jack") == 0) {
            alsa = false;
        } else {
            std::fprintf(stderr, "usage: %s [--jack | --alsa]\n", argv[0]);
            return 2;
        }
    }
    signal(SIGINT, OnSignal);
    signal(SIGTERM, OnSignal);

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
        std::printf("No JACK server runs: starting one with the dummy driver.\n");
        jackd = StartJackServer();
        if (jackd < 0) {
            std::fprintf(stderr, "The JACK server could not be started.\n");
            return 1;
        }
    }
    int result = 0;
    {
        SimulatedInstrument instrument;
        const auto api = alsa ? WinMMSystemPeer::Api::Alsa : WinMMSystemPeer::Api::Jack;
        if (!instrument.AttachSystemPorts(api, "PELK Simulated ")) {
            std::fprintf(stderr, "The %s MIDI ports could not be made.\n", alsa ? "ALSA" : "JACK");
            result = 1;
        } else {
            std::printf("The simulated instrument answers on \"%s\" (to the editor) and \"%s\" "
                        "(from the editor). Choose them in the editor's setup. Ctrl+C ends.\n",
                        instrument.LinkInputName().c_str(), instrument.LinkOutputName().c_str());
            std::fflush(stdout);
            while (!gStop)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    if (jackd > 0) {
        kill(jackd, SIGTERM);
        waitpid(jackd, nullptr, 0);
    }
    return result;
}
