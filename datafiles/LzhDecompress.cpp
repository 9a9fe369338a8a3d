// The -lh5- decoder. Every value taken from the stream is checked before it is
// used: table counts, code lengths, zero runs, code completeness and copy
// distances; a damaged stream makes the call fail, never read or write out of
// bounds.
#include "datafiles/Crc16.h"
#include "datafiles/LzhCodec.h"
#include "datafiles/LzhFormat.h"

#include <algorithm>
#include <array>
#include <cstring>

using namespace LzhFormat;

namespace {

// Reads bits most significant first from at most `size` bytes; past them it
// delivers zero bits.
class BitReader {
public:
    BitReader(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {
        Refill();
    }

    std::uint32_t Peek(int bits) const {
        return bits == 0 ? 0 : static_cast<std::uint32_t>(buf_ >> (64 - bits));
    }
    void Skip(int bits) {
        buf_ <<= bits;
        count_ -= bits;
        if (count_ < 32)
            Refill();
    }
    std::uint32_t Get(int bits) {
        const std::uint32_t v = Peek(bits);
        Skip(bits);
        return v;
    }

private:
    void Refill() {
        while (count_ <= 56) {
            const std::uint64_t byte = p_ < end_ ? *p_++ : 0;
            buf_ |= byte << (56 - count_);
            count_ += 8;
        }
    }

    const std::uint8_t* p_;
    const std::uint8_t* end_;
    std::uint64_t buf_ = 0;
    int count_ = 0;
};

// A canonical Huffman decoder: codes up to `TableBits` long are found in one
// lookup; longer ones continue bit by bit through the canonical ranges of each
// length.
template <int MaxSymbols, int TableBits> class HuffmanDecoder {
public:
    // A code of one symbol that takes no bits.
    bool SetSingle(int symbol) {
        if (symbol < 0 || symbol >= MaxSymbols)
            return false;
        single_ = symbol;
        empty_ = false;
        return true;
    }

    // Builds from code lengths (0 = unused). Accepted only when the code is
    // complete, or when no symbol is used at all (such a table decodes
    // nothing).
    bool Build(const std::uint8_t* lengths, int n) {
        single_ = -1;
        empty_ = false;
        std::array<int, kMaxCodeLength + 1> count{};
        for (int i = 0; i < n; ++i) {
            if (lengths[i] > kMaxCodeLength)
                return false;
            count[lengths[i]]++;
        }
        std::uint32_t space = 0;
        for (int len = 1; len <= kMaxCodeLength; ++len)
            space += std::uint32_t(count[len]) << (kMaxCodeLength - len);
        if (space == 0) {
            empty_ = true;
            return true;
        }
        if (space != (1u << kMaxCodeLength))
            return false;

        // Canonical order: by length, then by symbol.
        std::array<int, kMaxCodeLength + 2> offset{};
        for (int len = 1; len <= kMaxCodeLength; ++len)
            offset[len + 1] = offset[len] + count[len];
        std::array<int, kMaxCodeLength + 2> fill = offset;
        for (int i = 0; i < n; ++i)
            if (lengths[i] != 0)
                sorted_[fill[lengths[i]]++] = static_cast<std::uint16_t>(i);

        std::uint32_t code = 0;
        for (int len = 1; len <= kMaxCodeLength; ++len) {
            first_[len] = code;
            index_[len] = offset[len];
            count_[len] = count[len];
            code = (code + count[len]) << 1;
        }

        std::fill(symbol_.begin(), symbol_.end(), std::uint16_t(0));
        std::fill(length_.begin(), length_.end(), std::uint8_t(0));
        for (int len = 1; len <= kMaxCodeLength; ++len) {
            for (int k = 0; k < count[len]; ++k) {
                const std::uint32_t c = first_[len] + k;
                const std::uint16_t sym = sorted_[offset[len] + k];
                if (len <= TableBits) {
                    const std::uint32_t lo = c << (TableBits - len);
                    const std::uint32_t hi = lo + (1u << (TableBits - len));
                    for (std::uint32_t e = lo; e < hi; ++e) {
                        symbol_[e] = sym;
                        length_[e] = static_cast<std::uint8_t>(len);
                    }
                } else {
                    length_[c >> (len - TableBits)] = 0; // continues past the table
                }
            }
        }
        return true;
    }

    // The next symbol, or -1 when the table decodes nothing.
    int Decode(BitReader& in) const {
        if (single_ >= 0)
            return single_;
        if (empty_)
            return -1;
        const std::uint32_t peek = in.Peek(TableBits);
        const int len = length_[peek];
        if (len != 0) {
            in.Skip(len);
            return symbol_[peek];
        }
        const std::uint32_t bits = in.Peek(kMaxCodeLength);
        for (int l = TableBits + 1; l <= kMaxCodeLength; ++l) {
            const std::uint32_t c = bits >> (kMaxCodeLength - l);
            const std::uint32_t k = c - first_[l];
            if (c >= first_[l] && k < static_cast<std::uint32_t>(count_[l])) {
                in.Skip(l);
                return sorted_[index_[l] + k];
            }
        }
        return -1; // unreachable for a complete code
    }

private:
    int single_ = -1;
    bool empty_ = true;
    std::array<std::uint16_t, 1u << TableBits> symbol_{};
    std::array<std::uint8_t, 1u << TableBits> length_{};
    std::array<std::uint16_t, MaxSymbols> sorted_{};
    std::array<std::uint32_t, kMaxCodeLength + 1> first_{};
    std::array<int, kMaxCodeLength + 1> index_{};
    std::array<int, kMaxCodeLength + 1> count_{};
};

using CDecoder = HuffmanDecoder<kNumC, 12>;
using PtDecoder = HuffmanDecoder<kNumT, 8>; // T (19 symbols) and P (14) share the form

// Reads a T or P table: the count, then lengths of 3 bits, a 7 extended by
// one bits up to a zero bit; after index `special` two bits of skipped zeros.
bool ReadPtLen(BitReader& in, PtDecoder& table, int numSymbols, int countBits, int special) {
    const int n = static_cast<int>(in.Get(countBits));
    if (n == 0) {
        const int symbol = static_cast<int>(in.Get(countBits));
        return symbol < numSymbols && table.SetSingle(symbol);
    }
    if (n > numSymbols)
        return false;
    std::array<std::uint8_t, kNumT> lengths{};
    int i = 0;
    while (i < n) {
        int len = static_cast<int>(in.Get(3));
        if (len == 7) {
            while (in.Get(1) == 1) {
                if (++len > kMaxCodeLength)
                    return false;
            }
        }
        lengths[i++] = static_cast<std::uint8_t>(len);
        if (i == special) {
            i += static_cast<int>(in.Get(2)); // those lengths stay 0
            if (i > numSymbols)
                return false;
        }
    }
    return table.Build(lengths.data(), numSymbols);
}

// Reads the C table, its lengths coded in the T table: T 0 one zero length,
// T 1 a run of 3 to 18 zeros (4 bits), T 2 a run of 20 to 531 (9 bits), T k
// a length k - 2.
bool ReadCLen(BitReader& in, const PtDecoder& tTable, CDecoder& table) {
    const int n = static_cast<int>(in.Get(kCBits));
    if (n == 0)
        return table.SetSingle(static_cast<int>(in.Get(kCBits)));
    if (n > kNumC)
        return false;
    std::array<std::uint8_t, kNumC> lengths{};
    int i = 0;
    while (i < n) {
        const int t = tTable.Decode(in);
        if (t < 0)
            return false;
        if (t <= 2) {
            int run = 1;
            if (t == 1)
                run = static_cast<int>(in.Get(4)) + 3;
            else if (t == 2)
                run = static_cast<int>(in.Get(kCBits)) + 20;
            if (i + run > kNumC)
                return false;
            i += run;
        } else {
            lengths[i++] = static_cast<std::uint8_t>(t - 2);
        }
    }
    return table.Build(lengths.data(), kNumC);
}

struct Tables {
    CDecoder c;
    PtDecoder t;
    PtDecoder p;
};

bool ReadBlockTables(BitReader& in, Tables& tables) {
    return ReadPtLen(in, tables.t, kNumT, kTBits, kTSpecialIndex) &&
           ReadCLen(in, tables.t, tables.c) && ReadPtLen(in, tables.p, kNumP, kPBits, -1);
}

} // namespace

std::uint32_t LzhDecompress(const std::uint8_t* block, std::size_t blockLength,
                            std::uint8_t* destination, std::size_t capacity) {
    std::uint32_t compressedSize = 0;
    std::uint32_t size = 0;
    std::uint16_t crc = 0;
    if (!LzhHeader::Check(block, blockLength, &compressedSize, &size, &crc))
        return 0;
    if (size > capacity)
        return 0;
    if (std::uint64_t(compressedSize) > std::uint64_t(blockLength) - LzhHeader::kSize)
        return 0;
    if (size == 0)
        return 0; // nothing to produce; 0 is also the answer for an empty block

    BitReader in(block + LzhHeader::kSize, compressedSize);
    Tables tables;
    std::uint32_t pos = 0;
    std::uint32_t blockRemaining = 0;
    while (pos < size) {
        if (blockRemaining == 0) {
            blockRemaining = in.Get(16);
            // A block of no codes would make no progress.
            if (blockRemaining == 0 || !ReadBlockTables(in, tables))
                return 0;
        }
        --blockRemaining;
        const int c = tables.c.Decode(in);
        if (c < 0)
            return 0;
        if (c < 256) {
            destination[pos++] = static_cast<std::uint8_t>(c);
            continue;
        }
        const std::uint32_t length = static_cast<std::uint32_t>(c - kLengthCodeBase);
        const int p = tables.p.Decode(in);
        if (p < 0 || p >= kNumP)
            return 0;
        std::uint32_t distance = 0; // distance back minus one
        if (p > 0)
            distance = (1u << (p - 1)) | in.Get(p - 1);
        if (distance >= pos)
            return 0; // the copy would reach before the start of the output
        const std::uint32_t n = std::min(length, size - pos);
        const std::uint8_t* from = destination + pos - distance - 1;
        std::uint8_t* to = destination + pos;
        if (distance + 1 >= n) {
            std::memcpy(to, from, n);
        } else {
            for (std::uint32_t k = 0; k < n; ++k)
                to[k] = from[k];
        }
        pos += n;
    }
    if (Crc16(destination, size) != crc)
        return 0;
    return size;
}
