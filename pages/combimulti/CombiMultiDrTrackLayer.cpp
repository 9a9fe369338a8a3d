/*
 * Builds the drum track page for both modes in one shared base, while two small subclasses supply
 * the parameter ids, the page menu and the way section events arrive. The shared code asks for a
 * parameter by role and GetParamId turns the role into the mode's id, so layout, clamping and
 * refresh are written once. A zone edit, typed or dragged, ends in SetZoneValue; a refreshed zone
 * value reaches the two bars in m_bars through UpdateCustomControl. The pane has to be built
 * first, since code that needs a bar skips an empty m_bars slot.
 */
#include "pages/combimulti/CombiMultiDrTrackLayer.h"

#include <algorithm>
#include <cstdlib>

#include "controls/CQWCtrlHorizontalValueBar.h"
#include "controls/QJControlContainer.h"
#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "controls/QJSoundSelector.h"
#include "controls/QJStaticText.h"
#include "controls/W62ZoneSlopeBar.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControl.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/ImageCache.h"
#include "model/ISection.h"
#include "model/IStringConverter.h"
#include "model/ParamInfo.h"
#include "model/SoundRef.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/combimulti/CombiMultiPageMenus.h"

namespace {

constexpr int kCombination = 0;
constexpr int kMulti = 4;
constexpr int kInitializableCombiBank = 2;
enum LabelStyle { kStylePlain = 0, kStyleTitle = 1, kStyleBold = 2 };

// Roles of the combination's block at 1280; the multi's block is at 1024.
constexpr int kCombiIds[12] = {1286, 1285, 1288, 1287, 1280, 1281,
                               1289, -1,   1291, 1282, 1284, 1283};
// Indexed by the same roles as kCombiIds. Each id is the combination's minus 256, for example 1286
// becomes 1030 for role 0. Role 7 is the exception: 1036 here, while the combination has -1 and so
// no such parameter.
constexpr int kMultiIds[12] = {1030, 1029, 1032, 1031, 1024, 1025,
                               1033, 1036, 1035, 1026, 1028, 1027};

// Each zone role's partner: bottom <-> top.
constexpr int kPartner[4] = {1, 0, 3, 2};

// Null when there is no image cache, so callers test the result: the pane builder falls back to
// 798 by 20 pixels and the overlay leaves the picture out.
CHfcBmp* Image(const char* name) {
    ImageCache* cache = GetImageCache();
    return cache ? cache->GetImage(name) : nullptr;
}

PageMenuItem Item(int id, const char* label) {
    PageMenuItem item;
    item.commandId = id;
    item.label = label;
    return item;
}

// The shared tail of both menus after the mode's own items.
void AppendTail(std::vector<PageMenuItem>& items, bool combination) {
    // An item with id -1 carries no command and divides the groups. The order of these calls sets
    // the order on the menu, not the ids: the combination's 1025 and 1026 come before 1023 and
    // 1024.
    items.push_back(Item(-1, ""));
    items.push_back(Item(1008, "Load..."));
    items.push_back(Item(1009, "Save..."));
    items.push_back(Item(-1, ""));
    items.push_back(Item(1010, "Import..."));
    items.push_back(Item(1011, "Export..."));
    items.push_back(Item(-1, ""));
    items.push_back(Item(1012, "Receive All..."));
    items.push_back(Item(1013, "Transmit All..."));
    if (combination) {
        items.push_back(Item(1021, "Receive All Combi..."));
        items.push_back(Item(1022, "Transmit All Combi..."));
        items.push_back(Item(1025, "Receive Current Combi Bank..."));
        items.push_back(Item(1026, "Transmit Current Combi Bank..."));
        items.push_back(Item(1023, "Receive Current Combi..."));
        items.push_back(Item(1024, "Transmit Current Combi..."));
    } else {
        items.push_back(Item(1027, "Receive All SEQ..."));
        items.push_back(Item(1028, "Transmit All SEQ..."));
        items.push_back(Item(1029, "Receive 1 SEQ..."));
        items.push_back(Item(1030, "Transmit 1 SEQ..."));
    }
}

} // namespace

CombiMultiDrTrackLayer::CombiMultiDrTrackLayer(W35807::IRemoteSynth* synth, int sectionKind)
    : CombiMultiLayerBase(synth, sectionKind, false) {}

