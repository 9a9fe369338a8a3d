// libFuzzer target: the block decoder on arbitrary blocks. A result other
// than 0 must be the header's size and the bytes must carry the header's CRC.
#include "datafiles/Crc16.h"
#include "datafiles/LzhCodec.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::vector<std::uint8_t> out(1u << 20);
    const std::uint32_t n = LzhDecompress(data, size, out.data(), out.size());
    if (n != 0) {
        std::uint32_t compressed = 0, uncompressed = 0;
        std::uint16_t crc = 0;
        if (!LzhHeader::Check(data, size, &compressed, &uncompressed, &crc) || n != uncompressed ||
            Crc16(out.data(), n) != crc)
            std::abort();
    }
    return 0;
}
