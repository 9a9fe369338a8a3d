/*
 * Connects a plain function pointer, which can carry no object, to a host object through a table
 * of static functions and their owners. The constructor claims an entry, GetCallback hands out its
 * function, and a call through that function looks up the owner and enters the switch in
 * HandleAudioMaster. The switch hands each virtual handler just the arguments its signature takes.
 * The handlers here keep no state and mostly return constants, so a derived host overrides those
 * for which it has something to say, as CMainWindow does for time, rate, block size and identity.
 */
#include "CVSTHostImpl.h"

#include <atomic>
#include <strings.h>

namespace {

// The function of an entry stays fixed while its owner comes and goes. The owner pointer is only
// borrowed: the host object clears it in its destructor.
struct HostCallbackEntry {
    audioMasterCallback trampoline;
    std::atomic<CVSTHostImpl*> owner;
};

// Needs one row per kCallbackEntries. Raising that constant alone would leave the added rows with
// a null function, which GetCallback would then hand out.
HostCallbackEntry gHostCallbacks[CVSTHostImpl::kCallbackEntries] = {
    {&CVSTHostImpl::AudioMasterTrampoline0, {nullptr}},
};

} // namespace

CVSTHostImpl::CVSTHostImpl() {
    for (int i = 0; i < kCallbackEntries; ++i) {
        // Set afresh in each round, because a failed exchange overwrites it with the owner it
        // found.
        CVSTHostImpl* expected = nullptr;
        // Test and claim are one atomic step, so two hosts built at the same time cannot both get
        // the entry. With a single entry, a second living host keeps index -1.
        if (gHostCallbacks[i].owner.compare_exchange_strong(expected, this,
                                                            std::memory_order_acq_rel)) {
            m_callbackIndex = i;
            return;
        }
    }
}

CVSTHostImpl::~CVSTHostImpl() {
    // This host never got an entry, so there is nothing to free.
    if (m_callbackIndex < 0)
        return;
    CVSTHostImpl* expected = this;
    // Clears the entry only if it still names this object; another owner would be left in place.
    gHostCallbacks[m_callbackIndex].owner.compare_exchange_strong(expected, nullptr,
                                                                  std::memory_order_acq_rel);
}

// The index 0 is fixed in the body, since nothing in the arguments tells which entry was called.
// Each further entry therefore needs a trampoline of its own.
std::intptr_t CVSTHostImpl::AudioMasterTrampoline0(AEffect* effect, std::int32_t opcode,
                                                   std::int32_t index, std::intptr_t value,
                                                   void* ptr, float opt) {
    // Loaded once into a local, so the null test and the call use the same pointer. The acquire
    // pairs with the exchange that stored the owner.
    CVSTHostImpl* owner = gHostCallbacks[0].owner.load(std::memory_order_acquire);
    return owner ? owner->HandleAudioMaster(effect, opcode, index, value, ptr, opt) : 0;
}

// The caller must cope with null, the answer for a host that found the table full.
audioMasterCallback CVSTHostImpl::GetCallback() const {
    return m_callbackIndex >= 0 && m_callbackIndex < kCallbackEntries
               ? gHostCallbacks[m_callbackIndex].trampoline
               : nullptr;
}

