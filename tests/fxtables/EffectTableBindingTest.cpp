// The effect tables bound through the model's parameter table cache: every row gets
// its accessor and converter, the accessors read the documented defaults out of the
// default blocks, and the converters show the values the pages show.

#include "EffectTableReaders.h"
#include "fxtables/EffectParamTables.h"
#include "model/IAccessor.h"
#include "model/IStringConverter.h"
#include "model/ParamTableCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using fx_test::DocumentedDefault;
using fx_test::IsListType;
using fx_test::IsParamType;

// Checks effect tables after binding, through the rows the cache hands back. Each check finds a
// row by effect type and parameter number, then runs the row's accessor on a block or its
// converter on a value. Read-only checks use the shared default blocks directly, while checks that
// write first copy a default block into a local buffer, so no test changes the defaults another
// one reads.
const DocumentedDefault kDocumentedDefaults[] = {
#include "fxtables/EffectDocumentedDefaults.inc"
};

const ParamTable* Bound(int type) {
    return ParamTableCache::Get(&EffectParamTables[type], 0);
}

// A missing number gives a negative index, which is recorded as a failure. The function must still
// return a reference, so it falls back to row 0 and the caller carries on with the wrong row.
const ParamInfo& BoundRow(int type, int id) {
    const ParamTable* table = Bound(type);
    const std::int32_t index = table->FindIndex(id);
    EXPECT_GE(index, 0) << type << "/" << id;
    return table->Row(index < 0 ? 0 : std::size_t(index));
}

// The cast is unchecked, so the row must be a parameter row whose accessor is bound and works on
// integers.
const IAccessorI* Numeric(const ParamInfo& row) {
    return static_cast<const IAccessorI*>(row.accessor);
}

// The long text of a display string ("long\0short\0").
std::string LongText(const ParamInfo& row, int value) {
    // Going through c_str() stops at the first zero byte, so the short form never enters a
    // comparison.
    return std::string(row.converter->ToString(value).c_str());
}

TEST(EffectTableBinding, EveryTableBindsAndKeepsItsRanges) {
    for (int type = 0; type < kEffectTypeCount; ++type) {
        SCOPED_TRACE(type);
        const ParamTableDesc& desc = EffectParamTables[type];
        const ParamTable* table = Bound(type);
        ASSERT_NE(table, nullptr);
        // The loop uses one index for both the bound and the stored rows, so unequal counts must
        // end the test here.
        ASSERT_EQ(table->Count(), desc.count);
        for (std::size_t i = 0; i < table->Count(); ++i) {
            const ParamInfo& row = table->Row(i);
            const ParamInfo& constant = desc.rows[i];
            // Spacers and column breaks sit among the rows and carry no parameter to bind.
            if (!IsParamType(row.type))
                continue;
            SCOPED_TRACE(row.id);
            ASSERT_NE(row.accessor, nullptr);
            ASSERT_NE(row.converter, nullptr);
            // Looking the number up must lead back to this same row, so two parameter rows sharing
            // a number in one table would fail.
            EXPECT_EQ(table->FindIndex(row.id), std::int32_t(i));
            if (IsListType(row.type)) {
                // Bound list rows range over positions, not stored values; a maximum of 1 means
                // two entries.
                EXPECT_EQ(row.minimum, 0);
                EXPECT_GE(row.maximum, 1);
            }
            // Binding widens to the display spec's raw ranges, which the stored ranges of
            // types 1 to 61 already cover; their list rows store the list positions.
            if (type <= 61) {
                EXPECT_EQ(row.minimum, constant.minimum);
                EXPECT_EQ(row.maximum, constant.maximum);
            }
        }
    }
}

TEST(EffectTableBinding, AccessorsReadTheDocumentedDefaults) {
    for (const DocumentedDefault& d : kDocumentedDefaults) {
        SCOPED_TRACE(std::to_string(d.type) + "/" + std::to_string(d.id));
        const ParamInfo& row = BoundRow(d.type, d.id);
        // Stops the test when the lookup fell back to row 0, before a foreign field is compared.
        ASSERT_EQ(row.id, d.id);
        // GetIndex yields the field itself for number rows and the list position for list rows, so
        // the documented value is in the same terms.
        EXPECT_EQ(Numeric(row)->GetIndex(EffectDefaultBlocks[d.type], row.offset), d.value);
    }
}

