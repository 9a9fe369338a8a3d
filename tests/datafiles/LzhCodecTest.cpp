#include "datafiles/LzhCodec.h"
#include "datafiles/Crc16.h"

#include "CodecTestData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using codectest::Random;
using codectest::Records;
using codectest::Text;
using codectest::Zeros;

namespace {

std::uint16_t CrcOf(const std::string& s) {
    return Crc16(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> block;
    EXPECT_TRUE(LzhCompress(data.data(), data.size(), block));
    return block;
}

// Decompresses into a buffer of exactly the input's size; returns the result
// code and leaves the bytes in `out`.
std::uint32_t Decompress(const std::vector<std::uint8_t>& block, std::vector<std::uint8_t>& out,
                         std::size_t capacity) {
    out.assign(capacity, 0xEE);
    return LzhDecompress(block.data(), block.size(), out.data(), capacity);
}

std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

} // namespace

TEST(Crc16, CheckValues) {
    EXPECT_EQ(CrcOf(""), 0x0000);
    EXPECT_EQ(CrcOf("123456789"), 0xBB3D);
    EXPECT_EQ(CrcOf("abc"), 0x9738);
    // Continuing a CRC gives the same as one pass.
    const std::string s = "123456789";
    std::uint16_t crc = Crc16Update(0, reinterpret_cast<const std::uint8_t*>(s.data()), 4);
    crc = Crc16Update(crc, reinterpret_cast<const std::uint8_t*>(s.data()) + 4, 5);
    EXPECT_EQ(crc, 0xBB3D);
}

TEST(LzhCodec, RoundTripsAcrossSizesAndKinds) {
    struct Case {
        const char* kind;
        std::vector<std::uint8_t> data;
    };
    std::vector<Case> cases;
    // Window size, window plus longest match, one past the first refill, and
    // inputs spanning several blocks.
    for (std::size_t n :
         {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(257), std::size_t(8192),
          std::size_t(8448), std::size_t(16385), std::size_t(70000)}) {
        cases.push_back({"zeros", Zeros(n)});
        cases.push_back({"text", Text(n, static_cast<unsigned>(n))});
        cases.push_back({"records", Records(n, 2140, static_cast<unsigned>(n))});
        cases.push_back({"random", Random(n, static_cast<unsigned>(n))});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.data.size()));
        const std::vector<std::uint8_t> block = Compress(c.data);
        ASSERT_GE(block.size(), LzhHeader::kSize);
        std::uint32_t compressed = 0, uncompressed = 0;
        std::uint16_t crc = 0;
        ASSERT_TRUE(LzhHeader::Check(block.data(), block.size(), &compressed, &uncompressed, &crc));
        EXPECT_EQ(compressed + LzhHeader::kSize, block.size());
        EXPECT_EQ(uncompressed, c.data.size());
        EXPECT_EQ(crc, Crc16(c.data.data(), c.data.size()));
        EXPECT_EQ(block[14], 0);
        EXPECT_EQ(block[15], 0);
        std::vector<std::uint8_t> out;
        ASSERT_EQ(Decompress(block, out, c.data.size()), c.data.size());
        EXPECT_TRUE(out == c.data);
    }
}

TEST(LzhCodec, EmptyInputGivesAnEmptyBlock) {
    std::vector<std::uint8_t> block;
    ASSERT_TRUE(LzhCompress(nullptr, 0, block));
    std::uint32_t compressed = 1, uncompressed = 1;
    std::uint16_t crc = 1;
    ASSERT_TRUE(LzhHeader::Check(block.data(), block.size(), &compressed, &uncompressed, &crc));
    EXPECT_EQ(uncompressed, 0u);
    EXPECT_EQ(crc, 0);
    EXPECT_EQ(block.size(), LzhHeader::kSize + compressed);
    std::uint8_t sentinel = 0x5A;
    EXPECT_EQ(LzhDecompress(block.data(), block.size(), &sentinel, 1), 0u);
    EXPECT_EQ(sentinel, 0x5A);
}

TEST(LzhCodec, ZeroRecordCompressesWell) {
    const auto data = Zeros(1980);
    const auto block = Compress(data);
    EXPECT_LT(block.size(), 100u);
    EXPECT_EQ(block[12] | block[13] << 8, 0); // the CRC of zeros is 0
    std::vector<std::uint8_t> out;
    EXPECT_EQ(Decompress(block, out, 1980), 1980u);
    EXPECT_TRUE(out == data);
}

TEST(LzhCodec, IncompressibleInputStillDecodes) {
    // Random bytes cannot be made smaller; the block grows a little past its
    // input instead of being cut off undecodable.
    const auto data = Random(50000, 7);
    const auto block = Compress(data);
    EXPECT_GT(block.size(), data.size());
    EXPECT_LT(block.size(), data.size() + data.size() / 20);
    std::vector<std::uint8_t> out;
    EXPECT_EQ(Decompress(block, out, data.size()), data.size());
    EXPECT_TRUE(out == data);
}

