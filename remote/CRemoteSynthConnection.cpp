// Connecting to the instrument: opening (or finding) the ports, putting each
// of the instrument's modes on the model's sound, local control, and the
// first synchronization, received from the instrument or transmitted from
// what a chunk or file brought. Runs on the thread that made the synthesizer
// (in the plug-in, its own event thread) and blocks it; the link's progress
// dialog keeps that thread's windows alive while it waits. Another thread may
// give a running connection up (CancelConnection).
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "base/HfcMessageBox.h"
#include "midi/ProgressWithUI.h"
#include "midi/TransferScope.h"
#include "model/DefaultRecords.h"
#include "model/MemoryImageLock.h"
#include "remote/CRemoteSynthImpl.h"
#include "win32/Win32.h"
#include "winmm/WinMM.h"

namespace W35807 {

namespace {

using namespace MemoryImageLayout;

constexpr std::int32_t kSetupAutoLocalCtrl = static_cast<std::int32_t>(0x8000A800u);
constexpr std::int32_t kSetupMIDIInName = static_cast<std::int32_t>(0x8000AC00u);
constexpr std::int32_t kSetupMIDIOutName = static_cast<std::int32_t>(0x8000AD00u);
constexpr std::int32_t kSetupPlugInMIDIOut = static_cast<std::int32_t>(0x8000B000u);
constexpr std::int32_t kSetupPrgChgToGUI = static_cast<std::int32_t>(0x8000B200u);

// Global byte 5970, bit 0: the instrument's local control (1 = on).
constexpr std::uint32_t kGlobalLocalControlByte = 5970;
constexpr std::uint8_t kLocalControl = 122;

// The maker's USB-MIDI driver reports these capabilities.
constexpr WORD kDriverManufacturer = 55;
constexpr WORD kDriverOutputProduct = 6;
constexpr WORD kDriverInputProduct = 5;

// Message box kinds and icons of the framework.
constexpr int kBoxOk = 0;
constexpr int kBoxOkCancel = 1;
constexpr int kIconQuestion = 5;
constexpr int kIconExclamation = 3;
constexpr int kAnswerOk = 1;
constexpr int kAnswerCancel = 2;

const char kRescanQuestion[] = "DRUVE Hardware not found.\nRescan all the MIDI devices?";
const char kDriverNote[] =
    "The PELK USB-MIDI Driver is not installed,\nso certain functions may not work "
    "correctly.\nWe recommend that you install the PELK USB-MIDI Driver.";
// Five pieces joined by a double quote each.
const char kRetryQuestion[] =
    "If you lose data syncronization with the DRUVE when \nstarting-up the editor, please "
    "check the following points.\n\n- If you're using a USB hub, try connecting the DRUVE "
    "\ndirectly to a USB port on the computer itself to see whether it \nwill work.\n\n- "
    "Don't touch the keyboard or the mouse of your computer while \ndata is being sent or "
    "received.\n\nWhen you lose data synchronization, please perform the "
    "\"Receive \nAll\" function in the Editor's \"Utility\" menu in order to \nsynchronize "
    "the data between the editor and the \nhardware.\n\nRetry?";
static_assert(sizeof kRetryQuestion - 1 == 531, "the retry question is 531 characters");

bool IsOn(std::int32_t value) {
    return value != 0;
}

} // namespace

// The steps of one connection, with the link's transfer scope held from the
// port opening to the end.
class ConnectionSequence {
public:
    ConnectionSequence(CRemoteSynthImpl& synth, bool standalone)
        : s(synth), link(*synth.m_link), m_standalone(standalone) {}

    bool Run(bool synchronize);

private:
    // A question or note: a system box while the progress dialog is up,
    // else the framework's box owned by the editor window.
    int Ask(const char* text, int kind, int icon) {
        // A connection given up by its owner asks nothing: every question
        // counts as cancelled.
        if (s.IsConnectionCancelled())
            return kAnswerCancel;
        const char* caption = GetEditorName(m_standalone);
        if (link.IsProgressOpen())
            return HfcMessageBoxResult(
                MessageBoxA(nullptr, text, caption, HfcMessageBoxStyle(kind, icon)));
        IProgressOwner* progressOwner = s.m_owner.load();
        HWND owner = progressOwner ? progressOwner->GetProgressOwnerWindow() : nullptr;
        return HfcMessageBoxOwned(text, caption, owner, kind, icon);
    }
    std::uint32_t ConnectionArgument() const {
        return (s.m_attempted ? 0x100u : 0u) | (s.m_connected ? 1u : 0u);
    }
    bool OpenPorts();
    void WriteBackPortNames();
    void CheckDriver();
    void SweepModes();
    void SendLocalControl(std::uint8_t value) {
        const std::uint8_t message[3] = {
            static_cast<std::uint8_t>(0xB0 | (link.GetGlobalChannel() & 0x0F)), kLocalControl,
            value};
        link.SendShortAt(static_cast<std::int64_t>(timeGetTime()) * 1000, message, 3);
    }
    bool LocalControlBit() {
        MemoryImageGuard lock(MemoryImageLock());
        return (s.m_image[kGlobalOffset + kGlobalLocalControlByte] & 1) != 0;
    }
    bool Synchronize();

