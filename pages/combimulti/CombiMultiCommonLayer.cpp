/*
 * Builds and runs the common page of combinations and multis: arpeggiator assignments, four
 * scan-zone bars and two sub tabs. The shared class does the building and editing and asks the
 * derived class, through GetParamId, which parameter stands for a role, so one body of code serves
 * two id layouts. A zone edit from a bar or a field goes through SetScanZoneValue, which limits it
 * by the opposite edge and writes the model. The refresh of the hidden bound field then comes back
 * through UpdateCustomControl, which moves the bar.
 */
#include "pages/combimulti/CombiMultiCommonLayer.h"

#include <algorithm>
#include <typeinfo>

#include "controls/CTabControl.h"
#include "controls/CZOVCtrlFlash.h"
#include "controls/QJControlContainer.h"
#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "controls/QJStaticText.h"
#include "controls/W62ZoneSlopeBar.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/ImageCache.h"
#include "hfc/PageLayoutTable.h"
#include "model/ISection.h"
#include "model/IStringConverter.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/combimulti/CombiMultiPageMenus.h"

namespace {

constexpr int kSeqKind = 4;
constexpr int kTimbres = 16;
constexpr int kAssignListClass = 7; // "DropdownList_40X13"
constexpr int kZoneBarWidth = 525;
// Where the scan-zone fields stand: off the page, they only carry bindings.
constexpr int kHiddenX = 1254;
constexpr int kHiddenY = 1025;

CHfcBmp* Image(const char* name) {
    ImageCache* cache = GetImageCache();
    return cache ? cache->GetImage(name) : nullptr;
}

// Without the image the height is 0, and the rows placed below it move up by that much.
int ImageHeight(const char* name) {
    CHfcBmp* image = Image(name);
    return image ? image->Height() : 0;
}

// The leading whole number of a text, base 10; 0 when it starts with none.
long LeadingNumber(const char* text) {
    if (!text)
        return 0;
    while (*text == ' ')
        ++text;
    bool negative = false;
    if (*text == '-' || *text == '+')
        negative = *text++ == '-';
    long n = 0;
    // The bound on n ends the loop after six significant digits at the latest (99999 * 10 + 9 =
    // 999999), so a long run of digits cannot overflow. "12abc" gives 12.
    for (; *text >= '0' && *text <= '9' && n < 100000; ++text)
        n = n * 10 + (*text - '0');
    return negative ? -n : n;
}

// A bottom role (32, 34, 36, 38) is even, its top the role before.
bool IsBottomRole(int role) {
    return role % 2 == 0;
}

constexpr int kCombiTabs[2] = {1082, 1083};
constexpr int kMultiTabs[2] = {1099, 1100};

} // namespace

CombiMultiCommonLayer::CombiMultiCommonLayer(W35807::IRemoteSynth* synth, int sectionKind)
    : CombiMultiLayerBase(synth, sectionKind, false) {}

int CombiMultiCommonLayer::ZoneRoleOf(int paramId) {
    // GetParamId answers -1 for a role without a parameter, so a negative id must be turned away
    // before the search or it could match such a role. 0 means "not a scan-zone parameter".
    if (paramId < 0)
        return 0;
    for (int role = kFirstZoneRole; role <= kLastZoneRole; ++role)
        if (GetParamId(role, 0, 0) == paramId)
            return role;
    return 0;
}

// ---- building ---------------------------------------------------------------------------

QJControlContainer* CombiMultiCommonLayer::MakePane(const char* image, int x, int y, int w, int h) {
    // The rectangle is in page coordinates, while controls are placed relative to its corner.
    // AddOwnedChild hands the pane to the layer, which deletes it in Close; callers only borrow
    // the pointer.
    auto* pane = new QJControlContainer;
    pane->owner = this;
    pane->background = Image(image);
    pane->rect.Set(x, y, x + w, y + h);
    AddOwnedChild(pane);
    return pane;
}

void CombiMultiCommonLayer::BindPlaced(CHfcControl* control, QJControlContainer* pane) {
    // The control joins the layer before it is bound, since a refresh of all bindings skips
    // controls that are not on the layer. Its own id doubles as the parameter id, and the forced
    // update at the end makes it show the model's value at once.
    AddControl(control, false);
    control->SetListener(this);
    control->Show(true);
    if (pane)
        pane->AddControl(control);
    BindControl(control, GetSectionKind(), control->GetId());
    UpdateBoundControl(control, true);
}

