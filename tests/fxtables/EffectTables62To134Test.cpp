// Consistency of the effect tables of types 62 to 134, and of the whole index now
// that every type is in: row conventions, storage, the default blocks against the
// documented defaults, and the rows whose packing or meaning is unusual. The field
// reader, writer and list reader here are small and independent of the model on
// purpose.

#include "fxtables/EffectParamTables.h"
#include "fxtables/FxSharedLists.h"
#include "fxtables/FxSharedLists2.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

struct DocumentedDefault {
    int type;
    int id;
    int value; // the field value; for list rows the raw value
};

const DocumentedDefault kDocumentedDefaults[] = {
#include "fxtables/EffectDocumentedDefaults62.inc"
};

constexpr int kFirst = 62;

// Rows, page columns and title row type of types 62 to 134.
struct TypeShape {
    int rows;
    int columns;
    int titleType;
};

// clang-format off
const TypeShape kShapes[kEffectTypeCount - kFirst] = {
    {32, 4, 0}, {38, 4, 0}, {36, 4, 0}, {16, 3, 0}, {19, 3, 0}, {35, 4, 0}, {42, 4, 0}, // 62
    {45, 4, 0}, {21, 3, 0}, {12, 2, 0}, {34, 4, 0}, {18, 3, 0}, {41, 4, 0}, {30, 3, 0}, // 69
    {43, 4, 0}, {40, 4, 0}, {41, 4, 0}, {24, 3, 0}, {33, 3, 0}, {35, 4, 0}, {53, 4, 2}, // 76
    {47, 4, 0}, {46, 4, 0}, {38, 4, 0}, {51, 4, 2}, {47, 4, 0}, {31, 4, 0}, {40, 4, 0}, // 83
    {36, 4, 0}, {37, 4, 0}, {50, 4, 0}, {26, 3, 0}, {42, 4, 0}, {52, 4, 0}, {17, 2, 0}, // 90
    {23, 3, 0}, {32, 4, 0}, {47, 4, 0}, {41, 4, 0}, {46, 4, 0}, {51, 4, 0}, {45, 4, 0}, // 97
    {52, 4, 0}, {28, 3, 0}, {28, 3, 0}, {33, 3, 0}, {33, 3, 0}, {13, 2, 0}, {13, 2, 0}, // 104
    {13, 2, 0}, {13, 2, 0}, {28, 3, 0}, {55, 4, 2}, {44, 4, 0}, {41, 4, 0}, {38, 4, 0}, // 111
    {50, 4, 2}, {46, 4, 0}, {43, 4, 0}, {25, 3, 0}, {44, 4, 0}, {48, 4, 2}, {22, 4, 0}, // 118
    {21, 4, 0}, {21, 4, 0}, {21, 4, 0}, {33, 4, 0}, {22, 3, 0}, {35, 4, 1}, {47, 4, 0}, // 125
    {54, 4, 0}, {35, 3, 0}, {28, 3, 0},                                                 // 132
};
// clang-format on

int BytesOfKind(int kind) {
    switch (kind) {
    case 2:
    case 7:
        return 1;
    case 25:
    case 26:
        return 2;
    case 27:
    case 28:
        return 3;
    default:
        return 0;
    }
}

bool IsSignedKind(int kind) {
    return kind == 7 || kind == 26 || kind == 28;
}

bool IsListType(int type) {
    return type == kParamSelector || type == kParamPopup || type == kParamSwitch;
}

bool IsParamType(int type) {
    return type == kParamNumber || IsListType(type) || type == kParamPiecewise;
}

std::uint32_t ReadWord(const std::uint8_t* block, const ParamInfo& row) {
    std::uint32_t word = 0;
    for (int i = 0; i < BytesOfKind(row.kind); ++i)
        word |= std::uint32_t(block[row.offset + i]) << (8 * i);
    return word;
}

// The field of a row as its storage kind reads it from a block.
int ReadField(const std::uint8_t* block, const ParamInfo& row) {
    const int width = row.msb - row.lsb + 1;
    const std::uint32_t bits = (ReadWord(block, row) >> row.lsb) & ((1u << width) - 1);
    if (IsSignedKind(row.kind) && (bits >> (width - 1)))
        return int(bits) - (1 << width);
    return int(bits);
}