// The meaning of index, value, ptr and opt depends on the opcode, so the casts below are what
// gives ptr its type. The effect pointer reaches only Automate and GetCurrentId; the other
// handlers cannot tell which plug-in called.
std::intptr_t CVSTHostImpl::HandleAudioMaster(AEffect* effect, std::int32_t opcode,
                                              std::int32_t index, std::intptr_t value, void* ptr,
                                              float opt) {
    switch (opcode) {
    // The parameter's number arrives in index and its new value in opt.
    case audioMasterAutomate:
        return Automate(effect, index, opt);
    case audioMasterVersion:
        return GetHostVersion();
    case audioMasterCurrentId:
        return GetCurrentId(effect);
    case audioMasterIdle:
        return Idle();
    case audioMasterPinConnected:
        return PinConnected(index, value);
    case audioMasterWantMidi:
        return WantMidi();
    case audioMasterGetTime:
        return GetTime(value);
    case audioMasterProcessEvents:
        return ProcessEvents(static_cast<VstEvents*>(ptr));
    // The record comes in ptr and its flags in value, while GetTime above gets its flags from
    // value alone.
    case audioMasterSetTime:
        return SetTime(static_cast<VstTimeInfo*>(ptr), value);
    case audioMasterTempoAt:
        return TempoAt(value);
    case audioMasterGetNumAutomatableParameters:
        return GetNumAutomatableParameters();
    case audioMasterGetParameterQuantization:
        return GetParameterQuantization(index);
    case audioMasterIOChanged:
        return IOChanged();
    case audioMasterNeedIdle:
        return NeedIdle();
    // Two numbers share the call: the width is in index and the height in value.
    case audioMasterSizeWindow:
        return SizeWindow(index, value);
    case audioMasterGetSampleRate:
        return AnswerSampleRate();
    case audioMasterGetBlockSize:
        return AnswerBlockSize();
    case audioMasterGetInputLatency:
        return GetInputLatency();
    case audioMasterGetOutputLatency:
        return GetOutputLatency();
    case audioMasterGetPreviousPlug:
        return GetPreviousPlug(index);
    case audioMasterGetNextPlug:
        return GetNextPlug(index);
    case audioMasterWillReplaceOrAccumulate:
        return WillReplaceOrAccumulate();
    case audioMasterGetCurrentProcessLevel:
        return GetCurrentProcessLevel();
    case audioMasterGetAutomationState:
        return GetAutomationState();
    case audioMasterOfflineStart:
        return OfflineStart(index, value, ptr);
    case audioMasterOfflineRead:
        return OfflineRead(index, value, ptr);
    case audioMasterOfflineWrite:
        return OfflineWrite(index, value, ptr);
    case audioMasterOfflineGetCurrentPass:
        return OfflineGetCurrentPass();
    case audioMasterOfflineGetCurrentMetaPass:
        return OfflineGetCurrentMetaPass();
    // The rate is a float and so arrives in opt, not in value.
    case audioMasterSetOutputSampleRate:
        return SetOutputSampleRate(opt);
    case audioMasterGetOutputSpeakerArrangement:
        return GetOutputSpeakerArrangement();
    // Here ptr is a buffer for the handler to fill; for CanDo below it is text to read.
    case audioMasterGetVendorString:
        return GetVendorString(static_cast<char*>(ptr));
    case audioMasterGetProductString:
        return GetProductString(static_cast<char*>(ptr));
    case audioMasterGetVendorVersion:
        return GetVendorVersion();
    case audioMasterVendorSpecific:
        return VendorSpecific(index, value, ptr, opt);
    case audioMasterSetIcon:
        return SetIcon(ptr);
    case audioMasterCanDo:
        return CanDo(static_cast<const char*>(ptr));
    case audioMasterGetLanguage:
        return GetLanguage();
    case audioMasterOpenWindow:
        return OpenWindow(ptr);
    case audioMasterCloseWindow:
        return CloseWindow(ptr);
    case audioMasterGetDirectory:
        return GetDirectory();
    case audioMasterUpdateDisplay:
        return UpdateDisplay();
    case audioMasterBeginEdit:
        return BeginEdit(index);
    case audioMasterEndEdit:
        return EndEdit(index);
    case audioMasterOpenFileSelector:
        return OpenFileSelector(ptr);
    case audioMasterCloseFileSelector:
        return CloseFileSelector(ptr);
    case audioMasterEditFile:
        return EditFile(ptr);
    case audioMasterGetChunkFile:
        return GetChunkFile(ptr);
    default:
        return 0; // 5 and everything above 48
    }
}

// ---- the core's answers ------------------------------------------------------------------

std::intptr_t CVSTHostImpl::Automate(AEffect*, std::int32_t, float) {
    // The change is neither stored nor passed on.
    return 0;
}
std::intptr_t CVSTHostImpl::GetHostVersion() {
    return kHostVersion;
}

// The unsigned step prevents sign extension: with 64-bit pointers, 0x7F1289ABCDEF yields the
// positive 0x89ABCDEF. A null effect yields 0.
std::intptr_t CVSTHostImpl::GetCurrentId(AEffect* effect) {
    // The record's address as an unsigned 32-bit value: its low 32 bits.
    return static_cast<std::intptr_t>(
        static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(effect)));
}

