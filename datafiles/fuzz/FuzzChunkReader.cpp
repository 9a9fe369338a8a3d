// libFuzzer target: the VST chunk path. The first byte picks an fxb or fxp
// wrapper (or none, to fuzz the wrapper too); the rest is the payload, so the
// fuzzer spends its time inside the wrapped native reader, which runs below
// LoadDataFile's staging of the image. Sniffing runs on the same bytes.
#include "FuzzImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    std::string bytes;
    const std::uint8_t mode = data[0] % 3;
    if (mode != 2) {
        bytes.assign(mode == 0 ? 160 : 60, '\0');
        bytes.replace(0, 4, "Ccnk");
        bytes.replace(8, 4, mode == 0 ? "FBCh" : "FPCh");
        bytes.replace(16, 4, "PDRV");
    }
    bytes.append(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::int32_t type = -1, product = -1;
    std::istringstream sniff(bytes, std::ios_base::binary);
    if (!SniffDataStream(sniff, &type, &product) && (type != 0 || product != 0))
        std::abort();
    fuzzimage::LoadInPlace(bytes, 2, fuzzimage::WantAll());
    return 0;
}
