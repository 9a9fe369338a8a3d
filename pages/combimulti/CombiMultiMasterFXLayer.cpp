/*
 * Builds and runs the master effect page of both modes from one base class. The base names
 * parameters by small role numbers, and each leaf's GetParamId turns a role into an id, so layout,
 * overlay and change handling are written once. Because that method is pure virtual in the base,
 * the controls are built in OnCreate and not in the constructor. The two effect edit pages go to
 * the tab control, while m_effects keeps pointers to them so that they can be marked.
 * Notifications mark the affected pages and the layer first and then go on to the base class.
 */
#include "pages/combimulti/CombiMultiMasterFXLayer.h"

#include <string>

#include "controls/CQWCtrlHorizontalValueBar.h"
#include "controls/CTabControl.h"
#include "controls/QJControlContainer.h"
#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "controls/QJKnob.h"
#include "controls/QJSoundSelector.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControl.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/ImageCache.h"
#include "model/CFXSectionImpl.h"
#include "model/SoundRef.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/combimulti/EffectEditLayer.h"

namespace {

constexpr int kCombination = 0;
constexpr int kMulti = 4;
// Slot number of MFX1; MFX2's page gets 5 + 1 = 6.
constexpr int kFirstMasterSlot = 5;
// A current combination in this bank changes the write item to the "Write/Initialize" one.
constexpr int kInitializableCombiBank = 2;

enum LabelStyle { kStylePlain = 0, kStyleTitle = 1, kStyleBold = 2 };

constexpr const char* kLineImage = "Image_MFX2_Line";
constexpr const char* kChainImage = "Image_MFX_Routing_MFX1ToMFX2";

// Combination ids by role; SEQ ids are 256 lower, caption ids too.
int CombiId(int role) {
    // These roles map straight onto consecutive ids: role 4 is 7940 and role 10 is 7946. Role 7
    // falls through to -1.
    if ((role >= 0 && role <= 6) || (role >= 8 && role <= 10))
        return 7936 + role; // 7943, the chain direction, has no role
    // Roles 11 and 12 are control ids of captions, not parameters, so they are used only for
    // labels that are placed unbound.
    if (role == 11)
        return 85507;
    if (role == 12)
        return 85509;
    return -1;
}

PageMenuItem Item(int id, const char* label) {
    PageMenuItem item;
    item.commandId = id;
    item.label = label;
    return item;
}

} // namespace

CombiMultiMasterFXLayer::CombiMultiMasterFXLayer(W35807::IRemoteSynth* synth, int sectionKind)
    : EditTabPageLayerBase(synth, "") {
    SetSectionKind(sectionKind);
}

// Null for an index outside 0 and 1, and also before the tabs are built or after the page is
// closed, so callers must test the result.
EffectEditLayer* CombiMultiMasterFXLayer::GetEffectPage(int k) const {
    return k >= 0 && k < kEffectCount ? m_effects[static_cast<std::size_t>(k)] : nullptr;
}

bool CombiMultiMasterFXLayer::OnCreate() {
    BuildSetupPane();
    CreateTabs();
    return EditTabPageLayerBase::OnCreate();
}

bool CombiMultiMasterFXLayer::OnDestroy() {
    // The pages were handed to the tab control, so only the pointers are dropped here. Clearing
    // them before the base closes turns any later MarkEffectPage into a no-op.
    m_effects.fill(nullptr);
    return EditTabPageLayerBase::OnDestroy();
}

