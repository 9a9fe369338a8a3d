// Selecting sounds and the browse preview over a recording link: what goes to
// the instrument, and that cancelling leaves the model as it was.
#include <cstring>

#include "RemoteSynthFixture.h"

namespace {

using namespace remotetest;
using namespace MemoryImageLayout;

class RemoteSynthBrowse : public RemoteSynthTest {
protected:
    // Collects the notifications of the synth. It is registered by address, so TearDown has to
    // remove it while the synth is still there.
    RecordingSynthSink sink;
    void SetUp() override {
        // The base class must run first, since the synth and its image are used right after.
        // Programs A000 to A009 then get distinct names, so the name in the current buffer tells
        // which program was loaded. The name is built with one digit, so ten is the limit.
        RemoteSynthTest::SetUp();
        synth->AddSink(&sink);
        for (int n = 0; n < 10; ++n)
            std::memcpy(Program(0, n), Padded("PROG A00" + std::to_string(n)).data(), 24);
    }
    void TearDown() override {
        synth->RemoveSink(&sink);
        RemoteSynthTest::TearDown();
    }
    // Points into the live image, so its content changes with each load. Tests that compare later
    // take a copy of the bytes first.
    std::uint8_t* CurrentProgram() { return Image() + kCurrentProgramOffset; }
    SoundRef Current() {
        SoundRef out{};
        return *synth->GetCurrentSound(&out);
    }
    // The answer is the sound that is current after the attempt. A refused selection therefore
    // shows as the previous sound, not as an error.
    SoundRef Select(SoundRef ref) {
        SoundRef out{};
        return *synth->SelectSound(&out, &ref);
    }
    // The arguments of the calls with this name, in the order they were made. Comparing the whole
    // list also proves that there were no further calls.
    std::vector<std::vector<std::int64_t>> Args(const std::string& name) {
        std::vector<std::vector<std::int64_t>> out;
        for (const auto& call : link->Calls(name))
            out.push_back(call.args);
        return out;
    }
    W35807::ISection* Rtc() { return synth->GetRTCSection(); }
};

TEST_F(RemoteSynthBrowse, SelectionLoadsTheSoundAndRemembersItsCategory) {
    // The category has to be in the stored program before the selection, because the selection is
    // what files the sound under it.
    Program(0, 7)[1298] = 3; // category 3
    EXPECT_EQ(Select({0, 7}), (SoundRef{0, 7}));
    EXPECT_EQ(Args("SendProgramChange"), (std::vector<std::vector<std::int64_t>>{{0, 7}}));
    // The instrument is already in the matching mode, so a program change is enough.
    EXPECT_TRUE(link->Calls("SendModeChange").empty());
    EXPECT_EQ(Name(CurrentProgram()), Padded("PROG A007"));
    EXPECT_EQ(sink.Codes(8), (std::vector<SinkEvent>{{8, 0, 7}}));
    SoundRef remembered{};
    // Category 3 of mode 2 now remembers the sound just chosen.
    EXPECT_EQ(*synth->GetCategorySound(&remembered, 2, 3), (SoundRef{0, 7}));

    // A GM program: the instrument's bank is one above the list's.
    link->Clear();
    EXPECT_EQ(Select({5, 2}), (SoundRef{5, 2}));
    EXPECT_EQ(Args("SendProgramChange"), (std::vector<std::vector<std::int64_t>>{{6, 2}}));

    // Not valid for the mode: nothing happens.
    link->Clear();
    // Both bad references leave the GM program chosen above as the answer, and the empty call list
    // shows that the check comes before any sending.
    EXPECT_EQ(Select({16, 0}), (SoundRef{5, 2}));
    EXPECT_EQ(Select({kNoSoundField, 0}), (SoundRef{5, 2}));
    EXPECT_TRUE(link->Calls().empty());
}

TEST_F(RemoteSynthBrowse, SelectionInAnotherInstrumentModeSwitchesThereAndBack) {
    State()[32] = 3; // the instrument is in program edit mode
    EXPECT_EQ(Select({0, 4}), (SoundRef{0, 4}));
    std::vector<std::string> order;
    // Other link calls are left out and the first argument is joined to the name, so the order of
    // mode and program changes can be compared as one list: mode 2, bank 0, back to mode 3.
    for (const auto& call : link->Calls())
        if (call.name == "SendModeChange" || call.name == "SendProgramChange")
            order.push_back(call.name + std::to_string(call.args[0]));
    EXPECT_EQ(order, (std::vector<std::string>{"SendModeChange2", "SendProgramChange0",
                                               "SendModeChange3"}));
    // A refused mode change skips the program change.
    link->Clear();
    // The mode change comes first, so its failure must stop everything after it: no program change
    // goes out, and the buffer and the current sound stay at A004.
    link->results["SendModeChange"] = kRemoteFailed;
    EXPECT_EQ(Select({0, 6}), (SoundRef{0, 4}));
    EXPECT_TRUE(link->Calls("SendProgramChange").empty());
    EXPECT_EQ(Name(CurrentProgram()), Padded("PROG A004"));
}

TEST_F(RemoteSynthBrowse, FavoriteSelection) {
    // In mode 8 a sound is a favorite, given as bank 0 and an index. Events from the mode change
    // are dropped so that only the selection is counted. Index 64 is refused and leaves 12
    // current.
    synth->OnModeChange(link, 8);
    sink.events.clear();
    EXPECT_EQ(Select({0, 12}), (SoundRef{0, 12}));
    EXPECT_EQ(synth->GetFavoriteSection()->GetCurrentIndex(), 12);
    EXPECT_EQ(sink.Codes(8), (std::vector<SinkEvent>{{8, 0, 12}}));
    EXPECT_EQ(Select({0, 64}), (SoundRef{0, 12}));
}

TEST_F(RemoteSynthBrowse, PreviewThenCancelPutsEverythingBack) {
    // The saved state: program A000 with an edited buffer and a turned knob.
    std::memcpy(CurrentProgram(), Padded("EDITED").data(), 24);
    Rtc()->SetValueEx(0x8000, 100, 0, 0);
    // Taken before the browse starts, and as a copy, because the pointer would otherwise show
    // whatever the buffer holds after the cancel.
    const Bytes savedBuffer(CurrentProgram(), CurrentProgram() + kProgramSize);
    std::uint8_t savedKnobs[128];
    static_cast<CRTCSectionImpl*>(Rtc())->GetKnobState(savedKnobs);

    ASSERT_TRUE(synth->BeginBrowse(1));
    EXPECT_TRUE(synth->IsBrowsing());
    EXPECT_EQ(Select({0, 5}), (SoundRef{0, 5}));
    // Preview: the instrument plays A005, the buffer is untouched.
    EXPECT_EQ(link->Calls("SendProgramChange").back().args, (std::vector<std::int64_t>{0, 5}));
    EXPECT_EQ(Name(CurrentProgram()), Padded("EDITED"));
    // Turned during the preview; the cancel must bring back 100.
    Rtc()->SetValueEx(0x8000, 10, 0, 0);

    link->Clear();
    EXPECT_TRUE(synth->EndBrowse(false));
    EXPECT_FALSE(synth->IsBrowsing());
    // Cancelling takes two messages. The program change returns the instrument to A000, and the
    // current buffer that follows carries the unsaved edits, which the stored program doesn't
    // have.
    EXPECT_EQ(Args("SendProgramChange"), (std::vector<std::vector<std::int64_t>>{{0, 0}}));
    ASSERT_EQ(link->Calls("SendCurrentProgram").size(), 1u);
    EXPECT_EQ(link->Calls("SendCurrentProgram")[0].bytes, savedBuffer);
    EXPECT_EQ(Bytes(CurrentProgram(), CurrentProgram() + kProgramSize), savedBuffer);
    EXPECT_EQ(Current(), (SoundRef{0, 0}));
    EXPECT_EQ(Rtc()->GetValue(0x8000), 100);
    EXPECT_EQ(synth->GetMode(), 2);
    // One notification with 1 at the start and one with 0 at the end; the second EndBrowse finds
    // no browse, answers false and adds nothing.
    EXPECT_EQ(sink.Codes(10), (std::vector<SinkEvent>{{10, 1}, {10, 0}}));
    EXPECT_FALSE(synth->EndBrowse(false));
}

TEST_F(RemoteSynthBrowse, CancelSendsTheSavedGMProgramInTheInstrumentsNumbering) {
    // The saved reference uses the list's bank 5. The cancel must convert it to 6 again on
    // sending, while the model goes back to 5.
    Select({5, 3}); // GM bank "GM", the instrument's bank 6
    ASSERT_TRUE(synth->BeginBrowse(1));
    Select({0, 5});
    link->Clear();
    EXPECT_TRUE(synth->EndBrowse(false));
    EXPECT_EQ(Args("SendProgramChange"), (std::vector<std::vector<std::int64_t>>{{6, 3}}));
    EXPECT_EQ(Current(), (SoundRef{5, 3}));
}

TEST_F(RemoteSynthBrowse, PreviewThenAcceptLoadsTheLastSound) {
    Rtc()->SetValueEx(0x8000, 100, 0, 0);
    ASSERT_TRUE(synth->BeginBrowse(1));
    // Two selections in a row: only the last one counts when the preview is accepted.
    Select({0, 3});
    Select({0, 5});
    EXPECT_TRUE(synth->EndBrowse(true));
    EXPECT_EQ(Name(CurrentProgram()), Padded("PROG A005"));
    EXPECT_EQ(Current(), (SoundRef{0, 5}));
    // Loading the accepted sound centres all eight knobs at 64, so the 100 set before the preview
    // is gone. A cancel would have kept it.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(Rtc()->GetValue(0x8000 + k), 64);
    // The instrument got its program change during the preview, so the buffer needn't be sent.
    EXPECT_TRUE(link->Calls("SendCurrentProgram").empty());
}

TEST_F(RemoteSynthBrowse, BrowsesThatCannotStart) {
    EXPECT_FALSE(synth->BeginBrowse(3)); // not in global mode
    EXPECT_FALSE(synth->BeginBrowse(4));
    EXPECT_FALSE(synth->IsBrowsing());
    ASSERT_TRUE(synth->BeginBrowse(1));
    // Only one browse can run at a time, of the same kind or another.
    EXPECT_FALSE(synth->BeginBrowse(1));
    EXPECT_FALSE(synth->BeginBrowse(2));
    EXPECT_TRUE(synth->EndBrowse(false));
    synth->OnModeChange(link, 8);
    EXPECT_FALSE(synth->BeginBrowse(1));
    EXPECT_FALSE(synth->IsBrowsing());
    // Just the one browse that started is notified, with its start and its end. The refused ones
    // are silent.
    EXPECT_TRUE(sink.Codes(10).size() == 2u);
}

TEST_F(RemoteSynthBrowse, ProgramChangeFromTheInstrumentEndsThePreview) {
    // The ports are opened with the synth as callback, which the calls from the link thread below
    // rely on.
    ASSERT_TRUE(link->OpenPortsEx(synth.get(), true, "in", "out"));
    std::memcpy(CurrentProgram(), Padded("EDITED").data(), 24);
    ASSERT_TRUE(synth->BeginBrowse(1));
    Select({0, 5});
    link->CallFromLinkThread([](W35807::IRemoteMIDICallback* c, W35807::IRemoteMIDI* l) {
        c->OnProgramChange(l, 0, 9);
    });
    // The callback only queues the change. The preview ends when Pump runs on this thread, so
    // testing before it shows that the link thread leaves the model alone.
    EXPECT_TRUE(synth->IsBrowsing()); // ended on this thread
    Pump();
    EXPECT_FALSE(synth->IsBrowsing());
    EXPECT_EQ(Current(), (SoundRef{0, 9}));
    // The program chosen on the instrument wins: A009 is loaded and the edited buffer from before
    // the preview isn't put back.
    EXPECT_EQ(Name(CurrentProgram()), Padded("PROG A009"));
    EXPECT_EQ(sink.Codes(10), (std::vector<SinkEvent>{{10, 1}, {10, 0}}));
    EXPECT_EQ(sink.Codes(8).back(), (SinkEvent{8, 0, 9}));
    // A GM program chosen on the instrument (its bank 6) is the list's bank 5.
    ASSERT_TRUE(synth->BeginBrowse(1));
    link->CallFromLinkThread([](W35807::IRemoteMIDICallback* c, W35807::IRemoteMIDI* l) {
        c->OnProgramChange(l, 6, 9);
    });
    Pump();
    EXPECT_FALSE(synth->IsBrowsing());
    EXPECT_EQ(Current(), (SoundRef{5, 9}));
    // GetProgramData takes the instrument's bank 6, while the SoundRef above uses the list's 5;
    // both mean the same program.
    EXPECT_EQ(Name(CurrentProgram()), Name(synth->GetProgramData(6, 9)));
    // A mode change from the instrument ends a preview as well.
    ASSERT_TRUE(synth->BeginBrowse(2));
    // Set before the callback so that the link's own mode and the reported one agree.
    link->mode = 0;
    link->CallFromLinkThread(
        [](W35807::IRemoteMIDICallback* c, W35807::IRemoteMIDI* l) { c->OnModeChange(l, 0); });
    Pump();
    EXPECT_FALSE(synth->IsBrowsing());
    EXPECT_EQ(synth->GetMode(), 0);
}

TEST_F(RemoteSynthBrowse, DrumKitPreviewCancelRestoresTheKit) {
    synth->OnModeChange(link, 6);
    W35807::IGlobalArraySection* kits = synth->GetDrumKitSection();
    GlobalArraySelection selection{};
    // The kit has to be selected before the browse begins, since the browse saves the selected
    // kit.
    kits->Select(&selection, 3, 40);
    std::uint8_t* kit3 = Image() + kDrumKitsOffset + 3 * kDrumKitSize;
    const Bytes saved(kit3, kit3 + kDrumKitSize);
    ASSERT_TRUE(synth->BeginBrowse(3));
    // Overwrites the whole kit in the image, so the comparison after the cancel covers all its
    // bytes.
    std::memset(kit3, 0x5A, kDrumKitSize); // what a preview wrote
    link->Clear();
    EXPECT_TRUE(synth->EndBrowse(false));
    EXPECT_EQ(Bytes(kit3, kit3 + kDrumKitSize), saved);
    ASSERT_EQ(link->Calls("SendDrumKitDump").size(), 1u);
    // The restored kit also goes back to the instrument: kit 3 with its full 8728 bytes.
    EXPECT_EQ(link->Calls("SendDrumKitDump")[0].args, (std::vector<std::int64_t>{-1, 3, 8728, 0}));
    EXPECT_EQ(link->Calls("SendDrumKitDump")[0].bytes, saved);
}

TEST_F(RemoteSynthBrowse, PatternPreviewCancelRestoresAPatternBeyondOneByte) {
    synth->OnModeChange(link, 6);
    W35807::IGlobalArraySection* patterns = synth->GetArpPatternSection();
    GlobalArraySelection selection{};
    // An index of 300 doesn't fit into one byte, where it would turn into 300 - 256 = 44. It must
    // come back whole after the cancel.
    patterns->Select(&selection, 300, 0);
    ASSERT_EQ(patterns->GetCurrentIndex(), 300);
    const Bytes saved(CurrentProgram(), CurrentProgram() + kProgramSize);
    ASSERT_TRUE(synth->BeginBrowse(4));
    patterns->Select(&selection, 7, 0);
    link->Clear();
    EXPECT_TRUE(synth->EndBrowse(false));
    EXPECT_EQ(patterns->GetCurrentIndex(), 300);
    ASSERT_EQ(link->Calls("SendCurrentProgram").size(), 1u);
    EXPECT_EQ(link->Calls("SendCurrentProgram")[0].bytes, saved);
}

TEST_F(RemoteSynthBrowse, SongPreviewCancelRestoresEntryAndTrack) {
    synth->OnModeChange(link, 4);
    for (int e : {1, 2})
        synth->MarkSeqUsed(e);
    // Byte 1981 of a song entry is read back as value 0x2300 of section 4 once the song is loaded.
    // The program change below does that, so the byte must be set first.
    SeqEntry(0)[1981] = 5;
    synth->ApplyProgramChange(link, 0, 0);
    ASSERT_EQ(synth->GetSoundSection(4)->GetValue(0x2300), 5);
    const Bytes saved(Image() + kCurrentMultiOffset, Image() + kCurrentMultiOffset + kMultiSize);
    ASSERT_TRUE(synth->BeginBrowse(1));
    // Previewing song 2 moves the current entry; the cancel has to return to song 0, send the
    // saved multi and bring value 0x2300 back to 5.
    Select({0, 2});
    EXPECT_EQ(Current(), (SoundRef{0, 2}));
    link->Clear();
    EXPECT_TRUE(synth->EndBrowse(false));
    EXPECT_EQ(Current(), (SoundRef{0, 0}));
    EXPECT_EQ(Args("SendProgramChange"), (std::vector<std::vector<std::int64_t>>{{0, 0}}));
    ASSERT_EQ(link->Calls("SendCurrentMulti").size(), 1u);
    EXPECT_EQ(link->Calls("SendCurrentMulti")[0].bytes, saved);
    EXPECT_EQ(synth->GetSoundSection(4)->GetValue(0x2300), 5);
    EXPECT_EQ(Bytes(Image() + kCurrentMultiOffset, Image() + kCurrentMultiOffset + kMultiSize),
              saved);
}

} // namespace
