// A state the host restores while another transfer runs, with the plug-in
// linked into the test and the simulated instrument on loopback ports: the
// restore waits its turn and then stands whole in the model, in the chunk the
// host saves next and on the instrument. One program, one CTest entry per row.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "JoinedThread.h"
#include "PluginChunkFixture.h"

namespace {

using namespace MemoryImageLayout;
using chunk_test::PluginChunkTransmit;

// One transfer at a time writes the model, and a state the host restores is
// one of them: a chunk restored while another transfer runs waits its turn
// on its own thread, then lands whole, as if it came alone. The other
// transfer is the editor's Receive All or Transmit All, picked from the page
// menu (they run on the editor's own thread), or the transmit of another
// chunk on another host thread; the instrument holds back one answer of it
// while the restore comes. The two states differ in their current program
// (and so its data) and their knob. Once everything has settled, the model,
// the chunk the host saves next and the instrument all hold the state of the
// last restore that answered 1.
enum class Other {
    kEditorReceiveAll,
    kEditorTransmitAll,
    kChunkOnAWorker,
    kChunkOnTheUiThread,
    kChunkAtTheSameMoment
};
struct Row {
    const char* name;
    Other other;
    bool cancel; // Cancel in the other transfer's dialog while the restore waits
};

using chunk_test::Snapshot;

class ChunkBesideATransfer : public PluginChunkTransmit, public ::testing::WithParamInterface<Row> {
protected:
    void Run(const Row& row);
};

void ChunkBesideATransfer::Run(const Row& row) {
    SCOPED_TRACE(row.name);
    // State A: the saved session. State B: another program and knob value.
    SaveSession();
    const Snapshot stateA = saved_;
    const std::vector<std::uint8_t> chunkA = savedChunk_;
    Snapshot stateB;
    std::vector<std::uint8_t> chunkB;
    ASSERT_NO_FATAL_FAILURE(TakeStateB(&stateB, &chunkB));

    W35807::CRemoteSynthImpl* synth = Synth();
    std::mutex boxesLock;
    std::vector<std::string> boxes;
    Win32Test::SetMessageBoxHook([&](HWND, const std::string& text, const std::string&, UINT) {
        std::lock_guard<std::mutex> lock(boxesLock);
        boxes.push_back(text);
        return IDOK;
    });
    const bool editor =
        row.other == Other::kEditorReceiveAll || row.other == Other::kEditorTransmitAll;
    const UINT menuItem = row.other == Other::kEditorReceiveAll ? 1012 : 1013;
    Win32Test::SetMenuHook([menuItem](const std::vector<Win32Test::MenuItemView>& items, POINT) {
        for (const Win32Test::MenuItemView& item : items)
            if (item.id == menuItem && !item.grayed)
                return item.id;
        return UINT{0};
    });
    int x = 0, y = 0;
    if (editor) {
        ASSERT_TRUE(host_.OpenEditor());
        ASSERT_NO_FATAL_FAILURE(FindPageMenuButton(&x, &y));
    }
    // The editor's transfers restore A over B; two chunks are A (the one
    // that runs first) and B (the one restored while it runs).
    const bool twoChunks = !editor;
    if (row.other == Other::kEditorReceiveAll)
        host_.instrument.HoldReplyTo(0x72, 0x03); // the global dump request, its first
    else if (row.other != Other::kChunkAtTheSameMoment)
        host_.instrument.HoldReplyTo(0x75, 0x01); // the current combination's dump

    // The order in which the calls returned, and what they answered.
    std::atomic<int> returns{0};
    struct Call {
        std::atomic<bool> started{false};
        std::intptr_t answer = -1;
        std::atomic<int> returnedAs{0};
    };
    Call callA, callB;
    auto restore = [&](const std::vector<std::uint8_t>& chunk, Call& call) {
        call.started = true;
        call.answer =
            host_.host.Dispatch(Effect(), effSetChunk, 0, static_cast<std::intptr_t>(chunk.size()),
                                const_cast<std::uint8_t*>(chunk.data()));
        call.returnedAs = ++returns;
    };
    // Once the other transfer waits for its held answer and the restore has
    // been made: a moment for the restore to reach its wait (should it take
    // longer, it waits all the same), then Cancel is clicked or the answer
    // goes. The restore cannot have returned before: the other transfer has
    // not ended.
    auto letGo = [&](Call& waiting) {
        for (int i = 0; i < 60000 && !waiting.started.load(); ++i)
            Sleep(1);
        Sleep(500);
        EXPECT_EQ(waiting.returnedAs.load(), 0)
            << "the restore did not wait for the other transfer";
        if (row.cancel)
            ClickCancel();
        host_.instrument.ReleaseReplies();
    };
    // Every thread is joined on every way out: the helper (which may start
    // the worker) first, then the worker, the held answer let go before.
    const auto release = [this] { host_.instrument.ReleaseReplies(); };
    // Lives as long as the worker that waits for it.
    std::atomic<bool> go{false};
    druve_test::JoinedThread worker;
    druve_test::JoinedThread helper;
    switch (row.other) {
    case Other::kEditorReceiveAll:
    case Other::kEditorTransmitAll:
        host_.Click(x, y);
        ASSERT_TRUE(WaitFor([&] { return host_.instrument.WaitForHeldReply(0); }))
            << "the editor's transfer did not start";
        helper = druve_test::JoinedThread([&] { letGo(callA); });
        restore(chunkA, callA);
        break;
    case Other::kChunkOnAWorker:
        worker = druve_test::JoinedThread([&] { restore(chunkA, callA); }, release);
        ASSERT_TRUE(WaitFor([&] { return host_.instrument.WaitForHeldReply(0); }))
            << "the worker's chunk was not sent";
        helper = druve_test::JoinedThread([&] { letGo(callB); });
        restore(chunkB, callB);
        break;
    case Other::kChunkOnTheUiThread:
        helper = druve_test::JoinedThread([&] {
            EXPECT_TRUE(host_.instrument.WaitForHeldReply(120000))
                << "the host thread's chunk was not sent";
            worker = druve_test::JoinedThread([&] { restore(chunkB, callB); }, release);
            letGo(callB);
        });
        restore(chunkA, callA);
        break;
    case Other::kChunkAtTheSameMoment: {
        worker = druve_test::JoinedThread(
            [&] {
                while (!go.load())
                    Sleep(0);
                restore(chunkB, callB);
            },
            release);
        go = true;
        restore(chunkA, callA);
        break;
    }
    }
    if (helper.joinable())
        helper.join();
    if (worker.joinable())
        worker.join();
    ASSERT_TRUE(WaitFor([&] { return !synth->IsTransferring(); })) << "a transfer did not end";
    Win32Test::SetMenuHook(nullptr);
    Win32Test::SetMessageBoxHook(
        [](HWND, const std::string&, const std::string&, UINT) { return IDOK; });
    if (editor)
        host_.CloseEditor();
    WaitUntilTheInstrumentIsQuiet();

    // Every call answered 1; the state of the one that answered last stands.
    EXPECT_EQ(callA.answer, 1) << synth->GetLastFileError();
    if (twoChunks) {
        EXPECT_EQ(callB.answer, 1);
    }
    const bool lastIsB = twoChunks && callB.returnedAs > callA.returnedAs;
    if (twoChunks && row.other != Other::kChunkAtTheSameMoment) {
        EXPECT_TRUE(lastIsB) << "the chunk restored during the other one's transmit did not "
                                "wait for it";
    }
    saved_ = lastIsB ? stateB : stateA;
    ExpectSaved(Look(true), lastIsB ? "state B" : "state A");
    ExpectInstrumentHoldsIt();
    EXPECT_FALSE(synth->GetTransmitOnConnect()) << "a restored state still waits";
    EXPECT_EQ(synth->GetRemoteMIDI()->RequestMode(), kRemoteOk) << "the link does not answer";
    if (editor) {
        std::lock_guard<std::mutex> lock(boxesLock);
        EXPECT_FALSE(boxes.empty()) << "the editor's transfer asked nothing";
    }
}

TEST_P(ChunkBesideATransfer, TheRestoredStateStandsWholeOnceTheOtherTransferEnds) {
    Run(GetParam());
}

std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    static const char* const kNames[] = {"EditorReceiveAll", "EditorTransmitAll", "ChunkOnAWorker",
                                         "ChunkOnTheUiThread", "ChunkAtTheSameMoment"};
    return std::string(kNames[static_cast<int>(info.param.other)]) +
           (info.param.cancel ? "Cancelled" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ChunkBesideATransfer,
    ::testing::Values(
        Row{"the editor's Receive All", Other::kEditorReceiveAll, false},
        Row{"the editor's Transmit All", Other::kEditorTransmitAll, false},
        Row{"a host worker's chunk, the UI thread's after it", Other::kChunkOnAWorker, false},
        Row{"the UI thread's chunk, a host worker's after it", Other::kChunkOnTheUiThread, false},
        Row{"two host threads at the same moment", Other::kChunkAtTheSameMoment, false},
        Row{"the editor's Receive All, cancelled", Other::kEditorReceiveAll, true}),
    RowName);

} // namespace
