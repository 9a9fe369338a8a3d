// The instrument's eight real-time control knobs (ids 0x8000 to 0x8007), kept in
// step with control changes both ways: a knob written here is sent as a control
// change on the current channel; a control change from or to the instrument
// updates the knob and the timbre or track parameters it addresses.
#pragma once

#include <array>

#include "model/CSectionImplBaseT.h"

class CRTCSectionImpl : public CSectionImplBaseT<CRTCSectionImpl, W35807::ISection> {
public:
    static constexpr std::int32_t kFirstKnob = 0x8000;
    static constexpr int kKnobCount = 8;
    static constexpr std::size_t kStateSize = 128;
    // Controller of each knob.
    static const std::uint8_t kKnobControllers[kKnobCount];

    void Init(IHostProxy* host, W35807::ISection* progPlay, W35807::ISection* progEdit,
              W35807::ISection* combi, W35807::ISection* multi, W35807::ISection* global);

    std::int32_t SetValueEx(std::int32_t id, std::int32_t value, std::uint32_t flags,
                            std::int32_t origin) override;
    std::string SetValueTextEx(std::int32_t id, const char* text, std::uint32_t flags,
                               std::int32_t origin) override;

    // The refresh hook: notification 1, then the mode-family knob reset.
    virtual void OnModeChanged(const ModeChange* change);
    // A control change received from the instrument or sent to it. Called on the
    // thread that receives or sends it.
    virtual void OnControlChange(std::uint8_t status, std::uint8_t controller, std::uint8_t value,
                                 std::int32_t origin);
    virtual void Reserved() {}
    virtual W35807::ISection* GetKnobOwnerSection(std::int32_t knob, std::int32_t* id);
    // The change hook: notification 3, and for a knob with origin 1 the report
    // to the host as automation.
    virtual void ForwardKnobChange(std::int32_t id, std::int32_t origin);
    virtual bool GetKnobParamInfo(std::int32_t index, ParamInfo& out);
    virtual bool GetKnobState(std::uint8_t* out);
    virtual bool SetKnobState(const std::uint8_t* state, std::uint32_t flags);
    virtual bool ResetKnobs();
    virtual std::int32_t GetControllerResetValue(std::int32_t controller);

    // The five-slot rule of controller 8 in combinations and songs.
    void ApplyControlChange(std::uint8_t status, std::uint8_t value, W35807::ISection* section,
                            std::int32_t base, std::int32_t firstChannelId, std::int32_t firstTargetId);

    // Hooks of the framework, routed to the operations above.
    bool FillParamInfo(std::int32_t index, ParamInfo& out) override;
    void OnValueChanged(std::int32_t id, std::int32_t origin) override { ForwardKnobChange(id, origin); }
    void Refresh(const ModeChange* change) override { OnModeChanged(change); }

    // The global section given to Init (the owner of ids with bit 31 set).
    W35807::ISection* GetGlobalSection() const { return m_global; }

    // The current channel: the current track's in sequencer mode, else the global channel.
    std::int32_t CurrentChannel();

    // The sound mode remembered across mode changes (process-wide); 255 before the first.
    static std::uint8_t RememberedMode();
    static void ResetRememberedMode();

    static const ParamTableDesc kTable;

private:
    static bool IsKnob(std::int32_t id) { return id >= kFirstKnob && id < kFirstKnob + kKnobCount; }
    std::int32_t GlobalChannel();
    void ApplyToParts(std::uint8_t channel, std::uint8_t controller, std::uint8_t value, std::int32_t origin,
                      bool combination);

    W35807::ISection* m_progPlay = nullptr;
    W35807::ISection* m_progEdit = nullptr;
    W35807::ISection* m_combi = nullptr;
    W35807::ISection* m_multi = nullptr;
    W35807::ISection* m_global = nullptr;
    IHostProxy* m_synthHost = nullptr;
    std::array<std::uint8_t, kKnobCount> m_knobs{};
    // Read and written under the memory image lock: control changes reach it
    // from the MIDI threads while the UI thread saves and restores it.
    std::array<std::uint8_t, kStateSize> m_state{};
};
