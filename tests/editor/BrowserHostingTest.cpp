// Browser hosting on the root screen against the simulated instrument: the
// openers' table with a recording page factory, the list and parameter
// browsers the editor has, at most one browser, closing by the veil, the
// about box and the page menu's item table.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "browsers/BigBlueBrowserLayer.h"
#include "browsers/BlueBrowserData.h"
#include "browsers/EffectBrowser.h"
#include "browsers/LoadProgramBrowser.h"
#include "browsers/ParamBrowserBase.h"
#include "browsers/PatternBrowsers.h"
#include "browsers/SampleBrowsers.h"
#include "controls/CTabControl.h"
#include "editor/AboutLayer.h"
#include "editor/BackgroundLayer.h"
#include "editor/MainScreenControlId.h"
#include "editor/ModalLayer.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/ImageCache.h"
#include "model/SoundRef.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pageframework/CTabPageLayer.h"
#include "pageframework/PageMenuItem.h"
#include "vst2/AudioEffectX.h"

namespace {

using druve_test::PageTestHost;

// Answers 0 to every opcode, whatever the arguments, so AudioEffectX can be constructed without a
// real VST host behind it.
std::intptr_t SilentMaster(AEffect*, std::int32_t, std::int32_t, std::intptr_t, void*, float) {
    return 0;
}

// Plug-in whose product string the test chooses; the about box line is expected to begin with it.
// The name is kept as a pointer and not copied, so it must outlive the object, as the string
// literals used here do.
class NamedPlugin : public AudioEffectX {
public:
    explicit NamedPlugin(const char* name) : AudioEffectX(&SilentMaster, 1, 1), m_name(name) {}
    void processReplacing(float**, float**, std::int32_t) override {}
    bool getProductString(char* text) override {
        std::strcpy(text, m_name);
        return true;
    }

private:
    const char* m_name;
};

// A page standing in for a browser class the editor does not have yet; it
// counts its Close.
class StandInPage : public CTabPageLayer {
public:
    // The counter belongs to the caller and is only pointed to, so the count can still be read
    // after the page is gone.
    StandInPage(W35807::IRemoteSynth* synth, const std::string& title, int* closes)
        : CTabPageLayer(synth, title.c_str()), m_closes(closes) {}
    // Adds one per close and then lets the base class do its own work, so a test can compare the
    // counter before and after to see that a page was closed exactly once.
    bool OnDestroy() override {
        ++*m_closes;
        return CTabPageLayer::OnDestroy();
    }

private:
    int* m_closes;
};

// The root screen with a recording page factory: every spec is recorded;
// with standIns every page is a stand-in, else the editor's own classes are
// built where it has them.
class HostingRoot : public BackgroundLayer {
public:
    using BackgroundLayer::BackgroundLayer;
    // The spec is recorded before anything is decided, so a request that noPage turns down still
    // shows up in made. Tests read made to learn which class, title and mode an opener asked for.
    CTabPageLayer* MakeBrowserPage(const BrowserPageSpec& spec) override {
        made.push_back(spec);
        if (noPage)
            return nullptr;
        // The big browser is always the real one: its state keeps only
        // pages of its own class as views.
        if (!standIns || spec.pageClass == BrowserPageClass::None ||
            spec.pageClass == BrowserPageClass::BigBlue)
            return BackgroundLayer::MakeBrowserPage(spec);
        return new StandInPage(GetSynth(), spec.title, &closes);
    }
    // Replaces the page number of the Global tab with one the test sets; the rename titles are
    // chosen from it.
    int GetGlobalTabPage() override { return globalPage; }

    // Grows with each request and is never cleared here. Tests clear it before an opening so that
    // made[0] is the request just caused and a size of 1 means a single request.
    std::vector<BrowserPageSpec> made;
    bool standIns = true;
    bool noPage = false; // no page answers any request
    int globalPage = -1;
    int closes = 0;
};

class BrowserHosting : public ::testing::Test {
protected:
    // The host has to be running first, because the root is built on its synthesizer and its
    // window. The UI lock is held from there to the end of the function, covering the creation and
    // first showing of the layer.
    void SetUp() override {
        host_.withScreenLayer = false;
        ASSERT_TRUE(host_.Start());
        CHfcUiLock ui;
        root_ = std::make_unique<HostingRoot>(&plugin_, host_.Synth());
        ASSERT_TRUE(root_->CreateLayer(host_.Window()));
        root_->Show(false);
        root_->SetDirty(true);
    }
    // The root goes before the host stops, since it uses the host's window and synthesizer, and
    // the inner scope gives the lock back before Stop. A test may already have reset root_; a
    // second reset does nothing.
    void TearDown() override {
        {
            CHfcUiLock ui;
            root_.reset();
        }
        host_.Stop();
    }
    // Moves the simulated clock on before the click, so two presses in a row are well apart in
    // time, then pumps the messages. It runs no idle step, so a browser closed by the press is
    // only flagged until the test calls Tick.
    void Press(int x, int y) {
        Win32Test::AdvanceClock(2000);
        Win32Test::Click(host_.Hwnd(), x, y);
        host_.Pump();
    }
    // Null when no browser is open, so callers assert on the result before using the page.
    CTabPageLayer* HostedPage() {
        return root_->GetModalLayer() ? root_->GetModalLayer()->GetHostedPage() : nullptr;
    }
    // Closes at once under the UI lock, without waiting for an idle step as a close through
    // SetCloseFlag does.
    void CloseNow() {
        CHfcUiLock ui;
        root_->CloseBrowser();
    }

