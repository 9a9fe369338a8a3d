/*
 * Makes the editor's controls: a create method allocates one, fills a parameter record with place,
 * skins, fonts and colours, passes the record to the control's Setup and returns the raw pointer.
 * LayerX and LayerY shift x and y by the origin for the place in the layer, while the unshifted
 * pair usually tells where in the background image to repaint from. Background and origin are
 * shared state read during each call, so they must be set before the create call they are meant
 * for. Images and fonts are looked up by name, and where a size is derived from an image, Setup is
 * skipped if that image is missing.
 */
#include "controls/QJControlCreater.h"

#include <cstring>
#include <string>

#include "controls/CHfcCtrlLFOGraph.h"
#include "controls/CQWCtrlCatImage.h"
#include "controls/CQWCtrlEnvelopeGraph.h"
#include "controls/CQWCtrlKeyTrkGraph.h"
#include "controls/CQWCtrlVeloZoneGraph.h"
#include "controls/CQWCtrlZE01FilterGraph.h"
#include "controls/CZOVCtrlFlash.h"
#include "controls/CZOVCtrlList.h"
#include "controls/CZOVCtrlScrollBar.h"
#include "controls/ControlFactoryTables.h"
#include "controls/QJControlCreaterImages.h"
#include "controls/W62ZoneSlopeBar.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcCtrlHorizontalSlideSwitch.h"
#include "hfc/CHfcCtrlSlideSwitch.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcCtrlTextSwitch.h"
#include "hfc/FontRegistry.h"
#include "hfc/HfcFont.h"

using namespace ControlFactory;

// The registry's own strings: layouts name fonts by these very pointers.
const char* const TitleFontName = g_hfcFontNames[7];
// LabelStyleForFont compares against this name, so another index here changes which layout texts
// get style 2.
const char* const BoldFontName = g_hfcFontNames[5];
// LabelStyleForFont has no branch for this name, so small texts fall through to style 0.
const char* const SmallFontName = g_hfcFontNames[1];

namespace {

// Controls the factory makes fade to a quarter while disabled.
constexpr float kDisabledOpacity = 0.25f;

// Colours are 0xAARRGGBB with the opacity in the top byte: FF is opaque, while 2B in
// kEditSelection is 43 of 255, about 17 percent.
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kGraphBlue = 0xFF0000FFu;
constexpr std::uint32_t kFocusBlue = 0xFF4E62DBu;
constexpr std::uint32_t kEditSelection = 0x2B0000FFu;

// Last step of a create method. It is a template so that the concrete control type comes back
// without a cast. It also runs on controls whose Setup was skipped or failed, so it may do nothing
// that needs a finished Setup.
template <typename Control> Control* Finish(Control* control) {
    control->SetDisabledOpacity(kDisabledOpacity);
    return control;
}

// Sets a switch-like control up only when its strip is there: the frame
// height is the strip's height divided among the frames.
bool StripUsable(const CHfcBmp* strip, int frames) {
    // Callers divide the strip height by the frame count, so this must be tested first: it keeps
    // out both a null strip and a count of zero or less.
    return strip && frames > 0;
}

} // namespace

// Frees nothing: the background image is not owned, and the controls made so far belong to the
// callers.
QJControlCreater::~QJControlCreater() = default;

// Compares the letters, not the pointers, so a copy of a font name matches as well. Null has to be
// caught before strcmp, which cannot take it, and gives 0 like a name that matches neither font.
int QJControlCreater::LabelStyleForFont(const char* fontName) {
    if (!fontName)
        return 0;
    if (std::strcmp(fontName, TitleFontName) == 0)
        return 1;
    if (std::strcmp(fontName, BoldFontName) == 0)
        return 2;
    return 0;
}

// ---- Switches ----

CHfcCtrlSwitch* QJControlCreater::CreateSwitch(int x, int y, const char* imageName, int states,
                                               int id, int tag) {
    auto* control = new CHfcCtrlSwitch;
    HfcCtrlSwitchParam param;
    param.x = LayerX(x);
    param.y = LayerY(y);
    param.strip = FactoryImage(imageName);
    param.states = states;
    param.width = 0;
    param.oneFramePerState = true;
    param.disabledFrame = false;
    param.background = m_background;
    param.bgX = x;
    param.bgY = y;
    // The height is filled in only within this branch, so a missing strip or a state count of 0
    // leaves the control without Setup and without a range.
    if (StripUsable(param.strip, states)) {
        // The frames lie one below the other: a strip 60 high with 3 states gives frames of 20.
        // The division drops a remainder, so 62 with 3 states also gives 20 and leaves 2 rows
        // over.
        param.height = param.strip->Height() / states;
        control->Setup(&param, id, tag);
        control->SetMin(0);
        // The highest value is the index of the last frame: 3 states give 0, 1 and 2.
        control->SetMax(states - 1);
    }
    return Finish(control);
}

