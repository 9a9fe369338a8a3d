// The plug-in object on a recording synthesizer: host detection and the skip
// counters, programs, chunks, the MIDI paths with their drain rules, the
// connect event and the shutdown order.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/CHfcUiLock.h"
#include "FakeHostProxy.h"
#include "RecordingRemoteMIDI.h"
#include "hfc/ImageCache.h"
#include "plugin/W35807Vst.h"
#include "plugin/W35807VstEditor.h"
#include "remote/CRemoteSynthImpl.h"
#include "win32/Win32Kernel.h"

namespace {

// ---- the host ----------------------------------------------------------------------------

struct HostState {
    std::string product = "Test Host";
    std::int32_t version = 1000;
    std::mutex lock;
    std::vector<VstMidiEvent> midi;
    int updateDisplays = 0;
} gHost;

std::intptr_t TestMaster(AEffect*, std::int32_t opcode, std::int32_t, std::intptr_t, void* ptr,
                         float) {
    switch (opcode) {
    case audioMasterVersion:
        return 2400;
    case audioMasterGetProductString:
        std::strncpy(static_cast<char*>(ptr), gHost.product.c_str(), 63);
        static_cast<char*>(ptr)[63] = 0;
        return 1;
    case audioMasterGetVendorVersion:
        return gHost.version;
    case audioMasterUpdateDisplay: {
        std::lock_guard<std::mutex> lock(gHost.lock);
        ++gHost.updateDisplays;
        return 1;
    }
    case audioMasterProcessEvents: {
        std::lock_guard<std::mutex> lock(gHost.lock);
        const auto* list = static_cast<const VstEvents*>(ptr);
        for (std::int32_t i = 0; i < list->numEvents; ++i)
            gHost.midi.push_back(
                *reinterpret_cast<const VstMidiEvent*>(reinterpret_cast<VstEvent* const*>(
                    reinterpret_cast<const char*>(list) + offsetof(VstEvents, events))[i]));
        return 1;
    }
    default:
        return 0;
    }
}

// ---- the synthesizer -------------------------------------------------------------------

// The calls of the shutdown, kept beyond the synthesizer's life.
std::mutex gShutdownLock;
std::vector<std::string> gShutdownLog;

struct PartCall {
    std::int32_t track, bank, program; // bank -1: the track's bank kept
    bool operator==(const PartCall& o) const {
        return track == o.track && bank == o.bank && program == o.program;
    }
};

class RecordingSynth : public druve_test::FakeHostProxy {
public:
    ~RecordingSynth() override { Log("deleted"); }

    struct Sent {
        std::int64_t time;
        std::vector<std::uint8_t> bytes;
        std::int32_t source;
    };

    std::mutex m;
    std::vector<std::string> log;
    std::vector<Sent> sent;
    std::vector<SoundRef> selected;
    std::vector<std::thread::id> selectThreads;
    std::vector<PartCall> parts;
    SoundRef current{0, 0};
    bool busy = false;
    std::int32_t globalChannel = 0;
    std::int32_t partChannels[16] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    bool gmMap = false;
    std::int32_t saveType = -1;
    std::vector<std::uint8_t> saveBytes{0x44, 0x52, 0x56, 0x01};
    bool saveOk = true;
    std::vector<std::uint8_t> loaded;
    bool loadedPreset = false;
    std::int64_t measuredSize = -1;
    bool loadOk = true;
    std::atomic<int> connections{0};
    std::atomic<bool> connectStandalone{false};
    std::atomic<bool> throwOnConnect{false};
    std::thread::id connectThread;
    bool connectHeldUiLock = false;
    bool holdConnection = false;      // under m
    // The held connection waits in a modal loop of its thread (as the
    // progress dialog's wait does), which ends on the thread's end request
    // and passes it on to the loop outside, as every modal loop does.
    bool holdInModalLoop = false; // under m
    bool quitAtConnect = false;   // under m: an end request was queued when a connection began
    // With holdAfterDisconnect, the held connection makes a window of its
    // thread (class EventThreadHold), and Disconnect posts it kHoldMessage,
    // which keeps that thread busy until the test lets it go.
    static constexpr UINT kHoldMessage = WM_USER + 9;
    bool holdAfterDisconnect = false; // under m
    HWND holdWindow = nullptr;        // under m
    bool inConnection = false;        // under m
    bool connectionCancelled = false; // under m
    HWND sendOnCancel = nullptr;      // under m
    std::condition_variable held;

    void Log(const std::string& what) {
        {
            std::lock_guard<std::mutex> lock(m);
            log.push_back(what);
        }
        std::lock_guard<std::mutex> lock(gShutdownLock);
        gShutdownLog.push_back(what);
    }
    template <class T> T Read(const T& field) {
        std::lock_guard<std::mutex> lock(m);
        return field;
    }

