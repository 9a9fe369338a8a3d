// The Play pages of Combination and SEQ mode on the page test host: the
// overview's bindings and read-only controls, the summary panes' jumps, the
// program limit for EX2 timbres, the tabs and the page menus; and the
// layouts of the Play and Common pages' lower tabs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/CTabControl.h"
#include "controls/CZOVCtrlFlash.h"
#include "controls/QJControlContainer.h"
#include "controls/QJSoundSelector.h"
#include "hfc/CHfcBmp.h"
#include "hfc/ImageCache.h"
#include "hfc/PageLayoutTable.h"
#include "model/ISection.h"
#include "model/SoundRef.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/combimulti/CAutomationTabPageLayer.h"
#include "pages/combimulti/CMultiTrackParamTabPageLayer.h"
#include "pages/combimulti/CombiMultiPlayLayer.h"
#include "win32/Win32User.h"

namespace {

using druve_test::HostScreenLayer;
using druve_test::PageTestHost;
using Change = PageTestHost::ParamChange;
using Jump = HostScreenLayer::Jump;

// ---- layouts ----------------------------------------------------------------------------

class PlayCommonLayoutTest : public ::testing::Test {
protected:
    // gtest skips the test body when an ASSERT in SetUp fails, so the tests below may use
    // GetPageLayoutTable without checking it. Each successful acquire is paired with the release
    // in TearDown.
    void SetUp() override { ASSERT_TRUE(AcquirePageLayoutTable()); }
    void TearDown() override { ReleasePageLayoutTable(); }
    // Looks the layout up by its numeric key. A test that reads the record directly checks it for
    // null first, so that a missing key is reported instead of crashing.
    static const PageLayoutRecord* Find(int key) {
        return GetPageLayoutTable()->FindPageLayout(key);
    }
    // Scans from the front and returns the first item with this id. Unbound texts and bitmaps
    // share the id -1, so only real parameter ids name one item. The record is read unchecked and
    // must not be null; the null return means that the id is missing from an existing layout.
    static const ControlDescription* ItemOf(const PageLayoutRecord* r, int id) {
        for (int i = 0; i < r->itemCount; ++i)
            if (r->items[i].parameter == id)
                return &r->items[i];
        return nullptr;
    }
};

// Compares the two layouts of a pair index by index, so an item inserted or moved in just one of
// them shows up as a run of mismatches from that index on.
TEST_F(PlayCommonLayoutTest, CountsAndSeqTwinsDifferOnlyInIdsAndTitle) {
    struct Pair {
        int combi, multi, count;
    };
    // Keys of the Combination layout and its SEQ twin, then the item count both must have. The
    // counts add up to 318, which doubled for the twins gives the 636 checked at the end.
    const Pair pairs[] = {
        {1071, 1088, 126}, {1072, 1089, 68}, {1073, 1090, 54}, {1082, 1099, 35}, {1083, 1100, 35}};
    int total = 0;
    for (const Pair& p : pairs) {
        const PageLayoutRecord* c = Find(p.combi);
        const PageLayoutRecord* m = Find(p.multi);
        ASSERT_NE(c, nullptr) << p.combi;
        ASSERT_NE(m, nullptr) << p.multi;
        EXPECT_EQ(c->itemCount, p.count) << p.combi;
        ASSERT_EQ(m->itemCount, p.count) << p.multi;
        total += c->itemCount + m->itemCount;
        for (int i = 0; i < p.count; ++i) {
            const ControlDescription& a = c->items[i];
            const ControlDescription& b = m->items[i];
            EXPECT_NE(a.GetTypeCode(), -1) << p.combi << " item " << i;
            EXPECT_STREQ(a.kind, b.kind);
            EXPECT_EQ(a.code, b.code);
            EXPECT_EQ(a.x, b.x);
            EXPECT_EQ(a.y, b.y);
            EXPECT_EQ(a.w, b.w);
            EXPECT_EQ(a.h, b.h);
            // The ids themselves differ between the twins, so only their presence is compared: an
            // item bound to a parameter in one layout must be bound in the other as well.
            EXPECT_EQ(a.parameter == -1, b.parameter == -1) << p.combi << " item " << i;
            // The mixer heading is the one caption expected to differ. Captions of the pair
            // 1082/1099 are left out here; ArpeggiatorSetupItemForItem checks those of 1082 and
            // IdsOfTheTwins checks the heading of 1099.
            if (std::strcmp(a.caption, "Timbre Mixer") == 0) {
                EXPECT_STREQ(b.caption, "Track Mixer");
            } else if (p.combi != 1082) {
                EXPECT_STREQ(a.caption, b.caption) << p.combi << " item " << i;
            }
        }
    }
    EXPECT_EQ(total, 636);
}

TEST_F(PlayCommonLayoutTest, IdsOfTheTwins) {
    struct Id {
        int key, id, kind; // kind: the item's kind name below
        const char* item;
    };
    // Rows mostly come as a Combination item followed by its SEQ twin. Many SEQ ids lie 256 lower
    // (8965 and 8709) or 259 lower (270 and 11), but 514 pairs with 260 and 32775 with 32768, so
    // no single offset converts them. The same number can also name different controls: 8709 in
    // layout 1072 is the twin of 8453, while in 1089 it is the twin of 8965. An id therefore means
    // something only together with its layout key.
    const Id ids[] = {
        {1071, 270, 0, "push"},
        {1088, 11, 0, "push"},
        {1071, 0x900, 0, "progselectS"},
        {1071, 0x1800, 0, "progselectS_SS"},
        {1088, 0x1700, 0, "progselectS_SS"},
        {1071, 0x900 + 34, 0, "push"},
        {1088, 0x800 + 1, 0, "valuebar2"},
        {1071, 75520, 0, "catimage"},
        {1088, 75536 + 15, 0, "catimage"},
        {1072, 268, 0, "checkbox"},
        {1089, 9, 0, "checkbox"},
        {1072, 269, 0, "popupmenu"},
        {1089, 10, 0, "popupmenu"},
        {1072, 8709, 0, "push"},
        {1089, 8453, 0, "push"},
        {1072, 8965, 0, "push"},
        {1089, 8709, 0, "push"},
        {1072, 8966, 0, "valuebar"},
        {1089, 8710, 0, "valuebar"},
        {1072, 262, 0, "paramselML"},
        {1089, 3, 0, "paramselML"},
        {1072, 267, 0, "popupmenu"},
        {1089, 8, 0, "popupmenu"},
        {1072, 32775, 0, "knob"},
        {1089, 32768, 0, "knob"},
        {1073, 778, 0, "checkbox"},
        {1090, 522, 0, "checkbox"},
        {1073, 1034, 0, "checkbox"},
        {1090, 778, 0, "checkbox"},
        {1073, 76032, 0, "arpassign"},
        {1090, 76033, 0, "arpassign"},
        {1073, 514, 0, "knob"},
        {1090, 260, 0, "knob"},
        {1073, 1024 + 9, 0, "checkbox"},
        {1090, 768 + 9, 0, "checkbox"},
        {1090, 512, 0, "paramselLLL"},
        {1073, 74754, 0, "arpptsw"},
        {1090, 74755, 0, "arpptsw"},
        {1090, 74756, 0, "arpptsw"},
        {1083, 1024, 0, "paramselLLL"},
        {1083, 1038, 0, "edittext"},
        {1083, 74754, 0, "arpptsw"},
        {1099, 512, 0, "paramselLLL"},
        {1099, 74755, 0, "arpptsw"},
        {1100, 782, 0, "edittext"},
        {1100, 74756, 0, "arpptsw"},
    };
    for (const Id& e : ids) {
        const ControlDescription* d = ItemOf(Find(e.key), e.id);
        // Stops at the first missing id, since the kind is read through the pointer next. The
        // message gives the layout key and the id, which together identify the row.
        ASSERT_NE(d, nullptr) << e.key << " " << e.id;
        EXPECT_STREQ(d->kind, e.item) << e.key << " " << e.id;
    }
    // The mixer's second column lies 392 to the right, 20 pixels a row.
    const ControlDescription* vol16 = ItemOf(Find(1071), 0x1800 + 2);
    // 0x1800 is 0x900 + 15 * 256, the block of the sixteenth timbre. Index 15 falls in the second
    // column at row 7, which gives x = 299 + 392 = 691 and y = 46 + 140 = 186.
    EXPECT_EQ(vol16->x, 299 + 392);
    EXPECT_EQ(vol16->y, 46 + 20 * 7);
    EXPECT_EQ(ItemOf(Find(1073), 76032)->x, 48);
    EXPECT_EQ(ItemOf(Find(1073), 76032)->y, 32);
    // Item 0 is the bitmap behind the heading and item 1 the heading itself, as the first two rows
    // of the table in the next test show, so these checks depend on the item order.
    EXPECT_STREQ(Find(1083)->items[1].caption, "Arpeggiator-B Setup");
    EXPECT_STREQ(Find(1099)->items[1].caption, "Arpeggiator-A Setup");
    EXPECT_STREQ(Find(1100)->items[1].caption, "Arpeggiator-B Setup");
}

TEST_F(PlayCommonLayoutTest, ArpeggiatorSetupItemForItem) {
    struct Item {
        const char* kind;
        int code;
        const char* text; // caption of texts, image of bitmaps
        int parameter, x, y, w, h;
    };
    // The rows must stay in layout order because they are compared by index. Controls leave the
    // text column empty, and it is not compared for them.
    const Item items[35] = {
        {"bmp", 1031, "Container_Horizontal_Sub2", -1, 10, 4, 0, 0},
        {"text", 1024, "Arpeggiator-A Setup", -1, 15, 8, 130, 13},
        {"bmp", 1031, "Container_SubTab_Base", -1, 10, 24, 389, 200},
        {"text", 1025, "Pattern", -1, 20, 28, 100, 13},
        {"text", 1025, "Resolution", -1, 20, 64, 100, 13},
        {"text", 1025, "Octave", -1, 20, 82, 100, 13},
        {"text", 1025, "Gate", -1, 226, 28, 100, 13},
        {"text", 1025, "Velocity", -1, 226, 46, 100, 13},
        {"text", 1025, "Swing", -1, 226, 64, 100, 13},
        {"text", 1025, "Sort", -1, 40, 100, 50, 13},
        {"text", 1025, "Latch", -1, 125, 100, 50, 13},
        {"text", 1025, "Key Sync", -1, 226, 100, 50, 13},
        {"text", 1025, "Keyboard", -1, 321, 100, 50, 13},
        {"paramselLLL", 1026, "", 768, 20, 42, 115, 13},
        {"paramsel", 1026, "", 769, 104, 64, 115, 13},
        {"popupmenu", 1026, "", 770, 104, 82, 65, 13},
        {"edittext", 1029, "", 771, 286, 28, 40, 13},
        {"edittext", 1029, "", 772, 286, 46, 40, 13},
        {"valuebar", 1028, "", 773, 286, 64, 96, 13},
        {"checkbox", 1027, "", 774, 20, 100, 13, 13},
        {"checkbox", 1027, "", 775, 105, 100, 13, 13},
        {"checkbox", 1027, "", 776, 206, 100, 13, 13},
        {"checkbox", 1027, "", 777, 301, 100, 13, 13},
        {"arpptsw", 1027, "", 74753, 13, 133, 0, 0},
        {"bmp", 1031, "Container_Horizontal_Sub4", -1, 402, 4, 0, 0},
        {"text", 1024, "Scan Zone", -1, 407, 8, 130, 13},
        {"bmp", 1031, "Container_SubTab_Base", -1, 402, 24, 193, 200},
        {"text", 1025, "Top Key", -1, 412, 28, 100, 13},
        {"text", 1025, "Bottom Key", -1, 412, 46, 100, 13},
        {"text", 1025, "Top Velocity", -1, 412, 82, 100, 13},
        {"text", 1025, "Bottom Velocity", -1, 412, 100, 100, 13},
        {"edittext", 1029, "", 779, 522, 28, 40, 13},
        {"edittext", 1029, "", 780, 522, 46, 40, 13},
        {"edittext", 1029, "", 781, 522, 82, 40, 13},
        {"edittext", 1029, "", 782, 522, 100, 40, 13},
    };
    const PageLayoutRecord* r = Find(1082);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->itemCount, 35);
    EXPECT_EQ(r->w, 559);
    EXPECT_EQ(r->h, 230);
    for (int i = 0; i < 35; ++i) {
        const ControlDescription& d = r->items[i];
        const Item& e = items[i];
        SCOPED_TRACE(i);
        EXPECT_STREQ(d.kind, e.kind);
        EXPECT_EQ(d.code, e.code);
        // What the text column is compared with depends on the kind: a text is matched by caption,
        // a bitmap by image name. For texts the name field holds the font instead, chosen by code:
        // "Scan Zone" with 1024 expects FontArialB12, "Pattern" with 1025 expects FontGeneva10.
        if (std::strcmp(e.kind, "text") == 0) {
            EXPECT_STREQ(d.caption, e.text);
            EXPECT_STREQ(d.name, e.code == 1024 ? "FontArialB12" : "FontGeneva10");
        } else if (std::strcmp(e.kind, "bmp") == 0) {
            EXPECT_STREQ(d.name, e.text);
        }
        EXPECT_EQ(d.parameter, e.parameter);
        EXPECT_EQ(d.x, e.x);
        EXPECT_EQ(d.y, e.y);
        EXPECT_EQ(d.w, e.w);
        EXPECT_EQ(d.h, e.h);
    }
}

