/*
 * Builds the master effects page, draws a picture over its setup pane and tells the effect edit
 * pages when to catch up. Controls use their parameter id as control id, which is how Place binds
 * them to the program section. The overlay keeps no state: OverlayImageName reads the section
 * whenever it is asked, so the observer methods need only request a repaint when MFX1's type, the
 * chain or the sound changes. Effect pages exist from CreateTabs until Close, and marks sent
 * outside that span do nothing.
 */
#include "pages/program/ProgMasterFXLayer.h"

#include <string>

#include "controls/CQWCtrlHorizontalValueBar.h"
#include "controls/CTabControl.h"
#include "controls/QJControlContainer.h"
#include "controls/QJControlCreater.h"
#include "controls/QJKnob.h"
#include "controls/QJSoundSelector.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControl.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/ImageCache.h"
#include "model/CFXSectionImpl.h"
#include "model/ISection.h"
#include "pages/combimulti/EffectEditLayer.h"
#include "pages/program/ProgInsertFXLayer.h"

namespace {

constexpr int kProgram = 2;
constexpr int kMfxType = 0x1000; // MFX1, MFX2 at + 1
// Types, switches and returns come in pairs with MFX2 one above MFX1, so adding k picks the
// effect: MFX2's switch is 0x1003 and its return 0x1005.
constexpr int kMfxOn = 0x1002;
constexpr int kReturn = 0x1004;
constexpr int kChain = 0x1006;
constexpr int kChainLevel = 0x1008;
constexpr int kReturn2Label = 0x13F05;
// Effect slots run on after the five insert effects, 0 to 4, so MFX1's page edits slot 5 and
// MFX2's slot 6.
constexpr int kFirstMasterSlot = 5;

enum LabelStyle { kStylePlain = 0, kStyleTitle = 1, kStyleBold = 2 };

constexpr const char* kLineImage = "Image_MFX2_Line";
constexpr const char* kChainImage = "Image_MFX_Routing_MFX1ToMFX2";

} // namespace

ProgMasterFXLayer::ProgMasterFXLayer(W35807::IRemoteSynth* synth)
    : EditTabPageLayerBase(synth, "") {
    SetSectionKind(kProgram);
}

// Null for an index out of range, before the tabs exist and after Close.
EffectEditLayer* ProgMasterFXLayer::GetEffectPage(int k) const {
    return k >= 0 && k < kEffectCount ? m_effects[static_cast<std::size_t>(k)] : nullptr;
}

// Panes and tabs come before the base's Open, and the result is that of the base alone: a page
// that got no tab bar still opens.
bool ProgMasterFXLayer::OnCreate() {
    BuildSetupPane();
    CreateTabs();
    return EditTabPageLayerBase::OnCreate();
}

// Takes over the control: it is either registered with both page and pane or deleted, so callers
// must not keep a pointer they passed in. The return value is null when it was dropped.
CHfcControl* ProgMasterFXLayer::Place(QJControlContainer* pane, CHfcControl* control, bool bind) {
    if (!control)
        return nullptr;
    if (!control->IsCreated()) {
        delete control; // a missing skin or font: the page goes without it
        return nullptr;
    }
    AddControl(control, false);
    control->Show(true);
    control->SetListener(this);
    pane->AddControl(control);
    if (bind) {
        // The control id doubles as the parameter id, so a control placed with bind must have been
        // created with the id of its parameter. The forced update that follows gives it the
        // current value at once.
        BindControl(control, kProgram, control->GetId());
        UpdateBoundControl(control, true);
        if (auto* selector = dynamic_cast<QJSoundSelector*>(control))
            selector->SetSectionKind(kProgram);
    }
    return control;
}

void ProgMasterFXLayer::BuildSetupPane() {
    CHfcBmp* strip = GetImageCache()->GetImage("Container_Horizontal_1");
    const int w = strip ? strip->Width() : 0;
    // Integer division; the chain pane takes up the remainder's slack with its extra unit. A strip
    // 798 wide gives q = 199: the left pane spans 9 to 606 and the chain pane 607 to 807.
    const int q = w / 4;

    QJControlContainer* title = AddImagePane("Container_Horizontal_1", 9, 5, w, 0);
    QJControlCreater creater(title->background, 9, 5);
    Place(title, creater.CreateLabel(5, 5, "MFX SETUP", 150, 13, kStyleTitle, 0, 1, -1), false);

    AddImagePane("Container_Base", 9, 25, 3 * q, 101);

    for (int k = 0; k < kEffectCount; ++k) {
        const int y = k == 0 ? 28 : 57;
        QJControlContainer* row = AddImagePane("Container_FxSel", 102, y, 200, 17);
        // One creater serves all the panes, so background and origin must be moved before controls
        // are made for the next one. Positions count from that origin: MFX2's check box at (36, 2)
        // lands at (138, 59) on the page.
        creater.SetBackground(row->background);
        creater.SetOrigin(102, y);
        const std::string name = "MFX" + std::to_string(k + 1);
        Place(row, creater.CreateLabel(6, 3, name.c_str(), 70, 13, kStyleBold, 0, 1, -1), false);
        Place(row, creater.CreateSwitch(36, 2, "Switch_CheckBox", 2, kMfxOn + k, 0), true);
        Place(row, creater.CreateSoundSelector(51, 2, 2, 9, kMfxType + k, 0), true);
    }

    for (int k = 0; k < 2; ++k) {
        const int x = k == 0 ? 323 : 374;
        QJControlContainer* pane = AddImagePane("Container_FxKnob", x, 74, 0, 0);
        // The pane was added with sizes of 0, so its width is read back from its rectangle. The
        // label is given that full width and the knob is centred as 36 wide: a pane of 48 puts it
        // at 6.
        const int pw = pane->rect.Width();
        creater.SetBackground(pane->background);
        creater.SetOrigin(x, 74);
        const char* label = k == 0 ? "Return 1" : "Return 2";
        Place(
            pane,
            creater.CreateLabel(0, 2, label, pw, 13, kStyleBold, 1, 1, k == 0 ? -1 : kReturn2Label),
            false);
        Place(pane, creater.CreateKnob((pw - 36) / 2, 13, 0, 127, 0, 0, 3, kReturn + k, false),
              true);
    }

    AddImagePane("Container_MasterFX_Routing", 49, 17, 0, 0);

    QJControlContainer* chain = AddImagePane("Container_Base", 3 * q + 10, 25, q + 1, 101);
    creater.SetBackground(chain->background);
    creater.SetOrigin(3 * q + 10, 25);
    Place(chain, creater.CreateLabel(28, 9, "Master FX Chain", 120, 13, kStylePlain, 0, 1, -1),
          false);
    Place(chain, creater.CreateSwitch(10, 7, "Switch_CheckBox", 2, kChain, 0), true);
    Place(chain, creater.CreateLabel(10, 27, "Chain Level", 100, 13, kStylePlain, 0, 1, -1), false);
    Place(chain, creater.CreateValueBar96(80, 25, 0, 127, 0, kChainLevel, false), true);
}

