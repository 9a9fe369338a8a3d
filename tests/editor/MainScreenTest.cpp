// The root screen's mode tabs, status displays and handlers on the memory
// display, against the real remote synthesizer on loopback ports to the
// simulated instrument (which starts in program mode).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/CTabControl.h"
#include "editor/BackgroundLayer.h"
#include "editor/IEditorMidiOut.h"
#include "editor/MainScreenControlId.h"
#include "editor/MainTabPages.h"
#include "editor/SelectionPacer.h"
#include "editor/TempoLedTimer.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcCtrlKeyboard.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcCtrlWheel.h"
#include "hfc/ImageCache.h"
#include "hfc/PageLayoutTable.h"
#include "model/ISection.h"
#include "model/SoundReferences.h"
#include "model/SoundStateHelpers.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pageframework/CTabPageLayer.h"
#include "pageframework/EditTabPageLayerBase.h"
#include "vst2/AudioEffectX.h"
#include "win32/Win32User.h"

namespace {

using druve_test::PageTestHost;

// Where the global section keeps the global MIDI channel.
constexpr std::uint32_t kGlobalChannelByte = 5968;

// Answers 0 to each host callback, so the plug-in base class can be constructed and used with no
// real host behind it.
std::intptr_t SilentMaster(AEffect*, std::int32_t, std::int32_t, std::intptr_t, void*, float) {
    return 0;
}

// A plug-in that records what the editor queues and reports to the host.
class RecordingPlugin : public AudioEffectX, public IEditorMidiOut {
public:
    // One program and eight parameters, so the valid automation indices are 0 to 7.
    RecordingPlugin() : AudioEffectX(&SilentMaster, 1, 8) {}
    void processReplacing(float**, float**, std::int32_t) override {}
    // Copies 21 bytes including the terminator, so the caller's buffer must hold at least that
    // many. The logo menu test expects the same name after "About ".
    bool getProductString(char* text) override {
        std::strcpy(text, "DRUVE Plug-In Editor");
        return true;
    }
    // Keeps the three bytes in call order and passes nothing on. The keyboard test compares this
    // list, while the wheel test reads what the simulated instrument received.
    void SendMidiToSynth(std::uint8_t s, std::uint8_t d1, std::uint8_t d2) override {
        queued.push_back({s, d1, d2});
    }
    // Does not call the base class, so a report is recorded here as an index and value pair and
    // goes no further.
    void setParameterAutomated(std::int32_t index, float value) override {
        automated.push_back({index, value});
    }
    std::vector<std::vector<std::uint8_t>> queued;
    std::vector<std::pair<int, float>> automated;
};

// Overrides the two calls that would open a window, so a test can check that they were made and
// with which category, without anything appearing. The rest of the root layer runs its own code.
class RecordingRoot : public BackgroundLayer {
public:
    using BackgroundLayer::BackgroundLayer;
    void OpenBigBrowser(int category) override { bigBrowser.push_back(category); }
    void OpenAboutBox() override { ++aboutBoxes; }
    std::vector<int> bigBrowser;
    int aboutBoxes = 0;
};

// A page layer that also receives MIDI and records what it is handed. The root keeps a plain
// pointer to a registered receiver, so a test that puts one on the stack has to take it off the
// list before it goes out of scope.
class Receiver : public CTabPageLayer, public IMIDIReceiver {
public:
    explicit Receiver(W35807::IRemoteSynth* s) : CTabPageLayer(s, "receiver") {}
    void OnMIDIMessage(std::uint8_t st, std::uint8_t d1, std::uint8_t d2) override {
        got.push_back({st, d1, d2});
    }
    std::vector<std::vector<std::uint8_t>> got;
};

// Builds a new host, simulated instrument, plug-in and root screen for each test, since gtest
// makes a fresh fixture object each time. Helpers change the mode, click and let the work settle;
// two marks into the instrument's log let a test look at just the traffic caused by its last step.
class MainScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before Start, because the root screen built further down is the one under test.
        host_.withScreenLayer = false;
        ASSERT_TRUE(host_.Start());
        // The pages build their lower tabs from the layouts, as in the plug-in.
        ASSERT_TRUE(AcquirePageLayoutTable());
        // Set once the table is really held. TearDown runs even when SetUp stops at a failed
        // assertion, and must release the table only if it was acquired.
        layouts_ = true;
        // The memory image's global channel is the instrument's, so entering
        // global mode (which takes the channel from the image) keeps it.
        const std::uint8_t channel = static_cast<std::uint8_t>(Synth()->GetGlobalChannel());
        // Write returns the number of bytes written, so anything but 1 means the channel did not
        // get into the image.
        ASSERT_EQ(Synth()->GetGlobalSection()->Write(&channel, kGlobalChannelByte, 1), 1u);
        {
            // The lock covers building the root and ends with this block, so it is not held during
            // the first tick.
            CHfcUiLock ui;
            root_ = std::make_unique<RecordingRoot>(&plugin_, host_.Synth());
            ASSERT_TRUE(root_->CreateLayer(host_.Window()));
            root_->Show(false);
            root_->SetDirty(true);
        }
        host_.Tick(); // the first step follows the instrument's mode
    }
    void TearDown() override {
        // The hooks set by tests capture local variables by reference. Those are gone by now, so
        // the hook is removed before anything else is taken down.
        Win32Test::SetMenuHook(nullptr);
        {
            CHfcUiLock ui;
            // The root was built on the host's window and synthesizer, so it is destroyed under
            // the lock while both still exist, before the host stops.
            root_.reset();
        }
        host_.Stop();
        if (layouts_)
            ReleasePageLayoutTable();
    }
    W35807::IRemoteSynth* Synth() { return host_.Synth(); }
    CHfcControl* Find(int id, int tag = 0) { return root_->FindControl(id, tag); }
    // Settles until the instrument is in the mode and the editor has taken
    // it from the instrument's report (which arrives on the link's thread);
    // false after a minute.
    bool AwaitMode(int mode) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            Settle();
            // The screen follows the mode in a notification of its own, which
            // can come after the link has taken the mode.
            bool followed = false;
            {
                // Held just for this read, so the lock is free again before the sleep and the next
                // round of settling.
                CHfcUiLock ui;
                followed = root_->GetSyncedMode() == mode;
            }
            // The link, the instrument and the screen each hold the mode and can change at
            // different moments. Returning when only one or two agree would let a test check a
            // screen that is still on the old mode.
            if (Synth()->GetSynthMode() == mode && host_.instrument.Mode() == mode && followed)
                return true;
            // Tested after the check above, so the state is looked at once at least, even if
            // settling itself used up the time.
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // The instrument's answer comes back as a mode notification.
    void SetMode(int mode) {
        // A time-out is recorded as a failure but does not end the test, since the helper uses
        // EXPECT. Tests that cannot go on without the mode assert on AwaitMode themselves.
        Synth()->SetSynthMode(mode);
        EXPECT_TRUE(AwaitMode(mode)) << mode;
    }
    // Handles what is there now and does not wait for an answer still on its way from the
    // instrument. Where a mode change has to arrive, AwaitMode repeats this until it has.
    void Settle() {
        host_.Pump();
        host_.Tick(2);
    }
    // Every mode change the instrument received since the last call.
    std::vector<int> ModesSent() {
        // A mode request is a SysEx message (it starts with F0) of more than eight bytes with 4E
        // at byte 6, and the mode is at byte 7. The length is tested first, so shorter messages
        // are never indexed past their end.
        std::vector<int> modes;
        auto all = host_.instrument.Received();
        for (std::size_t i = seen_; i < all.size(); ++i)
            if (all[i].size() > 8 && all[i][0] == 0xF0 && all[i][6] == 0x4E)
                modes.push_back(all[i][7]);
        // Moves past the whole log and not just the mode messages. Calling this and ignoring the
        // result therefore clears the slate before a step whose requests are to be checked.
        seen_ = all.size();
        return modes;
    }
    // Short messages the instrument received since the last call, waiting
    // for at least expected of them.
    std::vector<std::vector<std::uint8_t>> ShortSent(std::size_t expected = 0) {
        host_.instrument.WaitForReceived(shortSeen_ + expected, 30000);
        std::vector<std::vector<std::uint8_t>> out;
        auto all = host_.instrument.Received();
        for (std::size_t i = shortSeen_; i < all.size(); ++i)
            if (!all[i].empty() && all[i][0] != 0xF0)
                out.push_back(all[i]);
        // A mark separate from the one ModesSent uses, so reading one kind of message does not
        // swallow the other kind.
        shortSeen_ = all.size();
        return out;
    }
    // Clicks four pixels inside the switch's top left corner, through the host window, so the real
    // hit testing and mouse handling run. The assertion on a missing switch leaves this helper but
    // not the calling test.
    void ClickSwitch(int index) {
        CHfcControl* sw = root_->GetModeSwitch(index);
        ASSERT_NE(sw, nullptr);
        host_.Click(sw->GetRect().left + 4, sw->GetRect().top + 4);
        Settle();
    }
    // Gives the index of the visible mode tab, or -1 when none is visible. Two visible tabs fail
    // the test here, so callers need not check for that themselves.
    int ShownTab() {
        int shown = -1;
        for (int i = 0; i < 5; ++i)
            if (root_->GetModeTab(i) && root_->GetModeTab(i)->IsVisible()) {
                EXPECT_EQ(shown, -1) << "two tabs shown";
                shown = i;
            }
        return shown;
    }

    PageTestHost host_;
    RecordingPlugin plugin_;
    std::unique_ptr<RecordingRoot> root_;
    // How much of the instrument's log ModesSent and ShortSent have already gone through.
    std::size_t seen_ = 0, shortSeen_ = 0;
    bool layouts_ = false;
};

