// The arpeggio pattern table (1108 rows) and the default pattern record.
// Rows 0-19 are the header; then 64 step groups of 16 rows, each group but
// the last followed by a spacer. Step s repeats step 0's rows with id + 0x100 s
// and byte offset + 8 s.
#include <cstring>
#include <vector>

#include "model/CArpPatSectionImpl.h"
#include "model/NoteNameList.h"

namespace {

// List specs pair a value, or a range such as 0~100, with a label or a number format; a tab parts
// the two and a newline separates entries. kGate mixes both forms: 0 reads Off, 101 reads Legato,
// and the values between are shown as a percentage.
const char kArpChoice[] = "0\tA\n1\tB";
const char kOctaveMotion[] = "0\tUp\n1\tDown\n2\tBoth\n3\tParallel";
const char kArpType[] = "0\tAs Played\n1\tAs Played(Fill)\n2\tRunning Up\n3\tUp&Down";
const char kFixedNote[] = "0\tNormal\n1\tFixed Note";
const char kToneMode[] = "0\tAs Played\n1\tAll Tones";
const char kNumber[] = "%.0f,v";
const char kResolution[] = "0\tx1\n1\tx2\n2\tx4";
const char kGate[] = "0\tOff\n0~100\t%03.0f%%,v\n101\tLegato";
const char kVelocity[] = "1~127\t%03.0f,v\n128\tKey";
const char kToneSwitch[] = "0\tDIS\n1\tENA";

// The initializers are positional and must follow the field order of ParamInfo. def fills two of
// the fields. The buffer is left null here; FillParamInfo supplies it when a row is asked for.
ParamInfo Row(std::int32_t id, std::int32_t type, std::int32_t kind, std::uint32_t offset,
              std::uint16_t lsb, std::uint16_t msb, std::int32_t def, std::int32_t min,
              std::int32_t max, const char* spec, const char* unit = "") {
    return ParamInfo{" ", unit, id,  type, kind, offset,  lsb,     msb,    def,
                     min, max,  def, 0,    spec, nullptr, nullptr, nullptr};
}

// Id 0 is also the id of the resolution row, so a spacer is told apart by its type, kParamNone.
ParamInfo Spacer() {
    return Row(0, kParamNone, 0, 0, 0, 0, 0, 0, 0, "");
}

// The count adds up as 20 header rows, a spacer, 64 x 16 step rows and 63 spacers: 1108. Step s
// therefore starts at row 21 + 17 s.
std::vector<ParamInfo> BuildRows() {
    std::vector<ParamInfo> rows;
    rows.reserve(1108);
    // Offset 0 is a placeholder: FillParamInfo points this row at m_arpChoice, outside the pattern
    // record.
    rows.push_back(Row(0x17, kParamSelector, kAccessorUBF8, 0, 0, 7, 0, 0, 1, kArpChoice));
    rows.push_back(Row(static_cast<std::int32_t>(0xFFFF0000), kParamText, kAccessorStr24, 0, 0, 0,
                       0, 0, 0, ""));
    // Four settings share byte 24: bits 0-1, 2-3, 4 and 5.
    rows.push_back(Row(0x2, kParamSelector, kAccessorUBF8, 24, 0, 1, 0, 0, 0, kOctaveMotion));
    rows.push_back(Row(0x1, kParamSelector, kAccessorUBF8, 24, 2, 3, 0, 0, 0, kArpType));
    rows.push_back(Row(0x4, kParamSelector, kAccessorUBF8, 24, 4, 4, 0, 0, 0, kFixedNote));
    rows.push_back(Row(0x5, kParamSelector, kAccessorUBF8, 24, 5, 5, 0, 0, 0, kToneMode));
    rows.push_back(Row(0x3, kParamNumber, kAccessorUBF8, 25, 0, 7, 1, 1, 64, kNumber));
    rows.push_back(Row(0x0, kParamSelector, kAccessorUBF8, 26, 0, 7, 0, 0, 0, kResolution));
    // The tone number sits in the id's high byte: tone 3 is id 0x306 at byte 31. FillParamInfo
    // recognizes these rows by the low byte 0x06.
    for (std::int32_t k = 0; k < 12; ++k)
        rows.push_back(Row(0x006 + 0x100 * k, kParamSelector, kAccessorUBF8,
                           28 + static_cast<std::uint32_t>(k), 0, 7, 0, 0, 0, NoteNameListSpec()));
    rows.push_back(Spacer());
    for (std::int32_t s = 0; s < 64; ++s) {
        const std::int32_t idBase = 0x100 * s;
        // Step 63 starts at byte 544, so its 8 bytes end exactly at the record size of 552.
        const std::uint32_t at = 40 + 8 * static_cast<std::uint32_t>(s);
        rows.push_back(
            Row(idBase + 0x7, kParamNumber, kAccessorSBF8, at, 0, 7, 0, -48, 48, kNumber));
        rows.push_back(
            Row(idBase + 0x8, kParamNumber, kAccessorUBF8, at + 1, 0, 7, 0, 0, 101, kGate, "%"));
        rows.push_back(
            Row(idBase + 0x9, kParamNumber, kAccessorUBF8, at + 2, 0, 7, 1, 1, 128, kVelocity));
        rows.push_back(
            Row(idBase + 0xA, kParamNumber, kAccessorSBF8, at + 3, 0, 7, 0, -99, 99, kNumber));
        // Twelve one-bit switches spill into a second byte. In step 2 (at = 56), tone 9 is bit 1
        // of byte 61, with id 0x214.
        for (std::int32_t t = 0; t < 12; ++t) {
            const std::uint32_t byte = at + 4 + static_cast<std::uint32_t>(t / 8);
            const auto bit = static_cast<std::uint16_t>(t % 8);
            rows.push_back(Row(idBase + 0xB + t, kParamSwitch, kAccessorUBF8, byte, bit, bit, 0, 0,
                               0, kToneSwitch));
        }
        if (s < 63)
            rows.push_back(Spacer());
    }
    return rows;
}

std::vector<std::uint8_t> BuildDefaultRecord() {
    std::vector<std::uint8_t> r(CArpPatSectionImpl::kRecordSize, 0);
    // Spaces go in first and the 14 characters are copied without their NUL, so bytes 14 to 23
    // stay blank padding.
    std::memset(r.data(), ' ', 24);
    std::memcpy(r.data(), "ArpeggioPat000", 14);
    r[25] = 8;                          // length in steps
    std::memset(r.data() + 28, 60, 12); // fixed-note tones: C4
    // The tone switch bytes keep their 0, so the steps of a default pattern have all tones
    // disabled.
    for (std::size_t s = 0; s < 64; ++s) {
        r[40 + 8 * s + 1] = 50; // gate
        r[40 + 8 * s + 2] = 64; // velocity
    }
    return r;
}

} // namespace

const ParamTableDesc& CArpPatSectionImpl::Table() {
    // desc points into rows, so rows must be static too and must not change once built.
    static const std::vector<ParamInfo> rows = BuildRows();
    static const ParamTableDesc desc{rows.data(), rows.size()};
    return desc;
}

const std::uint8_t* CArpPatSectionImpl::DefaultRecord() {
    static const std::vector<std::uint8_t> record = BuildDefaultRecord();
    return record.data();
}
