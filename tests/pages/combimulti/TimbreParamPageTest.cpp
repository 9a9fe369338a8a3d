// The timbre parameter page (Combination) and the track parameter page (SEQ):
// the generated layouts of their four tab pages, the Scale pane's bindings,
// edits on a tab page reaching the simulated instrument, and the SEQ tab
// pages' refresh when the song starts or stops.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/CTabControl.h"
#include "hfc/FontRegistry.h"
#include "hfc/PageLayoutTable.h"
#include "model/ISection.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/combimulti/CMultiTrackParamTabPageLayer.h"
#include "pages/combimulti/CombiMultiTrackParamLayer.h"

namespace {

using druve_test::PageTestHost;
using Change = PageTestHost::ParamChange;

// Indexed by tab page, so entry t of the three arrays describes the same tab. Each SEQ key is the
// Combination key plus 17, such as 1081 and 1098 for the first tab.
constexpr int kCombiKeys[4] = {1081, 1078, 1079, 1080};
constexpr int kMultiKeys[4] = {1098, 1095, 1096, 1097};
// Item counts per tab page, expected alike for the Combination and the SEQ record.
constexpr int kCounts[4] = {190, 243, 211, 256};

class TimbreParamLayoutTest : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, so no test calls Find without the table. TearDown
    // still runs and balances the acquire.
    void SetUp() override { ASSERT_TRUE(AcquirePageLayoutTable()); }
    void TearDown() override { ReleasePageLayoutTable(); }
    static const PageLayoutRecord* Find(int key) {
        return GetPageLayoutTable()->FindPageLayout(key);
    }
    // The first item binding the parameter; null when none does.
    static const ControlDescription* ItemOf(const PageLayoutRecord* r, int id) {
        for (int i = 0; i < r->itemCount; ++i)
            if (r->items[i].parameter == id)
                return &r->items[i];
        return nullptr;
    }
    // Both the kind and the whole caption must match, so a control carrying the same caption is
    // passed over. Null when no text item fits.
    static const ControlDescription* TextItem(const PageLayoutRecord* r, const char* text) {
        for (int i = 0; i < r->itemCount; ++i)
            if (std::strcmp(r->items[i].kind, "text") == 0 &&
                std::strcmp(r->items[i].caption, text) == 0)
                return &r->items[i];
        return nullptr;
    }
};

TEST_F(TimbreParamLayoutTest, EightCompleteRecordsOfRegisteredKindsAndFonts) {
    for (int t = 0; t < 4; ++t)
        for (int key : {kCombiKeys[t], kMultiKeys[t]}) {
            const PageLayoutRecord* r = Find(key);
            ASSERT_NE(r, nullptr) << key;
            EXPECT_EQ(r->itemCount, kCounts[t]) << key;
            EXPECT_EQ(r->w, 559);
            EXPECT_EQ(r->h, 230);
            int controls = 0;
            for (int i = 0; i < r->itemCount; ++i) {
                const ControlDescription& d = r->items[i];
                EXPECT_NE(d.GetTypeCode(), -1) << key << " item " << i;
                if (std::strcmp(d.kind, "text") == 0) {
                    // A text item carries its font's name in the name field, which must be one of
                    // the registered names.
                    bool registered = false;
                    for (const char* font : g_hfcFontNames)
                        registered = registered || std::strcmp(font, d.name) == 0;
                    EXPECT_TRUE(registered) << key << " " << d.name;
                }
                // Items with a negative parameter bind nothing and are not counted, which leaves
                // only the controls for the multiple-of-16 check below.
                controls += d.parameter >= 0;
            }
            // Every control row has one control per timbre.
            EXPECT_EQ(controls % 16, 0) << key;
        }
}

TEST_F(TimbreParamLayoutTest, SeqRecordsAreTheCombinationOnesOneBlockLower) {
    for (int t = 0; t < 4; ++t) {
        const PageLayoutRecord* combi = Find(kCombiKeys[t]);
        const PageLayoutRecord* multi = Find(kMultiKeys[t]);
        // Fatal on purpose: the loop below indexes both item arrays with the Combination record's
        // count.
        ASSERT_EQ(combi->itemCount, multi->itemCount);
        EXPECT_STREQ(combi->items[1].caption, "Timbre");
        EXPECT_STREQ(multi->items[1].caption, "Track");
        for (int i = 0; i < combi->itemCount; ++i) {
            const ControlDescription& c = combi->items[i];
            const ControlDescription& m = multi->items[i];
            EXPECT_STREQ(c.kind, m.kind);
            EXPECT_EQ(c.code, m.code);
            // A bound parameter sits exactly 256 lower in the SEQ record, for example 0x934
            // against 0x834. Negative values mark unbound items and must be equal without the
            // shift.
            EXPECT_EQ(c.parameter < 0 ? c.parameter : c.parameter - 256, m.parameter);
            EXPECT_EQ(c.x, m.x);
            EXPECT_EQ(c.y, m.y);
            EXPECT_EQ(c.w, m.w);
            EXPECT_EQ(c.h, m.h);
            EXPECT_STREQ(c.name, m.name);
            // Item 1 is the heading that reads "Timbre" in one record and "Track" in the other.
            // Its remaining fields are still compared above.
            if (i != 1) {
                EXPECT_STREQ(c.caption, m.caption);
            }
        }
    }
}

