/*
 * Presents 48 consecutive kits through one parameter table by redirecting each filled row to the
 * kit held in m_kit. FillParamInfo also shapes the sample rows of a key layer, because their
 * lists, limits and locks depend on the layer's switch, bank and sample fields. Local edits leave
 * through SendParam, while incoming ones enter through ApplyRemoteParamChange, which must move
 * m_kit before it fetches the row. After a value changes, OnValueChanged announces the rows that
 * depend on it and clears fields that no longer fit. Field reads here take the memory image lock,
 * and the kit and key are atomics.
 */
#include "model/CDrumKitSectionImpl.h"

#include "model/CStringConverterEnumExBankSampleName.h"
#include "model/ExpansionBankList.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace {

// Layers start at codes 13, 28, 43 and 58. The last one ends at 69, so it has only the relative
// codes 0 to 11 and lacks the three that follow kLastSetting.
constexpr std::int32_t kFirstLayerCode = 13;
constexpr std::int32_t kLayerSpan = 15;
constexpr std::int32_t kLastCode = 69;
// Layer-relative codes.
constexpr std::int32_t kSwitch = 0;
constexpr std::int32_t kSampleBank = 1;
constexpr std::int32_t kSampleNumber = 2;
constexpr std::int32_t kStartOffset = 3;
constexpr std::int32_t kReverse = 4;
constexpr std::int32_t kLastSetting = 11; // decay; the velocity rows follow on layers 1-3

// One unsigned comparison covers both ends: -1 becomes 4294967295 and yields maximum, not 0.
std::int32_t ClampUnsigned(std::int32_t value, std::int32_t maximum) {
    return static_cast<std::uint32_t>(value) > static_cast<std::uint32_t>(maximum) ? maximum
                                                                                   : value;
}

} // namespace

void CDrumKitSectionImpl::Init(IHostProxy* host, std::uint8_t* firstKit, CGlobalSectionImpl* global,
                               const ExpansionBankList* drumSampleBanks) {
    // No clamped selection can equal 255/255, so the first Select after Init counts as new.
    m_lastSent = GlobalArraySelection{255, 255};
    m_kit = 0;
    m_key = 0;
    m_global = global;
    // A host that is no IRemoteSynth leaves m_kitNames null, and the kit selector row then keeps
    // the converter and range of its table row.
    auto* synth = dynamic_cast<W35807::IRemoteSynth*>(host);
    m_kitNames = synth ? synth->GetDrumKitNameConverter() : nullptr;
    // The bound buffer stays at the first kit for good; CurrentKit adds the offset of the selected
    // one.
    BindSectionLazily(host, &Table, 0, 6, firstKit, kKitSize, DefaultRecord());
    m_bank = CBankImpl();
    // The bank spans all kits: 48 x 8728 = 418944 bytes.
    m_bank.Init("Drumkits", kKitCount, firstKit, kKitCount * static_cast<std::int32_t>(kKitSize));
    m_mono.SetList(true);
    m_stereo.SetList(true);
    m_drumSampleBanks = drumSampleBanks;
    m_bankListConverter.SetSource(drumSampleBanks);
}

// Kit 2 starts 17456 bytes after the first. The address is worked out on each call, so a pointer
// kept across a kit change still addresses the old kit.
std::uint8_t* CDrumKitSectionImpl::CurrentKit() const {
    std::uint8_t* const first = Buffer();
    return first ? first + kKitSize * static_cast<std::uint32_t>(m_kit.load()) : nullptr;
}

// Reads the field through the bound table and not through FillParamInfo, which would call
// FillLayerRow and land here again without end for the bank row. Key 60, code 14 looks up id
// 0x3C0E. An id without a row, or a row without an integer accessor, reads as 0. The lock is taken
// here.
std::int32_t CDrumKitSectionImpl::KeyField(std::int32_t key, std::int32_t code) {
    const ParamTable* table = BoundTable();
    const std::int32_t index = table ? table->FindIndex(0x100 * key + code) : -1;
    if (index < 0)
        return 0;
    const ParamInfo& row = table->rows[static_cast<std::size_t>(index)];
    auto* accessor = dynamic_cast<IAccessorI*>(row.accessor);
    if (!accessor)
        return 0;
    MemoryImageGuard lock(MemoryImageLock());
    return accessor->Get(CurrentKit(), row.offset);
}

// Banks 2 and 3 are entries 0 and 1 of the expansion list. Null means no list is known, and
// FillLayerRow then leaves the row's converter as it was.
IStringConverter* CDrumKitSectionImpl::SampleConverter(std::int32_t bank) {
    switch (bank) {
    case 0:
        return &m_mono;
    case 1:
        return &m_stereo;
    case 2:
    case 3: {
        const ExpansionBank* expansion =
            m_drumSampleBanks ? m_drumSampleBanks->GetBank(bank - 2) : nullptr;
        return expansion ? expansion->GetConverter() : nullptr;
    }
    default:
        return nullptr;
    }
}

