/*
 * Builds a tab page from a layout record and runs it until it is closed. Each description becomes
 * a control that is either bound to one parameter or, for a composite picture, handed to a binder
 * that covers several. A page may hold a tab control of its own, whose pages are shown, hidden,
 * moved and destroyed along with it. Clicks on sound selectors travel up through the parent tabs
 * to the root screen, which is asked to open a browser.
 */
#include "pageframework/CTabPageLayer.h"

#include <typeinfo>

#include "controls/CQWCtrlArpAssign.h"
#include "controls/CQWCtrlArpPat.h"
#include "controls/CQWCtrlCatImage.h"
#include "controls/CQWCtrlHorizontalValueBar.h"
#include "controls/CQWCtrlKeyTrkGraph.h"
#include "controls/CQWCtrlVeloZoneGraph.h"
#include "controls/CTabControl.h"
#include "controls/CZOVCtrlKnob.h"
#include "controls/PageLayoutRecord.h"
#include "controls/QJControlCreater.h"
#include "controls/QJSoundSelector.h"
#include "hfc/CHfcBmp.h"
#include "hfc/ImageCache.h"
#include "model/CArpPatSectionImpl.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pageframework/ArpAssignBinder.h"
#include "pageframework/ArpPatternSwitchBinder.h"
#include "pageframework/CategoryImageBinder.h"
#include "pageframework/IModalHost.h"
#include "pageframework/IRootScreen.h"
#include "pageframework/KeyTrkGraphBinder.h"
#include "pageframework/VeloZoneGraphBinder.h"

namespace {

CHfcBmp* Image(const char* name) {
    ImageCache* cache = GetImageCache();
    return cache && name ? cache->GetImage(name) : nullptr;
}

// Matches the exact class only: unlike dynamic_cast, it gives null for an object of a class
// derived from T.
template <class T> T* Exactly(CHfcControl* control) {
    return control && typeid(*control) == typeid(T) ? static_cast<T*>(control) : nullptr;
}

// Indexed by selector kind. Kinds 4 and 5 share browser type 0, and only kinds 13 and 14 reach
// types 12 and 13, which RequestBrowser posts as parameter browsers.
constexpr int kBrowserTypes[15] = {6, 5, 3, 4, 0, 0, 2, 1, 7, 8, 9, 10, 11, 12, 13};
constexpr int kFirstParamBrowser = 12;
constexpr int kFirstCompositeId = 74752;

} // namespace

CTabPageLayer::CTabPageLayer(W35807::IRemoteSynth* synth, const char* name)
    : QJSynthLayer(synth), m_name(name ? name : "") {}

CTabPageLayer::~CTabPageLayer() = default;

// Gives -1 for a kind outside 0 to 14, which RequestBrowser takes as nothing to open.
int CTabPageLayer::BrowserTypeOfSelector(int selectorKind) {
    return selectorKind >= 0 && selectorKind < 15 ? kBrowserTypes[selectorKind] : -1;
}

// ---- creation -----------------------------------------------------------------------------

bool CTabPageLayer::Create(const PageFrame& frame, CHfcWindow* window) {
    // A zero width or height is taken from the background, each on its own. Without a background
    // it stays zero.
    SetBackgroundImage(frame.background);
    int w = frame.width, h = frame.height;
    if (frame.background) {
        if (w == 0)
            w = frame.background->Width();
        if (h == 0)
            h = frame.background->Height();
    }
    return CHfcWindowLayer::Create(0, 0, w, h, window);
}

