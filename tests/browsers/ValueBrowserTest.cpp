// The browsers that list every value of one parameter: the kit and pattern
// browsers (value texts with ":" as two blanks) and the parameter value
// browsers (texts unchanged, their browse types, the AMS source mask, no
// refill while open), with the drum kit preview in and outside global mode.
#include <gtest/gtest.h>

#include <string>

#include "BrowserTestHost.h"
#include "browsers/ParamBrowserBase.h"
#include "browsers/PatternBrowsers.h"
#include "model/IStringConverter.h"
#include "model/ParamInfo.h"
#include "pageframework/AMSSourceMask.h"

namespace {

using druve_test::BrowserTest;

// Section kinds, passed as the kind argument wherever a parameter is looked up. The 6 handed to
// OnModeChange further down is a synthesizer mode, a different number space from kGlobal.
constexpr int kProgramEdit = 3, kGlobal = 6, kDrumKit = 9;
constexpr int kArpPattern = 0x6200; // 0..1032
constexpr int kResolution = 0x6201;
constexpr int kKnob = 0x0C00; // 0..127
constexpr int kCurrentKit = 0x0000;

// Counts the calls of FillList while the base class still fills the list, so the browser behaves
// as usual. It works because the browser reaches FillList through a virtual call.
class CountingParamBrowser : public ParamBrowser {
public:
    using ParamBrowser::ParamBrowser;
    void FillList() override {
        ++fills;
        ParamBrowser::FillList();
    }
    int fills = 0;
};

class ValueBrowserTest : public BrowserTest {
protected:
    // Returns an empty text both for an unknown parameter and for one without a converter, so the
    // caller has to check the lookup itself.
    std::string ConverterText(int kind, int id, int v) {
        ParamInfo info{};
        CHfcUiLock ui;
        if (!browser->GetParamInfo(info, kind, id) || !info.converter)
            return "";
        // The text is copied into the returned string before the lock is released at the end of
        // the scope.
        return info.converter->ToString(v).c_str();
    }
    // Checks the open browser against the parameter's own range and converter: entry i must hold
    // minimum + i. A browser must be open. A failed ASSERT leaves this helper alone; the calling
    // test goes on.
    void ExpectEveryValueInOrder(int kind, int id, bool colonAsBlanks) {
        ParamInfo info{};
        {
            // The lock ends with the lookup; ConverterText takes its own for every entry.
            CHfcUiLock ui;
            ASSERT_TRUE(browser->GetParamInfo(info, kind, id));
        }
        // Both ends of the range count, hence the + 1: 0..1032 gives 1033 entries.
        ASSERT_EQ(Count(), info.maximum - info.minimum + 1);
        for (int i = 0; i < Count(); ++i) {
            const int v = info.minimum + i;
            EXPECT_EQ(browser->GetList()->GetItem(i)->itemData, v);
            const std::string text = ConverterText(kind, id, v);
            EXPECT_EQ(Text(i), colonAsBlanks ? ListBrowserFrame::ColonAsBlanks(text) : text);
        }
    }
};

TEST(ColonRule, FirstColonOnly) {
    EXPECT_EQ(ListBrowserFrame::ColonAsBlanks("0001:Piano"), "0001  Piano");
    EXPECT_EQ(ListBrowserFrame::ColonAsBlanks("a:b:c"), "a  b:c");
    EXPECT_EQ(ListBrowserFrame::ColonAsBlanks("no colon"), "no colon");
    EXPECT_EQ(ListBrowserFrame::ColonAsBlanks(""), "");
}

TEST_F(ValueBrowserTest, PatternBrowsersListEveryValue) {
    ASSERT_NE(
        OpenBrowser<ArpeggioPatternBrowser>(false, kGlobal, kArpPattern, "Load Arpeggio Pattern"),
        nullptr);
    // A fixed number, because the helper takes its expected count from the same parameter info
    // that the browser reads.
    EXPECT_EQ(Count(), 1033);
    ExpectEveryValueInOrder(kGlobal, kArpPattern, true);
    EXPECT_EQ(browser->GetRowCount(), 25);

    // The browser accepts any section and id, so a knob with 128 values serves as its list here.
    ASSERT_NE(OpenBrowser<DrumPatternBrowser>(false, kProgramEdit, kKnob, "Select Drum Pattern"),
              nullptr);
    ExpectEveryValueInOrder(kProgramEdit, kKnob, true);
    EXPECT_EQ(browser->GetBrowseType(), 2);

    // A parameter the section does not know: an empty list.
    ASSERT_NE(OpenBrowser<DrumPatternBrowser>(false, kGlobal, 0x7FFF00, "Select Drum Pattern"),
              nullptr);
    // Opening still succeeds for the unknown id; the missing parameter shows up only as a list
    // without entries.
    EXPECT_EQ(Count(), 0);
}

TEST_F(ValueBrowserTest, DrumKitBrowseIsUndoneOnlyInGlobalMode) {
    auto* b = OpenBrowser<DrumKitBrowser>(false, kDrumKit, kCurrentKit, "Select Drum Kit");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetBrowseType(), 3);
    ExpectEveryValueInOrder(kDrumKit, kCurrentKit, true);
    const int before = b->GetInitialValue();
    ASSERT_GE(before, 0);
    // The choice must differ from the present value, or the checks after Escape could not tell a
    // kept choice from a restored one.
    const int other = before == 3 ? 4 : 3;
    // Outside global mode the browse is refused: the choice is final.
    ClickEntry(other);
    EXPECT_FALSE(Browsing());
    EXPECT_EQ(Value(kDrumKit, kCurrentKit), other);
    Key(VK_ESCAPE);
    EXPECT_FALSE(b->IsModal());
    EXPECT_EQ(Value(kDrumKit, kCurrentKit), other);

