/*
 * Hosts VST 2 modules for the adaptor, in both directions. Calls from a module enter through the
 * trampoline of one slot, which finds the owning instance in a process-wide atomic table and hands
 * them to its opcode switch and virtual handlers. Calls to a module are static and go through the
 * effect record in a VstPluginHolder, which the loader fills only after its checks pass. An
 * instance must have claimed a slot before its callback can be given to the loader, and a holder
 * must be loaded before the senders have any effect.
 */
#include "vsthostimpl.h"

#include <atomic>
#include <cstring>
#include <stdexcept>

#include "VstModuleRecord.h"
#include "rtas/RtasOs.h"

namespace {

// The owner of each trampoline slot; null while the slot is free.
std::atomic<vsthostimpl*> gOwners[vsthostimpl::kCallbackSlots];

// The reply to effIdentify that LoadModule insists on; with any other value the module is dropped
// again.
constexpr std::int32_t kIdentifyAnswer = VstFourCharCode('N', 'v', 'E', 'f');

// Both links are tested because a holder can be empty and a record can carry a null dispatcher;
// LoadModule uses this path, through Identify, before it has accepted the module.
bool HasDispatcher(const VstPluginHolder& holder) {
    return holder.effect && holder.effect->dispatcher;
}

// The single gate for opcodes sent to a module. Callers fill only the arguments their opcode uses,
// and the defaults send zero or null for the rest.
std::intptr_t Dispatch(VstPluginHolder& holder, std::int32_t opcode, std::int32_t index = 0,
                       std::intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f) {
    // A missing record answers 0, the same value a module may return itself, so a caller cannot
    // tell the two apart from the result.
    if (!HasDispatcher(holder))
        return 0;
    return holder.effect->dispatcher(holder.effect, opcode, index, value, ptr, opt);
}

// Releases the library without sending effClose, so it also serves a module that failed its
// checks. Calling it twice does no harm, since both fields are null after the first call.
void FreeModule(VstPluginHolder& holder) {
    // The record is reached through the module's image, so the pointer is dropped before the
    // library that backs it goes away.
    holder.effect = nullptr;
    if (holder.module)
        RtasOs::FreeLibrary(holder.module);
    holder.module = nullptr;
}

// Finds the effect record that a module's entry points to through its private
// record, reading nothing that does not lie inside the module's own image.
// The signature only tells our modules from others; it proves nothing about
// the library, which is trusted for where it is installed, not for these bytes.
AEffect* EffectFromModuleRecord(const VstPluginHolder& holder, const void* answer) {
    // The whole record must fit, not just its first byte: an answer too near the end of the image
    // is refused before anything is read from it.
    if (!RtasOs::IsReadableModuleMemory(holder.module, answer, sizeof(VstModuleRecord)))
        throw std::runtime_error("bad signature");
    // The checks below work on a local copy, so they neither depend on the alignment of the answer
    // nor see a later change to the module's memory.
    VstModuleRecord record;
    std::memcpy(&record, answer, sizeof record);
    // Compares all bytes of the signature array, not a string up to its terminator.
    if (std::memcmp(record.signature, kVstModuleSignature, sizeof kVstModuleSignature) != 0)
        throw std::runtime_error("bad signature");
    // The address is stored as two words that give it back when XORed. For example, 0x12345678 and
    // 0x12340008 give 0x5670.
    const std::uintptr_t address = record.addressWord1 ^ record.addressWord2;
    // Two equal words XOR to 0 and are refused as a null pointer. With an alignment of 8, 0x5670
    // passes and 0x5674 does not.
    if (address == 0 || address % alignof(AEffect) != 0)
        throw std::runtime_error("bad signature");
    // The result still points to the module's own record, not to a copy, so it is valid only while
    // the library stays loaded.
    return reinterpret_cast<AEffect*>(address);
}

} // namespace

// ---- trampoline table -----------------------------------------------------------------

template <int K>
std::intptr_t vsthostimpl::AudioMasterTrampoline(AEffect* effect, std::int32_t opcode,
                                                 std::int32_t index, std::intptr_t value, void* ptr,
                                                 float opt) {
    // K is fixed at compile time, so this function knows its slot without any context argument.
    // The acquire load pairs with the exchange in the constructor that published the owner.
    vsthostimpl* owner = gOwners[K].load(std::memory_order_acquire);
    // A free slot answers 0, so a late call from a module whose host instance has gone finds no
    // owner and ends here.
    return owner ? owner->HandleAudioMaster(effect, opcode, index, value, ptr, opt) : 0;
}

