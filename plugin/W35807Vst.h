// The plug-in object: the one object behind the AEffect record a host gets
// from the library's entry. It owns the remote synthesizer, its own
// dispatcher, the MIDI FIFOs with the MIDI thread, and the chunk buffers.
//
// Threads: the host's UI thread runs the entry, initialization and every
// dispatcher call except effProcessEvents; none of them waits for the
// instrument. The plug-in's own event thread (PluginEventThread) makes and
// deletes the remote synthesizer, runs the connection with the instrument and
// the transfers it starts (with their progress dialog and questions), and
// delivers the synthesizer's notifications; what a notification must tell the
// host (updateDisplay) is passed on at the host's next call on its own
// thread. The host's audio thread runs processEvents and processReplacing: it
// never blocks, never allocates and takes no lock. It routes the host's MIDI
// by the synthesizer's atomic routing state and hands what goes to the
// instrument (messages with their stamps, program and bank changes) to the
// plug-in's own MIDI thread through lock-free FIFOs. The instrument's MIDI
// input thread calls OnRealtimeMidi. setParameter and getParameter may come
// from any thread: off the UI thread a value is handed to the MIDI thread,
// which stores it in the model. The editor's window belongs to its idle
// thread, which reads the display, paints and runs the idle work under the UI
// lock.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "base/IAsyncDispatch.h"
#include "base/IXThreadProc.h"
#include "editor/IEditorMidiOut.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "model/remoteapi/IRemoteSynthSink.h"
#include "plugin/CMidiFifo.h"
#include "plugin/PluginEventThread.h"
#include "vst2/AudioEffectX.h"

// One row of the host table: hosts whose product string contains the text
// call setProgram after restoring or saving a chunk; those calls are skipped.
struct HostQuirk {
    const char* productSubstring;
    std::int32_t versionThreshold;
    std::int32_t afterSetChunkBelow, afterSetChunkAtOrAbove;
    std::int32_t afterGetChunkBelow, afterGetChunkAtOrAbove;
};

class W35807VstEditor;

