// The key and velocity zone pages of both modes on the page test host,
// against the real combination and multi sections and the simulated
// instrument: MIDI activity flashes and the timbre selection they make, the
// zone rule on every edit, bars that follow the instrument, and note entry
// into the field being typed into.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/CZOVCtrlFlash.h"
#include "controls/QJControlContainer.h"
#include "controls/W62ZoneSlopeBar.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcMouse.h"
#include "hfc/HfcTypes.h"
#include "model/ISection.h"
#include "model/IStringConverter.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/combimulti/CombiMultiKeyVelZoneLayer.h"

namespace {

using druve_test::PageTestHost;
using Change = PageTestHost::ParamChange;
using Layer = CombiMultiKeyVelZoneLayer;

// Opens the combination and multi zone pages against a simulated instrument, feeds them parameter
// changes, MIDI, clicks and typing, and checks the page, the model and the changes sent back. A
// parameter id is a block of 256 for the timbre or track plus an offset that both modes share.
// Edits arrive from a field, a list or a dragged bar, and the zone rule adjusts the edited value
// until top, bottom and both slopes fit together. Tests that open a page enter a mode first. Those
// that look at sent changes clear the list just before the action and tick before reading the
// model.
constexpr int kCombiMode = 0;
constexpr int kSeqMode = 4;

// Timbres count from 0: CombiBlock(0) is 9 * 256 = 0x900, so id 0x923 is offset 35 in the first
// timbre, its top key.
int CombiBlock(int timbre) {
    return (timbre + 9) * 256;
}
// Starts one block lower than a combination: MultiBlock(0) is 0x800, which puts the top key of
// track 1 at 0x823.
int MultiBlock(int track) {
    return (track + 8) * 256;
}

class KeyVelZonePageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.Start()); }
    void TearDown() override { host.Stop(); }

    // The instrument (and with it the editor) switches mode.
    void EnterMode(int mode) {
        // The switch comes in over the link as the instrument would send it, and the pump lets the
        // editor handle it before a page opens.
        host.synth->OnModeChange(host.link, mode);
        host.Pump();
    }
    // The result stays null when there is no sound section of this kind.
    W35807::ISection* SectionOf(int kind, int id) {
        W35807::ISection* section = nullptr;
        if (W35807::ISoundSection* sound = host.Synth()->GetSoundSection(kind))
            sound->FindSubSection(id, &section);
        return section;
    }
    // Reads the model rather than a control. The id has to belong to a section of the given kind.
    int Value(int kind, int id) { return SectionOf(kind, id)->GetValue(id); }
    // A parameter set on the instrument; a value the model holds already is
    // not sent, so that no late message overwrites a later edit.
    void FromInstrument(int mode, int id, int value) {
        // The section kind has the same number as the mode here: 4 reads the multi, and 0 the
        // combination.
        if (Value(mode == kSeqMode ? 4 : 0, id) != value) {
            ASSERT_TRUE(host.FromInstrument(id, value, mode)) << id;
        }
    }
    // A zone as the instrument sets it: top, bottom, top slope, bottom slope.
    void SetZone(int mode, int block, bool key, int top, int bottom, int topSlope,
                 int bottomSlope) {
        // The four values lie side by side as top, top slope, bottom slope, bottom: offsets 35 to
        // 38 for keys and 39 to 42 for velocities.
        const int first = key ? Layer::kTopKey : Layer::kTopVelocity;
        FromInstrument(mode, block + first + 1, topSlope);
        FromInstrument(mode, block + first + 2, bottomSlope);
        FromInstrument(mode, block + first, top);
        FromInstrument(mode, block + first + 3, bottom);
        host.Tick();
    }
    bool Lit(CZOVCtrlFlash* flash) { return flash->GetCountdown() > 0; }
    // Puts the flashes out, so that one found lit afterwards was lit by the message under test.
    void Dim(Layer* page) {
        for (CZOVCtrlFlash* f : page->GetTimbreFlashes())
            f->SetValue(0, false);
    }
    // The centre of a control in page coordinates.
    static void Centre(CHfcControl* c, int& x, int& y) {
        x = (c->GetRect().left + c->GetRect().right) / 2;
        y = (c->GetRect().top + c->GetRect().bottom) / 2;
    }
    CHfcCtrlCharEditText* Field(Layer* page, int id) {
        return dynamic_cast<CHfcCtrlCharEditText*>(page->FindControl(id, 0));
    }
    // The double click opens the field for typing. Text and notes have no field to go to until one
    // is open.
    void StartTyping(CHfcCtrlCharEditText* field) {
        CHfcUiLock ui;
        field->OnLButtonDblClk(HfcGetMouse(), 2, 2, 0);
        ASSERT_TRUE(field->IsEditing());
    }
    // Enter commits the typed text; up to then the model keeps its old value.
    void Commit(CHfcCtrlCharEditText* field) {
        CHfcUiLock ui;
        field->OnKeyDown(kHfcKeyEnter, 0, 0);
    }

    PageTestHost host;
};

