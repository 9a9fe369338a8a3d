// The observer lists, the decoding of every notification, the internal codes,
// the timers, and notifications posted from other threads reaching the
// observers on the synthesizer's thread in order.
#include <atomic>
#include <thread>

#include "RemoteSynthFixture.h"

namespace {

using namespace remotetest;

class RecordingRTSink : public W35807::IRTMIDISink {
public:
    std::vector<bool> midiOut;
    std::vector<std::int32_t> values;
    void OnRealtimeMidi(std::int64_t, const std::uint8_t*, std::uint32_t) override {}
    void SetMidiOutToHost(bool on) override { midiOut.push_back(on); }
    void SetValue(std::int32_t v) override { values.push_back(v); }
};

TEST_F(RemoteSynthTest, ObserverLists) {
    RecordingSynthSink a, b;
    EXPECT_TRUE(synth->AddSink(&a));
    EXPECT_FALSE(synth->AddSink(&a));
    EXPECT_FALSE(synth->AddSink(nullptr));
    EXPECT_TRUE(synth->AddSink(&b));
    synth->NotifyCommandStart();
    EXPECT_EQ(a.events.size(), 1u); // one entry, not two
    EXPECT_EQ(b.events.size(), 1u);
    EXPECT_TRUE(synth->RemoveSink(&a));
    EXPECT_FALSE(synth->RemoveSink(&a));
    EXPECT_FALSE(synth->RemoveSink(nullptr));
    synth->NotifyCommandStart();
    EXPECT_EQ(a.events.size(), 1u);
    EXPECT_EQ(b.events.size(), 2u);
    synth->RemoveSink(&b);

    EXPECT_TRUE(synth->AddMIDISink(&a));
    EXPECT_FALSE(synth->AddMIDISink(&a));
    EXPECT_FALSE(synth->AddMIDISink(nullptr));
    EXPECT_TRUE(synth->RemoveMIDISink(&a));
    EXPECT_FALSE(synth->RemoveMIDISink(&a));

    // The real-time sink gets the two switches when it is set.
    RecordingRTSink rt;
    synth->SetMidiOutToHost(true);
    EXPECT_TRUE(synth->SetRTMIDISink(&rt));
    synth->SetMidiOutToHost(false);
    synth->SetRTSinkValue(42);
    EXPECT_TRUE(synth->SetRTMIDISink(nullptr));
    synth->SetRTSinkValue(43);
    EXPECT_EQ(rt.midiOut, (std::vector<bool>{false}));
    EXPECT_EQ(rt.values, (std::vector<std::int32_t>{42}));
}

TEST_F(RemoteSynthTest, NotificationDecoding) {
    RecordingSynthSink sink;
    synth->AddSink(&sink);
    synth->AddMIDISink(&sink);
    const struct {
        std::uint32_t code, argument;
        SinkEvent expected;
    } cases[] = {
        {4, 0x100, {4, 0, 1}},
        {4, 1, {4, 1, 0}},
        {4, 0x201, {4, 1, 1}},
        {5, 0x0302FF, {5, 1, 2, 3}},
        {5, 0x050400, {5, 0, 4, 5}},
        {6, 16383, {6, 16383}},
        {7, 4, {7, 4}},
        {8, 0x0305, {8, 3, 5}},
        {9, 0x2FFFF, {9, 2, 255, 255}},
        {9, 0x80005, {9, 8, 0, 5}},
        {9, 0xA00FF, {9, 10, 0, 255}},
        {10, 1, {10, 1}},
        {10, 0, {10, 0}},
        {11, 0x03407F90, {11, 0x407F90, 3, 3}},
        {11, 0x02005AC0, {11, 0x5AC0, 2, 2}},
        {12, 77, {12, 77}},
        {13, 0, {13}},
        {14, 1, {14, 1}},
        {14, 0, {14, 0}},
        {15, 1, {15, 1}},
        {16, 0x80000040, {16, static_cast<std::int32_t>(0x80000040)}},
    };
    for (const auto& c : cases) {
        sink.events.clear();
        synth->OnAsyncDispatch(c.code, c.argument);
        ASSERT_EQ(sink.events.size(), 1u) << c.code;
        EXPECT_EQ(sink.events[0], c.expected) << c.code << " " << std::hex << c.argument;
    }
    // Codes nobody handles reach nobody.
    sink.events.clear();
    synth->OnAsyncDispatch(17, 5);
    synth->OnAsyncDispatch(0, 5);
    EXPECT_TRUE(sink.events.empty());

    // The posting operations pack their arguments.
    synth->NotifyKnobChange(0x18005, 0x12345);
    synth->NotifyCommandEnd(3);
    synth->PostDataChanged(4, SoundRef{0, 17});
    synth->PostCurrentSoundChanged(SoundRef{4, 127});
    synth->NotifyCurrentSound();
    EXPECT_EQ(sink.events, (std::vector<SinkEvent>{{16, static_cast<std::int32_t>(0x80052345)},
                                                   {14, 1},
                                                   {9, 4, 0, 17},
                                                   {8, 4, 127},
                                                   {8, 0, 0}}));
    synth->RemoveSink(&sink);
    synth->RemoveMIDISink(&sink);
}

TEST_F(RemoteSynthTest, InternalCodes) {
    RecordingSynthSink sink;
    synth->AddSink(&sink);
    // Without a browse, a change on the instrument carried by code 1 changes nothing.
    synth->OnAsyncDispatch(1, 0x000000);
    synth->OnAsyncDispatch(1, 0x010203);
    EXPECT_TRUE(sink.events.empty());
    EXPECT_TRUE(link->Calls("SendModeChange").empty());
    EXPECT_EQ(synth->GetSynthMode(), 2);
    // Code 2 starts timer 2, which asks for the current program once.
    synth->OnAsyncDispatch(2, 0);
    synth->OnTimer(synth->TimerId(2));
    EXPECT_EQ(link->Calls("RequestCurrentProgram").size(), 1u);
    synth->OnTimer(9999);
    EXPECT_EQ(link->Calls().size(), 1u);
    synth->RemoveSink(&sink);
}

TEST_F(RemoteSynthTest, ConnectionReportTimer) {
    RecordingSynthSink sink;
    synth->AddSink(&sink);
    const DWORD timer1 = synth->TimerId(1);
    synth->OnTimer(timer1);
    synth->OnTimer(timer1);
    EXPECT_EQ(sink.events, (std::vector<SinkEvent>{{4, 0, 1}}));
    bool attempted = false;
    synth->GetPortInfo(nullptr, nullptr, nullptr, nullptr, &attempted);
    EXPECT_TRUE(attempted);

    // Disconnect clears the flag and reports (not connected, not attempted);
    // the still running timer then reports once more.
    sink.events.clear();
    synth->Disconnect();
    EXPECT_EQ(link->Calls("Close").size(), 1u);
    synth->OnTimer(timer1);
    synth->OnTimer(timer1);
    EXPECT_EQ(sink.events, (std::vector<SinkEvent>{{4, 0, 0}, {4, 0, 1}}));
    // Local control was never touched, so nothing was sent for it.
    EXPECT_TRUE(link->Calls("SendShortAt").empty());
    synth->RemoveSink(&sink);
}

TEST_F(RemoteSynthTest, PostsFromOtherThreadsArriveInOrderOnThisThread) {
    RecordingSynthSink sink;
    synth->AddSink(&sink);
    std::atomic<bool> go{false};
    std::thread knobs([&] {
        while (!go) {
        }
        for (int i = 0; i < 50; ++i)
            synth->NotifyKnobChange(0x8000, i);
    });
    std::thread volume([&] {
        while (!go) {
        }
        for (int i = 0; i < 50; ++i)
            synth->OnMasterVolume(link, i);
    });
    go = true;
    knobs.join();
    volume.join();
    EXPECT_TRUE(sink.events.empty()); // queued until this thread runs them
    Pump();
    std::vector<std::int32_t> knobValues, volumes;
    for (std::size_t i = 0; i < sink.events.size(); ++i) {
        EXPECT_EQ(sink.threads[i], GetCurrentThreadId());
        if (sink.events[i].code == 16)
            knobValues.push_back(sink.events[i].a & 0xFFFF);
        if (sink.events[i].code == 6)
            volumes.push_back(sink.events[i].a);
    }
    ASSERT_EQ(knobValues.size(), 50u);
    ASSERT_EQ(volumes.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(knobValues[i], i);
        EXPECT_EQ(volumes[i], i);
    }
    EXPECT_EQ(synth->GetMasterVolume(), 49);
    synth->RemoveSink(&sink);
}

TEST_F(RemoteSynthTest, ReportsFromTheLinkThreadsReachObserversOnThisThread) {
    RecordingSynthSink sink;
    synth->AddSink(&sink);
    ASSERT_TRUE(link->OpenPortsEx(synth.get(), true, "in", "out"));
    link->CallFromLinkThread([](W35807::IRemoteMIDICallback* c, W35807::IRemoteMIDI* l) {
        c->OnMasterVolume(l, 20000);
        c->OnSequencerRunning(l, 0xFA, true, false);
        c->OnSequencerRunning(l, 0xFB, true, true); // no change: nothing posted
        c->OnSequencerRunning(l, 0xFC, false, true);
        W35807::BankInfoRecord record{};
        EXPECT_EQ(c->OnBankInfo(l, 2, &record), kRemoteOk);
        EXPECT_EQ(record.function, 20);
        EXPECT_EQ(record.expectedLength, 184);
        EXPECT_EQ(c->OnBankInfo(l, 3, &record), kRemoteNotSupported);
        EXPECT_EQ(c->GetPartChannel(l, 0, 5), l->GetGlobalChannel());
    });
    EXPECT_TRUE(sink.events.empty());
    Pump();
    EXPECT_EQ(sink.events, (std::vector<SinkEvent>{{6, 16383}, {15, 1}, {15, 0}}));
    EXPECT_EQ(synth->GetMasterVolume(), 16383);
    // Short messages count only while connected: before the connection they
    // reach neither the knobs nor the observers.
    link->CallFromLinkThread([](W35807::IRemoteMIDICallback* c, W35807::IRemoteMIDI* l) {
        const std::uint8_t knob[3] = {0xB0, 74, 5};
        c->OnShortMessage(l, 0, knob, 3, 5);
    });
    Pump();
    EXPECT_EQ(sink.events.size(), 3u);
    EXPECT_EQ(synth->GetRTCSection()->GetValue(0x8000), 64);
    synth->RemoveSink(&sink);
}

TEST_F(RemoteSynthTest, StateReadFromOtherThreadsWhileTheUIThreadChangesIt) {
    // The audio and MIDI threads ask for modes, flags and sounds while the UI
    // thread switches modes, volume, the busy counter and copies programs.
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    auto reader = [&] {
        std::vector<std::uint8_t> program(2140);
        while (!stop) {
            SoundRef out{};
            synth->GetCurrentSound(&out);
            (void)synth->GetMode();
            (void)synth->GetPlayMode();
            (void)synth->GetSynthMode();
            (void)synth->IsBusy();
            (void)synth->IsConnected();
            (void)synth->GetMasterVolume();
            (void)synth->GetTempo();
            (void)synth->GetSeqTempo();
            (void)synth->GetProgramKind(1, 2);
            std::int32_t word = 0;
            synth->GetCurrentSoundWord(2, &word);
            synth->CopyProgram(program.data(), synth->GetProgramData(0, 3));
            ++reads;
        }
    };
    std::thread audio(reader), midi(reader);
    const std::uint8_t modes[] = {0, 2, 4, 8, 6, 2};
    for (int round = 0; round < 20; ++round) {
        for (std::uint8_t m : modes) {
            link->mode = m;
            synth->SetSynthMode(m);
        }
        synth->SetMasterVolume(round * 100);
        synth->SetBusy(true);
        synth->SetBusy(false);
        const std::int32_t word = round;
        synth->SetCurrentSoundWord(2, &word);
        synth->CopyProgram(Program(1, 2), Program(0, round));
        synth->StoreSeqTempo(10000 + round);
        Pump();
    }
    while (reads < 10)
        std::this_thread::yield();
    stop = true;
    audio.join();
    midi.join();
    EXPECT_EQ(synth->GetMode(), 2);
    EXPECT_EQ(synth->GetMasterVolume(), 1900);
}

} // namespace

