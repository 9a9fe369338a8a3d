// The program edit section: Program edit mode's view of the current program
// (the same 2140-byte record as the program play section). Its own table holds
// only the name row; every access by id is answered by the embedded
// oscillator section, and edits are transmitted with mode byte 3.
#pragma once

#include "model/CProgEditOSCSectionImpl.h"
#include "model/CSectionImplBaseT.h"

class CRTCSectionImpl;

class CProgEditSectionImpl : public CSectionImplBaseT<CProgEditSectionImpl, W35807::ISoundSection> {
public:
    static constexpr std::int32_t kNameId = static_cast<std::int32_t>(0xFFFF0000u);

    CProgEditSectionImpl();
    ~CProgEditSectionImpl() override;

    // Binds both sections over the current program of the image. initProg is
    // the default program record (null: the rows' own defaults).
    void Init(IHostProxy* host, CRTCSectionImpl* realtimeControl, W35807::ISection* progPlay,
              std::uint8_t* image, ExpansionBankList* banks,
              const std::uint8_t* initProg = nullptr);
    // A mode-3 change received from the instrument; handed to the oscillator section.
    void ApplyRemoteParamChange(std::int32_t id, std::int32_t value, std::int32_t flags);

    // The drum kit number a stored 2140-byte program plays, decoded from its
    // bytes exactly as GetValue(0x302) reads it from the current program:
    // 0 to 47 user kits, 48 to 56 the GM kits. -1 when the program is null or
    // not a drum program. Reads nothing but the given bytes.
    static std::int32_t DecodeDrumKitNumber(const std::uint8_t* program);
    // The 8728-byte image of a decoded kit number: GM kit number - 48 of the
    // host's GM data for 48 to 56, else user kit number of the memory image
    // (0 to 47); null for any other number or when the data is missing.
    static const std::uint8_t* FindDrumKit(IHostProxy* host, std::int32_t kitNumber);

    // ISection: access by id goes to the oscillator section, except the name
    // (0xFFFF0000), which is this section's own row over record bytes 0-23:
    // the oscillator table's row of that id lies over oscillator bytes.
    std::int32_t GetParamIndex(std::int32_t id) override;
    bool GetParamInfo(std::int32_t id, ParamInfo& out) override;
    std::int32_t GetValue(std::int32_t id) override;
    std::string GetValueText(std::int32_t id) override;
    std::int32_t GetProgramKind() override;

    // ISoundSection
    W35807::ISection* FindSubSection(std::int32_t id, W35807::ISection** out) override;
    W35807::ISection* GetIFX1() override { return nullptr; }
    W35807::ISection* GetIFX2() override { return nullptr; }
    W35807::ISection* GetIFX3() override { return nullptr; }
    W35807::ISection* GetIFX4() override { return nullptr; }
    W35807::ISection* GetIFX5() override { return nullptr; }
    W35807::ISection* GetMFX1() override { return nullptr; }
    W35807::ISection* GetMFX2() override { return nullptr; }
    W35807::ISection* GetOscillatorSection() override { return &m_osc; }
    W35807::ISectionList* GetTimbreList() override { return nullptr; }

    // Hooks
    void Refresh(const ModeChange* change) override;
    void SendParam(const ParamInfo& row) override;
    void OnValueChanged(std::int32_t id, std::int32_t origin) override;
    // Notification 3 for an id of this section.
    void NotifyValueChanged(std::int32_t id);

    CProgEditOSCSectionImpl& Oscillator() { return m_osc; }

    static const ParamTableDesc kTable;

private:
    CRTCSectionImpl* m_realtimeControl = nullptr;
    CProgEditOSCSectionImpl m_osc;
};