TEST_F(KeyVelZonePageTest, BuildsSixteenColumnsOfFieldsBarsAndFlashes) {
    EnterMode(kCombiMode);
    auto* page = host.Open<CombiKeyVelZoneLayer>(host.Synth());
    ASSERT_NE(page, nullptr);
    host.Tick();
    ASSERT_EQ(page->GetTimbreFlashes().size(), 16u);
    ASSERT_GE(page->GetOwnedChildren().size(), 16u);
    // The headers are the first panes, in timbre order, each holding its flash.
    for (int i = 0; i < 16; ++i) {
        // Headers are 45 pixels apart, so the last starts at 88 + 15 * 45 = 763.
        const QJControlContainer* header = page->GetOwnedChildren()[static_cast<std::size_t>(i)];
        EXPECT_EQ(header->rect.left, 88 + 45 * i);
        EXPECT_EQ(header->rect.top, 5);
        EXPECT_FALSE(header->framed);
        EXPECT_EQ(header->controls.size(), 1u);
        EXPECT_EQ(header->controls[0], page->GetTimbreFlashes()[static_cast<std::size_t>(i)]);
    }
    struct Spot {
        int id, x, y;
    };
    // Fields share the 45-pixel step of the headers: timbre 16 is 15 * 45 = 675 right of timbre 1,
    // and timbre 4 is 3 * 45 = 135. The slope list has no inner frame, so its sums lack the extra
    // 2.
    const Spot spots[] = {
        // An edit field's own rect lies 2 pixels inside its frame.
        {0x923, 9 + 81 + 2, 26 + 2 + 2},                     // timbre 1 top key
        {CombiBlock(15) + 38, 9 + 81 + 675 + 2, 44 + 2 + 2}, // timbre 16 bottom key
        {CombiBlock(0) + 36, 9 + 81, 62 + 2},                // top key slope list
        {CombiBlock(3) + 42, 9 + 81 + 135 + 2, 235 + 2 + 2}, // timbre 4 bottom velocity
        {0x20000, 55, 102},
        {0x2000F, 55, 177},
        {0x30000, 55, 293},
        {0x30007, 55, 328},
    };
    for (const Spot& s : spots) {
        CHfcControl* c = page->FindControl(s.id, 0);
        ASSERT_NE(c, nullptr) << s.id;
        EXPECT_EQ(c->GetRect().left, s.x) << s.id;
        EXPECT_EQ(c->GetRect().top, s.y) << s.id;
    }
    // The low part of these ids counts timbres from 0, so 0x2000F is the last. They stand 5 pixels
    // apart: 102 + 15 * 5 = 177.
    EXPECT_EQ(page->FindControl(0x20010, 0), nullptr);
    EXPECT_EQ(page->KeyZoneBar(0)->GetMin(), 0);
    // Velocities start at 1 because MIDI treats a note-on with velocity 0 as a note-off.
    EXPECT_EQ(page->VelocityZoneBar(0)->GetMin(), 1);
    EXPECT_EQ(page->VelocityZoneBar(15)->GetMax(), 127);
    EXPECT_FALSE(host.Screenshot("druve_combi_kv_zone").empty());
}

