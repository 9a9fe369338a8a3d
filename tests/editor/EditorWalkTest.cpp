// The whole editor walked through the user's own input: the root screen on
// the memory display against the real remote synthesizer on loopback ports to
// the simulated instrument. Every mode switch is clicked, every page of every
// tab and every lower tab page is chosen by a strip click and drawn, and every
// page menu is opened through the menu hook; the items that open a dialog
// open it, the questions are answered Cancel. The modes come only from the
// clicks and the simulated instrument's answers to them: the instrument
// reports each mode it is switched to, and the editor shows what it reports.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <typeinfo>
#include <utility>
#include <vector>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "browsers/ListBrowserFrame.h"
#include "controls/CTabControl.h"
#include "controls/CZOVCtrlList.h"
#include "controls/QJSoundSelector.h"
#include "editor/BackgroundLayer.h"
#include "editor/IEditorMidiOut.h"
#include "editor/MainScreenControlId.h"
#include "editor/MainTabPages.h"
#include "hfc/CHfcControl.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcListItem.h"
#include "hfc/CHfcWindowLayer.h"
#include "hfc/PageLayoutTable.h"
#include "model/ISection.h"
#include "model/ParamInfo.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pageframework/CTabPageLayer.h"
#include "pageframework/EditTabPageLayerBase.h"
#include "pageframework/PageMenuItem.h"
#include "vst2/AudioEffectX.h"
#include "win32/Win32User.h"

