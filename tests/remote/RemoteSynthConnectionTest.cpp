// Connecting over a recording link whose port opening and device search a
// test scripts, with the blocking pauses recorded instead of slept and every
// message box answered by the test.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "RemoteSynthFixture.h"
#include "model/CSetupSectionImpl.h"
#include "win32/Win32Registry.h"

using namespace remotetest;
using druve_test::RecordedCall;

namespace {

constexpr std::int32_t kMIDIInName = static_cast<std::int32_t>(0x8000AC00u);
constexpr std::int32_t kMIDIOutName = static_cast<std::int32_t>(0x8000AD00u);
constexpr std::int32_t kAutoLocalCtrl = static_cast<std::int32_t>(0x8000A800u);
constexpr std::uint32_t kLocalControlByte = 5970;

// A link whose named ports open or not, whose search finds the instrument or
// not, and which reports the port names it "opened".
class ConnectLink : public druve_test::RecordingRemoteMIDI {
public:
    bool namedPortsOpen = true;
    bool searchFinds = true;
    std::string inputName = "Found In", outputName = "Found Out";

    bool OpenPortsEx(W35807::IRemoteMIDICallback* c, bool, std::string in,
                     std::string out) override {
        RecordBytes("OpenPortsEx", {}, std::vector<std::uint8_t>(in.begin(), in.end()));
        (void)out;
        return namedPortsOpen && Open(c);
    }
    bool SearchDevice(W35807::IRemoteMIDICallback* c, bool) override {
        Record("SearchDevice", {});
        return searchFinds && Open(c);
    }
    bool GetPortInfo(MidiDeviceDesc* output, MidiDeviceDesc* input, std::uint8_t*,
                     std::uint8_t*) override {
        if (output)
            output->name = outputName;
        if (input)
            input->name = inputName;
        return portsOpen;
    }
};

struct Box {
    std::string text, caption;
};

class ConnectionTest : public ::testing::Test {
protected:
    ScopedTestRegistry registry;
    ConnectLink* link = nullptr;
    std::unique_ptr<W35807::CRemoteSynthImpl> synth;
    RecordingSynthSink sink;
    std::vector<Box> boxes;
    std::vector<int> answers; // in order; OK once they run out
    std::vector<std::uint32_t> pauses;

    void SetUp() override {
        ASSERT_TRUE(registry.Ready());
        W35807::IRemoteSynth* made = CreateRemoteSynthWithLink(nullptr, [this] {
            link = new ConnectLink();
            link->portsOpen = false;
            return link;
        });
        ASSERT_NE(made, nullptr);
        synth.reset(static_cast<W35807::CRemoteSynthImpl*>(made));
        synth->SetBlockingPause([this](std::uint32_t ms) { pauses.push_back(ms); });
        synth->AddSink(&sink);
        Win32Test::SetMessageBoxHook(
            [this](HWND, const std::string& text, const std::string& caption, UINT) {
                boxes.push_back({text, caption});
                if (answers.empty())
                    return IDOK;
                const int answer = answers.front();
                answers.erase(answers.begin());
                return answer;
            });
        Pump();
        link->Clear();
        sink.events.clear();
    }
    void TearDown() override {
        Win32Test::SetMessageBoxHook(nullptr);
        synth->RemoveSink(&sink);
        synth.reset();
        Pump();
    }
    W35807::ISection* SetupSection() { return synth->GetSetupSection(); }
    std::uint8_t* Global() { return synth->GetMemoryImage(); }
    std::size_t Count(const std::string& name) { return link->Calls(name).size(); }
    std::size_t BoxesSaying(const std::string& start) {
        std::size_t n = 0;
        for (const Box& b : boxes)
            n += b.text.compare(0, start.size(), start) == 0;
        return n;
    }
    // The local-control values sent (control change 122).
    std::vector<int> LocalControl() {
        std::vector<int> out;
        for (const RecordedCall& c : link->Calls("SendShortAt"))
            if (c.bytes.size() == 3 && (c.bytes[0] & 0xF0) == 0xB0 && c.bytes[1] == 122)
                out.push_back(c.bytes[2]);
        return out;
    }
    static bool RegistryHas(const char* name) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, CSetupSectionImpl::kRegistryKey, 0, KEY_READ, &key) !=
            ERROR_SUCCESS)
            return false;
        char value[256] = {};
        DWORD size = sizeof value, type = 0;
        const bool has = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value),
                                          &size) == ERROR_SUCCESS;
        RegCloseKey(key);
        return has;
    }
};

