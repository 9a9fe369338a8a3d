// The command executor over a recording link: the table's edges, the transfer
// flags and scope, and the transfer, write, initialize and song commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "RemoteSynthFixture.h"
#include "model/DefaultRecords.h"

using namespace remotetest;
using druve_test::RecordedCall;

namespace {

// Put into the result before a call to tell a command that wrote its answer from one that left it
// alone. It must differ from the codes that commands answer with.
constexpr RemoteResult kUntouched = 0x12345678u;

class CommandsTest : public RemoteSynthTest {
protected:
    // The sink is added before Pump so that events still pending from the start arrive now.
    // Clearing events and calls comes last; the other way round, start-up traffic would be counted
    // in the tests.
    void SetUp() override {
        RemoteSynthTest::SetUp();
        synth->AddSink(&sink);
        Pump();
        sink.events.clear();
        link->Clear();
    }
    void TearDown() override {
        synth->RemoveSink(&sink);
        RemoteSynthTest::TearDown();
    }
    // The names of the link calls that move data, in order (queries left out).
    std::vector<std::string> Names() {
        // Calls to GetVersion and ResetChannelBanks are skipped, so a test can compare the full
        // sequence of the remaining calls without depending on when those two happen.
        std::vector<std::string> out;
        for (const RecordedCall& c : link->Calls())
            if (c.name != "GetVersion" && c.name != "ResetChannelBanks")
                out.push_back(c.name);
        return out;
    }
    std::size_t Count(const std::string& name) { return link->Calls(name).size(); }
    // Compares only the counts, so it also holds when no transfer was opened. It matters most
    // after failures, where an early return could leave the scope open.
    void ExpectScopeBalanced() { EXPECT_EQ(Count("BeginTransfer"), Count("EndTransfer")); }
    std::uint8_t* CurrentProgram() { return Image() + MemoryImageLayout::kCurrentProgramOffset; }
    std::uint8_t* CurrentCombi() { return Image() + MemoryImageLayout::kCurrentCombiOffset; }
    std::uint8_t* CurrentMulti() { return Image() + MemoryImageLayout::kCurrentMultiOffset; }

