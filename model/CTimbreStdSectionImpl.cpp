/*
 * Runs one part of a multi-part sound: its parameter rows, its solo byte and the mask of MIDI
 * controllers enabled for it. Writes arrive through SetValueEx or, from the remote side,
 * ApplyRemoteParamChange; a program change goes on to OnProgramChanged, which may also move the
 * owner's drum notes. The mask is derived from the filter rows and the pedal assignments, so it
 * has to be rebuilt when they change. The solo byte and the mask are accessed under the memory
 * image lock.
 */
#include "model/CTimbreStdSectionImpl.h"

#include <cstdlib>
#include <cstring>

#include "model/CRTCSectionImpl.h"
#include "model/DrumInstrumentGroups.h"
#include "model/SoundPartHelpers.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace {

// Either bit makes a row read-only when tested with &; the adjusting code below sets both.
constexpr std::uint32_t kReadOnly = kParamReadOnly | kParamReadOnly2;

using Mask = std::array<std::uint32_t, 4>;

void SetBit(Mask& mask, std::int32_t bit, bool on) {
    if (bit < 0 || bit > 127)
        return;
    // Controller 65, for example, is bit 1 of word 2.
    const std::uint32_t b = 1u << (bit % 32);
    if (on)
        mask[static_cast<std::size_t>(bit / 32)] |= b;
    else
        mask[static_cast<std::size_t>(bit / 32)] &= ~b;
}

} // namespace

void CTimbreStdSectionImpl::Init(IHostProxy* host, const ParamTableDesc* table,
                                 std::int32_t modeCode, std::int32_t idBase, std::uint8_t* buffer,
                                 std::uint32_t size, const std::uint8_t* defaultBlock,
                                 W35807::ISection* progEdit, CRTCSectionImpl* realtimeControl,
                                 std::int32_t index) {
    BindSection(host, table, idBase, modeCode, buffer, size, defaultBlock);
    m_progEdit = progEdit;
    // May be null; a channel change then skips the knob reset.
    m_realtimeControl = realtimeControl;
    m_index = index;
}

std::uint8_t CTimbreStdSectionImpl::GetSolo() {
    MemoryImageGuard lock(MemoryImageLock());
    return m_solo;
}

void CTimbreStdSectionImpl::ClearSolo() {
    MemoryImageGuard lock(MemoryImageLock());
    m_solo = 0;
}

void CTimbreStdSectionImpl::RefreshPart() {
    Post(kSectionChanged, 0);
    // The mask is a derived copy, so a refresh has to rebuild it from the rows as they are now.
    PackFilterBits(IdBase());
}

bool CTimbreStdSectionImpl::IsControllerEnabled(std::int32_t controller) {
    // Controllers 96 to 127 report false here, whatever the mask holds for them.
    if (controller < 0 || controller > 95)
        return false;
    MemoryImageGuard lock(MemoryImageLock());
    return (m_filterMask[static_cast<std::size_t>(controller / 32)] >> (controller % 32)) & 1u;
}

void CTimbreStdSectionImpl::SendParam(const ParamInfo& row) {
    std::int32_t value = 0;
    // EncodeBus on the way out pairs with DecodeBus in ApplyRemoteParamChange, so a change to one
    // coding needs the matching change in the other.
    if (W35807::IRemoteMIDI* link = ReadForSend(row, value))
        link->SendParameterChange(static_cast<std::uint8_t>(ModeCode() & 0xFF), row.id,
                                  EncodeBus(row.flags, value));
}

void CTimbreStdSectionImpl::ApplyRemoteParamChange(std::int32_t id, std::int32_t value,
                                                   std::int32_t origin) {
    ParamInfo row{};
    if (!this->GetParamInfo(id, row) || (row.flags & kReadOnly) || row.type == kParamNone ||
        row.type == kParamText)
        return;
    // An id whose low seven bits are zero is treated as the program row. Its value skips the bus
    // decoding, and the old value must be read before StoreRaw replaces it.
    const bool programRow = (id & 0x7F) == 0;
    const std::int32_t old = programRow ? GetValueUnclamped(id) : 0;
    if (!programRow)
        value = DecodeBus(row.flags, value);
    if (!StoreRaw(row, value))
        return;
    if (programRow)
        OnProgramChanged(id, value, old, origin);
    else
        OnValueChanged(id, origin);
}

