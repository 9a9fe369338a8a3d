/*
 * Keeps one fixed table of the native data file kinds and finds a row by type number or by
 * four-byte tag. Both lookups return a pointer into the table, which stays valid for the whole
 * run, or null when no row matches.
 */
#include "datafiles/DataFileKinds.h"

#include <cstring>

namespace {

const DataFileKind kKinds[] = {
    {1, "tra ", "All Data", ".DRVall", 3382576, true},
    {2, "trx ", nullptr, nullptr, 0, false},
    {3, "trpa", "All Prog", ".DRVapr", 1369628, true},
    {4, "trca", "All Combi", ".DRVacm", 760348, true},
    {5, "trma", "All SEQ", ".DRVasq", 253980, true},
    {6, "trpb", "Bank Program", ".DRVbpr", 273948, true},
    {7, "trcb", "Bank Combi", ".DRVbcm", 253468, true},
    {8, "trp ", "Program", ".DRVpr", 2176, true},
    {9, "trc ", "Combi", ".DRVcm", 2016, true},
    {10, "trm ", "SEQ", ".DRVsq", 2016, true},
    {11, "trda", "All DrumKit", ".DRVadk", 418972, true},
    {12, "trua", "All Arpeggio Pattern", ".DRVaap", 567484, true},
    {13, "trfa", "All Favorites", ".DRVafr", 1052, true},
    {14, "trd ", "DrumKit", ".DRVdk", 8756, true},
    {15, "tru ", "Arpeggio Pattern", ".DRVap", 580, true},
    {16, "trf ", "Favorite", ".DRVfr", 44, true},
};

} // namespace

const DataFileKind* FindDataFileKind(std::int32_t type) {
    for (const DataFileKind& k : kKinds)
        if (k.type == type)
            return &k;
    return nullptr;
}

// Exactly four bytes are compared, so the tag needs no terminator and a trailing space counts:
// "tra " finds type 1, "trpa" type 3.
const DataFileKind* FindDataFileKindByTag(const char* tag4) {
    for (const DataFileKind& k : kKinds)
        if (std::memcmp(k.tag, tag4, 4) == 0)
            return &k;
    return nullptr;
}
