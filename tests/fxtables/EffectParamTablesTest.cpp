// Consistency of the effect parameter tables: every table of the 135 types is
// checked against the row conventions, the storage kinds and its own default
// block, with no help from the model's accessors or converters (the readers of
// EffectTableReaders.h are small and independent on purpose); then the
// documented defaults and spot checks of types 0 to 61.

#include "fxtables/EffectParamTables.h"
#include "EffectTableReaders.h"
#include "fxtables/PackedEffectTables.h"
#include "fxtables/FxSharedLists.h"
#include "fxtables/FxSharedLists2.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace fx_test;

// Treats the parameter tables and default blocks as plain data, both indexed by effect type.
// Expected values come from kShapes, from these included defaults and from literals in the tests.
// The fx_test readers supply the other side: ParamRows and FindRow pick rows, ReadField takes a
// field out of a block, and ParseList splits a list's spec into values and texts. The tests share
// only constant data and can run in any order. The last one ties the packed tables to the source
// tables, which carries the findings of the other tests over to them.
const DocumentedDefault kDocumentedDefaults[] = {
#include "fxtables/EffectDocumentedDefaults.inc"
};

// Rows, page columns and title row type of every type.
struct TypeShape {
    // Counts the header frame and the title as well, so the empty type 0 has 2.
    int rows;
    // Expected in the minimum field of row 0, which holds the page's column count.
    int columns;
    int titleType;
};

// clang-format off
const TypeShape kShapes[kEffectTypeCount] = {
    {2, 4, 0}, {24, 3, 0}, {12, 2, 0}, {35, 4, 0}, {25, 3, 0}, {12, 2, 0}, {26, 3, 0}, // 0
    {46, 4, 0}, {21, 3, 0}, {26, 3, 0}, {35, 4, 0}, {38, 4, 0}, {47, 4, 0}, {22, 3, 0}, // 7
    {45, 4, 0}, {43, 4, 0}, {27, 3, 0}, {37, 4, 0}, {43, 4, 0}, {35, 4, 0}, {43, 4, 0}, // 14
    {11, 2, 0}, {11, 2, 0}, {29, 3, 0}, {34, 4, 0}, {12, 2, 0}, {26, 3, 0}, {26, 3, 0}, // 21
    {22, 3, 0}, {39, 4, 0}, {11, 2, 0}, {16, 3, 0}, {16, 3, 0}, {15, 3, 0}, {42, 4, 0}, // 28
    {30, 3, 0}, {45, 4, 0}, {35, 4, 0}, {16, 3, 0}, {31, 3, 0}, {35, 4, 0}, {47, 4, 0}, // 35
    {39, 4, 0}, {43, 4, 0}, {59, 4, 2}, {53, 4, 0}, {47, 4, 0}, {30, 3, 0}, {48, 4, 0}, // 42
    {49, 4, 2}, {46, 4, 0}, {51, 4, 0}, {43, 4, 0}, {31, 3, 0}, {33, 3, 0}, {40, 4, 0}, // 49
    {40, 4, 2}, {54, 4, 0}, {38, 4, 0}, {29, 3, 0}, {33, 3, 0}, {21, 3, 0}, {32, 4, 0}, // 56
    {38, 4, 0}, {36, 4, 0}, {16, 3, 0}, {19, 3, 0}, {35, 4, 0}, {42, 4, 0}, {45, 4, 0}, // 63
    {21, 3, 0}, {12, 2, 0}, {34, 4, 0}, {18, 3, 0}, {41, 4, 0}, {30, 3, 0}, {43, 4, 0}, // 70
    {40, 4, 0}, {41, 4, 0}, {24, 3, 0}, {33, 3, 0}, {35, 4, 0}, {53, 4, 2}, {47, 4, 0}, // 77
    {46, 4, 0}, {38, 4, 0}, {51, 4, 2}, {47, 4, 0}, {31, 4, 0}, {40, 4, 0}, {36, 4, 0}, // 84
    {37, 4, 0}, {50, 4, 0}, {26, 3, 0}, {42, 4, 0}, {52, 4, 0}, {17, 2, 0}, {23, 3, 0}, // 91
    {32, 4, 0}, {47, 4, 0}, {41, 4, 0}, {46, 4, 0}, {51, 4, 0}, {45, 4, 0}, {52, 4, 0}, // 98
    {28, 3, 0}, {28, 3, 0}, {33, 3, 0}, {33, 3, 0}, {13, 2, 0}, {13, 2, 0}, {13, 2, 0}, // 105
    {13, 2, 0}, {28, 3, 0}, {55, 4, 2}, {44, 4, 0}, {41, 4, 0}, {38, 4, 0}, {50, 4, 2}, // 112
    {46, 4, 0}, {43, 4, 0}, {25, 3, 0}, {44, 4, 0}, {48, 4, 2}, {22, 4, 0}, {21, 4, 0}, // 119
    {21, 4, 0}, {21, 4, 0}, {33, 4, 0}, {22, 3, 0}, {35, 4, 1}, {47, 4, 0}, {54, 4, 0}, // 126
    {35, 3, 0}, {28, 3, 0}, // 133
};
// clang-format on