    bool AddSink(W35807::IRemoteSynthSink*) override { return true; }
    bool RemoveSink(W35807::IRemoteSynthSink* s) override {
        Log(!s                                  ? "RemoveSink(null)"
            : dynamic_cast<W35807VstEditor*>(s) ? "RemoveSink(editor)"
                                                : "RemoveSink");
        return true;
    }
    bool SetRTMIDISink(W35807::IRTMIDISink* s) override {
        Log(s ? "SetRTMIDISink" : "SetRTMIDISink(null)");
        return true;
    }
    std::int32_t Disconnect() override {
        Log("Disconnect");
        if (HWND window = Read(holdWindow)) {
            PostMessageA(window, kHoldMessage, 0, 0);
            // The end request the held connection's loop passes on is still
            // queued: the thread has not been back in its own loop since.
            PostQuitMessage(0);
        }
        return 0;
    }
    bool Connection(bool standalone, bool) override {
        connectThread = std::this_thread::get_id();
        connectHeldUiLock = CHfcUiLock::IsHeld();
        ++connections;
        connectStandalone = standalone;
        if (throwOnConnect)
            throw std::runtime_error("port");
        // A held connection stands for an instrument that never answers: it
        // ends only when the plug-in gives it up (or, should the plug-in
        // never do so, after a safety wait of a minute, which the test then
        // sees).
        MSG msg;
        const bool quitQueued = PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE);
        std::unique_lock<std::mutex> lock(m);
        quitAtConnect = quitAtConnect || quitQueued;
        if (holdWindow && !holdConnection) {
            DestroyWindow(holdWindow);
            holdWindow = nullptr;
        }
        if (holdConnection && holdInModalLoop) {
            if (holdAfterDisconnect && !holdWindow)
                holdWindow = CreateWindowExA(0, "EventThreadHold", nullptr, 0, 0, 0, 1, 1, nullptr,
                                             nullptr, nullptr, nullptr);
            inConnection = true;
            held.notify_all();
            lock.unlock();
            while (GetMessageA(&msg, nullptr, 0, 0))
                DispatchMessageA(&msg);
            lock.lock();
            // Passed on to the loop outside (by Disconnect when it holds the thread).
            if (!holdWindow)
                PostQuitMessage(static_cast<int>(msg.wParam));
            inConnection = false;
            const bool cancelled = connectionCancelled;
            lock.unlock();
            Log(cancelled ? "Connection given up" : "Connection timed out");
        } else if (holdConnection) {
            inConnection = true;
            held.notify_all();
            held.wait_for(lock, std::chrono::seconds(60), [this] { return connectionCancelled; });
            inConnection = false;
            const HWND window = sendOnCancel;
            lock.unlock();
            // As the progress dialog does when it closes: it enables its owner
            // window, which belongs to the host's thread, and waits for it.
            if (window)
                SendMessageA(window, WM_USER + 5, 0, 0);
            Log(connectionCancelled ? "Connection given up" : "Connection timed out");
        }
        return true;
    }
    void CancelConnection(bool on) override {
        Log(on ? "CancelConnection(on)" : "CancelConnection(off)");
        {
            std::lock_guard<std::mutex> lock(m);
            connectionCancelled = on;
        }
        held.notify_all();
    }
    // Waits until a held connection runs.
    bool WaitInConnection() {
        std::unique_lock<std::mutex> lock(m);
        return held.wait_for(lock, std::chrono::seconds(60), [this] { return inConnection; });
    }
    std::int32_t GetGlobalChannel() override { return globalChannel; }
    std::int32_t GetPartChannel(std::int32_t kind, std::int32_t part) override {
        return kind == 4 && part >= 0 && part < 16 ? partChannels[part] : globalChannel;
    }
    bool IsBusy() override { return busy; }
    bool IsGMBankMap() override { return gmMap; }
    SoundRef* GetCurrentSound(SoundRef* out) override {
        std::lock_guard<std::mutex> lock(m);
        *out = current;
        return out;
    }
    SoundRef* SelectSound(SoundRef* out, const SoundRef* sound) override {
        std::lock_guard<std::mutex> lock(m);
        selected.push_back(*sound);
        selectThreads.push_back(std::this_thread::get_id());
        current = *sound;
        *out = *sound;
        return out;
    }
    void SetPartProgram(std::int32_t, std::int32_t track, std::int32_t program) override {
        std::lock_guard<std::mutex> lock(m);
        parts.push_back({track, -1, program});
    }
    void SetPartBankProgram(std::int32_t, std::int32_t track, const SoundRef* p) override {
        std::lock_guard<std::mutex> lock(m);
        parts.push_back({track, p->bank, p->number});
    }
    bool SendMidiAt(std::int64_t time, const std::uint8_t* bytes, std::uint32_t length,
                    std::int32_t source) override {
        std::lock_guard<std::mutex> lock(m);
        sent.push_back({time, std::vector<std::uint8_t>(bytes, bytes + length), source});
        return true;
    }
    bool SaveToStream(std::ostream& out, std::int32_t type, std::int32_t) override {
        saveType = type;
        // A writer may leave a field to fill in later: write, go back, patch,
        // return to the end.
        const std::streampos start = out.tellp();
        out.write(reinterpret_cast<const char*>(saveBytes.data()),
                  static_cast<std::streamsize>(saveBytes.size()));
        const std::streampos end = out.tellp();
        if (!saveBytes.empty() && out.good()) {
            out.seekp(start);
            out.put(static_cast<char>(saveBytes[0]));
            out.seekp(end);
        }
        return saveOk;
    }
    bool LoadChunk(std::istream& in, bool isPreset, bool) override {
        // The reader measures the stream first, as the data-file reader does.
        in.seekg(0, std::ios::end);
        measuredSize = static_cast<std::int64_t>(in.tellg());
        in.seekg(0, std::ios::beg);
        loaded.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        loadedPreset = isPreset;
        return loadOk;
    }
};

RecordingSynth* gSynth = nullptr;

W35807::IRemoteSynth* MakeRecordingSynth(AudioEffectX*) {
    gSynth = new RecordingSynth();
    return gSynth;
}

// The plug-in with the editor's screen replaced by a record of what it
// would show.
class TestVst : public W35807Vst {
public:
    using W35807Vst::W35807Vst;
    // The MIDI thread calls the overrides below: it is stopped while this
    // part of the object still exists.
    ~TestVst() override { Shutdown(); }
    std::mutex m;
    std::vector<std::vector<std::uint8_t>> echoes;

    std::size_t EchoCount() {
        std::lock_guard<std::mutex> lock(m);
        return echoes.size();
    }

protected:
    bool PushEditorMidi(std::uint8_t s, std::uint8_t d1, std::uint8_t d2) override {
        std::lock_guard<std::mutex> lock(m);
        echoes.push_back({s, d1, d2});
        return true;
    }
};

