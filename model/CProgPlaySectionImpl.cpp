/*
 * Presents the current program record as rows addressed by id, together with a small local area,
 * seven effect slots and a route for knob ids to the real-time control section. Init must run
 * first, because it binds the record, slots and converters the other methods use. Row lookups pass
 * through AdjustParamInfo and ApplyRule, which narrow ranges and disable rows according to other
 * rows. OnValueChanged then announces the rows that depend on a changed one, so its cases and the
 * rules have to be kept in step. SendParam and ApplyRemoteParamChange carry values out and in,
 * with opposite conversions.
 */
#include "model/CProgPlaySectionImpl.h"

#include <cstring>

#include "model/CProgEditSectionImpl.h"
#include "model/CRTCSectionImpl.h"
#include "model/CStringConverterEnumArppat.h"
#include "model/CStringConverterEnumPresetDrumPattern.h"
#include "model/DrumInstrumentGroups.h"
#include "model/MemoryImage.h"
#include "model/SoundPartHelpers.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace {

constexpr std::int32_t kFirstKnob = 0x8000;
constexpr std::int32_t kLastKnob = 0x8020;

bool IsKnob(std::int32_t id) {
    return id >= kFirstKnob && id <= kLastKnob;
}

// Sets bits 0 and 1 together. ApplyRemoteParamChange refuses a row with either bit but tests bit 0
// alone for a slot switch, so a switch marked with 6 still takes remote values, while one disabled
// here would not.
void Disable(ParamInfo& row) {
    row.flags |= 3;
}

// Types from 121 up occupy their own slot and the one after it. A maximum of 120 therefore shuts
// out double-size effects where the following slot is taken or does not exist.
bool DoubleSize(std::int32_t type) {
    return type >= 121;
}

// Marks a drum group without a key in the results of FindDrumGroupKeys. It lies outside the MIDI
// key range 0 to 127, so it cannot be mistaken for a key.
constexpr std::uint8_t kNoKey = 0xFF;

} // namespace

CProgPlaySectionImpl::CProgPlaySectionImpl()
    : m_drumPatterns(std::make_unique<CStringConverterEnumPresetDrumPattern>()),
      m_arpPatterns(std::make_unique<CStringConverterEnumArppat>()) {}
// Defined here, where both converter types are complete: the header only forward-declares them,
// and unique_ptr needs the full type to delete its object.
CProgPlaySectionImpl::~CProgPlaySectionImpl() = default;

// A null image is accepted: the arpeggio list then gets no patterns, the slots get null blocks and
// the section is bound with size 0.
void CProgPlaySectionImpl::Init(IHostProxy* host, CRTCSectionImpl* realtimeControl,
                                CProgEditSectionImpl* progEdit, std::uint8_t* image,
                                const std::uint8_t* initProg) {
    m_realtimeControl = realtimeControl;
    m_progEdit = progEdit;
    {
        MemoryImageGuard lock(MemoryImageLock());
        m_local.fill(0);
    }
    m_drumPatterns->SetList();
    m_arpPatterns->SetList(image ? image + MemoryImageLayout::kArpPatternsOffset : nullptr,
                           image ? static_cast<int>(MemoryImageLayout::kArpPatternCount) : 0);
    std::uint8_t* record = image ? image + MemoryImageLayout::kCurrentProgramOffset : nullptr;
    // Insert blocks take 76 bytes each from byte 24, so k = 4 starts at 24 + 304 = 328 and ends at
    // 404, where the next block begins. The id base moves along with k and reaches 0x0F00,
    // matching FindSubSection.
    for (int k = 0; k < 5; ++k) {
        m_slots[static_cast<std::size_t>(k)].Init(host, 0, 2, 0x0B00 + 0x100 * k,
                                                  record ? record + 24 + 76 * k : nullptr);
    }
    m_slots[5].Init(host, 0, 2, 0x1100, record ? record + 404 : nullptr);
    m_slots[6].Init(host, 0, 2, 0x1200, record ? record + 472 : nullptr);
    BindSection(host, &kTable, 0, 2, record, record ? MemoryImageLayout::kProgramSize : 0,
                initProg);
}

