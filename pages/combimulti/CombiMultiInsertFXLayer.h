// The insert effect page of Combination and SEQ mode: the "IFX Routing" pane
// (each insert effect's on switch and type, and the routing graph) over a
// lower tab bar with the timbre (track) routing tab, the effect settings tab
// and one effect edit page per insert effect, kept in step with the types.
//
// The twins differ in section kind (0 combination, 4 multi), ids (SEQ 256
// lower), layouts and page menu. Threads: as the twin base (UI lock, no
// lock of its own).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pageframework/CTabPageLayer.h"
#include "pages/combimulti/CombiMultiLayerBase.h"

class EffectEditLayer;
class QJControlContainer;

// The timbre (track) routing tab: a timbre that plays no drum program shows
// "DKit" greyed in its bus select list.
class CCombiTrackRoutingPageLayer : public CTabPageLayer {
public:
    static constexpr int kTimbres = 16;

    CCombiTrackRoutingPageLayer(W35807::IRemoteSynth* synth, const char* name);

    // Each timbre's flag: true unless its program is found and is not a
    // drum program (an unreadable program number counts as not a drum).
    void UpdateDrumFlags();
    bool GetDrumFlag(int t) const;
    // Whether timbre t's bus select list took its flag.
    bool IsFlagAttached(int t) const;

    // Paints, then hands each bus select list its flag once, then updates.
    void Paint() override;

protected:
    void HandleCurrentSoundChanged(W35807::IRemoteSynth* synth, const SoundRef* sound) override;
    void HandleSoundDataChanged(W35807::IRemoteSynth* synth, std::int32_t kind,
                                const std::uint8_t* data) override;
    void HandleBrowseStateChanged(W35807::IRemoteSynth* synth, bool browsing) override;
    void HandleEvent8(W35807::IRemoteSynth* synth, std::int32_t value) override;
    void HandleSectionChanged(W35807::ISection* section) override;
    void HandleParamValueChanged(W35807::ISection* section, std::int32_t id) override;

private:
    // The first id of timbre t's block in this page's kind; -1 for others.
    int BlockOf(int t);
    void AttachDrumFlags();

    std::array<std::uint8_t, kTimbres> m_drum{};
    std::array<bool, kTimbres> m_attached{};
};

class CombiMultiInsertFXLayerBase : public CombiMultiLayerBase {
public:
    static constexpr int kEffectCount = 5;

    // Open: the routing pane, the tabs, then the twin base's Open.
    bool OnCreate() override;
    bool OnDestroy() override;
    // At once: all five effect pages marked; then the twin base.
    void OnCurrentSoundChanged(W35807::IRemoteSynth* synth, const SoundRef* sound) override;
    // At once: the layer marked dirty; then queued.
    void OnSectionChanged(W35807::ISection* section) override;
    // At once: the type of IFX n marks effect pages n and n + 1 (n < 4) and
    // the layer; then the twin base.
    void OnParamValueChanged(W35807::ISection* section, std::int32_t id) override;

    EffectEditLayer* GetEffectPage(int i) const;
    CCombiTrackRoutingPageLayer* GetRoutingTab() const { return m_routing; }

    // The mode's ids: the first IFX type, on/off, chain, chain destination,
    // output bus, row caption, the routing graph id, the timbre block
    // offset (9 or 8 blocks of 256) and the two tab layouts.
    struct Ids {
        int type, on, chain, chainTo, bus, caption, graph, firstBlock, routingLayout, effectsLayout;
    };
    const Ids& GetIds() const { return m_ids; }

protected:
    CombiMultiInsertFXLayerBase(W35807::IRemoteSynth* synth, int sectionKind, bool groups,
                                const Ids& ids);
    static void AppendMenu(std::vector<PageMenuItem>& items, const PageMenuItem& write,
                           bool combination);

private:
    void CreateRoutingPane();
    void CreateTabs();
    CHfcControl* Place(QJControlContainer* pane, CHfcControl* control, bool bind);
    void MarkEffectPage(int i);

    Ids m_ids;
    std::array<EffectEditLayer*, kEffectCount> m_effects{};
    CCombiTrackRoutingPageLayer* m_routing = nullptr;
};

class CombiInsertFXLayer : public CombiMultiInsertFXLayerBase {
public:
    explicit CombiInsertFXLayer(W35807::IRemoteSynth* synth);
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;
};

class MultiInsertFXLayer : public CombiMultiInsertFXLayerBase {
public:
    explicit MultiInsertFXLayer(W35807::IRemoteSynth* synth);
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;
};
