// A saved bank chunk handed back to the plug-in linked into the test, with the
// simulated instrument on loopback ports: as a host restores a session (a
// fresh instance, switched on, then the chunk, then the connection sends it)
// and into an instance that is connected already. What the host reads (the
// chunk, the automation parameters) and what the model says (mode, current
// sound, knobs) stays the saved state during the transmit and after it, and
// the instrument ends up holding it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "EditorTestHost.h"
#include "datafiles/DataFileIO.h"
#include "model/MemoryImage.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "plugin/W35807Vst.h"
#include "remote/CRemoteSynthImpl.h"
#include "vst2/AudioEffect.h"

namespace {

using namespace MemoryImageLayout;

AEffect* Entry(audioMasterCallback master) {
    if (!master || master(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
        return nullptr;
    return CreatePlugin(master);
}

// What a bank chunk says about the state a host restores with it.
struct ChunkState {
    bool read = false;
    std::uint8_t knobs[128] = {};
    std::uint8_t mode = 0xFF;
    std::vector<std::uint8_t> currentProgram; // its edit buffer
};

ChunkState Decode(const std::vector<std::uint8_t>& chunk) {
    ChunkState out;
    std::vector<std::uint8_t> image(kSize, 0);
    DataFileTarget target;
    target.image = image.data();
    // Everything a selection may hold.
    target.selection = DataSelection{0x80, 0, 128, 0x80, 128, 0x80, 0, 128, 48, 1, 1, 64};
    ModifiedFlags flags;
    std::istringstream in(std::string(chunk.begin(), chunk.end()));
    out.read = LoadDataFile(in, 0, target, flags);
    std::memcpy(out.knobs, target.knobState, sizeof out.knobs);
    out.mode = image[kModeOffset];
    out.currentProgram.assign(image.begin() + kCurrentProgramOffset,
                              image.begin() + kCurrentProgramOffset + kProgramSize);
    return out;
}

// Everything the test compares with the saved state.
struct Snapshot {
    ChunkState chunk;
    float parameters[8] = {};
    std::uint8_t mode = 0xFF;
    SoundRef sound = kNoSoundRef;
};

// What a timer of the host's thread runs.
std::function<void()> gProbe;

LRESULT ProbeWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER && gProbe)
        gProbe();
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND ProbeWindow() {
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &ProbeWindowProc;
        wc.lpszClassName = "ChunkTransmitProbe";
        registered = RegisterClassA(&wc) != 0;
    }
    return CreateWindowExA(0, "ChunkTransmitProbe", nullptr, 0, 0, 0, 1, 1, nullptr, nullptr,
                           nullptr, nullptr);
}

// Public: a timer procedure of the host's thread looks at the state too.
class PluginChunkTransmit : public ::testing::Test {
public:
    void SetUp() override { ASSERT_TRUE(host_.Start(&Entry)); }
    void TearDown() override {
        host_.instrument.ReleaseReplies();
        host_.Stop();
    }

