#include "CFXSectionImpl.h"

#include <algorithm>
#include <cstring>

#include "fxtables/EffectParamTables.h"
#include "fxtables/PackedEffectTables.h"

const char* const GraphicEQBandLabels[12][7] = {
    {"80Hz", "220Hz", "500Hz", "1kHz", "2.5kHz", "6.3kHz", "16kHz"},
    {"120Hz", "320Hz", "630Hz", "1.2kHz", "3.2kHz", "8kHz", "18kHz"},
    {"63Hz", "180Hz", "550Hz", "1.2kHz", "3.2kHz", "7.5kHz", "18kHz"},
    {"80Hz", "120Hz", "420Hz", "1.5kHz", "3kHz", "6.5kHz", "10kHz"},
    {"160Hz", "320Hz", "750Hz", "1.5kHz", "3kHz", "6kHz", "12kHz"},
    {"120Hz", "250Hz", "500Hz", "1kHz", "2kHz", "4kHz", "8kHz"},
    {"80Hz", "120Hz", "160Hz", "250Hz", "320Hz", "500Hz", "630Hz"},
    {"63Hz", "120Hz", "250Hz", "500Hz", "1kHz", "2kHz", "4kHz"},
    {"800Hz", "1kHz", "1.2kHz", "1.6kHz", "2.5kHz", "3.2kHz", "4kHz"},
    {"320Hz", "500Hz", "800Hz", "1.2kHz", "2kHz", "3.2kHz", "5kHz"},
    {"5kHz", "6.3kHz", "8kHz", "10kHz", "12.5kHz", "16kHz", "18kHz"},
    {"1kHz", "2kHz", "4kHz", "6.3kHz", "8kHz", "12.5kHz", "16kHz"},
};

const std::int8_t TempoNoteDivisors[10] = {32, 24, 16, 12, 8, 6, 4, 3, 2, 1};

namespace {

constexpr std::int32_t kGraphicEQ = 8;
constexpr std::int32_t kAutoReverse = 97;
constexpr std::int32_t kReverseTime = 8;  // Auto Reverse's time; range follows Rec Mode (parameter 0)
constexpr std::int32_t kReverseTimeMax = 139;
constexpr std::int32_t kReverseTimeMaxMulti = 114;

// The BPM rows hold 3999 for "MIDI": the mode's tempo. Real tempos start at 4000.
constexpr std::int32_t kFirstRealTempo = 4000;
// Milliseconds of a whole-note count at one hundredth of a beat per minute: a
// quarter note lasts 24000000 / (tempo x 4) ms.
constexpr std::int64_t kWholeNoteMsAtUnitTempo = 24000000;
// The delay lines run at 48 kHz: samples per millisecond.
constexpr std::int64_t kSamplesPerMs = 48;

// One delay of a tempo-synchronised effect: its base-note and times
// parameters, its adjust parameter in 0.01 % (-1: none) and the indicator it
// sets (-1: only the type's common indicator).
struct DelayTap {
    std::int32_t note;
    std::int32_t times;
    std::int32_t adjust;
    std::int32_t result;
};

struct DelayCheck {
    std::int32_t type;
    std::int32_t bpm;
    DelayTap taps[3];
    int tapCount;
    std::int32_t anyResult;  // set when any tap is over; -1: none
    std::int64_t limit;      // the longest delay line, in samples
    // Parameters whose change makes the indicators stale.
    std::int32_t triggers[7];
    int triggerCount;
};

const DelayCheck kDelayChecks[] = {
    {99, 0, {{2, 3, -1, -1}, {5, 6, -1, -1}, {8, 9, -1, -1}}, 3, 11, 0x3FFFF, {0, 2, 3, 5, 6, 8, 9}, 7},
    {100, 0, {{2, 3, 4, 5}, {6, 7, 8, 9}}, 2, -1, 0x1FFFF, {0, 2, 3, 4, 6, 7, 8}, 7},
    {101, 17, {{18, 20, -1, 0}, {19, 21, -1, 1}}, 2, -1, 0x1FFFF, {17, 18, 19, 20, 21}, 5},
    {102, 26, {{27, 29, -1, 12}, {28, 30, -1, 13}}, 2, -1, 0x1DE3F, {26, 27, 28, 29, 30}, 5},
    {103, 23, {{24, 26, -1, 0}, {25, 27, -1, 1}}, 2, -1, 0x1FFFF, {23, 24, 25, 26, 27}, 5},
    {104, 1, {{2, 3, -1, 30}}, 1, -1, 0x3FE1F, {1, 2, 3}, 3},
};

const DelayCheck* FindDelayCheck(std::int32_t type) {
    for (const DelayCheck& check : kDelayChecks)
        if (check.type == type) return &check;
    return nullptr;
}

bool IsIndicator(const DelayCheck& check, std::int32_t p) {
    if (p == check.anyResult) return true;
    for (int i = 0; i < check.tapCount; ++i)
        if (check.taps[i].result == p) return true;
    return false;
}

bool IsTrigger(const DelayCheck& check, std::int32_t p) {
    return std::find(check.triggers, check.triggers + check.triggerCount, p) != check.triggers + check.triggerCount;
}

}  // namespace

int GetEffectSizeClass(std::int32_t type) {
    if (type < 0) return 0;
    if (type <= 120) return 1;
    if (type <= CFXSectionImpl::kMaxEffectType) return 2;
    return 0;
}

std::int32_t CFXSectionImpl::ClampType(std::int32_t type) {
    // Compared unsigned, so a negative number is "too big" as well.
    return static_cast<std::uint32_t>(type) > static_cast<std::uint32_t>(kMaxEffectType) ? kMaxEffectType : type;
}

