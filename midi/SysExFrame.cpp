/*
 * Builds the byte patterns of expected replies and compares received messages with them. The
 * pattern makers build on each other: the status pattern is a sub pattern with a fixed function
 * byte, and that is a reply pattern plus one byte. They leave off the closing F7, because matching
 * stops at the pattern's end.
 */
#include "midi/SysExFrame.h"

#include <cstdarg>

std::vector<std::uint8_t> MakeBytes(int count, ...) {
    std::vector<std::uint8_t> bytes;
    va_list args;
    // Small integer arguments arrive promoted to int, hence the int read below; count must not
    // exceed the number of arguments passed.
    va_start(args, count);
    for (int i = 0; i < count; ++i)
        bytes.push_back(static_cast<std::uint8_t>(va_arg(args, int)));
    va_end(args);
    return bytes;
}

std::vector<std::uint8_t> MakeReplyPattern(std::uint8_t g, std::uint8_t function) {
    return {0xF0,
            SysEx::kManufacturer,
            static_cast<std::uint8_t>(0x30 | (g & 0x0F)),
            0x00,
            0x01,
            0x16,
            function};
}

std::vector<std::uint8_t> MakeReplyPatternSub(std::uint8_t g, std::uint8_t function,
                                              std::uint8_t kind) {
    auto p = MakeReplyPattern(g, function);
    p.push_back(kind);
    return p;
}

std::vector<std::uint8_t> MakeStatusPattern(std::uint8_t g, std::uint8_t code) {
    return MakeReplyPatternSub(g, SysEx::kStatusReply, code);
}

bool MatchSysExPattern(const std::vector<std::uint8_t>& pattern, const std::uint8_t* message,
                       std::uint32_t length) {
    if (pattern.empty() || !message || length < pattern.size())
        return false;
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] != SysEx::kAny && pattern[i] != message[i])
            return false;
    return true;
}
