/*
 * Presents eight knobs of the real-time control section as automation parameters. A value call
 * checks the id, translates it to the knob's id and forwards the rest unchanged, so no copy of a
 * value can go stale here. Init must supply the real-time control section first; until then
 * numbers read 0, texts read "error" and writes do nothing.
 */
#include "CAutomationSectionImpl.h"

namespace {

constexpr const char* kSpec = "%.0f,v";

// n gives both the last digit of the id and the offset; bits 0 to 6 match the range 0 to 127.
#define AUTOMATION_ROW(n, label) \
    {label, "", static_cast<std::int32_t>(0xA0000000u + (n)), kParamNumber, 2, n, 0, 6, 0, 0, 127, 0, 0, kSpec, nullptr, nullptr, nullptr}

const ParamInfo kRows[] = {
    AUTOMATION_ROW(0, "Filter Cutoff"), AUTOMATION_ROW(1, "Filter Resonance"),
    AUTOMATION_ROW(2, "EG-Intensity"),  AUTOMATION_ROW(3, "EG Release"),
    AUTOMATION_ROW(4, "EG Attack"),     AUTOMATION_ROW(5, "EG Decay"),
    AUTOMATION_ROW(6, "EG Sustain"),    AUTOMATION_ROW(7, "Pan"),
};

#undef AUTOMATION_ROW

}  // namespace

// The row count follows the array, but IsAutomationId has its own limit of 8; the two must change
// together.
const ParamTableDesc CAutomationSectionImpl::kTable = {kRows, sizeof kRows / sizeof kRows[0]};

// Unsigned wrap-around lets one comparison test both ends: 0xA0000007 becomes 7 and passes,
// 0x9FFFFFFF becomes 0xFFFFFFFF and fails.
bool CAutomationSectionImpl::IsAutomationId(std::int32_t id) {
    return static_cast<std::uint32_t>(id) + 0x60000000u < 8u;
}

// The sum wraps past 32 bits: 0xA0000003 gives 0x8003. The range is not checked here, so callers
// test IsAutomationId first.
std::int32_t CAutomationSectionImpl::KnobIdOf(std::int32_t id) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(id) + 0x60008000u);
}

void CAutomationSectionImpl::Init(IHostProxy* host, W35807::ISection* realtimeControl,
                                  W35807::ISection* progPlay, W35807::ISection* combi,
                                  W35807::ISection* multi) {
    m_realtimeControl = realtimeControl;
    m_progPlay = progPlay;
    m_combi = combi;
    m_multi = multi;
    BindSection(host, &kTable, 0, 0, nullptr, 0, nullptr);
}

std::int32_t CAutomationSectionImpl::GetValue(std::int32_t id) {
    if (!IsAutomationId(id) || !m_realtimeControl) return 0;
    return m_realtimeControl->GetValue(KnobIdOf(id));
}

// The section has no bytes of its own: every value path goes to the knobs.
std::int32_t CAutomationSectionImpl::GetValueUnclamped(std::int32_t id) {
    if (!IsAutomationId(id) || !m_realtimeControl) return 0;
    return m_realtimeControl->GetValueUnclamped(KnobIdOf(id));
}

std::int32_t CAutomationSectionImpl::SetValue(std::int32_t id, std::int32_t value) {
    if (!IsAutomationId(id) || !m_realtimeControl) return 0;
    return m_realtimeControl->SetValue(KnobIdOf(id), value);
}

std::int32_t CAutomationSectionImpl::SetValueEx(std::int32_t id, std::int32_t value, std::uint32_t flags,
                                                std::int32_t origin) {
    if (!IsAutomationId(id) || !m_realtimeControl) return 0;
    return m_realtimeControl->SetValueEx(KnobIdOf(id), value, flags, origin);
}

std::string CAutomationSectionImpl::GetValueText(std::int32_t id) {
    // Foreign ids go to the base class here, while the other value methods answer 0 or an empty
    // string.
    if (!IsAutomationId(id)) return CSectionImplBaseT::GetValueText(id);
    if (!m_realtimeControl) return "error";
    return m_realtimeControl->GetValueText(KnobIdOf(id));
}

std::string CAutomationSectionImpl::SetValueTextEx(std::int32_t id, const char* text, std::uint32_t flags,
                                                   std::int32_t origin) {
    if (!IsAutomationId(id) || !m_realtimeControl) return std::string();
    return m_realtimeControl->SetValueTextEx(KnobIdOf(id), text, flags, origin);
}
