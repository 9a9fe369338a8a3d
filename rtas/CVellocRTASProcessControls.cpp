// The adaptor process's controls, its automation answers to the module, its
// state chunk and its control-surface pages.
#include <algorithm>
#include <climits>

#include "AdaptorStateChunk.h"
#include "CVellocRTASProcess.h"
#include "ValueMappings.h"

namespace {
// A control-surface table of this kind with eight positions per page leaves
// the first four of each page to the host.
constexpr std::int16_t kMkTLPerPage = 8;
constexpr std::int16_t kMkTLOwnPerPage = 4;
constexpr std::int16_t kMkTLOwnFirst = 4;
} // namespace

std::int32_t CVellocRTASProcess::ControlOfParameter(std::int32_t parameterIndex) const {
    const auto it = m_parameterToControl.find(parameterIndex);
    return it == m_parameterToControl.end() ? 0 : it->second;
}

std::int32_t CVellocRTASProcess::ParameterOfControl(std::int32_t control) const {
    const auto it = m_controlToParameter.find(control);
    return it == m_controlToParameter.end() ? -1 : it->second;
}

// ---- control values ----------------------------------------------------------------------------

ComponentResult CVellocRTASProcess::GetControlValue(std::int32_t control, std::int32_t* value) {
    const std::int32_t i = ParameterOfControl(control);
    if (value)
        *value = i < 0 ? 0 : LongFromUnit(GetParameter(m_plugin, i));
    return noErr;
}

// The module keeps its parameter as a float, coarser than a control value: a
// small step would be lost in it. When the module still holds what it held
// right after the last push, the step goes on from the value that was sent.
ComponentResult CVellocRTASProcess::AdjustControl(std::int32_t control, std::int32_t delta) {
    const std::int32_t i = ParameterOfControl(control);
    if (i < 0)
        return noErr;
    const CacheEntry& cache = m_valueCache[static_cast<std::size_t>(control - 1)];
    std::int32_t current = LongFromUnit(GetParameter(m_plugin, i));
    if (current == cache.readBack)
        current = cache.sent;
    const std::int64_t stepped =
        std::clamp<std::int64_t>(static_cast<std::int64_t>(current) + delta, INT32_MIN, INT32_MAX);
    SetControlValueInternal(control, static_cast<std::int32_t>(stepped));
    return noErr;
}

void CVellocRTASProcess::PushControlValueToVst(std::int32_t control) {
    const std::int32_t i = ParameterOfControl(control);
    const CPluginControl* c = GetControl(control);
    if (i < 0 || !c)
        return;
    CacheEntry& cache = m_valueCache[static_cast<std::size_t>(control - 1)];
    cache.sent = c->GetValue();
    SetParameter(m_plugin, i, UnitFromLong(cache.sent));
    cache.readBack = LongFromUnit(GetParameter(m_plugin, i));
}

// Every control takes the module's current value, in parameter order.
void CVellocRTASProcess::RefreshControls() {
    for (const auto& [parameter, control] : m_parameterToControl)
        SetControlValue(control, LongFromUnit(GetParameter(m_plugin, parameter)));
}

// ---- the module's automation -------------------------------------------------------------------

std::intptr_t CVellocRTASProcess::Automate(AEffect*, std::int32_t index, float value) {
    if (const std::int32_t control = ControlOfParameter(index))
        SetControlValue(control, LongFromUnit(value));
    return 0;
}

std::intptr_t CVellocRTASProcess::UpdateDisplay() {
    RefreshControls();
    return 0;
}

std::intptr_t CVellocRTASProcess::BeginEdit(std::int32_t index) {
    const std::int32_t control = ControlOfParameter(index);
    return control && TouchControl(control) == noErr ? 1 : 0;
}

std::intptr_t CVellocRTASProcess::EndEdit(std::int32_t index) {
    const std::int32_t control = ControlOfParameter(index);
    return control && ReleaseControl(control) == noErr ? 1 : 0;
}

