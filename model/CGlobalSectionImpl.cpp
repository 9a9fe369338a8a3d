/*
 * Presents the global block as parameter rows and passes the settings that others depend on to the
 * host, the MIDI link and neighbouring sections. FillParamInfo starts from the framework's row and
 * then redirects it to the section's own name buffers, resolves it in the current sound's section,
 * or disables it according to other settings. OnValueChanged deals with the consequences of one
 * changed setting, while Refresh hands over clock, bank map and channel together. Init must come
 * first, as it stores the neighbours and binds the block these paths read.
 */
#include "model/CGlobalSectionImpl.h"

#include <cstring>

#include "model/CArpPatSectionImpl.h"
#include "model/CFavoriteSectionImpl.h"
#include "model/CRTCSectionImpl.h"
#include "model/MemoryImage.h"
#include "model/SoundReferences.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace {

// For each proxy, the same setting's id in the section the play mode uses:
// program (modes 2 and 3), combination arpeggiator A and B (modes 0 and 1),
// multi arpeggiator A and B (mode 4).
struct ArpProxyEntry {
    std::int32_t proxy;
    std::int32_t program;
    std::int32_t combiA;
    std::int32_t combiB;
    std::int32_t multiA;
    std::int32_t multiB;
};

// The rows from 0x6210 on have equal A and B columns: these settings exist once for both
// arpeggiators, so the choice of A or B makes no difference there.
const ArpProxyEntry ArpProxyTable[] = {
    {0x6200, 0x700, 0x300, 0x400, 0x200, 0x300}, {0x6201, 0x701, 0x301, 0x401, 0x201, 0x301},
    {0x6202, 0x702, 0x302, 0x402, 0x202, 0x302}, {0x6206, 0x706, 0x306, 0x406, 0x206, 0x306},
    {0x6207, 0x707, 0x307, 0x407, 0x207, 0x307}, {0x6208, 0x708, 0x308, 0x408, 0x208, 0x308},
    {0x6209, 0x709, 0x309, 0x409, 0x209, 0x309}, {0x6210, 0x600, 0x200, 0x200, 0x100, 0x100},
    {0x6211, 0x601, 0x201, 0x201, 0x101, 0x101}, {0x6213, 0x602, 0x202, 0x202, 0x102, 0x102},
    {0x6214, 0x603, 0x203, 0x203, 0x103, 0x103}, {0x6215, 0x604, 0x204, 0x204, 0x104, 0x104},
};

// This byte carries two settings: bits 1 to 3 are the clock source, bit 4 the bank map.
constexpr std::uint32_t kClockByte = 5970;
constexpr std::uint32_t kChannelByte = 5968;

bool InRange(std::int32_t id, std::uint32_t first, std::uint32_t last) {
    // Ids from 0x80000000 up are negative as signed numbers, so bounds and id are compared
    // unsigned.
    const auto u = static_cast<std::uint32_t>(id);
    return u >= first && u <= last;
}

// Settings the instrument owns: always shown disabled.
bool AlwaysReadOnly(std::int32_t id) {
    return InRange(id, 0x80000104u, 0x80000109u) || InRange(id, 0x8000040Du, 0x80000412u) ||
           InRange(id, 0x80000405u, 0x80000406u) || static_cast<std::uint32_t>(id) == 0x80000204u ||
           static_cast<std::uint32_t>(id) == 0x80000400u ||
           static_cast<std::uint32_t>(id) == 0x8000040Bu;
}

} // namespace

CGlobalSectionImpl::CGlobalSectionImpl() {
    // Blanks rather than zeros, so that a name shorter than its 24-byte field is padded when Init
    // copies it in.
    m_programCategoryNames.fill(' ');
    m_combiCategoryNames.fill(' ');
}

std::int32_t CGlobalSectionImpl::ArpProxyTarget(std::int32_t proxyId, std::int32_t playMode,
                                                bool arpB) {
    // Example: proxy 0x6201 leads to 0x701 in mode 2, to 0x401 in mode 0 with arpeggiator B, and
    // to 0x201 in mode 4 with A. The result 0 means "no target", which FillProxy relies on, so no
    // real target may have the id 0.
    for (const ArpProxyEntry& e : ArpProxyTable) {
        if (e.proxy != proxyId)
            continue;
        switch (playMode) {
        case 0:
        case 1:
            return arpB ? e.combiB : e.combiA;
        case 2:
        case 3:
            return e.program;
        case 4:
            return arpB ? e.multiB : e.multiA;
        default:
            return 0;
        }
    }
    return 0;
}

