/*
 * Presents the oscillator block of the current program as rows whose ranges, selectors and flags
 * are worked out from other stored values when a row is filled. AdjustRow holds these rules, and
 * OnValueChanged is their counterpart: it announces the rows that depend on an edited id and
 * resets values that the edit has outdated. A rule added to the one therefore usually needs an
 * entry in the other. Changes from the instrument enter through ApplyRemoteParamChange and edits
 * leave through SendParam, which convert drum kit numbers in opposite directions. Bind comes
 * first, as it supplies the converters, the banks and the record.
 */
#include "model/CProgEditOSCSectionImpl.h"

#include <initializer_list>

#include "model/CProgPlaySectionImpl.h"
#include "model/CStringConverterEnumBankList.h"
#include "model/CStringConverterEnumExBankSampleName.h"
#include "model/CStringConverterEnumMSDSROMMono.h"
#include "model/CStringConverterEnumMSDSROMStereo.h"
#include "model/ExpansionBankList.h"
#include "model/MemoryImage.h"
#include "model/NumericAccessors.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace {

// Sets bits 0 and 1; ApplyRemoteParamChange drops a change to a row that has either of them.
void Disable(ParamInfo& row) {
    row.flags |= 3;
}
// A bit of its own: hiding alone does not stop a change received from the instrument.
void Hide(ParamInfo& row) {
    row.flags |= 4;
}

// The oscillator ids whose rows a mode change received from the instrument
// re-announces.
struct IdRange {
    std::int32_t first;
    std::int32_t last;
};
// Both ends of a range are included. The ranges may span ids without a row, which OnValueChanged
// skips.
constexpr IdRange kRemoteModeRanges[] = {
    {0x0300, 0x0324}, {0x1300, 0x1324}, {0x1600, 0x1618}, {0x1700, 0x1704}, {0x1800, 0x181A},
    {0x1900, 0x191A}, {0x1A00, 0x1A21}, {0x1B00, 0x1B06}, {0x1400, 0x1413}, {0x1500, 0x1513},
    {0x1C00, 0x1C09}, {0x1D00, 0x1D20}, {0x1E00, 0x1E06}, {0x1F00, 0x1F05}, {0x2000, 0x2014},
    {0x2100, 0x2114}, {0x2200, 0x2206},
};

// The LFO-dependent rows a filter routing change re-announces (0x09xx, or
// 0x19xx for the second oscillator).
constexpr std::int32_t kRoutingDependents[] = {
    0x01, 0x06, 0x02, 0x07, 0x08, 0x09, 0x03, 0x04, 0x05, 0x0F, 0x10, 0x17, 0x0B,
    0x0C, 0x0D, 0x0E, 0x11, 0x14, 0x18, 0x12, 0x15, 0x19, 0x13, 0x16, 0x1A, 0x0A,
};

bool IsMixerType(std::int32_t id) {
    return id == 0x1000 || id == 0x1100 || id == 0x2000 || id == 0x2100;
}

// Zone rows: the first oscillator's four zones from 0x0300, the second's from
// 0x1300, six rows each. Answers the row within the zone (0 to 5) or -1.
int ZoneRow(std::int32_t id, std::int32_t* zoneFirst = nullptr) {
    // Four zones of six rows make 24 ids per oscillator. For 0x1310 the distance from 0x1300 is
    // 16, so the zone starts at 0x130C and the answer is 4. For an id outside the zones zoneFirst
    // is left untouched.
    for (std::int32_t base : {0x0300, 0x1300}) {
        if (id >= base && id < base + 24) {
            if (zoneFirst)
                *zoneFirst = base + 6 * ((id - base) / 6);
            return (id - base) % 6;
        }
    }
    return -1;
}

} // namespace

CProgEditOSCSectionImpl::CProgEditOSCSectionImpl()
    : m_monoConverter(std::make_unique<CStringConverterEnumMSDSROMMono>()),
      m_stereoConverter(std::make_unique<CStringConverterEnumMSDSROMStereo>()),
      m_bankConverter(std::make_unique<CStringConverterEnumBankList>()) {}

CProgEditOSCSectionImpl::~CProgEditOSCSectionImpl() = default;

