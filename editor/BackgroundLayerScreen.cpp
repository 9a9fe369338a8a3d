// The fixed controls of the main screen and their builders.
#include <exception>
#include <new>

#include "controls/QJControlCreater.h"
#include "browsers/BlueBrowserData.h"
#include "editor/BackgroundLayer.h"
#include "editor/MainScreenControlId.h"
#include "editor/TempoLedTimer.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcCtrlKeyboard.h"
#include "hfc/CHfcCtrlNonLinearKnob.h"
#include "hfc/CHfcCtrlRotaryEncoder.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcCtrlTextSwitch.h"
#include "hfc/CHfcCtrlWheel.h"
#include "hfc/FontRegistry.h"
#include "hfc/HfcKeyboardTables.h"
#include "hfc/ImageCache.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace {

// Builds the controls that belong to the main screen itself, from LCD fields and switches to the
// tempo knob, wheels, keyboard and mode tabs. A builder fetches images from the image cache, fills
// a parameter record, runs the control's Setup and hands the control to AddScreenControl, which
// shows it or deletes it. Member pointers are stored after that step has succeeded, and a failed
// build comes back as false. Positions are screen pixels and double as offsets into the background
// image, so the patch drawn behind a control lines up with its surroundings.
constexpr std::uint32_t kLcdTextColour = 0xFF0400FDu;
constexpr std::uint32_t kFocusColour = 0xFF0000FFu;
constexpr std::uint32_t kLcdSelectionColour = 0xFF6178C2u;
constexpr std::uint32_t kLcdCaretColour = 0xFFFFFFFFu;
constexpr int kHandCursor = 10;
// The category name button shows the left part of its 137-pixel skin.
constexpr int kCategoryNameWidth = 115;

// Top left corner on the screen and the cache name of the frame strip. In the two tables below the
// row index counts as well: it becomes the control's tag and is added to the first id, so rows,
// ids and member arrays must keep one order.
struct SwitchPlace {
    int x, y;
    const char* image;
};

// Switch order: Combination, SEQ, Program, Global, Favorite.
constexpr SwitchPlace kModeSwitches[BackgroundLayer::kModeSwitchCount] = {
    {181, 25, "Switch_ModeSelect"},      {213, 25, "Switch_ModeSelect"},
    {149, 25, "Switch_ModeSelect"},      {147, 64, "Switch_ModeSelect_Mini"},
    {515, 32, "Switch_ModeSelect_Mini"},
};

// Category order, a ring around the category knob clockwise from the top.
constexpr SwitchPlace kCategorySwitches[BackgroundLayer::kCategoryCount] = {
    {74, 20, "Switch_Cat_Piano"},     {91, 26, "Switch_Cat_EPiano"},
    {99, 36, "Switch_Cat_Organ"},     {102, 47, "Switch_Cat_Bell"},
    {99, 57, "Switch_Cat_Strings"},   {91, 67, "Switch_Cat_Brass"},
    {66, 70, "Switch_Cat_SynthLead"}, {38, 67, "Switch_Cat_SynthPad"},
    {41, 57, "Switch_Cat_Guitar"},    {42, 47, "Switch_Cat_Bass"},
    {33, 36, "Switch_Cat_Drum"},      {53, 26, "Switch_Cat_User"},
};

// The wheels: pitch springs back to the middle, modulation stays.
const HfcCtrlWheelParam kWheelRecords[2] = {
    [] {
        HfcCtrlWheelParam p;
        p.x = 77;
        p.y = 529;
        // One frame per position: 1270 / 10 gives 127 steps, which makes 128 values from 0 to
        // 1270. The pitch wheel's 640 is step 64, the middle.
        p.frames = 128;
        p.minimum = 0;
        p.maximum = 1270;
        p.step = 10;
        p.restValue = 640;
        p.springBack = true;
        return p;
    }(),
    [] {
        HfcCtrlWheelParam p;
        p.x = 101;
        p.y = 529;
        p.frames = 128;
        p.minimum = 0;
        p.maximum = 1270;
        p.step = 10;
        // Only the first value: CreateWheel moves this wheel to half its maximum once both wheels
        // exist.
        p.restValue = 0;
        p.springBack = false;
        return p;
    }(),
};

