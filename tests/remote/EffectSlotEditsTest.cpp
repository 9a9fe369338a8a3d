// Which effect types each slot takes, and the insert and master effect
// copies and swaps built on that rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "remote/EffectSlotEdits.h"
#include "remote/EffectSlotTable.h"

using namespace RemoteEdit;

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t kIfx[5] = {24, 100, 176, 252, 328};
constexpr std::size_t kMfx1 = 404, kMfx2 = 472;

ByteSpan Span(Bytes& b) {
    return ByteSpan{b.data(), b.size()};
}
ConstByteSpan CSpan(const Bytes& b) {
    return ConstByteSpan(b.data(), b.size());
}

// A record whose slots hold the given types and otherwise bytes that name
// their position.
// Copies count bytes of from, starting at begin, into to at at; both ranges are
// checked, so a wrong offset in a test fails loudly instead of writing past the end.
void CopyRange(const Bytes& from, std::size_t begin, std::size_t count, Bytes& to, std::size_t at) {
    if (begin + count > from.size() || at + count > to.size())
        throw std::out_of_range("CopyRange outside the record");
    std::memcpy(to.data() + at, from.data() + begin, count);
}

Bytes Record(std::uint8_t salt, std::vector<int> types) {
    Bytes r(1980);
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] = static_cast<std::uint8_t>(i * 13 + salt);
    const std::size_t at[7] = {24, 100, 176, 252, 328, 404, 472};
    for (std::size_t s = 0; s < types.size(); ++s)
        r[at[s] + 64] = static_cast<std::uint8_t>(types[s]);
    return r;
}

} // namespace

