#include "W35807Vst.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <string>

#include "base/HostQueries.h"
#include "base/SharedHelpers.h"
#include "hfc/FontRegistry.h"
#include "hfc/ImageCache.h"
#include "hfc/PageLayoutTable.h"
#include "model/IBank.h"
#include "model/IBankList.h"
#include "model/ISection.h"
#include "model/ISound.h"
#include "model/AccessorCache.h"
#include "model/ParamInfo.h"
#include "model/ParamTableCache.h"
#include "model/StringConverterCache.h"
#include "model/SoundReferences.h"
#include "plugin/W35807VstEditor.h"
#include "win32/Win32Kernel.h"
#include "win32/Win32User.h"
#include "winmm/WinMM.h"

W35807::IRemoteSynth* CreateRemoteSynth(void* plugin);

namespace {

W35807::IRemoteSynth* MakeProductSynth(AudioEffectX* plugin) {
    return CreateRemoteSynth(plugin);
}

// Empties the buffer and copies at most maxChars characters, terminated.
void CopyText(char* buffer, const char* text, std::size_t maxChars) {
    buffer[0] = 0;
    if (!text)
        return;
    std::size_t n = std::strlen(text);
    if (n > maxChars)
        n = maxChars;
    std::memcpy(buffer, text, n);
    buffer[n] = 0;
}

const char* const kCanDo[] = {"W35807",           "sendVstEvents",       "sendVstMidiEvent",
                              "receiveVstEvents", "receiveVstMidiEvent", "receiveVstTimeInfo"};

// The plug-in objects alive in this process, for the exit step. Plain storage
// and a mutex without a destructor of its own, so that neither is destroyed
// before the step runs.
constexpr int kMaxLive = 16;
W35807Vst* gLive[kMaxLive] = {};
int gLiveCount = 0;
std::mutex gLiveLock;
bool gLiveExitStep = false;
bool gLiveExitStepAfterSynth = false;
std::atomic<int> gInstancesAlive{0};

} // namespace

const HostQuirk W35807Vst::kHostTable[3] = {
    {"Cubase VST", 8200, 1, 2, 0, 0},
    {"Live", 0, 0, 2, 0, 0},
    {"Cakewalk VST", 0, 0, 1, 0, 1},
};

W35807Vst::W35807Vst(audioMasterCallback audioMaster, SynthFactory makeSynth)
    : AudioEffectX(audioMaster, kNumPrograms, kNumParams),
      m_makeSynth(makeSynth ? makeSynth : MakeProductSynth) {
    ++gInstancesAlive;
    for (int i = 0; i < 16; ++i) {
        m_bankMsb[i].store(0xFF);
        m_bankLsb[i].store(0xFF);
    }
    // One instance per machine: the mutex lives as long as the object.
    char name[64];
    std::snprintf(name, sizeof name, "Global\\W35807:%u", 0u);
    SetLastError(0);
    m_mutex = CreateMutexA(nullptr, FALSE, name);
    m_mutexCreatedNew = GetLastError() != ERROR_ALREADY_EXISTS;
}

void W35807Vst::ListForExit() {
    // Static objects go in the reverse order of their making. The exit step
    // is registered once everything Init makes exists, and after the
    // process-wide caches that the connection fills later: it then runs before
    // any of them is destroyed.
    ParamTableCache::Instance();
    AccessorCache::Instance();
    StringConverterCache::Instance();
    std::lock_guard<std::mutex> lock(gLiveLock);
    if (!gLiveExitStep)
        gLiveExitStep = RegisterExitStep(&W35807Vst::ShutDownLiveAtExit, nullptr) != FALSE;
    for (int i = 0; i < gLiveCount; ++i) {
        if (gLive[i] == this)
            return;
    }
    if (gLiveCount < kMaxLive)
        gLive[gLiveCount++] = this;
}