    PageTestHost host_;
    // Declared before root_, and so destroyed after it, because the root is given a pointer to
    // this plug-in.
    NamedPlugin plugin_{"DRUVE Plug-In Editor"};
    std::unique_ptr<HostingRoot> root_;
};

// Goes through the shared image cache, so comparing the result with a page's background tests for
// the very same bitmap object, not for equal pixels.
CHfcBmp* Image(const char* name) {
    return GetImageCache()->GetImage(name);
}

// Each row opens one browser, checks the recorded spec, the tab control, the veil and the hosted
// page, then closes it and checks that nothing remains. The rows share one root, so a browser left
// open by one row would disturb the next.
TEST_F(BrowserHosting, EveryOpenerHostsItsPageWithItsTitleSkinAndVeil) {
    using C = BrowserPageClass;
    // A null title means the title is not compared with the table: the write browser's title
    // depends on the selected sound and has its own test. The page's name is still compared with
    // the title in the spec.
    struct Row {
        const char* what;
        std::function<void(BackgroundLayer&)> open;
        C pageClass;
        const char* title;
        int tabId;
        const char* background;
        int veil;
    };
    const char* kSmall = "Background_BlueBrowser_Small";
    // A veil of 528 stops above the keyboard row of the 600 high window, so the keyboard stays in
    // reach under the red and parameter browsers; the blue browsers use 600 and cover the whole
    // window.
    const std::vector<Row> rows = {
        {"red", [](BackgroundLayer& r) { r.OpenRedBrowser(3, 2, 17); }, C::Effect, "Select Effect",
         kIdListBrowserTab, "Background_RedBrowser", 528},
        {"param", [](BackgroundLayer& r) { r.OpenParamBrowser(13, 2, 40); }, C::ParamForAMSSource,
         "Select AMS Source", kIdParamBrowserTab, "Background_ParamBrowser", 528},
        {"write", [](BackgroundLayer& r) { r.OpenWriteBrowser(); }, C::Write, nullptr,
         kIdListBrowserTab, kSmall, 600},
        {"osc", [](BackgroundLayer& r) { r.OpenCopyOscillatorBrowser(); }, C::CopyOSC,
         "Copy Oscillator", kIdListBrowserTab, kSmall, 600},
        {"lfo", [](BackgroundLayer& r) { r.OpenCopyLFOBrowser(); }, C::CopyLFO, "Copy LFO",
         kIdListBrowserTab, kSmall, 600},
        {"eg", [](BackgroundLayer& r) { r.OpenCopyEGBrowser(); }, C::CopyEG, "Copy EG",
         kIdListBrowserTab, kSmall, 600},
        {"ifx", [](BackgroundLayer& r) { r.OpenCopyIFXBrowser(); }, C::CopyIFX,
         "Copy Insert Effect", kIdListBrowserTab, kSmall, 600},
        {"swap ifx", [](BackgroundLayer& r) { r.OpenSwapIFXBrowser(); }, C::SwapIFX,
         "Swap Insert Effect", kIdListBrowserTab, kSmall, 600},
        {"mfx", [](BackgroundLayer& r) { r.OpenCopyMFXBrowser(); }, C::CopyMFX,
         "Copy Master Effect", kIdListBrowserTab, kSmall, 600},
        {"arp", [](BackgroundLayer& r) { r.OpenCopyArpeggiatorBrowser(); }, C::CopyARP,
         "Copy Arpreggiator", kIdListBrowserTab, kSmall, 600},
        {"drum track", [](BackgroundLayer& r) { r.OpenCopyDrumTrackBrowser(); }, C::CopyDrumTrk,
         "Copy Drum Track", kIdListBrowserTab, kSmall, 600},
        {"arp pattern", [](BackgroundLayer& r) { r.OpenCopyArpPatternBrowser(); },
         C::CopyArpPattern, "Copy Arpeggio Pattern", kIdListBrowserTab, kSmall, 600},
        {"drum kit", [](BackgroundLayer& r) { r.OpenCopyDrumKitBrowser(); }, C::CopyDKIT,
         "Copy Drum Kit", kIdListBrowserTab, kSmall, 600},
        {"scale", [](BackgroundLayer& r) { r.OpenCopyScaleBrowser(); }, C::CopyScale, "Copy Scale",
         kIdListBrowserTab, kSmall, 600},
        {"reset cc", [](BackgroundLayer& r) { r.OpenResetCCAssignBrowser(); }, C::ResetCCAsgn,
         "Reset Controller MIDI Assign", kIdListBrowserTab, kSmall, 600},
        {"from song", [](BackgroundLayer& r) { r.OpenCopyFromSongBrowser(); }, C::CopyFromSong,
         "Copy From Song", kIdListBrowserTab, kSmall, 600},
        {"from combi", [](BackgroundLayer& r) { r.OpenCopyFromCombiBrowser(); }, C::CopyFromCombi,
         "Copy From Combination", kIdListBrowserTab, kSmall, 600},
        {"from program", [](BackgroundLayer& r) { r.OpenCopyFromProgramBrowser(); },
         C::CopyFromProgram, "Copy From Program", kIdListBrowserTab, kSmall, 600},
        {"init steps", [](BackgroundLayer& r) { r.OpenInitializeStepsBrowser(); },
         C::InitializeSteps, "Initialize Steps", kIdListBrowserTab, kSmall, 600},
        {"copy step", [](BackgroundLayer& r) { r.OpenCopyStepBrowser(); }, C::ARPCopySteps,
         "Copy Step", kIdListBrowserTab, kSmall, 600},
        {"rotate", [](BackgroundLayer& r) { r.OpenRotateStepsBrowser(); }, C::ARPRotateSteps,
         "Rotate Steps", kIdListBrowserTab, kSmall, 600},
        {"copy key", [](BackgroundLayer& r) { r.OpenCopyKeySetupBrowser(); }, C::CopyKeySetup,
         "Copy Key Setup", kIdListBrowserTab, kSmall, 600},
        {"swap key", [](BackgroundLayer& r) { r.OpenSwapKeySetupBrowser(); }, C::SwapKeySetup,
         "Swap Key Setup", kIdListBrowserTab, kSmall, 600},
        {"step seq", [](BackgroundLayer& r) { r.OpenCopyStepSeqBrowser(); }, C::CopyStepSeq,
         "Copy Step Seq", kIdListBrowserTab, kSmall, 600},
        {"big", [](BackgroundLayer& r) { r.OpenBigBrowser(5); }, C::BigBlue, "", kIdBigBrowserTab,
         "Background_BlueBrowser_Large", 600},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        root_->made.clear();
        {
            CHfcUiLock ui;
            row.open(*root_);
        }
        // Exactly one request per opening: an opener that asked the factory twice, or not at all,
        // would stop the test here before made[0] is read.
        ASSERT_EQ(root_->made.size(), 1u);
        EXPECT_EQ(root_->made[0].pageClass, row.pageClass);
        if (row.title) {
            EXPECT_EQ(root_->made[0].title, row.title);
        }
        ASSERT_NE(root_->GetBrowserTab(), nullptr);
        EXPECT_EQ(root_->GetBrowserTab()->GetId(), row.tabId);
        ModalLayer* modal = root_->GetModalLayer();
        ASSERT_NE(modal, nullptr);
        EXPECT_EQ(modal->GetWidth(), 822);
        EXPECT_EQ(modal->GetHeight(), row.veil);
        CTabPageLayer* page = HostedPage();
        ASSERT_NE(page, nullptr);
        EXPECT_STREQ(page->GetTabPageName(), root_->made[0].title.c_str());
        EXPECT_EQ(page->GetBackgroundImage(), Image(row.background));
        // The page's corner is the same for all the browsers, whatever the size of their skin or
        // veil.
        EXPECT_EQ(page->GetRect().left, 4);
        EXPECT_EQ(page->GetRect().top, 114);
        EXPECT_TRUE(page->IsModal());
        EXPECT_EQ(root_->GetBrowserTab()->GetPageCount(), 1);
        // Only the big browser has shared state to check: the category handed to the opener, 5,
        // must arrive there, and the current view must be the hosted page. The cast to the common
        // base class makes the two pointers comparable.
        if (row.pageClass == C::BigBlue) {
            EXPECT_TRUE(root_->IsBigBrowserOpen());
            EXPECT_EQ(root_->GetBlueBrowserData()->GetRequestedCategory(), 5);
            EXPECT_EQ(static_cast<CTabPageLayer*>(root_->GetBlueBrowserData()->GetCurrentView()),
                      page);
        }
        // The counter runs on over the rows, so only the difference counts. The big browser is
        // left out of that check because the factory builds the real page for it, which does not
        // touch the counter.
        const int closes = root_->closes;
        CloseNow();
        if (row.pageClass != C::BigBlue) {
            EXPECT_EQ(root_->closes, closes + 1);
        }
        EXPECT_EQ(root_->GetBrowserTab(), nullptr);
        EXPECT_EQ(root_->GetModalLayer(), nullptr);
        EXPECT_TRUE(root_->GetBlueBrowserData()->GetViews().empty());
        host_.Tick(); // the idle step clears the big-browser flag
    }
}

// The type picks the browser and the kind can refine it: type 12 gives the arpeggio parameter page
// for kind 10, the global one for kind 6 and the plain one for kind 2. Types 0 and 8 share a class
// and differ in title and drumProgram.
TEST_F(BrowserHosting, RedAndParameterTypesPickTheirBrowser) {
    using C = BrowserPageClass;
    // listKind is compared only for the program and combination browsers; in the other rows its 0
    // is a filler. drumProgram is compared in every row.
    struct Row {
        bool param;
        int type, kind;
        C pageClass;
        const char* title;
        int listKind;
        bool drumProgram;
    };
    for (const Row& r : std::vector<Row>{
             {false, 0, 2, C::LoadProgram, "Select Program", 2, false},
             {false, 1, 8, C::LoadCombination, "Select Combination", 0, false},
             {false, 2, 0, C::LoadDrumKitProgram, "Select Drum Kit Program", 0, false},
             {false, 3, 2, C::Effect, "Select Effect", 0, false},
             {false, 4, 2, C::Multisample, "Select Multisample", 0, false},
             {false, 5, 2, C::DrumSample, "Select DrumSample", 0, false},
             {false, 6, 6, C::DrumKit, "Select Drum Kit", 0, false},
             {false, 7, 2, C::ArpeggioPattern, "Load Arpeggio Pattern", 0, false},
             {false, 8, 2, C::LoadProgram, "Select Drum Program", 2, true},
             {false, 9, 2, C::DrumPattern, "Select Drum Pattern", 0, false},
             {false, 10, 2, C::LoadDrumKitProgram, "Select Drum Kit Program", 0, false},
             {false, 11, 2, C::DrumInstSample, "Select Drum Instrument", 0, false},
             {true, 12, 10, C::GlobalArpParam, "User Arpeggio Parameter", 0, false},
             {true, 12, 6, C::GlobalParam, "Global Parameter", 0, false},
             {true, 12, 2, C::Param, "Select Parameter", 0, false},
             {true, 13, 2, C::ParamForAMSSource, "Select AMS Source", 0, false},
         }) {
        // Types 2 and 10 have the same title, so the type number is added to tell their failures
        // apart.
        SCOPED_TRACE(r.title + std::to_string(r.type));
        root_->made.clear();
        root_->standIns = false; // the editor's own browsers
        {
            CHfcUiLock ui;
            if (r.param)
                root_->OpenParamBrowser(r.type, r.kind, 40);
            else
                root_->OpenRedBrowser(r.type, r.kind, 40);
        }
        ASSERT_EQ(root_->made.size(), 1u);
        const BrowserPageSpec& s = root_->made[0];
        EXPECT_EQ(s.pageClass, r.pageClass);
        EXPECT_EQ(s.title, r.title);
        EXPECT_EQ(s.paramId, 40);
        if (r.pageClass == C::LoadProgram || r.pageClass == C::LoadCombination) {
            EXPECT_EQ(s.listKind, r.listKind);
        }
        EXPECT_EQ(s.drumProgram, r.drumProgram);
        // A real browser is hosted and carries the title as its name.
        CTabPageLayer* page = HostedPage();
        ASSERT_NE(page, nullptr);
        EXPECT_STREQ(page->GetTabPageName(), r.title);
        EXPECT_EQ(root_->GetModalLayer()->GetHeight(), 528);
        CloseNow();
    }
    // Types no page answers open nothing: no veil is left empty.
    for (auto open : {std::function<void()>([&] { root_->OpenRedBrowser(12, 2, 0); }),
                      std::function<void()>([&] { root_->OpenRedBrowser(-1, 2, 0); }),
                      std::function<void()>([&] { root_->OpenParamBrowser(11, 2, 0); })}) {
        // The values sit just outside the accepted ranges: the red opener takes types 0 to 11, so
        // 12 and -1 are tried, and the parameter opener starts at 12, so 11 is tried. Both the
        // veil and the tab control must be absent straight after the call, with no idle step in
        // between.
        CHfcUiLock ui;
        open();
        EXPECT_EQ(root_->GetModalLayer(), nullptr);
        EXPECT_EQ(root_->GetBrowserTab(), nullptr);
    }
}

// The same type and kind can lead to different browsers, depending on parameter values read when
// the browser opens.
TEST_F(BrowserHosting, TheStateAtOpeningChoosesBetweenBrowsers) {
    root_->standIns = false;
    struct Row {
        int kind, param, value, type;
        BrowserPageClass expected;
        const char* title;
    };
    // Both rows ask for type 1 with kind 8; only the value of parameter 2 differs. With 1 the
    // program browser opens, with 0 the combination browser.
    for (const Row& r : std::vector<Row>{
             {8, 2, 1, 1, BrowserPageClass::LoadProgram, "Select Program"},
             {8, 2, 0, 1, BrowserPageClass::LoadCombination, "Select Combination"},
         }) {
        root_->made.clear();
        {
            CHfcUiLock ui;
            // Has to come before the opening, because the opener reads the parameter at that
            // moment and the spec is not revised afterwards.
            root_->SetParamValue(r.kind, r.param, r.value);
            root_->OpenRedBrowser(r.type, r.kind, 3);
        }
        ASSERT_EQ(root_->made.size(), 1u);
        EXPECT_EQ(root_->made[0].pageClass, r.expected) << r.value;
        EXPECT_EQ(root_->made[0].title, r.title);
        if (r.expected == BrowserPageClass::LoadCombination) {
            EXPECT_NE(dynamic_cast<LoadCombinationBrowser*>(HostedPage()), nullptr);
        }
        CloseNow();
    }
    // The multisample browser lists drum kits when the oscillator mode is 2.
    // (The section kind whose parameter 0 takes the value 2.)
    root_->made.clear();
    // Stays -1 if no section takes the value, which the assertion below turns into a failure
    // instead of opening a browser for a wrong kind.
    int kind = -1;
    {
        CHfcUiLock ui;
        // Tries the sections in this order and keeps the first. The value is read back as well, so
        // a section counts only if it really holds 2 afterwards, not merely because the call
        // reported success.
        for (int k : {2, 3, 0, 1, 4})
            if (root_->SetParamValue(k, 0, 2) && root_->GetParamValue(k, 0) == 2) {
                kind = k;
                break;
            }
        ASSERT_NE(kind, -1);
        root_->OpenRedBrowser(4, kind, 3);
    }
    ASSERT_EQ(root_->made.size(), 1u);
    EXPECT_EQ(root_->made[0].title, "Select Drumkit");
    // Type 4 still builds the multisample class, as it does under the title "Select Multisample";
    // the drum kit case is a state of that page, seen in its title and in IsDrumKit.
    auto* ms = dynamic_cast<MultisampleBrowser*>(HostedPage());
    ASSERT_NE(ms, nullptr);
    EXPECT_TRUE(ms->IsDrumKit());
    CloseNow();
}

TEST_F(BrowserHosting, WriteAndRenameTitlesComeFromTheStateAtOpening) {
    W35807::IRemoteSynth* synth = host_.Synth();
    // The titles expected below belong to mode 2, so the test stops here if the instrument starts
    // in another one.
    ASSERT_EQ(synth->GetMode(), 2);
    struct Row {
        std::uint8_t bank;
        const char* title;
    };
    // The bank of the selected sound decides the wording: bank 4 also offers to initialize, bank 0
    // only to write.
    for (const Row& r : {Row{4, "Write/Initialize Program"}, Row{0, "Write Program"}}) {
        SoundRef out{}, want{r.bank, 3};
        synth->SelectSound(&out, &want);
        // Reads the selection back, so the title is judged only once the instrument is really on
        // the wanted bank.
        SoundRef now{};
        synth->GetCurrentSound(&now);
        ASSERT_EQ(now.bank, r.bank);
        root_->made.clear();
        // Queued, then opened by the idle step from the state at that time.
        root_->PostWriteBrowserRequest();
        host_.Tick();
        ASSERT_EQ(root_->made.size(), 1u);
        EXPECT_EQ(root_->made[0].title, r.title);
        EXPECT_EQ(root_->made[0].mode, 0);
        CloseNow();
    }
    // Rename: the kind from the request, the title from the Global tab.
    struct Rename {
        int page, kind;
        const char* title;
    };
    for (const Rename& r :
         {Rename{5, 0, "Rename Arpeggio Pattern"}, Rename{4, 1, "Rename Drum Kit"}}) {
        root_->made.clear();
        root_->globalPage = r.page;
        {
            CHfcUiLock ui;
            root_->OpenRenameBrowser(r.kind);
        }
        ASSERT_EQ(root_->made.size(), 1u);
        EXPECT_EQ(root_->made[0].pageClass, BrowserPageClass::Rename);
        EXPECT_EQ(root_->made[0].title, r.title);
        EXPECT_EQ(root_->made[0].mode, r.kind);
        CloseNow();
    }
    root_->made.clear();
    // Page 1 has no rename title, so the request must open nothing and leave no veil.
    root_->globalPage = 1;
    {
        CHfcUiLock ui;
        root_->OpenRenameBrowser(0);
    }
    EXPECT_EQ(root_->GetModalLayer(), nullptr);
}

// Requests go through the queue here, as opposed to the direct openers, so the refusal is tested
// where the idle step picks a request up.
TEST_F(BrowserHosting, AtMostOneBrowserIsOpen) {
    host_.Tick(); // the first mode sync after opening
    // Two write requests: the second opens nothing while the first is open.
    root_->PostWriteBrowserRequest();
    root_->PostWriteBrowserRequest();
    // Two idle steps give both queued requests their chance. A size of 1 then shows that the
    // second was turned down before it reached the page factory.
    host_.Tick(2);
    EXPECT_EQ(root_->made.size(), 1u);
    ModalLayer* first = root_->GetModalLayer();
    ASSERT_NE(first, nullptr);
    // Any other request waits for nothing either.
    root_->PostRedBrowserRequest(3, 2, 1);
    host_.Tick();
    EXPECT_EQ(root_->made.size(), 1u);
    // The same pointer as before: the refused request neither replaced nor rebuilt the open
    // browser.
    EXPECT_EQ(root_->GetModalLayer(), first);
    CloseNow();

    // Two big-browser requests open one; closed by the idle step, it opens
    // again.
    root_->made.clear();
    root_->PostBigBrowserRequest(2);
    root_->PostBigBrowserRequest(3);
    host_.Tick(2);
    EXPECT_EQ(root_->made.size(), 1u);
    EXPECT_TRUE(root_->IsBigBrowserOpen());
    // Setting the flag closes nothing by itself. The next idle step takes the layer down and also
    // resets the big-browser flag; without that reset the request for category 4 below would be
    // refused.
    root_->GetModalLayer()->SetCloseFlag(true);
    host_.Tick();
    EXPECT_EQ(root_->GetModalLayer(), nullptr);
    EXPECT_FALSE(root_->IsBigBrowserOpen());
    root_->PostBigBrowserRequest(4);
    host_.Tick();
    // made was not cleared since the first opening, so 2 means one page then and one now.
    EXPECT_EQ(root_->made.size(), 2u);
    EXPECT_NE(root_->GetModalLayer(), nullptr);
}

TEST_F(BrowserHosting, ABigBrowserNoPageAnswersLeavesNothingBehind) {
    // No page answers: nothing opens, and a later request is not refused for
    // a browser that never opened.
    root_->noPage = true;
    {
        CHfcUiLock ui;
        root_->OpenBigBrowser(1);
    }
    EXPECT_EQ(root_->GetModalLayer(), nullptr);
    // No Tick has run since the failed opening, so the opener itself must leave the flag clear and
    // cannot rely on the idle step to do it.
    EXPECT_FALSE(root_->IsBigBrowserOpen());
    root_->noPage = false;
    {
        CHfcUiLock ui;
        root_->OpenBigBrowser(1);
    }
    EXPECT_NE(root_->GetModalLayer(), nullptr);
}

// Follows one browser through its whole life with the editor's own page: dimming, presses that
// must not close it, the press that does, and the end of the preview.
TEST_F(BrowserHosting, APressOnTheVeilClosesTheBrowserAndEndsItsPreview) {
    root_->standIns = false;
    host_.Tick();
    // Both pixels are taken before the opening for comparison. The first lies where the veil will
    // be, the second at y 580, below the veil's height of 528.
    const std::uint32_t screen = Win32Test::PixelAt(host_.Hwnd(), 600, 300);
    const std::uint32_t keyboardRow = Win32Test::PixelAt(host_.Hwnd(), 20, 580);
    root_->PostRedBrowserRequest(0, 2, 0);
    host_.Tick(2);
    ASSERT_NE(HostedPage(), nullptr);
    // Dimmed above the keyboard row, untouched on it.
    const std::uint32_t dimmed = Win32Test::PixelAt(host_.Hwnd(), 600, 300);
    // Only the lowest byte, one colour channel, is compared. Darker is enough; the exact strength
    // of the dimming is not fixed here.
    EXPECT_LT(dimmed & 0xFF, screen & 0xFF) << std::hex << dimmed << " " << screen;
    EXPECT_EQ(Win32Test::PixelAt(host_.Hwnd(), 20, 580), keyboardRow);
    W35807::IRemoteSynth* synth = host_.Synth();
    // The test starts the preview itself and checks that it runs, so that the final check on
    // IsBrowsing shows a change made by the close.
    ASSERT_TRUE(synth->BeginBrowse(2));
    ASSERT_TRUE(synth->IsBrowsing());
    host_.Tick();
    EXPECT_FALSE(host_.Screenshot("red_browser_open").empty());

    // A press inside the browser page leaves it open.
    Press(100, 200);
    host_.Tick();
    ASSERT_NE(root_->GetModalLayer(), nullptr);
    EXPECT_FALSE(root_->GetModalLayer()->GetCloseFlag());

    // The keyboard row is not under the veil: a press there reaches the
    // screen, not the browser.
    Press(600, 560);
    host_.Tick();
    ASSERT_NE(root_->GetModalLayer(), nullptr);
    EXPECT_FALSE(root_->GetModalLayer()->GetCloseFlag());

    // The dimmed area: the tab control is hidden, the close runs at the next
    // idle step through the page's own close, which drops the preview.
    Press(600, 300);
    ASSERT_NE(root_->GetModalLayer(), nullptr);
    EXPECT_TRUE(root_->GetModalLayer()->GetCloseFlag());
    EXPECT_FALSE(root_->GetBrowserTab()->IsVisible());
    host_.Tick();
    EXPECT_EQ(root_->GetModalLayer(), nullptr);
    EXPECT_EQ(root_->GetBrowserTab(), nullptr);
    EXPECT_FALSE(synth->IsBrowsing());
}

TEST_F(BrowserHosting, TheBigBrowserStateHearsTheSynthesizerAfterAClose) {
    BlueBrowserData* data = root_->GetBlueBrowserData();
    ASSERT_NE(data, nullptr);
    {
        CHfcUiLock ui;
        root_->OpenBigBrowser(0);
    }
    CloseNow();
    // Still registered: the synthesizer refuses it as a duplicate.
    EXPECT_FALSE(host_.Synth()->AddSink(static_cast<W35807::IRemoteSynthSink*>(data)));
    // The button that stands for the big browser must be back at 0 once the browser is closed.
    EXPECT_EQ(static_cast<CHfcCtrlSwitch*>(root_->FindControl(kIdBigBrowserButton, 0))->GetValue(),
              0);
}

// The filter lives in two places, the browser state and the instrument. Choosing 7 sets both,
// whereas -1 clears the first and leaves the instrument at 7, so the last real category is not
// lost.
TEST_F(BrowserHosting, CategoryFilterIsRememberedByTheInstrumentsMode) {
    BlueBrowserData* data = root_->GetBlueBrowserData();
    W35807::IRemoteSynth* synth = host_.Synth();
    // The program category is the one to look at only in this mode, hence the check first.
    ASSERT_EQ(synth->GetSynthMode(), 2);
    data->SetCategoryFilter(7);
    EXPECT_EQ(data->GetCategoryFilter(), 7);
    EXPECT_EQ(synth->GetProgramCategory(), 7);
    data->SetCategoryFilter(-1); // all: nothing remembered
    EXPECT_EQ(data->GetCategoryFilter(), -1);
    EXPECT_EQ(synth->GetProgramCategory(), 7);
}

TEST(VersionText, CommasBecomeDotsAndATextIsCutBeforeItsThirdDot) {
    struct Row {
        const char* in;
        const char* out;
    };
    for (const Row& r : {Row{"1.1.0.0", "1.1.0"}, Row{"2, 0, 1, 5", "2. 0. 1"}, Row{"1.2", "1.2"},
                         Row{"1.2.3", "1.2.3"}, Row{"", ""}})
        EXPECT_EQ(BackgroundLayer::TrimVersionText(r.in), r.out) << r.in;
    EXPECT_EQ(BackgroundLayer::GetVersionText(), "1.1.0");
}

// The same fixture under another name, so the about box tests form a suite of their own.
class AboutBox : public BrowserHosting {};

TEST_F(AboutBox, ShowsTheLineAndClosesOnAnyPressFetchingItsPictureAnew) {
    {
        CHfcUiLock ui;
        // Queued twice on purpose. The first press below must leave no about layer at all, so the
        // second request must not have put another box behind the first.
        root_->PostRequest(kRequestAboutBox, 0, 0, 0);
        root_->PostRequest(kRequestAboutBox, 0, 0, 0);
    }
    host_.Tick(2);
    auto* about = dynamic_cast<AboutLayer*>(root_->GetAboutLayer());
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->GetLine(), "DRUVE Plug-In Editor (64-bit) Ver. 1.1.0");
    EXPECT_FALSE(host_.Screenshot("about_box").empty());
    // Label geometry on the 822 x 600 window: its box ends at x 653 (it
    // starts at 443 unless the line needs more room) at y 283.
    std::vector<CHfcControl*> children;
    about->GetControls(children);
    // The line is the only child control; the geometry checks below refer to it.
    ASSERT_EQ(children.size(), 1u);
    // The right edge is fixed and the label is at least 210 wide, 653 less 443, so a longer line
    // moves the left edge further left.
    EXPECT_LE(children[0]->GetRect().left, 443);
    EXPECT_EQ(children[0]->GetRect().right, 653);
    EXPECT_EQ(children[0]->GetRect().top, 283);
    EXPECT_EQ(children[0]->GetRect().Height(), 13);

