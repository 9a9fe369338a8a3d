// The selector lists of an effect slot's type, shared by the program,
// combination and multi tables. Each lists the 135 effect types with their
// short names.
#pragma once

// "S01".."S120" for single-size types, "D00".."D13" for the double-size types
// 121 to 134 that take the next slot too (type 0 is "000").
extern const char kEffectTypeSpecSlotted[];
// Plain numbers: "000".."120", then "000".."013" again for the double-size types.
extern const char kEffectTypeSpecNumbered[];