// Reads the types through GetValue, so the section must already be bound. Refresh calls this
// before refreshing the slots, so each slot already has the type the record now holds.
void CProgPlaySectionImpl::InitEffects() {
    for (int k = 0; k < 5; ++k)
        m_slots[static_cast<std::size_t>(k)].SetEffectType(GetValue(0x0A00 + k));
    m_slots[5].SetEffectType(GetValue(0x1000));
    m_slots[6].SetEffectType(GetValue(0x1001));
}

// These two bytes survive Refresh, which clears the local area only from byte 3 on. No
// notification is posted here, so a caller that needs one has to post it.
void CProgPlaySectionImpl::ClearFlags() {
    MemoryImageGuard lock(MemoryImageLock());
    m_local[1] = 0;
    m_local[2] = 0;
}

void CProgPlaySectionImpl::NotifyParam(std::int32_t id) {
    Post(kParamInfoChanged, static_cast<std::uint32_t>(id));
}

std::int32_t CProgPlaySectionImpl::GetParamIndex(std::int32_t id) {
    if (IsKnob(id))
        return m_realtimeControl ? m_realtimeControl->GetParamIndex(id) : -1;
    return CSectionImplBaseT::GetParamIndex(id);
}

std::int32_t CProgPlaySectionImpl::GetValue(std::int32_t id) {
    if (IsKnob(id))
        return m_realtimeControl ? m_realtimeControl->GetValue(id) : 0;
    return CSectionImplBaseT::GetValue(id);
}

// Reads the stored value through the raw table row, bypassing ApplyRule. The rules depend on this:
// 0x0205 takes its maximum from 0x0206, which takes its minimum from 0x0205, so a read that
// applied the rules would never end. An unbound table, an unknown id or a row without a type reads
// as 0.
std::int32_t CProgPlaySectionImpl::GetValueUnclamped(std::int32_t id) {
    const SectionBinding& b = Bound();
    if (!b.table)
        return 0;
    const std::int32_t index = b.table->FindIndex(id);
    if (index < 0)
        return 0;
    // The row is copied because the table is shared and constant while the buffer belongs to this
    // instance. LocateLocal then redirects the copy if the value lives in the local area.
    ParamInfo row = b.table->rows[static_cast<std::size_t>(index)];
    row.buffer = b.buffer;
    LocateLocal(row);
    if (row.type == kParamNone)
        return 0;
    if (row.type == kParamText)
        return TextValue(row);
    return ReadIndex(row);
}

std::int32_t CProgPlaySectionImpl::GetProgramKind() {
    std::uint8_t* const buffer = Buffer();
    if (!buffer)
        return -1;
    MemoryImageGuard lock(MemoryImageLock());
    // The kind is held in the low three bits, so the other bits of the byte are masked off.
    // ApplyRule tests for kinds 1 and 2.
    return buffer[1288] & 7;
}

// Picks the owner from bits 8 to 15: 0x0D05 gives 0x0D00 and so the third slot. Ids that match
// nothing stay with this section. The result is null when a global or knob id arrives without a
// real-time control section, and out then receives that null too.
W35807::ISection* CProgPlaySectionImpl::FindSubSection(std::int32_t id, W35807::ISection** out) {
    W35807::ISection* found = this;
    switch (id & 0xFF00) {
    case 0x0B00:
        found = &m_slots[0];
        break;
    case 0x0C00:
        found = &m_slots[1];
        break;
    case 0x0D00:
        found = &m_slots[2];
        break;
    case 0x0E00:
        found = &m_slots[3];
        break;
    case 0x0F00:
        found = &m_slots[4];
        break;
    case 0x1100:
        found = &m_slots[5];
        break;
    case 0x1200:
        found = &m_slots[6];
        break;
    default: {
        // Global ids (bit 31 set, below the section-local ids) and the knobs
        // belong to their own sections.
        const std::uint32_t u = static_cast<std::uint32_t>(id);
        // Ids from 0xFFFF0000 up also have bit 31 set but belong to this section, such as the
        // name, so the second test keeps them away from the global section.
        if ((u & 0x80000000u) && (u & 0xFFFF0000u) != 0xFFFF0000u)
            found = m_realtimeControl ? m_realtimeControl->GetGlobalSection() : nullptr;
        else if (IsKnob(id))
            found = m_realtimeControl;
        break;
    }
    }
    if (out)
        *out = found;
    return found;
}

