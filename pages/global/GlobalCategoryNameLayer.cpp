/*
 * Puts a fixed set of text fields on the page and points them at other parameter ids when the mode
 * or the selected main category changes. Two base ids carry that state: field m on the left edits
 * the main base plus m, field s on the right the sub base plus s. A mode change recomputes both
 * bases, a click on a main field just the sub base, and the rebind methods then refresh fields and
 * titles. The main column has to be made and rebound first, because the sub title is built from
 * the text a main field shows.
 */
#include "pages/global/GlobalCategoryNameLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "controls/QJControlContainer.h"
#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "model/SoundReferences.h"
#include "pages/global/GlobalPanes.h"

namespace {

using global_panes::kHeadingStyle;
using global_panes::PaneBuilder;

// Main name ids count up from a base, one per category. Sub names start 0x20 further on in blocks
// of eight, so programs use 0x90000020 to 0x9000007F and stay below the combination block at
// 0x90000100.
constexpr unsigned kProgramMain = 0x90000000u;
constexpr unsigned kCombiMain = 0x90000100u;
constexpr unsigned kProgramSub = 0x90000020u;
constexpr unsigned kCombiSub = 0x90000120u;
constexpr int kDropdown154 = 0;
constexpr int kFieldWidth = 154;
constexpr int kRowPitch = 24;
constexpr int kBaseWidth = 798; // the width of "Container_Base"

struct MenuLabel {
    int id;
    const char* label;
};
constexpr MenuLabel kMenu[] = {
    {1062, "Write Global Setting..."},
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

// Copies the field's text into a string of its own; a missing field or one without data gives an
// empty string.
std::string FieldText(CHfcControl* field) {
    const char* text = field ? static_cast<const char*>(field->GetData()) : nullptr;
    return text ? std::string(text) : std::string();
}

// Pads to two digits, so 3 gives 03; the buffer holds even the longest int with its sign and
// terminator.
std::string TwoDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

} // namespace

GlobalCategoryNameLayer::GlobalCategoryNameLayer(W35807::IRemoteSynth* synth)
    : GlobalPageLayerBase(synth, "") {
    // Has to be set before the pane is made, which passes this kind to its bindings.
    SetSectionKind(kGlobalKind);
    hasDumpSwitch = true;
    dumpSwitchId = global_panes::kFirstPageControlId;
}

bool GlobalCategoryNameLayer::OnCreate() {
    CreateCategoryNamePane();
    if (hasDumpSwitch)
        CreateGlobalDumpSwitch();
    return GlobalPageLayerBase::OnCreate();
}

// Makes the controls once; later mode and category changes only rebind them. The left column has
// to be complete before the right one, whose title reads the text of main field 0.
void GlobalCategoryNameLayer::CreateCategoryNamePane() {
    const PaneBuilder panes(this);
    const int kind = GetSectionKind();
    panes.TitleBar(9, 5, kBaseWidth, 20, "Category Name", 120);

    QJControlContainer* modeBody = panes.Body(9, 25, kBaseWidth, 32);
    QJControlCreater c = panes.CreaterFor(modeBody);
    panes.Label(c, 10, 9, 60, "Mode", kHeadingStyle);
    if (CHfcControl* mode =
            panes.Bind(c.CreateDropdownList(70, 11, kDropdown154, kModeId), kind, kModeId))
        modeBody->controls.push_back(mode);

    // This column spans x 9 to 407 and the right one starts at 399 + 9 = 408, which leaves a gap
    // of one pixel.
    QJControlContainer* mainColumn = panes.Body(9, 58, kBaseWidth / 2 - 1, 335);
    c = panes.CreaterFor(mainColumn);
    mainTitleLabel = panes.Label(c, 10, 7, 190, GetMainCategoryTitle().c_str(), kHeadingStyle);
    for (int m = 0; m < kMainCount; ++m) {
        const int y = 27 + kRowPitch * m;
        panes.Label(c, 50, y, 16, TwoDigits(m).c_str());
        const int id = mainNameBaseId + m;
        CHfcCtrlCharEditText* field = c.CreateEditTextBySize(70, y, kFieldWidth, 13, id, false);
        // A field that could not be made stays as a null entry, which the rebind methods skip.
        mainNameFields[m] = field;
        if (!field)
            continue;
        field->SetAlignment(CHfcEditTextEngine::kAlignLeft);
        panes.Bind(field, kind, id);
        // The built-in name is shown until the field's next forced refresh.
        initialMainNames[m] = GetCategoryName(GetSynth(), 0, m).substr(0, kNameLength);
        // The field is handed a pointer to the characters, so the name is kept in a member; a
        // local string would be gone after this pass.
        field->SetData(const_cast<char*>(initialMainNames[m].c_str()), false);
    }

    QJControlContainer* subColumn = panes.Body(kBaseWidth / 2 + 9, 58, kBaseWidth / 2, 335);
    c = panes.CreaterFor(subColumn);
    subTitleLabel = panes.Label(c, 10, 7, 244, FormatSubCategoryTitle().c_str(), kHeadingStyle);
    for (int s = 0; s < kSubCount; ++s) {
        const int y = 27 + kRowPitch * s;
        panes.Label(c, 50, y, 12, TwoDigits(s).c_str());
        const int id = subNameBaseId + s;
        CHfcCtrlCharEditText* field = c.CreateEditTextBySize(70, y, kFieldWidth, 13, id, false);
        subNameFields[s] = field;
        if (!field)
            continue;
        field->SetAlignment(CHfcEditTextEngine::kAlignLeft);
        panes.Bind(field, kind, id);
    }
}

// Points the existing fields at the names of the current mode and forces a refresh, since the text
// on show belongs to the old ids. The second limit keeps the index inside the array even if
// mainCategoryCount is larger.
void GlobalCategoryNameLayer::RebindMainCategoryNames() {
    for (int m = 0; m < mainCategoryCount && m < kMainCount; ++m) {
        if (!mainNameFields[m])
            continue;
        RebindControl(mainNameFields[m], GetSectionKind(), mainNameBaseId + m);
        UpdateBoundControl(mainNameFields[m], true);
    }
    if (mainTitleLabel)
        mainTitleLabel->SetData(const_cast<char*>(GetMainCategoryTitle().c_str()), true);
}

// After a mode change this has to run second: the title is made from what the main fields show, so
// they must be refreshed already.
void GlobalCategoryNameLayer::RebindSubCategoryNames() {
    for (int s = 0; s < kSubCount; ++s) {
        if (!subNameFields[s])
            continue;
        RebindControl(subNameFields[s], GetSectionKind(), subNameBaseId + s);
        UpdateBoundControl(subNameFields[s], true);
    }
    if (subTitleLabel)
        subTitleLabel->SetData(const_cast<char*>(FormatSubCategoryTitle().c_str()), true);
}

int GlobalCategoryNameLayer::GetMainCategoryNameParam(int mode) {
    return static_cast<int>(mode >= 1 ? kCombiMain : kProgramMain);
}

// Each category owns eight consecutive ids, one per sub name. Combination category 3 gives
// 0x90000120 + 24 = 0x90000138. Both arguments are clamped, so an odd value cannot lead outside
// the two blocks.
int GlobalCategoryNameLayer::GetSubCategoryNameParam(int mode, int category) {
    mode = std::clamp(mode, 0, 1);
    category = std::clamp(category, 0, kMainCount - 1);
    return static_cast<int>((mode == 0 ? kProgramSub : kCombiSub) + 8u * category);
}

std::string GlobalCategoryNameLayer::GetMainCategoryTitle() {
    return categoryMode == 0 ? "Main Category of [Program]    " : "Main Category of [Combination]";
}

std::string GlobalCategoryNameLayer::FormatSubCategoryTitle() {
    const int category = std::clamp(selectedCategory, 0, kMainCount - 1);
    std::string name = FieldText(mainNameFields[category]).substr(0, kNameLength);
    // A name that fills the field is padded: its trailing blanks go.
    if (name.size() == static_cast<std::size_t>(kNameLength) && name.back() == ' ') {
        // BELL followed by 20 blanks becomes BELL, and 24 blanks become an empty name. A shorter
        // name keeps its blanks.
        const std::size_t last = name.find_last_not_of(' ');
        name = last == std::string::npos ? std::string() : name.substr(0, last + 1);
    }
    return "Sub Category of [" + TwoDigits(selectedCategory) + ": " + name + "]";
}

void GlobalCategoryNameLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    for (const MenuLabel& m : kMenu) {
        PageMenuItem item;
        item.commandId = m.id;
        item.label = m.label;
        items.push_back(item);
    }
}

