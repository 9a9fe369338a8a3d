// Receive all and transmit all between the remote synthesizer (with its real
// link) and the simulated instrument over loopback ports at a given byte rate.
// Beside the measured time: the wire time of the bytes that crossed the link
// at that rate (the physical limit) and the time the synthesizer spent in
// its own blocking pauses between mode changes and dumps. What remains is the
// link's own cost: its waits, the pauses inside its song transfer, and the
// turnarounds of requests and status replies.
//
//   bench_remote_bulk_transfer [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "SimulatedInstrument.h"
#include "model/MemoryImage.h"
#include "remote/CRemoteSynthImpl.h"
#include "win32/Win32.h"
#include "win32/Win32Registry.h"
#include "winmm/WinMMLoopback.h"

namespace {

using namespace MemoryImageLayout;

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

// Wire bytes of one dump of n data bytes behind a header of h bytes.
constexpr double Wire(double h, double n) {
    return h + n + (n + 6) / 7 + 1;
}

// What the instrument sends for a receive of everything: global, five
// program banks, the current program, three combination banks, the current
// combination, 128 songs (multi and header each), the current multi, two kit
// banks and the patterns.
constexpr double kReceiveWire = Wire(12, kGlobalSize) + 5 * Wire(12, kProgramBankSize) +
                                Wire(12, kProgramSize) + 3 * Wire(12, kCombiBankSize) +
                                Wire(12, kCombiSize) + 128 * (Wire(12, kMultiSize) + 30) +
                                Wire(12, kMultiSize) + Wire(12, 32 * kDrumKitSize) +
                                Wire(12, 16 * kDrumKitSize) + Wire(12, kArpPatternsSize);

// The synthesizer with its real link on the simulated instrument's loopback
// ports and a registry of its own.
struct Bench {
    std::string registry;
    SimulatedInstrument instrument;
    std::unique_ptr<W35807::CRemoteSynthImpl> synth;
    double pausedSeconds = 0;

    bool Open(unsigned rate) {
        char dir[] = "/tmp/druve-bench-XXXXXX";
        if (!mkdtemp(dir))
            return false;
        registry = dir;
        Win32SetRegistryRoot(dir);
        WinMMLoopback::SetSystemPortsEnabled(false);
        instrument.AttachLoopback("Bench Out", "Bench In");
        synth.reset(static_cast<W35807::CRemoteSynthImpl*>(CreateRemoteSynth(nullptr)));
        if (!synth ||
            !synth->GetRemoteMIDI()->OpenPortsEx(synth.get(), true, "Bench Out", "Bench In"))
            return false;
        synth->MarkConnected(true);
        synth->SetBlockingPause([this](std::uint32_t ms) {
            const auto start = std::chrono::steady_clock::now();
            Sleep(ms);
            pausedSeconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        instrument.SetReplyPieceSize(1024);
        instrument.SetByteRate(rate);
        return true;
    }
    ~Bench() {
        synth.reset();
        Pump();
        WinMMLoopback::RemoveAll();
        Win32SetRegistryRoot(nullptr);
        if (!registry.empty())
            std::system(("rm -rf '" + registry + "'").c_str());
    }
    std::size_t ReceivedBytes() {
        std::size_t n = 0;
        for (const auto& m : instrument.Received())
            n += m.size();
        return n;
    }
};

void Report(benchmark::State& state, double wire, double paused, unsigned rate) {
    state.counters["wire_s"] = wire / rate;
    state.counters["bytes"] = wire;
    state.counters["pauses_s"] = paused;
}

void BM_ReceiveAll(benchmark::State& state) {
    const unsigned rate = static_cast<unsigned>(state.range(0));
    Bench b;
    if (!b.Open(rate)) {
        state.SkipWithError("the simulated instrument did not answer");
        return;
    }
    RemoteResult failed = 0;
    for (auto _ : state) {
        std::int32_t code = 0;
        const RemoteResult r = b.synth->ReceiveAll("Receiving...", &code, false);
        Pump();
        if (r & 0x80000000u)
            failed = r;
    }
    if (failed)
        state.SkipWithError("the receive failed");
    Report(state, kReceiveWire, b.pausedSeconds, rate);
}

void BM_TransmitAll(benchmark::State& state) {
    const unsigned rate = static_cast<unsigned>(state.range(0));
    Bench b;
    if (!b.Open(rate)) {
        state.SkipWithError("the simulated instrument did not answer");
        return;
    }
    RemoteResult failed = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::size_t before = b.ReceivedBytes();
        const RemoteResult r =
            b.synth->TransmitAll(b.synth->GetMemoryImage(), "Transmitting...", true, false);
        Pump();
        bytes = b.ReceivedBytes() - before;
        if (r & 0x80000000u)
            failed = r;
    }
    if (failed)
        state.SkipWithError("the transmit failed");
    Report(state, static_cast<double>(bytes), b.pausedSeconds, rate);
}

} // namespace

// 1 MB/s: a USB-MIDI speed. One iteration each: a run takes seconds.
BENCHMARK(BM_ReceiveAll)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_TransmitAll)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

BENCHMARK_MAIN();
