// The automation and real-time control sections: knobs to control changes and
// back, the parts a control change addresses, the mode-family reset.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <thread>

#include "FakeHostProxy.h"
#include "model/CAutomationSectionImpl.h"
#include "model/CRTCSectionImpl.h"
#include "model/IControllerFilter.h"
#include "model/ISectionList.h"

namespace {

using druve_test::FakeHostProxy;
using druve_test::RecordingSink;

// The row's id doubles as its byte offset and the field fills bits 0 to 7, so a test can set up
// row 3 by writing bytes[3] directly. The largest id, 46, still fits the 48 bytes of a part.
#define PART_ROW(id) {" ", nullptr, id, kParamNumber, 7, id, 0, 7, 0, -1, 127, 0, 0, "%.0f,v", nullptr, nullptr, nullptr}
const ParamInfo kPartRows[] = {PART_ROW(1), PART_ROW(2), PART_ROW(3), PART_ROW(4), PART_ROW(10), PART_ROW(45), PART_ROW(46)};
#undef PART_ROW
// The count is written by hand and has to follow the number of rows in kPartRows.
const ParamTableDesc kPartTable = {kPartRows, 7};

// A timbre or track: a few numeric parameters and a controller filter.
class FakePart : public CSectionImplBaseT<FakePart, W35807::ISection>, public IControllerFilter {
public:
    std::uint8_t bytes[48] = {};
    std::array<bool, 128> accepts{};
    // The base is added to the row ids: a part bound at 0x900 answers for its row 1 as 0x901.
    void Init(IHostProxy* host, std::int32_t base) { BindSection(host, &kPartTable, base, 0, bytes, 48, nullptr); }
    // The range is checked before the cast, so a negative controller number is refused and never
    // becomes a huge index.
    bool AcceptsController(int c) override { return c >= 0 && c < 128 && accepts[static_cast<std::size_t>(c)]; }
};

class FakeList : public W35807::ISectionList {
public:
    std::array<FakePart, 16> parts;
    std::uint32_t GetCount() override { return 16; }
    W35807::ISection* Get(std::uint32_t i) override { return i < 16 ? &parts[i] : nullptr; }
};

// The offset is the low six bits of the id: 0x2300 gives byte 0, 0x190A byte 10 and 0x192F byte
// 47. A new row needs an offset that no other row uses, or the two would overwrite each other.
#define SOUND_ROW(id) {" ", nullptr, id, kParamNumber, 7, (id) & 0x3F, 0, 7, 0, -1, 127, 0, 0, "%.0f,v", nullptr, nullptr, nullptr}
const ParamInfo kSoundRows[] = {
    SOUND_ROW(0x2300), SOUND_ROW(0x192F), SOUND_ROW(0x1930), SOUND_ROW(0x1931), SOUND_ROW(0x1932),
    SOUND_ROW(0x1933), SOUND_ROW(0x190A), SOUND_ROW(0x190B), SOUND_ROW(0x190C), SOUND_ROW(0x190D),
    SOUND_ROW(0x190E),
};
#undef SOUND_ROW
const ParamTableDesc kSoundTable = {kSoundRows, sizeof kSoundRows / sizeof kSoundRows[0]};

// A combination or multi with 16 parts.
class FakeSound : public CSectionImplBaseT<FakeSound, W35807::ISoundSection> {
public:
    // 64 bytes cover every offset that the 0x3F mask can produce.
    std::uint8_t bytes[64] = {};
    FakeList list;
    void Init(IHostProxy* host, std::int32_t partBase) {
        BindSection(host, &kSoundTable, 0, 0, bytes, 64, nullptr);
        // Part bases lie 0x100 apart, so with partBase 0x900 part 0 answers from 0x900 and part 2
        // from 0xB00.
        for (int i = 0; i < 16; ++i) list.parts[static_cast<std::size_t>(i)].Init(host, partBase + 0x100 * i);
    }
    std::int32_t GetProgramKind() override { return 0; }
    // Any id resolves to the sound itself. The pointer is both stored and returned, so out must
    // not be null.
    W35807::ISection* FindSubSection(std::int32_t, W35807::ISection** out) override { return *out = this; }
    W35807::ISection* GetIFX1() override { return nullptr; }
    W35807::ISection* GetIFX2() override { return nullptr; }
    W35807::ISection* GetIFX3() override { return nullptr; }
    W35807::ISection* GetIFX4() override { return nullptr; }
    W35807::ISection* GetIFX5() override { return nullptr; }
    W35807::ISection* GetMFX1() override { return nullptr; }
    W35807::ISection* GetMFX2() override { return nullptr; }
    W35807::ISection* GetOscillatorSection() override { return nullptr; }
    W35807::ISectionList* GetTimbreList() override { return &list; }
    FakePart& Part(int i) { return list.parts[static_cast<std::size_t>(i)]; }
};

class RealtimeSections : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the host declared first outlives the sections
    // that were bound to it.
    FakeHostProxy host;
    FakeSound combi, multi;
    CRTCSectionImpl rtc;
    CAutomationSectionImpl automation;
    RecordingSink sink;
    void SetUp() override {
        // The remembered mode is static and outlives each fixture; without this a mode left by one
        // test could decide whether the next one resets its knobs.
        CRTCSectionImpl::ResetRememberedMode();
        combi.Init(&host, 0x900);
        multi.Init(&host, 0x800);
        rtc.Init(&host, nullptr, nullptr, &combi, &multi, nullptr);
        automation.Init(&host, &rtc, nullptr, &combi, &multi);
        rtc.AddSink(&sink);
    }
    // The sink is declared last and so destroyed before rtc; it has to be unregistered while both
    // still exist.
    void TearDown() override { rtc.RemoveSink(&sink); }
    std::vector<std::uint8_t> LastShort() {
        // With nothing sent the result is an empty vector, so a comparison fails cleanly instead
        // of calling back() on an empty list.
        auto calls = host.link.Calls("SendShortAt");
        return calls.empty() ? std::vector<std::uint8_t>{} : calls.back().bytes;
    }
    // Part i of a sound: status, channel, and the controllers it accepts.
    static void SetPart(FakeSound& s, int i, int status, int channel, std::initializer_list<int> accepts) {
        FakePart& p = s.Part(i);
        // Bytes 3 and 4 are rows 3 and 4 of the part table. Writing them directly sends and
        // notifies nothing, so the recorded calls stay empty.
        p.bytes[3] = static_cast<std::uint8_t>(status);
        p.bytes[4] = static_cast<std::uint8_t>(channel);
        for (int c : accepts) p.accepts[static_cast<std::size_t>(c)] = true;
    }
};

