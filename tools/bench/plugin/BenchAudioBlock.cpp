// The audio block of the plug-in (loaded with dlopen, no MIDI device) while a
// host streams controller changes, in two settings:
//
// BM_AudioBlockUiIdle: the host's UI thread only idles (effIdle every 10 ms).
// BM_AudioBlockSavingChunks: the host's UI thread saves the whole state as a
// chunk and restores it, again and again.
//
// Each block carries four control changes (a filter knob among them) and a
// note, and is 256 frames at 44.1 kHz; blocks come every half millisecond (the
// wait is not timed), so that they overlap many chunk copies. The counters give the mean and the
// worst block in microseconds; the program ends with the ratio of the two
// settings (about 1 when the audio thread never waits for the chunk copies).
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "BenchHost.h"
#include "vst2/Vst2.h"

namespace {

using benchhost::Master;

constexpr int kFrames = 256;

// The plug-in in a host: its UI thread (the one that called main) idles or
// saves and restores chunks until the session ends.
class Session {
public:
    explicit Session(bool saveChunks) : m_saveChunks(saveChunks) {
        m_ui = std::thread([this] { UiThread(); });
        while (!m_ready.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Session() {
        m_stop = true;
        m_ui.join();
        if (m_library)
            dlclose(m_library);
    }
    AEffect* Effect() const { return m_effect; }
    long Rounds() const { return m_rounds.load(); }
    bool Started() const { return m_started.load(); }

private:
    void UiThread() {
        m_library = dlopen(DRUVE_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
        auto entry =
            m_library ? reinterpret_cast<VstPluginMainProc>(dlsym(m_library, "main")) : nullptr;
        m_effect = entry ? entry(Master) : nullptr;
        if (m_effect) {
            m_effect->dispatcher(m_effect, effOpen, 0, 0, nullptr, 0.0f);
            m_effect->dispatcher(m_effect, effSetSampleRate, 0, 0, nullptr, 44100.0f);
            m_effect->dispatcher(m_effect, effSetBlockSize, 0, kFrames, nullptr, 0.0f);
            m_effect->dispatcher(m_effect, effMainsChanged, 0, 1, nullptr, 0.0f);
            m_effect->dispatcher(m_effect, effIdle, 0, 0, nullptr, 0.0f);
        }
        m_ready = true;
        while (m_effect && !m_stop.load()) {
            if (m_saveChunks) {
                m_started = true;
                void* data = nullptr;
                const std::intptr_t size =
                    m_effect->dispatcher(m_effect, effGetChunk, 0, 0, &data, 0.0f);
                if (size > 0 && data) {
                    const std::vector<char> saved(static_cast<char*>(data),
                                                  static_cast<char*>(data) + size);
                    m_effect->dispatcher(m_effect, effSetChunk, 0, size,
                                         const_cast<char*>(saved.data()), 0.0f);
                }
                ++m_rounds;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            m_effect->dispatcher(m_effect, effIdle, 0, 0, nullptr, 0.0f);
        }
        if (m_effect) {
            m_effect->dispatcher(m_effect, effMainsChanged, 0, 0, nullptr, 0.0f);
            m_effect->dispatcher(m_effect, effClose, 0, 0, nullptr, 0.0f);
        }
    }

    const bool m_saveChunks;
    void* m_library = nullptr;
    AEffect* m_effect = nullptr;
    std::thread m_ui;
    std::atomic<bool> m_ready{false};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_started{false};
    std::atomic<long> m_rounds{0};
};

// The host's event list for one block, filled before the blocks run.
struct Events {
    std::vector<std::intptr_t> storage = std::vector<std::intptr_t>(16, 0);
    VstMidiEvent records[5] = {};
    VstEvents* Fill(int block) {
        auto* list = reinterpret_cast<VstEvents*>(storage.data());
        auto** slots = reinterpret_cast<VstEvent**>(reinterpret_cast<char*>(list) +
                                                    offsetof(VstEvents, events));
        const unsigned char messages[5][3] = {
            {0xB0, 74, static_cast<unsigned char>(block % 128)},
            {0xB0, 71, static_cast<unsigned char>((block * 5) % 128)},
            {0xB0, 1, static_cast<unsigned char>((block * 3) % 128)},
            {0xB0, 11, static_cast<unsigned char>((block * 7) % 128)},
            {static_cast<unsigned char>(block % 2 ? 0x90 : 0x80), 60, 100},
        };
        for (int i = 0; i < 5; ++i) {
            records[i] = VstMidiEvent{};
            records[i].type = kVstMidiType;
            records[i].byteSize = sizeof(VstMidiEvent);
            records[i].deltaFrames = i * 40;
            for (int b = 0; b < 3; ++b)
                records[i].midiData[b] = static_cast<char>(messages[i][b]);
            slots[i] = reinterpret_cast<VstEvent*>(&records[i]);
        }
        list->numEvents = 5;
        return list;
    }
};

struct Result {
    double meanUs = 0;
    double worstUs = 0;
};
Result gIdle, gSaving;

void RunBlocks(benchmark::State& state, bool saveChunks, Result* result) {
    Session session(saveChunks);
    AEffect* e = session.Effect();
    if (!e) {
        state.SkipWithError("the plug-in did not load");
        return;
    }
    // The blocks run while the first chunk is being saved and after.
    while (saveChunks && !session.Started())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Events events;
    std::vector<float> left(kFrames), right(kFrames);
    float* outputs[2] = {left.data(), right.data()};
    int block = 0;
    double totalUs = 0, worstUs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        e->dispatcher(e, effProcessEvents, 0, 0, events.Fill(block), 0.0f);
        e->processReplacing(e, nullptr, outputs, kFrames);
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count();
        totalUs += us;
        worstUs = std::max(worstUs, us);
        benchmark::DoNotOptimize(left[0]);
        state.SetIterationTime(us / 1e6);
        ++block;
        // A host's audio callback comes about every block; the wait is not
        // part of the block's time.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    result->meanUs = block ? totalUs / block : 0;
    result->worstUs = worstUs;
    state.counters["mean_us"] = result->meanUs;
    state.counters["worst_us"] = worstUs;
    if (saveChunks)
        state.counters["chunk_rounds"] = static_cast<double>(session.Rounds());
}

void BM_AudioBlockUiIdle(benchmark::State& state) {
    RunBlocks(state, false, &gIdle);
}

void BM_AudioBlockSavingChunks(benchmark::State& state) {
    RunBlocks(state, true, &gSaving);
}

BENCHMARK(BM_AudioBlockUiIdle)->Iterations(4000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AudioBlockSavingChunks)
    ->Iterations(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // A bench host of its own: no display (a question box would wait for a
    // click), a settings folder of its own.
    unsetenv("DISPLAY");
    char folder[] = "/tmp/druve-bench-XXXXXX";
    if (mkdtemp(folder)) {
        setenv("XDG_CONFIG_HOME", folder, 1);
        setenv("XDG_RUNTIME_DIR", folder, 1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gIdle.meanUs > 0 && gSaving.meanUs > 0)
        std::printf(
            "audio block while chunks are saved / with the UI idle: mean %.2f, worst %.2f\n",
            gSaving.meanUs / gIdle.meanUs,
            gIdle.worstUs > 0 ? gSaving.worstUs / gIdle.worstUs : 0.0);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
