/*
 * Edits parts of a program in place by moving fixed-size blocks between known offsets. The copies
 * check the indices and both record sizes, look up the two blocks, then move the bytes directly if
 * their layouts match or convert them through a byte map if they differ. The swaps exchange two
 * equal blocks inside one record. No state is kept between calls; the outcome tells the caller
 * whether the edit was accepted.
 */
#include "remote/ProgramPartEdits.h"

#include <algorithm>
#include <cstring>

#include "remote/EnvelopeMaps.h"
#include "remote/LfoMaps.h"
#include "remote/SoundBlockLayout.h"

namespace RemoteEdit {

namespace {

using namespace SoundBlockLayout;

constexpr std::int32_t kEmptyProgramBank = 5;

bool BothPrograms(ConstByteSpan target, ConstByteSpan source) {
    return Holds(target, kProgramSize) && Holds(source, kProgramSize);
}

// A plain block copy; source and target may be the same record.
void CopyBlock(std::uint8_t* target, const std::uint8_t* source, std::size_t size) {
    // memmove, not memcpy: copying a block onto itself within one record makes the two ranges
    // coincide.
    std::memmove(target, source, size);
}

} // namespace

bool IsPartCopySourceBank(std::int32_t bank) {
    return bank >= 0 && bank <= 15 && bank != kEmptyProgramBank;
}

EditOutcome CopyOscillator(ByteSpan target, ConstByteSpan source, std::int32_t sourceOsc,
                           std::int32_t targetOsc) {
    if (sourceOsc < 0 || sourceOsc > 1 || targetOsc < 0 || targetOsc > 1 ||
        !BothPrograms(target, source))
        return EditOutcome::Refused;
    CopyBlock(target.data + kOscillatorOffsets[targetOsc],
              source.data + kOscillatorOffsets[sourceOsc], kOscillatorSize);
    return EditOutcome::Changed;
}

EditOutcome SwapOscillators(ByteSpan program) {
    // Only bits 0-2 hold the kind, so the higher bits are masked off before the comparison: 0x09
    // still counts as double.
    if (!Holds(program, kProgramSize) || (program.data[kProgramKindByte] & 7) != kDoubleProgramKind)
        return EditOutcome::Refused;
    std::uint8_t* first = program.data + kOscillatorOffsets[0];
    // The ranges touch but do not overlap, as swap_ranges requires: 1380 + 380 = 1760, and the
    // second ends at 2140, the record size.
    std::swap_ranges(first, first + kOscillatorSize, program.data + kOscillatorOffsets[1]);
    return EditOutcome::Changed;
}

EditOutcome CopyEnvelope(ByteSpan target, ConstByteSpan source, std::int32_t sourceEg,
                         std::int32_t targetEg) {
    if (sourceEg < 0 || sourceEg >= kEnvelopeCount || targetEg < 0 || targetEg >= kEnvelopeCount ||
        !BothPrograms(target, source))
        return EditOutcome::Refused;
    const EnvelopeBlock& from = kEnvelopeBlocks[sourceEg];
    const EnvelopeBlock& to = kEnvelopeBlocks[targetEg];
    if (from.kind == to.kind) {
        CopyBlock(target.data + to.offset, source.data + from.offset, to.size);
        return EditOutcome::Changed;
    }
    // Kinds differ here, so a raw copy would put values in the wrong fields. A pair without a map,
    // or a map that cannot be applied to these block sizes, is refused.
    const ByteMap* map = FindEnvelopeMap(from.kind, to.kind);
    if (!map ||
        !ApplyByteMap(*map, target.data + to.offset, to.size, source.data + from.offset, from.size))
        return EditOutcome::Refused;
    return EditOutcome::Changed;
}

EditOutcome CopyLfo(ByteSpan target, ConstByteSpan source, std::int32_t sourceLfo,
                    std::int32_t targetLfo) {
    if (sourceLfo < 0 || sourceLfo >= kLfoCount || targetLfo < 0 || targetLfo >= kLfoCount ||
        !BothPrograms(target, source))
        return EditOutcome::Refused;
    const LfoBlock& from = kLfoBlocks[sourceLfo];
    const LfoBlock& to = kLfoBlocks[targetLfo];
    if (from.common == to.common) {
        // Equal flags mean equal sizes, 28 bytes for oscillator LFOs and 24 for the common one, so
        // to.size also fits the source.
        CopyBlock(target.data + to.offset, source.data + from.offset, to.size);
        return EditOutcome::Changed;
    }
    // Exactly one side is the common LFO here, so the source's flag alone picks the direction.
    // Source 4 into target 2 reads 24 bytes at 1340 and converts them into the 28 bytes at 1760 +
    // 48 = 1808.
    const ByteMap& map = from.common ? kCommonLfoToOscLfo : kOscLfoToCommonLfo;
    if (!ApplyByteMap(map, target.data + to.offset, to.size, source.data + from.offset, from.size))
        return EditOutcome::Refused;
    return EditOutcome::Changed;
}

EditOutcome SwapOscillatorLfos(ByteSpan program, std::int32_t osc) {
    if (osc < 0 || osc > 1 || !Holds(program, kProgramSize))
        return EditOutcome::Refused;
    std::uint8_t* oscillator = program.data + kOscillatorOffsets[osc];
    std::uint8_t* lfo1 = oscillator + kOscLfoOffsets[0];
    // The two LFOs are neighbours (48 + 28 = 76), so the swapped ranges do not overlap.
    std::swap_ranges(lfo1, lfo1 + kOscLfoSize, oscillator + kOscLfoOffsets[1]);
    return EditOutcome::Changed;
}

} // namespace RemoteEdit
