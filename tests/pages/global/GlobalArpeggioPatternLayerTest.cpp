// The Arpeggio Pattern page on the page test host, against the real pattern
// and global sections and the simulated instrument: its panes and 64 x 12
// tone grid, the step shapes, step selection from the cursor, the STEP field
// and the grid, the preset rule, fixed notes and the A/B switch.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/QJControlContainer.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcControl.h"
#include "hfc/ImageCache.h"
#include "hfc/PageLayoutTable.h"
#include "model/ISection.h"
#include "model/NoteNames.h"
#include "model/ParamInfo.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/global/GlobalArpeggioPatternLayer.h"

namespace {

using druve_test::PageTestHost;
using Page = GlobalArpeggioPatternLayer;

struct ArpMessage {
    int pattern, step, element, parameter, value;
};

class GlobalArpeggioPatternLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AcquirePageLayoutTable());
        ASSERT_TRUE(host.Start());
    }
    void TearDown() override {
        host.Stop();
        ReleasePageLayoutTable();
    }
    // In global mode the pattern section's edits go out to the instrument.
    Page* OpenPage(int synthMode = 6) {
        {
            CHfcUiLock ui;
            host.Synth()->SetSynthMode(synthMode);
        }
        host.link->RequestMode();
        host.Pump();
        EXPECT_EQ(host.link->GetMode(), synthMode);
        Page* page = host.Open<Page>(host.Synth());
        host.Tick();
        return page;
    }
    W35807::IGlobalArraySection* Patterns() { return host.Synth()->GetArpPatternSection(); }
    void SelectPattern(Page* page, int pattern) {
        {
            CHfcUiLock ui;
            page->OnControlValueChanged(page->FindControl(Page::kPatternSelectorId, 0), pattern);
        }
        host.Pump();
        host.Tick(2);
    }
    void SetParam(int id, int value) {
        Patterns()->SetValue(id, value);
        host.Pump();
        host.Tick(2);
    }
    CHfcBmp* StripOf(Page* page, int step, int row) {
        auto* s = dynamic_cast<ArpToneSwitch*>(page->FindControl(256 * step + 22 - row, 0));
        return s ? s->GetStrip() : nullptr;
    }
    CHfcBmp* Shape(const std::string& name) { return GetImageCache()->GetImage(name.c_str()); }
    void Commit(Page* page, int id, std::string text) {
        CHfcUiLock ui;
        page->OnControlTextCommitted(page->FindControl(id, 0), text.data());
    }
    std::vector<ArpMessage> ArpSent() {
        std::vector<ArpMessage> out;
        for (const auto& m : host.LoopbackSynth::Sent()) {
            if (m.size() != 20 || m[0] != 0xF0 || m[6] != 0x54)
                continue;
            const int value = (m[14] << 28) | (m[15] << 21) | (m[16] << 14) | (m[17] << 7) | m[18];
            out.push_back({m[8] << 7 | m[9], m[10], m[11], m[12] << 7 | m[13], value});
        }
        return out;
    }

    PageTestHost host;
};

