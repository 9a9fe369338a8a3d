// The timbre parameter tab pages of Combination mode and the track parameter
// tab pages of SEQ mode: one row per parameter, one column per timbre (track)
// 1 to 16. The Combination records come out of a generator fed with the row
// tables below; each SEQ record is its Combination twin with the header
// reading "Track" and every id one block lower (timbre i owns (i + 9) x 256
// in a combination, track i (i + 8) x 256 in a multi).
#include <array>

#include "hfc/layouts/LayoutCommon.h"
#include "hfc/layouts/LayoutFamilies.h"

namespace {

using namespace layouts;

constexpr const char* kRowFont = kCaption;
constexpr const char* kSectionFont = kHeading;
constexpr const char* kHeaderFont = kTitle;

constexpr int kTimbres = 16;
constexpr int kCombiFirstBlock = 9;

// A background area from the top down: a band is a label column and one
// column per timbre, a strip spans the whole width between two bands.
struct Area {
    int y, h;
    bool strip;
};

// A row label or a section caption.
struct Label {
    const char* text;
    const char* font;
    int x, y, w, h;
};

// One row of controls: its kind, class code, image (the mute switch only),
// offset inside the timbre's block, y, and where timbre 1's control lies
// (x) and how wide it is: check boxes are 13 wide and centred in their
// column, the mute switch a little right of the fields.
struct Row {
    const char* kind;
    int code;
    const char* image;
    int offset;
    int y;
    int x = 100;
    int w = 40;
};

constexpr Label Caption(const char* text, int x, int y, int w = 70) {
    return {text, kRowFont, x, y, w, 13};
}
constexpr Label Section(const char* text, int x, int y, int w = 70) {
    return {text, kSectionFont, x, y, w, 11};
}

constexpr Row Knob(int offset, int y) {
    return {"knob", 1030, "", offset, y};
}
constexpr Row Edit(int offset, int y) {
    return {"edittext", 1029, "", offset, y};
}
constexpr Row Popup(int offset, int y) {
    return {"popupmenu", 1026, "", offset, y};
}
constexpr Row Check(int offset, int y) {
    return {"checkbox", 1027, "", offset, y, 112, 13};
}
constexpr Row Mute(int offset, int y) {
    return {"push", 1027, "Switch_Mute", offset, y, 104, 40};
}
constexpr Row BaseNote(int offset, int y) {
    return {"paramselSS", 1026, "", offset, y};
}

constexpr int kHeaderItems = 2 + kTimbres;
constexpr int kColumnX[kTimbres] = {116, 159, 202, 245, 288, 331, 374, 417,
                                    460, 498, 541, 584, 627, 670, 713, 757};

template <std::size_t A, std::size_t L, std::size_t R>
constexpr std::size_t RecordSize(const Area (&areas)[A], const Label (&)[L], const Row (&)[R]) {
    std::size_t n = kHeaderItems + L + R * kTimbres;
    for (const Area& a : areas)
        n += a.strip ? 1 : 1 + kTimbres;
    return n;
}

constexpr ControlDescription Bmp(const char* image, std::int32_t code, int x, int y, int w, int h) {
    return {"bmp", "", image, code, -1, x, y, w, h, 0, nullptr};
}
constexpr ControlDescription Text(const char* text, const char* font, std::int32_t code, int x,
                                  int y, int w, int h) {
    return {"text", text, font, code, -1, x, y, w, h, 0, nullptr};
}

// Header, backgrounds, labels, then the controls timbre by timbre.
template <std::size_t N, std::size_t A, std::size_t L, std::size_t R>
constexpr std::array<ControlDescription, N>
TimbreRecord(const char* header, int firstBlock, const Area (&areas)[A], const Label (&labels)[L],
             const Row (&rows)[R]) {
    constexpr const char* kNumbers[kTimbres] = {"1", "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                                "9", "10", "11", "12", "13", "14", "15", "16"};
    std::array<ControlDescription, N> out{};
    std::size_t n = 0;
    out[n++] = Bmp("Container_Horizontal_Sub1", 1032, 10, 4, 0, 0);
    out[n++] = Text(header, kHeaderFont, 1024, 16, 8, 43, 13);
    for (int i = 0; i < kTimbres; ++i)
        out[n++] = Text(kNumbers[i], kHeaderFont, 1024, kColumnX[i], 8, 16, 13);
    for (const Area& a : areas) {
        if (a.strip) {
            out[n++] = Bmp("Container_SubTab_Base", 1031, 10, a.y, 781, a.h);
            continue;
        }
        out[n++] = Bmp("Container_SubTab_Base", 1031, 10, a.y, 88, a.h);
        for (int i = 0; i < kTimbres; ++i) {
            const bool last = i == kTimbres - 1;
            out[n++] = Bmp("Container_SubTab_Base", 1031, last ? 744 : 99 + 43 * i, a.y,
                           last ? 47 : 42, a.h);
        }
    }
    for (const Label& l : labels)
        out[n++] = Text(l.text, l.font, 1025, l.x, l.y, l.w, l.h);
    for (int i = 0; i < kTimbres; ++i) {
        const int block = (i + firstBlock) * 256;
        for (const Row& r : rows) {
            out[n++] = {r.kind, "",  r.image, r.code, block + r.offset, r.x + 43 * i,
                        r.y,    r.w, 13,      0,      nullptr};
        }
    }
    return out;
}

// First tab: tone and envelope adjustments.
constexpr Area kAreas1081[] = {{24, 133, false}, {158, 133, false}};
constexpr Label kLabels1081[] = {
    Section("Tone Adjust", 16, 28),     Caption("Cutoff", 20, 42),
    Caption("Resonance", 20, 73),       Caption("EG Intensity", 20, 104),
    Caption("Vel. Intensity", 20, 135), Section("EG Adjust", 16, 161, 80),
    Caption("Attack", 20, 176),         Caption("Decay", 20, 207),
    Caption("Sustain", 20, 238),        Caption("Release", 20, 269),
};
constexpr Row kRows1081[] = {Knob(52, 29),  Knob(53, 60),  Knob(54, 91),  Knob(55, 122),
                             Knob(56, 163), Knob(57, 194), Knob(58, 225), Knob(59, 256)};

// Second tab: play and MIDI settings.
constexpr Area kAreas1078[] = {
    {24, 71, false}, {96, 17, true}, {114, 91, false}, {206, 15, true}, {222, 69, false}};
constexpr Label kLabels1078[] = {
    Caption("Volume", 16, 28),      Caption("Pan", 16, 46),
    Caption("Play/Mute", 16, 64),   Section("MIDI", 16, 100),
    Caption("Status", 16, 118),     Caption("MIDI Ch", 16, 136),
    Caption("Bank MSB", 16, 154),   Caption("Bank LSB", 16, 172),
    Section("OSC", 16, 208),        Caption("Force OSC Mode", 16, 226, 71),
    Caption("OSC Select", 16, 244), Caption("Portamento", 16, 262),
};
constexpr Row kRows1078[] = {
    Edit(2, 28),  Edit(1, 46),  Mute(33, 64),  Popup(3, 118), Popup(4, 136),
    Edit(5, 154), Edit(6, 172), Popup(7, 226), Popup(8, 244), Edit(10, 262),
};

// Third tab: pitch, delay and scale.
constexpr Area kAreas1079[] = {{24, 17, true},   {42, 73, false}, {116, 15, true},
                               {132, 91, false}, {224, 15, true}, {240, 51, false}};
constexpr Label kLabels1079[] = {
    Section("Pitch", 16, 28),
    Caption("Transpose", 16, 46),
    Caption("Detune", 16, 64),
    Caption("Bend Range", 16, 82),
    Section("Delay", 16, 118),
    Caption("Delay Time [ms]", 16, 136, 80),
    Caption("Tempo Sync", 16, 154),
    Caption("Base Note", 16, 172),
    Caption("Note Times", 16, 190),
    {"Other", kHeaderFont, 16, 226, 70, 11},
    Caption("Use Prog's Scale", 16, 244, 80),
};
constexpr Row kRows1079[] = {Edit(11, 46),   Edit(12, 64),      Edit(14, 82),  Edit(15, 136),
                             Check(17, 154), BaseNote(16, 172), Edit(18, 190), Check(19, 244)};

// Fourth tab: the MIDI filters.
constexpr Area kAreas1080[] = {{24, 267, false}};
constexpr Label kLabels1080[] = {
    Caption("Program Change", 16, 28, 72),
    Caption("After Touch", 16, 46, 72),
    Caption("Damper", 16, 64, 72),
    Caption("Portamento SW", 16, 82, 72),
    Caption("Pitch Bend as AMS", 16, 100, 82),
    Caption("Mod.Wheel #01", 16, 118, 72),
    Caption("JS-Y CC#02", 16, 136, 72),
    Caption("Ribbon CC#16", 16, 154, 72),
    Caption("SW1", 16, 172, 72),
    Caption("SW2", 16, 190, 72),
    Caption("Foot Pedal", 16, 208, 72),
    Caption("Foot Switch", 16, 226, 72),
    Caption("Other CC", 16, 244, 72),
};
// The pedal's filter comes after the foot switch's in the block.
constexpr Row kRows1080[] = {Check(20, 28),  Check(21, 46),  Check(22, 64),  Check(23, 82),
                             Check(24, 100), Check(25, 118), Check(26, 136), Check(27, 154),
                             Check(28, 172), Check(29, 190), Check(31, 208), Check(30, 226),
                             Check(32, 244)};

#define TIMBRE_RECORD(tab)                                                                         \
    constexpr auto kCombi##tab = TimbreRecord<RecordSize(kAreas##tab, kLabels##tab, kRows##tab)>(  \
        "Timbre", kCombiFirstBlock, kAreas##tab, kLabels##tab, kRows##tab)

TIMBRE_RECORD(1081);
TIMBRE_RECORD(1078);
TIMBRE_RECORD(1079);
TIMBRE_RECORD(1080);

#undef TIMBRE_RECORD

// A SEQ record from its Combination twin.
constexpr ControlDescription ToTrack(ControlDescription d) {
    if (SameText(d.caption, "Timbre"))
        d.caption = "Track";
    if (d.parameter != kNoParameter)
        d.parameter -= 256;
    return d;
}

constexpr auto kMulti1098 = Transform(kCombi1081, ToTrack);
constexpr auto kMulti1095 = Transform(kCombi1078, ToTrack);
constexpr auto kMulti1096 = Transform(kCombi1079, ToTrack);
constexpr auto kMulti1097 = Transform(kCombi1080, ToTrack);

static_assert(kCombi1081.size() == 190 && kCombi1078.size() == 243 && kCombi1079.size() == 211 &&
                  kCombi1080.size() == 256,
              "one description per header item, background, label and control");

const PageLayoutRecord kRecords[] = {
    Layout(1078, kCombi1078), Layout(1079, kCombi1079), Layout(1080, kCombi1080),
    Layout(1081, kCombi1081), Layout(1095, kMulti1095), Layout(1096, kMulti1096),
    Layout(1097, kMulti1097), Layout(1098, kMulti1098),
};

} // namespace

const PageLayoutFamily g_timbreParamLayouts = Family(kRecords);
