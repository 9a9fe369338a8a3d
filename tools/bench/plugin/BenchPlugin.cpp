// The plug-in library loaded with dlopen, as a host loads it, with no MIDI
// device (the instrument's port closed).
//
// BM_ProcessReplacingFullFifo: the host queues 1024 note events (a full
// host-to-instrument FIFO) and the plug-in drains them in one audio block of
// 441 frames. The "budget" counter is the block's share of its real-time
// budget at 44.1 kHz (10 ms); it must stay a tiny fraction.
//
// BM_LoadCold: what a host pays to load the plug-in the first time in a
// process: dlopen, main, effOpen and effClose, each load in a fresh child
// process. Argument 1 runs it with a JACK server (the dummy driver, on a
// server name of its own) and no instrument; 0 with no JACK server (a server
// name that nobody runs) and whatever ALSA sequencer the machine has.
// With the environment variable DRUVE_BENCH_REFERENCE_VST naming another VST 2
// library (for example Nekobi of Debian's dpf-plugins-vst), each iteration
// also loads that one the same way, and the "ratio" counter is ours over it
// (the goal is at most 1.5); without it the comparison is skipped.
//
// BM_OpenClose: main, effOpen and effClose of the plug-in again and again in
// one process (the library stays loaded). BM_OpenCloseReference measures the
// same for the reference library.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "JackDummyServer.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "vst2/Vst2.h"

namespace {

using benchhost::Master;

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

// Puts environment variables back as they were when it was made.
class SavedEnvironment {
public:
    explicit SavedEnvironment(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            m_saved.push_back({name, value != nullptr, value ? value : ""});
        }
    }
    ~SavedEnvironment() {
        for (const Saved& s : m_saved) {
            if (s.set)
                setenv(s.name, s.value.c_str(), 1);
            else
                unsetenv(s.name);
        }
    }

private:
    struct Saved {
        const char* name;
        bool set;
        std::string value;
    };
    std::vector<Saved> m_saved;
};

// The plug-in's settings and its one-instance lock in a folder of this run's
// own, so that nothing the user has set up is found or changed, and an
// instance running elsewhere on the machine does not refuse this one.
class PrivateFolders {
public:
    PrivateFolders() {
        char dir[] = "/tmp/druve-bench-XXXXXX";
        if (!mkdtemp(dir))
            return;
        m_dir = dir;
        setenv("XDG_RUNTIME_DIR", dir, 1);
        setenv("XDG_CONFIG_HOME", dir, 1);
    }
    ~PrivateFolders() {
        if (!m_dir.empty())
            std::system(("rm -rf '" + m_dir + "'").c_str());
    }
    bool Made() const { return !m_dir.empty(); }

private:
    SavedEnvironment m_saved{"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME"};
    std::string m_dir;
};

void BM_ProcessReplacingFullFifo(benchmark::State& state) {
    const PrivateFolders folders;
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

// Seconds a fresh child process takes to dlopen the library, call main, and
// open and close the instance; negative when it failed.
double LoadInChild(const char* path) {
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        double seconds = -1;
        const auto start = std::chrono::steady_clock::now();
        if (void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
            auto entry = reinterpret_cast<VstPluginMainProc>(dlsym(handle, "main"));
            if (AEffect* e = entry ? entry(Master) : nullptr) {
                Call(e, effOpen);
                Call(e, effClose);
                seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
        }
        const ssize_t written = write(fds[1], &seconds, sizeof seconds);
        // The way a host ends: static objects go, the library's among them.
        std::exit(written == sizeof seconds ? 0 : 1);
    }
    close(fds[1]);
    double seconds = -1;
    if (pid < 0 || read(fds[0], &seconds, sizeof seconds) != sizeof seconds)
        seconds = -1;
    close(fds[0]);
    if (pid > 0)
        waitpid(pid, nullptr, 0);
    return seconds;
}

void BM_LoadCold(benchmark::State& state) {
    const SavedEnvironment saved{"JACK_DEFAULT_SERVER", "JACK_NO_AUDIO_RESERVATION"};
    const PrivateFolders folders;
    if (!folders.Made()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    druve_test::JackDummyServer jack("druve-bench-" + std::to_string(getpid()));
    if (state.range(0) != 0) {
        if (!jack.Start()) {
            state.SkipWithError("jackd is not installed or did not start");
            return;
        }
    } else {
        // A server name nobody runs: a JACK server of the user's is not found.
        setenv("JACK_DEFAULT_SERVER", ("druve-bench-none-" + std::to_string(getpid())).c_str(), 1);
    }
    const char* reference = std::getenv("DRUVE_BENCH_REFERENCE_VST");
    if (reference && !*reference)
        reference = nullptr;
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const double s = LoadInChild(DRUVE_PLUGIN_PATH);
        if (s < 0) {
            state.SkipWithError("the plug-in did not load");
            break;
        }
        state.SetIterationTime(s);
        ours += s;
        if (reference) {
            const double r = LoadInChild(reference);
            if (r < 0) {
                state.SkipWithError("the reference plug-in did not load");
                break;
            }
            theirs += r;
        }
    }
    if (state.iterations() == 0)
        return;
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / n * 1000;
    if (reference && theirs > 0) {
        state.counters["reference_ms"] = theirs / n * 1000;
        state.counters["ratio"] = ours / theirs;
    }
}
// Registered first: each load forks, which is simplest while this process
// has loaded nothing and runs no other thread.
BENCHMARK(BM_LoadCold)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessReplacingFullFifo)->Unit(benchmark::kMicrosecond);

void OpenClose(benchmark::State& state, const char* path) {
    const PrivateFolders folders;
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