// Fails only without a record or when the layer itself cannot be created. A description that
// yields no control is skipped and the rest of the page is still built.
bool CTabPageLayer::CreateFromLayout(const PageLayoutRecord* record, CHfcWindow* window,
                                     const char* backgroundName) {
    if (!record)
        return false;
    CHfcBmp* background =
        Image(backgroundName && *backgroundName ? backgroundName : kDefaultBackground);
    SetBackgroundImage(background);
    // The background's size wins over the record's, which counts only when no image was found.
    const int w = background ? background->Width() : record->w;
    const int h = background ? background->Height() : record->h;
    m_dispatchBusy = false;
    if (!CHfcWindowLayer::Create(0, 0, w, h, window))
        return false;

    // The container image stays in force from item to item until another container description
    // replaces it, so the order of the items in the record matters.
    const char* container = kDefaultContainer;
    for (int i = 0; i < record->itemCount && record->items; ++i) {
        const ControlDescription& item = record->items[i];
        const int type = item.GetTypeCode();
        if (type == kDescBmp && (item.code == kClassContainer || item.code == kClassContainerImage))
            container = item.name;
        QJControlCreater creater(Image(container), 0, 0);
        CHfcControl* control = creater.CreateFromDescription(item);
        if (!control)
            continue;
        AddControl(control, false);
        if (item.code != kClassNoListener)
            control->SetListener(this);
        control->Show(false);
        switch (type) {
        case kDescKeyTrk:
        case kDescVeloZone:
        case kDescVeloZoneDrum:
        case kDescArpPtSw:
        case kDescArpAssign:
        case kDescCatImage:
            // The result is not checked: a composite whose id is not recognised stays on the page
            // without a binder. Composites skip the binding below because their binders deal with
            // the parameters.
            BuildCompositeBinder(type, control, item.parameter);
            continue;
        default:
            break;
        }
        // Ids from 74752 up name composites and captions (a parameter's id
        // plus 77568), never a parameter: such a control stays unbound, and
        // the refresh finds a caption under its own key.
        if (item.parameter == -1 || item.parameter >= kFirstCompositeId)
            continue;
        // The description's class code can place a control in section kind 2 or 3 whatever the
        // page's own kind is, so one page can show parameters of several sections.
        const int kind = item.code == kClassOtherSection2   ? 2
                         : item.code == kClassOtherSection3 ? 3
                                                            : GetSectionKind();
        BindControl(control, kind, item.parameter);
        UpdateBoundControl(control, true);
        // RequestBrowser later passes this kind along when it looks up which section the
        // selector's binding belongs to.
        if (auto* selector = Exactly<QJSoundSelector>(control))
            selector->SetSectionKind(kind);
    }
    return true;
}

// Returns false, with no binder made, when the id is outside the range for the type or the control
// is of another class. The layer owns the binders added here.
bool CTabPageLayer::BuildCompositeBinder(int type, CHfcControl* control, int id) {
    switch (type) {
    case kDescKeyTrk: {
        static constexpr int kBases[6] = {0x1200, 0x2200, 0x0B00, 0x1B00, 0x0E00, 0x1E00};
        auto* graph = dynamic_cast<CQWCtrlKeyTrkGraph*>(control);
        if (id < 75008 || id > 75013 || !graph)
            return false;
        // For example, id 75011 is index 3 and gives base 0x1B00: keys 0x1B00 to 0x1B02 and
        // intensities 0x1B03 to 0x1B06. Odd indexes hold the bases 0x1000 above their neighbours
        // and pass 0 as the last argument instead of -1.
        const int g = kBases[id - 75008];
        const int keys[3] = {g, g + 1, g + 2};
        const int intensities[4] = {g + 3, g + 4, g + 5, g + 6};
        AddKeyTrkBinder(new KeyTrkGraphBinder(this, graph, keys, intensities,
                                              (id - 75008) % 2 == 1 ? 0 : -1));
        return true;
    }
    case kDescVeloZone: {
        auto* graph = dynamic_cast<CQWCtrlVeloZoneGraph*>(control);
        if ((id != 75264 && id != 75265) || !graph)
            return false;
        // The zones lie 6 apart, and from b + 24 on the other three lists interleave in groups of
        // three. With b = 0x300 the zones are 0x300, 0x306, 0x30C and 0x312, and the second list
        // is 0x318, 0x31B and 0x31E.
        const int b = id == 75264 ? 0x300 : 0x1300;
        const int zones[4] = {b, b + 6, b + 12, b + 18};
        const int second[3] = {b + 24, b + 27, b + 30};
        const int third[3] = {b + 25, b + 28, b + 31};
        const int fourth[3] = {b + 26, b + 29, b + 32};
        AddVeloZoneBinder(
            new VeloZoneGraphBinder(this, graph, zones, second, third, fourth, b + 36, b + 35, 0));
        return true;
    }
    case kDescVeloZoneDrum: {
        auto* graph = dynamic_cast<CQWCtrlVeloZoneGraph*>(control);
        if (id != 75266 || !graph)
            return false;
        // Here each list steps by 15, and the fourth list's ids come just before the third's (26,
        // then 27), the reverse of the case above.
        const int zones[4] = {13, 28, 43, 58};
        const int second[3] = {25, 40, 55};
        const int third[3] = {27, 42, 57};
        const int fourth[3] = {26, 41, 56};
        AddVeloZoneBinder(
            new VeloZoneGraphBinder(this, graph, zones, second, third, fourth, -1, -1, -1));
        return true;
    }
    case kDescArpPtSw: {
        static constexpr int kPatternIds[5] = {0x700, 0x300, 0x400, 0x200, 0x300};
        auto* picture = dynamic_cast<CQWCtrlArpPat*>(control);
        if (id < 74752 || id > 74756 || !picture)
            return false;
        W35807::IRemoteSynth* synth = GetSynth();
        // The cast also gives null when there is no synthesizer or section, and userPatterns is
        // then left as it was. The binder is made either way, and since it is given no section it
        // asks the page's synthesizer at each refresh.
        if (auto* patterns =
                dynamic_cast<CArpPatSectionImpl*>(synth ? synth->GetArpPatternSection() : nullptr))
            picture->userPatterns = patterns->GetPatternData(CArpPatSectionImpl::kPresetCount);
        AddArpPatternBinder(new ArpPatternSwitchBinder(this, picture, kPatternIds[id - 74752]));
        return true;
    }
    case kDescArpAssign: {
        auto* strip = dynamic_cast<CQWCtrlArpAssign*>(control);
        if ((id != 76032 && id != 76033) || !strip)
            return false;
        // The ids lie 256 apart: 76032 gives 0x909, 0xA09 and so on to 0x1809, and 76033 gives
        // 0x809 to 0x1709. None is -1, so the binder keeps all sixteen.
        std::vector<int> steps;
        for (int k = 0; k < ArpAssignBinder::kStepCount; ++k)
            steps.push_back((id == 76032 ? 0x909 : 0x809) + 256 * k);
        AddArpAssignBinder(new ArpAssignBinder(this, strip, steps));
        return true;
    }
    case kDescCatImage: {
        auto* image = dynamic_cast<CQWCtrlCatImage*>(control);
        if (id < 75520 || id > 75551 || !image)
            return false;
        const bool combi = id <= 75535;
        // Ids 75520 to 75535 give bases 0x900 to 0x1800, and ids 75536 to 75551 give 0x800 to
        // 0x1700. Only the last id of each group has an extra parameter, 270 or 11.
        const int base = (id - (combi ? 75511 : 75528)) * 256;
        const int extra = id == 75535 ? 270 : id == 75551 ? 11 : -1;
        AddCategoryImageBinder(new CategoryImageBinder(this, image, GetSynth(), base, extra));
        return true;
    }
    default:
        return false;
    }
}

