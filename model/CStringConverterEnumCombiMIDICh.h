// The MIDI channel list of parts and favorites: "1" to "16", the channel that
// is the instrument's global channel marked with a "G" ("3G"), and position
// 16 "Global Channel" with a short text of the owner's choice ("Gch").
#pragma once

#include "model/CStringConverterEnumImplBaseT.h"

class CStringConverterEnumCombiMIDICh
    : public CStringConverterEnumImplBaseT<CStringConverterEnumCombiMIDICh> {
public:
    CStringConverterEnumCombiMIDICh() = default;

    // The global channel every converter of this class marks (process-wide;
    // 0 at start). Keeps the low four bits. Any thread may call it.
    static void SetGlobalChannel(int channel);
    static int GetGlobalChannel();

    int ItemCount() const { return 17; }
    std::string ItemText(int position) const;
    // Always {0, 16}.
    ConverterRange GetRange() const override { return {0, 16}; }

    // The short text of position 16 (not copied; "" counts as none).
    void AssignSource(const char* text) { m_source = text != nullptr ? text : ""; }

private:
    const char* m_source = "";
};
