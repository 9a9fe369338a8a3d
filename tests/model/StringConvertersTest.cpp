/*
 * Checks how parameter values become text and how typed text becomes a value again. Helpers cut a
 * specification string into lines and fields; on top of them one converter picks from a list, one
 * maps raw ranges to display ranges and prints them through formulas, and one prints and reads
 * integers. A converted value carries a long and a short text in one string, each closed by a null
 * character. The cache hands out a shared converter for equal settings. Most tests are tables
 * whose rows each build their own converter, so the rows do not affect each other.
 */
#include "model/CStringConverterCont.h"
#include "model/CStringConverterEnum.h"
#include "model/CStringConverterStr.h"
#include "model/ConverterText.h"
#include "model/ParamInfo.h"
#include "model/StringConverterCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// The null characters are added as single characters because appending a "\0" literal would add
// nothing. Comparing std::string objects then checks the bytes past the first null too.
std::string Display(const std::string& longText, const std::string& shortText) {
    return longText + '\0' + shortText + '\0';
}
// This is the form expected wherever a specification gives no short text.
std::string Display(const std::string& text) { return Display(text, text); }

// One separator at the very end adds no empty piece, so "a," gives one piece and "a,," gives two.
// Empty pieces at the front and in the middle are kept, since fields are addressed by position.
// Empty and null input give no pieces, and a field past the end reads as empty.
TEST(ConverterText, SplitString) {
    EXPECT_EQ(Strings({"a", "b"}), SplitString("a,b", ','));
    EXPECT_EQ(Strings({"a"}), SplitString("a,", ','));
    EXPECT_EQ(Strings({"", "a"}), SplitString(",a", ','));
    EXPECT_EQ(Strings({"a", "", "b"}), SplitString("a,,b", ','));
    EXPECT_EQ(Strings({"a", ""}), SplitString("a,,", ','));
    EXPECT_EQ(Strings({""}), SplitString(",", ','));
    EXPECT_EQ(Strings(), SplitString("", ','));
    EXPECT_EQ(Strings(), SplitString(nullptr, ','));
    EXPECT_EQ("b", GetSeparatedField("a|b|c", 1, '|'));
    EXPECT_EQ("", GetSeparatedField("a|b", 2, '|'));
    EXPECT_EQ("", GetSeparatedField(nullptr, 0, '|'));
}

TEST(ConverterText, MakeDisplayString) {
    EXPECT_EQ(Display("Program", "PRG"), MakeDisplayString("Program", "PRG"));
    EXPECT_EQ(Display("Poly"), MakeDisplayString("Poly", ""));
    EXPECT_EQ(Display("Poly"), MakeDisplayString("Poly", nullptr));
    // The length is passed because construction from the literal alone would stop at the first
    // null. Even an empty text has both terminators, so a reader can step over the first half to
    // the second.
    EXPECT_EQ(std::string("\0\0", 2), MakeDisplayString("", nullptr));
    EXPECT_EQ(std::string("\0\0", 2), MakeDisplayString(nullptr, nullptr));
}

