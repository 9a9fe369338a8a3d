// The Program-mode pitch page. Across the top, built in code: for each
// oscillator the four multisample slots (on/off switch, bank, multisample
// selector) and the pitch envelope as a draggable graph; below, the lower tab
// bar with five layout-built tab pages (multisample setup and pitch of the
// first oscillator, the same of the second, the pitch envelope in numbers).
//
// The multisample selectors open the drum kit browser while the oscillator
// mode is Drums and the multisample browser otherwise; the page sets their
// kind again whenever its enable rules run, so a later mode change is
// followed.
//
// Threads: everything runs on the UI thread under the UI lock.
#pragma once

#include "pages/program/ProgEditLayer.h"

class QJControlCreater;
class QJSoundSelector;

class ProgPitchLayer : public ProgEditLayer {
public:
    static constexpr int kSlotSwitchId = 0x300; // + 6 x slot (+ kOsc2Offset)
    static constexpr int kSlotBankId = 0x301;
    static constexpr int kSlotSampleId = 0x302;
    static constexpr int kSlotStride = 6;
    static constexpr int kSlotCount = 4;
    static constexpr int kEnvelopeGraphId = 0x10000;
    static constexpr int kDrumKitSelector = 0;     // selector kind in Drums mode
    static constexpr int kMultisampleSelector = 3; // selector kind otherwise
    static constexpr int kTabKeys[5] = {1043, 1045, 1044, 1046, 1047};

    explicit ProgPitchLayer(W35807::IRemoteSynth* synth);
    ~ProgPitchLayer() override;

    // Open: panes, tab pages, the enable rules, a forced refresh of every
    // bound control, then the base's Open.
    bool OnCreate() override;
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;
    // Gives the eight multisample selectors the kind of the current
    // oscillator mode.
    void UpdateEnableStates() override;

    // The selector kind for an oscillator mode: drum kit in Drums, else
    // multisample (also without a section, mode -1).
    static int SelectorKindForMode(int mode);

protected:
    void CreateOscillatorPanes();
    void CreatePitchEGGraph(int x, int y, QJControlCreater& creater);
    void CreateTabs();
};