void CProgEditOSCSectionImpl::Bind(IHostProxy* host, std::int32_t modeCode,
                                   W35807::ISection* progPlay, std::uint8_t* image,
                                   ExpansionBankList* banks, const std::uint8_t* initProg) {
    m_host = host;
    m_monoConverter->SetList(false);
    m_stereoConverter->SetList(false);
    // A host that is no synthesizer leaves the kit converter null, and the drum kit row then keeps
    // the range from the table.
    auto* synth = dynamic_cast<W35807::IRemoteSynth*>(host);
    m_drumKitConverter = synth ? synth->GetDrumKitNameConverter() : nullptr;
    m_progPlay = progPlay;
    // Has to be set before InitAlt, which takes the default block from it.
    m_initProg = initProg;
    m_record = image ? image + MemoryImageLayout::kCurrentProgramOffset : nullptr;
    InitAlt(host, modeCode, m_record);
    m_banks = banks;
    m_bankConverter->SetSource(banks);
}

void CProgEditOSCSectionImpl::InitAlt(IHostProxy* host, std::int32_t modeCode,
                                      std::uint8_t* record) {
    // InitAlt can also be called alone with another record; the default block, banks and
    // converters then stay those of the last Bind.
    m_record = record;
    std::int32_t kind = 0;
    // A null record gives an empty section: kind 0, no buffer and size 0.
    if (record) {
        MemoryImageGuard lock(MemoryImageLock());
        kind = record[kOffset] & 7;
    }
    BindSection(host, &kTable, 0, modeCode, record ? record + kOffset : nullptr, record ? kSize : 0,
                m_initProg ? m_initProg + kOffset : nullptr, kind);
}

void CProgEditOSCSectionImpl::Init(std::int32_t kind) {
    SectionBinding b = Bound();
    if (kind != b.kind) {
        // The same table again for the host's variant, published with the new
        // kind; buffer, size and default block stay.
        b.table = TableFor(&kTable);
        b.kind = kind;
        Publish(b);
    }
    // Keeps the drum comparison in OnValueChanged in step with a newly loaded program. If 0 stayed
    // here after a drum program (kind 2) was loaded, a local switch to mode 0 would not count as
    // leaving drums and the kit number would not be reset.
    m_lastMode = kind;
}

void CProgEditOSCSectionImpl::Refresh(const ModeChange*) {
    // The kind is read before the notification, so a listener that rereads the rows at once finds
    // the table for the new program.
    Init(GetProgramKind());
    Post(kSectionChanged, 0);
}

// Answers -1 without a buffer, otherwise the low three bits of the block's first byte, so 0 to 7.
std::int32_t CProgEditOSCSectionImpl::GetProgramKind() {
    std::uint8_t* const buffer = Buffer();
    if (!buffer)
        return -1;
    MemoryImageGuard lock(MemoryImageLock());
    return buffer[0] & 7;
}

void CProgEditOSCSectionImpl::NotifyParam(std::int32_t id) {
    Post(kParamInfoChanged, static_cast<std::uint32_t>(id));
}

bool CProgEditOSCSectionImpl::GetParamInfoByIndex(std::int32_t index, ParamInfo& out) {
    return AdjustParamInfo(index, out);
}

std::int32_t CProgEditOSCSectionImpl::OscillatorMode() {
    return GetValue(0);
}

// A zone's multisample row (the bank row precedes it) shows the names of the
// bank it draws from.
void CProgEditOSCSectionImpl::ApplySampleSelector(ParamInfo& out) {
    // Banks 0 and 1 are the two built-in lists, banks 2 and 3 the expansion banks 0 and 1. With
    // any other number, or an expansion bank that is not there, the row stays as the table
    // describes it.
    const std::int32_t bank = GetValue(out.id - 1);
    IStringConverter* converter = nullptr;
    if (bank == 0)
        converter = m_monoConverter.get();
    if (bank == 1)
        converter = m_stereoConverter.get();
    if (bank == 2 || bank == 3) {
        ExpansionBank* expansion = m_banks ? m_banks->GetBank(bank - 2) : nullptr;
        if (!expansion)
            return;
        converter = expansion->GetConverter();
    }
    if (!converter)
        return;
    const ConverterRange range = converter->GetRange();
    out.type = kParamSelector;
    out.converter = converter;
    out.minimum = range.minimum;
    out.maximum = range.maximum;
    // An empty list can report a range such as 0 to -1. It is narrowed to its minimum so that the
    // range is never inverted, and the row is disabled.
    if (out.maximum < out.minimum) {
        out.maximum = out.minimum;
        Disable(out);
    }
}

