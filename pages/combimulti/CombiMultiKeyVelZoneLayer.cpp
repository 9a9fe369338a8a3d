/*
 * Lays out rows of fields, lists and bars for sixteen timbres and turns each zone edit into one
 * corrected parameter write. OnCreate builds both panes, refreshes them from the model and only
 * then asks the synth for its MIDI. Edits arrive in OnControlValueChanged or
 * OnControlTextCommitted, which work out a parameter id for ApplyZoneEdit; that reads the rest of
 * the zone from the model, limits the new value and writes it. The bars are set from the model in
 * UpdateCustomControl, which finds them through the two bar arrays. Played notes take a separate
 * path through EnterNoteFromMIDI, which changes just the text of the field being edited.
 */
#include "pages/combimulti/CombiMultiKeyVelZoneLayer.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <typeinfo>

#include "base/CHfcUiLock.h"
#include "controls/CZOVCtrlFlash.h"
#include "controls/QJControlContainer.h"
#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "controls/QJStaticText.h"
#include "controls/W62ZoneSlopeBar.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/ImageCache.h"
#include "model/ISection.h"
#include "model/IStringConverter.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/combimulti/CombiMultiPageMenus.h"

namespace {

// Rows and bars have sixteen columns whatever GetTimbreCount says; that count governs the column
// headers alone. It is also the size of the two bar arrays, so it bounds each index into them.
constexpr int kTimbreSlots = 16;
constexpr int kKeyWidthClass = 7; // the 40-pixel list skin

CHfcBmp* Image(const char* name) {
    ImageCache* cache = GetImageCache();
    return cache ? cache->GetImage(name) : nullptr;
}

// The leading whole number of a text, base 10; 0 when it starts with none.
long LeadingNumber(const char* text) {
    // Text after the digits is ignored, so "64x" gives 64 and a note name such as "C4" gives 0.
    // The loop stops taking digits once n reaches 100000, which keeps the result at 999999 or less
    // and rules out overflow.
    if (!text)
        return 0;
    while (*text == ' ')
        ++text;
    bool negative = false;
    if (*text == '-' || *text == '+')
        negative = *text++ == '-';
    long n = 0;
    for (; *text >= '0' && *text <= '9' && n < 100000; ++text)
        n = n * 10 + (*text - '0');
    return negative ? -n : n;
}

// A plain range test works because the four key offsets are consecutive, 35 to 38, with both
// slopes between top and bottom. The velocity test below leans on the same layout, 39 to 42.
bool IsKeyOffset(int offset) {
    return offset >= CombiMultiKeyVelZoneLayer::kTopKey &&
           offset <= CombiMultiKeyVelZoneLayer::kBottomKey;
}

bool IsVelocityOffset(int offset) {
    return offset >= CombiMultiKeyVelZoneLayer::kTopVelocity &&
           offset <= CombiMultiKeyVelZoneLayer::kBottomVelocity;
}

} // namespace

constexpr int CombiMultiKeyVelZoneLayer::kKeySlopeWidths[16];

// Nothing is built here: the rows and bars need GetTimbreParamBase, which is pure virtual in this
// class and answered by the twins, so it must not be called before their construction. Building
// waits for OnCreate.
CombiMultiKeyVelZoneLayer::CombiMultiKeyVelZoneLayer(W35807::IRemoteSynth* synth, int sectionKind,
                                                     bool timbreGroups)
    : CombiMultiLayerBase(synth, sectionKind, timbreGroups) {}

CombiMultiKeyVelZoneLayer::~CombiMultiKeyVelZoneLayer() {
    // Covers a layer deleted while still registered; after OnDestroy the flag is false and this
    // does nothing.
    if (m_midiSinkAdded && GetSynth())
        GetSynth()->RemoveMIDISink(this);
}

// Positions outside 0 to 15 are clamped, so a model value can't index past the table. For a
// velocity slope position 15 is 120 steps wide.
int CombiMultiKeyVelZoneLayer::SlopeWidth(bool key, int position) {
    position = std::clamp(position, 0, 15);
    return key ? kKeySlopeWidths[position] : 8 * position;
}

