// The displays of the main screen that follow the instrument: the current
// sound, tempo, category and real-time switches, the connection indicator,
// the keyboard and wheels, and the notifications that update them.
#include <cstdio>
#include <string>

#include "base/SharedHelpers.h"
#include "editor/BackgroundLayer.h"
#include "editor/MainScreenControlId.h"
#include "editor/TempoLedTimer.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcCtrlKeyboard.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcCtrlTextSwitch.h"
#include "hfc/CHfcCtrlWheel.h"
#include "midi/MidiDeviceDesc.h"
#include "model/ISection.h"
#include "model/ParamInfo.h"
#include "model/SoundReferences.h"
#include "model/SoundStateHelpers.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "vst2/AudioEffectX.h"

namespace {

constexpr std::uint32_t kNameParam = 0xFFFF0000u;
constexpr const char* kSequencerRunningText = "SEQ Running....";

// A field the user is typing in keeps what is typed: the displays never
// overwrite an entry that is not committed yet.
bool BeingEdited(CHfcControl* c) {
    // A null control or one of another class fails the cast and counts as not being edited.
    auto* field = dynamic_cast<CHfcCtrlCharEditText*>(c);
    return field && field->IsEditing();
}

// Values and texts are set only when they change, so that a display that
// shows the same state again leaves the control (and a press on it) alone.
void SetValue(CHfcControl* c, int v) {
    if (!c || BeingEdited(c) || c->GetValue() == v)
        return;
    c->SetValue(v);
    c->Refresh();
}

const char* ShownText(CHfcControl* c) {
    if (auto* field = dynamic_cast<CHfcCtrlCharEditText*>(c))
        return field->GetText();
    if (auto* button = dynamic_cast<CHfcCtrlTextSwitch*>(c))
        return button->GetText();
    // Null tells SetText that there is nothing to compare with, so such a control gets its text on
    // every call.
    return nullptr;
}

void SetText(CHfcControl* c, const std::string& text) {
    if (!c || BeingEdited(c))
        return;
    const char* shown = ShownText(c);
    if (shown && text == shown)
        return;
    c->SetData(const_cast<char*>(text.c_str()), true);
}

std::string ThreeDigits(int v) {
    char text[8];
    // The mask keeps the value within 0 to 255, so three digits always suffice: 7 gives "007", and
    // 300 wraps to "044".
    std::snprintf(text, sizeof text, "%03d", v & 0xFF);
    return text;
}

// The arpeggiator switch of the editor mode's sound section.
int ArpeggiatorParam(int mode) {
    // -1 marks a mode without such a switch; UpdateRealtimeSwitches then shows the arpeggiator as
    // off.
    switch (mode) {
    case 0:
        return 513;
    case 2:
        return 1537;
    case 4:
        return 257;
    default:
        return -1;
    }
}

} // namespace

// ---- notifications ------------------------------------------------------------------------

void BackgroundLayer::HandleConnectionChanged(W35807::IRemoteSynth*, bool, bool) {
    SyncToSynthMode();
    UpdateConnectionIndicator();
}

void BackgroundLayer::HandleModeChanged(W35807::IRemoteSynth*, std::int32_t) {
    SyncToSynthMode();
}

void BackgroundLayer::HandleCurrentSoundChanged(W35807::IRemoteSynth*, const SoundRef*) {
    UpdateStatusDisplays();
    UpdateCategorySwitches();
    UpdateRealtimeSwitches();
    // A new selection also marks the layer dirty; HandleSoundDataChanged, for changed data, only
    // redraws the displays.
    SetDirty(true);
}

void BackgroundLayer::HandleSoundDataChanged(W35807::IRemoteSynth*, std::int32_t,
                                             const std::uint8_t*) {
    UpdateStatusDisplays();
    UpdateCategorySwitches();
    UpdateRealtimeSwitches();
}

void BackgroundLayer::HandleBrowseStateChanged(W35807::IRemoteSynth*, bool browsing) {
    RefreshAllControls(nullptr, true);
    if (!browsing)
        UpdateRealtimeSwitches();
}

