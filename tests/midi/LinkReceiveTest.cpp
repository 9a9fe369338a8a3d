// The receive side fed directly: system-exclusive assembled across buffers
// cut anywhere, the dispatch by function, range checks of received numbers,
// short-message tracking, and the notify thread with its rings.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
#include <thread>

#include "JoinedThread.h"
#include "LinkTestSupport.h"
#include "SimulatedInstrument.h"
#include "base/CHfcUiLock.h"
#include "midi/CRemoteMIDIImpl.h"

namespace {

using namespace linktest;

// Hands raw MIDI bytes to a CRemoteMIDIImpl through OnLongMessage and OnShortMessage, with no port
// behind it, and checks what a RecordingCallback gets. Dumps, volume and program changes arrive on
// the feeding thread, so the tests look at them right after feeding. Parameter changes and track
// program changes pass through a ring to the notify thread, so the tests wait with WaitParams or
// WaitTracks and then read the lists under callback.mutex. The message builders write channel 3,
// which SetUp gives to the link; a test that changes the channel must set it back before it feeds
// more. The later tests hold a callback, throw from it or close the link inside it, to pin down
// how Close and the destructor deal with a callback that is still running.
class Receive : public ::testing::Test {
protected:
    void SetUp() override {
        link->AttachCallback(&callback);
        link->SetGlobalChannel(3);
        callback.link = link.get();
    }
    void Feed(const Bytes& bytes) {
        link->OnLongMessage(link->Input(), 0, bytes.data(),
                            static_cast<std::uint32_t>(bytes.size()));
    }
    // Feeds the bytes in pieces of random sizes.
    void FeedCut(const Bytes& bytes, unsigned seed) {
        // The generator is seeded by the caller, so a failing seed cuts the message at the same
        // places on the next run. A piece has 1 to 700 bytes, less at the end of the message, so
        // cuts fall inside the header, inside a packed group and just before the F7.
        std::mt19937 rng(seed);
        for (std::size_t at = 0; at < bytes.size();) {
            std::size_t n = std::min<std::size_t>(bytes.size() - at, 1 + rng() % 700);
            link->OnLongMessage(link->Input(), 0, bytes.data() + at, static_cast<std::uint32_t>(n));
            at += n;
        }
    }
    // The length follows from the list: a program change is two bytes, a control change three, a
    // start or stop one.
    void Short(std::initializer_list<int> bytes) {
        Bytes m;
        for (int b : bytes)
            m.push_back(static_cast<std::uint8_t>(b));
        link->OnShortMessage(link->Input(), 0, m.data(), static_cast<std::uint32_t>(m.size()));
    }
    // The header bytes go in as they are and the data is packed, seven bytes into eight, so that
    // no data byte has bit 7 set. The low four bits of 0x33 are the channel, 3.
    static Bytes Dump(std::initializer_list<int> header, const Bytes& data) {
        Bytes m = {0xF0, 0x42, 0x33, 0x00, 0x01, 0x16};
        for (int b : header)
            m.push_back(static_cast<std::uint8_t>(b));
        Bytes packed = SimulatedInstrument::Pack(data.data(), data.size());
        m.insert(m.end(), packed.begin(), packed.end());
        m.push_back(0xF7);
        return m;
    }