    RecordingSynthSink sink;
};

TEST_F(CommandsTest, CommandsThatDoNotExistAreRefusedAndLeaveTheResultAlone) {
    // Numbers below, between and above the commands that exist. Refusal means false, an unwritten
    // result and no traffic.
    for (std::int32_t command : {0, 15, 21, 26, 53, -1, 1000}) {
        RemoteResult out = kUntouched;
        EXPECT_FALSE(synth->ExecuteCommand(command, 0, 0, 0, 0, &out)) << command;
        EXPECT_EQ(out, kUntouched) << command;
    }
    EXPECT_TRUE(Names().empty());
    RemoteResult out = kUntouched;
    // Command 52 exists but does nothing on the link: it answers true, and its result is left
    // unwritten too.
    EXPECT_TRUE(synth->ExecuteCommand(52, 0, 0, 0, 0, &out));
    EXPECT_EQ(out, kUntouched);
    EXPECT_TRUE(Names().empty());
}

TEST_F(CommandsTest, TransmitAndReceiveInAModeWithoutSoundsAnswerModeIsWrong) {
    // Here the refusal does write a result code, unlike an unknown command or a bad argument. The
    // inner loop covers two modes without sounds and a value that is no mode at all.
    for (std::int32_t command : {3, 4})
        for (std::int32_t mode : {6, 8, -1}) {
            RemoteResult out = kUntouched;
            EXPECT_FALSE(synth->ExecuteCommand(command, mode, 0, 0, 0xFF, &out));
            EXPECT_EQ(out, 0xC0000004u);
        }
    EXPECT_EQ(Count("SendProgramDump") + Count("RequestProgramDump"), 0u);
    ExpectScopeBalanced();
}

TEST_F(CommandsTest, OutOfRangeArgumentsAreRefusedBeforeAnythingIsSent) {
    // For commands 3, 4 and 5 the arguments are mode, bank, number and flags; for 25 the second
    // one is the song. In the flags, 1 asks for the current buffer, 2 for the stored sounds and 4
    // for writing, so 5 means the current buffer with a write.
    struct Case {
        std::int32_t command, p1, p2, p3, p4;
    } cases[] = {
        {3, 0, 3, 0, 0xFF},   // combination bank 3
        {3, 2, 5, 0, 0xFF},   // program bank 5 and beyond
        {3, 2, 0, 128, 0xFF}, // number 128
        {3, 4, 0, 128, 6},    // song 128
        {3, 0, 3, 0, 5},      // write the current combination past bank U
        {3, 2, 6, 0, 5},      // write the current program into a GM bank
        {4, 0, 3, -1, 0xFF},  // receive combination bank 3
        {4, 2, 0, 128, 0xFF}, // receive program 128
        {5, 0, 3, 0, 0},      // write into combination bank 3
        {5, 2, 5, 0, 0},      // the instrument has no program bank 5
        {5, 2, 0, 128, 0},    //
        {5, 4, 1, 0, 0},      // songs live in bank 0 only
        {25, 0, 128, 0, 0xFF} // new song 128
    };
    // A copy of the whole image, because a refused command must not change any part of the model,
    // not only the sound it names.
    const std::vector<std::uint8_t> before(Image(), Image() + MemoryImageLayout::kSize);
    for (const Case& c : cases) {
        RemoteResult out = kUntouched;
        EXPECT_FALSE(synth->ExecuteCommand(c.command, c.p1, c.p2, c.p3, c.p4, &out))
            << c.command << " " << c.p1 << " " << c.p2 << " " << c.p3;
        EXPECT_EQ(out, kUntouched) << c.command << " " << c.p2 << " " << c.p3;
    }
    // Some refusals come after the transfer scope was opened, so a begin and an end are allowed
    // here. Anything else would mean that data was sent.
    for (const std::string& name : Names())
        EXPECT_TRUE(name == "BeginTransfer" || name == "EndTransfer") << name;
    ExpectScopeBalanced();
    EXPECT_TRUE(std::equal(before.begin(), before.end(), Image()));
}

TEST_F(CommandsTest, TransmitAllProgramBanksThenTheCurrentProgramWithKnobsRestored) {
    RemoteResult out = kUntouched;
    // Bank and number -1 mean all banks and whole banks; 0xFF sets all the flags.
    ASSERT_TRUE(synth->ExecuteCommand(3, 2, -1, -1, 0xFF, &out));
    EXPECT_EQ(out, kRemoteOk);
    const auto dumps = link->Calls("SendProgramDump");
    ASSERT_EQ(dumps.size(), 5u);
    for (std::int64_t bank = 0; bank < 5; ++bank) {
        // One dump per bank, with -1 in place of a program number and 128 programs of 2140 bytes:
        // 128 * 2140 = 273920.
        EXPECT_EQ(dumps[bank].args, (std::vector<std::int64_t>{bank, -1, 273920, 1}));
        EXPECT_TRUE(std::equal(dumps[bank].bytes.begin(), dumps[bank].bytes.end(),
                               Program(static_cast<int>(bank), 0)));
    }
    const auto names = Names();
    // The least that can be there is the begin, five dumps, the current program and the end, which
    // makes 8. Knob messages may add more, and checking the size first keeps the index 6 below in
    // range.
    ASSERT_GE(names.size(), 8u);
    EXPECT_EQ(names.front(), "BeginTransfer");
    EXPECT_EQ(names[6], "SendCurrentProgram");
    EXPECT_EQ(names.back(), "EndTransfer");
    // No single sound was named, so nothing is stored.
    EXPECT_EQ(Count("StoreRequest"), 0u);
}

TEST_F(CommandsTest, EveryCombinationBankGoesWhateverTheOneBeforeAnswered) {
    // Counts the dumps across both commands. The script returns true when it supplies the answer
    // itself and false to leave a call to the link's normal handling.
    int n = 0;
    link->script = [&n](const RecordedCall& c, RemoteResult& r) {
        if (c.name != "SendCombiDump")
            return false;
        // Only the second dump times out. The first command still sends all three banks and
        // reports the last answer, which is OK.
        r = ++n == 2 ? kRemoteTimeOut : kRemoteOk;
        return true;
    };
    RemoteResult out = kUntouched;
    EXPECT_TRUE(synth->ExecuteCommand(3, 0, -1, -1, 2, &out));
    EXPECT_EQ(Count("SendCombiDump"), 3u);
    EXPECT_EQ(out, kRemoteOk);
    // A failing last bank fails the command, and the current buffer stays home.
    n = 1;
    EXPECT_FALSE(synth->ExecuteCommand(3, 0, 1, -1, 3, &out));
    EXPECT_EQ(out, kRemoteTimeOut);
    // The call list wasn't cleared in between, so this covers both commands: the first had only
    // flag 2, and the second asked for the current buffer but failed before it.
    EXPECT_EQ(Count("SendCurrentCombi"), 0u);
    ExpectScopeBalanced();
}

TEST_F(CommandsTest, TransmitCurrentProgramWithWriteStoresItInItsSlot) {
    for (int bank : {4, 0}) {
        link->Clear();
        std::memcpy(CurrentProgram(), "Written Program         ", 24);
        // Gives 11 for bank 4 and 7 for bank 0, so the comparison with the stored slot can't pass
        // on bytes left from the other round.
        CurrentProgram()[100] = static_cast<std::uint8_t>(bank + 7);
        RemoteResult out = kUntouched;
        ASSERT_TRUE(synth->ExecuteCommand(3, 2, bank, 17, 5, &out));
        // Sending the current buffer resets the instrument's knobs: the saved
        // knob state goes out again at the end.
        std::vector<std::string> names = Names();
        // The number of knob messages isn't fixed here. They are counted and then taken out, so
        // the rest can be compared as an exact sequence.
        const auto knobs = std::count(names.begin(), names.end(), "SendShortAt");
        EXPECT_GT(knobs, 0);
        names.erase(std::remove(names.begin(), names.end(), "SendShortAt"), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"BeginTransfer", "SendCurrentProgram",
                                                   "StoreRequest", "EndTransfer"}));
        // In the unfiltered list the begin, the send and the store are entries 0 to 2, so the
        // knobs follow the store. Sent earlier, they would be reset by the buffer.
        EXPECT_EQ(Names()[3], "SendShortAt");
        EXPECT_EQ(link->Calls("StoreRequest")[0].args, (std::vector<std::int64_t>{bank, 17}));
        // The model's own slot must match as well, since the instrument's copy has just been
        // replaced.
        EXPECT_EQ(std::memcmp(Program(bank, 17), CurrentProgram(), 2140), 0);
    }
}

