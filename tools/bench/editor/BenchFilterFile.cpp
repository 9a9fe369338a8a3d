// Listing a folder in the Load dialog: the root screen's file filter asked
// about 1,000 program files of the chosen type (each one's content is
// checked), as the dialog does whenever it fills its list.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "editor/BackgroundLayer.h"
#include "editor/QJFileDialogs.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace {

constexpr int kFiles = 1000;

// Filled once by Setup and shared by every run of the benchmark; main stops the host and deletes
// the folder at the end.
std::unique_ptr<druve_test::PageTestHost> g_host;
std::string g_dir;
std::vector<std::string> g_paths;

void Setup() {
    // The library may call the benchmark function several times while it settles the iteration
    // count. A second pass would throw in copy_file, which refuses an existing target.
    if (g_host)
        return;
    g_host = std::make_unique<druve_test::PageTestHost>();
    g_host->withScreenLayer = false;
    if (!g_host->Start())
        std::abort();
    // The process id keeps the folders of two simultaneous runs apart.
    g_dir = (std::filesystem::temp_directory_path() /
             ("bench_filter_file_" + std::to_string(::getpid())))
                .string();
    std::filesystem::create_directories(g_dir);
    const std::string first = g_dir + "/P0000.DRVpr";
    if (!g_host->Synth()->SaveFile(first.c_str(), 8, 0))
        std::abort();
    g_paths.push_back(first);
    for (int i = 1; i < kFiles; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/P%04d.DRVpr", i);
        g_paths.push_back(g_dir + name);
        // Only P0000 is saved through the synthesizer; P0001 to P0999 are byte copies of it, so
        // they all hold the same content.
        std::filesystem::copy_file(first, g_paths.back());
    }
}

void BM_FilterFileOverAFolder(benchmark::State& state) {
    Setup();
    // Local, so it is gone before main stops the host whose synthesizer it was given.
    BackgroundLayer root(nullptr, g_host->Synth());
    root.BuildDataFileTypes(g_host->Synth(), -1); // 1, 3, 6, 8
    QJSaveFileDialog dialog;
    dialog.SetFilterIndex(3); // "Program (*.DRVpr)"
    for (auto _ : state) {
        int listed = 0;
        for (const std::string& path : g_paths)
            listed += root.FilterFile(&dialog, path.c_str(), false, 0) ? 1 : 0;
        // One rejected file voids the result, since its check may have ended early and cost less.
        if (listed != kFiles) {
            state.SkipWithError("a readable file was not listed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_FilterFileOverAFolder)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Both tests matter when a benchmark filter selects nothing: Setup never ran, so there is
    // neither folder nor host.
    if (!g_dir.empty())
        std::filesystem::remove_all(g_dir);
    if (g_host)
        g_host->Stop();
    g_host.reset();
    return 0;
}
