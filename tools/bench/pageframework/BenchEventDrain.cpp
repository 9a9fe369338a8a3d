// Draining 10,000 queued events from a layer's queue: parameter changes
// dispatched one by one, runs of sound changes collapsed, and the same
// backlog posted while the owner holds it (repeated changes folded).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "pageframework/QJRemoteSynthEventHandler.h"

namespace {

constexpr int kEvents = 10000;

auto* const kSection = reinterpret_cast<W35807::ISection*>(0x1000);
auto* const kSynth = reinterpret_cast<W35807::IRemoteSynth*>(0x2000);

class CountingHandler : public QJRemoteSynthEventHandler {
public:
    void HandleParamValueChanged(W35807::ISection*, std::int32_t id) override { sum += id; }
    void HandleCurrentSoundChanged(W35807::IRemoteSynth*, const SoundRef* s) override {
        sum += s->number;
    }
    std::int64_t sum = 0;
    bool held = false;

protected:
    bool HoldsBacklog() const override { return held; }
};

// 10,000 value changes of 500 parameters, each handed to its handler.
void BM_DrainParamValueChanges(benchmark::State& state) {
    CountingHandler h;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kEvents; ++i)
            h.OnParamValueChanged(kSection, i % 500);
        state.ResumeTiming();
        h.ProcessEvents();
    }
    benchmark::DoNotOptimize(h.sum);
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_DrainParamValueChanges);

// 10,000 sound changes in one run: collapsed into one dispatch.
void BM_DrainCollapsedSoundChanges(benchmark::State& state) {
    CountingHandler h;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kEvents; ++i) {
            const SoundRef s{0, static_cast<std::uint8_t>(i & 0x7F)};
            h.OnCurrentSoundChanged(kSynth, &s);
        }
        state.ResumeTiming();
        h.ProcessEvents();
    }
    benchmark::DoNotOptimize(h.sum);
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_DrainCollapsedSoundChanges);

// Posting 10,000 changes of 500 parameters to a hidden owner (the queue
// folds them to 500) and draining what is left when it is shown.
void BM_PostHiddenThenDrain(benchmark::State& state) {
    CountingHandler h;
    for (auto _ : state) {
        h.held = true;
        for (int i = 0; i < kEvents; ++i)
            h.OnParamValueChanged(kSection, i % 500);
        h.held = false;
        h.ProcessEvents();
    }
    benchmark::DoNotOptimize(h.sum);
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_PostHiddenThenDrain);

} // namespace

BENCHMARK_MAIN();
