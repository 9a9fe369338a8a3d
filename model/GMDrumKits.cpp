// The key blocks here are placeholders (all zero); the instrument's own kit
// data replaces them without any code change. The kit names are the
// instrument's.
#include "model/GMDrumKits.h"

#include <array>
#include <cstring>

namespace {

const char* const kNames[kGMDrumKitCount] = {
    "STANDARD", "ROOM", "POWER", "ELECTRONIC", "ANALOG", "JAZZ", "BRUSH", "ORCHESTRA", "SFX",
};

using KitTable = std::array<std::uint8_t, kGMDrumKitCount * kGMDrumKitSize>;

KitTable Build() {
    KitTable table{};
    for (int k = 0; k < kGMDrumKitCount; ++k) {
        std::uint8_t* kit = table.data() + k * kGMDrumKitSize;
        std::memset(kit, ' ', 24);
        std::memcpy(kit, kNames[k], std::strlen(kNames[k]));
    }
    return table;
}

} // namespace

const std::uint8_t* GetGMDrumKits() {
    static const KitTable table = Build();
    return table.data();
}