TEST_F(KeyVelZonePageTest, MultiPageFramesTheCurrentTracksHeader) {
    EnterMode(kSeqMode);
    // 8960 is the current track. It is set before the page opens, so the selection of 2 tests the
    // page's first reading and not an update.
    FromInstrument(kSeqMode, 8960, 2);
    auto* page = host.Open<MultiKeyVelZoneLayer>(host.Synth());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->HasTimbreGroups());
    EXPECT_NE(page->FindControl(0x823, 0), nullptr); // track 1 top key
    // This id is 0x1923, past the sixteenth track, whose top key is 0x1723.
    EXPECT_EQ(page->FindControl(0x923 + 15 * 256 + 256, 0), nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(page->GetOwnedChildren()[static_cast<std::size_t>(i)]->framed);
    EXPECT_EQ(page->GetSelectedOwnedChild(), 2);
    // A change on the instrument selects the track's header at once, before
    // any idle step.
    FromInstrument(kSeqMode, 8960, 9);
    EXPECT_EQ(page->GetSelectedOwnedChild(), 9);
    host.Tick();
    EXPECT_FALSE(host.Screenshot("druve_multi_kv_zone").empty());
}

TEST_F(KeyVelZonePageTest, FlashesLightForTheirChannelInThePlayingMode) {
    EnterMode(kCombiMode);
    // Timbre 1 on channel 3, timbre 2 on "Global Ch", the rest on channel 16.
    FromInstrument(kCombiMode, CombiBlock(0) + 4, 2);
    FromInstrument(kCombiMode, CombiBlock(1) + 4, 16);
    // Channels are stored counted from 0, so 15 is channel 16. This keeps the third flash dark for
    // channels 3 and 7.
    for (int i = 2; i < 16; ++i)
        FromInstrument(kCombiMode, CombiBlock(i) + 4, 15);
    auto* page = host.Open<CombiKeyVelZoneLayer>(host.Synth());
    ASSERT_NE(page, nullptr);
    const auto& flashes = page->GetTimbreFlashes();

    struct Case {
        const char* what;
        std::uint8_t status;
        bool timbre1, timbre2, timbre3;
    };
    // The low four bits of the status byte are the channel counted from 0, like the stored value:
    // 0x92 matches 2 and 0x9F matches 15. The timbre set to 16 follows the global channel and
    // lights in these three cases.
    const Case cases[] = {
        {"channel 3 lights its timbre and the global one", 0x92, true, true, false},
        {"channel 7 lights only the global one", 0x96, false, true, false},
        {"channel 16", 0x9F, false, true, true},
    };
    for (const Case& c : cases) {
        Dim(page);
        host.Screen()->OnMIDIMessage(c.status, 60, 100);
        EXPECT_EQ(Lit(flashes[0]), c.timbre1) << c.what;
        EXPECT_EQ(Lit(flashes[1]), c.timbre2) << c.what;
        EXPECT_EQ(Lit(flashes[2]), c.timbre3) << c.what;
    }

    // Nothing lights on a hidden page, in program or global mode.
    Dim(page);
    {
        CHfcUiLock ui;
        page->Hide(false);
    }
    host.Screen()->OnMIDIMessage(0x92, 60, 100);
    EXPECT_FALSE(Lit(flashes[0])) << "hidden";
    {
        CHfcUiLock ui;
        // Shown again, so that in the loop below the mode is what keeps the flashes dark.
        page->Show(false);
    }
    for (int mode : {2, 3, 6}) {
        EnterMode(mode);
        Dim(page);
        host.Screen()->OnMIDIMessage(0x92, 60, 100);
        EXPECT_FALSE(Lit(flashes[0])) << "mode " << mode;
        EXPECT_FALSE(Lit(flashes[1])) << "mode " << mode;
    }
}

TEST_F(KeyVelZonePageTest, SeqTracksFlashOnlyForTheirOwnChannel) {
    EnterMode(kSeqMode);
    FromInstrument(kSeqMode, MultiBlock(0) + 4, 2);
    // Tracks 1 and 2 are on channels 3 and 6, stored as 2 and 5. Each message has to light one of
    // them and leave the other dark.
    FromInstrument(kSeqMode, MultiBlock(1) + 4, 5);
    auto* page = host.Open<MultiKeyVelZoneLayer>(host.Synth());
    ASSERT_NE(page, nullptr);
    const auto& flashes = page->GetTimbreFlashes();
    Dim(page);
    host.Screen()->OnMIDIMessage(0x92, 60, 100);
    EXPECT_TRUE(Lit(flashes[0]));
    EXPECT_FALSE(Lit(flashes[1]));
    Dim(page);
    host.Screen()->OnMIDIMessage(0x95, 60, 100);
    EXPECT_TRUE(Lit(flashes[1]));
    EXPECT_FALSE(Lit(flashes[0]));
}

