// A stored sound named by its position in a bank list: {bank position,
// number}. 255 in a field means "no sound".
#pragma once

#include <cstdint>

struct SoundRef {
    std::uint8_t bank;
    std::uint8_t number;

    bool operator==(const SoundRef& o) const { return bank == o.bank && number == o.number; }
    bool operator!=(const SoundRef& o) const { return !(*this == o); }
};

constexpr std::uint8_t kNoSoundField = 255;
constexpr SoundRef kNoSoundRef{kNoSoundField, kNoSoundField};
