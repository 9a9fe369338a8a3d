// Consistency of the effect parameter tables: every table is checked against the
// row conventions, the storage kinds and its own default block, with no help from
// the model's accessors or converters (the field reader and the list reader here
// are small and independent on purpose).

#include "fxtables/EffectParamTables.h"
#include "fxtables/FxSharedLists.h"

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
    int value;
};

const DocumentedDefault kDocumentedDefaults[] = {
#include "fxtables/EffectDocumentedDefaults.inc"
};

// Number of rows of each complete table, types 0 to 61.
const int kRowCounts[62] = {2,  24, 12, 35, 25, 12, 26, 46, 21, 26, 35, 38, 47, 22, 45, 43,
                            27, 37, 43, 35, 43, 11, 11, 29, 34, 12, 26, 26, 22, 39, 11, 16,
                            16, 15, 42, 30, 45, 35, 16, 31, 35, 47, 39, 43, 59, 53, 47, 30,
                            48, 49, 46, 51, 43, 31, 33, 40, 40, 54, 38, 29, 33, 21};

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

// The field of a row as its storage kind reads it from a block.
int ReadField(const std::uint8_t* block, const ParamInfo& row) {
    std::uint32_t word = 0;
    for (int i = 0; i < BytesOfKind(row.kind); ++i)
        word |= std::uint32_t(block[row.offset + i]) << (8 * i);
    const int width = row.msb - row.lsb + 1;
    std::uint32_t bits = (word >> row.lsb) & ((1u << width) - 1);
    if (IsSignedKind(row.kind) && (bits >> (width - 1)))
        return int(bits) - (1 << width);
    return int(bits);
}

struct ListEntry {
    int value;
    std::string text;
};

// A list spec: lines split at line feeds (a final one adds no entry); "value<tab>text"
// or just text with the running value; the text's long part ends at '|'.
std::vector<ListEntry> ParseList(const char* spec) {
    std::vector<ListEntry> out;
    std::string s = spec;
    int running = 0;
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t end = s.find('\n', pos);
        if (end == std::string::npos)
            end = s.size();
        std::string line = s.substr(pos, end - pos);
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

int ListPosition(const std::vector<ListEntry>& list, int value) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].value == value)
            return int(i);
    return 0;
}

const ParamInfo* FindRow(int type, int id) {
    const ParamTableDesc& t = EffectParamTables[type];
    for (std::uint64_t i = 0; i < t.count; ++i)
        if (IsParamType(t.rows[i].type) && t.rows[i].id == id)
            return &t.rows[i];
    return nullptr;
}

bool IsSpacer(const ParamInfo& r) {
    return r.type == kParamNone && r.label[0] == '\0';
}
bool IsColumnBreak(const ParamInfo& r) {
    return r.type == kParamNone && std::strcmp(r.label, "\n") == 0;
}

TEST(EffectParamTables, EveryTypeHasAHeaderFrameAndItsNameAsTitle) {
    for (int type = 0; type < kEffectTypeCount; ++type) {
        SCOPED_TRACE(type);
        const ParamTableDesc& t = EffectParamTables[type];
        ASSERT_NE(t.rows, nullptr);
        ASSERT_GE(t.count, 2u);
        const ParamInfo& frame = t.rows[0];
        EXPECT_EQ(frame.type, kParamFrame);
        EXPECT_EQ(frame.id, -1);
        EXPECT_STREQ(frame.label, "");
        EXPECT_GE(frame.minimum, 2);
        EXPECT_LE(frame.minimum, 4);
        EXPECT_EQ(frame.maximum, 1);
        EXPECT_EQ(frame.flags, 0u);
        const ParamInfo& title = t.rows[1];
        EXPECT_EQ(title.id, -1);
        EXPECT_STREQ(title.label, EffectTypeNames[type]);
        ASSERT_NE(EffectDefaultBlocks[type], nullptr);
    }
    EXPECT_STREQ(EffectTypeNames[0], "No Effect");
    EXPECT_STREQ(EffectTypeNames[61], "Amp Simulation - Tremolo");
    EXPECT_STREQ(EffectTypeNames[62], "Organ Vibrato/Chorus");
    EXPECT_STREQ(EffectTypeNames[134], "Early Reflections");
    EXPECT_STREQ(EffectTypeNames[69], EffectTypeNames[132]);
    EXPECT_STREQ(EffectTypeNames[113], EffectTypeNames[134]);
}

