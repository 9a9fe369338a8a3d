// Writes one small PNG of every colour type and depth the decoder handles into
// the directory given, as the fuzzer's seed corpus.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "hfc/fuzz/PngFixtures.h"

namespace {

// The image is encoded before the file is opened, so the bytes go out in a single write. False
// comes back when the file can't be opened, when the write falls short or when closing fails.
bool Save(const std::string& dir, const char* name, const PngFixtures::Image& img) {
    const std::vector<std::uint8_t> bytes = PngFixtures::Encode(img);
    std::FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Calling fclose first closes the file even after a short write. Buffered bytes may reach the
    // disk only here, so its result counts too.
    return std::fclose(f) == 0 && ok;
}

PngFixtures::Image Make(int colorType, int bitDepth, int channels) {
    PngFixtures::Image img;
    img.width = 5;
    img.height = 3;
    img.colorType = colorType;
    img.bitDepth = bitDepth;
    // Bits are rounded up to whole bytes, as PNG packs rows: five 1-bit pixels take (5 + 7) / 8 =
    // 1 byte, five 4-bit ones (20 + 7) / 8 = 3.
    const int rowBytes = (img.width * channels * bitDepth + 7) / 8;
    img.rows.resize(static_cast<std::size_t>(rowBytes) * img.height);
    // The fill is a fixed pattern that wraps at 256 (byte 7 is 259, stored as 3), so each run
    // writes the same pixels.
    for (std::size_t i = 0; i < img.rows.size(); ++i)
        img.rows[i] = static_cast<std::uint8_t>(i * 37);
    return img;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec)
        return 1;
    // The &= doesn't short-circuit: after one failure the remaining seeds are still written, and
    // the exit code reports it at the end.
    bool ok = true;
    ok &= Save(dir, "rgb8.png", Make(PNG_COLOR_TYPE_RGB, 8, 3));
    ok &= Save(dir, "rgba8.png", Make(PNG_COLOR_TYPE_RGB_ALPHA, 8, 4));
    ok &= Save(dir, "rgba16.png", Make(PNG_COLOR_TYPE_RGB_ALPHA, 16, 4));
    ok &= Save(dir, "grey1.png", Make(PNG_COLOR_TYPE_GRAY, 1, 1));
    ok &= Save(dir, "grey8.png", Make(PNG_COLOR_TYPE_GRAY, 8, 1));
    ok &= Save(dir, "greyalpha8.png", Make(PNG_COLOR_TYPE_GRAY_ALPHA, 8, 2));
    PngFixtures::Image pal = Make(PNG_COLOR_TYPE_PALETTE, 4, 1);
    pal.palette.assign(16, png_color{10, 20, 30});
    // Each byte holds two 4-bit indices. The mask clears the top bit of both, so 0x94 becomes 0x14
    // and every index stays within 0..7, inside the 16 entries.
    for (auto& b : pal.rows)
        b &= 0x77;
    // Three alphas serve sixteen entries; PNG treats palette entries past the end of tRNS as
    // opaque.
    pal.trnsAlpha = {0, 128, 255};
    ok &= Save(dir, "palette4trns.png", pal);
    PngFixtures::Image inter = Make(PNG_COLOR_TYPE_RGB, 8, 3);
    // The rows stay in plain top-to-bottom order; png_write_image makes the Adam7 passes from
    // them.
    inter.interlaced = true;
    ok &= Save(dir, "rgb8interlaced.png", inter);
    return ok ? 0 : 1;
}
