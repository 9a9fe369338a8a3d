// Filling the big sound browser's list: every program of every bank (about
// 1,900 entries with their names, numbered by bank) and one category
// (numbered by position in it), as a filter change does at the next idle
// step; against the real synthesizer on the simulated instrument.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "browsers/BigBlueBrowserLayer.h"
#include "browsers/BlueBrowserData.h"
#include "controls/CZOVCtrlList.h"

namespace {

std::unique_ptr<druve_test::PageTestHost> g_host;

druve_test::PageTestHost& Host() {
    if (!g_host) {
        g_host = std::make_unique<druve_test::PageTestHost>();
        if (!g_host->Start())
            std::abort();
    }
    return *g_host;
}

void FillWithCategory(benchmark::State& state, int category) {
    BlueBrowserData data(Host().Synth());
    CHfcUiLock ui;
    auto page = std::make_unique<BigBlueBrowserLayer>(Host().Synth(), &data, "");
    if (!page->Create(3, 100, 816, 417, Host().Window()))
        std::abort();
    data.categoryFilter = category;
    for (auto _ : state)
        page->FillSoundList();
    state.SetItemsProcessed(state.iterations() * page->GetList()->GetCount());
    page->Destroy();
}

void BM_BigBrowserFillAllPrograms(benchmark::State& state) {
    FillWithCategory(state, -1);
}
BENCHMARK(BM_BigBrowserFillAllPrograms);

void BM_BigBrowserFillOneCategory(benchmark::State& state) {
    FillWithCategory(state, 11);
}
BENCHMARK(BM_BigBrowserFillOneCategory);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_host)
        g_host->Stop();
    g_host.reset();
    return 0;
}