TEST(EffectSlots, AcceptedTypesAtEveryBoundary) {
    struct Case {
        int slot, type;
        bool accepted;
    };
    const Case cases[] = {
        {0, 0, true},    {0, 62, true},   {0, 63, true},   {0, 64, false},  {0, 120, false},
        {0, 121, true},  {0, 131, true},  {0, 132, false}, {1, 61, true},   {1, 62, false},
        {1, 130, true},  {1, 131, false}, {2, 121, true},  {3, 130, true},  {3, 62, false},
        {4, 61, true},   {4, 62, false},  {4, 121, false}, {5, 87, true},   {5, 88, false},
        {5, 120, false}, {5, 121, true},  {5, 134, true},  {5, 135, false}, {6, 0, true},
        {6, 120, true},  {6, 121, false}, {6, -1, false},  {7, 0, false},   {-1, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SlotAcceptsType(c.slot, c.type), c.accepted)
            << "slot " << c.slot << " type " << c.type;
}

TEST(EffectSlots, InsertEffectCopyFollowsTheTargetSlotsRule) {
    const Bytes source = Record(1, {62, 5, 6, 7, 8, 9, 10});
    Bytes target = Record(2, {1, 2, 3, 4, 5, 6, 7});
    const Bytes before = target;

    // Type 62 goes into IFX1 but not into IFX2.
    EXPECT_EQ(CopyInsertEffects(Span(target), CSpan(source), 1, 1), EditOutcome::Refused);
    EXPECT_EQ(target, before);
    EXPECT_EQ(CopyInsertEffects(Span(target), CSpan(source), 1, 0), EditOutcome::Changed);
    Bytes expected = before;
    CopyRange(source, 24, 100 - 24, expected, 24);
    EXPECT_EQ(target, expected);

    // All five: each into its own slot.
    Bytes all = Record(3, {1, 2, 3, 4, 5});
    const Bytes src2 = Record(4, {63, 62, 61, 121, 122});
    expected = all;
    CopyRange(src2, 24, 100 - 24, expected, 24);
    CopyRange(src2, 176, 252 - 176, expected, 176);
    CopyRange(src2, 252, 328 - 252, expected, 252);
    EXPECT_EQ(CopyInsertEffects(Span(all), CSpan(src2), 0, 0), EditOutcome::Changed);
    EXPECT_EQ(all, expected); // IFX2 refuses 62 and IFX5 refuses 122: both keep theirs

    EXPECT_EQ(CopyInsertEffects(Span(target), CSpan(source), 6, 0), EditOutcome::Refused);
    EXPECT_EQ(CopyInsertEffects(Span(target), CSpan(source), 1, 5), EditOutcome::Refused);
    Bytes shortRecord(500);
    EXPECT_EQ(CopyInsertEffects(Span(shortRecord), CSpan(source), 1, 0), EditOutcome::Refused);
}

TEST(EffectSlots, InsertEffectSwapHonoursDoubleSizeEffectsAndRules) {
    // IFX1 holds a double-size effect: IFX2 is occupied, so no swap with it.
    Bytes sound = Record(1, {121, 5, 6, 7, 8});
    const Bytes before = sound;
    EXPECT_EQ(SwapInsertEffects(Span(sound), 1, 2), EditOutcome::Refused);
    EXPECT_EQ(SwapInsertEffects(Span(sound), 3, 1), EditOutcome::Refused);
    EXPECT_EQ(sound, before);
    EXPECT_TRUE(IsInsertSlotCovered(CSpan(sound), 1));
    EXPECT_FALSE(IsInsertSlotCovered(CSpan(sound), 0));

    // IFX3 and IFX4 are free.
    Bytes expected = sound;
    std::swap_ranges(expected.begin() + 176, expected.begin() + 252, expected.begin() + 252);
    EXPECT_EQ(SwapInsertEffects(Span(sound), 2, 3), EditOutcome::Changed);
    EXPECT_EQ(sound, expected);

    // Type 62 may not leave IFX1 for IFX2; a type that IFX5 refuses may not go there.
    Bytes rule = Record(2, {62, 5, 6, 125, 8});
    const Bytes ruleBefore = rule;
    EXPECT_EQ(SwapInsertEffects(Span(rule), 0, 1), EditOutcome::Refused);
    EXPECT_EQ(SwapInsertEffects(Span(rule), 3, 4), EditOutcome::Refused);
    EXPECT_EQ(SwapInsertEffects(Span(rule), 2, 2), EditOutcome::Refused);
    EXPECT_EQ(SwapInsertEffects(Span(rule), 0, 5), EditOutcome::Refused);
    EXPECT_EQ(rule, ruleBefore);
}

TEST(EffectSlots, MasterEffectCopyWritesOnlyItsSlot) {
    const Bytes source = Record(1, {50, 62, 6, 7, 8, 121, 100});
    Bytes target = Record(2, {1, 2, 3, 4, 5, 6, 7});
    const Bytes before = target;

    // IFX1 into MFX1: 68 bytes, MFX2 untouched.
    EXPECT_EQ(CopyMasterEffects(Span(target), CSpan(source), 1, 0), EditOutcome::Changed);
    Bytes expected = before;
    CopyRange(source, 24, 68, expected, kMfx1);
    EXPECT_EQ(target, expected);

    // MFX2 (type 100) does not go into MFX1, IFX2 (62) goes into MFX2.
    EXPECT_EQ(CopyMasterEffects(Span(target), CSpan(source), 7, 0), EditOutcome::Refused);
    EXPECT_EQ(target, expected);
    EXPECT_EQ(CopyMasterEffects(Span(target), CSpan(source), 2, 1), EditOutcome::Changed);
    CopyRange(source, 100, 68, expected, kMfx2);
    EXPECT_EQ(target, expected);
    EXPECT_EQ(target[kMfx2 + 68], before[kMfx2 + 68]);

    // Both master effects: each slot takes what it accepts.
    target = before;
    expected = before;
    CopyRange(source, kMfx1, 68, expected, kMfx1);
    CopyRange(source, kMfx2, 68, expected, kMfx2);
    EXPECT_EQ(CopyMasterEffects(Span(target), CSpan(source), 0, 0), EditOutcome::Changed);
    EXPECT_EQ(target, expected);

    EXPECT_EQ(CopyMasterEffects(Span(target), CSpan(source), 8, 0), EditOutcome::Refused);
    EXPECT_EQ(CopyMasterEffects(Span(target), CSpan(source), 6, 2), EditOutcome::Refused);
}

TEST(EffectSlots, MasterEffectSwap) {
    struct Case {
        int t1, t2;
        bool swaps;
    };
    const Case cases[] = {
        {10, 20, true},   {120, 87, true},  {10, 100, false},  {10, 88, false},
        {121, 10, false}, {10, 121, false}, {130, 130, false}, {0, 0, true},
    };
    for (const Case& c : cases) {
        Bytes sound = Record(3, {0, 0, 0, 0, 0, c.t1, c.t2});
        const Bytes before = sound;
        Bytes expected = before;
        std::swap_ranges(expected.begin() + kMfx1, expected.begin() + kMfx1 + 65,
                         expected.begin() + kMfx2);
        EXPECT_EQ(SwapMasterEffects(Span(sound)),
                  c.swaps ? EditOutcome::Changed : EditOutcome::Refused)
            << c.t1 << "/" << c.t2;
        EXPECT_EQ(sound, c.swaps ? expected : before) << c.t1 << "/" << c.t2;
    }
}

TEST(EffectSlots, SlotCopyBetweenRecords) {
    const Bytes source = Record(5, {121, 0, 0, 0, 0, 0, 0});
    Bytes target = Record(6, {});
    EXPECT_TRUE(CopyEffectIntoSlot(Span(target), 3, CSpan(source), 0));
    EXPECT_TRUE(std::equal(source.begin() + 24, source.begin() + 100, target.begin() + kIfx[3]));
    EXPECT_FALSE(CopyEffectIntoSlot(Span(target), 4, CSpan(source), 0));
    EXPECT_FALSE(CopyEffectIntoSlot(Span(target), 7, CSpan(source), 0));
}
