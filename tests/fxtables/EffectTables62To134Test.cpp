// The effect tables of types 62 to 134: the default blocks against the
// documented defaults, and the rows whose packing or meaning is unusual. The
// conventions every table follows are checked over all types in
// EffectParamTablesTest.cpp, with the same readers.

#include "EffectTableReaders.h"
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

using namespace fx_test;

// For list rows the value is the raw field value.
const DocumentedDefault kDocumentedDefaults[] = {
#include "fxtables/EffectDocumentedDefaults62.inc"
};

// First type of the block under test. The loops that walk whole tables start here and stop before
// kEffectTypeCount, so a type added at the end joins their totals and changes the counts they
// expect.
constexpr int kFirst = 62;

// Fields of the default blocks that are not in the row's range or list: the
// instrument's own data, kept as they are.
struct OutOfRange {
    int type, id;
};
// Pairs of type and parameter id. For instance 97/8 holds 354 while its row runs from 20 to 139.
// An entry here is a demand as well as an excuse: the defaults test fails if the field turns out
// to lie in range.
const OutOfRange kOutOfRange[] = {{69, 1}, {69, 5}, {80, 0}, {95, 3}, {97, 8}};

// Linear search over the few pairs; a pair that is not listed counts as one whose default must be
// in range.
bool IsKnownOutOfRange(int type, int id) {
    for (const OutOfRange& o : kOutOfRange)
        if (o.type == type && o.id == id)
            return true;
    return false;
}

// Each documented entry is looked up as a row, read out of the raw default block and compared. The
// same field value is then held against the row's own list or limits.
TEST(EffectTables62To134, DefaultBlocksHoldTheDocumentedDefaults) {
    std::set<std::pair<int, int>> seen;
    for (const DocumentedDefault& d : kDocumentedDefaults) {
        SCOPED_TRACE(Trace(d.type, d.id));
        const ParamInfo* row = FindRow(d.type, d.id);
        // An ASSERT rather than an EXPECT, because the row is dereferenced below; a missing row
        // ends the whole test.
        ASSERT_NE(row, nullptr);
        // insert reports false for a pair already present, so a parameter documented twice fails
        // here instead of hiding behind the set.
        EXPECT_TRUE(seen.insert({d.type, d.id}).second);
        const int field = ReadField(EffectDefaultBlocks[d.type], *row);
        EXPECT_EQ(field, d.value);
        bool inRange = false;
        // A list row is valid when some entry carries the field's value. The limits are not
        // consulted, since the entries alone say which values have a meaning.
        if (IsListType(row->type)) {
            for (const ListEntry& e : ParseList(row->spec))
                inRange = inRange || e.value == field;
        } else {
            // The row's own limits go in as the starting bounds and stay in force wherever
            // SpecBounds leaves them alone.
            int lo = row->minimum, hi = row->maximum;
            SpecBounds(row->spec, lo, hi);
            inRange = field >= lo && field <= hi;
        }
        // The comparison works both ways: an unlisted default outside its range fails, and so does
        // a listed one that has come into range.
        EXPECT_EQ(inRange, !IsKnownOutOfRange(d.type, d.id)) << "field value " << field;
    }
    // The documented defaults name every parameter row of types 62 to 134.
    std::size_t params = 0;
    for (int type = kFirst; type < kEffectTypeCount; ++type)
        params += ParamRows(type).size();
    // The pairs are distinct and each has a row, so equal sizes leave no parameter row
    // undocumented. The fixed total below catches a row lost from the tables and the documentation
    // together.
    EXPECT_EQ(seen.size(), params);
    EXPECT_EQ(params, 1212u);
}

