/*
 * Loads a VST module for one host instance and runs audio and MIDI through it. InitializeVstEffect
 * prepares everything rendering needs: the module, the control numbering and the channel arrays,
 * whose pointers each slice then sets anew. A host block is cut into slices; for each one the MIDI
 * packets are parsed first, which sends events to the module through the OnMidi handlers, and then
 * the module renders the same frames. The MIDI node supplies those packets, and its client version
 * decides whether GetTimeInfo can report tempo and meter.
 */
#include "CVellocRTASProcess.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "CPluginControl_VQVST.h"
#include "ValueMappings.h"
#include "rtas/CEffectGroup.h"
#include "win32/Win32Kernel.h"
#include "win32/Win32User.h"

namespace {

constexpr UINT kMessageBoxSystemModal = 0x00001000;
constexpr std::uint16_t kAllChannels = 0xFFFF;
// Host MIDI packets: 14 bytes apart; frame offset at 0, byte count at 4, bytes from 8.
constexpr std::int32_t kPacketStride = 14;
constexpr std::int32_t kPacketBytesAt = 8;
constexpr std::int32_t kPacketMaxBytes = kPacketStride - kPacketBytesAt;
constexpr std::size_t kNodeNameMax = 63;
constexpr std::int32_t kStereoStem = 1;

// The render clock: system time in milliseconds, as nanoseconds.
double HostClockNanoseconds() {
    return static_cast<double>(timeGetTime()) * 1000000.0;
}

} // namespace

CVellocRTASProcess::CVellocRTASProcess(const VstAdaptorConfig& config)
    : m_config(config), m_link(std::make_shared<EditorViewLink>()) {
    // The link is shared with the editor view but does not own the window: it points at a member
    // of this process, so the destructor has to clear it.
    m_link->window = &m_childWindow;
    // The chunk is registered under the type ID, the same value IsAdaptorChunk compares against to
    // tell this chunk from the kit's own.
    DefineChunk(m_config.typeID, m_config.displayName.c_str(), kChunkRegistration);
    ConfigureMIDI(1, kAllChannels, 0);
}

CVellocRTASProcess::~CVellocRTASProcess() {
    if (m_plugin.effect) {
        // Switches the module off before unloading it, the reverse of the last step of
        // InitializeVstEffect. Without a loaded module there is nothing to undo.
        MainsChanged(m_plugin, false);
        UnloadModule(m_plugin);
    }
    // The view may outlive the process: it must find no window from here on.
    std::lock_guard<std::recursive_mutex> lock(m_link->uiLock);
    m_childWindow.Destroy();
    m_link->window = nullptr;
}

// ---- initialisation ------------------------------------------------------------------------

void CVellocRTASProcess::InitializeVstEffect() {
    // A failed load ends the initialisation here: no controls, outputs or channel arrays are
    // built, and RenderSlice returns at once while there is no effect.
    if (!LoadModule(m_plugin, GetCallback(), m_config.modulePath.c_str(), "main")) {
        const std::string text = "Failed to activate this VST module\n\n" + m_config.displayName;
        MessageBoxA(nullptr, text.c_str(), "", kMessageBoxSystemModal);
        return;
    }
    // The cast through an integer drops any fraction of the rate, so 44100.5 is announced as
    // 44100.
    SetSampleRate(m_plugin, static_cast<float>(static_cast<std::int32_t>(GetSampleRate())));
    SetBlockSize(m_plugin, kBlockSize);
    Open(m_plugin);
    BuildControls();
    // Has to precede BuildChannels and the ConnectInput loop, since both use the host channel
    // counts it stores.
    BuildOutputs();
    BuildChannels();
    // Module inputs beyond the host's are announced as not connected: with four module inputs and
    // two host inputs, 0 and 1 are connected, 2 and 3 are not. RenderSlice feeds the latter from
    // scratch storage.
    for (std::int32_t i = 0; i < NumInputs(m_plugin); ++i)
        ConnectInput(m_plugin, i, i < m_hostInputs);
    // Every output lies within the outputs used.
    for (std::int32_t i = 0; i < NumOutputs(m_plugin); ++i)
        ConnectOutput(m_plugin, i, true);
    // Processing is switched on last, once rate, block size, connections and channel storage are
    // all in place.
    MainsChanged(m_plugin, true);
}