    AEffect* Effect() { return host_.Effect(); }
    W35807Vst* Plugin() {
        return dynamic_cast<W35807Vst*>(static_cast<AudioEffect*>(Effect()->object));
    }
    W35807::CRemoteSynthImpl* Synth() {
        return dynamic_cast<W35807::CRemoteSynthImpl*>(Plugin()->GetRemoteSynth());
    }
    bool Settled() {
        W35807::CRemoteSynthImpl* synth = Synth();
        return synth && synth->IsConnected() && !synth->IsBusy() &&
               !Plugin()->IsConnectionRunning() && !synth->GetTransmitOnConnect();
    }
    // Host idle calls until done; each round also runs check (the state
    // looked at while the plug-in works).
    bool WaitFor(const std::function<bool()>& done, const std::function<void()>& check = {}) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(240);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            if (check)
                check();
            host_.Idle();
            Sleep(5);
        }
        return true;
    }

    std::vector<std::uint8_t> TakeChunk() {
        void* data = nullptr;
        const std::intptr_t size = host_.host.Dispatch(Effect(), effGetChunk, 0, 0, &data);
        if (size <= 0 || !data)
            return {};
        return std::vector<std::uint8_t>(static_cast<std::uint8_t*>(data),
                                         static_cast<std::uint8_t*>(data) + size);
    }
    // The parameters and the model; with the chunk when asked (it takes a while).
    Snapshot Look(bool withChunk) {
        Snapshot s;
        if (withChunk)
            s.chunk = Decode(TakeChunk());
        for (int i = 0; i < 8; ++i)
            s.parameters[i] = Effect()->getParameter(Effect(), i);
        s.mode = Synth()->GetSynthMode();
        Synth()->GetCurrentSound(&s.sound);
        return s;
    }
    void ExpectSaved(const Snapshot& now, const char* when) {
        SCOPED_TRACE(when);
        for (int i = 0; i < 8; ++i)
            EXPECT_FLOAT_EQ(now.parameters[i], saved_.parameters[i]) << "parameter " << i;
        EXPECT_EQ(now.mode, saved_.mode) << "mode";
        EXPECT_EQ(now.sound, saved_.sound) << "current sound " << int(now.sound.bank) << ":"
                                           << int(now.sound.number);
        if (!now.chunk.read)
            return;
        EXPECT_EQ(now.chunk.currentProgram, saved_.chunk.currentProgram)
            << "the current program's edit buffer";
        EXPECT_EQ(0, std::memcmp(now.chunk.knobs, saved_.chunk.knobs, 128)) << "knob state";
        EXPECT_EQ(now.chunk.mode, saved_.chunk.mode) << "mode byte";
    }

    // The session to restore: a knob automated by the host and another
    // program chosen by it, in program mode, saved as the bank chunk.
    void SaveSession() {
        ASSERT_TRUE(WaitFor([&] { return Settled(); })) << "the first connection did not end";
        ASSERT_EQ(Synth()->GetSynthMode(), 2);
        // The program first: choosing a sound resets the knobs.
        host_.host.Dispatch(Effect(), effSetProgram, 0, 7);
        Effect()->setParameter(Effect(), 0, 0.197f);
        ASSERT_TRUE(WaitFor([&] { return Settled(); }));
        saved_ = Look(false);
        saved_.chunk = Decode(savedChunk_ = TakeChunk());
        ASSERT_TRUE(saved_.chunk.read);
        ASSERT_EQ(saved_.chunk.knobs[0], 0x80 | 25) << "the automated knob";
        ASSERT_EQ(saved_.chunk.mode, 2);
    }
    // The last value of a control change the instrument received; -1: none.
    int LastControlChange(std::uint8_t controller) {
        int value = -1;
        for (const auto& m : host_.instrument.Received())
            if (m.size() == 3 && (m[0] & 0xF0) == 0xB0 && m[1] == controller)
                value = m[2];
        return value;
    }
    // The instrument holds the saved state.
    void ExpectInstrumentHoldsIt() {
        EXPECT_EQ(host_.instrument.Mode(), saved_.mode) << "the instrument's mode";
        // The automated knob was sent after the data (filter cutoff, CC 74).
        EXPECT_EQ(LastControlChange(74), 25);
        std::lock_guard<std::mutex> lock(host_.instrument.MemoryMutex());
        const std::uint8_t* held =
            host_.instrument.Memory().data() + SimulatedInstrument::kCurrentProgramOffset;
        EXPECT_TRUE(std::equal(saved_.chunk.currentProgram.begin(),
                               saved_.chunk.currentProgram.end(), held))
            << "the current program's edit buffer";
    }

    // Holds the instrument's reply to the current combination's dump (which
    // the transmit sends in combination mode), looks at the state there, and
    // lets the transmit go on; the state is looked at in every round of the
    // wait too.
    void WatchTheTransmit(const char* what) {
        host_.instrument.HoldReplyTo(0x75, 0x01);
        const auto check = [&] { ExpectSaved(Look(false), what); };
        ASSERT_TRUE(WaitFor([&] { return host_.instrument.WaitForHeldReply(0); }, check))
            << "the transmit sent no current combination";
        ExpectSaved(Look(true), what);
        host_.instrument.ReleaseReplies();
        ASSERT_TRUE(WaitFor([&] { return Settled(); }, check)) << "the transmit did not end";
        ExpectSaved(Look(true), "after the transmit");
        ExpectInstrumentHoldsIt();
    }

    druve_test::EditorTestHost host_;
    Snapshot saved_;
    std::vector<std::uint8_t> savedChunk_;
};

TEST_F(PluginChunkTransmit, ARestoredSessionStandsWhileTheConnectionSendsIt) {
    SaveSession();
    // Another instance, in a host's order: switched on, then the chunk, and
    // the connection sends it.
    ASSERT_TRUE(host_.RestartWithChunk(savedChunk_, true));
    EXPECT_TRUE(Synth()->GetTransmitOnConnect());
    ExpectSaved(Look(true), "right after effSetChunk");
    WatchTheTransmit("during the connection's transmit");
}

