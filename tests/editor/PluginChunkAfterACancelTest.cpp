// After the user cancels the editor's Receive All while the instrument still
// sends the program bank it was asked for, with the plug-in linked into the
// test and the simulated instrument on loopback ports: nothing begins to send
// until that answer is over, so a state the host restores meanwhile, or the
// user's own Transmit All, lands whole; the rest of the answer never lands in
// the model. One program, one CTest entry per row.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "JoinedThread.h"
#include "PluginChunkFixture.h"
#include "midi/CRemoteMIDIImpl.h"
#include "model/MemoryImageLock.h"

namespace {

using namespace MemoryImageLayout;
using chunk_test::PluginChunkTransmit;
using chunk_test::Snapshot;

// The Receive All is cancelled while the instrument, its answer streamed in
// small pieces as from a MIDI port, has stopped in the middle of the first
// program bank; then it goes on with that bank, or stays silent.
enum class Then {
    kRestoreWaitingSinceBefore, // the restore already waited for the Receive All
    kRestoreRightAfter,         // the restore comes just after the Cancel
    kRestoreLateInTheAnswer,    // ... when most of the rest has come
    kTransmitAllRightAfter,     // the user picks Transmit All just after the Cancel
    kRestoreWhileSilent         // the instrument never finishes its answer
};
struct Row {
    const char* name;
    Then then;
};

constexpr std::size_t kPiece = 128;         // bytes of the instrument's answer at a time
constexpr std::size_t kStopAt = 100000;     // in the first program bank (313065 bytes)
constexpr std::size_t kLateStopAt = 300000; // near its end
// The instrument's program A100, which its bank dump sends after the stop.
constexpr std::int32_t kMarkedProgram = 100;
constexpr std::uint8_t kMarker[4] = {'L', 'A', 'T', 'E'};

class ChunkAfterACancel : public PluginChunkTransmit, public ::testing::WithParamInterface<Row> {
protected:
    void Run(const Row& row);

