/*
 * Builds the upper part of the pitch page in code and ties its controls to program parameters.
 * OnCreate makes the panes and the envelope graph, then the tabs, and only then applies the mode
 * rule and refreshes the values. Bound controls carry the id of their parameter, so
 * UpdateEnableStates can find each multisample selector again by recomputing that id. The selector
 * kind comes from the oscillator mode through the same static function at creation and at each
 * later update.
 */
#include "pages/program/ProgPitchLayer.h"

#include <iterator>
#include <string>

#include "controls/CQWCtrlEnvelopeGraph.h"
#include "controls/QJControlContainer.h"
#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "controls/QJSoundSelector.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/ImageCache.h"
#include "pageframework/EnvelopeGraphBinder.h"

namespace {

constexpr int kMenuTail[] = {1002, 1003, 1004, -1,   1008, 1009, -1,   1010, 1011,
                             -1,   1012, 1013, 1014, 1015, 1018, 1019, 1016, 1017};
constexpr int kTitleHeight = 20; // the height of "Container_Horizontal_1"
constexpr int kBodyHeight = 101;

CHfcBmp* Image(const char* name) {
    ImageCache* cache = GetImageCache();
    return cache ? cache->GetImage(name) : nullptr;
}

} // namespace

ProgPitchLayer::ProgPitchLayer(W35807::IRemoteSynth* synth) : ProgEditLayer(synth) {}

ProgPitchLayer::~ProgPitchLayer() = default;

int ProgPitchLayer::SelectorKindForMode(int mode) {
    return mode == kModeDrums ? kDrumKitSelector : kMultisampleSelector;
}

bool ProgPitchLayer::OnCreate() {
    CreateOscillatorPanes();
    CreateTabs();
    UpdateEnableStates();
    RefreshAllControls(nullptr, true);
    return ProgEditLayer::OnCreate();
}

void ProgPitchLayer::CreateOscillatorPanes() {
    CHfcBmp* head = Image("Container_Horizontal_1");
    CHfcBmp* base = Image("Container_Base");
    // The bitmap's real height wins over the constant, so the body stays flush with the title
    // image. With the fallback of 20 the body starts at y = 25.
    const int titleHeight = head ? head->Height() : kTitleHeight;

    auto makePane = [this](CHfcBmp* image, int x, int y, int w, int h) {
        auto* pane = new QJControlContainer();
        pane->owner = this;
        pane->background = image;
        pane->rect.Set(x, y, x + w, y + h);
        pane->visible = true;
        pane->selected = false;
        pane->framed = false;
        AddOwnedChild(pane);
        return pane;
    };
    auto adopt = [this](CHfcControl* control) {
        if (!control)
            return;
        AddControl(control, false);
        control->Show(false);
        control->SetListener(this);
    };
    // A control's own id doubles as its parameter id in the page's section. The forced update then
    // loads its first value.
    auto bind = [this, &adopt](CHfcControl* control) {
        if (!control)
            return;
        adopt(control);
        BindControl(control, GetSectionKind(), control->GetId());
        UpdateBoundControl(control, true);
    };
    // A title strip with its label over a body; the body's creater.
    auto makeStrip = [&](int x, int w, const char* title) {
        QJControlContainer* strip = makePane(head, x, 5, w, titleHeight);
        // Creater positions count from the strip's top left corner, so the label's 5, 5 lands at x
        // + 5 and y = 10.
        QJControlCreater creater(head, strip->rect.left, strip->rect.top);
        adopt(creater.CreateLabel(5, 5, title, 80, 13, 1, 0, 1, -1));
        return makePane(base, x, 5 + titleHeight, w, kBodyHeight);
    };

    // Panes are 309 wide with a gap of 3: 9 + 309 + 3 = 321, and the envelope strip follows at 321
    // + 309 + 3 = 633.
    static constexpr int kPaneX[2] = {9, 321};
    static const char* const kTitles[2] = {"OSC1", "OSC2"};
    for (int osc = 0; osc < 2; ++osc) {
        QJControlContainer* body = makeStrip(kPaneX[osc], 309, kTitles[osc]);
        QJControlCreater creater(base, body->rect.left, body->rect.top);
        adopt(creater.CreateLabel(58, 0, "Bank", 40, 13, 0, 0, 1, -1));
        adopt(creater.CreateLabel(144, 0, "Multisample", 80, 13, 0, 0, 1, -1));
        const int offset = osc * kOsc2Offset;
        for (int n = 0; n < kSlotCount; ++n) {
            const int y = 18 + 18 * n;
            // Each slot owns a block of six ids. The fourth slot of OSC1 (n = 3) has slot = 18, so
            // its switch is 0x312, its bank 0x313 and its multisample 0x314, all drawn at y = 72.
            const int slot = offset + kSlotStride * n;
            const std::string caption = "MS" + std::to_string(n + 1);
            adopt(creater.CreateLabel(10, y, caption.c_str(), 30, 13, 0, 0, 1, -1));
            bind(creater.CreateSwitch(37, y, "Switch_CheckBox", 2, kSlotSwitchId + slot, 0));
            bind(creater.CreateDropdownList(58, y, 5, kSlotBankId + slot));
            const int kind = SelectorKindForMode(GetOscillatorMode());
            bind(creater.CreateSoundSelector(144, y, kind, 10, kSlotSampleId + slot, 0));
        }
    }
    QJControlContainer* eg = makeStrip(633, 174, "Pitch EG");
    QJControlCreater creater(base, eg->rect.left, eg->rect.top);
    CreatePitchEGGraph(20, 19, creater);
}

