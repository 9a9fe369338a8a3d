/*
 * Builds the two scale panes once, then re-aims their fields at whichever slice of the global
 * parameters is chosen. The field ids stay as created; SelectOctaveScale and SelectAllNotesOctave
 * rebind field i to the pane's first parameter + 12 x choice + i and refresh it. Both find their
 * controls by id and do nothing without the list or the keyboard, so the panes have to be built
 * before them. Picks on the list and the keyboard arrive in OnControlValueChanged, a number typed
 * into the list in OnControlTextCommitted, and both end in the same two methods.
 */
#include "pages/global/GlobalUserScaleLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "controls/QJControlContainer.h"
#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "controls/QJSliders.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/ImageCache.h"
#include "model/NoteNames.h"
#include "pages/global/GlobalPanes.h"

namespace {

using global_panes::PaneBuilder;

constexpr int kNotes = 12;
// Key positions of an octave inside its keys container: black keys above.
constexpr int kNoteX[kNotes] = {8, 38, 67, 97, 126, 185, 215, 244, 274, 303, 333, 362};
constexpr int kNoteY[kNotes] = {85, 30, 85, 30, 85, 85, 30, 85, 30, 85, 30, 85};
constexpr const char* kOctaveCaptions[kNotes] = {"C(Key)", "C#", "D",  "D#", "E",  "F",
                                                 "F#",     "G",  "G#", "A",  "A#", "B"};
constexpr int kFieldWidth = 40;
constexpr int kCaptionStyle = 6;
constexpr int kDropdown115 = 2;
// Notes of the all-notes scale that exist in the eleventh octave.
constexpr int kNotesInLastOctave = 8;

// Both keys containers share this left edge and size; only their tops differ, 61 and 225.
constexpr int kKeysX = 179;
constexpr int kKeysW = 413;
constexpr int kKeysH = 110;

struct MenuLabel {
    int id;
    const char* label;
};
constexpr MenuLabel kMenu[] = {
    {1062, "Write Global Setting..."},
    {1063, "Copy Scale..."},
    {-1, ""},
    {1008, "Load..."},
    {1009, "Save..."},
    {-1, ""},
    {1010, "Import..."},
    {1011, "Export..."},
    {-1, ""},
    {1012, "Receive All..."},
    {1013, "Transmit All..."},
    {1044, "Receive Global Data..."},
    {1045, "Transmit Global Data..."},
};

// Null when there is no image cache, so a caller that reads the image's size has to test it first.
CHfcBmp* Image(const char* name) {
    ImageCache* cache = GetImageCache();
    return cache ? cache->GetImage(name) : nullptr;
}

// The last octave starts at note 12 x 10 = 120, so position 7 is note 127 and positions 8 to 11
// would be 128 to 131. Every other octave is full.
bool HiddenInOctave(int octave, int note) {
    return octave == GlobalUserScaleLayer::kLastOctave && note >= kNotesInLastOctave;
}

} // namespace

GlobalUserScaleLayer::GlobalUserScaleLayer(W35807::IRemoteSynth* synth)
    : GlobalPageLayerBase(synth, "") {
    // Set here because the panes bind their fields with GetSectionKind() while OnCreate builds
    // them.
    SetSectionKind(kGlobalKind);
    hasDumpSwitch = true;
    dumpSwitchId = global_panes::kFirstPageControlId;
}

bool GlobalUserScaleLayer::OnCreate() {
    // Fetched before the panes, which take octaveScaleImage as the background of both keys
    // containers.
    octaveScaleImage = Image("Container_UserScale_Octave");
    octave10Image = Image("Container_UserScale_Octave10");
    CreateOctaveScalePane();
    CreateAllNotesScalePane();
    // Brings list, keyboard, captions, fields and backgrounds to a common starting state. Both
    // panes have to exist by now.
    SelectOctaveScale(0);
    SelectAllNotesOctave(0);
    if (hasDumpSwitch)
        CreateGlobalDumpSwitch();
    GlobalPageLayerBase::OnCreate();
    return true;
}

void GlobalUserScaleLayer::CreateOctaveScalePane() {
    const PaneBuilder panes(this);
    panes.TitleBar(9, 5, 798, 20, "User Octave Scale", 120);
    QJControlContainer* body = panes.Body(9, 25, 798, 20);
    QJControlCreater c = panes.CreaterFor(body);
    panes.Label(c, 10, 4, 80, "Octave Scale");
    if (auto* list = static_cast<QJDropdownList*>(
            panes.Adopt(c.CreateDropdownList(100, 4, kDropdown115, kScaleListId)))) {
        // The item index is the scale number that SelectOctaveScale takes, so the items must stay
        // in this order, from 00 to 15.
        for (int s = 0; s < kScaleCount; ++s) {
            char text[32];
            std::snprintf(text, sizeof text, "User Octave Scale %02d", s);
            list->AddItem(text, false);
        }
    }
    panes.Body(9, 46, 798, 140);
    QJControlContainer* keys = panes.Container(octaveScaleImage, kKeysX, 61, kKeysW, kKeysH);
    QJControlCreater k = panes.CreaterFor(keys);
    CreateScaleNoteFields(k, kOctaveFieldBase);
}

