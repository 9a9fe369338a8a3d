// The root screen's browser hosting: the openers, the page each one builds,
// the shared opening sequence and the closing of the open browser.
#include <memory>

#include "base/CHfcUiLock.h"
#include "browsers/ArpStepDialogs.h"
#include "browsers/BigBlueBrowserLayer.h"
#include "browsers/BlueBrowserData.h"
#include "browsers/CopyFromDialogs.h"
#include "browsers/CopyGlobalDialogs.h"
#include "browsers/CopyPartDialogs.h"
#include "browsers/EffectBrowser.h"
#include "browsers/KeySetupDialogs.h"
#include "browsers/LoadProgramBrowser.h"
#include "browsers/ParamBrowserBase.h"
#include "browsers/PatternBrowsers.h"
#include "browsers/RenameResetSwapDialogs.h"
#include "browsers/SampleBrowsers.h"
#include "browsers/WriteBrowser.h"
#include "controls/CTabControl.h"
#include "editor/BackgroundLayer.h"
#include "editor/MainScreenControlId.h"
#include "editor/ModalLayer.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcWindow.h"
#include "hfc/ImageCache.h"
#include "model/SoundRef.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pageframework/CTabPageLayer.h"

namespace {

// Opens the browsers and dialogs that cover the main screen, and closes them again. An opener
// turns its request into a BrowserPageSpec, MakeBrowserPage builds the matching page, and
// OpenHostedBrowser puts that page into a new tab control inside a ModalLayer. A BrowserHosting
// record supplies what differs between the kinds of browser: images, tab id, size and whether the
// keyboard stays free. A set m_browserTab means that a browser is open and blocks the next one
// until CloseBrowser has taken tab, page and modal layer apart.
constexpr int kKeyboardRowHeight = 72;
constexpr int kGlobalDrumKitPage = 4;
constexpr int kGlobalArpPatternPage = 5;

// The list and parameter browsers leave the keyboard row uncovered, while the dialogs and the big
// browser cover the full height.
const BrowserHosting kRedHosting{"Tab_RedBrowser", kIdListBrowserTab, "Background_RedBrowser", true,
                                 false};
const BrowserHosting kParamHosting{"Tab_ParamBrowser", kIdParamBrowserTab,
                                   "Background_ParamBrowser", true, false};
const BrowserHosting kDialogHosting{"Tab_BlueBrowser", kIdListBrowserTab,
                                    "Background_BlueBrowser_Small", false, false};
const BrowserHosting kBigHosting{"Tab_BlueBrowser_Browser", kIdBigBrowserTab,
                                 "Background_BlueBrowser_Large", false, true};

// Fields not set here keep the defaults of BrowserPageSpec; the copy, swap and reset dialogs leave
// section kind and parameter id at 0.
BrowserPageSpec Spec(BrowserPageClass c, const char* title, int k = 0, int p = 0) {
    BrowserPageSpec s;
    s.pageClass = c;
    s.title = title;
    s.sectionKind = k;
    s.paramId = p;
    return s;
}

// A program or combination list with its filter flags.
BrowserPageSpec ListSpec(BrowserPageClass c, const char* title, int k, int listKind, int p,
                         bool category, bool subCategory, bool drum) {
    BrowserPageSpec s = Spec(c, title, k, p);
    s.listKind = listKind;
    s.categoryFilter = category;
    s.subCategoryFilter = subCategory;
    s.drumProgram = drum;
    return s;
}

CHfcBmp* CachedImage(const char* name) {
    ImageCache* cache = GetImageCache();
    return cache ? cache->GetImage(name) : nullptr;
}

} // namespace

// ---- which page a request names -----------------------------------------------------------