// A switch with two states, so its value is 0 or 1 and a frame is half the height of the check box
// image.
CHfcCtrlSwitch* QJControlCreater::CreateCheckBox(int x, int y, int id, int tag) {
    return CreateSwitch(x, y, kImageCheckBox, 2, id, tag);
}

// Gives the same control as CreateCheckBox; the separate name changes nothing in the result.
CHfcCtrlSwitch* QJControlCreater::CreateCheckBoxForParam(int x, int y, int id, int tag) {
    return CreateCheckBox(x, y, id, tag);
}

// Follows CreateSwitch for strip, frame height and range, and adds a font, a colour and the
// placing of the text. It has no tag argument and passes 0 to Setup.
CHfcCtrlTextSwitch* QJControlCreater::CreateTextSwitch(int x, int y, const char* imageName,
                                                       int states, const char* fontName,
                                                       std::uint32_t colour, int id, int hOffset,
                                                       int vOffset, int hAlign, int width) {
    auto* control = new CHfcCtrlTextSwitch;
    HfcCtrlTextSwitchParam param;
    param.x = LayerX(x);
    param.y = LayerY(y);
    param.strip = FactoryImage(imageName);
    param.states = states;
    param.width = width;
    param.oneFramePerState = true;
    param.disabledFrame = false;
    param.background = m_background;
    param.bgX = x;
    param.bgY = y;
    // The font does not decide whether Setup runs; that hangs on the strip and the state count
    // alone.
    param.font = FactoryFont(fontName);
    param.text = "";
    param.color = colour;
    param.hAlign = hAlign;
    param.hOffset = hOffset;
    param.vAlign = 1;
    param.vOffset = vOffset;
    if (StripUsable(param.strip, states)) {
        param.height = param.strip->Height() / states;
        control->Setup(&param, id, 0);
        control->SetMin(0);
        control->SetMax(states - 1);
    }
    return Finish(control);
}

// Fixes the bold font, a horizontal offset of 1 and hAlign 1. The width stays at its default of 0,
// so the switch is as wide as its image.
CHfcCtrlTextSwitch* QJControlCreater::CreateBoldTextSwitch(int x, int y, const char* imageName,
                                                           int states, std::uint32_t colour, int id,
                                                           int vOffset) {
    return CreateTextSwitch(x, y, imageName, states, kFontBold, colour, id, 1, vOffset, 1);
}

namespace {

// Fills the record that both kinds of slide switch use. It can be called with a null strip, as the
// height is then 0; the callers repeat the StripUsable test before Setup, so a record with that 0
// is not passed on.
HfcCtrlSlideSwitchParam SlideParam(int layerX, int layerY, CHfcBmp* strip, int positions,
                                   CHfcBmp* background, int bgX, int bgY) {
    HfcCtrlSlideSwitchParam param;
    param.x = layerX;
    param.y = layerY;
    param.strip = strip;
    param.positions = positions;
    param.width = 0;
    // The strip holds one picture per position, stacked in height: 90 high with 3 positions gives
    // 30.
    param.height = StripUsable(strip, positions) ? strip->Height() / positions : 0;
    param.background = background;
    param.bgX = bgX;
    param.bgY = bgY;
    return param;
}

} // namespace

CHfcCtrlSlideSwitch* QJControlCreater::CreateSlideSwitch(int x, int y, const char* imageName,
                                                         int positions, int id) {
    auto* control = new CHfcCtrlSlideSwitch;
    const HfcCtrlSlideSwitchParam param =
        SlideParam(LayerX(x), LayerY(y), FactoryImage(imageName), positions, m_background, x, y);
    // No SetMin or SetMax follows, unlike in CreateSwitch: the number of positions reaches the
    // control through the record.
    if (StripUsable(param.strip, positions))
        control->Setup(&param, id, 0);
    return Finish(control);
}