TEST_F(MainScreen, EveryTabBuildsAnEditPageForEveryRowAndEachReceiverOnce) {
    // Indexed by tab, in the same order as the mode switches, as are the ids below.
    const int counts[] = {8, 8, 10, 6, 1};
    const int ids[] = {80169, 80170, 80171, 80172, 80173};
    for (int s = 0; s < 5; ++s) {
        CTabControl* tab = root_->GetModeTab(s);
        ASSERT_NE(tab, nullptr) << s;
        EXPECT_EQ(tab->GetId(), ids[s]);
        ASSERT_EQ(tab->GetPageCount(), counts[s]) << s;
        const MainTabPageTable table = GetMainTabPages(s);
        ASSERT_EQ(table.count, counts[s]);
        for (int i = 0; i < table.count; ++i) {
            CHfcWindowLayer* page = tab->GetPage(i)->GetTabPageLayer();
            // Asserted before the page's type is looked at, so a row with no way to make its page
            // is reported by its class name.
            ASSERT_NE(table.rows[i].make, nullptr) << table.rows[i].className;
            EXPECT_NE(dynamic_cast<EditTabPageLayerBase*>(page), nullptr)
                << table.rows[i].className;
        }
    }
    // Every receiver once; the play pages and the Drum Kit page are among them.
    const auto& receivers = root_->GetMIDIReceivers();
    // Compares each pair once, which finds a page registered twice wherever the two entries stand
    // in the list.
    for (std::size_t i = 0; i < receivers.size(); ++i)
        for (std::size_t j = i + 1; j < receivers.size(); ++j)
            EXPECT_NE(receivers[i], receivers[j]);
    struct Receiving {
        int tab, page;
    };
    for (const Receiving& r : {Receiving{0, 0}, Receiving{1, 0}, Receiving{3, 4}}) {
        // A cast across the class hierarchy, from the window layer to the receiver interface of
        // the same page. It gives null if the page is no receiver, and otherwise the same kind of
        // pointer the list holds, so the two can be compared.
        auto* receiver = dynamic_cast<IMIDIReceiver*>(
            root_->GetModeTab(r.tab)->GetPage(r.page)->GetTabPageLayer());
        ASSERT_NE(receiver, nullptr) << r.tab << "/" << r.page;
        EXPECT_EQ(std::count(receivers.begin(), receivers.end(), receiver), 1)
            << r.tab << "/" << r.page;
    }
}

