// The bulk transfers and the expansion bank synchronization against the
// recording link: what goes out, in which order, with which captions and
// delays, what a failure returns and where a retried receive continues.
#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RemoteSynthFixture.h"
#include "datafiles/ModifiedFlags.h"
#include "model/ISection.h"

namespace remotetest {
namespace {

using namespace MemoryImageLayout;
using Trace = std::vector<std::string>;

// Ids of the setup switches that select what a filtered transfer covers. Like all ids with the top
// bit set they become negative when cast.
constexpr std::int32_t kAllSw = static_cast<std::int32_t>(0x80008100u);
constexpr std::int32_t kProgSw = static_cast<std::int32_t>(0x80008200u);
// Indexed by program bank number; index 4 is the bank captioned PROGRAM U.
constexpr std::int32_t kProgBankSw[5] = {
    static_cast<std::int32_t>(0x80008300u), static_cast<std::int32_t>(0x80008400u),
    static_cast<std::int32_t>(0x80008500u), static_cast<std::int32_t>(0x80008600u),
    static_cast<std::int32_t>(0x80008700u)};
constexpr std::int32_t kCombiSw = static_cast<std::int32_t>(0x80009100u);
constexpr std::int32_t kCombiBankSw[3] = {static_cast<std::int32_t>(0x80009200u),
                                          static_cast<std::int32_t>(0x80009300u),
                                          static_cast<std::int32_t>(0x80009400u)};
constexpr std::int32_t kMultiSw = static_cast<std::int32_t>(0x8000A100u);
constexpr std::int32_t kDrumKitSw = static_cast<std::int32_t>(0x8000A300u);
constexpr std::int32_t kArpSw = static_cast<std::int32_t>(0x8000A500u);
// SetUp turns off every switch listed here. A switch that is missing from the list would keep its
// default and could add blocks to the filtered transfers.
constexpr std::int32_t kAllSwitches[] = {
    kAllSw,          kProgSw,        kProgBankSw[0], kProgBankSw[1],  kProgBankSw[2],
    kProgBankSw[3],  kProgBankSw[4], kCombiSw,       kCombiBankSw[0], kCombiBankSw[1],
    kCombiBankSw[2], kMultiSw,       kDrumKitSw,     kArpSw};

// The blank at the end belongs to the name. It shows in the detail caption as it is, and it
// separates the name from the text in the main caption, as in "PROGRAM A Transmitting...".
const char* const kProgramNames[5] = {"PROGRAM A ", "PROGRAM B ", "PROGRAM C ", "PROGRAM D ",
                                      "PROGRAM U "};
const char* const kCombiNames[3] = {"COMBI A ", "COMBI B ", "COMBI U "};

// Builds an expected line in the form that Record produces, so the two can be compared as strings.
// Call("SetProgress", {50, 50}, "GLOBAL") gives SetProgress("GLOBAL",50,50).
std::string Call(const std::string& name, std::initializer_list<std::int64_t> args,
                 const std::string& text = std::string()) {
    std::ostringstream out;
    out << name << "(";
    bool first = true;
    // The progress calls always show their caption in quotes, even an empty one, because Record
    // does the same. The prefix test also covers SetProgressDetail.
    if (!text.empty() || name.rfind("SetProgress", 0) == 0) {
        out << '"' << text << '"';
        first = false;
    }
    for (std::int64_t a : args) {
        out << (first ? "" : ",") << a;
        first = false;
    }
    out << ")";
    return out.str();
}

// Counts what a section tells its sinks about its rows.
struct ParamInfoCounter : W35807::ISectionSink {
    int count = 0;
    void OnSectionChanged(W35807::ISection*) override {}
    void OnParamInfoChanged(W35807::ISection*, std::int32_t) override { ++count; }
    void OnParamValueChanged(W35807::ISection*, std::int32_t) override {}
};

// Runs the real transfer code against the recording link. Link calls and blocking pauses are
// collected separately and merged by Record into one list of text lines, which the tests compare
// whole or filter by name with Only. A script on the link can fail a request, or stand in for the
// data that a reply would bring.
class TransferTest : public RemoteSynthTest {
protected:
    // Each pause is stored with the number of link calls made before it, which is the position
    // where Record puts it back, and with its length in milliseconds.
    std::vector<std::pair<std::size_t, std::uint32_t>> sleeps;

    void SetUp() override {
        RemoteSynthTest::SetUp();
        link->recordProgress = true;
        // The pause is written down instead of waited for, so a transfer with seconds of delays
        // runs at once and its delays can still be checked.
        synth->SetBlockingPause([this](std::uint32_t ms) {
            sleeps.push_back({link->Calls().size(), ms});
        });
        // All switches start off, so a filtered transfer covers only what the test itself turns
        // on.
        for (std::int32_t id : kAllSwitches)
            SetSwitch(id, false);
    }
    void SetSwitch(std::int32_t id, bool on) {
        synth->GetSetupSection()->SetValueEx(id, on ? 1 : 0, kWriteReadOnly, kOriginLocal);
    }
    // Calls and pauses have to be cleared together. The stored positions count calls from the
    // start of the list, and old ones would put pauses in the wrong places.
    void Reset() {
        link->Clear();
        sleeps.clear();
    }