// Byte 1 of the local area serves the id ending in 0x12, byte 2 the one ending in 0x13, and
// side-buffer rows start at byte 3. The five bus rows use the start of the area as their base;
// their id is tested first, so their flags do not matter.
bool CProgPlaySectionImpl::LocateLocal(ParamInfo& row) {
    const std::uint32_t id = static_cast<std::uint32_t>(row.id);
    if (id >= 0xFFFF0003u && id <= 0xFFFF0007u) {
        row.buffer = m_local.data();
    } else if (row.flags & kParamSectionBytes) {
        if ((id & 0xFF) == 0x12)
            row.buffer = m_local.data() + 1;
        else if ((id & 0xFF) == 0x13)
            row.buffer = m_local.data() + 2;
        else
            return false;
    } else if (row.flags & kParamSideBuffer) {
        row.buffer = m_local.data() + 3;
    } else {
        return false;
    }
    return true;
}

// Builds a row in steps: the base class fills it from the table, LocateLocal redirects its buffer,
// and the rules adjust it. ApplyRule runs last so that its ranges and flags have the final word.
bool CProgPlaySectionImpl::AdjustParamInfo(std::int32_t index, ParamInfo& out) {
    if (!CSectionImplBaseT::FillParamInfo(index, out))
        return false;
    // Local rows: their defaults are their own, not bytes of the default record.
    if (LocateLocal(out))
        out.currentDefault = out.defaultValue;
    const std::int32_t id = out.id;
    const std::int32_t group = id & 0xFF00;
    const std::int32_t low = id & 0xFF;
    // Row 4 of each group decides which of rows 5 to 12 are enabled. With 0 only row 5 is
    // disabled. With 1 rows 8 to 12 are disabled and 5 to 7 remain. With 3 rows 6 and 7 go as
    // well, leaving row 5.
    if ((group == 0x0800 || group == 0x0900) && low >= 5 && low <= 12) {
        const std::int32_t source = GetValue(group | 0x04);
        if (source == 0) {
            if (low == 5)
                Disable(out);
        } else {
            if (low >= 8)
                Disable(out);
            if (source >= 2 && source <= 6 && (low == 6 || low == 7))
                Disable(out);
        }
    }
    // The range comes from the pattern list loaded in Init, not from the table row.
    if (id == 0x0700) {
        out.type = kParamSelector;
        out.converter = m_arpPatterns.get();
        const ConverterRange range = m_arpPatterns->GetRange();
        out.minimum = range.minimum;
        out.maximum = range.maximum;
    }
    ApplyRule(out);
    return true;
}

