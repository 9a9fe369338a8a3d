// The root screen on the memory display against the real remote synthesizer
// on loopback ports to the simulated instrument: the screen it builds, its
// request queue and idle step, presses, all-sound-off and its registrations.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/CTabControl.h"
#include "controls/QJControlCreater.h"
#include "editor/BackgroundLayer.h"
#include "editor/IEditorMidiOut.h"
#include "editor/MainScreenControlId.h"
#include "editor/ModalLayer.h"
#include "editor/TempoLedTimer.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcCtrlKeyboard.h"
#include "hfc/CHfcCtrlNonLinearKnob.h"
#include "hfc/CHfcCtrlRotaryEncoder.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcCtrlTextSwitch.h"
#include "hfc/CHfcCtrlWheel.h"
#include "hfc/ImageCache.h"
#include "pageframework/CTabPageLayer.h"
#include "vst2/AudioEffectX.h"

namespace {

using druve_test::PageTestHost;

// Answers 0 to whatever it is asked, which is enough to construct an AudioEffectX with no host
// behind it.
std::intptr_t SilentMaster(AEffect*, std::int32_t, std::int32_t, std::intptr_t, void*, float) {
    return 0;
}

// A plug-in without the editor's path to the instrument.
class PlainPlugin : public AudioEffectX {
public:
    PlainPlugin() : AudioEffectX(&SilentMaster, 1, 1) {}
    void processReplacing(float**, float**, std::int32_t) override {}
    // The root screen's product name comes from this text: the first-state test expects
    // GetProductName to return the same words.
    bool getProductString(char* text) override {
        std::strcpy(text, "DRUVE Plug-In Editor");
        return true;
    }
};

// A plug-in that records what the editor queues for the instrument.
class QueueingPlugin : public PlainPlugin, public IEditorMidiOut {
public:
    // Nothing goes on to an instrument from here, so messages queued through this interface are
    // told apart from those the simulated instrument receives.
    void SendMidiToSynth(std::uint8_t s, std::uint8_t d1, std::uint8_t d2) override {
        queued.push_back({s, d1, d2});
    }
    // In the order of the calls. The all-sound-off test relies on it, as it compares entry n with
    // note n.
    std::vector<std::vector<std::uint8_t>> queued;
};

// One call of an opener. The code tells which: 1 red browser, 2 write browser, 3 parameter
// browser, 4 big browser, 0 about box. Arguments an opener doesn't have are stored as 0, so whole
// records can be compared.
struct Opened {
    int code, first, second, third;
    bool operator==(const Opened& o) const {
        return code == o.code && first == o.first && second == o.second && third == o.third;
    }
};

// The root screen with its openers recorded; the red browser opener puts a
// modal layer up, as browser hosting will.
class RecordingRoot : public BackgroundLayer {
public:
    using BackgroundLayer::AdoptAboutLayer;
    using BackgroundLayer::AdoptModalLayer;
    using BackgroundLayer::BackgroundLayer;

    // This opener and the ones below record the call and leave out the base class's work. No
    // browser appears, and the growth of the list shows which idle step served which request.
    void OpenRedBrowser(int a, int b, int c) override { opened.push_back({1, a, b, c}); }
    void OpenWriteBrowser() override { opened.push_back({2, 0, 0, 0}); }
    void OpenParamBrowser(int a, int b, int c) override { opened.push_back({3, a, b, c}); }
    void OpenBigBrowser(int category) override { opened.push_back({4, category, 0, 0}); }
    void OpenAboutBox() override { opened.push_back({0, 0, 0, 0}); }
    // Counts without calling the base class, so the modal layer is not taken down here and a test
    // may go on using its pointer after the close.
    void CloseBrowser() override { ++closes; }
    // The report is stored before the base class sees it, then passed on, so the screen still
    // reacts as it would without the recording.
    void OnControlValueChanged(CHfcControl* control, int value) override {
        reports.push_back({control, value});
        BackgroundLayer::OnControlValueChanged(control, value);
    }

    std::vector<Opened> opened;
    int closes = 0;
    struct Report {
        CHfcControl* control;
        int value;
    };
    // Tests clear this list just before the gesture they measure, so values reported during
    // preparation don't count.
    std::vector<Report> reports;
    // Keeps the order of arrival: front() is the first report of a gesture and back() the value it
    // ended on. The pointer is compared and never followed.
    std::vector<int> ReportsOf(CHfcControl* control) const {
        std::vector<int> out;
        for (const Report& r : reports)
            if (r.control == control)
                out.push_back(r.value);
        return out;
    }
};

// The fixture builds the root screen itself on the host's window and synthesizer. Members are
// destroyed in reverse order, so the screen would go before the plug-in and the host even without
// TearDown.
class RootLayer : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before Start, because the fixture puts up its own root screen in Open.
        host_.withScreenLayer = false;
        ASSERT_TRUE(host_.Start());
        Open(&plugin_);
    }
    // The screen was built on the host's window and synthesizer, so it is closed while the host
    // still runs.
    void TearDown() override {
        Close();
        host_.Stop();
    }
    // Used by SetUp and again by tests that need another plug-in. The UI lock is held from
    // construction until the screen is shown and marked for drawing.
    void Open(AudioEffectX* plugin) {
        CHfcUiLock ui;
        root_ = std::make_unique<RecordingRoot>(plugin, host_.Synth());
        ASSERT_TRUE(root_->CreateLayer(host_.Window()));
        // The argument false doesn't hide the layer: the clicks and drags of the tests below reach
        // a screen shown this way.
        root_->Show(false);
        root_->SetDirty(true);
    }
    // May be called with no screen open, since resetting an empty pointer does nothing. It may
    // also follow an explicit Destroy, as it does after the sink test.
    void Close() {
        CHfcUiLock ui;
        root_.reset();
    }
    CHfcControl* Find(int id, int tag = 0) { return root_->FindControl(id, tag); }
    // Gives null both for a control that isn't there and for one of another type, so a single null
    // check covers the two.
    template <class T> T* FindAs(int id, int tag = 0) { return dynamic_cast<T*>(Find(id, tag)); }

    PageTestHost host_;
    QueueingPlugin plugin_;
    std::unique_ptr<RecordingRoot> root_;
};