void CombiMultiCommonLayer::BuildArpAssignPane() {
    const int h1 = ImageHeight("Container_Horizontal_1");
    auto label = [this](QJControlCreater& creater, QJControlContainer* pane, int x, int y,
                        const char* text, int w, int style, int vAlign) {
        // Callers give page coordinates and the creater works from the pane's corner, hence the
        // subtraction: the title at (14, 10) in the pane at (9, 5) is created at (5, 5).
        QJStaticText* l = creater.CreateLabel(x - pane->rect.left, y - pane->rect.top, text, w, 13,
                                              style, 0, vAlign, -1);
        if (!l)
            return;
        AddControl(l, false);
        l->Show(false);
        pane->AddControl(l);
    };

    QJControlContainer* header = MakePane("Container_Horizontal_1", 9, 5, 242, h1);
    QJControlCreater headerCreater(header->background, header->rect.left, header->rect.top);
    label(headerCreater, header, 14, 10, "ARP Assign", 150, 1, 1);

    // The rows stack on the header's height: this one starts where the header ends, at h1 + 5, and
    // is 18 high, so the next begins at h1 + 24.
    QJControlContainer* run = MakePane("Container_Base", 9, h1 + 5, 242, 18);
    QJControlCreater runCreater(run->background, run->rect.left, run->rect.top);
    label(runCreater, run, 14, h1 + 7, "Arpeggiator Run", 150, 0, 1);
    for (int a = 0; a < 2; ++a) {
        const int x = a == 0 ? 130 : 191;
        const int id = GetParamId(kRunRole, 0, a);
        if (CHfcControl* box =
                runCreater.CreateCheckBox(x - run->rect.left, h1 + 8 - run->rect.top, id, 0)) {
            AddControl(box, false);
            box->Show(false);
            box->SetListener(this);
            run->AddControl(box);
            BindControl(box, GetSectionKind(), id);
            UpdateBoundControl(box, true);
        }
        label(runCreater, run, x + 20, h1 + 8, a == 0 ? "A" : "B", 20, 0, 1);
    }

    MakePane("Container_Base", 9, h1 + 24, 242, 82);
    for (int i = 0; i < kTimbres; ++i) {
        // Cells fill column by column, four to a column: i = 5 is column 1, row 1, at x = 60 + 12
        // = 72 and y = h1 + 18 + 31 = h1 + 49.
        QJControlContainer* cell =
            MakePane("Container_Base", 60 * (i / 4) + 12, h1 + 18 * (i % 4) + 31, 14, 16);
        QJControlCreater creater(cell->background, cell->rect.left, cell->rect.top);
        if (CZOVCtrlFlash* flash = creater.CreateMidiIndicator(0, 2, i, -1, false)) {
            AddControl(flash, false);
            flash->SetListener(this);
            flash->Show(true);
            cell->AddControl(flash);
            AddTimbreFlash(flash);
        }
        const int id = GetParamId(kAssignRole, 0, i);
        // An x of 14 is the cell's full width, so the list starts right beside the cell that holds
        // the indicator.
        if (QJDropdownList* list = creater.CreateDropdownList(14, 0, kAssignListClass, id))
            BindPlaced(list, cell);
    }
}