// The start offset's range is the multisample's number of offsets. A
// multisample without offsets reads 0 through the range; the stored byte is
// left alone (a row fill never writes the record).
void CProgEditOSCSectionImpl::AdjustStartOffset(ParamInfo& out) {
    // Seen from row 4 of the zone, the bank is three ids back (row 1) and the multisample two (row
    // 2).
    const std::int32_t bank = GetValue(out.id - 3);
    std::int32_t maximum;
    if (bank == 0 || bank == 1) {
        const std::int32_t sample = GetValue(out.id - 2);
        maximum = bank == 0 ? m_monoConverter->GetItemValue(sample)
                            : m_stereoConverter->GetItemValue(sample);
    } else if (bank == 2 || bank == 3) {
        ExpansionBank* expansion = m_banks ? m_banks->GetBank(bank - 2) : nullptr;
        ExpansionItem* item = expansion ? expansion->GetItem(0) : nullptr;
        if (!item) {
            Disable(out);
            return;
        }
        maximum = item->GetValue1();
    } else {
        // An unknown bank leaves the range from the table.
        return;
    }
    out.maximum = maximum;
    if (maximum == 0) {
        out.minimum = 0;
        Disable(out);
    }
}

void CProgEditOSCSectionImpl::AdjustReverse(ParamInfo& out) {
    // Seen from row 5, the bank is four ids back and the multisample three. Unlike the start
    // offset, this rule touches only the flags, not the range.
    const std::int32_t bank = GetValue(out.id - 4);
    if (bank == 0 || bank == 1) {
        const std::int32_t sample = GetValue(out.id - 3);
        const bool flag = bank == 0 ? m_monoConverter->GetItemFlag(sample)
                                    : m_stereoConverter->GetItemFlag(sample) != 0;
        if (flag)
            Disable(out);
    } else if (bank == 2 || bank == 3) {
        ExpansionBank* expansion = m_banks ? m_banks->GetBank(bank - 2) : nullptr;
        ExpansionItem* item = expansion ? expansion->GetItem(0) : nullptr;
        if (!item || item->GetValue2() != 0)
            Disable(out);
    }
}

bool CProgEditOSCSectionImpl::AdjustParamInfo(std::int32_t index, ParamInfo& out) {
    if (!CSectionImplBaseT::FillParamInfo(index, out))
        return false;
    AdjustRow(out);
    return true;
}