    // Mark the cached picture; a later box must show a freshly decoded one.
    CHfcBmp* image = about->GetImage();
    ASSERT_NE(image, nullptr);
    auto* pixels = static_cast<std::uint32_t*>(image->LockBits());
    const std::uint32_t original = pixels[0];
    // Flipping the three colour bytes makes the pixel differ from the original whatever its value
    // was; the top byte is left alone.
    pixels[0] = original ^ 0x00FFFFFFu;
    image->UnlockBits();

    // Presses on the label, the picture and the border close it alike.
    for (auto [x, y] : {std::pair{500, 288}, std::pair{300, 200}, std::pair{10, 10}}) {
        ASSERT_NE(root_->GetAboutLayer(), nullptr);
        Press(x, y);
        host_.Tick();
        EXPECT_EQ(root_->GetAboutLayer(), nullptr) << x;
        {
            CHfcUiLock ui;
            root_->OpenAboutBox();
        }
        auto* again = dynamic_cast<AboutLayer*>(root_->GetAboutLayer());
        ASSERT_NE(again, nullptr);
        auto* fresh = static_cast<std::uint32_t*>(again->GetImage()->LockBits());
        // If the cache had handed out the marked bitmap again, this pixel would still carry the
        // flipped colour.
        EXPECT_EQ(fresh[0], original);
        again->GetImage()->UnlockBits();
    }
}

