// The frame of the instrument's own system-exclusive messages,
//   F0 42 (30 | global channel) 00 01 16 function fields... F7,
// and the reply patterns a transaction recognises its answer by.
#pragma once

#include <cstdint>
#include <vector>

namespace SysEx {

constexpr std::uint8_t kManufacturer = 0x42;
constexpr std::uint8_t kHeaderLength = 7; // up to and including the function byte

// Function bytes.
constexpr std::uint8_t kModeRequest = 0x12;
constexpr std::uint8_t kStatusReply = 0x24;
constexpr std::uint8_t kParameterChange = 0x41;
constexpr std::uint8_t kModeData = 0x42;
constexpr std::uint8_t kModeChange = 0x4E;
constexpr std::uint8_t kDrumKitParameterChange = 0x53;
constexpr std::uint8_t kArpPatternParameterChange = 0x54;
constexpr std::uint8_t kEditorStatus = 0x55;
constexpr std::uint8_t kDumpRequest = 0x72;
constexpr std::uint8_t kDump = 0x73;
constexpr std::uint8_t kCurrentDumpRequest = 0x74;
constexpr std::uint8_t kCurrentDump = 0x75;
constexpr std::uint8_t kWriteRequest = 0x76;
constexpr std::uint8_t kStoreRequest = 0x77;

// In a pattern, this byte matches any byte.
constexpr std::uint8_t kAny = 0xFF;

} // namespace SysEx

// The count bytes given, in order.
std::vector<std::uint8_t> MakeBytes(int count, ...);
// F0 42 (30|g) 00 01 16 function.
std::vector<std::uint8_t> MakeReplyPattern(std::uint8_t globalChannel, std::uint8_t function);
// F0 42 (30|g) 00 01 16 function kind; kind 0xFF matches any kind.
std::vector<std::uint8_t> MakeReplyPatternSub(std::uint8_t globalChannel, std::uint8_t function,
                                              std::uint8_t kind);
// F0 42 (30|g) 00 01 16 24 code.
std::vector<std::uint8_t> MakeStatusPattern(std::uint8_t globalChannel, std::uint8_t code);
// A prefix match: an empty pattern and a message shorter than the pattern never
// match; a pattern byte 0xFF matches any byte.
bool MatchSysExPattern(const std::vector<std::uint8_t>& pattern, const std::uint8_t* message,
                       std::uint32_t length);