bool WaitFor(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class PluginObject : public ::testing::Test {
protected:
    void SetUp() override { Make("Test Host", 1000); }
    void TearDown() override { Destroy(); }

    void Make(const std::string& product, std::int32_t version) {
        gHost.product = product;
        gHost.version = version;
        {
            std::lock_guard<std::mutex> lock(gHost.lock);
            gHost.midi.clear();
            gHost.updateDisplays = 0;
        }
        vst = new TestVst(TestMaster, MakeRecordingSynth);
        ASSERT_TRUE(vst->Init());
        // The synthesizer is made at the first call that needs it.
        EXPECT_EQ(gSynth, nullptr);
        vst->EnsureSynth();
        synth = gSynth;
        vst->setSampleRate(44100.0f);
    }
    void Destroy() {
        delete vst;
        vst = nullptr;
        synth = gSynth = nullptr;
    }
    void Block() {
        float left[64], right[64];
        float* outs[2] = {left, right};
        vst->processReplacing(nullptr, outs, 64);
    }
    void HostEvents(const std::vector<std::vector<std::uint8_t>>& messages,
                    std::int32_t deltaFrames = 0) {
        std::vector<VstMidiEvent> records(messages.size());
        std::vector<std::intptr_t> storage(4 + messages.size(), 0);
        auto* list = reinterpret_cast<VstEvents*>(storage.data());
        auto** slots = reinterpret_cast<VstEvent**>(reinterpret_cast<char*>(list) +
                                                    offsetof(VstEvents, events));
        for (std::size_t i = 0; i < messages.size(); ++i) {
            records[i] = VstMidiEvent{};
            records[i].type = kVstMidiType;
            records[i].byteSize = sizeof(VstMidiEvent);
            records[i].deltaFrames = deltaFrames;
            for (std::size_t b = 0; b < messages[i].size() && b < 3; ++b)
                records[i].midiData[b] = static_cast<char>(messages[i][b]);
            slots[i] = reinterpret_cast<VstEvent*>(&records[i]);
        }
        list->numEvents = static_cast<std::int32_t>(messages.size());
        EXPECT_EQ(vst->processEvents(list), 1);
    }

    TestVst* vst = nullptr;
    RecordingSynth* synth = nullptr;
};

// ---- identity and host detection ----------------------------------------------------------

TEST_F(PluginObject, RecordAfterInit) {
    const AEffect* e = vst->getAeffect();
    EXPECT_EQ(e->numPrograms, 128);
    EXPECT_EQ(e->numParams, 8);
    EXPECT_EQ(e->numInputs, 0);
    EXPECT_EQ(e->numOutputs, 2);
    EXPECT_EQ(e->flags, effFlagsHasEditor | effFlagsIsSynth | effFlagsCanMono |
                            effFlagsCanReplacing | effFlagsProgramChunks);
    EXPECT_EQ(e->uniqueID, 0x50445256); // "PDRV"
    EXPECT_TRUE(vst->IsInitialised());
    // The editor object registered itself, sized by the background image.
    ASSERT_NE(vst->GetEditorObject(), nullptr);
    EXPECT_EQ(vst->getEditor(), static_cast<AEffEditor*>(vst->GetEditorObject()));
    ERect* rect = nullptr;
    ASSERT_TRUE(vst->GetEditorObject()->getRect(&rect));
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->bottom, 600);
    EXPECT_EQ(rect->right, 822);
    EXPECT_EQ(W35807VstEditor::GetAppTitle(), "DRUVE Plug-In Editor");
    // The host's knob mode is refused.
    EXPECT_FALSE(vst->GetEditorObject()->setKnobMode(0));
    EXPECT_EQ(CHfcVstEditor::GetKnobMode(), CHfcVstEditor::kKnobModeLinear);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(vst->BankCacheMsb(i), 0xFF);
        EXPECT_EQ(vst->BankCacheLsb(i), 0xFF);
    }
}

TEST(PluginHostTable, CountsAndProductByHost) {
    struct Case {
        const char* product;
        std::int32_t version;
        bool standalone;
        std::int32_t afterSet, afterGet;
    } cases[] = {
        {"DRUVE Editor", 0, true, 0, 0},
        {"DRUVE Editor 2", 0, false, 0, 0}, // exact match only
        {"Cubase VST", 8199, false, 1, 0},
        {"Cubase VST", 8200, false, 2, 0},
        {"Steinberg Cubase VST 5", 9000, false, 2, 0},
        {"Cakewalk VST Wrapper", 0, false, 1, 1},
        {"Live", 0, false, 2, 0},
        {"Ardour", 7300, false, 0, 0},
        {"", 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        gHost.product = c.product;
        gHost.version = c.version;
        TestVst vst(TestMaster, MakeRecordingSynth);
        ASSERT_TRUE(vst.Init());
        EXPECT_EQ(vst.IsStandaloneHost(), c.standalone);
        EXPECT_EQ(vst.AfterSetChunkCount(), c.afterSet);
        EXPECT_EQ(vst.AfterGetChunkCount(), c.afterGet);
        char text[64];
        EXPECT_TRUE(vst.getProductString(text));
        EXPECT_STREQ(text, c.standalone ? "DRUVE Editor" : "DRUVE Plug-In Editor");
    }
    gSynth = nullptr;
}

TEST(PluginInstances, SecondInstanceRefusedWhileTheFirstLives) {
    gHost.product = "Test Host";
    AEffect* first = CreatePluginWith(TestMaster, MakeRecordingSynth);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CreatePluginWith(TestMaster, MakeRecordingSynth), nullptr);
    // The refused instance gave back what it took: the shared images are
    // still held once, by the first instance only.
    EXPECT_NE(GetImageCache(), nullptr);
    first->dispatcher(first, effClose, 0, 0, nullptr, 0.0f);
    EXPECT_EQ(GetImageCache(), nullptr);
    AEffect* again = CreatePluginWith(TestMaster, MakeRecordingSynth);
    ASSERT_NE(again, nullptr);
    again->dispatcher(again, effClose, 0, 0, nullptr, 0.0f);
    gSynth = nullptr;
}

