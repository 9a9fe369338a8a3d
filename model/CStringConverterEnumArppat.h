// The arpeggio patterns as a list: "Preset: " and a built-in pattern's name,
// then "0000: " and the name of each user pattern of the memory image.
#pragma once

#include <cstdint>

#include "model/CStringConverterEnumImplBaseT.h"

class CStringConverterEnumArppat
    : public CStringConverterEnumImplBaseT<CStringConverterEnumArppat> {
public:
    // An empty list until SetList.
    CStringConverterEnumArppat() = default;

    // The five built-in patterns, then userCount user patterns (552-byte
    // records, name first).
    void SetList(const std::uint8_t* userPatterns, int userCount);

    int ItemCount() const { return m_presetCount + m_userCount; }
    std::string ItemText(int position) const;

private:
    const std::uint8_t* m_presets = nullptr;
    int m_presetCount = 0;
    const std::uint8_t* m_userPatterns = nullptr;
    int m_userCount = 0;
};
