// The base of the Global pages: an edit page that may carry the global dump
// button. A press on the button asks "Dump Global Setting" and on OK sends
// the instrument the whole global data block; every other control goes to
// the page framework's handler (bound controls set their parameter).
//
// Threads: everything runs on the UI thread under the UI lock; the question
// is modal and the dump runs on the same thread.
#pragma once

#include <cstdint>

#include "pageframework/EditTabPageLayerBase.h"

class GlobalPageLayerBase : public EditTabPageLayerBase {
public:
    static constexpr int kDumpSwitchX = 698;
    static constexpr int kDumpSwitchY = 6;
    static constexpr int kDumpCommand = 30; // transmit the global data block
    static constexpr int kGlobalKind = 6;

    GlobalPageLayerBase(W35807::IRemoteSynth* synth, const char* name)
        : EditTabPageLayerBase(synth, name) {}

    // Makes the dump button (id dumpSwitchId, page position (698, 6)), not
    // bound to any parameter. Called by a page's Open after its panes when
    // hasDumpSwitch is set; always true.
    bool CreateGlobalDumpSwitch();

    // The dump button's press notice (value below zero) asks and dumps on
    // OK; its release notice is swallowed. Anything else goes to the
    // framework.
    void OnControlValueChanged(CHfcControl* control, int value) override;

    bool HasDumpSwitch() const { return hasDumpSwitch; }
    std::int32_t GetDumpSwitchId() const { return dumpSwitchId; }

protected:
    // Set by each page's constructor and never changed afterwards.
    bool hasDumpSwitch = false;
    std::int32_t dumpSwitchId = -1;
};