// A line is a number, a tab, the long text and, after a bar, the short text. Without a tab the
// line is all text and takes the previous value plus one, starting from 0. So in the list that
// ends with 8, that last line has value 6, its place in the list. Numbers may be hexadecimal, an
// unreadable one counts as 0, and a third bar field is dropped.
TEST(ConverterText, ParseEnumSpec) {
    struct Case {
        const char* spec;
        std::vector<std::int32_t> values;
        Strings longTexts;
        Strings shortTexts;
    } const cases[] = {
        {"0\tOff\n1\tOn", {0, 1}, {"Off", "On"}, {"Off", "On"}},
        {"Off\nOn", {0, 1}, {"Off", "On"}, {"Off", "On"}},
        {"Off\nOn\n", {0, 1}, {"Off", "On"}, {"Off", "On"}},
        {"0\tProgram|PRG\n1\tPoly\n2\tMono\n3\tMono Legato|LGT", {0, 1, 2, 3},
         {"Program", "Poly", "Mono", "Mono Legato"}, {"PRG", "Poly", "Mono", "LGT"}},
        {"-2\t-2 [32']\n-1\t-1 [16']\n0\t+0 [8']\n1\t+1 [4']", {-2, -1, 0, 1},
         {"-2 [32']", "-1 [16']", "+0 [8']", "+1 [4']"}, {"-2 [32']", "-1 [16']", "+0 [8']", "+1 [4']"}},
        {"1\tMedium\n2\tFast", {1, 2}, {"Medium", "Fast"}, {"Medium", "Fast"}},
        {"200\tKeep Current\n0\t000\n1\t001", {200, 0, 1}, {"Keep Current", "000", "001"},
         {"Keep Current", "000", "001"}},
        {"0\n1 (Semi tone)|1\n2\n3\n4\n6 (0.5 Oct)|6\n8", {0, 1, 2, 3, 4, 5, 6},
         {"0", "1 (Semi tone)", "2", "3", "4", "6 (0.5 Oct)", "8"}, {"0", "1", "2", "3", "4", "6", "8"}},
        {"5\t\nA\n\nB", {5, 6, 7, 8}, {"", "A", "", "B"}, {"", "A", "", "B"}},
        {"0x10\tHex\nabc\tWord\nNext", {16, 0, 1}, {"Hex", "Word", "Next"}, {"Hex", "Word", "Next"}},
        {"\x19\x1e" "A|B|C", {0}, {"\x19\x1e" "A"}, {"B"}},
        {"|Only short", {0}, {""}, {"Only short"}},
        {"", {}, {}, {}},
    };
    for (const Case& c : cases) {
        // The leftover entries must be gone afterwards, which shows that the parser replaces the
        // contents and does not append.
        std::vector<std::int32_t> values = {99};
        Strings longTexts = {"stale"}, shortTexts;
        ParseEnumSpec(c.spec, &values, &longTexts, &shortTexts);
        EXPECT_EQ(c.values, values) << c.spec;
        EXPECT_EQ(c.longTexts, longTexts) << c.spec;
        EXPECT_EQ(c.shortTexts, shortTexts) << c.spec;
    }
    std::vector<std::int32_t> values;
    // Either text output may be null when a caller wants just the values.
    ParseEnumSpec("Off\nOn", &values, nullptr, nullptr);
    EXPECT_EQ(2u, values.size());
}

// A form feed separates alternating numbers and specifications, and the specification after the
// matching number is returned. A text without a form feed applies to any number and comes back
// whole. No match gives an empty text.
TEST(ConverterText, SelectVariantSpec) {
    EXPECT_EQ("0\tOff\n1\tOn", SelectVariantSpec("0\tOff\n1\tOn", 3));
    EXPECT_EQ("", SelectVariantSpec("", 0));
    const char* spec = "0\fA\f1\fB\f0x2\fC";
    EXPECT_EQ("A", SelectVariantSpec(spec, 0));
    EXPECT_EQ("B", SelectVariantSpec(spec, 1));
    EXPECT_EQ("C", SelectVariantSpec(spec, 2));
    EXPECT_EQ("", SelectVariantSpec(spec, 3));
    // 256 is 0x100, whose low byte is 0, so it matches variant 0.
    EXPECT_EQ("X", SelectVariantSpec("256\fX", 0)); // compared as a byte
    EXPECT_EQ("", SelectVariantSpec("1\fA\f2", 2)); // the matching number is the last piece
}

// Numbers are read with the prefixes of C: 0x marks hexadecimal and a leading 0 octal, so 010 is
// 8. The range of 0 to 0 sets no limit, as -12 is still printed.
TEST(StringConverterStr, ReadsNumbers) {
    CStringConverterStr c;
    EXPECT_EQ(Display("-12"), c.ToString(-12));
    EXPECT_EQ(26, c.FromString("0x1A"));
    EXPECT_EQ(8, c.FromString("010"));
    EXPECT_EQ(0, c.FromString("Name"));
    EXPECT_EQ(0, c.FromString(nullptr));
    EXPECT_EQ(0, c.GetRange().minimum);
    EXPECT_EQ(0, c.GetRange().maximum);
}