TEST_F(CommandsTest, TransmitCurrentCombinationWithWriteToBankU) {
    std::memcpy(CurrentCombi(), "Written Combi           ", 24);
    RemoteResult out = kUntouched;
    ASSERT_TRUE(synth->ExecuteCommand(3, 0, 2, 127, 5, &out));
    // Combinations are stored with a request of their own, StoreRequest2. Slot 127 of bank 2 is
    // the last one there is.
    EXPECT_EQ(link->Calls("StoreRequest2")[0].args, (std::vector<std::int64_t>{2, 127}));
    EXPECT_EQ(Name(Combi(2, 127)), "Written Combi           ");
}

TEST_F(CommandsTest, TransmitAllSongsCopiesTheCurrentMultiFirstAndWritesAfterAPause) {
    // State byte 17 holds the number of the current song. The current multi belongs to that song's
    // entry, so the test prepares song 3.
    State()[17] = 3;
    synth->MarkSeqUsed(3);
    std::memcpy(CurrentMulti(), "Current Song            ", 24);
    RemoteResult out = kUntouched;
    ASSERT_TRUE(synth->ExecuteCommand(3, 4, 0, -1, 6, &out));
    // The buffer has to reach its entry before the songs are sent, or the instrument would get the
    // song without its latest edits.
    EXPECT_EQ(Name(SeqEntry(3)), "Current Song            ");
    const auto seq = link->Calls("SendSeq");
    ASSERT_EQ(seq.size(), 1u);
    // All songs go out as one block, marked by -1: 128 entries of 1984 bytes are 253952.
    EXPECT_EQ(seq[0].args, (std::vector<std::int64_t>{-1, 253952, 5840, 24, 0}));
    const auto names = Names();
    const auto at = std::find(names.begin(), names.end(), "SendSeq");
    ASSERT_NE(at, names.end());
    // The order is what counts: the write request may only follow the data after a pause.
    EXPECT_EQ(*(at + 1), "Pause");
    EXPECT_EQ(*(at + 2), "WriteRequest02");
    EXPECT_EQ(link->Calls("Pause")[0].args[0], 100);
    // Flags 6 are 2 + 4, so the current buffer isn't asked for.
    EXPECT_EQ(Count("SendCurrentMulti"), 0u);
}

TEST_F(CommandsTest, ReceiveProgramBanksAndTheCurrentProgram) {
    RemoteResult out = kUntouched;
    ASSERT_TRUE(synth->ExecuteCommand(4, 2, -1, -1, 0xFF, &out));
    const auto requests = link->Calls("RequestProgramDump");
    ASSERT_EQ(requests.size(), 5u);
    // Banks are requested one by one, each as a whole with number -1. The fifth request is for
    // bank 4.
    EXPECT_EQ(requests[4].args, (std::vector<std::int64_t>{4, -1}));
    EXPECT_EQ(Count("RequestCurrentProgram"), 1u);
    ExpectScopeBalanced();
}

