// The Program-mode LFO page. Across the top, a preview graph of each of the
// program's five LFOs (LFO1 and LFO2 of each oscillator, the common LFO);
// below, the lower tab bar with a layout-built tab page per LFO.
//
// The graphs follow their LFO's waveform, shape and start phase. Changes are
// collected per graph from the queued notifications and drawn on the next
// idle step, once however many arrived, re-reading only what changed. The
// second oscillator's graphs are usable unless the oscillator mode is Single
// or Drums.
//
// Threads: the handlers and the idle step run on the editor's idle thread
// (under the UI lock, where the records are read and written); Open and
// Close on the window thread.
#pragma once

#include <cstdint>

#include "pages/program/ProgEditLayer.h"

class CHfcCtrlLFOGraph;
class QJControlCreater;

// What one graph must re-read on the next idle step; -1: nothing.
struct LfoGraphRefresh {
    int waveformId = -1;
    int shapeId = -1;
    int phaseId = -1;
    bool pending = false;
};

class ProgLFOsLayer : public ProgEditLayer {
public:
    static constexpr int kSlotCount = 5;
    // Per slot: OSC1 LFO1, OSC1 LFO2, OSC2 LFO1, OSC2 LFO2, common LFO.
    static constexpr int kWaveformIds[kSlotCount] = {0x400, 0x500, 0x1400, 0x1500, 0x200};
    static constexpr int kPhaseIds[kSlotCount] = {0x404, 0x504, 0x1404, 0x1504, 0x203};
    static constexpr int kShapeIds[kSlotCount] = {0x405, 0x505, 0x1405, 0x1505, 0x204};
    static constexpr int kTabKeys[kSlotCount] = {1056, 1057, 1058, 1059, 1060};
    static constexpr int kWaveformSelector = 13;

    explicit ProgLFOsLayer(W35807::IRemoteSynth* synth);
    ~ProgLFOsLayer() override;

    // Open: panes, graphs and tab pages, the enable rule, the base's Open.
    bool OnCreate() override;
    // Close: deletes the graphs, then the base's Close.
    bool OnDestroy() override;
    // Draws the pending graphs, then the tab page's idle step.
    void Idle(int elapsedMs) override;
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;
    // The second oscillator's graphs enabled unless the mode is 0 or 2.
    void UpdateEnableStates() override;

    void HandleBrowseStateChanged(W35807::IRemoteSynth* synth, bool browsing) override;
    void HandleSectionChanged(W35807::ISection* section) override;
    void HandleParamValueChanged(W35807::ISection* section, std::int32_t id) override;

    CHfcCtrlLFOGraph* GetGraph(int slot) const;
    const LfoGraphRefresh& GetRecord(int slot) const { return m_records[slot]; }

protected:
    void CreateLFOPanes();
    void CreateTabs();
    // Brings one graph up to date from the record's ids and the section's
    // current values.
    virtual void RefreshGraph(int slot, const LfoGraphRefresh& record, W35807::ISection* section);

private:
    void MarkAllPending();

    CHfcCtrlLFOGraph* m_graphs[kSlotCount] = {};
    LfoGraphRefresh m_records[kSlotCount];
};
