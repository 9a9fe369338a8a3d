// The Combination step sequencer page's enable rule, as it runs on every
// parameter notification: a forced refresh of every bound control (about
// 200 of them), then the step sequencer switch enabling or disabling the
// pattern and timbre 16's controls. The page is built without a window; the
// synthesizer has no ports.
#include <benchmark/benchmark.h>

#include <memory>

#include "base/CHfcUiLock.h"
#include "hfc/FontRegistry.h"
#include "hfc/ImageCache.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/combimulti/CombiMultiStepSeqLayer.h"
#include "remote/CRemoteSynthImpl.h"

namespace {

struct Resources {
    Resources() {
        AcquireFontRegistry();
        AcquireImageCache();
    }
    ~Resources() {
        ReleaseImageCache();
        ReleaseFontRegistry();
    }
};

void BM_StepSeqEnableRule(benchmark::State& state) {
    Resources resources;
    std::unique_ptr<W35807::IRemoteSynth> synth(CreateRemoteSynth(nullptr));
    if (!synth) {
        state.SkipWithError("no synthesizer");
        return;
    }
    CHfcUiLock ui;
    auto page = std::make_unique<CombiStepSeqLayer>(synth.get());
    page->OnCreate();
    for (auto _ : state)
        page->UpdateEnableStates();
    state.counters["bindings"] = static_cast<double>(page->GetBindingCount());
    page->OnDestroy();
    page.reset();
}
BENCHMARK(BM_StepSeqEnableRule)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
