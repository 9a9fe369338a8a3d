/*
 * Resolves a part's flat program index to its program record, and from there to the drum kit and
 * its bus bytes. The path runs from ReferencedProgram through KitOfDrumProgram to DrumKeyBus or
 * KitUsesBus, and each step accepts null from the one before. The current program is returned as a
 * pointer into the memory image itself, so its bytes have to be read under the lock.
 */
#include "model/SoundPartHelpers.h"

#include <algorithm>

#include "model/CProgEditSectionImpl.h"
#include "model/MemoryImage.h"
#include "model/MemoryImageLock.h"
#include "model/SoundReferences.h"
#include "model/remoteapi/IHostProxy.h"

namespace SoundParts {

namespace {

constexpr std::uint32_t kKindByte = 1288;
constexpr std::uint32_t kKeyBlocks = 24;
constexpr std::uint32_t kKeyBlockSize = 68;
constexpr std::int32_t kDrumKind = 2;

// The highest kit number the program edit section's kit row shows; a stored
// code that decodes above it reads as this kit.
constexpr std::int32_t kLastKitNumber = 56;

} // namespace

const std::uint8_t* ReferencedProgram(IHostProxy* host, std::int32_t index) {
    std::int32_t bank = 0, number = 0;
    if (!host || !IndexToBankAndNumber(index, &bank, &number, 2))
        return nullptr;
    if (std::uint8_t* image = host->GetMemoryImage()) {
        bool current;
        {
            // Both reference bytes are compared under one lock, so an old bank cannot be paired
            // with a new number.
            MemoryImageGuard lock(MemoryImageLock());
            current = image[MemoryImageLayout::kCurrentProgramRefOffset] == bank &&
                      image[MemoryImageLayout::kCurrentProgramRefOffset + 1] == number;
        }
        if (current)
            return image + MemoryImageLayout::kCurrentProgramOffset;
    }
    return host->GetProgramData(bank, number);
}

std::int32_t ProgramKind(const std::uint8_t* program) {
    if (!program)
        return -1;
    MemoryImageGuard lock(MemoryImageLock());
    return program[kKindByte] & 7;
}

const std::uint8_t* KitOfDrumProgram(IHostProxy* host, const std::uint8_t* program) {
    // ProgramKind gives -1 for a null program, so this test covers that case too.
    if (!host || ProgramKind(program) != kDrumKind)
        return nullptr;
    const std::int32_t kit = CProgEditSectionImpl::DecodeDrumKitNumber(program);
    // Caps the kit before the lookup: a decoded 60 finds kit 56.
    return CProgEditSectionImpl::FindDrumKit(host, std::min(kit, kLastKitNumber));
}

std::int32_t DrumKeyBus(const std::uint8_t* kit, std::int32_t key) {
    if (!kit || key < 0 || key > 127)
        return 0;
    MemoryImageGuard lock(MemoryImageLock());
    // Key 1 reads byte 24 + 68 + 61 = 153, and the upper four bits are dropped.
    return kit[kKeyBlocks + kKeyBlockSize * static_cast<std::uint32_t>(key) + 61] & 0x0F;
}

bool KitUsesBus(const std::uint8_t* kit, std::int32_t bus) {
    if (!kit)
        return false;
    // Held over the whole scan so that the keys are read from one state of the kit. DrumKeyBus
    // takes the same lock again, so the lock must allow re-entry by its own thread.
    MemoryImageGuard lock(MemoryImageLock());
    for (std::int32_t key = 0; key < 128; ++key)
        if (DrumKeyBus(kit, key) == bus)
            return true;
    return false;
}

} // namespace SoundParts
