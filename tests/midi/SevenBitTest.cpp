// Packing, decoding and the frame patterns.
#include <gtest/gtest.h>

#include <random>

#include "midi/SevenBitDecoder.h"
#include "midi/SevenBitEncoder.h"
#include "midi/SysExFrame.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One Read has to take the whole stream, so the buffer must exceed the packed size of n plus one
// top-bits byte per started group of seven. Twice n plus 8 covers that for each n, including 0,
// where Read returns 0 and the result is empty.
Bytes PackAll(const Bytes& data) {
    SevenBitEncoder e(data.data(), static_cast<std::uint32_t>(data.size()));
    Bytes out(data.size() * 2 + 8);
    out.resize(e.Read(out.data(), static_cast<std::uint32_t>(out.size())));
    return out;
}

// Takes one generator draw per byte and keeps its low eight bits. The callers seed with constants,
// so a failing run repeats with the same bytes.
Bytes Random(std::size_t n, std::mt19937& rng) {
    Bytes b(n);
    for (auto& x : b)
        x = static_cast<std::uint8_t>(rng());
    return b;
}

// Feeds header + packed data of one message into a decoder the way the receive
// side does: raw bytes first, Begin once the header is there, then the rest in
// pieces whose sizes come from the generator.
Bytes DecodeInPieces(const Bytes& packed, std::mt19937& rng) {
    // The header is eight bytes long, with the sub byte last. Packed data must not be empty: Raw
    // would then never outgrow the header and Begin would never be called.
    const Bytes header = MakeReplyPatternSub(0, SysEx::kDump, 0x00);
    Bytes message = header;
    message.insert(message.end(), packed.begin(), packed.end());
    SevenBitDecoder d;
    d.StartMessage();
    std::size_t at = 0;
    bool begun = false;
    while (at < message.size()) {
        // Pieces run from 1 to 700 bytes, so cuts fall inside the header, between groups and
        // inside a group.
        std::size_t n = std::min<std::size_t>(1 + rng() % 700, message.size() - at);
        bool last = at + n == message.size();
        d.Append(message.data() + at, static_cast<std::uint32_t>(n), last);
        at += n;
        if (!begun && d.Raw().size() > header.size()) {
            // A short message can arrive whole in one piece: one data byte makes 8 + 2 = 10 bytes.
            // No further Append follows then, so Begin must also be told that this was the last
            // piece. Any packed bytes that came in with the header are already in Raw, and Begin
            // has to move them into the decoding.
            d.Begin(static_cast<std::uint32_t>(message.size() + 1),
                    static_cast<std::uint32_t>(header.size()), last);
            begun = true;
        }
    }
    EXPECT_EQ(d.Raw(), header); // only the header stays raw
    // Received counts header and packed bytes alike, not decoded ones.
    EXPECT_EQ(d.Received(), message.size());
    return d.Decoded();
}

