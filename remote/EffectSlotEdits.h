// Copies and swaps of insert effects (IFX) and master effects (MFX) between
// program, combination and multi records. A slot only ever receives an effect
// of a type it takes (EffectSlotTable.h); an insert slot receives the whole
// 76-byte slot, a master slot the first 68 bytes, so nothing beyond the slot
// is written. Source and target may be the same record.
#pragma once

#include <cstdint>

#include "remote/EditTypes.h"

namespace RemoteEdit {

// The bytes a record must hold for the effect edits (the end of MFX2).
constexpr std::size_t kEffectSlotsEnd = 540;

// Copies slot sourceSlot of the source record into slot targetSlot of the
// target record when the target slot takes its type (byte 64); false, writing
// nothing, otherwise or when a record is short.
bool CopyEffectIntoSlot(ByteSpan target, std::int32_t targetSlot, ConstByteSpan source,
                        std::int32_t sourceSlot);

// Whether the insert slot (0 to 4) lies under a double-size effect of the slot
// before it.
bool IsInsertSlotCovered(ConstByteSpan sound, std::int32_t slot);

// Command 16. sourceIfx 1 to 5 copies that IFX of the source into target slot
// targetIfx (0 to 4): refused, with nothing written, when the slot does not
// take its type. sourceIfx 0 copies each of the five IFX into its own slot;
// a slot that refuses keeps its effect and the rest go on (Changed).
EditOutcome CopyInsertEffects(ByteSpan target, ConstByteSpan source, std::int32_t sourceIfx,
                              std::int32_t targetIfx);

// Command 17: IFX a and b (0 to 4, different) change places. Refused when
// either slot lies under a double-size effect or either effect is not taken
// by the other slot.
EditOutcome SwapInsertEffects(ByteSpan sound, std::int32_t a, std::int32_t b);

// Command 18. sourceEffect 1 to 5 (IFX1 to IFX5), 6 (MFX1) or 7 (MFX2) is
// copied into MFX targetMfx + 1 (0 or 1), refused when the slot does not take
// its type; sourceEffect 0 copies MFX1 and MFX2 into MFX1 and MFX2, each when
// its slot takes it (Changed either way). Other numbers are refused.
EditOutcome CopyMasterEffects(ByteSpan target, ConstByteSpan source, std::int32_t sourceEffect,
                              std::int32_t targetMfx);

// Command 19: the parameters and types of MFX1 and MFX2 change places (their
// other bytes stay). Refused when either is a double-size effect, MFX1's type
// is above 120 or MFX2's above 87.
EditOutcome SwapMasterEffects(ByteSpan sound);

} // namespace RemoteEdit
