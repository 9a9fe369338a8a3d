// The real back end end to end: the simulated instrument on two ports of its
// own, on a JACK server with its dummy driver and on the ALSA sequencer, and the
// link opening them as system ports. Each case is skipped, saying why, where
// jackd does not start or the machine has no sequencer.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "support/JackDummyServer.h"
#include "LinkTestSupport.h"
#include "SimulatedInstrument.h"
#include "midi/CRemoteMIDIImpl.h"
#include "midi/SevenBitEncoder.h"
#include "midi/SysExFrame.h"
#include "win32/Win32.h"
#include "winmm/JackMidiPort.h"
#include "winmm/WinMMLoopback.h"
#include "winmm/WinMMSystemPeer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A server name of this process's own: two runs of the suite on one machine
// (two build folders) must not share a server, or one run's teardown would
// pull the server from under the other.
std::string ServerName() {
    return "druve_midi_test_" + std::to_string(getpid());
}
// Named as the instrument's own device is: its ports report the maker's driver.
const char kInstrumentClient[] = "PELK SimInstrument";

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

template <typename Pred> bool PumpUntil(Pred pred, int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        Pump();
        Sleep(2);
    }
    return true;
}

// The dummy-driver server of this process's own name. Synchronous: these
// cases check that the back end delivers every event, in order, and an
// asynchronous server may itself lose what a client late for its cycle
// wrote (the link's exchanges above the ports ask again where a user would).
class JackServer : public druve_test::JackDummyServer {
public:
    JackServer() : JackDummyServer(ServerName(), true) {}
};

struct Collector : IMIDIInCallback {
    std::mutex mutex;
    Bytes data;
    void OnShortMessage(IMIDIIn*, std::int64_t, const std::uint8_t*, std::uint32_t) override {}
    void OnLongMessage(IMIDIIn*, std::int64_t, const std::uint8_t* d, std::uint32_t n) override {
        std::lock_guard<std::mutex> lock(mutex);
        data.insert(data.end(), d, d + n);
    }
    void OnBufferDone(IMIDIIn*, HMIDIIN handle, MIDIHDR* header) override {
        midiInAddBuffer(handle, header, sizeof(MIDIHDR));
    }
    std::size_t Size() {
        std::lock_guard<std::mutex> lock(mutex);
        return data.size();
    }
};

// JACK lists "client:port", the ALSA sequencer "client:port 128:0".
MidiDeviceDesc FindByPrefix(const std::vector<MidiDeviceDesc>& list, const std::string& prefix) {
    for (const auto& d : list)
        if (d.name.rfind(prefix, 0) == 0)
            return d;
    return {};
}

bool SendInPieces(CMIDIOut* out, const Bytes& message) {
    WaitForSingleObject(out->OutputMutex(), INFINITE);
    bool ok = true;
    for (std::size_t at = 0; at < message.size() && ok; at += 1024)
        ok = out->ActivePort()->SendLong(
            message.data() + at,
            static_cast<std::uint32_t>(std::min<std::size_t>(1024, message.size() - at)), 5000);
    ReleaseMutex(out->OutputMutex());
    return ok;
}

