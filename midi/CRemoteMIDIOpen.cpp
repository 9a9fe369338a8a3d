// Opening the ports: by device names, by port label, and the device search
// over every output and input pair; the identity check and the greeting.
#include <memory>
#include <new>

#include "base/SharedHelpers.h"
#include "midi/CRemoteMIDIImpl.h"
#include "midi/MidiClock.h"
#include "midi/SysExFrame.h"
#include "midi/TransferScope.h"
#include "win32/Win32Kernel.h"

namespace {

// The label a port is shown and saved under: "USB-MIDI" for a system port,
// with " #n" (its place among the list's system ports) when there are several;
// "Unknown" for another kind.
std::string PortLabel(const std::vector<MidiDeviceDesc>& list, std::size_t index) {
    const MidiDeviceDesc& d = list[index];
    if (d.kind != kMidiDeviceKindSystem)
        return "Unknown";
    // Count ends as the number of ports of this kind, position as the port's own place among them:
    // with kinds system, other, system and index 2, both reach 2 and the label is "USB-MIDI #2".
    // The index must lie inside the list.
    std::size_t count = 0, position = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].kind != d.kind)
            continue;
        ++count;
        if (i <= index)
            position = count;
    }
    return count > 1 ? "USB-MIDI #" + std::to_string(position) : "USB-MIDI";
}

// 7F at the device place addresses every device, so no channel need be known beforehand;
// DispatchSysEx learns it from the reply.
const std::vector<std::uint8_t> kIdentityRequest = {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
const std::vector<std::uint8_t> kIdentityReply = {0xF0, 0x7E, 0xFF, 0x06, 0x02, 0x42};

// A timed output started on device d; nullptr when it cannot be.
CMIDIOut* StartOutput(const MidiDeviceDesc& d) {
    CMIDIOut* out = new (std::nothrow) CMIDIOut(CreateMIDIOutMM());
    if (out &&
        !out->Start(d, CRemoteMIDIImpl::kOutputBufferCount, CRemoteMIDIImpl::kOutputBufferSize,
                    CRemoteMIDIImpl::kOutputQueueCapacity)) {
        delete out;
        out = nullptr;
    }
    return out;
}

} // namespace

void CRemoteMIDIImpl::RetireOutput(CMIDIOut* out) {
    // A sender that gave up on its message may still hold the output: then it
    // is deleted only once the sender has been joined (Close).
    if (m_doneSeq.load() >= m_wakeSeq.load())
        delete out;
    else
        m_retiredOutputs.push_back(out);
}

// Both lists are emptied first, so when a port object cannot be created its list stays empty and
// the opening finds no device in it.
void CRemoteMIDIImpl::RebuildDeviceLists() {
    m_inputDevices.clear();
    m_outputDevices.clear();
    if (std::unique_ptr<IMIDIIn> in{CreateMIDIInMM()})
        in->Enumerate(m_inputDevices);
    if (std::unique_ptr<IMIDIOut> out{CreateMIDIOutMM()})
        out->Enumerate(m_outputDevices);
}

bool CRemoteMIDIImpl::PrepareOpening(W35807::IRemoteMIDICallback* callback, bool standalone) {
    // The old link goes down before anything is set up for the new one. The callers open ports
    // only after this returns, when gate, receive buffer and sender have been prepared.
    Close();
    m_gate.Open(callback);
    m_receive.Reserve(2048, SevenBitDecoder::kMaxMessageBytes);
    ProgressWithUI& progress = m_transaction.Progress();
    progress.SetStandalone(standalone);
    if (progress.IsOpen() && progress.Dialog())
        progress.Dialog()->SetTitle(GetEditorName(standalone));
    StartSender();
    m_linkOpen = false;
    const bool opened = BeginTransfer();
    RebuildDeviceLists();
    return opened;
}