// With all banks, the failure of any bank is the command's: the banks after it
// are not asked for and the current sound is not received.
TEST_F(CommandsTest, ReceivingAllBanksFailsWhenAnyBankFails) {
    // Each row lets one bank fail. The expected number of requests is always that bank plus one,
    // since receiving stops at the first failure. Transmitting behaves differently and carries on
    // to the last bank.
    struct Case {
        std::int32_t mode;
        const char* request;
        std::int32_t failingBank;
        RemoteResult failure;
        std::size_t requests; // banks asked for, the failing one included
    } cases[] = {
        {0, "RequestCombiDump", 0, kRemoteTimeOut, 1},
        {0, "RequestCombiDump", 1, kRemoteCancelled, 2},
        {0, "RequestCombiDump", 2, kRemoteTimeOut, 3},
        {2, "RequestProgramDump", 0, kRemoteTimeOut, 1},
        {2, "RequestProgramDump", 3, 0xC0000004u, 4},
        {2, "RequestProgramDump", 4, kRemoteCancelled, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.request) + " fails at bank " + std::to_string(c.failingBank));
        link->Clear();
        link->script = [&](const RecordedCall& call, RemoteResult& r) {
            // Only the chosen request for the chosen bank gets the failure; other calls run as
            // usual.
            if (call.name != c.request || call.args[0] != c.failingBank)
                return false;
            r = c.failure;
            return true;
        };
        RemoteResult out = kUntouched;
        EXPECT_FALSE(synth->ExecuteCommand(4, c.mode, -1, -1, 0xFF, &out));
        // The link's own code must come through unchanged, so the rows use different ones.
        EXPECT_EQ(out, c.failure);
        EXPECT_EQ(Count(c.request), c.requests);
        EXPECT_EQ(Count("RequestCurrentCombi") + Count("RequestCurrentProgram"), 0u);
        ExpectScopeBalanced();
    }
    // The script holds references to loop variables that no longer exist, so it must not be called
    // again.
    link->script = nullptr;
}

TEST_F(CommandsTest, ReceiveAllSongsEmptiesThemFirstAndAnswersTheClosingProgramChange) {
    State()[17] = 2;
    std::vector<std::uint8_t> emptyFlags;
    link->script = [&](const RecordedCall& c, RemoteResult&) {
        // Looks into the model at the moment of the request and returns false, so the request
        // itself goes on normally. Byte 1980 of an entry is 1 for an empty song and 0 for a used
        // one.
        if (c.name == "RequestSeq")
            for (int i = 0; i < 128; ++i)
                emptyFlags.push_back(SeqEntry(i)[1980]);
        return false;
    };
    RemoteResult out = kUntouched;
    // Only the closing program change fails. The songs have arrived by then, but its code is still
    // the answer of the command.
    link->results["SendProgramChange"] = 0xC0000002u;
    EXPECT_FALSE(synth->ExecuteCommand(4, 4, 0, -1, 2, &out));
    EXPECT_EQ(out, 0xC0000002u);
    // Each request adds 128 flags, so this total also proves that there was a single request for
    // all songs.
    ASSERT_EQ(emptyFlags.size(), 128u);
    EXPECT_EQ(std::count(emptyFlags.begin(), emptyFlags.end(), 1), 128);
    const auto pc = link->Calls("SendProgramChange");
    ASSERT_EQ(pc.size(), 1u);
    // The program change selects the song that was current, number 2 from state byte 17.
    EXPECT_EQ(pc[0].args[1], 2);
}

// The songs are emptied before the request, so after a failure an entry that is still empty did
// not arrive and gets its old content back. An entry in use by then came from the instrument and
// is kept.
TEST_F(CommandsTest, AFailedSongReceiveGivesBackEverySongThatDidNotArrive) {
    synth->SetSeqName(0, "FIRST SONG");
    synth->SetSeqName(1, "SECOND SONG");
    synth->MarkSeqUsed(1);
    // Song 1 arrives before the request fails; song 0 does not.
    link->script = [&](const RecordedCall& c, RemoteResult& r) {
        if (c.name != "RequestSeq")
            return false;
        // Stands for a song that arrives: naming it and marking it used is what shows that it must
        // not be overwritten by the old one.
        synth->SetSeqName(1, "FROM INSTRUMENT");
        synth->MarkSeqUsed(1);
        r = kRemoteTimeOut;
        return true;
    };
    RemoteResult out = kUntouched;
    EXPECT_FALSE(synth->ExecuteCommand(4, 4, 0, -1, 0xFF, &out));
    EXPECT_EQ(out, kRemoteTimeOut);
    EXPECT_EQ(Name(SeqEntry(0)), Padded("FIRST SONG"));
    EXPECT_EQ(SeqEntry(0)[1980], 0);
    EXPECT_EQ(Name(SeqEntry(1)), Padded("FROM INSTRUMENT"));
    // Song 5 was empty before the command, so it is given back as empty.
    EXPECT_EQ(SeqEntry(5)[1980], 1);
    EXPECT_EQ(Count("SendProgramChange"), 0u);
    EXPECT_EQ(Count("RequestCurrentMulti"), 0u);
    // One song likewise.
    link->Clear();
    // The script is still in place, so this request fails too. It asks for song 0 alone, which
    // again doesn't arrive and must keep its name and its used flag.
    EXPECT_FALSE(synth->ExecuteCommand(4, 4, 0, 0, 2, &out));
    EXPECT_EQ(Name(SeqEntry(0)), Padded("FIRST SONG"));
    EXPECT_EQ(SeqEntry(0)[1980], 0);
    ExpectScopeBalanced();
}

