// The drum kit table (8961 rows): the kit name, then the same 70 rows for each
// of the 128 keys. Key k's rows take id 0x100 k + code and byte offset + 68 k,
// except the two selector rows, which address section bytes. Generated once
// from the key-0 template on first use. Also the default kit "Drumkit00".
#include <cstring>
#include <vector>

#include "model/CDrumKitSectionImpl.h"
#include "model/NoteNameList.h"

namespace {

#define ROW(code, type, kind, offset, lsb, msb, def, min, max, flags, spec)                        \
    ParamInfo {                                                                                    \
        " ", "", code, type, kind, offset, lsb, msb, def, min, max, def, flags, spec, nullptr,     \
            nullptr, nullptr                                                                       \
    }

// Key 0; a null spec stands for the list of the 128 note names.
// clang-format off
const ParamInfo kKeyTemplate[] = {
    /*  1 */ ROW(0x0, kParamNumber, kAccessorUBF8, 0, 0, 7, 0, 0, 47, 0x20, ""),  // kit selector (section object byte)
    /*  2 */ ROW(0x1, kParamSelector, kAccessorUBF8, 0, 0, 7, 0, 0, 127, 0x20, nullptr),  // key selector (section object byte)
    /*  3 */ ROW(0x3, kParamSwitch, kAccessorUBF8, 89, 0, 0, 0, 0, 1, 0, "0\tOff\n1\tOn"),  // (no page)
    /*  4 */ ROW(0x4, kParamSwitch, kAccessorUBF8, 89, 1, 1, 0, 0, 1, 0, "0\tOff\n1\tOn"),  // single trigger
    /*  5 */ ROW(0x5, kParamSwitch, kAccessorUBF8, 89, 2, 2, 0, 0, 1, 0, "0\tDIS\n1\tENA"),  // enable note-on receive
    /*  6 */ ROW(0x6, kParamSwitch, kAccessorUBF8, 89, 3, 3, 0, 0, 1, 0, "0\tDIS\n1\tENA"),  // enable note-off receive
    /*  7 */ ROW(0x7, kParamNumber, kAccessorUBF8, 88, 0, 7, 0, 0, 127, 0, "0\tOff\n%03.0f,v"),  // exclusive group
    /*  8 */ ROW(0x8, kParamNumber, kAccessorUBF8, 86, 0, 7, 0, 0, 127, 0, "%03.0f,v"),  // send 1 (to master effect 1)
    /*  9 */ ROW(0x9, kParamNumber, kAccessorUBF8, 87, 0, 7, 0, 0, 127, 0, "%03.0f,v"),  // send 2 (to master effect 2)
    /* 10 */ ROW(0xA, kParamNumber, kAccessorUBF8, 84, 0, 7, 64, 0, 127, 0, "0\tRND\n1~63\tL%03.0f,v\n64\tC064\n65~127\tR%03.0f,v"),  // pan
    /* 11 */ ROW(0xB, kParamSelector, kAccessorUBF8FXBUS2, 85, 0, 4, 0, 0, 0, 0x2000, "0\tL/R\n1\tIFX1\n2\tIFX2\n3\tIFX3\n4\tIFX4\n5\tIFX5\n6\tOff"),  // bus (insert effect / output) select
    /* 12 */ ROW(0xC, kParamSelector, kAccessorUBF8, 85, 5, 7, 0, 0, 0, 0, "0\tOff\n1\tFC1\n2\tFC2"),  // effect control bus
    /* 13 */ ROW(0x2, kParamSelector, kAccessorUBF8, 90, 0, 7, 0, 0, 0, 0, "0\tKick\n1\tSnare\n2\tH.H\n3\tRide/Crash\n4\tTom\n5\tPerc\n6\tSFX"),  // instrument type
    /* 14 */ ROW(0xD, kParamSelector, kAccessorUBF8, 24, 0, 0, 0, 0, 0, 0, "0\tOff\n1\tOn"),  // layer 1 switch
    /* 15 */ ROW(0xE, kParamNumber, kAccessorUBF8, 25, 0, 7, 0, 0, 1, 0, "0\tMono\n1\tStereo\n2\tOpt.M\n3\tOpt.St"),  // layer 1 sample bank (mono, stereo, option banks)
    /* 16 */ ROW(0xF, kParamNumber, kAccessorUBF16L, 26, 0, 15, 0, 0, 3999, 0, "%04.0f:Sample %04.0f,v,v"),  // layer 1 drum sample number
    /* 17 */ ROW(0x10, kParamSelector, kAccessorUBF8, 29, 0, 3, 0, 0, 8, 0, "Off\n1st\n2nd\n3rd\n4th\n5th\n6th\n7th\n8th\n"),  // layer 1 start offset
    /* 18 */ ROW(0x11, kParamSwitch, kAccessorUBF8, 29, 7, 7, 0, 0, 1, 0, "0\tOff\n1\tOn"),  // layer 1 reverse
    /* 19 */ ROW(0x12, kParamNumber, kAccessorSBF8, 28, 0, 7, 0, -99, 99, 0, "%+03.0f,v"),  // layer 1 level
    /* 20 */ ROW(0x13, kParamNumber, kAccessorSBF8, 30, 0, 7, 0, -64, 63, 0, "%+03.0f,v"),  // layer 1 transpose
    /* 21 */ ROW(0x14, kParamNumber, kAccessorSBF8, 31, 0, 7, 0, -99, 99, 0, "%+03.0f,v"),  // layer 1 tune
    /* 22 */ ROW(0x15, kParamNumber, kAccessorSBF8, 34, 0, 7, 0, -64, 63, 0, "%+03.0f,v"),  // layer 1 cutoff
    /* 23 */ ROW(0x16, kParamNumber, kAccessorSBF8, 35, 0, 7, 0, -64, 63, 0, "%+03.0f,v"),  // layer 1 resonance
    /* 24 */ ROW(0x17, kParamNumber, kAccessorSBF8, 32, 0, 7, 0, -64, 63, 0, "%+03.0f,v"),  // layer 1 attack
    /* 25 */ ROW(0x18, kParamNumber, kAccessorSBF8, 33, 0, 7, 0, -64, 63, 0, "%+03.0f,v"),  // layer 1 decay
    /* 26 */ ROW(0x19, kParamNumber, kAccessorUBF8, 72, 0, 7, 0, 1, 127, 0, "%03.0f,v"),  // layer 1 bottom velocity
    /* 27 */ ROW(0x1A, kParamSelector, kAccessorUBF8, 74, 0, 1, 0, 0, 0, 0, "0\tLinear\n1\tPower\n2\tLayer"),  // layer 1 velocity curve
    /* 28 */ ROW(0x1B, kParamNumber, kAccessorUBF8, 73, 0, 7, 0, 0, 127, 0, "0\tOff\n%03.0f,v"),  // layer 1 crossfade
    /* 29 */ ROW(0x1C, kParamSelector, kAccessorUBF8, 36, 0, 0, 0, 0, 0, 0, "0\tOff\n1\tOn"),  // layer 2 switch
    /* 30 */ ROW(0x1D, kParamNumber, kAccessorUBF8, 37, 0, 7, 0, 0, 1, 0, "0\tMono\n1\tStereo\n2\tOpt.M\n3\tOpt.St"),  // layer 2 sample bank (mono, stereo, option banks)
    /* 31 */ ROW(0x1E, kParamNumber, kAccessorUBF16L, 38, 0, 15, 0, 0, 3999, 0, "%04.0f:Sample %04.0f,v,v"),  // layer 2 drum sample number
    /* 32 */ ROW(0x1F, kParamSelector, kAccessorUBF8, 41, 0, 3, 0, 0, 8, 0, "Off\n1st\n2nd\n3rd\n4th\n5th\n6th\n7th\n8th\n"),  // layer 2 start offset
    /* 33 */ ROW(0x20, kParamSwitch, kAccessorUBF8, 41, 7, 7, 0, 0, 1, 0, "0\tOff\n1\tOn"),  // layer 2 reverse
    /* 34 */ ROW(0x21, kParamNumber, kAccessorSBF8, 40, 0, 7, 0, -99, 99, 0, "%+03.0f,v"),  // layer 2 level
    /* 35 */ ROW(0x22, kParamNumber, kAccessorSBF8, 42, 0, 7, 0, -64, 63, 0, "%+03.0f,v"),  // layer 2 transpose
    /* 36 */ ROW(0x23, kParamNumber, kAccessorSBF8, 43, 0, 7, 0, -99, 99, 0, "%+03.0f,v"),  // layer 2 tune
    /* 37 */ ROW(0x24, kParamNumber, kAccessorSBF8, 46, 0, 7, 0, -64, 63, 0, "%+03.0f,v"),  // layer 2 cutoff
    /* 38 */ ROW(0x25, kParamNumber, kAccessorSBF8, 47, 0, 7, 0, -64, 63, 0, "%+03.0f,v"),  // layer 2 resonance
    /* 39 */ ROW(0x26, kParamNumber, kAccessorSBF8, 44, 0, 7, 0, -64, 63, 0, "%+03.0f,v"),  // layer 2 attack
    /* 40 */ ROW(0x27, kParamNumber, kAccessorSBF8, 45, 0, 7, 0, -64, 63, 0, "%+03.0f,v"),  // layer 2 decay
    /* 41 */ ROW(0x28, kParamNumber, kAccessorSBF8, 76, 0, 7, 0, 1, 127, 0, "%03.0f,v"),  // layer 2 bottom velocity
    /* 42 */ ROW(0x29, kParamSelector, kAccessorUBF8, 78, 0, 1, 0, 0, 0, 0, "0\tLinear\n1\tPower\n2\tLayer"),  // layer 2 velocity curve
    /* 43 */ ROW(0x2A, kParamNumber, kAccessorUBF8, 77, 0, 7, 0, 0, 127, 0, "0\tOff\n%03.0f,v"),  // layer 2 crossfade
    /* 44 */ ROW(0x2B, kParamSelector, kAccessorUBF8, 48, 0, 0, 0, 0, 0, 0, "0\tOff\n1\tOn"),  // layer 3 switch
    /* 45 */ ROW(0x2C, kParamNumber, kAccessorUBF8, 49, 0, 7, 0, 0, 1, 0, "0\tMono\n1\tStereo\n2\tOpt.M\n3\tOpt.St"),  // layer 3 sample bank (mono, stereo, option banks)
    /* 46 */ ROW(0x2D, kParamNumber, kAccessorUBF16L, 50, 0, 15, 0, 0, 3999, 0, "%04.0f:Sample %04.0f,v,v"),  // layer 3 drum sample number
    /* 47 */ ROW(0x2E, kParamSelector, kAccessorUBF8, 53, 0, 3, 0, 0, 8, 0, "Off\n1st\n2nd\n3rd\n4th\n5th\n6th\n7th\n8th\n"),  // layer 3 start offset
    /* 48 */ ROW(0x2F, kParamSwitch, kAccessorUBF8, 53, 7, 7, 0, 0, 1, 0, "0\tOff\n1\tOn"),  // layer 3 reverse
    /* 49 */ ROW(0x30, kParamNumber, kAccessorSBF8, 52, 0, 7, 0, -99, 99, 0, "%+03.0f,v"),  // layer 3 level
    /* 50 */ ROW(0x31, kParamNumber, kAccessorSBF8, 54, 0, 7, 0, -64, 63, 0, "%+03.0f,v"),  // layer 3 transpose
    /* 51 */ ROW(0x32, kParamNumber, kAccessorSBF8, 55, 0, 7, 0, -99, 99, 0, "%+03.0f,v"),  // layer 3 tune
    /* 52 */ ROW(0x33, kParamNumber, kAccessorSBF8, 58, 0, 7, 0, -64, 63, 0, "%+03.0f,v"),  // layer 3 cutoff
    /* 53 */ ROW(0x34, kParamNumber, kAccessorSBF8, 59, 0, 7, 0, -64, 63, 0, "%+03.0f,v"),  // layer 3 resonance
    /* 54 */ ROW(0x35, kParamNumber, kAccessorSBF8, 56, 0, 7, 0, -64, 63, 0, "%+03.0f,v"),  // layer 3 attack
    /* 55 */ ROW(0x36, kParamNumber, kAccessorSBF8, 57, 0, 7, 0, -64, 63, 0, "%+03.0f,v"),  // layer 3 decay
    /* 56 */ ROW(0x37, kParamNumber, kAccessorSBF8, 80, 0, 7, 0, 1, 127, 0, "%03.0f,v"),  // layer 3 bottom velocity
    /* 57 */ ROW(0x38, kParamSelector, kAccessorUBF8, 82, 0, 1, 0, 0, 0, 0, "0\tLinear\n1\tPower\n2\tLayer"),  // layer 3 velocity curve
    /* 58 */ ROW(0x39, kParamNumber, kAccessorUBF8, 81, 0, 7, 0, 0, 127, 0, "0\tOff\n%03.0f,v"),  // layer 3 crossfade
    /* 59 */ ROW(0x3A, kParamSelector, kAccessorUBF8, 60, 0, 0, 0, 0, 0, 0, "0\tOff\n1\tOn"),  // layer 4 switch
    /* 60 */ ROW(0x3B, kParamNumber, kAccessorUBF8, 61, 0, 7, 0, 0, 1, 0, "0\tMono\n1\tStereo\n2\tOpt.M\n3\tOpt.St"),  // layer 4 sample bank (mono, stereo, option banks)
    /* 61 */ ROW(0x3C, kParamNumber, kAccessorUBF16L, 62, 0, 15, 0, 0, 3999, 0, "%04.0f:Sample %04.0f,v,v"),  // layer 4 drum sample number
    /* 62 */ ROW(0x3D, kParamSelector, kAccessorUBF8, 65, 0, 3, 0, 0, 8, 0, "Off\n1st\n2nd\n3rd\n4th\n5th\n6th\n7th\n8th\n"),  // layer 4 start offset
    /* 63 */ ROW(0x3E, kParamSwitch, kAccessorUBF8, 65, 7, 7, 0, 0, 1, 0, "0\tOff\n1\tOn"),  // layer 4 reverse
    /* 64 */ ROW(0x3F, kParamNumber, kAccessorSBF8, 64, 0, 7, 0, -99, 99, 0, "%+03.0f,v"),  // layer 4 level
    /* 65 */ ROW(0x40, kParamNumber, kAccessorSBF8, 66, 0, 7, 0, -64, 63, 0, "%+03.0f,v"),  // layer 4 transpose
    /* 66 */ ROW(0x41, kParamNumber, kAccessorSBF8, 67, 0, 7, 0, -99, 99, 0, "%+03.0f,v"),  // layer 4 tune
    /* 67 */ ROW(0x42, kParamNumber, kAccessorSBF8, 70, 0, 7, 0, -64, 63, 0, "%+03.0f,v"),  // layer 4 cutoff
    /* 68 */ ROW(0x43, kParamNumber, kAccessorSBF8, 71, 0, 7, 0, -64, 63, 0, "%+03.0f,v"),  // layer 4 resonance
    /* 69 */ ROW(0x44, kParamNumber, kAccessorSBF8, 68, 0, 7, 0, -64, 63, 0, "%+03.0f,v"),  // layer 4 attack
    /* 70 */ ROW(0x45, kParamNumber, kAccessorSBF8, 69, 0, 7, 0, -64, 63, 0, "%+03.0f,v"),  // layer 4 decay
};
// clang-format on

#undef ROW

static_assert(sizeof kKeyTemplate / sizeof kKeyTemplate[0] == CDrumKitSectionImpl::kRowsPerKey,
              "one template row per key parameter");

std::vector<ParamInfo> BuildRows() {
    std::vector<ParamInfo> rows;
    rows.reserve(1 + 128 * CDrumKitSectionImpl::kRowsPerKey);
    rows.push_back(ParamInfo{" ", "", static_cast<std::int32_t>(0xFFFF0000u), kParamText,
                             kAccessorStr24, 0, 0, 0, 0, 0, 0, 0, 0, "", nullptr, nullptr,
                             nullptr});
    for (std::int32_t k = 0; k < 128; ++k) {
        for (const ParamInfo& t : kKeyTemplate) {
            ParamInfo row = t;
            row.id = 0x100 * k + t.id;
            if (!(t.flags & kParamDrumKitList))
                row.offset =
                    t.offset + CDrumKitSectionImpl::kKeyBlockSize * static_cast<std::uint32_t>(k);
            if (!row.spec)
                row.spec = NoteNameListSpec();
            rows.push_back(row);
        }
    }
    return rows;
}

std::vector<std::uint8_t> BuildDefaultRecord() {
    std::vector<std::uint8_t> kit(CDrumKitSectionImpl::kKitSize, 0);
    std::memset(kit.data(), ' ', 24);
    std::memcpy(kit.data(), "Drumkit00", 9);
    for (std::size_t k = 0; k < 128; ++k) {
        std::uint8_t* block = kit.data() + 24 + CDrumKitSectionImpl::kKeyBlockSize * k;
        block[48] = 1; // bottom velocities of layers 1 to 3
        block[52] = 1;
        block[56] = 1;
    }
    return kit;
}

} // namespace

const ParamTableDesc& CDrumKitSectionImpl::Table() {
    static const std::vector<ParamInfo> rows = BuildRows();
    static const ParamTableDesc desc{rows.data(), rows.size()};
    return desc;
}

const std::uint8_t* CDrumKitSectionImpl::DefaultRecord() {
    static const std::vector<std::uint8_t> kit = BuildDefaultRecord();
    return kit.data();
}