// One control per automatable parameter that has a name, numbered from 1 in
// parameter order.
void CVellocRTASProcess::BuildControls() {
    std::int32_t n = 1;
    for (std::int32_t i = 0; i < NumParams(m_plugin); ++i) {
        // Skipped parameters use up no control number, so numbers stay contiguous while parameter
        // indices may not. If parameter 1 of 0, 1 and 2 is skipped, control 1 mirrors parameter 0
        // and control 2 mirrors parameter 2; hence the two maps.
        if (!CanBeAutomated(m_plugin, i))
            continue;
        const std::string name = GetParameterName(m_plugin, i);
        if (name.empty())
            continue;
        const std::string names = name + "\n" + name.substr(0, 4); // long and short
        const float value = GetParameter(m_plugin, i);
        const OSType id = kControlIDBase + static_cast<OSType>(n);
        AddControl(new CPluginControl_VQVST(id, names.c_str(), value, m_plugin, i));
        AddControlToChunk(id);
        m_parameterToControl[i] = n;
        m_controlToParameter[n] = i;
        const std::int32_t v = LongFromUnit(value);
        // Pushed once per control, which keeps control n at index n - 1. Equal halves mean that a
        // first AdjustControl starts from the module's own value.
        m_valueCache.push_back(CacheEntry{v, v});
        ++n;
    }
}

// Outputs 3 and 4 of the module and every pair after them become auxiliary
// stereo outputs of the host when the configuration asks for them.
void CVellocRTASProcess::BuildOutputs() {
    m_hostInputs = GetNumInputs();
    m_hostOutputs = GetNumOutputs();
    const std::int32_t moduleOutputs = NumOutputs(m_plugin);
    if (m_config.auxiliaryOutputs && moduleOutputs >= 4) {
        const std::string effectName = GetEffectName(m_plugin);
        // Pair j starts at channel 2j + 1, counted from 1. A module with six outputs gives j = 1
        // and 2, so stems at channels 3 and 5, named "out 2" and "out 3". An odd last output gets
        // no stem.
        for (std::int32_t j = 1; j <= moduleOutputs / 2 - 1; ++j) {
            char name[128];
            std::snprintf(name, sizeof name, "%s out %d", effectName.c_str(), j + 1);
            AddAuxOutputStem(kStereoStem, 2 * j + 1, name);
        }
    }
    // Counts the stems the kit actually holds, two channels each, rather than those asked for
    // above. RenderSlice uses this as its limit on host output pointers.
    m_hostOutputsSupplied = m_hostOutputs + 2 * static_cast<std::int32_t>(KitAuxOutputs().size());
}

void CVellocRTASProcess::BuildChannels() {
    const std::int32_t outputsUsed = std::max(m_hostOutputs, NumOutputs(m_plugin));
    // The 0 in both maxima keeps a negative count from turning into a huge size when cast to an
    // unsigned type.
    const auto inputChannels =
        static_cast<std::size_t>(std::max({NumInputs(m_plugin), m_hostInputs, 0}));
    const auto outputChannels =
        static_cast<std::size_t>(std::max({NumOutputs(m_plugin), outputsUsed, 0}));
    // Storage is sized before the pointers below are taken; resizing it later would leave them
    // dangling. It starts as zeros, so an input channel without host data reads silence.
    m_inputScratch.assign(inputChannels * kBlockSize, 0.0f);
    m_outputScratch.assign(outputChannels * kBlockSize, 0.0f);
    m_inputs.resize(inputChannels);
    m_outputs.resize(outputChannels);
    for (std::size_t c = 0; c < inputChannels; ++c)
        m_inputs[c] = &m_inputScratch[c * kBlockSize];
    for (std::size_t c = 0; c < outputChannels; ++c)
        m_outputs[c] = &m_outputScratch[c * kBlockSize];
}

// ---- MIDI node -------------------------------------------------------------------------------

void CVellocRTASProcess::InitMIDINode() {
    // A node that already exists is kept, so repeated calls create no second one. After a failure
    // the ID stays 0 and a later call tries again.
    if (m_midiNodeID != 0)
        return;
    if (m_midiClientVersion == 0) {
        // Version 2 is tried first because GetTimeInfo reports tempo and meter only from that
        // version on; version 1 still delivers packets.
        if (RegisterDirectMidiClient(2))
            m_midiClientVersion = 2;
        else if (RegisterDirectMidiClient(1))
            m_midiClientVersion = 1;
    }
    if (m_midiClientVersion == 0)
        return;
    const std::string name =
        m_config.displayName.substr(0, kNodeNameMax) + " " + std::to_string(GetProcessNumber());
    const std::uint32_t node = CreateMidiInputNode(name.c_str(), kAllChannels);
    if (node != 0) {
        m_midiNodeID = node;
        m_midiNodeUpdatePending = true;
    }
}