// Each group of up to seven bytes is led by a byte holding their top bits, the first data byte in
// bit 0. In the first vector bytes 0 and 6 have the top bit set, giving 0x01 + 0x40 = 0x41. The
// last vector has eight bytes, so its 0x80 opens a second group: 0x01, 0x00.
TEST(SevenBitEncoder, PacksTheKnownVectors) {
    struct Case {
        Bytes data, packed;
    } cases[] = {
        {{0x80, 0x01, 0x02, 0x03, 0x04, 0x05, 0x86},
         {0x41, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06}},
        {{0xFF}, {0x01, 0x7F}},
        {{}, {}},
        {{0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x80},
         {0x00, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x01, 0x00}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PackAll(c.data), c.packed);
}

// A partial group still costs a whole top-bits byte: 2140 is 305 groups of seven plus 5 bytes, so
// 306 extra bytes and 2446 in all.
TEST(SevenBitEncoder, PackedLengthsOfTheItemSizes) {
    const std::pair<std::uint32_t, std::uint32_t> sizes[] = {
        {2140, 2446}, {1980, 2263}, {6012, 6871}, {8728, 9975}, {552, 631}, {16, 19}, {1024, 1171}};
    std::mt19937 rng(1);
    for (auto [n, packed] : sizes) {
        EXPECT_EQ(SevenBitEncoder::PackedLength(n), packed);
        EXPECT_EQ(PackAll(Random(n, rng)).size(), packed) << n;
    }
}

TEST(SevenBitEncoder, SmallReadsGiveTheSameStream) {
    std::mt19937 rng(2);
    // Capacities below, at and just above the eight bytes of a full packed group make a Read stop
    // inside a group, where the encoder must keep the rest for the next call.
    for (std::uint32_t capacity : {1u, 3u, 7u, 8u, 9u, 1024u}) {
        Bytes data = Random(10 + capacity * 3, rng);
        SevenBitEncoder e(data.data(), static_cast<std::uint32_t>(data.size()));
        Bytes joined, piece(capacity);
        std::uint32_t n;
        while ((n = e.Read(piece.data(), capacity)) > 0) {
            ASSERT_LE(n, capacity);
            joined.insert(joined.end(), piece.begin(), piece.begin() + n);
        }
        EXPECT_EQ(joined, PackAll(data)) << capacity;
        EXPECT_EQ(e.Read(piece.data(), capacity), 0u); // stays used up
    }
    // Capacity 3 over 10 bytes: 3, then the other 5 of the first group, then the second group.
    Bytes ten(10, 0x81);
    SevenBitEncoder e(ten.data(), 10);
    std::uint8_t out[16];
    EXPECT_EQ(e.Read(out, 3), 3u);
    EXPECT_EQ(e.Read(out, 16), 5u + 4u);
}

// Sizes just below, at and above multiples of seven cover both full and partial last groups. The
// 20000 bytes pack to 22858, which takes at least 33 pieces.
TEST(SevenBitDecoder, DecodesWhateverTheCutting) {
    std::mt19937 rng(3);
    for (std::size_t n : {1u, 6u, 7u, 8u, 13u, 14u, 2140u, 6012u, 20000u}) {
        Bytes data = Random(n, rng);
        EXPECT_EQ(DecodeInPieces(PackAll(data), rng), data) << n;
    }
}

TEST(SevenBitDecoder, ALastGroupOfOnlyTheTopBitsByteAddsNothing) {
    std::mt19937 rng(4);
    Bytes data = Random(14, rng);
    Bytes packed = PackAll(data);
    packed.push_back(0x7F); // a stray group byte with no data after it
    EXPECT_EQ(DecodeInPieces(packed, rng), data);
}

TEST(SevenBitDecoder, BeginNeedsMoreThanTheHeader) {
    SevenBitDecoder d;
    d.StartMessage();
    const Bytes header = MakeReplyPatternSub(0, SysEx::kDump, 0x03);
    d.Append(header.data(), static_cast<std::uint32_t>(header.size()), false);
    // Raw holds exactly the header here, so Begin changes nothing and can be called again once
    // more bytes are in.
    d.Begin(100, static_cast<std::uint32_t>(header.size()), false);
    EXPECT_FALSE(d.Decoding());
    EXPECT_EQ(d.Raw(), header);
    std::uint32_t expected = 0;
    EXPECT_FALSE(d.PeekHeader(&expected, nullptr));

    const std::uint8_t more[2] = {0x00, 0x11};
    d.Append(more, 2, false);
    // With ten raw bytes against a header of eight, the same call now starts decoding, and
    // PeekHeader reports the total length given to Begin.
    d.Begin(100, static_cast<std::uint32_t>(header.size()), false);
    EXPECT_TRUE(d.Decoding());
    Bytes peeked;
    EXPECT_TRUE(d.PeekHeader(&expected, &peeked));
    EXPECT_EQ(expected, 100u);
    EXPECT_EQ(peeked, header);
}

TEST(SevenBitDecoder, DiscardedBytesAreNeitherKeptNorCountedUntilTheNextMessage) {
    SevenBitDecoder d;
    d.StartMessage();
    const std::uint8_t a[3] = {0xF0, 0x42, 0x30};
    d.Append(a, 3, false);
    d.SetDiscard();
    d.Append(a, 3, false);
    EXPECT_EQ(d.Received(), 3u);
    EXPECT_EQ(d.Raw().size(), 3u);
    d.StartMessage();
    EXPECT_FALSE(d.Discarding());
    d.Append(a, 3, false);
    // 3 and not 6: StartMessage clears the count as well as the discard state.
    EXPECT_EQ(d.Received(), 3u);
    // Outside a message nothing is taken.
    d.Reset();
    d.Append(a, 3, false);
    EXPECT_EQ(d.Received(), 0u);
    EXPECT_TRUE(d.Raw().empty());
}

TEST(SevenBitDecoder, AnOversizedMessageIsDroppedAndCounted) {
    SevenBitDecoder d;
    Bytes chunk(64 * 1024, 0x11);
    // Both passes share one decoder, so the drop count reaches 2: StartMessage does not clear it,
    // and a message adds one drop however many chunks follow.
    for (int pass = 0; pass < 2; ++pass) {
        d.StartMessage();
        // Raw collection (never recognised as a dump) and decoding both have the bound.
        if (pass == 1) {
            const Bytes header = MakeReplyPatternSub(0, SysEx::kDump, 0x17);
            d.Append(header.data(), static_cast<std::uint32_t>(header.size()), false);
            d.Append(chunk.data(), 8, false);
            d.Begin(1, static_cast<std::uint32_t>(header.size()), false);
        }
        for (std::uint32_t sent = 0; sent < 3 * SevenBitDecoder::kMaxMessageBytes;
             sent += chunk.size())
            d.Append(chunk.data(), static_cast<std::uint32_t>(chunk.size()), false);
        EXPECT_TRUE(d.Discarding());
        EXPECT_TRUE(d.Raw().empty());
        EXPECT_TRUE(d.Decoded().empty());
        EXPECT_LT(d.Received(),
                  2 * SevenBitDecoder::kMaxMessageBytes); // counting stopped at the bound
        EXPECT_EQ(d.DroppedCount(), static_cast<std::uint32_t>(pass + 1));
    }
}

// The channel sits in the low four bits of the third byte, so 5 gives 0x35 and 15 gives 0x3F. A
// pattern is compared with the start of the message, and 0xFF in it accepts any byte, which is how
// one pattern matches a dump of whatever sub byte.
TEST(SysExFrame, PatternsAndMatching) {
    EXPECT_EQ(MakeReplyPattern(5, 0x42), (Bytes{0xF0, 0x42, 0x35, 0x00, 0x01, 0x16, 0x42}));
    EXPECT_EQ(MakeReplyPatternSub(0, 0x73, 0xFF),
              (Bytes{0xF0, 0x42, 0x30, 0x00, 0x01, 0x16, 0x73, 0xFF}));
    EXPECT_EQ(MakeStatusPattern(15, 0x00), (Bytes{0xF0, 0x42, 0x3F, 0x00, 0x01, 0x16, 0x24, 0x00}));
    EXPECT_EQ(MakeBytes(3, 0xF0, 0x7E, 0x7F), (Bytes{0xF0, 0x7E, 0x7F}));

    const Bytes dump = {0xF0, 0x42, 0x30, 0x00, 0x01, 0x16, 0x73, 0x16, 0x00, 0x08, 0x03, 0x25};
    struct Case {
        Bytes pattern;
        std::size_t length;
        bool match;
    } cases[] = {
        {MakeReplyPatternSub(0, 0x73, 0xFF), dump.size(), true},
        {MakeReplyPatternSub(0, 0x73, 0x16), dump.size(), true},
        {MakeReplyPatternSub(0, 0x73, 0x17), dump.size(), false},
        {MakeReplyPatternSub(1, 0x73, 0xFF), dump.size(), false}, // another channel
        {MakeReplyPatternSub(0, 0x73, 0xFF), 7, false},           // shorter than the pattern
        {{}, dump.size(), false},                                 // empty never matches
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchSysExPattern(c.pattern, dump.data(), static_cast<std::uint32_t>(c.length)),
                  c.match);
}

} // namespace
