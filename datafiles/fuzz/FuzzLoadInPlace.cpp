// libFuzzer target: the native, VST chunk and PCG readers below LoadDataFile's
// staging of the image, on arbitrary bytes, at thousands of inputs per second.
// The first byte picks the caller's index (bank, kit, pattern or favorite,
// as in FuzzLoadDataFile.cpp) and what a selection load wants; the rest is
// the stream.
#include "FuzzImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    static const std::int32_t kIndexes[] = {0, 1, 2, 3, 4, 5, 47, 1032, 70, -1};
    const std::int32_t index = kIndexes[data[0] % 10];
    // Everything, nothing, or some banks with a few of each kind.
    DataSelection want = fuzzimage::WantAll();
    switch (data[0] / 10 % 3) {
    case 1:
        want = DataSelection{};
        break;
    case 2: {
        const std::uint8_t some[12] = {0x05, 0, 3, 0, 2, 0x12, 0, 7, 0, 1, 0, 1};
        std::memcpy(&want, some, sizeof want);
        break;
    }
    default:
        break;
    }
    fuzzimage::LoadInPlace(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), index,
                           want);
    return 0;
}
