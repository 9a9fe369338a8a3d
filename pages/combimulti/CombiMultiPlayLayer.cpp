/*
 * Builds the play page of both modes: a mixer for sixteen timbres, summaries of the two
 * arpeggiators and of the effects, and up to three lower tabs. One class does the work, and a
 * constant twin record supplies what differs, such as the section kind, the first parameter ids,
 * the tab layouts and the modes for jumps. Each pane carries a type number, by which a mouse press
 * on a summary finds the edit page to open. Incoming parameter changes first pass a check that
 * caps the program number of timbres with the EX2 status, and then go on to the base class.
 */
#include "pages/combimulti/CombiMultiPlayLayer.h"

#include "controls/CQWCtrlHorizontalValueBar.h"
#include "controls/CTabControl.h"
#include "controls/CZOVCtrlFlash.h"
#include "controls/QJControlContainer.h"
#include "controls/QJControlCreater.h"
#include "controls/QJSoundSelector.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/ImageCache.h"
#include "hfc/PageLayoutTable.h"
#include "model/ISection.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pageframework/IRootScreen.h"
#include "pages/combimulti/CAutomationTabPageLayer.h"
#include "pages/combimulti/CMultiTrackParamTabPageLayer.h"
#include "pages/combimulti/CombiMultiPageMenus.h"

namespace {

constexpr int kSeqKind = 4;
constexpr int kTimbres = 16;
// Highest program number left alone on a timbre whose status is EX2.
constexpr int kProgramLimit = 127;
// Zero is the running state, so the switch has to be compared with this constant; a plain truth
// test would read it backwards.
constexpr int kStepSeqOn = 0;
// Distance from a timbre's program id, the first id of its block, to its status id.
constexpr int kStatusOffset = 3;

// Mixer rows: selector kind and skin, value bar width class.
constexpr int kProgramSelectorKind = 4;
constexpr int kProgramSelectorSkin = 14;
constexpr int kMixerBarClass = 67;
// Arpeggiator summaries: pattern and parameter selector kinds, their skin.
constexpr int kPatternSelectorKind = 8;
constexpr int kParamSelectorKind = 13;
constexpr int kTinySelectorSkin = 15;
// Effect summary: effect selector kind and skin.
constexpr int kFxSelectorKind = 2;
constexpr int kFxSelectorSkin = 16;

constexpr const char* kSummaryFont = "FontGeneva9";
constexpr std::uint32_t kSummaryColour = 0xFF000000u;

// Gives null when there is no image cache, which MakePane allows for when it works out a size.
CHfcBmp* Image(const char* name) {
    ImageCache* cache = GetImageCache();
    return cache ? cache->GetImage(name) : nullptr;
}

struct Entry {
    int id;
    const char* label;
};

// The items after the first of the Combination list: 1039 sits at the slot
// marked by id 0 and is left out unless the arpeggiator tab is shown.
constexpr Entry kCombiMenu[] = {
    {-1, ""},
    {1077, "Copy From Program..."},
    {0, ""},
    {-1, ""},
    {1008, "Load..."},
    {1009, "Save..."},
    {-1, ""},
    {1010, "Import..."},
    {1011, "Export..."},
    {-1, ""},
    {1012, "Receive All..."},
    {1013, "Transmit All..."},
    {1021, "Receive All Combi..."},
    {1022, "Transmit All Combi..."},
    {1025, "Receive Current Combi Bank..."},
    {1026, "Transmit Current Combi Bank..."},
    {1023, "Receive Current Combi..."},
    {1024, "Transmit Current Combi..."},
};

// Unlike the Combination list, this one holds its own write item. Id 0 again marks the place of
// the arpeggiator item.
constexpr Entry kMultiMenu[] = {
    {1038, "Write SEQ..."},
    {-1, ""},
    {1075, "GM Initialize..."},
    {1072, "Copy From Song..."},
    {1020, "Copy From Combination..."},
    {1077, "Copy From Program..."},
    {1076, "Delete Song..."},
    {0, ""},
    {-1, ""},
    {1008, "Load..."},
    {1009, "Save..."},
    {-1, ""},
    {1010, "Import..."},
    {1011, "Export..."},
    {-1, ""},
    {1012, "Receive All..."},
    {1013, "Transmit All..."},
    {1027, "Receive All SEQ..."},
    {1028, "Transmit All SEQ..."},
    {1029, "Receive 1 SEQ..."},
    {1030, "Transmit 1 SEQ..."},
};

} // namespace