void CombiMultiCommonLayer::BuildScanZonePane() {
    const int h1 = ImageHeight("Container_Horizontal_1");
    QJControlContainer* header = MakePane("Container_Horizontal_1", 254, 5, 553, h1);
    QJControlCreater headerCreater(header->background, header->rect.left, header->rect.top);
    if (QJStaticText* l = headerCreater.CreateLabel(5, 5, "ARP Scan Zone", 548, 13, 1, 0, 1, -1)) {
        AddControl(l, false);
        l->Show(false);
    }

    QJControlContainer* bars = MakePane("Container_Base", 254, 25, 553, 101);
    QJControlCreater creater(bars->background, bars->rect.left, bars->rect.top);
    // Offsets inside the pane at y 25. Bars 0 and 1 land at y 34 and 44, bars 2 and 3 at 89 and
    // 99, which leaves room under each pair for the images DrawOverlay puts at y 54 and 109.
    // Moving a row means moving its image too.
    static constexpr int kRowOffsets[4] = {5, 15, 60, 70};
    for (int k = 0; k < 4; ++k) {
        const int offset = kRowOffsets[k];
        if (QJStaticText* l = creater.CreateLabel(261 - 254, offset, k % 2 == 0 ? "A" : "B", 10, 13,
                                                  0, 0, 0, -1)) {
            AddControl(l, false);
            l->Show(false);
        }
        W62ZoneSlopeBar* bar =
            creater.CreateZoneSlopeBar(271 - 254, 4 + offset, kZoneBarId + k, kZoneBarWidth);
        if (!bar)
            continue;
        // The pair above the keyboard image reaches down to 0, the pair above the velocity scale
        // only to 1.
        bar->SetMin(k < 2 ? 0 : 1);
        bar->SetMax(127);
        AddControl(bar, false);
        bar->SetListener(this);
        bar->Show(true);
        m_zoneBars[k] = bar;
    }

    // The page's own bindings of the scan-zone parameters: their refreshes
    // move the bars (UpdateCustomControl).
    QJControlCreater hidden(nullptr, 0, 0);
    // The bars must exist by now: binding a field refreshes it at once, and UpdateCustomControl
    // passes over a bar that is still null.
    static constexpr int kFieldRoles[8] = {32, 31, 34, 33, 36, 35, 38, 37};
    for (int role : kFieldRoles) {
        const int id = GetParamId(role, 0, 0);
        if (CHfcCtrlCharEditText* field =
                hidden.CreateEditTextBySize(kHiddenX, kHiddenY, 40, 13, id, false))
            BindPlaced(field, nullptr);
    }
    // This covers each binding made so far, so the assign pane, built earlier, is refreshed again
    // as well.
    RefreshAllControls(nullptr, true);
}

void CombiMultiCommonLayer::BuildArpTabs() {
    if (!CreateTabBar("Tab_Low_Combi_Common", 130, 76) || !GetOwnTabControl())
        return;
    PageLayoutTable* table = GetPageLayoutTable();
    const int* keys = ArpTabLayouts();
    for (int tab = 0; tab < 2; ++tab) {
        auto* page = new CTabPageLayer(GetSynth(), "Background_SubTab");
        page->SetSectionKind(GetSectionKind());
        const PageLayoutRecord* record = table ? table->FindPageLayout(keys[tab]) : nullptr;
        if (!record || !page->CreateFromLayout(record, GetWindow(), "Background_SubTab")) {
            // Until AddPage takes the page it belongs to this function, so a page that could not
            // be created is deleted here; the other tab is still tried.
            delete page;
            continue;
        }
        GetOwnTabControl()->AddPage(GetWindow(), page);
    }
}

void CombiMultiCommonLayer::DrawOverlay(CHfcDrawContext* context) {
    if (!context)
        return;
    // Drawn at x 270, one pixel left of the bars at 254 + 17 = 271. A missing image is simply left
    // out.
    if (CHfcBmp* keyboard = Image("Image_Keyboard"))
        context->DrawBmp(270, 54, keyboard->Width(), keyboard->Height(), keyboard, 0, 0);
    if (CHfcBmp* scale = Image("Image_VelocityScale_mini"))
        context->DrawBmp(270, 109, scale->Width(), scale->Height(), scale, 0, 0);
}

// ---- scan zones -------------------------------------------------------------------------

void CombiMultiCommonLayer::SetScanZoneValue(int paramId, int value) {
    const int role = ZoneRoleOf(paramId);
    if (!role)
        return;
    const int kind = GetSectionKind();
    // Keeps bottom <= top against the value the model holds now. With the top at 60, a bottom of
    // 72 is written as 60; with the bottom at 36, a top of 20 becomes 36. Equal edges are allowed.
    // The edge being edited gives way, the opposite one never moves.
    if (IsBottomRole(role)) {
        const int top = GetParamValue(kind, GetParamId(role - 1, 0, 0));
        SetParamValue(kind, paramId, std::min(value, top));
    } else {
        const int bottom = GetParamValue(kind, GetParamId(role + 1, 0, 0));
        SetParamValue(kind, paramId, std::max(value, bottom));
    }
}

void CombiMultiCommonLayer::UpdateCustomControl(CHfcControl*, W35807::ISection*, int paramId) {
    // The role comes from the parameter id alone, so it does not matter which control's refresh
    // led here.
    const int role = ZoneRoleOf(paramId);
    if (!role)
        return;
    // Bar k pairs bottom role 32 + 2k with top role 31 + 2k.
    const int k = (role - kFirstZoneRole) / 2;
    W62ZoneSlopeBar* bar = m_zoneBars[k];
    if (!bar)
        return;
    const int value = GetParamValue(GetSectionKind(), paramId);
    if (IsBottomRole(role)) {
        // The slope's end is set to the same value as the zone's edge, so a scan zone shows a hard
        // edge without a slope.
        bar->SetBottomSlopeEnd(value, true);
        bar->SetZoneBottom(value, true);
    } else {
        bar->SetTopSlopeStart(value, true);
        bar->SetZoneTop(value, true);
    }
}

