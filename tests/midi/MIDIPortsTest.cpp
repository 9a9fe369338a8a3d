// The port objects over the multimedia MIDI layer, run on loopback devices.
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "midi/MIDIIO_MM.h"
#include "winmm/WinMMLoopback.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Collects what a loopback output device receives.
struct Sink {
    std::mutex mutex;
    std::condition_variable cv;
    std::vector<Bytes> pieces;
    void operator()(const BYTE* d, std::size_t n) {
        std::lock_guard<std::mutex> lock(mutex);
        pieces.emplace_back(d, d + n);
        cv.notify_all();
    }
    // The waits end when the event comes; the bound only keeps a lost event
    // from hanging the run.
    bool WaitFor(std::size_t count, int ms = 60000) {
        std::unique_lock<std::mutex> lock(mutex);
        return cv.wait_for(lock, std::chrono::milliseconds(ms),
                           [&] { return pieces.size() >= count; });
    }
    std::vector<Bytes> Pieces() {
        std::lock_guard<std::mutex> lock(mutex);
        return pieces;
    }
};

// An input receiver that gives every buffer straight back and keeps what arrived.
struct Receiver : IMIDIInCallback {
    std::mutex mutex;
    std::condition_variable cv;
    std::vector<Bytes> shorts;
    Bytes longData;
    int longCalls = 0;
    int buffersDone = 0;
    bool giveBack = true;
    void OnShortMessage(IMIDIIn*, std::int64_t, const std::uint8_t* b, std::uint32_t n) override {
        std::lock_guard<std::mutex> lock(mutex);
        shorts.emplace_back(b, b + n);
        cv.notify_all();
    }
    void OnLongMessage(IMIDIIn*, std::int64_t, const std::uint8_t* d, std::uint32_t n) override {
        std::lock_guard<std::mutex> lock(mutex);
        longData.insert(longData.end(), d, d + n);
        ++longCalls;
        cv.notify_all();
    }
    void OnBufferDone(IMIDIIn*, HMIDIIN handle, MIDIHDR* header) override {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++buffersDone;
        }
        if (giveBack)
            midiInAddBuffer(handle, header, sizeof(MIDIHDR));
    }
    template <typename Pred> bool WaitUntil(Pred pred, int ms = 60000) {
        std::unique_lock<std::mutex> lock(mutex);
        return cv.wait_for(lock, std::chrono::milliseconds(ms), pred);
    }
};

class MIDIPorts : public ::testing::Test {
protected:
    void SetUp() override { WinMMLoopback::SetSystemPortsEnabled(false); }
    void TearDown() override { WinMMLoopback::RemoveAll(); }

    static MidiDeviceDesc Find(const std::vector<MidiDeviceDesc>& list, const std::string& name) {
        for (const auto& d : list)
            if (d.name == name)
                return d;
        return {};
    }
};

TEST_F(MIDIPorts, EnumerationListsEveryDeviceByNameAndIndex) {
    WinMMLoopback::CreateInput("In A");
    WinMMLoopback::CreateInput("In B");
    Sink sink;
    WinMMLoopback::CreateOutput("Out A", std::ref(sink));
    std::unique_ptr<IMIDIIn> in(CreateMIDIInMM());
    std::unique_ptr<IMIDIOut> out(CreateMIDIOutMM());
    std::vector<MidiDeviceDesc> inputs{MidiDeviceDesc{}}, outputs;
    in->Enumerate(inputs);
    out->Enumerate(outputs);
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[1].kind, 1);
    EXPECT_EQ(inputs[1].name, "In B");
    EXPECT_EQ(inputs[1].ids, std::vector<std::uint32_t>{1});
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0].name, "Out A");
}

