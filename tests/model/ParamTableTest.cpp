/*
 * Follows constant parameter rows as they become usable tables. A ParamTable copies the rows of
 * its descriptor, binds each copy to an accessor and a converter for the chosen variant, and maps
 * ids to row indices. Rows with equal fields share these objects, and ParamTableCache in turn
 * shares whole tables by descriptor address and variant. One small table serves nearly all the
 * tests, which refer to its rows by index.
 */
#include "model/AccessorCache.h"
#include "model/IAccessor.h"
#include "model/IStringConverter.h"
#include "model/ParamInfo.h"
#include "model/ParamTable.h"
#include "model/ParamTableCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Builds the expected form of a text whose long and short versions are the same. The NULs are
// added as single characters and so count in the length: "Off" gives 8 characters.
std::string Display(const std::string& text) { return text + '\0' + text + '\0'; }

constexpr ParamInfo Row(std::int32_t id, std::int32_t type, std::int32_t kind, std::uint32_t offset,
                        std::uint16_t lsb, std::uint16_t msb, std::int32_t def, std::int32_t min,
                        std::int32_t max, const char* spec, std::uint32_t flags = 0) {
    // The fields are filled by position, so a change of the field order in ParamInfo must be
    // repeated here, or values may land in the wrong member.
    return ParamInfo{" ", nullptr, id,      type,    kind,    offset,  lsb,    msb,   def,
                     min, max,     12345,   flags,   spec,    nullptr, nullptr, nullptr};
}

// Each line of the spec is a value or a '~' range, a tab and its text. The three lines cover 0 to
// 127 without a gap, with 64 alone having a fixed text.
const char* const kPan = "0~63\tL%03.0f,v\n64\tC064\n65~127\tR%03.0f,v";

// A small table in the shape of the real ones: layout rows, a duplicated id
// (a switch and then a signed number), lists, numbers and a name.
const ParamInfo kRows[] = {
    Row(7, kParamNone, 0, 0, 0, 0, 0, 0, 0, "", 0x4),             // a type-0 row with an id
    Row(-1, kParamCaption, 0, 0, 0, 0, 0, 2, 3, "Caption"),
    Row(-1, kParamFrame, 0, 0, 0, 0, 0, 2, 3, "", 0x21),
    Row(0x000, kParamText, kAccessorStr24, 0, 0, 0, 0, 5, 9, ""),
    Row(0x601, kParamSwitch, kAccessorUBF8, 668, 0, 0, 0, 0, 1, "Off\nOn"),
    Row(0x601, kParamNumber, kAccessorSBF8, 670, 0, 7, 0, -12, 12, "%+.0f,v"),
    Row(0x10, kParamSelector, kAccessorUBF8, 30, 0, 0, 1, 0, 0, "0\tL/R\n1\tOff"),
    Row(0x11, kParamPiecewise, kAccessorUBF8, 31, 0, 6, 64, 0, 127, kPan),
    Row(0x12, kParamPopup, kAccessorUBF8, 32, 0, 7, 0, 0, 0, "0\fA\nB\f1\fA\nB\nC"),
    Row(0x13, kParamNumber, 0, 33, 0, 7, 0, 0, 9, "%.0f,v"),      // no kind: not mapped
};
// The count follows the array by itself, but the tests do not: a row inserted in the middle shifts
// the indices they use, such as 5 and 7.
const ParamTableDesc kTable = {kRows, sizeof kRows / sizeof kRows[0]};

TEST(ParamTable, BindsCopiesOfTheRows) {
    ParamInfo before[sizeof kRows / sizeof kRows[0]];
    // Takes a byte copy before the table is built, to show afterwards that binding wrote to the
    // copies only.
    std::memcpy(before, kRows, sizeof kRows);
    ParamTable table(kTable, 0);
    ASSERT_EQ(kTable.count, table.rows.size());
    EXPECT_EQ(0, std::memcmp(before, kRows, sizeof kRows)); // constant rows untouched

    const ParamInfo& none = table.rows[0];
    EXPECT_EQ(-1, none.id);
    // The row came with 0x4, and the added read-only bit 0x1 makes 0x5.
    EXPECT_EQ(0x5u, none.flags); // read-only added, other bits kept
    EXPECT_EQ(nullptr, none.accessor);
    EXPECT_EQ(nullptr, none.converter);

    const ParamInfo& frame = table.rows[2];
    EXPECT_EQ(2, frame.minimum); // layout rows keep their own range and flags
    EXPECT_EQ(3, frame.maximum);
    EXPECT_EQ(0x21u, frame.flags);

    const ParamInfo& name = table.rows[3];
    EXPECT_NE(nullptr, dynamic_cast<IAccessorS*>(name.accessor));
    // The row was declared with the range 5 to 9; a text has no numeric range, so binding sets
    // both ends to 0.
    EXPECT_EQ(0, name.minimum);
    EXPECT_EQ(0, name.maximum);

    const ParamInfo& bus = table.rows[6];
    EXPECT_EQ(0, bus.minimum);
    // The row itself says 0 to 0. The range comes from the two items of its spec, giving positions
    // 0 and 1.
    EXPECT_EQ(1, bus.maximum);
    EXPECT_EQ(Display("Off"), bus.converter->ToString(1));

    const ParamInfo& pan = table.rows[7];
    EXPECT_EQ(0, pan.minimum);
    EXPECT_EQ(127, pan.maximum);
    EXPECT_EQ(64, pan.currentDefault);
    EXPECT_EQ(nullptr, pan.buffer);

    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const ParamInfo& row = table.rows[i];
        // Relies on the order of the type constants: those with a value must lie together from
        // kParamText to kParamNumber2.
        const bool valued = row.type >= kParamText && row.type <= kParamNumber2;
        EXPECT_EQ(valued, row.converter != nullptr) << i;
        // The last row has a value type but kind 0, so it gets a converter and no accessor.
        EXPECT_EQ(valued && row.kind != 0, row.accessor != nullptr) << i;
        EXPECT_EQ(row.defaultValue, row.currentDefault) << i;
    }
}