TEST(EffectParamTables, EveryTypeHasAHeaderFrameAndItsNameAsTitle) {
    for (int type = 0; type < kEffectTypeCount; ++type) {
        SCOPED_TRACE(type);
        const ParamTableDesc& t = EffectParamTables[type];
        ASSERT_NE(t.rows, nullptr);
        // Rows 0 and 1 are read below without a further check.
        ASSERT_GE(t.count, 2u);
        const ParamInfo& frame = t.rows[0];
        EXPECT_EQ(frame.type, kParamFrame);
        EXPECT_EQ(frame.id, -1);
        EXPECT_STREQ(frame.label, "");
        // In the header frame this field is the number of page columns, 2 to 4.
        EXPECT_GE(frame.minimum, 2);
        EXPECT_LE(frame.minimum, 4);
        EXPECT_EQ(frame.maximum, 1);
        EXPECT_EQ(frame.flags, 0u);
        const ParamInfo& title = t.rows[1];
        EXPECT_EQ(title.id, -1);
        // Compares two tables with each other, so a shift common to both would pass here; the
        // literal names after the loop pin the positions.
        EXPECT_STREQ(title.label, EffectTypeNames[type]);
        ASSERT_NE(EffectDefaultBlocks[type], nullptr);
    }
    EXPECT_STREQ(EffectTypeNames[0], "No Effect");
    EXPECT_STREQ(EffectTypeNames[61], "Amp Simulation - Tremolo");
    EXPECT_STREQ(EffectTypeNames[62], "Organ Vibrato/Chorus");
    EXPECT_STREQ(EffectTypeNames[134], "Early Reflections");
    // Some types share a name, so a name alone does not identify a type.
    EXPECT_STREQ(EffectTypeNames[69], EffectTypeNames[132]);
    EXPECT_STREQ(EffectTypeNames[113], EffectTypeNames[134]);
}

// Type 0 is the exception to several rules: it has no parameter rows and its default block is zero
// throughout. Loops elsewhere therefore skip it or start at 1.
TEST(EffectParamTables, TypeZeroIsAnEmptyPage) {
    const ParamTableDesc& t = EffectParamTables[0];
    ASSERT_EQ(t.count, 2u);
    EXPECT_EQ(t.rows[0].minimum, 4);
    EXPECT_EQ(t.rows[1].type, kParamNone);
    EXPECT_STREQ(t.rows[1].label, "No Effect");
    for (int i = 0; i < kEffectBlockSize; ++i)
        EXPECT_EQ(EffectDefaultBlocks[0][i], 0) << i;
}

TEST(EffectParamTables, EveryTypeHasItsOwnRowsAndDefaults) {
    std::uint64_t rows = 0;
    for (int type = 0; type < kEffectTypeCount; ++type) {
        SCOPED_TRACE(type);
        rows += EffectParamTables[type].count;
        if (type == 0)
            continue;
        // Room for the wet/dry balance, its source and its amount, which close each of these
        // tables.
        EXPECT_GE(ParamRows(type).size(), 3u);
        bool blockSet = false;
        for (int i = 0; i < kEffectBlockSize; ++i)
            blockSet = blockSet || EffectDefaultBlocks[type][i] != 0;
        EXPECT_TRUE(blockSet);
    }
    // Total over the 135 types. Adding or removing a row changes this number as well as the type's
    // entry in kShapes.
    EXPECT_EQ(rows, 4580u);
    // Tables and blocks are distinct objects per type, though some blocks are equal.
    std::set<const ParamInfo*> tables;
    for (int type = 0; type < kEffectTypeCount; ++type)
        tables.insert(EffectParamTables[type].rows);
    // Two types pointing at the same row array would make the set smaller.
    EXPECT_EQ(tables.size(), std::size_t(kEffectTypeCount));
}