// ---- the pages --------------------------------------------------------------------------

class PlayPageTest : public ::testing::Test {
protected:
    // The layout table comes first and goes last, so it is there for as long as the host runs.
    // Tests that restart the host halfway leave it started again, which gives TearDown a running
    // host to stop.
    void SetUp() override {
        ASSERT_TRUE(AcquirePageLayoutTable());
        ASSERT_TRUE(host.Start());
    }
    void TearDown() override {
        host.Stop();
        ReleasePageLayoutTable();
    }
    // Reports the mode as coming from the instrument, then pumps the host before the caller goes
    // on. The tests use 0 for Combination, 2 for program mode and 4 for SEQ.
    void EnterMode(int mode) {
        host.synth->OnModeChange(host.link, mode);
        host.Pump();
    }
    // Enters the matching mode before opening the page and ticks once afterwards, so callers get a
    // page that has already been through an update. The cast gives both arms of the conditional
    // the common base type, without which it would not compile. Callers check the result for null.
    CombiMultiPlayLayer* OpenTwin(bool multi) {
        EnterMode(multi ? 4 : 0);
        CombiMultiPlayLayer* page =
            multi ? static_cast<CombiMultiPlayLayer*>(host.Open<MultiPlayLayer>(host.Synth()))
                  : host.Open<CombiPlayLayer>(host.Synth());
        host.Tick();
        return page;
    }
    // Reads the model, not the page's control, so a test can tell what is stored from what is
    // shown. It gives -1 both when the mode has no sound section and when no subsection holds the
    // id.
    int Value(int kind, int id) {
        W35807::ISection* section = nullptr;
        if (W35807::ISoundSection* sound = host.Synth()->GetSoundSection(kind))
            sound->FindSubSection(id, &section);
        return section ? section->GetValue(id) : -1;
    }
    // Sends nothing when the model already holds the value, so a test can ask for a state without
    // knowing the starting one. To provoke a reaction, a test must pick a value that differs from
    // the current one. The ASSERT leaves only this helper, not the calling test. The mode comes
    // first here but last in the host's own function.
    void FromInstrument(int mode, int id, int value) {
        if (Value(mode, id) != value) {
            ASSERT_TRUE(host.FromInstrument(id, value, mode)) << id;
        }
    }
    // Calls the tab control directly instead of clicking it, so it takes the UI lock itself and
    // holds it until the refresh is done. Ticking the host is left to the caller.
    void SelectTab(CombiMultiPlayLayer* page, int i) {
        CHfcUiLock ui;
        page->GetOwnTabControl()->SelectPage(i);
        page->GetOwnTabControl()->Refresh();
    }
    // A point of the pane dy below its top that no control of the page covers.
    bool FreePoint(CombiMultiPlayLayer* page, const QJControlContainer* pane, int dy, int& x,
                   int& y) {
        std::vector<CHfcControl*> children;
        page->GetControls(children);
        y = pane->rect.top + dy;
        // Searches one line from the right edge to the left and leaves the hit in x and y. Hidden
        // controls do not count as cover. A click on a control would go to that control and not to
        // the pane, so the jump tests need such a bare point. When false is returned, x lies just
        // left of the pane and must not be used.
        for (x = pane->rect.right; x >= pane->rect.left; --x) {
            bool covered = false;
            for (CHfcControl* c : children)
                covered = covered || (c->IsVisible() && c->GetRect().Contains(x, y));
            if (!covered)
                return true;
        }
        return false;
    }
    // Useful for types 0 and 1, the arpeggiators, and 2, the effects. The sixteen mixer rows share
    // type -1, so asking for that would give just the first of them.
    const QJControlContainer* PaneOfType(CombiMultiPlayLayer* page, int type) {
        for (const QJControlContainer* pane : page->GetOwnedChildren())
            if (pane->type == type)
                return pane;
        return nullptr;
    }

