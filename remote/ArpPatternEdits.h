// The arpeggio pattern commands' byte work on one user pattern record (552
// bytes): pattern copy (43), step init (44), step copy (45), delete (46),
// insert (47) and rotate (48), and the address of a step.
#pragma once

#include <cstdint>

#include "remote/EditTypes.h"

// The 8 bytes of step 0 to 63 of a pattern record (byte 40 + 8 x step); null
// for any other step, a null record or one too short to hold the step.
std::uint8_t* GetArpStep(std::uint8_t* pattern, std::size_t patternSize, std::int32_t step);
const std::uint8_t* GetArpStep(const std::uint8_t* pattern, std::size_t patternSize,
                               std::int32_t step);

namespace RemoteEdit {

// Whether a pattern index names a user pattern (5 to 1032) rather than one of
// the instrument's presets.
bool IsUserArpPattern(std::int32_t index);

// The pattern's length byte as it is stored (1 to 64 in sound data).
std::int32_t ArpPatternLength(ConstByteSpan pattern);

// Command 43: pattern sourceIndex over the current pattern currentIndex;
// refused unless both are user patterns and differ.
EditOutcome CopyArpPattern(ByteSpan current, ConstByteSpan source, std::int32_t sourceIndex,
                           std::int32_t currentIndex);

// Command 44: every step becomes the blank step with no tones (full false) or
// all twelve (full true); bytes 6 and 7 of each step keep their value.
EditOutcome InitArpSteps(ByteSpan pattern, bool full);

// Command 45: steps first to last over the steps from target on (0 to 63).
// Refused for a step out of range, target equal to first or last below first.
// A target below first copies upward; otherwise from the last step down,
// skipping those whose destination would pass step 63.
EditOutcome CopyArpSteps(ByteSpan pattern, std::int32_t first, std::int32_t last,
                         std::int32_t target);

// Command 46: the steps after step moves one place down and step 63 becomes
// the blank step.
EditOutcome DeleteArpStep(ByteSpan pattern, std::int32_t step);

// Command 47: steps step to 62 move one place up (step 63 is lost) and step
// becomes the blank step.
EditOutcome InsertArpStep(ByteSpan pattern, std::int32_t step);

// Command 48: the first length steps rotate by one place: toward the start
// (backward true, the first step going last) or toward the end. The length is
// clamped to 1 to 64, so a damaged length byte never reaches outside the
// steps; a length of 1 leaves the steps as they are (still Changed: the
// command sends the pattern).
EditOutcome RotateArpSteps(ByteSpan pattern, bool backward, std::int32_t length);

} // namespace RemoteEdit