// Instantiates one separate function per slot number; the distinct addresses are what tell the
// instances apart.
#define DRUVE_T(k) &vsthostimpl::AudioMasterTrampoline<k>
// Entry k must be the trampoline for slot k, because m_callbackIndex indexes both this table and
// gOwners. If entry 5 held trampoline 6, the instance in slot 5 would have its module's calls
// delivered to the owner of slot 6. Raising kCallbackSlots needs more entries here, or the new
// ones are null.
const audioMasterCallback vsthostimpl::kTrampolines[kCallbackSlots] = {
    DRUVE_T(0),  DRUVE_T(1),  DRUVE_T(2),  DRUVE_T(3),  DRUVE_T(4),  DRUVE_T(5),  DRUVE_T(6),
    DRUVE_T(7),  DRUVE_T(8),  DRUVE_T(9),  DRUVE_T(10), DRUVE_T(11), DRUVE_T(12), DRUVE_T(13),
    DRUVE_T(14), DRUVE_T(15), DRUVE_T(16), DRUVE_T(17), DRUVE_T(18), DRUVE_T(19), DRUVE_T(20),
    DRUVE_T(21), DRUVE_T(22), DRUVE_T(23), DRUVE_T(24), DRUVE_T(25), DRUVE_T(26), DRUVE_T(27),
    DRUVE_T(28), DRUVE_T(29), DRUVE_T(30), DRUVE_T(31),
};
#undef DRUVE_T

// Tries the slots from 0 upwards and keeps the first one it can swap from null to this. With slots
// 0 and 1 taken, the exchange fails twice and succeeds at 2. When none is free the loop ends and
// the index keeps its initial -1.
vsthostimpl::vsthostimpl() {
    for (int k = 0; k < kCallbackSlots; ++k) {
        // Must be reset on each pass: a failed exchange overwrites it with the current owner, and
        // the next pass would then look for that owner instead of a free slot.
        vsthostimpl* expected = nullptr;
        // Testing and claiming are one atomic step, so two instances built at the same time on
        // different threads cannot both get the same slot.
        if (gOwners[k].compare_exchange_strong(expected, this, std::memory_order_acq_rel)) {
            m_callbackIndex = k;
            return;
        }
    }
}

// An instance that never got a slot has nothing to give back, and -1 must not index the table.
vsthostimpl::~vsthostimpl() {
    if (m_callbackIndex < 0)
        return;
    vsthostimpl* expected = this;
    // Clears the slot only while it still names this instance; after that another constructor can
    // claim it.
    gOwners[m_callbackIndex].compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}

// LoadModule refuses a null callback, so an instance without a slot cannot load a module by
// passing on this result.
audioMasterCallback vsthostimpl::GetCallback() const {
    return m_callbackIndex >= 0 && m_callbackIndex < kCallbackSlots ? kTrampolines[m_callbackIndex]
                                                                    : nullptr;
}

// ---- dispatch of the host callback -------------------------------------------------------

