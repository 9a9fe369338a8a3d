// The tables of effect types 62 to 134 bound as a section binds them: every row gets
// an accessor and a converter, list rows range over their lists, number rows over
// their displays, and the default blocks read and show as the tables document,
// values outside a row's range included.

#include "EffectTableReaders.h"
#include "fxtables/EffectParamTables.h"
#include "fxtables/FxSharedLists2.h"
#include "model/IAccessor.h"
#include "model/IStringConverter.h"
#include "model/ParamTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using fx_test::IsListType;
using fx_test::IsParamType;

// Bound tables of every type, made once for the whole file.
class BoundTables {
public:
    BoundTables() {
        for (int type = 0; type < kEffectTypeCount; ++type)
            m_tables[type] = std::make_unique<ParamTable>(EffectParamTables[type], 0);
    }
    const ParamTable& operator[](int type) const { return *m_tables[type]; }

private:
    std::unique_ptr<ParamTable> m_tables[kEffectTypeCount];
};

const BoundTables& Tables() {
    static const BoundTables tables;
    return tables;
}

const ParamInfo& Row(int type, int id) {
    const ParamTable& t = Tables()[type];
    const std::int32_t index = t.FindIndex(id);
    EXPECT_GE(index, 0) << type << "/" << id;
    return t.Row(index < 0 ? 0 : std::size_t(index));
}

// The value a slot of the type reports right after it takes the type: the field for
// number rows, the list position for list rows.
int DefaultValue(int type, const ParamInfo& row) {
    return static_cast<const IAccessorI*>(row.accessor)
        ->GetIndex(EffectDefaultBlocks[type], row.offset);
}

// The long display text.
std::string Show(const ParamInfo& row, int value) {
    return std::string(row.converter->ToString(value).c_str());
}

TEST(EffectTables62To134Bound, EveryParameterRowBindsAndShowsItsDefault) {
    for (int type = 62; type < kEffectTypeCount; ++type) {
        const ParamTable& t = Tables()[type];
        for (std::size_t i = 0; i < t.Count(); ++i) {
            const ParamInfo& row = t.Row(i);
            if (!IsParamType(row.type))
                continue;
            SCOPED_TRACE(std::to_string(type) + "/" + std::to_string(row.id));
            ASSERT_NE(row.accessor, nullptr);
            ASSERT_NE(row.converter, nullptr);
            EXPECT_EQ(t.FindIndex(row.id), std::int32_t(i));
            const int value = DefaultValue(type, row);
            if (IsListType(row.type)) {
                EXPECT_EQ(row.minimum, 0);
                EXPECT_GE(value, 0);
                EXPECT_LE(value, row.maximum);
            }
            // Every default shows as some text, the out-of-range ones too.
            EXPECT_FALSE(Show(row, value).empty()) << value;
        }
    }
}

TEST(EffectTables62To134Bound, RangesFollowListsAndDisplays) {
    struct {
        int type, id, minimum, maximum;
    } cases[] = {
        {62, 3, 0, 37},   // Source, stored 0..0
        {64, 7, 0, 9},    // Base Note, stored 0..7
        {73, 4, 0, 37},   // LFO Reset Source, stored 0..31
        {74, 12, 0, 9},   // Step Base Note, stored 0..0
        {81, 13, 0, 100}, // Pan, stored from 1, shown from 0 ("L")
        {93, 5, 0, 2740}, // L Delay Time, stored to 2720
        {99, 2, 0, 1},    // Base Note of the short list
        {98, 2, 0, 20},   // Rhythm
        {115, 9, 0, 1},   // Routing, stored 0..0
        {134, 0, 0, 3},   // Type, stored 0..0
        {97, 8, 20, 139}, // Reverse Time
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.id));
        const ParamInfo& row = Row(c.type, c.id);
        EXPECT_EQ(row.minimum, c.minimum);
        EXPECT_EQ(row.maximum, c.maximum);
    }
}

TEST(EffectTables62To134Bound, DisplayTexts) {
    struct {
        int type, id, value;
        const char* text;
    } cases[] = {
        {62, 11, 100, "2.00"}, // LfoSpeedSpec segment ends
        {62, 11, 101, "2.05"},    {62, 11, 160, "5.00"},    {62, 11, 161, "5.10"},
        {62, 11, 180, "7.00"},    {62, 11, 230, "20.00"},   {64, 6, 3999, "MIDI"}, // TempoSpec
        {64, 6, 12000, "120.00"}, {64, 6, 30000, "300.00"}, {62, 14, 30, "30:70"}, // WetDrySpec
        {62, 14, 0, "Dry"},       {83, 8, -50, "-50:50"}, // BipolarWetDrySpec
        {83, 8, -100, "-Wet"},    {63, 10, 49, "Stop"},     {63, 10, 100, "1.00"},
        {84, 0, 25, "3.5:1"},     {84, 0, 131, "Inf:1"},    {84, 4, -39, "-Inf"},
        {86, 5, 30, "3.4k"},      {86, 3, 4, "100"},        {88, 5, 190, "8.00"}, // Sample Cycle
        {88, 7, 70, "+4.00"},     {81, 13, 0, "L"},         {81, 13, 100, "R"},
        {98, 0, 5499, "MIDI"},    {98, 0, 5500, "55.00"},   {99, 6, 2, "2"}, // C Delay Times
        {99, 3, 2, "x2"},                                                    // L Delay Times
        {105, 0, 30, "3.0"},      {109, 0, 66, "67"},       {113, 1, 110, "200"},
        {113, 1, 50, "50"},       {129, 10, -96, "-48.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.id) + " = " +
                     std::to_string(c.value));
        EXPECT_EQ(Show(Row(c.type, c.id), c.value), c.text);
    }
}

TEST(EffectTables62To134Bound, ListDefaultsAreListPositions) {
    struct {
        int type, id, position;
        const char* text;
    } cases[] = {
        {64, 7, 6, "\x1c  \x0d (1/4)"},
        {74, 12, 2, "\x1a  \x0d (1/16)"},
        {80, 0, 0, "Medium"}, // the block holds raw 0, which the list lacks
        {93, 0, 1, "Out"},
        {97, 0, 0, "Single"},
        {113, 0, 0, "Sharp"},
        {123, 3, 3, "ELDER"},
        {128, 13, 7, "OPAL DOUBLE CABINET"},
        {131, 1, 11, "JS-Y: #02"}, // source text, blank-padded
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.id));
        const ParamInfo& row = Row(c.type, c.id);
        const int position = DefaultValue(c.type, row);
        EXPECT_EQ(position, c.position);
        EXPECT_EQ(Show(row, position).rfind(c.text, 0), 0u) << Show(row, position);
    }
}

} // namespace
