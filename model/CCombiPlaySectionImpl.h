// The current combination: the 1980-byte record at image offset 3378424,
// transmitted with mode byte 0. It owns seven effect slots (IFX1-IFX5 at id
// bases 0x1A00-0x1E00, MFX1 0x2000, MFX2 0x2100) and 16 timbres (0x900 +
// 0x100 n); FindSubSection routes every id to the section that owns it.
#pragma once

#include "model/CCombiMultiSectionT.h"
#include "model/CCombiTimbreSectionImpl.h"
#include "model/CStringConverterEnumCombiMIDICh.h"

extern const ParamTableDesc CombiParamTable;

class CCombiPlaySectionImpl
    : public CCombiMultiSectionT<CCombiPlaySectionImpl, CCombiTimbreSectionImpl, false> {
public:
    CCombiPlaySectionImpl() = default;
    ~CCombiPlaySectionImpl() override = default;

    // Binds the slots, the timbres and the section over the current
    // combination of the image. initCombi is the default record (null: the
    // rows' own defaults). The program play section is not used.
    void Init(IHostProxy* host, CRTCSectionImpl* realtimeControl, std::uint8_t* image,
              W35807::ISection* progPlay, W35807::ISection* progEdit,
              const std::uint8_t* initCombi = nullptr);

    // The timbres' MIDI channel list (entry 16 reads "Gch").
    IStringConverter* GetTimbreChannelConverter() { return &m_timbreChannels; }

private:
    CStringConverterEnumCombiMIDICh m_timbreChannels;
    CStringConverterEnumCombiMIDICh m_globalChannels;
};