// Uses the same record as CreateSlideSwitch, with the height again the strip's divided by the
// positions; the direction comes from the control class, not from a field.
CHfcCtrlHorizontalSlideSwitch* QJControlCreater::CreateHorizontalSlideSwitch(int x, int y,
                                                                             const char* imageName,
                                                                             int positions,
                                                                             int id) {
    auto* control = new CHfcCtrlHorizontalSlideSwitch;
    const HfcCtrlSlideSwitchParam param =
        SlideParam(LayerX(x), LayerY(y), FactoryImage(imageName), positions, m_background, x, y);
    if (StripUsable(param.strip, positions))
        control->Setup(&param, id, 0);
    return Finish(control);
}

// ---- Text entry ----

CHfcCtrlCharEditText* QJControlCreater::CreateEditText(int x, int y, int w, int h, int capacity,
                                                       int id, bool readOnly, int alignment,
                                                       int tag) {
    auto* control = new CHfcCtrlCharEditText;
    // A size without an entry still gives a field: it has no skin, takes the small font and keeps
    // the w and h passed in.
    const EditTextSkin* skinEntry = FindEditTextSkin(w, h);
    CHfcBmp* skin = skinEntry ? FactoryImage(skinEntry->skin) : nullptr;
    const HfcFont* font = FactoryFont(skinEntry ? skinEntry->font : kFontSmall);
    // A skin can come only from an entry, so skinEntry needs no second null test in here. The
    // changed w and h are also what the alignment test, Move and Resize below work with.
    if (skin) {
        // The 70-wide field sits on a skin of its own width.
        if (skinEntry->width == 70)
            w = skin->Width();
        if (h != 0)
            h = skin->Height();
    }

    HfcCtrlCharEditTextParam param;
    param.x = LayerX(x);
    param.y = LayerY(y);
    param.width = w;
    param.height = h;
    param.glyphStrip = font ? font->glyphStrip : nullptr;
    param.glyphWidth = 0;
    param.glyphHeight = 0;
    param.background = m_background;
    param.bgX = x;
    param.bgY = y;
    param.overlay = skin;
    // A single line of text, with the capacity as its number of columns.
    param.rows = 1;
    param.columns = capacity;
    param.minimum = 0;
    param.maximum = 0;
    param.selectionColor = kEditSelection;
    param.fillColor = 0;
    param.caretColor = kBlack;
    param.coarseFactor = 1.0;
    param.fineFactor = 0.1;
    param.fontMode = true;
    param.font = font;
    param.textColor = kBlack;
    // After a failed Setup the field goes back with nothing but the disabled opacity, and the
    // steps below can count on a control that is set up.
    if (!control->Setup(&param, id, tag))
        return Finish(control);

    control->SetFocusColor(kFocusBlue);
    // The test sees w after the skin may have replaced it. Where it holds, the caller's alignment
    // is ignored.
    control->SetAlignment(EditTextAlwaysLeft(w) ? CHfcEditTextEngine::kAlignLeft : alignment);
    control->SetDisabledOpacity(kDisabledOpacity);
    // The focus frame lies on the skin's border.
    control->SetFrameWidth(2);
    // Setup was given the full rectangle; the field now shrinks by 2 on each side to leave room
    // for the border. A field at (10, 20) of 70 x 18 ends up at (12, 22) with 66 x 14. The 4 taken
    // off the size is twice the 2 added to the position, so the two lines must change together.
    control->Move(LayerX(x) + 2, LayerY(y) + 2, false);
    control->Resize(w - 4, h - 4, false);
    if (readOnly) {
        control->SetTakesKeyFocusOnClick(false);
        control->SetEditable(false);
    }
    return control;
}

// Looks the capacity up with w and h as passed, before CreateEditText may replace them by the
// skin's size. The text is aligned right unless that width forces it left, and the tag is 0.
CHfcCtrlCharEditText* QJControlCreater::CreateEditTextBySize(int x, int y, int w, int h, int id,
                                                             bool readOnly) {
    return CreateEditText(x, y, w, h, EditTextCapacity(w, h), id, readOnly,
                          CHfcEditTextEngine::kAlignRight, 0);
}

// ---- Graphs ----

