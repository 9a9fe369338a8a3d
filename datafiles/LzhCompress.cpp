// The -lh5- encoder: greedy-with-lazy-evaluation LZSS over an 8 KB window,
// codes buffered in groups of eight and sent in blocks of static Huffman codes
// whose tables travel with each block.
#include "datafiles/Crc16.h"
#include "datafiles/LzhCodec.h"
#include "datafiles/LzhFormat.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <queue>
#include <utility>

using namespace LzhFormat;

namespace {

// Codes are buffered here before a block is sent: one flag byte per group of
// eight codes (most significant bit first, set for a match), then one byte per
// literal and three per match (length code - 256, distance high, distance low).
constexpr std::size_t kCodeBufferSize = 16384;
// A block is sent when a new group begins with this much of the buffer in use,
// so a full group of eight matches always fits.
constexpr std::size_t kCodeBufferLimit = kCodeBufferSize - 3 * 8;

// Matches are searched in two hash chains of the window's positions: one
// keyed on the next 3 bytes (every possible match) and one keyed on the next
// kLongKey bytes. A match of kLongKey bytes or more can only start at a
// position of the long chain, so when that chain yields one the short chain
// need not be walked. Both walks are complete, so the longest match is always
// found; the long chain only keeps repetitive data from walking thousands of
// short candidates per position.
constexpr int kHashBits = 15;
constexpr int kHashSize = 1 << kHashBits;
constexpr std::size_t kLongKey = 8;

class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    // Sends the low `bits` bits of value, highest first.
    void Put(int bits, std::uint32_t value) {
        if (bits == 0)
            return;
        acc_ = (acc_ << bits) | (value & ((std::uint64_t(1) << bits) - 1));
        count_ += bits;
        while (count_ >= 8) {
            count_ -= 8;
            out_.push_back(static_cast<std::uint8_t>(acc_ >> count_));
        }
    }

    // The 7 zero bits after the last block complete the last byte; what is
    // left over is dropped.
    void Finish() { Put(7, 0); }

private:
    std::vector<std::uint8_t>& out_;
    std::uint64_t acc_ = 0;
    int count_ = 0;
};

// Huffman code lengths limited to 16 bits, and the canonical codes for them.
struct HuffmanCode {
    std::array<std::uint8_t, kNumC> length{};
    std::array<std::uint16_t, kNumC> code{};
    int single = -1; // the one symbol in use when the code has fewer than two
};

// Builds lengths and codes for the first n symbols of freq. With fewer than
// two symbols in use the code is "single": every length is 0 and the symbol
// (or 0 when none is used) takes no bits.
void BuildCode(const std::uint32_t* freq, int n, HuffmanCode& hc) {
    std::fill(hc.length.begin(), hc.length.end(), 0);
    std::fill(hc.code.begin(), hc.code.end(), 0);
    hc.single = -1;

    std::vector<int> used;
    for (int i = 0; i < n; ++i)
        if (freq[i] != 0)
            used.push_back(i);
    if (used.size() < 2) {
        hc.single = used.empty() ? 0 : used[0];
        return;
    }

    // Plain Huffman tree; ties are broken by node id, so the result is stable.
    const int leaves = static_cast<int>(used.size());
    std::vector<std::uint64_t> weight(2 * leaves);
    std::vector<int> parent(2 * leaves, -1);
    using Entry = std::pair<std::uint64_t, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> heap;
    for (int i = 0; i < leaves; ++i) {
        weight[i] = freq[used[i]];
        heap.push({weight[i], i});
    }
    int next = leaves;
    while (heap.size() > 1) {
        const int a = heap.top().second;
        heap.pop();
        const int b = heap.top().second;
        heap.pop();
        weight[next] = weight[a] + weight[b];
        parent[a] = parent[b] = next;
        heap.push({weight[next], next});
        ++next;
    }

    // Count the leaves per depth; depths over 16 count as 16.
    std::array<int, kMaxCodeLength + 1> lengthCount{};
    for (int i = 0; i < leaves; ++i) {
        int depth = 0;
        for (int node = i; parent[node] >= 0; node = parent[node])
            ++depth;
        lengthCount[std::min(depth, kMaxCodeLength)]++;
    }
    // While the code space is overfull, take one code from length 16 and move
    // the deepest shorter leaf one level down, where it becomes two.
    std::uint32_t sum = 0;
    for (int len = 1; len <= kMaxCodeLength; ++len)
        sum += std::uint32_t(lengthCount[len]) << (kMaxCodeLength - len);
    while (sum != (1u << kMaxCodeLength)) {
        lengthCount[kMaxCodeLength]--;
        for (int len = kMaxCodeLength - 1; len > 0; --len) {
            if (lengthCount[len] != 0) {
                lengthCount[len]--;
                lengthCount[len + 1] += 2;
                break;
            }
        }
        --sum;
    }

    // The rarest symbols get the longest codes.
    std::vector<int> order(used);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return freq[a] < freq[b]; });
    std::size_t k = 0;
    for (int len = kMaxCodeLength; len > 0; --len)
        for (int c = 0; c < lengthCount[len]; ++c)
            hc.length[order[k++]] = static_cast<std::uint8_t>(len);

    // Canonical codes: per length, consecutive codes in ascending symbol order.
    std::array<std::uint32_t, kMaxCodeLength + 2> start{};
    for (int len = 1; len <= kMaxCodeLength; ++len)
        start[len + 1] = (start[len] + lengthCount[len]) << 1;
    for (int i = 0; i < n; ++i)
        if (hc.length[i] != 0)
            hc.code[i] = static_cast<std::uint16_t>(start[hc.length[i]]++);
}