TEST(EffectParamTables, TypeZeroIsAnEmptyPage) {
    const ParamTableDesc& t = EffectParamTables[0];
    ASSERT_EQ(t.count, 2u);
    EXPECT_EQ(t.rows[0].minimum, 4);
    EXPECT_EQ(t.rows[1].type, kParamNone);
    EXPECT_STREQ(t.rows[1].label, "No Effect");
    for (int i = 0; i < kEffectBlockSize; ++i)
        EXPECT_EQ(EffectDefaultBlocks[0][i], 0) << i;
}

TEST(EffectParamTables, RowCountsColumnsAndTitleKinds) {
    const std::set<int> twoColumns = {2, 5, 21, 22, 25, 30};
    const std::set<int> longTitles = {44, 49, 56};
    for (int type = 0; type <= 61; ++type) {
        SCOPED_TRACE(type);
        const ParamTableDesc& t = EffectParamTables[type];
        EXPECT_EQ(t.count, std::uint64_t(kRowCounts[type]));
        if (type == 0)
            continue;
        EXPECT_EQ(t.rows[0].minimum == 2, twoColumns.count(type) == 1);
        EXPECT_EQ(t.rows[1].type, longTitles.count(type) ? kParamTitle : kParamNone);
        if (t.rows[1].type == kParamNone) {
            EXPECT_LE(std::strlen(t.rows[1].label), 31u);
        } else {
            EXPECT_GE(std::strlen(t.rows[1].label), 33u);
        }
        // One column break per column after the first.
        int breaks = 0;
        for (std::uint64_t i = 0; i < t.count; ++i)
            breaks += IsColumnBreak(t.rows[i]) ? 1 : 0;
        EXPECT_EQ(breaks + 1, t.rows[0].minimum);
    }
}

TEST(EffectParamTables, LayoutRowsAreWellFormed) {
    const std::set<std::uint32_t> frameStyles = {2, 3, 4, 5, 7};
    for (int type = 1; type <= 61; ++type) {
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
                EXPECT_EQ(r.flags, 0u);
                break;
            case kParamNone:
                EXPECT_EQ(r.flags, 0u);
                EXPECT_EQ(r.minimum, 0);
                EXPECT_EQ(r.maximum, 0);
                if (IsColumnBreak(r)) {
                    ++column;
                } else if (!IsSpacer(r)) {
                    EXPECT_EQ(r.label[0], '[') << r.label; // a chain's heading
                }
                break;
            default:
                ADD_FAILURE() << "row type " << r.type;
            }
        }
    }
}

