/*
 * Builds pattern texts on demand, reading built-in records below the preset count and user records
 * above it. SetList stores the user pointer without copying, so those records must stay alive
 * while the list is in use.
 */
#include "model/CStringConverterEnumArppat.h"

#include <cstdio>
#include <cstring>

#include "model/MemoryImageLock.h"
#include "model/PresetArpPatterns.h"

void CStringConverterEnumArppat::SetList(const std::uint8_t* userPatterns, int userCount) {
    m_presets = GetPresetArpPatterns();
    m_presetCount = kPresetArpPatternCount;
    m_userPatterns = userPatterns;
    m_userCount = userCount > 0 ? userCount : 0;
}

std::string CStringConverterEnumArppat::ItemText(int position) const {
    std::string text;
    if (position < m_presetCount) {
        const char* name =
            reinterpret_cast<const char*>(m_presets + position * kArpPatternRecordSize);
        text = "Preset: " + named_list_detail::ItemNameToString(name);
    } else {
        // User numbers restart at zero: with five presets, position 7 is user 2 and its text
        // begins "0002: ".
        const int user = position - m_presetCount;
        char number[16];
        std::snprintf(number, sizeof number, "%04u: ", static_cast<unsigned>(user));
        text = number;
        if (m_userPatterns != nullptr) {
            char name[24];
            {
                // The lock covers only the copy of the 24 name bytes; the text is formatted after
                // it is released.
                MemoryImageGuard guard(MemoryImageLock());
                std::memcpy(name,
                            m_userPatterns + static_cast<std::size_t>(user) * kArpPatternRecordSize,
                            sizeof name);
            }
            text += named_list_detail::ItemNameToString(name);
        }
    }
    return MakeDisplayString(text.c_str(), nullptr);
}