TEST(ParamTable, IdMapSkipsRowsWithoutValuesAndKeepsTheLastDuplicate) {
    ParamTable table(kTable, 0);
    // Rows 4 and 5 both carry id 0x601, and the later one wins. The switch in row 4 can then be
    // reached by index only.
    EXPECT_EQ(5, table.FindIndex(0x601)); // the signed number at byte 670
    EXPECT_EQ(670u, table.rows[5].offset);
    EXPECT_EQ(3, table.FindIndex(0x000));
    EXPECT_EQ(6, table.FindIndex(0x10));
    EXPECT_EQ(-1, table.FindIndex(7));    // type 0
    EXPECT_EQ(-1, table.FindIndex(-1));
    EXPECT_EQ(-1, table.FindIndex(0x13)); // kind 0
    EXPECT_EQ(-1, table.FindIndex(0x999));
    // Of the ten rows, four are left out: the type-0 row, two with id -1 and the one without a
    // kind. The other six hold one id twice, which leaves five entries.
    EXPECT_EQ(5u, table.idMap.size());
}

TEST(ParamTable, VariantSelectsThePartOfASpec) {
    ParamTable zero(kTable, 0);
    ParamTable one(kTable, 1);
    ParamTable two(kTable, 2);
    // Form feeds split the popup spec into variant numbers and their lists: variant 0 has A and B,
    // so the last position is 1, and variant 1 adds C.
    EXPECT_EQ(1, zero.rows[8].maximum);
    EXPECT_EQ(2, one.rows[8].maximum);
    EXPECT_EQ(-1, two.rows[8].maximum); // no part for variant 2: the empty list
    EXPECT_NE(zero.rows[8].converter, one.rows[8].converter);
    EXPECT_NE(zero.rows[8].accessor, one.rows[8].accessor);
    EXPECT_NE(zero.rows[7].accessor, one.rows[7].accessor); // the variant is part of every key
}

TEST(ParamInfo, BindLeavesABoundRowAlone) {
    ParamTable table(kTable, 0);
    ParamInfo row = table.rows[7];
    // The range and default are set to values that binding would not produce, so any rebinding
    // would show. Even another variant must not change a row that has both pointers.
    row.minimum = 3;
    row.maximum = 4;
    row.currentDefault = 99;
    row.Bind(1);
    EXPECT_EQ(3, row.minimum);
    EXPECT_EQ(4, row.maximum);
    EXPECT_EQ(99, row.currentDefault);
    EXPECT_EQ(table.rows[7].accessor, row.accessor);

    row.converter = nullptr; // one pointer missing: both are taken again
    // The range goes back to that of the original row, so that this bind starts from the same
    // fields as the first and must find the same shared objects.
    row.minimum = 0;
    row.maximum = 127;
    row.Bind(0);
    EXPECT_EQ(table.rows[7].converter, row.converter);
    EXPECT_EQ(table.rows[7].accessor, row.accessor);
    EXPECT_EQ(0, row.minimum);
    EXPECT_EQ(127, row.maximum);
}

TEST(ParamInfo, RowsOfEqualFieldsShareAccessorAndConverter) {
    ParamTable table(kTable, 0);
    // The twins differ from row 7 in id, offset and default, but agree in type, kind, bits, range
    // and spec. Only the latter may decide which objects are shared.
    const ParamInfo twins[] = {
        Row(1, kParamPiecewise, kAccessorUBF8, 100, 0, 6, 0, 0, 127, kPan),
        Row(2, kParamPiecewise, kAccessorUBF8, 200, 0, 6, 5, 0, 127, kPan),
    };
    const ParamTableDesc desc = {twins, 2};
    ParamTable other(desc, 0);
    EXPECT_EQ(table.rows[7].accessor, other.rows[0].accessor);
    EXPECT_EQ(table.rows[7].accessor, other.rows[1].accessor);
    EXPECT_EQ(table.rows[7].converter, other.rows[1].converter);
}

TEST(ParamTableCache, OneTablePerDescriptorAndVariant) {
    ParamTable* a = ParamTableCache::Get(&kTable, 0);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(a, ParamTableCache::Get(&kTable, 0));
    ParamTable* b = ParamTableCache::Get(&kTable, 1);
    EXPECT_NE(a, b);
    EXPECT_EQ(b, ParamTableCache::Get(&kTable, 1));
    // Static, because the shared cache holds on to the address as a key; the address of a local
    // could later belong to another descriptor.
    static const ParamTableDesc kSameRows = {kRows, sizeof kRows / sizeof kRows[0]};
    EXPECT_NE(a, ParamTableCache::Get(&kSameRows, 0)); // keyed by the descriptor's address

    // A cache object of its own has its own tables, apart from those behind the static Get. The
    // second Find adds nothing, so the size stays 1.
    ParamTableCache own;
    ParamTable* c = own.Find(&kTable, 0);
    EXPECT_NE(a, c);
    EXPECT_EQ(c, own.Find(&kTable, 0));
    EXPECT_EQ(1u, own.Size());
}

} // namespace
