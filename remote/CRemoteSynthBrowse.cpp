// Choosing the current sound, and the browse preview: BeginBrowse saves what
// is current, the browser selects entries freely, and EndBrowse keeps the last
// one or puts everything back, on the instrument and in the model.
//
// Selection also runs on the host's audio thread and the plug-in's MIDI
// thread. The pauses between mode changes and program changes block the
// calling thread, so nothing here holds the memory-image lock across a pause
// or a send: every access to the image takes it for the copy alone.
#include <algorithm>
#include <cstring>

#include "model/MemoryImageLock.h"
#include "model/SoundReferences.h"
#include "remote/CRemoteSynthImpl.h"
#include "win32/Win32.h"

namespace W35807 {

namespace {

using namespace MemoryImageLayout;

// The saved entry buffer keeps a saved multi's track right behind the record.
constexpr std::uint32_t kSavedTrackByte = kMultiSize;
constexpr std::uint32_t kStateProgramBank = 0;
constexpr std::uint32_t kStateCombiBank = 8;
constexpr std::uint32_t kStateSeqBank = 16;
constexpr std::uint32_t kStateSeqEntry = 17;
constexpr std::uint32_t kStateMode = kModeOffset - kCurrentStateOffset;
constexpr std::uint32_t kSelectModePauseMs = 50;
constexpr std::uint32_t kRestorePauseMs = 100;
constexpr std::uint32_t kRestoreModePauseMs = 200;
constexpr std::uint8_t kNoMode = 255;

void CopyLocked(std::uint8_t* destination, const std::uint8_t* source, std::uint32_t size) {
    MemoryImageGuard lock(MemoryImageLock());
    std::memcpy(destination, source, size);
}

} // namespace

SoundRef* CRemoteSynthImpl::SelectSound(SoundRef* out, const SoundRef* sound) {
    const std::uint8_t m = GetMode();
    std::int32_t bank = 0, number = 0;
    // The reference names a bank of the list; the instrument numbers the
    // program banks above 4 one higher.
    if (sound && SplitSoundRef(*sound, &bank, &number, m) && IsValidSoundRef(m, bank, number)) {
        if (m == 8) {
            GlobalArraySelection selection{};
            m_favorites.Select(&selection, number, 0);
            PostCurrentSoundChanged(SoundRef{0, static_cast<std::uint8_t>(number)});
        } else if (m_browseType == 1) {
            // A preview: only the instrument and the references change; the
            // edit buffers keep their contents until the browse ends.
            m_link->SendProgramChange(bank, number);
            if (m == 0) {
                SetStateByte(kStateCombiBank, sound->bank);
                SetStateByte(kStateCombiBank + 1, sound->number);
            } else if (m == 2) {
                SetStateByte(kStateProgramBank, sound->bank);
                SetStateByte(kStateProgramBank + 1, sound->number);
            } else if (m == 4) {
                SetStateByte(kStateSeqEntry, static_cast<std::uint8_t>(number));
            }
        } else {
            const std::uint8_t synthMode = GetSynthMode();
            bool modeSent = false;
            bool selected = true;
            if (synthMode != m) {
                const RemoteResult r = m_link->SendModeChange(m);
                Sleep(kSelectModePauseMs);
                modeSent = !RemoteFailed(r);
                selected = modeSent;
            }
            if (selected) {
                m_link->SendProgramChange(bank, number);
                // Loads the edit buffer, sets the references and tells the
                // observers, as a change made on the instrument would: the
                // link's current sound, read and taken in one step, never
                // beside the input thread taking one. (A program change the
                // instrument reports just before the read is taken again by
                // that thread, after this, to the same result.)
                ApplySound(0, 0, true);
                if (modeSent)
                    m_link->SendModeChange(synthMode);
                StoreCategorySound(m, sound);
            }
        }
    }
    return GetCurrentSound(out);
}

bool CRemoteSynthImpl::BeginBrowse(std::int32_t type) {
    if (IsBrowsing())
        return false;
    const std::uint8_t editorMode = GetMode();
    const std::uint8_t synthMode = GetSynthMode();
    const std::uint8_t* image = m_image.data();
    SoundRef saved{0, 0};
    std::vector<std::uint8_t> entry(m_browseEntry.size(), 0);
    std::uint8_t knobs[sizeof m_browseKnobState] = {};
    std::int32_t pattern = 0;

    // The current buffer of the editor mode, with the song's track behind a multi.
    auto saveBuffer = [&](std::uint8_t mode) {
        MemoryImageGuard lock(MemoryImageLock());
        if (mode == 0) {
            std::memcpy(entry.data(), image + kCurrentCombiOffset, kCombiSize);
        } else if (mode == 2) {
            std::memcpy(entry.data(), image + kCurrentProgramOffset, kProgramSize);
        } else if (mode == 4) {
            std::memcpy(entry.data(), image + kCurrentMultiOffset, kMultiSize);
            const std::uint8_t* current = SeqEntry(image[kCurrentStateOffset + kStateSeqEntry]);
            entry[kSavedTrackByte] = current ? current[kSeqTrackByte] & 0x0F : 0;
        }
    };

    if (type == 1 || type == 2) {
        if (editorMode == 0)
            saved = SoundRef{StateByte(kStateCombiBank), StateByte(kStateCombiBank + 1)};
        else if (editorMode == 2)
            saved = SoundRef{StateByte(kStateProgramBank), StateByte(kStateProgramBank + 1)};
        else if (editorMode == 4)
            saved = SoundRef{0, StateByte(kStateSeqEntry)};
        else
            return false;
        saveBuffer(editorMode);
        m_rtc.GetKnobState(knobs);
    } else if (type == 3) {
        if (synthMode != 6)
            return false;
        const GlobalArraySelection selection = m_drumKits.GetSelection();
        if (selection.index < 0 || selection.index >= static_cast<std::int32_t>(kDrumKitCount))
            return false;
        saved = SoundRef{static_cast<std::uint8_t>(selection.index),
                         static_cast<std::uint8_t>(selection.sub)};
        CopyLocked(entry.data(),
                   image + kDrumKitsOffset +
                       kDrumKitSize * static_cast<std::uint32_t>(selection.index),
                   kDrumKitSize);
    } else if (type == 4) {
        if (synthMode != 6)
            return false;
        // The whole pattern index: it runs past one byte.
        pattern = m_arpPatterns.GetSelection().index;
        saved = SoundRef{static_cast<std::uint8_t>(pattern & 0xFF), 0};
        saveBuffer(editorMode);
    }

    m_browseSound = saved;
    m_browsePattern = pattern;
    m_browseEntry.swap(entry);
    std::memcpy(m_browseKnobState, knobs, sizeof knobs);
    m_browseSynthMode = synthMode;
    m_browsePlayMode = GetPlayMode();
    m_browseEditorMode = editorMode;
    m_browseType = type;
    if (type == 1 && m_link->GetMode() != editorMode)
        m_link->SendModeChange(editorMode);
    Post(kSynthBrowseState, type != 0 ? 1 : 0);
    return true;
}

void CRemoteSynthImpl::RestoreBrowseModes() {
    CHfcScopedLock lock(&m_reportLock);
    SetStateByte(kStateMode, m_browseSynthMode);
    SetModesLocked(m_browsePlayMode, m_browseEditorMode);
}

void CRemoteSynthImpl::SendSavedBuffer(bool withTrack) {
    std::uint8_t* image = m_image.data();
    const std::uint8_t* saved = m_browseEntry.data();
    switch (m_browseEditorMode) {
    case 4:
        m_link->SendCurrentMulti(saved, kMultiSize);
        if (withTrack)
            m_multi.SetValueEx(CMultiSectionImpl::kCurrentTrackId, saved[kSavedTrackByte],
                               kWriteTransmit, kOriginLocal);
        CopyMulti(image + kCurrentMultiOffset, saved);
        break;
    case 2:
        m_link->SendCurrentProgram(saved, kProgramSize);
        CopyLocked(image + kCurrentProgramOffset, saved, kProgramSize);
        break;
    case 0:
        m_link->SendCurrentCombi(saved, kCombiSize);
        CopyLocked(image + kCurrentCombiOffset, saved, kCombiSize);
        break;
    default:
        break;
    }
}

bool CRemoteSynthImpl::EndBrowse(bool accept) {
    const std::int32_t type = m_browseType;
    if (type == 0)
        return false;
    std::uint8_t* image = m_image.data();
    const std::uint8_t editorMode = m_browseEditorMode;

    if ((type == 1 || type == 2) && accept) {
        if (type == 1) {
            if (m_link->GetMode() != m_browsePlayMode)
                m_link->SendModeChange(m_browsePlayMode);
            if (m_link->GetMode() != m_browseSynthMode)
                m_link->SendModeChange(m_browseSynthMode);
            // The last previewed sound goes from the model's memory into the
            // edit buffer.
            if (editorMode == 4) {
                const std::uint8_t* entry = CurrentSeqEntry();
                if (entry) {
                    CopyMulti(image + kCurrentMultiOffset, entry);
                    std::uint8_t track;
                    {
                        MemoryImageGuard lock(MemoryImageLock());
                        track = entry[kSeqTrackByte] & 0x0F;
                    }
                    m_multi.SetValueEx(CMultiSectionImpl::kCurrentTrackId, track, 0, kOriginLocal);
                }
                m_multi.InitEffects();
            } else if (editorMode == 2) {
                const SoundRef ref{StateByte(kStateProgramBank), StateByte(kStateProgramBank + 1)};
                const std::uint8_t* stored =
                    GetProgramData(ProgramBankIndexToNumber(ref.bank), ref.number);
                if (stored)
                    CopyProgram(image + kCurrentProgramOffset, stored);
                m_progPlay.InitEffects();
            } else if (editorMode == 0) {
                const std::uint32_t bank = StateByte(kStateCombiBank);
                const std::uint32_t number = StateByte(kStateCombiBank + 1);
                if (bank < kCombiBankCount && number < kCombisPerBank)
                    CopyCombi(image + kCurrentCombiOffset,
                              image + kCombiBanksOffset +
                                  (bank * kCombisPerBank + number) * kCombiSize);
                m_combi.InitEffects();
            }
            m_rtc.ResetKnobs();
        }
        RestoreBrowseModes();
    } else if (type == 1 || type == 2) {
        if (m_link->GetMode() != editorMode) {
            Sleep(kRestoreModePauseMs);
            m_link->SendModeChange(editorMode);
            Sleep(kRestorePauseMs);
        }
        // The saved reference names a bank of the list; the link speaks the
        // instrument's bank numbers.
        std::int32_t bank = 0, number = 0;
        if (SplitSoundRef(m_browseSound, &bank, &number, editorMode)) {
            CurrentNumber current{0xFF, 0xFF};
            m_link->GetCurrentNumber(&current);
            if (current.bank != bank || current.number != number) {
                m_link->SendProgramChange(bank, number);
                Sleep(kRestorePauseMs);
            }
        }
        if (m_link->GetMode() != m_browseSynthMode)
            m_link->SendModeChange(m_browseSynthMode);
        SendSavedBuffer(true);
        if (editorMode == 4) {
            SetStateByte(kStateSeqEntry, m_browseSound.number);
            SetStateByte(kStateSeqBank, 0);
            m_multi.InitEffects();
            m_multi.Parts().ResetFlags();
        } else if (editorMode == 2) {
            SetStateByte(kStateProgramBank, m_browseSound.bank);
            SetStateByte(kStateProgramBank + 1, m_browseSound.number);
            m_progPlay.InitEffects();
            m_progPlay.ClearFlags();
        } else if (editorMode == 0) {
            SetStateByte(kStateCombiBank, m_browseSound.bank);
            SetStateByte(kStateCombiBank + 1, m_browseSound.number);
            m_combi.InitEffects();
            m_combi.Parts().ResetFlags();
        }
        Sleep(kRestorePauseMs);
        m_rtc.SetKnobState(m_browseKnobState, kWriteAll);
        RestoreBrowseModes();
    } else if (type == 3 && !accept) {
        const std::int32_t kit = m_browseSound.bank;
        m_link->SendDrumKitDump(-1, kit, m_browseEntry.data(), kDrumKitSize, false);
        CopyLocked(image + kDrumKitsOffset + kDrumKitSize * static_cast<std::uint32_t>(kit),
                   m_browseEntry.data(), kDrumKitSize);
        m_drumKits.SetValue(static_cast<std::int32_t>(m_browseSound.number) * 256, kit);
    } else if (type == 4 && !accept) {
        SendSavedBuffer(true);
        GlobalArraySelection selection{};
        m_arpPatterns.Select(&selection, m_browsePattern, 0);
    }

    m_browseType = 0;
    m_browseSynthMode = kNoMode;
    m_browsePlayMode = kNoMode;
    m_browseEditorMode = kNoMode;
    m_browseSound = SoundRef{0, 0};
    m_browsePattern = 0;
    std::fill(m_browseEntry.begin(), m_browseEntry.end(), 0);
    std::memset(m_browseKnobState, 0, sizeof m_browseKnobState);
    Post(kSynthBrowseState, 0);
    return true;
}

} // namespace W35807