TEST_F(AboutBox, OpensOverABrowserAndNamesTheStandaloneProduct) {
    {
        CHfcUiLock ui;
        // The fixture's root is taken down first, so that a new one with another plug-in can be
        // put on the same window.
        root_.reset();
    }
    // Lives only as long as this test, while root_ belongs to the fixture. The root is therefore
    // reset before the test ends and not left for TearDown, by which time the plug-in would be
    // gone.
    NamedPlugin standalone("DRUVE Editor");
    {
        CHfcUiLock ui;
        root_ = std::make_unique<HostingRoot>(&standalone, host_.Synth());
        ASSERT_TRUE(root_->CreateLayer(host_.Window()));
        root_->Show(false);
        root_->OpenCopyEGBrowser();
        root_->OpenAboutBox();
    }
    auto* about = dynamic_cast<AboutLayer*>(root_->GetAboutLayer());
    ASSERT_NE(about, nullptr);
    // Opening the about box leaves the browser beneath it open; the limit of one browser does not
    // count the about box.
    EXPECT_NE(root_->GetModalLayer(), nullptr);
    EXPECT_EQ(about->GetLine(), "DRUVE Editor (64-bit) Ver. 1.1.0");
    CHfcUiLock ui;
    root_.reset(); // closes both with the screen
}