TEST_F(PluginChunkTransmit, AChunkHandedToAConnectedInstanceStandsWhileItIsSent) {
    SaveSession();
    // The state moves on; then the host restores the saved one.
    host_.host.Dispatch(Effect(), effSetProgram, 0, 3);
    Effect()->setParameter(Effect(), 0, 0.8f);
    ASSERT_TRUE(WaitFor([&] { return Settled(); }));
    host_.instrument.HoldReplyTo(0x75, 0x01);
    // The transmit runs inside the host's call: the state is looked at from
    // a timer of the host's thread, which the transmit's own modal loop runs
    // while the held reply leaves the call waiting.
    bool checked = false;
    gProbe = [&] {
        if (checked || !host_.instrument.WaitForHeldReply(0))
            return;
        ExpectSaved(Look(true), "during the transmit");
        checked = true;
        host_.instrument.ReleaseReplies();
    };
    HWND window = ProbeWindow();
    ASSERT_NE(window, nullptr);
    SetTimer(window, 1, 20, nullptr);
    EXPECT_EQ(host_.host.Dispatch(Effect(), effSetChunk, 0,
                                  static_cast<std::intptr_t>(savedChunk_.size()),
                                  savedChunk_.data()),
              1);
    DestroyWindow(window);
    gProbe = nullptr;
    EXPECT_TRUE(checked) << "the transmit was not looked at while it ran";
    ExpectSaved(Look(true), "right after effSetChunk");
    ASSERT_TRUE(WaitFor([&] { return Settled(); }));
    ExpectSaved(Look(true), "later");
    ExpectInstrumentHoldsIt();
}

} // namespace

namespace {

// The transmit of a chunk handed in while connected shows the progress
// dialog in the host's call, and its Cancel ends the call: the model stays
// as loaded, nothing more goes to the instrument, and the knobs, which
// follow a complete transmit only, are not sent.
TEST_F(PluginChunkTransmit, CancelEndsTheTransmitOfAChunkWithTheModelAsLoaded) {
    SaveSession();
    host_.host.Dispatch(Effect(), effSetProgram, 0, 3);
    Effect()->setParameter(Effect(), 0, 0.8f);
    ASSERT_TRUE(WaitFor([&] { return Settled(); }));
    host_.instrument.HoldReplyTo(0x75, 0x01);
    std::size_t heldAt = 0;
    std::string status;
    bool shown = false;
    gProbe = [&] {
        if (heldAt != 0 || !host_.instrument.WaitForHeldReply(0))
            return;
        heldAt = host_.instrument.Received().size();
        HWND dialog = FindWindowA("#32770", "DRUVE Plug-In Editor");
        shown = dialog && IsWindowVisible(dialog);
        char text[256] = {};
        if (dialog)
            GetDlgItemTextA(dialog, 128, text, sizeof text);
        status = text;
        if (dialog)
            Win32Test::ClickButton(GetDlgItem(dialog, IDCANCEL));
        host_.instrument.ReleaseReplies();
    };
    HWND window = ProbeWindow();
    ASSERT_NE(window, nullptr);
    SetTimer(window, 1, 20, nullptr);
    // The chunk was taken by the model, not sent: the host hears that the
    // restore did not complete.
    EXPECT_EQ(host_.host.Dispatch(Effect(), effSetChunk, 0,
                                  static_cast<std::intptr_t>(savedChunk_.size()),
                                  savedChunk_.data()),
              0);
    DestroyWindow(window);
    gProbe = nullptr;
    ASSERT_NE(heldAt, 0u) << "the transmit did not reach the current combination";
    EXPECT_TRUE(shown) << "no progress dialog in view";
    EXPECT_NE(status.find("Transmitting..."), std::string::npos) << status;
    EXPECT_FALSE(Synth()->GetRemoteMIDI()->IsProgressOpen());
    ExpectSaved(Look(true), "after the Cancel");
    // After the Cancel no further data went out, and not the knobs.
    const auto received = host_.instrument.Received();
    for (std::size_t i = heldAt; i < received.size(); ++i) {
        const auto& m = received[i];
        EXPECT_FALSE(m.size() > 7 && m[0] == 0xF0 && (m[6] == 0x73 || m[6] == 0x75))
            << "a dump went out after the Cancel";
    }
    EXPECT_EQ(LastControlChange(74), 102);
}

} // namespace
