// Which effect types each slot takes, and copies that write exactly one slot.
#include <gtest/gtest.h>

#include <vector>

#include "remote/EffectSlotCopies.h"

namespace {

// Builds a 76-byte effect whose bytes all equal fill except byte 64, which holds the type the slot
// rules read. Even the 68-byte slots include that byte.
std::vector<std::uint8_t> Effect(int type, std::uint8_t fill) {
    std::vector<std::uint8_t> e(76, fill);
    e[64] = static_cast<std::uint8_t>(type);
    return e;
}

TEST(EffectSlotCopies, AcceptedTypes) {
    const struct {
        int slot;
        int type;
        bool accepted;
    } cases[] = {
        {0, 0, true},   {0, 62, true},   {0, 63, true},   {0, 64, false},  {0, 120, false},
        {0, 121, true}, {0, 131, true},  {0, 132, false}, {1, 61, true},   {1, 62, false},
        {1, 130, true}, {1, 131, false}, {2, 62, false},  {3, 125, true},  {4, 61, true},
        {4, 62, false}, {4, 121, false}, {5, 87, true},   {5, 88, false},  {5, 100, false},
        {5, 121, true}, {5, 134, true},  {5, 135, false}, {6, 120, true},  {6, 121, false},
        {6, 100, true}, {7, 0, false},   {-1, 0, false},  {0, 255, false},
    };
    for (const auto& c : cases) {
        const auto e = Effect(c.type, 0);
        EXPECT_EQ(IsEffectAcceptedBySlot(e.data(), c.slot), c.accepted) << c.slot << "/" << c.type;
        std::vector<std::uint8_t> sound(2140, 0xEE);
        // The copy must return the same verdict as the predicate, also for slots 7 and -1, which
        // do not exist.
        EXPECT_EQ(CopyBlockByType(sound.data(), e.data(), c.slot), c.accepted);
    }
    EXPECT_FALSE(IsEffectAcceptedBySlot(nullptr, 0));
}

TEST(EffectSlotCopies, CopyWritesExactlyTheSlot) {
    // Rows are in slot order because the loop uses s both as slot number and as row index. Slots
    // are contiguous: 24 + 76 = 100, and so on up to 472 + 68 = 540.
    const struct {
        bool (*copy)(std::uint8_t*, const std::uint8_t*);
        std::uint32_t offset, size;
    } slots[] = {
        {CopyEffectToIFX1, 24, 76},  {CopyEffectToIFX2, 100, 76}, {CopyEffectToIFX3, 176, 76},
        {CopyEffectToIFX4, 252, 76}, {CopyEffectToIFX5, 328, 76}, {CopyEffectToMFX1, 404, 68},
        {CopyEffectToMFX2, 472, 68},
    };
    // All seven slots accept type 5, so no copy is refused here, and 0x42 stands out against the
    // 0xEE background.
    const auto effect = Effect(5, 0x42);
    for (int s = 0; s < kEffectSlotCount; ++s) {
        EXPECT_EQ(EffectSlotOffset(s), slots[s].offset);
        EXPECT_EQ(EffectSlotSize(s), slots[s].size);
        std::vector<std::uint8_t> sound(2140, 0xEE);
        ASSERT_TRUE(slots[s].copy(sound.data(), effect.data())) << s;
        for (std::uint32_t i = 0; i < sound.size(); ++i) {
            // For slot 5, bytes 404 to 471 must match effect bytes 0 to 67, while byte 472 must
            // still be 0xEE.
            const bool inside = i >= slots[s].offset && i < slots[s].offset + slots[s].size;
            EXPECT_EQ(sound[i], inside ? effect[i - slots[s].offset] : 0xEE) << s << " byte " << i;
        }
    }
    // A refused type writes nothing.
    const auto wide = Effect(121, 0x42);
    std::vector<std::uint8_t> sound(2140, 0xEE);
    EXPECT_FALSE(CopyEffectToIFX5(sound.data(), wide.data()));
    EXPECT_EQ(sound, std::vector<std::uint8_t>(2140, 0xEE));
    // Slot 0 accepts type 121, so only the null destination can cause this refusal.
    EXPECT_FALSE(CopyBlockByType(nullptr, wide.data(), 0));
    EXPECT_EQ(EffectSlotOffset(7), 0u);
    EXPECT_EQ(EffectSlotSize(-1), 0u);
}

} // namespace
