// The effect edit page on the page test host, against the real program
// section and its effect tables, and against a section of synthetic rows for
// the placement of every row kind: rebuild triggers, the double-size rule,
// the sink kept after an empty rebuild, and a rebuild that waits for a
// control's capture.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/CQWCtrlHorizontalValueBar.h"
#include "controls/CTabControl.h"
#include "controls/QJDropdownList.h"
#include "controls/QJSoundSelector.h"
#include "controls/QJStaticBmp.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcMouse.h"
#include "model/ISection.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pageframework/EditTabPageLayerBase.h"
#include "pages/combimulti/EffectEditLayer.h"
#include "win32/Win32User.h"

namespace {

using druve_test::PageTestHost;

// Drives effect edit pages held in a lower tab bar and checks what a rebuild puts on them. The
// fixture opens a host page that adds one page per effect slot and, when a test supplies rows, one
// more page that reads a fake section. A type mark, a finished browse or a section change leaves a
// page pending, and a later host tick does the rebuild. So the tests act first, tick next, and
// then compare rebuild counts, children and bindings.
constexpr int kProgram = 2;

// A section whose rows the test writes; row ids are real program ids so the
// controls bind. A row with the label "?" cannot be read.
class FakeFxSection : public W35807::ISection {
public:
    // Has to be filled before the page opens: the lock below guards the sink list, while the row
    // getters read this vector without it.
    std::vector<ParamInfo> rows;
    // Plain pointers, not owned: a sink has to leave through RemoveSink before it is destroyed.
    std::vector<W35807::ISectionSink*> sinks;
    std::recursive_mutex lock;

