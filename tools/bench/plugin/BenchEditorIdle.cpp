// The idle open editor: the plug-in connected to the simulated instrument,
// its editor open and painted, the host calling effEditIdle every 30 ms as
// hosts do and nothing else happening. Printed over the measured time: the
// whole process's CPU time as a share of one core, the plug-in's own share
// (its threads and the host thread's time inside effEditIdle, without the
// host's own sleeping and waking), the CPU time of one effEditIdle call, the
// wake-ups of the editor's idle thread per second and the pixels the editor
// put per second (the tempo LED blinks: a small area a few times a second).
//
//   bench_editor_idle [--seconds=S]   (default 20; 1 in CI's smoke run)
#include "EditorBench.h"

using namespace editorbench;

namespace {

double ThreadCpuNow() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU seconds of each thread by name, from the scheduler's run time in
// nanoseconds where the system keeps it (the clock ticks of the stat file
// are too coarse for a thread that runs a few microseconds at a time).
std::map<std::string, double> ThreadRunSeconds() {
    std::map<std::string, double> out;
    bool all = true;
    druve_test::ForEachThread([&](const std::string& dir, const std::string& name) {
        std::ifstream stat(dir + "/schedstat");
        double ns = -1.0;
        if (stat >> ns)
            out[name] += ns * 1e-9;
        else
            all = false;
    });
    return all ? out : ThreadCpuSeconds();
}

} // namespace

int main(int argc, char** argv) {
    const bool smoke = SmokeRun(argc, argv);
    const double seconds = Option(argc, argv, "seconds", smoke ? 1.0 : 20.0);
    ConnectedEditor e;
    if (!e.Start(0, 120.0))
        return 1;
    ScreenWatch watch;
    if (!e.host.OpenEditor() || !e.IdleUntil([&] { return e.Settled(); }, 30.0)) {
        std::fprintf(stderr, "the editor did not open and paint\n");
        return 1;
    }
    // What follows the open (the first pages' refreshes) dies down first.
    e.IdleFor(smoke ? 0.5 : 3.0, 30);
    watch.Arm(e.host.Parent(), RECT{0, 0, 1, 1});
    const std::map<std::string, double> threadsBefore = ThreadRunSeconds();
    const long switches = ThreadSwitches("druve-idle");
    const double cpu = ProcessCpuSeconds();
    const double hostCpu = ThreadCpuNow();
    // The host's idle calls, each timed on the host thread's own clock.
    std::vector<double> callUs;
    const Clock::time_point start = Clock::now();
    const Clock::time_point end =
        start + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    while (Clock::now() < end) {
        const double before = ThreadCpuNow();
        e.host.host.Dispatch(e.host.Effect(), effEditIdle);
        callUs.push_back((ThreadCpuNow() - before) * 1e6);
        // The host's own messages, as EditorTestHost::Idle runs them.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double used = ProcessCpuSeconds() - cpu;
    const double hostUsed = ThreadCpuNow() - hostCpu;
    const long wakeUps = ThreadSwitches("druve-idle") - switches;
    const std::map<std::string, double> threadsAfter = ThreadRunSeconds();
    double inCalls = 0.0;
    for (double us : callUs)
        inCalls += us * 1e-6;
    std::printf("idle open editor, whole plug-in process, host idle every 30 ms (%.1f s)\n", wall);
    std::printf("  CPU: %.2f %% of a core\n", 100.0 * used / wall);
    std::printf("  plug-in's own CPU (its threads and effEditIdle): %.2f %% of a core\n",
                100.0 * (used - hostUsed + inCalls) / wall);
    std::printf("  effEditIdle: %zu calls, %.1f us CPU median, %.1f us worst\n", callUs.size(),
                Median(callUs), Worst(callUs));
    std::printf("  idle thread: %.1f wake-ups/s\n", static_cast<double>(wakeUps) / wall);
    std::printf("  puts: %.1f/s, %.0f pixels/s\n", static_cast<double>(watch.Puts()) / wall,
                watch.PixelsPut() / wall);
    std::printf("  areas put most often:\n%s", watch.MostPut(5).c_str());
    std::printf("  CPU by thread (%% of a core):");
    for (const auto& [name, secs] : threadsAfter) {
        auto it = threadsBefore.find(name);
        const double used = secs - (it == threadsBefore.end() ? 0.0 : it->second);
        if (used > 0.0)
            std::printf(" %s %.3f;", name.c_str(), 100.0 * used / wall);
    }
    std::printf("\n");
    e.host.CloseEditor();
    return 0;
}