// Compares the whole list of id and tag pairs, 42 in number: 5 mode switches, 12 category
// switches, 21 single controls and 4 at the end. A missing, extra or moved control fails it.
TEST_F(RootLayer, OpensWithEveryFixedControlInTheBuildersOrder) {
    // The order of the child list is the builders' order, which is also the
    // order of drawing and of hit testing.
    std::vector<std::pair<int, int>> expected;
    // Ids run on from the first one and the tag repeats the index. FindControl takes both, so mode
    // switch 3 is found as kIdModeCombination + 3 with tag 3.
    for (int i = 0; i < 5; ++i)
        expected.push_back({kIdModeCombination + i, i});
    for (int i = 0; i < 12; ++i)
        expected.push_back({kIdCategoryFirst + i, i});
    for (int id : std::initializer_list<int>{kIdSoundNumber,
                                             kIdSoundName,
                                             kIdNextSound,
                                             kIdPreviousSound,
                                             kIdCategoryName,
                                             kIdBankIndicator,
                                             kIdCategoryIndicator,
                                             kIdTempoField,
                                             kIdRealtimeA,
                                             kIdRealtimeB,
                                             kIdTempoLed,
                                             kIdTempoKnob,
                                             kIdTimbreGroup,
                                             80171,
                                             80169,
                                             80170,
                                             80172,
                                             80173,
                                             kIdBigBrowserButton,
                                             kIdPageMenuButton,
                                             kIdKeyboard})
        expected.push_back({id, 0});
    // The two wheels share one id and differ by their tag alone.
    expected.push_back({kIdWheel, 0});
    expected.push_back({kIdWheel, 1});
    expected.push_back({kIdLogo, 0});
    expected.push_back({kIdCategoryKnob, 0});
    std::vector<CHfcControl*> children;
    root_->GetControls(children);
    std::vector<std::pair<int, int>> actual;
    for (CHfcControl* c : children)
        actual.push_back({c->GetId(), c->GetTag()});
    EXPECT_EQ(actual, expected);

    // Geometry of a sample of them, from their skins.
    struct Place {
        // Left, top, width and height in pixels of the root screen. Other tests press at fixed
        // points inside these boxes, so a moved control breaks them as well.
        int id, tag, x, y, w, h;
    };
    for (const Place& p :
         {Place{kIdModeCombination, 0, 181, 25, 26, 20},
          Place{kIdModeCombination + 3, 3, 147, 64, 30, 11},
          Place{kIdSoundNumber, 0, 267, 31, 21, 12}, Place{kIdSoundName, 0, 292, 31, 180, 12},
          Place{kIdCategoryName, 0, 310, 57, 115, 13}, Place{kIdBankIndicator, 0, 267, 57, 14, 12},
          Place{kIdCategoryIndicator, 0, 281, 57, 14, 12},
          Place{kIdCategoryKnob, 0, 65, 33, 34, 34}, Place{kIdCategoryFirst + 6, 6, 66, 70, 33, 12},
          Place{kIdTempoLed, 0, 687, 11, 6, 7}, Place{kIdTempoKnob, 0, 669, 30, 42, 42},
          Place{kIdTimbreGroup, 0, 211, 50, 30, 11}, Place{kIdKeyboard, 0, 131, 528, 676, 70},
          Place{kIdWheel, 1, 101, 529, 16, 68}, Place{kIdLogo, 0, 16, 556, 48, 16}}) {
        CHfcControl* c = Find(p.id, p.tag);
        // ASSERT rather than EXPECT, because the lines below follow the pointer.
        ASSERT_NE(c, nullptr) << p.id;
        EXPECT_EQ(c->GetRect().left, p.x) << p.id;
        EXPECT_EQ(c->GetRect().top, p.y) << p.id;
        EXPECT_EQ(c->GetRect().Width(), p.w) << p.id;
        EXPECT_EQ(c->GetRect().Height(), p.h) << p.id;
    }
    EXPECT_EQ(root_->GetRect().Width(), 822);
    EXPECT_EQ(root_->GetRect().Height(), 600);
}

