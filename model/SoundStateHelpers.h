// The tempo, drum-track and arpeggiator state of the current sound or
// favorite, read and written through the synthesizer's sections. No state of
// their own. Tempo values are hundredths of a beat per minute, 4000-30000.
#pragma once

#include <cstdint>

namespace W35807 {
class IRemoteSynth;
class ISection;
} // namespace W35807

constexpr std::int32_t kMinTempo = 4000;
constexpr std::int32_t kMaxTempo = 30000;

// The tempo parameter of the current mode (512 combination, 1536 program,
// 8961 sequencer); -1 in favorite mode and modes without a tempo. section
// (when not null) gets the mode's play section, null in favorite mode.
std::int32_t GetTempoParamId(W35807::IRemoteSynth* synth, W35807::ISection** section);
// The current mode's tempo; -1 when the mode has no tempo or no play section.
std::int32_t GetTempo(W35807::IRemoteSynth* synth);
// Writes the tempo, limited to 4000..30000, to the current mode's tempo
// parameter (sent and notified); nothing when there is none.
void SetTempo(W35807::IRemoteSynth* synth, std::int32_t tempo);
// The tempo stored in the current favorite's sound; 4000 without a current
// favorite, 8000 when its sound is missing.
std::int32_t GetFavoriteTempo(W35807::IRemoteSynth* synth);

// The drum track switch parameter of the current mode (1290, 522, 1034 in
// modes 0, 2, 4); -1 in other modes or without the play section, which goes
// to section when not null.
std::int32_t GetDrumTrackSwitchParam(W35807::IRemoteSynth* synth, W35807::ISection** section);
// In modes 0, 2 and 4 whether a drum pattern is chosen (false without the
// play section); true in every other mode.
bool IsDrumPatternSelected(W35807::IRemoteSynth* synth, W35807::ISection** section);
// The drum track and arpeggiator switches stored in the current favorite's
// sound; false without a current favorite, for an external MIDI favorite or
// when the sound is missing.
bool IsFavoriteDrumTrackOn(W35807::IRemoteSynth* synth);
bool IsFavoriteArpeggiatorOn(W35807::IRemoteSynth* synth);
// Whether the third status byte (the clock source) is 1 or 2 (external).
bool IsSynthStatusActive(W35807::IRemoteSynth* synth);
