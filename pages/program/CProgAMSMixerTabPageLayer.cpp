/*
 * Keeps the mixer titles in step with the type parameters. Building the page and changing the
 * section refresh all of them through UpdateMixerLabels, while a single type change refreshes only
 * its own mixer; both routes end in SetMixerLabel. The base runs first each time, and after a
 * build it must have succeeded, because the titles are looked up among the controls it makes.
 */
#include "pages/program/CProgAMSMixerTabPageLayer.h"

#include "hfc/CHfcControl.h"

namespace {

constexpr int kTypeIds[4] = {0x1000, 0x2000, 0x1100, 0x2100};

// The mixer titles by type; the gate control type's mixer is titled by what
// it puts out.
constexpr const char* kMixerNames[7] = {"A + B", "Amt A x B", "Offset",     "Smoothing",
                                        "Shape", "Quantize",  "Gate Output"};

} // namespace

CProgAMSMixerTabPageLayer::CProgAMSMixerTabPageLayer(W35807::IRemoteSynth* synth, const char* name)
    : CTabPageLayer(synth, name) {}

CProgAMSMixerTabPageLayer::~CProgAMSMixerTabPageLayer() = default;

const char* CProgAMSMixerTabPageLayer::MixerName(int type) {
    // The type indexes the table directly, so a value such as -1 has to be caught here.
    return type >= 0 && type <= 6 ? kMixerNames[type] : "";
}

bool CProgAMSMixerTabPageLayer::CreateFromLayout(const PageLayoutRecord* record, CHfcWindow* window,
                                                 const char* backgroundName) {
    if (!CTabPageLayer::CreateFromLayout(record, window, backgroundName))
        return false;
    UpdateMixerLabels();
    return true;
}

void CProgAMSMixerTabPageLayer::HandleSectionChanged(W35807::ISection* section) {
    CTabPageLayer::HandleSectionChanged(section);
    UpdateMixerLabels();
}

void CProgAMSMixerTabPageLayer::HandleParamValueChanged(W35807::ISection* section,
                                                        std::int32_t id) {
    CTabPageLayer::HandleParamValueChanged(section, id);
    for (int typeId : kTypeIds)
        if (id == typeId)
            SetMixerLabel(typeId, GetParamValue(GetSectionKind(), typeId));
}

void CProgAMSMixerTabPageLayer::SetMixerLabel(int typeId, int type) {
    // For type parameter 0x1000 the title is control 0x13F00 and the gate title 0x1013F00.
    if (CHfcControl* title = FindControl(typeId + kTitleOffset, 0))
        title->SetData(const_cast<char*>(MixerName(type)), true);
    if (CHfcControl* gate = FindControl(typeId + kGateTitleOffset, 0)) {
        if (type == kGateControl)
            gate->Show(true);
        else
            gate->Hide(true);
    }
}

void CProgAMSMixerTabPageLayer::UpdateMixerLabels() {
    for (int typeId : kTypeIds)
        SetMixerLabel(typeId, GetParamValue(GetSectionKind(), typeId));
}