// Clicks the real switches and checks three things after each: the instrument's mode, the switch
// that is on and the tab shown. The steps of a case run in a row, because a second click on Global
// or Favorite goes back to where the first one came from.
TEST_F(MainScreen, ModeSwitchesAskTheInstrumentAndTheScreenFollows) {
    struct Step {
        int click;    // switch index
        int mode;     // the instrument's mode after it
        int selected; // the switch that shows on
    };
    struct Case {
        int start;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        // Global twice returns to program mode.
        {2, {{3, 6, 3}, {3, 2, 2}}},
        // Favorite from SEQ and back returns to SEQ.
        {4, {{4, 8, 4}, {4, 4, 1}}},
        {2, {{0, 0, 0}, {1, 4, 1}, {2, 2, 2}}},
    };
    for (const Case& c : cases) {
        // Puts the instrument in the case's starting mode, since where a return click leads
        // depends on the mode before it.
        SetMode(c.start);
        for (const Step& s : c.steps) {
            ClickSwitch(s.click);
            // The result is not checked here: a mode that never arrives shows up in the
            // expectations below, which also say which click it was.
            AwaitMode(s.mode);
            EXPECT_EQ(Synth()->GetSynthMode(), s.mode) << "click " << s.click;
            {
                CHfcUiLock ui;
                EXPECT_EQ(root_->GetSelectedModeSwitch(), s.selected) << "click " << s.click;
                EXPECT_EQ(ShownTab(), s.selected);
            }
            const std::string path = host_.Screenshot("main_screen_mode_" + std::to_string(s.mode));
            ASSERT_FALSE(path.empty());
            std::printf("screenshot: %s\n", path.c_str());
        }
    }
    // The previous play mode of the Favorite round trip.
    SetMode(4);
    ClickSwitch(4);
    // The instrument is in mode 8 now. The root must still remember 4, the mode a second click on
    // this switch would go back to.
    EXPECT_EQ(root_->GetPreviousPlayMode(), 4);
}

// Changes the mode from the instrument's side and checks which page the screen picks. Play modes
// go to page 0: mode 0 with page 3 showing ends on 0. Edit modes leave page 0 but keep a later
// page: mode 1 turns page 0 into 1 and leaves 4 alone. Global mode keeps its page, here 2.
TEST_F(MainScreen, TheSyncShowsTheModesTabAndPageAndNeverSendsAMode) {
    struct Case {
        int mode, tab;
        int pageBefore, pageAfter; // page shown before the sync and after it
    };
    const Case cases[] = {
        {0, 0, 3, 0}, {1, 0, 0, 1}, {1, 0, 4, 4}, {2, 2, 5, 0}, {3, 2, 0, 1},
        {3, 2, 6, 6}, {4, 1, 2, 0}, {6, 3, 2, 2}, {8, 4, 0, 0},
    };
    for (const Case& c : cases) {
        // Outside a mode of the instrument's own the tabs are primed directly.
        CTabControl* tab = root_->GetModeTab(c.tab);
        {
            // The page is set before the mode changes, so the sync finds it already showing and
            // has to decide whether to keep it.
            CHfcUiLock ui;
            tab->SelectPage(c.pageBefore);
            tab->Refresh();
        }
        Synth()->SetSynthMode(c.mode);
        AwaitMode(c.mode);
        // Throws away the request made by SetSynthMode above. Anything found after the next
        // settling was sent by the screen itself, and that would have the screen and the
        // instrument answering each other.
        ModesSent();
        Settle();
        EXPECT_TRUE(ModesSent().empty()) << "the sync sent a mode for " << c.mode;
        CHfcUiLock ui;
        EXPECT_EQ(ShownTab(), c.tab) << c.mode;
        EXPECT_EQ(root_->GetCurrentModeSwitchIndex(), c.tab) << c.mode;
        EXPECT_EQ(tab->GetCurrent(), c.pageAfter) << c.mode;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(root_->GetModeSwitch(i)->GetValue(), i == c.tab ? 1 : 0) << c.mode;
        // Global mode has no sound and tempo: their controls turn off.
        for (int id : {kIdNextSound, kIdPreviousSound, kIdSoundNumber, kIdSoundName, kIdTempoField,
                       kIdCategoryKnob})
            EXPECT_EQ(Find(id)->IsEnabled(), c.mode != 6) << c.mode << " " << id;
    }
}