    CRemoteSynthImpl& s;
    IRemoteMIDI& link;
    bool m_standalone;
};

bool ConnectionSequence::OpenPorts() {
    const std::string input = s.m_setup.GetValueText(kSetupMIDIInName);
    const std::string output = s.m_setup.GetValueText(kSetupMIDIOutName);
    if (!input.empty() && link.OpenPortsEx(&s, m_standalone, input, output))
        return true;
    // Saved ports that do not open: ask before searching every port.
    if (!input.empty() && Ask(kRescanQuestion, kBoxOkCancel, kIconQuestion) != kAnswerOk)
        return false;
    return link.SearchDevice(&s, m_standalone);
}

void ConnectionSequence::WriteBackPortNames() {
    MidiDeviceDesc output, input;
    link.GetPortInfo(&output, &input, nullptr, nullptr);
    const struct {
        std::int32_t id;
        const std::string& name;
    } ports[] = {{kSetupMIDIInName, input.name}, {kSetupMIDIOutName, output.name}};
    for (const auto& port : ports) {
        if (s.m_setup.GetValueText(port.id) == port.name)
            continue;
        s.m_setup.SetValueText(port.id, port.name.c_str());
        s.m_setup.SaveOneToRegistry(port.id);
    }
}

void ConnectionSequence::CheckDriver() {
    MidiDeviceDesc output, input;
    link.GetPortInfo(&output, &input, nullptr, nullptr);
    bool recognised = false;
    if (!output.ids.empty() && !input.ids.empty()) {
        MIDIOUTCAPSA outCaps{};
        MIDIINCAPSA inCaps{};
        recognised =
            midiOutGetDevCapsA(output.ids[0], &outCaps, sizeof outCaps) == MMSYSERR_NOERROR &&
            midiInGetDevCapsA(input.ids[0], &inCaps, sizeof inCaps) == MMSYSERR_NOERROR &&
            outCaps.wMid == kDriverManufacturer && outCaps.wPid == kDriverOutputProduct &&
            inCaps.wMid == kDriverManufacturer && inCaps.wPid == kDriverInputProduct;
    }
    if (!recognised)
        Ask(kDriverNote, kBoxOk, kIconExclamation);
}

void ConnectionSequence::SweepModes() {
    s.SetBusy(true);
    std::uint8_t state[26];
    {
        MemoryImageGuard lock(MemoryImageLock());
        std::memcpy(state, s.m_image.data() + kCurrentStateOffset, sizeof state);
    }
    // The mode to come back to is the one before the sweep: the instrument
    // reports each mode the sweep puts it in, and the model follows.
    const std::uint8_t mode = s.GetSynthMode();
    // The results of these sends are not looked at: the instrument that does
    // not follow one mode still gets the others.
    link.RequestGlobalDump();
    s.BlockingPause(100);
    link.SendModeChange(4);
    s.BlockingPause(1000);
    link.SendProgramChange(state[16], state[17]);
    s.BlockingPause(100);
    link.SendModeChange(2);
    s.BlockingPause(200);
    link.SendProgramChange(state[0], state[1]);
    s.BlockingPause(500);
    link.SendModeChange(0);
    s.BlockingPause(200);
    link.SendProgramChange(state[8], state[9]);
    s.BlockingPause(100);
    link.SendModeChange(8);
    s.BlockingPause(200);
    link.SendParameterChange(8, 0, state[25]);
    s.BlockingPause(300);
    link.SendModeChange(mode);
    s.BlockingPause(200);
    s.SetBusy(false);
}

bool ConnectionSequence::Synchronize() {
    if (!s.m_transmitOnConnect) {
        std::int32_t resume = 0;
        RemoteResult result = s.ReceiveAll("Synchronizing...", &resume, true);
        while (result & 0x80000000u) {
            if (link.IsCancelled())
                break;
            if (Ask(kRetryQuestion, kBoxOkCancel, kIconExclamation) != kAnswerOk)
                break;
            result = s.ReceiveAll("Synchronizing...", &resume, true);
        }
        return (result & 0x80000000u) == 0;
    }
    {
        MemoryImageGuard lock(MemoryImageLock());
        std::memcpy(s.m_image.data() + kCurrentStateOffset, s.m_keptCurrentState,
                    sizeof s.m_keptCurrentState);
    }
    // A transmit that fails (refused, say with the instrument's memory
    // protected, or not answered) may be tried again at once, once the user
    // has mended the cause.
    RemoteResult result = s.TransmitFiltered(s.m_image.data(), "Transmitting...", false);
    while (result & 0x80000000u) {
        if (link.IsCancelled())
            break;
        if (Ask(kRetryQuestion, kBoxOkCancel, kIconExclamation) != kAnswerOk)
            break;
        result = s.TransmitFiltered(s.m_image.data(), "Transmitting...", false);
    }
    const bool ok = (result & 0x80000000u) == 0;
    // Only a state that reached the instrument is done with. One that did
    // not (failed, or cut short because the owner gave the connection up)
    // still waits: the next connection sends it whole, where receiving would
    // put the instrument's memory, which never got it, over the loaded state.
    if (ok) {
        if (s.GetSynthMode() != 4)
            s.m_rtc.SetKnobState(s.m_keptKnobState, 0xFF);
        s.TransmitOnConnectDone();
    }
    s.m_loadStands = false;
    return ok;
}

bool ConnectionSequence::Run(bool synchronize) {
    // No command starts a transfer of its own while the connection runs,
    // and the connection starts none while another transfer runs.
    if (!s.HoldTransfer()) {
        s.Post(kSynthConnectionChanged, ConnectionArgument());
        return false;
    }
    struct Release {
        CRemoteSynthImpl& s;
        ~Release() { s.ReleaseTransfer(); }
    } release{s};
    s.m_connected = false;
    link.owner = s.m_owner.load();
    TransferScope scope(&link, link.BeginTransfer());
    s.m_attempted = true;
    s.m_standalone = m_standalone;
    // A loaded state that this connection sends stands from the sweep of
    // the modes to the end of its transmit; on every way out it is the
    // instrument's reports that count again.
    s.m_loadStands = synchronize && s.m_transmitOnConnect;
    struct Stand {
        CRemoteSynthImpl& s;
        ~Stand() { s.m_loadStands = false; }
    } stand{s};

    if (!s.m_startupFileLoaded && !s.m_transmitOnConnect) {
        {
            MemoryImageGuard lock(MemoryImageLock());
            InitDefaultBlocks(s.m_image.data());
        }
        // The whole image changed under the pages: let every one refresh.
        // The current program stays the image's own (A000): the mode sweep
        // puts the instrument on it, and the receive brings back that
        // program's edit buffer, so choosing another here would leave the
        // model naming a program the instrument is not on.
        s.ResetModel(false);
    }

    if (!OpenPorts()) {
        s.m_connected = false;
        link.SetDefaultModeData();
        s.Post(kSynthConnectionChanged, ConnectionArgument());
        return false;
    }

    s.m_connecting = true;
    s.m_connected = true;
    s.SetMidiOutToHost(IsOn(s.m_setup.GetValue(kSetupPlugInMIDIOut)));
    s.SetIgnoreTrackProgramChanges(IsOn(s.m_setup.GetValue(kSetupPrgChgToGUI)));
    WriteBackPortNames();
    CheckDriver();
    SweepModes();
    s.m_connecting = false;
    if (s.IsConnectionCancelled()) {
        // Given up by the owner (it closes): the ports stay open for the
        // Disconnect that follows, nothing is synchronized.
        s.Post(kSynthConnectionChanged, ConnectionArgument());
        return true;
    }

    const bool autoLocal = IsOn(s.m_setup.GetValue(kSetupAutoLocalCtrl));
    if (m_standalone && !LocalControlBit()) {
        SendLocalControl(127);
        s.m_localControlState = 1;
    } else if (!m_standalone && LocalControlBit() && autoLocal) {
        SendLocalControl(0);
        s.m_localControlState = 2;
    }

    // The received or sent global block may have switched local control on.
    if (synchronize && Synchronize() && !m_standalone && LocalControlBit() && autoLocal) {
        SendLocalControl(0);
        s.m_localControlState = 2;
    }

    s.IsPCMOptionSupported();
    s.SyncPCMOptionInfo();
    s.m_arpPatterns.SyncCurrentPattern();

    if (s.m_timer1 != 0)
        s.m_dispatch->SetTimer(s.m_timer1, 2000);
    s.Post(kSynthConnectionChanged, ConnectionArgument());
    s.OnTimer(s.m_timer1);
    return true;
}

bool CRemoteSynthImpl::Connection(bool standalone, bool synchronize) {
    if (m_connected) {
        Post(kSynthConnectionChanged, (m_attempted ? 0x100u : 0u) | 1u);
        return true;
    }
    try {
        ConnectionSequence sequence(*this, standalone);
        return sequence.Run(synchronize);
    } catch (...) {
        // Nothing escapes into the host's message loop.
        std::fputs("Exception at RemoteSynth::Connection()\n", stdout);
        return false;
    }
}

} // namespace W35807