TEST_F(PluginObject, CanDoAcceptsTheSixTextsExactly) {
    const std::pair<const char*, int> cases[] = {
        {"W35807", 1},
        {"sendVstEvents", 1},
        {"sendVstMidiEvent", 1},
        {"receiveVstEvents", 1},
        {"receiveVstMidiEvent", 1},
        {"receiveVstTimeInfo", 1},
        {"receiveVstMidiEventX", 0},
        {"W35807 ", 0},
        {"W3580", 0},
        {"receiveVstSysexEvent", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        std::string text = c.first;
        EXPECT_EQ(vst->canDo(text.data()), c.second) << c.first;
    }
    EXPECT_EQ(vst->canDo(nullptr), 0);
}

TEST_F(PluginObject, StringsAndPins) {
    char text[80];
    std::memset(text, 'x', sizeof text);
    EXPECT_TRUE(vst->getEffectName(text));
    EXPECT_STREQ(text, "DRUVE Plug-In Editor");
    EXPECT_TRUE(vst->getVendorString(text));
    EXPECT_STREQ(text, "PELK");
    EXPECT_EQ(vst->getVendorVersion(), 0x01010000);
    EXPECT_EQ(vst->getPlugCategory(), kPlugCategSynth);
    VstPinProperties pin{};
    EXPECT_FALSE(vst->getInputProperties(0, &pin));
    EXPECT_FALSE(vst->getOutputProperties(-1, &pin));
    EXPECT_FALSE(vst->getOutputProperties(2, &pin));
    ASSERT_TRUE(vst->getOutputProperties(1, &pin));
    EXPECT_STREQ(pin.label, "DRUVE Plug-In Editor");
    EXPECT_EQ(pin.flags, kVstPinIsActive | kVstPinIsStereo);
    EXPECT_FALSE(vst->setBypass(true));
    EXPECT_TRUE(vst->IsBypassed());
}

// ---- programs and the skip counters ------------------------------------------------------

TEST_F(PluginObject, SetProgramReplacesTheNumberInTheCurrentBank) {
    synth->current = SoundRef{3, 10};
    vst->setProgram(300);
    ASSERT_EQ(synth->selected.size(), 1u);
    EXPECT_EQ(synth->selected[0], (SoundRef{3, 44}));
    EXPECT_EQ(vst->getProgram(), 44);
}

TEST_F(PluginObject, SetChunkInCubaseSkipsTwoSetPrograms) {
    Destroy();
    Make("Cubase VST", 8200);
    std::uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(vst->setChunk(bytes, sizeof bytes, false), 1);
    vst->setProgram(1);
    vst->setProgram(2);
    EXPECT_TRUE(synth->selected.empty());
    vst->setProgram(3);
    ASSERT_EQ(synth->selected.size(), 1u);
    EXPECT_EQ(synth->selected[0].number, 3);
}

TEST_F(PluginObject, GetChunkInCakewalkSkipsOneSetProgram) {
    Destroy();
    Make("Cakewalk VST", 0);
    void* data = nullptr;
    EXPECT_GT(vst->getChunk(&data, true), 0);
    vst->setProgram(7);
    EXPECT_TRUE(synth->selected.empty());
    vst->setProgram(8);
    ASSERT_EQ(synth->selected.size(), 1u);
    EXPECT_EQ(synth->selected[0].number, 8);
}

// ---- chunks -------------------------------------------------------------------------------

TEST_F(PluginObject, ChunkTypeByKindAndMode) {
    struct Case {
        std::uint8_t mode;
        bool preset;
        std::int32_t type;
    } cases[] = {{0, false, 2}, {2, false, 2}, {4, false, 2}, {8, false, 2}, {0, true, 9},
                 {2, true, 8},  {4, true, 10}, {8, true, 24}, {6, true, 0},  {255, true, 0}};
    for (const Case& c : cases) {
        synth->mode = c.mode;
        void* data = nullptr;
        EXPECT_EQ(vst->getChunk(&data, c.preset), 4);
        EXPECT_EQ(synth->saveType, c.type) << int(c.mode) << " " << c.preset;
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(std::memcmp(data, synth->saveBytes.data(), 4), 0);
    }
}

TEST_F(PluginObject, ChunkPointersStayValidPerKind) {
    void* bank = nullptr;
    void* program = nullptr;
    synth->saveBytes = {1, 1, 1, 1, 1};
    ASSERT_EQ(vst->getChunk(&bank, false), 5);
    synth->saveBytes = {2, 2, 2};
    ASSERT_EQ(vst->getChunk(&program, true), 3);
    // The bank chunk is untouched by a program chunk (ASan would report a
    // pointer into freed memory).
    EXPECT_EQ(static_cast<std::uint8_t*>(bank)[4], 1);
    synth->saveBytes = {3, 3, 3, 3, 3, 3};
    void* bank2 = nullptr;
    ASSERT_EQ(vst->getChunk(&bank2, false), 6);
    EXPECT_EQ(static_cast<std::uint8_t*>(bank2)[5], 3);
    EXPECT_EQ(static_cast<std::uint8_t*>(program)[2], 2);
}

TEST_F(PluginObject, FailedChunksAnswerZero) {
    synth->saveOk = false;
    void* data = reinterpret_cast<void*>(1);
    EXPECT_EQ(vst->getChunk(&data, false), 0);
    EXPECT_EQ(data, nullptr);
    // A model too large for the stream is a failure too, not a cut chunk.
    synth->saveOk = true;
    synth->saveBytes.assign(W35807Vst::kChunkStreamSize + 1, 7);
    EXPECT_EQ(vst->getChunk(&data, false), 0);

    std::vector<std::uint8_t> damaged = {0xDE, 0xAD, 0xBE, 0xEF, 0, 1};
    synth->loadOk = false;
    EXPECT_EQ(vst->setChunk(damaged.data(), static_cast<std::int32_t>(damaged.size()), true), 0);
    EXPECT_EQ(synth->loaded, damaged);
    EXPECT_EQ(synth->measuredSize, 6);
    EXPECT_TRUE(synth->loadedPreset);
    synth->loadOk = true;
    EXPECT_EQ(vst->setChunk(damaged.data(), static_cast<std::int32_t>(damaged.size()), false), 1);
    EXPECT_FALSE(synth->loadedPreset);
    EXPECT_EQ(vst->setChunk(nullptr, 4, false), 0);
    EXPECT_EQ(vst->setChunk(damaged.data(), -1, false), 0);
}

// ---- MIDI from the host ---------------------------------------------------------------------

TEST_F(PluginObject, HostNotesAreStampedFromTheirFrameAndEchoed) {
    HostEvents({{0x90, 60, 100}}, 0);
    HostEvents({{0x90, 62, 100}}, 441);
    HostEvents({{0x80, 60, 0}}, 100);
    HostEvents({{0xE0, 0, 64}}, 44100);
    Block();
    const std::int64_t block = vst->LastBlockTimeUs();
    // Sent by the MIDI thread, with the stamps the audio thread gave them.
    ASSERT_TRUE(WaitFor([&] { return synth->Read(synth->sent).size() == 4; }));
    const auto sent = synth->Read(synth->sent);
    const std::int64_t expected[4] = {0, 10000, 2267, 1000000};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sent[i].time - block, expected[i]) << i;
        EXPECT_EQ(sent[i].source, 6);
    }
    EXPECT_EQ(sent[1].bytes, (std::vector<std::uint8_t>{0x90, 62, 100}));
    EXPECT_EQ(sent[3].bytes.size(), 3u);
    EXPECT_EQ(vst->EchoCount(), 4u);
}