// Null for an index other than 0 or 1 and also for a bar whose creation failed, so callers must
// test the result.
W62ZoneSlopeBar* CombiMultiDrTrackLayer::GetZoneBar(int k) const {
    return k >= 0 && k < 2 ? m_bars[static_cast<std::size_t>(k)] : nullptr;
}

// Serves the combination page; MultiDrTrackLayer overrides it with a sequence of its own.
bool CombiMultiDrTrackLayer::OnCreate() {
    BuildDrumTrackPane();
    return CombiMultiLayerBase::OnCreate();
}

// Searches the four zone roles through the virtual GetParamId, so one search serves both modes:
// 1287 gives role 3 on the combination page, and 1031 gives role 3 on the multi page.
int CombiMultiDrTrackLayer::ZoneRole(int paramId) {
    // A negative id is turned away first, because GetParamId answers -1 for a role without a
    // parameter and the two must not match.
    if (paramId < 0)
        return -1;
    for (int role = 0; role < 4; ++role)
        if (GetParamId(role) == paramId)
            return role;
    return -1;
}

// Takes over a freshly made control: it either joins the page or is deleted here, so a caller must
// go on with the returned pointer and not the one it passed in. Accepting null lets the factory
// calls be nested without a check. A sound selector is told its section kind before it is bound
// and first updated.
CHfcControl* CombiMultiDrTrackLayer::Bind(CHfcControl* control, int role) {
    if (!control)
        return nullptr;
    if (!control->IsCreated()) {
        delete control;
        return nullptr;
    }
    AddControl(control, false);
    control->SetListener(this);
    control->Show(true);
    if (auto* selector = dynamic_cast<QJSoundSelector*>(control))
        selector->SetSectionKind(GetSectionKind());
    BindControl(control, GetSectionKind(), GetParamId(role));
    UpdateBoundControl(control, true);
    return control;
}

