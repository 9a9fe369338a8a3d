// A full receive of all data from the simulated instrument over loopback ports
// at a given link byte rate: the measured time beside the wire time of the
// bytes the instrument sent at that rate, which is the physical limit. The
// difference is the protocol's own cost (requests, pauses, turnarounds).
//
//   bench_midi_full_dump [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "AcceptingRemoteMIDICallback.h"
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

// Wire bytes of one dump of n data bytes behind a header of h bytes.
constexpr double Wire(double h, double n) {
    return h + n + (n + 6) / 7 + 1;
}

// Global, both kit banks, all patterns, five program and three combination
// banks, 128 multis and the favorites: what the instrument sends for all data.
constexpr double kAllDataWire = Wire(12, 6012) + Wire(12, 32 * 8728) + Wire(12, 16 * 8728) +
                                Wire(12, 567456) + 5 * Wire(12, 273920) + 3 * Wire(12, 253440) +
                                128 * Wire(12, 1980) + Wire(12, 1024);

void BM_FullDump(benchmark::State& state) {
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
    double multiSeconds = 0;
    for (auto _ : state) {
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
        Pump();
        for (RemoteResult r : results)
            if (r != 0)
                failed = r;
    }
    state.counters["multis_s"] = multiSeconds;
    state.counters["multis_wire_s"] = 128 * Wire(12, 1980) / rate;
    if (failed)
        state.SkipWithError("a request failed");
    const double wireSeconds = kAllDataWire / rate;
    state.counters["wire_s"] = wireSeconds;
    state.counters["bytes"] = kAllDataWire;
    // Set from the measured time per iteration in the report: overhead =
    // time / wire_s - 1.
    link.reset();
    Pump();
    WinMMLoopback::RemoveAll();
}

} // namespace

// 1 and 4 MB/s: USB-MIDI speeds (31250 baud DIN would take two minutes a run).
BENCHMARK(BM_FullDump)
    ->Arg(1000000)
    ->Arg(4000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

BENCHMARK_MAIN();
