// The big sound browser's state that outlives its page: the filters, the
// selected sound and the open pages (views). The root screen creates it once
// with its browser button and keeps it registered with the synthesizer for
// the screen's life; it works off the queued notifications on the idle step.
//
// Threads: the notifications only append to the handler's queue; everything
// else runs on the UI thread or the idle step, under the UI lock.
#pragma once

#include <vector>

#include "model/SoundRef.h"
#include "pageframework/QJRemoteSynthEventHandler.h"

class CTabPageLayer;

namespace W35807 {
class IRemoteSynth;
}

class BlueBrowserData : public QJRemoteSynthEventHandler {
public:
    explicit BlueBrowserData(W35807::IRemoteSynth* synth);

    // Stores the category filter (-1 all, 0..11). A category 0..11 is also
    // remembered as the program browser's category while the instrument is
    // in program mode (2), or the combination browser's in combination mode
    // (0); other modes remember nothing.
    void SetCategoryFilter(int category);
    // Appends the page to the views and makes it the current view.
    void AddView(CTabPageLayer* page);
    // Empties the views; no current view.
    void ClearViews();

    void SetRequestedCategory(int category) { m_requestedCategory = category; }
    int GetRequestedCategory() const { return m_requestedCategory; }
    int GetCategoryFilter() const { return m_categoryFilter; }
    int GetSubCategoryFilter() const { return m_subCategoryFilter; }
    int GetBankFilter() const { return m_bankFilter; }
    const SoundRef& GetSelection() const { return m_selection; }
    const std::vector<CTabPageLayer*>& GetViews() const { return m_views; }
    CTabPageLayer* GetCurrentView() const { return m_currentView; }
    W35807::IRemoteSynth* GetSynth() const { return m_synth; }

private:
    W35807::IRemoteSynth* m_synth;
    std::vector<CTabPageLayer*> m_views; // not owned
    CTabPageLayer* m_currentView = nullptr;
    int m_categoryFilter = -1;
    int m_subCategoryFilter = -1;
    int m_bankFilter = -1;
    int m_requestedCategory = -1;
    SoundRef m_selection{kNoSoundField, kNoSoundField};
};
