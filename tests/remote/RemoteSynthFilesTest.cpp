// Loading and saving through the remote synthesizer: every data type the
// reader finds, connected (what goes to the instrument) and offline (what is
// kept for the next connection), chunks, the atomic file save, and loads
// refused for damaged files or indexes outside the model.
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "RemoteSynthFixture.h"
#include "base/CHfcPreferences.h"
#include "datafiles/DataFileIO.h"
#include "model/CSetupSectionImpl.h"

namespace remotetest {
namespace {

using namespace MemoryImageLayout;
using Trace = std::vector<std::string>;

constexpr std::int32_t kAllSw = static_cast<std::int32_t>(0x80008100u);
constexpr std::int32_t kProgSw = static_cast<std::int32_t>(0x80008200u);
constexpr std::int32_t kProgASw = static_cast<std::int32_t>(0x80008300u);

const std::vector<std::string> kSends = {
    "SendGlobalDump",     "SendProgramDump",  "SendCombiDump",   "SendSeq",
    "SendCurrentProgram", "SendCurrentCombi", "SendDrumKitDump", "SendDump",
    "SendFavoritesDump",  "StoreRequest",     "StoreRequest2",   "WriteRequest02"};

class FilesTest : public RemoteSynthTest {
protected:
    void SetUp() override {
        RemoteSynthTest::SetUp();
        Prepare();
    }
    // Fast pauses; the transfer filter: program bank A and the current program.
    void Prepare() {
        synth->SetBlockingPause([](std::uint32_t) {});
        W35807::ISection* setup = synth->GetSetupSection();
        setup->SetValueEx(kAllSw, 0, kWriteReadOnly, kOriginLocal);
        for (std::uint32_t id = 0x80008200u; id <= 0x8000A500u; id += 0x100u)
            setup->SetValueEx(static_cast<std::int32_t>(id), 0, kWriteReadOnly, kOriginLocal);
        setup->SetValueEx(kProgSw, 1, kWriteReadOnly, kOriginLocal);
        setup->SetValueEx(kProgASw, 1, kWriteReadOnly, kOriginLocal);
    }
    void Rebuild() {
        Build();
        Prepare();
    }
    std::vector<std::uint8_t> Snapshot() {
        return std::vector<std::uint8_t>(Image(), Image() + kSize);
    }