// Working state of one compression.
class Encoder {
public:
    Encoder(const std::uint8_t* data, std::size_t length, std::vector<std::uint8_t>& out)
        : data_(data), length_(length), bits_(out), head_(kHashSize, -1), prev_(kWindowSize, -1),
          longHead_(kHashSize, -1), longPrev_(kWindowSize, -1) {
        codes_.reserve(kCodeBufferSize);
    }

    void Run();

private:
    struct Match {
        int length = 0;
        std::int64_t position = 0;
    };

    std::uint32_t Hash(std::size_t p) const {
        return ((std::uint32_t(data_[p]) << 10) ^ (std::uint32_t(data_[p + 1]) << 5) ^
                data_[p + 2]) &
               (kHashSize - 1);
    }
    std::uint32_t LongHash(std::size_t p) const {
        std::uint64_t a;
        std::memcpy(&a, data_ + p, kLongKey);
        return static_cast<std::uint32_t>((a * 0x9E3779B97F4A7C15ull) >> (64 - kHashBits));
    }
    void Insert(std::size_t p);
    Match FindAndInsert(std::size_t p);
    // Walks one chain from `q`, improving `best`; true once no longer match
    // is possible.
    bool SearchChain(std::size_t p, std::int64_t q, const std::vector<std::int64_t>& prev,
                     std::size_t maxLength, Match& best) const;

    void OutputLiteral(std::uint8_t c);
    void OutputMatch(int length, std::uint32_t distance);
    void BeginCode();
    void SendBlock();
    void CountTFreq();
    void WritePtLen(int n, int countBits, int special);
    void WriteCLen();

    const std::uint8_t* data_;
    std::size_t length_;
    BitWriter bits_;

    std::vector<std::int64_t> head_;
    std::vector<std::int64_t> prev_;
    std::vector<std::int64_t> longHead_;
    std::vector<std::int64_t> longPrev_;

    std::vector<std::uint8_t> codes_;
    std::size_t flagPos_ = 0;
    unsigned flagMask_ = 0;
    std::array<std::uint32_t, kNumC> cFreq_{};
    std::array<std::uint32_t, kNumP> pFreq_{};
    std::array<std::uint32_t, kNumT> tFreq_{};
    HuffmanCode c_;
    HuffmanCode pt_;
};

void Encoder::Insert(std::size_t p) {
    if (p + kMinMatch > length_)
        return;
    const std::uint32_t h = Hash(p);
    prev_[p & (kWindowSize - 1)] = head_[h];
    head_[h] = static_cast<std::int64_t>(p);
    if (p + kLongKey > length_)
        return;
    const std::uint32_t lh = LongHash(p);
    longPrev_[p & (kWindowSize - 1)] = longHead_[lh];
    longHead_[lh] = static_cast<std::int64_t>(p);
}

