/*
 * Binds the current multi record and its sixteen parts, and keeps the song's track and tempo in
 * the section itself instead of the record. AdjustParamInfo directs the two rows to those local
 * bytes, and OnValueChanged passes their changes to the synthesizer. In the other direction,
 * Refresh fetches the tempo from the synthesizer. The local bytes are shared between threads and
 * are read under the memory image lock.
 */
#include "model/CMultiSectionImpl.h"

#include <vector>

#include "model/remoteapi/IRemoteSynth.h"

namespace {

constexpr std::int32_t kDefaultTempo = 12000;

} // namespace

CMultiSectionImpl::CMultiSectionImpl() {
    // Low byte first, as LocalTempo reads it: 12000 is 0x2EE0, stored as 0xE0, 0x2E.
    m_localTempo[0] = kDefaultTempo & 0xFF;
    m_localTempo[1] = (kDefaultTempo >> 8) & 0xFF;
}

void CMultiSectionImpl::Init(IHostProxy* host, CRTCSectionImpl* realtimeControl,
                             std::uint8_t* image, W35807::ISection* global,
                             W35807::ISection* /*progPlay*/, W35807::ISection* progEdit,
                             const std::uint8_t* blankMulti) {
    m_global = global;
    BindCommon(host, realtimeControl, image, &MultiParamTable, 4,
               MemoryImageLayout::kCurrentMultiOffset, blankMulti);
    // Without an image the parts get a null record to work from instead of an offset added to
    // null.
    std::uint8_t* record = image ? image + MemoryImageLayout::kCurrentMultiOffset : nullptr;
    // Part n owns the ids from kPartBase + 0x100 * n, so part 3 starts at kPartBase + 0x300.
    // GetTrackChannel and the SetTrackProgram methods compute ids by the same rule and must change
    // with it.
    for (std::int32_t n = 0; n < 16; ++n) {
        m_parts.At(static_cast<std::uint32_t>(n))
            .Init(host, &TrackParamTable, 4, kPartBase + 0x100 * n, PartBuffer(record, n),
                  kPartSize,
                  blankMulti ? blankMulti + kPartsOffset + kPartSize * static_cast<std::uint32_t>(n)
                             : nullptr,
                  progEdit, realtimeControl, this, n);
    }
}

std::int32_t CMultiSectionImpl::LocalTempo() {
    // Both bytes are read under one lock, so a write in between cannot mix an old half with a new
    // one.
    MemoryImageGuard lock(MemoryImageLock());
    return m_localTempo[0] | (m_localTempo[1] << 8);
}

std::int32_t CMultiSectionImpl::LocalTrack() {
    MemoryImageGuard lock(MemoryImageLock());
    return m_localTrack;
}

W35807::IRemoteSynth* CMultiSectionImpl::Synth() {
    // Null without a host or when the host is no synthesizer, so callers test the result.
    return dynamic_cast<W35807::IRemoteSynth*>(m_host);
}

bool CMultiSectionImpl::IsOverlayTextRow(std::int32_t id) {
    const std::uint32_t u = static_cast<std::uint32_t>(id);
    return u >= 0xFFFF0005u && u <= 0xFFFF0014u;
}

std::int32_t CMultiSectionImpl::SetValueEx(std::int32_t id, std::int32_t value, std::uint32_t flags,
                                           std::int32_t origin) {
    if (IsOverlayTextRow(id))
        return 0;
    return CCombiMultiSectionT::SetValueEx(id, value, flags, origin);
}

bool CMultiSectionImpl::AdjustParamInfo(std::int32_t index, ParamInfo& out) {
    if (!CCombiMultiSectionT::AdjustParamInfo(index, out))
        return false;
    if (IsOverlayTextRow(out.id))
        out.flags |= kParamReadOnly;
    // The song's current track and tempo live in the section, not the record.
    if (out.id == kCurrentTrackId) {
        out.buffer = &m_localTrack;
        // The default block describes the record, where this value no longer lives, so the row's
        // own default applies.
        out.currentDefault = out.defaultValue;
    } else if (out.id == kTempoId) {
        out.buffer = m_localTempo;
        out.currentDefault = out.defaultValue;
    }
    return true;
}