TEST(EffectParamTables, ParameterRowsFitTheirStorageAndDoNotOverlap) {
    const std::set<std::string> units = {"",   "%",   "1/2tone", "Hz", "bit", "cent",
                                         "dB", "deg", "ms",      "s",  "sec"};
    for (int type = 1; type <= 61; ++type) {
        SCOPED_TRACE(type);
        const ParamTableDesc& t = EffectParamTables[type];
        std::set<int> ids;
        std::vector<int> owner(8 * kEffectBlockSize, -1);
        owner[0] = -2; // bit 0 of the block belongs to no row
        std::vector<const ParamInfo*> params;
        for (std::uint64_t i = 0; i < t.count; ++i) {
            const ParamInfo& r = t.rows[i];
            if (!IsParamType(r.type))
                continue;
            SCOPED_TRACE(r.id);
            params.push_back(&r);
            EXPECT_GE(r.id, 0);
            EXPECT_TRUE(ids.insert(r.id).second) << "duplicate id";
            EXPECT_EQ(r.flags, 0u);
            EXPECT_TRUE(units.count(r.unit)) << r.unit;
            const int bytes = BytesOfKind(r.kind);
            ASSERT_GT(bytes, 0) << "kind " << r.kind;
            EXPECT_LE(r.offset + bytes, std::uint32_t(kEffectBlockSize));
            EXPECT_LE(r.lsb, 7);
            EXPECT_LE(r.lsb, r.msb);
            EXPECT_LT(r.msb, 8 * bytes);
            EXPECT_LE(r.minimum, r.maximum);
            for (int bit = 8 * int(r.offset) + r.lsb; bit <= 8 * int(r.offset) + r.msb; ++bit) {
                EXPECT_EQ(owner[bit], -1) << "bit " << bit << " also in row " << owner[bit];
                owner[bit] = r.id;
            }
        }
        EXPECT_EQ(EffectDefaultBlocks[type][0] & 1, 0);
        // The last three parameter rows are the wet/dry balance and its modulation.
        ASSERT_GE(params.size(), 3u);
        const std::size_t n = params.size();
        EXPECT_NE(std::string(params[n - 3]->label).find("Wet/Dry"), std::string::npos);
        EXPECT_EQ(params[n - 3]->offset, 0u);
        EXPECT_EQ(params[n - 3]->lsb, 1);
        EXPECT_NE(std::string(params[n - 2]->label).find("Source"), std::string::npos);
        EXPECT_EQ(params[n - 2]->spec, ModulationSourceList);
        EXPECT_NE(std::string(params[n - 1]->label).find("Amount"), std::string::npos);
        EXPECT_EQ(params[n - 1]->minimum, -100);
        EXPECT_EQ(params[n - 1]->maximum, 100);
    }
}

TEST(EffectParamTables, ListRowsHoldAsManyEntriesAsTheirRange) {
    for (int type = 1; type <= 61; ++type) {
        const ParamTableDesc& t = EffectParamTables[type];
        for (std::uint64_t i = 0; i < t.count; ++i) {
            const ParamInfo& r = t.rows[i];
            if (!IsListType(r.type))
                continue;
            SCOPED_TRACE(std::to_string(type) + "/" + std::to_string(r.id));
            const std::vector<ListEntry> list = ParseList(r.spec);
            EXPECT_EQ(r.minimum, 0);
            EXPECT_EQ(int(list.size()), r.maximum + 1);
            // Every value of the list fits the field.
            const int width = r.msb - r.lsb + 1;
            const int lo = IsSignedKind(r.kind) ? -(1 << (width - 1)) : 0;
            const int hi = IsSignedKind(r.kind) ? (1 << (width - 1)) - 1 : (1 << width) - 1;
            for (const ListEntry& e : list) {
                EXPECT_GE(e.value, lo);
                EXPECT_LE(e.value, hi);
            }
        }
    }
}