// Takes a newly created control, adds it to the page and to the pane and, with bind set, ties it
// to the parameter whose id equals the control's own id. A control that was not created properly
// is deleted and null is returned, so the result must be tested before use.
CHfcControl* CombiMultiMasterFXLayer::Place(QJControlContainer* pane, CHfcControl* control,
                                            bool bind) {
    if (!control)
        return nullptr;
    if (!control->IsCreated()) {
        delete control; // a missing skin or font: the page goes without it
        return nullptr;
    }
    AddControl(control, false);
    control->Show(true);
    pane->AddControl(control);
    if (bind) {
        control->SetListener(this);
        // A sound selector is told its section kind before the binding and the first forced
        // update.
        if (auto* selector = dynamic_cast<QJSoundSelector*>(control))
            selector->SetSectionKind(GetSectionKind());
        BindControl(control, GetSectionKind(), control->GetId());
        UpdateBoundControl(control, true);
    }
    return control;
}

void CombiMultiMasterFXLayer::BuildSetupPane() {
    // The strip's width sets the page's proportions. A strip 400 wide would give q = 100: the base
    // pane is then 300 wide, and the chain pane starts at 310 and is 101 wide. Without the image
    // both w and q are 0.
    CHfcBmp* strip = GetImageCache()->GetImage("Container_Horizontal_1");
    const int w = strip ? strip->Width() : 0;
    const int q = w / 4;

    QJControlContainer* title = AddImagePane("Container_Horizontal_1", 9, 5, 0, 0);
    QJControlCreater creater(title->background, 9, 5);
    // Place sets the listener only on bound controls, so this unbound caption gets it here.
    if (CHfcControl* caption = Place(
            title, creater.CreateLabel(5, 5, "MFX SETUP", 150, 13, kStyleTitle, 0, 1, -1), false))
        caption->SetListener(this);

    AddImagePane("Container_Base", 9, 25, 3 * q, 101);

    // The rows are 29 pixels apart, at y 28 and 57. Row r uses role r for the effect type and role
    // 2 + r for its switch.
    for (int r = 0; r < kEffectCount; ++r) {
        const int y = 28 + 29 * r;
        QJControlContainer* row = AddImagePane("Container_FxSel", 82, y, 200, 17);
        // The one creater serves pane after pane. Background and origin must both be moved before
        // the next controls are made, or they would be laid out for the previous pane.
        creater.SetBackground(row->background);
        creater.SetOrigin(82, y);
        Place(row,
              creater.CreateLabel(5, 4, r == 0 ? "MFX1" : "MFX2", 70, 13, kStyleBold, 0, 1,
                                  r == 0 ? -1 : GetParamId(11)),
              false);
        Place(row, creater.CreateSwitch(36, 2, "Switch_CheckBox", 2, GetParamId(2 + r), 0), true);
        Place(row, creater.CreateSoundSelector(51, 2, 2, 9, GetParamId(r), 0), true);
    }

    for (int r = 0; r < kEffectCount; ++r) {
        const int x = 303 + 51 * r;
        QJControlContainer* pane = AddImagePane("Container_FxKnob", x, 74, 0, 0);
        // AddImagePane was given no size for this pane, so the width is read back from its
        // rectangle.
        const int pw = pane->rect.Width();
        creater.SetBackground(pane->background);
        creater.SetOrigin(x, 74);
        Place(pane,
              creater.CreateLabel(0, 2, r == 0 ? "Return 1" : "Return 2", pw, 13, kStyleBold, 1, 1,
                                  r == 0 ? -1 : GetParamId(12)),
              false);
        // Centres a width of 36 pixels in the pane: a pane 50 wide would put the knob at (50 - 36)
        // / 2 = 7.
        Place(pane,
              creater.CreateKnob((pw - 36) / 2, 13, 0, 127, 0, 0, 3, GetParamId(4 + r), false),
              true);
    }

    AddImagePane("Container_MasterFX_Routing", 29, 17, 0, 0);

    // The bound controls of this pane take roles 6, 8, 9 and 10, so the chain's direction, which
    // has no role, cannot be set from here.
    QJControlContainer* chain = AddImagePane("Container_Base", 3 * q + 10, 25, q + 1, 101);
    creater.SetBackground(chain->background);
    creater.SetOrigin(3 * q + 10, 25);
    Place(chain, creater.CreateLabel(28, 9, "Master FX Chain", 120, 13, kStylePlain, 0, 1, -1),
          false);
    Place(chain, creater.CreateSwitch(10, 7, "Switch_CheckBox", 2, GetParamId(6), 0), true);
    Place(chain, creater.CreateLabel(10, 27, "Chain Level", 100, 13, kStylePlain, 0, 1, -1), false);
    Place(chain, creater.CreateValueBar96(80, 25, 0, 100, 0, GetParamId(8), false), true);
    Place(chain, creater.CreateLabel(10, 45, "Control Channel", 100, 13, kStyleBold, 0, 1, -1),
          false);
    Place(chain, creater.CreateLabel(10, 63, "MFX1", 60, 13, kStylePlain, 0, 1, -1), false);
    Place(chain, creater.CreateDropdownList(80, 61, 4, GetParamId(9)), true);
    Place(chain, creater.CreateLabel(10, 81, "MFX2", 60, 13, kStylePlain, 0, 1, -1), false);
    Place(chain, creater.CreateDropdownList(80, 79, 4, GetParamId(10)), true);
}