CHfcBmp* Image(const char* name) {
    ImageCache* cache = GetImageCache();
    return cache ? cache->GetImage(name) : nullptr;
}

CHfcBmp* Background() {
    return Image(BackgroundLayer::kBackgroundImage);
}

// A switch of the screen from its strip, with the background under it.
CHfcCtrlSwitch* MakeSwitch(const SwitchPlace& place, CHfcBmp* strip, int states, int id, int tag,
                           bool* setUp) {
    // The caller gets the control even when Setup fails. The result travels out through setUp, and
    // AddScreenControl deletes the control if it is false.
    auto* control = new CHfcCtrlSwitch;
    HfcCtrlSwitchParam param;
    param.x = place.x;
    param.y = place.y;
    param.strip = strip;
    param.states = states;
    param.background = Background();
    param.bgX = place.x;
    param.bgY = place.y;
    *setUp = control->Setup(&param, id, tag);
    return control;
}

// QJControlCreater returns a control without a separate Setup result, so a switch is asked for it
// here. Null fails, and a control that is not a CHfcCtrlSwitch passes; the cast itself accepts
// null.
bool IsUsable(CHfcControl* control) {
    auto* sw = dynamic_cast<CHfcCtrlSwitch*>(control);
    return control && (!sw || sw->IsSetUp());
}

} // namespace

// Makes a one-row text field without adding it to the screen, which is left to the caller. Returns
// null if the font is not found or has no glyph strip, because the field's characters come from
// that strip.
CHfcCtrlCharEditText* BackgroundLayer::CreateLcdField(int x, int y, int width, int height,
                                                      int columns, const char* fontName,
                                                      const char* backgroundName, int id,
                                                      std::uint32_t textColour) {
    FontRegistry* fonts = GetFontRegistry();
    const HfcFont* font = fonts ? fonts->FindFont(fontName) : nullptr;
    if (!font || !font->glyphStrip)
        return nullptr;
    HfcCtrlCharEditTextParam param;
    param.x = x;
    param.y = y;
    param.width = width;
    // A height of 0 means one cell of the font, as the tempo field uses it.
    param.height = height > 0 ? height : font->cellHeight;
    param.glyphStrip = font->glyphStrip;
    param.glyphWidth = 0; // from the strip
    param.glyphHeight = 0;
    param.background = Image(backgroundName);
    param.bgX = x;
    param.bgY = y;
    param.rows = 1;
    param.columns = columns;
    param.selectionColor = kLcdSelectionColour;
    param.caretColor = kLcdCaretColour;
    param.fillColor = 0;
    param.coarseFactor = 1.0;
    param.fineFactor = 0.1;
    param.fontMode = true;
    param.font = font;
    param.textColor = textColour;
    auto* field = new CHfcCtrlCharEditText;
    field->Setup(&param, id, 0);
    return field;
}

CHfcBmp* BackgroundLayer::FindSkin(const char* name) {
    return Image(name);
}

// Takes a control over from its builder. One that failed its Setup is deleted here, so after a
// false result the caller must not touch the pointer again. Pass listen as false for plain
// indicators, or when values have to be set before this screen may hear of them, as CreateWheel
// does.
bool BackgroundLayer::AddScreenControl(CHfcControl* control, bool setUp, bool listen, bool dirty) {
    if (!control)
        return false;
    if (!setUp) {
        delete control;
        return false;
    }
    AddControl(control, false);
    if (listen)
        control->SetListener(this);
    control->Show(false);
    if (dirty)
        control->SetDirty(true);
    return true;
}

// Each builder stands to the left of && so that it runs even after an earlier one has failed.
// Written as all && CreateX(), the first failure would leave out the rest of the screen.
bool BackgroundLayer::RefreshScreenParts() {
    bool all = CreateModeSwitches();
    all = CreateCategorySwitches() && all;
    all = CreateBankCategoryArea() && all;
    all = CreateBuilderHook1() && all;
    all = CreateBuilderHook2() && all;
    all = CreateRealtimeSwitches() && all;
    all = CreateTempoControls() && all;
    return all;
}

