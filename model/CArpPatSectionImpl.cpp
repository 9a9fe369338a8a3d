/*
 * Aims one table of rows at whichever arpeggio pattern is current, by patching the buffer of a row
 * each time it is filled in. The global section's value 0x6200 names the current pattern: Select
 * writes it, SyncCurrentPattern reads it back, and m_index holds the local copy. Local edits pass
 * the preset check before they reach the base class, and SendParam turns a changed row into a
 * pattern message. Changes from the instrument enter through ApplyRemoteParamChange, which stores
 * the value and notifies without sending. Init has to run before the rows are used.
 */
#include "model/CArpPatSectionImpl.h"

#include "model/CGlobalSectionImpl.h"
#include "model/PresetArpPatterns.h"

namespace {

// The constant preset records; no write path reaches them (see RefusesWrite).
std::uint8_t* PresetRecord(std::int32_t index) {
    return const_cast<std::uint8_t*>(GetPresetArpPatterns()) +
           static_cast<std::size_t>(index) * 552;
}

// Parameter codes that carry a step (or, for code 6, a fixed-note tone) in the id's high byte.
bool HasStep(std::int32_t code) {
    return code >= 6 && code <= 22;
}

} // namespace

void CArpPatSectionImpl::Init(IHostProxy* host, std::uint8_t* firstUserPattern,
                              CGlobalSectionImpl* global) {
    m_index = 0;
    m_step = 0;
    m_arpChoice = 0;
    m_global = global;
    BindSectionLazily(host, &Table, 0, 6, firstUserPattern, kRecordSize, DefaultRecord());
    // Init and AddSounds of the bank both append, so starting from an empty bank keeps a repeated
    // Init from doubling the sounds. Presets go in first, which makes a bank position equal to the
    // pattern index: position 5 is the first user pattern.
    m_bank = CBankImpl();
    m_bank.Init("Arp.Patterns", kPresetCount, PresetRecord(0),
                kPresetCount * static_cast<std::int32_t>(kRecordSize));
    m_bank.AddSounds(kUserCount, firstUserPattern,
                     kUserCount * static_cast<std::int32_t>(kRecordSize));
}

bool CArpPatSectionImpl::FillParamInfo(std::int32_t index, ParamInfo& out) {
    if (!CSectionImplBaseT::FillParamInfo(index, out))
        return false;
    if (out.id == kArpChoiceId) {
        out.buffer = &m_arpChoice;
        out.offset = 0;
        out.currentDefault = 0;
        // Programs have arpeggiator A only.
        out.maximum = (m_host && m_host->GetMode() == 2) ? 0 : 1;
        return true;
    }
    // The index is atomic and may change meanwhile; one copy serves both the range test and the
    // address. Pattern 7 is user pattern 2, at byte 1104.
    const std::int32_t current = m_index;
    if (current >= kPresetCount) {
        std::uint8_t* const first = Buffer();
        out.buffer = first ? first + static_cast<std::size_t>(current - kPresetCount) * kRecordSize
                           : nullptr;
    } else {
        out.buffer = PresetRecord(current);
        out.flags |= kParamReadOnly | kParamReadOnly2;
    }
    // The tone mode and the twelve fixed-note tones are locked while the fixed note mode is 0
    // (Normal). Row 0x4 itself does not match this test, so reading it here cannot loop back
    // through this branch.
    if (out.id == kToneModeId || (out.id != -1 && (out.id & 0xFF) == 0x06)) {
        if (GetValue(kFixedNoteModeId) == 0)
            out.flags |= kParamReadOnly | kParamReadOnly2;
    }
    return true;
}

std::int32_t CArpPatSectionImpl::SetValueEx(std::int32_t id, std::int32_t value,
                                            std::uint32_t flags, std::int32_t origin) {
    // The arpeggiator choice gets past this check even on a preset, because its byte is
    // m_arpChoice and not part of the pattern.
    if (RefusesWrite(id))
        return 0;
    return CSectionImplBaseT::SetValueEx(id, value, flags, origin);
}

std::string CArpPatSectionImpl::SetValueTextEx(std::int32_t id, const char* text,
                                               std::uint32_t flags, std::int32_t origin) {
    if (RefusesWrite(id))
        return std::string();
    return CSectionImplBaseT::SetValueTextEx(id, text, flags, origin);
}

