// How long effClose holds the host's thread: the plug-in, connected to the
// simulated instrument, has its editor open; the host closes the plug-in with
// the editor still open. Cases: nothing waiting, and a MIDI port that has
// stopped taking bytes (one byte a second) while the user's tempo knob turn
// is on its way and the host's program changes wait behind it. Printed for
// each case: the effClose time of each instance.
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
        WinMMLoopback::SetByteRate(e.host.instrument.OutputToken(), 1);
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
    return status;
}
