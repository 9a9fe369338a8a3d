// The arpeggio patterns: five constant presets (indexes 0-4) and the 1028 user
// patterns of the memory image (indexes 5-1032, user number = index - 5). The
// rows always address the current pattern, which follows the arpeggio pattern
// of the instrument's current sound (the global section's proxy 0x6200).
// Edits travel as arpeggio-pattern parameter messages, never as ordinary
// parameter changes; the preset records are never written.
#pragma once

#include <atomic>
#include <cstdint>

#include "model/CBankImpl.h"
#include "model/CSectionImplBaseT.h"

class CGlobalSectionImpl;

class CArpPatSectionImpl
    : public CSectionImplBaseT<CArpPatSectionImpl, W35807::IGlobalArraySection> {
public:
    static constexpr std::int32_t kPresetCount = 5;
    static constexpr std::int32_t kUserCount = 1028;
    static constexpr std::int32_t kLastIndex = kPresetCount + kUserCount - 1; // 1032
    static constexpr std::uint32_t kRecordSize = 552;
    static constexpr std::int32_t kArpChoiceId = 0x17;
    static constexpr std::int32_t kFixedNoteModeId = 0x4;
    static constexpr std::int32_t kToneModeId = 0x5;

    // The 1108-row table (built once, on first use).
    static const ParamTableDesc& Table();
    // The record that initializing a pattern produces ("ArpeggioPat000").
    static const std::uint8_t* DefaultRecord();

    // Binds the section over the user patterns (firstUserPattern, 1028 x 552
    // bytes) and builds the bank "Arp.Patterns" over presets and user patterns.
    void Init(IHostProxy* host, std::uint8_t* firstUserPattern, CGlobalSectionImpl* global);

    // ---- ISection: preset rows refuse every write, whatever the flags ----------
    std::int32_t SetValueEx(std::int32_t id, std::int32_t value, std::uint32_t flags,
                            std::int32_t origin) override;
    std::string SetValueTextEx(std::int32_t id, const char* text, std::uint32_t flags,
                               std::int32_t origin) override;

    // ---- IGlobalArraySection -------------------------------------------------------
    // Clamps the index to 0..1032 (negative values count as large), writes it as
    // the current sound's pattern through the global proxy and sends it; sub is ignored.
    GlobalArraySelection* Select(GlobalArraySelection* out, std::int32_t index,
                                 std::int32_t sub) override;
    GlobalArraySelection GetSelection() override;
    std::int32_t GetCurrentIndex() override { return m_index; }
    std::int32_t SelectIndex(std::int32_t index) override;
    W35807::IBank* GetBank() override { return &m_bank; }
    std::int32_t GetReservedZero() override { return 0; }
    std::uint8_t* GetCurrentEntry() override { return nullptr; }
    std::int32_t GetCurrentStep() override { return m_step; }

    // Clamps to 0..63, stores it and answers the previous step; posts nothing.
    virtual std::int32_t SetCurrentStep(std::int32_t step);
    // The record of user pattern index - 5; callers pass 5..1032 only.
    virtual std::uint8_t* GetPatternData(std::int32_t index);

    // The current pattern becomes the current sound's (global proxy 0x6200).
    void SyncCurrentPattern();
    void NotifyChanged() { Post(kSectionChanged, 0); }
    // The change hook: notification 3, and the dependents of the arpeggiator
    // choice (the pattern follows) and of the fixed note mode (rows change).
    void NotifyParamChanged(std::int32_t id);
    // A change the instrument sent: pattern index = user number + 5; a change
    // for another pattern makes that pattern current. Nothing is sent back.
    void ApplyRemoteParamChange(std::int32_t id, std::int32_t patternIndex, std::int32_t value,
                                std::int32_t origin);

    // ---- hooks --------------------------------------------------------------------
    bool FillParamInfo(std::int32_t index, ParamInfo& out) override;
    void SendParam(const ParamInfo& row) override;
    void OnValueChanged(std::int32_t id, std::int32_t /*origin*/) override {
        NotifyParamChanged(id);
    }

private:
    bool RefusesWrite(std::int32_t id) const {
        return id != kArpChoiceId && m_index < kPresetCount;
    }
    static std::int32_t ClampIndex(std::int32_t index) {
        return static_cast<std::uint32_t>(index) > static_cast<std::uint32_t>(kLastIndex)
                   ? kLastIndex
                   : index;
    }

    std::atomic<std::int32_t> m_step{0};
    std::atomic<std::int32_t> m_index{0};
    CGlobalSectionImpl* m_global = nullptr;
    CBankImpl m_bank;
    std::uint8_t m_arpChoice = 0; // 0 A, 1 B: the buffer of row 0x17
};
