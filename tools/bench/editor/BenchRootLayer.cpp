// The root screen: opening it (every fixed control built from its skin, the
// tempo LED timer's thread started) and closing it again, and its idle step
// with the screen open, without and with a full repaint. No synthesizer and
// no window: the figures are the screen's own work.
#include <benchmark/benchmark.h>

#include "base/CHfcUiLock.h"
#include "editor/BackgroundLayer.h"
#include "hfc/FontRegistry.h"
#include "hfc/ImageCache.h"

namespace {

struct Resources {
    Resources() {
        AcquireImageCache();
        AcquireFontRegistry();
    }
    ~Resources() {
        ReleaseFontRegistry();
        ReleaseImageCache();
    }
};

void BM_OpenAndCloseRootLayer(benchmark::State& state) {
    Resources resources;
    CHfcUiLock ui;
    for (auto _ : state) {
        BackgroundLayer root(nullptr, nullptr);
        if (!root.CreateLayer(nullptr)) {
            state.SkipWithError("the root layer was not created");
            return;
        }
        benchmark::DoNotOptimize(root.GetChildCount());
        root.Destroy();
    }
}
BENCHMARK(BM_OpenAndCloseRootLayer)->Unit(benchmark::kMicrosecond);

void IdleStep(benchmark::State& state, bool repaint) {
    Resources resources;
    CHfcUiLock ui;
    BackgroundLayer root(nullptr, nullptr);
    if (!root.CreateLayer(nullptr)) {
        state.SkipWithError("the root layer was not created");
        return;
    }
    root.Show(false);
    root.Tick(16); // the first step: mode sync and first paint
    for (auto _ : state) {
        if (repaint)
            root.SetDirty(true);
        root.Tick(16);
    }
}

void BM_RootLayerIdleStep(benchmark::State& state) {
    IdleStep(state, false);
}
BENCHMARK(BM_RootLayerIdleStep)->Unit(benchmark::kMicrosecond);

void BM_RootLayerIdleStepWithRepaint(benchmark::State& state) {
    IdleStep(state, true);
}
BENCHMARK(BM_RootLayerIdleStepWithRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