    // Declared before the link, so it is destroyed after it: the notify thread may still be inside
    // the callback while the link goes away.
    RecordingCallback callback;
    std::unique_ptr<CRemoteMIDIImpl> link{new CRemoteMIDIImpl()};
};

TEST_F(Receive, ADumpCutAnywhereIsDecodedAndDispatchedOnce) {
    Bytes bank(273920);
    // The bytes of i * 31 repeat every 256; the added i >> 11 shifts them by one in each block of
    // 2048, so a piece lost, doubled or put in the wrong place changes the result.
    for (std::size_t i = 0; i < bank.size(); ++i)
        bank[i] = static_cast<std::uint8_t>(i * 31 + (i >> 11));
    const Bytes message = Dump({0x73, 0x0F, 0x02, 0x00, 0x00, 0x25}, bank);
    // 273920 bytes are 39131 groups of seven and three more: 39131 * 8 + 4 = 313052 packed bytes.
    // Twelve header bytes and the F7 make 313065.
    ASSERT_EQ(message.size(), 313065u);
    for (unsigned seed : {1u, 2u, 3u}) {
        FeedCut(message, seed);
        // The seeds run from 1 to 3, so the seed is also the number of dumps due so far: one for
        // each message, however it was cut.
        ASSERT_EQ(callback.DumpCount(), seed) << seed;
        const auto d = callback.LastDump();
        EXPECT_EQ(d.kind, "program");
        // Byte 8 of the message, the 0x02 after the function, comes out here.
        EXPECT_EQ(d.a, 2);
        EXPECT_EQ(d.b, -1);
        EXPECT_TRUE(d.data == bank) << seed;
    }
}

TEST_F(Receive, SeveralMessagesInOneBufferAndNoiseBetween) {
    Bytes buffer = {0x12, 0x34, 0xF7}; // before any F0: dropped
    Bytes a = Dump({0x73, 0x19, 0x00, 0x00, 0x05, 0x00}, Bytes(16, 0x80));
    Bytes b = {0xF0, 0x7F, 0x03, 0x04, 0x01, 0x10, 0x20, 0xF7}; // master volume
    Bytes c = {0xF0, 0x7F, 0x03, 0x04, 0x02, 0x10, 0x20, 0xF7}; // not volume: ignored
    Bytes d = {0xF0, 0x7E, 0x05, 0x06, 0x02, 0x42, 0x16, 0x01,
               0x11, 0x22, 0x01, 0x02, 0x03, 0x04, 0xF7};
    // The identity reply goes last because it moves the link to channel 5, while the dump and the
    // volume messages are addressed to 3.
    for (const Bytes* m : {&a, &b, &c, &d})
        buffer.insert(buffer.end(), m->begin(), m->end());
    Feed(buffer);
    ASSERT_EQ(callback.DumpCount(), 1u);
    EXPECT_EQ(callback.LastDump().a, 5);
    // The low seven bits come first: 0x10 + (0x20 << 7) = 16 + 4096 = 4112.
    EXPECT_EQ(callback.volumes, (std::vector<std::int32_t>{4112}));
    // An identity reply is kept even with no transaction waiting; its device
    // byte becomes the channel.
    EXPECT_EQ(link->GetGlobalChannel(), 5);
    // Made of the reply's bytes 01 02 03, the first one highest; the 04 after them is not part of
    // it.
    EXPECT_EQ(link->GetVersion(), 0x010203);
    link->SetGlobalChannel(3);

    // Data bytes with bit 7 set (a faulty driver) still give a 14-bit volume.
    Feed({0xF0, 0x7F, 0x03, 0x04, 0x01, 0x10, 0x8A, 0xF7});
    // 0x8A loses bit 7 and counts as 0x0A, which gives 16 + 1280 = 1296. Without the mask the
    // value would go beyond 14 bits.
    EXPECT_EQ(callback.volumes.back(), 0x10 | (0x0A << 7));

    // A device byte beyond a channel is cut to one.
    Feed({0xF0, 0x7E, 0x7D, 0x06, 0x02, 0x42, 0x16, 0x01, 0, 0, 1, 2, 3, 4, 0xF7});
    // 0x7D & 0x0F = 13.
    EXPECT_EQ(link->GetGlobalChannel(), 13);
}

// A drum-kit parameter change with kit bytes b8 and b9.
Bytes KitParam(int b8, int b9) {
    // The case names below follow from b8 and b9: under 0x40, b9 is the kit of bank 0; from 0x40
    // on, the kit is 32 + 16 * (b8 - 0x40) + b9. So 0x40, 0x0F gives 47, 0x41, 0x00 gives 48 and
    // 0x7F, 0x0F gives 1055.
    return {0xF0,
            0x42,
            0x33,
            0x00,
            0x01,
            0x16,
            0x53,
            0x12,
            static_cast<std::uint8_t>(b8),
            static_cast<std::uint8_t>(b9),
            0x00,
            0x34,
            0,
            0,
            0,
            0,
            1,
            0xF7};
}

// An arpeggio-pattern parameter change with pattern bytes b8 and b9.
Bytes PatternParam(int b8, int b9) {
    // The pattern number is b8 * 128 + b9: 0x08, 0x03 is 1027, and 0x08, 0x04 is 1028, the first
    // one refused.
    return {0xF0,
            0x42,
            0x33,
            0x00,
            0x01,
            0x16,
            0x54,
            0x01,
            static_cast<std::uint8_t>(b8),
            static_cast<std::uint8_t>(b9),
            0x05,
            0x03,
            0x00,
            0x06,
            0,
            0,
            0,
            0x01,
            0x00,
            0xF7};
}

TEST_F(Receive, NumbersOutOfRangeNeverReachTheCallback) {
    // Numbers take two 7-bit bytes, high one first: 0x01, 0x48 is 128 + 72 = 200, and 0x02, 0x2C
    // is 256 + 44 = 300. The accepted cases next to the refused ones show that it is the number,
    // not the shape of the message, that gets a message refused.
    struct Case {
        const char* name;
        Bytes message;
        bool passed;
    } cases[] = {
        {"entry 127", Dump({0x73, 0x02, 0x00, 0x00, 0x7F, 0x25}, Bytes(1980)), true},
        {"entry 200", Dump({0x73, 0x02, 0x00, 0x01, 0x48, 0x25}, Bytes(1980)), false},
        {"header entry 300", Dump({0x73, 0x08, 0x00, 0x02, 0x2C, 0x25}, Bytes(10)), false},
        {"pattern 1027", Dump({0x73, 0x16, 0x00, 0x08, 0x03, 0x25}, Bytes(552)), true},
        {"pattern 1028", Dump({0x73, 0x16, 0x00, 0x08, 0x04, 0x25}, Bytes(552)), false},
        {"favorite 64", Dump({0x73, 0x19, 0x00, 0x00, 0x40, 0x00}, Bytes(16)), false},
        {"kit 31 of bank 0", Dump({0x73, 0x04, 0x00, 0x00, 0x1F, 0x25}, Bytes(8728)), true},
        {"kit 40 of bank 0", Dump({0x73, 0x04, 0x00, 0x00, 0x28, 0x25}, Bytes(8728)), false},
        {"kit 16 of bank 1", Dump({0x73, 0x04, 0x40, 0x00, 0x10, 0x25}, Bytes(8728)), false},
        {"kit bank 2", Dump({0x73, 0x12, 0x41, 0x00, 0x00, 0x25}, Bytes(8)), false},
        {"unknown kind", Dump({0x73, 0x30, 0x00, 0x00, 0x00, 0x25}, Bytes(8)), false},
        {"other channel", Dump({0x73, 0x19, 0x00, 0x00, 0x01, 0x00}, Bytes(16)), true},
        // A 0x14 list the record does not announce is ignored whole.
        {"unannounced list", Dump({0x73, 0x14, 0x00, 0x00, 0x00, 0x25}, Bytes(184)), false},
        // Parameter changes of kits (bank 1 from byte 8 = 0x40) and patterns.
        {"kit param 47", KitParam(0x40, 0x0F), true},
        {"kit param 48", KitParam(0x41, 0x00), false},
        {"kit param 1055", KitParam(0x7F, 0x0F), false},
        {"kit param 31", KitParam(0x00, 0x1F), true},
        {"pattern param 1027", PatternParam(0x08, 0x03), true},
        {"pattern param 1028", PatternParam(0x08, 0x04), false},
        {"pattern param 0x3FFF", PatternParam(0x7F, 0x7F), false},
    };
    // This case is a valid favorite dump but for its channel, so the channel alone makes the link
    // ignore it. It is changed by index: a case put in before it or moved across it must change
    // the 11 too.
    cases[11].message[2] = 0x34; // channel 4
    // A case added or removed stops the build here, as a reminder to check that index again.
    static_assert(sizeof cases / sizeof cases[0] == 20, "the channel case is number 11");
    cases[11].passed = false;
    for (const auto& c : cases) {
        const std::size_t before = callback.DumpCount();
        Feed(c.message);
        // The count is compared with the one before this case, so one wrong case does not make the
        // later ones fail as well.
        EXPECT_EQ(callback.DumpCount(), before + (c.passed ? 1 : 0)) << c.name;
    }
    // Once announced, the list is taken.
    link->GetBankInfoRecord()->function = 0x14;
    // The length is that of the packed data without header and F7: 184 bytes are 26 groups of
    // seven and two more, 26 * 8 + 3 = 211.
    link->GetBankInfoRecord()->expectedLength = 211;
    Feed(Dump({0x73, 0x14, 0x40, 0x00, 0x00, 0x25}, Bytes(184, 7)));
    EXPECT_EQ(callback.LastDump().kind, "bank list");
    // Bank 1 comes from the 0x40 in byte 8, as with the kits.
    EXPECT_EQ(callback.LastDump().a, 1);
    EXPECT_EQ(callback.LastDump().data, Bytes(184, 7));
}

TEST_F(Receive, ParameterChangesOfKitsAndPatterns) {
    // The five value bytes carry 4 + 4 * 7 = 32 bits. With each of them full the value is
    // 0xFFFFFFFF, which must arrive as -1 and not as a large positive number.
    Feed({0xF0, 0x42, 0x33, 0x00, 0x01, 0x16, 0x53, 0x12, 0x40, 0x0F, 0x00, 0x34, 0x0F, 0x7F, 0x7F,
          0x7F, 0x7F, 0xF7});
    auto d = callback.LastDump();
    EXPECT_EQ(d.kind, "kit param");
    EXPECT_EQ(d.a, 47);
    // The high byte is message byte 7 and the low one byte 11, so the two halves do not stand side
    // by side.
    EXPECT_EQ(d.b, 0x12 * 256 + 0x34);
    std::int32_t value;
    // Copied rather than cast, because the recorded data is a plain byte buffer with no promise of
    // alignment for an int32.
    std::memcpy(&value, d.data.data(), 4);
    EXPECT_EQ(value, -1);
    Feed({0xF0, 0x42, 0x33, 0x00, 0x01, 0x16, 0x54, 0x01, 0x01, 0x48,
          0x05, 0x03, 0x00, 0x06, 0,    0,    0,    0x01, 0x00, 0xF7});
    d = callback.LastDump();
    EXPECT_EQ(d.kind, "arp param");
    EXPECT_EQ(d.a, 200);
    EXPECT_EQ(d.b, 6 * 256 + 3);
    std::memcpy(&value, d.data.data(), 4);
    // The last two value bytes are 0x01 and 0x00: 1 << 7 = 128.
    EXPECT_EQ(value, 128);
    // Too short for its function: ignored.
    const std::size_t before = callback.DumpCount();
    Feed({0xF0, 0x42, 0x33, 0x00, 0x01, 0x16, 0x54, 0x01, 0x01, 0x48, 0xF7});
    EXPECT_EQ(callback.DumpCount(), before);
}

TEST_F(Receive, ShortMessagesAreTracked) {
    link->SetMode(2);
    link->SetGM2BankMap(1);
    // Bank select comes in two halves that are kept between messages: the 63 sent here still holds
    // when LSB 6 follows without it.
    Short({0xB3, 0x00, 63});
    Short({0xB3, 0x20, 3});
    Short({0xC3, 5});
    Short({0xB3, 0x20, 6});
    Short({0xC3, 7});
    Short({0xB3, 0x00, 121}); // bank 6 + LSB
    Short({0xB3, 0x20, 2});
    Short({0xC3, 1});
    Short({0xC4, 9}); // another channel: not a program change of the instrument
    link->SetMode(0);
    Short({0xB3, 0x20, 9});
    Short({0xC3, 2});
    // Under 63, LSB 3 is bank 3, while LSB 6 is reported as bank 0. Under 121, LSB 2 gives 6 + 2 =
    // 8. After the switch to mode 0 the program change is still reported, and the bank stays 8
    // although LSB 9 was sent.
    EXPECT_EQ(callback.programChanges,
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 5}, {0, 7}, {8, 1}, {8, 2}}));
    W35807::CurrentNumber n;
    link->GetCurrentNumber(&n);
    EXPECT_EQ(n.bank, 8);
    EXPECT_EQ(n.number, 2);
    link->SetMode(3);
    link->GetCurrentNumber(&n);
    // In mode 3 the tracked bank and number are not given out; both read as 0.
    EXPECT_EQ(n.bank, 0);
    EXPECT_EQ(n.number, 0);
    EXPECT_EQ(callback.shorts.size(), 11u); // every message is passed on
}