void GlobalCategoryNameLayer::OnControlValueChanged(CHfcControl* control, int value) {
    if (control && control->GetId() == kModeId) {
        categoryMode = value;
        // A new mode starts again at category 0. Both bases have to be set before the rebinds read
        // them; value 1 gives 0x90000100 and 0x90000120.
        selectedCategory = 0;
        mainNameBaseId = GetMainCategoryNameParam(value);
        subNameBaseId = GetSubCategoryNameParam(categoryMode, 0);
        RebindMainCategoryNames();
        RebindSubCategoryNames();
    }
    // The base handler still gets the change, as the Mode dropdown is itself bound to a parameter.
    GlobalPageLayerBase::OnControlValueChanged(control, value);
}

void GlobalCategoryNameLayer::OnControlTextCommitted(CHfcControl* control, void* payload) {
    auto* field = dynamic_cast<CHfcCtrlCharEditText*>(control);
    if (!field)
        return;
    std::string text = payload ? static_cast<const char*>(payload) : "";
    if (text.size() > static_cast<std::size_t>(kNameLength))
        text.resize(kNameLength);
    // Shows the cut text again, so that the field agrees with what is stored.
    field->SetData(const_cast<char*>(text.c_str()), true);
    // The binding names the id the field stands for at this moment, so the same code serves both
    // columns and both modes.
    const ParamBinding binding = FindBindingOfControl(field);
    if (binding.section && binding.paramId != -1)
        SetParamString(GetSectionKind(), binding.paramId, text.c_str());
}

bool GlobalCategoryNameLayer::OnControlClicked(CHfcControl* control, int x, int y, int modifiers) {
    if (dynamic_cast<CHfcCtrlCharEditText*>(control)) {
        const int id = FindBindingOfControl(control).paramId;
        // Sub name ids start 0x20 above the main base, so a click on a sub field falls outside
        // this range and leaves the selection alone.
        if (id >= mainNameBaseId && id <= mainNameBaseId + 17) {
            selectedCategory = id - mainNameBaseId;
            // In program mode main field 3 moves the sub base to 0x90000020 + 24 = 0x90000038.
            subNameBaseId = GetSubCategoryNameParam(categoryMode, selectedCategory);
            RebindSubCategoryNames();
        }
    }
    return GlobalPageLayerBase::OnControlClicked(control, x, y, modifiers);
}