TEST(LzhCodec, HeaderChecks) {
    const auto data = Text(3000, 1);
    const auto good = Compress(data);
    std::vector<std::uint8_t> out;
    for (int i = 0; i < 4; ++i) {
        auto bad = good;
        bad[i] ^= 0x20;
        EXPECT_FALSE(LzhHeader::Check(bad.data(), bad.size(), nullptr, nullptr, nullptr));
        EXPECT_EQ(Decompress(bad, out, data.size()), 0u) << "magic byte " << i;
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::uint8_t b) { return b == 0xEE; }));
    }
    EXPECT_FALSE(LzhHeader::Check(good.data(), 15, nullptr, nullptr, nullptr));
    // One byte too little room: refused before decoding.
    EXPECT_EQ(Decompress(good, out, data.size() - 1), 0u);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::uint8_t b) { return b == 0xEE; }));
    // More room than needed: the rest of the destination is left alone.
    ASSERT_EQ(Decompress(good, out, data.size() + 100), data.size());
    EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin()));
    EXPECT_TRUE(std::all_of(out.begin() + data.size(), out.end(),
                            [](std::uint8_t b) { return b == 0xEE; }));
}

TEST(LzhCodec, CrcMismatchIsRefused) {
    const auto data = Records(20000, 1980, 3);
    auto block = Compress(data);
    block[12] ^= 0x01;
    std::vector<std::uint8_t> out;
    EXPECT_EQ(Decompress(block, out, data.size()), 0u);
    EXPECT_TRUE(out == data); // the bytes decode; only the check fails
}

TEST(LzhCodec, CompressedSizeBeyondTheBlockIsRefused) {
    const auto data = Text(5000, 4);
    auto block = Compress(data);
    std::vector<std::uint8_t> out;
    // The header claims one byte more than the block holds.
    auto longer = block;
    const std::uint32_t claimed = Le32(block, 4) + 1;
    for (int i = 0; i < 4; ++i)
        longer[4 + i] = static_cast<std::uint8_t>(claimed >> (8 * i));
    EXPECT_EQ(Decompress(longer, out, data.size()), 0u);
    // A block cut short, header intact.
    auto cut = block;
    cut.resize(block.size() - 1);
    EXPECT_EQ(Decompress(cut, out, data.size()), 0u);
    // Claiming fewer bytes reads zero bits past them and fails on the CRC.
    auto shorter = block;
    const std::uint32_t fewer = Le32(block, 4) / 2;
    for (int i = 0; i < 4; ++i)
        shorter[4 + i] = static_cast<std::uint8_t>(fewer >> (8 * i));
    EXPECT_EQ(Decompress(shorter, out, data.size()), 0u);
}

TEST(LzhCodec, EveryTruncationAndBitFlipFailsCleanly) {
    // Under the sanitizers this shows that no damaged stream reads or writes
    // out of bounds; the result must be 0 or the original bytes.
    const auto data = Text(3000, 9);
    const auto block = Compress(data);
    std::vector<std::uint8_t> out(data.size());
    for (std::size_t n = 0; n < block.size(); n += 7)
        EXPECT_EQ(LzhDecompress(block.data(), n, out.data(), out.size()), 0u);
    for (std::size_t i = LzhHeader::kSize; i < block.size(); ++i) {
        for (int bit = 0; bit < 8; bit += 3) {
            auto bad = block;
            bad[i] ^= static_cast<std::uint8_t>(1 << bit);
            const std::uint32_t r = Decompress(bad, out, data.size());
            if (r != 0) {
                EXPECT_TRUE(out == data);
            }
        }
    }
}

namespace {

// Hand-made bit streams for the decoder's checks.
class StreamBuilder {
public:
    StreamBuilder& Put(int bits, std::uint32_t value) {
        for (int i = bits - 1; i >= 0; --i) {
            acc_ = static_cast<std::uint8_t>(acc_ << 1 | ((value >> i) & 1));
            if (++count_ == 8) {
                bytes_.push_back(acc_);
                count_ = 0;
                acc_ = 0;
            }
        }
        return *this;
    }
    // A block whose uncompressed size and CRC describe `expected`.
    std::vector<std::uint8_t> Block(const std::vector<std::uint8_t>& expected) {
        std::vector<std::uint8_t> data = bytes_;
        if (count_ != 0)
            data.push_back(static_cast<std::uint8_t>(acc_ << (8 - count_)));
        std::vector<std::uint8_t> block(LzhHeader::kSize);
        LzhHeader::Write(block.data(), static_cast<std::uint32_t>(data.size()),
                         static_cast<std::uint32_t>(expected.size()),
                         Crc16(expected.data(), expected.size()));
        block.insert(block.end(), data.begin(), data.end());
        return block;
    }

private:
    std::vector<std::uint8_t> bytes_;
    std::uint8_t acc_ = 0;
    int count_ = 0;
};

// Tables where each alphabet uses one code: T 0, C `c`, P `p`.
StreamBuilder SingleCodeBlock(std::uint32_t count, std::uint32_t c, std::uint32_t p) {
    StreamBuilder s;
    s.Put(16, count).Put(5, 0).Put(5, 0).Put(9, 0).Put(9, c).Put(4, 0).Put(4, p);
    return s;
}

} // namespace

