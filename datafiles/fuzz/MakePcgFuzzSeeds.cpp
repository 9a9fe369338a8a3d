// Writes the seed corpus of the PCG import fuzz target into <dir>: small PCG
// files of both instruments with one bank of each kind and a global record,
// framed as FuzzImportPcg.cpp expects (first byte 0: a whole file; 1 and 2:
// the body of "PCG1" only).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Each cast keeps the low 8 bits of the shifted value: 1980 becomes 00 00 07 BC. The braces build
// a string of exactly four characters, zeros included.
std::string Be32(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// The header takes 12 bytes for a four-letter id: id, size, version and two zeros. The size counts
// the body alone, so chunks nest by passing one as the body of another.
std::string Chunk(const std::string& id, std::uint16_t version, const std::string& body) {
    return id + Be32(static_cast<std::uint32_t>(body.size())) + char(version >> 8) + char(version) +
           std::string(2, '\0') + body;
}

// Three numbers precede the entries and count towards the chunk's size: 2 entries of 2140 bytes
// give 12 + 4280 = 4292.
std::string Bank(const std::string& id, std::uint16_t version, std::uint32_t count,
                 std::uint32_t entrySize, std::uint32_t bankNumber) {
    std::string body = Be32(count) + Be32(entrySize) + Be32(bankNumber);
    // The entry number shifts the pattern, so entries differ: with 2140-byte entries the first
    // starts with 0 and the second with 17. The mask keeps values within 0 to 127.
    for (std::uint32_t i = 0; i < count * entrySize; ++i)
        body += char((i * 7 + i / entrySize * 13) & 0x7F);
    return Chunk(id, version, body);
}

void WriteSeed(const fs::path& dir, const std::string& name, const std::string& bytes) {
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios_base::binary) << bytes;
}

// The leading zero is the fuzz target's mode byte, not part of the file. The explicit length 5 is
// needed because the literal starts with a zero character, where a plain conversion would stop.
std::string File(std::uint8_t product, const std::string& chunks) {
    return std::string(1, '\0') + "PELK" + char(product) + std::string("\0\2\1\0\1", 5) +
           std::string(6, '\0') + Chunk("PCG1", 0, chunks);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed dir>\n", argv[0]);
        return 2;
    }
    const fs::path dir = argv[1];
    const std::string ours = Chunk("DIV1", 0, std::string(44, '\0')) +
                             Chunk("PRG1", 0, Bank("PBK1", 37, 2, 2140, 4)) +
                             Chunk("CMB1", 37, Bank("CBK1", 37, 1, 1980, 2)) +
                             Chunk("DKT1", 37, Bank("DBK1", 37, 1, 8728, 0x20000)) +
                             Chunk("ARP1", 37, Bank("ABK1", 37, 3, 552, 0x20000)) +
                             Chunk("GLB1", 37, std::string(6012, '\1'));
    // Program, combi and pattern entries are smaller here than above (1496, 1368 and 424 bytes);
    // kits keep 8728.
    const std::string related = Chunk("PRG1", 0, Bank("PBK1", 36, 2, 1496, 0)) +
                                Chunk("CMB1", 0, Bank("CBK1", 36, 2, 1368, 0)) +
                                Chunk("DKT1", 0, Bank("DBK1", 36, 1, 8728, 0)) +
                                Chunk("ARP1", 0, Bank("ABK1", 36, 3, 424, 0)) +
                                Chunk("GLB1", 36, std::string(8392, '\2'));
    WriteSeed(dir, "this_file", File(0x96, ours));
    WriteSeed(dir, "related_file", File(0x8D, related));
    // Modes 1 and 2 make the target add the file header and a "PCG1" header sized to fit, so only
    // the inner chunks follow the mode byte.
    WriteSeed(dir, "this_body", std::string(1, '\1') + ours);
    WriteSeed(dir, "related_body", std::string(1, '\2') + related);
    return 0;
}