// Enabled and hidden states and ranges follow the oscillator mode, the voice
// settings, the zones' banks and multisamples, and the mixer types.
void CProgEditOSCSectionImpl::AdjustRow(ParamInfo& out) {
    const std::int32_t id = out.id;
    // This row lies over the oscillator part's first bytes; it is no name and
    // is never written as text.
    if (id == static_cast<std::int32_t>(0xFFFF0000u)) {
        out.flags |= 1;
        return;
    }
    // The oscillator mode row itself has no rule; every other rule may read it.
    if (id <= 0)
        return;
    const std::int32_t m = OscillatorMode();
    const bool drums = m == 2;
    if (id == kDrumKitId) {
        // The same bytes hold a kit number in a drum program and a multisample number otherwise,
        // so the accessor is told on each fill which of the two to read.
        if (auto* accessor = dynamic_cast<CAcccessorU16SampleNumWithDKIT*>(out.accessor))
            accessor->SetDrumKitMode(drums);
        if (drums) {
            if (m_drumKitConverter) {
                const ConverterRange range = m_drumKitConverter->GetRange();
                out.type = kParamSelector;
                out.converter = m_drumKitConverter;
                out.minimum = range.minimum;
                out.maximum = range.maximum;
            }
        } else {
            ApplySampleSelector(out);
        }
        // The first zone's switch governs the row in both meanings, so a kit number is disabled
        // too while 0x0300 is 0.
        if (GetValue(0x0300) == 0)
            Disable(out);
        return;
    }
    std::int32_t zoneFirst = 0;
    const int zoneRow = ZoneRow(id, &zoneFirst);
    const bool second = id >= 0x1300 && id <= 0x21FF;
    if (zoneRow >= 0) {
        switch (zoneRow) {
        case 0:
            if (drums)
                Disable(out);
            break;
        case 1:
            if (drums || GetValue(id - 1) == 0)
                Disable(out);
            // Two built-in banks plus the expansion banks, counted from 0: with two expansion
            // banks the maximum is 3, with none it is 1.
            out.maximum = (m_banks ? m_banks->GetCount() : 0) + 1;
            out.converter = m_bankConverter.get();
            break;
        case 2:
            if (!drums)
                ApplySampleSelector(out);
            // Row 2 of the first zone never gets here, since the drum kit branch above has already
            // returned.
            if (drums || GetValue(id - 2) == 0)
                Disable(out);
            break;
        default:
            if (zoneRow == 4 && !drums)
                AdjustStartOffset(out);
            if (zoneRow == 5 && !drums)
                AdjustReverse(out);
            // Rows 3 to 5 follow the zone's switch. The second oscillator needs no drum test here
            // because the last rule disables it in every mode but 1.
            if ((drums && !second) || GetValue(zoneFirst) == 0)
                Disable(out);
            break;
        }
    } else if (id >= 0x0318 && id <= 0x0320) {
        if (drums)
            Disable(out);
    }
    switch (id) {
    // Row 0x0002 divides the voice settings: at 1 it disables 0x0003 and 0x0004, at 0 it disables
    // 0x0005 to 0x000B. 0x0007 also needs a non-zero 0x0006.
    case 0x0003:
    case 0x0004:
        if (GetValue(2) == 1)
            Disable(out);
        break;
    case 0x0005:
    case 0x0006:
    case 0x0008:
    case 0x0009:
    case 0x000A:
    case 0x000B:
        if (GetValue(2) == 0)
            Disable(out);
        break;
    case 0x0007:
        if (GetValue(2) == 0 || GetValue(6) == 0)
            Disable(out);
        break;
    case 0x0014:
    case 0x0015:
        if (m != 1)
            Disable(out);
        break;
    // Waves above 11 disable 0x0203, while waves 2 and 14 disable 0x0204. Wave 14 thus disables
    // both, wave 2 only the second. The 0x04xx, 0x05xx, 0x14xx and 0x15xx rows below follow the
    // same pattern.
    case 0x0203:
        if (GetValue(0x0200) > 11)
            Disable(out);
        break;
    case 0x0204: {
        const std::int32_t wave = GetValue(0x0200);
        if (wave == 2 || wave == 14)
            Disable(out);
        break;
    }
    // 0x0323 and 0x0324 limit each other, as do 0x1323 and 0x1324. The neighbour is read unclamped
    // because its own range is derived from this row.
    case 0x0323:
    case 0x1323:
        out.maximum = GetValueUnclamped(id + 1);
        break;
    case 0x0324:
    case 0x1324:
        out.minimum = GetValueUnclamped(id - 1);
        break;
    case 0x0404:
    case 0x0504:
    case 0x1404:
    case 0x1504:
        if (GetValue(id - 4) > 11)
            Disable(out);
        break;
    case 0x0405:
    case 0x0505:
    case 0x1405:
    case 0x1505: {
        const std::int32_t wave = GetValue(id - 5);
        if (wave == 2 || wave == 14)
            Disable(out);
        break;
    }
    // The value one id up decides here, the one an id down for the 06 rows below: 99 and -99 leave
    // the row enabled, 100 and -100 disable it.
    case 0x0B03:
    case 0x0E03:
    case 0x1203:
    case 0x1B03:
    case 0x1E03:
    case 0x2203: {
        const std::int32_t v = GetValue(id + 1);
        if (v > 99 || v < -99)
            Disable(out);
        break;
    }
    case 0x0B06:
    case 0x0E06:
    case 0x1206:
    case 0x1B06:
    case 0x1E06:
    case 0x2206: {
        const std::int32_t v = GetValue(id - 1);
        if (v > 99 || v < -99)
            Disable(out);
        break;
    }
    case 0x0F00:
        if (drums && GetValue(0x0F05) != 0)
            Disable(out);
        break;
    case 0x0F03:
    case 0x0F04:
    case 0x1F03:
    case 0x1F04:
        // These rows depend on values of the program play section, so without one this rule leaves
        // them alone. Buses 0 and 6 keep them enabled, except in a drum program whose 0x0105 is
        // non-zero.
        if (m_progPlay) {
            const std::int32_t bus = m_progPlay->GetValue(0x0103);
            if ((bus != 0 && bus != 6) || (drums && m_progPlay->GetValue(0x0105) != 0))
                Disable(out);
        }
        break;
    case 0x0F05:
        if (!drums)
            Disable(out);
        break;
    default:
        break;
    }
    if ((id >= 0x0901 && id <= 0x091A) || (id >= 0x1901 && id <= 0x191A)) {
        // Each oscillator has its own routing row: 0x0901 reads 0x0700, 0x1901 reads 0x1700.
        const std::int32_t routing = GetValue(id < 0x1900 ? 0x0700 : 0x1700);
        if (routing == 0 || routing == 3)
            Disable(out);
    }
    // Mixer rows a+1 to a+20 follow the mixer type a.
    for (std::int32_t a : {0x1000, 0x1100, 0x2000, 0x2100}) {
        // For 0x1110, base 0x1000 gives r = 272, which is skipped, and base 0x1100 gives r = 16.
        // That row is hidden unless 0x1100 holds 6, and disabled while 0x110F holds 1.
        const std::int32_t r = id - a;
        if (r < 1 || r > 20)
            continue;
        const std::int32_t t = GetValue(a);
        if (r == 1 && t == 6)
            Hide(out);
        if (r >= 2 && r <= 4 && t > 1)
            Hide(out);
        if ((r == 5 || r == 6) && t != 2)
            Hide(out);
        if ((r == 7 || r == 8) && t != 3)
            Hide(out);
        if ((r == 9 || r == 10) && t != 4)
            Hide(out);
        if (r == 11 && t != 5)
            Hide(out);
        if (((r >= 12 && r <= 15) || r == 17) && t != 6)
            Hide(out);
        if (r == 16 || r == 18) {
            if (GetValue(a + r - 1) == 1)
                Disable(out);
            if (t != 6)
                Hide(out);
        }
        // Rows 15 and 17 each switch between two others: at 0 row 15 disables row 19, at 1 it
        // disables row 16. Row 17 does the same with rows 20 and 18.
        if (r == 19 || r == 20) {
            if (t != 6)
                Hide(out);
            else if (GetValue(a + (r == 19 ? 15 : 17)) == 0)
                Disable(out);
        }
    }
    // Outside mode 1 the second oscillator is disabled whatever the rules above decided; a hidden
    // bit set there remains, because flags are only added.
    if (second && m != 1)
        Disable(out);
}

