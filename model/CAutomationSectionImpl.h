// The eight host automation parameters (ids 0xA0000000 to 0xA0000007). The
// section owns no bytes: every value read and write goes to the real-time
// control section's knobs 0x8000 to 0x8007.
#pragma once

#include "model/CSectionImplBaseT.h"

class CAutomationSectionImpl : public CSectionImplBaseT<CAutomationSectionImpl, W35807::ISection> {
public:
    static constexpr std::int32_t kFirstId = static_cast<std::int32_t>(0xA0000000u);

    void Init(IHostProxy* host, W35807::ISection* realtimeControl, W35807::ISection* progPlay,
              W35807::ISection* combi, W35807::ISection* multi);

    std::int32_t GetValue(std::int32_t id) override;
    std::int32_t GetValueUnclamped(std::int32_t id) override;
    std::int32_t SetValue(std::int32_t id, std::int32_t value) override;
    std::int32_t SetValueEx(std::int32_t id, std::int32_t value, std::uint32_t flags,
                            std::int32_t origin) override;
    std::string GetValueText(std::int32_t id) override;
    std::string SetValueTextEx(std::int32_t id, const char* text, std::uint32_t flags,
                               std::int32_t origin) override;

    // True for 0xA0000000 to 0xA0000007.
    static bool IsAutomationId(std::int32_t id);
    // The knob an automation id drives: 0x8000 to 0x8007.
    static std::int32_t KnobIdOf(std::int32_t id);

    static const ParamTableDesc kTable;

private:
    W35807::ISection* m_realtimeControl = nullptr;
    W35807::ISection* m_progPlay = nullptr;
    W35807::ISection* m_combi = nullptr;
    W35807::ISection* m_multi = nullptr;
};