TEST_F(CommandsTest, WriteTheCurrentProgramToBankUAndToBankA) {
    for (int bank : {4, 0}) {
        link->Clear();
        sink.events.clear();
        // Set again in each round, because writing to bank U changes the category to 11 and the
        // next round would otherwise start from that.
        synth->SetProgramCategory(3);
        RemoteResult out = kUntouched;
        ASSERT_TRUE(synth->ExecuteCommand(5, 2, bank, 9, 0, &out));
        EXPECT_EQ(out, kRemoteOk);
        // Parameter 0x202 reads 0 in the initial program, so 0x20A goes to 0 first.
        EXPECT_EQ(link->Calls("SendParameterChange")[0].args[1], 0x20A);
        // The program is stored twice, and after each store the current program is read back from
        // the instrument. The buffer is sent in between, so a change to this order alters what the
        // second store saves.
        EXPECT_EQ(Names(), (std::vector<std::string>{"SendParameterChange", "StoreRequest",
                                                     "RequestCurrentProgram", "SendCurrentProgram",
                                                     "StoreRequest", "RequestCurrentProgram"}));
        EXPECT_EQ(std::memcmp(Program(bank, 9), CurrentProgram(), 2140), 0);
        SoundRef user{};
        synth->GetCategorySound(&user, 2, 11);
        // Only bank U, number 4, moves the program to category 11 and makes it that category's
        // remembered sound. Written to bank A, it keeps category 3.
        if (bank == 4) {
            EXPECT_EQ(synth->GetProgramCategory(), 11);
            EXPECT_EQ(user.bank, 4);
            EXPECT_EQ(user.number, 9);
        } else {
            EXPECT_EQ(synth->GetProgramCategory(), 3);
            EXPECT_EQ(user.bank, 4);
            EXPECT_EQ(user.number, 0);
        }
        // One notification per write, naming the mode, the bank and the number of the slot that
        // changed.
        EXPECT_EQ(sink.Codes(9), (std::vector<SinkEvent>{{9, 2, bank, 9}}));
    }
}

TEST_F(CommandsTest, AFailedStoreLeavesTheStoredProgramAsItWas) {
    // The slot is copied first, and the buffer gets another name, so a slot updated before the
    // instrument confirmed the store would be noticed.
    const std::vector<std::uint8_t> before(Program(0, 1), Program(0, 1) + 2140);
    std::memcpy(CurrentProgram(), "Not Stored              ", 24);
    link->results["StoreRequest"] = 0xC0000002u;
    RemoteResult out = kUntouched;
    EXPECT_FALSE(synth->ExecuteCommand(5, 2, 0, 1, 0, &out));
    EXPECT_EQ(out, 0xC0000002u);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), Program(0, 1)));
    // The first store fails, so the rest of the sequence must not run.
    EXPECT_EQ(Count("SendCurrentProgram"), 0u);
}

TEST_F(CommandsTest, WriteTheCurrentCombinationAndSong) {
    RemoteResult out = kUntouched;
    ASSERT_TRUE(synth->ExecuteCommand(5, 0, 2, 4, 0, &out));
    EXPECT_EQ(link->Calls("StoreRequest2")[0].args, (std::vector<std::int64_t>{2, 4}));
    // A combination record has 1980 bytes, and the slot must equal the buffer in full. Bank U puts
    // it into category 11, just as for programs.
    EXPECT_EQ(std::memcmp(Combi(2, 4), CurrentCombi(), 1980), 0);
    EXPECT_EQ(synth->GetCombiCategory(), 11);

    std::memcpy(CurrentMulti(), "Stored Song             ", 24);
    ASSERT_TRUE(synth->ExecuteCommand(5, 4, 0, 12, 0, &out));
    EXPECT_EQ(Name(SeqEntry(12)), "Stored Song             ");
    EXPECT_EQ(Count("WriteRequest02"), 1u);

    // In favorite mode there is nothing to write.
    link->Clear();
    out = kUntouched;
    // Answers true with an OK result although nothing goes out, so a caller can't take success as
    // proof that something was written.
    EXPECT_TRUE(synth->ExecuteCommand(5, 8, 0, 0, 0, &out));
    EXPECT_EQ(out, kRemoteOk);
    EXPECT_TRUE(Names().empty());
}

