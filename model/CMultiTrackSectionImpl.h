// A track of the current multi: part n of the multi record, id base
// 0x800 + 0x100 n, transmitted with mode byte 4.
#pragma once

#include "model/CTimbreStdSectionImpl.h"

class CMultiSectionImpl;

// The timbre base class does the work; the overrides give it the multi's mode code and row ids,
// and the owner through which it reaches the multi.
class CMultiTrackSectionImpl : public CTimbreStdSectionImpl {
public:
    CMultiTrackSectionImpl() = default;
    ~CMultiTrackSectionImpl() override = default;

    void Init(IHostProxy* host, const ParamTableDesc* table, std::int32_t modeCode,
              std::int32_t idBase, std::uint8_t* buffer, std::uint32_t size,
              const std::uint8_t* defaultBlock, W35807::ISection* progEdit,
              CRTCSectionImpl* realtimeControl, CMultiSectionImpl* owner, std::int32_t index);

    std::int32_t GetFixedController(std::int32_t index) override;
    std::int32_t GetSwitchController(std::int32_t which) override;
    // Track n begins 0x100 n above this, so the last one (n = 15) begins at 0x1700.
    std::int32_t GetFirstPartIdBase() override { return 0x800; }

protected:
    W35807::ISoundSection* Owner() override;
    std::int32_t OwnerMode() override { return 4; }
    std::int32_t DrumTrackSwitchId() override { return 0x000B; }
    std::int32_t FirstDrumNoteId() override { return 0x0702; }
    std::int32_t Ex2Status() override { return 4; }

private:
    // Not owned. Null until Init has run, and GetSwitchController answers -1 as long as it is.
    CMultiSectionImpl* m_owner = nullptr;
};
