/*
 * Writes one tuning scale into the global block. The arguments select a destination and a source;
 * twelve offsets are gathered in a local buffer, then stored once for an octave scale or repeated
 * for the all-notes scale. The stretch tuning bypasses the buffer because it has its own value for
 * each of the 128 notes.
 */
#include "remote/ScaleEdits.h"

#include <cstring>

#include "model/ScaleTables.h"
#include "remote/GlobalEditTables.h"

namespace RemoteEdit {

using namespace GlobalEditLayout;

// A difference n - k of 10 gives 1280 / 330 = 3, and -10 gives -3. The result fits the signed byte
// for differences from -330 to 329.
std::int8_t PureScaleOffset(bool minor, std::int32_t note, std::int32_t key) {
    const std::int32_t n = minor ? GetPureMinorOffset(note) : GetPureMajorOffset(note);
    const std::int32_t k = minor ? GetPureMinorKeyOffset(key) : GetPureMajorKeyOffset(key);
    // Integer division in C++ truncates toward zero, as the instrument does.
    return static_cast<std::int8_t>(((n - k) * 128) / 330);
}

EditOutcome CopyScale(ByteSpan global, std::int32_t type, std::int32_t key, std::int32_t target) {
    // The key is checked for every type, even those that ignore it, so key 12 is refused for equal
    // temperament too.
    if (type < 0 || type > kLastScaleType || key < 0 || key > 11 || target < 0 ||
        target > kAllNotesTarget || !Holds(global, kScalesEnd))
        return EditOutcome::Refused;
    const bool allNotes = target == kAllNotesTarget;
    // User scale 15 starts at 14 + 12 * 15 = 194 and ends at 206, where the all-notes scale
    // begins.
    std::uint8_t* scale = global.data + (allNotes ? kAllNotesScaleOffset
                                                  : kUserScalesOffset + kUserScaleSize * target);

    if (type == kStretch) {
        if (!allNotes)
            return EditOutcome::Unchanged;
        std::memcpy(scale, GetStretchTuningTable(), kAllNotesScaleSize);
        return EditOutcome::Changed;
    }

    // The zeros are the equal temperament result: type 0 enters none of the branches below. They
    // also stand if a preset has no table.
    std::int8_t offsets[kUserScaleSize] = {};
    if (type == kPureMajor || type == kPureMinor) {
        for (std::int32_t n = 0; n < 12; ++n)
            offsets[n] = PureScaleOffset(type == kPureMinor, n, key);
    } else if (type >= kFirstPresetScale && type <= kLastPresetScale) {
        if (const std::int8_t* preset = GetPresetScaleOffsets(type))
            std::memcpy(offsets, preset, kUserScaleSize);
    } else if (type >= kFirstUserScaleType) {
        // Type 25 reads user scale 15. Going through the buffer keeps the memcpy calls free of
        // overlap when source and target are the same user scale.
        std::memcpy(offsets,
                    global.data + kUserScalesOffset + kUserScaleSize * (type - kFirstUserScaleType),
                    kUserScaleSize);
    }
    std::memcpy(scale, offsets, kUserScaleSize);
    // Each note takes the value twelve below it, already written, so the order must be ascending.
    // Note 127 ends up with offset 7, since 128 is not a multiple of 12.
    if (allNotes)
        for (std::uint32_t i = kUserScaleSize; i < kAllNotesScaleSize; ++i)
            scale[i] = scale[i - kUserScaleSize];
    return EditOutcome::Changed;
}

} // namespace RemoteEdit