// The checks up to the Tick must stay before it, since the first idle step already ends the
// pending mode synchronization.
TEST_F(RootLayer, FirstStateBeforeAnyNotification) {
    EXPECT_EQ(root_->GetSelectedModeSwitch(), 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(root_->GetModeSwitch(i)->GetValue(), i == 0 ? 1 : 0) << i;
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(root_->GetCategorySwitch(i)->GetValue(), i == 0 ? 1 : 0) << i;
    EXPECT_EQ(root_->GetTempoLed()->GetValue(), 1);
    // 640 is also what this wheel reports when it is released, so it starts at rest.
    EXPECT_EQ(root_->GetWheel(0)->GetValue(), 640);
    EXPECT_EQ(root_->GetWheel(1)->GetValue(), 635);
    EXPECT_STREQ(FindAs<CHfcCtrlCharEditText>(kIdSoundNumber)->GetText(), "");
    EXPECT_STREQ(FindAs<CHfcCtrlCharEditText>(kIdSoundName)->GetText(), "");
    const char* category = FindAs<CHfcCtrlTextSwitch>(kIdCategoryName)->GetText();
    // A name that was never set may be null or empty; both count as no text.
    EXPECT_TRUE(category == nullptr || *category == '\0');
    // The tempo knob's limits, 40 and 300, times a hundred: the field holds hundredths.
    EXPECT_EQ(Find(kIdTempoField)->GetMin(), 4000);
    EXPECT_EQ(Find(kIdTempoField)->GetMax(), 30000);
    EXPECT_EQ(Find(kIdSoundNumber)->GetMax(), 127);
    // The timbre-group switch waits, hidden and disabled, for a SEQ page.
    CHfcCtrlSwitch* group = root_->GetTimbreGroupSwitch();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->IsVisible());
    EXPECT_FALSE(group->IsEnabled());
    EXPECT_TRUE(root_->IsModeSyncPending());
    ASSERT_NE(root_->GetTempoLedTimer(), nullptr);
    EXPECT_TRUE(root_->GetTempoLedTimer()->IsRunning());
    EXPECT_EQ(root_->GetTempoLedTimer()->GetTempo(), 120);
    EXPECT_EQ(root_->GetProductName(), "DRUVE Plug-In Editor");
    // A single idle step has to be enough to finish the mode synchronization.
    host_.Tick();
    EXPECT_FALSE(root_->IsModeSyncPending());
}

// Types a mix of characters into two fields and reads what stays. The number field drops the
// letter and the point, so "1a.2" leaves "12"; the tempo field drops the letter but keeps the
// point, so "1x2.5" leaves "12.5".
TEST_F(RootLayer, TheFieldsTakeOnlyTheirCharacters) {
    struct Case {
        int id;
        int x, y;
        const char* typed;
        const char* kept;
    };
    for (const Case& c : {Case{kIdSoundNumber, 270, 35, "1a.2", "12"},
                          Case{kIdTempoField, 455, 62, "1x2.5", "12.5"}}) {
        auto* field = FindAs<CHfcCtrlCharEditText>(c.id);
        ASSERT_NE(field, nullptr);
        // Two presses at one instant: a double click starts the editing.
        host_.Click(c.x, c.y);
        Win32Test::Click(host_.Hwnd(), c.x, c.y);
        host_.Pump();
        ASSERT_TRUE(field->IsEditing()) << c.id;
        host_.Type(c.typed);
        // Read from the edit engine while the editing is still open, so this is the text as typed
        // and filtered.
        EXPECT_STREQ(field->GetEngine().GetText(), c.kept) << c.id;
        // Ends the editing, so the next field's double click doesn't meet an open edit.
        Win32Test::PressKey(host_.Hwnd(), VK_ESCAPE);
        host_.Pump();
    }
}

// Posting opens nothing by itself. Each Tick takes one request from the front of the queue and
// calls its opener.
TEST_F(RootLayer, RequestsRunOnePerIdleStepInOrderAndNoneIsKept) {
    root_->PostRedBrowserRequest(3, 2, 0x1234);
    root_->PostParamBrowserRequest(12, 0, 0x55);
    root_->PostRequest(99, 1, 2, 3); // unknown: dropped
    root_->PostWriteBrowserRequest();
    root_->PostBigBrowserRequest(-1);
    root_->PostRequest(0, 0, 0, 0);
    const std::vector<Opened> all = {
        {1, 3, 2, 0x1234}, {3, 12, 0, 0x55}, {2, 0, 0, 0}, {4, -1, 0, 0}, {0, 0, 0, 0}};
    // Openers called after each of the six steps. The third step takes the unknown request 99: the
    // queue gets shorter but the count stays at 2, so a dropped request still costs a step.
    const std::size_t afterStep[] = {1, 2, 2, 3, 4, 5};
    for (std::size_t step = 0; step < 6; ++step) {
        host_.Tick();
        // Six were posted, so 5 are left after the first step and 0 after the sixth.
        EXPECT_EQ(root_->PendingRequests(), 5 - step);
        ASSERT_EQ(root_->opened.size(), afterStep[step]) << step;
    }
    EXPECT_EQ(root_->opened, all);
    // Further steps on the empty queue must not repeat the last request.
    host_.Tick(3);
    EXPECT_EQ(root_->opened.size(), all.size());
}

