/*
 * Builds or updates the current combination or song from other stored sounds. Each copy checks its
 * record sizes and arguments before writing to the target, then moves blocks by fixed offsets and
 * adjusts the fields whose meaning differs between record types, such as channels, buses and
 * arpeggiator switches. The combination and program copies go through a local buffer, so that
 * later steps do not depend on bytes already overwritten. Program copies also report the tempo, if
 * they took it.
 */
#include "remote/SoundCopyEdits.h"

#include <array>
#include <cstring>

#include "remote/DrumTrackMaps.h"
#include "remote/EffectSlotEdits.h"
#include "remote/EffectSlotTable.h"
#include "remote/SoundBlockLayout.h"
#include "remote/SoundPartEdits.h"
#include "remote/StepSeqSettingsMaps.h"

namespace RemoteEdit {

namespace {

using namespace SoundBlockLayout;

constexpr std::uint32_t kSongBlockMinSize = kSongBlockChannelByte + 1;

// n must be 0 to 15; callers ensure it by a loop bound or a 4-bit mask.
std::uint8_t* Part(std::uint8_t* record, std::int32_t n) {
    return record + kPartsOffset + kPartSize * static_cast<std::uint32_t>(n);
}

// Bits outside the mask survive: 0xE5 with mask 0x1F and value 3 becomes 0xE3.
void SetLowBits(std::uint8_t& byte, std::uint8_t mask, std::uint8_t value) {
    byte = static_cast<std::uint8_t>((byte & ~mask) | (value & mask));
}

} // namespace

std::int32_t RecordTempo(ConstByteSpan record) {
    if (!Holds(record, kTempoOffset + 2))
        return 0;
    // The low byte comes first: 0xE0, 0x2E gives 0x2EE0 = 12000, which is 120.00 BPM.
    return record.data[kTempoOffset] | record.data[kTempoOffset + 1] << 8;
}

std::int32_t SeqEntryTrack(ConstByteSpan entry) {
    if (!Holds(entry, kSeqEntrySize))
        return -1;
    return entry.data[kSeqTrackByte] & 0x0F;
}

EditOutcome CopyCombinationIntoMulti(ByteSpan multi, ConstByteSpan combination,
                                     ConstByteSpan songBlock, std::int32_t switches) {
    if (!Holds(multi, kMultiSize) || !Holds(combination, kCombiSize) ||
        !Holds(songBlock, kSongBlockMinSize))
        return EditOutcome::Refused;
    // The result is assembled here and written back in one go, because the multi's old name and
    // effects are still needed after the combination is taken, and the two records may share
    // memory.
    std::array<std::uint8_t, kMultiSize> copy;
    std::memcpy(copy.data(), combination.data, kMultiSize);
    std::memcpy(copy.data(), multi.data, kNameSize);
    // The logic is inverted: the buffer already holds the combination's effects, so a clear switch
    // puts the multi's own back.
    if (!(switches & kTakeInsertEffects))
        std::memcpy(copy.data() + kInsertEffectsOffset, multi.data + kInsertEffectsOffset,
                    kInsertEffectsEnd - kInsertEffectsOffset);
    if (!(switches & kTakeMasterEffects))
        std::memcpy(copy.data() + kMasterEffectsOffset, multi.data + kMasterEffectsOffset,
                    kMasterEffectsAreaEnd - kMasterEffectsOffset);
    const std::uint8_t songChannel = songBlock.data[kSongBlockChannelByte] & kPartChannelMask;
    for (std::int32_t n = 0; n < static_cast<std::int32_t>(kPartCount); ++n) {
        std::uint8_t* part = Part(copy.data(), n);
        std::uint8_t& channel = part[kPartChannelByte];
        // Channel byte 0xF0 has 16 in its low five bits, the global channel. With song channel 3
        // it becomes 0xE3, and if bit 7 of the switch byte is set, the next step reduces it to
        // 0x03.
        if ((channel & kPartChannelMask) == kGlobalChannel)
            SetLowBits(channel, kPartChannelMask, songChannel);
        if (part[kPartSwitchByte] & 0x80)
            channel &= kPartChannelMask;
    }
    // The tempo word is the combination's: it came with the copy.
    std::memcpy(multi.data, copy.data(), kMultiSize);
    return EditOutcome::Changed;
}

bool DecodeProgramSource(std::int32_t p1, std::int32_t* bank, std::int32_t* number) {
    // p1 = 0x0205 gives bank 2, program 5. Bits above 15 are ignored. On failure neither output is
    // written, and either pointer may be null.
    const std::int32_t b = (p1 >> 8) & 0xFF;
    if (!IsSourceBank(SourceKind::Program, b))
        return false;
    if (bank)
        *bank = b;
    if (number)
        *number = p1 & 0xFF;
    return true;
}

ProgramIntoSound CopyProgramIntoSound(ByteSpan target, bool multi, ConstByteSpan program,
                                      std::int32_t p1, std::int32_t p2, std::int32_t p3,
                                      std::int32_t p4) {
    ProgramIntoSound result{EditOutcome::Refused, false, 0};
    std::int32_t bank = 0, number = 0;
    if (!DecodeProgramSource(p1, &bank, &number) || !Holds(target, kCombiSize) ||
        !Holds(program, kProgramSize))
        return result;
    // All reads below use this copy, so writing the target cannot change the program data still to
    // be read.
    std::array<std::uint8_t, kProgramSize> src;
    std::memcpy(src.data(), program.data, kProgramSize);
    const ConstByteSpan source(src.data(), src.size());
    std::uint8_t* timbre = Part(target.data, p3 & 0x0F);
    // Both indices may name the same part; the drum track settings are then applied after the
    // program number, bank and bus have been set.
    std::uint8_t* drumTimbre = Part(target.data, (p3 >> 8) & 0x0F);
    // The arpeggiator has no bit in p2. p4 = 0x0100 copies it to A, 0x0101 to B, and 0x0001 copies
    // nothing.
    const bool copyArp = (p4 >> 8) != 0;

    timbre[kPartProgramNumberByte] = static_cast<std::uint8_t>(number);
    timbre[kPartProgramBankByte] = static_cast<std::uint8_t>(bank);

    if (p2 & kPartInsertEffects) {
        CopyInsertEffects(target, source, 0, 0);
        // The timbre's bus list starts one place later than the program's.
        SetLowBits(timbre[kPartBusSelectByte], 0x1F,
                   static_cast<std::uint8_t>((src[kProgramBusSelectByte] & 0x1F) + 1));
    }
    if (p2 & kPartMasterEffects)
        CopyMasterEffects(target, source, 0, 0);
    if (p2 & kPartDrumTrack) {
        std::memcpy(target.data + kDrumTrackOffset, src.data() + kDrumTrackOffset, kDrumTrackSize);
        // Bytes 661 and 662 lie inside the 12-byte block just copied, so they must be set after
        // it. The channel comes from the drum track's timbre in the target, not from the program.
        target.data[kDrumTrackChannelByte] = drumTimbre[kPartChannelByte] & kPartChannelMask;
        if (multi)
            target.data[kDrumTrackMultiByte] = 16;
        ApplyByteMap(kDrumTrackSettingsToTimbre, drumTimbre, kPartSize,
                     src.data() + kDrumTrackProgramSettingsOffset, kDrumTrackProgramSettingsSize);
    }
    if (copyArp) {
        std::memcpy(target.data + kArpCommonOffset, src.data() + kArpCommonOffset, kArpCommonSize);
        if ((p4 & 0xFF) == 0) {
            std::memcpy(target.data + kArpOffset, src.data() + kArpOffset, kArpSize);
            // The timbre is left using one arpeggiator: 0x40 (B) becomes 0x20 (A), and the other
            // bits of the byte stay.
            timbre[kPartArpUseByte] = static_cast<std::uint8_t>(
                (timbre[kPartArpUseByte] | kPartUsesArpA) & ~kPartUsesArpB);
        } else {
            std::memcpy(target.data + kArpBOffset, src.data() + kArpOffset, kArpSize);
            timbre[kPartArpUseByte] = static_cast<std::uint8_t>(
                (timbre[kPartArpUseByte] | kPartUsesArpB) & ~kPartUsesArpA);
        }
    }
    if (p2 & kPartStepSequencer) {
        std::memcpy(target.data + kStepSeqOffset, src.data() + kStepSeqOffset, kStepSeqSize);
        ConvertStepSeqProgramToTimbre(
            target.data + kStepSeqTimbreSettingsOffset, kStepSeqTimbreSettingsSize,
            src.data() + kStepSeqProgramSettingsOffset, kStepSeqProgramSettingsSize);
        // Bit 5 set would mean that the record has no timbre settings, so it is cleared once they
        // are written.
        target.data[kStepSeqSourceByte] &= static_cast<std::uint8_t>(~kStepSeqSourceBit);
    }

    const bool takesTempo =
        (p2 & kPartDrumTrack) || copyArp || (multi && (p2 & kPartStepSequencer));
    if (takesTempo) {
        // The reported tempo is read from the same buffer, so it matches the word stored. If no
        // tempo is taken, result.tempo stays 0 and tempoTaken is false.
        std::memcpy(target.data + kTempoOffset, src.data() + kTempoOffset, 2);
        result.tempoTaken = true;
        result.tempo = RecordTempo(source);
    }
    // This holds even when p2 and p4 select nothing, since the timbre's program number and bank
    // have been written.
    result.outcome = EditOutcome::Changed;
    return result;
}

EditOutcome CopySongIntoCurrent(ByteSpan currentEntry, ByteSpan currentMulti,
                                ConstByteSpan sourceEntry, std::int32_t sourceIndex,
                                std::int32_t currentIndex) {
    // The empty test comes last because it reads the entry, whose size must be confirmed first.
    if (sourceIndex < 0 ||
        sourceIndex >= static_cast<std::int32_t>(MemoryImageLayout::kSeqEntryCount) ||
        sourceIndex == currentIndex || !Holds(currentEntry, kSeqEntrySize) ||
        !Holds(currentMulti, kMultiSize) || !Holds(sourceEntry, kSeqEntrySize) ||
        IsSeqEntryEmpty(sourceEntry))
        return EditOutcome::Refused;
    std::memmove(currentEntry.data, sourceEntry.data, kSeqEntrySize);
    // This must follow the entry copy, as it reads the new entry. The entry's last four bytes
    // (1984 - 1980) have no place in the multi.
    std::memmove(currentMulti.data, currentEntry.data, kMultiSize);
    return EditOutcome::Changed;
}

} // namespace RemoteEdit