void CVellocRTASProcess::UpdateMIDINode() {
    // While the node query does not succeed, the update stays pending and the next call tries
    // again.
    if (!m_midiNodeUpdatePending || QueryMidiNode() != noErr)
        return;
    if (CEffectGroupMIDI* group = CEffectGroupMIDI::Current())
        group->SetProcessMidiNode(GetProcessNumber(), m_midiNodeID);
    m_midiNodeUpdatePending = false;
}

// MIDI comes from the node while rendering, not through the kit's MIDI call.
void CVellocRTASProcess::HandleMIDI() {}

// ---- rendering -------------------------------------------------------------------------------

// The module was told blocks of 32 frames and the scratch storage holds one
// such block, so a longer host block goes through in slices of at most 32,
// each with its own MIDI.
void CVellocRTASProcess::RenderBlock(float** inputs, float** outputs, std::int32_t frames) {
    const double now = HostClockNanoseconds();
    // A start of 0.0 means that no block has been rendered yet. The first block sets the origin,
    // so the module's time counts from there: with a start at 5000 ms, a block at 5010 ms stores
    // 10,000,000 ns.
    if (m_clockStart.load(std::memory_order_relaxed) == 0.0) {
        m_clockStart.store(now, std::memory_order_relaxed);
        m_clockElapsed.store(0.0, std::memory_order_relaxed);
    } else {
        m_clockElapsed.store(now - m_clockStart.load(std::memory_order_relaxed),
                             std::memory_order_relaxed);
    }

    std::int32_t packetCount = 0;
    const std::uint8_t* packets = m_midiNodeID != 0 ? GetMidiPackets(&packetCount) : nullptr;
    if (!packets)
        packetCount = 0;
    // Carried from slice to slice, so each packet is parsed once and the next slice resumes where
    // the last one stopped.
    std::int32_t next = 0;
    if (frames <= 0) {
        // A block without frames still hands its waiting MIDI to the module, as one last slice.
        ParseMidiOfSlice(packets, packetCount, &next, 0, 0, true);
        return;
    }
    // A block of 80 frames gives slices of 32, 32 and 16 starting at 0, 32 and 64; only the third
    // reaches the end and counts as last.
    for (std::int32_t start = 0; start < frames; start += kBlockSize) {
        const std::int32_t n = std::min(kBlockSize, frames - start);
        ParseMidiOfSlice(packets, packetCount, &next, start, n, start + n >= frames);
        RenderSlice(inputs, outputs, start, n);
    }
}

void CVellocRTASProcess::ParseMidiOfSlice(const std::uint8_t* packets, std::int32_t count,
                                          std::int32_t* next, std::int32_t start,
                                          std::int32_t frames, bool lastSlice) {
    for (; *next < count; ++*next) {
        const std::uint8_t* packet = packets + static_cast<std::ptrdiff_t>(*next) * kPacketStride;
        std::int32_t offset = 0;
        std::uint16_t length = 0;
        // Copied rather than read through a cast pointer: with packets 14 bytes apart, not every
        // one starts on a four-byte boundary.
        std::memcpy(&offset, packet, sizeof offset);
        std::memcpy(&length, packet + 4, sizeof length);
        // Stopping at the first later packet relies on packets arriving in offset order. The last
        // slice never stops here, so no packet is left over when the block ends.
        if (!lastSlice && offset >= start + frames)
            return; // a later slice's
        // Makes the offset relative to the slice: 40 in the slice starting at 32 becomes 8. A
        // packet that lies before the slice is played at its first frame.
        m_midiEventOffset = offset < start ? 0 : offset - start;
        // A packet holds at most the six bytes after its header.
        Parse(packet + kPacketBytesAt,
              static_cast<std::int16_t>(std::min<std::int32_t>(length, kPacketMaxBytes)));
    }
}

void CVellocRTASProcess::RenderSlice(float** inputs, float** outputs, std::int32_t offset,
                                     std::int32_t frames) {
    if (!m_plugin.effect)
        return;
    // Set anew for every slice, because host pointers change with the block and the offset.
    // Channels the host does not supply fall back to their own scratch block.
    for (std::size_t c = 0; c < m_inputs.size(); ++c) {
        const bool host = inputs && static_cast<std::int32_t>(c) < m_hostInputs && inputs[c];
        m_inputs[c] = host ? inputs[c] + offset : &m_inputScratch[c * kBlockSize];
    }
    // The host's outputs: the main stem, then two channels per auxiliary output.
    const std::int32_t taken =
        std::min(std::max(NumOutputs(m_plugin), m_hostOutputs), m_hostOutputsSupplied);
    // With two host outputs and six from the module, two auxiliary stems make six supplied, and
    // all six go to the host. Without stems only two are supplied, and channels 3 to 6 land in
    // scratch storage and are dropped.
    for (std::size_t c = 0; c < m_outputs.size(); ++c) {
        const bool host = outputs && static_cast<std::int32_t>(c) < taken && outputs[c];
        m_outputs[c] = host ? outputs[c] + offset : &m_outputScratch[c * kBlockSize];
    }
    ProcessReplacing(m_plugin, m_inputs.data(), m_outputs.data(), frames);
}