TEST(EffectParamTables, RowCountsColumnsAndTitles) {
    int twoColumns = 0, threeColumns = 0, fourColumns = 0;
    for (int type = 0; type < kEffectTypeCount; ++type) {
        SCOPED_TRACE(type);
        const TypeShape& shape = kShapes[type];
        const ParamTableDesc& t = EffectParamTables[type];
        EXPECT_EQ(t.count, std::uint64_t(shape.rows));
        EXPECT_EQ(t.rows[0].minimum, shape.columns);
        EXPECT_EQ(t.rows[1].type, shape.titleType);
        // A short name is a plain heading; a long one is a title row of its own.
        if (shape.titleType == kParamNone) {
            // Together with the limit of 33 below, a name of exactly 32 characters fits neither
            // kind of title row.
            EXPECT_LE(std::strlen(t.rows[1].label), 31u);
        }
        if (shape.titleType == kParamTitle) {
            EXPECT_GE(std::strlen(t.rows[1].label), 33u);
        }
        // Each comparison adds 0 or 1, so a type raises at most one of the three counters.
        twoColumns += shape.columns == 2;
        threeColumns += shape.columns == 3;
        fourColumns += shape.columns == 4;
    }
    // The three counts add up to 12 + 41 + 82 = 135, which leaves no type with another number of
    // columns.
    EXPECT_EQ(twoColumns, 12);
    EXPECT_EQ(threeColumns, 41);
    EXPECT_EQ(fourColumns, 82);
}

TEST(EffectParamTables, LayoutRowsAreWellFormed) {
    // A frame keeps its style in flags; the other layout rows must have 0 there.
    const std::set<std::uint32_t> frameStyles = {2, 3, 4, 5, 7};
    for (int type = 1; type < kEffectTypeCount; ++type) {
        SCOPED_TRACE(type);
        const ParamTableDesc& t = EffectParamTables[type];
        const int columns = t.rows[0].minimum;
        // Zero-based index of the column being filled; each break moves it on by one.
        int column = 0;
        // Rows 0 and 1, the header frame and the title, have their own test.
        for (std::uint64_t i = 2; i < t.count; ++i) {
            const ParamInfo& r = t.rows[i];
            SCOPED_TRACE(i);
            // The three texts are read as C strings further on, so a null must end the test here.
            ASSERT_NE(r.label, nullptr);
            ASSERT_NE(r.unit, nullptr);
            ASSERT_NE(r.spec, nullptr);
            // These pointers must be empty in parameter rows too, which is why they are checked
            // before the branch on the row type.
            EXPECT_EQ(r.accessor, nullptr);
            EXPECT_EQ(r.converter, nullptr);
            EXPECT_EQ(r.buffer, nullptr);
            // Parameter rows are checked for storage and range in a test of their own; what
            // follows holds for layout rows.
            if (IsParamType(r.type))
                continue;
            // Layout rows use -1, outside the range of parameter ids, so a search by id cannot hit
            // them.
            EXPECT_EQ(r.id, -1);
            EXPECT_EQ(r.kind, 0);
            EXPECT_EQ(r.offset, 0u);
            EXPECT_STREQ(r.unit, "");
            EXPECT_STREQ(r.spec, "");
            switch (r.type) {
            case kParamFrame:
                EXPECT_STREQ(r.label, "");
                EXPECT_GE(r.minimum, 1);
                // minimum is the frame's width in columns, counted from the current one: in column
                // 2 of a 4-column page a frame may be at most 2 wide.
                EXPECT_LE(column + r.minimum, columns);
                EXPECT_GE(r.maximum, 1);
                EXPECT_LE(r.maximum, 10);
                EXPECT_TRUE(frameStyles.count(r.flags)) << r.flags;
                break;
            case kParamCaption:
                EXPECT_STRNE(r.label, "");
                EXPECT_EQ(r.flags, 0u);
                break;
            case kParamNone:
                EXPECT_EQ(r.flags, 0u);
                EXPECT_EQ(r.minimum, 0);
                EXPECT_EQ(r.maximum, 0);
                // Breaks, spacers and chain headings share the type kParamNone and are told apart
                // by IsColumnBreak and IsSpacer.
                if (IsColumnBreak(r)) {
                    ++column;
                    // A break never opens a column beyond the page, except as the
                    // table's last row (types 94, 96 and 103 end with one).
                    if (i + 1 < t.count) {
                        EXPECT_LT(column, columns);
                    }
                } else if (!IsSpacer(r)) {
                    EXPECT_EQ(r.label[0], '[') << r.label; // a chain's heading
                }
                break;
            default:
                ADD_FAILURE() << "row type " << r.type;
            }
        }
        // Every column after the first is opened by a break.
        EXPECT_GE(column + 1, columns);
    }
}

