#include "model/EffectTypeMasks.h"

namespace {

struct Mask {
    std::uint8_t allowed[kEffectTypeMaskSize]{};
};

// Types lo1..hi1 and lo2..hi2 allowed (an empty second range when lo2 > hi2).
constexpr Mask Allow(int lo1, int hi1, int lo2 = 1, int hi2 = 0) {
    Mask m{};
    for (int t = lo1; t <= hi1; ++t)
        m.allowed[t] = 1;
    for (int t = lo2; t <= hi2; ++t)
        m.allowed[t] = 1;
    return m;
}

// Insert effect 1 takes the 64 single-size types and most double-size ones;
// inserts 2-4 fewer; insert 5 has no following slot, so no double-size type.
constexpr Mask kIFX1 = Allow(0, 63, 121, 131);
constexpr Mask kIFX2to4 = Allow(0, 61, 121, 130);
constexpr Mask kIFX5 = Allow(0, 61);
constexpr Mask kMFX1 = Allow(0, 87, 121, 134);
constexpr Mask kMFX2 = Allow(0, 120);

struct Row {
    std::int32_t mode;
    std::int32_t id;
    const std::uint8_t* mask;
};

const Row kRows[] = {
    {2, 0x0A00, kIFX1.allowed},    {2, 0x0A01, kIFX2to4.allowed},
    {2, 0x0A02, kIFX2to4.allowed}, {2, 0x0A03, kIFX2to4.allowed},
    {2, 0x0A04, kIFX5.allowed},    {2, 0x1000, kMFX1.allowed},
    {2, 0x1001, kMFX2.allowed},    {2, -1, nullptr},
    {0, 0x1900, kIFX1.allowed},    {0, 0x1901, kIFX2to4.allowed},
    {0, 0x1902, kIFX2to4.allowed}, {0, 0x1903, kIFX2to4.allowed},
    {0, 0x1904, kIFX5.allowed},    {0, 0x1F00, kMFX1.allowed},
    {0, 0x1F01, kMFX2.allowed},    {0, -1, nullptr},
    {4, 0x1800, kIFX1.allowed},    {4, 0x1801, kIFX2to4.allowed},
    {4, 0x1802, kIFX2to4.allowed}, {4, 0x1803, kIFX2to4.allowed},
    {4, 0x1804, kIFX5.allowed},    {4, 0x1E00, kMFX1.allowed},
    {4, 0x1E01, kMFX2.allowed},    {4, -1, nullptr},
};

} // namespace

const std::uint8_t* FindParamBlockMask(std::int32_t mode, std::int32_t id) {
    for (const Row& row : kRows)
        if (row.mask != nullptr && row.mode == mode && row.id == id)
            return row.mask;
    return nullptr;
}
