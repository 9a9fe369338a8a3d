/*
 * Holds the slot layout and accepted types that the effect copies and swaps consult, so a change
 * here affects them all.
 */
#include "remote/EffectSlotTable.h"

namespace RemoteEdit {

// Slots adjoin: 328 + 76 = 404, 404 + 68 = 472, and MFX2 ends at 540. A range of {1, 0} matches no
// type.
const EffectSlot kEffectSlots[kSlotCount] = {
    {24, kInsertSlotSize, {{0, 63}, {121, 131}}},  // IFX1
    {100, kInsertSlotSize, {{0, 61}, {121, 130}}}, // IFX2
    {176, kInsertSlotSize, {{0, 61}, {121, 130}}}, // IFX3
    {252, kInsertSlotSize, {{0, 61}, {121, 130}}}, // IFX4
    {328, kInsertSlotSize, {{0, 61}, {1, 0}}},     // IFX5
    {404, kMasterSlotSize, {{0, 87}, {121, 134}}}, // MFX1
    {472, kMasterSlotSize, {{0, 120}, {1, 0}}},    // MFX2
};

bool SlotAcceptsType(std::int32_t slot, std::int32_t type) {
    if (slot < 0 || slot >= kSlotCount)
        return false;
    for (const TypeRange& r : kEffectSlots[slot].accepted)
        if (type >= r.first && type <= r.last)
            return true;
    return false;
}

} // namespace RemoteEdit
