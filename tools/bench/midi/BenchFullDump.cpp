// A full receive of all data from the simulated instrument over loopback ports
// at a given link byte rate: the measured time beside the wire time of every
// byte that crossed the link at that rate (both ways), the 5 ms the link's
// sender waits before each request it follows with progress and the 50 ms
// between the two drum kit banks, which together are the physical and
// prescribed limit, and the simulated instrument's own turnaround over its
// replies ("instrument_s": a device's own time, and one that here shares the
// computer's load, which a device would not). "ratio" is the time over their
// sum: what remains above 1 is the link's own cost (turnarounds, hand-offs).
// "ratio_with_instrument" leaves the instrument's time in. Also at 1 MB/s
// with a CPU-heavy neighbour on every core.
//
//   bench_midi_full_dump [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "AcceptingRemoteMIDICallback.h"
#include "LinkTraffic.h"
#include "SimulatedInstrument.h"
#include "midi/CRemoteMIDIImpl.h"
#include "win32/Win32.h"
#include "winmm/WinMMLoopback.h"

namespace {

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

// Takes every dump as it is.
struct Sink : AcceptingRemoteMIDICallback {
    std::atomic<std::uint64_t> bytes{0};
    RemoteResult TakeDump(std::uint32_t n) override {
        bytes += n;
        return 0;
    }
};

// A CPU-heavy neighbour: one busy thread per core at normal priority while it
// lives, as a build next door would be.
class Neighbour {
public:
    explicit Neighbour(bool on) {
        const unsigned n = on ? std::max(1u, std::thread::hardware_concurrency()) : 0;
        for (unsigned i = 0; i < n; ++i)
            m_threads.emplace_back([this] {
                volatile std::uint64_t x = 0;
                while (!m_stop.load(std::memory_order_relaxed))
                    for (int k = 0; k < 10000; ++k)
                        x = x * 6364136223846793005ull + 1442695040888963407ull;
            });
    }
    ~Neighbour() {
        m_stop = true;
        for (std::thread& t : m_threads)
            t.join();
    }
    Neighbour(const Neighbour&) = delete;
    Neighbour& operator=(const Neighbour&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

void FullDump(benchmark::State& state, bool loaded) {
    const unsigned rate = static_cast<unsigned>(state.range(0));
    WinMMLoopback::SetSystemPortsEnabled(false);
    SimulatedInstrument instrument;
    instrument.AttachLoopback("Bench Out", "Bench In");
    Sink sink;
    std::unique_ptr<CRemoteMIDIImpl> link(new CRemoteMIDIImpl());
    if (!link->OpenPortsEx(&sink, true, "Bench Out", "Bench In")) {
        state.SkipWithError("the simulated instrument did not answer");
        return;
    }
    instrument.SetReplyPieceSize(1024);
    instrument.SetByteRate(rate);
    RemoteResult failed = 0;
    // Seconds spent on the 128 single multis, whose own cost weighs most.
    double multiSeconds = 0, seconds = 0;
    LinkTraffic traffic(instrument);
    Neighbour neighbour(loaded);
    for (auto _ : state) {
        traffic.Start();
        const auto begin = std::chrono::steady_clock::now();
        link->BeginTransfer();
        RemoteResult results[7];
        results[0] = link->RequestGlobalDump();
        results[1] = link->RequestDrumKitDump(-1, -1);
        results[2] = link->RequestArpPatternDump(-1);
        results[3] = link->RequestProgramDump(-1, -1);
        results[4] = link->RequestCombiDump(-1, -1);
        const auto start = std::chrono::steady_clock::now();
        results[5] = link->RequestMultiDump(-1);
        multiSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        results[6] = link->RequestFavoritesDump(-1);
        link->EndTransfer();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        Pump();
        traffic.Stop(link->GetOutputPortKind() == 1);
        for (RemoteResult r : results)
            if (r != 0)
                failed = r;
    }
    state.counters["multis_s"] = multiSeconds;
    if (failed)
        state.SkipWithError("a request failed");
    const double wireSeconds = static_cast<double>(traffic.bytes) / rate;
    const double waitSeconds = static_cast<double>(traffic.PausesMs()) / 1000;
    state.counters["wire_s"] = wireSeconds;
    state.counters["bytes"] = static_cast<double>(traffic.bytes);
    state.counters["pauses_s"] = waitSeconds;
    state.counters["instrument_s"] = traffic.instrumentSeconds;
    state.counters["ratio"] = seconds / (wireSeconds + waitSeconds + traffic.instrumentSeconds);
    state.counters["ratio_with_instrument"] = seconds / (wireSeconds + waitSeconds);
    link.reset();
    Pump();
    WinMMLoopback::RemoveAll();
}

void BM_FullDump(benchmark::State& state) {
    FullDump(state, false);
}

// The same with every core busy with other work.
void BM_FullDumpUnderLoad(benchmark::State& state) {
    FullDump(state, true);
}

} // namespace

// 1 and 4 MB/s: USB-MIDI speeds (31250 baud DIN would take two minutes a run).
BENCHMARK(BM_FullDump)
    ->Arg(1000000)
    ->Arg(4000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(BM_FullDumpUnderLoad)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

BENCHMARK_MAIN();