TEST_F(TimbreParamLayoutTest, TellingItems) {
    // A timbre's parameters fill a block of 256 ids, and the first Combination block starts at 9 *
    // 256. 0x921 is therefore offset 33 of timbre 1.
    const ControlDescription* mute = ItemOf(Find(1078), 0x921);
    ASSERT_NE(mute, nullptr);
    EXPECT_STREQ(mute->kind, "push");
    EXPECT_STREQ(mute->name, "Switch_Mute");
    EXPECT_EQ(mute->x, 104);
    EXPECT_EQ(mute->y, 64);

    struct First {
        int key, id, x, y;
    };
    // Both ids are offset 52 of the first block: 9 * 256 + 52 in the Combination and 8 * 256 + 52
    // in SEQ.
    for (const First& f : {First{1081, 0x934, 100, 29}, First{1098, 0x834, 100, 29}}) {
        const PageLayoutRecord* r = Find(f.key);
        const ControlDescription* first = nullptr;
        // Stops at the first bound item in record order, so the test pins the order of the items
        // as well as the place of the knob.
        for (int i = 0; i < r->itemCount && !first; ++i)
            if (r->items[i].parameter >= 0)
                first = &r->items[i];
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->parameter, f.id) << f.key;
        EXPECT_EQ(first->x, f.x);
        EXPECT_EQ(first->y, f.y);
        EXPECT_STREQ(first->kind, "knob");
    }

    // The pedal's row edits offset 31, the foot switch's offset 30; timbre 16's
    // check boxes sit in the last column.
    const PageLayoutRecord* filters = Find(1080);
    struct Row {
        const char* label;
        int offset, y;
    };
    for (const Row& row : {Row{"Foot Pedal", 31, 208}, Row{"Foot Switch", 30, 226}}) {
        const ControlDescription* label = TextItem(filters, row.label);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->y, row.y);
        for (int i : {0, 15}) {
            // For the pedal row, i = 0 gives id 2335 at x 112 and i = 15 gives id 6175 at x 757,
            // since the columns are 43 apart.
            const ControlDescription* box = ItemOf(filters, (i + 9) * 256 + row.offset);
            ASSERT_NE(box, nullptr) << row.label;
            EXPECT_STREQ(box->kind, "checkbox");
            EXPECT_EQ(box->x, 112 + 43 * i);
            EXPECT_EQ(box->y, row.y);
        }
    }
    const ControlDescription* wide = TextItem(filters, "Pitch Bend as AMS");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->w, 82);
    const ControlDescription* other = TextItem(Find(1079), "Other");
    ASSERT_NE(other, nullptr);
    EXPECT_STREQ(other->name, "FontArialB12");
    // Offset 16 of the first track. SEQ blocks start at 0x800, one block below those of the
    // Combination.
    const ControlDescription* base = ItemOf(Find(1096), 0x800 + 16);
    ASSERT_NE(base, nullptr);
    EXPECT_STREQ(base->kind, "paramselSS");
}

class TimbreParamPageTest : public ::testing::Test {
protected:
    // The layout table is acquired before the host starts and released only after it stops, so it
    // is held for as long as a page can exist.
    void SetUp() override {
        ASSERT_TRUE(AcquirePageLayoutTable());
        ASSERT_TRUE(host.Start());
    }
    void TearDown() override {
        host.Stop();
        ReleasePageLayoutTable();
    }
    // Tests call this before opening a page, with 0 for the Combination and 4 for SEQ. Pumping
    // works off what the mode change has queued.
    void EnterMode(int mode) {
        host.synth->OnModeChange(host.link, mode);
        host.Pump();
    }
    // Null if the tab's page is not a CTabPageLayer.
    CTabPageLayer* Tab(CombiMultiTrackParamLayer* page, int i) {
        return dynamic_cast<CTabPageLayer*>(page->GetOwnTabControl()->GetPage(i));
    }
    // The lock covers both the switch and the repaint and is released on return, so the
    // host.Tick() that follows runs without it.
    void SelectTab(CombiMultiTrackParamLayer* page, int i) {
        CHfcUiLock ui;
        page->GetOwnTabControl()->SelectPage(i);
        page->GetOwnTabControl()->Refresh();
    }