TEST_F(Receive, SeqModeTracksTheTransportAndTrackProgramChanges) {
    link->SetMode(4);
    link->ResetChannelBanks();
    // Two tracks listen on channel 5, so one program change there has to be reported twice, once
    // for each track.
    callback.partChannel[2] = 5;
    callback.partChannel[7] = 5;
    Short({0xC5, 10}); // stopped: only passed on
    Short({0xF3, 4});  // song select
    Short({0xFA});
    EXPECT_TRUE(link->IsSequencerRunning());
    Short({0xB5, 0x00, 121});
    Short({0xB5, 0x20, 1});
    Short({0xC5, 11});
    ASSERT_TRUE(callback.WaitTracks(2));
    {
        // The notify thread may still be at work, so the lists are read under the mutex. The block
        // ends before the next message is fed, which leaves the callback free to record it.
        std::lock_guard<std::mutex> lock(callback.mutex);
        ASSERT_EQ(callback.tracks.size(), 2u);
        EXPECT_EQ(callback.tracks[0].track, 2);
        // Bank select 121 with LSB 1: 6 + 1 = 7.
        EXPECT_EQ(callback.tracks[0].bank, 7);
        EXPECT_EQ(callback.tracks[1].track, 7);
        EXPECT_EQ(callback.tracks[1].program, 11);
        EXPECT_EQ(callback.events, (std::vector<std::string>{"run 250"}));
        // The one entry is the song select, as bank 0, number 4. Neither program change on channel
        // 5 shows up here: the one sent while stopped is not reported, the one sent while running
        // goes to the tracks.
        EXPECT_EQ(callback.programChanges,
                  (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 4}}));
    }
    // An unknown bank select gives -1.
    Short({0xB5, 0x00, 50});
    Short({0xC5, 12});
    ASSERT_TRUE(callback.WaitTracks(4));
    {
        std::lock_guard<std::mutex> lock(callback.mutex);
        EXPECT_EQ(callback.tracks[2].bank, -1);
    }
    Short({0xFC});
    EXPECT_FALSE(link->IsSequencerRunning());
}

