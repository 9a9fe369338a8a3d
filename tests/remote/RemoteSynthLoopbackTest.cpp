// The real synthesizer over the real MIDI link against the simulated
// instrument on loopback ports: what the sections write reaches the
// instrument byte for byte, and its answers come back into the model.
#include <memory>

#include "RemoteSynthFixture.h"

namespace {

using namespace remotetest;

TEST_F(RemoteSynthLoopback, ASectionWriteReachesTheInstrument) {
    W35807::ISoundSection* program = synth->GetSoundSection(2);
    ASSERT_NE(program->SetValue(0x0600, 13000), 0);
    ASSERT_TRUE(instrument.WaitForReceived(before + 1, 30000));
    EXPECT_EQ(Sent(), (std::vector<Bytes>{druve_test::RecordingRemoteMIDI::ParameterChangeMessage(
                          3, 2, 0x0600, 13000)}));
    EXPECT_EQ(synth->GetTempo(), 13000);
}

TEST_F(RemoteSynthLoopback, ModeChangeAnsweredByTheInstrument) {
    RecordingSynthSink sink;
    synth->AddSink(&sink);
    // The editor shows the mode the link last heard of from the instrument.
    instrument.SetMode(0);
    ASSERT_EQ(link->RequestMode(), kRemoteOk);
    Settle();
    EXPECT_EQ(synth->SetSynthMode(0), 0);
    EXPECT_EQ(synth->GetMode(), 0);
    ASSERT_FALSE(Sent().empty());
    EXPECT_EQ(Sent().front(), (Bytes{0xF0, 0x42, 0x33, 0x00, 0x01, 0x16, 0x4E, 0x00, 0xF7}));
    EXPECT_EQ(sink.Codes(7), (std::vector<SinkEvent>{{7, 0}}));

    // Refused by the instrument: nothing changes.
    instrument.FailNext(0x4E, 2, 0x40);
    EXPECT_EQ(synth->SetSynthMode(2), 0);
    EXPECT_EQ(synth->GetMode(), 0);
    EXPECT_EQ(sink.Codes(7).size(), 1u);
    synth->RemoveSink(&sink);
}

// The acknowledgement may come without the instrument's report of its new
// mode: the instrument is then asked for its mode, and the model takes the
// mode it is in, with one notification.
TEST_F(RemoteSynthLoopback, AModeChangeTakesTheModeTheInstrumentWentTo) {
    RecordingSynthSink sink;
    instrument.SetMode(0);
    ASSERT_EQ(link->RequestMode(), kRemoteOk);
    Settle();
    EXPECT_EQ(synth->SetSynthMode(0), 0);
    Settle();
    synth->AddSink(&sink);
    EXPECT_EQ(synth->SetSynthMode(3), 3);
    EXPECT_EQ(synth->GetMode(), 2);
    Settle();
    // The notification is posted to this thread; the bound only keeps a
    // lost one from hanging the test.
    for (int i = 0; i < 5000 && sink.Codes(7).empty(); ++i) {
        druve_test::PumpMessages();
        Sleep(1);
    }
    Settle();
    EXPECT_EQ(sink.Codes(7), (std::vector<SinkEvent>{{7, 3}}));
    synth->RemoveSink(&sink);
}

TEST_F(RemoteSynthLoopback, KnobFromTheEditorReachesTheInstrument) {
    const std::uint8_t knob[3] = {0xB3, 74, 100};
    EXPECT_TRUE(synth->SendMidi(knob, 3));
    ASSERT_TRUE(instrument.WaitForReceived(before + 1, 30000));
    EXPECT_EQ(Sent().back(), Bytes(knob, knob + 3));
    EXPECT_EQ(synth->GetRTCSection()->GetValue(0x8000), 100);
}

} // namespace