    // Registers a sink once. A second call with the same pointer returns false and leaves the list
    // alone, so one RemoveSink is enough to take it out.
    bool AddSink(W35807::ISectionSink* s) override {
        std::lock_guard<std::recursive_mutex> l(lock);
        for (auto* x : sinks)
            if (x == s)
                return false;
        sinks.push_back(s);
        return true;
    }
    bool RemoveSink(W35807::ISectionSink* s) override {
        std::lock_guard<std::recursive_mutex> l(lock);
        for (auto it = sinks.begin(); it != sinks.end(); ++it)
            if (*it == s) {
                sinks.erase(it);
                return true;
            }
        return false;
    }
    bool Holds(W35807::ISectionSink* s) {
        std::lock_guard<std::recursive_mutex> l(lock);
        for (auto* x : sinks)
            if (x == s)
                return true;
        return false;
    }
    std::int32_t GetParamCount() override { return static_cast<std::int32_t>(rows.size()); }
    // Gives -1 for a position outside the table. Captions, spacers and frames carry -1 as well, so
    // the value alone does not tell the two apart.
    std::int32_t GetParamId(std::int32_t i) override {
        return i >= 0 && i < GetParamCount() ? rows[static_cast<std::size_t>(i)].id : -1;
    }
    // Lookup by id finds nothing here, and GetParamInfo(id) fails too, so a page learns about the
    // rows through the index getters.
    std::int32_t GetParamIndex(std::int32_t) override { return -1; }
    // On failure, out is left untouched. Rows behind an unreadable one can still be read, because
    // the index keeps counting.
    bool GetParamInfoByIndex(std::int32_t i, ParamInfo& out) override {
        if (i < 0 || i >= GetParamCount() ||
            std::string(rows[static_cast<std::size_t>(i)].label) == "?")
            return false;
        out = rows[static_cast<std::size_t>(i)];
        return true;
    }
    bool GetParamInfo(std::int32_t, ParamInfo&) override { return false; }
    std::int32_t GetValue(std::int32_t) override { return 0; }
    std::int32_t GetValueUnclamped(std::int32_t) override { return 0; }
    std::int32_t SetValue(std::int32_t, std::int32_t) override { return 0; }
    std::int32_t SetValueEx(std::int32_t, std::int32_t, std::uint32_t, std::int32_t) override {
        return 0;
    }
    std::string GetValueText(std::int32_t) override { return {}; }
    std::string SetValueText(std::int32_t, const char*) override { return {}; }
    std::string SetValueTextEx(std::int32_t, const char*, std::uint32_t, std::int32_t) override {
        return {};
    }
    std::uint32_t GetSize() override { return 0; }
    std::uint32_t Read(void*, std::uint32_t, std::uint32_t) override { return 0; }
    std::uint32_t Write(const void*, std::uint32_t, std::uint32_t) override { return 0; }
};

ParamInfo Row(const char* label, const char* unit, int id, int type, int minimum = 0,
              int maximum = 127, std::uint32_t flags = 0) {
    ParamInfo r{};
    r.label = label;
    r.unit = unit;
    r.id = id;
    r.type = type;
    r.minimum = minimum;
    r.maximum = maximum;
    r.flags = flags;
    r.spec = "";
    return r;
}
// A frame reuses the range fields: columns travel in minimum, rows in maximum and the style in
// flags. Frame(2, 3, 2) is two columns wide, three rows high, in style 2.
ParamInfo Frame(int columns, int rows, std::uint32_t style) {
    return Row("", "", -1, kParamFrame, columns, rows, style);
}

class FakeFxPage : public EffectEditLayer {
public:
    FakeFxPage(W35807::IRemoteSynth* synth, FakeFxSection* section)
        : EffectEditLayer(synth, kProgram, 0), section_(section) {}
    // Turns the page's reads to the fake rows. The section is borrowed and must outlive the page.
    W35807::ISection* GetEffectSection() override { return section_; }

private:
    FakeFxSection* section_;
};

// An edit page holding effect pages in its lower tab bar, as the effect
// pages of every mode hold them.
class FxHostPage : public EditTabPageLayerBase {
public:
    FxHostPage(W35807::IRemoteSynth* synth, FakeFxSection* fake)
        : EditTabPageLayerBase(synth, ""), fake_(fake) {
        SetSectionKind(kProgram);
    }
    // The tab bar has to exist before Add puts pages into it. Slot pages go in first and in order,
    // so pages[k] is slot k and the fake page, if there is one, gets index kSlotCount.
    bool OnCreate() override {
        CreateTabBar("Tab_Low_InsertFX_Prog", 130, 76);
        for (int k = 0; k < EffectEditLayer::kSlotCount; ++k)
            Add(new EffectEditLayer(GetSynth(), kProgram, k));
        if (fake_)
            Add(new FakeFxPage(GetSynth(), fake_));
        return EditTabPageLayerBase::OnCreate();
    }
    // The page is marked before it joins the tab bar, so it arrives with a rebuild pending and
    // fills itself when it is first shown and ticked.
    void Add(EffectEditLayer* page) {
        page->BuildEffectPage();
        page->MarkEffectTypeChanged(-1);
        GetOwnTabControl()->AddPage(GetWindow(), page);
        pages.push_back(page);
    }
    std::vector<EffectEditLayer*> pages;

private:
    FakeFxSection* fake_;
};

class EffectEditHostTest : public ::testing::Test {
protected:
    void Open(FakeFxSection* fake = nullptr) {
        ASSERT_TRUE(host.Start());
        page = host.Open<FxHostPage>(host.Synth(), fake);
        ASSERT_NE(page, nullptr);
        host.Tick();
    }
    void TearDown() override { host.Stop(); }
    // Shows the tab page of slot k and ticks until it has painted.
    void ShowSlot(int k) {
        {
            CHfcUiLock ui;
            page->GetOwnTabControl()->SelectPage(k);
            page->GetOwnTabControl()->Refresh();
        }
        host.Tick(2);
    }
    W35807::ISoundSection* Program() { return host.Synth()->GetSoundSection(kProgram); }
    // Writes the type through the program section and pumps messages before returning. A rebuild
    // that follows from it still needs a tick.
    void SetType(int id, int type) {
        CHfcUiLock ui;
        Program()->SetValue(id, type);
        host.Pump();
    }
    // Matches by dynamic_cast, so objects of derived classes count too. The pointers go stale when
    // the page rebuilds.
    template <class T> std::vector<T*> Children(CHfcWindowLayer* layer) {
        std::vector<T*> out;
        for (int i = 0; i < layer->GetChildCount(); ++i)
            if (auto* c = dynamic_cast<T*>(layer->GetChild(i)))
                out.push_back(c);
        return out;
    }
    QJStaticText* Label(CHfcWindowLayer* layer, const std::string& text) {
        for (auto* t : Children<QJStaticText>(layer))
            if (t->GetText() == text)
                return t;
        return nullptr;
    }
    FakeFxSection fx; // outlives the host's pages
    PageTestHost host;
    FxHostPage* page = nullptr;
};

struct Placed {
    const char* what;
    int left, top, width;
};

TEST_F(EffectEditHostTest, RowsArePlacedByKindColumnAndRow) {
    // Text columns start at x 15 and 211, 196 apart; rows start at y 8 and are 20 apart, so row 4
    // is at 8 + 4 * 20 = 88. Frames and the unreadable row use up no row: "Time" comes directly
    // below "Bus".
    fx.rows = {
        Frame(4, 1, 0),                                // (10, 4), no row
        Row("Test FX", "", -1, kParamNone),            // row 0
        Row("Release", "ms", 0x0A0A, kParamNumber),    // row 1
        Row("Bypass", "", 0x0A05, kParamSwitch, 0, 1), // row 2
        Row("", "", -1, kParamNone),                   // row 3: spacer
        Frame(2, 3, 2),                                // at row 4: shifted
        Row("\n", "", -1, kParamNone),                 // next column
        Row("Heading", "", -1, kParamCaption),         // row 0
        Frame(1, 2, 3),                                // at row 1: not shifted
        Row("Bus", "", 0x0A0F, kParamSelector, 0, 1),  // row 1
        Row("?", "", 0x0A10, kParamNumber),            // unreadable: skipped
        Row("Time", "", 0x0A14, kParamPiecewise),      // row 2
        Row("Name", "", 0x0A19, kParamNumber2),        // row 3
        Row("Src", "", 0x0A1E, kParamPopup, 0, 2),     // row 4
        Frame(2, 1, 9),                                // no image for style 9
        Frame(0, 1, 5),                                // no width: nothing
    };
    Open(&fx);
    auto* fake = page->pages.back();
    ShowSlot(EffectEditLayer::kSlotCount);
    ASSERT_EQ(fake->GetRebuildCount(), 1);

    // Captions beside a control are 83 wide, titles and headings 188. The switch caption starts at
    // 15 + 18 = 33 to clear its box, and a unit is added to the caption in square brackets.
    const Placed labels[] = {
        {"Test FX", 15, 8, 188},  {"Release [ms]", 15, 28, 83}, {"Bypass", 33, 48, 120},
        {"Heading", 211, 8, 188}, {"Bus", 211, 28, 83},         {"Time", 211, 48, 83},
        {"Name", 211, 68, 83},    {"Src", 211, 88, 83},
    };
    for (const Placed& p : labels) {
        SCOPED_TRACE(p.what);
        QJStaticText* t = Label(fake, p.what);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->GetRect().left, p.left);
        EXPECT_EQ(t->GetRect().top, p.top);
        EXPECT_EQ(t->GetRect().Width(), p.width);
    }
    EXPECT_EQ(Label(fake, "?"), nullptr);

