// The common base of the Program-mode pages that edit the sound of the
// program being edited (filter, AMS mixer and key tracking, pitch, amp, LFO,
// basic). Every control of such a page is bound to the program edit section
// (section kind 3); second-oscillator parameters are their first-oscillator
// twins plus kOsc2Offset.
//
// What a derived page gets:
// - GetOscillatorMode: 0 Single, 1 Double, 2 Drums, -1 without a section.
// - UpdateEnableStates: the page's enable rules, run again at every Show, on
//   a current-program change, on a data or browse change (after a forced
//   refresh), on a section change (after the framework's refresh) and when
//   the oscillator mode (parameter 0) changes (after its controls were
//   refreshed). Dependencies on any other parameter are the page's own
//   business, usually in its immediate section-observer overrides.
// - Registration with the synthesizer from Open to Close, exactly once.
//
// Life of a derived page: its OnCreate (the layer's Open) builds its panes
// and tab pages, brings dependent controls up to date, and calls
// ProgEditLayer::OnCreate last; closing is ProgEditLayer::OnDestroy.
//
// Threads: OnCreate, OnDestroy and Show run on the window thread; the queued
// handlers run when the layer works off its queue on the idle step. All of
// them hold the UI lock; the base takes no lock of its own.
#pragma once

#include <cstdint>

#include "pageframework/EditTabPageLayerBase.h"

class ProgEditLayer : public EditTabPageLayerBase {
public:
    // The program edit section.
    static constexpr int kProgramEditKind = 3;
    // Parameter 0: 0 Single, 1 Double, 2 Drums.
    static constexpr int kOscillatorModeId = 0;
    static constexpr int kModeDouble = 1;
    static constexpr int kModeDrums = 2;
    // A second-oscillator parameter's id is its first-oscillator twin's plus this.
    static constexpr int kOsc2Offset = 0x1000;

    // Section kind 3 from construction on, empty page name.
    explicit ProgEditLayer(W35807::IRemoteSynth* synth);
    // Removes a registration that Close did not.
    ~ProgEditLayer() override;

    // The tab page's Show, then UpdateEnableStates; answers the tab page's
    // result. Tab pages built during Open while the page had no window yet
    // (a page that is itself a tab page gets its window only when its tab
    // control takes it) join the page's window here.
    bool Show(bool now) override;
    // Open: registers with the synthesizer, then the tab page's Open (whose
    // own registration the synthesizer refuses as a duplicate).
    bool OnCreate() override;
    // Close: unregisters first, then the tab page's Close.
    bool OnDestroy() override;

    // Enables and disables the page's controls from the current values.
    // Safe at any time after the controls exist, any number of times. Empty
    // here.
    virtual void UpdateEnableStates() {}

    // Parameter 0 of the program edit section; -1 when it is missing.
    int GetOscillatorMode();

    // Queued handlers.
    void HandleCurrentSoundChanged(W35807::IRemoteSynth* synth, const SoundRef* sound) override;
    void HandleSoundDataChanged(W35807::IRemoteSynth* synth, std::int32_t kind,
                                const std::uint8_t* bankIndex) override;
    void HandleBrowseStateChanged(W35807::IRemoteSynth* synth, bool browsing) override;
    void HandleSectionChanged(W35807::ISection* section) override;
    // Re-runs the enable rules only for parameter id 0, whichever section
    // sent it.
    void HandleParamValueChanged(W35807::ISection* section, std::int32_t id) override;

protected:
    // Appends the page-menu items of the ids in order (-1 a separator),
    // each with its label, after the item every program page menu starts
    // with: 1001 "Write/Initialize Program..." while the current program
    // lies in the user bank (4), else 1000 "Write Program...".
    void AppendProgramMenu(std::vector<PageMenuItem>& items, const int* ids, int count);

    // Keeps one keyboard track's break keys in order after the key `id`
    // (lowId, lowId + 1 or lowId + 2: low, center, high) changed to value: a low key
    // above the center becomes the center, a center outside low..high is
    // pulled to the nearer end, a high key below the center becomes the
    // center. The corrected value is written (and so sent and notified) only
    // when it differs; the notification of that write finds the keys in
    // order and writes nothing, so a correction happens once.
    void OrderBreakKeyTrack(int lowId, int id, int value);
    // The corrected value of a changed key; which: 0 low, 1 center, 2 high.
    static int OrderedBreakKey(int which, int value, int low, int center, int high);

    // Builds a plain (or given) tab page from the layout of the key in the
    // page's section kind and adds it to the lower tab bar; false (nothing
    // added) without a tab bar or a layout.
    bool AddLayoutTabPage(int key, CTabPageLayer* page);

private:
    void AdoptTabPages();

    bool m_ownRegistration = false;
};
