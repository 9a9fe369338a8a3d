/*
 * Builds the upper pane of global settings and the lower tab pages, and keeps a caption showing
 * the master tune as a frequency. Most controls are bound to the global section and need no
 * further code here. The tune caption is computed instead: it is rebuilt after opening and at each
 * custom control update. Tab pages may be created before the page has a window, so Show attaches
 * the ones still without one before the framework shows the page.
 */
#include "pages/global/GlobalSystemLayer.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "controls/CQWCtrlHorizontalValueBar.h"
#include "controls/CTabControl.h"
#include "controls/QJControlContainer.h"
#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcWindow.h"
#include "hfc/ImageCache.h"
#include "hfc/PageLayoutTable.h"
#include "pages/global/GlobalPanes.h"

namespace {

using global_panes::kHeadingStyle;
using global_panes::PaneBuilder;

// Sets the top bit that the ids used here share, so Global(0x205) is 0x80000205, a negative int.
constexpr int Global(unsigned id) {
    return static_cast<int>(0x80000000u | id);
}

constexpr int kBodyTop = 25;
constexpr int kBodyHeight = 101;
constexpr int kCaptionWidth = 110;
constexpr int kDropdown96 = 4; // "DropdownList_96X13"
constexpr int kDropdown65 = 6; // "DropdownList_65X13"
constexpr const char* kCheckBox = "Switch_CheckBox";

// The memory protect switches, laid out four to a column.
struct ProtectSwitch {
    const char* caption;
    int id;
};
// The order decides the place on the page: entries fill the first column from top to bottom, then
// the next.
constexpr ProtectSwitch kProtectSwitches[] = {
    {"Program", Global(0x205)},  {"Combination", Global(0x206)}, {"Song", Global(0x209)},
    {"Drum Kit", Global(0x207)}, {"ARP Pattern", Global(0x208)},
};
constexpr int kProtectRows = 4;
constexpr int kProtectColumnPitch = 94; // half the quarter width (99), less 5

struct MenuLabel {
    int id;
    const char* label;
};
constexpr MenuLabel kMenu[] = {
    {1062, "Write Global Setting..."},
    {-1, ""},
    {1064, "Reset Controller MIDI Assign..."},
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

} // namespace

// The dump button's id and flag must be set here, before OnCreate reads the flag and makes the
// button with that id.
GlobalSystemLayer::GlobalSystemLayer(W35807::IRemoteSynth* synth) : GlobalPageLayerBase(synth, "") {
    SetSectionKind(kGlobalKind);
    hasDumpSwitch = true;
    dumpSwitchId = global_panes::kFirstPageControlId;
}

GlobalSystemLayer::~GlobalSystemLayer() = default;

bool GlobalSystemLayer::OnCreate() {
    CreateBasicSetupPane();
    CreateLowerTabs();
    if (hasDumpSwitch)
        CreateGlobalDumpSwitch();
    // The caption is built for 0 cents, so it is brought up to the real tuning once the framework
    // has opened the page. The framework's result is kept and returned unchanged.
    const bool opened = GlobalPageLayerBase::OnCreate();
    UpdateMasterTuneLabel();
    return opened;
}

bool GlobalSystemLayer::Show(bool now) {
    // Comes before the framework's Show, so that the tab pages already belong to the window by
    // then.
    AdoptTabPages();
    return GlobalPageLayerBase::Show(now);
}

void GlobalSystemLayer::AdoptTabPages() {
    // Tab pages made before the page had a window join it when it shows.
    CHfcWindow* window = GetWindow();
    CTabControl* tabs = GetOwnTabControl();
    if (!window || !tabs)
        return;
    for (int i = 0; i < tabs->GetPageCount(); ++i) {
        ITabPage* page = tabs->GetPage(i);
        CHfcWindowLayer* layer = page ? page->GetTabPageLayer() : nullptr;
        // Only layers without a window are added, so showing the page repeatedly does not add a
        // layer twice.
        if (layer && !layer->GetWindow())
            window->AddLayer(layer, false);
    }
}

// Control positions are relative to their body. The four bodies leave one pixel between them and
// end at x = 807, like the title bar, so widening one means moving those to its right.
void GlobalSystemLayer::CreateBasicSetupPane() {
    const PaneBuilder panes(this);
    const int kind = GetSectionKind();
    panes.TitleBar(9, 5, 798, 20, "Basic Setup", 100);

    // Basic: tuning, transpose and the two curves.
    QJControlContainer* basic = panes.Body(9, kBodyTop, 228, kBodyHeight);
    QJControlCreater c = panes.CreaterFor(basic);
    panes.Label(c, 10, 4, 100, "Basic", kHeadingStyle);
    // This caption gets an id, unlike the other labels, because UpdateMasterTuneLabel has to find
    // it again.
    panes.Label(c, 10, 22, kCaptionWidth, MasterTuneCaption(0).c_str(), global_panes::kCaptionStyle,
                kMasterTuneCaptionId);
    panes.Bind(c.CreateValueBar96(120, 22, 0, 99, 0, kMasterTuneId, false), kind, kMasterTuneId);
    panes.Label(c, 10, 40, kCaptionWidth, "Key Transpose");
    panes.Bind(c.CreateValueBar96(120, 40, 0, 99, 0, Global(0x101), false), kind, Global(0x101));
    panes.Label(c, 10, 58, kCaptionWidth, "Velocity Curve");
    panes.Bind(c.CreateDropdownList(120, 58, kDropdown96, Global(0x102)), kind, Global(0x102));
    panes.Label(c, 10, 76, kCaptionWidth, "AfterTouch Curve");
    panes.Bind(c.CreateDropdownList(120, 76, kDropdown96, Global(0x103)), kind, Global(0x103));

    // Arpeggiator, step sequencer and drum track switches.
    QJControlContainer* arp = panes.Body(238, kBodyTop, 188, kBodyHeight);
    // The creater is replaced for each body; with the old one the controls would be placed from
    // the previous body's corner.
    c = panes.CreaterFor(arp);
    panes.Label(c, 10, 4, 100, "ARP/SS/DT", kHeadingStyle);
    panes.Label(c, 33, 22, kCaptionWidth, "All Off");
    // Two frames, as a check box needs an on state, which the one-frame dump button lacks.
    panes.Bind(c.CreateSwitch(15, 22, kCheckBox, 2, Global(0x109), 0), kind, Global(0x109));
    panes.Label(c, 10, 40, 150, "Load ARP when changing:", kHeadingStyle);
    panes.Label(c, 33, 58, kCaptionWidth, "Program");
    panes.Bind(c.CreateSwitch(15, 58, kCheckBox, 2, Global(0x107), 0), kind, Global(0x107));
    panes.Label(c, 33, 76, kCaptionWidth, "Combination");
    panes.Bind(c.CreateSwitch(15, 76, kCheckBox, 2, Global(0x108), 0), kind, Global(0x108));

    // The write-protect flags the action dialogs and the page menu test.
    QJControlContainer* protect = panes.Body(427, kBodyTop, 198, kBodyHeight);
    c = panes.CreaterFor(protect);
    panes.Label(c, 10, 4, 100, "Memory Protect", kHeadingStyle);
    for (int i = 0; i < static_cast<int>(std::size(kProtectSwitches)); ++i) {
        // Entry 4, "ARP Pattern", gives column 1 and row 0: its box lies at x = 10 + 94 = 104, y =
        // 22, and its caption at x = 122.
        const int column = i / kProtectRows;
        const int y = 22 + 18 * (i % kProtectRows);
        const ProtectSwitch& s = kProtectSwitches[i];
        panes.Label(c, 28 + kProtectColumnPitch * column, y, 60, s.caption);
        panes.Bind(c.CreateSwitch(10 + kProtectColumnPitch * column, y, kCheckBox, 2, s.id, 0),
                   kind, s.id);
    }

    QJControlContainer* preference = panes.Body(626, kBodyTop, 181, kBodyHeight);
    c = panes.CreaterFor(preference);
    panes.Label(c, 10, 4, 120, "Preference", kHeadingStyle);
    panes.Label(c, 10, 22, 96, "Bank Map");
    panes.Bind(c.CreateDropdownList(90, 22, kDropdown65, Global(0x200)), kind, Global(0x200));
}

void GlobalSystemLayer::CreateLowerTabs() {
    // The framework would make a bar without an image; this page shows no
    // lower part at all then.
    ImageCache* cache = GetImageCache();
    // The size itself is not used; asking for it tells whether the image exists.
    int w = 0, h = 0;
    if (!cache || !m_lowerTabImage || !cache->GetImageSize(m_lowerTabImage, &w, &h))
        return;
    if (!CreateTabBar(m_lowerTabImage, kLowerTabY, kLowerTabWidth) || !GetOwnTabControl())
        return;
    const PageLayoutTable* table = GetPageLayoutTable();
    for (int key : kLowerTabLayouts) {
        const PageLayoutRecord* record = table ? table->FindPageLayout(key) : nullptr;
        auto* page = new CTabPageLayer(GetSynth(), "");
        page->SetSectionKind(GetSectionKind());
        // Until AddPage takes it, the new page belongs to this loop, so one without a layout
        // record or whose creation fails is deleted here. The loop then goes on with the remaining
        // layouts.
        if (!record || !page->CreateFromLayout(record, GetWindow(), "")) {
            delete page;
            continue;
        }
        GetOwnTabControl()->AddPage(GetWindow(), page);
    }
}

// Takes the offset from 440 Hz in cents, 1200 to the octave. 0 gives 440.00Hz and 50 gives 45289
// hundredths, shown as 452.89Hz. The two-digit remainder keeps its leading zero: 4 cents give
// 44102, shown as 441.02Hz and not 441.2Hz.
std::string GlobalSystemLayer::MasterTuneCaption(int cents) {
    // Whole hundredths of a hertz, so no locale can change the decimal point.
    const long hundredths = std::lround(44000.0 * std::exp2(cents / 1200.0));
    char text[48];
    std::snprintf(text, sizeof text, "Master Tune [%ld.%02ldHz]", hundredths / 100,
                  hundredths % 100);
    return text;
}

void GlobalSystemLayer::UpdateMasterTuneLabel() {
    CHfcControl* caption = FindControl(kMasterTuneCaptionId, 0);
    // The label is missing if its creation failed; the tuning then simply has no caption.
    if (!caption)
        return;
    const std::string text = MasterTuneCaption(GetParamValue(GetSectionKind(), kMasterTuneId));
    caption->SetData(const_cast<char*>(text.c_str()), true);
}

// The arguments are ignored: the caption is rebuilt from the current parameter value, so the
// result is the same whichever control the call is for.
void GlobalSystemLayer::UpdateCustomControl(CHfcControl*, W35807::ISection*, int) {
    UpdateMasterTuneLabel();
}

// The table's order is the menu's order, including the rows with id -1 that separate the groups.
void GlobalSystemLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    for (const MenuLabel& m : kMenu) {
        PageMenuItem item;
        item.commandId = m.id;
        item.label = m.label;
        items.push_back(item);
    }
}