// The close flag is a wish that the idle step carries out later. While the hosted page is busy
// dispatching a press the wish is kept, because closing then would take the layer away under the
// press.
TEST_F(RootLayer, AFlaggedModalLayerClosesAtTheNextStepButNotInsideTheBigBrowsersPress) {
    host_.Tick(); // the first step's mode sync would close it
    CTabPageLayer page(host_.Synth(), "browser");
    auto* modal = new ModalLayer();
    {
        CHfcUiLock ui;
        ASSERT_TRUE(modal->Create(0, 0, 822, 600, host_.Window()));
        modal->Show(false);
        modal->SetHostedPage(&page);
        // The root screen takes the layer over, so the test doesn't delete it. The second argument
        // marks it as the big browser, which IsBigBrowserOpen answers for.
        root_->AdoptModalLayer(modal, true);
    }
    host_.Tick();
    EXPECT_EQ(root_->closes, 0); // no close flag
    modal->SetCloseFlag(true);
    // With the flag set and the page busy, two steps in a row must leave the layer open.
    page.SetDispatchBusy(true);
    host_.Tick(2);
    EXPECT_EQ(root_->closes, 0);
    EXPECT_TRUE(root_->IsBigBrowserOpen());
    // The flag isn't set again: the earlier wish was put off, not lost, and the next step fulfils
    // it.
    page.SetDispatchBusy(false);
    host_.Tick();
    EXPECT_EQ(root_->closes, 1);
    EXPECT_FALSE(root_->IsBigBrowserOpen());
    // A press outside the modal layer's children asks it to close.
    modal->SetCloseFlag(false);
    // A point inside the modal layer, which covers the full 822 by 600 and has no children, so the
    // press falls on the layer itself.
    host_.Click(400, 300);
    EXPECT_TRUE(modal->GetCloseFlag());
    // The screen's close takes the layer it still holds with it.
}

// The about layer uses the same close flag as the browsers, but here the root screen really
// removes the layer from the window and deletes it.
TEST_F(RootLayer, AClosedAboutLayerIsRemovedAndDeleted) {
    class About : public ModalLayer {
    public:
        explicit About(bool* deleted) : deleted_(deleted) {}
        // The flag lies outside the object, so it can still be read once the object is gone.
        ~About() override { *deleted_ = true; }

    private:
        bool* deleted_;
    };
    bool deleted = false;
    auto* about = new About(&deleted);
    {
        CHfcUiLock ui;
        ASSERT_TRUE(about->Create(200, 200, 300, 200, host_.Window()));
        root_->AdoptAboutLayer(about);
    }
    // Counted with the about layer already in the window, hence one less at the end.
    const int layers = host_.Window()->GetLayerCount();
    // Without the close flag an idle step leaves the layer alone.
    host_.Tick();
    EXPECT_FALSE(deleted);
    about->SetCloseFlag(true);
    // The about pointer is dangling after this step; from here on only the outside flag and the
    // root screen are asked.
    host_.Tick();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(root_->GetAboutLayer(), nullptr);
    EXPECT_EQ(host_.Window()->GetLayerCount(), layers - 1);
}

// The border is the keyboard's top edge at y 528: a press at 527 ends the preview, one pixel lower
// it goes on. So a previewed sound can be played on the keyboard without being lost.
TEST_F(RootLayer, APressAboveTheKeyboardEndsAPreviewAPressOnItKeepsIt) {
    struct Case {
        int x, y;
        bool ends;
    };
    for (const Case& c :
         {Case{300, 527, true}, Case{300, 528, false}, Case{600, 560, false}, Case{5, 5, true}}) {
        // Begun anew for each case, because a press may have ended the one before.
        ASSERT_TRUE(host_.Synth()->BeginBrowse(1));
        ASSERT_TRUE(host_.Synth()->IsBrowsing());
        host_.Click(c.x, c.y);
        EXPECT_EQ(host_.Synth()->IsBrowsing(), !c.ends) << c.x << "," << c.y;
        if (host_.Synth()->IsBrowsing())
            host_.Synth()->EndBrowse(false);
        host_.Settle();
    }
}