    // Frames: the page frame, style 2 shifted away from row 1, style 3 at row 1.
    auto frames = Children<QJStaticBmp>(fake);
    // Five frame rows give three bitmaps, since style 9 and the frame with no width add no child.
    ASSERT_EQ(frames.size(), 3u);
    // Left, top, width, height. A frame starts 5 left of its column's text: 15 - 5 = 10, 211 - 5 =
    // 206. Style 3 lies 3 above the text of row 1 (28 - 3 = 25), but style 2 just 1 above that of
    // row 4 (88 - 1 = 87): this is the shift.
    const int expected[3][4] = {{10, 4, 781, 19}, {10, 87, 389, 57}, {206, 25, 195, 39}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const HfcRect& r = frames[static_cast<std::size_t>(i)]->GetRect();
        EXPECT_EQ(r.left, expected[i][0]);
        EXPECT_EQ(r.top, expected[i][1]);
        EXPECT_EQ(r.Width(), expected[i][2]);
        EXPECT_EQ(r.Height(), expected[i][3]);
    }

    // Elements: at caption + 83, the switch's box at the column's edge.
    struct Element {
        int id, left, top;
    };
    const Element elements[] = {{0x0A0A, 98, 28},  {0x0A05, 15, 48},  {0x0A0F, 294, 28},
                                {0x0A14, 294, 48}, {0x0A19, 294, 68}, {0x0A1E, 294, 88}};
    for (const Element& e : elements) {
        SCOPED_TRACE(e.id);
        CHfcControl* c = fake->FindControl(e.id, 0);
        ASSERT_NE(c, nullptr);
        // An edit field's text area lies inside its frame: the frame is placed.
        EXPECT_EQ(c->GetFrameRect().left, e.left);
        EXPECT_EQ(c->GetFrameRect().top, e.top);
        EXPECT_TRUE(c->IsVisible());
    }
    EXPECT_NE(dynamic_cast<CQWCtrlHorizontalValueBar*>(fake->FindControl(0x0A14, 0)), nullptr);
    EXPECT_EQ(fake->FindControl(0x0A0A, 0)->GetRect().Width(), 96);
    EXPECT_NE(dynamic_cast<CHfcCtrlSwitch*>(fake->FindControl(0x0A05, 0)), nullptr);
    EXPECT_NE(dynamic_cast<QJDropdownList*>(fake->FindControl(0x0A0F, 0)), nullptr);
    EXPECT_NE(dynamic_cast<CHfcCtrlCharEditText*>(fake->FindControl(0x0A19, 0)), nullptr);
    auto* selector = dynamic_cast<QJSoundSelector*>(fake->FindControl(0x0A1E, 0));
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->GetKind(), 13);
    // Release, Bypass, Bus, Time, Name and Src bind. Rows with id -1 and the unreadable 0x0A10 do
    // not.
    EXPECT_EQ(fake->GetBindingCount(), 6u);
    EXPECT_TRUE(fx.Holds(fake));
    EXPECT_FALSE(host.Screenshot("effect_edit_synthetic").empty());
}