// Widths rise with position, so the first one above w or room ends the search. For a key slope
// with w = 16 and ample room, 12 (position 8) is 4 away and 18 (position 9) is 2 away, giving 9;
// with room 17 the 18 no longer fits and the result is 8. A negative w or room gives 0.
int CombiMultiKeyVelZoneLayer::Nearest(bool key, int w, int room) {
    for (int k = 0; k < 15; ++k) {
        const int next = SlopeWidth(key, k + 1);
        if (next > room)
            return k;
        if (next > w)
            return std::abs(SlopeWidth(key, k) - w) <= std::abs(next - w) ? k : k + 1;
    }
    return 15;
}

// ---- building ---------------------------------------------------------------------------

bool CombiMultiKeyVelZoneLayer::OnCreate() {
    // Cleared before building because UpdateCustomControl skips null bars, so a refresh that comes
    // before BuildZoneArea has made a bar finds nothing to touch.
    keyZoneBars.fill(nullptr);
    velocityZoneBars.fill(nullptr);
    BuildKeyZonePane();
    BuildVelocityZonePane();
    // Every field shows the model and, through the refresh hook, every bar.
    RefreshAllControls(nullptr, true);
    // A true flag survives a repeated registration that returns false, so the destructor still
    // knows there is something to remove.
    if (GetSynth())
        m_midiSinkAdded = GetSynth()->AddMIDISink(this) || m_midiSinkAdded;
    return CombiMultiLayerBase::OnCreate();
}

bool CombiMultiKeyVelZoneLayer::OnDestroy() {
    // The sink is removed before the base tears the page down, and the bar pointers are dropped
    // last, once the base is done with the controls.
    if (GetSynth())
        GetSynth()->RemoveMIDISink(this);
    m_midiSinkAdded = false;
    const bool result = CombiMultiLayerBase::OnDestroy();
    keyZoneBars.fill(nullptr);
    velocityZoneBars.fill(nullptr);
    return result;
}

// A width or height of 0 means the size of the background image, or 0 if that image is missing.
// The title pane, for instance, fixes its width at 78 and takes its height from the image.
QJControlContainer* CombiMultiKeyVelZoneLayer::MakeContainer(const char* image, int x, int y, int w,
                                                             int h) {
    auto* pane = new QJControlContainer;
    pane->owner = this;
    pane->background = Image(image);
    const int width = w > 0 ? w : pane->background ? pane->background->Width() : 0;
    const int height = h > 0 ? h : pane->background ? pane->background->Height() : 0;
    pane->rect.Set(x, y, x + width, y + height);
    AddOwnedChild(pane);
    return pane;
}

// Common registration for the page's controls. Accepts null so that a creater's result can be
// passed straight in. The listener set here is what brings edits to OnControlValueChanged and
// OnControlTextCommitted.
void CombiMultiKeyVelZoneLayer::Place(CHfcControl* control, QJControlContainer* container) {
    if (!control)
        return;
    AddControl(control, false);
    control->SetListener(this);
    control->Show(false);
    if (container)
        container->AddControl(control);
}

void CombiMultiKeyVelZoneLayer::AddTimbreIndicator(QJControlCreater& creater,
                                                   QJControlContainer* container, int timbre) {
    // Centres an indicator 42 pixels wide in the header.
    const int x = (container->rect.Width() - 42) / 2;
    CZOVCtrlFlash* flash = creater.CreateMidiIndicator(x, 4, timbre, -1, false);
    Place(flash, container);
    AddTimbreFlash(flash);
}