void W35807Vst::ListForExitAfterSynth() {
    // The first synthesizer builds process-wide tables (default blocks and
    // the like) whose destructors were registered after the exit step of
    // Init: the step is registered once more, so that it runs before they go.
    std::lock_guard<std::mutex> lock(gLiveLock);
    if (!gLiveExitStepAfterSynth)
        gLiveExitStepAfterSynth =
            RegisterExitStep(&W35807Vst::ShutDownLiveAtExit, nullptr) != FALSE;
}

void W35807Vst::ShutDownLiveAtExit(void*) {
    for (;;) {
        W35807Vst* vst;
        {
            std::lock_guard<std::mutex> lock(gLiveLock);
            if (gLiveCount == 0)
                return;
            vst = gLive[--gLiveCount];
            gLive[gLiveCount] = nullptr;
        }
        vst->Shutdown();
        vst->StopMidiThread();
    }
}

W35807Vst::~W35807Vst() {
    {
        std::lock_guard<std::mutex> lock(gLiveLock);
        for (int i = 0; i < gLiveCount; ++i) {
            if (gLive[i] == this) {
                gLive[i] = gLive[--gLiveCount];
                gLive[gLiveCount] = nullptr;
                break;
            }
        }
    }
    // Also after a failed Init: whatever it took is given back.
    Shutdown();
    StopMidiThread();
    CloseAndClearHandle(m_mutex);
    --gInstancesAlive;
    // The AudioEffect base deletes the editor object last.
}

int W35807Vst::InstancesAlive() {
    return gInstancesAlive.load();
}

bool W35807Vst::Init() {
    // 1.
    m_bypass = false;
    m_midiOutToHost = false;
    m_uiThread = std::this_thread::get_id();
    // 2.
    if (!m_mutexCreatedNew)
        return false;
    // 3. The shared UI resources; what was taken is released by Shutdown.
    if (!(m_uiResources.imageCache = AcquireImageCache()))
        return false;
    if (!(m_uiResources.pageLayoutTable = AcquirePageLayoutTable()))
        return false;
    if (!(m_uiResources.fontRegistry = AcquireFontRegistry()))
        return false;
    // 4.
    DetectHost();
    // 5.
    isSynth(true);
    setNumInputs(0);
    setNumOutputs(2);
    canMono(true);
    canProcessReplacing(true);
    programsAreChunks(true);
    setUniqueID(VstFourCharCode('P', 'D', 'R', 'V'));
    // 6. The FIFOs, the queue of program changes for the MIDI thread, and
    // the event list handed to the host, all made here so that the audio
    // thread never allocates.
    try {
        m_hostToSynth.reset(new CMidiFifo(kFifoSize));
        m_editorToSynth.reset(new CMidiFifo(kFifoSize));
        m_synthToHost.reset(new CMidiFifo(kFifoSize));
        m_programJobs.reset(new CMidiFifo(kFifoSize));
        m_hostForward.reset(new CMidiFifo(kFifoSize));
        const std::size_t listBytes = offsetof(VstEvents, events) + kFifoSize * sizeof(VstEvent*);
        m_hostEventList.assign((listBytes + sizeof(std::intptr_t) - 1) / sizeof(std::intptr_t), 0);
        m_hostEvents.assign(kFifoSize, VstMidiEvent{});
    } catch (const std::bad_alloc&) {
        return false;
    }
    // 7.
    ClearBankCache(0, 16);
    // 8. The remote synthesizer is made on the plug-in's event thread (which
    // then owns its dispatchers, timers and dialogs) at the first call that
    // needs it, not here: a host that only scans the library (main, effOpen,
    // its questions, effClose) pays neither for the model nor for the thread.
    // 9.
    m_dispatch = CreateAsyncDispatch();
    // 10. The MIDI thread starts with the synthesizer or when the host puts
    // the plug-in to use (StartMidiThread); what is queued for it before
    // waits.
    m_midiSignal = 0;
    m_midiRun = true;
    // 11. The editor object registers itself with this plug-in (the base
    // deletes it); the plug-in runs only with one.
    m_editorObject = new (std::nothrow) W35807VstEditor(this, nullptr);
    const bool result = m_editorObject && m_editorObject->Initialize();
    if (m_editorObject && getEditor() != m_editorObject) {
        delete m_editorObject;
        m_editorObject = nullptr;
    }
    ListForExit();
    // 12. The connect event runs when this thread's queue is next serviced
    // (the first dispatcher call after the entry) and hands the connection to
    // the event thread: that call, and every later one, returns at once.
    if (m_dispatch)
        m_dispatch->Dispatch(this, kConnectEvent, 0, true);
    // 13.
    m_initialised = true;
    return result;
}

