#include "remote/StepSeqSettingsMaps.h"

#include <cstring>

#include "remote/SoundBlockLayout.h"

namespace RemoteEdit {

namespace {

using namespace SoundBlockLayout;

constexpr ByteMapEntry C(std::uint8_t t, std::uint8_t s) {
    return {t, s, ByteMapOp::Copy};
}

// Target <- source, timbre positions first.
const ByteMapEntry kProgramToTimbre[] = {
    C(8, 0),  C(9, 1),  C(17, 2), C(18, 3), C(19, 4),  C(20, 5),
    C(21, 6), C(0, 10), C(1, 11), C(5, 12), C(15, 13), C(16, 14),
};

const ByteMapEntry kTimbreToProgram[] = {
    C(0, 8),  C(1, 9),  C(2, 17), C(3, 18), C(4, 19),  C(5, 20),
    C(6, 21), C(10, 0), C(11, 1), C(12, 5), C(13, 15), C(14, 16),
};

// The packed byte: bits 0-4 a value, and two switches kept in bits 6-7 of the
// program's byte and in bits 5-6 of the timbre's.
constexpr std::uint32_t kProgramPacked = 7;
constexpr std::uint32_t kTimbrePacked = 22;
constexpr std::uint32_t kProgramCleared = 8;
constexpr std::uint32_t kProgramSwitch = 9; // bit 1
constexpr std::uint32_t kTimbreSwitch = 27; // bit 7

} // namespace

const ByteMap kStepSeqProgramToTimbre{kProgramToTimbre,
                                      sizeof kProgramToTimbre / sizeof kProgramToTimbre[0],
                                      kStepSeqProgramSettingsSize, kStepSeqTimbreSettingsSize};
const ByteMap kStepSeqTimbreToProgram{kTimbreToProgram,
                                      sizeof kTimbreToProgram / sizeof kTimbreToProgram[0],
                                      kStepSeqTimbreSettingsSize, kStepSeqProgramSettingsSize};

bool ConvertStepSeqProgramToTimbre(std::uint8_t* timbre, std::size_t timbreSize,
                                   const std::uint8_t* program, std::size_t programSize) {
    if (!timbre || !program || timbreSize < kStepSeqTimbreSettingsSize ||
        programSize < kStepSeqProgramSettingsSize)
        return false;
    std::uint8_t p[kStepSeqProgramSettingsSize];
    std::memcpy(p, program, sizeof p);
    ApplyByteMap(kStepSeqProgramToTimbre, timbre, timbreSize, p, sizeof p);
    const std::uint8_t packed = p[kProgramPacked];
    timbre[kTimbrePacked] =
        static_cast<std::uint8_t>((packed & 0x1F) | ((packed >> 6) & 0x03) << 5);
    timbre[kTimbreSwitch] = (p[kProgramSwitch] & 0x02) ? 0x80 : 0x00;
    return true;
}

bool ConvertStepSeqTimbreToProgram(std::uint8_t* program, std::size_t programSize,
                                   const std::uint8_t* timbre, std::size_t timbreSize) {
    if (!timbre || !program || timbreSize < kStepSeqTimbreSettingsSize ||
        programSize < kStepSeqProgramSettingsSize)
        return false;
    std::uint8_t t[kStepSeqTimbreSettingsSize];
    std::memcpy(t, timbre, sizeof t);
    ApplyByteMap(kStepSeqTimbreToProgram, program, programSize, t, sizeof t);
    const std::uint8_t packed = t[kTimbrePacked];
    program[kProgramPacked] =
        static_cast<std::uint8_t>((packed & 0x1F) | ((packed >> 5) & 0x03) << 6);
    program[kProgramCleared] = 0;
    program[kProgramSwitch] = (t[kTimbreSwitch] & 0x80) ? 0x02 : 0x00;
    return true;
}

} // namespace RemoteEdit