TEST_F(EffectEditHostTest, NoEffectShowsHeaderAndTitleAndBindsNothing) {
    Open();
    SetType(0x0A00, 0);
    EffectEditLayer* ifx1 = page->pages[0];
    ifx1->MarkEffectTypeChanged(0);
    host.Tick(2);
    EXPECT_NE(Label(ifx1, "No Effect"), nullptr);
    EXPECT_EQ(Children<QJStaticBmp>(ifx1).size(), 1u);
    EXPECT_EQ(ifx1->GetBindingCount(), 0u);
    // Still heard: a section change of the effect slot rebuilds the page.
    const int before = ifx1->GetRebuildCount();
    // There is no explicit mark this time, and the page has no bindings either, so the extra
    // rebuild can be put down to the sink it kept.
    SetType(0x0A00, 5);
    host.Tick(2);
    EXPECT_EQ(ifx1->GetRebuildCount(), before + 1);
    EXPECT_EQ(Label(ifx1, "No Effect"), nullptr);
    EXPECT_GT(ifx1->GetBindingCount(), 0u);
    EXPECT_FALSE(host.Screenshot("effect_edit_ifx1").empty());
}

TEST_F(EffectEditHostTest, DoubleSizeSlotEmptiesTheNextPage) {
    Open();
    // 0x0A01 is the type of slot 1, and type 121 takes up two slots, so the page of slot 2 has to
    // become empty.
    SetType(0x0A01, 121);
    EffectEditLayer* ifx3 = page->pages[2];
    ifx3->MarkEffectTypeChanged(-1);
    ShowSlot(2);
    // Not even a frame or a title remains, unlike type 0, which still shows both.
    EXPECT_EQ(ifx3->GetChildCount(), 0);
    EXPECT_EQ(ifx3->GetBindingCount(), 0u);
    EXPECT_FALSE(host.Screenshot("effect_edit_ifx3_empty").empty());

    // Both writes matter: slot 1 must stop covering slot 2, and slot 2 needs an effect of its own,
    // as type 0 would bind nothing.
    SetType(0x0A01, 5);
    SetType(0x0A02, 10);
    ifx3->MarkEffectTypeChanged(5);
    host.Tick(2);
    EXPECT_GT(ifx3->GetChildCount(), 0);
    EXPECT_GT(ifx3->GetBindingCount(), 0u);

    // Insert effect 1 never stays empty; master effect 2 follows master effect 1.
    EXPECT_EQ(EffectEditLayer::EffectTypeParamId(kProgram, 5), 0x1000);
    // The slot is added to a base for the mode: 7937 is 0x1F00 + 1 for the second master effect,
    // and 6147 is 0x1800 + 3 for the fourth insert. An unsupported kind or slot gives -1.
    EXPECT_EQ(EffectEditLayer::EffectTypeParamId(0, 6), 7937);
    EXPECT_EQ(EffectEditLayer::EffectTypeParamId(4, 3), 6147);
    EXPECT_EQ(EffectEditLayer::EffectTypeParamId(3, 0), -1);
    EXPECT_EQ(EffectEditLayer::EffectTypeParamId(2, 7), -1);
    SetType(0x1000, 121);
    EffectEditLayer* mfx2 = page->pages[6];
    mfx2->MarkEffectTypeChanged(-1);
    ShowSlot(6);
    EXPECT_EQ(mfx2->GetChildCount(), 0);
}

