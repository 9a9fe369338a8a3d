// What the main screen's controls do: sound selection by number or within a
// category, the category menu, typed numbers and tempo, the real-time
// switches, tempo knob, keyboard and wheels, and the buttons and logo menu.
#include <cstdio>
#include <cstring>
#include <string>

#include "browsers/BlueBrowserData.h"
#include "controls/CTabControl.h"
#include "editor/BackgroundLayer.h"
#include "editor/BackgroundLayerRequest.h"
#include "editor/IEditorMidiOut.h"
#include "editor/MainScreenControlId.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcCtrlWheel.h"
#include "hfc/CHfcPopupMenu.h"
#include "model/ISection.h"
#include "model/SoundReferences.h"
#include "model/SoundStateHelpers.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "vst2/AudioEffectX.h"

namespace {

constexpr int kKeyUp = 30;
constexpr int kKeyDown = 31;
// These gaps are handed to m_pacer.Hold: the shorter after a step to another sound, the longer
// after a key, a typed entry or a category knob move.
constexpr int kSelectionGapMs = 50;
constexpr int kEntryGapMs = 100;
// The top bit of a control's value marks a press, and the bits below carry the value: 0x8000003C
// from the keyboard is key 60 going down, 0x3C the same key coming up.
constexpr std::uint32_t kClickBit = 0x80000000u;

// Holds the critical section for the life of the object, so every way out of the scope releases
// it. Copying is forbidden because a copy would leave the section a second time.
class Locked {
public:
    explicit Locked(CHfcCriticalSection& cs) : m_cs(cs) { m_cs.Enter(); }
    ~Locked() { m_cs.Leave(); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    CHfcCriticalSection& m_cs;
};

// In combination and program mode with a category chosen (memory not 11),
// stepping and typing go by position within the category.
bool StepsInCategory(W35807::IRemoteSynth* synth, int mode) {
    return (mode == 2 && synth->GetProgramCategory() != 11) ||
           (mode == 0 && synth->GetCombiCategory() != 11);
}

} // namespace

// Gives the tempo in hundredths: "120" and "120." give 12000, "120.5" gives 12050. Null or text
// without a leading number gives 0.
int ParseTempoText(const char* text) {
    if (!text)
        return 0;
    int i = 0, f = 0;
    if (const char* point = std::strchr(text, '.')) {
        if (std::sscanf(text, "%d.%02d", &i, &f) < 2)
            f = 0;
        // Both "120.5" and "120.05" scan as f = 5, so the character after the point decides: the
        // first becomes 50, the second stays 5 and gives 12005.
        if (point[1] != '0' && f >= 1 && f <= 9)
            f *= 10; // a single digit is tenths
    } else if (std::sscanf(text, "%d", &i) < 1) {
        i = 0;
    }
    return i * 100 + f;
}

// ---- sound selection ----------------------------------------------------------------------

bool BackgroundLayer::SelectSoundRef(const SoundRef& ref) {
    W35807::IRemoteSynth* synth = GetSynth();
    if (!synth)
        return false;
    // Selections in these handlers all come through here, so the pacer gets its say before the
    // synth is asked. The true returned means only that a synth was there to ask; the reference it
    // hands back is not examined.
    m_pacer.BeforeSelection();
    SoundRef out = kNoSoundRef;
    synth->SelectSound(&out, &ref);
    return true;
}

// Returns the number to show afterwards, which is the old number when nothing further up can be
// selected. OnControlKeyDown writes this value into its control.
int BackgroundLayer::SelectNextSound() {
    W35807::IRemoteSynth* synth = GetSynth();
    if (!synth)
        return 0;
    const int m = synth->GetMode();
    if (StepsInCategory(synth, m))
        return SelectNextSoundInCategory();
    SoundRef current = kNoSoundRef;
    synth->GetCurrentSound(&current);
    // The search stays in the current bank and does not wrap. From 5, with 6 and 7 invalid, it
    // stops at 8; running past 127 means there is nothing to select.
    int n = current.number + 1;
    while (n <= 127 && !synth->IsValidIndex(m, n))
        ++n; // empty songs and favorite slots past the last are skipped
    if (n > 127)
        return current.number; // nothing valid above: the sound stays
    SelectSoundRef({current.bank, static_cast<std::uint8_t>(n)});
    m_pacer.Hold(kSelectionGapMs);
    return n;
}

int BackgroundLayer::SelectPreviousSound() {
    W35807::IRemoteSynth* synth = GetSynth();
    if (!synth)
        return 0;
    const int m = synth->GetMode();
    if (StepsInCategory(synth, m))
        return SelectPreviousSoundInCategory();
    SoundRef current = kNoSoundRef;
    synth->GetCurrentSound(&current);
    // Mirrors SelectNextSound downwards: from 0 the search starts at -1, so the loop never runs
    // and 0 is returned without a selection.
    int n = current.number - 1;
    while (n >= 0 && !synth->IsValidIndex(m, n))
        --n;
    if (n < 0)
        return current.number; // nothing valid below: the sound stays
    SelectSoundRef({current.bank, static_cast<std::uint8_t>(n)});
    m_pacer.Hold(kSelectionGapMs);
    return n;
}

namespace {

// The entry step positions away from the current sound in its category list
// (kept at the list's ends); {255, 255} when the sound is in no list.
SoundRef StepInCategory(W35807::IRemoteSynth* synth, int m, const SoundRef& current, int step) {
    int category = -1;
    const int k = GetSoundCategory(synth, m, current, nullptr);
    const int p = FindSoundInCategory(synth, m, current, &category);
    if (p < 0)
        return kNoSoundRef;
    // The category whose list held the sound is preferred; the sound's own category fills in only
    // when the search reported none.
    if (category < 0)
        category = k;
    SoundRef entry = kNoSoundRef;
    // Only the lower end is clamped here: position 0 with step -1 stays at 0, which yields the
    // current sound again. A position past the last is passed on to GetSoundRefInCategory.
    GetSoundRefInCategory(&entry, synth, m, category, p + step < 0 ? 0 : p + step);
    return entry;
}

} // namespace

int BackgroundLayer::SelectNextSoundInCategory() {
    W35807::IRemoteSynth* synth = GetSynth();
    if (!synth)
        return 0;
    const int m = synth->GetMode();
    SoundRef current = kNoSoundRef;
    synth->GetCurrentSound(&current);
    const SoundRef entry = StepInCategory(synth, m, current, 1);
    std::int32_t bank = 0, number = 0;
    // An entry must split into bank and number and also be valid for the mode before it is
    // selected. Otherwise the current number is returned and no selection or hold takes place.
    if (!SplitSoundRef(entry, &bank, &number, m) || !synth->IsValidSoundRef(m, bank, number))
        return current.number;
    SelectSoundRef(entry);
    m_pacer.Hold(kSelectionGapMs);
    return entry.number;
}

int BackgroundLayer::SelectPreviousSoundInCategory() {
    W35807::IRemoteSynth* synth = GetSynth();
    if (!synth)
        return 0;
    const int m = synth->GetMode();
    SoundRef current = kNoSoundRef;
    synth->GetCurrentSound(&current);
    const SoundRef entry = StepInCategory(synth, m, current, -1);
    std::int32_t bank = 0, number = 0;
    if (!SplitSoundRef(entry, &bank, &number, m) || !synth->IsValidSoundRef(m, bank, number))
        return current.number;
    SelectSoundRef(entry);
    m_pacer.Hold(kSelectionGapMs);
    return entry.number;
}

void BackgroundLayer::ShowCategoryMenu(CHfcControl* control) {
    W35807::IRemoteSynth* synth = GetSynth();
    if (!synth || !control)
        return;
    const int m = synth->GetMode();
    if (m == 4)
        return;
    CHfcPopupMenu menu;
    if (!menu.Create(false))
        return;
    // Item ids start at 1 because Track returns 0 when nothing is chosen. Category 2 is therefore
    // id 3, and the subtraction below turns it back.
    for (int i = 0; i < kCategoryCount; ++i)
        menu.InsertItem(i, static_cast<UINT>(i + 1), GetCategoryName(synth, m, i).c_str(), 0);
    const int current = GetCurrentSoundCategory(synth, m);
    if (current >= 0 && current < kCategoryCount)
        menu.CheckItem(current, true);
    const UINT chosen = menu.Track(control->GetRect().left, control->GetRect().bottom, GetWindow());
    if (chosen == 0)
        return;
    // The menu named the categories of the mode it opened in: a choice made
    // after the instrument left that mode is dropped, never given to the
    // mode that came.
    if (synth->GetMode() != m)
        return;
    const int k = static_cast<int>(chosen) - 1;
    // Only modes 2 and 0 store the category in the synth; in another mode that reaches this point
    // the choice goes to the big browser request alone.
    if (m == 2)
        synth->SetProgramCategory(k);
    else if (m == 0)
        synth->SetCombiCategory(k);
    PostBigBrowserRequest(k);
}

// ---- values -------------------------------------------------------------------------------

int BackgroundLayer::CurrentChannel() {
    W35807::IRemoteSynth* synth = GetSynth();
    if (!synth)
        return 0;
    const int m = synth->GetMode();
    // Modes 0 and 2 play on the global channel. Mode 4 uses the channel of the selected track
    // instead, and any other mode gives 0.
    if (m == 0 || m == 2)
        return synth->GetGlobalChannel() & 0x0F;
    if (m != 4)
        return 0;
    W35807::ISoundSection* multi = synth->GetSoundSection(4);
    if (!multi)
        return 0;
    const int track = multi->GetValue(0x2300);
    // Each track's ids lie 256 apart, so track 2 reads 0xA04. The section owning that id is looked
    // up first, and channel 0 stands in if there is none.
    const int id = 0x804 + track * 256;
    W35807::ISection* sub = nullptr;
    multi->FindSubSection(id, &sub);
    return sub ? sub->GetValue(id) & 0x0F : 0;
}

bool BackgroundLayer::HandleScreenValue(CHfcControl* control, int v) {
    W35807::IRemoteSynth* synth = GetSynth();
    // Control must not be null here. True means the id belongs to this method, even when the value
    // was ignored; false leaves it to the caller.
    const int id = control->GetId();
    const bool click = (static_cast<std::uint32_t>(v) & kClickBit) != 0;
    switch (id) {
    case kIdCategoryKnob: {
        if (!synth)
            return true;
        const int m = synth->GetMode();
        if (m == 2 || m == 0) {
            if (m == 2)
                synth->SetProgramCategory(v);
            else
                synth->SetCombiCategory(v);
            // Choosing a category brings back the sound remembered for it. With none remembered
            // the category changes but the current sound stays.
            SoundRef remembered = kNoSoundRef;
            synth->GetCategorySound(&remembered, m, v);
            if (remembered != kNoSoundRef)
                SelectSoundRef(remembered);
        }
        m_pacer.Hold(kEntryGapMs);
        return true;
    }
    case kIdRealtimeA:
    case kIdRealtimeB: {
        if (!click || !synth || synth->GetSynthMode() == 8)
            return true;
        // The value carries the state before the press, so it is inverted: 0x80000000 switches on,
        // 0x80000001 switches off.
        const int s = (static_cast<std::uint32_t>(v) & ~kClickBit) == 0 ? 1 : 0;
        if (id == kIdRealtimeA) {
            W35807::ISection* section = nullptr;
            const int param = GetDrumTrackSwitchParam(synth, &section);
            // This switch can go on only while a drum pattern is selected. The value written, not
            // the one asked for, is shown, so a refused press leaves the switch off.
            const int written = s && IsDrumPatternSelected(synth, nullptr) ? 1 : 0;
            if (param >= 0 && section)
                section->SetValue(param, written);
            if (m_rtA)
                m_rtA->SetValue(written, true);
        } else {
            const int m = synth->GetMode();
            // Each mode keeps this switch under its own parameter id. In a mode without one
            // nothing is written to a section, though the switch still shows the new state.
            const int param = m == 0 ? 513 : m == 2 ? 1537 : m == 4 ? 257 : -1;
            if (W35807::ISection* section = param >= 0 ? synth->GetSoundSection(m) : nullptr)
                section->SetValue(param, s);
            if (m_rtB)
                m_rtB->SetValue(s, true);
        }
        return true;
    }
    case kIdTempoKnob:
        // The knob counts whole units and SetTempo takes hundredths, as ParseTempoText returns
        // them: 120 becomes 12000.
        SetTempo(synth, v * 100);
        return true;
    case 80169:
    case 80170:
    case 80171:
        return HandleTabStrip(control, v);
    case kIdKeyboard: {
        const std::uint8_t channel = static_cast<std::uint8_t>(CurrentChannel());
        // A press sends note on and a release note off, both with velocity 64. The channel fills
        // the low four bits, so a press on channel value 2 has status 0x92.
        const std::uint8_t status = click ? (0x90 | channel) : (0x80 | channel);
        if (auto* out = dynamic_cast<IEditorMidiOut*>(m_plugin))
            out->SendMidiToSynth(status, static_cast<std::uint8_t>(v & 0x7F), 64);
        return true;
    }
    case kIdWheel: {
        auto* wheel = dynamic_cast<CHfcCtrlWheel*>(control);
        if (!wheel)
            return true;
        const std::uint8_t channel = static_cast<std::uint8_t>(CurrentChannel());
        wheel->SetValue(v, true);
        const int maximum = wheel->GetMax();
        std::uint8_t message[3] = {};
        if (wheel->GetTag() == 0 && maximum > 0) {
            // Scales the wheel to the 14-bit bend range and sends the low seven bits first. With a
            // maximum of 127, position 64 gives 8256, sent as 64 and 64.
            const int bend = v * 16383 / maximum;
            message[0] = static_cast<std::uint8_t>(0xE0 | channel);
            message[1] = static_cast<std::uint8_t>(bend & 0x7F);
            message[2] = static_cast<std::uint8_t>((bend >> 7) & 0x7F);
        } else if (wheel->GetTag() == 1 && maximum > 0) {
            message[0] = static_cast<std::uint8_t>(0xB0 | channel);
            // The modulation wheel drives two controllers, each rising away from the middle:
            // number 1 above it, number 2 below. With a maximum of 100, position 75 sends 63 on
            // controller 1, 25 sends 64 on controller 2, and 50 sends 0 on controller 2.
            if (v > maximum / 2) {
                message[1] = 1;
                message[2] = static_cast<std::uint8_t>((2 * v - maximum) * 127 / maximum);
            } else {
                message[1] = 2;
                message[2] = static_cast<std::uint8_t>(127 - v * 254 / maximum);
            }
        } else {
            return true;
        }
        if (synth)
            synth->SendMidi(message, 3);
        // Receivers are told of wheel moves even when there is no synth to send them to.
        for (IMIDIReceiver* receiver : m_receivers)
            receiver->OnMIDIMessage(message[0], message[1], message[2]);
        return true;
    }
    default:
        return false;
    }
}

// ---- clicks -------------------------------------------------------------------------------

bool BackgroundLayer::OnControlClicked(CHfcControl* control, int x, int y, int modifiers) {
    if (!control)
        return false;
    W35807::IRemoteSynth* synth = GetSynth();
    const int id = control->GetId();
    if (id >= kIdModeCombination && id < kIdModeCombination + kModeSwitchCount) {
        // The mode changes with the UI lock held, and the lock is released as the block returns.
        Locked lock(m_uiLock);
        SelectMode(control->GetTag());
        return false;
    }
    if (id >= kIdCategoryFirst && id < kIdCategoryFirst + kCategoryCount) {
        if (!synth || synth->GetSynthMode() == 6)
            return false;
        const int m = synth->GetMode();
        if (m != 0 && m != 2)
            return false;
        const int k = id - kIdCategoryFirst;
        const int current = GetCurrentSoundCategory(synth, m);
        // The old category's switch is put out before the clicked one is lit. This order matters
        // when both are the same switch: it must end up on.
        if (current >= 0 && current < kCategoryCount && m_categorySwitches[current])
            m_categorySwitches[current]->SetValue(0, true);
        if (auto* sw = dynamic_cast<CHfcCtrlSwitch*>(control))
            sw->SetValue(1, true);
        if (m == 2)
            synth->SetProgramCategory(k);
        else
            synth->SetCombiCategory(k);
        SoundRef remembered = kNoSoundRef;
        synth->GetCategorySound(&remembered, m, k);
        if (remembered != kNoSoundRef)
            SelectSoundRef(remembered);
        return false;
    }
    switch (id) {
    case kIdNextSound:
        SelectNextSound();
        // SelectNextSound holds the pacer only when it selects something; this hold applies even
        // at the end of the range.
        m_pacer.Hold(kSelectionGapMs);
        return false;
    case kIdPreviousSound:
        SelectPreviousSound();
        m_pacer.Hold(kSelectionGapMs);
        return false;
    case kIdCategoryName: {
        // Still pressed from the last click: consumed without effect.
        if (m_categoryNamePressMs != -1 || !synth || synth->GetSynthMode() == 6)
            return true;
        // The button has one state: it shows pressed until the idle step
        // lets it go.
        if (auto* sw = dynamic_cast<CHfcCtrlSwitch*>(control))
            sw->SetValue(static_cast<int>(CHfcCtrlSwitch::kPressed), true);
        // Stamped before the menu opens, so that a further click finds the button still pressed.
        // The value -1 means not pressed.
        m_categoryNamePressMs = m_idleClockMs;
        // The browser's filter follows the current sound's category even if the menu is then
        // closed without a choice.
        m_bigBrowserCategoryFilter = GetCurrentSoundCategory(synth, synth->GetMode());
        if (m_blueData)
            m_blueData->SetCategoryFilter(m_bigBrowserCategoryFilter);
        ShowCategoryMenu(control);
        return true;
    }
    case kIdPageMenuButton:
        if (auto* sw = dynamic_cast<CHfcCtrlSwitch*>(control))
            sw->SetValue(1, true);
        ShowPageMenu();
        if (auto* sw = dynamic_cast<CHfcCtrlSwitch*>(control))
            sw->SetValue(0, true);
        return true;
    case kIdBigBrowserButton: {
        // Only the first three mode switches, 0 to 2, open the big browser; for the others the
        // click is consumed.
        if (GetSelectedModeSwitch() > 2 || !synth)
            return true;
        if (auto* sw = dynamic_cast<CHfcCtrlSwitch*>(control))
            sw->SetValue(1, true);
        const int synthMode = synth->GetSynthMode();
        int category = 0;
        if (synthMode == 0 || synthMode == 1) {
            category = synth->GetCombiCategory();
            // A stored category outside 0 to 11 is reset to 0 in the synth as well, so that the
            // browser and the synth agree. Synth mode 4 has no category and requests -1.
            if (category < 0 || category > 11) {
                synth->SetCombiCategory(0);
                category = 0;
            }
        } else if (synthMode == 2 || synthMode == 3) {
            category = synth->GetProgramCategory();
            if (category < 0 || category > 11) {
                synth->SetProgramCategory(0);
                category = 0;
            }
        } else if (synthMode == 4) {
            category = -1;
        }
        PostBigBrowserRequest(category);
        return true;
    }
    case kIdLogo: {
        CHfcPopupMenu menu;
        if (!menu.Create(false))
            return true;
        menu.InsertItem(0, 100, "All Sound Off", 0);
        menu.InsertItem(1, 101, ("About " + GetProductName()).c_str(), 0);
        const UINT chosen =
            menu.Track(control->GetRect().left, control->GetRect().top, GetWindow());
        // Tested after the menu closes: while an About layer exists either choice is dropped, All
        // Sound Off included.
        if (GetAboutLayer())
            return true;
        if (chosen == 100)
            AllSoundOff();
        else if (chosen == 101)
            PostRequest(kRequestAboutBox, 0, 0, 0);
        return true;
    }
    default:
        return QJSynthLayer::OnControlClicked(control, x, y, modifiers);
    }
}

bool BackgroundLayer::OnControlDoubleClicked(CHfcControl* control, int, int, int) {
    return control && control->GetId() == kIdSoundName;
}

bool BackgroundLayer::OnControlKeyDown(CHfcControl* control, int key, int, int) {
    if (!control || (control->GetId() != kIdSoundNumber && control->GetId() != kIdSoundName))
        return false;
    // Starting from the control's own value means a key other than up or down writes back what was
    // there and returns false.
    int value = control->GetValue();
    bool acted = false;
    if (key == kKeyUp) {
        value = SelectNextSound();
        acted = true;
    } else if (key == kKeyDown) {
        value = SelectPreviousSound();
        acted = true;
    }
    if (acted)
        m_pacer.Hold(kEntryGapMs);
    control->SetValue(value);
    control->Refresh();
    return acted;
}

void BackgroundLayer::OnControlTextCommitted(CHfcControl* control, void* payload) {
    W35807::IRemoteSynth* synth = GetSynth();
    if (!control || !synth)
        return;
    const char* text = payload ? static_cast<const char*>(payload) : "";
    const int id = control->GetId();
    if (id == kIdTempoField) {
        SetTempo(synth, ParseTempoText(text));
        return;
    }
    if (id != kIdSoundNumber)
        return;
    const int m = synth->GetMode();
    SoundRef current = kNoSoundRef;
    synth->GetCurrentSound(&current);
    if (!StepsInCategory(synth, m)) {
        const int n = ParseSoundNumber(synth, synth->GetSynthMode(),
                                       ProgramBankIndexToNumber(current.bank), text);
        // A parsed number is clamped, not rejected: 200 becomes 127, or 63 in mode 8, and a
        // negative one becomes 0.
        const int limit = m == 8 ? 63 : 127;
        const int number = n <= 0 ? 0 : n > limit ? limit : n;
        SelectSoundRef({current.bank, static_cast<std::uint8_t>(number)});
    } else {
        // Here the typed number is a position in the current sound's category, not a sound number.
        // Text that is no number counts as 0.
        int p = 0;
        if (std::sscanf(text, "%d", &p) < 1)
            p = 0;
        SoundRef entry = kNoSoundRef;
        GetSoundRefInCategory(&entry, synth, m, GetSoundCategory(synth, m, current, nullptr),
                              p < 0 ? 0 : p);
        // A position with no sound leaves the reference empty, and the current sound stays.
        if (entry.bank != kNoSoundField && entry.number != kNoSoundField)
            SelectSoundRef(entry);
    }
    m_pacer.Hold(kEntryGapMs);
}