    PageTestHost host;
};

TEST_F(PlayPageTest, BothTwinsBuildTheOverviewAndTabs) {
    struct Twin {
        bool multi;
        int program0, ifx0, mfxSwitch1, patB;
        const char* shot;
    };
    // The expected ids of the two modes; each SEQ id is 256 below its Combination counterpart, for
    // example 6400 and 6144, or 1024 and 768.
    for (const Twin& t : {Twin{false, 0x900, 6400, 7939, 1024, "druve_combi_play"},
                          Twin{true, 0x800, 6144, 7683, 768, "druve_multi_play"}}) {
        SCOPED_TRACE(t.multi ? "SEQ" : "Combination");
        CombiMultiPlayLayer* page = OpenTwin(t.multi);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetSectionKind(), t.multi ? 4 : 0);
        EXPECT_EQ(page->HasTimbreGroups(), t.multi);
        // Roles; a role outside the table asks for nothing.
        EXPECT_EQ(page->GetParamId(0, 0), t.program0);
        // For a timbre role the id is the first program id plus 256 per timbre plus the role: in
        // Combination 2304 + 15 * 256 + 2 = 6146.
        EXPECT_EQ(page->GetParamId(2, 15), t.program0 + 15 * 256 + 2);
        EXPECT_EQ(page->GetParamId(3, 0), t.ifx0);
        EXPECT_EQ(page->GetParamId(6, 1), t.mfxSwitch1);
        EXPECT_EQ(page->GetParamId(7, 0), -1);

        // Sixteen rows, then arpeggiators A and B, then the effect pane.
        const auto& panes = page->GetOwnedChildren();
        // The indices used below, and the pane taken by index in the jump test, rely on this
        // order. The count must be certain before the elements are read.
        ASSERT_EQ(panes.size(), 19u);
        for (int i = 0; i < 16; ++i) {
            const QJControlContainer* row = panes[static_cast<std::size_t>(i)];
            // Eight rows fill the left column before the right one starts. Row 9, for example,
            // lies at left 279 and top 6 + 15 * 1 = 21.
            EXPECT_EQ(row->rect.left, i < 8 ? 9 : 279);
            EXPECT_EQ(row->rect.top, 6 + 15 * (i % 8));
            EXPECT_EQ(row->rect.Width(), 13);
            EXPECT_EQ(row->type, -1);
            EXPECT_EQ(row->framed, t.multi);
            EXPECT_EQ(row->controls.size(), 4u);
            // The flash must be the first control of its row and the same object as in the page's
            // flash list. It has id -1 because it shows incoming notes, not a parameter.
            EXPECT_EQ(row->controls[0], page->GetTimbreFlashes()[static_cast<std::size_t>(i)]);
            EXPECT_EQ(row->controls[0]->GetId(), -1);
        }
        EXPECT_EQ(panes[16]->type, 0);
        EXPECT_EQ(panes[17]->type, 1);
        EXPECT_EQ(panes[18]->type, 2);
        EXPECT_EQ(panes[17]->rect.left, 550);
        EXPECT_EQ(panes[17]->rect.top, 66);
        EXPECT_EQ(panes[18]->rect.left, 677);

        // Adding 256 moves to the second timbre, so the selector is expected one row down: left
        // 25, top 21. The pan below uses the first timbre's block with offset 1.
        auto* program = dynamic_cast<QJSoundSelector*>(page->FindControl(t.program0 + 256, 0));
        ASSERT_NE(program, nullptr);
        EXPECT_EQ(program->GetKind(), 4);
        EXPECT_EQ(program->GetRect().left, 9 + 16);
        EXPECT_EQ(program->GetRect().top, 6 + 15);
        CHfcControl* pan = page->FindControl(t.program0 + 1, 0);
        ASSERT_NE(pan, nullptr);
        EXPECT_EQ(pan->GetRect().left, 9 + 127);
        // A section in the binding shows that the pan bar is connected to the model and not merely
        // placed on the page.
        EXPECT_NE(page->FindBindingOfControl(pan).section, nullptr);
        auto* pattern = dynamic_cast<QJSoundSelector*>(page->FindControl(t.patB, 0));
        ASSERT_NE(pattern, nullptr);
        EXPECT_EQ(pattern->GetKind(), 8);
        EXPECT_EQ(pattern->GetRect().top, 66 + 17);
        ASSERT_NE(page->FindControl(t.mfxSwitch1, 0), nullptr);
        EXPECT_EQ(page->FindControl(t.mfxSwitch1, 0)->GetRect().top, 6 + 89 + 16 + 1);
        // Nothing the overview binds listens back to the page but the flashes.
        for (const QJControlContainer* pane : panes)
            for (CHfcControl* c : pane->controls)
                EXPECT_EQ(c->GetListener() == static_cast<CHfcControlListener*>(page),
                          c->GetId() == -1 && pane->type == -1);

        CTabControl* tabs = page->GetOwnTabControl();
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->GetRect().top, 130);
        ASSERT_EQ(tabs->GetPageCount(), 3);
        auto* mixer = dynamic_cast<CTabPageLayer*>(tabs->GetPage(0));
        auto* arp = dynamic_cast<CTabPageLayer*>(tabs->GetPage(1));
        auto* automation = dynamic_cast<CTabPageLayer*>(tabs->GetPage(2));
        // The typeid checks below dereference these pointers, so the three casts must have
        // succeeded first.
        ASSERT_TRUE(mixer && arp && automation);
        // Compares exact types, because a dynamic_cast to CTabPageLayer would also accept a
        // derived page. Only SEQ has the special mixer tab; the arpeggiator tab is the plain class
        // in both modes.
        EXPECT_EQ(typeid(*mixer) == typeid(CMultiTrackParamTabPageLayer), t.multi);
        EXPECT_EQ(typeid(*arp), typeid(CTabPageLayer));
        EXPECT_EQ(typeid(*automation), typeid(CAutomationTabPageLayer));
        EXPECT_EQ(mixer->GetSectionKind(), t.multi ? 4 : 0);
        EXPECT_NE(mixer->FindControl(t.program0 + 15 * 256, 0), nullptr);
        EXPECT_NE(arp->FindControl(t.patB + 9, 0), nullptr);
        EXPECT_NE(automation->FindControl(32768, 0), nullptr);
        host.Tick();
        EXPECT_FALSE(host.Screenshot(t.shot).empty());
        SelectTab(page, 1);
        host.Tick();
        EXPECT_FALSE(host.Screenshot(std::string(t.shot) + "_arp").empty());
        SelectTab(page, 2);
        host.Tick();
        EXPECT_FALSE(host.Screenshot(std::string(t.shot) + "_audio").empty());
        // Gives the second twin a fresh host, and leaves one running for TearDown after the last
        // round. The page and its controls from this round are not used past this point.
        host.Stop();
        ASSERT_TRUE(host.Start());
    }
}