Bytes ParamChange(std::int32_t parameter, std::int32_t value) {
    // Unsigned copies, so that the shifts of a negative value are plain bit moves. The parameter
    // is split into two bytes, each sent as its top bit and its low seven: 200 becomes 0, 0, 1,
    // 0x48. The value goes out as 4 + 7 + 7 + 7 + 7 bits: -7 becomes 0F 7F 7F 7F 79.
    const std::uint32_t p = parameter, v = value;
    return {0xF0,
            0x42,
            0x33,
            0x00,
            0x01,
            0x16,
            0x41,
            0x02,
            static_cast<std::uint8_t>((p >> 15) & 1),
            static_cast<std::uint8_t>((p >> 8) & 0x7F),
            static_cast<std::uint8_t>((p >> 7) & 1),
            static_cast<std::uint8_t>(p & 0x7F),
            static_cast<std::uint8_t>((v >> 28) & 0x0F),
            static_cast<std::uint8_t>((v >> 21) & 0x7F),
            static_cast<std::uint8_t>((v >> 14) & 0x7F),
            static_cast<std::uint8_t>((v >> 7) & 0x7F),
            static_cast<std::uint8_t>(v & 0x7F),
            0xF7};
}

TEST_F(Receive, ParameterChangesAreAppliedInOrderOnTheNotifyThread) {
    for (int i = 0; i < 100; ++i)
        Feed(ParamChange(i, i * 1000 - 7));
    // A hundred entries fit into the ring, which holds 127, so none is dropped even if the notify
    // thread has not run before the last one is fed.
    ASSERT_TRUE(callback.WaitParams(100));
    EXPECT_NE(callback.notifyThread.load(), std::this_thread::get_id());
    std::lock_guard<std::mutex> lock(callback.mutex);
    ASSERT_EQ(callback.params.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(callback.params[i].mode, 2);
        EXPECT_EQ(callback.params[i].parameter, i);
        // The first value is -7, so the sign is checked on the way through the ring as well.
        EXPECT_EQ(callback.params[i].value, i * 1000 - 7);
    }
}