void CFXSectionImpl::BindType(std::int32_t type) {
    // Type, table and default block are published as one record: a reader on
    // another thread sees all three of one type.
    SectionBinding b = Bound();
    b.table = TableFor(EffectParamTable(type));
    b.defaultBlock = EffectDefaultBlock(type);
    b.kind = type;
    Publish(b);
}

void CFXSectionImpl::Init(IHostProxy* host, std::int32_t effectType, std::int32_t modeCode, std::int32_t idBase,
                          std::uint8_t* block) {
    const std::int32_t type = ClampType(effectType);
    BindSection(host, EffectParamTable(type), idBase, modeCode, block, kBlockSize,
                EffectDefaultBlock(type), type);
}

void CFXSectionImpl::SetEffectType(std::int32_t type) { BindType(ClampType(type)); }

void CFXSectionImpl::ApplyType(std::int32_t type) {
    const std::int32_t bound = ClampType(type);
    if (std::uint8_t* const block = Buffer()) {
        MemoryImageGuard lock(MemoryImageLock());
        std::memcpy(block, EffectDefaultBlock(bound), kBlockSize);
    }
    BindType(bound);
}

void CFXSectionImpl::ChangeEffectType(std::int32_t type) {
    ChangeEffectTypeFrom([type] { return type; });
}

void CFXSectionImpl::ChangeEffectTypeFrom(const std::function<std::int32_t()>& readType) {
    {
        std::lock_guard<std::mutex> lock(m_typeChangeLock);
        ApplyType(readType());
    }
    Refresh(nullptr);
}

void CFXSectionImpl::Refresh(const ModeChange* /*change*/) {
    Post(kSectionChanged, 0);
    const std::int32_t type = GetEffectType();
    if (type == 99 || type == 100) CheckDelayTimeLimits();
}

void CFXSectionImpl::NotifyParam(std::int32_t id) { Post(kParamInfoChanged, static_cast<std::uint32_t>(id)); }

void CFXSectionImpl::OnValueChanged(std::int32_t id, std::int32_t /*origin*/) {
    Post(kParamValueChanged, static_cast<std::uint32_t>(id));
    const std::int32_t p = id & 0xFF;
    const std::int32_t type = GetEffectType();
    if (type == kGraphicEQ) {
        if (p == 0) Refresh(nullptr);  // the EQ type renames the bands
    } else if (type == kAutoReverse) {
        if (p == 0)
            NotifyParam(IdBase() + kReverseTime); // Rec Mode changes Reverse Time's range
    } else if (const DelayCheck* check = FindDelayCheck(type)) {
        // The indicators are no triggers, so their own writes end here.
        if (IsTrigger(*check, p)) CheckDelayTimeLimits();
    }
}

bool CFXSectionImpl::AdjustParamInfo(std::int32_t index, ParamInfo& out) {
    // The row and the type it is adjusted for come from one binding.
    const SectionBinding& b = Bound();
    if (!FillParamInfoFrom(b, index, out))
        return false;
    if (out.id == -1) return true;
    const std::int32_t p = out.id & 0xFF;
    const std::int32_t type = b.kind;
    const std::int32_t idBase = b.idBase;
    if (type == kGraphicEQ) {
        if (p >= 2 && p <= 8) {
            const std::int32_t eqType = std::clamp(GetValue(idBase + 0), 0, 11);
            out.label = GraphicEQBandLabels[eqType][std::clamp(p - 2, 0, 6)];
        }
    } else if (type == kAutoReverse) {
        if (p == kReverseTime)
            out.maximum = GetValue(idBase + 0) == 1 ? kReverseTimeMaxMulti : kReverseTimeMax;
    } else if (const DelayCheck* check = FindDelayCheck(type)) {
        if (IsIndicator(*check, p)) out.flags |= kParamReadOnly;
    }
    return true;
}

void CFXSectionImpl::CheckDelayTimeLimits() {
    const SectionBinding& b = Bound();
    const DelayCheck* check = FindDelayCheck(b.kind);
    if (!check) return;
    const std::int32_t idBase = b.idBase;
    std::int32_t tempo = GetValue(idBase + check->bpm);
    if (tempo < kFirstRealTempo) tempo = m_host ? m_host->GetTempo() : 0;
    // A host without a tempo gives no delay to reckon; dividing by it would fault.
    if (tempo <= 0) return;

    bool anyOver = false;
    for (int i = 0; i < check->tapCount; ++i) {
        const DelayTap& tap = check->taps[i];
        const std::int32_t note = std::clamp(GetValue(idBase + tap.note), 0, 9);
        const std::int64_t times = GetValue(idBase + tap.times);
        // 64-bit: times x 24000000 and the adjusted sample count overflow 32 bits.
        const std::int64_t ms = times * kWholeNoteMsAtUnitTempo / (static_cast<std::int64_t>(tempo) * TempoNoteDivisors[note]);
        std::int64_t samples = ms * kSamplesPerMs;
        if (tap.adjust >= 0)
            samples += ms * GetValue(idBase + tap.adjust) * kSamplesPerMs / 10000;
        const bool over = samples > check->limit;
        anyOver = anyOver || over;
        if (tap.result >= 0)
            SetValueEx(idBase + tap.result, over ? 1 : 0, kWriteReadOnly | kWriteNotify,
                       kOriginLocal);
    }
    if (check->anyResult >= 0)
        SetValueEx(idBase + check->anyResult, anyOver ? 1 : 0, kWriteReadOnly | kWriteNotify,
                   kOriginLocal);
}
