/*
 * Keeps eight real-time knobs and translates between them and MIDI control changes in both
 * directions. An edit goes through SetValueEx, which stores it, sends the controller if asked and
 * records the result in m_state. Received controllers go through OnControlChange, which updates
 * the matching knob and then the parts listening on that channel. m_state holds eight bytes per
 * track, with bit 7 marking a value as set. The remembered mode is shared by all instances and
 * decides in OnModeChanged whether the knobs return to 64.
 */
#include "CRTCSectionImpl.h"

#include <atomic>
#include <cstring>

#include "model/IControllerFilter.h"
#include "model/ISectionList.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "win32/Win32Kernel.h"

namespace {

constexpr const char* kKnobSpec = "%03.0f,v";
// Each line pairs a value or range with its text, so 64 alone shows as the centre and its
// neighbours on either side get L or R.
constexpr const char* kPanSpec = "0~63\tL%03.0f,v\n64\tC064\n65~127\tR%03.0f,v";

// Rows must stay in knob order, because SetValueEx uses the distance from the first knob id as the
// index into kKnobControllers and m_state.
#define KNOB_ROW(n, spec) \
    {" ", "", 0x8000 + (n), kParamNumber, 2, n, 0, 6, 64, 0, 127, 64, 0, spec, nullptr, nullptr, nullptr}

const ParamInfo kRows[] = {
    KNOB_ROW(0, kKnobSpec), KNOB_ROW(1, kKnobSpec), KNOB_ROW(2, kKnobSpec), KNOB_ROW(3, kKnobSpec),
    KNOB_ROW(4, kKnobSpec), KNOB_ROW(5, kKnobSpec), KNOB_ROW(6, kKnobSpec), KNOB_ROW(7, kPanSpec),
};

#undef KNOB_ROW

const std::uint8_t kKnobDefaults[8] = {64, 64, 64, 64, 64, 64, 64, 64};

// 255 means that no mode is remembered yet. The variable lies outside the class, so the value
// outlives a single section.
std::atomic<std::uint8_t> gRememberedMode{255};

// The sound-mode families whose switches keep the knobs: combination 0 and 1,
// program 2 and 3.
bool SameFamily(int remembered, int next) {
    return (remembered == 0 && next == 1) || (remembered == 1 && next == 0) ||
           (remembered == 2 && next == 3) || (remembered == 3 && next == 2);
}

}  // namespace

// Indexed by knob number. The last entry is controller 10, MIDI pan, which is why row 7 uses the
// left and right text.
const std::uint8_t CRTCSectionImpl::kKnobControllers[kKnobCount] = {74, 71, 79, 72, 73, 75, 70, 10};
const ParamTableDesc CRTCSectionImpl::kTable = {kRows, sizeof kRows / sizeof kRows[0]};

std::uint8_t CRTCSectionImpl::RememberedMode() { return gRememberedMode; }
void CRTCSectionImpl::ResetRememberedMode() { gRememberedMode = 255; }

void CRTCSectionImpl::Init(IHostProxy* host, W35807::ISection* progPlay, W35807::ISection* progEdit,
                           W35807::ISection* combi, W35807::ISection* multi, W35807::ISection* global) {
    m_progPlay = progPlay;
    m_progEdit = progEdit;
    m_combi = combi;
    m_multi = multi;
    m_global = global;
    m_synthHost = host;
    m_knobs.fill(64);
    m_state.fill(64);
    // 0xC0 is 64 with bit 7 set, so the first eight bytes count as set. The rest hold 64 without
    // the bit, and SetKnobState skips them.
    for (int k = 0; k < kKnobCount; ++k) m_state[static_cast<std::size_t>(k)] = 0xC0;
    BindSection(host, &kTable, 0, 0, m_knobs.data(), kKnobCount, kKnobDefaults);
}

// Channels count from 0, and 0 is also the answer without a host or a link.
std::int32_t CRTCSectionImpl::GlobalChannel() {
    W35807::IRemoteMIDI* link = m_synthHost ? m_synthHost->GetRemoteMIDI() : nullptr;
    return link ? link->GetGlobalChannel() : 0;
}

// In play mode 4 the selected track decides: track 3 reads its channel at 0x804 + 0x300 = 0xB04.
// Other modes, or a missing track, fall back to the global channel.
std::int32_t CRTCSectionImpl::CurrentChannel() {
    if (m_synthHost && m_synthHost->GetPlayMode() == 4 && m_multi) {
        auto* sound = dynamic_cast<W35807::ISoundSection*>(m_multi);
        const std::int32_t track = m_multi->GetValue(0x2300);
        W35807::ISectionList* list = sound ? sound->GetTimbreList() : nullptr;
        W35807::ISection* part = list ? list->Get(static_cast<std::uint32_t>(track)) : nullptr;
        if (part) return part->GetValue(0x804 + 0x100 * track);
    }
    return GlobalChannel();
}