void W35807Vst::StartMidiThread() {
    std::lock_guard<std::mutex> lock(m_midiStartLock);
    if (m_midiThread || !m_midiRun.load())
        return;
    m_midiThread = StartXThread(this, THREAD_PRIORITY_TIME_CRITICAL);
    // Named here rather than by the thread itself, so that it carries its
    // name from the moment it exists.
    if (m_midiThread)
        SetThreadDescriptionA(m_midiThread, "druve-midi");
    // Work queued before the thread existed runs at once.
    WakeMidiThread();
}

void W35807Vst::StopMidiThread() {
    std::lock_guard<std::mutex> lock(m_midiStartLock);
    m_midiRun = false;
    WakeMidiThread();
    WaitAndCloseHandle(m_midiThread);
}

void W35807Vst::ReleaseUiResources() {
    if (m_uiResources.fontRegistry)
        ReleaseFontRegistry();
    if (m_uiResources.pageLayoutTable)
        ReleasePageLayoutTable();
    if (m_uiResources.imageCache)
        ReleaseImageCache();
    m_uiResources = UiResources{};
}

void W35807Vst::Shutdown() {
    // No synthesizer is made from here on; one being made is waited for.
    {
        std::lock_guard<std::mutex> lock(m_synthMakeLock);
        m_synthRetired = true;
    }
    try {
        // A connection that runs on the event thread is given up first.
        CancelConnection(true);
        // 1. On the thread that made the synthesizer. Whatever that thread
        // waits for on the link (an exchange behind edits that a hung port
        // does not take) is given up first, so that the disconnect does not
        // wait behind it; the disconnect itself talks to the instrument again.
        if (W35807::IRemoteSynth* synth = Synth()) {
            synth->CancelConnection(true);
            m_events.RunSync([synth, this] {
                try {
                    synth->CancelConnection(false);
                    synth->Disconnect();
                    synth->SetRTMIDISink(nullptr);
                    synth->RemoveSink(this);
                } catch (...) {
                }
            });
        }
        // 2.
        StopMidiThread();
        // 3. Queued calls (the connect event among them) die with it.
        delete m_dispatch;
        m_dispatch = nullptr;
        // 4. The editor's final release: a window the host left open is
        // closed and its idle thread joined before the synthesizer goes.
        if (m_editorObject)
            m_editorObject->FinalRelease();
        // 5. Deleted where it was made; then the event thread ends.
        if (W35807::IRemoteSynth* synth = m_synth.exchange(nullptr)) {
            m_events.RunSync([synth] {
                try {
                    delete synth;
                } catch (...) {
                }
            });
        }
        m_events.Stop();
        // 6.
        m_hostToSynth.reset();
        m_editorToSynth.reset();
        m_synthToHost.reset();
        m_programJobs.reset();
        m_hostForward.reset();
    } catch (...) {
    }
    // 7.
    ReleaseUiResources();
    // The instance's windows are gone: the display connection goes too, so
    // that nothing of the plug-in stays with the host after effClose; the
    // same holds for the MIDI server's client that listed the ports.
    CloseDisplayWhenUnused();
    ReleaseMidiDeviceListings();
    m_initialised = false;
}

std::intptr_t W35807Vst::dispatcher(std::int32_t opcode, std::int32_t index, std::intptr_t value,
                                    void* ptr, float opt) {
    // At effClose the connect event that never ran is dropped with the
    // dispatcher: a host that only scans the plug-in never connects.
    if (opcode != effClose)
        ServiceUiQueue();
    if (OnUiThread() &&
        m_updateDisplayPending.exchange(false))
        updateDisplay();
    // The editor shows the model: it is made before the window.
    if (opcode == effEditOpen ||
        (OnUiThread() && m_inUseElsewhere.exchange(false)))
        MarkInUse();
    try {
        return AudioEffectX::dispatcher(opcode, index, value, ptr, opt);
    } catch (...) {
        // Nothing may unwind into the host.
        return 0;
    }
}

