// The instrument's global block (6012 bytes): system settings, user scales,
// sub-category names and the MIDI, filter, protect and audio input settings;
// plus what the section keeps itself: the twelve program and twelve combination
// main category names and the category-name selector. The proxies 0x6200 to
// 0x6215 stand for the arpeggiator settings of the sound that is current in
// the instrument's play mode, so the pattern pages need not know the mode.
#pragma once

#include <array>
#include <cstdint>

#include "model/CSectionImplBaseT.h"
#include "model/CStringConverterEnumArppat.h"

class CRTCSectionImpl;
class CArpPatSectionImpl;
namespace W35807 {
class CFavoriteSectionImpl;
}

class CGlobalSectionImpl : public CSectionImplBaseT<CGlobalSectionImpl, W35807::ISection> {
public:
    static constexpr std::uint32_t kBlockSize = 6012;
    static constexpr std::int32_t kPatternProxyId = 0x6200;
    static constexpr std::int32_t kCategoryNameLength = 24;
    static constexpr std::int32_t kCategoryCount = 12;

    CGlobalSectionImpl();

    // The 632-row table (built once, on first use).
    static const ParamTableDesc& Table();
    // The constant default global block.
    static const std::uint8_t* DefaultBlock();
    // The id of a proxy's setting in the section that play mode uses (arpB:
    // the arpeggiator being edited is B); 0 when the proxy or the mode has none.
    static std::int32_t ArpProxyTarget(std::int32_t proxyId, std::int32_t playMode, bool arpB);

    void Init(IHostProxy* host, CRTCSectionImpl* rtc, CArpPatSectionImpl* arpPat,
              W35807::ISection* progPlay, W35807::ISection* progEdit, W35807::ISection* combi,
              W35807::ISection* multi, W35807::CFavoriteSectionImpl* favorite,
              std::uint8_t* globalBlock);

    // ---- ISection: the rows that overlay the first sub-category name are never written
    std::int32_t SetValueEx(std::int32_t id, std::int32_t value, std::uint32_t flags,
                            std::int32_t origin) override;
    std::string SetValueTextEx(std::int32_t id, const char* text, std::uint32_t flags,
                               std::int32_t origin) override;
    // They hold no note of their own: they read as 0.
    std::int32_t GetValue(std::int32_t id) override {
        return IsOverlayRow(id) ? 0 : CSectionImplBaseT::GetValue(id);
    }
    std::int32_t GetValueUnclamped(std::int32_t id) override {
        return IsOverlayRow(id) ? 0 : CSectionImplBaseT::GetValueUnclamped(id);
    }

    // ---- hooks --------------------------------------------------------------------
    bool FillParamInfo(std::int32_t index, ParamInfo& out) override;
    // Notification 3 and the dependents of the changed setting; also called by
    // the remote synthesizer after it applied a change from the instrument.
    void OnValueChanged(std::int32_t id, std::int32_t origin = 0) override;
    // Notification 1, then the hand-overs: the real-time control section's
    // mode change, the favorite's current sound, clock source and bank map to
    // the host, the global channel to the link and the host.
    void Refresh(const ModeChange* change) override;

private:
    static bool IsOverlayRow(std::int32_t id) {
        return static_cast<std::uint32_t>(id) >= 0x81000180u &&
               static_cast<std::uint32_t>(id) <= 0x81000183u;
    }
    bool FillProxy(ParamInfo& out);
    std::int32_t FieldBits(std::uint32_t offset, int lsb, int msb);
    void HandOverClock();
    void HandOverBankMap();

    CRTCSectionImpl* m_rtc = nullptr;
    CArpPatSectionImpl* m_arpPat = nullptr;
    W35807::ISection* m_progPlay = nullptr;
    W35807::ISection* m_progEdit = nullptr;
    W35807::ISection* m_combi = nullptr;
    W35807::ISection* m_multi = nullptr;
    W35807::CFavoriteSectionImpl* m_favorite = nullptr;
    std::uint8_t* m_globalBlock = nullptr;
    CStringConverterEnumArppat m_patternConverter;
    std::array<std::uint8_t, kCategoryCount * kCategoryNameLength> m_programCategoryNames{};
    std::array<std::uint8_t, kCategoryCount * kCategoryNameLength> m_combiCategoryNames{};
    std::uint8_t m_categorySelector = 0;
};
