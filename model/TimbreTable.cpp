// The 61 rows of one timbre of a combination and of one track of a multi: a
// 44-byte part of the owner's record. Ids are relative to the part's id base.
// Generated once from the layout tables and reviewed by hand; edit here.
#include "model/CTimbreStdSectionImpl.h"

#include <cstdint>

namespace {

// Each line pairs a range of stored values with a range of shown numbers and a printf-style
// format, split by tabs. The value falls into blocks of 128: value / 128 picks the line and value
// % 128 the place in it. The first five blocks count from 0 and the rest from 1, so 130 gives
// B002, 640 gives G001 and 2047 gives g(d)128. The ranges must stay without gap or overlap, since
// the limits in row 1 are both 0 and only this text shows how far the values go.
const char kt1[] =
    "0~127\t0~127\t%03.0f,v\n"
    "128~255\t0~127\tB%03.0f,v\n"
    "256~383\t0~127\tC%03.0f,v\n"
    "384~511\t0~127\t%03.0f,v\n"
    "512~639\t0~127\tU%03.0f,v\n"
    "640~767\t1~128\tG%03.0f,v\n"
    "768~895\t1~128\tg(1)%03.0f,v\n"
    "896~1023\t1~128\tg(2)%03.0f,v\n"
    "1024~1151\t1~128\tg(3)%03.0f,v\n"
    "1152~1279\t1~128\tg(4)%03.0f,v\n"
    "1280~1407\t1~128\tg(5)%03.0f,v\n"
    "1408~1535\t1~128\tg(6)%03.0f,v\n"
    "1536~1663\t1~128\tg(7)%03.0f,v\n"
    "1664~1791\t1~128\tg(8)%03.0f,v\n"
    "1792~1919\t1~128\tg(9)%03.0f,v\n"
    "1920~2047\t1~128\tg(d)%03.0f,v\n";
// A line with one range shows the stored value itself, and a line with a single number gives that
// value a fixed text. 0 is apart from the scale and reads RND, 10 reads L010, 64 is the middle and
// 100 reads R100.
const char kt2[] =
    "0\tRND\n"
    "1~63\tL%03.0f,v\n"
    "64\tC064\n"
    "65~127\tR%03.0f,v";
// With no range in front, the format holds for whatever the row's own limits allow. Seven rows of
// each table share it, and rows 40 and 43 start at 1 where the others start at 0, so a change here
// reaches them all. 7 reads 007.
const char kt3[] =
    "%03.0f,v";
// For row 4 of the timbre table only. The value sits in bits 5 to 7 of byte 2, above the channel
// in bits 0 to 4. Tracks number the same words differently (see kTrackStatus), so the two lists
// can't be exchanged.
const char kt4[] =
    "0\tOff\n"
    "1\tINT\n"
    "2\tEXT\n"
    "3\tEX2";
// Stored channels count from 0 and shown ones from 1, so 9 reads 10. The extra choice 16 needs the
// fifth bit, which is why the field takes bits 0 to 4 of byte 2. Tracks have no such choice and
// use kTrackChannel.
const char kt5[] =
    "0\t01\n"
    "1\t02\n"
    "2\t03\n"
    "3\t04\n"
    "4\t05\n"
    "5\t06\n"
    "6\t07\n"
    "7\t08\n"
    "8\t09\n"
    "9\t10\n"
    "10\t11\n"
    "11\t12\n"
    "12\t13\n"
    "13\t14\n"
    "14\t15\n"
    "15\t16\n"
    "16\tGlobal Ch|Gch";
// Where a line holds a bar, a shorter wording of the same choice follows it. The four choices fill
// the two bits 0 and 1 of byte 28, so a fifth would need a wider field.
const char kt6[] =
    "0\tProgram|PRG\n"
    "1\tPoly\n"
    "2\tMono\n"
    "3\tMono Legato|LGT";
// Kept in bits 2 and 3 of byte 28, between the fields of kt6 and kt8. Two bits could hold 3 as
// well, but the list names only 0 to 2.
const char kt7[] =
    "0\tBoth\n"
    "1\tOSC1\n"
    "2\tOSC2";
// Kept in bits 5 and 6 of byte 28, the third field packed into that byte. A store to one of the
// three must leave the bits of the other two as they are.
const char kt8[] =
    "0\tOff\n"
    "1\tA\n"
    "2\tB";
// Two values are words and not numbers: -1 reads PRG and 0 reads Off, so the numbers begin at 1.
// The row needs a signed byte for this, with -1 as its lower limit; read as unsigned, the same
// byte would be 255 and match no line.
const char kt9[] =
    "-1\tPRG\n"
    "0\tOff\n"
    "1~127\t%03.0f,v";
// The plus flag prints a sign for zero and above too, and the width of 3 counts that sign: 5 reads
// +05, 0 reads +00 and -60 stays -60. It serves row 12 (-60 to 60) and rows 53 to 60 (-99 to 99),
// which all fit two digits.
const char kt10[] =
    "%+03.0f,v";
// Four digits after the sign, as row 13 runs from -1200 to 1200: 50 reads +0050. The wide range is
// also why that row is a 16-bit field, where the other signed rows take one byte.
const char kt11[] =
    "%+05.0f,v";
// Sign without padding: 5 reads +5 and 0 reads +0. The one row that uses it runs from -5 to 5, so
// one digit is enough.
const char kt12[] =
    "%+.0f,v";
// -25, one step below the numbers, is the mark for PRG, while 0 is an ordinary value and reads
// +00. This differs from kt9, where the mark is -1.
const char kt13[] =
    "-25\tPRG\n"
    "-24~24\t%+03.0f,v";
// The shown number grows in steps that widen from line to line: 2 up to value 25, then 10, 50 and
// 100. The step is the shown span divided by the stored span, so 26 to 40 gives (200 - 60) / (40 -
// 26) = 10, and 30 reads 0100. When an end of a range changes, both spans must still divide
// evenly, or the steps no longer fall on round numbers. 97, the row's upper limit, is a word and
// not a time.
const char kt14[] =
    "00~25\t0~50\t%04.0f,v\n"
    "26~40\t60~200\t%04.0f,v\n"
    "41~56\t250~1000\t%04.0f,v\n"
    "57~96\t1100~5000\t%04.0f,v\n"
    "97\tKeyOff";
// An octal escape takes at most three digits, so in the second line the character is 032 and the 3
// after it is plain text. Written as hex escapes, these strings would change, because a hex escape
// also swallows the digits that follow. The value has bits 0 to 6 of byte 12; bit 7 belongs to the
// switch in row 18.
const char kt15[] =
    "0\t\031  \015       (1/32)\n"
    "1\t\0323\015       (1/24)\n"
    "2\t\032  \015       (1/16)\n"
    "3\t\0333\015       (1/12)\n"
    "4\t\033  \015       (1/8)\n"
    "5\t\0343\015       (1/6)\n"
    "6\t\034  \015       (1/4)\n"
    "7\t\0353\015       (1/3)\n"
    "8\t\035  \015       (1/2)\n"
    "9\t\036  \015       (1/1)";
// Shared by switch rows (18 and 20) and selector rows (34 and 35), so a new wording shows in all
// of them.
const char kt16[] =
    "0\tOff\n"
    "1\tOn";
// Two digits with a leading zero, for row 19 with its limits of 1 and 32: 5 reads 05.
const char kt17[] =
    "%02.0f,v";
// Shared by the thirteen one-bit switches of rows 21 to 33: the eight bits of byte 25, then bits 0
// to 4 of byte 27. Bits 5 and 7 of byte 27 belong to rows 20 and 34, which read Off and On
// instead.
const char kt18[] =
    "0\tDIS\n"
    "1\tENA";
// A list without numbers goes by position: the first line is value 0, so adding or dropping a line
// shifts every name after it. The 128 lines cover the notes 0 to 127, with the octave value / 12 -
// 1: 60 is 5 * 12, hence C4, and 127 ends the list at G9.
const char kt19[] =
    "C-1\n"
    "C#-1\n"
    "D-1\n"
    "D#-1\n"
    "E-1\n"
    "F-1\n"
    "F#-1\n"
    "G-1\n"
    "G#-1\n"
    "A-1\n"
    "A#-1\n"
    "B-1\n"
    "C0\n"
    "C#0\n"
    "D0\n"
    "D#0\n"
    "E0\n"
    "F0\n"
    "F#0\n"
    "G0\n"
    "G#0\n"
    "A0\n"
    "A#0\n"
    "B0\n"
    "C1\n"
    "C#1\n"
    "D1\n"
    "D#1\n"
    "E1\n"
    "F1\n"
    "F#1\n"
    "G1\n"
    "G#1\n"
    "A1\n"
    "A#1\n"
    "B1\n"
    "C2\n"
    "C#2\n"
    "D2\n"
    "D#2\n"
    "E2\n"
    "F2\n"
    "F#2\n"
    "G2\n"
    "G#2\n"
    "A2\n"
    "A#2\n"
    "B2\n"
    "C3\n"
    "C#3\n"
    "D3\n"
    "D#3\n"
    "E3\n"
    "F3\n"
    "F#3\n"
    "G3\n"
    "G#3\n"
    "A3\n"
    "A#3\n"
    "B3\n"
    "C4\n"
    "C#4\n"
    "D4\n"
    "D#4\n"
    "E4\n"
    "F4\n"
    "F#4\n"
    "G4\n"
    "G#4\n"
    "A4\n"
    "A#4\n"
    "B4\n"
    "C5\n"
    "C#5\n"
    "D5\n"
    "D#5\n"
    "E5\n"
    "F5\n"
    "F#5\n"
    "G5\n"
    "G#5\n"
    "A5\n"
    "A#5\n"
    "B5\n"
    "C6\n"
    "C#6\n"
    "D6\n"
    "D#6\n"
    "E6\n"
    "F6\n"
    "F#6\n"
    "G6\n"
    "G#6\n"
    "A6\n"
    "A#6\n"
    "B6\n"
    "C7\n"
    "C#7\n"
    "D7\n"
    "D#7\n"
    "E7\n"
    "F7\n"
    "F#7\n"
    "G7\n"
    "G#7\n"
    "A7\n"
    "A#7\n"
    "B7\n"
    "C8\n"
    "C#8\n"
    "D8\n"
    "D#8\n"
    "E8\n"
    "F8\n"
    "F#8\n"
    "G8\n"
    "G#8\n"
    "A8\n"
    "A#8\n"
    "B8\n"
    "C9\n"
    "C#9\n"
    "D9\n"
    "D#9\n"
    "E9\n"
    "F9\n"
    "F#9\n"
    "G9";
// The stored value is the position in this list, not the number of semitones: 5 reads 6, 8 reads
// 12 and 15 reads 72. Sixteen lines exactly fill a half byte, and rows 37 and 38 keep two such
// values in the low and high half of byte 32.
const char kt20[] =
    "0\n"
    "1 (Semi tone)|1\n"
    "2\n"
    "3\n"
    "4\n"
    "6 (0.5 Oct)|6\n"
    "8\n"
    "10\n"
    "12 (1 Oct)|12\n"
    "18 (1.5 Oct)|18\n"
    "24 (2 Oct)|24\n"
    "30 (2.5 Oct)|30\n"
    "36 (3 Oct)|36\n"
    "48 (4 Oct)|48\n"
    "60 (5 Oct)|60\n"
    "72 (6 Oct)|72";
// Again the position is stored and the text shows eight times as much: 3 reads 24 and 15 reads
// 120. Rows 41 and 42 share byte 35, four bits each.
const char kt21[] =
    "0\n"
    "8\n"
    "16\n"
    "24\n"
    "32\n"
    "40\n"
    "48\n"
    "56\n"
    "64\n"
    "72\n"
    "80\n"
    "88\n"
    "96\n"
    "104\n"
    "112\n"
    "120";
// DKit takes 0 here, so every later choice is one higher than in kt24: IFX1 is 2 in this list and
// 1 in that one, Off is 7 and not 6. A value must not be carried from one field to the other
// without that shift.
const char kt22[] =
    "0\tDKit\n"
    "1\tL/R\n"
    "2\tIFX1\n"
    "3\tIFX2\n"
    "4\tIFX3\n"
    "5\tIFX4\n"
    "6\tIFX5\n"
    "7\tOff";
// Bits 5 and 6 of byte 22, just above the five bits that hold the kt22 choice.
const char kt23[] =
    "0\tOff\n"
    "1\tFC1\n"
    "2\tFC2";
// One text for the five rows 48 to 52, which use bytes 17 to 21, a whole byte each. There is no
// DKit choice, so the numbers start at L/R.
const char kt24[] =
    "0\tL/R\n"
    "1\tIFX1\n"
    "2\tIFX2\n"
    "3\tIFX3\n"
    "4\tIFX4\n"
    "5\tIFX5\n"
    "6\tOff";
// The track's counterpart of kt4. BTH takes 2, which moves EXT to 3 and EX2 to 4, so a status
// copied between a timbre and a track needs translating: EXT is 2 there and 3 here. The fifth
// choice still fits the three bits 5 to 7 of byte 2.
const char kTrackStatus[] =
    "0\tOff\n"
    "1\tINT\n"
    "2\tBTH\n"
    "3\tEXT\n"
    "4\tEX2";
// One line does the work of a list: stored 0 to 15 is shown as 1 to 16 without padding, so 0 reads
// 1 where kt5 would read 01.
const char kTrackChannel[] =
    "0~15\t1~16\t%.0f,v";

// The ids are written as unsigned hex and stored signed. Those used here end at 0x3B, so the
// conversion leaves them as they are, and constexpr keeps them compile-time constants.
constexpr std::int32_t Id(std::uint32_t v) { return static_cast<std::int32_t>(v); }

// After the kind number a row gives the byte offset within the part, the lowest and highest bit, a
// number, the lower and upper limit, and that same number again. Row 2 thus is all of byte 14, 0
// to 127 around 64. Where both limits are 0, the text alone shows the values. Offsets end at 43,
// the last of the 44 bytes. The caption shares id 0 with row 1, so from row 1 on the index is the
// id plus one; a row put in the middle breaks that. Negative ranges use kind 7 for one byte and 26
// for two.
const ParamInfo kTimbreRows[] = {
    /*   0 */ {"", "", Id(0x0000), kParamCaption, 0, 0, 0, 0, 0, 0, 0, 0, 0x0, "", nullptr, nullptr, nullptr},
    /*   1 */ {" ", "", Id(0x0000), kParamNumber, 24, 0, 0, 15, 0, 0, 0, 0, 0x0, kt1, nullptr, nullptr, nullptr},
    /*   2 */ {" ", "", Id(0x0001), kParamNumber, 2, 14, 0, 7, 64, 0, 127, 64, 0x0, kt2, nullptr, nullptr, nullptr},
    /*   3 */ {" ", "", Id(0x0002), kParamNumber, 2, 5, 0, 7, 0, 0, 127, 0, 0x0, kt3, nullptr, nullptr, nullptr},
    /*   4 */ {" ", "", Id(0x0003), kParamSelector, 6, 2, 5, 7, 0, 0, 0, 0, 0x0, kt4, nullptr, nullptr, nullptr},
    /*   5 */ {" ", "", Id(0x0004), kParamSelector, 2, 2, 0, 4, 0, 0, 0, 0, 0x0, kt5, nullptr, nullptr, nullptr},
    /*   6 */ {" ", "", Id(0x0005), kParamNumber, 2, 3, 0, 7, 0, 0, 127, 0, 0x0, kt3, nullptr, nullptr, nullptr},
    /*   7 */ {" ", "", Id(0x0006), kParamNumber, 2, 4, 0, 7, 0, 0, 127, 0, 0x0, kt3, nullptr, nullptr, nullptr},
    /*   8 */ {" ", "", Id(0x0007), kParamSelector, 2, 28, 0, 1, 0, 0, 0, 0, 0x0, kt6, nullptr, nullptr, nullptr},
    /*   9 */ {" ", "", Id(0x0008), kParamSelector, 2, 28, 2, 3, 0, 0, 0, 0, 0x0, kt7, nullptr, nullptr, nullptr},
    /*  10 */ {" ", "", Id(0x0009), kParamSelector, 2, 28, 5, 6, 0, 0, 0, 0, 0x0, kt8, nullptr, nullptr, nullptr},
    /*  11 */ {" ", "", Id(0x000A), kParamNumber, 7, 29, 0, 7, -1, -1, 127, -1, 0x0, kt9, nullptr, nullptr, nullptr},
    /*  12 */ {" ", "", Id(0x000B), kParamNumber, 7, 7, 0, 7, 0, -60, 60, 0, 0x0, kt10, nullptr, nullptr, nullptr},
    /*  13 */ {" ", "", Id(0x000C), kParamNumber, 26, 8, 0, 15, 0, -1200, 1200, 0, 0x0, kt11, nullptr, nullptr, nullptr},
    /*  14 */ {" ", "", Id(0x000D), kParamNumber, 7, 9, 0, 7, 0, -5, 5, 0, 0x0, kt12, nullptr, nullptr, nullptr},
    /*  15 */ {" ", "", Id(0x000E), kParamNumber, 7, 6, 0, 7, 0, -25, -24, 0, 0x0, kt13, nullptr, nullptr, nullptr},
    /*  16 */ {" ", "", Id(0x000F), kParamNumber, 2, 10, 0, 7, 0, 0, 97, 0, 0x0, kt14, nullptr, nullptr, nullptr},
    /*  17 */ {" ", "", Id(0x0010), kParamSelector, 2, 12, 0, 6, 0, 0, 9, 0, 0x0, kt15, nullptr, nullptr, nullptr},
    /*  18 */ {" ", "", Id(0x0011), kParamSwitch, 2, 12, 7, 7, 0, 0, 1, 0, 0x0, kt16, nullptr, nullptr, nullptr},
    /*  19 */ {" ", "", Id(0x0012), kParamNumber, 2, 13, 0, 7, 0, 1, 32, 0, 0x0, kt17, nullptr, nullptr, nullptr},
    /*  20 */ {" ", "", Id(0x0013), kParamSwitch, 2, 27, 5, 5, 0, 0, 1, 0, 0x0, kt16, nullptr, nullptr, nullptr},
    /*  21 */ {" ", "", Id(0x0014), kParamSwitch, 2, 25, 0, 0, 0, 0, 0, 0, 0x0, kt18, nullptr, nullptr, nullptr},
    /*  22 */ {" ", "", Id(0x0015), kParamSwitch, 2, 25, 1, 1, 0, 0, 0, 0, 0x0, kt18, nullptr, nullptr, nullptr},
    /*  23 */ {" ", "", Id(0x0016), kParamSwitch, 2, 25, 2, 2, 0, 0, 0, 0, 0x0, kt18, nullptr, nullptr, nullptr},
    /*  24 */ {" ", "", Id(0x0017), kParamSwitch, 2, 25, 3, 3, 0, 0, 0, 0, 0x0, kt18, nullptr, nullptr, nullptr},
    /*  25 */ {" ", "", Id(0x0018), kParamSwitch, 2, 25, 4, 4, 0, 0, 0, 0, 0x0, kt18, nullptr, nullptr, nullptr},
    /*  26 */ {" ", "", Id(0x0019), kParamSwitch, 2, 25, 5, 5, 0, 0, 0, 0, 0x0, kt18, nullptr, nullptr, nullptr},
    /*  27 */ {" ", "", Id(0x001A), kParamSwitch, 2, 25, 6, 6, 0, 0, 0, 0, 0x0, kt18, nullptr, nullptr, nullptr},
    /*  28 */ {" ", "", Id(0x001B), kParamSwitch, 2, 25, 7, 7, 0, 0, 0, 0, 0x0, kt18, nullptr, nullptr, nullptr},
    /*  29 */ {" ", "", Id(0x001C), kParamSwitch, 2, 27, 0, 0, 0, 0, 0, 0, 0x0, kt18, nullptr, nullptr, nullptr},
    /*  30 */ {" ", "", Id(0x001D), kParamSwitch, 2, 27, 1, 1, 0, 0, 0, 0, 0x0, kt18, nullptr, nullptr, nullptr},
    /*  31 */ {" ", "", Id(0x001E), kParamSwitch, 2, 27, 2, 2, 0, 0, 0, 0, 0x0, kt18, nullptr, nullptr, nullptr},
    /*  32 */ {" ", "", Id(0x001F), kParamSwitch, 2, 27, 3, 3, 0, 0, 0, 0, 0x0, kt18, nullptr, nullptr, nullptr},
    /*  33 */ {" ", "", Id(0x0020), kParamSwitch, 2, 27, 4, 4, 0, 0, 0, 0, 0x0, kt18, nullptr, nullptr, nullptr},
    /*  34 */ {" ", "", Id(0x0021), kParamSelector, 2, 27, 7, 7, 0, 0, 0, 0, 0x0, kt16, nullptr, nullptr, nullptr},
    /*  35 */ {" ", "", Id(0x0022), kParamSelector, 2, 0, 0, 0, 0, 0, 1, 0, 0x10, kt16, nullptr, nullptr, nullptr},
    /*  36 */ {" ", "", Id(0x0023), kParamSelector, 2, 30, 0, 7, 0, 0, 127, 0, 0x100, kt19, nullptr, nullptr, nullptr},
    /*  37 */ {" ", "", Id(0x0024), kParamSelector, 2, 32, 0, 3, 0, 0, 0, 0, 0x0, kt20, nullptr, nullptr, nullptr},
    /*  38 */ {" ", "", Id(0x0025), kParamSelector, 2, 32, 4, 7, 0, 0, 0, 0, 0x0, kt20, nullptr, nullptr, nullptr},
    /*  39 */ {" ", "", Id(0x0026), kParamSelector, 2, 31, 0, 7, 0, 0, 127, 0, 0x100, kt19, nullptr, nullptr, nullptr},
    /*  40 */ {" ", "", Id(0x0027), kParamNumber, 2, 33, 0, 7, 1, 1, 127, 1, 0x0, kt3, nullptr, nullptr, nullptr},
    /*  41 */ {" ", "", Id(0x0028), kParamSelector, 2, 35, 0, 3, 0, 0, 0, 0, 0x0, kt21, nullptr, nullptr, nullptr},
    /*  42 */ {" ", "", Id(0x0029), kParamSelector, 2, 35, 4, 7, 0, 0, 0, 0, 0x0, kt21, nullptr, nullptr, nullptr},
    /*  43 */ {" ", "", Id(0x002A), kParamNumber, 2, 34, 0, 7, 1, 1, 127, 1, 0x0, kt3, nullptr, nullptr, nullptr},
    /*  44 */ {" ", "", Id(0x002B), kParamSelector, 12, 22, 0, 4, 0, 0, 0, 0, 0x4000, kt22, nullptr, nullptr, nullptr},
    /*  45 */ {" ", "", Id(0x002C), kParamSelector, 2, 22, 5, 6, 0, 0, 0, 0, 0x0, kt23, nullptr, nullptr, nullptr},
    /*  46 */ {" ", "", Id(0x002D), kParamNumber, 2, 15, 0, 7, 0, 0, 127, 0, 0x0, kt3, nullptr, nullptr, nullptr},
    /*  47 */ {" ", "", Id(0x002E), kParamNumber, 2, 16, 0, 7, 0, 0, 127, 0, 0x0, kt3, nullptr, nullptr, nullptr},
    /*  48 */ {" ", "", Id(0x002F), kParamSelector, 11, 17, 0, 7, 0, 0, 0, 0, 0x2000, kt24, nullptr, nullptr, nullptr},
    /*  49 */ {" ", "", Id(0x0030), kParamSelector, 11, 18, 0, 7, 0, 0, 0, 0, 0x2000, kt24, nullptr, nullptr, nullptr},
    /*  50 */ {" ", "", Id(0x0031), kParamSelector, 11, 19, 0, 7, 0, 0, 0, 0, 0x2000, kt24, nullptr, nullptr, nullptr},
    /*  51 */ {" ", "", Id(0x0032), kParamSelector, 11, 20, 0, 7, 0, 0, 0, 0, 0x2000, kt24, nullptr, nullptr, nullptr},
    /*  52 */ {" ", "", Id(0x0033), kParamSelector, 11, 21, 0, 7, 0, 0, 0, 0, 0x2000, kt24, nullptr, nullptr, nullptr},
    /*  53 */ {" ", "", Id(0x0034), kParamNumber, 7, 36, 0, 7, 0, -99, 99, 0, 0x0, kt10, nullptr, nullptr, nullptr},
    /*  54 */ {" ", "", Id(0x0035), kParamNumber, 7, 37, 0, 7, 0, -99, 99, 0, 0x0, kt10, nullptr, nullptr, nullptr},
    /*  55 */ {" ", "", Id(0x0036), kParamNumber, 7, 38, 0, 7, 0, -99, 99, 0, 0x0, kt10, nullptr, nullptr, nullptr},
    /*  56 */ {" ", "", Id(0x0037), kParamNumber, 7, 39, 0, 7, 0, -99, 99, 0, 0x0, kt10, nullptr, nullptr, nullptr},
    /*  57 */ {" ", "", Id(0x0038), kParamNumber, 7, 40, 0, 7, 0, -99, 99, 0, 0x0, kt10, nullptr, nullptr, nullptr},
    /*  58 */ {" ", "", Id(0x0039), kParamNumber, 7, 41, 0, 7, 0, -99, 99, 0, 0x0, kt10, nullptr, nullptr, nullptr},
    /*  59 */ {" ", "", Id(0x003A), kParamNumber, 7, 42, 0, 7, 0, -99, 99, 0, 0x0, kt10, nullptr, nullptr, nullptr},
    /*  60 */ {" ", "", Id(0x003B), kParamNumber, 7, 43, 0, 7, 0, -99, 99, 0, 0x0, kt10, nullptr, nullptr, nullptr},
};

// Same layout, ids and order as the timbre rows; only rows 4 and 5 differ. Row 4 has the five-way
// status and kind 2 in place of 6, and row 5 is a number from 0 to 15 in place of a selector with
// a global choice. Any other change to one table has to be made in the other as well, or the two
// parts drift apart.
const ParamInfo kTrackRows[] = {
    /*   0 */ {"", "", Id(0x0000), kParamCaption, 0, 0, 0, 0, 0, 0, 0, 0, 0x0, "", nullptr, nullptr, nullptr},
    /*   1 */ {" ", "", Id(0x0000), kParamNumber, 24, 0, 0, 15, 0, 0, 0, 0, 0x0, kt1, nullptr, nullptr, nullptr},
    /*   2 */ {" ", "", Id(0x0001), kParamNumber, 2, 14, 0, 7, 64, 0, 127, 64, 0x0, kt2, nullptr, nullptr, nullptr},
    /*   3 */ {" ", "", Id(0x0002), kParamNumber, 2, 5, 0, 7, 0, 0, 127, 0, 0x0, kt3, nullptr, nullptr, nullptr},
    /*   4 */ {" ", "", Id(0x0003), kParamSelector, 2, 2, 5, 7, 0, 0, 0, 0, 0x0, kTrackStatus, nullptr, nullptr, nullptr},
    /*   5 */ {" ", "", Id(0x0004), kParamNumber, 2, 2, 0, 4, 0, 0, 15, 0, 0x0, kTrackChannel, nullptr, nullptr, nullptr},
    /*   6 */ {" ", "", Id(0x0005), kParamNumber, 2, 3, 0, 7, 0, 0, 127, 0, 0x0, kt3, nullptr, nullptr, nullptr},
    /*   7 */ {" ", "", Id(0x0006), kParamNumber, 2, 4, 0, 7, 0, 0, 127, 0, 0x0, kt3, nullptr, nullptr, nullptr},
    /*   8 */ {" ", "", Id(0x0007), kParamSelector, 2, 28, 0, 1, 0, 0, 0, 0, 0x0, kt6, nullptr, nullptr, nullptr},
    /*   9 */ {" ", "", Id(0x0008), kParamSelector, 2, 28, 2, 3, 0, 0, 0, 0, 0x0, kt7, nullptr, nullptr, nullptr},
    /*  10 */ {" ", "", Id(0x0009), kParamSelector, 2, 28, 5, 6, 0, 0, 0, 0, 0x0, kt8, nullptr, nullptr, nullptr},
    /*  11 */ {" ", "", Id(0x000A), kParamNumber, 7, 29, 0, 7, -1, -1, 127, -1, 0x0, kt9, nullptr, nullptr, nullptr},
    /*  12 */ {" ", "", Id(0x000B), kParamNumber, 7, 7, 0, 7, 0, -60, 60, 0, 0x0, kt10, nullptr, nullptr, nullptr},
    /*  13 */ {" ", "", Id(0x000C), kParamNumber, 26, 8, 0, 15, 0, -1200, 1200, 0, 0x0, kt11, nullptr, nullptr, nullptr},
    /*  14 */ {" ", "", Id(0x000D), kParamNumber, 7, 9, 0, 7, 0, -5, 5, 0, 0x0, kt12, nullptr, nullptr, nullptr},
    /*  15 */ {" ", "", Id(0x000E), kParamNumber, 7, 6, 0, 7, 0, -25, -24, 0, 0x0, kt13, nullptr, nullptr, nullptr},
    /*  16 */ {" ", "", Id(0x000F), kParamNumber, 2, 10, 0, 7, 0, 0, 97, 0, 0x0, kt14, nullptr, nullptr, nullptr},
    /*  17 */ {" ", "", Id(0x0010), kParamSelector, 2, 12, 0, 6, 0, 0, 9, 0, 0x0, kt15, nullptr, nullptr, nullptr},
    /*  18 */ {" ", "", Id(0x0011), kParamSwitch, 2, 12, 7, 7, 0, 0, 1, 0, 0x0, kt16, nullptr, nullptr, nullptr},
    /*  19 */ {" ", "", Id(0x0012), kParamNumber, 2, 13, 0, 7, 0, 1, 32, 0, 0x0, kt17, nullptr, nullptr, nullptr},
    /*  20 */ {" ", "", Id(0x0013), kParamSwitch, 2, 27, 5, 5, 0, 0, 1, 0, 0x0, kt16, nullptr, nullptr, nullptr},
    /*  21 */ {" ", "", Id(0x0014), kParamSwitch, 2, 25, 0, 0, 0, 0, 0, 0, 0x0, kt18, nullptr, nullptr, nullptr},
    /*  22 */ {" ", "", Id(0x0015), kParamSwitch, 2, 25, 1, 1, 0, 0, 0, 0, 0x0, kt18, nullptr, nullptr, nullptr},
    /*  23 */ {" ", "", Id(0x0016), kParamSwitch, 2, 25, 2, 2, 0, 0, 0, 0, 0x0, kt18, nullptr, nullptr, nullptr},
    /*  24 */ {" ", "", Id(0x0017), kParamSwitch, 2, 25, 3, 3, 0, 0, 0, 0, 0x0, kt18, nullptr, nullptr, nullptr},
    /*  25 */ {" ", "", Id(0x0018), kParamSwitch, 2, 25, 4, 4, 0, 0, 0, 0, 0x0, kt18, nullptr, nullptr, nullptr},
    /*  26 */ {" ", "", Id(0x0019), kParamSwitch, 2, 25, 5, 5, 0, 0, 0, 0, 0x0, kt18, nullptr, nullptr, nullptr},
    /*  27 */ {" ", "", Id(0x001A), kParamSwitch, 2, 25, 6, 6, 0, 0, 0, 0, 0x0, kt18, nullptr, nullptr, nullptr},
    /*  28 */ {" ", "", Id(0x001B), kParamSwitch, 2, 25, 7, 7, 0, 0, 0, 0, 0x0, kt18, nullptr, nullptr, nullptr},
    /*  29 */ {" ", "", Id(0x001C), kParamSwitch, 2, 27, 0, 0, 0, 0, 0, 0, 0x0, kt18, nullptr, nullptr, nullptr},
    /*  30 */ {" ", "", Id(0x001D), kParamSwitch, 2, 27, 1, 1, 0, 0, 0, 0, 0x0, kt18, nullptr, nullptr, nullptr},
    /*  31 */ {" ", "", Id(0x001E), kParamSwitch, 2, 27, 2, 2, 0, 0, 0, 0, 0x0, kt18, nullptr, nullptr, nullptr},
    /*  32 */ {" ", "", Id(0x001F), kParamSwitch, 2, 27, 3, 3, 0, 0, 0, 0, 0x0, kt18, nullptr, nullptr, nullptr},
    /*  33 */ {" ", "", Id(0x0020), kParamSwitch, 2, 27, 4, 4, 0, 0, 0, 0, 0x0, kt18, nullptr, nullptr, nullptr},
    /*  34 */ {" ", "", Id(0x0021), kParamSelector, 2, 27, 7, 7, 0, 0, 0, 0, 0x0, kt16, nullptr, nullptr, nullptr},
    /*  35 */ {" ", "", Id(0x0022), kParamSelector, 2, 0, 0, 0, 0, 0, 1, 0, 0x10, kt16, nullptr, nullptr, nullptr},
    /*  36 */ {" ", "", Id(0x0023), kParamSelector, 2, 30, 0, 7, 0, 0, 127, 0, 0x100, kt19, nullptr, nullptr, nullptr},
    /*  37 */ {" ", "", Id(0x0024), kParamSelector, 2, 32, 0, 3, 0, 0, 0, 0, 0x0, kt20, nullptr, nullptr, nullptr},
    /*  38 */ {" ", "", Id(0x0025), kParamSelector, 2, 32, 4, 7, 0, 0, 0, 0, 0x0, kt20, nullptr, nullptr, nullptr},
    /*  39 */ {" ", "", Id(0x0026), kParamSelector, 2, 31, 0, 7, 0, 0, 127, 0, 0x100, kt19, nullptr, nullptr, nullptr},
    /*  40 */ {" ", "", Id(0x0027), kParamNumber, 2, 33, 0, 7, 1, 1, 127, 1, 0x0, kt3, nullptr, nullptr, nullptr},
    /*  41 */ {" ", "", Id(0x0028), kParamSelector, 2, 35, 0, 3, 0, 0, 0, 0, 0x0, kt21, nullptr, nullptr, nullptr},
    /*  42 */ {" ", "", Id(0x0029), kParamSelector, 2, 35, 4, 7, 0, 0, 0, 0, 0x0, kt21, nullptr, nullptr, nullptr},
    /*  43 */ {" ", "", Id(0x002A), kParamNumber, 2, 34, 0, 7, 1, 1, 127, 1, 0x0, kt3, nullptr, nullptr, nullptr},
    /*  44 */ {" ", "", Id(0x002B), kParamSelector, 12, 22, 0, 4, 0, 0, 0, 0, 0x4000, kt22, nullptr, nullptr, nullptr},
    /*  45 */ {" ", "", Id(0x002C), kParamSelector, 2, 22, 5, 6, 0, 0, 0, 0, 0x0, kt23, nullptr, nullptr, nullptr},
    /*  46 */ {" ", "", Id(0x002D), kParamNumber, 2, 15, 0, 7, 0, 0, 127, 0, 0x0, kt3, nullptr, nullptr, nullptr},
    /*  47 */ {" ", "", Id(0x002E), kParamNumber, 2, 16, 0, 7, 0, 0, 127, 0, 0x0, kt3, nullptr, nullptr, nullptr},
    /*  48 */ {" ", "", Id(0x002F), kParamSelector, 11, 17, 0, 7, 0, 0, 0, 0, 0x2000, kt24, nullptr, nullptr, nullptr},
    /*  49 */ {" ", "", Id(0x0030), kParamSelector, 11, 18, 0, 7, 0, 0, 0, 0, 0x2000, kt24, nullptr, nullptr, nullptr},
    /*  50 */ {" ", "", Id(0x0031), kParamSelector, 11, 19, 0, 7, 0, 0, 0, 0, 0x2000, kt24, nullptr, nullptr, nullptr},
    /*  51 */ {" ", "", Id(0x0032), kParamSelector, 11, 20, 0, 7, 0, 0, 0, 0, 0x2000, kt24, nullptr, nullptr, nullptr},
    /*  52 */ {" ", "", Id(0x0033), kParamSelector, 11, 21, 0, 7, 0, 0, 0, 0, 0x2000, kt24, nullptr, nullptr, nullptr},
    /*  53 */ {" ", "", Id(0x0034), kParamNumber, 7, 36, 0, 7, 0, -99, 99, 0, 0x0, kt10, nullptr, nullptr, nullptr},
    /*  54 */ {" ", "", Id(0x0035), kParamNumber, 7, 37, 0, 7, 0, -99, 99, 0, 0x0, kt10, nullptr, nullptr, nullptr},
    /*  55 */ {" ", "", Id(0x0036), kParamNumber, 7, 38, 0, 7, 0, -99, 99, 0, 0x0, kt10, nullptr, nullptr, nullptr},
    /*  56 */ {" ", "", Id(0x0037), kParamNumber, 7, 39, 0, 7, 0, -99, 99, 0, 0x0, kt10, nullptr, nullptr, nullptr},
    /*  57 */ {" ", "", Id(0x0038), kParamNumber, 7, 40, 0, 7, 0, -99, 99, 0, 0x0, kt10, nullptr, nullptr, nullptr},
    /*  58 */ {" ", "", Id(0x0039), kParamNumber, 7, 41, 0, 7, 0, -99, 99, 0, 0x0, kt10, nullptr, nullptr, nullptr},
    /*  59 */ {" ", "", Id(0x003A), kParamNumber, 7, 42, 0, 7, 0, -99, 99, 0, 0x0, kt10, nullptr, nullptr, nullptr},
    /*  60 */ {" ", "", Id(0x003B), kParamNumber, 7, 43, 0, 7, 0, -99, 99, 0, 0x0, kt10, nullptr, nullptr, nullptr},
};

}  // namespace

// The row count comes from the array size, 61 here, so it follows when rows are added. The rows
// are local to this source file and are reached from outside only through this object. A const at
// namespace scope is local too unless declared extern beforehand, so the included header has to
// carry that declaration for others to link to it.
const ParamTableDesc TimbreParamTable = {kTimbreRows, sizeof kTimbreRows / sizeof kTimbreRows[0]};
// The size is taken from kTrackRows itself and not from the timbre table, so the count stays right
// even if the two tables come to differ in length.
const ParamTableDesc TrackParamTable = {kTrackRows, sizeof kTrackRows / sizeof kTrackRows[0]};
