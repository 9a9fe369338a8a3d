#pragma once
// Decoding of the compiled-in PNG resources for the tests.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace druve_test {

struct DecodedPng {
    bool ok = false;
    int width = 0;
    int height = 0;
    int colourType = -1; // from the header: 2 RGB, 6 RGBA
    int bitDepth = 0;
    int interlace = -1;
    std::vector<uint8_t> rgba; // straight alpha, row by row
    std::string error;
};

DecodedPng DecodePng(const unsigned char* data, std::size_t size);

struct ManifestImage {
    std::string name;
    int frameWidth = 0;
    int frameHeight = 0;
    int frames = 0;
    std::string style;
};

// The image manifest of the resource generator (path set by the build).
std::vector<ManifestImage> ReadImageManifest();

} // namespace druve_test
