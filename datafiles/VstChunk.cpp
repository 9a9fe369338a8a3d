// The wrapper that puts a native data file inside a VST fxb (bank) or fxp
// (program) chunk file: the opaque-chunk layout, big-endian, with the chunk
// magic "Ccnk" (last letter lower-case) and the plug-in id "PDRV".
#include "datafiles/NativeFile.h"

#include "datafiles/StreamIo.h"

#include <cstring>

namespace {

constexpr std::size_t kPeekSize = 28;

} // namespace

bool NativeFile::SkipVstChunkHeader(std::istream& in) {
    std::uint8_t h[kPeekSize];
    in.read(reinterpret_cast<char*>(h), sizeof h);
    if (in.gcount() != static_cast<std::streamsize>(sizeof h))
        return false;
    if (std::memcmp(h, "Ccnk", 4) != 0 || std::memcmp(h + 16, "PDRV", 4) != 0)
        return false;
    std::size_t payload = 0;
    if (std::memcmp(h + 8, "FBCh", 4) == 0)
        payload = kFxbHeaderSize;
    else if (std::memcmp(h + 8, "FPCh", 4) == 0)
        payload = kFxpHeaderSize;
    else
        return false;
    // Read through the rest of the wrapper rather than seek, so a stream that
    // ends inside it is refused here.
    in.ignore(static_cast<std::streamsize>(payload - kPeekSize));
    return in.gcount() == static_cast<std::streamsize>(payload - kPeekSize);
}

bool NativeFile::WriteVstChunkHeader(std::ostream& out, std::int32_t type) {
    std::uint8_t h[kFxbHeaderSize] = {};
    std::size_t size = 0;
    if (type == kDataFileVstBank) {
        size = kFxbHeaderSize;
        std::memcpy(h + 8, "FBCh", 4);
    } else if (type == kDataFileVstProgram || type == kDataFileVstCombi ||
               type == kDataFileVstSeq || type == kDataFileVstFavorite) {
        size = kFxpHeaderSize;
        std::memcpy(h + 8, "FPCh", 4);
    } else {
        return false;
    }
    std::memcpy(h, "Ccnk", 4);
    std::memcpy(h + 16, "PDRV", 4);
    StreamIo::Write(out, h, size);
    return true;
}
