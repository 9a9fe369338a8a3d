// The drum track page of Combination and SEQ mode: the drum pattern with
// its shift and MIDI channels, the trigger mode with sync and latch, and the
// keyboard and velocity zone that triggers the pattern, as edit fields and
// as two zone bars. The bars are usable only while the trigger mode waits
// for the keyboard, and the page never stores a bottom above its top.
//
// The twins differ in section kind (0 combination, 4 multi), ids, the
// multi's "MIDI In Ch." row, the page menu and how the multi page observes
// its section. Threads: as the twin base (UI lock, no lock of its own).
#pragma once

#include <array>
#include <vector>

#include "pages/combimulti/CombiMultiLayerBase.h"

class W62ZoneSlopeBar;

class CombiMultiDrTrackLayer : public CombiMultiLayerBase {
public:
    static constexpr int kKeyBarId = 0x52000;
    static constexpr int kVelocityBarId = 0x52001;

    bool OnCreate() override;
    void DrawOverlay(CHfcDrawContext* context) override;
    // Places a zone bar's edge when one of the zone parameters refreshes.
    void UpdateCustomControl(CHfcControl* control, W35807::ISection* section, int paramId) override;
    // Both zone bars enabled only while the trigger mode is not 0.
    void UpdateEnableStates() override;

    void OnControlValueChanged(CHfcControl* control, int value) override;
    // A zone bar's dragged edge or a zone edit field's text is stored
    // through SetZoneValue; other controls write their parameter.
    void OnControlTextCommitted(CHfcControl* control, void* payload) override;

    void OnConnectionChanged(W35807::IRemoteSynth* synth, bool connected, bool attempted) override;
    void OnCurrentSoundChanged(W35807::IRemoteSynth* synth, const SoundRef* sound) override;
    void OnDataChanged(W35807::IRemoteSynth* synth, std::int32_t kind,
                       const SoundRef* item) override;

    // Role -> id: 0 top key, 1 bottom key, 2 top velocity, 3 bottom
    // velocity, 4 pattern bank, 5 pattern number, 6 shift, 7 MIDI input
    // channel (multi only), 8 MIDI output channel, 9 trigger mode, 10 sync,
    // 11 latch; -1 otherwise.
    virtual int GetParamId(int role) = 0;

    // Stores a zone parameter, a bottom no higher than its top and a top no
    // lower than its bottom; other ids are ignored.
    void SetZoneValue(int paramId, int value);
    W62ZoneSlopeBar* GetZoneBar(int k) const;

protected:
    CombiMultiDrTrackLayer(W35807::IRemoteSynth* synth, int sectionKind);
    void BuildDrumTrackPane();
    // The zone role (0 to 3) of a parameter id; -1 for none.
    int ZoneRole(int paramId);

private:
    CHfcControl* Bind(CHfcControl* control, int role);
    std::array<W62ZoneSlopeBar*, 2> m_bars{};
};

class CombiDrTrackLayer : public CombiMultiDrTrackLayer {
public:
    explicit CombiDrTrackLayer(W35807::IRemoteSynth* synth);
    int GetParamId(int role) override;
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;
    void OnParamValueChanged(W35807::ISection* section, std::int32_t id) override;
};

class MultiDrTrackLayer : public CombiMultiDrTrackLayer {
public:
    explicit MultiDrTrackLayer(W35807::IRemoteSynth* synth);
    int GetParamId(int role) override;
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;
    // Open: the pane, the page's sink on the multi section, the tab page's
    // Open. Close: the sink off again, the tab page's Close.
    bool OnCreate() override;
    bool OnDestroy() override;
    // Queued, then the enable rule at once.
    void OnParamValueChanged(W35807::ISection* section, std::int32_t id) override;

private:
    bool m_sinkAdded = false;
};
