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
// Each name is one object for the whole program, so a pointer taken in any
// file is the same pointer, and usable in constant expressions.
inline constexpr char kFontTextW4H9[] = "TextW4H9";
inline constexpr char kFontGeneva9[] = "FontGeneva9";
inline constexpr char kFontGeneva9ForControls[] = "FontGeneva9ForControls";
inline constexpr char kFontGeneva10[] = "FontGeneva10";
inline constexpr char kFontGeneva10ForLabel[] = "FontGeneva10ForLabel";
inline constexpr char kFontHelvB11[] = "FontHelvB11";
inline constexpr char kFontHelvB11Shadow[] = "FontHelvB11_Shadow";
inline constexpr char kFontArialB12[] = "FontArialB12";
inline constexpr char kFontMiniMoji5[] = "FontMiniMoji5";
inline constexpr char kFontHelvB6Shadow[] = "FontHelvB6_Shadow";
inline constexpr const char* g_hfcFontNames[kHfcFontCount] = {
    kFontTextW4H9,         kFontGeneva9,      kFontGeneva9ForControls, kFontGeneva10,
    kFontGeneva10ForLabel, kFontHelvB11,      kFontHelvB11Shadow,      kFontArialB12,
    kFontMiniMoji5,        kFontHelvB6Shadow,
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