void BackgroundLayer::HandleSequencerRunning(W35807::IRemoteSynth*, bool running) {
    // Set before the updates because both status displays read it to decide whether to show the
    // running text. When the song stops, the same updates write the normal texts back and enable
    // the tempo controls again.
    m_sequencerRunning = running;
    UpdateStatusDisplays();
    UpdateCategorySwitches();
}

void BackgroundLayer::HandleRealtimeControlChanged(W35807::IRemoteSynth* synth,
                                                   std::int32_t packed) {
    // The knob number sits in the upper 16 bits, and the shift is done unsigned so that the top
    // bit does not spread. A packed value of 0x80030040 gives knob 0x8003, which is reported as
    // 0xA0000003.
    const std::uint32_t knob = (static_cast<std::uint32_t>(packed) >> 16) & 0xFFFFu;
    if (knob < 0x8000u || knob > 0x8007u)
        return;
    if (!synth || !synth->GetAutomationSection())
        return;
    ReportAutomationToHost(0xA0000000u + knob - 0x8000u);
}

void BackgroundLayer::HandleSectionChanged(W35807::ISection* section) {
    UpdateStatusDisplays();
    UpdateCategorySwitches();
    UpdateRealtimeSwitches();
    QJSynthLayer::HandleSectionChanged(section);
}

void BackgroundLayer::HandleParamInfoChanged(W35807::ISection*, std::int32_t id) {
    if (id == 512 || id == 1536 || id == 8961)
        UpdateTempoDisplay();
}

void BackgroundLayer::HandleParamValueChanged(W35807::ISection* section, std::int32_t id) {
    UpdateRealtimeSwitches();
    // Which parameter holds the tempo depends on the synth's state, so the id is asked for at each
    // change and not kept.
    if (id == GetTempoParamId(GetSynth(), nullptr))
        UpdateTempoDisplay();
    QJSynthLayer::HandleSectionChanged(section);
}

// ---- the displays -------------------------------------------------------------------------

void BackgroundLayer::UpdateStatusDisplays() {
    UpdateSoundDisplay();
    UpdateTempoDisplay();
}