std::int32_t CRTCSectionImpl::SetValueEx(std::int32_t id, std::int32_t value, std::uint32_t flags,
                                         std::int32_t origin) {
    if (!IsKnob(id)) return 0;
    // The knob is never sent as a parameter change: it travels as a control change.
    const std::int32_t stored = CSectionImplBaseT::SetValueEx(id, value, flags & ~kWriteTransmit, origin);
    // The control change and the state carry what was stored (the clamped
    // value), never bits of an out-of-range request.
    const int knob = id - kFirstKnob;
    if (flags & kWriteTransmit) {
        W35807::IRemoteMIDI* link = m_synthHost ? m_synthHost->GetRemoteMIDI() : nullptr;
        if (link) {
            // With knob 0 at 100 on channel 2 the bytes are 0xB2, 74 and 100. The masks keep the
            // channel within four bits and the value within seven.
            const std::uint8_t message[3] = {
                static_cast<std::uint8_t>(0xB0 | (CurrentChannel() & 0x0F)), kKnobControllers[knob],
                static_cast<std::uint8_t>(stored & 0x7F)};
            // timeGetTime counts milliseconds. Widening to 64 bits before multiplying by 1000
            // keeps the product from wrapping at 32 bits.
            link->SendShortAt(static_cast<std::int64_t>(timeGetTime()) * 1000, message, 3);
        }
    }
    {
        MemoryImageGuard lock(MemoryImageLock());
        // The snapshot is updated even when nothing is transmitted. A stored 100 becomes 0xE4,
        // that is 0x64 with the mark in bit 7.
        m_state[static_cast<std::size_t>(knob)] = static_cast<std::uint8_t>((stored & 0x7F) | 0x80);
    }
    return stored;
}

// The text is first stored with no flags. The resulting value is then written again with the
// caller's flags through this class's SetValueEx, which sends the control change and updates
// m_state.
std::string CRTCSectionImpl::SetValueTextEx(std::int32_t id, const char* text, std::uint32_t flags,
                                            std::int32_t origin) {
    const std::string result = CSectionImplBaseT::SetValueTextEx(id, text, 0, origin);
    if (IsKnob(id)) SetValueEx(id, GetValue(id), flags, origin);
    return result;
}

// Also called by the program play section for knob ids. Only changes of automation origin are
// passed on to the synth; the others end with the notification.
void CRTCSectionImpl::ForwardKnobChange(std::int32_t id, std::int32_t origin) {
    Post(kParamValueChanged, static_cast<std::uint32_t>(id));
    if (IsKnob(id) && origin == kOriginAutomation) {
        if (auto* synth = dynamic_cast<W35807::IRemoteSynth*>(m_synthHost))
            synth->NotifyKnobChange(id, GetValue(id));
    }
}

bool CRTCSectionImpl::GetKnobParamInfo(std::int32_t index, ParamInfo& out) {
    return CSectionImplBaseT::FillParamInfo(index, out);
}

bool CRTCSectionImpl::FillParamInfo(std::int32_t index, ParamInfo& out) { return GetKnobParamInfo(index, out); }

void CRTCSectionImpl::OnModeChanged(const ModeChange* change) {
    Post(kSectionChanged, 0);
    if (!change) return;
    const int previous = change->oldMode;
    const int next = change->newMode;
    std::uint8_t remembered = gRememberedMode;
    // On the first change the mode being left is taken as remembered. Going 2, 6, 2 keeps the
    // knobs, because 6 is not remembered and the return matches 2; going 2, 6, 0 resets them.
    if (remembered == 255) remembered = static_cast<std::uint8_t>(previous);
    gRememberedMode = remembered;
    if (next == remembered) return;
    if (SameFamily(remembered, next)) {
        gRememberedMode = static_cast<std::uint8_t>(next);
        return;
    }
    // Global mode and mode 9 are visits: they neither reset nor are remembered.
    if (next == 6 || next == 9) return;
    gRememberedMode = static_cast<std::uint8_t>(next);
    ResetKnobs();
}