void CArpPatSectionImpl::SendParam(const ParamInfo& row) {
    // The pattern name's id, 0xFFFF0000, is negative as a signed number, so name edits stop here.
    if (!m_host || row.id < 0)
        return;
    std::int32_t pattern = 0;
    if (row.id != kArpChoiceId) {
        const std::int32_t current = m_index;
        if (current < kPresetCount)
            return; // presets live in the instrument's ROM
        pattern = current - kPresetCount;
    }
    // Id 0x30C splits into code 0x0C and step 3. The arpeggiator choice, 0x17, lies above the step
    // codes and goes out with step 0.
    const std::int32_t code = row.id & 0x7F;
    const std::int32_t step = HasStep(code) ? row.id >> 8 : 0;
    auto* accessor = dynamic_cast<IAccessorI*>(row.accessor);
    W35807::IRemoteMIDI* link = m_host->GetRemoteMIDI();
    if (!accessor || !link)
        return;
    std::int32_t value;
    std::int32_t choice;
    {
        // The value and the choice are read under one lock, which is released before the message
        // is sent.
        MemoryImageGuard lock(MemoryImageLock());
        value = accessor->Get(row.buffer, row.offset);
        choice = m_arpChoice;
    }
    link->SendArpPatternParameterChange(pattern, code, step, value, choice);
    // The global proxies now address the other arpeggiator.
    if (code == kArpChoiceId && m_global)
        m_global->Refresh(nullptr);
}

GlobalArraySelection* CArpPatSectionImpl::Select(GlobalArraySelection* out, std::int32_t index,
                                                 std::int32_t) {
    const std::int32_t next = ClampIndex(index);
    // The current sound already plays this pattern (a page selects its
    // pattern again on every data change): nothing to write or to send.
    if (m_global && m_global->GetValue(0x6200) != next)
        m_global->SetValueEx(0x6200, next, kWriteTransmit, kOriginLocal);
    // Set after the global write, and also when that write was skipped, so the rows follow the
    // selection either way.
    m_index = next;
    Post(kSectionChanged, 0);
    if (out)
        *out = GlobalArraySelection{next, 0};
    return out;
}

GlobalArraySelection CArpPatSectionImpl::GetSelection() {
    return GlobalArraySelection{m_index, 0};
}

std::int32_t CArpPatSectionImpl::SelectIndex(std::int32_t index) {
    GlobalArraySelection selection{};
    Select(&selection, index, 0);
    return selection.index;
}

std::int32_t CArpPatSectionImpl::SetCurrentStep(std::int32_t step) {
    const std::int32_t next = step < 0 ? 0 : (step > 63 ? 63 : step);
    return m_step.exchange(next);
}

std::uint8_t* CArpPatSectionImpl::GetPatternData(std::int32_t index) {
    // User patterns start at index 5, which gives byte 0 of the buffer; a preset index would point
    // before it.
    return Buffer() + static_cast<std::ptrdiff_t>(index - kPresetCount) *
                          static_cast<std::ptrdiff_t>(kRecordSize);
}

void CArpPatSectionImpl::SyncCurrentPattern() {
    // Without a global section the first preset becomes current.
    const std::int32_t value = m_global ? m_global->GetValue(0x6200) : 0;
    m_index = ClampIndex(value);
    Post(kSectionChanged, 0);
}

// Switching the arpeggiator makes 0x6200 refer to the other one's pattern, so the index is read
// again. The fixed note mode changes the read-only flags of other rows, which a single value
// notification would not convey.
void CArpPatSectionImpl::NotifyParamChanged(std::int32_t id) {
    Post(kParamValueChanged, static_cast<std::uint32_t>(id));
    if (id == kArpChoiceId)
        SyncCurrentPattern();
    else if (id == kFixedNoteModeId)
        Post(kSectionChanged, 0);
}

void CArpPatSectionImpl::ApplyRemoteParamChange(std::int32_t id, std::int32_t patternIndex,
                                                std::int32_t value, std::int32_t /*origin*/) {
    // Only user patterns are ever addressed by the instrument; anything else
    // would point outside the pattern area.
    if (patternIndex < kPresetCount || patternIndex > kLastIndex)
        return;
    const bool changed = patternIndex != m_index;
    // This must precede GetParamInfo, which aims the row at the current pattern; otherwise the
    // value would land in the previous one.
    if (changed)
        m_index = patternIndex;
    ParamInfo row{};
    if (!GetParamInfo(id, row))
        return;
    if (IsReadOnly(row) || row.type == kParamNone || row.type == kParamText)
        return;
    if (!StoreRaw(row, value))
        return;
    // A new current pattern changes what the rows show, so it calls for a section notification;
    // within the same pattern the one parameter is enough.
    if (id == kArpChoiceId) {
        SyncCurrentPattern();
        if (m_global)
            m_global->Refresh(nullptr);
    } else if (!changed) {
        NotifyParamChanged(id);
    } else {
        NotifyChanged();
    }
}