std::intptr_t vsthostimpl::HandleAudioMaster(AEffect* effect, std::int32_t opcode,
                                             std::int32_t index, std::intptr_t value, void* ptr,
                                             float opt) {
    // Unpacks the generic arguments into the ones each handler takes and drops the others. A size
    // request with index 822 and value 600 arrives as SizeWindow(822, 600), while Automate takes
    // its new value from opt. The handlers are virtual, so a derived class changes one answer
    // without touching this switch.
    switch (opcode) {
    case audioMasterAutomate:
        return Automate(effect, index, opt);
    case audioMasterVersion:
        return GetHostVersion();
    case audioMasterCurrentId:
        return GetCurrentId(effect);
    case audioMasterIdle:
        return HostIdle();
    case audioMasterPinConnected:
        return PinConnected(index, value);
    case audioMasterWantMidi:
        return WantMidi();
    case audioMasterGetTime:
        return GetTimeInfo(value);
    case audioMasterProcessEvents:
        return ProcessEvents(static_cast<VstEvents*>(ptr));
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
    case audioMasterSetOutputSampleRate:
        return SetOutputSampleRate(opt);
    case audioMasterGetOutputSpeakerArrangement:
        return GetOutputSpeakerArrangement();
    case audioMasterGetVendorString:
        return GetVendorString(static_cast<char*>(ptr));
    case audioMasterGetProductString:
        return GetProductString(static_cast<char*>(ptr));
    case audioMasterGetVendorVersion:
        return GetVendorVersion();
    case audioMasterVendorSpecific:
        return VendorSpecificRequest(index, value, ptr, opt);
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

std::intptr_t vsthostimpl::Automate(AEffect*, std::int32_t, float) {
    return 0;
}
std::intptr_t vsthostimpl::GetHostVersion() {
    return kHostVersion;
}
// The id is the address of the calling effect's record, so different live records get different
// ids.
std::intptr_t vsthostimpl::GetCurrentId(AEffect* effect) {
    return reinterpret_cast<std::intptr_t>(effect);
}
std::intptr_t vsthostimpl::HostIdle() {
    return 0;
}
// VST 2 answers this question with 0 for a connected pin, so 1 reports the pin as not connected.
std::intptr_t vsthostimpl::PinConnected(std::int32_t, std::intptr_t) {
    return 1;
}
std::intptr_t vsthostimpl::WantMidi() {
    return 0;
}
// VST 2 expects a VstTimeInfo pointer here; 0 is the null pointer that says no time information is
// available.
std::intptr_t vsthostimpl::GetTimeInfo(std::intptr_t) {
    return 0;
}
// Reads none of the events, yet answers 1; a derived class that wants a module's MIDI output has
// to override this.
std::intptr_t vsthostimpl::ProcessEvents(VstEvents*) {
    return 1;
}
std::intptr_t vsthostimpl::SetTime(VstTimeInfo*, std::intptr_t) {
    return 0;
}
std::intptr_t vsthostimpl::TempoAt(std::intptr_t) {
    return 0;
}
std::intptr_t vsthostimpl::GetNumAutomatableParameters() {
    return 0;
}
// In VST 2, 1 means that automation keeps full float precision instead of rounding to steps.
std::intptr_t vsthostimpl::GetParameterQuantization(std::int32_t) {
    return 1;
}
std::intptr_t vsthostimpl::IOChanged() {
    return 0;
}
std::intptr_t vsthostimpl::NeedIdle() {
    return 0;
}
std::intptr_t vsthostimpl::SizeWindow(std::int32_t, std::intptr_t) {
    return 0;
}
// The base class stores neither a rate nor, below, a block size, so both answer 0 until a derived
// class that knows them overrides the pair.
std::intptr_t vsthostimpl::AnswerSampleRate() {
    return 0;
}
std::intptr_t vsthostimpl::AnswerBlockSize() {
    return 0;
}
std::intptr_t vsthostimpl::GetInputLatency() {
    return 0;
}
std::intptr_t vsthostimpl::GetOutputLatency() {
    return 0;
}
std::intptr_t vsthostimpl::GetPreviousPlug(std::int32_t) {
    return 0;
}
std::intptr_t vsthostimpl::GetNextPlug(std::int32_t) {
    return 0;
}
// In VST 2, 1 stands for replacing output, 2 for accumulating and 0 for not supported; this
// matches the loader's user, which has only a sender for processReplacing.
std::intptr_t vsthostimpl::WillReplaceOrAccumulate() {
    return 1;
}
std::intptr_t vsthostimpl::GetCurrentProcessLevel() {
    return 0;
}
std::intptr_t vsthostimpl::GetAutomationState() {
    return 0;
}
std::intptr_t vsthostimpl::OfflineStart(std::int32_t, std::intptr_t, void*) {
    return 0;
}
std::intptr_t vsthostimpl::OfflineRead(std::int32_t, std::intptr_t, void*) {
    return 0;
}
std::intptr_t vsthostimpl::OfflineWrite(std::int32_t, std::intptr_t, void*) {
    return 0;
}
std::intptr_t vsthostimpl::OfflineGetCurrentPass() {
    return 0;
}
std::intptr_t vsthostimpl::OfflineGetCurrentMetaPass() {
    return 0;
}
std::intptr_t vsthostimpl::SetOutputSampleRate(float) {
    return 0;
}
std::intptr_t vsthostimpl::GetOutputSpeakerArrangement() {
    return 0;
}

// No buffer length comes with the request, so the module's buffer must hold at least 5 bytes, four
// letters and the terminator. A null pointer is tolerated and still answers 1.
std::intptr_t vsthostimpl::GetVendorString(char* text) {
    if (text)
        std::strcpy(text, "PELK");
    return 1;
}

// Works like GetVendorString but needs room for 11 bytes, ten letters and the terminator.
std::intptr_t vsthostimpl::GetProductString(char* text) {
    if (text)
        std::strcpy(text, "VellocRTAS");
    return 1;
}

std::intptr_t vsthostimpl::GetVendorVersion() {
    return 1;
}
std::intptr_t vsthostimpl::VendorSpecificRequest(std::int32_t, std::intptr_t, void*, float) {
    return 0;
}
std::intptr_t vsthostimpl::SetIcon(void*) {
    return 0;
}

// Matches the whole string, case included: "sizeWindow" answers 1 and "SizeWindow" answers 0. VST
// 2 reads 0 as "don't know" and keeps -1 for a definite no, which this function does not return.
std::intptr_t vsthostimpl::CanDo(const char* text) {
    static const char* const kCanDo[] = {
        "PELKVelloc",      "sizeWindow",       "sendVstEvents",       "sendVstMidiEvent",
        "sendVstTimeInfo", "receiveVstEvents", "receiveVstMidiEvent",
    };
    if (!text || !*text)
        return 0;
    for (const char* known : kCanDo)
        if (std::strcmp(text, known) == 0)
            return 1;
    return 0;
}

std::intptr_t vsthostimpl::GetLanguage() {
    return 0;
}
std::intptr_t vsthostimpl::OpenWindow(void*) {
    return 0;
}
std::intptr_t vsthostimpl::CloseWindow(void*) {
    return 0;
}
// VST 2 takes this answer as a pointer to a path, so 0 means that no directory is given.
std::intptr_t vsthostimpl::GetDirectory() {
    return 0;
}
std::intptr_t vsthostimpl::UpdateDisplay() {
    return 0;
}
std::intptr_t vsthostimpl::BeginEdit(std::int32_t) {
    return 0;
}
std::intptr_t vsthostimpl::EndEdit(std::int32_t) {
    return 0;
}
std::intptr_t vsthostimpl::OpenFileSelector(void*) {
    return 0;
}
std::intptr_t vsthostimpl::CloseFileSelector(void*) {
    return 0;
}
std::intptr_t vsthostimpl::EditFile(void*) {
    return 0;
}
std::intptr_t vsthostimpl::GetChunkFile(void*) {
    return 0;
}

// ---- loader --------------------------------------------------------------------------------

bool vsthostimpl::LoadModule(VstPluginHolder& holder, audioMasterCallback callback,
                             const char* path, const char* entryName) {
    // Runs before the arguments are checked, so a refused call also leaves the holder empty and a
    // reused holder does not leak its earlier library.
    UnloadModule(holder);
    if (!path || !*path || !callback)
        return false;
    // The failure texts say where loading stopped; they never leave the loader.
    try {
        holder.module = RtasOs::LoadLibraryExA(path, nullptr, 0);
        if (!holder.module)
            throw std::runtime_error("LoadLibrary");
        auto entry = reinterpret_cast<void* (*)(audioMasterCallback)>(
            RtasOs::GetProcAddress(holder.module, entryName ? entryName : ""));
        if (!entry)
            throw std::runtime_error("effectmain missing");
        // The module may already call the host from inside its entry, while holder.effect is still
        // null; the handlers must cope with that.
        void* answer = entry(callback);
        if (!answer)
            throw std::runtime_error("effectmain returns null");
        // From here each check relies on the one before: the record leads to the effect, the
        // dispatcher must exist, the magic must match, and only then is the effect called.
        AEffect* effect = EffectFromModuleRecord(holder, answer);
        if (!effect->dispatcher)
            throw std::runtime_error("dispatcher missing");
        if (effect->magic != kEffectMagic)
            throw std::runtime_error("invalid magic code");
        // Has to be set before Identify, which reaches the dispatcher through the holder. It is
        // provisional until the answer matches.
        holder.effect = effect;
        if (Identify(holder) != kIdentifyAnswer)
            throw std::runtime_error("invalid idetify code");
    } catch (...) {
        // Catches the loader's own exceptions and any C++ exception thrown by the entry or by
        // Identify. It clears the record as well as the library, so the return below yields false,
        // and no effClose goes to a module that was not accepted.
        FreeModule(holder);
    }
    return holder.effect != nullptr;
}

// The order matters: effClose runs code inside the library, so it must be sent before the library
// is freed.
void vsthostimpl::UnloadModule(VstPluginHolder& holder) {
    if (holder.effect)
        Close(holder);
    FreeModule(holder);
}

// ---- senders ---------------------------------------------------------------------------------

std::intptr_t vsthostimpl::Open(VstPluginHolder& holder) {
    return Dispatch(holder, effOpen);
}

// Clears the record but leaves the library loaded. The other senders then do nothing, and a later
// UnloadModule frees the library without sending effClose a second time.
std::intptr_t vsthostimpl::Close(VstPluginHolder& holder) {
    const std::intptr_t answer = Dispatch(holder, effClose);
    holder.effect = nullptr;
    return answer;
}

// The rate travels in the float argument, unlike the block size below, which travels in value.
std::intptr_t vsthostimpl::SetSampleRate(VstPluginHolder& holder, float rate) {
    return Dispatch(holder, effSetSampleRate, 0, 0, nullptr, rate);
}

std::intptr_t vsthostimpl::SetBlockSize(VstPluginHolder& holder, std::int32_t size) {
    return Dispatch(holder, effSetBlockSize, 0, size);
}

std::intptr_t vsthostimpl::MainsChanged(VstPluginHolder& holder, bool on) {
    return Dispatch(holder, effMainsChanged, 0, on ? 1 : 0);
}

// The module answers by storing a pointer to its own rectangle, so success is judged by that
// pointer and not by the dispatcher's return value. The rectangle is copied out, and a null rect
// just asks whether there is one.
bool vsthostimpl::EditGetRect(VstPluginHolder& holder, ERect* rect) {
    ERect* answer = nullptr;
    Dispatch(holder, effEditGetRect, 0, 0, &answer);
    if (!answer)
        return false;
    if (rect)
        *rect = *answer;
    return true;
}

bool vsthostimpl::EditOpen(VstPluginHolder& holder, void* window) {
    return Dispatch(holder, effEditOpen, 0, 0, window) != 0;
}

std::intptr_t vsthostimpl::EditClose(VstPluginHolder& holder) {
    return Dispatch(holder, effEditClose);
}

std::intptr_t vsthostimpl::EditIdle(VstPluginHolder& holder) {
    return Dispatch(holder, effEditIdle);
}

std::intptr_t vsthostimpl::Identify(VstPluginHolder& holder) {
    return Dispatch(holder, effIdentify);
}

// Hands on the module's own pointer without copying, so the caller must not free it and should use
// it before calling the module again. The pointer is null when the module set none, and the size
// is passed on exactly as answered.
std::intptr_t vsthostimpl::GetChunk(VstPluginHolder& holder, std::int32_t index, void** data) {
    void* answer = nullptr;
    const std::intptr_t size = Dispatch(holder, effGetChunk, index, 0, &answer);
    if (data)
        *data = answer;
    return size;
}

// The byte count goes in value. The cast is needed because the dispatcher takes a plain void
// pointer for all opcodes.
std::intptr_t vsthostimpl::SetChunk(VstPluginHolder& holder, std::int32_t index, const void* data,
                                    std::intptr_t size) {
    return Dispatch(holder, effSetChunk, index, size, const_cast<void*>(data));
}

bool vsthostimpl::CanBeAutomated(VstPluginHolder& holder, std::int32_t index) {
    return Dispatch(holder, effCanBeAutomated, index) != 0;
}

std::intptr_t vsthostimpl::ConnectInput(VstPluginHolder& holder, std::int32_t pin, bool connected) {
    return Dispatch(holder, effConnectInput, pin, connected ? 1 : 0);
}

std::intptr_t vsthostimpl::ConnectOutput(VstPluginHolder& holder, std::int32_t pin,
                                         bool connected) {
    return Dispatch(holder, effConnectOutput, pin, connected ? 1 : 0);
}

// The buffer starts zeroed, so an empty holder or a module that writes nothing gives an empty
// string. The last byte is set again after the call, so a name that fills all 256 bytes is cut to
// 255 characters.
std::string vsthostimpl::GetParameterName(VstPluginHolder& holder, std::int32_t index) {
    char name[256] = {};
    Dispatch(holder, effGetParamName, index, 0, name);
    name[sizeof name - 1] = '\0';
    return name;
}

std::string vsthostimpl::GetEffectName(VstPluginHolder& holder) {
    char name[256] = {};
    Dispatch(holder, effGetEffectName, 0, 0, name);
    name[sizeof name - 1] = '\0';
    return name;
}

std::intptr_t vsthostimpl::VendorSpecific(VstPluginHolder& holder, std::int32_t index,
                                          std::intptr_t value, void* ptr, float opt) {
    return Dispatch(holder, effVendorSpecific, index, value, ptr, opt);
}

// Parameters and audio use the record's direct function pointers, not the dispatcher, so each of
// these three senders tests the pointer it needs.
float vsthostimpl::GetParameter(VstPluginHolder& holder, std::int32_t index) {
    if (!holder.effect || !holder.effect->getParameter)
        return 0.0f;
    return holder.effect->getParameter(holder.effect, index);
}

void vsthostimpl::SetParameter(VstPluginHolder& holder, std::int32_t index, float value) {
    if (holder.effect && holder.effect->setParameter)
        holder.effect->setParameter(holder.effect, index, value);
}

// Without a record or the function, the output buffers are left as they were; a caller that needs
// silence must clear them itself.
void vsthostimpl::ProcessReplacing(VstPluginHolder& holder, float** inputs, float** outputs,
                                   std::int32_t frames) {
    if (holder.effect && holder.effect->processReplacing)
        holder.effect->processReplacing(holder.effect, inputs, outputs, frames);
}

// Read from the record on each call rather than cached, so a count the module changes is seen at
// once. An empty holder gives 0, so loops over parameters or pins do not run.
std::int32_t vsthostimpl::NumParams(const VstPluginHolder& holder) {
    return holder.effect ? holder.effect->numParams : 0;
}

std::int32_t vsthostimpl::NumInputs(const VstPluginHolder& holder) {
    return holder.effect ? holder.effect->numInputs : 0;
}

std::int32_t vsthostimpl::NumOutputs(const VstPluginHolder& holder) {
    return holder.effect ? holder.effect->numOutputs : 0;
}

// A note-on with status 0x90, data 60 and 100 fills the first three MIDI bytes in that order; the
// casts to char keep the bit patterns, and fields not set here stay zero.
std::intptr_t vsthostimpl::SendMidiEvent(VstPluginHolder& holder, std::int32_t deltaFrames,
                                         std::uint8_t status, std::uint8_t data1,
                                         std::uint8_t data2) {
    VstMidiEvent event{};
    event.type = kVstMidiType;
    event.byteSize = 24;
    event.deltaFrames = deltaFrames;
    event.midiData[0] = static_cast<char>(status);
    event.midiData[1] = static_cast<char>(data1);
    event.midiData[2] = static_cast<char>(data2);
    VstEvents events{};
    events.numEvents = 1;
    // One entry fits inside VstEvents itself, so nothing is allocated. Event and list live only
    // until this function returns, so the module must copy whatever it wants to keep.
    events.events[0] = reinterpret_cast<VstEvent*>(&event);
    return Dispatch(holder, effProcessEvents, 0, 0, &events);
}

// The message bytes are not copied: data must stay valid during the call, and length counts the
// whole message. F0 7E 7F 09 01 F7 is sent with a length of 6.
std::intptr_t vsthostimpl::SendSysexEvent(VstPluginHolder& holder, std::int32_t deltaFrames,
                                          const std::uint8_t* data, std::int32_t length) {
    VstMidiSysexEvent event{};
    event.type = kVstSysExType;
    event.byteSize = 24;
    event.deltaFrames = deltaFrames;
    event.dumpBytes = length;
    // The interface wants a non-const char pointer, hence the two casts; the module gets direct
    // access to the caller's buffer.
    event.sysexDump = reinterpret_cast<char*>(const_cast<std::uint8_t*>(data));
    VstEvents events{};
    events.numEvents = 1;
    events.events[0] = reinterpret_cast<VstEvent*>(&event);
    return Dispatch(holder, effProcessEvents, 0, 0, &events);
}