std::int32_t CTimbreStdSectionImpl::SetValueEx(std::int32_t id, std::int32_t value,
                                               std::uint32_t flags, std::int32_t origin) {
    if ((id & 0x7F) != 0)
        return CSectionImplBaseT::SetValueEx(id, value, flags, origin);
    // An absent or refused row changes nothing and so notifies nothing.
    ParamInfo row{};
    if (!this->GetParamInfo(id, row) || (IsReadOnly(row) && !(flags & kWriteReadOnly)))
        return 0;
    const std::int32_t old = GetValueUnclamped(id);
    // The notify flag is withheld from the base class because OnProgramChanged does the notifying
    // for this row.
    const std::int32_t result =
        CSectionImplBaseT::SetValueEx(id, value, flags & ~kWriteNotify, origin);
    if (flags & kWriteNotify)
        OnProgramChanged(id, value, old, origin);
    return result;
}

bool CTimbreStdSectionImpl::PlaysDrumProgram() {
    const std::int32_t program = StoredValue(kProgram);
    return SoundParts::ProgramKind(SoundParts::ReferencedProgram(m_host, program)) == 2;
}

// Only the value handed out changes. The stored 0 stays, so the row reads 0 again once a drum
// program is selected.
std::int32_t CTimbreStdSectionImpl::GetValue(std::int32_t id) {
    const std::int32_t value = CSectionImplBaseT::GetValue(id);
    // "DKit" only means something for a drum program; otherwise the part
    // plays through L/R.
    if (id - IdBase() == kBusSelect && value == 0 && !PlaysDrumProgram())
        return 1;
    return value;
}

std::int32_t CTimbreStdSectionImpl::GetFixedController(std::int32_t index) {
    return index >= 0 && index < 8 ? CRTCSectionImpl::kKnobControllers[index] : -1;
}

std::int32_t CTimbreStdSectionImpl::GetGlobalController(std::int32_t globalId) {
    W35807::ISoundSection* owner = Owner();
    W35807::ISection* section = nullptr;
    if (!owner || !owner->FindSubSection(globalId, &section) || !section)
        return -1;
    return section->GetValue(globalId);
}

std::int32_t CTimbreStdSectionImpl::ControllerOfAssignment(W35807::ISection* section,
                                                           std::int32_t id) {
    // The assignment lists name their controller in the entry text, for
    // example "Damper \x0d\x0d\x0d(CC#64)"; an entry without one stands for none.
    if (!section)
        return -1;
    const std::string text = section->GetValueText(id);
    const std::size_t at = text.find("CC#");
    if (at == std::string::npos)
        return -1;
    // For "(CC#64)" the digits start three characters after the match, strtol stops at the bracket
    // and the result is 64. No digits, or a number above 127, gives -1, which PackFilterBits
    // ignores.
    const char* digits = text.c_str() + at + 3;
    char* end = nullptr;
    const long c = std::strtol(digits, &end, 10);
    if (end == digits || c < 0 || c > 127)
        return -1;
    return static_cast<std::int32_t>(c);
}