// The values are positional, so their order must follow the fields of PlayPageTwin.
const PlayPageTwin CombiPlayLayer::kTwin = {
    0,                    // section kind
    false,                // timbre groups
    {1071, 1073, 1072},   // tab layouts
    "Tab_Low_Combi_Play", // tab bar image
    0,                    // instrument mode that jumps: Combination
    1,                    // mode page jumped to: Combination edit
    3,                    // status "EX2"
    270,                  // step sequencer switch
    9 * 256,              // timbre 0's block
    768,                  // arpeggiator A's block
    6400,                 // insert effect 1 type
    7936,                 // master effect 1 type
    6405,                 // insert effect 1 on/off
    7938,                 // master effect 1 on/off
};

// The block, type and on/off ids each lie 256 below those of the Combination twin. The step
// sequencer switch and the EX2 status do not follow that offset and need values of their own.
const PlayPageTwin MultiPlayLayer::kTwin = {
    kSeqKind,           // section kind
    true,               // timbre groups
    {1088, 1090, 1089}, // tab layouts
    "Tab_Low_Seq_Play", // tab bar image
    kSeqKind,           // instrument mode that jumps: SEQ
    kSeqKind,           // mode page jumped to: SEQ
    4,                  // status "EX2"
    11,                 // step sequencer switch
    8 * 256,            // track 0's block
    512,                // arpeggiator A's block
    6144,               // insert effect 1 type
    7680,               // master effect 1 type
    6149,               // insert effect 1 on/off
    7682,               // master effect 1 on/off
};

CombiMultiPlayLayer::CombiMultiPlayLayer(W35807::IRemoteSynth* synth, const PlayPageTwin& twin)
    : CombiMultiLayerBase(synth, twin.sectionKind, twin.timbreGroups), m_twin(twin) {}

// kTwin is a static member, so it can be passed on before the derived object has been constructed.
CombiPlayLayer::CombiPlayLayer(W35807::IRemoteSynth* synth) : CombiMultiPlayLayer(synth, kTwin) {}

MultiPlayLayer::MultiPlayLayer(W35807::IRemoteSynth* synth) : CombiMultiPlayLayer(synth, kTwin) {}

// Turns a role and an index into a parameter id. Roles 0 to 2 are a timbre's program and its two
// mixer values, 3 and 4 the insert and master effect types, 5 and 6 their switches. In SEQ mode
// role 2 of timbre 3 is 2048 + 256 * 3 + 2 = 2818. An unknown role or an index out of range gives
// -1, which AddBound refuses to bind.
int CombiMultiPlayLayer::GetParamId(int role, int index) {
    switch (role) {
    case 0:
    case 1:
    case 2:
        return index >= 0 && index < kTimbres ? m_twin.firstBlock + 256 * index + role : -1;
    case 3:
        return index >= 0 && index < 5 ? m_twin.ifxType + index : -1;
    case 4:
        return index >= 0 && index < 2 ? m_twin.mfxType + index : -1;
    case 5:
        return index >= 0 && index < 5 ? m_twin.ifxSwitch + index : -1;
    case 6:
        return index >= 0 && index < 2 ? m_twin.mfxSwitch + index : -1;
    default:
        return -1;
    }
}

// ---- building ---------------------------------------------------------------------------

bool CombiMultiPlayLayer::OnCreate() {
    // The mixer panes must be made first: that makes timbre i the owned child i, the index by
    // which the base class selects the current track's pane and the pane of a clicked flash.
    CreateMixerPane();
    CreateArpOverview();
    CreateFxOverview();
    CreateTabs();
    return CombiMultiLayerBase::OnCreate();
}

// A width or height of 0 takes the image's size, or stays 0 when the image is missing too. The
// pane is registered before it is returned, so the order of calls fixes the child indexes. The
// type is what JumpTarget later switches on.
QJControlContainer* CombiMultiPlayLayer::MakePane(const char* image, int x, int y, int w, int h,
                                                  int type) {
    auto* pane = new QJControlContainer;
    pane->owner = this;
    pane->background = Image(image);
    const int width = w > 0 ? w : pane->background ? pane->background->Width() : 0;
    const int height = h > 0 ? h : pane->background ? pane->background->Height() : 0;
    pane->rect.Set(x, y, x + width, y + height);
    pane->type = type;
    AddOwnedChild(pane);
    return pane;
}

