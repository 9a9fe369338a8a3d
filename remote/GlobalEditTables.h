// The parts of the global block (6012 bytes) that the scale and controller
// commands edit, and the values the controller reset writes.
#pragma once

#include <cstdint>

namespace GlobalEditLayout {

// Sixteen user octave scales of 12 signed offsets (user scale k at 14 + 12 k),
// then the all-notes scale: one signed offset per MIDI note.
constexpr std::uint32_t kUserScalesOffset = 14;
constexpr std::uint32_t kUserScaleSize = 12;
constexpr std::int32_t kUserScaleCount = 16;
constexpr std::uint32_t kAllNotesScaleOffset = 206;
constexpr std::uint32_t kAllNotesScaleSize = 128;
constexpr std::uint32_t kScalesEnd = kAllNotesScaleOffset + kAllNotesScaleSize; // 334

// The scale types command 32 copies from.
constexpr std::int32_t kEqualTemperament = 0;
constexpr std::int32_t kPureMajor = 1;
constexpr std::int32_t kPureMinor = 2;
constexpr std::int32_t kFirstPresetScale = 3;
constexpr std::int32_t kLastPresetScale = 8;
constexpr std::int32_t kStretch = 9;
constexpr std::int32_t kFirstUserScaleType = 10; // user scale type - 10
constexpr std::int32_t kLastScaleType = 25;
constexpr std::int32_t kAllNotesTarget = 16;

} // namespace GlobalEditLayout

namespace RemoteEdit {

// One controller assignment of the global section and the control change
// number it takes at reset (-1 is off).
struct ControllerAssignReset {
    std::uint32_t id; // global parameter
    std::int32_t defaultValue;
};

constexpr std::int32_t kControllerAssignOff = -1;
constexpr std::int32_t kControllerAssignCount = 4;

// In the order the reset writes them; global byte 9 is not one of them.
extern const ControllerAssignReset kControllerAssignResets[kControllerAssignCount];

// The value command 33 writes into entry n: off for p1 = 0, else the default.
std::int32_t ControllerAssignResetValue(std::int32_t n, std::int32_t p1);

} // namespace RemoteEdit