// Rebuilds the mask from two sets: controlled holds the controllers that have a switch row,
// enabled those whose row is 1. Order matters where sources name the same controller, because the
// later write wins: a pedal assigned to CC#64 is overruled by the sustain row.
void CTimbreStdSectionImpl::PackFilterBits(std::int32_t id) {
    // Any row of the part will do as argument: 0x1219 gives base 0x1200.
    const std::int32_t base = id & 0xFF00;
    Mask controlled{}, enabled{};
    auto mark = [&](std::int32_t controller, bool on) {
        if (controller < 0 || controller > 127)
            return;
        SetBit(controlled, controller, true);
        SetBit(enabled, controller, on);
    };
    for (std::int32_t i = 0; i < 2; ++i)
        mark(GetSwitchController(i), GetValue(base + 0x1C + i) == 1);
    // The foot pedal and foot switch assignments of the global section.
    static const std::int32_t kGlobalAssignments[2][2] = {
        {static_cast<std::int32_t>(0x8000010Du), 0x1F},
        {static_cast<std::int32_t>(0x8000010Cu), 0x1E}};
    W35807::ISoundSection* owner = Owner();
    for (const auto& assignment : kGlobalAssignments) {
        const bool on = GetValue(base + assignment[1]) == 1;
        W35807::ISection* global = nullptr;
        if (owner && owner->FindSubSection(assignment[0], &global))
            mark(ControllerOfAssignment(global, assignment[0]), on);
    }
    // Sustain and portamento, then modulation, breath and controller 16.
    SetBit(controlled, 64, true);
    SetBit(controlled, 65, true);
    SetBit(enabled, 64, GetValue(base + 0x16) == 1);
    SetBit(enabled, 65, GetValue(base + 0x17) == 1);
    SetBit(controlled, 1, true);
    SetBit(controlled, 2, true);
    SetBit(controlled, 16, true);
    SetBit(enabled, 1, GetValue(base + 0x19) == 1);
    SetBit(enabled, 2, GetValue(base + 0x1A) == 1);
    SetBit(enabled, 16, GetValue(base + 0x1B) == 1);
    const bool passOthers = GetValue(base + 0x20) == 1;
    Mask mask{};
    // A controller with a switch row follows that row in both cases. One without, say 7 when no
    // switch or pedal uses it, passes only if passOthers is true.
    for (std::size_t w = 0; w < 4; ++w)
        mask[w] = passOthers ? (~controlled[w] | enabled[w]) : enabled[w];
    // The mask is computed in locals and stored in one step under the lock, so IsControllerEnabled
    // cannot see it half built.
    MemoryImageGuard lock(MemoryImageLock());
    m_filterMask = mask;
}

// The row can belong to another section of the owner, so the message goes to that section's own
// handler instead of through this part's Post.
void CTimbreStdSectionImpl::NotifyOwnerParam(std::int32_t id) {
    W35807::ISoundSection* owner = Owner();
    W35807::ISection* section = nullptr;
    if (!owner || !owner->FindSubSection(id, &section) || !m_host)
        return;
    auto* handler = dynamic_cast<IAsyncDispatchHandler*>(section);
    IAsyncDispatch* dispatch = m_host->GetAsyncDispatch();
    if (handler && dispatch)
        dispatch->Dispatch(handler, kParamInfoChanged, static_cast<std::uint32_t>(id), false);
}

void CTimbreStdSectionImpl::OnValueChanged(std::int32_t id, std::int32_t /*origin*/) {
    Post(kParamValueChanged, static_cast<std::uint32_t>(id));
    const std::int32_t p = id & 0xFF;
    const std::int32_t base = id & 0xFF00;
    // The branches below announce rows that depend on the changed one, chiefly those that
    // AdjustParamInfo locks or unlocks by its value.
    if (p == kChannel) {
        if (m_realtimeControl)
            m_realtimeControl->ResetKnobs();
    } else if (p == kNoteSwitch) {
        NotifyParam(base + kTime);
        NotifyParam(base + kBaseNote);
        NotifyParam(base + kTimes);
    } else if (p >= kFirstFilter && p <= kLastFilter) {
        PackFilterBits(id);
    } else if (p == kBusSelect) {
        for (std::int32_t q = kBusControl; q <= kLastKitBus; ++q)
            NotifyParam(base + q);
    } else if (p == kStatus) {
        NotifyParam(base + kBankMsb);
        NotifyParam(base + kBankLsb);
        NotifyParam(base + kProgram);
    }
}

