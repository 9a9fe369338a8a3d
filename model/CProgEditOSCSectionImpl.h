// The oscillator part of the current program (record bytes 1288 to 2139): the
// program kind, voice settings, both oscillators with their four multisample
// zones, pitch, filters, amplifiers, envelopes, LFOs, mixers and key tracking,
// and the drum kit number of a drum program. Edits are transmitted with mode
// byte 3; the section also keeps the program play section's dependent rows
// up to date.
#pragma once

#include <atomic>
#include <memory>

#include "model/CSectionImplBaseT.h"

class CStringConverterEnumMSDSROMMono;
class CStringConverterEnumMSDSROMStereo;
class CStringConverterEnumBankList;
class ExpansionBankList;

class CProgEditOSCSectionImpl
    : public CSectionImplBaseT<CProgEditOSCSectionImpl, W35807::ISection> {
public:
    // Where the oscillator part starts in the program record, and its size.
    static constexpr std::uint32_t kOffset = 1288;
    static constexpr std::uint32_t kSize = 852;
    // The drum kit number row (the first zone's multisample number).
    static constexpr std::int32_t kDrumKitId = 0x0302;

    CProgEditOSCSectionImpl();
    ~CProgEditOSCSectionImpl() override;

    // Binds the section over the current program of the image. initProg is the
    // default program record (null: the rows' own defaults).
    void Bind(IHostProxy* host, std::int32_t modeCode, W35807::ISection* progPlay,
              std::uint8_t* image, ExpansionBankList* banks,
              const std::uint8_t* initProg = nullptr);
    void InitAlt(IHostProxy* host, std::int32_t modeCode, std::uint8_t* record);
    // Follows a new program kind: the table is bound again when it changed.
    void Init(std::int32_t kind);
    // A change received from the instrument (never sent back).
    void ApplyRemoteParamChange(std::int32_t id, std::int32_t value, std::int32_t flags);
    // Notification 2 for an id.
    void NotifyParam(std::int32_t id);

    // ISection
    bool GetParamInfoByIndex(std::int32_t index, ParamInfo& out) override;
    std::int32_t GetProgramKind() override;

    // Hooks (a bulk Write ends in Refresh: the kind is read again, notification 1)
    virtual bool AdjustParamInfo(std::int32_t index, ParamInfo& out);
    void SendParam(const ParamInfo& row) override;
    void OnValueChanged(std::int32_t id, std::int32_t origin) override;
    void Refresh(const ModeChange* change) override;

    static const ParamTableDesc kTable;

private:
    void ApplySampleSelector(ParamInfo& out);
    void AdjustStartOffset(ParamInfo& out);
    void AdjustReverse(ParamInfo& out);
    void AdjustRow(ParamInfo& out);
    std::int32_t OscillatorMode();

    std::uint8_t* m_record = nullptr;
    std::unique_ptr<CStringConverterEnumMSDSROMMono> m_monoConverter;
    std::unique_ptr<CStringConverterEnumMSDSROMStereo> m_stereoConverter;
    IStringConverter* m_drumKitConverter = nullptr; // the synthesizer's, not owned
    W35807::ISection* m_progPlay = nullptr;
    // Written by whichever thread applies a mode change or a refresh.
    std::atomic<std::int32_t> m_lastMode{0};
    ExpansionBankList* m_banks = nullptr;
    std::unique_ptr<CStringConverterEnumBankList> m_bankConverter;
    const std::uint8_t* m_initProg = nullptr;
};
