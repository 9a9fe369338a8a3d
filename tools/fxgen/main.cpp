// Writes the effect tables of fxtables/ as compact constant data: every text
// once in one pool, each row's texts as offsets into it, the default blocks
// as bytes. The plug-in builds its effect tables from this data on first use
// (fxtables/PackedEffectTables.cpp), so that loading the library relocates
// none of the thousands of text pointers the source tables hold.
//
//   fxgen OUTPUT
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "fxtables/EffectParamTables.h"
#include "tools/packgen/TextPool.h"

using packgen::TextPool;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fxgen OUTPUT\n");
        return 2;
    }
    TextPool pool;
    std::ostringstream rows;
    std::ostringstream types;
    std::uint32_t first = 0;
    for (int type = 0; type < kEffectTypeCount; ++type) {
        const ParamTableDesc& desc = EffectParamTables[type];
        const auto count = static_cast<std::uint32_t>(desc.count);
        for (std::uint32_t i = 0; i < count; ++i) {
            const ParamInfo& r = desc.rows[i];
            // Only constant data can be packed: the run-time fields are
            // empty in every source row.
            if (!r.label || !r.spec || r.accessor || r.converter || r.buffer) {
                std::fprintf(stderr, "fxgen: type %d row %u is not constant data\n", type, i);
                return 1;
            }
            rows << "    {" << pool.Add(r.label) << "u, " << pool.Add(r.unit) << "u, "
                 << pool.Add(r.spec) << "u, " << r.id << ", " << r.type << ", " << r.kind << ", "
                 << r.offset << "u, " << r.lsb << ", " << r.msb << ", " << r.defaultValue << ", "
                 << r.minimum << ", " << r.maximum << ", " << r.currentDefault << ", " << r.flags
                 << "u},\n";
        }
        types << "    {" << first << "u, " << count << "u},\n";
        first += count;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << "// Written by fxgen from the effect tables of fxtables/ at build time: do not edit.\n"
           "// clang-format off\n\n";
    packgen::WriteTextPool(out, "kFxTextPool", pool.Bytes());
    out << "constexpr FxPackedRow kFxPackedRows[" << first << "] = {\n" << rows.str() << "};\n\n";
    out << "constexpr FxPackedType kFxPackedTypes[" << kEffectTypeCount << "] = {\n"
        << types.str() << "};\n\n";
    out << "constexpr std::uint8_t kFxPackedDefaults[" << kEffectTypeCount << "]["
        << kEffectBlockSize << "] = {\n";
    for (int type = 0; type < kEffectTypeCount; ++type) {
        out << "    {";
        for (int b = 0; b < kEffectBlockSize; ++b)
            out << (b ? ", " : "") << static_cast<unsigned>(EffectDefaultBlocks[type][b]);
        out << "},\n";
    }
    out << "};\n";
    out.close();
    return out ? 0 : 1;
}
