/*
 * Provides the default behaviour of a plug-in process: its controls, its saved state and its
 * requests to the host. Controls are numbered from 1 in the order they were added. A value change
 * goes through SetControlValueInternal, which stores the value, calls PushControlValueToVst and
 * then tells the host; loading saved state takes the same path. The page and editor queries answer
 * with zero or null here, and requests that need a host check for one first.
 */
#include "CEffectProcess.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "CEffectGroup.h"
#include "IKitHost.h"
#include "KitEntryPoints.h"

namespace {
// Atomic, so processes constructed at the same time on different threads still draw different IDs.
std::atomic<std::uint32_t> gNextHostEngineID{0x00010000};

// Writes the low byte first whatever the machine's byte order, so 0x01020304 is stored as 04 03 02
// 01 and GetLE32 reads it back unchanged.
void PutLE32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t GetLE32(const std::uint8_t* p) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return v;
}
} // namespace

// ---- CProcess --------------------------------------------------------------------------

CProcess::CProcess()
    : m_host(KitGetHost()),
      m_processNumber(
          CEffectGroupMIDI::Current() ? CEffectGroupMIDI::Current()->AssignProcessNumber() : 0),
      m_hostEngineID(gNextHostEngineID++) {}

CProcess::~CProcess() = default;

// ---- CEffectProcess -------------------------------------------------------------------------

CEffectProcess::CEffectProcess() = default;
CEffectProcess::~CEffectProcess() = default;

void CEffectProcess::InitializeVstEffect() {}

ComponentResult CEffectProcess::GetControlValue(std::int32_t control, std::int32_t* value) {
    CPluginControl* c = GetControl(control);
    if (!c || !value)
        return kKitErrUnknownItem;
    *value = c->GetValue();
    return noErr;
}

ComponentResult CEffectProcess::AdjustControl(std::int32_t control, std::int32_t delta) {
    CPluginControl* c = GetControl(control);
    if (!c)
        return kKitErrUnknownItem;
    // The sum is taken in 64 bits because it could overflow 32: a control at INT32_MAX moved by 1
    // stays at INT32_MAX.
    const std::int64_t v = std::clamp<std::int64_t>(
        static_cast<std::int64_t>(c->GetValue()) + delta, INT32_MIN, INT32_MAX);
    // Skips the touch, automate and release calls that SetControlValue makes; the host only hears
    // that the value changed.
    return SetControlValueInternal(control, static_cast<std::int32_t>(v));
}

void CEffectProcess::PushControlValueToVst(std::int32_t) {}

bool CEffectProcess::IsPlugInChunk(OSType chunkID) const {
    return std::any_of(m_chunks.begin(), m_chunks.end(),
                       [chunkID](const KitChunkDefinition& d) { return d.id == chunkID; });
}

// The kit's controls chunk: after the header, one id and value per saved control.
ComponentResult CEffectProcess::GetStateChunkSize(OSType chunkID, std::int32_t* size) {
    // Only the controls chunk is served here. An ID registered through DefineChunk makes
    // IsPlugInChunk true but is still refused by these three state methods unless it equals
    // kControlsChunkID.
    if (!size || chunkID != kControlsChunkID)
        return kKitErrUnknownItem;
    *size = kFicPlugInChunkHeaderSize + 8 * static_cast<std::int32_t>(m_chunkControls.size());
    return noErr;
}

// No capacity is passed in, so the caller must supply at least the bytes GetStateChunkSize
// reports, with no AddControlToChunk call in between. Three saved controls need the header plus 24
// bytes.
ComponentResult CEffectProcess::GetStateChunk(OSType chunkID, SFicPlugInChunk* chunk) {
    if (!chunk || chunkID != kControlsChunkID)
        return kKitErrUnknownItem;
    std::uint8_t* out = chunk->fData;
    for (OSType id : m_chunkControls) {
        // An ID that matches no control is still written, with value 0, which keeps the data as
        // long as the reported size. If controls share an ID, the last one's value is saved.
        std::int32_t value = 0;
        for (auto& c : m_controls)
            if (c->GetID() == id)
                value = c->GetValue();
        PutLE32(out, id);
        PutLE32(out + 4, static_cast<std::uint32_t>(value));
        out += 8;
    }
    chunk->fSize =
        kFicPlugInChunkHeaderSize + 8 * static_cast<std::int32_t>(m_chunkControls.size());
    return noErr;
}