TEST_F(GlobalArpeggioPatternLayerTest, BuildsPanesGridAndStepControls) {
    Page* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetSectionKind(), 10);
    EXPECT_FALSE(page->HasDumpSwitch());

    const auto& panes = page->GetOwnedChildren();
    ASSERT_EQ(panes.size(), 9u);
    // SETUP title, arpeggiator, switches, MODE title, MODE, FIXED NOTE title
    // and body, EDIT title and body: x, y, w, h.
    const int rects[9][4] = {{9, 5, 594, 20},      {9, 25, 396, 90},   {406, 25, 197, 90},
                             {605, 5, 202, 20},    {605, 25, 202, 90}, {491, 118, 316, 20},
                             {491, 138, 316, 256}, {9, 118, 480, 20},  {9, 138, 480, 256}};
    for (int i = 0; i < 9; ++i) {
        const HfcRect& r = panes[i]->rect;
        EXPECT_EQ(r.left, rects[i][0]) << i;
        EXPECT_EQ(r.top, rects[i][1]) << i;
        EXPECT_EQ(r.Width(), rects[i][2]) << i;
        EXPECT_EQ(r.Height(), rects[i][3]) << i;
    }

    // Corners of the grid: id 256 s + 22 - t at (31 + 7 s, 157 + 7 t).
    for (int s : {0, 20, 63})
        for (int t : {0, 11}) {
            CHfcControl* c = page->FindControl(256 * s + 22 - t, 0);
            ASSERT_NE(c, nullptr) << s << " " << t;
            EXPECT_EQ(c->GetRect().left, 31 + 7 * s);
            EXPECT_EQ(c->GetRect().top, 157 + 7 * t);
            EXPECT_EQ(c->GetRect().Width(), 6);
            EXPECT_EQ(page->FindBindingOfControl(c).paramId, 256 * s + 22 - t);
        }
    // (id, kind, parameter)
    const int bindings[][3] = {
        {23, 10, 23},         {0x100000, 6, 0x6200},
        {3, 10, 3},           {0x6202, 6, 0x6202},
        {0x6201, 6, 0x6201},  {0x66206, 6, 0x6206},
        {0x66207, 6, 0x6207}, {0x66208, 6, 0x6208},
        {0x66209, 6, 0x6209}, {1, 10, 1},
        {2, 10, 2},           {0, 10, 0},
        {4, 10, 4},           {5, 10, 5},
        {6, 10, 6},           {256 * 11 + 6, 10, 256 * 11 + 6},
        {0xA0003, 10, 3},     {0xA0007, 10, 7},
        {0xA0008, 10, 8},     {0xA0009, 10, 9},
        {0xA000A, 10, 10},
    };
    for (const auto& b : bindings) {
        CHfcControl* c = page->FindControl(b[0], 0);
        ASSERT_NE(c, nullptr) << std::hex << b[0];
        EXPECT_EQ(page->FindBindingOfControl(c).section, page->FindSection(b[1], b[2]))
            << std::hex << b[0];
        EXPECT_EQ(page->FindBindingOfControl(c).paramId, b[2]) << std::hex << b[0];
    }
    EXPECT_EQ(page->FindControl(0xA0003, 0)->GetRect().left, 31);
    EXPECT_EQ(page->FindControl(0xA0003, 0)->GetRect().top, 147);
    EXPECT_EQ(page->FindControl(0x100003, 0)->GetRect().top, 240);

    std::vector<PageMenuItem> menu;
    page->AppendPageMenuItems(menu);
    ASSERT_EQ(menu.size(), 22u);
    EXPECT_EQ(menu[0].commandId, 1048);
    EXPECT_EQ(menu[10].label, "Initialize Steps...");
    EXPECT_EQ(menu[21].commandId, 1053);

    SelectPattern(page, 5);
    SetParam(3, 16);
    SetParam(256 * 9 + 8, 101);
    for (int k : {0, 4, 7})
        SetParam(256 * 2 + 11 + k, 1);
    host.Tick();
    EXPECT_FALSE(host.Screenshot("druve_global_arp_pattern").empty());
}

// Shapes: dimmed past the Length, squares for a Legato gate on that column
// only, hollow shapes in Fixed Note mode.
TEST_F(GlobalArpeggioPatternLayerTest, StepShapesFollowLengthGateAndToneMode) {
    Page* page = OpenPage();
    ASSERT_NE(page, nullptr);
    SelectPattern(page, 5);
    SetParam(4, 0);
    SetParam(3, 16);
    for (int s : {0, 15})
        EXPECT_EQ(StripOf(page, s, 0), Shape("Switch_Arp_SolidCircle")) << s;
    for (int s : {16, 40, 63})
        EXPECT_EQ(StripOf(page, s, 11), Shape("Switch_Arp_SolidCircle_D")) << s;

    SetParam(256 * 9 + 8, 101);
    for (int t = 0; t < 12; ++t)
        EXPECT_EQ(StripOf(page, 9, t), Shape("Switch_Arp_SolidSquare")) << t;
    EXPECT_EQ(StripOf(page, 8, 0), Shape("Switch_Arp_SolidCircle"));
    EXPECT_EQ(StripOf(page, 10, 0), Shape("Switch_Arp_SolidCircle"));

    SetParam(4, 1);
    EXPECT_EQ(StripOf(page, 9, 3), Shape("Switch_Arp_FrameSquare"));
    EXPECT_EQ(StripOf(page, 0, 3), Shape("Switch_Arp_FrameCircle"));
    EXPECT_EQ(StripOf(page, 63, 3), Shape("Switch_Arp_FrameCircle_D"));

    const struct {
        int toneMode, gate;
        bool past;
        const char* name;
    } names[] = {{0, 50, false, "Switch_Arp_SolidCircle"},
                 {1, 0, false, "Switch_Arp_FrameCircle"},
                 {0, 101, true, "Switch_Arp_SolidSquare_D"},
                 {1, 101, false, "Switch_Arp_FrameSquare"}};
    for (const auto& n : names)
        EXPECT_EQ(Page::ShapeImageName(n.toneMode, n.gate, n.past), n.name);
}

