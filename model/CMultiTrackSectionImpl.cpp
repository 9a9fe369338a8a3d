/*
 * Ties one track to the multi that owns it. Init gives the timbre base class everything but the
 * owner, and the stored owner is then asked for the two switch assignments.
 */
#include "model/CMultiTrackSectionImpl.h"

#include "model/CCombiTimbreSectionImpl.h"
#include "model/CMultiSectionImpl.h"

void CMultiTrackSectionImpl::Init(IHostProxy* host, const ParamTableDesc* table,
                                  std::int32_t modeCode, std::int32_t idBase, std::uint8_t* buffer,
                                  std::uint32_t size, const std::uint8_t* defaultBlock,
                                  W35807::ISection* progEdit, CRTCSectionImpl* realtimeControl,
                                  CMultiSectionImpl* owner, std::int32_t index) {
    CTimbreStdSectionImpl::Init(host, table, modeCode, idBase, buffer, size, defaultBlock, progEdit,
                                realtimeControl, index);
    m_owner = owner;
    ClearSolo();
}

W35807::ISoundSection* CMultiTrackSectionImpl::Owner() {
    return m_owner;
}

std::int32_t CMultiTrackSectionImpl::GetFixedController(std::int32_t index) {
    const std::int32_t c = CTimbreStdSectionImpl::GetFixedController(index);
    // The base class's negative answer becomes 255 here, while GetSwitchController below keeps -1.
    return c < 0 ? 255 : c;
}

std::int32_t CMultiTrackSectionImpl::GetSwitchController(std::int32_t which) {
    if (!m_owner || which < 0 || which > 1)
        return -1;
    // The multi holds both assignments, at 0x0003 and 0x0004; the check above keeps which = 2 from
    // reading 0x0005.
    return GetControllerOfSwitchAssign(m_owner->GetValue(0x0003 + which), which);
}
