#include "pages/global/GlobalPageLayerBase.h"

#include "base/HfcMessageBox.h"
#include "controls/QJControlCreater.h"
#include "hfc/CHfcControl.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcWindow.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace {

constexpr MessageBoxKind kOkCancel = 1;
constexpr MessageBoxIcon kQuestion = 2;
constexpr int kAnswerOk = 1;

} // namespace

bool GlobalPageLayerBase::CreateGlobalDumpSwitch() {
    QJControlCreater creater(GetBackgroundImage(), 0, 0);
    // One frame: the button has no on state, only its press and release.
    CHfcControl* button =
        creater.CreateSwitch(kDumpSwitchX, kDumpSwitchY, "Switch_GlobalDump", 1, dumpSwitchId, 0);
    if (button) {
        AddControl(button, false);
        button->SetListener(this);
        button->Show(false);
    }
    return true;
}

void GlobalPageLayerBase::OnControlValueChanged(CHfcControl* control, int value) {
    if (!hasDumpSwitch || !control || control->GetId() != dumpSwitchId) {
        QJSynthLayer::OnControlValueChanged(control, value);
        return;
    }
    if (value >= 0)
        return; // the release notice
    CHfcWindow* window = GetWindow();
    const int answer = HfcMessageBoxOwned(
        "Dump Global Setting", "", window ? window->GetHwnd() : nullptr, kOkCancel, kQuestion);
    if (answer == kAnswerOk) {
        // Whether the block went out is not reported: the link shows its own
        // errors.
        if (W35807::IRemoteSynth* synth = GetSynth())
            synth->ExecuteCommand(kDumpCommand, 0, 0, 0, 0, nullptr);
    }
    QJSynthLayer::OnControlValueChanged(control, value);
}