// Writes a field's bits only, as a storage kind does.
void WriteField(std::uint8_t* block, const ParamInfo& row, int value) {
    const int width = row.msb - row.lsb + 1;
    const std::uint32_t mask = ((1u << width) - 1) << row.lsb;
    std::uint32_t word = ReadWord(block, row);
    word = (word & ~mask) | ((std::uint32_t(value) << row.lsb) & mask);
    for (int i = 0; i < BytesOfKind(row.kind); ++i)
        block[row.offset + i] = std::uint8_t(word >> (8 * i));
}

struct ListEntry {
    int value;
    std::string text;
};

// A list spec: lines split at line feeds; "value<tab>text" or just text with the
// running value; the long part of a text ends at '|'.
std::vector<ListEntry> ParseList(const char* spec) {
    std::vector<ListEntry> out;
    const std::string s = spec;
    int running = 0;
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t end = s.find('\n', pos);
        if (end == std::string::npos)
            end = s.size();
        const std::string line = s.substr(pos, end - pos);
        pos = end + 1;
        ListEntry e{running, line};
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) {
            e.value = int(std::strtol(line.substr(0, tab).c_str(), nullptr, 0));
            e.text = line.substr(tab + 1);
        }
        e.text = e.text.substr(0, e.text.find('|'));
        running = e.value + 1;
        out.push_back(e);
    }
    return out;
}

// The raw bounds named by the segments of a number spec ("lo~hi\t..." or "v\t...").
void SpecBounds(const char* spec, int& lo, int& hi) {
    const std::string s = spec;
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t end = s.find('\n', pos);
        if (end == std::string::npos)
            end = s.size();
        const std::string line = s.substr(pos, end - pos);
        pos = end + 1;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        const std::string range = line.substr(0, tab);
        const std::size_t tilde = range.find('~', 1);
        const int a = std::atoi(range.substr(0, tilde).c_str());
        const int b = tilde == std::string::npos ? a : std::atoi(range.substr(tilde + 1).c_str());
        lo = std::min(lo, a);
        hi = std::max(hi, b);
    }
}

const ParamInfo* FindRow(int type, int id) {
    const ParamTableDesc& t = EffectParamTables[type];
    for (std::uint64_t i = 0; i < t.count; ++i)
        if (IsParamType(t.rows[i].type) && t.rows[i].id == id)
            return &t.rows[i];
    return nullptr;
}

std::vector<const ParamInfo*> ParamRows(int type) {
    std::vector<const ParamInfo*> out;
    const ParamTableDesc& t = EffectParamTables[type];
    for (std::uint64_t i = 0; i < t.count; ++i)
        if (IsParamType(t.rows[i].type))
            out.push_back(&t.rows[i]);
    return out;
}

bool IsSpacer(const ParamInfo& r) {
    return r.type == kParamNone && r.label[0] == '\0';
}
bool IsColumnBreak(const ParamInfo& r) {
    return r.type == kParamNone && std::strcmp(r.label, "\n") == 0;
}

std::string Trace(int type, int id) {
    return std::to_string(type) + "/" + std::to_string(id);
}

TEST(EffectTablesIndex, EveryTypeHasItsOwnRowsAndDefaults) {
    std::uint64_t rows = 0;
    for (int type = 0; type < kEffectTypeCount; ++type) {
        SCOPED_TRACE(type);
        rows += EffectParamTables[type].count;
        if (type == 0)
            continue;
        EXPECT_GE(ParamRows(type).size(), 3u);
        bool blockSet = false;
        for (int i = 0; i < kEffectBlockSize; ++i)
            blockSet = blockSet || EffectDefaultBlocks[type][i] != 0;
        EXPECT_TRUE(blockSet);
    }
    EXPECT_EQ(rows, 4580u);
    // Tables and blocks are distinct objects per type, though some blocks are equal.
    std::set<const ParamInfo*> tables;
    for (int type = 0; type < kEffectTypeCount; ++type)
        tables.insert(EffectParamTables[type].rows);
    EXPECT_EQ(tables.size(), std::size_t(kEffectTypeCount));
}

