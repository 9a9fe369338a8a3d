// The twelve sound categories of programs and combinations.
#pragma once

#include <cstdint>

constexpr std::int32_t kCategoryCount = 12;
constexpr std::int32_t kUserCategory = 11;
constexpr std::int32_t kDrumCategory = 10;

// "PIANO" ... "USER" for 0 to 11; null otherwise.
const char* GetCategoryNameText(std::int32_t category);

// A stored sound's category byte: bits 0-4 the category, bits 5-7 the
// sub-category. Program records keep it at byte 1298, combinations at 1268.
constexpr std::uint32_t kProgramCategoryOffset = 1298;
constexpr std::uint32_t kCombiCategoryOffset = 1268;
constexpr std::int32_t CategoryOfByte(std::uint8_t b) {
    return b & 0x1F;
}
constexpr std::int32_t SubCategoryOfByte(std::uint8_t b) {
    return (b >> 5) & 0x07;
}
