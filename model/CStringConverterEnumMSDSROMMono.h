// The built-in mono samples as a list: "0000:" and the sample's name.
#pragma once

#include "model/CStringConverterEnumImplBaseT.h"
#include "model/RomSampleTables.h"

class CStringConverterEnumMSDSROMMono
    : public CStringConverterEnumImplBaseT<CStringConverterEnumMSDSROMMono> {
public:
    // An empty list until SetList.
    CStringConverterEnumMSDSROMMono() = default;

    // true: the 890 mono drum samples of the drum kits; false: the 421 mono
    // multisamples of the program oscillators with their wave lists.
    void SetList(bool drumKit);
    // The record's start-offset count; 0 outside the table.
    int GetItemValue(int position) const;
    // Whether the sample cannot be reversed: a drum sample whose wave has its
    // flag set, or a multisample any of whose waves has it; false outside
    // the table.
    bool GetItemFlag(int position) const;

    int ItemCount() const { return m_count; }
    std::string ItemText(int position) const;

private:
    bool WaveFlag(int waveIndex) const;

    int m_count = 0;
    const RomMonoMultisampleRecord* m_programRecords = nullptr;
    const RomMonoDrumSampleRecord* m_drumKitRecords = nullptr;
    const RomWaveListEntry* m_waveLists = nullptr;
    const RomWaveRecord* m_waveRecords = nullptr;
};