    // The instrument reports global mode.
    host.synth->OnModeChange(host.link, 6);
    host.Pump();
    // The second half depends on this mode, so the test stops here if the report has not arrived.
    ASSERT_EQ(host.Synth()->GetSynthMode(), 6);
    // The kit being edited, as the Drum Kit page chooses it.
    W35807::IGlobalArraySection* kits = host.Synth()->GetDrumKitSection();
    GlobalArraySelection selection{};
    {
        CHfcUiLock ui;
        // Kit 2 becomes the value that Escape must bring back; the entry clicked below is 5, so
        // the two cannot be confused.
        kits->Select(&selection, 2, 0);
    }
    b = OpenBrowser<DrumKitBrowser>(false, kDrumKit, kCurrentKit, "Select Drum Kit");
    ASSERT_NE(b, nullptr);
    ClickEntry(5);
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(Value(kDrumKit, kCurrentKit), 5);
    Key(VK_ESCAPE);
    EXPECT_FALSE(Browsing());
    EXPECT_EQ(Value(kDrumKit, kCurrentKit), 2); // the saved kit is back
}

TEST_F(ValueBrowserTest, ParameterBrowsersAndTheirBrowseTypes) {
    struct Case {
        int kind, id, browseType;
    };
    ASSERT_NE(OpenBrowser<ParamBrowser>(true, kProgramEdit, kKnob, "Select Parameter"), nullptr);
    EXPECT_EQ(browser->GetBrowseType(), 2);
    EXPECT_EQ(browser->GetRowCount(), 25);
    ExpectEveryValueInOrder(kProgramEdit, kKnob, false);
    // This browser takes no section kind from its caller; the check below shows that it supplies
    // kGlobal itself.
    ASSERT_NE(OpenBrowser<GlobalParamBrowser>(true, kResolution, "Global Parameter"), nullptr);
    EXPECT_EQ(browser->GetSectionKind(), kGlobal);
    EXPECT_EQ(browser->GetBrowseType(), 0);
    ExpectEveryValueInOrder(kGlobal, kResolution, false);
    ASSERT_NE(OpenBrowser<GlobalArpParamBrowser>(true, kArpPattern, "User Arpeggio Parameter"),
              nullptr);
    EXPECT_EQ(browser->GetSectionKind(), kGlobal);
    EXPECT_EQ(browser->GetBrowseType(), 4);
    ExpectEveryValueInOrder(kGlobal, kArpPattern, false);
    ASSERT_NE(
        OpenBrowser<ParamBrowserForAMSSource>(true, kProgramEdit, 0x1101, "Select AMS Source"),
        nullptr);
    EXPECT_EQ(browser->GetBrowseType(), 2);
}

