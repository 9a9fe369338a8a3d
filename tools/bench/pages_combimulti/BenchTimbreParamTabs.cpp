// Building the four tab pages of the timbre parameter page (Combination) and
// of the track parameter page (SEQ) from their layouts, 900 descriptions
// each: the controls made, 768 of them bound to the model's timbre sections,
// and every page closed again. The synthesizer is the real one, offline.
#include <benchmark/benchmark.h>

#include <memory>

#include "LoopbackSynth.h"
#include "hfc/FontRegistry.h"
#include "hfc/ImageCache.h"
#include "hfc/PageLayoutTable.h"
#include "pages/combimulti/CMultiTrackParamTabPageLayer.h"

namespace {

constexpr int kCombiKeys[4] = {1081, 1078, 1079, 1080};
constexpr int kMultiKeys[4] = {1098, 1095, 1096, 1097};

struct Resources {
    Resources() {
        AcquireFontRegistry();
        AcquireImageCache();
        AcquirePageLayoutTable();
        synth.reset(CreateRemoteSynth(nullptr));
    }
    ~Resources() {
        synth.reset();
        ReleasePageLayoutTable();
        ReleaseImageCache();
        ReleaseFontRegistry();
    }
    druve_test::ScopedTestRegistry registry;
    std::unique_ptr<W35807::IRemoteSynth> synth;
};

template <class Page> void BuildFourTabs(benchmark::State& state, const int (&keys)[4], int kind) {
    Resources r;
    if (!r.synth) {
        state.SkipWithError("no synthesizer");
        return;
    }
    int items = 0;
    for (int key : keys)
        if (const PageLayoutRecord* record = GetPageLayoutTable()->FindPageLayout(key))
            items += record->itemCount;
    for (auto _ : state) {
        for (int key : keys) {
            Page page(r.synth.get(), "");
            page.SetSectionKind(kind);
            if (!page.CreateFromLayout(GetPageLayoutTable()->FindPageLayout(key), nullptr,
                                       "Background_SubTab_Middle")) {
                state.SkipWithError("creation failed");
                return;
            }
            benchmark::DoNotOptimize(page.GetBindingCount());
            page.Destroy();
        }
    }
    state.SetItemsProcessed(state.iterations() * items);
}

void BM_BuildCombiTimbreParamTabs(benchmark::State& state) {
    BuildFourTabs<CTabPageLayer>(state, kCombiKeys, 0);
}
BENCHMARK(BM_BuildCombiTimbreParamTabs)->Unit(benchmark::kMillisecond);

void BM_BuildMultiTrackParamTabs(benchmark::State& state) {
    BuildFourTabs<CMultiTrackParamTabPageLayer>(state, kMultiKeys, 4);
}
BENCHMARK(BM_BuildMultiTrackParamTabs)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
