// The instrument's 48 user drum kits (8728 bytes each). One table covers a
// whole kit: its name and 70 parameters for each of the 128 keys; the rows
// always address the current kit. Edits travel as drum-kit parameter messages;
// choosing a kit or key tells the instrument which key is being edited. The
// sample rows of a key layer follow the layer's sample bank: the ROM mono or
// stereo samples, or an expansion bank the instrument reported.
#pragma once

#include <atomic>
#include <cstdint>

#include "model/CBankImpl.h"
#include "model/CSectionImplBaseT.h"
#include "model/CStringConverterEnumBankList.h"
#include "model/CStringConverterEnumMSDSROMMono.h"
#include "model/CStringConverterEnumMSDSROMStereo.h"

class CGlobalSectionImpl;
class ExpansionBankList;

class CDrumKitSectionImpl
    : public CSectionImplBaseT<CDrumKitSectionImpl, W35807::IGlobalArraySection> {
public:
    static constexpr std::int32_t kKitCount = 48;
    static constexpr std::uint32_t kKitSize = 8728;
    static constexpr std::uint32_t kKeyBlockSize = 68;
    static constexpr std::int32_t kRowsPerKey = 70;

    // The 8961-row table (built once, on first use).
    static const ParamTableDesc& Table();
    // The kit that initializing a kit produces ("Drumkit00").
    static const std::uint8_t* DefaultRecord();

    void Init(IHostProxy* host, std::uint8_t* firstKit, CGlobalSectionImpl* global,
              const ExpansionBankList* drumSampleBanks);

    // ---- IGlobalArraySection --------------------------------------------------------
    // Clamps kit to 0..47 and key to 0..127 (negative values count as large);
    // tells the instrument only when the pair differs from the last one sent.
    GlobalArraySelection* Select(GlobalArraySelection* out, std::int32_t kit,
                                 std::int32_t key) override;
    GlobalArraySelection GetSelection() override { return GlobalArraySelection{m_kit, m_key}; }
    std::int32_t GetCurrentIndex() override { return m_kit; }
    std::int32_t SelectIndex(std::int32_t kit) override;
    W35807::IBank* GetBank() override { return &m_bank; }
    std::int32_t GetReservedZero() override { return 0; }
    std::uint8_t* GetCurrentEntry() override { return nullptr; }
    std::int32_t GetCurrentStep() override { return 0; }

    void NotifyChanged() { Post(kSectionChanged, 0); }
    // A change the instrument sent (id = key x 256 + code). A change for
    // another kit makes that kit current. Nothing is sent back.
    void ApplyRemoteParamChange(std::int32_t id, std::int32_t kit, std::int32_t value,
                                std::int32_t origin);

    // ---- hooks --------------------------------------------------------------------
    bool FillParamInfo(std::int32_t index, ParamInfo& out) override;
    void SendParam(const ParamInfo& row) override;
    void OnValueChanged(std::int32_t id, std::int32_t origin) override;

private:
    std::uint8_t* CurrentKit() const;
    // The raw field of a key parameter in the current kit.
    std::int32_t KeyField(std::int32_t key, std::int32_t code);
    IStringConverter* SampleConverter(std::int32_t bank);
    void FillLayerRow(std::int32_t key, std::int32_t first, std::int32_t rel, ParamInfo& out);

    std::atomic<std::int32_t> m_kit{0};
    std::atomic<std::int32_t> m_key{0};
    GlobalArraySelection m_lastSent{0, 1};
    CStringConverterEnumMSDSROMMono m_mono;
    CStringConverterEnumMSDSROMStereo m_stereo;
    IStringConverter* m_kitNames = nullptr;
    CBankImpl m_bank;
    std::uint8_t m_keySelector = 0;
    std::uint8_t m_kitSelector = 0;
    const ExpansionBankList* m_drumSampleBanks = nullptr;
    CStringConverterEnumBankList m_bankListConverter;
    CGlobalSectionImpl* m_global = nullptr;
};