// Writing one field changes exactly its bits: the packing of fields that share bytes.
TEST(EffectTables62To134, FieldsSharingBytesWriteOnlyTheirBits) {
    // firstByte is the block index of before[0] and after[0]; the bytes listed include neighbours'
    // bits that must survive. In the first case 5 is binary 101 starting at bit 6 of byte 3: bit 6
    // is set (0x19 to 0x59), bit 7 stays clear, and the top bit lands in bit 0 of byte 4 (0x00 to
    // 0x01).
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
        // The write goes to a copy, so the shared default block stays as it is for the next case
        // and the other tests.
        std::memcpy(block, EffectDefaultBlocks[c.type], kEffectBlockSize);
        // Pins the starting bytes first; without this a changed default block would show up as a
        // wrong write.
        for (std::size_t i = 0; i < c.before.size(); ++i)
            ASSERT_EQ(block[c.firstByte + i], c.before[i]) << i;
        // Every field of the type is read before the write, in ParamRows order, so the loop at the
        // end can pair old and new values by index.
        std::vector<int> others;
        for (const ParamInfo* r : ParamRows(c.type))
            others.push_back(ReadField(block, *r));
        WriteField(block, *row, c.value);
        // Tempo 12000 is 0x2EE0. In type 88 it starts at bit 4 of byte 7, giving 0x02, 0xee, 0xa2:
        // the low nibble 2 of the first byte and the high nibble a of the last belong to others
        // and are kept.
        for (std::size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(block[c.firstByte + i], c.after[i]) << i;
        EXPECT_EQ(ReadField(block, *row), c.value);
        const std::vector<const ParamInfo*> rows = ParamRows(c.type);
        // Covers the fields beyond the listed bytes too. The written row is skipped by comparing
        // addresses, so FindRow and ParamRows must both point into the same table.
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i] != row) {
                EXPECT_EQ(ReadField(block, *rows[i]), others[i]) << rows[i]->id;
            }
    }
}

// Signed fields are narrower than an int, so the reader has to cut out the field's bits and then
// extend the sign from its top bit.
TEST(EffectTables62To134, SignedFieldsReadTheirOwnBitsOnly) {
    // Amount of type 62: four bits, 1011 reads -5.
    const ParamInfo* amount = FindRow(62, 4);
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->kind, 26);
    std::uint8_t block[kEffectBlockSize] = {};
    // In four bits -5 is 1011. Its lowest bit goes to bit 7 of byte 4 (0x80) and the upper three,
    // 101, to the bottom of byte 5 (0x05). The block starts zeroed, so any stray sign bits from
    // the int would show in byte 5.
    WriteField(block, *amount, -5);
    EXPECT_EQ(block[4], 0x80);
    EXPECT_EQ(block[5], 0x05);
    EXPECT_EQ(ReadField(block, *amount), -5);

    // Defaults read straight from the blocks. A reader that forgot the sign would return 236 for
    // the byte 0xec instead of -20. The zero of 129/10 cannot show that, so for this row the check
    // on the kind is the one that matters.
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
    // Equal msb and lsb mean a field of a single bit, enough for a two-way selector.
    EXPECT_EQ(routing->msb, routing->lsb);
    EXPECT_EQ(8 * routing->offset + routing->lsb, 8 * outputMode->offset + outputMode->lsb + 1);
    EXPECT_EQ(ReadField(EffectDefaultBlocks[84], *routing), 0);
    // Confirms the pattern the placement rests on: in both sister types Routing follows Output
    // Mode by one bit and by one id. The rows are found by label, so their ids may differ between
    // the types.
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
    // lsb and msb count from the start of byte 17, so 6 to 11 covers its top two bits and the low
    // four of byte 18. The default 50 is 110010: 10 sits in byte 17 and 1100 in byte 18. Six bits
    // reach 63, above the maximum of 50.
    EXPECT_EQ(spread->msb, 11);
    EXPECT_EQ(spread->minimum, 0);
    EXPECT_EQ(spread->maximum, 50);
    EXPECT_EQ(ReadField(EffectDefaultBlocks[99], *spread), 50);
    const ParamInfo* sister = FindRow(89, 13);
    ASSERT_NE(sister, nullptr);
    EXPECT_STREQ(sister->label, "Spread");
    // The difference is the width less one, here 5, so this compares widths and leaves the
    // positions free to differ.
    EXPECT_EQ(sister->msb - sister->lsb, spread->msb - spread->lsb);
}

// The tempo-synchronised delays: the parameter numbers the effect slot relies on.
TEST(EffectTables62To134, TempoDelayRows) {
    // The lists hold parameter ids of one type: note values, delay times, and the indicators for a
    // time that is too long. Entries at the same index of notes and times belong to one delay
    // line.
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
        // Compares pointers, so the row must use the shared constant itself and not a copy of its
        // text. The limits below match that text: 3999 stands for MIDI, and 4000 to 30000 are
        // hundredths, 40.00 to 300.00.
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
            // Value 0 selects the first entry, the dashes, so a fresh effect shows no overrun.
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
    // 354 lies far above the maximum of 139 checked above; this is the 97/8 entry of kOutOfRange,
    // kept as the block has it.
    EXPECT_EQ(ReadField(EffectDefaultBlocks[97], *reverse), 354);
    // Sequence BPM Delay keeps a tempo text of its own and the rhythm list.
    EXPECT_STREQ(FindRow(98, 0)->spec, "5499\tMIDI,v\n5500~30000\t55~300\t%.02f,v");
    // 5499 is one step below the lowest real tempo, 5500, and is the value shown as MIDI. The
    // rhythm default 12 below is the entry built from the pattern NRNN in the shared lists test.
    EXPECT_EQ(ReadField(EffectDefaultBlocks[98], *FindRow(98, 0)), 5499);
    EXPECT_EQ(FindRow(98, 2)->spec, SequenceRhythmList);
    EXPECT_EQ(ReadField(EffectDefaultBlocks[98], *FindRow(98, 2)), 12);
}