// The rules by id: ranges and the enabled state follow the effect chain, the
// inputs, the drum track and the arpeggiator.
void CProgPlaySectionImpl::ApplyRule(ParamInfo& out) {
    const std::int32_t id = out.id;
    auto t = [this](std::int32_t x) { return GetValueUnclamped(x); };
    // IFX output rows of a slot whose chain feeds slot m are disabled when the
    // slot before m holds a single-size effect.
    auto chainOutputs = [&](std::int32_t chainSwitch, std::int32_t chainTarget) {
        // Nothing is disabled unless the chain is switched on. A target of 3, for example, tests
        // type row 0x0A01, the second slot.
        if (t(chainSwitch) != 1)
            return;
        const std::int32_t m = t(chainTarget);
        if (m >= 2 && m <= 5 && GetEffectSizeClass(t(0x0A00 + m - 2)) == 1)
            Disable(out);
    };
    switch (id) {
    // The first slot has no predecessor that could occupy it, so only its successor counts: if
    // slot 2 holds a double-size effect, slot 1 cannot spread into it and its types stop at 120.
    case 0x0A00:
        if (DoubleSize(t(0x0A01)))
            out.maximum = 120;
        return;
    // A double-size effect in the slot before occupies this one, and that outweighs the limit set
    // by the slot after.
    case 0x0A01:
    case 0x0A02:
    case 0x0A03:
        if (DoubleSize(t(id - 1)))
            out.flags |= 6;
        else if (DoubleSize(t(id + 1)))
            out.maximum = 120;
        return;
    // The last insert slot has no slot after it to spread into, so its limit of 120 holds in every
    // case.
    case 0x0A04:
        out.maximum = 120;
        if (DoubleSize(t(0x0A03)))
            out.flags |= 6;
        return;
    // Subtracting 6 gives the type of the slot before the switch's own: 0x0A07 switches slot 3 and
    // looks at 0x0A01, slot 2. The value 6 leaves bit 0 clear, which ApplyRemoteParamChange relies
    // on.
    case 0x0A06:
    case 0x0A07:
    case 0x0A08:
    case 0x0A09:
        if (DoubleSize(t(id - 6)))
            out.flags |= 6;
        return;
    // Output rows come in four groups of five, with one row per slot in each group. These four
    // belong to slot 1, and adding 1 to each id gives those of slot 2.
    case 0x0A0A:
    case 0x0A0F:
    case 0x0A14:
    case 0x0A19:
        chainOutputs(0x0A28, 0x0A2C);
        return;
    case 0x0A0B:
    case 0x0A10:
    case 0x0A15:
    case 0x0A1A:
        if (DoubleSize(t(0x0A00)))
            out.flags |= 7;
        else
            chainOutputs(0x0A29, 0x0A2D);
        return;
    case 0x0A0C:
    case 0x0A11:
    case 0x0A16:
    case 0x0A1B:
        if (DoubleSize(t(0x0A01)))
            out.flags |= 7;
        else
            chainOutputs(0x0A2A, 0x0A2E);
        return;
    // Slot 4 has a chain switch but no target row in these rules, so the size test reads its own
    // type directly, just as chainOutputs would for target 5.
    case 0x0A0D:
    case 0x0A12:
    case 0x0A17:
    case 0x0A1C:
        if (DoubleSize(t(0x0A02)))
            out.flags |= 7;
        else if (t(0x0A2B) == 1 && !DoubleSize(t(0x0A03)))
            Disable(out);
        return;
    case 0x0A0E:
    case 0x0A13:
    case 0x0A18:
    case 0x0A1D:
    case 0x0A22:
        if (DoubleSize(t(0x0A03)))
            out.flags |= 7;
        return;
    case 0x0A1F:
    case 0x0A29:
    case 0x0A2D:
        if (DoubleSize(t(0x0A00)))
            out.flags |= 7;
        return;
    case 0x0A20:
    case 0x0A2A:
    case 0x0A2E:
        if (DoubleSize(t(0x0A01)))
            out.flags |= 7;
        return;
    case 0x0A21:
    case 0x0A2B:
        if (DoubleSize(t(0x0A02)))
            out.flags |= 7;
        return;
    case 0x1001:
        out.maximum = 120;
        if (DoubleSize(t(0x1000)))
            out.flags |= 6;
        return;
    case 0x1003:
        if (DoubleSize(t(0x1000)))
            out.flags |= 6;
        return;
    case 0x1005:
        if (DoubleSize(t(0x1000)))
            out.flags |= 7;
        return;
    case 0x1006:
    case 0x1008:
        if (DoubleSize(t(0x1000)))
            Disable(out);
        return;
    // A nonzero 0x0110 disables the whole input group. OnValueChanged lists the same ids for
    // 0x0110, so a row added here belongs there too.
    case 0x0111:
    case 0x1300:
    case 0x1303:
    case 0x1304:
    case 0x1305:
    case 0x1400:
    case 0x1403:
    case 0x1404:
    case 0x1405:
    case 0x1406:
        if (GetValue(0x0110) != 0)
            Disable(out);
        return;
    case 0x1301:
    case 0x1302:
    case 0x1401:
    case 0x1402: {
        // Masking stays within the input's own group, so 0x1402 reads the bus at 0x1403. Buses 1
        // to 5 disable the row even while 0x0110 is 0.
        const std::int32_t bus = GetValue((id & 0xFF00) | 0x03);
        if ((bus >= 1 && bus <= 5) || GetValue(0x0110) != 0)
            Disable(out);
        return;
    }
    case 0x0103:
    case 0x0104:
        if (GetProgramKind() == 2 && GetValue(0x0105) != 0)
            Disable(out);
        return;
    case 0x0105:
        if (GetProgramKind() != 2)
            Disable(out);
        return;
    case 0x0108:
        if (GetValue(0x010A) == 1)
            Disable(out);
        return;
    case 0x0109:
        if (GetValue(0x010B) == 1)
            Disable(out);
        return;
    case 0x010D:
    case 0x010F:
    case 0x0113:
        if (GetProgramKind() != 1)
            Disable(out);
        return;
    case 0x0201:
        out.type = kParamSelector;
        out.converter = m_drumPatterns.get();
        out.minimum = m_drumPatterns->GetRange().minimum;
        out.maximum = 700;
        return;
    case 0x0203:
        if (t(0x0202) == 0)
            Disable(out);
        return;
    // The two ends bound each other: with 0x0206 at 90 this row goes no higher than 90, which
    // keeps the pair in order whichever end is edited. Rows 0x0207 and 0x0208 work the same way.
    case 0x0205:
        if (t(0x0202) == 0)
            Disable(out);
        out.maximum = t(0x0206);
        return;
    case 0x0206:
        if (t(0x0202) == 0)
            Disable(out);
        out.minimum = t(0x0205);
        return;
    case 0x0207:
        if (t(0x0202) == 0)
            Disable(out);
        out.maximum = t(0x0208);
        return;
    case 0x0208:
        if (t(0x0202) == 0)
            Disable(out);
        out.minimum = t(0x0207);
        return;
    // Patterns above 4 get one extra step: pattern 5 allows 101, pattern 4 only 100.
    case 0x0703:
        out.maximum = t(0x0700) > 4 ? 101 : 100;
        return;
    case 0x0704:
        out.maximum = t(0x0700) > 4 ? 129 : 128;
        return;
    case 0x070B:
        out.minimum = t(0x070C);
        return;
    case 0x070C:
        out.maximum = t(0x070B);
        return;
    case 0x070D:
        out.minimum = t(0x070E);
        return;
    case 0x070E:
        out.maximum = t(0x070D);
        return;
    default:
        break;
    }
    // Even ids are the twelve tone keys, and the odd id after each sets how its key is limited. At
    // 0 the range is 0 to 127, otherwise the span of an instrument group in the referenced kit.
    // For 0x0506 the group index is (0x0506 - 0x0502) / 2 = 2. Without a kit, or without a key in
    // the group, the row is disabled.
    if (id >= 0x0502 && id <= 0x0518 && (id & 1) == 0) {
        if (t(id + 1) == 0) {
            out.minimum = 0;
            out.maximum = 127;
            return;
        }
        const std::uint8_t* kit = ToneRowKit();
        const DrumKeyRange keys =
            FindDrumGroupKeys(kit, GetDrumInstrumentGroup((id - 0x0502) / 2), -1);
        if (!kit || keys.first == kNoKey) {
            Disable(out);
            return;
        }
        out.minimum = keys.first;
        out.maximum = keys.last;
        return;
    }
    const std::uint32_t uid = static_cast<std::uint32_t>(id);
    // The five ids map to buses 1 to 5, so 0xFFFF0005 asks about bus 3.
    if (uid >= 0xFFFF0003u && uid <= 0xFFFF0007u) {
        if (!DrumBusUsed(static_cast<int>(uid - 0xFFFF0003u) + 1))
            Disable(out);
    }
}