TEST(EffectTables62To134, RowCountsColumnsAndTitles) {
    int twoColumns = 0, threeColumns = 0, fourColumns = 0;
    for (int type = 0; type < kEffectTypeCount; ++type) {
        const int columns = EffectParamTables[type].rows[0].minimum;
        twoColumns += columns == 2;
        threeColumns += columns == 3;
        fourColumns += columns == 4;
    }
    EXPECT_EQ(twoColumns, 12);
    EXPECT_EQ(threeColumns, 41);
    EXPECT_EQ(fourColumns, 82);

    for (int type = kFirst; type < kEffectTypeCount; ++type) {
        SCOPED_TRACE(type);
        const TypeShape& shape = kShapes[type - kFirst];
        const ParamTableDesc& t = EffectParamTables[type];
        EXPECT_EQ(t.count, std::uint64_t(shape.rows));
        EXPECT_EQ(t.rows[0].type, kParamFrame);
        EXPECT_EQ(t.rows[0].minimum, shape.columns);
        EXPECT_EQ(t.rows[0].maximum, 1);
        EXPECT_EQ(t.rows[1].type, shape.titleType);
        EXPECT_STREQ(t.rows[1].label, EffectTypeNames[type]);
        if (shape.titleType == kParamNone) {
            EXPECT_LE(std::strlen(t.rows[1].label), 31u);
        }
        if (shape.titleType == kParamTitle) {
            EXPECT_GE(std::strlen(t.rows[1].label), 33u);
        }
    }
}

