// How long a host's dispatcher calls take while the plug-in connects to the
// instrument: the plug-in object with the real remote synthesizer, whose
// connection searches the ports, finds the simulated instrument on loopback
// ports, sweeps its modes and receives all its data. The "host" opens the
// plug-in and switches it on (which makes the model and starts the
// connection), then calls effEditIdle, effIdle, effGetProgram and effGetChunk
// in turn, as a host UI thread does, and the time of every call is recorded. Printed: the number
// of calls, their median and worst time, and the connection's own length. A
// call that waited for the instrument would show up as a worst time near the
// connection's length; calls that do not wait stay in the microseconds to
// milliseconds (effGetChunk copies the whole model).
//
//   bench_dispatcher_latency [byte rate of the instrument, default 312500,
//                             ten times a MIDI cable's, so that a run takes
//                             seconds rather than minutes]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "SimulatedInstrument.h"
#include "plugin/W35807Vst.h"
#include "win32/Win32.h"
#include "win32/Win32Registry.h"
#include "winmm/WinMMLoopback.h"

W35807::IRemoteSynth* CreateRemoteSynth(void* plugin);

namespace {

using Clock = std::chrono::steady_clock;

std::intptr_t Master(AEffect*, std::int32_t opcode, std::int32_t, std::intptr_t, void* ptr, float) {
    switch (opcode) {
    case audioMasterVersion:
        return 2400;
    case audioMasterGetProductString:
        std::snprintf(static_cast<char*>(ptr), 64, "%s", "DRUVE Bench Host");
        return 1;
    default:
        return 0;
    }
}

W35807::IRemoteSynth* MakeSynth(AudioEffectX* plugin) {
    return CreateRemoteSynth(plugin);
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace

int main(int argc, char** argv) {
    const unsigned rate = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 312500u;
    char dir[] = "/tmp/druve-bench-XXXXXX";
    if (!mkdtemp(dir))
        return 1;
    Win32SetRegistryRoot(dir);
    setenv("XDG_RUNTIME_DIR", dir, 1);
    // Every question and note of the connection is answered OK at once.
    Win32Test::SetMessageBoxHook(
        [](HWND, const std::string&, const std::string&, UINT) { return IDOK; });
    WinMMLoopback::SetSystemPortsEnabled(false);
    int status = 0;
    {
        SimulatedInstrument instrument;
        instrument.AttachLoopback("Bench Out", "Bench In");
        instrument.SetReplyPieceSize(1024);
        instrument.SetByteRate(rate);

        const Clock::time_point start = Clock::now();
        AEffect* e = CreatePluginWith(Master, MakeSynth);
        if (!e) {
            std::fprintf(stderr, "the plug-in did not start\n");
            return 1;
        }
        auto* plugin = static_cast<W35807Vst*>(static_cast<AudioEffect*>(e->object));
        std::vector<double> times;
        double worstOf[6] = {0, 0, 0, 0, 0, 0};
        const std::int32_t opcodes[] = {effOpen,      effMainsChanged, effEditIdle,
                                        effIdle,      effGetProgram,   effGetChunk};
        bool started = false;
        Clock::time_point connected = start;
        for (std::size_t i = 0;; ++i) {
            const std::size_t which = i < 2 ? i : 2 + (i - 2) % 4;
            const std::int32_t opcode = opcodes[which];
            void* chunk = nullptr;
            const Clock::time_point before = Clock::now();
            e->dispatcher(e, opcode, 0, opcode == effMainsChanged ? 1 : 0, &chunk, 0.0f);
            times.push_back(Ms(Clock::now() - before));
            worstOf[which] = std::max(worstOf[which], times.back());
            const bool running = plugin->IsConnectionRunning();
            started = started || running;
            if (started && !running) {
                connected = Clock::now();
                break;
            }
            if (!started && Ms(Clock::now() - start) > 5000) {
                std::fprintf(stderr, "the connection never started\n");
                status = 1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        std::printf("dispatcher calls while the instrument connects (byte rate %u)\n", rate);
        std::printf("  calls: %zu\n", sorted.size());
        std::printf("  median: %.3f ms\n", sorted[sorted.size() / 2]);
        std::printf("  worst: %.3f ms\n", sorted.back());
        std::printf("  worst by call: effOpen %.3f, effMainsChanged %.3f (makes the model), "
                    "effEditIdle %.3f, effIdle %.3f, effGetProgram %.3f, effGetChunk %.3f ms\n",
                    worstOf[0], worstOf[1], worstOf[2], worstOf[3], worstOf[4], worstOf[5]);
        std::printf("  connection: %.0f ms (effOpen to the end of the receive)\n",
                    Ms(connected - start));
        std::printf("  a call that waited for the instrument would take about as long as the "
                    "connection\n");
        e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f);
    }
    WinMMLoopback::RemoveAll();
    Win32SetRegistryRoot(nullptr);
    std::system((std::string("rm -rf '") + dir + "'").c_str());
    return status;
}