// The sound controls of the main screen are greyed in global mode, the
// category name button among them (it still names the category there but
// does nothing), and the screen shows it: the button's pixels fade and come
// back when the user returns to program mode.
TEST_F(MainScreen, GlobalModeGreysTheSoundControlsOnTheScreen) {
    SetMode(2);
    CHfcControl* button = Find(kIdCategoryName);
    ASSERT_NE(button, nullptr);
    const HfcRect r = button->GetRect();
    // Reads the button's rectangle from the host window, row by row, so two readings can be
    // compared pixel by pixel.
    auto pixels = [&] {
        std::vector<std::uint32_t> out;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                out.push_back(Win32Test::PixelAt(host_.Hwnd(), x, y));
        return out;
    };
    ASSERT_TRUE(button->IsEnabled());
    // Taken while the button is enabled; both the greyed look and the restored look are measured
    // against it.
    const std::vector<std::uint32_t> normal = pixels();

    ClickSwitch(3);
    ASSERT_TRUE(AwaitMode(6));
    for (int id : {kIdNextSound, kIdPreviousSound, kIdSoundNumber, kIdSoundName, kIdTempoField,
                   kIdCategoryName, kIdCategoryKnob})
        EXPECT_FALSE(Find(id)->IsEnabled()) << id;
    const std::vector<std::uint32_t> greyed = pixels();
    int changed = 0;
    for (std::size_t i = 0; i < normal.size(); ++i)
        changed += normal[i] != greyed[i];
    // More than a quarter of the pixels must differ, so a few changed at an edge do not count as
    // greying.
    EXPECT_GT(changed, static_cast<int>(normal.size()) / 4) << "the button is not drawn greyed";
    std::printf("screenshot: %s\n", host_.Screenshot("main_screen_global_greyed").c_str());

    // Global again returns to program mode: the button is drawn as before.
    ClickSwitch(3);
    ASSERT_TRUE(AwaitMode(2));
    EXPECT_TRUE(button->IsEnabled());
    // Compared as one true or false, so a failure does not print two whole lists of pixels.
    EXPECT_TRUE(pixels() == normal);
}

// The category ring: every label's ink (both looks) lies inside its own
// switch and off every other switch and the knob. A switch redraws its whole
// rectangle, so ink under a neighbour would be cut whenever that one changes.
TEST_F(MainScreen, TheCategoryRingsLabelsKeepOffEachOtherAndTheKnob) {
    const char* const images[12] = {
        "Switch_Cat_Piano",  "Switch_Cat_EPiano",    "Switch_Cat_Organ",    "Switch_Cat_Bell",
        "Switch_Cat_Strings", "Switch_Cat_Brass",    "Switch_Cat_SynthLead", "Switch_Cat_SynthPad",
        "Switch_Cat_Guitar", "Switch_Cat_Bass",      "Switch_Cat_Drum",     "Switch_Cat_User"};
    CHfcUiLock ui;
    std::vector<HfcRect> rects;
    for (int i = 0; i < 12; ++i) {
        // The twelve switches have consecutive ids and carry their position as the tag, so both
        // are needed to find one.
        CHfcControl* sw = Find(kIdCategoryFirst + i, i);
        ASSERT_NE(sw, nullptr) << i;
        rects.push_back(sw->GetRect());
    }
    CHfcControl* knob = Find(kIdCategoryKnob);
    ASSERT_NE(knob, nullptr);
    for (int i = 0; i < 12; ++i) {
        CHfcBmp* image = GetImageCache()->GetImage(images[i]);
        ASSERT_NE(image, nullptr) << images[i];
        // The image holds the two looks one above the other, so one look is half its height. That
        // half must match the switch exactly, or the positions worked out below would not be those
        // on the screen.
        const int w = image->Width(), frameH = image->Height() / 2;
        ASSERT_EQ(w, rects[i].Width()) << images[i];
        ASSERT_EQ(frameH, rects[i].Height()) << images[i];
        const auto* px = static_cast<const std::uint8_t*>(image->LockBits());
        ASSERT_NE(px, nullptr);
        int ink = 0;
        for (int y = 0; y < image->Height(); ++y)
            for (int x = 0; x < w; ++x) {
                // Four bytes a pixel; a zero in the last of them means there is no ink at this
                // spot. The stride is used for the rows because it can be larger than the width
                // times four.
                if (px[y * image->GetStride() + x * 4 + 3] == 0)
                    continue;
                ++ink;
                // The remainder lays both looks over the same switch: with looks 20 rows high,
                // image row 25 falls on row 5 of the switch.
                const int sx = rects[i].left + x, sy = rects[i].top + y % frameH;
                // Right and bottom edges are outside a rectangle, so switches that merely touch do
                // not count as overlapping.
                for (int j = 0; j < 12; ++j)
                    if (j != i && sx >= rects[j].left && sx < rects[j].right &&
                        sy >= rects[j].top && sy < rects[j].bottom)
                        ADD_FAILURE() << images[i] << " ink at (" << sx << ", " << sy
                                      << ") under " << images[j];
                const HfcRect& k = knob->GetRect();
                if (sx >= k.left && sx < k.right && sy >= k.top && sy < k.bottom)
                    ADD_FAILURE() << images[i] << " ink at (" << sx << ", " << sy
                                  << ") under the knob";
            }
        image->UnlockBits();
        // An image with no ink at all would pass the overlap checks without showing anything.
        EXPECT_GT(ink, 0) << images[i];
    }
}

TEST_F(MainScreen, AJumpToAPageOfAnotherModeAsksForTheModeAndShowsThePageAndSubPage) {
    SetMode(0);
    ModesSent();
    {
        CHfcUiLock ui;
        // Tab 2, page 5, and page 1 of that page's own lower tabs, asked for while the instrument
        // is in mode 0.
        root_->SelectModePage(2, 5, 1);
    }
    // The request must have reached the instrument by the time the call returns. It asks for play
    // mode 2 although page 5 is wanted; a plain change to mode 2 would move the tab to page 0, so
    // the jump has to survive the sync that follows.
    EXPECT_EQ(ModesSent(), std::vector<int>{2});
    EXPECT_TRUE(AwaitMode(2));
    CTabControl* program = root_->GetModeTab(2);
    EXPECT_EQ(program->GetCurrent(), 5);
    auto* lfo = dynamic_cast<CTabPageLayer*>(program->GetPage(5)->GetTabPageLayer());
    ASSERT_NE(lfo, nullptr);
    ASSERT_NE(lfo->GetOwnTabControl(), nullptr);
    // With a single lower page, page 1 would not exist and the next check would be meaningless.
    ASSERT_GT(lfo->GetOwnTabControl()->GetPageCount(), 1);
    EXPECT_EQ(lfo->GetOwnTabControl()->GetCurrent(), 1);
    Settle();
    CHfcUiLock ui;
    EXPECT_EQ(ShownTab(), 2);
    EXPECT_EQ(program->GetCurrent(), 5) << "the sync kept the page it was asked for";
    // Out of range: nothing.
    root_->SelectModePage(2, 40, 0);
    EXPECT_EQ(program->GetCurrent(), 5);
}