namespace {

// Sizes both grab tables and bounds the SetPoint loops, so a change here needs matching flags in
// each table.
constexpr int kEnvelopePoints = 6;
// One flag per point, by index. This table differs from kEnvelopeGrab in point 3 alone, which is 0
// here and 1 there.
constexpr std::uint8_t kOverviewGrabType0[kEnvelopePoints] = {1, 1, 1, 0, 0, 1};
constexpr std::uint8_t kEnvelopeGrab[kEnvelopePoints] = {1, 1, 1, 1, 0, 1};

// Holds what both envelope graphs have in common; the callers add place, size, images and colours.
// The braces value-initialise the record, so a field that a caller leaves out, such as the
// overview's fill colour, does not hold garbage.
QWCtrlEnvelopeGraphParam EnvelopeParam() {
    QWCtrlEnvelopeGraphParam param{};
    param.boxSize = 11;
    param.minimum = 0;
    // The range 0 to 198 has its middle at 99, the level at which points start in the graphs
    // below.
    param.maximum = 198;
    param.reserved1 = 1.0f;
    param.dragResolution = 10.0f;
    param.mirrorFlag = 0;
    return param;
}

} // namespace

CQWCtrlEnvelopeGraph* QJControlCreater::CreateOverviewEnvelopeGraph(int x, int y, int type,
                                                                    int id) {
    auto* control = new CQWCtrlEnvelopeGraph;
    // A type outside 0 to 2 gets no points and a height of 0, yet still goes through Setup, whose
    // result decides whether the points are set.
    const bool known = type >= 0 && type <= 2;
    QWCtrlEnvelopeGraphParam param = EnvelopeParam();
    param.x = LayerX(x);
    param.y = LayerY(y);
    param.width = 64;
    param.height = type == 0 ? 38 : type == 1 ? 37 : type == 2 ? 40 : 0;
    param.background = m_background;
    param.bgX = x;
    param.bgY = y;
    param.pointCount = known ? kEnvelopePoints : 0;
    param.nameImage = nullptr;
    param.lineColour = kGraphBlue;
    param.levelMode = type == 2 ? 0 : 1;
    param.grabFlags = type == 0 ? kOverviewGrabType0 : kEnvelopeGrab;
    // The result is kept because SetReadOnly comes next whether or not Setup succeeded, while the
    // points are set only after a success.
    const bool created = control->Setup(&param, id, 0);
    control->SetReadOnly(true);
    if (created) {
        for (int i = 0; i < kEnvelopePoints; ++i) {
            // Points start at time 198, except point 4 of type 0, which starts at 0. The level is
            // 99 for each type here, whereas CreateEnvelopeGraph starts type 2 at 0.
            const int time = type == 0 && i == 4 ? 0 : 198;
            control->SetPoint(i, GraphPoint{i, 99, time}, true);
        }
    }
    return Finish(control);
}

CQWCtrlEnvelopeGraph* QJControlCreater::CreateEnvelopeGraph(int x, int y, int type, int id) {
    auto* control = new CQWCtrlEnvelopeGraph;
    const bool known = type >= 0 && type <= 2;
    QWCtrlEnvelopeGraphParam param = EnvelopeParam();
    param.x = LayerX(x);
    param.y = LayerY(y);
    param.width = 140;
    param.height = type == 2 ? 69 : 65;
    // The graph sits on a container image of its own, not on the page's.
    param.background = FactoryImage(type == 2 ? kImageGraphUnsignedLarge : kImageGraphLarge);
    // A fixed offset into the container image. Since that image belongs to the graph and not to
    // the page, x and y would point to the wrong spot in it.
    param.bgX = 2;
    param.bgY = 2;
    param.pointCount = known ? kEnvelopePoints : 0;
    param.nameImage = FactoryImage(kImagePointNameAmpEg);
    param.lineColour = kGraphBlue;
    // The line's blue at about half opacity: 7E is 126 of 255.
    param.fillColour = 0x7E0000FFu;
    param.spareColour1 = kGraphBlue;
    param.spareColour2 = kBlack;
    param.pointFillColour = 0xFF000099u;
    param.pointFrameColour = kBlack;
    param.levelMode = type == 2 ? 0 : 1;
    param.grabFlags = kEnvelopeGrab;
    if (control->Setup(&param, id, 0)) {
        // Level mode 1, used for types other than 2, starts in the middle of the range at 99; mode
        // 0 starts at the bottom.
        const int level = param.levelMode == 1 ? 99 : 0;
        for (int i = 0; i < kEnvelopePoints; ++i) {
            // For type 0 the last point, index 5, starts at time 0; the others start at 198.
            const int time = type == 0 && i == 5 ? 0 : 198;
            control->SetPoint(i, GraphPoint{i, level, time}, true);
        }
    }
    return Finish(control);
}

