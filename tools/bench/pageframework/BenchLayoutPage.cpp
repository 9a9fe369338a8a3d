// Building a tab page from its layout record and closing it again: the
// drum kit layout (49 items: texts, images, dropdowns, value bars,
// checkboxes and a velocity zone graph with its binder and proxies) and a
// record of every composite graph, on a page without a synthesizer.
#include <benchmark/benchmark.h>

#include <iterator>

#include "controls/PageLayoutRecord.h"
#include "hfc/FontRegistry.h"
#include "hfc/ImageCache.h"
#include "hfc/PageLayoutTable.h"
#include "pageframework/CTabPageLayer.h"

namespace {

const ControlDescription kComposites[] = {
    {"keytrk", "", "", 1025, 75010, 330, 30, 1, 0, 0, nullptr},
    {"keytrk", "", "", 1025, 75011, 330, 100, 2, 0, 0, nullptr},
    {"velozone", "", "", 1025, 75265, 500, 30, 0, 0, 0, nullptr},
    {"catimage", "", "", 1025, 75535, 20, 140, 0, 0, 0, nullptr},
    {"arpptsw", "", "", 1025, 74752, 120, 140, 0, 0, 0, nullptr},
    {"arpassign", "", "", 1025, 76032, 250, 140, 0, 0, 0, nullptr},
};
const PageLayoutRecord kCompositePage = {"Layer", "", "", 9999, -1, 0, 0, 559, 230,
                                         static_cast<int>(std::size(kComposites)), kComposites};

struct Resources {
    Resources() {
        AcquireFontRegistry();
        AcquireImageCache();
        AcquirePageLayoutTable();
    }
    ~Resources() {
        ReleasePageLayoutTable();
        ReleaseImageCache();
        ReleaseFontRegistry();
    }
};

void BuildAndClose(benchmark::State& state, const PageLayoutRecord* record) {
    if (!record) {
        state.SkipWithError("no layout");
        return;
    }
    for (auto _ : state) {
        CTabPageLayer page(nullptr, "");
        page.SetSectionKind(3);
        if (!page.CreateFromLayout(record, nullptr, "")) {
            state.SkipWithError("creation failed");
            return;
        }
        benchmark::DoNotOptimize(page.GetChildCount());
        page.Destroy();
    }
    state.SetItemsProcessed(state.iterations() * record->itemCount);
}

void BM_BuildDrumKitLayoutPage(benchmark::State& state) {
    Resources resources;
    BuildAndClose(state, GetPageLayoutTable()->FindPageLayout(1111));
}
BENCHMARK(BM_BuildDrumKitLayoutPage);

void BM_BuildCompositeLayoutPage(benchmark::State& state) {
    Resources resources;
    BuildAndClose(state, &kCompositePage);
}
BENCHMARK(BM_BuildCompositeLayoutPage);

} // namespace

BENCHMARK_MAIN();