TEST(EffectTableBinding, ConvertersShowTheDocumentedTexts) {
    // Values are what the converter receives, not what the page shows: 12000 reads "120.00", and
    // on type 41's scale of -50 to 50, -10 reads "-20:80".
    struct Case {
        int type, id, value;
        const char* text;
    } cases[] = {
        {1, 9, 100, "Wet"},
        {1, 9, 0, "Dry"},
        {1, 9, 30, "30:70"},
        {1, 4, -30, "-15.0"},
        {3, 1, 131, "Inf:1"},
        {3, 5, -39, "-Inf"},
        {4, 0, 131, "Inf:1"},
        {4, 7, -39, "-Inf"},
        {26, 3, 0, "Thru"},
        {26, 3, 104, "8.00k"},
        {26, 4, 101, "Thru"},
        {29, 7, 3999, "MIDI"},
        {29, 7, 12000, "120.00"},
        {29, 17, -100, "-Wet"},
        {29, 17, 0, "Dry"},
        {29, 17, 100, "Wet"},
        {41, 15, -50, "-Wet"},
        {41, 15, 0, "Dry"},
        {41, 15, 50, "Wet"},
        {41, 15, 25, "50:50"},
        {41, 15, -10, "-20:80"},
        {42, 2, 120, "1.20k"},
        {29, 8, 6, "\x1c  \x0d (1/4)"},
        {6, 10, 0, "D-mod"},
        {15, 25, 0, "On"},
        {1, 7, 37, "Tempo                  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.id) + " = " +
                     std::to_string(c.value));
        // The whole text must match, including the trailing blanks of padded entries such as
        // "Tempo".
        EXPECT_EQ(LongText(BoundRow(c.type, c.id), c.value), c.text);
    }
}

TEST(EffectTableBinding, ListAccessorsMapPositionsToValues) {
    std::uint8_t block[kEffectBlockSize];
    // Type 36's "Pitch" lists the values 81..107.
    std::memcpy(block, EffectDefaultBlocks[36], sizeof block);
    const ParamInfo& pitch = BoundRow(36, 6);
    EXPECT_EQ(Numeric(pitch)->GetIndex(block, pitch.offset), 3);
    // SetIndex takes a position but stores the value listed there: position 0 stores 81, and
    // position 26 stores 81 + 26 = 107.
    Numeric(pitch)->SetIndex(block, pitch.offset, 0);
    EXPECT_EQ(Numeric(pitch)->Get(block, pitch.offset), 81);
    Numeric(pitch)->SetIndex(block, pitch.offset, 26);
    EXPECT_EQ(Numeric(pitch)->Get(block, pitch.offset), 107);
    // Type 6's "Envelope Select" lists 1..3: a field value of 0 reads as position 0.
    std::memcpy(block, EffectDefaultBlocks[6], sizeof block);
    const ParamInfo& select = BoundRow(6, 0);
    EXPECT_EQ(Numeric(select)->Get(block, select.offset), 1);
    // Set writes the raw field without going through the list, which is how a value the list lacks
    // gets into the block.
    Numeric(select)->Set(block, select.offset, 0);
    EXPECT_EQ(Numeric(select)->GetIndex(block, select.offset), 0);
}

TEST(EffectTableBinding, WritingAFieldLeavesItsNeighbours) {
    // Type 29: "MIDI Sync" (9:3), "BPM" (9:4-18) and "Base Note" (11:3-6) share bytes.
    std::uint8_t block[kEffectBlockSize];
    std::memcpy(block, EffectDefaultBlocks[29], sizeof block);
    const ParamInfo& sync = BoundRow(29, 6);
    const ParamInfo& bpm = BoundRow(29, 7);
    const ParamInfo& note = BoundRow(29, 8);
    const int syncBefore = Numeric(sync)->Get(block, sync.offset);
    const int noteBefore = Numeric(note)->Get(block, note.offset);
    // The field is 15 bits wide, so 30000 fits below 32768. Its top three bits are all ones and
    // land in bits 0 to 2 of byte 11, right below "Base Note".
    EXPECT_EQ(Numeric(bpm)->Set(block, bpm.offset, 30000), 30000);
    EXPECT_EQ(Numeric(sync)->Get(block, sync.offset), syncBefore);
    EXPECT_EQ(Numeric(note)->Get(block, note.offset), noteBefore);
    // Now the other direction: both neighbours are written and the tempo must survive.
    Numeric(sync)->Set(block, sync.offset, 1);
    Numeric(note)->SetIndex(block, note.offset, 9);
    EXPECT_EQ(Numeric(bpm)->Get(block, bpm.offset), 30000);
    // Type 18: "Resolution" ends where "Output Level" begins.
    std::memcpy(block, EffectDefaultBlocks[18], sizeof block);
    const ParamInfo& resolution = BoundRow(18, 5);
    const ParamInfo& level = BoundRow(18, 6);
    const int levelBefore = Numeric(level)->Get(block, level.offset);
    // The row's largest value reaches the highest bits it may use, next to where "Output Level"
    // starts.
    Numeric(resolution)->Set(block, resolution.offset, resolution.maximum);
    EXPECT_EQ(Numeric(level)->Get(block, level.offset), levelBefore);
    EXPECT_EQ(Numeric(resolution)->Get(block, resolution.offset), resolution.maximum);
}

} // namespace
