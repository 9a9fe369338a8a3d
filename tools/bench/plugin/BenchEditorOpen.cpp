// effEditOpen to the first full picture: the plug-in, connected to the
// simulated instrument, has its editor opened in the host's window, and the
// time runs from the call until every pixel of the editor's 822 x 600 area
// has been put on the screen by the editor. Printed for the first open in the
// process and for reopens (median and worst), with how long effEditOpen held
// the host's thread and how many puts came before the full picture.
//
//   bench_editor_open [--reopens=N]   (default 10; 2 in CI's smoke run)
#include "EditorBench.h"

using namespace editorbench;

namespace {

struct OpenTimes {
    double call = 0, full = 0;
    // The process's CPU time (every thread) from the call to the full picture.
    double cpu = 0;
    // Pages the process touched for the first time meanwhile (minor faults).
    long faults = 0;
    long puts = 0;
    bool ok = false;
};

OpenTimes OpenOnce(ConnectedEditor& e, ScreenWatch& watch) {
    OpenTimes t;
    watch.Arm(e.host.Parent(),
              RECT{0, 0, druve_test::EditorTestHost::kWidth, druve_test::EditorTestHost::kHeight});
    const double cpuStart = ProcessCpuSeconds();
    const long faultsStart = MinorFaults();
    const Clock::time_point start = Clock::now();
    if (!e.host.OpenEditor()) {
        std::fprintf(stderr, "effEditOpen failed\n");
        return t;
    }
    t.call = Ms(Clock::now() - start);
    // The host keeps calling idle as hosts do; the picture comes from the
    // editor's own thread.
    if (!e.IdleUntil([&] { return watch.Full(); }, 30.0)) {
        std::fprintf(stderr, "no full picture within 30 s\n");
        return t;
    }
    t.full = Ms(watch.FullAt() - start);
    t.cpu = (ProcessCpuSeconds() - cpuStart) * 1000.0;
    t.faults = MinorFaults() - faultsStart;
    t.puts = watch.PutsAtFull();
    t.ok = true;
    // Settled before it closes, as a user would see it.
    e.IdleUntil([&] { return e.Settled(); }, 10.0);
    e.host.CloseEditor();
    return t;
}

} // namespace

int main(int argc, char** argv) {
    const bool smoke = SmokeRun(argc, argv);
    const int reopens = static_cast<int>(Option(argc, argv, "reopens", smoke ? 2 : 10));
    int status = 0;
    {
        ConnectedEditor e;
        if (!e.Start(0, 120.0))
            return 1;
        ScreenWatch watch;
        const OpenTimes first = OpenOnce(e, watch);
        std::vector<double> calls, fulls, puts, cpus, faults;
        for (int i = 0; i < reopens && first.ok; ++i) {
            const OpenTimes t = OpenOnce(e, watch);
            if (!t.ok) {
                status = 1;
                break;
            }
            calls.push_back(t.call);
            fulls.push_back(t.full);
            cpus.push_back(t.cpu);
            faults.push_back(static_cast<double>(t.faults));
            puts.push_back(static_cast<double>(t.puts));
        }
        if (!first.ok)
            status = 1;
        std::printf("effEditOpen to the first full 822x600 picture (memory display)\n");
        std::printf("  first open: %.1f ms to the full picture, effEditOpen returned after "
                    "%.1f ms, %ld puts up to the full picture, %.1f ms of CPU, %ld page faults\n",
                    first.full, first.call, first.puts, first.cpu, first.faults);
        std::printf("  reopen (%zu): median %.1f ms, worst %.1f ms to the full picture; "
                    "effEditOpen median %.1f ms, worst %.1f ms; median %.0f puts, "
                    "median %.1f ms of CPU, median %.0f page faults\n",
                    fulls.size(), Median(fulls), Worst(fulls), Median(calls), Worst(calls),
                    Median(puts), Median(cpus), Median(faults));
    }
    return status;
}
