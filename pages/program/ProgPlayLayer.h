// The Program play page: an overview of the whole current program in small
// framed panes (oscillator mode, drum track, pitch envelope, multisample
// slots, filters with their routing, filter and amp envelopes, LFOs, AMS
// mixers, arpeggiator, effects) over a lower tab bar with the mixer and the
// automation tab. A click on a pane takes the user to the Program edit page
// and lower tab that edit that part of the sound.
//
// The page's own section is the program (kind 2); the overview's oscillator,
// filter, envelope, LFO and AMS controls show the program edit section
// (kind 3). The graphs, the mode switch, the OSC2 enable states and the
// filter-type images are recomputed from the model at every show and at
// every current-sound, data, browse and section event.
//
// Threads: the window thread (Open, Show, clicks) and the idle thread (the
// queued handlers), both under the UI lock; no lock of its own.
#pragma once

#include <array>
#include <vector>

#include "pageframework/CTabPageLayer.h"
#include "pageframework/EditTabPageLayerBase.h"

class QJControlContainer;
class QJControlCreater;

// The mixer tab (layout 1035). It also observes the program edit section's
// part that holds the oscillator mode from Open to Close.
class CProgPlayMixerTabPageLayer : public CTabPageLayer {
public:
    CProgPlayMixerTabPageLayer(W35807::IRemoteSynth* synth, const char* name);
    bool OnCreate() override;
    bool OnDestroy() override;

    // The section observed besides the bound controls' ones; null when none.
    W35807::ISection* ObservedSection() const { return m_observed; }

private:
    W35807::ISection* FindModeSection();
    W35807::ISection* m_observed = nullptr;
};

class ProgPlayLayer : public EditTabPageLayerBase {
public:
    static constexpr int kModeSwitchId = 0x500000;
    static constexpr int kPitchGraphId = 0x500001;
    static constexpr int kFilterGraphId = 80193;   // + 15 osc + filter
    static constexpr int kFilterEgGraphId = 80195; // + 15 osc
    static constexpr int kAmpEgGraphId = 80196;    // + 15 osc
    static constexpr int kPaneCount = 23;

    // A pane click's destination; page -1 when the point maps to nothing.
    struct Target {
        int page = -1;
        int tab = -1;
    };

    explicit ProgPlayLayer(W35807::IRemoteSynth* synth);

    // Open: overview, arpeggiator and effect panes, tabs, the overview's
    // unbound parts, then the tab page's Open.
    bool OnCreate() override;
    bool Show(bool now) override;
    // Releases the key focus; in program play mode a click on a pane selects
    // the edit page and tab that edit it. Always handled.
    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;

    // The program id of an effect pane role: 0 insert type, 1 master type,
    // 2 insert on/off, 3 master on/off; -1 for any other role.
    virtual int GetParamId(int role, int index);

    // Recomputes the overview's unbound parts from the model.
    void UpdateOverview();
    // Where a click at a layer point leads, whatever the instrument's mode.
    Target TargetAt(int x, int y) const;

    // The pane with that id; null before Open.
    QJControlContainer* GetPane(int paneId) const;

protected:
    void HandleCurrentSoundChanged(W35807::IRemoteSynth* synth, const SoundRef* sound) override;
    void HandleSoundDataChanged(W35807::IRemoteSynth* synth, std::int32_t kind,
                                const std::uint8_t* data) override;
    void HandleBrowseStateChanged(W35807::IRemoteSynth* synth, bool browsing) override;
    void HandleSectionChanged(W35807::ISection* section) override;

private:
    void CreateOverview();
    void CreateArpPane();
    void CreateFxPane();
    void CreateTabs();

    QJControlContainer* AddPane(int paneId, const char* image, int x, int y, int w, int h);
    // Adds a made control to the page (listed in the pane when asked), shows
    // it and, with a kind, binds and refreshes it. Null when not created.
    CHfcControl* Put(QJControlContainer* pane, CHfcControl* control, bool listed, int kind = -1);
    void Text(QJControlContainer* pane, QJControlCreater& creater, int x, int y, int w,
              const char* text);

    int Edit(int id);
    void SetEnvelope(int graphId, const int (&levels)[6], const int (&times)[6], int levelScale,
                     int levelOffset, int idOffset);
    void UpdateFilterGraphs(int mode);
    void PlaceFilterTypes();

    std::vector<QJControlContainer*> m_panes; // in build order
    std::array<QJControlContainer*, 2> m_filterPanes{};
};
