// The program play table: 390 rows over the 2140-byte program record (byte
// offsets from the record start; the local-area rows are placed by the
// section). Every label is one blank.

#include "model/CProgPlaySectionImpl.h"
#include "model/EffectTypeSpecs.h"

namespace {

// clang-format off

const char Sp2[] =
    "0\tOff\n1\tOn";
// Rows 11 to 15 and row 69 use this, with 64 as default. The three pieces join without a gap over
// 0 to 127, and v is printed as stored, not as a distance from the centre: 0 gives L000, 63 gives
// L063, 64 gives C064 and 127 gives R127.
const char Sp3[] =
    "0~63\tL%03.0f,v\n64\tC064\n65~127\tR%03.0f,v";
// For rows 16 to 20, kind 10 with flag 0x1000. Off is position 1 in this list but 7 in the record,
// and DecodeBus turns any non-zero value into 1, so a third entry could not be reached. The field
// is bits 0 to 3; bits 4 and 5 of the same byte belong to the Sp6 rows. The byte 0x17 thus reads
// as Off here and as FC1 there.
const char Sp4[] =
    "0\tL/R\n1\tOff";
// Zero-padded to three digits, so 5 shows as 005. No range is named here; Bind passes the row's
// minimum and maximum to the converter along with the spec, which lets one text serve rows from 0
// to 127 and rows from 1 to 127 such as 77 and 78.
const char Sp5[] =
    "%03.0f,v";
// Rows 31 to 35, bits 4 to 5 of the byte that also holds the Sp4 field. Two bits can hold 3, but
// the list and the rows' maximum both end at 2.
const char Sp6[] =
    "0\tOff\n1\tFC1\n2\tFC2\n";
// Rows 36 to 40, a whole byte each. From 5 on the stored number is a code and not the text shown:
// 4 shows 4, but 5 shows 1/2 and 6 shows 3/4. The rows' maximum of 6 is the last code listed.
const char Sp7[] =
    "0\tOff\n1\t1\n2\t2\n3\t3\n4\t4\n5\t1/2\n6\t3/4\n";
// Row 45, in the first of the five effect blocks (type byte at 88, this field at 90). The list
// starts at 2, so the stored number is the one in the name and not a position: 2 is IFX2. Default
// and minimum are 2 to match, as 0 and 1 have no entry.
const char Sp8[] =
    "2\tIFX2\n3\tIFX3\n4\tIFX4\n5\tIFX5";
// Row 46, the same field one block later, at 90 + 76 = 166. IFX2 is absent here, and the row's
// default and minimum move up to 3 with the list.
const char Sp9[] =
    "3\tIFX3\n4\tIFX4\n5\tIFX5";
// Row 47, again 76 bytes on at 242, starting at 4. If the first entry of such a list changes, the
// row's default must change with it: Bind copies the default without testing it against the
// converter's range.
const char Sp10[] =
    "4\tIFX4\n5\tIFX5";
// Row 54, bit 1 of byte 542. The row gives 0 for both minimum and maximum; Bind overwrites them
// with the converter's range, so the spec and not the row decides which values are offered. The
// other list rows with a 0 to 0 range rely on the same step.
const char Sp12[] =
    "0\tChain Off\n1\tOn";
// Row 55, bit 0 of the byte that holds the Sp12 field. Each row writes through its own mask, so
// changing the order leaves the chain bit alone: 0x02 with 1 written here becomes 0x03, which
// reads as chain On with MFX2 in front.
const char Sp13[] =
    "0\tMFX1 -> MFX2\n1\tMFX2 -> MFX1";
// Thirteen rows share this list: 60, 66, 325 to 329, 338 to 342 and 353, all of kind 11 with flag
// 0x2000. Positions 0 to 5 are stored as they are; Off is position 6 in the list and 12 in the
// record, and a raw value above 5 reads as Off. Off must therefore stay at 6: an entry put before
// it would need new limits in EncodeBus, DecodeBus and the accessor. Row 353 has just bits 0 to 4,
// which still hold 12.
const char Sp14[] =
    "0\tL/R\n1\tIFX1\n2\tIFX2\n3\tIFX3\n4\tIFX4\n5\tIFX5\n6\tOff";
// Rows 61 and 67 in bits 0 to 1 of their bytes, row 354 in bits 5 to 6 of byte 1295. In that last
// byte the Sp14 field lies below and an on/off switch in bit 7: 0x4C reads as 12 (Off) for the
// bus, FC2 here and Off for the switch. The raw value 3 has no entry.
const char Sp15[] =
    "0\tOff\n1\tFC1\n2\tFC2";
// Zero-padded to two digits, so 7 shows as 07. Row 381 has a whole byte at 1291 and stops at 99,
// the largest number that keeps this width.
const char Sp16[] =
    "%02.0f,v";
// Row 70, a whole byte at 654 although just 0 and 1 are listed. The user pattern number is stored
// apart from it, in row 71's 16-bit field at 652.
const char Sp17[] =
    "0\tPreset\n1\tUser";
// The text holds two conversions, so v is listed twice after it: 12 shows as U012:UserPattern 012.
// Row 71 is kind 25, low byte at 652 and high byte at 653, so 300 (0x012C) is stored as 2C 01.
const char Sp18[] =
    "U%03.0f:UserPattern %03.0f,v,v";
// Row 72, bit 0 of byte 655. Four rows split that byte: this one, row 73 in bits 1 to 2, row 74 in
// bit 3 and row 80 in bit 4. The byte 0x0B reads as Wait KBD Trigger here, On in rows 73 and 74
// and Off in row 80.
const char Sp19[] =
    "0\tStart Immediately\n1\tWait KBD Trigger";
// Row 73. The field is two bits wide and can hold 2 and 3, which have no entry. The entries are
// those of Sp2, with a newline after the last one as well.
const char Sp20[] =
    "0\tOff\n1\tOn\n";
// 128 note names without numbers, so the position is the value: C-1 is 0, C4 is 60 and G9 is 127.
// Adding or dropping a line would rename the notes after it. Rows 75, 76, 320 and 321 use a whole
// byte and carry flag 0x100, which also admits typed numbers. The twelve even rows from 88 to 110
// use bits 0 to 6, which hold exactly 0 to 127, and leave bit 7 to the row after them.
const char Sp21[] =
    "C-1\nC#-1\nD-1\nD#-1\nE-1\nF-1\nF#-1\nG-1\nG#-1\nA-1\nA#-1\nB-1\nC0\nC#0\nD0\nD#0\nE0\nF0\nF#0\nG0\nG#0\nA0\nA#0\nB0\nC1\nC#1\nD1\nD#1\nE1\nF1\nF#1\nG1\nG#1\nA1\nA#1\nB1\nC2\nC#2\nD2\nD#2\nE2\nF2\nF#2\nG2\nG#2\nA2\nA#2\nB2\nC3\nC#3\nD3\nD#3\nE3\nF3\nF#3\nG3\nG#3\nA3\nA#3\nB3\nC4\nC#4\nD4\nD#4\nE4\nF4\nF#4\nG4\nG#4\nA4\nA#4\nB4\nC5\nC#5\nD5\nD#5\nE5\nF5\nF#5\nG5\nG#5\nA5\nA#5\nB5\nC6\nC#6\nD6\nD#6\nE6\nF6\nF#6\nG6\nG#6\nA6\nA#6\nB6\nC7\nC#7\nD7\nD#7\nE7\nF7\nF#7\nG7\nG#7\nA7\nA#7\nB7\nC8\nC#8\nD8\nD#8\nE8\nF8\nF#8\nG8\nG#8\nA8\nA#8\nB8\nC9\nC#9\nD9\nD#9\nE9\nF9\nF#9\nG9";
// The sign is printed for positive numbers too and counts towards the width of three: 5 gives +05,
// 0 gives +00 and -24 gives -24. The rows are kind 7, two's complement, so row 79 stores -24 as
// 0xE8. Rows 368 to 375 run from -99 to 99; they carry flag 0x400, so their offsets 2 to 9 belong
// to the side buffer and not to the program record.
const char Sp22[] =
    "%+03.0f,v";
// Sign without padding, so 5 gives +5 where Sp22 gives +05. Rows 82 to 84 keep -64 to 63 as a
// two's-complement byte: -64 is stored as 0xC0, not as 0 as it would be with the offset coding of
// kind 8.
const char Sp23[] =
    "%+.0f,v";
// The split literals matter: a hex escape swallows every hex digit that follows, so \x19 and 3
// written together would be the single escape \x193. A blank ends the escape, so the other entries
// need no split. The eight entries fill the three-bit field (bits 2 to 4) of rows 85 and 310. Each
// even entry is two thirds of the one after it, as 1/48 is of 1/32.
const char Sp24[] =
    "0\t\x19" "3\x0d (1/48)\n1\t\x19  \x0d (1/32)\n2\t\x1a" "3\x0d (1/24)\n3\t\x1a  \x0d (1/16)\n4\t\x1b" "3\x0d (1/12)\n5\t\x1b  \x0d (1/8)\n6\t\x1c" "3\x0d (1/6)\n7\t\x1c  \x0d (1/4)";
// Plain decimal without padding, and with a sign just for negative numbers, as rows 306 to 308
// (-64 to 63) show. It suits wide fields too: row 304 runs from 4000 to 30000 in a 16-bit
// little-endian field, where its default 12000 (0x2EE0) is stored as E0 2E.
const char Sp25[] =
    "%.0f,v";
// Row 87 stores the exponent and not the factor: 0, 1 and 2 show as x1, x2 and x4, that is 2 to
// the power of the value. Writing 4 to get x4 would store a value without an entry.
const char Sp26[] =
    "0\tx1\n1\tx2\n2\tx4";
// Row 89, bit 7 of byte 712, whose bits 0 to 6 are the note of row 88. The byte 0xA4 splits into 1
// (Kick) and 36, which Sp21 shows as C2. Both rows write through their masks, so changing one
// leaves the other as it was.
const char Sp27[] =
    "0\tALL\n1\tKick";
// Row 91, byte 713. From Sp27 to Sp38 the row pairs advance by one byte and two ids: pair n,
// counted from 0, uses byte 712 + n, with the note under id 0x0502 + 2n and this kind of list
// under 0x0503 + 2n. The specs differ just in the name of entry 1, so their order must follow the
// bytes.
const char Sp28[] =
    "0\tALL\n1\tSnare 1";
const char Sp29[] =
    "0\tALL\n1\tSnare 2";
const char Sp30[] =
    "0\tALL\n1\tH.H Close";
const char Sp31[] =
    "0\tALL\n1\tH.H Open";
const char Sp32[] =
    "0\tALL\n1\tCrash";
// Row 101, pair 6, byte 718. With bit 7 clear, as in 0x33, the list shows ALL, while the note in
// the low bits stays stored: 51, shown as D#3 by row 100.
const char Sp33[] =
    "0\tALL\n1\tRide";
const char Sp34[] =
    "0\tALL\n1\tTom L";
const char Sp35[] =
    "0\tALL\n1\tTom H";
const char Sp36[] =
    "0\tALL\n1\tPerc 1";
const char Sp37[] =
    "0\tALL\n1\tPerc 2";
// Row 111 closes the twelve pairs at byte 723. The next rows start at 726; bytes 724 and 725 have
// no row in this table.
const char Sp38[] =
    "0\tALL\n1\tSFX";
// Used by the first row of each of the 64 three-row groups from row 112 to row 303. A group spans
// eight bytes: group g has this byte at 726 + 8g, a 12-bit little-endian field at 728 + 8g and a
// two-bit field at 730 + 8g, so the last one (g = 63) starts at 1230. Its ids begin at 0x051A +
// 3g. The value 128 shows as (N/A) and needs bit 7, so the field has to be the whole byte.
const char Sp39[] =
    "1~127\t%03.0f,v\n128\t(N/A)";
// Three columns: stored range, shown range, format. From 5 on the shown number is the stored one
// less 5, so 4 shows P4, 5 shows U000(INT), 1028 shows U1023(INT) and 1029 shows U1024(USER). The
// stored pieces must stay adjacent, and both ranges of a piece equally long, for the mapping to
// hold. Row 309 needs its 16 bits, as these values do not fit one byte.
const char Sp40[] =
    "0~4\t0~4\tP%.0f,v\n5~1028\t0~1023\tU%03.0f(INT),v\n1029~1156\t1024~1151\tU%03.0f(USER),v";
// Row 311 stores one less than it shows: 0 is 1oct and 3 is 4oct, which fills bits 0 to 1 of byte
// 1246. Row 310 has bits 2 to 4 of that byte, so 0x0E reads as 3oct here and as entry 3 of Sp24,
// the one with (1/16).
const char Sp41[] =
    "0~3\t1~4\t%.0foct,v";
// Row 312. The doubled percent sign prints one, so 50 shows as 050%. The value 101 lies just past
// the percentages and stands for Step; code that computes with the value must treat it apart.
const char Sp42[] =
    "0~100\t%03.0f%%,v\n101\tStep";
// Row 313, a whole byte at 1249. Two codes follow the plain numbers, 128 for Key and 129 for Step,
// and both need bit 7. The value 0 has no entry, in line with the row's minimum of 1.
const char Sp43[] =
    "1~127\t%03.0f,v\n128\tKey\n129\tStep";
// Row 314, kind 7. The width of four includes the sign, so 5 gives +005, and -100 and +100 fill it
// exactly. Both ends fit the eight-bit two's complement of the byte at 1250; -100 is stored as
// 0x9C.
const char Sp44[] =
    "%+04.0f%,v";
// Rows 324 and 337, kind 26. The range -1200 to 1200 does not fit one byte, hence the signed
// 16-bit little-endian field: -1200 is 0xFB50 and is stored as 50 FB. The width of five includes
// the sign, so 0 shows as +0000.
const char Sp45[] =
    "%+05.0f,v";
// Rows 330 and 343, kind 12 with flag 0x4000. DKit comes first, so positions are one higher than
// in Sp14: IFX1 is 2 here and 1 there, and values must not be carried from one list to the other.
// Off is position 7 in the list and 13 in the record, which fits the six bits 0 to 5; a raw value
// above 6 reads as Off.
const char Sp46[] =
    "0\tDKit\n1\tL/R\n2\tIFX1\n3\tIFX2\n4\tIFX3\n5\tIFX4\n6\tIFX5\n7\tOff";
// Rows 331 and 344, bits 6 to 7 above the Sp46 field. The entries have no numbers, so their order
// is the coding: Off 0, FC1 1, FC2 2. The byte 0x4D reads as 13 (Off) for the bus and FC1 here.
const char Sp47[] =
    "Off\nFC1\nFC2\n";
// Rows 333 and 346. Sixteen pieces of 128 cover 0 to 2047; the first five count from 0 and the
// rest, from 640 on, from 1. So 650 shows as G011 (650 - 640 + 1). Kind 24 stores the low seven
// bits in the first byte and the rest in the second: 650 = 5 * 128 + 10 becomes 10, 5, and the
// second byte is the index of the piece. Pieces must therefore stay 128 long and in this order.
const char Sp48[] =
    "0~127\t0~127\tA%03.0f,v\n128~255\t0~127\tB%03.0f,v\n256~383\t0~127\tC%03.0f,v\n384~511\t0~127\tD%03.0f,v\n512~639\t0~127\tU%03.0f,v\n640~767\t1~128\tG%03.0f,v\n768~895\t1~128\tg(1)%03.0f,v\n896~1023\t1~128\tg(2)%03.0f,v\n1024~1151\t1~128\tg(3)%03.0f,v\n1152~1279\t1~128\tg(4)%03.0f,v\n1280~1407\t1~128\tg(5)%03.0f,v\n1408~1535\t1~128\tg(6)%03.0f,v\n1536~1663\t1~128\tg(7)%03.0f,v\n1664~1791\t1~128\tg(8)%03.0f,v\n1792~1919\t1~128\tg(9)%03.0f,v\n1920~2047\t1~128\tg(d)%03.0f,v\n";
// Row 356, bits 0 to 4 of byte 1302. The six entries are unnumbered, so the stored value is the
// position, 0 for Off to 5 for Pitch Bend Lock, and the order may not change. Five bits can hold
// up to 31; values from 6 on have no entry.
const char Sp49[] =
    "Off                    \nSW1 Mod. \x0d\x0d(CC#80)   \nPortamento SW \x0d\x0d(CC#65) \nOctave Down            \nOctave Up              \nPitch Bend Lock        ";
// Row 357, the same field in the next byte, 1303. It differs from Sp49 in entry 1 alone, SW2 with
// CC#81 in place of SW1 with CC#80, so a change to the other entries belongs in both lists.
const char Sp50[] =
    "Off                    \nSW2 Mod. \x0d\x0d(CC#81)   \nPortamento SW \x0d\x0d(CC#65) \nOctave Down            \nOctave Up              \nPitch Bend Lock        ";
// Rows 360 and 361, bit 6 of bytes 1302 and 1303, between the assignment in bits 0 to 4 and an
// on/off switch in bit 7. The byte 0xC2 reads as switch On, Momentary and assignment 2, Portamento
// SW.
const char Sp51[] =
    "0\tToggle\n1\tMomentary";
// Row 366 at byte 619. The field is the whole byte, not one bit, so a write replaces all eight
// bits, and a stored value such as 2 has no entry.
const char Sp52[] =
    "0\tProg\n1\tGlobal";
// Row 367 at 618, the byte before the one of Sp52, though its row and id come after it. It too
// takes the whole byte.
const char Sp53[] =
    "0\tLine\n1\tMic";
// Row 377, bit 7 of byte 1288, so 0x80 is Mono. Row 352 has bit 5 and row 376 bit 6 of the same
// byte, and the masks keep the three apart when one of them is written.
const char Sp54[] =
    "0\tPoly\n1\tMono";
// Row 382, byte 1292, from 0 to 9. The first piece names the value 0; the second has no range of
// its own and is the format for the other values, so 0 shows as Off and 4 as 4.
const char Sp55[] =
    "0\tOff\n%.0f, v";

// Fills a ParamInfo by position, so the order must follow the struct. def is used twice, as the
// row's default and as its current default. The cast is needed because ids such as 0xFFFF0000 do
// not fit a signed 32-bit number, and braces refuse that narrowing; the id becomes -65536, which
// is not -1, so the row can still be found by id. The three null pointers leave accessor,
// converter and buffer open, and Bind does its work just while the first two are not both set.
#define ROW(id, type, kind, offset, lsb, msb, def, min, max, flags, spec) \
    {" ", "", static_cast<std::int32_t>(id), type, kind, offset, lsb, msb, def, min, max, def, flags, spec, nullptr, nullptr, nullptr}

// The constant rows; ParamTable binds copies and leaves these as they are. Rows 1 to 47 cover five
// effect blocks 76 bytes apart (type bytes at 88, 164, 240, 316 and 392), field by field rather
// than block by block. Rows that share a byte must have bit ranges that do not overlap. Rows 81
// and 83 both have id 0x0301, so a lookup by id gives row 83. Rows 383 and 384 carry flag 0x10, so
// their bytes come from the section and offset 0 is not the record's first byte.
const ParamInfo kRows[] = {
    /*   0 */ ROW(0xFFFF0000, kParamText, 31, 0, 0, 0, 0, 0, 0, 0x0, ""),
    /*   1 */ ROW(0x0A00, kParamSelector, 2, 88, 0, 7, 0, 0, 0, 0x0, kEffectTypeSpecSlotted),
    /*   2 */ ROW(0x0A01, kParamSelector, 2, 164, 0, 7, 0, 0, 0, 0x0, kEffectTypeSpecSlotted),
    /*   3 */ ROW(0x0A02, kParamSelector, 2, 240, 0, 7, 0, 0, 0, 0x0, kEffectTypeSpecSlotted),
    /*   4 */ ROW(0x0A03, kParamSelector, 2, 316, 0, 7, 0, 0, 0, 0x0, kEffectTypeSpecSlotted),
    /*   5 */ ROW(0x0A04, kParamSelector, 2, 392, 0, 7, 0, 0, 0, 0x0, kEffectTypeSpecSlotted),
    /*   6 */ ROW(0x0A05, kParamSwitch, 2, 89, 6, 6, 0, 0, 0, 0x0, Sp2),
    /*   7 */ ROW(0x0A06, kParamSwitch, 2, 165, 6, 6, 0, 0, 0, 0x0, Sp2),
    /*   8 */ ROW(0x0A07, kParamSwitch, 2, 241, 6, 6, 0, 0, 0, 0x0, Sp2),
    /*   9 */ ROW(0x0A08, kParamSwitch, 2, 317, 6, 6, 0, 0, 0, 0x0, Sp2),
    /*  10 */ ROW(0x0A09, kParamSwitch, 2, 393, 6, 6, 0, 0, 0, 0x0, Sp2),
    /*  11 */ ROW(0x0A0A, kParamNumber, 2, 92, 0, 7, 64, 0, 127, 0x0, Sp3),
    /*  12 */ ROW(0x0A0B, kParamNumber, 2, 168, 0, 7, 64, 0, 127, 0x0, Sp3),
    /*  13 */ ROW(0x0A0C, kParamNumber, 2, 244, 0, 7, 64, 0, 127, 0x0, Sp3),
    /*  14 */ ROW(0x0A0D, kParamNumber, 2, 320, 0, 7, 64, 0, 127, 0x0, Sp3),
    /*  15 */ ROW(0x0A0E, kParamNumber, 2, 396, 0, 7, 64, 0, 127, 0x0, Sp3),
    /*  16 */ ROW(0x0A0F, kParamSelector, 10, 93, 0, 3, 0, 0, 0, 0x1000, Sp4),
    /*  17 */ ROW(0x0A10, kParamSelector, 10, 169, 0, 3, 0, 0, 0, 0x1000, Sp4),
    /*  18 */ ROW(0x0A11, kParamSelector, 10, 245, 0, 3, 0, 0, 0, 0x1000, Sp4),
    /*  19 */ ROW(0x0A12, kParamSelector, 10, 321, 0, 3, 0, 0, 0, 0x1000, Sp4),
    /*  20 */ ROW(0x0A13, kParamSelector, 10, 397, 0, 3, 0, 0, 0, 0x1000, Sp4),
    /*  21 */ ROW(0x0A14, kParamNumber, 2, 94, 0, 7, 0, 0, 127, 0x0, Sp5),
    /*  22 */ ROW(0x0A15, kParamNumber, 2, 170, 0, 7, 0, 0, 127, 0x0, Sp5),
    /*  23 */ ROW(0x0A16, kParamNumber, 2, 246, 0, 7, 0, 0, 127, 0x0, Sp5),
    /*  24 */ ROW(0x0A17, kParamNumber, 2, 322, 0, 7, 0, 0, 127, 0x0, Sp5),
    /*  25 */ ROW(0x0A18, kParamNumber, 2, 398, 0, 7, 0, 0, 127, 0x0, Sp5),
    /*  26 */ ROW(0x0A19, kParamNumber, 2, 95, 0, 7, 0, 0, 127, 0x0, Sp5),
    /*  27 */ ROW(0x0A1A, kParamNumber, 2, 171, 0, 7, 0, 0, 127, 0x0, Sp5),
    /*  28 */ ROW(0x0A1B, kParamNumber, 2, 247, 0, 7, 0, 0, 127, 0x0, Sp5),
    /*  29 */ ROW(0x0A1C, kParamNumber, 2, 323, 0, 7, 0, 0, 127, 0x0, Sp5),
    /*  30 */ ROW(0x0A1D, kParamNumber, 2, 399, 0, 7, 0, 0, 127, 0x0, Sp5),
    /*  31 */ ROW(0x0A1E, kParamNumber, 2, 93, 4, 5, 0, 0, 2, 0x0, Sp6),
    /*  32 */ ROW(0x0A1F, kParamNumber, 2, 169, 4, 5, 0, 0, 2, 0x0, Sp6),
    /*  33 */ ROW(0x0A20, kParamNumber, 2, 245, 4, 5, 0, 0, 2, 0x0, Sp6),
    /*  34 */ ROW(0x0A21, kParamNumber, 2, 321, 4, 5, 0, 0, 2, 0x0, Sp6),
    /*  35 */ ROW(0x0A22, kParamNumber, 2, 397, 4, 5, 0, 0, 2, 0x0, Sp6),
    /*  36 */ ROW(0x0A23, kParamNumber, 2, 96, 0, 7, 0, 0, 6, 0x0, Sp7),
    /*  37 */ ROW(0x0A24, kParamNumber, 2, 172, 0, 7, 0, 0, 6, 0x0, Sp7),
    /*  38 */ ROW(0x0A25, kParamNumber, 2, 248, 0, 7, 0, 0, 6, 0x0, Sp7),
    /*  39 */ ROW(0x0A26, kParamNumber, 2, 324, 0, 7, 0, 0, 6, 0x0, Sp7),
    /*  40 */ ROW(0x0A27, kParamNumber, 2, 400, 0, 7, 0, 0, 6, 0x0, Sp7),
    /*  41 */ ROW(0x0A28, kParamSwitch, 2, 89, 7, 7, 0, 0, 1, 0x0, Sp2),
    /*  42 */ ROW(0x0A29, kParamSwitch, 2, 165, 7, 7, 0, 0, 1, 0x0, Sp2),
    /*  43 */ ROW(0x0A2A, kParamSwitch, 2, 241, 7, 7, 0, 0, 1, 0x0, Sp2),
    /*  44 */ ROW(0x0A2B, kParamSwitch, 2, 317, 7, 7, 0, 0, 1, 0x0, Sp2),
    /*  45 */ ROW(0x0A2C, kParamNumber, 2, 90, 0, 3, 2, 2, 5, 0x0, Sp8),
    /*  46 */ ROW(0x0A2D, kParamNumber, 2, 166, 0, 3, 3, 3, 5, 0x0, Sp9),
    /*  47 */ ROW(0x0A2E, kParamNumber, 2, 242, 0, 3, 4, 4, 5, 0x0, Sp10),
    /*  48 */ ROW(0x1000, kParamSelector, 2, 468, 0, 7, 0, 0, 0, 0x0, kEffectTypeSpecSlotted),
    /*  49 */ ROW(0x1001, kParamSelector, 2, 536, 0, 7, 0, 0, 0, 0x0, kEffectTypeSpecNumbered),
    /*  50 */ ROW(0x1002, kParamSwitch, 2, 469, 6, 6, 0, 0, 0, 0x0, Sp2),
    /*  51 */ ROW(0x1003, kParamSwitch, 2, 537, 6, 6, 0, 0, 0, 0x0, Sp2),
    /*  52 */ ROW(0x1004, kParamNumber, 2, 540, 0, 7, 0, 0, 127, 0x0, Sp5),
    /*  53 */ ROW(0x1005, kParamNumber, 2, 541, 0, 7, 0, 0, 127, 0x0, Sp5),
    /*  54 */ ROW(0x1006, kParamSelector, 2, 542, 1, 1, 0, 0, 0, 0x0, Sp12),
    /*  55 */ ROW(0x1007, kParamSelector, 2, 542, 0, 0, 0, 0, 0, 0x0, Sp13),
    /*  56 */ ROW(0x1008, kParamNumber, 2, 543, 0, 7, 0, 0, 127, 0x0, Sp5),
    /*  57 */ ROW(0x1300, kParamNumber, 2, 620, 0, 7, 0, 0, 127, 0x0, Sp5),
    /*  58 */ ROW(0x1301, kParamNumber, 2, 622, 0, 7, 0, 0, 127, 0x0, Sp5),
    /*  59 */ ROW(0x1302, kParamNumber, 2, 623, 0, 7, 0, 0, 127, 0x0, Sp5),
    /*  60 */ ROW(0x1303, kParamSelector, 11, 624, 0, 7, 0, 0, 0, 0x2000, Sp14),
    /*  61 */ ROW(0x1304, kParamSelector, 2, 625, 0, 1, 0, 0, 0, 0x0, Sp15),
    /*  62 */ ROW(0x1305, kParamNumber, 2, 625, 7, 7, 0, 0, 99, 0x0, Sp16),
    /*  63 */ ROW(0x1400, kParamNumber, 2, 636, 0, 7, 0, 0, 127, 0x0, Sp5),
    /*  64 */ ROW(0x1401, kParamNumber, 2, 638, 0, 7, 0, 0, 127, 0x0, Sp5),
    /*  65 */ ROW(0x1402, kParamNumber, 2, 639, 0, 7, 0, 0, 127, 0x0, Sp5),
    /*  66 */ ROW(0x1403, kParamSelector, 11, 640, 0, 7, 0, 0, 0, 0x2000, Sp14),
    /*  67 */ ROW(0x1404, kParamSelector, 2, 641, 0, 1, 0, 0, 0, 0x0, Sp15),
    /*  68 */ ROW(0x1405, kParamNumber, 2, 641, 7, 7, 0, 0, 99, 0x0, Sp16),
    /*  69 */ ROW(0x1406, kParamNumber, 2, 637, 0, 7, 64, 0, 127, 0x0, Sp3),
    /*  70 */ ROW(0x0200, kParamSelector, 2, 654, 0, 7, 0, 0, 1, 0x0, Sp17),
    /*  71 */ ROW(0x0201, kParamNumber, 25, 652, 0, 15, 0, 0, -1, 0x0, Sp18),
    /*  72 */ ROW(0x0202, kParamSelector, 2, 655, 0, 0, 0, 0, 0, 0x0, Sp19),
    /*  73 */ ROW(0x0203, kParamSelector, 2, 655, 1, 2, 0, 0, 0, 0x0, Sp20),
    /*  74 */ ROW(0x0204, kParamSelector, 2, 655, 3, 3, 0, 0, 0, 0x0, Sp2),
    /*  75 */ ROW(0x0205, kParamSelector, 2, 656, 0, 7, 0, 0, 127, 0x100, Sp21),
    /*  76 */ ROW(0x0206, kParamSelector, 2, 657, 0, 7, 0, 0, 127, 0x100, Sp21),
    /*  77 */ ROW(0x0207, kParamNumber, 2, 658, 0, 7, 1, 1, 127, 0x0, Sp5),
    /*  78 */ ROW(0x0208, kParamNumber, 2, 659, 0, 7, 1, 1, 127, 0x0, Sp5),
    /*  79 */ ROW(0x0209, kParamNumber, 7, 660, 0, 7, 0, -24, 24, 0x0, Sp22),
    /*  80 */ ROW(0x020A, kParamSelector, 2, 655, 4, 4, 0, 0, 0, 0x0, Sp2),
    /*  81 */ ROW(0x0301, kParamSwitch, 2, 668, 0, 0, 0, 0, 0, 0x0, Sp2),
    /*  82 */ ROW(0x0303, kParamNumber, 7, 669, 0, 7, 0, -64, 63, 0x0, Sp23),
    /*  83 */ ROW(0x0301, kParamNumber, 7, 670, 0, 7, 0, -64, 63, 0x0, Sp23),
    /*  84 */ ROW(0x0302, kParamNumber, 7, 671, 0, 7, 0, -64, 63, 0x0, Sp23),
    /*  85 */ ROW(0x0400, kParamSelector, 2, 674, 2, 4, 0, 0, 0, 0x0, Sp24),
    /*  86 */ ROW(0x0501, kParamNumber, 2, 709, 0, 7, 1, 1, 64, 0x0, Sp25),
    /*  87 */ ROW(0x0500, kParamSelector, 2, 710, 0, 7, 0, 0, 0, 0x0, Sp26),
    /*  88 */ ROW(0x0502, kParamSelector, 2, 712, 0, 6, 0, 0, 0, 0x0, Sp21),
    /*  89 */ ROW(0x0503, kParamSelector, 2, 712, 7, 7, 0, 0, 0, 0x0, Sp27),
    /*  90 */ ROW(0x0504, kParamSelector, 2, 713, 0, 6, 0, 0, 0, 0x0, Sp21),
    /*  91 */ ROW(0x0505, kParamSelector, 2, 713, 7, 7, 0, 0, 0, 0x0, Sp28),
    /*  92 */ ROW(0x0506, kParamSelector, 2, 714, 0, 6, 0, 0, 0, 0x0, Sp21),
    /*  93 */ ROW(0x0507, kParamSelector, 2, 714, 7, 7, 0, 0, 0, 0x0, Sp29),
    /*  94 */ ROW(0x0508, kParamSelector, 2, 715, 0, 6, 0, 0, 0, 0x0, Sp21),
    /*  95 */ ROW(0x0509, kParamSelector, 2, 715, 7, 7, 0, 0, 0, 0x0, Sp30),
    /*  96 */ ROW(0x050A, kParamSelector, 2, 716, 0, 6, 0, 0, 0, 0x0, Sp21),
    /*  97 */ ROW(0x050B, kParamSelector, 2, 716, 7, 7, 0, 0, 0, 0x0, Sp31),
    /*  98 */ ROW(0x050C, kParamSelector, 2, 717, 0, 6, 0, 0, 0, 0x0, Sp21),
    /*  99 */ ROW(0x050D, kParamSelector, 2, 717, 7, 7, 0, 0, 0, 0x0, Sp32),
    /* 100 */ ROW(0x050E, kParamSelector, 2, 718, 0, 6, 0, 0, 0, 0x0, Sp21),
    /* 101 */ ROW(0x050F, kParamSelector, 2, 718, 7, 7, 0, 0, 0, 0x0, Sp33),
    /* 102 */ ROW(0x0510, kParamSelector, 2, 719, 0, 6, 0, 0, 0, 0x0, Sp21),
    /* 103 */ ROW(0x0511, kParamSelector, 2, 719, 7, 7, 0, 0, 0, 0x0, Sp34),
    /* 104 */ ROW(0x0512, kParamSelector, 2, 720, 0, 6, 0, 0, 0, 0x0, Sp21),
    /* 105 */ ROW(0x0513, kParamSelector, 2, 720, 7, 7, 0, 0, 0, 0x0, Sp35),
    /* 106 */ ROW(0x0514, kParamSelector, 2, 721, 0, 6, 0, 0, 0, 0x0, Sp21),
    /* 107 */ ROW(0x0515, kParamSelector, 2, 721, 7, 7, 0, 0, 0, 0x0, Sp36),
    /* 108 */ ROW(0x0516, kParamSelector, 2, 722, 0, 6, 0, 0, 0, 0x0, Sp21),
    /* 109 */ ROW(0x0517, kParamSelector, 2, 722, 7, 7, 0, 0, 0, 0x0, Sp37),
    /* 110 */ ROW(0x0518, kParamSelector, 2, 723, 0, 6, 0, 0, 0, 0x0, Sp21),
    /* 111 */ ROW(0x0519, kParamSelector, 2, 723, 7, 7, 0, 0, 0, 0x0, Sp38),
    /* 112 */ ROW(0x051A, kParamNumber, 2, 726, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 113 */ ROW(0x051B, kParamNumber, 25, 728, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 114 */ ROW(0x051C, kParamNumber, 2, 730, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 115 */ ROW(0x051D, kParamNumber, 2, 734, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 116 */ ROW(0x051E, kParamNumber, 25, 736, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 117 */ ROW(0x051F, kParamNumber, 2, 738, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 118 */ ROW(0x0520, kParamNumber, 2, 742, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 119 */ ROW(0x0521, kParamNumber, 25, 744, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 120 */ ROW(0x0522, kParamNumber, 2, 746, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 121 */ ROW(0x0523, kParamNumber, 2, 750, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 122 */ ROW(0x0524, kParamNumber, 25, 752, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 123 */ ROW(0x0525, kParamNumber, 2, 754, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 124 */ ROW(0x0526, kParamNumber, 2, 758, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 125 */ ROW(0x0527, kParamNumber, 25, 760, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 126 */ ROW(0x0528, kParamNumber, 2, 762, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 127 */ ROW(0x0529, kParamNumber, 2, 766, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 128 */ ROW(0x052A, kParamNumber, 25, 768, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 129 */ ROW(0x052B, kParamNumber, 2, 770, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 130 */ ROW(0x052C, kParamNumber, 2, 774, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 131 */ ROW(0x052D, kParamNumber, 25, 776, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 132 */ ROW(0x052E, kParamNumber, 2, 778, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 133 */ ROW(0x052F, kParamNumber, 2, 782, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 134 */ ROW(0x0530, kParamNumber, 25, 784, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 135 */ ROW(0x0531, kParamNumber, 2, 786, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 136 */ ROW(0x0532, kParamNumber, 2, 790, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 137 */ ROW(0x0533, kParamNumber, 25, 792, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 138 */ ROW(0x0534, kParamNumber, 2, 794, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 139 */ ROW(0x0535, kParamNumber, 2, 798, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 140 */ ROW(0x0536, kParamNumber, 25, 800, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 141 */ ROW(0x0537, kParamNumber, 2, 802, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 142 */ ROW(0x0538, kParamNumber, 2, 806, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 143 */ ROW(0x0539, kParamNumber, 25, 808, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 144 */ ROW(0x053A, kParamNumber, 2, 810, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 145 */ ROW(0x053B, kParamNumber, 2, 814, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 146 */ ROW(0x053C, kParamNumber, 25, 816, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 147 */ ROW(0x053D, kParamNumber, 2, 818, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 148 */ ROW(0x053E, kParamNumber, 2, 822, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 149 */ ROW(0x053F, kParamNumber, 25, 824, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 150 */ ROW(0x0540, kParamNumber, 2, 826, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 151 */ ROW(0x0541, kParamNumber, 2, 830, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 152 */ ROW(0x0542, kParamNumber, 25, 832, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 153 */ ROW(0x0543, kParamNumber, 2, 834, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 154 */ ROW(0x0544, kParamNumber, 2, 838, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 155 */ ROW(0x0545, kParamNumber, 25, 840, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 156 */ ROW(0x0546, kParamNumber, 2, 842, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 157 */ ROW(0x0547, kParamNumber, 2, 846, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 158 */ ROW(0x0548, kParamNumber, 25, 848, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 159 */ ROW(0x0549, kParamNumber, 2, 850, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 160 */ ROW(0x054A, kParamNumber, 2, 854, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 161 */ ROW(0x054B, kParamNumber, 25, 856, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 162 */ ROW(0x054C, kParamNumber, 2, 858, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 163 */ ROW(0x054D, kParamNumber, 2, 862, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 164 */ ROW(0x054E, kParamNumber, 25, 864, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 165 */ ROW(0x054F, kParamNumber, 2, 866, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 166 */ ROW(0x0550, kParamNumber, 2, 870, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 167 */ ROW(0x0551, kParamNumber, 25, 872, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 168 */ ROW(0x0552, kParamNumber, 2, 874, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 169 */ ROW(0x0553, kParamNumber, 2, 878, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 170 */ ROW(0x0554, kParamNumber, 25, 880, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 171 */ ROW(0x0555, kParamNumber, 2, 882, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 172 */ ROW(0x0556, kParamNumber, 2, 886, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 173 */ ROW(0x0557, kParamNumber, 25, 888, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 174 */ ROW(0x0558, kParamNumber, 2, 890, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 175 */ ROW(0x0559, kParamNumber, 2, 894, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 176 */ ROW(0x055A, kParamNumber, 25, 896, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 177 */ ROW(0x055B, kParamNumber, 2, 898, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 178 */ ROW(0x055C, kParamNumber, 2, 902, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 179 */ ROW(0x055D, kParamNumber, 25, 904, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 180 */ ROW(0x055E, kParamNumber, 2, 906, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 181 */ ROW(0x055F, kParamNumber, 2, 910, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 182 */ ROW(0x0560, kParamNumber, 25, 912, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 183 */ ROW(0x0561, kParamNumber, 2, 914, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 184 */ ROW(0x0562, kParamNumber, 2, 918, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 185 */ ROW(0x0563, kParamNumber, 25, 920, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 186 */ ROW(0x0564, kParamNumber, 2, 922, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 187 */ ROW(0x0565, kParamNumber, 2, 926, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 188 */ ROW(0x0566, kParamNumber, 25, 928, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 189 */ ROW(0x0567, kParamNumber, 2, 930, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 190 */ ROW(0x0568, kParamNumber, 2, 934, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 191 */ ROW(0x0569, kParamNumber, 25, 936, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 192 */ ROW(0x056A, kParamNumber, 2, 938, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 193 */ ROW(0x056B, kParamNumber, 2, 942, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 194 */ ROW(0x056C, kParamNumber, 25, 944, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 195 */ ROW(0x056D, kParamNumber, 2, 946, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 196 */ ROW(0x056E, kParamNumber, 2, 950, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 197 */ ROW(0x056F, kParamNumber, 25, 952, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 198 */ ROW(0x0570, kParamNumber, 2, 954, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 199 */ ROW(0x0571, kParamNumber, 2, 958, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 200 */ ROW(0x0572, kParamNumber, 25, 960, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 201 */ ROW(0x0573, kParamNumber, 2, 962, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 202 */ ROW(0x0574, kParamNumber, 2, 966, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 203 */ ROW(0x0575, kParamNumber, 25, 968, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 204 */ ROW(0x0576, kParamNumber, 2, 970, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 205 */ ROW(0x0577, kParamNumber, 2, 974, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 206 */ ROW(0x0578, kParamNumber, 25, 976, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 207 */ ROW(0x0579, kParamNumber, 2, 978, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 208 */ ROW(0x057A, kParamNumber, 2, 982, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 209 */ ROW(0x057B, kParamNumber, 25, 984, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 210 */ ROW(0x057C, kParamNumber, 2, 986, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 211 */ ROW(0x057D, kParamNumber, 2, 990, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 212 */ ROW(0x057E, kParamNumber, 25, 992, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 213 */ ROW(0x057F, kParamNumber, 2, 994, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 214 */ ROW(0x0580, kParamNumber, 2, 998, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 215 */ ROW(0x0581, kParamNumber, 25, 1000, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 216 */ ROW(0x0582, kParamNumber, 2, 1002, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 217 */ ROW(0x0583, kParamNumber, 2, 1006, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 218 */ ROW(0x0584, kParamNumber, 25, 1008, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 219 */ ROW(0x0585, kParamNumber, 2, 1010, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 220 */ ROW(0x0586, kParamNumber, 2, 1014, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 221 */ ROW(0x0587, kParamNumber, 25, 1016, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 222 */ ROW(0x0588, kParamNumber, 2, 1018, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 223 */ ROW(0x0589, kParamNumber, 2, 1022, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 224 */ ROW(0x058A, kParamNumber, 25, 1024, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 225 */ ROW(0x058B, kParamNumber, 2, 1026, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 226 */ ROW(0x058C, kParamNumber, 2, 1030, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 227 */ ROW(0x058D, kParamNumber, 25, 1032, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 228 */ ROW(0x058E, kParamNumber, 2, 1034, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 229 */ ROW(0x058F, kParamNumber, 2, 1038, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 230 */ ROW(0x0590, kParamNumber, 25, 1040, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 231 */ ROW(0x0591, kParamNumber, 2, 1042, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 232 */ ROW(0x0592, kParamNumber, 2, 1046, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 233 */ ROW(0x0593, kParamNumber, 25, 1048, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 234 */ ROW(0x0594, kParamNumber, 2, 1050, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 235 */ ROW(0x0595, kParamNumber, 2, 1054, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 236 */ ROW(0x0596, kParamNumber, 25, 1056, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 237 */ ROW(0x0597, kParamNumber, 2, 1058, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 238 */ ROW(0x0598, kParamNumber, 2, 1062, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 239 */ ROW(0x0599, kParamNumber, 25, 1064, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 240 */ ROW(0x059A, kParamNumber, 2, 1066, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 241 */ ROW(0x059B, kParamNumber, 2, 1070, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 242 */ ROW(0x059C, kParamNumber, 25, 1072, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 243 */ ROW(0x059D, kParamNumber, 2, 1074, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 244 */ ROW(0x059E, kParamNumber, 2, 1078, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 245 */ ROW(0x059F, kParamNumber, 25, 1080, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 246 */ ROW(0x05A0, kParamNumber, 2, 1082, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 247 */ ROW(0x05A1, kParamNumber, 2, 1086, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 248 */ ROW(0x05A2, kParamNumber, 25, 1088, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 249 */ ROW(0x05A3, kParamNumber, 2, 1090, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 250 */ ROW(0x05A4, kParamNumber, 2, 1094, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 251 */ ROW(0x05A5, kParamNumber, 25, 1096, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 252 */ ROW(0x05A6, kParamNumber, 2, 1098, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 253 */ ROW(0x05A7, kParamNumber, 2, 1102, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 254 */ ROW(0x05A8, kParamNumber, 25, 1104, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 255 */ ROW(0x05A9, kParamNumber, 2, 1106, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 256 */ ROW(0x05AA, kParamNumber, 2, 1110, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 257 */ ROW(0x05AB, kParamNumber, 25, 1112, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 258 */ ROW(0x05AC, kParamNumber, 2, 1114, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 259 */ ROW(0x05AD, kParamNumber, 2, 1118, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 260 */ ROW(0x05AE, kParamNumber, 25, 1120, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 261 */ ROW(0x05AF, kParamNumber, 2, 1122, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 262 */ ROW(0x05B0, kParamNumber, 2, 1126, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 263 */ ROW(0x05B1, kParamNumber, 25, 1128, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 264 */ ROW(0x05B2, kParamNumber, 2, 1130, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 265 */ ROW(0x05B3, kParamNumber, 2, 1134, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 266 */ ROW(0x05B4, kParamNumber, 25, 1136, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 267 */ ROW(0x05B5, kParamNumber, 2, 1138, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 268 */ ROW(0x05B6, kParamNumber, 2, 1142, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 269 */ ROW(0x05B7, kParamNumber, 25, 1144, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 270 */ ROW(0x05B8, kParamNumber, 2, 1146, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 271 */ ROW(0x05B9, kParamNumber, 2, 1150, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 272 */ ROW(0x05BA, kParamNumber, 25, 1152, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 273 */ ROW(0x05BB, kParamNumber, 2, 1154, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 274 */ ROW(0x05BC, kParamNumber, 2, 1158, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 275 */ ROW(0x05BD, kParamNumber, 25, 1160, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 276 */ ROW(0x05BE, kParamNumber, 2, 1162, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 277 */ ROW(0x05BF, kParamNumber, 2, 1166, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 278 */ ROW(0x05C0, kParamNumber, 25, 1168, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 279 */ ROW(0x05C1, kParamNumber, 2, 1170, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 280 */ ROW(0x05C2, kParamNumber, 2, 1174, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 281 */ ROW(0x05C3, kParamNumber, 25, 1176, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 282 */ ROW(0x05C4, kParamNumber, 2, 1178, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 283 */ ROW(0x05C5, kParamNumber, 2, 1182, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 284 */ ROW(0x05C6, kParamNumber, 25, 1184, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 285 */ ROW(0x05C7, kParamNumber, 2, 1186, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 286 */ ROW(0x05C8, kParamNumber, 2, 1190, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 287 */ ROW(0x05C9, kParamNumber, 25, 1192, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 288 */ ROW(0x05CA, kParamNumber, 2, 1194, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 289 */ ROW(0x05CB, kParamNumber, 2, 1198, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 290 */ ROW(0x05CC, kParamNumber, 25, 1200, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 291 */ ROW(0x05CD, kParamNumber, 2, 1202, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 292 */ ROW(0x05CE, kParamNumber, 2, 1206, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 293 */ ROW(0x05CF, kParamNumber, 25, 1208, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 294 */ ROW(0x05D0, kParamNumber, 2, 1210, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 295 */ ROW(0x05D1, kParamNumber, 2, 1214, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 296 */ ROW(0x05D2, kParamNumber, 25, 1216, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 297 */ ROW(0x05D3, kParamNumber, 2, 1218, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 298 */ ROW(0x05D4, kParamNumber, 2, 1222, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 299 */ ROW(0x05D5, kParamNumber, 25, 1224, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 300 */ ROW(0x05D6, kParamNumber, 2, 1226, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 301 */ ROW(0x05D7, kParamNumber, 2, 1230, 0, 7, 1, 1, 128, 0x0, Sp39),
    /* 302 */ ROW(0x05D8, kParamNumber, 25, 1232, 0, 11, 0, 0, 4095, 0x0, Sp25),
    /* 303 */ ROW(0x05D9, kParamNumber, 2, 1234, 0, 1, 0, 0, 1, 0x0, Sp25),
    /* 304 */ ROW(0x0600, kParamNumber, 25, 1236, 0, 15, 12000, 4000, 30000, 0x0, Sp25),
    /* 305 */ ROW(0x0601, kParamSwitch, 2, 1240, 0, 0, 0, 0, 0, 0x0, Sp2),
    /* 306 */ ROW(0x0602, kParamNumber, 7, 1241, 0, 7, 0, -64, 63, 0x0, Sp25),
    /* 307 */ ROW(0x0603, kParamNumber, 7, 1242, 0, 7, 0, -64, 63, 0x0, Sp25),
    /* 308 */ ROW(0x0604, kParamNumber, 7, 1243, 0, 7, 0, -64, 63, 0x0, Sp25),
    /* 309 */ ROW(0x0700, kParamNumber, 25, 1244, 0, 15, 0, 0, 1032, 0x0, Sp40),
    /* 310 */ ROW(0x0701, kParamSelector, 2, 1246, 2, 4, 0, 0, 0, 0x0, Sp24),
    /* 311 */ ROW(0x0702, kParamNumber, 2, 1246, 0, 1, 0, 0, 3, 0x0, Sp41),
    /* 312 */ ROW(0x0703, kParamNumber, 2, 1248, 0, 7, 0, 0, 101, 0x0, Sp42),
    /* 313 */ ROW(0x0704, kParamNumber, 2, 1249, 0, 7, 0, 1, 129, 0x0, Sp43),
    /* 314 */ ROW(0x0705, kParamNumber, 7, 1250, 0, 7, 0, -100, 100, 0x0, Sp44),
    /* 315 */ ROW(0x0706, kParamSwitch, 2, 1247, 0, 0, 0, 0, 0, 0x0, Sp2),
    /* 316 */ ROW(0x0707, kParamSwitch, 2, 1247, 1, 1, 0, 0, 0, 0x0, Sp2),
    /* 317 */ ROW(0x0708, kParamSwitch, 2, 1247, 2, 2, 0, 0, 0, 0x0, Sp2),
    /* 318 */ ROW(0x0709, kParamSwitch, 2, 1247, 3, 3, 0, 0, 0, 0x0, Sp2),
    /* 319 */ ROW(0x070A, kParamSwitch, 2, 1247, 4, 4, 0, 0, 0, 0x0, Sp2),
    /* 320 */ ROW(0x070B, kParamSelector, 2, 1251, 0, 7, 0, 0, 0, 0x100, Sp21),
    /* 321 */ ROW(0x070C, kParamSelector, 2, 1252, 0, 7, 0, 0, 0, 0x100, Sp21),
    /* 322 */ ROW(0x070D, kParamNumber, 2, 1253, 0, 7, 1, 1, 127, 0x0, Sp5),
    /* 323 */ ROW(0x070E, kParamNumber, 2, 1254, 0, 7, 1, 1, 127, 0x0, Sp5),
    /* 324 */ ROW(0x0803, kParamNumber, 26, 1256, 0, 15, 0, -1200, 1200, 0x0, Sp45),
    /* 325 */ ROW(0x0808, kParamSelector, 11, 1258, 0, 7, 1, 0, 0, 0x2000, Sp14),
    /* 326 */ ROW(0x0809, kParamSelector, 11, 1259, 0, 7, 2, 0, 0, 0x2000, Sp14),
    /* 327 */ ROW(0x080A, kParamSelector, 11, 1260, 0, 7, 3, 0, 0, 0x2000, Sp14),
    /* 328 */ ROW(0x080B, kParamSelector, 11, 1261, 0, 7, 4, 0, 0, 0x2000, Sp14),
    /* 329 */ ROW(0x080C, kParamSelector, 11, 1262, 0, 7, 5, 0, 0, 0x2000, Sp14),
    /* 330 */ ROW(0x0804, kParamSelector, 12, 1263, 0, 5, 0, 0, 0, 0x4000, Sp46),
    /* 331 */ ROW(0x0805, kParamSelector, 2, 1263, 6, 7, 0, 0, 0, 0x0, Sp47),
    /* 332 */ ROW(0x0802, kParamSelector, 2, 1265, 1, 1, 0, 0, 0, 0x0, Sp2),
    /* 333 */ ROW(0x0800, kParamNumber, 24, 1266, 0, 15, 0, 0, 0, 0x0, Sp48),
    /* 334 */ ROW(0x0801, kParamNumber, 2, 1268, 0, 7, 0, 0, 127, 0x0, Sp5),
    /* 335 */ ROW(0x0806, kParamNumber, 2, 1269, 0, 7, 0, 0, 127, 0x0, Sp5),
    /* 336 */ ROW(0x0807, kParamNumber, 2, 1270, 0, 7, 0, 0, 127, 0x0, Sp5),
    /* 337 */ ROW(0x0903, kParamNumber, 26, 1272, 0, 15, 0, -1200, 1200, 0x0, Sp45),
    /* 338 */ ROW(0x0908, kParamSelector, 11, 1274, 0, 7, 1, 0, 0, 0x2000, Sp14),
    /* 339 */ ROW(0x0909, kParamSelector, 11, 1275, 0, 7, 2, 0, 0, 0x2000, Sp14),
    /* 340 */ ROW(0x090A, kParamSelector, 11, 1276, 0, 7, 3, 0, 0, 0x2000, Sp14),
    /* 341 */ ROW(0x090B, kParamSelector, 11, 1277, 0, 7, 4, 0, 0, 0x2000, Sp14),
    /* 342 */ ROW(0x090C, kParamSelector, 11, 1278, 0, 7, 5, 0, 0, 0x2000, Sp14),
    /* 343 */ ROW(0x0904, kParamSelector, 12, 1279, 0, 5, 0, 0, 0, 0x4000, Sp46),
    /* 344 */ ROW(0x0905, kParamSelector, 2, 1279, 6, 7, 0, 0, 0, 0x0, Sp47),
    /* 345 */ ROW(0x0902, kParamSelector, 2, 1281, 1, 1, 0, 0, 0, 0x0, Sp2),
    /* 346 */ ROW(0x0900, kParamNumber, 24, 1282, 0, 15, 0, 0, 0, 0x0, Sp48),
    /* 347 */ ROW(0x0901, kParamNumber, 2, 1284, 0, 7, 0, 0, 127, 0x0, Sp5),
    /* 348 */ ROW(0x0906, kParamNumber, 2, 1285, 0, 7, 0, 0, 127, 0x0, Sp5),
    /* 349 */ ROW(0x0907, kParamNumber, 2, 1286, 0, 7, 0, 0, 127, 0x0, Sp5),
    /* 350 */ ROW(0x0100, kParamNumber, 2, 1298, 0, 4, 0, 0, 17, 0x0, Sp25),
    /* 351 */ ROW(0x0101, kParamNumber, 2, 1298, 5, 7, 0, 0, 7, 0x0, Sp25),
    /* 352 */ ROW(0x0102, kParamNumber, 2, 1288, 5, 5, 0, 0, 0, 0x0, Sp25),
    /* 353 */ ROW(0x0103, kParamSelector, 11, 1295, 0, 4, 0, 0, 0, 0x2000, Sp14),
    /* 354 */ ROW(0x0104, kParamSelector, 2, 1295, 5, 6, 0, 0, 0, 0x0, Sp15),
    /* 355 */ ROW(0x0105, kParamSwitch, 2, 1295, 7, 7, 0, 0, 0, 0x0, Sp2),
    /* 356 */ ROW(0x0106, kParamSelector, 2, 1302, 0, 4, 0, 0, 0, 0x0, Sp49),
    /* 357 */ ROW(0x0107, kParamSelector, 2, 1303, 0, 4, 0, 0, 0, 0x0, Sp50),
    /* 358 */ ROW(0x0108, kParamSwitch, 2, 1302, 7, 7, 0, 0, 0, 0x0, Sp2),
    /* 359 */ ROW(0x0109, kParamSwitch, 2, 1303, 7, 7, 0, 0, 0, 0x0, Sp2),
    /* 360 */ ROW(0x010A, kParamSelector, 2, 1302, 6, 6, 0, 0, 0, 0x0, Sp51),
    /* 361 */ ROW(0x010B, kParamSelector, 2, 1303, 6, 6, 0, 0, 0, 0x0, Sp51),
    /* 362 */ ROW(0x010C, kParamNumber, 2, 1308, 0, 6, 0, 0, 127, 0x0, Sp5),
    /* 363 */ ROW(0x010D, kParamNumber, 2, 1309, 0, 6, 0, 0, 127, 0x0, Sp5),
    /* 364 */ ROW(0x010E, kParamSwitch, 2, 1308, 7, 7, 0, 0, 0, 0x0, Sp2),
    /* 365 */ ROW(0x010F, kParamSwitch, 2, 1309, 7, 7, 0, 0, 0, 0x0, Sp2),
    /* 366 */ ROW(0x0110, kParamSwitch, 2, 619, 0, 7, 0, 0, 0, 0x0, Sp52),
    /* 367 */ ROW(0x0111, kParamSwitch, 2, 618, 0, 7, 0, 0, 0, 0x0, Sp53),
    /* 368 */ ROW(0x1502, kParamNumber, 7, 2, 0, 7, 0, -99, 99, 0x400, Sp22),
    /* 369 */ ROW(0x1503, kParamNumber, 7, 3, 0, 7, 0, -99, 99, 0x400, Sp22),
    /* 370 */ ROW(0x1504, kParamNumber, 7, 4, 0, 7, 0, -99, 99, 0x400, Sp22),
    /* 371 */ ROW(0x1505, kParamNumber, 7, 5, 0, 7, 0, -99, 99, 0x400, Sp22),
    /* 372 */ ROW(0x1506, kParamNumber, 7, 6, 0, 7, 0, -99, 99, 0x400, Sp22),
    /* 373 */ ROW(0x1507, kParamNumber, 7, 7, 0, 7, 0, -99, 99, 0x400, Sp22),
    /* 374 */ ROW(0x1508, kParamNumber, 7, 8, 0, 7, 0, -99, 99, 0x400, Sp22),
    /* 375 */ ROW(0x1509, kParamNumber, 7, 9, 0, 7, 0, -99, 99, 0x400, Sp22),
    /* 376 */ ROW(0x1801, kParamSwitch, 2, 1288, 6, 6, 0, 0, 0, 0x0, Sp2),
    /* 377 */ ROW(0x1802, kParamSwitch, 2, 1288, 7, 7, 0, 0, 0, 0x0, Sp54),
    /* 378 */ ROW(0x1803, kParamSwitch, 2, 1289, 0, 0, 0, 0, 0, 0x0, Sp2),
    /* 379 */ ROW(0x1809, kParamSwitch, 2, 1290, 7, 7, 0, 0, 0, 0x0, Sp2),
    /* 380 */ ROW(0x1808, kParamNumber, 2, 1290, 0, 4, 2, 2, 6, 0x0, Sp25),
    /* 381 */ ROW(0x180A, kParamNumber, 2, 1291, 0, 7, 0, 0, 99, 0x0, Sp16),
    /* 382 */ ROW(0x180B, kParamNumber, 2, 1292, 0, 7, 0, 0, 9, 0x0, Sp55),
    /* 383 */ ROW(0x0112, kParamSwitch, 2, 0, 0, 0, 0, 0, 1, 0x10, Sp2),
    /* 384 */ ROW(0x0113, kParamSwitch, 2, 0, 1, 1, 0, 0, 1, 0x10, Sp2),
    /* 385 */ ROW(0xFFFF0003, kParamSwitch, 2, 0, 0, 0, 0, 0, 0, 0x0, Sp2),
    /* 386 */ ROW(0xFFFF0004, kParamSwitch, 2, 0, 1, 1, 0, 0, 0, 0x0, Sp2),
    /* 387 */ ROW(0xFFFF0005, kParamSwitch, 2, 0, 2, 2, 0, 0, 0, 0x0, Sp2),
    /* 388 */ ROW(0xFFFF0006, kParamSwitch, 2, 0, 3, 3, 0, 0, 0, 0x0, Sp2),
    /* 389 */ ROW(0xFFFF0007, kParamSwitch, 2, 0, 4, 4, 0, 0, 0, 0x0, Sp2),
};

#undef ROW

// clang-format on

static_assert(sizeof kRows / sizeof kRows[0] == 390, "row count");

} // namespace

// Gives other code access to kRows, which is local to this unit. The count is computed from the
// array, so it follows an added row by itself, while the assertion on 390 has to be changed by
// hand. The descriptor's address is the key in ParamTableCache, so all users must pass this one
// object; a copy of it would be bound and cached a second time.
const ParamTableDesc CProgPlaySectionImpl::kTable = {kRows, sizeof kRows / sizeof kRows[0]};