void CProgEditOSCSectionImpl::OnValueChanged(std::int32_t id, std::int32_t origin) {
    // The new value is announced first, the rows that depend on it afterwards.
    Post(kParamValueChanged, static_cast<std::uint32_t>(id));
    auto notify = [this](std::initializer_list<std::int32_t> ids) {
        for (std::int32_t x : ids)
            NotifyParam(x);
    };
    if (id == 0) {
        const std::int32_t mode = GetValue(0);
        if (auto* play = dynamic_cast<CProgPlaySectionImpl*>(m_progPlay))
            play->NotifyParam(0x0105);
        NotifyParam(0x0F05);
        // Between drums and the other modes the field changes meaning (kit
        // or multisample): a local switch starts it from 0 on both sides.
        if ((mode == 2) != (m_lastMode == 2) && origin != kOriginRemote)
            SetValueEx(kDrumKitId, 0, kWriteAll, kOriginLocal);
        // Stored after the comparison above, which needs the previous mode. A local switch from 1
        // to 2 resets the field, one from 0 to 1 does not.
        m_lastMode = mode;
        if (origin == kOriginRemote) {
            for (const IdRange& range : kRemoteModeRanges) {
                for (std::int32_t x = range.first; x <= range.last; ++x) {
                    if (GetParamIndex(x) >= 0)
                        NotifyParam(x);
                }
            }
        }
        notify({0x0014, 0x0015, 0x1321, 0x1322});
        return;
    }
    std::int32_t zoneFirst = 0;
    const int zoneRow = ZoneRow(id, &zoneFirst);
    if (zoneRow == 0) {
        // The other five rows of the zone are all disabled while this switch is 0.
        notify({id + 1, id + 2, id + 3, id + 4, id + 5});
        return;
    }
    if (zoneRow == 1) {
        notify({id + 1, id + 4, id + 3});
        // The start offset belonged to the multisample of the old bank and goes back to 0 whoever
        // made the change. The multisample number itself is reset only when the change did not
        // come from the instrument.
        SetValueEx(id + 3, 0, kWriteNotify, kOriginLocal);
        if (origin != kOriginRemote)
            SetValueEx(id + 1, 0, kWriteAll, kOriginLocal);
        return;
    }
    if (zoneRow == 2) {
        notify({id + 3, id + 2});
        // Another multisample has another number of offsets, so the start offset begins at 0
        // again. The drum kit row is row 2 of the first zone, so choosing a kit clears 0x0304 as
        // well.
        SetValueEx(id + 2, 0, kWriteNotify, kOriginLocal);
        return;
    }
    // All twenty rows are announced, since the type decides which of them are hidden.
    if (IsMixerType(id)) {
        const std::int32_t a = id;
        notify({a + 1,  a + 2,  a + 3,  a + 4,  a + 6,  a + 5,  a + 7,  a + 8,  a + 9,  a + 10,
                a + 11, a + 15, a + 16, a + 17, a + 18, a + 12, a + 13, a + 14, a + 19, a + 20});
        return;
    }
    for (std::int32_t a : {0x1000, 0x1100, 0x2000, 0x2100}) {
        // Counterpart of the row 15 and 17 rules in AdjustRow: an edit of 0x110F announces 0x1110
        // and 0x1113.
        if (id == a + 15) {
            notify({a + 16, a + 19});
            return;
        }
        if (id == a + 17) {
            notify({a + 18, a + 20});
            return;
        }
    }
    switch (id) {
    case 0x0002:
        notify({0x0006, 0x0007, 0x0005, 0x0009, 0x0008, 0x000A, 0x000B, 0x0004, 0x0003});
        break;
    case 0x0006:
        NotifyParam(0x0007);
        break;
    case 0x0200:
        notify({0x0203, 0x0204});
        break;
    case 0x0400:
    case 0x0500:
    case 0x1400:
    case 0x1500:
        notify({id + 4, id + 5});
        break;
    // The neighbour's limit is this row's value, so its range has to be read again.
    case 0x0323:
    case 0x1323:
        NotifyParam(id + 1);
        break;
    case 0x0324:
    case 0x1324:
        NotifyParam(id - 1);
        break;
    case 0x0700:
    case 0x1700:
        for (std::int32_t low : kRoutingDependents)
            NotifyParam((id == 0x0700 ? 0x0900 : 0x1900) | low);
        break;
    // Matches the limits of 99 in AdjustRow, where 04 governs 03 and 05 governs 06; hence one id
    // down here and one up below.
    case 0x0B04:
    case 0x0E04:
    case 0x1204:
    case 0x1B04:
    case 0x1E04:
    case 0x2204:
        NotifyParam(id - 1);
        break;
    case 0x0B05:
    case 0x0E05:
    case 0x1205:
    case 0x1B05:
    case 0x1E05:
    case 0x2205:
        NotifyParam(id + 1);
        break;
    case 0x0F05:
        NotifyParam(0x0F00);
        break;
    default:
        break;
    }
}