// The link and the ports exchange messages with the instrument on ports of the given system API.
void ExchangeThroughSystemPorts(WinMMSystemPeer::Api api) {
    WinMMLoopback::SetSystemPortsEnabled(true);
    SimulatedInstrument instrument;
    instrument.SetGlobalChannel(2);
    ASSERT_TRUE(instrument.AttachSystemPorts(api, kInstrumentClient));

    std::unique_ptr<IMIDIIn> in(CreateMIDIInMM());
    std::unique_ptr<IMIDIOut> out(CreateMIDIOutMM());
    std::vector<MidiDeviceDesc> ins, outs;
    in->Enumerate(ins);
    out->Enumerate(outs);
    const std::string source = instrument.LinkInputName();
    const std::string sink = instrument.LinkOutputName();
    MidiDeviceDesc inDesc = FindByPrefix(ins, source), outDesc = FindByPrefix(outs, sink);
    std::string listed;
    for (const auto& d : ins)
        listed += " [" + d.name + "]";
    ASSERT_EQ(inDesc.kind, 1) << "the instrument's port is not listed:" << listed;
    ASSERT_EQ(outDesc.kind, 1);
    for (const auto& d : ins)
        EXPECT_NE(d.name.rfind("DRUVE Editor", 0), 0u) << "own port listed: " << d.name;
    MIDIINCAPSA inCaps{};
    MIDIOUTCAPSA outCaps{};
    ASSERT_EQ(midiInGetDevCapsA(inDesc.ids[0], &inCaps, sizeof inCaps), MMSYSERR_NOERROR);
    ASSERT_EQ(midiOutGetDevCapsA(outDesc.ids[0], &outCaps, sizeof outCaps), MMSYSERR_NOERROR);
    EXPECT_EQ(inCaps.wMid, 55);
    EXPECT_EQ(inCaps.wPid, 5);
    EXPECT_EQ(outCaps.wMid, 55);
    EXPECT_EQ(outCaps.wPid, 6);

    {
        // The identity exchange through the link.
        CRemoteMIDIImpl link;
        ASSERT_TRUE(link.OpenPortPair(inDesc, outDesc, nullptr, false));
        link.MarkLinkOpen();
        // Under the race detector a slow client can miss a server cycle and the
        // server then drops what it carried: ask again a few times. Whatever
        // arrives must still be exact.
        // Asked every second until the answer comes, within a bound that
        // only keeps a dead server from hanging the run.
        for (int tries = 0; tries < 60 && link.GetVersion() == 0; ++tries) {
            ASSERT_TRUE(SendInPieces(link.Output(), {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}));
            PumpUntil([&] { return link.GetVersion() != 0; }, 1000);
        }
        ASSERT_NE(link.GetVersion(), 0);
        EXPECT_EQ(link.GetGlobalChannel(), 2);

        // A global dump of several kilobytes, packed and sent in pieces, reaches the instrument
        // whole.
        Bytes global(6012);
        for (std::size_t i = 0; i < global.size(); ++i)
            global[i] = static_cast<std::uint8_t>(i * 13 + 1);
        Bytes message = MakeReplyPattern(2, SysEx::kDump);
        message.insert(message.end(), {0x03, 0x00, 0x00, 0x00, 0x25});
        SevenBitEncoder encoder(global.data(), static_cast<std::uint32_t>(global.size()));
        std::uint8_t piece[256];
        while (std::uint32_t n = encoder.Read(piece, sizeof piece))
            message.insert(message.end(), piece, piece + n);
        message.push_back(0xF7);
        ASSERT_EQ(message.size(), 6884u);
        bool acknowledged = false;
        for (int tries = 0; tries < 3 && !acknowledged; ++tries) {
            const std::size_t replies = instrument.RepliesSent();
            ASSERT_TRUE(SendInPieces(link.Output(), message));
            acknowledged = instrument.WaitForRepliesSent(replies + 1, 3000);
        }
        ASSERT_TRUE(acknowledged);
        std::lock_guard<std::mutex> lock(instrument.MemoryMutex());
        EXPECT_TRUE(std::equal(global.begin(), global.end(), instrument.Memory().begin()));
    }

    // A dump of several kilobytes from the instrument arrives intact. A late
    // cycle can lose the request or a piece of the dump: the request is then
    // sent again (what arrived meanwhile stays), until one whole dump has
    // come; sent once, exactly the dump has come.
    Collector collector;
    ASSERT_TRUE(in->Open(&inDesc, &collector, 64, 2048));
    out->Enumerate(outs);
    outDesc = FindByPrefix(outs, sink);
    ASSERT_TRUE(out->Open(&outDesc, 4, 1024));
    Bytes expected = {0xF0, 0x42, 0x32, 0x00, 0x01, 0x16, 0x73, 0x03, 0x00, 0x00, 0x00, 0x25};
    {
        std::lock_guard<std::mutex> lock(instrument.MemoryMutex());
        SevenBitEncoder encoder(instrument.Memory().data(), 6012);
        std::uint8_t piece[256];
        while (std::uint32_t n = encoder.Read(piece, sizeof piece))
            expected.insert(expected.end(), piece, piece + n);
    }
    expected.push_back(0xF7);
    auto dumpArrived = [&] {
        std::lock_guard<std::mutex> lock(collector.mutex);
        return std::search(collector.data.begin(), collector.data.end(), expected.begin(),
                           expected.end()) != collector.data.end();
    };
    const Bytes request = {0xF0, 0x42, 0x32, 0x00, 0x01, 0x16, 0x72, 0x03, 0x00, 0x00, 0x00, 0xF7};
    int requests = 0;
    for (bool arrived = false; !arrived && requests < 10;) {
        ++requests;
        ASSERT_TRUE(
            out->SendLong(request.data(), static_cast<std::uint32_t>(request.size()), 5000));
        arrived = PumpUntil(dumpArrived, 10000);
    }
    EXPECT_TRUE(dumpArrived()) << "no whole dump arrived for " << requests << " requests";
    if (requests == 1) {
        std::lock_guard<std::mutex> lock(collector.mutex);
        EXPECT_EQ(collector.data, expected);
    }
    in->Close();
    out->Close();

    {
        // The whole link on the system ports: opened by their names (identity
        // and greeting), then a dump request answered. A dropped message is
        // retried a bounded number of times, as above.
        linktest::RecordingCallback callback;
        CRemoteMIDIImpl link;
        bool opened = false;
        for (int tries = 0; tries < 3 && !opened; ++tries)
            opened = link.OpenPortsEx(&callback, true, inDesc.name, outDesc.name);
        ASSERT_TRUE(opened);
        EXPECT_EQ(link.GetGlobalChannel(), 2);
        RemoteResult r = 1;
        for (int tries = 0; tries < 3 && r != kRemoteOk; ++tries) {
            r = link.RequestGlobalDump();
            Pump();
        }
        EXPECT_EQ(r, kRemoteOk);
        const auto dump = callback.LastDump();
        EXPECT_EQ(dump.kind, "global");
        std::lock_guard<std::mutex> lock(instrument.MemoryMutex());
        EXPECT_TRUE(dump.data ==
                    Bytes(instrument.Memory().begin(), instrument.Memory().begin() + 6012));
    }
    WinMMLoopback::SetSystemPortsEnabled(false);
}