TEST_F(CommandsTest, InitializeProgramsOnlyInBankU) {
    // State bytes 0 and 1 hold the bank and number of the current program. Bank 0 is refused
    // before anything is sent; only bank 4 may be initialized.
    State()[0] = 0;
    EXPECT_FALSE(synth->ExecuteCommand(6, 0, 0, 0, 0, nullptr));
    EXPECT_TRUE(Names().empty());

    State()[0] = 4;
    State()[1] = 6;
    // Slot and buffer both get old content, so the two comparisons below prove that each was
    // replaced on its own.
    std::memcpy(Program(4, 6), "Old Program             ", 24);
    std::memcpy(CurrentProgram(), "Old Program             ", 24);
    ASSERT_TRUE(synth->ExecuteCommand(6, 0, 0, 0, 0, nullptr));
    // With first argument 0 only the current slot is sent, one record of 2140 bytes, and then
    // stored.
    EXPECT_EQ(link->Calls("SendProgramDump")[0].args, (std::vector<std::int64_t>{4, 6, 2140, 0}));
    EXPECT_EQ(link->Calls("StoreRequest")[0].args, (std::vector<std::int64_t>{4, 6}));
    EXPECT_EQ(std::memcmp(Program(4, 6), GetInitProgRecord(), 2140), 0);
    EXPECT_EQ(std::memcmp(CurrentProgram(), GetInitProgRecord(), 2140), 0);

    link->Clear();
    // Slot 100 isn't the current one, which is 6. It changes only because first argument 1 covers
    // the whole bank.
    std::memcpy(Program(4, 100), "Old Program             ", 24);
    ASSERT_TRUE(synth->ExecuteCommand(6, 1, 0, 0, 0, nullptr));
    EXPECT_EQ(link->Calls("SendProgramDump")[0].args,
              (std::vector<std::int64_t>{4, -1, 273920, 1}));
    EXPECT_EQ(std::memcmp(Program(4, 100), GetInitProgRecord(), 2140), 0);
}

TEST_F(CommandsTest, InitializeTheCurrentCombinationOfBankU) {
    // State bytes 8 and 9 do for combinations what 0 and 1 do for programs. Bank 2 is the
    // combinations' bank U.
    State()[8] = 2;
    State()[9] = 33;
    std::memcpy(Combi(2, 33), "Old Combi               ", 24);
    ASSERT_TRUE(synth->ExecuteCommand(23, 0, 0, 0, 0, nullptr));
    EXPECT_EQ(link->Calls("SendCombiDump")[0].args, (std::vector<std::int64_t>{2, 33, 1980, 1}));
    EXPECT_EQ(link->Calls("StoreRequest2")[0].args, (std::vector<std::int64_t>{2, 33}));
    EXPECT_EQ(std::memcmp(Combi(2, 33), GetInitCombiRecord(), 1980), 0);
    EXPECT_EQ(std::memcmp(CurrentCombi(), GetInitCombiRecord(), 1980), 0);
}

TEST_F(CommandsTest, NewSongAndAFailedSongTransfer) {
    RemoteResult out = kUntouched;
    ASSERT_TRUE(synth->ExecuteCommand(25, 0, 9, 0, 0xFF, &out));
    EXPECT_EQ(Name(SeqEntry(9)), Padded("NEW SONG"));
    // A single song is sent with its number and 1980 bytes. The entry takes 1984 in the model, and
    // the four bytes after the song stay out of the message.
    EXPECT_EQ(link->Calls("SendSeq")[0].args, (std::vector<std::int64_t>{9, 1980, 5840, 24, 1}));
    EXPECT_EQ(link->Calls("SendSongSelect")[0].args[0], 9);
    EXPECT_EQ(Count("WriteRequest02"), 1u);

    link->Clear();
    link->results["SendSeq"] = kRemoteTimeOut;
    EXPECT_FALSE(synth->ExecuteCommand(25, 0, 10, 0, 0xFF, &out));
    EXPECT_EQ(out, kRemoteTimeOut);
    // The song isn't left behind under the name NEW SONG when the instrument didn't take it: the
    // name is 24 spaces, and the song isn't selected.
    EXPECT_EQ(Name(SeqEntry(10)), std::string(24, ' '));
    EXPECT_EQ(Count("SendSongSelect"), 0u);
    ExpectScopeBalanced();
}

TEST_F(CommandsTest, DeleteSongKeepsASoleSongInUse) {
    // Empties all songs. With none in use there is nothing to delete, so the command is refused
    // and no erase goes out.
    synth->ClearSeq(-1);
    EXPECT_FALSE(synth->ExecuteCommand(27, 0, 0, 0, 0, nullptr));
    EXPECT_EQ(Count("EraseSeq"), 0u);

    State()[17] = 4;
    synth->SetSeqName(4, "ONLY SONG");
    synth->MarkSeqUsed(4);
    // The instrument is told to erase song 4 even though it is the only one. In the model the
    // entry stays in use, flag 0, and keeps its name, so there is always a song left to work on.
    ASSERT_TRUE(synth->ExecuteCommand(27, 0, 0, 0, 0, nullptr));
    EXPECT_EQ(link->Calls("EraseSeq")[0].args[0], 4);
    EXPECT_EQ(SeqEntry(4)[1980], 0);
    EXPECT_EQ(Name(SeqEntry(4)), Padded("ONLY SONG"));
    EXPECT_EQ(sink.Codes(9).back(), (SinkEvent{9, 4, 0, 255}));

    // With a second song in use the rule no longer applies: the same command now empties song 4,
    // setting its flag to 1 and its name to spaces.
    synth->MarkSeqUsed(7);
    ASSERT_TRUE(synth->ExecuteCommand(27, 0, 0, 0, 0, nullptr));
    EXPECT_EQ(SeqEntry(4)[1980], 1);
    EXPECT_EQ(Name(SeqEntry(4)), std::string(24, ' '));
}