// ---- state chunk -------------------------------------------------------------------------------

ComponentResult CVellocRTASProcess::GetStateChunkSize(OSType chunkID, std::int32_t* size) {
    if (!IsAdaptorChunk(chunkID))
        return CEffectProcess::GetStateChunkSize(chunkID, size);
    void* data = nullptr;
    std::intptr_t n = GetChunk(m_plugin, 0, &data);
    // A module answer that no chunk record could hold counts as no data.
    if (!data || n < 0 || n > INT32_MAX - AdaptorStateChunk::kHeaderSize)
        n = 0;
    m_reportedChunkSize = static_cast<std::int32_t>(n);
    if (size)
        *size = m_reportedChunkSize + AdaptorStateChunk::kHeaderSize;
    return noErr;
}

// The host's record holds what the size query reported; a bank chunk that has
// grown since is cut there.
ComponentResult CVellocRTASProcess::GetStateChunk(OSType chunkID, SFicPlugInChunk* chunk) {
    if (!IsAdaptorChunk(chunkID))
        return CEffectProcess::GetStateChunk(chunkID, chunk);
    if (!chunk)
        return kKitErrUnknownItem;
    void* data = nullptr;
    std::intptr_t n = GetChunk(m_plugin, 0, &data);
    if (!data || n < 0)
        n = 0;
    n = std::min<std::intptr_t>(n, m_reportedChunkSize);
    AdaptorStateChunk::Write(chunk, data, static_cast<std::int32_t>(n));
    return noErr;
}

ComponentResult CVellocRTASProcess::SetStateChunk(OSType chunkID, const SFicPlugInChunk* chunk,
                                                  std::int32_t size) {
    if (!IsAdaptorChunk(chunkID))
        return CEffectProcess::SetStateChunk(chunkID, chunk, size);
    AdaptorStateChunk::ModuleData data;
    if (AdaptorStateChunk::Read(chunk, size, &data) != AdaptorStateChunk::ReadResult::ok)
        return kKitErrBadChunk;
    if (data.length > 0)
        SetChunk(m_plugin, 0, data.bytes, data.length);
    RefreshControls();
    return noErr;
}

ComponentResult CVellocRTASProcess::AnswerChunkQuery(OSType, std::int32_t* flag) {
    if (flag)
        *flag = 1;
    return noErr;
}

// ---- control-surface pages ----------------------------------------------------------------------

ComponentResult CVellocRTASProcess::GetPageCount(OSType tableKind, std::int16_t perPage,
                                                 std::int16_t* pages) {
    if (!pages)
        return noErr;
    if (perPage == -1) {
        *pages = -1;
        return noErr;
    }
    if (tableKind == kPageTableMkTL && perPage == kMkTLPerPage)
        perPage = kMkTLOwnPerPage;
    // No page holds a control when a page has no positions.
    if (perPage <= 0) {
        *pages = 0;
        return noErr;
    }
    const auto controls = static_cast<std::int32_t>(m_controlToParameter.size());
    *pages = static_cast<std::int16_t>((controls + perPage - 1) / perPage);
    return noErr;
}

ComponentResult CVellocRTASProcess::GetControlOnPage(OSType tableKind, std::int16_t perPage,
                                                     std::int16_t page, std::int16_t position,
                                                     std::int32_t* control) {
    if (!control)
        return noErr;
    if (perPage == -1) {
        *control = -1;
        return noErr;
    }
    std::int32_t at = position;
    std::int32_t per = perPage;
    if (tableKind == kPageTableMkTL && perPage == kMkTLPerPage) {
        at -= kMkTLOwnFirst;
        if (at < 0) {
            *control = 0; // one of the host's own positions
            return noErr;
        }
        per = kMkTLOwnPerPage;
    }
    *control = page * per + at + 1;
    return noErr;
}

ComponentResult CVellocRTASProcess::IsPageTableSupported(OSType, std::int32_t* supported) {
    if (supported)
        *supported = 1;
    return noErr;
}