// True when the current drum program routes at least one key of its kit to
// the bus (1 to 5).
bool CProgPlaySectionImpl::DrumBusUsed(int bus) {
    // Without an edit section, for a program that is not a drum program, or with 0x0105 at 0, no
    // bus counts as used. The kit number is asked of the edit section, whose oscillator section
    // answers 0x0302.
    if (!m_progEdit || m_progEdit->GetValue(0) != 2 || GetValue(0x0105) == 0)
        return false;
    return SoundParts::KitUsesBus(
        CProgEditSectionImpl::FindDrumKit(m_host, m_progEdit->GetValue(0x0302)), bus);
}

const std::uint8_t* CProgPlaySectionImpl::ToneRowKit() {
    return GetToneRowKit(dynamic_cast<W35807::IRemoteSynth*>(m_host), 2);
}

// Moves stored tone keys to fit the kit that 0x0900 now references. Rows without an instrument
// group limit are skipped, and nothing is written if the group has no key or the stored key
// already fits. The writes carry no transmit flag. All twelve key rows are announced afterwards,
// because a span can change even where the key stays.
void CProgPlaySectionImpl::RefitToneKeys() {
    const std::uint8_t* kit = ToneRowKit();
    if (!kit)
        return;
    for (std::int32_t n = 0; n < 12; ++n) {
        const std::int32_t keyId = 0x0502 + 2 * n;
        if (GetValueUnclamped(keyId + 1) == 0)
            continue;
        const std::int32_t key = GetValueUnclamped(keyId);
        const DrumKeyRange keys = FindDrumGroupKeys(kit, GetDrumInstrumentGroup(n), key);
        if (keys.nearest != kNoKey && keys.nearest != key)
            SetValueEx(keyId, keys.nearest, kWriteNotify, kOriginLocal);
    }
    for (std::int32_t n = 0; n < 12; ++n)
        NotifyParam(0x0502 + 2 * n);
}

