// The operations of IRemoteSynth that read and change the model's state, the
// sequencer entries and the MIDI sent to the instrument. Operations whose work
// belongs elsewhere live in their own files: selection and browsing in
// CRemoteSynthBrowse.cpp, the connection in CRemoteSynthConnection.cpp, the
// commands in CRemoteSynthCommands.cpp (the dispatch) and the other
// CRemoteSynth*Commands.cpp files, files and bulk transfers in
// CRemoteSynthFiles.cpp and CRemoteSynthTransfer.cpp.
#include <chrono>
#include <cstring>

#include "model/MemoryImageLock.h"
#include "model/SoundReferences.h"
#include "remote/CRemoteSynthImpl.h"
#include "win32/Win32.h"

namespace W35807 {

namespace {

using namespace MemoryImageLayout;

constexpr std::uint32_t kNameSize = 24;
constexpr std::uint32_t kTempoByte = 1236; // 16 bits, little-endian
constexpr std::uint16_t kDefaultTempo = 12000;
constexpr std::int32_t kSetupAutoLoadFileName = static_cast<std::int32_t>(0x8000AB00u);
constexpr std::uint8_t kControlChange = 0xB0;
constexpr std::uint8_t kLocalControl = 122;
// The instrument refused a mode change.
constexpr RemoteResult kModeRefused1 = 0xC0000040u;
constexpr RemoteResult kModeRefused2 = 0xC0000004u;

// Offset of a word of the current-state block by kind; -1 for other kinds.
std::int32_t SoundWordOffset(std::int32_t kind) {
    switch (kind) {
    case 0:
    case 1:
        return 12;
    case 2:
    case 3:
        return 4;
    case 4:
        return 20;
    default:
        return -1;
    }
}

} // namespace

// ---- observers -----------------------------------------------------------------------

bool CRemoteSynthImpl::SetRTMIDISink(IRTMIDISink* sink) {
    m_rtSink = sink;
    return true;
}

// ---- connection ----------------------------------------------------------------------

std::int32_t CRemoteSynthImpl::Disconnect() {
    // Local control back as the instrument had it before the connection.
    const std::int32_t local = m_localControlState;
    if (local == 1 || local == 2) {
        const std::uint8_t message[3] = {
            static_cast<std::uint8_t>(kControlChange | (m_link->GetGlobalChannel() & 0x0F)),
            kLocalControl, static_cast<std::uint8_t>(local == 2 ? 127 : 0)};
        m_link->SendShortAt(static_cast<std::int64_t>(timeGetTime()) * 1000, message, 3);
    }
    m_link->Close();
    m_connected = false;
    m_attempted = false;
    m_standalone = false;
    {
        CHfcScopedLock lock(&m_reportLock);
        const std::uint8_t mode = GetSynthMode();
        SetModesLocked(mode, mode);
    }
    m_clockSource = 0;
    m_localControlState = 0;
    Post(kSynthConnectionChanged, 0);
    return 0;
}

bool CRemoteSynthImpl::GetPortInfo(MidiDeviceDesc* output, MidiDeviceDesc* input,
                                   std::uint8_t* status, std::uint8_t* modeData, bool* attempted) {
    if (attempted)
        *attempted = m_attempted;
    return m_link->GetPortInfo(output, input, status, modeData);
}

std::int32_t CRemoteSynthImpl::GetGlobalChannel() {
    return m_link->GetGlobalChannel();
}

std::uint8_t* CRemoteSynthImpl::GetStatusBytes(std::uint8_t* out) {
    if (out) {
        out[0] = 0;
        out[1] = 0;
        out[2] = m_clockSource;
    }
    return out;
}

// ---- state ---------------------------------------------------------------------------

bool CRemoteSynthImpl::GetCurrentSoundWord(std::int32_t kind, std::int32_t* out) {
    const std::int32_t offset = SoundWordOffset(kind);
    if (offset < 0 || !out)
        return false;
    MemoryImageGuard lock(MemoryImageLock());
    std::memcpy(out, m_image.data() + kCurrentStateOffset + offset, sizeof *out);
    return true;
}

bool CRemoteSynthImpl::SetCurrentSoundWord(std::int32_t kind, const std::int32_t* value) {
    const std::int32_t offset = SoundWordOffset(kind);
    if (offset < 0 || !value)
        return false;
    MemoryImageGuard lock(MemoryImageLock());
    std::memcpy(m_image.data() + kCurrentStateOffset + offset, value, sizeof *value);
    return true;
}

std::int32_t CRemoteSynthImpl::SetMasterVolume(std::int32_t value) {
    m_link->SendMasterVolume(value < kMaxMasterVolume ? value : kMaxMasterVolume);
    OnMasterVolume(m_link.get(), value);
    return m_masterVolume;
}

std::uint8_t CRemoteSynthImpl::SetSynthMode(std::int32_t mode) {
    if (!ArePortsOpen()) {
        // No instrument: the editor edits its own image and takes the mode
        // itself. A closed link's mode (0) is nobody's report.
        ApplyModeChange(mode);
        return GetSynthMode();
    }
    if (mode == 4 || mode == 8) {
        // Sequencer and favorite mode show at once; the instrument follows.
        ApplyModeChange(mode, ModeSource::kBeforeReport);
        m_link->SendModeChange(mode);
        return GetSynthMode();
    }
    const RemoteResult result = m_link->SendModeChange(mode);
    if (result == kModeRefused1 || result == kModeRefused2)
        return GetSynthMode();
    // The instrument reports the mode it went to, and its report is applied
    // as it arrives. When it has not come with the acknowledgement, the
    // instrument is asked for its mode: the answer comes after any report.
    TellModeStep(ModeStep::kLooking, mode);
    bool answered = false;
    if (result == kRemoteOk && m_link->GetMode() != mode)
        answered = m_link->RequestMode() == kRemoteOk;
    // Applied here only when the model missed the link's mode, deciding and
    // taking it under the report lock: a report still on its way is then
    // not taken again, since a second notification of the same mode would
    // send the screen back to the mode's first page.
    ApplyModeChange(mode, answered ? ModeSource::kAnswered : ModeSource::kMissed);
    return GetSynthMode();
}

std::uint8_t CRemoteSynthImpl::GetProgramKind(std::int32_t bank, std::int32_t number) {
    SoundRef current{StateByte(0), StateByte(1)};
    std::int32_t currentBank = -1, currentNumber = -1;
    if (SplitSoundRef(current, &currentBank, &currentNumber, 2) && currentBank == bank &&
        currentNumber == number) {
        MemoryImageGuard lock(MemoryImageLock());
        return m_image[kCurrentProgramOffset + 1288] & 7;
    }
    const std::uint8_t* program = GetProgramData(bank, number);
    if (!program)
        return 0;
    MemoryImageGuard lock(MemoryImageLock());
    return program[1288] & 7;
}

RemoteResult CRemoteSynthImpl::EnterGlobalMode() {
    m_link->SendModeChange(GetMode());
    return m_link->SendModeChange(6);
}

std::int32_t CRemoteSynthImpl::SetArpPatternStep(std::int32_t step) {
    return m_arpPatterns.SetCurrentStep(step);
}

SoundRef* CRemoteSynthImpl::GetCurrentSound(SoundRef* out) {
    if (!out)
        return out;
    switch (GetMode()) {
    case 0:
        *out = SoundRef{StateByte(8), StateByte(9)};
        break;
    case 2:
        *out = SoundRef{StateByte(0), StateByte(1)};
        break;
    case 4:
        *out = SoundRef{0, StateByte(17)};
        break;
    case 8:
        *out = SoundRef{0, static_cast<std::uint8_t>(m_favorites.GetCurrentIndex())};
        break;
    default:
        *out = kNoSoundRef;
        break;
    }
    return out;
}

// ---- MIDI to the instrument ------------------------------------------------------------

bool CRemoteSynthImpl::SendMidi(const std::uint8_t* bytes, std::uint32_t length) {
    return SendMidiAt(static_cast<std::int64_t>(timeGetTime()) * 1000, bytes, length, 0);
}

bool CRemoteSynthImpl::SendMidiAt(std::int64_t timeUs, const std::uint8_t* bytes,
                                  std::uint32_t length, std::int32_t source) {
    if (!bytes || length == 0 || m_link->IsProgressOpen())
        return false;
    // The knobs follow what the editor or the host sends.
    if (length >= 3 && (bytes[0] & 0xF0) == kControlChange)
        m_rtc.OnControlChange(bytes[0], bytes[1], bytes[2], source);
    const RemoteResult result = m_link->SendShortAt(timeUs, bytes, length);
    return (result & 0x80000000u) == 0;
}

bool CRemoteSynthImpl::SetDataFilePath(const char* path) {
    m_setup.SetValueText(kSetupAutoLoadFileName, path ? path : "");
    return true;
}

// ---- the model -----------------------------------------------------------------------------

IBankList* CRemoteSynthImpl::GetBankList(std::int32_t kind) {
    switch (kind) {
    case 0:
    case 1:
        return &m_combiBanks;
    case 2:
    case 3:
        return &m_programBanks;
    case 4:
        return &m_seqBanks;
    default:
        return nullptr;
    }
}

ISoundSection* CRemoteSynthImpl::GetSoundSection(std::int32_t kind) {
    switch (kind) {
    case 0:
    case 1:
        return &m_combi;
    case 2:
        return &m_progPlay;
    case 3:
        return &m_progEdit;
    case 4:
        return &m_multi;
    default:
        return nullptr;
    }
}

ISoundSection* CRemoteSynthImpl::GetPlaySection(std::int32_t kind) {
    return kind == 3 ? &m_progPlay : GetSoundSection(kind);
}

std::int32_t CRemoteSynthImpl::GetProgramCategory() {
    std::lock_guard<std::mutex> lock(m_categoryLock);
    return m_programCategoryMemory.category;
}

std::int32_t CRemoteSynthImpl::GetCombiCategory() {
    std::lock_guard<std::mutex> lock(m_categoryLock);
    return m_combiCategoryMemory.category;
}

void CRemoteSynthImpl::SetProgramCategory(std::int32_t category) {
    std::lock_guard<std::mutex> lock(m_categoryLock);
    m_programCategoryMemory.category = category;
}

void CRemoteSynthImpl::SetCombiCategory(std::int32_t category) {
    std::lock_guard<std::mutex> lock(m_categoryLock);
    m_combiCategoryMemory.category = category;
}

bool CRemoteSynthImpl::StoreCategorySound(std::int32_t kind, const SoundRef* sound) {
    if (!sound || sound->bank == kNoSoundField || sound->number == kNoSoundField ||
        (kind != 0 && kind != 2))
        return false;
    const std::int32_t category = GetSoundCategory(this, kind, *sound, nullptr);
    std::lock_guard<std::mutex> lock(m_categoryLock);
    CategoryMemory& memory = CategoryMemoryOf(kind);
    bool stored = false;
    if (category >= 0 && category <= 10) {
        memory.entries[category] = *sound;
        stored = true;
    }
    if (sound->bank == (kind == 2 ? 4 : 2)) {
        memory.entries[11] = *sound;
        stored = true;
    }
    return stored;
}

SoundRef* CRemoteSynthImpl::GetCategorySound(SoundRef* out, std::int32_t kind,
                                             std::int32_t category) {
    if (!out)
        return out;
    *out = kNoSoundRef;
    if ((kind == 0 || kind == 2) && category >= 0 && category < 12) {
        std::lock_guard<std::mutex> lock(m_categoryLock);
        *out = CategoryMemoryOf(kind).entries[category];
    }
    return out;
}

IBankList* CRemoteSynthImpl::GetCategoryList(std::int32_t kind) {
    switch (kind) {
    case 0:
    case 1:
        return &m_combiCategories;
    case 2:
    case 3:
        return &m_programCategories;
    default:
        return nullptr;
    }
}

bool CRemoteSynthImpl::IsGMBankMap() {
    return m_link->IsGM2BankMap();
}

std::int32_t CRemoteSynthImpl::GetVersion() {
    return m_link->GetVersion();
}

bool CRemoteSynthImpl::IsPCMOptionSupported() {
    GetVersion();
    return true;
}

bool CRemoteSynthImpl::IsValidBank(std::int32_t kind, std::int32_t bank) {
    switch (kind) {
    case 2:
    case 3:
        return bank >= 0 && bank <= 16 && bank != 5;
    case 8:
        return bank == 0;
    default:
        return true;
    }
}

bool CRemoteSynthImpl::IsValidIndex(std::int32_t kind, std::int32_t index) {
    switch (kind) {
    case 4: {
        const std::uint8_t* entry = SeqEntry(index);
        if (!entry)
            return false;
        MemoryImageGuard lock(MemoryImageLock());
        return entry[kSeqEmptyFlagByte] == 0;
    }
    case 8:
        return index >= 0 && index < static_cast<std::int32_t>(kFavoriteCount);
    default:
        return true;
    }
}

bool CRemoteSynthImpl::IsValidSoundRef(std::int32_t kind, std::int32_t bank, std::int32_t index) {
    return IsValidBank(kind, bank) && IsValidIndex(kind, index);
}

// ---- sequencer entries -----------------------------------------------------------------------

void CRemoteSynthImpl::ClearSeq(std::int32_t index) {
    if (index >= static_cast<std::int32_t>(kSeqEntryCount))
        return;
    MemoryImageGuard lock(MemoryImageLock());
    if (index >= 0) {
        SeqEntry(index)[kSeqEmptyFlagByte] = 1;
        return;
    }
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(kSeqEntryCount); ++i) {
        std::uint8_t* entry = SeqEntry(i);
        entry[kSeqEmptyFlagByte] = 1;
        std::memset(entry, ' ', kNameSize);
    }
}