TEST_F(ConnectionTest, AnEmptyInputNameSearchesAtOnceWithoutTheQuestion) {
    SetupSection()->SetValueText(kMIDIOutName, "Some Out");
    ASSERT_TRUE(synth->Connection(true, false));
    EXPECT_EQ(Count("OpenPortsEx"), 0u);
    EXPECT_EQ(Count("SearchDevice"), 1u);
    EXPECT_EQ(BoxesSaying("DRUVE Hardware not found."), 0u);
    EXPECT_TRUE(synth->IsConnected());
}

TEST_F(ConnectionTest, FoundPortNamesAreWrittenBackAndUnchangedOnesAreNotSaved) {
    SetupSection()->SetValueText(kMIDIInName, "Old In");
    SetupSection()->SetValueText(kMIDIOutName, "Found Out");
    link->namedPortsOpen = false;
    ASSERT_TRUE(synth->Connection(false, false));
    EXPECT_EQ(BoxesSaying("DRUVE Hardware not found.\nRescan all the MIDI devices?"), 1u);
    EXPECT_EQ(boxes.front().caption, "DRUVE Plug-In Editor");
    EXPECT_EQ(Count("SearchDevice"), 1u);
    EXPECT_EQ(SetupSection()->GetValueText(kMIDIInName), "Found In");
    EXPECT_EQ(SetupSection()->GetValueText(kMIDIOutName), "Found Out");
    EXPECT_TRUE(RegistryHas("MIDIInName"));
    EXPECT_FALSE(RegistryHas("MIDIOutName"));
}

TEST_F(ConnectionTest, CancellingTheRescanOrFindingNothingEndsTheAttempt) {
    for (bool cancel : {true, false}) {
        link->Clear();
        sink.events.clear();
        SetupSection()->SetValueText(kMIDIInName, "Gone In");
        link->namedPortsOpen = false;
        link->searchFinds = false;
        answers = {cancel ? IDCANCEL : IDOK};
        EXPECT_FALSE(synth->Connection(true, true));
        EXPECT_EQ(Count("SearchDevice"), cancel ? 0u : 1u);
        EXPECT_FALSE(synth->IsConnected());
        EXPECT_EQ(sink.Codes(4), (std::vector<SinkEvent>{{4, 0, 1}}));
        EXPECT_EQ(Count("BeginTransfer"), Count("EndTransfer"));
        EXPECT_EQ(Count("SendModeChange"), 0u);
    }
}

TEST_F(ConnectionTest, WithoutSynchronizingItStillSweepsTheModesAndReports) {
    synth->GetMemoryImage()[MemoryImageLayout::kCurrentStateOffset + 32] = 0;
    synth->GetMemoryImage()[MemoryImageLayout::kCurrentStateOffset + 17] = 0;
    ASSERT_TRUE(synth->Connection(true, false));
    EXPECT_EQ(pauses,
              (std::vector<std::uint32_t>{100, 1000, 100, 200, 500, 200, 100, 200, 300, 200}));
    std::vector<std::int64_t> modes;
    for (const RecordedCall& c : link->Calls("SendModeChange"))
        modes.push_back(c.args[0]);
    // The connection fills the image afresh: its mode byte is program mode.
    EXPECT_EQ(modes, (std::vector<std::int64_t>{4, 2, 0, 8, 2}));
    EXPECT_EQ(Count("RequestGlobalDump"), 1u);
    EXPECT_EQ(link->Calls("SendParameterChange")[0].args, (std::vector<std::int64_t>{8, 0, 0}));
    EXPECT_GE(Count("GetVersion"), 1u);
    EXPECT_FALSE(synth->IsBusy());
    EXPECT_FALSE(synth->IsConnecting());
    EXPECT_EQ(sink.Codes(4).back(), (SinkEvent{4, 1, 1}));
    EXPECT_EQ(Count("BeginTransfer"), Count("EndTransfer"));
    // The driver note (no maker's driver here) is shown and the connection goes on.
    EXPECT_EQ(BoxesSaying("The PELK USB-MIDI Driver is not installed"), 1u);

    // A second call only reports again.
    link->Clear();
    sink.events.clear();
    EXPECT_TRUE(synth->Connection(true, false));
    EXPECT_TRUE(link->Calls().empty());
    EXPECT_EQ(sink.Codes(4), (std::vector<SinkEvent>{{4, 1, 1}}));
}

