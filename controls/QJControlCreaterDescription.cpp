// One control from one layout description, through the create operations.
#include "controls/CQWCtrlArpAssign.h"
#include "controls/CQWCtrlArpPat.h"
#include "controls/CQWCtrlCatImage.h"
#include "controls/CQWCtrlHorizontalValueBar.h"
#include "controls/CQWCtrlKeyTrkGraph.h"
#include "controls/CQWCtrlVeloZoneGraph.h"
#include "controls/ControlFactoryTables.h"
#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "controls/QJKnob.h"
#include "controls/QJSoundSelector.h"
#include "controls/QJStaticBmp.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcCtrlSwitch.h"

namespace {

// The selectors of layouts: their kind (the browser they open) and style.
struct SelectorLook {
    // Compared with the type code of a description; each code stands in the table once, so the
    // order of the rows does not matter.
    int type;
    int kind;
    // Row key for FindSoundSelectorStyle, which gives the skin, margin and strip prefix.
    int style;
};

constexpr SelectorLook kSelectors[] = {
    {kDescSndSel, 4, 4},         {kDescSndSelLL, 4, 10},     {kDescSndSelLLNum, 4, 9},
    {kDescDrmSndSel, 9, 10},     {kDescDrmPatSel, 10, 4},    {kDescDrmPatSelL, 10, 11},
    {kDescDrmKitSndSel, 11, 11}, {kDescParamSel, 13, 3},     {kDescParamSelSS, 13, 0},
    {kDescParamSelS, 13, 1},     {kDescParamSelM, 13, 6},    {kDescParamSelML, 13, 7},
    {kDescParamSelL, 13, 8},     {kDescParamSelLL, 13, 11},  {kDescParamSelLLL, 13, 12},
    {kDescParamSelAMS, 14, 3},   {kDescProgSelect, 5, 8},    {kDescProgSelectS, 4, 5},
    {kDescProgSelectL, 5, 11},   {kDescProgSelectSSS, 6, 5},
};

// Linear search by type code. Null is an ordinary answer: it tells CreateFromDescription that the
// code belongs to no selector.
const SelectorLook* FindSelector(int type) {
    for (const SelectorLook& look : kSelectors)
        if (look.type == type)
            return &look;
    return nullptr;
}

} // namespace

// Turns the type code into one create call, with the description's parameter as the control's id.
// The name field changes meaning with the kind: it picks the label style for a text and the image
// for a bitmap. Callers must expect null, from an unknown kind as well as from a text whose font
// is not found.
CHfcControl* QJControlCreater::CreateFromDescription(const ControlDescription& d) {
    const int id = d.parameter;
    const int type = d.GetTypeCode();
    switch (type) {
    case kDescText:
        return CreateLabel(d.x, d.y, d.caption, d.w, d.h, LabelStyleForFont(d.name), 0, 1, id);
    case kDescCheckBox:
        return CreateCheckBox(d.x, d.y, id, 0);
    case kDescEditText:
        return CreateEditTextBySize(d.x, d.y, d.w, d.h, id, false);
    case kDescPopupMenu: {
        // A negative class means that no dropdown skin goes with this width, so no box is made at
        // all.
        const int cls = ControlFactory::DropdownClassForWidth(d.w);
        return cls < 0 ? nullptr : CreateDropdownList(d.x, d.y, cls, id);
    }
    case kDescValueBar:
    case kDescValueBar2:
        // The width goes in as a width class, not as pixels to stretch to; the second bar kind
        // differs only in its random mark.
        return CreateHorizontalValueBar(d.x, d.y, d.w, 0, 100, 0, id, type == kDescValueBar2);
    case kDescKnob:
    case kDescKnob2:
        // Three characters are enough for the largest value of the range, 100.
        return CreateKnob(d.x, d.y, 0, 100, 0, 0, 3, id, type == kDescKnob2);
    case kDescPush:
        return CreateSwitch(d.x, d.y, d.name, 2, id, 0);
    case kDescKeyTrk:
        // The width field carries the graph's variant.
        return CreateKeyTrackGraph(d.x, d.y, d.w, id);
    case kDescVeloZone:
        return CreateVelocityZoneGraph(d.x, d.y, id, true);
    case kDescVeloZoneDrum:
        return CreateVelocityZoneGraph(d.x, d.y, id, false);
    case kDescBmp:
        return CreateStaticBmp(d.x, d.y, d.w, d.h, d.name, id);
    case kDescArpPtSw:
        return CreateArpPattern(d.x, d.y, id);
    case kDescArpAssign:
        return CreateArpAssign(d.x, d.y, id);
    case kDescCatImage:
        return CreateCategoryImage(d.x, d.y, id);
    default:
        break;
    }
    // Selectors are looked up only after the switch has found no case. For example,
    // kDescDrmKitSndSel gives kind 11 with style 11, and kDescProgSelectS gives kind 4 with style
    // 5.
    if (const SelectorLook* look = FindSelector(type))
        return CreateSoundSelector(d.x, d.y, look->kind, look->style, id, 0);
    // Unknown kinds, and the kinds that make no control.
    return nullptr;
}
