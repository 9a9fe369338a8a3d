// The Program play page's overview update: the oscillator mode, the OSC2
// enable states, the six points of each of the five envelope graphs, the
// four filter graphs and the filter-type images, all read from the model,
// as at every show and every current-sound, data or section event. The page
// is built without a window (no tab pages); the synthesizer has no ports.
#include <benchmark/benchmark.h>

#include <memory>

#include "base/CHfcUiLock.h"
#include "hfc/FontRegistry.h"
#include "hfc/ImageCache.h"
#include "model/ISection.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/program/ProgPlayLayer.h"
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

void BM_UpdateOverview(benchmark::State& state) {
    Resources resources;
    std::unique_ptr<W35807::IRemoteSynth> synth(CreateRemoteSynth(nullptr));
    if (!synth) {
        state.SkipWithError("no synthesizer");
        return;
    }
    CHfcUiLock ui;
    // Double mode with serial routings: every graph is in use.
    W35807::ISoundSection* edit = synth->GetSoundSection(3);
    edit->SetValue(0, 1);
    edit->SetValue(0x700, 1);
    edit->SetValue(0x1700, 1);
    auto page = std::make_unique<ProgPlayLayer>(synth.get());
    page->OnCreate();
    for (auto _ : state)
        page->UpdateOverview();
    state.counters["controls"] = static_cast<double>(page->GetChildCount());
    page->OnDestroy();
    page.reset();
}
BENCHMARK(BM_UpdateOverview)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
