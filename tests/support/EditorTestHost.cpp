/*
 * Runs a VST 2 effect through its dispatcher in the order a host would. Start readies the ports, a
 * saved setup and the parent window before the effect exists, because the effect reads that setup
 * when it connects; Stop ends the effect before the window and ports it uses. m_effect and
 * m_editorOpen tell the later calls what is still alive. The input helpers aim at the editor's own
 * window once it has one, then pump this thread's messages.
 */
#include "EditorTestHost.h"

#include <gtest/gtest.h>

#include "base/CHfcUiLock.h"
#include "editor/BackgroundLayer.h"
#include "hfc/CHfcControl.h"
#include "plugin/W35807VstEditor.h"
#include "remote/CRemoteSynthImpl.h"
#include "vst2/AudioEffect.h"
#include "winmm/WinMMLoopback.h"

namespace druve_test {

namespace {
// The top bit is set, so the id is written unsigned and cast: 0x8000AC00 becomes -2147439616.
constexpr std::int32_t kMIDIInName = static_cast<std::int32_t>(0x8000AC00u);
constexpr std::int32_t kMIDIOutName = static_cast<std::int32_t>(0x8000AD00u);
constexpr std::int32_t kSaveSetupCommand = 51;
} // namespace

// A Start that failed half way leaves its hook, ports or window behind; Stop clears them and skips
// a null effect or window.
EditorTestHost::~EditorTestHost() {
    Stop();
}

bool EditorTestHost::Start(VstPluginMainProc entry) {
    if (!m_registry.Ready() || !Win32Test::UseMemoryDisplay())
        return false;
    WinMMLoopback::SetSystemPortsEnabled(false);
    instrument.SetGlobalChannel(3);
    instrument.AttachLoopback("Instrument Out", "Instrument In");
    {
        // The editor setup that the plug-in reads: the instrument's ports.
        std::unique_ptr<W35807::CRemoteSynthImpl> setup(
            static_cast<W35807::CRemoteSynthImpl*>(CreateRemoteSynth(nullptr)));
        if (!setup)
            return false;
        // The names cross over: what the instrument sends out is what the plug-in takes in.
        setup->GetSetupSection()->SetValueText(kMIDIInName, "Instrument Out");
        setup->GetSetupSection()->SetValueText(kMIDIOutName, "Instrument In");
        RemoteResult result{};
        if (!setup->ExecuteCommand(kSaveSetupCommand, 0, 0, 0, 0, &result))
            return false;
    }
    PumpMessages();
    // The plug-in's notes at its connection (a driver it misses) are read
    // and closed.
    Win32Test::SetMessageBoxHook(
        [](HWND, const std::string&, const std::string&, UINT) { return IDOK; });
    m_parent = CreateWindowExA(0, "Static", "host", WS_OVERLAPPED | WS_VISIBLE, 0, 0, kWidth,
                               kHeight, nullptr, nullptr, nullptr, nullptr);
    if (!m_parent || !host.UseEntry(entry))
        return false;
    m_effect = host.Instantiate();
    if (!m_effect)
        return false;
    host.Start(m_effect);
    return true;
}

void EditorTestHost::Stop() {
    if (m_effect) {
        // Must come before Close, since effEditClose is dispatched to the effect that Close ends.
        CloseEditor();
        host.Close(m_effect);
        m_effect = nullptr;
    }
    // Outside the condition, so it also runs when Start never got as far as an effect.
    host.Unload();
    if (m_parent) {
        DestroyWindow(m_parent);
        m_parent = nullptr;
    }
    PumpMessages();
    WinMMLoopback::RemoveAll();
    // Removed last, so that a message box raised during the shutdown is still answered with IDOK.
    Win32Test::SetMessageBoxHook(nullptr);
}

void EditorTestHost::StopWithEditorOpen() {
    if (m_effect) {
        // Clears the flag without sending effEditClose, so a later CloseEditor does nothing
        // instead of dispatching to a null effect.
        m_editorOpen = false;
        host.Close(m_effect);
        m_effect = nullptr;
    }
    Stop();
}

// Needs a running effect. The start sequence is spelled out here rather than left to host.Start,
// so that the chunk can go on either side of effMainsChanged. The new effect stays open, with no
// editor, even when the chunk is refused.
bool EditorTestHost::RestartWithChunk(const std::vector<std::uint8_t>& chunk, bool afterSwitchOn) {
    if (!m_effect)
        return false;
    CloseEditor();
    host.Close(m_effect);
    m_effect = host.Instantiate();
    if (!m_effect)
        return false;
    host.Dispatch(m_effect, effSetSampleRate, 0, 0, nullptr, 44100.0f);
    // 441 frames at 44100 Hz make blocks of 10 ms.
    host.Dispatch(m_effect, effSetBlockSize, 0, 441);
    host.Dispatch(m_effect, effOpen);
    if (afterSwitchOn)
        host.Dispatch(m_effect, effMainsChanged, 0, 1);
    // The answer is kept rather than returned at once, because the switch-on below must still
    // happen when the chunk is refused.
    const bool restored =
        host.Dispatch(m_effect, effSetChunk, 0, static_cast<std::intptr_t>(chunk.size()),
                      const_cast<std::uint8_t*>(chunk.data())) == 1;
    if (!afterSwitchOn)
        host.Dispatch(m_effect, effMainsChanged, 0, 1);
    return restored;
}

bool EditorTestHost::OpenEditor() {
    ERect* rect = nullptr;
    if (host.Dispatch(m_effect, effEditGetRect, 0, 0, &rect) == 0 || !rect)
        return false;
    if (host.Dispatch(m_effect, effEditOpen, 0, 0, m_parent) != 1)
        return false;
    // Set only after effEditOpen answered 1, so CloseEditor never closes an editor that failed to
    // open.
    m_editorOpen = true;
    return true;
}

void EditorTestHost::CloseEditor() {
    if (!m_editorOpen)
        return;
    host.Dispatch(m_effect, effEditClose);
    m_editorOpen = false;
    PumpMessages();
}

void EditorTestHost::Idle() {
    host.Dispatch(m_effect, effEditIdle);
    PumpMessages();
}

W35807VstEditor* EditorTestHost::Editor() const {
    // The effect's object field holds its AudioEffect; the cast works because the plug-in is
    // linked into this program.
    auto* plugin = m_effect ? static_cast<AudioEffect*>(m_effect->object) : nullptr;
    return plugin ? dynamic_cast<W35807VstEditor*>(plugin->getEditor()) : nullptr;
}

void EditorTestHost::Click(int x, int y) {
    W35807VstEditor* editor = Editor();
    HWND target = editor && editor->GetHwnd() ? editor->GetHwnd() : m_parent;
    Win32Test::Click(target, x, y);
    PumpMessages();
}

void EditorTestHost::Drag(int x0, int y0, int x1, int y1) {
    W35807VstEditor* editor = Editor();
    HWND target = editor && editor->GetHwnd() ? editor->GetHwnd() : m_parent;
    Win32Test::Drag(target, x0, y0, x1, y1);
    PumpMessages();
}

BackgroundLayer* EditorTestHost::Root() const {
    W35807VstEditor* editor = Editor();
    return editor ? dynamic_cast<BackgroundLayer*>(editor->GetRootScreen()) : nullptr;
}

bool EditorTestHost::DragControl(int id, int index, int pixels) {
    int x = 0, y = 0;
    {
        // The lock covers only the lookup and the reading of the rectangle. It is released before
        // Drag, so it is not held while the editor's thread handles the input.
        CHfcUiLock ui;
        BackgroundLayer* root = Root();
        CHfcControl* control = root ? root->FindControl(id, index) : nullptr;
        if (!control)
            return false;
        // The middle of the control: edges at 100 and 140 give 120.
        x = (control->GetRect().left + control->GetRect().right) / 2;
        y = (control->GetRect().top + control->GetRect().bottom) / 2;
    }
    Drag(x, y, x, y + pixels);
    return true;
}

std::uint32_t EditorTestHost::PixelAt(int x, int y) {
    return Win32Test::PixelAt(m_parent, x, y);
}

std::string EditorTestHost::Screenshot(const std::string& name) {
    const std::string path = ::testing::TempDir() + name + ".png";
    return Win32Test::SaveScreenshot(m_parent, path) ? path : std::string();
}

} // namespace druve_test