// ---- showing, ticking, input ----------------------------------------------------------------

bool CTabPageLayer::Show(bool now) {
    QJSynthLayer::Show(now);
    if (m_ownTab)
        m_ownTab->ShowCurrentPage();
    return true;
}

bool CTabPageLayer::Hide(bool now) {
    CHfcWindowLayer::Hide(now);
    // The nested pages are layers of their own, so hiding this layer has to be passed on to them.
    if (m_ownTab)
        m_ownTab->HideAllPages();
    return true;
}

void CTabPageLayer::OnMoved(int, int) {
    if (m_ownTab)
        m_ownTab->RepositionPages();
}

bool CTabPageLayer::DispatchLButtonDown(CHfcMouse* m, int x, int y, int mod) {
    // A click into the page ends a browse preview first, restoring the sound
    // the user had before browsing.
    if (W35807::IRemoteSynth* synth = GetSynth(); synth && synth->IsBrowsing())
        synth->EndBrowse(false);
    // A browser page is not closed under its own press: the root screen
    // waits while the flag is set.
    const bool wasBusy = m_dispatchBusy;
    if (IsModal())
        m_dispatchBusy = true;
    const bool handled = CHfcWindowLayer::DispatchLButtonDown(m, x, y, mod);
    // The earlier value is put back rather than false, so a press dispatched inside another does
    // not clear the outer one's flag.
    m_dispatchBusy = wasBusy;
    return handled;
}

void CTabPageLayer::Idle(int elapsedMs) {
    std::vector<CHfcControl*> children;
    // The loop runs over a list of its own, so a control's idle step may add or remove page
    // controls without upsetting the iteration.
    GetControls(children);
    // Each control's own idle step: the edit fields blink their caret there,
    // value bars and knobs their typing cursor, a tab control shows the page
    // chosen since the last step; every one redraws when it is dirty.
    for (CHfcControl* child : children) {
        if (!child->GetLayer())
            continue;
        if (auto* bar = dynamic_cast<CQWCtrlHorizontalValueBar*>(child))
            bar->UpdateTextCursor();
        else if (auto* knob = dynamic_cast<CZOVCtrlKnob*>(child))
            knob->UpdateTextCursor(elapsedMs);
        else
            child->Refresh();
    }
    QJSynthLayer::Idle(elapsedMs);
}

