// The program play section: the current program record (2140 bytes) as
// Program mode shows it. It owns the program's seven effect slots, shows the
// program-wide rows (effect routing, drum track, tone rows and steps, tempo,
// arpeggiator, switch assignments, inputs, the two program-reference groups,
// key and velocity ranges), keeps a small local area for instrument
// parameters that the record does not hold, and hands the knob ids 0x8000 to
// 0x8020 to the real-time control section. Edits are transmitted with mode
// byte 2.
#pragma once

#include <array>
#include <memory>

#include "model/CFXSectionImpl.h"
#include "model/CSectionImplBaseT.h"

class CRTCSectionImpl;
class CProgEditSectionImpl;
class CStringConverterEnumArppat;
class CStringConverterEnumPresetDrumPattern;

class CProgPlaySectionImpl : public CSectionImplBaseT<CProgPlaySectionImpl, W35807::ISoundSection> {
public:
    static constexpr std::int32_t kNameId = static_cast<std::int32_t>(0xFFFF0000u);
    static constexpr std::int32_t kFirstDrumBusId = static_cast<std::int32_t>(0xFFFF0003u);
    static constexpr std::size_t kLocalSize = 46;
    static constexpr int kSlotCount = 7; // IFX1 to IFX5, MFX1, MFX2

    CProgPlaySectionImpl();
    ~CProgPlaySectionImpl() override;

    // Binds the section and its effect slots over the current program of the
    // image. initProg is the default program record (null: the rows' own
    // defaults).
    void Init(IHostProxy* host, CRTCSectionImpl* realtimeControl, CProgEditSectionImpl* progEdit,
              std::uint8_t* image, const std::uint8_t* initProg = nullptr);
    // Binds every effect slot to the type the record holds; blocks stay as they are.
    void InitEffects();
    // Zeroes the local switches 0x0112 and 0x0113.
    void ClearFlags();
    // Notification 2 for an id.
    void NotifyParam(std::int32_t id);
    // A mode-2 parameter change received from the instrument; never sent back.
    virtual void ApplyRemoteParamChange(std::int32_t id, std::int32_t value, std::int32_t flags);

    // ISection
    std::int32_t GetParamIndex(std::int32_t id) override;
    std::int32_t GetValue(std::int32_t id) override;
    std::int32_t GetValueUnclamped(std::int32_t id) override;
    std::int32_t GetProgramKind() override;

    // ISoundSection
    W35807::ISection* FindSubSection(std::int32_t id, W35807::ISection** out) override;
    W35807::ISection* GetIFX1() override { return &m_slots[0]; }
    W35807::ISection* GetIFX2() override { return &m_slots[1]; }
    W35807::ISection* GetIFX3() override { return &m_slots[2]; }
    W35807::ISection* GetIFX4() override { return &m_slots[3]; }
    W35807::ISection* GetIFX5() override { return &m_slots[4]; }
    W35807::ISection* GetMFX1() override { return &m_slots[5]; }
    W35807::ISection* GetMFX2() override { return &m_slots[6]; }
    W35807::ISection* GetOscillatorSection() override { return nullptr; }
    W35807::ISectionList* GetTimbreList() override { return nullptr; }

    // Hooks
    void Refresh(const ModeChange* change) override;
    void OnValueChanged(std::int32_t id, std::int32_t origin) override;
    virtual bool AdjustParamInfo(std::int32_t index, ParamInfo& out);
    void SendParam(const ParamInfo& row) override;
    bool FillParamInfo(std::int32_t index, ParamInfo& out) override {
        return AdjustParamInfo(index, out);
    }

    CFXSectionImpl& Slot(int index) { return m_slots[static_cast<std::size_t>(index)]; }

    static const ParamTableDesc kTable;

private:
    void OnInsertEffectTypeChanged(std::int32_t id);
    // Points a local-area row at its bytes; false for rows of the record.
    bool LocateLocal(ParamInfo& row);
    void ApplyRule(ParamInfo& out);
    // The drum kit of the program that 0x0900 references, or null.
    const std::uint8_t* ToneRowKit();
    void RefitToneKeys();
    bool DrumBusUsed(int bus);

    CProgEditSectionImpl* m_progEdit = nullptr;
    std::unique_ptr<CStringConverterEnumPresetDrumPattern> m_drumPatterns;
    std::unique_ptr<CStringConverterEnumArppat> m_arpPatterns;
    CRTCSectionImpl* m_realtimeControl = nullptr;
    std::array<CFXSectionImpl, kSlotCount> m_slots;
    std::array<std::uint8_t, kLocalSize> m_local{};
};