// Lays the page out from the sizes of two images. With the fallback sizes the pattern pane is 798
// / 4 = 199 wide and covers x 9 to 208. The trigger pane starts at X = 209 and is 3 * 199 + 1 =
// 598 wide, so it ends at 807, level with the header's right edge.
void CombiMultiDrTrackLayer::BuildDrumTrackPane() {
    CHfcBmp* strip = Image("Container_Horizontal_1");
    CHfcBmp* base = Image("Container_Base");
    const int W = strip ? strip->Width() : 798;
    const int H = strip ? strip->Height() : 20;
    const int B = base ? base->Width() : 798;
    QJControlCreater creater;
    auto pane = [this](CHfcBmp* image, int x, int y, int w, int h) {
        auto* p = new QJControlContainer();
        p->owner = this;
        p->background = image;
        p->rect.Set(x, y, x + w, y + h);
        AddOwnedChild(p);
        return p;
    };
    // Labels join the page like the bound controls but get no listener and no parameter. One given
    // listIn is also entered in that pane's own list.
    auto label = [this, &creater](int x, int y, int w, const char* text, int style,
                                  QJControlContainer* listIn = nullptr) {
        CHfcControl* l = creater.CreateLabel(x, y, text, w, 13, style, 0, 1, -1);
        if (!l)
            return;
        if (!l->IsCreated()) {
            delete l;
            return;
        }
        AddControl(l, false);
        l->Show(true);
        if (listIn)
            listIn->AddControl(l);
    };
    // Positions below are page coordinates: the factory's origin stays at
    // (0, 0) and each pane's image is the background.
    QJControlContainer* header = pane(strip, 9, 5, W, H);
    creater.SetBackground(strip);
    label(14, 10, 150, "Drum Track", kStyleTitle, header);

    QJControlContainer* pattern = pane(base, 9, H + 5, B / 4, 369);
    creater.SetBackground(base);
    label(19, H + 10, 100, "Drum Pattern", kStyleBold);
    label(24, H + 28, 70, "Pattern No", kStylePlain);
    if (CHfcControl* selector =
            Bind(creater.CreateSoundSelector(37, H + 43, 10, 11, GetParamId(5), 0), 5))
        pattern->AddControl(selector);
    label(24, H + 64, 70, "Shift", kStylePlain);
    Bind(creater.CreateValueBar96(94, H + 64, 0, 100, 0, GetParamId(6), false), 6);
    // The combination has no id for role 7, so the row is left out there. The row below keeps its
    // fixed position, which leaves the space at H + 82 empty instead of closing the gap.
    if (GetParamId(7) >= 0) {
        label(24, H + 82, 70, "MIDI In Ch.", kStylePlain);
        Bind(creater.CreateDropdownList(94, H + 82, 4, GetParamId(7)), 7);
    }
    label(24, H + 100, 70, "MIDI Out Ch.", kStylePlain);
    Bind(creater.CreateDropdownList(94, H + 100, 4, GetParamId(8)), 8);

    const int X = B / 4 + 10, Y = H + 5;
    pane(base, X, Y, 3 * (B / 4) + 1, 369);
    label(X + 10, Y + 5, 100, "Trigger", kStyleBold);
    label(X + 15, Y + 23, 70, "Mode", kStylePlain);
    Bind(creater.CreateDropdownList(X + 85, Y + 23, 4, GetParamId(9)), 9);
    Bind(creater.CreateSwitch(X + 225, Y + 23, "Switch_CheckBox", 2, GetParamId(10), 0), 10);
    label(X + 243, Y + 23, 70, "Sync", kStylePlain);
    Bind(creater.CreateSwitch(X + 295, Y + 23, "Switch_CheckBox", 2, GetParamId(11), 0), 11);
    label(X + 313, Y + 23, 70, "Latch", kStylePlain);
    label(X + 15, Y + 59, 100, "Zone", kStyleBold);
    const int rows[2] = {Y + 77, Y + 149};
    const char* const names[2] = {"Keyboard", "Velocity"};
    // Each pass makes one bottom and top pair. The bottom has the odd role 2k + 1 and the top the
    // even role 2k, so k = 1 binds roles 3 and 2, the velocities. UpdateCustomControl and
    // SetZoneValue rely on this parity.
    for (int k = 0; k < 2; ++k) {
        label(X + 15, rows[k], 70, names[k], kStylePlain);
        label(X + 85, rows[k], 70, "Bottom", kStylePlain);
        Bind(creater.CreateEditTextBySize(X + 125, rows[k], 40, 13, GetParamId(2 * k + 1), false),
             2 * k + 1);
        label(X + 205, rows[k], 70, "Top", kStylePlain);
        Bind(creater.CreateEditTextBySize(X + 245, rows[k], 40, 13, GetParamId(2 * k), false),
             2 * k);
    }
    for (int k = 0; k < 2; ++k) {
        // The bars carry the ids 0x52000 and 0x52001 instead of parameter ids, so they are not
        // bound: UpdateCustomControl sets their edges and OnControlTextCommitted recognises their
        // drags by id. A bar that fails leaves its slot null, and the edit fields work without it.
        W62ZoneSlopeBar* bar =
            creater.CreateZoneSlopeBar(250, Y + 100 + 72 * k, kKeyBarId + k, 525);
        if (!bar)
            continue;
        if (!bar->IsCreated()) {
            delete bar;
            continue;
        }
        // The index doubles as the lower limit: keys run from 0 to 127, velocities from 1 to 127.
        bar->SetMin(k);
        bar->SetMax(127);
        bar->SetListener(this);
        AddControl(bar, false);
        bar->Show(true);
        m_bars[static_cast<std::size_t>(k)] = bar;
    }

    // Must follow the loop above: until the bars are in m_bars, UpdateCustomControl finds none to
    // place. The enable rule goes through m_bars too and so also has to wait.
    RefreshAllControls(nullptr, true);
    UpdateEnableStates();
}

void CombiMultiDrTrackLayer::UpdateCustomControl(CHfcControl* control, W35807::ISection* section,
                                                 int paramId) {
    CombiMultiLayerBase::UpdateCustomControl(control, section, paramId);
    // Roles 0 and 1 belong to bar 0, roles 2 and 3 to bar 1. The test for a negative role is
    // needed because -1 / 2 is 0 in C++, which would pick the keyboard bar for parameters that are
    // no zone at all.
    const int role = ZoneRole(paramId);
    W62ZoneSlopeBar* bar = role < 0 ? nullptr : GetZoneBar(role / 2);
    if (!bar || !section)
        return;
    const int value = section->GetValue(paramId);
    // The slope point and the zone edge get the same value, so the two coincide. The bar's other
    // edge is left for its own parameter's refresh.
    if (role % 2 == 1) {
        bar->SetBottomSlopeEnd(value, true);
        bar->SetZoneBottom(value, true);
    } else {
        bar->SetTopSlopeStart(value, true);
        bar->SetZoneTop(value, true);
    }
}

