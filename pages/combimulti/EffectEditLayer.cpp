/*
 * Generates an edit page from the parameter table of one effect section and builds it anew when
 * asked. Notifications do no layout themselves: they set the rebuild flag and mark the page dirty,
 * and the next Paint runs Rebuild unless a child control is in use. Rebuild clears the page, reads
 * the table and binds the value controls to their parameter ids. The page also remembers the
 * section it registered with, so that OnDestroy or the destructor can take it off the sinks again.
 */
#include "pages/combimulti/EffectEditLayer.h"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "controls/CQWCtrlHorizontalValueBar.h"
#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "controls/QJSoundSelector.h"
#include "controls/QJStaticBmp.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControl.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/ImageCache.h"
#include "model/CFXSectionImpl.h"
#include "model/ISection.h"
#include "model/ParamInfo.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace {

// Per section kind: the type parameter of insert effect 1 and of master
// effect 1; the other slots follow on.
struct TypeIds {
    int kind;
    int ifx1;
    int mfx1;
};
constexpr TypeIds kTypeIds[] = {{0, 6400, 7936}, {2, 2560, 4096}, {4, 6144, 7680}};

constexpr int kFirstColumnX = 15;
constexpr int kCaptionWidth = 83;
constexpr int kSwitchCaptionWidth = 120;
constexpr int kSwitchCaptionOffset = 18;
constexpr int kTextHeight = 13;
constexpr int kElementX = 83;              // value elements stand right of their caption
constexpr const char* kColumnBreak = "\n"; // a text row that starts the next column

enum LabelStyle { kStyleCaption = 0, kStyleTitle = 1, kStyleHeading = 2 };

// The frame image of a style; null for a style without one. Geometry per
// style: x - 5; y0 plus a top offset (some styles shifted down by two away
// from row 1 of a column); width 196 x columns less 0, 1 or 3; height 20 x
// rows less 1 or 3 (less the shift where it applies).
struct FrameStyle {
    const char* image;
    int widthLess;
    int heightLess;
    int top;      // added to y0
    bool shifted; // takes the shift
};
// The index is the style number that a frame entry carries in its flags, so the order of these
// entries matters.
constexpr FrameStyle kFrameStyles[] = {
    {"Container_Horizontal_Sub1", 3, 1, 0, false}, // style 0
    {"Container_Horizontal_Sub1", 1, 1, 0, false}, // style 1
    {"Container_SubTab_Base", 3, 1, 1, true},      // style 2
    {"Container_SubTab_Base", 1, 1, 1, true},      // style 3
    {"Container_SubTab_Base", 3, 1, 1, false},     // style 4
    {"Container_SubTab_Base", 1, 1, 1, false},     // style 5
    {"Container_SubTab_Base", 0, 1, 1, false},     // style 6
    {"Container_SubTab_Base", 3, 3, 1, false},     // style 7
    {"Container_SubTab_Base", 0, 3, 1, false},     // style 8
};

// A label "Time" with the unit "ms" becomes "Time [ms]". A null label counts as empty, and a
// missing unit adds no brackets.
std::string CaptionText(const ParamInfo& info) {
    std::string text = info.label ? info.label : "";
    if (info.unit && *info.unit) {
        text += " [";
        text += info.unit;
        text += "]";
    }
    return text;
}

} // namespace

EffectEditLayer::EffectEditLayer(W35807::IRemoteSynth* synth, int sectionKind, int effectIndex)
    : EditTabPageLayerBase(synth, ""), m_effectIndex(effectIndex) {
    SetSectionKind(sectionKind);
}

EffectEditLayer::~EffectEditLayer() {
    // A page deleted without Close must not stay on the section's sinks.
    if (m_sinkSection)
        m_sinkSection->RemoveSink(this);
    m_sinkSection = nullptr;
}

// For kind 2, slot 3 gives 2560 + 3 = 2563 and slot 6 gives 4096 + (6 - 5) = 4097.
int EffectEditLayer::EffectTypeParamId(int sectionKind, int slot) {
    for (const TypeIds& ids : kTypeIds) {
        if (ids.kind != sectionKind)
            continue;
        if (slot >= 0 && slot <= 4)
            return ids.ifx1 + slot;
        if (slot == 5 || slot == 6)
            return ids.mfx1 + (slot - 5);
        return -1;
    }
    return -1;
}

bool EffectEditLayer::BuildEffectPage() {
    PageFrame frame;
    frame.background = GetImageCache()->GetImage(kDefaultBackground);
    const bool created = Create(frame, GetWindow());
    {
        // The flag starts out true and is cleared here, so a fresh page stays without rows until
        // something marks it for a rebuild.
        CHfcScopedLock lock(&m_pageLock);
        m_rebuild = false;
    }
    if (W35807::ISection* section = GetEffectSection()) {
        section->AddSink(this);
        m_sinkSection = section;
    }
    return created;
}