struct DrainCase {
    const char* name;
    std::uint8_t mode;
    std::vector<std::vector<std::uint8_t>> events;
    int blocks; // audio blocks until the queue is empty
    std::vector<std::vector<std::uint8_t>> forwarded;
    std::vector<SoundRef> selected;
    std::vector<PartCall> parts;
    std::function<void(RecordingSynth&)> setup = nullptr;
};

TEST_F(PluginObject, DrainRules) {
    // Track 5 listens on channel 2 (0xB2, 0xC2); every other track on 9.
    const std::vector<DrainCase> cases = {
        {"program mode: bank select and program change on the global channel",
         2,
         {{0xB0, 0, 0}, {0xB0, 32, 2}, {0xC0, 5}},
         3,
         {},
         {{2, 5}},
         {}},
        {"program mode: program change without bank select keeps the bank",
         2,
         {{0xC0, 7}},
         1,
         {},
         {{3, 7}},
         {}},
        {"program mode: MSB 121 LSB 3",
         2,
         {{0xB0, 0, 0x79}, {0xB0, 32, 3}, {0xC0, 4}},
         3,
         {},
         {{9, 4}},
         {}},
        {"program mode: MSB 120 gives bank 16",
         2,
         {{0xB0, 0, 0x78}, {0xB0, 32, 0}, {0xC0, 1}},
         3,
         {},
         {{16, 1}},
         {}},
        {"program mode: MSB 63 counts only with the GM2 bank map",
         2,
         {{0xB0, 0, 63}, {0xB0, 32, 1}, {0xC0, 2}},
         3,
         {},
         {{1, 2}},
         {},
         [](RecordingSynth& s) { s.gmMap = true; }},
        {"program mode: MSB 63 without the bank map gives bank 0",
         2,
         {{0xB0, 0, 63}, {0xB0, 32, 1}, {0xC0, 2}},
         3,
         {},
         {{0, 2}},
         {}},
        {"combination mode: the LSB, one lower from 8",
         0,
         {{0xB0, 0, 0}, {0xB0, 32, 9}, {0xC0, 1}},
         3,
         {},
         {{8, 1}},
         {}},
        {"program mode: another channel and another controller are forwarded",
         2,
         {{0xC3, 5}, {0xB0, 7, 100}, {0xB3, 0, 1}},
         1,
         {{0xC3, 5}, {0xB0, 7, 100}, {0xB3, 0, 1}},
         {},
         {}},
        {"SEQ: bank select and program change on a track's channel",
         4,
         {{0xB2, 0, 0}, {0xB2, 32, 2}, {0xC2, 5}},
         1,
         {{0xB2, 0, 0}, {0xB2, 32, 2}, {0xC2, 5}},
         {},
         {{5, 2, 5}}},
        {"SEQ: MSB 120 without LSB gives bank 15",
         4,
         {{0xB2, 0, 0x78}, {0xC2, 5}},
         1,
         {{0xB2, 0, 0x78}, {0xC2, 5}},
         {},
         {{5, 15, 5}}},
        {"SEQ: MSB 121 LSB 4 gives bank 9",
         4,
         {{0xB2, 0, 0x79}, {0xB2, 32, 4}, {0xC2, 6}},
         1,
         {{0xB2, 0, 0x79}, {0xB2, 32, 4}, {0xC2, 6}},
         {},
         {{5, 9, 6}}},
        {"SEQ: no bank select keeps the track's bank",
         4,
         {{0xC2, 5}},
         1,
         {{0xC2, 5}},
         {},
         {{5, -1, 5}}},
        {"song position ends the drain and is not forwarded",
         2,
         {{0xF2, 0, 16}, {0x90, 60, 100}},
         2,
         {{0x90, 60, 100}},
         {},
         {}},
        {"start and stop are consumed, clock is forwarded",
         2,
         {{0xFA}, {0xFC}, {0xF8}},
         3,
         {{0xF8}},
         {},
         {}},
        {"a bulk transfer drops control and program changes",
         2,
         {{0xB0, 7, 100}, {0xC0, 3}, {0x90, 60, 1}},
         3,
         {{0x90, 60, 1}},
         {},
         {},
         [](RecordingSynth& s) { s.busy = true; }},
        {"favorite mode drops program changes",
         8,
         {{0xC0, 3}, {0x90, 60, 1}},
         2,
         {{0x90, 60, 1}},
         {},
         {}},
    };
    for (const DrainCase& c : cases) {
        SCOPED_TRACE(c.name);
        Destroy();
        Make("Test Host", 1000);
        synth->synthMode = c.mode;
        synth->current = SoundRef{3, 10};
        synth->partChannels[5] = 2;
        if (c.setup)
            c.setup(*synth);
        HostEvents(c.events, 0);
        int blocks = 0;
        while (vst->HostMidiQueued() > 0 && blocks < 10) {
            Block();
            ++blocks;
        }
        EXPECT_EQ(blocks, c.blocks);
        ASSERT_TRUE(WaitFor([&] {
            return synth->Read(synth->selected).size() >= c.selected.size() &&
                   synth->Read(synth->parts).size() >= c.parts.size() &&
                   synth->Read(synth->sent).size() >= c.forwarded.size();
        }));
        std::vector<std::vector<std::uint8_t>> forwarded;
        for (const auto& s : synth->Read(synth->sent))
            forwarded.push_back(s.bytes);
        EXPECT_EQ(forwarded, c.forwarded);
        EXPECT_EQ(synth->Read(synth->selected), c.selected);
        EXPECT_EQ(synth->Read(synth->parts), c.parts);
        EXPECT_EQ(vst->EchoCount(), c.forwarded.size());
        // The selections ran on the MIDI thread, never on the audio thread.
        for (const auto& id : synth->Read(synth->selectThreads))
            EXPECT_NE(id, std::this_thread::get_id());
    }
}