// One message can act twice: on the knob, if it arrives on the current channel, and on the parts
// of a combination or multi. Modes other than 0, 1 and 4 touch no parts.
void CRTCSectionImpl::OnControlChange(std::uint8_t status, std::uint8_t controller, std::uint8_t value,
                                      std::int32_t origin) {
    const std::uint8_t channel = status & 0x0F;
    if (channel == CurrentChannel()) {
        for (int k = 0; k < kKnobCount; ++k) {
            if (kKnobControllers[k] == controller) {
                // Written without kWriteTransmit, so a received controller is not sent out again.
                SetValueEx(kFirstKnob + k, value, kWriteNotify, origin);
                break;
            }
        }
    }
    const int playMode = m_synthHost ? m_synthHost->GetPlayMode() : -1;
    if (playMode == 0 || playMode == 1)
        ApplyToParts(channel, controller, value, origin, true);
    else if (playMode == 4)
        ApplyToParts(channel, controller, value, origin, false);
}

// Writes one controller to each matching part. Part i has its rows at base + 0x100 * i, so timbre
// 2 of a combination reads its channel at 0xB04 and stores pan at 0xB01. Controllers outside the
// switch are ignored, as is 7 in a combination.
void CRTCSectionImpl::ApplyToParts(std::uint8_t channel, std::uint8_t controller, std::uint8_t value,
                                   std::int32_t origin, bool combination) {
    W35807::ISection* owner = combination ? m_combi : m_multi;
    auto* sound = dynamic_cast<W35807::ISoundSection*>(owner);
    if (!sound) return;
    const std::int32_t base = combination ? 0x900 : 0x800;
    // Controller 8 does not go to the part rows; its targets are five rows of the owning section,
    // each with a channel row of its own.
    if (controller == 8) {
        if (combination)
            ApplyControlChange(static_cast<std::uint8_t>(0xB0 | channel), value, owner, base, 0x192F, 0x190A);
        else
            ApplyControlChange(static_cast<std::uint8_t>(0xB0 | channel), value, owner, base, 0x182F, 0x180A);
        return;
    }
    std::int32_t parameter = -1;
    std::int32_t written = value;
    switch (controller) {
    case 5: parameter = 10; break;
    case 7: parameter = combination ? -1 : 2; break;
    case 10:
        parameter = 1;
        // Pan 0 is raised to 1, so a message cannot put 0 into the row.
        if (written < 1) written = 1;
        break;
    case 91: parameter = 46; break;
    case 93: parameter = 45; break;
    default: break;
    }
    if (parameter < 0) return;
    W35807::ISectionList* list = sound->GetTimbreList();
    if (!list) return;
    const std::int32_t global = GlobalChannel();
    for (std::uint32_t i = 0; i < list->GetCount(); ++i) {
        W35807::ISection* part = list->Get(i);
        if (!part) continue;
        const std::int32_t partBase = base + 0x100 * static_cast<std::int32_t>(i);
        std::int32_t partChannel = part->GetValue(partBase + 4);
        // In a combination, 16 stands for the global channel and must be resolved before the
        // comparison, since a message channel is at most 15.
        if (combination && partChannel == 16) partChannel = global;
        const std::int32_t status = part->GetValue(partBase + 3);
        const bool active = combination ? status == 1 : (status == 1 || status == 2);
        if (!active || partChannel != channel) continue;
        // A part whose row holds -1 keeps it; otherwise the message would replace that setting
        // with a plain value.
        if (controller == 5 && part->GetValue(partBase + 10) == -1) continue;
        auto* filter = dynamic_cast<IControllerFilter*>(part);
        // A part without a controller filter is skipped, just like one that refuses the
        // controller.
        if (!filter || !filter->AcceptsController(controller)) continue;
        part->SetValueEx(partBase + parameter, written, kWriteNotify, origin);
    }
}

// Five channel rows pair with five target rows by position: 0x192F + 2 selects the channel for
// 0x190A + 2. The section must not be null, which ApplyToParts has checked before calling.
void CRTCSectionImpl::ApplyControlChange(std::uint8_t status, std::uint8_t value, W35807::ISection* section,
                                         std::int32_t base, std::int32_t firstChannelId,
                                         std::int32_t firstTargetId) {
    const std::int32_t channel = status & 0x0F;
    const std::int32_t global = GlobalChannel();
    auto* sound = dynamic_cast<W35807::ISoundSection*>(section);
    W35807::ISectionList* list = sound ? sound->GetTimbreList() : nullptr;
    for (std::int32_t k = 0; k < 5; ++k) {
        std::int32_t slot = section->GetValue(firstChannelId + k);
        if (slot == 16) {
            slot = global;
        } else if (slot == 17) {
            // "All Routed": the message channel when some part listens on it.
            bool routed = false;
            for (std::uint32_t i = 0; list && i < list->GetCount() && !routed; ++i) {
                W35807::ISection* part = list->Get(i);
                if (!part) continue;
                std::int32_t c = part->GetValue(base + 0x100 * static_cast<std::int32_t>(i) + 4);
                if (c == 16) c = global;
                routed = c == channel;
            }
            // -1 equals no message channel, so the target stays unchanged when no part listens.
            slot = routed ? channel : -1;
        }
        if (slot == channel) section->SetValueEx(firstTargetId + k, value, kWriteNotify | kWriteReadOnly, kOriginShortMessage);
    }
}