TEST(PageMenuTable, IdsAreUniqueAndPositiveAndLabelsExact) {
    // One separator and 76 commands.
    ASSERT_EQ(GetPageMenuItemCount(), 77u);
    EXPECT_EQ(GetPageMenuTableItem(0).commandId, -1);
    EXPECT_EQ(GetPageMenuTableItem(0).label, "Separator");
    std::set<int> ids;
    // Starts at 1 because entry 0 is the separator, whose id of -1 would fail the check for
    // positive ids.
    for (std::size_t i = 1; i < GetPageMenuItemCount(); ++i) {
        const PageMenuItem& item = GetPageMenuTableItem(i);
        EXPECT_GT(item.commandId, 0);
        // insert reports false in second when the id is already in the set, which is how a
        // duplicate is found.
        EXPECT_TRUE(ids.insert(item.commandId).second) << item.commandId;
        EXPECT_EQ(item.flags, 0);
        // Every command but All Sound Off asks or opens something.
        const bool dots =
            item.label.size() > 3 && item.label.compare(item.label.size() - 3, 3, "...") == 0;
        // Checked in both directions: a command that asks something must end in three dots, and
        // All Sound Off must not. The size test in dots also demands some text before them.
        EXPECT_EQ(dots, item.commandId != kMenuAllSoundOff) << item.label;
    }
    // The sum is 0 only if both ids are absent from the table.
    EXPECT_EQ(ids.count(1073) + ids.count(1074), 0u);
    struct Row {
        int id;
        const char* label;
    };
    for (const Row& r : {Row{1000, "Write Program..."}, Row{1006, "Swap LFO 1&2 of OSC1..."},
                         Row{1029, "Receive 1 SEQ..."}, Row{1037, "Drum Kit IFX Patch..."},
                         Row{1052, "Receive Current Arpeggio Pattern..."},
                         Row{1064, "Reset Controller MIDI Assign..."}, Row{1070, "All Sound Off"},
                         Row{1075, "GM Initialize..."}, Row{1077, "Copy From Program..."}}) {
        ASSERT_NE(FindPageMenuItem(r.id), nullptr) << r.id;
        EXPECT_EQ(FindPageMenuItem(r.id)->label, r.label);
    }
    // An id that is not in the table gives null, so a caller with an arbitrary id has to check
    // before using the item.
    EXPECT_EQ(FindPageMenuItem(1073), nullptr);
}

// A menu can grey or relabel its own copy without affecting the next one. Both the table entry and
// a second copy are checked after the change, since a copy sharing data with the table would alter
// them too.
TEST(PageMenuTable, ACopysFlagsLeaveTheTableUnchanged) {
    PageMenuItem copy = CopyPageMenuItem(kMenuReceiveCurrentProg);
    copy.flags |= PageMenuItem::kGreyed;
    copy.label = "changed";
    EXPECT_EQ(FindPageMenuItem(kMenuReceiveCurrentProg)->flags, 0);
    EXPECT_EQ(FindPageMenuItem(kMenuReceiveCurrentProg)->label, "Receive Current Prog...");
    EXPECT_EQ(CopyPageMenuItem(kMenuReceiveCurrentProg).flags, 0);
}

} // namespace
