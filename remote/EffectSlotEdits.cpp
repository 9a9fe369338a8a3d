/*
 * Copies and swaps effects between slots of sound records, with offsets, sizes and accepted types
 * taken from the slot table. Each edit first checks that the records reach the end of MFX2, so the
 * slot offsets used afterwards need no further bounds checks. The copies go through
 * CopyEffectIntoSlot, while the swaps test both directions and then exchange bytes in place.
 */
#include "remote/EffectSlotEdits.h"

#include <algorithm>
#include <cstring>

#include "model/CFXSectionImpl.h"
#include "remote/EffectSlotTable.h"

namespace RemoteEdit {

namespace {

constexpr int kDoubleSize = 2;

bool ValidSlot(std::int32_t slot) {
    return slot >= 0 && slot < kSlotCount;
}

// Checks nothing: the caller must have validated the slot and the record's size.
std::int32_t SlotType(const std::uint8_t* sound, std::int32_t slot) {
    return sound[kEffectSlots[slot].offset + kEffectTypeByte];
}

} // namespace

bool CopyEffectIntoSlot(ByteSpan target, std::int32_t targetSlot, ConstByteSpan source,
                        std::int32_t sourceSlot) {
    if (!ValidSlot(targetSlot) || !ValidSlot(sourceSlot) || !Holds(target, kEffectSlotsEnd) ||
        !Holds(source, kEffectSlotsEnd))
        return false;
    if (!SlotAcceptsType(targetSlot, SlotType(source.data, sourceSlot)))
        return false;
    // An MFX source is 68 bytes: an insert slot never takes one through the
    // commands, but copy no more than the source slot holds.
    const std::uint32_t size =
        std::min(kEffectSlots[targetSlot].size, kEffectSlots[sourceSlot].size);
    // The type byte, 64, lies within even the shorter 68-byte size, so parameters and type travel
    // together. memmove allows a slot to be copied onto itself.
    std::memmove(target.data + kEffectSlots[targetSlot].offset,
                 source.data + kEffectSlots[sourceSlot].offset, size);
    return true;
}

bool IsInsertSlotCovered(ConstByteSpan sound, std::int32_t slot) {
    // IFX1 has no slot before it and so is never covered.
    if (slot <= 0 || slot >= kInsertSlotCount || !Holds(sound, kEffectSlotsEnd))
        return false;
    return GetEffectSizeClass(SlotType(sound.data, slot - 1)) == kDoubleSize;
}

EditOutcome CopyInsertEffects(ByteSpan target, ConstByteSpan source, std::int32_t sourceIfx,
                              std::int32_t targetIfx) {
    // targetIfx must be in range even when sourceIfx is 0 and the value goes unused.
    if (sourceIfx < 0 || sourceIfx > kInsertSlotCount || targetIfx < 0 ||
        targetIfx >= kInsertSlotCount || !Holds(target, kEffectSlotsEnd) ||
        !Holds(source, kEffectSlotsEnd))
        return EditOutcome::Refused;
    // sourceIfx counts from 1 here, so 3 reads slot 2, which is IFX3.
    if (sourceIfx > 0)
        return CopyEffectIntoSlot(target, targetIfx, source, sourceIfx - 1) ? EditOutcome::Changed
                                                                            : EditOutcome::Refused;
    for (std::int32_t slot = 0; slot < kInsertSlotCount; ++slot)
        CopyEffectIntoSlot(target, slot, source, slot);
    return EditOutcome::Changed;
}

EditOutcome SwapInsertEffects(ByteSpan sound, std::int32_t a, std::int32_t b) {
    if (a < 0 || a >= kInsertSlotCount || b < 0 || b >= kInsertSlotCount || a == b ||
        !Holds(sound, kEffectSlotsEnd))
        return EditOutcome::Refused;
    // A covered slot belongs to the effect before it, so neither side of the swap may be one.
    if (IsInsertSlotCovered(sound, a) || IsInsertSlotCovered(sound, b))
        return EditOutcome::Refused;
    // Types are tested crosswise because the slots accept different ranges. An effect of type 62
    // in IFX1 cannot move to IFX2, which stops at 61, so the whole swap is refused.
    if (!SlotAcceptsType(a, SlotType(sound.data, b)) ||
        !SlotAcceptsType(b, SlotType(sound.data, a)))
        return EditOutcome::Refused;
    std::uint8_t* slotA = sound.data + kEffectSlots[a].offset;
    std::uint8_t* slotB = sound.data + kEffectSlots[b].offset;
    // The whole 76 bytes move, including the switches and routing after the type.
    std::swap_ranges(slotA, slotA + kInsertSlotSize, slotB);
    return EditOutcome::Changed;
}

EditOutcome CopyMasterEffects(ByteSpan target, ConstByteSpan source, std::int32_t sourceEffect,
                              std::int32_t targetMfx) {
    if (sourceEffect < 0 || sourceEffect > 7 || targetMfx < 0 || targetMfx > 1 ||
        !Holds(target, kEffectSlotsEnd) || !Holds(source, kEffectSlotsEnd))
        return EditOutcome::Refused;
    // Subtracting 1 gives the slot number: sourceEffect 7 with targetMfx 0 copies slot 6 into slot
    // 5. A type of 100 there is refused, as MFX1 takes 0 to 87 and 121 to 134.
    if (sourceEffect > 0)
        return CopyEffectIntoSlot(target, kMfx1Slot + targetMfx, source, sourceEffect - 1)
                   ? EditOutcome::Changed
                   : EditOutcome::Refused;
    CopyEffectIntoSlot(target, kMfx1Slot, source, kMfx1Slot);
    CopyEffectIntoSlot(target, kMfx2Slot, source, kMfx2Slot);
    return EditOutcome::Changed;
}

EditOutcome SwapMasterEffects(ByteSpan sound) {
    if (!Holds(sound, kEffectSlotsEnd))
        return EditOutcome::Refused;
    const std::int32_t t1 = SlotType(sound.data, kMfx1Slot);
    const std::int32_t t2 = SlotType(sound.data, kMfx2Slot);
    // Each slot must take the other's single-size effect: MFX2 takes up to
    // 120, MFX1 up to 87.
    if (GetEffectSizeClass(t1) == kDoubleSize || GetEffectSizeClass(t2) == kDoubleSize ||
        !SlotAcceptsType(kMfx2Slot, t1) || !SlotAcceptsType(kMfx1Slot, t2))
        return EditOutcome::Refused;
    std::uint8_t* mfx1 = sound.data + kEffectSlots[kMfx1Slot].offset;
    std::uint8_t* mfx2 = sound.data + kEffectSlots[kMfx2Slot].offset;
    // The extra 1 takes in the type byte after the 64 parameters, so bytes 65 to 67 of both slots
    // stay in place.
    std::swap_ranges(mfx1, mfx1 + kEffectParamSize + 1, mfx2);
    return EditOutcome::Changed;
}

} // namespace RemoteEdit