TEST_F(KeyVelZonePageTest, FlashClickSelectsThePaneAndOnlySeqWritesTheTrack) {
    EnterMode(kSeqMode);
    auto* multi = host.Open<MultiKeyVelZoneLayer>(host.Synth());
    ASSERT_NE(multi, nullptr);
    host.Tick();
    // Drops whatever opening the page sent, so that the list holds the result of the click.
    host.ClearSent();
    // Group 1, position 3: the twelfth track.
    int x = 0, y = 0;
    // A group has eight tracks, so group 1, position 3 is index 1 * 8 + 3 = 11.
    Centre(multi->GetTimbreFlashes()[11], x, y);
    host.Click(x, y);
    EXPECT_EQ(multi->GetSelectedOwnedChild(), 11);
    const std::vector<Change> sent = host.Sent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), Change{kSeqMode, 8960, 11}), sent.end());
    EXPECT_EQ(Value(4, 8960), 11);
    // Stopping ends the multi page, so its pointer must not be used from here on. The combination
    // half runs on a fresh host.
    host.Stop();

    ASSERT_TRUE(host.Start());
    EnterMode(kCombiMode);
    auto* combi = host.Open<CombiKeyVelZoneLayer>(host.Synth());
    ASSERT_NE(combi, nullptr);
    host.Tick();
    host.ClearSent();
    Centre(combi->GetTimbreFlashes()[4], x, y);
    host.Click(x, y);
    EXPECT_EQ(combi->GetSelectedOwnedChild(), 4);
    // In a combination the click moves the selection on the page and sends nothing to the
    // instrument.
    EXPECT_TRUE(host.Sent().empty());
}

