// The synthesizer's built-in sounds: the GM programs, their variation
// programs, the GM drum kit programs and the default song. The instrument's
// own data is not available here, so these are neutral stand-ins of exactly
// the sizes and record forms the model uses: every program is the initial
// program under a name of its own (General MIDI's public instrument names for
// the GM programs, numbered names for the variations), and the drum kit
// programs are drum programs playing the nine GM kits. Replace the tables in
// BuiltInSounds.cpp with real data when it can be had; nothing else depends on
// their contents.
#pragma once

#include <cstdint>

constexpr std::uint32_t kBuiltInProgramSize = 2140;
constexpr std::uint32_t kDefaultSongSize = 5840;

// Program p (0-127) of bank "GM".
const std::uint8_t* GetGMProgram(int p);
// Variation program i (0-127), in order of program number and, for one
// number, of variation bank.
const std::uint8_t* GetGMVariationProgram(int i);
// GM drum kit program k (0-8): "GM STANDARD Kit" to "GM SFX Kit".
const std::uint8_t* GetGMDrumKitProgram(int k);
// The default song block: a 12-byte header, 16 track records of 36 bytes
// (four 0xFF bytes, the name "TRACK 01" to "TRACK 16" padded to 24
// characters, eight zero bytes), then the rest of the song.
const std::uint8_t* GetDefaultSong();