std::intptr_t CVSTHostImpl::Idle() {
    return 0;
}
std::intptr_t CVSTHostImpl::PinConnected(std::int32_t, std::intptr_t) {
    // The same answer for every pin, whether input or output.
    return 1;
}
std::intptr_t CVSTHostImpl::WantMidi() {
    return 0;
}
std::intptr_t CVSTHostImpl::GetTime(std::intptr_t) {
    // The result is read as a record's address, so 0 means no time information. CMainWindow
    // overrides this with a real record.
    return 0;
}
std::intptr_t CVSTHostImpl::ProcessEvents(VstEvents*) {
    // The event list is not read, so a null list does no harm here.
    return 1;
}
std::intptr_t CVSTHostImpl::SetTime(VstTimeInfo*, std::intptr_t) {
    return 0;
}
std::intptr_t CVSTHostImpl::TempoAt(std::intptr_t) {
    return 0;
}
std::intptr_t CVSTHostImpl::GetNumAutomatableParameters() {
    return 0;
}
std::intptr_t CVSTHostImpl::GetParameterQuantization(std::int32_t) {
    // The same step for every parameter index.
    return 1;
}
std::intptr_t CVSTHostImpl::IOChanged() {
    return 0;
}
std::intptr_t CVSTHostImpl::NeedIdle() {
    return 0;
}
std::intptr_t CVSTHostImpl::SizeWindow(std::int32_t, std::intptr_t) {
    // Nothing is resized. CMainWindow does not override this, so its window keeps the size set in
    // OnCreate.
    return 0;
}
std::intptr_t CVSTHostImpl::AnswerSampleRate() {
    // This base knows no rate or block size; CMainWindow overrides both handlers and pushes its
    // values into the plug-in.
    return 0;
}
std::intptr_t CVSTHostImpl::AnswerBlockSize() {
    return 0;
}
std::intptr_t CVSTHostImpl::GetInputLatency() {
    return 0;
}
std::intptr_t CVSTHostImpl::GetOutputLatency() {
    return 0;
}
std::intptr_t CVSTHostImpl::GetPreviousPlug(std::int32_t) {
    // Read as a pointer, 0 means that no plug-in comes before this one; GetNextPlug says the same
    // for the other side.
    return 0;
}
std::intptr_t CVSTHostImpl::GetNextPlug(std::int32_t) {
    return 0;
}
std::intptr_t CVSTHostImpl::WillReplaceOrAccumulate() {
    return 0;
}
std::intptr_t CVSTHostImpl::GetCurrentProcessLevel() {
    return 0;
}
std::intptr_t CVSTHostImpl::GetAutomationState() {
    return 0;
}
std::intptr_t CVSTHostImpl::OfflineStart(std::int32_t, std::intptr_t, void*) {
    // Offline processing is not offered: this handler and the four after it ignore their arguments
    // and answer 0.
    return 0;
}
std::intptr_t CVSTHostImpl::OfflineRead(std::int32_t, std::intptr_t, void*) {
    return 0;
}
std::intptr_t CVSTHostImpl::OfflineWrite(std::int32_t, std::intptr_t, void*) {
    return 0;
}
std::intptr_t CVSTHostImpl::OfflineGetCurrentPass() {
    return 0;
}
std::intptr_t CVSTHostImpl::OfflineGetCurrentMetaPass() {
    return 0;
}
std::intptr_t CVSTHostImpl::SetOutputSampleRate(float) {
    return 0;
}
std::intptr_t CVSTHostImpl::GetOutputSpeakerArrangement() {
    return 0;
}
std::intptr_t CVSTHostImpl::GetVendorString(char*) {
    // The buffer stays untouched, so after a 0 the caller must not read a name from it. The same
    // holds for GetProductString.
    return 0;
}
std::intptr_t CVSTHostImpl::GetProductString(char*) {
    return 0;
}
std::intptr_t CVSTHostImpl::GetVendorVersion() {
    return 0;
}
std::intptr_t CVSTHostImpl::VendorSpecific(std::int32_t, std::intptr_t, void*, float) {
    return 0;
}
std::intptr_t CVSTHostImpl::SetIcon(void*) {
    return 0;
}

// Compares the whole text without regard to case: "SUPPLYIDLE" gives 1, "supplyIdle2" gives 0.
std::intptr_t CVSTHostImpl::CanDo(const char* text) {
    static const char* const kCanDo[] = {"W35807", "supplyIdle", "sendVstTimeInfo"};
    // strcasecmp must not get a null pointer, so this test has to come before the loop.
    if (!text || !*text)
        return 0;
    for (const char* known : kCanDo) {
        if (strcasecmp(text, known) == 0)
            return 1;
    }
    // An unknown ability gets the same 0 as a null or empty text, so the caller cannot tell them
    // apart.
    return 0;
}

std::intptr_t CVSTHostImpl::GetLanguage() {
    return 0;
}
std::intptr_t CVSTHostImpl::OpenWindow(void*) {
    return 0;
}
std::intptr_t CVSTHostImpl::CloseWindow(void*) {
    return 0;
}
std::intptr_t CVSTHostImpl::GetDirectory() {
    // Read as a pointer, 0 means that there is no directory to report.
    return 0;
}
std::intptr_t CVSTHostImpl::UpdateDisplay() {
    return 0;
}
std::intptr_t CVSTHostImpl::BeginEdit(std::int32_t) {
    // Begin and end of an edit are not tracked, so unpaired calls have no effect here.
    return 0;
}
std::intptr_t CVSTHostImpl::EndEdit(std::int32_t) {
    return 0;
}
std::intptr_t CVSTHostImpl::OpenFileSelector(void*) {
    // No dialog is shown and the selector structure is left as the caller passed it.
    return 0;
}
std::intptr_t CVSTHostImpl::CloseFileSelector(void*) {
    return 0;
}
std::intptr_t CVSTHostImpl::EditFile(void*) {
    return 0;
}
std::intptr_t CVSTHostImpl::GetChunkFile(void*) {
    // Nothing is written to the path buffer, so its content is still the caller's own.
    return 0;
}
