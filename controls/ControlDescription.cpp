/*
 * Turns the kind string of a control description into its numeric type code. TypeCodes holds the
 * string table, and GetTypeCode only reads it. A null kind and an unlisted one both give
 * kDescUnknown, so a caller cannot tell the two apart by the code alone.
 */
#include <map>
#include <string>

#include "controls/PageLayoutRecord.h"

namespace {

const std::map<std::string, int>& TypeCodes() {
    // Built on first use and kept for the life of the process.
    static const std::map<std::string, int> codes = {
        {"text", kDescText},
        {"checkbox", kDescCheckBox},
        {"edittext", kDescEditText},
        {"popupmenu", kDescPopupMenu},
        {"valuebar", kDescValueBar},
        {"valuebar2", kDescValueBar2},
        {"knob", kDescKnob},
        {"knob2", kDescKnob2},
        {"push", kDescPush},
        {"keytrk", kDescKeyTrk},
        {"velozone", kDescVeloZone},
        {"velozonedr", kDescVeloZoneDrum},
        {"bmp", kDescBmp},
        {"sndsel", kDescSndSel},
        {"sndselLL", kDescSndSelLL},
        {"sndselLLNUM", kDescSndSelLLNum},
        {"drmsndsel", kDescDrmSndSel},
        {"drmpatsel", kDescDrmPatSel},
        {"drmpatselL", kDescDrmPatSelL},
        {"drmkitsndsel", kDescDrmKitSndSel},
        {"audriffsel", kDescAudRiffSel},
        {"exctrlsel", kDescExCtrlSel},
        {"paramsel", kDescParamSel},
        {"paramselSS", kDescParamSelSS},
        {"paramselS", kDescParamSelS},
        {"paramselM", kDescParamSelM},
        {"paramselML", kDescParamSelML},
        {"paramselL", kDescParamSelL},
        {"paramselLL", kDescParamSelLL},
        {"paramselLLL", kDescParamSelLLL},
        {"paramselNL", kDescParamSelNL},
        {"paramselAMS", kDescParamSelAMS},
        {"progselect", kDescProgSelect},
        {"progselectS", kDescProgSelectS},
        {"progselectL", kDescProgSelectL},
        {"progselectS_SS", kDescProgSelectSSS},
        {"arpptsw", kDescArpPtSw},
        {"arpassign", kDescArpAssign},
        {"catimage", kDescCatImage},
    };
    return codes;
}

} // namespace

int ControlDescription::GetTypeCode() const {
    // This test has to come before the lookup: find builds a std::string from kind, and building
    // one from a null pointer is undefined.
    if (!kind)
        return kDescUnknown;
    const auto& codes = TypeCodes();
    // Keys match as a whole and by case, so paramselS and paramselSS are separate entries and
    // sndselll would not find sndselLL.
    const auto it = codes.find(kind);
    return it == codes.end() ? kDescUnknown : it->second;
}
