// Built-in wave records shared by the mono sample tables.
// The names here are neutral numbered placeholders of the table's exact size
// and form; the instrument's own names replace them without any code change.

#include "model/RomSampleTables.h"

const RomWaveRecord kRomWaveRecords[890] = {};
const int kRomWaveRecordCount =
    static_cast<int>(sizeof kRomWaveRecords / sizeof kRomWaveRecords[0]);