TEST_F(MainScreen, TheStripsSendThePlayModeForPageZeroAndTheEditModeForTheOthers) {
    SetMode(2);
    ModesSent();
    CTabControl* program = root_->GetModeTab(2);
    // Calls the handler as the tab strip would, with the page number as the value. Coming from
    // mode 2, page 4 needs edit mode 3.
    root_->OnControlValueChanged(program, 4);
    EXPECT_EQ(ModesSent(), std::vector<int>{3});
    EXPECT_TRUE(AwaitMode(3));
    root_->OnControlValueChanged(program, 5); // already editing: nothing
    EXPECT_TRUE(ModesSent().empty());
    root_->OnControlValueChanged(program, 0);
    EXPECT_EQ(ModesSent(), std::vector<int>{2});
    EXPECT_TRUE(AwaitMode(2));
    // The switch that was asked for without a refresh took effect at the step.
    EXPECT_EQ(program->GetCurrent(), 0);
    EXPECT_EQ(program->GetPrevious(), -1);

    SetMode(0);
    ModesSent();
    // The Combi tab follows the same rule with its own pair of modes: page 0 stands for mode 0,
    // the others for mode 1.
    root_->OnControlValueChanged(root_->GetModeTab(0), 2);
    EXPECT_EQ(ModesSent(), std::vector<int>{1});
    EXPECT_TRUE(AwaitMode(1));
}