ComponentResult CEffectProcess::SetStateChunk(OSType chunkID, const SFicPlugInChunk* chunk,
                                              std::int32_t size) {
    if (!chunk || chunkID != kControlsChunkID)
        return kKitErrUnknownItem;
    if (size < kFicPlugInChunkHeaderSize)
        return kKitErrUnknownItem;
    // The count follows the size argument, not the chunk's own fSize. Division drops an incomplete
    // pair: 20 bytes after the header give 2 pairs and the last 4 bytes are ignored. The check
    // above keeps the count from going negative.
    const std::int32_t pairs = (size - kFicPlugInChunkHeaderSize) / 8;
    const std::uint8_t* in = chunk->fData;
    for (std::int32_t i = 0; i < pairs; ++i, in += 8) {
        const OSType id = GetLE32(in);
        const auto value = static_cast<std::int32_t>(GetLE32(in + 4));
        // Matching by ID rather than position lets state load even if controls were added in
        // another order. Unknown IDs are skipped, and controls the chunk does not mention keep
        // their values. Index n is control number n + 1.
        for (std::size_t n = 0; n < m_controls.size(); ++n)
            if (m_controls[n]->GetID() == id)
                SetControlValueInternal(static_cast<std::int32_t>(n + 1), value);
    }
    return noErr;
}

ComponentResult CEffectProcess::AnswerChunkQuery(OSType, std::int32_t* flag) {
    if (flag)
        *flag = 0;
    return noErr;
}

ComponentResult CEffectProcess::GetPageCount(OSType, std::int16_t, std::int16_t* pages) {
    if (pages)
        *pages = 0;
    return noErr;
}

ComponentResult CEffectProcess::GetControlOnPage(OSType, std::int16_t, std::int16_t, std::int16_t,
                                                 std::int32_t* control) {
    // Zero can mean no control because valid numbers start at 1.
    if (control)
        *control = 0;
    return noErr;
}

ComponentResult CEffectProcess::IsPageTableSupported(OSType, std::int32_t* supported) {
    if (supported)
        *supported = 0;
    return noErr;
}

void CEffectProcess::GetEditorSize(Rect* rect) {
    if (rect)
        *rect = Rect{0, 0, 0, 0};
}

CCustomView* CEffectProcess::CreateEditorView() {
    return nullptr;
}

void CEffectProcess::AttachEditor(GrafPtr port) {
    m_port = port;
}

ComponentResult CEffectProcess::IdleEditor() {
    return noErr;
}

// Takes ownership of the control. The result is its number for all later calls, 1 for the first; 0
// means null was passed and nothing was added.
std::int32_t CEffectProcess::AddControl(CPluginControl* control) {
    if (!control)
        return 0;
    m_controls.emplace_back(control);
    return static_cast<std::int32_t>(m_controls.size());
}

CPluginControl* CEffectProcess::GetControl(std::int32_t control) const {
    if (control < 1 || control > GetNumControls())
        return nullptr;
    return m_controls[static_cast<std::size_t>(control - 1)].get();
}

// Call order sets the order of the pairs in the chunk, and each call adds 8 bytes to its size.
void CEffectProcess::AddControlToChunk(OSType controlID) {
    m_chunkControls.push_back(controlID);
}

ComponentResult CEffectProcess::SetControlValue(std::int32_t control, std::int32_t value) {
    if (!GetControl(control))
        return kKitErrUnknownItem;
    // A connected host receives the change as one complete gesture before it is applied here. The
    // results of these calls are not looked at, so the local change goes ahead regardless.
    if (Host() && Host()->IsConnected(this)) {
        Host()->TouchControl(this, control);
        Host()->AutomateControl(this, control, value);
        Host()->ReleaseControl(this, control);
    }
    return SetControlValueInternal(control, value);
}

ComponentResult CEffectProcess::SetControlValueInternal(std::int32_t control, std::int32_t value) {
    CPluginControl* c = GetControl(control);
    if (!c)
        return kKitErrUnknownItem;
    // Stored first, so that code reading the control during the next two calls sees the new value.
    // The host is given the value as requested, not one read back from the control.
    c->SetValue(value);
    PushControlValueToVst(control);
    if (Host())
        Host()->ControlValueChanged(this, control, value);
    return noErr;
}

