/*
 * Plays the RTAS host for a plug-in under test. LoadLibrary looks up the kit's exports, then
 * OpenPlugIn, NewPlugIn and ClosePlugIn call through the pointers it found; a plug-in linked into
 * the test goes through Attach instead. The plug-in's questions are answered from public fields
 * the test sets beforehand, and what it reports is appended to public lists the test reads
 * afterwards.
 */
#include "TestKitHost.h"

#include <dlfcn.h>

#include <cstring>

namespace {
// The pointer's bytes are copied because dlsym returns an object pointer, which C++ does not
// guarantee can be cast to a function pointer. A missing symbol comes out as null.
template <typename T> T Symbol(void* library, const char* name) {
    void* p = dlsym(library, name);
    T f = nullptr;
    std::memcpy(&f, &p, sizeof f);
    return f;
}
} // namespace

TestKitHost::TestKitHost() = default;

TestKitHost::~TestKitHost() {
    // Unloading comes first, so an attached host is still set while dlclose runs the library's own
    // cleanup.
    UnloadLibrary();
    Detach();
}

bool TestKitHost::LoadLibrary(const std::string& path) {
    UnloadLibrary();
    // RTLD_NOW makes an unresolved symbol fail here and not at a later call; RTLD_LOCAL keeps the
    // library's symbols out of later lookups by others.
    m_library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_library)
        return false;
    m_open = Symbol<WinPlugInOpenProc>(m_library, "WinPlugInOpen");
    m_new = Symbol<NewPlugInProc>(m_library, "NewPlugIn");
    m_close = Symbol<WinPlugInCloseProc>(m_library, "WinPlugInClose");
    // The routine descriptor export only has to exist; it is not called.
    if (!m_open || !m_new || !m_close || !dlsym(m_library, "_PI_GetRoutineDescriptor")) {
        UnloadLibrary();
        return false;
    }
    return true;
}

ComponentResult TestKitHost::OpenPlugIn(std::int32_t argument) {
    return m_open ? m_open(argument) : kKitErrUnknownItem;
}

ComponentResult TestKitHost::NewPlugIn(CProcessGroupInterface** group) {
    return m_new ? m_new(this, group) : kKitErrUnknownItem;
}

ComponentResult TestKitHost::ClosePlugIn() {
    return m_close ? m_close() : kKitErrUnknownItem;
}

void TestKitHost::UnloadLibrary() {
    if (m_library)
        dlclose(m_library);
    // The entry pointers lead into the unloaded image, so they are cleared with the handle; later
    // calls then answer kKitErrUnknownItem.
    m_library = nullptr;
    m_open = nullptr;
    m_new = nullptr;
    m_close = nullptr;
}

void TestKitHost::Attach() {
    KitSetHost(this);
}

void TestKitHost::Detach() {
    // Another host may have attached since; its registration is left alone.
    if (KitGetHost() == this)
        KitSetHost(nullptr);
}

// Layout: offset in bytes 0-3, length in 4-5, two zero bytes, data from 8. Offset 10 with three
// data bytes stores length 3, fills 8-10 and leaves 11-13 zero. Data past six bytes is cut off.
void TestKitHost::AddMidiPacket(std::int32_t frameOffset, const std::vector<std::uint8_t>& bytes) {
    std::uint8_t packet[14] = {};
    std::memcpy(packet, &frameOffset, 4);
    const auto n = static_cast<std::uint16_t>(bytes.size() < 6 ? bytes.size() : 6);
    std::memcpy(packet + 4, &n, 2);
    std::memcpy(packet + 8, bytes.data(), n);
    midiPackets.insert(midiPackets.end(), packet, packet + 14);
}

double TestKitHost::SampleRate(CEffectProcess*) {
    return sampleRate;
}

void TestKitHost::NumChannels(CEffectProcess*, std::int32_t* inputs, std::int32_t* outputs) {
    if (inputs)
        *inputs = inputChannels;
    if (outputs)
        *outputs = outputChannels;
}

bool TestKitHost::SampleCount(CEffectProcess*, std::uint32_t* count) {
    if (!hasSampleCount)
        return false;
    *count = sampleCount;
    return true;
}

void TestKitHost::ControlValueChanged(CEffectProcess*, std::int32_t control, std::int32_t value) {
    // Changes, touches, automation and releases share one list, so a test can check their order.
    events.push_back("changed " + std::to_string(control) + " " + std::to_string(value));
}

ComponentResult TestKitHost::TouchControl(CEffectProcess*, std::int32_t control) {
    events.push_back("touch " + std::to_string(control));
    return noErr;
}

void TestKitHost::AutomateControl(CEffectProcess*, std::int32_t control, std::int32_t value) {
    events.push_back("automate " + std::to_string(control) + " " + std::to_string(value));
}

ComponentResult TestKitHost::ReleaseControl(CEffectProcess*, std::int32_t control) {
    events.push_back("release " + std::to_string(control));
    return noErr;
}

bool TestKitHost::IsConnected(CEffectProcess*) {
    return connected;
}

ComponentResult TestKitHost::DispatchToken(const void* token, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(token);
    tokens.emplace_back(bytes, bytes + size);
    return noErr;
}

HWND TestKitHost::PortNativeWindow(GrafPtr port) {
    return port ? port->window : nullptr;
}

void TestKitHost::PortOrigin(GrafPtr port, std::int16_t* v, std::int16_t* h) {
    if (!port)
        return;
    if (v)
        *v = port->v;
    if (h)
        *h = port->h;
}

bool TestKitHost::RegisterDirectMidiClient(CEffectProcess*, std::int32_t version) {
    return (version == 2 && acceptMidiClientVersion2) || (version == 1 && acceptMidiClientVersion1);
}

std::uint32_t TestKitHost::CreateMidiInputNode(CEffectProcess* process, const char* name,
                                               std::uint16_t) {
    midiNodeNames.push_back(name ? name : "");
    const std::uint32_t id = m_nextNode++;
    // A second node for the same process replaces its id here, while both names stay listed.
    midiNodes[process] = id;
    return id;
}

ComponentResult TestKitHost::QueryMidiNode(CEffectProcess* process) {
    return midiNodes.count(process) ? noErr : kKitErrUnknownItem;
}

// 28 stored bytes count as 2 packets. The pointer leads into midiPackets, so adding a packet can
// invalidate it.
const std::uint8_t* TestKitHost::MidiPackets(CEffectProcess*, std::int32_t* count) {
    *count = static_cast<std::int32_t>(midiPackets.size() / 14);
    return midiPackets.empty() ? nullptr : midiPackets.data();
}

void TestKitHost::MidiTempo(CEffectProcess*, double* value) {
    // Without a tempo the caller's value stays untouched.
    if (tempo > 0)
        *value = tempo;
}

void TestKitHost::MidiMeter(CEffectProcess*, std::int32_t* numerator, std::int32_t* denominator) {
    if (meterNumerator > 0 && meterDenominator > 0) {
        *numerator = meterNumerator;
        *denominator = meterDenominator;
    }
}
