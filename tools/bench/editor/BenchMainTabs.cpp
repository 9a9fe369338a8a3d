// The root screen with every mode page built: following a change of the
// instrument's mode (tabs, switches and every display brought in line) and
// switching between the pages of the Program tab. A synthesizer without
// ports (sequencer and favorite mode apply at once) and no window.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "base/CHfcUiLock.h"
#include "controls/CTabControl.h"
#include "editor/BackgroundLayer.h"
#include "hfc/FontRegistry.h"
#include "hfc/ImageCache.h"
#include "hfc/PageLayoutTable.h"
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

// Opens the screen; false (with the benchmark skipped) when a tab is missing.
bool Open(benchmark::State& state, BackgroundLayer& root) {
    if (!root.CreateLayer(nullptr)) {
        state.SkipWithError("the root layer was not created");
        return false;
    }
    for (int i = 0; i < BackgroundLayer::kModeSwitchCount; ++i)
        if (!root.GetModeTab(i) || root.GetModeTab(i)->GetPageCount() == 0) {
            state.SkipWithError("a mode tab was not built");
            return false;
        }
    root.Show(false);
    root.Tick(16);
    return true;
}

void BM_SyncToSynthMode(benchmark::State& state) {
    Environment env;
    CHfcUiLock ui;
    BackgroundLayer root(nullptr, env.synth.get());
    if (!Open(state, root))
        return;
    int mode = 4;
    for (auto _ : state) {
        env.synth->SetSynthMode(mode); // applied at once without ports
        root.SyncToSynthMode();
        mode = mode == 4 ? 8 : 4;
    }
    root.Destroy();
}
BENCHMARK(BM_SyncToSynthMode)->Unit(benchmark::kMicrosecond);

void BM_ProgramPageSwitch(benchmark::State& state) {
    Environment env;
    CHfcUiLock ui;
    BackgroundLayer root(nullptr, env.synth.get());
    if (!Open(state, root))
        return;
    CTabControl* program = root.GetModeTab(2);
    int page = 0;
    for (auto _ : state) {
        page = (page + 1) % program->GetPageCount();
        program->SelectPage(page);
        program->Refresh();
        root.Tick(16);
    }
    root.Destroy();
}
BENCHMARK(BM_ProgramPageSwitch)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
