// Copies of one effect into one effect slot of a program, combination or
// multi record, as the copy and swap commands use them. A record holds five
// insert effect slots (IFX1 to IFX5, 76 bytes each at record offsets 24, 100,
// 176, 252 and 328) and two master effect slots (MFX1 at 404 and MFX2 at 472,
// 68 bytes each); the effect type is byte 64 of a slot. An effect record is
// a slot's 76 bytes (an insert slot's layout).
#pragma once

#include <cstdint>

// Slot numbers: 0 to 4 IFX1 to IFX5, 5 MFX1, 6 MFX2.
constexpr int kEffectSlotCount = 7;

// Record offset and size of a slot; 0 for any other slot number.
std::uint32_t EffectSlotOffset(int slot);
std::uint32_t EffectSlotSize(int slot);

// Whether the slot takes the effect's type (byte 64): IFX1 0-63 and 121-131,
// IFX2 to IFX4 0-61 and 121-130, IFX5 0-61, MFX1 0-87 and 121-134, MFX2
// 0-120. False for any other slot number and for a null record.
bool IsEffectAcceptedBySlot(const std::uint8_t* effect, int slot);
// Copies the effect into the slot of the sound record when the slot takes its
// type: 76 bytes into an insert slot, the first 68 into a master slot, so
// nothing beyond the slot is written. False, writing nothing, otherwise.
bool CopyBlockByType(std::uint8_t* sound, const std::uint8_t* effect, int slot);

// The same for each slot.
inline bool CopyEffectToIFX1(std::uint8_t* sound, const std::uint8_t* effect) {
    return CopyBlockByType(sound, effect, 0);
}
inline bool CopyEffectToIFX2(std::uint8_t* sound, const std::uint8_t* effect) {
    return CopyBlockByType(sound, effect, 1);
}
inline bool CopyEffectToIFX3(std::uint8_t* sound, const std::uint8_t* effect) {
    return CopyBlockByType(sound, effect, 2);
}
inline bool CopyEffectToIFX4(std::uint8_t* sound, const std::uint8_t* effect) {
    return CopyBlockByType(sound, effect, 3);
}
inline bool CopyEffectToIFX5(std::uint8_t* sound, const std::uint8_t* effect) {
    return CopyBlockByType(sound, effect, 4);
}
inline bool CopyEffectToMFX1(std::uint8_t* sound, const std::uint8_t* effect) {
    return CopyBlockByType(sound, effect, 5);
}
inline bool CopyEffectToMFX2(std::uint8_t* sound, const std::uint8_t* effect) {
    return CopyBlockByType(sound, effect, 6);
}