TEST(EffectParamTables, ParameterRowsFitTheirStorageAndDoNotOverlap) {
    const std::set<std::string> units = {"",   "%",   "1/2tone", "Hz", "bit", "cent",
                                         "dB", "deg", "ms",      "s",  "sec"};
    for (int type = 1; type < kEffectTypeCount; ++type) {
        SCOPED_TRACE(type);
        std::set<int> ids;
        // One entry per bit of the block: -1 is free, -2 is reserved, and any other value is the
        // id of the row that claimed it.
        std::vector<int> owner(8 * kEffectBlockSize, -1);
        owner[0] = -2; // bit 0 of the block belongs to no row
        const std::vector<const ParamInfo*> params = ParamRows(type);
        int lastByte = 0;
        for (const ParamInfo* r : params) {
            SCOPED_TRACE(r->id);
            EXPECT_GE(r->id, 0);
            EXPECT_LT(r->id, 256);
            // insert reports false in second when the id is already in the set.
            EXPECT_TRUE(ids.insert(r->id).second) << "duplicate id";
            EXPECT_EQ(r->flags, 0u);
            EXPECT_TRUE(units.count(r->unit)) << r->unit;
            const int bytes = BytesOfKind(r->kind);
            // A kind without a known size would make the storage checks below meaningless, so the
            // test stops.
            ASSERT_GT(bytes, 0) << "kind " << r->kind;
            // The whole storage unit must lie in the block, not just the bits in use.
            EXPECT_LE(r->offset + bytes, std::uint32_t(kEffectBlockSize));
            // The field must begin in the very byte that offset names; only msb may reach into
            // later bytes.
            EXPECT_LE(r->lsb, 7);
            EXPECT_LE(r->lsb, r->msb);
            EXPECT_LT(r->msb, 8 * bytes);
            EXPECT_LE(r->minimum, r->maximum);
            // Marks each bit of the field: offset 6 with lsb 0 and msb 6 covers bits 48 to 54. A
            // bit already taken, or the reserved bit 0, shows up as an owner other than -1.
            for (int bit = 8 * int(r->offset) + r->lsb; bit <= 8 * int(r->offset) + r->msb; ++bit) {
                EXPECT_EQ(owner[bit], -1) << "bit " << bit << " also in row " << owner[bit];
                owner[bit] = r->id;
                lastByte = std::max(lastByte, bit / 8);
            }
        }
        // The reserved bit must be clear in the default block as well.
        EXPECT_EQ(EffectDefaultBlocks[type][0] & 1, 0);
        // The chains with a multitap delay and the double-size types keep their
        // fields in the first 20 to 23 bytes.
        if (type >= 114) {
            // The limit is the index of the last byte used: 22 for types 114 to 120, 21 for 121 to
            // 128 and 19 from 129 on.
            EXPECT_LE(lastByte, type >= 129 ? 19 : type >= 121 ? 21 : 22);
        }

        // The last three parameter rows are the wet/dry balance and its modulation.
        ASSERT_GE(params.size(), 3u);
        const std::size_t n = params.size();
        const ParamInfo& wetDry = *params[n - 3];
        EXPECT_NE(std::string(wetDry.label).find("Wet/Dry"), std::string::npos);
        EXPECT_EQ(wetDry.offset, 0u);
        // The balance starts right after the reserved bit 0.
        EXPECT_EQ(wetDry.lsb, 1);
        EXPECT_NE(std::string(params[n - 2]->label).find("Source"), std::string::npos);
        // Compares pointers, not text: each source row must refer to the one shared list. A copy
        // with the same words would fail.
        EXPECT_EQ(params[n - 2]->spec, ModulationSourceList);
        EXPECT_NE(std::string(params[n - 1]->label).find("Amount"), std::string::npos);
        EXPECT_EQ(params[n - 1]->minimum, -100);
        EXPECT_EQ(params[n - 1]->maximum, 100);
        // Earlier types may word these labels differently, so only the word searches above apply
        // to them.
        if (type < 62)
            continue;
        // From type 62 on the balance has one of two codings and the modulation
        // rows their plain labels.
        if (wetDry.kind == 2) {
            // Bits 1 to 7 give seven bits, enough for 0 to 100.
            EXPECT_EQ(wetDry.msb, 7);
            EXPECT_EQ(wetDry.spec, WetDrySpec);
        } else {
            EXPECT_EQ(wetDry.kind, 26);
            // The two-sided balance needs an eighth bit: seven signed bits reach only from -64 to
            // 63, eight from -128 to 127.
            EXPECT_EQ(wetDry.msb, 8);
            EXPECT_EQ(wetDry.spec, BipolarWetDrySpec);
        }
        EXPECT_STREQ(params[n - 2]->label, "Source");
        EXPECT_EQ(params[n - 2]->type, kParamPopup);
        EXPECT_STREQ(params[n - 1]->label, "Amount");
    }
}

// A list entry can be selected only if its stored value fits the row's bit field, so each entry is
// held against the bounds that FieldBounds gives for that row.
TEST(EffectParamTables, ListValuesFitTheirFields) {
    for (int type = 1; type < kEffectTypeCount; ++type) {
        for (const ParamInfo* r : ParamRows(type)) {
            if (!IsListType(r->type))
                continue;
            SCOPED_TRACE(Trace(type, r->id));
            const std::vector<ListEntry> list = ParseList(r->spec);
            ASSERT_GE(list.size(), 2u);
            int lo = 0, hi = 0;
            FieldBounds(*r, lo, hi);
            for (const ListEntry& e : list) {
                // Tests the stored value, which may differ from the entry's position in the list.
                EXPECT_GE(e.value, lo);
                EXPECT_LE(e.value, hi);
                EXPECT_FALSE(e.text.empty());
            }
            // Types 1 to 61 range over their list's positions.
            if (type < 62) {
                EXPECT_EQ(r->minimum, 0);
                // The range counts positions from 0: maximum 3 goes with four entries, even where
                // the stored values start at -1, as in type 6, id 10.
                EXPECT_EQ(int(list.size()), r->maximum + 1);
            }
        }
    }
}