TEST_F(EffectEditHostTest, TriggersBeforeATickGiveOneRebuild) {
    Open();
    EffectEditLayer* ifx1 = page->pages[0];
    // Uses up the rebuild left over from opening, so that the count taken next starts from rest.
    host.Tick(2);
    const int before = ifx1->GetRebuildCount();
    ifx1->MarkEffectTypeChanged(3);
    ifx1->OnBrowseStateChanged(host.Synth(), false);
    ifx1->OnSectionChanged(ifx1->GetEffectSection());
    // Rebuilding once per trigger would give before + 3. The triggers just leave the page pending,
    // so the first tick that rebuilds settles them together.
    host.Tick(3);
    EXPECT_EQ(ifx1->GetRebuildCount(), before + 1);
    // Neither a paint without a trigger nor a browse that starts rebuilds.
    ifx1->SetDirty(true);
    ifx1->OnBrowseStateChanged(host.Synth(), true);
    ifx1->OnBrowseStateChanged(nullptr, false);
    host.Tick(2);
    EXPECT_EQ(ifx1->GetRebuildCount(), before + 1);
}

TEST_F(EffectEditHostTest, RebuildWaitsWhileAControlHoldsTheCapture) {
    Open();
    EffectEditLayer* ifx1 = page->pages[0];
    SetType(0x0A00, 5);
    host.Tick(2);
    ASSERT_GT(ifx1->GetBindingCount(), 0u);
    // Labels and frames have id -1, so the first child with another id is a control for a
    // parameter.
    CHfcControl* held = nullptr;
    for (int i = 0; i < ifx1->GetChildCount() && !held; ++i)
        if (ifx1->GetChild(i)->GetId() != -1)
            held = ifx1->GetChild(i);
    ASSERT_NE(held, nullptr);
    const int before = ifx1->GetRebuildCount();
    {
        CHfcUiLock ui;
        HfcGetMouse()->SetCapture(held, host.Window());
    }
    ifx1->MarkEffectTypeChanged(-1);
    host.Tick(3);
    // A rebuild replaces the children, which would leave the mouse holding a control that is gone.
    // The mark must survive the wait, or the page would keep its old rows after the release.
    EXPECT_EQ(ifx1->GetRebuildCount(), before);
    EXPECT_TRUE(ifx1->IsRebuildPending());
    EXPECT_TRUE(held->HoldsCapture()); // still alive and on the page
    {
        CHfcUiLock ui;
        HfcGetMouse()->ReleaseCapture();
    }
    host.Tick(2);
    EXPECT_EQ(ifx1->GetRebuildCount(), before + 1);
    EXPECT_FALSE(ifx1->IsRebuildPending());
}

