// The static records of the layout-built pages: one PageLayoutRecord per page
// (kind "Layer"), pointing to its ControlDescriptions, one per control. Plain
// data, read-only; text pointers point to constant strings.
#pragma once

#include <cstdint>

// The control kinds of descriptions, by the code their kind name maps to
// (ControlDescription::GetTypeCode); -1 for a name not in the table.
enum ControlDescriptionType : int {
    kDescUnknown = -1,
    kDescText = 0,
    kDescCheckBox = 11,
    kDescEditText = 12,
    kDescPopupMenu = 13,
    kDescValueBar = 14,
    kDescValueBar2 = 15, // the value bar with its random mark
    kDescKnob = 16,
    kDescKnob2 = 17, // the knob with its minimum image
    kDescPush = 18,
    kDescKeyTrk = 19,
    kDescVeloZone = 20,
    kDescVeloZoneDrum = 21,
    kDescBmp = 22,
    kDescSndSel = 23,
    kDescSndSelLL = 25,
    kDescSndSelLLNum = 26,
    kDescDrmSndSel = 27,
    kDescDrmPatSel = 28,
    kDescDrmPatSelL = 29,
    kDescDrmKitSndSel = 30,
    kDescAudRiffSel = 32,
    kDescExCtrlSel = 33,
    kDescParamSel = 34,
    kDescParamSelSS = 35,
    kDescParamSelS = 36,
    kDescParamSelM = 37,
    kDescParamSelML = 38,
    kDescParamSelL = 39,
    kDescParamSelLL = 40,
    kDescParamSelLLL = 41,
    kDescParamSelNL = 42,
    kDescParamSelAMS = 43,
    kDescProgSelect = 44,
    kDescProgSelectS = 45,
    kDescProgSelectL = 46,
    kDescProgSelectSSS = 47,
    kDescArpPtSw = 48,
    kDescArpAssign = 49,
    kDescCatImage = 50,
};

// The class codes of descriptions. Only the layout builder reads them: a
// "bmp" of class 1031 or 1032 is the container image, and so the background,
// of itself and of the descriptions after it; 1033 to 1040 change binding.
enum ControlClassCode : std::int32_t {
    kClassTitle = 1024,
    kClassLabel = 1025, // label, plain image or graph
    kClassSelector = 1026,
    kClassSwitch = 1027,
    kClassValueBar = 1028,
    kClassEditText = 1029,
    kClassKnob = 1030,
    kClassContainer = 1031,
    kClassContainerImage = 1032,
    kClassNoListener = 1033,
    kClassOtherSection2 = 1034,
    kClassOtherSection3 = 1040,
};

struct ControlDescription {
    const char* kind;       // the control kind name ("text", "bmp", "knob", ...)
    const char* caption;    // the label of "text" items; empty or null otherwise
    const char* name;       // the font of "text" items, the image of "bmp" and "push"
    std::int32_t code;      // the class code (1024 to 1032)
    std::int32_t parameter; // the bound parameter id; -1 for none
    std::int32_t x, y;
    std::int32_t w, h;               // 0: the image's size; for "keytrk" w is the graph variant
    std::int32_t itemCount;          // 0
    const ControlDescription* items; // null

    // The code of the kind name (names compared exactly); -1 when the name
    // is not a kind. Thread-safe: the name table is built once.
    int GetTypeCode() const;
};

struct PageLayoutRecord {
    const char* kind;       // "Layer"
    const char* caption;    // empty
    const char* name;       // empty
    std::int32_t key;       // the layout key
    std::int32_t parameter; // -1
    std::int32_t x, y;      // 0, 0
    std::int32_t w, h;      // the page size
    std::int32_t itemCount;
    const ControlDescription* items;
};

static_assert(sizeof(void*) != 8 || sizeof(ControlDescription) == 64, "64-byte records");
static_assert(sizeof(void*) != 8 || sizeof(PageLayoutRecord) == 64, "64-byte records");