TEST_F(PluginObject, ModeChangesClearTheBankCache) {
    synth->synthMode = 4;
    synth->partChannels[3] = 2;
    HostEvents({{0xB0, 0, 1}, {0xB2, 0, 5}, {0xB2, 32, 6}});
    Block();
    EXPECT_EQ(vst->BankCacheMsb(3), 5);
    EXPECT_EQ(vst->BankCacheLsb(3), 6);
    vst->OnModeChanged(synth, 2); // only entry 0
    EXPECT_EQ(vst->BankCacheMsb(3), 5);
    vst->OnModeChanged(synth, 4);
    EXPECT_EQ(vst->BankCacheMsb(3), 0xFF);
    EXPECT_EQ(vst->BankCacheLsb(3), 0xFF);
    EXPECT_GE(gHost.updateDisplays, 2);
}

TEST_F(PluginObject, BypassDropsHostAndEditorMidi) {
    vst->setBypass(true);
    HostEvents({{0x90, 60, 100}});
    vst->SendMidiToSynth(0x90, 61, 100);
    const std::uint8_t note[3] = {0x90, 62, 1};
    vst->OnRealtimeMidi(0, note, 3);
    Block();
    vst->ServiceMidiQueues();
    EXPECT_TRUE(synth->Read(synth->sent).empty());
    EXPECT_EQ(vst->EchoCount(), 0u);
}

// ---- the editor and the instrument ---------------------------------------------------------

TEST_F(PluginObject, EditorMidiGoesOutOnTheMidiThread) {
    vst->SendMidiToSynth(0x90, 64, 90);
    vst->SendMidiToSynth(0x80, 64, 0);
    ASSERT_TRUE(WaitFor([&] { return synth->Read(synth->sent).size() == 2; }));
    const auto sent = synth->Read(synth->sent);
    EXPECT_EQ(sent[0].bytes, (std::vector<std::uint8_t>{0x90, 64, 90}));
    EXPECT_EQ(sent[0].source, 4);
    EXPECT_EQ(sent[1].bytes, (std::vector<std::uint8_t>{0x80, 64, 0}));
    ASSERT_TRUE(WaitFor([&] { return vst->EchoCount() == 2; }));
}

TEST_F(PluginObject, InstrumentMidiToHostAndEditor) {
    const std::uint8_t sensing[1] = {0xFE};
    const std::uint8_t note[3] = {0x91, 60, 99};
    vst->OnRealtimeMidi(0, sensing, 1);
    vst->OnRealtimeMidi(0, note, 3); // MIDI out to host is off
    Block();
    EXPECT_TRUE(gHost.midi.empty());
    EXPECT_EQ(vst->EchoCount(), 2u);
    EXPECT_EQ(vst->echoes[0], (std::vector<std::uint8_t>{0xFE, 0, 0}));

    vst->SetMidiOutToHost(true);
    vst->OnRealtimeMidi(0, sensing, 1);
    vst->OnRealtimeMidi(0, note, 2); // a third byte beyond the length is 0
    vst->OnRealtimeMidi(0, nullptr, 0);
    Block();
    std::lock_guard<std::mutex> lock(gHost.lock);
    ASSERT_EQ(gHost.midi.size(), 2u);
    const VstMidiEvent& e = gHost.midi[0];
    EXPECT_EQ(e.type, kVstMidiType);
    EXPECT_EQ(e.byteSize, 32);
    EXPECT_EQ(e.deltaFrames, 0);
    EXPECT_EQ(e.flags, kVstMidiEventIsRealtime);
    EXPECT_EQ(static_cast<std::uint8_t>(e.midiData[0]), 0x91);
    EXPECT_EQ(e.midiData[1], 60);
    EXPECT_EQ(e.midiData[2], 0);
    EXPECT_EQ(e.midiData[3], 0);
    // Length 0 gives three zeros, which the host gets as status 0.
    EXPECT_EQ(gHost.midi[1].midiData[0], 0);
}

TEST_F(PluginObject, OutputsAreSilent) {
    float left[16], right[16];
    for (int i = 0; i < 16; ++i)
        left[i] = right[i] = 1.0f;
    float* outs[2] = {left, right};
    vst->processReplacing(nullptr, outs, 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(left[i], 0.0f);
        EXPECT_EQ(right[i], 0.0f);
    }
    vst->processReplacing(nullptr, nullptr, 16);
}

// ---- connect event and shutdown -----------------------------------------------------------

TEST_F(PluginObject, ConnectionStartsWhenTheHostSwitchesThePluginOn) {
    vst->SyncWithEventThread();
    EXPECT_EQ(synth->connections.load(), 0);
    // The first call runs the connect event; the plug-in is not in use yet.
    vst->dispatcher(effOpen, 0, 0, nullptr, 0.0f);
    vst->dispatcher(effGetVendorVersion, 0, 0, nullptr, 0.0f);
    vst->SyncWithEventThread();
    EXPECT_EQ(synth->connections.load(), 0);
    vst->dispatcher(effMainsChanged, 0, 1, nullptr, 0.0f);
    vst->SyncWithEventThread();
    EXPECT_EQ(synth->connections.load(), 1);
    // Switched off and on, or the editor opened: no second connection.
    vst->dispatcher(effMainsChanged, 0, 0, nullptr, 0.0f);
    vst->dispatcher(effMainsChanged, 0, 1, nullptr, 0.0f);
    vst->SyncWithEventThread();
    EXPECT_EQ(synth->connections.load(), 1);
    EXPECT_FALSE(synth->connectStandalone.load());
    // The connection ran on the plug-in's event thread, not in the host's call,
    // and without the UI lock: the editor goes on while it waits.
    EXPECT_NE(synth->connectThread, std::this_thread::get_id());
    EXPECT_FALSE(synth->connectHeldUiLock);
    EXPECT_NE(vst->GetEventThread().ThreadId(), 0u);
}