TEST_F(ConnectionTest, LocalControlAtConnectAndItsInverseAtDisconnect) {
    // The fresh image's local-control bit is what the connection reads, so
    // it is set after the refill: on the transmit path, which keeps the image.
    struct Case {
        bool standalone;
        bool localOn;
        bool autoLocal;
        std::vector<int> atConnect, atDisconnect;
    } cases[] = {
        {true, false, false, {127}, {0}}, {true, true, true, {}, {}},
        {false, true, true, {0}, {127}},  {false, true, false, {}, {}},
        {false, false, true, {}, {}},
    };
    for (const Case& c : cases) {
        link->Clear();
        synth->SetTransmitOnConnect(true);
        std::uint8_t& bit = Global()[kLocalControlByte];
        bit = static_cast<std::uint8_t>(c.localOn ? (bit | 1) : (bit & ~1));
        SetupSection()->SetValue(kAutoLocalCtrl, c.autoLocal ? 1 : 0);
        ASSERT_TRUE(synth->Connection(c.standalone, false));
        EXPECT_EQ(LocalControl(), c.atConnect) << c.standalone << c.localOn << c.autoLocal;
        link->Clear();
        synth->Disconnect();
        EXPECT_EQ(LocalControl(), c.atDisconnect) << c.standalone << c.localOn << c.autoLocal;
        EXPECT_EQ(Count("Close"), 1u);
        EXPECT_FALSE(synth->IsConnected());
    }
}

TEST_F(ConnectionTest, AFailedReceiveAsksToRetryUntilTheUserStops) {
    answers = {IDOK, IDOK, IDOK, IDCANCEL}; // the driver note, two retries, then stop
    link->results["RequestGlobalDump"] = kRemoteTimeOut;
    ASSERT_TRUE(synth->Connection(true, true));
    const std::string retry = "If you lose data syncronization with the DRUVE when \n";
    EXPECT_EQ(BoxesSaying(retry), 3u);
    for (const Box& b : boxes)
        if (b.text.compare(0, retry.size(), retry) == 0) {
            EXPECT_EQ(b.text.size(), 531u);
            EXPECT_NE(b.text.find("\"Receive \nAll\" function in the Editor's \"Utility\" menu"),
                      std::string::npos);
            EXPECT_EQ(b.caption, "DRUVE Editor");
        }
    EXPECT_TRUE(synth->IsConnected());

    // A cancelled progress dialog ends it without a question.
    synth->Disconnect();
    boxes.clear();
    link->cancelled = true;
    ASSERT_TRUE(synth->Connection(true, true));
    EXPECT_EQ(BoxesSaying(retry), 0u);
}

TEST_F(ConnectionTest, ARetryContinuesWhereTheReceiveFailed) {
    bool failed = false;
    link->script = [&failed](const RecordedCall& c, RemoteResult& r) {
        if (c.name != "RequestCombiDump" || c.args[0] != 1 || failed)
            return false;
        failed = true;
        r = kRemoteTimeOut;
        return true;
    };
    ASSERT_TRUE(synth->Connection(true, true));
    EXPECT_EQ(BoxesSaying("If you lose data"), 1u);
    // Program banks once; combination bank B twice (failed, then again); U once.
    EXPECT_EQ(Count("RequestProgramDump"), 5u);
    std::vector<std::int64_t> combiBanks;
    for (const RecordedCall& c : link->Calls("RequestCombiDump"))
        combiBanks.push_back(c.args[0]);
    EXPECT_EQ(combiBanks, (std::vector<std::int64_t>{0, 1, 1, 2}));
    EXPECT_EQ(Count("BeginTransfer"), Count("EndTransfer"));
}

