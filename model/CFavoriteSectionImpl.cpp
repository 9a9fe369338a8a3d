/*
 * Presents one moving 16-byte window over a row of favorite entries as an ordinary parameter
 * section. Select moves the index m_favorite, and FillParamInfo points the entry's rows at
 * GetCurrentEntry, so the same ids address another favorite afterwards. Bank and number also exist
 * combined in a two-byte selector beside the record, which UpdateCurrentSound and OnValueChanged
 * keep in step with the entry. Init has to bind the buffer first; until then there is no current
 * entry and EntryByte yields 0.
 */
#include "model/CFavoriteSectionImpl.h"

#include "model/remoteapi/IRemoteSynth.h"

namespace W35807 {

namespace {

std::int32_t ClampFavorite(std::int32_t favorite) {
    // The unsigned comparison catches both ends at once: -1 becomes 0xFFFFFFFF, is above 63 and
    // ends as 63, not 0.
    return static_cast<std::uint32_t>(favorite) > 63u ? 63 : favorite;
}

} // namespace

void CFavoriteSectionImpl::Init(IHostProxy* host, std::uint8_t* firstEntry) {
    // m_synth stays null when the host is no synthesizer; NotifyCurrentSound then does nothing.
    m_synth = dynamic_cast<IRemoteSynth*>(host);
    m_channelConverter.SetSource("Gch");
    m_favorite = 0;
    BindSection(host, &Table(), 0, 8, firstEntry, kEntrySize, DefaultEntry());
}

std::uint8_t* CFavoriteSectionImpl::GetCurrentEntry() {
    std::uint8_t* const first = Buffer();
    // Buffer() stays on the first entry; favorite 5 starts 80 bytes further on.
    return first ? first + kEntrySize * static_cast<std::uint32_t>(m_favorite) : nullptr;
}

std::uint8_t CFavoriteSectionImpl::EntryByte(std::uint32_t byte) {
    const std::uint8_t* entry = GetCurrentEntry();
    if (!entry)
        return 0;
    MemoryImageGuard lock(MemoryImageLock());
    return entry[byte];
}

void CFavoriteSectionImpl::SetSoundSelector(std::int32_t value) {
    MemoryImageGuard lock(MemoryImageLock());
    // Low byte first: bank 2, number 5 gives 2 * 128 + 5 = 261, stored as 0x05, 0x01.
    m_soundSelector[0] = static_cast<std::uint8_t>(value & 0xFF);
    m_soundSelector[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

void CFavoriteSectionImpl::NotifyCurrentSound() {
    if (m_synth)
        m_synth->NotifyCurrentSound();
}

bool CFavoriteSectionImpl::FillParamInfo(std::int32_t index, ParamInfo& out) {
    if (!CSectionImplBaseT::FillParamInfo(index, out))
        return false;
    const std::int32_t id = out.id;
    if (id == 0) {
        out.buffer = &m_favoriteSelector;
    } else if (id >= 1 && id <= 10) {
        // Looked up on each call, so a row filled before a selection still points into the
        // previous entry.
        out.buffer = GetCurrentEntry();
        if (id == 3)
            out.maximum = GetValue(2) != 0 ? 15 : 2;
        if (id == 5)
            out.converter = &m_channelConverter;
    } else if (id == kSoundSelectorId) {
        out.buffer = m_soundSelector;
        // The limits are the highest bank with number 127: 15 * 128 + 127 = 2047, or 2 * 128 + 127
        // = 383.
        out.maximum = GetValue(2) != 0 ? 2047 : 383;
    }
    return true;
}

void CFavoriteSectionImpl::SendParam(const ParamInfo& row) {
    CSectionImplBaseT::SendParam(row);
}

GlobalArraySelection* CFavoriteSectionImpl::Select(GlobalArraySelection* out, std::int32_t favorite,
                                                   std::int32_t sub) {
    const std::int32_t next = ClampFavorite(favorite);
    // Stored before UpdateCurrentSound runs, because that reads the entry m_favorite points to.
    m_favorite = next;
    if (sub != 2 && m_host) {
        if (IRemoteMIDI* link = m_host->GetRemoteMIDI())
            link->SendProgramChange(0, next);
    }
    UpdateCurrentSound(nullptr);
    if (out)
        *out = GlobalArraySelection{0, next};
    return out;
}

std::int32_t CFavoriteSectionImpl::SelectIndex(std::int32_t favorite) {
    return SelectFavorite(favorite, 0);
}

std::int32_t CFavoriteSectionImpl::SelectFavorite(std::int32_t favorite, std::int32_t sub) {
    GlobalArraySelection selection{};
    Select(&selection, favorite, sub);
    return selection.sub;
}

void CFavoriteSectionImpl::UpdateCurrentSound(const ModeChange*) {
    Post(kSectionChanged, 0);
    SetSoundSelector(EntryByte(2) * 128 + EntryByte(3));
}

void CFavoriteSectionImpl::OnValueChanged(std::int32_t id, std::int32_t origin) {
    Post(kParamValueChanged, static_cast<std::uint32_t>(id));
    switch (id) {
    case 0: {
        const std::int32_t favorite = GetValue(0);
        if (favorite <= 63)
            SelectFavorite(favorite, origin);
        break;
    }
    case 1:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        NotifyCurrentSound();
        break;
    case 2:
        // A combination favorite cannot keep a program bank beyond U.
        if (EntryByte(0) == 0 && EntryByte(2) > 2) {
            // Bank 2 is the highest a combination favorite allows; the selector follows as 2 * 128
            // = 256 plus the unchanged number.
            SetValue(3, 2);
            SetValueEx(kSoundSelectorId, 256 + EntryByte(3), kWriteNotify, kOriginLocal);
        }
        Post(kParamInfoChanged, static_cast<std::uint32_t>(kSoundSelectorId));
        NotifyCurrentSound();
        break;
    case 3:
        Post(kParamInfoChanged, static_cast<std::uint32_t>(kSoundSelectorId));
        break;
    case 4:
        SetSoundSelector(EntryByte(2) * 128 + EntryByte(3));
        Post(kParamInfoChanged, static_cast<std::uint32_t>(kSoundSelectorId));
        break;
    case kSoundSelectorId: {
        // Read once before the two writes, so both halves come from the same value: 261 splits
        // into bank 2 and number 5.
        const std::int32_t v = GetValue(kSoundSelectorId);
        SetValueEx(3, (v >> 7) & 0x7F, kWriteAll, kOriginLocal);
        SetValueEx(4, v & 0x7F, kWriteAll, kOriginLocal);
        NotifyCurrentSound();
        break;
    }
    default:
        break;
    }
}

} // namespace W35807