TEST(EffectParamTables, DefaultBlocksHoldTheDocumentedDefaults) {
    std::set<std::pair<int, int>> seen;
    for (const DocumentedDefault& d : kDocumentedDefaults) {
        SCOPED_TRACE(std::to_string(d.type) + "/" + std::to_string(d.id));
        const ParamInfo* row = FindRow(d.type, d.id);
        ASSERT_NE(row, nullptr);
        seen.insert({d.type, d.id});
        const int field = ReadField(EffectDefaultBlocks[d.type], *row);
        if (IsListType(row->type)) {
            const std::vector<ListEntry> list = ParseList(row->spec);
            EXPECT_EQ(ListPosition(list, field), d.value);
            bool inList = false;
            for (const ListEntry& e : list)
                inList = inList || e.value == field;
            EXPECT_TRUE(inList) << "field value " << field;
        } else {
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
    EXPECT_EQ(seen.size(), params);
    EXPECT_EQ(params, 952u);
}

// The worked decode of type 1, whose block begins c8 00 00 99 4c 06 00 23 00 80 16 a0.
TEST(EffectParamTables, StereoCompressorDecode) {
    const std::uint8_t* block = EffectDefaultBlocks[1];
    const std::uint8_t head[12] = {0xc8, 0x00, 0x00, 0x99, 0x4c, 0x06,
                                   0x00, 0x23, 0x00, 0x80, 0x16, 0xa0};
    EXPECT_EQ(std::memcmp(block, head, sizeof head), 0);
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
    EXPECT_EQ(ListPosition(ParseList(source->spec), 0), 1);
    // Type 6 has no parameter 6, type 9 none of 6 to 10.
    EXPECT_EQ(FindRow(6, 6), nullptr);
    for (int id = 6; id <= 10; ++id)
        EXPECT_EQ(FindRow(9, id), nullptr) << id;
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
    for (std::uint64_t i = 2; i < a.count; ++i) {
        EXPECT_STREQ(a.rows[i].label, b.rows[i].label);
        EXPECT_EQ(a.rows[i].offset, b.rows[i].offset);
        EXPECT_EQ(a.rows[i].msb, b.rows[i].msb);
    }
    EXPECT_EQ(std::memcmp(EffectDefaultBlocks[31], EffectDefaultBlocks[32], kEffectBlockSize), 0);
}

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
        ASSERT_EQ(notes.size(), 27u);
        EXPECT_EQ(notes.front().value, 81);
        EXPECT_EQ(notes.back().value, 107);
    }
    EXPECT_EQ(ReadField(EffectDefaultBlocks[36], *FindRow(36, 6)), 84);
    EXPECT_EQ(ReadField(EffectDefaultBlocks[36], *FindRow(36, 7)), 91);
    // Type 34's two-sided "Wet/Dry" default -50 is 0xce in bits 1-8: the block
    // begins 9c 01.
    EXPECT_EQ(EffectDefaultBlocks[34][0], 0x9c);
    EXPECT_EQ(EffectDefaultBlocks[34][1], 0x01);
    EXPECT_EQ(ReadField(EffectDefaultBlocks[34], *FindRow(34, 18)), -50);
    // Type 8's "Type" list has no values: positions are the values 0..11.
    const std::vector<ListEntry> types = ParseList(FindRow(8, 0)->spec);
    ASSERT_EQ(types.size(), 12u);
    EXPECT_EQ(types[0].text, "1:Wide 1");
    EXPECT_EQ(types[11].value, 11);
    // Type 10 opens with two frames three columns wide, one row position each.
    const ParamInfo* rows = EffectParamTables[10].rows;
    EXPECT_EQ(rows[2].type, kParamFrame);
    EXPECT_EQ(rows[2].minimum, 3);
    EXPECT_EQ(rows[2].maximum, 1);
    EXPECT_EQ(rows[3].id, 3);
    EXPECT_EQ(rows[4].type, kParamFrame);
    EXPECT_EQ(rows[4].minimum, 3);
    EXPECT_EQ(rows[5].id, 4);
    // Type 15 "Drive Sw" lists "On" before "Off".
    const ParamInfo* row = nullptr;
    for (std::uint64_t i = 0; i < EffectParamTables[15].count; ++i)
        if (std::strcmp(EffectParamTables[15].rows[i].label, "Drive Sw") == 0)
            row = &EffectParamTables[15].rows[i];
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(ParseList(row->spec)[0].text, "On");
}

TEST(EffectSharedLists, ListsHaveTheirEntries) {
    const std::vector<ListEntry> sources = ParseList(ModulationSourceList);
    ASSERT_EQ(sources.size(), 38u);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        EXPECT_EQ(sources[i].value, int(i));
        EXPECT_EQ(sources[i].text.size(), 23u) << i;
    }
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
    EXPECT_STREQ(SpacerRow.label, "");
    EXPECT_STREQ(ColumnBreakRow.label, "\n");
}

} // namespace
