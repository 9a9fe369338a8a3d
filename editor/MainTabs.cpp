// The five mode tabs with their pages, the mode switches and the screen
// following the instrument's mode.
#include <iterator>
#include <mutex>
#include <vector>

#include "controls/CTabControl.h"
#include "editor/BackgroundLayer.h"
#include "editor/MainScreenControlId.h"
#include "editor/MainTabPages.h"
#include "editor/ModalLayer.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcWindow.h"
#include "midi/IRemoteMIDI.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pageframework/CTabPageLayer.h"
#include "pageframework/EditTabPageLayerBase.h"
#include "pages/combimulti/CombiMultiLayerBase.h"

namespace {

constexpr const char* kPageBackground = "Background_MainTab_Large";

struct ModeTabLook {
    const char* image;
    int id;
};

// Switch order: Combination, SEQ, Program, Global, Favorite.
constexpr ModeTabLook kModeTabs[BackgroundLayer::kModeSwitchCount] = {
    {"Tab_Combi_Main", 80169},  {"Tab_Seq_Main", 80170},      {"Tab_Prog_Main", 80171},
    {"Tab_Global_Main", 80172}, {"Tab_Favorite_Main", 80173},
};

// The controls that have no meaning in global mode, in the order they turn off.
constexpr int kSoundAndTempoControls[] = {kIdNextSound,     kIdPreviousSound,     kIdSoundNumber,
                                          kIdSoundName,     kIdTempoField,        kIdCategoryName,
                                          kIdBankIndicator, kIdCategoryIndicator, kIdCategoryKnob};

// The tab (switch index) of an instrument mode.
int TabOfMode(int mode) {
    switch (mode) {
    case 2:
    case 3:
        return 2;
    case 4:
        return 1;
    case 6:
        return 3;
    case 8:
        return 4;
    default:
        return 0;
    }
}

class Locked {
public:
    explicit Locked(CHfcCriticalSection& cs) : m_cs(cs) { m_cs.Enter(); }
    ~Locked() { m_cs.Leave(); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    CHfcCriticalSection& m_cs;
};

// The screen's window as the owner of the synthesizer's dialogs.
class WindowOwner : public W35807::IProgressOwner {
public:
    explicit WindowOwner(CHfcWindow* window) : m_hwnd(window ? window->GetHwnd() : nullptr) {}
    // The handle, not the window object: a dialog of a transfer still running
    // may ask after the window has gone, and a handle of a window that is
    // gone only makes the window calls fail.
    HWND__* GetProgressOwnerWindow() override { return m_hwnd; }

private:
    HWND__* m_hwnd;
};

// The owners of closed screens, which their synthesizers may still read.
std::mutex gRetiredOwnersLock;
std::vector<std::unique_ptr<W35807::IProgressOwner>>* gRetiredOwners = nullptr;

} // namespace

// ---- building -----------------------------------------------------------------------------

bool BackgroundLayer::BuildModeTab(int s) {
    CHfcBmp* image = FindSkin(kModeTabs[s].image);
    CHfcWindow* window = GetWindow(); // null: pages off screen (benchmarks)
    if (!image)
        return false;
    TabBarDescription d;
    d.x = 3;
    d.y = 90;
    d.width = image->Width();
    d.height = image->Height() / 2;
    d.tabWidth = 76;
    d.tabHeight = 33;
    d.gap = 5;
    d.firstExtra = 2;
    d.lastExtra = 9;
    d.tabImage = image;
    d.background = FindSkin(kBackgroundImage);
    d.bgX = 3;
    d.bgY = 90;
    auto* tab = new CTabControl;
    if (!tab->Setup(&d, kModeTabs[s].id, 0)) {
        delete tab;
        return false;
    }
    tab->SetListener(this);
    tab->Enable(false);
    tab->Hide(false);
    AddControl(tab, false);
    m_modeTabs[s] = tab;

    W35807::IRemoteSynth* synth = GetSynth();
    PageFrame frame;
    frame.background = FindSkin(kPageBackground);
    const MainTabPageTable table = GetMainTabPages(s);
    for (int i = 0; i < table.count; ++i) {
        CTabPageLayer* page = nullptr;
        try {
            page = MakeMainTabPage(table.rows[i], synth);
        } catch (const std::exception&) {
            page = nullptr;
        }
        if (!page)
            continue;
        if (!page->Create(frame, window)) {
            // A page that cannot be made is left out: the tab has one page fewer.
            if (window)
                window->RemoveLayer(page, false);
            page->Destroy();
            delete page;
            continue;
        }
        tab->AddPage(window, page);
        RegisterMIDIReceivers(page);
    }
    return true;
}

bool BackgroundLayer::CreateProgramTab() {
    return BuildModeTab(2);
}
bool BackgroundLayer::CreateCombinationTab() {
    return BuildModeTab(0);
}
bool BackgroundLayer::CreateSequencerTab() {
    return BuildModeTab(1);
}
bool BackgroundLayer::CreateGlobalTab() {
    return BuildModeTab(3);
}
bool BackgroundLayer::CreateFavoriteTab() {
    return BuildModeTab(4);
}

void BackgroundLayer::SetDialogOwner() {
    W35807::IRemoteSynth* synth = GetSynth();
    if (!synth || !GetWindow())
        return;
    m_dialogOwner = std::make_unique<WindowOwner>(GetWindow());
    synth->SetOwner(m_dialogOwner.get());
}

void BackgroundLayer::ReleaseRetiredDialogOwners() {
    std::lock_guard<std::mutex> lock(gRetiredOwnersLock);
    delete gRetiredOwners;
    gRetiredOwners = nullptr;
}

void BackgroundLayer::DestroyMainTabs() {
    // The synthesizer keeps the owner it was given: its connection thread may
    // be reading it in a transfer right now, so it is neither changed here nor
    // deleted; it outlives the screen (one small object per editor opened).
    if (m_dialogOwner) {
        std::lock_guard<std::mutex> lock(gRetiredOwnersLock);
        if (!gRetiredOwners)
            gRetiredOwners = new std::vector<std::unique_ptr<W35807::IProgressOwner>>;
        gRetiredOwners->push_back(std::move(m_dialogOwner));
    }
    CHfcWindow* window = GetWindow();
    for (CTabControl*& tab : m_modeTabs) {
        if (!tab)
            continue;
        std::vector<CHfcWindowLayer*> pages;
        for (int i = 0; i < tab->GetPageCount(); ++i)
            if (ITabPage* page = tab->GetPage(i))
                pages.push_back(page->GetTabPageLayer());
        for (CHfcWindowLayer* layer : pages) {
            if (auto* page = dynamic_cast<ITabPage*>(layer))
                tab->RemovePage(page);
            if (window)
                window->RemoveLayer(layer, false);
            layer->Destroy();
            delete layer;
        }
    }
}

CTabControl* BackgroundLayer::GetSequencerTab() {
    return m_modeTabs[1];
}

bool BackgroundLayer::PageHasTimbreGroups(CHfcWindowLayer* page) {
    auto* combi = dynamic_cast<CombiMultiLayerBase*>(page);
    return combi && combi->HasTimbreGroups();
}

// ---- mode switching ------------------------------------------------------------------------

void BackgroundLayer::SelectMode(int s) {
    W35807::IRemoteSynth* synth = GetSynth();
    if (!synth)
        return;
    int m = 0;
    int previousPlayMode = m_previousPlayMode;
    if ((s == 3 || s == 4) && m_currentModeSwitch == s) {
        // A second click on Global or Favorite returns to the play mode.
        m = synth->GetMode();
        if (m == 8)
            m = m_previousPlayMode < 0 ? 0 : m_previousPlayMode;
    } else {
        static constexpr int kModeOfSwitch[] = {0, 4, 2, 6, 8};
        m = s >= 0 && s < kModeSwitchCount ? kModeOfSwitch[s] : 0;
        if (s == 4) {
            const int editorMode = synth->GetMode();
            if (editorMode != 8)
                previousPlayMode = editorMode;
        }
    }
    const int old = synth->GetSynthMode();
    const int result = synth->SetSynthMode(m);
    // A mode the instrument refused, or did not answer, leaves the screen as
    // it was: on the mode the instrument is in.
    if (result == old)
        return;
    // The switch of the mode the instrument went to, which is not always the
    // one asked for; the notification that follows shows its tab.
    const int shown = TabOfMode(result);
    m_currentModeSwitch = shown;
    m_previousPlayMode = previousPlayMode;
    for (int i = 0; i < kModeSwitchCount; ++i) {
        if (!m_modeTabs[i] || !m_modeSwitches[i])
            continue;
        if (i == shown) {
            if (shown == 2) {
                m_modeTabs[2]->SelectPage(0);
                m_modeTabs[2]->Refresh();
            }
            m_modeSwitches[i]->SetValue(1, false);
        } else {
            m_modeSwitches[i]->SetValue(0, false);
        }
    }
}

void BackgroundLayer::SyncToSynthMode() {
    Locked lock(m_uiLock);
    // 1. A browser still open closes at the next idle step.
    if (m_modal)
        m_modal->SetCloseFlag(true);
    W35807::IRemoteSynth* synth = GetSynth();
    const int m = synth ? synth->GetSynthMode() : 0;

    // 2. The tab and page of the mode; -1 keeps the page the tab shows.
    const int tabIndex = TabOfMode(m);
    int page = -1;
    CTabControl* modeTab = m_modeTabs[tabIndex];
    switch (m) {
    case 0:
    case 2:
    case 4:
    case 8:
        page = 0;
        break;
    case 1:
    case 3:
        if (modeTab && modeTab->GetCurrent() == 0)
            page = 1;
        break;
    default:
        break;
    }
    // The instrument reports the mode the editor has already taken from the
    // link: the page the user is on stays.
    if (m == m_syncedMode && tabIndex == m_currentModeSwitch)
        page = -1;
    m_syncedMode = m;
    // 3.
    m_currentModeSwitch = tabIndex;
    // 4. Global mode has no sound and no tempo to show.
    for (int id : kSoundAndTempoControls) {
        CHfcControl* control = FindControl(id, 0);
        if (!control)
            continue;
        if (m == 6)
            control->Disable(true);
        else
            control->Enable(true);
    }
    if (m != 6 && m != 8)
        m_previousPlayMode = m;
    // 5. A jump that asked for this mode chooses the page (a sync to the
    // mode the instrument is still in, before its report of the new one
    // arrives, leaves it pending).
    if (m_pendingPage != -1 && m_pendingPageTab == tabIndex) {
        page = m_pendingPage;
        m_pendingPage = -1;
    }
    // 6.
    UpdateStatusDisplays();
    UpdateCategorySwitches();
    UpdateRealtimeSwitches();
    // 7. Only the mode's tab shows. Values set here never reach the strip
    // handler, so a sync never sends a mode of its own.
    for (int i = 0; i < kModeSwitchCount; ++i) {
        CTabControl* tab = m_modeTabs[i];
        if (!tab)
            continue;
        if (i == tabIndex) {
            tab->SetValue(1);
            if (ITabPage* current = tab->GetCurrentPage())
                current->SetTabPageDirty(true);
            if (!tab->IsVisible())
                tab->Show(true);
            // A page already shown is left alone: showing it again would
            // take the focus from a field being typed in.
            if (page != -1) {
                tab->SelectPage(page);
                if (tab->GetPrevious() != -1)
                    tab->Refresh();
            }
            if (m_modeSwitches[i])
                m_modeSwitches[i]->SetValue(1, true);
        } else {
            if (tab->IsVisible())
                tab->Hide(true);
            if (m_modeSwitches[i])
                m_modeSwitches[i]->SetValue(0, true);
        }
    }
    // 8.
    SetDirty(true);
    UpdateTimbreGroupSwitch();
}

void BackgroundLayer::SelectModePage(int mode, int page, int subPage) {
    if (W35807::IRemoteSynth* synth = GetSynth(); synth && mode != synth->GetSynthMode()) {
        m_pendingPage = page;
        m_pendingPageTab = TabOfMode(mode);
        if (synth->SetSynthMode(mode) != mode) {
            // Refused or not answered: the screen stays where the instrument is.
            m_pendingPage = -1;
            return;
        }
    }
    CTabControl* tab = m_modeTabs[TabOfMode(mode)];
    if (tab && page >= 0 && page < tab->GetPageCount()) {
        tab->SelectPage(page);
        tab->Refresh();
        ITabPage* shown = tab->GetPage(page);
        auto* edit =
            shown ? dynamic_cast<EditTabPageLayerBase*>(shown->GetTabPageLayer()) : nullptr;
        CTabControl* lower = edit ? edit->GetOwnTabControl() : nullptr;
        if (lower && subPage != -1 && subPage >= 0 && subPage < lower->GetPageCount()) {
            lower->SelectPage(subPage);
            lower->Refresh();
        }
    }
    UpdateTimbreGroupSwitch();
}

bool BackgroundLayer::HandleTabStrip(CHfcControl* control, int v) {
    W35807::IRemoteSynth* synth = GetSynth();
    const int id = control->GetId();
    if (id != 80169 && id != 80170 && id != 80171)
        return false;
    // The Program strip turns the Program tab; the Combination and SEQ strips
    // the tab of the selected switch.
    CTabControl* tab = id == 80171 ? m_modeTabs[2] : GetModeTab(GetSelectedModeSwitch());
    int previousPage = tab ? tab->GetCurrent() : -1;
    // A click on the tab itself has turned it already: the page it showed
    // before is its previous one.
    if (tab && control == tab && tab->GetCurrent() == v && tab->GetPrevious() != -1)
        previousPage = tab->GetPrevious();
    if (tab)
        tab->SelectPage(v);
    if (!synth)
        return true;
    // The Play page is the play mode, every other page the edit mode.
    int asked = -1;
    if (id == 80171) {
        if (v == 0)
            asked = 2;
        else if (synth->GetSynthMode() != 3)
            asked = 3;
    } else if (id == 80169) {
        if (v == 0)
            asked = 0;
        else if (synth->GetSynthMode() != 1)
            asked = 1;
    } else if (v == 0 || synth->GetSynthMode() != 4) {
        asked = 4;
    }
    if (asked != -1 && synth->SetSynthMode(asked) != asked) {
        // The instrument stayed in (or went to) another mode: the page goes
        // back and the screen shows the mode the instrument is in.
        if (tab && previousPage >= 0)
            tab->SelectPage(previousPage);
        SyncToSynthMode();
        return true;
    }
    if (id == 80170) {
        SetDirty(true);
        UpdateTimbreGroupSwitch();
    }
    return true;
}

void BackgroundLayer::RefreshPendingTabSwitches() {
    // A tab switch asked for without a refresh takes effect here: the mode
    // tab's and that of the page it shows.
    for (CTabControl* tab : m_modeTabs) {
        if (!tab || !tab->IsVisible())
            continue;
        if (tab->GetPrevious() != -1)
            tab->Refresh();
        ITabPage* current = tab->GetCurrentPage();
        auto* page = current ? dynamic_cast<CTabPageLayer*>(current->GetTabPageLayer()) : nullptr;
        CTabControl* lower = page ? page->GetOwnTabControl() : nullptr;
        if (lower && lower->GetPrevious() != -1)
            lower->Refresh();
    }
}