TEST(EffectTables62To134, LayoutRowsAreWellFormed) {
    const std::set<std::uint32_t> frameStyles = {2, 3, 4, 5, 7};
    for (int type = kFirst; type < kEffectTypeCount; ++type) {
        SCOPED_TRACE(type);
        const ParamTableDesc& t = EffectParamTables[type];
        const int columns = t.rows[0].minimum;
        int column = 0;
        for (std::uint64_t i = 2; i < t.count; ++i) {
            const ParamInfo& r = t.rows[i];
            SCOPED_TRACE(i);
            ASSERT_NE(r.label, nullptr);
            ASSERT_NE(r.unit, nullptr);
            ASSERT_NE(r.spec, nullptr);
            EXPECT_EQ(r.accessor, nullptr);
            EXPECT_EQ(r.converter, nullptr);
            EXPECT_EQ(r.buffer, nullptr);
            if (IsParamType(r.type))
                continue;
            EXPECT_EQ(r.id, -1);
            EXPECT_EQ(r.kind, 0);
            EXPECT_EQ(r.offset, 0u);
            EXPECT_STREQ(r.unit, "");
            EXPECT_STREQ(r.spec, "");
            switch (r.type) {
            case kParamFrame:
                EXPECT_STREQ(r.label, "");
                EXPECT_GE(r.minimum, 1);
                EXPECT_LE(column + r.minimum, columns);
                EXPECT_GE(r.maximum, 1);
                EXPECT_LE(r.maximum, 10);
                EXPECT_TRUE(frameStyles.count(r.flags)) << r.flags;
                break;
            case kParamCaption:
                EXPECT_STRNE(r.label, "");
                break;
            case kParamNone:
                EXPECT_EQ(r.flags, 0u);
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
        EXPECT_GE(column + 1, columns);
    }
}

TEST(EffectTables62To134, ParameterRowsFitTheirStorageAndDoNotOverlap) {
    const std::set<std::string> units = {"",   "%",   "1/2tone", "Hz", "bit", "cent",
                                         "dB", "deg", "ms",      "s",  "sec"};
    for (int type = kFirst; type < kEffectTypeCount; ++type) {
        SCOPED_TRACE(type);
        std::set<int> ids;
        std::vector<int> owner(8 * kEffectBlockSize, -1);
        owner[0] = -2; // bit 0 of the block belongs to no row
        const std::vector<const ParamInfo*> params = ParamRows(type);
        int lastByte = 0;
        for (const ParamInfo* r : params) {
            SCOPED_TRACE(r->id);
            EXPECT_GE(r->id, 0);
            EXPECT_LT(r->id, 256);
            EXPECT_TRUE(ids.insert(r->id).second) << "duplicate id";
            EXPECT_EQ(r->flags, 0u);
            EXPECT_TRUE(units.count(r->unit)) << r->unit;
            const int bytes = BytesOfKind(r->kind);
            ASSERT_GT(bytes, 0) << "kind " << r->kind;
            EXPECT_LE(r->offset + bytes, std::uint32_t(kEffectBlockSize));
            EXPECT_LE(r->lsb, 7);
            EXPECT_LE(r->lsb, r->msb);
            EXPECT_LT(r->msb, 8 * bytes);
            EXPECT_LE(r->minimum, r->maximum);
            for (int bit = 8 * int(r->offset) + r->lsb; bit <= 8 * int(r->offset) + r->msb; ++bit) {
                EXPECT_EQ(owner[bit], -1) << "bit " << bit << " also in row " << owner[bit];
                owner[bit] = r->id;
                lastByte = std::max(lastByte, bit / 8);
            }
        }
        EXPECT_EQ(EffectDefaultBlocks[type][0] & 1, 0);
        // The chains with a multitap delay and the double-size types keep their
        // fields in the first 20 to 23 bytes.
        if (type >= 114) {
            EXPECT_LE(lastByte, type >= 129 ? 19 : type >= 121 ? 21 : 22);
        }

        // The last three parameter rows are the wet/dry balance and its modulation.
        ASSERT_GE(params.size(), 3u);
        const std::size_t n = params.size();
        const ParamInfo& wetDry = *params[n - 3];
        EXPECT_NE(std::string(wetDry.label).find("Wet/Dry"), std::string::npos);
        EXPECT_EQ(wetDry.offset, 0u);
        EXPECT_EQ(wetDry.lsb, 1);
        if (wetDry.kind == 2) {
            EXPECT_EQ(wetDry.msb, 7);
            EXPECT_EQ(wetDry.spec, WetDrySpec);
        } else {
            EXPECT_EQ(wetDry.kind, 26);
            EXPECT_EQ(wetDry.msb, 8);
            EXPECT_EQ(wetDry.spec, BipolarWetDrySpec);
        }
        EXPECT_STREQ(params[n - 2]->label, "Source");
        EXPECT_EQ(params[n - 2]->spec, ModulationSourceList);
        EXPECT_EQ(params[n - 2]->type, kParamPopup);
        EXPECT_STREQ(params[n - 1]->label, "Amount");
        EXPECT_EQ(params[n - 1]->minimum, -100);
        EXPECT_EQ(params[n - 1]->maximum, 100);
    }
}

TEST(EffectTables62To134, ListValuesFitTheirFields) {
    for (int type = kFirst; type < kEffectTypeCount; ++type) {
        for (const ParamInfo* r : ParamRows(type)) {
            if (!IsListType(r->type))
                continue;
            SCOPED_TRACE(Trace(type, r->id));
            const std::vector<ListEntry> list = ParseList(r->spec);
            ASSERT_GE(list.size(), 2u);
            const int width = r->msb - r->lsb + 1;
            const int lo = IsSignedKind(r->kind) ? -(1 << (width - 1)) : 0;
            const int hi = IsSignedKind(r->kind) ? (1 << (width - 1)) - 1 : (1 << width) - 1;
            for (const ListEntry& e : list) {
                EXPECT_GE(e.value, lo);
                EXPECT_LE(e.value, hi);
                EXPECT_FALSE(e.text.empty());
            }
        }
    }
}

// Fields of the default blocks that are not in the row's range or list: the
// instrument's own data, kept as they are.
struct OutOfRange {
    int type, id;
};
const OutOfRange kOutOfRange[] = {{69, 1}, {69, 5}, {80, 0}, {95, 3}, {97, 8}};

bool IsKnownOutOfRange(int type, int id) {
    for (const OutOfRange& o : kOutOfRange)
        if (o.type == type && o.id == id)
            return true;
    return false;
}

TEST(EffectTables62To134, DefaultBlocksHoldTheDocumentedDefaults) {
    std::set<std::pair<int, int>> seen;
    for (const DocumentedDefault& d : kDocumentedDefaults) {
        SCOPED_TRACE(Trace(d.type, d.id));
        const ParamInfo* row = FindRow(d.type, d.id);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(seen.insert({d.type, d.id}).second);
        const int field = ReadField(EffectDefaultBlocks[d.type], *row);
        EXPECT_EQ(field, d.value);
        bool inRange = false;
        if (IsListType(row->type)) {
            for (const ListEntry& e : ParseList(row->spec))
                inRange = inRange || e.value == field;
        } else {
            int lo = row->minimum, hi = row->maximum;
            SpecBounds(row->spec, lo, hi);
            inRange = field >= lo && field <= hi;
        }
        EXPECT_EQ(inRange, !IsKnownOutOfRange(d.type, d.id)) << "field value " << field;
    }
    // The documented defaults name every parameter row of types 62 to 134.
    std::size_t params = 0;
    for (int type = kFirst; type < kEffectTypeCount; ++type)
        params += ParamRows(type).size();
    EXPECT_EQ(seen.size(), params);
    EXPECT_EQ(params, 1212u);
}

// Writing one field changes exactly its bits: the packing of fields that share bytes.
TEST(EffectTables62To134, FieldsSharingBytesWriteOnlyTheirBits) {
    struct Case {
        int type, id, value;
        int firstByte;
        std::vector<std::uint8_t> before, after;
    } cases[] = {
        {62, 2, 5, 3, {0x19, 0x00}, {0x59, 0x01}},                 // Preset Type "C3"
        {64, 6, 12000, 8, {0xf0, 0xf9, 0xb0}, {0x00, 0xee, 0xb2}}, // BPM 120.00
        {88, 9, 12000, 7, {0xf2, 0xf9, 0xa0}, {0x02, 0xee, 0xa2}}, // BPM 120.00
        {77, 5, 37, 10, {0x00, 0x1b}, {0x4a, 0x1b}},               // Source "Tempo"
        {77, 7, 450, 11, {0x1b, 0x96, 0xc0}, {0x1b, 0xe1, 0xc0}},  // L Delay 45.0
        {80, 0, 2, 3, {0x00, 0x1a}, {0x40, 0x1a}},                 // Mode "Fast"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Trace(c.type, c.id));
        const ParamInfo* row = FindRow(c.type, c.id);
        ASSERT_NE(row, nullptr);
        std::uint8_t block[kEffectBlockSize];
        std::memcpy(block, EffectDefaultBlocks[c.type], kEffectBlockSize);
        for (std::size_t i = 0; i < c.before.size(); ++i)
            ASSERT_EQ(block[c.firstByte + i], c.before[i]) << i;
        std::vector<int> others;
        for (const ParamInfo* r : ParamRows(c.type))
            others.push_back(ReadField(block, *r));
        WriteField(block, *row, c.value);
        for (std::size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(block[c.firstByte + i], c.after[i]) << i;
        EXPECT_EQ(ReadField(block, *row), c.value);
        const std::vector<const ParamInfo*> rows = ParamRows(c.type);
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i] != row) {
                EXPECT_EQ(ReadField(block, *rows[i]), others[i]) << rows[i]->id;
            }
    }
}

TEST(EffectTables62To134, SignedFieldsReadTheirOwnBitsOnly) {
    // Amount of type 62: four bits, 1011 reads -5.
    const ParamInfo* amount = FindRow(62, 4);
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->kind, 26);
    std::uint8_t block[kEffectBlockSize] = {};
    WriteField(block, *amount, -5);
    EXPECT_EQ(block[4], 0x80);
    EXPECT_EQ(block[5], 0x05);
    EXPECT_EQ(ReadField(block, *amount), -5);

    struct {
        int type, id, value;
    } cases[] = {
        {88, 15, -20},  // Amount, 0xec in byte 13
        {83, 8, -50},   // the chorus or flanger's own Wet/Dry
        {95, 3, -1050}, // Tape Echo's Tap1 Amount, a 13-bit window
        {121, 1, -25},  // Threshold
        {122, 3, -10},  // Sweep Range
        {129, 10, 0},   // Output Level
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Trace(c.type, c.id));
        const ParamInfo* row = FindRow(c.type, c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(IsSignedKind(row->kind));
        EXPECT_EQ(ReadField(EffectDefaultBlocks[c.type], *row), c.value);
    }
}