ComponentResult CEffectProcess::TouchControl(std::int32_t control) {
    if (!GetControl(control) || !Host())
        return kKitErrUnknownItem;
    return Host()->TouchControl(this, control);
}

ComponentResult CEffectProcess::ReleaseControl(std::int32_t control) {
    if (!GetControl(control) || !Host())
        return kKitErrUnknownItem;
    return Host()->ReleaseControl(this, control);
}

void CEffectProcess::DefineChunk(OSType chunkID, const char* name, std::int32_t value) {
    // The first definition of an ID wins; a later one with another name or value is ignored.
    if (IsPlugInChunk(chunkID))
        return;
    m_chunks.push_back(KitChunkDefinition{chunkID, name ? name : "", value});
}

void CEffectProcess::AddAuxOutputStem(std::int32_t format, std::int32_t firstChannel,
                                      const char* name) {
    m_auxOutputs.push_back(KitAuxOutputStem{format, firstChannel, name ? name : ""});
}

double CEffectProcess::GetSampleRate() const {
    return Host() ? Host()->SampleRate(const_cast<CEffectProcess*>(this)) : 0.0;
}

std::int32_t CEffectProcess::GetNumInputs() const {
    // The host fills both counts in one call and one is discarded. Starting from zero gives 0
    // channels when there is no host.
    std::int32_t in = 0, out = 0;
    if (Host())
        Host()->NumChannels(const_cast<CEffectProcess*>(this), &in, &out);
    return in;
}

std::int32_t CEffectProcess::GetNumOutputs() const {
    std::int32_t in = 0, out = 0;
    if (Host())
        Host()->NumChannels(const_cast<CEffectProcess*>(this), &in, &out);
    return out;
}

bool CEffectProcess::GetSampleCount(std::uint32_t* count) const {
    // The order of the tests matters: without a host or a pointer the call is never made and the
    // count stays as it was.
    return Host() && count && Host()->SampleCount(const_cast<CEffectProcess*>(this), count);
}

// ---- CEffectProcessMIDI ----------------------------------------------------------------------

CEffectProcessMIDI::CEffectProcessMIDI() = default;
CEffectProcessMIDI::~CEffectProcessMIDI() = default;

void CEffectProcessMIDI::InitMIDINode() {}
void CEffectProcessMIDI::UpdateMIDINode() {}

void CEffectProcessMIDI::ConfigureMIDI(std::int32_t value, std::uint16_t channelMask,
                                       std::int32_t option) {
    m_midiValue = value;
    m_midiChannelMask = channelMask;
    m_midiOption = option;
}

bool CEffectProcessMIDI::RegisterDirectMidiClient(std::int32_t version) {
    return Host() && Host()->RegisterDirectMidiClient(this, version);
}

std::uint32_t CEffectProcessMIDI::CreateMidiInputNode(const char* name, std::uint16_t channelMask) {
    return Host() ? Host()->CreateMidiInputNode(this, name ? name : "", channelMask) : 0;
}

ComponentResult CEffectProcessMIDI::QueryMidiNode() {
    return Host() ? Host()->QueryMidiNode(this) : kKitErrUnknownItem;
}

const std::uint8_t* CEffectProcessMIDI::GetMidiPackets(std::int32_t* count) {
    // Cleared before the host check, so a caller looping up to the count does nothing when null
    // comes back for want of a host.
    if (count)
        *count = 0;
    if (!Host() || !count)
        return nullptr;
    return Host()->MidiPackets(this, count);
}

void CEffectProcessMIDI::GetMidiTempo(double* tempo) {
    // Without a host the output is left untouched, so callers need to set a starting value;
    // GetMidiMeter behaves the same way.
    if (Host() && tempo)
        Host()->MidiTempo(this, tempo);
}

void CEffectProcessMIDI::GetMidiMeter(std::int32_t* numerator, std::int32_t* denominator) {
    if (Host() && numerator && denominator)
        Host()->MidiMeter(this, numerator, denominator);
}

// ---- CEffectProcessRTAS ----------------------------------------------------------------------

CEffectProcessRTAS::CEffectProcessRTAS() = default;
CEffectProcessRTAS::~CEffectProcessRTAS() = default;

// Touches neither buffer, so the output is not even cleared here.
void CEffectProcessRTAS::RenderBlock(float**, float**, std::int32_t) {}
