// What every file of page layouts shares: the font names descriptions use,
// the id form of global parameters, and the record of a whole page.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hfc/FontRegistry.h"
#include "hfc/PageLayoutTable.h"

namespace layouts {

// Descriptions name their fonts by the registry's own strings.
inline const char* const kCaption = g_hfcFontNames[3]; // FontGeneva10
inline const char* const kHeading = g_hfcFontNames[5]; // FontHelvB11
inline const char* const kTitle = g_hfcFontNames[7];   // FontArialB12

// The global parameters carry bit 31 in their ids.
constexpr std::int32_t Global(std::uint32_t id) {
    return static_cast<std::int32_t>(0x80000000u | id);
}

// Every layout is a page of 559 x 230 at (0, 0).
template <std::size_t N>
constexpr PageLayoutRecord Layout(std::int32_t key, const ControlDescription (&items)[N]) {
    return {"Layer", "", "", key, -1, 0, 0, 559, 230, static_cast<std::int32_t>(N), items};
}

// A family's records as the table lists them.
template <std::size_t N>
constexpr PageLayoutFamily Family(const PageLayoutRecord (&records)[N]) {
    return {records, static_cast<int>(N)};
}

} // namespace layouts