void CProgPlaySectionImpl::OnValueChanged(std::int32_t id, std::int32_t origin) {
    if (IsKnob(id)) {
        if (m_realtimeControl)
            m_realtimeControl->ForwardKnobChange(id, origin);
        return;
    }
    Post(kParamValueChanged, static_cast<std::uint32_t>(id));
    auto notify = [this](std::initializer_list<std::int32_t> ids) {
        for (std::int32_t x : ids)
            NotifyParam(x);
    };
    // The slot receives a function that reads the type instead of a number. The dependent rows are
    // announced after the slot has been handled.
    if (id >= 0x0A00 && id <= 0x0A04) {
        m_slots[static_cast<std::size_t>(id - 0x0A00)].ChangeEffectTypeFrom(
            [this, id] { return GetValue(id); });
        OnInsertEffectTypeChanged(id);
        return;
    }
    // The odd row decides whether its key row spans 0 to 127 or one instrument group, so the id
    // just below it is announced.
    if (id >= 0x0503 && id <= 0x0519 && (id & 1) == 1) {
        NotifyParam(id - 1);
        return;
    }
    switch (id) {
    case 0x1000:
        notify({0x1001, 0x1003, 0x1005, 0x1006, 0x1008});
        m_slots[5].ChangeEffectTypeFrom([this] { return GetValue(0x1000); });
        break;
    case 0x1001:
        m_slots[6].ChangeEffectTypeFrom([this] { return GetValue(0x1001); });
        break;
    case 0x0A28:
    case 0x0A2C:
        notify({0x0A0A, 0x0A0F, 0x0A14, 0x0A19});
        break;
    case 0x0A29:
    case 0x0A2D:
        notify({0x0A0B, 0x0A10, 0x0A15, 0x0A1A});
        break;
    case 0x0A2A:
    case 0x0A2E:
        notify({0x0A0C, 0x0A11, 0x0A16, 0x0A1B});
        break;
    case 0x0A2B:
        notify({0x0A0D, 0x0A12, 0x0A17, 0x0A1C});
        break;
    case 0x0105:
        notify({0x0103, 0x0104});
        for (std::uint32_t n = 0; n < 5; ++n)
            NotifyParam(static_cast<std::int32_t>(0xFFFF0003u + n));
        break;
    case 0x0106:
    case 0x010A:
        // The row being zeroed may be disabled at this point, since its rule disables it while
        // 0x010A is 1; the write therefore carries kWriteReadOnly.
        SetValueEx(0x0108, 0, kWriteReadOnly, kOriginLocal);
        NotifyParam(0x0108);
        break;
    case 0x0107:
    case 0x010B:
        SetValueEx(0x0109, 0, kWriteReadOnly, kOriginLocal);
        NotifyParam(0x0109);
        break;
    case 0x0110:
        notify({0x0111, 0x1300, 0x1303, 0x1304, 0x1305, 0x1301, 0x1302, 0x1400, 0x1406, 0x1403,
                0x1404, 0x1405, 0x1401, 0x1402});
        break;
    case 0x0202:
        notify({0x0203, 0x0205, 0x0206, 0x0207, 0x0208});
        break;
    case 0x0205:
        NotifyParam(0x0206);
        break;
    case 0x0206:
        NotifyParam(0x0205);
        break;
    case 0x0207:
        NotifyParam(0x0208);
        break;
    case 0x0208:
        NotifyParam(0x0207);
        break;
    case 0x0700:
        notify({0x0703, 0x0704});
        break;
    case 0x070B:
        NotifyParam(0x070C);
        break;
    case 0x070C:
        NotifyParam(0x070B);
        break;
    case 0x070D:
        NotifyParam(0x070E);
        break;
    case 0x070E:
        NotifyParam(0x070D);
        break;
    case 0x0800:
        NotifyParam(0x0804);
        break;
    case 0x0804:
    case 0x0904:
        // These are the rows AdjustParamInfo enables or disables by row 4. Masking keeps a change
        // of 0x0904 within group 0x0900.
        for (std::int32_t x = 5; x <= 12; ++x)
            NotifyParam((id & 0xFF00) | x);
        break;
    case 0x0900:
        RefitToneKeys();
        break;
    case 0x1303:
        notify({0x1301, 0x1302});
        break;
    case 0x1403:
        notify({0x1401, 0x1402});
        break;
    default:
        break;
    }
}

