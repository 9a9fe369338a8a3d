#pragma once
// Colour helpers shared by the graph controls.
#include <cstdint>

// The colour with its alpha multiplied by `opacity` and truncated: a disabled
// graph draws its lines and fills this way.
inline std::uint32_t ScaleAlpha(std::uint32_t argb, float opacity) {
    const auto alpha = static_cast<std::uint32_t>(static_cast<float>(argb >> 24) * opacity);
    return (alpha << 24) | (argb & 0x00FFFFFFu);
}
