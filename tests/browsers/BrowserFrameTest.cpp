// The list browser frame on the page test host with the real synthesizer
// and the simulated instrument: layout, initial selection and scroll range,
// the wheel, the preview protocol (first selection begins the browse, Cancel
// restores), OK, Escape, closing, disabled entries and the refill.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BrowserTestHost.h"
#include "browsers/ParamBrowserBase.h"
#include "browsers/RedBrowserBase.h"
#include "hfc/CHfcCtrlSwitch.h"

namespace {

using druve_test::BrowserTest;

// The sound section kind whose parameter the tests preset, preview and read back.
constexpr int kProgramEdit = 3;
constexpr int kParam = 0x0C00; // 0..127

// A red browser listing "entry n" with id n for n < count.
class CountBrowser : public RedBrowserBase {
public:
    // Each entry's id equals its index, so Selected() gives the row number, and a parameter value
    // of 7 selects the row "entry 7".
    CountBrowser(W35807::IRemoteSynth* synth, int kind, int id, int count, bool filter,
                 std::set<int> disabled = {})
        : RedBrowserBase(synth, kind, id, "Test", filter, false), count_(count),
          disabled_(std::move(disabled)) {}
    // Runs on opening and again on each refill, so it empties the list first. The scroll range
    // depends on the number of entries and is therefore reset last.
    void FillList() override {
        ++fills;
        GetList()->RemoveAllItems();
        for (int i = 0; i < count_; ++i)
            AddEntry("entry " + std::to_string(i), i, disabled_.count(i) == 0);
        ResetScrollRange();
    }
    // Counts the calls so that a test can tell one cancel from two.
    void OnCancelled() override { ++cancelled; }
    int fills = 0;
    int cancelled = 0;

private:
    int count_;
    // Ids that are listed but passed to AddEntry as not enabled.
    std::set<int> disabled_;
};

class BrowserFrameTest : public BrowserTest {
protected:
    // A failed assertion in SetUp keeps the test body from running, so no test goes on in another
    // mode.
    void SetUp() override {
        BrowserTest::SetUp();
        ASSERT_EQ(host.Synth()->GetMode(), 2);
    }
    // Sets the parameter (sent) and starts the record of what goes out afresh.
    void Preset(int value) {
        {
            // The lock covers only the access to the section and is released before the record is
            // cleared.
            CHfcUiLock ui;
            W35807::ISection* section = nullptr;
            host.Synth()->GetSoundSection(kProgramEdit)->FindSubSection(kParam, &section);
            ASSERT_NE(section, nullptr);
            section->SetValue(kParam, value);
        }
        // Without this the preset itself would be in the record, and SentValue could find it
        // without a click having sent anything.
        host.ClearSent();
    }
    // The parameter is set first because the browser takes its initial selection from it. That
    // happens before OpenBrowser closes the previous browser, whose closing undoes a running
    // preview, so a test must end the preview before it opens again. The preset goes to
    // kProgramEdit whatever kind is passed.
    CountBrowser* Open(int count, int initial, bool filter = false, std::set<int> disabled = {},
                       int kind = kProgramEdit) {
        Preset(initial);
        return OpenBrowser<CountBrowser>(false, kind, kParam, count, filter, disabled);
    }
    // Looks through the whole record, so the value counts even if others were sent after it.
    bool SentValue(int value) {
        for (const auto& c : host.Sent())
            if (c.id == kParam && c.value == value)
                return true;
        return false;
    }
};

TEST_F(BrowserFrameTest, LayoutWithAndWithoutFilterRow) {
    struct Case {
        bool filter;
        int listY, listHeight, rows;
    };
    // Rows are 14 high: 350 / 14 gives 25 and 322 / 14 gives 23. The filter row moves the list
    // down by 30 and costs it two rows, and both lists end above the switches at 385.
    for (const Case& c : {Case{false, 21, 350, 25}, Case{true, 51, 322, 23}}) {
        CountBrowser* b = Open(40, 0, c.filter);
        ASSERT_NE(b, nullptr);
        const HfcRect& list = b->GetList()->GetRect();
        EXPECT_EQ(b->GetList()->GetId(), 2);
        EXPECT_EQ(list.left, 12);
        EXPECT_EQ(list.top, c.listY);
        EXPECT_EQ(list.Height(), c.listHeight);
        EXPECT_EQ(b->GetRowCount(), c.rows);
        EXPECT_EQ(b->GetScrollBar()->GetId(), 3);
        EXPECT_EQ(b->GetScrollBar()->GetRect().left, 213);
        EXPECT_EQ(b->GetScrollBar()->GetRect().top, c.listY);
        EXPECT_EQ(b->GetScrollBar()->GetPageSize(), c.rows);
        EXPECT_EQ(b->GetOkSwitch()->GetId(), 0);
        EXPECT_EQ(b->GetOkSwitch()->GetRect().left, 140);
        EXPECT_EQ(b->GetOkSwitch()->GetRect().top, 385);
        EXPECT_EQ(b->GetCancelSwitch()->GetId(), 1);
        EXPECT_EQ(b->GetCancelSwitch()->GetRect().left, 49);
        EXPECT_TRUE(b->GetCancelSwitch()->IsVisible());
        // Creating, showing and the first tick together fill the list just once.
        EXPECT_EQ(b->fills, 1);
        EXPECT_FALSE(Browsing()); // opening starts no preview
    }
    EXPECT_FALSE(host.Screenshot("druve_browser_frame").empty());
}

TEST_F(BrowserFrameTest, CancelSwitchHiddenInFavoriteMode) {
    // Kind 8 is the favorite section; only the browser's kind differs from the other tests.
    CountBrowser* b = Open(10, 0, false, {}, 8);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->GetCancelSwitch()->IsVisible());
}