bool BackgroundLayer::CreateBankCategoryArea() {
    bool all = true;
    struct Field {
        int x, width, columns, id;
        std::uint32_t focus;
    };
    for (const Field& f :
         {Field{267, 21, 3, kIdSoundNumber, kFocusColour}, Field{292, 180, 24, kIdSoundName, 0u}}) {
        CHfcCtrlCharEditText* field =
            CreateLcdField(f.x, 31, f.width, 12, f.columns, "FontArialB12", kBackgroundImage, f.id,
                           kLcdTextColour);
        // A missing font costs this field but not the arrows, pictures and category button below,
        // which are still built.
        if (!field) {
            all = false;
            continue;
        }
        field->SetFocusColor(f.focus);
        field->SetFrameWidth(1);
        field->GetEngine().SetAcceptedChars("0123456789");
        field->SetMin(0);
        field->SetMax(127);
        all = AddScreenControl(field, true, true, false) && all;
    }

    QJControlCreater creater(Background(), 0, 0);
    for (int i = 0; i < 2; ++i) {
        CHfcCtrlSwitch* arrow =
            creater.CreateSwitch(473, 26 + 13 * i, i == 0 ? "Switch_Arrow_Up" : "Switch_Arrow_Down",
                                 1, kIdNextSound + i, 0);
        // After a failure the arrow is deleted or was never made, so the loop must move on before
        // using it.
        if (!AddScreenControl(arrow, IsUsable(arrow), true, true)) {
            all = false;
            continue;
        }
        // With 0 as both limits the arrow has a single value, which suits its one-frame strip: it
        // acts as a push button and keeps no on or off state.
        arrow->SetMin(0);
        arrow->SetMax(0);
        arrow->SetValue(0, true);
    }

    CHfcCtrlTextSwitch* category =
        creater.CreateTextSwitch(310, 57, "DropdownList_Cat_137X13", 1, "FontGeneva9",
                                 kLcdTextColour, kIdCategoryName, 13, 0, 2, kCategoryNameWidth);
    all = AddScreenControl(category, IsUsable(category), true, true) && all;

    // The bank and category pictures get no listener. They show one of 16 and one of 19 frames and
    // report nothing to this screen.
    CHfcCtrlSwitch* bank = creater.CreateSwitch(267, 57, "Image_Bank", 16, kIdBankIndicator, 0);
    all = AddScreenControl(bank, IsUsable(bank), false, true) && all;
    CHfcCtrlSwitch* cat =
        creater.CreateSwitch(281, 57, "Image_Category", 19, kIdCategoryIndicator, 0);
    all = AddScreenControl(cat, IsUsable(cat), false, true) && all;

    CHfcCtrlCharEditText* tempo = CreateLcdField(451, 59, 32, 0, 6, "FontGeneva9", kBackgroundImage,
                                                 kIdTempoField, kLcdTextColour);
    if (tempo) {
        tempo->SetCursorIndex(kHandCursor);
        tempo->SetFocusColor(kFocusColour);
        tempo->SetFrameWidth(1);
        tempo->GetEngine().SetAcceptedChars("0123456789.");
        // The limits are 100 times the tempo knob's 40 and 300, so a tempo of 120 lies at 12000.
        // Written with two decimals, 300.00 fills exactly the six columns.
        tempo->SetMin(4000);
        tempo->SetMax(30000);
        all = AddScreenControl(tempo, true, true, false) && all;
    } else {
        all = false;
    }
    return all;
}

bool BackgroundLayer::CreateCategorySwitches() {
    try {
        // Stops at the first failure: switches already added stay on the screen, and the remaining
        // entries of m_categorySwitches are left as they were.
        for (int i = 0; i < kCategoryCount; ++i) {
            bool setUp = false;
            CHfcCtrlSwitch* sw =
                MakeSwitch(kCategorySwitches[i], FindSkin(kCategorySwitches[i].image), 2,
                           kIdCategoryFirst + i, i, &setUp);
            if (!AddScreenControl(sw, setUp, true, false))
                return false;
            sw->SetValue(0, false);
            m_categorySwitches[i] = sw;
        }
        // Reached after the whole loop has succeeded, so entry 0 is set. It agrees with the
        // category knob, which CreateCategoryKnob starts at 0.
        m_categorySwitches[0]->SetValue(1, false);
        return true;
    } catch (const std::exception&) {
        // An allocation that throws is reported the same way as a failed Setup.
        return false;
    }
}

