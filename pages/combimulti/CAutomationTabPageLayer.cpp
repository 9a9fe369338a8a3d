/*
 * Splits edits by the bound parameter: a knob's value goes straight to its section with the
 * automation origin, everything else to the plain tab page.
 */
#include "pages/combimulti/CAutomationTabPageLayer.h"

#include "model/ISection.h"
#include "model/ParamInfo.h"

void CAutomationTabPageLayer::OnControlValueChanged(CHfcControl* control, int value) {
    const ParamBinding binding = FindBindingOfControl(control);
    if (!binding.section || binding.paramId == -1)
        return;
    if (!IsKnob(binding.paramId)) {
        CTabPageLayer::OnControlValueChanged(control, value);
        return;
    }
    // Only knobs are bound to these ids: their value is written as it comes.
    binding.section->SetValueEx(binding.paramId, value, kWriteAll, kOriginAutomation);
}

void CAutomationTabPageLayer::OnControlTextCommitted(CHfcControl* control, void* payload) {
    const ParamBinding binding = FindBindingOfControl(control);
    // Unlike a value report, a commit from a control without a section is handed to the base
    // instead of being dropped.
    if (!binding.section || !IsKnob(binding.paramId)) {
        CTabPageLayer::OnControlTextCommitted(control, payload);
        return;
    }
    ParamInfo info{};
    if (!binding.section->GetParamInfo(binding.paramId, info))
        return;
    // A null payload counts as empty text.
    const char* text = payload ? static_cast<const char*>(payload) : "";
    if (info.type == kParamText) {
        binding.section->SetValueText(binding.paramId, text);
        return;
    }
    int value = 0;
    // Text that yields no value writes nothing, so the model keeps its old one.
    if (TypedTextValue(info, text, value))
        binding.section->SetValueEx(binding.paramId, value, kWriteAll, kOriginAutomation);
}