bool Encoder::SearchChain(std::size_t p, std::int64_t q, const std::vector<std::int64_t>& prev,
                          std::size_t maxLength, Match& best) const {
    const std::int64_t pos = static_cast<std::int64_t>(p);
    const std::uint8_t* b = data_ + p;
    // Positions more than 8192 back have left the window; the chain links of
    // positions still inside it are intact because a slot is only reused by
    // the position 8192 later.
    while (q >= 0 && pos - q <= kWindowSize) {
        const std::uint8_t* a = data_ + q;
        const std::size_t have = static_cast<std::size_t>(best.length);
        if (a[have] == b[have] && a[0] == b[0]) {
            std::size_t len = 0;
            while (len < maxLength && a[len] == b[len])
                ++len;
            if (len > have) {
                best.length = static_cast<int>(len);
                best.position = q;
                if (len == maxLength)
                    return true;
            }
        }
        q = prev[q & (kWindowSize - 1)];
    }
    return false;
}

// Longest match for position p among the 8192 positions before it, never
// longer than what is left of the input; then p joins the dictionary. Among
// equally long matches found in one chain the nearest wins.
Encoder::Match Encoder::FindAndInsert(std::size_t p) {
    Match best;
    const std::size_t maxLength = std::min<std::size_t>(kMaxMatch, length_ - p);
    if (maxLength >= kMinMatch) {
        bool done = false;
        if (p + kLongKey <= length_) {
            done = SearchChain(p, longHead_[LongHash(p)], longPrev_, maxLength, best) ||
                   static_cast<std::size_t>(best.length) >= kLongKey;
        }
        if (!done)
            SearchChain(p, head_[Hash(p)], prev_, maxLength, best);
        if (best.length < kMinMatch)
            best.length = 0;
    }
    Insert(p);
    return best;
}

void Encoder::BeginCode() {
    flagMask_ >>= 1;
    if (flagMask_ == 0) {
        flagMask_ = 0x80;
        if (codes_.size() >= kCodeBufferLimit) {
            SendBlock();
            codes_.clear();
        }
        flagPos_ = codes_.size();
        codes_.push_back(0);
    }
}

void Encoder::OutputLiteral(std::uint8_t c) {
    BeginCode();
    codes_.push_back(c);
    cFreq_[c]++;
}

void Encoder::OutputMatch(int length, std::uint32_t distance) {
    BeginCode();
    codes_[flagPos_] |= static_cast<std::uint8_t>(flagMask_);
    const int code = length + kLengthCodeBase;
    codes_.push_back(static_cast<std::uint8_t>(code - 256));
    codes_.push_back(static_cast<std::uint8_t>(distance >> 8));
    codes_.push_back(static_cast<std::uint8_t>(distance));
    cFreq_[code]++;
    int bitLength = 0;
    for (std::uint32_t d = distance; d != 0; d >>= 1)
        ++bitLength;
    pFreq_[bitLength]++;
}

// Counts the C code lengths in the T alphabet: T 0 one zero length, T 1 a run
// of 3 to 18 zeros, T 2 a run of 20 or more, T k + 2 a length k.
void Encoder::CountTFreq() {
    tFreq_.fill(0);
    int n = kNumC;
    while (n > 0 && c_.length[n - 1] == 0)
        --n;
    int i = 0;
    while (i < n) {
        const int k = c_.length[i++];
        if (k != 0) {
            tFreq_[k + 2]++;
            continue;
        }
        int run = 1;
        while (i < n && c_.length[i] == 0) {
            ++i;
            ++run;
        }
        if (run <= 2)
            tFreq_[0] += run;
        else if (run <= 18)
            tFreq_[1]++;
        else if (run == 19) {
            tFreq_[0]++;
            tFreq_[1]++;
        } else
            tFreq_[2]++;
    }
}

// Sends the lengths of the pt_ code: the count, then 3 bits per length of 0 to
// 6 and, for 7 or more, k - 4 one bits and a zero bit.
void Encoder::WritePtLen(int n, int countBits, int special) {
    while (n > 0 && pt_.length[n - 1] == 0)
        --n;
    bits_.Put(countBits, n);
    int i = 0;
    while (i < n) {
        const int k = pt_.length[i++];
        if (k <= 6)
            bits_.Put(3, k);
        else
            bits_.Put(k - 3, (1u << (k - 3)) - 2);
        if (i == special) {
            while (i < 6 && pt_.length[i] == 0)
                ++i;
            bits_.Put(2, (i - 3) & 3);
        }
    }
}

