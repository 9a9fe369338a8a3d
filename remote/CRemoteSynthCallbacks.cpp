// What the MIDI link reports (IRemoteMIDICallback): short messages, mode
// changes, master volume and the small reports. The synthesizer applies its
// own mode and master volume changes through the same operations. Dumps,
// program and parameter changes are in CRemoteSynthReceive.cpp.
#include "remote/CRemoteSynthImpl.h"

namespace W35807 {

namespace {

constexpr std::uint8_t kControlChange = 0xB0;
constexpr std::int32_t kArpRefreshParam = 23;
constexpr std::int32_t kBankInfoKind = 2;
constexpr std::int32_t kBankInfoFunction = 20;
constexpr std::int32_t kBankInfoLength = 184;

} // namespace

void CRemoteSynthImpl::OnShortMessage(IRemoteMIDI*, std::int64_t timeUs, const std::uint8_t* bytes,
                                      std::uint32_t length, std::int32_t source) {
    if (!m_connected || IsBusy() || !bytes || length == 0)
        return;
    if (length >= 3 && (bytes[0] & 0xF0) == kControlChange)
        m_rtc.OnControlChange(bytes[0], bytes[1], bytes[2], source);
    if (IRTMIDISink* sink = m_rtSink)
        sink->OnRealtimeMidi(timeUs, bytes, length);
    if (length >= 2 && length <= 3) {
        std::uint32_t packed = static_cast<std::uint32_t>(length) << 24;
        for (std::uint32_t i = 0; i < length; ++i)
            packed |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
        Post(kSynthMIDI, packed);
    }
}

RemoteResult CRemoteSynthImpl::OnModeData(IRemoteMIDI*, const std::uint8_t*) {
    return kRemoteOk;
}

void CRemoteSynthImpl::SetModeStepObserver(ModeStepObserver observer) {
    std::lock_guard<std::mutex> lock(m_modeStepLock);
    m_modeStepObserver = std::move(observer);
}

void CRemoteSynthImpl::TellModeStep(ModeStep step, std::int32_t mode) {
    ModeStepObserver observer;
    {
        std::lock_guard<std::mutex> lock(m_modeStepLock);
        observer = m_modeStepObserver;
    }
    if (observer)
        observer(step, mode);
}

void CRemoteSynthImpl::OnMasterVolume(IRemoteMIDI*, std::int32_t volume) {
    const std::int32_t v = volume < 0 ? 0 : volume > kMaxMasterVolume ? kMaxMasterVolume : volume;
    m_masterVolume = v;
    Post(kSynthMasterVolume, static_cast<std::uint32_t>(v));
}

RemoteResult CRemoteSynthImpl::OnModeChange(IRemoteMIDI*, std::int32_t mode) {
    TellModeStep(ModeStep::kReportHeard, mode);
    return ApplyModeChange(mode, ModeSource::kReport);
}

RemoteResult CRemoteSynthImpl::ApplyModeChange(std::int32_t mode, ModeSource source) {
    enum class Outcome { kNothing, kBrowseInterrupt, kTaken, kTakenBefore };
    Outcome outcome = Outcome::kNothing;
    {
        CHfcScopedLock lock(&m_reportLock);
        bool takenAhead = false;
        if (source == ModeSource::kReport) {
            // The model may have the mode already: the editor showed it
            // before sending, or SetSynthMode found it in the link, which
            // holds a mode before it hands its report over. That report is
            // not taken twice; the next one is.
            takenAhead = m_modeTakenAhead == mode && GetSynthMode() == mode;
            m_modeTakenAhead = kNoModeTakenAhead;
        } else if (source == ModeSource::kMissed || source == ModeSource::kAnswered) {
            const std::uint8_t held = m_link->GetMode();
            if (held == GetSynthMode())
                return kRemoteOk;
            mode = held;
        }
        if (IsBrowsing()) {
            outcome = Outcome::kBrowseInterrupt;
        } else if (source == ModeSource::kReport && LoadStands()) {
            // A loaded state waits to be sent, or is being sent: the mode the
            // model holds is the one the transmit puts the instrument in at
            // its end.
            return kRemoteOk;
        } else if (takenAhead) {
            outcome = Outcome::kTakenBefore;
        } else if (TakeMode(mode)) {
            outcome = Outcome::kTaken;
            const bool ahead = source == ModeSource::kBeforeReport || source == ModeSource::kMissed;
            m_modeTakenAhead = ahead ? static_cast<std::uint8_t>(mode) : kNoModeTakenAhead;
        }
    }
    // Told with no lock held: on the UI thread the observers run at once, and
    // the end of a browse sends and waits.
    if (outcome == Outcome::kBrowseInterrupt) {
        Post(kSynthBrowseInterrupt, static_cast<std::uint32_t>(mode) & 0xFF);
    } else if (outcome == Outcome::kTaken) {
        Post(kSynthModeChanged, GetSynthMode());
        m_link->ResetChannelBanks();
    } else if (outcome == Outcome::kTakenBefore) {
        // The bank selects the link heard before the report were the old
        // mode's, wherever the model took the new one.
        m_link->ResetChannelBanks();
    }
    return kRemoteOk;
}

void CRemoteSynthImpl::SetModesLocked(std::uint8_t playMode, std::uint8_t editorMode) {
    m_playMode = playMode;
    m_editorMode = editorMode;
    m_modeTakenAhead = kNoModeTakenAhead;
}

bool CRemoteSynthImpl::TakeMode(std::int32_t mode) {
    const std::uint8_t old = GetSynthMode();
    ModeChange change{old, mode, 1};
    switch (mode) {
    // The modes the editor shows are set before the mode itself: a reader
    // on another thread that sees the new mode sees the modes that go with it.
    case 0:
    case 1:
        m_playMode = static_cast<std::uint8_t>(mode);
        m_editorMode = 0;
        SetStateByte(32, static_cast<std::uint8_t>(mode));
        m_combi.Refresh(&change);
        break;
    case 2:
        m_playMode = 2;
        m_editorMode = 2;
        SetStateByte(32, 2);
        m_progPlay.Refresh(&change);
        break;
    case 3:
        m_playMode = 3;
        m_editorMode = 2;
        SetStateByte(32, 3);
        m_progEdit.Refresh(&change);
        break;
    case 4:
        m_playMode = 4;
        m_editorMode = 4;
        SetStateByte(32, 4);
        m_multi.Refresh(&change);
        break;
    case 6:
        // The editor keeps showing its mode while the instrument is in global
        // mode; from favorite mode it returns to the modes favorite saved.
        SetStateByte(32, 6);
        m_global.Refresh(&change);
        m_drumKits.NotifyChanged();
        if (m_playMode == 8) {
            m_playMode = m_favoriteSavedPlayMode.load();
            m_editorMode = m_favoriteSavedEditorMode.load();
            m_progPlay.Refresh(nullptr);
        }
        break;
    case 8:
        // A second report of favorite mode (the instrument's own, after the
        // editor took the mode) keeps the modes saved when it was entered.
        if (m_playMode.load() != 8) {
            m_favoriteSavedPlayMode = m_playMode.load();
            m_favoriteSavedEditorMode = m_editorMode.load();
        }
        m_playMode = 8;
        m_editorMode = 8;
        SetStateByte(32, 8);
        break;
    default:
        // Modes the editor does not know leave everything as it was.
        return false;
    }
    m_arpPatterns.SyncCurrentPattern();
    m_arpPatterns.SetValueEx(kArpRefreshParam, m_arpPatterns.GetValue(kArpRefreshParam),
                             kWriteNotify, kOriginLocal);
    return true;
}

RemoteResult CRemoteSynthImpl::OnBankInfo(IRemoteMIDI*, std::int32_t kind, BankInfoRecord* record) {
    if (kind != kBankInfoKind)
        return kRemoteNotSupported;
    if (record)
        *record = BankInfoRecord{kBankInfoFunction, kBankInfoLength};
    return kRemoteOk;
}

std::int32_t CRemoteSynthImpl::GetPartChannel(IRemoteMIDI*, std::int32_t mode, std::int32_t track) {
    return GetPartChannel(mode, track);
}

void CRemoteSynthImpl::OnSequencerRunning(IRemoteMIDI*, std::uint8_t, bool running, bool previous) {
    if (running != previous)
        Post(kSynthSequencerRunning, running ? 1 : 0);
}

RemoteResult CRemoteSynthImpl::OnDump09(IRemoteMIDI*, std::int32_t, const std::uint8_t*,
                                        std::uint32_t) {
    // Song data travels with the bulk transfers.
    return kRemoteOk;
}

// Nothing calls this: the expansion bank lists are read by the connection
// through SyncPCMOptionInfo, on the UI thread.
void CRemoteSynthImpl::OnExBankInfo() {}

} // namespace W35807