// Narrows one row to what the layer currently holds; first is the layer's first code and rel the
// row's distance from it. It only changes the row description and never writes to the kit.
void CDrumKitSectionImpl::FillLayerRow(std::int32_t key, std::int32_t first, std::int32_t rel,
                                       ParamInfo& out) {
    const std::int32_t bank =
        rel >= kSampleBank && rel <= kReverse ? KeyField(key, first + kSampleBank) : 0;
    const std::int32_t sample =
        rel >= kStartOffset && rel <= kReverse ? KeyField(key, first + kSampleNumber) : 0;
    const ExpansionBank* expansion = (bank == 2 || bank == 3) && m_drumSampleBanks
                                         ? m_drumSampleBanks->GetBank(bank - 2)
                                         : nullptr;
    // Stays null for ROM banks and for an expansion bank or sample that can't be found; the cases
    // below treat a missing expansion item as having no start offsets and a locked reverse.
    const ExpansionItem* item = expansion ? expansion->GetItem(sample) : nullptr;
    switch (rel) {
    case kSampleBank:
        // Codes 0 and 1 are the ROM banks, so a count of 2 gives a maximum of 3.
        out.maximum = (m_drumSampleBanks ? m_drumSampleBanks->GetCount() : 0) + 1;
        out.converter = &m_bankListConverter;
        break;
    case kSampleNumber: {
        out.type = kParamSelector;
        if (IStringConverter* converter = SampleConverter(bank))
            out.converter = converter;
        if (out.converter) {
            const ConverterRange range = out.converter->GetRange();
            out.minimum = range.minimum;
            out.maximum = range.maximum;
        }
        // A list whose range comes out inverted has nothing to choose, so the row is pinned to its
        // minimum and locked.
        if (out.maximum < out.minimum) {
            out.flags |= kParamReadOnly | kParamReadOnly2;
            out.maximum = out.minimum;
        }
        break;
    }
    case kStartOffset: {
        std::int32_t count = 0;
        bool known = true;
        switch (bank) {
        case 0:
            count = m_mono.GetItemValue(sample);
            break;
        case 1:
            count = m_stereo.GetItemValue(sample);
            break;
        case 2:
        case 3:
            count = item ? item->GetValue1() : 0;
            break;
        default:
            known = false;
            break;
        }
        // Any bank outside 0 to 3 ends up here: the limit becomes 1 and this case adds no lock.
        if (!known) {
            out.maximum = 1;
        } else if (count != 0) {
            out.maximum = count;
        } else {
            // No start offsets: the row is read-only and reads as 0. The field
            // itself is cleared when the sample changes, never by a row fill.
            out.flags |= kParamReadOnly | kParamReadOnly2;
            out.maximum = 0;
        }
        break;
    }
    case kReverse: {
        bool locked = false;
        switch (bank) {
        case 0:
            locked = m_mono.GetItemFlag(sample);
            break;
        case 1:
            locked = m_stereo.GetItemFlag(sample) != 0;
            break;
        case 2:
        case 3:
            locked = !item || item->GetValue2() != 0;
            break;
        default:
            break;
        }
        if (locked)
            out.flags |= kParamReadOnly | kParamReadOnly2;
        break;
    }
    default:
        break;
    }
    // A layer that is switched off locks its settings 1 to 11. The switch itself is left out so
    // that the layer can be turned on again, and the velocity rows are left out too.
    if (rel >= kSampleBank && rel <= kLastSetting && KeyField(key, first + kSwitch) == 0)
        out.flags |= kParamReadOnly | kParamReadOnly2;
}

bool CDrumKitSectionImpl::FillParamInfo(std::int32_t index, ParamInfo& out) {
    if (!CSectionImplBaseT::FillParamInfo(index, out))
        return false;
    // Selector rows are backed by a member byte, not by kit data, so they must return before the
    // buffer is pointed at the current kit.
    if (out.flags & kParamDrumKitList) {
        if ((out.id & 0xFF) == 0) {
            out.type = kParamSelector;
            out.buffer = &m_kitSelector;
            if (m_kitNames) {
                out.converter = m_kitNames;
                const ConverterRange range = m_kitNames->GetRange();
                out.minimum = range.minimum;
                out.maximum = range.maximum;
            }
        } else {
            out.buffer = &m_keySelector;
        }
        return true;
    }
    out.buffer = CurrentKit();
    // A negative id has no key or code: shifting and masking -1 would give key -1 and code 255.
    if (out.id < 0)
        return true; // the kit name
    const std::int32_t key = out.id >> 8;
    const std::int32_t code = out.id & 0xFF;
    if (code >= kFirstLayerCode && code <= kLastCode) {
        // Code 45 gives layer (45 - 13) / 15 = 2, first = 43 and a relative code of 2, the sample
        // number.
        const std::int32_t layer = (code - kFirstLayerCode) / kLayerSpan;
        const std::int32_t first = kFirstLayerCode + kLayerSpan * layer;
        FillLayerRow(key, first, code - first, out);
    }
    return true;
}