BrowserPageSpec BackgroundLayer::RedBrowserSpec(int type, int k, int p) {
    using C = BrowserPageClass;
    // Some types read current parameter values to choose their page, so the spec has to be made at
    // the moment of opening. Kept for later, it could name the wrong list.
    switch (type) {
    case 0:
        return ListSpec(C::LoadProgram, "Select Program", k, 2, p, true, true, false);
    case 1: // the favorite page: its parameter 2 says programs or combinations
        // The section kind passed in is ignored for this type: both the test and the resulting
        // page use section 8.
        if (GetParamValue(8, 2) != 0)
            return ListSpec(C::LoadProgram, "Select Program", 8, 2, p, true, true, false);
        return ListSpec(C::LoadCombination, "Select Combination", 8, 0, p, true, true, false);
    case 2:
        // The deciding parameter depends on the section: 270 in section 0, 11 in section 4. A
        // value other than 0 gives the ordinary program list. Section 4 with parameter 11 at 0
        // falls through to the drum kit programs, and so does any other section.
        if ((k == 0 && GetParamValue(0, 270) != 0) || (k == 4 && GetParamValue(4, 11) != 0))
            return ListSpec(C::LoadProgram, "Select Program", k, 2, p, true, true, false);
        return Spec(C::LoadDrumKitProgram, "Select Drum Kit Program", k, p);
    case 3:
        return Spec(C::Effect, "Select Effect", k, p);
    case 4: {
        // Parameter 0 of the same section decides between the two lists: 2 means drum kits. The
        // flag goes to the page as well, so title and contents agree.
        const bool drumKit = GetParamValue(k, 0) == 2;
        BrowserPageSpec s =
            Spec(C::Multisample, drumKit ? "Select Drumkit" : "Select Multisample", k, p);
        s.drumKit = drumKit;
        return s;
    }
    case 5:
        return Spec(C::DrumSample, "Select DrumSample", k, p);
    case 6:
        return Spec(C::DrumKit, "Select Drum Kit", k, p);
    case 7:
        return Spec(C::ArpeggioPattern, "Load Arpeggio Pattern", k, p);
    case 8:
        return ListSpec(C::LoadProgram, "Select Drum Program", k, 2, p, true, false, true);
    case 9:
        return Spec(C::DrumPattern, "Select Drum Pattern", k, p);
    case 10:
        return Spec(C::LoadDrumKitProgram, "Select Drum Kit Program", k, p);
    case 11:
        return Spec(C::DrumInstSample, "Select Drum Instrument", k, p);
    default:
        return BrowserPageSpec();
    }
}

BrowserPageSpec BackgroundLayer::ParamBrowserSpec(int type, int k, int p) {
    using C = BrowserPageClass;
    // For type 12 the section kind picks the page class. The classes for sections 10 and 6 are
    // later built without it, since the class already implies the section.
    if (type == 12) {
        if (k == 10)
            return Spec(C::GlobalArpParam, "User Arpeggio Parameter", k, p);
        if (k == 6)
            return Spec(C::GlobalParam, "Global Parameter", k, p);
        return Spec(C::Param, "Select Parameter", k, p);
    }
    if (type == 13)
        return Spec(C::ParamForAMSSource, "Select AMS Source", k, p);
    return BrowserPageSpec();
}

BrowserPageSpec BackgroundLayer::WriteBrowserSpec() {
    W35807::IRemoteSynth* synth = GetSynth();
    if (!synth)
        return BrowserPageSpec();
    // Filled beforehand so that the bank compared below has a defined value even if the call
    // leaves the record alone.
    SoundRef current{kNoSoundField, kNoSoundField};
    synth->GetCurrentSound(&current);
    BrowserPageSpec s;
    s.pageClass = BrowserPageClass::Write;
    // Three numberings meet here. The synthesizer's modes are 0 combination, 2 program and 4 SEQ,
    // which is not the order of the screen's mode switches, and the write page gets 1, 0 and 2 for
    // the same three. In another mode there is nothing to write.
    switch (synth->GetMode()) {
    case 0:
        s.title = current.bank == 2 ? "Write/Initialize Combination" : "Write Combination";
        s.mode = 1;
        return s;
    case 2:
        s.title = current.bank == 4 ? "Write/Initialize Program" : "Write Program";
        s.mode = 0;
        return s;
    case 4:
        s.title = "Write SEQ";
        s.mode = 2;
        return s;
    default:
        return BrowserPageSpec();
    }
}

BrowserPageSpec BackgroundLayer::RenameBrowserSpec(int kind) {
    // The title follows the Global tab's page now; the kind is the request's.
    const int page = GetGlobalTabPage();
    // The page is read now, so a request that waits while the user changes pages gets the title of
    // the new page but keeps its old kind. On other Global pages no dialog opens.
    const char* title = page == kGlobalDrumKitPage      ? "Rename Drum Kit"
                        : page == kGlobalArpPatternPage ? "Rename Arpeggio Pattern"
                                                        : nullptr;
    if (!title)
        return BrowserPageSpec();
    BrowserPageSpec s = Spec(BrowserPageClass::Rename, title);
    s.mode = kind;
    return s;
}

int BackgroundLayer::GetGlobalTabPage() {
    CTabControl* global = GetModeTab(3);
    // Index 3 is Global in the order of the mode switches. Without that tab the result is -1,
    // which matches neither page constant, so no rename dialog is offered.
    return global ? global->GetCurrent() : -1;
}

