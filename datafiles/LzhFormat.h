// Private: the parameters of the -lh5- bit stream shared by the compressor and
// the decompressor.
#pragma once

namespace LzhFormat {

constexpr int kWindowBits = 13;
constexpr int kWindowSize = 1 << kWindowBits; // 8192
constexpr int kMaxMatch = 256;
constexpr int kMinMatch = 3;

// C alphabet: 0-255 literal bytes, 256-509 match lengths 3-256.
constexpr int kNumC = 256 + kMaxMatch - kMinMatch + 1; // 510
constexpr int kLengthCodeBase = 256 - kMinMatch;       // length = code - 253
// P alphabet: the bit length (0-13) of the distance minus one.
constexpr int kNumP = kWindowBits + 1; // 14
// T alphabet: the code lengths of the C table.
constexpr int kNumT = 16 + 3; // 19

constexpr int kCBits = 9; // width of the count of C lengths
constexpr int kTBits = 5; // width of the count of T lengths
constexpr int kPBits = 4; // width of the count of P lengths

constexpr int kMaxCodeLength = 16;

// T code lengths: after the third one, two bits say how many zero lengths
// follow at indexes 3, 4 and 5.
constexpr int kTSpecialIndex = 3;

} // namespace LzhFormat