TEST_F(ConnectionTest, TransmitOnConnectPutsTheKeptStateBackAndIsConsumed) {
    synth->SetTransmitOnConnect(true);
    std::uint8_t* state = synth->GetMemoryImage() + MemoryImageLayout::kCurrentStateOffset;
    state[17] = 42;
    ASSERT_TRUE(synth->Connection(false, true));
    EXPECT_FALSE(synth->GetTransmitOnConnect());
    // The kept copy (zero: nothing was loaded) replaced the first 32 bytes.
    EXPECT_EQ(state[17], 0);
    EXPECT_EQ(BoxesSaying("If you lose data"), 0u);
    // The transmit went out, and nothing was requested.
    EXPECT_EQ(Count("SendGlobalDump"), 1u);
    EXPECT_EQ(Count("RequestProgramDump"), 0u);
}

TEST_F(ConnectionTest, TheRefillTellsThePagesAndIsSkippedWhenDataIsPending) {
    std::memcpy(synth->GetMemoryImage() + MemoryImageLayout::kProgramBanksOffset, "Edited", 6);
    ASSERT_TRUE(synth->Connection(true, false));
    EXPECT_EQ(std::memcmp(synth->GetMemoryImage() + MemoryImageLayout::kProgramBanksOffset,
                          "InitProg", 8),
              0);
    EXPECT_NE(std::find(sink.events.begin(), sink.events.end(), SinkEvent{9, 2, 255, 255}),
              sink.events.end());

    synth->Disconnect();
    synth->SetTransmitOnConnect(true);
    std::memcpy(synth->GetMemoryImage() + MemoryImageLayout::kProgramBanksOffset, "Edited", 6);
    ASSERT_TRUE(synth->Connection(true, false));
    EXPECT_EQ(
        std::memcmp(synth->GetMemoryImage() + MemoryImageLayout::kProgramBanksOffset, "Edited", 6),
        0);
}

} // namespace

namespace {

// While a loaded state waits for the connection that sends it, the model is
// the source: the instrument's mode reports and its global dump are not
// applied, while the editor's own mode changes are; once the state is sent
// (the flag cleared) the reports count again.
TEST_F(ConnectionTest, ALoadedStateWaitingToBeSentIsNotOverwrittenByTheInstrumentsReports) {
    using namespace MemoryImageLayout;
    const std::vector<std::uint8_t> global(kGlobalSize, 0x55);
    std::uint8_t* image = synth->GetMemoryImage();
    synth->SetTransmitOnConnect(true);
    synth->SetSynthMode(0);
    EXPECT_EQ(synth->GetSynthMode(), 0) << "the editor's own change";
    synth->OnModeChange(link, 4);
    EXPECT_EQ(synth->GetSynthMode(), 0) << "a report";
    synth->OnGlobalDump(link, global.data(), kGlobalSize);
    EXPECT_NE(image[kGlobalOffset + 100], 0x55);

    synth->SetTransmitOnConnect(false);
    synth->OnModeChange(link, 4);
    EXPECT_EQ(synth->GetSynthMode(), 4);
    synth->OnGlobalDump(link, global.data(), kGlobalSize);
    EXPECT_EQ(image[kGlobalOffset + 100], 0x55);
}

// A connection started on a thread whose own transfer holds the link (a task
// that a command's modal loop runs) cannot wait for that transfer to end: it
// returns unconnected at once and says so. Once the transfer has ended, the
// connection goes through.
TEST_F(ConnectionTest, AConnectionInsideThisThreadsOwnTransferReturnsUnconnected) {
    ASSERT_TRUE(synth->ClaimTransfer());
    EXPECT_FALSE(synth->Connection(true, false));
    EXPECT_FALSE(synth->IsConnected());
    EXPECT_EQ(Count("OpenPortsEx") + Count("SearchDevice"), 0u);
    EXPECT_EQ(sink.Codes(4), (std::vector<SinkEvent>{{4, 0, 0}}));
    synth->ReleaseTransfer();

    EXPECT_TRUE(synth->Connection(true, false));
    EXPECT_TRUE(synth->IsConnected());
}

} // namespace
