// The process-wide page layout table: how the layout-built pages find their
// static layout record by key.
#pragma once

#include "controls/PageLayoutRecord.h"

class PageLayoutTable {
public:
    // The first record of the table with that key whose kind is exactly
    // "Layer"; null when none matches.
    const PageLayoutRecord* FindPageLayout(int key) const;
};

// The same search over any table of `count` records.
const PageLayoutRecord* FindPageLayoutIn(const PageLayoutRecord* records, int count, int key);

// A run of layouts kept together, one source file's worth.
struct PageLayoutFamily {
    const PageLayoutRecord* records;
    int count;
};

// The families the pages are built from, and how many there are: the
// source layouts (library hfc_layouts, which the plug-in does not link).
extern const PageLayoutFamily* const* const g_pageLayoutFamilies;
extern const int g_pageLayoutFamilyCount;

// The records of every family, in family order, as the table searches them:
// built on first use from the packed copy of the source layouts.
PageLayoutFamily PageLayouts();

// Frees the records PageLayouts built, when nothing can read them any more
// (the library that holds them is being unloaded, with no editor left). A
// later call builds them again.
void ReleasePageLayouts();

// Reference-counted access to the one table object.
bool AcquirePageLayoutTable();
void ReleasePageLayoutTable();
PageLayoutTable* GetPageLayoutTable();
