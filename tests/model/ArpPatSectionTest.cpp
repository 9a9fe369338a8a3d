// The arpeggio pattern section: selection through the current sound's pattern,
// the pattern messages, the constant presets and changes from the instrument.
#include <gtest/gtest.h>

#include <string>

#include "ArpSoundFixture.h"
#include "model/PresetArpPatterns.h"

namespace {

using arp_fixture::ArpSoundFixture;
using Args = std::vector<std::int64_t>;

class ArpPatSection : public ArpSoundFixture {};

// Rows 0 to 19 are the header and row 20 a spacer; then each step has 16 rows, with a spacer
// between steps. Step 5 starts at 21 + 5 * 17 = 106, so row 107 is its second. Step 63 starts at
// 1092 and ends the table at 1107. A step row's id holds the step in the high byte and a code in
// the low one.
TEST_F(ArpPatSection, TableShape) {
    EXPECT_EQ(arp.GetParamCount(), 1108);
    ParamInfo row{};
    ASSERT_TRUE(arp.GetParamInfoByIndex(107, row)); // step 5 gate
    EXPECT_EQ(row.id, 0x508);
    EXPECT_EQ(row.offset, 81u);
    EXPECT_EQ(arp.GetParamId(20), -1);       // spacer after the header
    EXPECT_EQ(arp.GetParamId(37), -1);       // spacer after step 0
    EXPECT_EQ(arp.GetParamId(1107), 0x3F16); // step 63, tone 11
}

TEST_F(ArpPatSection, SelectClampsAndWritesTheCurrentSoundsPattern) {
    GlobalArraySelection out{};
    // 1040 is cut to the last index, 1032, and sub 9 becomes 0. Index -1 does not lead to 0: it
    // answers 1032 here too.
    EXPECT_EQ(arp.Select(&out, 1040, 9)->index, 1032);
    EXPECT_EQ(out.sub, 0);
    EXPECT_EQ(arp.Select(&out, -1, 0)->index, 1032);

    host.link.Clear();
    arp.AddSink(&sink);
    // Selecting stores the index in the program's 0x700, sends it in one message and notifies the
    // sinks with code 1.
    EXPECT_EQ(arp.SelectIndex(7), 7);
    EXPECT_EQ(prog.GetValue(0x700), 7);
    auto sent = host.link.Calls("SendParameterChange");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args, (Args{6, 0x6200, 7}));
    EXPECT_EQ(sink.Count(1), 1u);
    // Selected again: the sound plays it already, so nothing is sent, but
    // the selection is announced as before.
    host.link.Clear();
    EXPECT_EQ(arp.SelectIndex(7), 7);
    EXPECT_TRUE(host.link.Calls("SendParameterChange").empty());
    EXPECT_EQ(sink.Count(1), 2u);
    // The sound's pattern changed underneath (a program from the
    // instrument): the same selection is written and sent again.
    prog.SetValueEx(0x700, 9, 0, 0);
    EXPECT_EQ(arp.SelectIndex(7), 7);
    EXPECT_EQ(prog.GetValue(0x700), 7);
    sent = host.link.Calls("SendParameterChange");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args, (Args{6, 0x6200, 7}));
    // User pattern 2 is current: its name is what the rows read.
    EXPECT_EQ(arp.GetValueText(static_cast<std::int32_t>(0xFFFF0000u)).substr(0, 14),
              "ArpeggioPat000");
    // Index 7 less the five presets is user pattern 2. Its bytes are changed directly, and the
    // next read shows that without a new selection.
    UserPattern(2)[0] = 'Z';
    EXPECT_EQ(arp.GetValueText(static_cast<std::int32_t>(0xFFFF0000u))[0], 'Z');
    arp.RemoveSink(&sink);
}

TEST_F(ArpPatSection, PresetPatternsAreReadOnlyWhateverTheFlags) {
    prog.SetValueEx(0x700, 3, 0, 0);
    // Takes over the pattern the program now names. Index 3 is below 5, so it is a constant
    // preset.
    arp.SyncCurrentPattern();
    EXPECT_EQ(arp.GetCurrentIndex(), 3);
    EXPECT_EQ(arp.GetValueText(static_cast<std::int32_t>(0xFFFF0000u)).c_str(),
              std::string("ALT2") + std::string(20, ' '));
    // A pattern takes 552 bytes, so this is the start of preset 3; byte 81 is the one behind
    // 0x508.
    const std::uint8_t* preset = GetPresetArpPatterns() + 3 * 552;
    const std::uint8_t before = preset[81];
    EXPECT_EQ(arp.SetValue(0x508, 77), 0);
    EXPECT_EQ(arp.SetValueEx(0x508, 77, kWriteAll | kWriteReadOnly, 0), 0);
    EXPECT_EQ(arp.SetValueTextEx(static_cast<std::int32_t>(0xFFFF0000u), "X",
                                 kWriteAll | kWriteReadOnly, 0),
              "");
    EXPECT_EQ(preset[81], before);
    EXPECT_TRUE(host.link.Calls().empty());
    ParamInfo row{};
    ASSERT_TRUE(arp.GetParamInfo(0x508, row));
    EXPECT_EQ(row.flags & 3u, 3u);
}