// An index outside the list gives two empty texts, not an error. The listed numbers equal the
// positions here, so 3 means the fourth entry either way.
TEST(StringConverterEnum, PositionsAndScores) {
    CStringConverterEnum modes("0\tProgram|PRG\n1\tPoly\n2\tMono\n3\tMono Legato|LGT");
    EXPECT_EQ(Display("Program", "PRG"), modes.ToString(0));
    EXPECT_EQ(Display("Mono Legato", "LGT"), modes.ToString(3));
    EXPECT_EQ(Display(""), modes.ToString(4));
    EXPECT_EQ(Display(""), modes.ToString(-1));
    EXPECT_EQ(0, modes.GetRange().minimum);
    EXPECT_EQ(3, modes.GetRange().maximum);

    // Each entry is scored against the text: exact equality ranks first, then equality ignoring
    // case, then agreement over the shorter of the two lengths. The first entry with the best
    // score wins, and position 0 is the answer when nothing fits, so callers cannot tell a failed
    // match from the first entry.
    struct Case {
        const char* spec;
        const char* text;
        int position;
    } const cases[] = {
        {"Off\nOn", "o", 0},         // prefix ignoring case ties: the first wins
        {"Off\nOn", "ON", 1},        // equal ignoring case beats a prefix
        {"Off\nOn", "On", 1},
        {"Off\nOn", "Offset", 0},    // the item is a prefix of the text
        {"Off\nOn", "x", 0},         // nothing matches
        {"Off\nOn", "", 0},
        {"A\n\nB", "", 1},           // an empty item equals the empty text
        {"Mono\nMono Legato", "Mono", 0},
        {"Mono\nMono Legato", "mono legato", 1},
        {"Mono\nMono Legato", "Mono L", 0}, // both agree over the shorter length
        {"mono\nMono", "Mono", 1},   // case-sensitive equality beats the rest
        {"0\tProgram|PRG", "PRG", 0}, // short texts are not compared
        {"", "anything", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.position, CStringConverterEnum(c.spec).FromString(c.text))
            << c.spec << " / " << c.text;

    // An empty list has the range 0 to -1, meaning no positions. Loops from minimum to maximum
    // then run zero times, and both conversions still answer without an entry.
    CStringConverterEnum empty("");
    EXPECT_EQ(0, empty.GetRange().minimum);
    EXPECT_EQ(-1, empty.GetRange().maximum);
    EXPECT_EQ(Display(""), empty.ToString(0));
    EXPECT_EQ(0, empty.FromString("x"));
}

// The minimum and maximum are the parameter's own range; they apply to segments that name no raw
// range.
struct ContCase {
    const char* spec;
    int minimum, maximum;
    int value;
    const char* text; // long text; short text equal unless given
    const char* shortText;
};

// The first segment whose raw range holds the value is used, so a fixed line placed before a
// general one takes precedence. The value is mapped linearly onto the display range, becomes v in
// the formulas and is printed with the format. With -30~30 shown as -15~15, 7 gives 3.5.
TEST(StringConverterCont, ValueToText) {
    // Every bank has its own segment, so the display number restarts: 130 lies 2 above 128 and
    // prints B002. The last bank displays from 1, so 640 prints G001.
    const char* const banks =
        "0~127\t0~127\tA%03.0f,v\n128~255\t0~127\tB%03.0f,v\n256~383\t0~127\tC%03.0f,v\n"
        "384~511\t0~127\tD%03.0f,v\n512~639\t0~127\tU%03.0f,v\n640~767\t1~128\tG%03.0f,v\n";
    // With no display range the raw numbers are shown, so 65 prints R065, not R001.
    const char* const panorama = "0~63\tL%03.0f,v\n64\tC064\n65~127\tR%03.0f,v";
    const char* const wetDry = "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet";
    // One value can feed two formulas: for -10, v*2 is -20 and v*2+100 is 80, which prints -20:80.
    const char* const wide = "-50\t-Wet\n-49~-1\t%2.0f:%2.0f,v*2,v*2+100\n0\tDry\n"
                             "1~49\t%.0f:%.0f,v*2,-v*2+100\n50\tWet";
    // The second and third segments share the letter U and continue each other's numbering: raw
    // 1028 shows 1023 and raw 1029 shows 1024.
    const char* const patterns =
        "0~4\t0~4\tP%.0f,v\n5~1028\t0~1023\tU%03.0f(INT),v\n1029~1156\t1024~1151\tU%03.0f(USER),v";
    // A value outside every segment falls back to the plain decimal number, and so does any value
    // when the range is empty, as with 0 to -1. A segment that holds the value but has no formula,
    // or a display range of a single number, gives an empty text instead. The MIDI row with 12000
    // maps as 40 + 8000 / 26000 * 260 = 120.
    const ContCase cases[] = {
        {"%.0f,v", 1, 64, 10, "10", nullptr},
        {"-30~30\t-15~15\t%+.1f,v", -30, 30, -30, "-15.0", nullptr},
        {"-30~30\t-15~15\t%+.1f,v", -30, 30, 0, "+0.0", nullptr},
        {"-30~30\t-15~15\t%+.1f,v", -30, 30, 7, "+3.5", nullptr},
        {"-30~30\t-15~15\t%+.0f,v", -30, 30, 1, "+1", nullptr},  // +0.5: halves round away from zero
        {"-30~30\t-15~15\t%+.0f,v", -30, 30, -1, "-1", nullptr},
        {wetDry, 0, 100, 0, "Dry", nullptr},
        {wetDry, 0, 100, 30, "30:70", nullptr},
        {wetDry, 0, 100, 100, "Wet", nullptr},
        {"3999\tMIDI\n4000~30000\t40~300\t%.02f,v", 3999, 30000, 3999, "MIDI", nullptr},
        {"3999\tMIDI\n4000~30000\t40~300\t%.02f,v", 3999, 30000, 12000, "120.00", nullptr},
        {panorama, 0, 127, 0, "L000", nullptr},
        {panorama, 0, 127, 63, "L063", nullptr},
        {panorama, 0, 127, 64, "C064", nullptr},
        {panorama, 0, 127, 65, "R065", nullptr},
        {panorama, 0, 127, 200, "200", nullptr}, // outside every segment
        {"-6~-1\tL%.0f,-1*v\n0\tC\n1~6\tR%.0f,v", -6, 6, -3, "L3", nullptr},
        {"-6~-1\tL%.0f,-1*v\n0\tC\n1~6\tR%.0f,v", -6, 6, 0, "C", nullptr},
        {"-6~-1\tL%.0f,-1*v\n0\tC\n1~6\tR%.0f,v", -6, 6, 2, "R2", nullptr},
        {wide, -50, 50, -10, "-20:80", nullptr},
        {wide, -50, 50, 10, "20:80", nullptr},
        {wide, -50, 50, -50, "-Wet", nullptr},
        {"-100\t-Inf\n100\t+Inf\n%+03.0f,v", -100, 100, -100, "-Inf", nullptr},
        {"-100\t-Inf\n100\t+Inf\n%+03.0f,v", -100, 100, 100, "+Inf", nullptr},
        {"-100\t-Inf\n100\t+Inf\n%+03.0f,v", -100, 100, -5, "-05", nullptr},
        {"-1\tOff\n\tCC#%03.0f,v", -1, 119, -1, "Off", nullptr},
        {"-1\tOff\n\tCC#%03.0f,v", -1, 119, 7, "CC#007", nullptr},
        {patterns, 0, 1032, 3, "P3", nullptr},
        {patterns, 0, 1032, 5, "U000(INT)", nullptr},
        {patterns, 0, 1032, 1029, "U1024(USER)", nullptr},
        {banks, 0, 0, 130, "B002", nullptr},
        {banks, 0, 0, 640, "G001", nullptr},
        {"%.2f,v", 4000, 30000, 12000, "12000.00", nullptr},
        {"0\tOff\n%03.0f,v", 0, 127, 0, "Off", nullptr},
        {"0\tOff\n%03.0f,v", 0, 127, 1, "001", nullptr},
        {"0\t0 (Linear)|0L\n1~9\t%.0f,v", 0, 9, 0, "0 (Linear)", "0L"},
        {"5499\tMIDI,v\n%.0f,v", 5499, 6000, 5499, "MIDI", nullptr}, // cut at the comma
        {"%.0f, v", 0, 10, 4, "4", nullptr},                          // leading blank in a formula
        {"%.0f,v ", 0, 10, 4, "0", nullptr},                          // failed formula gives 0
        {"%+04.0f%,v", 0, 100, 50, "+050", nullptr},
        {"%.0f%%,v", 0, 100, 50, "50%", nullptr},
        {"0~10\tAbc", 0, 10, 5, "", nullptr},                         // no formula: empty
        {"0~10\t3~3\t%.0f,v", 0, 10, 5, "", nullptr},                 // one display value: empty
        {"U%03.0f:UserPattern %03.0f,v,v", 0, -1, 0, "0", nullptr},   // never holds a value
        {"", 0, 127, 42, "42", nullptr},
        {"0~10\t0~1\t%.2f,v", 0, 10, 3, "0.30", nullptr},            // single-precision mapping
        {"0~20\t0~1\t%.3f,v", 0, 20, 5, "0.250", nullptr},
        {"0~8\t0~1\t%.2f,v", 0, 8, 1, "0.13", nullptr},              // 0.125 rounds up
    };
    for (const ContCase& c : cases) {
        CStringConverterCont converter(c.minimum, c.maximum, c.spec);
        // The short text defaults to the long one, so a row has to state it only where the
        // specification has a bar.
        const std::string shortText = c.shortText != nullptr ? c.shortText : c.text;
        EXPECT_EQ(Display(c.text, shortText), converter.ToString(c.value))
            << c.spec << " value " << c.value;
    }
}

// 16777217 is 2^24 + 1, the first whole number that single precision cannot hold; in a float it
// would become 16777216.
TEST(StringConverterCont, WideRangesUseDoublePrecision) {
    // 16777217 has no float; the double mapping keeps it.
    CStringConverterCont wide(0, 20000000, "0~20000000\t0~20000000\t%.0f,v");
    EXPECT_EQ(Display("16777217"), wide.ToString(16777217));
    EXPECT_EQ(16777217, wide.FromString("16777217"));
    // The display range itself is single precision even then.
    CStringConverterCont whole(-2147483647 - 1, 2147483647, "%.0f,v");
    EXPECT_EQ(Display("-2147483648"), whole.ToString(-2147483647 - 1));
    EXPECT_EQ(Display("2147483648"), whole.ToString(2147483647));
}

// The way back reads a leading number, inverts the mapping of the segment whose display range
// holds it and rounds to the nearest raw value. For +3.5 that is (3.5 + 15) / 30 * 60 - 30 = 7.
// Fixed segments match by text, ignoring case and comparing over the shorter length.
TEST(StringConverterCont, TextToValue) {
    const char* const wetDry = "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet";
    // Display ranges decide which segment takes a number: 7 is outside 0~4, so the second pattern
    // segment takes it and gives 5 + 7 = 12. Letters from the format are not skipped, so U7 has no
    // leading number and gives 0. If no segment accepts the text, it is read as a plain integer
    // and not limited to the range: 20 stays 20 although the minimum is 3999.
    const struct {
        const char* spec;
        int minimum, maximum;
        const char* text;
        int value;
    } cases[] = {
        {"-30~30\t-15~15\t%+.1f,v", -30, 30, "+3.5", 7},
        {"-30~30\t-15~15\t%+.1f,v", -30, 30, "-15", -30},
        {"-30~30\t-15~15\t%+.1f,v", -30, 30, "3.2", 6},   // 6.4 rounds to 6
        {"-30~30\t-15~15\t%+.1f,v", -30, 30, "-3.25", -7}, // -6.5 rounds away from zero
        {"-30~30\t-15~15\t%+.1f,v", -30, 30, "20", 20},    // out of range: strtol fallback
        {wetDry, 0, 100, "30:70", 30},
        {wetDry, 0, 100, "wet", 100},
        {wetDry, 0, 100, "dry", 0},
        {wetDry, 0, 100, "D", 0},
        {wetDry, 0, 100, "DRYING", 0}, // agrees with "Dry" over three letters
        {wetDry, 0, 100, "", 0},       // the empty text matches the first fixed segment
        {"0\tOff\n%03.0f,v", 0, 127, "Off", 0},
        {"0\tOff\n%03.0f,v", 0, 127, "12", 12},
        {"0\tOff\n%03.0f,v", 0, 127, "  7 dB", 7},
        {"0~63\tL%03.0f,v\n64\tC064\n65~127\tR%03.0f,v", 0, 127, "c", 64},
        {"3999\tMIDI\n4000~30000\t40~300\t%.02f,v", 3999, 30000, "120", 12000},
        {"3999\tMIDI\n4000~30000\t40~300\t%.02f,v", 3999, 30000, "midi", 3999},
        {"3999\tMIDI\n4000~30000\t40~300\t%.02f,v", 3999, 30000, "20", 20}, // fallback
        {"0~4\t0~4\tP%.0f,v\n5~1028\t0~1023\tU%03.0f(INT),v", 0, 1032, "3", 3},
        {"0~4\t0~4\tP%.0f,v\n5~1028\t0~1023\tU%03.0f(INT),v", 0, 1032, "7", 12}, // U007
        {"0~4\t0~4\tP%.0f,v\n5~1028\t0~1023\tU%03.0f(INT),v", 0, 1032, "U7", 0},
        {"", 0, 127, "0x20", 32},
        {"", 0, 127, "abc", 0},
        {"", 0, 127, nullptr, 0},
        {"0~10\tAbc", 0, 10, "Abc", 0},          // a ranged segment without formula never accepts
        {"%.0f,v", 0, 10, "inf", 0},             // no number but decimals
        {"0~100\t0~1\t%.2f,v", 0, 100, "0.015", 2}, // 1.5 rounds up
    };
    for (const auto& c : cases) {
        CStringConverterCont converter(c.minimum, c.maximum, c.spec);
        EXPECT_EQ(c.value, converter.FromString(c.text))
            << c.spec << " text " << (c.text != nullptr ? c.text : "(null)");
    }
}

// The result spans the parameter's own range and the raw ranges of the segments, so it can grow
// but not shrink. With 0 to 2 and the lines -5 and 1~3, it becomes -5 to 3. A range of 0 to -1
// stays empty when its segment names no raw range.
TEST(StringConverterCont, RangeIsWidenedBySegments) {
    const struct {
        const char* spec;
        int minimum, maximum;
        int low, high;
    } cases[] = {
        {"%.0f,v", 1, 64, 1, 64},
        {"0~4\t0~4\tP%.0f,v\n5~1028\t0~1023\tU%03.0f(INT),v\n1029~1156\t1024~1151\tU%03.0f(USER),v",
         0, 1032, 0, 1156},
        {"0~63\tL%03.0f,v\n64\tC064\n65~127\tR%03.0f,v", 0, 127, 0, 127},
        {"-5\tLow\n1~3\t%.0f,v", 0, 2, -5, 3},
        {"U%03.0f:UserPattern %03.0f,v,v", 0, -1, 0, -1},
        {"", 10, 20, 10, 20},
        {"abc~def\t%.0f,v", 3, 9, 3, 9}, // an unreadable raw field keeps the row's range
    };
    for (const auto& c : cases) {
        const ConverterRange r = CStringConverterCont(c.minimum, c.maximum, c.spec).GetRange();
        EXPECT_EQ(c.low, r.minimum) << c.spec;
        EXPECT_EQ(c.high, r.maximum) << c.spec;
    }
}

// The number of tab-separated fields decides their meaning: a format alone, a raw range before it,
// or a raw and a display range before it. A single raw number in place of a range makes the
// segment fixed.
TEST(ContSegment, ParsesTheFourLineForms) {
    // Both ranges come from the constructor arguments. The first comma ends the format and later
    // ones separate the formulas, one for each placeholder.
    ContSegment plain(0, 100, "%2.0f:%2.0f,v,100-v");
    EXPECT_EQ(0, plain.rawMinimum);
    EXPECT_EQ(100, plain.rawMaximum);
    EXPECT_EQ(0.0f, plain.displayMinimum);
    EXPECT_EQ(100.0f, plain.displayMaximum);
    EXPECT_EQ("%2.0f:%2.0f", plain.format);
    EXPECT_EQ(Strings({"v", "100-v"}), plain.expressions);

    // The written raw range replaces the 0 to 127 passed in, and the display range follows it.
    ContSegment raw(0, 127, "1~127\t%03.0f,v");
    EXPECT_EQ(1, raw.rawMinimum);
    EXPECT_EQ(127, raw.rawMaximum);
    EXPECT_EQ(1.0f, raw.displayMinimum);
    EXPECT_EQ(127.0f, raw.displayMaximum);

    // The text is kept as the format, and one number serves as both raw limits, so only that value
    // selects it.
    ContSegment fixed(0, 200, "128\t(N/A)");
    EXPECT_TRUE(fixed.IsFixed());
    EXPECT_EQ(128, fixed.rawMinimum);
    EXPECT_EQ("(N/A)", fixed.format);

    // The passed range of 0 to 0 plays no part once the line has its own, and anything after a
    // third tab is dropped.
    ContSegment mapped(0, 0, "4000~30000\t40~300\t%.02f,v\tignored");
    EXPECT_EQ(4000, mapped.rawMinimum);
    EXPECT_EQ(30000, mapped.rawMaximum);
    EXPECT_EQ(40.0f, mapped.displayMinimum);
    EXPECT_EQ(300.0f, mapped.displayMaximum);
    EXPECT_EQ("%.02f", mapped.format);

    // One display number sets both ends. A segment like this can be parsed, but it prints an empty
    // text, as the single display value in the table of ValueToText shows.
    ContSegment oneDisplay(0, 10, "0~10\t2.5\t%.1f,v");
    EXPECT_EQ(2.5f, oneDisplay.displayMinimum);
    EXPECT_EQ(2.5f, oneDisplay.displayMaximum);

    // An empty line is accepted and keeps the passed range with no format; the converter then
    // prints plain numbers.
    ContSegment empty(3, 9, "");
    EXPECT_EQ(3, empty.rawMinimum);
    EXPECT_EQ(9, empty.rawMaximum);
    EXPECT_TRUE(empty.format.empty());
}

// Number, type, range and specification are joined with commas into the key. The specification
// comes last, so commas inside it cannot be mistaken for those between the earlier fields.
TEST(StringConverterCache, KeysAndSharing) {
    EXPECT_EQ("0,5,-30,30,-30~30\t-15~15\t%+.1f,v",
              MakeConverterKey({0, 5, -30, 30, "-30~30\t-15~15\t%+.1f,v"}));
    EXPECT_EQ("255,6,-1,0,", MakeConverterKey({255, 6, -1, 0, ""}));

    StringConverterCache cache;
    IStringConverter* a = CreateStringConverter(cache, 0, kParamNumber, 0, 127, "%.0f,v");
    ASSERT_NE(nullptr, dynamic_cast<CStringConverterCont*>(a));
    // Equal arguments return the same object, which stays with the cache and may be in use
    // elsewhere, so a caller must not delete it.
    EXPECT_EQ(a, CreateStringConverter(cache, 0, kParamNumber, 0, 127, "%.0f,v"));
    // Each of the next four calls changes one argument only, so a part left out of the key would
    // show up as a shared pointer.
    EXPECT_NE(a, CreateStringConverter(cache, 1, kParamNumber, 0, 127, "%.0f,v"));
    EXPECT_NE(a, CreateStringConverter(cache, 0, kParamPiecewise, 0, 127, "%.0f,v"));
    EXPECT_NE(a, CreateStringConverter(cache, 0, kParamNumber, 0, 126, "%.0f,v"));
    EXPECT_NE(a, CreateStringConverter(cache, 0, kParamNumber, 0, 127, "%.1f,v"));
    // Only the low 16 bits of the range are part of the key.
    EXPECT_EQ(a, CreateStringConverter(cache, 0, kParamNumber, 65536, 127, "%.0f,v"));

    // The parameter type alone chooses the class; switch, selector and popup parameters share the
    // list converter.
    IStringConverter* list = CreateStringConverter(cache, 0, kParamSwitch, 0, 0, "Off\nOn");
    EXPECT_NE(nullptr, dynamic_cast<CStringConverterEnum*>(list));
    EXPECT_NE(nullptr, dynamic_cast<CStringConverterEnum*>(
                           CreateStringConverter(cache, 0, kParamSelector, 0, 0, "Off\nOn")));
    EXPECT_NE(nullptr, dynamic_cast<CStringConverterEnum*>(
                           CreateStringConverter(cache, 0, kParamPopup, 0, 0, "Off\nOn")));
    EXPECT_NE(nullptr, dynamic_cast<CStringConverterStr*>(
                           CreateStringConverter(cache, 0, kParamText, 0, 0, "")));
    EXPECT_NE(nullptr, dynamic_cast<CStringConverterCont*>(
                           CreateStringConverter(cache, 0, kParamNumber2, 0, 1, "")));
    // A type without a converter gives null and must leave no entry behind, so the size is taken
    // before these calls and compared after them.
    const std::size_t size = cache.Size();
    for (int type : {0, 1, 2, 3, 11, 255})
        EXPECT_EQ(nullptr, CreateStringConverter(cache, 0, static_cast<std::uint8_t>(type), 0, 1, ""));
    EXPECT_EQ(size, cache.Size());
}

} // namespace
