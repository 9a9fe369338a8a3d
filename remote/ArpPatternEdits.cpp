/*
 * Edits the steps of a pattern record in place, on the caller's bytes and with no state kept
 * between calls. The commands check the record's size and any step or pattern numbers before the
 * first write, so a refused call leaves the pattern untouched. Addresses come from one offset
 * helper, and the commands that empty steps share one blanking helper.
 */
#include "remote/ArpPatternEdits.h"

#include <algorithm>
#include <cstring>

#include "remote/PatternKitLayout.h"

using namespace ArpPatternLayout;

namespace {

// Also takes 64: 40 + 8 x 64 = 552 is the end of the record. A negative step would wrap in the
// unsigned cast, so callers check first.
std::uint32_t StepAt(std::int32_t step) {
    return kStepsOffset + kStepSize * static_cast<std::uint32_t>(step);
}

bool ValidStep(std::int32_t step) {
    return step >= 0 && step < kStepCount;
}

// The tones are written after the template, which covers bytes 4 and 5 as well; low byte first.
void Blank(std::uint8_t* step, std::uint16_t tones) {
    std::memcpy(step, kBlankStep, kStepEditedSize);
    step[4] = static_cast<std::uint8_t>(tones & 0xFF);
    step[5] = static_cast<std::uint8_t>(tones >> 8);
}

} // namespace

std::uint8_t* GetArpStep(std::uint8_t* pattern, std::size_t patternSize, std::int32_t step) {
    if (!pattern || !ValidStep(step) || patternSize < StepAt(step) + kStepSize)
        return nullptr;
    return pattern + StepAt(step);
}

const std::uint8_t* GetArpStep(const std::uint8_t* pattern, std::size_t patternSize,
                               std::int32_t step) {
    // The cast selects the other overload; without it this one would call itself.
    return GetArpStep(const_cast<std::uint8_t*>(pattern), patternSize, step);
}

namespace RemoteEdit {

bool IsUserArpPattern(std::int32_t index) {
    return index >= kFirstUserPattern && index <= kLastUserPattern;
}

std::int32_t ArpPatternLength(ConstByteSpan pattern) {
    return Holds(pattern, kPatternSize) ? pattern.data[kLengthByte] : 0;
}

EditOutcome CopyArpPattern(ByteSpan current, ConstByteSpan source, std::int32_t sourceIndex,
                           std::int32_t currentIndex) {
    if (!IsUserArpPattern(sourceIndex) || !IsUserArpPattern(currentIndex) ||
        sourceIndex == currentIndex || !Holds(current, kPatternSize) ||
        !Holds(source, kPatternSize))
        return EditOutcome::Refused;
    std::memmove(current.data, source.data, kPatternSize);
    return EditOutcome::Changed;
}

EditOutcome InitArpSteps(ByteSpan pattern, bool full) {
    if (!Holds(pattern, kPatternSize))
        return EditOutcome::Refused;
    for (std::int32_t s = 0; s < kStepCount; ++s)
        Blank(pattern.data + StepAt(s), full ? kAllTones : 0);
    return EditOutcome::Changed;
}

EditOutcome CopyArpSteps(ByteSpan pattern, std::int32_t first, std::int32_t last,
                         std::int32_t target) {
    if (!ValidStep(first) || !ValidStep(last) || !ValidStep(target) ||
        !Holds(pattern, kPatternSize) || target == first || last < first)
        return EditOutcome::Refused;
    // Going up, steps 4 to 7 copied to 2 overwrite step 4 only after it has been read. No upper
    // check is needed, as target + i stays below first + i.
    if (target < first) {
        for (std::int32_t i = 0; i <= last - first; ++i)
            std::memcpy(pattern.data + StepAt(target + i), pattern.data + StepAt(first + i),
                        kStepSize);
    } else {
        // Going down keeps overlapping sources intact until they are read. For 60 to 63 copied to
        // 62, steps 63 and 62 are skipped, then 61 lands on 63 and 60 on 62.
        for (std::int32_t s = last; s >= first; --s) {
            const std::int32_t to = target + (s - first);
            if (to < kStepCount)
                std::memcpy(pattern.data + StepAt(to), pattern.data + StepAt(s), kStepSize);
        }
    }
    return EditOutcome::Changed;
}

EditOutcome DeleteArpStep(ByteSpan pattern, std::int32_t step) {
    if (!ValidStep(step) || !Holds(pattern, kPatternSize))
        return EditOutcome::Refused;
    std::memmove(pattern.data + StepAt(step), pattern.data + StepAt(step + 1),
                 kStepSize * static_cast<std::uint32_t>(kStepCount - 1 - step));
    // The move leaves step 63's old bytes in place, so its bytes 6 and 7 survive the blanking.
    Blank(pattern.data + StepAt(kStepCount - 1), 0);
    return EditOutcome::Changed;
}

EditOutcome InsertArpStep(ByteSpan pattern, std::int32_t step) {
    if (!ValidStep(step) || !Holds(pattern, kPatternSize))
        return EditOutcome::Refused;
    // The ranges overlap, hence memmove. Step 60 moves 3 x 8 = 24 bytes; step 63 moves none and is
    // just blanked.
    std::memmove(pattern.data + StepAt(step + 1), pattern.data + StepAt(step),
                 kStepSize * static_cast<std::uint32_t>(kStepCount - 1 - step));
    Blank(pattern.data + StepAt(step), 0);
    return EditOutcome::Changed;
}

EditOutcome RotateArpSteps(ByteSpan pattern, bool backward, std::int32_t length) {
    if (!Holds(pattern, kPatternSize))
        return EditOutcome::Refused;
    // With a length of 4, steps 0 1 2 3 become 1 2 3 0 backward and 3 0 1 2 forward.
    const std::int32_t n = std::clamp(length, 1, kStepCount);
    std::uint8_t* first = pattern.data + StepAt(0);
    std::uint8_t* end = pattern.data + StepAt(n);
    if (backward)
        std::rotate(first, first + kStepSize, end);
    else
        std::rotate(first, end - kStepSize, end);
    return EditOutcome::Changed;
}

} // namespace RemoteEdit