void CombiMultiMasterFXLayer::CreateTabs() {
    // Without a tab bar m_effects stays null and the page opens with the setup pane alone; the
    // marking code copes with that.
    if (!CreateTabBar("Tab_Low_MasterFX", 130, 76) || !GetOwnTabControl())
        return;
    for (int k = 0; k < kEffectCount; ++k) {
        auto* page = new EffectEditLayer(GetSynth(), GetSectionKind(), kFirstMasterSlot + k);
        page->BuildEffectPage();
        m_effects[static_cast<std::size_t>(k)] = page;
        // Marked just as a later type change would mark it, so a new page starts out as one whose
        // effect type has changed.
        page->MarkEffectTypeChanged(-1);
        GetOwnTabControl()->AddPage(GetWindow(), page);
    }
}

// Reads both values from the model on each call, so there is no cached overlay state to keep in
// step; marking the layer dirty is enough after a change. The size test comes first, so a
// double-size MFX1 hides the chain picture.
const char* CombiMultiMasterFXLayer::OverlayImageName() {
    const int kind = GetSectionKind();
    if (GetEffectSizeClass(GetParamValue(kind, GetParamId(0))) == 2)
        return kLineImage;
    if (GetParamValue(kind, GetParamId(6)) > 0)
        return kChainImage; // whichever way the chain runs
    return nullptr;
}

void CombiMultiMasterFXLayer::DrawOverlay(CHfcDrawContext* context) {
    const char* name = OverlayImageName();
    // With no fitting overlay, or an image that cannot be loaded, nothing is drawn.
    CHfcBmp* image = name ? GetImageCache()->GetImage(name) : nullptr;
    if (!context || !image)
        return;
    // This compares addresses, not text. It works because OverlayImageName returns the kLineImage
    // pointer itself; returning another copy of the string would draw the line picture at the
    // chain's position.
    const bool line = name == kLineImage;
    context->DrawBmp(line ? 29 : 71, line ? 55 : 35, image->Width(), image->Height(), image, 0, 0);
}

void CombiMultiMasterFXLayer::MarkEffectPage(int k) {
    if (EffectEditLayer* page = GetEffectPage(k))
        page->MarkEffectTypeChanged(-1);
}

void CombiMultiMasterFXLayer::OnCurrentSoundChanged(W35807::IRemoteSynth* synth,
                                                    const SoundRef* sound) {
    // A new sound can bring a different type into either slot, so both pages are marked without
    // comparing old and new.
    MarkEffectPage(0);
    MarkEffectPage(1);
    SetDirty(true);
    EditTabPageLayerBase::OnCurrentSoundChanged(synth, sound);
}