// Adds a control to the page and the pane, binds it to the id and forces a first update. A null
// control, left by a failed creation, is passed over.
void CombiMultiPlayLayer::AddBound(CHfcControl* control, QJControlContainer* pane, int id) {
    if (!control || id < 0)
        return;
    AddControl(control, false);
    control->Show(true);
    if (pane)
        pane->AddControl(control);
    BindControl(control, GetSectionKind(), id);
    UpdateBoundControl(control, true);
    if (auto* selector = dynamic_cast<QJSoundSelector*>(control))
        selector->SetSectionKind(GetSectionKind());
}

void CombiMultiPlayLayer::CreateMixerPane() {
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 8; ++row) {
            // Timbres run down the first column and then the second: column 1, row 2 is timbre 10,
            // placed at x 279 and y 6 + 15 * 2 = 36.
            const int i = 8 * column + row;
            QJControlContainer* pane =
                MakePane("Container_Base", column == 0 ? 9 : 279, 6 + 15 * row, 13, 13, -1);
            pane->framed = m_twin.timbreGroups;
            // The column number doubles as the group number, as each column holds eight
            // consecutive timbres.
            if (m_twin.timbreGroups)
                AddToGroup(column, pane);
            // The controls reach past the 13-pixel pane: they sit on the page's
            // own background, placed from the pane's corner.
            QJControlCreater creater(GetBackgroundImage(), 0, 0);
            const int x = pane->rect.left, y = pane->rect.top;

            // A flash has no parameter, so it does not go through AddBound. The page must be its
            // listener to get the click, and the flash must be in the pane's control list because
            // OnControlClicked finds the pane by searching those lists.
            if (CZOVCtrlFlash* flash = creater.CreateMidiIndicator(x + 1, y + 1, i, -1, true)) {
                AddControl(flash, false);
                flash->SetListener(this);
                flash->Show(true);
                pane->AddControl(flash);
                AddTimbreFlash(flash);
            }
            AddBound(creater.CreateSoundSelector(x + 16, y, kProgramSelectorKind,
                                                 kProgramSelectorSkin, GetParamId(0, i), 0),
                     pane, GetParamId(0, i));
            AddBound(creater.CreateHorizontalValueBar(x + 127, y, kMixerBarClass, 0, 100, 0,
                                                      GetParamId(1, i), true),
                     pane, GetParamId(1, i));
            AddBound(creater.CreateHorizontalValueBar(x + 196, y, kMixerBarClass, 0, 100, 0,
                                                      GetParamId(2, i), false),
                     pane, GetParamId(2, i));
        }
}

void CombiMultiPlayLayer::CreateArpOverview() {
    // Heights are relative to the pane, and offset is added to the arpeggiator's first id.
    struct Row {
        const char* text;
        int textY, selectorY, kind, offset;
    };
    static constexpr Row kRows[3] = {{"Pat", 18, 17, kPatternSelectorKind, 0},
                                     {"Res", 31, 30, kParamSelectorKind, 1},
                                     {"Oct", 44, 43, kParamSelectorKind, 2}};
    for (int a = 0; a < 2; ++a) {
        // kArpAType + a has to equal kArpBType for the second pane, since JumpTarget recognises
        // the panes by these two types.
        QJControlContainer* pane =
            MakePane("Container_ProgPlay_Overview_ARP", 550, 6 + 60 * a, 0, 0, kArpAType + a);
        QJControlCreater creater(pane->background, pane->rect.left, pane->rect.top);
        // Spells "ARP-A" in the first pass and "ARP-B" in the second.
        const char title[] = {'A', 'R', 'P', '-', static_cast<char>('A' + a), '\0'};
        if (QJStaticText* text = creater.CreateTextWithFont(4, 1, 40, 13, title, kSummaryFont,
                                                            kSummaryColour, 0, 1, -1)) {
            AddControl(text, false);
            text->Show(false);
            pane->AddControl(text);
        }
        // The second arpeggiator's block lies 256 above the first: in Combination mode 768 + 256 =
        // 1024, which makes its "Oct" id 1026.
        const int block = m_twin.arpBlock + 256 * a;
        for (const Row& r : kRows) {
            if (QJStaticText* text = creater.CreateTextWithFont(
                    4, r.textY, 22, 13, r.text, kSummaryFont, kSummaryColour, 0, 1, -1)) {
                AddControl(text, false);
                text->Show(false);
                pane->AddControl(text);
            }
            const int id = block + r.offset;
            AddBound(creater.CreateSoundSelector(26, r.selectorY, r.kind, kTinySelectorSkin, id, 0),
                     pane, id);
        }
    }
}

