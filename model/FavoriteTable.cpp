// The favorite section's table (12 rows over one 16-byte entry) and the
// default entry.
#include <cstdio>
#include <string>
#include <vector>

#include "model/CFavoriteSectionImpl.h"

namespace {

const char kNumber[] = "%.0f,v";
const char kNumber3[] = "%03.0f,v";
// The adjacent literals join into one string, so a break such as "0~" followed by "127" falls
// inside a range and must stay free of separators. The sixteen blocks of 128 cover 0 to 2047
// without gaps, matching the bounds of the row that uses them.
const char kSoundSelector[] =
    "0~127\t0~127\tA%03.0f,v\n128~255\t0~127\tB%03.0f,v\n256~383\t0~127\tC%03.0f,v\n384~511\t0~"
    "127\tD%03.0f,v\n"
    "512~639\t0~127\tU%03.0f,v\n640~767\t1~128\tG%03.0f,v\n768~895\t1~128\tg(1)%03.0f,v\n"
    "896~1023\t1~128\tg(2)%03.0f,v\n1024~1151\t1~128\tg(3)%03.0f,v\n1152~1279\t1~128\tg(4)%03.0f,"
    "v\n"
    "1280~1407\t1~128\tg(5)%03.0f,v\n1408~1535\t1~128\tg(6)%03.0f,v\n1536~1663\t1~128\tg(7)%03.0f,"
    "v\n"
    "1664~1791\t1~128\tg(8)%03.0f,v\n1792~1919\t1~128\tg(9)%03.0f,v\n1920~2047\t1~128\tg(d)%03.0f,"
    "v\n";

// "200\tKeep Current\n", then "0\t000\n" to "199\t199\n".
const char* AudioSongSpec() {
    // Built on the first call and then kept, so the pointer handed out stays valid after the
    // function returns.
    static const std::string spec = [] {
        std::string s = "200\tKeep Current\n";
        // The longest line, "199\t199\n", takes 8 characters and a terminator, so 16 bytes are
        // enough.
        char line[16];
        for (int n = 0; n < 200; ++n) {
            std::snprintf(line, sizeof line, "%d\t%03d\n", n, n);
            s += line;
        }
        return s;
    }();
    return spec.c_str();
}

// Fills the members that do not vary in this table with fixed values. The initializer is
// positional, so its order must follow the members of ParamInfo.
ParamInfo Row(std::int32_t id, std::int32_t type, std::int32_t kind, std::uint32_t offset,
              std::uint16_t lsb, std::uint16_t msb, std::int32_t min, std::int32_t max,
              const char* spec) {
    return ParamInfo{" ", "",  id, type, kind, offset,  lsb,     msb,    0,
                     min, max, 0,  0,    spec, nullptr, nullptr, nullptr};
}

// For ids 0x2 to 0xA the byte offset is the id minus one. Three rows name offset 0 with different
// bit ranges, so an offset alone does not identify a row.
std::vector<ParamInfo> BuildRows() {
    return {
        Row(0x0, kParamNumber, kAccessorUBF8, 0, 0, 6, 0, 63,
            kNumber), // favorite selector (section byte)
        Row(0x1, kParamNumber, kAccessorUBF8, 0, 0, 0, 0, 1, "0\tInternal\n1\tExternal MIDI"),
        Row(0x2, kParamNumber, kAccessorUBF8, 1, 0, 0, 0, 1, "0\tCOMBI\n1\tPROG"),
        Row(0x3, kParamNumber, kAccessorUBF8, 2, 0, 7, 0, 15, kNumber),
        Row(0x4, kParamNumber, kAccessorUBF8, 3, 0, 7, 0, 127, kNumber3),
        Row(0x5, kParamNumber, kAccessorUBF8, 4, 0, 7, 0, 15, "0~15\t1~16\t%.0f,v"),
        Row(0x6, kParamNumber, kAccessorUBF8, 5, 0, 7, 0, 127, kNumber3),
        Row(0x7, kParamSwitch, kAccessorUBF8, 6, 0, 7, 0, 1, "0\tOff\n1\tOn"),
        Row(0x8, kParamNumber, kAccessorUBF8, 7, 0, 7, 0, 127, kNumber3),
        Row(0x9, kParamNumber, kAccessorUBF8, 8, 0, 7, 0, 127, kNumber3),
        Row(0xA, kParamSelector, kAccessorUBF8, 9, 0, 7, 0, 0, AudioSongSpec()),
        Row(W35807::CFavoriteSectionImpl::kSoundSelectorId, kParamNumber, kAccessorUBF16L, 0, 0, 15,
            0, 2047, kSoundSelector),
    };
}

} // namespace

namespace W35807 {

const ParamTableDesc& CFavoriteSectionImpl::Table() {
    static const std::vector<ParamInfo> rows = BuildRows();
    // Points into the vector above, so rows must be initialized first and never resized.
    static const ParamTableDesc desc{rows.data(), rows.size()};
    return desc;
}

const std::uint8_t* CFavoriteSectionImpl::DefaultEntry() {
    // Byte 9 is the field of row 0xA; 200 selects "Keep Current" there, whereas 0 would select
    // song 000.
    static const std::uint8_t entry[kEntrySize] = {0, 0,   0, 0, 0, 0, 0, 0,
                                                   0, 200, 0, 0, 0, 0, 0, 0};
    return entry;
}

} // namespace W35807