void ProgMasterFXLayer::CreateTabs() {
    // Leaving here keeps the page pointers null, which GetEffectPage and MarkEffectPage allow for.
    if (!CreateTabBar("Tab_Low_MasterFX", 130, 76) || !GetOwnTabControl())
        return;
    for (int k = 0; k < kEffectCount; ++k) {
        auto* page = new EffectEditLayer(GetSynth(), kProgram, kFirstMasterSlot + k);
        page->BuildEffectPage();
        m_effects[static_cast<std::size_t>(k)] = page;
        // The page is built first, then marked with the type the program holds now, and joins the
        // tab control last.
        page->MarkEffectTypeChanged(GetParamValue(kProgram, kMfxType + k));
        GetOwnTabControl()->AddPage(GetWindow(), page);
    }
}

bool ProgMasterFXLayer::OnDestroy() {
    // Forgotten before the base closes, so a mark arriving afterwards finds null instead of a page
    // that is gone.
    m_effects.fill(nullptr);
    return EditTabPageLayerBase::OnDestroy();
}

// A double-size MFX1 wins over the chain: with size class 2 and the chain at 1 the line is drawn.
// Any chain value above 0 picks the chain picture, and 0 picks none.
const char* ProgMasterFXLayer::OverlayImageName() {
    if (GetEffectSizeClass(GetParamValue(kProgram, kMfxType)) == 2)
        return kLineImage;
    if (GetParamValue(kProgram, kChain) > 0)
        return kChainImage; // whichever way the chain runs
    return nullptr;
}

void ProgMasterFXLayer::DrawOverlay(CHfcDrawContext* context) {
    const char* name = OverlayImageName();
    CHfcBmp* image = name ? GetImageCache()->GetImage(name) : nullptr;
    if (!context || !image)
        return;
    // Comparing pointers is enough, because OverlayImageName returns this very constant. The two
    // pictures have their own places: the line at (49, 55), the chain at (91, 35).
    const bool line = name == kLineImage;
    context->DrawBmp(line ? 49 : 91, line ? 55 : 35, image->Width(), image->Height(), image, 0, 0);
}

void ProgMasterFXLayer::MarkEffectPage(int k) {
    // Passes -1, where CreateTabs passes the type it has read.
    if (EffectEditLayer* page = GetEffectPage(k))
        page->MarkEffectTypeChanged(-1);
}

void ProgMasterFXLayer::OnCurrentSoundChanged(W35807::IRemoteSynth* synth, const SoundRef* sound) {
    MarkEffectPage(0);
    MarkEffectPage(1);
    // The overlay depends on the new sound's MFX1 type and chain setting, so it must be painted
    // again.
    SetDirty(true);
    EditTabPageLayerBase::OnCurrentSoundChanged(synth, sound);
}

void ProgMasterFXLayer::OnParamValueChanged(W35807::ISection* section, std::int32_t id) {
    if (id == kMfxType) {
        // MFX2's page and the overlay depend on MFX1's size.
        MarkEffectPage(0);
        MarkEffectPage(1);
        SetDirty(true);
    } else if (id == kMfxType + 1) {
        // MFX2's own type plays no part in the overlay, so neither a repaint nor a mark on MFX1's
        // page is needed.
        MarkEffectPage(1);
    } else if (id == kChain) {
        // The chain alters the picture alone, so no effect page is marked.
        SetDirty(true);
    }
    // Called for every id, including those that matched nothing above, because the base queues the
    // event.
    EditTabPageLayerBase::OnParamValueChanged(section, id);
}

void ProgMasterFXLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    // Shares the insert page's menu builder, handing it this page's own copy (1035) and swap
    // (1036) commands.
    ProgInsertFXLayer::AppendEffectPageMenu(GetSynth(), 1035, 1036, items);
}
