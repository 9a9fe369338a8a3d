// Writes the page layouts of hfc/layouts/ as compact constant data: every
// text once in one pool, the records and their descriptions with their texts
// as offsets into it, all families in their search order. The plug-in builds
// its layout records from this data on first use (hfc/PackedPageLayouts.cpp),
// so that loading the library relocates none of the layouts' text pointers.
//
//   layoutgen OUTPUT
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "hfc/PageLayoutTable.h"
#include "tools/packgen/TextPool.h"

using packgen::TextPool;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: layoutgen OUTPUT\n");
        return 2;
    }
    TextPool pool;
    std::ostringstream records;
    std::ostringstream items;
    std::uint32_t recordCount = 0, itemCount = 0;
    for (int f = 0; f < g_pageLayoutFamilyCount; ++f) {
        const PageLayoutFamily* family = g_pageLayoutFamilies[f];
        for (int i = 0; i < family->count; ++i) {
            const PageLayoutRecord& r = family->records[i];
            if (r.itemCount < 0 || (r.itemCount > 0 && !r.items)) {
                std::fprintf(stderr, "layoutgen: record %d has no items\n", r.key);
                return 1;
            }
            records << "    {" << pool.Add(r.kind) << "u, " << pool.Add(r.caption) << "u, "
                    << pool.Add(r.name) << "u, " << r.key << ", " << r.parameter << ", " << r.x
                    << ", " << r.y << ", " << r.w << ", " << r.h << ", " << r.itemCount << ", "
                    << itemCount << "u},\n";
            ++recordCount;
            for (int k = 0; k < r.itemCount; ++k) {
                const ControlDescription& d = r.items[k];
                // Descriptions hold no nested items of their own.
                if (d.itemCount != 0 || d.items) {
                    std::fprintf(stderr, "layoutgen: record %d item %d has items\n", r.key, k);
                    return 1;
                }
                items << "    {" << pool.Add(d.kind) << "u, " << pool.Add(d.caption) << "u, "
                      << pool.Add(d.name) << "u, " << d.code << ", " << d.parameter << ", "
                      << d.x << ", " << d.y << ", " << d.w << ", " << d.h << "},\n";
                ++itemCount;
            }
        }
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << "// Written by layoutgen from the layouts of hfc/layouts/ at build time: do not edit.\n"
           "// clang-format off\n\n";
    packgen::WriteTextPool(out, "kLayoutTextPool", pool.Bytes());
    out << "constexpr PackedRecord kPackedRecords[" << recordCount << "] = {\n"
        << records.str() << "};\n\n";
    out << "constexpr PackedItem kPackedItems[" << (itemCount ? itemCount : 1) << "] = {\n"
        << items.str() << "};\n";
    out.close();
    return out ? 0 : 1;
}