// Redraws all that describes the current sound: number, name, category button, category switches
// and knob, and both indicators. Everything is derived anew from the synth on each call, so it may
// be called at any time; without a synth the displays stay as they are.
void BackgroundLayer::UpdateSoundDisplay() {
    W35807::IRemoteSynth* synth = GetSynth();
    if (!synth)
        return;
    const int mode = synth->GetMode();
    SoundRef current = kNoSoundRef;
    synth->GetCurrentSound(&current);
    // The converted bank is for the texts and labels only; the bank indicator further down works
    // with the unconverted current.bank.
    const int bank = ProgramBankIndexToNumber(current.bank);
    const int number = current.number;

    // 1. The number: by position in the category list while a category is
    // chosen in combination and program mode.
    if (CHfcControl* field = FindControl(kIdSoundNumber, 0)) {
        std::string text;
        // In favorites mode the number is a slot. Otherwise category 11 counts as none chosen and
        // gives the ordinary number within the bank.
        if (mode == 8)
            text = FormatSlotName(number);
        else if ((mode == 0 && synth->GetCombiCategory() != 11) ||
                 (mode == 2 && synth->GetProgramCategory() != 11))
            text = GetCategoryIndexText(synth, mode, bank, number);
        else
            text = FormatSoundNumber(synth, mode, bank, number);
        SetValue(field, number);
        SetText(field, text);
    }

    // 2. The name, or what an external favorite sends.
    if (CHfcControl* field = FindControl(kIdSoundName, 0)) {
        SetValue(field, number);
        if (mode == 8) {
            W35807::IGlobalArraySection* favorites = synth->GetFavoriteSection();
            const std::uint8_t* entry = favorites ? favorites->GetCurrentEntry() : nullptr;
            // A nonzero first byte marks the external kind. Byte 6 tells whether bytes 7 and 8 are
            // shown; byte 5 always ends the text. With 12 in byte 5, 1 in byte 6, 0 in byte 7 and
            // 32 in byte 8 the field reads "000:032/012"; with 0 in byte 6 it reads "---:---/012".
            if (entry && entry[0] != 0) {
                std::string text = entry[6]
                                       ? ThreeDigits(entry[7]) + ":" + ThreeDigits(entry[8]) + "/"
                                       : std::string("---:---/");
                SetText(field, text + ThreeDigits(entry[5]));
            } else {
                SetText(field, GetCurrentFavoriteName(synth));
            }
        } else if (W35807::ISection* section = synth->GetSoundSection(mode)) {
            SetText(field, section->GetValueText(static_cast<std::int32_t>(kNameParam)));
        }
    }

    // 3. The category name button.
    const int k = GetCurrentSoundCategory(synth, mode);
    if (CHfcControl* button = FindControl(kIdCategoryName, 0)) {
        // No category, or a mode whose sounds show none: the button is emptied as well as
        // disabled, so no old name stays behind.
        if (k == -1 || mode == 4) {
            button->Disable(true);
            SetText(button, "");
        } else {
            // Global mode keeps the sound controls greyed: the button still
            // names the category there, but does nothing.
            if (synth->GetSynthMode() == 6)
                button->Disable(true);
            else
                button->Enable(true);
            // At most four characters of the bank label are used; a shorter label goes in whole.
            SetText(button, GetCategoryName(synth, mode, k) + " : " +
                                GetBankLabel(synth, mode, bank).substr(0, 4) +
                                FormatSoundNumber(synth, mode, bank, number));
        }
    }

    // 4. The category switches and knob.
    for (int i = 0; i < kCategoryCount; ++i)
        if (m_categorySwitches[i])
            m_categorySwitches[i]->SetValue(i == k ? 1 : 0, true);
    SetValue(FindControl(kIdCategoryKnob, 0), k);

    // 5. and 6. The bank and category indicators.
    if (CHfcControl* indicator = FindControl(kIdBankIndicator, 0)) {
        // In mode 2 the unconverted banks up to 3 have no indicator: bank 3 hides it, bank 4 shows
        // it with the value 4.
        if (mode == 4 || (mode == 2 && current.bank <= 3)) {
            indicator->Hide(true);
        } else {
            // The value goes in before the control is shown, so the previous bank does not appear
            // first.
            SetValue(indicator, current.bank);
            indicator->Show(true);
        }
    }
    if (CHfcControl* indicator = FindControl(kIdCategoryIndicator, 0)) {
        if (k != -1 && mode != 4) {
            SetValue(indicator, k);
            indicator->Show(true);
        } else {
            indicator->Hide(true);
        }
    }
    // Has to come last: the steps above have just written the name, number and category texts that
    // this replaces.
    if (m_sequencerRunning && mode == 4)
        ShowSequencerRunning();
}

// While the song plays the status field says so and the sound and tempo
// texts are blank; the tempo cannot be edited until it stops.
void BackgroundLayer::ShowSequencerRunning() {
    // The texts go through SetText, so a field being typed in keeps its entry even while the song
    // runs.
    SetText(FindControl(kIdSoundName, 0), kSequencerRunningText);
    SetText(FindControl(kIdSoundNumber, 0), "");
    SetText(FindControl(kIdCategoryName, 0), "");
    SetText(FindControl(kIdTempoField, 0), "");
    // UpdateTempoDisplay undoes this: it enables the controls first and calls here again only
    // while the sequencer still runs.
    if (CHfcControl* field = FindControl(kIdTempoField, 0))
        field->Disable(true);
    if (CHfcControl* knob = FindControl(kIdTempoKnob, 0))
        knob->Disable(true);
}

// The tempo is in hundredths: 12050 gives "120.50" and 9005 gives "090.05". Anything below
// kMinTempo, such as a missing tempo, is shown as dashes.
std::string FormatTempoText(int t) {
    if (t < kMinTempo)
        return "---.--";
    char text[16];
    std::snprintf(text, sizeof text, "%03d.%02d", t / 100, t % 100);
    return text;
}