void CTimbreStdSectionImpl::OnProgramChanged(std::int32_t id, std::int32_t /*newValue*/,
                                             std::int32_t /*oldValue*/, std::int32_t origin) {
    OnValueChanged(id, origin);
    W35807::ISoundSection* owner = Owner();
    // Only the program row at offset 0xF00 from the first part goes further, which is part index
    // 15 in steps of 0x100.
    if (!owner || id != GetFirstPartIdBase() + 0xF00)
        return;
    // The drum notes are adjusted only while this switch reads 0.
    if (owner->GetValueUnclamped(DrumTrackSwitchId()) != 0)
        return;
    const std::uint8_t* kit =
        GetToneRowKit(dynamic_cast<W35807::IRemoteSynth*>(m_host), OwnerMode());
    if (!kit)
        return;
    const std::int32_t firstNote = FirstDrumNoteId();
    for (std::int32_t i = 0; i < 12; ++i) {
        // Note rows alternate with a companion row: for i = 3 the note is at firstNote + 6, and a
        // 0 at firstNote + 7 skips it.
        const std::int32_t n = firstNote + 2 * i;
        if (owner->GetValueUnclamped(n + 1) == 0)
            continue;
        const std::int32_t note = owner->GetValueUnclamped(n);
        const DrumKeyRange r = FindDrumGroupKeys(kit, GetDrumInstrumentGroup(i), note);
        // A result of 0xFF keeps the note, and an equal one is not written, which saves a needless
        // notification.
        if (r.nearest != 0xFF && r.nearest != note)
            owner->SetValueEx(n, r.nearest, kWriteNotify, kOriginLocal);
    }
    // This message concerns the row's info, not its value, so it goes to all twelve notes,
    // including those skipped above.
    for (std::int32_t i = 0; i < 12; ++i)
        NotifyOwnerParam(firstNote + 2 * i);
}

void CTimbreStdSectionImpl::AdjustKitBusRow(std::int32_t p, ParamInfo& out) {
    // The kit's bus rows are open only while the bus row holds 0, "DKit"; any other setting locks
    // them.
    if (StoredValue(kBusSelect) != 0) {
        out.flags |= kReadOnly;
        return;
    }
    const std::uint8_t* program = SoundParts::ReferencedProgram(m_host, StoredValue(kProgram));
    if (SoundParts::ProgramKind(program) != 2)
        return;
    const std::uint8_t* kit = SoundParts::KitOfDrumProgram(m_host, program);
    if (!kit)
        return;
    // Row 46 stands for bus 0, so row 48 asks whether the kit uses bus 2.
    if (!SoundParts::KitUsesBus(kit, p - 46))
        out.flags |= kReadOnly;
}

// Adds read-only flags according to the current values of other rows, so the answer for one row
// can differ between calls. A new dependency here also needs its notification in OnValueChanged,
// or listeners keep the old state.
bool CTimbreStdSectionImpl::AdjustParamInfo(std::int32_t index, ParamInfo& out) {
    if (!CSectionImplBaseT::FillParamInfo(index, out))
        return false;
    if (out.id == -1)
        return true;
    const std::int32_t p = out.id & 0xFF;
    // Rows with this flag use the solo byte as their storage in place of the buffer filled in by
    // the base class.
    if (out.flags & kParamSectionBytes)
        out.buffer = &m_solo;
    if (p == kTime) {
        // The note switch locks opposite rows: 1 closes kTime, 0 closes kBaseNote and kTimes.
        if (StoredValue(kNoteSwitch) == 1)
            out.flags |= kReadOnly;
    } else if (p == kBaseNote || p == kTimes) {
        if (StoredValue(kNoteSwitch) == 0)
            out.flags |= kReadOnly;
    } else if (p == kBusControl) {
        if (StoredValue(kBusSelect) == 0)
            out.flags |= kReadOnly;
    } else if (p == kSend1 || p == kSend2) {
        const std::int32_t bus = StoredValue(kBusSelect);
        // Settings 2 to 6 lock both sends, while 1 or 7 leaves them open.
        if (bus >= 2 && bus <= 6)
            out.flags |= kReadOnly;
    } else if (p >= kFirstKitBus && p <= kLastKitBus) {
        AdjustKitBusRow(p, out);
    } else if (p == kBankMsb || p == kBankLsb) {
        if (StoredValue(kStatus) != Ex2Status())
            out.flags |= kReadOnly;
    }
    return true;
}