// Two paths are checked. The control changes arrive at the simulated instrument, while the
// note-offs go to the plug-in through IEditorMidiOut, if the plug-in has that interface.
TEST_F(RootLayer, AllSoundOffSendsControlChangesAndQueuesNoteOffs) {
    host_.ClearSent();
    root_->AllSoundOff();
    // Sixteen channels with two messages each make the 32 to wait for.
    ASSERT_TRUE(host_.instrument.WaitForReceived(host_.before + 32, 30000));
    std::vector<std::vector<std::uint8_t>> expected;
    for (std::uint8_t ch = 0; ch < 16; ++ch) {
        // Controller 120 is All Sound Off and 123 All Notes Off in the MIDI standard. They are
        // expected in pairs, channel by channel.
        expected.push_back({static_cast<std::uint8_t>(0xB0 | ch), 120, 0});
        expected.push_back({static_cast<std::uint8_t>(0xB0 | ch), 123, 0});
    }
    EXPECT_EQ(host_.LoopbackSynth::Sent(), expected);
    // One note-off for each of the 128 notes, all with status 0x80, the first channel.
    ASSERT_EQ(plugin_.queued.size(), 128u);
    for (int n = 0; n < 128; ++n)
        EXPECT_EQ(plugin_.queued[n], (std::vector<std::uint8_t>{0x80, std::uint8_t(n), 0}));

    // A plug-in without the queue: the control changes only.
    Close();
    PlainPlugin plain;
    Open(&plain);
    host_.ClearSent();
    root_->AllSoundOff();
    ASSERT_TRUE(host_.instrument.WaitForReceived(host_.before + 32, 30000));
    EXPECT_EQ(host_.LoopbackSynth::Sent().size(), 32u);
    // Still the 128 of the first round: nothing more reached the earlier plug-in.
    EXPECT_EQ(plugin_.queued.size(), 128u);
}

// A second sink sits beside the screen's on each watched section. After the screen is destroyed
// its own registrations must be gone and the second sink must still be told of changes.
TEST_F(RootLayer, CloseRemovesExactlyTheSinksItAdded) {
    // A copy, since the screen's own list is empty after Destroy and the sections are still needed
    // then.
    const std::vector<W35807::ISection*> watched = root_->GetWatchedSections();
    // The five sound sections (kinds 2 and 3 may share one), the real-time
    // and global sections and the sub-sections that exist.
    EXPECT_GE(watched.size(), 6u);
    // Another sink on every one of them stays.
    struct Probe : W35807::ISectionSink {
        void OnSectionChanged(W35807::ISection*) override {}
        void OnParamInfoChanged(W35807::ISection*, std::int32_t) override {}
        void OnParamValueChanged(W35807::ISection*, std::int32_t) override { ++changes; }
        int changes = 0;
    } probe;
    for (W35807::ISection* s : watched)
        ASSERT_TRUE(s->AddSink(&probe));
    // Changes the first parameter of each section and puts it back: 0 goes to 1 and back to 0, 5
    // goes to 0 and back to 5. Both writes are real changes, and as the old value returns, a
    // second run causes just as many notices as the first.
    auto touchAll = [&] {
        for (W35807::ISection* s : watched) {
            const int id = s->GetParamId(0);
            const int v = s->GetValue(id);
            s->SetValue(id, v == 0 ? 1 : 0);
            s->SetValue(id, v);
        }
    };
    touchAll();
    // No idle step has run since, so the notices still wait in the screen's queue. This shows that
    // the screen was registered to begin with.
    EXPECT_GT(root_->PendingEvents(), 0u);
    const int before = probe.changes;
    EXPECT_GT(before, 0);
    {
        CHfcUiLock ui;
        // Destroy and not Close: the object has to live on so that its queue and its registrations
        // can be asked about.
        root_->Destroy();
    }
    // Taken after Destroy, so whatever Destroy does to the queue doesn't disturb the comparison.
    const std::size_t queued = root_->PendingEvents();
    EXPECT_TRUE(root_->GetWatchedSections().empty());
    touchAll();
    EXPECT_EQ(root_->PendingEvents(), queued) << "a section still tells the closed screen";
    // The same run twice gives twice the count; with 16 notices the first time it would be 32.
    // Fewer would mean that the probe lost a registration.
    EXPECT_EQ(probe.changes, 2 * before) << "the screen's close took another sink with it";
    for (W35807::ISection* s : watched) {
        // RemoveSink answers false for a sink it doesn't hold, which is how the missing
        // registration is seen.
        EXPECT_FALSE(s->RemoveSink(root_.get())) << "still registered";
        // Also necessary as cleanup: the probe lives on the test's stack, while the sections
        // outlive it.
        EXPECT_TRUE(s->RemoveSink(&probe));
    }
    EXPECT_EQ(root_->GetTempoLedTimer(), nullptr);
    std::vector<CHfcControl*> children;
    root_->GetControls(children);
    EXPECT_TRUE(children.empty());
}

// The release is made by the idle step, so it comes at the first step past the hundred
// milliseconds. Steps are 16 ms apart: six make 96 and are too few, the seventh makes 112.
TEST_F(RootLayer, TheCategoryNameButtonIsReleasedAfterAHundredMilliseconds) {
    auto* button = FindAs<CHfcCtrlSwitch>(kIdCategoryName);
    int menus = 0;
    Win32Test::SetMenuHook([&](const std::vector<Win32Test::MenuItemView>&, POINT) {
        ++menus;
        // Answering 0 chooses no item, so the menu closes without changing the category.
        return 0u;
    });
    host_.Click(320, 62);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(menus, 1) << "the category menu";
    host_.Click(320, 62); // still down: consumed without effect
    EXPECT_EQ(menus, 1);
    host_.Tick(6); // 96 ms
    EXPECT_TRUE(button->IsPressed());
    host_.Tick(); // 112 ms
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(button->GetValue(), 0);
    // The click is the screen's: the switch reports nothing of its own.
    EXPECT_TRUE(root_->ReportsOf(button).empty());
    // The hook refers to the local counter, so it must be taken off before the test returns.
    Win32Test::SetMenuHook(nullptr);
}

