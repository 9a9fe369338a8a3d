// The global section's table (632 rows) and the default global block.
// Rows 1-60 and the arpeggiator proxies are written out; the user scales and
// the category names repeat one shape and are generated once on first use.
#include <cstring>
#include <string>
#include <vector>

#include "model/CGlobalSectionImpl.h"

namespace {

#define ROW(id, type, kind, offset, lsb, msb, def, min, max, flags, unit, spec)                    \
    ParamInfo {                                                                                    \
        " ", unit, static_cast<std::int32_t>(id), type, kind, offset, lsb, msb, def, min, max,     \
            def, flags, spec, nullptr, nullptr, nullptr                                            \
    }

// clang-format off
const ParamInfo kSystemRows[] = {
    /*   1 */ ROW(0x80000100, kParamNumber, 7, 0, 0, 7, 0, -50, 50, 0, "Cent", "%+03.0f,v"),  // master tune
    /*   2 */ ROW(0x80000101, kParamNumber, 7, 1, 0, 7, 0, -12, 12, 0, "", "%+03.0f,v"),  // key transpose
    /*   3 */ ROW(0x80000102, kParamNumber, 2, 2, 0, 7, 0, 0, 8, 0, "", "0~2\t1~3\t%.0f,v\n3\t4 (Normal)\n4~8\t5~9\t%.0f,v\n"),  // velocity curve
    /*   4 */ ROW(0x80000103, kParamNumber, 2, 3, 0, 7, 0, 0, 7, 0, "", "0~1\t1~2\t%.0f,v\n2\t3 (Normal)\n3~7\t4~8\t%.0f,v\n"),  // aftertouch curve
    /*   5 */ ROW(0x80000104, kParamSelector, 2, 4, 0, 0, 0, 0, 0, 0, "", "0\t(-) PELK Standard\n1\t(+)"),  // foot switch polarity
    /*   6 */ ROW(0x80000105, kParamSelector, 2, 4, 1, 1, 0, 0, 0, 0, "", "0\t(-) PELK Standard\n1\t(+)"),  // damper polarity
    /*   7 */ ROW(0x80000106, kParamSelector, 2, 4, 2, 2, 0, 0, 0, 0, "", "0\tPreMIDI\n1\tPostMIDI"),  // convert position
    /*   8 */ ROW(0x80000107, kParamSwitch, 2, 4, 3, 3, 0, 0, 0, 0, "", "0\tOff\n1\tOn"),  // load arpeggiator settings when a program is chosen
    /*   9 */ ROW(0x80000108, kParamSwitch, 2, 4, 4, 4, 0, 0, 0, 0, "", "0\tOff\n1\tOn"),  // the same when a combination is chosen
    /*  10 */ ROW(0x80000109, kParamSwitch, 2, 4, 5, 5, 0, 0, 0, 0, "", "0\tOff\n1\tOn"),  // arpeggiator, step sequencer and drum track all off
    /*  11 */ ROW(0x80000204, kParamSwitch, 2, 4, 7, 7, 0, 0, 0, 0, "", "0\tOff\n1\tOn"),
    /*  12 */ ROW(0x8000010C, kParamSelector, 13, 6, 0, 7, 0, 0, 0, 0, "", "Off                    \nFoot Switch \x0d\x0d(CC#82)\nPortamento SW \x0d\x0d(CC#65)\nSostenuto \x0d\x0d(CC#66)\nSoft \x0d\x0d\x0d(CC#67)\nDamper \x0d\x0d\x0d(CC#64)\nProgram Up             \nProgram Down           \nValue Inc              \nValue Dec              \nSong Start/Stop        \nSong Punch In/Out      \nAudio Recorder Start/Pause\nAudio Recorder REC Start/Stop\nTap Tempo              \nARP ON/OFF             \nDRUM TRACK ON/OFF      \nSTEP SEQ RUN           \nMod Wheel \x0d\x0d(CC#01)\nCC#02 \x0d\x0d\x0d(JS-Y)\nCC#16 \x0d\x0d\x0d(Ribbon)\nSW1\nSW2\n"),  // foot switch assignment
    /*  13 */ ROW(0x8000010D, kParamSelector, 14, 7, 0, 7, 0, 0, 0, 0, "", "Off                    \nMaster Volume          \nFoot Pedal \x0d\x0d(CC#04)\nPortamento Time \x0d(CC#05)\nVolume \x0d\x0d\x0d(CC#07)\nPost IFX Pan \x0d\x0d(CC#08)\nPan \x0d\x0d\x0d(CC#10)\nExpression \x0d\x0d(CC#11)\nFX Control 1 \x0d\x0d(CC#12)\nFX Control 2 \x0d\x0d(CC#13)\nMFX Send 1 \x0d\x0d(CC#93)\nMFX Send 2 \x0d\x0d(CC#91)\nMod Wheel \x0d\x0d(CC#01)\nCC#02 \x0d\x0d\x0d(JS-Y)\nCC#16 \x0d\x0d\x0d(Ribbon)\nARP GATE               \nARP VELOCITY           \nARP SWING             \n"),  // foot pedal assignment
    /*  14 */ ROW(0x80000406, kParamSelector, 2, 5, 4, 4, 0, 0, 1, 0, "", "0\tControl Change\n1\tSysEx Change"),  // SEQ mode parameter MIDI out
    /*  15 */ ROW(0x80000405, kParamSelector, 2, 5, 5, 5, 0, 0, 1, 0, "", "0\tfor Master\n1\tfor External Sequencer"),  // SEQ mode track MIDI out
    /*  16 */ ROW(0x8000040B, kParamSelector, 2, 5, 6, 6, 0, 0, 1, 0, "", "0\tControl Change\n1\tSysEx Change"),  // arpeggiator controllers MIDI out
    /*  17 */ ROW(0x80000407, kParamNumber, 2, 5974, 0, 3, 0, 0, 15, 0, "", "0~15\t1~16\t%.0f,v"),  // drum track program MIDI channel
    /*  18 */ ROW(0x80000408, kParamSwitch, 2, 5974, 4, 4, 0, 0, 0, 0, "", "0\tOff\n1\tOn"),  // drum track program MIDI out
    /*  19 */ ROW(0x80000409, kParamNumber, 2, 5975, 0, 3, 0, 0, 15, 0, "", "0~15\t1~16\t%.0f,v"),  // step sequencer program MIDI channel
    /*  20 */ ROW(0x8000040A, kParamSwitch, 2, 5975, 4, 4, 0, 0, 0, 0, "", "0\tOff\n1\tOn"),  // step sequencer program MIDI out
    /*  21 */ ROW(0x8000051D, kParamNumber, 7, 8, 0, 7, -1, -1, 119, 0, "", "-1\tOff\n\tCC#%03.0f,v"),  // control change for arpeggiator on/off
    /*  22 */ ROW(0x8000051F, kParamNumber, 7, 10, 0, 7, -1, -1, 119, 0, "", "-1\tOff\n\tCC#%03.0f,v"),  // control change for arpeggiator gate
    /*  23 */ ROW(0x80000520, kParamNumber, 7, 11, 0, 7, -1, -1, 119, 0, "", "-1\tOff\n\tCC#%03.0f,v"),  // control change for arpeggiator velocity
    /*  24 */ ROW(0x80000521, kParamNumber, 7, 12, 0, 7, -1, -1, 119, 0, "", "-1\tOff\n\tCC#%03.0f,v"),  // control change for arpeggiator swing
    /*  25 */ ROW(0x80000400, kParamNumber, 2, 5968, 0, 7, 0, 0, 15, 0, "", "0~15\t1~16\t%.0f,v"),  // global MIDI channel
    /*  26 */ ROW(0x80000402, kParamSwitch, 2, 5970, 0, 0, 0, 0, 0, 0, "", "0\tOff\n1\tOn"),  // local control on
    /*  27 */ ROW(0x80000403, kParamSelector, 2, 5970, 1, 3, 0, 0, 3, 0, "", "Internal\nExternal MIDI\nExternal USB\nAuto\n"),  // MIDI clock source
    /*  28 */ ROW(0x80000200, kParamSelector, 2, 5970, 4, 4, 0, 0, 0, 0, "", "0\tPELK\n1\tGM(2)"),  // bank map
    /*  29 */ ROW(0x80000202, kParamSelector, 2, 5970, 5, 5, 0, 0, 0, 0, "", "0\tReset\n1\tMemorize"),
    /*  30 */ ROW(0x80000203, kParamSwitch, 2, 5970, 6, 6, 0, 0, 0, 0, "", "0\tOff\n1\tOn"),
    /*  31 */ ROW(0x80000404, kParamSwitch, 2, 5970, 7, 7, 0, 0, 1, 0, "", "0\tOff\n1\tOn"),  // receive external real-time commands
    /*  32 */ ROW(0x8000040D, kParamSwitch, 2, 5971, 0, 0, 0, 0, 1, 0, "", "0\tOff\n1\tOn"),  // filter: program change
    /*  33 */ ROW(0x8000040E, kParamSwitch, 2, 5971, 1, 1, 0, 0, 1, 0, "", "0\tOff\n1\tOn"),  // filter: bank select
    /*  34 */ ROW(0x8000040F, kParamSwitch, 2, 5971, 2, 2, 0, 0, 1, 0, "", "0\tOff\n1\tOn"),  // filter: combination change
    /*  35 */ ROW(0x80000410, kParamSwitch, 2, 5971, 3, 3, 0, 0, 1, 0, "", "0\tOff\n1\tOn"),  // filter: aftertouch
    /*  36 */ ROW(0x80000411, kParamSwitch, 2, 5971, 4, 4, 0, 0, 1, 0, "", "0\tOff\n1\tOn"),  // filter: control change
    /*  37 */ ROW(0x80000412, kParamSwitch, 2, 5971, 5, 5, 0, 0, 1, 0, "", "0\tOff\n1\tOn"),  // filter: exclusive
    /*  38 */ ROW(0x8000040C, kParamSwitch, 2, 5971, 6, 6, 0, 0, 1, 0, "", "0\tOff\n1\tOn"),
    /*  39 */ ROW(0x80000401, kParamSelector, 2, 5972, 0, 1, 0, 0, 2, 0, "", "0\tAll\n1\tEven\n2\tOdd"),  // note receive
    /*  40 */ ROW(0x80000205, kParamSwitch, 2, 5973, 0, 0, 0, 0, 0, 0, "", "0\tOff\n1\tOn"),  // memory protect: programs
    /*  41 */ ROW(0x80000206, kParamSwitch, 2, 5973, 1, 1, 0, 0, 0, 0, "", "0\tOff\n1\tOn"),  // memory protect: combinations
    /*  42 */ ROW(0x80000207, kParamSwitch, 2, 5973, 3, 3, 0, 0, 0, 0, "", "0\tOff\n1\tOn"),  // memory protect: drum kits
    /*  43 */ ROW(0x80000208, kParamSwitch, 2, 5973, 5, 5, 0, 0, 0, 0, "", "0\tOff\n1\tOn"),  // memory protect: arpeggio patterns
    /*  44 */ ROW(0x80000209, kParamSwitch, 2, 5973, 2, 2, 0, 0, 0, 0, "", "0\tOff\n1\tOn"),  // memory protect: songs
    /*  45 */ ROW(0x8000052F, kParamSwitch, 2, 5977, 0, 7, 0, 0, 0, 0, "", "0\tLine\n1\tMic"),  // audio input select
    /*  46 */ ROW(0x80000530, kParamNumber, 2, 5978, 0, 7, 0, 0, 83, 0, "", "83\tMAX\n%02.0f,v"),  // mic gain
    /*  47 */ ROW(0x80000531, kParamNumber, 2, 5979, 0, 7, 0, 0, 83, 0, "", "83\tMAX\n%02.0f,v"),  // line gain
    /*  48 */ ROW(0x80000532, kParamNumber, 2, 5980, 0, 7, 0, 0, 127, 0, "", "%03.0f,v"),  // line level
    /*  49 */ ROW(0x80000533, kParamNumber, 2, 5982, 0, 7, 0, 0, 127, 0, "", "%03.0f,v"),  // line send 1
    /*  50 */ ROW(0x80000534, kParamNumber, 2, 5983, 0, 7, 0, 0, 127, 0, "", "%03.0f,v"),  // line send 2
    /*  51 */ ROW(0x80000535, kParamSelector, 11, 5984, 0, 7, 0, 0, 0, 0x2000, "", "0\tL/R\n1\tIFX1\n2\tIFX2\n3\tIFX3\n4\tIFX4\n5\tIFX5\n6\tOff"),  // line bus select
    /*  52 */ ROW(0x80000536, kParamSelector, 2, 5985, 0, 1, 0, 0, 0, 0, "", "0\tOff\n1\tFC1\n2\tFC2"),  // line effect control bus
    /*  53 */ ROW(0x80000537, kParamNumber, 2, 5985, 7, 7, 0, 0, 99, 0, "", "%02.0f,v"),  // line mute
    /*  54 */ ROW(0x80000538, kParamNumber, 2, 5996, 0, 7, 0, 0, 127, 0, "", "%03.0f,v"),  // mic level
    /*  55 */ ROW(0x80000539, kParamNumber, 2, 5998, 0, 7, 0, 0, 127, 0, "", "%03.0f,v"),  // mic send 1
    /*  56 */ ROW(0x8000053A, kParamNumber, 2, 5999, 0, 7, 0, 0, 127, 0, "", "%03.0f,v"),  // mic send 2
    /*  57 */ ROW(0x8000053B, kParamSelector, 11, 6000, 0, 7, 0, 0, 0, 0x2000, "", "0\tL/R\n1\tIFX1\n2\tIFX2\n3\tIFX3\n4\tIFX4\n5\tIFX5\n6\tOff"),  // mic bus select
    /*  58 */ ROW(0x8000053C, kParamSelector, 2, 6001, 0, 1, 0, 0, 0, 0, "", "0\tOff\n1\tFC1\n2\tFC2"),  // mic effect control bus
    /*  59 */ ROW(0x8000053D, kParamNumber, 2, 6001, 7, 7, 0, 0, 99, 0, "", "%02.0f,v"),  // mic mute
    /*  60 */ ROW(0x8000053E, kParamNumber, 2, 5997, 0, 7, 64, 0, 127, 0, "", "0~63\tL%03.0f,v\n64\tC064\n65~127\tR%03.0f,v"),  // mic pan
};
// clang-format on

// clang-format off
const ParamInfo kProxyRows[] = {
    /* 620 */ ROW(0x6200, kParamNumber, 2, 0, 0, 7, 0, 0, 1032, 0, "", "0~4\t0~4\tP%.0f,v\n5~1028\t0~1023\tU%03.0f(INT),v\n1029~1156\t1024~1151\tU%03.0f(USER),v"),
    /* 621 */ ROW(0x6201, kParamSelector, 2, 1, 2, 4, 0, 0, 0, 0, "", "0\t16T\n1\t16\n2\t8T\n3\t8\n4\t4T\n5\t4"),
    /* 622 */ ROW(0x6202, kParamNumber, 2, 1, 0, 1, 0, 0, 3, 0, "", "0~3\t1~4\t%.0foct,v"),
    /* 623 */ ROW(0x6206, kParamSwitch, 2, 5, 0, 0, 0, 0, 0, 0, "", "0\tOff\n1\tOn"),
    /* 624 */ ROW(0x6207, kParamSwitch, 2, 5, 1, 1, 0, 0, 0, 0, "", "0\tOff\n1\tOn"),
    /* 625 */ ROW(0x6208, kParamSwitch, 2, 5, 2, 2, 0, 0, 0, 0, "", "0\tOff\n1\tOn"),
    /* 626 */ ROW(0x6209, kParamSwitch, 2, 5, 3, 3, 0, 0, 0, 0, "", "0\tOff\n1\tOn"),
    /* 627 */ ROW(0x6213, kParamNumber, 7, 0, 0, 7, 0, -64, 63, 0, "", "%.0f,v"),
    /* 628 */ ROW(0x6214, kParamNumber, 7, 0, 0, 7, 0, -64, 63, 0, "", "%.0f,v"),
    /* 629 */ ROW(0x6215, kParamNumber, 7, 0, 0, 7, 0, -64, 63, 0, "", "%.0f,v"),
    /* 630 */ ROW(0x6210, kParamNumber, 25, 0, 0, 15, 12000, 4000, 30000, 0, "", "%.2f,v"),
    /* 631 */ ROW(0x6211, kParamSwitch, 2, 0, 0, 0, 0, 0, 0, 0, "", "0\tOff\n1\tOn"),
};
// clang-format on

const ParamInfo kSpacer = ROW(0, kParamNone, 0, 0, 0, 0, 0, 0, 0, 0, "", "");

std::vector<ParamInfo> BuildRows() {
    std::vector<ParamInfo> rows;
    rows.reserve(632);
    rows.push_back(kSpacer);
    for (const ParamInfo& row : kSystemRows)
        rows.push_back(row);
    rows.push_back(kSpacer);
    rows.push_back(kSpacer);
    // Sixteen user octave scales, twelve cents values each, a spacer between scales.
    for (std::uint32_t s = 0; s < 16; ++s) {
        for (std::uint32_t n = 0; n < 12; ++n)
            rows.push_back(ROW(0x81000000u + 12 * s + n, kParamNumber, kAccessorSBF8,
                               14 + 12 * s + n, 0, 7, 0, -99, 99, 0, "Cent", "%+03.0f,v"));
        if (s < 15)
            rows.push_back(kSpacer);
    }
    // The user all-notes scale; its last four rows lie over the first
    // sub-category name and are always hidden.
    for (std::uint32_t n = 0; n < 132; ++n)
        rows.push_back(ROW(0x81000100u + n, kParamNumber, kAccessorSBF8, 206 + n, 0, 7, 0, -99, 99,
                           n >= 128 ? kParamHidden : 0u, "Cent", "%+03.0f,v"));
    rows.push_back(ROW(0x88000000u, kParamSelector, kAccessorUBF8, 0, 0, 7, 0, 0, 1,
                       kParamGlobalObject, "", "0\tProgram\n1\tCombination"));
    // Category names: main names live in the section object (offset 0 of
    // their own buffer), sub-category names in the block.
    for (std::uint32_t c = 0; c < 12; ++c)
        rows.push_back(
            ROW(0x90000000u + c, kParamText, kAccessorStr24, 0, 0, 0, 0, 0, 0, 0, "", ""));
    for (std::uint32_t i = 0; i < 96; ++i)
        rows.push_back(ROW(0x90000020u + i, kParamText, kAccessorStr24, 334 + 24 * i, 0, 0, 0, 0, 0,
                           0, "", ""));
    for (std::uint32_t c = 0; c < 12; ++c)
        rows.push_back(
            ROW(0x90000100u + c, kParamText, kAccessorStr24, 0, 0, 0, 0, 0, 0, 0, "", ""));
    for (std::uint32_t i = 0; i < 96; ++i)
        rows.push_back(ROW(0x90000120u + i, kParamText, kAccessorStr24, 2638 + 24 * i, 0, 0, 0, 0,
                           0, 0, "", ""));
    rows.push_back(kSpacer);
    for (const ParamInfo& row : kProxyRows)
        rows.push_back(row);
    return rows;
}

#undef ROW

std::vector<std::uint8_t> BuildDefaultBlock() {
    std::vector<std::uint8_t> b(CGlobalSectionImpl::kBlockSize, 0);
    const std::uint8_t system[] = {3, 2, 24, 64};
    std::memcpy(b.data() + 2, system, sizeof system);
    const std::uint8_t controllers[] = {14, 31, 22, 23, 24};
    std::memcpy(b.data() + 8, controllers, sizeof controllers);
    // 192 sub-category names (programs, then combinations): "User 0" to "User 7" per category.
    for (std::size_t i = 0; i < 192; ++i) {
        std::uint8_t* name = b.data() + 334 + 24 * i;
        std::memset(name, ' ', 24);
        std::memcpy(name, "User ", 5);
        name[5] = static_cast<std::uint8_t>('0' + i % 8);
    }
    // Favorites: audio song "keep current".
    for (std::size_t k = 0; k < 64; ++k)
        b[4953 + 16 * k] = 200;
    b[5970] = 129;
    b[5971] = 63;
    b[5974] = 9;
    b[5975] = 15;
    b[5980] = 127;
    b[5984] = 12;
    b[5996] = 127;
    b[5997] = 64;
    b[6000] = 12;
    return b;
}

} // namespace

const ParamTableDesc& CGlobalSectionImpl::Table() {
    static const std::vector<ParamInfo> rows = BuildRows();
    static const ParamTableDesc desc{rows.data(), rows.size()};
    return desc;
}

const std::uint8_t* CGlobalSectionImpl::DefaultBlock() {
    static const std::vector<std::uint8_t> block = BuildDefaultBlock();
    return block.data();
}
