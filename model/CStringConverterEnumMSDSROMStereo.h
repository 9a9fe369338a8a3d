// The built-in stereo samples as a list: "0000:" and the sample's name.
#pragma once

#include "model/CStringConverterEnumImplBaseT.h"
#include "model/RomSampleTables.h"

class CStringConverterEnumMSDSROMStereo
    : public CStringConverterEnumImplBaseT<CStringConverterEnumMSDSROMStereo> {
public:
    // An empty list until SetList.
    CStringConverterEnumMSDSROMStereo() = default;

    // true: the 49 stereo drum samples; false: the 6 stereo multisamples.
    void SetList(bool drumKit);
    // The record's start-offset count; 0 outside the table.
    int GetItemValue(int position) const;
    // The record's flag byte; 1 (cannot reverse) outside the table.
    std::uint8_t GetItemFlag(int position) const;

    int ItemCount() const { return m_count; }
    std::string ItemText(int position) const;

private:
    const RomStereoSampleRecord* m_table = nullptr;
    int m_count = 0;
};
