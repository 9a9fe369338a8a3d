/*
 * Adds the red skin, the restoring Cancel and the deferred list rebuild to the browser frame.
 */
#include "browsers/RedBrowserBase.h"

#include "model/remoteapi/IRemoteSynth.h"

namespace {
constexpr ListBrowserSkin kRedSkin{1, 1, "Switch_Red_OK", "Switch_Red_Cancel"};
} // namespace

RedBrowserBase::RedBrowserBase(W35807::IRemoteSynth* synth, int sectionKind, int paramId,
                               const char* title, bool filter1, bool filter2)
    : ListBrowserFrame(synth, sectionKind, paramId, title, filter1, filter2, kRedSkin) {}

// OnCancelled runs after the restore and before closing, and is skipped when no browse was
// running.
void RedBrowserBase::OnCancel() {
    if (W35807::IRemoteSynth* synth = GetSynth(); synth && synth->IsBrowsing()) {
        synth->EndBrowse(false);
        OnCancelled();
    }
    EndModal();
}

void RedBrowserBase::Idle(int elapsedMs) {
    // Taking the request clears it, so several filter changes between two idle steps cost one
    // rebuild.
    if (TakeRefillRequest())
        RefillKeepingSelection();
    ListBrowserFrame::Idle(elapsedMs);
}
