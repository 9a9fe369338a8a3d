// The 382 rows of the current multi's 1980-byte record: the combination's
// layout under the multi's ids, plus the song's current track and tempo,
// which live in the section object (rows 380 and 381, located by the section).
// Generated once from the layout tables and reviewed by hand; edit here.
#include "model/CMultiSectionImpl.h"
#include "model/EffectTypeSpecs.h"

#include <cstdint>

namespace {

// Each line of a spec pairs a stored value with its text, parted by a tab, and newlines part the
// lines. Each row that uses this one covers a single bit, such as bit 6 of byte 89 in row 6. Many
// of these rows carry 0 for both limits, so the two possible values can be read from the spec but
// not from the row.
const char kc2[] =
    "0\tOff\n"
    "1\tOn";
// A line may also cover a range, with a printf-style format and the argument v for the value. The
// number shown is the stored one and not a distance from the centre: 0 reads "L000", 63 reads
// "L063", 64 reads "C064" and 127 reads "R127". Rows 11 to 15 and row 78 use it over 0 to 127.
const char kc3[] =
    "0~63\tL%03.0f,v\n"
    "64\tC064\n"
    "65~127\tR%03.0f,v";
// Used by rows 16 to 20, which differ from their neighbours in value type (10) and flags (0x1000).
// They address bytes 93, 169, 245, 321 and 397, the same bytes in which rows 31 to 35 take bits 4
// and 5, so look at both groups before changing either.
const char kc4[] =
    "0\tL/R\n"
    "1\tOff";
// A spec with no value list formats whatever number it gets, so the bounds come from the row
// alone. Rows 21 to 30 allow 0 to 127, while rows 86, 87, 335, 336, 351 and 352 start at 1. Zero
// padding gives three digits: 5 reads "005".
const char kc5[] =
    "%03.0f,v";
// Used by rows 31 to 35 for bits 4 and 5. Two bits could hold 0 to 3, but the rows stop at 2, so
// each value within the limits has a text. A byte of 0x10 gives 1, which reads "FC1".
const char kc6[] =
    "0\tOff\n"
    "1\tFC1\n"
    "2\tFC2\n";
// The texts do not rise with the value: 4 reads "4", but 5 reads "1/2" and 6 reads "3/4". Code
// that needs the quantity must map the value and not compute with it. Rows 36 to 40 use it at
// bytes 96, 172, 248, 324 and 400, one in each of five blocks that lie 76 bytes apart.
const char kc7[] =
    "0\tOff\n"
    "1\t1\n"
    "2\t2\n"
    "3\t3\n"
    "4\t4\n"
    "5\t1/2\n"
    "6\t3/4\n";
// The stored number is the number in the name, so the list starts at 2 and not at 0. Row 45 keeps
// it in bits 0 to 3 of byte 90, inside the first 76-byte block, with limits 2 to 5. The first
// block can therefore only name a block after itself.
const char kc8[] =
    "2\tIFX2\n"
    "3\tIFX3\n"
    "4\tIFX4\n"
    "5\tIFX5";
// The choice for the second block (row 46, byte 166) starts at 3, matching the row's lower limit.
// Specs and limits have to move together: a limit of 2 here would admit a value that has no text.
const char kc9[] =
    "3\tIFX3\n"
    "4\tIFX4\n"
    "5\tIFX5";
// The third block (row 47, byte 242) is left with 4 and 5. With this list and the two before it a
// target always lies further on than its source, so these choices cannot form a loop.
const char kc10[] =
    "4\tIFX4\n"
    "5\tIFX5";
// Values 0 to 15 show as channels 1 to 16, so 9 reads "10". The list then jumps to 17 for "All
// Routed" and gives 16 no text. Rows 48 to 52 keep the value in bits 0 to 5 of bytes 89, 165, 241,
// 317 and 393; bits 6 and 7 of the first four of those bytes are separate switches, and a write
// must leave them alone.
const char kSlotChannel[] =
    "0\t1\n"
    "1\t2\n"
    "2\t3\n"
    "3\t4\n"
    "4\t5\n"
    "5\t6\n"
    "6\t7\n"
    "7\t8\n"
    "8\t9\n"
    "9\t10\n"
    "10\t11\n"
    "11\t12\n"
    "12\t13\n"
    "13\t14\n"
    "14\t15\n"
    "15\t16\n"
    "17\tAll Routed";
// Row 60 takes bit 1 of byte 542 and nothing else of that byte. A byte of 0x02 therefore reads
// "On", while 0x01 still reads "Chain Off" because bit 0 is not part of the field.
const char kc13[] =
    "0\tChain Off\n"
    "1\tOn";
// A line with two ranges maps the stored range onto the shown one before formatting, so 0 reads
// "1" and 15 reads "16". Here 16 is a real choice, unlike in kSlotChannel. Rows 62 and 63 hold it
// in bits 0 to 5 of bytes 469 and 537, and rows 56 and 57 own bit 6 of the same bytes.
const char kc15[] =
    "0~15\t1~16\t%.0f,v\n"
    "16\tGlobal Channel";
// Used by row 64 for the whole of byte 619. Both limits in the row are 0, so this list is the
// place that shows 1 to be a valid value.
const char kc16[] =
    "0\tProg\n"
    "1\tGlobal";
// Used by row 65 at byte 618, just before the byte of row 64, although its id 0x000A follows that
// row's 0x0009. Row order and id order say nothing about the order of the bytes; the offset column
// decides.
const char kc17[] =
    "0\tLine\n"
    "1\tMic";
// Destinations for rows 69 and 75, at bytes 624 and 640. The value matches the digit of the name
// for 1 to 5, with "L/R" at 0 and "Off" at 6, so 0 does not mean that nothing is routed. The two
// rows belong to two groups of like fields that lie 16 bytes apart, with ids from 0x2100 and from
// 0x2200.
const char kc18[] =
    "0\tL/R\n"
    "1\tIFX1\n"
    "2\tIFX2\n"
    "3\tIFX3\n"
    "4\tIFX4\n"
    "5\tIFX5\n"
    "6\tOff";
// The same three texts as kc6, for rows 70 and 76, which take bits 0 and 1 of bytes 625 and 641.
// These rows are selectors with 0 for both limits, whereas the kc6 rows are numbers limited to 0
// to 2, so there the row states the range and here only the list does.
const char kc19[] =
    "0\tOff\n"
    "1\tFC1\n"
    "2\tFC2";
// Pads to two digits, so 7 reads "07". The upper limit of 99 in rows 71 and 77 is the largest
// number that still fits this width.
const char kc20[] =
    "%02.0f,v";
// Used by row 79 at byte 654, with limits 0 to 1. It sits right behind the two bytes of the
// pattern number in row 80, which has the next id, 0x0401.
const char kc21[] =
    "0\tPreset\n"
    "1\tUser";
// The value is used twice, so v is listed once for each conversion in the format: 5 reads
// "U005:UserPattern 005". Three digits are a minimum and not a maximum, so 1000 reads
// "U1000:UserPattern 1000". Row 80 spreads the number over 16 bits from byte 652, hence its value
// type 25.
const char kc22[] =
    "U%03.0f:UserPattern %03.0f,v,v";
// Row 81 takes bit 0 of byte 655. That byte is shared by four fields: rows 82, 83 and 89 hold bits
// 1 to 2, bit 3 and bit 4. Each write has to keep the other bits as they are.
const char kc23[] =
    "0\tStart Immediately\n"
    "1\tWait KBD Trigger";
// Row 82 uses this for a field of two bits, bits 1 and 2 of byte 655, although only 0 and 1 have
// texts. A byte of 0x02 gives 1, "On", whatever bit 0 holds for row 81.
const char kc24[] =
    "0\tOff\n"
    "1\tOn\n";
// A list without tabs numbers its lines from 0, so the order is the data. There are 128 names,
// twelve to an octave from C-1: value 60 is 5 times 12 and reads "C4", and 127 reads "G9".
// Inserting or dropping a line would shift each later note. Some rows give the note a whole byte
// (84, 85, 333, 334, 349, 350); the rows from 99 to 121 keep it in bits 0 to 6, which hold exactly
// 0 to 127.
const char kc25[] =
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
// The plus flag shows a sign on positive numbers too, and the width of three includes that sign: 5
// reads "+05", -24 reads "-24" and 0 reads "+00". Row 88 limits the value to -24 to 24 and has
// value type 7, as does each row with a negative minimum.
const char kc26[] =
    "%+03.0f,v";
// Built like kc15, but with another name for 16, so the two cannot be exchanged. Rows 90 and 91
// give the value a whole byte each (661 and 662) with limits 0 to 16. A stored 0 means channel 1,
// and 16 means that the track's own channel is used.
const char kTrackChannelOf16[] =
    "0~15\t1~16\t%.0f,v\n"
    "16\tTrack Channel";
// Shows the sign but pads nothing, so 5 reads "+5", -64 reads "-64" and 0 reads "+0". It serves
// the signed bytes of rows 93 to 95, whose limits of -64 to 63 cover 128 values.
const char kc27[] =
    "%+.0f,v";
// An octal escape ends after three digits, so "\0313" is the byte 031 followed by the character 3;
// a hexadecimal escape would run on into that digit. Each control byte serves two lines, one with
// a 3 for the triplet and one with two blanks: 1/48 is two thirds of 1/32. Rows 96, 323 and 339
// store the choice in bits 2 to 4, and the eight lines fill those three bits.
const char kc28[] =
    "0\t\0313\015 (1/48)\n"
    "1\t\031  \015 (1/32)\n"
    "2\t\0323\015 (1/24)\n"
    "3\t\032  \015 (1/16)\n"
    "4\t\0333\015 (1/12)\n"
    "5\t\033  \015 (1/8)\n"
    "6\t\0343\015 (1/6)\n"
    "7\t\034  \015 (1/4)";
// Plain number without padding or plus sign. It serves quite different rows: 1 to 64 in row 97,
// -64 to 63 in rows 318 to 320, and 4000 to 30000 in row 316, where 12000 reads "12000" with no
// scaling. A change to this text made for one of them would alter the others as well.
const char kc29[] =
    "%.0f,v";
// The stored value is the power of two and not the factor: 0 reads "x1", 1 reads "x2" and 2 reads
// "x4". Code that needs the factor has to shift 1 left by the value. Row 98 keeps it in byte 710.
const char kc30[] =
    "0\tx1\n"
    "1\tx2\n"
    "2\tx4";
// The first of twelve specs for bytes 712 to 723, each of which packs a note into bits 0 to 6 and
// a flag into bit 7. For k from 0 to 11 the note is row 99 + 2k and the flag row 100 + 2k, both at
// byte 712 + k. A byte of 0xA4 at 712 gives flag 1, "Kick", and note 36, "C2".
const char kc31[] =
    "0\tALL\n"
    "1\tKick";
// Row 102 reads bit 7 of byte 713, and row 101 the note below it. A byte of 0x26 leaves the flag
// at 0, so it reads "ALL" while the note 38 reads "D2". The note stays stored whichever way the
// flag stands.
const char kc32[] =
    "0\tALL\n"
    "1\tSnare 1";
// Row 104, bit 7 of byte 714. The text differs from kc32 in its last digit only, so the rows must
// not trade specs: the value would stay right and the label would name the wrong part.
const char kc33[] =
    "0\tALL\n"
    "1\tSnare 2";
// Row 106, bit 7 of byte 715. Its id 0x0709 is one above the id of the note in row 105, a pairing
// that holds for all twelve. A byte of 0xAA gives the flag 1, "H.H Close", and the note 42, "F#2".
const char kc34[] =
    "0\tALL\n"
    "1\tH.H Close";
// Row 108, bit 7 of byte 716. With 0x2E in the byte, the flag is 0 and reads "ALL", and row 107
// shows the note 46 as "A#2".
const char kc35[] =
    "0\tALL\n"
    "1\tH.H Open";
// Row 110, bit 7 of byte 717. The flag row states its limits as 0 and 1, whereas row 109 for the
// note carries 0 for both and relies on the list of 128 names.
const char kc36[] =
    "0\tALL\n"
    "1\tCrash";
// Row 112, bit 7 of byte 718. Setting the flag adds 128 to the byte, so a note stored as 51
// becomes 179; anyone reading the raw byte has to mask it with 0x7F to get the note back.
const char kc37[] =
    "0\tALL\n"
    "1\tRide";
// Row 114, bit 7 of byte 719, next to the note in row 113. This is pair k = 7 of the scheme at
// kc31: 712 + 7 is 719 and 100 + 14 is 114.
const char kc38[] =
    "0\tALL\n"
    "1\tTom L";
// Row 116, bit 7 of byte 720. Its id is 0x0713, which is 0x0703 plus twice the pair number 8.
const char kc39[] =
    "0\tALL\n"
    "1\tTom H";
// Row 118, bit 7 of byte 721. The digit is part of the label and not a value: a stored 1 reads
// "Perc 1" here and "Perc 2" in the next spec.
const char kc40[] =
    "0\tALL\n"
    "1\tPerc 1";
// Row 120, bit 7 of byte 722. The label says 2, but the flag is still 0 or 1, the only numbers
// that one bit can hold.
const char kc41[] =
    "0\tALL\n"
    "1\tPerc 2";
// Row 122, bit 7 of byte 723, the last of the twelve pairs (k = 11). The next row leaves this
// scheme and starts the groups of three rows at byte 726.
const char kc42[] =
    "0\tALL\n"
    "1\tSFX";
// The number 128 is kept for "(N/A)", so the range stops at 127 and 100 reads "100". The spec
// serves the first row of 64 groups of three: group n, from 0 to 63, has rows from 123 + 3n, ids
// from 0x071A + 3n and this field at byte 726 + 8n. Group 63 is therefore row 312 with id 0x07D7
// at byte 1230.
const char kc43[] =
    "1~127\t%03.0f,v\n"
    "128\t(N/A)";
// The second row of each group, in bits 0 to 11 from byte 728 + 8n. The line for 0 stands before
// the range that also contains 0, so keep that order. In a printf format "%%" prints one percent
// sign: 50 reads "050%", and 101 reads "Legato" and not "101%".
const char kc44[] =
    "0\tOff\n"
    "0~100\t%03.0f%%,v\n"
    "101\tLegato";
// Patterns 0 to 4 read "P0" to "P4"; from 5 on the shown number is the stored one less 5, so 5
// reads "0" and 1032 reads "1027". That is also the record number of a user pattern in the memory
// image. The range here runs to 1157, but rows 322 and 338 stop at 1032, the last pattern the
// image holds.
const char kArpPattern[] =
    "0~4\t0~4\tP%.0f,v\n"
    "5~1157\t0~1152\t%.0f,v";
// The stored number is one less than the shown one: 0 reads "1oct" and 3 reads "4oct". The
// conversion ends at the f, and "oct" is plain text. Rows 324 and 340 use bits 0 and 1 of bytes
// 1246 and 1258, below the kc28 field. A byte of 0x0E gives 2, "3oct", and in bits 2 to 4 the
// value 3, the line for 1/16.
const char kc46[] =
    "0~3\t1~4\t%.0foct,v";
// Differs from kc44 in that 0 is an ordinary percentage, "000%", and 101 reads "Step". Rows 325
// and 341 have an upper limit of 101, so this special value stays within reach; a limit of 100
// would lock it out. They lie at bytes 1248 and 1260.
const char kc47[] =
    "0~100\t%03.0f%%,v\n"
    "101\tStep";
// Two special values follow the range 1 to 127: 128 reads "Key" and 129 reads "Step". Both are
// above 127, so the field needs all eight bits of bytes 1249 and 1261 in rows 326 and 342. Note
// that 128 means something else in kc43.
const char kc48[] =
    "1~127\t%03.0f,v\n"
    "128\tKey\n"
    "129\tStep";
// The width of four counts the sign, which leaves three digits: 5 reads "+005", -5 reads "-005"
// and 100 reads "+100". Rows 327 and 343 limit the value to -100 to 100, which fits a signed byte.
const char kc49[] =
    "%+04.0f,v";
// The reverse of kc2: a stored 0 means "On" and a stored 1 means "Off". Row 353 uses it for bit 5
// of byte 1270, so a byte of 0x20 reads "Off" and a record of zeros reads "On". Replacing it with
// kc2 would turn the meaning of saved data around.
const char kc50[] =
    "0\tOn\n"
    "1\tOff";
// Numbered by position from 0, with 27 lines in three parts: 0 to 9 are the fixed scales, 10 is
// the user scale for all notes, and 11 to 26 are the sixteen user octave scales. The number in an
// octave scale's name is therefore the value less 11: 15 reads "User Octave Scale 04". Row 354
// stores it in byte 1271, and a new line anywhere but at the end would change what saved values
// mean.
const char kc51[] =
    "Equal Temperament\n"
    "Pure Major\n"
    "Pure Minor\n"
    "Arabic\n"
    "Pythagoras\n"
    "Werkmeister\n"
    "Kirnberger\n"
    "Slendro\n"
    "Pelog\n"
    "Stretch\n"
    "User All Notes Scale\n"
    "User Octave Scale 00\n"
    "User Octave Scale 01\n"
    "User Octave Scale 02\n"
    "User Octave Scale 03\n"
    "User Octave Scale 04\n"
    "User Octave Scale 05\n"
    "User Octave Scale 06\n"
    "User Octave Scale 07\n"
    "User Octave Scale 08\n"
    "User Octave Scale 09\n"
    "User Octave Scale 10\n"
    "User Octave Scale 11\n"
    "User Octave Scale 12\n"
    "User Octave Scale 13\n"
    "User Octave Scale 14\n"
    "User Octave Scale 15";
// The twelve note names without an octave, numbered from 0, so 9 reads "A". Row 355 stores it in
// byte 1272, next to the scale of row 354. The order is that of kc25, so a note value modulo 12
// gives the matching line: 69 also leads to 9.
const char kc52[] =
    "C\n"
    "C#\n"
    "D\n"
    "D#\n"
    "E\n"
    "F\n"
    "F#\n"
    "G\n"
    "G#\n"
    "A\n"
    "A#\n"
    "B";
// Row 357 keeps the function in bits 0 to 4 of byte 1274; bit 6 is the mode of row 361 and bit 7
// the state of row 359. A byte of 0xC1 reads as function 1, "Momentary" and "On". The two carriage
// returns and the trailing blanks are part of the texts, so code that compares the names has to
// allow for them.
const char kc53[] =
    "Off                    \n"
    "SW1 Mod. \015\015(CC#80)   \n"
    "Portamento SW \015\015(CC#65) \n"
    "Octave Down            \n"
    "Octave Up              \n"
    "Pitch Bend Lock        ";
// The counterpart of kc53 for row 358 at byte 1275. Only the line for value 1 differs, with SW2
// and controller 81 in place of SW1 and 80. The other five lines have to stay in the same order in
// both lists, or one stored number would mean two functions.
const char kc54[] =
    "Off                    \n"
    "SW2 Mod. \015\015(CC#81)   \n"
    "Portamento SW \015\015(CC#65) \n"
    "Octave Down            \n"
    "Octave Up              \n"
    "Pitch Bend Lock        ";
// Rows 361 and 362 take bit 6 of bytes 1274 and 1275, between the function in bits 0 to 4 and the
// state in bit 7. A byte of 0x40 is thus "Momentary" with the function and the state both "Off".
const char kc55[] =
    "0\tToggle\n"
    "1\tMomentary";
// Stored from 0 and shown from 1, so 0 reads "1" and 15 reads "16". It belongs to row 380, where
// the offset 0 is not a place in the record: byte 0 there starts the text of row 0. The limits 0
// to 15 match the four bits that a sequencer entry reserves for its current track.
const char kCurrentTrack[] =
    "0~15\t1~16\t%.0f,v";
// The same text as kc29 under a name of its own, so the tempo's display can change without
// touching the other rows that use kc29. Row 381 has the limits of row 316, 4000 to 30000, which
// need more than one byte and explain the 16-bit field. The stored number is shown as it is: 12000
// reads "12000".
const char kTempo[] =
    "%.0f,v";

// Lets ids be written as unsigned hexadecimal. A literal such as 0xFFFF0000 does not fit a signed
// 32-bit integer, and a braced initializer rejects such a narrowing; the explicit cast keeps the
// bits and gives -65536. Ids with bit 31 set are therefore negative, which matters to code that
// compares or sorts them.
constexpr std::int32_t Id(std::uint32_t v) { return static_cast<std::int32_t>(v); }

// After the id come the kind, a value type, the byte offset, the first and last bit, four numbers
// whose middle two are the limits, flags and the spec. Row 31 thus reads bits 4 and 5 of byte 93:
// 0x20 gives 2, "FC2". Fields reaching past bit 7 have type 25. Rows 338 to 352 repeat rows 322 to
// 336 with offsets 12 higher and ids 0x100 higher. Captions carry id 0, as does row 354, so that
// id alone does not single out a row. Inserting a row shifts each index after it, including 380
// and 381.
const ParamInfo kMultiRows[] = {
    /*   0 */ {" ", "", Id(0xFFFF0000), kParamText, 31, 0, 0, 0, 0, 0, 0, 0, 0x0, "", nullptr, nullptr, nullptr},
    /*   1 */ {" ", "", Id(0x1800), kParamSelector, 2, 88, 0, 7, 0, 0, 0, 0, 0x0, kEffectTypeSpecSlotted, nullptr, nullptr, nullptr},
    /*   2 */ {" ", "", Id(0x1801), kParamSelector, 2, 164, 0, 7, 0, 0, 0, 0, 0x0, kEffectTypeSpecSlotted, nullptr, nullptr, nullptr},
    /*   3 */ {" ", "", Id(0x1802), kParamSelector, 2, 240, 0, 7, 0, 0, 0, 0, 0x0, kEffectTypeSpecSlotted, nullptr, nullptr, nullptr},
    /*   4 */ {" ", "", Id(0x1803), kParamSelector, 2, 316, 0, 7, 0, 0, 0, 0, 0x0, kEffectTypeSpecSlotted, nullptr, nullptr, nullptr},
    /*   5 */ {" ", "", Id(0x1804), kParamSelector, 2, 392, 0, 7, 0, 0, 0, 0, 0x0, kEffectTypeSpecSlotted, nullptr, nullptr, nullptr},
    /*   6 */ {" ", "", Id(0x1805), kParamSwitch, 2, 89, 6, 6, 0, 0, 0, 0, 0x0, kc2, nullptr, nullptr, nullptr},
    /*   7 */ {" ", "", Id(0x1806), kParamSwitch, 2, 165, 6, 6, 0, 0, 0, 0, 0x0, kc2, nullptr, nullptr, nullptr},
    /*   8 */ {" ", "", Id(0x1807), kParamSwitch, 2, 241, 6, 6, 0, 0, 0, 0, 0x0, kc2, nullptr, nullptr, nullptr},
    /*   9 */ {" ", "", Id(0x1808), kParamSwitch, 2, 317, 6, 6, 0, 0, 0, 0, 0x0, kc2, nullptr, nullptr, nullptr},
    /*  10 */ {" ", "", Id(0x1809), kParamSwitch, 2, 393, 6, 6, 0, 0, 0, 0, 0x0, kc2, nullptr, nullptr, nullptr},
    /*  11 */ {" ", "", Id(0x180A), kParamNumber, 2, 92, 0, 7, 64, 0, 127, 64, 0x0, kc3, nullptr, nullptr, nullptr},
    /*  12 */ {" ", "", Id(0x180B), kParamNumber, 2, 168, 0, 7, 64, 0, 127, 64, 0x0, kc3, nullptr, nullptr, nullptr},
    /*  13 */ {" ", "", Id(0x180C), kParamNumber, 2, 244, 0, 7, 64, 0, 127, 64, 0x0, kc3, nullptr, nullptr, nullptr},
    /*  14 */ {" ", "", Id(0x180D), kParamNumber, 2, 320, 0, 7, 64, 0, 127, 64, 0x0, kc3, nullptr, nullptr, nullptr},
    /*  15 */ {" ", "", Id(0x180E), kParamNumber, 2, 396, 0, 7, 64, 0, 127, 64, 0x0, kc3, nullptr, nullptr, nullptr},
    /*  16 */ {" ", "", Id(0x180F), kParamSelector, 10, 93, 0, 7, 0, 0, 0, 0, 0x1000, kc4, nullptr, nullptr, nullptr},
    /*  17 */ {" ", "", Id(0x1810), kParamSelector, 10, 169, 0, 7, 0, 0, 0, 0, 0x1000, kc4, nullptr, nullptr, nullptr},
    /*  18 */ {" ", "", Id(0x1811), kParamSelector, 10, 245, 0, 7, 0, 0, 0, 0, 0x1000, kc4, nullptr, nullptr, nullptr},
    /*  19 */ {" ", "", Id(0x1812), kParamSelector, 10, 321, 0, 7, 0, 0, 0, 0, 0x1000, kc4, nullptr, nullptr, nullptr},
    /*  20 */ {" ", "", Id(0x1813), kParamSelector, 10, 397, 0, 7, 0, 0, 0, 0, 0x1000, kc4, nullptr, nullptr, nullptr},
    /*  21 */ {" ", "", Id(0x1814), kParamNumber, 2, 94, 0, 7, 0, 0, 127, 0, 0x0, kc5, nullptr, nullptr, nullptr},
    /*  22 */ {" ", "", Id(0x1815), kParamNumber, 2, 170, 0, 7, 0, 0, 127, 0, 0x0, kc5, nullptr, nullptr, nullptr},
    /*  23 */ {" ", "", Id(0x1816), kParamNumber, 2, 246, 0, 7, 0, 0, 127, 0, 0x0, kc5, nullptr, nullptr, nullptr},
    /*  24 */ {" ", "", Id(0x1817), kParamNumber, 2, 322, 0, 7, 0, 0, 127, 0, 0x0, kc5, nullptr, nullptr, nullptr},
    /*  25 */ {" ", "", Id(0x1818), kParamNumber, 2, 398, 0, 7, 0, 0, 127, 0, 0x0, kc5, nullptr, nullptr, nullptr},
    /*  26 */ {" ", "", Id(0x1819), kParamNumber, 2, 95, 0, 7, 0, 0, 127, 0, 0x0, kc5, nullptr, nullptr, nullptr},
    /*  27 */ {" ", "", Id(0x181A), kParamNumber, 2, 171, 0, 7, 0, 0, 127, 0, 0x0, kc5, nullptr, nullptr, nullptr},
    /*  28 */ {" ", "", Id(0x181B), kParamNumber, 2, 247, 0, 7, 0, 0, 127, 0, 0x0, kc5, nullptr, nullptr, nullptr},
    /*  29 */ {" ", "", Id(0x181C), kParamNumber, 2, 323, 0, 7, 0, 0, 127, 0, 0x0, kc5, nullptr, nullptr, nullptr},
    /*  30 */ {" ", "", Id(0x181D), kParamNumber, 2, 399, 0, 7, 0, 0, 127, 0, 0x0, kc5, nullptr, nullptr, nullptr},
    /*  31 */ {" ", "", Id(0x181E), kParamNumber, 2, 93, 4, 5, 0, 0, 2, 0, 0x0, kc6, nullptr, nullptr, nullptr},
    /*  32 */ {" ", "", Id(0x181F), kParamNumber, 2, 169, 4, 5, 0, 0, 2, 0, 0x0, kc6, nullptr, nullptr, nullptr},
    /*  33 */ {" ", "", Id(0x1820), kParamNumber, 2, 245, 4, 5, 0, 0, 2, 0, 0x0, kc6, nullptr, nullptr, nullptr},
    /*  34 */ {" ", "", Id(0x1821), kParamNumber, 2, 321, 4, 5, 0, 0, 2, 0, 0x0, kc6, nullptr, nullptr, nullptr},
    /*  35 */ {" ", "", Id(0x1822), kParamNumber, 2, 397, 4, 5, 0, 0, 2, 0, 0x0, kc6, nullptr, nullptr, nullptr},
    /*  36 */ {" ", "", Id(0x1823), kParamNumber, 2, 96, 0, 7, 0, 0, 6, 0, 0x0, kc7, nullptr, nullptr, nullptr},
    /*  37 */ {" ", "", Id(0x1824), kParamNumber, 2, 172, 0, 7, 0, 0, 6, 0, 0x0, kc7, nullptr, nullptr, nullptr},
    /*  38 */ {" ", "", Id(0x1825), kParamNumber, 2, 248, 0, 7, 0, 0, 6, 0, 0x0, kc7, nullptr, nullptr, nullptr},
    /*  39 */ {" ", "", Id(0x1826), kParamNumber, 2, 324, 0, 7, 0, 0, 6, 0, 0x0, kc7, nullptr, nullptr, nullptr},
    /*  40 */ {" ", "", Id(0x1827), kParamNumber, 2, 400, 0, 7, 0, 0, 6, 0, 0x0, kc7, nullptr, nullptr, nullptr},
    /*  41 */ {" ", "", Id(0x1828), kParamSwitch, 2, 89, 7, 7, 0, 0, 1, 0, 0x0, kc2, nullptr, nullptr, nullptr},
    /*  42 */ {" ", "", Id(0x1829), kParamSwitch, 2, 165, 7, 7, 0, 0, 1, 0, 0x0, kc2, nullptr, nullptr, nullptr},
    /*  43 */ {" ", "", Id(0x182A), kParamSwitch, 2, 241, 7, 7, 0, 0, 1, 0, 0x0, kc2, nullptr, nullptr, nullptr},
    /*  44 */ {" ", "", Id(0x182B), kParamSwitch, 2, 317, 7, 7, 0, 0, 1, 0, 0x0, kc2, nullptr, nullptr, nullptr},
    /*  45 */ {" ", "", Id(0x182C), kParamNumber, 2, 90, 0, 3, 2, 2, 5, 2, 0x0, kc8, nullptr, nullptr, nullptr},
    /*  46 */ {" ", "", Id(0x182D), kParamNumber, 2, 166, 0, 3, 3, 3, 5, 3, 0x0, kc9, nullptr, nullptr, nullptr},
    /*  47 */ {" ", "", Id(0x182E), kParamNumber, 2, 242, 0, 3, 4, 4, 5, 4, 0x0, kc10, nullptr, nullptr, nullptr},
    /*  48 */ {" ", "", Id(0x182F), kParamSelector, 2, 89, 0, 5, 0, 0, 17, 0, 0x0, kSlotChannel, nullptr, nullptr, nullptr},
    /*  49 */ {" ", "", Id(0x1830), kParamSelector, 2, 165, 0, 5, 0, 0, 17, 0, 0x0, kSlotChannel, nullptr, nullptr, nullptr},
    /*  50 */ {" ", "", Id(0x1831), kParamSelector, 2, 241, 0, 5, 0, 0, 17, 0, 0x0, kSlotChannel, nullptr, nullptr, nullptr},
    /*  51 */ {" ", "", Id(0x1832), kParamSelector, 2, 317, 0, 5, 0, 0, 17, 0, 0x0, kSlotChannel, nullptr, nullptr, nullptr},
    /*  52 */ {" ", "", Id(0x1833), kParamSelector, 2, 393, 0, 5, 0, 0, 17, 0, 0x0, kSlotChannel, nullptr, nullptr, nullptr},
    /*  53 */ {" ", "", Id(0x0000), kParamCaption, 0, 0, 0, 0, 0, 0, 0, 0, 0x0, "", nullptr, nullptr, nullptr},
    /*  54 */ {" ", "", Id(0x1E00), kParamSelector, 2, 468, 0, 7, 0, 0, 0, 0, 0x0, kEffectTypeSpecSlotted, nullptr, nullptr, nullptr},
    /*  55 */ {" ", "", Id(0x1E01), kParamSelector, 2, 536, 0, 7, 0, 0, 0, 0, 0x0, kEffectTypeSpecNumbered, nullptr, nullptr, nullptr},
    /*  56 */ {" ", "", Id(0x1E02), kParamSwitch, 2, 469, 6, 6, 0, 0, 0, 0, 0x0, kc2, nullptr, nullptr, nullptr},
    /*  57 */ {" ", "", Id(0x1E03), kParamSwitch, 2, 537, 6, 6, 0, 0, 0, 0, 0x0, kc2, nullptr, nullptr, nullptr},
    /*  58 */ {" ", "", Id(0x1E04), kParamNumber, 2, 540, 0, 7, 0, 0, 127, 0, 0x0, kc5, nullptr, nullptr, nullptr},
    /*  59 */ {" ", "", Id(0x1E05), kParamNumber, 2, 541, 0, 7, 0, 0, 127, 0, 0x0, kc5, nullptr, nullptr, nullptr},
    /*  60 */ {" ", "", Id(0x1E06), kParamSelector, 2, 542, 1, 1, 0, 0, 0, 0, 0x0, kc13, nullptr, nullptr, nullptr},
    /*  61 */ {" ", "", Id(0x1E08), kParamNumber, 2, 543, 0, 7, 0, 0, 127, 0, 0x0, kc5, nullptr, nullptr, nullptr},
    /*  62 */ {" ", "", Id(0x1E09), kParamNumber, 2, 469, 0, 5, 0, 0, 16, 0, 0x0, kc15, nullptr, nullptr, nullptr},
    /*  63 */ {" ", "", Id(0x1E0A), kParamNumber, 2, 537, 0, 5, 0, 0, 16, 0, 0x0, kc15, nullptr, nullptr, nullptr},
    /*  64 */ {" ", "", Id(0x0009), kParamSwitch, 2, 619, 0, 7, 0, 0, 0, 0, 0x0, kc16, nullptr, nullptr, nullptr},
    /*  65 */ {" ", "", Id(0x000A), kParamSwitch, 2, 618, 0, 7, 0, 0, 0, 0, 0x0, kc17, nullptr, nullptr, nullptr},
    /*  66 */ {" ", "", Id(0x2100), kParamNumber, 2, 620, 0, 7, 0, 0, 127, 0, 0x0, kc5, nullptr, nullptr, nullptr},
    /*  67 */ {" ", "", Id(0x2101), kParamNumber, 2, 622, 0, 7, 0, 0, 127, 0, 0x0, kc5, nullptr, nullptr, nullptr},
    /*  68 */ {" ", "", Id(0x2102), kParamNumber, 2, 623, 0, 7, 0, 0, 127, 0, 0x0, kc5, nullptr, nullptr, nullptr},
    /*  69 */ {" ", "", Id(0x2103), kParamSelector, 2, 624, 0, 7, 0, 0, 0, 0, 0x0, kc18, nullptr, nullptr, nullptr},
    /*  70 */ {" ", "", Id(0x2104), kParamSelector, 2, 625, 0, 1, 0, 0, 0, 0, 0x0, kc19, nullptr, nullptr, nullptr},
    /*  71 */ {" ", "", Id(0x2105), kParamNumber, 2, 625, 7, 7, 0, 0, 99, 0, 0x0, kc20, nullptr, nullptr, nullptr},
    /*  72 */ {" ", "", Id(0x2200), kParamNumber, 2, 636, 0, 7, 0, 0, 127, 0, 0x0, kc5, nullptr, nullptr, nullptr},
    /*  73 */ {" ", "", Id(0x2201), kParamNumber, 2, 638, 0, 7, 0, 0, 127, 0, 0x0, kc5, nullptr, nullptr, nullptr},
    /*  74 */ {" ", "", Id(0x2202), kParamNumber, 2, 639, 0, 7, 0, 0, 127, 0, 0x0, kc5, nullptr, nullptr, nullptr},
    /*  75 */ {" ", "", Id(0x2203), kParamSelector, 2, 640, 0, 7, 0, 0, 0, 0, 0x0, kc18, nullptr, nullptr, nullptr},
    /*  76 */ {" ", "", Id(0x2204), kParamSelector, 2, 641, 0, 1, 0, 0, 0, 0, 0x0, kc19, nullptr, nullptr, nullptr},
    /*  77 */ {" ", "", Id(0x2205), kParamNumber, 2, 641, 7, 7, 0, 0, 99, 0, 0x0, kc20, nullptr, nullptr, nullptr},
    /*  78 */ {" ", "", Id(0x2206), kParamNumber, 2, 637, 0, 7, 64, 0, 127, 64, 0x0, kc3, nullptr, nullptr, nullptr},
    /*  79 */ {" ", "", Id(0x0400), kParamSelector, 2, 654, 0, 7, 0, 0, 1, 0, 0x0, kc21, nullptr, nullptr, nullptr},
    /*  80 */ {" ", "", Id(0x0401), kParamNumber, 25, 652, 0, 15, 0, 0, -1, 0, 0x0, kc22, nullptr, nullptr, nullptr},
    /*  81 */ {" ", "", Id(0x0402), kParamSelector, 2, 655, 0, 0, 0, 0, 0, 0, 0x0, kc23, nullptr, nullptr, nullptr},
    /*  82 */ {" ", "", Id(0x0403), kParamSelector, 2, 655, 1, 2, 0, 0, 0, 0, 0x0, kc24, nullptr, nullptr, nullptr},
    /*  83 */ {" ", "", Id(0x0404), kParamSelector, 2, 655, 3, 3, 0, 0, 0, 0, 0x0, kc2, nullptr, nullptr, nullptr},
    /*  84 */ {" ", "", Id(0x0405), kParamSelector, 2, 656, 0, 7, 0, 0, 127, 0, 0x100, kc25, nullptr, nullptr, nullptr},
    /*  85 */ {" ", "", Id(0x0406), kParamSelector, 2, 657, 0, 7, 0, 0, 127, 0, 0x100, kc25, nullptr, nullptr, nullptr},
    /*  86 */ {" ", "", Id(0x0407), kParamNumber, 2, 658, 0, 7, 1, 1, 127, 1, 0x0, kc5, nullptr, nullptr, nullptr},
    /*  87 */ {" ", "", Id(0x0408), kParamNumber, 2, 659, 0, 7, 1, 1, 127, 1, 0x0, kc5, nullptr, nullptr, nullptr},
    /*  88 */ {" ", "", Id(0x0409), kParamNumber, 7, 660, 0, 7, 0, -24, 24, 0, 0x0, kc26, nullptr, nullptr, nullptr},
    /*  89 */ {" ", "", Id(0x040A), kParamSelector, 2, 655, 4, 4, 0, 0, 0, 0, 0x0, kc2, nullptr, nullptr, nullptr},
    /*  90 */ {" ", "", Id(0x040B), kParamNumber, 2, 661, 0, 7, 0, 0, 16, 0, 0x0, kTrackChannelOf16, nullptr, nullptr, nullptr},
    /*  91 */ {" ", "", Id(0x040C), kParamNumber, 2, 662, 0, 7, 0, 0, 16, 0, 0x0, kTrackChannelOf16, nullptr, nullptr, nullptr},
    /*  92 */ {" ", "", Id(0x0501), kParamSwitch, 2, 668, 0, 0, 0, 0, 0, 0, 0x0, kc2, nullptr, nullptr, nullptr},
    /*  93 */ {" ", "", Id(0x0503), kParamNumber, 7, 669, 0, 7, 0, -64, 63, 0, 0x0, kc27, nullptr, nullptr, nullptr},
    /*  94 */ {" ", "", Id(0x0501), kParamNumber, 7, 670, 0, 7, 0, -64, 63, 0, 0x0, kc27, nullptr, nullptr, nullptr},
    /*  95 */ {" ", "", Id(0x0502), kParamNumber, 7, 671, 0, 7, 0, -64, 63, 0, 0x0, kc27, nullptr, nullptr, nullptr},
    /*  96 */ {" ", "", Id(0x0600), kParamSelector, 2, 674, 2, 4, 0, 0, 0, 0, 0x0, kc28, nullptr, nullptr, nullptr},
    /*  97 */ {" ", "", Id(0x0701), kParamNumber, 2, 709, 0, 7, 1, 1, 64, 1, 0x0, kc29, nullptr, nullptr, nullptr},
    /*  98 */ {" ", "", Id(0x0700), kParamSelector, 2, 710, 0, 7, 0, 0, 0, 0, 0x0, kc30, nullptr, nullptr, nullptr},
    /*  99 */ {" ", "", Id(0x0702), kParamSelector, 2, 712, 0, 6, 0, 0, 0, 0, 0x0, kc25, nullptr, nullptr, nullptr},
    /* 100 */ {" ", "", Id(0x0703), kParamNumber, 2, 712, 7, 7, 0, 0, 1, 0, 0x0, kc31, nullptr, nullptr, nullptr},
    /* 101 */ {" ", "", Id(0x0704), kParamSelector, 2, 713, 0, 6, 0, 0, 0, 0, 0x0, kc25, nullptr, nullptr, nullptr},
    /* 102 */ {" ", "", Id(0x0705), kParamNumber, 2, 713, 7, 7, 0, 0, 1, 0, 0x0, kc32, nullptr, nullptr, nullptr},
    /* 103 */ {" ", "", Id(0x0706), kParamSelector, 2, 714, 0, 6, 0, 0, 0, 0, 0x0, kc25, nullptr, nullptr, nullptr},
    /* 104 */ {" ", "", Id(0x0707), kParamNumber, 2, 714, 7, 7, 0, 0, 1, 0, 0x0, kc33, nullptr, nullptr, nullptr},
    /* 105 */ {" ", "", Id(0x0708), kParamSelector, 2, 715, 0, 6, 0, 0, 0, 0, 0x0, kc25, nullptr, nullptr, nullptr},
    /* 106 */ {" ", "", Id(0x0709), kParamNumber, 2, 715, 7, 7, 0, 0, 1, 0, 0x0, kc34, nullptr, nullptr, nullptr},
    /* 107 */ {" ", "", Id(0x070A), kParamSelector, 2, 716, 0, 6, 0, 0, 0, 0, 0x0, kc25, nullptr, nullptr, nullptr},
    /* 108 */ {" ", "", Id(0x070B), kParamNumber, 2, 716, 7, 7, 0, 0, 1, 0, 0x0, kc35, nullptr, nullptr, nullptr},
    /* 109 */ {" ", "", Id(0x070C), kParamSelector, 2, 717, 0, 6, 0, 0, 0, 0, 0x0, kc25, nullptr, nullptr, nullptr},
    /* 110 */ {" ", "", Id(0x070D), kParamNumber, 2, 717, 7, 7, 0, 0, 1, 0, 0x0, kc36, nullptr, nullptr, nullptr},
    /* 111 */ {" ", "", Id(0x070E), kParamSelector, 2, 718, 0, 6, 0, 0, 0, 0, 0x0, kc25, nullptr, nullptr, nullptr},
    /* 112 */ {" ", "", Id(0x070F), kParamNumber, 2, 718, 7, 7, 0, 0, 1, 0, 0x0, kc37, nullptr, nullptr, nullptr},
    /* 113 */ {" ", "", Id(0x0710), kParamSelector, 2, 719, 0, 6, 0, 0, 0, 0, 0x0, kc25, nullptr, nullptr, nullptr},
    /* 114 */ {" ", "", Id(0x0711), kParamNumber, 2, 719, 7, 7, 0, 0, 1, 0, 0x0, kc38, nullptr, nullptr, nullptr},
    /* 115 */ {" ", "", Id(0x0712), kParamSelector, 2, 720, 0, 6, 0, 0, 0, 0, 0x0, kc25, nullptr, nullptr, nullptr},
    /* 116 */ {" ", "", Id(0x0713), kParamNumber, 2, 720, 7, 7, 0, 0, 1, 0, 0x0, kc39, nullptr, nullptr, nullptr},
    /* 117 */ {" ", "", Id(0x0714), kParamSelector, 2, 721, 0, 6, 0, 0, 0, 0, 0x0, kc25, nullptr, nullptr, nullptr},
    /* 118 */ {" ", "", Id(0x0715), kParamNumber, 2, 721, 7, 7, 0, 0, 1, 0, 0x0, kc40, nullptr, nullptr, nullptr},
    /* 119 */ {" ", "", Id(0x0716), kParamSelector, 2, 722, 0, 6, 0, 0, 0, 0, 0x0, kc25, nullptr, nullptr, nullptr},
    /* 120 */ {" ", "", Id(0x0717), kParamNumber, 2, 722, 7, 7, 0, 0, 1, 0, 0x0, kc41, nullptr, nullptr, nullptr},
    /* 121 */ {" ", "", Id(0x0718), kParamSelector, 2, 723, 0, 6, 0, 0, 0, 0, 0x0, kc25, nullptr, nullptr, nullptr},
    /* 122 */ {" ", "", Id(0x0719), kParamNumber, 2, 723, 7, 7, 0, 0, 1, 0, 0x0, kc42, nullptr, nullptr, nullptr},
    /* 123 */ {" ", "", Id(0x071A), kParamNumber, 2, 726, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 124 */ {" ", "", Id(0x071B), kParamNumber, 25, 728, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 125 */ {" ", "", Id(0x071C), kParamNumber, 2, 730, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 126 */ {" ", "", Id(0x071D), kParamNumber, 2, 734, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 127 */ {" ", "", Id(0x071E), kParamNumber, 25, 736, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 128 */ {" ", "", Id(0x071F), kParamNumber, 2, 738, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 129 */ {" ", "", Id(0x0720), kParamNumber, 2, 742, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 130 */ {" ", "", Id(0x0721), kParamNumber, 25, 744, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 131 */ {" ", "", Id(0x0722), kParamNumber, 2, 746, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 132 */ {" ", "", Id(0x0723), kParamNumber, 2, 750, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 133 */ {" ", "", Id(0x0724), kParamNumber, 25, 752, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 134 */ {" ", "", Id(0x0725), kParamNumber, 2, 754, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 135 */ {" ", "", Id(0x0726), kParamNumber, 2, 758, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 136 */ {" ", "", Id(0x0727), kParamNumber, 25, 760, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 137 */ {" ", "", Id(0x0728), kParamNumber, 2, 762, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 138 */ {" ", "", Id(0x0729), kParamNumber, 2, 766, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 139 */ {" ", "", Id(0x072A), kParamNumber, 25, 768, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 140 */ {" ", "", Id(0x072B), kParamNumber, 2, 770, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 141 */ {" ", "", Id(0x072C), kParamNumber, 2, 774, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 142 */ {" ", "", Id(0x072D), kParamNumber, 25, 776, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 143 */ {" ", "", Id(0x072E), kParamNumber, 2, 778, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 144 */ {" ", "", Id(0x072F), kParamNumber, 2, 782, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 145 */ {" ", "", Id(0x0730), kParamNumber, 25, 784, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 146 */ {" ", "", Id(0x0731), kParamNumber, 2, 786, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 147 */ {" ", "", Id(0x0732), kParamNumber, 2, 790, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 148 */ {" ", "", Id(0x0733), kParamNumber, 25, 792, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 149 */ {" ", "", Id(0x0734), kParamNumber, 2, 794, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 150 */ {" ", "", Id(0x0735), kParamNumber, 2, 798, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 151 */ {" ", "", Id(0x0736), kParamNumber, 25, 800, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 152 */ {" ", "", Id(0x0737), kParamNumber, 2, 802, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 153 */ {" ", "", Id(0x0738), kParamNumber, 2, 806, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 154 */ {" ", "", Id(0x0739), kParamNumber, 25, 808, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 155 */ {" ", "", Id(0x073A), kParamNumber, 2, 810, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 156 */ {" ", "", Id(0x073B), kParamNumber, 2, 814, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 157 */ {" ", "", Id(0x073C), kParamNumber, 25, 816, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 158 */ {" ", "", Id(0x073D), kParamNumber, 2, 818, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 159 */ {" ", "", Id(0x073E), kParamNumber, 2, 822, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 160 */ {" ", "", Id(0x073F), kParamNumber, 25, 824, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 161 */ {" ", "", Id(0x0740), kParamNumber, 2, 826, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 162 */ {" ", "", Id(0x0741), kParamNumber, 2, 830, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 163 */ {" ", "", Id(0x0742), kParamNumber, 25, 832, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 164 */ {" ", "", Id(0x0743), kParamNumber, 2, 834, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 165 */ {" ", "", Id(0x0744), kParamNumber, 2, 838, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 166 */ {" ", "", Id(0x0745), kParamNumber, 25, 840, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 167 */ {" ", "", Id(0x0746), kParamNumber, 2, 842, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 168 */ {" ", "", Id(0x0747), kParamNumber, 2, 846, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 169 */ {" ", "", Id(0x0748), kParamNumber, 25, 848, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 170 */ {" ", "", Id(0x0749), kParamNumber, 2, 850, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 171 */ {" ", "", Id(0x074A), kParamNumber, 2, 854, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 172 */ {" ", "", Id(0x074B), kParamNumber, 25, 856, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 173 */ {" ", "", Id(0x074C), kParamNumber, 2, 858, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 174 */ {" ", "", Id(0x074D), kParamNumber, 2, 862, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 175 */ {" ", "", Id(0x074E), kParamNumber, 25, 864, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 176 */ {" ", "", Id(0x074F), kParamNumber, 2, 866, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 177 */ {" ", "", Id(0x0750), kParamNumber, 2, 870, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 178 */ {" ", "", Id(0x0751), kParamNumber, 25, 872, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 179 */ {" ", "", Id(0x0752), kParamNumber, 2, 874, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 180 */ {" ", "", Id(0x0753), kParamNumber, 2, 878, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 181 */ {" ", "", Id(0x0754), kParamNumber, 25, 880, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 182 */ {" ", "", Id(0x0755), kParamNumber, 2, 882, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 183 */ {" ", "", Id(0x0756), kParamNumber, 2, 886, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 184 */ {" ", "", Id(0x0757), kParamNumber, 25, 888, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 185 */ {" ", "", Id(0x0758), kParamNumber, 2, 890, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 186 */ {" ", "", Id(0x0759), kParamNumber, 2, 894, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 187 */ {" ", "", Id(0x075A), kParamNumber, 25, 896, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 188 */ {" ", "", Id(0x075B), kParamNumber, 2, 898, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 189 */ {" ", "", Id(0x075C), kParamNumber, 2, 902, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 190 */ {" ", "", Id(0x075D), kParamNumber, 25, 904, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 191 */ {" ", "", Id(0x075E), kParamNumber, 2, 906, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 192 */ {" ", "", Id(0x075F), kParamNumber, 2, 910, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 193 */ {" ", "", Id(0x0760), kParamNumber, 25, 912, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 194 */ {" ", "", Id(0x0761), kParamNumber, 2, 914, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 195 */ {" ", "", Id(0x0762), kParamNumber, 2, 918, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 196 */ {" ", "", Id(0x0763), kParamNumber, 25, 920, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 197 */ {" ", "", Id(0x0764), kParamNumber, 2, 922, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 198 */ {" ", "", Id(0x0765), kParamNumber, 2, 926, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 199 */ {" ", "", Id(0x0766), kParamNumber, 25, 928, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 200 */ {" ", "", Id(0x0767), kParamNumber, 2, 930, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 201 */ {" ", "", Id(0x0768), kParamNumber, 2, 934, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 202 */ {" ", "", Id(0x0769), kParamNumber, 25, 936, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 203 */ {" ", "", Id(0x076A), kParamNumber, 2, 938, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 204 */ {" ", "", Id(0x076B), kParamNumber, 2, 942, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 205 */ {" ", "", Id(0x076C), kParamNumber, 25, 944, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 206 */ {" ", "", Id(0x076D), kParamNumber, 2, 946, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 207 */ {" ", "", Id(0x076E), kParamNumber, 2, 950, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 208 */ {" ", "", Id(0x076F), kParamNumber, 25, 952, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 209 */ {" ", "", Id(0x0770), kParamNumber, 2, 954, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 210 */ {" ", "", Id(0x0771), kParamNumber, 2, 958, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 211 */ {" ", "", Id(0x0772), kParamNumber, 25, 960, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 212 */ {" ", "", Id(0x0773), kParamNumber, 2, 962, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 213 */ {" ", "", Id(0x0774), kParamNumber, 2, 966, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 214 */ {" ", "", Id(0x0775), kParamNumber, 25, 968, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 215 */ {" ", "", Id(0x0776), kParamNumber, 2, 970, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 216 */ {" ", "", Id(0x0777), kParamNumber, 2, 974, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 217 */ {" ", "", Id(0x0778), kParamNumber, 25, 976, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 218 */ {" ", "", Id(0x0779), kParamNumber, 2, 978, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 219 */ {" ", "", Id(0x077A), kParamNumber, 2, 982, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 220 */ {" ", "", Id(0x077B), kParamNumber, 25, 984, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 221 */ {" ", "", Id(0x077C), kParamNumber, 2, 986, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 222 */ {" ", "", Id(0x077D), kParamNumber, 2, 990, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 223 */ {" ", "", Id(0x077E), kParamNumber, 25, 992, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 224 */ {" ", "", Id(0x077F), kParamNumber, 2, 994, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 225 */ {" ", "", Id(0x0780), kParamNumber, 2, 998, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 226 */ {" ", "", Id(0x0781), kParamNumber, 25, 1000, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 227 */ {" ", "", Id(0x0782), kParamNumber, 2, 1002, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 228 */ {" ", "", Id(0x0783), kParamNumber, 2, 1006, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 229 */ {" ", "", Id(0x0784), kParamNumber, 25, 1008, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 230 */ {" ", "", Id(0x0785), kParamNumber, 2, 1010, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 231 */ {" ", "", Id(0x0786), kParamNumber, 2, 1014, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 232 */ {" ", "", Id(0x0787), kParamNumber, 25, 1016, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 233 */ {" ", "", Id(0x0788), kParamNumber, 2, 1018, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 234 */ {" ", "", Id(0x0789), kParamNumber, 2, 1022, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 235 */ {" ", "", Id(0x078A), kParamNumber, 25, 1024, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 236 */ {" ", "", Id(0x078B), kParamNumber, 2, 1026, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 237 */ {" ", "", Id(0x078C), kParamNumber, 2, 1030, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 238 */ {" ", "", Id(0x078D), kParamNumber, 25, 1032, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 239 */ {" ", "", Id(0x078E), kParamNumber, 2, 1034, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 240 */ {" ", "", Id(0x078F), kParamNumber, 2, 1038, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 241 */ {" ", "", Id(0x0790), kParamNumber, 25, 1040, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 242 */ {" ", "", Id(0x0791), kParamNumber, 2, 1042, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 243 */ {" ", "", Id(0x0792), kParamNumber, 2, 1046, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 244 */ {" ", "", Id(0x0793), kParamNumber, 25, 1048, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 245 */ {" ", "", Id(0x0794), kParamNumber, 2, 1050, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 246 */ {" ", "", Id(0x0795), kParamNumber, 2, 1054, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 247 */ {" ", "", Id(0x0796), kParamNumber, 25, 1056, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 248 */ {" ", "", Id(0x0797), kParamNumber, 2, 1058, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 249 */ {" ", "", Id(0x0798), kParamNumber, 2, 1062, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 250 */ {" ", "", Id(0x0799), kParamNumber, 25, 1064, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 251 */ {" ", "", Id(0x079A), kParamNumber, 2, 1066, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 252 */ {" ", "", Id(0x079B), kParamNumber, 2, 1070, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 253 */ {" ", "", Id(0x079C), kParamNumber, 25, 1072, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 254 */ {" ", "", Id(0x079D), kParamNumber, 2, 1074, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 255 */ {" ", "", Id(0x079E), kParamNumber, 2, 1078, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 256 */ {" ", "", Id(0x079F), kParamNumber, 25, 1080, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 257 */ {" ", "", Id(0x07A0), kParamNumber, 2, 1082, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 258 */ {" ", "", Id(0x07A1), kParamNumber, 2, 1086, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 259 */ {" ", "", Id(0x07A2), kParamNumber, 25, 1088, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 260 */ {" ", "", Id(0x07A3), kParamNumber, 2, 1090, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 261 */ {" ", "", Id(0x07A4), kParamNumber, 2, 1094, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 262 */ {" ", "", Id(0x07A5), kParamNumber, 25, 1096, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 263 */ {" ", "", Id(0x07A6), kParamNumber, 2, 1098, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 264 */ {" ", "", Id(0x07A7), kParamNumber, 2, 1102, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 265 */ {" ", "", Id(0x07A8), kParamNumber, 25, 1104, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 266 */ {" ", "", Id(0x07A9), kParamNumber, 2, 1106, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 267 */ {" ", "", Id(0x07AA), kParamNumber, 2, 1110, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 268 */ {" ", "", Id(0x07AB), kParamNumber, 25, 1112, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 269 */ {" ", "", Id(0x07AC), kParamNumber, 2, 1114, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 270 */ {" ", "", Id(0x07AD), kParamNumber, 2, 1118, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 271 */ {" ", "", Id(0x07AE), kParamNumber, 25, 1120, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 272 */ {" ", "", Id(0x07AF), kParamNumber, 2, 1122, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 273 */ {" ", "", Id(0x07B0), kParamNumber, 2, 1126, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 274 */ {" ", "", Id(0x07B1), kParamNumber, 25, 1128, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 275 */ {" ", "", Id(0x07B2), kParamNumber, 2, 1130, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 276 */ {" ", "", Id(0x07B3), kParamNumber, 2, 1134, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 277 */ {" ", "", Id(0x07B4), kParamNumber, 25, 1136, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 278 */ {" ", "", Id(0x07B5), kParamNumber, 2, 1138, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 279 */ {" ", "", Id(0x07B6), kParamNumber, 2, 1142, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 280 */ {" ", "", Id(0x07B7), kParamNumber, 25, 1144, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 281 */ {" ", "", Id(0x07B8), kParamNumber, 2, 1146, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 282 */ {" ", "", Id(0x07B9), kParamNumber, 2, 1150, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 283 */ {" ", "", Id(0x07BA), kParamNumber, 25, 1152, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 284 */ {" ", "", Id(0x07BB), kParamNumber, 2, 1154, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 285 */ {" ", "", Id(0x07BC), kParamNumber, 2, 1158, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 286 */ {" ", "", Id(0x07BD), kParamNumber, 25, 1160, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 287 */ {" ", "", Id(0x07BE), kParamNumber, 2, 1162, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 288 */ {" ", "", Id(0x07BF), kParamNumber, 2, 1166, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 289 */ {" ", "", Id(0x07C0), kParamNumber, 25, 1168, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 290 */ {" ", "", Id(0x07C1), kParamNumber, 2, 1170, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 291 */ {" ", "", Id(0x07C2), kParamNumber, 2, 1174, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 292 */ {" ", "", Id(0x07C3), kParamNumber, 25, 1176, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 293 */ {" ", "", Id(0x07C4), kParamNumber, 2, 1178, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 294 */ {" ", "", Id(0x07C5), kParamNumber, 2, 1182, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 295 */ {" ", "", Id(0x07C6), kParamNumber, 25, 1184, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 296 */ {" ", "", Id(0x07C7), kParamNumber, 2, 1186, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 297 */ {" ", "", Id(0x07C8), kParamNumber, 2, 1190, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 298 */ {" ", "", Id(0x07C9), kParamNumber, 25, 1192, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 299 */ {" ", "", Id(0x07CA), kParamNumber, 2, 1194, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 300 */ {" ", "", Id(0x07CB), kParamNumber, 2, 1198, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 301 */ {" ", "", Id(0x07CC), kParamNumber, 25, 1200, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 302 */ {" ", "", Id(0x07CD), kParamNumber, 2, 1202, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 303 */ {" ", "", Id(0x07CE), kParamNumber, 2, 1206, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 304 */ {" ", "", Id(0x07CF), kParamNumber, 25, 1208, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 305 */ {" ", "", Id(0x07D0), kParamNumber, 2, 1210, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 306 */ {" ", "", Id(0x07D1), kParamNumber, 2, 1214, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 307 */ {" ", "", Id(0x07D2), kParamNumber, 25, 1216, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 308 */ {" ", "", Id(0x07D3), kParamNumber, 2, 1218, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 309 */ {" ", "", Id(0x07D4), kParamNumber, 2, 1222, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 310 */ {" ", "", Id(0x07D5), kParamNumber, 25, 1224, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 311 */ {" ", "", Id(0x07D6), kParamNumber, 2, 1226, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 312 */ {" ", "", Id(0x07D7), kParamNumber, 2, 1230, 0, 7, 1, 1, 128, 1, 0x0, kc43, nullptr, nullptr, nullptr},
    /* 313 */ {" ", "", Id(0x07D8), kParamNumber, 25, 1232, 0, 11, 0, 0, 4095, 0, 0x0, kc44, nullptr, nullptr, nullptr},
    /* 314 */ {" ", "", Id(0x07D9), kParamNumber, 2, 1234, 0, 1, 0, 0, 1, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 315 */ {"ARPEGGIATOR PARAMETERS", "", Id(0x0000), kParamCaption, 0, 0, 0, 0, 0, 0, 0, 0, 0x0, "", nullptr, nullptr, nullptr},
    /* 316 */ {" ", "", Id(0x0100), kParamNumber, 25, 1236, 0, 15, 12000, 4000, 30000, 12000, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 317 */ {" ", "", Id(0x0101), kParamSwitch, 2, 1240, 0, 0, 0, 0, 0, 0, 0x0, kc2, nullptr, nullptr, nullptr},
    /* 318 */ {" ", "", Id(0x0102), kParamNumber, 7, 1241, 0, 7, 0, -64, 63, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 319 */ {" ", "", Id(0x0103), kParamNumber, 7, 1242, 0, 7, 0, -64, 63, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 320 */ {" ", "", Id(0x0104), kParamNumber, 7, 1243, 0, 7, 0, -64, 63, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 321 */ {"ARPEGGIATOR A", "", Id(0x0000), kParamCaption, 0, 0, 0, 0, 0, 0, 0, 0, 0x0, "", nullptr, nullptr, nullptr},
    /* 322 */ {" ", "", Id(0x0200), kParamNumber, 25, 1244, 0, 15, 0, 0, 1032, 0, 0x0, kArpPattern, nullptr, nullptr, nullptr},
    /* 323 */ {" ", "", Id(0x0201), kParamSelector, 2, 1246, 2, 4, 0, 0, 0, 0, 0x0, kc28, nullptr, nullptr, nullptr},
    /* 324 */ {" ", "", Id(0x0202), kParamNumber, 2, 1246, 0, 1, 0, 0, 3, 0, 0x0, kc46, nullptr, nullptr, nullptr},
    /* 325 */ {" ", "", Id(0x0203), kParamNumber, 2, 1248, 0, 7, 0, 0, 101, 0, 0x0, kc47, nullptr, nullptr, nullptr},
    /* 326 */ {" ", "", Id(0x0204), kParamNumber, 2, 1249, 0, 7, 0, 1, 129, 0, 0x0, kc48, nullptr, nullptr, nullptr},
    /* 327 */ {" ", "", Id(0x0205), kParamNumber, 7, 1250, 0, 7, 0, -100, 100, 0, 0x0, kc49, nullptr, nullptr, nullptr},
    /* 328 */ {" ", "", Id(0x0206), kParamSwitch, 2, 1247, 0, 0, 0, 0, 0, 0, 0x0, kc2, nullptr, nullptr, nullptr},
    /* 329 */ {" ", "", Id(0x0207), kParamSwitch, 2, 1247, 1, 1, 0, 0, 0, 0, 0x0, kc2, nullptr, nullptr, nullptr},
    /* 330 */ {" ", "", Id(0x0208), kParamSwitch, 2, 1247, 2, 2, 0, 0, 0, 0, 0x0, kc2, nullptr, nullptr, nullptr},
    /* 331 */ {" ", "", Id(0x0209), kParamSwitch, 2, 1247, 3, 3, 0, 0, 0, 0, 0x0, kc2, nullptr, nullptr, nullptr},
    /* 332 */ {" ", "", Id(0x020A), kParamSwitch, 2, 1247, 4, 4, 0, 0, 0, 0, 0x0, kc2, nullptr, nullptr, nullptr},
    /* 333 */ {" ", "", Id(0x020B), kParamSelector, 2, 1251, 0, 7, 0, 0, 0, 0, 0x100, kc25, nullptr, nullptr, nullptr},
    /* 334 */ {" ", "", Id(0x020C), kParamSelector, 2, 1252, 0, 7, 0, 0, 0, 0, 0x100, kc25, nullptr, nullptr, nullptr},
    /* 335 */ {" ", "", Id(0x020D), kParamNumber, 2, 1253, 0, 7, 1, 1, 127, 1, 0x0, kc5, nullptr, nullptr, nullptr},
    /* 336 */ {" ", "", Id(0x020E), kParamNumber, 2, 1254, 0, 7, 1, 1, 127, 1, 0x0, kc5, nullptr, nullptr, nullptr},
    /* 337 */ {"ARPEGGIATOR B", "", Id(0x0000), kParamCaption, 0, 0, 0, 0, 0, 0, 0, 0, 0x0, "", nullptr, nullptr, nullptr},
    /* 338 */ {" ", "", Id(0x0300), kParamNumber, 25, 1256, 0, 15, 0, 0, 1032, 0, 0x0, kArpPattern, nullptr, nullptr, nullptr},
    /* 339 */ {" ", "", Id(0x0301), kParamSelector, 2, 1258, 2, 4, 0, 0, 0, 0, 0x0, kc28, nullptr, nullptr, nullptr},
    /* 340 */ {" ", "", Id(0x0302), kParamNumber, 2, 1258, 0, 1, 0, 0, 3, 0, 0x0, kc46, nullptr, nullptr, nullptr},
    /* 341 */ {" ", "", Id(0x0303), kParamNumber, 2, 1260, 0, 7, 0, 0, 101, 0, 0x0, kc47, nullptr, nullptr, nullptr},
    /* 342 */ {" ", "", Id(0x0304), kParamNumber, 2, 1261, 0, 7, 0, 1, 129, 0, 0x0, kc48, nullptr, nullptr, nullptr},
    /* 343 */ {" ", "", Id(0x0305), kParamNumber, 7, 1262, 0, 7, 0, -100, 100, 0, 0x0, kc49, nullptr, nullptr, nullptr},
    /* 344 */ {" ", "", Id(0x0306), kParamSwitch, 2, 1259, 0, 0, 0, 0, 0, 0, 0x0, kc2, nullptr, nullptr, nullptr},
    /* 345 */ {" ", "", Id(0x0307), kParamSwitch, 2, 1259, 1, 1, 0, 0, 0, 0, 0x0, kc2, nullptr, nullptr, nullptr},
    /* 346 */ {" ", "", Id(0x0308), kParamSwitch, 2, 1259, 2, 2, 0, 0, 0, 0, 0x0, kc2, nullptr, nullptr, nullptr},
    /* 347 */ {" ", "", Id(0x0309), kParamSwitch, 2, 1259, 3, 3, 0, 0, 0, 0, 0x0, kc2, nullptr, nullptr, nullptr},
    /* 348 */ {" ", "", Id(0x030A), kParamSwitch, 2, 1259, 4, 4, 0, 0, 0, 0, 0x0, kc2, nullptr, nullptr, nullptr},
    /* 349 */ {" ", "", Id(0x030B), kParamSelector, 2, 1263, 0, 7, 0, 0, 0, 0, 0x100, kc25, nullptr, nullptr, nullptr},
    /* 350 */ {" ", "", Id(0x030C), kParamSelector, 2, 1264, 0, 7, 0, 0, 0, 0, 0x100, kc25, nullptr, nullptr, nullptr},
    /* 351 */ {" ", "", Id(0x030D), kParamNumber, 2, 1265, 0, 7, 1, 1, 127, 1, 0x0, kc5, nullptr, nullptr, nullptr},
    /* 352 */ {" ", "", Id(0x030E), kParamNumber, 2, 1266, 0, 7, 1, 1, 127, 1, 0x0, kc5, nullptr, nullptr, nullptr},
    /* 353 */ {" ", "", Id(0x000B), kParamSwitch, 2, 1270, 5, 5, 0, 0, 1, 0, 0x0, kc50, nullptr, nullptr, nullptr},
    /* 354 */ {" ", "", Id(0x0000), kParamSelector, 2, 1271, 0, 7, 0, 0, 0, 0, 0x0, kc51, nullptr, nullptr, nullptr},
    /* 355 */ {" ", "", Id(0x0001), kParamSelector, 2, 1272, 0, 7, 0, 0, 0, 0, 0x0, kc52, nullptr, nullptr, nullptr},
    /* 356 */ {" ", "", Id(0x0002), kParamNumber, 2, 1273, 0, 7, 0, 0, 7, 0, 0x0, kc29, nullptr, nullptr, nullptr},
    /* 357 */ {" ", "", Id(0x0003), kParamSelector, 2, 1274, 0, 4, 0, 0, 0, 0, 0x0, kc53, nullptr, nullptr, nullptr},
    /* 358 */ {" ", "", Id(0x0004), kParamSelector, 2, 1275, 0, 4, 0, 0, 0, 0, 0x0, kc54, nullptr, nullptr, nullptr},
    /* 359 */ {" ", "", Id(0x0005), kParamSwitch, 2, 1274, 7, 7, 0, 0, 0, 0, 0x0, kc2, nullptr, nullptr, nullptr},
    /* 360 */ {" ", "", Id(0x0006), kParamSwitch, 2, 1275, 7, 7, 0, 0, 0, 0, 0x0, kc2, nullptr, nullptr, nullptr},
    /* 361 */ {" ", "", Id(0x0007), kParamSelector, 2, 1274, 6, 6, 0, 0, 0, 0, 0x0, kc55, nullptr, nullptr, nullptr},
    /* 362 */ {" ", "", Id(0x0008), kParamSelector, 2, 1275, 6, 6, 0, 0, 0, 0, 0x0, kc55, nullptr, nullptr, nullptr},
    /* 363 */ {" ", "", Id(0x0000), kParamCaption, 0, 0, 0, 0, 0, 0, 0, 0, 0x0, "", nullptr, nullptr, nullptr},
    /* 364 */ {" ", "", Id(0xFFFF0005), kParamText, 31, 960, 0, 0, 0, 0, 0, 0, 0x0, "", nullptr, nullptr, nullptr},
    /* 365 */ {" ", "", Id(0xFFFF0006), kParamText, 31, 976, 0, 0, 0, 0, 0, 0, 0x0, "", nullptr, nullptr, nullptr},
    /* 366 */ {" ", "", Id(0xFFFF0007), kParamText, 31, 992, 0, 0, 0, 0, 0, 0, 0x0, "", nullptr, nullptr, nullptr},
    /* 367 */ {" ", "", Id(0xFFFF0008), kParamText, 31, 1008, 0, 0, 0, 0, 0, 0, 0x0, "", nullptr, nullptr, nullptr},
    /* 368 */ {" ", "", Id(0xFFFF0009), kParamText, 31, 1024, 0, 0, 0, 0, 0, 0, 0x0, "", nullptr, nullptr, nullptr},
    /* 369 */ {" ", "", Id(0xFFFF000A), kParamText, 31, 1040, 0, 0, 0, 0, 0, 0, 0x0, "", nullptr, nullptr, nullptr},
    /* 370 */ {" ", "", Id(0xFFFF000B), kParamText, 31, 1056, 0, 0, 0, 0, 0, 0, 0x0, "", nullptr, nullptr, nullptr},
    /* 371 */ {" ", "", Id(0xFFFF000C), kParamText, 31, 1072, 0, 0, 0, 0, 0, 0, 0x0, "", nullptr, nullptr, nullptr},
    /* 372 */ {" ", "", Id(0xFFFF000D), kParamText, 31, 1088, 0, 0, 0, 0, 0, 0, 0x0, "", nullptr, nullptr, nullptr},
    /* 373 */ {" ", "", Id(0xFFFF000E), kParamText, 31, 1104, 0, 0, 0, 0, 0, 0, 0x0, "", nullptr, nullptr, nullptr},
    /* 374 */ {" ", "", Id(0xFFFF000F), kParamText, 31, 1120, 0, 0, 0, 0, 0, 0, 0x0, "", nullptr, nullptr, nullptr},
    /* 375 */ {" ", "", Id(0xFFFF0010), kParamText, 31, 1136, 0, 0, 0, 0, 0, 0, 0x0, "", nullptr, nullptr, nullptr},
    /* 376 */ {" ", "", Id(0xFFFF0011), kParamText, 31, 1152, 0, 0, 0, 0, 0, 0, 0x0, "", nullptr, nullptr, nullptr},
    /* 377 */ {" ", "", Id(0xFFFF0012), kParamText, 31, 1168, 0, 0, 0, 0, 0, 0, 0x0, "", nullptr, nullptr, nullptr},
    /* 378 */ {" ", "", Id(0xFFFF0013), kParamText, 31, 1184, 0, 0, 0, 0, 0, 0, 0x0, "", nullptr, nullptr, nullptr},
    /* 379 */ {" ", "", Id(0xFFFF0014), kParamText, 31, 1200, 0, 0, 0, 0, 0, 0, 0x0, "", nullptr, nullptr, nullptr},
    /* 380 */ {" ", "", Id(0x2300), kParamNumber, 2, 0, 0, 7, 0, 0, 15, 0, 0x0, kCurrentTrack, nullptr, nullptr, nullptr},
    /* 381 */ {" ", "", Id(0x2301), kParamNumber, 25, 0, 0, 15, 12000, 4000, 30000, 12000, 0x0, kTempo, nullptr, nullptr, nullptr},
};

}  // namespace

// Hands out the rows, which are private to this file, as a pointer and a count. The count is
// computed from the array, so the last index 381 gives 382, and an added row is included without a
// second edit. The array has static storage, so the pointer stays valid while the program runs. A
// const object at namespace scope is local to its file unless it was declared extern, so other
// files can link to this one only while such a declaration is included above.
const ParamTableDesc MultiParamTable = {kMultiRows, sizeof kMultiRows / sizeof kMultiRows[0]};