TEST(EffectParamTables, DefaultBlocksHoldTheDocumentedDefaults) {
    // A set, so a default documented twice does not make up for one left out.
    std::set<std::pair<int, int>> seen;
    for (const DocumentedDefault& d : kDocumentedDefaults) {
        SCOPED_TRACE(std::to_string(d.type) + "/" + std::to_string(d.id));
        const ParamInfo* row = FindRow(d.type, d.id);
        ASSERT_NE(row, nullptr);
        seen.insert({d.type, d.id});
        const int field = ReadField(EffectDefaultBlocks[d.type], *row);
        if (IsListType(row->type)) {
            // For list rows the documented number is a position, not the stored value. In type 6,
            // id 10 the list starts at -1, so a stored 0 is position 1.
            const std::vector<ListEntry> list = ParseList(row->spec);
            EXPECT_EQ(ListPosition(list, field), d.value);
            bool inList = false;
            for (const ListEntry& e : list)
                inList = inList || e.value == field;
            // Checked separately, so the result does not depend on what ListPosition gives for a
            // value the list lacks.
            EXPECT_TRUE(inList) << "field value " << field;
        } else {
            // Other rows are documented by the stored number itself, which must also lie in the
            // row's range.
            EXPECT_EQ(field, d.value);
            EXPECT_GE(field, row->minimum);
            EXPECT_LE(field, row->maximum);
        }
    }
    // The documented defaults name every parameter row of types 1 to 61.
    std::size_t params = 0;
    for (int type = 1; type <= 61; ++type)
        for (std::uint64_t i = 0; i < EffectParamTables[type].count; ++i)
            params += IsParamType(EffectParamTables[type].rows[i].type) ? 1 : 0;
    // Each documented pair was found as a row, so equal counts mean that no parameter row was left
    // out.
    EXPECT_EQ(seen.size(), params);
    EXPECT_EQ(params, 952u);
}

// The worked decode of type 1, whose block begins c8 00 00 99 4c 06 00 23 00 80 16 a0.
TEST(EffectParamTables, StereoCompressorDecode) {
    // The balance shows the principle: it starts at bit 1 of byte 0, and 0xc8 is 200, which
    // shifted right by one gives 100.
    const std::uint8_t* block = EffectDefaultBlocks[1];
    const std::uint8_t head[12] = {0xc8, 0x00, 0x00, 0x99, 0x4c, 0x06,
                                   0x00, 0x23, 0x00, 0x80, 0x16, 0xa0};
    EXPECT_EQ(std::memcmp(block, head, sizeof head), 0);
    // Past the twelve leading bytes the block must be zero, so a stray default in the tail would
    // show.
    for (int i = 12; i < kEffectBlockSize; ++i)
        EXPECT_EQ(block[i], 0) << i;
    struct {
        int id;
        const char* label;
        int value;
    } cases[] = {{9, "Wet/Dry", 100},
                 {1, "Sensitivity", 50},
                 {2, "Attack", 50},
                 {3, "EQ Trim", 100},
                 {6, "Output Level", 35}};
    for (const auto& c : cases) {
        const ParamInfo* row = FindRow(1, c.id);
        ASSERT_NE(row, nullptr) << c.id;
        EXPECT_STREQ(row->label, c.label);
        EXPECT_EQ(ReadField(block, *row), c.value) << c.label;
    }
    // This row is checked for its storage kind and display text rather than for a value.
    const ParamInfo* gain = FindRow(1, 4);
    ASSERT_NE(gain, nullptr);
    EXPECT_STREQ(gain->label, "Pre LEQ Gain");
    EXPECT_STREQ(gain->unit, "dB");
    EXPECT_EQ(gain->kind, 26);
    EXPECT_EQ(gain->type, kParamPiecewise);
    EXPECT_STREQ(gain->spec, "-30~30\t-15~15\t%+.1f,v");
}

