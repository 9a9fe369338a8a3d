// A timbre of the current combination: part n of the combination record, id
// base 0x900 + 0x100 n, transmitted with mode byte 0.
#pragma once

#include "model/CTimbreStdSectionImpl.h"

class CCombiPlaySectionImpl;
class IStringConverter;

class CCombiTimbreSectionImpl : public CTimbreStdSectionImpl {
public:
    CCombiTimbreSectionImpl() = default;
    ~CCombiTimbreSectionImpl() override = default;

    // channelConverter: the owner's MIDI channel list whose entry 16 reads
    // "Gch" (null keeps the row's own list).
    void Init(IHostProxy* host, const ParamTableDesc* table, std::int32_t modeCode,
              std::int32_t idBase, std::uint8_t* buffer, std::uint32_t size,
              const std::uint8_t* defaultBlock, W35807::ISection* progEdit,
              CRTCSectionImpl* realtimeControl, CCombiPlaySectionImpl* owner, std::int32_t index,
              IStringConverter* channelConverter);

    std::int32_t GetSwitchController(std::int32_t which) override;
    std::int32_t GetFirstPartIdBase() override { return 0x900; }
    bool AdjustParamInfo(std::int32_t index, ParamInfo& out) override;

protected:
    W35807::ISoundSection* Owner() override;
    std::int32_t OwnerMode() override { return 0; }
    std::int32_t DrumTrackSwitchId() override { return 0x010E; }
    std::int32_t FirstDrumNoteId() override { return 0x0802; }
    std::int32_t Ex2Status() override { return 3; }

private:
    CCombiPlaySectionImpl* m_owner = nullptr;
    IStringConverter* m_channelConverter = nullptr;
};

// The controller an SW1 or SW2 assignment stands for: "SW1 Mod." 80 (SW2 81),
// "Portamento SW" 65, anything else none (-1).
std::int32_t GetControllerOfSwitchAssign(std::int32_t assignment, std::int32_t which);
