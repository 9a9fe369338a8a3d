// The effect parameter tables: for each of the 135 effect types, the table of
// parameter rows that is both the parameter table of an effect slot holding that
// type and the layout of the effect's edit page, the 64-byte block a slot takes when
// it changes to that type, and the type's name.
//
// All of it is constant data, complete before any code runs; it may be read from any
// thread without a lock.
#pragma once

#include "model/ParamInfo.h"

#include <cstdint>

constexpr int kEffectTypeCount = 135; // types 0 ("No Effect") .. 134
constexpr int kEffectBlockSize = 64;  // bytes of an effect slot's parameter block

// Indexed by effect type. Row 0 is the page frame (minimum = the page's columns),
// row 1 the title; parameter rows have the parameter's number as id.
extern const ParamTableDesc EffectParamTables[kEffectTypeCount];

// Indexed by effect type: kEffectBlockSize bytes, every parameter's default in its
// field. Copied whole into a slot that takes the type.
extern const std::uint8_t* const EffectDefaultBlocks[kEffectTypeCount];

// Indexed by effect type; the title of the type's table. Names are not unique
// (69 and 132, 113 and 134), so a type is always identified by its number.
extern const char* const EffectTypeNames[kEffectTypeCount];