namespace {

// The part that both filter graphs share. The range is that of the envelopes, 0 to 198, but the
// point box is 9 instead of 11. Place, size, images and colours are left to the callers.
QWCtrlFilterGraphParam FilterParam() {
    QWCtrlFilterGraphParam param{};
    param.filterType = 0;
    param.boxSize = 9;
    param.minimum = 0;
    param.maximum = 198;
    param.reserved1 = 1.0f;
    param.dragResolution = 10.0f;
    return param;
}

// Both callers run this only after Setup has succeeded. The fields of a point are index, level and
// time, as in the envelope loops, so point 0 starts at level 99 and time 0, and point 1 at level 0
// and time 50.
void SetInitialFilterPoints(CQWCtrlZE01FilterGraph* control) {
    control->SetFilterType(0, false);
    control->SetPoint(0, GraphPoint{0, 99, 0}, true);
    control->SetPoint(1, GraphPoint{1, 0, 50}, true);
}

} // namespace

// The small display form: it lies directly on the page background, has neither a frame nor point
// names, and is made read-only once Setup has succeeded.
CQWCtrlZE01FilterGraph* QJControlCreater::CreateOverviewFilterGraph(int x, int y, int id) {
    auto* control = new CQWCtrlZE01FilterGraph;
    QWCtrlFilterGraphParam param = FilterParam();
    param.x = LayerX(x);
    param.y = LayerY(y);
    param.width = 40;
    param.height = 25;
    param.background = m_background;
    param.bgX = x;
    param.bgY = y;
    param.frameImage = nullptr;
    param.nameImage = nullptr;
    param.lineColour = kGraphBlue;
    if (control->Setup(&param, id, 0)) {
        control->SetReadOnly(true);
        SetInitialFilterPoints(control);
    }
    return Finish(control);
}

CQWCtrlZE01FilterGraph* QJControlCreater::CreateFilterGraph(int x, int y, std::uint32_t colour,
                                                            int id) {
    auto* control = new CQWCtrlZE01FilterGraph;
    QWCtrlFilterGraphParam param = FilterParam();
    param.x = LayerX(x);
    param.y = LayerY(y);
    param.width = 62;
    param.height = 39;
    param.background = m_background;
    param.frameImage = FactoryImage(kImageGraphSmall);
    param.bgX = 2;
    param.bgY = 2;
    param.nameImage = FactoryImage(kImagePointNameFilter);
    param.lineColour = colour;
    // Swaps the caller's opacity for 10, about 6 percent, and keeps the colour: 0xFF4E62DB becomes
    // 0x104E62DB.
    param.fillColour = (colour & 0x00FFFFFFu) | 0x10000000u;
    param.spareColour1 = colour;
    param.spareColour2 = colour;
    // Keeps the opacity and masks each channel with 99, which darkens it: 0xFF0000FF becomes
    // 0xFF000099, the point fill of CreateEnvelopeGraph. It is a bit mask and not a scale, so a
    // channel of 4E drops to 08.
    param.pointFillColour = colour & 0xFF999999u;
    param.pointFrameColour = kBlack;
    if (control->Setup(&param, id, 0))
        SetInitialFilterPoints(control);
    return Finish(control);
}

CHfcCtrlLFOGraph* QJControlCreater::CreateLfoGraph(int x, int y, int id) {
    auto* control = new CHfcCtrlLFOGraph;
    HfcCtrlLFOGraphParam param{};
    param.x = LayerX(x);
    param.y = LayerY(y);
    // The size is fixed, so nothing has to be read from the wave image before Setup. The image
    // serves this graph alone, hence its area starts at 0, 0 instead of x, y.
    param.width = 142;
    param.height = 77;
    param.background = FactoryImage(kImageLfoWave);
    param.bgX = 0;
    param.bgY = 0;
    param.reserved = 0;
    param.spareColour = 0x55000000u;
    param.waveColour = 0xDD0000FFu;
    param.baseColour = 0x99222222u;
    control->Setup(&param, id, 0);
    return Finish(control);
}