    PageTestHost host;
};

TEST_F(TimbreParamPageTest, ScalePaneAndTabPagesOfBothTwins) {
    struct Twin {
        bool multi;
        // Parameter ids of the Scale pane's three controls, in the order of the roles 0 to 2
        // passed to GetParamId.
        int scale[3];
        int firstKnob;
        const int* keys;
    };
    for (const Twin& twin : {Twin{false, {259, 260, 261}, 0x934, kCombiKeys},
                             Twin{true, {0, 1, 2}, 0x834, kMultiKeys}}) {
        SCOPED_TRACE(twin.multi ? "SEQ" : "Combination");
        EnterMode(twin.multi ? 4 : 0);
        // The two page classes are different pointer types, so one branch is cast to the shared
        // base and the other then converts by itself.
        CombiMultiTrackParamLayer* page = twin.multi
                                              ? static_cast<CombiMultiTrackParamLayer*>(
                                                    host.Open<MultiTimbreParamLayer>(host.Synth()))
                                              : host.Open<CombiTimbreParamLayer>(host.Synth());
        ASSERT_NE(page, nullptr);
        host.Tick();
        for (int role = 0; role < 3; ++role) {
            EXPECT_EQ(page->GetParamId(role), twin.scale[role]);
            CHfcControl* list = page->FindControl(twin.scale[role], 0);
            ASSERT_NE(list, nullptr);
            // Goes back from the control to its binding, so the lookup has to agree in both
            // directions and the control must be attached to a section.
            const ParamBinding binding = page->FindBindingOfControl(list);
            EXPECT_EQ(binding.paramId, twin.scale[role]);
            EXPECT_NE(binding.section, nullptr);
        }
        // Roles just past either end of 0 to 2 give -1 instead of an id.
        EXPECT_EQ(page->GetParamId(3), -1);
        EXPECT_EQ(page->GetParamId(-1), -1);
        EXPECT_EQ(page->FindControl(twin.scale[0], 0)->GetRect().left, 9 + 48);
        EXPECT_EQ(page->FindControl(twin.scale[2], 0)->GetRect().left, 9 + 418);

        CTabControl* tabs = page->GetOwnTabControl();
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->GetRect().top, 63);
        EXPECT_EQ(tabs->GetTabWidth(), 76);
        ASSERT_EQ(tabs->GetPageCount(), 4);
        for (int i = 0; i < 4; ++i) {
            CTabPageLayer* tab = Tab(page, i);
            ASSERT_NE(tab, nullptr);
            EXPECT_EQ(tab->GetSectionKind(), twin.multi ? 4 : 0);
            EXPECT_EQ(tab->IsVisible(), i == 0);
            // typeid compares the exact dynamic type: the SEQ tabs must be this very class, and
            // the Combination tabs must not be.
            EXPECT_EQ(typeid(*tab) == typeid(CMultiTrackParamTabPageLayer), twin.multi);
            EXPECT_EQ(tab->GetWindow(), host.Window());
        }
        CHfcControl* knob = Tab(page, 0)->FindControl(twin.firstKnob, 0);
        ASSERT_NE(knob, nullptr);
        EXPECT_NE(Tab(page, 0)->FindBindingOfControl(knob).section, nullptr);
        // Taking off the knob's offset 52 gives the start of the first block, and 31 is the Foot
        // Pedal row: 0x934 becomes 0x91F, and 0x834 becomes 0x81F.
        EXPECT_NE(Tab(page, 3)->FindControl(twin.firstKnob - 52 + 31, 0), nullptr);
        host.Tick();
        EXPECT_FALSE(
            host.Screenshot(twin.multi ? "druve_multi_track_param" : "druve_combi_timbre_param")
                .empty());
        SelectTab(page, 1);
        host.Tick();
        EXPECT_FALSE(host.Screenshot(twin.multi ? "druve_multi_track_param_play"
                                                : "druve_combi_timbre_param_play")
                         .empty());
        // Restarting gives the second twin a fresh host. The pointers of this pass must not be
        // used after Stop, and the last restart leaves a running host for TearDown.
        host.Stop();
        ASSERT_TRUE(host.Start());
    }
}