// The scale isn't linear: 120 sits near the middle of the frames although it is far below the
// middle of 40 to 300.
TEST_F(RootLayer, TempoKnobFrames) {
    auto* knob = root_->GetTempoKnob();
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->GetMin(), 40);
    EXPECT_EQ(knob->GetMax(), 300);
    // The frames fit two straight pieces, fractions dropped. Below 120 it is (v - 40) * 62 / 80,
    // so 100 gives 46.5 and frame 46. From 120 on it is 63 + (v - 120) * 62 / 180, so 200 gives
    // 90.
    const int cases[][2] = {{40, 0}, {100, 46}, {119, 61}, {120, 63}, {200, 90}, {300, 125}};
    for (const auto& c : cases) {
        knob->SetValue(c[0], false);
        EXPECT_EQ(knob->CurrentFrame(), c[1]) << c[0];
    }
}

// The knob has twelve positions and goes round. From 4, 30 pixels up end at 6; from 11, 15 pixels
// up pass the end and give 0. Downward from 0, 22 pixels give 11 but 21 report nothing.
TEST_F(RootLayer, CategoryKnobDrags) {
    auto* knob = FindAs<CHfcCtrlRotaryEncoder>(kIdCategoryKnob);
    ASSERT_NE(knob, nullptr);
    struct Case {
        int from, upward;
        int reported; // -1: nothing
    };
    // The middle of the knob, whose box is 34 by 34 at 65, 33.
    const int cx = 65 + 17, cy = 33 + 17;
    for (const Case& c : {Case{4, 30, 6}, Case{11, 15, 0}, Case{0, -22, 11}, Case{0, -21, -1}}) {
        knob->SetValue(c.from, false);
        root_->reports.clear();
        // Screen y grows downward, so an upward drag is subtracted: 30 up goes from y 50 to y 20.
        host_.Drag(cx, cy, cx, cy - c.upward);
        std::vector<int> positions;
        for (int v : root_->ReportsOf(knob))
            positions.push_back(v);
        if (c.reported < 0) {
            EXPECT_TRUE(positions.empty()) << c.from << " " << c.upward;
        } else {
            ASSERT_FALSE(positions.empty()) << c.from << " " << c.upward;
            // A drag may report positions on its way; the last one is where it ended.
            EXPECT_EQ(positions.back(), c.reported) << c.from << " " << c.upward;
        }
    }
}

// First asks the keyboard directly for each of its pixels, then presses five points through the
// window and compares the reported note with the key found there.
TEST_F(RootLayer, TheKeyboardHasAKeyUnderEveryPixelAndReportsAPress) {
    CHfcCtrlKeyboard* keyboard = root_->GetKeyboard();
    ASSERT_NE(keyboard, nullptr);
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 676; ++x)
            ASSERT_NE(keyboard->KeyAt(x, y), CHfcCtrlKeyboard::kNoKey) << x << "," << y;
    // Corners and the middle, pressed through the window.
    for (const auto& p : {std::pair<int, int>{0, 0}, {675, 69}, {0, 69}, {675, 0}, {338, 35}}) {
        root_->reports.clear();
        // KeyAt counts from the keyboard's own corner, the click from the window's, hence the
        // keyboard's position 131, 528 is added.
        host_.Click(131 + p.first, 528 + p.second);
        const std::vector<int> reports = root_->ReportsOf(keyboard);
        ASSERT_FALSE(reports.empty()) << p.first << "," << p.second;
        // A report packs the note into its low seven bits and marks the press with a flag above
        // them. The first report is taken because the release may add another.
        const int note = reports.front() & 0x7F;
        EXPECT_NE(reports.front() & CHfcCtrlKeyboard::kNoteOn, 0);
        // Key 0 is MIDI note 21, the low A of a piano.
        EXPECT_EQ(note, 21 + keyboard->KeyAt(p.first, p.second));
    }
}

// Both wheels get the same drag of 20 pixels up from the middle. The first springs back and must
// end with its rest value; for the second no report may be 0, those at the release included.
TEST_F(RootLayer, ThePitchWheelReportsItsRestValueOnRelease) {
    struct Case {
        int tag;
        bool reportsRest;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}}) {
        CHfcCtrlWheel* wheel = root_->GetWheel(c.tag);
        root_->reports.clear();
        const int x = wheel->GetRect().left + 8, y = wheel->GetRect().top + 34;
        host_.Drag(x, y, x, y - 20);
        const std::vector<int> reports = root_->ReportsOf(wheel);
        if (c.reportsRest) {
            ASSERT_FALSE(reports.empty());
            EXPECT_EQ(reports.back(), 640);
        } else {
            for (int v : reports)
                EXPECT_NE(v, 0);
        }
    }
}