namespace {

// The audio thread routes the host's bank selects by the tracks' channels
// and the GM bank map, from a copy it reads without a lock: the copy follows
// every way they change, with no timer behind it.
TEST_F(RemoteSynthTest, TheAudioThreadsRoutingFollowsEveryChange) {
    constexpr std::int32_t kTrack = 0;
    constexpr std::int32_t kChannelId = 0x800 + 0x100 * kTrack + 0x04;
    constexpr std::uint32_t kChannelByte = 2; // of a track's record: channel in bits 0-4
    constexpr std::uint32_t kFirstTrack = 1276; // the tracks' records in a multi
    W35807::ISection* track = synth->GetSoundSection(4)->GetTimbreList()->Get(kTrack);
    ASSERT_NE(track, nullptr);
    auto routed = [&] {
        W35807::RealtimeState state{};
        synth->GetRealtimeState(&state);
        return state;
    };
    std::uint8_t* currentMulti = Image() + MemoryImageLayout::kCurrentMultiOffset;

    // An edit in the editor.
    const std::int32_t edited = routed().trackChannel[kTrack] == 6 ? 7 : 6;
    track->SetValue(kChannelId, edited);
    EXPECT_EQ(routed().trackChannel[kTrack], edited) << "an edit of the track's channel";

    // A change the instrument reports, from the link's input thread.
    std::thread input([&] { synth->OnParameterChange(link, 4, kChannelId, 9); });
    input.join();
    Pump();
    EXPECT_EQ(routed().trackChannel[kTrack], 9) << "a change from the instrument";

    // The track's bytes written whole.
    std::uint8_t byte = 0;
    ASSERT_EQ(track->Read(&byte, kChannelByte, 1), 1u);
    byte = static_cast<std::uint8_t>((byte & 0xE0) | 4);
    ASSERT_EQ(track->Write(&byte, kChannelByte, 1), 1u);
    Pump();
    EXPECT_EQ(routed().trackChannel[kTrack], 4) << "the track's record rewritten";

    // Commands that rewrite the current multi and then fail to send it.
    synth->OnModeChange(link, 4);
    Pump();
    State()[17] = 6;
    synth->MarkSeqUsed(6);
    Combi(2, 44)[kFirstTrack + kChannelByte] = 3; // its timbre 0 on channel 3
    link->results["SendSongSelect"] = kRemoteTimeOut;
    EXPECT_FALSE(synth->ExecuteCommand(20, 2, 44, 0, 0, nullptr));
    ASSERT_EQ(currentMulti[kFirstTrack + kChannelByte] & 0x1F, 3);
    EXPECT_EQ(routed().trackChannel[kTrack], 3) << "a failed copy of a combination into the song";

    synth->MarkSeqUsed(8);
    SeqEntry(8)[kFirstTrack + kChannelByte] = 5;
    link->results["SendMultiDump"] = kRemoteTimeOut;
    EXPECT_FALSE(synth->ExecuteCommand(28, 8, 0, 0, 0, nullptr));
    ASSERT_EQ(currentMulti[kFirstTrack + kChannelByte] & 0x1F, 5);
    EXPECT_EQ(routed().trackChannel[kTrack], 5) << "a failed copy of a song into the current one";

    // The GM bank map switched on the Global page.
    const bool map = routed().gmBankMap;
    synth->GetGlobalSection()->SetValue(static_cast<std::int32_t>(0x80000200u), map ? 0 : 1);
    ASSERT_EQ(synth->IsGMBankMap(), !map);
    EXPECT_EQ(routed().gmBankMap, !map) << "the GM bank map";
}

} // namespace