TEST_F(Receive, AFullRingDropsTheNewestAndNeverOverwrites) {
    callback.holdParams = true;
    // The first change is fed alone and waited for, so that the thread is known to be held inside
    // it before the ring fills up; the counts below depend on that.
    Feed(ParamChange(0, 0));
    while (callback.paramsEntered.load() == 0)
        std::this_thread::yield();
    // The thread is held inside the first entry, which keeps its slot: 126
    // more fit (a ring of 128 holds 127), the rest are dropped.
    for (int i = 1; i < 300; ++i)
        Feed(ParamChange(i, i * 3));
    callback.holdParams = false;
    ASSERT_TRUE(callback.WaitParams(127));
    // WaitParams returns at the 127th entry; the pause gives a 128th, which would be wrong, time
    // to show up.
    Sleep(20);
    std::lock_guard<std::mutex> lock(callback.mutex);
    EXPECT_EQ(callback.params.size(), 127u);
    // 300 fed less the 127 kept.
    EXPECT_EQ(link->DroppedNotifications(), 173u);
    for (std::size_t i = 0; i < callback.params.size(); ++i) {
        EXPECT_EQ(callback.params[i].parameter, static_cast<std::int32_t>(i)); // the oldest kept
        EXPECT_EQ(callback.params[i].value, static_cast<std::int32_t>(i * 3));
    }
}