CTabPageLayer* BackgroundLayer::MakeBrowserPage(const BrowserPageSpec& s) {
    using C = BrowserPageClass;
    W35807::IRemoteSynth* synth = GetSynth();
    // Points into the spec's own string, so the spec has to stay alive while the page is
    // constructed. The caller owns the page that is returned.
    const char* title = s.title.c_str();
    const int k = s.sectionKind, p = s.paramId;
    switch (s.pageClass) {
    case C::LoadProgram:
        return new LoadProgramBrowser(synth, k, s.listKind, p, title, s.categoryFilter,
                                      s.subCategoryFilter, s.drumProgram);
    case C::LoadCombination:
        return new LoadCombinationBrowser(synth, k, s.listKind, p, title, s.categoryFilter,
                                          s.subCategoryFilter, s.drumProgram);
    case C::LoadDrumKitProgram:
        return new LoadDrumKitProgramBrowser(synth, k, p, title);
    case C::Effect:
        return new EffectBrowser(synth, k, p, title);
    case C::Multisample:
        return new MultisampleBrowser(synth, k, p, title, s.drumKit);
    case C::DrumSample:
        return new DrumSampleBrowser(synth, k, p, title);
    case C::DrumKit:
        return new DrumKitBrowser(synth, k, p, title);
    case C::ArpeggioPattern:
        return new ArpeggioPatternBrowser(synth, k, p, title);
    case C::DrumPattern:
        return new DrumPatternBrowser(synth, k, p, title);
    case C::DrumInstSample:
        return new DrumInstSampleBrowser(synth, k, p, title);
    case C::GlobalArpParam:
        return new GlobalArpParamBrowser(synth, p, title);
    case C::GlobalParam:
        return new GlobalParamBrowser(synth, p, title);
    case C::Param:
        return new ParamBrowser(synth, k, p, title);
    case C::ParamForAMSSource:
        return new ParamBrowserForAMSSource(synth, k, p, title);
    case C::BigBlue:
        // The big browser works on the shared state that CreateBrowserButton makes; until that
        // exists there is no page.
        return m_blueData ? new BigBlueBrowserLayer(synth, m_blueData, title) : nullptr;
    // The rename, reset, swap, step and key setup dialogs.
    case C::Rename:
        return new RenameBrowser(synth, s.mode, title);
    case C::SwapIFX:
        return new SwapIFXBrowserLayer(synth, title);
    case C::ResetCCAsgn:
        return new ResetCCAsgnBrowser(synth, title);
    case C::InitializeSteps:
        return new InitializeStepsBrowser(synth, title);
    case C::ARPCopySteps:
        return new ARPCopyStepsBrowser(synth, title);
    case C::ARPRotateSteps:
        return new ARPRotateStepsBrowser(synth, title);
    case C::CopyKeySetup:
        return new CopyKeySetupBrowser(synth, title);
    case C::SwapKeySetup:
        return new SwapKeySetupBrowser(synth, title);
    case C::Write:
        return new WriteBrowser(synth, s.mode, title);
    case C::CopyOSC:
        return new CopyOSCBrowser(synth, title);
    case C::CopyLFO:
        return new CopyLFOBrowser(synth, title);
    case C::CopyEG:
        return new CopyEGBrowser(synth, title);
    case C::CopyIFX:
        return new CopyIFXBrowserLayer(synth, title);
    case C::CopyMFX:
        return new CopyMFXBrowserLayer(synth, title);
    case C::CopyARP:
        return new CopyARPBrowserLayer(synth, title);
    case C::CopyDrumTrk:
        return new CopyDrumTrkBrowserLayer(synth, title);
    case C::CopyArpPattern:
        return new CopyArpPatternBrowserLayer(synth, title);
    case C::CopyDKIT:
        return new CopyDKITBrowserLayer(synth, title);
    case C::CopyScale:
        return new CopyScaleBrowser(synth, title);
    case C::CopyFromSong:
        return new CopyFromSongBrowser(synth, title);
    case C::CopyFromCombi:
        return new CopyFromCombiBrowser(synth, title);
    case C::CopyFromProgram:
        return new CopyFromProgramBrowser(synth, title);
    case C::CopyStepSeq:
        return new CopyStepSeqBrowser(synth, title);
    case C::None:
        return nullptr;
    }
    // Reached by a value that no case names. The switch has no default, so compilers can warn when
    // a new page class is not handled.
    return nullptr;
}

// ---- the openers --------------------------------------------------------------------------

void BackgroundLayer::OpenRedBrowser(int type, int k, int p) {
    // While a browser is open the request is dropped before a spec is built. OpenHostedBrowser
    // takes the lock again, so it has to allow nesting on one thread.
    CHfcUiLock ui;
    if (!m_browserTab)
        OpenHostedBrowser(kRedHosting, RedBrowserSpec(type, k, p));
}

