/*
 * Reuses the tab page's Show as the refresh, for start and stop alike.
 */
#include "pages/combimulti/CMultiTrackParamTabPageLayer.h"

void CMultiTrackParamTabPageLayer::HandleSequencerRunning(W35807::IRemoteSynth*, bool) {
    CTabPageLayer::Show(true);
}