TEST_F(Receive, HeldTrackProgramChangesFollowTheNextParameterChange) {
    link->SetMode(4);
    // While this is set, track program changes are kept back but parameter changes still go
    // through: parameter 9 arrives below and the two program changes do not.
    link->SetIgnoreTrackProgramChanges(true);
    Short({0xFA});
    Short({0xC0, 1});
    Short({0xC0, 2});
    Feed(ParamChange(9, 9));
    ASSERT_TRUE(callback.WaitParams(1));
    Sleep(20);
    {
        std::lock_guard<std::mutex> lock(callback.mutex);
        EXPECT_TRUE(callback.tracks.empty());
    }
    // Clearing the flag is followed by another parameter change, and the program changes kept back
    // are delivered after that one.
    link->SetIgnoreTrackProgramChanges(false);
    Feed(ParamChange(10, 10));
    ASSERT_TRUE(callback.WaitTracks(32)); // every track is on channel 0
    std::lock_guard<std::mutex> lock(callback.mutex);
    // 32 reports are two program changes for 16 tracks; they come out in the order they were
    // played, program 1 before program 2.
    EXPECT_EQ(callback.tracks.front().program, 1);
    EXPECT_EQ(callback.tracks.back().program, 2);
}

TEST_F(Receive, DestroyingTheLinkDropsWhatWaitsInTheRings) {
    callback.holdParams = true;
    for (int i = 0; i < 5; ++i)
        Feed(ParamChange(i, i));
    while (callback.paramsEntered.load() == 0)
        std::this_thread::yield();
    // The held callback goes on once the destruction has cut the link's
    // callback off (it waits for the one inside it).
    CRemoteMIDIImpl* dying = link.get();
    druve_test::JoinedThread release(
        [&] {
            while (dying->Callback() != nullptr)
                std::this_thread::yield();
            callback.holdParams = false;
        },
        [&] { callback.holdParams = false; });
    {
        HangGuard guard("destroying the link while a callback is held");
        link.reset();
        release.join();
    }
    // The held change is finished; the four behind it in the ring are dropped.
    EXPECT_EQ(callback.ParamCount(), 1u);
}

// Counts the parameter changes it is inside of, and keeps working for a while
// after it is released, as a model update would.
struct SlowCallback : RecordingCallback {
    std::atomic<int> inside{0};
    void OnParameterChange(W35807::IRemoteMIDI* l, std::int32_t mode, std::int32_t parameter,
                           std::int32_t value) override {
        // Counted before the base class call, which blocks while holdParams is set, so a held
        // callback counts as inside.
        ++inside;
        RecordingCallback::OnParameterChange(l, mode, parameter, value);
        // The change is already recorded at this point. A Close that returned as soon as the
        // record was made would find the count still at 1.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        --inside;
    }
};

TEST_F(Receive, CloseReturnsOnlyWhenNoCallbackRunsAndEmptiesTheRings) {
    auto slow = std::make_unique<SlowCallback>();
    link->AttachCallback(slow.get());
    slow->holdParams = true;
    for (int i = 0; i < 5; ++i)
        Feed(ParamChange(i, i));
    while (slow->paramsEntered.load() == 0)
        std::this_thread::yield();
    std::atomic<bool> closed{false};
    // Starts at -1, so that a closer that never got past Close cannot pass for a count of 0.
    int insideAfterClose = -1;
    druve_test::JoinedThread closer(
        [&] {
            link->Close();
            // Read on the closing thread right after Close returns; a read after the join would
            // come later and could miss a callback that was still running.
            insideAfterClose = slow->inside.load();
            closed = true;
        },
        [&] { slow->holdParams = false; });
    // Close has cut the callback off, and waits for the one inside it.
    {
        HangGuard guard("Close cutting the callback off");
        while (link->Callback() != nullptr)
            std::this_thread::yield();
    }
    EXPECT_FALSE(closed.load()); // the callback is still held
    slow->holdParams = false;
    {
        HangGuard guard("Close waiting for a released callback");
        closer.join();
    }
    EXPECT_EQ(insideAfterClose, 0);
    EXPECT_EQ(slow->ParamCount(), 1u);
    slow.reset(); // the model goes: nothing may call it from here on

    // What waited in the ring went with the close: only the new change arrives.
    link->AttachCallback(&callback);
    // Set again after the close, as ParamChange writes channel 3 into its messages.
    link->SetGlobalChannel(3);
    Feed(ParamChange(99, 99));
    ASSERT_TRUE(callback.WaitParams(1));
    Sleep(20);
    std::lock_guard<std::mutex> lock(callback.mutex);
    ASSERT_EQ(callback.params.size(), 1u);
    EXPECT_EQ(callback.params[0].parameter, 99);
}