TEST_F(CommandsTest, GMInitializePutsTheFixedEffectBlocksIntoTheSong) {
    State()[17] = 5;
    ASSERT_TRUE(synth->ExecuteCommand(29, 0, 0, 0, 0, nullptr));
    const auto names = Names();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "SendGMSystemOn");
    const auto changes = link->Calls("SendParameterChange");
    // Collects the parameter ids in sending order, so that the comparison finds a missing, an
    // extra and a misplaced one alike.
    std::vector<std::int64_t> ids;
    for (const RecordedCall& c : changes)
        ids.push_back(c.args[1]);
    // 0x1E07 has no row in the multi's table, so nothing goes out for it.
    EXPECT_EQ(ids,
              (std::vector<std::int64_t>{0x1E00, 0x1E01, 0x1E02, 0x1E03, 0x1E04, 0x1E05, 0x1E08}));
    const std::uint8_t mfx1[] = {0xC8, 0x00, 0x00, 0x32, 0x09, 0xE0, 0x01, 0x00,
                                 0xF0, 0xF9, 0xB0, 0xC0, 0xCC, 0x4C, 0x0A, 0x00};
    // The first effect block of the multi starts at byte 404 and the second at 404 + 68 = 472.
    // Byte 420, right after the 16 given ones, must be 0, so old effect data doesn't survive
    // behind them.
    EXPECT_EQ(std::memcmp(CurrentMulti() + 404, mfx1, sizeof mfx1), 0);
    EXPECT_EQ(CurrentMulti()[404 + 16], 0);
    EXPECT_EQ(CurrentMulti()[472], 0x48);
    EXPECT_EQ(CurrentMulti()[472 + 8], 0x06);
    // The song entry and the current buffer must hold the same 1980 bytes. Otherwise selecting the
    // song again would lose the new effects.
    EXPECT_EQ(std::memcmp(SeqEntry(5), CurrentMulti(), 1980), 0);
    EXPECT_EQ(link->Calls("SendMultiDump")[0].args[0], 5);
    EXPECT_EQ(names.back(), "SendCurrentMulti");

    link->Clear();
    // The first message decides: if it fails, no effect parameters or dumps follow.
    link->results["SendGMSystemOn"] = kRemoteTimeOut;
    EXPECT_FALSE(synth->ExecuteCommand(29, 0, 0, 0, 0, nullptr));
    EXPECT_EQ(Names(), std::vector<std::string>{"SendGMSystemOn"});
}

TEST_F(CommandsTest, GlobalTransfersAndSetupSave) {
    EXPECT_TRUE(synth->ExecuteCommand(30, 0, 0, 0, 0, nullptr));
    // The global block goes out whole, 6012 bytes.
    EXPECT_EQ(link->Calls("SendGlobalDump")[0].args[0], 6012);
    EXPECT_TRUE(synth->ExecuteCommand(31, 0, 0, 0, 0, nullptr));
    EXPECT_EQ(Count("RequestGlobalDump"), 1u);
    EXPECT_TRUE(synth->ExecuteCommand(51, 0, 0, 0, 0, nullptr));
}