// The flag asks for the rebuild and the dirty mark for the paint that carries it out, so the two
// are set together.
void EffectEditLayer::SetRebuild() {
    CHfcScopedLock lock(&m_pageLock);
    m_rebuild = true;
    SetDirty(true);
}

void EffectEditLayer::MarkEffectTypeChanged(int /*type*/) {
    SetRebuild();
}

bool EffectEditLayer::IsRebuildPending() {
    CHfcScopedLock lock(&m_pageLock);
    return m_rebuild;
}

W35807::ISection* EffectEditLayer::GetEffectSection() {
    W35807::IRemoteSynth* synth = GetSynth();
    if (!synth)
        return nullptr;
    W35807::ISoundSection* sound = synth->GetSoundSection(GetSectionKind());
    if (!sound)
        return nullptr;
    switch (m_effectIndex) {
    case 0:
        return sound->GetIFX1();
    case 1:
        return sound->GetIFX2();
    case 2:
        return sound->GetIFX3();
    case 3:
        return sound->GetIFX4();
    case 4:
        return sound->GetIFX5();
    case 5:
        return sound->GetMFX1();
    case 6:
        return sound->GetMFX2();
    default:
        return nullptr;
    }
}

bool EffectEditLayer::OnDestroy() {
    // The section found now may differ from the one registered with, so the page leaves both.
    // Clearing the pointer keeps the destructor from removing the sink a second time.
    W35807::ISection* section = GetEffectSection();
    if (section)
        section->RemoveSink(this);
    if (m_sinkSection && m_sinkSection != section)
        m_sinkSection->RemoveSink(this);
    m_sinkSection = nullptr;
    return EditTabPageLayerBase::OnDestroy();
}

void EffectEditLayer::OnBrowseStateChanged(W35807::IRemoteSynth* synth, bool browsing) {
    if (!browsing && synth)
        SetRebuild();
}

void EffectEditLayer::HandleSectionChanged(W35807::ISection* section) {
    if (section)
        SetRebuild();
}

bool EffectEditLayer::ControlBusy() {
    for (int i = 0; i < GetChildCount(); ++i) {
        CHfcControl* child = GetChild(i);
        if (!child)
            continue;
        if (child->HoldsCapture())
            return true;
        if (auto* dropdown = dynamic_cast<QJDropdownList*>(child);
            dropdown && dropdown->IsPopupOpen())
            return true;
    }
    return false;
}

void EffectEditLayer::Paint() {
    CHfcScopedLock lock(&m_pageLock);
    if (m_rebuild) {
        if (ControlBusy())
            SetDirty(true); // try again at a later tick; the flag stays set
        else
            Rebuild();
    }
    EditTabPageLayerBase::Paint();
}

// Indexes 1 to 4 and 6 have a neighbour before them in their own group, while 0 and 5 start a
// group and so have room. For kind 0, index 3 reads parameter 6400 + 2 = 6402 and index 6 reads
// 7936. A size class above 1 means the neighbour takes up this slot too.
bool EffectEditLayer::SlotHasRoom() {
    if ((m_effectIndex < 1 || m_effectIndex > 4) && m_effectIndex != 6)
        return true;
    const int typeId = EffectTypeParamId(GetSectionKind(), m_effectIndex - 1);
    // A value that cannot be read (-1) is no double-size effect.
    const int type = typeId == -1 ? -1 : GetParamValue(GetSectionKind(), typeId);
    return GetEffectSizeClass(type) <= 1;
}

void EffectEditLayer::AddShown(CHfcControl* control) {
    AddControl(control, false);
    control->Show(true);
}

void EffectEditLayer::AddBound(CHfcControl* control, int paramId) {
    AddShown(control);
    control->SetListener(this);
    BindControl(control, GetSectionKind(), paramId);
    UpdateBoundControl(control, true);
}