void CProgEditOSCSectionImpl::ApplyRemoteParamChange(std::int32_t id, std::int32_t value,
                                                     std::int32_t flags) {
    ParamInfo row{};
    // Besides unknown, typeless and text rows, this refuses a row that the current values disable,
    // so nothing is stored for it.
    if (!GetParamInfo(id, row) || (row.flags & 3) || row.type == kParamNone ||
        row.type == kParamText)
        return;
    // The instrument numbers the GM kits from 144 on.
    if (id == kDrumKitId && GetValue(0) == 2)
        value = CAcccessorU16SampleNumWithDKIT::DecodeDrumKit(value);
    StoreRaw(row, value);
    // The flags arrive in OnValueChanged as the origin. With kOriginRemote there, the kit and
    // multisample numbers are not reset locally after the instrument has set them.
    OnValueChanged(id, flags);
}

void CProgEditOSCSectionImpl::SendParam(const ParamInfo& row) {
    std::int32_t value = 0;
    // Supplies both the value and the connection; without a connection nothing is sent.
    W35807::IRemoteMIDI* link = ReadForSend(row, value);
    if (!link)
        return;
    // Reverses the decoding in ApplyRemoteParamChange: GM kits begin at 48 internally (see
    // FindDrumKit) but at 144 in a message.
    if (row.id == kDrumKitId && GetValue(0) == 2)
        value = CAcccessorU16SampleNumWithDKIT::EncodeDrumKit(value);
    link->SendParameterChange(static_cast<std::uint8_t>(ModeCode() & 0xFF), row.id, value);
}