// The instrument's own ports (the maker's name in the client, card or port
// name) report the maker's driver ids; every other port reports none.
TEST_F(MIDIPorts, TheInstrumentsPortsReportTheMakersDriverIds) {
    struct Case {
        const char* name;
        bool instrument;
    };
    const Case cases[] = {{"PELK Simulated Tx:out", true},
                          {"USB-MIDI PELK MIDI 1 20:0", true},
                          {"pelk", true},
                          {"Instrument Out", false},
                          {"PELKA Synth", false},
                          {"", false}};
    Sink sink;
    for (const Case& c : cases) {
        WinMMLoopback::CreateInput(c.name);
        WinMMLoopback::CreateOutput(c.name, std::ref(sink));
    }
    for (UINT i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        MIDIINCAPSA in{};
        MIDIOUTCAPSA out{};
        ASSERT_EQ(midiInGetDevCapsA(i, &in, sizeof in), MMSYSERR_NOERROR);
        ASSERT_EQ(midiOutGetDevCapsA(i, &out, sizeof out), MMSYSERR_NOERROR);
        EXPECT_STREQ(in.szPname, cases[i].name);
        if (cases[i].instrument) {
            EXPECT_EQ(in.wMid, 55);
            EXPECT_EQ(in.wPid, 5);
            EXPECT_EQ(out.wMid, 55);
            EXPECT_EQ(out.wPid, 6);
        } else {
            EXPECT_EQ(in.wMid, 0xFF);
            EXPECT_EQ(out.wMid, 0xFF);
        }
    }
}

TEST_F(MIDIPorts, ADescriptionThatNoLongerMatchesDoesNotOpen) {
    int a = WinMMLoopback::CreateInput("In A");
    WinMMLoopback::CreateInput("In B");
    Sink sink;
    int outToken = WinMMLoopback::CreateOutput("Out A", std::ref(sink));
    // The receiver outlives the ports, whose threads may still hand back a buffer.
    Receiver r;
    std::unique_ptr<IMIDIIn> in(CreateMIDIInMM());
    std::unique_ptr<IMIDIOut> out(CreateMIDIOutMM());
    std::vector<MidiDeviceDesc> inputs, outputs;
    in->Enumerate(inputs);
    out->Enumerate(outputs);

    // Unplugged: index 0 is now "In B".
    WinMMLoopback::Remove(a);
    EXPECT_FALSE(in->Open(&inputs[0], &r, 4, 64));
    EXPECT_FALSE(in->IsOpen());
    // A new product name.
    WinMMLoopback::Rename(outToken, "Out A v2");
    EXPECT_FALSE(out->Open(&outputs[0], 4, 64));
    // Fresh descriptions open; none and no ids do not.
    in->Enumerate(inputs);
    out->Enumerate(outputs);
    EXPECT_TRUE(in->Open(&inputs[0], &r, 4, 64));
    EXPECT_TRUE(out->Open(&outputs[0], 4, 64));
    MidiDeviceDesc noIds = outputs[0];
    noIds.ids.clear();
    EXPECT_FALSE(out->Open(&noIds, 4, 64));
    EXPECT_FALSE(out->Open(nullptr, 4, 64));
}

TEST_F(MIDIPorts, LongMessagesUpToTheBufferSize) {
    Sink sink;
    WinMMLoopback::CreateOutput("Out", std::ref(sink));
    std::unique_ptr<IMIDIOut> out(CreateMIDIOutMM());
    std::vector<MidiDeviceDesc> outputs;
    out->Enumerate(outputs);
    ASSERT_TRUE(out->Open(&outputs[0], 4, 1024));

    Bytes exact(1024, 0x11), over(1025, 0x22);
    EXPECT_TRUE(out->SendLong(exact.data(), 1024, 1000));
    EXPECT_FALSE(out->SendLong(over.data(), 1025, 1000));
    const std::uint8_t noteOn[3] = {0x91, 60, 100};
    EXPECT_TRUE(out->SendShort(noteOn, 3));
    ASSERT_TRUE(sink.WaitFor(2));
    auto pieces = sink.Pieces();
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], exact);
    EXPECT_EQ(pieces[1], (Bytes{0x91, 60, 100}));

    out->Close();
    EXPECT_FALSE(out->IsOpen());
    EXPECT_FALSE(out->SendLong(exact.data(), 10, 1000));
    EXPECT_FALSE(out->SendShort(noteOn, 3));
    out->Close(); // harmless twice
}