// Rows whose storage or lists are unusual, taken from the tables as documented.
TEST(EffectParamTables, SpotChecks) {
    struct Case {
        // type is the effect and type_ below is the row's own type.
        int type, id;
        const char* label;
        int kind, offset, lsb, msb, type_, minimum, maximum, rowDefault;
    } cases[] = {
        {3, 2, "Threshold", 26, 6, 0, 6, kParamNumber, -40, 0, -40},
        {5, 3, "Threshold", 28, 3, 5, 14, kParamPiecewise, -300, 0, -300},
        {5, 4, "Out Ceiling", 28, 4, 7, 16, kParamPiecewise, -300, 0, -300},
        {6, 10, "Envelope Source", 26, 3, 5, 7, kParamSelector, 0, 3, -1},
        {6, 14, "PEQ Cutoff", 27, 9, 6, 15, kParamPiecewise, 0, 599, 0},
        {29, 7, "BPM", 27, 9, 4, 18, kParamPiecewise, 3999, 30000, 3999},
        {29, 17, "Wet/Dry", 26, 0, 1, 8, kParamPiecewise, -100, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.id));
        const ParamInfo* r = FindRow(c.type, c.id);
        ASSERT_NE(r, nullptr);
        EXPECT_STREQ(r->label, c.label);
        EXPECT_EQ(r->kind, c.kind);
        EXPECT_EQ(int(r->offset), c.offset);
        EXPECT_EQ(r->lsb, c.lsb);
        EXPECT_EQ(r->msb, c.msb);
        EXPECT_EQ(r->type, c.type_);
        EXPECT_EQ(r->minimum, c.minimum);
        EXPECT_EQ(r->maximum, c.maximum);
        // The row's own default is separate from the block's: type 6, id 10 has -1 here while its
        // block holds 0.
        EXPECT_EQ(r->defaultValue, c.rowDefault);
    }
    // Type 6 "Envelope Select" lists the values 1 to 3: the block holds 1, position 0.
    const ParamInfo* select = FindRow(6, 0);
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(ReadField(EffectDefaultBlocks[6], *select), 1);
    // Type 6 "Envelope Source" starts at -1 ("D-mod"): the block holds 0, position 1.
    const ParamInfo* source = FindRow(6, 10);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(ReadField(EffectDefaultBlocks[6], *source), 0);
    // The entries start at -1, so the value 0 comes second.
    EXPECT_EQ(ListPosition(ParseList(source->spec), 0), 1);
    // Type 6 has no parameter 6, type 9 none of 6 to 10.
    EXPECT_EQ(FindRow(6, 6), nullptr);
    // Ids may have gaps, so code must look a row up by id and not take the id as an index.
    for (int id = 6; id <= 10; ++id)
        EXPECT_EQ(FindRow(9, id), nullptr) << id;
    // These four checks compare pointers: the rows must use the shared lists and specs themselves,
    // not copies.
    EXPECT_EQ(FindRow(29, 8)->spec, BaseNoteList);
    EXPECT_EQ(FindRow(29, 3)->spec, LfoFrequencySpec);
    EXPECT_EQ(FindRow(29, 5)->spec, LfoFrequencyAmountSpec);
    EXPECT_EQ(FindRow(29, 17)->spec, BipolarWetDrySpec);
    // A spec with '|' in a list.
    const ParamInfo* cab = FindRow(21, 4);
    ASSERT_NE(cab, nullptr);
    const std::vector<ListEntry> cabinets = ParseList(cab->spec);
    ASSERT_EQ(cabinets.size(), 10u);
    EXPECT_EQ(cabinets[6].text, "ZEB BRASK - 4x12");
    // Type 57 labels its phaser's own wet/dry rows.
    bool phaserWetDry = false;
    // Compares labels over all rows, since the id of the prefixed row does not matter here.
    for (std::uint64_t i = 0; i < EffectParamTables[57].count; ++i)
        phaserWetDry =
            phaserWetDry || std::strcmp(EffectParamTables[57].rows[i].label, "[Phs]Wet/Dry") == 0;
    EXPECT_TRUE(phaserWetDry);
}

TEST(EffectParamTables, TypesThirtyOneAndThirtyTwoDifferOnlyInName) {
    const ParamTableDesc& a = EffectParamTables[31];
    const ParamTableDesc& b = EffectParamTables[32];
    ASSERT_EQ(a.count, b.count);
    EXPECT_STREQ(a.rows[1].label, "Orange Phaser");
    EXPECT_STREQ(b.rows[1].label, "Black Phaser");
    // Starts after the title row, where the two names differ.
    for (std::uint64_t i = 2; i < a.count; ++i) {
        EXPECT_STREQ(a.rows[i].label, b.rows[i].label);
        EXPECT_EQ(a.rows[i].offset, b.rows[i].offset);
        EXPECT_EQ(a.rows[i].msb, b.rows[i].msb);
    }
    // The default blocks must match byte for byte, though each type has rows of its own.
    EXPECT_EQ(std::memcmp(EffectDefaultBlocks[31], EffectDefaultBlocks[32], kEffectBlockSize), 0);
}

