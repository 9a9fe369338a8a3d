#include "browsers/BlueBrowserData.h"

#include "model/remoteapi/IRemoteSynth.h"

BlueBrowserData::BlueBrowserData(W35807::IRemoteSynth* synth) : m_synth(synth) {}

void BlueBrowserData::SetCategoryFilter(int category) {
    m_categoryFilter = category;
    if (category < 0 || category > 11 || !m_synth)
        return;
    switch (m_synth->GetSynthMode()) {
    case 2:
        m_synth->SetProgramCategory(category);
        break;
    case 0:
        m_synth->SetCombiCategory(category);
        break;
    default:
        break;
    }
}

void BlueBrowserData::AddView(CTabPageLayer* page) {
    m_views.push_back(page);
    m_currentView = page;
}

void BlueBrowserData::ClearViews() {
    m_views.clear();
    m_currentView = nullptr;
}