void CombiMultiPlayLayer::CreateFxOverview() {
    QJControlContainer* pane = MakePane("Container_CombiPlay_FX", 677, 6, 0, 0, kFxType);
    QJControlCreater creater(pane->background, pane->rect.left, pane->rect.top);
    // One summary row: the on/off switch at the left and the effect type beside it, one pixel
    // higher.
    auto row = [&](int y, int switchId, int typeId) {
        AddBound(creater.CreateSwitch(3, y + 1, "Switch_CheckBox_Medium", 2, switchId, 0), pane,
                 switchId);
        AddBound(creater.CreateSoundSelector(14, y, kFxSelectorKind, kFxSelectorSkin, typeId, 0),
                 pane, typeId);
    };
    // Insert rows start at y 2, 19, 36, 53 and 70, master rows at 89 and 105. JumpTarget divides
    // the pane by fixed numbers that match these positions, so moving a row means changing both.
    for (int i = 0; i < 5; ++i)
        row(2 + 17 * i, GetParamId(5, i), GetParamId(3, i));
    for (int j = 0; j < 2; ++j)
        row(89 + 16 * j, GetParamId(6, j), GetParamId(4, j));
}

void CombiMultiPlayLayer::CreateTabs() {
    if (!CreateTabBar(m_twin.tabImage, 130, 76) || !GetOwnTabControl())
        return;
    PageLayoutTable* table = GetPageLayoutTable();
    for (int tab = 0; tab < 3; ++tab) {
        // The page class depends on the position: in SEQ mode tab 0 shows track parameters, tab 2
        // is the automation page in both modes, and the rest use the plain layout page.
        CTabPageLayer* page;
        if (tab == 0 && m_twin.sectionKind == kSeqKind)
            page = new CMultiTrackParamTabPageLayer(GetSynth(), "");
        else if (tab == 2)
            page = new CAutomationTabPageLayer(GetSynth(), "");
        else
            page = new CTabPageLayer(GetSynth(), "");
        page->SetSectionKind(GetSectionKind());
        const PageLayoutRecord* record =
            table ? table->FindPageLayout(m_twin.tabLayouts[tab]) : nullptr;
        // A page without a layout record, or whose layout cannot be built, has not reached the tab
        // control yet and is deleted here. The remaining tabs are still tried.
        if (!record || !page->CreateFromLayout(record, GetWindow(), "Background_SubTab")) {
            delete page;
            continue;
        }
        GetOwnTabControl()->AddPage(GetWindow(), page);
    }
}

// ---- the summary click ------------------------------------------------------------------

bool CombiMultiPlayLayer::JumpTarget(int x, int y, int& pageIndex, int& subPage) const {
    // The two outputs are written only when the result is true, so on a miss the caller keeps its
    // own values.
    for (const QJControlContainer* pane : GetOwnedChildren()) {
        const HfcRect& r = pane->rect;
        // Edges count as inside.
        if (x < r.left || x > r.right || y < r.top || y > r.bottom)
            continue;
        const int dy = y - r.top;
        switch (pane->type) {
        case kArpAType:
        case kArpBType:
            pageIndex = kCommonPage;
            // Gives subpage 0 for the first arpeggiator and 1 for the second.
            subPage = pane->type - kArpAType;
            return true;
        case kFxType:
            // Each insert row takes 17 pixels and leads to subpages 2 to 6: dy 40 gives 40 / 17 +
            // 2 = 4, the third insert effect, and dy 82 gives 6.
            if (dy < 83) {
                pageIndex = kInsertFxPage;
                subPage = dy / 17 + 2;
            } else if (dy <= 86) {
                // The narrow band between the insert and master rows, dy 83 to 86, opens subpage 1
                // of the insert effect page.
                pageIndex = kInsertFxPage;
                subPage = 1;
            } else if (dy <= 116) {
                // dy 87 to 102 gives subpage 0 and 103 to 116 gives 1. The upper bound matters,
                // because from dy 119 on the division would give 2, and there are only two master
                // effects.
                pageIndex = kMasterFxPage;
                subPage = (dy - 87) / 16;
            } else {
                return false;
            }
            return true;
        // The mixer panes have type -1 and end up here, so a press on them never jumps.
        default:
            // The first pane that holds the point decides.
            return false;
        }
    }
    return false;
}