CQWCtrlKeyTrkGraph* QJControlCreater::CreateKeyTrackGraph(int x, int y, int variant, int id) {
    auto* control = new CQWCtrlKeyTrkGraph;
    QWCtrlKeyTrkGraphParam param{};
    param.x = LayerX(x);
    param.y = LayerY(y);
    param.background = FactoryImage(kImageKeyTrk);
    param.keyStrip = FactoryImage(kImageKeyTrkKey);
    param.srcX = 0;
    param.srcY = 0;
    param.pointCount = 4;
    param.minimum = 0;
    param.maximum = 255;
    param.variant = variant;
    param.lineColour = kFocusBlue;
    param.reserved2 = 0;
    // Both images are needed. The size is read from the background, so width, height and reserved1
    // can be filled in only after this test.
    if (param.background && param.keyStrip) {
        param.width = param.background->Width();
        param.height = param.background->Height();
        param.reserved1 = param.height;
        control->Setup(&param, id, 0);
    }
    return Finish(control);
}

CQWCtrlVeloZoneGraph* QJControlCreater::CreateVelocityZoneGraph(int x, int y, int id, bool wide) {
    auto* control = new CQWCtrlVeloZoneGraph;
    QWCtrlVeloZoneGraphParam param{};
    param.x = LayerX(x);
    param.y = LayerY(y);
    // The wide form adds 52 to the control but leaves areaWidth at 50, so the extra width lies
    // outside that area.
    param.width = wide ? 102 : 50;
    param.height = 175;
    param.areaWidth = 50;
    param.background = FactoryImage(kImageVeloZone);
    param.srcX = 0;
    param.srcY = 0;
    param.zoneCount = 4;
    param.minimum = 0;
    // MIDI velocities run from 0 to 127.
    param.maximum = 127;
    param.reserved1 = kGraphBlue;
    param.reserved2 = 0;
    if (param.background)
        control->Setup(&param, id, 0);
    return Finish(control);
}

W62ZoneSlopeBar* QJControlCreater::CreateZoneSlopeBar(int x, int y, int id, int width) {
    auto* control = new W62ZoneSlopeBar;
    W62ZoneSlopeBarParam param{};
    param.x = LayerX(x);
    param.y = LayerY(y);
    param.width = width;
    // The bar takes the full width of the control; the two heights go in as 0.
    param.barWidth = width;
    param.height = 0;
    param.barHeight = 0;
    param.bgX = 0;
    param.bgY = 0;
    param.barX = 0;
    param.barY = 0;
    param.background = FactoryImage(kImageZoneSlopeBack);
    param.zoneImage = FactoryImage(kImageZoneBar);
    param.slopeImage = FactoryImage(kImageSlopeBar);
    param.insideColour = 0xFF003983u;
    param.outsideColour = 0xFFDB0330u;
    param.minimum = 0;
    param.maximum = 127;
    param.dragResolution = 10.0f;
    // The && stops at the first missing image, so Setup runs only with all three, and the start
    // values below are set only if it succeeds.
    if (param.background && param.zoneImage && param.slopeImage && control->Setup(&param, id, 0)) {
        control->SetCursorIndex(10);
        // Opens the zone over the full range of 0 to 127. The bottom slope ends where the zone
        // begins and the top slope starts where it ends, so neither slope has any length at first.
        control->SetBottomSlopeEnd(0, true);
        control->SetTopSlopeStart(127, true);
        control->SetZoneBottom(0, true);
        control->SetZoneTop(127, true);
    }
    return Finish(control);
}

CQWCtrlCatImage* QJControlCreater::CreateCategoryImage(int x, int y, int id) {
    auto* control = new CQWCtrlCatImage;
    QWCatImageParam param;
    param.x = LayerX(x);
    param.y = LayerY(y);
    param.background = m_background;
    param.bgX = x;
    param.bgY = y;
    param.image = FactoryImage(kImageCategory);
    // The record carries no size, and the image is the one thing tested before Setup.
    if (param.image)
        control->Setup(&param, id, 0);
    return Finish(control);
}

// ---- Lists and indicators ----

