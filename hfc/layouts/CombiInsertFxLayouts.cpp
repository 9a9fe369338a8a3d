// The Combination and SEQ insert effect pages' tabs: the timbre (track)
// routing tab and the insert effect settings tab. The SEQ records are the
// Combination records with every bound control's id 256 lower.
#include "hfc/layouts/LayoutCommon.h"
#include "hfc/layouts/LayoutFamilies.h"

namespace {

using namespace layouts;

// Panel image shared by the caption columns, the timbre columns, the patch band and the effect
// columns of both tabs.
constexpr const char* kBase = "Container_SubTab_Base";
// Captions by zero-based timbre index, used by both numbered bands of the routing tab; index 0
// reads "1".
constexpr const char* kNumbers[16] = {"1", "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                      "9", "10", "11", "12", "13", "14", "15", "16"};
constexpr const char* kIfx[5] = {"IFX1", "IFX2", "IFX3", "IFX4", "IFX5"};

// Left edge of the controls of zero-based timbre t: 100 for the first, 745 for the sixteenth.
// Numbers, column bodies and controls all take their x from here, so a change of pitch moves them
// together.
constexpr int Column(int t) {
    return 100 + 43 * t;
}
// First parameter id of timbre t, with 256 ids to a timbre: 2304 for the first, 6144 for the
// sixteenth. The controls below add a fixed offset to it.
constexpr int Block(int t) {
    return (t + 9) * 256;
}

// Timbre routing: a numbered column per timbre over the four bus rows, and
// a second numbered band with the drum kit's five IFX patches.
constexpr ControlDescription kRoutingHead[] = {
    {"bmp", "", "Container_Horizontal_Sub1", 1032, -1, 10, 4, 781, 0, 0, nullptr},
    {"text", "Timbre", kTitle, 1024, -1, 15, 8, 80, 13, 0, nullptr},
};
constexpr auto kTopNumbers = Generate<16>([](std::size_t t) {
    return ControlDescription{"text", kNumbers[t], kTitle, 1024, -1,     Column(int(t)) + 12,
                              8,      20,          13,     0,    nullptr};
});
// The caption rows at 28, 46, 64 and 82 must keep the 18-pixel step that kTimbreControls uses for
// its first four rows.
constexpr ControlDescription kRowCaptions[] = {
    {"bmp", "", kBase, 1031, -1, 10, 24, 85, 84, 0, nullptr},
    {"text", "Bus Select", kCaption, 1025, -1, 20, 28, 70, 13, 0, nullptr},
    {"text", "FX Ctrl Bus", kCaption, 1025, -1, 20, 46, 70, 13, 0, nullptr},
    {"text", "Send 1", kCaption, 1025, -1, 20, 64, 70, 13, 0, nullptr},
    {"text", "Send 2", kCaption, 1025, -1, 20, 82, 70, 13, 0, nullptr},
};
// Each body starts 4 pixels left of its controls and is 42 wide on a pitch of 43, which leaves one
// pixel between neighbours.
constexpr auto kColumnBodies = Generate<16>([](std::size_t t) {
    return ControlDescription{"bmp", "", kBase, 1031, -1,     Column(int(t)) - 4,
                              24,    42, 84,    0,    nullptr};
});
constexpr ControlDescription kBandHead[] = {
    {"bmp", "", "Container_Horizontal_Sub1", 1032, -1, 10, 112, 781, 0, 0, nullptr},
    {"text", "DKit IFX Patch", kTitle, 1024, -1, 15, 116, 95, 13, 0, nullptr},
};
// Same x as the numbers of the top band, 108 pixels lower, so both bands name the same columns.
constexpr auto kBandNumbers = Generate<16>([](std::size_t t) {
    return ControlDescription{"text", kNumbers[t], kTitle, 1024, -1,     Column(int(t)) + 12,
                              116,    20,          13,     0,    nullptr};
});
// One wide body serves all sixteen columns here. The five captions stand at 136, 154, 172, 190 and
// 208, the rows the patch menus must meet.
constexpr auto kBandCaptions =
    Concat(std::array<ControlDescription, 1>{ControlDescription{"bmp", "", kBase, 1031, -1, 10, 132,
                                                                781, 92, 0, nullptr}},
           Generate<5>([](std::size_t j) {
               return ControlDescription{
                   "text", kIfx[j], kCaption, 1025, -1, 20, 136 + 18 * int(j), 70, 13, 0, nullptr};
           }));
// Per timbre: bus select, FX control bus, the two sends and the five patches.
constexpr auto kTimbreControls = Generate<16 * 9>([](std::size_t i) {
    // The flat index counts nine controls per timbre. For i = 40, t is 4 and r is 4: the first
    // patch menu of the fifth timbre, at x 272 and y 136, with id 3328 + 47 = 3375.
    const int t = int(i) / 9, r = int(i) % 9;
    const int x = Column(t), block = Block(t);
    if (r < 2)
        return ControlDescription{"popupmenu", "", "", 1026, block + 43 + r, x,
                                  28 + 18 * r, 40, 13, 0,    nullptr};
    // Rows 2 and 3 are the sends, typed in rather than chosen from a menu. They go on with the
    // same id run and row step as the two menus above them.
    if (r < 4)
        return ControlDescription{"edittext",  "", "", 1029, block + 43 + r, x,
                                  28 + 18 * r, 40, 13, 0,    nullptr};
    // Rows 4 to 8 belong to the lower band, so y counts from 136 again, hence r - 4, while the ids
    // run on without a gap from block + 47 to block + 51.
    return ControlDescription{"popupmenu",        "", "", 1026, block + 43 + r, x,
                              136 + 18 * (r - 4), 40, 13, 0,    nullptr};
});
// The timbre controls must stay last, because the check on the SEQ copy reads its final entry as
// the fifth patch of the sixteenth track.
constexpr auto kLayout1084 = Concat(kRoutingHead, kTopNumbers, kRowCaptions, kColumnBodies,
                                    kBandHead, kBandNumbers, kBandCaptions, kTimbreControls);
// 2 + 16 + 5 + 16 + 2 + 16 + 6 + 144 records.
static_assert(kLayout1084.size() == 207);

// Insert effect settings: one column per effect; chain only where the
// chain leads on, so the later columns are shorter.
constexpr ControlDescription kEffectsHead[] = {
    {"bmp", "", "Container_Horizontal_Sub1", 1032, -1, 10, 4, 0, 0, 0, nullptr},
    {"text", "IFX1", kTitle, 1024, -1, 97, 8, 60, 13, 0, nullptr},
    {"text", "IFX2", kTitle, 1024, -1, 237, 8, 60, 13, 0, nullptr},
    {"text", "IFX3", kTitle, 1024, -1, 377, 8, 60, 13, 0, nullptr},
    {"text", "IFX4", kTitle, 1024, -1, 517, 8, 60, 13, 0, nullptr},
    {"text", "IFX5", kTitle, 1024, -1, 657, 8, 60, 13, 0, nullptr},
    {"bmp", "", kBase, 1031, -1, 10, 24, 81, 200, 0, nullptr},
    {"text", "Chain To", kCaption, 1025, -1, 20, 28, 70, 13, 0, nullptr},
    {"text", "Pan", kCaption, 1025, -1, 20, 64, 70, 13, 0, nullptr},
    {"text", "Bus", kCaption, 1025, -1, 20, 82, 70, 13, 0, nullptr},
    {"text", "FX Control Bus", kCaption, 1025, -1, 20, 100, 70, 13, 0, nullptr},
    {"text", "Send 1", kCaption, 1025, -1, 20, 118, 70, 13, 0, nullptr},
    {"text", "Send 2", kCaption, 1025, -1, 20, 136, 70, 13, 0, nullptr},
    {"text", "Control Ch", kCaption, 1025, -1, 20, 154, 70, 13, 0, nullptr},
};

// Column i: its body, the chain (effects 1-3 choose a destination, 1-4 a
// switch with its caption), then pan, bus, FX control bus, sends, channel.
template <int I> constexpr auto EffectColumn() {
    // These counts size the array and also gate the writes below, so both must change together.
    // Effects 1 to 3 get ten records, effect 4 nine and effect 5 seven. A count too high would
    // leave an empty record at the end; one too low would index past the array.
    constexpr int kChainTo = I < 3 ? 1 : 0;
    constexpr int kChain = I < 4 ? 2 : 0;
    std::array<ControlDescription, 1 + kChainTo + kChain + 6> out{};
    // Gives 97, 237, 377, 517 and 657, the x positions of the IFX titles in kEffectsHead.
    const int x = 97 + 140 * I;
    std::size_t n = 0;
    out[n++] = {"bmp", "", kBase, 1031, -1, x - 5, 24, 139, 200, 0, nullptr};
    // Only three destinations fit: their ids are 6444 to 6446, and 6447 is already the control
    // channel of the first effect.
    if (kChainTo)
        out[n++] = {"popupmenu", "", "", 1026, 6444 + I, x, 28, 65, 13, 0, nullptr};
    if (kChain) {
        out[n++] = {"checkbox", "", "", 1027, 6440 + I, x, 46, 13, 13, 0, nullptr};
        // Unlike the other captions this one carries an id: its checkbox's id plus 0x12F00, so
        // 6440 gives 84008.
        out[n++] = {"text", "Chain", kCaption, 1025,   6440 + I + 0x12F00, x + 19, 46,
                    40,     13,      0,        nullptr};
    }
    out[n++] = {"valuebar", "", "", 1028, 6410 + I, x, 64, 96, 13, 0, nullptr};
    out[n++] = {"popupmenu", "", "", 1026, 6415 + I, x, 82, 65, 13, 0, nullptr};
    out[n++] = {"popupmenu", "", "", 1026, 6430 + I, x, 100, 65, 13, 0, nullptr};
    out[n++] = {"valuebar", "", "", 1028, 6420 + I, x, 118, 96, 13, 0, nullptr};
    out[n++] = {"valuebar", "", "", 1028, 6425 + I, x, 136, 96, 13, 0, nullptr};
    // Must stay the last record of the column, since the check on kLayout1102 expects this id at
    // the end.
    out[n++] = {"popupmenu", "", "", 1026, 6447 + I, x, 154, 65, 13, 0, nullptr};
    return out;
}
constexpr auto kLayout1085 = Concat(kEffectsHead, EffectColumn<0>(), EffectColumn<1>(),
                                    EffectColumn<2>(), EffectColumn<3>(), EffectColumn<4>());
// 14 head records, then 10 + 10 + 10 + 9 + 7 for the five columns.
static_assert(kLayout1085.size() == 60);

// SEQ: every bound control 256 lower; captions keep their ids, and the
// routing tab's title names tracks.
constexpr ControlDescription Seq(ControlDescription d) {
    // The test on kind is needed besides the one on the id, because the "Chain" captions have ids
    // of their own that must not move. Images are passed over as well.
    if (d.parameter != kNoParameter && !SameText(d.kind, "text") && !SameText(d.kind, "bmp"))
        d.parameter -= 256;
    if (SameText(d.kind, "text") && SameText(d.caption, "Timbre"))
        d.caption = "Track";
    return d;
}
// The lowered ids can equal Combination ids of other controls. 6195 is the fifth patch of timbre
// 16 in kLayout1084 but the control channel of IFX5 in kLayout1102, so an id means something only
// together with its mode.
constexpr auto kLayout1101 = Transform(kLayout1084, Seq);
constexpr auto kLayout1102 = Transform(kLayout1085, Seq);
// Checks the far end of the shift: the sixteenth track's fifth patch is 5939, down from 6195.
static_assert(kLayout1101[kLayout1101.size() - 1].parameter == (8 + 15) * 256 + 51);
static_assert(kLayout1102[kLayout1102.size() - 1].parameter == 6447 + 4 - 256);

// Each SEQ layout's number is its Combination twin's plus 17: 1084 and 1101, 1085 and 1102. A new
// layout needs a record here to belong to the family.
const PageLayoutRecord kRecords[] = {
    Layout(1084, kLayout1084),
    Layout(1085, kLayout1085),
    Layout(1101, kLayout1101),
    Layout(1102, kLayout1102),
};

} // namespace

// A const object at namespace scope is private to its file unless it was declared extern before,
// so other files can link to this name only through such a declaration.
const PageLayoutFamily g_combiInsertFxLayouts = Family(kRecords);