// The switch shows the group inverted: group 1 is value 0 and group 0 is value 1.
TEST_F(RootLayer, TheTimbreGroupSwitch) {
    CHfcCtrlSwitch* group = root_->GetTimbreGroupSwitch();
    root_->SetTimbreGroup(1);
    EXPECT_EQ(group->GetValue(), 0);
    root_->SetTimbreGroup(0);
    EXPECT_EQ(group->GetValue(), 1);
    // Outside the SEQ tab it stays hidden and disabled.
    root_->GetModeSwitch(1)->SetValue(0, false);
    // The lit switch decides which mode counts as selected, so one is put out and the other lit
    // before the update is asked for.
    root_->GetModeSwitch(0)->SetValue(1, false);
    root_->UpdateTimbreGroupSwitch();
    EXPECT_FALSE(group->IsVisible());
    EXPECT_FALSE(group->IsEnabled());
    // Shown, a click sets the other group each time.
    group->Show(false);
    // As with Show, the argument false doesn't mean off: the clicks below work.
    group->Enable(false);
    host_.Click(215, 54);
    // The value was 1 after SetTimbreGroup(0), so the first click gives 0 and the second brings 1
    // back.
    EXPECT_EQ(group->GetValue(), 0);
    host_.Click(215, 54);
    EXPECT_EQ(group->GetValue(), 1);
}

// A page that shows MIDI activity, optionally with a lower tab control.
class ReceivingPage : public CTabPageLayer, public IMIDIReceiver {
public:
    ReceivingPage(W35807::IRemoteSynth* s, std::vector<std::string>* log, const char* name)
        : CTabPageLayer(s, name), log_(log), name_(name) {}
    // The tab control belongs to the test. This body runs before the base class's destructor,
    // which therefore finds no tab control to deal with.
    ~ReceivingPage() override { m_ownTab = nullptr; }
    // Numbers are written in decimal, so a note-on 0x90 appears as 144.
    void OnMIDIMessage(std::uint8_t st, std::uint8_t d1, std::uint8_t d2) override {
        log_->push_back(name_ + ":" + std::to_string(st) + "," + std::to_string(d1) + "," +
                        std::to_string(d2));
    }
    void SetOwnTab(CTabControl* tab) { m_ownTab = tab; }

private:
    // Shared by the pages of a test, so one list shows the order across them.
    std::vector<std::string>* log_;
    std::string name_;
};

// Registering a page also registers the pages of its own tab control, right after it. Pages
// without IMIDIReceiver are passed over, and among the messages sent here just the true note-on is
// handed on.
TEST_F(RootLayer, NoteOnsReachTheRegisteredPagesAndTheirTabPagesInOrderOnce) {
    std::vector<std::string> log;
    // Declared before the pages, so it is destroyed after them.
    CTabControl lower;
    TabBarDescription d;
    d.tabWidth = 55;
    d.tabHeight = 29;
    d.tabImage = GetImageCache()->GetImage("Tab_Prog_Main");
    ASSERT_TRUE(lower.Setup(&d, 1, 0));
    ReceivingPage sub1(host_.Synth(), &log, "sub1"), sub2(host_.Synth(), &log, "sub2");
    CTabPageLayer silentSub(host_.Synth(), "silent sub");
    for (CTabPageLayer* sub :
         {static_cast<CTabPageLayer*>(&sub1), &silentSub, static_cast<CTabPageLayer*>(&sub2)}) {
        CHfcUiLock ui;
        ASSERT_TRUE(sub->Create(0, 0, 100, 100, nullptr));
        lower.AddPage(host_.Window(), sub);
    }
    ReceivingPage a(host_.Synth(), &log, "a"), b(host_.Synth(), &log, "b");
    // Ties the three sub-pages to page a; registering a is then enough to reach them.
    a.SetOwnTab(&lower);
    CTabPageLayer silent(host_.Synth(), "silent");
    // The mode tabs' own pages come first.
    const std::size_t pages = root_->GetMIDIReceivers().size();
    root_->RegisterMIDIReceivers(&a);
    root_->RegisterMIDIReceivers(&silent);
    root_->RegisterMIDIReceivers(&b);
    root_->RegisterMIDIReceivers(&a); // again: nothing twice
    // Page a brings itself, sub1 and sub2, page b one more: four. The two silent pages and the
    // repeated a add nothing.
    EXPECT_EQ(root_->GetMIDIReceivers().size(), pages + 4u);
    root_->OnMIDIMessage(0x90, 60, 100);
    // MIDI treats a note-on with velocity 0 as a note-off, so it must not light anything.
    root_->OnMIDIMessage(0x90, 61, 0); // a note-off
    root_->OnMIDIMessage(0x80, 60, 0);
    root_->OnMIDIMessage(0xB0, 1, 64);
    EXPECT_EQ(log, (std::vector<std::string>{"a:144,60,100", "sub1:144,60,100", "sub2:144,60,100",
                                             "b:144,60,100"}));
    // Held until the end of the test, over the closing of the sub-pages and then of the tab
    // control that lists them.
    CHfcUiLock ui;
    for (CTabPageLayer* sub :
         {static_cast<CTabPageLayer*>(&sub1), &silentSub, static_cast<CTabPageLayer*>(&sub2)})
        sub->Destroy();
    lower.Destroy();
}

