// The records of an initialized instrument and the initial memory image built
// from them. The same constant records are the sections' default blocks: a
// row's current default is read from them, and initializing an item copies one.
// Every record is built once, on first use, and never changes afterwards.
#pragma once

#include <cstdint>

// Program "InitProg" (2140 bytes).
const std::uint8_t* GetInitProgRecord();
// Combination "InitCombi" (1980 bytes).
const std::uint8_t* GetInitCombiRecord();
// The blank multi (song) record (1980 bytes), named with 24 blanks.
const std::uint8_t* GetDefaultMultiRecord();
// The global block (6012 bytes), the kit "Drumkit00" (8728), the pattern
// "ArpeggioPat000" (552) and the favorite entry (16).
const std::uint8_t* GetDefaultGlobalBlock();
const std::uint8_t* GetDefaultDrumKitRecord();
const std::uint8_t* GetDefaultArpPatternRecord();
const std::uint8_t* GetDefaultFavoriteEntry();

// Writes the initial state into a whole memory image (MemoryImageLayout::kSize
// bytes): global block, numbered kits and patterns, every program and
// combination, the songs (song 0 "NEW SONG"), the three edit buffers and the
// current-state block with program mode. Bytes outside those regions are left
// as they are. Always answers 0.
int InitDefaultBlocks(std::uint8_t* image);