TEST_F(MIDIPorts, ATimedOutBufferIsNotReusedWhileTheDriverHoldsIt) {
    Sink sink;
    int token = WinMMLoopback::CreateOutput("Slow", std::ref(sink));
    WinMMLoopback::SetByteRate(token, 10000); // 100 bytes: 10 ms on the wire
    std::unique_ptr<MIDIIO_MM::CMIDIOutMM> out(new MIDIIO_MM::CMIDIOutMM());
    std::vector<MidiDeviceDesc> outputs;
    out->Enumerate(outputs);
    ASSERT_TRUE(out->Open(&outputs[0], 2, 1024));

    Bytes message(300, 0x33);                            // 30 ms on the wire
    EXPECT_FALSE(out->SendLong(message.data(), 300, 1)); // gives up long before the driver is done
    out->Pool().Lock();
    EXPECT_EQ(out->Pool().FreeCount(), 1u); // the abandoned buffer is still the driver's
    out->Pool().Unlock();
    // A send right after uses the other buffer and is not fooled by the first one's completion.
    Bytes second(100, 0x44);
    EXPECT_TRUE(out->SendLong(second.data(), 100, 2000));
    ASSERT_TRUE(sink.WaitFor(2));
    EXPECT_EQ(sink.Pieces()[0], message);
    EXPECT_EQ(sink.Pieces()[1], second);
    out->Pool().Lock();
    EXPECT_EQ(out->Pool().FreeCount(), 2u); // the first came back when the driver finished it
    EXPECT_EQ(out->Pool().InUseCount(), 0u);
    out->Pool().Unlock();
}

TEST_F(MIDIPorts, InputReassemblesSystemExclusiveAcrossPiecesAndBuffers) {
    int token = WinMMLoopback::CreateInput("In");
    // The receiver outlives the port, whose thread may still hand back a buffer.
    Receiver r;
    std::unique_ptr<IMIDIIn> in(CreateMIDIInMM());
    std::vector<MidiDeviceDesc> inputs;
    in->Enumerate(inputs);
    ASSERT_TRUE(in->Open(&inputs[0], &r, 4, 64));

    Bytes sysex{0xF0};
    for (int i = 0; i < 1000; ++i)
        sysex.push_back(static_cast<std::uint8_t>(i & 0x7F));
    sysex.push_back(0xF7);
    // Short messages around it, one with running status and a clock byte inside the system
    // exclusive.
    const Bytes before = {0x90, 60, 100, 62, 101};
    ASSERT_TRUE(WinMMLoopback::Inject(token, before.data(), before.size()));
    for (std::size_t at = 0; at < sysex.size(); at += 37) {
        std::size_t n = std::min<std::size_t>(37, sysex.size() - at);
        ASSERT_TRUE(WinMMLoopback::Inject(token, sysex.data() + at, n));
        if (at == 370) {
            const std::uint8_t clock = 0xF8;
            WinMMLoopback::Inject(token, &clock, 1);
        }
    }
    ASSERT_TRUE(
        r.WaitUntil([&] { return r.longData.size() >= sysex.size() && r.shorts.size() >= 3; }));
    std::lock_guard<std::mutex> lock(r.mutex);
    EXPECT_EQ(r.longData, sysex);
    EXPECT_GT(r.longCalls, 4); // 1002 bytes through 64-byte buffers, each given back
    ASSERT_EQ(r.shorts.size(), 3u);
    EXPECT_EQ(r.shorts[0], (Bytes{0x90, 60, 100}));
    EXPECT_EQ(r.shorts[1], (Bytes{0x90, 62, 101}));
    EXPECT_EQ(r.shorts[2], (Bytes{0xF8}));
}

TEST_F(MIDIPorts, AnEmptyBufferIsGivenBackWithoutData) {
    WinMMLoopback::CreateInput("In");
    // The receiver outlives the port, whose thread may still hand back a buffer.
    Receiver r;
    MIDIIO_MM::CMIDIInMM in;
    r.giveBack = false;
    std::vector<MidiDeviceDesc> inputs;
    in.Enumerate(inputs);
    ASSERT_TRUE(in.Open(&inputs[0], &r, 4, 64));
    MIDIHDR header{};
    char data[8];
    header.lpData = data;
    header.dwBufferLength = sizeof data;
    header.dwBytesRecorded = 0;
    in.OnMidiInMessage(MIM_LONGDATA, reinterpret_cast<DWORD_PTR>(&header), 0);
    EXPECT_EQ(r.longCalls, 0);
    EXPECT_EQ(r.buffersDone, 1);
    // Status bytes that begin no short message are dropped.
    in.OnMidiInMessage(MIM_DATA, 0xF4, 0);
    EXPECT_TRUE(r.shorts.empty());
}

