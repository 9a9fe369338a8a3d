// libFuzzer target: PCG import. The first byte picks the framing: 0 feeds the
// rest as a whole file; 1 and 2 put a valid file header (this instrument,
// the related instrument) and a "PCG1" header of the right size in front,
// so the fuzzer spends its time in the chunk walk and the record conversion.
// Each input goes through the reader directly, on the kept image; the whole
// load, which must leave the image unchanged when it refuses, is fuzzed with
// PCG files by FuzzLoadDataFile.cpp.
#include "FuzzImage.h"

#include "datafiles/ImportPcg.h"

#include <cstdlib>

namespace {

std::string Be32(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::uint8_t mode = data[0] % 3;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string bytes;
    if (mode != 0) {
        bytes = std::string("PELK") + char(mode == 1 ? 0x96 : 0x8D) + std::string("\0\2\1\0\1", 5) +
                std::string(6, '\0');
        bytes += "PCG1" + Be32(static_cast<std::uint32_t>(rest.size())) + std::string(4, '\0');
    }
    bytes += rest;

    int code = 0;
    std::istringstream sniff(bytes, std::ios_base::binary);
    const bool sniffed = SniffPcg(sniff, code);
    if (sniffed && code != 4 && code != 2)
        std::abort();

    ModifiedFlags flags;
    std::istringstream in(bytes, std::ios_base::binary);
    ImportPcg reader(fuzzimage::Image().data(), flags);
    const bool ok = reader.Read(in);
    if (ok == !reader.Error().empty() || (ok && !sniffed))
        std::abort();
    return 0;
}