TEST_F(RealtimeSections, AutomationDrivesTheKnobs) {
    // Automation ids count knobs from 0xA0000000 and rtc ids from 0x8000, so 0xA0000007 is knob 7,
    // which goes out as controller 10. The ids exceed the signed range, hence the casts.
    EXPECT_EQ(automation.SetValue(static_cast<std::int32_t>(0xA0000007u), 64), 64);
    EXPECT_EQ(rtc.GetValue(0x8007), 64);
    EXPECT_EQ(LastShort(), (std::vector<std::uint8_t>{0xB0, 10, 64}));
    EXPECT_EQ(automation.GetValueText(static_cast<std::int32_t>(0xA0000007u)).substr(0, 4), "C064");
    // The ids just past the eighth knob and just below the first one both read as 0.
    EXPECT_EQ(automation.GetValue(static_cast<std::int32_t>(0xA0000008u)), 0);
    EXPECT_EQ(automation.GetValue(static_cast<std::int32_t>(0x9FFFFFFFu)), 0);
    ParamInfo row{};
    ASSERT_TRUE(automation.GetParamInfo(static_cast<std::int32_t>(0xA0000002u), row));
    EXPECT_STREQ(row.label, "EG-Intensity");
    EXPECT_EQ(row.minimum, 0);
    EXPECT_EQ(row.maximum, 127);
    // The knobs never travel as system-exclusive parameter changes.
    EXPECT_TRUE(host.link.Calls("SendParameterChange").empty());

    // Without a real-time control section behind it, the text reads "error" and a write returns 0.
    CAutomationSectionImpl lonely;
    lonely.Init(&host, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(lonely.GetValueText(static_cast<std::int32_t>(0xA0000000u)), "error");
    EXPECT_EQ(lonely.SetValue(static_cast<std::int32_t>(0xA0000000u), 5), 0);
}

TEST_F(RealtimeSections, KnobWritesSendClampedControlChangesAndMarkTheState) {
    EXPECT_EQ(rtc.SetValue(0x8000, 200), 127);
    EXPECT_EQ(LastShort(), (std::vector<std::uint8_t>{0xB0, 74, 127}));
    std::uint8_t state[128];
    rtc.GetKnobState(state);
    // Bit 7 is the mark and the low seven bits hold the value: 0xFF is marked 127 and 0xC0 marked
    // 64. Knob 1 carries the mark without having been written, while byte 8, the first of the next
    // group of eight, holds a plain 64.
    EXPECT_EQ(state[0], 0xFF);
    EXPECT_EQ(state[1], 0xC0);
    EXPECT_EQ(state[8], 0x40);
    EXPECT_EQ(rtc.SetValue(0x8008, 5), 0);  // not a knob
    // By text: sent, marked and notified like a number.
    sink.events.clear();
    rtc.SetValueText(0x8001, "33");
    EXPECT_EQ(LastShort(), (std::vector<std::uint8_t>{0xB0, 71, 33}));
    EXPECT_EQ(sink.Count(3), 1u);
}

TEST_F(RealtimeSections, ControlChangesFromTheInstrumentUpdateKnobs) {
    host.playMode = 2;
    // The origin decides whether the host gets a report: this automation change produces one, the
    // short message below does not.
    rtc.OnControlChange(0xB0, 74, 32, kOriginAutomation);
    EXPECT_EQ(rtc.GetValue(0x8000), 32);
    std::uint8_t state[128];
    rtc.GetKnobState(state);
    EXPECT_EQ(state[0], 0xA0);
    EXPECT_EQ(sink.Count(3), 1u);
    ASSERT_EQ(host.realtimeReports.size(), 1u);
    EXPECT_EQ(host.realtimeReports[0].id, 0x8000);
    EXPECT_EQ(host.realtimeReports[0].value, 32);
    EXPECT_TRUE(host.link.Calls().empty());  // not sent back

    rtc.OnControlChange(0xB0, 74, 40, kOriginShortMessage);
    EXPECT_EQ(rtc.GetValue(0x8000), 40);
    EXPECT_EQ(host.realtimeReports.size(), 1u);  // no report for the instrument's own messages

    rtc.OnControlChange(0xB1, 74, 50, kOriginAutomation);  // another channel
    EXPECT_EQ(rtc.GetValue(0x8000), 40);
}

TEST_F(RealtimeSections, CombinationPartsTakeTheirControllers) {
    host.playMode = 0;
    SetPart(combi, 0, 1, 0, {10});
    SetPart(combi, 1, 1, 16, {10});  // the global channel
    SetPart(combi, 2, 1, 0, {});     // filters controller 10 out
    SetPart(combi, 3, 0, 0, {10});   // not an internal timbre
    combi.Part(0).bytes[1] = 50;
    combi.Part(2).bytes[1] = 50;
    // Value 0 tells the cases apart: a part that takes the controller ends at 1, while part 3
    // keeps its initial 0 and part 2 its 50.
    rtc.OnControlChange(0xB0, 10, 0, kOriginShortMessage);
    EXPECT_EQ(rtc.GetValue(0x8007), 0);
    EXPECT_EQ(combi.Part(0).GetValue(0x901), 1);  // raised to at least 1
    EXPECT_EQ(combi.Part(1).GetValue(0xA01), 1);
    EXPECT_EQ(combi.Part(2).GetValue(0xB01), 50);
    EXPECT_EQ(combi.Part(3).GetValue(0xC01), 0);
    // Controller 7 changes no timbre in a combination.
    rtc.OnControlChange(0xB0, 7, 100, kOriginShortMessage);
    // Row 2 is the one controller 7 writes on a sequencer track, so a 0 here shows that the
    // combination left it alone.
    EXPECT_EQ(combi.Part(0).GetValue(0x902), 0);
}

TEST_F(RealtimeSections, SequencerTracksTakeTheirControllers) {
    host.playMode = 4;
    SetPart(multi, 0, 1, 2, {7});
    SetPart(multi, 1, 2, 2, {7});
    SetPart(multi, 2, 1, 3, {7});
    SetPart(multi, 3, 0, 2, {7});
    // Status 0xB2 is channel 2. Parts 0 and 1 match with status 1 and 2, part 2 listens on channel
    // 3, and part 3 has status 0.
    rtc.OnControlChange(0xB2, 7, 100, kOriginShortMessage);
    EXPECT_EQ(multi.Part(0).GetValue(0x802), 100);
    EXPECT_EQ(multi.Part(1).GetValue(0x902), 100);
    EXPECT_EQ(multi.Part(2).GetValue(0xA02), 0);
    EXPECT_EQ(multi.Part(3).GetValue(0xB02), 0);
}

TEST_F(RealtimeSections, SequencerKnobsGoOutOnTheCurrentTracksChannel) {
    host.playMode = 4;
    // Row 0x2300 selects the current track. Track 5 is on channel 9, so the status byte becomes
    // 0xB0 | 9 = 0xB9.
    multi.SetValueEx(0x2300, 5, 0, 0);
    multi.Part(5).bytes[4] = 9;
    rtc.SetValue(0x8003, 90);
    EXPECT_EQ(LastShort(), (std::vector<std::uint8_t>{0xB9, 0x48, 0x5A}));
}

TEST_F(RealtimeSections, Controller8FollowsTheFiveSlotRule) {
    host.playMode = 0;
    host.link.globalChannel = 4;
    // Slot n pairs the source row 0x192F + n with the value row 0x190A + n. A source of 0 to 15
    // names a channel, 16 the global channel, and 17 needs a timbre that listens on the message's
    // channel.
    combi.SetValueEx(0x192F, 4, 0, 0);   // channel 5
    combi.SetValueEx(0x1930, 16, 0, 0);  // global channel (4)
    combi.SetValueEx(0x1931, 17, 0, 0);  // all routed: some timbre on channel 4?
    combi.SetValueEx(0x1932, 0, 0, 0);
    combi.SetValueEx(0x1933, 17, 0, 0);
    rtc.OnControlChange(0xB4, 8, 99, kOriginShortMessage);
    EXPECT_EQ(combi.GetValue(0x190A), 99);
    EXPECT_EQ(combi.GetValue(0x190B), 99);
    EXPECT_EQ(combi.GetValue(0x190C), 0);  // no timbre listens on channel 4
    EXPECT_EQ(combi.GetValue(0x190D), 0);
    // Status 0 is enough here: the five-slot rule looks at the timbre's channel, unlike controller
    // 10, which skips such a part.
    SetPart(combi, 7, 0, 16, {});          // a timbre on the global channel
    rtc.OnControlChange(0xB4, 8, 77, kOriginShortMessage);
    EXPECT_EQ(combi.GetValue(0x190C), 77);
    EXPECT_EQ(combi.GetValue(0x190E), 77);
}

TEST_F(RealtimeSections, ModeFamilyChangesResetTheKnobs) {
    // Modes 2 and 3 belong together, as do 0 and 1. Mode 6 is only passed through: 2, 6, 2 keeps
    // the knobs, but 2, 6, 0 resets them because the comparison reaches back to mode 2.
    const struct {
        std::vector<std::pair<int, int>> changes;  // (old, new)
        bool reset;
    } cases[] = {
        {{{2, 3}}, false},
        {{{2, 0}}, true},
        {{{2, 6}, {6, 2}}, false},
        {{{0, 1}, {1, 0}}, false},
        {{{2, 4}}, true},
        {{{4, 9}, {9, 4}}, false},
        {{{2, 6}, {6, 0}}, true},
    };
    for (const auto& c : cases) {
        CRTCSectionImpl::ResetRememberedMode();
        // 10 differs from the reset value 64, so a reset shows. The link is cleared afterwards so
        // that only messages caused by the mode changes are counted.
        rtc.SetValueEx(0x8000, 10, 0, 0);
        host.link.Clear();
        for (auto [from, to] : c.changes) {
            ModeChange change{from, to, 1};
            rtc.OnModeChanged(&change);
        }
        EXPECT_EQ(rtc.GetValue(0x8000), c.reset ? 64 : 10) << c.changes.back().second;
        EXPECT_TRUE(host.link.Calls("SendShortAt").empty());  // a reset is not sent
    }
    std::uint8_t state[128];
    rtc.GetKnobState(state);
    // The last case ended in a reset: knob 0 reads 0xC0, which is the mark plus 64, and byte 9,
    // knob 1 of track 1, holds 64 unmarked.
    EXPECT_EQ(state[0], 0xC0);
    EXPECT_EQ(state[9], 0x40);
}

TEST_F(RealtimeSections, KnobStateIsReplayedPerTrackInSequencerMode) {
    host.playMode = 4;
    for (int t = 0; t < 16; ++t) multi.Part(t).bytes[4] = static_cast<std::uint8_t>(t);
    multi.SetValueEx(0x2300, 3, 0, 0);
    std::uint8_t state[128] = {};
    // The state holds 16 tracks of eight knobs, so the index is 8 * track + knob. Bytes without
    // bit 7 are skipped, which is why two messages go out and not 128.
    state[8 * 1 + 0] = 0x80 | 11;  // track 1, knob 0
    state[8 * 3 + 7] = 0x80 | 22;  // track 3 (current), knob 7
    sink.events.clear();
    rtc.SetKnobState(state, kWriteNotify | kWriteTransmit);
    auto sent = host.link.Calls("SendShortAt");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].bytes, (std::vector<std::uint8_t>{0xB1, 74, 11}));
    EXPECT_EQ(sent[1].bytes, (std::vector<std::uint8_t>{0xB3, 10, 22}));
    EXPECT_EQ(sink.Count(3), 1u);  // only the current track's knob is notified
    // Sending for track 1 must not leave the current track changed.
    EXPECT_EQ(multi.GetValue(0x2300), 3);
}