void CombiMultiMasterFXLayer::OnParamValueChanged(W35807::ISection* section, std::int32_t id) {
    // Comparing through GetParamId lets the same tests serve both modes: the chain switch is 7942
    // in Combination and 7942 - 256 = 7686 in SEQ.
    if (id == GetParamId(0)) {
        // MFX2's page and the overlay depend on MFX1's size.
        MarkEffectPage(0);
        MarkEffectPage(1);
        SetDirty(true);
    } else if (id == GetParamId(1)) {
        // The overlay depends on roles 0 and 6 only, so a change of MFX2's type does not mark the
        // layer.
        MarkEffectPage(1);
    } else if (id == GetParamId(6)) {
        // The chain switch decides between the chain picture and none, so the layer has to be
        // redrawn.
        SetDirty(true);
    }
    EditTabPageLayerBase::OnParamValueChanged(section, id);
}

bool CombiMultiMasterFXLayer::OnControlClicked(CHfcControl* control, int x, int y, int modifiers) {
    return EditTabPageLayerBase::OnControlClicked(control, x, y, modifiers);
}

void CombiMultiMasterFXLayer::AppendMenu(std::vector<PageMenuItem>& items,
                                         const PageMenuItem& write, bool combination) {
    // The caller supplies the write item because its id and text depend on the mode and, for a
    // Combination, on the bank. Entries with id -1 and an empty label divide the list into groups.
    items.push_back(write);
    items.push_back(Item(1035, "Copy MFX..."));
    items.push_back(Item(1036, "Swap MFX..."));
    items.push_back(Item(-1, ""));
    items.push_back(Item(1008, "Load..."));
    items.push_back(Item(1009, "Save..."));
    items.push_back(Item(-1, ""));
    items.push_back(Item(1010, "Import..."));
    items.push_back(Item(1011, "Export..."));
    items.push_back(Item(-1, ""));
    items.push_back(Item(1012, "Receive All..."));
    items.push_back(Item(1013, "Transmit All..."));
    if (combination) {
        items.push_back(Item(1021, "Receive All Combi..."));
        items.push_back(Item(1022, "Transmit All Combi..."));
        items.push_back(Item(1025, "Receive Current Combi Bank..."));
        items.push_back(Item(1026, "Transmit Current Combi Bank..."));
        items.push_back(Item(1023, "Receive Current Combi..."));
        items.push_back(Item(1024, "Transmit Current Combi..."));
    } else {
        items.push_back(Item(1027, "Receive All SEQ..."));
        items.push_back(Item(1028, "Transmit All SEQ..."));
        items.push_back(Item(1029, "Receive 1 SEQ..."));
        items.push_back(Item(1030, "Transmit 1 SEQ..."));
    }
}

// ---- the leaves ---------------------------------------------------------------------------

CombiMasterFXLayer::CombiMasterFXLayer(W35807::IRemoteSynth* synth)
    : CombiMultiMasterFXLayer(synth, kCombination) {}

int CombiMasterFXLayer::GetParamId(int role) {
    return CombiId(role);
}

void CombiMasterFXLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    // Without a synthesizer the reference keeps its kNoSoundRef value, and the bank test below
    // runs on that.
    SoundRef current = kNoSoundRef;
    if (GetSynth())
        GetSynth()->GetCurrentSound(&current);
    AppendMenu(items,
               current.bank == kInitializableCombiBank
                   ? Item(1032, "Write/Initialize Combination...")
                   : Item(1031, "Write Combination..."),
               true);
}

MultiMasterFXLayer::MultiMasterFXLayer(W35807::IRemoteSynth* synth)
    : CombiMultiMasterFXLayer(synth, kMulti) {}

int MultiMasterFXLayer::GetParamId(int role) {
    const int id = CombiId(role);
    // The -1 for an unknown role must pass through unchanged, as subtracting would turn it into
    // -257. Role 0 becomes 7936 - 256 = 7680.
    return id < 0 ? id : id - 256;
}

void MultiMasterFXLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    AppendMenu(items, Item(1038, "Write SEQ..."), false);
}
