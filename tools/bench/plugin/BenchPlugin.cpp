// The plug-in library loaded with dlopen, as a host loads it, with no MIDI
// device (the instrument's port closed).
//
// BM_ProcessReplacingFullFifo: the host queues 1024 note events (a full
// host-to-instrument FIFO) and the plug-in drains them in one audio block of
// 441 frames. The "budget" counter is the block's share of its real-time
// budget at 44.1 kHz (10 ms); it must stay a tiny fraction.
//
// BM_OpenClose: main, effOpen and effClose of the plug-in. With the
// environment variable DRUVE_BENCH_REFERENCE_VST naming another VST 2 library
// (for example one of Debian's dpf-plugins-vst), BM_OpenCloseReference
// measures the same for it.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "vst2/Vst2.h"

namespace {

std::intptr_t Master(AEffect*, std::int32_t opcode, std::int32_t, std::intptr_t, void* ptr, float) {
    switch (opcode) {
    case audioMasterVersion:
        return 2400;
    case audioMasterGetProductString:
        std::strcpy(static_cast<char*>(ptr), "DRUVE Bench Host");
        return 1;
    case audioMasterProcessEvents:
    case audioMasterWantMidi:
        return 1;
    default:
        return 0;
    }
}

struct Library {
    explicit Library(const char* path) : handle(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
        if (handle)
            entry = reinterpret_cast<VstPluginMainProc>(dlsym(handle, "main"));
    }
    ~Library() {
        if (handle)
            dlclose(handle);
    }
    void* handle;
    VstPluginMainProc entry = nullptr;
};

std::intptr_t Call(AEffect* e, std::int32_t opcode, std::int32_t index = 0, std::intptr_t value = 0,
                   void* ptr = nullptr, float opt = 0.0f) {
    return e->dispatcher(e, opcode, index, value, ptr, opt);
}

void BM_ProcessReplacingFullFifo(benchmark::State& state) {
    Library library(DRUVE_PLUGIN_PATH);
    AEffect* e = library.entry ? library.entry(Master) : nullptr;
    if (!e) {
        state.SkipWithError("the plug-in did not load");
        return;
    }
    Call(e, effSetSampleRate, 0, 0, nullptr, 44100.0f);
    Call(e, effSetBlockSize, 0, 441);
    Call(e, effOpen);
    Call(e, effMainsChanged, 0, 1);

    constexpr int kEvents = 1024;
    std::vector<VstMidiEvent> events(kEvents);
    std::vector<std::intptr_t> storage(2 + kEvents + 2, 0);
    auto* list = reinterpret_cast<VstEvents*>(storage.data());
    auto** slots =
        reinterpret_cast<VstEvent**>(reinterpret_cast<char*>(list) + offsetof(VstEvents, events));
    for (int i = 0; i < kEvents; ++i) {
        VstMidiEvent& m = events[static_cast<std::size_t>(i)];
        m.type = kVstMidiType;
        m.byteSize = sizeof(VstMidiEvent);
        m.deltaFrames = i % 441;
        m.midiData[0] = static_cast<char>(i % 2 ? 0x80 : 0x90);
        m.midiData[1] = static_cast<char>(36 + i % 60);
        m.midiData[2] = 100;
        slots[i] = reinterpret_cast<VstEvent*>(&m);
    }
    list->numEvents = kEvents;
    std::vector<float> left(441), right(441);
    float* outputs[2] = {left.data(), right.data()};
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Call(e, effProcessEvents, 0, 0, list);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        e->processReplacing(e, nullptr, outputs, 441);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // The share of the block's 10 ms that the block took.
    if (state.iterations() > 0)
        state.counters["budget"] = seconds / static_cast<double>(state.iterations()) / 0.010;
    Call(e, effMainsChanged, 0, 0);
    Call(e, effClose);
}
BENCHMARK(BM_ProcessReplacingFullFifo)->Unit(benchmark::kMicrosecond);

void OpenClose(benchmark::State& state, const char* path) {
    Library library(path);
    if (!library.entry) {
        state.SkipWithError("the library did not load");
        return;
    }
    for (auto _ : state) {
        AEffect* e = library.entry(Master);
        if (!e) {
            state.SkipWithError("main answered no plug-in");
            return;
        }
        Call(e, effOpen);
        Call(e, effClose);
    }
}

void BM_OpenClose(benchmark::State& state) {
    OpenClose(state, DRUVE_PLUGIN_PATH);
}
BENCHMARK(BM_OpenClose)->Unit(benchmark::kMillisecond);

void BM_OpenCloseReference(benchmark::State& state) {
    const char* path = std::getenv("DRUVE_BENCH_REFERENCE_VST");
    if (!path || !*path) {
        state.SkipWithError("DRUVE_BENCH_REFERENCE_VST names no reference plug-in");
        return;
    }
    OpenClose(state, path);
}
BENCHMARK(BM_OpenCloseReference)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