// A screen whose skins lack some images.
class SkinlessRoot : public RecordingRoot {
public:
    SkinlessRoot(AudioEffectX* plugin, W35807::IRemoteSynth* synth, std::vector<std::string> gone)
        : RecordingRoot(plugin, synth), gone_(std::move(gone)) {}

protected:
    // Answers null for the listed names, as if the image were absent, and asks the base class for
    // the rest. A virtual call from the base constructor wouldn't arrive here, so this works
    // because the controls are built later, in CreateLayer.
    CHfcBmp* FindSkin(const char* name) override {
        for (const std::string& g : gone_)
            if (g == name)
                return nullptr;
        return BackgroundLayer::FindSkin(name);
    }

private:
    std::vector<std::string> gone_;
};

// Takes one image away at a time. The parts drawn with it must be absent, CreateLayer must still
// succeed, and the screen must go on working around the gap.
TEST_F(RootLayer, AMissingSkinLeavesItsPartEmptyAndTheScreenOpens) {
    struct Case {
        const char* image;
        std::vector<std::pair<int, int>> missing; // {id, tag}
        // Asks by the screen's own accessor whether the part exists; it has to answer false.
        std::function<bool(BackgroundLayer*)> builder;
    };
    // One image can carry several parts: without Image_Tempo_LED the LED, the tempo knob and the
    // LED's timer are all missing.
    const std::vector<Case> cases = {
        {"Switch_ModeSelect",
         {{kIdModeCombination, 0}, {kIdModeCombination + 4, 4}},
         [](BackgroundLayer* r) { return r->GetModeSwitch(0) != nullptr; }},
        {"ControllerWheel",
         {{kIdWheel, 0}, {kIdWheel, 1}},
         [](BackgroundLayer* r) { return r->GetWheel(0) != nullptr; }},
        {"ControllerKeyboard",
         {{kIdKeyboard, 0}},
         [](BackgroundLayer* r) { return r->GetKeyboard() != nullptr; }},
        {"Image_Tempo_LED",
         {{kIdTempoLed, 0}, {kIdTempoKnob, 0}},
         [](BackgroundLayer* r) { return r->GetTempoLedTimer() != nullptr; }},
        {"Knob_Category_Selector",
         {{kIdCategoryKnob, 0}},
         [](BackgroundLayer* r) { return r->FindControl(kIdCategoryKnob, 0) != nullptr; }},
    };
    for (const Case& c : cases) {
        // Closes the previous screen first, because make_unique would build the new one before the
        // assignment released the old.
        Close();
        {
            CHfcUiLock ui;
            root_ = std::make_unique<SkinlessRoot>(&plugin_, host_.Synth(),
                                                   std::vector<std::string>{c.image});
            ASSERT_TRUE(root_->CreateLayer(host_.Window())) << c.image;
            root_->Show(false);
        }
        for (const auto& m : c.missing)
            EXPECT_EQ(root_->FindControl(m.first, m.second), nullptr) << c.image << " " << m.first;
        EXPECT_FALSE(c.builder(root_.get())) << c.image;
        // The rest is there and works.
        EXPECT_NE(root_->FindControl(kIdLogo, 0), nullptr) << c.image;
        EXPECT_NE(root_->FindControl(kIdSoundName, 0), nullptr) << c.image;
        root_->PostBigBrowserRequest(2);
        root_->SetDirty(true);
        host_.Tick(2);
        // The request queue still runs: category 2 arrives at the big browser's opener.
        EXPECT_EQ(root_->opened.back(), (Opened{4, 2, 0, 0})) << c.image;
        // Called for what they do with absent controls; the result is ignored, and coming back
        // without a crash is the check.
        root_->GetSelectedModeSwitch();
        root_->SetTimbreGroup(1);
        root_->UpdateTimbreGroupSwitch();
    }
}

// The field's height isn't passed in but follows from the font, so without a font there is nothing
// to build and the answer is null.
TEST_F(RootLayer, AFieldWithAnUnknownFontIsNotMade) {
    EXPECT_EQ(BackgroundLayer::CreateLcdField(0, 0, 20, 0, 3, "NoSuchFont", "Background_Base", 1,
                                              0xFF000000u),
              nullptr);
    // The field is never added to a layer, so the test owns it and deletes it through the pointer.
    std::unique_ptr<CHfcCtrlCharEditText> field(BackgroundLayer::CreateLcdField(
        451, 59, 32, 0, 6, "FontGeneva9", "Background_Base", 2, 0xFF000000u));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetRect().Height(), field->GetGlyphHeight()); // one row of the font
}

TEST_F(RootLayer, TheScreenAsDrawn) {
    // Idle steps first, so that the picture shows the screen after its mode synchronization.
    host_.Tick(2);
    const std::string path = host_.Screenshot("root_screen");
    // An empty path means that no picture was made.
    ASSERT_FALSE(path.empty());
    // The lit LED and the lit Combination switch differ from the background.
    EXPECT_NE(Win32Test::PixelAt(host_.Hwnd(), 690, 14), 0u);
    // Printed so that the picture can be found from the test's output.
    std::printf("screenshot: %s\n", path.c_str());
}

} // namespace