// Nearest takes a wanted width and the room for it, and gives the number of a slope that fits.
// Velocity slopes grow by 8 per number: 21 is 3 away from 24 but 5 away from 16, so the answer is
// 3, and 200 ends at the widest, 15 * 8 = 120.
TEST_F(KeyVelZonePageTest, NearestSlopeWidth) {
    struct Case {
        bool key;
        int w, room, expected;
    };
    const Case cases[] = {
        {true, 15, 100, 8},   // 12 and 18 lie as near: the smaller
        {true, 16, 100, 9},   // 18 is nearer
        {true, 40, 30, 11},   // the widest that fits (30)
        {true, 100, 100, 15}, // every width fits and none passes the wanted one
        {true, 5, 0, 0},      // no room
        {false, 20, 127, 2},  // 16 and 24: a tie, the smaller
        {false, 21, 127, 3},  {false, 200, 127, 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Layer::Nearest(c.key, c.w, c.room), c.expected)
            << c.key << " " << c.w << " " << c.room;
}

TEST_F(KeyVelZonePageTest, EveryEditKeepsTheZoneConsistent) {
    EnterMode(kCombiMode);
    auto* page = host.Open<CombiKeyVelZoneLayer>(host.Synth());
    ASSERT_NE(page, nullptr);
    const int block = CombiBlock(2);
    struct Case {
        const char* what;
        bool key;
        int offset, value;
        // True for a value from a field or list, where a slope is given by its number. False for a
        // position on the bar: a top slope dragged to 80 - 15 = 65 is 15 keys wide.
        bool fromField;
        int expected;
    };
    // Key zone T 80, B 40, top slope 3 (3 keys), bottom slope 5 (6 keys):
    // velocity zone T 100, B 20, slopes 2 (16) and 1 (8).
    const Case cases[] = {
        {"top key below B + widths", true, Layer::kTopKey, 30, true, 49},
        {"top key above", true, Layer::kTopKey, 90, true, 90},
        {"bottom key above T - widths", true, Layer::kBottomKey, 79, true, 71},
        {"top slope narrowed to fit", true, Layer::kTopKeySlope, 15, true, 11},
        {"bottom slope fitting", true, Layer::kBottomKeySlope, 9, true, 9},
        {"top slope dragged between 12 and 18", true, Layer::kTopKeySlope, 80 - 15, false, 8},
        {"bottom slope dragged past the room", true, Layer::kBottomKeySlope, 40 + 60, false, 12},
        {"top velocity below", false, Layer::kTopVelocity, 10, true, 44},
        {"bottom velocity above", false, Layer::kBottomVelocity, 127, true, 76},
        {"top velocity slope narrowed (8p)", false, Layer::kTopVelocitySlope, 15, true, 9},
        {"bottom velocity slope dragged", false, Layer::kBottomVelocitySlope, 20 + 30, false, 4},
    };
    // For velocities, the top stops at 20 + 16 + 8 = 44 and the bottom at 100 - 16 - 8 = 76. The
    // top slope has 100 - 20 - 8 = 72 of room, which is number 9. The dragged bottom slope is 30
    // wide, nearer to 32 than to 24, so it becomes 4.
    for (const Case& c : cases) {
        // The zone is set again for each case, because the edit before it changed one of the
        // values.
        SetZone(kCombiMode, block, true, 80, 40, 3, 5);
        SetZone(kCombiMode, block, false, 100, 20, 2, 1);
        host.ClearSent();
        {
            CHfcUiLock ui;
            if (c.key)
                page->ApplyKeyZoneEdit(block + c.offset, c.value, c.fromField);
            else
                page->ApplyVelocityZoneEdit(block + c.offset, c.value, c.fromField);
        }
        host.Tick();
        EXPECT_EQ(Value(0, block + c.offset), c.expected) << c.what;
        const std::vector<Change> sent = host.Sent();
        // The instrument must receive the adjusted value and not the one asked for.
        EXPECT_NE(
            std::find(sent.begin(), sent.end(), Change{kCombiMode, block + c.offset, c.expected}),
            sent.end())
            << c.what;
    }
    // With no room at all a chosen slope becomes 0.
    SetZone(kCombiMode, block, true, 50, 50, 0, 0);
    {
        CHfcUiLock ui;
        page->ApplyKeyZoneEdit(block + Layer::kTopKeySlope, 4, true);
    }
    host.Tick();
    EXPECT_EQ(Value(0, block + Layer::kTopKeySlope), 0);
}

TEST_F(KeyVelZonePageTest, BarsFollowTheInstrumentAndReportEdges) {
    EnterMode(kCombiMode);
    auto* page = host.Open<CombiKeyVelZoneLayer>(host.Synth());
    ASSERT_NE(page, nullptr);
    const int block = CombiBlock(5);
    SetZone(kCombiMode, block, true, 96, 36, 4, 6);
    SetZone(kCombiMode, block, false, 120, 16, 3, 2);
    // Key slopes 4 and 6 are 4 and 8 keys wide; velocity slopes 3 and 2 are 24 and 16. The top
    // slope runs down from the top edge, and the bottom slope up from the bottom edge.
    ZoneSlopeState k = page->KeyZoneBar(5)->State();
    EXPECT_EQ(k.zoneTop, 96);
    EXPECT_EQ(k.zoneBottom, 36);
    EXPECT_EQ(k.topSlopeStart, 96 - 4);
    EXPECT_EQ(k.bottomSlopeEnd, 36 + 8);
    ZoneSlopeState v = page->VelocityZoneBar(5)->State();
    EXPECT_EQ(v.zoneTop, 120);
    EXPECT_EQ(v.zoneBottom, 16);
    EXPECT_EQ(v.topSlopeStart, 120 - 24);
    EXPECT_EQ(v.bottomSlopeEnd, 16 + 16);

    // A dragged top edge goes through the zone rule.
    host.ClearSent();
    // The first member picks the edge, 1 for the zone's top and 2 for the end of the bottom slope;
    // the second is the position it was dragged to.
    ZoneSlopeReport report{1, 20};
    {
        CHfcUiLock ui;
        page->OnControlTextCommitted(page->KeyZoneBar(5), &report);
    }
    host.Tick();
    // 20 lies below the bottom edge, so the top stops where both slopes still fit, at 48. The list
    // check further down builds on this value.
    EXPECT_EQ(Value(0, block + Layer::kTopKey), 36 + 8 + 4);
    EXPECT_EQ(page->KeyZoneBar(5)->State().zoneTop, 48);
    // A velocity bar's bottom slope edge.
    report = {2, 16 + 40};
    {
        CHfcUiLock ui;
        page->OnControlTextCommitted(page->VelocityZoneBar(5), &report);
    }
    host.Tick();
    // The edge at 56 makes the slope 56 - 16 = 40 wide, which is 40 / 8 = 5, and this fits in the
    // room of 120 - 16 - 24 = 80.
    EXPECT_EQ(Value(0, block + Layer::kBottomVelocitySlope), 5);

    // A list's choice goes through the rule too; its press (a negative
    // report) writes nothing.
    CHfcControl* list = page->FindControl(block + Layer::kTopKeySlope, 0);
    ASSERT_NE(list, nullptr);
    host.ClearSent();
    {
        CHfcUiLock ui;
        page->OnControlValueChanged(list, -1);
    }
    host.Tick();
    EXPECT_TRUE(host.Sent().empty());
    {
        CHfcUiLock ui;
        page->OnControlValueChanged(list, 15); // 72 keys; the room is 48 - 36 - 8: 4 keys
    }
    host.Tick();
    EXPECT_EQ(Value(0, block + Layer::kTopKeySlope), 4);

    // Ids beyond the sixteen timbre blocks reach no bar.
    {
        CHfcUiLock ui;
        // There is no value to compare: the calls have to return without touching a bar, even
        // though the control pointers are null.
        for (int timbre : {-1, 16, 40})
            page->UpdateCustomControl(nullptr, nullptr,
                                      page->GetTimbreParamBase(timbre) + Layer::kTopKey);
    }
}

TEST_F(KeyVelZonePageTest, TimbreGroupsShowOneHalfOfTheHeaders) {
    EnterMode(kSeqMode);
    auto* page = host.Open<MultiKeyVelZoneLayer>(host.Synth());
    ASSERT_NE(page, nullptr);
    const auto& panes = page->GetOwnedChildren();
    {
        CHfcUiLock ui;
        page->ShowTimbreGroup(1);
    }
    for (int i = 0; i < 16; ++i) {
        // Group 1 is timbres 9 to 16, indices 8 to 15. Pane and flash keep separate visible
        // states, so both have to be checked.
        EXPECT_EQ(panes[static_cast<std::size_t>(i)]->visible, i >= 8) << i;
        EXPECT_EQ(page->GetTimbreFlashes()[static_cast<std::size_t>(i)]->IsVisible(), i >= 8) << i;
    }
    // The zone rows are in no group.
    EXPECT_TRUE(panes[16]->visible);
    {
        CHfcUiLock ui;
        page->ShowTimbreGroup(0);
    }
    EXPECT_TRUE(panes[0]->visible);
    EXPECT_FALSE(panes[8]->visible);
}

TEST_F(KeyVelZonePageTest, TypedKeysAndVelocities) {
    EnterMode(kCombiMode);
    auto* page = host.Open<CombiKeyVelZoneLayer>(host.Synth());
    ASSERT_NE(page, nullptr);
    const int block = CombiBlock(0);
    struct Case {
        int offset;
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {Layer::kTopKey, "60", 60},
        {Layer::kTopKey, "C4", 60},
        {Layer::kTopKey, "G9", 127},
        {Layer::kBottomKey, "0", -1}, // not read as a number: the note name converter's
        {Layer::kBottomKey, "C-1", 0},
        {Layer::kTopVelocity, "100", 100},
    };
    for (const Case& c : cases) {
        // Slopes of 0 and a bottom of 20 leave room for the typed top keys: 60 is above 20 and
        // stands as typed.
        SetZone(kCombiMode, block, true, 100, 20, 0, 0);
        SetZone(kCombiMode, block, false, 127, 1, 0, 0);
        CHfcCtrlCharEditText* field = Field(page, block + c.offset);
        ASSERT_NE(field, nullptr);
        StartTyping(field);
        host.Type(c.text);
        Commit(field);
        host.Tick();
        int expected = c.expected;
        // -1 marks the case whose result comes from the converter. Its answer may not pass the top
        // key, 100 with slopes of no width, and is then held within the parameter's own range.
        if (expected < 0) {
            ParamInfo info{};
            ASSERT_TRUE(SectionOf(0, block + c.offset)->GetParamInfo(block + c.offset, info));
            expected = std::clamp(std::min(info.converter->FromString(c.text), 100), info.minimum,
                                  info.maximum);
        }
        EXPECT_EQ(Value(0, block + c.offset), expected) << c.text;
    }
}

TEST_F(KeyVelZonePageTest, NotesEnterTheFieldBeingTypedInto) {
    EnterMode(kCombiMode);
    auto* page = host.Open<CombiKeyVelZoneLayer>(host.Synth());
    ASSERT_NE(page, nullptr);
    const int block = CombiBlock(1);
    SetZone(kCombiMode, block, true, 100, 10, 0, 0);
    SetZone(kCombiMode, block, false, 127, 1, 0, 0);
    host.Tick();
    CHfcCtrlCharEditText* topKey = Field(page, block + Layer::kTopKey);
    CHfcCtrlCharEditText* topVelocity = Field(page, block + Layer::kTopVelocity);
    ASSERT_NE(topKey, nullptr);
    ASSERT_NE(topVelocity, nullptr);

    // No field is typed into: a note changes nothing.
    const std::string before = topKey->GetText();
    host.Screen()->OnMIDIMessage(0x90, 72, 90);
    EXPECT_EQ(before, topKey->GetText());
    EXPECT_EQ(Value(0, block + Layer::kTopKey), 100);

    // A key field takes the note's name, on any channel; nothing is written
    // until the user commits it.
    StartTyping(topKey);
    host.ClearSent();
    // 0x9B is a note-on on channel 12. Note 72 is one octave of 12 above 60, which is C4, hence
    // "C5".
    host.Screen()->OnMIDIMessage(0x9B, 72, 90);
    EXPECT_STREQ(topKey->GetText(), "C5");
    EXPECT_TRUE(host.Sent().empty());
    Commit(topKey);
    host.Tick();
    EXPECT_EQ(Value(0, block + Layer::kTopKey), 72);

    // A velocity field takes the velocity.
    StartTyping(topVelocity);
    host.Screen()->OnMIDIMessage(0x90, 72, 90);
    ParamInfo info{};
    ASSERT_TRUE(
        SectionOf(0, block + Layer::kTopVelocity)->GetParamInfo(block + Layer::kTopVelocity, info));
    EXPECT_STREQ(topVelocity->GetText(), info.converter->ToString(90).c_str());
    // A two-byte note-on from the instrument gives velocity 0's text.
    const std::uint8_t twoBytes[4] = {0x90, 64, 0, 2};
    {
        CHfcUiLock ui;
        // The length is 2, so the note number 64 must not be taken for a velocity.
        page->OnSynthMIDI(host.Synth(), twoBytes, 2);
    }
    EXPECT_STREQ(topVelocity->GetText(), info.converter->ToString(0).c_str());
    // The instrument's MIDI reaches a hidden page not at all.
    const std::uint8_t threeBytes[4] = {0x91, 60, 33, 3};
    {
        CHfcUiLock ui;
        page->Hide(false);
        page->OnSynthMIDI(host.Synth(), threeBytes, 3);
    }
    EXPECT_STREQ(topVelocity->GetText(), info.converter->ToString(0).c_str());
    {
        CHfcUiLock ui;
        page->Show(false);
        page->OnSynthMIDI(host.Synth(), threeBytes, 3);
    }
    EXPECT_STREQ(topVelocity->GetText(), info.converter->ToString(33).c_str());
}

TEST_F(KeyVelZonePageTest, PageMenus) {
    EnterMode(kCombiMode);
    auto* combi = host.Open<CombiKeyVelZoneLayer>(host.Synth());
    ASSERT_NE(combi, nullptr);
    std::vector<PageMenuItem> items;
    combi->AppendPageMenuItems(items);
    ASSERT_EQ(items.size(), 16u);
    SoundRef current{};
    host.Synth()->GetCurrentSound(&current);
    // The first command depends on the bank of the current sound, so the test asks the synth
    // instead of assuming one.
    EXPECT_EQ(items[0].commandId, current.bank == 2 ? 1032 : 1031);
    EXPECT_EQ(items[1].commandId, -1);
    EXPECT_EQ(items[15].commandId, 1024);
    EXPECT_EQ(items[15].label, "Transmit Current Combi...");

    auto* multi = host.Open<MultiKeyVelZoneLayer>(host.Synth());
    ASSERT_NE(multi, nullptr);
    // AppendPageMenuItems adds to the list it is given; without the clear the count would be 16 +
    // 19 = 35.
    items.clear();
    multi->AppendPageMenuItems(items);
    ASSERT_EQ(items.size(), 19u);
    EXPECT_EQ(items[0].commandId, 1038);
    EXPECT_EQ(items[0].label, "Write SEQ...");
    EXPECT_EQ(items[18].commandId, 1030);
}

} // namespace