void EffectEditLayer::Rebuild() {
    // Bindings go first, so that none is left pointing at a control the next call removes.
    UnbindAllControls();
    RemoveAllControls(true);
    W35807::ISection* section = GetEffectSection();
    // Cleared before the null check: without a section the page stays empty and waits for the next
    // mark instead of trying again at each paint.
    m_rebuild = false;
    ++m_rebuilds;
    if (!section)
        return;
    // Without room the count becomes 0: the page shows no rows but still registers with the
    // section at the end.
    const bool buildRows = SlotHasRoom();

    ParamInfo first{};
    const bool framed = section->GetParamInfoByIndex(0, first) && first.type == kParamFrame;
    // When the table opens with a frame, the labels take the frame's image as their background
    // instead of the page's.
    CHfcBmp* labelBackground =
        framed ? GetImageCache()->GetImage("Container_Horizontal_Sub1") : GetBackgroundImage();
    QJControlCreater creater(labelBackground, 0, 0);

    const int count = buildRows ? section->GetParamCount() : 0;
    int x = kFirstColumnX;
    int row = 0;
    for (int i = 0; i < count; ++i) {
        ParamInfo info{};
        if (!section->GetParamInfoByIndex(i, info))
            continue; // a row that cannot be read is left out
        const int paramId = section->GetParamId(i);
        // Row 2 gives y0 = 20 * 2 + 4 = 44 and puts the text at 48.
        const int y0 = kRowHeight * row + 4;
        const int y = y0 + 4;
        const char* label = info.label ? info.label : "";

        // A switch has its box at x, so its caption starts 18 further right and gets the wider
        // 120. Other captions start at x and end where the value element begins.
        if (info.type != kParamNone && info.type != kParamCaption) {
            const bool switchRow = info.type == kParamSwitch;
            const std::string caption = CaptionText(info);
            if (CHfcControl* c = creater.CreateLabel(
                    switchRow ? x + kSwitchCaptionOffset : x, y, caption.c_str(),
                    switchRow ? kSwitchCaptionWidth : kCaptionWidth, kTextHeight, kStyleCaption, 0,
                    1, -1))
                AddShown(c);
        }

        CHfcControl* element = nullptr;
        switch (info.type) {
        // A label with text becomes a title, an empty one leaves a blank row, and a lone newline
        // draws nothing but starts the next column further down.
        case kParamNone:
            if (*label && std::strcmp(label, kColumnBreak) != 0)
                element = creater.CreateLabel(x, y, label, 188, kTextHeight, kStyleTitle, 0, 1, -1);
            break;
        case kParamCaption:
            element = creater.CreateLabel(x, y, label, 188, kTextHeight, kStyleHeading, 0, 1, -1);
            break;
        case kParamTitle:
            element = creater.CreateLabel(x, y, label, 376, kTextHeight, kStyleTitle, 0, 1, -1);
            break;
        // In a frame entry, minimum counts columns, maximum counts rows and flags picks the style.
        // Style 2 over 2 columns and 3 rows, met at row 0, is 196 * 2 - 3 = 389 wide and 20 * 3 -
        // 1 - 2 = 57 high, with its top at 4 + 1 + 2 = 7.
        case kParamFrame: {
            const auto style = static_cast<std::size_t>(info.flags);
            if (style < std::size(kFrameStyles)) {
                const FrameStyle& f = kFrameStyles[style];
                const int shift = f.shifted && row != 1 ? 2 : 0;
                const int w = kColumnWidth * info.minimum - f.widthLess;
                const int h = kRowHeight * info.maximum - f.heightLess - shift;
                // A frame of no size would take the image's own size: none.
                if (w > 0 && h > 0)
                    element = creater.CreateStaticBmp(x - 5, y0 + f.top + shift, w, h, f.image, -1);
            }
            break;
        }
        case kParamNumber:
            element = creater.CreateValueBar96(x + kElementX, y, info.minimum, info.maximum,
                                               info.currentDefault, paramId, false);
            break;
        case kParamSelector:
            element = creater.CreateDropdownList(x + kElementX, y, 4, paramId);
            break;
        case kParamPopup:
            element = creater.CreateSoundSelector(x + kElementX, y, 13, 3, paramId, 0);
            break;
        case kParamSwitch:
            element = creater.CreateCheckBoxForParam(x, y, paramId, 0);
            break;
        case kParamPiecewise:
            element =
                creater.CreateHorizontalValueBar(x + kElementX, y, 88, info.minimum, info.maximum,
                                                 info.currentDefault, paramId, false);
            break;
        case kParamNumber2:
            element =
                creater.CreateEditTextBySize(x + kElementX, y, 40, kTextHeight, paramId, false);
            break;
        default:
            break;
        }
        if (element) {
            if (!element->IsCreated()) {
                delete element; // a missing skin or font: the row goes without it
            } else if (info.type > kParamFrame) {
                // Relies on the order of the parameter types: those after kParamFrame are bound to
                // their parameter, the others are just shown.
                AddBound(element, paramId);
            } else {
                AddShown(element);
            }
        }

        // A frame takes up no row, so the entries after it start at the frame's own row. A column
        // break sets the row back to 0 after this step; the first break moves x from 15 to 211.
        if (info.type != kParamFrame)
            ++row;
        if (info.type == kParamNone && std::strcmp(label, kColumnBreak) == 0) {
            x += kColumnWidth;
            row = 0;
        }
    }
    // Heard even when no control is bound (refused when registered already).
    section->AddSink(this);
    m_sinkSection = section;
}