// Global, because a window procedure is a plain function and cannot reach the test's own
// variables; the test sets it to 0 before use.
std::atomic<int> gMessagesToWindow{0};

LRESULT CountingWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER)
        return ++gMessagesToWindow;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST_F(Receive, CloseDoesNotDeadlockACallbackThatWaitsOnTheClosingThread) {
    // The closing thread is the UI thread: it holds the UI lock and owns a
    // window. The callback takes the UI lock, then sends to that window.
    WNDCLASSA wc = {};
    wc.lpfnWndProc = &CountingWindowProc;
    wc.lpszClassName = "LinkCloseTestWindow";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, "LinkCloseTestWindow", "", 0, 0, 0, 1, 1, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    gMessagesToWindow = 0;

    struct WaitingCallback : RecordingCallback {
        HWND window = nullptr;
        std::atomic<bool> arrived{false};
        std::atomic<bool> finished{false};
        void OnParameterChange(W35807::IRemoteMIDI* l, std::int32_t mode, std::int32_t parameter,
                               std::int32_t value) override {
            // Set before the UI lock is asked for: the test holds that lock while it waits for
            // this flag, so setting it afterwards would hang both threads.
            arrived = true;
            {
                CHfcUiLock ui;
                // SendMessage to a window of another thread returns once that thread has handled
                // the message. Close must therefore let go of the UI lock and also serve sent
                // messages while it waits.
                SendMessageA(window, WM_USER, 0, 0);
            }
            RecordingCallback::OnParameterChange(l, mode, parameter, value);
            finished = true;
        }
    } waiting;
    waiting.window = window;
    link->AttachCallback(&waiting);
    {
        // Taken before the change is fed, so that the callback cannot get the lock first and
        // finish before Close is called.
        CHfcUiLock ui;
        Feed(ParamChange(1, 1));
        while (!waiting.arrived.load())
            std::this_thread::yield();
        Sleep(10); // the callback now waits for the UI lock
        HangGuard guard("Close with a callback waiting on the closing thread");
        link->Close();
        // Close may give up the lock while it waits, but its caller must find it held again on
        // return.
        EXPECT_TRUE(CHfcUiLock::IsHeld());
    }
    EXPECT_TRUE(waiting.finished.load());
    EXPECT_EQ(gMessagesToWindow.load(), 1);
    DestroyWindow(window);
}

TEST_F(Receive, ACallbackMayCloseTheLinkItReportsFor) {
    struct ClosingCallback : RecordingCallback {
        void OnParameterChange(W35807::IRemoteMIDI* l, std::int32_t mode, std::int32_t parameter,
                               std::int32_t value) override {
            RecordingCallback::OnParameterChange(l, mode, parameter, value);
            // Close waits for running callbacks, and this one is running on the notify thread: it
            // must not wait for itself. The change is recorded first so that the test can see it
            // arrived.
            l->Close();
        }
        void OnMasterVolume(W35807::IRemoteMIDI* l, std::int32_t volume) override {
            RecordingCallback::OnMasterVolume(l, volume);
            l->Close();
        }
    } closing;
    HangGuard guard("Close from inside a callback");
    // From a callback of the receive side (fed here with no port to close)...
    link->AttachCallback(&closing);
    Feed({0xF0, 0x7F, 0x03, 0x04, 0x01, 0x10, 0x20, 0xF7});
    EXPECT_EQ(closing.volumes.size(), 1u);
    // ... and on the notify thread, which then drops what else waits.
    link->AttachCallback(&closing);
    // The first close cut the callback off, so it is attached again above, and the channel is set
    // anew for the messages that follow.
    link->SetGlobalChannel(3);
    Feed(ParamChange(1, 1));
    Feed(ParamChange(2, 2));
    ASSERT_TRUE(closing.WaitParams(1));
    Sleep(20);
    // The second change either waits in the ring when the close empties it or comes when no
    // callback is attached any more; in both cases it is not reported.
    EXPECT_EQ(closing.ParamCount(), 1u);
    // A close from outside still waits for the callback that closed from inside.
    link->Close();
}

