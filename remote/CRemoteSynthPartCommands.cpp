// Commands 7 to 12 and 16 to 19: oscillators, envelopes and LFOs of the
// current program, and the effect slots of the current sound, copied from a
// source sound or swapped. The byte work is RemoteEdit's; here the source is
// found, the edited buffer written back, sent and the sections refreshed.
#include "remote/CommandExecutor.h"
#include "remote/EffectSlotEdits.h"
#include "remote/ProgramPartEdits.h"

namespace W35807 {

namespace {

using namespace MemoryImageLayout;

} // namespace

// Handles commands 7 to 12. The edit works on a copy of the current program that is written back
// only after it succeeded, so a refusal at any step leaves the image as it was.
bool CommandExecutor::EditProgram(std::int32_t command, std::int32_t p1, std::int32_t p2,
                                  std::int32_t p3, std::int32_t p4) {
    using namespace RemoteEdit;
    Bytes source;
    if (command == 7 || command == 9 || command == 10) {
        // The highest index allowed for both p3 and p4: 1 for the two oscillators of command 7, 4
        // for the envelopes and LFOs of commands 9 and 10.
        const std::int32_t last = command == 7 ? 1 : 4;
        if (!IsPartCopySourceBank(p1) || p2 < 0 || p2 > 127 || p3 < 0 || p3 > last || p4 < 0 ||
            p4 > last)
            return false;
        source = SourceRecord(0, p1, p2);
        // The edit functions work at offsets within a full program, so a missing record or one of
        // another size is refused here.
        if (source.size() != kProgramSize)
            return false;
    }
    Bytes program = Read(kCurrentProgramOffset, kProgramSize);
    const ByteSpan target{program.data(), program.size()};
    // For the swap commands source was never filled and this span is empty; they work on the
    // target alone.
    const ConstByteSpan from(source.data(), source.size());
    EditOutcome outcome = EditOutcome::Refused;
    switch (command) {
    case 7:
        outcome = CopyOscillator(target, from, p3, p4);
        break;
    case 8:
        outcome = SwapOscillators(target);
        break;
    case 9:
        outcome = CopyEnvelope(target, from, p3, p4);
        break;
    case 10:
        outcome = CopyLfo(target, from, p3, p4);
        break;
    default:
        // Command 11 swaps with index 0, and command 12, the remaining one, with index 1.
        outcome = SwapOscillatorLfos(target, command == 11 ? 0 : 1);
        break;
    }
    if (outcome == EditOutcome::Refused)
        return false;
    Write(kCurrentProgramOffset, program.data(), kProgramSize);
    return Finish(2);
}

// Handles commands 16 to 19 on the sound of the current mode: CurrentTarget supplies the offset
// and size used for reading and writing, and the mode that picks the section to refresh.
bool CommandExecutor::EditEffects(std::int32_t command, std::int32_t p1, std::int32_t p2,
                                  std::int32_t p3, std::int32_t p4) {
    using namespace RemoteEdit;
    std::uint32_t offset = 0, size = 0;
    std::int32_t mode = 0;
    if (!CurrentTarget(&offset, &size, &mode))
        return false;
    Bytes source;
    if (command == 16 || command == 18) {
        // For the copies p1 is the kind of the source, p2 and p3 its bank and number. Those two
        // are not checked here; an empty record from SourceRecord is what refuses them.
        if (p1 < 0 || p1 > 2)
            return false;
        source = SourceRecord(p1, p2, p3);
        if (source.empty())
            return false;
    }
    Bytes sound = Read(offset, size);
    const ByteSpan target{sound.data(), sound.size()};
    const ConstByteSpan from(source.data(), source.size());
    EditOutcome outcome = EditOutcome::Refused;
    switch (command) {
    case 16:
        // p4 packs the two slot arguments into one value, the first in the high byte: 0x0102
        // passes 1 and 2.
        outcome = CopyInsertEffects(target, from, (p4 >> 8) & 0xFF, p4 & 0xFF);
        break;
    case 17:
        // The five insert slots are numbered 0 to 4, and swapping a slot with itself counts as a
        // refusal.
        if (p1 < 0 || p1 > 4 || p2 < 0 || p2 > 4 || p1 == p2)
            return false;
        outcome = SwapInsertEffects(target, p1, p2);
        break;
    case 18:
        outcome = CopyMasterEffects(target, from, (p4 >> 8) & 0xFF, p4 & 0xFF);
        break;
    default:
        outcome = SwapMasterEffects(target);
        break;
    }
    if (outcome == EditOutcome::Refused)
        return false;
    Write(offset, sound.data(), size);
    if (command == 16) {
        // The sections read the new effect types before they refresh, also
        // when the instrument is out of reach.
        RemoteResult r;
        const Bytes data = Read(offset, size);
        if (mode == 2)
            r = link.SendCurrentProgram(data.data(), size);
        else if (mode == 0)
            r = link.SendCurrentCombi(data.data(), size);
        else
            r = link.SendCurrentMulti(data.data(), size);
        // A failed send stops the command only while connected. Offline the edit stays in the
        // image and the sections are still refreshed, but the final return reports false because
        // nothing was sent.
        if (!Ok(r) && s.IsConnected())
            return false;
        if (mode == 2)
            s.m_progPlay.InitEffects();
        else if (mode == 0)
            s.m_combi.InitEffects();
        else
            s.m_multi.InitEffects();
        RefreshCurrentAndPause(mode);
        return Ok(r);
    }
    return Finish(mode, command == 17);
}

} // namespace W35807
