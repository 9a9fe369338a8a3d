// The adaptor's state chunk reader on arbitrary records, as a damaged session
// file brings them: the module's bytes it finds must lie inside the supplied
// record, and writing them back gives a record that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "AdaptorStateChunk.h"

namespace {
void Check(bool ok) {
    if (!ok)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 20))
        return 0;
    const auto supplied = static_cast<std::int32_t>(size);
    AdaptorStateChunk::ModuleData module;
    if (AdaptorStateChunk::Read(data, supplied, &module) != AdaptorStateChunk::ReadResult::ok)
        return 0;
    Check(module.length >= 0);
    if (module.length == 0)
        return 0;
    Check(module.bytes == data + AdaptorStateChunk::kHeaderSize);
    Check(AdaptorStateChunk::kHeaderSize + module.length <= supplied);
    std::vector<std::uint8_t> copy(
        static_cast<std::size_t>(AdaptorStateChunk::kHeaderSize + module.length));
    const std::int32_t written = AdaptorStateChunk::Write(copy.data(), module.bytes, module.length);
    Check(written == static_cast<std::int32_t>(copy.size()));
    AdaptorStateChunk::ModuleData again;
    Check(AdaptorStateChunk::Read(copy.data(), written, &again) ==
          AdaptorStateChunk::ReadResult::ok);
    Check(again.length == module.length &&
          std::memcmp(again.bytes, module.bytes, static_cast<std::size_t>(module.length)) == 0);
    return 0;
}
