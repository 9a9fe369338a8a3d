// Selecting a key on the Drum Kit page: the Key field and key display, the
// drum kit section's selection, and every bound control of the upper part
// and of the three layout-built tab pages rebound to the key's block and
// refreshed with force, against the real drum kit section of a synthesizer
// with no ports open.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "controls/CTabControl.h"
#include "hfc/FontRegistry.h"
#include "hfc/ImageCache.h"
#include "hfc/PageLayoutTable.h"
#include "pages/global/GlobalDrumKitLayer.h"
#include "remote/CRemoteSynthImpl.h"
#include "win32/Win32Registry.h"

namespace {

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

void BM_DrumKitSelectKey(benchmark::State& state) {
    Environment env;
    if (!env.synth) {
        state.SkipWithError("no synthesizer");
        return;
    }
    GlobalDrumKitLayer page(env.synth.get());
    if (!page.Create(4, 190, 815, 401, nullptr) || !page.GetOwnTabControl() ||
        page.GetOwnTabControl()->GetPageCount() != 3) {
        state.SkipWithError("the page did not open whole");
        return;
    }
    int key = 0;
    for (auto _ : state) {
        key = (key + 37) & 0x7F;
        page.SelectKey(key);
        for (int t = 0; t < 3; ++t)
            page.GetTabPage(t)->RebindToKey(key);
    }
    page.Destroy();
}
BENCHMARK(BM_DrumKitSelectKey)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
