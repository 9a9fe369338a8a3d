// The Play pages of Combination mode (CombiPlayLayer) and SEQ mode
// (MultiPlayLayer). The upper half is a read-only overview built in code: a
// mixer of the sixteen timbres (tracks) with MIDI flashes, program
// selectors, pan and volume, two arpeggiator summaries and an effect
// summary. The overview controls follow the model but edit nothing; a click
// on a summary pane jumps to the page that edits it. The lower half holds
// three layout-built tabs: the full mixer, the arpeggiators, and audio
// input, controllers and the automation knobs.
//
// The two pages differ only in the values of one table (PlayPageTwin); the
// builders and handlers exist once, driven by it, so the twins cannot drift.
//
// Threads: every handler runs on the window thread or the idle step, both
// under the UI lock (see CombiMultiLayerBase).
#pragma once

#include <vector>

#include "pages/combimulti/CombiMultiLayerBase.h"

class QJControlContainer;

// What tells the Combination Play page from the SEQ Play page.
struct PlayPageTwin {
    int sectionKind;
    bool timbreGroups; // SEQ: the mixer rows are framed and grouped
    int tabLayouts[3]; // mixer, arpeggiator, audio/controllers/automation
    const char* tabImage;
    int synthMode;  // the instrument mode in which a summary click jumps
    int targetMode; // the mode page the jump selects
    int ex2Status;  // the timbre status value "EX2"
    int stepSeqSwitch;
    int firstBlock; // timbre 0's parameter block
    int arpBlock;   // arpeggiator A's block; B follows
    int ifxType, mfxType, ifxSwitch, mfxSwitch;
};

class CombiMultiPlayLayer : public CombiMultiLayerBase {
public:
    // Container types of the summary panes; mixer rows have none.
    static constexpr int kArpAType = 0;
    static constexpr int kArpBType = 1;
    static constexpr int kFxType = 2;
    // Mode pages the summary panes jump to.
    static constexpr int kCommonPage = 4;
    static constexpr int kInsertFxPage = 6;
    static constexpr int kMasterFxPage = 7;
    static constexpr int kArpTab = 1;

    // Parameter id of a role: 0 program, 1 pan, 2 volume of timbre index,
    // 3 type of insert effect index, 4 type of master effect index, 5 and 6
    // their on/off switches; -1 for any other role.
    virtual int GetParamId(int role, int index);

    bool OnCreate() override;
    // A click that hit no control: the key focus is released, the click is
    // consumed, and in the page's own instrument mode a summary pane jumps.
    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    // A timbre program above 127 is brought back to 127 while the timbre
    // plays an EX2 program, then the bound controls are refreshed.
    void HandleParamValueChanged(W35807::ISection* section, std::int32_t id) override;
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;

    // The mode page and lower tab a click at (x, y) leads to; false when it
    // leads nowhere (whatever the instrument's mode).
    bool JumpTarget(int x, int y, int& pageIndex, int& subPage) const;
    const PlayPageTwin& Twin() const { return m_twin; }

protected:
    CombiMultiPlayLayer(W35807::IRemoteSynth* synth, const PlayPageTwin& twin);

private:
    void CreateMixerPane();
    void CreateArpOverview();
    void CreateFxOverview();
    void CreateTabs();
    QJControlContainer* MakePane(const char* image, int x, int y, int w, int h, int type);
    // Added, shown, bound to the role's id and refreshed; the page is not
    // its listener.
    void AddBound(CHfcControl* control, QJControlContainer* pane, int id);
    void EnforceEx2Limit(std::int32_t id);

    const PlayPageTwin& m_twin;
};

class CombiPlayLayer : public CombiMultiPlayLayer {
public:
    static const PlayPageTwin kTwin;
    explicit CombiPlayLayer(W35807::IRemoteSynth* synth);
};

class MultiPlayLayer : public CombiMultiPlayLayer {
public:
    static const PlayPageTwin kTwin;
    explicit MultiPlayLayer(W35807::IRemoteSynth* synth);
};
