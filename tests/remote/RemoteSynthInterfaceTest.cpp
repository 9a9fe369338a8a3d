// The interface's model operations: sound words, validity, sequencer entries,
// MIDI to the instrument, modes and master volume, the part operations and
// what the multi section keeps in the current sequencer entry.
#include <cstring>

#include "RemoteSynthFixture.h"
#include "model/IStringConverter.h"

namespace {

using namespace remotetest;

// Kinds 0 and 1 share the word at offset 12, and kinds 2 and 3 the word at offset 4, so the table
// checks where each kind lands as well as that it can be read back.
TEST_F(RemoteSynthTest, CurrentSoundWords) {
    const struct {
        std::int32_t kind;
        std::uint32_t offset; // in the current-state block
    } cases[] = {{0, 12}, {1, 12}, {2, 4}, {3, 4}, {4, 20}};
    std::int32_t value = 0x11223344;
    for (const auto& c : cases) {
        // A fresh value for each row keeps shared words honest: kind 0 leaves 0x11223345 at offset
        // 12, so a write for kind 1 that did nothing would fail against 0x11223346.
        ++value;
        EXPECT_TRUE(synth->SetCurrentSoundWord(c.kind, &value)) << c.kind;
        std::int32_t stored = 0;
        std::memcpy(&stored, State() + c.offset, 4);
        EXPECT_EQ(stored, value) << c.kind;
        std::int32_t out = 0;
        EXPECT_TRUE(synth->GetCurrentSoundWord(c.kind, &out));
        EXPECT_EQ(out, value);
    }
    // 77 is a marker: a refused kind must answer false and leave the caller's variable as it was.
    std::int32_t out = 77;
    EXPECT_FALSE(synth->GetCurrentSoundWord(6, &out));
    EXPECT_EQ(out, 77);
    EXPECT_FALSE(synth->SetCurrentSoundWord(6, &value));
    EXPECT_FALSE(synth->GetCurrentSoundWord(8, &out));
}

TEST_F(RemoteSynthTest, Validity) {
    // Byte 1980 of an entry is 0 when it is used and 1 when it is empty. Marking entry 3 is what
    // makes index 3 of kind 4 valid below, while index 1, just as much in range, is refused.
    SeqEntry(3)[1980] = 0; // used
    const struct {
        std::int32_t kind, bank, index;
        bool bank_ok, index_ok;
    } cases[] = {
        {2, 5, 0, false, true},   {2, 16, 0, true, true},   {3, 17, 0, false, true},
        {2, -1, 0, false, true},  {2, 0, 127, true, true},  {8, 1, 0, false, true},
        {8, 0, 63, true, true},   {8, 0, 64, true, false},  {8, 0, -1, true, false},
        {0, 9, 0, true, true},    {4, 0, 0, true, true},    {4, 0, 1, true, false},
        {4, 0, 3, true, true},    {4, 0, 128, true, false}, {4, 0, -1, true, false},
        {6, 99, 999, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(synth->IsValidBank(c.kind, c.bank), c.bank_ok) << c.kind << "/" << c.bank;
        EXPECT_EQ(synth->IsValidIndex(c.kind, c.index), c.index_ok) << c.kind << "/" << c.index;
        // A reference is valid only when both halves are: {2, 5, 0} fails on its bank alone and
        // {8, 0, 64} on its index alone.
        EXPECT_EQ(synth->IsValidSoundRef(c.kind, c.bank, c.index), c.bank_ok && c.index_ok);
    }
}

TEST_F(RemoteSynthTest, SequencerEntries) {
    synth->MarkSeqUsed(5);
    // Thirty characters go in and the name field holds 24, so the text must stop at X.
    synth->SetSeqName(5, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
    EXPECT_EQ(Name(SeqEntry(5)), "ABCDEFGHIJKLMNOPQRSTUVWX");
    // Entry 6 has not been written, so its byte 24 serves as the reference for the first byte
    // after entry 5's name.
    EXPECT_EQ(SeqEntry(5)[24], SeqEntry(6)[24]); // nothing past the name
    synth->SetSeqName(5, "Abc");
    EXPECT_EQ(Name(SeqEntry(5)), Padded("Abc"));
    EXPECT_TRUE(synth->IsValidIndex(4, 5));
    // Clearing a single entry only sets its empty mark; the name stays. The call with -1 further
    // down blanks the names as well.
    synth->ClearSeq(5);
    EXPECT_EQ(SeqEntry(5)[1980], 1);
    EXPECT_EQ(Name(SeqEntry(5)), Padded("Abc"));

    // Outside 0 to 127 nothing changes.
    const std::vector<std::uint8_t> before(Image(), Image() + MemoryImageLayout::kSize);
    synth->SetSeqName(128, "X");
    synth->SetSeqName(-1, "X");
    synth->MarkSeqUsed(128);
    synth->ClearSeq(128);
    // A null name is not ignored: it fills the name with blanks.
    synth->SetSeqName(7, nullptr);
    EXPECT_EQ(Name(SeqEntry(7)), Padded(""));
    // The comparison stops where entry 7 begins, because the null name has just rewritten that
    // entry.
    EXPECT_EQ(std::memcmp(before.data(), Image(), SeqEntry(7) - Image()), 0);

    // Here -1 stands for all 128 entries, unlike in SetSeqName, where it is out of range and
    // changes nothing.
    synth->ClearSeq(-1);
    for (int i = 0; i < 128; ++i) {
        EXPECT_EQ(SeqEntry(i)[1980], 1) << i;
        EXPECT_EQ(Name(SeqEntry(i)), Padded("")) << i;
    }
}

TEST_F(RemoteSynthTest, SongTempoAndTrackLiveInTheCurrentEntry) {
    // State byte 17 selects the current entry; the tempo and track calls below follow it.
    State()[17] = 4;
    EXPECT_EQ(synth->GetSeqTempo(), SeqEntry(4)[1236] | SeqEntry(4)[1237] << 8);
    // The tempo is kept low byte first: 14050 is 0x36E2, so 0xE2 goes to byte 1236 and 0x36 to
    // byte 1237.
    synth->StoreSeqTempo(14050);
    EXPECT_EQ(SeqEntry(4)[1236], 14050 & 0xFF);
    EXPECT_EQ(SeqEntry(4)[1237], 14050 >> 8);
    synth->SetSeqTempo(9000);
    EXPECT_EQ(synth->GetSeqTempo(), 9000);
    // Only the low four bits of the track are kept, so 0x1B is stored as 0x0B.
    synth->SetSeqTrack(0x1B);
    EXPECT_EQ(SeqEntry(4)[1981], 0x0B);

    // The multi section's own tempo and track rows go there too, and read
    // the entry's tempo when it refreshes.
    W35807::ISoundSection* multi = synth->GetSoundSection(4);
    multi->SetValueEx(0x2301, 15000, 0x1, 0);
    EXPECT_EQ(synth->GetSeqTempo(), 15000);
    multi->SetValueEx(0x2300, 6, 0x1, 0);
    EXPECT_EQ(SeqEntry(4)[1981], 6);
    EXPECT_EQ(synth->SaveCurrentTrack(), 6);
    EXPECT_EQ(State()[18], 6);
    // The multi section was last given 15000 while entry 4 was current. Reading 8800 after the
    // reset therefore shows that it took the tempo from entry 2.
    State()[17] = 2;
    synth->StoreSeqTempo(8800);
    static_cast<W35807::CRemoteSynthImpl*>(synth.get())->ResetModel();
    EXPECT_EQ(multi->GetValue(0x2301), 8800);
    // No entry past 127.
    State()[17] = 200;
    // With no entry to read, the answer is the fixed tempo 12000.
    EXPECT_EQ(synth->GetSeqTempo(), 12000);
}

TEST_F(RemoteSynthTest, SendMidiAt) {
    const std::uint8_t note[3] = {0x90, 60, 100};
    EXPECT_TRUE(synth->SendMidiAt(5000, note, 3, 0));
    auto sent = link->Calls("SendShortAt");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args[0], 5000);
    EXPECT_EQ(sent[0].bytes, std::vector<std::uint8_t>(note, note + 3));

    // A knob's control change moves the knob before it is sent (knob 1 is
    // controller 74 on the global channel).
    W35807::ISection* rtc = synth->GetRTCSection();
    const std::uint8_t knob[3] = {0xB0, 74, 33};
    EXPECT_TRUE(synth->SendMidi(knob, 3));
    EXPECT_EQ(rtc->GetValue(0x8000), 33);
    // The count includes the note sent first: SendMidi goes out through the same timed call of the
    // link as SendMidiAt.
    EXPECT_EQ(link->Calls("SendShortAt").size(), 2u);

    // While a transfer shows its progress neither the knobs nor the
    // instrument get it.
    link->progressOpen = true;
    const std::uint8_t knob2[3] = {0xB0, 74, 90};
    EXPECT_FALSE(synth->SendMidiAt(6000, knob2, 3, 0));
    EXPECT_EQ(rtc->GetValue(0x8000), 33);
    EXPECT_EQ(link->Calls("SendShortAt").size(), 2u);
    link->progressOpen = false;

    // A full queue or a closed output answers false.
    link->results["SendShortAt"] = kRemoteQueueFull;
    EXPECT_FALSE(synth->SendMidi(note, 3));
    // The queue result is removed so that the refusals below come from the arguments and not from
    // the link.
    link->results.erase("SendShortAt");
    // Nothing to send, and a control change cut short, never reach the knobs.
    EXPECT_FALSE(synth->SendMidi(nullptr, 3));
    EXPECT_FALSE(synth->SendMidi(note, 0));
    const std::uint8_t cut[2] = {0xB0, 74};
    synth->SendMidi(cut, 2);
    EXPECT_EQ(rtc->GetValue(0x8000), 33);
}

TEST_F(RemoteSynthTest, SetSynthMode) {
    RecordingSynthSink sink;
    synth->AddSink(&sink);
    // The rows run in order and each starts from the modes the one before it left. Global mode
    // after favorite gives 4 and 4 only because the sequencer row came before favorite.
    const struct {
        const char* name;
        std::int32_t mode;
        RemoteResult result;
        std::uint8_t linkMode;
        std::uint8_t synthMode, playMode, editorMode;
    } cases[] = {
        {"refused 0x40", 0, 0xC0000040u, 0, 2, 2, 2},
        {"refused 0x04", 0, 0xC0000004u, 0, 2, 2, 2},
        {"combination", 0, kRemoteOk, 0, 0, 0, 0},
        {"the mode the link reports", 2, kRemoteOk, 3, 3, 3, 2},
        {"global keeps the editor's mode", 6, kRemoteOk, 6, 6, 3, 2},
        {"sequencer applies first, whatever the answer", 4, 0xC0000040u, 0, 4, 4, 4},
        {"favorite", 8, kRemoteTimeOut, 0, 8, 8, 8},
        {"global from favorite returns to the saved modes", 6, kRemoteOk, 6, 6, 4, 4},
        {"unknown mode changes nothing", 5, kRemoteOk, 5, 6, 4, 4},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so that the count of code 7 below covers this mode change alone.
        sink.events.clear();
        link->results["SendModeChange"] = c.result;
        link->mode = c.linkMode;
        EXPECT_EQ(synth->SetSynthMode(c.mode), c.synthMode) << c.name;
        EXPECT_EQ(synth->GetSynthMode(), c.synthMode) << c.name;
        EXPECT_EQ(synth->GetPlayMode(), c.playMode) << c.name;
        EXPECT_EQ(synth->GetMode(), c.editorMode) << c.name;
        auto sent = link->Calls("SendModeChange");
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().args[0], c.mode) << c.name;
        // The conditional binds looser than ||, so this reads (accepted, or mode 4, or mode 8) ?
        // linkMode != 5 : false. The sequencer row is answered 0xC0000040 and still counts as
        // applied; the last row is accepted but reports the unknown mode 5, so nobody is notified.
        const bool applied =
            c.result == kRemoteOk || c.mode == 4 || c.mode == 8 ? c.linkMode != 5 : false;
        EXPECT_EQ(sink.Codes(7).size(), applied ? 1u : 0u) << c.name;
    }
    synth->RemoveSink(&sink);
}

// Without an instrument (the link closed) the editor takes every mode itself
// and sends nothing: a closed link's mode (0) is nobody's report.
TEST_F(RemoteSynthTest, SetSynthModeWithoutAnInstrumentTakesTheModeItself) {
    link->portsOpen = false;
    link->mode = 0;
    // Favorite is entered twice on purpose: the second time must not save 8 over the remembered
    // modes, or the global mode after it would show 8 and 8 instead of 4 and 4.
    const struct {
        std::int32_t mode;
        std::uint8_t playMode, editorMode;
    } cases[] = {{2, 2, 2}, {3, 3, 2}, {6, 3, 2}, {1, 1, 0}, {0, 0, 0},
                 {4, 4, 4}, {8, 8, 8}, {8, 8, 8}, {6, 4, 4}, {2, 2, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(synth->SetSynthMode(c.mode), c.mode) << c.mode;
        EXPECT_EQ(synth->GetPlayMode(), c.playMode) << c.mode;
        EXPECT_EQ(synth->GetMode(), c.editorMode) << c.mode;
    }
    EXPECT_TRUE(link->Calls("SendModeChange").empty());
}

TEST_F(RemoteSynthTest, CurrentSoundByEditorMode) {
    // Bytes 0 and 1 hold the program's bank and number, 8 and 9 the combination's, and 17 the
    // song. Different values in each show which pair the editor mode picked.
    State()[0] = 3;
    State()[1] = 17;
    State()[8] = 1;
    State()[9] = 99;
    State()[17] = 12;
    SoundRef out{};
    EXPECT_EQ(*synth->GetCurrentSound(&out), (SoundRef{3, 17}));
    // An accepted change takes the mode the link reports, so the link has to say 0 before
    // combination mode can be entered.
    link->mode = 0;
    synth->SetSynthMode(0);
    EXPECT_EQ(*synth->GetCurrentSound(&out), (SoundRef{1, 99}));
    synth->SetSynthMode(4);
    EXPECT_EQ(*synth->GetCurrentSound(&out), (SoundRef{0, 12}));
    synth->SetSynthMode(8);
    GlobalArraySelection selection{};
    synth->GetFavoriteSection()->Select(&selection, 21, 2);
    EXPECT_EQ(*synth->GetCurrentSound(&out), (SoundRef{0, 21}));
    EXPECT_EQ(synth->GetCurrentSound(nullptr), nullptr);
}

TEST_F(RemoteSynthTest, MasterVolumeAndSmallForwards) {
    RecordingSynthSink sink;
    synth->AddSink(&sink);
    // The volume is limited to 14 bits, so 20000 becomes 16383, and the limited value is what is
    // returned, sent and notified.
    EXPECT_EQ(synth->SetMasterVolume(20000), 16383);
    EXPECT_EQ(link->Calls("SendMasterVolume").back().args[0], 16383);
    EXPECT_EQ(synth->SetMasterVolume(100), 100);
    EXPECT_EQ(synth->GetMasterVolume(), 100);
    EXPECT_EQ(sink.Codes(6), (std::vector<SinkEvent>{{6, 16383}, {6, 100}}));

    link->results["SendModeChange"] = kRemoteOk;
    link->mode = 2;
    synth->EnterGlobalMode();
    auto modes = link->Calls("SendModeChange");
    // Entering global mode sends two changes, first mode 2 and then mode 6, and the editor's mode
    // remains 2.
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[0].args[0], 2);
    EXPECT_EQ(modes[1].args[0], 6);
    EXPECT_EQ(synth->GetMode(), 2);

    // The call answers the step held before it: the first gives 0 and limits 70 to 63, which the
    // second then returns.
    EXPECT_EQ(synth->SetArpPatternStep(70), 0);
    EXPECT_EQ(synth->SetArpPatternStep(5), 63);

    link->version = 0x010203;
    EXPECT_EQ(synth->GetVersion(), 0x010203);
    EXPECT_TRUE(synth->IsPCMOptionSupported());
    link->globalChannel = 5;
    EXPECT_EQ(synth->GetGlobalChannel(), 5);
    // A part of kind 0 answers with the global channel; for kind 4, part 99 does not exist and
    // gives -1.
    EXPECT_EQ(synth->GetPartChannel(0, 3), 5);
    EXPECT_EQ(synth->GetPartChannel(4, 99), -1);
    synth->SetIgnoreTrackProgramChanges(true);
    EXPECT_EQ(link->Calls("SetIgnoreTrackProgramChanges").back().args[0], 1);
    EXPECT_TRUE(synth->ArePortsOpen());
    link->portsOpen = false;
    EXPECT_FALSE(synth->ArePortsOpen());
    EXPECT_EQ(synth->SetOwner(nullptr), link);

    EXPECT_TRUE(synth->SetDataFilePath("/tmp/all.DRVall"));
    EXPECT_STREQ(
        synth->GetSetupSection()->GetValueText(static_cast<std::int32_t>(0x8000AB00u)).c_str(),
        "/tmp/all.DRVall");

    // Busy is a counter, not a flag: two calls with true need two with false before IsBusy clears.
    synth->SetBusy(true);
    synth->SetBusy(true);
    synth->SetBusy(false);
    EXPECT_TRUE(synth->IsBusy());
    synth->SetBusy(false);
    EXPECT_FALSE(synth->IsBusy());
    synth->SetConnecting(true);
    EXPECT_TRUE(synth->IsConnecting());
    synth->SetTransmitOnConnect(true);
    EXPECT_TRUE(synth->GetTransmitOnConnect());
    synth->RemoveSink(&sink);
}

TEST_F(RemoteSynthTest, PartProgramsOfTheSong) {
    // Track 3's program parameter: bank position x 128 + number.
    const std::int32_t id = 0x800 + 0x300;
    W35807::ISection* track = nullptr;
    // The track's own section is looked up by the parameter's id, so the checks read the stored
    // value and not an answer of the part operations.
    synth->GetSoundSection(4)->FindSubSection(id, &track);
    ASSERT_NE(track, nullptr);
    const SoundRef program{2, 40};
    synth->SetPartBankProgram(4, 3, &program);
    EXPECT_EQ(track->GetValue(id), 2 * 128 + 40);
    const SoundRef other{1, 1};
    synth->SetPartBankProgram(2, 3, &other); // other kinds: nothing
    synth->SetPartBankProgram(4, 3, nullptr);
    EXPECT_EQ(track->GetValue(id), 2 * 128 + 40);
    // Only the number changes and the bank position stays: 2 x 128 + 40 = 296 becomes 2 x 128 + 7
    // = 263.
    synth->SetPartProgram(4, 3, 7);
    EXPECT_EQ(track->GetValue(id), 2 * 128 + 7);
    synth->SetPartProgram(0, 3, 9);
    EXPECT_EQ(track->GetValue(id), 2 * 128 + 7);
}

TEST_F(RemoteSynthTest, ProgramKind) {
    // The kind sits in the low three bits of byte 1288; the mask keeps the other bits as they
    // were.
    Program(1, 4)[1288] = static_cast<std::uint8_t>((Program(1, 4)[1288] & ~7) | 2);
    EXPECT_EQ(synth->GetProgramKind(1, 4), 2);
    EXPECT_EQ(synth->GetProgramKind(16, 0), 2); // GM kit program
    // Bank 5 is one that IsValidBank refuses for kind 2, and the answer for it is 0.
    EXPECT_EQ(synth->GetProgramKind(5, 0), 0);
    // The current program answers from the edit buffer.
    State()[0] = 1;
    State()[1] = 4;
    // The stored program 1/4 still says kind 2, so an answer of 0 can only come from the edit
    // buffer.
    Image()[MemoryImageLayout::kCurrentProgramOffset + 1288] &= static_cast<std::uint8_t>(~7);
    EXPECT_EQ(synth->GetProgramKind(1, 4), 0);
}

} // namespace
