// The standalone program left alone while connected to the simulated
// instrument: an X server of its own (Xvfb), a JACK server with the dummy
// driver, the simulated instrument on two JACK ports in this process, and the
// program started against them. Once the program has found the instrument and
// received its data (the instrument has heard from it and then nothing for a
// few seconds), the program's CPU time is taken over the measured time and
// printed as a share of one core, with each of its threads' share and the
// instrument's messages meanwhile (none are expected). Last, what a bare
// wake-up costs on the machine, for comparison: the program's share follows
// its wake-ups.
//
//   bench_program_idle [--seconds=S]   (default 20; 2 in CI's smoke run)
#include <dirent.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "SimulatedInstrument.h"
#include "SimulatedInstrumentDemo.h"
#include "support/JackDummyServer.h"
#include "support/XvfbServer.h"

namespace {

using Clock = std::chrono::steady_clock;

bool SmokeRun(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_min_time", 20) == 0)
            return true;
    return false;
}

double Option(int argc, char** argv, const char* name, double fallback) {
    const std::size_t n = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--", 2) == 0 && std::strncmp(argv[i] + 2, name, n) == 0 &&
            argv[i][2 + n] == '=')
            return std::atof(argv[i] + 3 + n);
    return fallback;
}

struct ThreadUse {
    double seconds = 0.0;  // run time
    double switches = 0.0; // context switches, each a wake-up or a preemption
};

// Run time in seconds of each thread of the process, by name (the scheduler's
// nanoseconds) with its context switches, and the run times' sum.
std::map<std::string, ThreadUse> ThreadRunSeconds(pid_t pid, double* total) {
    std::map<std::string, ThreadUse> out;
    *total = 0.0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        return out;
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        const std::string base = tasks + "/" + e->d_name;
        std::ifstream comm(base + "/comm"), sched(base + "/schedstat"), status(base + "/status");
        std::string name;
        std::getline(comm, name);
        double ns = 0.0;
        if (sched >> ns) {
            out[name].seconds += ns * 1e-9;
            *total += ns * 1e-9;
        }
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                out[name].switches += std::atof(line.c_str() + line.find(':') + 1);
        }
    }
    closedir(dir);
    return out;
}

// The process's user and system time in seconds (ended threads included).
double ProcessCpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos)
        return 0.0;
    // After the name: state, then fields 4 to 13, then utime and stime.
    const char* p = line.c_str() + close + 2;
    long fields[13] = {};
    for (int i = 0; i < 13 && *p; ++i) {
        while (*p == ' ')
            ++p;
        if (i > 0)
            fields[i] = std::atol(p);
        while (*p && *p != ' ')
            ++p;
    }
    return static_cast<double>(fields[11] + fields[12]) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

