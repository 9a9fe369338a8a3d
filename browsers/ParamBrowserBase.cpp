/*
 * Fills a list with the value texts of one parameter and undoes a running preview on Cancel. The
 * modulation source variant replaces the fill to disable the sources its parameter cannot take.
 */
#include "browsers/ParamBrowserBase.h"

#include "controls/CZOVCtrlList.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pageframework/AMSSourceMask.h"

namespace {
constexpr ListBrowserSkin kParamSkin{2, 2, "Switch_Param_OK", "Switch_Param_Cancel"};
// The program edit section, whose modulation sources have availability masks.
constexpr int kAMSMaskKind = 3;
} // namespace

ParamBrowserBase::ParamBrowserBase(W35807::IRemoteSynth* synth, int sectionKind, int paramId,
                                   const char* title, bool filter)
    : ListBrowserFrame(synth, sectionKind, paramId, title, filter, false, kParamSkin) {}

void ParamBrowserBase::FillList() {
    FillWithValueTexts(false);
}

// The preview is undone before the page closes. When no browse is running, nothing is restored and
// a value already written stays.
void ParamBrowserBase::OnCancel() {
    if (W35807::IRemoteSynth* synth = GetSynth(); synth && synth->IsBrowsing())
        synth->EndBrowse(false);
    EndModal();
}

void ParamBrowserForAMSSource::FillList() {
    if (!GetList())
        return;
    GetList()->RemoveAllItems();
    ParamInfo info{};
    if (!GetParamInfo(info, GetSectionKind(), GetParamId()))
        return;
    const AMSSourceMaskEntry* mask = FindAMSSourceMask(kAMSMaskKind, GetParamId());
    for (int v = info.minimum; v <= info.maximum; ++v) {
        // Without a mask all values are available. With one, a value outside the table is
        // disabled, which also keeps the index within flags.
        const bool available = !mask || (v >= 0 && v < kAMSSourceCount && mask->flags[v] == 1);
        AddEntry(ValueText(info, v), v, available);
    }
    ResetScrollRange();
}
