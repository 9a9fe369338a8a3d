/*
 * Finds a page's layout record by a linear search over the records PageLayouts supplies, and
 * counts the users of the one table object. That object holds no records itself, so deleting it
 * with the last release leaves them in place.
 */
#include "hfc/PageLayoutTable.h"

#include <cstring>
#include <mutex>

namespace {

std::mutex g_tableMutex; // guards the two below
PageLayoutTable* g_table = nullptr;
int g_tableCount = 0;

} // namespace

const PageLayoutRecord* FindPageLayoutIn(const PageLayoutRecord* records, int count, int key) {
    if (!records)
        return nullptr;
    for (int i = 0; i < count; ++i) {
        const PageLayoutRecord& r = records[i];
        // The kind may be null and is tested before strcmp reads it; with duplicate keys the first
        // "Layer" record wins.
        if (r.key == key && r.kind && std::strcmp(r.kind, "Layer") == 0)
            return &r;
    }
    return nullptr;
}

const PageLayoutRecord* PageLayoutTable::FindPageLayout(int key) const {
    const PageLayoutFamily all = PageLayouts();
    return FindPageLayoutIn(all.records, all.count, key);
}

bool AcquirePageLayoutTable() {
    std::lock_guard<std::mutex> lock(g_tableMutex);
    if (!g_table)
        g_table = new PageLayoutTable;
    ++g_tableCount;
    return g_table != nullptr;
}

void ReleasePageLayoutTable() {
    std::lock_guard<std::mutex> lock(g_tableMutex);
    // A surplus release is ignored, so the count cannot go negative.
    if (g_tableCount <= 0)
        return;
    if (--g_tableCount > 0)
        return;
    delete g_table;
    g_table = nullptr;
}

PageLayoutTable* GetPageLayoutTable() {
    std::lock_guard<std::mutex> lock(g_tableMutex);
    return g_table;
}
