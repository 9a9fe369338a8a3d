// Which effect types each effect slot may take, by mode and the id of the
// slot's effect type parameter.
#pragma once

#include <cstdint>

// 135 bytes, one per effect type 0-134 (1 = allowed), then 9 zero bytes.
constexpr int kEffectTypeMaskSize = 144;

// The mask of the first table row with that mode and id; null when there is
// none (every type may then be chosen).
const std::uint8_t* FindParamBlockMask(std::int32_t mode, std::int32_t id);