class W35807Vst : public IXThreadProc,
                  public AudioEffectX,
                  public W35807::IRemoteSynthSink,
                  public W35807::IRTMIDISink,
                  public IAsyncDispatchHandler,
                  public IEditorMidiOut {
public:
    static constexpr std::int32_t kNumPrograms = 128;
    static constexpr std::int32_t kNumParams = 8;
    static constexpr std::uint32_t kFifoSize = 1024;
    static constexpr std::uint32_t kChunkStreamSize = 3382756;
    static constexpr DWORD kConnectEvent = 1;
    static constexpr const char* kStandaloneProduct = "DRUVE Editor";
    static constexpr const char* kPluginProduct = "DRUVE Plug-In Editor";

    // Makes the remote synthesizer on the plug-in; CreateRemoteSynth in the
    // product, a recording synthesizer in tests.
    using SynthFactory = W35807::IRemoteSynth* (*)(AudioEffectX* plugin);

    // Opens the single-instance mutex; nothing else is made before Init.
    explicit W35807Vst(audioMasterCallback audioMaster, SynthFactory makeSynth = nullptr);
    ~W35807Vst() override;

    // Plug-in objects made and not yet destroyed in this process (a host that
    // exits without effClose leaves some). Any thread.
    static int InstancesAlive();

    // Builds everything the plug-in runs on; false when it cannot run. What a
    // failing Init took is released by the destructor.
    bool Init();
    // Asks the host who it is; runs once.
    void DetectHost();
    bool IsStandaloneHost();
    bool IsHostMidiOutDisabled1();
    bool IsHostMidiOutDisabled2();

    // ---- AudioEffect / AudioEffectX --------------------------------------------
    // Services this thread's message queue first when called on the thread
    // that built the plug-in (but at effClose): a host runs no message loop
    // of this library's window layer, so the posted connect event starts
    // here and the editor's window gets its messages. Never waits for the
    // connection.
    std::intptr_t dispatcher(std::int32_t opcode, std::int32_t index, std::intptr_t value,
                             void* ptr, float opt) override;
    bool getEffectName(char* name) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    std::int32_t getVendorVersion() override;
    VstPlugCategory getPlugCategory() override;
    std::int32_t canDo(char* text) override;
    bool getInputProperties(std::int32_t index, VstPinProperties* properties) override;
    bool getOutputProperties(std::int32_t index, VstPinProperties* properties) override;
    void resume() override;
    void setSampleRate(float rate) override;
    bool setBypass(bool onOff) override;
    void process(float** inputs, float** outputs, std::int32_t frames) override;
    void processReplacing(float** inputs, float** outputs, std::int32_t frames) override;
    std::int32_t processEvents(VstEvents* events) override;
    std::int32_t getChunk(void** data, bool isPreset) override;
    std::int32_t setChunk(void* data, std::int32_t byteSize, bool isPreset) override;
    void setParameter(std::int32_t index, float value) override;
    float getParameter(std::int32_t index) override;
    void getParameterName(std::int32_t index, char* text) override;
    void getParameterLabel(std::int32_t index, char* text) override;
    void getParameterDisplay(std::int32_t index, char* text) override;
    std::int32_t getProgram() override;
    void setProgram(std::int32_t program) override;
    void setProgramName(char* name) override;
    void getProgramName(char* name) override;
    bool getProgramNameIndexed(std::int32_t category, std::int32_t index, char* text) override;

    // ---- MIDI ------------------------------------------------------------------
    // From the editor's threads: queued for the MIDI thread; nothing while
    // bypassed.
    void SendMidiToSynth(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) override;
    // The two drains of processReplacing (audio thread).
    void FlushMidiToSynth();
    void FlushMidiToHost();
    // The MIDI thread.
    DWORD Run() override;

    // ---- IRTMIDISink (the instrument's MIDI input thread) --------------------
    void OnRealtimeMidi(std::int64_t timeUs, const std::uint8_t* bytes,
                        std::uint32_t length) override;
    void SetMidiOutToHost(bool on) override;
    void SetValue(std::int32_t value) override;

    // ---- IRemoteSynthSink (the event thread) --------------------------------------
    void OnConnectionChanged(W35807::IRemoteSynth*, bool, bool) override {}
    void OnNotification5(W35807::IRemoteSynth*, const std::uint8_t*) override {}
    void OnMasterVolumeChanged(W35807::IRemoteSynth*, std::int32_t) override {}
    void OnModeChanged(W35807::IRemoteSynth* synth, std::int32_t mode) override;
    void OnCurrentSoundChanged(W35807::IRemoteSynth* synth, const SoundRef* sound) override;
    void OnDataChanged(W35807::IRemoteSynth* synth, std::int32_t kind,
                       const SoundRef* item) override;
    void OnBrowseStateChanged(W35807::IRemoteSynth*, bool) override {}
    void OnNotification12(W35807::IRemoteSynth*, std::int32_t) override {}
    void OnCommandStart(W35807::IRemoteSynth*) override {}
    void OnCommandEnd(W35807::IRemoteSynth*, bool) override {}
    void OnSequencerRunning(W35807::IRemoteSynth*, bool) override {}
    void OnRealtimeControlChanged(W35807::IRemoteSynth*, std::int32_t) override {}

    // ---- IAsyncDispatchHandler (UI thread) ------------------------------------------
    void OnTimer(DWORD) override {}
    // Code 1: the connect event. On the host's thread it hands the connection
    // to the event thread, where it runs.
    void OnAsyncDispatch(DWORD code, DWORD argument) override;

    // ---- state seen by tests and the editor ------------------------------------
    // The remote synthesizer once made (see EnsureSynth); null before.
    W35807::IRemoteSynth* GetRemoteSynth() const { return Synth(); }
    // The remote synthesizer, made on the event thread at the first call that
    // needs it; null when it cannot be made or the plug-in is shutting down.
    // Never called on the audio thread.
    W35807::IRemoteSynth* EnsureSynth();
    // The editor object, kept by the AudioEffect base as its editor.
    W35807VstEditor* GetEditorObject() const { return m_editorObject; }
    bool IsInitialised() const { return m_initialised; }
    bool IsBypassed() const { return m_bypass.load(std::memory_order_relaxed); }
    bool IsMidiOutToHost() const { return m_midiOutToHost.load(std::memory_order_relaxed); }
    std::int32_t AfterSetChunkCount() const { return m_afterSetChunkCount; }
    std::int32_t AfterGetChunkCount() const { return m_afterGetChunkCount; }
    // {MSB, LSB} of bank cache entry 0-15; 0xFF: not received.
    std::uint8_t BankCacheMsb(int entry) const { return m_bankMsb[entry].load(); }
    std::uint8_t BankCacheLsb(int entry) const { return m_bankLsb[entry].load(); }
    std::int64_t LastBlockTimeUs() const { return m_lastBlockUs.load(); }
    // Host events still queued for the next audio block.
    std::uint32_t HostMidiQueued() const { return m_hostToSynth ? m_hostToSynth->Count() : 0; }
    // Runs the queued program changes and editor MIDI now, on the calling
    // thread, as the MIDI thread does when woken.
    void ServiceMidiQueues();
    // The plug-in's event thread (its id is 0 when it could not start).
    const PluginEventThread& GetEventThread() const { return m_events; }
    // True while the connection runs on the event thread.
    bool IsConnectionRunning();
    // Returns once everything the event thread was given before has run
    // (a connection handed over before it included).
    void SyncWithEventThread() {
        m_events.RunSync([] {});
    }

    static const HostQuirk kHostTable[3];

protected:
    // Shows a message on the editor's screen: the echo of every MIDI path,
    // queued in the editor's FIFO; false when it is full. Any thread.
    virtual bool PushEditorMidi(std::uint8_t status, std::uint8_t data1, std::uint8_t data2);
    // Shutdown order: see the source. Runs once (later calls find nothing
    // left); the destructor runs it, and a derived class that overrides a
    // hook the MIDI thread calls runs it in its own destructor first.
    void Shutdown();

private:
    // A host may leave the process without effClose: this exit step shuts the
    // plug-in objects still alive down (their threads joined) before the static
    // objects those threads use are destroyed.
    static void ShutDownLiveAtExit(void*);
    void ListForExit();
    void ListForExitAfterSynth();
    // A program or bank change for the instrument, made on the audio thread
    // and run on the MIDI thread (it sends and waits).
    enum ProgramJob : std::uint8_t { kJobSelectSound = 1, kJobPartProgram, kJobPartBankProgram };

    void ServiceUiQueue();
    W35807::IRemoteSynth* Synth() const { return m_synth.load(std::memory_order_acquire); }
    // EnsureSynth on the host's UI thread; elsewhere (a host may read its
    // parameters on the audio thread) the synthesizer only if it exists.
    W35807::IRemoteSynth* SynthForHostCall();
    // The host switched the plug-in on or opened its editor: the
    // synthesizer is made and the connection starts once the connect event
    // has run.
    void MarkInUse();
    // Hands the connection to the event thread, once per plug-in.
    void StartConnection();
    // On the event thread: the connection, unless the plug-in closes.
    void RunConnection();
    // Ends a running connection and waits until it has returned. Closing, no
    // connection starts any more; else none starts until ResumeConnection.
    // Answers whether a connection was queued or running.
    bool CancelConnection(bool closing);
    // Hands a new connection to the event thread after CancelConnection(false).
    void ResumeConnection();
    // updateDisplay now on the host's thread, else at its next call.
    void UpdateDisplayOnHostThread();
    void WakeMidiThread();
    // Wakes the editor's idle thread when its FIFO holds messages; never on
    // the audio thread.
    void WakeEditorForMidi();
    // Stores an automation value in the model (sends and notifies).
    void ApplyParameter(W35807::IRemoteSynth* synth, std::int32_t index, float value);
    void ClearBankCache(int first, int count);
    // Bank of a SEQ track's bank select; false when the cache gives none.
    bool TrackBankCode(const W35807::RealtimeState& state, int entry, std::int32_t* code);
    std::int32_t GlobalBank(const W35807::RealtimeState& state);
    void Forward(const MidiFifoEvent& e, float usPerFrame);
    void StartMidiThread();
    void StopMidiThread();
    void ReleaseUiResources();

    SynthFactory m_makeSynth;
    PluginEventThread m_events;
    std::mutex m_connectionLock;
    std::condition_variable m_connectionDone;
    bool m_connectionRunning = false; // under m_connectionLock
    bool m_closing = false;           // under m_connectionLock
    bool m_connectionPending = false; // handed over, not yet ended; under m_connectionLock
    bool m_connectionHeld = false;    // under m_connectionLock
    std::atomic<bool> m_updateDisplayPending{false};
    // Made by EnsureSynth (under m_synthMakeLock, on the event thread) and
    // read by every thread; deleted by Shutdown.
    std::atomic<W35807::IRemoteSynth*> m_synth{nullptr};
    std::mutex m_synthMakeLock;
    bool m_synthRetired = false; // no synthesizer is made any more; under m_synthMakeLock
    bool m_synthFailed = false;  // the factory made none; under m_synthMakeLock
    // Host's UI thread only.
    bool m_connectWanted = false; // the connect event has run
    bool m_inUse = false;         // switched on or editor opened
    bool m_connectStarted = false;
    IAsyncDispatch* m_dispatch = nullptr;
    W35807VstEditor* m_editorObject = nullptr; // owned through the base's editor
    std::unique_ptr<CMidiFifo> m_hostToSynth;
    std::unique_ptr<CMidiFifo> m_editorToSynth;
    std::unique_ptr<CMidiFifo> m_synthToHost;
    std::unique_ptr<CMidiFifo> m_programJobs;
    // The host's MIDI as the audio thread routed and stamped it, for the MIDI
    // thread to send.
    std::unique_ptr<CMidiFifo> m_hostForward;
    // The MIDI thread's wake-up: an auto-reset event the audio thread can set
    // without a lock (WaitOnAddress / WakeByAddressSingle).
    std::atomic<std::uint32_t> m_midiSignal{0};
    // Automation values set off the UI thread, for the MIDI thread to store:
    // one bit per parameter in the mask, the latest value in its slot.
    std::atomic<float> m_pendingParam[kNumParams] = {};
    std::atomic<std::uint32_t> m_pendingParams{0};
    HANDLE m_midiThread = nullptr; // under m_midiStartLock
    std::mutex m_midiStartLock;
    // Switched on from a thread other than the host's UI thread.
    std::atomic<bool> m_inUseElsewhere{false};
    std::atomic<bool> m_midiRun{false};

    // The chunks last handed over either way; a host may restore chunks on
    // two threads at once.
    std::mutex m_chunkLock;
    std::vector<std::uint8_t> m_programChunk; // under m_chunkLock
    std::vector<std::uint8_t> m_bankChunk;    // under m_chunkLock
    // The list and events handed to the host, made at Init: the list's
    // header followed by room for one pointer per FIFO entry.
    std::vector<std::intptr_t> m_hostEventList;
    std::vector<VstMidiEvent> m_hostEvents;

    bool m_initialised = false;
    std::atomic<bool> m_bypass{false};
    std::atomic<bool> m_midiOutToHost{false};
    bool m_standalone = false;
    bool m_hostDetected = false;
    // The shared UI resources this instance holds, each released once by Shutdown.
    struct UiResources {
        bool imageCache = false;
        bool pageLayoutTable = false;
        bool fontRegistry = false;
    } m_uiResources;
    HANDLE m_mutex = nullptr;
    bool m_mutexCreatedNew = false;
    // The thread that built the plug-in (the host's UI thread). Compared by
    // the thread's own handle, which costs no thread-local storage: calls
    // from the host's audio thread ask it too, and the first use of a
    // loaded library's thread-local storage on a thread allocates.
    std::thread::id m_uiThread;
    bool UiThreadKnown() const { return m_uiThread != std::thread::id(); }
    bool OnUiThread() const { return std::this_thread::get_id() == m_uiThread; }
    int m_pumpDepth = 0;

    std::atomic<std::uint8_t> m_bankMsb[16];
    std::atomic<std::uint8_t> m_bankLsb[16];
    std::atomic<std::int64_t> m_lastBlockUs{0};
    std::atomic<float> m_rate{44100.0f};
    std::atomic<std::int32_t> m_rtValue{0};

    std::int32_t m_afterSetChunkCount = 0;
    std::int32_t m_afterGetChunkCount = 0;
    std::atomic<std::int32_t> m_skipAfterSetChunk{0};
    std::int32_t m_skipAfterGetChunk = 0;
};

// Makes the plug-in, initializes it and answers its record; null when it
// cannot run (the object is destroyed then).
AEffect* CreatePlugin(audioMasterCallback audioMaster);
// The same with another remote synthesizer factory (tests).
AEffect* CreatePluginWith(audioMasterCallback audioMaster, W35807Vst::SynthFactory makeSynth);