void CMultiSectionImpl::OnValueChanged(std::int32_t id, std::int32_t origin) {
    CCombiMultiSectionT::OnValueChanged(id, origin);
    if (id == kCurrentTrackId) {
        if (W35807::IRemoteSynth* synth = Synth())
            synth->SetSeqTrack(LocalTrack());
    } else if (id == kTempoId) {
        const std::int32_t tempo = LocalTempo();
        if (W35807::IRemoteSynth* synth = Synth())
            synth->StoreSeqTempo(tempo);
        // Copies the tempo into the common tempo parameter with the notify flag alone, so this
        // copy is not transmitted.
        SetValueEx(C(0x0200), tempo, kWriteNotify, kOriginLocal);
    }
}

void CMultiSectionImpl::Refresh(const ModeChange* change) {
    W35807::IRemoteSynth* synth = Synth();
    const std::int32_t tempo = synth ? synth->GetSeqTempo() : kDefaultTempo;
    {
        // The tempo is fetched before the lock is taken, and stored before the base class
        // refreshes, so whatever that reads already sees the new tempo. Without a synthesizer it
        // falls back to 12000.
        MemoryImageGuard lock(MemoryImageLock());
        m_localTempo[0] = static_cast<std::uint8_t>(tempo & 0xFF);
        m_localTempo[1] = static_cast<std::uint8_t>((tempo >> 8) & 0xFF);
    }
    CCombiMultiSectionT::Refresh(change);
}

std::string CMultiSectionImpl::SetValueTextEx(std::int32_t id, const char* text,
                                              std::uint32_t flags, std::int32_t origin) {
    if (IsOverlayTextRow(id))
        return std::string();
    if (id != kCurrentTrackId || !(flags & kWriteTransmit))
        return CCombiMultiSectionT::SetValueTextEx(id, text, flags, origin);
    // The caller's flags are dropped here because the whole record is sent below in place of the
    // single value.
    const std::string result = CCombiMultiSectionT::SetValueTextEx(id, text, 0, origin);
    std::uint8_t knobs[CRTCSectionImpl::kStateSize] = {};
    // The knob positions are saved before the record goes out and transmitted after it, so they
    // are the last thing the instrument receives. Reversing the steps would let the record have
    // the final word.
    if (m_realtimeControl)
        m_realtimeControl->GetKnobState(knobs);
    W35807::IRemoteMIDI* link = m_host ? m_host->GetRemoteMIDI() : nullptr;
    std::uint8_t* const buffer = Buffer();
    if (link && buffer) {
        // Sent from a copy: the record may change on another thread meanwhile.
        std::vector<std::uint8_t> record(kRecordSize);
        {
            MemoryImageGuard lock(MemoryImageLock());
            std::memcpy(record.data(), buffer, kRecordSize);
        }
        link->SendCurrentMulti(record.data(), kRecordSize);
    }
    if (m_realtimeControl)
        m_realtimeControl->SetKnobState(knobs, kWriteTransmit);
    return result;
}

std::int32_t CMultiSectionImpl::GetTrackChannel(std::int32_t track) {
    // -1 stands for "no channel", for a track outside 0 to 15 as well as for an absent part.
    if (track < 0 || track > 15)
        return -1;
    W35807::ISection* part = m_parts.Get(static_cast<std::uint32_t>(track));
    return part ? part->GetValue(kPartBase + 0x100 * track + CTimbreStdSectionImpl::kChannel) : -1;
}

void CMultiSectionImpl::SetTrackProgramNumber(std::int32_t track, std::int32_t number) {
    if (track < 0 || track > 15)
        return;
    W35807::ISection* part = m_parts.Get(static_cast<std::uint32_t>(track));
    const std::int32_t id = kPartBase + 0x100 * track;
    const std::int32_t value = part->GetValue(id);
    // Keeps the bank bits and replaces the low seven: 389 (bank 3, number 5) with number 10
    // becomes 384 + 10 = 394. A number above 127 wraps, 130 to 2, and cannot spill into the bank.
    part->SetValueEx(id, (value & 0xFF80) | (number & 0x7F), kWriteNotify, kOriginLocal);
}

void CMultiSectionImpl::SetTrackProgram(std::int32_t track, SoundRef program) {
    if (track < 0 || track > 15)
        return;
    W35807::ISection* part = m_parts.Get(static_cast<std::uint32_t>(track));
    // Replaces bank and number together, packed as above: bank 3, number 10 is 394. The write
    // notifies but is not transmitted.
    part->SetValueEx(kPartBase + 0x100 * track, (program.bank << 7) | (program.number & 0x7F),
                     kWriteNotify, kOriginLocal);
}