// Guards the pair against drifting apart: a change to a row's label, position or spec in one table
// must be made in the other.
TEST(EffectParamTables, TypesTwentySixAndTwentySevenDifferOnlyInName) {
    const ParamTableDesc& a = EffectParamTables[26];
    const ParamTableDesc& b = EffectParamTables[27];
    ASSERT_EQ(a.count, b.count);
    for (std::uint64_t i = 2; i < a.count; ++i) {
        EXPECT_STREQ(a.rows[i].label, b.rows[i].label);
        EXPECT_EQ(a.rows[i].id, b.rows[i].id);
        EXPECT_EQ(a.rows[i].offset, b.rows[i].offset);
        EXPECT_EQ(a.rows[i].lsb, b.rows[i].lsb);
        EXPECT_EQ(a.rows[i].msb, b.rows[i].msb);
        // Compares the text, as each table may hold its own copy of the spec.
        EXPECT_STREQ(a.rows[i].spec, b.rows[i].spec);
    }
    EXPECT_EQ(std::memcmp(EffectDefaultBlocks[26], EffectDefaultBlocks[27], kEffectBlockSize), 0);
}

TEST(EffectParamTables, ListsWithExplicitValuesAndWideFrames) {
    // Type 36's "Pitch" rows list the values 81..107; the block holds 84 and 91.
    for (int id : {6, 7}) {
        const ParamInfo* pitch = FindRow(36, id);
        ASSERT_NE(pitch, nullptr);
        const std::vector<ListEntry> notes = ParseList(pitch->spec);
        // 81 to 107 inclusive makes 27 entries.
        ASSERT_EQ(notes.size(), 27u);
        EXPECT_EQ(notes.front().value, 81);
        EXPECT_EQ(notes.back().value, 107);
    }
    // Reads the stored notes themselves; as positions in the list they would be 84 - 81 = 3 and 91
    // - 81 = 10.
    EXPECT_EQ(ReadField(EffectDefaultBlocks[36], *FindRow(36, 6)), 84);
    EXPECT_EQ(ReadField(EffectDefaultBlocks[36], *FindRow(36, 7)), 91);
    // Type 34's two-sided "Wet/Dry" default -50 is 0xce in bits 1-8: the block
    // begins 9c 01.
    EXPECT_EQ(EffectDefaultBlocks[34][0], 0x9c);
    EXPECT_EQ(EffectDefaultBlocks[34][1], 0x01);
    // The two bytes form 0x019c, or 412. Dropping bit 0 leaves 206, which is 0xce, and as a signed
    // eight-bit number that is 206 - 256 = -50.
    EXPECT_EQ(ReadField(EffectDefaultBlocks[34], *FindRow(34, 18)), -50);
    // Type 8's "Type" list has no values: positions are the values 0..11.
    const std::vector<ListEntry> types = ParseList(FindRow(8, 0)->spec);
    ASSERT_EQ(types.size(), 12u);
    EXPECT_EQ(types[0].text, "1:Wide 1");
    // Without explicit values, the twelfth entry gets its position, 11, as its value.
    EXPECT_EQ(types[11].value, 11);
    // Type 10 opens with two frames three columns wide, one row position each.
    const ParamInfo* rows = EffectParamTables[10].rows;
    // Fixed indexes are used because the order is what is tested: each frame must come directly
    // before the parameter it surrounds.
    EXPECT_EQ(rows[2].type, kParamFrame);
    EXPECT_EQ(rows[2].minimum, 3);
    EXPECT_EQ(rows[2].maximum, 1);
    EXPECT_EQ(rows[3].id, 3);
    EXPECT_EQ(rows[4].type, kParamFrame);
    EXPECT_EQ(rows[4].minimum, 3);
    EXPECT_EQ(rows[5].id, 4);
    // Type 15 "Drive Sw" lists "On" before "Off".
    const ParamInfo* row = nullptr;
    // Searched by label; the loop does not stop at a match, so the last row with this label is the
    // one kept.
    for (std::uint64_t i = 0; i < EffectParamTables[15].count; ++i)
        if (std::strcmp(EffectParamTables[15].rows[i].label, "Drive Sw") == 0)
            row = &EffectParamTables[15].rows[i];
    ASSERT_NE(row, nullptr);
    // The first entry need not be the off state, so a position of 0 must not be read as off.
    EXPECT_EQ(ParseList(row->spec)[0].text, "On");
}

