// LFO layouts (positions within the block):
//   oscillator LFO: 0 waveform and switches, 1 frequency, 3 phase, 4-7,
//     modulation pairs at 8/9, 16/17, 20/21, 24/25, 12 sync and note, 13
//   common LFO: modulation pairs at 0/1, 8/9, 12/13, 4 sync and note, 5,
//     16 waveform and switch, 17 frequency, 19 phase, 20-21, 22 a source
#include "remote/LfoMaps.h"

#include "remote/SoundBlockLayout.h"

namespace RemoteEdit {

namespace {

using namespace SoundBlockLayout;

constexpr ByteMapEntry C(std::uint8_t t, std::uint8_t s) {
    return {t, s, ByteMapOp::Copy};
}
constexpr ByteMapEntry Z(std::uint8_t t) {
    return {t, 0, ByteMapOp::Zero};
}

const ByteMapEntry kOscToCommon[] = {
    C(0, 8),   C(1, 9),  C(4, 12), C(5, 13), C(8, 16), C(9, 17), C(12, 20),
    C(13, 21), C(16, 0), C(17, 1), C(19, 3), C(20, 4), C(21, 5), Z(22),
};

const ByteMapEntry kCommonToOsc[] = {
    C(0, 16), C(1, 17), Z(2),     C(3, 19), C(4, 20), C(5, 21),  Z(6),      Z(7),  C(8, 0),
    C(9, 1),  C(12, 4), C(13, 5), C(16, 8), C(17, 9), C(20, 12), C(21, 13), Z(24), Z(25),
};

} // namespace

const LfoBlock kLfoBlocks[kLfoCount] = {
    {kOscillatorOffsets[0] + kOscLfoOffsets[0], kOscLfoSize, false},
    {kOscillatorOffsets[0] + kOscLfoOffsets[1], kOscLfoSize, false},
    {kOscillatorOffsets[1] + kOscLfoOffsets[0], kOscLfoSize, false},
    {kOscillatorOffsets[1] + kOscLfoOffsets[1], kOscLfoSize, false},
    {kCommonLfoOffset, kCommonLfoSize, true},
};

const ByteMap kOscLfoToCommonLfo{kOscToCommon, sizeof kOscToCommon / sizeof kOscToCommon[0],
                                 kOscLfoSize, kCommonLfoSize};
const ByteMap kCommonLfoToOscLfo{kCommonToOsc, sizeof kCommonToOsc / sizeof kCommonToOsc[0],
                                 kCommonLfoSize, kOscLfoSize};

} // namespace RemoteEdit