TEST_F(CommandsTest, ProgramPartEditsChangeTheCurrentProgramAndSendIt) {
    // A single program has one oscillator: nothing to swap.
    CurrentProgram()[1288] = 0;
    EXPECT_FALSE(synth->ExecuteCommand(8, 0, 0, 0, 0, nullptr));
    EXPECT_TRUE(Names().empty());

    // Byte 1288 is 1 for a program with two oscillators. Their blocks start at 1380 and 1760, so
    // marking the first byte of each is enough to see them change places.
    CurrentProgram()[1288] = 1;
    CurrentProgram()[1380] = 11;
    CurrentProgram()[1760] = 22;
    ASSERT_TRUE(synth->ExecuteCommand(8, 0, 0, 0, 0, nullptr));
    EXPECT_EQ(CurrentProgram()[1380], 22);
    EXPECT_EQ(CurrentProgram()[1760], 11);
    EXPECT_EQ(Names(), (std::vector<std::string>{"SendCurrentProgram", "Pause"}));
    // The bytes that were sent already hold the swapped values, so the edit happens in the model
    // before the send.
    EXPECT_EQ(link->Calls("SendCurrentProgram")[0].bytes[1380], 22);

    // Oscillator 2 of stored program B003 over oscillator 1.
    link->Clear();
    Program(1, 3)[1760 + 5] = 77;
    // The arguments are bank, number, source oscillator and target oscillator, the last two
    // counted from 0. Byte 5 of block 1760 must turn up at byte 5 of block 1380.
    ASSERT_TRUE(synth->ExecuteCommand(7, 1, 3, 1, 0, nullptr));
    EXPECT_EQ(CurrentProgram()[1380 + 5], 77);
    // LFO 1 and 2 of oscillator 1 change places.
    CurrentProgram()[1380 + 48] = 1;
    // The two LFO blocks sit at 48 and 76 within an oscillator, 28 bytes apart.
    CurrentProgram()[1380 + 76] = 2;
    ASSERT_TRUE(synth->ExecuteCommand(11, 0, 0, 0, 0, nullptr));
    EXPECT_EQ(CurrentProgram()[1380 + 48], 2);
    EXPECT_EQ(CurrentProgram()[1380 + 76], 1);

    // Out of range, bank 5 and a failed send.
    link->Clear();
    // Each row breaks one limit: bank, number or part. All must fail before the buffer is sent,
    // which the empty call list confirms.
    for (auto args : {std::vector<int>{7, 5, 0, 0, 1},
                      {7, 16, 0, 0, 1},
                      {7, 0, 128, 0, 1},
                      {7, 0, 0, 2, 0},
                      {9, 0, 0, 0, 5},
                      {10, 0, 0, 5, 0}})
        EXPECT_FALSE(synth->ExecuteCommand(args[0], args[1], args[2], args[3], args[4], nullptr))
            << args[0] << " " << args[1] << " " << args[2] << " " << args[3] << " " << args[4];
    EXPECT_TRUE(Names().empty());
    link->results["SendCurrentProgram"] = kRemoteTimeOut;
    EXPECT_FALSE(synth->ExecuteCommand(12, 0, 0, 0, 0, nullptr));
    // The pause belongs to a successful send. When the send fails, the command ends at once with
    // false.
    EXPECT_EQ(Count("Pause"), 0u);
}

TEST_F(CommandsTest, EffectSwapsFollowTheEditorModesCurrentSound) {
    // Combination mode: IFX1 and IFX2 of the current combination change places.
    synth->OnModeChange(link, 0);
    Pump();
    link->Clear();
    // Insert effects are 76 bytes apart, at 24 and 100, with the type in byte 64 of each. Setting
    // both the first byte and the type shows that whole blocks are exchanged and not just the
    // types.
    CurrentCombi()[24] = 0xA1;
    CurrentCombi()[24 + 64] = 3;
    CurrentCombi()[100] = 0xB2;
    CurrentCombi()[100 + 64] = 5;
    ASSERT_TRUE(synth->ExecuteCommand(17, 0, 1, 0, 0, nullptr));
    EXPECT_EQ(CurrentCombi()[24], 0xB2);
    EXPECT_EQ(CurrentCombi()[100 + 64], 3);
    EXPECT_EQ(Count("SendCurrentCombi"), 1u);
    // The same slot twice, and a slot beyond IFX5, are refused.
    EXPECT_FALSE(synth->ExecuteCommand(17, 1, 1, 0, 0, nullptr));
    EXPECT_FALSE(synth->ExecuteCommand(17, 0, 5, 0, 0, nullptr));

    // An MFX2 type that MFX1 does not take (above 87) stays where it is.
    CurrentCombi()[404 + 64] = 7;
    // Type 100 is above the limit of 87, so the swap is refused as a whole: MFX1 must not receive
    // it, and MFX2 must not lose it. With type 20 the same command succeeds.
    CurrentCombi()[472 + 64] = 100;
    EXPECT_FALSE(synth->ExecuteCommand(19, 0, 0, 0, 0, nullptr));
    EXPECT_EQ(CurrentCombi()[472 + 64], 100);
    CurrentCombi()[472 + 64] = 20;
    ASSERT_TRUE(synth->ExecuteCommand(19, 0, 0, 0, 0, nullptr));
    EXPECT_EQ(CurrentCombi()[404 + 64], 20);
    EXPECT_EQ(CurrentCombi()[472 + 64], 7);

    // MFX1 of stored combination A010 into MFX2 of the current one.
    Combi(0, 10)[404] = 0x5A;
    // The type is set along with the first data byte, since a copy has to bring both from block
    // 404 to block 472.
    Combi(0, 10)[404 + 64] = 9;
    ASSERT_TRUE(synth->ExecuteCommand(18, 1, 0, 10, (6 << 8) | 1, nullptr));
    EXPECT_EQ(CurrentCombi()[472], 0x5A);
    EXPECT_EQ(CurrentCombi()[472 + 64], 9);
    // The same copy with combination bank 3, which doesn't exist, is refused.
    EXPECT_FALSE(synth->ExecuteCommand(18, 1, 3, 10, (6 << 8) | 1, nullptr));

    // Global mode has no current sound to edit.
    synth->OnModeChange(link, 8);
    EXPECT_FALSE(synth->ExecuteCommand(19, 0, 0, 0, 0, nullptr));
}

} // namespace
