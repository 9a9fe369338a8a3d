// Browser hosting: opening a list browser over the root screen (veil, tab
// control, the program browser filled with every bank) and closing it again
// through the page's own close, and the same with the parameter browser.
// Against the real synthesizer on the simulated instrument, on the memory
// display.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "editor/BackgroundLayer.h"

namespace {

std::unique_ptr<druve_test::PageTestHost> g_host;
std::unique_ptr<BackgroundLayer> g_root;

BackgroundLayer& Root() {
    if (!g_root) {
        g_host = std::make_unique<druve_test::PageTestHost>();
        g_host->withScreenLayer = false;
        if (!g_host->Start())
            std::abort();
        CHfcUiLock ui;
        g_root = std::make_unique<BackgroundLayer>(nullptr, g_host->Synth());
        if (!g_root->CreateLayer(g_host->Window()))
            std::abort();
        g_root->Show(false);
    }
    return *g_root;
}

void OpenAndClose(benchmark::State& state, int request, int type, int kind) {
    BackgroundLayer& root = Root();
    CHfcUiLock ui;
    for (auto _ : state) {
        if (request == 1)
            root.OpenRedBrowser(type, kind, 0);
        else
            root.OpenParamBrowser(type, kind, 0);
        if (!root.GetBrowserTab()) {
            state.SkipWithError("no browser opened");
            return;
        }
        root.CloseBrowser();
    }
}

void BM_OpenAndCloseProgramBrowser(benchmark::State& state) {
    OpenAndClose(state, 1, 0, 2);
}
BENCHMARK(BM_OpenAndCloseProgramBrowser)->Unit(benchmark::kMicrosecond);

void BM_OpenAndCloseParameterBrowser(benchmark::State& state) {
    OpenAndClose(state, 3, 12, 2);
}
BENCHMARK(BM_OpenAndCloseParameterBrowser)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    {
        CHfcUiLock ui;
        g_root.reset();
    }
    if (g_host)
        g_host->Stop();
    g_host.reset();
    return 0;
}