TEST(LzhCodec, DecoderRefusesDamagedStreams) {
    const std::vector<std::uint8_t> three = {'A', 'A', 'A'};
    std::vector<std::uint8_t> out;

    // The builder itself: three literals 'A' through single-code tables.
    EXPECT_EQ(Decompress(SingleCodeBlock(3, 'A', 0).Block(three), out, 3), 3u);
    EXPECT_TRUE(out == three);
    // A literal, then a copy of length 3 from one byte back: "AAAA". C uses
    // 'A' and code 256 at length 1; their lengths are sent through a T code of
    // symbols 2 (zero run of 20 or more) and 3 (length 1), each 1 bit long.
    const std::vector<std::uint8_t> four = {'A', 'A', 'A', 'A'};
    {
        StreamBuilder s;
        s.Put(16, 2);
        s.Put(5, 4).Put(3, 0).Put(3, 0).Put(3, 1).Put(2, 0).Put(3, 1);
        s.Put(9, 257).Put(1, 0).Put(9, 65 - 20).Put(1, 1).Put(1, 0).Put(9, 190 - 20).Put(1, 1);
        s.Put(4, 0).Put(4, 0);
        s.Put(1, 0).Put(1, 1);
        EXPECT_EQ(Decompress(s.Block(four), out, 4), 4u);
        EXPECT_TRUE(out == four);
    }

    struct Case {
        const char* what;
        std::vector<std::uint8_t> block;
    };
    std::vector<Case> cases;
    // A copy as the very first code reaches before the start.
    cases.push_back({"copy before start", SingleCodeBlock(1, 256, 0).Block(three)});
    // A block announcing no codes would never progress.
    cases.push_back({"empty block", SingleCodeBlock(0, 'A', 0).Block(three)});
    // A single-code C symbol outside the alphabet.
    cases.push_back({"C symbol 510", SingleCodeBlock(1, 510, 0).Block(three)});
    // A single-code P symbol outside the alphabet.
    cases.push_back({"P symbol 14", SingleCodeBlock(1, 'A', 14).Block(three)});
    {
        // Overfull T code: three lengths of 1.
        StreamBuilder s;
        s.Put(16, 1).Put(5, 3).Put(3, 1).Put(3, 1).Put(3, 1).Put(2, 0);
        cases.push_back({"overfull T", s.Block(three)});
    }
    {
        // Four lengths of 1: the space sums to exactly twice the full space,
        // which a 16-bit sum would take for complete.
        StreamBuilder s;
        s.Put(16, 1).Put(5, 4).Put(3, 1).Put(3, 1).Put(3, 1).Put(2, 0).Put(3, 1);
        cases.push_back({"doubly full T", s.Block(three)});
    }
    {
        // Incomplete T code: one length of 1.
        StreamBuilder s;
        s.Put(16, 1).Put(5, 1).Put(3, 1);
        cases.push_back({"incomplete T", s.Block(three)});
    }
    {
        // A T length of 17: 7 extended by ten one bits.
        StreamBuilder s;
        s.Put(16, 1).Put(5, 1).Put(3, 7).Put(10, 0x3FF).Put(1, 0);
        cases.push_back({"T length 17", s.Block(three)});
    }
    {
        // More T lengths than the alphabet holds.
        StreamBuilder s;
        s.Put(16, 1).Put(5, 20);
        cases.push_back({"T count 20", s.Block(three)});
    }
    {
        // More C lengths than the alphabet holds (T single code 3 = length 1).
        StreamBuilder s;
        s.Put(16, 1).Put(5, 0).Put(5, 3).Put(9, 511);
        cases.push_back({"C count 511", s.Block(three)});
    }
    {
        // A run of zero lengths past the end of the C table (T single code 2:
        // a run of 20 + 9 bits).
        StreamBuilder s;
        s.Put(16, 1).Put(5, 0).Put(5, 2).Put(9, 510).Put(9, 491);
        cases.push_back({"zero run past C", s.Block(three)});
    }
    {
        // Every C length 1 (T single code 3): hopelessly overfull.
        StreamBuilder s;
        s.Put(16, 1).Put(5, 0).Put(5, 3).Put(9, 510);
        cases.push_back({"overfull C", s.Block(three)});
    }
    {
        // More P lengths than the alphabet holds.
        StreamBuilder t;
        t.Put(16, 1).Put(5, 0).Put(5, 0).Put(9, 0).Put(9, 'A').Put(4, 15);
        cases.push_back({"P count 15", t.Block(three)});
    }
    for (const Case& c : cases) {
        EXPECT_EQ(Decompress(c.block, out, 3), 0u) << c.what;
    }
}