    // A file of that type made by the data-file writer from the model's image
    // with one byte changed; knobs (when given) as its knob state.
    std::string MakeFile(std::int32_t type, std::int32_t index, std::int32_t editOffset,
                         std::uint8_t* edited, const std::uint8_t* knobs = nullptr) {
        std::vector<std::uint8_t> image = Snapshot();
        if (editOffset >= 0) {
            std::uint8_t& b = image[static_cast<std::size_t>(editOffset)];
            b = b == 'Z' ? 'Y' : 'Z';
            if (edited)
                *edited = b;
        }
        DataFileTarget source;
        source.type = type;
        source.index = index;
        source.image = image.data();
        TransferFilter filter{};
        static_cast<CSetupSectionImpl*>(synth->GetSetupSection())->PackMIDIFilter(filter);
        std::memcpy(&source.selection, filter.bytes, sizeof source.selection);
        static_cast<CRTCSectionImpl*>(synth->GetRTCSection())->GetKnobState(source.knobState);
        if (knobs)
            std::memcpy(source.knobState, knobs, sizeof source.knobState);
        std::ostringstream out(std::ios_base::binary);
        EXPECT_TRUE(SaveDataFile(out, 0, source)) << "type " << type;
        return out.str();
    }
    bool Load(const std::string& bytes, std::int32_t index, bool fromChunk = false,
              LoadedItemSet* items = nullptr) {
        std::istringstream in(bytes, std::ios_base::binary);
        LoadedItemSet own;
        return synth->LoadFromStream(in, index, false, fromChunk, items ? items : &own);
    }
    Trace Sends() {
        Trace out;
        for (const druve_test::RecordedCall& c : link->Calls()) {
            bool wanted = false;
            for (const std::string& n : kSends)
                wanted |= c.name == n;
            if (!wanted)
                continue;
            std::string line = c.name + "(";
            for (std::size_t i = 0; i < c.args.size(); ++i)
                line += (i ? "," : "") + std::to_string(c.args[i]);
            out.push_back(line + ")");
        }
        return out;
    }
    std::string TempPath(const char* name) {
        char dir[] = "/tmp/druve-files-XXXXXX";
        if (mkdtemp(dir))
            m_dirs.push_back(dir);
        return std::string(dir) + "/" + name;
    }
    void TearDown() override {
        RemoteSynthTest::TearDown();
        for (const std::string& d : m_dirs)
            std::system(("rm -rf '" + d + "'").c_str());
    }

private:
    std::vector<std::string> m_dirs;
};

constexpr std::int32_t ProgAt(int bank, int number) {
    return static_cast<std::int32_t>(kProgramBanksOffset + (bank * 128 + number) * kProgramSize);
}
constexpr std::int32_t CombiAt(int bank, int number) {
    return static_cast<std::int32_t>(kCombiBanksOffset + (bank * 128 + number) * kCombiSize);
}
constexpr std::int32_t SongAt(int entry) {
    return static_cast<std::int32_t>(kSeqEntriesOffset + entry * kSeqEntrySize);
}

struct TypeCase {
    std::int32_t type;
    std::int32_t index;
    std::int32_t editOffset;  // where the file differs from the model
    std::int32_t modelOffset; // where the model shows it after the load
    Trace sends;              // what a connected load sends
    std::uint8_t programRef[2] = {0, 0};
    std::uint8_t combiRef[2] = {0, 0};
};

const TypeCase kTypeCases[] = {
    // The file's own knob state marks the current sounds as loaded.
    {1,
     0,
     ProgAt(1, 0),
     ProgAt(1, 0),
     {"SendProgramDump(1,-1,273920,1)", "SendCurrentProgram(2140)", "SendCurrentCombi(1980)"}},
    {2,
     0,
     ProgAt(0, 3),
     ProgAt(0, 3),
     {"SendGlobalDump(6012)", "SendProgramDump(0,-1,273920,0)", "SendCurrentProgram(2140)"}},
    {3, 0, ProgAt(2, 5), ProgAt(2, 5), {"SendProgramDump(-1,-1,1369600,1)"}},
    {4, 0, CombiAt(1, 3), CombiAt(1, 3), {"SendCombiDump(-1,-1,760320,1)"}},
    {5, 0, SongAt(3), SongAt(3), {"SendSeq(-1,253952,5840,24,0)", "WriteRequest02()"}},
    // A bank file holds the current sound's bank.
    {6, 3, ProgAt(3, 0), ProgAt(3, 0), {"SendProgramDump(3,-1,273920,1)"}, {3, 0}},
    {7, 1, CombiAt(1, 0), CombiAt(1, 0), {"SendCombiDump(1,-1,253440,1)"}, {0, 0}, {1, 0}},
    {8,
     0,
     static_cast<std::int32_t>(kCurrentProgramOffset),
     ProgAt(4, 7),
     {"SendProgramDump(4,7,2140,0)", "SendCurrentProgram(2140)", "StoreRequest(4,7)"},
     {4, 7}},
    {9,
     0,
     static_cast<std::int32_t>(kCurrentCombiOffset),
     CombiAt(2, 9),
     {"SendCombiDump(2,9,1980,0)", "SendCurrentCombi(1980)", "StoreRequest2(2,9)"},
     {0, 0},
     {2, 9}},
    {10,
     0,
     static_cast<std::int32_t>(kCurrentMultiOffset),
     SongAt(0),
     {"SendSeq(0,1984,5840,24,0)", "WriteRequest02()"}},
    {11,
     0,
     static_cast<std::int32_t>(kDrumKitsOffset + 40 * kDrumKitSize),
     static_cast<std::int32_t>(kDrumKitsOffset + 40 * kDrumKitSize),
     {"SendDrumKitDump(-1,-1,418944,1)"}},
    {12,
     0,
     static_cast<std::int32_t>(kArpPatternsOffset + 100 * kArpPatternSize),
     static_cast<std::int32_t>(kArpPatternsOffset + 100 * kArpPatternSize),
     {"SendDump(-1,567456,1)"}},
    {13,
     0,
     static_cast<std::int32_t>(kFavoritesOffset + 2 * kFavoriteSize),
     static_cast<std::int32_t>(kFavoritesOffset + 2 * kFavoriteSize),
     {"SendFavoritesDump(-1,1024,1)"}},
    {14,
     7,
     static_cast<std::int32_t>(kDrumKitsOffset + 7 * kDrumKitSize),
     static_cast<std::int32_t>(kDrumKitsOffset + 7 * kDrumKitSize),
     {"SendDrumKitDump(-1,7,8728,1)"}},
    {15,
     9,
     static_cast<std::int32_t>(kArpPatternsOffset + 4 * kArpPatternSize),
     static_cast<std::int32_t>(kArpPatternsOffset + 4 * kArpPatternSize),
     {"SendDump(4,552,1)"}},
    {16,
     3,
     static_cast<std::int32_t>(kFavoritesOffset + 3 * kFavoriteSize),
     static_cast<std::int32_t>(kFavoritesOffset + 3 * kFavoriteSize),
     {"SendFavoritesDump(3,16,1)"}},
};

// Each type: connected, the instrument gets exactly its data and the model
// takes it; offline, the model takes it and nothing is sent (single sounds
// need no store request then).
TEST_F(FilesTest, EveryTypeLoadsIntoTheModelAndIsSentWhenConnected) {
    for (const TypeCase& c : kTypeCases) {
        for (bool connected : {true, false}) {
            SCOPED_TRACE("type " + std::to_string(c.type) +
                         (connected ? " connected" : " offline"));
            Rebuild();
            State()[0] = c.programRef[0];
            State()[1] = c.programRef[1];
            State()[8] = c.combiRef[0];
            State()[9] = c.combiRef[1];
            synth->MarkConnected(connected);
            std::uint8_t edited = 0;
            std::uint8_t knobs[128] = {};
            knobs[5] = 0x83;
            const std::uint8_t* fileKnobs = c.type <= 2 ? knobs : nullptr;
            const std::string file = MakeFile(c.type, c.index, c.editOffset, &edited, fileKnobs);
            link->Clear();
            EXPECT_TRUE(Load(file, c.index)) << synth->GetLastFileError();
            EXPECT_EQ(Sends(), connected ? c.sends : Trace{});
            EXPECT_EQ(Image()[c.modelOffset], edited);
            if (c.type == 8 || c.type == 9 || c.type == 10) {
                EXPECT_EQ(Image()[c.editOffset], edited); // the edit buffer too
            }
            // Only an offline load of all data or a selection keeps anything.
            EXPECT_EQ(synth->GetKeptKnobState()[5], !connected && c.type <= 2 ? 0x83 : 0);
            synth->MarkConnected(false);
        }
    }
}

TEST_F(FilesTest, AnOfflineLoadOfAllDataOrASelectionKeepsItsKnobsAndCurrentState) {
    std::uint8_t knobs[128] = {};
    knobs[0] = 0x85;
    knobs[77] = 0x81;
    for (std::int32_t type : {1, 2}) {
        for (bool connected : {false, true}) {
            SCOPED_TRACE(type);
            Rebuild();
            State()[0] = 3;
            State()[1] = 17;
            synth->MarkConnected(connected);
            const std::string file = MakeFile(type, 0, -1, nullptr, knobs);
            ASSERT_TRUE(Load(file, 0));
            if (connected) {
                EXPECT_EQ(synth->GetKeptKnobState()[0], 0);
            } else {
                EXPECT_EQ(0, std::memcmp(synth->GetKeptKnobState(), knobs, 128));
                EXPECT_EQ(synth->GetKeptCurrentState()[0], 3);
                EXPECT_EQ(synth->GetKeptCurrentState()[1], 17);
            }
            synth->MarkConnected(false);
        }
    }
}

TEST_F(FilesTest, ASelectionLoadedWhileConnectingIsAdoptedAndKeptNotSent) {
    synth->MarkConnected(true);
    synth->SetConnecting(true);
    const std::string file = MakeFile(2, 0, ProgAt(0, 1), nullptr);
    link->Clear();
    EXPECT_TRUE(Load(file, 0));
    EXPECT_TRUE(Sends().empty());
    synth->SetConnecting(false);
    synth->MarkConnected(false);
}

TEST_F(FilesTest, AFullLoadFixesTheModeAndProgramBankOfTheFile) {
    std::vector<std::uint8_t> image = Snapshot();
    image[kModeOffset] = 6;              // global mode: no sound mode
    image[kCurrentStateOffset + 0] = 16; // no such program bank
    image[kCurrentStateOffset + 1] = 5;
    DataFileTarget source;
    source.type = 1;
    source.image = image.data();
    std::ostringstream out(std::ios_base::binary);
    ASSERT_TRUE(SaveDataFile(out, 0, source));
    // Connected, the current program goes to the instrument from bank A.
    synth->MarkConnected(true);
    link->Clear();
    ASSERT_TRUE(Load(out.str(), 0));
    const auto changes = link->Calls("SendProgramChange");
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.front().args, (std::vector<std::int64_t>{0, 5}));
    EXPECT_EQ(link->Calls("SendModeChange").back().args[0], 0);
    EXPECT_EQ(synth->GetSynthMode(), 0);
    EXPECT_EQ(synth->GetPlayMode(), 0);
    EXPECT_EQ(synth->GetMode(), 0);
    synth->MarkConnected(false);
}

TEST_F(FilesTest, ASingleProgramLoadsOnlyIntoTheCurrentProgramInBankU) {
    State()[0] = 1; // bank B
    State()[1] = 4;
    const std::string file =
        MakeFile(8, 0, static_cast<std::int32_t>(kCurrentProgramOffset), nullptr);
    const std::vector<std::uint8_t> before = Snapshot();
    EXPECT_FALSE(Load(file, 0));
    EXPECT_STRNE(synth->GetLastFileError(), "");
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(FilesTest, AFailedStoreRequestIsReportedAfterTheModelTookTheProgram) {
    State()[0] = 4;
    State()[1] = 2;
    synth->MarkConnected(true);
    std::uint8_t edited = 0;
    const std::string file =
        MakeFile(8, 0, static_cast<std::int32_t>(kCurrentProgramOffset), &edited);
    link->results["StoreRequest"] = kRemoteTimeOut;
    EXPECT_FALSE(Load(file, 0));
    EXPECT_EQ(Image()[ProgAt(4, 2)], edited);
    // From a chunk no store request is made.
    link->Clear();
    EXPECT_TRUE(Load(file, 0, true));
    EXPECT_TRUE(link->Calls("StoreRequest").empty());
    synth->MarkConnected(false);
}

TEST_F(FilesTest, ATransmitFailureLeavesTheModelAsItWas) {
    synth->MarkConnected(true);
    const std::string file = MakeFile(3, 0, ProgAt(2, 5), nullptr);
    const std::vector<std::uint8_t> before = Snapshot();
    link->results["SendProgramDump"] = kRemoteTimeOut;
    EXPECT_FALSE(Load(file, 0));
    EXPECT_EQ(Snapshot(), before);
    synth->MarkConnected(false);
}

// Indexes outside the model are refused before anything changes or goes out.
TEST_F(FilesTest, IndexesOutsideTheModelAreRefused) {
    struct Case {
        std::int32_t type, fileIndex, loadIndex;
    };
    const Case cases[] = {{6, 4, 5},     {6, 4, -1}, {7, 2, 3},   {14, 0, 48}, {14, 0, -1},
                          {15, 5, 1033}, {15, 5, 4}, {16, 0, 64}, {16, 0, -1}};
    synth->MarkConnected(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " index " + std::to_string(c.loadIndex));
        const std::string file = MakeFile(c.type, c.fileIndex, -1, nullptr);
        const std::vector<std::uint8_t> before = Snapshot();
        link->Clear();
        EXPECT_FALSE(Load(file, c.loadIndex));
        EXPECT_EQ(Snapshot(), before);
        EXPECT_TRUE(Sends().empty());
    }
    synth->MarkConnected(false);
}

// Damaged and truncated files: refused with a reason, the model unchanged.
TEST_F(FilesTest, DamagedFilesAreRefusedAndTheModelKeepsWhatItHeld) {
    const std::string good = MakeFile(6, 4, ProgAt(4, 0), nullptr);
    std::string badTag = good;
    badTag[0] = 'x';
    std::string badProduct = good;
    badProduct[16] = 'Q';
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"four bytes", good.substr(0, 4)},
        {"half a header", good.substr(0, 20)},
        {"header only", good.substr(0, 32)},
        {"truncated body", good.substr(0, good.size() / 2)},
        {"unknown tag", badTag},
        {"foreign product", badProduct},
        {"garbage", std::string(5000, '\x7F')},
    };
    const std::string path = TempPath("bank.DRVbpr");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        {
            std::ofstream f(path, std::ios_base::binary | std::ios_base::trunc);
            f << c.second;
        }
        const std::vector<std::uint8_t> before = Snapshot();
        const std::uint8_t mode = synth->GetPlayMode();
        EXPECT_FALSE(synth->LoadFile(path.c_str(), 4));
        EXPECT_STRNE(synth->GetLastFileError(), "");
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(synth->GetPlayMode(), mode);
    }
    EXPECT_FALSE(synth->LoadFile(TempPath("missing.DRVall").c_str(), 0));
    EXPECT_STREQ(synth->GetLastFileError(), "The file could not be opened.");
    // The good file loads.
    {
        std::ofstream f(path, std::ios_base::binary | std::ios_base::trunc);
        f << good;
    }
    EXPECT_TRUE(synth->LoadFile(path.c_str(), 4)) << synth->GetLastFileError();
    EXPECT_STREQ(synth->GetLastFileError(), "");
}