// The instrument's answer decides: a mode it refuses, or leaves unanswered
// within the link's time-out, leaves the screen on the mode it is in, with
// the switch, tab and page that showed before the click.
TEST_F(MainScreen, AModeTheInstrumentRefusesOrLeavesUnansweredLeavesTheScreenOnItsMode) {
    struct Case {
        const char* what;
        int code;      // the instrument's status, or no answer
        int modeSwitch; // a click on this switch, or (-1) on the Program tab's page
        int page;
        int asked;     // the mode the click asks for
    };
    const Case cases[] = {
        {"Filter page, refused", 0x40, -1, 3, 3},
        {"COMBI, refused", 0x04, 0, 0, 0},
        {"GLOBAL, refused", 0x40, 3, 0, 6},
        {"Amp page, no answer", SimulatedInstrument::kNoAnswer, -1, 4, 3},
        {"COMBI, no answer", SimulatedInstrument::kNoAnswer, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetMode(2);
        CTabControl* program = root_->GetModeTab(2);
        // The later check that page 0 still shows has a meaning only if the case began there.
        ASSERT_EQ(program->GetCurrent(), 0);
        ModesSent();
        // Armed after the change to mode 2, and for the asked mode alone, so the failure hits the
        // click's request and not the preparation.
        host_.instrument.FailNext(0x4E, static_cast<std::uint8_t>(c.asked), c.code);
        if (c.modeSwitch >= 0) {
            ClickSwitch(c.modeSwitch);
        } else {
            const HfcRect& r = program->GetRect();
            const int w = program->GetTabWidth();
            // Aims at the middle of a tab in the strip. With tabs 60 wide and a gap of 2, page 3
            // is clicked at 3 * 62 + 30 = 216 pixels from the left edge.
            host_.Click(r.left + c.page * (w + program->GetGap()) + w / 2,
                        r.top + program->GetTabHeight() / 2);
            Settle();
        }
        // Proves that the request went out. Without this, a click that did nothing would leave the
        // screen unchanged too and pass the checks below.
        EXPECT_EQ(ModesSent(), std::vector<int>{c.asked}) << "the click asked for no mode";
        CHfcUiLock ui;
        EXPECT_EQ(Synth()->GetSynthMode(), 2);
        EXPECT_EQ(ShownTab(), 2);
        EXPECT_EQ(root_->GetCurrentModeSwitchIndex(), 2);
        EXPECT_EQ(root_->GetSelectedModeSwitch(), 2);
        EXPECT_EQ(program->GetCurrent(), 0) << "the page of a mode the instrument is not in";
        EXPECT_TRUE(program->GetCurrentPage()->GetTabPageLayer()->IsVisible());
    }
}

TEST(MainScreenTexts, TempoTextsTypedTemposAndLedPeriods) {
    struct Text {
        int tempo;
        const char* text;
    };
    // Tempos are in hundredths of a beat per minute and padded to three digits, so 4050 reads
    // 040.50. 3999 lies just under the lowest tempo, 40.00, and shows dashes like -1 does.
    for (const Text& t : {Text{12000, "120.00"}, Text{30000, "300.00"}, Text{4050, "040.50"},
                          Text{-1, "---.--"}, Text{3999, "---.--"}})
        EXPECT_EQ(FormatTempoText(t.tempo), t.text) << t.tempo;
    struct Typed {
        const char* text;
        int tempo;
    };
    // Digits after the point count by their place: "120.5" is five tenths and gives 12050,
    // "120.05" five hundredths and gives 12005. Text without a number gives 0.
    for (const Typed& t : {Typed{"120.5", 12050}, Typed{"120.05", 12005}, Typed{"95", 9500},
                           Typed{"abc", 0}, Typed{"120.", 12000}})
        EXPECT_EQ(ParseTempoText(t.text), t.tempo) << t.text;
    struct Period {
        int bpm, ms;
    };
    // Half a beat in milliseconds is 30000 divided by the tempo: 30000 / 120 = 250. Zero and
    // negative tempos get 750, the value for 40, so there is no division by zero.
    for (const Period& p :
         {Period{120, 250}, Period{300, 100}, Period{40, 750}, Period{0, 750}, Period{-1, 750}})
        EXPECT_EQ(TempoLedTimer::HalfPeriodMs(p.bpm), p.ms) << p.bpm;
}

TEST_F(MainScreen, TypedTemposAreSetLimited) {
    SetMode(2);
    auto* field = Find(kIdTempoField);
    struct Case {
        const char* text;
        int tempo;
    };
    // The typed text is parsed and then limited to 4000 to 30000: "abc" parses as 0 and is raised
    // to 4000, "400" would be 40000 and is lowered to 30000.
    for (const Case& c :
         {Case{"120.5", 12050}, Case{"95", 9500}, Case{"abc", 4000}, Case{"400", 30000}}) {
        root_->OnControlTextCommitted(field, const_cast<char*>(c.text));
        Settle();
        EXPECT_EQ(GetTempo(Synth()), c.tempo) << c.text;
        EXPECT_EQ(field->GetValue(), c.tempo) << c.text;
    }
    EXPECT_STREQ(dynamic_cast<CHfcCtrlCharEditText*>(field)->GetText(), "300.00");
    // The timer takes whole beats per minute, so the last case's 30000 arrives as 300.
    EXPECT_EQ(root_->GetTempoLedTimer()->GetTempo(), 300);
}

TEST_F(MainScreen, MidiFromTheHostLightsTheScreenAndOnlyNoteOnsReachThePages) {
    Receiver page(Synth());
    root_->RegisterMIDIReceivers(&page);
    CHfcCtrlWheel* mod = root_->GetWheel(1);
    CHfcCtrlWheel* pitch = root_->GetWheel(0);
    // The modulation wheel runs from 0 to 1270 with its rest position at 635. Controller 1 moves
    // it up from there and controller 2 down, so 127 on either one reaches an end.
    root_->OnMIDIMessage(0xB0, 1, 127);
    EXPECT_EQ(mod->GetValue(), 1270);
    root_->OnMIDIMessage(0xB0, 2, 127);
    EXPECT_EQ(mod->GetValue(), 0);
    root_->OnMIDIMessage(0xB0, 7, 10); // another controller
    EXPECT_EQ(mod->GetValue(), 0);
    // Pitch bend is a 14-bit value with the low seven bits first: 0 and 64 make 64 * 128 = 8192,
    // and 8192 * 1270 / 16383 is 635, the centre.
    root_->OnMIDIMessage(0xE0, 0, 64);
    EXPECT_EQ(pitch->GetValue(), 635);
    root_->OnMIDIMessage(0xE0, 0x7F, 0x7F);
    EXPECT_EQ(pitch->GetValue(), 1270);

    CHfcCtrlKeyboard* keyboard = root_->GetKeyboard();
    // Counts keyboard segments with any of the lit bits set, whatever other state bits they carry.
    auto lit = [&] {
        int n = 0;
        for (int s = 0; s < 200; ++s)
            n += (keyboard->GetSegmentState(s) & CHfcCtrlKeyboard::kLitMask) != 0;
        return n;
    };
    root_->OnMIDIMessage(0x92, 60, 100);
    EXPECT_GT(lit(), 0);
    root_->OnMIDIMessage(0x92, 60, 0); // velocity 0 releases
    EXPECT_EQ(lit(), 0);
    root_->OnMIDIMessage(0x92, 62, 90);
    root_->OnMIDIMessage(0x82, 62, 0);
    EXPECT_EQ(lit(), 0);
    // Just the two real note-ons, with their channel kept. The controllers, the bends, the note-on
    // with velocity 0 and the note-off were shown on the screen but not passed to the page.
    EXPECT_EQ(page.got, (std::vector<std::vector<std::uint8_t>>{{0x92, 60, 100}, {0x92, 62, 90}}));
    auto& r = const_cast<std::vector<IMIDIReceiver*>&>(root_->GetMIDIReceivers());
    // The page is a local object and the root lives on until TearDown, so its pointer must leave
    // the list here. The list is offered as const, hence the cast above.
    r.erase(std::remove(r.begin(), r.end(), static_cast<IMIDIReceiver*>(&page)), r.end());
}

TEST_F(MainScreen, ARealtimeKnobOfTheInstrumentIsReportedToTheHostAsItsAutomationParameter) {
    ASSERT_NE(Synth()->GetAutomationSection(), nullptr);
    // The control's number is in the upper 16 bits and its value in the lower. The shift is done
    // on an unsigned number because the top bit is set, and the result is then turned into the
    // signed argument.
    root_->HandleRealtimeControlChanged(Synth(), static_cast<std::int32_t>(0x8003u << 16 | 64));
    root_->HandleRealtimeControlChanged(Synth(), static_cast<std::int32_t>(0x8009u << 16 | 64));
    // Two controls moved but one report came: 0x8003 is parameter 3, while 0x8009 reports nothing.
    ASSERT_EQ(plugin_.automated.size(), 1u);
    EXPECT_EQ(plugin_.automated[0].first, 3);
    EXPECT_GE(plugin_.automated[0].second, 0.0f);
    EXPECT_LE(plugin_.automated[0].second, 1.0f);
}

TEST_F(MainScreen, TheWheelsSendBendAndModulation) {
    SetMode(2);
    const int channel = Synth()->GetGlobalChannel();
    // Drops what the mode change sent, so the first case sees its own message alone.
    ShortSent();
    struct Case {
        int tag, value;
        std::vector<std::uint8_t> sent;
    };
    const std::uint8_t bend = static_cast<std::uint8_t>(0xE0 | channel);
    const std::uint8_t cc = static_cast<std::uint8_t>(0xB0 | channel);
    for (const Case& c :
         {Case{0, 1270, {bend, 0x7F, 0x7F}}, Case{0, 635, {bend, 0x7F, 0x3F}},
          Case{1, 1270, {cc, 1, 127}}, Case{1, 0, {cc, 2, 127}}, Case{1, 635, {cc, 2, 0}}}) {
        // Positions go out by the same scale as they come in: 635 of 1270 becomes 8191 of 16383,
        // which is 0x7F and then 0x3F. The modulation wheel at 635 sends controller 2 with 0, its
        // rest position.
        root_->OnControlValueChanged(root_->GetWheel(c.tag), c.value);
        EXPECT_EQ(root_->GetWheel(c.tag)->GetValue(), c.value);
        auto sent = ShortSent(1);
        ASSERT_EQ(sent.size(), 1u) << c.tag << " " << c.value;
        EXPECT_EQ(sent[0], c.sent) << c.tag << " " << c.value;
    }
}

TEST_F(MainScreen, TheKeyboardPlaysOnTheChannelOfTheModeOrTheCurrentTrack) {
    SetMode(2);
    const int channel = Synth()->GetGlobalChannel();
    // The top bit marks a pressed key and the low bits are the note; the same note without that
    // bit is the release. The combination is made unsigned and then cast, as it does not fit a
    // positive int.
    root_->OnControlValueChanged(root_->GetKeyboard(), static_cast<int>(60 | 0x80000000u));
    root_->OnControlValueChanged(root_->GetKeyboard(), 60);
    SetMode(4);
    W35807::ISoundSection* multi = Synth()->GetSoundSection(4);
    ASSERT_NE(multi, nullptr);
    // The number of the current track, which picks the parameter below: the tracks lie 256 apart,
    // so track 3 has its channel at 0x804 + 0x300 = 0xB04.
    const int track = multi->GetValue(0x2300);
    W35807::ISection* sub = nullptr;
    multi->FindSubSection(0x804 + track * 256, &sub);
    ASSERT_NE(sub, nullptr);
    // Channel 2 on the current track makes the next note-on start with 0x92, whatever the global
    // channel is.
    sub->SetValue(0x804 + track * 256, 2);
    root_->OnControlValueChanged(root_->GetKeyboard(), static_cast<int>(60 | 0x80000000u));
    const std::vector<std::vector<std::uint8_t>> expected = {
        {static_cast<std::uint8_t>(0x90 | channel), 60, 64},
        {static_cast<std::uint8_t>(0x80 | channel), 60, 64},
        {0x92, 60, 64}};
    // Keys go through the plug-in's queue in the order they were played, with a fixed velocity of
    // 64.
    EXPECT_EQ(plugin_.queued, expected);
}

TEST_F(MainScreen, TypedNumbersAndArrowsSelectValidSoundsOnly) {
    // Favorite mode: 99 is limited to the last slot.
    SetMode(8);
    root_->OnControlTextCommitted(Find(kIdSoundNumber), const_cast<char*>("99"));
    Settle();
    SoundRef current{};
    Synth()->GetCurrentSound(&current);
    EXPECT_EQ(current.number, 63);
    // Nothing valid above the last slot: the sound stays.
    EXPECT_EQ(root_->SelectNextSound(), 63);

    // SEQ mode: the up arrow skips empty songs.
    SetMode(4);
    // Songs 0 and 3 have content and 1 and 2 are empty, so one step up from 0 must land on 3 and
    // one step down from 3 on 0.
    for (int song : {0, 3})
        Synth()->MarkSeqUsed(song);
    for (int song : {1, 2})
        Synth()->ClearSeq(song);
    root_->OnControlTextCommitted(Find(kIdSoundNumber), const_cast<char*>("0"));
    Settle();
    Synth()->GetCurrentSound(&current);
    ASSERT_EQ(current.number, 0);
    EXPECT_EQ(root_->SelectNextSound(), 3);
    Settle();
    Synth()->GetCurrentSound(&current);
    EXPECT_EQ(current.number, 3);
    EXPECT_EQ(root_->SelectPreviousSound(), 0);
    EXPECT_EQ(root_->SelectPreviousSound(), 0) << "nothing below the first song";
}

TEST_F(MainScreen, TheStatusFieldSaysWhileTheSequencerRunsAndComesBackWhenItStops) {
    SetMode(4);
    auto* name = dynamic_cast<CHfcCtrlCharEditText*>(Find(kIdSoundName));
    auto* number = dynamic_cast<CHfcCtrlCharEditText*>(Find(kIdSoundNumber));
    auto* tempo = dynamic_cast<CHfcCtrlCharEditText*>(Find(kIdTempoField));
    CHfcControl* knob = Find(kIdTempoKnob);
    ASSERT_TRUE(name && number && tempo && knob);
    // Copied into strings of their own, since the fields' texts change while the sequencer runs
    // and must be compared with these afterwards.
    const std::string before = name->GetText(), beforeNumber = number->GetText(),
                      beforeTempo = tempo->GetText();
    // If these were empty to begin with, finding them empty during the run would prove nothing.
    ASSERT_FALSE(beforeNumber.empty());
    ASSERT_FALSE(beforeTempo.empty());
    auto expectRunning = [&](const char* when) {
        EXPECT_STREQ(name->GetText(), "SEQ Running....") << when;
        EXPECT_STREQ(number->GetText(), "") << when;
        EXPECT_STREQ(tempo->GetText(), "") << when;
        EXPECT_FALSE(tempo->IsEnabled()) << when;
        EXPECT_FALSE(knob->IsEnabled()) << when;
    };
    root_->HandleSequencerRunning(Synth(), true);
    expectRunning("started");
    // A sound change would normally write the name and number anew; while the sequencer runs it
    // must not overwrite the running text.
    root_->HandleCurrentSoundChanged(Synth(), nullptr); // still running
    expectRunning("a sound change while running");
    root_->UpdateTempoDisplay(); // a tempo change while running
    expectRunning("a tempo change while running");
    root_->HandleSequencerRunning(Synth(), false);
    EXPECT_EQ(name->GetText(), before);
    EXPECT_EQ(number->GetText(), beforeNumber);
    EXPECT_EQ(tempo->GetText(), beforeTempo);
    EXPECT_TRUE(tempo->IsEnabled());
    EXPECT_TRUE(knob->IsEnabled());
}

TEST_F(MainScreen, TheLogoMenuAndTheBigBrowserButton) {
    std::vector<std::string> labels;
    // The command the hook returns as the user's choice; it leads to the about box.
    UINT answer = 101;
    Win32Test::SetMenuHook([&](const std::vector<Win32Test::MenuItemView>& items, POINT) {
        labels.clear();
        for (const auto& item : items)
            labels.push_back(item.label);
        return answer;
    });
    CHfcControl* logo = Find(kIdLogo);
    EXPECT_TRUE(root_->OnControlClicked(logo, 0, 0, 0));
    EXPECT_EQ(labels, (std::vector<std::string>{"All Sound Off", "About DRUVE Plug-In Editor"}));
    // The count is read after a tick, so the box may be opened once the click has returned.
    host_.Tick();
    EXPECT_EQ(root_->aboutBoxes, 1);

    SetMode(2);
    Synth()->SetProgramCategory(3);
    EXPECT_TRUE(root_->OnControlClicked(Find(kIdBigBrowserButton), 0, 0, 0));
    SetMode(4);
    EXPECT_TRUE(root_->OnControlClicked(Find(kIdBigBrowserButton), 0, 0, 0));
    SetMode(6);
    EXPECT_TRUE(root_->OnControlClicked(Find(kIdBigBrowserButton), 0, 0, 0));
    host_.Tick(3);
    // Three clicks, two openings: program mode passes its category 3, SEQ mode passes -1 for none,
    // and in global mode the click is taken but nothing opens.
    EXPECT_EQ(root_->bigBrowser, (std::vector<int>{3, -1}));
}

// The instrument changes mode while the category menu is open: the choice
// is dropped, and neither mode's category changes from what the mode change
// left.
TEST_F(MainScreen, ACategoryChosenAfterTheInstrumentChangedModeIsDropped) {
    SetMode(2);
    Synth()->SetProgramCategory(3);
    Synth()->SetCombiCategory(5);
    Settle();
    int menus = 0, program = -1, combi = -1;
    Win32Test::SetMenuHook([&](const std::vector<Win32Test::MenuItemView>&, POINT) {
        ++menus;
        // Runs inside the click, while the handler is still waiting for the menu's answer, so the
        // mode is different when the choice comes back.
        host_.synth->OnModeChange(host_.link, 0); // the instrument reports combination mode
        // Read after the mode change, which may itself bring in other categories; these are the
        // values the dropped choice must leave alone.
        program = Synth()->GetProgramCategory();
        combi = Synth()->GetCombiCategory();
        return UINT{8}; // category 7
    });
    EXPECT_TRUE(root_->OnControlClicked(Find(kIdCategoryName), 0, 0, 0));
    // Removed at once, so that no later menu can report the mode change a second time.
    Win32Test::SetMenuHook(nullptr);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(Synth()->GetMode(), 0);
    // If either category were 7 already, the equal values below could not tell a dropped choice
    // from an applied one.
    EXPECT_NE(program, 7);
    EXPECT_NE(combi, 7);
    EXPECT_EQ(Synth()->GetProgramCategory(), program);
    EXPECT_EQ(Synth()->GetCombiCategory(), combi);
    host_.Tick(3);
    EXPECT_TRUE(root_->bigBrowser.empty());
}

// Runs on a clock made of a plain number. The wait function records its time and moves the clock
// on by it, so the test takes no real time and its sums are exact.
TEST(SelectionPacer, WaitsOnlyForWhatRemainsOfTheGap) {
    std::int64_t now = 1000;
    std::vector<std::int64_t> waits;
    SelectionPacer pacer([&] { return now; },
                         [&](std::int64_t ms) {
                             waits.push_back(ms);
                             now += ms;
                         });
    pacer.BeforeSelection(); // an isolated selection: at once
    EXPECT_TRUE(waits.empty());
    pacer.Hold(50);
    now += 20;
    pacer.BeforeSelection(); // 30 ms of the gap left
    EXPECT_EQ(waits, std::vector<std::int64_t>{30});
    pacer.Hold(50);
    pacer.Hold(100); // gaps in a row add up
    // The clock stood at 1050, so the two gaps ended at 1050 + 50 + 100 = 1200. It now reads 1250,
    // and no second wait is recorded.
    now += 200;
    pacer.BeforeSelection(); // long past
    EXPECT_EQ(waits.size(), 1u);
    pacer.Hold(100);
    // A gap that has run out is not built upon: the new one counts from the present 1250 and
    // leaves the full 100, where counting from 1200 would leave 50.
    EXPECT_EQ(pacer.Remaining(), 100);
}

} // namespace