TEST(EffectSharedLists, ListsHaveTheirEntries) {
    const std::vector<ListEntry> sources = ParseList(ModulationSourceList);
    ASSERT_EQ(sources.size(), 38u);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        // The modulation source's stored value equals its place in the list, so inserting an entry
        // in the middle would change the meaning of stored settings.
        EXPECT_EQ(sources[i].value, int(i));
        // The texts are padded to one common width.
        EXPECT_EQ(sources[i].text.size(), 23u) << i;
    }
    // Compares only the start of the text because padding follows the name.
    EXPECT_EQ(sources[0].text.substr(0, 4), "Off ");
    EXPECT_EQ(sources[37].text.substr(0, 6), "Tempo ");
    EXPECT_EQ(sources[16].text.substr(0, 16), "Value Slider:#18");

    const std::vector<ListEntry> notes = ParseList(BaseNoteList);
    ASSERT_EQ(notes.size(), 10u);
    for (std::size_t i = 0; i < notes.size(); ++i)
        EXPECT_EQ(notes[i].value, int(i));
    // The glyph bytes stand alone: "\x1a" followed by the digit 3, not one byte 0x1a3.
    EXPECT_EQ(notes[1].text, std::string("\x1a") + "3\x0d (1/24)");
    EXPECT_EQ(notes[0].text, std::string("\x19  \x0d (1/32)"));
    EXPECT_EQ(notes[9].text, std::string("\x1e  \x0d (1/1)"));

    // Counts lines as newlines plus one, so a spec ending in a newline would count one line too
    // many.
    auto lines = [](const char* spec) {
        int n = 1;
        for (const char* p = spec; *p; ++p)
            n += *p == '\n' ? 1 : 0;
        return n;
    };
    EXPECT_EQ(lines(LfoFrequencySpec), 4);
    EXPECT_EQ(lines(LfoFrequencyAmountSpec), 7);
    EXPECT_EQ(lines(BipolarWetDrySpec), 5);
    EXPECT_EQ(lines(LowCutFrequencySpec), 48);
    EXPECT_EQ(lines(HighCutFrequencySpec), 39);
    // The spacer and the column break differ by label: empty for the one, a single newline for the
    // other.
    EXPECT_STREQ(SpacerRow.label, "");
    EXPECT_STREQ(ColumnBreakRow.label, "\n");
}

// The tables the model reads are built from the packed data: row for row and
// text for text the source tables, and the same default blocks.
TEST(PackedEffectTables, EqualTheSourceTablesRowForRow) {
    // Two nulls are equal and a null never equals a text; strcmp is reached only with two real
    // strings.
    auto sameText = [](const char* a, const char* b) {
        return a == nullptr ? b == nullptr : b != nullptr && std::strcmp(a, b) == 0;
    };
    for (int type = 0; type < kEffectTypeCount; ++type) {
        SCOPED_TRACE(type);
        const ParamTableDesc& source = EffectParamTables[type];
        const ParamTableDesc* packed = EffectParamTable(type);
        ASSERT_NE(packed, nullptr);
        // A second call must return the same pointer, so a caller may compare or keep it instead
        // of getting a new table each time.
        EXPECT_EQ(EffectParamTable(type), packed); // one table per type
        // The loop runs over the source count and indexes the packed rows with it, so differing
        // counts must stop the test first.
        ASSERT_EQ(packed->count, source.count);
        for (std::uint64_t i = 0; i < source.count; ++i) {
            SCOPED_TRACE(i);
            const ParamInfo& a = source.rows[i];
            const ParamInfo& b = packed->rows[i];
            // The packed table may hold its strings elsewhere, so texts are compared by content
            // and not by address.
            EXPECT_TRUE(sameText(a.label, b.label));
            EXPECT_TRUE(sameText(a.unit, b.unit));
            EXPECT_TRUE(sameText(a.spec, b.spec));
            EXPECT_EQ(a.id, b.id);
            EXPECT_EQ(a.type, b.type);
            EXPECT_EQ(a.kind, b.kind);
            EXPECT_EQ(a.offset, b.offset);
            EXPECT_EQ(a.lsb, b.lsb);
            EXPECT_EQ(a.msb, b.msb);
            EXPECT_EQ(a.defaultValue, b.defaultValue);
            EXPECT_EQ(a.minimum, b.minimum);
            EXPECT_EQ(a.maximum, b.maximum);
            EXPECT_EQ(a.currentDefault, b.currentDefault);
            EXPECT_EQ(a.flags, b.flags);
            // Tested against null directly, so the result does not hang on the source row.
            EXPECT_EQ(b.accessor, nullptr);
            EXPECT_EQ(b.converter, nullptr);
            EXPECT_EQ(b.buffer, nullptr);
        }
        ASSERT_NE(EffectDefaultBlock(type), nullptr);
        // Compares the full block size, including bytes that no parameter row uses.
        EXPECT_EQ(std::memcmp(EffectDefaultBlock(type), EffectDefaultBlocks[type], kEffectBlockSize), 0);
    }
    // The nearest invalid types on either side, -1 and 135, must give null instead of reading
    // outside the tables.
    for (int type : {-1, kEffectTypeCount}) {
        EXPECT_EQ(EffectParamTable(type), nullptr);
        EXPECT_EQ(EffectDefaultBlock(type), nullptr);
    }
}

} // namespace
