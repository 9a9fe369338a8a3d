// The base of the Combination and SEQ mode pages that show sixteen timbres
// (tracks): a MIDI activity flash per timbre, lit by note-ons on the timbre's
// channel; a click on a flash selects that timbre's pane and, in SEQ mode,
// makes its track the multi's current track (parameter 8960), whose pane the
// page keeps selected as the instrument changes it; a hook that re-applies
// the page's enable rules whenever the model may have changed them; and the
// two groups of timbre panes (1-8 and 9-16).
//
// Every page is one of a pair of twins: an abstract page class holds the
// behaviour, and a Combination leaf (section kind 0) and a SEQ leaf (section
// kind 4) fix only the constructor arguments, layouts, menu and id mapping.
//
// Threads: OnMIDIMessage runs on the editor's idle thread, the immediate
// notification handlers on the host's UI thread; both hold the UI lock, which
// keeps them and the window thread's input apart.
#pragma once

#include <cstdint>
#include <vector>

#include "pageframework/EditTabPageLayerBase.h"
#include "pageframework/IMIDIReceiver.h"

class CHfcControl;
class CZOVCtrlFlash;
class QJControlContainer;

class CombiMultiLayerBase : public EditTabPageLayerBase, public IMIDIReceiver {
public:
    // The multi's current track, a parameter of the multi section.
    static constexpr int kCurrentTrackParam = 8960;
    // A note-on lights a timbre set to this channel in any channel.
    static constexpr int kGlobalChannel = 16;
    static constexpr int kTimbreMidiChannelOffset = 4;

    CombiMultiLayerBase(W35807::IRemoteSynth* synth, int sectionKind, bool timbreGroups);
    ~CombiMultiLayerBase() override;

    // Enables and disables the page's controls from the current values;
    // nothing here.
    virtual void UpdateEnableStates() {}

    // 16 for the combination and multi section kinds, else 0.
    int GetTimbreCount();
    // Appends the pane to group 0 (timbres 1-8) or 1 (9-16).
    void AddToGroup(int group, QJControlContainer* pane);
    // Shows the panes and controls of that group and hides the other one.
    void ShowTimbreGroup(int group);
    // The builders append each timbre's flash in timbre order.
    void AddTimbreFlash(CZOVCtrlFlash* flash);
    const std::vector<CZOVCtrlFlash*>& GetTimbreFlashes() const { return m_flashes; }
    void AddGroupControl(int group, CHfcControl* control);
    bool HasTimbreGroups() const { return m_timbreGroups; }

    // Open: in SEQ mode the page listens to the multi section and selects the
    // current track's pane; then it registers with the synthesizer. Leaf
    // pages build their controls before they call this.
    bool OnCreate() override;
    // Close, then the multi section sink is removed again.
    bool OnDestroy() override;
    // Shows the page, then re-applies the enable rules.
    bool Show(bool now) override;

    // Note-ons from the host: lights the flashes of the timbres on that
    // channel while the page is shown in a combination or sequencer mode.
    void OnMIDIMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) override;
    // A click on a timbre's flash selects its pane (and the current track in
    // SEQ mode); every click then goes on to the edit page.
    bool OnControlClicked(CHfcControl* control, int x, int y, int modifiers) override;

    // The notifications that act at once as well as (or instead of) queuing.
    void OnConnectionChanged(W35807::IRemoteSynth* synth, bool connected, bool attempted) override;
    void OnCurrentSoundChanged(W35807::IRemoteSynth* synth, const SoundRef* sound) override;
    void OnDataChanged(W35807::IRemoteSynth* synth, std::int32_t kind,
                       const SoundRef* item) override;
    void OnParamValueChanged(W35807::ISection* section, std::int32_t id) override;
    void HandleSectionChanged(W35807::ISection* section) override;

protected:
    // The first id of timbre i's parameter block in the page's section kind;
    // 0 for other kinds.
    int TimbreBlockOf(int timbre);
    // SEQ mode: the pane of the current track becomes the selected one.
    void SelectCurrentTrack();

private:
    bool m_timbreGroups;
    bool m_multiSinkAdded = false;
    std::vector<CZOVCtrlFlash*> m_flashes;
    std::vector<QJControlContainer*> m_groupPanes[2];
    std::vector<CHfcControl*> m_groupControls[2];
};
