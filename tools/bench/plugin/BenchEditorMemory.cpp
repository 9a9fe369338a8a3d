// Resident memory of the plug-in's process: after the plug-in connected to the
// simulated instrument (no editor), with the editor open and painted, and
// after every mode tab has been shown once by a click on its switch. The
// simulated instrument runs in the same process on loopback ports: its own
// share (its memory image of the instrument, a few megabytes) is in the
// figures too. Also the peak.
//
//   bench_editor_memory
#include "EditorBench.h"

#include "controls/CTabControl.h"
#include "hfc/CHfcCtrlSwitch.h"

using namespace editorbench;

namespace {

// A click in the middle of a control of the root screen.
void ClickControl(ConnectedEditor& e, CHfcControl* control) {
    if (!control)
        return;
    int x, y;
    {
        CHfcUiLock ui;
        const HfcRect& r = control->GetRect();
        x = (r.left + r.right) / 2;
        y = (r.top + r.bottom) / 2;
    }
    e.host.Click(x, y);
}

} // namespace

int main(int argc, char** argv) {
    const bool smoke = SmokeRun(argc, argv);
    const double before = StatusMb("VmRSS");
    ConnectedEditor e;
    if (!e.Start(0, 120.0))
        return 1;
    e.IdleFor(smoke ? 0.2 : 1.0, 30);
    const double connected = StatusMb("VmRSS");
    if (!e.host.OpenEditor() || !e.IdleUntil([&] { return e.Settled(); }, 30.0)) {
        std::fprintf(stderr, "the editor did not open and paint\n");
        return 1;
    }
    e.IdleFor(smoke ? 0.2 : 1.0, 30);
    const double open = StatusMb("VmRSS");
    for (int s = 0; s < BackgroundLayer::kModeSwitchCount; ++s) {
        CHfcCtrlSwitch* mode = nullptr;
        {
            CHfcUiLock ui;
            if (BackgroundLayer* root = e.Root())
                mode = root->GetModeSwitch(s);
        }
        ClickControl(e, mode);
        e.IdleFor(smoke ? 0.2 : 0.5, 30);
    }
    const double walked = StatusMb("VmRSS");
    std::printf("resident memory of the plug-in's process (simulated instrument included)\n");
    std::printf("  before the plug-in: %.1f MB\n", before);
    std::printf("  connected, no editor: %.1f MB\n", connected);
    std::printf("  editor open and painted: %.1f MB (the editor: %.1f MB)\n", open,
                open - connected);
    std::printf("  after showing every mode tab: %.1f MB\n", walked);
    std::printf("  peak: %.1f MB\n", StatusMb("VmHWM"));
    e.host.CloseEditor();
    return 0;
}
