#include "model/SoundPartHelpers.h"

#include <algorithm>

#include "model/CProgEditSectionImpl.h"
#include "model/ISection.h"
#include "model/MemoryImage.h"
#include "model/MemoryImageLock.h"
#include "remote/IHostProxy.h"

namespace SoundParts {

namespace {

constexpr std::uint32_t kKindByte = 1288;
constexpr std::uint32_t kKitNumberByte = 1382;
constexpr std::uint32_t kKeyBlocks = 24;
constexpr std::uint32_t kKeyBlockSize = 68;
constexpr std::int32_t kDrumKind = 2;

// The highest kit number the program edit section's kit row shows; a stored
// code that decodes above it reads as this kit.
constexpr std::int32_t kLastKitNumber = 56;

// Instrument bank numbers of the program bank positions (there is no bank 5).
std::int32_t BankOfPosition(std::int32_t position) {
    return position < 5 ? position : position + 1;
}

} // namespace

bool ProgramIndexToBank(std::int32_t index, std::int32_t& bank, std::int32_t& number) {
    if (index < 0)
        return false;
    const std::int32_t position = index / 128;
    if (position > 15)
        return false;
    bank = BankOfPosition(position);
    number = index % 128;
    return true;
}

const std::uint8_t* ReferencedProgram(IHostProxy* host, std::int32_t index) {
    std::int32_t bank = 0, number = 0;
    if (!host || !ProgramIndexToBank(index, bank, number))
        return nullptr;
    if (std::uint8_t* image = host->GetMemoryImage()) {
        bool current;
        {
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
    if (!host || ProgramKind(program) != kDrumKind)
        return nullptr;
    const std::int32_t kit = CProgEditSectionImpl::DecodeDrumKitNumber(program);
    return CProgEditSectionImpl::FindDrumKit(host, std::min(kit, kLastKitNumber));
}

std::int32_t DrumKeyBus(const std::uint8_t* kit, std::int32_t key) {
    if (!kit || key < 0 || key > 127)
        return 0;
    MemoryImageGuard lock(MemoryImageLock());
    return kit[kKeyBlocks + kKeyBlockSize * static_cast<std::uint32_t>(key) + 61] & 0x0F;
}

const std::uint8_t* DrumTrackKit(IHostProxy* host, W35807::ISoundSection* owner,
                                 std::int32_t switchId, std::int32_t programId) {
    W35807::ISection* part = nullptr;
    if (!host || !owner || owner->GetValue(switchId) != 0 ||
        !owner->FindSubSection(programId, &part))
        return nullptr;
    const std::int32_t value = part->GetValue(programId);
    std::int32_t bank = 0, number = 0;
    if (!ProgramIndexToBank(value, bank, number))
        return nullptr;
    const std::uint8_t* program = host->GetProgramData(bank, number);
    if (ProgramKind(program) != kDrumKind)
        return nullptr;
    std::int32_t kit;
    {
        MemoryImageGuard lock(MemoryImageLock());
        kit = program[kKitNumberByte] | (program[kKitNumberByte + 1] << 8);
    }
    if (kit < 48)
        return CProgEditSectionImpl::FindDrumKit(host, kit);
    if (kit >= 144 && kit <= 152)
        return CProgEditSectionImpl::FindDrumKit(host, kit - 96);
    return nullptr;
}

void EnsureDrumProgram(IHostProxy* host, W35807::ISoundSection* owner, std::int32_t programId) {
    W35807::ISection* part = nullptr;
    if (!host || !owner || !owner->FindSubSection(programId, &part))
        return;
    std::int32_t bank = 0, number = 0;
    if (!ProgramIndexToBank(part->GetValue(programId), bank, number))
        return;
    const std::int32_t kind = ProgramKind(host->GetProgramData(bank, number));
    if (kind < 0 || kind == kDrumKind)
        return;
    for (std::int32_t position = 0; position < 16; ++position) {
        for (std::int32_t n = 0; n < 128; ++n) {
            if (ProgramKind(host->GetProgramData(BankOfPosition(position), n)) == kDrumKind) {
                part->SetValueEx(programId, position * 128 + n, kWriteNotify, kOriginLocal);
                return;
            }
        }
    }
}

} // namespace SoundParts
