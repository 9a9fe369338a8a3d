#include "remote/EffectSlotCopies.h"

#include <cstring>

#include "model/MemoryImageLock.h"

namespace {

constexpr std::uint32_t kTypeByte = 64;
constexpr std::uint32_t kInsertSlotSize = 76;
constexpr std::uint32_t kMasterSlotSize = 68;
constexpr std::uint32_t kSlotOffsets[kEffectSlotCount] = {24, 100, 176, 252, 328, 404, 472};

// The accepted types of each slot: two ranges, the second empty where
// first > last. Types 121 to 134 are the double-size effects.
struct TypeRanges {
    int first1, last1, first2, last2;
};
constexpr TypeRanges kAccepted[kEffectSlotCount] = {
    {0, 63, 121, 131}, {0, 61, 121, 130}, {0, 61, 121, 130}, {0, 61, 121, 130},
    {0, 61, 1, 0},     {0, 87, 121, 134}, {0, 120, 1, 0},
};

bool ValidSlot(int slot) {
    return slot >= 0 && slot < kEffectSlotCount;
}

} // namespace

std::uint32_t EffectSlotOffset(int slot) {
    return ValidSlot(slot) ? kSlotOffsets[slot] : 0;
}

std::uint32_t EffectSlotSize(int slot) {
    if (!ValidSlot(slot))
        return 0;
    return slot < 5 ? kInsertSlotSize : kMasterSlotSize;
}

bool IsEffectAcceptedBySlot(const std::uint8_t* effect, int slot) {
    if (!effect || !ValidSlot(slot))
        return false;
    int type;
    {
        MemoryImageGuard lock(MemoryImageLock());
        type = effect[kTypeByte];
    }
    const TypeRanges& r = kAccepted[slot];
    return (type >= r.first1 && type <= r.last1) || (type >= r.first2 && type <= r.last2);
}

bool CopyBlockByType(std::uint8_t* sound, const std::uint8_t* effect, int slot) {
    if (!sound || !IsEffectAcceptedBySlot(effect, slot))
        return false;
    MemoryImageGuard lock(MemoryImageLock());
    std::memmove(sound + kSlotOffsets[slot], effect, EffectSlotSize(slot));
    return true;
}
