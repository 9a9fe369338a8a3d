// Envelope layouts (positions within the block):
//   pitch  0-7 levels and times (levels at 0, 2, 4, 7), 8-11 curves,
//          12-25 modulation (sources at 12, 16, 20, 24); 26-27 untouched
//   filter 0-3 curves, 4-12 levels and times (levels at 4, 6, 8, 10, 12),
//          13-33 modulation (sources at 13, 17, 22, 27, 32); 34-35 untouched
//   amp    0-7 levels and times, 8-11 curves, 12-32 modulation (sources at
//          12, 16, 21, 26, 31); 33-35 untouched
#include "remote/EnvelopeMaps.h"

#include "remote/SoundBlockLayout.h"

namespace RemoteEdit {

namespace {

using namespace SoundBlockLayout;

// In these helpers the target position comes first and the source position second.
constexpr ByteMapEntry C(std::uint8_t t, std::uint8_t s) {
    return {t, s, ByteMapOp::Copy};
}
// For a target byte that the source layout has nothing to fill with; the 0 merely occupies the
// source field.
constexpr ByteMapEntry Z(std::uint8_t t) {
    return {t, 0, ByteMapOp::Zero};
}
// Used for levels going from a signed layout to one without negative levels.
constexpr ByteMapEntry N(std::uint8_t t, std::uint8_t s) {
    return {t, s, ByteMapOp::CopyNonNegative};
}

constexpr std::uint8_t kPitch = kPitchEgSize; // 28
constexpr std::uint8_t kOscEg = kOscEgSize;   // 36

// The filter has one more level than the pitch EG, so its byte 10 is left out: 9 goes to 5, then
// 11 to 6. Of the modulation, filter 13 to 16 go to 12 to 15, 17 to 20 go to 20 to 23, and 32 and
// 33 go to 24 and 25. Pitch 16 to 19 become 0.
const ByteMapEntry kFilterToPitch[] = {
    C(0, 4), C(1, 5),  C(2, 6),   C(3, 7),   C(4, 8),   C(5, 9),   C(6, 11),  C(7, 12),  C(8, 0),
    C(9, 1), C(10, 2), C(11, 3),  C(12, 13), C(13, 14), C(14, 15), C(15, 16), Z(16),     Z(17),
    Z(18),   Z(19),    C(20, 17), C(21, 18), C(22, 19), C(23, 20), C(24, 32), C(25, 33),
};

// Amp byte 6, a level, has no target, and the time at 7 moves to 6. The pitch level at 7 has no
// source and becomes 0. Curves keep their positions, as both layouts hold them at 8 to 11.
const ByteMapEntry kAmpToPitch[] = {
    C(0, 0), C(1, 1),   C(2, 2),   C(3, 3),   C(4, 4),   C(5, 5),   C(6, 7),   Z(7),      C(8, 8),
    C(9, 9), C(10, 10), C(11, 11), C(12, 12), C(13, 13), C(14, 14), C(15, 15), Z(16),     Z(17),
    Z(18),   Z(19),     C(20, 16), C(21, 17), C(22, 18), C(23, 19), C(24, 31), C(25, 32),
};

// The filter level at 10 has no pitch source and becomes 0, so the pitch time at 6 and level at 7
// land on 11 and 12. The modulation group at pitch 16 feeds filter 13, and bytes 21 to 31 are
// cleared.
const ByteMapEntry kPitchToFilter[] = {
    C(0, 8),   C(1, 9),   C(2, 10),  C(3, 11),  C(4, 0),   C(5, 1),   C(6, 2),
    C(7, 3),   C(8, 4),   C(9, 5),   Z(10),     C(11, 6),  C(12, 7),  C(13, 16),
    C(14, 17), C(15, 18), C(16, 19), C(17, 20), C(18, 21), C(19, 22), C(20, 23),
    Z(21),     Z(22),     Z(23),     Z(24),     Z(25),     Z(26),     Z(27),
    Z(28),     Z(29),     Z(30),     Z(31),     C(32, 24), C(33, 25),
};

// Levels and times move up by 4 to make room for the curves, which the filter holds first.
// Modulation moves up by 1, so amp 12 goes to 13 and 32 to 33. The filter's last level, 12, has no
// amp source and becomes 0.
const ByteMapEntry kAmpToFilter[] = {
    C(0, 8),   C(1, 9),   C(2, 10),  C(3, 11),  C(4, 0),   C(5, 1),   C(6, 2),
    C(7, 3),   C(8, 4),   C(9, 5),   C(10, 6),  C(11, 7),  Z(12),     C(13, 12),
    C(14, 13), C(15, 14), C(16, 15), C(17, 16), C(18, 17), C(19, 18), C(20, 19),
    C(21, 20), C(22, 21), C(23, 22), C(24, 23), C(25, 24), C(26, 25), C(27, 26),
    C(28, 27), C(29, 28), C(30, 29), C(31, 30), C(32, 31), C(33, 32),
};

// The amp EG has no negative levels: a negative pitch level becomes 0.
const ByteMapEntry kPitchToAmp[] = {
    N(0, 0),   C(1, 1),   N(2, 2),   C(3, 3),   N(4, 4),   C(5, 5),   Z(6),      C(7, 6),
    C(8, 8),   C(9, 9),   C(10, 10), C(11, 11), C(12, 16), C(13, 17), C(14, 18), C(15, 19),
    C(16, 20), C(17, 21), C(18, 22), C(19, 23), Z(20),     Z(21),     Z(22),     Z(23),
    Z(24),     Z(26),     Z(27),     Z(28),     Z(29),     Z(30),     C(31, 24), C(32, 25),
};

// Levels and times move down by 4 and the curves go behind them. The filter's last level, at 12,
// is dropped because the amp layout has no place for it, so the modulation starts one byte lower,
// 13 going to 12.
const ByteMapEntry kFilterToAmp[] = {
    C(0, 4),   C(1, 5),   C(2, 6),   C(3, 7),   C(4, 8),   C(5, 9),   C(6, 10),  C(7, 11),
    C(8, 0),   C(9, 1),   C(10, 2),  C(11, 3),  C(12, 13), C(13, 14), C(14, 15), C(15, 16),
    C(16, 17), C(17, 18), C(18, 19), C(19, 20), C(20, 21), C(21, 22), C(22, 23), C(23, 24),
    C(24, 25), C(26, 27), C(27, 28), C(28, 29), C(29, 30), C(30, 31), C(31, 32), C(32, 33),
};

// N is deduced from the array, so the entry count follows when a table changes. The sizes are the
// source block's, then the target block's.
template <std::size_t N>
constexpr ByteMap MapOf(const ByteMapEntry (&entries)[N], std::size_t from, std::size_t to) {
    return ByteMap{entries, N, from, to};
}

// FindEnvelopeMap picks these by fixed index, so the order must match it: two maps into pitch, two
// into filter, two into amp. A reordering would still compile but convert with the wrong layout.
const ByteMap kMaps[] = {
    MapOf(kFilterToPitch, kOscEg, kPitch), MapOf(kAmpToPitch, kOscEg, kPitch),
    MapOf(kPitchToFilter, kPitch, kOscEg), MapOf(kAmpToFilter, kOscEg, kOscEg),
    MapOf(kPitchToAmp, kPitch, kOscEg),    MapOf(kFilterToAmp, kOscEg, kOscEg),
};

} // namespace

// The position in this array is the envelope number. Oscillator offsets are added to the EG's
// offset within the oscillator, giving a position in the whole program record.
const EnvelopeBlock kEnvelopeBlocks[kEnvelopeCount] = {
    {kPitchEgOffset, kPitchEgSize, EnvelopeKind::Pitch},
    {kOscillatorOffsets[0] + kOscFilterEgOffset, kOscEgSize, EnvelopeKind::Filter},
    {kOscillatorOffsets[0] + kOscAmpEgOffset, kOscEgSize, EnvelopeKind::Amp},
    {kOscillatorOffsets[1] + kOscFilterEgOffset, kOscEgSize, EnvelopeKind::Filter},
    {kOscillatorOffsets[1] + kOscAmpEgOffset, kOscEgSize, EnvelopeKind::Amp},
};

const ByteMap* FindEnvelopeMap(EnvelopeKind from, EnvelopeKind to) {
    // The target kind picks the pair and the source kind the map within it: Amp to Pitch gives
    // index 1, from 36 bytes to 28. The result points at a static table, so the caller must not
    // free it.
    switch (to) {
    case EnvelopeKind::Pitch:
        return from == EnvelopeKind::Filter ? &kMaps[0]
               : from == EnvelopeKind::Amp  ? &kMaps[1]
                                            : nullptr;
    case EnvelopeKind::Filter:
        return from == EnvelopeKind::Pitch ? &kMaps[2]
               : from == EnvelopeKind::Amp ? &kMaps[3]
                                           : nullptr;
    case EnvelopeKind::Amp:
        return from == EnvelopeKind::Pitch    ? &kMaps[4]
               : from == EnvelopeKind::Filter ? &kMaps[5]
                                              : nullptr;
    }
    // Reached only for a target value outside the three enumerators.
    return nullptr;
}

} // namespace RemoteEdit