TEST_F(PluginObject, SwitchedOnBeforeTheConnectEventConnectsWhenItRuns) {
    vst->resume(); // straight to the object: the connect event has not run
    vst->SyncWithEventThread();
    EXPECT_EQ(synth->connections.load(), 0);
    vst->dispatcher(effGetVendorVersion, 0, 0, nullptr, 0.0f);
    vst->SyncWithEventThread();
    EXPECT_EQ(synth->connections.load(), 1);
}

TEST(PluginScan, AScanNeverMakesTheSynthesizerAndTheFirstCallThatNeedsItDoes) {
    gHost.product = "Test Host";
    gSynth = nullptr;
    AEffect* e = CreatePluginWith(TestMaster, MakeRecordingSynth);
    ASSERT_NE(e, nullptr);
    auto call = [e](std::int32_t opcode, std::int32_t index = 0, std::intptr_t value = 0,
                    void* ptr = nullptr) { return e->dispatcher(e, opcode, index, value, ptr, 0.0f); };
    // What a host's scan asks: none of it needs the model.
    char text[256] = {};
    call(effOpen);
    call(effSetSampleRate);
    call(effSetBlockSize, 0, 512);
    EXPECT_EQ(call(effGetEffectName, 0, 0, text), 1);
    EXPECT_EQ(call(effGetVendorString, 0, 0, text), 1);
    EXPECT_EQ(call(effGetProductString, 0, 0, text), 1);
    EXPECT_EQ(call(effGetVendorVersion), 0x01010000);
    EXPECT_EQ(call(effGetPlugCategory), kPlugCategSynth);
    call(effCanDo, 0, 0, const_cast<char*>("receiveVstEvents"));
    call(effGetVstVersion);
    ERect* rect = nullptr;
    call(effEditGetRect, 0, 0, &rect);
    call(effIdle);
    EXPECT_EQ(gSynth, nullptr);
    // The host's state is the model's: asking for it makes the synthesizer,
    // which answers.
    void* chunk = nullptr;
    EXPECT_GT(call(effGetChunk, 0, 0, &chunk), 0);
    ASSERT_NE(gSynth, nullptr);
    EXPECT_EQ(gSynth->connections.load(), 0);
    call(effClose);
    gSynth = nullptr;
}

TEST_F(PluginObject, HostCallsReturnWhileTheInstrumentConnectsAndCloseGivesItUp) {
    {
        std::lock_guard<std::mutex> lock(synth->m);
        synth->holdConnection = true;
    }
    vst->dispatcher(effOpen, 0, 0, nullptr, 0.0f);
    vst->dispatcher(effMainsChanged, 0, 1, nullptr, 0.0f);
    ASSERT_TRUE(synth->WaitInConnection());
    // Every call below returns while the connection still runs: none of them
    // waits for it.
    AEffect* e = vst->getAeffect();
    EXPECT_EQ(e->dispatcher(e, effGetVendorVersion, 0, 0, nullptr, 0.0f), 0x01010000);
    void* chunk = nullptr;
    EXPECT_EQ(e->dispatcher(e, effGetChunk, 0, 0, &chunk, 0.0f),
              static_cast<std::intptr_t>(synth->saveBytes.size()));
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(std::memcmp(chunk, synth->saveBytes.data(), synth->saveBytes.size()), 0);
    e->dispatcher(e, effEditIdle, 0, 0, nullptr, 0.0f);
    e->dispatcher(e, effIdle, 0, 0, nullptr, 0.0f);
    EXPECT_EQ(e->dispatcher(e, effGetProgram, 0, 0, nullptr, 0.0f), 0);
    e->dispatcher(e, effMainsChanged, 0, 1, nullptr, 0.0f);
    EXPECT_TRUE(vst->IsConnectionRunning());
    {
        std::lock_guard<std::mutex> lock(synth->m);
        EXPECT_TRUE(synth->inConnection);
    }
    {
        std::lock_guard<std::mutex> lock(gShutdownLock);
        gShutdownLog.clear();
    }
    // effClose: the connection is given up and has returned before the
    // synthesizer is disconnected and deleted; the link's waits are given up
    // once more (nothing may hold the disconnect up) and taken back for it.
    Destroy();
    std::lock_guard<std::mutex> lock(gShutdownLock);
    EXPECT_EQ(gShutdownLog,
              (std::vector<std::string>{"CancelConnection(on)", "Connection given up",
                                        "CancelConnection(off)", "CancelConnection(on)",
                                        "CancelConnection(off)", "Disconnect",
                                        "SetRTMIDISink(null)", "RemoveSink", "RemoveSink(editor)",
                                        "deleted"}));
}

LRESULT CountingWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    static std::atomic<int>* received = nullptr;
    if (msg == WM_NCCREATE)
        received = static_cast<std::atomic<int>*>(
            reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    if (msg == WM_USER + 5 && received)
        ++*received;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST_F(PluginObject, CloseServesWhatTheGivenUpConnectionSendsToTheHostThread) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &CountingWindowProc;
    wc.lpszClassName = "HostThreadWindow";
    RegisterClassA(&wc);
    std::atomic<int> received{0};
    HWND window = CreateWindowExA(0, "HostThreadWindow", nullptr, 0, 0, 0, 10, 10, nullptr,
                                  nullptr, nullptr, &received);
    ASSERT_NE(window, nullptr);
    {
        std::lock_guard<std::mutex> lock(synth->m);
        synth->holdConnection = true;
        synth->sendOnCancel = window;
    }
    vst->dispatcher(effOpen, 0, 0, nullptr, 0.0f);
    vst->dispatcher(effMainsChanged, 0, 1, nullptr, 0.0f);
    ASSERT_TRUE(synth->WaitInConnection());
    // effClose waits for the connection, which waits for this thread: the
    // wait serves it instead of hanging.
    Destroy();
    EXPECT_EQ(received.load(), 1);
    DestroyWindow(window);
    UnregisterClassA("HostThreadWindow", nullptr);
}