// A mixer row's status field shows its whole text beside its arrow, not over
// it: the small dropdowns' text starts 13 pixels in and runs to their right
// edge, so their skins keep that part a plain face and draw the arrow in the
// first 13 columns. On the screen the arrow's columns keep their pixels
// whatever the status says, and "INT" ends inside the field's frame.
TEST_F(PlayPageTest, MixerStatusTextsStandClearOfTheArrow) {
    constexpr int kTextStart = 13; // where the small dropdowns' text begins
    for (const char* skin :
         {"DropdownList_154X13", "DropdownList_129X13", "DropdownList_115X13", "DropdownList_108X13",
          "DropdownList_96X13", "DropdownList_80X13", "DropdownList_65X13", "DropdownList_40X13",
          "DropdownList_37X13", "DropdownList_31X13", "DropdownList_Cat_137X13",
          "DropdownList_Bank_25X13"}) {
        CHfcBmp* image = GetImageCache()->GetImage(skin);
        ASSERT_NE(image, nullptr) << skin;
        const auto* px = static_cast<const std::uint8_t*>(image->LockBits());
        ASSERT_NE(px, nullptr);
        auto at = [&](int x, int y) {
            // Moves between rows by the image's stride, not by its width, and packs a pixel's four
            // bytes into one number, so a difference in any byte counts as a mark.
            const std::uint8_t* p = px + y * image->GetStride() + x * 4;
            return static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24);
        };
        // The reference colour is the first text pixel inside the two-pixel border that the loops
        // skip. A plain face has exactly this value everywhere else in the text part.
        const std::uint32_t face = at(kTextStart, 2);
        int marks = 0;
        for (int y = 2; y < image->Height() - 2; ++y)
            for (int x = kTextStart; x < image->Width() - 2; ++x) // inside the frame's corners
                marks += at(x, y) != face;
        // The pixel pointer is used only between LockBits and this call; the check that follows
        // needs just the count.
        image->UnlockBits();
        EXPECT_EQ(marks, 0) << skin << ": the text's part of the skin is not plain";
    }
    for (bool multi : {false, true}) {
        SCOPED_TRACE(multi ? "SEQ" : "Combination");
        CombiMultiPlayLayer* page = OpenTwin(multi);
        ASSERT_NE(page, nullptr);
        const int statusId = (multi ? 0x800 : 0x900) + 3;
        auto* mixer = dynamic_cast<CTabPageLayer*>(page->GetOwnTabControl()->GetPage(0));
        ASSERT_NE(mixer, nullptr);
        CHfcControl* status = mixer->FindControl(statusId, 0);
        ASSERT_NE(status, nullptr);
        const HfcRect r = status->GetRect();
        const HfcRect at = mixer->GetRect();
        // The field's rectangle is relative to its tab page, so the tab's own position is added to
        // get the place in the window.
        auto pixel = [&](int x, int y) {
            return Win32Test::PixelAt(host.Hwnd(), at.left + x, at.top + y);
        };
        std::vector<std::vector<std::uint32_t>> arrowBoxes;
        // The first status drawn supplies the reference picture of the arrow; the later ones are
        // compared with it after the loop. Changing the order changes that reference and the case
        // numbers in the failure messages.
        for (int value : {1, 0, 2, 3}) {
            FromInstrument(multi ? 4 : 0, statusId, value);
            host.Tick(2);
            std::vector<std::uint32_t> box;
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.left + kTextStart; ++x)
                    box.push_back(pixel(x, y));
            arrowBoxes.push_back(box);
            // Dark ink of the text inside the field, none on its frame.
            int ink = 0, onFrame = 0;
            // The top and bottom frame lines are skipped, but the last column is kept in the range
            // so that ink running onto the right frame line can be counted.
            for (int y = r.top + 1; y < r.bottom - 1; ++y)
                for (int x = r.left + kTextStart; x < r.right; ++x) {
                    const std::uint32_t p = pixel(x, y);
                    // The mean of the three colour channels decides what is ink: 0x404040 gives 64
                    // and counts, 0x808080 gives 128 and does not, the limit being 0x70, or 112.
                    const int lum = ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3;
                    if (lum < 0x70) {
                        ++ink;
                        onFrame += x == r.right - 1;
                    }
                }
            EXPECT_GT(ink, 0) << "value " << value;
            // "INT" and "Off" end inside the frame; the wider "EXT" and "EX2"
            // fill the field up to it.
            if (value <= 1) {
                EXPECT_EQ(onFrame, 0) << "value " << value;
            }
            if (value == 1) {
                EXPECT_FALSE(host.Screenshot(multi ? "druve_multi_mixer_status"
                                                   : "druve_combi_mixer_status")
                                 .empty());
            }
        }
        // The case number is the position in the value list, not the status itself: case 1 is
        // status 0.
        for (std::size_t i = 1; i < arrowBoxes.size(); ++i)
            EXPECT_TRUE(arrowBoxes[i] == arrowBoxes[0]) << "status text over the arrow, case " << i;
        host.Stop();
        ASSERT_TRUE(host.Start());
    }
}

