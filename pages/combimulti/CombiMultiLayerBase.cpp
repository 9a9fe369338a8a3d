/*
 * Links each timbre's activity flash, its pane and the multi section's current track for the pages
 * built on this class. Pages register their flashes, panes and controls first; OnCreate then adds
 * the page as a sink of the multi section and selects the current track's pane. Selection runs
 * both ways: a click on a flash writes the current-track parameter, and a change of that parameter
 * comes back as a notification that selects the pane again. The model notifications also call
 * UpdateEnableStates, the hook that derived pages override. The lists hold plain pointers, which
 * this class does not delete.
 */
#include "pages/combimulti/CombiMultiLayerBase.h"

#include <algorithm>
#include <typeinfo>

#include "base/CHfcUiLock.h"
#include "controls/CZOVCtrlFlash.h"
#include "controls/QJControlContainer.h"
#include "model/ISection.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace {

// Used both as a section kind and as the value that GetMode and GetSynthMode are compared with.
constexpr int kSeqKind = 4;

} // namespace

CombiMultiLayerBase::CombiMultiLayerBase(W35807::IRemoteSynth* synth, int sectionKind,
                                         bool timbreGroups)
    : EditTabPageLayerBase(synth, ""), m_timbreGroups(timbreGroups) {
    // The base constructor takes no kind, so it is set here; block ids, timbre count and sink
    // registration all branch on it.
    SetSectionKind(sectionKind);
}

CombiMultiLayerBase::~CombiMultiLayerBase() {
    // A page deleted without Close still leaves no sink on the multi section.
    if (m_multiSinkAdded && GetSynth())
        if (W35807::ISoundSection* multi = GetSynth()->GetSoundSection(kSeqKind))
            multi->RemoveSink(this);
}

int CombiMultiLayerBase::GetTimbreCount() {
    const int kind = GetSectionKind();
    return kind == 0 || kind == 1 || kind == kSeqKind ? 16 : 0;
}

int CombiMultiLayerBase::TimbreBlockOf(int timbre) {
    const int kind = GetSectionKind();
    // Kinds 0 and 1 share one layout of 256 ids per timbre: timbre 0 starts at 9 * 256 = 2304,
    // timbre 15 at 24 * 256 = 6144.
    if (kind == 0 || kind == 1)
        return (timbre + 9) * 256;
    // The multi's blocks lie one block lower: timbre 0 starts at 2048, timbre 15 at 23 * 256 =
    // 5888.
    if (kind == kSeqKind)
        return (timbre + 8) * 256;
    return 0;
}

void CombiMultiLayerBase::AddToGroup(int group, QJControlContainer* pane) {
    if (group >= 0 && group < 2 && pane)
        m_groupPanes[group].push_back(pane);
}

void CombiMultiLayerBase::AddGroupControl(int group, CHfcControl* control) {
    if (group >= 0 && group < 2 && control)
        m_groupControls[group].push_back(control);
}

void CombiMultiLayerBase::AddTimbreFlash(CZOVCtrlFlash* flash) {
    if (flash)
        m_flashes.push_back(flash);
}

void CombiMultiLayerBase::ShowTimbreGroup(int group) {
    // A group other than 0 or 1 matches neither pass, so both groups end up hidden.
    for (int g = 0; g < 2; ++g) {
        const bool show = g == group;
        for (QJControlContainer* pane : m_groupPanes[g]) {
            pane->visible = show;
            for (CHfcControl* control : pane->controls)
                show ? control->Show(true) : control->Hide(true);
        }
        for (CHfcControl* control : m_groupControls[g])
            show ? control->Show(true) : control->Hide(true);
    }
    SetDirty(true);
}

// Does nothing outside SEQ mode, so the notification handlers can call it without testing the
// kind.
void CombiMultiLayerBase::SelectCurrentTrack() {
    if (GetSectionKind() != kSeqKind)
        return;
    // A value outside the pane list selects none.
    SelectOwnedChild(GetParamValue(kSeqKind, kCurrentTrackParam));
}

bool CombiMultiLayerBase::OnCreate() {
    if (GetSectionKind() == kSeqKind && GetSynth()) {
        // The old flag is OR-ed in, so a repeated call whose AddSink returns false does not forget
        // an earlier registration.
        if (W35807::ISoundSection* multi = GetSynth()->GetSoundSection(kSeqKind))
            m_multiSinkAdded = multi->AddSink(this) || m_multiSinkAdded;
        SelectCurrentTrack();
    }
    return EditTabPageLayerBase::OnCreate();
}

bool CombiMultiLayerBase::OnDestroy() {
    // The result is kept until the end, so the sink is removed even when the base reports failure.
    const bool result = EditTabPageLayerBase::OnDestroy();
    if (GetSectionKind() == kSeqKind && GetSynth())
        if (W35807::ISoundSection* multi = GetSynth()->GetSoundSection(kSeqKind))
            multi->RemoveSink(this);
    m_multiSinkAdded = false;
    return result;
}

bool CombiMultiLayerBase::Show(bool now) {
    const bool result = EditTabPageLayerBase::Show(now);
    UpdateEnableStates();
    return result;
}