// Reads the trigger mode afresh instead of keeping a copy, so it can be called after any event and
// as often as wanted with the same result.
void CombiMultiDrTrackLayer::UpdateEnableStates() {
    // Runs inside section notifications too, where a section's sink lock is
    // held: the bars are reached through the page's own pointers, never
    // through the control map, whose lock comes before the sink lock.
    const bool waits = GetParamValue(GetSectionKind(), GetParamId(9)) != 0;
    for (W62ZoneSlopeBar* bar : m_bars) {
        if (!bar)
            continue;
        if (waits)
            bar->Enable(true);
        else
            bar->Disable(true);
    }
}

// Common end of the zone edits. The partner is read but never moved: with a top of 60, a bottom of
// 70 is stored as 60, and with a bottom of 60, a top of 50 is stored as 60. Equal edges are
// allowed and leave a zone of one key or velocity.
void CombiMultiDrTrackLayer::SetZoneValue(int paramId, int value) {
    const int role = ZoneRole(paramId);
    if (role < 0)
        return;
    const int kind = GetSectionKind();
    const int partner = GetParamValue(kind, GetParamId(kPartner[role]));
    // Odd roles are bottoms: never above the top; even roles are tops.
    const int stored = role % 2 == 1 ? std::min(value, partner) : std::max(value, partner);
    SetParamValue(kind, paramId, stored);
}

// Zone fields are caught before the base class gets them, so that their value is compared with the
// other edge before it is stored.
void CombiMultiDrTrackLayer::OnControlValueChanged(CHfcControl* control, int value) {
    if (control && ZoneRole(control->GetId()) >= 0) {
        SetZoneValue(control->GetId(), value);
        return;
    }
    CombiMultiLayerBase::OnControlValueChanged(control, value);
}

void CombiMultiDrTrackLayer::OnControlTextCommitted(CHfcControl* control, void* payload) {
    // The payload's type depends on the sender: a zone bar passes a ZoneSlopeReport, an edit field
    // a C string. The bar is therefore recognised by its id before anything is cast. Clearing the
    // low four bits of 0x52001 leaves 0x52000, and those bits give bar number 1.
    if (control && (control->GetId() & ~0xF) == kKeyBarId && payload) {
        const int k = control->GetId() & 0xF;
        if (k > 1)
            return;
        const auto* report = static_cast<const ZoneSlopeReport*>(payload);
        // Code 0 moves the bottom and code 1 the top, for either bar. Another code stores nothing
        // but still counts as handled.
        if (report->code == 0)
            SetZoneValue(GetParamId(2 * k + 1), report->value);
        else if (report->code == 1)
            SetZoneValue(GetParamId(2 * k), report->value);
        return;
    }
    if (control && ZoneRole(control->GetId()) >= 0 &&
        dynamic_cast<CHfcCtrlCharEditText*>(control)) {
        const char* text = payload ? static_cast<const char*>(payload) : "";
        // A plain number from 1 to 127 is taken as typed. Text such as a note name makes atoi
        // return 0, which sends it to the parameter's converter; 0 itself and numbers above 127 go
        // the same way. Without a converter the atoi result stands.
        int value = std::atoi(text);
        if (value < 1 || value > 127) {
            ParamInfo info{};
            if (GetParamInfo(info, GetSectionKind(), control->GetId()) && info.converter)
                value = info.converter->FromString(text);
        }
        SetZoneValue(control->GetId(), value);
        return;
    }
    CombiMultiLayerBase::OnControlTextCommitted(control, payload);
}

// Applies the enable rule alone and does not pass the event to the base class, unlike the two
// handlers below.
void CombiMultiDrTrackLayer::OnConnectionChanged(W35807::IRemoteSynth*, bool, bool) {
    UpdateEnableStates();
}

// The base class handles the event first and the trigger mode is read afterwards, because another
// sound can bring another mode.
void CombiMultiDrTrackLayer::OnCurrentSoundChanged(W35807::IRemoteSynth* synth,
                                                   const SoundRef* sound) {
    CombiMultiLayerBase::OnCurrentSoundChanged(synth, sound);
    UpdateEnableStates();
}

