// Rebuilding an effect edit page: for every effect type, the program's
// insert effect 1 takes the type and the page throws its controls away and
// generates them again from the type's table (labels, frames, value bars,
// dropdowns, switches, each control bound and refreshed), as after a type
// change on screen. The synthesizer has no ports: nothing is transmitted.
#include <benchmark/benchmark.h>

#include <memory>

#include "base/CHfcUiLock.h"
#include "fxtables/EffectParamTables.h"
#include "hfc/FontRegistry.h"
#include "hfc/ImageCache.h"
#include "model/ISection.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/combimulti/EffectEditLayer.h"
#include "remote/CRemoteSynthImpl.h"

namespace {

constexpr int kProgram = 2;
constexpr int kIfx1Type = 0x0A00;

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

void BM_RebuildEffectPageForEveryType(benchmark::State& state) {
    Resources resources;
    std::unique_ptr<W35807::IRemoteSynth> synth(CreateRemoteSynth(nullptr));
    if (!synth) {
        state.SkipWithError("no synthesizer");
        return;
    }
    CHfcUiLock ui;
    W35807::ISoundSection* program = synth->GetSoundSection(kProgram);
    auto page = std::make_unique<EffectEditLayer>(synth.get(), kProgram, 0);
    page->BuildEffectPage();
    std::int64_t controls = 0;
    for (auto _ : state) {
        for (int type = 0; type < kEffectTypeCount; ++type) {
            state.PauseTiming();
            program->SetValue(kIfx1Type, type);
            state.ResumeTiming();
            page->MarkEffectTypeChanged(type);
            page->Paint();
            controls += page->GetChildCount();
        }
    }
    page->Destroy();
    page.reset();
    state.SetItemsProcessed(state.iterations() * kEffectTypeCount);
    state.counters["controls"] =
        benchmark::Counter(static_cast<double>(controls), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RebuildEffectPageForEveryType)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
