/*
 * Turns the synthesizer's notifications into resets of the filters and the preview, and passes the
 * outcome on to the registered pages. Connection, mode and data changes all meet in
 * ResetForChange, while the end of a browse just clears the chosen sound. CommitPreview and
 * ResetForChange are the two ways a preview ends here, keeping the sound or giving it up. Pages
 * are held as plain pointers, so a page must leave the list before it is destroyed.
 */
#include "browsers/BlueBrowserData.h"

#include <algorithm>

#include "browsers/BigBlueBrowserLayer.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace {
constexpr int kProgramSynthMode = 2, kCombiSynthMode = 0;
} // namespace

BlueBrowserData::BlueBrowserData(W35807::IRemoteSynth* synth, SoundSelectionPacer::Clock clock)
    : m_synth(synth), m_pacer(synth, std::move(clock)) {}

BlueBrowserData::~BlueBrowserData() = default;

void BlueBrowserData::ProcessEvents() {
    // Notifications go first: a reset among them drops the kept selection, so Flush cannot send a
    // sound chosen before the change.
    QJRemoteSynthEventHandler::ProcessEvents();
    m_pacer.Flush();
}

void BlueBrowserData::UpdateViews() {
    // A view's update may not add or remove views; iterate a copy all the same.
    const std::vector<BigBlueBrowserLayer*> views = m_views;
    for (BigBlueBrowserLayer* view : views)
        view->UpdateSelectionInfo();
}

void BlueBrowserData::RefreshViews(bool reset) {
    const std::vector<BigBlueBrowserLayer*> views = m_views;
    for (BigBlueBrowserLayer* view : views) {
        view->RefreshFilters(reset);
        view->UpdateSelectionInfo();
    }
}

void BlueBrowserData::CommitPreview() {
    if (!m_synth)
        return;
    // A preview still kept by the pacer is the sound being accepted.
    SoundRef current = kNoSoundRef;
    // Has to be read before Drop empties the pacer; the instrument itself may still be on an
    // earlier sound.
    if (m_pacer.HasPending())
        current = m_pacer.Pending();
    else
        m_synth->GetCurrentSound(&current);
    m_pacer.Drop();
    selection = kNoSoundRef;
    m_synth->EndBrowse(true);
    // A sound the pacer was still holding has not reached the instrument yet, so it is selected
    // once the browse has ended.
    if (current != kNoSoundRef)
        m_pacer.Select(current);
    UpdateViews();
}

void BlueBrowserData::ResetForChange() {
    m_pacer.Drop();
    // Without a running browse there is nothing to give up, and selection stays as it is.
    if (m_synth && m_synth->IsBrowsing()) {
        selection = kNoSoundRef;
        m_synth->EndBrowse(false);
        UpdateViews();
    }
    bankFilter = -1;
    categoryFilter = -1;
    subCategoryFilter = -1;
    RefreshViews(true);
}

void BlueBrowserData::HandleConnectionChanged(W35807::IRemoteSynth*, bool, bool) {
    ResetForChange();
}

void BlueBrowserData::HandleModeChanged(W35807::IRemoteSynth*, std::int32_t) {
    ResetForChange();
}

void BlueBrowserData::HandleSoundDataChanged(W35807::IRemoteSynth*, std::int32_t,
                                             const std::uint8_t*) {
    ResetForChange();
}

void BlueBrowserData::HandleBrowseStateChanged(W35807::IRemoteSynth*, bool browsing) {
    if (browsing)
        return;
    selection = kNoSoundRef;
    UpdateViews();
}

void BlueBrowserData::RememberCategory(int category) {
    // The "ALL" tag 12 and the cleared filter -1 stop here, so neither replaces the remembered
    // category.
    if (!m_synth || category < 0 || category > 11)
        return;
    const int mode = m_synth->GetSynthMode();
    if (mode == kProgramSynthMode)
        m_synth->SetProgramCategory(category);
    else if (mode == kCombiSynthMode)
        m_synth->SetCombiCategory(category);
}

void BlueBrowserData::SetCategoryFilter(int category) {
    categoryFilter = category;
    RememberCategory(category);
}

void BlueBrowserData::AddView(BigBlueBrowserLayer* view) {
    if (!view)
        return;
    m_views.push_back(view);
    m_currentView = view;
}

void BlueBrowserData::RemoveView(BigBlueBrowserLayer* view) {
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    // Closing the newest page hands the role to the one added before it.
    if (m_currentView == view)
        m_currentView = m_views.empty() ? nullptr : m_views.back();
}

void BlueBrowserData::ClearViews() {
    m_views.clear();
    m_currentView = nullptr;
}