void CGlobalSectionImpl::Init(IHostProxy* host, CRTCSectionImpl* rtc, CArpPatSectionImpl* arpPat,
                              W35807::ISection* progPlay, W35807::ISection* progEdit,
                              W35807::ISection* combi, W35807::ISection* multi,
                              W35807::CFavoriteSectionImpl* favorite, std::uint8_t* globalBlock) {
    m_rtc = rtc;
    m_arpPat = arpPat;
    m_progPlay = progPlay;
    m_progEdit = progEdit;
    m_combi = combi;
    m_multi = multi;
    m_favorite = favorite;
    m_globalBlock = globalBlock;
    // The user patterns follow the global block and the drum kits in the image.
    m_patternConverter.SetList(globalBlock ? globalBlock + MemoryImageLayout::kArpPatternsOffset
                                           : nullptr,
                               CArpPatSectionImpl::kUserCount);
    BindSection(host, &Table(), 0, 6, globalBlock, kBlockSize, DefaultBlock());
    auto* synth = dynamic_cast<W35807::IRemoteSynth*>(host);
    // Fetches the names once; they are not read again by Refresh. Category c occupies the 24 bytes
    // from 24 * c, so category 2 starts at byte 48. A five-letter name leaves 19 blanks behind it,
    // and a longer one than 24 is cut, which keeps it out of the next field.
    for (std::int32_t c = 0; c < kCategoryCount; ++c) {
        // Copied over the blanks without a terminator.
        const std::string program = GetCategoryName(synth, 2, c);
        const std::string combination = GetCategoryName(synth, 0, c);
        std::memcpy(m_programCategoryNames.data() + kCategoryNameLength * c, program.data(),
                    std::min<std::size_t>(program.size(), kCategoryNameLength));
        std::memcpy(m_combiCategoryNames.data() + kCategoryNameLength * c, combination.data(),
                    std::min<std::size_t>(combination.size(), kCategoryNameLength));
    }
}

// Reads the bits lsb to msb of one block byte, both included; an unbound block or an offset past
// its end gives 0. With the byte 0x16, bits 1 to 3 give (0x16 >> 1) & 7 = 3 and bit 4 gives 1.
std::int32_t CGlobalSectionImpl::FieldBits(std::uint32_t offset, int lsb, int msb) {
    const SectionBinding& b = Bound();
    if (!b.buffer || offset >= b.size)
        return 0;
    std::uint8_t byte;
    {
        // The lock covers only the copy of the byte; the callers hand the result to the host or
        // link after it has been released.
        MemoryImageGuard lock(MemoryImageLock());
        byte = b.buffer[offset];
    }
    return (byte >> lsb) & ((1 << (msb - lsb + 1)) - 1);
}

// Fills the row from the section of the sound now playing, so the buffer and range in out are that
// section's own. The mode is asked for on each call, and a row must be fetched again after a mode
// change. Without a host, in an unknown mode, or when the proxy has no target, the result is
// false.
bool CGlobalSectionImpl::FillProxy(ParamInfo& out) {
    const std::int32_t proxy = out.id;
    const std::int32_t playMode = m_host ? m_host->GetPlayMode() : -1;
    W35807::ISection* sound = nullptr;
    switch (playMode) {
    case 0:
    case 1:
        sound = m_combi;
        break;
    case 2:
    case 3:
        sound = m_progPlay;
        break;
    case 4:
        sound = m_multi;
        break;
    default:
        return false;
    }
    // Program modes have a single arpeggiator, so the choice of A or B counts only in modes 0, 1
    // and 4.
    const bool arpB = (playMode == 0 || playMode == 1 || playMode == 4) && m_arpPat &&
                      m_arpPat->GetValue(CArpPatSectionImpl::kArpChoiceId) != 0;
    const std::int32_t target = ArpProxyTarget(proxy, playMode, arpB);
    if (target == 0 || !sound || !sound->GetParamInfo(target, out))
        return false;
    // GetParamInfo has filled out with the target row, id included; callers asked for the proxy
    // and must get its id back.
    out.id = proxy;
    if (proxy == kPatternProxyId) {
        // The pattern number is shown as a list of names, with the limits taken from the converter
        // instead of the target row.
        out.type = kParamSelector;
        out.converter = &m_patternConverter;
        const ConverterRange range = m_patternConverter.GetRange();
        out.minimum = range.minimum;
        out.maximum = range.maximum;
    }
    return true;
}