RemoteResult CRemoteSynthImpl::ReceiveSeqEntries(std::int32_t index,
                                                 const std::function<RemoteResult()>& request) {
    const bool all = index < 0;
    const std::uint32_t count = all ? kSeqEntryCount : 1;
    std::uint8_t* first = SeqEntry(all ? 0 : index);
    if (!first)
        return request();
    std::vector<std::uint8_t> saved;
    {
        MemoryImageGuard lock(MemoryImageLock());
        saved.assign(first, first + count * kSeqEntrySize);
    }
    ClearSeq(all ? -1 : index);
    const RemoteResult r = request();
    if (RemoteFailed(r)) {
        MemoryImageGuard lock(MemoryImageLock());
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint8_t* entry = first + i * kSeqEntrySize;
            if (entry[kSeqEmptyFlagByte] != 0) // no dump filled it
                std::memcpy(entry, saved.data() + i * kSeqEntrySize, kSeqEntrySize);
        }
    }
    return r;
}

void CRemoteSynthImpl::MarkSeqUsed(std::int32_t index) {
    std::uint8_t* entry = SeqEntry(index);
    if (!entry)
        return;
    MemoryImageGuard lock(MemoryImageLock());
    entry[kSeqEmptyFlagByte] = 0;
}

void CRemoteSynthImpl::SetSeqName(std::int32_t index, const char* text) {
    std::uint8_t* entry = SeqEntry(index);
    if (!entry)
        return;
    const std::size_t length = text ? strnlen(text, kNameSize) : 0;
    MemoryImageGuard lock(MemoryImageLock());
    std::memset(entry, ' ', kNameSize);
    if (length > 0)
        std::memcpy(entry, text, length);
}