void ProgPitchLayer::CreatePitchEGGraph(int x, int y, QJControlCreater& creater) {
    CQWCtrlEnvelopeGraph* graph = creater.CreateEnvelopeGraph(x, y, 0, kEnvelopeGraphId);
    if (!graph)
        return;
    AddControl(graph, false);
    graph->Show(false);
    graph->SetListener(this);
    // Index i of both tables describes graph point i: point 1 takes level 0x102 and time 0x101. A
    // -1 marks a value with no parameter behind it. The tables are static, so they remain valid
    // after this call even if the binder keeps their address.
    static constexpr int kLevels[6] = {0x100, 0x102, 0x104, -1, -1, 0x107};
    static constexpr int kTimes[6] = {-1, 0x101, 0x103, 0x105, -1, 0x106};
    AddEnvelopeBinder(new EnvelopeGraphBinder(this, graph, kLevels, kTimes));
}

void ProgPitchLayer::CreateTabs() {
    if (!CreateTabBar("Tab_Low_Prog_Pitch", 130, 76))
        return;
    // Pages are added in the order of kTabKeys, where 1045 comes before 1044.
    for (int key : kTabKeys)
        AddLayoutTabPage(key, new CTabPageLayer(GetSynth(), ""));
}

void ProgPitchLayer::UpdateEnableStates() {
    const int kind = SelectorKindForMode(GetOscillatorMode());
    for (int osc = 0; osc < 2; ++osc)
        for (int n = 0; n < kSlotCount; ++n) {
            const int id = kSlotSampleId + osc * kOsc2Offset + kSlotStride * n;
            auto* selector = dynamic_cast<QJSoundSelector*>(FindControl(id, 0));
            // A selector that already has the right kind is skipped, so repeated runs change
            // nothing. Leaving Drums moves the selectors from kind 0 to kind 3.
            if (!selector || selector->GetKind() == kind)
                continue;
            // The shown name depends on the kind: a kit or a multisample.
            selector->SetKind(kind);
            UpdateBoundControl(selector, false);
        }
}

void ProgPitchLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    // std::size keeps the count tied to the table, so ids can be added without touching this call.
    AppendProgramMenu(items, kMenuTail, static_cast<int>(std::size(kMenuTail)));
}
