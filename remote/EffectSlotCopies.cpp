/*
 * Copies one effect into a slot of a sound record under the memory image lock, using the slot
 * table for offsets, sizes and accepted types. The type test takes and releases the lock itself
 * before the copy takes it.
 */
#include "remote/EffectSlotCopies.h"

#include <cstring>

#include "model/MemoryImageLock.h"
#include "remote/EffectSlotTable.h"

namespace {

// ValidSlot tests against one constant but guards an array sized by the other.
static_assert(kEffectSlotCount == RemoteEdit::kSlotCount, "one slot table");

bool ValidSlot(int slot) {
    return slot >= 0 && slot < kEffectSlotCount;
}

} // namespace

std::uint32_t EffectSlotOffset(int slot) {
    return ValidSlot(slot) ? RemoteEdit::kEffectSlots[slot].offset : 0;
}

std::uint32_t EffectSlotSize(int slot) {
    return ValidSlot(slot) ? RemoteEdit::kEffectSlots[slot].size : 0;
}

bool IsEffectAcceptedBySlot(const std::uint8_t* effect, int slot) {
    if (!effect || !ValidSlot(slot))
        return false;
    int type;
    {
        MemoryImageGuard lock(MemoryImageLock());
        type = effect[RemoteEdit::kEffectTypeByte];
    }
    // One table of accepted types serves the copies here and the edit commands.
    return RemoteEdit::SlotAcceptsType(slot, type);
}

bool CopyBlockByType(std::uint8_t* sound, const std::uint8_t* effect, int slot) {
    if (!sound || !IsEffectAcceptedBySlot(effect, slot))
        return false;
    MemoryImageGuard lock(MemoryImageLock());
    // The target slot sets the length, so an insert slot reads 76 bytes from the effect whatever
    // its type.
    std::memmove(sound + EffectSlotOffset(slot), effect, EffectSlotSize(slot));
    return true;
}