void W35807Vst::ServiceUiQueue() {
    if (!OnUiThread() || m_pumpDepth > 0)
        return;
    ++m_pumpDepth;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The quit belongs to whoever runs a loop on this thread.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        DispatchMessageA(&msg);
    }
    --m_pumpDepth;
}

// ---- host detection -----------------------------------------------------------------------

void W35807Vst::DetectHost() {
    if (m_hostDetected)
        return;
    char product[kVstMaxProductStrLen] = {};
    getHostProductString(product);
    product[sizeof product - 1] = 0;
    const std::int32_t version = getHostVendorVersion();
    m_standalone = std::strcmp(product, kStandaloneProduct) == 0;
    m_afterSetChunkCount = 0;
    m_afterGetChunkCount = 0;
    if (!m_standalone) {
        for (const HostQuirk& row : kHostTable) {
            if (!std::strstr(product, row.productSubstring))
                continue;
            const bool below = version < row.versionThreshold;
            m_afterSetChunkCount = below ? row.afterSetChunkBelow : row.afterSetChunkAtOrAbove;
            m_afterGetChunkCount = below ? row.afterGetChunkBelow : row.afterGetChunkAtOrAbove;
            break;
        }
    }
    HostQueries::SetStandaloneHost(m_standalone);
    m_hostDetected = true;
}

bool W35807Vst::IsStandaloneHost() {
    DetectHost();
    return m_standalone;
}

bool W35807Vst::IsHostMidiOutDisabled1() {
    DetectHost();
    return false;
}

bool W35807Vst::IsHostMidiOutDisabled2() {
    DetectHost();
    return false;
}

// ---- strings and capabilities ------------------------------------------------------------

bool W35807Vst::getEffectName(char* name) {
    CopyText(name, kPluginProduct, 31);
    return true;
}

bool W35807Vst::getVendorString(char* text) {
    CopyText(text, "PELK", 63);
    return true;
}

bool W35807Vst::getProductString(char* text) {
    CopyText(text, m_standalone ? kStandaloneProduct : kPluginProduct, 63);
    return true;
}

std::int32_t W35807Vst::getVendorVersion() {
    return 0x01010000;
}

VstPlugCategory W35807Vst::getPlugCategory() {
    return kPlugCategSynth;
}

std::int32_t W35807Vst::canDo(char* text) {
    if (!text || !*text)
        return 0;
    for (const char* accepted : kCanDo)
        if (std::strcmp(text, accepted) == 0)
            return 1;
    return 0;
}

bool W35807Vst::getInputProperties(std::int32_t, VstPinProperties*) {
    return false;
}

bool W35807Vst::getOutputProperties(std::int32_t index, VstPinProperties* properties) {
    if (index < 0 || index >= 2 || !properties)
        return false;
    CopyText(properties->label, kPluginProduct, 63);
    properties->flags = kVstPinIsActive | kVstPinIsStereo;
    return true;
}

void W35807Vst::resume() {
    wantEvents(1);
    MarkInUse();
}

void W35807Vst::setSampleRate(float rate) {
    AudioEffectX::setSampleRate(rate);
    m_rate.store(rate);
}

bool W35807Vst::setBypass(bool onOff) {
    m_bypass = onOff;
    return false;
}

// ---- programs ---------------------------------------------------------------------------

std::int32_t W35807Vst::getProgram() {
    W35807::IRemoteSynth* synth = SynthForHostCall();
    if (!synth)
        return 0;
    SoundRef sound = kNoSoundRef;
    synth->GetCurrentSound(&sound);
    return sound.number == kNoSoundField ? 0 : sound.number;
}