namespace {

using druve_test::PageTestHost;

// Offset in the global section of the single byte that SetUp fills with the synthesizer's global
// channel.
constexpr std::uint32_t kGlobalChannelByte = 5968;
// The value of IDCANCEL in the Windows message box API.
constexpr UINT kAnswerCancel = 2;

std::intptr_t SilentMaster(AEffect*, std::int32_t, std::int32_t, std::intptr_t, void*, float) {
    return 0;
}

class QuietPlugin : public AudioEffectX, public IEditorMidiOut {
public:
    QuietPlugin() : AudioEffectX(&SilentMaster, 1, 8) {}
    void processReplacing(float**, float**, std::int32_t) override {}
    // Copies 21 bytes with the terminator, so the caller's buffer must hold at least that many.
    bool getProductString(char* text) override {
        std::strcpy(text, "DRUVE Plug-In Editor");
        return true;
    }
    void SendMidiToSynth(std::uint8_t, std::uint8_t, std::uint8_t) override {}
};

// Turns a type's mangled name into the readable one that the expected class names are compared
// with. The demangler allocates its result, which is why it is freed here after being copied; if
// demangling fails, the mangled name is returned instead.
std::string ClassOf(const void* object, const std::type_info& type) {
    if (!object)
        return "(none)";
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    return out;
}

// Because typeid looks at the object and not at the pointer's type, a page held as a plain
// CHfcWindowLayer pointer is named by its real class. Null is caught before the dereference, which
// would throw.
template <class T> std::string ClassOf(T* object) {
    return object ? ClassOf(object, typeid(*object)) : "(none)";
}

// The dialog each page menu command opens.
const std::map<int, std::string> kMenuDialogs = {
    {kMenuWriteProgram, "WriteBrowser"},
    {kMenuWriteInitProgram, "WriteBrowser"},
    {kMenuWriteCombination, "WriteBrowser"},
    {kMenuWriteInitCombination, "WriteBrowser"},
    {kMenuWriteSeq, "WriteBrowser"},
    {kMenuCopyOscillator, "CopyOSCBrowser"},
    {kMenuCopyEG, "CopyEGBrowser"},
    {kMenuCopyLFO, "CopyLFOBrowser"},
    {kMenuCopyFromCombination, "CopyFromCombiBrowser"},
    {kMenuCopyInsertEffect, "CopyIFXBrowserLayer"},
    {kMenuCopyMFX, "CopyMFXBrowserLayer"},
    {kMenuCopyArpeggiator, "CopyARPBrowserLayer"},
    {kMenuCopyDrumTrack, "CopyDrumTrkBrowserLayer"},
    {kMenuCopyStepSeq, "CopyStepSeqBrowser"},
    {kMenuCopyArpPattern, "CopyArpPatternBrowserLayer"},
    {kMenuCopyScale, "CopyScaleBrowser"},
    {kMenuCopyDrumKit, "CopyDKITBrowserLayer"},
    {kMenuCopyFromSong, "CopyFromSongBrowser"},
    {kMenuCopyFromProgram, "CopyFromProgramBrowser"},
    {kMenuSwapInsertEffect, "SwapIFXBrowserLayer"},
    {kMenuInitializeSteps, "InitializeStepsBrowser"},
    {kMenuCopyStep, "ARPCopyStepsBrowser"},
    {kMenuRotateStep, "ARPRotateStepsBrowser"},
    {kMenuResetCCAssign, "ResetCCAsgnBrowser"},
    {kMenuCopyKeySetup, "CopyKeySetupBrowser"},
    {kMenuSwapKeySetup, "SwapKeySetupBrowser"},
};

// Drives the editor by clicks at window coordinates and then waits for the results. The helpers
// build on one another: ClickControl and ClickTab send the input, Settle and SettleUntil let the
// messages, idle steps and the instrument's answers through, and the Walk functions combine them
// and count what they met for the final checks.
class EditorWalk : public ::testing::Test {
protected:
    void SetUp() override {
        host_.withScreenLayer = false;
        ASSERT_TRUE(host_.Start());
        ASSERT_TRUE(AcquirePageLayoutTable());
        // Set after the table was really acquired, so that TearDown releases it exactly when there
        // is something to release, even if SetUp stopped earlier.
        layouts_ = true;
        const std::uint8_t channel = static_cast<std::uint8_t>(Synth()->GetGlobalChannel());
        // Puts the channel the synthesizer reports into the global section, so the two agree
        // before the root screen is built on them. Write returns the number of bytes written, here
        // one.
        ASSERT_EQ(Synth()->GetGlobalSection()->Write(&channel, kGlobalChannelByte, 1), 1u);
        Win32Test::SetMessageBoxHook([this](HWND, const std::string& text, const std::string&,
                                            UINT) {
            boxes_.push_back(text);
            return static_cast<int>(kAnswerCancel);
        });
        {
            // The lock ends with this block, before the tick below runs the editor's first idle
            // step.
            CHfcUiLock ui;
            root_ = std::make_unique<BackgroundLayer>(&plugin_, host_.Synth());
            ASSERT_TRUE(root_->CreateLayer(host_.Window()));
            root_->Show(false);
            root_->SetDirty(true);
        }
        host_.Tick();
    }
    // The root screen uses the host's synthesizer, so it is destroyed before the host stops. The
    // layout table is given back last, once no layer is left that could use it.
    void TearDown() override {
        Win32Test::SetMenuHook(nullptr);
        Win32Test::SetMessageBoxHook(nullptr);
        {
            CHfcUiLock ui;
            root_.reset();
        }
        host_.Stop();
        if (layouts_)
            ReleasePageLayoutTable();
    }
    W35807::IRemoteSynth* Synth() { return host_.Synth(); }
    // One pass of input handling: the pump delivers the queued messages first, then two ticks let
    // the editor react to them. It doesn't wait for the instrument, which is what SettleUntil is
    // for.
    void Settle() {
        host_.Pump();
        host_.Tick(2);
    }
    // Settles until the condition holds: the instrument's answers arrive on
    // the link's own thread. False after a minute of real time.
    bool SettleUntil(const std::function<bool()>& done) {
        // Measured on the steady clock because the answers come from another thread in real time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            Settle();
            // Tested after a settle and before the deadline, so a condition that comes true in the
            // last pass still counts.
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            // Gives the link's thread time to run between two passes.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // The screen shows what the instrument reports: the model has taken the
    // mode from the instrument's report on the link's thread, and the tab of
    // the switch shows once the editor's idle step has handled that report.
    bool ShowsMode(int modeSwitch, int mode) {
        // Held across all the reads, so that the model, the synced mode and the visible tab are
        // judged at one moment and not in the middle of a change.
        CHfcUiLock ui;
        CTabControl* tab = root_->GetModeTab(modeSwitch);
        return Synth()->GetSynthMode() == mode && root_->GetSyncedMode() == mode &&
               root_->GetSelectedModeSwitch() == modeSwitch && tab && tab->IsVisible();
    }
    // A click in the middle of a control, in window coordinates.
    void ClickControl(CHfcControl* control) {
        // A control's rectangle is relative to its layer, so the layer's origin is added. A
        // control from 10 to 30 in a layer at 100 is clicked at 120.
        const HfcRect& r = control->GetRect();
        int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        if (CHfcWindowLayer* layer = control->GetLayer()) {
            x += layer->GetRect().left;
            y += layer->GetRect().top;
        }
        host_.Click(x, y);
    }
    // Chooses a tab by a click on its strip (paging on with the right arrow).
    bool ClickTab(CTabControl* tab, int index) {
        // A tab that is already current gets no click, and the call succeeds at once.
        if (tab->GetCurrent() == index)
            return true;
        // Each round either clicks the wanted tab or moves the strip on by one arrow click. The
        // limit of eight rounds ends the search if the tab never comes into view.
        for (int guard = 0; guard < 8; ++guard) {
            const int per = tab->IsPaging() ? tab->GetPerGroup() : tab->GetPageCount();
            // The first tab in view: with four tabs to a group, group 1 starts at 4 and holds the
            // tabs 4 to 7. A strip that doesn't page shows all its tabs from 0.
            const int first = tab->IsPaging() ? tab->GetGroup() * per : 0;
            if (index >= first && index < first + per) {
                int ox = 0, oy = 0;
                if (CHfcWindowLayer* layer = tab->GetLayer())
                    ox = layer->GetRect().left, oy = layer->GetRect().top;
                const HfcRect& r = tab->GetRect();
                const int w = tab->GetTabWidth(), h = tab->GetTabHeight();
                // Tabs lie one width plus one gap apart, and the click goes to the middle of the
                // tab. With a width of 60, a gap of 2 and first at 4, tab 5 is clicked at 62 + 30
                // = 92 from the strip's left edge.
                host_.Click(ox + r.left + (index - first) * (w + tab->GetGap()) + w / 2,
                            oy + r.top + h / 2);
                // A page of another mode shows once the instrument reports
                // that mode.
                return SettleUntil([&] { return tab->GetCurrent() == index; });
            }
            // Without a right arrow there is no way on to further tabs, so the tab can't be
            // reached.
            HfcRect box;
            if (!tab->GetRightArrowBox(box))
                return false;
            int ox = 0, oy = 0;
            if (CHfcWindowLayer* layer = tab->GetLayer())
                ox = layer->GetRect().left, oy = layer->GetRect().top;
            host_.Click(ox + (box.left + box.right) / 2, oy + (box.top + box.bottom) / 2);
            Settle();
        }
        return false;
    }
    // The mode the instrument takes for a page of a tab.
    static int ModeOf(int tab, int page) {
        // Within tabs 0 and 2 the first page has a mode of its own and the others share the next
        // one: tab 2 gives 2 for page 0 and 3 for page 1. The other tabs keep one mode for all
        // their pages.
        switch (tab) {
        case 0:
            return page == 0 ? 0 : 1;
        case 1:
            return 4;
        case 2:
            return page == 0 ? 2 : 3;
        case 3:
            return 6;
        default:
            return 8;
        }
    }
    // Opens the page menu by its button and answers it with choice.
    std::vector<Win32Test::MenuItemView> OpenMenu(UINT choice) {
        std::vector<Win32Test::MenuItemView> shown;
        // The hook stands in for the popup menu: it copies the items out and returns the chosen
        // command id, with 0 choosing nothing. It refers to locals of this function, so it must be
        // removed before the function returns.
        Win32Test::SetMenuHook([&](const std::vector<Win32Test::MenuItemView>& items, POINT) {
            shown = items;
            return choice;
        });
        CHfcControl* button = root_->FindControl(kIdPageMenuButton, 0);
        EXPECT_NE(button, nullptr);
        if (button)
            ClickControl(button);
        // Settles while the hook is still in place, so that a menu opened by a queued click also
        // reaches it.
        Settle();
        Win32Test::SetMenuHook(nullptr);
        return shown;
    }
    // Every mode page of every tab and every page of its lower tab, chosen
    // by the user's clicks; visit gets each shown page with where it is.
    void ForEachPage(const std::function<void(CHfcWindowLayer*, const std::string&)>& visit) {
        // The mode each switch leads to, which is the mode of the tab's first page.
        const int kModeOfSwitch[] = {0, 4, 2, 6, 8};
        for (int s = 0; s < 5; ++s) {
            ClickControl(root_->GetModeSwitch(s));
            // A failed assertion leaves ForEachPage and not the test that called it, so the caller
            // goes on to its own checks with fewer pages visited.
            ASSERT_TRUE(SettleUntil([&] { return ShowsMode(s, kModeOfSwitch[s]); }))
                << "mode switch " << s;
            CTabControl* tab = root_->GetModeTab(s);
            ASSERT_NE(tab, nullptr);
            const MainTabPageTable table = GetMainTabPages(s);
            for (int i = 0; i < table.count; ++i) {
                const std::string where = table.rows[i].className;
                ASSERT_TRUE(ClickTab(tab, i)) << where;
                // The tab can show the page before the instrument has reported the page's mode, so
                // the mode is waited for separately before the visit.
                ASSERT_TRUE(SettleUntil([&] { return Synth()->GetSynthMode() == ModeOf(s, i); }))
                    << where;
                CHfcWindowLayer* layer = tab->GetCurrentPage()->GetTabPageLayer();
                visit(layer, where);
                auto* page = dynamic_cast<CTabPageLayer*>(layer);
                CTabControl* lower = page ? page->GetOwnTabControl() : nullptr;
                // A page without a lower tab gives null here and the loop ends before its first
                // round.
                for (int j = 0; lower && j < lower->GetPageCount(); ++j) {
                    EXPECT_TRUE(ClickTab(lower, j)) << where << " lower " << j;
                    if (ITabPage* sub = lower->GetCurrentPage())
                        visit(sub->GetTabPageLayer(), where + " lower " + std::to_string(j));
                }
                if (lower)
                    ClickTab(lower, 0);
            }
            // Leaves the tab on its first page, whose mode is the one ShowsMode expects for this
            // switch.
            ClickTab(tab, 0);
        }
    }
    // A click on a point of a layer, in its own coordinates.
    void ClickIn(CHfcWindowLayer* layer, int x, int y) {
        host_.Click(layer->GetRect().left + x, layer->GetRect().top + y);
    }
    void WalkMenu(EditTabPageLayerBase* page, const std::string& where);
    // Clicks each selector of a kind not clicked before in its page's section
    // kind: its browser opens over the page and closes again.
    void WalkSelectors(CHfcWindowLayer* layer, const std::string& where) {
        for (int i = 0; i < layer->GetChildCount(); ++i) {
            CHfcControl* c = layer->GetChild(i);
            // Compares the exact class, so controls of a class derived from the selector are
            // passed over. The order of the tests matters, as the null check has to come before
            // the dereference.
            if (!c || typeid(*c) != typeid(QJSoundSelector) || !c->IsVisible() ||
                !c->IsEnabled())
                continue;
            // A selector placed off the page only carries a binding.
            const HfcRect& r = c->GetRect();
            if (r.left >= layer->GetWidth() || r.top >= layer->GetHeight())
                continue;
            auto* selector = static_cast<QJSoundSelector*>(c);
            auto* page = dynamic_cast<CTabPageLayer*>(layer);
            const int section = page ? page->GetSectionKind() : -1;
            // The pair is recorded before the click, and insert reports false for one already
            // known. The same kind of selector on a page of another section kind is therefore
            // clicked again, while a layer that isn't a CTabPageLayer counts as section kind -1.
            if (!selectorKinds_.insert({selector->GetKind(), section}).second)
                continue;
            ClickControl(selector);
            Settle();
            CTabControl* browser = root_->GetBrowserTab();
            EXPECT_NE(browser, nullptr) << where << ": selector kind " << selector->GetKind();
            // The check above records the failure without stopping; there is no browser to look
            // into or close, so the walk goes on to the next selector.
            if (!browser)
                continue;
            ITabPage* hosted = browser->GetCurrentPage();
            const std::string shown = ClassOf(hosted ? hosted->GetTabPageLayer() : nullptr);
            // One picture is taken per browser class, the first time it opens.
            if (browsers_.insert(shown).second) {
                EXPECT_FALSE(host_.Screenshot("editor_walk_" + shown).empty()) << where;
            }
            {
                // The lock covers the closing alone and is released before Settle.
                CHfcUiLock ui;
                root_->CloseBrowser();
            }
            Settle();
            EXPECT_EQ(root_->GetBrowserTab(), nullptr) << where;
        }
    }

    PageTestHost host_;
    QuietPlugin plugin_;
    std::unique_ptr<BackgroundLayer> root_;
    std::vector<std::string> boxes_;
    // True while this fixture holds the page layout table.
    bool layouts_ = false;
    // Running totals of what the walk met; the test compares them at its end, so that a walk that
    // skipped everything can't pass.
    int pages_ = 0, lowerPages_ = 0, dialogs_ = 0, questions_ = 0;
    std::set<std::pair<int, int>> selectorKinds_; // selector kind, section kind
    std::set<std::string> browsers_;
};

// Works in two passes. The first opens the menu without choosing and compares its labels with the
// page's own items; the second opens it again for each item that can be chosen and checks what the
// command brings up.
void EditorWalk::WalkMenu(EditTabPageLayerBase* page, const std::string& where) {
    std::vector<PageMenuItem> items;
    page->AppendPageMenuItems(items);
    std::vector<std::string> expected;
    // The expected labels come from the page itself. The command left out here is one whose label
    // the shown menu isn't expected to have.
    for (const PageMenuItem& item : items)
        if (item.commandId != kMenuDrumKitIFXPatch)
            expected.push_back(item.commandId == kMenuSeparator ? "-" : item.label);
    if (!items.empty())
        expected.push_back("-");
    // This entry closes every menu, after a separator if the page added items. A page with the
    // single item "Write" gives "Write", "-", "All Sound Off"; a page with none gives the last
    // entry alone.
    expected.push_back("All Sound Off");

    // Keeps a copy of the items, so the loop below can open the menu again while going through
    // them.
    const std::vector<Win32Test::MenuItemView> shown = OpenMenu(0);
    std::vector<std::string> labels;
    for (const Win32Test::MenuItemView& v : shown)
        labels.push_back(v.separator ? "-" : v.label);
    EXPECT_EQ(labels, expected) << where;

    for (const Win32Test::MenuItemView& v : shown) {
        // Separators and grayed items can't be chosen by a user either.
        if (v.separator || v.grayed)
            continue;
        const auto dialog = kMenuDialogs.find(static_cast<int>(v.id));
        if (dialog != kMenuDialogs.end()) {
            OpenMenu(v.id);
            CTabControl* browser = root_->GetBrowserTab();
            // Ends the walk of this menu, not the whole test, when no dialog opened.
            ASSERT_NE(browser, nullptr) << where << ": " << v.label;
            ITabPage* hosted = browser->GetCurrentPage();
            EXPECT_EQ(ClassOf(hosted ? hosted->GetTabPageLayer() : nullptr), dialog->second)
                << where << ": " << v.label;
            ++dialogs_;
            {
                CHfcUiLock ui;
                root_->CloseBrowser();
            }
            Settle();
            EXPECT_EQ(root_->GetBrowserTab(), nullptr) << where << ": " << v.label;
        } else if (v.id >= 1000 && v.id <= 1077 && v.id != kMenuLoad && v.id != kMenuSave &&
                   v.id != kMenuImport && v.id != kMenuExport && v.id != kMenuSelectAutoLoadFile &&
                   v.id != kMenuRenameArpPattern && v.id != kMenuRenameDrumKit) {
            // A question: answered Cancel, nothing runs; no dialog stays.
            boxes_.clear();
            OpenMenu(v.id);
            // A command may run without asking anything; it then isn't counted, but must still
            // leave no dialog open.
            if (!boxes_.empty()) {
                ++questions_;
                const std::string& text = boxes_.front();
                EXPECT_TRUE(text.back() == '?' || text.find("Error") != std::string::npos)
                    << where << ": " << text;
            }
            EXPECT_EQ(root_->GetBrowserTab(), nullptr) << where << ": " << v.label;
        }
    }
}

TEST_F(EditorWalk, TheLayoutTableHoldsEveryPagesLayouts) {
    const PageLayoutTable* table = GetPageLayoutTable();
    ASSERT_NE(table, nullptr);
    int count = 0;
    // Probes every key from 0 to 4095 and adds one for each that has a layout; a layout under a
    // key beyond that range would not be counted.
    for (int key = 0; key < 4096; ++key)
        count += table->FindPageLayout(key) != nullptr;
    EXPECT_EQ(count, 62);
}

TEST_F(EditorWalk, EveryTabPageAndMenuThroughTheUsersInput) {
    const int kModeOfSwitch[] = {0, 4, 2, 6, 8};
    for (int s = 0; s < 5; ++s) {
        const std::string tabName = "tab " + std::to_string(s);
        ClickControl(root_->GetModeSwitch(s));
        // The result isn't checked here, because the assertions that follow name the part that
        // didn't arrive.
        SettleUntil([&] { return ShowsMode(s, kModeOfSwitch[s]); });
        ASSERT_EQ(Synth()->GetSynthMode(), kModeOfSwitch[s]) << tabName;
        ASSERT_EQ(root_->GetSelectedModeSwitch(), s) << tabName;
        // Asks the simulated instrument itself, so a mode that changed in the editor's model alone
        // would fail.
        ASSERT_EQ(host_.instrument.Mode(), kModeOfSwitch[s]) << tabName;
        CTabControl* tab = root_->GetModeTab(s);
        ASSERT_NE(tab, nullptr);
        EXPECT_TRUE(tab->IsVisible()) << tabName;
        const MainTabPageTable table = GetMainTabPages(s);
        // The loop below takes its indexes from the table, so the strip must have the same number
        // of pages.
        ASSERT_EQ(tab->GetPageCount(), table.count) << tabName;
        for (int i = 0; i < table.count; ++i) {
            const std::string where = table.rows[i].className;
            ASSERT_TRUE(ClickTab(tab, i)) << where;
            EXPECT_TRUE(SettleUntil([&] { return Synth()->GetSynthMode() == ModeOf(s, i); }))
                << where << ": mode " << static_cast<int>(Synth()->GetSynthMode());
            // A change of page may change the mode but not the switch: on tab 0 page 1 the mode
            // goes from 0 to 1 and switch 0 stays selected.
            EXPECT_EQ(root_->GetSelectedModeSwitch(), s) << where;
            CHfcWindowLayer* layer = tab->GetCurrentPage()->GetTabPageLayer();
            EXPECT_EQ(ClassOf(layer), where);
            EXPECT_TRUE(layer->IsVisible()) << where;
            // WalkMenu needs this base class to ask the page for its menu items.
            auto* page = dynamic_cast<EditTabPageLayerBase*>(layer);
            ASSERT_NE(page, nullptr) << where;
            ++pages_;
            EXPECT_FALSE(host_.Screenshot("editor_walk_" + where).empty()) << where;
            // A click on a play page jumps to the edit page under it: its
            // selectors show, the edit pages' selectors open the browsers.
            if (where != "CombiPlayLayer" && where != "MultiPlayLayer")
                WalkSelectors(layer, where);
            if (CTabControl* lower = page->GetOwnTabControl()) {
                for (int j = 0; j < lower->GetPageCount(); ++j) {
                    EXPECT_TRUE(ClickTab(lower, j)) << where << " lower " << j;
                    ITabPage* sub = lower->GetCurrentPage();
                    ASSERT_NE(sub, nullptr);
                    EXPECT_TRUE(sub->GetTabPageLayer()->IsVisible()) << where << " lower " << j;
                    ++lowerPages_;
                    EXPECT_FALSE(
                        host_.Screenshot("editor_walk_" + where + "_" + std::to_string(j)).empty())
                        << where << " lower " << j;
                    if (where != "CombiPlayLayer" && where != "MultiPlayLayer")
                        WalkSelectors(sub->GetTabPageLayer(), where);
                }
                // Puts the lower tab back on its first page before the page menu is walked.
                ClickTab(lower, 0);
            }
            WalkMenu(page, where);
        }
        ClickTab(tab, 0);
    }
    // The number of pages in the tables of all five tabs together; it has to be changed when a
    // page is added or removed.
    EXPECT_EQ(pages_, 33);
    EXPECT_GT(lowerPages_, 0);
    EXPECT_GT(dialogs_, 0);
    EXPECT_GT(questions_, 0);
    EXPECT_FALSE(browsers_.empty());
    std::printf("walked %d pages, %d lower tab pages, %d dialogs, %d questions\n", pages_,
                lowerPages_, dialogs_, questions_);
    for (const std::string& b : browsers_)
        std::printf("selector opened %s\n", b.c_str());
}

// Every selector of every page opens the browser of its own parameter in the
// section that holds it, whatever the page's own section is. The table of
// what was clicked is printed.
TEST_F(EditorWalk, EverySelectorBrowsesItsOwnParameterInItsOwnSection) {
    // Keys of page, selector kind and section class that were already clicked, so repeated
    // selectors of a page are tried once.
    std::set<std::string> seen;
    int clicked = 0;
    std::printf("%-34s %-5s %-4s %-7s %-26s %s\n", "page", "kind", "sect", "param", "browser",
                "first entry");
    ForEachPage([&](CHfcWindowLayer* layer, const std::string& where) {
        auto* page = dynamic_cast<CTabPageLayer*>(layer);
        if (!page || where == "CombiPlayLayer" || where == "MultiPlayLayer")
            return; // a click on a play page jumps to the edit page under it
        for (int i = 0; i < layer->GetChildCount(); ++i) {
            CHfcControl* c = layer->GetChild(i);
            if (!c || typeid(*c) != typeid(QJSoundSelector) || !c->IsVisible() || !c->IsEnabled())
                continue;
            const HfcRect& r = c->GetRect();
            if (r.left >= layer->GetWidth() || r.top >= layer->GetHeight())
                continue;
            auto* selector = static_cast<QJSoundSelector*>(c);
            // Taken before the click, as the yardstick for the browser: the section object and
            // parameter id the selector itself is bound to.
            const ParamBinding binding = page->FindBindingOfControl(selector);
            const int type = CTabPageLayer::BrowserTypeOfSelector(selector->GetKind());
            // Passes over a selector with no section, no parameter or no browser type, as there
            // would be nothing to compare.
            if (!binding.section || binding.paramId == -1 || type == -1)
                continue;
            // One of each selector kind on each section class of each page.
            const std::string key = where + "/" + std::to_string(selector->GetKind()) + "/" +
                                    typeid(*binding.section).name();
            if (!seen.insert(key).second)
                continue;
            ++clicked;
            const std::string what = where + ": selector " + std::to_string(selector->GetKind()) +
                                     " on parameter " + std::to_string(binding.paramId);
            ClickControl(selector);
            Settle();
            CTabControl* tab = root_->GetBrowserTab();
            EXPECT_NE(tab, nullptr) << what;
            if (!tab)
                continue;
            ITabPage* hosted = tab->GetCurrentPage();
            auto* browser =
                dynamic_cast<ListBrowserFrame*>(hosted ? hosted->GetTabPageLayer() : nullptr);
            EXPECT_NE(browser, nullptr) << what;
            if (browser) {
                EXPECT_EQ(browser->GetParamId(), binding.paramId) << what;
                // Compares section pointers, so a browser on another section of the same class
                // fails even if the parameter id matches.
                EXPECT_EQ(browser->FindSection(browser->GetSectionKind(), binding.paramId),
                          binding.section)
                    << what << ": browsed in section kind " << browser->GetSectionKind();
                // A value browser lists every value of the selector's parameter.
                ParamInfo info{};
                // Both ends of the range count, hence the one added: a parameter from 0 to 127
                // must list 128 entries. The check is left out for types below 12 and where the
                // section gives no information about the parameter.
                if (type >= 12 && binding.section->GetParamInfo(binding.paramId, info)) {
                    EXPECT_EQ(browser->GetList()->GetCount(), info.maximum - info.minimum + 1)
                        << what;
                }
                char text[260] = "";
                CHfcListItem* first =
                    browser->GetList()->GetCount() > 0 ? browser->GetList()->GetItem(0) : nullptr;
                // The printed entry stays blank for an empty list or an item that gives no text.
                if (!first || !first->GetText(text, sizeof text))
                    text[0] = '\0';
                std::printf("%-34s %-5d %-4d 0x%-5x %-26s %s\n", where.c_str(), selector->GetKind(),
                            browser->GetSectionKind(), binding.paramId,
                            ClassOf(static_cast<CHfcWindowLayer*>(browser)).c_str(), text);
            }
            {
                CHfcUiLock ui;
                root_->CloseBrowser();
            }
            Settle();
        }
    });
    // Guards against a pass in which the filters above skipped nearly every selector.
    EXPECT_GT(clicked, 20);
}

// On the Program play page an AMS mixer selector lists the values of its own
// parameter, and a choice changes that parameter only (it once listed the
// effects and changed Master Effect 1).
TEST_F(EditorWalk, AChoiceInAnAmsMixerSelectorsBrowserChangesThatParameterOnly) {
    // Serves as the id of the control on the page and as the id of its parameter in the section.
    constexpr int kAmsMixer = 0x1000;
    ClickControl(root_->GetModeSwitch(2));
    ASSERT_TRUE(SettleUntil([&] { return ShowsMode(2, 2); }));
    CTabControl* tab = root_->GetModeTab(2);
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(ClickTab(tab, 0));
    auto* page = dynamic_cast<QJSynthLayer*>(tab->GetCurrentPage()->GetTabPageLayer());
    ASSERT_NE(page, nullptr);
    auto* selector = dynamic_cast<QJSoundSelector*>(page->FindControl(kAmsMixer, 1));
    ASSERT_NE(selector, nullptr);
    ClickControl(selector);
    Settle();
    ASSERT_NE(root_->GetBrowserTab(), nullptr);
    ITabPage* hosted = root_->GetBrowserTab()->GetCurrentPage();
    auto* browser = dynamic_cast<ListBrowserFrame*>(hosted ? hosted->GetTabPageLayer() : nullptr);
    ASSERT_NE(browser, nullptr);
    ParamInfo info{};
    W35807::ISection* section = page->FindBindingOfControl(selector).section;
    ASSERT_NE(section, nullptr);
    ASSERT_TRUE(section->GetParamInfo(kAmsMixer, info));
    CZOVCtrlList* list = browser->GetList();
    ASSERT_EQ(list->GetCount(), info.maximum - info.minimum + 1);
    // The first visible entry other than the current value.
    int row = -1, pick = -1;
    // Looks through at most 20 lines from the first one in view, because the row is then clicked
    // on the screen. The current value is passed over, so that the choice is a real change.
    for (int i = list->GetFirstLine(); i < list->GetCount() && i < list->GetFirstLine() + 20; ++i) {
        CHfcListItem* item = list->GetItem(i);
        if (item && item->itemData != browser->GetInitialValue()) {
            row = i;
            pick = item->itemData;
            break;
        }
    }
    ASSERT_NE(row, -1);
    // Forgets what was sent while the page and the browser opened, so that what is read below
    // comes from the choice.
    host_.ClearSent();
    ClickIn(browser, list->GetRect().left + 40,
            list->GetRect().top + (row - list->GetFirstLine()) * 14 + 7);
    Settle();
    const HfcRect& ok = browser->GetOkSwitch()->GetRect();
    ClickIn(browser, (ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
    Settle();
    const std::vector<PageTestHost::ParamChange> sent = host_.Sent();
    ASSERT_FALSE(sent.empty());
    // More than one change may be sent on the way, but each has to be for this parameter.
    for (const PageTestHost::ParamChange& change : sent)
        EXPECT_EQ(change.id, kAmsMixer) << "mode " << change.mode << " value " << change.value;
    // The last value sent decides, and the section must hold the same one afterwards.
    EXPECT_EQ(sent.back().value, pick);
    EXPECT_EQ(section->GetValue(kAmsMixer), pick);
}

} // namespace