// Builds the lower pane. The selector comes last, so a missing keyboard image or a failed Create
// still leaves the title, captions and fields in place.
void GlobalUserScaleLayer::CreateAllNotesScalePane() {
    const PaneBuilder panes(this);
    QJControlContainer* bar = panes.Container(panes.TitleImage(), 9, 190, 798, 20);
    QJControlCreater t = panes.CreaterFor(bar);
    // Wide enough for the bold title, which 120 pixels would cut.
    panes.Adopt(t.CreateLabel(10, 4, "User All Notes Scale", 150, 13, global_panes::kTitleStyle,
                              QJStaticText::kLeft, QJStaticText::kMiddle,
                              global_panes::kUnlookedId));
    panes.Body(9, 210, 798, 140);
    // Kept in a member because SelectAllNotesOctave exchanges its background for the last octave.
    allNotesKeyContainer = panes.Container(octaveScaleImage, kKeysX, 225, kKeysW, kKeysH);
    QJControlCreater k = panes.CreaterFor(allNotesKeyContainer);
    CreateScaleNoteFields(k, kAllNotesFieldBase);
    QJControlContainer* body4 = panes.Body(9, 351, 798, 43);

    // The keyboard: one octave per 49 pixels, framed 2 pixels around.
    CHfcBmp* keyboard = Image("Image_Keyboard");
    // Without the selector SelectAllNotesOctave returns at once, so the pane stays on notes 0 to
    // 11, as CreateScaleNoteFields made it.
    if (!keyboard)
        return;
    auto* selector = new QJOctaveSelector();
    if (!selector->Create(kSelectorX, kSelectorY, keyboard->Width() + 4, keyboard->Height() + 4,
                          kOctaveSelectorId)) {
        // The selector has not been adopted yet, so it is still this method's to delete.
        delete selector;
        return;
    }
    selector->octaves = keyboard;
    // The selector gets the pane's image and its own offset inside that pane, so that the backdrop
    // lines up: with the pane at 9, 351 the offset is 110, 7.
    selector->background = body4->background;
    selector->bgX = kSelectorX - body4->rect.left;
    selector->bgY = kSelectorY - body4->rect.top;
    selector->SetMin(0);
    selector->SetMax(kLastOctave);
    selector->SetValue(0);
    // The false is not the wanted state; turning a control off is a separate call, Disable.
    selector->Enable(false);
    panes.Adopt(selector);
}

// firstParam picks the pane as well as the ids: kOctaveFieldBase gives the fixed octave captions,
// any other value the note names. In the all-notes pane i = 3 puts field 0x81000103 at 97, 30 with
// caption 0x120003 above it.
void GlobalUserScaleLayer::CreateScaleNoteFields(QJControlCreater& creater, int firstParam) {
    const PaneBuilder panes(this);
    const bool octavePane = firstParam == kOctaveFieldBase;
    const int captionBase = octavePane ? kOctaveCaptionBase : kAllNotesCaptionBase;
    for (int i = 0; i < kNotes; ++i) {
        const std::string caption = octavePane ? kOctaveCaptions[i] : GetNoteName(i);
        // Captions start 18 pixels above their fields: at 12 for the black keys, at 67 for the
        // white ones.
        panes.Adopt(creater.CreateLabel(kNoteX[i], kNoteY[i] - 18, caption.c_str(), kFieldWidth, 0,
                                        kCaptionStyle, QJStaticText::kCentre, QJStaticText::kTop,
                                        captionBase + i));
        CHfcCtrlCharEditText* field = creater.CreateEditTextBySize(
            kNoteX[i], kNoteY[i], kFieldWidth, 13, firstParam + i, false);
        if (field)
            field->SetAlignment(CHfcEditTextEngine::kAlignRight);
        // The field's id and its first parameter are the same number. Later selections change the
        // parameter only, so the field can still be found by its id.
        panes.Bind(field, GetSectionKind(), firstParam + i);
    }
}