TEST_F(TimbreParamPageTest, TabPageEditsReachTheInstrumentAndFollowIt) {
    EnterMode(0);
    auto* page = host.Open<CombiTimbreParamLayer>(host.Synth());
    ASSERT_NE(page, nullptr);
    // The filters are on the fourth tab, which has to be the shown one before a click can land on
    // its check box.
    SelectTab(page, 3);
    host.Tick();
    CTabPageLayer* filters = Tab(page, 3);
    ASSERT_TRUE(filters->IsVisible());
    // Timbre 3's "Foot Pedal" filter.
    const int id = (2 + 9) * 256 + 31;
    CHfcControl* box = filters->FindControl(id, 0);
    ASSERT_NE(box, nullptr);
    const int before = box->GetValue();
    // Drops whatever opening the page and switching tabs has sent, so that the count below covers
    // the click alone.
    host.ClearSent();
    // The box's rectangle is relative to its tab page, so the tab's offset within the page is
    // added to get page coordinates. The extra 6 moves the point from the corner into the box.
    const int x = box->GetRect().left + filters->GetRect().left - page->GetRect().left + 6;
    const int y = box->GetRect().top + filters->GetRect().top - page->GetRect().top + 6;
    host.Click(x, y);
    host.Tick();
    const std::vector<Change> sent = host.Sent();
    // Exactly one change: the click must neither be sent twice nor touch another parameter.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Change{0, id, before ? 0 : 1}));
    EXPECT_EQ(box->GetValue(), before ? 0 : 1);
    EXPECT_FALSE(host.Screenshot("druve_combi_timbre_param_filters").empty());

    // A change on the instrument shows at the next tick.
    ASSERT_TRUE(host.FromInstrument(id, before, 0));
    // The instrument reports the value from before the click, the opposite of what the box shows
    // now, so the check cannot pass without an update.
    host.Tick();
    EXPECT_EQ(box->GetValue(), before);
}

TEST_F(TimbreParamPageTest, SongStartRefreshesOnlyTheShownSeqTabPage) {
    EnterMode(4);
    auto* page = host.Open<MultiTimbreParamLayer>(host.Synth());
    ASSERT_NE(page, nullptr);
    host.Tick();
    CTabPageLayer* shown = Tab(page, 0);
    CTabPageLayer* hidden = Tab(page, 1);
    CHfcControl* knob = shown->FindControl(0x834, 0);
    ASSERT_NE(knob, nullptr);
    const int value = knob->GetValue();
    {
        // The inner scope releases the lock before the tick below. All four tab pages get the
        // notice, shown or not.
        CHfcUiLock ui;
        // Something drew over the knob that no notification will correct.
        knob->SetValue(value == 0 ? 1 : 0);
        for (int i = 0; i < 4; ++i)
            Tab(page, i)->OnSequencerRunning(host.Synth(), true);
    }
    host.Tick();
    // The wrong value was set on the control alone, so its return shows that the tab page read the
    // parameter again.
    EXPECT_EQ(knob->GetValue(), value);
    EXPECT_EQ(shown->PendingEvents(), 0u);
    // The hidden tab page keeps its event queued through the tick instead of refreshing unseen
    // controls.
    EXPECT_EQ(hidden->PendingEvents(), 1u);
    // The hidden tab page works it off once shown.
    SelectTab(page, 1);
    host.Tick();
    EXPECT_EQ(hidden->PendingEvents(), 0u);
}

TEST_F(TimbreParamPageTest, PageMenusAreTheModeLists) {
    EnterMode(0);
    auto* combi = host.Open<CombiTimbreParamLayer>(host.Synth());
    ASSERT_NE(combi, nullptr);
    std::vector<PageMenuItem> items;
    combi->AppendPageMenuItems(items);
    ASSERT_EQ(items.size(), 16u);
    // Either of two commands is accepted as the first entry.
    EXPECT_TRUE(items[0].commandId == 1031 || items[0].commandId == 1032);
    auto* multi = host.Open<MultiTimbreParamLayer>(host.Synth());
    ASSERT_NE(multi, nullptr);
    // AppendPageMenuItems adds to the vector, so without this the SEQ count would include the 16
    // Combination entries and come to 35.
    items.clear();
    multi->AppendPageMenuItems(items);
    ASSERT_EQ(items.size(), 19u);
    EXPECT_EQ(items[0].commandId, 1038);
}

} // namespace
