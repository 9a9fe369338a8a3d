/*
 * Lays the section over the current combination record and gives each of the 16 timbres its own
 * slice of that record, its own slice of the defaults and the shared "Gch" channel list.
 */
#include "model/CCombiPlaySectionImpl.h"

void CCombiPlaySectionImpl::Init(IHostProxy* host, CRTCSectionImpl* realtimeControl,
                                 std::uint8_t* image, W35807::ISection* /*progPlay*/,
                                 W35807::ISection* progEdit, const std::uint8_t* initCombi) {
    m_timbreChannels.SetSource("Gch");
    m_globalChannels.SetSource("Global Channel");
    m_drumChannelConverter = &m_globalChannels;
    BindCommon(host, realtimeControl, image, &CombiParamTable, 0,
               MemoryImageLayout::kCurrentCombiOffset, initCombi);
    // A null image stays a null record here, so no offset is added to it.
    std::uint8_t* record = image ? image + MemoryImageLayout::kCurrentCombiOffset : nullptr;
    for (std::int32_t n = 0; n < 16; ++n) {
        // Part 2 gets id base kPartBase + 0x200.
        m_parts.At(static_cast<std::uint32_t>(n))
            .Init(host, &TimbreParamTable, 0, kPartBase + 0x100 * n, PartBuffer(record, n),
                  kPartSize,
                  initCombi ? initCombi + kPartsOffset + kPartSize * static_cast<std::uint32_t>(n)
                            : nullptr,
                  progEdit, realtimeControl, this, n, &m_timbreChannels);
    }
}