// The STEP field counts from 1; the four step controls and the section's
// current step follow; presets lock the cursor and the field.
TEST_F(GlobalArpeggioPatternLayerTest, StepFieldCursorAndPresetRule) {
    Page* page = OpenPage();
    ASSERT_NE(page, nullptr);
    SelectPattern(page, 5);
    const struct {
        const char* text;
        int step;
    } cases[] = {{"0", 0}, {"80", 63}, {"21", 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Commit(page, Page::kStepFieldId, c.text);
        EXPECT_EQ(page->FindControl(Page::kStepCursorId, 0)->GetValue(), c.step);
        CHfcControl* field = page->FindControl(Page::kStepFieldId, 0);
        EXPECT_EQ(field->GetValue(), c.step);
        EXPECT_EQ(std::string(static_cast<const char*>(field->GetData())),
                  std::to_string(c.step + 1));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(page->FindBindingOfControl(page->FindControl(0xA0007 + i, 0)).paramId,
                      256 * c.step + 7 + i);
        EXPECT_EQ(Patterns()->GetCurrentStep(), c.step);
    }

    const struct {
        int pattern;
        bool enabled;
    } presets[] = {{3, false}, {5, true}, {0, false}, {4, false}, {6, true}};
    for (const auto& p : presets) {
        SelectPattern(page, p.pattern);
        EXPECT_EQ(page->FindControl(Page::kPatternSelectorId, 0)->GetValue(), p.pattern);
        EXPECT_EQ(page->FindControl(Page::kStepCursorId, 0)->IsEnabled(), p.enabled) << p.pattern;
        EXPECT_EQ(page->FindControl(Page::kStepFieldId, 0)->IsEnabled(), p.enabled) << p.pattern;
    }
}

// A click on a tone switch of step 20 turns it on, sends that step's
// parameter and moves the step cursor and controls to step 20.
TEST_F(GlobalArpeggioPatternLayerTest, ToneSwitchClickSendsAndSelectsItsStep) {
    Page* page = OpenPage();
    ASSERT_NE(page, nullptr);
    SelectPattern(page, 5);
    SetParam(3, 64); // steps past the Length are read-only
    host.ClearSent();
    const int row = 4; // tone 7
    host.Click(31 + 7 * 20 + 3, 157 + 7 * row + 3);
    host.Pump();
    host.Tick(2);
    EXPECT_EQ(Patterns()->GetValue(256 * 20 + 22 - row), 1);
    EXPECT_EQ(page->FindControl(256 * 20 + 22 - row, 0)->GetValue(), 1);
    EXPECT_EQ(page->FindControl(Page::kStepCursorId, 0)->GetValue(), 20);
    EXPECT_EQ(page->FindBindingOfControl(page->FindControl(0xA0008, 0)).paramId, 256 * 20 + 8);
    bool sent = false;
    for (const ArpMessage& m : ArpSent())
        sent |= m.pattern == 0 /* the first user pattern */ && m.step == 20 &&
                m.parameter == 22 - row && m.value == 1;
    EXPECT_TRUE(sent);
}

// A typed fixed note: a number is stored and shown by its name; a note name
// is stored as that note.
TEST_F(GlobalArpeggioPatternLayerTest, FixedNotesTakeNumbersAndNoteNames) {
    Page* page = OpenPage();
    ASSERT_NE(page, nullptr);
    SelectPattern(page, 5);
    const struct {
        int tone;
        const char* text;
        int note;
    } cases[] = {{0, "61", 61}, {11, "200", 127}, {5, "C4", FindNoteByName("C4")}};
    SetParam(4, 1); // the fixed notes are read-only unless Tone Mode is Fixed Note
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_GE(c.note, 0);
        Commit(page, 256 * c.tone + 6, c.text);
        host.Pump();
        host.Tick();
        EXPECT_EQ(Patterns()->GetValue(256 * c.tone + 6), c.note);
        CHfcControl* field = page->FindControl(256 * c.tone + 6, 0);
        EXPECT_EQ(std::string(static_cast<const char*>(field->GetData())), GetNoteName(c.note));
    }
    EXPECT_EQ(Page::ParseTypedNote("xyz"), 0);
    EXPECT_EQ(Page::ParseTypedNote("-5"), 0);
}

