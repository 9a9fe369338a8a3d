/*
 * Turns a PNG held in memory into 8-bit RGBA rows through libpng's simplified API, and reads the
 * text manifest of images into records. DecodePng checks the signature and header itself before
 * libpng sees the data. Callers test ok first: on failure it stays false and error holds the
 * reason.
 */
#include "PngDecode.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace druve_test {

DecodedPng DecodePng(const unsigned char* data, std::size_t size) {
    DecodedPng out;
    // 33 bytes are the 8-byte signature plus a whole IHDR chunk (4 + 4 + 13 + 4), so the fixed
    // offsets below stay inside the data.
    if (!data || size < 33) {
        out.error = "too short";
        return out;
    }
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) {
        out.error = "no PNG header";
        return out;
    }
    // Taken from the raw header because the conversion to RGBA below hides the stored depth,
    // colour type and interlacing.
    out.bitDepth = data[24];
    out.colourType = data[25];
    out.interlace = data[28];

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        out.error = image.message;
        return out;
    }
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        out.error = image.message;
        png_image_free(&image);
        return out;
    }
    out.ok = true;
    return out;
}

std::vector<ManifestImage> ReadImageManifest() {
    std::vector<ManifestImage> images;
    std::ifstream in(DRUVE_RESOURCE_MANIFEST);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line.substr(0, line.find('|')));
        ManifestImage m;
        // A line with fewer than five readable fields before the '|' is dropped without a message.
        if (fields >> m.name >> m.frameWidth >> m.frameHeight >> m.frames >> m.style)
            images.push_back(m);
    }
    return images;
}

} // namespace druve_test
