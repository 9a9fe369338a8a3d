// Parameter changes made while a request holds the link, at the byte rate of
// a 5-pin MIDI cable (3125 bytes per second) over loopback ports to the
// simulated instrument. The instrument holds its answer to a program dump
// request while edits are made; once it answers, the kept edits leave.
//
// BM_EditBehindKeptEdits: 1000 edits of different parameters are kept; once
// they have begun to leave, one more edit is made on another thread. The time
// is how long that call took to return. "backlog_s" is how long the kept
// edits took to reach the instrument.
//
// BM_OneParameterKeptOften: one parameter is edited 1000 times while kept.
// The time runs from the instrument's answer until it has the newest value;
// "messages" counts the edits it received for it.
//
// BM_CloseWithEditsWaiting/<waiting>/<stuck>/<busy>: that many edits of
// different parameters are kept; once the instrument answers, the link is
// closed while they leave. With stuck 1 the link's port takes one byte a
// second from the answer on. With busy 1, while Close runs, one thread keeps
// editing and another keeps asking the instrument for its mode. The time is
// how long Close took; "dropped" counts the kept edits that did not reach the
// instrument.
//
//   bench_midi_kept_edits [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "AcceptingRemoteMIDICallback.h"
#include "SimulatedInstrument.h"
#include "midi/CRemoteMIDIImpl.h"
#include "win32/Win32.h"
#include "winmm/WinMMLoopback.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

constexpr unsigned kFivePinBytesPerSecond = 3125;
constexpr int kKept = 1000;
constexpr unsigned kWaitMs = 120000;

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// A parameter change 41 as the instrument receives it: parameter and value.
bool IsEdit(const Bytes& m, int parameter, int* value) {
    if (m.size() != 18 || m[0] != 0xF0 || m[6] != 0x41)
        return false;
    if (((m[8] & 1) << 15 | m[9] << 8 | (m[10] & 1) << 7 | m[11]) != parameter)
        return false;
    *value = (m[15] << 7) | m[16];
    return true;
}

// The link open on the simulated instrument at the 5-pin rate.
struct Rig {
    SimulatedInstrument instrument;
    AcceptingRemoteMIDICallback sink;
    std::unique_ptr<CRemoteMIDIImpl> link{new CRemoteMIDIImpl()};
    bool open = false;

    Rig() {
        WinMMLoopback::SetSystemPortsEnabled(false);
        instrument.AttachLoopback("Bench Out", "Bench In");
        open = link->OpenPortsEx(&sink, true, "Bench Out", "Bench In");
        instrument.SetByteRate(kFivePinBytesPerSecond);
    }
    // False, with the benchmark skipped, when the link did not open.
    bool Ready(benchmark::State& state) {
        if (!open)
            state.SkipWithError("the simulated instrument did not answer");
        return open;
    }
    // Opens the link again after a Close.
    bool Reopen() {
        open = link->OpenPortsEx(&sink, true, "Bench Out", "Bench In");
        return open;
    }
    ~Rig() {
        instrument.SetByteRate(0);
        link.reset();
        Pump();
        WinMMLoopback::RemoveAll();
    }

    // Runs a program dump request on a thread of its own whose answer the
    // instrument holds; edits(...) runs while it is held. Answers when the
    // reply was released.
    template <typename Edits> Clock::time_point WhileHeld(Edits edits, std::thread* request) {
        instrument.HoldReplyTo(0x72, 0x00);
        *request = std::thread([this] { link->RequestProgramDump(0, 1); });
        instrument.WaitForHeldReply(kWaitMs);
        edits();
        const Clock::time_point released = Clock::now();
        instrument.ReleaseReplies();
        return released;
    }
};

void BM_EditBehindKeptEdits(benchmark::State& state) {
    Rig rig;
    if (!rig.Ready(state))
        return;
    double backlogSeconds = 0;
    bool inOrder = true;
    int parameterBase = 0;
    for (auto _ : state) {
        const std::size_t before = rig.instrument.Received().size();
        std::thread request;
        const int base = parameterBase;
        const Clock::time_point released = rig.WhileHeld(
            [&] {
                for (int i = 0; i < kKept; ++i)
                    rig.link->SendParameterChange(2, base + i, i & 0x7F);
            },
            &request);
        // Once the kept edits have begun to leave: one more, from another thread.
        rig.instrument.WaitForReceived(before + 2, kWaitMs);
        Clock::time_point called, returned;
        std::thread editor([&] {
            called = Clock::now();
            rig.link->SendParameterChange(2, base + kKept, 1);
            returned = Clock::now();
        });
        editor.join();
        state.SetIterationTime(Seconds(called, returned));
        // The request, the kept edits and the last one.
        rig.instrument.WaitForReceived(before + 1 + kKept + 1, kWaitMs);
        backlogSeconds = Seconds(released, Clock::now());
        request.join();
        const auto received = rig.instrument.Received();
        int next = 0, value = 0;
        for (std::size_t i = before; i < received.size(); ++i)
            if (next <= kKept && IsEdit(received[i], base + next, &value))
                ++next;
        inOrder = inOrder && next == kKept + 1;
        parameterBase = (parameterBase + 2048) & 0x3FFF;
    }
    state.counters["backlog_s"] = backlogSeconds;
    if (!inOrder)
        state.SkipWithError("the edits did not all arrive in order");
}