void CombiMultiKeyVelZoneLayer::BuildRow(int y, const char* caption, int offset, bool list,
                                         bool framed) {
    QJControlContainer* row = MakeContainer("Container_HorizontalBar", 9, y, 0, 0);
    row->framed = framed;
    QJControlCreater creater(row->background, row->rect.left, row->rect.top);
    Place(creater.CreateLabel(8, 2, caption, 81, 13, 0, 0, 1, -1), row);
    for (int j = 0; j < kTimbreSlots; ++j) {
        // The control's id is the parameter's id, and the edit handlers rely on that. Top Key of
        // the first Combination timbre is 9 * 256 + 35 = 2339; the same field in SEQ mode is 8 *
        // 256 + 35 = 2083.
        const int id = offset + GetTimbreParamBase(j);
        const int x = 81 + 45 * j;
        CHfcControl* control =
            list ? static_cast<CHfcControl*>(creater.CreateDropdownList(x, 2, kKeyWidthClass, id))
                 : creater.CreateEditTextBySize(x, 2, 40, 13, id, false);
        if (!control)
            continue;
        Place(control, row);
        // The binding must exist before the update can read a value through it. EnterNoteFromMIDI
        // also uses it to learn which parameter a field edits.
        BindControl(control, GetSectionKind(), id);
        UpdateBoundControl(control, true);
    }
}

void CombiMultiKeyVelZoneLayer::BuildZoneArea(int y, int h, const char* caption, bool key) {
    QJControlContainer* area = MakeContainer("Container_Base", 9, y, 0, h);
    QJControlCreater creater(area->background, area->rect.left, area->rect.top);
    // The two caption lines, 13 high and 16 apart, take up 29 pixels; in the key area they are
    // centred, (115 - 29) / 2 = 43.
    const int captionY = key ? (h - 29) / 2 : 37;
    Place(creater.CreateLabel(0, captionY, caption, 46, 13, 2, 1, 1, -1), area);
    Place(creater.CreateLabel(0, captionY + 16, "Zone", 46, 13, 2, 1, 1, -1), area);

    // The bars sit on the page itself and not in the area's container, so their coordinates are
    // absolute and Place gets no container. Their ids are no parameter ids and they are not bound,
    // which is why UpdateCustomControl has to move them.
    QJControlCreater bars(GetBackgroundImage(), 0, 0);
    for (int j = 0; j < kTimbreSlots; ++j) {
        W62ZoneSlopeBar* bar =
            key ? bars.CreateZoneSlopeBar(55, 102 + 5 * j, kKeyBarId + j, 0)
                : bars.CreateZoneSlopeBar(55, 293 + 5 * j, kVelocityBarId + j, 0);
        if (!bar)
            continue;
        // Keys run from 0 to 127, velocities from 1.
        bar->SetMin(key ? 0 : 1);
        bar->SetMax(127);
        Place(bar, nullptr);
        bar->Redraw();
        (key ? keyZoneBars : velocityZoneBars)[j] = bar;
    }
}

void CombiMultiKeyVelZoneLayer::BuildKeyZonePane() {
    const bool framed = GetSectionKind() == 4;
    for (int i = 0; i < GetTimbreCount(); ++i) {
        QJControlContainer* header =
            MakeContainer("Container_KeyZone_Timbre", 88 + 45 * i, 5, 0, 0);
        header->framed = framed;
        // Timbres 0 to 7 go to group 0 and 8 to 15 to group 1.
        AddToGroup(i / 8, header);
        QJControlCreater creater(header->background, header->rect.left, header->rect.top);
        AddTimbreIndicator(creater, header, i);
    }
    QJControlContainer* title = MakeContainer("Container_Horizontal_1", 9, 5, 78, 0);
    QJControlCreater creater(title->background, title->rect.left, title->rect.top);
    Place(creater.CreateLabel(5, 5, "K/V Zone", 60, 13, 1, 0, 1, -1), title);

    BuildRow(26, "Top Key", kTopKey, false, false);
    BuildRow(44, "Bottom Key", kBottomKey, false, false);
    BuildRow(62, "Top Slope", kTopKeySlope, true, false);
    BuildRow(80, "Bottom Slope", kBottomKeySlope, true, false);
    BuildZoneArea(98, 115, "Key", true);
}

void CombiMultiKeyVelZoneLayer::BuildVelocityZonePane() {
    BuildRow(217, "Top Velocity", kTopVelocity, false, false);
    BuildRow(235, "Bottom Velocity", kBottomVelocity, false, false);
    BuildRow(253, "Top Slope", kTopVelocitySlope, true, false);
    BuildRow(271, "Bottom Slope", kBottomVelocitySlope, true, false);
    BuildZoneArea(289, 104, "Velocity", false);
}