// ---- MIDI to the module ------------------------------------------------------------------------

bool CVellocRTASProcess::SendThree(const std::uint8_t* message) {
    SendMidiEvent(m_plugin, m_midiEventOffset, message[0], message[1], message[2]);
    return true;
}

bool CVellocRTASProcess::OnMidiRealtime(std::uint8_t status) {
    SendMidiEvent(m_plugin, m_midiEventOffset, status, 0, 0);
    return true;
}

bool CVellocRTASProcess::OnMidiSysex(const std::uint8_t* message, int length) {
    SendSysexEvent(m_plugin, m_midiEventOffset, message, length);
    return true;
}

bool CVellocRTASProcess::OnMidiNoteOff(const std::uint8_t* message) {
    return SendThree(message);
}
bool CVellocRTASProcess::OnMidiNoteOn(const std::uint8_t* message) {
    return SendThree(message);
}
bool CVellocRTASProcess::OnMidiPolyPressure(const std::uint8_t* message) {
    return SendThree(message);
}
bool CVellocRTASProcess::OnMidiControlChange(const std::uint8_t* message) {
    return SendThree(message);
}
bool CVellocRTASProcess::OnMidiPitchBend(const std::uint8_t* message) {
    return SendThree(message);
}

bool CVellocRTASProcess::OnMidiProgramChange(const std::uint8_t* message) {
    // Program change and channel pressure carry a single data byte, so the third is sent as 0
    // instead of being read from the message.
    SendMidiEvent(m_plugin, m_midiEventOffset, message[0], message[1], 0);
    return true;
}

bool CVellocRTASProcess::OnMidiChannelPressure(const std::uint8_t* message) {
    SendMidiEvent(m_plugin, m_midiEventOffset, message[0], message[1], 0);
    return true;
}

// ---- the module's calls to its host
// --------------------------------------------------------------

std::intptr_t CVellocRTASProcess::HostIdle() {
    // The qualified call runs only the kit's idle. This class's own IdleEditor would also call
    // EditIdle and so re-enter the module that is asking.
    CEffectProcess::IdleEditor();
    return 0;
}

// Only the sample position and rate, the nanoseconds, the tempo and the meter
// are kept; no transport state and no musical position.
std::intptr_t CVellocRTASProcess::GetTimeInfo(std::intptr_t flags) {
    // A flag is set only for a value that was both asked for and filled in, so the module can tell
    // which fields count. Position and rate are filled in on every call.
    m_timeInfo.flags = 0;
    std::uint32_t count = 0;
    m_timeInfo.samplePos = GetSampleCount(&count) ? static_cast<double>(count) : 0.0;
    m_timeInfo.sampleRate = GetSampleRate();
    if (flags & kVstNanosValid) {
        m_timeInfo.nanoSeconds = m_clockElapsed.load(std::memory_order_relaxed);
        m_timeInfo.flags |= kVstNanosValid;
    }
    if (m_midiNodeID != 0 && m_midiClientVersion >= 2) {
        if (flags & kVstTempoValid) {
            // The defaults, 120 here and 1/1 for the meter, are stored before each query because
            // its result is not checked.
            m_timeInfo.tempo = 120.0;
            GetMidiTempo(&m_timeInfo.tempo);
            m_timeInfo.flags |= kVstTempoValid;
        }
        if (flags & kVstTimeSigValid) {
            m_timeInfo.timeSigNumerator = 1;
            m_timeInfo.timeSigDenominator = 1;
            GetMidiMeter(&m_timeInfo.timeSigNumerator, &m_timeInfo.timeSigDenominator);
            m_timeInfo.flags |= kVstTimeSigValid;
        }
    }
    // The module receives a pointer to a member, not a copy: it is valid as long as the process
    // lives, and the next call overwrites its contents.
    return reinterpret_cast<std::intptr_t>(&m_timeInfo);
}

std::intptr_t CVellocRTASProcess::AnswerSampleRate() {
    // The answer travels through this call into the module; the return value of 0 carries no rate.
    SetSampleRate(m_plugin, static_cast<float>(GetSampleRate()));
    return 0;
}

std::intptr_t CVellocRTASProcess::AnswerBlockSize() {
    SetBlockSize(m_plugin, kBlockSize);
    return 0;
}