TEST_F(MIDIPorts, ClosingWhileTheInstrumentSendsKeepsEveryBuffer) {
    int token = WinMMLoopback::CreateInput("In");
    // The receiver outlives the port, whose thread may still hand back a buffer.
    Receiver r;
    MIDIIO_MM::CMIDIInMM in;
    std::vector<MidiDeviceDesc> inputs;
    in.Enumerate(inputs);
    ASSERT_TRUE(in.Open(&inputs[0], &r, 8, 32));
    std::atomic<bool> stop{false};
    std::thread sender([&] {
        Bytes chunk(100, 0x01);
        chunk[0] = 0xF0;
        while (!stop)
            WinMMLoopback::Inject(token, chunk.data(), chunk.size());
    });
    ASSERT_TRUE(r.WaitUntil([&] { return r.buffersDone > 20; }));
    in.Close();
    // Every buffer is back in the pool and none went to the driver again.
    EXPECT_FALSE(in.IsOpen());
    stop = true;
    sender.join();
    int doneAfterClose;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        doneAfterClose = r.buffersDone;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::lock_guard<std::mutex> lock(r.mutex);
    EXPECT_EQ(r.buffersDone, doneAfterClose);
}

TEST_F(MIDIPorts, TimerResolutionIsRaisedWhilePortObjectsExist) {
    const int before = MIDIIO_MM::LivePortObjects();
    for (int round = 0; round < 3; ++round) {
        std::unique_ptr<IMIDIIn> in(CreateMIDIInMM());
        std::unique_ptr<IMIDIOut> out(CreateMIDIOutMM());
        EXPECT_EQ(MIDIIO_MM::LivePortObjects(), before + 2);
        EXPECT_GT(MIDIIO_MM::RaisedTimerPeriod(), 0u);
    }
    EXPECT_EQ(MIDIIO_MM::LivePortObjects(), before);
    if (before == 0) {
        EXPECT_EQ(MIDIIO_MM::RaisedTimerPeriod(), 0u);
    }
}

