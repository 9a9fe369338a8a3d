/*
 * Ties a timbre to the combination that owns it: the switch assignments are read from the owner's
 * parameters, and the channel row takes the owner's list in place of the one in the table.
 */
#include "model/CCombiTimbreSectionImpl.h"

#include "model/CCombiPlaySectionImpl.h"

std::int32_t GetControllerOfSwitchAssign(std::int32_t assignment, std::int32_t which) {
    if (assignment == 1)
        return which == 0 ? 80 : 81;
    if (assignment == 2)
        return 65;
    return -1;
}

void CCombiTimbreSectionImpl::Init(IHostProxy* host, const ParamTableDesc* table,
                                   std::int32_t modeCode, std::int32_t idBase, std::uint8_t* buffer,
                                   std::uint32_t size, const std::uint8_t* defaultBlock,
                                   W35807::ISection* progEdit, CRTCSectionImpl* realtimeControl,
                                   CCombiPlaySectionImpl* owner, std::int32_t index,
                                   IStringConverter* channelConverter) {
    CTimbreStdSectionImpl::Init(host, table, modeCode, idBase, buffer, size, defaultBlock, progEdit,
                                realtimeControl, index);
    m_owner = owner;
    ClearSolo();
    m_channelConverter = channelConverter;
}

W35807::ISoundSection* CCombiTimbreSectionImpl::Owner() {
    return m_owner;
}

std::int32_t CCombiTimbreSectionImpl::GetSwitchController(std::int32_t which) {
    // The bounds on which keep the id read below at 0x0106 or 0x0107; a timbre without an owner
    // has no assignment to look up.
    if (!m_owner || which < 0 || which > 1)
        return -1;
    // For which = 1 this reads id 0x0107: assignment 1 gives controller 81, assignment 2 gives 65
    // for either switch.
    return GetControllerOfSwitchAssign(m_owner->GetValue(0x0106 + which), which);
}

bool CCombiTimbreSectionImpl::AdjustParamInfo(std::int32_t index, ParamInfo& out) {
    if (!CTimbreStdSectionImpl::AdjustParamInfo(index, out))
        return false;
    // Subtracting the id base lets one test serve all timbres. The limits are replaced together
    // with the converter, since the table's range may not match the list's.
    if (out.id - IdBase() == kChannel && m_channelConverter) {
        out.converter = m_channelConverter;
        const ConverterRange range = m_channelConverter->GetRange();
        out.minimum = range.minimum;
        out.maximum = range.maximum;
    }
    return true;
}