// Holds the thread that runs kHoldMessage until released.
struct ThreadHold {
    std::mutex m;
    std::condition_variable changed;
    bool released = false;
    void Release() {
        {
            std::lock_guard<std::mutex> lock(m);
            released = true;
        }
        changed.notify_all();
    }
};
ThreadHold* gThreadHold = nullptr;

LRESULT HoldingWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == RecordingSynth::kHoldMessage && gThreadHold) {
        std::unique_lock<std::mutex> lock(gThreadHold->m);
        gThreadHold->changed.wait_for(lock, std::chrono::seconds(60),
                                      [] { return gThreadHold->released; });
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST_F(PluginObject, ChunkDuringTheConnectionLoadsAndConnectsAgain) {
    // The event thread is kept busy after the Disconnect until the chunk's
    // call has handed the new connection over: the new connection then runs
    // before that thread's own loop could take what the old one left queued.
    WNDCLASSA wc{};
    wc.lpfnWndProc = &HoldingWindowProc;
    wc.lpszClassName = "EventThreadHold";
    RegisterClassA(&wc);
    ThreadHold hold;
    gThreadHold = &hold;
    {
        std::lock_guard<std::mutex> lock(synth->m);
        synth->holdConnection = true;
        synth->holdInModalLoop = true;
        synth->holdAfterDisconnect = true;
    }
    vst->dispatcher(effOpen, 0, 0, nullptr, 0.0f);
    vst->dispatcher(effMainsChanged, 0, 1, nullptr, 0.0f);
    ASSERT_TRUE(synth->WaitInConnection());
    {
        std::lock_guard<std::mutex> lock(synth->m);
        synth->holdConnection = false;
    }
    {
        std::lock_guard<std::mutex> lock(gShutdownLock);
        gShutdownLog.clear();
    }
    unsigned char bytes[6] = {1, 2, 3, 4, 5, 6};
    // The chunk is not raced by the connection's own filling of the model:
    // the connection is given up and disconnected first, and a new one
    // (which sends what the chunk brought) starts after the load.
    EXPECT_EQ(vst->dispatcher(effSetChunk, 0, sizeof bytes, bytes, 0.0f), 1);
    hold.Release();
    EXPECT_EQ(synth->loaded, std::vector<std::uint8_t>(bytes, bytes + sizeof bytes));
    vst->SyncWithEventThread();
    EXPECT_EQ(synth->connections.load(), 2);
    // The end request that woke the given-up connection's loop is not left
    // for the new connection, whose first wait it would cut short.
    EXPECT_FALSE(synth->Read(synth->quitAtConnect));
    EXPECT_EQ(synth->Read(synth->holdWindow), nullptr);
    gThreadHold = nullptr;
    UnregisterClassA("EventThreadHold", nullptr);
    std::lock_guard<std::mutex> lock(gShutdownLock);
    EXPECT_EQ(gShutdownLog, (std::vector<std::string>{"CancelConnection(on)", "Connection given up",
                                                      "CancelConnection(off)", "Disconnect"}));
}

TEST_F(PluginObject, ConnectionExceptionIsReported) {
    synth->throwOnConnect = true;
    testing::internal::CaptureStdout();
    vst->dispatcher(effMainsChanged, 0, 1, nullptr, 0.0f);
    vst->SyncWithEventThread();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Exception at RemoteSynth::Connection()\n");
    EXPECT_EQ(vst->dispatcher(effGetVendorVersion, 0, 0, nullptr, 0.0f), 0x01010000);
}

TEST_F(PluginObject, ShutdownOrder) {
    {
        std::lock_guard<std::mutex> lock(gShutdownLock);
        gShutdownLog.clear();
    }
    delete vst;
    vst = nullptr;
    synth = gSynth = nullptr;
    std::lock_guard<std::mutex> lock(gShutdownLock);
    // Whatever the synthesizer's thread waits for on the link is given up
    // first; the disconnect takes the link back.
    EXPECT_EQ(gShutdownLog,
              (std::vector<std::string>{"CancelConnection(on)", "CancelConnection(off)",
                                        "Disconnect", "SetRTMIDISink(null)", "RemoveSink",
                                        "RemoveSink(editor)", "deleted"}));
    EXPECT_EQ(GetImageCache(), nullptr);
}

// ---- automation, on the real synthesizer with a recording link ----------------------------

druve_test::RecordingRemoteMIDI* gLink = nullptr;

W35807::IRemoteSynth* MakeLinkedSynth(AudioEffectX* plugin) {
    return CreateRemoteSynthWithLink(plugin, [] {
        gLink = new druve_test::RecordingRemoteMIDI();
        return gLink;
    });
}

TEST(PluginAutomation, ParametersDriveTheKnobs) {
    gHost.product = "Test Host";
    TestVst vst(TestMaster, MakeLinkedSynth);
    ASSERT_TRUE(vst.Init());
    char text[64];
    vst.getParameterName(0, text);
    EXPECT_GT(std::strlen(text), 0u);
    EXPECT_LE(std::strlen(text), 16u);
    gLink->Clear();
    // A value that maps to the current value stores and sends nothing.
    vst.setParameter(0, vst.getParameter(0));
    EXPECT_TRUE(gLink->Calls("SendShortAt").empty());
    vst.setParameter(0, 1.0f);
    EXPECT_FLOAT_EQ(vst.getParameter(0), 1.0f);
    const auto sent = gLink->Calls("SendShortAt");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, (std::vector<std::uint8_t>{0xB0, 74, 127}));
    vst.setParameter(7, 0.0f);
    EXPECT_FLOAT_EQ(vst.getParameter(7), 0.0f);
    // Indexes outside the section leave the buffers alone.
    std::strcpy(text, "kept");
    vst.getParameterName(8, text);
    vst.getParameterDisplay(-1, text);
    EXPECT_STREQ(text, "kept");
    EXPECT_EQ(vst.getParameter(8), 0.0f);
    gLink = nullptr;
}

} // namespace