// The two rows given no place by the tables: Routing of type 84 takes the bit after
// Output Mode, as in types 83 and 86; Spread of type 99 the six bits where the
// default block already holds 50, as in its sister type 89.
TEST(EffectTables62To134, RowsPlacedByTheirNeighbours) {
    const ParamInfo* outputMode = FindRow(84, 11);
    const ParamInfo* routing = FindRow(84, 12);
    ASSERT_NE(outputMode, nullptr);
    ASSERT_NE(routing, nullptr);
    EXPECT_STREQ(routing->label, "Routing");
    EXPECT_EQ(routing->kind, 25);
    EXPECT_EQ(routing->type, kParamSelector);
    EXPECT_EQ(routing->msb, routing->lsb);
    EXPECT_EQ(8 * routing->offset + routing->lsb, 8 * outputMode->offset + outputMode->lsb + 1);
    EXPECT_EQ(ReadField(EffectDefaultBlocks[84], *routing), 0);
    for (int type : {83, 86}) {
        SCOPED_TRACE(type);
        const std::vector<const ParamInfo*> rows = ParamRows(type);
        const ParamInfo* mode = nullptr;
        const ParamInfo* route = nullptr;
        for (const ParamInfo* r : rows) {
            if (std::strcmp(r->label, "Output Mode") == 0)
                mode = r;
            if (std::strcmp(r->label, "Routing") == 0)
                route = r;
        }
        ASSERT_NE(mode, nullptr);
        ASSERT_NE(route, nullptr);
        EXPECT_EQ(8 * route->offset + route->lsb, 8 * mode->offset + mode->lsb + 1);
        EXPECT_EQ(route->id, mode->id + 1);
    }

    const ParamInfo* spread = FindRow(99, 19);
    ASSERT_NE(spread, nullptr);
    EXPECT_STREQ(spread->label, "Spread");
    EXPECT_EQ(spread->kind, 25);
    EXPECT_EQ(spread->offset, 17u);
    EXPECT_EQ(spread->lsb, 6);
    EXPECT_EQ(spread->msb, 11);
    EXPECT_EQ(spread->minimum, 0);
    EXPECT_EQ(spread->maximum, 50);
    EXPECT_EQ(ReadField(EffectDefaultBlocks[99], *spread), 50);
    const ParamInfo* sister = FindRow(89, 13);
    ASSERT_NE(sister, nullptr);
    EXPECT_STREQ(sister->label, "Spread");
    EXPECT_EQ(sister->msb - sister->lsb, spread->msb - spread->lsb);
}