TEST_F(BrowserFrameTest, InitialSelectionAndScrollRange) {
    struct Case {
        int count, initial;
        bool filter;
        int maximum, firstLine, selected;
    };
    // The maximum is entries less rows, 100 - 25 = 75, and not below 0. The first line puts the
    // selection at its place in the view, 50 - 9 = 41 or 50 - 7 = 43 with the filter row, limited
    // to the range: 90 - 9 = 81 becomes 75.
    const Case cases[] = {
        {10, 3, false, 0, 0, 3},      // fewer entries than rows
        {100, 50, false, 75, 41, 50}, // tenth visible line of 25
        {100, 50, true, 77, 43, 50},  // eighth visible line of 23
        {100, 90, false, 75, 75, 90}, // among the last 15: last entry at the bottom
        {100, 0, false, 75, 0, 0},
        {20, 127, false, 0, 0, -1}, // not listed: nothing selected, at the top
    };
    for (const Case& c : cases) {
        CountBrowser* b = Open(c.count, c.initial, c.filter);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetScrollBar()->GetMax(), c.maximum) << c.count << " " << c.initial;
        EXPECT_EQ(b->GetList()->GetFirstLine(), c.firstLine) << c.count << " " << c.initial;
        // The list and the scroll bar hold the position separately and have to agree.
        EXPECT_EQ(b->GetScrollBar()->GetValue(), c.firstLine);
        EXPECT_EQ(Selected(), c.selected);
    }
}

TEST_F(BrowserFrameTest, WheelMovesThreeLinesWithinTheRange) {
    CountBrowser* b = Open(40, 0);
    ASSERT_NE(b, nullptr);
    Wheel(-1); // towards the user: down
    EXPECT_EQ(b->GetList()->GetFirstLine(), 3);
    EXPECT_EQ(b->GetScrollBar()->GetValue(), 3);
    // These take the list through 6, 9, 12 and 15; the last would reach 18 and is held at 15.
    Wheel(-1);
    Wheel(-1);
    Wheel(-1);
    Wheel(-1);
    Wheel(-1); // clamped at 40 - 25
    EXPECT_EQ(b->GetList()->GetFirstLine(), 15);
    Wheel(1);
    EXPECT_EQ(b->GetList()->GetFirstLine(), 12);

    // With 10 entries in 25 rows the range is empty, so the wheel has nowhere to go. Opening this
    // browser deletes the one behind b.
    CountBrowser* small = Open(10, 0);
    ASSERT_NE(small, nullptr);
    Wheel(-1);
    EXPECT_EQ(small->GetList()->GetFirstLine(), 0);
}

TEST_F(BrowserFrameTest, FirstSelectionBeginsTheBrowseAndCancelRestoresOnce) {
    CountBrowser* b = Open(60, 5);
    ASSERT_NE(b, nullptr);
    // ClickEntry works out the point from the first visible line, so the entry must be in view.
    // Here the list starts at 0 and entry 7 is clicked at 21 + 7 * 14 + 7 = 126.
    ClickEntry(7);
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(Selected(), 7);
    EXPECT_EQ(Value(kProgramEdit, kParam), 7);
    EXPECT_TRUE(SentValue(7));
    ClickEntry(9); // only the value changes
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(Value(kProgramEdit, kParam), 9);
    EXPECT_TRUE(SentValue(9));

    // Five pixels inside the switch's top left corner, in browser coordinates.
    Click(49 + 5, 385 + 5); // Cancel
    EXPECT_TRUE(b->IsCancelRequested());
    EXPECT_FALSE(Browsing());
    // The value is 5 and not 7: the second selection did not replace the state kept by the first.
    EXPECT_EQ(Value(kProgramEdit, kParam), 5); // the state before the first selection
    EXPECT_EQ(b->cancelled, 1);
    EXPECT_FALSE(b->IsModal());
    // Deletes the browser, so from here on only the synthesizer can be asked.
    Close(); // a requested Cancel is not run again
    EXPECT_FALSE(Browsing());
}