void BackgroundLayer::OpenParamBrowser(int type, int k, int p) {
    CHfcUiLock ui;
    if (!m_browserTab)
        OpenHostedBrowser(kParamHosting, ParamBrowserSpec(type, k, p));
}

void BackgroundLayer::OpenWriteBrowser() {
    CHfcUiLock ui;
    if (!m_browserTab)
        OpenHostedBrowser(kDialogHosting, WriteBrowserSpec());
}

void BackgroundLayer::OpenRenameBrowser(int kind) {
    CHfcUiLock ui;
    if (!m_browserTab)
        OpenHostedBrowser(kDialogHosting, RenameBrowserSpec(kind));
}

// Defines one parameterless opener per dialog. OpenCopyLFOBrowser, for example, becomes a call of
// OpenHostedBrowser with the class CopyLFO and the title "Copy LFO". The test for an open browser
// is left to OpenHostedBrowser.
#define DIALOG_OPENER(name, cls, title)                                                            \
    void BackgroundLayer::name() {                                                                 \
        OpenHostedBrowser(kDialogHosting, Spec(BrowserPageClass::cls, title));                     \
    }

DIALOG_OPENER(OpenCopyOscillatorBrowser, CopyOSC, "Copy Oscillator")
DIALOG_OPENER(OpenCopyLFOBrowser, CopyLFO, "Copy LFO")
DIALOG_OPENER(OpenCopyEGBrowser, CopyEG, "Copy EG")
DIALOG_OPENER(OpenCopyIFXBrowser, CopyIFX, "Copy Insert Effect")
DIALOG_OPENER(OpenSwapIFXBrowser, SwapIFX, "Swap Insert Effect")
DIALOG_OPENER(OpenCopyMFXBrowser, CopyMFX, "Copy Master Effect")
DIALOG_OPENER(OpenCopyArpeggiatorBrowser, CopyARP, "Copy Arpreggiator")
DIALOG_OPENER(OpenCopyDrumTrackBrowser, CopyDrumTrk, "Copy Drum Track")
DIALOG_OPENER(OpenCopyArpPatternBrowser, CopyArpPattern, "Copy Arpeggio Pattern")
DIALOG_OPENER(OpenCopyDrumKitBrowser, CopyDKIT, "Copy Drum Kit")
DIALOG_OPENER(OpenCopyScaleBrowser, CopyScale, "Copy Scale")
DIALOG_OPENER(OpenResetCCAssignBrowser, ResetCCAsgn, "Reset Controller MIDI Assign")
DIALOG_OPENER(OpenCopyFromSongBrowser, CopyFromSong, "Copy From Song")
DIALOG_OPENER(OpenCopyFromCombiBrowser, CopyFromCombi, "Copy From Combination")
DIALOG_OPENER(OpenCopyFromProgramBrowser, CopyFromProgram, "Copy From Program")
DIALOG_OPENER(OpenInitializeStepsBrowser, InitializeSteps, "Initialize Steps")
DIALOG_OPENER(OpenCopyStepBrowser, ARPCopySteps, "Copy Step")
DIALOG_OPENER(OpenRotateStepsBrowser, ARPRotateSteps, "Rotate Steps")
DIALOG_OPENER(OpenCopyKeySetupBrowser, CopyKeySetup, "Copy Key Setup")
DIALOG_OPENER(OpenSwapKeySetupBrowser, SwapKeySetup, "Swap Key Setup")
DIALOG_OPENER(OpenCopyStepSeqBrowser, CopyStepSeq, "Copy Step Seq")

#undef DIALOG_OPENER

void BackgroundLayer::OpenBigBrowser(int category) {
    // The category does not go through the page's constructor: OpenHostedBrowser passes it to the
    // shared state.
    BrowserPageSpec s = Spec(BrowserPageClass::BigBlue, "");
    s.category = category;
    OpenHostedBrowser(kBigHosting, s);
}

// ---- opening and closing ------------------------------------------------------------------