// The A/B switch hides and parks out of view while its parameter has one
// value only, and comes back where it was made when it has two.
TEST_F(GlobalArpeggioPatternLayerTest, AbSwitchFollowsTheParameterRange) {
    Page* page = OpenPage();
    ASSERT_NE(page, nullptr);
    CHfcControl* ab = page->GetAbSwitch();
    ASSERT_NE(ab, nullptr);
    const Page::Position made = page->GetAbSwitchPosition();
    EXPECT_EQ(made.x, 9 + 80);
    EXPECT_EQ(made.y, 25 + 9);
    ParamInfo info{};
    ASSERT_TRUE(Patterns()->GetParamInfo(23, info));
    SelectPattern(page, 5); // a section change applies the rule
    if (info.minimum == info.maximum) {
        EXPECT_FALSE(page->GetAbCaption()->IsVisible());
        EXPECT_EQ(ab->GetRect().left, made.x + 1000);
        EXPECT_EQ(ab->GetRect().top, made.y + 1000);
    } else {
        EXPECT_TRUE(page->GetAbCaption()->IsVisible());
        EXPECT_EQ(ab->GetRect().left, made.x);
        EXPECT_TRUE(ab->IsEnabled());
    }
}

// A data change (a receive or load) refreshes the page and selects the
// current pattern again without moving the step.
TEST_F(GlobalArpeggioPatternLayerTest, DataChangeReselectsThePatternKeepingTheStep) {
    Page* page = OpenPage();
    ASSERT_NE(page, nullptr);
    SelectPattern(page, 7);
    Commit(page, Page::kStepFieldId, "12");
    page->OnDataChanged(host.Synth(), 10, nullptr);
    host.Pump();
    host.Tick(2);
    EXPECT_EQ(Patterns()->GetSelection().index, 7);
    EXPECT_EQ(page->FindControl(Page::kPatternSelectorId, 0)->GetValue(), 7);
    EXPECT_EQ(page->FindControl(Page::kStepCursorId, 0)->GetValue(), 11);
    EXPECT_EQ(Patterns()->GetCurrentStep(), 11);
}

// The data-change notice arrives on the notification dispatch while the
// idle thread ticks and paints the page: it takes the UI lock itself.
TEST_F(GlobalArpeggioPatternLayerTest, DataChangeFromAnotherThreadWhileIdleRuns) {
    Page* page = OpenPage();
    ASSERT_NE(page, nullptr);
    SelectPattern(page, 6);
    std::atomic<bool> done{false};
    std::thread dispatch([&] {
        for (int i = 0; i < 20; ++i)
            page->OnDataChanged(host.Synth(), 10, nullptr);
        done = true;
    });
    while (!done)
        host.Tick();
    dispatch.join();
    host.Pump();
    host.Tick(2);
    EXPECT_EQ(page->FindControl(Page::kPatternSelectorId, 0)->GetValue(), 6);
}

} // namespace