// The tempo-synchronised delays: the parameter numbers the effect slot relies on.
TEST(EffectTables62To134, TempoDelayRows) {
    struct Delay {
        int type, bpm;
        std::vector<int> notes, times, indicators;
    } delays[] = {
        {99, 0, {2, 5, 8}, {3, 6, 9}, {11}},   {100, 0, {2, 6}, {3, 7}, {5, 9}},
        {101, 17, {18, 19}, {20, 21}, {0, 1}}, {102, 26, {27, 28}, {29, 30}, {12, 13}},
        {103, 23, {24, 25}, {26, 27}, {0, 1}}, {104, 1, {2}, {3}, {30}},
    };
    for (const Delay& d : delays) {
        SCOPED_TRACE(d.type);
        const ParamInfo* bpm = FindRow(d.type, d.bpm);
        ASSERT_NE(bpm, nullptr);
        EXPECT_EQ(bpm->spec, TempoSpec);
        EXPECT_EQ(bpm->minimum, 3999);
        EXPECT_EQ(bpm->maximum, 30000);
        for (int id : d.notes) {
            const ParamInfo* note = FindRow(d.type, id);
            ASSERT_NE(note, nullptr) << id;
            // Their notes are 1/32 or 1/24 only.
            EXPECT_EQ(note->spec, ShortNoteLengthList) << id;
            EXPECT_TRUE(IsListType(note->type)) << id;
        }
        for (int id : d.times) {
            const ParamInfo* times = FindRow(d.type, id);
            ASSERT_NE(times, nullptr) << id;
            EXPECT_EQ(times->type, kParamNumber) << id;
            EXPECT_GE(times->minimum, 1) << id;
        }
        for (int id : d.indicators) {
            const ParamInfo* over = FindRow(d.type, id);
            ASSERT_NE(over, nullptr) << id;
            EXPECT_STREQ(over->label, "Time Over?>");
            EXPECT_STREQ(over->spec, "----\nOVER!");
            EXPECT_EQ(ReadField(EffectDefaultBlocks[d.type], *over), 0) << id;
        }
    }
    // The adjust rows of type 100.
    for (int id : {4, 8}) {
        const ParamInfo* adjust = FindRow(100, id);
        ASSERT_NE(adjust, nullptr);
        EXPECT_EQ(adjust->minimum, -250);
        EXPECT_EQ(adjust->maximum, 250);
    }
    // Auto Reverse: Rec Mode and Reverse Time.
    const ParamInfo* recMode = FindRow(97, 0);
    const ParamInfo* reverse = FindRow(97, 8);
    ASSERT_NE(recMode, nullptr);
    ASSERT_NE(reverse, nullptr);
    EXPECT_STREQ(recMode->spec, "Single\nMulti");
    EXPECT_EQ(reverse->minimum, 20);
    EXPECT_EQ(reverse->maximum, 139);
    EXPECT_EQ(ReadField(EffectDefaultBlocks[97], *recMode), 0);
    EXPECT_EQ(ReadField(EffectDefaultBlocks[97], *reverse), 354);
    // Sequence BPM Delay keeps a tempo text of its own and the rhythm list.
    EXPECT_STREQ(FindRow(98, 0)->spec, "5499\tMIDI,v\n5500~30000\t55~300\t%.02f,v");
    EXPECT_EQ(ReadField(EffectDefaultBlocks[98], *FindRow(98, 0)), 5499);
    EXPECT_EQ(FindRow(98, 2)->spec, SequenceRhythmList);
    EXPECT_EQ(ReadField(EffectDefaultBlocks[98], *FindRow(98, 2)), 12);
}

