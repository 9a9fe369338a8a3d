// The plug-in linked into a test, driven as a host drives it: through its
// entry function and the record's dispatcher (VstTestHost), with its editor
// opened in a window of the memory display as the effEditOpen parent. The
// simulated instrument answers on loopback ports that a temporary editor
// setup names, so the plug-in connects to it by itself.
//
// The test's thread is the host's UI thread: it owns the windows, and every
// dispatcher call runs its posted messages. The editor paints and runs its
// idle work on its own idle thread; a test that reads the screen's state
// takes the UI lock.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "LoopbackSynth.h"
#include "SimulatedInstrument.h"
#include "VstTestHost.h"
#include "win32/Win32.h"

class BackgroundLayer;
class W35807VstEditor;

namespace druve_test {

class EditorTestHost {
public:
    static constexpr int kWidth = 822, kHeight = 600;

    EditorTestHost() = default;
    ~EditorTestHost();
    EditorTestHost(const EditorTestHost&) = delete;
    EditorTestHost& operator=(const EditorTestHost&) = delete;

    // The setup, the instrument's ports, the memory display with the host's
    // window, then main and the host's start sequence; false when a step fails.
    bool Start(VstPluginMainProc entry);
    // Closes the editor when open, then the plug-in, the window and the ports.
    void Stop();
    // Closes the plug-in with its editor left open, as some hosts do (the
    // plug-in closes its window itself); then as Stop.
    void StopWithEditorOpen();

    // A reopened session: the editor and the plug-in close, a new instance
    // is made and gets the bank chunk before it is switched on (or, with
    // afterSwitchOn, right after), as a host restores a saved session; false
    // when a step fails.
    bool RestartWithChunk(const std::vector<std::uint8_t>& chunk, bool afterSwitchOn = false);

    // effEditGetRect and effEditOpen in the host's window; false when either
    // fails.
    bool OpenEditor();
    void CloseEditor();
    // One host idle call (effEditIdle), which also runs posted messages.
    void Idle();
    // Idle calls until done answers true. The bound is wall time, and
    // generous: a connection and its synchronisation under the race detector
    // on a loaded two-core machine take tens of seconds, and a wait that ends
    // early only costs time when something is wrong.
    template <class Done> bool IdleUntil(Done done, int seconds = 90) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return done();
            Idle();
            Sleep(5);
        }
        return true;
    }

    // Input in editor coordinates; the editor's window belongs to its idle
    // thread, which runs the input in its own time.
    void Click(int x, int y);
    // A press at (x0, y0), a move to (x1, y1) and the release there.
    void Drag(int x0, int y0, int x1, int y1);
    // The host's window as a PNG under the test's temporary folder; the path
    // or an empty text.
    std::string Screenshot(const std::string& name);
    std::uint32_t PixelAt(int x, int y);

    // A drag down by `pixels` from the middle of the root screen's control
    // (id, index), as a user turns a knob; false when it is not there.
    bool DragControl(int id, int index, int pixels);

    AEffect* Effect() const { return m_effect; }
    W35807VstEditor* Editor() const;
    // The editor's root screen; nullptr while no editor is open.
    BackgroundLayer* Root() const;
    HWND Parent() const { return m_parent; }

    VstTestHost host;
    SimulatedInstrument instrument;

private:
    ScopedTestRegistry m_registry;
    AEffect* m_effect = nullptr;
    HWND m_parent = nullptr;
    bool m_editorOpen = false;
};

} // namespace druve_test
