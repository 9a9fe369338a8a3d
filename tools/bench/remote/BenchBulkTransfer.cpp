// Receive all and transmit all between the remote synthesizer (with its real
// link) and the simulated instrument over loopback ports at a given byte rate.
// Beside the measured time: the wire time of every byte that crossed the link
// at that rate, both ways (the instrument's dumps and replies as it sent them,
// the link's requests and dumps as the instrument received them), and the
// pauses the sequences prescribe: the blocking pauses between mode changes and
// dumps, the waits through the link (200 ms before a receive-all and 100 ms
// after each of its stages), the 5 ms the link's sender waits before each
// request whose reply it follows with progress, and the link's own 50 ms
// between the two drum kit banks. Both are counted as asked for, not as
// slept. The simulated instrument's own turnaround over its replies
// ("instrument_s") is a device's own time. "ratio" is the time over the sum of
// the three: what remains above 1 is the link's own cost (turnarounds, thread
// hand-offs, sleeps that overshoot; goal for receive-all at 1 MB/s: at most
// 1.02). Transmit-all also pauses inside the link's own multi-message sends
// (before each write, between songs), which are not counted: its figure is
// "ratio_without_link_sleeps" and holds those sleeps in what remains. The
// load of a bank chunk while connected (what effSetChunk runs then) counts
// the link's pauses between the sends of its songs among the pauses, and
// gives "ratio".
//
//   bench_remote_bulk_transfer [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "LinkTraffic.h"
#include "SimulatedInstrument.h"
#include "remote/CRemoteSynthImpl.h"
#include "win32/Win32.h"
#include "win32/Win32Registry.h"
#include "winmm/WinMMLoopback.h"

namespace {

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

// The synthesizer with its real link on the simulated instrument's loopback
// ports and a registry of its own.
struct Bench {
    std::string registry;
    SimulatedInstrument instrument;
    std::unique_ptr<W35807::CRemoteSynthImpl> synth;
    std::uint64_t prescribedMs = 0; // blocking pauses and link waits asked for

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
            prescribedMs += ms;
            Sleep(ms);
        });
        synth->SetLinkWaitObserver([this](std::uint32_t ms) { prescribedMs += ms; });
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
    // Starts counting the bytes both ways and the prescribed pauses.
    void StartCount() {
        traffic.Start();
        prescribedMs = 0;
    }
    // Bytes on the wire since StartCount; the 5 ms waits of the link's sender
    // and its own pauses join the prescribed pauses.
    double CountedBytes() {
        traffic.Stop(synth->GetRemoteMIDI()->GetOutputPortKind() == 1);
        prescribedMs += traffic.PausesMs();
        return static_cast<double>(traffic.bytes);
    }
    double InstrumentSeconds() const { return traffic.instrumentSeconds; }
    LinkTraffic traffic{instrument};
};

// One iteration's figures: the wire time of its bytes, its prescribed pauses,
// and the measured time over their sum (under ratioName).
void Report(benchmark::State& state, double bytes, double pausesSeconds, double instrumentSeconds,
            double seconds, unsigned rate, const char* ratioName) {
    const double wire = bytes / rate;
    state.counters["bytes"] = bytes;
    state.counters["wire_s"] = wire;
    state.counters["pauses_s"] = pausesSeconds;
    state.counters["instrument_s"] = instrumentSeconds;
    state.counters[ratioName] = seconds / (wire + pausesSeconds + instrumentSeconds);
}

void BM_ReceiveAll(benchmark::State& state) {
    const unsigned rate = static_cast<unsigned>(state.range(0));
    Bench b;
    if (!b.Open(rate)) {
        state.SkipWithError("the simulated instrument did not answer");
        return;
    }
    RemoteResult failed = 0;
    double bytes = 0, pauses = 0, instrument = 0, seconds = 0;
    for (auto _ : state) {
        std::int32_t code = 0;
        b.StartCount();
        const auto start = std::chrono::steady_clock::now();
        const RemoteResult r = b.synth->ReceiveAll("Receiving...", &code, false);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Pump();
        bytes = b.CountedBytes();
        pauses = static_cast<double>(b.prescribedMs) / 1000;
        instrument = b.InstrumentSeconds();
        if (r & 0x80000000u)
            failed = r;
    }
    if (failed)
        state.SkipWithError("the receive failed");
    Report(state, bytes, pauses, instrument, seconds, rate, "ratio");
}

void BM_TransmitAll(benchmark::State& state) {
    const unsigned rate = static_cast<unsigned>(state.range(0));
    Bench b;
    if (!b.Open(rate)) {
        state.SkipWithError("the simulated instrument did not answer");
        return;
    }
    RemoteResult failed = 0;
    double bytes = 0, pauses = 0, instrument = 0, seconds = 0;
    for (auto _ : state) {
        b.StartCount();
        const auto start = std::chrono::steady_clock::now();
        const RemoteResult r =
            b.synth->TransmitAll(b.synth->GetMemoryImage(), "Transmitting...", true, false);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Pump();
        bytes = b.CountedBytes();
        pauses = static_cast<double>(b.prescribedMs) / 1000;
        instrument = b.InstrumentSeconds();
        if (r & 0x80000000u)
            failed = r;
    }
    if (failed)
        state.SkipWithError("the transmit failed");
    Report(state, bytes, pauses, instrument, seconds, rate, "ratio_without_link_sleeps");
}

// A bank chunk handed in while connected (what effSetChunk runs): the model
// takes the chunk and sends it as the Total Recall & Data Sync filter selects,
// then the knobs. The chunk is the model's own, taken before.
void BM_LoadChunkConnected(benchmark::State& state) {
    const unsigned rate = static_cast<unsigned>(state.range(0));
    Bench b;
    if (!b.Open(rate)) {
        state.SkipWithError("the simulated instrument did not answer");
        return;
    }
    std::ostringstream saved;
    if (!b.synth->SaveToStream(saved, 2, 0)) {
        state.SkipWithError("no chunk");
        return;
    }
    const std::string chunk = saved.str();
    {
        // The part of the call that is no transfer: the chunk read and taken.
        b.synth->MarkConnected(false);
        std::istringstream in(chunk);
        const auto start = std::chrono::steady_clock::now();
        b.synth->LoadChunk(in, false, false);
        state.counters["load_s"] =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        b.synth->SetTransmitOnConnect(false);
        b.synth->MarkConnected(true);
    }
    bool failed = false;
    double bytes = 0, pauses = 0, instrument = 0, seconds = 0;
    for (auto _ : state) {
        std::istringstream in(chunk);
        b.StartCount();
        const auto start = std::chrono::steady_clock::now();
        const bool loaded = b.synth->LoadChunk(in, false, false);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Pump();
        bytes = b.CountedBytes();
        pauses = static_cast<double>(b.prescribedMs + b.traffic.songSeriesPausesMs) / 1000;
        instrument = b.InstrumentSeconds();
        failed = failed || !loaded;
    }
    if (failed)
        state.SkipWithError("the chunk was not sent");
    Report(state, bytes, pauses, instrument, seconds, rate, "ratio");
}

} // namespace

// 1 MB/s: a USB-MIDI speed. One iteration each: a run takes seconds.
BENCHMARK(BM_ReceiveAll)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_TransmitAll)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

BENCHMARK(BM_LoadChunkConnected)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

BENCHMARK_MAIN();
