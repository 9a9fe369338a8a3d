/*
 * Plays the host's side of the VST interface for tests: it loads a plug-in or takes an entry
 * point, drives the effect through its dispatcher, and answers and records what the plug-in asks.
 * Calls from the plug-in arrive at the static Master, which finds the host through one global
 * pointer and passes them to Answer. Answer logs them under a lock, and the query methods read the
 * log under the same lock. The usual order is Load or UseEntry, Instantiate, Start, processing,
 * Close, then Unload.
 */
#include "VstTestHost.h"

#include <dlfcn.h>

#include <atomic>
#include <cstddef>
#include <cstring>

namespace druve_test {

namespace {
// The host that receives callbacks: the last one constructed or instantiating. With two hosts
// alive, calls from either plug-in go to that one.
std::atomic<VstTestHost*> gActiveHost{nullptr};

// Cuts the text to size - 1 characters and terminates it. The rest of the buffer is filled with
// zeros, so ptr must have room for all size bytes, and size must be at least 1.
void CopyOut(void* ptr, const std::string& text, std::size_t size) {
    if (!ptr)
        return;
    std::strncpy(static_cast<char*>(ptr), text.c_str(), size - 1);
    static_cast<char*>(ptr)[size - 1] = 0;
}
} // namespace

VstTestHost::VstTestHost() {
    gActiveHost = this;
    // Filled with 1 instead of 0, so that samples the plug-in did not write cannot pass for
    // silence.
    output[0].assign(4096, 1.0f);
    output[1].assign(4096, 1.0f);
}

VstTestHost::~VstTestHost() {
    // Unloads while this host is still registered, so a callback made by the library's own
    // clean-up still finds it.
    Unload();
    VstTestHost* self = this;
    // Clears the pointer only if it still names this host; a host made later stays registered.
    gActiveHost.compare_exchange_strong(self, nullptr);
}

bool VstTestHost::Load(const std::string& path) {
    Unload();
    // RTLD_NOW makes an unresolved symbol fail here, with a message, and not at the first call
    // into the plug-in.
    m_library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_library) {
        const char* error = dlerror();
        m_error = error ? error : "dlopen failed";
        return false;
    }
    m_main = reinterpret_cast<VstPluginMainProc>(dlsym(m_library, "main"));
    if (!m_main) {
        m_error = "no entry \"main\"";
        Unload();
        return false;
    }
    return true;
}

// Takes an entry point that is already in the process. No library handle is kept, so Unload has
// nothing to close; a null entry returns false and makes Instantiate return null.
bool VstTestHost::UseEntry(VstPluginMainProc entry) {
    Unload();
    m_main = entry;
    return entry != nullptr;
}

// Effects from the library must be closed before this, as their code goes with it. Both pointers
// are cleared, so a repeated call does nothing.
void VstTestHost::Unload() {
    if (m_library)
        dlclose(m_library);
    m_library = nullptr;
    m_main = nullptr;
}

AEffect* VstTestHost::Instantiate() {
    // Registered again before the entry runs, because a plug-in may call the host while it is
    // being created, and another host may have been constructed since.
    gActiveHost = this;
    return m_main ? m_main(&VstTestHost::Master) : nullptr;
}

void VstTestHost::Start(AEffect* effect, float sampleRate, std::int32_t blockSize) {
    // The rate travels in the float argument and the block size in value. Both are set before the
    // effect is opened and switched on.
    Dispatch(effect, effSetSampleRate, 0, 0, nullptr, sampleRate);
    Dispatch(effect, effSetBlockSize, 0, blockSize);
    Dispatch(effect, effOpen);
    Dispatch(effect, effMainsChanged, 0, 1);
}

// Switches processing off before closing. The effect must not be used after effClose, with which a
// plug-in frees itself.
void VstTestHost::Close(AEffect* effect) {
    Dispatch(effect, effMainsChanged, 0, 0);
    Dispatch(effect, effClose);
}

