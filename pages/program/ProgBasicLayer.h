// The Program-mode basic page. Across the top, built in code: the oscillator
// mode on a slide switch, the scale, and the program's five key and trigger
// zones as zone bars over a keyboard (OSC1, OSC2, Hold in the program edit
// section; the arpeggiator's scan zone and the drum track's keyboard zone in
// the program section); below, the lower tab bar with VOICE, NOTE-ON,
// arpeggiator setup and drum track tab pages.
//
// Rules: a zone edited on the bars keeps bottom <= top; the OSC2 bar is
// usable in Double mode only, the drum track bar while the drum track waits
// for a keyboard trigger; the page menu's copy item follows the tab shown.
//
// Threads: everything runs on the UI thread under the UI lock.
#pragma once

#include <cstdint>

#include "pages/program/ProgEditLayer.h"

class W62ZoneSlopeBar;

// The drum track tab page: greys the first entry ("DKit") of its bus list
// unless the drum track program is a drum program.
class CProgBasicDrumTrackTabPageLayer : public CTabPageLayer {
public:
    static constexpr int kBusSelectId = 0x804;
    static constexpr int kDrumTrackProgramId = 0x800;
    static constexpr int kFlagCount = 8;

    CProgBasicDrumTrackTabPageLayer(W35807::IRemoteSynth* synth, const char* name);
    ~CProgBasicDrumTrackTabPageLayer() override;

    // Open also observes the sub-sections holding the oscillator mode
    // (program edit section) and the drum track program (program section);
    // Close stops observing them.
    bool OnCreate() override;
    bool OnDestroy() override;
    // The framework's paint, then the bus list's flags.
    void Paint() override;
    // Gives the bus list the flags once, then recomputes them.
    void UpdateBusSelectItems();
    const std::uint8_t* GetItemFlags() const { return m_flags; }

    void HandleEvent8(W35807::IRemoteSynth* synth, std::int32_t value) override;
    void HandleCurrentSoundChanged(W35807::IRemoteSynth* synth, const SoundRef* sound) override;
    void HandleSoundDataChanged(W35807::IRemoteSynth* synth, std::int32_t kind,
                                const std::uint8_t* bankIndex) override;
    void HandleBrowseStateChanged(W35807::IRemoteSynth* synth, bool browsing) override;
    void HandleSectionChanged(W35807::ISection* section) override;
    void HandleParamValueChanged(W35807::ISection* section, std::int32_t id) override;

private:
    void RecomputeFlags();
    // The two sub-sections observed, each null when not found.
    void ObservedSections(W35807::ISection* out[2]);

    std::uint8_t m_flags[kFlagCount] = {1, 1, 1, 1, 1, 1, 1, 1};
    CHfcControl* m_flagsGivenTo = nullptr;
    W35807::ISection* m_observed[2] = {};
};

class ProgBasicLayer : public ProgEditLayer {
public:
    static constexpr int kZoneCount = 5;
    static constexpr int kZoneBarId = 0x40000; // + slot
    // Per slot: OSC1, OSC2, Hold, ARP, DrTrk.
    static constexpr int kBottomIds[kZoneCount] = {18, 20, 13, 1804, 517};
    static constexpr int kTopIds[kZoneCount] = {19, 21, 14, 1803, 518};
    static constexpr int kZoneKinds[kZoneCount] = {3, 3, 3, 2, 2};
    static constexpr int kProgramKind = 2;
    static constexpr int kTriggerModeId = 0x202; // 0 Start Immediately, 1 Wait KBD Trigger
    static constexpr int kKeyboardX = 273;
    static constexpr int kKeyboardY = 97;

    explicit ProgBasicLayer(W35807::IRemoteSynth* synth);
    ~ProgBasicLayer() override;

    // Open: mode, scale and zone panes, tab pages, the enable rules, then
    // the base's Open.
    bool OnCreate() override;
    bool OnDestroy() override;
    // The keyboard under the zone bars.
    void DrawOverlay(CHfcDrawContext* context) override;
    // Moves a zone bar's edge when its parameter was refreshed.
    void UpdateCustomControl(CHfcControl* control, W35807::ISection* section, int paramId) override;
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;
    // The OSC2 bar in Double mode only; the drum track bar unless the
    // trigger mode is Start Immediately.
    void UpdateEnableStates() override;

    // Zone parameters go through the order rule; the mode switch repaints
    // the page.
    void OnControlValueChanged(CHfcControl* control, int value) override;
    // A zone bar's edge {edge, value}, or a zone value typed as a number or
    // a note name, through the order rule.
    void OnControlTextCommitted(CHfcControl* control, void* payload) override;
    void HandleParamValueChanged(W35807::ISection* section, std::int32_t id) override;

    // Writes the value of a zone edge, kept on its side of the other edge;
    // written even when unchanged.
    void EnforceZoneOrder(int id, int value);

    W62ZoneSlopeBar* GetZoneBar(int slot) const;

protected:
    void CreateModeScalePanes();
    void CreateZonePane();
    void CreateTabs();

private:
    // The slot of a zone parameter and whether it is the top; -1 for others.
    static int ZoneSlot(int id, bool* top);
    void UpdateDrumTrackZoneState();
    void AddTabPage(int key, int kind, CTabPageLayer* page);

    W62ZoneSlopeBar* m_zoneBars[kZoneCount] = {};
};