// Ports are opened and closed again and again while the instrument keeps
// sending and is sent to: closing a port must end the back end's delivery to
// it without racing the threads that deliver, whatever moment it comes at.
void OpenAndCloseWhileMessagesFlow(WinMMSystemPeer::Api api) {
    WinMMLoopback::SetSystemPortsEnabled(true);
    SimulatedInstrument instrument;
    ASSERT_TRUE(instrument.AttachSystemPorts(api, kInstrumentClient));
    std::unique_ptr<IMIDIIn> in(CreateMIDIInMM());
    std::unique_ptr<IMIDIOut> out(CreateMIDIOutMM());
    std::vector<MidiDeviceDesc> ins, outs;
    in->Enumerate(ins);
    out->Enumerate(outs);
    const MidiDeviceDesc inDesc = FindByPrefix(ins, instrument.LinkInputName());
    const MidiDeviceDesc outDesc = FindByPrefix(outs, instrument.LinkOutputName());
    ASSERT_EQ(inDesc.kind, 1);
    ASSERT_EQ(outDesc.kind, 1);

    std::atomic<bool> stop{false};
    std::thread flood([&] {
        while (!stop) {
            instrument.Send({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7});
            instrument.Send({0xB0, 0x07, 0x40});
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    Collector collector;
    std::size_t opened = 0;
    for (int round = 0; round < 10; ++round) {
        if (in->Open(&inDesc, &collector, 4, 256)) {
            ++opened;
            // Long enough for a few server cycles, closed at varying moments.
            std::this_thread::sleep_for(std::chrono::milliseconds(40 + 7 * (round % 5)));
            in->Close();
        }
        if (out->Open(&outDesc, 4, 1024)) {
            const Bytes request = {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
            out->SendLong(request.data(), static_cast<std::uint32_t>(request.size()), 1000);
            out->Close();
        }
    }
    stop = true;
    flood.join();
    EXPECT_GT(opened, 0u);
    EXPECT_GT(collector.Size(), 0u) << "nothing arrived while the input was open";
    WinMMLoopback::SetSystemPortsEnabled(false);
}

// Events that arrive at a JACK input reach the receiver in order, and never
// on JACK's process thread, which must not lock or allocate.
void JackInputDeliversOffTheProcessThread() {
    winmm_detail::JackMidiPort in, out;
    std::mutex mutex;
    std::vector<Bytes> received;
    std::atomic<int> onProcessThread{0};
    ASSERT_TRUE(in.OpenInput("DRUVE Editor Test Rx", "in", [&](const BYTE* data, std::size_t n) {
        if (in.OnProcessThread())
            ++onProcessThread;
        std::lock_guard<std::mutex> lock(mutex);
        received.emplace_back(data, data + n);
    }));
    ASSERT_TRUE(out.OpenOutput("DRUVE Editor Test Tx", "out"));
    ASSERT_TRUE(out.ConnectTo(in.FullName()));
    constexpr int kEvents = 200;
    for (int i = 0; i < kEvents; ++i) {
        const Bytes note = {0x90, static_cast<std::uint8_t>(i & 0x7F), 1};
        while (!out.Write(note.data(), note.size()))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    {
        linktest::HangGuard guard("JACK events that never arrive");
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (received.size() >= kEvents)
                    break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    out.Close();
    in.Close();
    EXPECT_EQ(onProcessThread.load(), 0);
    ASSERT_EQ(received.size(), static_cast<std::size_t>(kEvents));
    for (int i = 0; i < kEvents; ++i)
        EXPECT_EQ(received[i], (Bytes{0x90, static_cast<std::uint8_t>(i & 0x7F), 1})) << i;
    EXPECT_EQ(in.Dropped(), 0u);
}

// What a JACK input receives, event by event, waited for without a time limit
// of its own (the hang guard ends a run that never gets it).
struct EventLog {
    std::mutex mutex;
    std::vector<Bytes> events;
    winmm_detail::JackMidiPort::Receiver Receiver() {
        return [this](const BYTE* data, std::size_t n) {
            std::lock_guard<std::mutex> lock(mutex);
            events.emplace_back(data, data + n);
        };
    }
    void WaitFor(const Bytes& event, const char* what) {
        linktest::HangGuard guard(what);
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (std::find(events.begin(), events.end(), event) != events.end())
                    return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    std::vector<Bytes> Events() {
        std::lock_guard<std::mutex> lock(mutex);
        return events;
    }
};

std::string ClientOf(const std::string& fullName) {
    return fullName.substr(0, fullName.rfind(':'));
}

void Send(winmm_detail::JackMidiPort& out, const Bytes& event) {
    while (!out.Write(event.data(), event.size()))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// An input and an output opened under one name share a client, so the server
// wakes one process thread for both. Closing one leaves the other working; the
// next input takes the same client and hears its own source only, never the
// closed input's.
void PortsOfOneNameShareAClient() {
    using winmm_detail::JackMidiPort;
    const Bytes fromA = {0x90, 0x3C, 0x01}, fromB = {0x90, 0x3E, 0x02}, fromB2 = {0x90, 0x3F, 0x02};
    const Bytes fromShared = {0x80, 0x40, 0};
    // One source to an input: the race detector cannot see how the server
    // orders the merging of several.
    EventLog heardA, sunk, first, second;
    JackMidiPort sourceA, sourceB, listenerA, sink;
    ASSERT_TRUE(sourceA.OpenOutput("DRUVE Editor Test A", "out"));
    ASSERT_TRUE(sourceB.OpenOutput("DRUVE Editor Test B", "out"));
    ASSERT_TRUE(listenerA.OpenInput("DRUVE Editor Test Listener", "in", heardA.Receiver()));
    ASSERT_TRUE(listenerA.ConnectFrom(sourceA.FullName()));
    ASSERT_TRUE(sink.OpenInput("DRUVE Editor Test Sink", "in", sunk.Receiver()));

    JackMidiPort in, out;
    ASSERT_TRUE(in.OpenInput("DRUVE Editor Test Pair", "in", first.Receiver()));
    ASSERT_TRUE(out.OpenOutput("DRUVE Editor Test Pair", "out"));
    const std::string client = ClientOf(in.FullName());
    EXPECT_EQ(ClientOf(out.FullName()), client);
    EXPECT_NE(ClientOf(sink.FullName()), client);
    ASSERT_TRUE(in.ConnectFrom(sourceA.FullName()));
    ASSERT_TRUE(out.ConnectTo(sink.FullName()));
    Send(sourceA, fromA);
    first.WaitFor(fromA, "an event for the shared client's input");
    Send(out, fromShared);
    sunk.WaitFor(fromShared, "an event from the shared client's output");

    in.Close();
    Send(out, {0x80, 0x41, 0});
    sunk.WaitFor({0x80, 0x41, 0}, "an event from the output after the input closed");

    ASSERT_TRUE(in.OpenInput("DRUVE Editor Test Pair", "in", second.Receiver()));
    EXPECT_EQ(ClientOf(in.FullName()), client);
    ASSERT_TRUE(in.ConnectFrom(sourceB.FullName()));
    // The closed input's source sends first and reaches its listener. B's event
    // leaves in that cycle or a later one, and B's second one, sent once the
    // first has arrived, in a later one still: anything A sent would be
    // delivered before it.
    Send(sourceA, {0x90, 0x30, 0x03});
    heardA.WaitFor({0x90, 0x30, 0x03}, "the first source's event at its listener");
    Send(sourceB, fromB);
    second.WaitFor(fromB, "an event from the reopened input's source");
    Send(sourceB, fromB2);
    second.WaitFor(fromB2, "a second event from the reopened input's source");
    EXPECT_EQ(second.Events(), (std::vector<Bytes>{fromB, fromB2}))
        << "the reopened input heard the closed input's source";
    EXPECT_EQ(first.Events(), std::vector<Bytes>{fromA});
    in.Close();
    out.Close();
    sink.Close();
    listenerA.Close();
    sourceA.Close();
    sourceB.Close();
}

// Two ports on one client send the server requests from two threads at once
// (two plug-in instances connect each on its own thread): every request is
// answered, none is taken for a server that stopped answering.
void RequestsOfTwoPortsOnOneClientAreAllAnswered() {
    using winmm_detail::JackMidiPort;
    JackMidiPort source, sink, in, out;
    ASSERT_TRUE(source.OpenOutput("DRUVE Editor Test Source", "out"));
    ASSERT_TRUE(sink.OpenInput("DRUVE Editor Test Sink", "in", [](const BYTE*, std::size_t) {}));
    ASSERT_TRUE(in.OpenInput("DRUVE Editor Test Both", "in", [](const BYTE*, std::size_t) {}));
    ASSERT_TRUE(out.OpenOutput("DRUVE Editor Test Both", "out"));
    ASSERT_EQ(ClientOf(in.FullName()), ClientOf(out.FullName()));
    // The first connection is made; the later ones are refused as made
    // already, each after a round trip to the server.
    constexpr int kRequests = 2500;
    std::thread other([&] {
        for (int i = 0; i < kRequests && !winmm_detail::JackServerSilent(); ++i)
            out.ConnectTo(sink.FullName());
    });
    for (int i = 0; i < kRequests && !winmm_detail::JackServerSilent(); ++i)
        in.ConnectFrom(source.FullName());
    other.join();
    EXPECT_FALSE(winmm_detail::JackServerSilent()) << "a request was not answered";
    EXPECT_FALSE(in.FullName().empty());
    EXPECT_FALSE(out.FullName().empty());
}

// An event larger than any cycle's port buffer can ever hold is refused as
// it is written, and what is written after it still goes out; an event that
// fills most of a buffer goes out whole. Through the MIDI output API, such a
// message fails at once, as a long message the device refused does, and the
// next one is sent.
void AnEventNoCycleCanCarryIsRefused() {
    using winmm_detail::JackMidiPort;
    auto sysex = [](std::size_t size, std::uint8_t seed) {
        Bytes message(size);
        for (std::size_t i = 0; i < size; ++i)
            message[i] = static_cast<std::uint8_t>((i * 7 + seed) & 0x7F);
        message.front() = 0xF0;
        message.back() = 0xF7;
        return message;
    };
    EventLog heard;
    JackMidiPort in, out;
    ASSERT_TRUE(in.OpenInput("DRUVE Editor Test Big Rx", "in", heard.Receiver()));
    ASSERT_TRUE(out.OpenOutput("DRUVE Editor Test Big Tx", "out"));
    ASSERT_TRUE(out.ConnectTo(in.FullName()));
    // Once one event has arrived, the output's cycles have measured its buffer.
    Send(out, {0x90, 0x3C, 0x01});
    heard.WaitFor({0x90, 0x3C, 0x01}, "the first event through the connection");

    const Bytes huge = sysex(40000, 1);
    EXPECT_FALSE(out.Fits(huge.size()));
    EXPECT_FALSE(out.Write(huge.data(), huge.size()));
    const Bytes large = sysex(16000, 2);
    EXPECT_TRUE(out.Fits(large.size()));
    Send(out, large);
    Send(out, {0x90, 0x3D, 0x02});
    heard.WaitFor({0x90, 0x3D, 0x02}, "an event written after one that was refused");
    const std::vector<Bytes> events = heard.Events();
    EXPECT_EQ(events, (std::vector<Bytes>{{0x90, 0x3C, 0x01}, large, {0x90, 0x3D, 0x02}}));
    EXPECT_EQ(out.Dropped(), 0u);
    out.Close();
    in.Close();

    // The same through the output API, to the simulated instrument.
    WinMMLoopback::SetSystemPortsEnabled(true);
    SimulatedInstrument instrument;
    instrument.SetGlobalChannel(2);
    ASSERT_TRUE(instrument.AttachSystemPorts(WinMMSystemPeer::Api::Jack, kInstrumentClient));
    std::unique_ptr<IMIDIOut> api(CreateMIDIOutMM());
    std::vector<MidiDeviceDesc> outs;
    api->Enumerate(outs);
    const MidiDeviceDesc outDesc = FindByPrefix(outs, instrument.LinkOutputName());
    ASSERT_EQ(outDesc.kind, 1);
    ASSERT_TRUE(api->Open(&outDesc, 2, static_cast<std::uint32_t>(huge.size())));
    EXPECT_FALSE(api->SendLong(huge.data(), static_cast<std::uint32_t>(huge.size()), 60000));
    // The identity request is answered: it went out after the refused one.
    const Bytes identity = {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
    const std::size_t replies = instrument.RepliesSent();
    bool answered = false;
    for (int tries = 0; tries < 10 && !answered; ++tries) {
        ASSERT_TRUE(
            api->SendLong(identity.data(), static_cast<std::uint32_t>(identity.size()), 5000));
        answered = instrument.WaitForRepliesSent(replies + 1, 3000);
    }
    EXPECT_TRUE(answered);
    api->Close();
    WinMMLoopback::SetSystemPortsEnabled(false);
}

TEST(SystemPortsEndToEnd, JackWithTheDummyDriver) {
    JackServer server;
    if (!server.Start())
        GTEST_SKIP() << "jackd (dummy driver) could not be started here";
    ExchangeThroughSystemPorts(WinMMSystemPeer::Api::Jack);
    // On the same server: the layer keeps its JACK listing clients for the
    // life of the process.
    OpenAndCloseWhileMessagesFlow(WinMMSystemPeer::Api::Jack);
    JackInputDeliversOffTheProcessThread();
    PortsOfOneNameShareAClient();
    RequestsOfTwoPortsOnOneClientAreAllAnswered();
    AnEventNoCycleCanCarryIsRefused();
}

// A JACK server that stops answering (here: stopped by a signal) never holds
// the closing of the link's ports for long: each close waits a short while,
// then leaves the port to the server and says so. Should a close wait all
// the same, the server goes on after half a minute, so the test fails
// instead of hanging.
TEST(SystemPortsEndToEnd, ClosingPortsOfAJackServerThatStoppedAnsweringIsBounded) {
    JackServer server;
    if (!server.Start())
        GTEST_SKIP() << "jackd (dummy driver) could not be started here";
    WinMMLoopback::SetSystemPortsEnabled(true);
    SimulatedInstrument instrument;
    ASSERT_TRUE(instrument.AttachSystemPorts(WinMMSystemPeer::Api::Jack, kInstrumentClient));
    std::unique_ptr<IMIDIIn> in(CreateMIDIInMM());
    std::unique_ptr<IMIDIOut> out(CreateMIDIOutMM());
    std::vector<MidiDeviceDesc> ins, outs;
    in->Enumerate(ins);
    out->Enumerate(outs);
    MidiDeviceDesc inDesc = FindByPrefix(ins, instrument.LinkInputName());
    MidiDeviceDesc outDesc = FindByPrefix(outs, instrument.LinkOutputName());
    ASSERT_EQ(inDesc.kind, 1);
    ASSERT_EQ(outDesc.kind, 1);
    Collector collector;
    ASSERT_TRUE(in->Open(&inDesc, &collector, 64, 2048));
    ASSERT_TRUE(out->Open(&outDesc, 4, 1024));

    server.Freeze(true);
    std::atomic<bool> closed{false}, resumed{false};
    std::thread watchdog([&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!closed.load() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!closed.load()) {
            resumed = true;
            server.Freeze(false);
        }
    });
    ::testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    in->Close();
    out->Close();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string said = ::testing::internal::GetCapturedStderr();
    closed = true;
    watchdog.join();
    std::printf("closing both ports took %.2f s\n", seconds);
    EXPECT_FALSE(resumed.load()) << "the close waited for the server";
    EXPECT_NE(said.find("the MIDI server did not answer"), std::string::npos) << said;
    // The server answers again: the instrument's own ports close normally.
    server.Freeze(false);
}

TEST(SystemPortsEndToEnd, AlsaSequencer) {
    if (access("/dev/snd/seq", R_OK | W_OK) != 0)
        GTEST_SKIP()
            << "no ALSA sequencer on this machine (/dev/snd/seq is missing or not accessible)";
    ExchangeThroughSystemPorts(WinMMSystemPeer::Api::Alsa);
}

} // namespace
