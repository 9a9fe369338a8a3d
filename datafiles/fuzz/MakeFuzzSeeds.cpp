// Writes the seed corpora of the data-file fuzz targets into <dir>/lzh,
// <dir>/load and <dir>/chunk: small valid blocks, files and chunks made by the
// system's own writers.
#include "datafiles/DataFileIO.h"
#include "datafiles/LzhCodec.h"
#include "model/MemoryImage.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace L = MemoryImageLayout;

namespace {

// Creates the corpus directory first, because an ofstream opens a file but makes no missing
// directories. A seed of the same name is replaced, so a rerun refreshes the corpus.
void WriteSeed(const fs::path& dir, const std::string& name, const std::string& bytes) {
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios_base::binary) << bytes;
}

std::string Bytes(const std::vector<std::uint8_t>& v) {
    return std::string(v.begin(), v.end());
}

// Saves one file of the given type from the image into a string. A refused save ends the program,
// so no empty or partial result is stored as a seed.
std::string Save(std::vector<std::uint8_t>& image, std::int32_t type, std::int32_t index,
                 const DataSelection& selection = DataSelection{}) {
    DataFileTarget t;
    t.type = type;
    t.index = index;
    t.image = image.data();
    t.selection = selection;
    // One knob byte other than zero, so that the knob state is not zero throughout.
    t.knobState[3] = 0x80;
    std::ostringstream out(std::ios_base::binary);
    if (!SaveDataFile(out, 0, t)) {
        std::fprintf(stderr, "seed save of type %d failed\n", type);
        std::exit(1);
    }
    return out.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed dir>\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];

    // Block codec seeds.
    const std::string text = "the quick brown fox jumps over the lazy dog; ";
    std::vector<std::uint8_t> inputs[4];
    inputs[0].assign({'a', 'b', 'c'});
    // One unbroken run of zeros.
    inputs[1].assign(1980, 0);
    // The 45-character sentence over and over, so matches lie 45 bytes back.
    for (int i = 0; i < 3000; ++i)
        inputs[2].push_back(static_cast<std::uint8_t>(text[i % text.size()]));
    // Each stretch of 131 bytes starts with 24 letters and goes on with values from 0 to 4: i = 0
    // gives 'A', i = 24 gives 168 % 5 = 3, and i = 131 starts the next stretch with 'B'.
    for (int i = 0; i < 9000; ++i)
        inputs[3].push_back(static_cast<std::uint8_t>(i % 131 < 24 ? 'A' + i % 26 : (i * 7) % 5));
    for (int i = 0; i < 4; ++i) {
        std::vector<std::uint8_t> block;
        LzhCompress(inputs[i].data(), inputs[i].size(), block);
        WriteSeed(root / "lzh", "block" + std::to_string(i), Bytes(block));
    }

    // A mostly empty image with names, so packed blocks stay small.
    std::vector<std::uint8_t> image(L::kSize, 0);
    // The bound keeps the 24 copied characters inside the image; the literal's terminator is not
    // copied.
    for (std::size_t at = 0; at + 24 < image.size(); at += 1980)
        std::memcpy(image.data() + at, "Seed Sound Name  0123456", 24);
    image[L::kCurrentProgramRefOffset] = 2;
    image[L::kCurrentCombiRefOffset] = 1;
    image[L::kCurrentMultiRefOffset + 1] = 3;
    image[L::kModeOffset] = 2;

    // The bank fields are bit masks: 0x02 chooses combi bank 1 alone and 0x01 program bank 0
    // alone. seqBank stays 0, which WriteSelectionBody accepts for the one song bank. With the kit
    // and pattern fields at 0, the body has three packed blocks: one combi, one song and two
    // programs.
    DataSelection small{};
    small.combiBanks = 0x02;
    small.combiCount = 1;
    small.seqCount = 1;
    small.progBanks = 0x01;
    small.progCount = 2;
    small.globalSel = 1;
    // Adds no block to the body; on reading, a count other than 0 lets the current favorite
    // reference be loaded.
    small.favoriteCount = 1;

    // Load seeds: the first byte picks the index (see FuzzLoadDataFile.cpp).
    WriteSeed(root / "load", "program", std::string(1, '\0') + Save(image, kDataFileProgram, 0));
    WriteSeed(root / "load", "combi", std::string(1, '\0') + Save(image, kDataFileCombi, 0));
    WriteSeed(root / "load", "favorite", std::string(1, '\3') + Save(image, kDataFileFavorite, 3));
    // Byte 6 selects entry 6 of the target's index table, which is 47, the index the kit is saved
    // with. Byte 7 selects 1032 for the pattern below in the same way.
    WriteSeed(root / "load", "kit", std::string(1, '\6') + Save(image, kDataFileDrumKit, 47));
    WriteSeed(root / "load", "pattern",
              std::string(1, '\7') + Save(image, kDataFileArpPattern, 1032));
    WriteSeed(root / "load", "favorites",
              std::string(1, '\0') + Save(image, kDataFileAllFavorites, 0));
    WriteSeed(root / "load", "selection",
              std::string(1, '\0') + Save(image, kDataFileSelection, 0, small));
    WriteSeed(root / "load", "fxp", std::string(1, '\0') + Save(image, kDataFileVstProgram, 0));

    // Chunk seeds: the first byte picks the wrapper (0 fxb, 1 fxp, 2 none).
    WriteSeed(root / "chunk", "bank",
              std::string(1, '\0') + Save(image, kDataFileSelection, 0, small));
    // With byte 1 the target puts a 60-byte fxp header in front, so the seed is a bare native
    // file.
    WriteSeed(root / "chunk", "program", std::string(1, '\1') + Save(image, kDataFileProgram, 0));
    WriteSeed(root / "chunk", "multi", std::string(1, '\1') + Save(image, kDataFileSeq, 0));
    WriteSeed(root / "chunk", "favorite", std::string(1, '\1') + Save(image, kDataFileFavorite, 5));
    // Byte 2 adds no wrapper, so this seed has to bring its own.
    WriteSeed(root / "chunk", "wrapped", std::string(1, '\2') + Save(image, kDataFileVstSeq, 0));
    return 0;
}