void W35807Vst::setProgram(std::int32_t program) {
    W35807::IRemoteSynth* synth = SynthForHostCall();
    if (!synth)
        return;
    // Hosts of the table call setProgram after a chunk; those calls must not
    // change the sound the chunk brought.
    if (m_skipAfterSetChunk > 0) {
        --m_skipAfterSetChunk;
        return;
    }
    if (m_skipAfterGetChunk > 0) {
        --m_skipAfterGetChunk;
        return;
    }
    curProgram = program;
    SoundRef sound = kNoSoundRef;
    synth->GetCurrentSound(&sound);
    sound.number = static_cast<std::uint8_t>(program & 0xFF);
    SoundRef out = kNoSoundRef;
    synth->SelectSound(&out, &sound);
}

void W35807Vst::setProgramName(char*) {}

void W35807Vst::getProgramName(char* name) {
    W35807::IRemoteSynth* synth = SynthForHostCall();
    if (!synth) {
        name[0] = 0;
        return;
    }
    if (synth->GetMode() == 8) {
        CopyText(name, GetCurrentFavoriteName(synth).c_str(), kVstMaxProgNameLen);
        return;
    }
    SoundRef sound = kNoSoundRef;
    synth->GetCurrentSound(&sound);
    W35807::IBankList* banks = synth->GetBankList(synth->GetMode());
    W35807::IBank* bank = banks ? banks->GetBank(sound.bank) : nullptr;
    W35807::ISound* item = bank ? bank->GetSound(sound.number) : nullptr;
    if (item)
        CopyText(name, item->GetName().c_str(), kVstMaxProgNameLen);
}

bool W35807Vst::getProgramNameIndexed(std::int32_t, std::int32_t index, char* text) {
    W35807::IRemoteSynth* synth = SynthForHostCall();
    if (!synth)
        return false;
    if (synth->GetMode() == 8) {
        CopyText(text, GetFavoriteName(synth, index).c_str(), kVstMaxProgNameLen);
        return true;
    }
    SoundRef sound = kNoSoundRef;
    synth->GetCurrentSound(&sound);
    W35807::IBankList* banks = synth->GetBankList(synth->GetMode());
    W35807::IBank* bank = banks ? banks->GetBank(sound.bank) : nullptr;
    W35807::ISound* item = bank ? bank->GetSound(index) : nullptr;
    if (!item)
        return false;
    CopyText(text, item->GetName().c_str(), kVstMaxProgNameLen);
    return true;
}

// ---- automation parameters -------------------------------------------------------------

namespace {

// The automation section and the row of parameter index; false when either
// is missing.
bool AutomationRow(W35807::IRemoteSynth* synth, std::int32_t index, W35807::ISection** section,
                   ParamInfo* row) {
    if (!synth)
        return false;
    *section = synth->GetAutomationSection();
    return *section && (*section)->GetParamInfoByIndex(index, *row);
}

} // namespace

void W35807Vst::setParameter(std::int32_t index, float value) {
    // From the host's audio thread (automation) the value is handed to the
    // MIDI thread: storing it sends to the instrument and tells the screen.
    if (index >= 0 && index < kNumParams && !OnUiThread()) {
        m_pendingParam[index].store(value, std::memory_order_relaxed);
        m_pendingParams.fetch_or(1u << index, std::memory_order_release);
        WakeMidiThread();
        return;
    }
    ApplyParameter(SynthForHostCall(), index, value);
}

void W35807Vst::ApplyParameter(W35807::IRemoteSynth* synth, std::int32_t index, float value) {
    W35807::ISection* section = nullptr;
    ParamInfo row{};
    if (!AutomationRow(synth, index, &section, &row))
        return;
    const int count = row.maximum - row.minimum + 1;
    const int v = NormalizedToParamValue(value, count, row.minimum);
    if (v != section->GetValue(row.id))
        section->SetValue(row.id, v);
}