bool BackgroundLayer::CreateModeSwitches() {
    try {
        for (int i = 0; i < kModeSwitchCount; ++i) {
            bool setUp = false;
            CHfcCtrlSwitch* sw = MakeSwitch(kModeSwitches[i], FindSkin(kModeSwitches[i].image), 2,
                                            kIdModeCombination + i, i, &setUp);
            if (!AddScreenControl(sw, setUp, true, false))
                return false;
            sw->SetValue(0, false);
            m_modeSwitches[i] = sw;
        }
        // Lights Combination as a starting state; the synthesizer is not asked for its mode here.
        m_modeSwitches[0]->SetValue(1, false);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool BackgroundLayer::CreateRealtimeSwitches() {
    try {
        for (int i = 0; i < 2; ++i) {
            bool setUp = false;
            // Both switches carry tag 0, so their ids have to tell them apart.
            const SwitchPlace place{617, i == 0 ? 32 : 66, "Switch_ModeSelect_Mini"};
            CHfcCtrlSwitch* sw = MakeSwitch(place, FindSkin(place.image), 2,
                                            i == 0 ? kIdRealtimeA : kIdRealtimeB, 0, &setUp);
            if (!AddScreenControl(sw, setUp, true, false))
                return false;
            sw->SetValue(0, false);
            (i == 0 ? m_rtA : m_rtB) = sw;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool BackgroundLayer::CreateTempoControls() {
    try {
        bool setUp = false;
        // The LED comes first because the timer at the end is given its pointer, so the LED has to
        // outlive the running timer.
        CHfcCtrlSwitch* led = MakeSwitch({687, 11, "Image_Tempo_LED"}, FindSkin("Image_Tempo_LED"),
                                         2, kIdTempoLed, 0, &setUp);
        if (!AddScreenControl(led, setUp, false, false))
            return false;
        led->SetValue(0, false);
        m_tempoLed = led;
        led->SetValue(1, true); // lit

        auto* knob = new CHfcCtrlNonLinearKnob;
        HfcCtrlKnobParam param;
        param.x = 669;
        param.y = 30;
        param.strip = FindSkin("Knob_RealTimeKnob");
        param.background = Background();
        param.bgX = 669;
        param.bgY = 30;
        param.frames = 127;
        param.minimum = 40;
        param.maximum = 300;
        param.linearStep = 1;
        const bool knobSetUp = knob->Setup(&param, kIdTempoKnob, 0);
        if (!AddScreenControl(knob, knobSetUp, true, false))
            return false;
        // Values below 120 fill the first half of the frames, the rest the
        // second half.
        knob->SetFrameMapping(40);
        // The lower half covers the 80 values from 40 to 120 and the upper half the 180 up to 300,
        // so the knob turns further per step at slow tempos.
        knob->SetMiddleValue(120);
        m_tempoKnob = knob;

        auto* timer = new TempoLedTimer(led, 120);
        // Stored before Start, so that a timer that fails to start can still be reached through
        // the member.
        m_tempoLedTimer = timer;
        return timer->Start();
    } catch (const std::exception&) {
        return false;
    }
}

bool BackgroundLayer::CreateLogo() {
    QJControlCreater creater(Background(), 0, 0);
    CHfcCtrlSwitch* logo = creater.CreateSwitch(16, 556, "Image_Logo_PELK", 2, kIdLogo, 0);
    return AddScreenControl(logo, IsUsable(logo), true, true);
}

bool BackgroundLayer::CreateKeyboard() {
    try {
        HfcCtrlKeyboardParam param;
        // The tables are kept in a member before the record is filled from them, so anything the
        // record refers to in them lasts beyond this call. Position and image are set after
        // FillParam and therefore win over whatever it wrote.
        m_keyboardTables = HfcOnScreenKeyboardTables();
        m_keyboardTables.FillParam(param);
        param.x = 131;
        param.y = 528;
        param.keyImage = FindSkin("ControllerKeyboard");
        auto* keyboard = new CHfcCtrlKeyboard;
        const bool setUp = keyboard->Setup(&param, kIdKeyboard, 0);
        if (!AddScreenControl(keyboard, setUp, true, false))
            return false;
        m_keyboard = keyboard;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool BackgroundLayer::CreateWheel() {
    for (int tag = 0; tag < 2; ++tag) {
        // Works on a copy because the shared records are constant and the images must be fetched
        // from the cache at run time.
        HfcCtrlWheelParam param = kWheelRecords[tag];
        param.strip = FindSkin("ControllerWheel");
        param.background = Background();
        param.bgX = param.x;
        param.bgY = param.y;
        auto* wheel = new CHfcCtrlWheel;
        if (!wheel->Setup(&param, kIdWheel, tag)) {
            delete wheel;
            return false;
        }
        AddScreenControl(wheel, true, false, false);
        // The rest value is set while the wheel has no listener, so it does not reach the screen
        // like a user's move. Both wheels share one id; tag 0 is pitch and tag 1 modulation.
        wheel->SetValue(param.restValue, false);
        wheel->SetListener(this);
        (tag == 0 ? m_pitchWheel : m_modWheel) = wheel;
    }
    m_modWheel->SetValue(m_modWheel->GetMax() / 2, true);
    return true;
}

bool BackgroundLayer::CreateCategoryKnob() {
    try {
        HfcCtrlSelectKnobParam param;
        param.x = 65;
        param.y = 33;
        param.strip = FindSkin("Knob_Category_Selector");
        param.background = Background();
        param.bgX = 65;
        param.bgY = 33;
        param.positions = kCategoryCount;
        // A full round of the 12 categories takes 12 * 15 = 180 pixels of dragging.
        param.pixelsPerPosition = 15;
        auto* knob = new CHfcCtrlRotaryEncoder;
        const bool setUp = knob->Setup(&param, kIdCategoryKnob, 0);
        if (!setUp) {
            delete knob;
            return false;
        }
        knob->SetValue(0, true);
        return AddScreenControl(knob, true, true, true);
    } catch (const std::exception&) {
        return false;
    }
}

bool BackgroundLayer::CreateBrowserButton() {
    QJControlCreater creater(Background(), 0, 0);
    CHfcCtrlSwitch* button =
        creater.CreateSwitch(557, 66, "Switch_ModeSelect_Mini", 2, kIdBigBrowserButton, 0);
    // The big browser's shared state lives with the screen and hears the
    // synthesizer for all of that time.
    if (!m_blueData) {
        // Made once and kept, even if the button proves unusable below. MakeBrowserPage needs this
        // object for the big browser, so this builder has to run before OpenBigBrowser can show
        // anything. Without a synthesizer the object is made but not registered.
        m_blueData = new BlueBrowserData(GetSynth());
        if (GetSynth())
            m_blueDataRegistered =
                GetSynth()->AddSink(static_cast<W35807::IRemoteSynthSink*>(m_blueData));
    }
    return AddScreenControl(button, IsUsable(button), true, false);
}

bool BackgroundLayer::CreatePageMenuButton() {
    QJControlCreater creater(Background(), 0, 0);
    CHfcCtrlSwitch* button =
        creater.CreateSwitch(515, 66, "Switch_ModeSelect_Mini", 2, kIdPageMenuButton, 0);
    return AddScreenControl(button, IsUsable(button), true, false);
}

bool BackgroundLayer::CreateMainTabs() {
    // The timbre-group switch under the SEQ mode switch: hidden and disabled
    // until a SEQ page that edits tracks shows.
    bool setUp = false;
    CHfcCtrlSwitch* group =
        MakeSwitch({211, 50, "Switch_ModeSelect_Mini"}, FindSkin("Switch_ModeSelect_Mini"), 2,
                   kIdTimbreGroup, 0, &setUp);
    // AddScreenControl shows the switch, so hiding it has to come afterwards. If it fails, the
    // tabs are still built and the null member makes the final result false.
    if (AddScreenControl(group, setUp, true, false)) {
        group->Hide(false);
        group->Disable(false);
        group->SetValue(group->GetMax(), false); // group 0
        m_timbreGroupSwitch = group;
    }
    bool all = CreateProgramTab();
    all = CreateCombinationTab() && all;
    all = CreateSequencerTab() && all;
    all = CreateGlobalTab() && all;
    all = CreateFavoriteTab() && all;
    SetDialogOwner();
    return all && m_timbreGroupSwitch != nullptr;
}