TEST_F(ValueBrowserTest, GlobalParameterChosenThenCancelledKeepsTheChoice) {
    auto* b = OpenBrowser<GlobalParamBrowser>(true, kResolution, "Global Parameter");
    ASSERT_NE(b, nullptr);
    // Entries 1 and 2 must both exist, since the test clicks whichever of them is not the current
    // value. It compares the value with the entry number, so it relies on a minimum of 0.
    ASSERT_GT(Count(), 2);
    const int before = b->GetInitialValue();
    const int other = before == 1 ? 2 : 1;
    ClickEntry(other);
    EXPECT_FALSE(Browsing()); // no browse for global settings
    Click(49 + 5, 385 + 5);   // Cancel
    EXPECT_FALSE(b->IsModal());
    EXPECT_EQ(Value(kGlobal, kResolution), other);
}

TEST_F(ValueBrowserTest, AMSSourcesTheParameterCannotTakeAreGreyed) {
    // The first modulation-source parameter that has a mask with a gap.
    const AMSSourceMaskEntry* entry = nullptr;
    // Any flag other than 1 counts as a gap. The inner loop stops at the first one, and the outer
    // loop ends with that entry.
    for (const AMSSourceMaskEntry& e : AMSSourceMaskTable) {
        for (int v = 0; v < kAMSSourceCount && !entry; ++v)
            if (e.flags[v] != 1)
                entry = &e;
        if (entry)
            break;
    }
    ASSERT_NE(entry, nullptr);
    auto* b = OpenBrowser<ParamBrowserForAMSSource>(true, kProgramEdit, entry->paramId,
                                                    "Select AMS Source");
    ASSERT_NE(b, nullptr);
    ASSERT_GT(Count(), 0);
    // Remembers the first greyed row that is in view, because a row has to be visible to be
    // clicked; -1 means none was found.
    int greyed = -1;
    for (int i = 0; i < Count(); ++i) {
        CHfcListItem* item = b->GetList()->GetItem(i);
        // Testing i first keeps flags from being read past index 50; rows beyond that are expected
        // to be greyed.
        const bool available = i <= 50 && entry->flags[i] == 1; // minimum 0
        EXPECT_EQ(item->enabled, available) << i;
        // Greyed rows carry 0, the same data as the row for value 0, so enabled is what tells them
        // apart.
        EXPECT_EQ(item->itemData, available ? i : 0) << i;
        if (!available && greyed == -1 && i > b->GetList()->GetFirstLine() &&
            !b->GetList()->IsOutOfView(i))
            greyed = i;
    }
    EXPECT_FALSE(host.Screenshot("druve_param_browser").empty());
    // Clicking a greyed row must not start a browse. The step is left out when no such row is in
    // view.
    if (greyed != -1) {
        ClickEntry(greyed);
        EXPECT_FALSE(Browsing());
    }

    // A parameter without a mask: every value can be chosen.
    ASSERT_EQ(FindAMSSourceMask(kProgramEdit, kKnob), nullptr);
    ASSERT_NE(OpenBrowser<ParamBrowserForAMSSource>(true, kProgramEdit, kKnob, "Select AMS Source"),
              nullptr);
    for (int i = 0; i < Count(); ++i)
        EXPECT_TRUE(browser->GetList()->GetItem(i)->enabled) << i;
}

TEST_F(ValueBrowserTest, NoRefillWhileOpen) {
    auto* b = OpenBrowser<CountingParamBrowser>(true, kProgramEdit, kKnob, "Select Parameter");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->fills, 1);
    ClickEntry(4);
    // The ticks give a delayed refill the chance to show up in the count after the value has
    // changed.
    host.Tick(3);
    EXPECT_EQ(b->fills, 1);
}

} // namespace
