// libFuzzer target: the whole LoadDataFile on arbitrary bytes, with its staging
// of the image and the check that a refused load changes nothing; slower (each
// input compares or copies the whole image), so FuzzLoadInPlace.cpp runs the
// same readers faster. The first byte picks the caller's index (bank, kit, pattern or
// favorite), the rest is the stream.
#include "FuzzImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    static const std::int32_t kIndexes[] = {0, 1, 2, 3, 4, 5, 47, 1032, 70, -1};
    const std::int32_t index = kIndexes[data[0] % 10];
    fuzzimage::LoadAndCheck(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), index);
    return 0;
}
