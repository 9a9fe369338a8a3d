/*
 * Shows the four mixer types as selectors with pictures and puts the detailed settings on tabs
 * below. The selectors are bound controls, but the pictures are moved by ShowType, which reads the
 * type parameter and sets the picture's value from it. BuildMixerTypePane fills m_pictures in the
 * order of kTypeIds, and ShowType, UpdateEnableStates and OnDestroy rely on that array. Break-key
 * changes are handed to the base's ordering method with the first id of their track.
 */
#include "pages/program/ProgAMSMixKTrkLayer.h"

#include <iterator>

#include "controls/QJControlContainer.h"
#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/ImageCache.h"
#include "pages/program/CProgAMSMixerTabPageLayer.h"

namespace {

// The first of three consecutive break-key ids in each track: 0x1200 to 0x1202 and 0x2200 to
// 0x2202.
constexpr int kBreakKeyTracks[2] = {0x1200, 0x2200};
constexpr int kMenuTail[] = {-1,   1008, 1009, -1,   1010, 1011, -1,  1012,
                             1013, 1014, 1015, 1018, 1019, 1016, 1017};

CHfcBmp* Image(const char* name) {
    ImageCache* cache = GetImageCache();
    return cache ? cache->GetImage(name) : nullptr;
}

// The index (0 to 3) of a mixer type parameter, -1 for any other id.
int TypeIndex(int id) {
    for (int n = 0; n < 4; ++n)
        if (ProgAMSMixKTrkLayer::kTypeIds[n] == id)
            return n;
    return -1;
}

} // namespace

ProgAMSMixKTrkLayer::ProgAMSMixKTrkLayer(W35807::IRemoteSynth* synth) : ProgEditLayer(synth) {}

ProgAMSMixKTrkLayer::~ProgAMSMixKTrkLayer() = default;

// The kept pointers would dangle once the controls are gone. When they are null, ShowType returns
// without touching a picture.
bool ProgAMSMixKTrkLayer::OnDestroy() {
    const bool result = ProgEditLayer::OnDestroy();
    for (CHfcCtrlSwitch*& picture : m_pictures)
        picture = nullptr;
    return result;
}

// The pane comes before UpdateEnableStates, which works on the pictures the pane has stored.
bool ProgAMSMixKTrkLayer::OnCreate() {
    BuildMixerTypePane();
    CreateTabs();
    UpdateEnableStates();
    return ProgEditLayer::OnCreate();
}

void ProgAMSMixKTrkLayer::BuildMixerTypePane() {
    CHfcBmp* head = Image("Container_Horizontal_1");
    CHfcBmp* base = Image("Container_Base");
    const int W = head ? head->Width() : 798;
    const int H = head ? head->Height() : 20;

    auto makePane = [this](CHfcBmp* image, int x, int y, int w, int h) {
        auto* pane = new QJControlContainer();
        pane->owner = this;
        pane->background = image;
        pane->rect.Set(x, y, x + w, y + h);
        pane->visible = true;
        pane->selected = false;
        pane->framed = false;
        AddOwnedChild(pane);
        return pane;
    };
    auto adopt = [this](CHfcControl* control) {
        if (!control)
            return;
        AddControl(control, false);
        control->SetListener(this);
        control->Show(false);
    };

    // With a strip 798 wide the titles cover 9 to 406 and 409 to 807, and g is 199 for both
    // oscillators.
    for (int i = 0; i < 2; ++i) {
        const int w = W / 2 - 2 + i;
        const int g = (w + 1) / 2;
        const int x = 9 + i * (W / 2 + 1);
        QJControlContainer* title = makePane(head, x, 5, w, H);
        QJControlCreater titleCreater(head, title->rect.left, title->rect.top);
        adopt(titleCreater.CreateLabel(5, 5, i == 0 ? "OSC1" : "OSC2", 80, 13, 1, 0, 1, -1));
        for (int j = 0; j < 2; ++j) {
            // Each pane stops one pixel short of the next: 9 to 207 and 208 to 406, then 409 to
            // 607 and 608 to 807. The (i & j) term widens only the last pane, so that it ends
            // level with its title.
            QJControlContainer* pane = makePane(base, x + g * j, 25, g + (i & j) - 1, 101);
            QJControlCreater creater(base, pane->rect.left, pane->rect.top);
            adopt(creater.CreateLabel(10, 4, j == 0 ? "AMS Mixer1" : "AMS Mixer2", 65, 13, 2, 0, 1,
                                      -1));
            // 2 * i + j is the index into kTypeIds, the picture ids and m_pictures alike: OSC2
            // mixer 1 is index 2, type 0x2000.
            QJDropdownList* type = creater.CreateDropdownList(90, 4, 5, kTypeIds[2 * i + j]);
            if (type) {
                adopt(type);
                BindControl(type, GetSectionKind(), type->GetId());
                UpdateBoundControl(type, true);
            }
            // The picture is the page's to set: it is not bound.
            CHfcCtrlSwitch* picture = creater.CreateSwitch(28, 22, kPictureImage, kPictureFrames,
                                                           kPictureId + 2 * i + j, 0);
            if (picture) {
                AddControl(picture, false);
                picture->Show(false);
                m_pictures[2 * i + j] = picture;
            }
        }
    }
}