float W35807Vst::getParameter(std::int32_t index) {
    // A value still on its way to the model is the parameter's value.
    if (index >= 0 && index < kNumParams &&
        (m_pendingParams.load(std::memory_order_acquire) & (1u << index)) != 0)
        return m_pendingParam[index].load(std::memory_order_relaxed);
    W35807::ISection* section = nullptr;
    ParamInfo row{};
    if (!AutomationRow(SynthForHostCall(), index, &section, &row))
        return 0.0f;
    const int count = row.maximum - row.minimum + 1;
    if (count < 2)
        return 0.0f;
    return ParamValueToNormalized(section->GetValue(row.id), count, row.minimum);
}

void W35807Vst::getParameterName(std::int32_t index, char* text) {
    W35807::ISection* section = nullptr;
    ParamInfo row{};
    if (AutomationRow(SynthForHostCall(), index, &section, &row))
        CopyText(text, row.label, 16);
}

void W35807Vst::getParameterLabel(std::int32_t index, char* text) {
    W35807::ISection* section = nullptr;
    ParamInfo row{};
    if (AutomationRow(SynthForHostCall(), index, &section, &row))
        CopyText(text, row.unit ? row.unit : "", 16);
}

void W35807Vst::getParameterDisplay(std::int32_t index, char* text) {
    W35807::ISection* section = nullptr;
    ParamInfo row{};
    if (AutomationRow(SynthForHostCall(), index, &section, &row))
        CopyText(text, section->GetValueText(row.id).c_str(), 16);
}

// ---- notifications ------------------------------------------------------------------------

void W35807Vst::UpdateDisplayOnHostThread() {
    if (!UiThreadKnown() || OnUiThread())
        updateDisplay();
    else
        m_updateDisplayPending = true;
}

void W35807Vst::OnModeChanged(W35807::IRemoteSynth*, std::int32_t mode) {
    UpdateDisplayOnHostThread();
    if (mode == 0 || mode == 2)
        ClearBankCache(0, 1);
    else if (mode == 4)
        ClearBankCache(0, 16);
}

void W35807Vst::OnCurrentSoundChanged(W35807::IRemoteSynth*, const SoundRef*) {
    UpdateDisplayOnHostThread();
}

void W35807Vst::OnDataChanged(W35807::IRemoteSynth*, std::int32_t, const SoundRef*) {
    UpdateDisplayOnHostThread();
}

void W35807Vst::OnAsyncDispatch(DWORD code, DWORD) {
    if (code != kConnectEvent)
        return;
    // The connection waits until the host puts the plug-in to use (switches
    // it on or opens its editor): a host that only scans the library never
    // talks to the instrument.
    m_connectWanted = true;
    if (m_inUse)
        StartConnection();
}

void W35807Vst::MarkInUse() {
    EnsureSynth();
    StartMidiThread();
    // The connection is handed over from the host's UI thread: a host that
    // switches the plug-in on from another thread has it started at its
    // next call there.
    if (UiThreadKnown() && !OnUiThread()) {
        m_inUseElsewhere = true;
        return;
    }
    m_inUse = true;
    if (m_connectWanted)
        StartConnection();
}

W35807::IRemoteSynth* W35807Vst::SynthForHostCall() {
    if (!UiThreadKnown() || OnUiThread())
        return EnsureSynth();
    return Synth();
}

W35807::IRemoteSynth* W35807Vst::EnsureSynth() {
    if (W35807::IRemoteSynth* synth = Synth())
        return synth;
    std::lock_guard<std::mutex> lock(m_synthMakeLock);
    if (W35807::IRemoteSynth* synth = Synth())
        return synth;
    if (m_synthRetired || m_synthFailed)
        return nullptr;
    // The event thread starts with the first synthesizer; if it cannot,
    // RunSync makes the synthesizer on this thread.
    if (!m_events.IsRunning())
        m_events.Start([] {});
    m_events.RunSync([this] {
        W35807::IRemoteSynth* synth = m_makeSynth(this);
        if (synth) {
            synth->AddSink(this);
            synth->SetRTMIDISink(this);
            if (m_editorObject)
                m_editorObject->AttachSynth(synth);
        }
        m_synth.store(synth, std::memory_order_release);
    });
    W35807::IRemoteSynth* synth = Synth();
    m_synthFailed = synth == nullptr;
    if (synth) {
        ListForExitAfterSynth();
        // Work the audio thread queued meanwhile is sent now.
        StartMidiThread();
        WakeMidiThread();
    }
    return synth;
}