TEST_F(ArpPatSection, StepWriteSendsThePatternMessage) {
    // Index 9 is user pattern 4. The message splits 0x508 into code 8 and step 5, hence {4, 8, 5,
    // 77, 0}.
    arp.SelectIndex(9);
    host.link.Clear();
    arp.AddSink(&sink);
    EXPECT_EQ(arp.SetValue(0x508, 77), 77);
    auto sent = host.link.Calls("SendArpPatternParameterChange");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args, (Args{4, 8, 5, 77, 0}));
    EXPECT_TRUE(host.link.Calls("SendParameterChange").empty());
    EXPECT_EQ(UserPattern(4)[81], 77);
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].code, 3);
    EXPECT_EQ(sink.events[0].id, 0x508);
    arp.RemoveSink(&sink);
}

TEST_F(ArpPatSection, FixedNoteTonesFollowTheFixedNoteMode) {
    arp.SelectIndex(9);
    host.link.Clear();
    // 0x306 is code 6 of step 3. Until 0x4 is set to 1 the write is refused, answers 0 and sends
    // nothing.
    EXPECT_EQ(arp.SetValue(0x306, 64), 0); // Normal mode: read-only
    EXPECT_EQ(arp.SetValue(0x5, 1), 0);
    EXPECT_TRUE(host.link.Calls().empty());
    arp.SetValue(0x4, 1);
    host.link.Clear();
    EXPECT_EQ(arp.SetValue(0x306, 64), 64);
    auto sent = host.link.Calls("SendArpPatternParameterChange");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args, (Args{4, 6, 3, 64, 0}));
    // A header code carries no step.
    host.link.Clear();
    arp.SetValue(0x3, 16);
    EXPECT_EQ(host.link.Calls("SendArpPatternParameterChange")[0].args, (Args{4, 3, 0, 16, 0}));
}

TEST_F(ArpPatSection, ArpeggiatorChoiceRangeAndFollowingPattern) {
    ParamInfo row{};
    // The range follows the host's mode at the time of the call, so the row is fetched again after
    // each change.
    host.mode = 2;
    ASSERT_TRUE(arp.GetParamInfo(0x17, row));
    EXPECT_EQ(row.maximum, 0);
    host.mode = 0;
    host.playMode = 0;
    ASSERT_TRUE(arp.GetParamInfo(0x17, row));
    EXPECT_EQ(row.maximum, 1);

    // The two patterns differ so that the current index shows which one is followed: choice 1
    // leads to the 20 in 0x400.
    combi.SetValueEx(0x300, 10, 0, 0);
    combi.SetValueEx(0x400, 20, 0, 0);
    host.link.Clear();
    arp.SetValue(0x17, 1);
    auto sent = host.link.Calls("SendArpPatternParameterChange");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args, (Args{0, 23, 0, 1, 1}));
    EXPECT_EQ(arp.GetCurrentIndex(), 20); // now arpeggiator B's pattern
}

TEST_F(ArpPatSection, ChangeFromTheInstrument) {
    arp.SelectIndex(9);
    host.link.Clear();
    arp.AddSink(&sink);
    // 12 is a bank index, so the value lands in user pattern 12 - 5 = 7. That pattern was not
    // current, so it gets selected and the sinks hear code 1 instead of code 3.
    arp.ApplyRemoteParamChange(0x508, 12, 33, kOriginRemote);
    EXPECT_EQ(arp.GetCurrentIndex(), 12);
    EXPECT_EQ(UserPattern(7)[81], 33);
    EXPECT_EQ(sink.Count(1), 1u);
    EXPECT_EQ(sink.Count(3), 0u);
    sink.events.clear();
    // Pattern 12 is current by now, so this change is announced as a value, with code 3.
    arp.ApplyRemoteParamChange(0x509, 12, 99, kOriginRemote);
    EXPECT_EQ(sink.Count(1), 0u);
    EXPECT_EQ(sink.Count(3), 1u);
    // Outside the user patterns nothing is written.
    arp.ApplyRemoteParamChange(0x508, 2000, 1, kOriginRemote);
    EXPECT_EQ(arp.GetCurrentIndex(), 12);
    // The log has been empty since the start of the test: changes from the instrument are not sent
    // back to it.
    EXPECT_TRUE(host.link.Calls().empty());
    arp.RemoveSink(&sink);
}

TEST_F(ArpPatSection, CurrentStepClampsAndAnswersThePrevious) {
    // The answer is the step before the call, while the stored step is kept within 0 to 63.
    EXPECT_EQ(arp.SetCurrentStep(-1), 0);
    EXPECT_EQ(arp.GetCurrentStep(), 0);
    EXPECT_EQ(arp.SetCurrentStep(64), 0);
    EXPECT_EQ(arp.GetCurrentStep(), 63);
    EXPECT_EQ(arp.SetCurrentStep(5), 63);
}

TEST_F(ArpPatSection, BankHoldsPresetsAndUserPatterns) {
    // Five presets come first, then 1028 user patterns, so index 1032 is user pattern 1027.
    ASSERT_EQ(arp.GetBank()->GetCount(), 1033);
    EXPECT_EQ(arp.GetBank()->GetName(), "Arp.Patterns");
    EXPECT_EQ(arp.GetPatternData(5), UserPattern(0));
    EXPECT_EQ(arp.GetPatternData(1032), UserPattern(1027));
}

} // namespace
