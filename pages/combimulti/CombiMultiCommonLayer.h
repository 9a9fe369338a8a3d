// The Common pages of Combination mode (CombiCommonLayer) and SEQ mode
// (MultiCommonLayer): which arpeggiator each timbre (track) uses, whether
// arpeggiators A and B run, both arpeggiators' scan zones as bars over a
// keyboard and a velocity scale, and one lower tab per arpeggiator's setup.
// A zone's bottom never passes its top: an edit that would is stopped at
// the other edge.
//
// Threads: every handler runs on the window thread or the idle step, both
// under the UI lock (see CombiMultiLayerBase).
#pragma once

#include <array>
#include <vector>

#include "pages/combimulti/CombiMultiLayerBase.h"

class QJControlContainer;
class QJControlCreater;
class W62ZoneSlopeBar;

class CombiMultiCommonLayer : public CombiMultiLayerBase {
public:
    // Roles of GetParamId: 0 arpeggiator assignment of a timbre, 1 run
    // switch of an arpeggiator, 31..38 the scan zones (top key A, bottom
    // key A, top key B, bottom key B, then the velocities alike).
    static constexpr int kAssignRole = 0;
    static constexpr int kRunRole = 1;
    static constexpr int kFirstZoneRole = 31;
    static constexpr int kLastZoneRole = 38;
    // The zone bars' ids: the low four bits are the bar number.
    static constexpr int kZoneBarId = 0x51000;

    // -1 for any other role.
    virtual int GetParamId(int role, int unused, int index) = 0;

    void DrawOverlay(CHfcDrawContext* context) override;
    void UpdateCustomControl(CHfcControl* control, W35807::ISection* section, int paramId) override;
    void OnControlValueChanged(CHfcControl* control, int value) override;
    void OnControlTextCommitted(CHfcControl* control, void* payload) override;

    void BuildArpAssignPane();
    void BuildScanZonePane();
    void BuildArpTabs();
    // Stores a scan-zone value, a bottom at most its top's value and a top
    // at least its bottom's; other ids are ignored.
    void SetScanZoneValue(int paramId, int value);

    // Bar k: 0 A keys, 1 B keys, 2 A velocities, 3 B velocities.
    W62ZoneSlopeBar* ZoneBar(int k) const { return k >= 0 && k < 4 ? m_zoneBars[k] : nullptr; }

protected:
    CombiMultiCommonLayer(W35807::IRemoteSynth* synth, int sectionKind);
    virtual const int* ArpTabLayouts() const = 0;
    // The zone role (31..38) of a parameter id; 0 for none.
    int ZoneRoleOf(int paramId);
    void ClearZoneBars() { m_zoneBars.fill(nullptr); }

private:
    QJControlContainer* MakePane(const char* image, int x, int y, int w, int h);
    void BindPlaced(CHfcControl* control, QJControlContainer* pane);

    std::array<W62ZoneSlopeBar*, 4> m_zoneBars{};
};

class CombiCommonLayer : public CombiMultiCommonLayer {
public:
    explicit CombiCommonLayer(W35807::IRemoteSynth* synth);
    int GetParamId(int role, int unused, int index) override;
    bool OnCreate() override;
    bool OnDestroy() override;
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;

protected:
    const int* ArpTabLayouts() const override;
};

// Listens to the multi section itself and never selects a pane from the
// current track: its notifications only re-apply the enable rules before
// the edit page's own handling.
class MultiCommonLayer : public CombiMultiCommonLayer {
public:
    explicit MultiCommonLayer(W35807::IRemoteSynth* synth);
    ~MultiCommonLayer() override;
    int GetParamId(int role, int unused, int index) override;
    bool OnCreate() override;
    bool OnDestroy() override;
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;

    void OnConnectionChanged(W35807::IRemoteSynth* synth, bool connected, bool attempted) override;
    void OnCurrentSoundChanged(W35807::IRemoteSynth* synth, const SoundRef* sound) override;
    void OnDataChanged(W35807::IRemoteSynth* synth, std::int32_t kind,
                       const SoundRef* item) override;
    void OnParamValueChanged(W35807::ISection* section, std::int32_t id) override;

protected:
    const int* ArpTabLayouts() const override;

private:
    bool m_sinkAdded = false;
};
