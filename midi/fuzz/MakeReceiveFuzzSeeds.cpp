// Writes the seed corpus of the receive fuzz target into <dir>: the messages
// the instrument sends (identity reply, status, mode data, parameter changes,
// dumps of every kind with packed data, master volume), framed as
// FuzzReceive.cpp expects: a cut seed byte and a setup byte first.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "midi/SevenBitEncoder.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The header for global channel 0, up to and including the function byte. The caller appends the
// fields and the closing F7.
Bytes Head(std::uint8_t function) {
    return {0xF0, 0x42, 0x30, 0x00, 0x01, 0x16, function};
}

// The address goes in as it is; only the data is packed, and size counts it before packing. The 16
// bytes of "favorite" pack into 19, so with 7 header bytes, 5 address bytes and F7 the message has
// 32.
Bytes Dump(std::uint8_t function, Bytes address, std::size_t size) {
    Bytes m = Head(function);
    m.insert(m.end(), address.begin(), address.end());
    Bytes data(size);
    // The step is odd, so the values pass through all 256 before repeating. The fifth, 4 * 37 + 5
    // = 153, is the first with bit 7 set, which gives the packed top bits something to carry.
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<std::uint8_t>(i * 37 + 5);
    SevenBitEncoder encoder(data.data(), static_cast<std::uint32_t>(size));
    std::uint8_t piece[256];
    // Ends when Read returns 0. A full piece holds exactly 32 packed groups of 8 bytes.
    while (std::uint32_t n = encoder.Read(piece, sizeof piece))
        m.insert(m.end(), piece, piece + n);
    m.push_back(0xF7);
    return m;
}

// The cut and setup bytes go first because the target reads them as data[0] and data[1]. Binary
// mode keeps a 0x0A byte from being expanded on Windows.
void Write(const fs::path& dir, const std::string& name, std::uint8_t cut, std::uint8_t setup,
           const Bytes& message) {
    std::ofstream f(dir / name, std::ios_base::binary);
    f.put(static_cast<char>(cut));
    f.put(static_cast<char>(setup));
    f.write(reinterpret_cast<const char*>(message.data()),
            static_cast<std::streamsize>(message.size()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    const fs::path dir = argv[1];
    // Creates missing parent directories too, and accepts a directory that already exists.
    fs::create_directories(dir);
    // The setup value is an index into Configure's mode table, not the mode itself: 2 gives mode
    // 2, but 5, 6 and 7 give modes 6, 8 and 10.
    Write(dir, "identity", 1, 2,
          {0xF0, 0x7E, 0x00, 0x06, 0x02, 0x42, 0x16, 0x01, 0, 0, 1, 2, 3, 0, 0xF7});
    Write(dir, "volume", 2, 2, {0xF0, 0x7F, 0x00, 0x04, 0x01, 0x10, 0x20, 0xF7});
    Bytes m = Head(0x24);
    m.insert(m.end(), {0x03, 0xF7});
    Write(dir, "status", 3, 2, m);
    m = Head(0x42);
    m.insert(m.end(), {0x02, 0x07, 0, 0, 1, 0xF7});
    Write(dir, "mode_data", 4, 2, m);
    m = Head(0x41);
    m.insert(m.end(), {0x02, 0x01, 0x12, 0x01, 0x34, 0x0F, 0x7F, 0x7F, 0x7F, 0x7F, 0xF7});
    Write(dir, "param", 5, 2, m);
    m = Head(0x53);
    m.insert(m.end(), {0x12, 0x40, 0x0F, 0x00, 0x34, 0, 0, 0, 1, 2, 0xF7});
    Write(dir, "kit_param", 6, 5, m);
    m = Head(0x54);
    m.insert(m.end(), {0x01, 0x01, 0x48, 0x05, 0x03, 0x00, 0x06, 0, 0, 0, 1, 0, 0xF7});
    Write(dir, "arp_param", 7, 7, m);
    // Numbers beyond the instrument's 48 kits and 1028 patterns.
    m = Head(0x53);
    m.insert(m.end(), {0x12, 0x7F, 0x0F, 0x00, 0x34, 0, 0, 0, 1, 2, 0xF7});
    Write(dir, "kit_param_out_of_range", 20, 5, m);
    m = Head(0x54);
    m.insert(m.end(), {0x01, 0x7F, 0x7F, 0x05, 0x03, 0x00, 0x06, 0, 0, 0, 1, 0, 0xF7});
    Write(dir, "arp_param_out_of_range", 21, 7, m);
    m = Head(0x55);
    m.insert(m.end(), {0x01, 0x01, 0xF7});
    Write(dir, "editor_status", 8, 2, m);
    Write(dir, "program", 9, 2, Dump(0x73, {0x00, 0x01, 0x00, 0x05, 0x25}, 2140));
    Write(dir, "current_combi", 10, 0, Dump(0x75, {0x01, 0x25}, 1980));
    Write(dir, "multi", 11, 4, Dump(0x73, {0x02, 0x00, 0x01, 0x02, 0x25}, 1980));
    // Packed, this comes to 9975 bytes. Feed cuts pieces of at most 2048, so the message always
    // arrives in at least five.
    Write(dir, "kit", 12, 5, Dump(0x73, {0x04, 0x40, 0x00, 0x03, 0x25}, 8728));
    Write(dir, "favorite", 13, 6, Dump(0x73, {0x19, 0x00, 0x00, 0x05, 0x00}, 16));
    Write(dir, "arp", 14, 7, Dump(0x73, {0x16, 0x00, 0x08, 0x03, 0x25}, 552));
    // Setup 0x20 announces 184 bytes, the size sent here, and leaves the function at 0x14. The
    // next seed adds 0x10 to switch it to 0x15, so in both the announced function equals the first
    // address byte.
    Write(dir, "bank_list", 15, 0x20, Dump(0x73, {0x14, 0x40, 0x00, 0x00, 0x25}, 184));
    Write(dir, "item_list", 16, 0x30, Dump(0x73, {0x15, 0x00, 0x01, 0x05, 0x25}, 184));
    m = Head(0x73);
    m.insert(m.end(), {0x13, 0, 0, 0, 0, 0x02, 0xF7});
    Write(dir, "bank_info", 17, 2, m);
    // Short messages of SEQ mode: transport, bank select, program change.
    Write(dir, "seq_shorts", 18, 4,
          {0xFA, 0xB1, 0x00, 0x79, 0xB1, 0x20, 0x02, 0xC1, 0x05, 0xF3, 0x07, 0xFC});
    // Two messages and noise in one stream.
    Bytes both = {0x11, 0x22};
    Bytes a = Dump(0x73, {0x09, 0x00, 0x00, 0x05, 0x00}, 24);
    both.insert(both.end(), a.begin(), a.end());
    // Follows the dump's F7 directly, with the largest volume: 7F 7F is 16383, the last value
    // OnMasterVolume accepts.
    both.insert(both.end(), {0xF0, 0x7F, 0x00, 0x04, 0x01, 0x7F, 0x7F, 0xF7});
    Write(dir, "two_messages", 19, 2, both);
    return 0;
}