// Both pictures start at x = 55, the left edge of the bars, so that a bar's position can be read
// off them. The sixteenth key bar starts at y = 177, just above the keyboard at 183. A missing
// picture is skipped.
void CombiMultiKeyVelZoneLayer::DrawOverlay(CHfcDrawContext* context) {
    if (!context)
        return;
    if (CHfcBmp* keyboard = Image("Image_Keyboard_Big"))
        context->DrawBmp(55, 183, keyboard->Width(), keyboard->Height(), keyboard, 0, 0);
    if (CHfcBmp* scale = Image("Image_VelocityScale"))
        context->DrawBmp(55, 373, scale->Width(), scale->Height(), scale, 0, 0);
}

// ---- following the model ----------------------------------------------------------------

void CombiMultiKeyVelZoneLayer::UpdateCustomControl(CHfcControl*, W35807::ISection*, int paramId) {
    // The low byte is the offset and the next byte the timbre's block. Combination id 2851 splits
    // into offset 35 and block 2816; with the first block at 2304 that is bar 2, and the offset
    // says Top Key.
    const int offset = paramId & 0xFF;
    const bool key = IsKeyOffset(offset);
    if (!key && !IsVelocityOffset(offset))
        return;
    const int block = paramId & 0xFF00;
    const int first = GetTimbreParamBase(0);
    // Only the sixteen timbre blocks have a bar; ids outside them reach none.
    if (block < first || (block - first) / 256 >= kTimbreSlots)
        return;
    W62ZoneSlopeBar* bar = (key ? keyZoneBars : velocityZoneBars)[(block - first) / 256];
    if (!bar)
        return;
    const int kind = GetSectionKind();
    const int top = key ? kTopKey : kTopVelocity;
    const int topSlope = key ? kTopKeySlope : kTopVelocitySlope;
    const int bottomSlope = key ? kBottomKeySlope : kBottomVelocitySlope;
    const int bottom = key ? kBottomKey : kBottomVelocity;
    const int v = GetParamValue(kind, paramId);
    const int t = GetParamValue(kind, block + top);
    const int b = GetParamValue(kind, block + bottom);
    const int wT = SlopeWidth(key, GetParamValue(kind, block + topSlope));
    const int wB = SlopeWidth(key, GetParamValue(kind, block + bottomSlope));
    // Slopes are stored as widths, but the bar wants positions, so moving the top or bottom also
    // moves the inner end of its slope. With the top at 100 and a key slope at position 5 (6 keys)
    // the slope starts at 94. A slope change moves its own inner end alone.
    if (offset == top) {
        bar->SetZoneTop(v, true);
        bar->SetTopSlopeStart(v - wT, true);
    } else if (offset == topSlope) {
        bar->SetTopSlopeStart(t - SlopeWidth(key, v), true);
    } else if (offset == bottomSlope) {
        bar->SetBottomSlopeEnd(b + SlopeWidth(key, v), true);
    } else {
        bar->SetZoneBottom(v, true);
        bar->SetBottomSlopeEnd(v + wB, true);
    }
}

// ---- edits ------------------------------------------------------------------------------