void BM_OneParameterKeptOften(benchmark::State& state) {
    Rig rig;
    if (!rig.Ready(state))
        return;
    int messages = 0;
    bool newest = true;
    for (auto _ : state) {
        const std::size_t before = rig.instrument.Received().size();
        std::thread request;
        const Clock::time_point released = rig.WhileHeld(
            [&] {
                for (int i = 1; i <= kKept; ++i)
                    rig.link->SendParameterChange(2, 0x77, i);
            },
            &request);
        // Until the instrument has the newest value.
        int last = -1;
        const Clock::time_point limit = released + std::chrono::milliseconds(kWaitMs);
        while (last != kKept && Clock::now() < limit) {
            rig.instrument.WaitForReceived(rig.instrument.Received().size() + 1, 100);
            const auto received = rig.instrument.Received();
            messages = 0;
            int value = 0;
            for (std::size_t i = before; i < received.size(); ++i)
                if (IsEdit(received[i], 0x77, &value)) {
                    last = value;
                    ++messages;
                }
        }
        state.SetIterationTime(Seconds(released, Clock::now()));
        newest = newest && last == kKept;
        request.join();
        // Whatever is still on its way leaves before the next round.
        rig.link->RequestMode();
    }
    state.counters["messages"] = messages;
    if (!newest)
        state.SkipWithError("the instrument did not get the newest value");
}

void BM_CloseWithEditsWaiting(benchmark::State& state) {
    const int waiting = static_cast<int>(state.range(0));
    const bool stuck = state.range(1) != 0;
    const bool busy = state.range(2) != 0;
    Rig rig;
    if (!rig.Ready(state))
        return;
    std::size_t dropped = 0;
    for (auto _ : state) {
        if (!rig.link->GetPortInfo(nullptr, nullptr, nullptr, nullptr) && !rig.Reopen()) {
            state.SkipWithError("the link did not open again");
            return;
        }
        rig.instrument.SetByteRate(kFivePinBytesPerSecond);
        const std::size_t before = rig.instrument.Received().size();
        std::thread request;
        rig.WhileHeld(
            [&] {
                for (int i = 0; i < waiting; ++i)
                    rig.link->SendParameterChange(2, i, i & 0x7F);
                if (stuck)
                    WinMMLoopback::SetByteRate(rig.instrument.OutputToken(), 1);
            },
            &request);
        request.join();
        std::atomic<bool> closed{false};
        std::thread editor, asker;
        if (busy) {
            editor = std::thread([&] {
                for (int i = waiting; !closed.load() && i < 0x4000; ++i)
                    rig.link->SendParameterChange(2, i, i & 0x7F);
            });
            asker = std::thread([&] {
                while (!closed.load())
                    rig.link->RequestMode();
            });
        }
        const Clock::time_point start = Clock::now();
        rig.link->Close();
        state.SetIterationTime(Seconds(start, Clock::now()));
        closed = true;
        if (busy) {
            editor.join();
            asker.join();
        }
        rig.instrument.SetByteRate(kFivePinBytesPerSecond);
        const auto received = rig.instrument.Received();
        int arrived = 0, value = 0;
        for (std::size_t i = before; i < received.size(); ++i)
            if (arrived < waiting && IsEdit(received[i], arrived, &value))
                ++arrived;
        dropped = static_cast<std::size_t>(waiting - arrived);
    }
    state.counters["dropped"] = static_cast<double>(dropped);
}

} // namespace

BENCHMARK(BM_CloseWithEditsWaiting)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime()
    ->Args({0, 0, 0})
    ->Args({500, 0, 0})
    ->Args({2000, 0, 0})
    ->Args({16384, 0, 0})
    ->Args({1, 1, 0})
    ->Args({4, 1, 0})
    ->Args({8, 1, 0})
    ->Args({2000, 0, 1});
BENCHMARK(BM_EditBehindKeptEdits)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
BENCHMARK(BM_OneParameterKeptOften)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();

BENCHMARK_MAIN();