TEST_F(BrowserFrameTest, OkKeepsTheChoiceAndNeedsASelection) {
    // The ids run from 0 to 59, so 127 matches no entry.
    CountBrowser* b = Open(60, 127); // nothing selected
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->GetOkSwitch()->IsEnabled());
    Click(140 + 5, 385 + 5);
    // The request is noted even though nothing is selected, so IsOkRequested alone does not mean
    // that the browser has closed.
    EXPECT_TRUE(b->IsOkRequested());
    EXPECT_TRUE(b->IsModal()); // stays open
    ClickEntry(4);
    Click(140 + 5, 385 + 5);
    EXPECT_FALSE(b->IsModal());
    EXPECT_FALSE(Browsing());
    EXPECT_EQ(Value(kProgramEdit, kParam), 4);
    // Closing after OK must not restore the old value, unlike closing with the preview still
    // running.
    Close();
    EXPECT_EQ(Value(kProgramEdit, kParam), 4);
}

TEST_F(BrowserFrameTest, DoubleClickAndEnterPreviewAndAccept) {
    CountBrowser* b = Open(60, 1);
    ASSERT_NE(b, nullptr);
    // Two clicks with the clock moved on by only 50 between them. The entry is both previewed and
    // accepted, with no click on OK.
    ClickEntry(12, true);
    EXPECT_EQ(Value(kProgramEdit, kParam), 12);
    EXPECT_TRUE(b->IsOkRequested());
    EXPECT_FALSE(b->IsModal());
    EXPECT_FALSE(Browsing());

    b = Open(60, 1);
    ASSERT_NE(b, nullptr);
    ClickEntry(2); // the list takes the keyboard
    // Moves from entry 2 to 3 and previews it just as a click would.
    Key(VK_DOWN);
    EXPECT_EQ(Value(kProgramEdit, kParam), 3);
    Key(VK_RETURN);
    EXPECT_FALSE(b->IsModal());
    EXPECT_FALSE(Browsing());
    EXPECT_EQ(Value(kProgramEdit, kParam), 3);
}

TEST_F(BrowserFrameTest, DisabledEntryDoesNothing) {
    CountBrowser* b = Open(30, 0, false, {6});
    ASSERT_NE(b, nullptr);
    // A single and a double click are both tried, since they would select and accept. The
    // selection stays on the preset entry 0.
    ClickEntry(6);
    ClickEntry(6, true);
    EXPECT_FALSE(Browsing());
    EXPECT_EQ(Selected(), 0);
    EXPECT_TRUE(b->IsModal());
    EXPECT_EQ(Value(kProgramEdit, kParam), 0);
}

TEST_F(BrowserFrameTest, EscapeCancelsBeforeAndAfterTheListHasTheKeyboard) {
    CountBrowser* b = Open(30, 2);
    ASSERT_NE(b, nullptr);
    // No entry has been clicked yet, so the list does not have the keyboard.
    Key(VK_ESCAPE); // the page's key listener
    EXPECT_TRUE(b->IsCancelRequested());
    EXPECT_FALSE(b->IsModal());

    b = Open(30, 2);
    ASSERT_NE(b, nullptr);
    ClickEntry(8);
    EXPECT_TRUE(Browsing());
    Key(VK_ESCAPE); // the list's key focus
    EXPECT_TRUE(b->IsCancelRequested());
    EXPECT_FALSE(Browsing());
    EXPECT_EQ(Value(kProgramEdit, kParam), 2);
}

TEST_F(BrowserFrameTest, ClosingWithoutOkOrCancelUndoesThePreview) {
    CountBrowser* b = Open(30, 2);
    ASSERT_NE(b, nullptr);
    ClickEntry(11);
    EXPECT_EQ(Value(kProgramEdit, kParam), 11);
    // Neither OK nor Cancel was requested, so destroying the browser has to end the preview and
    // bring back 2.
    Close();
    EXPECT_FALSE(Browsing());
    EXPECT_EQ(Value(kProgramEdit, kParam), 2);
}

TEST_F(BrowserFrameTest, RefillAtIdleKeepsTheSelection) {
    CountBrowser* b = Open(60, 40);
    ASSERT_NE(b, nullptr);
    ClickEntry(41);
    b->RequestRefill();
    EXPECT_EQ(b->fills, 1); // not at once
    host.Tick();
    EXPECT_EQ(b->fills, 2);
    // FillList removed every item, so the selection had to be made again on the new ones.
    EXPECT_EQ(Selected(), 41);
    EXPECT_FALSE(b->GetList()->IsOutOfView(41));
    EXPECT_EQ(b->GetScrollBar()->GetValue(), b->GetList()->GetFirstLine());
    EXPECT_TRUE(Browsing()); // the preview is not touched
}

} // namespace