void CombiMultiCommonLayer::OnControlValueChanged(CHfcControl* control, int value) {
    // Caught before the base class so that the write goes through the limit set by the opposite
    // edge.
    if (control && ZoneRoleOf(control->GetId())) {
        SetScanZoneValue(control->GetId(), value);
        return;
    }
    CombiMultiLayerBase::OnControlValueChanged(control, value);
}

void CombiMultiCommonLayer::OnControlTextCommitted(CHfcControl* control, void* payload) {
    if (!control)
        return;
    const int id = control->GetId();
    // Bar ids are kZoneBarId plus 0 to 3, so the low four bits give the bar number. The class
    // check keeps out another control whose id happens to fall into the same block of sixteen.
    if ((id & ~0xF) == kZoneBarId && dynamic_cast<W62ZoneSlopeBar*>(control)) {
        const int k = id & 0xF;
        const auto* report = static_cast<const ZoneSlopeReport*>(payload);
        // A bar's payload is a report record, not text, so the commit ends in this branch even
        // when nothing can be done with it; the base must not get to read it as characters.
        if (!report || k > 3)
            return;
        // Part 0 the bottom edge, 1 the top; the slopes change nothing.
        if (report->code == 0)
            SetScanZoneValue(GetParamId(32 + 2 * k, 0, 0), report->value);
        else if (report->code == 1)
            SetScanZoneValue(GetParamId(31 + 2 * k, 0, 0), report->value);
        return;
    }
    // The exact class is required because the payload is read as characters from here on.
    if (ZoneRoleOf(id) && typeid(*control) == typeid(CHfcCtrlCharEditText)) {
        const char* text = payload ? static_cast<const char*>(payload) : "";
        long value = LeadingNumber(text);
        ParamInfo info{};
        // "64" is taken as it stands. A text such as "C4" has no leading number, gives 0 and goes
        // to the parameter's converter, as does a number outside 1 to 127. Without a converter the
        // number read stays, and SetScanZoneValue still holds it against the opposite edge.
        if ((value < 1 || value > 127) && GetParamInfo(info, GetSectionKind(), id) &&
            info.converter)
            value = info.converter->FromString(text);
        SetScanZoneValue(id, static_cast<int>(value));
        return;
    }
    CombiMultiLayerBase::OnControlTextCommitted(control, payload);
}

// ---- the combination page ---------------------------------------------------------------

CombiCommonLayer::CombiCommonLayer(W35807::IRemoteSynth* synth) : CombiMultiCommonLayer(synth, 0) {}

// Ids step by 256 from one timbre or arpeggiator to the next: timbre 2 is assigned through 2313 +
// 512 = 2825. The zone table is in role order, top before bottom, so role 33 gives 1035 and role
// 34 gives 1036. An index or role outside the tables gives -1.
int CombiCommonLayer::GetParamId(int role, int, int index) {
    if (role == kAssignRole)
        return index >= 0 && index < kTimbres ? 2313 + 256 * index : -1;
    if (role == kRunRole)
        return index == 0 || index == 1 ? 778 + 256 * index : -1;
    static constexpr int kZones[8] = {779, 780, 1035, 1036, 781, 782, 1037, 1038};
    return role >= kFirstZoneRole && role <= kLastZoneRole ? kZones[role - kFirstZoneRole] : -1;
}

const int* CombiCommonLayer::ArpTabLayouts() const {
    return kCombiTabs;
}

bool CombiCommonLayer::OnCreate() {
    // The bindings of the scan-zone pane refresh as they are made, so the section kind passed to
    // the constructor already has to be in effect. The base's OnCreate comes last because it
    // registers the layer with the synthesizer, when the controls are in place.
    BuildArpAssignPane();
    BuildScanZonePane();
    BuildArpTabs();
    return CombiMultiLayerBase::OnCreate();
}

bool CombiCommonLayer::OnDestroy() {
    const bool result = CombiMultiLayerBase::OnDestroy();
    // Cleared once the base has closed the page, so that no bar pointer outlives it.
    ClearZoneBars();
    return result;
}

void CombiCommonLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    std::vector<PageMenuItem> all;
    AppendCombiPageMenu(GetSynth(), all);
    // The combination list with "Copy Arpeggiator..." after the write item.
    if (all.empty())
        return;
    // Taking front() and begin() + 1 needs at least one entry, which the test above ensures. The
    // list is built apart because items may already hold entries, and the extra item belongs
    // second in this list, not second in the menu.
    items.push_back(all.front());
    items.push_back({1039, 0, "Copy Arpeggiator..."});
    items.insert(items.end(), all.begin() + 1, all.end());
}

// ---- the multi page ---------------------------------------------------------------------

MultiCommonLayer::MultiCommonLayer(W35807::IRemoteSynth* synth)
    : CombiMultiCommonLayer(synth, kSeqKind) {}

// OnDestroy clears m_sinkAdded, so after a regular Close this does nothing.
MultiCommonLayer::~MultiCommonLayer() {
    // A page deleted without Close still leaves no sink on the multi section.
    if (m_sinkAdded && GetSynth())
        if (W35807::ISoundSection* multi = GetSynth()->GetSoundSection(kSeqKind))
            multi->RemoveSink(this);
}

// The layout of the combination page, each id lower by 256: role 33 is 779 here and 1035 there. As
// 779 is role 31 on the combination page, an id has a meaning only together with its page.
int MultiCommonLayer::GetParamId(int role, int, int index) {
    if (role == kAssignRole)
        return index >= 0 && index < kTimbres ? 2057 + 256 * index : -1;
    if (role == kRunRole)
        return index == 0 || index == 1 ? 522 + 256 * index : -1;
    static constexpr int kZones[8] = {523, 524, 779, 780, 525, 526, 781, 782};
    return role >= kFirstZoneRole && role <= kLastZoneRole ? kZones[role - kFirstZoneRole] : -1;
}

const int* MultiCommonLayer::ArpTabLayouts() const {
    return kMultiTabs;
}

bool MultiCommonLayer::OnCreate() {
    BuildArpAssignPane();
    BuildScanZonePane();
    BuildArpTabs();
    // AddSink stands on the left of the || so that it is called in any case; the right side keeps
    // an earlier registration on record when this call answers false.
    if (GetSynth())
        if (W35807::ISoundSection* multi = GetSynth()->GetSoundSection(kSeqKind))
            m_sinkAdded = multi->AddSink(this) || m_sinkAdded;
    // Opens as a plain tab page: no pane follows the current track.
    return EditTabPageLayerBase::OnCreate();
}

bool MultiCommonLayer::OnDestroy() {
    // The sink goes first, so the section sends nothing to a page that is being taken down. It is
    // removed whatever the flag says.
    if (GetSynth())
        if (W35807::ISoundSection* multi = GetSynth()->GetSoundSection(kSeqKind))
            multi->RemoveSink(this);
    m_sinkAdded = false;
    const bool result = EditTabPageLayerBase::OnDestroy();
    ClearZoneBars();
    return result;
}

void MultiCommonLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    AppendMultiPageMenu(items);
}

void MultiCommonLayer::OnConnectionChanged(W35807::IRemoteSynth* synth, bool connected,
                                           bool attempted) {
    // Enable states are updated right here in the notification, ahead of the base's own handling.
    // Like OnCreate and OnDestroy, the four handlers call EditTabPageLayerBase directly and so
    // pass over CombiMultiLayerBase.
    UpdateEnableStates();
    EditTabPageLayerBase::OnConnectionChanged(synth, connected, attempted);
}

void MultiCommonLayer::OnCurrentSoundChanged(W35807::IRemoteSynth* synth, const SoundRef* sound) {
    UpdateEnableStates();
    EditTabPageLayerBase::OnCurrentSoundChanged(synth, sound);
}

void MultiCommonLayer::OnDataChanged(W35807::IRemoteSynth* synth, std::int32_t kind,
                                     const SoundRef* item) {
    UpdateEnableStates();
    EditTabPageLayerBase::OnDataChanged(synth, kind, item);
}

void MultiCommonLayer::OnParamValueChanged(W35807::ISection* section, std::int32_t id) {
    // There is no filter on the id: each reported value change updates the enable states.
    UpdateEnableStates();
    EditTabPageLayerBase::OnParamValueChanged(section, id);
}