bool CombiMultiPlayLayer::OnLButtonDown(CHfcMouse*, int x, int y, int) {
    ReleaseKeyFocus(nullptr);
    W35807::IRemoteSynth* synth = GetSynth();
    int pageIndex = -1, subPage = -1;
    // The jump needs the instrument itself to be in the twin's mode; otherwise a press on a
    // summary changes no page. The mouse press is reported as handled either way.
    if (synth && synth->GetSynthMode() == m_twin.synthMode && JumpTarget(x, y, pageIndex, subPage))
        if (IRootScreen* root = FindRootScreen())
            root->SelectModePage(m_twin.targetMode, pageIndex, subPage);
    ReleaseKeyFocus(nullptr);
    return true;
}

// ---- following the model ----------------------------------------------------------------

void CombiMultiPlayLayer::EnforceEx2Limit(std::int32_t id) {
    // Only the program ids of the sixteen timbres: other blocks (effect
    // types, arpeggiator patterns) also have ids with a zero low byte.
    const int offset = id - m_twin.firstBlock;
    // In Combination mode id 2560 has offset 256 and is timbre 1's program. Id 2561 leaves a
    // remainder of 1, and 6400, the first insert effect's type, gives 4096 / 256 = 16, so both are
    // turned away. The negative test comes first because the remainder and quotient tests alone
    // would let some lower ids through.
    if (offset < 0 || offset % 256 != 0 || offset / 256 >= kTimbres)
        return;
    const int timbre = offset / 256;
    const int kind = GetSectionKind();
    // Past the test above, id is the start of a timbre's block, so adding the offset reaches the
    // status of that same timbre.
    if (GetParamValue(kind, id + kStatusOffset) != m_twin.ex2Status)
        return;
    if (GetParamValue(kind, id) <= kProgramLimit)
        return;
    // The last timbre may hold the step sequencer's program while it runs.
    if (timbre == kTimbres - 1 && GetParamValue(kind, m_twin.stepSeqSwitch) == kStepSeqOn)
        return;
    // If this write is reported back as a change, the second pass stops at the limit test, because
    // 127 is not above 127; the correction cannot repeat itself.
    SetParamValue(kind, id, kProgramLimit);
}

void CombiMultiPlayLayer::HandleParamValueChanged(W35807::ISection* section, std::int32_t id) {
    // The cap is applied before the base class handles the change, so what the base then reads is
    // meant to be the corrected program.
    EnforceEx2Limit(id);
    CombiMultiLayerBase::HandleParamValueChanged(section, id);
}

void CombiMultiPlayLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    CTabControl* tabs = GetOwnTabControl();
    // With no tab control the arpeggiator tab counts as not shown, and its copy item is left out.
    const bool arpShown = tabs && tabs->GetCurrent() == kArpTab;
    auto append = [&](const Entry* entries, std::size_t count) {
        for (std::size_t n = 0; n < count; ++n) {
            // The placeholder itself is never added: it becomes the copy item or vanishes. Entries
            // with id -1 are appended as they stand.
            if (entries[n].id == 0) {
                if (arpShown)
                    items.push_back({1039, 0, "Copy Arpeggiator..."});
                continue;
            }
            items.push_back({entries[n].id, 0, entries[n].label});
        }
    };
    if (m_twin.sectionKind == kSeqKind) {
        append(kMultiMenu, std::size(kMultiMenu));
        return;
    }
    // The first item: "Write/Initialize" for the initializable bank.
    std::vector<PageMenuItem> first;
    // The shared function is called only for its choice of write item by bank. Its other entries
    // are dropped, since kCombiMenu supplies this page's own list, which also has "Copy From
    // Program...".
    AppendCombiPageMenu(GetSynth(), first);
    if (!first.empty())
        items.push_back(first.front());
    append(kCombiMenu, std::size(kCombiMenu));
}