// Control changes arrive on the MIDI input thread while the UI thread saves the
// knob state and resets the knobs: the state bytes are shared by both.
TEST_F(RealtimeSections, KnobStateIsSharedWithTheInputThread) {
    host.playMode = 2;
    std::atomic<bool> done{false};
    std::thread input([&] {
        for (int i = 0; i < 300; ++i) rtc.OnControlChange(0xB0, 74, static_cast<std::uint8_t>(i & 0x7F), 5);
        done = true;
    });
    std::uint8_t state[128];
    while (!done) {
        rtc.GetKnobState(state);
        rtc.ResetKnobs();
        // Only the mark can be checked, as the value depends on how the threads interleave. The
        // mark has to survive both an incoming change and a reset.
        EXPECT_EQ(state[0] & 0x80, 0x80);
    }
    input.join();
    // Notifications posted by the input thread are delivered here, while the sink is still
    // registered.
    host.Pump();
}

TEST(RealtimeControl, ControllerResetValues) {
    CRTCSectionImpl rtc;
    // The section is never bound, so the values depend on the controller number alone: 127, 64 or
    // 0, with three samples of each.
    const std::pair<int, int> cases[] = {{11, 127}, {7, 127}, {95, 127}, {76, 64}, {10, 64},
                                         {119, 64}, {1, 0},   {64, 0},   {93, 0}};
    for (auto [controller, value] : cases) EXPECT_EQ(rtc.GetControllerResetValue(controller), value) << controller;
}

}  // namespace