void CombiMultiLayerBase::OnMIDIMessage(std::uint8_t status, std::uint8_t, std::uint8_t) {
    CHfcUiLock ui;
    W35807::IRemoteSynth* synth = GetSynth();
    if (!synth || !IsVisible())
        return;
    // Two modes count here: the editor's decides how channels are matched, the instrument's
    // decides which section the timbre channels are read from.
    const int editorMode = synth->GetMode();
    if (editorMode == 2)
        return;
    // The instrument's own mode says which sound section plays.
    const int synthMode = synth->GetSynthMode();
    int playKind;
    if (synthMode == 0 || synthMode == 1)
        playKind = 0;
    else if (synthMode == kSeqKind)
        playKind = kSeqKind;
    else
        return;
    W35807::ISoundSection* sound = synth->GetSoundSection(playKind);
    if (!sound)
        return;
    // The low four bits of the status byte are the channel: 0x95 gives 5. The message type is not
    // tested here, and the data bytes are unused.
    const int channel = status & 0x0F;
    for (std::size_t i = 0; i < m_flashes.size(); ++i) {
        // The id is built for the page's own section kind but looked up in the section that plays;
        // in SEQ mode timbre 2 gives (2 + 8) * 256 + 4 = 2564. A timbre whose id has no holder or
        // no parameter info there is skipped.
        const int paramId = TimbreBlockOf(static_cast<int>(i)) + kTimbreMidiChannelOffset;
        W35807::ISection* holder = nullptr;
        sound->FindSubSection(paramId, &holder);
        ParamInfo info{};
        if (!holder || !holder->GetParamInfo(paramId, info))
            continue;
        const int timbreChannel = holder->GetValue(paramId);
        bool lit = false;
        // The masked channel is at most 15, so the global setting 16 can match only through its
        // own test, which applies in editor mode 0 alone.
        if (editorMode == 0)
            lit = timbreChannel == channel || timbreChannel == kGlobalChannel;
        else if (editorMode == kSeqKind)
            lit = timbreChannel == channel;
        if (lit)
            m_flashes[i]->SetValue(m_flashes[i]->GetMax(), true);
    }
}

bool CombiMultiLayerBase::OnControlClicked(CHfcControl* control, int x, int y, int modifiers) {
    // This compares exact types, so a control of a class derived from CZOVCtrlFlash does not count
    // as a flash.
    if (control && typeid(*control) == typeid(CZOVCtrlFlash)) {
        int pane = -1;
        if (!m_timbreGroups) {
            const auto& owned = GetOwnedChildren();
            for (std::size_t n = 0; n < owned.size() && pane < 0; ++n) {
                const auto& list = owned[n]->controls;
                if (std::find(list.begin(), list.end(), control) != list.end())
                    pane = static_cast<int>(n);
            }
        } else {
            // The pane number is used as an index into the owned children, so grouped panes must
            // be the first children, eight per group in group order: pane 3 of group 1 gives 8 * 1
            // + 3 = 11.
            for (int g = 0; g < 2 && pane < 0; ++g)
                for (std::size_t p = 0; p < m_groupPanes[g].size() && pane < 0; ++p) {
                    const auto& list = m_groupPanes[g][p]->controls;
                    if (std::find(list.begin(), list.end(), control) != list.end())
                        pane = 8 * g + static_cast<int>(p);
                }
        }
        if (pane >= 0) {
            SelectOwnedChild(pane);
            // The current track is the flash's timbre, which is the pane's
            // index only where the timbre panes come first on the page.
            const auto flash = std::find(m_flashes.begin(), m_flashes.end(), control);
            if (GetSectionKind() == kSeqKind && flash != m_flashes.end())
                SetParamValue(kSeqKind, kCurrentTrackParam,
                              static_cast<int>(flash - m_flashes.begin()));
        }
    }
    return EditTabPageLayerBase::OnControlClicked(control, x, y, modifiers);
}

void CombiMultiLayerBase::OnConnectionChanged(W35807::IRemoteSynth*, bool, bool) {
    SelectCurrentTrack();
    UpdateEnableStates();
}

void CombiMultiLayerBase::OnCurrentSoundChanged(W35807::IRemoteSynth* synth,
                                                const SoundRef* sound) {
    SelectCurrentTrack();
    UpdateEnableStates();
    EditTabPageLayerBase::OnCurrentSoundChanged(synth, sound);
}

void CombiMultiLayerBase::OnDataChanged(W35807::IRemoteSynth* synth, std::int32_t kind,
                                        const SoundRef* item) {
    // Selection and enable states are brought up to date before the base refreshes the children.
    SelectCurrentTrack();
    UpdateEnableStates();
    // Every child refreshed with force, at once.
    EditTabPageLayerBase::OnDataChanged(synth, kind, item);
}

void CombiMultiLayerBase::OnParamValueChanged(W35807::ISection* section, std::int32_t id) {
    EditTabPageLayerBase::OnParamValueChanged(section, id);
    // A change of the current track affects the selection alone, so it returns before the enable
    // rules are applied again.
    if (id == kCurrentTrackParam) {
        if (GetSectionKind() == kSeqKind)
            SelectCurrentTrack();
        return;
    }
    UpdateEnableStates();
}

void CombiMultiLayerBase::HandleSectionChanged(W35807::ISection* section) {
    EditTabPageLayerBase::HandleSectionChanged(section);
    UpdateEnableStates();
}