CZOVCtrlScrollBar* QJControlCreater::CreateScrollBar(int x, int y, int length, int orientation,
                                                     int style, int id) {
    auto* control = new CZOVCtrlScrollBar;
    // Orientation 1 is vertical; any other value gives a horizontal bar.
    const bool vertical = orientation == 1;
    const ScrollBarStyle* look = FindScrollBarStyle(style);
    const char* arrowName = nullptr;
    // A horizontal bar takes the style's horizontal arrows and falls back to the vertical ones if
    // it has none. A vertical bar uses the vertical ones. With an unknown style the name stays
    // null and the colours become 0.
    if (look)
        arrowName =
            !vertical && look->horizontalArrows ? look->horizontalArrows : look->verticalArrows;
    ZOVCtrlScrollBarParam param;
    // The bar lies at (x, y) of the layer itself, the origin left out.
    param.x = x;
    param.y = y;
    param.bgX = x;
    param.bgY = y;
    param.background = m_background;
    param.arrowImage = FactoryImage(arrowName);
    param.thumbColour = look ? look->thumbColour : 0;
    param.trackColour = look ? look->trackColour : 0;
    param.spareColour = 0;
    param.minimum = 0;
    param.maximum = 1;
    param.pageSize = 1;
    param.vertical = vertical;
    // The arrow image gives the bar its thickness and the length argument the other dimension, so
    // without the image there is no Setup.
    if (param.arrowImage) {
        if (vertical) {
            param.width = param.arrowImage->Width();
            param.height = length;
            param.insetLeft = 2;
            param.insetRight = 2;
        } else {
            param.width = length;
            // Takes the image as four parts stacked in height: an image 64 high gives a bar 16
            // thick. The insets then lie at top and bottom instead of left and right.
            param.height = param.arrowImage->Height() / 4;
            param.insetTop = 2;
            param.insetBottom = 2;
        }
        control->Setup(&param, id, 0);
    }
    return Finish(control);
}

CZOVCtrlList* QJControlCreater::CreateList(int x, int y, int w, int h, int style, int columns,
                                           int rows, bool columnMajor, int id) {
    auto* control = new CZOVCtrlList;
    const HfcFont* font = FactoryFont(kFontControls);
    ZOVCtrlListParam param;
    // A reference into param, so what is written through it is part of the record that Setup gets.
    HfcCtrlListParam& list = param.list;
    list.x = LayerX(x);
    list.y = LayerY(y);
    list.width = w;
    list.height = h;
    list.background = m_background;
    list.bgX = x;
    list.bgY = y;
    // The font goes in twice: its glyph strip here and the whole font in param.font below. It may
    // be null, hence the test.
    list.font = font ? font->glyphStrip : nullptr;
    list.selectedFont = nullptr;
    list.disabledFont = nullptr;
    list.charWidth = 0;
    list.charHeight = 0;
    list.maxItems = 0;
    list.columns = columns;
    list.rows = rows;
    list.marginX = 0;
    list.marginY = 0;
    list.textX = 1;
    list.textY = 0;
    list.columnMajor = columnMajor;
    list.multiSelect = false;
    list.dragEnabled = false;
    list.spareFlag = false;
    list.icons = false;
    // The style affects nothing but this colour.
    list.selectedColour = ListSelectedColour(style);
    list.markColour = 0xFFFFFFFFu;
    list.frameColour = 0xFFFFFFFFu;
    param.useFont = true;
    param.font = font;
    param.textColour = 0xFFFFFFFFu;
    if (control->Setup(&param, id, 0))
        control->SetFocusColor(0);
    return Finish(control);
}

CZOVCtrlFlash* QJControlCreater::CreateMidiIndicator(int x, int y, int index, int id,
                                                     bool variant) {
    // Static, so that a pointer to the array stays valid after the method returns. The five values
    // match frameCount and must be kept in step with it.
    static constexpr std::int32_t kValues[] = {0, 1, 2, 3, 4};
    auto* control = new CZOVCtrlFlash;
    // Held in a local so that the characters behind c_str() live through the image lookup.
    const std::string name = MidiIndicatorName(index, variant);
    ZOVCtrlFlashParam param;
    param.x = LayerX(x);
    param.y = LayerY(y);
    param.strip = FactoryImage(name.c_str());
    param.bgX = x;
    param.bgY = y;
    param.background = m_background;
    param.frameCount = 5;
    param.spare = 5;
    param.frameTime = 50;
    param.values = kValues;
    if (param.strip) {
        param.width = param.strip->Width();
        // A frame is a sixth of the strip, one part more than frameCount: a strip 96 high gives
        // 16.
        param.height = param.strip->Height() / 6;
        control->Setup(&param, id, 0);
    }
    // The indicator keeps the framework's disabled opacity.
    return control;
}