TEST_F(Receive, ModeDataIsReadWholeWhileTheInputThreadWritesIt) {
    // The two messages differ in each of their five mode bytes, so a read that mixes them matches
    // neither.
    const Bytes a = {0xF0, 0x42, 0x33, 0x00, 0x01, 0x16, 0x42, 2, 7, 1, 1, 1, 0xF7};
    const Bytes b = {0xF0, 0x42, 0x33, 0x00, 0x01, 0x16, 0x42, 0, 3, 2, 2, 0, 0xF7};
    std::atomic<bool> stop{false};
    std::thread input([&] {
        for (int i = 0; !stop.load(); ++i)
            Feed(i % 2 ? a : b);
    });
    // Counted and checked after the join: an ASSERT that left the loop would destroy a thread
    // still running, which ends the whole test program.
    int torn = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::uint8_t* m = link->GetModeData();
        const Bytes got(m, m + 6);
        // Six zeros are what a read gives before the first message is in. The sixth byte, 0xAA,
        // does not come from the messages.
        if (got != Bytes{2, 7, 1, 1, 1, 0xAA} && got != Bytes{0, 3, 2, 2, 0, 0xAA} &&
            got != Bytes(6, 0))
            ++torn;
    }
    stop = true;
    input.join();
    EXPECT_EQ(torn, 0);
}

TEST_F(Receive, AnExceptionInACallbackEndsOnlyItsBuffer) {
    struct Throwing : RecordingCallback {
        RemoteResult OnGlobalDump(W35807::IRemoteMIDI*, const std::uint8_t*,
                                  std::uint32_t) override {
            throw std::runtime_error("model refused");
        }
        void OnProgramChange(W35807::IRemoteMIDI*, std::int32_t, std::int32_t) override {
            throw std::runtime_error("model refused");
        }
    } throwing;
    link->AttachCallback(&throwing);
    Bytes buffer = Dump({0x73, 0x03, 0x00, 0x00, 0x00, 0x25}, Bytes(6012));
    const Bytes next = Dump({0x73, 0x19, 0x00, 0x00, 0x02, 0x00}, Bytes(16, 2));
    buffer.insert(buffer.end(), next.begin(), next.end());
    Feed(buffer); // the favorite after the global dump goes with the buffer
    // The assembler must have left the message that threw, or the next dump would be taken for a
    // part of it.
    EXPECT_FALSE(link->ReceiveState().InMessage());
    EXPECT_EQ(throwing.DumpCount(), 0u);
    Feed(next);
    EXPECT_EQ(throwing.LastDump().kind, "favorites");
    link->SetMode(2);
    Short({0xC3, 1});
    // The program change is reported before the message itself is passed on, so the exception
    // keeps the message from being recorded.
    EXPECT_TRUE(throwing.shorts.empty()); // the message that threw is dropped
}

TEST_F(Receive, ACancelledDumpIsIgnoredToItsEnd) {
    const Bytes message = Dump({0x73, 0x17, 0x00, 0x00, 0x00, 0x25}, Bytes(567456, 0x55));
    Feed(Bytes(message.begin(), message.begin() + 5000));
    link->ReceiveState().SetDiscard();
    const std::uint32_t received = link->ReceiveState().Received();
    // The final F7 is held back, so that the count can be checked while the cancelled message is
    // still open.
    Feed(Bytes(message.begin() + 5000, message.end() - 1));
    EXPECT_EQ(link->ReceiveState().Received(), received); // neither kept nor counted
    Feed({0xF7});
    // Dispatched with what came before the cancel: too short for the callback.
    ASSERT_EQ(callback.DumpCount(), 1u);
    // Of the 5000 bytes fed before the cancel, 12 are header; the other 4988 unpack to 4364 at
    // most.
    EXPECT_LT(callback.LastDump().data.size(), 5000u);
    // The next F0 starts afresh.
    Feed(Dump({0x73, 0x16, 0x00, 0x00, 0x01, 0x25}, Bytes(552, 1)));
    EXPECT_EQ(callback.LastDump().data, Bytes(552, 1));
}

} // namespace
