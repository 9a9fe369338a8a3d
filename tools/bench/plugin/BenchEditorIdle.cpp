// The idle open editor: the plug-in connected to the simulated instrument,
// its editor open and painted, the host calling effEditIdle every 30 ms as
// hosts do and nothing else happening. Printed over the measured time: the
// whole process's CPU time as a share of one core, the wake-ups of the
// editor's idle thread per second and the pixels the editor put per second
// (the tempo LED blinks: a small area a few times a second).
//
//   bench_editor_idle [--seconds=S]   (default 20; 1 in CI's smoke run)
#include "EditorBench.h"

using namespace editorbench;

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
    const std::map<std::string, double> threadsBefore = ThreadCpuSeconds();
    const long switches = ThreadSwitches("druve-idle");
    const double cpu = ProcessCpuSeconds();
    const Clock::time_point start = Clock::now();
    e.IdleFor(seconds, 30);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double used = ProcessCpuSeconds() - cpu;
    const long wakeUps = ThreadSwitches("druve-idle") - switches;
    std::printf("idle open editor, whole plug-in process, host idle every 30 ms (%.1f s)\n", wall);
    std::printf("  CPU: %.2f %% of a core\n", 100.0 * used / wall);
    std::printf("  idle thread: %.1f wake-ups/s\n", static_cast<double>(wakeUps) / wall);
    std::printf("  puts: %.1f/s, %.0f pixels/s\n", static_cast<double>(watch.Puts()) / wall,
                watch.PixelsPut() / wall);
    std::printf("  areas put most often:\n%s", watch.MostPut(5).c_str());
    std::printf("  CPU by thread (%% of a core):");
    for (const auto& [name, secs] : ThreadCpuSeconds()) {
        auto it = threadsBefore.find(name);
        const double used = secs - (it == threadsBefore.end() ? 0.0 : it->second);
        if (used > 0.0)
            std::printf(" %s %.2f;", name.c_str(), 100.0 * used / wall);
    }
    std::printf("\n");
    e.host.CloseEditor();
    return 0;
}