std::int32_t CRemoteSynthImpl::GetPartChannel(std::int32_t kind, std::int32_t part) {
    if (kind == 4)
        return m_multi.GetTrackChannel(part);
    return GetGlobalChannel();
}

void CRemoteSynthImpl::SetPartBankProgram(std::int32_t kind, std::int32_t part,
                                          const SoundRef* program) {
    if (kind == 4 && program)
        m_multi.SetTrackProgram(part, *program);
}

void CRemoteSynthImpl::SetPartProgram(std::int32_t kind, std::int32_t part, std::int32_t number) {
    if (kind == 4)
        m_multi.SetTrackProgramNumber(part, number);
}

std::uint8_t CRemoteSynthImpl::SaveCurrentTrack() {
    const std::uint8_t track = static_cast<std::uint8_t>(m_multi.LocalTrack());
    SetStateByte(18, track);
    return track;
}

void CRemoteSynthImpl::SetSeqTrack(std::int32_t track) {
    std::uint8_t* entry = CurrentSeqEntry();
    if (!entry)
        return;
    MemoryImageGuard lock(MemoryImageLock());
    entry[kSeqTrackByte] = static_cast<std::uint8_t>(track & 0x0F);
}

void CRemoteSynthImpl::SetSeqTempo(std::int32_t tempo) {
    StoreSeqTempo(tempo);
}

