// The Program-mode page of the insert effects: the "IFX Routing" pane (the
// five effects' on switches and effect selectors over the routing diagram),
// the "BUS / SEND" pane (the oscillators' bus, effect control bus and sends
// to the master effects), and a lower tab bar with the chain, pan, bus and
// send settings and one effect edit page per insert effect.
//
// Binds to the program section (kind 2); the four sends bind to the program
// edit section (kind 3). The immediate observer operations run on the UI
// thread, the queued handlers on the idle thread; the page takes no lock of
// its own (marking an effect page takes that page's lock).
#pragma once

#include <array>
#include <vector>

#include "pageframework/EditTabPageLayerBase.h"

class CQWCtrlFxRoutingGraph;
class EffectEditLayer;
class QJControlContainer;
class QJControlCreater;

class ProgInsertFXLayer : public EditTabPageLayerBase {
public:
    static constexpr int kEffectCount = 5;
    static constexpr int kRoutingGraphId = 84016;

    // busControls: whether the bus row of the BUS / SEND pane is built and
    // the sends follow the bus rule (the root screen passes true).
    ProgInsertFXLayer(W35807::IRemoteSynth* synth, bool busControls);

    // Open: the two panes, the lower tab bar, then the tab page's own Open.
    bool OnCreate() override;
    bool Show(bool now) override;
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;
    // Enables the four sends by the oscillators' bus, the drum kit setting
    // and the oscillator mode; nothing without bus controls.
    virtual void UpdateBusControls();

    // Close: forgets the controls and effect pages it is about to lose, then
    // closes as a tab page.
    bool OnDestroy() override;

    // At once: every effect page is marked, then the event is queued.
    void OnCurrentSoundChanged(W35807::IRemoteSynth* synth, const SoundRef* sound) override;
    // At once: the bus rule, the marks an effect type change calls for, then
    // the event is queued.
    void OnParamValueChanged(W35807::ISection* section, std::int32_t id) override;
    void HandleSectionChanged(W35807::ISection* section) override;

    // The page menu of the Program effect pages: write, the page's copy and
    // swap commands, then load, save, import, export and the transfers.
    static void AppendEffectPageMenu(W35807::IRemoteSynth* synth, int copyId, int swapId,
                                     std::vector<PageMenuItem>& items);

    // Effect page k (IFX1 to IFX5); null before the tabs exist.
    EffectEditLayer* GetEffectPage(int k) const;
    CTabPageLayer* GetSettingsPage() const { return m_settings; }
    CQWCtrlFxRoutingGraph* GetRoutingGraph() const { return m_graph; }

private:
    void BuildRoutingPane();
    void BuildBusSendPane();
    void CreateTabs();
    // Adds, shows and listens to the control; binds it (refreshed with force)
    // when kind is not -1. Null or uncreated controls are dropped.
    CHfcControl* Place(QJControlContainer* pane, CHfcControl* control, int kind);
    void MarkEffectPage(int k);

    bool m_busControls;
    std::array<EffectEditLayer*, kEffectCount> m_effects{};
    // The four sends in the order of the bus rule (3843, 3844, 7939, 7940).
    // Kept here because the rule runs inside the section's notification,
    // where the control map's lock may not be taken (it comes before the
    // sections' locks).
    std::array<CHfcControl*, 4> m_sends{};
    CTabPageLayer* m_settings = nullptr;
    CQWCtrlFxRoutingGraph* m_graph = nullptr;
};