TEST(EffectTables62To134, MissingParameterNumbers) {
    struct {
        int type;
        std::vector<int> ids;
    } cases[] = {
        {64, {9, 13, 14, 21, 22}},
        {88, {3, 4}},
        {92, {20, 21}},
        {94, {16, 17}},
        {98, {1}},
        {99, {1}},
        {100, {1}},
        {102, {20, 21}},
        {103, {16, 17, 22}},
        {105, {2}},
        {106, {2}},
    };
    for (const auto& c : cases)
        for (int id : c.ids)
            EXPECT_EQ(FindRow(c.type, id), nullptr) << Trace(c.type, id);
    // Type 82 uses every number from 0 to 24.
    for (int id = 0; id <= 24; ++id)
        EXPECT_NE(FindRow(82, id), nullptr) << id;
}

TEST(EffectTables62To134, TypesSharingRows) {
    // 126 and 127 differ from 125 only in their names; 105/106, 107/108 and the four
    // Reverb2 types share their rows.
    const int groups[][4] = {
        {125, 126, 127, -1}, {105, 106, -1, -1}, {107, 108, -1, -1}, {109, 110, 111, 112}};
    for (const auto& g : groups) {
        const ParamTableDesc& a = EffectParamTables[g[0]];
        for (int k = 1; k < 4 && g[k] >= 0; ++k) {
            SCOPED_TRACE(g[k]);
            const ParamTableDesc& b = EffectParamTables[g[k]];
            ASSERT_EQ(a.count, b.count);
            EXPECT_STRNE(a.rows[1].label, b.rows[1].label);
            for (std::uint64_t i = 2; i < a.count; ++i) {
                EXPECT_STREQ(a.rows[i].label, b.rows[i].label) << i;
                EXPECT_EQ(a.rows[i].id, b.rows[i].id) << i;
                EXPECT_EQ(a.rows[i].offset, b.rows[i].offset) << i;
                EXPECT_EQ(a.rows[i].lsb, b.rows[i].lsb) << i;
                EXPECT_EQ(a.rows[i].msb, b.rows[i].msb) << i;
                EXPECT_EQ(a.rows[i].maximum, b.rows[i].maximum) << i;
            }
        }
    }
    for (int type : {126, 127})
        EXPECT_EQ(
            std::memcmp(EffectDefaultBlocks[125], EffectDefaultBlocks[type], kEffectBlockSize), 0);
    EXPECT_EQ(std::memcmp(EffectDefaultBlocks[70], EffectDefaultBlocks[71], kEffectBlockSize), 0);

    // Type 124 is type 125 with one more gap after Volume.
    const ParamTableDesc& combo = EffectParamTables[124];
    const ParamTableDesc& california = EffectParamTables[125];
    ASSERT_EQ(combo.count, california.count + 1);
    EXPECT_TRUE(IsSpacer(combo.rows[5]));
    for (std::uint64_t i = 6; i < combo.count; ++i)
        EXPECT_STREQ(combo.rows[i].label, california.rows[i - 1].label) << i;

    // Type 134 is type 113 but for ER Time's reach and the label of Pre Delay.
    const ParamTableDesc& er = EffectParamTables[113];
    const ParamTableDesc& er2 = EffectParamTables[134];
    ASSERT_EQ(er.count, er2.count);
    for (std::uint64_t i = 2; i < er.count; ++i) {
        SCOPED_TRACE(i);
        if (i == 18) {
            EXPECT_EQ(er.rows[i].maximum, 132);
            EXPECT_EQ(er2.rows[i].maximum, 144);
            continue;
        }
        if (i == 21) {
            EXPECT_STREQ(er.rows[i].label, "Pre Delay");
            EXPECT_STREQ(er2.rows[i].label, "Pre Dly");
        } else {
            EXPECT_STREQ(er.rows[i].label, er2.rows[i].label);
        }
        EXPECT_EQ(er.rows[i].offset, er2.rows[i].offset);
        EXPECT_EQ(er.rows[i].msb, er2.rows[i].msb);
    }
    EXPECT_EQ(ReadField(EffectDefaultBlocks[113], er.rows[18]), 110);
    EXPECT_EQ(ReadField(EffectDefaultBlocks[134], er2.rows[18]), 120);
}