void ProgAMSMixKTrkLayer::CreateTabs() {
    // Without the tab bar there is nothing to hang the pages on; the pane above still works.
    if (!CreateTabBar("Tab_Low_Prog_AMS", 130, 76))
        return;
    // The two mixer pages need the class that titles mixers by type; the keyboard tracks do with a
    // plain page.
    AddLayoutTabPage(kTabKeys[0], new CProgAMSMixerTabPageLayer(GetSynth(), ""));
    AddLayoutTabPage(kTabKeys[1], new CProgAMSMixerTabPageLayer(GetSynth(), ""));
    AddLayoutTabPage(kTabKeys[2], new CTabPageLayer(GetSynth(), ""));
}

void ProgAMSMixKTrkLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    AppendProgramMenu(items, kMenuTail, static_cast<int>(std::size(kMenuTail)));
}

// The type value is used directly as the picture's value. An unknown id, a picture that was not
// made or a negative type leaves everything as it is.
void ProgAMSMixKTrkLayer::ShowType(int typeId) {
    const int n = TypeIndex(typeId);
    CHfcCtrlSwitch* picture = n < 0 ? nullptr : m_pictures[n];
    const int type = GetParamValue(GetSectionKind(), typeId);
    if (!picture || type < 0)
        return;
    picture->SetValue(type, true);
}

void ProgAMSMixKTrkLayer::UpdateEnableStates() {
    const bool doubleMode = GetOscillatorMode() == kModeDouble;
    // Indices 2 and 3 are the second oscillator's mixers.
    for (CHfcCtrlSwitch* picture : {m_pictures[2], m_pictures[3]}) {
        if (picture) {
            if (doubleMode)
                picture->Enable(true);
            else
                picture->Disable(true);
        }
    }
    for (int typeId : kTypeIds)
        ShowType(typeId);
}

// ShowType reads the parameter back instead of using value, so the base has to handle the edit
// first.
void ProgAMSMixKTrkLayer::OnControlValueChanged(CHfcControl* control, int value) {
    ProgEditLayer::OnControlValueChanged(control, value);
    if (control && TypeIndex(control->GetId()) >= 0)
        ShowType(control->GetId());
}

// The picture is set before the base runs. Anything added to this path must keep to the stored
// pointers, as ShowType does.
void ProgAMSMixKTrkLayer::OnParamValueChanged(W35807::ISection* section, std::int32_t id) {
    if (TypeIndex(id) >= 0)
        ShowType(id);
    ProgEditLayer::OnParamValueChanged(section, id);
    for (int low : kBreakKeyTracks)
        if (id >= low && id <= low + 2)
            OrderBreakKeys(id, GetParamValue(GetSectionKind(), id));
}

// Finds the track an id belongs to: 0x2201 goes on with low 0x2200. An id outside both tracks is
// ignored.
void ProgAMSMixKTrkLayer::OrderBreakKeys(int id, int value) {
    for (int low : kBreakKeyTracks)
        if (id >= low && id <= low + 2)
            OrderBreakKeyTrack(low, id, value);
}