void W35807Vst::StartConnection() {
    if (m_connectStarted || !EnsureSynth())
        return;
    m_connectStarted = true;
    // The host's call returns at once; the connection runs on the event thread.
    if (m_events.IsRunning() && !m_events.IsEventThread()) {
        std::lock_guard<std::mutex> lock(m_connectionLock);
        m_connectionPending = m_events.Post([this] { RunConnection(); });
        if (m_connectionPending)
            return;
    }
    RunConnection();
}

void W35807Vst::RunConnection() {
    {
        // A connection posted while another runs (two host threads resumed
        // one each) is run by that one's modal loop: the running one serves
        // for both, and its loop's wake-ups stay its own.
        std::lock_guard<std::mutex> lock(m_connectionLock);
        if (m_connectionRunning)
            return;
    }
    // The wake-ups that ended a connection given up before this one must not
    // end this one's first modal loop (the identity check's wait, which
    // would then count as cancelled and the instrument as not found).
    m_events.DropModalWakeUps();
    {
        std::lock_guard<std::mutex> lock(m_connectionLock);
        if (m_closing || m_connectionHeld || m_connectionRunning) {
            m_connectionPending = false;
            return;
        }
        m_connectionRunning = true;
    }
    DetectHost();
    try {
        if (W35807::IRemoteSynth* synth = Synth())
            synth->Connection(m_standalone, true);
    } catch (...) {
        std::printf("Exception at RemoteSynth::Connection()\n");
        std::fflush(stdout);
    }
    {
        std::lock_guard<std::mutex> lock(m_connectionLock);
        m_connectionRunning = false;
        m_connectionPending = false;
    }
    m_connectionDone.notify_all();
}

bool W35807Vst::IsConnectionRunning() {
    std::lock_guard<std::mutex> lock(m_connectionLock);
    return m_connectionRunning;
}

bool W35807Vst::CancelConnection(bool closing) {
    std::unique_lock<std::mutex> lock(m_connectionLock);
    const bool was = m_connectionPending || m_connectionRunning;
    if (closing)
        m_closing = true;
    else if (was)
        m_connectionHeld = true;
    if (!m_connectionRunning)
        return was;
    // The pauses and the transfer that runs end, questions are refused; a
    // message box already up is ended by waking its loop.
    if (W35807::IRemoteSynth* synth = Synth())
        synth->CancelConnection(true);
    lock.unlock();
    for (;;) {
        m_events.WakeModalLoop();
        const auto wakeAgain = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
        bool ended = false;
        WaitServingSent(m_connectionLock, m_connectionDone, [&] {
            ended = !m_connectionRunning;
            return ended || std::chrono::steady_clock::now() >= wakeAgain;
        });
        if (ended)
            break;
    }
    // Disconnect may talk to the instrument again.
    if (W35807::IRemoteSynth* synth = Synth())
        synth->CancelConnection(false);
    return was;
}

void W35807Vst::ResumeConnection() {
    std::lock_guard<std::mutex> lock(m_connectionLock);
    m_connectionHeld = false;
    if (!m_closing)
        m_connectionPending = m_events.Post([this] { RunConnection(); });
}

// ---- creation -------------------------------------------------------------------------------

AEffect* CreatePluginWith(audioMasterCallback audioMaster, W35807Vst::SynthFactory makeSynth) {
    W35807Vst* plugin = new (std::nothrow) W35807Vst(audioMaster, makeSynth);
    if (!plugin)
        return nullptr;
    bool ok = false;
    try {
        ok = plugin->Init();
    } catch (...) {
        ok = false;
    }
    if (!ok || !plugin->getEditor()) {
        delete plugin;
        return nullptr;
    }
    return plugin->getAeffect();
}

AEffect* CreatePlugin(audioMasterCallback audioMaster) {
    return CreatePluginWith(audioMaster, nullptr);
}