pid_t StartProgram(const std::string& display, const std::string& home) {
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // The program ends with the bench, however the bench ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (home + "/run").c_str(), 1);
        execl(DRUVE_PROGRAM_PATH, DRUVE_PROGRAM_PATH, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// What a wake-up costs on this machine: a thread that does nothing but wake
// every 10 ms, as the program's audio tick does, over the given time. Its
// share of a core, and the microseconds of each wake-up.
void ReferenceWakeUps(double seconds, double* share, double* perWake) {
    std::mutex mutex;
    std::condition_variable never;
    double cpu = 0.0;
    long wakes = 0;
    std::thread([&] {
        timespec t0{}, t1{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
        const Clock::time_point end =
            Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
        Clock::time_point due = Clock::now();
        std::unique_lock<std::mutex> lock(mutex);
        while (due < end) {
            due += std::chrono::milliseconds(10);
            never.wait_until(lock, due, [] { return false; });
            ++wakes;
        }
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
        cpu = static_cast<double>(t1.tv_sec - t0.tv_sec) +
              static_cast<double>(t1.tv_nsec - t0.tv_nsec) * 1e-9;
    }).join();
    *share = 100.0 * cpu / seconds;
    *perWake = wakes > 0 ? cpu * 1e6 / static_cast<double>(wakes) : 0.0;
}

bool Running(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == 0;
}

void EndProgram(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char** argv) {
    const bool smoke = SmokeRun(argc, argv);
    const double seconds = Option(argc, argv, "seconds", smoke ? 2.0 : 20.0);
    char home[] = "/tmp/druve-bench-program-XXXXXX";
    if (!mkdtemp(home)) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const std::string dir = home;
    std::system(
        ("mkdir -p '" + dir + "/config' '" + dir + "/run' && chmod 700 '" + dir + "/run'").c_str());
    int result = 1;
    {
        druve_test::XvfbServer x(druve_test::XvfbServer::Options{"1024x768x24", false});
        druve_test::JackDummyServer jack("druve_bench_idle_" + std::to_string(getpid()));
        if (!x.Start()) {
            std::fprintf(stderr, "Xvfb did not start\n");
        } else if (!jack.Start()) {
            std::fprintf(stderr, "the JACK server did not start\n");
        } else {
            SimulatedInstrument instrument;
            druve_test::FillDemoMemory(instrument);
            if (!instrument.AttachSystemPorts(WinMMSystemPeer::Api::Jack, "PELK Simulated ")) {
                std::fprintf(stderr, "the instrument's JACK ports could not be made\n");
            } else {
                const pid_t program = StartProgram(x.Name(), dir);
                // Connected once the program has asked and then been quiet for
                // a while: its identity request, the receive-all, the
                // requests that follow the editor's open. On a busy machine
                // the editor's open can hold the connection up for a second
                // or two, so the quiet asked for is longer than that.
                const double quietNeeded = smoke ? 1.0 : 5.0;
                const Clock::time_point deadline = Clock::now() + std::chrono::seconds(180);
                std::size_t heard = 0, sent = 0;
                Clock::time_point lastChange = Clock::now();
                bool connected = false;
                while (Running(program) && Clock::now() < deadline) {
                    const std::size_t h = instrument.Received().size();
                    const std::size_t s = instrument.RepliesSent();
                    if (h != heard || s != sent) {
                        heard = h;
                        sent = s;
                        lastChange = Clock::now();
                    }
                    if (heard > 0 &&
                        std::chrono::duration<double>(Clock::now() - lastChange).count() >=
                            quietNeeded) {
                        connected = true;
                        break;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
                if (!connected) {
                    std::fprintf(stderr, "the program did not connect within 180 s (%s)\n",
                                 Running(program) ? "still running" : "it ended");
                } else {
                    double total0 = 0.0, total1 = 0.0;
                    const auto before = ThreadRunSeconds(program, &total0);
                    const double cpu0 = ProcessCpuSeconds(program);
                    const std::size_t heard0 = instrument.Received().size();
                    const Clock::time_point start = Clock::now();
                    std::this_thread::sleep_for(
                        std::chrono::milliseconds(static_cast<long>(seconds * 1000)));
                    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
                    const auto after = ThreadRunSeconds(program, &total1);
                    const double cpu1 = ProcessCpuSeconds(program);
                    const std::size_t heard1 = instrument.Received().size();
                    std::printf("standalone program idle, connected to the simulated instrument "
                                "on JACK (%.1f s, %zu messages before it)\n",
                                wall, heard0);
                    std::printf("  CPU: %.2f %% of a core (threads' run time %.2f %%)\n",
                                100.0 * (cpu1 - cpu0) / wall, 100.0 * (total1 - total0) / wall);
                    std::printf("  messages to the instrument meanwhile: %zu\n", heard1 - heard0);
                    std::printf("  CPU by thread (%% of a core, wake-ups per second):");
                    double wakeups = 0.0;
                    for (const auto& [name, use] : after) {
                        auto it = before.find(name);
                        const ThreadUse was = it == before.end() ? ThreadUse{} : it->second;
                        const double used = use.seconds - was.seconds;
                        const double switches = use.switches - was.switches;
                        wakeups += switches;
                        if (used > 0.0 || switches > 0.0)
                            std::printf(" %s %.3f %.1f/s;", name.c_str(), 100.0 * used / wall,
                                        switches / wall);
                    }
                    std::printf("\n  wake-ups of the whole program: %.1f per second\n",
                                wakeups / wall);
                    result = 0;
                }
                EndProgram(program);
                if (result == 0) {
                    double share = 0.0, perWake = 0.0;
                    ReferenceWakeUps(smoke ? 1.0 : 10.0, &share, &perWake);
                    std::printf("  reference: a thread that only wakes every 10 ms costs %.2f %% "
                                "of a core here (%.0f us a wake-up)\n",
                                share, perWake);
                }
            }
        }
    }
    std::system(("rm -rf '" + dir + "'").c_str());
    return result;
}