// After an insert effect type change: the next slot's type, switch, chain and
// output rows may have changed their ranges or enabled state.
void CProgPlaySectionImpl::OnInsertEffectTypeChanged(std::int32_t id) {
    // For k = 1 the notices go to type 0x0A02, switch 0x0A07, chain rows 0x0A2E and 0x0A2A,
    // outputs 0x0A0C, 0x0A11, 0x0A16 and 0x0A1B, and 0x0A20. The limits on k stop where the chain
    // rows do.
    const std::int32_t k = id - 0x0A00;
    NotifyParam(0x0A01 + k);
    NotifyParam(0x0A06 + k);
    if (k < 2)
        NotifyParam(0x0A2D + k);
    if (k < 3)
        NotifyParam(0x0A29 + k);
    NotifyParam(0x0A0B + k);
    NotifyParam(0x0A10 + k);
    NotifyParam(0x0A15 + k);
    NotifyParam(0x0A1A + k);
    NotifyParam(0x0A1F + k);
}

// Without a link nothing is sent. A chain destination loses its offset: 0x0A2D showing 4 is sent
// as 4 - (2 + 1) = 1.
void CProgPlaySectionImpl::SendParam(const ParamInfo& row) {
    std::int32_t value = 0;
    W35807::IRemoteMIDI* link = ReadForSend(row, value);
    if (!link)
        return;
    // The chain destinations are shown as IFX2..IFX5 but sent counted from the
    // next slot; the bus rows' "Off" has its own code on the wire.
    if (row.id >= 0x0A2C && row.id <= 0x0A2E)
        value -= 2 + (row.id - 0x0A2C);
    else
        value = EncodeBus(row.flags, value);
    link->SendParameterChange(static_cast<std::uint8_t>(ModeCode() & 0xFF), row.id, value);
}

