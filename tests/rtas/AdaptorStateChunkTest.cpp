// The state chunk record on its own: the module's bytes found only within
// what the host supplied, and written back behind the size word.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "AdaptorStateChunk.h"

namespace {

using AdaptorStateChunk::ReadResult;

// Checks the record in both directions on plain byte buffers, with no process or host. Write puts
// the total length in the first four bytes, lowest byte first, and the module's bytes from offset
// 56; Read then trusts that length only as far as the supplied size covers it.
TEST(AdaptorStateChunk, WritesTheSizeWordAndTheModuleBytesAndReadsThemBack) {
    const std::vector<std::uint8_t> bank{1, 2, 3, 4, 5};
    std::vector<std::uint8_t> record(61, 0xEE);
    EXPECT_EQ(AdaptorStateChunk::Write(record.data(), bank.data(), 5), 61);
    EXPECT_EQ((std::vector<std::uint8_t>(record.begin(), record.begin() + 4)),
              (std::vector<std::uint8_t>{61, 0, 0, 0}));
    EXPECT_EQ(record[4], 0xEE) << "the host's header is left alone";
    AdaptorStateChunk::ModuleData data;
    ASSERT_EQ(AdaptorStateChunk::Read(record.data(), 61, &data), ReadResult::ok);
    ASSERT_EQ(data.length, 5);
    EXPECT_EQ(std::memcmp(data.bytes, bank.data(), 5), 0);
    // With a null source the length 9 is ignored, and the record shrinks to its 56 header bytes.
    EXPECT_EQ(AdaptorStateChunk::Write(record.data(), nullptr, 9), 56);
    ASSERT_EQ(AdaptorStateChunk::Read(record.data(), 61, &data), ReadResult::ok);
    EXPECT_EQ(data.length, 0);
}

TEST(AdaptorStateChunk, RefusesRecordsShorterThanTheirHeaderOrTheirSizeWord) {
    std::vector<std::uint8_t> record(100, 0);
    // The size word claims one byte more than the 100 supplied.
    record[0] = 101;
    AdaptorStateChunk::ModuleData data;
    EXPECT_EQ(AdaptorStateChunk::Read(record.data(), 100, &data), ReadResult::sizeBeyondRecord);
    EXPECT_EQ(data.length, 0);
    // One byte less than the header is refused before the size word matters.
    EXPECT_EQ(AdaptorStateChunk::Read(record.data(), 55, &data), ReadResult::tooShort);
    EXPECT_EQ(AdaptorStateChunk::Read(nullptr, 100, &data), ReadResult::tooShort);
    record[0] = 0xFF;
    record[3] = 0x7F; // the largest positive size
    EXPECT_EQ(AdaptorStateChunk::Read(record.data(), 100, &data), ReadResult::sizeBeyondRecord);
    record[3] = 0x80; // negative: no module data
    EXPECT_EQ(AdaptorStateChunk::Read(record.data(), 100, &data), ReadResult::ok);
    EXPECT_EQ(data.length, 0);
}

} // namespace