void CDrumKitSectionImpl::SendParam(const ParamInfo& row) {
    if (!m_host || row.id < 0)
        return;
    const std::int32_t code = row.id & 0x7F;
    if (code == 0)
        return; // the kit selector is the page's own
    auto* accessor = dynamic_cast<IAccessorI*>(row.accessor);
    W35807::IRemoteMIDI* link = m_host->GetRemoteMIDI();
    if (!accessor || !link)
        return;
    std::int32_t value;
    {
        // The lock covers just the read and is released before the message goes out.
        MemoryImageGuard lock(MemoryImageLock());
        value = accessor->Get(row.buffer, row.offset);
    }
    value = EncodeBus(row.flags, value);
    link->SendDrumKitParameterChange(m_kit, row.id >> 8, code, value);
}

// Announces the changed value, then handles the rows of the same layer that depend on it. Ids
// below 0 and codes outside the layers have no dependents and stop early.
void CDrumKitSectionImpl::OnValueChanged(std::int32_t id, std::int32_t origin) {
    Post(kParamValueChanged, static_cast<std::uint32_t>(id));
    if (id < 0)
        return;
    const std::int32_t key = id >> 8;
    const std::int32_t code = id & 0xFF;
    if (code < kFirstLayerCode || code > kLastCode)
        return;
    const std::int32_t first =
        kFirstLayerCode + kLayerSpan * ((code - kFirstLayerCode) / kLayerSpan);
    const std::int32_t base = 0x100 * key;
    auto info = [&](std::int32_t c) {
        Post(kParamInfoChanged, static_cast<std::uint32_t>(base + c));
    };
    // The start offset is cleared even while it is read-only (a sample without
    // start offsets), so the field never keeps a stale offset.
    const std::uint32_t clearOffset = kWriteNotify | kWriteReadOnly;
    switch (code - first) {
    case kSwitch: {
        // For the last layer 58 + 14 = 72 would run past its rows, so the loop stops at 69.
        const std::int32_t last = std::min(first + 14, kLastCode);
        for (std::int32_t c = first + 1; c <= last; ++c)
            info(c);
        break;
    }
    case kSampleBank:
        info(first + kSampleNumber);
        info(first + kStartOffset);
        info(first + kReverse);
        SetValueEx(base + first + kStartOffset, 0, clearOffset, origin);
        // A sample number only has meaning within its bank's list, so a local bank change starts
        // again at sample 0. For a remote change the number is left as stored.
        if (origin != kOriginRemote)
            SetValueEx(base + first + kSampleNumber, 0, kWriteAll, origin);
        break;
    case kSampleNumber:
        info(first + kStartOffset);
        SetValueEx(base + first + kStartOffset, 0, clearOffset, origin);
        info(first + kReverse);
        break;
    default:
        break;
    }
}

GlobalArraySelection* CDrumKitSectionImpl::Select(GlobalArraySelection* out, std::int32_t kit,
                                                  std::int32_t key) {
    const std::int32_t nextKit = ClampUnsigned(kit, kKitCount - 1);
    const std::int32_t nextKey = ClampUnsigned(key, 127);
    // Both are stored before the post below, so a listener that fetches rows in response gets the
    // new kit. That post goes out even if the pair is unchanged.
    m_kit = nextKit;
    m_key = nextKey;
    if (nextKit != m_lastSent.index || nextKey != m_lastSent.sub) {
        if (W35807::IRemoteMIDI* link = m_host ? m_host->GetRemoteMIDI() : nullptr)
            link->SendDrumKitParameterChange(nextKit, nextKey, 1, nextKey);
        m_lastSent = GlobalArraySelection{nextKit, nextKey};
    }
    Post(kSectionChanged, 0);
    if (out)
        *out = GlobalArraySelection{nextKit, nextKey};
    return out;
}

// Choosing a kit this way also returns to key 0. The result is the clamped index, so asking for 60
// returns 47.
std::int32_t CDrumKitSectionImpl::SelectIndex(std::int32_t kit) {
    GlobalArraySelection selection{};
    Select(&selection, kit, 0);
    return selection.index;
}

void CDrumKitSectionImpl::ApplyRemoteParamChange(std::int32_t id, std::int32_t kit,
                                                 std::int32_t value, std::int32_t origin) {
    if (kit < 0 || kit >= kKitCount)
        return; // would address outside the kit area
    // The kit has to move before GetParamInfo, because the row's buffer is taken from m_kit when
    // it is filled.
    const bool changed = kit != m_kit;
    if (changed)
        m_kit = kit;
    ParamInfo row{};
    if (!GetParamInfo(id, row))
        return;
    if (IsReadOnly(row) || row.type == kParamNone || row.type == kParamText)
        return;
    if (!StoreRaw(row, DecodeBus(row.flags, value)))
        return;
    // Within the same kit the dependent rows are handled one by one; after a kit change all kit
    // rows address other data, so one section-wide post is used.
    if (!changed)
        OnValueChanged(id, origin);
    else
        Post(kSectionChanged, 0);
}
