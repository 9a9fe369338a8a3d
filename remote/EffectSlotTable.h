// The seven effect slots of a program, combination or multi record and the
// effect types each one takes. Types 121 to 134 are the double-size effects,
// which occupy their slot and the next one.
#pragma once

#include <cstdint>

namespace RemoteEdit {

// Slot numbers: 0 to 4 IFX1 to IFX5, 5 MFX1, 6 MFX2.
constexpr std::int32_t kSlotCount = 7;
constexpr std::int32_t kInsertSlotCount = 5;
constexpr std::int32_t kMfx1Slot = 5;
constexpr std::int32_t kMfx2Slot = 6;

// Within a slot: 64 parameter bytes, then the effect type.
constexpr std::uint32_t kEffectParamSize = 64;
constexpr std::uint32_t kEffectTypeByte = 64;
constexpr std::uint32_t kInsertSlotSize = 76; // then the slot's switches and routing
constexpr std::uint32_t kMasterSlotSize = 68;

struct TypeRange {
    std::int32_t first, last; // empty when first > last
};

struct EffectSlot {
    std::uint32_t offset; // in the record
    std::uint32_t size;
    TypeRange accepted[2];
};

extern const EffectSlot kEffectSlots[kSlotCount];

// Whether the slot (0 to 6) takes the type; false for any other slot.
bool SlotAcceptsType(std::int32_t slot, std::int32_t type);

} // namespace RemoteEdit