void CombiMultiKeyVelZoneLayer::ApplyZoneEdit(bool key, int paramId, int value, bool fromField) {
    const int kind = GetSectionKind();
    const int block = paramId & 0xFF00;
    const int offset = paramId & 0xFF;
    const int top = key ? kTopKey : kTopVelocity;
    const int topSlope = key ? kTopKeySlope : kTopVelocitySlope;
    const int bottomSlope = key ? kBottomKeySlope : kBottomVelocitySlope;
    const int bottom = key ? kBottomKey : kBottomVelocity;
    const int t = GetParamValue(kind, block + top);
    const int b = GetParamValue(kind, block + bottom);
    const int wT = SlopeWidth(key, GetParamValue(kind, block + topSlope));
    const int wB = SlopeWidth(key, GetParamValue(kind, block + bottomSlope));

    int result;
    // With bottom 40, bottom slope 4 keys and top slope 6, a top of 45 is raised to 50, the lowest
    // that leaves room for both slopes. The bottom is limited the same way from above.
    if (offset == top) {
        result = std::max(value, b + wB + wT);
    } else if (offset == bottom) {
        result = std::min(value, t - wT - wB);
    } else if (offset == topSlope || offset == bottomSlope) {
        const bool upper = offset == topSlope;
        // The room is what the other slope leaves between bottom and top. With top 70, bottom 40
        // and a bottom slope of 4 it is 26, so choosing position 12 (36 keys) steps down to
        // position 10 (24 keys). Dragging the top slope's start to 55 asks for 15 keys, a tie
        // between 12 and 18, and gives position 8.
        const int room = t - b - (upper ? wB : wT);
        if (fromField) {
            // The chosen slope, narrowed until it fits.
            int p = std::clamp(value, 0, 15);
            while (p > 0 && SlopeWidth(key, p) > room)
                --p;
            result = p;
        } else {
            // A dragged edge: the width that puts it nearest the mouse.
            result = Nearest(key, upper ? t - value : value - b, room);
        }
    } else {
        return;
    }
    SetParamValue(kind, paramId, result);
}

void CombiMultiKeyVelZoneLayer::ApplyKeyZoneEdit(int paramId, int value, bool fromField) {
    ApplyZoneEdit(true, paramId, value, fromField);
}

void CombiMultiKeyVelZoneLayer::ApplyVelocityZoneEdit(int paramId, int value, bool fromField) {
    ApplyZoneEdit(false, paramId, value, fromField);
}

// For a slope list the value is the list position, not a width. Ids outside the eight zone offsets
// are dropped here and not passed to the base.
void CombiMultiKeyVelZoneLayer::OnControlValueChanged(CHfcControl* control, int value) {
    // A list's press carries no value.
    if (!control || value < 0)
        return;
    const int id = control->GetId();
    const int offset = id & 0xFF;
    if (IsKeyOffset(offset))
        ApplyKeyZoneEdit(id, value, true);
    else if (IsVelocityOffset(offset))
        ApplyVelocityZoneEdit(id, value, true);
}

void CombiMultiKeyVelZoneLayer::OnControlTextCommitted(CHfcControl* control, void* payload) {
    if (!control)
        return;
    const int id = control->GetId();
    // The payload's type depends on the sender, a ZoneSlopeReport from a bar and a text from a
    // field, so the sender is identified before any cast. The highest parameter id of a row is 24
    // * 256 + 42 = 6186, far below bit 16, so fields can't be mistaken for bars.
    const int bar = id & 0xF0000;
    if ((bar == kKeyBarId || bar == kVelocityBarId) && dynamic_cast<W62ZoneSlopeBar*>(control)) {
        const int timbre = id & 0xFF;
        const auto* report = static_cast<const ZoneSlopeReport*>(payload);
        if (!report || timbre >= kTimbreSlots)
            return;
        const bool key = bar == kKeyBarId;
        // Edges: 0 bottom, 1 top, 2 end of the bottom slope, 3 start of the top slope.
        static constexpr int kKeyOffsets[4] = {kBottomKey, kTopKey, kBottomKeySlope, kTopKeySlope};
        static constexpr int kVelocityOffsets[4] = {kBottomVelocity, kTopVelocity,
                                                    kBottomVelocitySlope, kTopVelocitySlope};
        if (report->code < 0 || report->code > 3)
            return;
        // Bar 0x30005 with edge 3 is the velocity bar of timbre 5; in Combination mode that makes
        // (5 + 9) * 256 + 40 = 3624, its top velocity slope.
        const int paramId =
            GetTimbreParamBase(timbre) + (key ? kKeyOffsets : kVelocityOffsets)[report->code];
        ApplyZoneEdit(key, paramId, report->value, false);
        return;
    }
    // The exact type is compared, so a class derived from the edit field goes to the base instead.
    if (typeid(*control) == typeid(CHfcCtrlCharEditText)) {
        const char* text = payload ? static_cast<const char*>(payload) : "";
        long value = LeadingNumber(text);
        ParamInfo info{};
        // A number from 1 to 127 is taken as typed. Other input, such as a note name or "0", goes
        // to the parameter's converter; without one the number read stays.
        if ((value < 1 || value > 127) && GetParamInfo(info, GetSectionKind(), id) &&
            info.converter)
            value = info.converter->FromString(text);
        const int offset = id & 0xFF;
        if (IsKeyOffset(offset))
            ApplyKeyZoneEdit(id, static_cast<int>(value), true);
        else if (IsVelocityOffset(offset))
            ApplyVelocityZoneEdit(id, static_cast<int>(value), true);
        return;
    }
    CombiMultiLayerBase::OnControlTextCommitted(control, payload);
}

