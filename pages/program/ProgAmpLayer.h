// The Program-mode amp page. Across the top, built in code: for each
// oscillator its level, pan and pan modulation (the first oscillator also
// "Use Drum Kit Setting") and its amp envelope as a draggable graph; below,
// the lower tab bar with four layout-built tab pages (keyboard tracking with
// amp modulation, and the amp envelope in numbers, of each oscillator).
//
// Rules: the second oscillator's level, pan and envelope graph are usable in
// Double mode only; each oscillator's amp keyboard-track break keys stay in
// the order low <= center <= high, corrected at once inside the change's
// notification.
//
// Threads: everything runs on the UI thread under the UI lock.
#pragma once

#include <cstdint>

#include "pages/program/ProgEditLayer.h"

class QJControlCreater;

class ProgAmpLayer : public ProgEditLayer {
public:
    static constexpr int kLevelId = 0xC00;
    static constexpr int kPanId = 0xF00;
    static constexpr int kPanAmsSourceId = 0xF01;
    static constexpr int kPanAmsIntensityId = 0xF02;
    static constexpr int kUseDrumKitId = 0xF05;      // first oscillator only
    static constexpr int kBreakKeyLowId = 0xE00;     // low, center, high (+ kOsc2Offset)
    static constexpr int kEnvelopeGraphId = 0x19200; // + oscillator
    static constexpr int kAmsSourceSelector = 14;
    static constexpr int kTabKeys[4] = {1064, 1065, 1066, 1067};

    explicit ProgAmpLayer(W35807::IRemoteSynth* synth);
    ~ProgAmpLayer() override;

    // Open: panes, tab pages, the enable rule, a forced refresh of every
    // bound control, then the base's Open.
    bool OnCreate() override;
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;
    // The second oscillator's envelope graph, level and pan enabled in
    // Double mode only; controls that are missing are skipped.
    void UpdateEnableStates() override;
    // A forced refresh sets the enabled state from the model's flags; the
    // rule is applied again for the controls it governs.
    void UpdateCustomControl(CHfcControl* control, W35807::ISection* section, int paramId) override;

    // The queued event first, then the break-key order for the six keys.
    void OnParamValueChanged(W35807::ISection* section, std::int32_t id) override;
    // Pulls a break key that left the order back to its neighbour's value,
    // written only when it differs (so the write's own notification writes
    // nothing).
    void EnforceKeyOrder(int id, int value);

protected:
    void CreateAmpPanes();
    void CreateOSC1AmpEGGraph(int x, int y, QJControlCreater& creater);
    void CreateOSC2AmpEGGraph(int x, int y, QJControlCreater& creater);
    void CreateTabs();

private:
    void CreateAmpEGGraph(int oscillator, int x, int y, QJControlCreater& creater);
    bool IsRuleControl(int id) const;
    void ApplyRule(int id, bool doubleMode);
};