TEST_F(PlayPageTest, SummaryPanesJumpInTheirOwnModeOnly) {
    CombiMultiPlayLayer* page = OpenTwin(false);
    ASSERT_NE(page, nullptr);
    const QJControlContainer* fx = PaneOfType(page, 2);
    const QJControlContainer* arpA = PaneOfType(page, 0);
    const QJControlContainer* arpB = PaneOfType(page, 1);
    ASSERT_TRUE(fx && arpA && arpB);
    struct Case {
        const char* what;
        int page, sub; // -1: no jump
        int dy;
        const QJControlContainer* pane;
    };
    // Insert effect rows lead to page 6 with a sub-page one above the row number, so row 1 gives 2
    // and row 5 gives 6; the area below them gives sub-page 1. Master effect rows lead to page 7
    // and count from 0.
    const Case cases[] = {
        {"first insert effect row", 6, 2, 5, fx},
        {"fifth insert effect row", 6, 6, 70, fx},
        {"below the insert rows", 6, 1, 85, fx},
        {"first master effect row", 7, 0, 100, fx},
        {"second master effect row", 7, 1, 110, fx},
        {"under the master rows", -1, -1, 120, fx},
        {"arpeggiator A", 4, 0, 5, arpA},
        {"arpeggiator B", 4, 1, 5, arpB},
        {"mixer row", -1, -1, 12, page->GetOwnedChildren()[3]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A click can test a row only if the pane reaches down that far; below its bottom edge the
        // click would miss the pane. Which way a case is tested therefore depends on the pane's
        // height.
        if (c.dy <= c.pane->rect.Height()) {
            int x = 0, y = 0;
            ASSERT_TRUE(FreePoint(page, c.pane, c.dy, x, y));
            // Emptied before each click, so a jump left from the previous case cannot pass for
            // this one.
            host.Screen()->jumps.clear();
            host.Click(x, y);
            if (c.page < 0) {
                EXPECT_TRUE(host.Screen()->jumps.empty());
            } else {
                ASSERT_EQ(host.Screen()->jumps.size(), 1u);
                // The first number of a jump is not the instrument's mode: a Combination jump
                // carries 1 although its mode is 0, whereas SEQ has 4 for both.
                EXPECT_EQ(host.Screen()->jumps[0], (Jump{1, c.page, c.sub}));
            }
        } else {
            // The pane image ends above this row: the rule alone answers.
            int pageIndex = -1, sub = -1;
            EXPECT_EQ(
                page->JumpTarget(c.pane->rect.left + 2, c.pane->rect.top + c.dy, pageIndex, sub),
                c.page >= 0);
        }
    }
    // The rule itself, independent of the pane image's height.
    int pageIndex = -1, sub = -1;
    EXPECT_TRUE(page->JumpTarget(fx->rect.left, fx->rect.top + 100, pageIndex, sub));
    EXPECT_EQ(pageIndex, 7);
    EXPECT_EQ(sub, 0);
    EXPECT_FALSE(page->JumpTarget(fx->rect.left, fx->rect.top + 120, pageIndex, sub));

    // Combination Play shows while the instrument is in program mode: no jump.
    int x = 0, y = 0;
    // The point is found while the page is still in its own mode and then clicked after the
    // switch. The same spot jumped in the arpeggiator A case above, so the mode is the only thing
    // that differs.
    ASSERT_TRUE(FreePoint(page, arpA, 5, x, y));
    EnterMode(2);
    host.Screen()->jumps.clear();
    host.Click(x, y);
    EXPECT_TRUE(host.Screen()->jumps.empty());
    host.Stop();

    // The SEQ page jumps to SEQ pages, in SEQ mode only.
    ASSERT_TRUE(host.Start());
    page = OpenTwin(true);
    ASSERT_NE(page, nullptr);
    // Pane type 1 is arpeggiator B, which is why the jump expected below has sub-page 1.
    ASSERT_TRUE(FreePoint(page, PaneOfType(page, 1), 5, x, y));
    host.Screen()->jumps.clear();
    host.Click(x, y);
    ASSERT_EQ(host.Screen()->jumps.size(), 1u);
    EXPECT_EQ(host.Screen()->jumps[0], (Jump{4, 4, 1}));
    EnterMode(0);
    host.Screen()->jumps.clear();
    host.Click(x, y);
    EXPECT_TRUE(host.Screen()->jumps.empty());
}

TEST_F(PlayPageTest, OverviewFollowsTheInstrumentAndEditsNothing) {
    CombiMultiPlayLayer* page = OpenTwin(false);
    ASSERT_NE(page, nullptr);
    const int pan3 = 0x900 + 2 * 256 + 1;
    CHfcControl* pan = page->FindControl(pan3, 0);
    ASSERT_NE(pan, nullptr);
    // Picks whichever of 20 and 100 is not the present value. Otherwise FromInstrument would send
    // nothing, and the check on the bar would not show that it follows a change.
    const int start = Value(0, pan3) == 20 ? 100 : 20;
    FromInstrument(0, pan3, start);
    host.Tick();
    EXPECT_EQ(pan->GetValue(), start);

    // Dragging the bar sends nothing and leaves the model as it was.
    host.ClearSent();
    const HfcRect r = pan->GetRect();
    // The drag runs across nearly the whole bar, so an editable one would end far from the
    // starting value.
    host.Drag(r.left + 5, r.top + 5, r.right - 3, r.top + 5);
    host.Tick();
    EXPECT_TRUE(host.Sent().empty());
    EXPECT_EQ(Value(0, pan3), start);

    // An effect selector opens no browser and sends nothing.
    CHfcControl* ifx1 = page->FindControl(6400, 0);
    ASSERT_NE(ifx1, nullptr);
    host.Click(ifx1->GetRect().left + 5, ifx1->GetRect().top + 5);
    host.Tick();
    EXPECT_TRUE(host.Screen()->requests.empty());
    // The selector lies on the effect pane, which jumps when clicked on a bare spot. A click on
    // the control must not reach the pane behind it.
    EXPECT_TRUE(host.Screen()->jumps.empty());
    EXPECT_TRUE(host.Sent().empty());
}

TEST_F(PlayPageTest, TabEditsReachTheInstrumentAndFollowIt) {
    CombiMultiPlayLayer* page = OpenTwin(true);
    ASSERT_NE(page, nullptr);
    SelectTab(page, 1);
    host.Tick();
    auto* arp = dynamic_cast<CTabPageLayer*>(page->GetOwnTabControl()->GetPage(1));
    ASSERT_NE(arp, nullptr);
    // The multi's arpeggiator A run switch.
    CHfcControl* run = arp->FindControl(522, 0);
    ASSERT_NE(run, nullptr);
    const int before = run->GetValue();
    host.ClearSent();
    // The switch's position is relative to its tab, so the tab's offset within the page is added,
    // then 6 pixels to land inside the 13-pixel box.
    host.Click(run->GetRect().left + arp->GetRect().left - page->GetRect().left + 6,
               run->GetRect().top + arp->GetRect().top - page->GetRect().top + 6);
    host.Tick();
    const std::vector<Change> sent = host.Sent();
    ASSERT_EQ(sent.size(), 1u);
    // Exactly one change may go out, and it must carry the opposite of the state before the click.
    EXPECT_EQ(sent[0], (Change{4, 522, before ? 0 : 1}));
    // Now the other direction: the instrument sets the old value, and the switch on the tab has to
    // show it.
    FromInstrument(4, 522, before);
    host.Tick();
    EXPECT_EQ(run->GetValue(), before);
}

TEST_F(PlayPageTest, Ex2TimbresKeepTheirProgramBelow128) {
    CombiMultiPlayLayer* page = OpenTwin(false);
    ASSERT_NE(page, nullptr);
    // First and last timbre, 2304 and 6144. The last one is treated separately because the step
    // sequencer can own it.
    const int block0 = 0x900, block15 = 0x900 + 15 * 256;
    FromInstrument(0, block0 + 3, 3);
    FromInstrument(0, block15 + 3, 3);
    FromInstrument(0, 270, 0); // step sequencer "On"
    // Puts a 3 at the same offset from 6400 as the EX2 status has from a program id. 6400 is
    // 0x1900 and so has a zero low byte like the program ids; a limit that looked only at the
    // offsets would wrongly cut the effect type 130 below.
    FromInstrument(0, 6403, 3);
    host.Tick();
    // Drops whatever the preparation sent, so the list read later holds only answers to the three
    // values that follow.
    host.ClearSent();

    FromInstrument(0, block0, 200);
    FromInstrument(0, block15, 200);
    FromInstrument(0, 6400, 130);
    host.Tick(2);
    const std::vector<Change> sent = host.Sent();
    // The limit has to reach the instrument as well as the model: 200 comes in, 127 goes back out,
    // and both sides agree again.
    EXPECT_NE(std::find(sent.begin(), sent.end(), Change{0, block0, 127}), sent.end());
    EXPECT_EQ(Value(0, block0), 127);
    // The step sequencer's timbre and an effect type with a zero low byte.
    EXPECT_EQ(Value(0, block15), 200);
    EXPECT_EQ(Value(0, 6400), 130);
    for (const Change& c : sent)
        EXPECT_TRUE(c.id == block0) << c.id;

    // With the step sequencer "Off" the last timbre is limited as well.
    FromInstrument(0, 270, 1);
    // The model still holds 200 for this timbre, so sending 200 again would be skipped by the
    // helper; 201 is a real change and triggers the limit.
    FromInstrument(0, block15, 201);
    host.Tick(2);
    EXPECT_EQ(Value(0, block15), 127);
    // A status other than EX2 keeps any program.
    FromInstrument(0, block0 + 3, 1);
    FromInstrument(0, block0, 150);
    host.Tick(2);
    EXPECT_EQ(Value(0, block0), 150);
}

TEST_F(PlayPageTest, SeqEx2IsStatusFourAndSwitchEleven) {
    CombiMultiPlayLayer* page = OpenTwin(true);
    ASSERT_NE(page, nullptr);
    const int track0 = 0x800, track15 = 0x800 + 15 * 256;
    // The SEQ counterparts of the previous test: status 4 instead of 3 marks EX2, and parameter
    // 11, the twin of 270, is the step sequencer switch with 0 meaning "On". So track 1 is cut to
    // 127 and track 16 keeps 200.
    FromInstrument(4, track0 + 3, 4);
    FromInstrument(4, track15 + 3, 4);
    FromInstrument(4, 11, 0);
    host.Tick();
    FromInstrument(4, track0, 200);
    FromInstrument(4, track15, 200);
    host.Tick(2);
    EXPECT_EQ(Value(4, track0), 127);
    EXPECT_EQ(Value(4, track15), 200);
}

TEST_F(PlayPageTest, PageMenus) {
    CombiMultiPlayLayer* page = OpenTwin(false);
    ASSERT_NE(page, nullptr);
    // Collects the command ids in menu order and keeps the -1 entries, so the comparison covers
    // the grouping of the menu as well as its commands.
    auto ids = [&](CombiMultiPlayLayer* p) {
        std::vector<PageMenuItem> items;
        p->AppendPageMenuItems(items);
        std::vector<int> out;
        for (const PageMenuItem& item : items)
            out.push_back(item.commandId);
        return out;
    };
    SoundRef out{};
    // The two sounds differ only in their first number, 2 here and 0 further down, and that alone
    // changes the first menu command from 1032 to 1031.
    const SoundRef user{2, 5};
    host.Synth()->SelectSound(&out, &user);
    host.Tick(2);
    std::vector<int> menu = ids(page);
    const std::vector<int> combi = {1032, -1,   1077, -1,   1008, 1009, -1,   1010, 1011,
                                    -1,   1012, 1013, 1021, 1022, 1025, 1026, 1023, 1024};
    EXPECT_EQ(menu, combi);
    const SoundRef preset{0, 5};
    host.Synth()->SelectSound(&out, &preset);
    host.Tick(2);
    SelectTab(page, 1);
    menu = ids(page);
    ASSERT_GE(menu.size(), 4u);
    EXPECT_EQ(menu[0], 1031);
    EXPECT_EQ(menu[3], 1039);
    // The arpeggiator tab adds one entry, 1039, at index 3, just after 1077 and before the next
    // -1. The 18 entries of the first menu thus become 19.
    EXPECT_EQ(menu.size(), combi.size() + 1);
    host.Stop();

    ASSERT_TRUE(host.Start());
    page = OpenTwin(true);
    ASSERT_NE(page, nullptr);
    const std::vector<int> multi = {1038, -1,   1075, 1072, 1020, 1077, 1076, -1,   1008, 1009,
                                    -1,   1010, 1011, -1,   1012, 1013, 1027, 1028, 1029, 1030};
    EXPECT_EQ(ids(page), multi);
    SelectTab(page, 1);
    menu = ids(page);
    ASSERT_EQ(menu.size(), multi.size() + 1);
    // In SEQ the extra entry again closes the second group, now behind 1076 at index 7, and the
    // menu grows from 20 entries to 21.
    EXPECT_EQ(menu[7], 1039);
}

} // namespace