void BackgroundLayer::UpdateTempoDisplay() {
    CHfcControl* field = FindControl(kIdTempoField, 0);
    W35807::IRemoteSynth* synth = GetSynth();
    if (!field || !synth)
        return;
    const int synthMode = synth->GetSynthMode();
    if (synthMode == 6)
        field->Disable(true);
    else
        field->Enable(true);
    // A favorite has a tempo of its own, so mode 8 reads it from there and not from the sound.
    const int t = synthMode == 8 ? GetFavoriteTempo(synth) : GetTempo(synth);
    SetValue(field, t);
    SetText(field, FormatTempoText(t));
    if (CHfcControl* knob = FindControl(kIdTempoKnob, 0)) {
        knob->Enable(true);
        // The field holds hundredths but the knob whole beats: 12050 sets the knob to 120, and a
        // tempo of zero or less sets it to 0.
        SetValue(knob, t > 0 ? t / 100 : 0);
    }
    // Only a running timer is given the new tempo; this function does not start one.
    if (m_tempoLedTimer && m_tempoLedTimer->IsRunning())
        m_tempoLedTimer->SetTempo(t / 100);
    // Must follow the Enable calls above, which would otherwise make the tempo editable while the
    // song plays.
    if (m_sequencerRunning && synth->GetMode() == 4)
        ShowSequencerRunning();
}

// Sets the same switches as UpdateSoundDisplay but adds the special case of category 11. The
// handlers therefore call it after UpdateStatusDisplays; in the other order the sound's own
// category would overwrite the 11.
void BackgroundLayer::UpdateCategorySwitches() {
    W35807::IRemoteSynth* synth = GetSynth();
    if (!synth)
        return;
    const int synthMode = synth->GetSynthMode();
    int k = GetCurrentSoundCategory(synth, synth->GetMode());
    SoundRef current = kNoSoundRef;
    synth->GetCurrentSound(&current);
    // When category 11 is the chosen one and the sound lies in its bank, 2 for combinations or 4
    // for programs, switch 11 lights in place of the sound's own category. Synth modes 0 and 1 go
    // by the combination category, 2 and 3 by the program category.
    if ((synthMode == 0 || synthMode == 1) && synth->GetCombiCategory() == 11 && current.bank == 2)
        k = 11;
    else if ((synthMode == 2 || synthMode == 3) && synth->GetProgramCategory() == 11 &&
             current.bank == 4)
        k = 11;
    else if (synthMode == 6)
        k = -1;
    // At most one switch is on. With k at -1, as in synth mode 6, no index matches and they all go
    // off.
    for (int i = 0; i < kCategoryCount; ++i)
        if (m_categorySwitches[i])
            m_categorySwitches[i]->SetValue(i == k ? 1 : 0, true);
}

// Shows the drum track on m_rtA and the arpeggiator on m_rtB. In favorites mode both states come
// from the favorite; otherwise they are read from the section that holds the parameter, and a
// missing section or parameter reads as off.
void BackgroundLayer::UpdateRealtimeSwitches() {
    W35807::IRemoteSynth* synth = GetSynth();
    if (!synth)
        return;
    const bool favorite = synth->GetSynthMode() == 8;
    if (m_rtA) {
        int on = 0;
        if (favorite) {
            on = IsFavoriteDrumTrackOn(synth) ? 1 : 0;
        } else {
            W35807::ISection* section = nullptr;
            // The call yields the parameter id and, through the pointer, the section it belongs
            // to; the value is read only if both are there.
            const int id = GetDrumTrackSwitchParam(synth, &section);
            const int value = id >= 0 && section ? section->GetValue(id) : 0;
            // The switch alone is not enough: with no drum pattern selected it shows off even if
            // its value is nonzero.
            on = IsDrumPatternSelected(synth, nullptr) && value != 0 ? 1 : 0;
        }
        m_rtA->SetValue(on, true);
    }
    if (m_rtB) {
        int on = 0;
        if (favorite) {
            on = IsFavoriteArpeggiatorOn(synth) ? 1 : 0;
        } else {
            const int mode = synth->GetMode();
            const int id = ArpeggiatorParam(mode);
            W35807::ISection* section = id >= 0 ? synth->GetSoundSection(mode) : nullptr;
            on = section && section->GetValue(id) != 0 ? 1 : 0;
        }
        m_rtB->SetValue(on, true);
    }
}

