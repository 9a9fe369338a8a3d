/*
 * Serves two ROM tables through one list. SetList sets either the drum or the multisample pointer
 * and clears the other, and the remaining methods pick their table by which one is set. Flags come
 * from the wave records, directly for a drum sample and through the wave list for a multisample.
 */
#include "model/CStringConverterEnumMSDSROMMono.h"

#include <cstdio>

void CStringConverterEnumMSDSROMMono::SetList(bool drumKit) {
    m_waveRecords = kRomWaveRecords;
    if (drumKit) {
        m_count = kRomMonoDrumSampleCount;
        m_drumKitRecords = kRomMonoDrumSamples;
        m_programRecords = nullptr;
        m_waveLists = nullptr;
    } else {
        m_count = kRomMonoMultisampleCount;
        m_drumKitRecords = nullptr;
        m_programRecords = kRomMonoMultisamples;
        m_waveLists = kRomWaveListEntries;
    }
}

int CStringConverterEnumMSDSROMMono::GetItemValue(int position) const {
    if (position < 0 || position >= m_count)
        return 0;
    if (m_drumKitRecords != nullptr)
        return m_drumKitRecords[position].value;
    if (m_programRecords != nullptr)
        return m_programRecords[position].value;
    return 0;
}

bool CStringConverterEnumMSDSROMMono::WaveFlag(int waveIndex) const {
    if (m_waveRecords == nullptr || waveIndex < 0 || waveIndex >= kRomWaveRecordCount)
        return false;
    // Bit 0 of byte 7 is the flag that GetItemFlag reports.
    return (m_waveRecords[waveIndex].bytes[7] & 0x01) != 0;
}

bool CStringConverterEnumMSDSROMMono::GetItemFlag(int position) const {
    if (position < 0 || position >= m_count)
        return false;
    if (m_drumKitRecords != nullptr)
        return WaveFlag(m_drumKitRecords[position].waveIndex);
    if (m_programRecords == nullptr || m_waveLists == nullptr)
        return false;
    // A multisample uses a run of consecutive list entries: first 10 with count 3 reads entries
    // 10, 11 and 12, and one flagged wave decides the result.
    const RomMonoMultisampleRecord& record = m_programRecords[position];
    for (int j = 0; j < record.waveListEntryCount; ++j) {
        const int entry = record.firstWaveListEntry + j;
        if (entry >= kRomWaveListEntryCount)
            break;
        const int wave = m_waveLists[entry].waveIndex;
        // A negative wave index ends the run, so entries behind it are not examined.
        if (wave < 0)
            break;
        if (WaveFlag(wave))
            return true;
    }
    return false;
}

std::string CStringConverterEnumMSDSROMMono::ItemText(int position) const {
    char number[16];
    std::snprintf(number, sizeof number, "%04u:", static_cast<unsigned>(position));
    const char* name = m_drumKitRecords != nullptr   ? m_drumKitRecords[position].name
                       : m_programRecords != nullptr ? m_programRecords[position].name
                                                     : nullptr;
    const std::string text = number + named_list_detail::ItemNameToString(name);
    return MakeDisplayString(text.c_str(), nullptr);
}
