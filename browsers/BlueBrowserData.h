// The big sound browser's state that outlives its page: the category,
// sub-category and bank filters, the category the root screen asked for,
// the sound shown as chosen, and the open pages (the views). The root
// screen creates it once, registers it as an observer of the synthesizer
// and works its notifications off at every idle step (ProcessEvents); a
// connection change, a mode change or changed stored sounds end a running
// preview and clear the filters, whether a page is open or not.
//
// Selections sent while browsing go through a pacer, so a fast run of
// clicks reaches the instrument at most every 200 ms; the kept one is sent
// from ProcessEvents.
//
// Threads: the notifications are queued on any thread; everything else runs
// under the UI lock (the window thread and the idle step).
#pragma once

#include <vector>

#include "browsers/SoundSelectionPacer.h"
#include "model/SoundRef.h"
#include "pageframework/QJRemoteSynthEventHandler.h"

namespace W35807 {
class IRemoteSynth;
}
class BigBlueBrowserLayer;

class BlueBrowserData : public QJRemoteSynthEventHandler {
public:
    // All filters -1, nothing requested, nothing chosen, no views.
    explicit BlueBrowserData(W35807::IRemoteSynth* synth,
                             SoundSelectionPacer::Clock clock = SoundSelectionPacer::Clock());
    ~BlueBrowserData() override;

    // The root screen's idle step: the queued notifications, then a kept
    // selection that has become due.
    void ProcessEvents();
    // Every view: RefreshFilters (reset), then UpdateSelectionInfo.
    void RefreshViews(bool reset);
    // Accepts the previewed sound: the browse ends keeping it, the views
    // show nothing chosen.
    void CommitPreview();

    void HandleConnectionChanged(W35807::IRemoteSynth* synth, bool connected,
                                 bool attempted) override;
    void HandleModeChanged(W35807::IRemoteSynth* synth, std::int32_t mode) override;
    void HandleSoundDataChanged(W35807::IRemoteSynth* synth, std::int32_t kind,
                                const std::uint8_t* bankIndex) override;
    void HandleBrowseStateChanged(W35807::IRemoteSynth* synth, bool browsing) override;

    // The root screen's category filter: stored; 0..11 is also remembered as
    // the browser category of the instrument's mode (program or combination).
    void SetCategoryFilter(int category);
    // Remembers a category 0..11 as the browser category of the instrument's
    // mode (program mode 2, combination mode 0; nowhere else).
    void RememberCategory(int category);
    // Appends a page and makes it the current view.
    void AddView(BigBlueBrowserLayer* view);
    // A page that closes leaves the views.
    void RemoveView(BigBlueBrowserLayer* view);
    void ClearViews();
    const std::vector<BigBlueBrowserLayer*>& GetViews() const { return m_views; }
    BigBlueBrowserLayer* GetCurrentView() const { return m_currentView; }

    // Every view's UpdateSelectionInfo.
    void UpdateViews();

    W35807::IRemoteSynth* GetSynth() const { return m_synth; }
    SoundSelectionPacer& Pacer() { return m_pacer; }

    // The category the root screen's opener asks the next page to show.
    void SetRequestedCategory(int category) { requestedCategory = category; }
    int GetRequestedCategory() const { return requestedCategory; }
    int GetCategoryFilter() const { return categoryFilter; }

    int categoryFilter = -1;
    int subCategoryFilter = -1;
    int bankFilter = -1;
    int requestedCategory = -1;
    SoundRef selection = kNoSoundRef;

private:
    // What a connection, mode or data change does.
    void ResetForChange();

    W35807::IRemoteSynth* m_synth;
    SoundSelectionPacer m_pacer;
    std::vector<BigBlueBrowserLayer*> m_views;
    BigBlueBrowserLayer* m_currentView = nullptr;
};