    // The link's calls and the blocking pauses between them, in order.
    Trace Record() {
        Trace out;
        const auto calls = link->Calls();
        std::size_t s = 0;
        // Runs one step past the last call, so that pauses made after it are written too. A pause
        // stored with position 2 comes out between the second and the third call.
        for (std::size_t i = 0; i <= calls.size(); ++i) {
            for (; s < sleeps.size() && sleeps[s].first == i; ++s)
                out.push_back("sleep(" + std::to_string(sleeps[s].second) + ")");
            if (i == calls.size())
                break;
            const druve_test::RecordedCall& c = calls[i];
            std::ostringstream line;
            line << c.name << "(";
            bool first = true;
            // The progress calls carry their caption in the recorded bytes, and it is written
            // before the numbers. The bytes of other calls are dump data and are left out of the
            // line.
            if (c.name.rfind("SetProgress", 0) == 0) {
                line << '"' << std::string(c.bytes.begin(), c.bytes.end()) << '"';
                first = false;
            }
            for (std::int64_t a : c.args) {
                line << (first ? "" : ",") << a;
                first = false;
            }
            line << ")";
            out.push_back(line.str());
        }
        return out;
    }
    // Only the calls of these names, as traced.
    Trace Only(const std::vector<std::string>& names) {
        // The lines keep the order in which the calls were made, whatever the order of the names.
        // The bracket is part of the comparison, so SetProgress does not also pick up
        // SetProgressDetail.
        Trace out;
        for (const std::string& line : Record())
            for (const std::string& n : names)
                if (line.rfind(n + "(", 0) == 0)
                    out.push_back(line);
        return out;
    }
    // Fails the first call of that name whose first argument matches (any when arg < -100).
    void FailOnce(const std::string& name, std::int64_t arg, RemoteResult with = kRemoteTimeOut) {
        // The flag is shared because the script outlives this function and may be copied when it
        // is stored. All copies have to agree that the one failure has been used up.
        auto done = std::make_shared<bool>(false);
        link->script = [=](const druve_test::RecordedCall& c, RemoteResult& r) {
            // Tests pass -1000 to match any argument. A plain -1 could not serve for that, because
            // it is a real argument meaning all, as in SendSeq(-1,...). The check for an empty
            // list keeps calls without arguments from being indexed.
            if (*done || c.name != name || (arg > -100 && (c.args.empty() || c.args[0] != arg)))
                return false;
            *done = true;
            // Returning true makes the link answer with this result; returning false leaves the
            // call to its normal handling.
            r = with;
            return true;
        };
    }
};

// What TransmitAll sends from the model's own image, step by step.
Trace ExpectedTransmitAll(const std::string& caption) {
    // In the trace, Pause lines are calls to the link, while sleep lines come from the blocking
    // pause hook. Both belong to the expected order.
    Trace t = {"BeginTransfer()",
               "RequestMode()",
               "Pause(10)",
               Call("SetProgress", {1000, 1000, 0}, caption),
               Call("SetProgressDetail", {50, 50}, "GLOBAL"),
               "SendGlobalDump(6012)",
               "Pause(100)",
               "SendModeChange(2)",
               "Pause(100)"};
    // The mode change to 2 comes before the program banks, as the one to 0 does before the
    // combinations. A program bank is 128 * 2140 = 273920 bytes.
    for (int b = 0; b < 5; ++b) {
        t.push_back(Call("SetProgress", {1000, 1000, 0}, kProgramNames[b] + caption));
        t.push_back(Call("SetProgressDetail", {200, 200}, kProgramNames[b]));
        t.push_back(Call("SendProgramDump", {b, -1, 273920, 1}));
        t.push_back("Pause(100)");
    }
    t.push_back("SendModeChange(0)");
    t.push_back("Pause(100)");
    for (int b = 0; b < 3; ++b) {
        t.push_back(Call("SetProgress", {1000, 1000, 0}, kCombiNames[b] + caption));
        t.push_back(Call("SetProgressDetail", {400, 400}, kCombiNames[b]));
        t.push_back(Call("SendCombiDump", {b, -1, 253440, 1}));
        t.push_back("Pause(100)");
    }
    // The songs go out as one block of 128 * 1984 = 253952 bytes. The program change and the write
    // request that follow belong to the songs, and the two current sounds are each preceded by
    // their own mode change and program change. The patterns are 1028 * 552 = 567456 bytes.
    const Trace rest = {"SendModeChange(4)",
                        Call("SetProgress", {1000, 1000, 0}, "SEQ " + caption),
                        Call("SetProgressDetail", {100, 100}, "SEQ"),
                        "sleep(600)",
                        "SendSeq(-1,253952,5840,24,0)",
                        "sleep(100)",
                        "SendProgramChange(0,0)",
                        "sleep(100)",
                        "WriteRequest02()",
                        "sleep(100)",
                        "SendModeChange(2)",
                        "sleep(200)",
                        "SendModeChange(2)",
                        "sleep(1000)",
                        "SendProgramChange(0,0)",
                        Call("SetProgress", {100, 100, 0}, caption),
                        Call("SetProgressDetail", {10, 10}, "CURRENT PROGRAM"),
                        "Pause(200)",
                        "SendCurrentProgram(2140)",
                        "sleep(100)",
                        "SendModeChange(0)",
                        "sleep(200)",
                        "SendProgramChange(0,0)",
                        Call("SetProgress", {1000, 1000, 0}, caption),
                        Call("SetProgressDetail", {10, 10}, "CURRENT COMBINATION"),
                        "Pause(300)",
                        "SendCurrentCombi(1980)",
                        "sleep(100)",
                        Call("SetProgress", {1000, 1000, 0}, "DRUMKIT INT " + caption),
                        Call("SetProgressDetail", {200, 200}, "DRUMKIT INT "),
                        "SendDrumKitDump(0,-1,279296,1)",
                        "Pause(100)",
                        Call("SetProgress", {1000, 1000, 0}, "DRUMKIT USER " + caption),
                        Call("SetProgressDetail", {200, 200}, "DRUMKIT USER "),
                        "SendDrumKitDump(1,-1,139648,1)",
                        "Pause(100)",
                        Call("SetProgress", {1000, 1000, 0}, "USER ARPEGGIO " + caption),
                        Call("SetProgressDetail", {200, 200}, "USER ARPEGGIO"),
                        "SendDump(-1,567456,1)",
                        "Pause(100)",
                        "sleep(200)",
                        "SendModeChange(2)",
                        "sleep(300)",
                        "EndTransfer()"};
    t.insert(t.end(), rest.begin(), rest.end());
    return t;
}

// The complete trace is compared, so a block, caption or delay that is added, dropped or moved
// makes the test fail. ExpectedTransmitAll has to change along with the transfer.
TEST_F(TransferTest, TransmitAllSendsEveryBlockInOrderWithItsCaptionsAndDelays) {
    EXPECT_EQ(synth->TransmitAll(Image(), "Transmitting...", true, false), kRemoteOk);
    EXPECT_EQ(Record(), ExpectedTransmitAll("Transmitting..."));
    EXPECT_FALSE(synth->IsBusy());
}

TEST_F(TransferTest, TransmitAllMarksTheIdentityByteAndStoresTheCurrentMultiIntoItsSong) {
    // Byte 3 of the mode data, 0x5A, is what has to turn up in byte 5973 of the global block.
    const std::uint8_t modeData[6] = {2, 0, 0, 0x5A, 0, 0xAA};
    link->SetModeData(modeData);
    State()[17] = 3;
    std::memcpy(Image() + kCurrentMultiOffset, "CURRENT SONG            ", 24);
    // Of the value 0x27 in the song's byte 1981 the track row shows 7 after the transfer.
    SeqEntry(3)[1981] = 0x27;
    bool busyWhileSending = false;
    // The script looks at the state at the moment of sending. After TransmitAll has returned the
    // busy state is gone, and it could no longer be seen that the identity byte was set before the
    // global block went out.
    link->script = [&](const druve_test::RecordedCall& c, RemoteResult&) {
        if (c.name == "SendGlobalDump") {
            busyWhileSending = synth->IsBusy();
            EXPECT_EQ(c.bytes.at(5973), 0x5A);
        }
        return false;
    };
    EXPECT_EQ(synth->TransmitAll(Image(), "Transmitting...", true, false), kRemoteOk);
    EXPECT_TRUE(busyWhileSending);
    EXPECT_EQ(Image()[5973], 0x5A);
    // The current multi is copied over song 3, the song that state byte 17 names, so the edits in
    // the buffer go out with the song block.
    EXPECT_EQ(0, std::memcmp(SeqEntry(3), Image() + kCurrentMultiOffset, 1980));
    EXPECT_EQ(synth->GetSoundSection(4)->GetValue(CMultiSectionImpl::kCurrentTrackId), 7);
    const auto seq = link->Calls("SendSeq");
    ASSERT_EQ(seq.size(), 1u);
    // Song 3 starts at 3 * 1984 = 5952 in the block sent. The block itself is checked, which shows
    // that the copy was made before sending.
    EXPECT_EQ(0, std::memcmp(seq[0].bytes.data() + 3 * 1984, Image() + kCurrentMultiOffset, 1980));
    // The program change after the songs selects the current song again, number 3.
    EXPECT_EQ(Only({"SendProgramChange"}).front(), "SendProgramChange(0,3)");
}

TEST_F(TransferTest, TransmitAllWithoutSongsAndInSequencerModeWaitsLonger) {
    synth->OnModeChange(link, 4);
    // Drops what the mode change above has recorded, so the trace starts with the transfer.
    Reset();
    // The last argument leaves the songs out. The one before it is passed on as the final argument
    // of the dumps, which is why they end in 0 here and in 1 where it is true.
    EXPECT_EQ(synth->TransmitAll(Image(), "T", false, true), kRemoteOk);
    const Trace t = Record();
    EXPECT_EQ(std::count(t.begin(), t.end(), "SendSeq(-1,253952,5840,24,0)"), 0);
    // No songs: after the combinations the current program comes at once,
    // with the longer pause of sequencer mode.
    auto at = std::find(t.begin(), t.end(), "SendCombiDump(2,-1,253440,0)");
    ASSERT_NE(at, t.end());
    EXPECT_EQ(*(at + 1), "Pause(100)");
    EXPECT_EQ(*(at + 2), "SendModeChange(2)");
    // The wait after the mode change is 1500 here.
    EXPECT_EQ(*(at + 3), "sleep(1500)");
    // The transfer ends in the mode it started from, so in place of the usual change to 2 the
    // third line from the end is a change to 4.
    EXPECT_EQ(t[t.size() - 3], "SendModeChange(4)");
}

TEST_F(TransferTest, AFailedBlockEndsTheSequenceButTheEndFrameRuns) {
    FailOnce("SendCombiDump", 1);
    EXPECT_EQ(synth->TransmitAll(Image(), "T", true, false), kRemoteTimeOut);
    const Trace t = Record();
    // Bank 0 went through and bank 1 failed, which makes two calls; bank 2 is not tried.
    EXPECT_EQ(Only({"SendCombiDump"}).size(), 2u);
    EXPECT_TRUE(Only({"SendSeq", "SendCurrentProgram", "SendDrumKitDump"}).empty());
    // The closing steps run after a failure too, so the link's transfer is ended and the
    // instrument is put back into its mode.
    EXPECT_EQ(Trace(t.end() - 4, t.end()),
              (Trace{"sleep(200)", "SendModeChange(2)", "sleep(300)", "EndTransfer()"}));
    EXPECT_FALSE(synth->IsBusy());
}

// Unlike a failed bank, a failed song block does not stop the sequence at once. The two current
// sounds are still sent, then the drum kits are left out and the first failure is returned.
TEST_F(TransferTest, AFailedSongTransferStillSendsTheCurrentSoundsAndIsReturned) {
    FailOnce("SendSeq", -1000);
    EXPECT_EQ(synth->TransmitAll(Image(), "T", true, false), kRemoteTimeOut);
    EXPECT_EQ(Only({"SendCurrentProgram", "SendCurrentCombi", "WriteRequest02", "SendDrumKitDump"}),
              (Trace{"SendCurrentProgram(2140)", "SendCurrentCombi(1980)"}));
    // No write request and no program change after the failed songs.
    EXPECT_EQ(Only({"SendProgramChange"}).size(), 2u);
}

// The trace of a plain TransmitAll is used as the expected value, so the two ways cannot drift
// apart. Only kAllSw is on, which shows that it selects every block without the group and bank
// switches.
TEST_F(TransferTest, WithAllSwTheFilteredTransmitIsTransmitAll) {
    SetSwitch(kAllSw, true);
    EXPECT_EQ(synth->TransmitAll(Image(), "Transmitting...", false, false), kRemoteOk);
    const Trace all = Record();
    Reset();
    EXPECT_EQ(synth->TransmitFiltered(Image(), "Transmitting...", false), kRemoteOk);
    EXPECT_EQ(Record(), all);
    EXPECT_EQ(Only({"SendSeq"}).size(), 1u);
}

TEST_F(TransferTest, TheFilteredTransmitAlwaysSendsTheGlobalBlock) {
    EXPECT_EQ(synth->TransmitFiltered(Image(), "Transmitting...", false), kRemoteOk);
    // With no switch on, the progress range is just the 50 of the global block, and the pause
    // after that block is 1000 instead of the 100 of TransmitAll.
    EXPECT_EQ(Record(), (Trace{"BeginTransfer()", "RequestMode()", "Pause(10)",
                               Call("SetProgress", {1000, 50, 0}, "Transmitting..."),
                               Call("SetProgressDetail", {50, 0}, "GLOBAL"), "SendGlobalDump(6012)",
                               "Pause(1000)", "sleep(200)", "SendModeChange(2)", "sleep(300)",
                               "EndTransfer()"}));
}

TEST_F(TransferTest, TheFilteredTransmitSendsWhatItsSwitchesSelect) {
    // Programs and combinations are turned on by a group switch together with the switches of the
    // wanted banks. The drum kit switch stays off, so no kit dump may show up.
    SetSwitch(kProgSw, true);
    SetSwitch(kProgBankSw[1], true);
    SetSwitch(kProgBankSw[4], true);
    SetSwitch(kCombiSw, true);
    SetSwitch(kCombiBankSw[2], true);
    SetSwitch(kMultiSw, true);
    SetSwitch(kArpSw, true);
    EXPECT_EQ(synth->TransmitFiltered(Image(), "X", false), kRemoteOk);
    // The current program and the current combination have no switch of their own in this test and
    // still go out, one each, after the songs.
    EXPECT_EQ(Only({"SendGlobalDump", "SendProgramDump", "SendCombiDump", "SendSeq",
                    "SendCurrentProgram", "SendCurrentCombi", "SendDrumKitDump", "SendDump"}),
              (Trace{"SendGlobalDump(6012)", "SendProgramDump(1,-1,273920,0)",
                     "SendProgramDump(4,-1,273920,0)", "SendCombiDump(2,-1,253440,0)",
                     "SendSeq(-1,253952,5840,24,0)", "SendCurrentProgram(2140)",
                     "SendCurrentCombi(1980)", "SendDump(-1,567456,0)"}));
    const Trace t = Record();
    // The songs' own form: pause before the captions, "SONG", a pause after the send.
    auto seq = std::find(t.begin(), t.end(), "SendSeq(-1,253952,5840,24,0)");
    ASSERT_NE(seq, t.end());
    // The window covers the four lines before the song block, the block and the pause after it.
    // The mode change needs its 200 pause before the captions, unlike TransmitAll, which pauses
    // after them.
    EXPECT_EQ(Trace(seq - 4, seq + 2), (Trace{"SendModeChange(4)", "sleep(200)",
                                              Call("SetProgress", {1000, 100, 670}, "SEQ X"),
                                              Call("SetProgressDetail", {100, 100}, "SONG"),
                                              "SendSeq(-1,253952,5840,24,0)", "sleep(100)"}));
    auto combi =
        std::find(t.begin(), t.end(), Call("SetProgressDetail", {10, 10}, "CURRENT COMBINATION"));
    ASSERT_NE(combi, t.end());
    EXPECT_EQ(*(combi - 1), Call("SetProgress", {1000, 10, 660}, "X"));
}

// With nothing marked even the global block is left out, while the filtered transmit sends it
// regardless. The mode changes of the skipped parts remain.
TEST_F(TransferTest, TransmitAllSelectedWithNothingMarkedOnlyChangesModes) {
    const LoadedItemSet items;
    EXPECT_EQ(synth->TransmitAllSelected(Image(), "T", true, items), kRemoteOk);
    EXPECT_EQ(Record(), (Trace{"BeginTransfer()", "RequestMode()", "Pause(10)", "SendModeChange(2)",
                               "SendModeChange(0)", "sleep(200)", "SendModeChange(2)", "sleep(300)",
                               "EndTransfer()"}));
}

TEST_F(TransferTest, TransmitAllSelectedSendsWhatIsMarked) {
    LoadedItemSet items;
    items.global = 1;
    items.MarkProgramBank(2);
    items.MarkCombiBank(0);
    // Marking one song is enough to send the whole song block, whereas a marked program or
    // combination bank sends that bank alone.
    items.MarkSeq(0);
    items.current = 1;
    items.drumKits = 1;
    items.arpPatterns = 1;
    EXPECT_EQ(synth->TransmitAllSelected(Image(), "T", true, items), kRemoteOk);
    EXPECT_EQ(Only({"SendGlobalDump", "SendProgramDump", "SendCombiDump", "SendSeq",
                    "SendCurrentProgram", "SendCurrentCombi", "SendDrumKitDump", "SendDump"}),
              (Trace{"SendGlobalDump(6012)", "SendProgramDump(2,-1,273920,1)",
                     "SendCombiDump(0,-1,253440,1)", "SendSeq(-1,253952,5840,24,0)",
                     "SendCurrentProgram(2140)", "SendCurrentCombi(1980)",
                     "SendDrumKitDump(0,-1,279296,1)", "SendDrumKitDump(1,-1,139648,1)",
                     "SendDump(-1,567456,1)"}));
}

// The current program and combination are treated as a pair: the second is sent although the first
// failed. The failure is then returned and the marked drum kits are not sent any more.
TEST_F(TransferTest, TransmitAllSelectedReportsAFailedCurrentProgramAfterSendingTheCombination) {
    LoadedItemSet items;
    items.current = 1;
    items.drumKits = 1;
    FailOnce("SendCurrentProgram", -1000);
    EXPECT_EQ(synth->TransmitAllSelected(Image(), "T", true, items), kRemoteTimeOut);
    EXPECT_EQ(Only({"SendCurrentCombi", "SendDrumKitDump"}), Trace{"SendCurrentCombi(1980)"});
}

// ---- receive all ----------------------------------------------------------------

const std::vector<std::string> kRequests = {
    "RequestGlobalDump",   "RequestProgramDump",  "RequestCurrentProgram",
    "RequestCombiDump",    "RequestCurrentCombi", "RequestSeq",
    "RequestCurrentMulti", "RequestDrumKitDump",  "RequestArpPatternDump"};

// The start of the trace is written out by hand, and the later stages all have the same four
// lines: main caption, detail caption, request and pause.
TEST_F(TransferTest, ReceiveAllRequestsEveryStageWithItsCaptions) {
    std::int32_t code = 0;
    EXPECT_EQ(synth->ReceiveAll("Receiving...", &code, false), kRemoteOk);
    EXPECT_EQ(code, 0);
    Trace expected = {"BeginTransfer()",
                      "Pause(200)",
                      Call("SetProgress", {1000, 1000, 0}, "Receiving..."),
                      Call("SetProgressDetail", {50, 50}, "GLOBAL"),
                      "RequestGlobalDump()",
                      "Pause(100)"};
    // The detail amount is given twice to the progress call because it is both of the numbers
    // recorded for that stage.
    auto add = [&](const std::string& main, int detail, const std::string& text,
                   const std::string& request) {
        expected.push_back(Call("SetProgress", {1000, 1000, 0}, main));
        expected.push_back(Call("SetProgressDetail", {detail, detail}, text));
        expected.push_back(request);
        expected.push_back("Pause(100)");
    };
    for (int b = 0; b < 5; ++b)
        add(kProgramNames[b] + std::string("Receiving..."), 200, kProgramNames[b],
            Call("RequestProgramDump", {b, -1}));
    add("Receiving...", 100, "CURRENT PROGRAM", "RequestCurrentProgram()");
    for (int b = 0; b < 3; ++b)
        add(kCombiNames[b] + std::string("Receiving..."), 200, kCombiNames[b],
            Call("RequestCombiDump", {b, -1}));
    add("Receiving...", 100, "CURRENT COMBINATION", "RequestCurrentCombi()");
    add("SEQ Receiving...", 100, "SEQ", "RequestSeq(-1)");
    add("Receiving...", 10, "CURRENT SONG", "RequestCurrentMulti()");
    add("DRUMKIT INT Receiving...", 200, "DRUMKIT INT ", "RequestDrumKitDump(0,-1)");
    add("DRUMKIT USER Receiving...", 200, "DRUMKIT USER ", "RequestDrumKitDump(1,-1)");
    add("USER ARPEGGIO Receiving...", 10, "USER ARPEGGIO", "RequestArpPatternDump(-1)");
    expected.push_back("EndTransfer()");
    EXPECT_EQ(Record(), expected);
    // No busy count, no mode changes, no blocking pauses.
    EXPECT_TRUE(sleeps.empty());
}

TEST_F(TransferTest, FilteredReceiveAlwaysRequestsTheGlobalBlockAndAllSwIgnoresTheOthers) {
    std::int32_t code = 0;
    EXPECT_EQ(synth->ReceiveAll("S", &code, true), kRemoteOk);
    // With all switches off only the global request remains, so a filtered receive is never empty.
    EXPECT_EQ(Only(kRequests), Trace{"RequestGlobalDump()"});
    Reset();
    SetSwitch(kCombiSw, true);
    SetSwitch(kCombiBankSw[1], true);
    SetSwitch(kDrumKitSw, true);
    EXPECT_EQ(synth->ReceiveAll("S", &code, true), kRemoteOk);
    EXPECT_EQ(Only(kRequests),
              (Trace{"RequestGlobalDump()", "RequestCombiDump(1,-1)", "RequestCurrentCombi()",
                     "RequestDrumKitDump(0,-1)", "RequestDrumKitDump(1,-1)"}));
    Reset();
    SetSwitch(kAllSw, true);
    EXPECT_EQ(synth->ReceiveAll("S", &code, true), kRemoteOk);
    // One global, five program and three combination banks, three current buffers, the songs, two
    // drum kit banks and the patterns make 16. All of them are asked for although only one
    // combination bank is switched on.
    EXPECT_EQ(Only(kRequests).size(), 16u);
}

TEST_F(TransferTest, AFailedGlobalRequestEndsTheReceiveAndClearsTheResumeCode) {
    FailOnce("RequestGlobalDump", -1000);
    // Starts with a leftover code of 9. A failure in the global request has to replace it with 0,
    // so that a retry begins from the first stage.
    std::int32_t code = 9;
    EXPECT_EQ(synth->ReceiveAll("R", &code, false), kRemoteTimeOut);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Only(kRequests), Trace{"RequestGlobalDump()"});
    EXPECT_EQ(Record().back(), "EndTransfer()");
}

// A receive that fails at one request stores its stage and, retried with
// that code, continues there: earlier stages and banks are not asked again.
TEST_F(TransferTest, ARetriedReceiveContinuesAtTheStageAndBankThatFailed) {
    struct Case {
        std::string failing;
        std::int64_t arg;
        std::int32_t code;
        Trace retry; // the requests of the retry after the global one
    };
    // These requests follow the combinations in each run that gets that far, so cases that stop
    // earlier share them through the helper below.
    const Trace tail = {"RequestSeq(-1)", "RequestCurrentMulti()", "RequestDrumKitDump(0,-1)",
                        "RequestDrumKitDump(1,-1)", "RequestArpPatternDump(-1)"};
    auto with = [&](Trace head) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    // Each bank has a code of its own. Combination bank 1 stores 7 and the current combination 9,
    // and a failure in the second drum kit bank gives 13, so the first kit bank is not asked for
    // again.
    const Case cases[] = {
        {"RequestProgramDump", 3, 3,
         with({"RequestProgramDump(3,-1)", "RequestProgramDump(4,-1)", "RequestCurrentProgram()",
               "RequestCombiDump(0,-1)", "RequestCombiDump(1,-1)", "RequestCombiDump(2,-1)",
               "RequestCurrentCombi()"})},
        {"RequestCombiDump", 1, 7,
         with({"RequestCombiDump(1,-1)", "RequestCombiDump(2,-1)", "RequestCurrentCombi()"})},
        {"RequestCurrentCombi", -1000, 9, with({"RequestCurrentCombi()"})},
        {"RequestSeq", -1000, 10, tail},
        {"RequestDrumKitDump", 1, 13, {"RequestDrumKitDump(1,-1)", "RequestArpPatternDump(-1)"}},
        {"RequestArpPatternDump", -1000, 14, {"RequestArpPatternDump(-1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        Reset();
        FailOnce(c.failing, c.arg);
        std::int32_t code = 0;
        EXPECT_EQ(synth->ReceiveAll("R", &code, false), kRemoteTimeOut);
        EXPECT_EQ(code, c.code);
        // Clears only the recorded calls and pauses. The script stays in place, but its one
        // failure is used up, so the retry succeeds.
        Reset();
        // The code is both input and output: the value stored by the failed run tells this one
        // where to go on, and success sets it back to 0.
        EXPECT_EQ(synth->ReceiveAll("R", &code, false), kRemoteOk);
        EXPECT_EQ(code, 0);
        // The global request comes first in a retry too, whatever stage the code names.
        Trace expected = {"RequestGlobalDump()"};
        expected.insert(expected.end(), c.retry.begin(), c.retry.end());
        EXPECT_EQ(Only(kRequests), expected);
    }
}

// All songs are marked empty before the request, and the entries that no dump reached are restored
// in full when it fails. What did arrive is kept.
TEST_F(TransferTest, AFailedSongRequestGivesBackTheSongsNoDumpReached) {
    synth->MarkSeqUsed(5);
    synth->SetSeqName(5, "MY SONG");
    // Entry 9 has a name but is not marked used. The name has to come back as well, which
    // restoring only the used entries would miss.
    synth->SetSeqName(9, "OLD EMPTY");
    std::vector<std::uint8_t> before(Image() + kSeqEntriesOffset,
                                     Image() + kSeqEntriesOffset + kSeqEntriesSize);
    // The copy taken once serves both rounds, because entries 1 to 127 are back to their old
    // content after the first.
    for (RemoteResult failure : {kRemoteTimeOut, kRemoteCancelled}) {
        SCOPED_TRACE(failure);
        // The script runs inside the request, at the point where the instrument's dumps would come
        // in, and changes the model the way they would.
        link->script = [&](const druve_test::RecordedCall& c, RemoteResult& r) {
            if (c.name != "RequestSeq")
                return false;
            // Everything reads empty while the request runs; entry 0 arrives.
            EXPECT_NE(SeqEntry(5)[1980], 0);
            synth->MarkSeqUsed(0);
            synth->SetSeqName(0, "RECEIVED");
            // A header reached entry 5, its dump did not.
            SeqEntry(5)[1981] = 0x07;
            r = failure;
            return true;
        };
        std::int32_t code = 0;
        EXPECT_EQ(synth->ReceiveAll("R", &code, false), failure);
        EXPECT_EQ(code, 10);
        EXPECT_EQ(Name(SeqEntry(0)), Padded("RECEIVED"));
        // Byte 1980 of an entry is 0 when the song is in use and something else when it is empty.
        EXPECT_EQ(SeqEntry(0)[1980], 0);
        for (int i = 1; i < 128; ++i) {
            SCOPED_TRACE(i);
            const std::uint8_t* old = before.data() + i * 1984;
            EXPECT_EQ(Name(SeqEntry(i)), Name(old));
            EXPECT_EQ(SeqEntry(i)[1980], old[1980]);
            EXPECT_TRUE(std::equal(old, old + 1984, SeqEntry(i))) << "the whole entry is back";
        }
    }
}

TEST_F(TransferTest, TheProgramAndCombinationStagesRefillTheCategoryMemory) {
    SoundRef out{};
    // A sound is stored in bank 4 under number 9 first, so that the receive has something to
    // replace. Afterwards the lookup gives number 0 in bank 4.
    const SoundRef u9{4, 9};
    synth->StoreCategorySound(2, &u9);
    std::int32_t code = 0;
    EXPECT_EQ(synth->ReceiveAll("R", &code, false), kRemoteOk);
    EXPECT_EQ(synth->GetCategorySound(&out, 2, 11)->number, 0);
    EXPECT_EQ(out.bank, 4);
}

// ---- expansion banks ------------------------------------------------------------

class PCMOptionTest : public TransferTest {
protected:
    // Added to the drum kit section, it counts the row notices and so shows whether the refresh at
    // the end of a synchronization took place.
    ParamInfoCounter kitRows;
    void SetUp() override {
        TransferTest::SetUp();
        synth->GetDrumKitSection()->AddSink(&kitRows);
    }
    // The counter is a member of this fixture and has to be removed while the synth still exists,
    // before the base cleans up.
    void TearDown() override {
        synth->GetDrumKitSection()->RemoveSink(&kitRows);
        TransferTest::TearDown();
    }
    // Index 0 holds the multisample banks and index 1 the drum banks, while the requests use 1 for
    // multisamples and 0 for drums.
    ExpansionBankList& List(int i) { return *synth->GetExpansionBankLists()[i]; }
};

TEST_F(PCMOptionTest, WithoutExpansionBanksNoListIsRequestedAndThePagesAreStillTold) {
    // A bank from an earlier synchronization. It has to disappear even though no list is requested
    // that could replace it.
    List(0).AddBank(7, "OLD ", "left from before", 1);
    EXPECT_EQ(synth->SyncPCMOptionInfo(), kRemoteOk);
    EXPECT_EQ(Record(),
              (Trace{"BeginTransfer()", "Pause(200)",
                     Call("SetProgress", {1000, 1000, 0}, "PCM Option Info.."),
                     Call("SetProgressDetail", {50, 50}, "PCM Option Info"), "RequestInfo()",
                     "Pause(100)", Call("SetProgress", {1000, 1000, 0}, "PCM Bank List.."),
                     Call("SetProgressDetail", {50, 50}, "Bank List"), "Pause(100)", "Pause(100)",
                     "Pause(100)", "EndTransfer()"}));
    EXPECT_EQ(List(0).GetCount(), 0);
    // Eight rows for each of the 128 keys, which is one complete refresh of the drum kit section.
    EXPECT_EQ(kitRows.count, 128 * 8);
    // The record belongs to the link and is used by the expansion requests, so it is cleared once
    // the synchronization is over.
    EXPECT_EQ(link->GetBankInfoRecord()->function, 0);
    EXPECT_EQ(link->GetBankInfoRecord()->expectedLength, 0);
}

// A bank needs its names requested when it holds fewer items than it announces. The script plays
// the instrument and fills the lists from inside the requests.
TEST_F(PCMOptionTest, NamesAreAskedForEveryIncompleteBank) {
    link->script = [&](const druve_test::RecordedCall& c, RemoteResult&) {
        // Function 20 with length 184 announces that there are banks, and the length is passed on
        // to both list requests.
        if (c.name == "RequestInfo")
            *link->GetBankInfoRecord() = W35807::BankInfoRecord{20, 184};
        if (c.name == "RequestInfo14" && c.args[0] == 1) {
            // Three of the four banks test the selection: EXB1 lacks its three items, EXB2 has
            // none to ask for, and EXB3 already holds its only one. So EXB1 is the only
            // multisample bank that is requested.
            List(0).AddBank(2, "EXB1", "first", 3);
            List(0).AddBank(3, "EXB2", "nothing", 0);
            List(0).AddBank(4, "EXB3", "complete", 1);
            List(0).FindBank(4)->AddItem(1, 0, 0, "ONE");
        }
        if (c.name == "RequestInfo14" && c.args[0] == 0)
            List(1).AddBank(5, "EXD1", "drums", 2);
        if (c.name == "RequestInfo15") {
            // The record has to be switched to function 21 before a name request goes out.
            EXPECT_EQ(link->GetBankInfoRecord()->function, 21);
        }
        return false;
    };
    EXPECT_EQ(synth->SyncPCMOptionInfo(), kRemoteOk);
    // The last number is the expected length, 33 for each item: three items give 99 and two give
    // 66.
    EXPECT_EQ(Only({"RequestInfo14", "RequestInfo15"}),
              (Trace{"RequestInfo14(1,184)", "RequestInfo14(0,184)", "RequestInfo15(1,2,99)",
                     "RequestInfo15(0,5,66)"}));
    const Trace t = Record();
    EXPECT_NE(
        std::find(t.begin(), t.end(),
                  Call("SetProgress", {990, 990, 0}, "Synchronize EXB1 Multisample  Names..")),
        t.end());
    EXPECT_NE(std::find(t.begin(), t.end(),
                        Call("SetProgress", {990, 990, 0}, "Synchronize EXD1 Drumsample  Names..")),
              t.end());
    // One refresh for the whole run, not one for each bank.
    EXPECT_EQ(kitRows.count, 128 * 8);
}

TEST_F(PCMOptionTest, AFailedRequestKeepsWhatArrivedWithoutTheRefresh) {
    link->script = [&](const druve_test::RecordedCall& c, RemoteResult& r) {
        if (c.name == "RequestInfo")
            *link->GetBankInfoRecord() = W35807::BankInfoRecord{20, 184};
        // Only the multisample list brings a bank, so the run gets as far as its name request and
        // fails there.
        if (c.name == "RequestInfo14" && c.args[0] == 1)
            List(0).AddBank(2, "EXB1", "first", 3);
        if (c.name == "RequestInfo15") {
            r = kRemoteTimeOut;
            return true;
        }
        return false;
    };
    EXPECT_EQ(synth->SyncPCMOptionInfo(), kRemoteTimeOut);
    // The bank stays in the list without its names, and the rows are not refreshed. The record is
    // cleared and the transfer ended all the same.
    EXPECT_EQ(List(0).GetCount(), 1);
    EXPECT_EQ(kitRows.count, 0);
    EXPECT_EQ(link->GetBankInfoRecord()->function, 0);
    EXPECT_EQ(Record().back(), "EndTransfer()");
    // The next synchronization starts from empty lists.
    link->script = nullptr;
    EXPECT_EQ(synth->SyncPCMOptionInfo(), kRemoteOk);
    EXPECT_EQ(List(0).GetCount(), 0);
}

} // namespace
} // namespace remotetest
