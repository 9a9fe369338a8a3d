#include "remote/SoundPartEdits.h"

#include <array>
#include <cstring>

#include "remote/SoundBlockLayout.h"
#include "remote/StepSeqSettingsMaps.h"

namespace RemoteEdit {

namespace {

using namespace SoundBlockLayout;

constexpr std::int32_t kEmptyProgramBank = 5;
constexpr std::int32_t kLastProgramBank = 16;
constexpr std::int32_t kLastCombiBank = 2;
constexpr std::uint8_t kNoTimbreSettings = kStepSeqSourceBit;

// The source record, read whole before anything of the target is written.
struct SourceCopy {
    std::array<std::uint8_t, kProgramSize> bytes;

    explicit SourceCopy(ConstByteSpan source, std::size_t size) {
        std::memcpy(bytes.data(), source.data, size);
    }
    const std::uint8_t* at(std::uint32_t offset) const { return bytes.data() + offset; }
    std::uint8_t operator[](std::uint32_t offset) const { return bytes[offset]; }
};

std::uint16_t Tempo(const std::uint8_t* record) {
    return static_cast<std::uint16_t>(record[kTempoOffset] | record[kTempoOffset + 1] << 8);
}

} // namespace

bool IsSourceBank(SourceKind kind, std::int32_t bank) {
    switch (kind) {
    case SourceKind::Program:
        return bank >= 0 && bank <= kLastProgramBank && bank != kEmptyProgramBank;
    case SourceKind::Combination:
        return bank >= 0 && bank <= kLastCombiBank;
    case SourceKind::Song:
        return bank >= 0;
    }
    return false;
}

std::size_t RecordSize(SourceKind kind) {
    return kind == SourceKind::Program ? kProgramSize : kCombiSize;
}

std::size_t RecordSize(TargetKind kind) {
    return kind == TargetKind::Program ? kProgramSize : kCombiSize;
}

bool IsSeqEntryEmpty(ConstByteSpan entry) {
    return Holds(entry, kSeqEntrySize) && entry.data[kSeqEmptyFlagByte] != 0;
}

EditOutcome CopyArpeggiator(ByteSpan target, TargetKind targetKind, ConstByteSpan source,
                            SourceKind sourceKind, std::int32_t selector,
                            std::int32_t targetIndex) {
    if (targetIndex < 0 || targetIndex > 4 || !Holds(target, RecordSize(targetKind)) ||
        !Holds(source, RecordSize(sourceKind)))
        return EditOutcome::Refused;
    const SourceCopy src(source, RecordSize(sourceKind));
    const std::uint16_t tempo = Tempo(src.at(0));
    std::uint32_t block = kArpOffset;
    bool whole = false;
    if (sourceKind == SourceKind::Program) {
        if (tempo == 0)
            return EditOutcome::Refused;
    } else {
        whole = selector >= 2 || tempo == 0;
        if (selector == 1)
            block = kArpBOffset;
    }
    if (whole) {
        if (targetKind == TargetKind::Program)
            return EditOutcome::Refused;
        std::memcpy(target.data + kArpWholeOffset, src.at(kArpWholeOffset), kArpWholeSize);
        return EditOutcome::Changed;
    }
    if (targetKind == TargetKind::Program) {
        // Bytes 1238 and 1239, between tempo and common, keep their value.
        std::memcpy(target.data + kTempoOffset, src.at(kTempoOffset), 2);
        std::memcpy(target.data + kArpCommonOffset, src.at(kArpCommonOffset), kArpCommonSize);
        std::memcpy(target.data + kArpOffset, src.at(block), kArpSize);
    } else {
        const std::uint32_t to = targetIndex == 0 ? kArpOffset : kArpBOffset;
        std::memcpy(target.data + to, src.at(block), kArpSize);
    }
    return EditOutcome::Changed;
}

EditOutcome CopyDrumTrack(ByteSpan target, ConstByteSpan source) {
    if (!Holds(target, kCombiSize) || !Holds(source, kCombiSize))
        return EditOutcome::Refused;
    std::memmove(target.data + kDrumTrackOffset, source.data + kDrumTrackOffset, kDrumTrackSize);
    return EditOutcome::Changed;
}

EditOutcome CopyDrumTrackProgramSettings(ByteSpan program, ConstByteSpan sourceProgram) {
    if (!Holds(program, kProgramSize) || !Holds(sourceProgram, kProgramSize))
        return EditOutcome::Refused;
    std::memmove(program.data + kDrumTrackProgramSettingsOffset,
                 sourceProgram.data + kDrumTrackProgramSettingsOffset,
                 kDrumTrackProgramSettingsSize);
    return EditOutcome::Changed;
}

SoundRef DrumTrackProgram(ConstByteSpan program) {
    if (!Holds(program, kProgramSize))
        return kNoSoundRef;
    return SoundRef{program.data[kDrumTrackProgramBankByte],
                    program.data[kDrumTrackProgramNumberByte]};
}

bool IsDrumCategoryProgram(ConstByteSpan program) {
    return Holds(program, kProgramSize) &&
           (program.data[kProgramCategoryByte] & 0x1F) == kDrumsCategory;
}

bool RepairDrumTrackProgram(ByteSpan program, const std::uint8_t* namedProgram,
                            std::size_t namedProgramSize, SoundRef firstDrum) {
    if (!Holds(program, kProgramSize) || !namedProgram || namedProgramSize < kProgramSize)
        return false;
    if (IsDrumCategoryProgram(ConstByteSpan(namedProgram, namedProgramSize)))
        return false;
    if (firstDrum.bank >= 16 || firstDrum.number >= 128)
        return false;
    program.data[kDrumTrackProgramBankByte] = firstDrum.bank;
    program.data[kDrumTrackProgramNumberByte] = firstDrum.number;
    return true;
}

StepSeqCopy CopyStepSequencer(ByteSpan target, TargetKind targetKind, ConstByteSpan source,
                              SourceKind sourceKind, bool withProgramSettings) {
    if (!Holds(target, RecordSize(targetKind)) || !Holds(source, RecordSize(sourceKind)))
        return {EditOutcome::Refused, kStepSeqCopied};
    const SourceCopy src(source, RecordSize(sourceKind));
    const bool fromProgram = sourceKind == SourceKind::Program;
    const bool offersTimbre = !fromProgram && (src[kStepSeqSourceByte] & kNoTimbreSettings) == 0;
    std::int32_t report = kStepSeqCopied;

    if (targetKind == TargetKind::Program) {
        std::memcpy(target.data + kStepSeqOffset, src.at(kStepSeqOffset), kStepSeqSize);
        std::uint8_t* settings = target.data + kStepSeqProgramSettingsOffset;
        if (withProgramSettings && fromProgram)
            std::memcpy(settings, src.at(kStepSeqProgramSettingsOffset),
                        kStepSeqProgramSettingsSize);
        else if (offersTimbre)
            ConvertStepSeqTimbreToProgram(settings, kStepSeqProgramSettingsSize,
                                          src.at(kStepSeqTimbreSettingsOffset),
                                          kStepSeqTimbreSettingsSize);
        else if (!fromProgram)
            report = kStepSeqNoSourceTimbre;
        return {EditOutcome::Changed, report};
    }

    if (fromProgram || offersTimbre)
        target.data[kStepSeqSourceByte] &= static_cast<std::uint8_t>(~kNoTimbreSettings);
    std::memcpy(target.data + kStepSeqOffset, src.at(kStepSeqOffset), kStepSeqSize);
    std::uint8_t* settings = target.data + kStepSeqTimbreSettingsOffset;
    if (fromProgram)
        ConvertStepSeqProgramToTimbre(settings, kStepSeqTimbreSettingsSize,
                                      src.at(kStepSeqProgramSettingsOffset),
                                      kStepSeqProgramSettingsSize);
    else if (offersTimbre)
        std::memcpy(settings, src.at(kStepSeqTimbreSettingsOffset), kStepSeqTimbreSettingsSize);
    else
        report = kStepSeqNoSourceTimbre;
    return {EditOutcome::Changed, report};
}

} // namespace RemoteEdit