    // The marked program in the model.
    std::vector<std::uint8_t> ModelMarkedProgram() {
        MemoryImageGuard lock(MemoryImageLock());
        const std::uint8_t* p = Synth()->GetProgramData(0, kMarkedProgram);
        return std::vector<std::uint8_t>(p, p + kProgramSize);
    }
    std::size_t SysExHeard() {
        std::size_t n = 0;
        for (const auto& m : host_.instrument.Received())
            n += !m.empty() && m[0] == 0xF0;
        return n;
    }
};

void ChunkAfterACancel::Run(const Row& row) {
    SCOPED_TRACE(row.name);
    // State A: the saved session. State B: another program and knob value.
    SaveSession();
    const Snapshot stateA = saved_;
    const std::vector<std::uint8_t> chunkA = savedChunk_;
    Snapshot stateB;
    ASSERT_NO_FATAL_FAILURE(TakeStateB(&stateB));
    // The instrument's marked program differs from the model's: should the
    // rest of its cancelled answer land, the model would show it.
    const std::vector<std::uint8_t> modelMarked = ModelMarkedProgram();
    {
        std::lock_guard<std::mutex> lock(host_.instrument.MemoryMutex());
        std::memcpy(host_.instrument.Memory().data() + SimulatedInstrument::kProgramOffset +
                        kMarkedProgram * kProgramSize,
                    kMarker, sizeof kMarker);
    }
    ASSERT_NE(0, std::memcmp(modelMarked.data(), kMarker, sizeof kMarker));

    W35807::CRemoteSynthImpl* synth = Synth();
    std::mutex boxesLock;
    std::vector<std::string> boxes;
    Win32Test::SetMessageBoxHook([&](HWND, const std::string& text, const std::string&, UINT) {
        std::lock_guard<std::mutex> lock(boxesLock);
        boxes.push_back(text);
        return IDOK;
    });
    std::atomic<UINT> menuItem{1012}; // Receive All; Transmit All is 1013
    Win32Test::SetMenuHook([&](const std::vector<Win32Test::MenuItemView>& items, POINT) {
        for (const Win32Test::MenuItemView& item : items)
            if (item.id == menuItem.load() && !item.grayed)
                return item.id;
        return UINT{0};
    });
    // The hooks look at this row's locals: they go with them on every way out.
    struct HookReset {
        ~HookReset() {
            Win32Test::SetMenuHook(nullptr);
            Win32Test::SetMessageBoxHook(
                [](HWND, const std::string&, const std::string&, UINT) { return IDOK; });
        }
    } hookReset;
    ASSERT_TRUE(host_.OpenEditor());
    int x = 0, y = 0;
    ASSERT_NO_FATAL_FAILURE(FindPageMenuButton(&x, &y));

    // Stopped, the answer still trickles, an input buffer of the link's a
    // second (the link hears a buffer once it is full): nothing waiting for
    // it times out while the test looks.
    host_.instrument.SetReplyPieceSize(kPiece);
    host_.instrument.SetStallTrickle(true, CRemoteMIDIImpl::kInputBufferSize);
    host_.instrument.StallReplyAt(kStopAt);
    host_.Click(x, y);
    ASSERT_TRUE(WaitFor([&] { return host_.instrument.WaitForHeldReply(0); }))
        << "the Receive All asked for no program bank";
    auto receiveAllEnded = [&] {
        ASSERT_TRUE(WaitFor([&] { return !synth->IsTransferring(); }))
            << "the Receive All did not end";
    };

    std::atomic<bool> started{false};
    std::atomic<bool> returned{false};
    std::intptr_t answer = -1;
    auto restoreA = [&] {
        started = true;
        answer =
            host_.host.Dispatch(Effect(), effSetChunk, 0, static_cast<std::intptr_t>(chunkA.size()),
                                const_cast<std::uint8_t*>(chunkA.data()));
        returned = true;
    };
    // The system-exclusive messages the instrument had heard when the
    // Cancel came: nothing more until its answer is over.
    std::atomic<std::size_t> heardAtCancel{0};
    std::atomic<std::size_t> messagesAtCancel{0};
    auto cancelled = [&] {
        heardAtCancel = SysExHeard();
        messagesAtCancel = host_.instrument.Received().size();
        ClickCancel();
    };
    // The transfer begun after the Cancel has opened its dialog, which sends
    // All Sound Off just before the transfer's first message.
    auto nextTransferBegan = [&] {
        const auto heard = host_.instrument.Received();
        for (std::size_t m = messagesAtCancel.load(); m < heard.size(); ++m)
            if (heard[m].size() == 3 && (heard[m][0] & 0xF0) == 0xB0 && heard[m][1] == 120)
                return true;
        return false;
    };
    // Then a moment for that message to arrive, were it sent; on a thread of
    // the test's own, while the host's thread is in a call.
    auto nothingSentAfterTheNextTransferBegan = [&] {
        bool began = false;
        for (int i = 0; i < 120000 && !(began = nextTransferBegan()); ++i)
            Sleep(1);
        EXPECT_TRUE(began) << "no transfer began after the Cancel";
        Sleep(500);
        EXPECT_EQ(SysExHeard(), heardAtCancel.load()) << "sent while the instrument still answered";
    };
    // Once the restore has been made, it waits for the cancelled answer: it
    // has sent nothing while the answer has not gone on, and not returned.
    auto restoreWaited = [&] {
        for (int i = 0; i < 60000 && !started.load(); ++i)
            Sleep(1);
        nothingSentAfterTheNextTransferBegan();
        EXPECT_FALSE(returned.load()) << "the restore did not wait for the answer";
    };
    // The test's own thread is joined on every way out, the held answer let
    // go first so that what the thread and the restore wait for ends.
    struct LetTheAnswerGo {
        SimulatedInstrument& instrument;
        ~LetTheAnswerGo() { instrument.ReleaseReplies(); }
    } letTheAnswerGo{host_.instrument};
    const auto release = [this] { host_.instrument.ReleaseReplies(); };
    druve_test::JoinedThread helper;

    switch (row.then) {
    case Then::kRestoreWaitingSinceBefore:
        helper = druve_test::JoinedThread(
            [&] {
                // A moment for the restore to reach its wait for the Receive
                // All (should it take longer, it waits all the same).
                for (int i = 0; i < 60000 && !started.load(); ++i)
                    Sleep(1);
                Sleep(500);
                EXPECT_FALSE(returned.load()) << "the restore did not wait for the Receive All";
                cancelled();
                restoreWaited();
                host_.instrument.ReleaseReplies();
            },
            release);
        restoreA();
        break;
    case Then::kRestoreRightAfter:
    case Then::kRestoreLateInTheAnswer:
        cancelled();
        ASSERT_NO_FATAL_FAILURE(receiveAllEnded());
        if (row.then == Then::kRestoreLateInTheAnswer) {
            host_.instrument.StallReplyAt(kLateStopAt);
            host_.instrument.ReleaseReplies();
            ASSERT_TRUE(WaitFor([&] { return host_.instrument.WaitForHeldReply(0); }))
                << "the answer did not go on";
        }
        helper = druve_test::JoinedThread(
            [&] {
                restoreWaited();
                host_.instrument.ReleaseReplies();
            },
            release);
        restoreA();
        break;
    case Then::kTransmitAllRightAfter: {
        cancelled();
        ASSERT_NO_FATAL_FAILURE(receiveAllEnded());
        menuItem = 1013;
        host_.Click(x, y);
        // The host's thread goes on with its idle calls meanwhile.
        ASSERT_TRUE(WaitFor(nextTransferBegan)) << "the Transmit All did not begin";
        const auto moment = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        ASSERT_TRUE(WaitFor([&] { return std::chrono::steady_clock::now() > moment; }));
        EXPECT_EQ(SysExHeard(), heardAtCancel.load()) << "sent while the instrument still answered";
        EXPECT_NE(FindWindowA("#32770", "DRUVE Plug-In Editor"), nullptr)
            << "the Transmit All waits without its progress dialog";
        host_.instrument.ReleaseReplies();
        break;
    }
    case Then::kRestoreWhileSilent: {
        host_.instrument.SetStallTrickle(false);
        const auto silentFrom = std::chrono::steady_clock::now();
        cancelled();
        ASSERT_NO_FATAL_FAILURE(receiveAllEnded());
        // The answer never goes on while the restore runs. Well within the
        // answer's time-out (10 s, counted from the Cancel or a later byte of
        // the answer, both after silentFrom) the restore has sent nothing;
        // once it has passed, it sends, and the silent instrument answers
        // nothing. The look counts only when it came well within that
        // time-out: on a machine so slow that it came later, there is
        // nothing to look at.
        helper = druve_test::JoinedThread([&] {
            Sleep(3000);
            const std::size_t heard = SysExHeard();
            if (std::chrono::steady_clock::now() - silentFrom < std::chrono::seconds(8)) {
                EXPECT_EQ(heard, heardAtCancel.load())
                    << "sent while the instrument still answered";
            }
        });
        restoreA();
        EXPECT_EQ(answer, 0) << "a transmit the instrument never answered succeeded";
        host_.instrument.ReleaseReplies();
        break;
    }
    }
    if (helper.joinable())
        helper.join();
    ASSERT_TRUE(WaitFor([&] { return !synth->IsTransferring(); })) << "a transfer did not end";
    host_.CloseEditor();
    WaitUntilTheInstrumentIsQuiet();
    host_.instrument.SetReplyPieceSize(0);

    // The rest of the cancelled answer never landed.
    const std::vector<std::uint8_t> marked = ModelMarkedProgram();
    EXPECT_NE(0, std::memcmp(marked.data(), kMarker, sizeof kMarker))
        << "the cancelled answer landed in the model";
    if (row.then == Then::kRestoreWhileSilent) {
        // The link answers again.
        EXPECT_EQ(synth->GetRemoteMIDI()->RequestMode(), kRemoteOk) << "the link does not answer";
        return;
    }
    if (row.then == Then::kTransmitAllRightAfter) {
        // It ended without an error, and the model went whole: the
        // instrument holds the model's mode, current program and marked
        // program (the cancelled Receive All may have changed the model
        // before its Cancel).
        {
            std::lock_guard<std::mutex> lock(boxesLock);
            for (const std::string& box : boxes)
                EXPECT_EQ(box.find("Transmit All Error"), std::string::npos) << box;
        }
        const Snapshot now = Look(true);
        ASSERT_TRUE(now.chunk.read);
        EXPECT_EQ(marked, modelMarked) << "the model's marked program";
        EXPECT_EQ(host_.instrument.Mode(), now.mode) << "the instrument's mode";
        std::lock_guard<std::mutex> memory(host_.instrument.MemoryMutex());
        const std::uint8_t* held = host_.instrument.Memory().data();
        EXPECT_TRUE(
            std::equal(marked.begin(), marked.end(),
                       held + SimulatedInstrument::kProgramOffset + kMarkedProgram * kProgramSize))
            << "the instrument's marked program";
        EXPECT_TRUE(std::equal(now.chunk.currentProgram.begin(), now.chunk.currentProgram.end(),
                               held + SimulatedInstrument::kCurrentProgramOffset))
            << "the current program's edit buffer";
    } else {
        EXPECT_EQ(answer, 1) << synth->GetLastFileError();
        saved_ = stateA;
        ExpectSaved(Look(true), "state A");
        ExpectInstrumentHoldsIt();
        EXPECT_FALSE(synth->GetTransmitOnConnect()) << "a restored state still waits";
    }
    EXPECT_EQ(synth->GetRemoteMIDI()->RequestMode(), kRemoteOk) << "the link does not answer";
}

TEST_P(ChunkAfterACancel, NothingSendsUntilTheInstrumentHasFinishedItsAnswer) {
    Run(GetParam());
}

std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    static const char* const kNames[] = {"RestoreWaitingSinceBefore", "RestoreRightAfter",
                                         "RestoreLateInTheAnswer", "TransmitAllRightAfter",
                                         "RestoreWhileSilent"};
    return kNames[static_cast<int>(info.param.then)];
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ChunkAfterACancel,
    ::testing::Values(
        Row{"a restore waiting since before the Cancel", Then::kRestoreWaitingSinceBefore},
        Row{"a restore right after the Cancel", Then::kRestoreRightAfter},
        Row{"a restore late in the rest of the answer", Then::kRestoreLateInTheAnswer},
        Row{"the user's Transmit All right after the Cancel", Then::kTransmitAllRightAfter},
        Row{"a restore while the instrument stays silent in its answer",
            Then::kRestoreWhileSilent}),
    RowName);

} // namespace