// A scale outside 0 to 15 changes nothing. Scale 3, note 2 is parameter 0x81000000 + 38 =
// 0x81000026; the highest, scale 15, note 11, is 0x810000BF, which stays below the all-notes
// parameters at 0x81000100.
void GlobalUserScaleLayer::SelectOctaveScale(int scale) {
    CHfcControl* list = FindControl(kScaleListId, 0);
    if (!list || scale < 0 || scale >= kScaleCount)
        return;
    // Keeps the list in step when the choice comes from OnCreate or from a typed number.
    if (auto* dropdown = dynamic_cast<QJDropdownList*>(list))
        dropdown->SetValue(scale, true);
    else
        list->SetValue(scale);
    for (int i = 0; i < kNotes; ++i) {
        CHfcControl* field = FindControl(kOctaveFieldBase + i, 0);
        if (!field)
            continue;
        // Rebind first, then refresh: the refresh has to read the new scale's parameter, not the
        // old one's.
        RebindControl(field, GetSectionKind(), kOctaveFieldBase + kNotes * scale + i);
        UpdateBoundControl(field, true);
    }
}

// Shows one octave, 0 to 10; any other value changes nothing. Octave 10, position 7 is note 127,
// parameter 0x8100017F.
void GlobalUserScaleLayer::SelectAllNotesOctave(int octave) {
    CHfcControl* selector = FindControl(kOctaveSelectorId, 0);
    if (!selector || octave < 0 || octave > kLastOctave)
        return;
    selector->SetValue(octave);
    selector->Refresh();
    for (int i = 0; i < kNotes; ++i) {
        const int note = kNotes * octave + i;
        const bool hidden = HiddenInOctave(octave, i);
        if (CHfcControl* caption = FindControl(kAllNotesCaptionBase + i, 0)) {
            if (hidden) {
                caption->Hide(true);
            } else {
                const std::string name = GetNoteName(note);
                caption->SetData(const_cast<char*>(name.c_str()), true);
                caption->Show(true);
            }
        }
        if (CHfcControl* field = FindControl(kAllNotesFieldBase + i, 0)) {
            RebindControl(field, GetSectionKind(), kAllNotesFieldBase + note);
            UpdateBoundControl(field, true);
            // Hiding comes after the refresh, so that hidden is the last state the field is given.
            if (hidden)
                field->Hide(true);
        }
    }
    if (allNotesKeyContainer)
        allNotesKeyContainer->background = octave == kLastOctave ? octave10Image : octaveScaleImage;
    // The background above is changed by plain assignment, so the redraw has to be asked for.
    SetDirty(true);
}

// The list and the keyboard are not bound to a parameter, so their changes are handled here and go
// no further. Everything else, a null control included, goes to the base.
void GlobalUserScaleLayer::OnControlValueChanged(CHfcControl* control, int value) {
    const int id = control ? control->GetId() : -1;
    if (id == kScaleListId)
        SelectOctaveScale(value);
    else if (id == kOctaveSelectorId)
        SelectAllNotesOctave(value);
    else
        GlobalPageLayerBase::OnControlValueChanged(control, value);
}

void GlobalUserScaleLayer::OnControlTextCommitted(CHfcControl* control, void* payload) {
    if (!control)
        return;
    // A hidden field (a note past the last one) takes no typed value.
    if (!control->IsVisible())
        return;
    if (control->GetId() == kScaleListId) {
        const char* text = payload ? static_cast<const char*>(payload) : "";
        // Text that does not start with a number gives 0, and so does a null payload, which is
        // read as an empty text. The value stays a long until it is clamped, so a huge number
        // cannot wrap when it becomes an int.
        const long typed = std::strtol(text, nullptr, 10);
        // A dropdown reports its item count as its maximum: the last scale
        // is one below it.
        int last = control->GetMax();
        if (dynamic_cast<QJDropdownList*>(control))
            --last;
        const int first = control->GetMin();
        // With sixteen items and a minimum of 0, a typed 20 becomes 15 and -4 becomes 0. The inner
        // max keeps the bounds in order, which clamp requires, even when an empty list puts last
        // below first.
        const long scale = std::clamp<long>(typed, first, std::max(first, last));
        SelectOctaveScale(static_cast<int>(scale));
    }
    // A number typed into the list goes on to the base too, unlike a pick from the list.
    GlobalPageLayerBase::OnControlTextCommitted(control, payload);
}

bool GlobalUserScaleLayer::DispatchLButtonDown(CHfcMouse* m, int x, int y, int mod) {
    return GlobalPageLayerBase::DispatchLButtonDown(m, x, y, mod);
}

void GlobalUserScaleLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    for (const MenuLabel& m : kMenu) {
        PageMenuItem item;
        item.commandId = m.id;
        item.label = m.label;
        items.push_back(item);
    }
}
