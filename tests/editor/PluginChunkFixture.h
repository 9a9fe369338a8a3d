// The plug-in linked into a test with the simulated instrument on loopback
// ports, as a host saves a session's bank chunk and restores it into a
// fresh instance or a connected one: the fixture, what a chunk says about
// the state, and the state the test compares with the saved one.
#pragma once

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
#include "base/CHfcUiLock.h"
#include "datafiles/DataFileIO.h"
#include "editor/BackgroundLayer.h"
#include "editor/MainScreenControlId.h"
#include "hfc/CHfcControl.h"
#include "model/MemoryImage.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "plugin/W35807Vst.h"
#include "remote/CRemoteSynthImpl.h"
#include "vst2/AudioEffect.h"

namespace chunk_test {

using namespace MemoryImageLayout;

inline AEffect* Entry(audioMasterCallback master) {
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

inline ChunkState Decode(const std::vector<std::uint8_t>& chunk) {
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
        EXPECT_EQ(now.sound, saved_.sound)
            << "current sound " << int(now.sound.bank) << ":" << int(now.sound.number);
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
    // State B: another program and knob value than the saved session's, in
    // *state with its chunk (the chunk's bytes in *chunk when asked).
    void TakeStateB(Snapshot* state, std::vector<std::uint8_t>* chunk = nullptr) {
        host_.host.Dispatch(Effect(), effSetProgram, 0, 3);
        Effect()->setParameter(Effect(), 0, 0.8f);
        ASSERT_TRUE(WaitFor([&] { return Settled(); }));
        *state = Look(false);
        const std::vector<std::uint8_t> bytes = TakeChunk();
        state->chunk = Decode(bytes);
        ASSERT_TRUE(state->chunk.read);
        ASSERT_NE(saved_.chunk.currentProgram, state->chunk.currentProgram);
        ASSERT_NE(saved_.chunk.knobs[0], state->chunk.knobs[0]);
        if (chunk)
            *chunk = bytes;
    }
    // The middle of the page menu's button in the open editor, where a user
    // clicks for its menu.
    void FindPageMenuButton(int* x, int* y) {
        CHfcUiLock ui;
        CHfcControl* button =
            host_.Root() ? host_.Root()->FindControl(kIdPageMenuButton, 0) : nullptr;
        ASSERT_NE(button, nullptr);
        *x = (button->GetRect().left + button->GetRect().right) / 2;
        *y = (button->GetRect().top + button->GetRect().bottom) / 2;
    }
    // Cancel in the transfer's progress dialog, as a user clicks it.
    static void ClickCancel() {
        HWND dialog = FindWindowA("#32770", "DRUVE Plug-In Editor");
        EXPECT_NE(dialog, nullptr) << "no progress dialog";
        if (dialog)
            Win32Test::ClickButton(GetDlgItem(dialog, IDCANCEL));
    }
    // Everything the link had to send has reached the instrument: a mode
    // request leaves after all that was queued before it (asked again while
    // its answer comes too late behind the rest of an answer nobody waits
    // for any more). Then host idle calls until the instrument has heard
    // nothing more for two seconds, where a late stray message shows.
    void WaitUntilTheInstrumentIsQuiet() {
        ASSERT_TRUE(WaitFor([&] { return Synth()->GetRemoteMIDI()->RequestMode() == kRemoteOk; }))
            << "the link does not answer";
        std::size_t heard = host_.instrument.Received().size();
        auto quietSince = std::chrono::steady_clock::now();
        ASSERT_TRUE(WaitFor([&] {
            const std::size_t now = host_.instrument.Received().size();
            if (now != heard) {
                heard = now;
                quietSince = std::chrono::steady_clock::now();
            }
            return std::chrono::steady_clock::now() - quietSince > std::chrono::seconds(2);
        }));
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
        EXPECT_EQ(LastControlChange(74), saved_.chunk.knobs[0] & 0x7F);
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
} // namespace chunk_test
