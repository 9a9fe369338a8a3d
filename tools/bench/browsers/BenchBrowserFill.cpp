// Filling a browser's list: the program browser over all sixteen banks with
// every category (about 1,900 entries with their names) and filtered to one
// category, and the drum sample browser's 890 samples. Each fill empties the
// list and adds every entry again, as a filter change does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <utility>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "browsers/LoadProgramBrowser.h"
#include "browsers/SampleBrowsers.h"
#include "controls/CZOVCtrlList.h"
#include "controls/QJDropdownList.h"

namespace {

constexpr int kFavorite = 8, kDrumKit = 9;
constexpr int kNoFavoriteParam = 0x7FFF00; // opens on every category
constexpr int kDrumSample = 0x000F;        // key 0, sample 1

// One host for every benchmark, stopped before the program ends.
std::unique_ptr<druve_test::PageTestHost> g_host;

druve_test::PageTestHost& Host() {
    if (!g_host) {
        g_host = std::make_unique<druve_test::PageTestHost>();
        if (!g_host->Start())
            std::abort();
    }
    return *g_host;
}

// Creates the browser on the host's window; it is destroyed with the state.
template <class B> struct OpenBrowser {
    template <class... A> explicit OpenBrowser(A&&... args) {
        CHfcUiLock ui;
        browser = std::make_unique<B>(Host().Synth(), std::forward<A>(args)...);
        if (!browser->Create(4, 114, 240, 417, Host().Window()))
            std::abort();
    }
    ~OpenBrowser() {
        CHfcUiLock ui;
        browser->Destroy();
    }
    std::unique_ptr<B> browser;
};

void BM_FillProgramBrowserAllBanks(benchmark::State& state) {
    OpenBrowser<LoadProgramBrowser> open(kFavorite, 2, kNoFavoriteParam, "Select Program", true,
                                         true, false);
    CHfcUiLock ui;
    for (auto _ : state)
        open.browser->FillList();
    state.SetItemsProcessed(state.iterations() * open.browser->GetList()->GetCount());
}
BENCHMARK(BM_FillProgramBrowserAllBanks);

void BM_FillProgramBrowserOneCategory(benchmark::State& state) {
    OpenBrowser<LoadProgramBrowser> open(kFavorite, 2, kNoFavoriteParam, "Select Program", true,
                                         true, false);
    CHfcUiLock ui;
    open.browser->OnControlValueChanged(open.browser->GetCategoryDropdown(), 11);
    for (auto _ : state)
        open.browser->FillList();
    state.SetItemsProcessed(state.iterations() * open.browser->GetList()->GetCount());
}
BENCHMARK(BM_FillProgramBrowserOneCategory);

void BM_FillDrumSampleBrowser(benchmark::State& state) {
    OpenBrowser<DrumSampleBrowser> open(kDrumKit, kDrumSample, "Select DrumSample");
    CHfcUiLock ui;
    for (auto _ : state)
        open.browser->FillList();
    state.SetItemsProcessed(state.iterations() * open.browser->GetList()->GetCount());
}
BENCHMARK(BM_FillDrumSampleBrowser);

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