std::uint16_t CRemoteSynthImpl::GetSeqTempo() {
    const std::uint8_t* entry = CurrentSeqEntry();
    if (!entry)
        return kDefaultTempo;
    MemoryImageGuard lock(MemoryImageLock());
    return static_cast<std::uint16_t>(entry[kTempoByte] | (entry[kTempoByte + 1] << 8));
}

void CRemoteSynthImpl::StoreSeqTempo(std::int32_t tempo) {
    std::uint8_t* entry = CurrentSeqEntry();
    if (!entry)
        return;
    MemoryImageGuard lock(MemoryImageLock());
    entry[kTempoByte] = static_cast<std::uint8_t>(tempo & 0xFF);
    entry[kTempoByte + 1] = static_cast<std::uint8_t>((tempo >> 8) & 0xFF);
}

// ---- the link and the host -------------------------------------------------------------------

std::vector<MidiDeviceDesc>* CRemoteSynthImpl::GetMIDIInDevices() {
    return m_link->GetMIDIInDevices();
}

std::vector<MidiDeviceDesc>* CRemoteSynthImpl::GetMIDIOutDevices() {
    return m_link->GetMIDIOutDevices();
}

void CRemoteSynthImpl::SetMidiOutToHost(bool on) {
    if (IRTMIDISink* sink = m_rtSink)
        sink->SetMidiOutToHost(on);
}