// Bits 8 to 15 name the owner, so 0x0D04 goes to slot index 0x0D - 0x0B = 2. Slot values are
// stored as received, without the chain and bus conversions used for this section's rows. Unknown,
// typeless and text rows are dropped without a notice.
void CProgPlaySectionImpl::ApplyRemoteParamChange(std::int32_t id, std::int32_t value,
                                                  std::int32_t flags) {
    const std::int32_t owner = (id >> 8) & 0xFF;
    CFXSectionImpl* slot = nullptr;
    if (owner >= 0x0B && owner <= 0x0F)
        slot = &m_slots[static_cast<std::size_t>(owner - 0x0B)];
    if (owner == 0x11)
        slot = &m_slots[5];
    if (owner == 0x12)
        slot = &m_slots[6];
    if (slot) {
        ParamInfo row{};
        if (!slot->GetParamInfo(id, row) || (row.flags & 3) || row.type == kParamNone ||
            row.type == kParamText)
            return;
        StoreRaw(row, value);
        slot->OnValueChanged(id, flags);
        return;
    }
    ParamInfo row{};
    if (!GetParamInfo(id, row) || row.type == kParamNone || row.type == kParamText)
        return;
    const bool slotSwitch = (id >= 0x0A06 && id <= 0x0A09) || id == 0x1003;
    // A neighbouring double-size effect greys a slot's switch out (bits 1 and
    // 2), but the instrument still reports the switch.
    if (slotSwitch ? (row.flags & 1) != 0 : (row.flags & 3) != 0)
        return;
    if (id >= 0x0A2C && id <= 0x0A2E)
        value += 2 + (id - 0x0A2C);
    else
        value = DecodeBus(row.flags, value);
    // The record holds the shown form, so the conversion has to come first: a received 1 for
    // 0x0A2D becomes 1 + 2 + 1 = 4.
    StoreRaw(row, value);
    OnValueChanged(id, flags);
}

void CProgPlaySectionImpl::Refresh(const ModeChange* change) {
    // The local values from byte 3 on are dropped unless a change is given with its changed field
    // set. Bytes 0 to 2 stay in either case.
    if (!change || !change->changed) {
        MemoryImageGuard lock(MemoryImageLock());
        std::memset(m_local.data() + 3, 0, kLocalSize - 3);
    }
    InitEffects();
    for (CFXSectionImpl& slot : m_slots)
        slot.Refresh(change);
    Post(kSectionChanged, 0);
    if (m_realtimeControl)
        m_realtimeControl->OnModeChanged(change);
    // Entering mode 2 clears 0x020A when 0x0202 is 0. Coming back from mode 3, the edit view of
    // the same program, does not count as entering.
    if (change && change->newMode == 2 && change->oldMode != 2 && change->oldMode != 3 &&
        GetValueUnclamped(0x0202) == 0)
        SetValueEx(0x020A, 0, kWriteNotify, kOriginLocal);
}