bool BackgroundLayer::OpenHostedBrowser(const BrowserHosting& h, const BrowserPageSpec& spec) {
    CHfcUiLock ui;
    bool setBigFlag = false;
    if (h.big) {
        if (m_bigBrowserOpen)
            return false;
        m_bigBrowserOpen = setBigFlag = true;
    }
    CHfcWindow* window = GetWindow();
    if (m_browserTab || !window)
        return false;
    // Done before MakeBrowserPage, so that the page finds the category in the shared state while
    // it is being built.
    if (h.big && m_blueData)
        m_blueData->SetRequestedCategory(spec.category);
    // The page is made before anything is shown: a request no page answers
    // leaves no veil with nothing in it.
    std::unique_ptr<CTabPageLayer> page(MakeBrowserPage(spec));
    auto* modal = page ? new ModalLayer : nullptr;
    // With a screen height of 600 this gives 528, the y at which CreateKeyboard places the keys,
    // so a list entry can be played while its browser is open.
    const int height = GetHeight() - (h.keyboardUncovered ? kKeyboardRowHeight : 0);
    if (!modal || !modal->Create(0, 0, GetWidth(), height, window)) {
        // Also reached when no page was made; deleting a null modal does nothing. A page that was
        // made is freed by its unique_ptr.
        delete modal;
        if (setBigFlag)
            m_bigBrowserOpen = false;
        return false;
    }
    modal->Show(false);
    modal->SetDirty(true);
    m_modal = modal;

    auto* tab = new CTabControl;
    TabBarDescription bar;
    bar.x = 4;
    bar.y = 83;
    bar.width = 0;
    bar.tabImage = CachedImage(h.tabImage);
    // A missing tab image gives a height of 0 instead of a null access, and the big browser uses 0
    // in any case.
    bar.height = h.big || !bar.tabImage ? 0 : bar.tabImage->Height();
    bar.tabWidth = h.big ? 76 : 154;
    bar.tabHeight = 31;
    tab->Setup(&bar, h.tabId, 0);
    tab->SetListener(this);
    tab->Enable(false);
    tab->Show(false);
    // The tab belongs to the modal layer and not to the main screen, so CloseBrowser has to remove
    // it there.
    modal->AddControl(tab, false);

    // No failure return follows, so the unique_ptr can let go. From here the page is reached
    // through the tab control, and CloseBrowser deletes it.
    CTabPageLayer* hosted = page.release();
    PageFrame frame;
    frame.background = CachedImage(h.background);
    hosted->Create(frame, window);
    tab->AddPage(window, hosted);
    hosted->SetDirty(true);
    modal->SetDirty(true);
    hosted->Activate();
    modal->SetHostedPage(hosted);
    if (h.big && m_blueData)
        if (auto* big = dynamic_cast<BigBlueBrowserLayer*>(hosted))
            m_blueData->AddView(big);
    // Set last, once tab and page are complete, because the openers and CloseBrowser take this
    // pointer as the sign of an open browser.
    m_browserTab = tab;
    return true;
}

void BackgroundLayer::CloseBrowser() {
    CHfcUiLock ui;
    CTabControl* tab = m_browserTab;
    if (!tab)
        return;
    // Focus is given up while the tab still exists, so that it does not stay with a deleted
    // control.
    if (tab->HasKeyFocus())
        tab->KillKeyFocus();
    // Takes the tab out of the layer's controls. It is still used and then deleted below, so this
    // call must leave it alive.
    if (m_modal)
        m_modal->RemoveControl(tab, false);
    // Each page's Close runs first: a list browser ends its preview without
    // keeping it, a dialog deletes its controls.
    while (tab->GetPageCount() > 0) {
        // Takes page 0 each time, because the list shrinks as pages go.
        ITabPage* page = tab->GetPage(0);
        CHfcWindowLayer* layer = page ? page->GetTabPageLayer() : nullptr;
        if (layer)
            layer->Destroy(); // leaves the tab control too
        // Removes the page if Destroy has left it in the list. Otherwise the loop would come back
        // to a page whose layer has been deleted. With a single page that Destroy has taken out,
        // the count is already 0 and this is skipped.
        if (tab->GetPageCount() > 0 && tab->GetPage(0) == page)
            tab->RemovePage(page);
        delete layer;
    }
    // Cleared before the tab is destroyed, so that code running during Destroy finds no
    // half-deleted browser in the member.
    m_browserTab = nullptr;
    tab->Destroy();
    delete tab;
    if (ModalLayer* modal = m_modal) {
        m_modal = nullptr;
        // The hosted page was deleted in the loop above, so the layer must forget it before it
        // leaves the window.
        modal->SetHostedPage(nullptr);
        RemoveLayerFromWindow(modal);
    }
    // The shared state stays registered with the synthesizer: it must hear
    // the next connection, mode and data changes for the next big browser.
    if (m_blueData)
        m_blueData->ClearViews();
    // Runs after any kind of browser closes, which does no harm when the button is already up. The
    // cast also covers a button that was never built.
    if (auto* button = dynamic_cast<CHfcCtrlSwitch*>(FindControl(kIdBigBrowserButton, 0)))
        button->SetValue(0, true);
    SetDirty(true);
}