void CRemoteSynthImpl::SetIgnoreTrackProgramChanges(bool on) {
    m_link->SetIgnoreTrackProgramChanges(on);
}

bool CRemoteSynthImpl::ArePortsOpen() {
    // The link answers whether it is open, which means both ports are.
    return m_link->GetPortInfo(nullptr, nullptr, nullptr, nullptr);
}

IRemoteMIDI* CRemoteSynthImpl::SetOwner(IProgressOwner* owner) {
    m_owner = owner;
    m_link->owner = owner;
    // A connection's progress dialog opened before the editor's window now
    // belongs to that window and stays above it.
    m_link->ProgressOwnerChanged();
    return m_link.get();
}

void CRemoteSynthImpl::NotifyCurrentSound() {
    SoundRef current{};
    GetCurrentSound(&current);
    PostCurrentSoundChanged(current);
}

// ---- the implementation's own operations --------------------------------------------------------

void CRemoteSynthImpl::SetRTSinkValue(std::int32_t value) {
    if (IRTMIDISink* sink = m_rtSink)
        sink->SetValue(value);
}

bool CRemoteSynthImpl::ClaimTransfer() {
    return m_busy.load() == 0 && TakeTransferClaim();
}

bool CRemoteSynthImpl::TakeTransferClaim() {
    std::int32_t none = 0;
    if (!m_transfers.compare_exchange_strong(none, 1))
        return false;
    m_transferHolder = std::this_thread::get_id();
    return true;
}

void CRemoteSynthImpl::TransmitOnConnectDone() {
    m_transmitOnConnect = false;
}

bool CRemoteSynthImpl::HoldTransfer() {
    return WaitForClaim(false);
}

bool CRemoteSynthImpl::WaitForTransferClaim() {
    return WaitForClaim(true);
}

bool CRemoteSynthImpl::ReceivingOnItsOwn() {
    // Outside a transfer the link's progress shows only for a dump the
    // instrument sends unasked (from its panel, or the late answer to a
    // request that a Cancel gave up), which lands in the model when it ends.
    return m_transfers.load() == 0 && m_link && m_link->IsProgressOpen();
}

bool CRemoteSynthImpl::WaitForClaim(bool restore) {
    for (;;) {
        if (m_connectionCancelled.load())
            return false;
        if (restore ? !ReceivingOnItsOwn() && ClaimTransfer() : TakeTransferClaim())
            return true;
        if (m_transferHolder.load() == std::this_thread::get_id())
            return false;
        MSG msg;
        if (restore) {
            // The running transfer may send to a window of this (the host's)
            // thread and wait for the answer; posted messages and timers stay
            // queued for the host.
            PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
        } else {
            // The transfer that holds the link may wait in its dialog's loop
            // for a time-out that this thread's timers tell: they keep
            // running.
            while (PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE))
                DispatchMessageA(&msg);
        }
        // Woken when the transfer that holds the link ends or the connection
        // is given up; refused with no claim held (a dump the instrument
        // sends unasked), it looks again after the whole period.
        std::unique_lock<std::mutex> lock(m_pauseLock);
        const bool held = m_transfers.load() > 0;
        m_pauseWake.wait_for(lock, std::chrono::milliseconds(10), [&] {
            return m_connectionCancelled.load() || (held && m_transfers.load() == 0);
        });
    }
}

void CRemoteSynthImpl::ReleaseTransfer() {
    {
        std::lock_guard<std::mutex> lock(m_pauseLock);
        m_transferHolder = std::thread::id();
        --m_transfers;
    }
    m_pauseWake.notify_all();
}

void CRemoteSynthImpl::SetBusy(bool on) {
    if (on)
        ++m_busy;
    else
        --m_busy;
}

} // namespace W35807