W35807::ISection* CRTCSectionImpl::GetKnobOwnerSection(std::int32_t knob, std::int32_t* id) {
    // Written before the tests, so a caller that gets null back also finds -1 as the id.
    if (id) *id = -1;
    if (knob < 0 || knob > 7 || !m_synthHost) return nullptr;
    const int mode = m_synthHost->GetSynthMode();
    W35807::ISection* owner = nullptr;
    if (mode == 2 || mode == 3) owner = m_progPlay;
    // Combination modes answer the multi section, as sequencer mode does; the
    // callers pass the knob id on to the section answered.
    if (mode == 0 || mode == 1 || mode == 4) owner = m_multi;
    if (owner && id) *id = kFirstKnob + knob;
    return owner;
}

// The caller's buffer must hold kStateSize bytes. The lock keeps the copy from mixing old and new
// values.
bool CRTCSectionImpl::GetKnobState(std::uint8_t* out) {
    MemoryImageGuard lock(MemoryImageLock());
    std::memcpy(out, m_state.data(), kStateSize);
    return true;
}

// Works from a local copy because SetValueEx writes into m_state while the loops run. Bytes
// without bit 7 are skipped, so those knobs keep their values. Outside play mode 4 only the first
// eight bytes are applied.
bool CRTCSectionImpl::SetKnobState(const std::uint8_t* state, std::uint32_t flags) {
    std::array<std::uint8_t, kStateSize> copy;
    std::memcpy(copy.data(), state, kStateSize);
    {
        MemoryImageGuard lock(MemoryImageLock());
        m_state = copy;
    }
    if (!m_synthHost || m_synthHost->GetPlayMode() != 4 || !m_multi) {
        for (int k = 0; k < kKnobCount; ++k)
            if (copy[static_cast<std::size_t>(k)] & 0x80)
                SetValueEx(kFirstKnob + k, copy[static_cast<std::size_t>(k)] & 0x7F, flags, 0);
        return true;
    }
    const std::int32_t remembered = m_multi->GetValue(0x2300);
    for (std::int32_t t = 0; t < 16; ++t) {
        // Selecting the track makes CurrentChannel answer that track's channel, so transmitted
        // knobs reach the right part. Track 2, knob 3 is byte 8 * 2 + 3 = 19. Only the track
        // selected at the start notifies, and the selection is restored after the loop.
        m_multi->SetValueEx(0x2300, t, 0, 0);
        const std::uint32_t trackFlags = t == remembered ? flags : (flags & ~kWriteNotify);
        for (int k = 0; k < kKnobCount; ++k) {
            const std::uint8_t b = copy[static_cast<std::size_t>(8 * t + k)];
            if (b & 0x80) SetValueEx(kFirstKnob + k, b & 0x7F, trackFlags, 0);
        }
    }
    m_multi->SetValueEx(0x2300, remembered, 0, 0);
    return true;
}

bool CRTCSectionImpl::ResetKnobs() {
    {
        MemoryImageGuard lock(MemoryImageLock());
        // Clears every mark first. The SetValueEx calls below then mark the first eight bytes
        // again, so doing this afterwards would lose those marks.
        m_state.fill(64);
    }
    for (int k = 0; k < kKnobCount; ++k) SetValueEx(kFirstKnob + k, 64, kWriteNotify | kWriteReadOnly, 0);
    return true;
}

// All eight knob controllers answer 64, the value ResetKnobs writes: seven lie between 70 and 79,
// and 10 is listed. Volume (7) and expression (11) return to full, and unlisted controllers to 0.
std::int32_t CRTCSectionImpl::GetControllerResetValue(std::int32_t controller) {
    switch (controller) {
    case 7: case 11: case 92: case 94: case 95:
        return 127;
    case 8: case 10: case 16: case 17: case 19: case 20: case 21: case 118: case 119:
        return 64;
    default:
        return (controller >= 70 && controller <= 79) ? 64 : 0;
    }
}
