// One part of a combination (timbre) or of a multi (track): 44 bytes of the
// owner's record with a 61-row table. Beside the framework it keeps a 128-bit
// controller filter from its MIDI filter switches, re-encodes its bus rows on
// the wire, enables rows by its settings and by the kind of program it plays,
// keeps its Solo switch outside the record, and (as the 16th part, which plays
// the drum track) re-fits the owner's drum instrument notes to a new kit.
#pragma once

#include <array>

#include "model/CSectionImplBaseT.h"
#include "model/IControllerFilter.h"

class CRTCSectionImpl;

extern const ParamTableDesc TimbreParamTable;
extern const ParamTableDesc TrackParamTable;

class CTimbreStdSectionImpl : public CSectionImplBaseT<CTimbreStdSectionImpl, W35807::ISection>,
                              public IControllerFilter {
public:
    // Relative ids of the rows the part's rules use.
    enum : std::int32_t {
        kProgram = 0x00,
        kStatus = 0x03,
        kChannel = 0x04,
        kBankMsb = 0x05,
        kBankLsb = 0x06,
        kTime = 0x0F,
        kBaseNote = 0x10,
        kNoteSwitch = 0x11,
        kTimes = 0x12,
        kFirstFilter = 0x14,
        kLastFilter = 0x20,
        kSolo = 0x22,
        kBusSelect = 0x2B,
        kBusControl = 0x2C,
        kSend1 = 0x2D,
        kSend2 = 0x2E,
        kFirstKitBus = 0x2F,
        kLastKitBus = 0x33,
    };

    CTimbreStdSectionImpl() = default;
    ~CTimbreStdSectionImpl() override = default;

    void Init(IHostProxy* host, const ParamTableDesc* table, std::int32_t modeCode,
              std::int32_t idBase, std::uint8_t* buffer, std::uint32_t size,
              const std::uint8_t* defaultBlock, W35807::ISection* progEdit,
              CRTCSectionImpl* realtimeControl, std::int32_t index);

    // The Solo switch lives in the section; ClearSolo drops it silently.
    std::uint8_t GetSolo();
    void ClearSolo();

    // Notification 1 and the controller filter recomputed; the owner runs it
    // from its own refresh.
    void RefreshPart();

    // Whether a control change received for this part is applied: the
    // filter's bit for controllers 0 to 95, false above.
    bool IsControllerEnabled(std::int32_t controller);
    bool AcceptsController(int controller) override { return IsControllerEnabled(controller); }

    // Recomputes the controller filter from the filter switches and the
    // controllers that the owner's switches and the global pedal and switch
    // assignments stand for.
    void PackFilterBits(std::int32_t id);

    // A change received from the instrument: decoded, stored raw, hooks run,
    // nothing sent back.
    void ApplyRemoteParamChange(std::int32_t id, std::int32_t value, std::int32_t origin);

    std::int32_t GetIndex() const { return m_index; }
    const std::array<std::uint32_t, 4>& FilterMask() const { return m_filterMask; }

    // ISection
    std::int32_t GetValue(std::int32_t id) override;
    std::int32_t SetValueEx(std::int32_t id, std::int32_t value, std::uint32_t flags,
                            std::int32_t origin) override;

    // The part's own operations; the combination timbre and the multi track
    // differ where they override.
    virtual std::int32_t GetFixedController(std::int32_t index);
    virtual std::int32_t GetSwitchController(std::int32_t which) = 0;
    virtual std::int32_t GetGlobalController(std::int32_t globalId);
    virtual std::int32_t GetFirstPartIdBase() = 0;
    virtual void NotifyOwnerParam(std::int32_t id);
    virtual void OnProgramChanged(std::int32_t id, std::int32_t newValue, std::int32_t oldValue,
                                  std::int32_t origin);
    void OnValueChanged(std::int32_t id, std::int32_t origin) override;
    virtual bool AdjustParamInfo(std::int32_t index, ParamInfo& out);

    // Hooks of the framework.
    bool FillParamInfo(std::int32_t index, ParamInfo& out) override {
        return AdjustParamInfo(index, out);
    }
    void SendParam(const ParamInfo& row) override;

protected:
    // What the owner is: the sound section that holds this part, the
    // synthesizer mode it serves (0 combination, 4 multi), its drum track
    // switch and its first drum note row.
    virtual W35807::ISoundSection* Owner() = 0;
    virtual std::int32_t OwnerMode() = 0;
    virtual std::int32_t DrumTrackSwitchId() = 0;
    virtual std::int32_t FirstDrumNoteId() = 0;
    // The status at which the bank-select rows are used ("EX2").
    virtual std::int32_t Ex2Status() = 0;

    // Posts notification 2 for one of this part's ids.
    void NotifyParam(std::int32_t id) { Post(kParamInfoChanged, static_cast<std::uint32_t>(id)); }
    // The controller an owner's or global assignment row stands for.
    std::int32_t ControllerOfAssignment(W35807::ISection* section, std::int32_t id);
    // The stored value of a row of this part, as the rules read it.
    std::int32_t StoredValue(std::int32_t relativeId) {
        return CSectionImplBaseT::GetValue(IdBase() + relativeId);
    }
    // Whether the part's program row refers to a drum program.
    bool PlaysDrumProgram();
    void AdjustKitBusRow(std::int32_t p, ParamInfo& out);

    std::int32_t m_index = 0;
    W35807::ISection* m_progEdit = nullptr;
    CRTCSectionImpl* m_realtimeControl = nullptr;
    std::array<std::uint32_t, 4> m_filterMask{};
    std::uint8_t m_solo = 0;
};