// ---- the modal protocol -------------------------------------------------------------------

CHfcWindowLayer* CTabPageLayer::HolderOf(CTabControl* tab) { return tab ? tab->GetLayer() : nullptr; }

// Calling it again while the page is modal does nothing. The parent tab is shown before the page
// itself.
void CTabPageLayer::Activate() {
    if (m_modal)
        return;
    if (m_parentTab)
        m_parentTab->Show(false);
    Show(false);
    m_modal = true;
}

// Does not close the page itself: it only raises the close flag of the layer holding the parent
// tab. Clearing m_modal first makes a second call do nothing.
void CTabPageLayer::EndModal() {
    if (!m_modal)
        return;
    m_modal = false;
    if (auto* host = dynamic_cast<IModalHost*>(HolderOf(m_parentTab)))
        host->SetCloseFlag(true);
}

// ---- closing ------------------------------------------------------------------------------

bool CTabPageLayer::OnDestroy() {
    QJSynthLayer::OnDestroy();
    if (m_ownTab) {
        // Takes the first page each time, since removing it moves the others up. The page leaves
        // the tab before its layer is destroyed, and the tab must outlive all these layers,
        // because a page of this class calls its parent tab from OnDestroy.
        while (m_ownTab->GetPageCount() > 0) {
            ITabPage* page = m_ownTab->GetPage(0);
            m_ownTab->RemovePage(page);
            CHfcWindowLayer* layer = page ? page->GetTabPageLayer() : nullptr;
            if (layer) {
                layer->Destroy();
                delete layer;
            }
        }
        // The tab has to leave the control list before it is deleted here, or RemoveAllControls
        // below would meet a dangling pointer.
        RemoveControl(m_ownTab, false);
        m_ownTab->Destroy();
        delete m_ownTab;
        m_ownTab = nullptr;
    }
    // Without this the parent tab would keep a pointer to a page that is going away.
    if (m_parentTab)
        m_parentTab->RemovePage(this);
    // Every control the page created, the binders' proxies included; a
    // control listed twice is deleted once.
    RemoveAllControls(true);
    return true;
}

// ---- selector clicks ----------------------------------------------------------------------

IRootScreen* CTabPageLayer::FindRootScreen() {
    // Climbs two levels: this page's parent tab sits on a mode page, and that page's parent tab
    // sits on the root screen. Null when either level is missing or of another class.
    auto* modePage = dynamic_cast<CTabPageLayer*>(HolderOf(m_parentTab));
    return modePage ? dynamic_cast<IRootScreen*>(HolderOf(modePage->GetParentTabControl()))
                    : nullptr;
}

// False means only that the control is not a sound selector. A selector's click counts as handled
// even when no browser can be opened.
bool CTabPageLayer::RequestBrowser(IRootScreen* root, CHfcControl* control) {
    auto* selector = Exactly<QJSoundSelector>(control);
    if (!selector)
        return false;
    const int type = BrowserTypeOfSelector(selector->GetKind());
    const ParamBinding binding = FindBindingOfControl(selector);
    // Without a root screen, a binding or a known kind the click opens nothing.
    if (!root || type == -1 || binding.paramId == -1)
        return true;
    // The browser lists and edits the selector's own parameter: it is asked
    // for in the section kind that holds the selector's binding, which need
    // not be the page's (a play page shows edit and effect parameters too).
    int kind = SectionKindOfBinding(binding, selector->GetSectionKind());
    // When the binding's section cannot be told, the selector's own kind is used, and the page's
    // kind if that is negative.
    if (kind == -1)
        kind = selector->GetSectionKind() >= 0 ? selector->GetSectionKind() : GetSectionKind();
    // For example, selector kind 2 gives type 3 and goes to the first call, while kind 13 gives
    // type 12 and goes to the second.
    if (type < kFirstParamBrowser)
        root->PostRedBrowserRequest(type, kind, binding.paramId);
    else
        root->PostParamBrowserRequest(type, kind, binding.paramId);
    return true;
}

bool CTabPageLayer::OnControlClicked(CHfcControl* control, int, int, int) {
    // Tested here as well as in RequestBrowser, so the root screen is looked up only for a
    // selector and other clicks are reported as unhandled.
    if (!Exactly<QJSoundSelector>(control))
        return false;
    return RequestBrowser(FindRootScreen(), control);
}