void CombiMultiDrTrackLayer::OnDataChanged(W35807::IRemoteSynth* synth, std::int32_t kind,
                                           const SoundRef* item) {
    CombiMultiLayerBase::OnDataChanged(synth, kind, item);
    UpdateEnableStates();
}

// The fixed positions fit the bars when the header strip is 20 pixels high: the bars then start at
// y 125 and 197, and the pictures ten pixels lower.
void CombiMultiDrTrackLayer::DrawOverlay(CHfcDrawContext* context) {
    if (!context)
        return;
    if (CHfcBmp* keyboard = Image("Image_Keyboard"))
        context->DrawBmp(249, 135, keyboard->Width(), keyboard->Height(), keyboard, 0, 0);
    if (CHfcBmp* scale = Image("Image_VelocityScale_mini"))
        context->DrawBmp(249, 207, scale->Width(), scale->Height(), scale, 0, 0);
}

// ---- the combination page -----------------------------------------------------------------

CombiDrTrackLayer::CombiDrTrackLayer(W35807::IRemoteSynth* synth)
    : CombiMultiDrTrackLayer(synth, kCombination) {}

// Role 7 yields -1 from the table itself, so a caller sees the same answer for a parameter the
// mode lacks as for an invalid role.
int CombiDrTrackLayer::GetParamId(int role) {
    return role >= 0 && role < 12 ? kCombiIds[role] : -1;
}

void CombiDrTrackLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    // Starting from kNoSoundRef gives the bank test a defined value when there is no synth to ask.
    SoundRef current = kNoSoundRef;
    if (GetSynth())
        GetSynth()->GetCurrentSound(&current);
    items.push_back(current.bank == kInitializableCombiBank
                        ? Item(1032, "Write/Initialize Combination...")
                        : Item(1031, "Write Combination..."));
    items.push_back(Item(-1, ""));
    items.push_back(Item(1040, "Copy Drum Track..."));
    AppendTail(items, true);
}

// The id is not examined, so the rule runs after each change and the trigger mode's id need not be
// repeated here.
void CombiDrTrackLayer::OnParamValueChanged(W35807::ISection* section, std::int32_t id) {
    CombiMultiLayerBase::OnParamValueChanged(section, id);
    UpdateEnableStates();
}

// ---- the multi page -----------------------------------------------------------------------

MultiDrTrackLayer::MultiDrTrackLayer(W35807::IRemoteSynth* synth)
    : CombiMultiDrTrackLayer(synth, kMulti) {}

int MultiDrTrackLayer::GetParamId(int role) {
    return role >= 0 && role < 12 ? kMultiIds[role] : -1;
}

void MultiDrTrackLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    items.push_back(Item(1038, "Write SEQ..."));
    items.push_back(Item(1040, "Copy Drum Track..."));
    AppendTail(items, false);
}

// Replaces the shared sequence instead of extending it and goes straight to the tab page's
// OnCreate. The pane is built before the sink is added, so a notification that arrives at once
// finds the bars in place.
bool MultiDrTrackLayer::OnCreate() {
    BuildDrumTrackPane();
    W35807::IRemoteSynth* synth = GetSynth();
    if (W35807::ISection* multi = synth ? synth->GetSoundSection(kMulti) : nullptr)
        m_sinkAdded = multi->AddSink(static_cast<W35807::ISectionSink*>(this));
    return EditTabPageLayerBase::OnCreate();
}

bool MultiDrTrackLayer::OnDestroy() {
    W35807::IRemoteSynth* synth = GetSynth();
    // Hangs on m_sinkAdded, so a page whose AddSink failed or never ran removes nothing. The flag
    // is cleared even when the section is gone, and a second close then does nothing here.
    if (m_sinkAdded) {
        if (W35807::ISection* multi = synth ? synth->GetSoundSection(kMulti) : nullptr)
            multi->RemoveSink(static_cast<W35807::ISectionSink*>(this));
        m_sinkAdded = false;
    }
    return EditTabPageLayerBase::OnDestroy();
}

void MultiDrTrackLayer::OnParamValueChanged(W35807::ISection* section, std::int32_t id) {
    QJRemoteSynthEventHandler::OnParamValueChanged(section, id);
    UpdateEnableStates();
}
