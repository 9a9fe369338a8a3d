// Opening the Program filter page and closing it again: its eight code-built
// panes with two envelope graphs and four filter graphs, the lower tab bar
// with eight layout-built tab pages (438 descriptions), a forced refresh of
// every bound control and the dependent controls, against the real program
// edit section of a synthesizer with no ports open.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "controls/CTabControl.h"
#include "hfc/FontRegistry.h"
#include "hfc/ImageCache.h"
#include "hfc/PageLayoutTable.h"
#include "pages/program/ProgFilterLayer.h"
#include "remote/CRemoteSynthImpl.h"
#include "win32/Win32Registry.h"

namespace {

// The editor setup's registry in a temporary folder, the shared resources,
// and a synthesizer.
struct Environment {
    Environment() {
        char dir[] = "/tmp/druve-bench-XXXXXX";
        if (mkdtemp(dir))
            root = dir;
        Win32SetRegistryRoot(root.empty() ? nullptr : root.c_str());
        AcquireFontRegistry();
        AcquireImageCache();
        AcquirePageLayoutTable();
        synth.reset(CreateRemoteSynth(nullptr));
    }
    ~Environment() {
        synth.reset();
        ReleasePageLayoutTable();
        ReleaseImageCache();
        ReleaseFontRegistry();
        Win32SetRegistryRoot(nullptr);
        if (!root.empty())
            std::system(("rm -rf '" + root + "'").c_str());
    }
    std::string root;
    std::unique_ptr<W35807::IRemoteSynth> synth;
};

void BM_OpenAndCloseFilterPage(benchmark::State& state) {
    Environment env;
    if (!env.synth) {
        state.SkipWithError("no synthesizer");
        return;
    }
    for (auto _ : state) {
        ProgFilterLayer page(env.synth.get());
        if (!page.Create(4, 190, 815, 401, nullptr) || !page.GetOwnTabControl() ||
            page.GetOwnTabControl()->GetPageCount() != 8) {
            state.SkipWithError("the page did not open whole");
            return;
        }
        benchmark::DoNotOptimize(page.GetChildCount());
        page.Destroy();
    }
}
BENCHMARK(BM_OpenAndCloseFilterPage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
