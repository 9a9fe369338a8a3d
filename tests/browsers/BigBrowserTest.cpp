// The big sound browser against the recording synthesizer: filters and the
// list, preview, Cancel and OK, the new-song question in sequencer mode, the
// pacing of selections and the shared state's reaction to notifications.
#include "DialogTestHost.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "browsers/BigBlueBrowserLayer.h"
#include "browsers/BlueBrowserData.h"
#include "controls/CZOVCtrlList.h"
#include "controls/CZOVCtrlScrollBar.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcCtrlTextSwitch.h"
#include "hfc/CHfcListItem.h"
#include "model/SoundReferences.h"
#include "pageframework/IModalHost.h"

namespace druve_test {
namespace {

// Notes each requested sound in order and then lets the base class carry out the selection, so
// tests can check both how many requests went out and what became current.
class SelectRecordingSynth : public RecordingSynth {
public:
    SoundRef* SelectSound(SoundRef* out, const SoundRef* sound) override {
        // A null request is passed on but leaves no entry, as there is no sound to copy.
        if (sound)
            selects.push_back(*sound);
        return RecordingSynth::SelectSound(out, sound);
    }
    std::vector<SoundRef> selects;
};

// Holds the close flag as a plain member, so a test can make the host look closed while the page
// itself stays open.
class FlagHost : public IModalHost {
public:
    void SetCloseFlag(bool close) override { flag = close; }
    bool GetCloseFlag() const override { return flag; }
    bool flag = false;
};

// Replaces the base fixture's synthesizer and runs the shared state on a clock that tests advance
// by hand. At most one page is open at a time, and tests reopen it to check what survives a close.
class BigBrowserTest : public DialogTest {
protected:
    static constexpr int kBigX = 3, kBigY = 100, kBigWidth = 816, kBigHeight = 417;

    void SetUp() override {
        DialogTest::SetUp();
        // The fixture's synthesizer with selections recorded.
        synth.reset();
        // Only synth owns the object; recorder is a second pointer to it, kept to reach the list
        // of selections, and must not be deleted.
        recorder = new SelectRecordingSynth();
        synth.reset(recorder);
        host.Pump();
        {
            CHfcUiLock ui;
            // Done on the new synthesizer before a page opens, because the tests filter by
            // category.
            synth->ArrangeCategories();
        }
        data = std::make_unique<BlueBrowserData>(synth.get(), [this] { return now.load(); });
        synth->AddSink(data.get());
    }
    // The shared state keeps a pointer to the synthesizer, so the page and then the state must be
    // gone before the base fixture is torn down.
    void TearDown() override {
        CloseBrowser();
        synth->RemoveSink(data.get());
        data.reset();
        DialogTest::TearDown();
    }

    BigBlueBrowserLayer* OpenBrowser(int requestedCategory) {
        // Called before the lock is taken, so that the message pump at its end runs without this
        // function holding the lock.
        CloseBrowser();
        CHfcUiLock ui;
        // Set before the page is built, since it decides which category the page opens on; the
        // filter that results is found in categoryFilter.
        data->requestedCategory = requestedCategory;
        auto* b = new BigBlueBrowserLayer(synth.get(), data.get(), "");
        if (ImageCache* cache = GetImageCache())
            b->SetBackgroundImage(cache->GetImage("Background_BlueBrowser_Large"));
        if (!b->Create(kBigX, kBigY, kBigWidth, kBigHeight, host.Window())) {
            // No view was added yet and browser is still null, so deleting the page is all the
            // cleanup needed.
            delete b;
            return nullptr;
        }
        data->AddView(b);
        b->SetModalHost(&modalHost);
        b->Show(false);
        b->SetDirty(true);
        b->Activate();
        browser = b;
        host.Tick();
        return b;
    }
    void CloseBrowser() {
        if (!browser)
            return;
        {
            CHfcUiLock ui;
            browser->Destroy();
            delete browser;
            browser = nullptr;
            data->ClearViews();
        }
        // Pumped after the lock is released, when the page is already deleted and no longer a
        // view.
        host.Pump();
    }
    // The root screen's idle step for the shared state, then the page's.
    void Idle() {
        host.Pump();
        {
            CHfcUiLock ui;
            data->ProcessEvents();
        }
        // Runs after ProcessEvents, so the page's own step sees what the shared state has just
        // changed.
        host.Tick();
    }
    void ClickAt(int x, int y) {
        Win32Test::AdvanceClock(2000);
        Win32Test::Click(host.Hwnd(), kBigX + x, kBigY + y);
        host.Pump();
    }
    // Clicks a visible list entry by item index.
    void ClickEntry(int index) {
        CZOVCtrlList* list = browser->GetList();
        HfcPoint p{};
        const int cell = list->ItemToCell(index);
        // A negative cell means the entry is not in view. The assertion leaves only this helper,
        // so the test goes on, though marked as failed.
        ASSERT_GE(cell, 0);
        list->GetCellOriginByCell(p, cell);
        ClickAt(p.x + 30, p.y + 5);
    }
    void ClickSwitch(CHfcControl* c) {
        ASSERT_NE(c, nullptr);
        ClickAt(c->GetRect().left + 30, c->GetRect().top + 8);
    }
    int Count() { return browser->GetList()->GetCount(); }
    int ItemId(int index) { return browser->GetList()->GetItem(index)->itemData; }
    int SelectedId() {
        CHfcListItem* item = browser->GetList()->GetSelectedItem();
        // An id is never negative for a bank and number, so -1 can mean that nothing is marked.
        return item ? item->itemData : -1;
    }
    std::string Text(int id) { return browser->GetInfoText(id)->GetText(); }
    SoundRef Current() {
        SoundRef r = kNoSoundRef;
        synth->GetCurrentSound(&r);
        return r;
    }
    static SoundRef RefOf(int id) {
        // Splits an item id into bank and number: 258 gives bank 1, number 2.
        return SoundRef{static_cast<std::uint8_t>(id / 256), static_cast<std::uint8_t>(id % 256)};
    }

