// The process-wide font registry: the ten bitmap fonts by name. Their glyph
// strips come from the image cache, which must exist while fonts are drawn.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "hfc/HfcFont.h"

constexpr int kHfcFontCount = 10;
// The fonts' names, in registration order. Layouts and controls that name a
// font point at these very strings.
// A constant expression, so that layouts built at compile time can name them.
inline constexpr const char* g_hfcFontNames[kHfcFontCount] = {
    "TextW4H9",           "FontGeneva9",          "FontGeneva9ForControls",
    "FontGeneva10",       "FontGeneva10ForLabel", "FontHelvB11",
    "FontHelvB11_Shadow", "FontArialB12",         "FontMiniMoji5",
    "FontHelvB6_Shadow",
};

class FontRegistry {
public:
    // The font of exactly that name (case matters), or null.
    const HfcFont* FindFont(const char* name) const;

    FontRegistry();
    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;

private:
    std::map<std::string, int> m_fonts; // index into the font records
    mutable std::mutex m_fillLock;      // guards m_filled and the records' filling
    mutable bool m_filled[kHfcFontCount] = {};
};

// Reference-counted access to the one registry. The first acquisition builds
// it: every font is registered; a font's strip is taken from the image cache
// (when it has one) the first time the font is found.
// The last release deletes the registry; the font records and their strips
// stay. Acquire answers whether the registry exists.
bool AcquireFontRegistry();
void ReleaseFontRegistry();
FontRegistry* GetFontRegistry();
