// The block codec against independent implementations of the same bit stream:
// liblhasa decodes what our encoder makes, and our decoder reads what the
// jlha archiver makes.
#include "datafiles/Crc16.h"
#include "datafiles/LzhCodec.h"

#include "CodecTestData.h"

#include <gtest/gtest.h>

#include <lha_decoder.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// Read cursor over a stream that the caller owns. pos stays at or below size, so the subtraction
// in ReadSource can't wrap.
struct Source {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

// Feeds the decoder in small, uneven pieces.
std::size_t ReadSource(void* buf, std::size_t len, void* user) {
    auto* s = static_cast<Source*>(user);
    // A 2000-byte stream arrives as 777, 777 and 446 bytes if len allows. Once it is used up n is
    // 0, which tells liblhasa that the input has ended.
    std::size_t n = std::min({len, s->size - s->pos, std::size_t(777)});
    std::memcpy(buf, s->data + s->pos, n);
    s->pos += n;
    return n;
}

// Decodes a raw -lh5- stream with liblhasa; hands out its CRC.
std::vector<std::uint8_t> LhasaDecode(const std::uint8_t* stream, std::size_t size,
                                      std::size_t outLength, std::uint16_t& crc) {
    Source src{stream, size, 0};
    char name[] = "-lh5-";
    LHADecoder* dec = lha_decoder_new(lha_decoder_for_name(name), ReadSource, &src, outLength);
    // ASSERT macros need a function that returns void, so a missing decoder is recorded here and
    // the early return gives an empty vector, with crc left as the caller set it.
    EXPECT_NE(dec, nullptr);
    std::vector<std::uint8_t> out;
    if (!dec)
        return out;
    std::uint8_t buf[4096];
    for (;;) {
        const std::size_t n = lha_decoder_read(dec, buf, sizeof buf);
        if (n == 0)
            break;
        out.insert(out.end(), buf, buf + n);
    }
    // The CRC runs over the decoded bytes, so it is taken after the last read and before the
    // decoder is freed.
    crc = lha_decoder_get_crc(dec);
    lha_decoder_free(dec);
    return out;
}

// mkdtemp writes the final name over the X's, so the template has to be a writable array. On
// failure the result is empty, which the caller must test.
std::string TempDir() {
    char tmpl[] = "/tmp/druve_lzh_XXXXXX";
    const char* d = mkdtemp(tmpl);
    return d ? d : "";
}

} // namespace

TEST(LzhCrossCheck, LhasaDecodesOurBlocks) {
    struct Case {
        const char* kind;
        std::vector<std::uint8_t> data;
    };
    std::vector<Case> cases = {
        {"one byte", {0x42}},
        {"zero record", codectest::Zeros(1980)},
        {"text 8448", codectest::Text(8448, 1)},
        {"records 16385", codectest::Records(16385, 2140, 2)},
        {"records 300000", codectest::Records(300000, 1980, 3)},
        {"text 120000", codectest::Text(120000, 4)},
        {"random 40000", codectest::Random(40000, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::vector<std::uint8_t> block;
        ASSERT_TRUE(LzhCompress(c.data.data(), c.data.size(), block));
        std::uint16_t crc = 0;
        // liblhasa knows nothing of our block header, so it gets only the bit stream behind it.
        const auto out = LhasaDecode(block.data() + LzhHeader::kSize,
                                     block.size() - LzhHeader::kSize, c.data.size(), crc);
        EXPECT_EQ(out.size(), c.data.size());
        EXPECT_TRUE(out == c.data);
        // Header bytes 12 and 13 hold the CRC, low byte first: 0x34, 0x12 reads as 0x1234.
        EXPECT_EQ(crc, block[12] | block[13] << 8);
        EXPECT_EQ(crc, Crc16(c.data.data(), c.data.size()));
    }
}

#ifdef DRUVE_JLHA_PATH
TEST(LzhCrossCheck, OurDecoderReadsJlhaArchives) {
    const std::string dir = TempDir();
    ASSERT_FALSE(dir.empty());
    struct Case {
        const char* kind;
        std::vector<std::uint8_t> data;
    };
    std::vector<Case> cases = {
        {"text 9000", codectest::Text(9000, 11)},
        {"records 60000", codectest::Records(60000, 2140, 12)},
        {"zeros 20000", codectest::Zeros(20000)},
        {"text 200000", codectest::Text(200000, 13)},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string in = dir + "/in" + std::to_string(k);
        const std::string arc = dir + "/out" + std::to_string(k) + ".lzh";
        ++k;
        {
            // The inner scope closes the file, so all bytes are on disk before the archiver runs.
            std::ofstream f(in, std::ios::binary);
            f.write(reinterpret_cast<const char*>(c.data.data()),
                    static_cast<std::streamsize>(c.data.size()));
        }
        // Running inside dir lets the archiver see a bare name such as "in0", which keeps the
        // directory out of the header's name field.
        const std::string cmd = "cd '" + dir + "' && '" DRUVE_JLHA_PATH "' c0o5q '" + arc + "' '" +
                                in.substr(dir.size() + 1) + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::ifstream f(arc, std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        const std::vector<std::uint8_t> a((std::istreambuf_iterator<char>(f)),
                                          std::istreambuf_iterator<char>());
        // Level-0 header: size, checksum, method, packed size, original size,
        // time, attribute, level, name length, name, CRC-16.
        ASSERT_GE(a.size(), 24u);
        // The size byte leaves out itself and the checksum. With the name "in0" the fields above
        // take 22 + 3 + 2 = 27 bytes, so a[0] is 25.
        const std::size_t headerEnd = std::size_t(a[0]) + 2;
        ASSERT_EQ(std::string(a.begin() + 2, a.begin() + 7), "-lh5-");
        ASSERT_EQ(a[20], 0) << "level 0";
        auto le32 = [&](std::size_t at) {
            // The top byte is widened to unsigned first; as a promoted int, a value of 0x80 or
            // more would be shifted into the sign bit.
            return a[at] | a[at + 1] << 8 | a[at + 2] << 16 | std::uint32_t(a[at + 3]) << 24;
        };
        const std::uint32_t packed = le32(7);
        const std::uint32_t original = le32(11);
        const std::size_t nameLength = a[21];
        const std::uint16_t crc =
            static_cast<std::uint16_t>(a[22 + nameLength] | a[23 + nameLength] << 8);
        ASSERT_EQ(original, c.data.size());
        ASSERT_LE(headerEnd + packed, a.size());
        ASSERT_EQ(crc, Crc16(c.data.data(), c.data.size()));

        // Puts our own header in front of the archiver's bit stream, since LzhDecompress expects a
        // whole block.
        std::vector<std::uint8_t> block(LzhHeader::kSize);
        LzhHeader::Write(block.data(), packed, original, crc);
        block.insert(block.end(), a.begin() + headerEnd, a.begin() + headerEnd + packed);
        std::vector<std::uint8_t> out(c.data.size());
        EXPECT_EQ(LzhDecompress(block.data(), block.size(), out.data(), out.size()), c.data.size());
        EXPECT_TRUE(out == c.data);

        // Our encoder should not lag far behind the archiver on the same data.
        std::vector<std::uint8_t> ours;
        ASSERT_TRUE(LzhCompress(c.data.data(), c.data.size(), ours));
        // Compares bit streams without headers. For packed = 1000 the limit is 1000 + 100 + 16 =
        // 1116 bytes.
        EXPECT_LE(ours.size() - LzhHeader::kSize, packed + packed / 10 + 16);
    }
    (void)std::system(("rm -rf '" + dir + "'").c_str());
}
#endif