bool CGlobalSectionImpl::FillParamInfo(std::int32_t index, ParamInfo& out) {
    if (!CSectionImplBaseT::FillParamInfo(index, out))
        return false;
    const std::int32_t id = out.id;
    if (InRange(id, 0x90000000u, 0x9000000Bu)) {
        // Each name row gets its own field: id 0x90000002 points at byte 48.
        out.buffer = m_programCategoryNames.data() +
                     kCategoryNameLength * (id - static_cast<std::int32_t>(0x90000000u));
        return true;
    }
    if (static_cast<std::uint32_t>(id) == 0x88000000u) {
        out.buffer = &m_categorySelector;
        return true;
    }
    if (InRange(id, 0x90000100u, 0x9000010Bu)) {
        out.buffer = m_combiCategoryNames.data() +
                     kCategoryNameLength * (id - static_cast<std::int32_t>(0x90000100u));
        return true;
    }
    // Takes in the ids 0x6200 to 0x62FF; one that is not in the table, such as 0x6203, comes back
    // false through FillProxy.
    if ((id & ~0xFF) == kPatternProxyId)
        return FillProxy(out);

    if (AlwaysReadOnly(id)) {
        out.flags |= kParamReadOnly;
    } else if (static_cast<std::uint32_t>(id) == 0x80000402u) {
        if (m_host && m_host->IsStandalone())
            out.flags |= kParamReadOnly;
    } else if (static_cast<std::uint32_t>(id) == 0x80000404u) {
        // Depends on the setting 0x80000403; OnValueChanged announces this row again when that one
        // changes, and the two places must stay matched.
        if (GetValue(static_cast<std::int32_t>(0x80000403u)) == 0)
            out.flags |= kParamReadOnly2;
    } else if (InRange(id, 0x80000533u, 0x80000534u)) {
        // A bus value of 1 to 5 disables the two rows that go with it. OnValueChanged announces
        // the same pair when the bus changes, as it does for the second group below.
        const std::int32_t bus = GetValue(static_cast<std::int32_t>(0x80000535u));
        if (bus >= 1 && bus <= 5)
            out.flags |= kParamReadOnly | kParamReadOnly2;
    } else if (InRange(id, 0x80000539u, 0x8000053Au)) {
        const std::int32_t bus = GetValue(static_cast<std::int32_t>(0x8000053Bu));
        if (bus >= 1 && bus <= 5)
            out.flags |= kParamReadOnly | kParamReadOnly2;
    } else if (IsOverlayRow(id)) {
        // Hidden, and read-only so that no write reaches the name bytes beneath.
        out.flags |= kParamHidden | kParamReadOnly;
    }
    return true;
}

std::int32_t CGlobalSectionImpl::SetValueEx(std::int32_t id, std::int32_t value,
                                            std::uint32_t flags, std::int32_t origin) {
    // Refused before the framework sees the write, so neither the name bytes nor a transmission
    // can result from it.
    if (IsOverlayRow(id))
        return 0;
    return CSectionImplBaseT::SetValueEx(id, value, flags, origin);
}

std::string CGlobalSectionImpl::SetValueTextEx(std::int32_t id, const char* text,
                                               std::uint32_t flags, std::int32_t origin) {
    if (IsOverlayRow(id))
        return std::string();
    return CSectionImplBaseT::SetValueTextEx(id, text, flags, origin);
}

void CGlobalSectionImpl::HandOverClock() {
    if (m_host)
        m_host->SetStatusByte(static_cast<std::uint8_t>(FieldBits(kClockByte, 1, 3)));
}

void CGlobalSectionImpl::HandOverBankMap() {
    if (m_host)
        m_host->SetGMBankMap(FieldBits(kClockByte, 4, 4));
}

// Reads the values afresh from the block, so new block bytes must be in place before this is
// called.
void CGlobalSectionImpl::Refresh(const ModeChange* change) {
    Post(kSectionChanged, 0);
    if (m_rtc)
        m_rtc->OnModeChanged(change);
    if (m_favorite)
        m_favorite->UpdateCurrentSound(nullptr);
    HandOverClock();
    HandOverBankMap();
    // Read once, so that link and host are given the same channel.
    const std::int32_t channel = FieldBits(kChannelByte, 0, 7);
    if (m_host) {
        if (W35807::IRemoteMIDI* link = m_host->GetRemoteMIDI())
            link->SetGlobalChannel(channel);
        m_host->SetConverterGlobalChannel(channel);
    }
}

void CGlobalSectionImpl::OnValueChanged(std::int32_t id, std::int32_t /*origin*/) {
    Post(kParamValueChanged, static_cast<std::uint32_t>(id));
    switch (static_cast<std::uint32_t>(id)) {
    case 0x6200u:
        // A new pattern number has to reach the pattern section too, whose current pattern depends
        // on it.
        if (m_arpPat)
            m_arpPat->SyncCurrentPattern();
        break;
    case 0x80000200u:
        HandOverBankMap();
        break;
    case 0x80000403u:
        HandOverClock();
        // The row 0x80000404 is enabled or disabled by this setting, so its row information, not
        // its value, is announced as changed.
        Post(kParamInfoChanged, 0x80000404u);
        break;
    case 0x80000535u:
        Post(kParamInfoChanged, 0x80000533u);
        Post(kParamInfoChanged, 0x80000534u);
        break;
    case 0x8000053Bu:
        Post(kParamInfoChanged, 0x80000539u);
        Post(kParamInfoChanged, 0x8000053Au);
        break;
    default:
        break;
    }
}