void BackgroundLayer::UpdateConnectionIndicator() {
    CHfcControl* logo = FindControl(kIdLogo, 0);
    W35807::IRemoteSynth* synth = GetSynth();
    if (!logo)
        return;
    // The buffers serve only the call; what matters is whether GetPortInfo succeeds. The logo
    // lights when that holds and the synth also reports itself connected.
    std::uint8_t identity[16] = {};
    std::uint8_t modeData[16] = {};
    const bool connected = synth &&
                           synth->GetPortInfo(nullptr, nullptr, identity, modeData, nullptr) &&
                           synth->IsConnected();
    SetValue(logo, connected ? 1 : 0);
}

// ---- MIDI on screen -----------------------------------------------------------------------

void BackgroundLayer::OnMIDIMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
    // The mask drops the channel, so 0x90 and 0x93 are treated alike.
    switch (status & 0xF0) {
    case 0x90:
        // By MIDI convention a note-on with velocity 0 is a release, so it falls through to the
        // note-off case.
        if (data2 > 0) {
            // The note number is combined with the kNoteOn flag for a press; a release passes the
            // bare number.
            if (m_keyboard)
                m_keyboard->SetValue(static_cast<int>(data1 | CHfcCtrlKeyboard::kNoteOn), true);
            // The receivers get only real note-ons; releases, controllers and pitch bend stop at
            // the on-screen controls.
            for (IMIDIReceiver* receiver : m_receivers)
                receiver->OnMIDIMessage(status, data1, data2);
            return;
        }
        [[fallthrough]];
    case 0x80:
        if (m_keyboard)
            m_keyboard->SetValue(data1, true);
        return;
    case 0xB0:
        // One wheel shows two controllers: 1 moves it up from the middle, 2 moves it down. With a
        // maximum of 100 the middle is 50; controller 1 at 64 gives 75 and at 127 gives 100, while
        // controller 2 at 127 gives 0.
        if (m_modWheel && (data1 == 1 || data1 == 2)) {
            const int h = m_modWheel->GetMax() / 2;
            const int v = data1 == 1 ? h + data2 * h / 127 : h - data2 * h / 127;
            m_modWheel->SetValue(v, true);
        }
        return;
    case 0xE0:
        // The two 7-bit halves form a value from 0 to 16383, with data2 as the upper half. The
        // centre, data2 64 and data1 0, is 8192 and gives 50 for a maximum of 100.
        if (m_pitchWheel)
            m_pitchWheel->SetValue(m_pitchWheel->GetMax() * ((data2 << 7) | data1) / 16383, true);
        return;
    default:
        return;
    }
}

// Maps the ids 0xA0000000 to 0xA0000007 onto the host's parameter indexes 0 to 7. Other ids are
// dropped, as are reports before the plug-in is set or while the editor is not open.
void BackgroundLayer::ReportAutomationToHost(std::uint32_t id) {
    if (id < 0xA0000000u || id > 0xA0000007u || !m_plugin || !m_open)
        return;
    const int i = static_cast<int>(id - 0xA0000000u);
    W35807::IRemoteSynth* synth = GetSynth();
    W35807::ISection* section = synth ? synth->GetAutomationSection() : nullptr;
    float x = 0.0f;
    ParamInfo info{};
    // The conversion takes the number of steps, not the maximum: a range of 0 to 127 is passed as
    // 128 with minimum 0. If the section or its info is missing, 0 is reported.
    if (section && section->GetParamInfoByIndex(i, info))
        x = ParamValueToNormalized(section->GetValue(info.id), info.maximum - info.minimum + 1,
                                   info.minimum);
    m_plugin->setParameterAutomated(i, x);
}

// Copies the timer's state to the LED, touching the control only when the state differs. Once the
// timer stops, the LED keeps the state it last had as far as this function goes.
void BackgroundLayer::ApplyTempoLed() {
    if (m_tempoLedTimer && m_tempoLed && m_tempoLedTimer->IsRunning()) {
        const int state = m_tempoLedTimer->GetLedState();
        if (m_tempoLed->GetValue() != state)
            m_tempoLed->SetValue(state, true);
    }
}