    SelectRecordingSynth* recorder = nullptr;
    std::unique_ptr<BlueBrowserData> data;
    BigBlueBrowserLayer* browser = nullptr;
    FlagHost modalHost;
    // Starts well above zero and moves only when a test adds to it, so the pacing of selections
    // does not depend on how fast the test runs.
    std::atomic<std::uint32_t> now{100000};
};

TEST_F(BigBrowserTest, ListsByColumnsWithScrollRangeAndNumbering) {
    synth->forcedMode = 2;
    synth->forcedSynthMode = 2;
    // Category 3 holds exactly 100 programs: 5 columns of 23, 3 visible.
    ASSERT_NE(OpenBrowser(3), nullptr);
    EXPECT_EQ(data->categoryFilter, 3);
    ASSERT_EQ(Count(), 100);
    // The 5 columns less the 3 in view leave 2 steps to scroll.
    EXPECT_EQ(browser->GetScrollBar()->GetMax(), 2);
    EXPECT_EQ(browser->GetCategorySwitch(3)->GetValue(), 1);
    EXPECT_EQ(browser->GetCategorySwitch(12)->GetValue(), 0);
    // One category numbers its entries by their position in it.
    char text[300] = {};
    browser->GetList()->GetItem(0)->GetText(text, sizeof text);
    EXPECT_EQ(std::string(text).substr(0, 4), "000 ");

    // "ALL" lists every program (bank U last), numbered by bank and number.
    ClickSwitch(browser->GetCategorySwitch(12));
    EXPECT_EQ(data->categoryFilter, -1);
    // The click only asks for a new list; the entries are replaced in the idle step that follows,
    // so counting before it would see the old ones.
    EXPECT_TRUE(browser->IsRefillRequested());
    Idle();
    EXPECT_GT(Count(), 1000);
    browser->GetList()->GetItem(0)->GetText(text, sizeof text);
    EXPECT_EQ(std::string(text).substr(0, 4), "A000");
    // The high part of the id is the bank, and bank U has index 4.
    EXPECT_EQ(ItemId(Count() - 1) / 256, 4);
    // Sub-categories divide one category, so with all of them listed there is nothing to choose
    // from.
    EXPECT_FALSE(browser->GetSubCategorySwitch(1)->IsEnabled());
}

// The chosen category and sub-category are drawn lit and the others not;
// the switches' black captions stand out from their faces in both looks.
TEST_F(BigBrowserTest, ChosenFiltersAreDrawnOnAndTheirCaptionsAreReadable) {
    synth->forcedMode = 2;
    synth->forcedSynthMode = 2;
    ASSERT_NE(OpenBrowser(3), nullptr);
    host.Tick();
    // Reads a pixel relative to a control's corner; the control's place is in page coordinates, so
    // the page's own offset in the window is added.
    auto at = [&](CHfcControl* c, int dx, int dy) {
        return Win32Test::PixelAt(host.Hwnd(), kBigX + c->GetRect().left + dx,
                                  kBigY + c->GetRect().top + dy);
    };
    // Sampled near the left edge, where the result is meant to be the switch's face and not its
    // caption.
    auto face = [&](CHfcControl* c) { return at(c, 3, 8); };
    // A weighted brightness from 0 to 255, with red, green and blue counting 3, 6 and 1 parts of
    // ten: 0xF0F0F0 gives 240, pure red gives 76.
    auto lum = [](std::uint32_t p) {
        return ((p >> 16 & 0xFF) * 3 + (p >> 8 & 0xFF) * 6 + (p & 0xFF)) / 10;
    };
    // Caption ink against the face: the darkest pixel of the switch's middle
    // rows is far darker than its face.
    auto contrast = [&](CHfcControl* c) {
        int darkest = 255;
        for (int y = 4; y < 13; ++y)
            for (int x = 3; x < c->GetRect().Width() - 3; ++x)
                darkest = std::min(darkest, static_cast<int>(lum(at(c, x, y))));
        // The result is how much darker the darkest ink is than the face; a caption that was
        // missing or as light as the face would give about 0.
        return static_cast<int>(lum(face(c))) - darkest;
    };
    CHfcControl* chosen = browser->GetCategorySwitch(3);
    CHfcControl* other = browser->GetCategorySwitch(4);
    CHfcControl* all = browser->GetCategorySwitch(12);
    ASSERT_TRUE(chosen && other && all);
    // Kept as colors for the rest of the test, so the look is compared between switches and no
    // fixed color is expected.
    const std::uint32_t on = face(chosen), off = face(other);
    EXPECT_NE(on, off);
    EXPECT_EQ(face(all), off);
    EXPECT_GT(contrast(chosen), 100);
    EXPECT_GT(contrast(other), 100);
    CHfcControl* subAll = browser->GetSubCategorySwitch(0);
    ASSERT_NE(subAll, nullptr);
    // No sub-category has been chosen, so the first switch of that row is the lit one.
    EXPECT_EQ(face(subAll), on);
    EXPECT_FALSE(host.Screenshot("druve_big_browser_category").empty());

    // Another choice moves the lit look.
    ClickSwitch(all);
    Idle();
    EXPECT_EQ(face(all), on);
    EXPECT_EQ(face(chosen), off);
}

TEST_F(BigBrowserTest, OpeningOnTheCurrentSoundsCategoryMarksItAndStartsTheBrowse) {
    synth->forcedMode = 2;
    synth->forcedSynthMode = 2;
    // A002 stands in category 2.
    {
        CHfcUiLock ui;
        SoundRef out{}, a002{0, 2};
        synth->SelectSound(&out, &a002);
    }
    host.Pump();
    const SoundRef current = Current();
    // The checks below depend on this sound being current, so the test stops here if the selection
    // did not take.
    ASSERT_EQ(current, (SoundRef{0, 2}));
    const int category = GetCurrentSoundCategory(synth.get(), 2);
    ASSERT_EQ(category, 2);
    ASSERT_NE(OpenBrowser(category), nullptr);
    // The current sound is in the category shown, so its entry is marked without a click and the
    // browse begins on opening.
    EXPECT_EQ(SelectedId(), BigBlueBrowserLayer::ItemIdOf(current));
    EXPECT_TRUE(synth->IsBrowsing());
    EXPECT_TRUE(browser->GetOkSwitch()->IsEnabled());
    EXPECT_NE(Text(1007), "UNSELECTED");
    EXPECT_EQ(Text(1009), GetCategoryName(synth.get(), 2, category));

    // Another category: nothing marked, OK disabled, no browse.
    CloseBrowser();
    // Closing the page is enough to end the browse, with neither OK nor Cancel pressed.
    EXPECT_FALSE(synth->IsBrowsing());
    // Emptied so that the last check proves that opening on another category selects nothing.
    recorder->selects.clear();
    // The remainder keeps the category between 0 and 10; here 2 becomes 3.
    ASSERT_NE(OpenBrowser((category + 1) % 11), nullptr);
    EXPECT_EQ(SelectedId(), -1);
    EXPECT_FALSE(browser->GetOkSwitch()->IsEnabled());
    EXPECT_EQ(Text(1007), "UNSELECTED");
    EXPECT_EQ(Text(1009), "-----");
    EXPECT_FALSE(synth->IsBrowsing());
    EXPECT_TRUE(recorder->selects.empty());
}

TEST_F(BigBrowserTest, PreviewCancelRestoresAndOkKeeps) {
    synth->forcedMode = 2;
    synth->forcedSynthMode = 2;
    const SoundRef before = Current();
    ASSERT_NE(OpenBrowser(5), nullptr);
    ASSERT_GT(Count(), 3);
    ClickEntry(2);
    EXPECT_TRUE(synth->IsBrowsing());
    EXPECT_EQ(data->selection, RefOf(ItemId(2)));
    // The clicked sound is already current during the preview, which is why Cancel has something
    // to bring back.
    EXPECT_EQ(Current(), RefOf(ItemId(2)));
    EXPECT_EQ(SelectedId(), ItemId(2));
    EXPECT_TRUE(browser->GetOkSwitch()->IsEnabled());
    ClickSwitch(browser->GetCancelSwitch());
    EXPECT_FALSE(synth->IsBrowsing());
    EXPECT_EQ(Current(), before);
    EXPECT_FALSE(browser->IsModal());

    ASSERT_NE(OpenBrowser(5), nullptr);
    ClickEntry(1);
    // Longer than the pacing interval, so the second click is sent at once instead of being kept
    // for later.
    now += 500;
    ClickEntry(3);
    // Taken from the list before OK, because OK resets the shared selection.
    const SoundRef chosen = RefOf(ItemId(3));
    ClickSwitch(browser->GetOkSwitch());
    EXPECT_FALSE(synth->IsBrowsing());
    EXPECT_FALSE(browser->IsModal());
    EXPECT_EQ(data->selection, kNoSoundRef);
    // Time and an idle step are let pass after OK, so a selection sent late or a restored earlier
    // sound would show up in the checks below.
    now += 500;
    Idle();
    EXPECT_EQ(Current(), chosen);
    EXPECT_EQ(recorder->selects.back(), chosen);
}

TEST_F(BigBrowserTest, EscapeCancelsThePreview) {
    synth->forcedMode = 2;
    synth->forcedSynthMode = 2;
    const SoundRef before = Current();
    ASSERT_NE(OpenBrowser(6), nullptr);
    ClickEntry(0);
    ASSERT_TRUE(synth->IsBrowsing());
    {
        CHfcUiLock ui;
        // 27 is the Escape key. The key handler is called directly, so the lock is taken here.
        EXPECT_TRUE(browser->OnControlKeyDown(browser->GetList(), 27, 0, 0));
    }
    EXPECT_FALSE(synth->IsBrowsing());
    EXPECT_EQ(Current(), before);
}

TEST_F(BigBrowserTest, CategoryWithoutThePreviewEndsItAtTheNextIdleStep) {
    synth->forcedMode = 2;
    synth->forcedSynthMode = 2;
    const SoundRef before = Current();
    ASSERT_NE(OpenBrowser(1), nullptr);
    ClickEntry(4);
    ASSERT_TRUE(synth->IsBrowsing());
    ClickSwitch(browser->GetCategorySwitch(2));
    // The category click by itself leaves the preview running; it ends only when the idle step
    // deals with the new list.
    EXPECT_TRUE(synth->IsBrowsing());
    Idle();
    EXPECT_FALSE(synth->IsBrowsing());
    EXPECT_EQ(Current(), before);
    // With nothing marked there is nothing to keep, while Cancel must still be able to close the
    // page.
    EXPECT_FALSE(browser->GetOkSwitch()->IsEnabled());
    EXPECT_TRUE(browser->GetCancelSwitch()->IsEnabled());
    // The cleared selection and its text are checked only after one more idle step.
    Idle();
    EXPECT_EQ(data->selection, kNoSoundRef);
    EXPECT_EQ(Text(1007), "UNSELECTED");
}

// Selections go out at least 200 ms apart; the one kept is sent when due
// and replaced by a later one; an isolated click is sent at once.
TEST_F(BigBrowserTest, SelectionsArePacedWithoutWaiting) {
    synth->forcedMode = 2;
    synth->forcedSynthMode = 2;
    ASSERT_NE(OpenBrowser(8), nullptr);
    // Drops whatever opening the page selected, so the counts below are of clicks alone.
    recorder->selects.clear();
    ClickEntry(0);
    ASSERT_EQ(recorder->selects.size(), 1u);
    now += 50;
    ClickEntry(1);
    now += 50;
    ClickEntry(2);
    EXPECT_EQ(recorder->selects.size(), 1u);
    // The shared selection follows the latest click at once, even though that sound has not been
    // sent yet.
    EXPECT_EQ(data->selection, RefOf(ItemId(2)));
    // Only 100 ms have passed since the first selection, so this step must send nothing.
    Idle();
    EXPECT_EQ(recorder->selects.size(), 1u);
    // Brings the time to exactly 200 ms after the first selection (50 + 50 + 100), which already
    // counts as due. Entry 2 goes out and entry 1 is never sent.
    now += 100;
    Idle();
    ASSERT_EQ(recorder->selects.size(), 2u);
    EXPECT_EQ(recorder->selects[1], RefOf(ItemId(2)));
    now += 1000;
    // The interval is long over, so this click does not wait for an idle step.
    ClickEntry(5);
    EXPECT_EQ(recorder->selects.size(), 3u);
}

TEST_F(BigBrowserTest, ANotificationClearsFiltersEvenWithTheBrowserClosed) {
    synth->forcedMode = 2;
    synth->forcedSynthMode = 2;
    ASSERT_NE(OpenBrowser(4), nullptr);
    ClickEntry(0);
    ASSERT_TRUE(synth->IsBrowsing());
    // With the page open: the preview ends and the filters go.
    data->OnModeChanged(synth.get(), 0);
    Idle();
    EXPECT_FALSE(synth->IsBrowsing());
    EXPECT_EQ(data->categoryFilter, -1);
    // With the filters gone the switch for all categories is the one that is on.
    EXPECT_EQ(browser->GetCategorySwitch(12)->GetValue(), 1);
    CloseBrowser();

    // Set by hand with no page open, so only the notification and the idle step can bring them
    // back to -1.
    data->categoryFilter = 7;
    data->subCategoryFilter = 2;
    data->bankFilter = 1;
    data->OnModeChanged(synth.get(), 2);
    Idle();
    EXPECT_EQ(data->categoryFilter, -1);
    EXPECT_EQ(data->subCategoryFilter, -1);
    EXPECT_EQ(data->bankFilter, -1);
}

TEST_F(BigBrowserTest, SequencerShowsEverySongWithoutCategories) {
    synth->forcedMode = 4;
    synth->forcedSynthMode = 4;
    ASSERT_NE(OpenBrowser(3), nullptr);
    EXPECT_FALSE(browser->AreCategoriesAvailable());
    // The page was opened with category 3, but songs have no categories, so the request is
    // dropped.
    EXPECT_EQ(data->categoryFilter, -1);
    EXPECT_EQ(Count(), 128);
    // Twelve category switches and the one for all, indexes 0 to 12; they stay in place but are
    // disabled and carry a blank caption.
    for (int i = 0; i < 13; ++i) {
        EXPECT_FALSE(browser->GetCategorySwitch(i)->IsEnabled());
        EXPECT_STREQ(browser->GetCategorySwitch(i)->GetText(), " ");
    }
    EXPECT_EQ(SelectedId(), -1);
    EXPECT_FALSE(synth->IsBrowsing());
}

// OK on an empty song: the question, the two commands and the name; the
// protect setting and the command's failure give their texts.
TEST_F(BigBrowserTest, OkOnAnEmptySongCreatesItAfterTheQuestion) {
    synth->forcedMode = 4;
    synth->forcedSynthMode = 4;
    struct Case {
        const char* name;
        int protect;
        int answer;
        bool commandOk;
        RemoteResult result;
        // The boxes expected, in order. A protected song is refused before the question, so that
        // case has a single text and sends nothing.
        std::vector<std::string> texts;
        int commands;
    } cases[] = {
        {"protected", 1, IDOK, true, 0, {"Create New Song Error\nWrite Protected."}, 0},
        {"declined", 0, IDCANCEL, true, 0, {"Create New Song?"}, 0},
        {"created", 0, IDOK, true, 0, {"Create New Song?"}, 2},
        {"refused", 0, IDOK, false, 0xC0000002u,
         {"Create New Song?", "Create New Song Error\nWrite Protected."}, 1},
        {"failed", 0, IDOK, false, 0x80000001u, {"Create New Song?", "Create New Song Error"}, 1},
    };
    // The second command goes out only if the first succeeded, so both failing cases stop at one.
    // The result code picks the text: 0xC0000002 gives the write-protected one, 0x80000001 the
    // plain error.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            CHfcUiLock ui;
            // Song 5 must be empty at the start of each pass, because the "created" case fills it.
            synth->ClearSeq(5);
            synth->SetGlobal(0x80000209u, c.protect);
        }
        synth->commands.clear();
        boxes.clear();
        boxAnswer = c.answer;
        synth->answer = c.commandOk;
        synth->answerResult = c.result;
        ASSERT_NE(OpenBrowser(-1), nullptr);
        ClickEntry(5);
        // Confirms that item 5 really is song 5, the one that was cleared above.
        ASSERT_EQ(data->selection, (SoundRef{0, 5}));
        // A second OK during the question is ignored. The press is still
        // being dispatched meanwhile: the root screen keeps the browser open
        // however its close is asked for.
        int nested = 0;
        bool busyDuringCommand = false;
        // Runs while a command is being carried out, and so inside the press on OK. Only the first
        // call presses OK again, which keeps a broken guard from recursing without end.
        synth->onCommand = [&](const RecordingSynth::Command&) {
            busyDuringCommand = browser->IsDispatchBusy();
            if (nested++ == 0) {
                CHfcUiLock ui;
                browser->OnOK();
            }
        };
        ClickSwitch(browser->GetOkSwitch());
        // The function refers to variables of this pass, so it must be removed before they go out
        // of scope.
        synth->onCommand = nullptr;
        // Without a command the function never ran, so the flag is expected to be set only in the
        // cases that send one.
        EXPECT_EQ(busyDuringCommand, c.commands > 0);
        EXPECT_FALSE(browser->IsDispatchBusy());
        ASSERT_EQ(boxes.size(), c.texts.size());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i].text, c.texts[i]);
            EXPECT_EQ(boxes[i].caption, "S005");
        }
        // An OK that got past the guard would add boxes and commands of its own, so these counts
        // also prove that it was ignored.
        ASSERT_EQ(static_cast<int>(synth->commands.size()), c.commands);
        if (c.commands >= 1) {
            EXPECT_EQ(synth->commands[0], (RecordingSynth::Command{25, 4, 5, 1, 255}));
        }
        if (c.commands == 2) {
            EXPECT_EQ(synth->commands[1], (RecordingSynth::Command{25, 4, 5, 0, 255}));
            // Finding the text at position 0 means that the label starts with it; whatever follows
            // the name is not checked.
            EXPECT_EQ(FormatSoundLabel(synth.get(), 4, 0, 5, false, false).rfind("NEW SONG", 0),
                      0u);
            EXPECT_TRUE(synth->IsValidSoundRef(4, 0, 5));
        }
        // The page closes in every case, also when the question was declined or the command
        // failed.
        EXPECT_FALSE(browser->IsModal());
        EXPECT_FALSE(synth->IsBrowsing());
    }
    // The guard was released on every way out: a later OK runs.
    {
        CHfcUiLock ui;
        // Another empty song, with protection on, is the shortest way to get a visible answer from
        // OK.
        synth->ClearSeq(6);
        synth->SetGlobal(0x80000209u, 1);
    }
    boxes.clear();
    ASSERT_NE(OpenBrowser(-1), nullptr);
    ClickEntry(6);
    ClickSwitch(browser->GetOkSwitch());
    // The single error box shows that OK ran; with the guard still set there would be none.
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(BigBrowserTest, PressesAfterTheHostClosedAreIgnoredAndTheBusyFlagIsCleared) {
    synth->forcedMode = 2;
    synth->forcedSynthMode = 2;
    ASSERT_NE(OpenBrowser(5), nullptr);
    // Only the host's flag changes and the page stays open, so a press that has no effect can be
    // put down to that flag.
    modalHost.flag = true;
    ClickEntry(1);
    EXPECT_FALSE(synth->IsBrowsing());
    modalHost.flag = false;
    // The same entry again, now with the flag cleared: it works, so the entry itself was not the
    // reason for the first refusal.
    ClickEntry(1);
    EXPECT_TRUE(synth->IsBrowsing());
    // One press was ignored and one carried out; neither may leave the page marked as busy.
    EXPECT_FALSE(browser->IsDispatchBusy());
}

} // namespace
} // namespace druve_test