TEST(EffectTables62To134, ListsWithShortFormsAndSpaces) {
    const ParamInfo* mic = FindRow(129, 3);
    ASSERT_NE(mic, nullptr);
    std::vector<ListEntry> list = ParseList(mic->spec);
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(list[2].text, "Percussion Condenser");
    EXPECT_NE(std::string(mic->spec).find("Percussion Condenser|Perc. Condenser\n"),
              std::string::npos);

    const ParamInfo* cabinet = FindRow(128, 13);
    ASSERT_NE(cabinet, nullptr);
    list = ParseList(cabinet->spec);
    ASSERT_EQ(list.size(), 12u);
    EXPECT_EQ(list[7].text, "OPAL DOUBLE CABINET");
    EXPECT_EQ(ReadField(EffectDefaultBlocks[128], *cabinet), 7);

    const ParamInfo* panning = FindRow(132, 24);
    ASSERT_NE(panning, nullptr);
    list = ParseList(panning->spec);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[1].text, "2 : L 135     246 R");
    EXPECT_EQ(ReadField(EffectDefaultBlocks[132], *panning), 3);

    const char* delays[] = {"Delay(000)", "Delay(180)", "Delay(060)",
                            "Delay(240)", "Delay(120)", "Delay(300)"};
    const int delayIds[] = {5, 8, 6, 9, 7, 4};
    for (int tap = 0; tap < 6; ++tap) {
        const ParamInfo* row = FindRow(132, delayIds[tap]);
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->label, delays[tap]);
    }

    const ParamInfo* ampType = FindRow(123, 3);
    ASSERT_NE(ampType, nullptr);
    list = ParseList(ampType->spec);
    ASSERT_EQ(list.size(), 16u);
    EXPECT_EQ(list[3].text, "ELDER");
    EXPECT_EQ(ReadField(EffectDefaultBlocks[123], *ampType), 3);
}

TEST(EffectSharedLists2, NamesReferToOneConstantAndNewListsHaveTheirEntries) {
    EXPECT_EQ(ModulationSources, ModulationSourceList);
    EXPECT_EQ(NoteLengthList, BaseNoteList);
    EXPECT_EQ(LfoSpeedSpec, LfoFrequencySpec);
    EXPECT_EQ(LfoSpeedModSpec, LfoFrequencyAmountSpec);
    EXPECT_STREQ(WetDrySpec, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet");
    EXPECT_STREQ(TempoSpec, "3999\tMIDI\n4000~30000\t40~300\t%.02f,v");

    // The short list is exactly the first two entries of the note list.
    const std::string notes = BaseNoteList;
    const std::size_t second = notes.find('\n', notes.find('\n') + 1);
    EXPECT_EQ(std::string(ShortNoteLengthList), notes.substr(0, second));
    EXPECT_EQ(ParseList(ShortNoteLengthList).size(), 2u);

    // Rhythms: four steps each, "N" a 0x19 note, "T" a 0x1a note, "R" a rest, "3" the
    // closing triplet mark.
    const char* patterns[21] = {"NRRR", "RNRR", "RRNR", "RRRN", "NNRR", "NRNR", "NRRN",
                                "RNNR", "RNRN", "RRNN", "NNNR", "NNRN", "NRNN", "RNNN",
                                "NNNN", "RTR3", "RRT3", "TTR3", "TRT3", "RTT3", "TTT3"};
    const std::vector<ListEntry> rhythms = ParseList(SequenceRhythmList);
    ASSERT_EQ(rhythms.size(), 21u);
    for (int i = 0; i < 21; ++i) {
        SCOPED_TRACE(i);
        std::string expected;
        for (int step = 0; step < 4; ++step) {
            if (step)
                expected += ' ';
            switch (patterns[i][step]) {
            case 'N':
                expected += '\x19';
                break;
            case 'T':
                expected += '\x1a';
                break;
            case 'R':
                expected += "-\x01";
                break;
            default:
                expected += "3\x01";
                break;
            }
        }
        EXPECT_EQ(rhythms[i].value, i);
        EXPECT_EQ(rhythms[i].text, expected);
    }

    // Rows with the short list keep a four-bit field for 0 or 1.
    int shortRows = 0;
    for (int type = kFirst; type < kEffectTypeCount; ++type)
        for (const ParamInfo* r : ParamRows(type))
            if (r->spec == ShortNoteLengthList) {
                ++shortRows;
                EXPECT_EQ(r->msb - r->lsb, 3) << Trace(type, r->id);
            }
    EXPECT_EQ(shortRows, 13);
}

} // namespace