// A periodic timer ticks until it is killed; a kill ends a timer's wait at
// once, however long its period; a timer killed from its own tick ticks no
// more; a one-shot timer ticks once.
TEST(MultimediaTimer, TicksUntilKilledAndAKillEndsTheWaitAtOnce) {
    struct Ticks {
        std::mutex mutex;
        std::condition_variable cv;
        int count = 0;
        UINT killOwnId = 0; // killed from its first tick when set
    };
    auto onTick = [](UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
        auto* t = reinterpret_cast<Ticks*>(user);
        bool killOwn;
        {
            std::lock_guard<std::mutex> lock(t->mutex);
            ++t->count;
            killOwn = t->killOwnId == id;
            t->cv.notify_all();
        }
        // Last: a tick that kills its own timer goes on running after the
        // kill, when the test may already have let go of its record.
        if (killOwn) {
            EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
        }
    };
    auto waitFor = [](Ticks& t, int count) {
        std::unique_lock<std::mutex> lock(t.mutex);
        return t.cv.wait_for(lock, std::chrono::seconds(60), [&] { return t.count >= count; });
    };

    Ticks periodic;
    const UINT id = timeSetEvent(1, 1, onTick, reinterpret_cast<DWORD_PTR>(&periodic), TIME_PERIODIC);
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(waitFor(periodic, 5)) << "a 1 ms periodic timer ticked " << periodic.count << " times";
    EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
    EXPECT_EQ(timeKillEvent(id), TIMERR_NOCANDO) << "a timer is killed once";

    // An hour's period: the kill must not wait for the tick.
    Ticks slow;
    const UINT slowId = timeSetEvent(3600 * 1000, 1, onTick, reinterpret_cast<DWORD_PTR>(&slow), TIME_PERIODIC);
    ASSERT_NE(slowId, 0u);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(timeKillEvent(slowId), TIMERR_NOERROR);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60))
        << "the kill waited for the period";
    EXPECT_EQ(slow.count, 0);

    Ticks own;
    {
        std::lock_guard<std::mutex> lock(own.mutex);
        own.killOwnId = timeSetEvent(1, 1, onTick, reinterpret_cast<DWORD_PTR>(&own), TIME_PERIODIC);
        ASSERT_NE(own.killOwnId, 0u);
    }
    EXPECT_TRUE(waitFor(own, 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    {
        std::lock_guard<std::mutex> lock(own.mutex);
        EXPECT_EQ(own.count, 1) << "a timer killed from its own tick ticked again";
    }

    Ticks once;
    const UINT onceId = timeSetEvent(1, 1, onTick, reinterpret_cast<DWORD_PTR>(&once), TIME_ONESHOT);
    ASSERT_NE(onceId, 0u);
    EXPECT_TRUE(waitFor(once, 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    {
        std::lock_guard<std::mutex> lock(once.mutex);
        EXPECT_EQ(once.count, 1) << "a one-shot timer ticked again";
    }
    EXPECT_EQ(timeKillEvent(onceId), TIMERR_NOERROR);
}

TEST_F(MIDIPorts, LayerRefusesBadHandlesAndUnpreparedBuffers) {
    MIDIHDR header{};
    char data[16];
    header.lpData = data;
    header.dwBufferLength = sizeof data;
    EXPECT_EQ(midiInAddBuffer(reinterpret_cast<HMIDIIN>(0x1234), &header, sizeof header),
              MMSYSERR_INVALHANDLE);
    EXPECT_EQ(header.dwFlags, 0u);
    EXPECT_EQ(midiOutShortMsg(reinterpret_cast<HMIDIOUT>(0x1234), 0x90), MMSYSERR_INVALHANDLE);

    Sink sink;
    WinMMLoopback::CreateOutput("Out", std::ref(sink));
    HMIDIOUT out = nullptr;
    ASSERT_EQ(midiOutOpen(&out, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutLongMsg(out, &header, sizeof header), MIDIERR_UNPREPARED);
    EXPECT_EQ(midiOutShortMsg(out, 0x45), MMSYSERR_INVALPARAM); // a data byte is no status
    HMIDIOUT other = nullptr;
    EXPECT_EQ(midiOutOpen(&other, 5, 0, 0, CALLBACK_NULL), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(other, nullptr);
    ASSERT_EQ(midiOutClose(out), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutClose(out), MMSYSERR_INVALHANDLE); // handles are not reused
}

} // namespace

namespace {

// What the multimedia layer hands an input callback: short messages as they
// come, and each buffer given back with its bytes and whether the message in
// it was cut short.
struct RawInput {
    std::mutex mutex;
    std::condition_variable cv;
    std::vector<std::string> events; // "S 90 3C 40", "L F0 01 02", "E F0 01" (cut short)
    bool sawEnd = false;
    bool giveBack = true;
    HMIDIIN handle = nullptr;

    static std::string Hex(const BYTE* b, std::size_t n) {
        std::string s;
        char part[4];
        for (std::size_t i = 0; i < n; ++i) {
            std::snprintf(part, sizeof part, " %02X", b[i]);
            s += part;
        }
        return s;
    }
    static void Callback(void*, UINT message, DWORD_PTR instance, DWORD_PTR p1, DWORD_PTR) {
        auto* self = reinterpret_cast<RawInput*>(instance);
        std::lock_guard<std::mutex> lock(self->mutex);
        if (message == MIM_DATA) {
            const BYTE b[3] = {static_cast<BYTE>(p1), static_cast<BYTE>(p1 >> 8),
                               static_cast<BYTE>(p1 >> 16)};
            // Active sensing (FE) marks the end of a case's stream.
            if (b[0] == 0xFE) {
                self->sawEnd = true;
                self->cv.notify_all();
                return;
            }
            const std::size_t n = b[0] >= 0xF8 ? 1 : (b[0] & 0xF0) == 0xC0 ? 2 : 3;
            self->events.push_back("S" + Hex(b, n));
        } else if (message == MIM_LONGDATA || message == MIM_LONGERROR) {
            auto* h = reinterpret_cast<MIDIHDR*>(p1);
            self->events.push_back((message == MIM_LONGDATA ? "L" : "E") +
                                   Hex(reinterpret_cast<const BYTE*>(h->lpData), h->dwBytesRecorded));
            // Given back at once, as the link does.
            if (self->giveBack)
                midiInAddBuffer(self->handle, h, sizeof(MIDIHDR));
        }
    }
};

} // namespace

// The input parser over every cutting of the incoming bytes: whole, byte by
// byte and in threes give the same messages, whatever falls on a buffer's end
// (buffers of 4 bytes), a real-time byte inside a message, a status byte that
// cuts one short, running status, and input while no buffer is queued.
TEST_F(MIDIPorts, InputParsesTheSameWhateverTheCutting) {
    struct Case {
        const char* name;
        Bytes stream;
        int buffers; // queued 4-byte buffers
        std::vector<std::string> want;
    };
    const std::vector<Case> cases = {
        {"fits one buffer", {0xF0, 0x01, 0x02, 0xF7}, 2, {"L F0 01 02 F7"}},
        {"spans buffers", {0xF0, 1, 2, 3, 4, 5, 6, 7, 0xF7}, 2,
         {"L F0 01 02 03", "L 04 05 06 07", "L F7"}},
        {"F7 fills the buffer", {0xF0, 1, 2, 0xF7, 0xF0, 3, 0xF7}, 2, {"L F0 01 02 F7", "L F0 03 F7"}},
        {"clock inside", {0xF0, 1, 0xF8, 2, 0xF7}, 2, {"S F8", "L F0 01 02 F7"}},
        {"status cuts it short", {0xF0, 1, 2, 0x90, 60, 100, 61, 0}, 2,
         {"E F0 01 02", "S 90 3C 64", "S 90 3D 00"}},
        {"running status and a program change", {0x90, 60, 100, 62, 0, 0xC1, 5, 6}, 1,
         {"S 90 3C 64", "S 90 3E 00", "S C1 05", "S C1 06"}},
        {"no buffer queued", {0xF0, 1, 2, 0xF7, 0x80, 60, 0}, 0, {"S 80 3C 00"}},
    };
    for (const Case& c : cases) {
        for (std::size_t piece : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            WinMMLoopback::RemoveAll();
            const int token = WinMMLoopback::CreateInput("Raw In");
            RawInput raw;
            ASSERT_EQ(midiInOpen(&raw.handle, 0, reinterpret_cast<DWORD_PTR>(&RawInput::Callback),
                                 reinterpret_cast<DWORD_PTR>(&raw), CALLBACK_FUNCTION),
                      MMSYSERR_NOERROR);
            std::vector<MIDIHDR> headers(static_cast<std::size_t>(c.buffers));
            std::vector<std::array<char, 4>> data(headers.size());
            for (std::size_t i = 0; i < headers.size(); ++i) {
                headers[i].lpData = data[i].data();
                headers[i].dwBufferLength = 4;
                ASSERT_EQ(midiInPrepareHeader(raw.handle, &headers[i], sizeof(MIDIHDR)), MMSYSERR_NOERROR);
                ASSERT_EQ(midiInAddBuffer(raw.handle, &headers[i], sizeof(MIDIHDR)), MMSYSERR_NOERROR);
            }
            ASSERT_EQ(midiInStart(raw.handle), MMSYSERR_NOERROR);
            Bytes stream = c.stream;
            stream.push_back(0xFE);
            const std::size_t step = piece ? piece : stream.size();
            for (std::size_t at = 0; at < stream.size(); at += step)
                ASSERT_TRUE(WinMMLoopback::Inject(token, stream.data() + at,
                                                  std::min(step, stream.size() - at)));
            {
                std::unique_lock<std::mutex> lock(raw.mutex);
                ASSERT_TRUE(raw.cv.wait_for(lock, std::chrono::seconds(60), [&] { return raw.sawEnd; }));
                EXPECT_EQ(raw.events, c.want);
                raw.events.clear();
                raw.giveBack = false;
            }
            // Reset gives the queued buffers back (empty) before they are unprepared.
            midiInReset(raw.handle);
            {
                std::lock_guard<std::mutex> lock(raw.mutex);
                for (const std::string& e : raw.events)
                    EXPECT_EQ(e, "L") << "a buffer came back with data after the stream ended";
            }
            for (MIDIHDR& h : headers)
                midiInUnprepareHeader(raw.handle, &h, sizeof(MIDIHDR));
            midiInClose(raw.handle);
        }
    }
}