// ---- note entry -------------------------------------------------------------------------

void CombiMultiKeyVelZoneLayer::EnterNoteFromMIDI(std::uint8_t status, std::uint8_t data1,
                                                  std::uint8_t data2) {
    CHfcUiLock ui;
    // The low four bits are the channel, so a note on any channel counts.
    if ((status & 0xF0) != 0x90)
        return;
    std::vector<CHfcControl*> children;
    GetControls(children);
    CHfcCtrlCharEditText* field = nullptr;
    for (CHfcControl* child : children) {
        if (typeid(*child) != typeid(CHfcCtrlCharEditText))
            continue;
        auto* edit = static_cast<CHfcCtrlCharEditText*>(child);
        if (edit->IsEditing()) {
            field = edit;
            break;
        }
    }
    if (!field)
        return;
    const ParamBinding binding = FindBindingOfControl(field);
    if (!binding.section || binding.paramId == -1)
        return;
    const int offset = binding.paramId & 0xFF;
    // Key fields take the note number and velocity fields the velocity, so one played note can
    // serve either.
    int value;
    if (offset == kTopKey || offset == kBottomKey)
        value = data1;
    else if (offset == kTopVelocity || offset == kBottomVelocity)
        value = data2;
    else
        return;
    ParamInfo info{};
    if (!binding.section->GetParamInfo(binding.paramId, info) || !info.converter)
        return;
    // The converter makes the same kind of text a user would type, which OnControlTextCommitted
    // can read back. No parameter is written here.
    const std::string text = info.converter->ToString(value);
    field->SetData(const_cast<char*>(text.c_str()), false);
}

void CombiMultiKeyVelZoneLayer::OnMIDIMessage(std::uint8_t status, std::uint8_t data1,
                                              std::uint8_t data2) {
    EnterNoteFromMIDI(status, data1, data2);
    CombiMultiLayerBase::OnMIDIMessage(status, data1, data2);
}

void CombiMultiKeyVelZoneLayer::OnSynthMIDI(W35807::IRemoteSynth*, const std::uint8_t* message,
                                            std::int32_t length) {
    // EnterNoteFromMIDI takes the lock again, so CHfcUiLock has to allow nesting on one thread.
    // Holding it here keeps the visibility test and the entry together.
    CHfcUiLock ui;
    if (!IsVisible() || !message || length <= 0 || (message[0] & 0xF0) != 0x90)
        return;
    // Data bytes absent from a short message count as 0.
    EnterNoteFromMIDI(message[0], length >= 2 ? message[1] : 0, length >= 3 ? message[2] : 0);
}

// ---- the twins --------------------------------------------------------------------------

CombiKeyVelZoneLayer::CombiKeyVelZoneLayer(W35807::IRemoteSynth* synth)
    : CombiMultiKeyVelZoneLayer(synth, 0, false) {}

void CombiKeyVelZoneLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    AppendCombiPageMenu(GetSynth(), items);
}

// Kind 4 also gives the timbre headers their frame in BuildKeyZonePane.
MultiKeyVelZoneLayer::MultiKeyVelZoneLayer(W35807::IRemoteSynth* synth)
    : CombiMultiKeyVelZoneLayer(synth, 4, true) {}

void MultiKeyVelZoneLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    AppendMultiPageMenu(items);
}
