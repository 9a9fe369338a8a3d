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

// The layouts the pages are built from, and how many there are.
extern const PageLayoutRecord* const g_pageLayouts;
extern const int g_pageLayoutCount;

// Reference-counted access to the one table object.
bool AcquirePageLayoutTable();
void ReleasePageLayoutTable();
PageLayoutTable* GetPageLayoutTable();
