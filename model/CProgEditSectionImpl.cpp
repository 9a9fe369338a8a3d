/*
 * Presents the whole current program as one section while keeping only the name row itself;
 * lookups of other ids go to m_osc, which Init binds over the same record. Edits received or sent
 * also pass through m_osc, so its kit number conversion applies to both. Two helpers serve drum
 * programs: DecodeDrumKitNumber yields the number that FindDrumKit turns into the kit's data.
 */
#include "model/CProgEditSectionImpl.h"

#include <cstring>

#include "model/CRTCSectionImpl.h"
#include "model/MemoryImage.h"
#include "model/NumericAccessors.h"

namespace {

const ParamInfo kRows[] = {
    {" ", "", static_cast<std::int32_t>(0xFFFF0000u), kParamText, kAccessorStr24, 0, 0, 0, 0, 0, 0,
     0, 0, "", nullptr, nullptr, nullptr},
};

// Where the built-in GM data keeps the pointer to its nine drum kits: after
// 11 banks of 128 programs of 2140 bytes.
constexpr std::uint32_t kGMDrumKitPointerOffset = 0x2DFA00;
// Kits 0 to 47 are the user's, in the memory image; 48 to 56 are the GM kits.
constexpr std::int32_t kUserKitCount = 48;
constexpr std::int32_t kGMKitCount = 9;

// The drum kit number of a drum program: record bytes 1382-1383, bits 0-13.
constexpr std::uint32_t kDrumKitField = 1288 + 94;

} // namespace

const ParamTableDesc CProgEditSectionImpl::kTable = {kRows, 1};

CProgEditSectionImpl::CProgEditSectionImpl() = default;
CProgEditSectionImpl::~CProgEditSectionImpl() = default;

void CProgEditSectionImpl::Init(IHostProxy* host, CRTCSectionImpl* realtimeControl,
                                W35807::ISection* progPlay, std::uint8_t* image,
                                ExpansionBankList* banks, const std::uint8_t* initProg) {
    m_realtimeControl = realtimeControl;
    m_osc.Bind(host, 3, progPlay, image, banks, initProg);
    std::uint8_t* record = image ? image + MemoryImageLayout::kCurrentProgramOffset : nullptr;
    BindSection(host, &kTable, 0, 3, record, record ? MemoryImageLayout::kProgramSize : 0,
                initProg);
}

void CProgEditSectionImpl::ApplyRemoteParamChange(std::int32_t id, std::int32_t value,
                                                  std::int32_t flags) {
    m_osc.ApplyRemoteParamChange(id, value, flags);
}

std::int32_t CProgEditSectionImpl::DecodeDrumKitNumber(const std::uint8_t* program) {
    if (!program)
        return -1;
    std::int32_t field;
    {
        MemoryImageGuard lock(MemoryImageLock());
        // Only in a drum program (kind 2) do the field's bytes hold a kit number.
        if ((program[1288] & 7) != 2)
            return -1;
        // Low byte first, with the top two bits masked off: bytes 0x90 0xC0 make 0xC090, and the
        // field is 0x0090, or 144.
        field = (program[kDrumKitField] | (program[kDrumKitField + 1] << 8)) & 0x3FFF;
    }
    return CAcccessorU16SampleNumWithDKIT::DecodeDrumKit(field);
}

// Answers null for a number outside 0 to 56 or when the data is absent. The result points into the
// image or the GM data, is not the caller's to free, and no lock is taken for it.
const std::uint8_t* CProgEditSectionImpl::FindDrumKit(IHostProxy* host, std::int32_t kitNumber) {
    if (!host || kitNumber < 0)
        return nullptr;
    if (kitNumber < kUserKitCount) {
        std::uint8_t* image = host->GetMemoryImage();
        if (!image)
            return nullptr;
        return image + MemoryImageLayout::kDrumKitsOffset +
               MemoryImageLayout::kDrumKitSize * static_cast<std::uint32_t>(kitNumber);
    }
    if (kitNumber >= kUserKitCount + kGMKitCount)
        return nullptr;
    const std::uint8_t* gm = host->GetGMProgramData();
    if (!gm)
        return nullptr;
    const std::uint8_t* kits = nullptr;
    // Copied byte by byte, so gm need not be aligned for a pointer.
    std::memcpy(&kits, gm + kGMDrumKitPointerOffset, sizeof kits);
    if (!kits)
        return nullptr;
    // GM kits count from 0 in their own array: kit 50 is entry 2.
    return kits +
           MemoryImageLayout::kDrumKitSize * static_cast<std::uint32_t>(kitNumber - kUserKitCount);
}

std::int32_t CProgEditSectionImpl::GetParamIndex(std::int32_t id) {
    // The oscillator section's table has a text row over its own first bytes, so the name must be
    // answered from kRows here and in the three lookups below.
    if (id == kNameId)
        return CSectionImplBaseT::GetParamIndex(id);
    return m_osc.GetParamIndex(id);
}

bool CProgEditSectionImpl::GetParamInfo(std::int32_t id, ParamInfo& out) {
    if (id == kNameId)
        return CSectionImplBaseT::GetParamInfo(id, out);
    return m_osc.GetParamInfo(id, out);
}

std::int32_t CProgEditSectionImpl::GetValue(std::int32_t id) {
    if (id == kNameId)
        return CSectionImplBaseT::GetValue(id);
    return m_osc.GetValue(id);
}

std::string CProgEditSectionImpl::GetValueText(std::int32_t id) {
    if (id == kNameId)
        return CSectionImplBaseT::GetValueText(id);
    return m_osc.GetValueText(id);
}

std::int32_t CProgEditSectionImpl::GetProgramKind() {
    return m_osc.GetProgramKind();
}

// The id is ignored, since m_osc is the only subsection; out may be null.
W35807::ISection* CProgEditSectionImpl::FindSubSection(std::int32_t, W35807::ISection** out) {
    if (out)
        *out = &m_osc;
    return &m_osc;
}

void CProgEditSectionImpl::Refresh(const ModeChange* change) {
    Post(kSectionChanged, 0);
    // m_osc reads the new program kind here, before the realtime controls are told of the change.
    m_osc.Refresh(change);
    if (m_realtimeControl)
        m_realtimeControl->OnModeChanged(change);
}

// Same wire values as the oscillator section: a GM kit travels as 144 and up.
void CProgEditSectionImpl::SendParam(const ParamInfo& row) {
    if (!m_host)
        return;
    m_osc.SendParam(row);
}

// The oscillator section's dependent rules do not run on this path.
void CProgEditSectionImpl::OnValueChanged(std::int32_t id, std::int32_t) {
    NotifyValueChanged(id);
}

void CProgEditSectionImpl::NotifyValueChanged(std::int32_t id) {
    Post(kParamValueChanged, static_cast<std::uint32_t>(id));
}