void Encoder::WriteCLen() {
    int n = kNumC;
    while (n > 0 && c_.length[n - 1] == 0)
        --n;
    bits_.Put(kCBits, n);
    auto putT = [&](int t) { bits_.Put(pt_.length[t], pt_.code[t]); };
    int i = 0;
    while (i < n) {
        const int k = c_.length[i++];
        if (k != 0) {
            putT(k + 2);
            continue;
        }
        int run = 1;
        while (i < n && c_.length[i] == 0) {
            ++i;
            ++run;
        }
        if (run <= 2) {
            for (int r = 0; r < run; ++r)
                putT(0);
        } else if (run <= 18) {
            putT(1);
            bits_.Put(4, run - 3);
        } else if (run == 19) {
            putT(0);
            putT(1);
            bits_.Put(4, 15);
        } else {
            putT(2);
            bits_.Put(kCBits, run - 20);
        }
    }
}

void Encoder::SendBlock() {
    std::uint32_t count = 0;
    for (std::uint32_t f : cFreq_)
        count += f;
    if (count == 0)
        return;
    bits_.Put(16, count);

    BuildCode(cFreq_.data(), kNumC, c_);
    if (c_.single < 0) {
        CountTFreq();
        BuildCode(tFreq_.data(), kNumT, pt_);
        if (pt_.single < 0) {
            WritePtLen(kNumT, kTBits, kTSpecialIndex);
        } else {
            bits_.Put(kTBits, 0);
            bits_.Put(kTBits, pt_.single);
        }
        WriteCLen();
    } else {
        bits_.Put(kTBits, 0);
        bits_.Put(kTBits, 0);
        bits_.Put(kCBits, 0);
        bits_.Put(kCBits, c_.single);
    }

    BuildCode(pFreq_.data(), kNumP, pt_);
    if (pt_.single < 0) {
        WritePtLen(kNumP, kPBits, -1);
    } else {
        bits_.Put(kPBits, 0);
        bits_.Put(kPBits, pt_.single);
    }

    std::size_t pos = 0;
    unsigned flags = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (i % 8 == 0)
            flags = codes_[pos++];
        else
            flags <<= 1;
        if (flags & 0x80) {
            const int c = codes_[pos++] + 256;
            bits_.Put(c_.length[c], c_.code[c]);
            const std::uint32_t d = std::uint32_t(codes_[pos]) << 8 | codes_[pos + 1];
            pos += 2;
            int bitLength = 0;
            for (std::uint32_t q = d; q != 0; q >>= 1)
                ++bitLength;
            bits_.Put(pt_.length[bitLength], pt_.code[bitLength]);
            if (bitLength > 1)
                bits_.Put(bitLength - 1, d);
        } else {
            const int c = codes_[pos++];
            bits_.Put(c_.length[c], c_.code[c]);
        }
    }
    cFreq_.fill(0);
    pFreq_.fill(0);
}

void Encoder::Run() {
    // Lazy evaluation: the match found at the previous position is taken when
    // it is at least 3 long and the match here is not longer; otherwise the
    // previous byte goes out as a literal.
    std::size_t pos = 0;
    Match current = length_ > 0 ? FindAndInsert(0) : Match{};
    while (pos < length_) {
        const Match last = current;
        ++pos;
        current = pos < length_ ? FindAndInsert(pos) : Match{};
        if (current.length > last.length || last.length < kMinMatch) {
            OutputLiteral(data_[pos - 1]);
            continue;
        }
        const std::int64_t from = static_cast<std::int64_t>(pos - 1);
        OutputMatch(last.length, static_cast<std::uint32_t>(from - last.position - 1));
        // Pass over the rest of the matched bytes, adding them to the
        // dictionary; the last one is searched as the next candidate.
        for (int k = 1; k < last.length; ++k) {
            ++pos;
            if (pos >= length_)
                current = Match{};
            else if (k == last.length - 1)
                current = FindAndInsert(pos);
            else
                Insert(pos);
        }
    }
    SendBlock();
    bits_.Finish();
}

} // namespace

bool LzhCompress(const std::uint8_t* data, std::size_t length, std::vector<std::uint8_t>& block) {
    block.clear();
    if (length > std::numeric_limits<std::uint32_t>::max() || (data == nullptr && length != 0))
        return false;
    block.reserve(LzhHeader::kSize + length / 2 + 64);
    block.resize(LzhHeader::kSize);
    {
        auto encoder = std::make_unique<Encoder>(data, length, block);
        encoder->Run();
    }
    const std::size_t compressed = block.size() - LzhHeader::kSize;
    if (compressed > std::numeric_limits<std::uint32_t>::max()) {
        block.clear();
        return false;
    }
    LzhHeader::Write(block.data(), static_cast<std::uint32_t>(compressed),
                     static_cast<std::uint32_t>(length), Crc16(data, length));
    return true;
}