bool CRemoteMIDIImpl::CheckIdentity(std::uint32_t trial, std::uint32_t trials) {
    const std::string detail =
        FormatText("\"%s\" -> \"%s\"", m_outputPort.name.c_str(), m_inputPort.name.c_str());
    SetProgressDetail(trials, trial, detail.c_str());
    Pause(50);
    // The reply comes in through OnLongMessage, which drops messages from a port other than
    // m_input, so m_input and the output must be set before this call. Any result but kRemoteOk
    // counts as no match.
    const RemoteResult r =
        Transact(MidiTransaction::kSend | MidiTransaction::kExpectReply, 6, kIdentityRequest,
                 nullptr, 0, 15, kIdentityReply, {}, 1000, false);
    return r == kRemoteOk;
}

bool CRemoteMIDIImpl::Greet() {
    // Neither status request decides the opening: a failure of the second merely skips its pause.
    // What counts is whether the mode can be read afterwards.
    RequestStatus(0, true);
    MidiClock::SleepMs(50);
    // From here on the instrument may be in the editor status: Close gives
    // it back its own, whatever becomes of this message.
    m_editorStatusSwitched = true;
    if (RequestStatus(2, true) == kRemoteOk)
        MidiClock::SleepMs(50);
    if (RequestMode() & 0x80000000u) {
        Close();
        return false;
    }
    return true;
}

bool CRemoteMIDIImpl::ConnectPair(IMIDIIn* in, CMIDIOut* out) {
    // Ownership of both ports passes in here. If one is missing the other is disposed of, so the
    // callers have nothing to clean up after half an opening.
    if (!in || !out) {
        if (in) {
            in->Close();
            delete in;
        }
        delete out;
        return false;
    }
    if (IsProgressOpen())
        SetProgress("Searching...", 1, 1, 0);
    m_input = in;
    delete SwapOutput(out);
    if (!CheckIdentity(0, 1))
        return false;
    m_linkOpen = true;
    return true;
}

bool CRemoteMIDIImpl::FinishOpening(bool found) {
    // Called once the caller's TransferScope has ended, so neither Close nor the requests in Greet
    // run inside it.
    if (!found) {
        Close();
        return false;
    }
    return Greet();
}

bool CRemoteMIDIImpl::OpenPortsEx(W35807::IRemoteMIDICallback* callback, bool standalone,
                                  std::string inputName, std::string outputName) {
    // Checked before PrepareOpening, so a call with an empty name leaves an existing link as it
    // was.
    if (inputName.empty() || outputName.empty())
        return false;
    bool found = false;
    try {
        TransferScope transfer(this, PrepareOpening(callback, standalone));
        IMIDIIn* in = nullptr;
        for (const MidiDeviceDesc& d : m_inputDevices) {
            // The first device with the name is the one used: if it fails to open, the break below
            // ends the search and a second device of that name is not tried.
            if (d.name != inputName)
                continue;
            in = CreateMIDIInMM();
            if (in && !in->Open(&d, this, kInputBufferCount, kInputBufferSize)) {
                delete in;
                in = nullptr;
            }
            if (in)
                m_inputPort = d;
            break;
        }
        CMIDIOut* out = nullptr;
        for (const MidiDeviceDesc& d : m_outputDevices) {
            if (d.name != outputName)
                continue;
            out = StartOutput(d);
            if (out)
                m_outputPort = d;
            break;
        }
        found = ConnectPair(in, out);
    } catch (...) {
        found = false;
    }
    return FinishOpening(found);
}