TEST_F(EffectEditHostTest, RebuildWaitsWhileADropdownRunsItsPopup) {
    Open();
    EffectEditLayer* ifx1 = page->pages[0];
    QJDropdownList* dropdown = nullptr;
    // Starts at 1, as type 0 has no parameter rows, and stops at the first type whose page shows a
    // dropdown.
    for (int type = 1; type <= 134 && !dropdown; ++type) {
        SetType(0x0A00, type);
        host.Tick(2);
        auto lists = Children<QJDropdownList>(ifx1);
        if (!lists.empty())
            dropdown = lists.front();
    }
    ASSERT_NE(dropdown, nullptr);
    const int id = dropdown->GetId();
    const int before = ifx1->GetRebuildCount();
    bool waited = false;
    // The hook runs while the dropdown's OnLButtonDown is still on the stack, so a rebuild inside
    // it would remove the very control that is executing.
    Win32Test::SetMenuHook([&](const std::vector<Win32Test::MenuItemView>& items, POINT) -> UINT {
        // The page is marked while the popup is open: the idle steps keep the
        // box whose popup runs.
        ifx1->MarkEffectTypeChanged(-1);
        host.Tick(3);
        // The count is compared first: had a rebuild happened, && would stop there and the old
        // dropdown pointer would not be used.
        waited = ifx1->GetRebuildCount() == before && dropdown->IsPopupOpen() &&
                 ifx1->FindControl(id, 0) == dropdown;
        return items.size() > 1 ? items[1].id : 0;
    });
    {
        CHfcUiLock ui;
        dropdown->OnLButtonDown(nullptr, 0, 0, 0);
    }
    // The hook refers to locals of this test, so it must be gone before they are.
    Win32Test::SetMenuHook(nullptr);
    EXPECT_TRUE(waited);
    host.Tick(2);
    EXPECT_EQ(ifx1->GetRebuildCount(), before + 1);
}

// Notifications mark the page on the UI thread while the idle thread
// rebuilds and paints it: the markers take only the page lock.
TEST_F(EffectEditHostTest, MarksFromAnotherThreadWhileTicking) {
    Open();
    SetType(0x0A00, 5);
    EffectEditLayer* ifx1 = page->pages[0];
    std::atomic<bool> done{false};
    // No fatal assertion may stand between here and the join: it would return early and destroy a
    // joinable std::thread, which terminates the program.
    std::thread marker([&] {
        for (int i = 0; i < 200; ++i) {
            ifx1->MarkEffectTypeChanged(i);
            ifx1->OnBrowseStateChanged(host.Synth(), false);
        }
        done = true;
    });
    while (!done)
        host.Tick();
    marker.join();
    // Marks set after the loop's last tick are still pending; these ticks take them up before the
    // final checks.
    host.Tick(2);
    EXPECT_FALSE(ifx1->IsRebuildPending());
    EXPECT_GT(ifx1->GetBindingCount(), 0u);
}

} // namespace
