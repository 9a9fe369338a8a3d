// Arbitrary bytes into the PNG decoder: it must fail cleanly, never read past
// the data and never allocate for an implausible picture.
#include <cstddef>
#include <cstdint>

#include "hfc/CHfcBmp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CHfcBmp bmp;
    if (bmp.LoadPNGFromMemory(data, size)) {
        // A decoded picture can be locked and read whole.
        auto* px = static_cast<volatile std::uint8_t*>(bmp.LockBits());
        if (px && bmp.m_width > 0 && bmp.m_height > 0)
            (void)px[static_cast<std::size_t>(bmp.m_height - 1) * bmp.GetStride() +
                     (bmp.m_width - 1) * 4 + 3];
        bmp.UnlockBits();
    }
    return 0;
}