bool CRemoteMIDIImpl::OpenPorts(W35807::IRemoteMIDICallback* callback, bool standalone,
                                std::string portName) {
    if (portName.empty())
        return false;
    bool found = false;
    try {
        TransferScope transfer(this, PrepareOpening(callback, standalone));
        IMIDIIn* in = nullptr;
        std::int32_t inKind = 0;
        for (std::size_t i = 0; i < m_inputDevices.size(); ++i) {
            const MidiDeviceDesc& d = m_inputDevices[i];
            // The kind is tested as well because ports of other kinds all carry the label
            // "Unknown", which could be passed as portName.
            if (PortLabel(m_inputDevices, i) != portName || d.kind != kMidiDeviceKindSystem)
                continue;
            in = CreateMIDIInMM();
            if (!in)
                continue;
            if (!in->Open(&d, this, kInputBufferCount, kInputBufferSize)) {
                delete in;
                in = nullptr;
            } else {
                m_inputPort = d;
                inKind = d.kind;
            }
            break;
        }
        CMIDIOut* out = nullptr;
        // No output is looked for without an input. Each list numbers its labels by itself and
        // both must agree: with two inputs and one output, "USB-MIDI #2" matches an input, but the
        // output is plain "USB-MIDI" and the opening fails.
        for (std::size_t i = 0; in && i < m_outputDevices.size(); ++i) {
            const MidiDeviceDesc& d = m_outputDevices[i];
            if (PortLabel(m_outputDevices, i) != portName || d.kind != inKind)
                continue;
            out = StartOutput(d);
            if (out)
                m_outputPort = d;
            break;
        }
        found = ConnectPair(in, out);
    } catch (...) {
        found = false;
    }
    return FinishOpening(found);
}

bool CRemoteMIDIImpl::SearchDevice(W35807::IRemoteMIDICallback* callback, bool standalone) {
    struct CandidateInput {
        IMIDIIn* port;
        MidiDeviceDesc desc;
    };
    std::vector<CandidateInput> inputs;
    bool found = false;
    try {
        TransferScope transfer(this, PrepareOpening(callback, standalone));
        for (const MidiDeviceDesc& d : m_inputDevices) {
            if (d.kind != kMidiDeviceKindSystem)
                continue;
            // The system inputs are opened once, up front, and stay open through the search; the
            // receive side ignores those that are not in m_input at the moment.
            IMIDIIn* in = CreateMIDIInMM();
            if (in && in->Open(&d, this, kInputBufferCount, kInputBufferSize))
                inputs.push_back({in, d});
            else
                delete in;
        }
        // An upper bound for the progress display: two opened inputs and three outputs give 6,
        // though an output that does not start or is of another kind uses up no trial number.
        const std::uint32_t trials =
            static_cast<std::uint32_t>(inputs.size() * m_outputDevices.size());
        if (IsProgressOpen())
            SetProgress("Searching...", trials < 2 ? 1 : trials, trials < 2 ? 1 : trials, 0);
        std::uint32_t trial = 0;
        for (const MidiDeviceDesc& od : m_outputDevices) {
            if (found || IsCancelled())
                break;
            CMIDIOut* out = StartOutput(od);
            if (!out)
                continue;
            delete SwapOutput(out);
            m_outputPort = od;
            for (CandidateInput& c : inputs) {
                if (IsCancelled())
                    break;
                if (c.desc.kind != od.kind)
                    continue;
                m_inputPort = c.desc;
                const std::uint32_t number = trial++;
                // Set before the check, or the reply from this port would be dropped on arrival.
                m_input = c.port;
                if (CheckIdentity(number, trials)) {
                    c.port = nullptr; // handed to the link
                    m_linkOpen = true;
                    found = true;
                    break;
                }
                m_input = nullptr;
            }
            if (!found) {
                // After a failed check the sender may still have this output in hand, hence
                // RetireOutput and not a plain delete.
                RetireOutput(SwapOutput(nullptr));
                m_outputPort.Clear();
                m_inputPort.Clear();
            }
        }
    } catch (...) {
        found = false;
    }
    for (CandidateInput& c : inputs) {
        // Passes over the port handed to the link, and also one still in m_input because an
        // exception cut its check short: that one is left to the Close in FinishOpening.
        if (c.port && c.port != m_input.load()) {
            c.port->Close();
            delete c.port;
        }
    }
    return FinishOpening(found);
}
