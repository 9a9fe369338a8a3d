// The remote synthesizer built over a recording link, or over the real link
// against the simulated instrument on loopback ports, with its registry in a
// folder of its own; and an observer that records everything it is told.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "RecordingRemoteMIDI.h"
#include "LoopbackSynth.h"
#include "SimulatedInstrument.h"
#include "midi/MidiClock.h"
#include "model/CRTCSectionImpl.h"
#include "model/MemoryImage.h"
#include "model/remoteapi/IRemoteSynthSink.h"
#include "remote/CRemoteSynthImpl.h"
#include "win32/Win32.h"
#include "win32/Win32Registry.h"
#include "winmm/WinMMLoopback.h"

namespace remotetest {

inline void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

// What an observer was told, as text with its decoded arguments.
struct SinkEvent {
    std::uint32_t code;
    std::int32_t a = 0, b = 0, c = 0;
    bool operator==(const SinkEvent& o) const {
        return code == o.code && a == o.a && b == o.b && c == o.c;
    }
};

inline std::ostream& operator<<(std::ostream& os, const SinkEvent& e) {
    return os << "{" << e.code << ": " << e.a << ", " << e.b << ", " << e.c << "}";
}

class RecordingSynthSink : public W35807::IRemoteSynthSink, public W35807::IRemoteSynthMIDISink {
public:
    std::vector<SinkEvent> events;
    std::vector<unsigned long> threads;

    void OnConnectionChanged(W35807::IRemoteSynth*, bool connected, bool attempted) override {
        Add({4, connected, attempted});
    }
    void OnNotification5(W35807::IRemoteSynth*, const std::uint8_t* b) override {
        Add({5, b[0], b[1], b[2]});
    }
    void OnMasterVolumeChanged(W35807::IRemoteSynth*, std::int32_t v) override { Add({6, v}); }
    void OnModeChanged(W35807::IRemoteSynth*, std::int32_t m) override { Add({7, m}); }
    void OnCurrentSoundChanged(W35807::IRemoteSynth*, const SoundRef* s) override {
        Add({8, s->bank, s->number});
    }
    void OnDataChanged(W35807::IRemoteSynth*, std::int32_t kind, const SoundRef* s) override {
        Add({9, kind, s->bank, s->number});
    }
    void OnBrowseStateChanged(W35807::IRemoteSynth*, bool browsing) override {
        Add({10, browsing});
    }
    void OnNotification12(W35807::IRemoteSynth*, std::int32_t v) override { Add({12, v}); }
    void OnCommandStart(W35807::IRemoteSynth*) override { Add({13}); }
    void OnCommandEnd(W35807::IRemoteSynth*, bool r) override { Add({14, r}); }
    void OnSequencerRunning(W35807::IRemoteSynth*, bool running) override { Add({15, running}); }
    void OnRealtimeControlChanged(W35807::IRemoteSynth*, std::int32_t packed) override {
        Add({16, packed});
    }
    void OnSynthMIDI(W35807::IRemoteSynth*, const std::uint8_t* m, std::int32_t length) override {
        // Byte 3 is the length; bytes past the message are not read.
        std::int32_t packed = 0;
        for (std::int32_t i = 0; i < length && i < 3; ++i)
            packed |= m[i] << (8 * i);
        Add({11, packed, m[3], length});
    }
    std::vector<SinkEvent> Codes(std::uint32_t code) const {
        std::vector<SinkEvent> out;
        for (const SinkEvent& e : events)
            if (e.code == code)
                out.push_back(e);
        return out;
    }

private:
    void Add(SinkEvent e) {
        events.push_back(e);
        threads.push_back(GetCurrentThreadId());
    }
};

using druve_test::ScopedTestRegistry;

// A fresh synthesizer per test over a recording link and an empty registry.
class RemoteSynthTest : public ::testing::Test {
protected:
    ScopedTestRegistry registry;
    druve_test::RecordingRemoteMIDI* link = nullptr; // owned by the synthesizer
    std::unique_ptr<W35807::CRemoteSynthImpl> synth;

    void SetUp() override {
        ASSERT_TRUE(registry.Ready());
        Build();
    }
    void TearDown() override {
        synth.reset();
        Pump();
    }
    void Build() {
        synth.reset();
        W35807::IRemoteSynth* made = CreateRemoteSynthWithLink(nullptr, [this] {
            link = new druve_test::RecordingRemoteMIDI();
            return link;
        });
        ASSERT_NE(made, nullptr);
        synth.reset(static_cast<W35807::CRemoteSynthImpl*>(made));
        Pump();
        link->Clear();
    }
    std::uint8_t* Image() { return synth->GetMemoryImage(); }
    std::uint8_t* State() { return Image() + MemoryImageLayout::kCurrentStateOffset; }
    std::uint8_t* SeqEntry(int i) {
        return Image() + MemoryImageLayout::kSeqEntriesOffset +
               MemoryImageLayout::kSeqEntrySize * i;
    }
    std::uint8_t* Program(int bank, int number) {
        return Image() + MemoryImageLayout::kProgramBanksOffset + (bank * 128 + number) * 2140;
    }
    std::uint8_t* Combi(int bank, int number) {
        return Image() + MemoryImageLayout::kCombiBanksOffset + (bank * 128 + number) * 1980;
    }
    static std::string Name(const std::uint8_t* record) { return std::string(record, record + 24); }
    static std::string Padded(const std::string& s) { return s + std::string(24 - s.size(), ' '); }
};

using Bytes = std::vector<std::uint8_t>;

// The real synthesizer with its real link opened on the simulated
// instrument's loopback ports (global channel 3).
class RemoteSynthLoopback : public ::testing::Test, protected druve_test::LoopbackSynth {
protected:
    void SetUp() override { ASSERT_TRUE(OpenLoopback()); }
    void TearDown() override { CloseLoopback(); }
};

// The synthesizer on loopback, connected to the instrument in Program mode.
// With fastPauses the synthesizer's blocking pauses run three times as fast.
// The link's clock stays real: a compressed one would bring its time-outs
// within reach of a reply on a loaded machine.
class ConnectedLoopback : public RemoteSynthLoopback {
protected:
    explicit ConnectedLoopback(bool fastPauses = false) : m_fastPauses(fastPauses) {}
    void SetUp() override {
        RemoteSynthLoopback::SetUp();
        if (m_fastPauses)
            synth->SetBlockingPause([](std::uint32_t ms) { Sleep(ms / 3); });
        instrument.SetMode(2);
        ASSERT_EQ(link->RequestMode(), kRemoteOk);
        Settle();
        synth->MarkConnected(true);
    }
    void TearDown() override {
        synth->MarkConnected(false);
        RemoteSynthLoopback::TearDown();
    }

private:
    bool m_fastPauses;
};

} // namespace remotetest