// Parameter ids have gaps, so an id must be looked up with FindRow and not used as a row index. A
// lookup in a gap has to give null rather than a neighbouring row.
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
    // Each type is compared with the first of its group, and -1 pads the shorter groups. The bound
    // k < 4 is tested before g[k] is read, since the group of four has no padding to stop on.
    for (const auto& g : groups) {
        const ParamTableDesc& a = EffectParamTables[g[0]];
        for (int k = 1; k < 4 && g[k] >= 0; ++k) {
            SCOPED_TRACE(g[k]);
            const ParamTableDesc& b = EffectParamTables[g[k]];
            ASSERT_EQ(a.count, b.count);
            EXPECT_STRNE(a.rows[1].label, b.rows[1].label);
            // Starts at 2 because row 1 carries the name that has just been required to differ.
            // Indices here are table rows, spacers included, and not parameter ids.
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
    // The extra row is the spacer at index 5. From there on the tables are shifted by one, so row
    // 6 of type 124 is compared with row 5 of type 125.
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
        // 18 is the row index of ER Time. The continue also leaves its offset and msb uncompared;
        // its place is tested by the defaults read at the end, 110 and 120, each within its own
        // maximum.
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

// An entry may give a short form after a bar. ParseList must return the long form as the text and
// must not count the short one as an entry of its own.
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
    // The run of spaces inside the entry is part of the text, so a parser that trimmed or
    // collapsed blanks would fail here.
    EXPECT_EQ(list[1].text, "2 : L 135     246 R");
    EXPECT_EQ(ReadField(EffectDefaultBlocks[132], *panning), 3);

    const char* delays[] = {"Delay(000)", "Delay(180)", "Delay(060)",
                            "Delay(240)", "Delay(120)", "Delay(300)"};
    const int delayIds[] = {5, 8, 6, 9, 7, 4};
    // The ids do not follow the order of this array: sorted by the number in the label, 000 to 240
    // have ids 5 to 9, while 300 has id 4.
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
    // These compare addresses: both names must lead to one constant, because rows are recognised
    // by comparing spec pointers, as the count at the end of this test does.
    EXPECT_EQ(ModulationSources, ModulationSourceList);
    EXPECT_EQ(NoteLengthList, BaseNoteList);
    EXPECT_EQ(LfoSpeedSpec, LfoFrequencySpec);
    EXPECT_EQ(LfoSpeedModSpec, LfoFrequencyAmountSpec);
    EXPECT_STREQ(WetDrySpec, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet");
    EXPECT_STREQ(TempoSpec, "3999\tMIDI\n4000~30000\t40~300\t%.02f,v");

    // The short list is exactly the first two entries of the note list.
    const std::string notes = BaseNoteList;
    // The inner find gives the first line end and the outer one the second. Cutting there keeps
    // two entries and drops the line end after them, so the short list must not end in one.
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
        // Steps are joined by single spaces, with none before the first. RTR3, for example,
        // becomes a dash with 0x01, a space, 0x1a, a space, a dash with 0x01, a space, then 3 with
        // 0x01.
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
        // An entry's value is its index, so moving a rhythm within the list would change what a
        // stored value means.
        EXPECT_EQ(rhythms[i].value, i);
        EXPECT_EQ(rhythms[i].text, expected);
    }

    // Rows with the short list keep a four-bit field for 0 or 1.
    int shortRows = 0;
    for (int type = kFirst; type < kEffectTypeCount; ++type)
        for (const ParamInfo* r : ParamRows(type))
            if (r->spec == ShortNoteLengthList) {
                ++shortRows;
                // A difference of 3 is four bits, room for 0 to 15, though the list names just 0
                // and 1.
                EXPECT_EQ(r->msb - r->lsb, 3) << Trace(type, r->id);
            }
    // TempoDelayRows names twelve of these rows (3 + 2 + 2 + 2 + 2 + 1), so one more lies outside
    // its table.
    EXPECT_EQ(shortRows, 13);
}

} // namespace