std::intptr_t VstTestHost::Dispatch(AEffect* effect, std::int32_t opcode, std::int32_t index,
                                    std::intptr_t value, void* ptr, float opt) {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

std::string VstTestHost::DispatchText(AEffect* effect, std::int32_t opcode, std::int32_t index,
                                      std::intptr_t value) {
    // Larger than any text the interface passes, pre-filled to catch a
    // missing terminator.
    char buffer[256];
    std::memset(buffer, 'x', sizeof buffer);
    buffer[sizeof buffer - 1] = 0;
    // An opcode that writes nothing yields an empty string. "AB" written without a terminator
    // comes back followed by 253 x's.
    buffer[0] = 0;
    Dispatch(effect, opcode, index, value, buffer);
    return buffer;
}

void VstTestHost::ProcessBlock(AEffect* effect, std::int32_t frames) {
    // The buffers grow together and never shrink, so samples beyond frames keep what they held
    // before. No inputs are passed.
    if (static_cast<std::size_t>(frames) > output[0].size()) {
        output[0].resize(static_cast<std::size_t>(frames));
        output[1].resize(static_cast<std::size_t>(frames));
    }
    float* outs[2] = {output[0].data(), output[1].data()};
    effect->processReplacing(effect, nullptr, outs, frames);
}

std::intptr_t VstTestHost::SendEvents(AEffect* effect, const std::vector<ShortEvent>& events) {
    std::vector<VstMidiEvent> records(events.size());
    // Two words for the header, one per event and two spare, so even an empty list covers the
    // declared structure with its two slots. Three events take 7 words. The records and the list
    // end with this call, so the plug-in has to copy what it wants to keep.
    std::vector<std::intptr_t> storage(2 + events.size() + 2, 0);
    auto* list = reinterpret_cast<VstEvents*>(storage.data());
    auto** slots =
        reinterpret_cast<VstEvent**>(reinterpret_cast<char*>(list) + offsetof(VstEvents, events));
    for (std::size_t i = 0; i < events.size(); ++i) {
        VstMidiEvent& m = records[i];
        m = VstMidiEvent{};
        m.type = kVstMidiType;
        m.byteSize = sizeof(VstMidiEvent);
        m.deltaFrames = events[i].deltaFrames;
        m.midiData[0] = static_cast<char>(events[i].status);
        m.midiData[1] = static_cast<char>(events[i].data1);
        m.midiData[2] = static_cast<char>(events[i].data2);
        slots[i] = reinterpret_cast<VstEvent*>(&m);
    }
    list->numEvents = static_cast<std::int32_t>(events.size());
    return Dispatch(effect, effProcessEvents, 0, 0, list);
}

std::vector<VstTestHost::Received> VstTestHost::Calls() const {
    // Returns a copy, which the caller can walk through while further callbacks add to the log.
    std::lock_guard<std::mutex> lock(m_lock);
    return m_calls;
}

int VstTestHost::CountCalls(std::int32_t opcode) const {
    std::lock_guard<std::mutex> lock(m_lock);
    int n = 0;
    for (const Received& r : m_calls)
        n += r.opcode == opcode;
    return n;
}

std::vector<VstMidiEvent> VstTestHost::ReceivedMidi() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_midi;
}

std::intptr_t VstTestHost::Master(AEffect*, std::int32_t opcode, std::int32_t index,
                                  std::intptr_t value, void* ptr, float opt) {
    VstTestHost* host = gActiveHost.load();
    // With no host registered, every opcode is answered with 0.
    return host ? host->Answer(opcode, index, value, ptr, opt) : 0;
}

std::intptr_t VstTestHost::Answer(std::int32_t opcode, std::int32_t index, std::intptr_t value,
                                  void* ptr, float opt) {
    std::lock_guard<std::mutex> lock(m_lock);
    // Logged before the switch, so opcodes answered with 0 are counted too.
    m_calls.push_back({opcode, index, value, opt});
    switch (opcode) {
    case audioMasterVersion:
        return masterVersion;
    case audioMasterGetProductString:
        CopyOut(ptr, productString, kVstMaxProductStrLen);
        return 1;
    case audioMasterGetVendorString:
        CopyOut(ptr, vendorString, kVstMaxVendorStrLen);
        return 1;
    case audioMasterGetVendorVersion:
        return vendorVersion;
    case audioMasterWantMidi:
        return 1;
    case audioMasterProcessEvents: {
        const auto* list = static_cast<const VstEvents*>(ptr);
        if (!list)
            return 0;
        // The list is longer than its declared two slots: read past them
        // through a plain pointer.
        VstEvent* const* slots = reinterpret_cast<VstEvent* const*>(
            reinterpret_cast<const char*>(list) + offsetof(VstEvents, events));
        for (std::int32_t i = 0; i < list->numEvents; ++i) {
            const VstEvent* e = slots[i];
            // Copies the whole record, since the sender's list need not outlast the call. Null
            // slots and other event types are skipped, and the answer is still 1.
            if (e && e->type == kVstMidiType)
                m_midi.push_back(*reinterpret_cast<const VstMidiEvent*>(e));
        }
        return 1;
    }
    case audioMasterUpdateDisplay:
        return 1;
    default:
        return 0;
    }
}

} // namespace druve_test