TEST_F(FilesTest, AStreamOfAFewBytesLoadsNothingAndSucceeds) {
    const std::vector<std::uint8_t> before = Snapshot();
    for (const std::string& bytes : {std::string(), std::string("abcd")}) {
        EXPECT_TRUE(Load(bytes, 0));
        EXPECT_EQ(Snapshot(), before);
    }
    std::istringstream failed("a longer stream that has failed");
    failed.setstate(std::ios_base::failbit);
    LoadedItemSet items;
    EXPECT_FALSE(synth->LoadFromStream(failed, 0, false, false, &items));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(FilesTest, ABankChunkLoadedOfflineIsSentAtTheNextConnection) {
    const std::string changed = MakeFile(2, 0, ProgAt(0, 2), nullptr);
    const std::string same = MakeFile(2, 0, -1, nullptr);
    struct Case {
        const std::string* chunk;
        bool isPreset, checkItems, connected, expected;
    };
    const Case cases[] = {
        {&changed, false, false, false, true}, {&same, false, false, false, true},
        {&same, false, true, false, false},    {&changed, false, true, false, true},
        {&changed, true, false, false, false}, {&changed, false, false, true, false},
    };
    for (const Case& c : cases) {
        Rebuild();
        synth->MarkConnected(c.connected);
        std::istringstream in(*c.chunk, std::ios_base::binary);
        synth->LoadChunk(in, c.isPreset, c.checkItems);
        EXPECT_EQ(synth->GetTransmitOnConnect(), c.expected)
            << c.isPreset << c.checkItems << c.connected;
        synth->MarkConnected(false);
    }
    // An empty chunk from the host changes nothing.
    Rebuild();
    std::istringstream empty("");
    synth->LoadChunk(empty, true, false);
    EXPECT_FALSE(synth->GetTransmitOnConnect());
}

// A bank chunk that gives the model nothing is no state to send: it leaves
// the model, the flag and the state kept for the connection as they were,
// also when an earlier chunk is still waiting to be sent.
TEST_F(FilesTest, ABankChunkThatLoadsNothingLeavesThePendingTransmitAsItWas) {
    std::uint8_t knobs[128] = {};
    knobs[0] = 0x85;
    State()[1] = 9;
    const std::string saved = MakeFile(2, 0, ProgAt(0, 2), nullptr, knobs);
    const struct {
        const char* name;
        std::string bytes;
    } nothing[] = {
        {"empty", ""},
        {"4 bytes", saved.substr(0, 4)},
        {"damaged", saved.substr(0, saved.size() / 2)},
        {"not a chunk", std::string(64, 'x')},
    };
    for (bool earlier : {false, true}) {
        for (const auto& row : nothing) {
            SCOPED_TRACE(std::string(row.name) + (earlier ? " after a saved chunk" : ""));
            Rebuild();
            if (earlier) {
                std::istringstream in(saved, std::ios_base::binary);
                ASSERT_TRUE(synth->LoadChunk(in, false, false));
                ASSERT_TRUE(synth->GetTransmitOnConnect());
            }
            const std::vector<std::uint8_t> model = Snapshot();
            const std::vector<std::uint8_t> keptKnobs(synth->GetKeptKnobState(),
                                                      synth->GetKeptKnobState() + 128);
            const std::vector<std::uint8_t> keptState(synth->GetKeptCurrentState(),
                                                      synth->GetKeptCurrentState() + 32);
            std::istringstream in(row.bytes, std::ios_base::binary);
            synth->LoadChunk(in, false, false);
            EXPECT_EQ(synth->GetTransmitOnConnect(), earlier);
            EXPECT_EQ(Snapshot(), model);
            EXPECT_TRUE(std::equal(keptKnobs.begin(), keptKnobs.end(), synth->GetKeptKnobState()));
            EXPECT_TRUE(
                std::equal(keptState.begin(), keptState.end(), synth->GetKeptCurrentState()));
            if (earlier) {
                EXPECT_EQ(synth->GetKeptKnobState()[0], 0x85);
                EXPECT_EQ(synth->GetKeptCurrentState()[1], 9);
            }
        }
    }
}

TEST_F(FilesTest, AChunkComesBackOnItsOwnCurrentProgramAndSavesAsItWasLoaded) {
    // A current program no model reset would choose, saved with the state,
    // a mode and a knob moved; the model has moved on to another program
    // and mode when the chunk comes back.
    std::uint8_t knobs[128] = {};
    knobs[0] = 0x85;
    for (std::int32_t type : {1, 2}) {
        for (std::uint8_t mode : {0, 2}) {
            SCOPED_TRACE(std::to_string(type) + " in mode " + std::to_string(mode));
            Rebuild();
            State()[0] = 1;
            State()[1] = 5;
            Image()[kModeOffset] = mode;
            const std::string chunk = MakeFile(type, 0, ProgAt(1, 5), nullptr, knobs);
            State()[0] = 0;
            State()[1] = 0;
            Image()[kModeOffset] = mode == 2 ? 0 : 2;
            ASSERT_TRUE(Load(chunk, 0, true));
            EXPECT_EQ(State()[0], 1);
            EXPECT_EQ(State()[1], 5);
            EXPECT_EQ(synth->GetPlayMode(), mode);
            if (mode == 2) {
                SoundRef current = kNoSoundRef;
                synth->GetCurrentSound(&current);
                EXPECT_EQ(current.bank, 1);
                EXPECT_EQ(current.number, 5);
            }
            std::ostringstream saved(std::ios_base::binary);
            ASSERT_TRUE(synth->SaveToStream(saved, type, 0));
            EXPECT_TRUE(saved.str() == chunk) << "the state saved after the load differs";
        }
    }
    // A program chunk goes back into the current program of bank U, the one
    // place a single program loads, and saves as it came.
    Rebuild();
    State()[0] = 4;
    State()[1] = 7;
    const std::string program =
        MakeFile(8, 0, static_cast<std::int32_t>(kCurrentProgramOffset), nullptr, knobs);
    ASSERT_TRUE(Load(program, 0, true));
    std::ostringstream saved(std::ios_base::binary);
    ASSERT_TRUE(synth->SaveToStream(saved, 8, 0));
    EXPECT_TRUE(saved.str() == program) << "the program saved after the load differs";
}

TEST_F(FilesTest, SavingWritesThePlayModeAsTheModeByteAndLeavesTheImage) {
    synth->OnModeChange(link, 6); // the instrument in global mode, the editor in program mode
    ASSERT_EQ(synth->GetSynthMode(), 6);
    const std::vector<std::uint8_t> before = Snapshot();
    std::ostringstream out(std::ios_base::binary);
    ASSERT_TRUE(synth->SaveToStream(out, 1, 0));
    EXPECT_EQ(Snapshot(), before);
    std::vector<std::uint8_t> read(kSize, 0);
    DataFileTarget target;
    target.image = read.data();
    ModifiedFlags flags;
    std::istringstream in(out.str(), std::ios_base::binary);
    ASSERT_TRUE(LoadDataFile(in, 0, target, flags));
    EXPECT_EQ(target.type, 1);
    EXPECT_EQ(read[kModeOffset], 2);
    // Back in: the model holds what it saved.
    read[kModeOffset] = 6;
    EXPECT_EQ(read, before);
}

TEST_F(FilesTest, ASaveThatFailsLeavesTheOldFileWhole) {
    const std::string path = TempPath("bank.DRVbpr");
    ASSERT_TRUE(synth->SaveFile(path.c_str(), 6, 1));
    std::ifstream first(path, std::ios_base::binary);
    const std::string old((std::istreambuf_iterator<char>(first)),
                          std::istreambuf_iterator<char>());
    ASSERT_GT(old.size(), 273920u);
    // Refused by the writer (a bank that does not exist).
    EXPECT_FALSE(synth->SaveFile(path.c_str(), 6, 9));
    EXPECT_STRNE(synth->GetLastFileError(), "");
    // The disk refuses the rest of the file midway through the write.
    std::memcpy(Program(0, 0), "NEVER SAVED             ", 24);
    struct rlimit limit {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const struct rlimit saved = limit;
    limit.rlim_cur = 100000;
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool written = synth->SaveFile(path.c_str(), 6, 0);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    std::ifstream again(path, std::ios_base::binary);
    const std::string now((std::istreambuf_iterator<char>(again)),
                          std::istreambuf_iterator<char>());
    EXPECT_EQ(now, old);
    // Nothing is left beside it.
    const std::string dir = path.substr(0, path.rfind('/'));
    FILE* ls = popen(("ls -A '" + dir + "' | wc -l").c_str(), "r");
    char count[16] = {};
    ASSERT_NE(ls, nullptr);
    ASSERT_NE(fgets(count, sizeof count, ls), nullptr);
    pclose(ls);
    EXPECT_EQ(std::atoi(count), 1);
    EXPECT_FALSE(synth->SaveFile((dir + "/no/such/folder/x.DRVall").c_str(), 1, 0));
}

// An imported PCG file: the edit buffers become the sounds the references
// name, and favorite mode stays.
TEST_F(FilesTest, AnImportedPcgFileFillsTheEditBuffersFromItsReferences) {
    std::memcpy(Program(1, 5), "PCG PROGRAM             ", 24);
    std::memcpy(Combi(1, 2), "PCG COMBI               ", 24);
    std::ostringstream out(std::ios_base::binary);
    ASSERT_TRUE(synth->SaveToStream(out, 22, 0));
    Rebuild();
    State()[0] = 1;
    State()[1] = 5;
    State()[8] = 1;
    State()[9] = 2;
    synth->OnModeChange(link, 8);
    ASSERT_TRUE(Load(out.str(), 0)) << synth->GetLastFileError();
    EXPECT_EQ(Name(Image() + kCurrentProgramOffset), Padded("PCG PROGRAM"));
    EXPECT_EQ(Name(Image() + kCurrentCombiOffset), Padded("PCG COMBI"));
    EXPECT_EQ(Name(Program(1, 5)), Padded("PCG PROGRAM"));
    EXPECT_EQ(synth->GetSynthMode(), 8);
    EXPECT_EQ(synth->GetMode(), 8);
}

TEST_F(FilesTest, TheStartUpFileMakesProgramA000Current) {
    State()[9] = 5;
    State()[17] = 3;
    std::memcpy(Program(0, 0), "FIRST PROGRAM           ", 24);
    std::memcpy(Combi(0, 0), "FIRST COMBI             ", 24);
    const std::string path = TempPath("start.DRVall");
    synth->OnModeChange(link, 0);
    ASSERT_TRUE(synth->SaveFile(path.c_str(), 1, 0));
    Rebuild();
    ASSERT_TRUE(synth->LoadAllDataFile(path.c_str()));
    EXPECT_EQ(State()[9], 0);
    EXPECT_EQ(State()[17], 0);
    EXPECT_EQ(synth->GetSynthMode(), 2);
    EXPECT_EQ(synth->GetMode(), 2);
    EXPECT_EQ(Name(Image() + kCurrentProgramOffset), Padded("FIRST PROGRAM"));
    EXPECT_EQ(Name(Image() + kCurrentCombiOffset), Padded("FIRST COMBI"));
    EXPECT_FALSE(synth->LoadAllDataFile(TempPath("none.DRVall").c_str()));

    // Named in the setup, the synthesizer loads it when it is made, unless
    // the transfer filter's "all" switch is on.
    for (int allSw : {0, 1}) {
        SCOPED_TRACE(allSw);
        CHfcPreferences prefs;
        ASSERT_TRUE(prefs.Open(CSetupSectionImpl::kRegistryKey));
        ASSERT_TRUE(prefs.SetInt("AutoLoadData", 1));
        ASSERT_TRUE(prefs.SetString("AutoLoadFileName", path.c_str()));
        ASSERT_TRUE(prefs.SetInt("Filter.AllSw", allSw));
        Rebuild();
        EXPECT_EQ(Name(Image() + kCurrentProgramOffset) == Padded("FIRST PROGRAM"), allSw == 0);
    }
}

// While another transfer holds the link (another host thread's chunk, or the
// editor's own transfer), a file is refused with its reason and the model
// keeps what it held. A chunk waits its turn without touching the model or
// the link, then loads and is sent as if it came alone; it gives up, the
// model as it was, when Close comes meanwhile or when the transfer is its
// own thread's (it could never end while the chunk waits for it). A dump
// the instrument sends unasked is waited for too.
TEST_F(FilesTest, WhileAnotherTransferRunsAFileIsRefusedAndAChunkWaitsItsTurn) {
    synth->MarkConnected(true);
    std::uint8_t edited = 0;
    const std::string data = MakeFile(2, 0, ProgAt(0, 1), &edited);
    const std::vector<std::uint8_t> before = Snapshot();
    auto loadChunk = [&] {
        std::istringstream in(data, std::ios_base::binary);
        return synth->LoadChunk(in, false, false);
    };
    auto claimElsewhere = [&] { std::thread([&] { ASSERT_TRUE(synth->ClaimTransfer()); }).join(); };

    // This thread's own transfer.
    ASSERT_TRUE(synth->ClaimTransfer());
    link->Clear();
    EXPECT_FALSE(Load(data, 0));
    EXPECT_STREQ(synth->GetLastFileError(), "Another transfer is running.");
    EXPECT_FALSE(loadChunk());
    EXPECT_STREQ(synth->GetLastFileError(), "Another transfer is running.");
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(Sends().empty());
    synth->ReleaseTransfer();

    // Another thread's transfer, then Close.
    claimElsewhere();
    EXPECT_FALSE(Load(data, 0));
    std::thread closer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        synth->CancelConnection(true);
    });
    EXPECT_FALSE(loadChunk());
    closer.join();
    synth->CancelConnection(false);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(Sends().empty());

    // Another thread's transfer that ends, then a dump the instrument sends
    // unasked (the link shows its progress): nothing of the chunk lands
    // before both are over, everything after.
    std::atomic<bool> untouched{false};
    link->progressOpen = true;
    std::thread ender([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        synth->ReleaseTransfer();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        untouched = Snapshot() == before && Sends().empty();
        link->progressOpen = false;
    });
    EXPECT_TRUE(loadChunk()) << synth->GetLastFileError();
    ender.join();
    EXPECT_TRUE(untouched) << "the chunk landed beside the other transfer or the unasked dump";
    EXPECT_EQ(Image()[ProgAt(0, 1)], edited);
    EXPECT_FALSE(Sends().empty());
    EXPECT_FALSE(synth->GetTransmitOnConnect());
    EXPECT_FALSE(synth->IsTransferring());
    synth->MarkConnected(false);
}

} // namespace
} // namespace remotetest
