// How long effClose holds the host's thread: the plug-in, connected to the
// simulated instrument, has its editor open; the host closes the plug-in with
// the editor still open. Cases: nothing waiting, and a MIDI port that has
// stopped taking bytes (it takes none) while the user's tempo knob turn is
// stuck in it and the host's program changes wait behind it. Printed for
// each case: the effClose time of each instance. Then how long effSetChunk
// holds the host's thread when a session is restored while the connection
// of a restored session sends its first dump on a port that takes 1,000
// bytes a second: it waits for the connection to be given up and the link
// to close.
//
//   bench_plugin_close [--closes=N]   (default 3; 1 in CI's smoke run)
#include "EditorBench.h"

#include "base/IAsyncProgressUI.h"
#include "editor/MainScreenControlId.h"
#include "hfc/CHfcControl.h"
#include "model/SoundStateHelpers.h"
#include "vst2/AudioEffect.h"
#include "winmm/WinMMLoopback.h"

using namespace editorbench;

namespace {

// The user turns the tempo knob down by a drag over it; true once the model
// has the new tempo.
bool TurnTheTempoKnob(ConnectedEditor& e) {
    W35807::IRemoteSynth* synth = nullptr;
    int x = 0, y = 0;
    {
        CHfcUiLock ui;
        CHfcControl* knob = e.Root() ? e.Root()->FindControl(kIdTempoKnob, 0) : nullptr;
        auto* plugin = dynamic_cast<W35807Vst*>(static_cast<AudioEffect*>(e.host.Effect()->object));
        synth = plugin ? plugin->GetRemoteSynth() : nullptr;
        if (!knob || !synth)
            return false;
        x = (knob->GetRect().left + knob->GetRect().right) / 2;
        y = (knob->GetRect().top + knob->GetRect().bottom) / 2;
    }
    const std::int32_t tempo = GetTempo(synth);
    e.host.Drag(x, y, x, y + 20);
    return e.IdleUntil([&] { return GetTempo(synth) != tempo; }, 30.0);
}

// One instance: started, its editor open and settled, the case set up, and
// effClose timed; a negative time when a step failed.
double CloseOnce(bool stuck) {
    ConnectedEditor e;
    if (!e.Start(0, 120.0) || !e.host.OpenEditor() ||
        !e.IdleUntil([&] { return e.Settled() && ActiveProgressWindow.load() == nullptr; }, 60.0)) {
        std::fprintf(stderr, "the plug-in did not connect and settle\n");
        return -1;
    }
    if (stuck) {
        WinMMLoopback::SetStalled(e.host.instrument.OutputToken(), true);
        if (!TurnTheTempoKnob(e)) {
            std::fprintf(stderr, "the tempo knob did not turn\n");
            return -1;
        }
        for (int program = 1; program <= 4; ++program)
            e.host.host.Dispatch(e.host.Effect(), effSetProgram, 0, program);
    }
    const Clock::time_point start = Clock::now();
    e.host.StopWithEditorOpen();
    return Ms(Clock::now() - start);
}

// One instance: the session saved, then restored into a fresh instance,
// whose connection sends it; 0.3 s into its first dump (the global block,
// about 6.9 kB, seven seconds at the port's rate) the host hands the chunk in
// again, and that effSetChunk is timed; a negative time when a step failed.
double RestoreDuringADumpOnce() {
    ConnectedEditor e;
    if (!e.Start(0, 120.0)) {
        std::fprintf(stderr, "the plug-in did not connect\n");
        return -1;
    }
    void* data = nullptr;
    const std::intptr_t size = e.host.host.Dispatch(e.host.Effect(), effGetChunk, 0, 0, &data);
    if (size <= 0 || !data) {
        std::fprintf(stderr, "the plug-in saved no chunk\n");
        return -1;
    }
    std::vector<std::uint8_t> chunk(static_cast<std::uint8_t*>(data),
                                    static_cast<std::uint8_t*>(data) + size);
    // The connection's sweep of the modes ends with an edit in mode 8 (41
    // 08); from there the port is slow. Its transmit then asks for the mode
    // (12) and sends the global block.
    const int port = e.host.instrument.OutputToken();
    e.host.instrument.SetEditApplier(
        [port](const std::vector<std::uint8_t>& m, std::vector<std::uint8_t>&) {
            if (m.size() > 7 && m[6] == 0x41 && m[7] == 0x08)
                WinMMLoopback::SetByteRate(port, 1000);
        });
    const std::size_t before = e.host.instrument.Received().size();
    auto transmitAsked = [&] {
        const auto received = e.host.instrument.Received();
        bool swept = false;
        for (std::size_t i = before; i < received.size(); ++i) {
            const std::vector<std::uint8_t>& m = received[i];
            if (m.size() > 7 && m[0] == 0xF0 && m[6] == 0x41 && m[7] == 0x08)
                swept = true;
            else if (swept && m.size() > 6 && m[0] == 0xF0 && m[6] == 0x12)
                return true;
        }
        return false;
    };
    if (!e.host.RestartWithChunk(chunk, true) || !e.IdleUntil(transmitAsked, 120.0)) {
        std::fprintf(stderr, "the restored session's connection sent nothing\n");
        return -1;
    }
    e.IdleFor(0.3, 5);
    const Clock::time_point start = Clock::now();
    e.host.host.Dispatch(e.host.Effect(), effSetChunk, 0, static_cast<std::intptr_t>(chunk.size()),
                         chunk.data());
    const double ms = Ms(Clock::now() - start);
    WinMMLoopback::SetByteRate(port, 0);
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    const bool smoke = SmokeRun(argc, argv);
    const int closes = static_cast<int>(Option(argc, argv, "closes", smoke ? 1 : 3));
    int status = 0;
    std::printf("effClose with the editor open (memory display)\n");
    for (bool stuck : {false, true}) {
        std::printf("  %-52s", stuck ? "port stuck, a knob turn and 4 program changes waiting:"
                                     : "nothing waiting:");
        for (int i = 0; i < closes; ++i) {
            const double ms = CloseOnce(stuck);
            if (ms < 0) {
                status = 1;
                break;
            }
            std::printf(" %.0f ms", ms);
        }
        std::printf("\n");
    }
    std::printf("effSetChunk while a restored session's first dump leaves (1 kB/s port)\n");
    std::printf("  %-52s", "the connection given up, its link closed:");
    for (int i = 0; i < closes; ++i) {
        const double ms = RestoreDuringADumpOnce();
        if (ms < 0) {
            status = 1;
            break;
        }
        std::printf(" %.0f ms", ms);
    }
    std::printf("\n");
    return status;
}
